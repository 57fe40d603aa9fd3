// Manager assignments of a business: offering the manager role to a person's
// phone. The join requests card and the managers card both send it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

namespace mudurler {

// "mudur_ata" {"f": business code, "tel": phone}; the person becomes a manager
// once they accept in the employee app. A refusal reaches the caller.
QCoro::Task<> mudurAta(QString kod, QString tel);

}  // namespace mudurler
