// The procedures of one courier's program editor and its second-shift
// window: the courier's program at his first firm, the linked firms, the
// second shift itself and the removal of time-limited work. Failures reach
// the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace mesai_programi_islem {

// "kurye_firma_programi" {"f", "t"}: the answer as received.
QCoro::Task<Json> firmaProgrami(QString kod, QString tel);
// "firma_listem" {"f"}: the answer as received.
QCoro::Task<Json> firmaListem(QString kod);
// "kurye_ikinci_mesai" {"f", "h", "t", "tur", "veri"}.
QCoro::Task<> ikinciMesai(QString kod, QString hedef, QString tel, QString tur, Json veri);
// "gecici_calisma_kaldir" {"f", "t"}.
QCoro::Task<> geciciKaldir(QString kod, QString tel);

}  // namespace mesai_programi_islem
