// Shared readers of the delivery screens, also used by order entry.
#pragma once
#include <QString>

#include "ortak/ogeler/rol.h"
#include "platform/json.h"

class QLabel;
class QWidget;

namespace teslim_ortak {

// Any value as a number: a number unchanged (an integer stays an integer, a
// decimal a decimal); anything else as text (null is the empty text) parsed
// with blanks at both ends ignored: a signed integer numeral gives an
// integer, a signed decimal with an optional exponent gives a decimal. A
// comma, booleans, lists and maps give null.
Json sayi(const Json &deger);

// Any value as text: a text stays as it is, an integer its digits, a finite
// decimal its shortest form with ".0" kept for a whole one ("12.0"); null,
// true and false, lists, maps and the non-finite numbers give "" (what
// cannot be read as a text is missing, never its JSON).
QString yazi(const Json &deger);

// The error box screens show above their content while their error text is
// not empty: as wide as its container, pale red with the text in dark red.
QWidget *hataKutusu(const QString &mesaj, QWidget *ust = nullptr);

// A label of the courier screens in a theme role, with optional QLabel rules
// `olcu` (size, weight); not wrapped, its text format QLabel's own.
QLabel *rolluYazi(const QString &metin, ogeler::Rol r, QWidget *ust, const QString &olcu = {});

}  // namespace teslim_ortak
