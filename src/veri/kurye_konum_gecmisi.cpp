/*
 * Fetches a courier's recorded positions for a time span in one backend call and turns the rows
 * into points, keeping their order.
 */
#include "veri/kurye_konum_gecmisi.h"

#include <stdexcept>

#include "zemvar/agac.h"

namespace kurye_konum_gecmisi {

QList<Nokta> noktalar(const Json &cevap) {
  QList<Nokta> l;
  if (cevap.is_null()) return l;
  if (!cevap.is_array()) throw std::runtime_error("Konum geçmişi okunamadı.");
  for (const auto &s : cevap) {
    if (!s.is_object()) continue;
    const auto lat = json::gercekMi(json::uye(s, "lat"));
    const auto lng = json::gercekMi(json::uye(s, "lng"));
    // Coordinates are checked before the time: a row lacking either is dropped whatever its "z",
    // but with both present an unreadable "z" rejects the whole answer, including points already
    // read.
    if (!lat || !lng) continue;
    const auto z = json::tamSayiMi(json::uye(s, "z"));
    if (!z) throw std::runtime_error("Konum kaydının zamanı okunamadı.");
    l << Nokta{*lat, *lng, json::dogruMu(s, "s"), *z};
  }
  return l;
}

QCoro::Task<QList<Nokta>> oku(QString sahipTuru, QString sahipKod, QString tel, qint64 basMs, qint64 bitMs) {
  const Json arg = json::nesne("sahip_turu", json::ss(sahipTuru), "sahip_kod", json::ss(sahipKod), "t",
                               json::ss(tel), "bas_ms", basMs, "bit_ms", bitMs);
  co_return noktalar(co_await Agac::rpc(QStringLiteral("kurye_konum_gecmisi"), arg));
}

}  // namespace kurye_konum_gecmisi
