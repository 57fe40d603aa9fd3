/*
 * Maps each meaning on the order board to a fixed colour, and a platform key to that platform's
 * colour. Nothing here reads the selected theme.
 */
#include "tema/tema_siparis.h"

#include <QHash>
#include <QString>

namespace tema::siparis {

// The values carry no alpha byte; QColor built from a QRgb ignores alpha, so they are opaque.
// Without a default branch the compiler can warn about an enumerator that has no case.
QColor renk(Renk r) {
  switch (r) {
    case Renk::masasizZemin: return QColor(0xF4F4F5);
    case Renk::odenmisZemin: return QColor(0xD1FAE5);
    case Renk::odenmemisZemin: return QColor(0xFEF3C7);
    case Renk::odenmisMetin: return QColor(0x065F46);
    case Renk::odenmemisMetin: return QColor(0x78350F);
    case Renk::rezervasyonMetni: return QColor(0x0369A1);
    case Renk::gelalMetni: return QColor(0x7C3AED);
    case Renk::uyariRozeti: return QColor(0xDC2626);
    case Renk::cozulduRozeti: return QColor(0x059669);
    case Renk::hazirUzakZemin: return QColor(0xECFDF5);
    case Renk::hazirUzakMetin: return QColor(0x065F46);
    case Renk::hazirYakinZemin: return QColor(0xFEF3C7);
    case Renk::hazirYakinMetin: return QColor(0x78350F);
    case Renk::hazirZamaniZemin: return QColor(0x059669);
    case Renk::gecikmeZemin: return QColor(0xDC2626);
    case Renk::hazirOldu: return QColor(0x047857);
    case Renk::basariDugme: return QColor(0x10B981);
    case Renk::hataDugme: return QColor(0xDC2626);
    case Renk::whatsapp: return QColor(0x25D366);
    case Renk::rezervasyonGecti: return QColor(0xFFFBEB);
    case Renk::rezervasyonBekler: return QColor(0xF0F9FF);
    case Renk::koyuSari: return QColor(0xB45309);
    case Renk::koyuMavi: return QColor(0x1E3A8A);
    case Renk::notSeridi: return QColor(0xE0F2FE);
    case Renk::platformKutusu: return QColor(0xFFF7ED);
    case Renk::platformKenar: return QColor(0xFB923C);
    case Renk::aramaKenar: return QColor(0x34D399);
    case Renk::siz: return QColor(0x0369A1);
  }
  // Reached only by a value outside the enumerators; the colour is then invalid, and css() would
  // turn it into "#000000".
  return {};
}

QString css(Renk r) { return renk(r).name(QColor::HexRgb); }

QColor platformRengi(const QString &anahtar) {
  static const QHash<QString, QRgb> tablo = {
      {QStringLiteral("trendyol"), 0xF97316},
      {QStringLiteral("yemeksepeti"), 0xDB2777},
      {QStringLiteral("getir"), 0x7C3AED},
      {QStringLiteral("migros"), 0xD97706},
  };
  // The match is exact and case-sensitive: "getir" is found, "Getir" gives the invalid colour,
  // which callers can test with isValid().
  const auto i = tablo.constFind(anahtar);
  return i == tablo.constEnd() ? QColor() : QColor(*i);
}

}  // namespace tema::siparis
