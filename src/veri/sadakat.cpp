/*
 * Fetches a customer's loyalty record and a cart's discount preview, then reads each in two ways.
 * musteri and onizle make the calls and return raw JSON; the register and order entry each have
 * their own readers on top. The register accepts numbers written as text and takes an unreadable
 * discount as 0, while order entry throws on one. Keep the two sets of readers apart, since a
 * change to one rule must not leak into the other.
 */
#include "veri/sadakat.h"

#include <stdexcept>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace sadakat {

QCoro::Task<std::optional<Json>> musteri(QString kod, QString tel) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tel"] = json::ss(tel);
  Json c = co_await Agac::rpc(QStringLiteral("musteri_sadakati"), a);
  if (!c.is_object()) co_return std::nullopt;
  co_return c;
}

QCoro::Task<Json> onizle(Json istek) {
  co_return co_await Agac::rpc(QStringLiteral("indirim_onizle"), istek);
}

namespace {
// The register's number rule: a number or its text is read, so 12.5 and "12.5" give the same
// value, and the rest falls back to 0.
double sayi(const Json &m, const char *a) { return json::gercek(json::uye(m, a), 0, json::Metinden::Evet); }
}  // namespace

KasaMusterisi kasaMusterisi(const Json &kayit) {
  KasaMusterisi k;
  k.tur = json::metin(json::uye(kayit, "tur"));
  k.ad = json::metinMi(json::uye(kayit, "ad"));
  // The same key is read twice, here as a number to calculate with and below as the text to show;
  // hediye is handled the same way.
  k.siparisSayisi = sayi(kayit, "siparisSayisi");
  k.siparisSayisiYazi = deger::metinHali(json::uye(kayit, "siparisSayisi"));
  k.damgaSayisi = json::kisaTamSayi(json::uye(kayit, "damgaSayisi"), 0, json::Metinden::Evet);
  k.damga = json::kisaTamSayi(json::uye(kayit, "damga"), 0, json::Metinden::Evet);
  k.hediye = sayi(kayit, "hediye");
  k.hediyeYazi = deger::metinHali(json::uye(kayit, "hediye"));
  k.hediyeUrun = json::metin(json::uye(kayit, "hediyeTuru")) == QLatin1String("urun");
  k.hediyeUrunAd = json::metinMi(json::uye(kayit, "hediyeUrunAd"));
  k.hediyeTutar = sayi(kayit, "hediyeTutar");
  k.puan = sayi(kayit, "puan");
  k.puanYuzde = deger::metinHali(json::uye(kayit, "puanYuzde"));
  return k;
}

QCoro::Task<std::optional<KasaMusterisi>> kasaMusterisiOku(QString kod, QString tel) {
  const std::optional<Json> c = co_await musteri(std::move(kod), std::move(tel));
  if (!c) co_return std::nullopt;
  co_return kasaMusterisi(*c);
}

QCoro::Task<std::optional<double>> kasaIndirimi(Json istek) {
  const Json c = co_await onizle(std::move(istek));
  // Nothing means the answer was no map; a map without a readable "indirim" gives 0 instead, so
  // the two cases stay distinct.
  if (!c.is_object()) co_return std::nullopt;
  co_return sayi(c, "indirim");
}

std::optional<MusteriSadakati> musteriSadakatiOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  // Hides the file-level sayi on purpose of scope: this one does not ask for numbers to be read
  // from text.
  auto sayi = [&c](const char *ad) { return json::gercek(json::uye(c, ad)); };
  MusteriSadakati m;
  m.tur = deger::metinHali(json::uye(c, "tur"));
  m.ad = deger::doluYazi(json::uye(c, "ad"));
  m.siparisSayisi = sayi("siparisSayisi");
  m.damgaSayisi = json::kisaTamSayi(json::uye(c, "damgaSayisi"));
  m.damga = json::kisaTamSayi(json::uye(c, "damga"));
  m.hediye = sayi("hediye");
  m.hediyeUrun = deger::metinHali(json::uye(c, "hediyeTuru")) == QLatin1String("urun");
  m.hediyeUrunAd = deger::doluYazi(json::uye(c, "hediyeUrunAd"));
  m.hediyeTutar = sayi("hediyeTutar");
  m.puan = sayi("puan");
  m.puanYuzde = sayi("puanYuzde");
  return m;
}

QCoro::Task<std::optional<MusteriSadakati>> musteriSadakati(QString kod, QString tel) {
  const std::optional<Json> c = co_await musteri(std::move(kod), std::move(tel));
  co_return c ? musteriSadakatiOku(*c) : std::nullopt;
}

double indirimOku(const Json &c) {
  // No discount named is a valid answer and gives 0. Once the key is present its value must be a
  // number of at least 0: 15 is returned, -5 throws.
  if (!c.is_object() || !c.contains("indirim")) return 0;
  const std::optional<double> d = json::gercekMi(json::uye(c, "indirim"));
  if (!d || *d < 0) throw std::runtime_error(std::string("İndirim okunamadı."));
  return *d;
}

QCoro::Task<double> indirimOnizle(OnizlemeIstegi i) {
  Json istek = Json::object();
  istek["f"] = json::ss(i.kod);
  istek["kalemler"] = std::move(i.kalemler);
  // The key is sent even without a phone, as null, so the request has the same shape each time;
  // the coupon below follows the same rule.
  istek["telefon"] = i.telefon ? Json(json::ss(*i.telefon)) : Json(nullptr);
  istek["kupon"] = i.kupon ? Json(json::ss(*i.kupon)) : Json(nullptr);
  istek["puan"] = i.puan;
  istek["hediye"] = i.hediye;
  istek["kasa"] = false;
  const Json c = co_await onizle(std::move(istek));
  co_return indirimOku(c);
}

}  // namespace sadakat
