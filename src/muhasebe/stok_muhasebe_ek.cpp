/*
 * Turns accounting summaries and day-end reports into rows of text cells and writes such rows as a
 * CSV file; it also counts the user's businesses and builds two small widgets. The row builders
 * lay out titled sections with an empty row between them and leave quoting and decimal commas to
 * the writer. csvKaydet takes any such rows, turns them into bytes through csvBaytlari and hucre,
 * and then asks for a path. The business count is shared through one static future, so callers
 * that arrive during the read wait for the same answer, and signing out drops it.
 */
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

#include "muhasebe/muhasebe_arka.h"
#include "muhasebe/muhasebe_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "veri/isletme_sayisi.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace stok_muhasebe_ek {

using muhasebe::sayiYazisi;

// A decimal comma needs no quoting, because the cells are separated by ";". The quoted branch
// returns early, so the decimal rule sees just the cells without special characters. For example,
// a;b"c is written as "a;b""c", and -3.5 as -3,5.
QString hucre(const QString &yazi) {
  QString h = metin::csvMetinHucresi(yazi);
  if (h.contains(QLatin1Char(';')) || h.contains(QLatin1Char('"')) || h.contains(QLatin1Char('\n')))
    return QLatin1Char('"') + h.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  // The pattern is anchored at both ends and allows a single dot, so 12.50 becomes 12,50 while a
  // text with two dots, such as 1.2.3, stays as it is. Because a match holds exactly one dot,
  // replacing every dot is enough.
  static const QRegularExpression ondalik(QStringLiteral("^(-?[0-9]+)\\.([0-9]+)$"));
  if (ondalik.match(h).hasMatch()) h.replace(QLatin1Char('.'), QLatin1Char(','));
  return h;
}

// An empty list gives a file of just the byte-order mark, and an empty row gives an empty line,
// which is how the sections are kept apart.
QByteArray csvBaytlari(const Satirlar &satirlar) {
  QByteArray b("\xEF\xBB\xBF");
  for (qsizetype i = 0; i < satirlar.size(); ++i) {
    // The separators go before each item but the first, so neither a row nor the file ends with a
    // spare one.
    if (i) b += "\r\n";
    const QStringList &s = satirlar[i];
    for (qsizetype j = 0; j < s.size(); ++j) {
      if (j) b += ';';
      b += hucre(s[j]).toUtf8();
    }
  }
  return b;
}

// The name and the rows are taken by value, because a coroutine's reference parameters could
// dangle once it is suspended in the save dialog.
QCoro::Task<> csvKaydet(QWidget *baglam, QString onerilenAd, Satirlar satirlar) {
  QPointer<QWidget> ben(baglam);
  // The bytes are fixed before the dialog opens, so the file holds the rows as they were when
  // saving was asked for.
  const QByteArray bayt = csvBaytlari(satirlar);
  const QString yol = co_await muhasebe::kayitYeri(baglam, QStringLiteral("csvKaydet"), onerilenAd,
                                                   QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
  if (yol.isEmpty()) co_return;
  if (!muhasebe::butunYaz(yol, bayt))
    throw std::runtime_error((QStringLiteral("Dosya yazılamadı: ") + yol).toStdString());
  // The widget may have been destroyed while the dialog was open. The file is written all the
  // same; just the message is dropped.
  if (ben) bilesenler::bildir(ben, QStringLiteral("Kaydedildi: ") + yol);
}

QString muhasebeDosyaAdi(const QString &ilk, const QString &son) {
  return QStringLiteral("muhasebe-") + ilk + QLatin1Char('-') + son + QStringLiteral(".csv");
}

// Each section carries its own header row, so the rows differ in length and a column has a meaning
// only within its section.
Satirlar muhasebeSatirlari(const muhasebe_arka::MuhasebeOzeti &ozet, const QString &ad, const QString &ilk,
                           const QString &son) {
  // Gives the text of an optional field, or an empty cell (or the given substitute) when it is
  // missing.
  auto y = [](const std::optional<QString> &d, const QString &yok = QString()) { return d.value_or(yok); };
  Satirlar r;
  // A starting size, not a limit: days, payment types and firms add rows as well, and the list
  // grows when needed.
  r.reserve(40 + ozet.giderler.size() + ozet.personel.size());
  r << QStringList{ad + QStringLiteral(" muhasebe özeti"), ilk + QStringLiteral(" – ") + son} << QStringList{}
    << QStringList{QStringLiteral("ÖZET")};
  const Json &gt = ozet.gelirToplam, &gd = ozet.giderToplam, &pt = ozet.personelToplam;
  // The profit subtracts what the staff earned, not what they were paid. With income 1000,
  // expenses 300, earnings 200 and payments 150 it is 1000 - 300 - 200 = 500.
  r << QStringList{QStringLiteral("Gelir"), sayiYazisi(gt)}
    << QStringList{QStringLiteral("Gider"), sayiYazisi(gd)}
    << QStringList{QStringLiteral("Personel hakedişi"), sayiYazisi(pt)}
    << QStringList{QStringLiteral("Personele ödenen"), sayiYazisi(ozet.odenenToplam)}
    << QStringList{QStringLiteral("Kâr / zarar"), sayiYazisi(muhasebe::cikar(muhasebe::cikar(gt, gd), pt))}
    << QStringList{};
  r << QStringList{QStringLiteral("GELİR (gün)"), QStringLiteral("Paket"), QStringLiteral("Masa / kasa"),
                   QStringLiteral("Toplam")};
  for (const muhasebe_arka::GelirGunu &g : ozet.gelirGunleri)
    r << QStringList{y(g.gun), sayiYazisi(g.paket), sayiYazisi(g.masa),
                     sayiYazisi(muhasebe::topla(g.paket, g.masa))};
  r << QStringList{}
    << QStringList{QStringLiteral("ÖDEME TÜRÜ"), QStringLiteral("Tutar"), QStringLiteral("Adet")};
  for (const muhasebe_arka::OdemeTuru &o : ozet.odemeTurleri)
    r << QStringList{y(o.tur), sayiYazisi(o.tutar), y(o.adet, QStringLiteral("0"))};
  r << QStringList{}
    << QStringList{QStringLiteral("GİDER"), QStringLiteral("Tarih"), QStringLiteral("Tutar"),
                   QStringLiteral("KDV"),   QStringLiteral("Firma"), QStringLiteral("Belge no"),
                   QStringLiteral("Not")};
  // A missing VAT and a VAT of zero both leave the cell empty, so the column shows just the
  // expenses that carry VAT.
  for (const muhasebe_arka::OzetGideri &g : ozet.giderler)
    r << QStringList{y(g.kategori),
                     y(g.tarih),
                     sayiYazisi(g.tutar),
                     !g.kdv || muhasebe::nd(*g.kdv) == 0 ? QString() : sayiYazisi(*g.kdv),
                     y(g.cari),
                     y(g.belgeNo),
                     y(g.notu)};
  r << QStringList{}
    << QStringList{QStringLiteral("PERSONEL"),      QStringLiteral("Görev"), QStringLiteral("Mesai (dk)"),
                   QStringLiteral("Ek mesai (dk)"), QStringLiteral("Paket"), QStringLiteral("Hakediş"),
                   QStringLiteral("Ödenen"),        QStringLiteral("Kalan")};
  for (const muhasebe_arka::OzetKisisi &p : ozet.personel) {
    QString gorev;
    // Couriers get a fixed title, with "(aracı)" added for the "yan" kind; everybody else is shown
    // with their own occupation.
    if (p.tur == QLatin1String("kurye"))
      gorev = QStringLiteral("Kurye") +
              (p.sifat == QLatin1String("yan") ? QStringLiteral(" (aracı)") : QString());
    else
      gorev = y(p.meslek);
    // Without an earned amount there is nothing to subtract from, so the cell says "aracı öder"
    // and the remainder stays empty. Otherwise the remainder is earned minus paid, for example 500
    // - 200 = 300; it is negative after an overpayment.
    r << QStringList{y(p.ad),
                     gorev,
                     y(p.mesaiDk, QStringLiteral("0")),
                     y(p.ekDk),
                     y(p.paket),
                     p.hakedis ? sayiYazisi(*p.hakedis) : QStringLiteral("aracı öder"),
                     sayiYazisi(p.odenen),
                     p.hakedis ? sayiYazisi(muhasebe::cikar(*p.hakedis, p.odenen)) : QString()};
  }
  r << QStringList{}
    << QStringList{QStringLiteral("FİRMALAR"), QStringLiteral("Tür"),         QStringLiteral("Vergi no"),
                   QStringLiteral("Bu dönem"), QStringLiteral("Toplam alım"), QStringLiteral("Ödenen"),
                   QStringLiteral("Borç")};
  // Any type other than "hizmet" is labelled as a supplier. The total purchases column holds borc,
  // and the last column is what is left of it: 800 bought and 300 paid gives 500.
  for (const muhasebe_arka::OzetCarisi &c : ozet.cariler)
    r << QStringList{
        y(c.ad),
        c.tur == QLatin1String("hizmet") ? QStringLiteral("Hizmet") : QStringLiteral("Tedarikçi"),
        y(c.vergiNo),
        sayiYazisi(c.donemGider),
        sayiYazisi(c.borc),
        sayiYazisi(c.odenen),
        sayiYazisi(muhasebe::cikar(c.borc, c.odenen))};
  r << QStringList{} << QStringList{QStringLiteral("Giderlerdeki KDV"), sayiYazisi(ozet.kdvToplam)};
  return r;
}

QString kanalEtiketi(const QString &k) {
  // Built on the first call and reused. The key doubles as the default value, so a channel that is
  // not listed here still appears in the export.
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

QString gunSonuDosyaAdi(const muhasebe_arka::GunSonuRaporu &rapor) {
  return QStringLiteral("gun-sonu-") + rapor.gun.value_or(QString()) +
         (rapor.subeSayisi >= 2 ? QStringLiteral("-subeler") : QString()) + QStringLiteral(".csv");
}

// Prints the figures as the report carries them; no total is computed here, so the sums have to
// agree already in the report.
Satirlar gunSonuSatirlari(const muhasebe_arka::GunSonuRaporu &r, const QString &ad) {
  using muhasebe_arka::GunSonuKuryesi;
  using muhasebe_arka::GunSonuSatiri;
  auto y = [](const std::optional<QString> &d, const QString &yok = QString()) { return d.value_or(yok); };
  Satirlar s;
  // From two branches on, the title also tells how many were added together.
  const qsizetype n = r.subeSayisi;
  s << QStringList{ad + QStringLiteral(" gün sonu") +
                       (n >= 2 ? QStringLiteral(" (bütün şubeler: ") + QString::number(n) + QLatin1Char(')')
                               : QString()),
                   y(r.gun)}
    << QStringList{} << QStringList{QStringLiteral("ÖZET")}
    << QStringList{QStringLiteral("Brüt satış"), sayiYazisi(r.brut)}
    << QStringList{QStringLiteral("İade"), sayiYazisi(r.iadeTutar),
                   y(r.iadeAdet, QStringLiteral("0")) + QStringLiteral(" adet")}
    << QStringList{QStringLiteral("Net ciro"), sayiYazisi(r.net)}
    << QStringList{QStringLiteral("Satış adedi"), y(r.adet, QStringLiteral("0"))}
    << QStringList{QStringLiteral("Ortalama sepet"), sayiYazisi(r.ortalamaSepet)}
    << QStringList{QStringLiteral("İndirim (kupon / puan / hediye)"), sayiYazisi(r.indirimTutar),
                   sayiYazisi(r.indirimAdet) + QStringLiteral(" adet")}
    << QStringList{}
    << QStringList{QStringLiteral("ÖDEME ŞEKLİ"), QStringLiteral("Tutar"), QStringLiteral("Adet")};
  for (const GunSonuSatiri &o : r.odemeler) s << QStringList{y(o.ad), sayiYazisi(o.tutar), y(o.adet)};
  // The count comes before the amount from here on, the reverse of the payment table above; the
  // cells below must keep to that order.
  s << QStringList{} << QStringList{QStringLiteral("KANAL"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  for (const GunSonuSatiri &k : r.kanallar)
    s << QStringList{kanalEtiketi(y(k.ad)), y(k.adet), sayiYazisi(k.tutar)};
  // The platforms continue the channel table under the same header, set apart by two leading
  // spaces.
  for (const GunSonuSatiri &p : r.platformlar)
    s << QStringList{QStringLiteral("  ") + y(p.ad), y(p.adet), sayiYazisi(p.tutar)};
  s << QStringList{} << QStringList{QStringLiteral("İPTAL"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  for (const GunSonuSatiri &i : r.iptaller)
    s << QStringList{iptalEtiketi(y(i.ad)), y(i.adet), sayiYazisi(i.tutar)};
  s << QStringList{} << QStringList{QStringLiteral("KDV"), QStringLiteral("%") + sayiYazisi(r.kdvOran)}
    << QStringList{QStringLiteral("Matrah"), sayiYazisi(r.kdvMatrah)}
    << QStringList{QStringLiteral("KDV"), sayiYazisi(r.kdv)} << QStringList{}
    << QStringList{QStringLiteral("EN ÇOK SATAN"), QStringLiteral("Adet"), QStringLiteral("Tutar")};
  // Products take their count from the numeric adetSayisi, formatted like an amount, and not from
  // the optional text adet used by the other tables.
  for (const GunSonuSatiri &u : r.urunler)
    s << QStringList{y(u.ad), sayiYazisi(u.adetSayisi), sayiYazisi(u.tutar)};
  s << QStringList{}
    << QStringList{QStringLiteral("KURYE"), QStringLiteral("Telefon"), QStringLiteral("Paket"),
                   QStringLiteral("Tutar"), QStringLiteral("Nakit")};
  for (const GunSonuKuryesi &k : r.kuryeler)
    s << QStringList{y(k.ad), y(k.tel), y(k.adet), sayiYazisi(k.tutar), sayiYazisi(k.nakit)};
  s << QStringList{} << QStringList{QStringLiteral("NAKİT"), QStringLiteral("Tutar")}
    << QStringList{QStringLiteral("Kasa ve masa nakit (iade düşülmüş)"), sayiYazisi(r.nakitKasa)}
    << QStringList{QStringLiteral("Kuryelerden gelecek nakit"), sayiYazisi(r.nakitKurye)}
    << QStringList{QStringLiteral("Kasada beklenen"), sayiYazisi(r.nakitBeklenen)};
  // The branch table depends on the list itself, not on the branch count used in the title, so an
  // empty list leaves no lone header behind.
  if (!r.subeler.isEmpty()) {
    s << QStringList{}
      << QStringList{QStringLiteral("ŞUBE"), QStringLiteral("Net ciro"), QStringLiteral("Satış adedi")};
    for (const GunSonuSatiri &d : r.subeler) s << QStringList{y(d.ad), sayiYazisi(d.tutar), y(d.adet)};
  }
  return s;
}

namespace {

// The state behind subeSayisi, kept for the life of the process.
struct SubeSayaci {
  // Empty until the first request and again after sign-out; otherwise the running or finished read
  // that all callers share.
  std::optional<QFuture<int>> bekleyen;
  // Stays true after a sign-out, so that the clean-up hook is registered once and not again for
  // each user.
  bool kancali = false;
};
SubeSayaci &subeSayaci() {
  static SubeSayaci s;
  return s;
}

// Runs detached from any caller. The shared pointer is held by value in the coroutine, which keeps
// the promise alive until the answer is in. A failure is caught here and becomes 1, and that value
// is shared like a real answer until sign-out.
QCoro::Task<> subeSayisiOku(std::shared_ptr<QPromise<int>> soz) {
  int sayi = 1;
  try {
    sayi = co_await isletme_profili::isletmeSayisi();
  } catch (...) {
    sayi = 1;  // one business: the choice stays hidden
  }
  // The result goes in before finish, because finish wakes the waiters and they expect a value to
  // be there.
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
      // Forgets the stored future only; a caller that is already waiting holds its own copy and
      // still gets its answer.
      subeSayaci().bekleyen.reset();
      co_return;
    });
  }
  if (!s.bekleyen) {
    // The future is stored before the read starts, so a second caller arriving during the read
    // finds it and does not start another.
    auto soz = std::make_shared<QPromise<int>>();
    soz->start();
    s.bekleyen = soz->future();
    (void)subeSayisiOku(soz);
  }
  // A copy is awaited, since a sign-out during the wait may empty the optional.
  QFuture<int> f = *s.bekleyen;
  const int sonuc = co_await f;
  co_return sonuc;
}

// The fill is set once, from secili. A click reports the value through secildi and does not
// recolour the buttons, so showing the new choice filled takes a newly built switch.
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
    // The value and the callback are copied into the handler, because it outlives this function
    // and the local array. An empty callback is allowed and makes the click report nothing.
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
  // By default a QLabel guesses whether its text is rich text; plain text shows names and notes
  // exactly as given, even with a "<" in them.
  b->setTextFormat(Qt::PlainText);
  ogeler::rol(b, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  y->addWidget(b);
  auto *dg = new QLabel(deger, ic);
  dg->setObjectName(QStringLiteral("deger"));
  dg->setTextFormat(Qt::PlainText);
  // Without a colour the value takes the ordinary text role.
  ogeler::rol(dg, renk.value_or(ogeler::Rol::metin), QStringLiteral("font-size:22px;font-weight:bold;"));
  y->addWidget(dg);
  // An empty note gets no label at all, so that the layout adds no spacing below the value.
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
