// Least form until its own screen lands.
#include "ortak/kasa/kasa_ortak.h"

#include <algorithm>
#include <cmath>

#include "veri/isletme_profili.h"
#include "zemvar/metin.h"

namespace kasa_ortak {

QString sayiTr(double sayi, int enAz, int enCok) {
  if (!std::isfinite(sayi)) return QStringLiteral("0");
  enCok = std::clamp(enCok, 0, 9);
  enAz = std::clamp(enAz, 0, enCok);
  const double carpan = std::pow(10.0, enCok);
  const double olcekli = sayi * carpan;
  if (std::fabs(olcekli) > 9e17) return QString::number(sayi, 'f', enAz);
  const long long n = std::llround(olcekli);
  const bool eksi = n < 0;
  const unsigned long long m = eksi ? static_cast<unsigned long long>(-(n + 1)) + 1 : static_cast<unsigned long long>(n);
  const unsigned long long p = static_cast<unsigned long long>(std::llround(carpan));
  QString tam = QString::number(m / p);
  QString kesir = enCok > 0 ? QString::number(m % p).rightJustified(enCok, QLatin1Char('0')) : QString();
  while (kesir.size() > enAz && kesir.endsWith(QLatin1Char('0'))) kesir.chop(1);
  for (int i = tam.size() - 3; i > 0; i -= 3) tam.insert(i, QLatin1Char('.'));
  QString s = tam;
  if (!kesir.isEmpty()) s += QLatin1Char(',') + kesir;
  if (eksi && m != 0) s.prepend(QLatin1Char('-'));
  return s;
}

QString tl2(double sayi) { return sayiTr(sayi, 2, 2) + QStringLiteral(" ₺"); }

QString trKucuk(const QString &metin) { return metin::kucukTr(metin); }

bool rafProfiliMi(const std::optional<QString> &profil) {
  return isletme_profili::rafProfiliMi(profil.value_or(QString()));
}

}  // namespace kasa_ortak
