/*
 * Supplies fixed map colours, written as alpha, red, green, blue. They go through fromRgba()
 * because fromRgb() would ignore the alpha byte.
 */
#include "tema/bolge_renkleri.h"

#include <algorithm>
#include <cmath>

namespace bolge_renkleri {
QColor odak() { return QColor::fromRgba(0xFF047857); }
QColor diger() { return QColor::fromRgba(0xFF34D399); }
QColor digerKenar() { return QColor::fromRgba(0xD9059669); }
QColor teslim() { return QColor::fromRgba(0xFF6EE7B7); }
QColor teslimKenar() { return QColor::fromRgba(0xFF047857); }
QColor teslimDuzeni() { return QColor::fromRgba(0xFF10B981); }
QColor odakEtiketi() { return QColor::fromRgba(0xFFFACC15); }
QColor digerEtiketi() { return QColor::fromRgba(0xD9FDE68A); }
QColor etiketGolgesi() { return QColor::fromRgba(0xCC000000); }
QColor tutamacKenari() { return QColor::fromRgba(0xFFFFFFFF); }
QColor tutamacGolgesi() { return QColor::fromRgba(0x66000000); }
QColor haritaKenari() { return QColor::fromRgba(0xFFD4D4D8); }
QColor acikKenar() { return QColor::fromRgba(0xFFD4D4D8); }
QColor saydam(const QColor &renk, double opaklik) {
  QColor c = renk;
  // The opacity scales the colour's own alpha instead of replacing it: 0.5 on digerKenar(),
  // already about 0.85 opaque, gives about 0.43. Values outside 0 to 1 are clamped first.
  c.setAlphaF(float(std::clamp(opaklik, 0.0, 1.0) * renk.alphaF()));
  return c;
}
}  // namespace bolge_renkleri
