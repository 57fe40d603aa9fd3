/*
 * Reads weights from a serial scale's text and decodes the 13-digit labels printed for weighed
 * goods. agirlikOku and teraziEtiketi each take raw text and return nothing when it does not fit;
 * the item code from a label then goes to teraziKoduEsit to be compared with a product's barcode.
 * The patterns are static, so each is built once.
 */
#include "kurallar/terazi.h"

#include <QRegularExpression>
#include <cmath>

namespace terazi {
namespace {

// \d and \s stay ASCII here (no Unicode properties), which is what the
// scale and the barcode scanner send.
const QRegularExpression &satirAyraci() {
  static const QRegularExpression r(QStringLiteral("[\\r\\n\\x02\\x03]+"));
  return r;
}
const QRegularExpression &rakam() {
  static const QRegularExpression r(QStringLiteral("\\d"));
  return r;
}
const QRegularExpression &agirlikDeseni() {
  static const QRegularExpression r(QStringLiteral("(-?\\d+(?:[.,]\\d+)?)\\s*(kg|g)?"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r;
}
const QRegularExpression &etiketBicimi() {
  static const QRegularExpression r(QStringLiteral("^2[789]\\d{11}$"));
  return r;
}
const QRegularExpression &kisaKod() {
  static const QRegularExpression r(QStringLiteral("^2[789]\\d{5}$"));
  return r;
}

// Halves away from zero, as std::round does.
double ucBasamak(double x) { return std::round(x * 1000.0) / 1000.0; }

QString bastakiSifirsiz(QString s) {
  static const QRegularExpression sifirlar(QStringLiteral("^0+"));
  return s.remove(sifirlar);
}

}  // namespace

std::optional<double> agirlikOku(const QString &metin) {
  QString son;
  bool bulundu = false;
  // Each piece with a digit replaces the one before, so the last reading wins and an empty piece
  // after the final line break does no harm.
  for (const QString &parca : metin.split(satirAyraci())) {
    if (parca.contains(rakam())) {
      son = parca;
      bulundu = true;
    }
  }
  if (!bulundu) return std::nullopt;
  const QRegularExpressionMatch m = agirlikDeseni().match(son);
  if (!m.hasMatch()) return std::nullopt;
  QString sayi = m.captured(1);
  const bool ondalikli = sayi.contains(QLatin1Char('.')) || sayi.contains(QLatin1Char(','));
  sayi.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  double deger = sayi.toDouble(&tamam);
  if (!tamam || !std::isfinite(deger) || deger < 0) return std::nullopt;
  const QString birim = m.captured(2).toLower();
  // A bare whole number is grams, a bare decimal kilograms: "1250" and "1,250" both give 1.25,
  // "350 g" gives 0.35 and "2 kg" stays 2.
  if (birim == QLatin1String("g") || (birim.isEmpty() && !ondalikli)) deger /= 1000.0;
  return ucBasamak(deger);
}

std::optional<TeraziEtiketi> teraziEtiketi(const QString &kod) {
  const QString k = kod.trimmed();
  if (!etiketBicimi().match(k).hasMatch()) return std::nullopt;
  int toplam = 0;
  // The pattern has ensured 13 digits, so the indexing is in range. For 2712345012508 the weighted
  // sum is 62 and the check digit 8; the item code is 12345 and the value 01250, which is 1.25 kg.
  for (int i = 0; i < 12; ++i) toplam += (k.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
  const int denetim = (10 - toplam % 10) % 10;
  if (denetim != k.at(12).unicode() - '0') return std::nullopt;
  TeraziEtiketi e;
  e.urunKodu = k.mid(2, 5);
  const int deger = k.mid(7, 5).toInt();
  if (k.startsWith(QLatin1String("29")))
    e.fiyat = deger / 100.0;
  else
    e.agirlik = deger / 1000.0;
  return e;
}

bool teraziKoduEsit(const std::optional<QString> &barkod, const QString &urunKodu) {
  if (!barkod) return false;
  const QString b = barkod->trimmed();
  if (b == urunKodu) return true;
  // Labels pad the code to five digits, so a stored "123" matches "00123".
  if (bastakiSifirsiz(b) == bastakiSifirsiz(urunKodu)) return true;
  // A barcode may also hold the label's prefix and item code: "2712345" matches "12345".
  return kisaKod().match(b).hasMatch() && b.mid(2) == urunKodu;
}

}  // namespace terazi
