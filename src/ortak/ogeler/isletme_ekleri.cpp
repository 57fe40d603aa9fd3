/*
 * Keeps one shared section list, refilled by an awaited read and queried without reading again,
 * and sends web addresses to a replaceable opener.
 */
#include "ortak/ogeler/isletme_ekleri.h"

#include <QDesktopServices>

#include "platform/ayarlar.h"

namespace {

std::function<void(const QUrl &)> _acici;

}  // namespace

namespace isletme_ekleri {

BolumDurumu &bolumDurumu() {
  static BolumDurumu d;
  return d;
}

QCoro::Task<> bolumleriYenile(QString kod) {
  try {
    std::optional<QList<BolumBilgisi>> l = co_await isletme_bolumleri::oku(kod);
    // An empty optional changes and signals nothing; an empty list does replace the old one.
    if (l) bolumDurumu().ayarla(std::move(*l));
  } catch (...) {
    // A failed reload keeps what the pages show.
  }
}

bool bolumAcik(const QString &bolum) {
  const auto &d = bolumDurumu().deger();
  // Until a first load succeeds, every section counts as closed.
  if (!d) return false;
  for (const auto &b : *d)
    if (b.bolum == bolum && b.acik && b.kanalAcik) return true;
  return false;
}

void webdeAc(const QString &yol) {
  const QUrl adres(ayarlar::webAdresi() + yol);
  if (_acici) {
    _acici(adres);
    return;
  }
  QDesktopServices::openUrl(adres);
}

// Passing an empty function brings the browser back.
void webAciciAyarla(std::function<void(const QUrl &)> acici) { _acici = std::move(acici); }

}  // namespace isletme_ekleri
