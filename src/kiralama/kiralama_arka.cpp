/*
 * Turns the backend's JSON answers into typed records for the rental and asset pages, and form
 * values into requests. The readers come first and make no calls; the coroutines after them send a
 * request and pass its answer to a reader, lists often through nesneler. Many values keep whether
 * they were missing, as a Deger, an optional or a flag, so that a page can tell that from 0 or an
 * empty text. Ids are often kept raw too, to go back as they came. Errors of a call reach the
 * caller, except where fisOku and kiralamaVerisi make them part of their result.
 */
#include "kiralama/kiralama_arka.h"

#include <cmath>

#include "ortak/stok/stok_ortak.h"
#include "veri/arac_talepleri.h"
#include "veri/araclar.h"
#include "veri/sube_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kiralama_arka {

namespace {

Json kiralamaKodu(const QString &f) { return json::nesne("f", json::ss(f)); }

Deger alan(const Json &kayit, std::string_view ad) { return deger(json::uye(kayit, ad)); }

QList<Uyari> uyarilari(const Json &kayit) {
  QList<Uyari> l;
  for (const Json &u : json::liste(json::uye(kayit, "uyarilar")))
    l << Uyari{deger(json::uye(u, "metin")).metin, json::dogruMu(u, "acil")};
  return l;
}

// The objects of a list answer, each read by `oku`; anything else in it is
// skipped (a list for any answer).
template <typename T>
QList<T> nesneler(const Json &liste, T (*oku)(const Json &)) {
  QList<T> l;
  for (const Json &e : json::liste(liste))
    if (e.is_object()) l << oku(e);
  return l;
}

// Vehicle and machine records share this reader, so a record need not fill every field: one that
// reads as null has var false.
DemirbasKaydi demirbasKaydi(const Json &r) {
  DemirbasKaydi k;
  k.id = kimlik(r);
  k.tur = alan(r, "tur");
  k.tarih = alan(r, "tarih");
  k.km = alan(r, "km");
  k.litre = alan(r, "litre");
  k.tutar = alan(r, "tutar");
  k.durusDk = alan(r, "durusDk");
  k.servis = alan(r, "servis");
  k.aciklama = alan(r, "aciklama");
  k.giren = alan(r, "giren");
  k.girenAd = alan(r, "girenAd");
  k.fis = alan(r, "fis");
  return k;
}

MakineTuru makineTuru(const Json &j) {
  return MakineTuru{alan(j, "tur").metin, alan(j, "yer").metin, alan(j, "bakimGun").metin};
}

// A form's values as the backend takes them.
Json degerNesnesi(const Degerler &v) {
  // Each value goes as a text, so an empty field is sent as "" and not left out or made null. If a
  // key comes twice, the later value stays.
  Json n = Json::object();
  for (const auto &[k, t] : v) n[json::ss(k)] = json::ss(t);
  return n;
}

// A decimal typed with a comma.
QString noktali(QString t) {
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

// Waits for the answer and drops it, for calls whose caller needs just success or failure: an
// exception of the task still comes out of the co_await. The task is a by-value parameter so that
// the frame owns it while it waits.
QCoro::Task<> bos(QCoro::Task<Json> is) { (void)co_await std::move(is); }

}  // namespace

qint64 kimlik(const Json &kayit) { return json::tamSayi(json::uye(kayit, "id"), 0, json::Metinden::Evet); }

// ---------------------------------------------------------------- records

Deger deger(const Json &j) {
  Deger d;
  d.var = !j.is_null();
  d.sayiMi = j.is_number();
  d.metinMi = j.is_string();
  d.sayi = stok_ortak::sN(j);
  if (j.is_string())
    d.metin = json::metin(j);
  else if (j.is_number() || j.is_boolean())
    d.metin = json::qs(j.dump());
  return d;
}

Arac arac(const Json &j) {
  Arac a;
  // The raw id is kept beside the whole number because some calls, such as aracKaydiEkle, take it
  // as Json, while aracKaydet and aracSil take a qint64.
  a.kimlikHam = json::uye(j, "id");
  a.id = kimlik(j);
  a.plaka = alan(j, "plaka");
  a.marka = alan(j, "marka");
  a.model = alan(j, "model");
  a.yil = alan(j, "yil");
  a.tur = alan(j, "tur");
  a.yakit = alan(j, "yakit");
  a.sahiplik = alan(j, "sahiplik");
  a.durum = alan(j, "durum");
  a.surucuTel = alan(j, "surucuTel");
  a.surucuAd = alan(j, "surucuAd");
  a.km = alan(j, "km");
  a.ortTuketim = alan(j, "ortTuketim");
  a.son30Gun = alan(j, "son30Gun");
  a.muayene = alan(j, "muayene");
  a.sigorta = alan(j, "sigorta");
  a.kasko = alan(j, "kasko");
  a.egzoz = alan(j, "egzoz");
  a.sonBakimTarih = alan(j, "sonBakimTarih");
  a.bakimKm = alan(j, "bakimKm");
  a.bakimAy = alan(j, "bakimAy");
  a.sonBakimKm = alan(j, "sonBakimKm");
  a.notu = alan(j, "notu");
  a.uyarilar = uyarilari(j);
  return a;
}

Makine makine(const Json &j) {
  Makine m;
  m.kimlikHam = json::uye(j, "id");
  m.id = kimlik(j);
  m.ad = alan(j, "ad");
  m.tur = alan(j, "tur");
  m.yer = alan(j, "yer");
  m.marka = alan(j, "marka");
  m.model = alan(j, "model");
  m.seriNo = alan(j, "seriNo");
  m.alisTarihi = alan(j, "alisTarihi");
  m.alisBedeli = alan(j, "alisBedeli");
  m.garanti = alan(j, "garanti");
  m.bakimGun = alan(j, "bakimGun");
  m.sonBakim = alan(j, "sonBakim");
  m.sonrakiBakim = alan(j, "sonrakiBakim");
  m.sorumluId = alan(j, "sorumluId");
  m.sorumluAd = alan(j, "sorumluAd");
  m.durum = alan(j, "durum");
  m.notu = alan(j, "notu");
  m.ariza90 = alan(j, "ariza90");
  m.ortDurusDk = alan(j, "ortDurusDk");
  m.son30Gun = alan(j, "son30Gun");
  m.toplamGider = alan(j, "toplamGider");
  m.sahipOlma = alan(j, "sahipOlma");
  m.yasAy = alan(j, "yasAy");
  for (const Json &g : json::liste(json::uye(j, "urunGruplari"))) m.urunGruplari << deger(g).metin;
  m.uyarilar = uyarilari(j);
  return m;
}

Deger RaporSatiri::turu(const QString &tur) const {
  for (const auto &[k, d] : turler)
    if (k == tur) return d;
  return {};
}

RaporSatiri raporSatiri(const Json &j) {
  RaporSatiri r;
  r.ad = alan(j, "ad");
  r.plaka = alan(j, "plaka");
  r.km = alan(j, "km");
  r.litre = alan(j, "litre");
  r.ariza = alan(j, "ariza");
  r.durusDk = alan(j, "durusDk");
  r.toplam = alan(j, "toplam");
  const Json &h = json::harita(json::uye(j, "turler"));
  for (auto it = h.begin(); it != h.end(); ++it) r.turler << qMakePair(json::qs(it.key()), deger(it.value()));
  return r;
}

MakineKiyasi makineKiyasi(const Json &j) {
  MakineKiyasi k;
  k.tur = alan(j, "tur");
  k.ad = alan(j, "ad");
  k.marka = alan(j, "marka");
  k.ariza = alan(j, "ariza");
  k.durusDk = alan(j, "durusDk");
  k.gider = alan(j, "gider");
  const Json &s = json::uye(j, "sektor");
  if (s.is_object()) k.sektor = MakineKiyasi::Sektor{alan(s, "ariza"), alan(s, "gider"), alan(s, "makine")};
  return k;
}

KiralikTeklif kiralikTeklif(const Json &j) {
  KiralikTeklif t;
  // aracIste sends firmaHam and kimlikHam back untouched as "h" and "arac"; the Deger forms of the
  // same two members are for reading.
  t.firmaHam = json::uye(j, "firmaKod");
  t.kimlikHam = json::uye(j, "id");
  t.firmaKod = alan(j, "firmaKod");
  t.id = alan(j, "id");
  t.firmaAdi = alan(j, "firmaAdi");
  t.marka = alan(j, "marka");
  t.model = alan(j, "model");
  t.tur = alan(j, "tur");
  t.yil = alan(j, "yil");
  t.yakit = alan(j, "yakit");
  t.gunluk = alan(j, "gunluk");
  t.depozito = alan(j, "depozito");
  const Json &teklif = json::uye(j, "teklif");
  if (teklif.is_object()) t.teklifTutari = alan(teklif, "tutar");
  t.dolu = json::dogruMu(j, "dolu");
  return t;
}

// The text form of a value, shared by the rental readers. Null and a discarded parse both give an
// empty text, so a caller that must know a missing value has to look at the JSON itself, as
// musteriListesi does for ehliyetVar.
QString kiralamaMetni(const Json &deger) {
  if (deger.is_null() || deger.is_discarded()) return {};
  if (deger.is_string()) return json::metin(deger);
  // The parameter deger does not hide the namespace here, because a name before :: is looked up
  // among namespaces and types alone.
  return deger::metinHali(deger);  // what is no text or number is missing
}

QList<KiralamaMusterisi> musteriListesi(const Json &liste) {
  QList<KiralamaMusterisi> l;
  for (const Json &m : json::liste(liste)) {
    auto t = [&](std::string_view ad) { return kiralamaMetni(json::uye(m, ad)); };
    // The texts fill the struct by position, so their order has to follow its declaration.
    KiralamaMusterisi k{t("id"),           t("ad"),        t("telefon"), t("kimlik"),      t("ehliyetNo"),
                        t("ehliyetSinif"), t("dogumYili"), t("adres"),   t("ehliyetTarih")};
    // An ehliyetSinif that is an empty text still counts as present; null does not.
    k.ehliyetVar = !json::uye(m, "ehliyetSinif").is_null();
    k.kiralamaSayisi = stok_ortak::sN(json::uye(m, "kiralamaSayisi"));
    l << k;
  }
  return l;
}

// Unlike nesneler this keeps a place for an entry that is no object: [{...}, null] gives two
// items, the second with its defaults. The leading true marks an item that was really read.
QList<TakvimKiralamasi> takvimKiralamalari(const Json &liste) {
  QList<TakvimKiralamasi> l;
  for (const Json &k : json::liste(liste)) {
    TakvimKiralamasi t;
    if (k.is_object())
      t = {true, stok_ortak::sN(json::uye(k, "bas")), stok_ortak::sN(json::uye(k, "bit")),
           json::metin(json::uye(k, "durum")), json::metin(json::uye(k, "musteri"))};
    l << t;
  }
  return l;
}

QList<TakvimAraci> takvimAraclari(const Json &araclar) {
  QList<TakvimAraci> l;
  for (const Json &a : json::liste(araclar)) {
    TakvimAraci t;
    t.id = kimlik(a);
    const Json &plaka = json::uye(a, "plaka");
    t.plaka = plaka.is_string() ? json::metin(plaka) : (plaka.is_null() ? QString() : json::qs(plaka.dump()));
    t.fiyatVar = json::dogruMu(a, "fiyatVar");
    t.gunluk = stok_ortak::sN(json::uye(a, "gunluk"));
    t.kiralamalar = takvimKiralamalari(json::uye(a, "kiralamalar"));
    l << t;
  }
  return l;
}

std::optional<qint64> an(const Json &deger) {
  if (!deger.is_number()) return std::nullopt;
  return json::msMi(deger);
}

namespace {

// The text of a contract's value: texts as they are, numbers as written, else empty.
QString sozlesmeMetni(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number()) return json::qs(d.dump());
  return {};
}

// For values where 0 means the same as none: 0, null and a number sent as a text all give nullopt.
std::optional<double> sifirDisi(const Json &d) {
  if (d.is_number() && d.get<double>() != 0) return d.get<double>();
  return std::nullopt;
}

// ad names the member that holds the label: sozlesmeKaydi passes "ad" for the extras and
// "aciklama" for the differences. Entries that are no objects are left out.
QList<SozlesmeKaydi::Tutar> tutarlar(const Json &liste, std::string_view ad) {
  QList<SozlesmeKaydi::Tutar> l;
  for (const Json &e : json::liste(liste))
    if (e.is_object())
      l << SozlesmeKaydi::Tutar{sozlesmeMetni(json::uye(e, ad)), json::gercekMi(json::uye(e, "tutar"))};
  return l;
}

// No object means no such handover was recorded, which is nullopt and not a Tutanak with km 0.
std::optional<SozlesmeKaydi::Tutanak> tutanagi(const Json &t) {
  if (!t.is_object()) return std::nullopt;
  SozlesmeKaydi::Tutanak s;
  s.km = stok_ortak::sN(json::uye(t, "km"));
  s.yakit = sozlesmeMetni(json::uye(t, "yakit"));
  for (const Json &e : json::liste(json::uye(t, "hasar")))
    if (e.is_object())
      s.hasar << qMakePair(sozlesmeMetni(json::uye(e, "bolge")), sozlesmeMetni(json::uye(e, "not")));
  return s;
}

}  // namespace

SozlesmeKaydi sozlesmeKaydi(const Json &k) {
  SozlesmeKaydi s;
  auto m = [&](std::string_view ad) { return sozlesmeMetni(json::uye(k, ad)); };
  s.id = m("id");
  s.firmaAdi = m("firmaAdi");
  s.firmaAdres = m("firmaAdres");
  s.firmaTel = m("firmaTel");
  s.musteriAd = m("musteriAd");
  s.musteriTel = m("musteriTel");
  s.kimlik = m("kimlik");
  // kimlik is empty both for null and for an empty text; this flag keeps the two apart, as
  // musteriAdresVar does for the address.
  s.kimlikVar = !json::uye(k, "kimlik").is_null();
  s.ehliyetNo = m("ehliyetNo");
  s.ehliyetSinif = m("ehliyetSinif");
  s.ehliyetTarih = m("ehliyetTarih");
  s.musteriAdres = m("musteriAdres");
  s.musteriAdresVar = !json::uye(k, "musteriAdres").is_null();
  s.plaka = m("plaka");
  s.aracAd = m("aracAd");
  s.gun = m("gun");
  s.fiyatAciklama = m("fiyatAciklama");
  s.baslangic = an(json::uye(k, "baslangic"));
  s.bitis = an(json::uye(k, "bitis"));
  s.fiyat = json::gercekMi(json::uye(k, "fiyat"));
  s.depozito = json::gercekMi(json::uye(k, "depozito"));
  s.fazlaKm = json::gercekMi(json::uye(k, "fazlaKm"));
  s.toplam = json::gercekMi(json::uye(k, "toplam"));
  // A kmLimit of 250 is kept as "250"; for 0 or a missing limit the field keeps its default.
  if (sifirDisi(json::uye(k, "kmLimit"))) s.kmLimit = m("kmLimit");
  s.yakitKademe = sifirDisi(json::uye(k, "yakitKademe"));
  s.ekstralar = tutarlar(json::uye(k, "ekstralar"), "ad");
  s.farklar = tutarlar(json::uye(k, "farklar"), "aciklama");
  s.cikis = tutanagi(json::uye(k, "cikis"));
  s.donus = tutanagi(json::uye(k, "donus"));
  if (const Json &yol = json::uye(k, "imza"); yol.is_string()) s.imza = json::metin(yol);
  return s;
}

TutanakKiralamasi tutanakKiralamasi(const Json &k) {
  TutanakKiralamasi t;
  t.kimlikHam = json::uye(k, "id");
  t.id = kiralamaMetni(t.kimlikHam);
  t.plaka = kiralamaMetni(json::uye(k, "plaka"));
  t.musteriAd = kiralamaMetni(json::uye(k, "musteriAd"));
  t.kmLimit = stok_ortak::sN(json::uye(k, "kmLimit"));
  t.kmLimitMetni = kiralamaMetni(json::uye(k, "kmLimit"));
  const Json &cikis = json::uye(k, "cikis");
  t.cikisVar = cikis.is_object();
  t.cikisKm = stok_ortak::sN(json::uye(cikis, "km"));
  const Json &yakit = json::uye(cikis, "yakit");
  t.cikisYakitMetni = kiralamaMetni(yakit);
  // Set for a non-null level alone, so that a fuel level of 0 is not confused with none written
  // down.
  if (!yakit.is_null()) t.cikisYakit = stok_ortak::sN(yakit);
  for (const Json &h : json::liste(json::uye(cikis, "hasar")))
    t.hasar << qMakePair(kiralamaMetni(json::uye(h, "bolge")), kiralamaMetni(json::uye(h, "not")));
  return t;
}

KiralamaKaydi kiralamaKaydi(const Json &k) {
  using stok_ortak::sN;
  auto t = [&](std::string_view ad) { return kiralamaMetni(json::uye(k, ad)); };
  KiralamaKaydi r;
  r.kimlikHam = json::uye(k, "id");
  r.aracHam = json::uye(k, "arac");
  r.id = t("id");
  r.arac = t("arac");
  r.musteri = t("musteri");
  r.plaka = t("plaka");
  r.musteriAd = t("musteriAd");
  r.musteriTel = t("musteriTel");
  r.durum = json::metin(json::uye(k, "durum"));
  r.gun = t("gun");
  r.fiyatMetni = t("fiyat");
  r.depozitoMetni = t("depozito");
  r.notu = t("notu");
  r.baslangic = sN(json::uye(k, "baslangic"));
  r.bitis = sN(json::uye(k, "bitis"));
  r.fiyat = sN(json::uye(k, "fiyat"));
  r.depozito = sN(json::uye(k, "depozito"));
  r.toplam = sN(json::uye(k, "toplam"));
  if (const Json &a = json::uye(k, "fiyatAciklama"); !a.is_null()) r.fiyatAciklama = kiralamaMetni(a);
  r.gecikti = json::dogruMu(k, "gecikti");
  for (const Json &e : json::liste(json::uye(k, "ekstralar")))
    r.ekstralar << KiralamaKaydi::Ekstra{kiralamaMetni(json::uye(e, "ad")),
                                         kiralamaMetni(json::uye(e, "tutar")), sN(json::uye(e, "tutar"))};
  for (const Json &f : json::liste(json::uye(k, "farklar"))) {
    KiralamaKaydi::Fark d{kiralamaMetni(json::uye(f, "aciklama")), sN(json::uye(f, "tutar")), std::nullopt};
    // The raw id of the vehicle record behind a difference is kept just when the key is there;
    // yansitilacaklar uses it to see what has been charged already.
    if (f.is_object() && f.contains("kayit")) d.kayit = f["kayit"];
    r.farklar << d;
  }
  auto tutanak = [](const Json &j) -> std::optional<KiralamaKaydi::Tutanak> {
    if (!j.is_object()) return std::nullopt;
    KiralamaKaydi::Tutanak u{sN(json::uye(j, "km")), kiralamaMetni(json::uye(j, "yakit")), {}};
    for (const Json &h : json::liste(json::uye(j, "hasar")))
      u.bolgeler << kiralamaMetni(json::uye(h, "bolge"));
    return u;
  };
  r.cikis = tutanak(json::uye(k, "cikis"));
  r.donus = tutanak(json::uye(k, "donus"));
  r.tutanak = tutanakKiralamasi(k);
  return r;
}

KiralamaTeklifi kiralamaTeklifi(const Json &t) {
  using stok_ortak::sN;
  KiralamaTeklifi r;
  if (const Json &h = json::uye(t, "hata"); !h.is_null()) r.hata = kiralamaMetni(h);
  if (const Json &c = json::uye(t, "cakisma"); !c.is_null()) r.cakisma = kiralamaMetni(c);
  r.gun = sN(json::uye(t, "gun"));
  r.fiyatYok = json::dogruMu(t, "fiyatYok");
  if (const Json &f = json::uye(t, "fiyat"); !f.is_null())
    r.fiyat = KiralamaTeklifi::Fiyat{sN(json::uye(f, "tutar")), kiralamaMetni(json::uye(f, "tutar")),
                                     kiralamaMetni(json::uye(f, "aciklama")), f.is_object()};
  r.depozito = sN(json::uye(t, "depozito"));
  r.depozitoMetni = kiralamaMetni(json::uye(t, "depozito"));
  r.kmLimit = sN(json::uye(t, "kmLimit"));
  r.kmLimitMetni = kiralamaMetni(json::uye(t, "kmLimit"));
  return r;
}

// Picks the vehicle records still to be charged to the rental: those of the kinds "ceza" and "hgs"
// whose id is in no difference yet. With a difference for record 41 and the records ceza 41, hgs
// 42 and yakit 43, the result is 42 alone: 41 is there already and 43 is of another kind.
QList<Json> yansitilacaklar(const KiralamaKaydi &k, const QList<KiralikAracKaydi> &kayitlar) {
  QList<Json> yansitilmis;
  for (const KiralamaKaydi::Fark &f : k.farklar)
    if (f.kayit) yansitilmis << *f.kayit;
  QList<Json> gidecek;
  for (const KiralikAracKaydi &r : kayitlar) {
    if (r.tur != QLatin1String("ceza") && r.tur != QLatin1String("hgs")) continue;
    const Json &id = r.kimlikHam;
    bool var = false;
    for (const Json &y : yansitilmis) {
      // Comparing the numbers from gercekMi as well lets two ids match when their JSON values
      // differ but both read as the same number.
      const auto a = json::gercekMi(y), b = json::gercekMi(id);
      if (y == id || (a && b && *a == *b)) var = true;
    }
    if (!var) gidecek << id;
  }
  return gidecek;
}

// Makes the extras of a rental from the typed lines. "150,5" goes as the number 150.5; a line with
// an empty name, an unreadable amount, or an amount of 0 or below is left out without an error.
Json ekstralar(const QList<QPair<QString, QString>> &satirlar) {
  Json l = Json::array();
  for (const auto &[ad, tutarYazisi] : satirlar) {
    const QString a = ad.trimmed();
    QString t = tutarYazisi.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double d = t.toDouble(&tamam);
    const double miktar = tamam && std::isfinite(d) ? d : 0;
    if (a.isEmpty() || !(miktar > 0)) continue;
    Json e = Json::object();
    e["ad"] = json::ss(a);
    e["tutar"] = miktar;
    l.push_back(std::move(e));
  }
  return l;
}

QList<FiyatAraci> fiyatAraclari(const Json &araclar) {
  QList<FiyatAraci> l;
  for (const Json &a : json::liste(araclar))
    l << FiyatAraci{kimlik(a), kiralamaMetni(json::uye(a, "plaka")), kiralamaMetni(json::uye(a, "ad")),
                    kiralamaMetni(json::uye(a, "id"))};
  return l;
}

Tarifeler tarifeler(const Json &fiyatlar) {
  Tarifeler t;
  const Json &h = json::harita(fiyatlar);
  for (auto it = h.begin(); it != h.end(); ++it) {
    // operator[] makes the car's entry even when its tariff is empty. The keys are the ids as
    // text, so {"12": {"gunluk": 900}} is found again by Fiyatlar::alan under "12" and "gunluk".
    QHash<QString, QString> &arac = t[json::qs(it.key())];
    const Json &tarife = json::harita(it.value());
    for (auto jt = tarife.begin(); jt != tarife.end(); ++jt)
      arac.insert(json::qs(jt.key()), kiralamaMetni(jt.value()));
  }
  return t;
}

// Sorts the answer into a receipt, an error text, both or neither. No answer at all, an answer
// that is no object and a fis of a wrong type give the general message; a JSON null gives neither.
// An error text from the backend is passed on as it is, while an error of another type is replaced
// by the general message.
FisOkumasi fisOkumasi(const std::optional<Json> &cevap) {
  const QString okunamadi = QStringLiteral("Fiş okunamadı; bilgileri elle yazın.");
  FisOkumasi o;
  if (!cevap) {
    o.hata = okunamadi;
    return o;
  }
  if (cevap->is_null()) return o;
  if (!cevap->is_object()) {
    o.hata = okunamadi;
    return o;
  }
  const Json &fis = json::uye(*cevap, "fis");
  if (!fis.is_null() && !fis.is_object()) {
    o.hata = okunamadi;
    return o;
  }
  if (fis.is_object())
    o.fis = Fis{alan(fis, "tur"),   alan(fis, "tarih"), alan(fis, "km"),
                alan(fis, "litre"), alan(fis, "tutar"), alan(fis, "istasyon")};
  const Json &hata = json::uye(*cevap, "hata");
  if (hata.is_string())
    o.hata = json::metin(hata);
  else if (!hata.is_null())
    o.hata = okunamadi;
  return o;
}

// ---------------------------------------------------------------- vehicles

QCoro::Task<QList<Arac>> araclarim(QString f) {
  co_return nesneler(co_await araclar::araclarim(std::move(f)), &arac);
}

QCoro::Task<> aracKaydet(QString f, qint64 id, Degerler v) {
  // Id 0 stands for an asset not saved yet and goes as null; any other id names the one to change.
  return bos(Agac::rpc(
      QStringLiteral("arac_kaydet"),
      json::nesne("f", json::ss(f), "id", id == 0 ? Json(nullptr) : Json(id), "v", degerNesnesi(v))));
}

QCoro::Task<> aracSil(qint64 id) { return bos(Agac::rpc(QStringLiteral("arac_sil"), json::nesne("id", id))); }

QCoro::Task<QList<DemirbasKaydi>> aracKayitlari(qint64 arac, int gun) {
  co_return nesneler(co_await araclar::kayitlari(Json(arac), gun), &demirbasKaydi);
}

QCoro::Task<QList<KiralikAracKaydi>> kiralikAracKayitlari(Json arac, int gun) {
  const Json l = co_await araclar::kayitlari(std::move(arac), gun);
  QList<KiralikAracKaydi> kayitlar;
  for (const Json &r : json::liste(l))
    kayitlar << KiralikAracKaydi{json::metin(json::uye(r, "tur")), json::uye(r, "id")};
  co_return kayitlar;
}

QCoro::Task<std::optional<QString>> aracKaydiEkle(Json arac, Degerler v) {
  // The decimals go with a point.
  for (auto &[k, t] : v)
    if (k == QLatin1String("litre") || k == QLatin1String("tutar")) t = noktali(t);
  const Json c = co_await araclar::aracKaydiEkle(json::nesne("arac", std::move(arac), "v", degerNesnesi(v)));
  // The save has gone through by now; without an object or a "tuketim" in it there is just no
  // figure to give, so nullopt is no failure.
  if (!c.is_object()) co_return std::nullopt;
  const Json &tuketim = json::uye(c, "tuketim");
  if (tuketim.is_null()) co_return std::nullopt;
  co_return deger(tuketim).metin;
}

QCoro::Task<> aracKaydiSil(qint64 id) {
  return bos(Agac::rpc(QStringLiteral("arac_kaydi_sil"), json::nesne("id", id)));
}

QCoro::Task<QList<RaporSatiri>> aracRaporu(QString f, QString ay) {
  co_return nesneler(
      co_await Agac::rpc(QStringLiteral("arac_raporu"), json::nesne("f", json::ss(f), "ay", json::ss(ay))),
      &raporSatiri);
}

QString fisKovasi() { return QStringLiteral("arac-fisleri"); }

QCoro::Task<> fisYukle(QString yol, QByteArray jpeg) {
  return Agac::dosyaYukle(fisKovasi(), std::move(yol), std::move(jpeg), QStringLiteral("image/jpeg"));
}

QCoro::Task<FisOkumasi> fisOku(Json arac, QByteArray jpeg) {
  // JSON has no bytes, so the image goes as base64, which makes four characters of each three
  // bytes: 300 KB becomes 400 KB.
  Json govde = json::nesne("fisOku", json::nesne("arac", std::move(arac), "medya", "image/jpeg", "veri",
                                                 jpeg.toBase64().toStdString()));
  std::optional<Json> cevap;
  try {
    cevap = co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
  } catch (...) {
    // A reading that fails is a reading that gave nothing.
    cevap.reset();
  }
  co_return fisOkumasi(cevap);
}

QCoro::Task<QList<KiralikTeklif>> kiralikAraclar(QString f, QString bas, QString bit) {
  co_return nesneler(
      co_await Agac::rpc(QStringLiteral("kiralik_araclar"),
                         json::nesne("f", json::ss(f), "bas", json::ss(bas), "bit_", json::ss(bit))),
      &kiralikTeklif);
}

// teklif is taken by value, so its raw ids can be moved into the request while the caller's offer
// stays whole.
QCoro::Task<> aracIste(QString f, KiralikTeklif teklif, QString bas, QString bit) {
  return bos(arac_talepleri::iste(json::nesne("f", json::ss(f), "h", std::move(teklif.firmaHam), "arac",
                                              std::move(teklif.kimlikHam), "bas", json::ss(bas), "bit_",
                                              json::ss(bit))));
}

// ---------------------------------------------------------------- machines

QCoro::Task<QList<Makine>> makinelerim(QString f) {
  co_return nesneler(co_await araclar::makinelerim(std::move(f)), &makine);
}

QCoro::Task<QList<MakineTuru>> makineKatalogu(QString f) {
  const std::optional<Json> profil = co_await stok_ortak::isletmeProfili(f);
  Json a = Json::object();
  // The catalogue is asked for with the business's profile; when none came back, null goes in its
  // place and the call is still made.
  a["profil"] = profil ? json::uye(*profil, "profil") : Json(nullptr);
  co_return nesneler(co_await Agac::rpc(QStringLiteral("makine_katalogu"), std::move(a)), &makineTuru);
}

QCoro::Task<QList<Sorumlu>> sorumlular(QString f) {
  const Json c = co_await sube_kayitlari::calisanlar(std::move(f));
  // The staff answer is read in two shapes: an object with the list under "calisanlar", or the
  // list itself.
  const Json &l = c.is_object() ? json::liste(json::uye(c, "calisanlar")) : json::liste(c);
  QList<Sorumlu> s;
  // A person is offered if there is a name and ayrilma is null; an entry with any value in ayrilma
  // is left out.
  for (const Json &e : l)
    if (e.is_object() && !alan(e, "adSoyad").metin.isEmpty() && json::uye(e, "ayrilma").is_null())
      s << Sorumlu{alan(e, "id").metin, alan(e, "adSoyad").metin, alan(e, "tur").metin};
  co_return s;
}

QCoro::Task<> makineKaydet(QString f, qint64 id, Degerler degerler) {
  Json v = Json::object();
  for (const auto &[k, t] : degerler) {
    // The key decides what a comma means: in the purchase price it is the decimal sign, in
    // urunGruplari it parts the entries, and in other texts it stays.
    if (k == QLatin1String("alisBedeli")) {
      v["alisBedeli"] = json::ss(noktali(t));
    } else if (k == QLatin1String("urunGruplari")) {
      // The product groups go as a list of the texts between commas.
      Json gruplar = Json::array();
      // "süt, , et" gives "süt" and "et"; an empty text gives an empty list, not a list with one
      // empty name.
      for (const QString &g : t.split(QLatin1Char(',')))
        if (!g.trimmed().isEmpty()) gruplar.push_back(json::ss(g.trimmed()));
      v["urunGruplari"] = std::move(gruplar);
    } else {
      v[json::ss(k)] = json::ss(t);
    }
  }
  return bos(
      Agac::rpc(QStringLiteral("makine_kaydet"),
                json::nesne("f", json::ss(f), "id", id == 0 ? Json(nullptr) : Json(id), "v", std::move(v))));
}

QCoro::Task<> makineSil(QString f, qint64 id) {
  return bos(Agac::rpc(QStringLiteral("makine_sil"), json::nesne("f", json::ss(f), "id", id)));
}

QCoro::Task<> makineKaydiEkle(QString f, Json makine, Degerler degerler, bool onarildi) {
  for (auto &[k, t] : degerler)
    if (k == QLatin1String("tutar")) t = noktali(t);
  Json v = degerNesnesi(degerler);
  // onarildi is added after degerNesnesi because that makes texts of its values, and this one has
  // to go as a JSON boolean; it also replaces a form value of the same key.
  v["onarildi"] = onarildi;
  return bos(araclar::makineKaydiEkle(
      json::nesne("f", json::ss(f), "makine", std::move(makine), "v", std::move(v))));
}

QCoro::Task<QList<DemirbasKaydi>> makineKayitlari(QString f, qint64 makine, int gun) {
  co_return nesneler(co_await Agac::rpc(QStringLiteral("makine_kayitlari"),
                                        json::nesne("f", json::ss(f), "makine", makine, "gun", gun)),
                     &demirbasKaydi);
}

QCoro::Task<> makineKaydiSil(QString f, qint64 id) {
  return bos(Agac::rpc(QStringLiteral("makine_kaydi_sil"), json::nesne("f", json::ss(f), "id", id)));
}

QCoro::Task<QList<RaporSatiri>> makineRaporu(QString f, QString ay) {
  co_return nesneler(
      co_await Agac::rpc(QStringLiteral("makine_raporu"), json::nesne("f", json::ss(f), "ay", json::ss(ay))),
      &raporSatiri);
}

QCoro::Task<QList<MakineKiyasi>> makineKiyasi(QString f) {
  // makineKiyasi names both this call and the JSON reader; the parameter type of nesneler picks
  // the reader.
  co_return nesneler(co_await Agac::rpc(QStringLiteral("makine_kiyasi"), kiralamaKodu(f)), &makineKiyasi);
}

// ---------------------------------------------------------------- rentals

namespace {

// A list of maps, or null for an empty list; anything else is no answer.
bool haritaListesiMi(const Json &j) {
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  for (const Json &e : j)
    if (!e.is_object()) return false;
  return true;
}

}  // namespace

// Loads what the rental page needs in one go. QCoro tasks start when they are made, so the four
// requests are under way together before the first co_await. Each is then awaited in a try of its
// own, so that all have ended before the function returns, and hata keeps the first failure in
// this order: if the second and the fourth fail, the second's is given.
QCoro::Task<KiralamaVerisi> kiralamaVerisi(QString f, QString bas, int gun, int gecmisGun) {
  QCoro::Task<Json> t1 = kiralamaTakvimi(f, bas, gun);
  QCoro::Task<Json> t2 = kiralamalarim(f, gecmisGun);
  QCoro::Task<Json> t3 = kiralamaMusterileri(f, QString());
  QCoro::Task<Json> t4 = kiralamaFiyatlarim(f);
  Json c1, c2, c3, c4;
  KiralamaVerisi o;
  try {
    c1 = co_await t1;
  } catch (...) {
    o.hata = std::current_exception();
  }
  try {
    c2 = co_await t2;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  try {
    c3 = co_await t3;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  try {
    c4 = co_await t4;
  } catch (...) {
    if (!o.hata) o.hata = std::current_exception();
  }
  // A failure returns before the shape check, since an answer that never came is null and
  // haritaListesiMi lets null pass as an empty list.
  if (o.hata) co_return o;
  // A single entry that is no object, as in [{...}, 5], makes the whole result bicimsiz; no list
  // is filled then, so the page does not get part of the data.
  if (!haritaListesiMi(c1) || !haritaListesiMi(c2) || !haritaListesiMi(c3) ||
      !(c4.is_null() || c4.is_object())) {
    o.bicimsiz = true;
    co_return o;
  }
  o.takvim = takvimAraclari(c1);
  o.araclar = fiyatAraclari(c1);
  for (const Json &k : json::liste(c2)) o.kiralamalar << kiralamaKaydi(k);
  o.musteriler = musteriListesi(c3);
  o.tarifeler = tarifeler(c4);
  co_return o;
}

QCoro::Task<Json> kiralamaTakvimi(QString f, QString bas, int gun) {
  return Agac::rpc(QStringLiteral("kiralama_takvimi"),
                   json::nesne("f", json::ss(f), "bas", json::ss(bas), "gun", gun));
}

QCoro::Task<Json> kiralamalarim(QString f, int gun) {
  return Agac::rpc(QStringLiteral("kiralamalarim"), json::nesne("f", json::ss(f), "gun", gun));
}

QCoro::Task<Json> kiralamaMusterileri(QString f, QString q) {
  return Agac::rpc(QStringLiteral("kiralama_musterileri"), json::nesne("f", json::ss(f), "q", json::ss(q)));
}

QCoro::Task<Json> kiralamaFiyatlarim(QString f) {
  return Agac::rpc(QStringLiteral("kiralama_fiyatlarim"), kiralamaKodu(f));
}

QCoro::Task<> kiralamaIptal(QString f, Json id) {
  return bos(Agac::rpc(QStringLiteral("kiralama_iptal"), json::nesne("f", json::ss(f), "id", std::move(id))));
}

QCoro::Task<> kiralamaCezaYansit(QString f, Json kayit) {
  return bos(Agac::rpc(QStringLiteral("kiralama_ceza_yansit"),
                       json::nesne("f", json::ss(f), "kayit", std::move(kayit))));
}

QCoro::Task<std::optional<KiralamaTeklifi>> kiralamaTeklif(QString f, Json arac, QString bas, QString bit,
                                                           Json haric) {
  const Json c =
      co_await Agac::rpc(QStringLiteral("kiralama_teklif"),
                         json::nesne("f", json::ss(f), "arac", std::move(arac), "bas", json::ss(bas), "bit_",
                                     json::ss(bit), "haric", std::move(haric)));
  if (!c.is_object()) co_return std::nullopt;
  co_return kiralamaTeklifi(c);
}

QCoro::Task<QString> kiralamaKaydet(QString f, Json id, KiralamaYazimi y) {
  Json v = Json::object();
  v["arac"] = json::ss(y.arac);
  v["musteri"] = json::ss(y.musteri);
  v["baslangic"] = json::ss(y.baslangic);
  v["bitis"] = json::ss(y.bitis);
  // Null says that no price was given, which an empty text would not; depozito goes the same way.
  v["fiyat"] = y.fiyat ? Json(json::ss(*y.fiyat)) : Json(nullptr);
  v["depozito"] = y.depozito ? Json(json::ss(*y.depozito)) : Json(nullptr);
  v["notu"] = json::ss(y.notu);
  v["ekstralar"] = ekstralar(y.ekstralar);
  const Json c = co_await Agac::rpc(QStringLiteral("kiralama_kaydet"),
                                    json::nesne("f", json::ss(f), "id", std::move(id), "v", std::move(v)));
  co_return kiralamaMetni(c);
}

// Saves a new customer or a known one. A known id goes twice, as a number beside v and as text
// inside it; for a new one the first is null and the second is left out. ehliyetTarih is set last,
// so it wins over a pair of the same key in v.
QCoro::Task<QString> kiralamaMusteriKaydet(QString f, std::optional<qint64> id, QString idMetni, Degerler v,
                                           QString ehliyetTarih) {
  Json n = Json::object();
  if (id) n["id"] = json::ss(idMetni);
  for (const auto &[k, t] : v) n[json::ss(k)] = json::ss(t);
  n["ehliyetTarih"] = json::ss(ehliyetTarih);
  const Json c = co_await Agac::rpc(
      QStringLiteral("kiralama_musteri_kaydet"),
      json::nesne("f", json::ss(f), "id", id ? Json(*id) : Json(nullptr), "v", std::move(n)));
  co_return kiralamaMetni(c);
}

QCoro::Task<> kiralamaFiyatKaydet(QString f, qint64 arac, Degerler v) {
  // Each tariff value is a number in text form, so the comma is changed in all of them; v is this
  // function's own copy, so the caller's list keeps what was typed.
  for (auto &[k, t] : v) t = noktali(t);
  return bos(Agac::rpc(QStringLiteral("kiralama_fiyat_kaydet"),
                       json::nesne("f", json::ss(f), "arac", arac, "v", degerNesnesi(v))));
}

QCoro::Task<std::optional<SozlesmeKaydi>> kiralamaGetir(QString f, Json id) {
  const Json k = co_await Agac::rpc(QStringLiteral("kiralama_getir"),
                                    json::nesne("f", json::ss(f), "id", std::move(id)));
  if (!k.is_object()) co_return std::nullopt;
  co_return sozlesmeKaydi(k);
}

// The bucket has to be the one belgeYukle writes to, or a stored document is not found under its
// path.
QCoro::Task<std::optional<QString>> belgeAdresi(QString yol) {
  return stok_ortak::imzaliAdres(QStringLiteral("kiralama-belgeleri"), std::move(yol));
}

// Sends the handover record for asama and gives back the differences the backend answers with,
// each a description and an amount.
QCoro::Task<QList<QPair<QString, double>>> kiralamaTutanak(QString f, Json id, QString asama,
                                                           TutanakDegerleri t) {
  Json hasar = Json::array();
  for (const auto &[b, n] : t.hasar) {
    Json h = Json::object();
    h["bolge"] = json::ss(b);
    // A damage without a note goes without the "not" key, not with an empty one.
    if (!n.isEmpty()) h["not"] = json::ss(n);
    hasar.push_back(std::move(h));
  }
  Json foto = Json::array();
  // This f is a photo's entry and hides the business code within the loop alone; the request below
  // uses the outer f again.
  for (const QString &f : t.fotograflar) foto.push_back(json::ss(f));
  Json ek = Json::array();
  for (const auto &[a, tutar] : t.ekFarklar) {
    Json e = Json::object();
    e["aciklama"] = json::ss(a);
    e["tutar"] = tutar;
    ek.push_back(std::move(e));
  }
  Json v = Json::object();
  v["km"] = json::ss(t.km);
  v["yakit"] = t.yakit;
  v["hasar"] = std::move(hasar);
  v["fotograflar"] = std::move(foto);
  v["imza"] = t.imza ? Json(json::ss(*t.imza)) : Json(nullptr);
  v["notu"] = json::ss(t.notu);
  v["ekFarklar"] = std::move(ek);
  const Json c = co_await Agac::rpc(
      QStringLiteral("kiralama_tutanak"),
      json::nesne("f", json::ss(f), "id", std::move(id), "asama", json::ss(asama), "v", std::move(v)));
  QList<QPair<QString, double>> farklar;
  for (const Json &e : json::liste(json::uye(c, "farklar")))
    farklar << qMakePair(kiralamaMetni(json::uye(e, "aciklama")), stok_ortak::sN(json::uye(e, "tutar")));
  co_return farklar;
}

QCoro::Task<> belgeYukle(QString yol, QByteArray veri, QString icerikTuru) {
  return Agac::dosyaYukle(QStringLiteral("kiralama-belgeleri"), std::move(yol), std::move(veri),
                          std::move(icerikTuru));
}

}  // namespace kiralama_arka
