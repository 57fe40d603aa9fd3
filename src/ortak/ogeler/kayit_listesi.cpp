#include "ortak/ogeler/kayit_listesi.h"

#include <QDateTime>
#include <QHash>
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

// The last stored text seen per key and the list read from it: a periodic
// merge reads back what it wrote a minute before, and reading thousands of
// records again costs more than the rest of the merge.
struct OkunanMetin {
  std::string metin;
  Json liste;
};
QHash<QString, OkunanMetin> &okunanlar() {
  static QHash<QString, OkunanMetin> o;
  return o;
}

// The read entry of the stored text of `anahtar`, null when nothing is stored.
OkunanMetin *kayitli(const QString &anahtar) {
  const Json d = depo().deger(anahtar);
  if (!d.is_string()) return nullptr;
  const std::string &metin = d.get_ref<const std::string &>();
  OkunanMetin &o = okunanlar()[anahtar];
  if (o.metin != metin || !o.liste.is_array()) {
    Json liste = Json::parse(metin, nullptr, false);
    o.liste = liste.is_array() ? std::move(liste) : Json::array();
    o.metin = metin;
  }
  return &o;
}

// Whether a record is kept: a map with an integer id, not older than `sinir`.
std::optional<qint64> tutulurMu(const Json &k, qint64 sinir) {
  if (!k.is_object()) return std::nullopt;
  const auto it = k.find("id");
  if (it == k.end()) return std::nullopt;
  const auto id = json::tamSayiMi(*it);
  if (!id) return std::nullopt;
  const auto z = k.find("zaman");
  const qint64 zaman = z == k.end() ? 0 : json::tamSayiMi(*z).value_or(0);
  if (zaman < sinir) return std::nullopt;
  return id;
}

}  // namespace

QCoro::Task<Json> yerelListe(QString anahtar, Json yeniler) {
  if (!yeniler.is_array()) yeniler = Json::array();
  // The stored list is taken out of the cache and its records moved into the
  // result: it is put back (or replaced by what was written) below. A list of
  // thousands of records copied twice per merge cost more than the rest.
  OkunanMetin *okunan = kayitli(anahtar);
  Json eski = okunan ? std::move(okunan->liste) : Json::array();
  if (okunan) okunan->liste = Json();
  const std::size_t eskiSayisi = eski.size();
  const qint64 sinir = simdi() - kSaklamaMs;

  // The records by id, pointing into the stored and the new list (a new
  // record replaces a stored one of the same id).
  std::map<qint64, Json *> tutulan;
  auto ekle = [&](Json &liste) {
    for (Json &k : liste)
      if (const auto id = tutulurMu(k, sinir)) tutulan.insert_or_assign(*id, &k);
  };
  ekle(eski);
  ekle(yeniler);

  Json sonuc = Json::array();
  const std::size_t atla = tutulan.size() > std::size_t(kEnFazla) ? tutulan.size() - kEnFazla : 0;
  sonuc.get_ref<Json::array_t &>().reserve(tutulan.size() - atla);
  std::size_t i = 0;
  for (const auto &[id, k] : tutulan)
    if (i++ >= atla) sonuc.push_back(std::move(*k));

  if (yeniler.empty() && sonuc.size() == eskiSayisi) {
    // Nothing changed: the stored text still reads as this list.
    if (okunan) okunan->liste = sonuc;
    co_return sonuc;
  }
  std::string metin = sonuc.dump();
  if (depo().yaz(anahtar, Json(metin))) {
    OkunanMetin &o = okunanlar()[anahtar];
    o.metin = std::move(metin);
    o.liste = sonuc;
  } else {
    // The stored text is read again next time.
    okunanlar().remove(anahtar);
  }
  co_return sonuc;
}

qint64 sonNumara(const QString &anahtar) {
  const OkunanMetin *o = kayitli(anahtar);
  if (!o) return 0;
  const qint64 sinir = simdi() - kSaklamaMs;
  const Json &l = o->liste;
  // The list is ordered by id and keeps the newest: its last kept record.
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (const auto id = tutulurMu(*it, sinir)) return *id;
  return 0;
}

qint64 sonNumara(const Json &liste) {
  if (!liste.is_array() || liste.empty() || !liste.back().is_object()) return 0;
  const auto it = liste.back().find("id");
  return it == liste.back().end() ? 0 : json::tamSayiMi(*it).value_or(0);
}

void saatAyarla(std::function<qint64()> s) { saat() = std::move(s); }
void depoAyarla(Tercihler *d) { depoIsaretcisi() = d; }

}  // namespace yerel_kayit
