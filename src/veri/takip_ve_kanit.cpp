/*
 * Reads and writes the tracking and proof settings of a business. `takipYaz` and `kanitYaz` each
 * send only their own part through `yaz`. Maps that come back, from a read or a write, become
 * records through the same `ayarlar`.
 */
#include "veri/takip_ve_kanit.h"

#include <stdexcept>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace takip_ve_kanit {

namespace {
QCoro::Task<std::optional<Ayarlar>> yaz(QString kod, Json ayar) {
  const Json a = json::nesne("f", json::ss(kod), "ayar", std::move(ayar));
  const Json cevap = co_await Agac::rpc(QStringLiteral("takip_ve_kanit_ayarla"), a);
  // Nothing is returned here rather than default settings, so that a caller does not take an
  // unreadable answer for "all off".
  if (!cevap.is_object()) co_return std::nullopt;
  co_return ayarlar(cevap);
}
}  // namespace

Ayarlar ayarlar(const Json &kayit) {
  Ayarlar a;
  a.takip = json::dogruMu(kayit, "takipBaglantisi");
  const Json &k = json::uye(kayit, "teslimKaniti");
  // `contains` comes first because reading a missing key of a const object is undefined in
  // nlohmann::json. Without a kind the default "yok" stays.
  if (k.is_object() && k.contains("tur")) a.kanitTuru = deger::metinHali(k["tur"]);
  a.kapidaOdemede = json::dogruMu(k, "kapidaOdemede");
  return a;
}

QCoro::Task<Ayarlar> oku(QString kod) {
  const Json cevap =
      co_await Agac::rpc(QStringLiteral("takip_ve_kanit_ayarlari"), json::nesne("f", json::ss(kod)));
  if (!cevap.is_object() && !cevap.is_null()) throw std::runtime_error("Takip ve kanıt ayarları okunamadı.");
  co_return ayarlar(cevap);
}

QCoro::Task<std::optional<Ayarlar>> takipYaz(QString kod, bool acik) {
  Json ayar = json::nesne("takipBaglantisi", acik);
  co_return co_await yaz(std::move(kod), std::move(ayar));
}

QCoro::Task<std::optional<Ayarlar>> kanitYaz(QString kod, QString tur, bool kapidaOdemede) {
  Json ayar = json::nesne("teslimKaniti", json::nesne("tur", json::ss(tur), "kapidaOdemede", kapidaOdemede));
  co_return co_await yaz(std::move(kod), std::move(ayar));
}

}  // namespace takip_ve_kanit
