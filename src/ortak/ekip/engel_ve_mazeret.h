// Blocks, penalties and late shift starts: a business blocks or penalises a
// courier (KuryeEngeli, on the couriers page and a courier's page), blocks
// another business (IsletmeEngeli, in the settings' card of blocked
// couriers), sees the red strip when it is blocked itself (EngelSeridi, on
// the main panel), and decides whether a courier's late shift starts count
// against his score (MesaiGecikmeleri, in a courier's score panel). The
// backend keeps, enforces and ends every entry; these screens list, add and
// lift them.
//
// `KuryeEngeli` (couriers page without a phone, courier page and the
// former-courier view with one), `IsletmeEngeli` (at the foot of the settings'
// `EngellenenlerKarti`), `EngelSeridi` (the main panel's strip, asked once),
// `MesaiGecikmeleri` (in `KuryePuani`, kept over its redraws), the helpers
// `tarih`, `hata` (the text after the first "ENGEL:"). What they read and send
// is `veri/calisan_engelleri`; the fixed colours are `tema/gecmis_renkleri`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>

#include "veri/calisan_engelleri.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace engel_ve_mazeret {

// The local date and time of an entry, "dd.MM.yyyy HH:mm"; empty without one.
QString tarih(std::optional<qint64> ms);
// The text of a failed block call: the backend's message (any other failure:
// its own text); when it holds "ENGEL:", only what follows the first one,
// trimmed. Nothing else is removed.
QString hata(std::exception_ptr e);
// The message after a courier was blocked (`gun` none; `donduruldu`: he left
// the list at once) or penalised.
QString uygulamaMesaji(std::optional<int> gun, bool donduruldu);

}  // namespace engel_ve_mazeret

// The courier blocks and penalties of a business: every blocked or penalised
// courier (no phone: the couriers page, nothing while there is none), or
// one courier's entries with the form that blocks or penalises him while he
// has none.
class KuryeEngeli : public QWidget {
  Q_OBJECT
 public:
  KuryeEngeli(QString sahip, std::optional<QString> tel, QWidget *ust = nullptr);

  // ---- state, for tests ----
  const std::optional<QList<calisan_engelleri::Engel>> &kayitlar() const { return kayitlar_; }
  std::optional<int> secilenGun() const { return gun_; }
  bool mesgul() const { return mesgul_; }
  QLineEdit *sebepAlani() const { return sebep_; }
  QComboBox *sureSecimi() const { return sure_; }

  QCoro::Task<> _yukle();
  QCoro::Task<> _uygula();
  QCoro::Task<> _kaldir(calisan_engelleri::Engel kayit);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  void dugmeyiAyarla();
  QString sahip_;
  std::optional<QString> tel_;
  std::optional<QList<calisan_engelleri::Engel>> kayitlar_;
  std::optional<int> gun_;
  bool mesgul_ = false;
  quint64 yukleme_ = 0;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
  QPointer<QPushButton> uygula_;
  QLineEdit *sebep_ = nullptr;
  QComboBox *sure_ = nullptr;
};

// The businesses a business blocked, with the row that blocks another one by
// its business number or tax number.
class IsletmeEngeli : public QWidget {
  Q_OBJECT
 public:
  explicit IsletmeEngeli(QString sahip, QWidget *ust = nullptr);

  const QList<calisan_engelleri::Engel> &kayitlar() const { return kayitlar_; }
  bool mesgul() const { return mesgul_; }
  QLineEdit *hedefAlani() const { return hedef_; }
  QLineEdit *sebepAlani() const { return sebep_; }
  QPushButton *engelleDugmesi() const { return engelle_; }

  QCoro::Task<> _yukle();
  QCoro::Task<> _engelle();
  QCoro::Task<> _kaldir(calisan_engelleri::Engel kayit);

 Q_SIGNALS:
  void cizildi();

 private:
  void satirlariCiz();
  void dugmeyiAyarla();
  QString sahip_;
  QList<calisan_engelleri::Engel> kayitlar_;
  bool mesgul_ = false;
  quint64 yukleme_ = 0;
  QVBoxLayout *satirDuzeni_ = nullptr;
  QLineEdit *hedef_ = nullptr;
  QLineEdit *sebep_ = nullptr;
  QPushButton *engelle_ = nullptr;
};

// The red strip across the panel while the open business is blocked; asked
// once when it opens.
class EngelSeridi : public QWidget {
  Q_OBJECT
 public:
  explicit EngelSeridi(QString kod, QWidget *ust = nullptr);
  const QString &mesaj() const { return mesaj_; }

 Q_SIGNALS:
  void soruldu();

 private:
  QCoro::Task<> sor();
  QString kod_;
  QString mesaj_;
  QLabel *etiket_ = nullptr;
};

// A courier's late and missed shift starts of the last 90 days, each with
// the decision whether it costs points; nothing while there is none.
class MesaiGecikmeleri : public QWidget {
  Q_OBJECT
 public:
  MesaiGecikmeleri(QString sahip, QString tel, QWidget *ust = nullptr);

  const std::optional<QList<calisan_engelleri::Gecikme>> &olaylar() const { return olaylar_; }
  const QString &suren() const { return suren_; }
  static bool _cezasiz(const QString &durum);

  QCoro::Task<> _yukle();
  QCoro::Task<> _karar(calisan_engelleri::Gecikme olay);

 Q_SIGNALS:
  void cizildi();

 private:
  void ciz();
  QString sahip_, tel_;
  std::optional<QList<calisan_engelleri::Gecikme>> olaylar_;
  QString suren_;  // the text of the `olay` whose decision runs
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};
