// Loyalty at the register: the customer's phone, coupon, points and gift.
#pragma once
#include <QString>

namespace kasa_sadakat {

// True when at least 10 digits remain after every non-digit is removed.
bool telefonTamam(const QString &telefon);

}  // namespace kasa_sadakat
