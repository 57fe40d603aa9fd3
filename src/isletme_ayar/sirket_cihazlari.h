// Company devices: the business's shared tablets and phones on which the
// staff's app is bound once with a pairing code. The box adds one, makes a
// code, switches it and its anonymous sign-in, renames and deletes it. Every
// call answers with the business's whole list of company devices.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "isletme_ayar/isletme_ayar_arka.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class SirketCihazlariKutusu : public QWidget {
  Q_OBJECT
 public:
  // `tur`: the kind a new device gets unless another is chosen.
  SirketCihazlariKutusu(QString kod, QString tur, QWidget *ust = nullptr);

  // The label of a kind; another kind as its own text.
  static QString turEtiketi(const QString &tur);
  // The grey status line of a device row.
  static QString durumSatiri(const isletme_ayar_arka::SirketCihazi &cihaz);

  // Runs a change whose answer is the list afterwards; true when it read.
  QCoro::Task<bool> islem(QCoro::Task<std::optional<QList<isletme_ayar_arka::SirketCihazi>>> is);
  QCoro::Task<> ekle();
  QCoro::Task<> adDegistir(isletme_ayar_arka::SirketCihazi cihaz);
  QCoro::Task<> sil(isletme_ayar_arka::SirketCihazi cihaz);

  // Tests.
  const std::optional<QList<isletme_ayar_arka::SirketCihazi>> &cihazlar() const { return liste_; }
  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  QString tur() const { return tur_; }
  QLineEdit *adAlani() const { return ad_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QCheckBox *anonimKutusu() const { return anonim_; }
  QComboBox *turSecici() const { return turlar_; }

 private:
  QCoro::Task<> _oku();
  void ciz();

  QString kod_;
  QString tur_;
  bool anonimAcik_ = true;
  bool mesgul_ = false;
  std::optional<QList<isletme_ayar_arka::SirketCihazi>> liste_;
  QString hata_;
  QWidget *govde_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QComboBox *turlar_ = nullptr;
  QCheckBox *anonim_ = nullptr;
  QPushButton *ekle_ = nullptr;
};
