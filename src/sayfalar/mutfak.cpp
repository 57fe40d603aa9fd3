/*
 * Builds the kitchen display from the device's rights and rebuilds it when those rights change.
 * The constructor starts an asynchronous read whose answer goes to `kur`; change signals are
 * ignored until that first answer has set `yuklendi_`. From then on both paths meet in `kur`,
 * which replaces the content only for a different feature set.
 */
#include "sayfalar/mutfak.h"

#include <QPointer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_mutfak.h"
#include "veri/cihaz_yetkisi.h"

namespace {

QCoro::Task<> yetkiOku(QPointer<MutfakSayfasi> sayfa, std::function<void(const Json &)> kur) {
  const Json yetki = co_await cihaz_yetkisi::cihazYetkisiOku();
  if (sayfa) kur(yetki);
}

}  // namespace

std::optional<Json> MutfakSayfasi::ozellikler(const Json &yetki) {
  return siparis_arka::mutfakOzellikleri(yetki);
}

MutfakSayfasi::MutfakSayfasi(Isletme isletme, QWidget *ust) : QWidget(ust), isletme_(std::move(isletme)) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  QPointer<MutfakSayfasi> ben(this);
  yetkiOku(ben, [ben](const Json &y) {
    if (ben) ben->kur(y);
  });
  // A later read of the rights (a retry after a failure) updates the screen.
  connect(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti, this, [this] {
    if (yuklendi_) kur(cihaz_yetkisi::cihazYetkisi().degerYaDaBos());
  });
}

void MutfakSayfasi::kur(const Json &yetki) {
  const std::optional<Json> oz = ozellikler(yetki);
  // The flag is needed because `sonOzellikler_` starts empty, which equals the main device's
  // result; the comparison alone would leave that page blank.
  if (yuklendi_ && oz == sonOzellikler_) return;
  yuklendi_ = true;
  sonOzellikler_ = oz;
  bilesenler::duzeniBosalt(duzen_);
  // The screen scrolls its cards itself, under its top bar.
  auto *ic = new QWidget(this);
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(16, 16, 16, 16);
  y->addWidget(new BolumUstu(QStringLiteral("siparisler"), ic));
  ekran_ = new MutfakEkrani(isletme_.kod, oz, false, ic);
  y->addWidget(ekran_, 1);
  duzen_->addWidget(ic);
}
