/*
 * Builds the assistant page: one chat screen for one business, handed a row of chips when there
 * are several to choose from. Nearly everything runs through ciz(), which works out the offered
 * businesses and the effective code afresh from the current state. It is called for a change of
 * device permission or headquarters state, after the two reads the constructor starts without
 * waiting for them, and after a chip click.
 */
#include "asistan/asistan_sayfasi.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "asistan/yz_asistan.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/isletme_sayisi.h"
#include "veri/merkez.h"
#include "zemvar/deger.h"

AsistanSayfasi::AsistanSayfasi(Isletme isletme, QWidget *ust, YzAsistanSayfasi::IlanVer ilanVer)
    : QWidget(ust), isletme_(std::move(isletme)), ilanVer_(std::move(ilanVer)) {
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  connect(&cihaz_yetkisi::cihazYetkisi(), &GozlenenJson::degisti, this, [this] { ciz(); });
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  ciz();
  profilleriOku();
  // The page goes in as a parameter, not a capture: parameters are copied into the coroutine's
  // frame, while captures would die with this temporary lambda at the first suspension. The
  // QPointer then tells whether the page outlived the wait.
  [](QPointer<AsistanSayfasi> ben) -> QCoro::Task<> {
    try {
      (void)co_await merkez::merkezOku();
    } catch (...) {
      // The headquarters state reads as off; the assistant serves the open business.
      co_return;
    }
    if (ben) ben->ciz();
  }(this);
}

QCoro::Task<> AsistanSayfasi::profilleriOku() {
  QPointer<AsistanSayfasi> ben(this);
  QList<Profil> p;
  try {
    p = co_await asistan_arka::profiller();
  } catch (...) {
    // No chooser: the assistant works for the open business.
    co_return;
  }
  if (!ben) co_return;
  profiller_ = p;
  ciz();
  // Emitted after the redraw, so a listener finds the new chips in place; a failed read never gets
  // here.
  Q_EMIT profillerOkundu();
}

QList<AsistanSayfasi::Profil> AsistanSayfasi::sunulanlar() const {
  if (merkez::merkezAcik()) return {};
  const Json y = cihaz_yetkisi::cihazYetkisi().degerYaDaBos();
  // No value means no restriction, whereas an empty list is a restriction that offers nothing.
  const std::optional<QStringList> izinli = asistan_arka::izinliProfiller(y);
  QList<Profil> l;
  for (const Profil &p : profiller_) {
    if (izinli && !izinli->contains(p.kod)) continue;
    l << p;
  }
  return l;
}

// The choice counts only while its business is still offered. Otherwise the open business is used,
// but secilen_ is kept, so the choice takes effect again if that business returns to the list.
QString AsistanSayfasi::asistanKodu() const {
  if (secilen_)
    for (const Profil &p : sunulanlar())
      if (p.kod == *secilen_) return p.kod;
  return isletme_.kod;
}

void AsistanSayfasi::sec(const QString &kod) {
  secilen_ = kod;
  ciz();
}

void AsistanSayfasi::ciz() {
  const QList<Profil> sunulan = sunulanlar();
  const QString kod = asistanKodu();
  QWidget *secici = nullptr;
  if (sunulan.size() >= 2) {
    secici = new QWidget;
    secici->setObjectName(QStringLiteral("isletmeSecici"));
    auto *a = new ogeler::AkisDuzeni(secici, 6);
    for (const Profil &p : sunulan) {
      auto *c =
          new QPushButton(p.ad + (p.kod == isletme_.kod ? QStringLiteral(" (açık)") : QString()), secici);
      c->setObjectName(QStringLiteral("cip_") + p.kod);
      const bool secili = p.kod == kod;
      c->setProperty("secili", secili);
      ogeler::rol(c, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                  QStringLiteral("border-radius:14px;"));
      // The handler runs long after this call, when the local list that p refers to is gone, so it
      // needs its own copy of the code.
      const QString k = p.kod;
      connect(c, &QPushButton::clicked, this, [this, k] { sec(k); });
      a->addWidget(c);
    }
  }
  // The chat screen is keyed by its business: another business builds a new one.
  if (sohbet_ && kod == cizilenKod_) {
    // For the same business the running chat stays and only its chooser is exchanged, which is
    // null when fewer than two businesses are offered.
    sohbet_->seciciAyarla(secici);
    return;
  }
  if (sohbet_) bilesenler::cikarSonraSil(sohbet_);
  sohbet_ = new YzAsistanSayfasi(kod, ilanVer_, secici, this);
  sohbet_->setObjectName(QStringLiteral("sohbet") + kod);
  layout()->addWidget(sohbet_);
  sohbet_->show();
  // Remembered for the next ciz(), which compares against it to decide between keeping the chat
  // and building a new one.
  cizilenKod_ = kod;
}
