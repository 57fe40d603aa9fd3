// The kit that gives a widget its role in the application's style sheet
// (tema/tema_stili.h). A screen says what a widget is (a primary button, a
// caption, an error line, a card) and at most its size and spacing; the
// colours of the role follow the selected theme.
//
// After the shared roles the sheet holds the looks of groups of screens (the
// settings, panel, register and stock screens; the order, kitchen, sound,
// assistant and team screens; the other pages; the delivery, courier and pool
// screens): one role per look, named for it (`inceCerceve`, `secmeliCip`,
// `hataliGirdi`). A new look first looks for a role with the same rule; two
// roles never share a rule or a name.
//
// A role's rule sits in the application sheet, where the base rules of a type
// in a state (`QPushButton:disabled`, `QLineEdit:focus`) outrank a plain role
// selector: a role whose look must hold in that state says so itself
// (`&:disabled{…}`). The widget's own sheet (the third argument, sizes and
// spacings) outranks both and is given after the role, since giving a sheet
// polishes the widget's children again and a role's rule for its children (`&
// QLabel{…}`) reaches only children polished while the widget carries it. That
// sheet keeps the selector of the sheet it replaced (`#kalemler{…}`), or writes
// `&{…}` where a screen may rename the widget: `rol` puts the role's selector
// for `&`.
#pragma once
#include <QString>

#include "tema/tema_stili.h"

class QWidget;

namespace ogeler {

using Rol = tema::OgeRolu;

// Gives the widget the role and styles it anew at once.
void rol(QWidget *w, Rol r);
// The same, and the widget's own sheet for sizes and spacings only
// ("font-size:12px;padding:6px 14px;"); it replaces the sheet it had. A bare
// list of sizes reaches the widget's children too; in "&{border-radius:12px;}"
// the "&" stands for the widget by its role, whatever name it is given.
void rol(QWidget *w, Rol r, const QString &olcu);
// The same for a widget still being built (not yet polished): the role is
// only set, and the widget's first polish (when it is shown) matches it, so a
// card of a dozen widgets meets the whole sheet once per widget instead of
// two or three times. A widget already polished is styled anew as by `rol`.
void rolVer(QWidget *w, Rol r);
void rolVer(QWidget *w, Rol r, const QString &olcu);
// The widget's role; nothing when it has none.
QString rolu(const QWidget *w);

}  // namespace ogeler
