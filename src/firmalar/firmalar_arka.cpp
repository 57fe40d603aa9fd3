/*
 * Sends the firm screens' named remote calls and turns the JSON answers into typed records. The
 * calling functions hand their arguments to Agac::rpc and return the raw answer; the readers are
 * separate, so a caller awaits the one and passes the answer, or one element of it, to the other.
 * The readers keep no state between calls. Small helpers decide how null members, amounts and
 * times are read, and ids mostly stay raw Json while shown values become text. Where null and zero
 * mean different things, a record keeps an optional or the raw value.
 */
#include "firmalar/firmalar_arka.h"

#include <algorithm>

#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_ortak.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace firmalar_arka {

// ---------------------------------------------------------------- the firm list

QCoro::Task<Json> firmaListem(Json argumanlar) {
  // The wrapper is not a coroutine: it moves the arguments into the call and returns the task it
  // gets, so a result or a failure reaches the caller just as Agac::rpc delivers it. The other
  // calls below work the same way and differ in the procedure name.
  return Agac::rpc(QStringLiteral("firma_listem"), std::move(argumanlar));
}

QCoro::Task<Json> firmaListesindenCikar(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_listesinden_cikar"), std::move(argumanlar));
}

QCoro::Task<Json> baglantiYanitla(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_baglanti_yanitla"), std::move(argumanlar));
}

FirmaKaydi firmaKaydi(const Json &kayit) {
  FirmaKaydi k;
  k.kod = teslim_ortak::yazi(json::uye(kayit, "kod"));
  k.ad = json::metin(json::uye(kayit, "ad"));
  k.no = teslim_ortak::yazi(json::uye(kayit, "no"));
  k.tur = json::metin(json::uye(kayit, "tur"));
  k.durum = json::metin(json::uye(kayit, "durum"));
  k.adres = json::metin(json::uye(kayit, "adres"));
  k.telefon = json::metin(json::uye(kayit, "telefon"));
  // The distance stays raw Json, so a firm without one is not mistaken for a firm at distance 0.
  k.km = json::uye(kayit, "km");
  // Abilities arrive as an object of flags and are kept as a set of the names that are on:
  // {"kurye": true, "arac": false} leaves only "kurye". Any other shape leaves the set empty.
  const Json &yetenek = json::uye(kayit, "yetenek");
  if (yetenek.is_object())
    for (auto it = yetenek.begin(); it != yetenek.end(); ++it)
      if (json::dogruMu(it.value())) k.yetenekler.insert(json::qs(it.key()));
  k.tedarikci = json::dogruMu(kayit, "tedarikci");
  k.profil = json::dogruMu(kayit, "profil");
  k.gelen = json::tamSayiMi(teslim_ortak::sayi(json::uye(kayit, "gelen")));
  return k;
}

// ---------------------------------------------------------------- product request

QCoro::Task<Json> satisUrunleriniOku(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_satis_urunleri"), std::move(argumanlar));
}

QCoro::Task<Json> urunTalebiGonder(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_urun_talebi"), std::move(argumanlar));
}

// Gives one record for each element, in the order of the answer. An entry with missing members is
// not skipped, so the result has as many rows as the list it was read from.
QList<SatisUrunu> satisUrunleri(const Json &cevap) {
  QList<SatisUrunu> l;
  for (const Json &u : teslim_firma::liste(cevap)) {
    SatisUrunu k;
    // The id is kept as the Json that arrived, with its type, and not as text. The readers below
    // treat ids the same way.
    k.id = json::uye(u, "id");
    k.ad = json::metin(json::uye(u, "ad"));
    k.kategori = json::metin(json::uye(u, "kategori"));
    k.barkod = json::metin(json::uye(u, "barkod"));
    k.fiyat = json::gercek(teslim_ortak::sayi(json::uye(u, "fiyat")), 0);
    l << k;
  }
  return l;
}

// ---------------------------------------------------------------- own profiles

QCoro::Task<Json> profilStoklari(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_stoklari"), std::move(argumanlar));
}

QCoro::Task<Json> profilStokAktar(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_stok_aktar"), std::move(argumanlar));
}

QCoro::Task<Json> profilCalisanlari(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_calisanlari"), std::move(argumanlar));
}

QCoro::Task<Json> profilCalisanGorevlendir(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_calisan_gorevlendir"), std::move(argumanlar));
}

QCoro::Task<Json> profilAraclari(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_araclari"), std::move(argumanlar));
}

QCoro::Task<Json> profilAracAl(Json argumanlar) {
  return Agac::rpc(QStringLiteral("profil_arac_al"), std::move(argumanlar));
}

QCoro::Task<Json> firmaKurduguHavuzlar(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurdugu_havuzlar"), std::move(argumanlar));
}

// Null becomes an empty text here, before yazi sees it. A caller that has to tell null from an
// empty text needs varsaMetin further down instead.
QString metinOf(const Json &kayit, const char *ad) {
  const Json &v = json::uye(kayit, ad);
  return v.is_null() ? QString() : teslim_ortak::yazi(v);
}

QList<StokKalemi> stokKalemleri(const Json &cevap) {
  QList<StokKalemi> l;
  for (const Json &u : teslim_firma::liste(cevap)) {
    StokKalemi k;
    k.id = json::uye(u, "id");
    k.ad = json::metin(json::uye(u, "ad"));
    k.kategori = json::metin(json::uye(u, "kategori"));
    k.barkod = json::metin(json::uye(u, "barkod"));
    // The quantity is kept as text for display, so it is not ready for arithmetic; a purchase line
    // below keeps its quantity as raw Json instead.
    k.miktar = metinOf(u, "miktar");
    k.birim = metinOf(u, "birim");
    l << k;
  }
  return l;
}

ProfilCalisani profilCalisani(const Json &kayit) {
  ProfilCalisani c;
  c.id = json::uye(kayit, "id");
  c.ad = json::metin(json::uye(kayit, "ad"));
  c.tur = metinOf(kayit, "tur");
  c.bende = json::dogruMu(kayit, "bende");
  return c;
}

ProfilAraci profilAraci(const Json &kayit) {
  ProfilAraci a;
  a.id = json::uye(kayit, "id");
  a.plaka = metinOf(kayit, "plaka");
  a.marka = metinOf(kayit, "marka");
  a.model = metinOf(kayit, "model");
  a.tur = metinOf(kayit, "tur");
  a.kirada = json::dogruMu(kayit, "kirada");
  return a;
}

KurulanHavuz kurulanHavuz(const Json &kayit) {
  KurulanHavuz h;
  h.havuz = json::uye(kayit, "havuz");
  h.ad = json::metin(json::uye(kayit, "ad"));
  // Unlike havuz, which stays raw, this member becomes text, and null leaves it empty.
  h.uye = metinOf(kayit, "uye");
  h.durum = json::metin(json::uye(kayit, "durum"));
  return h;
}

// ---------------------------------------------------------------- vehicle requests

QCoro::Task<Json> aracTalepleri(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_arac_talepleri"), std::move(argumanlar));
}

QCoro::Task<Json> kiralikAraclar(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kiralik_araclari"), std::move(argumanlar));
}

QCoro::Task<Json> aracTalebiKarar(Json argumanlar) {
  return Agac::rpc(QStringLiteral("arac_talebi_karar"), std::move(argumanlar));
}

QCoro::Task<Json> aracTalebiIptal(Json argumanlar) {
  return Agac::rpc(QStringLiteral("arac_talebi_iptal"), std::move(argumanlar));
}

namespace {

// Reads a number in two steps: sayi first turns the member into a Json number where it can, then
// gercek takes the double. sayiOf further down does the same calculation, so a change to how
// amounts are read belongs in both.
double tutarOf(const Json &kayit, const char *ad) {
  return json::gercek(teslim_ortak::sayi(json::uye(kayit, ad)), 0);
}

// Separates no offer from an offer of zero: a null member gives no value, {"tutar": 0} gives 0 and
// {"tutar": 250} gives 250. Callers must test for a value before they compare amounts.
std::optional<double> teklifOf(const Json &kayit) {
  const Json &t = json::uye(kayit, "teklif");
  if (!t.is_object()) return std::nullopt;
  return tutarOf(t, "tutar");
}

}  // namespace

KiralikArac kiralikArac(const Json &kayit) {
  KiralikArac a;
  a.id = json::uye(kayit, "id");
  a.marka = metinOf(kayit, "marka");
  a.model = metinOf(kayit, "model");
  a.tur = metinOf(kayit, "tur");
  // The year is text, so an unknown year shows as empty and not as 0.
  a.yil = metinOf(kayit, "yil");
  a.yakit = metinOf(kayit, "yakit");
  a.gunluk = tutarOf(kayit, "gunluk");
  a.depozito = tutarOf(kayit, "depozito");
  a.teklif = teklifOf(kayit);
  a.dolu = json::dogruMu(kayit, "dolu");
  return a;
}

AracTalebi aracTalebi(const Json &kayit) {
  AracTalebi t;
  t.id = json::uye(kayit, "id");
  // Only the exact word "gelen" marks a request as incoming. Another word or a missing direction
  // falls on the other side.
  t.gelen = json::metin(json::uye(kayit, "yon")) == QLatin1String("gelen");
  t.durum = json::metin(json::uye(kayit, "durum"));
  t.arac = json::metin(json::uye(kayit, "arac"));
  // A request without a vehicle name shows the vehicle type instead, for example a type of
  // "kamyon" when arac is empty. When both are missing the text stays empty.
  if (t.arac.isEmpty()) t.arac = metinOf(kayit, "tur");
  // An unreadable time becomes 0 here, so 0 in bas or bit also stands for a time that is not
  // known. The readers that use anOku keep such a time unset instead.
  t.bas = json::msMi(teslim_ortak::sayi(json::uye(kayit, "bas"))).value_or(0);
  t.bit = json::msMi(teslim_ortak::sayi(json::uye(kayit, "bit"))).value_or(0);
  t.teklif = teklifOf(kayit);
  return t;
}

// ---------------------------------------------------------------- own couriers at a firm

QCoro::Task<Json> firmaKuryeDurumunuOku(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_durumu"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeGonder(Json argumanlar) {
  return Agac::rpc(QStringLiteral("kurye_gonder"), std::move(argumanlar));
}

namespace {

// The phone number identifies a courier. It is written with yazi here and also for a package's
// kuryeTel below, so both sides come out in the same form when packages are matched to couriers.
QString kuryeTeli(const Json &k) { return teslim_ortak::yazi(json::uye(k, "tel")); }

// Only a null name falls back to the phone: {"tel": "100", "ad": null} gives "100". A name that is
// present but empty is not replaced.
QString kuryeAdi(const Json &k) {
  const Json &ad = json::uye(k, "ad");
  return ad.is_null() ? kuryeTeli(k) : teslim_ortak::yazi(ad);
}

// Keeps an unreadable time as no value rather than 0, so that callers can leave the time out.
std::optional<qint64> anOku(const Json &v) { return json::msMi(teslim_ortak::sayi(v)); }

}  // namespace

FirmaKuryeDurumu firmaKuryeDurumu(const Json &durum) {
  FirmaKuryeDurumu d;
  const Json &firma = json::uye(durum, "firma");
  const Json &ad = json::uye(firma, "ad");
  // The default name is used only when the member is null; an empty name is passed on as it is.
  d.firmaAdi = ad.is_null() ? QStringLiteral("Firma") : teslim_ortak::yazi(ad);
  // Position members go to gercekMi directly, without the sayi step that amounts take. Latitude
  // and longitude are read independently, so one can be set without the other, unlike the pairs
  // from konumOf.
  d.lat = json::gercekMi(json::uye(firma, "lat"));
  d.lng = json::gercekMi(json::uye(firma, "lng"));
  for (const Json &k : teslim_firma::liste(json::uye(durum, "kuryeler"))) {
    FirmadakiKurye c;
    c.tel = kuryeTeli(k);
    c.ad = kuryeAdi(k);
    c.mesaide = json::dogruMu(k, "mesaide");
    c.molada = json::dogruMu(k, "molada");
    c.lat = json::gercekMi(json::uye(k, "lat"));
    c.lng = json::gercekMi(json::uye(k, "lng"));
    c.zaman = anOku(json::uye(k, "zaman"));
    d.kuryeler << c;
  }
  // Packages are kept in one flat list beside the couriers and not inside them; kuryeTel is the
  // link between the two.
  for (const Json &pk : teslim_firma::liste(json::uye(durum, "paketler")))
    d.paketler << FirmaPaketi{teslim_ortak::yazi(json::uye(pk, "kuryeTel")),
                              teslim_ortak::yazi(json::uye(pk, "adisyonNo")),
                              teslim_ortak::yazi(json::uye(pk, "durum"))};
  const Json &bugun = json::uye(durum, "bugun");
  const Json &teslim = json::uye(bugun, "teslim");
  // Today's deliveries are set for any value that is not null, so a day with 0 deliveries is still
  // reported.
  if (!teslim.is_null()) d.bugunTeslim = teslim_ortak::yazi(teslim);
  const Json &gec = json::uye(bugun, "gec");
  // Late deliveries are set only above zero. The number is used for the test, while the stored
  // text is written from the original member: 0 or null leaves bugunGec as it was, and 2 sets it.
  if (json::gercek(teslim_ortak::sayi(gec), 0) > 0) d.bugunGec = teslim_ortak::yazi(gec);
  return d;
}

KuryeKaydi kuryeKaydi(const Json &kayit) {
  KuryeKaydi k;
  k.tel = kuryeTeli(kayit);
  k.ad = json::metin(json::uye(kayit, "ad"));
  // The direction is kept as two separate flags, since a missing or different word makes both
  // false. Code must not take "not sent" to mean "received".
  k.giden = teslim_ortak::yazi(json::uye(kayit, "yon")) == QLatin1String("giden");
  k.gelen = json::metin(json::uye(kayit, "yon")) == QLatin1String("gelen");
  k.yan = json::metin(json::uye(kayit, "tur")) == QLatin1String("yan");
  k.katilma = anOku(json::uye(kayit, "katilma"));
  k.paylasim = json::uye(kayit, "paylasim");
  // No value means the end is missing or could not be read, so callers must test before they
  // compare it with the current time.
  k.bitis = anOku(json::uye(kayit, "bitis"));
  return k;
}

GonderilecekKurye gonderilecekKurye(const Json &kayit) {
  // Two names are passed: first the stored name as it is, then the name for display, which falls
  // back to the phone. The order must match the fields of the struct, because the values are
  // assigned by position.
  return GonderilecekKurye{kuryeTeli(kayit), json::metin(json::uye(kayit, "ad")), kuryeAdi(kayit),
                           json::dogruMu(kayit, "paylasimda")};
}

// The elements stay raw Json, so each one still has to go through a reader before its members are
// used.
Json kuryelerimListesi(const Json &paylasimlar) {
  return teslim_firma::liste(json::uye(paylasimlar, "kuryelerim"));
}

// ---------------------------------------------------------------- regional search

QCoro::Task<Json> bolgeFirmaAra(Json argumanlar) {
  return Agac::rpc(QStringLiteral("bolge_firma_ara"), std::move(argumanlar));
}

namespace {

std::optional<KonumNoktasi> konumOf(const Json &m) {
  const Json &lat = json::uye(m, "lat"), &lng = json::uye(m, "lng");
  // Both halves must be real Json numbers, otherwise there is no point at all: {"lat": 41.0,
  // "lng": "29.0"} gives none, because the second is text. A returned point is therefore never
  // half filled.
  if (!lat.is_number() || !lng.is_number()) return std::nullopt;
  return KonumNoktasi{json::gercek(lat), json::gercek(lng)};
}

}  // namespace

BolgeFirmasi bolgeFirmasi(const Json &f) {
  BolgeFirmasi b;
  b.kod = teslim_ortak::yazi(json::uye(f, "kod"));
  b.ad = teslim_ortak::yazi(json::uye(f, "ad"));
  b.konum = konumOf(f);
  const Json km = teslim_ortak::sayi(json::uye(f, "km"));
  // The distance text is set only for a number, so a firm without a distance keeps its default and
  // shows no made-up 0.
  if (km.is_number()) b.km = deger::yaziDegeri(km).value_or(QString());
  b.puan = teslim_bolge::yildiz(json::uye(f, "puan"));
  b.durum = json::metin(json::uye(f, "durum"));
  // Tested on the raw member because the text in durum may be empty for other reasons than null;
  // only a null status means there is no connection.
  b.baglantiYok = json::uye(f, "durum").is_null();
  const Json &ted = json::uye(f, "tedarikci");
  // The member may be a flag, a number or something richer. Null and 0 mean no, as does what
  // yanlisMi recognises; what remains counts as a supplier, so 1 gives true.
  b.tedarikci = !ted.is_null() && !json::yanlisMi(ted) && !(ted.is_number() && json::gercek(ted) == 0);
  const Json &yt = json::harita(json::uye(f, "yetenek"));
  b.arac = json::dogruMu(yt, "arac");
  b.kurye = json::dogruMu(yt, "kurye");
  b.havuz = json::dogruMu(yt, "havuz");
  const Json s = teslim_ortak::sayi(json::uye(f, "urunSayisi"));
  // The clamp runs on 64 bits, before the cast to int, so that a huge count cannot overflow it: -3
  // becomes 0 and 5000000000 becomes 1073741824. A member that is not a number gives 0.
  b.urunSayisi =
      s.is_number() ? int(std::clamp<qint64>(json::tamKisim(json::gercek(s)).value_or(0), 0, 1 << 30)) : 0;
  for (const Json &u : teslim_firma::liste(json::uye(f, "urunler")))
    b.onizleme << OnizlemeUrunu{teslim_ortak::yazi(json::uye(u, "ad")),
                                json::gercek(teslim_ortak::sayi(json::uye(u, "fiyat")), 0)};
  b.telefon = json::metinMi(json::uye(f, "telefon"));
  b.whatsapp = json::metinMi(json::uye(f, "whatsapp"));
  b.site = json::metinMi(json::uye(f, "site"));
  return b;
}

DisYer disYer(const Json &y) {
  DisYer d;
  d.id = teslim_ortak::yazi(json::uye(y, "id"));
  d.ad = teslim_ortak::yazi(json::uye(y, "ad"));
  d.tur = teslim_ortak::yazi(json::uye(y, "tur"));
  d.konum = konumOf(y);
  d.telefon = json::metinMi(json::uye(y, "telefon"));
  d.site = json::metinMi(json::uye(y, "site"));
  // The phone is kept in two forms, the optional value above and this written text, so the two
  // fields must be filled from the same member.
  d.telefonYazisi = teslim_ortak::yazi(json::uye(y, "telefon"));
  return d;
}

// ---------------------------------------------------------------- suppliers

QCoro::Task<Json> tedarikciKartlari(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarikci_kartlari"), std::move(argumanlar));
}

QCoro::Task<Json> satinAlmaGonder(Json argumanlar) {
  return Agac::rpc(QStringLiteral("satin_alma_gonder"), std::move(argumanlar));
}

QCoro::Task<Json> tedarikciDegerlendir(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarikci_degerlendir"), std::move(argumanlar));
}

QCoro::Task<Json> tedarikciSiteKaydet(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarikci_site_kaydet"), std::move(argumanlar));
}

TedarikSiparisi tedarikSiparisi(const Json &s) {
  TedarikSiparisi t;
  t.id = json::uye(s, "id");
  // The same member is stored twice: id raw, with the type it came in, and no as text for display.
  t.no = metinOf(s, "id");
  t.durum = json::metin(json::uye(s, "durum"));
  t.otomatik = json::metin(json::uye(s, "kaynak")) == QLatin1String("otomatik");
  t.epostaGonderim = anOku(json::uye(s, "epostaGonderim"));
  // Tests that the member is present, not that its time can be read. An unreadable value therefore
  // leaves epostaGonderim without a time while the order still counts as mailed.
  t.epostaGitti = !json::uye(s, "epostaGonderim").is_null();
  // The first readable time wins, in the order delivery, dispatch, creation. With teslim null and
  // the other two readable, zaman is the dispatch time. Changing the order of the names changes
  // which date an order shows.
  for (const char *k : {"teslim", "gonderim", "olusturma"})
    if (const auto an = anOku(json::uye(s, k))) {
      t.zaman = an;
      break;
    }
  for (const Json &k : json::liste(json::uye(s, "kalemler"))) {
    SiparisKalemi c;
    c.id = json::uye(k, "id");
    c.ad = metinOf(k, "ad");
    c.miktar = json::uye(k, "miktar");
    // A null unit means pieces, "adet". A unit that is present but empty stays empty.
    c.birim = json::uye(k, "birim").is_null() ? QStringLiteral("adet") : metinOf(k, "birim");
    t.kalemler << c;
  }
  t.toplam = json::gercek(teslim_ortak::sayi(json::uye(s, "toplam")), 0);
  const Json &takip = teslim_firma::harita(json::uye(s, "takip"));
  t.takipAsamasi = metinOf(takip, "asama");
  // The remaining minutes are set only when the member is not null, so 0 minutes left differs from
  // no estimate.
  if (!json::uye(takip, "kalanDk").is_null()) t.kalanDk = metinOf(takip, "kalanDk");
  return t;
}

TedarikKarti tedarikKarti(const Json &k) {
  TedarikKarti t;
  t.id = json::uye(k, "id");
  t.ad = metinOf(k, "ad");
  t.kanal = json::metin(json::uye(k, "kanal"));
  t.teslimGun = metinOf(k, "teslimGun");
  t.telefon = json::uye(k, "telefon");
  t.eposta = metinOf(k, "eposta");
  t.site = metinOf(k, "site");
  t.bagliFirma = json::uye(k, "bagliFirma");
  const Json &puan = json::uye(k, "puan");
  // The average and the count below are read whether or not a rating object exists. They have a
  // meaning only when this flag is true.
  t.puanVar = puan.is_object();
  t.puanOrt = json::uye(puan, "ort");
  t.puanSayisi = metinOf(puan, "sayi");
  t.benimYildiz = json::gercek(teslim_ortak::sayi(json::uye(k, "benimYildiz")), 0);
  // The orders are carried along unread; each element still has to go through tedarikSiparisi
  // before its fields can be used.
  t.siparisler = json::liste(json::uye(k, "siparisler"));
  return t;
}

GonderimCevabi gonderimCevabi(const Json &cevap) {
  // Any channel other than the exact word "platform" gives false. The text and the phone are
  // filled in both cases, so the flag has to be checked first.
  return GonderimCevabi{json::metin(json::uye(cevap, "kanal")) == QLatin1String("platform"),
                        metinOf(cevap, "metin"), json::uye(cevap, "telefon")};
}

// ---------------------------------------------------------------- purchasing

QCoro::Task<Json> tedarikciler(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarikciler"), std::move(argumanlar));
}

QCoro::Task<Json> stokSiparisOnerileri(Json argumanlar) {
  return Agac::rpc(QStringLiteral("stok_siparis_onerileri"), std::move(argumanlar));
}

QCoro::Task<Json> satinAlmalarim(Json argumanlar) {
  return Agac::rpc(QStringLiteral("satin_almalarim"), std::move(argumanlar));
}

QCoro::Task<Json> tedarikAyarim(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarik_ayarim"), std::move(argumanlar));
}

QCoro::Task<Json> satinAlmaOlustur(Json argumanlar) {
  return Agac::rpc(QStringLiteral("satin_alma_olustur"), std::move(argumanlar));
}

QCoro::Task<Json> tedarikAyariKaydet(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarik_ayari_kaydet"), std::move(argumanlar));
}

QCoro::Task<Json> tedarikciKaydet(Json argumanlar) {
  return Agac::rpc(QStringLiteral("tedarikci_kaydet"), std::move(argumanlar));
}

QCoro::Task<Json> stokAra(Json argumanlar) {
  return Agac::rpc(QStringLiteral("stok_ara"), std::move(argumanlar));
}

QCoro::Task<Json> stokTedarikciAta(Json argumanlar) {
  return Agac::rpc(QStringLiteral("stok_tedarikci_ata"), std::move(argumanlar));
}

namespace {

// The member as text, none when null.
std::optional<QString> varsaMetin(const Json &kayit, const char *ad) {
  if (json::uye(kayit, ad).is_null()) return std::nullopt;
  return metinOf(kayit, ad);
}

double sayiOf(const Json &kayit, const char *ad) {
  return json::gercek(teslim_ortak::sayi(json::uye(kayit, ad)), 0);
}

}  // namespace

Tedarikci tedarikci(const Json &t) {
  Tedarikci d;
  d.id = json::uye(t, "id");
  d.ad = metinOf(t, "ad");
  // The name is held twice: ad is empty when the member is null, and adMetni then has no value.
  // The first suits display, the second tells whether a name was given.
  d.adMetni = varsaMetin(t, "ad");
  d.telefon = varsaMetin(t, "telefon");
  d.eposta = varsaMetin(t, "eposta");
  d.teslimGun = varsaMetin(t, "teslimGun");
  d.enAzTutarMetni = varsaMetin(t, "enAzTutar");
  d.bagliFirma = varsaMetin(t, "bagliFirma");
  // The minimum amount is set together with its text above. Null leaves both unset, so no minimum
  // is different from a minimum of 0, which is kept as a number.
  if (!json::uye(t, "enAzTutar").is_null()) d.enAzTutar = sayiOf(t, "enAzTutar");
  d.bagliAd = varsaMetin(t, "bagliAd");
  d.kalemSayisi = metinOf(t, "kalemSayisi");
  d.siparisSayisi = metinOf(t, "siparisSayisi");
  return d;
}

OneriGrubu oneriGrubu(const Json &g) {
  OneriGrubu o;
  o.cari = json::uye(g, "cari");
  o.cariAd = varsaMetin(g, "cariAd");
  o.tahmini = sayiOf(g, "tahmini");
  for (const Json &k : json::liste(json::uye(g, "kalemler"))) {
    OneriKalemi c;
    c.stokId = json::uye(k, "stokId");
    c.miktar = json::uye(k, "miktar");
    c.fiyat = json::uye(k, "fiyat");
    c.ad = metinOf(k, "ad");
    c.birim = metinOf(k, "birim");
    c.mevcut = json::uye(k, "mevcut");
    // The daily use is kept raw as well as a number. The number alone cannot tell a missing value
    // from a use of 0.
    c.gunluk = json::uye(k, "gunluk");
    c.gunlukSayi = sayiOf(k, "gunluk");
    o.kalemler << c;
  }
  return o;
}

SatinAlmaSiparisi satinAlmaSiparisi(const Json &s) {
  SatinAlmaSiparisi o;
  o.id = json::uye(s, "id");
  o.durum = json::metin(json::uye(s, "durum"));
  o.kaynak = json::metin(json::uye(s, "kaynak"));
  o.cariAd = metinOf(s, "cariAd");
  o.toplam = sayiOf(s, "toplam");
  o.platform = json::dogruMu(s, "platform");
  o.tedarikciDurumu = json::metin(json::uye(s, "tedarikciDurumu"));
  // Without a replacement value, an unreadable creation time stays unknown, unlike the bounds of a
  // vehicle request, which become 0.
  o.olusturma = json::msMi(teslim_ortak::sayi(json::uye(s, "olusturma")));
  for (const Json &k : json::liste(json::uye(s, "kalemler"))) {
    SatinAlmaKalemi c;
    c.id = json::uye(k, "id");
    c.ad = metinOf(k, "ad");
    c.birim = metinOf(k, "birim");
    c.miktar = json::uye(k, "miktar");
    // A line without a price keeps the field unset, so that it is not read as a free item; a price
    // of 0 is kept as 0.
    if (!json::uye(k, "fiyat").is_null()) c.fiyat = sayiOf(k, "fiyat");
    // Null and 0 are kept apart here too: null leaves the received quantity unset, while 0 is
    // stored as a quantity.
    if (!json::uye(k, "gelen").is_null()) c.gelen = json::uye(k, "gelen");
    o.kalemler << c;
  }
  return o;
}

TedarikAyari tedarikAyari(const Json &ayar) {
  TedarikAyari a;
  a.kip = json::metin(json::uye(ayar, "kip"));
  // The three limits are texts, and a null limit becomes "0". Only null is replaced, so an empty
  // text from the answer stays empty and code that turns it into a number has to allow for that.
  a.siparisTavani = varsaMetin(ayar, "siparisTavani").value_or(QStringLiteral("0"));
  a.gunlukTavan = varsaMetin(ayar, "gunlukTavan").value_or(QStringLiteral("0"));
  a.onayliIlk = varsaMetin(ayar, "onayliIlk").value_or(QStringLiteral("0"));
  return a;
}

StokSonucu stokSonucu(const Json &r) {
  return StokSonucu{json::uye(r, "id"), metinOf(r, "ad"), metinOf(r, "barkod")};
}

// Copies at most enFazla results and keeps their order: 5 results with a limit of 3 give the first
// 3. The elements stay raw Json, ready for stokSonucu.
Json stokSonuclari(const Json &cevap, int enFazla) {
  Json l = Json::array();
  for (const Json &k : teslim_firma::liste(json::uye(teslim_firma::harita(cevap), "kalemler"))) {
    // The size is cast to int because enFazla is signed; compared as unsigned, a limit of -1 would
    // become a huge number. Testing before the copy makes a limit of 0 or less return an empty
    // array.
    if (int(l.size()) >= enFazla) break;
    l.push_back(k);
  }
  return l;
}

// ---------------------------------------------------------------- requests between firms

QCoro::Task<Json> gelenKuryeIstekleri(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_gelen_kurye_istekleri"), std::move(argumanlar));
}

QCoro::Task<Json> mesaiIstekleri(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_mesai_istekleri"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeIstegiYanitla(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_istegi_yanitla"), std::move(argumanlar));
}

QCoro::Task<Json> mesaiIstegiYanitla(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_mesai_istegi_yanitla"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeOtomatikKabul(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_otomatik_kabul"), std::move(argumanlar));
}

QCoro::Task<Json> donusumOnaylarim(Json argumanlar) {
  return Agac::rpc(QStringLiteral("mesai_donusum_onaylarim"), std::move(argumanlar));
}

QCoro::Task<Json> donusumOnayiYanitla(Json argumanlar) {
  return Agac::rpc(QStringLiteral("mesai_donusum_onayi_yanitla"), std::move(argumanlar));
}

QCoro::Task<Json> donusumOnayiniKaldir(Json argumanlar) {
  return Agac::rpc(QStringLiteral("mesai_donusum_onayini_kaldir"), std::move(argumanlar));
}

// Reads the switch through harita, so that the answer is first brought to an object before its
// member is looked up.
bool otomatikKabulMu(const Json &cevap) { return json::dogruMu(teslim_firma::harita(cevap), "otomatik"); }

// The result has seven entries, Monday first, whatever the order or number of days in the Json, so
// a caller can use the index as the day of the week.
QList<ProgramGunu> haftalikProgram(const Json &program) {
  // These names are the keys looked up in the Json, not display texts. Translating one or changing
  // its spelling would turn that day into a day off.
  static const char *const gunler[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                       "Cuma",      "Cumartesi", "Pazar"};
  QList<ProgramGunu> l;
  for (const char *g : gunler) {
    const Json &gun = json::uye(program, g);
    ProgramGunu p;
    p.baslangic = json::metin(json::uye(gun, "baslangic"));
    p.bitis = json::metin(json::uye(gun, "bitis"));
    // A day is off when it has no object, when its flag is set, or when the word "izin" stands in
    // place of the start time. In that last case baslangic holds the word and not an hour, so izin
    // must be checked first. A program with only "Salı" from 09:00 to 18:00 gives one working day
    // and six days off.
    p.izin = !gun.is_object() || json::dogruMu(gun, "izin") || p.baslangic == QLatin1String("izin");
    l << p;
  }
  return l;
}

MesaiIstegi mesaiIstegi(const Json &i) {
  MesaiIstegi m;
  m.id = json::uye(i, "id");
  // The text form of the id, beside the raw one.
  m.kimlik = teslim_ortak::yazi(m.id);
  m.bekleyen = json::metin(json::uye(i, "bekleyen"));
  m.araciIstedi = json::metin(json::uye(i, "isteyen")) == QLatin1String("araci");
  m.benAraci = json::dogruMu(i, "benAraci");
  m.ad = json::metin(json::uye(i, "ad"));
  // The phone stands in for an empty name as well as a missing one, whereas kuryeAdi replaces only
  // null.
  if (m.ad.isEmpty()) m.ad = json::metin(json::uye(i, "tel"));
  m.ozet = json::metin(json::uye(i, "ozet"));
  m.tur = json::metin(json::uye(i, "tur"));
  m.zaman = json::msMi(json::uye(i, "zaman")).value_or(0);
  const Json &v = teslim_firma::harita(json::uye(i, "veri"));
  m.dakika = metinOf(v, "dakika");
  // bas and bit are kept in two forms: as a moment when msMi can read one, and raw in basGun and
  // bitGun. When the moment has no value, the raw member may still hold something to show.
  m.basAn = json::msMi(json::uye(v, "bas"));
  m.bitAn = json::msMi(json::uye(v, "bit"));
  m.basGun = json::uye(v, "bas");
  m.bitGun = json::uye(v, "bit");
  // The start decides for the pair: an end without a start is dropped, and a start without an end
  // still fills both fields.
  if (!json::uye(v, "baslangic").is_null()) {
    m.baslangic = teslim_ortak::yazi(json::uye(v, "baslangic"));
    m.bitis = teslim_ortak::yazi(json::uye(v, "bitis"));
  }
  // The requested days are set only when the member is present. The program below is filled in
  // either case, so a request without one carries seven days off; that must not be taken for a
  // real schedule.
  if (!json::uye(v, "gunler").is_null()) m.gunler = haftalikProgram(json::uye(v, "gunler"));
  m.program = haftalikProgram(json::uye(v, "program"));
  const Json &not_ = json::uye(i, "yanitNotu");
  // Only a text is accepted as a note, so a member of another type leaves the field as it was.
  if (not_.is_string()) m.yanitNotu = json::metin(not_);
  return m;
}

DonusumOnayi donusumOnayi(const Json &k) {
  DonusumOnayi d;
  d.durum = json::metin(json::uye(k, "durum"));
  d.firmaAd = json::metin(json::uye(k, "firmaAd"));
  for (const Json &v : json::liste(json::uye(k, "vardiyalar"))) {
    DonusumVardiyasi s;
    s.ad = json::metin(json::uye(v, "ad"));
    s.bas = json::metin(json::uye(v, "bas"));
    s.bit = json::metin(json::uye(v, "bit"));
    // The days go through yazi because an element may be a number as well as a name.
    for (const Json &g : json::liste(json::uye(v, "gunler"))) s.gunler << teslim_ortak::yazi(g);
    d.vardiyalar << s;
  }
  for (const Json &c : json::liste(json::uye(k, "kuryeler"))) d.kuryeler << json::metin(json::uye(c, "ad"));
  return d;
}

// ---------------------------------------------------------------- courier account

QCoro::Task<Json> odemeTakvimi(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_odeme_takvimi"), std::move(argumanlar));
}

QCoro::Task<Json> odemeTakvimiOner(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_odeme_takvimi_oner"), std::move(argumanlar));
}

QCoro::Task<Json> odemeTakvimiOnayla(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_odeme_takvimi_onayla"), std::move(argumanlar));
}

QCoro::Task<Json> odemeTakvimiSil(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_odeme_takvimi_sil"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeFiyatlari(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_fiyatlari"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeFiyatKabul(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_fiyat_kabul"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeFiyatOner(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_fiyat_oner"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeHesabi(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_hesabi"), std::move(argumanlar));
}

QCoro::Task<Json> kuryePayiKaydet(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_payi_kaydet"), std::move(argumanlar));
}

QCoro::Task<Json> kuryePayiSil(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_payi_sil"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeTahsilat(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_tahsilat"), std::move(argumanlar));
}

QCoro::Task<Json> kuryeTahsilatSil(Json argumanlar) {
  return Agac::rpc(QStringLiteral("firma_kurye_tahsilat_sil"), std::move(argumanlar));
}

OdemeTakvimi odemeTakvimiKaydi(const Json &kayit) {
  OdemeTakvimi o;
  o.periyot = json::metinMi(json::uye(kayit, "periyot"));
  // The day is kept in three forms: a number with 1 as its default, gunTam from the whole-number
  // check on the same value, and the text as it arrived. gun alone does not show whether the 1 was
  // sent or filled in.
  const Json gun = teslim_ortak::sayi(json::uye(kayit, "gun"));
  o.gun = json::gercek(gun, 1);
  o.gunTam = json::tamSayiMi(gun);
  o.gunYazisi = teslim_ortak::yazi(json::uye(kayit, "gun"));
  o.durum = json::metin(json::uye(kayit, "durum"));
  o.sonraki = json::uye(kayit, "sonraki");
  return o;
}

FiyatTeklifi fiyatTeklifi(const Json &o) {
  FiyatTeklifi f;
  f.id = json::uye(o, "id");
  // Written from the raw id just stored, so both fields name the same proposal.
  f.kimlik = teslim_ortak::yazi(f.id);
  f.kurye = json::uye(o, "kurye");
  f.kuryeAd = json::metin(json::uye(o, "kuryeAd"));
  f.duzen = json::uye(o, "duzen");
  f.benden = json::dogruMu(o, "benden");
  f.benVeren = json::dogruMu(o, "benVeren");
  return f;
}

KuryeFiyatDurumu kuryeFiyatDurumu(const Json &kayit) {
  KuryeFiyatDurumu d;
  // Proposals are passed on as raw Json while the prices below are converted here, so each
  // proposal still has to be read, as fiyatTeklifi does for one record.
  for (const Json &o : teslim_firma::liste(json::uye(kayit, "oneriler"))) d.oneriler << o;
  for (const Json &f : teslim_firma::liste(json::uye(kayit, "kuryeFiyatlari")))
    d.fiyatlar << KuryeFiyati{teslim_ortak::yazi(json::uye(f, "kurye")), json::metin(json::uye(f, "kuryeAd")),
                              json::uye(f, "duzen"), json::dogruMu(f, "benVeren")};
  return d;
}

// The name of the amount member differs by caller: a block's fee holds it under "tutar", a month
// row under "oran". With "oran", the row {"tur": null, "oran": 5} gives turVar true, duzenVar
// false and tutar 5.
Ucret ucretKaydi(const Json &ucret, const char *tutarAnahtari) {
  Ucret u;
  // The presence flags separate a member that is absent from one that is there but null; duzen and
  // tur alone would look alike in both cases.
  u.duzenVar = ucret.is_object() && ucret.contains("duzen");
  u.duzen = json::uye(ucret, "duzen");
  u.turVar = ucret.is_object() && ucret.contains("tur");
  u.tur = teslim_ortak::yazi(json::uye(ucret, "tur"));
  u.tutar = sayiOf(ucret, tutarAnahtari);
  return u;
}

HesapBlogu hesapBlogu(const Json &blok) {
  HesapBlogu b;
  // The totals are taken from the answer and not added up from the months below, so the two need
  // not agree when the list covers only a part.
  b.alacak = sayiOf(blok, "alacak");
  b.tahsilat = sayiOf(blok, "tahsilat");
  b.ucret = ucretKaydi(json::uye(blok, "ucret"), "tutar");
  for (const Json &ay : teslim_firma::liste(json::uye(blok, "aylar"))) {
    HesapAyi a;
    a.ay = teslim_ortak::yazi(json::uye(ay, "ay"));
    a.paket = teslim_ortak::yazi(json::uye(ay, "paket"));
    a.saat = teslim_ortak::yazi(json::uye(ay, "saat"));
    a.iptal = sayiOf(ay, "iptal");
    // The cancelled amount is kept as a number and as the text that came, so the sign or size can
    // be tested without losing the written form.
    a.iptalYazisi = teslim_ortak::yazi(json::uye(ay, "iptal"));
    a.alacak = sayiOf(ay, "alacak");
    a.tahsilat = sayiOf(ay, "tahsilat");
    // A month carries its fee members directly in its own object, with no inner "ucret", so the
    // whole row is passed.
    a.ucret = ucretKaydi(ay, "oran");
    b.aylar << a;
  }
  for (const Json &o : teslim_firma::liste(json::uye(blok, "tahsilatlar")))
    b.tahsilatlar << Tahsilat{json::uye(o, "id"), json::uye(o, "tarih"), sayiOf(o, "tutar"),
                              json::metin(json::uye(o, "notu"))};
  return b;
}

KuryeHesabiKaydi kuryeHesabiKaydi(const Json &kayit) {
  KuryeHesabiKaydi k;
  k.ayarDuzeni = json::uye(kayit, "ayarDuzeni");
  k.ayarDuzeniEsnaf = json::uye(kayit, "ayarDuzeniEsnaf");
  k.kuryePayi = json::uye(kayit, "kuryePayi");
  k.kuryePayiEsnaf = json::uye(kayit, "kuryePayiEsnaf");
  // Either side of the account is stored only when it is an object; null or another shape leaves
  // the field unset, which marks that side as absent. The block stays raw and is not converted
  // here.
  if (const Json &v = json::uye(kayit, "verdigim"); v.is_object()) k.verdigim = v;
  if (const Json &a = json::uye(kayit, "aldigim"); a.is_object()) k.aldigim = a;
  // The fee is looked up in the original answer, not in k.verdigim, which may have been left unset
  // just above.
  const Json &ucret = json::harita(json::uye(json::uye(kayit, "verdigim"), "ucret"));
  k.ucretVarsayilan = json::dogruMu(ucret, "varsayilan");
  // The fee arrangement is set only when it is an object, so a null one leaves the field at its
  // default while ucretVarsayilan is read on its own.
  if (json::uye(ucret, "duzen").is_object()) k.ucretDuzeni = json::uye(ucret, "duzen");
  return k;
}

}  // namespace firmalar_arka
