/*
 * Draws the shop owner's site cards: the setup checklist, the open/closed switch, the address and
 * contact panel, the marketplace listing and the order limits. Every card follows one path: the
 * constructor starts oku(), the answer is stored in an optional member, and ciz() shows the
 * members and emits cizildi. The methods are coroutines that can outlive their card, so they hold
 * a QPointer to it and test that after waiting, before they touch members again. The checklist,
 * the switch and the panel listen to a shared counter and read again when it changes; the
 * checklist and the panel also raise it after a successful write. The marketplace and limit cards
 * read once and then change only through their own saves.
 */
#include "site/satis_site_kartlari.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/satis/satis_adresleri.h"
#include "ortak/satis/satis_onizleme.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/satis/satis_vitrin.h"
#include "veri/site_kayitlari.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace satis_site_kartlari {

// Shown in the computer's own time zone: 0 reads "01.01.1970 00:00" on a machine set to UTC and
// later on one east of it. In the format, MM is the month and mm the minutes.
QString tarihSaat(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The tamam flag decides alone, without a look at the steps. Otherwise only steps in state "eksik"
// are counted: two "eksik" and one "uyari" give "2 eksik adım".
QString kurulumEtiketi(const site_arka::Kurulum &kurulum) {
  if (kurulum.tamam) return QStringLiteral("Eksik yok");
  int eksik = 0;
  for (const site_arka::Adim &a : kurulum.adimlar)
    if (a.durum == QLatin1String("eksik")) ++eksik;
  return QString::number(eksik) + QStringLiteral(" eksik adım");
}

namespace {
// The result points into the list that was passed in, so that list has to outlive it; callers keep
// the list in a local variable. Null means that there is no step of that name, and the first one
// wins if a name occurs twice.
const site_arka::Adim *adimBul(const QList<site_arka::Adim> &adimlar, const char *ad) {
  for (const site_arka::Adim &a : adimlar)
    if (a.adim == QLatin1String(ad)) return &a;
  return nullptr;
}
QString durumu(const site_arka::Adim &a) { return a.durum; }
}  // namespace

// Gives the publish button's label, or nothing when there should be no button. It needs a finished
// draft and a publish step that exists and is not finished. With the draft at "tamam", a publish
// step at "uyari" gives "Değişiklikleri yayınla", "eksik" gives "Yayınla" and "tamam" gives
// nothing.
std::optional<QString> yayinEtiketi(const QList<site_arka::Adim> &adimlar) {
  const site_arka::Adim *taslak = adimBul(adimlar, "taslak");
  const site_arka::Adim *yayin = adimBul(adimlar, "yayin");
  if (!taslak || durumu(*taslak) != QLatin1String("tamam") || !yayin ||
      durumu(*yayin) == QLatin1String("tamam"))
    return std::nullopt;
  if (durumu(*yayin) == QLatin1String("uyari")) return QStringLiteral("Değişiklikleri yayınla");
  return QStringLiteral("Yayınla");
}

// Keeps a target that is only an anchor, and cuts the anchor off a path: "#adres" stays "#adres",
// while "/urunler#fiyat" becomes "/urunler". SiteKurulumu::duzelt relies on the leading '#' to
// tell the two kinds apart.
QString gitYolu(const QString &git) {
  if (git.startsWith(QLatin1Char('#'))) return git;
  const qsizetype i = git.indexOf(QLatin1Char('#'));
  return i < 0 ? git : git.left(i);
}

// Text that tutarOku cannot read counts as 5 km, the same number the field starts with and the one
// TopluSiteAyari::oku shows when no radius is stored.
double yaricap(const QString &metin) { return para::tutarOku(metin).value_or(5); }

QString yaricapMetni(double km) { return para::sayiTr(km, 0, 3); }

// " 40 " gives 40; empty text, letters or a number too big for 64 bits give 0. As 0 is a real
// limit to the backend, the caller has to turn empty fields away first, which
// SiteSiparisSiniri::kaydet does with denetle().
qint64 sinir(const QString &metin) {
  bool tamam = false;
  const qint64 n = metin.trimmed().toLongLong(&tamam);
  return tamam ? n : 0;
}

}  // namespace satis_site_kartlari

namespace {

using satis_ortak::mesajSatiri;
using satis_site_kartlari::adimBul;
using satis_site_kartlari::durumu;

// A card without its first record takes no space; once it has one it shows
// (a card standing alone is shown by its owner).
void kartGorunur(QWidget *w, bool gorunur) {
  // Without a parent, show() would open the card as a window of its own.
  if (!gorunur)
    w->hide();
  else if (w->parentWidget() && w->isHidden())
    w->show();
}

using satis_ortak::satisYazisi;

QLabel *kartKalin(const QString &metin, QWidget *ust) {
  return satisYazisi(metin, ust, ogeler::Rol::metin, QStringLiteral("font-weight:600;font-size:15px;"));
}

QPushButton *kartDugmesi(const QString &etiket, ogeler::Rol rol, QWidget *ust, const QString &ad) {
  auto *d = new QPushButton(etiket, ust);
  d->setObjectName(ad);
  ogeler::rol(d, rol);
  return d;
}

// The number itself means nothing; the change is the signal on which listening cards read again. A
// null counter is allowed and leaves the other cards as they are.
void siteSayaciArtir(GozlenenDeger<int> *sayac) {
  if (sayac) sayac->ayarla(sayac->deger() + 1);
}

// A fresh body in place of the old one.
QVBoxLayout *kartGovdesi(QWidget *&govde, QVBoxLayout *dis, QWidget *sahip) {
  // govde is a reference to the card's own member, so the member names the new body as soon as
  // this returns. Callers use it at once as the parent of what they add.
  if (govde) bilesenler::cikarSonraSil(govde);
  govde = new QWidget(sahip);
  auto *y = new QVBoxLayout(govde);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  dis->addWidget(govde);
  return y;
}

QVBoxLayout *kartDisDuzeni(QWidget *w) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(0);
  return y;
}

}  // namespace

// ------------------------------------------------------------------ setup

SiteKurulumu::SiteKurulumu(QString kod, GozlenenDeger<int> *sayac, bool platformKapali, Git git, QWidget *ust)
    : QFrame(ust),
      kod_(std::move(kod)),
      sayac_(sayac),
      platformKapali_(platformKapali),
      git_(std::move(git)) {
  setObjectName(QStringLiteral("SiteKurulumu"));
  kartDisDuzeni(this);
  // Drawn once before the read so that the card has a body; kurulum_ is still empty, so that body
  // is empty too.
  ciz();
  if (sayac) connect(sayac, &Gozlenen::degisti, this, [this] { oku(); });
  // The task starts running at the call and goes on by itself after the returned object is
  // dropped, so the constructor does not wait for the answer.
  oku();
}

QList<site_arka::Adim> SiteKurulumu::adimlar() const {
  return kurulum_ ? kurulum_->adimlar : QList<site_arka::Adim>();
}

// Fetches the checklist and redraws. It runs at construction, on the "yenile" button and whenever
// the counter changes, so the card may be gone by the time an answer comes.
QCoro::Task<> SiteKurulumu::oku() {
  QPointer<SiteKurulumu> ben(this);
  try {
    std::optional<site_arka::Kurulum> c = co_await site_arka::kurulum(kod_);
    if (!ben) co_return;
    kurulum_ = std::move(c);
  } catch (...) {
    if (!ben) co_return;
    // The last good answer stays beside the failure.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// Rebuilds the whole card from kurulum_, mesgul_, mesaj_ and hata_. No pointer to a button or
// label is kept between draws, so a change to one of those members shows only after another ciz().
void SiteKurulumu::ciz() {
  QVBoxLayout *dis = qobject_cast<QVBoxLayout *>(layout());
  // Until a checklist has been read there are no steps and no buttons, only the error if the read
  // failed.
  if (!kurulum_) {
    QVBoxLayout *y = kartGovdesi(govde_, dis, this);
    if (!hata_.isEmpty()) y->addWidget(mesajSatiri(hata_, true, govde_));
    Q_EMIT cizildi();
    return;
  }
  if (govde_) bilesenler::cikarSonraSil(govde_);
  auto *kutu = new satis_ortak::CerceveKutu(this);
  // The framed box itself serves as the body, so the next draw removes it with everything in it.
  govde_ = kutu;
  dis->addWidget(kutu);
  QVBoxLayout *y = kutu->duzen();
  const QList<site_arka::Adim> hepsi = adimlar();

  auto *bas = new QHBoxLayout;
  bas->addWidget(kartKalin(QStringLiteral("Site kurulumu"), kutu));
  const bool tamam = kurulum_->tamam;
  auto *etiket = new ogeler::Rozet(satis_site_kartlari::kurulumEtiketi(*kurulum_),
                                   tamam ? ogeler::Rol::basariHap : ogeler::Rol::uyariHap, false, kutu);
  etiket->setObjectName(QStringLiteral("kurulumEtiketi"));
  bas->addWidget(etiket);
  bas->addStretch();
  auto *yenile =
      kartDugmesi(QStringLiteral("yenile"), ogeler::Rol::sonukBaglanti, kutu, QStringLiteral("yenile"));
  connect(yenile, &QPushButton::clicked, this, [this] { oku(); });
  bas->addWidget(yenile);
  y->addLayout(bas);

  y->addWidget(satisYazisi(
      QStringLiteral("Siteniz Ürünler sayfanızdan otomatik hazırlanır: ürünlerinize uygun başlık, "
                     "slogan, renk, tanıtım yazısı ve çalışma saatleri. Menü ve fiyatlar Ürünler'den "
                     "canlı gelir; ürünü değiştirdiğinizde site de değişir."),
      kutu, ogeler::Rol::ikincil));

  auto *satir = new QWidget(kutu);
  auto *akis = new ogeler::AkisDuzeni(satir, 8);
  auto *hazirlaDugmesi = kartDugmesi(QStringLiteral("Ürünlerime göre site hazırla"), ogeler::Rol::birincil,
                                     satir, QStringLiteral("hazirla"));
  // The new button takes its state from mesgul_, which is why yap() has to redraw both after
  // setting the flag and after clearing it.
  hazirlaDugmesi->setEnabled(!mesgul_);
  connect(hazirlaDugmesi, &QPushButton::clicked, this, [this] { hazirla(); });
  akis->addWidget(hazirlaDugmesi);
  if (const auto yayin = satis_site_kartlari::yayinEtiketi(hepsi)) {
    auto *yd = kartDugmesi(*yayin, ogeler::Rol::cizgili, satir, QStringLiteral("yayinla"));
    yd->setEnabled(!mesgul_);
    connect(yd, &QPushButton::clicked, this,
            [this] { yap(site_arka::yayinla, QStringLiteral("Siteniz yayında.")); });
    akis->addWidget(yd);
  }
  y->addWidget(satir);
  if (!mesaj_.isEmpty()) y->addWidget(mesajSatiri(mesaj_, false, kutu));
  if (!hata_.isEmpty()) y->addWidget(mesajSatiri(hata_, true, kutu));

  bool ilk = true;
  for (const site_arka::Adim &a : hepsi) {
    const QString adim = a.adim;
    // Skipped before ilk is touched, so leaving this step out never leaves a stray separator: if
    // it came first, the next step is still treated as the first row and gets no line above it.
    if (platformKapali_ && adim == QLatin1String("platformlar")) continue;
    if (!ilk) {
      auto *c = new QFrame(kutu);
      c->setFrameShape(QFrame::HLine);
      c->setObjectName(QStringLiteral("ayrac"));
      y->addWidget(c);
    }
    ilk = false;
    auto *sat = new QWidget(kutu);
    sat->setObjectName(QStringLiteral("adim:") + adim);
    auto *h = new QHBoxLayout(sat);
    h->setContentsMargins(0, 4, 0, 4);
    // Three looks for the mark: "tamam" gives ✓, "uyari" gives ! and any other state gives ✗, so
    // an unknown state is shown as not done.
    const QString d = durumu(a);
    const bool bitti = d == QLatin1String("tamam");
    const bool uyari = d == QLatin1String("uyari");
    auto *isaret = new ogeler::Rozet(
        bitti ? QStringLiteral("✓") : (uyari ? QStringLiteral("!") : QStringLiteral("✗")),
        bitti ? ogeler::Rol::basariHap : (uyari ? ogeler::Rol::uyariHap : ogeler::Rol::koyuHataKutusu), false,
        sat);
    isaret->setObjectName(QStringLiteral("isaret"));
    // At least a 20 px square; the badge's own padding may make it wider.
    isaret->setMinimumSize(20, 20);
    isaret->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    isaret->setAlignment(Qt::AlignCenter);
    h->addWidget(isaret, 0, Qt::AlignTop);
    auto *m = new QLabel(sat);
    m->setObjectName(QStringLiteral("adimMetni"));
    m->setTextFormat(Qt::RichText);
    m->setWordWrap(true);
    // The label reads rich text for the bold title, so title and text are escaped; a "<" or "&" in
    // them then appears as typed and is not taken as markup.
    m->setText(QStringLiteral("<b>") + a.baslik.toHtmlEscaped() + QStringLiteral("</b>: ") +
               a.metin.toHtmlEscaped());
    ogeler::rol(m, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
    h->addWidget(m, 1);
    const std::optional<QString> git = a.git;
    // This action comes before the fix link and does not depend on the step's state, so a step
    // that has both the action and a target gets only the "Ürünleri göster" button.
    if (a.eylem == QLatin1String("urun_kanali")) {
      auto *g = kartDugmesi(QStringLiteral("Ürünleri göster"), ogeler::Rol::birincil, sat,
                            QStringLiteral("urunleriGoster"));
      g->setEnabled(!mesgul_);
      connect(g, &QPushButton::clicked, this, [this] {
        yap(site_arka::urunleriAc, QStringLiteral("Ürünleriniz artık sitenizde ve Velnora'nda görünüyor."));
      });
      h->addWidget(g);
    } else if (git && !bitti) {
      auto *g = kartDugmesi(QStringLiteral("düzelt"), ogeler::Rol::baglanti, sat, QStringLiteral("duzelt"));
      renk::stilVer(g, QStringLiteral("text-decoration:underline;"));
      // The click comes long after this loop, when the list that holds the step is gone, so the
      // lambda carries its own copy of the target.
      const QString hedef = *git;
      connect(g, &QPushButton::clicked, this, [this, hedef] { duzelt(hedef); });
      h->addWidget(g);
    }
    y->addWidget(sat);
  }
  Q_EMIT cizildi();
}

// An anchor is handed to the owner's callback, since the target is on the same page; without a
// callback nothing happens. Any other target is opened as a web path, already cut by gitYolu.
void SiteKurulumu::duzelt(const QString &git) {
  const QString yol = satis_site_kartlari::gitYolu(git);
  if (yol.startsWith(QLatin1Char('#'))) {
    if (git_) git_(yol);
    return;
  }
  panel::webYoluylaGit(yol);
}

// Asks for confirmation only when a finished draft would be replaced; with no finished draft it
// goes straight to yap().
QCoro::Task<> SiteKurulumu::hazirla() {
  QPointer<SiteKurulumu> ben(this);
  // A local copy of the steps, because adimBul returns a pointer into the list and a temporary
  // would be gone after the statement.
  const QList<site_arka::Adim> hepsi = adimlar();
  const site_arka::Adim *taslak = adimBul(hepsi, "taslak");
  if (taslak && durumu(*taslak) == QLatin1String("tamam")) {
    const bool evet = co_await bilesenler::onayIste(
        this,
        QStringLiteral("Mevcut taslağın yerine ürünlerinize göre yeni taslak hazırlansın mı? (Yayındaki site "
                       "değişmez.)"),
        QStringLiteral("Hazırla"));
    // The card can be destroyed while the question is open, so it is tested before the call to
    // yap(), which uses its members.
    if (!ben || !evet) co_return;
  }
  const QString basari = QStringLiteral(
      "Taslak hazırlandı; beğenirseniz Yayınla'ya basın, sonra \"Siteyi aç\" ile tarayıcıda bakın.");
  co_await yap(site_arka::otomatikHazirla, basari);
}

// Runs one backend write for the buttons: it locks them, shows the success text or the error,
// raises the counter on success and unlocks them. The write and the text are taken by value, so
// they stay alive across the wait even if the caller is gone.
QCoro::Task<> SiteKurulumu::yap(Yazim yazim, QString basari) {
  QPointer<SiteKurulumu> ben(this);
  // A second start while a write is running is dropped, not queued. That matters for hazirla(),
  // whose question can stay open while another write begins.
  if (mesgul_) co_return;
  mesgul_ = true;
  hata_.clear();
  mesaj_.clear();
  // Disables the buttons and takes the previous message away before the wait begins.
  ciz();
  try {
    co_await yazim(kod_);
    if (!ben) co_return;
    mesaj_ = basari;
    ciz();
    QPointer<GozlenenDeger<int>> sayac = sayac_;
    // Raised only after the write succeeded. This card listens too, so the call also starts its
    // own oku(), and the checklist then shows the new state of the steps.
    siteSayaciArtir(sayac);
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  // Raising the counter runs the listeners, and one of them may have removed this card; the
  // members below may be touched only if it still exists.
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// ------------------------------------------------------------------ switch

SiteAcKapat::SiteAcKapat(QString kod, GozlenenDeger<int> *sayac, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SiteAcKapat"));
  kartDisDuzeni(this);
  ciz();
  // The counter is only listened to and not stored, so this card never raises it.
  if (sayac) connect(sayac, &Gozlenen::degisti, this, [this] { oku(); });
  oku();
}

// A later answer replaces the stored state whole; an empty answer or a failure changes nothing.
// The catch branch touches no member, so it needs no test of the card.
QCoro::Task<> SiteAcKapat::oku() {
  QPointer<SiteAcKapat> ben(this);
  std::optional<site_arka::SiteDurumu> c;
  try {
    c = co_await site_arka::siteDurumu(kod_);
  } catch (...) {
    // A failed status read keeps what the switch showed.
    co_return;
  }
  if (!ben || !c) co_return;
  durum_ = c;
  ciz();
}

void SiteAcKapat::ciz() {
  QVBoxLayout *dis = qobject_cast<QVBoxLayout *>(layout());
  QVBoxLayout *y = kartGovdesi(govde_, dis, this);
  // The switch makes sense only for a published site. Before the first answer, or while the site
  // is unpublished, the body stays empty and the card takes no room.
  if (!durum_ || !durum_->yayinda) {
    Q_EMIT cizildi();
    return;
  }
  const bool kapali = durum_->kapali;
  // Heading, description, button text and colours all follow the one stored flag, so they cannot
  // disagree. The button names the action, not the state: a closed site shows "Siteyi aç".
  auto *kart = new QFrame(govde_);
  kart->setObjectName(QStringLiteral("acKapatKarti"));
  ogeler::rol(kart, kapali ? ogeler::Rol::uyariKutusu : ogeler::Rol::kart,
              QStringLiteral("QFrame#acKapatKarti{border-radius:12px;}"));
  auto *ky = new QVBoxLayout(kart);
  ky->setContentsMargins(16, 12, 16, 12);
  auto *sat = new QHBoxLayout;
  auto *sol = new QVBoxLayout;
  auto *baslik = kartKalin(kapali ? QStringLiteral("Siteniz kapalı") : QStringLiteral("Siteniz açık"), kart);
  baslik->setObjectName(QStringLiteral("acKapatBasligi"));
  sol->addWidget(baslik);
  sol->addWidget(satisYazisi(
      kapali ? QStringLiteral("Müşteri sitenizi görür ama sipariş veremez (\"Şu an siteden sipariş "
                              "almıyoruz\"). Velnora'ndan da sipariş gelmez.")
             : QStringLiteral("Siteden ve Velnora'ndan sipariş alıyorsunuz. Kapatınca site görünür "
                              "kalır, sipariş alınmaz."),
      kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
  sat->addLayout(sol, 1);
  auto *d = kartDugmesi(kapali ? QStringLiteral("Siteyi aç") : QStringLiteral("Siteyi kapat"),
                        kapali ? ogeler::Rol::birincil : ogeler::Rol::tehlikeCizgi, kart,
                        QStringLiteral("acKapat"));
  d->setMinimumHeight(44);
  d->setEnabled(!mesgul_);
  connect(d, &QPushButton::clicked, this, [this] { degistir(); });
  sat->addWidget(d);
  ky->addLayout(sat);
  if (!hata_.isEmpty()) ky->addWidget(mesajSatiri(hata_, true, kart));
  y->addWidget(kart);
  y->addSpacing(14);
  Q_EMIT cizildi();
}

// Asks for the opposite of the stored state and shows what the backend answers. After a failure
// the stored state is unchanged, so the card goes back to it with the error below.
QCoro::Task<> SiteAcKapat::degistir() {
  QPointer<SiteAcKapat> ben(this);
  if (mesgul_ || !durum_) co_return;
  const bool kapali = durum_->kapali;
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    const bool simdi = co_await site_arka::kapat(kod_, !kapali);
    if (!ben) co_return;
    // The answer is stored, not the value that was asked for, so the card shows the state the
    // backend reports.
    durum_->kapali = simdi;
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  mesgul_ = false;
  ciz();
}

// ------------------------------------------------------------------ panel

FirmaSitesiPaneli::FirmaSitesiPaneli(QString kod, GozlenenDeger<int> *sayac, bool whatsapp,
                                     std::optional<QString> profil, QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), sayac_(sayac), whatsapp_(whatsapp), profil_(std::move(profil)) {
  setObjectName(QStringLiteral("FirmaSitesiPaneli"));
  auto *dis = kartDisDuzeni(this);
  auto *kutu = new satis_ortak::CerceveKutu(this);
  govde_ = kutu;
  dis->addWidget(kutu);
  ust_ = kutu->duzen();

  // The header and the action row are only empty containers here; ciz() empties and fills them
  // again. The text fields below are built once and kept, so a redraw does not wipe what is being
  // typed.
  basliklar_ = new QWidget(kutu);
  new ogeler::AkisDuzeni(basliklar_, 8);
  ust_->addWidget(basliklar_);

  ipucu_ = satisYazisi(QString(), kutu, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  ipucu_->setObjectName(QStringLiteral("ipucu"));
  ipucu_->setText(
      QStringLiteral(
          "Asistana \"siteyi kur\" yazın ya da \"Hazır bilgilerle kur\"a basın: işletme adınız, adresiniz, "
          "haritanız ve Ürünler sayfasındaki ürün ve fiyatlarınızla site hazırlanır. Değişiklikleri asistana "
          "yazın (ör. ") +
      QChar(0x22) + QStringLiteral("kırmızı tema, üstte '") +
      satis_ortak::ornek(profil_, QStringLiteral("kampanya")) +
      QStringLiteral(
          "' kampanyası\"); önizleyip \"Yayınla\" deyin. Telefon, WhatsApp ve site adresini aşağıdan girin "
          "(asistana gönderilmez)."));
  ust_->addWidget(ipucu_);

  alanlar_ = new QWidget(kutu);
  auto *akis = new ogeler::AkisDuzeni(alanlar_, 8);
  // Builds a label with its field under it and adds them to the flow. kutuOut hands back the box
  // around both, which lets ciz() hide the WhatsApp label and field together.
  auto alan = [&](const QString &etiket, const QString &ad, int gen, const QString &ipucu,
                  QWidget **kutuOut) {
    auto *k = new QWidget(alanlar_);
    auto *ky = new QVBoxLayout(k);
    ky->setContentsMargins(0, 0, 0, 0);
    ky->setSpacing(2);
    ky->addWidget(satisYazisi(etiket, k, ogeler::Rol::etiket));
    auto *e = new QLineEdit(k);
    e->setObjectName(ad);
    e->setFixedWidth(gen);
    e->setPlaceholderText(ipucu);
    e->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    ky->addWidget(e);
    akis->addWidget(k);
    if (kutuOut) *kutuOut = k;
    return e;
  };
  telefon_ = alan(QStringLiteral("Sitede telefon"), QStringLiteral("telefon"), 170,
                  QStringLiteral("0212 555 12 34"), nullptr);
  whatsappAlani_ = alan(QStringLiteral("WhatsApp"), QStringLiteral("whatsapp"), 170,
                        QStringLiteral("905321234567"), &whatsappKutusu_);
  adresAlani_ = alan(QStringLiteral("Site adresi (…/s/)"), QStringLiteral("adres"), 200, QString(), nullptr);
  // The helper asks for a dialling keyboard, which suits the two numbers but not an address made
  // of letters.
  adresAlani_->setInputMethodHints(Qt::ImhNone);
  satis_vitrin::kucukHarfTut(adresAlani_);
  kaydet_ = kartDugmesi(QStringLiteral("Kaydet"), ogeler::Rol::sessiz, alanlar_, QStringLiteral("kaydet"));
  connect(kaydet_, &QPushButton::clicked, this, [this] {
    // Sent exactly as they stand: the backend decides what it accepts.
    yap([telefon = telefon_->text(), whatsapp = whatsappAlani_->text(), adres = adresAlani_->text()](
            QString kod) { return site_kayitlari::ayarla(kod, telefon, whatsapp, adres); });
  });
  akis->addWidget(kaydet_);
  auto *gizle = new QWidget(alanlar_);
  auto *gh = new QHBoxLayout(gizle);
  gh->setContentsMargins(0, 0, 0, 0);
  gh->setSpacing(4);
  gizle_ = new QCheckBox(gizle);
  gizle_->setObjectName(QStringLiteral("telefonGizli"));
  const QString ipucu =
      QStringLiteral("Platformlarla çalışıyorsanız telefon yerine Google Haritalar bağlantısı gösterilir");
  gizle_->setToolTip(ipucu);
  // clicked comes only from the user, while toggled would also fire on the setChecked() calls here
  // and in ciz() and send a write for each redraw that changes the box.
  connect(gizle_, &QCheckBox::clicked, this, [this](bool yeni) {
    // The box shows the stored state until the answer redraws it.
    gizle_->setChecked(kayit_ && site_arka::vitrinOku(*kayit_).telefonGizli);
    yap([yeni](QString kod) { return site_kayitlari::telefonGizle(kod, yeni); });
  });
  gh->addWidget(gizle_);
  gizleYazi_ = kartDugmesi(QStringLiteral("Telefonu sitede gizle (yerine \"Haritada göster\")"),
                           ogeler::Rol::ikincilDuz, gizle, QStringLiteral("telefonGizliYazi"));
  renk::stilVer(gizleYazi_, QStringLiteral("font-size:12px;text-align:left;"));
  gizleYazi_->setToolTip(ipucu);
  // The caption is a button so that a click on the text works like one on the box. It has no
  // checked state of its own, so the wanted value is the opposite of the stored one.
  connect(gizleYazi_, &QPushButton::clicked, this, [this] {
    const bool gizli = kayit_ && site_arka::vitrinOku(*kayit_).telefonGizli;
    yap([gizli](QString kod) { return site_kayitlari::telefonGizle(kod, !gizli); });
  });
  gh->addWidget(gizleYazi_);
  akis->addWidget(gizle);
  ust_->addWidget(alanlar_);

  eylemler_ = new QWidget(kutu);
  new ogeler::AkisDuzeni(eylemler_, 8);
  ust_->addWidget(eylemler_);
  hataSatiri_ = mesajSatiri(QString(), true, kutu);
  ust_->addWidget(hataSatiri_);

  if (sayac) connect(sayac, &Gozlenen::degisti, this, [this] { oku(); });
  ciz();
  oku();
}

FirmaSitesiPaneli::~FirmaSitesiPaneli() = default;

// An unchanged value causes no redraw, so the owner may call this as often as it likes.
void FirmaSitesiPaneli::whatsappAyarla(bool acik) {
  if (whatsapp_ == acik) return;
  whatsapp_ = acik;
  ciz();
}

QString FirmaSitesiPaneli::adres() const {
  return satis_adresleri::vitrinAdresi(kayit_ ? site_arka::vitrinOku(*kayit_).adres : QString());
}

// Reads the record and passes it to al(). When the read fails the card keeps its last record, or
// stays hidden if it never had one.
QCoro::Task<> FirmaSitesiPaneli::oku() {
  QPointer<FirmaSitesiPaneli> ben(this);
  std::optional<Json> c;
  try {
    c = co_await site_kayitlari::sitem(kod_);
  } catch (...) {
    // A failed read keeps what the card had (or leaves it absent).
    co_return;
  }
  if (!ben || !c) co_return;
  al(*c);
}

// Takes over a record from a read or from a write's answer. Only here are the three fields filled
// from the stored values; ciz() leaves them alone.
void FirmaSitesiPaneli::al(const Json &kayit) {
  kayit_ = kayit;
  // Counts the records taken over and serves as the preview's version number. A write that answers
  // with an object raises it in yap(), and the read started by the counter raises it again when it
  // succeeds.
  ++okuma_;
  const site_arka::Vitrin v = site_arka::vitrinOku(kayit);
  telefon_->setText(v.telefon);
  whatsappAlani_->setText(v.whatsapp);
  adresAlani_->setText(v.adres);
  ciz();
}

// Updates the fixed widgets and refills the header and action rows from the record, the busy flag,
// the error and the preview switch.
void FirmaSitesiPaneli::ciz() {
  // The card takes no space until the first record arrives.
  kartGorunur(this, kayit_.has_value());
  if (!kayit_) {
    Q_EMIT cizildi();
    return;
  }
  const Json &k = *kayit_;
  const site_arka::Vitrin v = site_arka::vitrinOku(k);
  const bool yok = satis_site_kartlari::taslakYok(k);

  bilesenler::duzeniBosalt(basliklar_->layout());
  auto *bl = basliklar_->layout();
  bl->addWidget(kartKalin(QStringLiteral("Siteniz"), basliklar_));
  // Stays empty for a site without a publish time.
  QString zaman;
  if (v.yayinZamani) zaman = satis_site_kartlari::tarihSaat(*v.yayinZamani);
  satis_vitrin::rozetler(bl, basliklar_, k, zaman, QStringLiteral("font-size:13px;"));

  whatsappKutusu_->setVisible(whatsapp_);
  kaydet_->setEnabled(!mesgul_);
  gizle_->setChecked(v.telefonGizli);
  gizle_->setEnabled(!mesgul_);
  gizleYazi_->setEnabled(!mesgul_);

  bilesenler::duzeniBosalt(eylemler_->layout());
  // The action row is shared code that knows nothing of this card; it gets the record, the two
  // flags and these callbacks.
  satis_vitrin::Eylemler e;
  e.hazirKur = [this] { hazirKur(); };
  e.onizle = [this] {
    onizleme_ = !onizleme_;
    ciz();
  };
  e.yayinla = [this] { yap([](QString kod) { return site_kayitlari::yayinla(kod, true); }); };
  e.kaldir = [this] { yayindanKaldir(); };
  satis_vitrin::eylemler(eylemler_->layout(), eylemler_, k, mesgul_, onizleme_, e);
  hataSatiri_->setText(hata_);
  hataSatiri_->setVisible(!hata_.isEmpty());

  // The preview needs both the switch and a draft. onizleme_ is not cleared when the draft is
  // missing, so the preview comes back by itself once there is a draft again.
  const bool goster = onizleme_ && !yok;
  if (goster && !onizlemeGorunumu_) {
    onizlemeGorunumu_ = new SiteOnizlemesi(okuma_, 512, govde_);
    ust_->addSpacing(8);
    ust_->addWidget(onizlemeGorunumu_);
  } else if (!goster && onizlemeGorunumu_) {
    bilesenler::cikarSonraSil(onizlemeGorunumu_);
    // Cleared so that the version call below skips the removed view and the next opening builds a
    // new one.
    onizlemeGorunumu_ = nullptr;
  }
  if (onizlemeGorunumu_) onizlemeGorunumu_->surumAyarla(okuma_);
  Q_EMIT cizildi();
}

// Runs one write for every button of the panel. It returns the new record after a success; an
// empty result means that the write failed or the card is gone, and hazirKur() relies on that.
QCoro::Task<std::optional<Json>> FirmaSitesiPaneli::yap(SiteYazimi yazim) {
  QPointer<FirmaSitesiPaneli> ben(this);
  QPointer<GozlenenDeger<int>> sayac = sayac_;
  const QString kod = kod_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  std::optional<Json> sonuc;
  try {
    const Json c = co_await yazim(kod);
    if (!ben) co_return std::nullopt;
    // Only an object is a record. For any other answer the fields stay as they are, and the read
    // started by the counter brings the new values.
    if (c.is_object()) al(c);
    // Every card that listens reads again, this one too.
    siteSayaciArtir(sayac);
    // The counter's listeners run inside the call above and may have removed this card.
    if (!ben) co_return std::nullopt;
    sonuc = c.is_object() ? std::optional<Json>(c) : kayit_;
  } catch (...) {
    if (!ben) co_return std::nullopt;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  mesgul_ = false;
  ciz();
  co_return sonuc;
}

// Builds the site from the stored business details, then opens the preview so that the owner sees
// the result. After a failure the preview stays as it was and yap() has already shown the error.
QCoro::Task<> FirmaSitesiPaneli::hazirKur() {
  QPointer<FirmaSitesiPaneli> ben(this);
  const SiteYazimi kur = [](QString kod) { return site_kayitlari::hazirKur(kod); };
  const std::optional<Json> r = co_await yap(kur);
  if (!ben || !r) co_return;
  onizleme_ = true;
  ciz();
}

// Unpublishing is the same backend call as publishing, with false in place of true, and runs only
// after the user agrees.
QCoro::Task<> FirmaSitesiPaneli::yayindanKaldir() {
  QPointer<FirmaSitesiPaneli> ben(this);
  const bool evet = co_await bilesenler::onayIste(this, QStringLiteral("Site yayından kaldırılsın mı?"),
                                                  QStringLiteral("Kaldır"), true);
  if (!ben || !evet) co_return;
  const SiteYazimi kaldir = [](QString kod) { return site_kayitlari::yayinla(kod, false); };
  co_await yap(kaldir);
}

// ------------------------------------------------------------------ marketplace

TopluSiteAyari::TopluSiteAyari(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TopluSiteAyari"));
  auto *dis = kartDisDuzeni(this);
  auto *kart = new satis_ortak::BeyazKart(this);
  dis->addWidget(kart);
  auto *y = kart->duzen();
  // The title and the radius in one row, the description under them: a
  // wrapped label beside fixed fields gets the height of one line.
  auto *sat = new QHBoxLayout;
  sat->addWidget(kartKalin(QStringLiteral("Velnora'nda görün"), kart), 1);
  aciklama_ = satisYazisi(QString(), kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  sat->addWidget(satisYazisi(QStringLiteral("En çok "), kart));
  km_ = new QLineEdit(QStringLiteral("5"), kart);
  km_->setObjectName(QStringLiteral("km"));
  km_->setFixedWidth(60);
  km_->setAlignment(Qt::AlignRight);
  km_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The radius has no save button of its own; eventFilter() below saves it when the field loses
  // focus.
  km_->installEventFilter(this);
  sat->addWidget(km_);
  sat->addWidget(satisYazisi(QStringLiteral(" km"), kart));
  // A fixed place for the on/off pill, which ciz() builds anew each time.
  hapYeri_ = new QWidget(kart);
  kartDisDuzeni(hapYeri_);
  sat->addWidget(hapYeri_);
  y->addLayout(sat);
  y->addWidget(aciklama_);
  ac_ =
      kartDugmesi(QStringLiteral("Velnora'nı aç"), ogeler::Rol::baglanti, kart, QStringLiteral("bolgeyiAc"));
  renk::stilVer(ac_, QStringLiteral("text-decoration:underline;"));
  connect(ac_, &QPushButton::clicked, this, [] { isletme_ekleri::webdeAc(QStringLiteral("/bolge")); });
  y->addWidget(ac_, 0, Qt::AlignLeft);
  hataSatiri_ = mesajSatiri(QString(), true, kart);
  y->addWidget(hataSatiri_);
  ciz();
  oku();
}

// Saves the radius on leaving the field, but only while the shop is listed: saving with true would
// otherwise switch the listing on. For an unlisted shop the typed radius is sent later, when the
// pill turns the listing on. The event itself is passed on, so the field handles it as usual.
bool TopluSiteAyari::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == km_ && olay->type() == QEvent::FocusOut && kayit_ && kayit_->toplu) kaydet(true);
  return QFrame::eventFilter(nesne, olay);
}

QCoro::Task<> TopluSiteAyari::oku() {
  QPointer<TopluSiteAyari> ben(this);
  std::optional<site_arka::Toplu> c;
  try {
    c = co_await site_arka::toplu(kod_);
  } catch (...) {
    // The card stays absent after a failed first read.
    co_return;
  }
  if (!ben || !c) co_return;
  kayit_ = c;
  // The field is filled only here, so a radius being typed is not overwritten by the redraws
  // around a save.
  km_->setText(satis_site_kartlari::yaricapMetni(c->teslimKm.value_or(5)));
  ciz();
}

void TopluSiteAyari::ciz() {
  kartGorunur(this, kayit_.has_value());
  if (!kayit_) {
    Q_EMIT cizildi();
    return;
  }
  const bool toplu = kayit_->toplu;
  QString t = QStringLiteral(
      "Velnora'nda, adresi dükkânınıza en çok aşağıdaki mesafede olan müşteriler sizi görür ve "
      "sipariş verir. Sipariş Siparişler'e düşer; komisyon yok.");
  // The sentence with this month's orders is added only when there were some, so a new shop does
  // not read about zero orders.
  if (kayit_->buAy > 0)
    t += QStringLiteral(" Bu ay ") + kayit_->buAyMetni + QStringLiteral(" sipariş buradan geldi.");
  aciklama_->setText(t);
  bilesenler::duzeniBosalt(hapYeri_->layout());
  // Label, look and action all depend on the state, so the pill is replaced and not updated. It
  // captures the state it was drawn with: one drawn as open calls kaydet(false).
  auto *hap = satis_ortak::secimHapi(
      toplu ? QStringLiteral("Açık — kapat") : QStringLiteral("Kapalı — aç"), toplu,
      [this, toplu] { kaydet(!toplu); }, false, hapYeri_);
  hap->setObjectName(QStringLiteral("listeHapi"));
  hapYeri_->layout()->addWidget(hap);
  ac_->setVisible(toplu);
  hataSatiri_->setText(hata_);
  hataSatiri_->setVisible(!hata_.isEmpty());
  Q_EMIT cizildi();
}

// Sends the listing state and the radius together, whichever of the two was changed. After a
// failure kayit_ is untouched, so the pill still shows the stored state with the error below it.
QCoro::Task<> TopluSiteAyari::kaydet(bool listede) {
  QPointer<TopluSiteAyari> ben(this);
  hata_.clear();
  ciz();
  const double km = satis_site_kartlari::yaricap(km_->text());
  const bool vardi = kayit_.has_value();
  // The state before the change goes along with the call. It is copied before the wait, so a read
  // that finishes meanwhile cannot alter it.
  const site_arka::Toplu once = kayit_.value_or(site_arka::Toplu{});
  try {
    const site_arka::Toplu yeni = co_await site_arka::topluAyarla(kod_, listede, km, once);
    if (!ben) co_return;
    if (vardi && kayit_) kayit_ = yeni;
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// ------------------------------------------------------------------ limits

SiteSiparisSiniri::SiteSiparisSiniri(QString kod, QWidget *ust) : QFrame(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("SiteSiparisSiniri"));
  auto *dis = kartDisDuzeni(this);
  auto *kart = new satis_ortak::BeyazKart(this);
  dis->addWidget(kart);
  auto *y = kart->duzen();
  y->addWidget(kartKalin(QStringLiteral("Siteden sipariş sınırı"), kart));
  aciklama_ = satisYazisi(QString(), kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  y->addWidget(aciklama_);
  auto *satir = new QWidget(kart);
  auto *akis = new ogeler::AkisDuzeni(satir, 6);
  auto sayiAlani = [&](const QString &ad, int gen) {
    auto *e = new QLineEdit(satir);
    e->setObjectName(ad);
    e->setFixedWidth(gen);
    e->setAlignment(Qt::AlignRight);
    // Admits digits or nothing, so a sign, a comma or a letter cannot be typed. Empty text passes
    // here and is caught by the rules set up further down.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    // Each edit redraws, because ciz() decides whether "Kaydet" is enabled by comparing the fields
    // with the stored limits.
    connect(e, &QLineEdit::textChanged, this, [this] { ciz(); });
    return e;
  };
  akis->addWidget(satisYazisi(QStringLiteral("Saatte en çok "), satir));
  saatlik_ = sayiAlani(QStringLiteral("saatlik"), 80);
  akis->addWidget(saatlik_);
  akis->addWidget(satisYazisi(QStringLiteral(" sipariş"), satir));
  akis->addWidget(satisYazisi(QStringLiteral("Aynı telefondan saatte "), satir));
  telefon_ = sayiAlani(QStringLiteral("telefonSiniri"), 56);
  akis->addWidget(telefon_);
  kaydet_ = kartDugmesi(QStringLiteral("Kaydet"), ogeler::Rol::birincil, satir, QStringLiteral("kaydet"));
  connect(kaydet_, &QPushButton::clicked, this, [this] { kaydet(); });
  akis->addWidget(kaydet_);
  bilgiSatiri_ = mesajSatiri(QString(), false, satir);
  bilgiSatiri_->setObjectName(QStringLiteral("bilgi"));
  akis->addWidget(bilgiSatiri_);
  y->addWidget(satir);
  // Both limits are whole numbers the backend needs: an empty field is
  // named under the row and nothing is sent, rather than saved as 0 (no
  // order at all).
  // The messages lie under the row, so each names its limit.
  auto sinirKurali = [](const QString &ad) -> alan_denetimi::Kural {
    // Returns an empty string for a good value. An empty hourly field gives "Saatlik sipariş
    // sınırını yazın.", and any other fault gives the name, " sınırı: " and the checker's own
    // text.
    return [ad](const QString &metin) {
      const QString h = alan_denetimi::adet(metin).hata;
      if (h.isEmpty()) return h;
      if (metin.trimmed().isEmpty()) return ad + QStringLiteral(" sınırını yazın.");
      return ad + QStringLiteral(" sınırı: ") + h;
    };
  };
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(saatlik_, sinirKurali(QStringLiteral("Saatlik sipariş")), false);
  denetim_->ekle(telefon_, sinirKurali(QStringLiteral("Aynı telefondan saatlik sipariş")), false);
  y->addWidget(denetim_->etiket(saatlik_, kart));
  y->addWidget(denetim_->etiket(telefon_, kart));
  hataSatiri_ = mesajSatiri(QString(), true, kart);
  y->addWidget(hataSatiri_);
  ciz();
  oku();
}

QCoro::Task<> SiteSiparisSiniri::oku() {
  QPointer<SiteSiparisSiniri> ben(this);
  std::optional<site_arka::Sinir> c;
  try {
    c = co_await site_arka::sinir(kod_);
  } catch (...) {
    // The card stays absent after a failed first read.
    co_return;
  }
  if (!ben || !c) co_return;
  al(*c);
}

// Stores the limits and shows them in the fields, after which both match and "Kaydet" is disabled.
void SiteSiparisSiniri::al(const site_arka::Sinir &kayit) {
  kayit_ = kayit;
  {
    // With signals on, the first setText() would redraw while one field is new and the other still
    // old; blocked, both change and ciz() runs once after them.
    const QSignalBlocker b1(saatlik_), b2(telefon_);
    saatlik_->setText(kayit.saatlik);
    telefon_->setText(kayit.telefon);
  }
  ciz();
}

void SiteSiparisSiniri::ciz() {
  kartGorunur(this, kayit_.has_value());
  if (!kayit_) {
    Q_EMIT cizildi();
    return;
  }
  aciklama_->setText(
      QStringLiteral("Sahte siparişe karşı: sınır aşılınca müşteri \"lütfen telefonla ulaşın\" görür. "
                     "Yoğun saatlerinizde siparişiniz çoksa yükseltin. Son bir saatte siteden ") +
      kayit_->sonSaat.value_or(QStringLiteral("0")) + QStringLiteral(" sipariş geldi."));
  // Compared as text, not as numbers: with "40" stored, typing "40" again disables the button,
  // while "040" counts as a change.
  kaydet_->setEnabled(saatlik_->text() != kayit_->saatlik || telefon_->text() != kayit_->telefon);
  bilgiSatiri_->setText(bilgi_);
  bilgiSatiri_->setVisible(!bilgi_.isEmpty());
  hataSatiri_->setText(hata_);
  hataSatiri_->setVisible(!hata_.isEmpty());
  Q_EMIT cizildi();
}

// Clears the old messages, checks both fields, sends them together and shows the outcome. If
// either field fails its check, nothing is sent.
QCoro::Task<> SiteSiparisSiniri::kaydet() {
  QPointer<SiteSiparisSiniri> ben(this);
  hata_.clear();
  bilgi_.clear();
  ciz();
  if (!denetim_->denetle()) co_return;
  // Converted only after the check, so the 0 that sinir() gives for empty text does not reach the
  // backend as a limit.
  const qint64 saatlik = satis_site_kartlari::sinir(saatlik_->text());
  const qint64 telefon = satis_site_kartlari::sinir(telefon_->text());
  try {
    const std::optional<site_arka::Sinir> c = co_await site_arka::sinirKaydet(kod_, saatlik, telefon);
    if (!ben) co_return;
    // The backend may answer without a record; the stored limits then stay as they were, and the
    // save is still reported as done.
    if (c) al(*c);
    bilgi_ = QStringLiteral("Kaydedildi.");
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}
