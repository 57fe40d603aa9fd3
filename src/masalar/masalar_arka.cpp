/*
 * Translates between the backend's JSON and the structures the tables pages work with. One group
 * of functions turns replies and records into structs, another builds the arguments of a request,
 * and the coroutines send requests through Agac::rpc with the business code put in by istek(). No
 * state is kept between calls, and apart from masaYeriniYaz(), which edits the plan it is given,
 * inputs are left as they are. Ids are often kept as raw JSON so that they go back in the form
 * they came. A failed request is not caught here and reaches the caller that awaits it.
 */
#include "masalar/masalar_arka.h"

#include <algorithm>

#include "masalar/masalar_model.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace masalar_arka {

namespace {

// The business code as "f", then `p` in its order.
Json istek(const QString &kod, const Json &p = Json::object()) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  // Copied after the code, so an "f" inside p would replace it; callers must not use that key for
  // anything else.
  for (auto it = p.begin(); it != p.end(); ++it) a[it.key()] = it.value();
  return a;
}

// Entries that are not objects are skipped. The second field is true only for the kind "garson";
// any other or missing kind gives false.
std::vector<Cagri> cagriListesi(const Json &c) {
  std::vector<Cagri> l;
  for (const Json &k : json::liste(c))
    if (k.is_object())
      l.push_back({json::uye(k, "masa"), json::metin(json::uye(k, "tur")) == QLatin1String("garson")});
  return l;
}

// A text as sent: a text as it is, nothing for null, anything else as JSON
// writes it.
QString metinOf(const Json &v) {
  // For example, the number 5 becomes the text 5 and the list [1,2] becomes [1,2], while null
  // becomes an empty text.
  if (v.is_string()) return json::metin(v);
  if (v.is_null()) return {};
  return json::qs(v.dump());
}

}  // namespace

// Hands back the reply unread; planKatmanlari() and the other plan functions take it apart.
QCoro::Task<Json> planiOku(QString kod) {
  Json a = istek(kod);
  co_return co_await Agac::rpc(QStringLiteral("masa_plani_oku"), std::move(a));
}

// Sends the new place only. masaYeriniYaz() makes the same change in a plan held locally.
QCoro::Task<Json> tasi(QString kod, qint64 masa, double x, double y) {
  Json a = istek(kod);
  a["masa"] = masa;
  a["x"] = x;
  a["y"] = y;
  co_return co_await Agac::rpc(QStringLiteral("masa_tasi"), std::move(a));
}

Json kimlik(const Json &kayit) { return json::uye(kayit, "id"); }

namespace {

// A number as the plan's sizes read one: a number, or a text that reads as one.
std::optional<double> sayiMi(const Json &v) {
  // The text "12.5" gives 12.5, while true, a list or null gives no value.
  if (v.is_number()) return json::gercekMi(v);
  if (v.is_string()) return json::gercekMi(v, json::Metinden::Evet);
  return std::nullopt;
}

}  // namespace

// Keeps a shared, unchangeable copy of the record beside the fields read from it. imza is the
// record's full JSON text, so a change in any field, even one not read here, makes it differ.
masalar::PlanMasasi planMasasi(const Json &masa) {
  masalar::PlanMasasi m;
  m.kayit = std::make_shared<const Json>(masa);
  m.imza = json::qs(masa.dump());
  m.no = masalar::i(json::uye(masa, "id"));
  m.ad = metinOf(json::uye(masa, "ad"));
  m.alan = json::metin(json::uye(masa, "alan"));
  m.sekil = json::metin(json::uye(masa, "sekil"));
  m.gorunum = json::metin(json::uye(masa, "gorunum"));
  if (const Json &r = json::uye(masa, "renk"); !r.is_null()) m.renk = json::metin(r);
  // x and y stay unset when there is no number, so a table without a place can be told from one at
  // 0. planNesnesi() makes no such distinction.
  m.x = json::gercekMi(json::uye(masa, "x"));
  m.y = json::gercekMi(json::uye(masa, "y"));
  const Json &gen = json::uye(masa, "gen");
  // Whether a width was sent is remembered separately, because n() answers with a fallback number
  // when there is none.
  m.genVar = !gen.is_null();
  m.gen = masalar::n(gen);
  m.yuk = sayiMi(json::uye(masa, "yuk"));
  const Json &kisi = json::uye(masa, "kisi");
  m.kisi = masalar::n(kisi, 4);
  // The same field is read twice, as a general number and as a whole number for the chairs; both
  // fall back to 4.
  m.sandalye = json::kisaTamSayi(kisi, 4, json::Metinden::Evet);
  m.aci = masalar::n(json::uye(masa, "aci"));
  const Json &hesap = json::uye(masa, "hesap");
  // An open bill is recognised by being an object, not by its total, so a bill with a total of 0
  // still counts as open.
  m.hesapVar = hesap.is_object();
  m.hesapToplam = masalar::n(json::uye(hesap, "toplam"));
  for (const Json &r : json::liste(json::uye(masa, "rezervasyonlar")))
    m.rezervasyonlar.push_back({json::metin(json::uye(r, "durum")), masalar::n(json::uye(r, "zaman"))});
  return m;
}

masalar::PlanNesnesi planNesnesi(const Json &nesne) {
  masalar::PlanNesnesi o;
  o.kayit = std::make_shared<const Json>(nesne);
  o.imza = json::qs(nesne.dump());
  o.no = masalar::i(json::uye(nesne, "id"));
  o.alan = json::metin(json::uye(nesne, "alan"));
  o.tur = json::metin(json::uye(nesne, "tur"));
  // The name of the kind stands in only when the record has no "ad" key at all. A name sent as
  // null or as an empty text stays blank.
  o.etiket = json::harita(nesne).contains("ad") ? metinOf(json::uye(nesne, "ad")) : masalar::nesneAdi(o.tur);
  o.x = masalar::n(json::uye(nesne, "x"));
  o.y = masalar::n(json::uye(nesne, "y"));
  o.gen = masalar::n(json::uye(nesne, "gen"));
  o.yuk = masalar::n(json::uye(nesne, "yuk"));
  o.aci = masalar::n(json::uye(nesne, "aci"));
  return o;
}

// geoVar and metinVar record what was really sent: without them, missing coordinates would look
// like fallback numbers and a missing text like an empty one.
masalar::PlanCizimi planCizimi(const Json &cizim) {
  masalar::PlanCizimi c;
  c.kayit = std::make_shared<const Json>(cizim);
  c.imza = json::qs(cizim.dump());
  c.no = masalar::i(json::uye(cizim, "id"));
  c.alan = json::metin(json::uye(cizim, "alan"));
  c.tur = json::metin(json::uye(cizim, "tur"));
  const Json &geo = json::uye(cizim, "geo");
  c.geoVar = geo.is_object();
  c.x1 = masalar::n(json::uye(geo, "x1"));
  c.y1 = masalar::n(json::uye(geo, "y1"));
  c.x2 = masalar::n(json::uye(geo, "x2"));
  c.y2 = masalar::n(json::uye(geo, "y2"));
  const Json &metin = json::uye(cizim, "metin");
  c.metinVar = !metin.is_null();
  c.metin = json::metin(metin);
  return c;
}

// Splits the plan into its three layers, keeping the backend's order inside each. Items that are
// not objects are dropped.
PlanKatmanlari planKatmanlari(const Json &plan) {
  PlanKatmanlari k;
  for (const Json &r : json::liste(json::uye(plan, "masalar")))
    if (r.is_object()) k.masalar.push_back(planMasasi(r));
  for (const Json &r : json::liste(json::uye(plan, "nesneler")))
    if (r.is_object()) k.nesneler.push_back(planNesnesi(r));
  for (const Json &r : json::liste(json::uye(plan, "cizimler")))
    if (r.is_object()) k.cizimler.push_back(planCizimi(r));
  return k;
}

// Changes the plan in place. An id that matches nothing leaves the tables as they were, and a plan
// that is not an object is not touched.
void masaYeriniYaz(Json &plan, qint64 masa, double x, double y) {
  if (!plan.is_object()) return;
  Json yeni = Json::array();
  for (const Json &m : json::liste(json::uye(plan, "masalar"))) {
    if (masalar::i(json::uye(m, "id")) == masa) {
      Json k = m;
      k["x"] = x;
      k["y"] = y;
      yeni.push_back(std::move(k));
    } else {
      yeni.push_back(m);
    }
  }
  // Stored only after the loop, which reads the old list out of the same plan.
  plan["masalar"] = std::move(yeni);
}

// Sends just these keys, so anything else the record carries stays behind; a field the record
// lacks goes out as null.
Json nesneArgumanlari(const Json &nesne) {
  Json p = Json::object();
  for (const char *k : {"id", "alan", "tur", "ad", "x", "y", "gen", "yuk", "aci"}) p[k] = json::uye(nesne, k);
  return p;
}

Json cizimArgumanlari(const Json &cizim) {
  Json p = Json::object();
  for (const char *k : {"id", "alan", "tur", "geo", "metin"}) p[k] = json::uye(cizim, k);
  return p;
}

// Returns a changed copy of the geometry and leaves the drawing alone. End 1 sets x1 and y1, any
// other value sets x2 and y2: for a line from (0,0) to (4,0), end 2 with (4,3) gives (0,0) to
// (4,3). Without a geometry object the result holds only the given end.
Json cizimUcu(const Json &cizim, int uc, double x, double y) {
  Json geo = json::uye(cizim, "geo").is_object() ? json::uye(cizim, "geo") : Json::object();
  geo[uc == 1 ? "x1" : "x2"] = x;
  geo[uc == 1 ? "y1" : "y2"] = y;
  return geo;
}

namespace {
const char *katmanAdi(Katman k) {
  switch (k) {
    case Katman::masalar:
      return "masalar";
    case Katman::nesneler:
      return "nesneler";
    case Katman::cizimler:
      return "cizimler";
  }
  // Reached only by a value outside the enum; the tables layer is the answer then.
  return "masalar";
}
}  // namespace

QStringList planAlanlari(const Json &plan) {
  QStringList l;
  for (const Json &a : json::liste(json::uye(plan, "alanlar"))) l << metinOf(a);
  return l;
}

// No value means that the plan gives the area no type, which differs from a type sent as an empty
// text.
std::optional<QString> alanTuru(const Json &plan, const QString &alan) {
  const Json &t = json::uye(json::uye(plan, "alanTurleri"), json::ss(alan));
  if (t.is_null()) return std::nullopt;
  return json::metin(t);
}

qsizetype planTuruSayisi(const Json &plan) {
  return qsizetype(json::liste(json::uye(plan, "planTurleri")).size());
}

// Each side falls back on its own: an area with only a width of 30 measures 30 by 12.5.
std::pair<double, double> alanOlcusu(const Json &plan, const QString &alan) {
  const Json &b = json::uye(json::uye(plan, "alanBoyutlari"), json::ss(alan));
  return {masalar::n(json::uye(b, "gen"), 20), masalar::n(json::uye(b, "yuk"), 12.5)};
}

QString alanZemini(const Json &plan, const QString &alan) {
  return json::metin(json::uye(json::uye(plan, "zeminler"), json::ss(alan)));
}

// The area name must match exactly, including case. The records are copied as raw JSON, so they
// can be passed on to the argument functions.
Json alandakiler(const Json &plan, Katman katman, const QString &alan) {
  Json l = Json::array();
  for (const Json &r : json::liste(json::uye(plan, katmanAdi(katman))))
    if (r.is_object() && json::metin(json::uye(r, "alan")) == alan) l.push_back(r);
  return l;
}

// Returns a copy of the first match. A record without a readable id equals no number and is passed
// over.
std::optional<Json> kayitBul(const Json &plan, Katman katman, qint64 id) {
  for (const Json &r : json::liste(json::uye(plan, katmanAdi(katman))))
    if (masalar::i(json::uye(r, "id")) == id) return r;
  return std::nullopt;
}

std::optional<qint64> kayitNo(const Json &kayit) { return masalar::i(json::uye(kayit, "id")); }

// Carries the same fields as cizimArgumanlari() except for the id, which is null, so the request
// does not refer to the drawing it was built from.
Json cizimGeriArgumanlari(const Json &cizim) {
  Json g = Json::object();
  g["id"] = nullptr;
  for (const char *k : {"alan", "tur", "geo", "metin"}) g[k] = json::uye(cizim, k);
  return g;
}

// The closed bills and the turnover sit under "bugun", but the reservation count is read from the
// top of the plan. Both counts also accept numbers sent as text.
GunOzeti gunOzeti(const Json &plan) {
  const Json &bugun = json::uye(plan, "bugun");
  return {json::tamSayi(json::uye(bugun, "kapanan"), 0, json::Metinden::Evet),
          masalar::n(json::uye(bugun, "ciro")),
          json::tamSayi(json::uye(plan, "rezervasyonBugun"), 0, json::Metinden::Evet)};
}

MasaAraci masaAraci(const Json &masa) {
  MasaAraci a;
  a.no = masalar::i(json::uye(masa, "id"));
  a.alan = json::metin(json::uye(masa, "alan"));
  a.ad = metinOf(json::uye(masa, "ad"));
  a.sekil = json::metin(json::uye(masa, "sekil"));
  // An empty shape or look is replaced by a named default, so users of the struct need not handle
  // a blank one.
  if (a.sekil.isEmpty()) a.sekil = QStringLiteral("kare");
  a.gorunum = json::metin(json::uye(masa, "gorunum"));
  if (a.gorunum.isEmpty()) a.gorunum = QStringLiteral("ahsap");
  a.renk = json::metin(json::uye(masa, "renk"));
  // Kept within 1 to 20: a missing count gives 4, 0 gives 1 and 50 gives 20. masaAyari() reads the
  // same field without these limits.
  a.kisi = std::clamp(json::kisaTamSayi(json::uye(masa, "kisi"), 4, json::Metinden::Evet), 1, 20);
  a.aci = json::tamSayi(json::uye(masa, "aci"));
  a.boyutVar = !json::uye(masa, "gen").is_null();
  a.hesapAcik = json::uye(masa, "hesap").is_object();
  return a;
}

// The place comes from the arguments and the rest from the record, so the request repeats the
// table's current name, shape and group next to its new position.
Json masaPlanArgumanlari(const Json &masa, double x, double y) {
  Json p = Json::object();
  p["masa"] = json::uye(masa, "id");
  p["ad"] = json::uye(masa, "ad");
  p["alan"] = json::uye(masa, "alan");
  p["x"] = x;
  p["y"] = y;
  p["sekil"] = json::uye(masa, "sekil");
  p["kisi"] = json::uye(masa, "kisi");
  p["grup"] = json::uye(masa, "grup");
  return p;
}

Json masaGorunumArgumanlari(const Json &masa) {
  Json p = Json::object();
  p["masa"] = json::uye(masa, "id");
  p["gen"] = json::uye(masa, "gen");
  p["yuk"] = json::uye(masa, "yuk");
  // A missing angle goes out as 0 and a missing look as "ahsap", whereas sizes and colour are
  // passed on as null when the record has none.
  p["aci"] = json::uye(masa, "aci").is_null() ? Json(0) : json::uye(masa, "aci");
  p["gorunum"] = json::uye(masa, "gorunum").is_null() ? Json("ahsap") : json::uye(masa, "gorunum");
  p["renk"] = json::uye(masa, "renk");
  return p;
}

// Gives an empty list when the plan has none, so the result is an array in either case.
Json planMasalari(const Json &plan) {
  const Json &l = json::uye(plan, "masalar");
  return l.is_array() ? l : Json::array();
}

std::optional<QString> masaAdi(const Json &masalar, const Json &id) {
  // Without this check a null id would match the first table that has no id of its own.
  if (id.is_null()) return std::nullopt;
  for (const Json &m : json::liste(masalar))
    if (json::uye(m, "id") == id) return deger::metinHali(json::uye(m, "ad"));
  return std::nullopt;
}

// The id and the position stay raw, because masaKaydetArgumanlari() sends them back unchanged; the
// other fields are turned into values that can be edited.
MasaAyari masaAyari(const Json &masa) {
  MasaAyari m;
  m.id = json::uye(masa, "id");
  m.x = json::uye(masa, "x");
  m.y = json::uye(masa, "y");
  m.ad = metinOf(json::uye(masa, "ad"));
  m.alan = metinOf(json::uye(masa, "alan"));
  m.grup = metinOf(json::uye(masa, "grup"));
  m.sekil = json::metin(json::uye(masa, "sekil"));
  if (m.sekil.isEmpty()) m.sekil = QStringLiteral("kare");
  m.kisi = json::kisaTamSayi(json::uye(masa, "kisi"), 4, json::Metinden::Evet);
  m.hesapAcik = json::uye(masa, "hesap").is_object();
  return m;
}

// The edited values come as parameters, while the id and the position are taken from m, so saving
// these settings does not move the table.
Json masaKaydetArgumanlari(const MasaAyari &m, const QString &ad, const QString &alan, const QString &sekil,
                           int kisi, const QString &grup) {
  return Json{{"masa", m.id}, {"ad", json::ss(ad)},       {"alan", json::ss(alan)}, {"x", m.x},
              {"y", m.y},     {"sekil", json::ss(sekil)}, {"kisi", kisi},           {"grup", json::ss(grup)}};
}

Json masaSilArgumanlari(const MasaAyari &m) {
  Json p = Json::object();
  p["masa"] = m.id;
  return p;
}

// Area, kind and position are kept raw for nesneKaydetArgumanlari(), with turAdi as the readable
// form of the kind. A missing width or depth becomes 6.
NesneAyari nesneAyari(const Json &nesne) {
  NesneAyari n;
  n.id = json::uye(nesne, "id");
  n.alan = json::uye(nesne, "alan");
  n.tur = json::uye(nesne, "tur");
  n.x = json::uye(nesne, "x");
  n.y = json::uye(nesne, "y");
  n.turAdi = json::metin(n.tur);
  n.ad = metinOf(json::uye(nesne, "ad"));
  n.gen = masalar::n(json::uye(nesne, "gen"), 6);
  n.yuk = masalar::n(json::uye(nesne, "yuk"), 6);
  n.aci = json::kisaTamSayi(json::uye(nesne, "aci"), 0, json::Metinden::Evet);
  return n;
}

// Only the name, the sizes and the angle can differ from what was read; the other fields are
// returned as nesneAyari() kept them.
Json nesneKaydetArgumanlari(const NesneAyari &n, const QString &ad, double gen, double yuk, int aci) {
  return Json{{"id", n.id}, {"alan", n.alan}, {"tur", n.tur}, {"ad", json::ss(ad)}, {"x", n.x},
              {"y", n.y},   {"gen", gen},     {"yuk", yuk},   {"aci", aci}};
}

Json nesneSilArgumanlari(const NesneAyari &n) {
  Json p = Json::object();
  p["id"] = n.id;
  return p;
}

namespace yordam {
// The backend's procedure names, in the form yaz() takes as its second argument. They must match
// the backend's spelling exactly, as they are sent as they stand.
QString planKaydet() { return QStringLiteral("masa_plan_kaydet"); }
QString gorunumKaydet() { return QStringLiteral("masa_gorunumu_kaydet"); }
QString sil() { return QStringLiteral("masa_sil"); }
QString nesneKaydet() { return QStringLiteral("masa_nesnesi_kaydet"); }
QString nesneSil() { return QStringLiteral("masa_nesnesi_sil"); }
QString cizimKaydet() { return QStringLiteral("masa_cizim_kaydet"); }
QString cizimSil() { return QStringLiteral("masa_cizim_sil"); }
QString alanKaydet() { return QStringLiteral("masa_alan_kaydet"); }
QString alanSil() { return QStringLiteral("masa_alan_sil"); }
QString alanBoyutu() { return QStringLiteral("masa_alan_boyutu"); }
QString alanZemini() { return QStringLiteral("masa_alan_zemini"); }
QString siparis() { return QStringLiteral("masa_siparisi"); }
QString kalemSil() { return QStringLiteral("masa_kalemi_sil"); }
QString hesabiKapat() { return QStringLiteral("masa_hesabi_kapat"); }
QString rezervasyonKaydet() { return QStringLiteral("rezervasyon_kaydet"); }
}  // namespace yordam

// Shared by the writing requests: p comes from one of the argument functions and the business code
// is added here, so p should not carry it. Everything is taken by value, since the coroutine may
// outlive the caller's variables.
QCoro::Task<Json> yaz(QString kod, QString yordam, Json p) {
  Json a = istek(kod, p);
  co_return co_await Agac::rpc(yordam, std::move(a));
}

QCoro::Task<std::optional<Gecikenler>> gecikenler(QString kod) {
  Json a = istek(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("masa_gecikenler"), std::move(a));
  // A reply that is not a list means unknown and gives no value; an empty list gives an empty map,
  // meaning that nothing is late.
  if (!c.is_array()) co_return std::nullopt;
  Gecikenler g;
  for (const Json &r : c) {
    const auto id = masalar::i(json::uye(r, "masaId"));
    // Entries without a readable table id are left out, and if a table appears twice the later
    // entry wins.
    if (id) g[*id] = {json::kisaTamSayi(json::uye(r, "adet")), json::kisaTamSayi(json::uye(r, "dk"))};
  }
  co_return g;
}

QCoro::Task<std::vector<Cagri>> cagrilar(QString kod) {
  Json a = istek(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("masa_cagrilarim"), std::move(a));
  co_return cagriListesi(c);
}

// The reply is read as a list of calls just like that of cagrilar(), so the caller can show it
// without asking again.
QCoro::Task<std::vector<Cagri>> cagriyiKapat(QString kod, Json masa) {
  Json a = istek(kod);
  a["masa"] = std::move(masa);
  const Json c = co_await Agac::rpc(QStringLiteral("masa_cagrisi_kapat"), std::move(a));
  co_return cagriListesi(c);
}

// The id is stored twice: raw, to be sent back by qrYenile(), and as a whole number for display
// and lookup. Entries that are not objects are skipped.
std::vector<QrGirisi> qrGirisleri(const Json &cevap) {
  std::vector<QrGirisi> l;
  for (const Json &g : json::liste(cevap))
    if (g.is_object())
      l.push_back({json::uye(g, "id"), json::tamSayi(json::uye(g, "id")),
                   deger::metinHali(json::uye(g, "ad")), deger::metinHali(json::uye(g, "qr"))});
  return l;
}

QCoro::Task<std::vector<QrGirisi>> qrListesi(QString kod) {
  Json a = istek(kod);
  const Json c = co_await Agac::rpc(QStringLiteral("masa_qr_listesi"), std::move(a));
  co_return qrGirisleri(c);
}

// Takes the raw id of an entry. The reply has the same form as that of qrListesi(), so both go
// through qrGirisleri().
QCoro::Task<std::vector<QrGirisi>> qrYenile(QString kod, Json masa) {
  Json a = istek(kod);
  a["masa"] = std::move(masa);
  const Json c = co_await Agac::rpc(QStringLiteral("masa_qr_yenile"), std::move(a));
  co_return qrGirisleri(c);
}

RafKaydi rafKaydi(const Json &raf) {
  RafKaydi r;
  r.id = json::uye(raf, "id");
  r.ad = deger::metinHali(json::uye(raf, "ad"));
  // Set only when the shelf has an area, so no area stays distinct from an empty name.
  if (!json::uye(raf, "alan").is_null()) r.alan = deger::metinHali(json::uye(raf, "alan"));
  return r;
}

// The barcode stays unset when the backend sends none; the quantity is read as a number, so it may
// have a fraction.
QCoro::Task<std::vector<RafKalemi>> rafIcerigi(QString kod, Json raf) {
  Json a = istek(kod);
  a["raf"] = std::move(raf);
  const Json c = co_await Agac::rpc(QStringLiteral("raf_icerigi"), std::move(a));
  std::vector<RafKalemi> l;
  for (const Json &k : json::liste(json::uye(c, "kalemler"))) {
    RafKalemi r;
    r.ad = deger::metinHali(json::uye(k, "ad"));
    if (!json::uye(k, "barkod").is_null()) r.barkod = deger::metinHali(json::uye(k, "barkod"));
    r.miktar = masalar::n(json::uye(k, "miktar"));
    r.birim = deger::metinHali(json::uye(k, "birim"));
    r.az = json::dogruMu(k, "azaldi");
    l.push_back(std::move(r));
  }
  co_return l;
}

QCoro::Task<Json> kapananlarYeni(QString kod, qint64 sonra) {
  Json a = istek(kod);
  a["sonra"] = sonra;
  co_return co_await Agac::rpc(QStringLiteral("masa_kapananlar_yeni"), std::move(a));
}

// The highest id in the list, whatever its order: 7, 12 and 9 give 12. An empty list gives 0, and
// ids that cannot be read count as 0.
qint64 sonKapanan(const Json &kayitlar) {
  qint64 en = 0;
  for (const Json &k : json::liste(kayitlar))
    en = std::max(en, json::tamSayiMi(json::uye(k, "id")).value_or(0));
  return en;
}

// Puts the stored records first and the new ones after them, keeping those closed strictly after
// the limit: with a limit of 1000, a bill closed at 1000 is dropped and one at 1001 stays. Ids are
// not compared, so a record present in both lists would appear twice.
Json kapananlariBirlestir(const Json &saklanan, const Json &yeni, qint64 sinirMs) {
  Json l = Json::array();
  for (const Json *kaynak : {&saklanan, &yeni})
    for (const Json &k : json::liste(*kaynak))
      if (k.is_object() && json::gercek(json::uye(k, "kapanis")) > double(sinirMs)) l.push_back(k);
  return l;
}

KapananHesap kapananHesap(const Json &kayit) {
  KapananHesap h;
  h.masa = deger::metinHali(json::uye(kayit, "masa"));
  h.alan = deger::metinHali(json::uye(kayit, "alan"));
  // A time that cannot be read becomes 0 instead of making the whole record fail.
  h.acilisMs = json::msMi(masalar::n(json::uye(kayit, "acilis"))).value_or(0);
  h.kapanisMs = json::msMi(masalar::n(json::uye(kayit, "kapanis"))).value_or(0);
  h.toplam = masalar::n(json::uye(kayit, "toplam"));
  if (!json::uye(kayit, "odeme").is_null()) h.odeme = deger::metinHali(json::uye(kayit, "odeme"));
  // The quantity is kept as display text here; nothing is calculated from the lines, and the total
  // is the one the backend sent.
  for (const Json &s : json::liste(json::uye(kayit, "kalemler")))
    h.kalemler.emplace_back(deger::metinHali(json::uye(s, "adet")), deger::metinHali(json::uye(s, "ad")));
  return h;
}

MasaKaydi masaKaydi(const Json &m) {
  MasaKaydi k;
  k.id = json::uye(m, "id");
  k.ad = deger::metinHali(json::uye(m, "ad"));
  k.alan = deger::metinHali(json::uye(m, "alan"));
  k.kisi = json::tamSayi(json::uye(m, "kisi"), 4, json::Metinden::Evet);
  if (!json::uye(m, "grup").is_null()) k.grup = deger::metinHali(json::uye(m, "grup"));
  const Json &h = json::uye(m, "hesap");
  // hesap stays unset unless the bill is an object, which is how a free table is told from an
  // occupied one.
  if (h.is_object()) {
    MasaHesabi hesap;
    hesap.id = json::uye(h, "id");
    hesap.toplam = masalar::n(json::uye(h, "toplam"));
    hesap.acilisMs = json::msMi(masalar::n(json::uye(h, "acilis"))).value_or(0);
    // The amount of a line is worked out here, quantity times price: 3 at 45.5 gives 136.5. The
    // bill's total is not summed from these lines but taken from the backend.
    for (const Json &s : json::liste(json::uye(h, "kalemler")))
      hesap.kalemler.push_back({deger::metinHali(json::uye(s, "adet")), deger::metinHali(json::uye(s, "ad")),
                                masalar::n(json::uye(s, "adet")) * masalar::n(json::uye(s, "fiyat"))});
    k.hesap = std::move(hesap);
  }
  for (const Json &r : json::liste(json::uye(m, "rezervasyonlar"))) {
    MasaRezervasyonu z;
    // The untouched record is kept along with the readable fields, so that later actions can use
    // values that are not read out here.
    z.kayit = r;
    z.zamanMs = json::tamSayi(json::uye(r, "zaman"));
    z.ad = deger::metinHali(json::uye(r, "ad"));
    z.kisi = deger::metinHali(json::uye(r, "kisi"));
    z.sureDk = deger::metinHali(json::uye(r, "sureDk"));
    z.durum = deger::metinHali(json::uye(r, "durum"));
    if (!json::uye(r, "telefon").is_null()) z.telefon = deger::metinHali(json::uye(r, "telefon"));
    if (!json::uye(r, "notu").is_null()) z.notu = deger::metinHali(json::uye(r, "notu"));
    k.rezervasyonlar.push_back(std::move(z));
  }
  return k;
}

Json siparisArgumanlari(const Json &masa, const std::vector<std::pair<qint64, int>> &kalemler) {
  Json p = Json::object();
  p["masa"] = masa;
  Json l = Json::array();
  // Each pair becomes an object: product 12 with quantity 2 gives urunId 12 and adet 2. The order
  // of the pairs is kept and repeated products are not merged.
  for (const auto &[urunId, adet] : kalemler) l.push_back(Json{{"urunId", urunId}, {"adet", adet}});
  p["kalemler"] = l;
  return p;
}

// The line is named by its place in the bill, not by an id, so sira has to come from the same
// state of the bill that the backend holds.
Json kalemSilArgumanlari(const Json &hesap, int sira) {
  Json p = Json::object();
  p["hesap"] = hesap;
  p["sira"] = sira;
  return p;
}

Json hesabiKapatArgumanlari(const Json &hesap, const QString &odeme) {
  Json p = Json::object();
  p["hesap"] = hesap;
  p["odeme"] = json::ss(odeme);
  return p;
}

// The id is null in each request built here, so it cannot point at an existing reservation. Note
// the key "sure_dk": the records that come back spell the length "sureDk".
Json rezervasyonArgumanlari(const Json &masa, const QString &ad, const QString &telefon, int kisi,
                            const QString &zaman, int sureDk, const QString &notu) {
  Json p = Json::object();
  p["id"] = nullptr;
  p["masa"] = masa;
  p["ad"] = json::ss(ad);
  p["telefon"] = json::ss(telefon);
  p["kisi"] = kisi;
  p["zaman"] = json::ss(zaman);
  p["sure_dk"] = sureDk;
  p["notu"] = json::ss(notu);
  return p;
}

// Prepares a reservation for a row of the list. Phone, note and pre-order total stay unset when
// they are null, so the row can leave out their labels; a time that cannot be read becomes 0.
RezervasyonSatiri rezervasyonSatiri(const Json &r) {
  RezervasyonSatiri s;
  s.masa = deger::metinHali(json::uye(r, "masa"));
  s.zamanMs = json::msMi(json::uye(r, "zaman")).value_or(0);
  s.sureDk = masalar::n(json::uye(r, "sureDk"));
  s.ad = deger::metinHali(json::uye(r, "ad"));
  s.kisi = deger::adetMetni(json::uye(r, "kisi"));
  if (!json::uye(r, "telefon").is_null()) s.telefon = deger::metinHali(json::uye(r, "telefon"));
  // Trimmed so that a pre-order made up of blanks counts as none.
  s.onSiparis = deger::metinHali(json::uye(r, "onSiparis")).trimmed();
  if (!json::uye(r, "onToplam").is_null()) s.onToplam = masalar::n(json::uye(r, "onToplam"));
  if (!json::uye(r, "notu").is_null()) s.notu = deger::metinHali(json::uye(r, "notu"));
  // The kitchen has the pre-order once the reservation carries an order id; there is no separate
  // flag for it.
  s.mutfakta = !json::uye(r, "siparisId").is_null();
  return s;
}

}  // namespace masalar_arka
