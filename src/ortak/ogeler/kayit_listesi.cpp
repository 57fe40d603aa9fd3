#include "ortak/ogeler/kayit_listesi.h"

#include <QDateTime>
#include <cmath>
#include <map>
#include <optional>

#include "platform/tercihler.h"

namespace yerel_kayit {
namespace {

std::function<qint64()> &saat() {
  static std::function<qint64()> s;
  return s;
}
Tercihler *&depoIsaretcisi() {
  static Tercihler *d = nullptr;
  return d;
}
Tercihler &depo() { return depoIsaretcisi() ? *depoIsaretcisi() : Tercihler::ortak(); }
qint64 simdi() { return saat() ? saat()() : QDateTime::currentMSecsSinceEpoch(); }

Json kayitli(const QString &anahtar) {
  const Json d = depo().deger(anahtar);
  if (!d.is_string()) return Json::array();
  Json liste = Json::parse(d.get<std::string>(), nullptr, false);
  return liste.is_array() ? liste : Json::array();
}

}  // namespace

QCoro::Task<Json> yerelListe(QString anahtar, Json yeniler) {
  if (!yeniler.is_array()) yeniler = Json::array();
  const Json eski = kayitli(anahtar);
  const qint64 sinir = simdi() - kSaklamaMs;

  std::map<qint64, Json> tutulan;
  auto ekle = [&](const Json &liste) {
    for (const Json &k : liste) {
      if (!k.is_object()) continue;
      const auto it = k.find("id");
      if (it == k.end()) continue;
      const auto id = json::tamSayiMi(*it);
      if (!id) continue;
      const auto z = k.find("zaman");
      const qint64 zaman = z == k.end() ? 0 : json::tamSayiMi(*z).value_or(0);
      if (zaman < sinir) continue;
      tutulan.insert_or_assign(*id, k);
    }
  };
  ekle(eski);
  ekle(yeniler);

  Json sonuc = Json::array();
  const std::size_t atla = tutulan.size() > std::size_t(kEnFazla) ? tutulan.size() - kEnFazla : 0;
  std::size_t i = 0;
  for (auto &[id, k] : tutulan)
    if (i++ >= atla) sonuc.push_back(std::move(k));

  if (yeniler.empty() && sonuc.size() == eski.size()) co_return sonuc;
  depo().yaz(anahtar, Json(sonuc.dump()));
  co_return sonuc;
}

qint64 sonNumara(const Json &liste) {
  if (!liste.is_array() || liste.empty() || !liste.back().is_object()) return 0;
  const auto it = liste.back().find("id");
  return it == liste.back().end() ? 0 : json::tamSayiMi(*it).value_or(0);
}

void saatAyarla(std::function<qint64()> s) { saat() = std::move(s); }
void depoAyarla(Tercihler *d) { depoIsaretcisi() = d; }

}  // namespace yerel_kayit
