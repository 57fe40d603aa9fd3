#include "muhasebe/muhasebe_arka.h"

#include <algorithm>

#include "muhasebe/muhasebe_ortak.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/json.h"
#include "veri/urun_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace muhasebe_arka {

namespace {
// A text as it is, another value as written (a map, a list or true is
// missing, never JSON).
QString _yazi(const Json &d) {
  if (d.is_string()) return json::metin(d);
  return deger::metinHali(d);
}
}  // namespace

QCoro::Task<QList<KuryeAlacagi>> kuryeAlacaklari(QString kod) {
  const QString ad = QStringLiteral("firma_kurye_alacaklari");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<KuryeAlacagi> l;
  for (const Json &s : json::liste(c)) {
    if (!s.is_object()) continue;
    KuryeAlacagi a;
    const Json &firma = json::uye(s, "firmaAd");
    if (firma.is_string() && !json::metin(firma).isEmpty()) a.firma = json::metin(firma);
    a.yon = json::metin(json::uye(s, "yon"));
    a.alacak = muhasebe::nd(json::uye(s, "alacak"));
    a.tahsilat = muhasebe::nd(json::uye(s, "tahsilat"));
    a.kalan = muhasebe::nd(json::uye(s, "kalan"));
    l << a;
  }
  co_return l;
}

QCoro::Task<QList<YeniEvrak>> yeniEvraklar(QString kod) {
  const QString ad = QStringLiteral("muhasebe_yeni_evrak_listesi");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<YeniEvrak> l;
  for (const Json &g : json::liste(c))
    if (g.is_object())
      l << YeniEvrak{_yazi(json::uye(g, "kisiTur")), _yazi(json::uye(g, "kisi")), _yazi(json::uye(g, "ad")),
                     _yazi(json::uye(g, "sayi"))};
  co_return l;
}

double IsiHucresi::deger(const QString &olcu) const {
  if (olcu == QLatin1String("adet")) return adet;
  if (olcu == QLatin1String("tutar")) return tutar;
  return 0;
}

QCoro::Task<std::optional<SatisIsi>> satisIsiHaritasi(QString kod, bool butun) {
  const QString ad = QStringLiteral("satis_isi_haritasi");
  Json arguman = json::nesne("f", json::ss(kod), "butun", butun);
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  if (!c.is_object()) co_return std::nullopt;
  SatisIsi s;
  for (const Json &h : json::liste(json::uye(c, "hucreler"))) {
    IsiHucresi x;
    x.gun = muhasebe::nd(json::uye(h, "g"));
    x.saatDegeri = muhasebe::nd(json::uye(h, "s"));
    // An hour no int holds is no hour of the day either.
    x.saat = json::kisaTamSayiMi(muhasebe::n(json::uye(h, "s")));
    x.adet = muhasebe::nd(json::uye(h, "adet"));
    x.tutar = muhasebe::nd(json::uye(h, "tutar"));
    s.hucreler << x;
  }
  s.baslangic = json::metin(json::uye(c, "baslangic"));
  co_return s;
}

std::optional<QString> yazildigi(const Json &d) {
  if (d.is_null()) return std::nullopt;
  if (const auto s = deger::sayiMetni(d)) return *s;
  return deger::metinHali(d);
}

namespace {
GunSonuSatiri _gunSonuSatiri(const Json &s, std::string_view adAnahtari, std::string_view tutarAnahtari) {
  GunSonuSatiri x;
  x.harita = s.is_object();
  x.ad = yazildigi(json::uye(s, adAnahtari));
  x.adet = yazildigi(json::uye(s, "adet"));
  x.adetSayisi = muhasebe::n(json::uye(s, "adet"));
  x.tutar = muhasebe::n(json::uye(s, tutarAnahtari));
  return x;
}
QList<GunSonuSatiri> _gunSonuTablosu(const Json &r, std::string_view anahtar, std::string_view adAnahtari,
                                     std::string_view tutarAnahtari = "tutar") {
  QList<GunSonuSatiri> l;
  for (const Json &s : json::liste(json::uye(r, anahtar))) l << _gunSonuSatiri(s, adAnahtari, tutarAnahtari);
  return l;
}
}  // namespace

GunSonuRaporu gunSonuRaporu(const Json &r) {
  GunSonuRaporu g;
  g.gun = yazildigi(json::uye(r, "gun"));
  g.adet = yazildigi(json::uye(r, "adet"));
  g.brut = muhasebe::n(json::uye(r, "brut"));
  g.net = muhasebe::n(json::uye(r, "net"));
  g.ortalamaSepet = muhasebe::n(json::uye(r, "ortalamaSepet"));
  g.subeSayisi = qsizetype(json::liste(json::uye(r, "subeler")).size());
  const Json &iade = json::harita(json::uye(r, "iade")), &indirim = json::harita(json::uye(r, "indirim")),
             &kdv = json::harita(json::uye(r, "kdv")), &nakit = json::harita(json::uye(r, "nakit"));
  g.iadeAdet = yazildigi(json::uye(iade, "adet"));
  g.iadeTutar = muhasebe::n(json::uye(iade, "tutar"));
  g.indirimAdet = muhasebe::n(json::uye(indirim, "adet"));
  g.indirimTutar = muhasebe::n(json::uye(indirim, "tutar"));
  g.kdvOran = muhasebe::n(json::uye(kdv, "oran"));
  g.kdvMatrah = muhasebe::n(json::uye(kdv, "matrah"));
  g.kdv = muhasebe::n(json::uye(kdv, "kdv"));
  g.nakitKasa = muhasebe::n(json::uye(nakit, "kasa"));
  g.nakitKurye = muhasebe::n(json::uye(nakit, "kurye"));
  g.nakitBeklenen = muhasebe::n(json::uye(nakit, "beklenen"));
  g.odemeler = _gunSonuTablosu(r, "odemeler", "tur");
  g.kanallar = _gunSonuTablosu(r, "kanallar", "kanal");
  g.platformlar = _gunSonuTablosu(r, "platformlar", "ad");
  g.iptaller = _gunSonuTablosu(r, "iptaller", "tur");
  g.urunler = _gunSonuTablosu(r, "urunler", "ad");
  g.subeler = _gunSonuTablosu(r, "subeDokumu", "ad", "net");
  for (const Json &k : json::liste(json::uye(r, "kuryeler"))) {
    GunSonuKuryesi x;
    x.harita = k.is_object();
    x.ad = yazildigi(json::uye(k, "ad"));
    x.adMetin = json::metinMi(json::uye(k, "ad"));
    x.tel = yazildigi(json::uye(k, "tel"));
    x.adet = yazildigi(json::uye(k, "adet"));
    x.tutar = muhasebe::n(json::uye(k, "tutar"));
    x.nakit = muhasebe::n(json::uye(k, "nakit"));
    g.kuryeler << x;
  }
  return g;
}

QCoro::Task<GunSonuRaporu> gunSonuRaporu(QString kod, QString gun, bool butun) {
  const QString ad = QStringLiteral("gun_sonu_raporu");
  Json arguman = json::nesne("f", json::ss(kod), "gun", json::ss(gun), "butun", butun);
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  co_return gunSonuRaporu(c.is_object() ? c : Json::object());
}

Duzeltme duzeltme(const Json &d) {
  Duzeltme x;
  x.aitAy = json::metin(json::uye(d, "aitAy"));
  x.eklenenAy = json::metin(json::uye(d, "eklenenAy"));
  x.gelir = muhasebe::nd(json::uye(d, "gelir"));
  x.gider = muhasebe::nd(json::uye(d, "gider"));
  x.personel = muhasebe::nd(json::uye(d, "personel"));
  x.zaman = json::msMi(json::uye(d, "zaman"));
  return x;
}

MuhasebeOzeti muhasebeOzeti(const Json &o) {
  MuhasebeOzeti z;
  if (const Json &k = json::uye(o, "kapali"); k.is_number()) z.kapali = json::msMi(k).value_or(0);
  for (const Json &d : json::liste(json::uye(o, "duzeltmeler"))) z.duzeltmeler << duzeltme(d);
  const Json &g = json::harita(json::uye(o, "gelir"));
  z.gelirToplam = muhasebe::n(json::uye(g, "toplam"));
  z.gelirPaket = muhasebe::n(json::uye(g, "paket"));
  z.gelirMasa = muhasebe::n(json::uye(g, "masa"));
  z.gelirKasa = muhasebe::n(json::uye(g, "kasa"));
  z.gelirKuryeUcreti = muhasebe::n(json::uye(g, "kuryeUcreti"));
  z.gelirAdet = yazildigi(json::uye(g, "adet"));
  for (const Json &x : json::liste(json::uye(g, "gunler")))
    z.gelirGunleri << GelirGunu{yazildigi(json::uye(x, "gun")), muhasebe::n(json::uye(x, "paket")),
                                muhasebe::n(json::uye(x, "masa"))};
  for (const Json &x : json::liste(json::uye(g, "odemeTurleri")))
    z.odemeTurleri << OdemeTuru{yazildigi(json::uye(x, "tur")), yazildigi(json::uye(x, "adet")),
                                muhasebe::n(json::uye(x, "tutar"))};
  z.giderToplam = muhasebe::n(json::uye(o, "giderToplam"));
  z.personelToplam = muhasebe::n(json::uye(o, "personelToplam"));
  z.odenenToplam = muhasebe::n(json::uye(o, "odenenToplam"));
  z.kdvToplam = muhasebe::n(json::uye(o, "kdvToplam"));
  z.firmaKuryeGideri = muhasebe::n(json::uye(o, "firmaKuryeGideri"));
  for (const Json &x : json::liste(json::uye(o, "giderler")))
    z.giderler << OzetGideri{yazildigi(json::uye(x, "kategori")), yazildigi(json::uye(x, "tarih")),
                             yazildigi(json::uye(x, "cari")),     yazildigi(json::uye(x, "belgeNo")),
                             yazildigi(json::uye(x, "notu")),     muhasebe::n(json::uye(x, "tutar")),
                             muhasebe::n(json::uye(x, "kdv"))};
  for (const Json &x : json::liste(json::uye(o, "personel"))) {
    OzetKisisi p;
    p.ad = yazildigi(json::uye(x, "ad"));
    p.tur = yazildigi(json::uye(x, "tur"));
    p.sifat = yazildigi(json::uye(x, "sifat"));
    p.meslek = yazildigi(json::uye(x, "meslek"));
    p.mesaiDk = yazildigi(json::uye(x, "mesaiDk"));
    p.ekDk = yazildigi(json::uye(x, "ekDk"));
    p.paket = yazildigi(json::uye(x, "paket"));
    if (const Json &h = json::uye(x, "hakedis"); !h.is_null()) p.hakedis = muhasebe::n(h);
    p.odenen = muhasebe::n(json::uye(x, "odenen"));
    z.personel << p;
  }
  for (const Json &x : json::liste(json::uye(o, "cariler")))
    z.cariler << OzetCarisi{yazildigi(json::uye(x, "ad")),      yazildigi(json::uye(x, "tur")),
                            yazildigi(json::uye(x, "vergiNo")), muhasebe::n(json::uye(x, "donemGider")),
                            muhasebe::n(json::uye(x, "borc")),  muhasebe::n(json::uye(x, "odenen"))};
  if (const Json &ko = json::uye(o, "kuryeOdemeleri"); ko.is_object()) {
    KuryeOdemeleri k;
    k.sigortali = muhasebe::nd(json::uye(ko, "sigortali"));
    k.sabitEsnaf = muhasebe::nd(json::uye(ko, "sabitEsnaf"));
    k.faturaBekleyen = muhasebe::nd(json::uye(ko, "faturaBekleyen"));
    k.calisan = muhasebe::nd(json::uye(ko, "calisan"));
    k.firmalara = muhasebe::nd(json::uye(ko, "firmalara"));
    k.firmalardan = muhasebe::nd(json::uye(ko, "firmalardan"));
    k.eldeNakit = muhasebe::nd(json::uye(ko, "eldeNakit"));
    for (const Json &f : json::liste(json::uye(ko, "firmaDokumu")))
      k.firmaDokumu << FirmaKalani{json::metinMi(json::uye(f, "firmaAd")), json::metin(json::uye(f, "yon")),
                                   muhasebe::nd(json::uye(f, "kalan"))};
    z.kuryeOdemeleri = std::move(k);
  }
  z.ham = o.is_object() ? o : Json::object();
  return z;
}

QCoro::Task<MuhasebeOzeti> muhasebeOzeti(QString kod, QString ilk, QString son) {
  const QString ad = QStringLiteral("muhasebe_ozeti");
  Json arguman = json::nesne("f", json::ss(kod), "ilk", json::ss(ilk), "son", json::ss(son));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  co_return muhasebeOzeti(c.is_object() ? c : Json::object());
}

IsletmeProfili isletmeProfili(const Json &p) {
  return IsletmeProfili{json::metinMi(json::uye(p, "profil")), json::yanlisMi(json::uye(p, "kurye"))};
}

QCoro::Task<std::optional<IsletmeProfili>> isletmeProfili(QString kod) {
  const std::optional<Json> p = co_await stok_ortak::isletmeProfili(std::move(kod));
  if (!p) co_return std::nullopt;
  co_return isletmeProfili(*p);
}

QList<UrunMaliyeti> maliyetSirasi(const Json &cevap) {
  QList<UrunMaliyeti> l;
  auto secimli = [](const Json &d) -> std::optional<Json> {
    if (d.is_null()) return std::nullopt;
    return muhasebe::n(d);
  };
  for (const Json &e : json::liste(cevap)) {
    if (!e.is_object()) continue;
    UrunMaliyeti u;
    u.ad = deger::yazi(json::uye(e, "ad"));
    u.fiyat = secimli(json::uye(e, "fiyat"));
    u.kar = secimli(json::uye(e, "kar"));
    u.oran = secimli(json::uye(e, "oran"));
    u.maliyet = muhasebe::n(json::uye(e, "maliyet"));
    u.eksik = json::dogruMu(e, "eksik");
    l << u;
  }
  auto oran = [](const UrunMaliyeti &m) { return m.oran ? muhasebe::nd(*m.oran) : 999.0; };
  std::stable_sort(l.begin(), l.end(),
                   [&](const UrunMaliyeti &a, const UrunMaliyeti &b) { return oran(a) < oran(b); });
  return l;
}

QCoro::Task<QList<UrunMaliyeti>> maliyetler(QString kod) {
  const Json c = co_await urunler_sayfasi::islem::maliyetler(std::move(kod));
  co_return maliyetSirasi(c);
}

}  // namespace muhasebe_arka
