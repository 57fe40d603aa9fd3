#include "ortak/ogeler/rol.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "tema/tema.h"

namespace ogeler {

namespace {
constexpr const char *kRolOzelligi = "rol";
}

void rol(QWidget *w, Rol r) {
  const QString ad = tema::rolAdi(r);
  if (w->property(kRolOzelligi).toString() == ad) return;
  w->setProperty(kRolOzelligi, ad);
  // A property selector is matched when the widget is polished: polish anew.
  w->style()->unpolish(w);
  w->style()->polish(w);
  w->update();
}

void rol(QWidget *w, Rol r, const QString &olcu) {
  tema::stilVer(w, olcu);
  rol(w, r);
}

QString rolu(const QWidget *w) { return w->property(kRolOzelligi).toString(); }

}  // namespace ogeler
