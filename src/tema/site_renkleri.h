// The main colours a storefront draft offers, as the draft stores them
// ("#" and six hexadecimal digits), in the order the editor shows them.
#pragma once
#include <QString>
#include <QStringList>

namespace site_renkleri {

inline const QStringList &ornekler() {
  static const QStringList l{QStringLiteral("#047857"), QStringLiteral("#0F766E"), QStringLiteral("#1D4ED8"),
                             QStringLiteral("#7C3AED"), QStringLiteral("#BE185D"), QStringLiteral("#B91C1C"),
                             QStringLiteral("#C2410C"), QStringLiteral("#A16207"), QStringLiteral("#78350F"),
                             QStringLiteral("#334155")};
  return l;
}

// The order button a business puts on a web page of its own: the platform's
// colour, the same in every theme. `siparisDugmesiStili` is the button's
// style attribute when it stands in the page, `siparisDugmesiSabitStili` the
// part before it that keeps it at the bottom right.
inline QString siparisDugmesiRengi() { return QStringLiteral("#0f766e"); }
inline QString siparisDugmesiStili() {
  return QStringLiteral(
      "background:#0f766e;color:#fff;font-family:sans-serif;font-weight:600;text-decoration:none;"
      "border-radius:999px;padding:12px 20px;display:inline-block");
}
inline QString siparisDugmesiSabitStili() {
  return QStringLiteral(
      "position:fixed;right:16px;bottom:16px;z-index:9999;box-shadow:0 4px 14px rgba(0,0,0,.25);");
}

}  // namespace site_renkleri
