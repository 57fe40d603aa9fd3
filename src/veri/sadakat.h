// The loyalty of a business's customers, read in one place for the register
// and order entry: the customer's record ("musteri_sadakati") and the
// discount preview of a cart ("indirim_onizle"). The answers are kept as
// received; each screen reads them with its own rules (the register takes a
// discount that is no number as none, order entry refuses it).
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace sadakat {

// The loyalty record of the customer with phone `tel` at `kod`; nothing for
// an answer that is no map. Failures reach the caller.
QCoro::Task<std::optional<Json>> musteri(QString kod, QString tel);

// The discount preview for `istek` ("f", "kalemler", "telefon", "kupon",
// "puan", "hediye", and for the register "kasa"), as received. Failures
// reach the caller.
QCoro::Task<Json> onizle(Json istek);

}  // namespace sadakat
