/*
 * Sends the package listing requests of a business and turns the answers into typed records. The
 * work is layered: one function makes the call and gives the raw answer, another reads a record
 * from JSON without a call, and a third often joins the two for a screen. Nothing here catches a
 * failed call, so it reaches the caller; an answer of the wrong shape often gives an empty
 * optional, while `ilanlarim` throws. Putting a package up as a listing and saving the automatic
 * settings may each take two calls, whose order matters.
 */
#include "veri/paket_ilanlari.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace paket_ilanlari {

namespace {
// The start of many request bodies here; functions with more to send add their members to the map
// it returns.
Json isletmeIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}
}  // namespace

QCoro::Task<Json> oku(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilanlarim"), isletmeIstegi(kod));
}

Ilan ilan(const Json &k) {
  Ilan i;
  i.no = deger::metinHali(json::uye(k, "id"));
  i.durum = deger::yazi(json::uye(k, "durum"));
  // Null is tested first so that a missing fee leaves the field at its default, and is not turned
  // into a text by `metinHali`.
  if (const Json &u = json::uye(k, "ucret"); !u.is_null()) i.ucret = deger::metinHali(u);
  const QString odeme = deger::yazi(json::uye(k, "odemeSekli"));
  // Both "haftalik" and "cari" set the flag; any other payment form, or none, leaves it false.
  i.cari = odeme == QLatin1String("haftalik") || odeme == QLatin1String("cari");
  i.olusturma = json::msMi(json::uye(k, "olusturma"));
  const Json &ad = json::uye(k, "secilenAraci");
  const Json &kod = json::uye(k, "secilenAraciKod");
  // Name and code are taken as a pair: when either is null, neither is filled, so a name does not
  // appear without the code that belongs to it.
  if (!ad.is_null() && !kod.is_null()) {
    i.araciAd = deger::metinHali(ad);
    i.araciKod = deger::metinHali(kod);
  }
  for (const Json &p : json::liste(json::uye(k, "paketler")))
    i.paketler << IlanPaketi{deger::yazi(json::uye(p, "adisyonNo")), deger::yazi(json::uye(p, "adres")),
                             json::msMi(json::uye(p, "teslim"))};
  if (const Json &t = json::uye(k, "teslimAdres"); !t.is_null()) i.teslimAdres = deger::metinHali(t);
  // Only the number of applications is kept; the applications themselves stay in the raw answer.
  i.basvuruSayisi = int(json::liste(json::uye(k, "basvurular")).size());
  if (const Json &km = json::uye(k, "km"); !km.is_null()) i.km = deger::metinHali(km);
  return i;
}

QCoro::Task<QList<Ilan>> ilanlarim(QString kod) {
  const Json c = co_await oku(std::move(kod));
  // Null is accepted like a list, but any other type throws, so a screen can tell an unreadable
  // answer from a business without listings.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Paket ilanları okunamadı.");
  QList<Ilan> l;
  for (const Json &k : json::haritalar(c)) l << ilan(k);
  co_return l;
}

QCoro::Task<Json> otomatikAyar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("ilan_otomatik_ayarim"), isletmeIstegi(kod));
}

QCoro::Task<Json> secimModu(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu"), isletmeIstegi(kod));
}

std::optional<SecimModuDurumu> secimModuDurumu(const Json &k) {
  if (!k.is_object()) return std::nullopt;
  // A missing or null "mod" means that no mode is stored: {"ilanVar": true} gives false for the
  // first member and true for the second.
  return SecimModuDurumu{!json::uye(k, "mod").is_null(), json::dogruMu(k, "ilanVar")};
}

QCoro::Task<std::optional<SecimModuDurumu>> secimModuDurumuOku(QString kod) {
  co_return secimModuDurumu(co_await secimModu(std::move(kod)));
}

FormVarsayilanlari formVarsayilanlari(const Json &a) {
  FormVarsayilanlari v;
  if (const Json &u = json::uye(a, "ucretYakin"); !u.is_null()) v.ucretYakin = deger::metinHali(u);
  v.sureDk = json::tamSayiMi(json::uye(a, "sureDk"));
  v.haftalik = json::metin(json::uye(a, "odemeSekli")) == QLatin1String("haftalik");
  return v;
}

QCoro::Task<FormVarsayilanlari> formVarsayilanlariOku(QString kod) {
  co_return formVarsayilanlari(co_await otomatikAyar(std::move(kod)));
}

std::optional<PaketUcreti> paketUcreti(const Json &c) {
  // Without "ucret" there is no price to show, so the whole answer counts as nothing; the other
  // members may be missing without that effect.
  if (!c.is_object() || json::uye(c, "ucret").is_null()) return std::nullopt;
  return PaketUcreti{deger::metinHali(json::uye(c, "ucret")),
                     deger::metinHali(json::uye(c, "kdv")),
                     deger::metinHali(json::uye(c, "ucretKdvli")),
                     deger::yaziDegeri(json::uye(c, "km")),
                     json::metin(json::uye(c, "arac")),
                     json::dogruMu(c, "sistem")};
}

QCoro::Task<std::optional<PaketUcreti>> paketUcretiOku(QString kod, QString havuzId) {
  const Json a = json::nesne("f", json::ss(kod), "havuz_id", json::ss(havuzId));
  co_return paketUcreti(co_await Agac::rpc(QStringLiteral("ilan_ucreti_paket"), a));
}

QCoro::Task<> paketiIlanaCikar(QString kod, IlanIstegi i) {
  const Json a =
      json::nesne("f", json::ss(kod), "havuz_id", json::ss(i.havuzId), "ucret", i.ucret, "sure_dk", i.sureDk,
                  "esya", i.esya, "kosul_onay", i.kosulOnay, "odeme_sekli", json::ss(i.odemeSekli));
  const Json ilan = co_await Agac::rpc(QStringLiteral("paketi_ilana_cikar"), a);
  // The answer of the first call is what the detail call sends as "ilan", so the order cannot be
  // swapped. Without a vehicle kind, or with a null answer, there is nothing to add and the second
  // call is left out. If the second call fails, the error reaches the caller although the first
  // one has already gone through.
  if (i.arac.isEmpty() || ilan.is_null()) co_return;
  const Json b = json::nesne("f", json::ss(kod), "ilan", ilan, "arac_cinsi", json::ss(i.arac));
  co_await Agac::rpc(QStringLiteral("paket_ilani_ayrinti_yaz"), b);
}

std::optional<qint64> ilanSonu(const Json &ilan) {
  // An answer that is not a map and a map without a readable "son" look the same to the caller: no
  // end time.
  if (!ilan.is_object()) return std::nullopt;
  return json::msMi(json::uye(ilan, "son"));
}

QCoro::Task<Json> cariIste(QString kod, CariIstegi i) {
  // "taahhut" is sent as true whatever `i` holds, so making this call gives the undertaking; call
  // it only once the user has accepted it.
  const Json a = json::nesne("f", json::ss(kod), "tur", json::ss(i.tur), "kesim", i.kesim, "odeme", i.odeme,
                             "unvan", json::ss(i.unvan), "vkn", json::ss(i.vkn), "taahhut", true);
  co_return co_await Agac::rpc(QStringLiteral("firma_cari_iste"), a);
}

QCoro::Task<Json> cariKapat(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("firma_cari_kapat"), isletmeIstegi(kod));
}

QCoro::Task<Json> ozelAyar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_ozel_ayari"), isletmeIstegi(kod));
}

QCoro::Task<Json> ozelAyarla(QString kod, bool acik) {
  const Json a = json::nesne("f", json::ss(kod), "acik", acik);
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_ozel_ayarla"), a);
}

QCoro::Task<Json> odeyenAyarla(QString kod, QString odeyen) {
  const Json a = json::nesne("f", json::ss(kod), "odeyen", json::ss(odeyen));
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_odeyen_ayarla"), a);
}

QCoro::Task<Json> altUcret() { co_return co_await Agac::rpc(QStringLiteral("paket_ilani_alt_ucret")); }

QCoro::Task<Json> tarife() { co_return co_await Agac::rpc(QStringLiteral("ilan_tarifesi")); }

QCoro::Task<> otomatikAyarKaydet(QString kod, OtomatikAyarYazimi y) {
  // An unset hour is sent as an explicit null and its member is not left out, so the request has
  // the same members with or without busy hours.
  auto saat = [](const std::optional<QString> &s) { return s ? Json(json::ss(*s)) : Json(); };
  Json a = isletmeIstegi(kod);
  a["acik"] = y.acik;
  a["bekleme_dk"] = y.beklemeDk;
  a["ucret_yakin"] = y.ucretYakin;
  a["sure_dk"] = y.sureDk;
  a["odeme_sekli"] = json::ss(y.odemeSekli);
  a["kosul_onay"] = y.kosulOnay;
  // A null base distance is sent as 5, while 8 goes out as 8. The other fields have no such
  // fallback here.
  a["taban_km"] = y.tabanKm.is_null() ? Json(5) : y.tabanKm;
  a["ek_km"] = y.ekKm;
  a["ek_ucret"] = y.ekUcret;
  a["yogun_ucret"] = y.yogunUcret;
  a["yogun_bas"] = saat(y.yogunBas);
  a["yogun_bit"] = saat(y.yogunBit);
  Json b = isletmeIstegi(kod);
  b["otomobil"] = y.otomobil;
  b["kamyonet"] = y.kamyonet;
  b["kamyon"] = y.kamyon;
  // The vehicle extras go in a request of their own after the main settings. A failure of the
  // first call keeps the second from being sent; a failure of the second reaches the caller when
  // the first has already been answered.
  co_await Agac::rpc(QStringLiteral("ilan_otomatik_kaydet"), a);
  co_await Agac::rpc(QStringLiteral("ilan_arac_eki_kaydet"), b);
}

QCoro::Task<Json> araciKarti(QString kod, QString araci) {
  const Json a = json::nesne("f", json::ss(kod), "k", json::ss(araci));
  co_return co_await Agac::rpc(QStringLiteral("ilan_araci_karti"), a);
}

QCoro::Task<QString> takipJetonu(QString kod, QString havuzId) {
  const Json a = json::nesne("f", json::ss(kod), "havuz_id", json::ss(havuzId));
  co_return deger::metinHali(co_await Agac::rpc(QStringLiteral("takip_baglantisi"), a));
}

QCoro::Task<Json> secimModuYaz(QString kod, QString mod, Json sureDk) {
  Json a = isletmeIstegi(kod);
  a["mod"] = json::ss(mod);
  // Passed on as the caller gave it, so a null duration goes out as null.
  a["sure_dk"] = std::move(sureDk);
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu_yaz"), a);
}

QCoro::Task<Json> kosullar() { co_return co_await Agac::rpc(QStringLiteral("paket_ilani_kosullari")); }

QCoro::Task<Json> cariDurum(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("firma_cari_durumu"), isletmeIstegi(kod));
}

bool cariOnayli(const Json &kayit) {
  // Only the exact state "onayli" counts; a missing record, or a state such as "bekliyor", is not
  // approved.
  return kayit.is_object() && json::metin(json::uye(kayit, "durum")) == QLatin1String("onayli");
}

SecimKaydi secimKaydi(const Json &kayit) {
  SecimKaydi s;
  if (kayit.is_object()) s.kayit = kayit;
  // Mode and duration are read from `s.kayit` and not from the argument, so an answer that is not
  // a map is read like the default record. A missing or unreadable "sureDk" gives 1.
  s.mod = json::metin(json::uye(s.kayit, "mod"));
  s.sureDk = int(json::tamSayi(json::uye(s.kayit, "sureDk"), 1));
  return s;
}
QCoro::Task<SecimKaydi> secimKaydiOku(QString kod) {
  co_return secimKaydi(co_await secimModu(std::move(kod)));
}
SecimKaydi secimKaydiUstune(const SecimKaydi &eski, const Json &c) {
  Json k = eski.kayit;
  // Members of `c` replace those of the same name and the rest stay: {"mod": "x", "sureDk": 10}
  // with {"sureDk": 20} on top gives mode "x" and 20. A null member replaces too, which brings the
  // duration back to 1. When `c` is not a map the old record stands. The merged map is read again
  // as a whole, so that `mod` and `sureDk` agree with `kayit`.
  if (c.is_object())
    for (auto it = c.begin(); it != c.end(); ++it) k[it.key()] = it.value();
  return secimKaydi(k);
}
std::optional<IlanKosullari> ilanKosullari(const Json &f) {
  if (!f.is_object()) return std::nullopt;
  IlanKosullari k;
  k.baslik = deger::yazi(json::uye(f, "baslik"));
  // `metinHali` gives an item that is not a text a written form, so the clause keeps its place in
  // the list.
  for (const Json &m : json::liste(json::uye(f, "maddeler"))) k.maddeler << deger::metinHali(m);
  const Json &o = json::uye(f, "onay");
  if (o.is_string()) k.onay = json::metin(o);
  return k;
}
QCoro::Task<std::optional<IlanKosullari>> firmaKosullariOku() {
  // The answer is a temporary that lives until this statement ends; `ilanKosullari` has filled its
  // own record by then. Keep the lookup and the reading in one statement.
  co_return ilanKosullari(json::uye(co_await kosullar(), "firma"));
}
std::optional<OzelAyar> ozelAyarOf(const Json &k) {
  if (!k.is_object()) return std::nullopt;
  return OzelAyar{json::dogruMu(k, "acik"), json::uye(k, "carpan"), json::metin(json::uye(k, "ucretOdeyen"))};
}
QCoro::Task<std::optional<OzelAyar>> ozelAyarOku(QString kod) {
  co_return ozelAyarOf(co_await ozelAyar(std::move(kod)));
}
// The write answers with a record that is read like the one from `ozelAyarOku`, so the caller gets
// the new state without asking again. `odeyenYaz` works the same way.
QCoro::Task<std::optional<OzelAyar>> ozelAyarYaz(QString kod, bool acik) {
  co_return ozelAyarOf(co_await ozelAyarla(std::move(kod), acik));
}
QCoro::Task<std::optional<OzelAyar>> odeyenYaz(QString kod, QString odeyen) {
  co_return ozelAyarOf(co_await odeyenAyarla(std::move(kod), std::move(odeyen)));
}
Tarife tarifeOf(const Json &t) {
  return Tarife{json::uye(t, "taban"),   json::uye(t, "tabanKm"),    json::uye(t, "ekKm"),
                json::uye(t, "ekUcret"), json::uye(t, "yogunUcret"), json::uye(t, "kdv")};
}
QCoro::Task<std::optional<Tarife>> tarifeOku() {
  const Json c = co_await tarife();
  // A tariff without "taban" counts as no tariff; the other five values may be missing and are
  // handed on as null.
  if (!c.is_object() || json::uye(c, "taban").is_null()) co_return std::nullopt;
  co_return tarifeOf(c);
}
QCoro::Task<std::optional<Json>> altUcretOku() {
  const Json c = co_await altUcret();
  if (!c.is_object()) co_return std::nullopt;
  // A map without "yakin" gives an optional that is set but holds null, so a caller has to test
  // both.
  co_return json::uye(c, "yakin");
}
OtomatikAyar otomatikAyarOf(const Json &c) {
  OtomatikAyar a;
  a.acik = json::dogruMu(c, "acik");
  a.beklemeDk = json::uye(c, "beklemeDk");
  a.ucretYakin = json::uye(c, "ucretYakin");
  a.tabanKm = json::uye(c, "tabanKm");
  a.ekKm = json::uye(c, "ekKm");
  a.ekUcret = json::uye(c, "ekUcret");
  a.yogunUcret = json::uye(c, "yogunUcret");
  const Json &arac = json::harita(json::uye(c, "aracEk"));
  a.otomobil = json::uye(arac, "otomobil");
  a.kamyonet = json::uye(arac, "kamyonet");
  a.kamyon = json::uye(arac, "kamyon");
  a.sureDk = json::tamSayiMi(json::uye(c, "sureDk"));
  a.haftalik = json::metin(json::uye(c, "odemeSekli")) == QLatin1String("haftalik");
  a.yogunBas = json::metin(json::uye(c, "yogunBas"));
  a.yogunBit = json::metin(json::uye(c, "yogunBit"));
  const Json &o = json::uye(c, "onay");
  // Any value other than null and false counts as consent, so a text or a time stored in "onay"
  // sets the flag just as true does.
  a.onayli = !o.is_null() && !json::yanlisMi(o);
  return a;
}
QCoro::Task<std::optional<OtomatikAyar>> otomatikAyarOku(QString kod) {
  const Json c = co_await otomatikAyar(std::move(kod));
  // Checked here because `otomatikAyarOf` always gives a record, and an unreadable answer would
  // otherwise look like settings that are switched off.
  if (!c.is_object()) co_return std::nullopt;
  co_return otomatikAyarOf(c);
}
std::optional<CariKaydi> cariKaydiOf(const Json &k) {
  if (!k.is_object()) return std::nullopt;
  CariKaydi c;
  c.kapali = json::dogruMu(k, "kapali");
  c.durum = deger::yazi(json::uye(k, "durum"));
  c.yazi = deger::yazi(json::uye(k, "yazi"));
  c.redNotu = deger::yazi(json::uye(k, "redNotu"));
  // `haftalik` is false both without a kind and with another kind; this flag tells the two apart.
  c.turVar = !json::uye(k, "tur").is_null();
  c.haftalik = json::metin(json::uye(k, "tur")) == QLatin1String("haftalik");
  c.kesim = json::kisaTamSayiMi(json::uye(k, "kesim"));
  c.odeme = json::kisaTamSayiMi(json::uye(k, "odeme"));
  c.unvan = deger::yazi(json::uye(k, "unvan"));
  c.vkn = deger::yazi(json::uye(k, "vkn"));
  const Json &metinler = json::uye(k, "metinler");
  c.taahhut = deger::yazi(json::uye(metinler, "taahhut"));
  c.kuryeMetni = deger::yazi(json::uye(metinler, "kurye"));
  return c;
}
QCoro::Task<std::optional<CariKaydi>> cariKaydiOku(QString kod) {
  co_return cariKaydiOf(co_await cariDurum(std::move(kod)));
}
// The answer to the request is itself read as the account record, as in `cariKaydiOku`, so the
// screen can show the new state at once; `cariKapatKaydi` does the same after closing. An answer
// that is not a map gives nothing, which does not mean that the call failed.
QCoro::Task<std::optional<CariKaydi>> cariIsteKaydi(QString kod, CariIstegi istek) {
  co_return cariKaydiOf(co_await cariIste(std::move(kod), std::move(istek)));
}
QCoro::Task<std::optional<CariKaydi>> cariKapatKaydi(QString kod) {
  co_return cariKaydiOf(co_await cariKapat(std::move(kod)));
}

}  // namespace paket_ilanlari
