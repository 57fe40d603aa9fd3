#include "kuryeler/kuryeler_arka.h"

#include <stdexcept>

#include "veri/mesai_islem.h"
#include "veri/paket_gecmisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kuryeler_arka {

namespace konum {

QList<Nokta> noktalar(const Json &cevap) {
  QList<Nokta> l;
  if (cevap.is_null()) return l;
  if (!cevap.is_array()) throw std::runtime_error("Konum geçmişi okunamadı.");
  for (const auto &s : cevap) {
    if (!s.is_object()) continue;
    const auto lat = json::gercekMi(json::uye(s, "lat"));
    const auto lng = json::gercekMi(json::uye(s, "lng"));
    if (!lat || !lng) continue;
    const auto z = json::tamSayiMi(json::uye(s, "z"));
    if (!z) throw std::runtime_error("Konum kaydının zamanı okunamadı.");
    l << Nokta{*lat, *lng, json::dogruMu(s, "s"), *z};
  }
  return l;
}

QCoro::Task<QList<Nokta>> oku(QString sahipTuru, QString sahipKod, QString tel, qint64 basMs, qint64 bitMs) {
  const Json arg = json::nesne("sahip_turu", json::ss(sahipTuru), "sahip_kod", json::ss(sahipKod), "t",
                               json::ss(tel), "bas_ms", basMs, "bit_ms", bitMs);
  co_return noktalar(co_await Agac::rpc(QStringLiteral("kurye_konum_gecmisi"), arg));
}

}  // namespace konum

namespace siparis_ozeti {

namespace {
QString ozetMetni(const Json &m, std::string_view ad) { return paket_gecmisi::metinDegeri(json::uye(m, ad)); }
double ozetSayisi(const Json &m, std::string_view ad) { return json::gercek(json::uye(m, ad)); }
}  // namespace

QList<Kaynak> kaynaklar(const Json &harita) {
  QList<Kaynak> l;
  if (harita.is_object())
    for (auto it = harita.cbegin(); it != harita.cend(); ++it)
      l << Kaynak{paket_gecmisi::metinDegeri(it.value()), json::qs(it.key())};
  return l;
}

std::optional<Ozet> ozet(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  const Json &s = json::uye(c, "siparis");
  const Json &m = json::uye(c, "masa");
  const Json &t = json::uye(c, "tahmin");
  Ozet o;
  o.siparis = ozetMetni(s, "toplam");
  o.bekleyen = ozetMetni(s, "bekleyen");
  o.bekleyenSayi = ozetSayisi(s, "bekleyen");
  o.kaynaklar = kaynaklar(json::uye(s, "kaynaklar"));
  o.ciro = ozetSayisi(s, "ciro");
  o.doluMasa = ozetMetni(m, "dolu");
  o.doluSayi = ozetSayisi(m, "dolu");
  o.toplamMasa = ozetMetni(m, "toplam");
  o.kapananMasa = ozetMetni(m, "kapanan");
  o.acikTutar = ozetSayisi(m, "acikTutar");
  o.masaCirosu = ozetSayisi(m, "ciro");
  o.teslimDk = ozetMetni(t, "teslimDk");
  o.hazirlikDk = ozetMetni(t, "hazirlikDk");
  o.mutfakta = ozetMetni(t, "mutfak");
  return o;
}

QCoro::Task<std::optional<Ozet>> oku(QString f) {
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_ozeti"), json::nesne("f", json::ss(f)));
  co_return ozet(c);
}

}  // namespace siparis_ozeti

namespace takip_ve_kanit {

namespace {
QCoro::Task<std::optional<Ayarlar>> yaz(QString kod, Json ayar) {
  const Json a = json::nesne("f", json::ss(kod), "ayar", std::move(ayar));
  const Json cevap = co_await Agac::rpc(QStringLiteral("takip_ve_kanit_ayarla"), a);
  if (!cevap.is_object()) co_return std::nullopt;
  co_return ayarlar(cevap);
}
}  // namespace

Ayarlar ayarlar(const Json &kayit) {
  Ayarlar a;
  a.takip = json::dogruMu(kayit, "takipBaglantisi");
  const Json &k = json::uye(kayit, "teslimKaniti");
  if (k.is_object() && k.contains("tur")) a.kanitTuru = deger::metinHali(k["tur"]);
  a.kapidaOdemede = json::dogruMu(k, "kapidaOdemede");
  return a;
}

QCoro::Task<Ayarlar> oku(QString kod) {
  const Json cevap =
      co_await Agac::rpc(QStringLiteral("takip_ve_kanit_ayarlari"), json::nesne("f", json::ss(kod)));
  if (!cevap.is_object() && !cevap.is_null()) throw std::runtime_error("Takip ve kanıt ayarları okunamadı.");
  co_return ayarlar(cevap);
}

QCoro::Task<std::optional<Ayarlar>> takipYaz(QString kod, bool acik) {
  Json ayar = json::nesne("takipBaglantisi", acik);
  co_return co_await yaz(std::move(kod), std::move(ayar));
}

QCoro::Task<std::optional<Ayarlar>> kanitYaz(QString kod, QString tur, bool kapidaOdemede) {
  Json ayar = json::nesne("teslimKaniti", json::nesne("tur", json::ss(tur), "kapidaOdemede", kapidaOdemede));
  co_return co_await yaz(std::move(kod), std::move(ayar));
}

}  // namespace takip_ve_kanit

namespace araci_istekleri {

Istek istek(const Json &k) {
  Istek i;
  i.tur = deger::yazi(k, "tur");
  i.durum = deger::yazi(k, "durum");
  i.yanitNotu = deger::yazi(k, "yanitNotu");
  i.zaman = json::msMi(json::uye(k, "zaman"));
  const Json &veri = json::harita(json::uye(k, "veri"));
  i.dakika = deger::yazi(veri, "dakika");
  i.basMs = json::msMi(json::uye(veri, "bas"));
  i.bitMs = json::msMi(json::uye(veri, "bit"));
  i.bas = deger::yazi(veri, "bas");
  i.bit = deger::yazi(veri, "bit");
  i.baslangic = deger::yazi(veri, "baslangic");
  i.bitis = deger::yazi(veri, "bitis");
  return i;
}

QCoro::Task<QList<Istek>> oku(QString kod, QString tel) {
  QList<Istek> l;
  for (const Json &k : co_await Mesai::firmaIstekleri(kod, tel)) l << istek(k);
  co_return l;
}

}  // namespace araci_istekleri

}  // namespace kuryeler_arka
