#include "zemvar/para.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace para {

namespace {

// One unit more in the last decimal place of a digit text, the point skipped:
// "12.34" gives "12.35", "9.99" gives "10.00".
std::string birEkle(std::string s) {
  for (auto i = s.size(); i-- > 0;) {
    if (s[i] == '.') continue;
    if (s[i] < '9') {
      ++s[i];
      return s;
    }
    s[i] = '0';
  }
  return "1" + s;
}

// The digits of a finite, non-negative amount rounded to `basamak` decimals,
// with a "." before the decimals when there are any.
//
// to_chars with a precision rounds the exact binary value correctly, but an
// exact tie goes to the even digit. A double lies exactly halfway between two
// neighbours with `basamak` decimals only when it times 2^(basamak+1) is an odd
// integer: then its basamak+1 decimals are exact, the last one is a 5, and the
// tie goes up.
std::string mutlakMetin(double mutlak, int basamak) {
  char tampon[400];                                        // DBL_MAX has 309 digits, and 13 more at most
  const double olcekli = std::ldexp(mutlak, basamak + 1);  // exact: a power of two
  const bool yarim =
      std::isfinite(olcekli) && std::floor(olcekli) == olcekli && std::fmod(olcekli, 2.0) == 1.0;
  if (!yarim) {
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, mutlak, std::chars_format::fixed, basamak);
    return std::string(tampon, r.ptr);
  }
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, mutlak, std::chars_format::fixed, basamak + 1);
  std::string s(tampon, r.ptr - 1);  // without the final "5"
  if (basamak == 0) s.pop_back();    // and without the point before it
  return birEkle(std::move(s));
}

struct Parcalar {
  bool eksi = false;  // the amount was below zero
  QString tam;        // integer digits
  QString kesir;      // decimals, maybe empty
};

// NaN and the infinities read as 0.
Parcalar parcala(double tutar, int basamak) {
  if (!std::isfinite(tutar)) tutar = 0;
  basamak = std::clamp(basamak, 0, 12);
  Parcalar p;
  p.eksi = tutar < 0;
  const std::string s = mutlakMetin(std::fabs(tutar), basamak);
  const auto nokta = s.find('.');
  p.tam = QString::fromLatin1(s.data(), qsizetype(nokta == std::string::npos ? s.size() : nokta));
  if (nokta != std::string::npos)
    p.kesir = QString::fromLatin1(s.data() + nokta + 1, qsizetype(s.size() - nokta - 1));
  return p;
}

bool sifirDisiVar(const Parcalar &p) {
  auto var = [](const QString &s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c != u'0'; });
  };
  return var(p.tam) || var(p.kesir);
}

QString gruplu(const QString &tam) {
  QString s;
  s.reserve(tam.size() + tam.size() / 3);
  for (qsizetype i = 0; i < tam.size(); ++i) {
    if (i > 0 && (tam.size() - i) % 3 == 0) s += QLatin1Char('.');
    s += tam[i];
  }
  return s;
}

QString isaret(const Parcalar &p) { return p.eksi && sifirDisiVar(p) ? QStringLiteral("-") : QString(); }

std::optional<double> sadeSayi(const QString &s, const QRegularExpression &bicim) {
  if (!bicim.match(s).hasMatch()) return std::nullopt;
  bool tamam = false;
  const double d = s.toDouble(&tamam);
  if (!tamam || !std::isfinite(d)) return std::nullopt;
  return d;
}

}  // namespace

double yuvarla(double tutar, int basamak) {
  if (!std::isfinite(tutar)) return 0;
  const std::string s = mutlakMetin(std::fabs(tutar), std::clamp(basamak, 0, 12));
  double d = 0;
  std::from_chars(s.data(), s.data() + s.size(), d);  // no locale: "." is the point
  if (d == 0) return 0;
  return tutar < 0 ? -d : d;
}

QString sayiTr(double sayi, int enAz, int enCok) {
  enCok = std::clamp(enCok, 0, 12);
  enAz = std::clamp(enAz, 0, enCok);
  Parcalar p = parcala(sayi, enCok);
  while (p.kesir.size() > enAz && p.kesir.endsWith(QLatin1Char('0'))) p.kesir.chop(1);
  const QString govde = p.kesir.isEmpty() ? gruplu(p.tam) : gruplu(p.tam) + QLatin1Char(',') + p.kesir;
  return isaret(p) + govde;
}

QString ondalikTr(const QString &sayiMetni) {
  static const QRegularExpression bicim(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
  const auto m = bicim.match(sayiMetni);
  if (!m.hasMatch()) return sayiMetni;
  const QString kesir = m.captured(3);
  return m.captured(1) + gruplu(m.captured(2)) + (kesir.isEmpty() ? QString() : QLatin1Char(',') + kesir);
}

QString konumTr(double lat, double lng, int basamak) {
  basamak = std::clamp(basamak, 0, 12);
  return sayiTr(lat, basamak, basamak) + QStringLiteral("; ") + sayiTr(lng, basamak, basamak);
}

QString tl2(double tutar, EksiSifir eksiSifir) {
  QString s = sayiTr(tutar, 2, 2);
  if (eksiSifir == EksiSifir::Yaz && std::isfinite(tutar) && tutar < 0 && !s.startsWith(QLatin1Char('-')))
    s.prepend(QLatin1Char('-'));
  return s + QStringLiteral(" ₺");
}

QString metin(double tutar) { return tl2(tutar, EksiSifir::Yaz); }

QString tlYazi(double tutar) { return sayiTr(tutar, 0, 2) + QStringLiteral(" TL"); }

QString tlIki(double tutar) {
  QString s = metin(tutar);
  s.chop(1);
  return s + QStringLiteral("TL");
}

QString tlSade(double tutar) { return sayiTr(tutar, 0, 2).remove(QLatin1Char('.')) + QStringLiteral(" TL"); }

QString liraYazi(double tutar) { return sayiTr(tutar, 0, 2) + QStringLiteral(" ₺"); }

QString tl0(double tutar) { return sayiTr(tutar, 0, 0) + QStringLiteral(" ₺"); }

QString tlTam(double tutar) { return sayiTr(tutar, 0, 0).remove(QLatin1Char('.')) + QStringLiteral(" TL"); }

QString tlTamGruplu(double tutar) { return sayiTr(tutar, 0, 0) + QStringLiteral(" TL"); }

QString ham(const QString &sayiMetni, Birim birim) {
  return sayiMetni + (birim == Birim::Lira ? QStringLiteral(" ₺") : QStringLiteral(" TL"));
}

QString varsa(const std::optional<double> &tutar, QString (*bicim)(double), const QString &yok) {
  if (!tutar || !std::isfinite(*tutar)) return yok;
  return bicim(*tutar);
}

QString virgullu(double tutar) {
  const Parcalar p = parcala(tutar, 2);
  return isaret(p) + p.tam + QLatin1Char(',') + p.kesir;
}

QString virgulluLira(double tutar) { return virgullu(tutar) + QStringLiteral(" ₺"); }

QString tlKisa(double tutar) {
  if (!std::isfinite(tutar)) return QStringLiteral("0 TL");
  if (std::fmod(tutar, 1.0) == 0.0) {
    const Parcalar p = parcala(tutar, 0);  // whole: its digits are exact
    return isaret(p) + p.tam + QStringLiteral(" TL");
  }
  const Parcalar p = parcala(tutar, 2);  // every amount below zero keeps its "-"
  return (p.eksi ? QStringLiteral("-") : QString()) + p.tam + QLatin1Char(',') + p.kesir +
         QStringLiteral(" TL");
}

QString kisaLira(double tutar) {
  QString s = tlKisa(tutar);
  s.chop(3);
  return s + QStringLiteral(" ₺");
}

std::optional<double> virgulluOku(const QString &metin) {
  static const QRegularExpression bicim(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  QString t = metin.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return sadeSayi(t, bicim);
}

std::optional<double> tutarOku(const QString &metin) {
  QString s;
  for (const QChar c : metin)
    if (!c.isSpace() && c != QChar(0x20BA)) s += c;
  if (s.endsWith(QStringLiteral("TL"), Qt::CaseInsensitive)) s.chop(2);
  if (s.isEmpty()) return std::nullopt;
  if (s.contains(QLatin1Char(','))) {
    s.remove(QLatin1Char('.'));
    s.replace(s.indexOf(QLatin1Char(',')), 1, QLatin1Char('.'));
  } else {
    static const QRegularExpression grupluBicim(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (grupluBicim.match(s).hasMatch()) s.remove(QLatin1Char('.'));
  }
  // A plain decimal number: optional sign, digits with at most one point.
  static const QRegularExpression sade(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  return sadeSayi(s, sade);
}

}  // namespace para
