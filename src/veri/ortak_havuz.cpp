/*
 * Wraps the backend's pool procedures in two namespaces, ortak_havuz and araci_havuzu, and reads
 * their answers into records. The work comes in layers: a raw call returns JSON, a pure reader
 * turns JSON into records without throwing on an odd shape itself, and several of the coroutines
 * ending in Oku join the two. Some of those throw when the answer has the wrong shape, others
 * settle for an empty result, so look at the one you call. Ids and lines stay JSON as received,
 * ready to be sent back; no state is kept between calls.
 */
#include "veri/ortak_havuz.h"

#include <cmath>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/isletme_kayitlari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {
// Converts the text into the object at once, so the reference is no longer needed when the
// returned argument is awaited.
Json tekAnahtar(const char *ad, const QString &deger) {
  Json a = Json::object();
  a[ad] = json::ss(deger);
  return a;
}
}  // namespace

namespace ortak_havuz {
QCoro::Task<Json> havuzlarim(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuzlarim"), tekAnahtar("f", f));
}
QCoro::Task<Json> haritalar(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_haritalari"), tekAnahtar("f", f));
}
QList<HaritaHavuzu> haritaHavuzlari(const Json &cevap) {
  QList<HaritaHavuzu> l;
  if (!cevap.is_array()) return l;
  // Entries that are not objects are dropped, while a pool with no usable region is still listed,
  // with an empty bolgeler.
  for (const Json &h : cevap) {
    if (!h.is_object()) continue;
    HaritaHavuzu y{
        teslim_degeri::yazi(h, "havuz"), teslim_degeri::yazi(h, "ad"), {}, json::dogruMu(h, "bekleyenTalep")};
    for (const Json &b : json::liste(json::uye(h, "bolgeler")))
      if (b.is_object()) y.bolgeler << HaritaBolgesi{teslim_degeri::yazi(b, "ad"), json::uye(b, "cizgi")};
    l << std::move(y);
  }
  return l;
}
QCoro::Task<QList<HaritaHavuzu>> haritaHavuzlariOku(QString f) {
  const Json c = co_await haritalar(std::move(f));
  // The reader turns every non-list into an empty list, so a malformed answer has to be caught
  // here. Null is let through and means no pools.
  if (!c.is_array() && !c.is_null()) throw std::runtime_error("Havuz haritaları okunamadı.");
  co_return haritaHavuzlari(c);
}
QCoro::Task<> sinirTalebi(QString f, QString h, Json cizgi, QString notu) {
  const Json a =
      json::nesne("f", json::ss(f), "h", json::ss(h), "cizgi", std::move(cizgi), "notu", json::ss(notu));
  co_await Agac::rpc(QStringLiteral("ortak_havuz_sinir_talep"), a);
}
QList<SinirIstegi> sinirIstekleri(const Json &cevap) {
  QList<SinirIstegi> l;
  if (!cevap.is_array()) return l;
  // The id is read twice: as received, which is the form sinirKarari takes, and as a text.
  for (const Json &e : cevap)
    if (e.is_object())
      l << SinirIstegi{json::uye(e, "id"),
                       teslim_degeri::yazi(e, "id"),
                       teslim_degeri::yazi(e, "firmaAd"),
                       teslim_degeri::yazi(e, "notu"),
                       json::uye(e, "zaman"),
                       json::uye(e, "cizgi")};
  return l;
}
QCoro::Task<QList<SinirIstegi>> sinirIstekleriOku(QString f, QString h) {
  const Json a = json::nesne("f", json::ss(f), "h", json::ss(h));
  // The shape is not checked here, so an answer that is no list yields no requests instead of an
  // exception.
  const Json l = co_await Agac::rpc(QStringLiteral("ortak_havuz_sinir_talepleri_listesi"), a);
  co_return sinirIstekleri(l);
}
QCoro::Task<> sinirKarari(QString f, QString h, Json id, bool kabul) {
  const Json k = json::nesne("f", json::ss(f), "h", json::ss(h), "id", std::move(id), "kabul", kabul);
  co_await Agac::rpc(QStringLiteral("ortak_havuz_sinir_karar"), k);
}
Yonlendirme yonlendirme(const Json &r) {
  Yonlendirme y;
  y.mod = teslim_degeri::yazi(r, "mod");
  const Json &d = json::uye(r, "dolu");
  // A missing or null "dolu" counts as true, so {} gives true and {"dolu": false} gives false.
  // istekOzeti reads the same key without this default.
  y.dolu = d.is_null() ? true : json::dogruMu(d);
  // Presence of the key decides here, not its value: a "dk" that is present but null is still
  // assigned, while an absent one leaves the field at its initial value. The same goes for
  // "uzakKm" below.
  if (r.is_object() && r.contains("dk")) y.dk = teslim_degeri::yazi(r, "dk");
  if (r.is_object() && r.contains("uzakKm")) y.uzakKm = teslim_degeri::yazi(r, "uzakKm");
  return y;
}
Json yonlendirmeYaz(const QString &mod, std::optional<bool> dolu, std::optional<long long> dk,
                    std::optional<Json> uzakKm) {
  // Unset options are left out instead of being written as null: a mod "x" with only dk 15 gives
  // {"mod": "x", "dk": 15}. An uzakKm that holds a JSON null is set, and so is written as null.
  Json istek = Json::object();
  istek["mod"] = json::ss(mod);
  if (dolu) istek["dolu"] = *dolu;
  if (dk) istek["dk"] = *dk;
  if (uzakKm) istek["uzakKm"] = std::move(*uzakKm);
  return istek;
}
// The two limits are passed on as JSON, so a missing one can still be told from 0.
YonlendirmeKurallari yonlendirmeKurallari(const Json &k) {
  return YonlendirmeKurallari{json::yanlisMi(json::uye(k, "onceleIzin")), json::uye(k, "enCokDk"),
                              json::uye(k, "enAzUzakKm"), teslim_degeri::yazi(k, "paket")};
}
// The business goes under "firma" here, not under "f" as in the neighbouring calls. The istek is
// passed on whole and takes an object such as yonlendirmeYaz builds.
QCoro::Task<> yonlendirmeKaydet(QString firma, Json istek) {
  const Json a = json::nesne("firma", json::ss(firma), "istek", std::move(istek));
  co_await Agac::rpc(QStringLiteral("firma_havuz_ayari_kaydet"), a);
}
QCoro::Task<> calismaAlaniKaydet(QString f, Json cizgi) {
  Json a = tekAnahtar("f", f);
  a["cizgi"] = std::move(cizgi);
  co_await Agac::rpc(QStringLiteral("firma_calisma_alani_kaydet"), a);
}
// From here to gorunumKaydet the calls forward the caller's argument object untouched and return
// the raw answer. No key is added or checked, not even the business code, so each caller must
// build the complete object.
QCoro::Task<Json> katil(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuza_katil"), std::move(arguman));
}
QCoro::Task<Json> davetiYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_daveti_yanitla"), std::move(arguman));
}

QCoro::Task<Json> kur(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_kur_sartli"), std::move(arguman));
}
QCoro::Task<Json> ayarla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_ayarla"), std::move(arguman));
}
QCoro::Task<Json> kurallariYaz(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_kurallari"), std::move(arguman));
}
QCoro::Task<Json> sil(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuzu_sil"), std::move(arguman));
}
QCoro::Task<Json> davetEt(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_davet"), std::move(arguman));
}
QCoro::Task<Json> istekKarari(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_istek_karar"), std::move(arguman));
}
QCoro::Task<Json> cikar(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuzdan_cikar"), std::move(arguman));
}
QCoro::Task<Json> ayril(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuzdan_ayril"), std::move(arguman));
}
QCoro::Task<Json> gorunumKaydet(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_gorunum_kaydet"), std::move(arguman));
}
// Calls the procedure without arguments and keeps only the entries that are objects, so
// isProfilleriOku can look up keys in each one.
QCoro::Task<QList<Json>> isProfilleri() {
  co_return json::haritalar(co_await Agac::rpc(QStringLiteral("is_profili_katalogu")));
}
QCoro::Task<Json> sinirTalepSayisi(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_sinir_talep_sayisi"), tekAnahtar("f", f));
}
QCoro::Task<Json> kuryeDurumlari(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_kurye_durumu"), tekAnahtar("f", f));
}

// Serves both uyelik and yakinHavuz, so the two kinds of record must carry these keys under the
// same names. The kinds and the package come from the nested "kurallar", but the kind names and
// the limits from the record itself.
HavuzKurali havuzKurali(const Json &kayit) {
  HavuzKurali r;
  const Json &k = json::harita(json::uye(kayit, "kurallar"));
  for (const Json &t : json::liste(json::uye(k, "turler"))) r.turler << teslim_degeri::yazi(t);
  const Json &adlar = json::uye(kayit, "turAdlari");
  // Assigned only for a list; otherwise the field keeps its initial value. An empty list is still
  // assigned.
  if (adlar.is_array()) {
    QStringList l;
    for (const Json &t : adlar) l << teslim_degeri::yazi(t);
    r.turAdlari = l;
  }
  const Json &p = json::uye(k, "paket");
  if (!p.is_null()) r.paket = teslim_degeri::yazi(p);
  // The business limit is kept both as the result of sayi and as a text; the courier limit is kept
  // as a text only.
  r.firmaSiniri = teslim_degeri::sayi(json::uye(kayit, "firmaSiniri"));
  r.firmaSiniriMetni = teslim_degeri::yazi(kayit, "firmaSiniri");
  r.kuryeSiniriMetni = teslim_degeri::yazi(kayit, "kuryeSiniri");
  return r;
}
// Nothing is returned when there is no object, which keeps "no setting" apart from a setting whose
// fields are missing. Here null and absent are treated alike, unlike in yonlendirme.
std::optional<IstekOzeti> istekOzeti(const Json &istek) {
  if (!istek.is_object()) return std::nullopt;
  IstekOzeti o;
  const Json &mod = json::uye(istek, "mod");
  if (!mod.is_null()) o.mod = teslim_degeri::yazi(mod);
  o.dolu = json::dogruMu(istek, "dolu");
  const Json &dk = json::uye(istek, "dk");
  if (!dk.is_null()) o.dk = teslim_degeri::yazi(dk);
  o.uzakKm = json::uye(istek, "uzakKm");
  return o;
}
Uyelik uyelik(const Json &m) {
  Uyelik u;
  u.havuz = teslim_degeri::yazi(m, "havuz");
  u.ad = teslim_degeri::yazi(m, "ad");
  u.kategori = teslim_degeri::yazi(m, "kategori");
  u.kuranAd = teslim_degeri::yazi(m, "kuranAd");
  u.gorunurluk = teslim_degeri::yazi(m, "gorunurluk");
  u.gorunumum = teslim_degeri::yazi(m, "gorunumum");
  u.durum = json::metin(json::uye(m, "durum"));
  u.sahip = json::dogruMu(m, "sahip");
  u.ana = json::dogruMu(m, "ana");
  u.tek = json::dogruMu(m, "tek");
  u.kural = havuzKurali(m);
  // The unread rules are kept next to the parsed u.kural, but only when they are an object, so
  // u.kurallar never takes on a list or a plain value.
  const Json &k = json::uye(m, "kurallar");
  if (k.is_object()) u.kurallar = k;
  // The form's limits come from "sinirlar" whenever that is an object, else from the record. With
  // {"sinirlar": {"firma": 5}, "firmaSiniri": 8} the form reads the 5, while u.kural reads the 8.
  // The choice is made for the object as a whole: if it lacks "kurye", the record's "kuryeSiniri"
  // is not consulted.
  const Json &sinirlar = json::uye(m, "sinirlar");
  u.formFirmaSiniri =
      teslim_degeri::yazi(sinirlar.is_object() ? json::uye(sinirlar, "firma") : json::uye(m, "firmaSiniri"));
  u.formKuryeSiniri =
      teslim_degeri::yazi(sinirlar.is_object() ? json::uye(sinirlar, "kurye") : json::uye(m, "kuryeSiniri"));
  for (const Json &y : json::haritalar(json::uye(m, "uyeler"))) {
    // A missing courier count becomes the text "0", so that it does not show up as blank.
    const Json &ky = json::uye(y, "kurye");
    u.uyeler << HavuzUyesi{teslim_degeri::yazi(y, "firma"),
                           teslim_degeri::yazi(y, "ad"),
                           json::dogruMu(y, "kuran"),
                           json::dogruMu(y, "tek"),
                           ky.is_null() ? QStringLiteral("0") : teslim_degeri::yazi(ky),
                           istekOzeti(json::uye(y, "ayar"))};
  }
  for (const Json &b : json::haritalar(json::uye(m, "bekleyenler")))
    u.bekleyenler << HavuzBekleyeni{teslim_degeri::yazi(b, "firma"), teslim_degeri::yazi(b, "ad"),
                                    json::metin(json::uye(b, "durum"))};
  return u;
}
// The rules are read by the same havuzKurali as for a membership, while the distance stays JSON as
// received.
YakinHavuz yakinHavuz(const Json &h) {
  YakinHavuz y;
  y.havuz = teslim_degeri::yazi(h, "havuz");
  y.ad = teslim_degeri::yazi(h, "ad");
  y.kuranAd = teslim_degeri::yazi(h, "kuranAd");
  y.yer = teslim_degeri::yazi(h, "yer");
  const Json &kat = json::uye(h, "kategori");
  if (!kat.is_null()) y.kategori = teslim_degeri::yazi(kat);
  y.turUygunDegil = json::yanlisMi(json::uye(h, "turUygun"));
  y.uye = teslim_degeri::sayi(json::uye(h, "uye"));
  y.kuryeSayisi = teslim_degeri::sayi(json::uye(h, "kuryeSayisi"));
  y.km = json::uye(h, "km");
  y.kural = havuzKurali(h);
  return y;
}
Havuzlarim havuzlarimOf(const Json &v) {
  Havuzlarim r;
  for (const Json &u : json::haritalar(json::uye(v, "uyelikler"))) r.uyelikler << uyelik(u);
  r.profil = json::metinMi(json::uye(v, "profil"));
  r.uyelikSayisi = teslim_degeri::sayi(json::uye(v, "uyelikSayisi"));
  r.enCokUyelik = teslim_degeri::sayi(json::uye(v, "enCokUyelik"));
  r.uyelikSayisiMetni = teslim_degeri::yazi(v, "uyelikSayisi");
  r.eskiHavuz = json::dogruMu(v, "eskiHavuz");
  r.calismaAlani = json::uye(v, "calismaAlani");
  r.ayar = json::uye(v, "ayar");
  // Reads the member just assigned, so it must come after it. The raw setting and its summary thus
  // always stem from the same value.
  r.ayarOzeti = istekOzeti(r.ayar);
  const Json &ss = json::uye(v, "sunucuSiniri");
  r.firmaSiniriIpucu = teslim_degeri::yazi(ss, "firma");
  r.kuryeSiniriIpucu = teslim_degeri::yazi(ss, "kurye");
  for (const Json &h : json::haritalar(json::uye(v, "yakindakiler"))) r.yakindakiler << yakinHavuz(h);
  return r;
}
QCoro::Task<Havuzlarim> havuzlarimOku(QString f) {
  const Json c = co_await havuzlarim(std::move(f));
  // Null is accepted and gives a record with no memberships and no nearby pools; a list or a plain
  // value throws, so that it cannot pass for an empty account.
  if (!c.is_object() && !c.is_null()) throw std::runtime_error("Ortak havuzlar okunamadı.");
  co_return havuzlarimOf(c);
}
QCoro::Task<QList<IsProfili>> isProfilleriOku() {
  QList<IsProfili> l;
  for (const Json &e : co_await isProfilleri())
    l << IsProfili{teslim_degeri::yazi(e, "profil"), teslim_degeri::yazi(e, "ad")};
  co_return l;
}
QCoro::Task<int> sinirTalepSayisiOku(QString f) {
  const Json n = teslim_degeri::sayi(co_await sinirTalepSayisi(std::move(f)));
  const double d = n.is_number() ? n.get<double>() : 0;
  // Converting a double outside int's range is undefined, hence the bound before the cast. 2.9
  // becomes 2, while 1e12, an infinity and anything that is no number become 0.
  co_return std::isfinite(d) && std::abs(d) < 1e9 ? int(std::trunc(d)) : 0;
}
// Maps each key of the answer to its counts, held as texts. Entries that are not objects are left
// out, so a lookup may miss, and QHash does not keep the answer's order.
QHash<QString, KuryeDurumu> kuryeDurumlariOf(const Json &cevap) {
  QHash<QString, KuryeDurumu> l;
  if (!cevap.is_object()) return l;
  for (auto it = cevap.begin(); it != cevap.end(); ++it) {
    const Json &d = it.value();
    if (!d.is_object()) continue;
    l.insert(json::qs(it.key()),
             KuryeDurumu{teslim_degeri::yazi(d, "yogunluk"), deger::adetMetni(json::uye(d, "yazili")),
                         deger::adetMetni(json::uye(d, "mesaide")), deger::adetMetni(json::uye(d, "dolu"))});
  }
  return l;
}
QCoro::Task<QHash<QString, KuryeDurumu>> kuryeDurumlariOku(QString f) {
  co_return kuryeDurumlariOf(co_await kuryeDurumlari(std::move(f)));
}
QCoro::Task<std::optional<GenelHavuz>> genelHavuzOku(QString f) {
  const Json g = co_await genel_havuz::durum(std::move(f));
  // Every non-object, null included, means "none" here and does not throw, so a malformed answer
  // cannot be told from an absent pool.
  if (!g.is_object()) co_return std::nullopt;
  co_return GenelHavuz{json::metin(json::uye(g, "durum")), teslim_degeri::yazi(g, "havuzAdi")};
}
}  // namespace ortak_havuz

namespace araci_havuzu {
QCoro::Task<Json> kurum(QString f) {
  Json a = tekAnahtar("f", f);
  // Sent as false on every call; callers have no way to ask for true through this function.
  a["olustur"] = false;
  co_return co_await Agac::rpc(QStringLiteral("kurye_firmasi_kurumu"), a);
}
QCoro::Task<QString> kurumKodu(QString f) {
  const Json c = co_await kurum(std::move(f));
  co_return teslim_degeri::yazi(c, "kod");
}
QCoro::Task<Json> durum(QString kurum) {
  co_return co_await Agac::rpc(QStringLiteral("araci_havuzu_durumu"), tekAnahtar("kurum", kurum));
}
// Works on any object with a "bolgeler" list: the answer of durum as well as a single pool in
// kurumHavuzu. The id is kept both as received and as a text.
QList<Bolge> bolgeler(const Json &durum) {
  QList<Bolge> l;
  for (const Json &b : json::liste(json::uye(durum, "bolgeler")))
    if (b.is_object())
      l << Bolge{json::uye(b, "id"), teslim_degeri::yazi(b, "id"), teslim_degeri::yazi(b, "ad"),
                 teslim_degeri::yazi(b, "tur"), json::uye(b, "cizgi")};
  return l;
}
// Takes the regions without checking the answer's shape; use havuzDurumuOku where a malformed
// answer has to be noticed.
QCoro::Task<QList<Bolge>> bolgeleriOku(QString kurum) {
  const Json d = co_await durum(std::move(kurum));
  co_return bolgeler(d);
}
HavuzDurumu havuzDurumu(const Json &durum) {
  HavuzDurumu d;
  d.var = json::dogruMu(durum, "var");
  d.bolgeler = bolgeler(durum);
  // Tests for the key and not for null, so a "teslimKm" explicitly set to null is stored, while an
  // absent one leaves the field untouched. "teslimCizgi" follows the same rule.
  if (durum.is_object() && durum.contains("teslimKm")) d.teslimKm = json::uye(durum, "teslimKm");
  if (durum.is_object() && durum.contains("teslimCizgi")) d.teslimCizgi = json::uye(durum, "teslimCizgi");
  d.alanSiniri = json::uye(json::uye(durum, "sinir"), "alanKm2");
  return d;
}
QCoro::Task<std::optional<HavuzDurumu>> havuzDurumuOku(QString kurum) {
  const Json d = co_await durum(std::move(kurum));
  // Three outcomes: null gives nothing, an object gives the record, and anything else throws. The
  // null test has to come first, since null is no object either and would otherwise throw.
  if (d.is_null()) co_return std::nullopt;
  if (!d.is_object()) throw std::runtime_error("Havuz durumu okunamadı.");
  co_return havuzDurumu(d);
}
// Builds the whole argument from separate values and goes through bolgeYaz, dropping the answer.
// Callers that need the answer use bolgeYaz directly with an object of their own.
QCoro::Task<> bolgeKaydet(QString kurum, Json bolge, QString ad, Json cizgi, QString tur) {
  Json a = Json::object();
  a["kurum"] = json::ss(kurum);
  a["bolge"] = std::move(bolge);
  a["ad"] = json::ss(ad);
  a["cizgi"] = std::move(cizgi);
  a["tur"] = json::ss(tur);
  (void)co_await bolgeYaz(std::move(a));
}
QCoro::Task<Json> bolgeYaz(Json arg) {
  co_return co_await Agac::rpc(QStringLiteral("araci_havuzu_bolge_yaz"), std::move(arg));
}
// Like teslimKaydet below, takes the finished argument from the caller and discards the answer; a
// failure shows only as an exception.
QCoro::Task<> bolgeSil(Json arg) {
  co_await Agac::rpc(QStringLiteral("araci_havuzu_bolge_sil"), std::move(arg));
}
QCoro::Task<> teslimKaydet(Json arg) {
  co_await Agac::rpc(QStringLiteral("araci_havuzu_teslim_kaydet"), std::move(arg));
}
QCoro::Task<QList<Json>> havuzlar(QString kurum) {
  const Json c = co_await Agac::rpc(QStringLiteral("araci_havuzlari_listesi"), tekAnahtar("kurum", kurum));
  // Null counts as an empty list; any other non-list throws before the filter below could reduce
  // it to no pools.
  if (!c.is_array() && !c.is_null()) throw std::runtime_error("Havuz listesi okunamadı.");
  co_return json::haritalar(c);
}
KurumHavuzu kurumHavuzu(const Json &havuz) {
  return {teslim_degeri::yazi(havuz, "kod"), teslim_degeri::yazi(havuz, "ad"), bolgeler(havuz)};
}
// The shape check in havuzlar applies here too, so a malformed answer throws before any pool is
// read. The records keep the order of the answer.
QCoro::Task<QList<KurumHavuzu>> kurumHavuzlari(QString kurum) {
  const QList<Json> c = co_await havuzlar(std::move(kurum));
  QList<KurumHavuzu> l;
  for (const Json &h : c) l << kurumHavuzu(h);
  co_return l;
}
}  // namespace araci_havuzu
