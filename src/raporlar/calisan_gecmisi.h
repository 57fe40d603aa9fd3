// The attendance history of one staff section ("salon" or "mutfak") over a
// range of days: one line per employee with what the backend computed, the
// kinds of work to show, a summary strip and, on demand, one employee's
// shifts. Only the answer of the latest load counts.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/json.h"

class QVBoxLayout;

namespace calisan_gecmisi {
// The distinct kinds of the rows (the empty kind of rows without one
// included), in the order they first appear.
QStringList turler(const QList<Json> &satirlar);
}  // namespace calisan_gecmisi

class CalisanGecmisi : public QWidget {
  Q_OBJECT
 public:
  CalisanGecmisi(QString kod, QString ilk, QString son, QString bolum, QString arama, QWidget *ust = nullptr);
  // New inputs from the host: a new range or section loads again, a new
  // search only filters again.
  void girdiAyarla(QString ilk, QString son, QString bolum, QString arama);

  // ---- state, for tests ----
  const std::optional<QList<Json>> &satirlar() const { return satirlar_; }
  const QString &hata() const { return hata_; }
  const QSet<QString> &secilenTurler() const { return secilen_; }
  std::optional<qint64> acik() const { return acik_; }
  quint64 yuklemeNo() const { return yukleme_; }
  QList<Json> suzulmus() const;
  void turDegistir(const QString &tur);
  void ac(qint64 id);

 Q_SIGNALS:
  void cizildi();

 private:
  QCoro::Task<> _yukle();
  void ciz();
  QString kod_, ilk_, son_, bolum_, arama_;
  std::optional<QList<Json>> satirlar_;
  QString hata_;
  QSet<QString> secilen_;
  std::optional<qint64> acik_;
  quint64 yukleme_ = 0;
  QVBoxLayout *duzen_ = nullptr;
  QPointer<QWidget> govde_;
};
