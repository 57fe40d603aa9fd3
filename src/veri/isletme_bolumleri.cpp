/*
 * Fetches the section list and reads it strictly as a whole but loosely per field: one item that
 * is no map discards the list, while odd fields inside a map fall back to neutral values.
 */
#include "veri/isletme_bolumleri.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

BolumBilgisi BolumBilgisi::kayittan(const Json &k) {
  BolumBilgisi b;
  if (!k.is_object()) return b;
  auto al = [&](const char *a) -> Json {
    auto it = k.find(a);
    return it == k.end() ? Json() : *it;
  };
  b.bolum = deger::metinHali(al("bolum"));
  b.ad = deger::metinHali(al("ad"));
  b.aciklama = deger::metinHali(al("aciklama"));
  const Json acik = al("acik"), kanalAcik = al("kanalAcik"), uygun = al("uygun"), kanal = al("kanal");
  b.acik = json::dogruMu(acik);
  // These two test for false and not for true, so a key that was not sent keeps the default of
  // true, while `acik` needs a real true.
  b.kanalAcik = !json::yanlisMi(kanalAcik);
  b.uygun = !json::yanlisMi(uygun);
  if (kanal.is_string() && !kanal.get<std::string>().empty()) b.kanal = json::qs(kanal.get<std::string>());
  return b;
}

namespace isletme_bolumleri {

QCoro::Task<std::optional<QList<BolumBilgisi>>> oku(QString kod) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  Json cevap = co_await Agac::rpc(QStringLiteral("bolumlerim"), arg);
  // A null answer means no sections and gives an empty list, which callers can tell from the
  // nothing of an unreadable answer.
  if (cevap.is_null()) cevap = Json::array();
  if (!cevap.is_array()) co_return std::nullopt;
  QList<BolumBilgisi> l;
  for (const auto &k : cevap) {
    if (!k.is_object()) co_return std::nullopt;
    l.append(BolumBilgisi::kayittan(k));
  }
  co_return l;
}

}  // namespace isletme_bolumleri
