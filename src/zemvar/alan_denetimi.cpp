/*
 * Turns the text typed into a form field into a value, a message or both. The number rules share
 * one path: sadeHali brings the text to one plain form, sayiDenetle weighs emptiness, readability
 * and decimals in that order, and sinirla tests the bounds last. Phone, tax number and date have
 * their own parsers, each refusing what it can't read. The Kural makers at the end wrap these same
 * checks as closures that pass on the message alone, so a change to a check reaches the forms
 * through both.
 */
#include "zemvar/alan_denetimi.h"

#include <QRegularExpression>
#include <cmath>

namespace alan_denetimi {

namespace {

const QString kBos = QStringLiteral("Bu alan boş bırakılamaz.");

// The text as a plain decimal number ("1234.50"), or nothing.
std::optional<QString> sadeHali(const QString &metin) {
  // Both decimal marks become a point before the pattern looks. "1.234,50" thus turns into
  // "1.234.50" and is refused for its second point, while "1.234" counts as a number with three
  // decimals.
  QString s = metin.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  static const QRegularExpression sade(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (s.isEmpty() || !sade.match(s).hasMatch()) return std::nullopt;
  return s;
}

// Counted on the text, not on the double, so trailing zeros count: "12.500" has 3 and "12." has 0.
int ondalikHanesi(const QString &sade) {
  const qsizetype n = sade.indexOf(QLatin1Char('.'));
  return n < 0 ? 0 : int(sade.size() - n - 1);
}

// The bounds and the unit ("" or " TL") of a number field.
Sonuc sinirla(double d, double enAz, double enFazla, const QString &birim) {
  if (d > enFazla)
    return {std::nullopt,
            QStringLiteral("En fazla ") + sinirMetni(enFazla) + birim + QStringLiteral(" olabilir.")};
  if (d < enAz) {
    // A lower bound of zero gets its own wording, as "at least 0" would say less plainly that a
    // minus sign is the trouble.
    if (enAz == 0) return {std::nullopt, QStringLiteral("Eksi olamaz.")};
    return {std::nullopt, QStringLiteral("En az ") + sinirMetni(enAz) + birim + QStringLiteral(" olabilir.")};
  }
  return {d, QString()};
}

Sonuc sayiDenetle(const QString &metin, bool gerekliMi, double enFazla, double enAz, int hane,
                  const QString &okunamadi, const QString &birim) {
  // An empty optional field gives neither value nor message: gecerli() is then true while deger
  // holds nothing, so a caller must test deger before reading it.
  if (metin.trimmed().isEmpty()) return {std::nullopt, gerekliMi ? kBos : QString()};
  const auto s = sadeHali(metin);
  if (!s) return {std::nullopt, okunamadi};
  const double d = s->toDouble();
  // A long enough run of digits matches the pattern yet overflows to infinity.
  if (!std::isfinite(d)) return {std::nullopt, okunamadi};
  if (ondalikHanesi(*s) > hane) {
    // For whole numbers the okunamadi text already asks for one; a limit of "0 decimals" would
    // read oddly.
    if (hane == 0) return {std::nullopt, okunamadi};
    return {std::nullopt, QStringLiteral("Virgülden sonra en fazla ") + QString::number(hane) +
                              QStringLiteral(" hane olur.")};
  }
  return sinirla(d, enAz, enFazla, birim);
}

}  // namespace

// Reads by the same pattern as the rules, but without their limits on decimals and size.
std::optional<double> sayiOku(const QString &metin) {
  const auto s = sadeHali(metin);
  if (!s) return std::nullopt;
  const double d = s->toDouble();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

Sonuc tutar(const QString &metin, bool gerekliMi, double enFazla, double enAz) {
  return sayiDenetle(metin, gerekliMi, enFazla, enAz, 2,
                     QStringLiteral("Tutarı rakamla yazın (ör. 1250,50)."), QStringLiteral(" TL"));
}

Sonuc adet(const QString &metin, bool gerekliMi, double enFazla, double enAz) {
  return sayiDenetle(metin, gerekliMi, enFazla, enAz, 0, QStringLiteral("Tam sayı yazın (ör. 12)."),
                     QString());
}

Sonuc miktar(const QString &metin, bool gerekliMi, double enFazla, double enAz) {
  return sayiDenetle(metin, gerekliMi, enFazla, enAz, 3, QStringLiteral("Miktarı rakamla yazın (ör. 2,5)."),
                     QString());
}

// Strips at most one prefix, then demands exactly ten digits. "+90 (532) 111-22-33" loses its
// separators, then "+90", and comes back as "05321112233". The branches exclude each other, so
// "+90 0532..." keeps its 0 and fails the pattern.
QString telefonHali(const QString &metin) {
  QString s = metin.trimmed();
  static const QRegularExpression ayrac(QStringLiteral("[\\s\\-\\.\\(\\)]"));
  s.remove(ayrac);
  if (s.startsWith(QLatin1Char('+'))) {
    if (!s.startsWith(QStringLiteral("+90"))) return {};
    s = s.mid(3);
  } else if (s.size() == 12 && s.startsWith(QStringLiteral("90"))) {
    s = s.mid(2);
  } else if (s.size() == 11 && s.startsWith(QLatin1Char('0'))) {
    s = s.mid(1);
  }
  static const QRegularExpression on(QStringLiteral("^[2-5]\\d{9}$"));
  if (!on.match(s).hasMatch()) return {};
  return QLatin1Char('0') + s;
}

QString telefon(const QString &metin, bool gerekliMi, bool cep) {
  if (metin.trimmed().isEmpty()) return gerekliMi ? kBos : QString();
  const QString t = telefonHali(metin);
  if (t.isEmpty()) return QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33).");
  // Index 0 is the "0" that telefonHali put in front, so index 1 is the number's first own digit.
  if (cep && t.at(1) != QLatin1Char('5'))
    return QStringLiteral("Cep telefonu 05 ile başlar (ör. 0532 111 22 33).");
  return {};
}

QString vergiNo(const QString &metin, bool gerekliMi) {
  QString r;
  // isDigit also accepts digits of other scripts; the ASCII limit keeps the subtraction of '0'
  // below within 0 to 9.
  for (QChar c : metin)
    if (c.isDigit() && c.unicode() < 128) r.append(c);
  // Emptiness is judged after the filter, so a text without a single digit counts as empty. A
  // required one gets the length message, not kBos.
  if (r.isEmpty() && !gerekliMi) return {};
  if (r.size() != 10 && r.size() != 11)
    return QStringLiteral("Vergi numarası 10 haneli olmalı (şahıs işletmesinde 11 haneli TC no).");
  if (r.size() == 11) {
    int h[11];
    for (int i = 0; i < 11; ++i) h[i] = r.at(i).unicode() - '0';
    // Worked on 123456789: tek is 25 and cift 20, so 25 * 7 - 20 = 155 gives 5 as the tenth digit;
    // the first ten then add up to 50, which gives 0 as the eleventh.
    const int tek = h[0] + h[2] + h[4] + h[6] + h[8];
    const int cift = h[1] + h[3] + h[5] + h[7];
    int toplam = 0;
    for (int i = 0; i < 10; ++i) toplam += h[i];
    // The difference can be negative, and % keeps the sign: -29 % 10 is -9, which the added 10
    // turns into 1.
    if (h[0] == 0 || ((tek * 7 - cift) % 10 + 10) % 10 != h[9] || toplam % 10 != h[10])
      return QStringLiteral("TC kimlik numarası geçerli değil; rakamlarını kontrol edin.");
  }
  return {};
}

QString gerekli(const QString &metin) { return metin.trimmed().isEmpty() ? kBos : QString(); }

// The pattern settles only the shape; QDate itself turns a day such as 31.02.2024 into an invalid
// date.
QDate tarihOku(const QString &metin) {
  const QString t = metin.trimmed();
  static const QRegularExpression noktali(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  static const QRegularExpression tireli(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
  if (const auto m = noktali.match(t); m.hasMatch())
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  if (const auto m = tireli.match(t); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return {};
}

QString tarih(const QString &metin, bool gerekliMi, QDate enErken, QDate enGec) {
  const QString t = metin.trimmed();
  if (t.isEmpty()) return gerekliMi ? kBos : QString();
  // Tested apart from tarihOku, which gives an invalid date both for a wrong shape and for an
  // impossible day; this way each gets its own message. The pattern must accept the same shapes as
  // the two in tarihOku.
  static const QRegularExpression bicim(
      QStringLiteral("^(\\d{1,2}\\.\\d{1,2}\\.\\d{4}|\\d{4}-\\d{2}-\\d{2})$"));
  if (!bicim.match(t).hasMatch()) return QStringLiteral("Tarihi gg.aa.yyyy biçiminde yazın.");
  const QDate g = tarihOku(t);
  if (!g.isValid()) return QStringLiteral("Takvimde böyle bir gün yok.");
  const QString b = QStringLiteral("dd.MM.yyyy");
  // A default QDate is invalid and means no bound on that side; the bounds themselves are allowed
  // days.
  if (enErken.isValid() && g < enErken)
    return QStringLiteral("En erken ") + enErken.toString(b) + QStringLiteral(" olabilir.");
  if (enGec.isValid() && g > enGec)
    return QStringLiteral("En geç ") + enGec.toString(b) + QStringLiteral(" olabilir.");
  return {};
}

// The closures copy the limits, so a rule may outlive the call that made it.
Kural tutarKurali(bool g, double enFazla, double enAz) {
  return [=](const QString &m) { return tutar(m, g, enFazla, enAz).hata; };
}
Kural adetKurali(bool g, double enFazla, double enAz) {
  return [=](const QString &m) { return adet(m, g, enFazla, enAz).hata; };
}
Kural miktarKurali(bool g, double enFazla, double enAz) {
  return [=](const QString &m) { return miktar(m, g, enFazla, enAz).hata; };
}
Kural telefonKurali(bool g, bool cep) {
  return [=](const QString &m) { return telefon(m, g, cep); };
}
Kural vergiNoKurali(bool g) {
  return [=](const QString &m) { return vergiNo(m, g); };
}
Kural gerekliKurali() {
  return [](const QString &m) { return gerekli(m); };
}
// Passes no bounds, so a day is refused only for its shape or for not being in the calendar.
Kural tarihKurali(bool g) {
  return [=](const QString &m) { return tarih(m, g); };
}

QString sinirMetni(double sayi) {
  const bool eksi = sayi < 0;
  const double m = std::fabs(sayi);
  const qint64 tam = qint64(std::floor(m));
  QString t = QString::number(tam);
  // Works from the right, so earlier insertions don't shift later ones: "10000000" becomes
  // "10000.000", then "10.000.000".
  for (qsizetype i = t.size() - 3; i > 0; i -= 3) t.insert(i, QLatin1Char('.'));
  const double kesir = m - double(tam);
  if (kesir > 1e-9) {
    // For 2.5 the fraction prints as "0.500"; dropping "0." and the end zeros leaves "5", hence
    // "2,5".
    QString k = QString::number(kesir, 'f', 3).mid(2);
    while (k.endsWith(QLatin1Char('0'))) k.chop(1);
    if (!k.isEmpty()) t += QLatin1Char(',') + k;
  }
  return (eksi ? QStringLiteral("-") : QString()) + t;
}

}  // namespace alan_denetimi
