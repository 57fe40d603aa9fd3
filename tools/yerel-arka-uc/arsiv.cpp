// The disk archive of a scenario with "arsiv": per business and table a list
// of history records that are not yet on disk. "arsiv_parcasi" hands out the
// next "adet" of them after the confirmed position, "arsiv_yazildi" confirms a
// page and moves the position past it. A page that is handed out but never
// confirmed is handed out again, as the backend does, so a writer that loses
// a confirmation writes those records twice.
#include <set>

#include "arka_uc.h"
#include "yardimci.h"

using namespace yardimci;

namespace {

// The field that dates a record of each archived table.
const char *zamanAlani(const std::string &tablo) {
  if (tablo == "paket_gecmisi") return "alinma_zamani";
  if (tablo == "masa_hesaplari") return "kapanis";
  if (tablo == "muhasebe_kayitlari") return "olusturma";
  return "zaman";
}

bool uyar(const Json &arguman, const std::set<std::string> &gerekli) {
  if (!arguman.is_object()) return false;
  for (const auto &g : gerekli)
    if (!arguman.contains(g)) return false;
  for (auto it = arguman.begin(); it != arguman.end(); ++it)
    if (!gerekli.count(it.key())) return false;
  return true;
}

// The key of a record: its "id", else its position in the list.
Json anahtari(const Json &satir, size_t sira) {
  const Json id = alan(satir, "id");
  return id.is_null() ? Json(static_cast<qint64>(sira)) : id;
}

}  // namespace

std::optional<HttpCevap> ArkaUc::arsiv(const QString &ad, const Json &arguman) {
  if (arsiv_.is_null()) return std::nullopt;
  const bool parca = ad == QLatin1String("arsiv_parcasi");
  const bool yazildi = ad == QLatin1String("arsiv_yazildi");
  if (!parca && !yazildi) return std::nullopt;
  if (parca && !uyar(arguman, {"cihaz", "f", "tablo", "adet"})) return std::nullopt;
  if (yazildi && !uyar(arguman, {"cihaz", "f", "tablo", "zaman", "anahtar", "adet"})) return std::nullopt;

  const std::string f = json::ss(json::metin(alan(arguman, "f")));
  const std::string tablo = json::ss(json::metin(alan(arguman, "tablo")));
  // By reference: a backlog of tens of thousands of records is not copied per page.
  static const Json bos = Json::array();
  const Json *satirlarp = &bos;
  if (auto i = arsiv_.find(f); i != arsiv_.end() && i->is_object())
    if (auto t = i->find(tablo); t != i->end() && t->is_array()) satirlarp = &*t;
  const Json &satirlar = *satirlarp;
  const std::string yer = f + "/" + tablo;
  const qint64 konum = alan(arsivKonumlari_, yer.c_str(), 0).get<qint64>();
  const Json adet = alan(arguman, "adet");
  if (!adet.is_number_integer() || adet.get<qint64>() < 0)
    return restHatasi(400, "22023", QStringLiteral("adet bir tam sayı olmalı"));
  const qint64 n = adet.get<qint64>();
  const qint64 toplam = static_cast<qint64>(satirlar.size());

  if (parca) {
    Json sayfa = Json::array();
    for (qint64 i = konum; i < toplam && i < konum + n; ++i) sayfa.push_back(satirlar[size_t(i)]);
    Json cevap = Json::object();
    cevap["satirlar"] = sayfa;
    if (sayfa.empty()) {
      cevap["son"] = nullptr;
    } else {
      const size_t son = size_t(konum) + sayfa.size() - 1;
      Json s = Json::object();
      s["zaman"] = alan(satirlar[son], zamanAlani(tablo));
      s["anahtar"] = anahtari(satirlar[son], son);
      cevap["son"] = s;
    }
    return jsonCevap(200, cevap);
  }

  // A confirmation must name the last record of the page that follows the
  // confirmed position; anything else is refused and moves nothing.
  const qint64 son = konum + n - 1;
  if (n <= 0 || son >= toplam ||
      !jsonEsit(anahtari(satirlar[size_t(son)], size_t(son)), alan(arguman, "anahtar")))
    return restHatasi(400, "P0001", QStringLiteral("ARSIV: Onaylanan sayfa beklenen sayfa değil."));
  arsivKonumlari_[yer] = konum + n;
  genelYazim();
  return bosCevap(204);
}
