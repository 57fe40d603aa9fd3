#include "ortak/paket/paket_ekleri.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace paket_ekleri {

namespace {
bool iadeAlaniVar(const Json &m, const char *ad) {
  return m.is_object() && m.contains(ad) && !m[ad].is_null();
}
QString iadeSaati(const Json &m, const char *ad) {
  const Json &d = m[ad];
  if (!d.is_number()) return QString();
  return paketSaati(havuz::tamSayi(d));
}
// A text of the card: "—" when absent or empty.
QString kartMetni(const Json &kart, std::string_view ad) {
  const QString t = deger::yazi(json::uye(kart, ad));
  return t.isEmpty() ? QStringLiteral("—") : t;
}
// A count of the card: its text, 0 when absent.
QString kartSayisi(const Json &kart, std::string_view ad) {
  const auto t = deger::yaziDegeri(json::uye(kart, ad));
  return t && !t->isEmpty() ? *t : QStringLiteral("0");
}
}  // namespace

QString iadeDurumu(const Json &iade) {
  if (iadeAlaniVar(iade, "kapanis")) {
    const Json &k = iade.contains("kod") ? iade["kod"] : Json();
    QString kod = k.is_string() ? QString::fromStdString(k.get<std::string>())
                                : (k.is_number() ? QString::fromStdString(k.dump()) : QString());
    return QStringLiteral("Kapandı · ") + kod;
  }
  const bool kurye = iadeAlaniVar(iade, "kuryeTeslim");
  const bool yonetici = iadeAlaniVar(iade, "yoneticiTeslim");
  if (kurye && !yonetici)
    return QStringLiteral("Kurye teslim etti (") + iadeSaati(iade, "kuryeTeslim") +
           QStringLiteral("); işletme \"Teslim aldım\" demeli");
  if (yonetici && !kurye) return QStringLiteral("İşletme teslim aldı; kurye 'İadeyi teslim ettim' demeli");
  if (!iadeAlaniVar(iade, "kuryeAldi")) return QStringLiteral("Kurye bekleniyor");
  return QStringLiteral("Kurye müşteriden aldı (") + iadeSaati(iade, "kuryeAldi") +
         QStringLiteral("), dönüyor");
}

QString paketSaati(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }

std::optional<Json> kuryeEkrani(const Json &yetki) {
  if (!yetki.is_object() || !json::yanlisMi(json::uye(yetki, "ana"))) return std::nullopt;
  const Json &k = json::uye(yetki, "kullanimlar");
  if (!k.is_array()) return std::nullopt;
  bool kurye = false;
  for (const auto &u : k) kurye = kurye || json::metin(u) == QLatin1String("kurye");
  if (!kurye) return std::nullopt;
  const Json &o = json::uye(yetki, "ozellikler");
  return o.is_object() ? o : Json::object();
}

QCoro::Task<std::optional<Json>> kuryeEkraniOzellikleri() {
  Json yetki;
  try {
    // The device rights' one reader; it publishes the answer for the panel too.
    yetki = co_await cihaz_yetkisi::cihazYetkisiOku();
  } catch (...) {
    // Any failure of the device check: not a courier screen.
    co_return std::nullopt;
  }
  // A failed read answers the session's last rights: that is no answer here.
  if (cihaz_yetkisi::sonOkumaBasarisiz()) co_return std::nullopt;
  co_return kuryeEkrani(yetki);
}

std::optional<QString> ilanRozetiMetni(const std::optional<Json> &ilan, qint64 simdi) {
  if (!ilan || !ilan->is_object()) return std::nullopt;
  const qint64 son = json::msMi(json::uye(*ilan, "son")).value_or(0);
  if (simdi >= son) return std::nullopt;
  QString t = QStringLiteral("İlanda");
  const Json &u = json::uye(*ilan, "ucret");
  if (const auto s = deger::sayiMetni(u); s && json::gercek(u) != 0) t += QStringLiteral(" · ") + *s + " TL";
  t += QStringLiteral(" · ") + paketSaati(son) + QStringLiteral("'e kadar");
  return t;
}

QList<QPair<QString, QString>> araciKartiSatirlari(const Json &kart) {
  QList<QPair<QString, QString>> r;
  r.append({QStringLiteral("Telefon"), kartMetni(kart, "telefon")});
  r.append({QStringLiteral("Adres"), kartMetni(kart, "adres")});
  r.append({QStringLiteral("Unvan"), kartMetni(kart, "unvan")});
  QString vergi = kartMetni(kart, "vergiNo");
  if (!deger::yazi(json::uye(kart, "vergiDairesi")).isEmpty())
    vergi += QStringLiteral(" · ") + deger::yazi(json::uye(kart, "vergiDairesi"));
  if (json::dogruMu(kart, "vergiOnayli")) vergi += QStringLiteral(" · levha onaylı");
  r.append({QStringLiteral("Vergi no"), vergi});
  r.append({QStringLiteral("e-Arşiv"),
            json::dogruMu(kart, "eArsiv") ? QStringLiteral("var") : QStringLiteral("—")});
  r.append({QStringLiteral("POS"), kartMetni(kart, "posNo") + QStringLiteral(" · ") +
                                       kartSayisi(kart, "posZimmetli") + QStringLiteral(" kuryede POS")});
  const Json &puan = json::uye(kart, "puan");
  r.append({QStringLiteral("Puan"), puan.is_null()
                                        ? QStringLiteral("henüz yok")
                                        : QStringLiteral("★ ") + deger::metinHali(puan) +
                                              QStringLiteral(" (") + kartSayisi(kart, "yorumSayisi") +
                                              QStringLiteral(" kurye değerlendirmesi)")});
  r.append({QStringLiteral("Kurye"), kartSayisi(kart, "kuryeSayisi") + QStringLiteral(" kurye · ") +
                                         kartSayisi(kart, "ilanTeslim") + QStringLiteral(" ilan teslimi · ") +
                                         kartSayisi(kart, "ilanAktif") + QStringLiteral(" yolda")});
  if (const auto k = json::msMi(json::uye(kart, "kayit")))
    r.append(
        {QStringLiteral("Kayıt"), QDateTime::fromMSecsSinceEpoch(*k).toString(QStringLiteral("dd.MM.yyyy"))});
  return r;
}

QString yorumSatiri(const Json &yorum) {
  const qint64 y = std::clamp<qint64>(json::tamSayi(json::uye(yorum, "yildiz"), 0), 0, 1000);
  QString t(int(y), QChar(0x2605));
  if (5 - y > 0) t += QString(int(5 - y), QChar(0x2606));
  return t + QLatin1Char(' ') + deger::yazi(json::uye(yorum, "yorum"));
}

}  // namespace paket_ekleri

IlanRozeti::IlanRozeti(const std::optional<Json> &ilan, qint64 simdi, QWidget *ust) : QLabel(ust) {
  setObjectName(QStringLiteral("ilanRozeti"));
  const auto t = paket_ekleri::ilanRozetiMetni(ilan, simdi);
  if (!t) {
    hide();
    return;
  }
  setText(*t);
  setToolTip(QStringLiteral("Başvuranlar: Kurye ata › Talepleri gör"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu, QStringLiteral("font-size:11px;padding:2px 6px;"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

AraciKartiDugmesi::AraciKartiDugmesi(QString kod, QString araciKod, std::optional<QString> araciAdi,
                                     QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), araciKod_(std::move(araciKod)), araciAdi_(std::move(araciAdi)) {
  setObjectName(QStringLiteral("araciKarti"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  dugme_ = new QPushButton(QStringLiteral("🏢 ") + gorunenAd(), this);
  dugme_->setObjectName(QStringLiteral("araciKartiDugmesi"));
  dugme_->setToolTip(QStringLiteral("Kurye firması bilgileri"));
  ogeler::rol(dugme_, ogeler::Rol::bilgiKutusu, QStringLiteral("font-size:11px;padding:2px 8px;"));
  d->addWidget(dugme_);
  connect(dugme_, &QPushButton::clicked, this, [this] { _ac(); });
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString AraciKartiDugmesi::gorunenAd() const { return araciAdi_ ? *araciAdi_ : araciKod_; }

namespace {

void araciKartiniDoldur(QVBoxLayout *d, QWidget *ust, const Json &kart) {
  auto *satirlar = new QWidget(ust);
  auto *g = new QGridLayout(satirlar);
  g->setContentsMargins(0, 0, 0, 0);
  g->setColumnMinimumWidth(0, 80);
  g->setColumnStretch(1, 1);
  int i = 0;
  for (const auto &[etiket, deger] : paket_ekleri::araciKartiSatirlari(kart)) {
    auto *e = new QLabel(etiket, satirlar);
    ogeler::rol(e, ogeler::Rol::ikincil);
    auto *v = new QLabel(deger, satirlar);
    v->setObjectName(QStringLiteral("kart-") + etiket);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->setWordWrap(true);
    g->addWidget(e, i, 0, Qt::AlignTop);
    g->addWidget(v, i, 1);
    ++i;
  }
  d->addWidget(satirlar);
  const qint64 sikayet = json::tamSayi(json::uye(kart, "sikayetSayisi"), 0, json::Metinden::Evet);
  if (sikayet > 0) {
    QString t = QStringLiteral("Şikâyet: ") + QString::number(sikayet);
    if (const auto g2 = deger::yaziDegeri(json::uye(kart, "gecikenOdeme")))
      t += QStringLiteral(" · ") + *g2 + QStringLiteral(" geciken ödeme");
    auto *l = new QLabel(t, ust);
    l->setObjectName(QStringLiteral("sikayet"));
    ogeler::rol(l, ogeler::Rol::hata);
    d->addWidget(l);
  }
  for (const auto &y : json::liste(json::uye(kart, "yorumlar"))) {
    if (!y.is_object()) continue;
    auto *l = new QLabel(paket_ekleri::yorumSatiri(y), ust);
    l->setObjectName(QStringLiteral("yorum"));
    l->setWordWrap(true);
    d->addWidget(l);
  }
  for (const auto &s : json::liste(json::uye(kart, "sikayetler"))) {
    if (!s.is_object()) continue;
    auto *l = new QLabel(QStringLiteral("• ") + deger::yazi(json::uye(s, "metin")), ust);
    l->setObjectName(QStringLiteral("sikayetMetni"));
    l->setWordWrap(true);
    ogeler::rol(l, ogeler::Rol::hataKoyu);
    d->addWidget(l);
  }
  d->addStretch();
}

QCoro::Task<> araciKartiOku(QPointer<QWidget> icerik, QVBoxLayout *d, QString kod, QString araci) {
  Json kart;
  std::exception_ptr hata;
  try {
    Json a = Json::object();
    a["f"] = json::ss(kod);
    a["k"] = json::ss(araci);
    kart = co_await Agac::rpc(QStringLiteral("ilan_araci_karti"), a);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!icerik) co_return;
  bilesenler::duzeniBosalt(d);
  if (hata) {
    auto *l = new QLabel(paketler::hataMetni(hata), icerik);
    l->setObjectName(QStringLiteral("hata"));
    l->setWordWrap(true);
    ogeler::rol(l, ogeler::Rol::hata);
    d->addWidget(l);
    d->addStretch();
    co_return;
  }
  araciKartiniDoldur(d, icerik, kart.is_object() ? kart : Json::object());
}

}  // namespace

void AraciKartiDugmesi::_ac() {
  auto *dlg = new QDialog(this);
  dlg->setObjectName(QStringLiteral("araciKartiDiyalogu"));
  dlg->setWindowTitle(gorunenAd());
  auto *dis = new QVBoxLayout(dlg);
  auto *baslik = new QLabel(gorunenAd(), dlg);
  QFont f = baslik->font();
  f.setBold(true);
  baslik->setFont(f);
  dis->addWidget(baslik);
  auto *kaydir = new QScrollArea(dlg);
  kaydir->setWidgetResizable(true);
  kaydir->setFrameShape(QFrame::NoFrame);
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("kartIcerigi"));
  icerik->setFixedWidth(420);
  auto *d = new QVBoxLayout(icerik);
  auto *y = new QLabel(QStringLiteral("Yükleniyor…"), icerik);
  y->setObjectName(QStringLiteral("yukleniyor"));
  ogeler::rol(y, ogeler::Rol::ikincil);
  d->addWidget(y);
  d->addStretch();
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir, 1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), dlg);
  kapat->setObjectName(QStringLiteral("kapat"));
  connect(kapat, &QPushButton::clicked, dlg, &QDialog::accept);
  dis->addWidget(kapat, 0, Qt::AlignRight);
  dlg->resize(460, 480);
  araciKartiOku(icerik, d, kod_, araciKod_);
  bilesenler::arkada([](QDialog *dlg) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(dlg); }(dlg),
                     this);
}
