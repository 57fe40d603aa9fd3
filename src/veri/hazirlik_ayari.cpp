/*
 * Fetches the preparation setting and turns the raw answer into display figures; rakamlar is oku
 * followed by rakamlarOku, which also works alone on an answer already held.
 */
#include "veri/hazirlik_ayari.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace hazirlik_ayari {

QCoro::Task<Json> oku(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("hazirlik_ayari"), a);
}

std::optional<Rakamlar> rakamlarOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  Rakamlar r;
  r.hazirlikDk = deger::adetMetni(json::uye(c, "hazirlikDk"));
  // Kept raw, as both the digits and the editor's text are derived from it.
  r.taban = json::uye(c, "tabanDk");
  r.tabanDk = deger::adetMetni(r.taban);
  r.tabanMetni = deger::metinHali(r.taban);
  r.ortalama = json::gercekMi(json::uye(c, "ortalama"), json::Metinden::Evet);
  return r;
}

QCoro::Task<std::optional<Rakamlar>> rakamlar(QString kod) {
  const Json c = co_await oku(std::move(kod));
  co_return rakamlarOku(c);
}

}  // namespace hazirlik_ayari
