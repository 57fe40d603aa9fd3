/*
 * Turns JSON answers about returns, courier firm cards, listing fees, the day's orders and device
 * rights into plain values for the screens. The coroutines fetch an answer through `iadeler`,
 * `paket_ilanlari` or `gunun_siparisleri` and hand it to a reader; the readers make no call and
 * keep no state, so they also work on a record already at hand. Where a result is optional,
 * nothing means that the answer could not be used, which is different from an empty list or a
 * count of 0.
 */
#include "veri/paket_ek_kayitlari.h"

#include "platform/json_haritalari.h"
#include "veri/gunun_siparisleri.h"
#include "veri/havuz.h"
#include "veri/iadeler.h"
#include "veri/paket_ilanlari.h"
#include "zemvar/deger.h"

namespace paket_ek_kayitlari {

namespace {
// Presence and clock time are read apart: a "kuryeAldi" holding a text sets the flag, while
// `iadeZamani` gives no time for it.
bool iadeZamaniVar(const Json &m, std::string_view ad) { return !json::uye(m, ad).is_null(); }
std::optional<qint64> iadeZamani(const Json &m, std::string_view ad) {
  const Json &d = json::uye(m, ad);
  if (!d.is_number()) return std::nullopt;
  return havuz::tamSayi(d);
}
}  // namespace

Iade iade(const Json &kayit) {
  Iade r;
  r.id = json::uye(kayit, "id");
  r.iade = deger::yazi(kayit, "tur") == QLatin1String("iade");
  const Json &kaynak = json::uye(kayit, "kaynak");
  r.musteriAdi = deger::yazi(kaynak, "musteriAdi");
  r.adres = deger::yazi(kaynak, "adres");
  for (const Json &m : json::haritalar(json::uye(kayit, "alinacak")))
    r.alinacak << IadeMali{deger::metinHali(json::uye(m, "adet")), deger::yazi(m, "ad")};
  r.kapandi = iadeZamaniVar(kayit, "kapanis");
  const Json &k = json::uye(kayit, "kod");
  // A numeric code is written by `dump`, so 4821 becomes "4821"; any type other than text or
  // number leaves the code empty.
  r.kod = k.is_string() ? json::metin(k) : (k.is_number() ? QString::fromStdString(k.dump()) : QString());
  r.kuryeAldi = iadeZamaniVar(kayit, "kuryeAldi");
  r.kuryeTeslim = iadeZamaniVar(kayit, "kuryeTeslim");
  r.yoneticiTeslim = iadeZamaniVar(kayit, "yoneticiTeslim");
  r.kuryeAldiMs = iadeZamani(kayit, "kuryeAldi");
  r.kuryeTeslimMs = iadeZamani(kayit, "kuryeTeslim");
  return r;
}

QCoro::Task<std::optional<QList<Iade>>> acikIadeleriOku(QString kod) {
  const Json c = co_await iadeler::acikIadeler(std::move(kod));
  // Null is let through just as a list is; another type, such as a map, gives nothing, so that it
  // is not taken for "no open returns".
  if (!c.is_null() && !c.is_array()) co_return std::nullopt;
  QList<Iade> l;
  for (const Json &x : json::haritalar(c)) l << iade(x);
  co_return l;
}

Yorum yorum(const Json &kayit) {
  return {json::tamSayi(json::uye(kayit, "yildiz"), 0), deger::yazi(kayit, "yorum")};
}

AraciKarti araciKarti(const Json &kart) {
  AraciKarti k;
  k.telefon = deger::yazi(kart, "telefon");
  k.adres = deger::yazi(kart, "adres");
  k.unvan = deger::yazi(kart, "unvan");
  k.vergiNo = deger::yazi(kart, "vergiNo");
  k.vergiDairesi = deger::yazi(kart, "vergiDairesi");
  k.posNo = deger::yazi(kart, "posNo");
  k.vergiOnayli = json::dogruMu(kart, "vergiOnayli");
  k.eArsiv = json::dogruMu(kart, "eArsiv");
  // `yaziDegeri` keeps a missing count apart from an empty text, which the plain texts above do
  // not.
  k.posZimmetli = deger::yaziDegeri(json::uye(kart, "posZimmetli"));
  k.yorumSayisi = deger::yaziDegeri(json::uye(kart, "yorumSayisi"));
  k.kuryeSayisi = deger::yaziDegeri(json::uye(kart, "kuryeSayisi"));
  k.ilanTeslim = deger::yaziDegeri(json::uye(kart, "ilanTeslim"));
  k.ilanAktif = deger::yaziDegeri(json::uye(kart, "ilanAktif"));
  if (const Json &p = json::uye(kart, "puan"); !p.is_null()) k.puan = deger::metinHali(p);
  k.kayit = json::msMi(json::uye(kart, "kayit"));
  // `Metinden::Evet` lets a number held in a text count too, so 3 and "3" both give 3.
  k.sikayetSayisi = json::tamSayi(json::uye(kart, "sikayetSayisi"), 0, json::Metinden::Evet);
  k.gecikenOdeme = deger::yaziDegeri(json::uye(kart, "gecikenOdeme"));
  for (const Json &y : json::haritalar(json::uye(kart, "yorumlar"))) k.yorumlar << yorum(y);
  for (const Json &s : json::haritalar(json::uye(kart, "sikayetler")))
    k.sikayetler << deger::yazi(s, "metin");
  return k;
}

QCoro::Task<AraciKarti> araciKartiOku(QString kod, QString araci) {
  const Json c = co_await paket_ilanlari::araciKarti(std::move(kod), std::move(araci));
  co_return araciKarti(c);
}

std::optional<QString> ilanUcreti(const Json &ilan) {
  const Json &u = json::uye(ilan, "ucret");
  const auto s = deger::sayiMetni(u);
  // Zero is tested on the number and not on its text, so 0 and 0.0 both give nothing however they
  // would be written.
  if (!s || json::gercek(u) == 0) return std::nullopt;
  return s;
}

std::optional<int> bekleyenSiparisSayisi(const Json &siparisler) {
  if (!siparisler.is_null() && !siparisler.is_array()) return std::nullopt;
  int n = 0;
  // Orders with "durum" "bekliyor", "onayli" and "bekliyor" give 2.
  for (const Json &s : json::haritalar(siparisler))
    if (deger::yazi(s, "durum") == QLatin1String("bekliyor")) ++n;
  return n;
}

QCoro::Task<std::optional<int>> bekleyenSiparisleriSay(QString kod) {
  const Json c = co_await gunun_siparisleri::oku(std::move(kod));
  co_return bekleyenSiparisSayisi(c);
}

std::optional<Json> kuryeEkrani(const Json &yetki) {
  // A missing "ana" does not pass for false: rights without it give nothing even when "kurye" is
  // among the usages.
  if (!yetki.is_object() || !json::yanlisMi(json::uye(yetki, "ana"))) return std::nullopt;
  const Json &k = json::uye(yetki, "kullanimlar");
  if (!k.is_array()) return std::nullopt;
  bool kurye = false;
  // One "kurye" is enough, whatever other usages the device has.
  for (const auto &u : k) kurye = kurye || json::metin(u) == QLatin1String("kurye");
  if (!kurye) return std::nullopt;
  const Json &o = json::uye(yetki, "ozellikler");
  // An empty map still says that the device is a courier screen, so callers must test the optional
  // and not the size of the map.
  return o.is_object() ? o : Json::object();
}

}  // namespace paket_ek_kayitlari
