/*
 * Fetches manager data from the backend and turns the answers into typed records. A public call
 * packs its arguments, awaits the procedure and hands the answer to a reader that does no I/O, so
 * the rules about shape sit in the readers and failures pass through the awaits uncaught. Nothing
 * is cached: a changing call such as mudurAyarla or kodsuzKarar returns the state carried by its
 * own answer, read by the same reader as the plain query. Readers of a single record give nothing
 * for a non-object; list readers give an empty list.
 */
#include "veri/mudur_kayitlari.h"

#include "platform/json.h"
#include "platform/json_haritalari.h"
#include "veri/mudurler.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace mudur_kayitlari {

namespace {

std::optional<QString> dolu(const Json &o, std::string_view k) { return deger::doluYazi(json::uye(o, k)); }

AcikVardiya vardiya(const Json &v) {
  AcikVardiya a;
  a.id = json::tamSayiMi(json::uye(v, "id"));
  a.ad = dolu(v, "ad");
  a.rol = dolu(v, "rol");
  a.tur = dolu(v, "tur");
  a.cihazAdi = dolu(v, "cihazAdi");
  a.buCihaz = json::dogruMu(v, "buCihaz");
  a.baslangic = json::tamSayiMi(json::uye(v, "baslangic"));
  return a;
}

KodsuzTalep talep(const Json &t) {
  KodsuzTalep k;
  // A request without a usable id is kept with id 0 instead of being dropped, whereas vardiya
  // above leaves its id unset.
  k.id = json::tamSayiMi(json::uye(t, "id")).value_or(0);
  k.kim = dolu(t, "kim");
  k.firmaAdi = dolu(t, "firmaAdi");
  k.cihaz = dolu(t, "cihaz");
  k.neden = dolu(t, "neden");
  k.zaman = json::tamSayiMi(json::uye(t, "zaman"));
  return k;
}

// K appears only in the return type, so callers must name it, while F is deduced from the reader
// passed in. Items that are not objects are skipped and the rest keep their order; a null answer
// ends up the same as an empty list.
template <typename K, typename F>
std::vector<K> kayitlar(const Json &cevap, F oku) {
  std::vector<K> l;
  if (cevap.is_array())
    for (const Json &e : cevap)
      if (e.is_object()) l.push_back(oku(e));
  return l;
}

std::optional<CihazMudurleri> cihazMudurleriOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  CihazMudurleri m;
  m.cihazTanindi = json::dogruMu(c, "cihazTanindi");
  const Json &hata = json::uye(c, "hata");
  // Anything but null counts as a refusal, even a value that is no text: a "hata" of 5 sets
  // hataVar, so test hataVar and not whether hata is blank.
  m.hataVar = !hata.is_null();
  m.hata = json::metin(hata);
  const Json &vardiyada = json::uye(c, "vardiyada");
  m.vardiyadaListe = vardiyada.is_array();
  for (const Json &v : json::haritalar(vardiyada))
    m.vardiyada << CihazdakiMudur{json::uye(v, "id"), deger::yazi(v, "ad"),
                                  json::tamSayi(json::uye(v, "baslangic")),
                                  json::tamSayi(json::uye(v, "bitis"))};
  for (const Json &d : json::haritalar(json::uye(c, "digerleri"))) {
    DigerMudur o;
    o.ad = deger::yazi(d, "ad");
    o.kapali = json::metin(json::uye(d, "durum")) == QLatin1String("kapali");
    o.baskaCihazda = json::dogruMu(d, "baskaCihazda");
    // Null leaves sonVardiya unset, which keeps "no shift yet" apart from a shift whose time could
    // not be read.
    if (const Json &son = json::uye(d, "sonVardiya"); !son.is_null()) o.sonVardiya = json::tamSayi(son);
    m.digerleri << o;
  }
  return m;
}

// Shared by cihazMudurleri and vardiyayaGir, whose answers have the same shape. The parameters are
// taken by value because the coroutine outlives the full expression that calls it; references to
// the callers' temporaries would dangle after a suspension.
QCoro::Task<std::optional<CihazMudurleri>> cihazCagrisi(QString yordam, Json arg) {
  const Json c = co_await Agac::rpc(yordam, arg);
  co_return cihazMudurleriOku(c);
}

std::optional<GunKodu> gunKoduOku(const Json &y) {
  if (!y.is_object()) return std::nullopt;
  return GunKodu{dolu(y, "firmaAdi"), deger::yazi(y, "kod"), json::tamSayi(json::uye(y, "bitis"))};
}

QCoro::Task<std::optional<GunKodu>> gunKodu(QString yordam, QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(yordam, arg);
  co_return gunKoduOku(c);
}

Aday aday(const Json &a) {
  Aday d;
  d.ad = deger::metinHali(json::uye(a, "ad"));
  if (const Json &tur = json::uye(a, "tur"); !tur.is_null()) d.tur = deger::metinHali(tur);
  d.mudur = json::metin(json::uye(a, "mudur"));
  d.hesap = json::dogruMu(a, "hesap");
  d.tel = deger::metinHali(json::uye(a, "tel"));
  return d;
}

}  // namespace

Plan planOku(const Json &vardiya) {
  Plan p;
  if (!vardiya.is_object()) return p;
  for (auto it = vardiya.begin(); it != vardiya.end(); ++it) {
    if (!it.value().is_object()) continue;
    // Only null falls back to the default; a text is taken unchanged, even an empty one. For {"x":
    // {"bas": "10:00"}, "y": null} the plan has the single day x, from 10:00 to 17:00, and y is
    // skipped by the test above.
    auto saatYazisi = [&](const char *k, QString yedek) {
      const Json &v = json::uye(it.value(), k);
      if (v.is_null()) return yedek;
      if (v.is_string()) return json::qs(v.get<std::string>());
      return deger::metinHali(v);
    };
    p.emplace_back(json::qs(it.key()), PlanGunu{saatYazisi("bas", QStringLiteral("09:00")),
                                                saatYazisi("bit", QStringLiteral("17:00"))});
  }
  return p;
}

Json planJson(const Plan &plan) {
  // Starting from an object makes an empty plan {} and not null, which mudurAyarla sends for
  // "unchanged". If a day key occurs twice in the plan, the later entry overwrites the earlier.
  Json j = Json::object();
  for (const auto &[gun, saat] : plan)
    j[json::ss(gun)] = json::nesne("bas", json::ss(saat.bas), "bit", json::ss(saat.bit));
  return j;
}

std::optional<MudurProfili> profilOku(const Json &p) {
  if (!p.is_object()) return std::nullopt;
  const Json &hesapHam = json::uye(p, "hesap");
  // A named copy, because the pointers given to ilkDolu below point into it and must stay valid
  // during the call. Without an account object it is empty, so every account lookup misses and the
  // profile's own value gets its turn.
  const Json hesap = hesapHam.is_object() ? hesapHam : Json::object();
  // Takes pointers so that no JSON is copied, and tries them in order. With a blank "adSoyad" in
  // the account and "ad" set to "Ali" in the profile, the result is "Ali"; with no candidate left
  // it is an empty text.
  auto ilkDolu = [](std::initializer_list<const Json *> l) {
    for (const Json *j : l)
      if (auto y = deger::doluYazi(*j)) return *y;
    return QString();
  };
  MudurProfili m;
  m.id = json::uye(p, "id");
  m.ad = ilkDolu({&json::uye(hesap, "adSoyad"), &json::uye(p, "ad")});
  m.eposta = ilkDolu({&json::uye(hesap, "eposta"), &json::uye(p, "eposta")});
  m.telefon = ilkDolu({&json::uye(hesap, "telefon")});
  m.durum = json::metin(json::uye(p, "durum"));
  if (const Json &k = json::uye(p, "kabul"); !k.is_null()) m.kabul = json::tamSayi(k);
  m.kodZorunlu = json::dogruMu(p, "kodZorunlu");
  if (const Json &k = json::uye(p, "gunKodu"); !k.is_null()) m.gunKodu = deger::metinHali(k);
  m.vardiya = planOku(json::uye(p, "vardiya"));
  for (const Json &v : json::haritalar(json::uye(p, "sonVardiyalar"))) {
    SonVardiya s;
    s.baslangic = json::tamSayi(json::uye(v, "baslangic"));
    if (const Json &b = json::uye(v, "bitis"); !b.is_null()) s.bitis = json::tamSayi(b);
    s.cihaz = dolu(v, "cihaz");
    m.sonVardiyalar << s;
  }
  return m;
}

QCoro::Task<std::optional<MudurProfili>> mudurProfili(QString kod, qint64 id) {
  const Json arg = json::nesne("f", json::ss(kod), "id", id);
  const Json c = co_await Agac::rpc(QStringLiteral("mudur_profili"), arg);
  co_return profilOku(c);
}

QCoro::Task<std::optional<MudurProfili>> mudurAyarla(QString kod, Json id, std::optional<bool> kodZorunlu,
                                                     std::optional<Plan> vardiya) {
  // Both options travel even when unset, as null. A kodZorunlu holding false is therefore sent as
  // false and stays distinct from one that holds nothing.
  Json zorunlu = nullptr;
  if (kodZorunlu) zorunlu = *kodZorunlu;
  Json plan = nullptr;
  if (vardiya) plan = planJson(*vardiya);
  const Json arg =
      json::nesne("f", json::ss(kod), "id", std::move(id), "kod_zorunlu", zorunlu, "vardiya", plan);
  const Json c = co_await Agac::rpc(QStringLiteral("mudur_ayarla"), arg);
  co_return profilOku(c);
}

QCoro::Task<QList<Aday>> adaylar(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("mudur_adaylari"), arg);
  QList<Aday> l;
  for (const Json &a : json::haritalar(c)) l << aday(a);
  co_return l;
}

QCoro::Task<std::vector<AcikVardiya>> acikVardiyalar(QString kod) {
  const Json arg = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("acik_mudur_vardiyalari"), arg);
  co_return kayitlar<AcikVardiya>(c, vardiya);
}

QCoro::Task<std::vector<KodsuzTalep>> kodsuzTalepler() {
  const Json c = co_await Agac::rpc(QStringLiteral("kodsuz_erisim_talepleri_liste"), Json::object());
  co_return kayitlar<KodsuzTalep>(c, talep);
}

QCoro::Task<std::vector<KodsuzTalep>> kodsuzKarar(qint64 id, bool ac) {
  const Json arg = json::nesne("id", id, "ac", ac);
  const Json c = co_await Agac::rpc(QStringLiteral("kodsuz_erisim_karar"), arg);
  co_return kayitlar<KodsuzTalep>(c, talep);
}

// No coroutine itself: it returns the helper's task directly, and that task owns its copies of the
// procedure name and arguments.
QCoro::Task<std::optional<CihazMudurleri>> cihazMudurleri(QString kod) {
  return cihazCagrisi(QStringLiteral("vardiya_mudurleri"), json::nesne("f", json::ss(kod)));
}

QCoro::Task<std::optional<CihazMudurleri>> vardiyayaGir(QString kod, QString gunKodu) {
  return cihazCagrisi(QStringLiteral("vardiya_muduru_gir"),
                      json::nesne("f", json::ss(kod), "kod", json::ss(gunKodu)));
}

QCoro::Task<std::optional<CihazMudurleri>> vardiyaBitir(QString kod, Json id) {
  // The namespace must be spelled out, since the bare name would find this function first. The
  // call in mudurler sends the request and returns the raw answer, which is read here like that of
  // the other two device calls.
  const Json c = co_await mudurler::vardiyaBitir(kod, std::move(id));
  co_return cihazMudurleriOku(c);
}

QCoro::Task<std::optional<GunKodu>> mudurGunKodu(QString kod) {
  return gunKodu(QStringLiteral("mudur_gun_kodum"), std::move(kod));
}

QCoro::Task<std::optional<GunKodu>> patronGunKodu(QString kod) {
  return gunKodu(QStringLiteral("patron_gun_kodum"), std::move(kod));
}

QCoro::Task<QList<IsletmeKodu>> patronKodlari() {
  // The same procedure as in patronGunKodu, but called without "f"; here the codes are read from
  // the answer's "liste" and not from its top level.
  const Json c = co_await Agac::rpc(QStringLiteral("patron_gun_kodum"), Json::object());
  QList<IsletmeKodu> l;
  for (const Json &k : json::haritalar(json::uye(c, "liste")))
    l << IsletmeKodu{deger::doluYazi(json::uye(k, "firmaAdi")).value_or(deger::yazi(k, "firma")),
                     deger::yazi(k, "kod")};
  co_return l;
}

}  // namespace mudur_kayitlari
