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

#include "platform/json.h"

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
  static QString durumSatiri(const Json &cihaz);

  QCoro::Task<bool> rpc(QString yordam, Json arguman);
  QCoro::Task<> ekle();
  QCoro::Task<> adDegistir(Json cihaz);
  QCoro::Task<> sil(Json cihaz);

  // Tests.
  const std::optional<QList<Json>> &cihazlar() const { return liste_; }
  QString hata() const { return hata_; }
  bool mesgul() const { return mesgul_; }
  QString tur() const { return tur_; }
  QLineEdit *adAlani() const { return ad_; }
  QPushButton *ekleDugmesi() const { return ekle_; }
  QCheckBox *anonimKutusu() const { return anonim_; }
  QComboBox *turSecici() const { return turlar_; }

 private:
  QCoro::Task<> _oku();
  // Every item must be a map; a null answer is an empty list.
  static std::optional<QList<Json>> listeOku(const Json &cevap);
  void ciz();

  QString kod_;
  QString tur_;
  bool anonimAcik_ = true;
  bool mesgul_ = false;
  std::optional<QList<Json>> liste_;
  QString hata_;
  QWidget *govde_ = nullptr;
  QLineEdit *ad_ = nullptr;
  QComboBox *turlar_ = nullptr;
  QCheckBox *anonim_ = nullptr;
  QPushButton *ekle_ = nullptr;
};
