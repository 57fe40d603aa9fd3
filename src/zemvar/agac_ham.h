// A function of the backend called with a body already written as JSON text
// (one built on a worker, as a large question of the assistant is), failing
// as Agac::fonksiyon fails.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace agac_ham {

QCoro::Task<Json> fonksiyon(QString ad, QByteArray govde);

}  // namespace agac_ham
