// The card with which one business of an owner uses the couriers of the
// owner's other businesses: the candidates the backend proposes (only those
// of one source business when a source code is given), ticked and added as
// shared couriers in one request.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_paylasimi.h"

class QVBoxLayout;

namespace teslim_ortak_kuryeler {
// The result text of an add request's answer: "1 kurye eklendi (Kurye Bir:
// 2. firma)." and then, one space apart, each refused courier with its
// reason.
QString sonucMetni(const kurye_paylasimi::OrtakKullanim &sonuc);
// The same of an answer; throws std::runtime_error when "eklenen" or
// "eklenemeyen" is there but is no list.
QString sonucMetni(const Json &cevap);
}  // namespace teslim_ortak_kuryeler

class TeslimOrtakKuryeler : public QWidget {
  Q_OBJECT
 public:
  TeslimOrtakKuryeler(QString kod, std::optional<QString> kaynak = std::nullopt, QWidget *ust = nullptr);

  const std::optional<QList<kurye_paylasimi::OrtakAday>> &adaylar() const { return adaylar_; }
  const QStringList &secilenler() const { return secilen_; }
  bool acik() const { return acik_; }
  bool mesgul() const { return mesgul_; }
  const QString &sonuc() const { return sonuc_; }
  const QString &hata() const { return hata_; }

  void ac();
  void kapat();
  void isaretle(const QString &tel, bool secili);
  void hepsiniSec();
  QCoro::Task<> yukle();
  QCoro::Task<> ekle();

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString kod_;
  std::optional<QString> kaynak_;
  std::optional<QList<kurye_paylasimi::OrtakAday>> adaylar_;
  bool acik_ = false;
  QStringList secilen_;
  bool mesgul_ = false;
  QString sonuc_, hata_;
  QVBoxLayout *duzen_ = nullptr;
};
