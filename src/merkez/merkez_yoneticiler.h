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

namespace bilesenler {
struct Yazim;
}
namespace merkez_isleri {
struct ListeCagrisi;
}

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

// The frame both invitation cards share: the name and e-mail fields, the
// list every call answers whole, and its error line. `_yap` runs one call
// and, on success, takes its answer as the shown list.
class MerkezDavetKarti : public QWidget {
  Q_OBJECT
 public:
  const std::optional<QList<Json>> &liste() const { return liste_; }
  const QString &hata() const { return hata_; }
  QLineEdit *adAlani() const { return ad_; }
  QLineEdit *epostaAlani() const { return eposta_; }
  bool davetEdilebilir() const;

 protected:
  friend struct bilesenler::Yazim;
  friend struct merkez_isleri::ListeCagrisi;
  MerkezDavetKarti(const QString &nesneAdi, const QString &adAlaniAdi, QWidget *ust);
  // Draws the card now and again on every headquarters change, and reads
  // the list with `listeYordami`.
  void baslat(const QString &listeYordami);
  QCoro::Task<bool> _yap(QString yordam, std::optional<Json> arg);
  // Sends the invitation `yordam`: the value `bas`, the typed name ("ad")
  // and e-mail ("eposta"), then `son`; on success both fields empty. True
  // when it succeeded and the card still lives.
  using Deger = std::pair<const char *, Json>;
  QCoro::Task<bool> _davetEt(QString yordam, Deger bas, Deger son);
  // The "Davet oluştur" button: on while the name and e-mail are valid; a
  // press sends the card's invitation.
  QPushButton *_davetDugmesi(QWidget *ust);
  virtual QCoro::Task<> _davet() = 0;
  virtual void ciz() = 0;

  std::optional<QList<Json>> liste_;
  QLineEdit *ad_ = nullptr;
  QLineEdit *eposta_ = nullptr;
  QString hata_;
  QWidget *govde_ = nullptr;
};

class Yoneticiler : public MerkezDavetKarti {
  Q_OBJECT
 public:
  explicit Yoneticiler(QWidget *ust = nullptr);
  QCoro::Task<> _davet() override;
  QCoro::Task<> _guncelle(Json id, QStringList bolumler);
  QCoro::Task<> _kaldir(Json id);
  void secimAc(const Json &id);

  // Tests.
  void dugumSec(std::optional<qint64> d) { dugum_ = d; }
  const std::optional<qint64> &dugum() const { return dugum_; }
  const Json &acikSecim() const { return acik_; }

 private:
  void ciz() override;
  Json acik_;
  std::optional<qint64> dugum_;
};

class BayiDavetleri : public MerkezDavetKarti {
  Q_OBJECT
 public:
  explicit BayiDavetleri(bool franchise, QWidget *ust = nullptr);
  QCoro::Task<> _davet() override;
  QCoro::Task<> _iptal(Json id);

  // Tests.
  bool franchiseSecili() const { return franchise_; }
  void franchiseAyarla(bool f) { franchise_ = f; }
  void ustSec(std::optional<qint64> u) { ust_ = u; }

 private:
  void ciz() override;
  bool kart_;
  bool franchise_;
  std::optional<qint64> ust_;
};
