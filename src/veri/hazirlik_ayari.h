// The business's preparation setting ("hazirlik_ayari"): its preparation
// time in minutes (`hazirlikDk`) and the figures the order board shows.
// Read by the order board and by the reservation call reminders.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace hazirlik_ayari {

// The answer as it came; failures reach the caller.
QCoro::Task<Json> oku(QString kod);

}  // namespace hazirlik_ayari
