// The lock of this computer while the AI runs the shop in full control, the
// summary of what it did when the owner comes back, and the invisible switch
// that locks the panel at start when the level is still "tam".
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <optional>

#include "asistan/asistan_arka.h"
#include "platform/json.h"

class QLabel;
class QPushButton;
class QTimer;

namespace yz_kilit {
// The operations of the state at or after `bas`; without "basladi" unless `hepsi`.
QList<asistan_arka::OtomatikIslem> islemler(const asistan_arka::OtomatikDurum &durum, qint64 bas, bool hepsi);
// Per kind in first-seen order: its label and count.
QList<QPair<QString, int>> sayimlar(const QList<asistan_arka::OtomatikIslem> &islemler);
// The dialog shown now (tests), or nothing.
QDialog *ozetDiyalogu();
}  // namespace yz_kilit

class YzKilitEkrani : public QWidget {
  Q_OBJECT
 public:
  explicit YzKilitEkrani(QString kod, QWidget *ust = nullptr);
  // The guard after a drawing (1 s).
  static int &korumaMs();
  QCoro::Task<> ac();
  const std::optional<asistan_arka::OtomatikIslem> &sonIslem() const { return sonIslem_; }
  QLabel *sonIslemEtiketi() const { return sonIslemEtiketi_; }
  // Drawn anew, as when the panel around it redraws.
  void ciz();

 Q_SIGNALS:
  void okundu();

 protected:
  void paintEvent(QPaintEvent *) override;
  void mousePressEvent(QMouseEvent *olay) override;
  void keyPressEvent(QKeyEvent *olay) override;

 private:
  QCoro::Task<> oku(qint64 bas);
  QCoro::Task<> ozet(qint64 bas, asistan_arka::OtomatikDurum durum);
  QString kod_;
  qint64 cizim_ = 0;
  std::optional<asistan_arka::OtomatikIslem> sonIslem_;
  QLabel *sonIslemEtiketi_;
  QWidget *kart_;
};

class AsistanAnahtari : public QWidget {
  Q_OBJECT
 public:
  explicit AsistanAnahtari(QString kod, QWidget *ust = nullptr);
  QCoro::Task<> oku();
  bool ilkOkumaBekliyor() const { return bekliyor_; }
  const QString &seviye() const { return seviye_; }

 Q_SIGNALS:
  void okundu();

 private:
  QString kod_;
  std::optional<bool> acik_;
  QString seviye_ = QStringLiteral("kapali");
  bool bekliyor_ = true;
  QTimer *zamanlayici_;
};
