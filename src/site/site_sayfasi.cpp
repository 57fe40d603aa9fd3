/*
 * Builds the web shop's page in two layers: SiteSayfasi reads the business profile first and then
 * creates SatisBolumSayfasi, which reads the section's record and decides what stands under the
 * headers. The gate keeps its state in a few members (yuklendi_, okunamadi_, kayit_, mesgul_,
 * hata_); oku() and ac() change these and then call ciz(), which redraws from them. Cards and
 * headers come from factory functions that the page hands over, and the gate calls each factory at
 * most once. Both classes wait in coroutines, so they test a QPointer before touching members
 * after a wait.
 */
#include "site/site_sayfasi.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/satis/satis_ortak.h"
#include "site/satis_kendi_site.h"
#include "site/satis_platformlar.h"
#include "site/satis_site_duzen.h"
#include "site/satis_site_kartlari.h"
#include "site/site_arka.h"
#include "veri/site_kayitlari.h"
#include "zemvar/paketler.h"

namespace {

using satis_ortak::satisYazisi;

// One style for both places that show the section's name: the heading over the open cards and the
// first line of the closed card.
const QString kapiBasligi = QStringLiteral("font-weight:700;font-size:20px;");

}  // namespace

// ------------------------------------------------------------------ gate

SatisBolumSayfasi::SatisBolumSayfasi(QString kod, QString bolum, Yapici kartlar, Yapici ustler, QWidget *ust)
    : QFrame(ust),
      kod_(std::move(kod)),
      bolum_(std::move(bolum)),
      kartYap_(std::move(kartlar)),
      ustYap_(std::move(ustler)) {
  setObjectName(QStringLiteral("SatisBolumSayfasi"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  kaydirma_ = bilesenler::kaydirmaAlani(this);
  auto *icerik = new QWidget(kaydirma_);
  icerik->setObjectName(QStringLiteral("bolumIcerigi"));
  // The column stands at the top through a stretch under it: a layout
  // aligned to the top gives its rows their preferred height, not the one
  // their width needs, and cut the cards' texts.
  auto *dis = new QVBoxLayout(icerik);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *sutun = new QWidget(icerik);
  sutun_ = new QVBoxLayout(sutun);
  sutun_->setContentsMargins(20, 16, 20, 24);
  sutun_->setSpacing(0);
  dis->addWidget(sutun);
  dis->addStretch(1);
  kaydirma_->setWidget(icerik);
  d->addWidget(kaydirma_);
  // The first draw comes before the read, so the loading state is on show while it runs.
  // SiteSayfasi connects to cizildi after this constructor returns, so what is emitted here does
  // not reach it.
  ciz();
  oku();
}

// Replaces kayit_ and redraws; it serves the first read, the retry button and the tail of ac(). A
// failed read is turned into okunamadi_ and hata_ here and does not reach ac() as an exception. It
// also leaves kayit_ as it was, so a section read as open before keeps its cards.
QCoro::Task<> SatisBolumSayfasi::oku() {
  QPointer<SatisBolumSayfasi> ben(this);
  std::optional<site_arka::Bolum> bolum;
  try {
    bolum = co_await site_arka::bolum(kod_, bolum_);
  } catch (...) {
    if (!ben) co_return;
    yuklendi_ = true;
    okunamadi_ = true;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  if (!ben) co_return;
  kayit_ = std::move(bolum);
  yuklendi_ = true;
  okunamadi_ = false;
  ciz();
}

// Takes out the closed card and the heading, then puts back what the state calls for: the loading
// row, the heading over the cards, or a closed card. Headers and cards stay in the column from one
// draw to the next, so they keep their own state.
void SatisBolumSayfasi::ciz() {
  QWidget *icerik = kaydirma_->widget();
  if (kapali_) {
    // A draw can start from the button inside this very card: a click runs ac(), which calls ciz()
    // at once. The card therefore goes through cikarSonraSil instead of a plain delete.
    bilesenler::cikarSonraSil(kapali_);
    kapali_ = nullptr;
  }
  if (baslik_) {
    bilesenler::cikarSonraSil(baslik_);
    baslik_ = nullptr;
  }
  if (!yuklendi_) {
    auto *d = new OkumaDurumu(nullptr, icerik);
    d->setObjectName(QStringLiteral("yukleniyor"));
    d->kenarlariAyarla(0, 0, 0, 0);
    kapali_ = d;
    sutun_->addWidget(kapali_);
    Q_EMIT cizildi();
    return;
  }
  // The headers are built once the first read has ended, whether it succeeded or not, and the flag
  // keeps a later draw from building them again.
  if (!ustlerYapildi_) {
    ustlerYapildi_ = true;
    if (ustYap_) ustler_ = ustYap_(icerik);
    for (QWidget *w : ustler_) sutun_->insertWidget(sutun_->count(), w);
  }
  const bool acik = kayit_ && kayit_->acik;
  if (acik) {
    baslik_ = satisYazisi(kayit_->ad, icerik, ogeler::Rol::metin, kapiBasligi);
    baslik_->setObjectName(QStringLiteral("bolumBasligi"));
    // The headers take the first places of the column, so their number is the heading's index.
    // With the single header that SiteSayfasi supplies it goes to index 1, and on a later draw it
    // pushes the cards already there back down.
    sutun_->insertWidget(int(ustler_.size()), baslik_);
    // The cards are made on the first draw that finds the section open; later draws replace the
    // heading alone. The column has no spacing of its own, so each card brings its 14 pixels with
    // it.
    if (!kartlarYapildi_) {
      kartlarYapildi_ = true;
      if (kartYap_) kartlar_ = kartYap_(icerik);
      for (QWidget *w : kartlar_) {
        sutun_->addWidget(w);
        sutun_->addSpacing(14);
      }
    }
    Q_EMIT cizildi();
    return;
  }
  auto *kart = new satis_ortak::BeyazKart(icerik);
  kart->setObjectName(QStringLiteral("kapaliKart"));
  kapali_ = kart;
  auto *y = kart->duzen();
  if (okunamadi_) {
    // A failed read says nothing about the section: its failure shows, not
    // "closed".
    auto *d = new OkumaDurumu(nullptr, kart);
    d->setObjectName(QStringLiteral("okumaHatasi"));
    d->kenarlariAyarla(0, 0, 0, 0);
    // yuklendi_ goes back to false before the draw, so this failure card gives way to the loading
    // row while the new read runs.
    d->yenidenDenemeAyarla([this] {
      yuklendi_ = false;
      ciz();
      oku();
    });
    d->hata(hata_);
    y->addWidget(d);
  } else if (!kayit_) {
    auto *m = satisYazisi(QStringLiteral("Bu bölüm kapalı. Açmak için asistana \"bu bölümü ekle\" deyin."),
                          kart, ogeler::Rol::metin);
    m->setObjectName(QStringLiteral("bolumYok"));
    y->addWidget(m);
  } else {
    const site_arka::Bolum &k = *kayit_;
    const QString ad = k.ad;
    y->addWidget(satisYazisi(ad, kart, ogeler::Rol::metin, kapiBasligi));
    const QString aciklama = k.aciklama;
    if (!aciklama.isEmpty()) y->addWidget(satisYazisi(aciklama, kart, ogeler::Rol::ikincil));
    const bool uygun = k.uygun;
    auto *ac = new QPushButton(mesgul_ ? QStringLiteral("Açılıyor…") : ad + QStringLiteral(" aç"), kart);
    ac->setObjectName(QStringLiteral("bolumuAc"));
    ogeler::rol(ac, ogeler::Rol::birincil);
    ac->setEnabled(!mesgul_ && uygun);
    // The local button is also named ac, so the method has to be called through this. The returned
    // task is not awaited; the coroutine goes on by itself.
    connect(ac, &QPushButton::clicked, this, [this] { this->ac(); });
    y->addWidget(ac, 0, Qt::AlignLeft);
    if (!uygun)
      y->addWidget(satisYazisi(QStringLiteral("İşletme türünüze uygun değil."), kart, ogeler::Rol::ikincil));
    if (k.kanalKapali && k.kanal)
      y->addWidget(satisYazisi(
          QStringLiteral("Satış kanalı da açılır. Yemeksepeti / Trendyol gibi bir platformla "
                         "sözleşmeniz kendi kanalınızdan satışı kısıtlıyorsa önce sözleşmenize bakın."),
          kart, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;")));
    y->addWidget(satis_ortak::mesajSatiri(hata_, true, kart));
  }
  sutun_->addWidget(kapali_);
  Q_EMIT cizildi();
}

// Switches the section on, refreshes the shared section state and reads the record again, in that
// order, so that oku() sees the state after the change. mesgul_ stays set through all three steps,
// which keeps the button disabled and turns a second call away; the last ciz() draws without it.
QCoro::Task<> SatisBolumSayfasi::ac() {
  QPointer<SatisBolumSayfasi> ben(this);
  if (!kayit_ || mesgul_) co_return;
  // Copies in the coroutine's own frame: oku() replaces kayit_ later, and kod is still needed
  // after a wait during which the widget may be destroyed.
  const site_arka::Bolum k = *kayit_;
  const QString kod = kod_;
  mesgul_ = true;
  hata_.clear();
  ciz();
  try {
    co_await site_arka::bolumuAc(kod, k);
    co_await isletme_ekleri::bolumleriYenile(kod);
    if (!ben) co_return;
    co_await oku();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
  }
  if (!ben) co_return;
  mesgul_ = false;
  ciz();
}

// ------------------------------------------------------------------ page

SiteSayfasi::SiteSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  // Connected before basla() starts the refresh, so a change signalled while it runs is not
  // missed. Until the cards are built panel_ is null and the signal is ignored; the panel then
  // gets the current value through its constructor.
  connect(&isletme_ekleri::bolumDurumu(), &isletme_ekleri::BolumDurumu::degisti, this, [this] {
    if (panel_) panel_->whatsappAyarla(isletme_ekleri::bolumAcik(QStringLiteral("whatsapp")));
  });
  basla();
}

QCoro::Task<> SiteSayfasi::basla() {
  QPointer<SiteSayfasi> ben(this);
  const QString kod = kod_;
  // Started but not awaited, so the profile read does not wait for it.
  isletme_ekleri::bolumleriYenile(kod);
  const std::optional<Json> p = co_await satis_ortak::isProfili(kod);
  if (!ben) co_return;
  profil_ = p;
  profilYuklendi_ = true;
  ciz();
}

// Runs once, from basla(). It creates the gate and adds it to the layout without removing an
// earlier one, so a second call would put two gates on the page.
void SiteSayfasi::ciz() {
  const Json profil = profil_.value_or(Json());
  const site_arka::Profil pr = site_arka::profilOku(profil);
  const bool platformKapali = pr.platformKapali;
  const std::optional<QString> tur = pr.tur;
  QPointer<SiteSayfasi> ben(this);
  // The gate stores this factory and calls it when the section turns out to be open, perhaps long
  // after this function has returned. So it captures values and a QPointer, not references to
  // locals.
  auto kartlar = [ben, platformKapali, tur](QWidget *ust) -> QList<QWidget *> {
    QList<QWidget *> l;
    if (!ben) return l;
    const QString kod = ben->kod_;
    GozlenenDeger<int> *sayac = &ben->sayac_;
    l << new SiteKurulumu(
        kod, sayac, platformKapali,
        [ben](const QString &capa) {
          if (ben) ben->git(capa);
        },
        ust);
    // The own e-shop card: a change of its record may change what the
    // other cards show.
    auto *kendi = new KendiSiteKarti(
        kod,
        [ben] {
          if (ben) ben->sayac_.ayarla(ben->sayac_.deger() + 1);
        },
        ust);
    ben->kendiSiteCapasi_ = kendi;
    l << kendi;
    l << new SiteDuzenleyici(kod, sayac, ust);
    // The food-platform card, while the profile allows platform prices.
    if (!platformKapali) {
      auto *platformlar = new PlatformAyarlari(kod, sayac, tur, ust);
      ben->platformCapasi_ = platformlar;
      l << platformlar;
    }
    l << new TopluSiteAyari(kod, ust);
    l << new SiteSiparisSiniri(kod, ust);
    auto *panel =
        new FirmaSitesiPaneli(kod, sayac, isletme_ekleri::bolumAcik(QStringLiteral("whatsapp")), tur, ust);
    ben->panel_ = panel;
    l << panel;
    return l;
  };
  auto ustler = [ben](QWidget *ust) -> QList<QWidget *> {
    QList<QWidget *> l;
    if (ben) l << new SiteAcKapat(ben->kod_, &ben->sayac_, ust);
    return l;
  };
  kapi_ = new SatisBolumSayfasi(kod_, QStringLiteral("site"), kartlar, ustler, this);
  connect(kapi_, &SatisBolumSayfasi::cizildi, this, &SiteSayfasi::cizildi);
  layout()->addWidget(kapi_);
  Q_EMIT cizildi();
}

void SiteSayfasi::git(const QString &capa) {
  QWidget *hedef = nullptr;
  if (capa == QLatin1String("#kendi-site"))
    hedef = kendiSiteCapasi_;
  else if (capa == QLatin1String("#platformlar"))
    hedef = platformCapasi_;
  else
    hedef = panel_;
  // The target is null when its card was not built, such as the platform card that the profile
  // rules out. While the page is hidden there is nothing to scroll either.
  if (!hedef || !kapi_ || !hedef->isVisible()) return;
  QScrollArea *alan = kapi_->kaydirma();
  QScrollBar *cubuk = alan->verticalScrollBar();
  const int y = hedef->mapTo(alan->widget(), QPoint(0, 0)).y();
  // The card near the top: 0 flush with the top edge, 1 with the bottom.
  const int hedefDeger = qBound(
      cubuk->minimum(), int(y - 0.05 * (alan->viewport()->height() - hedef->height())), cubuk->maximum());
  if (!kayma_) kayma_ = new QPropertyAnimation(cubuk, "value", this);
  // One animation is kept and reused. A slide still running is stopped first, so the new one
  // starts from where the bar stands now.
  kayma_->stop();
  kayma_->setDuration(300);
  kayma_->setStartValue(cubuk->value());
  kayma_->setEndValue(hedefDeger);
  kayma_->start();
}
