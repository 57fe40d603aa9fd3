// Least form until its own screen lands.
#include "ortak/kasa/kasa_ortak.h"

#include <cmath>

#include "veri/isletme_profili.h"

namespace kasa_ortak {

QString sayiTr(double sayi, int enAz, int enCok) {
  if (!std::isfinite(sayi)) return QStringLiteral("0");
  const double olcek = std::pow(10.0, enCok);
  const double yuvarlak = std::round(std::abs(sayi) * olcek);
  const double tam = std::floor(yuvarlak / olcek);
  const qint64 kesir = static_cast<qint64>(yuvarlak - tam * olcek);
  QString rakam = QString::number(tam, 'f', 0);
  QString gruplu;
  for (int i = 0; i < rakam.size(); ++i) {
    if (i > 0 && (rakam.size() - i) % 3 == 0) gruplu += QLatin1Char('.');
    gruplu += rakam[i];
  }
  QString ondalik = enCok > 0 ? QString::number(kesir).rightJustified(enCok, QLatin1Char('0')) : QString();
  while (ondalik.size() > enAz && ondalik.endsWith(QLatin1Char('0'))) ondalik.chop(1);
  const bool sifir = yuvarlak == 0;
  QString s = (sayi < 0 && !sifir ? QStringLiteral("-") : QString()) + gruplu;
  if (!ondalik.isEmpty()) s += QLatin1Char(',') + ondalik;
  return s;
}

QString tl2(double sayi) { return sayiTr(sayi, 2, 2) + QStringLiteral(" ₺"); }
QString tlYazi(double sayi) { return sayiTr(sayi, 0, 2) + QStringLiteral(" TL"); }
bool rafProfiliMi(const QString &profil) { return isletme_profili::rafProfiliMi(profil); }

}  // namespace kasa_ortak
