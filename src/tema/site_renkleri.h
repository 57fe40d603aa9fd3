// The main colours a storefront draft offers, as the draft stores them
// ("#" and six hexadecimal digits), in the order the editor shows them.
#pragma once
#include <QStringList>

namespace site_renkleri {

inline const QStringList &ornekler() {
  static const QStringList l{QStringLiteral("#047857"), QStringLiteral("#0F766E"), QStringLiteral("#1D4ED8"),
                             QStringLiteral("#7C3AED"), QStringLiteral("#BE185D"), QStringLiteral("#B91C1C"),
                             QStringLiteral("#C2410C"), QStringLiteral("#A16207"), QStringLiteral("#78350F"),
                             QStringLiteral("#334155")};
  return l;
}

}  // namespace site_renkleri
