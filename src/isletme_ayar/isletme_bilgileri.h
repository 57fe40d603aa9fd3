// The business-information box of the settings page ("firma-bilgileri"):
// the profile section of the open business, nothing else.
#pragma once
#include <QWidget>

#include "veri/isletme.h"

class ProfilBolumu;

class IsletmeBilgileriKutusu : public QWidget {
  Q_OBJECT
 public:
  explicit IsletmeBilgileriKutusu(Isletme isletme, QWidget *ust = nullptr);
  ProfilBolumu *profil() const { return profil_; }

 private:
  ProfilBolumu *profil_ = nullptr;
};
