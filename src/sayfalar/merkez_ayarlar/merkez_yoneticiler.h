// The owner's shares in the headquarters: the managers card (Yoneticiler)
// that invites general and section managers, sets the panel sections each
// sees and removes them; the dealer invitation card (BayiDavetleri) of the
// tabs "bayiler" and "franchise"; and the chooser of panel sections
// (BolumSecimi), also used by the permissions tab for a business's closed
// sections. Every call answers the card's whole list, which becomes the
// shown list.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

class QLineEdit;
class QPushButton;

namespace merkez_ayarlar {
// The platform's web address without a trailing slash, followed by `yol`.
QString davetBaglantisi(const QString &yol, const QString &kod);
}  // namespace merkez_ayarlar

class BolumSecimi : public QWidget {
  Q_OBJECT
 public:
  BolumSecimi(QString baslik, QStringList secili, std::function<void(QStringList)> kaydet, bool kisit,
              QWidget *ust = nullptr);
  const QStringList &liste() const { return l_; }
  // Ticks or unticks the chip of `yol`.
  void degistir(const QString &yol);

 private:
  void ciz();
  QString baslik_;
  QStringList l_;
  std::function<void(QStringList)> kaydet_;
  bool kisit_;
  QWidget *govde_ = nullptr;
};

class Yoneticiler : public QWidget {
  Q_OBJECT
 public:
  explicit Yoneticiler(QWidget *ust = nullptr);
  QCoro::Task<> _davet();
  QCoro::Task<> _guncelle(Json id, QStringList bolumler);
  QCoro::Task<> _kaldir(Json id);
  void secimAc(const Json &id);

  // Tests.
  const std::optional<QList<Json>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *epostaAlani() const { return eposta_; }
  void dugumSec(std::optional<qint64> d) { dugum_ = d; }
  const std::optional<qint64> &dugum() const { return dugum_; }
  bool davetEdilebilir() const;
  const Json &acikSecim() const { return acik_; }

 private:
  QCoro::Task<bool> _yap(QString yordam, std::optional<Json> arg);
  void ciz();
  std::optional<QList<Json>> liste_;
  Json acik_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *eposta_ = nullptr;
  std::optional<qint64> dugum_;
  QString hata_;
  QWidget *govde_ = nullptr;
};

class BayiDavetleri : public QWidget {
  Q_OBJECT
 public:
  explicit BayiDavetleri(bool franchise, QWidget *ust = nullptr);
  QCoro::Task<> _davet();
  QCoro::Task<> _iptal(Json id);

  // Tests.
  const std::optional<QList<Json>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *epostaAlani() const { return eposta_; }
  bool franchiseSecili() const { return franchise_; }
  void franchiseAyarla(bool f) { franchise_ = f; }
  void ustSec(std::optional<qint64> u) { ust_ = u; }
  bool davetEdilebilir() const;

 private:
  QCoro::Task<bool> _yap(QString yordam, std::optional<Json> arg);
  void ciz();
  bool kart_;
  std::optional<QList<Json>> liste_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *eposta_ = nullptr;
  bool franchise_;
  std::optional<qint64> ust_;
  QString hata_;
  QWidget *govde_ = nullptr;
};
