/*
 * Turns numbers read from Json into integers, by bare casts or through json helpers, while oran
 * stays a double.
 */
#include "ortak/stok/stok_ortak.h"

qint64 an(const Json &j) { return qint64(stok_ortak::sN(j)); }
int saat(const Json &h) { return int(muhasebe::nd(json::uye(h, "s"))); }
QString kisi(const Json &m) { return QString::number(static_cast<qint64>(std::trunc(n(m, 4)))); }
// An empty result counts as 0 and a whole part of 75 becomes 60; negatives pass unchanged.
int dk(const Json &j) { return static_cast<int>(std::min<qint64>(json::tamKisim(sN(j)).value_or(0), 60)); }
// qint64(sN(j)) in a comment is not read.
double oran(const Json &j) { return sN(j) * 2; }
qint64 bitis(const Json &j) { return json::msMi(stok_ortak::sN(j)).value_or(0); }
