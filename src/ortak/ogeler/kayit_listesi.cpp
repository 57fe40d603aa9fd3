#include "ortak/ogeler/kayit_listesi.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/json_parcali.h"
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

// Per key the list kept in memory: read from the stored text `metin` (then
// written as it), or merged since and waiting to be written (`bekliyor`). A
// periodic merge reads back what it merged a minute before, and reading
// thousands of records again costs more than the rest of the merge.
struct Tutulan {
  std::string metin;
  std::shared_ptr<const Json> liste;  // never null, a list
  bool bekliyor = false;
  quint64 surum = 0;  // the last merge that changed the list (unique over all keys)
  // The list a worker is making the text of: held here until its result
  // is back, so that a merge meanwhile copies the records instead of moving
  // them out of it.
  std::shared_ptr<const Json> yaziliyor;
};
quint64 yeniSurum() {
  static quint64 sayac = 0;
  return ++sayac;
}
QHash<QString, Tutulan> &tutulanlar() {
  static QHash<QString, Tutulan> t;
  return t;
}

// A stored text as a list; one that is no list counts as empty. Any thread.
std::shared_ptr<Json> listeOku(const std::string &metin) {
  // some 9 ms of reading for the kitchen's 5,000 stored movements, which the
  // movements' call waits for after a start
  const std::size_t enCok =
      std::min<std::size_t>(4, std::size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount() / 2)));
  if (std::optional<Json> l = json::parcaliAyristir(metin, 48 * 1024, enCok))
    return std::make_shared<Json>(std::move(*l));
  Json liste = Json::parse(metin, nullptr, false);
  return std::make_shared<Json>(liste.is_array() ? std::move(liste) : Json::array());
}

// The kept entry of `anahtar`, null when nothing is stored or pending. A
// pending list is the newest; otherwise the stored text is compared with
// the one the list was read from and read again when it changed.
Tutulan *kayitli(const QString &anahtar) {
  const auto it = tutulanlar().find(anahtar);
  if (it != tutulanlar().end() && it->bekliyor) return &*it;
  const Json *d = depo().bul(anahtar);
  if (!d || !d->is_string()) {
    if (it != tutulanlar().end()) tutulanlar().erase(it);
    return nullptr;
  }
  const std::string &metin = d->get_ref<const std::string &>();
  Tutulan &o = tutulanlar()[anahtar];
  if (o.metin != metin || !o.liste) {
    o.liste = listeOku(metin);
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

// Writes the pending entry of `anahtar`; it stays pending when the store
// cannot be written.
bool yaz(const QString &anahtar) {
  auto it = tutulanlar().find(anahtar);
  if (it == tutulanlar().end() || !it->bekliyor) return true;
  // Replaced rather than refused: a record read from the backend with bad
  // text must not stop the list being stored (the store does the same).
  std::string metin = it->liste->dump(-1, ' ', false, Json::error_handler_t::replace);
  const quint64 surum = it->surum;
  if (!depo().yaz(anahtar, Json(metin))) return false;
  // Looked up again: the store's listeners, told of the write, may merge.
  it = tutulanlar().find(anahtar);
  if (it != tutulanlar().end() && it->surum == surum) {
    it->metin = std::move(metin);
    it->bekliyor = false;
  }
  return true;
}

void planla();
QTimer *zamanlayici();

}  // namespace

// The text of the list is made on a worker and written through the store's
// worker (Tercihler::yazArkada); the entry stays pending until the store
// reports the file written. A result that comes back after a newer merge or
// after a write of its own is dropped (the newer list is written next).
void arkadaYaz(const QString &anahtar) {
  auto it = tutulanlar().find(anahtar);
  if (it == tutulanlar().end() || !it->bekliyor || it->yaziliyor) return;
  QTimer *z = zamanlayici();
  if (!z) {
    yaz(anahtar);
    return;
  }
  it->yaziliyor = it->liste;
  const quint64 surum = it->surum;
  Tercihler *hedefDepo = &depo();
  // The worker's own hold on the list ends before its result is posted, so
  // that the list is the user-interface thread's alone once the result is
  // taken. The global pool is waited for before the application's objects
  // (the timer) are destroyed.
  QThreadPool::globalInstance()->start([l = it->liste, anahtar, surum, hedefDepo, z]() mutable {
    auto metin = std::make_shared<std::string>(l->dump(-1, ' ', false, Json::error_handler_t::replace));
    l.reset();
    QMetaObject::invokeMethod(
        z,
        [anahtar, surum, hedefDepo, metin] {
          auto it = tutulanlar().find(anahtar);
          if (it == tutulanlar().end() || it->surum != surum) {
            // Merged again meanwhile: the newer list is written in its turn.
            if (it != tutulanlar().end()) {
              it->yaziliyor.reset();
              if (it->bekliyor) planla();
            }
            return;
          }
          it->yaziliyor.reset();
          if (!it->bekliyor || hedefDepo != &depo()) return;
          it->metin = *metin;
          depo().yazArkada(anahtar, Json(std::move(*metin)), [anahtar, surum](bool tamam) {
            if (!tamam) return;  // stays pending: tried again after the next merge and at the end
            const auto o = tutulanlar().find(anahtar);
            if (o != tutulanlar().end() && o->surum == surum) o->bekliyor = false;
          });
        },
        Qt::QueuedConnection);
  });
}

void bekleyenleriArkadaYaz() {
  const QStringList anahtarlar = tutulanlar().keys();
  for (const QString &a : anahtarlar) arkadaYaz(a);
}

namespace {

// The deferred write: one timer for all keys, so that the merges within its
// delay are written once; it is a child of the application, which writes
// what is still pending when it quits or is destroyed.
int &gecikme() {
  static int g = kYazmaGecikmesiMs;
  return g;
}
QTimer *zamanlayici() {
  static QPointer<QTimer> z;
  QCoreApplication *uyg = QCoreApplication::instance();
  if (z || !uyg) return z;
  z = new QTimer(uyg);
  z->setSingleShot(true);
  QObject::connect(z, &QTimer::timeout, z, [] { bekleyenleriArkadaYaz(); });
  QObject::connect(uyg, &QCoreApplication::aboutToQuit, z, [] { bekleyenleriYaz(); });
  // Also without an event loop that quits: called by the application's destructor.
  qAddPostRoutine([] { bekleyenleriYaz(); });
  return z;
}
void planla() {
  QTimer *z = zamanlayici();
  if (!z) {
    // Nothing runs later without an application: written at once.
    bekleyenleriYaz();
    return;
  }
  if (!z->isActive()) z->start(gecikme());
}

}  // namespace

QCoro::Task<std::shared_ptr<const Json>> tutulanListe(QString anahtar, Json yeniler) {
  if (!yeniler.is_array()) yeniler = Json::array();
  // The kept list's records are moved into the result when nobody else holds
  // the list (else copied): the result is kept in its place below. A list of
  // thousands of records copied and destroyed per merge cost more than the rest.
  Tutulan *okunan = kayitli(anahtar);
  Json eski = Json::array();
  if (okunan) {
    if (okunan->liste.use_count() == 1)
      // Only this entry holds it, and it was made as a non-const Json.
      eski = std::move(const_cast<Json &>(*okunan->liste));
    else
      eski = *okunan->liste;
    okunan->liste.reset();
  }
  const std::size_t eskiSayisi = eski.size();
  const qint64 sinir = simdi() - kSaklamaMs;

  // The records kept, in order of their ids, pointing into the stored and
  // the new list, and whether from the new one (a new record replaces a
  // stored one of the same id unless it is the same).
  struct Yer {
    Json *kayit;
    bool yeni;
  };
  std::vector<Yer> sira;
  sira.reserve(eski.size() + yeniler.size());
  // The usual merge needs no search: the stored list is in order of its ids
  // (a merge wrote it so) and the new records come after its last one, in
  // order (a read after the last id held). Then the kept records are the two
  // lists in turn; anything else goes through the map of ids.
  bool sirali = true;
  std::optional<qint64> son;
  for (Json &k : eski) {
    const auto id = tutulurMu(k, sinir);
    if (!id) continue;
    if (son && *id <= *son) {
      sirali = false;
      break;
    }
    son = id;
    sira.push_back(Yer{&k, false});
  }
  if (sirali)
    for (Json &k : yeniler) {
      const auto id = tutulurMu(k, sinir);
      if (!id) continue;
      if (son && *id <= *son) {
        sirali = false;
        break;
      }
      son = id;
      sira.push_back(Yer{&k, true});
    }
  if (!sirali) {
    std::map<qint64, Yer> tutulan;
    for (Json &k : eski)
      if (const auto id = tutulurMu(k, sinir)) tutulan.insert_or_assign(*id, Yer{&k, false});
    for (Json &k : yeniler) {
      const auto id = tutulurMu(k, sinir);
      if (!id) continue;
      const auto [it, eklendi] = tutulan.try_emplace(*id, Yer{&k, true});
      if (!eklendi && !(*it->second.kayit == k)) it->second = Yer{&k, true};
    }
    sira.clear();
    for (const auto &[id, yer] : tutulan) sira.push_back(yer);
  }

  Json sonuc = Json::array();
  const std::size_t atla = sira.size() > std::size_t(kEnFazla) ? sira.size() - kEnFazla : 0;
  sonuc.get_ref<Json::array_t &>().reserve(sira.size() - atla);
  bool yeniVar = false;
  for (std::size_t i = atla; i < sira.size(); ++i) {
    yeniVar = yeniVar || sira[i].yeni;
    sonuc.push_back(std::move(*sira[i].kayit));
  }

  // Changed: a fetched record kept, or a stored one dropped.
  const bool degisti = yeniVar || sonuc.size() != eskiSayisi;
  std::shared_ptr<const Json> paylasilan = std::make_shared<Json>(std::move(sonuc));
  if (!degisti && !okunan) co_return paylasilan;
  Tutulan &o = okunan ? *okunan : tutulanlar()[anahtar];
  o.liste = paylasilan;
  if (degisti) {
    o.bekliyor = true;
    o.surum = yeniSurum();
  }
  // Also a list whose write failed before is tried again.
  if (o.bekliyor) planla();
  co_return paylasilan;
}

QCoro::Task<Json> yerelListe(QString anahtar, Json yeniler) {
  const std::shared_ptr<const Json> l = co_await tutulanListe(std::move(anahtar), std::move(yeniler));
  co_return *l;
}

QCoro::Task<> hazirla(QString anahtar) {
  const auto it = tutulanlar().find(anahtar);
  if (it != tutulanlar().end() && it->bekliyor) co_return;
  const Json *d = depo().bul(anahtar);
  if (!d || !d->is_string()) co_return;
  if (it != tutulanlar().end() && it->liste && it->metin == d->get_ref<const std::string &>()) co_return;
  // The worker reads its own copy of the text.
  const auto metin = std::make_shared<const std::string>(d->get<std::string>());
  // The job and its future are named locals (GCC 12 and lambdas in co_await).
  const auto is = [metin] { return listeOku(*metin); };
  QFuture<std::shared_ptr<Json>> gelecek = QtConcurrent::run(is);
  std::shared_ptr<Json> liste = co_await gelecek;
  // Taken only for the text the store still holds, and when nothing took
  // its place meanwhile.
  const auto o = tutulanlar().find(anahtar);
  if (o != tutulanlar().end() && o->bekliyor) co_return;
  const Json *simdiki = depo().bul(anahtar);
  if (!simdiki || !simdiki->is_string() || simdiki->get_ref<const std::string &>() != *metin) co_return;
  Tutulan &t = tutulanlar()[anahtar];
  if (t.liste && t.metin == *metin) co_return;
  t.liste = std::move(liste);
  t.metin = *metin;
}

std::optional<qint64> sonNumaraSondan(const QString &anahtar) {
  const auto it = tutulanlar().find(anahtar);
  if (it != tutulanlar().end() && it->bekliyor) return std::nullopt;
  const Json *d = depo().bul(anahtar);
  if (!d || !d->is_string()) return std::nullopt;
  const std::string &metin = d->get_ref<const std::string &>();
  if (it != tutulanlar().end() && it->liste && it->metin == metin) return std::nullopt;
  // From the closing bracket back to the last record's closing brace, then
  // back over the opening braces: the first from which the rest reads as a
  // map and which follows a comma or the opening bracket begins the record
  // (a brace inside one of its texts reads as no map up to its end). A few
  // kilobytes at most.
  const auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t son = metin.size();
  while (son > 0 && bosluk(metin[son - 1])) --son;
  if (son == 0 || metin[son - 1] != ']') return std::nullopt;
  --son;
  while (son > 0 && bosluk(metin[son - 1])) --son;
  if (son == 0 || metin[son - 1] != '}') return std::nullopt;
  constexpr std::size_t enFazla = 4096;
  const std::size_t sinirYeri = son > enFazla ? son - enFazla : 0;
  for (std::size_t bas = metin.rfind('{', son - 1); bas != std::string::npos && bas >= sinirYeri;
       bas = bas > 0 ? metin.rfind('{', bas - 1) : std::string::npos) {
    std::size_t once = bas;
    while (once > 0 && bosluk(metin[once - 1])) --once;
    if (once == 0 || (metin[once - 1] != ',' && metin[once - 1] != '[')) continue;
    const Json kayit =
        Json::parse(metin.begin() + std::ptrdiff_t(bas), metin.begin() + std::ptrdiff_t(son), nullptr, false);
    if (!kayit.is_object()) continue;
    return tutulurMu(kayit, simdi() - kSaklamaMs);
  }
  return std::nullopt;
}

qint64 sonNumara(const QString &anahtar) {
  const Tutulan *o = kayitli(anahtar);
  if (!o) return 0;
  const qint64 sinir = simdi() - kSaklamaMs;
  const Json &l = *o->liste;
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

bool bekleyeniYaz(const QString &anahtar) { return yaz(anahtar); }

bool bekleyenleriYaz() {
  bool tamam = true;
  // The keys first: a write tells the store's listeners, which may merge again.
  const QStringList anahtarlar = tutulanlar().keys();
  for (const QString &a : anahtarlar)
    if (!bekleyeniYaz(a)) tamam = false;
  return tamam;
}

bool bekliyorMu(const QString &anahtar) {
  const auto it = tutulanlar().find(anahtar);
  return it != tutulanlar().end() && it->bekliyor;
}

bool sil(const QString &anahtar) {
  tutulanlar().remove(anahtar);
  return depo().sil(anahtar);
}

void saatAyarla(std::function<qint64()> s) { saat() = std::move(s); }

void gecikmeAyarla(int ms) {
  gecikme() = ms;
  QTimer *z = zamanlayici();
  if (z && z->isActive()) z->start(ms);
}

void depoAyarla(Tercihler *d) {
  if (d == depoIsaretcisi()) return;
  bekleyenleriYaz();
  // What was kept came from the other store.
  tutulanlar().clear();
  depoIsaretcisi() = d;
}

}  // namespace yerel_kayit
