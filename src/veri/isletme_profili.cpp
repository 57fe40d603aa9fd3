/*
 * Reads a business's profile, keeps the last answer per business code and shares a running first
 * read among its callers. `oku` asks the backend and stores the answer, which emits `degisti`.
 * `bilinen` returns the stored answer or joins the pending read in `bekleyenler`, and
 * `profilMetni` builds on it. The pending map and the store hold no lock, so they rely on being
 * used from one thread. The list of kinds and the list and count of businesses are asked for on
 * each call and never stored.
 */
#include "veri/isletme_profili.h"

#include <QCoro/QCoroSignal>
#include <exception>
#include <map>
#include <memory>

#include "veri/isletme_sayisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

// The first read of a business while it runs: the callers that came meanwhile
// wait for its end.
class ProfilBekleyeni : public QObject {
  Q_OBJECT
 public:
  std::exception_ptr hata;
 Q_SIGNALS:
  void bitti();
};

// At most one pending read per code; an entry lives from the start of the read in `bilinen` until
// `ilkOkuma` removes it.
std::map<QString, std::shared_ptr<ProfilBekleyeni>> &bekleyenler() {
  static std::map<QString, std::shared_ptr<ProfilBekleyeni>> m;
  return m;
}

// Started without being awaited, so nobody would receive an exception: it is caught here and
// handed to the waiters through `hata`.
QCoro::Task<> ilkOkuma(QString kod, std::shared_ptr<ProfilBekleyeni> b) {
  try {
    (void)co_await isletme_profili::oku(kod);
  } catch (...) {
    b->hata = std::current_exception();
  }
  // The entry goes before the signal: a caller resumed by `bitti` that asks again after a failure
  // then starts a new read instead of waiting on a finished one.
  auto &m = bekleyenler();
  const auto it = m.find(kod);
  if (it != m.end() && it->second == b) m.erase(it);
  Q_EMIT b->bitti();
}

// Loosely typed texts of a list: texts as they are, numbers as their digits;
// other entries are left out.
QStringList profilMetinleri(const Json &liste) {
  QStringList l;
  for (const Json &x : json::liste(liste))
    if (auto m = deger::yaziDegeri(x)) l << *m;
  return l;
}

}  // namespace

std::optional<IsletmeProfili> IsletmeProfili::oku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  IsletmeProfili p;
  p.ham = cevap;
  p.profil = deger::yaziDegeri(json::uye(cevap, "profil")).value_or(QString());
  const Json &kurye = json::uye(cevap, "kurye");
  // A missing or null "kurye" leaves couriers on.
  p.kuryeAcik = !json::yanlisMi(kurye);
  p.gizli = profilMetinleri(json::uye(cevap, "gizli"));
  p.ekler = profilMetinleri(json::uye(cevap, "ekler"));
  const Json &adlar = json::harita(json::uye(cevap, "adlar"));
  for (auto it = adlar.begin(); it != adlar.end(); ++it)
    p.adlar.insert(json::qs(it.key()), deger::yaziDegeri(it.value()).value_or(QString()));
  const Json &plan = json::uye(cevap, "planTurleri");
  if (plan.is_array()) p.planTurleri = profilMetinleri(plan);
  p.baglantiDurumu =
      deger::yaziDegeri(json::uye(json::uye(json::uye(cevap, "cevaplar"), "baglanti"), "durum"))
          .value_or(QString());
  return p;
}

namespace isletme_profili {

void Profiller::ayarla(const QString &kod, std::optional<IsletmeProfili> profil) {
  profiller_.insert(kod, std::move(profil));
  Q_EMIT degisti(kod);
}

void Profiller::temizle() {
  // The codes are copied first, since clearing loses them, and listeners called below already find
  // the store empty.
  const QStringList kodlar = profiller_.keys();
  profiller_.clear();
  for (const QString &k : kodlar) Q_EMIT degisti(k);
}

Profiller &profiller() {
  // Never deleted, so it stays usable while other static objects are torn down.
  static auto *p = new Profiller;
  return *p;
}

QCoro::Task<std::optional<IsletmeProfili>> oku(QString kod) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  auto p = IsletmeProfili::oku(co_await Agac::rpc(QStringLiteral("isletme_profilim"), arg));
  // Stored even when the answer was no map, so `okundu` turns true and `bilinen` does not ask
  // again. A call that throws never gets here.
  profiller().ayarla(kod, p);
  co_return p;
}

QCoro::Task<std::optional<IsletmeProfili>> bilinen(QString kod) {
  if (profiller().okundu(kod)) co_return profiller().profil(kod);
  auto &m = bekleyenler();
  std::shared_ptr<ProfilBekleyeni> b;
  if (const auto it = m.find(kod); it != m.end()) {
    b = it->second;
  } else {
    b = std::make_shared<ProfilBekleyeni>();
    m.emplace(kod, b);
    // Runs at once up to its first suspension and may already have erased the entry, so the map is
    // searched again below rather than reusing an iterator.
    ilkOkuma(kod, b);
  }
  // The read may have ended at once (no session): then its end has passed.
  if (const auto it = m.find(kod); it != m.end() && it->second == b)
    co_await qCoro(b.get(), &ProfilBekleyeni::bitti);
  if (b->hata) std::rethrow_exception(b->hata);
  co_return profiller().profil(kod);
}

QCoro::Task<std::optional<QString>> profilMetni(QString kod) {
  std::optional<IsletmeProfili> p;
  try {
    p = co_await bilinen(kod);
  } catch (...) {
    // A failed read means no kind for now: the caller works as for a general
    // business, and the next caller asks again.
    p = std::nullopt;
  }
  if (!p) co_return std::nullopt;
  // Taken from the raw map because the typed `profil` is empty both for a missing kind and for an
  // empty text.
  const Json &profil = json::uye(p->ham, "profil");
  if (profil.is_null()) co_return std::nullopt;
  co_return deger::metinHali(profil);
}

QCoro::Task<QList<Json>> isProfilleri() {
  const Json cevap = co_await Agac::rpc(QStringLiteral("is_profilleri"));
  QList<Json> l;
  if (cevap.is_array())
    for (const Json &e : cevap)
      if (e.is_object()) l.append(e);
  co_return l;
}

QStringList planTurleri(const Json &profil) {
  const Json &liste = json::uye(profil, "planTurleri");
  // A list that is present decides alone: an empty one gives no kinds rather than the fallback by
  // shelf kind.
  if (liste.is_array()) {
    QStringList l;
    for (const Json &x : liste) l << deger::metinHali(x);
    return l;
  }
  const QString tur = deger::yaziDegeri(json::uye(profil, "profil")).value_or(QString());
  return {rafProfiliMi(tur) ? QStringLiteral("raf") : QStringLiteral("masa")};
}

bool rafProfiliMi(const QString &profil) {
  static const QStringList raflar = {QStringLiteral("market"),  QStringLiteral("toptanci"),
                                     QStringLiteral("uretici"), QStringLiteral("hirdavat"),
                                     QStringLiteral("eczane"),  QStringLiteral("su_tup"),
                                     QStringLiteral("cicekci")};
  return raflar.contains(profil);
}

QCoro::Task<QList<Json>> isletmeProfillerim() {
  const Json c = co_await Agac::rpc(QStringLiteral("isletme_profillerim"));
  QList<Json> l;
  if (c.is_array())
    for (const Json &e : c)
      if (e.is_object()) l.append(e);
  co_return l;
}

QCoro::Task<int> isletmeSayisi() {
  const Json c = co_await Agac::rpc(QStringLiteral("isletme_profillerim"));
  // Three entries give 3, an empty list gives 1. Entries that are not maps count too, unlike in
  // `isletmeProfillerim`.
  co_return c.is_array() && !c.empty() ? int(c.size()) : 1;
}

}  // namespace isletme_profili

#include "isletme_profili.moc"
