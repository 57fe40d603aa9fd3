/*
 * A style sheet built from gecisCss holds the colours of that moment; after a theme change it must
 * be built again.
 */
#include "ortak/ogeler/renk.h"

#include "tema/tema.h"

namespace renk {
QColor marka() { return tema::seciliTema().deger().marka; }
QColor bas() { return tema::seciliTema().deger().bas; }
QColor son() { return tema::seciliTema().deger().son; }
QString gecisCss() {
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:1 %2)")
      .arg(css(bas()), css(son()));
}
}  // namespace renk
