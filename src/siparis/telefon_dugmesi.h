// The phone line button of the board's top bar: whether the business's line
// is connected, a ring for each new call, and a pop-up with the day's calls
// where a manager joins a call, takes it to their own phone, hands it back to
// the assistant or leaves it.
#pragma once
#include <QSet>
#include <QString>
#include <QToolButton>
#include <chrono>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "veri/gozlenen.h"

class QTimer;

class TelefonDugmesi : public QToolButton {
  Q_OBJECT
 public:
  TelefonDugmesi(QString kod, bool genis = false, QWidget *ust = nullptr,
                 std::chrono::milliseconds aralik = std::chrono::seconds(4));

  // Whether a read brings a call worth a ring: not on the first read, and
  // only a call that is new and not finished.
  static bool calmali(const QList<siparis_arka::Arama> &aramalar, const std::optional<QSet<qint64>> &bilinen);
  static bool calmali(const Json &aramalar, const std::optional<QSet<qint64>> &bilinen);
  static QString durumEtiketi(const QString &durum);

  bool bagli() const { return bagli_; }
  const QList<siparis_arka::Arama> &aramalar() const { return aramalar_; }
  QString hata() const { return hata_; }
  bool katiliyor() const { return katiliyor_; }
  GozlenenSayac &degisim() { return degisim_; }
  // The pop-up's content, drawn from the state now (the pop-up redraws it).
  QWidget *icerik(QWidget *ust);

  void katil(qint64 id);
  void devral(qint64 id);
  void yzyeBirak(qint64 id);

 private:
  void oku();
  void degis(const std::function<void()> &degisiklik);
  void durumYaz(qint64 id, const QString &durum);
  void ciz();
  void ac();

  QString kod_;
  bool genis_ = false;
  bool bagli_ = false;
  QList<siparis_arka::Arama> aramalar_;
  std::optional<QSet<qint64>> bilinen_;
  QTimer *zamanlayici_ = nullptr;
  QString hata_;
  bool katiliyor_ = false;
  GozlenenSayac degisim_;
};
