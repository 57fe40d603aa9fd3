// The panel's "Asistan" page: for which business the assistant works (the
// open one, or any the user manages, chosen with a chip outside the
// headquarters mode) and that business's chat screen.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "asistan/asistan_arka.h"
#include "asistan/yz_asistan.h"
#include "veri/isletme.h"

class AsistanSayfasi : public QWidget {
  Q_OBJECT
 public:
  using Profil = asistan_arka::Profil;
  // `ilanVer` takes a job-ad draft the chat hands on (the shell sends it to
  // the job postings page).
  explicit AsistanSayfasi(Isletme isletme, QWidget *ust = nullptr, YzAsistanSayfasi::IlanVer ilanVer = {});

  // The businesses offered by chips (none: no chooser).
  QList<Profil> sunulanlar() const;
  QString asistanKodu() const;
  void sec(const QString &kod);
  YzAsistanSayfasi *sohbet() const { return sohbet_; }

 Q_SIGNALS:
  void profillerOkundu();

 private:
  QCoro::Task<> profilleriOku();
  void ciz();
  Isletme isletme_;
  YzAsistanSayfasi::IlanVer ilanVer_;
  QList<Profil> profiller_;
  std::optional<QString> secilen_;
  QString cizilenKod_;
  QPointer<YzAsistanSayfasi> sohbet_;
};
