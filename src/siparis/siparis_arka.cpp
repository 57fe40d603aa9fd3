#include "siparis/siparis_arka.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include "platform/json_haritalari.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/gunun_siparisleri.h"
#include "veri/isletme_kayitlari.h"
#include "veri/siparis_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace siparis_arka {

QCoro::Task<QList<OgrenilenIfade>> ogrenilenler(QString kod) {
  Json arguman = Json{{"f", json::ss(kod)}};
  const Json cevap = co_await Agac::rpc(QStringLiteral("siparis_ogrenmelerim"), std::move(arguman));
  QList<OgrenilenIfade> l;
  for (const Json &b : json::liste(cevap))
    if (b.is_object()) l << OgrenilenIfade{deger::yazi(b, "ifade"), deger::yazi(b, "urun")};
  co_return l;
}

QCoro::Task<> ogrenileniSil(QString kod, QString ifade) {
  Json arguman = Json{{"f", json::ss(kod)}, {"ifade", json::ss(ifade)}};
  co_await Agac::rpc(QStringLiteral("siparis_ogrenmesi_sil"), std::move(arguman));
}

PaketOdemesi paketOdemesi(const Json &siparis) {
  PaketOdemesi p;
  p.id = json::uye(siparis, "id");
  p.odeme = json::metin(json::uye(siparis, "odeme"));
  p.toplam = json::gercekMi(json::uye(siparis, "toplam")).value_or(0);
  return p;
}

QCoro::Task<> odemeSekliYaz(QString kod, Json siparisId, QString sekil) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["sekil"] = json::ss(sekil);
  co_await Agac::rpc(QStringLiteral("siparis_odeme_sekli"), istek);
}

QCoro::Task<Json> serbestSiparisEkle(QString kod, SerbestSiparis s) {
  Json musteri = Json::object();
  musteri["ad"] = json::ss(s.ad);
  musteri["telefon"] = json::ss(s.telefon);
  musteri["adres"] = s.gelal ? std::string() : json::ss(s.adres);
  musteri["not"] = json::ss(s.not_);
  if (s.gelal) musteri["gelal"] = true;
  Json arg = {{"f", json::ss(kod)},
              {"kaynak", json::ss(s.kaynak)},
              {"musteri", musteri},
              {"metin", json::ss(s.metin)},
              {"odeme", json::ss(s.odeme)}};
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_ekle"), std::move(arg));
  co_return json::uye(c, "id");
}

Json kaydedilenSiparis(const Json &cevap) {
  const Json &sip = json::uye(cevap, "siparis");
  return sip.is_object() ? sip : Json::object();
}

std::optional<QString> odemeHatasi(const Json &cevap) {
  const Json &oh = json::uye(cevap, "odemeHatasi");
  if (oh.is_null()) return std::nullopt;
  return oh.is_string() ? paketler::kodunuAt(json::metin(oh)) : deger::metinHali(oh);
}

Json cevrimdisiNumKaydi(const Json &kuyrukta, const Json &tutar) {
  Json kayit = Json::object();
  kayit["id"] = json::ss(cevrimdisi_kuyruk::kuyrukNo(kuyrukta));
  kayit["cevrimdisi"] = true;
  kayit["zaman"] = json::uye(kuyrukta, "zaman");
  kayit["kaynak"] = "elle";
  kayit["toplam"] = tutar;
  kayit["ekUcret"] = tutar;
  kayit["kalemler"] = Json::array();
  return kayit;
}

QCoro::Task<> teslimEdildi(QString kod, const Json &siparis) {
  Json teslim = Json::object();
  teslim["f"] = json::ss(kod);
  teslim["siparis"] = json::uye(siparis, "id");
  co_await siparis_islemleri::teslimEdildi(std::move(teslim));
}

qint64 siparisKimligi(const Json &siparis) { return json::tamSayi(json::uye(siparis, "id")); }

QCoro::Task<> havuzPaketiDuzenle(QString kod, QString havuz, PaketDuzeni d) {
  Json g = Json::object();
  g["musteriAdi"] = json::ss(d.musteriAdi);
  g["telefon"] = json::ss(d.telefon);
  g["adres"] = json::ss(d.adres);
  g["aciklama"] = json::ss(d.aciklama);
  g["odemeTuru"] = json::ss(d.odemeTuru);
  if (d.urunler) g["urunler"] = json::ss(*d.urunler);
  if (d.genelToplam) g["genelToplam"] = *d.genelToplam;
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["havuz"] = json::ss(havuz);
  p["d"] = g;
  co_await Agac::rpc(QStringLiteral("havuz_paketi_duzenle"), p);
}

MasaOzeti masaOzeti(const Json &masa) {
  MasaOzeti m;
  const Json &id = json::uye(masa, "id");
  m.id = json::tamSayiMi(id);
  m.tusNo = json::kirpikTamSayi(id);
  m.ad = deger::metinHali(json::uye(masa, "ad"));
  const Json &alan = json::uye(masa, "alan");
  if (!alan.is_null()) m.alan = deger::metinHali(alan);
  m.toplam = json::gercekMi(json::uye(masa, "toplam")).value_or(0);
  return m;
}

MusteriOzeti musteriOzeti(const Json &musteri) {
  MusteriOzeti m;
  m.notu = deger::metinHali(json::uye(musteri, "notu"));
  m.telefon = deger::metinHali(json::uye(musteri, "telefon"));
  m.gorunenAd = deger::doluYazi(json::uye(musteri, "ad")).value_or(m.telefon);
  if (musteri.is_object() && musteri.contains("ad")) m.ad = deger::metinHali(musteri["ad"]);
  if (musteri.is_object() && musteri.contains("adres")) m.adres = deger::metinHali(musteri["adres"]);
  m.doluAd = deger::doluYazi(json::uye(musteri, "ad"));
  m.adMetni = deger::metinHali(json::uye(musteri, "ad"));
  m.adresMetni = deger::metinHali(json::uye(musteri, "adres"));
  m.bagli = json::dogruMu(musteri, "bagli");
  if (const Json &sayi = json::uye(musteri, "sayi"); sayi.is_number()) {
    m.siparisSayisi = sayi.get<double>();
    m.siparisSayisiMetni = deger::metinHali(sayi);
  }
  m.son = json::msMi(json::uye(musteri, "son"));
  return m;
}

QCoro::Task<> musteriSil(QString kod, QString tel) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["tel"] = json::ss(tel);
  co_await Agac::rpc(QStringLiteral("musteri_sil"), std::move(istek));
}

BarkodKalemi barkodKalemi(const Json &cevap) {
  BarkodKalemi b;
  const Json &kalem = json::uye(cevap, "kalem");
  b.kayitli = kalem.is_object();
  const Json &urunId = json::uye(kalem, "urunId");
  if (urunId.is_number()) b.urunId = json::kirpikTamSayi(urunId);
  b.ad = deger::metinHali(json::uye(kalem, "ad"));
  return b;
}

GelenSiparis gelenSiparis(const Json &s) {
  GelenSiparis g;
  g.kaynak = deger::metinHali(json::uye(s, "kaynak"));
  const QString durum = json::metin(json::uye(s, "durum"));
  g.bekliyor = durum == QLatin1String("bekliyor");
  g.zaman = siparis_metinleri::tarihSaat(json::uye(s, "zaman"));
  if (durum == QLatin1String("reddedildi")) {
    const QString n = deger::yazi(s, "redNotu");
    g.karar = n.isEmpty() ? QStringLiteral("reddedildi") : QStringLiteral("reddedildi: ") + n;
    return g;
  }
  const QString k = json::metin(json::uye(s, "karar"));
  if (k == QLatin1String("yonetici"))
    g.karar = QStringLiteral("onaylandı");
  else if (k == QLatin1String("yz"))
    g.karar = QStringLiteral("yapay zekâ pakete ekledi");
  else if (k == QLatin1String("otomatik"))
    g.karar = QStringLiteral("otomatik pakete eklendi");
  else
    g.karar = QStringLiteral("pakette");
  return g;
}

std::optional<Json> mutfakOzellikleri(const Json &yetki) {
  // Rights that could not be read open nothing: the device is not taken
  // for the main device.
  if (!yetki.is_object()) {
    Json kapali = Json::object();
    for (const auto &o : cihaz_yetkisi::ozellikler(QStringLiteral("mutfak"))) kapali[json::ss(o.k)] = false;
    return kapali;
  }
  if (json::dogruMu(yetki, "ana")) return std::nullopt;
  const Json &oz = json::uye(yetki, "ozellikler");
  return oz.is_object() ? oz : Json::object();
}

QString platformu(const Json &siparis) { return deger::metinHali(json::uye(siparis, "platform")); }

QCoro::Task<bool> otomatikHavuz(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_otomatik_havuz_durumu"), std::move(a));
  co_return json::dogruMu(c);
}

QCoro::Task<bool> otomatikHavuzAyarla(QString kod, bool acik) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["acik"] = acik;
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_otomatik_havuz_ayarla"), std::move(a));
  co_return json::dogruMu(c);
}

Json masaGirdisi(const Json &masa) {
  Json m = Json::object();
  for (const char *k : {"id", "ad", "alan"})
    if (masa.contains(k)) m[k] = masa[k];
  const Json &hesap = json::uye(masa, "hesap");
  if (hesap.is_object() && hesap.contains("toplam")) m["toplam"] = hesap["toplam"];
  return m;
}

QCoro::Task<std::optional<QList<Json>>> kasaMasalari(QString kod) {
  const Json cevap = co_await gunun_siparisleri::masalar(std::move(kod));
  if (!cevap.is_object()) co_return std::nullopt;
  QList<Json> masalar;
  for (const Json &m : json::liste(json::uye(cevap, "masalar")))
    if (m.is_object()) masalar << masaGirdisi(m);
  co_return masalar;
}

std::optional<qint64> masaKimligi(const Json &masa) {
  return json::tamSayiMi(json::uye(masa, "id"), json::Metinden::Evet);
}

std::optional<int> bekleyenSayisi(const Json &siparisler) {
  if (!siparisler.is_array()) return std::nullopt;
  int n = 0;
  for (const auto &s : siparisler)
    if (s.is_object() && json::uye(s, "durum") == Json("bekliyor")) ++n;
  return n;
}

QCoro::Task<std::optional<int>> mutfakUyariSayisi(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json cevap = co_await Agac::rpc(QStringLiteral("mutfak_uyarilari"), std::move(a));
  if (!cevap.is_array()) co_return std::nullopt;
  co_return int(cevap.size());
}

std::optional<double> siparisToplami(const Json &siparis) {
  return json::gercekMi(json::uye(siparis, "toplam"));
}

std::optional<qint64> faturaNo(const Json &siparis) {
  if (!siparis.is_object()) return std::nullopt;
  const auto masa = siparis.find("masa");
  if (masa != siparis.end() && !masa->is_null()) return std::nullopt;
  const Json &id = json::uye(siparis, "id");
  if (id.is_number()) return json::tamSayiMi(id);
  if (id.is_string()) {
    bool tamam = false;
    const qint64 n = QString::fromStdString(id.get<std::string>()).trimmed().toLongLong(&tamam);
    if (tamam) return n;
  }
  return std::nullopt;
}

HazirlikZamanlari hazirlikZamanlari(const Json &s) {
  HazirlikZamanlari z;
  const QString durum = json::metin(json::uye(s, "durum"));
  z.silindi = durum == QLatin1String("iptal") || durum == QLatin1String("reddedildi");
  const Json &hazir = json::uye(s, "hazirZamani");
  z.hazir = !hazir.is_null();
  z.bas = json::msMi(json::uye(s, "hazirBas"));
  z.son = json::msMi(hazir);
  z.hedef = json::msMi(json::uye(s, "hazirHedef"));
  return z;
}

QCoro::Task<> hazirIsaretle(QString kod, const Json &siparis) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["siparis"] = json::uye(siparis, "id");
  a["hazir"] = true;
  co_await siparis_islemleri::hazir(std::move(a));
}

QCoro::Task<std::optional<HazirlikOnerisi>> hazirlikOnerisi(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("hazirlik_onerisi"), std::move(a));
  if (!c.is_object()) co_return std::nullopt;
  HazirlikOnerisi o;
  o.ortalamaDegeri = json::uye(c, "ortalama");
  o.ortalama = deger::metinHali(o.ortalamaDegeri);
  o.olcum = deger::metinHali(json::uye(c, "olcum"));
  o.tabanDk = deger::metinHali(json::uye(c, "tabanDk"));
  co_return o;
}

RezervasyonOzeti rezervasyonOzeti(const Json &r) {
  RezervasyonOzeti o;
  o.zaman = json::msMi(json::uye(r, "zaman"));
  o.masa = deger::metinHali(json::uye(r, "masa"));
  o.ad = deger::metinHali(json::uye(r, "ad"));
  o.kisi = deger::metinHali(json::uye(r, "kisi"));
  if (const Json &t = json::uye(r, "telefon"); !t.is_null()) o.telefon = deger::metinHali(t);
  o.onSiparis = deger::metinHali(json::uye(r, "onSiparis")).trimmed();
  o.mutfakta = !json::uye(r, "siparisId").is_null();
  return o;
}

// ---------------------------------------------------------------- a table's bill line by line

std::optional<AcikHesap> acikHesapOku(const Json &cevap, const char *idAnahtari) {
  if (!cevap.is_object()) return std::nullopt;
  AcikHesap h;
  h.id = json::tamSayi(json::uye(cevap, idAnahtari));
  for (const Json &k : json::liste(json::uye(cevap, "kalemler"))) {
    HesapKalemi l;
    l.urunId = json::uye(k, "urunId");
    l.adetDegeri = json::uye(k, "adet");
    l.ad = deger::yazi(k, "ad");
    l.adet = json::tamSayi(l.adetDegeri);
    l.adetSayisi = json::gercek(l.adetDegeri);
    l.fiyat = json::gercek(json::uye(k, "fiyat"));
    h.kalemler << l;
  }
  return h;
}

QCoro::Task<std::optional<AcikHesap>> masaAcikHesabi(QString kod, qint64 masa) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["masa"] = masa;
  const Json cevap = co_await Agac::rpc(QStringLiteral("masa_acik_hesap"), std::move(istek));
  co_return acikHesapOku(cevap);
}

QCoro::Task<KalemOdemesi> masaKalemOde(QString kod, qint64 hesap, QList<OdenenKalem> secilen, QString sekil) {
  Json l = Json::array();
  for (const OdenenKalem &k : secilen) l.push_back(Json{{"i", k.i}, {"urunId", k.urunId}, {"adet", k.adet}});
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["hesap"] = hesap;
  istek["secilen"] = std::move(l);
  istek["sekil"] = json::ss(sekil);
  const Json cevap = co_await Agac::rpc(QStringLiteral("masa_kalem_ode"), std::move(istek));
  KalemOdemesi o;
  o.odenen = json::gercekMi(json::uye(cevap, "odenen")).value_or(0);
  o.kapandi = json::dogruMu(cevap, "kapandi");
  if (!o.kapandi) o.hesap = acikHesapOku(cevap, "hesap");
  co_return o;
}

QString urunKategorisi(const Json &urunler, const Json &id) {
  for (const Json &u : json::liste(urunler)) {
    if (!id.is_null() && json::tamSayiMi(json::uye(u, "id")) == json::tamSayiMi(id)) {
      const QString k = json::metin(json::uye(u, "kategori"));
      return k.isEmpty() ? QStringLiteral("Diğer") : k;
    }
  }
  return QStringLiteral("Diğer");
}

// ---------------------------------------------------------------- saving an entered order

QCoro::Task<Json> siparisKalemleriDegistir(QString kod, Json siparisId, Json kalemler) {
  Json istek = Json::object();
  istek["f"] = json::ss(kod);
  istek["siparis"] = std::move(siparisId);
  istek["kalemler"] = std::move(kalemler);
  const Json cevap = co_await Agac::rpc(QStringLiteral("siparis_kalemleri_degistir"), std::move(istek));
  co_return cevap.is_object() ? cevap : Json::object();
}

QCoro::Task<> siparisRezerve(QString kod, Json siparis, QString zaman) {
  Json r = Json::object();
  r["f"] = json::ss(kod);
  r["siparis"] = json::uye(siparis, "id");
  r["zaman"] = json::ss(zaman);
  co_await Agac::rpc(QStringLiteral("siparis_rezerve"), std::move(r));
}

QCoro::Task<> masaRezerveEt(Json istek) {
  co_await Agac::rpc(QStringLiteral("rezerve_masa"), std::move(istek));
}

QCoro::Task<Json> siparisGir(Json istek) {
  co_return co_await Agac::rpc(QStringLiteral("siparis_gir"), std::move(istek));
}

std::optional<QString> girisOdemeHatasi(const Json &cevap) {
  const Json &oh = json::uye(cevap, "odemeHatasi");
  if (oh.is_null()) return std::nullopt;
  return deger::metinHali(oh);
}

Json cevrimdisiSiparisKaydi(const Json &kuyrukta, const std::optional<QString> &masa, const Json &musteri,
                            const QString &odeme, double toplam, Json kalemler) {
  Json c = Json::object();
  c["id"] = json::ss(cevrimdisi_kuyruk::kuyrukNo(kuyrukta));
  c["cevrimdisi"] = true;
  c["zaman"] = json::uye(kuyrukta, "zaman");
  c["kaynak"] = "elle";
  if (masa) c["masa"] = json::ss(*masa);
  c["musteri"] = musteri;
  c["odeme"] = json::ss(odeme);
  c["toplam"] = toplam;
  c["kalemler"] = std::move(kalemler);
  return c;
}

// ---------------------------------------------------------------- the phone line

QCoro::Task<bool> telefonHattiBagli(QString kod) {
  const Json c = co_await baglantilar::oku(std::move(kod));
  for (const Json &b : json::liste(c))
    if (json::metin(json::uye(b, "tur")) == QLatin1String("twilio") &&
        json::metin(json::uye(b, "durum")) == QLatin1String("bagli"))
      co_return true;
  co_return false;
}

QList<Arama> aramalarOku(const Json &cevap) {
  QList<Arama> l;
  for (const Json &a : json::liste(cevap)) {
    if (!a.is_object()) continue;
    Arama r;
    r.id = json::tamSayiMi(json::uye(a, "id"));
    r.durum = json::metin(json::uye(a, "durum"));
    if (const Json &k = json::uye(a, "arayan"); !k.is_null()) r.arayan = deger::metinHali(k);
    r.baslangic = json::msMi(json::uye(a, "baslangic")).value_or(0);
    for (const Json &d : json::liste(json::uye(a, "dokum")))
      r.dokum << AramaSozu{json::metin(json::uye(d, "kim")), deger::metinHali(json::uye(d, "metin"))};
    l << r;
  }
  return l;
}

QCoro::Task<QList<Arama>> aramalar(QString kod) {
  Json a = Json{{"f", json::ss(kod)}};
  const Json c = co_await Agac::rpc(QStringLiteral("aramalarim"), std::move(a));
  co_return aramalarOku(c);
}

namespace {
QCoro::Task<> aramaBaglantisi(QString kod, qint64 arama, QString islem) {
  Json a = Json::object();
  a["firma"] = json::ss(kod);
  a["arama"] = arama;
  const QList<QPair<QString, QString>> sorgu{{islem, QStringLiteral("1")}};
  co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(a), sorgu);
}
}  // namespace

QCoro::Task<> aramayiDevral(QString kod, qint64 arama) {
  co_await aramaBaglantisi(std::move(kod), arama, QStringLiteral("devral"));
}

QCoro::Task<> aramayiYzyeBirak(QString kod, qint64 arama) {
  co_await aramaBaglantisi(std::move(kod), arama, QStringLiteral("yzyebirak"));
}

// ---------------------------------------------------------------- kitchen

qint64 mutfakAni(const Json &ms) { return json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0; }

QList<MutfakUyarisi> mutfakUyarilari(const Json &siparis) {
  QList<MutfakUyarisi> l;
  for (const Json &u : json::haritalar(json::uye(siparis, "uyarilar"))) {
    MutfakUyarisi m;
    m.id = json::uye(u, "id");
    m.zaman = mutfakAni(json::uye(u, "zaman"));
    if (const Json &c = json::uye(u, "cozuldu"); !c.is_null()) m.cozuldu = mutfakAni(c);
    if (const Json &c = json::uye(u, "cozum"); !c.is_null()) m.cozum = deger::metinHali(c);
    if (const Json &g = json::uye(u, "goruldu"); !g.is_null()) m.goruldu = mutfakAni(g);
    for (const Json &n : json::liste(json::uye(u, "nedenler"))) m.nedenler << deger::metinHali(n);
    l << m;
  }
  return l;
}

QList<MutfakCevabi> mutfakCevaplari(const Json &siparis) {
  QList<MutfakCevabi> l;
  for (const Json &c : json::haritalar(json::uye(siparis, "cevaplar")))
    l << MutfakCevabi{deger::metinHali(json::uye(c, "metin")), mutfakAni(json::uye(c, "zaman"))};
  return l;
}

QList<EksikKalemi> eksikKalemleri(const Json &siparis, const QList<qint64> &sunulan) {
  QList<EksikKalemi> l;
  for (const Json &k : json::liste(json::uye(siparis, "kalemler"))) {
    if (!k.is_object()) continue;
    EksikKalemi e;
    e.i = json::tamSayi(json::uye(k, "i"));
    if (!sunulan.contains(e.i)) continue;
    e.ad = deger::metinHali(json::uye(k, "ad"));
    for (const Json &ic : json::liste(json::uye(k, "icerikler"))) e.icerikler << deger::metinHali(ic);
    l << e;
  }
  return l;
}

}  // namespace siparis_arka

namespace siparis_girisi {

QString sepetAnahtari(const QString &kod) { return QStringLiteral("kasa-sepeti:") + kod; }

QCoro::Task<KasaSepeti> kasaSepeti(QString kod) {
  KasaSepeti s;
  try {
    const QString metin = Tercihler::ortak().metin(sepetAnahtari(kod));
    if (metin.isEmpty()) co_return s;
    const Json j = Json::parse(metin.toStdString());
    const Json &kalemler = json::uye(j, "kalemler");
    if (!j.is_object() || !kalemler.is_array()) co_return s;
    int i = 0;
    for (const auto &e : kalemler) {
      if (!e.is_object()) co_return KasaSepeti{};
      s.kalemler << FormKalemi::saklanandan(e, -1 - i);
      ++i;
    }
    s.ekUcret = sayi(json::uye(j, "ekUcret")).value_or(0);
  } catch (...) {
    s = KasaSepeti{};  // the stored cart is dropped as a whole
  }
  co_return s;
}

QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret) {
  if (kalemler.isEmpty() && ekUcret == 0) {
    Tercihler::ortak().silArkada(sepetAnahtari(kod));
    co_return;
  }
  Json j = Json::object();
  j["kalemler"] = Json::array();
  for (const auto &k : kalemler) j["kalemler"].push_back(k.saklanan());
  j["ekUcret"] = ekUcret;
  Tercihler::ortak().yazArkada(sepetAnahtari(kod), Json(j.dump()));
  co_return;
}

}  // namespace siparis_girisi

namespace siparis_metinleri {

bool bitti(const Json &s) {
  const QString d = json::metin(json::uye(s, "durum"));
  if (d == QLatin1String("iptal") || d == QLatin1String("reddedildi")) return true;
  if (d == QLatin1String("masada")) return !json::uye(s, "odendi").is_null();
  if (d == QLatin1String("gelal")) return !json::uye(s, "teslimAlindi").is_null();
  if (d == QLatin1String("pakette")) {
    const QString p = json::metin(json::uye(s, "paketDurum"));
    return p == QLatin1String("teslimEdildi") || p == QLatin1String("iptalEdildi");
  }
  return false;
}

QString kaynakAdi(const QString &k) { return fis::kaynakAdi(k); }

QString durumAdi(const QString &d) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("bekliyor"), QStringLiteral("onay bekliyor")},
      {QStringLiteral("pakette"), QStringLiteral("havuzda")},
      {QStringLiteral("masada"), QStringLiteral("masada")},
      {QStringLiteral("gelal"), QStringLiteral("Gel-Al · gelip alınacak")},
      {QStringLiteral("reddedildi"), QStringLiteral("reddedildi")},
      {QStringLiteral("iptal"), QStringLiteral("silindi")},
  };
  return tablo.value(d, d);
}

QString durumEtiketi(const Json &s) {
  const Json &p = json::uye(s, "paketDurum");
  if (!p.is_null()) {
    static const QHash<QString, QString> paket = {
        {QStringLiteral("havuzda"), QStringLiteral("havuzda")},
        {QStringLiteral("yolda"), QStringLiteral("kuryede, yolda")},
        {QStringLiteral("teslimEdildi"), QStringLiteral("teslim edildi")},
        {QStringLiteral("iptalEdildi"), QStringLiteral("paket iptal")},
    };
    const QString d = deger::metinHali(p);
    return paket.value(d, d);
  }
  return durumAdi(deger::metinHali(json::uye(s, "durum")));
}

QString icerik(const Json &s) {
  if (json::metin(json::uye(s, "tur")) == QLatin1String("alim")) {
    const Json &p = json::uye(s, "alimPlatformu");
    return (p.is_null() ? QStringLiteral("Alım") : deger::metinHali(p)) + QStringLiteral(": ") +
           deger::metinHali(json::uye(s, "alimAciklama"));
  }
  QStringList parca;
  for (const Json &k : json::liste(json::uye(s, "kalemler")))
    parca << deger::metinHali(json::uye(k, "adet")) + QStringLiteral("x ") +
                 deger::metinHali(json::uye(k, "ad"));
  return parca.join(QStringLiteral(", "));
}

QString tarihSaat(const Json &ms) {
  const qint64 t = json::gercekMi(ms) ? json::kirpikTamSayi(ms) : 0;
  const QDateTime d = QDateTime::fromMSecsSinceEpoch(t);
  return d.toString(QStringLiteral("dd.MM.")) + QString::number(d.date().year() % 100) + QLatin1Char(' ') +
         d.toString(QStringLiteral("HH:mm"));
}

}  // namespace siparis_metinleri

namespace siparisler::detail {

QCoro::Task<std::optional<QString>> yzCoz(QString firmaKod, Json siparisId) {
  try {
    Json govde = Json::object();
    govde["firma"] = json::ss(firmaKod);
    govde["siparisCoz"] = siparisId;
    const Json c = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
    if (c.is_object() && c.contains("hata")) co_return deger::metinHali(c["hata"]);
    co_return std::nullopt;
  } catch (...) {
    const QString m = paketler::hataMetni(std::current_exception());
    co_return m.isEmpty() ? QStringLiteral("Yapay zekâya ulaşılamadı; ürünleri elle seçin.") : m;
  }
}

}  // namespace siparisler::detail
