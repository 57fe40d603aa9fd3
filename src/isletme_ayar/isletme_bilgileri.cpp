/*
 * Wraps one ProfilBolumu in a margin-free layout and hands it the business by move, adding no
 * behaviour of its own.
 */
#include "isletme_ayar/isletme_bilgileri.h"

#include <QVBoxLayout>

#include "isletme_ayar/profil.h"

IsletmeBilgileriKutusu::IsletmeBilgileriKutusu(Isletme isletme, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("IsletmeBilgileriKutusu"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  profil_ = new ProfilBolumu(std::move(isletme), this);
  d->addWidget(profil_);
}
