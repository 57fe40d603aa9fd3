/*
 * Keeps one shared picture of the account's headquarters and the operations that read or change
 * it. `merkezOku` starts a read or joins the one held in `MerkezHali`, and `okumaYap` finishes it,
 * publishes the state and then wakes the waiters. The operations that change the structure go
 * through `merkezCagir`, which puts its answer in place of the shared read, so later callers get
 * the new state without another call. Sign-out raises `nesil`, which both paths compare after
 * their await before publishing. `baslat` has to run for that clean-up to exist.
 */
#include "veri/merkez.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <memory>

#include "platform/tercihler.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/oturum_durumu.h"
#include "zemvar/agac.h"
#include "zemvar/oturum.h"

namespace merkez {

namespace {

const QString merkezCihaziAnahtari = QStringLiteral("merkezCihazi");

// One read of the state, shared by every caller that asks while it runs.
class Okuma : public QObject {
  Q_OBJECT
 public:
  // The account the read was started for; `merkezOku` shares it only with callers signed in as
  // that account.
  std::optional<QString> uid;
  // Checked before waiting on the signal, since one emitted earlier would never wake a late
  // caller.
  bool bitti = false;
  Json durum;

 Q_SIGNALS:
  void tamamlandi();
};

struct MerkezHali {
  // The newest read, running or finished. A finished one stays and works as the cache until a
  // forced read, a change, another account or a sign-out replaces or drops it.
  std::shared_ptr<Okuma> paylasilan;
  // Bumped at every sign-out: answers that belong to the previous user are
  // dropped.
  quint64 nesil = 0;
  std::optional<QString> acilanUid;
  std::optional<QString> girisSecimi;
  bool kayitli = false;
};

MerkezHali &merkezHali() {
  static MerkezHali d;
  return d;
}

Json kapali() { return Json{{"acik", false}}; }

using json::dogruMu;

std::optional<QString> simdikiUid() { return Oturum::uid(); }

void yayinla(const Json &durumu) {
  merkezDurumu().ayarla(durumu);
  (void)merkezCihaziYaz(durumu);
}

QCoro::Task<> okumaYap(std::shared_ptr<Okuma> o, quint64 nesil) {
  Json s;
  // Tells an answer that is no map from a failed call. Both give the closed state, but only the
  // answer reaches the preference and removes the mark.
  bool cevapGeldi = false;
  try {
    Json c = co_await Agac::rpc(QStringLiteral("merkez_durumum"), Json::object());
    s = c.is_object() ? std::move(c) : kapali();
    cevapGeldi = true;
  } catch (...) {
    s = kapali();
  }
  o->durum = s;
  // State and flag are set before the signal, because the woken callers read `durum` at once.
  o->bitti = true;
  MerkezHali &d = merkezHali();
  // Only the newest read of this session publishes: an older answer must not
  // overwrite a newer state (a forced read, a change just made).
  if (nesil == d.nesil && d.paylasilan == o) {
    merkezDurumu().ayarla(s);
    // A failed call keeps the preference as it was.
    if (cevapGeldi) (void)merkezCihaziYaz(s);
  }
  Q_EMIT o->tamamlandi();
}

QCoro::Task<Json> merkezCagir(QString islem, Json argumanlar) {
  MerkezHali &d = merkezHali();
  const quint64 nesil = d.nesil;
  Json c = co_await Agac::rpc(islem, std::move(argumanlar));
  Json s = c.is_object() ? std::move(c) : kapali();
  // After a sign-out in between, the caller still gets the answer but nothing is stored or
  // published.
  if (nesil == d.nesil) {
    auto o = std::make_shared<Okuma>();
    o->uid = d.paylasilan ? d.paylasilan->uid : simdikiUid();
    o->bitti = true;
    o->durum = s;
    // Replacing the shared read also shuts out a read still running: its check against
    // `paylasilan` fails, so its older answer is not published.
    d.paylasilan = o;
    yayinla(s);
  }
  co_return s;
}

}  // namespace

GozlenenJson &merkezDurumu() {
  static GozlenenJson *d = new GozlenenJson(QCoreApplication::instance());
  return *d;
}

GozlenenMantik &merkezModu() {
  static GozlenenMantik *d = new GozlenenMantik(QCoreApplication::instance());
  return *d;
}

std::optional<QString> girisSecimi() { return merkezHali().girisSecimi; }
void girisSecimiAyarla(std::optional<QString> secim) { merkezHali().girisSecimi = std::move(secim); }

QCoro::Task<Json> merkezOku(bool yenile) {
  MerkezHali &d = merkezHali();
  const std::optional<QString> uid = simdikiUid();
  std::shared_ptr<Okuma> o;
  if (d.paylasilan && !yenile && d.paylasilan->uid == uid) {
    o = d.paylasilan;
  } else {
    o = std::make_shared<Okuma>();
    o->uid = uid;
    d.paylasilan = o;
    (void)okumaYap(o, d.nesil);
  }
  if (!o->bitti) co_await qCoro(o.get(), &Okuma::tamamlandi);
  // A copy: QCoro moves from a non-const lvalue given to co_return, and the
  // shared state must stay for the other callers.
  const Json sonuc = o->durum;
  co_return sonuc;
}

bool merkezAcik() { return dogruMu(merkezDurumu().degerYaDaBos(), "acik"); }

bool merkezSahibiMi(const std::optional<Json> &s) {
  if (!s || !dogruMu(*s, "acik")) return false;
  const auto &yetki = cihaz_yetkisi::cihazYetkisi().deger();
  if (!yetki || !yetki->is_object()) return false;
  // These two roles are settled before the checks below, so a "bolum_muduru" passes even when the
  // permission map has "profiller". Any other role passes only if neither check rules it out.
  const QString rol = json::metin(s->value("rol", Json()));
  if (rol == QLatin1String("genel_mudur") || rol == QLatin1String("bolum_muduru")) return true;
  if (cihaz_yetkisi::mudurHesabi()) return false;
  if (yetki->contains("profiller")) return false;
  return true;
}

bool merkezSahibiMi() { return merkezSahibiMi(merkezDurumu().deger()); }

bool merkezIlkAcilis() {
  MerkezHali &d = merkezHali();
  const std::optional<QString> uid = simdikiUid();
  // The choice is used up here, so the answer changes between calls: with "merkez" stored the
  // first call gives true, the second finds `acilanUid` equal and gives false.
  if (d.girisSecimi) {
    const bool merkezde = *d.girisSecimi == QLatin1String("merkez");
    d.girisSecimi.reset();
    d.acilanUid = uid;
    return merkezde;
  }
  if (d.acilanUid == uid) return false;
  d.acilanUid = uid;
  return true;
}

// The key is removed rather than set to false. A QCoro task runs at once up to its first
// suspension, and there is none here, so callers that drop the task still get the write.
QCoro::Task<> merkezCihaziYaz(Json s) {
  if (dogruMu(s, "acik") && dogruMu(s, "buCihaz"))
    Tercihler::ortak().yaz(merkezCihaziAnahtari, true);
  else
    Tercihler::ortak().sil(merkezCihaziAnahtari);
  co_return;
}

QCoro::Task<bool> merkezCihaziMi() {
  const Json v = Tercihler::ortak().deger(merkezCihaziAnahtari);
  co_return json::dogruMu(v);
}

std::optional<Kisit> Kisit::oku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  Kisit k;
  k.ham = cevap;
  for (const Json &b : json::liste(json::uye(cevap, "kapali")))
    if (b.is_string()) k.kapali << json::metin(b);
  k.disSahip = dogruMu(cevap, "disSahip");
  k.iliski = json::metin(json::uye(cevap, "iliski"));
  k.franchise = dogruMu(cevap, "franchise");
  return k;
}

QCoro::Task<std::optional<Kisit>> kisitOku(QString kod) {
  const Json arg = Json{{"f", json::ss(kod)}};
  co_return Kisit::oku(co_await Agac::rpc(QStringLiteral("merkez_kisitim"), arg));
}

QCoro::Task<bool> subeMerkezde(QString kod) {
  const Json s = merkezDurumu().degerYaDaBos();
  if (dogruMu(s, "acik") || dogruMu(s, "kurulu")) co_return true;
  std::optional<Kisit> k;
  try {
    k = co_await kisitOku(kod);
  } catch (...) {
    co_return false;
  }
  if (!k || !k->kisitli()) co_return false;
  // A dealer run from outside counts only as a franchise: "disSahip" with "bayi" and `franchise`
  // false gives false, while any other restriction gives true.
  if (k->disSahip && k->iliski == QLatin1String("bayi")) co_return k->franchise;
  co_return true;
}

QCoro::Task<> isletmeyeGir(QString secilenKod, QString acikKod) {
  const std::optional<QString> uid = simdikiUid();
  if (!uid) co_return;
  merkezModu().ayarla(false);
  if (secilenKod != acikKod) {
    // Written before the counter goes up, so that whatever reacts to it finds the new business
    // stored.
    oturum_durumu::aktifIsletmeyiYaz(*uid, secilenKod);
    oturum_durumu::oturumuYenile().artir();
  }
}

QCoro::Task<Json> merkezGecis(QString ad) {
  const Json arg = Json{{"ad", json::ss(ad)}};
  co_return co_await merkezCagir(QStringLiteral("merkez_gecis"), arg);
}

QCoro::Task<Json> dugumSil(qint64 id) {
  const Json arg = Json{{"id", id}};
  co_return co_await merkezCagir(QStringLiteral("merkez_dugum_sil"), arg);
}

Json dugumArgumanlari(const DugumBilgisi &d) {
  auto sayi = [](const std::optional<qint64> &v) { return v ? Json(*v) : Json(); };
  auto metin = [](const std::optional<QString> &v) { return v ? Json(json::ss(*v)) : Json(); };
  Json j = Json::object();
  j["id"] = sayi(d.id);
  j["ust"] = sayi(d.ust);
  j["tur"] = metin(d.tur);
  j["ad"] = metin(d.ad);
  j["firma"] = metin(d.firma);
  j["iliski"] = metin(d.iliski);
  j["franchise"] = d.franchise ? Json(*d.franchise) : Json();
  j["sira"] = nullptr;
  return j;
}

QCoro::Task<Json> dugumKaydet(DugumBilgisi d) {
  co_return co_await merkezCagir(QStringLiteral("merkez_dugum_kaydet"), dugumArgumanlari(d));
}

QCoro::Task<Json> adDegistir(QString kod, QString ad) {
  const Json arg = Json{{"kod", json::ss(kod)}, {"ad", json::ss(ad.trimmed())}};
  co_return co_await merkezCagir(QStringLiteral("merkez_ad_degistir"), arg);
}

QCoro::Task<Json> kisitKaydet(qint64 id, QStringList bolumler) {
  Json liste = Json::array();
  for (const QString &b : bolumler) liste.push_back(json::ss(b));
  const Json arg = Json{{"id", id}, {"bolumler", liste}};
  co_return co_await merkezCagir(QStringLiteral("merkez_kisit_kaydet"), arg);
}

QCoro::Task<Json> tekSubeyeDon() {
  co_return co_await merkezCagir(QStringLiteral("merkez_tek_subeye_don"), Json::object());
}

void baslat() {
  MerkezHali &d = merkezHali();
  if (d.kayitli) return;
  d.kayitli = true;
  Oturum::cikistaTemizle().append([]() -> QCoro::Task<> {
    // The next user of this computer starts without this user's headquarters.
    MerkezHali &dd = merkezHali();
    // The preference "merkezCihazi" is not touched here, so a headquarters computer stays marked
    // across sign-outs.
    ++dd.nesil;
    dd.paylasilan.reset();
    dd.girisSecimi.reset();
    merkezModu().ayarla(false);
    merkezDurumu().temizle();
    co_return;
  });
}

}  // namespace merkez

#include "merkez.moc"
