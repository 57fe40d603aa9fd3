#include "ortak/paket/paket_ekleri.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "platform/ayarlar.h"
#include "tema/tema.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/gunun_siparisleri.h"
#include "veri/havuz.h"
#include "veri/iadeler.h"
#include "veri/paket_alim.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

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
  const qint64 son = paket_ilanlari::ilanSonu(*ilan).value_or(0);
  if (simdi >= son) return std::nullopt;
  QString t = QStringLiteral("İlanda");
  const Json &u = json::uye(*ilan, "ucret");
  if (const auto s = deger::sayiMetni(u); s && json::gercek(u) != 0)
    t += QStringLiteral(" · ") + para::ham(*s, para::Birim::Tl);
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

// Reads the card into `d` in place of its read state `okuma`; a failure stays
// in `okuma` with "Yeniden dene".
QCoro::Task<> araciKartiOku(QPointer<OkumaDurumu> okuma, QVBoxLayout *d, QString kod, QString araci) {
  Json kart;
  std::exception_ptr hata;
  try {
    kart = co_await paket_ilanlari::araciKarti(kod, araci);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!okuma) co_return;
  if (hata) {
    okuma->yenidenDenemeAyarla([okuma, d, kod, araci] { araciKartiOku(okuma, d, kod, araci); });
    okuma->hata(hata);
    co_return;
  }
  QWidget *icerik = okuma->parentWidget();
  bilesenler::duzeniBosalt(d);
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
  auto *kaydir = bilesenler::kaydirmaAlani(dlg);
  auto *icerik = new QWidget;
  icerik->setObjectName(QStringLiteral("kartIcerigi"));
  icerik->setFixedWidth(420);
  auto *d = new QVBoxLayout(icerik);
  auto *y = new OkumaDurumu(nullptr, icerik);
  y->setObjectName(QStringLiteral("yukleniyor"));
  y->kenarlariAyarla(0, 0, 0, 0);
  d->addWidget(y);
  d->addStretch();
  kaydir->setWidget(icerik);
  dis->addWidget(kaydir, 1);
  auto *kapat = new QPushButton(QStringLiteral("Kapat"), dlg);
  kapat->setObjectName(QStringLiteral("kapat"));
  connect(kapat, &QPushButton::clicked, dlg, &QDialog::accept);
  dis->addWidget(kapat, 0, Qt::AlignRight);
  // as tall as the card once it is read (the kit grows it then)
  dlg->setMinimumWidth(460);
  araciKartiOku(y, d, kod_, araciKod_);
  bilesenler::arkada([](QDialog *dlg) -> QCoro::Task<> { co_await bilesenler::diyalogBekle(dlg); }(dlg),
                     this);
}

// ---------------------------------------------------------------- tracking link

namespace {
int &takipSifirlamaMs() {
  static int ms = 2500;
  return ms;
}
int &iadeOkumaMs() {
  static int ms = 30000;
  return ms;
}
int &siparisOkumaMs() {
  static int ms = 20000;
  return ms;
}
const QString takipEtiketi = QStringLiteral("🔗 Takip bağlantısını kopyala");
}  // namespace

void TakipBaglantisiDugmesi::sifirlamaSuresiAyarla(int ms) { takipSifirlamaMs() = ms; }

TakipBaglantisiDugmesi::TakipBaglantisiDugmesi(QString kod, QString paketId, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), paketId_(std::move(paketId)) {
  setObjectName(QStringLiteral("takipBaglantisi"));
  auto *d = new QHBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(6);
  dugme_ = new QPushButton(takipEtiketi, this);
  dugme_->setObjectName(QStringLiteral("takipDugmesi"));
  dugme_->setToolTip(QStringLiteral("Müşteriye gönderilecek canlı takip bağlantısı"));
  ogeler::rolVer(dugme_, ogeler::Rol::cizgili, QStringLiteral("font-size:12px;padding:2px 8px;"));
  d->addWidget(dugme_);
  hata_ = new QLabel(this);
  hata_->setObjectName(QStringLiteral("takipHatasi"));
  hata_->setTextFormat(Qt::PlainText);
  ogeler::rolVer(hata_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  hata_->hide();
  d->addWidget(hata_);
  sifirla_ = new QTimer(this);
  sifirla_->setSingleShot(true);
  connect(sifirla_, &QTimer::timeout, this, [this] { durumYaz(QString()); });
  connect(dugme_, &QPushButton::clicked, this, [this] { _kopyala(); });
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString TakipBaglantisiDugmesi::hataTemizle(const QString &metin) {
  const int i = metin.indexOf(QStringLiteral("TAKIP:"));
  if (i < 0) return metin;
  int j = i + 6;
  while (j < metin.size() && metin.at(j).isSpace()) ++j;
  return metin.mid(j);
}

void TakipBaglantisiDugmesi::durumYaz(QString d) {
  durum_ = std::move(d);
  const bool tamam = durum_ == QLatin1String("tamam");
  const bool hata = !durum_.isEmpty() && !tamam && durum_ != QLatin1String("bekle");
  dugme_->setText(tamam ? QStringLiteral("✓ Kopyalandı") : takipEtiketi);
  dugme_->setEnabled(durum_ != QLatin1String("bekle"));
  hata_->setText(hata ? durum_ : QString());
  hata_->setVisible(hata);
}

void TakipBaglantisiDugmesi::_kopyala() {
  if (durum_ == QLatin1String("bekle")) return;
  bilesenler::arkada(kopyala(), this);
}

QCoro::Task<> TakipBaglantisiDugmesi::kopyala() {
  QPointer<TakipBaglantisiDugmesi> ben(this);
  durumYaz(QStringLiteral("bekle"));
  std::exception_ptr hata;
  QString baglanti;
  try {
    const QString jeton = co_await paket_ilanlari::takipJetonu(kod_, paketId_);
    baglanti = ayarlar::webAdresi() + QStringLiteral("/t/") + jeton;
    // The clipboard takes the text at once; it is done when setText returns.
    QGuiApplication::clipboard()->setText(baglanti);
  } catch (...) {
    hata = std::current_exception();
  }
  if (!ben) co_return;
  durumYaz(hata ? hataTemizle(paketler::hataMetni(hata)) : QStringLiteral("tamam"));
  sifirla_->start(takipSifirlamaMs());
}

// ---------------------------------------------------------------- open returns

void AcikIadelerKarti::okumaAraligiAyarla(int ms) { iadeOkumaMs() = ms; }

AcikIadelerKarti::AcikIadelerKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("acikIadeler"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu, QStringLiteral("QFrame#acikIadeler{border-width:2px;}"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(12, 10, 12, 10);
  govde_->setSpacing(6);
  hide();
  saat_ = new QTimer(this);
  saat_->setInterval(iadeOkumaMs());
  connect(saat_, &QTimer::timeout, this, [this] { bilesenler::arkada(_oku(), this); });
  saat_->start();
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

QCoro::Task<> AcikIadelerKarti::_oku() {
  QPointer<AcikIadelerKarti> ben(this);
  Json c;
  try {
    c = co_await iadeler::acikIadeler(kod_);
  } catch (...) {
    co_return;  // a failed read keeps the last list, silently
  }
  if (!ben) co_return;
  if (!c.is_null() && !c.is_array()) co_return;  // an answer that is no list is ignored too
  QList<Json> l;
  for (const auto &x : json::liste(c))
    if (x.is_object()) l.append(x);
  iadeler_ = l;
  ciz();
}

QCoro::Task<> AcikIadelerKarti::teslimAl(Json iid) {
  QPointer<AcikIadelerKarti> ben(this);
  const QString anahtar = QString::fromStdString(iid.dump());
  if (mesgul_.contains(anahtar)) co_return;
  mesgul_.insert(anahtar);
  ciz();
  try {
    co_await iadeler::yoneticiTeslim(kod_, iid);
  } catch (...) {
    // No message: the return shows again with its button after the re-read.
  }
  if (!ben) co_return;
  mesgul_.remove(anahtar);
  co_await _oku();
}

void AcikIadelerKarti::ciz() {
  bilesenler::duzeniBosalt(govde_);
  if (iadeler_.isEmpty()) {
    hide();
    return;
  }
  auto *b = new QLabel(QStringLiteral("İade / değişim (%1)").arg(iadeler_.size()), this);
  b->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(b, ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
  govde_->addWidget(b);
  QPointer<AcikIadelerKarti> ben(this);
  for (const auto &r : iadeler_) {
    auto *satir = new QFrame(this);
    satir->setObjectName(QStringLiteral("iade"));
    ogeler::rol(satir, ogeler::Rol::yuzey, QStringLiteral("QFrame#iade{border-radius:6px;}"));
    auto *sd = new QHBoxLayout(satir);
    sd->setContentsMargins(8, 6, 8, 6);
    auto *sol = new QVBoxLayout;
    const Json &kaynak = json::uye(r, "kaynak");
    QString kim = deger::yazi(json::uye(kaynak, "musteriAdi"));
    if (kim.isEmpty()) kim = deger::yazi(json::uye(kaynak, "adres"));
    auto *ad =
        new QLabel((deger::yazi(json::uye(r, "tur")) == QLatin1String("iade") ? QStringLiteral("İade")
                                                                              : QStringLiteral("Değişim")) +
                       QStringLiteral(" · ") + kim,
                   satir);
    ad->setObjectName(QStringLiteral("iadeBasligi"));
    ad->setTextFormat(Qt::PlainText);
    ogeler::rol(ad, ogeler::Rol::metin, QStringLiteral("font-weight:700;"));
    sol->addWidget(ad);
    QStringList mallar;
    for (const auto &m : json::liste(json::uye(r, "alinacak")))
      if (m.is_object())
        mallar << deger::metinHali(json::uye(m, "adet")) + QStringLiteral("x ") +
                      deger::yazi(json::uye(m, "ad"));
    auto *ml = new QLabel(mallar.join(QStringLiteral(", ")), satir);
    ml->setObjectName(QStringLiteral("iadeMallari"));
    ml->setTextFormat(Qt::PlainText);
    ml->setWordWrap(true);
    sol->addWidget(ml);
    auto *dl = new QLabel(paket_ekleri::iadeDurumu(r), satir);
    dl->setObjectName(QStringLiteral("iadeDurumu"));
    dl->setTextFormat(Qt::PlainText);
    dl->setWordWrap(true);
    ogeler::rol(dl, ogeler::Rol::ikincil);
    sol->addWidget(dl);
    sd->addLayout(sol, 1);
    const auto var = [&r](const char *k) { return r.contains(k) && !r[k].is_null(); };
    if (!var("kapanis") && !var("yoneticiTeslim")) {
      const Json iid = json::uye(r, "id");
      auto *t = new QPushButton(QStringLiteral("Teslim aldım"), satir);
      t->setObjectName(QStringLiteral("teslimAldim"));
      ogeler::rol(t, ogeler::Rol::basariDugmesi);
      t->setEnabled(!mesgul_.contains(QString::fromStdString(iid.dump())));
      connect(t, &QPushButton::clicked, this, [ben, iid] {
        if (ben) bilesenler::arkada(ben->teslimAl(iid), ben);
      });
      sd->addWidget(t, 0, Qt::AlignVCenter);
    }
    govde_->addWidget(satir);
  }
  show();
}

// ---------------------------------------------------------------- orders badge

void SiparisRozeti::okumaAraligiAyarla(int ms) { siparisOkumaMs() = ms; }

SiparisRozeti::SiparisRozeti(QString kod, QWidget *ust) : QPushButton(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("siparisRozeti"));
  setCursor(Qt::PointingHandCursor);
  ogeler::rol(this, ogeler::Rol::uyariKutusu,
              QStringLiteral("border-radius:12px;padding:4px 12px;font-weight:600;"));
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  hide();
  connect(this, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::siparisler); });
  saat_ = new QTimer(this);
  saat_->setInterval(siparisOkumaMs());
  connect(saat_, &QTimer::timeout, this, [this] { bilesenler::arkada(_oku(), this); });
  saat_->start();
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

QCoro::Task<> SiparisRozeti::_oku() {
  QPointer<SiparisRozeti> ben(this);
  Json c;
  try {
    c = co_await gunun_siparisleri::oku(kod_);
  } catch (...) {
    co_return;  // a failed read keeps the last number, silently
  }
  if (!ben) co_return;
  if (!c.is_null() && !c.is_array()) co_return;  // no list: the last number stays
  int n = 0;
  for (const auto &s : json::liste(c))
    if (s.is_object() && deger::yazi(json::uye(s, "durum")) == QLatin1String("bekliyor")) ++n;
  sayi_ = n;
  setText(QString::number(n) + QStringLiteral(" sipariş onay bekliyor →"));
  setVisible(n > 0);
}

// ---------------------------------------------------------------- package-taking checklist

PaketAlimDurumuKarti::PaketAlimDurumuKarti(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("paketAlimDurumu"));
  ogeler::rol(this, ogeler::Rol::uyariKutusu);
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(12, 10, 12, 10);
  govde_->setSpacing(4);
  hide();
  QTimer::singleShot(0, this, [this] { bilesenler::arkada(_oku(), this); });
}

std::optional<QList<PaketAlimDurumuKarti::Madde>> PaketAlimDurumuKarti::maddeler(
    const std::optional<Json> &kayit) {
  const auto m = paket_alim::maddeler(kayit);
  if (!m) return std::nullopt;
  QList<Madde> l;
  for (const paket_alim::Madde &x : *m) l.append({x.tamam, x.metin, !x.capa.isEmpty()});
  return l;
}

QCoro::Task<> PaketAlimDurumuKarti::_oku() {
  QPointer<PaketAlimDurumuKarti> ben(this);
  std::optional<Json> c;
  try {
    c = co_await paket_alim::oku(kod_);
  } catch (...) {
    co_return;  // a failed read leaves the checklist hidden, silently
  }
  if (!ben) co_return;
  kayit_ = std::move(c);
  ciz();
}

void PaketAlimDurumuKarti::ciz() {
  bilesenler::duzeniBosalt(govde_);
  const auto l = maddeler(kayit_);
  if (!l) {
    hide();
    return;
  }
  auto *b = new QLabel(QStringLiteral("Paket alımına başlamak için"), this);
  b->setObjectName(QStringLiteral("baslik"));
  ogeler::rol(b, ogeler::Rol::uyari, QStringLiteral("font-weight:700;"));
  govde_->addWidget(b);
  for (const auto &m : *l) {
    auto *d = new QPushButton((m.tamam ? QStringLiteral("✓ ") : QStringLiteral("○ ")) + m.metin, this);
    d->setObjectName(m.tamam ? QStringLiteral("maddeTamam") : QStringLiteral("maddeEksik"));
    // Done in dark green, missing in dark amber; one that leads to the settings is underlined.
    ogeler::rol(d, m.tamam ? ogeler::Rol::basariKoyuDuz : ogeler::Rol::uyariKoyuDuz,
                QStringLiteral("QPushButton{text-align:left;padding:0;%1}")
                    .arg(m.ayarlaraGider ? QStringLiteral("text-decoration:underline;") : QString()));
    if (m.ayarlaraGider) {
      d->setCursor(Qt::PointingHandCursor);
      connect(d, &QPushButton::clicked, this, [] { panel::sayfaAc(Sayfa::ayarlar); });
    }
    govde_->addWidget(d);
  }
  show();
}
