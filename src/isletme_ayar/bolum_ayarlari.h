// The card "Bölümler" of the settings page: switches the business's sections
// and the courier module, and opens the sales channel a section depends on.
#pragma once
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "veri/gozlenen.h"

struct BolumBilgisi;

namespace bolum_ayarlari {
// The web shop page switches a section and opens its channel by these names.
using isletme_ayar_arka::bolumAyarla;
using isletme_ayar_arka::kanaliAc;
}  // namespace bolum_ayarlari

class BolumAyarlariKarti : public QFrame {
  Q_OBJECT
 public:
  explicit BolumAyarlariKarti(QString kod, QWidget *ust = nullptr);
  bool kuryeAcik() const { return kuryeAcik_; }
  QString hata() const { return hata_; }

  QCoro::Task<> _degistir(QString bolum, bool yeni);
  QCoro::Task<> _kanaliAc(QString bolum, QString ad, QString kanal);
  QCoro::Task<> _kuryeDegistir();
  QCoro::Task<> _kuryeOku();

 Q_SIGNALS:
  void yenilendi();

 private:
  void _ciz();
  QString kod_;
  bool kuryeAcik_ = true;
  QString hata_;
  QWidget *govde_ = nullptr;
};
