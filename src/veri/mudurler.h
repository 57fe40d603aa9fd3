// Manager assignments and shifts of a business: offering the manager role to
// a person's phone (the join requests card and the managers card both send
// it) and ending a manager's shift (the open-shifts card and the shift
// managers card of a shop device).
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace mudurler {

// "mudur_ata" {"f": business code, "tel": phone}; the person becomes a manager
// once they accept in the employee app. A refusal reaches the caller.
QCoro::Task<> mudurAta(QString kod, QString tel);

// "vardiya_muduru_bitir" {"f": business code, "id": the shift's manager};
// the answer as received. A refusal reaches the caller.
QCoro::Task<Json> vardiyaBitir(QString kod, Json id);

}  // namespace mudurler
