// The order a pool package was made from ("havuz_paketi_siparisi"), read in
// one place for the screens that edit the package.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace havuz_siparisi {

// The answer as received for the package `havuz` of the business `kod`: a
// map is the order, null or anything else means none (each screen keeps its
// own rule for it). Failures reach the caller.
QCoro::Task<Json> oku(QString kod, QString havuz);

}  // namespace havuz_siparisi
