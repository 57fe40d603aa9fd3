/*
 * Shows a business's site preview inside an embedded browser and signs that browser in with the
 * app's own session. The constructor builds the stacked layers, starts the browser on the embedded
 * page and draws the state. When the page reports ready, fresh tokens are posted to it with a
 * panel target; the address change to the panel then triggers one jump to the preview, and
 * reaching the preview lifts the white layer. Later token refreshes are passed on to the page, and
 * a new version number makes it receive a focus event.
 */
#include "ortak/satis/satis_onizleme.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_sayfa_govdesi.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "platform/ayarlar.h"
#include "platform/json.h"
#include "veri/site_vitrini.h"
#include "zemvar/metin.h"
#include "zemvar/oturum.h"

namespace {
QUrl platformAdresi() { return QUrl(ayarlar::webAdresi()); }
// An explicit port wins; otherwise 443 for https and 80 for other schemes, so an https address
// with no port equals one with :443 but not one with :8443.
int varsayilanPort(const QUrl &u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); }
}  // namespace

QString SiteOnizlemesi::host() {
  static const QString h = platformAdresi().host();
  return h;
}

// Compares scheme, host and port together, so the same host over another scheme or port is
// refused.
bool SiteOnizlemesi::platformSayfasi(const QUrl &adres) {
  const QUrl p = platformAdresi();
  return adres.isValid() && !adres.host().isEmpty() && adres.scheme() == p.scheme() &&
         adres.host() == p.host() && varsayilanPort(adres) == varsayilanPort(p);
}

SiteOnizlemesi::SiteOnizlemesi(int surum, double yukseklik, QWidget *ust)
    : QFrame(ust), surum_(surum), tarayici_(stok_web_kutusu::webEngineTarayicisi()) {
  setObjectName(QStringLiteral("SiteOnizlemesi"));
  setFixedHeight(int(yukseklik));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  ogeler::rol(this, ogeler::Rol::kart, QStringLiteral("QFrame#SiteOnizlemesi{border-radius:4px;}"));
  govde_ = new QStackedLayout(this);
  govde_->setContentsMargins(1, 1, 1, 1);
  const stok_web_kutusu::SayfaGovdesi g =
      stok_web_kutusu::sayfaGovdesi(govde_, this, 120, QStringLiteral("onizlemeHatasi"), 16);
  bekleme_ = g.bekleme;
  hataEtiketi_ = g.hata;
  gorunumKutusu_ = g.gorunumKutusu;
  cizgi_ = g.cizgi;
  QVBoxLayout *gy = g.gorunumSutunu;
  auto *katmanlar = new QWidget(gorunumKutusu_);
  katman_ = new QStackedLayout(katmanlar);
  katman_->setStackingMode(QStackedLayout::StackAll);
  gy->addWidget(katmanlar, 1);
  govde_->addWidget(gorunumKutusu_);
  // The white layer over the embedded panel and its sign-in.
  ortu_ = new QLabel(QStringLiteral("Yükleniyor…"), katmanlar);
  ortu_->setObjectName(QStringLiteral("onizlemeOrtusu"));
  static_cast<QLabel *>(ortu_)->setAlignment(Qt::AlignCenter);
  ogeler::rol(ortu_, ogeler::Rol::yuzey);
  katman_->addWidget(ortu_);
  // Needs katman_ and ortu_ in place, since the browser's view joins that stack; ciz then shows
  // the outcome, error or page.
  kur();
  ciz();
}

SiteOnizlemesi::~SiteOnizlemesi() { stok_web_kutusu::tarayiciyiBirak(tarayici_.get(), abonelikler_); }

void SiteOnizlemesi::kur() {
  // Signals are connected before the first navigation so that no early message or address is
  // missed. hazir_ is set last: a throw on the way leaves it false and fills hata_, which ciz
  // checks first.
  try {
    stok_web_kutusu::Tarayici *t = tarayici_.get();
    t->kur();
    t->acilirlariReddet();
    t->mesajlasmaKur();
    abonelikler_ << connect(t, &stok_web_kutusu::Tarayici::mesajGeldi, this, &SiteOnizlemesi::mesajAl);
    abonelikler_ << connect(t, &stok_web_kutusu::Tarayici::adresDegisti, this, &SiteOnizlemesi::adresAl);
    abonelikler_ << connect(t, &stok_web_kutusu::Tarayici::yukleniyor, this, [this](bool y) {
      yukleniyor_ = y;
      ciz();
    });
    // A refresh made by a hand-over's own token request is already in the
    // tokens it posts; answering it again would refresh again, without end
    // when tokens live under the refresh margin.
    abonelikler_ << connect(Oturum::olaylar(), &OturumOlaylari::jetonYenilendi, this, [this] {
      if (gonderimde_ == 0) oturumGonder(std::nullopt);
    });
    if (QWidget *g = t->gorunum()) katman_->addWidget(g);
    t->git(QUrl(ayarlar::webAdresi() + QStringLiteral("/gomulu")));
    hazir_ = true;
  } catch (const std::exception &e) {
    hata_ = QStringLiteral("Önizleme açılamadı. Bilgisayarda ") + metin::tarayiciGereksinimi() +
            QStringLiteral(".\n") + QString::fromUtf8(e.what());
  }
}

void SiteOnizlemesi::ciz() {
  if (!hata_.isEmpty()) {
    hataEtiketi_->setText(hata_);
    govde_->setCurrentWidget(hataEtiketi_);
  } else if (hazir_) {
    govde_->setCurrentWidget(gorunumKutusu_);
    cizgi_->setVisible(yukleniyor_);
    ortu_->setVisible(!ulasti_);
    // StackAll keeps the layers visible together, and the current one lies on top, so the cover
    // must be made current to hide the sign-in.
    if (!ulasti_) katman_->setCurrentWidget(ortu_);
  } else {
    govde_->setCurrentWidget(bekleme_);
  }
  // Emitted on every redraw, changed or not; the constructor's own emission comes before outside
  // code can connect.
  Q_EMIT durumDegisti();
}

void SiteOnizlemesi::mesajAl(const QString &json) {
  if (!site_vitrini::hazirMesaji(json)) return;
  // Only the platform's own page may ask for the sign-in.
  if (!tarayici_ || !platformSayfasi(tarayici_->adres())) return;
  oturumGonder(QStringLiteral("/panel"));
}

void SiteOnizlemesi::adresAl(const QString &metin) {
  const QUrl u(metin, QUrl::StrictMode);
  // Addresses without a host, such as about:blank, are ignored and do not count as leaving the
  // platform.
  if (!u.isValid() || u.host().isEmpty()) return;
  if (u.host() != host()) {
    if (tarayici_) tarayici_->geri();
    return;
  }
  if (u.path() == QLatin1String("/onizleme/site")) {
    if (!ulasti_) {
      ulasti_ = true;
      ciz();
    }
  } else if (u.path().startsWith(QLatin1String("/panel")) && !gecildi_) {
    // Set before navigating, so the jump happens once and later panel addresses are left alone.
    gecildi_ = true;
    if (tarayici_) tarayici_->git(QUrl(ayarlar::webAdresi() + QStringLiteral("/onizleme/site")));
  }
}

QCoro::Task<> SiteOnizlemesi::oturumGonder(std::optional<QString> hedef) {
  // The widget may be destroyed during the wait, so no member, not even the counter, may be
  // touched before this pointer is checked.
  QPointer<SiteOnizlemesi> ben(this);
  std::optional<JetonCifti> j;
  // A counter and not a flag, because hand-overs can overlap: with two waiting, the first to
  // finish leaves 1 and refreshes stay ignored.
  ++gonderimde_;
  try {
    j = co_await Oturum::tazeJetonlar();
  } catch (...) {
    // No tokens: the page stays on its sign-in step under the white layer.
    j.reset();
  }
  if (!ben) co_return;
  --gonderimde_;
  if (!j || !tarayici_) co_return;
  // Checked again after the wait, as the browser may have moved to another page meanwhile and the
  // tokens are meant for the platform's page only.
  if (!platformSayfasi(tarayici_->adres())) co_return;
  if (!hazir_ && !hedef) co_return;
  tarayici_->mesajGonder(site_vitrini::oturumMesaji(j->erisim, j->yenileme, hedef));
}

void SiteOnizlemesi::surumAyarla(int surum) {
  if (surum == surum_) return;
  surum_ = surum;
  // Before the preview is reached the number is only stored; afterwards the page gets the event,
  // not the number itself.
  if (ulasti_ && tarayici_)
    tarayici_->betikCalistir(QStringLiteral("window.dispatchEvent(new Event('focus'))"));
}
