// The start-up steps that prepare every app-wide service the screens read
// without waiting, in their fixed order. The program's entry point runs them
// before the root component; the screen tests run the same steps.
#pragma once
#include <QCoro/QCoroTask>

#include "zemvar/oturum.h"

class QTranslator;

namespace baslangic {

// The Turkish locale and the toolkit's own Turkish texts for its standard
// dialogs. Answers whether the translations were found.
bool turkceKur(QTranslator &cevirmen);

// The fonts and the wheel rule (yazi_tipi::kur, tekerlek_kurali::kur), then
// steps 2 to 8. A failure of the session, the sound or draft stores, the
// theme or the flag store stops start-up (the exception reaches the caller);
// the notifications never fail.
QCoro::Task<> hazirla(Oturum::Secenekler secenekler = {});

}  // namespace baslangic
