#include "sayfalar/ozet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/renk.h"

OzetSayfasi::OzetSayfasi(const Isletme &isletme, QWidget *ust) : QWidget(ust), isletme_(isletme) {
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  QPointer<OzetSayfasi> ben(this);
  [](QPointer<OzetSayfasi> ben, QString kod) -> QCoro::Task<> {
    std::optional<IsletmeProfili> p;
    try {
      p = co_await isletme_profili::oku(kod);
    } catch (...) {
      p.reset();  // a failed read shows the page without a profile
    }
    if (!ben) co_return;
    ben->profil_ = std::move(p);
    ben->yuklendi_ = true;
    ben->ciz();
  }(ben, isletme_.kod);
}

void OzetSayfasi::geri() {
  kasaKipi_ = false;
  ciz();
}

void OzetSayfasi::kasayaGit() {
  kasaKipi_ = true;
  ciz();
}

void OzetSayfasi::ciz() {
  // The old content may be the register whose key called us: it goes once
  // the key's click has returned.
  if (icerik_) {
    icerik_->hide();
    duzen_->removeWidget(icerik_);
    icerik_->deleteLater();
  }
  QWidget *w = nullptr;
  const QString tur = profil_ ? profil_->profil : QString();
  if (!yuklendi_) {
    auto *l = new QLabel(QStringLiteral("Yükleniyor…"), this);
    l->setObjectName(QStringLiteral("yukleniyor"));
    l->setAlignment(Qt::AlignCenter);
    renk::stilVer(l, QStringLiteral("color: @metinIkincil;"));
    w = l;
  } else if (kasa_ortak::rafProfiliMi(tur) && kasaKipi_) {
    w = new KasaEkrani(isletme_.kod, isletme_.ad, [this] { geri(); }, this);
  } else if (kasa_ortak::rafProfiliMi(tur)) {
    // The day summary of the shop is not built yet: an honest placeholder
    // under the header with the way back to the register.
    w = new QWidget(this);
    w->setObjectName(QStringLiteral("gununOzeti"));
    auto *d = new QVBoxLayout(w);
    d->setContentsMargins(24, 24, 24, 24);
    auto *ust = new QHBoxLayout;
    auto *baslik = new QLabel(QStringLiteral("Günün özeti"), w);
    baslik->setObjectName(QStringLiteral("baslik"));
    renk::stilVer(baslik, QStringLiteral("font-size: 22px; font-weight: 700;"));
    ust->addWidget(baslik);
    ust->addStretch(1);
    auto *git = new KasaTusu(QStringLiteral("🧾 Kasaya git ›"), [this] { kasayaGit(); }, tema::Rol::marka,
                             tema::Rol::markaUstu, 40, 15, {}, w);
    git->setObjectName(QStringLiteral("kasayaGit"));
    git->setFixedWidth(170);
    ust->addWidget(git);
    d->addLayout(ust);
    d->addWidget(new YerTutucuSayfa(QString(), w, YerTutucuSayfa::Tur::Bolum));
    d->addStretch(1);
  } else {
    w = new YerTutucuSayfa(QStringLiteral("Özet"), this);
  }
  icerik_ = w;
  duzen_->addWidget(w);
}
