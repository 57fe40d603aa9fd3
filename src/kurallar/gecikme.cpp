/*
 * Grades how long pool packages have waited and builds warnings for ready ones without a courier.
 * The thresholds live in one function-local static that gecikmeEsikleriniAyarla overwrites; the
 * grading and the warnings copy it on each call, so new values count from the next call. Both take
 * the current time as an argument and share paketBeklemeDk for the minutes.
 */
#include "kurallar/gecikme.h"

#include <cmath>
#include <limits>

namespace gecikme {

namespace {

GecikmeEsikleri &gecikmeEsikDeposu() {
  static GecikmeEsikleri e;
  return e;
}

int esikDegeri(const Json &ayarlar, const char *ad, int varsayilan) {
  if (!ayarlar.is_object()) return varsayilan;
  const auto it = ayarlar.find(ad);
  if (it == ayarlar.end() || !it->is_number()) return varsayilan;
  if (it->is_number_integer()) {
    // Unsigned values are capped before the cast, because one above the signed 64-bit range would
    // turn negative.
    const auto v = it->is_number_unsigned()
                       ? qint64(std::min<quint64>(it->get<quint64>(), quint64(INT32_MAX)))
                       : it->get<qint64>();
    return int(std::clamp<qint64>(v, INT32_MIN, INT32_MAX));
  }
  const double d = it->get<double>();
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (!std::isfinite(d)) return varsayilan;
  return int(std::clamp(std::trunc(d), double(INT32_MIN), double(INT32_MAX)));
}

bool hazirMi(const HavuzPaketi &p) { return havuz::str(p.ham(), "durum") == QLatin1String("hazir"); }

}  // namespace

QString seviyeMetni(GecikmeSeviyesi s) {
  switch (s) {
    case GecikmeSeviyesi::yok:
      return QStringLiteral("GecikmeSeviyesi.yok");
    case GecikmeSeviyesi::sari:
      return QStringLiteral("GecikmeSeviyesi.sari");
    case GecikmeSeviyesi::kirmizi:
      return QStringLiteral("GecikmeSeviyesi.kirmizi");
  }
  return {};
}

void gecikmeEsikleriniAyarla(const Json &ayarlar) {
  // Starting from a fresh set means a key absent from the map goes back to its default instead of
  // keeping the earlier value.
  GecikmeEsikleri e;
  e.hazir = esikDegeri(ayarlar, "hazir", 5);
  e.havuz = esikDegeri(ayarlar, "havuz", 15);
  e.kirmizi = esikDegeri(ayarlar, "kirmizi", 45);
  gecikmeEsikDeposu() = e;
}

GecikmeEsikleri esikler() { return gecikmeEsikDeposu(); }

qint64 paketBeklemeDk(const HavuzPaketi &paket, qint64 simdiMs) {
  qint64 baslangic = paket.zaman();
  if (hazirMi(paket)) {
    if (auto h = paket.hazirZamani(); h && *h > 0) baslangic = *h;
  }
  // Integer division in C++ truncates toward zero, as the rule asks.
  return (simdiMs - baslangic) / 60000;
}

GecikmeSeviyesi paketGecikmeSeviyesi(const HavuzPaketi &paket, qint64 simdiMs) {
  const GecikmeEsikleri e = gecikmeEsikDeposu();
  const qint64 m = paketBeklemeDk(paket, simdiMs);
  // Red is tested first and for every state. With the defaults, a ready package turns yellow at 5
  // minutes, one in preparation at 15, and both turn red at 45.
  if (m >= e.kirmizi) return GecikmeSeviyesi::kirmizi;
  const int esik = hazirMi(paket) ? e.hazir : e.havuz;
  return m < esik ? GecikmeSeviyesi::yok : GecikmeSeviyesi::sari;
}

QList<GecikmeUyarisi> paketGecikmeleri(const QList<HavuzPaketi> &paketler, qint64 simdiMs) {
  const GecikmeEsikleri e = gecikmeEsikDeposu();
  QList<GecikmeUyarisi> sonuc;
  for (const auto &p : paketler) {
    if (p.kuryeTel || !hazirMi(p)) continue;
    const qint64 dk = paketBeklemeDk(p, simdiMs);
    if (dk < e.hazir) continue;
    QString no = havuz::str(p.ham(), "adisyonNo");
    if (no.isEmpty()) no = QStringLiteral("yok");
    // The key holds the package id and not the minutes, so it stays the same while the text
    // changes.
    sonuc.append({QStringLiteral("hazir-") + p.id, QStringLiteral("Adisyon ") + no +
                                                       QStringLiteral(": hazırda ") + QString::number(dk) +
                                                       QStringLiteral(" dk'dır bekliyor")});
  }
  return sonuc;
}

}  // namespace gecikme
