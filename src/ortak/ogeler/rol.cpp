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
  // The role first: giving the sheet polishes the widget's children again, and
  // a role's rule for its children ("& QLabel") reaches only those polished
  // while the widget already carries the role.
  rol(w, r);
  QString sayfa = olcu;
  tema::stilVer(w, sayfa.replace(QLatin1Char('&'), QStringLiteral("*[rol=\"%1\"]").arg(tema::rolAdi(r))));
}

void rolVer(QWidget *w, Rol r) {
  if (w->testAttribute(Qt::WA_WState_Polished)) {
    rol(w, r);
    return;
  }
  w->setProperty(kRolOzelligi, QString(tema::rolAdi(r)));
}

void rolVer(QWidget *w, Rol r, const QString &olcu) {
  rolVer(w, r);
  QString sayfa = olcu;
  // A sheet given to a widget not yet polished waits for its first polish too.
  tema::stilVer(w, sayfa.replace(QLatin1Char('&'), QStringLiteral("*[rol=\"%1\"]").arg(tema::rolAdi(r))));
}

QString rolu(const QWidget *w) { return w->property(kRolOzelligi).toString(); }

}  // namespace ogeler
