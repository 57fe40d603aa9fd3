#include "ortak/kasa/kasa_ortak.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>

#include "ortak/ogeler/urun_simgesi.h"
#include "veri/isletme_profili.h"
#include "zemvar/deger.h"
#include "zemvar/metin.h"

namespace kasa_ortak {

QString sayiTr(double sayi, int enAz, int enCok) {
  if (!std::isfinite(sayi)) sayi = 0;
  enCok = std::clamp(enCok, 0, 12);
  enAz = std::clamp(enAz, 0, enCok);
  const bool eksi = sayi < 0;
  const QString sabit = QString::number(std::fabs(sayi), 'f', enCok);
  const qsizetype nokta = sabit.indexOf(QLatin1Char('.'));
  QString tam = nokta < 0 ? sabit : sabit.left(nokta);
  QString ondalik = nokta < 0 ? QString() : sabit.mid(nokta + 1);
  while (ondalik.size() > enAz && ondalik.endsWith(QLatin1Char('0'))) ondalik.chop(1);
  QString gruplu;
  for (qsizetype i = 0; i < tam.size(); ++i) {
    if (i > 0 && (tam.size() - i) % 3 == 0) gruplu += QLatin1Char('.');
    gruplu += tam[i];
  }
  QString sonuc = ondalik.isEmpty() ? gruplu : gruplu + QLatin1Char(',') + ondalik;
  static const QRegularExpression sifirDisi(QStringLiteral("[1-9]"));
  if (eksi && sonuc.contains(sifirDisi)) sonuc.prepend(QLatin1Char('-'));
  return sonuc;
}

QString tl2(double sayi) { return sayiTr(sayi, 2, 2) + QStringLiteral(" ₺"); }
QString tlYazi(double sayi) { return sayiTr(sayi, 0, 2) + QStringLiteral(" TL"); }
QString trKucuk(const QString &s) { return metin::kucukTr(s); }
QString trBuyuk(const QString &s) { return metin::buyukTr(s); }
bool rafProfiliMi(const QString &profil) { return isletme_profili::rafProfiliMi(profil); }

QString urunSimgesi(const QString &ad, const QString &grup) { return urun_simgesi::harfDuyarsiz(ad, grup); }

}  // namespace kasa_ortak

namespace kasa_ekrani {

double sayiOku(const Json &deger) {
  if (const auto d = json::gercekMi(deger)) return *d;
  if (deger.is_number()) return 0;  // not finite
  bool tamam = false;
  const double d = deger::metinHali(deger).trimmed().toDouble(&tamam);
  return tamam && std::isfinite(d) ? d : 0;
}

}  // namespace kasa_ekrani
