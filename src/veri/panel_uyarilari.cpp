/*
 * Fetches the warning strips' data and sends the user's answers back. Each list call awaits its
 * JSON answer and passes it through one shared helper, which runs a per-record reader over the
 * maps in it. The readers do no I/O and copy what they need, so a record outlives the answer it
 * came from. Ids of warnings, requests, alarms and returns stay raw JSON, because the answering
 * calls must send them back with their original type.
 */
#include "veri/panel_uyarilari.h"

#include "platform/json_haritalari.h"
#include "veri/hazirlik_ayari.h"
#include "veri/iadeler.h"
#include "veri/isletme_profili.h"
#include "veri/rezervasyonlar.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"

namespace panel_uyarilari {

namespace {

// Kayit is deduced from the reader passed in, so a call needs only the answer and a function such
// as &konumTalebi; the records keep the order in which haritalar gives the maps.
template <class Kayit>
QList<Kayit> kayitlar(const Json &cevap, Kayit (*oku)(const Json &)) {
  QList<Kayit> l;
  for (const Json &m : json::haritalar(cevap)) l.append(oku(m));
  return l;
}

// An empty optional keeps "no time given" apart from a real 0. Any JSON number yields a value
// here, unlike the tamSayiMi reads below, which can yield nothing for a number out of range.
std::optional<qint64> sayiysa(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  return json::kirpikTamSayi(d);
}

// A number as written (deger::yaziDegeri); nothing for a text or anything else.
std::optional<QString> yazilisi(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  return deger::yaziDegeri(d);
}

}  // namespace

BekleyenCihaz bekleyenCihaz(const Json &c) {
  BekleyenCihaz b;
  const Json &id = json::uye(c, "cihaz");
  // A text id is taken without quotes, since this string is sent as the answer's target; a numeric
  // id 17 becomes "17".
  b.hedef = id.is_string() ? json::metin(id) : json::qs(id.dump());
  b.kullanimAd = json::metin(json::uye(c, "kullanimAd"));
  b.ad = json::metin(json::uye(c, "ad"));
  return b;
}

QList<BekleyenCihaz> bekleyenCihazlar(const CihazListesi &liste) {
  QList<BekleyenCihaz> l;
  for (const Json &c : liste.cihazlar)
    if (json::metin(json::uye(c, "durum")) == u"bekliyor") l.append(bekleyenCihaz(c));
  return l;
}

OnemliUyari onemliUyari(const Json &m) {
  OnemliUyari u;
  u.id = json::uye(m, "id");
  u.baslik = deger::yazi(m, "baslik");
  u.metin = deger::yazi(m, "metin");
  const QString tur = json::metin(json::uye(m, "tur"));
  // Just these two kinds set the flag; an unknown or empty kind is shown as an ordinary warning.
  u.olumsuz = tur == u"iptal" || tur == u"paketRed";
  if (json::uye(m, "zaman").is_number()) u.zaman = json::tamSayiMi(json::uye(m, "zaman"));
  return u;
}

KonumTalebi konumTalebi(const Json &m) {
  KonumTalebi t;
  t.id = json::uye(m, "id");
  t.ad = deger::yazi(m, "ad");
  t.zaman = sayiysa(json::uye(m, "zaman"));
  t.mesafe = yazilisi(json::uye(m, "mesafe"));
  t.dogruluk = yazilisi(json::uye(m, "dogruluk"));
  t.baslatabilir = json::dogruMu(m, "baslatabilir");
  return t;
}

AcilUyari acilUyari(const Json &m) {
  AcilUyari u;
  u.id = json::uye(m, "id");
  // Dumping keeps the quotes of a text id, so the text "5" and the number 5 give different keys.
  // It serves for comparison; the confirming call sends the raw id.
  u.kimlik = json::qs(u.id.dump());
  u.baslik = deger::yazi(m, "baslik");
  u.isletme = deger::yazi(m, "isletme");
  u.metin = deger::yazi(m, "metin");
  u.kamera = json::metin(json::uye(m, "kamera"));
  const Json &tekrar = json::uye(m, "tekrar");
  // A count of 0 leaves the field empty, the same as a missing one, while 3 is kept in its written
  // form.
  if (tekrar.is_number() && json::gercek(tekrar) != 0) u.tekrar = deger::yaziDegeri(tekrar);
  u.zaman = sayiysa(json::uye(m, "zaman"));
  return u;
}

AcikIade acikIade(const Json &m) {
  AcikIade i;
  i.id = json::uye(m, "id");
  i.kimlik = json::qs(i.id.dump());
  const Json &kaynak = json::uye(m, "kaynak");
  i.ad = json::metin(json::uye(kaynak, "musteriAdi"));
  // An empty customer name falls back to the address of the same source map; with both empty the
  // name stays empty.
  if (i.ad.isEmpty()) i.ad = json::metin(json::uye(kaynak, "adres"));
  i.kuryeTeslim = sayiysa(json::uye(m, "kuryeTeslim"));
  // Presence decides here, not the value: a time, a text or even false counts as received, and
  // only null does not. The closing mark below follows the same rule, whereas the courier's
  // handover time must be a number.
  i.yoneticiTeslimAldi = !json::uye(m, "yoneticiTeslim").is_null();
  i.kapandi = !json::uye(m, "kapanis").is_null();
  return i;
}

RezervasyonHatirlatmasi rezervasyonHatirlatmasi(const Json &m) {
  RezervasyonHatirlatmasi r;
  // Out of the 64-bit range is no instant and no id: the reservation is
  // never due and never marked.
  if (json::uye(m, "id").is_number()) r.id = json::tamSayiMi(json::uye(m, "id"));
  if (json::uye(m, "zaman").is_number()) r.zaman = json::tamSayiMi(json::uye(m, "zaman"));
  r.masa = deger::yazi(m, "masa");
  r.ad = deger::yazi(m, "ad");
  r.kisi = deger::yazi(m, "kisi");
  r.telefon = json::metin(json::uye(m, "telefon"));
  r.onSiparis = json::metin(json::uye(m, "onSiparis"));
  return r;
}

bool rezervasyonHatirlatmasiKapali(const IsletmeProfili &profil) {
  return json::yanlisMi(json::uye(profil.ham, "rezervasyon"));
}

QCoro::Task<QList<OnemliUyari>> onemliUyarilar(QString kod) {
  const Json a = json::nesne("alici_turu", "yonetici", "a", json::ss(kod));
  co_return kayitlar(co_await Agac::rpc(QStringLiteral("onemli_uyarilarim"), a), &onemliUyari);
}

// The ids go out in list order with duplicates kept, and an empty list still makes the call with
// an empty array.
QCoro::Task<> onemliUyarilarOkundu(QList<OnemliUyari> uyarilar) {
  Json idler = Json::array();
  for (const OnemliUyari &u : uyarilar) idler.push_back(u.id);
  const Json a = json::nesne("idler", std::move(idler));
  (void)co_await Agac::rpc(QStringLiteral("onemli_uyari_okundu"), a);
}

// Parameters are taken by value because the coroutine suspends at co_await; a reference to a
// caller's temporary could dangle by the time it resumes.
QCoro::Task<QList<KonumTalebi>> konumTalepleri(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return kayitlar(co_await Agac::rpc(QStringLiteral("konum_taleplerim"), a), &konumTalebi);
}

QCoro::Task<QList<KonumTalebi>> konumTalebiYanitla(QString kod, KonumTalebi talep, QString islem) {
  const Json a = json::nesne("f", json::ss(kod), "talep", talep.id, "islem", json::ss(islem));
  co_return kayitlar(co_await Agac::rpc(QStringLiteral("konum_talebi_yanitla"), a), &konumTalebi);
}

QCoro::Task<QList<AcilUyari>> acilUyarilar(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return kayitlar(co_await Agac::rpc(QStringLiteral("acil_uyarilarim"), a), &acilUyari);
}

QCoro::Task<> acilUyariOnayla(QString kod, AcilUyari uyari) {
  const Json a = json::nesne("f", json::ss(kod), "olay", uyari.id, "ad", nullptr);
  (void)co_await Agac::rpc(QStringLiteral("acil_uyari_onayla"), a);
}

QCoro::Task<QList<AcikIade>> acikIadeler(QString kod) {
  co_return kayitlar(co_await iadeler::acikIadeler(kod), &acikIade);
}

QCoro::Task<> iadeTeslimAlindi(QString kod, AcikIade iade) {
  Json id = iade.id;
  co_await iadeler::yoneticiTeslim(kod, id);
}

QCoro::Task<QList<RezervasyonHatirlatmasi>> rezervasyonlar(QString kod) {
  // The leading :: names the global namespace of the reservation reads, which shares its name with
  // this function.
  co_return kayitlar(co_await ::rezervasyonlar::oku(kod), &rezervasyonHatirlatmasi);
}

QCoro::Task<std::optional<int>> hazirlikDakikasi(QString kod) {
  const Json ayar = co_await hazirlik_ayari::oku(kod);
  const Json &dk = json::uye(ayar, "hazirlikDk");
  // A missing or text setting gives nothing, so the caller can tell it from a stored 0, which
  // comes back as 0.
  if (!dk.is_number()) co_return std::nullopt;
  co_return int(json::kirpikTamSayi(dk));
}

}  // namespace panel_uyarilari
