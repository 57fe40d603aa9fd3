// The employees of a business with their agreed wages, for the accounting
// page's salaries tab: the list as "calisanlarim" answers it, and the save of
// one employee ("calisan_kaydet") whose answer is the list anew, both through
// `veri/calisan_listesi`.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace calisan_ucretleri {

// The answer as received; failures reach the caller.
QCoro::Task<Json> oku(QString f);
// "calisan_kaydet" with the whole employee record; the answer as received.
QCoro::Task<Json> kaydet(QString f, Json calisan);

}  // namespace calisan_ucretleri
