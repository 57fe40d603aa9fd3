/*
 * Stands between the report pages and the backend: coroutines send a call with its arguments as
 * JSON, and plain functions turn an answer into the typed records that the pages draw. The parsers
 * expect loose data: a missing or wrongly typed field mostly becomes 0, an empty text or an unset
 * optional, while an answer of the wrong overall shape can throw. No state is kept here between
 * calls. Coroutines take their arguments by value, since a reference could dangle across an await.
 * The sort functions near the end set the order of couriers, firms and staff.
 */
#include "raporlar/raporlar_arka.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "platform/json_haritalari.h"
#include "raporlar/performans_hesap.h"
#include "veri/havuz.h"
#include "veri/ice_aktarim.h"
#include "veri/islem_gunlugu.h"
#include "veri/paket_gecmisi.h"
#include "veri/vardiya_gecmisi.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace raporlar_arka {

namespace {

// A number field; 0 when missing or not a number.
double sayi(const Json &m, const char *anahtar) { return json::gercek(json::uye(m, anahtar)); }

// A number, or a text that writes one; nothing otherwise.
std::optional<double> sayiYaDaMetin(const Json &m, const char *anahtar) {
  return json::gercekMi(json::uye(m, anahtar), json::Metinden::Evet);
}

// A number's whole part (cut towards zero); 0 for anything else.
qint64 tamKisim(const Json &v) {
  const auto d = json::gercekMi(v);
  return d ? json::tamKisim(*d).value_or(0) : 0;
}

// The nearest whole number of a number; 0 otherwise.
qint64 tamYakin(const Json &v) { return json::enYakinTam(json::gercek(v)).value_or(0); }

// Present and not false.
bool isaretli(const Json &ham, const char *anahtar) {
  const Json &d = json::uye(ham, anahtar);
  return !d.is_null() && !json::yanlisMi(d);
}

}  // namespace

// ---- the history page ----

QCoro::Task<GecmisSayfasi> gecmisSayfasi(Json arguman) {
  const Json c = co_await paket_gecmisi::sayfa(std::move(arguman));
  // Tests that a field is there and not null. It has to come first in each check below, because
  // `[]` on a constant Json must not be asked for a key that is missing.
  auto var = [&c](const char *ad) { return !json::uye(c, ad).is_null(); };
  // A missing field is fine and falls back to empty or 0 further down; a field of the wrong kind
  // means the answer isn't a history page at all, so the read fails instead of showing an empty
  // one.
  if (!c.is_object() || (var("kayitlar") && !c["kayitlar"].is_array()) ||
      (var("toplam") && !c["toplam"].is_number()) || (var("bugun") && !c["bugun"].is_object()))
    throw std::runtime_error("paket_gecmisi_sayfa");
  GecmisSayfasi s;
  for (const Json &k : json::liste(json::uye(c, "kayitlar")))
    if (k.is_object()) {
      // Both lists grow together, so the code at an index belongs to the record at that index.
      s.kayitlar << k;
      s.kurumKodlari << havuz::str(k, "araciKurumKodu");
    }
  // Limited before the cast, which would otherwise cut off high bits: −3 becomes 0 and 3000000000
  // becomes 2147483647.
  s.toplam = int(std::clamp<qint64>(json::tamSayiMi(json::uye(c, "toplam")).value_or(0), 0, INT_MAX));
  const Json &b = json::uye(c, "bugun");
  if (b.is_object()) s.bugun = b;
  co_return s;
}

BugunOzeti bugunOzeti(const Json &b) {
  auto sayiMetni = [&b](const char *ad) {
    const QString s = paket_gecmisi::metinDegeri(json::uye(b, ad));
    return s.isEmpty() ? QStringLiteral("0") : s;
  };
  BugunOzeti o;
  o.paket = sayiMetni("paket");
  o.teslim = sayiMetni("teslim");
  o.gecTeslim = sayiMetni("gecTeslim");
  o.iptal = sayiMetni("iptal");
  o.gecVar = json::gercek(json::uye(b, "gecTeslim")) > 0;
  o.tutar = json::gercek(json::uye(b, "tutar"));
  o.teslimTutar = json::gercek(json::uye(b, "teslimTutar"));
  return o;
}

bool gecTeslimMi(const Json &kayit) { return json::dogruMu(kayit, "gecTeslimMi"); }

bool baskaIsletmeMi(const Json &kayit) {
  const Json &b = json::uye(kayit, "baskaIsletme");
  return json::dogruMu(b) || b.is_string();
}

PaketBilgisi paketBilgisi(const Json &k) {
  PaketBilgisi p;
  p.gecTeslim = gecTeslimMi(k);
  p.ilan = json::dogruMu(k, "ilan");
  p.baska = baskaIsletmeMi(k);
  // `zaman` stands in only where `alinmaZamani` is missing or null. A value of another kind isn't
  // replaced and leaves the pickup time unset.
  const Json &az = json::uye(k, "alinmaZamani");
  p.alinma = json::gercekMi(az.is_null() ? json::uye(k, "zaman") : az);
  p.teslim = json::gercekMi(json::uye(k, "teslimZamani"));
  p.genelToplam = json::gercek(json::uye(k, "genelToplam"));
  // Unset for a missing fee, which keeps it apart from a fee written as 0.
  const Json &u = json::uye(k, "kuryeUcreti");
  if (!u.is_null()) p.kuryeUcreti = paket_gecmisi::metinDegeri(u);
  return p;
}

EskiKuryeSecenegi eskiKuryeSecenegi(const Json &e) {
  return EskiKuryeSecenegi{paket_gecmisi::metinDegeri(json::uye(e, "tel")),
                           paket_gecmisi::metinDegeri(json::uye(e, "tur")),
                           paket_gecmisi::metinDegeri(json::uye(e, "adSoyad"))};
}

// Gives nothing unless the record is an object with a number of minutes and names one of the two
// parties, `dukkan` or `kurye`. The result points into `o` for its `adisyonlar`, so it must not
// outlive the record it was read from.
std::optional<GecikmePayi> gecikmePayi(const Json &o) {
  if (!o.is_object()) return std::nullopt;
  const Json &dk = json::uye(o, "dk");
  if (!dk.is_number()) return std::nullopt;
  const Json &sorumlu = json::uye(o, "sorumlu");
  if (!sorumlu.is_string()) return std::nullopt;
  const std::string &s = sorumlu.get_ref<const std::string &>();
  const bool dukkan = s == "dukkan";
  if (!dukkan && s != "kurye") return std::nullopt;
  // A quarter of the int range leaves room for summing four such shares without overflow.
  const int dakika = int(std::clamp<qint64>(json::tamSayiMi(dk).value_or(0), INT_MIN / 4, INT_MAX / 4));
  return GecikmePayi{&json::uye(o, "adisyonlar"), dakika, dukkan};
}

QCoro::Task<Json> zamanCizelgesi(QString kod, QString anahtar) {
  Json a = json::nesne("f", json::ss(kod), "anahtar", json::ss(anahtar));
  co_return co_await Agac::rpc(QStringLiteral("paket_zaman_cizelgesi"), std::move(a));
}

QCoro::Task<Json> teslimKaniti(QString kod, QString anahtar) {
  Json a = json::nesne("f", json::ss(kod), "anahtar", json::ss(anahtar));
  co_return co_await Agac::rpc(QStringLiteral("teslim_kaniti"), std::move(a));
}

QCoro::Task<Json> paketKaydi(QString kod, QString anahtar) {
  const QString yol = QStringLiteral("firmalar/") + kod + QStringLiteral("/paketGecmisi/") + anahtar;
  co_return co_await Agac::oku(yol);
}

QCoro::Task<Json> restoranIciGecmis(QString kod, QString ilk, QString son, int sayfa) {
  Json a = json::nesne("f", json::ss(kod), "ilk", json::ss(ilk), "son", json::ss(son), "sayfa", sayfa);
  co_return co_await Agac::rpc(QStringLiteral("restoran_ici_gecmis"), std::move(a));
}

// Texts come out through `metinDegeri`; the amounts and times stay unset when they are no numbers,
// so a discount of 0 differs from none given.
PaketAyrintisi paketAyrintisi(const Json &k) {
  const auto metin = [&k](const char *ad) { return paket_gecmisi::metinDegeri(json::uye(k, ad)); };
  const auto sayi = [&k](const char *ad) { return json::gercekMi(json::uye(k, ad)); };
  PaketAyrintisi p;
  p.musteriAdi = metin("musteriAdi");
  p.telefon = metin("telefon");
  p.adres = metin("adres");
  p.aciklama = metin("aciklama");
  p.musteriNotu = metin("musteriNotu");
  p.siparisNo = metin("siparisNo");
  p.fisNo = metin("fisNo");
  p.urunler = metin("urunler");
  p.teslimKaniti = metin("teslimKaniti");
  p.araToplam = sayi("araToplam");
  p.indirim = sayi("indirim");
  p.teslimatUcreti = sayi("teslimatUcreti");
  p.alinma = sayi("alinmaZamani");
  p.teslim = sayi("teslimZamani");
  p.iptal = sayi("iptalZamani");
  p.birakma = sayi("birakmaZamani");
  return p;
}

Cizelge cizelge(const Json &c) {
  Cizelge z;
  for (const Json &o : json::liste(json::uye(c, "olaylar"))) {
    if (!o.is_object()) continue;
    z.olaylar << CizelgeOlayi{json::metin(json::uye(o, "tur")), tamKisim(json::uye(o, "zaman")),
                              json::metin(json::uye(o, "metin"))};
  }
  const Json &son = json::uye(c, "son");
  z.sonMetin = havuz::str(son, "metin");
  z.sonDurum = havuz::str(son, "durum");
  return z;
}

KanitBilgisi kanitBilgisi(const Json &k) {
  return KanitBilgisi{havuz::str(k, "tur") == u"imza", havuz::str(k, "gorsel"),
                      json::gercekMi(json::uye(k, "zaman"))};
}

RestoranOzeti restoranOzeti(const Json &c) {
  RestoranOzeti r;
  r.adet = tamKisim(json::uye(c, "adet"));
  r.iptal = tamKisim(json::uye(c, "iptal"));
  r.toplam = json::gercek(json::uye(c, "toplam"));
  for (const Json &o : json::liste(json::uye(c, "odemeler")))
    if (o.is_object())
      r.odemeler << RestoranOdemesi{json::metin(json::uye(o, "odeme")), json::gercek(json::uye(o, "toplam")),
                                    tamKisim(json::uye(o, "adet"))};
  // Keeps the first 20 usable products in the order of the answer. Entries that aren't objects
  // don't use up a place.
  for (const Json &u : json::liste(json::uye(c, "urunler")))
    if (u.is_object() && r.urunler.size() < 20)
      r.urunler << RestoranUrunu{json::metin(json::uye(u, "ad")), tamKisim(json::uye(u, "adet")),
                                 json::gercek(json::uye(u, "tutar"))};
  r.hesaplar = json::haritalar(json::uye(c, "liste"));
  return r;
}

KapananHesap kapananHesap(const Json &h) {
  // Writes a quantity with up to 12 significant digits and no trailing zeros: 2.0 becomes 2 and
  // 1.5 stays 1.5. Anything but a number becomes 0.
  const auto adetMetni = [](const Json &v) {
    const auto d = json::gercekMi(v);
    return d ? QString::number(*d, 'g', 12) : QStringLiteral("0");
  };
  KapananHesap k;
  k.id = tamKisim(json::uye(h, "id"));
  k.acilis = tamKisim(json::uye(h, "acilis"));
  k.kapanis = tamKisim(json::uye(h, "kapanis"));
  const Json &masa = json::uye(h, "masa");
  k.masa = masa.is_string() ? json::metin(masa) : paket_gecmisi::metinDegeri(masa);
  k.alan = json::metin(json::uye(h, "alan"));
  k.odeme = json::metin(json::uye(h, "odeme"));
  k.toplam = json::gercek(json::uye(h, "toplam"));
  for (const Json &e : json::liste(json::uye(h, "kalemler"))) {
    if (!e.is_object()) continue;
    HesapKalemi m{adetMetni(json::uye(e, "adet")), json::metin(json::uye(e, "ad")), std::nullopt};
    // The line's amount is quantity times price, so 2 at 45.5 give 91. Without a price it stays
    // unset; without a quantity it is 0.
    if (const auto fiyat = json::gercekMi(json::uye(e, "fiyat")))
      m.tutar = json::gercek(json::uye(e, "adet")) * *fiyat;
    k.kalemler << m;
  }
  return k;
}

// ---- the movements page ----

std::unique_ptr<AgacAkisi> olayKaydi(const QString &kod, qint64 bas, qint64 son) {
  // Asks the tree for the log entries whose `zaman` lies between `bas` and `son`. The caller owns
  // the returned stream through the unique_ptr.
  Json sorgu = Json::object();
  sorgu["alan"] = "zaman";
  sorgu["bas"] = bas;
  sorgu["son"] = son;
  return Agac::dinle(QStringLiteral("firmalar/") + kod + QStringLiteral("/olayLog"), sorgu);
}

// Turns the map of events into a list. Each record is a copy that carries its own key as `_id`,
// since the key would be lost in the list; a field of that name in the record is overwritten.
QList<Json> olaylar(const Json &deger) {
  QList<Json> l;
  if (deger.is_object())
    for (auto it = deger.begin(); it != deger.end(); ++it)
      if (it.value().is_object()) {
        Json k = it.value();
        k["_id"] = it.key();
        l.append(std::move(k));
      }
  return l;
}

// An answer that isn't an array gives an empty list, not an error. Entries are moved out of the
// answer, which isn't used afterwards.
QCoro::Task<QList<Json>> islemGunlugu(QString kod, QString bas, QString bit) {
  Json cevap = co_await islem_gunlugu::oku(kod, bas, bit);
  QList<Json> l;
  if (cevap.is_array())
    for (auto &e : cevap)
      if (e.is_object()) l.append(std::move(e));
  co_return l;
}

// The pointer leads into `kayit` and is valid only while that record lives unchanged; null means
// there is no map of changes.
const Json *degisen(const Json &kayit) {
  const Json &d = json::uye(kayit, "degisen");
  return d.is_object() ? &d : nullptr;
}

// ---- the attendance of a staff section ----

CalisanSatiri calisanSatiri(const Json &s) {
  CalisanSatiri c;
  c.id = json::tamSayi(json::uye(s, "id"));
  c.adSoyad = havuz::str(s, "adSoyad");
  c.no = deger::yazi(s, "no");
  c.tur = havuz::str(s, "tur");
  c.ucretTuru = havuz::str(s, "ucretTuru");
  c.mesai = sayi(s, "mesai");
  c.dk = sayi(s, "dk");
  c.gec = sayi(s, "gec");
  c.gecDk = sayi(s, "gecDk");
  c.ekDk = sayi(s, "ekDk");
  // The two pay fields also accept a number written as text, unlike the counts above, which become
  // 0 then.
  c.hakedis = json::gercek(json::uye(s, "hakedis"), 0, json::Metinden::Evet);
  c.ucret = json::gercek(json::uye(s, "ucret"), 0, json::Metinden::Evet);
  for (const Json &m : json::liste(json::uye(s, "mesailer"))) {
    if (!m.is_object()) continue;
    MesaiKaydi k;
    k.baslangic = json::tamSayi(json::uye(m, "baslangic"));
    // A shift with no numeric end keeps `bitis` unset, which tells it apart from one that ended at
    // time 0.
    const Json &bitis = json::uye(m, "bitis");
    if (bitis.is_number()) k.bitis = json::tamSayi(bitis);
    k.dk = sayi(m, "dk");
    k.gecDk = sayi(m, "gecDk");
    k.ekDk = sayi(m, "ekDk");
    c.mesailer << k;
  }
  return c;
}

QCoro::Task<QList<Json>> calisanGecmisi(QString kod, QString ilk, QString son, QString bolum) {
  const Json c = co_await vardiya_gecmisi::oku(kod, ilk, son, bolum);
  co_return json::haritalar(c);
}

// ---- the couriers' work and earnings history ----

HakedisSatiri hakedisSatiri(const Json &r) {
  // The score and the earnings stay unset when missing, while the work time, packets and amount
  // fall back to 0. Numbers written as text are accepted in all five.
  HakedisSatiri h;
  h.tel = havuz::str(r, "tel");
  h.yan = havuz::str(r, "sifat") == u"yan";
  const Json &ad = json::uye(r, "ad");
  if (!ad.is_null()) h.ad = deger::metinHali(ad);
  h.ayrildi = json::dogruMu(r, "ayrildi");
  h.puan = sayiYaDaMetin(r, "puan");
  const Json &kurum = json::uye(r, "kaynakKurumKodu");
  if (!kurum.is_null()) h.kaynakKurumKodu = deger::metinHali(kurum);
  h.mesaiMs = sayiYaDaMetin(r, "mesaiMs").value_or(0);
  h.paket = sayiYaDaMetin(r, "paket").value_or(0);
  h.tutar = sayiYaDaMetin(r, "tutar").value_or(0);
  h.kazanc = sayiYaDaMetin(r, "kazanc");
  return h;
}

EskiKurye eskiKurye(const Json &e) {
  EskiKurye k;
  k.tel = havuz::str(e, "tel");
  k.yan = havuz::str(e, "tur") == u"yan";
  k.adSoyad = havuz::str(e, "adSoyad");
  if (const auto c = json::gercekMi(json::uye(e, "cikis"))) k.cikis = json::enYakinTam(*c);
  k.kaynakKurumKodu = havuz::str(e, "kaynakKurumKodu");
  return k;
}

KuryeKaynagi kuryeKaynagi(const Json &kurye) {
  KuryeKaynagi k;
  // A record in one of these fields sets the flag too; a missing, null or false value clears it.
  k.destek = isaretli(kurye, "destekIsi");
  k.ilan = isaretli(kurye, "ilanGecici");
  k.paylasimFirma = havuz::str(kurye, "paylasimFirma");
  return k;
}

QCoro::Task<QList<Json>> hakedisListesi(QString kod, qint64 bas, qint64 bit) {
  const Json c = co_await paket_gecmisi::hakedisListesi(kod, bas, bit);
  co_return json::haritalar(c);
}

// ---- the performance page ----

QCoro::Task<QList<Json>> firmaPerformanslari(QStringList kodlar) {
  Json a = Json::object();
  // Made as an array from the start, so an empty code list is sent as an empty array and not as
  // null.
  a["kodlar"] = Json::array();
  for (const QString &k : kodlar) a["kodlar"].push_back(json::ss(k));
  const Json c = co_await Agac::rpc(QStringLiteral("firma_performanslari"), a);
  // Null counts as no firms. Any other shape throws, and the page shows the failure in the section
  // or in its error line.
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Beklenmeyen cevap.");
  co_return json::haritalar(c);
}

// `deger` comes from the page's box, which offers −5 to 5. The answer isn't used: a call that
// returns without throwing counts as written.
QCoro::Task<> kuryeNotuYaz(QString sahip, QString kod, QString tel, int deger) {
  Json a = Json::object();
  a["sahip"] = json::ss(sahip);
  a["kod"] = json::ss(kod);
  a["t"] = json::ss(tel);
  a["deger"] = deger;
  co_await Agac::rpc(QStringLiteral("kurye_performans_notu_yaz"), a);
}

// Only a profile that says `kurye` is false gives no. An unread profile or a missing field gives
// yes, so nothing is hidden on a guess.
bool kuryeliMi(const std::optional<Json> &profil) {
  return !(profil && json::yanlisMi(json::uye(*profil, "kurye")));
}

FirmaPerformansi firmaPerformansi(const Json &f) {
  FirmaPerformansi p;
  // Falls back to the code for a nameless firm; `firmalariSirala` does the same, so the cards
  // stand in the order of the names shown.
  p.ad = deger::yazi(f, "ad").isEmpty() ? deger::yazi(f, "kod") : deger::yazi(f, "ad");
  p.puan = json::gercekMi(json::uye(f, "puan"));
  p.paket = deger::yazi(json::uye(f, "paket"));
  p.dukkanGecikme = deger::yazi(json::uye(f, "dukkanGecikme"));
  p.iptal = deger::yazi(json::uye(f, "iptal"));
  const Json &y = json::uye(f, "yildiz");
  if (y.is_object())
    p.yildiz = FirmaPerformansi::Yildiz{deger::yazi(json::uye(y, "ort")), deger::yazi(json::uye(y, "sayi"))};
  return p;
}

KuryePerformansi kuryePerformansi(const Json &k) {
  KuryePerformansi p;
  p.puan = json::gercekMi(json::uye(k, "puan"));
  p.mesaiGec = _gecikme(json::uye(k, "mesaiGec"));
  p.paketGec = _gecikme(json::uye(k, "paketGec"));
  p.donusGec = _gecikme(json::uye(k, "donusGec"));
  return p;
}

// ---- the performance page's sections ----

QCoro::Task<Json> devamVeGecikenler(QString kod, QString bas, QString bit) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["baslangic"] = json::ss(bas);
  a["bitis"] = json::ss(bit);
  // A copy of the arguments with one more added, so the two calls can't get different days.
  Json b = a;
  b["tur_"] = nullptr;
  // A QCoro task starts when it is made, so both calls are under way before the first await and
  // the wait is that of the slower one.
  QCoro::Task<Json> r = Agac::rpc(QStringLiteral("devam_raporu"), a);
  QCoro::Task<Json> g = Agac::rpc(QStringLiteral("geciken_siparisler"), b);
  Json rapor;
  std::exception_ptr ilkHata;
  try {
    rapor = co_await r;
  } catch (...) {
    // Thrown again once the second read is over.
    ilkHata = std::current_exception();
  }
  // Awaited even after the first call has failed. If this one fails too, its own error leaves from
  // here and the first is dropped.
  Json liste = co_await g;
  if (ilkHata) std::rethrow_exception(ilkHata);
  // The order is fixed: the report at 0 and the late orders at 1, as `devamRaporu` reads them.
  co_return Json::array({std::move(rapor), std::move(liste)});
}

QCoro::Task<Json> dukkanKarti(QString kod, QString ay) {
  const Json a = json::nesne("f", json::ss(kod), "ay", json::ss(ay));
  co_return co_await Agac::rpc(QStringLiteral("dukkan_karti"), a);
}

QCoro::Task<Json> dukkanKaydet(QString kod, Json v) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["v"] = std::move(v);
  co_return co_await Agac::rpc(QStringLiteral("dukkan_kaydet"), a);
}

namespace {

// The numbers of a map, by key.
QHash<QString, double> sayilar(const Json &m) {
  // Fields that aren't numbers are left out, not set to 0, so an absent key means that no figure
  // was given.
  QHash<QString, double> h;
  if (!m.is_object()) return h;
  for (auto it = m.begin(); it != m.end(); ++it)
    if (const std::optional<double> d = json::gercekMi(it.value())) h.insert(json::qs(it.key()), *d);
  return h;
}

// Tells a missing value from one that is there but reads as an empty text.
std::optional<QString> yaziliysa(const Json &m, const char *anahtar) {
  const Json &v = json::uye(m, anahtar);
  if (v.is_null()) return std::nullopt;
  return deger::yazi(v);
}

}  // namespace

DevamRaporuKaydi devamRaporuKaydi(const Json &rapor, const Json &siparisler) {
  // The report must be an object, as without it there is nothing to show; the late orders may be
  // null, which means none.
  if (!rapor.is_object()) throw std::runtime_error("Devam raporu okunamadı.");
  if (!siparisler.is_null() && !siparisler.is_array())
    throw std::runtime_error("Geç kalan siparişler okunamadı.");
  DevamRaporuKaydi r;
  for (const Json &k : json::haritalar(json::uye(rapor, "kisiler"))) {
    DevamKisisi d;
    d.gun = deger::yazi(k, "gun");
    d.ad = deger::yazi(k, "ad");
    d.kisiTur = deger::yazi(k, "kisiTur");
    d.tur = deger::yazi(k, "tur");
    d.planBas = performans_ek::_saat(json::uye(k, "planBas"));
    d.planBit = deger::yazi(k, "planBit");
    d.durum = deger::yazi(k, "durum");
    d.gelis = performans_ek::_saat(json::uye(k, "gelis"));
    // The minutes are kept twice: as a number, where a non-number is 0, and as the text that came.
    d.dk = sayi(k, "dk");
    d.dkHam = deger::yazi(k, "dk");
    r.kisiler << d;
  }
  if (const Json &o = json::uye(rapor, "ozet"); o.is_object()) r.ozet = sayilar(o);
  for (const Json &s : json::haritalar(siparisler)) {
    GecikenSiparis g;
    g.tur = deger::yazi(s, "tur");
    g.masa = deger::yazi(s, "masa");
    g.id = deger::yazi(s, "id");
    g.musteri = deger::yazi(s, "musteri");
    g.kalem = deger::yazi(s, "kalem");
    g.toplam = json::gercek(json::uye(s, "toplam"), 0, json::Metinden::Evet);
    g.zaman = tamKisim(json::uye(s, "zaman"));
    g.zamanSaati = performans_ek::_saat(json::uye(s, "zaman"));
    g.bekliyor = json::dogruMu(s, "bekliyor");
    g.hazirSaati = performans_ek::_saat(json::uye(s, "hazir"));
    g.hedefSaati = performans_ek::_saat(json::uye(s, "hedef"));
    g.gecikmeDk = sayi(s, "gecikmeDk");
    r.siparisler << g;
  }
  return r;
}

QCoro::Task<DevamRaporuKaydi> devamRaporu(QString kod, QString bas, QString bit) {
  const Json c = co_await devamVeGecikenler(std::move(kod), std::move(bas), std::move(bit));
  co_return devamRaporuKaydi(c[0], c[1]);
}

// Gives nothing for anything but an object. The two callers differ on that: `dukkan` throws, while
// `dukkaniKaydet` passes the empty result on.
std::optional<DukkanKartiKaydi> dukkanKartiKaydi(const Json &k) {
  if (!k.is_object()) return std::nullopt;
  DukkanKartiKaydi d;
  if (const Json &b = json::uye(k, "bilgiler"); b.is_object()) {
    DukkanBilgileri i;
    i.m2 = deger::yazi(b, "m2");
    i.gunlukMusteri = deger::yazi(b, "gunlukMusteri");
    i.notu = deger::yazi(b, "notu");
    i.kira = deger::yazi(b, "kira");
    i.elektrik = deger::yazi(b, "elektrik");
    i.su = deger::yazi(b, "su");
    i.dogalgaz = deger::yazi(b, "dogalgaz");
    i.internet = deger::yazi(b, "internet");
    i.digerSabit = deger::yazi(b, "digerSabit");
    if (!json::uye(b, "mulkiyet").is_null()) i.mulkiyet = deger::yazi(b, "mulkiyet");
    i.acilis = deger::yazi(b, "acilis");
    d.bilgiler = i;
    d.m2 = sayi(b, "m2");
  }
  // Unset means that the answer gave no figure, where a 0 would read as a result. Expense, staff
  // and profit further down do fall back to 0.
  d.ciro = json::gercekMi(json::uye(k, "ciro"));
  d.gunlukCiro = json::gercekMi(json::uye(k, "gunlukCiro"));
  d.satisBasiCiro = json::gercekMi(json::uye(k, "satisBasiCiro"));
  d.sabitGider = json::gercekMi(json::uye(k, "sabitGider"));
  d.m2BasiCiro = json::gercekMi(json::uye(k, "m2BasiCiro"));
  d.kiraYuzde = json::gercekMi(json::uye(k, "kiraYuzde"));
  d.sabitYuzde = json::gercekMi(json::uye(k, "sabitYuzde"));
  d.donusum = json::gercekMi(json::uye(k, "donusum"));
  d.gider = sayi(k, "gider");
  d.personel = sayi(k, "personel");
  d.kar = sayi(k, "kar");
  d.gun = deger::yazi(k, "gun");
  d.tahminiMusteri = deger::yazi(k, "tahminiMusteri");
  d.ilce = deger::yazi(k, "ilce");
  d.il = deger::yazi(k, "il");
  d.ilcedeIsletme = deger::yazi(k, "ilcedeIsletme");
  d.satis = yaziliysa(k, "satis");
  d.gunlukSatis = yaziliysa(k, "gunlukSatis");
  d.ilcedeAyniIs = yaziliysa(k, "ilcedeAyniIs");
  d.yasAy = yaziliysa(k, "yasAy");
  return d;
}

QCoro::Task<DukkanKartiKaydi> dukkan(QString kod, QString ay) {
  const Json c = co_await dukkanKarti(std::move(kod), std::move(ay));
  std::optional<DukkanKartiKaydi> k = dukkanKartiKaydi(c);
  if (!k) throw std::runtime_error("Dükkân kartı okunamadı.");
  co_return std::move(*k);
}

Json dukkanV(const QList<QPair<QString, QString>> &alanlar, const QString &mulkiyet, const QString &acilis) {
  Json v = Json::object();
  for (const auto &[k, metin] : alanlar) {
    QString t = metin;
    // A number field is trimmed and its first comma becomes a point, so 1250,5 is sent as 1250.5,
    // still as text. The note is free text and goes out as written.
    if (k != QLatin1String("notu")) {
      t = t.trimmed();
      const qsizetype i = t.indexOf(QLatin1Char(','));
      if (i >= 0) t[i] = QLatin1Char('.');
    }
    v[json::ss(k)] = json::ss(t);
  }
  v["mulkiyet"] = json::ss(mulkiyet);
  v["acilis"] = json::ss(acilis);
  return v;
}

QCoro::Task<std::optional<DukkanKartiKaydi>> dukkaniKaydet(QString kod, DukkanBilgileri b) {
  // These keys are the ones `dukkanKartiKaydi` reads back from `bilgiler`, so the two lists must
  // change together.
  const QList<QPair<QString, QString>> alanlar{{QStringLiteral("m2"), b.m2},
                                               {QStringLiteral("gunlukMusteri"), b.gunlukMusteri},
                                               {QStringLiteral("notu"), b.notu},
                                               {QStringLiteral("kira"), b.kira},
                                               {QStringLiteral("elektrik"), b.elektrik},
                                               {QStringLiteral("su"), b.su},
                                               {QStringLiteral("dogalgaz"), b.dogalgaz},
                                               {QStringLiteral("internet"), b.internet},
                                               {QStringLiteral("digerSabit"), b.digerSabit}};
  const Json c = co_await dukkanKaydet(std::move(kod), dukkanV(alanlar, b.mulkiyet, b.acilis));
  co_return dukkanKartiKaydi(c);
}

std::optional<TavsiyeRaporu> tavsiyeRaporuKaydi(const Json &r) {
  // Null means no report and is not an error; other kinds that aren't objects throw.
  if (r.is_null()) return std::nullopt;
  if (!r.is_object()) throw std::runtime_error("Tavsiye raporu okunamadı.");
  TavsiyeRaporu t;
  t.gunVeri = deger::yazi(r, "gunVeri");
  t.ay = deger::yazi(r, "ay");
  for (const Json &m : json::haritalar(json::uye(r, "tavsiyeler")))
    t.tavsiyeler << Tavsiye{deger::yazi(m, "seviye"), deger::yazi(m, "baslik"), deger::yazi(m, "konu"),
                            deger::yazi(m, "metin"), tekSoru(m)};
  const Json &kap = json::harita(json::uye(r, "kapasite"));
  Kapasite &k = t.kapasite;
  k.calisan = sayi(kap, "calisan");
  k.kurye = sayi(kap, "kurye");
  k.zirveSaatSiparis = yaziliysa(kap, "zirveSaatSiparis");
  k.gerekenCalisan = deger::yazi(kap, "gerekenCalisan");
  k.buyumeGerekenCalisan = deger::yazi(kap, "buyumeGerekenCalisan");
  k.varsayim = deger::yazi(kap, "varsayim");
  for (const Json &m : json::haritalar(json::uye(kap, "darbogazMakine"))) {
    Darbogaz d{deger::yazi(m, "grup"), deger::yazi(m, "farkDk"), {}};
    for (const Json &a : json::liste(json::uye(m, "makine"))) d.makineler << deger::yazi(a);
    k.darbogazlar << d;
  }
  const Json &ki = json::harita(json::uye(r, "kiyas"));
  Kiyas &y = t.kiyas;
  y.ilce = deger::yazi(ki, "ilce");
  // The name is set only for a real, non-empty text, while `ilce` takes whatever text the field
  // gives.
  if (json::uye(ki, "ilce").is_string() && !y.ilce.isEmpty()) y.ilceAdi = y.ilce;
  y.ilcedeAyniIs = deger::yazi(ki, "ilcedeAyniIs");
  y.sistemdeAyniIs = deger::yazi(ki, "sistemdeAyniIs");
  y.ilcedeAyniIsSayi = sayi(ki, "ilcedeAyniIs");
  y.sistemdeAyniIsSayi = sayi(ki, "sistemdeAyniIs");
  y.gun = json::gercekMi(json::uye(ki, "gun")) ? deger::yazi(ki, "gun") : QStringLiteral("30");
  y.ben = sayilar(json::harita(json::uye(ki, "ben")));
  // The district average comes first and ends the loop; the system-wide one is used only when
  // `ilce_ort` is no object. With neither, `ort` isn't touched.
  for (const char *a : {"ilce_ort", "sistem_ort"})
    if (const Json &o = json::uye(ki, a); o.is_object()) {
      y.ort = KiyasOrtalamasi{deger::yazi(o, "isletme"), sayilar(o)};
      // Comparing with a string_view compares the letters; two char pointers would compare
      // addresses.
      y.ilceOrtalamasi = a == std::string_view("ilce_ort");
      break;
    }
  return t;
}

QCoro::Task<std::optional<TavsiyeRaporu>> tavsiyeRaporu(QString kod) {
  const Json c = co_await ice_aktarim::tavsiyeRaporu(std::move(kod));
  co_return tavsiyeRaporuKaydi(c);
}

QCoro::Task<Json> cokSatanlar(QString kod, QString ilk, QString son, bool butun) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["ilk"] = json::ss(ilk);
  a["son"] = json::ss(son);
  a["butun"] = butun;
  co_return co_await Agac::rpc(QStringLiteral("cok_satanlar"), a);
}

QCoro::Task<Json> degerlendirmeler(QString kod) {
  const Json a = json::nesne("firma", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("firma_degerlendirmeleri_oku"), a);
}

QCoro::Task<Json> grupPerformansi(QString kod, int gun) {
  const Json a = json::nesne("f", json::ss(kod), "gun", gun);
  co_return co_await Agac::rpc(QStringLiteral("mutfak_grup_performansi"), a);
}

CokSatanlarOzeti cokSatanlarOzeti(const Json &s) {
  CokSatanlarOzeti o;
  o.toplamAdet = performans::cokSatanSayi(json::uye(s, "toplamAdet"));
  o.toplamTutar = performans::cokSatanSayi(json::uye(s, "toplamTutar"));
  o.gun = deger::yazi(s, "gun");
  o.urunler = json::haritalar(json::uye(s, "urunler"));
  for (const Json &a : json::liste(json::uye(s, "satmayanlar")))
    if (a.is_string()) o.satmayanlar << deger::yazi(a);
  return o;
}

CokSatanUrun cokSatanUrun(const Json &u) {
  CokSatanUrun c;
  c.ad = deger::yazi(u, "ad");
  c.kategori = deger::yazi(u, "kategori");
  c.adet = performans::cokSatanSayi(json::uye(u, "adet"));
  c.onceki = performans::cokSatanSayi(json::uye(u, "onceki"));
  c.tutar = performans::cokSatanSayi(json::uye(u, "tutar"));
  return c;
}

DegerlendirmeOzeti degerlendirmeOzeti(const Json &o) {
  DegerlendirmeOzeti d;
  d.sayi = json::gercek(json::uye(o, "sayi"));
  d.ortalama = deger::yazi(json::uye(o, "ortalama"));
  d.sayiMetni = deger::yazi(json::uye(o, "sayi"));
  d.yorumlar = json::haritalar(json::uye(o, "yorumlar"));
  return d;
}

Degerlendirme degerlendirme(const Json &y) {
  Degerlendirme d;
  d.yildiz = yildiz(y);
  if (const std::optional<double> z = json::gercekMi(json::uye(y, "zaman")))
    d.zaman = json::tamKisim(*z).value_or(0);
  d.yorum = deger::yazi(y, "yorum");
  return d;
}

GrupOzeti grupOzeti(const Json &c) {
  return GrupOzeti{json::haritalar(json::uye(c, "gruplar")), performans::_dk(json::uye(c, "genelDk"))};
}

GrupSatiri grupSatiri(const Json &g) {
  GrupSatiri s;
  s.kategori = deger::yazi(g, "kategori");
  s.siparis = deger::yazi(g, "siparis");
  s.ortalama = performans::_dk(json::uye(g, "ortalamaDk"));
  s.diger = performans::_dk(json::uye(g, "digerDk"));
  // One call gives both the text and the highlight, so the two can't disagree.
  const performans::FarkHucresi f = performans::fark(json::uye(g, "farkDk"));
  s.fark = f.metin;
  s.vurgu = f.vurgu;
  return s;
}

QCoro::Task<Json> mutfakPerformansi(QString kod, int gun) {
  const Json a = json::nesne("f", json::ss(kod), "gun", gun);
  co_return co_await Agac::rpc(QStringLiteral("mutfak_performansi"), a);
}

QCoro::Task<Json> urunMutfakPerformansi(QString kod, int gun) {
  const Json a = json::nesne("f", json::ss(kod), "gun", gun);
  co_return co_await Agac::rpc(QStringLiteral("mutfak_urun_performansi"), a);
}

QCoro::Task<Json> aracPerformansi(QString kod, int gun) {
  const Json a = json::nesne("f", json::ss(kod), "gun", gun);
  co_return co_await Agac::rpc(QStringLiteral("arac_performansi"), a);
}

MutfakOzeti mutfakOzeti(const Json &c) {
  MutfakOzeti m;
  m.adet = tamYakin(json::uye(c, "adet"));
  m.adetSayi = json::gercek(json::uye(c, "adet"));
  m.ortalama = performans::virgulluHam(json::uye(c, "ortSure")).value_or(QStringLiteral("0"));
  m.gec = json::gercek(json::uye(c, "gec"));
  m.erkenMetni = deger::yazi(json::uye(c, "erken"));
  m.gecMetni = deger::yazi(json::uye(c, "gec"));
  m.saatler = json::uye(c, "saatler");
  return m;
}

UrunHazirlama urunHazirlama(const Json &u) {
  UrunHazirlama h;
  h.ad = deger::yazi(u, "ad");
  h.istasyon = deger::yazi(u, "istasyon");
  h.siparis = deger::yazi(u, "siparis");
  h.ortalama = json::gercekMi(json::uye(u, "ortalamaDk"));
  h.yazili = json::gercekMi(json::uye(u, "yazili"));
  h.ortalamaMetni = performans::_dk(json::uye(u, "ortalamaDk"));
  h.enKotuMetni = performans::_dk(json::uye(u, "enKotuDk"));
  h.gecYuzde = performans::virgulluHam(json::uye(u, "gecYuzde"));
  // Red starts at exactly 30 per cent: 30 is red, 29.9 isn't, and a missing share counts as 0.
  h.gecKirmizi = json::gercek(json::uye(u, "gecYuzde")) >= 30;
  return h;
}

AracSatiri aracSatiri(const Json &a) {
  // A dash stands for a time that isn't a number, so a time nobody measured doesn't show as 0 dk.
  auto dk = [](const Json &v) {
    return json::gercekMi(v) ? deger::yazi(v) + QStringLiteral(" dk") : QStringLiteral("–");
  };
  AracSatiri s;
  s.plaka = deger::yazi(a, "plaka");
  const QString surucu = deger::yazi(a, "surucuAd");
  // Set only for a written name; a null, a number or an empty text leaves the driver unset.
  if (json::uye(a, "surucuAd").is_string() && !surucu.isEmpty()) s.surucu = surucu;
  s.paket = tamYakin(json::uye(a, "paket"));
  s.ortTeslim = dk(json::uye(a, "ortTeslimDk"));
  s.enUzunTeslim = dk(json::uye(a, "enUzunTeslimDk"));
  s.gider = json::gercekMi(json::uye(a, "gider"));
  s.km = json::gercekMi(json::uye(a, "km"));
  s.paketBasi = json::gercekMi(json::uye(a, "paketBasi"));
  s.kmBasi = json::gercekMi(json::uye(a, "kmBasi"));
  s.tuketim = performans::virgulluHam(json::uye(a, "tuketim"));
  return s;
}

DigerCalisanSatiri digerCalisanSatiri(const Json &r) {
  DigerCalisanSatiri s;
  s.mesai = json::gercek(json::uye(r, "mesai"));
  s.gec = json::gercek(json::uye(r, "gec"));
  s.ekDk = json::gercek(json::uye(r, "ekDk"));
  s.mesaiMetni = deger::yazi(json::uye(r, "mesai"));
  s.gecMetni = deger::yazi(json::uye(r, "gec"));
  s.gecDkMetni = deger::yazi(json::uye(r, "gecDk"));
  s.dk = tamYakin(json::uye(r, "dk"));
  s.ekDkTam = tamYakin(json::uye(r, "ekDk"));
  return s;
}

// ---- the performance page's readers ----

namespace {
// A number's whole part limited to lo..hi; `yedek` for no number.
int kirpilmisTam(const Json &d, int lo, int hi, int yedek) {
  const std::optional<double> x = json::gercekMi(d);
  if (!x) return yedek;
  const std::optional<qint64> t = json::tamKisim(*x);
  // A number too large to have a whole part here lands on the limit at its sign's side: 1e30 gives
  // `hi`, −1e30 gives `lo`.
  if (!t) return *x < 0 ? lo : hi;
  // The cut comes before the limit: with 0..5, 4.9 gives 4 and 7.2 gives 5.
  return int(std::clamp<qint64>(*t, lo, hi));
}
}  // namespace

QString _gecikme(const Json &deger) {
  if (!deger.is_object()) return QStringLiteral("—");
  // A count of 0 or less, or a missing one, gives the same dash as no record. A count of 3 with 45
  // minutes reads 3 kez · 45 dk.
  if (json::gercek(json::uye(deger, "adet")) <= 0) return QStringLiteral("—");
  return deger::yazi(json::uye(deger, "adet")) + QStringLiteral(" kez · ") +
         deger::yazi(json::uye(deger, "dk")) + QStringLiteral(" dk");
}

// `_kuryeListesi` turns this into a box index by 5 minus the note, so the limits −5 and 5 must
// match the entries there. No note is 0.
int haftaNotu(const Json &kurye) { return kirpilmisTam(json::uye(kurye, "haftaNotu"), -5, 5, 0); }

// The lowest score comes first, and a courier without a score counts as 0. Equal scores go by
// name, then keep the order of the answer. Names compare by character code, so Ç comes after Z.
void kuryeleriSirala(QList<Json> &kuryeler) {
  std::stable_sort(kuryeler.begin(), kuryeler.end(), [](const Json &a, const Json &b) {
    const double pa = json::gercek(json::uye(a, "puan"));
    const double pb = json::gercek(json::uye(b, "puan"));
    if (pa != pb) return pa < pb;
    return deger::yazi(a, "ad") < deger::yazi(b, "ad");
  });
}

// Orders by the name that `firmaPerformansi` shows, with the code where there is no name. The sort
// is stable, so firms of the same name keep the answer's order.
void firmalariSirala(QList<Json> &firmalar) {
  auto ad = [](const Json &f) {
    const QString a = deger::yazi(f, "ad");
    return a.isEmpty() ? deger::yazi(f, "kod") : a;
  };
  std::stable_sort(firmalar.begin(), firmalar.end(),
                   [&](const Json &a, const Json &b) { return ad(a) < ad(b); });
}

int yildiz(const Json &yorum) { return kirpilmisTam(json::uye(yorum, "yildiz"), 0, 5, 0); }

// Makes one column for each hour from the earliest to the latest recorded: entries for 9 and 12
// give four columns, with 10 and 11 as empty ones that carry a tip but no bar. Heights are
// relative to the busiest hour. Input with no usable hour gives an empty list.
QList<performans::SaatSutunu> saatSutunlari(const Json &saatler) {
  QList<QPair<int, Json>> kayitlar;
  for (const Json &e : json::liste(saatler)) {
    if (!e.is_object()) continue;
    const std::optional<double> s = json::gercekMi(json::uye(e, "saat"));
    if (!s) continue;
    const std::optional<qint64> t = json::tamKisim(*s);
    // Keeps the span small, at most 2001 columns, since the loop below runs over each hour between
    // the first and the last. It also makes the cast to int lossless.
    if (!t || *t < -1000 || *t > 1000) continue;
    kayitlar << qMakePair(int(*t), e);
  }
  QList<performans::SaatSutunu> sutunlar;
  if (kayitlar.isEmpty()) return sutunlar;
  int ilk = kayitlar.first().first, son = ilk;
  // Starts at 1, so the division by it holds when the counts are all 0.
  double m = 1;
  for (const auto &[s, e] : kayitlar) {
    ilk = std::min(ilk, s);
    son = std::max(son, s);
    m = std::max(m, json::gercek(json::uye(e, "adet")));
  }
  for (int h = ilk; h <= son; ++h) {
    performans::SaatSutunu c;
    c.saat = h;
    const Json *e = nullptr;
    // The first entry for an hour is taken; a later one for the same hour isn't added to it,
    // though its count still goes into the maximum.
    for (const auto &k : kayitlar)
      if (k.first == h) {
        e = &k.second;
        break;
      }
    if (!e) {
      c.ipucu = QString::number(h) + QStringLiteral(":00 · sipariş yok");
      sutunlar << c;
      continue;
    }
    c.kayitli = true;
    const double n = json::gercek(json::uye(*e, "adet"));
    // With 5 orders against a maximum of 20 the bar is a quarter of `enYuksekCubuk`; a negative
    // count gives no bar.
    c.yukseklik = std::max(0.0, n / m * performans::enYuksekCubuk);
    // Late and early parts are shares of the bar: 2 late of 5 take 0.4 of its height. The limits
    // hold a part inside the bar if its count is larger than the total, and the test avoids a
    // division by 0.
    if (n > 0) {
      c.gec = std::clamp(json::gercek(json::uye(*e, "gec")) / n * c.yukseklik, 0.0, c.yukseklik);
      c.erken = std::clamp(json::gercek(json::uye(*e, "erken")) / n * c.yukseklik, 0.0, c.yukseklik);
    }
    // Rounded to whole minutes, 12.6 as 13dk; the tip has the value as it came.
    c.ust = QString::number(json::enYakinTam(json::gercek(json::uye(*e, "ortSure"))).value_or(0)) +
            QStringLiteral("dk");
    c.ipucu = QString::number(h) + QStringLiteral(":00 · ") + deger::yazi(json::uye(*e, "adet")) +
              QStringLiteral(" sipariş · ort. ") + deger::yazi(json::uye(*e, "ortSure")) +
              QStringLiteral(" dk · geç ") + deger::yazi(json::uye(*e, "gec")) + QStringLiteral(" (ort. +") +
              deger::yazi(json::uye(*e, "ortGecikme")) + QStringLiteral(" dk) · hızlı ") +
              deger::yazi(json::uye(*e, "erken")) + QStringLiteral(" (ort. ") +
              deger::yazi(json::uye(*e, "ortErken")) + QStringLiteral(" dk erken)");
    sutunlar << c;
  }
  return sutunlar;
}

// Reckons a staff member's score out of 10 from the shifts in the row: 10, less a loss for each
// late shift, plus a little for shifts on time and for extra minutes. Two shifts on time, one 100
// minutes late and 60 extra minutes give 10 − 0.3 + 0.002 + 0.03 = 9.732, rounded to 9.73.
double calisanPuani(const Json &satir) {
  double kayip = 0;
  int zamaninda = 0;
  for (const Json &m : json::liste(json::uye(satir, "mesailer"))) {
    if (!m.is_object()) continue;
    const double g = json::gercek(json::uye(m, "gecDk"));
    // 100 late minutes cost 0.3; 200 would cost 0.6 and stop at 0.5. The inner limit keeps a
    // negative lateness from adding points.
    kayip += std::min(std::max(g * 0.003, 0.0), 0.5);
    // A shift with no `gecDk` reads as 0 and so counts as on time.
    if (g <= 0) ++zamaninda;
  }
  const double ek = json::gercek(json::uye(satir, "ekDk")) * 0.0005;
  // Rounds in hundredths, so the limits below are 0 and 1000 and the result has two decimals
  // between 0 and 10.
  const double x = std::round((10 - kayip + (zamaninda * 0.001 + ek)) * 100);
  return std::clamp(x, 0.0, 1000.0) / 100;
}

// Lowest score first, then by name. The scores are already rounded to two decimals, so rows that
// differ only beyond that are equal here and fall to the name.
void calisanlariSirala(QList<Json> &satirlar) {
  std::stable_sort(satirlar.begin(), satirlar.end(), [](const Json &a, const Json &b) {
    const double pa = calisanPuani(a), pb = calisanPuani(b);
    if (pa != pb) return pa < pb;
    return deger::yazi(a, "adSoyad") < deger::yazi(b, "adSoyad");
  });
}

// Puts the title, topic, level and text of one piece of advice into a question that carries its
// own context. `tavsiyeRaporuKaydi` stores it with each piece.
QString tekSoru(const Json &tavsiye) {
  return QStringLiteral("Şu tavsiyeyi ele al: \"") + deger::yazi(tavsiye, "baslik") + QStringLiteral("\" (") +
         performans_ek::konuEtiketi(deger::yazi(tavsiye, "konu")) + QStringLiteral(", ") +
         performans_ek::seviyeEtiketi(deger::yazi(tavsiye, "seviye")) + QStringLiteral("). ") +
         deger::yazi(tavsiye, "metin") +
         QStringLiteral(
             " İşletmemin verisine (tavsiye_raporu) bakıp internetten benzer işletmelerin deneyimini, "
             "ürün / marka karşılaştırmalarını ve bölgemdeki durumu araştır; gerçekçi, riskleri "
             "belirten adımlar öner.");
}

}  // namespace raporlar_arka
