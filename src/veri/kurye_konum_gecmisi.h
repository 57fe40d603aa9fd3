// The positions a courier's phone recorded while on shift
// ("kurye_konum_gecmisi"), read for the location history screen
// (`ortak/teslim/konum_gecmisi`), which never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "platform/json.h"

namespace kurye_konum_gecmisi {

// One recorded position, in the order of the answer.
struct Nokta {
  double lat = 0;
  double lng = 0;
  bool sahte = false;  // the phone reported it as fake
  qint64 z = 0;        // epoch ms
};

// The rows of an answer: maps with numeric "lat" and "lng" (others skipped);
// throws std::runtime_error ("Konum kaydının zamanı okunamadı.") when such a
// row's "z" is not a number. An empty answer gives no points; any other that
// is no list throws ("Konum geçmişi okunamadı.").
QList<Nokta> noktalar(const Json &cevap);

// The points of courier `tel` of the owner (`sahipTuru` "firma" with a
// business code, ...) between the two instants (epoch ms). Failures, and an
// answer that cannot be read, reach the caller.
QCoro::Task<QList<Nokta>> oku(QString sahipTuru, QString sahipKod, QString tel, qint64 basMs, qint64 bitMs);

}  // namespace kurye_konum_gecmisi
