/*
 * Reads the reservation list, turns one of its maps into a typed record and writes changes back. A
 * caller passes a map from oku to rezervasyon, then hands the record's id to durumYaz or
 * mutfagaVer, which drop the answer and report only by throwing.
 */
#include "veri/rezervasyonlar.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace rezervasyonlar {

QCoro::Task<Json> oku(QString kod) {
  Json f = Json::object();
  f["f"] = json::ss(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("rezerve_listesi"), f);
  Json l = Json::array();
  for (const Json &r : json::liste(c))
    if (r.is_object()) l.push_back(r);
  co_return l;
}

namespace {

// Null becomes nothing; any other value fills the optional, even when its text is empty.
std::optional<QString> yazisi(const Json &d) {
  if (d.is_null()) return std::nullopt;
  return deger::metinHali(d);
}

}  // namespace

Rezervasyon rezervasyon(const Json &r) {
  Rezervasyon o;
  // Kept as JSON so its type survives the round trip: a number 7 goes back as a number, not as
  // text.
  o.id = json::uye(r, "id");
  o.masa = yazisi(json::uye(r, "masa"));
  o.zaman = json::tamSayiMi(json::uye(r, "zaman"));
  o.ad = deger::metinHali(json::uye(r, "ad"));
  o.kisi = deger::adetMetni(json::uye(r, "kisi"));
  o.telefon = yazisi(json::uye(r, "telefon"));
  o.onSiparis = yazisi(json::uye(r, "onSiparis"));
  // The test is for null alone, so a siparisId of 0 would also count as set.
  o.mutfakta = !json::uye(r, "siparisId").is_null();
  return o;
}

QCoro::Task<> durumYaz(QString kod, Json id, QString durum) {
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["id"] = std::move(id);
  p["durum"] = json::ss(durum);
  co_await Agac::rpc(QStringLiteral("rezervasyon_durumu"), p);
}

QCoro::Task<> mutfagaVer(QString kod, Json id) {
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["id"] = std::move(id);
  co_await Agac::rpc(QStringLiteral("rezervasyon_mutfaga"), p);
}

}  // namespace rezervasyonlar
