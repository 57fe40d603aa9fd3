#include "ortak/teslim/teslim_ilan_ayarlari.h"

#include "ortak/teslim/teslim_ortak.h"
#include "tema/para.h"
#include "zemvar/metin.h"

namespace teslim_ilan_ayarlari {

QString tl(double tutar) { return para::tlKisa(tutar); }

QString ikiH(qint64 sayi) { return metin::ikiHane(sayi); }

Json sayiGirdi(const QString &metin) {
  QString t = metin.trimmed();
  if (t.isEmpty()) return nullptr;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return teslim_ortak::sayi(json::ss(t));
}

}  // namespace teslim_ilan_ayarlari
