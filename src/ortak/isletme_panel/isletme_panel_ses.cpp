#include "ortak/isletme_panel/isletme_panel_ses.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include "servis/bildirim.h"
#include "servis/ses.h"
#include "zemvar/canli.h"

namespace isletme_panel_ses {

namespace {

QCoro::Task<> panelSesiCal(QString olay) {
  try {
    co_await Ses::baslat();
    Ses::olay(olay);
  } catch (...) {
    // A sound that cannot be played is skipped.
  }
}

QCoro::Task<> panelBildirimi(QString olay, QString baslik, QString metin) {
  co_await panelSesiCal(olay);
  try {
    co_await Bildirim::goster(baslik, metin);
  } catch (...) {
    // Notifications never report failures.
  }
}

}  // namespace

void panelOlaySesi(const QString &olay) { panelSesiCal(olay); }

void panelBildir(const QString &olay, const QString &baslik, const QString &metin) {
  panelBildirimi(olay, baslik, metin);
}

}  // namespace isletme_panel_ses

namespace isletme_panel_saati {

namespace {

CanliSaati *panelSaatiYeri = nullptr;
std::function<qint64()> panelSimdiYeri;
}  // namespace

CanliSaati &saat() { return panelSaatiYeri ? *panelSaatiYeri : Canli::qtSaati(); }

qint64 simdi() { return panelSimdiYeri ? panelSimdiYeri() : QDateTime::currentMSecsSinceEpoch(); }

void ayarla(CanliSaati *s, std::function<qint64()> f) {
  panelSaatiYeri = s;
  panelSimdiYeri = std::move(f);
}

void Tekrar::baslat(int ms, std::function<void()> is) {
  dur();
  ms_ = ms;
  is_ = std::move(is);
  kur();
}

void Tekrar::kur() {
  iptal_ = saat().sonra(ms_, [this] {
    // The next tick is set before this one runs, so that a tick that stops
    // the repetition stops it for good.
    kur();
    auto is = is_;
    if (is) is();
  });
}

void Tekrar::dur() {
  if (iptal_) std::exchange(iptal_, {})();
}

void Bekleme::baslat(int ms, std::function<void()> is) {
  iptal();
  iptal_ = saat().sonra(ms, [this, is = std::move(is)]() mutable {
    iptal_ = {};
    auto kopya = std::move(is);
    kopya();
  });
}

void Bekleme::iptal() {
  if (iptal_) std::exchange(iptal_, {})();
}

}  // namespace isletme_panel_saati
