/*
 * Turns plan records into what the floor plan shows: places and sizes in centimetres or per cent,
 * chair rings, labels and colours. The functions share no changing state and write nothing back;
 * the fixed lists of names are built on first use and kept. A caller usually takes the size from
 * boyut and hands it to sandalyeler, so that the chairs follow the drawn edge of the table. Odd
 * input ends in a default, an empty text or nothing.
 */
#include "masalar/masalar_model.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "tema/masa_plani_renkleri.h"
#include "zemvar/mesai.h"

namespace masalar {

namespace {
constexpr double kEnBuyukMasa = 2000;
}  // namespace

double n(const Json &deger, double yedek) {
  // Only numbers and texts reach the parser, so null, booleans, lists and objects give `yedek`.
  if (deger.is_number()) return json::gercek(deger, yedek);
  if (deger.is_string()) return json::gercek(deger, yedek, json::Metinden::Evet);
  return yedek;
}

std::optional<qint64> i(const Json &deger) {
  if (!deger.is_number()) return std::nullopt;
  return json::tamSayiMi(deger);
}

QPointF konum(const PlanMasasi &masa, int sira) {
  if (masa.x && masa.y) return {*masa.x, *masa.y};
  // Six default spots to a row, 16 per cent apart, with rows 20 per cent apart: index 7 falls at
  // 26, 34. Both coordinates must be stored, since one alone is ignored.
  return {10.0 + 16.0 * (sira % 6), 14.0 + 20.0 * (sira / 6)};
}

QSizeF boyut(const PlanMasasi &masa) {
  const QString &sekil = masa.sekil;
  if (!masa.genVar) {
    // Seats count up to 12 only. Four seats give d = 100, so a square or round table is 100 by 100
    // cm and a rectangular one 180 by 80.
    const double c = std::min(masa.kisi, 12.0);
    const double d = 10 * c + 60;
    if (sekil == QLatin1String("dikdortgen")) return {1.8 * d, 0.8 * d};
    return {d, d};
  }
  // The plan draws a table into pictures of its size: a size from the
  // backend stays between 0 and 2,000 (the editor makes at most 600), so a
  // huge one cannot ask for a huge picture.
  const auto sinirli = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, kEnBuyukMasa) : 0.0; };
  const double g = sinirli(masa.gen);
  if (sekil == QLatin1String("yuvarlak")) return {g, g};
  // A width without a depth makes a square. The depth passes the same limit as the width.
  return {g, sinirli(masa.yuk.value_or(g))};
}

std::optional<PlanRezervasyonu> yakinRezervasyon(const PlanMasasi &masa, qint64 simdiMs) {
  for (const PlanRezervasyonu &r : masa.rezervasyonlar) {
    if (r.durum != QLatin1String("bekliyor")) continue;
    // 10,800,000 ms is three hours. The list order decides, not the nearest time, so the first
    // match wins.
    if (r.zaman - double(simdiMs) < 10800000.0) return r;
  }
  return std::nullopt;
}

QString saat(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("HH:mm"));
}

QString saatTam(qint64 ms) {
  static const char *const aylar[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                      "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
  const QDate g = t.date();
  return mesai::kisaGunAdi(g.dayOfWeek()) + QLatin1Char(' ') + QString::number(g.day()) + QLatin1Char(' ') +
         QString::fromUtf8(aylar[g.month() - 1]) + QLatin1Char(' ') + saat(ms);
}

QString metre(double cm) {
  QString s = QString::number(cm / 100.0, 'f', 2);
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // The point goes only after the zeros: "20.00" becomes "20." and then "20", while "1.05" stays
    // whole.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  // A tiny negative length such as -0.4 cm rounds to "-0.00" and would otherwise keep its sign.
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s + QStringLiteral(" m");
}

std::optional<QColor> renk(const QString &metin) {
  QString t = metin.trimmed();
  if (t.startsWith(QLatin1Char('#'))) t.remove(0, 1);
  // Fourteen digits and the leading FF make 16, the most that 64 bits hold.
  if (t.isEmpty() || t.size() > 14) return std::nullopt;
  bool tamam = false;
  // The FF in front makes a six-digit colour opaque: "1E90FF" reads as FF1E90FF. With eight digits
  // it lands above the low 32 bits and the mask drops it, so the text's own alpha stays.
  const quint64 v = (QStringLiteral("FF") + t).toULongLong(&tamam, 16);
  if (!tamam) return std::nullopt;
  return tema::masa_plani::renk(static_cast<QRgb>(v & 0xFFFFFFFFu));
}

QList<Sandalye> sandalyeler(const PlanMasasi &masa, double w, double h) {
  const int adet = std::clamp(masa.sandalye, 1, 20);
  QString sekil = masa.sekil;
  if (sekil.isEmpty()) sekil = QStringLiteral("kare");
  QList<Sandalye> s;
  const double ux = w / 2 + 30, uy = h / 2 + 30;
  // Spaces m chairs evenly and leaves the corners free: two chairs on a 120 cm side stand at -20
  // and 20 from its middle.
  auto boyunca = [](int k, int m, double uzunluk) { return (double(k) / (m + 1) - 0.5) * uzunluk; };
  auto ust = [&](int m) {
    for (int k = 1; k <= m; ++k) s << Sandalye{0, boyunca(k, m, w), -uy};
  };
  auto alt = [&](int m) {
    for (int k = 1; k <= m; ++k) s << Sandalye{180, boyunca(k, m, w), uy};
  };
  auto sag = [&](int m) {
    for (int k = 1; k <= m; ++k) s << Sandalye{90, ux, boyunca(k, m, h)};
  };
  auto sol = [&](int m) {
    for (int k = 1; k <= m; ++k) s << Sandalye{270, -ux, boyunca(k, m, h)};
  };
  if (sekil == QLatin1String("yuvarlak")) {
    for (int j = 0; j < adet; ++j) {
      // Starts at the top and goes clockwise, as y grows downwards. Adding 90 to the angle gives
      // the top chair turn 0.
      const double a = double(j) / adet * 2 * M_PI - M_PI / 2;
      s << Sandalye{a * 180 / M_PI + 90, std::cos(a) * ux, std::sin(a) * uy};
    }
  } else if (sekil == QLatin1String("dikdortgen")) {
    // From six chairs on, one sits at each short end: 8 chairs give 3 above, 3 below and 2 at the
    // ends. Five give 3 above and 2 below.
    const int uzun = adet < 6 ? adet : adet - 2;
    ust((uzun + 1) / 2);
    alt(uzun / 2);
    if (adet >= 6) {
      s << Sandalye{270, -ux, 0};
      s << Sandalye{90, ux, 0};
    }
  } else if (adet > 2) {
    int m[4] = {0, 0, 0, 0};  // top, right, bottom, left
    // Deals the chairs round the sides in turn: six chairs give 2, 2, 1, 1.
    for (int j = 0; j < adet; ++j) ++m[j % 4];
    ust(m[0]);
    alt(m[2]);
    sag(m[1]);
    sol(m[3]);
  } else {
    s << Sandalye{270, -ux, 0};
    if (adet == 2) s << Sandalye{90, ux, 0};
  }
  return s;
}

double yakala(double cm) { return std::round(cm / 10.0) * 10.0; }

QString sonrakiAd(const std::vector<PlanMasasi> &liste) {
  std::optional<qint64> en;
  for (const PlanMasasi &m : liste) {
    bool tamam = false;
    const qint64 v = m.ad.toLongLong(&tamam);
    // Only names that are whole numbers count: "3", "7" and "12a" lead to "8".
    if (tamam && (!en || v > *en)) en = v;
  }
  return QString::number(en ? *en + 1 : 1);
}

QString nesneAdi(const QString &tur) {
  static const QList<std::pair<QString, QString>> adlar{
      {"saksi", "Saksı"},       {"agac", "Ağaç"},         {"havuz", "Havuz"}, {"kasa", "Kasa"},
      {"kasiklik", "Kaşıklık"}, {"bar", "Bar"},           {"duvar", "Duvar"}, {"kapi", "Kapı"},
      {"pencere", "Pencere"},   {"merdiven", "Merdiven"}, {"wc", "WC"},       {"mutfak", "Mutfak"},
      {"sutun", "Sütun"},       {"sahne", "Sahne"},       {"tv", "TV"},       {"somine", "Şömine"},
      {"cocuk", "Oyun alanı"}};
  for (const auto &[k, ad] : adlar)
    if (k == tur) return ad;
  return {};
}

const QList<std::pair<QString, QString>> &zeminler() {
  static const QList<std::pair<QString, QString>> z{
      {"beyaz", "Beyaz"}, {"mermer", "Mermer"}, {"ahsap", "Ahşap"},  {"beton", "Beton"},
      {"cim", "Çim"},     {"karo", "Karo"},     {"koyu", "Lacivert"}};
  return z;
}

}  // namespace masalar
