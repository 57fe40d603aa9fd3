// The reads of a courier firm's task screens that several screens make: the
// firm's status record, its couriers' programmes at other firms, one
// courier's shift status, and the courier's last answer to a task request.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace kurye_gorev_okuma {

// "kurye_firmasi_durumu" {"f"}: the answer as received; failures reach the caller.
QCoro::Task<Json> firmaDurumu(QString kod);
// "kurye_dis_programlari" {"f"}.
QCoro::Task<Json> disProgramlar(QString kod);
// "kurye_mesai_durumu" {"f", "t"}.
QCoro::Task<Json> mesaiDurumu(QString kod, QString tel);

// Whether the courier's last answer ("sonYanit") turned the request down, or
// approved it.
bool reddetti(const Json &sonYanit);
bool onayladi(const Json &sonYanit);

}  // namespace kurye_gorev_okuma
