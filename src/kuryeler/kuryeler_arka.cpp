/*
 * Turns backend answers into plain records and builds the arguments of the calls that fetch them.
 * Most sections pair a synchronous reader, which maps a Json value to a record and keeps no state,
 * with a coroutine that awaits a call and passes its answer to that reader. An answer of the wrong
 * shape ends, depending on the section, as an exception, as nothing or as an empty record. Call
 * failures travel to the awaiting caller except in `hakedisDuzeni` and `programYok`, which catch
 * some of them. Open payments arrive as a stream, converted on each delivery.
 */
#include "kuryeler/kuryeler_arka.h"

#include <stdexcept>

#include "veri/kurye_gorev_okuma.h"
#include "veri/kurye_islemleri.h"
#include "veri/mesai_islem.h"
#include "veri/paket_gecmisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kuryeler_arka {

namespace konum {

// The position is tested before the time, so the two kinds of bad row end differently. A row
// without "lat" is dropped even if its "z" is missing too, while {"lat": 41, "lng": 29} without
// "z" fails the whole answer, and the points gathered before it are lost with it.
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

// The texts are taken by value because a coroutine outlives the call expression: its frame keeps
// these copies while the answer is awaited, where references to the caller's temporaries would
// dangle.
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

// The key is the source's name and the value its count, so {"site": 3} becomes the record with
// `adet` "3" and `ad` "site". The map test must stay in front of the loop, since `key()` of an
// iterator throws on anything but a map.
QList<Kaynak> kaynaklar(const Json &harita) {
  QList<Kaynak> l;
  if (harita.is_object())
    for (auto it = harita.cbegin(); it != harita.cend(); ++it)
      l << Kaynak{paket_gecmisi::metinDegeri(it.value()), json::qs(it.key())};
  return l;
}

// Only the outer answer decides between a record and nothing. A map without "masa" still gives an
// `Ozet`, with the table texts empty and the table numbers 0.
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
// Common end of `takipYaz` and `kanitYaz`. `ayar` carries just the group being changed, so
// switching the tracking link sends no proof settings. Null is treated differently from `oku`:
// there it reads as the defaults, here it gives nothing, so the caller can tell that no settings
// came back.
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
  // Both tests guard the subscript: on a const Json, `[]` needs a map that has the key. When
  // either fails, `kanitTuru` keeps the "yok" it was constructed with.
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
  // Kind and door-payment flag travel together in one nested map, for instance {"teslimKaniti":
  // {"tur": "fotograf", "kapidaOdemede": true}}, so a caller changing one must pass the current
  // value of the other.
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
  // "bas" and "bit" are read twice, here as instants and below as texts, because overtime and
  // temporary work use the same keys for different things. Whoever uses the record picks the pair
  // by `tur`.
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

namespace kurye_profili {

namespace {

// The order here is the order of `Kayit::belgeler`. Each kind gets an entry in every profile, with
// `var` false when nothing speaks for it.
const char *const kBelgeTurleri[] = {"ehliyet", "src", "ikametgah"};

}  // namespace

AcilDurum acilDurum(const Json &acil) {
  return AcilDurum{deger::yazi(acil, "ad"), deger::yazi(acil, "yakinlik"), deger::yazi(acil, "tel")};
}

Kayit kayit(const Json &p) {
  Kayit k;
  k.adSoyad = deger::yazi(p, "adSoyad");
  k.kisiNo = deger::yazi(p, "kisiNo");
  k.telefon = deger::yazi(p, "telefon");
  k.adres = deger::yazi(p, "adres");
  k.iban = deger::yazi(p, "iban");
  k.basvuru = json::dogruMu(p, "basvuru");
  if (const Json &acil = json::uye(p, "acilDurum"); acil.is_object()) k.acilDurum = acilDurum(acil);
  const Json &arac = json::uye(p, "arac");
  k.aracVar = arac.is_object();
  k.aracTuru = deger::yazi(arac, "tur");
  k.plaka = deger::yazi(arac, "plaka");

  // Collected before the documents because the photo flag and each document's `gorselVar` are
  // looked up in this same list of image kinds.
  QStringList gorseller;
  for (const Json &g : json::liste(json::uye(p, "gorseller"))) gorseller << deger::metinHali(g);
  k.fotoVar = gorseller.contains(QStringLiteral("foto"));

  const Json &belgeler = json::harita(json::uye(p, "belgeler"));
  for (const char *tur : kBelgeTurleri) {
    Belge b;
    b.tur = QString::fromLatin1(tur);
    const Json &kayit = json::uye(belgeler, tur);
    b.gorselVar = gorseller.contains(b.tur);
    // The key alone counts: {"src": null} under "belgeler" makes the document present, though
    // without an expiry.
    b.var = belgeler.contains(tur) || b.gorselVar;
    // A copy, not a reference, since the licence branch below may replace it with the expiry kept
    // under "arac".
    Json bitis = kayit.is_object() ? json::uye(kayit, "bitis") : Json();
    if (b.tur == QLatin1String("ehliyet")) {
      const Json &aracHaritasi = json::harita(arac);
      b.sinif = deger::yazi(aracHaritasi, "ehliyetSinifi");
      const Json &aracBitis = json::uye(aracHaritasi, "ehliyetBitis");
      // Licence data may sit only under the vehicle. With no "belgeler" and "arac" holding
      // "ehliyetSinifi": "B", the licence is still present, with class "B" and no expiry.
      if (!b.sinif.isEmpty() || !aracBitis.is_null()) b.var = true;
      // The document's own expiry wins whenever it is there, even unreadable.
      if (bitis.is_null()) bitis = aracBitis;
    }
    b.bitis = json::gercekMi(bitis);
    k.belgeler << b;
  }
  return k;
}

QCoro::Task<std::optional<Kayit>> oku(QString tel) {
  const std::optional<Json> p = co_await Mesai::kuryeProfiliOzetli(tel);
  if (!p || !p->is_object()) co_return std::nullopt;
  co_return kayit(*p);
}

QCoro::Task<std::optional<Kayit>> onbellek(QString tel) {
  const std::optional<Json> p = co_await Mesai::kuryeProfiliOnbellek(tel);
  if (!p || !p->is_object()) co_return std::nullopt;
  co_return kayit(*p);
}

QCoro::Task<std::optional<QString>> gorsel(QString tel, QString tur) {
  co_return co_await Mesai::kuryeGorseli(tel, tur);
}

}  // namespace kurye_profili

namespace kurye_hakedisi {

namespace {

// Keeps "no figure" apart from "earned nothing": {"bugun": {"kazanc": 0}} gives 0, while a missing
// period or a "kazanc" that is no number gives nothing.
std::optional<double> kazanci(const Json &ozet, std::string_view ad) {
  const Json &d = json::uye(ozet, ad);
  if (!d.is_object()) return std::nullopt;
  return json::gercekMi(json::uye(d, "kazanc"));
}

}  // namespace

Ozet ozet(const Json &c) {
  Ozet o;
  o.bugun = kazanci(c, "bugun");
  o.hafta = kazanci(c, "hafta");
  o.ay = kazanci(c, "ay");
  // Inside an existing period a missing "kazanc" reads as 0, unlike the day, week and month
  // figures above, which stay unset.
  if (const Json &d = json::uye(c, "donem"); d.is_object())
    o.donem = Donem{json::msMi(json::uye(d, "baslangic")), deger::adetMetni(json::uye(d, "paket")),
                    json::tamSayi(json::uye(d, "mesaiMs")), json::gercek(json::uye(d, "kazanc"))};
  return o;
}

QCoro::Task<std::optional<Ozet>> ozetOku(QString kod, QString tel, QString tur) {
  const Json c = co_await Mesai::hakedisOzeti(kod, tel, tur);
  if (!c.is_object()) co_return std::nullopt;
  co_return ozet(c);
}

Duzen duzen(const Json &kural) {
  Duzen d;
  d.aylik = json::metin(json::uye(kural, "tur")) == u"aylikPaketBasi";
  const Json &sg = json::uye(kural, "sifirlamaGunu");
  d.sifirlamaGunu = sg.is_null() ? QStringLiteral("1") : deger::metinHali(sg);
  d.maas = json::gercekMi(json::uye(kural, "maas"));
  return d;
}

std::optional<Gecikme> gecikme(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &adet = json::uye(deger, "adet");
  // The parameter `deger` does not get in the way of `deger::yazi`: a name before `::` is looked
  // up among namespaces and types only.
  return Gecikme{json::gercekMi(adet), deger::yazi(adet), deger::yazi(json::uye(deger, "dk"))};
}

}  // namespace kurye_hakedisi

namespace kurye_detay_kayitlari {

// The try block covers both the employment read and the self-employed arrangement, so a failure of
// either leads to the general one. That last call stands after the handler because `co_await` is
// not allowed inside a catch block, and there its own failure reaches the caller.
QCoro::Task<std::optional<Json>> hakedisDuzeni(QString kod, QString tel) {
  try {
    const Json c = co_await KuryeIslemleri::istihdamOku(kod, tel);
    if (c.is_object() && json::metin(json::uye(c, "tur")) == u"esnaf") {
      std::optional<Json> d = co_await Mesai::hakedisDuzeni(kod, true);
      if (d && d->is_object()) co_return d;
    }
  } catch (...) {  // without the employment record the general arrangement applies
  }
  co_return co_await Mesai::hakedisDuzeni(kod, false);
}

std::optional<PuanSatiri> puanSatiri(const QList<Json> &liste, const QString &tel) {
  for (const Json &s : liste)
    if (json::metin(json::uye(s, "tel")) == tel)
      return PuanSatiri{json::gercekMi(json::uye(s, "puan")),
                        kurye_hakedisi::gecikme(json::uye(s, "mesaiGec")),
                        kurye_hakedisi::gecikme(json::uye(s, "paketGec")),
                        kurye_hakedisi::gecikme(json::uye(s, "donusGec"))};
  return std::nullopt;
}

// Phone and kind must both match, so a record with the right phone under another kind is passed
// over and the search goes on.
std::optional<EskiKurye> eskiKurye(const QList<Json> &liste, const QString &tel, const QString &tur) {
  for (const Json &m : liste)
    if (json::metin(json::uye(m, "tel")) == tel && json::metin(json::uye(m, "tur")) == tur)
      return EskiKurye{deger::yazi(m, "adSoyad"), json::msMi(json::uye(m, "cikis"))};
  return std::nullopt;
}

std::optional<MesaiDurumu> mesaiDurumu(const Json &d) {
  if (!d.is_object()) return std::nullopt;
  MesaiDurumu m;
  m.kuryeFirmasi = json::dogruMu(d, "kuryeFirmasi");
  const Json &g = json::uye(d, "gorev");
  // The firm's code depends on `kuryeFirmasi` read just above: a task at a firm is ignored for a
  // courier who is not a courier firm's own.
  if (m.kuryeFirmasi && g.is_object() && json::metin(json::uye(g, "tur")) == u"firma")
    m.firmaKodu = json::metin(json::uye(g, "kod"));
  return m;
}

QCoro::Task<std::optional<MesaiDurumu>> mesaiDurumuOku(QString kod, QString tel) {
  const Json d = co_await kurye_gorev_okuma::mesaiDurumu(std::move(kod), std::move(tel));
  co_return mesaiDurumu(d);
}

namespace {
// The business and courier pair that the calls below share. It is returned as a plain map so that
// `araciMesaiIstegi` can add its further keys.
Json ft(const QString &f, const QString &t) {
  Json a = Json::object();
  a["f"] = json::ss(f);
  a["t"] = json::ss(t);
  return a;
}
}  // namespace

QCoro::Task<> araciMesaiIstegi(QString kod, QString tel, QString firma, QString tur, Json veri) {
  Json a = ft(kod, tel);
  a["h"] = json::ss(firma);
  a["tur"] = json::ss(tur);
  a["veri"] = std::move(veri);
  co_await Agac::rpc(QStringLiteral("araci_mesai_istegi"), a);
}

// `c` lives outside the try block so that it can be judged after the handler; a failed call leaves
// it null. Only false then yields true: the answers true and null both yield false.
QCoro::Task<bool> programYok(QString kod, QString tel) {
  Json c;
  try {
    const Json a = ft(kod, tel);
    c = co_await Agac::rpc(QStringLiteral("kurye_programi_var_mi"), a);
  } catch (...) {  // the backend's own answer to the start decides
    c = nullptr;
  }
  co_return json::yanlisMi(c);
}

qint64 varsayilanBitis(const QString &ayrinti) {
  // With exceptions switched off, text that is no valid JSON parses to a discarded value, which is
  // not a map, so it ends in the 0 below instead of throwing.
  const Json d = Json::parse(ayrinti.toStdString(), nullptr, false);
  if (d.is_object())
    if (const std::optional<qint64> v = json::msMi(json::uye(d, "varsayilanBitis"))) return *v;
  return 0;
}

std::optional<Json> cikisHakedisi(const Json &cevap, qint64 bas, qint64 bit,
                                  const std::optional<Json> &gecici) {
  if (!cevap.is_object() || cevap.empty()) return std::nullopt;
  Json h = Json::object();
  h["bas"] = bas;
  h["bit"] = bit;
  // Each of these keys is written even when the answer lacks it, so the record's shape stays the
  // same. "bas" and "bit" come from the caller's range, never from the answer.
  for (const char *a : {"mesaiMs", "paket", "teslim", "tutar", "kazanc"}) h[a] = json::uye(cevap, a);
  h["gecici"] = gecici ? *gecici : Json(nullptr);
  return h;
}

}  // namespace kurye_detay_kayitlari

namespace tahsilat_kalemleri {

namespace {

// The items' stream read as records.
class KalemAkisi final : public PaketAkisi<QList<Kalem>> {
 public:
  // Takes ownership of the inner stream, which therefore lives exactly as long as this wrapper.
  explicit KalemAkisi(std::unique_ptr<PaketAkisi<QList<Json>>> ic) : ic_(std::move(ic)) {}
  void dinle(VeriIsleyici veri, HataIsleyici hata) override {
    // The closure holds the listener's handler itself and not `this`, so a delivery touches no
    // member of the wrapper. An empty handler is tolerated, and errors go on unchanged.
    ic_->dinle(
        [veri = std::move(veri)](const QList<Json> &l) {
          if (veri) veri(kalemler(l));
        },
        std::move(hata));
  }
  void iptal() override { ic_->iptal(); }

 private:
  std::unique_ptr<PaketAkisi<QList<Json>>> ic_;
};

}  // namespace

Kalem kalem(const Json &k) {
  Kalem y;
  y.anahtar = deger::yazi(k, "anahtar");
  y.kuryeTel = deger::yazi(k, "kuryeTel");
  // Read with the text reader, unlike the fields around it, which also accept numbers: a stored
  // decision counts only when it is text.
  y.durum = json::metin(json::uye(k, "durum"));
  y.adisyonNo = deger::yazi(k, "adisyonNo");
  y.odemeTuru = deger::yazi(k, "odemeTuru");
  y.adres = deger::yazi(k, "adres");
  y.tutar = json::gercek(json::uye(k, "tutar"));
  y.teslimZamani = json::msMi(json::uye(k, "teslimZamani"));
  return y;
}

// Runs on the complete list at each delivery and keeps its order and length; an odd item becomes a
// record with empty fields and is not dropped.
QList<Kalem> kalemler(const QList<Json> &kayitlar) {
  QList<Kalem> l;
  for (const Json &k : kayitlar) l << kalem(k);
  return l;
}

// The caller owns the returned stream and must keep it while it wants deliveries, since destroying
// it destroys the inner stream too.
std::unique_ptr<PaketAkisi<QList<Kalem>>> dinle(QString kod) {
  return std::make_unique<KalemAkisi>(KuryeIslemleri::tahsilatKalemleri(std::move(kod)));
}

}  // namespace tahsilat_kalemleri

}  // namespace kuryeler_arka
