/*
 * Gives map drawing its colours through small stateless functions, some fixed here and some read
 * from theme roles at each call. Two of them convert input: a palette index and a colour written
 * as text.
 */
#include "tema/harita_renkleri.h"

#include "tema/tema.h"

namespace harita_renkleri {
QColor isaretKenari() { return QColor(0xFF, 0xFF, 0xFF); }
// An opacity outside 0 to 255 makes the QColor invalid.
QColor golge(int opaklik) { return QColor(0, 0, 0, opaklik); }
QColor merkezRozeti() { return tema::renk(tema::Rol::basariKoyu); }
QColor merkezNoktasi() { return QColor(0x11, 0x18, 0x27); }
QColor atifZemini() { return QColor(0xFF, 0xFF, 0xFF, 0xC8); }
QColor paket() { return tema::renk(tema::Rol::hata); }
QColor ilanKuryesi() { return QColor(0xEA, 0x58, 0x0C); }
QColor kurye() { return QColor(0x25, 0x63, 0xEB); }
QColor notYazisi() { return tema::renk(tema::Rol::metinOrta); }
QColor acikKenar() { return tema::renk(tema::Rol::kutuKenari); }
QColor yariBeyaz(int opaklik) { return QColor(0xFF, 0xFF, 0xFF, opaklik); }
QColor etiketYazisi() { return QColor(0x11, 0x18, 0x27); }
QColor teslimEdildi() { return tema::renk(tema::Rol::basari); }
QColor yolda() { return QColor(0xEA, 0x58, 0x0C); }
// The last value is alpha: 0x38 is 56 of 255, about 22 %, so the map shows through.
QColor merkezDairesi() { return QColor(0x04, 0x78, 0x57, 0x38); }
QColor yeniMerkezDairesi() { return QColor(0xDC, 0x26, 0x26, 0x38); }
QColor bos() { return QColor(0, 0, 0, 0); }
QColor kuryePaleti(int i) {
  static const QRgb p[10] = {0x2563EB, 0xDC2626, 0x7C3AED, 0xEA580C, 0x0891B2,
                             0xDB2777, 0x65A30D, 0x9333EA, 0x0D9488, 0xB45309};
  // The remainder of a negative int is negative in C++, so 10 is added before the second modulo:
  // -1 gives 9, and 12 gives 2.
  return QColor::fromRgb(p[((i % 10) + 10) % 10]);
}
QColor havuzSutunu() { return tema::renk(tema::Rol::uyari); }
QColor hazirSutunu() { return tema::renk(tema::Rol::basariKoyu); }
QColor metindenRenk(const QString &metin) {
  // Eight digits are read with alpha first.
  QColor c(metin.trimmed());
  return c;
}
}  // namespace harita_renkleri
