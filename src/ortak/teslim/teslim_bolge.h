// Small helpers of the delivery-zone screens: a phone's digits and opening
// an outside link in the application registered for it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

namespace teslim_bolge {

// Only the ASCII digits 0 to 9 ("+90 (532) 111-22-33" gives "905321112233").
QString sadeTel(const QString &metin);
// Opens the link outside the program (browser, mail, phone or messaging);
// true when the system opened it. A text that is no valid link fails.
QCoro::Task<bool> ac(QString baglanti);

}  // namespace teslim_bolge
