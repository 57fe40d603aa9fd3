// The blocks and penalties a business puts on couriers and other businesses,
// and whether the open business itself is blocked. Every block procedure is
// called from here; the answers come back as received and failures reach the
// caller.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "platform/json.h"

namespace engeller {

// "firma_engelledikleri" {"sahip"}: every entry the business made.
QCoro::Task<Json> engelledikleri(QString sahip);
// "firma_engelledikleri" {"sahip", "t"}: "t" is the courier's phone, or null
// for all couriers.
QCoro::Task<Json> kuryeEngelleri(QString sahip, std::optional<QString> tel);
// "firma_kurye_engelle" {"sahip", "t", "sebep", "gun"}: "gun" null blocks
// until lifted, else the penalty's days.
QCoro::Task<Json> kuryeEngelle(QString sahip, QString tel, QString sebep, std::optional<int> gun);
// "firma_kurye_engeli_kaldir" {"sahip", "engel"}: lifts a courier's or a
// business's entry by its id as received.
QCoro::Task<> engelKaldir(QString sahip, Json engel);
// "firma_isletme_engelle" {"sahip", "hedef", "sebep"}.
QCoro::Task<Json> isletmeEngelle(QString sahip, QString hedef, QString sebep);
// "isletme_engel_durumum" {"kod"}.
QCoro::Task<Json> engelDurumum(QString kod);

}  // namespace engeller
