#include "muhasebe/stok_muhasebe_ek.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/isletme_sayisi.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace stok_muhasebe_ek {

using json::uye;
using muhasebe::sayiYazisi;

QString hucre(const QString &yazi) {
  QString h = metin::csvMetinHucresi(yazi);
  if (h.contains(QLatin1Char(';')) || h.contains(QLatin1Char('"')) || h.contains(QLatin1Char('\n')))
    return QLatin1Char('"') + h.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  static const QRegularExpression ondalik(QStringLiteral("^(-?[0-9]+)\\.([0-9]+)$"));
  if (ondalik.match(h).hasMatch()) h.replace(QLatin1Char('.'), QLatin1Char(','));
  return h;
}

QByteArray csvBaytlari(const Satirlar &satirlar) {
  QByteArray b("\xEF\xBB\xBF");
  for (qsizetype i = 0; i < satirlar.size(); ++i) {
    if (i) b += "\r\n";
    const QStringList &s = satirlar[i];
    for (qsizetype j = 0; j < s.size(); ++j) {
      if (j) b += ';';
      b += hucre(s[j]).toUtf8();
    }
  }
  return b;
}

QCoro::Task<> csvKaydet(QWidget *baglam, QString onerilenAd, Satirlar satirlar) {
  QPointer<QWidget> ben(baglam);
  const QByteArray bayt = csvBaytlari(satirlar);
  const QString yol = co_await muhasebe::kayitYeri(baglam, QStringLiteral("csvKaydet"), onerilenAd,
                                                   QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  if (yol.isEmpty()) co_return;
  if (!muhasebe::butunYaz(yol, bayt))
    throw std::runtime_error((QStringLiteral("Dosya yazılamadı: ") + yol).toStdString());
  if (ben) bilesenler::bildir(ben, QStringLiteral("Kaydedildi: ") + yol);
}

namespace {

// A value as it was sent: a number in its own text, a text as it is; `yok`
// for a missing value.
QString v(const Json &deger, const QString &yok = QString()) {
  if (deger.is_null()) return yok;
  if (const auto s = deger::sayiMetni(deger)) return *s;
  return deger::metinHali(deger);
}
QString vx(const Json &m, std::string_view k, const QString &yok = QString()) { return v(uye(m, k), yok); }
QString nx(const Json &m, std::string_view k) { return sayiYazisi(uye(m, k)); }
QString metinYa(const Json &m, std::string_view k) {
  const Json &d = uye(m, k);
  return d.is_null() ? QString() : v(d);
}

}  // namespace

QString muhasebeDosyaAdi(const QString &ilk, const QString &son) {
  return QStringLiteral("muhasebe-") + ilk + QLatin1Char('-') + son + QStringLiteral(".csv");
}

Satirlar muhasebeSatirlari(const Json &ozet, const QString &ad, const QString &ilk, const QString &son) {
  Satirlar r;
  const Json &gelir = json::harita(uye(ozet, "gelir"));
  r.reserve(40 +
            qsizetype(json::liste(uye(ozet, "giderler")).size() + json::liste(uye(ozet, "personel")).size()));
  r << QStringList{ad + QStringLiteral(" muhasebe özeti"), ilk + QStringLiteral(" – ") + son} << QStringList{}
    << QStringList{QStringLiteral("ÖZET")};
  const Json gt = muhasebe::n(uye(gelir, "toplam")), gd = muhasebe::n(uye(ozet, "giderToplam")),
             pt = muhasebe::n(uye(ozet, "personelToplam"));
  r << QStringList{QStringLiteral("Gelir"), sayiYazisi(gt)}
    << QStringList{QStringLiteral("Gider"), sayiYazisi(gd)}
    << QStringList{QStringLiteral("Personel hakedişi"), sayiYazisi(pt)}
    << QStringList{QStringLiteral("Personele ödenen"), nx(ozet, "odenenToplam")}
    << QStringList{QStringLiteral("Kâr / zarar"), sayiYazisi(muhasebe::cikar(muhasebe::cikar(gt, gd), pt))}
    << QStringList{};
  r << QStringList{QStringLiteral("GELİR (gün)"), QStringLiteral("Paket"), QStringLiteral("Masa / kasa"),
                   QStringLiteral("Toplam")};
  for (const Json &g : json::liste(uye(gelir, "gunler")))
    r << QStringList{vx(g, "gun"), nx(g, "paket"), nx(g, "masa"),
                     sayiYazisi(muhasebe::topla(uye(g, "paket"), uye(g, "masa")))};
  r << QStringList{}
    << QStringList{QStringLiteral("ÖDEME TÜRÜ"), QStringLiteral("Tutar"), QStringLiteral("Adet")};
  for (const Json &o : json::liste(uye(gelir, "odemeTurleri")))
    r << QStringList{vx(o, "tur"), nx(o, "tutar"), vx(o, "adet", QStringLiteral("0"))};
  r << QStringList{}
    << QStringList{QStringLiteral("GİDER"), QStringLiteral("Tarih"), QStringLiteral("Tutar"),
                   QStringLiteral("KDV"),   QStringLiteral("Firma"), QStringLiteral("Belge no"),
                   QStringLiteral("Not")};
  for (const Json &g : json::liste(uye(ozet, "giderler"))) {
    const Json kdv = muhasebe::n(uye(g, "kdv"));
    r << QStringList{metinYa(g, "kategori"), vx(g, "tarih"),
                     nx(g, "tutar"),         muhasebe::nd(kdv) == 0 ? QString() : sayiYazisi(kdv),
                     metinYa(g, "cari"),     metinYa(g, "belgeNo"),
                     metinYa(g, "notu")};
  }
  r << QStringList{}
    << QStringList{QStringLiteral("PERSONEL"),      QStringLiteral("Görev"), QStringLiteral("Mesai (dk)"),
                   QStringLiteral("Ek mesai (dk)"), QStringLiteral("Paket"), QStringLiteral("Hakediş"),
                   QStringLiteral("Ödenen"),        QStringLiteral("Kalan")};
  for (const Json &p : json::liste(uye(ozet, "personel"))) {
    QString gorev;
    if (json::metin(uye(p, "tur")) == QLatin1String("kurye"))
      gorev = QStringLiteral("Kurye") +
              (json::metin(uye(p, "sifat")) == QLatin1String("yan") ? QStringLiteral(" (aracı)") : QString());
    else
      gorev = metinYa(p, "meslek");
    const Json &hak = uye(p, "hakedis");
    r << QStringList{metinYa(p, "ad"),
                     gorev,
                     vx(p, "mesaiDk", QStringLiteral("0")),
                     metinYa(p, "ekDk"),
                     metinYa(p, "paket"),
                     hak.is_null() ? QStringLiteral("aracı öder") : sayiYazisi(hak),
                     nx(p, "odenen"),
                     hak.is_null() ? QString() : sayiYazisi(muhasebe::cikar(hak, uye(p, "odenen")))};
  }
  r << QStringList{}
    << QStringList{QStringLiteral("FİRMALAR"), QStringLiteral("Tür"),         QStringLiteral("Vergi no"),
                   QStringLiteral("Bu dönem"), QStringLiteral("Toplam alım"), QStringLiteral("Ödenen"),
                   QStringLiteral("Borç")};
  for (const Json &c : json::liste(uye(ozet, "cariler")))
    r << QStringList{metinYa(c, "ad"),
                     json::metin(uye(c, "tur")) == QLatin1String("hizmet") ? QStringLiteral("Hizmet")
                                                                           : QStringLiteral("Tedarikçi"),
                     metinYa(c, "vergiNo"),
                     nx(c, "donemGider"),
                     nx(c, "borc"),
                     nx(c, "odenen"),
                     sayiYazisi(muhasebe::cikar(uye(c, "borc"), uye(c, "odenen")))};
  r << QStringList{} << QStringList{QStringLiteral("Giderlerdeki KDV"), nx(ozet, "kdvToplam")};
  return r;
}

QString kanalEtiketi(const QString &k) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("kasa"), QStringLiteral("Kasa")},
      {QStringLiteral("masa"), QStringLiteral("Masa")},
      {QStringLiteral("paket"), QStringLiteral("Paket (telefon / elle)")},
      {QStringLiteral("site"), QStringLiteral("Site")},
      {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
      {QStringLiteral("platform"), QStringLiteral("Platformlar")}};
  return t.value(k, k);
}

QString iptalEtiketi(const QString &k) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("paket"), QStringLiteral("İptal edilen paket")},
      {QStringLiteral("siparis"), QStringLiteral("İptal / reddedilen sipariş")},
      {QStringLiteral("kasa"), QStringLiteral("İptal edilen kasa satışı")}};
  return t.value(k, k);
}

QString gunSonuDosyaAdi(const Json &rapor) {
  const auto n = json::liste(uye(rapor, "subeler")).size();
  return QStringLiteral("gun-sonu-") + vx(rapor, "gun") + (n >= 2 ? QStringLiteral("-subeler") : QString()) +
         QStringLiteral(".csv");
}

Satirlar gunSonuSatirlari(const Json &r, const QString &ad) {
  Satirlar s;
  const auto n = json::liste(uye(r, "subeler")).size();
  const Json &iade = json::harita(uye(r, "iade")), &indirim = json::harita(uye(r, "indirim")),
             &kdv = json::harita(uye(r, "kdv")), &nakit = json::harita(uye(r, "nakit"));
  s << QStringList{ad + QStringLiteral(" gün sonu") +
                       (n >= 2 ? QStringLiteral(" (bütün şubeler: ") + QString::number(n) + QLatin1Char(')')
                               : QString()),
                   vx(r, "gun")}
    << QStringList{} << QStringList{QStringLiteral("ÖZET")}
    << QStringList{QStringLiteral("Brüt satış"), nx(r, "brut")}
    << QStringList{QStringLiteral("İade"), nx(iade, "tutar"),
                   vx(iade, "adet", QStringLiteral("0")) + QStringLiteral(" adet")}
    << QStringList{QStringLiteral("Net ciro"), nx(r, "net")}
    << QStringList{QStringLiteral("Satış adedi"), vx(r, "adet", QStringLiteral("0"))}
    << QStringList{QStringLiteral("Ortalama sepet"), nx(r, "ortalamaSepet")}
    << QStringList{QStringLiteral("İndirim (kupon / puan / hediye)"), nx(indirim, "tutar"),
                   nx(indirim, "adet") + QStringLiteral(" adet")}
    << QStringList{}
    << QStringList{QStringLiteral("ÖDEME ŞEKLİ"), QStringLiteral("Tutar"), QStringLiteral("Adet")};
  for (const Json &o : json::liste(uye(r, "odemeler")))
    s << QStringList{vx(o, "tur"), nx(o, "tutar"), vx(o, "adet")};
  s << QStringList{} << QStringList{QStringLiteral("KANAL"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  for (const Json &k : json::liste(uye(r, "kanallar")))
    s << QStringList{kanalEtiketi(vx(k, "kanal")), vx(k, "adet"), nx(k, "tutar")};
  for (const Json &p : json::liste(uye(r, "platformlar")))
    s << QStringList{QStringLiteral("  ") + vx(p, "ad"), vx(p, "adet"), nx(p, "tutar")};
  s << QStringList{} << QStringList{QStringLiteral("İPTAL"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  for (const Json &i : json::liste(uye(r, "iptaller")))
    s << QStringList{iptalEtiketi(vx(i, "tur")), vx(i, "adet"), nx(i, "tutar")};
  s << QStringList{} << QStringList{QStringLiteral("KDV"), QStringLiteral("%") + nx(kdv, "oran")}
    << QStringList{QStringLiteral("Matrah"), nx(kdv, "matrah")}
    << QStringList{QStringLiteral("KDV"), nx(kdv, "kdv")} << QStringList{}
    << QStringList{QStringLiteral("EN ÇOK SATAN"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  for (const Json &u : json::liste(uye(r, "urunler")))
    s << QStringList{vx(u, "ad"), nx(u, "adet"), nx(u, "tutar")};
  s << QStringList{}
    << QStringList{QStringLiteral("KURYE"), QStringLiteral("Telefon"), QStringLiteral("Paket"),
                   QStringLiteral("Tutar"), QStringLiteral("Nakit")};
  for (const Json &k : json::liste(uye(r, "kuryeler")))
    s << QStringList{vx(k, "ad"), vx(k, "tel"), vx(k, "adet"), nx(k, "tutar"), nx(k, "nakit")};
  s << QStringList{} << QStringList{QStringLiteral("NAKİT"), QStringLiteral("Tutar")}
    << QStringList{QStringLiteral("Kasa ve masa nakit (iade düşülmüş)"), nx(nakit, "kasa")}
    << QStringList{QStringLiteral("Kuryelerden gelecek nakit"), nx(nakit, "kurye")}
    << QStringList{QStringLiteral("Kasada beklenen"), nx(nakit, "beklenen")};
  const Json &dokum = json::liste(uye(r, "subeDokumu"));
  if (!dokum.empty()) {
    s << QStringList{}
      << QStringList{QStringLiteral("ŞUBE"), QStringLiteral("Net ciro"), QStringLiteral("Satış adedi")};
    for (const Json &d : dokum) s << QStringList{vx(d, "ad"), nx(d, "net"), vx(d, "adet")};
  }
  return s;
}

namespace {

struct SubeSayaci {
  std::optional<QFuture<int>> bekleyen;
  bool kancali = false;
};
SubeSayaci &subeSayaci() {
  static SubeSayaci s;
  return s;
}

QCoro::Task<> subeSayisiOku(std::shared_ptr<QPromise<int>> soz) {
  int sayi = 1;
  try {
    sayi = co_await isletme_profili::isletmeSayisi();
  } catch (...) {
    sayi = 1;  // one business: the choice stays hidden
  }
  soz->addResult(sayi);
  soz->finish();
}

}  // namespace

QCoro::Task<int> subeSayisi() {
  SubeSayaci &s = subeSayaci();
  if (!s.kancali) {
    s.kancali = true;
    // The next user of this computer counts their own businesses.
    Oturum::cikistaTemizle().append([]() -> QCoro::Task<> {
      subeSayaci().bekleyen.reset();
      co_return;
    });
  }
  if (!s.bekleyen) {
    auto soz = std::make_shared<QPromise<int>>();
    soz->start();
    s.bekleyen = soz->future();
    (void)subeSayisiOku(soz);
  }
  QFuture<int> f = *s.bekleyen;
  const int sonuc = co_await f;
  co_return sonuc;
}

QWidget *subeSecimi(bool secili, std::function<void(bool)> secildi, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("subeSecimi"));
  ogeler::rol(k, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  auto *h = new QHBoxLayout(k);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(0);
  const std::pair<bool, const char *> parcalar[] = {{false, "Bu işletme"}, {true, "Bütün şubeler"}};
  for (const auto &[deger, etiket] : parcalar) {
    auto *b = new QPushButton(QString::fromUtf8(etiket), k);
    b->setObjectName(deger ? QStringLiteral("butunSubeler") : QStringLiteral("buIsletme"));
    b->setCheckable(true);
    b->setChecked(deger == secili);
    ogeler::rol(b, deger == secili ? ogeler::Rol::birincil : ogeler::Rol::duz,
                QStringLiteral("font-size:12px;padding:4px 10px;"));
    QObject::connect(b, &QPushButton::clicked, b, [secildi, d = deger] {
      if (secildi) secildi(d);
    });
    h->addWidget(b);
  }
  return k;
}

QWidget *sayiKarti(const QString &baslik, const QString &deger, const QString &not_,
                   std::optional<ogeler::Rol> renk, QWidget *ust) {
  auto *ic = new QWidget;
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  auto *b = new QLabel(baslik, ic);
  b->setTextFormat(Qt::PlainText);
  ogeler::rol(b, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  y->addWidget(b);
  auto *dg = new QLabel(deger, ic);
  dg->setObjectName(QStringLiteral("deger"));
  dg->setTextFormat(Qt::PlainText);
  ogeler::rol(dg, renk.value_or(ogeler::Rol::metin), QStringLiteral("font-size:22px;font-weight:bold;"));
  y->addWidget(dg);
  if (!not_.isEmpty()) {
    auto *n = new QLabel(not_, ic);
    n->setTextFormat(Qt::PlainText);
    n->setWordWrap(true);
    ogeler::rol(n, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    y->addWidget(n);
  }
  return new stok_ortak::SKart(ic, QMargins(16, 14, 16, 14), ust);
}

}  // namespace stok_muhasebe_ek
