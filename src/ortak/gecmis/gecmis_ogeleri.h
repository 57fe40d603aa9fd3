// The small elements the history screens share, below the pages so that the
// accounting home places the couriers' earnings history too: the day keys'
// midnight, the date-and-time and duration texts, the pill button and the
// hub's clock (`isletme_gecmis_mesai`), the history tables' header, row and
// tappable frame (`gecmis::detail`). Beside them in this folder: the
// couriers' earnings history `HakedisGecmisi` (gecmis_hakedis) and one
// courier's work statement `KuryeDokumu` (kurye_dokumu).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/json.h"

class QMouseEvent;

namespace isletme_gecmis_mesai {

// Local midnight at the start of the day key "YYYY-MM-DD", epoch ms.
qint64 gunBasiG(const QString &gun);
QDate gunTarihi(const QString &gun);
// "dd.MM.yyyy HH:mm" (local) of an instant; "-" for none, 0 or less.
QString tarihSaatG(std::optional<double> ms);
// "1 sa 30 dk" of a duration in ms (minutes rounded, halves away from zero);
// "—" for 0 minutes.
QString sureG(double ms);
// A pill: chosen, filled with the brand colour and a white label; else white
// with a thin light-grey border and a dark label.
QPushButton *hapDugme(const QString &etiket, bool secili, std::function<void()> dokun, int yazi = 12,
                      QWidget *ust = nullptr);

// The hub's clock, for tests: the current local time (none: the real one).
void saatAyarla(std::function<QDateTime()> saat);
QDateTime simdi();

}  // namespace isletme_gecmis_mesai

namespace isletme_gecmis_ayrinti {
// A text trimmed, a number as decimal text, anything else empty.
QString _metin(const Json &v);
}  // namespace isletme_gecmis_ayrinti

namespace gecmis::detail {

// The history tables' header and row: relative widths 3, 2, 3, 4, 2, 2, 3, 3,
// 2 (any further cell 2); cells aligned to the top.
QWidget *tabloBasligi(const QStringList &basliklar, QWidget *ust = nullptr);
void tabloSatiriDoldur(QWidget *satir, const QList<QWidget *> &hucreler);
int sutunGenisligi(int i);

// A frame that reports a press of the left button (a table row, a bill).
class Tiklanan : public QFrame {
 public:
  explicit Tiklanan(std::function<void()> tik, QWidget *ust = nullptr);
  void tikAyarla(std::function<void()> tik) { tik_ = std::move(tik); }

 protected:
  void mousePressEvent(QMouseEvent *e) override;

 private:
  std::function<void()> tik_;
};

}  // namespace gecmis::detail
