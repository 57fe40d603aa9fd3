/*
 * Carries the settings screens' requests to the backend and turns the answers into plain structs.
 * The sending functions are coroutines that build a JSON argument, wait for the call and often
 * pass the answer to a reader, a function that only maps Json to structs and needs no network. An
 * answer of the wrong shape becomes, case by case, nullopt, an empty value, a fallback or an
 * exception, and an error of the call itself reaches the caller unless the function catches it.
 * Nothing is remembered here between calls. Many changes answer with the new full state, which the
 * same reader as for the plain read then maps.
 */
#include "isletme_ayar/isletme_ayar_arka.h"

#include <cmath>
#include <stdexcept>

#include "isletme_ayar/ice_aktarma_modeli.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"
#include "platform/json.h"
#include "platform/json_haritalari.h"
#include "veri/api_anahtarlari.h"
#include "veri/araclar.h"
#include "veri/bakiye.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/engeller.h"
#include "veri/ice_aktarim.h"
#include "veri/isletme_profili.h"
#include "veri/isletme_sayisi.h"
#include "veri/stok.h"
#include "veri/yz_islem.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/deger.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/oturum.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace isletme_ayar_arka {

// The picture comes as base64 text and is returned decoded. An answer that is no text, such as
// null, gives an empty byte array, so the caller tests for emptiness rather than for an error.
QCoro::Task<QByteArray> kisiGorseli(Json tel, QString ad) {
  Json p = Json::object();
  p["tel"] = std::move(tel);
  p["ad"] = json::ss(ad);
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_gorseli"), std::move(p));
  if (!cevap.is_string()) co_return QByteArray();
  co_return QByteArray::fromBase64(QByteArray::fromStdString(cevap.get<std::string>()));
}

// The picture text is sent as given, without encoding it here. The answer is not looked at, so
// only an exception can tell the caller of a failure.
QCoro::Task<> kisiGorseliKaydet(QString ad, QString gorsel) {
  Json p = Json::object();
  p["ad"] = json::ss(ad);
  p["gorsel"] = json::ss(gorsel);
  co_await Agac::rpc(QStringLiteral("kurye_gorsel_kaydet"), std::move(p));
}

KisiBilgisi kisiBilgisi(const Json &profil) {
  KisiBilgisi k;
  k.adSoyad = deger::yazi(profil, "adSoyad");
  k.kisiNo = deger::yazi(profil, "kisiNo");
  // One entry "foto" among the pictures is enough: ["kimlik", "foto"] sets the flag, an empty list
  // leaves it. The type is tested first because get<std::string>() throws on an entry that is no
  // text.
  for (const Json &g : json::liste(json::uye(profil, "gorseller")))
    k.fotoVar = k.fotoVar || (g.is_string() && g.get<std::string>() == "foto");
  k.tel = json::uye(profil, "tel");
  return k;
}

FirmaBilgisi firmaBilgisi(const Json &profil) {
  FirmaBilgisi f;
  f.firmaAdi = deger::yazi(profil, "firmaAdi");
  // The same field feeds two members: firmaAdi through yazi as the plain value, baslik through
  // doluYazi.
  f.baslik = deger::doluYazi(json::uye(profil, "firmaAdi"));
  f.firmaNo = deger::yazi(profil, "firmaNo");
  f.vergiNo = deger::yazi(profil, "vergiNo");
  f.adres = deger::yazi(profil, "adres");
  f.iban = deger::yazi(profil, "iban");
  // Only the exact text "araci" sets the flag; any other kind leaves it false.
  f.araci = json::metin(json::uye(profil, "tur")) == QLatin1String("araci");
  return f;
}

// Returns the profile to show after the save: the backend's answer when it is an object, otherwise
// `onceki` with the new name written into it. The caller can therefore replace its profile with
// the result without reading again.
QCoro::Task<Json> kisiAdiKaydet(QString adSoyad, Json onceki) {
  Json p = Json::object();
  // Indexing a missing key creates it, so the inner `veri` object comes into being with this one
  // line.
  p["veri"]["adSoyad"] = json::ss(adSoyad);
  Json cevap = co_await Agac::rpc(QStringLiteral("kurye_profil_kaydet"), std::move(p));
  if (cevap.is_object()) co_return cevap;
  // An answer that is no profile would blank the section; the save went
  // through, so the profile takes the saved value instead.
  if (onceki.is_object()) onceki["adSoyad"] = json::ss(adSoyad);
  co_return onceki;
}

// Saves a single field whose name is given by `anahtar`: "iban" sends {"veri": {"iban": …}}, and
// the other fields are not part of the request. The result follows the same rule as in
// kisiAdiKaydet.
QCoro::Task<Json> firmaProfiliKaydet(QString kod, QString anahtar, QString deger, Json onceki) {
  Json p = Json::object();
  p["firma"] = json::ss(kod);
  p["veri"][json::ss(anahtar)] = json::ss(deger);
  Json cevap = co_await Agac::rpc(QStringLiteral("firma_profili_kaydet"), std::move(p));
  if (cevap.is_object()) co_return cevap;
  // The save went through but brought no profile back, so the one field is changed in the old
  // profile. An `onceki` that is no object is returned untouched, since indexing it by a name
  // could throw.
  if (onceki.is_object()) onceki[json::ss(anahtar)] = json::ss(deger);
  co_return onceki;
}

// The answer is handed on as it came; its shape is for the caller to test.
QCoro::Task<Json> isletmeBelgesiKaydet(QString kod, QString ad, QString gorsel) {
  Json p = Json::object();
  p["firma"] = json::ss(kod);
  p["ad"] = json::ss(ad);
  p["gorsel"] = json::ss(gorsel);
  co_return co_await Agac::rpc(QStringLiteral("isletme_belge_kaydet"), std::move(p));
}

// An answer that is no object, null among them, means there is no state to show and becomes
// nullopt.
QCoro::Task<std::optional<Json>> telefonDegisikligi() {
  Json durum = co_await Agac::rpc(QStringLiteral("telefon_degisikligi_durumum"));
  if (!durum.is_object()) co_return std::nullopt;
  co_return durum;
}

// Returns the state after the request in the raw form telefonDegisikligi gives, or nullopt when
// the answer is no object.
QCoro::Task<std::optional<Json>> telefonDegisikligiIste(QString yeni, bool kayipCalinti, QString aciklama) {
  Json p = Json::object();
  p["yeni"] = json::ss(yeni);
  p["kayip_calinti"] = kayipCalinti;
  p["aciklama"] = json::ss(aciklama);
  Json cevap = co_await Agac::rpc(QStringLiteral("telefon_degisikligi_iste"), std::move(p));
  if (!cevap.is_object()) co_return std::nullopt;
  co_return cevap;
}

// Maps each record to the struct that ApiAnahtarlariKutusu draws. The id stays raw Json, because
// revoking a key sends it back in the very type it came in. The two times are optional, and a
// missing one ends up as a dash in the table.
QCoro::Task<QList<ApiAnahtari>> apiAnahtarlari(QString kod) {
  const QList<Json> liste = co_await api_anahtarlari::liste(kod);
  QList<ApiAnahtari> l;
  l.reserve(liste.size());
  for (const Json &a : liste) {
    ApiAnahtari k;
    k.id = json::uye(a, "id");
    k.ad = deger::yazi(json::uye(a, "ad"));
    k.ipucu = deger::yazi(json::uye(a, "ipucu"));
    k.aktif = json::dogruMu(a, "aktif");
    k.olusturma = json::msMi(json::uye(a, "olusturma"));
    k.sonKullanim = json::msMi(json::uye(a, "sonKullanim"));
    l.append(std::move(k));
  }
  co_return l;
}

MerkezGecisi merkezGecisi(const Json &durum) {
  MerkezGecisi m;
  m.acik = json::dogruMu(durum, "acik");
  m.kurulu = json::dogruMu(durum, "kurulu");
  m.buCihaz = json::dogruMu(durum, "buCihaz");
  m.ad = json::metin(json::uye(durum, "merkezAd"));
  const Json &rol = json::uye(durum, "rol");
  // The role is taken over only when it is a text; otherwise the struct keeps its initial value,
  // which is not the same as an empty text.
  if (rol.is_string()) m.rol = json::metin(rol);
  return m;
}

QCoro::Task<> bolumAyarla(QString kod, QString bolum, bool acik) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["bolum"] = json::ss(bolum);
  arg["acik"] = acik;
  co_await Agac::rpc(QStringLiteral("bolum_ayarla"), arg);
}

// Three results: true or false for the channel "api", and nullopt when the answer is no object, so
// that "unknown" is not shown as "closed".
QCoro::Task<std::optional<bool>> apiKanaliAcik(QString kod) {
  const Json c = co_await yz_islem::kanallarim(kod);
  if (!c.is_object()) co_return std::nullopt;
  co_return json::dogruMu(json::uye(c, "kanallar"), "api");
}

// Opens one channel without touching the others. The save takes the whole map, so the present one
// is read first and only then changed: with {"site": false, "api": true}, opening "site" sends
// {"site": true, "api": true, "urunler": true}.
QCoro::Task<> kanaliAc(QString kod, QString kanal) {
  const Json c = co_await yz_islem::kanallarim(kod);
  Json harita = Json::object();
  const Json &kanallar = json::uye(c, "kanallar");
  if (kanallar.is_object()) {
    for (auto it = kanallar.begin(); it != kanallar.end(); ++it) harita[it.key()] = it.value();
  } else if (const auto &l = isletme_ekleri::bolumDurumu().deger()) {
    // Without the stored map, saving only the opened channel would close
    // every other one: keep each channel as the sections report it.
    for (const BolumBilgisi &b : *l)
      if (b.kanal) harita[json::ss(*b.kanal)] = b.kanalAcik;
  }
  // Set after the copying, so the opened channel wins over the value it had before.
  harita[json::ss(kanal)] = true;
  // Opening "site" opens "urunler" along with it, whatever its stored value was.
  if (kanal == QLatin1String("site")) harita["urunler"] = true;
  Json kayit = Json::object();
  kayit["f"] = json::ss(kod);
  // The level "ozel" goes together with the map under the same name, so the choice is sent channel
  // by channel.
  kayit["seviye"] = "ozel";
  kayit["ozel"] = harita;
  kayit["kaynak"] = "form";
  co_await Agac::rpc(QStringLiteral("kanal_secimi_kaydet"), kayit);
}

QCoro::Task<> kuryeAyarla(QString kod, bool acik) {
  Json arg = Json::object();
  arg["f"] = json::ss(kod);
  arg["acik"] = acik;
  co_await Agac::rpc(QStringLiteral("isletme_kurye_ayarla"), arg);
}

namespace {

// The answer as the choice's code: a text as it is, nothing as "saatte".
QString devamSecimi(const Json &c) {
  const QString s = deger::yazi(c);
  return s.isEmpty() ? QStringLiteral("saatte") : s;
}

}  // namespace

QCoro::Task<QString> devamBildirimiOku(QString kod) {
  Json a = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("devam_bildirimi_durumu"), std::move(a));
  co_return devamSecimi(c);
}

// Returns the choice as the backend answers it, not the `secim` that was sent, so the screen shows
// what the answer says. As in the read, an empty answer counts as "saatte".
QCoro::Task<QString> devamBildirimiAyarla(QString kod, QString secim) {
  Json a = json::nesne("f", json::ss(kod), "secim", json::ss(secim));
  const Json c = co_await Agac::rpc(QStringLiteral("devam_bildirimi_ayarla"), std::move(a));
  co_return devamSecimi(c);
}

namespace {

// A value of a record in the text form the backend sent: a text as it is, a
// number as written, nothing as the empty text.
QString metinHali(const Json &kayit, const char *ad) { return deger::metinHali(json::uye(kayit, ad)); }

// A count in its text form, "0" when missing.
QString sayiHali(const Json &kayit, const char *ad) {
  const Json &v = json::uye(kayit, ad);
  return v.is_null() ? QStringLiteral("0") : deger::metinHali(v);
}

}  // namespace

namespace {

// The common path of the account actions: it adds the action's name and the session's access token
// to the caller's fields. It goes through Oturum::fonksiyon instead of Agac::rpc, so the token is
// placed in the request by hand.
QCoro::Task<> sorumluIsi(Json alanlar) {
  // The tokens are asked for right before the call and not kept, so each action uses the pair the
  // session hands out at that time.
  const std::optional<JetonCifti> j = co_await Oturum::tazeJetonlar();
  Json g = Json::object();
  g["is"] = "sorumlu_hesabi";
  g["jeton"] = json::ss(j ? j->erisim : QString());
  // The caller's fields are copied last, so a field called "is" or "jeton" would replace the one
  // set above.
  for (auto it = alanlar.begin(); it != alanlar.end(); ++it) g[it.key()] = it.value();
  const Json c = co_await Oturum::fonksiyon(g);
  // The answer must say `tamam`; anything else becomes an exception. A normal return therefore
  // means the action was confirmed, and callers have no result to test.
  if (!json::dogruMu(c, "tamam"))
    throw GirisHatasi(QStringLiteral("sunucu"), QStringLiteral("Sunucu hatası, yeniden deneyin."));
}

}  // namespace

QCoro::Task<> sorumluHesabiAc(QString kod, QString ad, QString eposta, QString sifre) {
  Json a = Json::object();
  a["islem"] = "olustur";
  a["f"] = json::ss(kod);
  a["ad"] = json::ss(ad);
  a["eposta"] = json::ss(eposta);
  a["sifre"] = json::ss(sifre);
  co_await sorumluIsi(std::move(a));
}

QCoro::Task<> sorumluHesabiIsi(QString islem, qint64 id, QString sifre) {
  Json a = Json::object();
  a["islem"] = json::ss(islem);
  // The id goes as decimal text, not as a number: 42 is sent as "42".
  a["id"] = json::ss(QString::number(id));
  a["sifre"] = json::ss(sifre);
  co_await sorumluIsi(std::move(a));
}

// Keeps the blocks that concern a courier. A record without `hedefTur` counts as one; a record
// with another kind, or an entry that is no object, is left out of the list.
QList<KuryeEngeli> kuryeEngelleriOku(const Json &c) {
  QList<KuryeEngeli> l;
  for (const Json &s : json::liste(c)) {
    if (!s.is_object()) continue;
    const Json &hedef = json::uye(s, "hedefTur");
    if (!hedef.is_null() && deger::metinHali(hedef) != QLatin1String("kurye")) continue;
    KuryeEngeli e;
    e.id = json::uye(s, "id");
    e.ceza = metinHali(s, "tur") == QLatin1String("ceza");
    e.kim = metinHali(s, "ad");
    // Without a name the phone number stands in, so the row still says who is meant.
    if (e.kim.isEmpty()) e.kim = metinHali(s, "tel");
    e.sebep = metinHali(s, "sebep");
    // Start and end are kept as the optional whole numbers tamSayiMi gives, so a missing end stays
    // apart from a time of 0.
    e.baslangic = json::tamSayiMi(json::uye(s, "baslangic"));
    e.bitis = json::tamSayiMi(json::uye(s, "bitis"));
    l << std::move(e);
  }
  return l;
}

QCoro::Task<QList<KuryeEngeli>> engellenenKuryeler(QString sahip) {
  co_return kuryeEngelleriOku(co_await engeller::engelledikleri(std::move(sahip)));
}

QCoro::Task<> kuryeEngeliKaldir(QString sahip, Json id) {
  co_await engeller::engelKaldir(std::move(sahip), std::move(id));
}

// Reads the terminals of one kind from an answer that holds all kinds. Null gives an empty list,
// anything else that is no array gives nullopt, so the caller can tell "none" from "unreadable".
// Entries that are no objects are skipped.
std::optional<QList<ElTerminali>> elTerminalleriOku(const Json &cevap, const QString &tur) {
  // No terminals may come as an empty list or as nothing.
  QList<ElTerminali> l;
  if (cevap.is_null()) return l;
  if (!cevap.is_array()) return std::nullopt;
  for (const Json &s : cevap) {
    if (!s.is_object()) continue;
    const Json &k = json::uye(s, "tur");
    ElTerminali t;
    // A terminal without a kind counts as "garson": from [{"ad": "A"}, {"tur": "depo", "ad": "B"}]
    // a call for "garson" returns only A, and one for "depo" only B.
    t.tur = k.is_null() ? QStringLiteral("garson") : deger::metinHali(k);
    if (t.tur != tur) continue;
    t.id = json::uye(s, "id");
    t.ad = metinHali(s, "ad");
    t.anahtar = metinHali(s, "anahtar");
    const Json &son = json::uye(s, "sonGorulme");
    // The time is set only from a JSON number; otherwise the member keeps its initial value.
    if (son.is_number()) t.sonGorulme = son.get<double>();
    l << std::move(t);
  }
  return l;
}

// Joins the web address, the kind and the terminal's key with slashes: the kind "garson" and the
// key "k1" give an address ending in "/garson/k1". A terminal whose key changes gets another
// address.
QString elTerminaliAdresi(const QString &tur, const ElTerminali &t) {
  return ayarlar::webAdresi() + QLatin1Char('/') + tur + QLatin1Char('/') + t.anahtar;
}

QCoro::Task<std::optional<QList<ElTerminali>>> elTerminalleri(QString kod, QString tur) {
  co_return elTerminalleriOku(co_await stok_verisi::elTerminallerim(std::move(kod)), tur);
}

QCoro::Task<std::optional<QList<ElTerminali>>> elTerminaliEkle(QString kod, QString tur, QString ad) {
  // `tur` is copied into the call and not moved, because it is needed again after the wait to
  // filter the answer.
  const Json cevap = co_await stok_verisi::terminalEkle(std::move(kod), tur, std::move(ad));
  // The list after an addition is never empty: nothing tells nothing.
  if (cevap.is_null()) co_return std::nullopt;
  co_return elTerminalleriOku(cevap, tur);
}

// `tur` is not sent; it only filters the answered list, so the result holds the remaining
// terminals of the kind on show.
QCoro::Task<std::optional<QList<ElTerminali>>> elTerminaliSil(QString kod, QString tur, Json id) {
  co_return elTerminalleriOku(co_await stok_verisi::elTerminaliSil(std::move(kod), std::move(id)), tur);
}

// Maps one company device. The members of optional type keep "missing" apart from an empty text or
// a zero time, while name, kind and code fall back to an empty text.
SirketCihazi sirketCihaziOku(const Json &c) {
  SirketCihazi d;
  d.id = json::uye(c, "id");
  d.ad = metinHali(c, "ad");
  d.tur = metinHali(c, "tur");
  d.aktif = json::dogruMu(c, "aktif");
  d.anonim = json::dogruMu(c, "anonim");
  // Gives nullopt for a missing value and otherwise its text form, so a stored empty text is still
  // a value.
  const auto yazi = [&c](const char *ad) -> std::optional<QString> {
    const Json &v = json::uye(c, ad);
    if (v.is_null()) return std::nullopt;
    return deger::metinHali(v);
  };
  // Times are accepted only as JSON numbers; a time sent as text counts as missing.
  const auto zaman = [&c](const char *ad) -> std::optional<double> {
    const Json &v = json::uye(c, ad);
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
  };
  d.cihazAdi = yazi("cihazAdi");
  d.sonKullanici = yazi("sonKullanici");
  d.oturumZamani = zaman("oturumZamani");
  d.sonGorulme = zaman("sonGorulme");
  d.kod = metinHali(c, "kod");
  d.kodBitis = zaman("kodBitis");
  return d;
}

QList<EkranSecenegi> ekranSecenekleriOku(const Json &cevap) {
  QList<EkranSecenegi> l;
  for (const Json &s : json::haritalar(cevap)) {
    const Json &ad = json::uye(s, "ad");
    // Only the name can be absent. The other fields become empty texts, and the order here must
    // follow the order of the struct's members.
    l << EkranSecenegi{metinHali(s, "kod"), ad.is_null() ? std::nullopt : std::optional(deger::metinHali(ad)),
                       metinHali(s, "simge"), metinHali(s, "dolu"), metinHali(s, "sinir")};
  }
  return l;
}

QCoro::Task<QList<EkranSecenegi>> ekranSecenekleri(QString cihaz) {
  co_return ekranSecenekleriOku(co_await Cihaz::ekranSecenekleri(std::move(cihaz)));
}

// Stricter than the terminal reader: one entry that is no object makes the whole answer
// unreadable. Null gives an empty list, [{"id": 1}] one device, and [{"id": 1}, 5] gives nullopt
// rather than a list that silently lacks a device.
std::optional<QList<SirketCihazi>> sirketCihazlariOku(const Json &c) {
  QList<SirketCihazi> l;
  if (c.is_null()) return l;
  if (!c.is_array()) return std::nullopt;
  for (const Json &e : c) {
    if (!e.is_object()) return std::nullopt;
    l << sirketCihaziOku(e);
  }
  return l;
}

namespace {

// The company device calls below go through here: it adds the business under "f", runs the named
// procedure and reads the answer as the full device list. A change thus returns the new list, and
// the screen needs no second read.
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCagir(QString kod, QString yordam, Json arguman) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  // The fields are copied after "f", so an argument of that name would replace the business code;
  // the callers below pass none.
  for (auto it = arguman.begin(); it != arguman.end(); ++it) a[it.key()] = it.value();
  co_return sirketCihazlariOku(co_await Agac::rpc(yordam, std::move(a)));
}

}  // namespace

QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihazlari(QString kod) {
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazlarim"), Json::object());
}

QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziEkle(QString kod, QString ad, QString tur,
                                                                 bool anonim) {
  Json a = Json::object();
  a["ad"] = json::ss(ad);
  a["tur"] = json::ss(tur);
  a["anonim"] = anonim;
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazi_ekle"), std::move(a));
}

// Renaming, switching on or off and the anonymous mode share one procedure. Each sends the id and
// just the field it changes, so the other settings are not in the request.
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAdi(QString kod, Json id, QString ad) {
  Json a = Json::object();
  a["id"] = std::move(id);
  a["ad"] = json::ss(ad);
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazi_ayarla"), std::move(a));
}

QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAcik(QString kod, Json id, bool aktif) {
  Json a = Json::object();
  a["id"] = std::move(id);
  a["aktif"] = aktif;
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazi_ayarla"), std::move(a));
}

QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziAnonim(QString kod, Json id, bool anonim) {
  Json a = Json::object();
  a["id"] = std::move(id);
  a["anonim"] = anonim;
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazi_ayarla"), std::move(a));
}

// The function returns no code of its own: the code and its end are read with the rest of the
// list, in `kod` and `kodBitis` of the device.
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziKodu(QString kod, Json id) {
  Json a = Json::object();
  a["id"] = std::move(id);
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("sirket_cihazi_kod"), std::move(a));
}

// The delete uses the procedure named for terminals, but its answer is read as company devices
// like the others here.
QCoro::Task<std::optional<QList<SirketCihazi>>> sirketCihaziSil(QString kod, Json id) {
  Json a = Json::object();
  a["id"] = std::move(id);
  co_return co_await sirketCagir(std::move(kod), QStringLiteral("el_terminali_sil"), std::move(a));
}

// Returns nullopt for an answer that is no object. A status without a reference is a valid result:
// `referans` then stays unset while the rate and the permission are filled.
std::optional<ReferansDurumu> referansDurumuOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  ReferansDurumu d;
  d.oran = metinHali(c, "oran");
  d.girilebilir = json::dogruMu(c, "girilebilir");
  const Json &r = json::uye(c, "referans");
  if (r.is_object()) {
    Referans k;
    k.ad = metinHali(r, "ad");
    // A reference without a name shows its code instead.
    if (k.ad.isEmpty()) k.ad = metinHali(r, "kod");
    k.baslangic = metinHali(r, "baslangic");
    k.bitis = metinHali(r, "bitis");
    d.referans = std::move(k);
  }
  return d;
}

QCoro::Task<std::optional<ReferansDurumu>> referansDurumu(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return referansDurumuOku(co_await Agac::rpc(QStringLiteral("referans_durumum_isletme"), a));
}

// Two codes travel here: the business goes under "f", the entered number under "kod". The answer
// is the new status, read as in referansDurumu.
QCoro::Task<std::optional<ReferansDurumu>> referansKaydet(QString kod, QString numara) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["kod"] = json::ss(numara);
  co_return referansDurumuOku(co_await Agac::rpc(QStringLiteral("referans_kaydet"), a));
}

// Reads the campaign screen's state, returning nullopt when the answer is no object. Entries of
// the campaign list that are no objects are dropped, and the rest keep their order.
std::optional<KampanyaDurumu> kampanyaDurumuOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  KampanyaDurumu d;
  const double onayli = ooo::sayiCozGercek(json::uye(c, "onayli"));
  // Converting a double outside int's range is undefined in C++, so the size is tested first: 12.7
  // gives 12, while 3e9 gives 0. A NaN fails the comparison and gives 0 as well.
  d.onayli = std::fabs(onayli) < 2e9 ? int(std::trunc(onayli)) : 0;
  d.whatsapp = json::dogruMu(c, "whatsapp");
  d.bakiye = isletme_ayar_odeme_ortak::tutarDegeri(json::uye(c, "bakiye"));
  d.puanAcik = json::dogruMu(c, "puanAcik");
  d.altOdul = isletme_ayar_odeme_ortak::tutarDegeri(json::uye(c, "altOdul"));
  for (const Json &k : json::liste(json::uye(c, "kampanyalar"))) {
    if (!k.is_object()) continue;
    Kampanya m;
    m.baslik = metinHali(k, "baslik");
    m.metin = metinHali(k, "metin");
    // A time that cannot be read becomes 0, so the campaign stays in the list.
    m.zaman = json::msMi(ooo::sayiCoz(json::uye(k, "zaman"))).value_or(0);
    // The two counts are kept as texts for display, "0" when missing, while the amounts below are
    // numbers that can be calculated with.
    m.musteriSayisi = sayiHali(k, "musteriSayisi");
    m.acilan = sayiHali(k, "acilan");
    m.odul = ooo::sayiCozGercek(json::uye(k, "odul"));
    m.maliyet = ooo::sayiCozGercek(json::uye(k, "maliyet"));
    m.iade = ooo::sayiCozGercek(json::uye(k, "iade"));
    d.kampanyalar << std::move(m);
  }
  return d;
}

QCoro::Task<std::optional<KampanyaDurumu>> kampanyalarim(QString kod) {
  co_return kampanyaDurumuOku(
      co_await Agac::rpc(QStringLiteral("kampanyalarim"), json::nesne("f", json::ss(kod))));
}

// The answer to the sending is the whole campaign state, so it goes through the same reader as
// kampanyalarim.
QCoro::Task<std::optional<KampanyaDurumu>> kampanyaGonder(QString kod, QString baslik, QString metin,
                                                          double odul) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["baslik"] = json::ss(baslik);
  a["metin"] = json::ss(metin);
  a["odul"] = odul;
  co_return kampanyaDurumuOku(co_await Agac::rpc(QStringLiteral("kampanya_gonder"), a));
}

// Reads the balance, the ways to pay, the services and the movements. nullopt means that the
// answer was no object; single missing fields do not make it fail.
std::optional<BakiyeDurumu> bakiyeDurumuOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  BakiyeDurumu d;
  d.bakiye = isletme_ayar_odeme_ortak::tutarDegeri(json::uye(c, "bakiye"));
  d.bekleyen = isletme_ayar_odeme_ortak::tutarDegeri(json::uye(c, "bekleyen"));
  d.kartAcik = json::dogruMu(c, "kartAcik");
  d.kartTest = json::dogruMu(c, "kartTest");
  d.havaleIban = deger::doluYazi(json::uye(c, "havaleIban"));
  d.havaleUnvan = deger::yazi(json::uye(c, "havaleUnvan"));
  const Json &hizmetler = json::uye(c, "hizmetler");
  // The services are set only when the answer has an array. An unset list and an empty one
  // therefore differ: the first says nothing was sent, the second that there are none.
  if (hizmetler.is_array()) {
    QList<BakiyeHizmeti> l;
    for (const Json &h : hizmetler) {
      if (!h.is_object()) continue;
      l << BakiyeHizmeti{metinHali(h, "ad"), metinHali(h, "kim"), deger::yazi(json::uye(h, "nasil")),
                         json::dogruMu(h, "acik")};
    }
    d.hizmetler = std::move(l);
  }
  for (const Json &m : json::liste(json::uye(c, "hareketler"))) {
    if (!m.is_object()) continue;
    BakiyeHareketi h;
    // A movement without a readable time gets 0 and stays in the list.
    h.zaman = json::msMi(ooo::sayiCoz(json::uye(m, "zaman"))).value_or(0);
    h.tur = metinHali(m, "tur");
    // The notes are trimmed, so one made only of spaces counts as empty.
    h.aciklama = deger::yazi(json::uye(m, "aciklama")).trimmed();
    h.notu = deger::yazi(json::uye(m, "notu")).trimmed();
    h.durum = metinHali(m, "durum");
    h.tutar = ooo::sayiCozGercek(json::uye(m, "tutar"));
    d.hareketler << std::move(h);
  }
  return d;
}

QCoro::Task<std::optional<BakiyeDurumu>> bakiyem(QString kod) {
  co_return bakiyeDurumuOku(co_await bakiye::bakiyem(std::move(kod)));
}

// Answers with the new balance state, read as in bakiyem, so the notice can be shown at once.
QCoro::Task<std::optional<BakiyeDurumu>> havaleBildir(QString kod, double tutar, QString aciklama) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tutar"] = tutar;
  a["aciklama"] = json::ss(aciklama);
  co_return bakiyeDurumuOku(co_await Agac::rpc(QStringLiteral("havale_bildir"), a));
}

// Sets one of the two results: the address to open, or the error. An error wins over an address
// that comes along with it, and an answer with neither, or with an empty address, sets an empty
// error text, so the caller must not take the empty text for success.
KartOdemesi kartOdemesiOku(const Json &c) {
  KartOdemesi k;
  const Json &h = json::uye(c, "hata");
  const Json &adres = json::uye(c, "odemeAdresi");
  if (!h.is_null() || !adres.is_string() || adres.get<std::string>().empty())
    k.hata = h.is_null() ? QString() : deger::metinHali(h);
  else
    k.adres = json::metin(adres);
  return k;
}

// Calls a function instead of a procedure: the pair odeme=bakiye goes as a query beside the JSON
// with the business, the amount and `donus`.
QCoro::Task<KartOdemesi> kartOdemesi(QString kod, double tutar, QString donus) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  g["tutar"] = tutar;
  g["donus"] = json::ss(donus);
  const QList<QPair<QString, QString>> sorgu{{QStringLiteral("odeme"), QStringLiteral("bakiye")}};
  co_return kartOdemesiOku(co_await Agac::fonksiyon(QStringLiteral("baglanti"), g, sorgu));
}

Reklam reklamOku(const Json &r) {
  // The counters are shown as texts, and a missing one reads "0" rather than an empty text.
  const auto ham = [&r](const char *a) {
    const Json &v = json::uye(r, a);
    return v.is_null() ? QStringLiteral("0") : ayar_ortak::metni(v);
  };
  Reklam k;
  k.id = json::uye(r, "id");
  k.baslik = ayar_ortak::metni(json::uye(r, "baslik"));
  k.bolgesel = ayar_ortak::metni(json::uye(r, "kapsam")) == QLatin1String("bolgesel");
  const Json &iller = json::uye(json::uye(r, "hedef"), "iller");
  // Only the first province of the target is kept; ["Ankara", "İzmir"] gives "Ankara". The
  // emptiness test is needed before iller[0], which has no element to return in an empty array.
  if (iller.is_array() && !iller.empty()) k.il = ayar_ortak::metni(iller[0]);
  k.onay = ayar_ortak::metni(json::uye(r, "onay"));
  k.redNotu = ayar_ortak::metni(json::uye(r, "redNotu"));
  k.aktif = json::dogruMu(r, "aktif");
  k.kapanmaNedeni = ayar_ortak::metni(json::uye(r, "kapanmaNedeni"));
  // The three amounts stay raw Json here; turning them into text or numbers is left to the user of
  // the struct.
  k.butce = json::uye(r, "butce");
  k.harcanan = json::uye(r, "harcanan");
  k.kalan = json::uye(r, "kalan");
  k.izleme = ham("izleme");
  k.kisi = ham("kisi");
  k.sikayet = ham("sikayet");
  // Complaints and discount are kept twice: as text for display and as a number for comparing.
  k.sikayetSayisi = ooo::sayiCozGercek(json::uye(r, "sikayet"));
  k.indirim = ham("indirim");
  k.indirimOrani = ooo::sayiCozGercek(json::uye(r, "indirim"));
  k.urunSayisi = qint64(json::liste(json::uye(r, "urunler")).size());
  return k;
}

ReklamDurumu reklamDurumuOku(const Json &cevap) {
  // The answer is held in a local for the whole function, because the values read below refer into
  // it.
  const Json c = ooo::harita(cevap);
  ReklamDurumu d;
  d.bakiye = json::uye(c, "bakiye");
  d.altUcret = json::uye(c, "altUcret");
  d.il = deger::doluYazi(json::uye(c, "il"));
  d.dogrulanmis = json::dogruMu(c, "dogrulanmis");
  for (const Json &r : ooo::haritaListesi(json::uye(c, "reklamlar"))) d.reklamlar << reklamOku(r);
  return d;
}

QCoro::Task<ReklamDurumu> reklamlarim(QString kod) {
  co_return reklamDurumuOku(
      co_await Agac::rpc(QStringLiteral("firma_reklamlarim"), json::nesne("f", json::ss(kod))));
}

// The advertisement's fields in `v` are passed on unread, so their names and values are settled by
// the caller. Giving and stopping an advertisement both answer with the full state, as reklamlarim
// does.
QCoro::Task<ReklamDurumu> reklamVer(QString kod, Json v) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["v"] = std::move(v);
  co_return reklamDurumuOku(co_await Agac::rpc(QStringLiteral("firma_reklam_ver"), a));
}

QCoro::Task<ReklamDurumu> reklamDurdur(QString kod, Json id) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["id"] = std::move(id);
  co_return reklamDurumuOku(co_await Agac::rpc(QStringLiteral("firma_reklam_durdur"), a));
}

// Maps the catalogue to categories with their products, in the order of the answer. A category
// without products stays in the list with an empty product list.
QList<KatalogKategorisi> katalogOku(const Json &katalog) {
  QList<KatalogKategorisi> l;
  for (const Json &kat : ooo::haritaListesi(katalog)) {
    KatalogKategorisi k;
    k.ad = ayar_ortak::metni(json::uye(kat, "kategori"));
    for (const Json &u : ooo::haritaListesi(json::uye(kat, "urunler"))) {
      // The price is taken only from a JSON number; otherwise it is nullopt, which differs from a
      // price of 0.
      const Json &fiyat = json::uye(u, "fiyat");
      k.urunler << KatalogUrunu{
          json::tamSayi(ooo::sayiCoz(json::uye(u, "id"))), ayar_ortak::metni(json::uye(u, "ad")),
          fiyat.is_number() ? std::optional<double>(fiyat.get<double>()) : std::nullopt};
    }
    l << std::move(k);
  }
  return l;
}

// nullopt is passed on when the catalogue could not be read, so the caller can tell that from a
// catalogue without categories.
QCoro::Task<std::optional<QList<KatalogKategorisi>>> sessizKatalog(QString kod) {
  const std::optional<Json> c = co_await ayar_ortak::sessizKatalog(kod);
  if (!c) co_return std::nullopt;
  co_return katalogOku(*c);
}

QString sadakatMetni(const Json &deger) {
  if (deger.is_null()) return {};
  if (deger.is_number_integer() || deger.is_number_unsigned()) return QString::fromStdString(deger.dump());
  if (deger.is_number_float()) {
    const double d = deger.get<double>();
    // Below 9e15 a double holds whole numbers exactly and fits a qint64, so the conversion loses
    // nothing. Larger, fractional or non-finite values go to the next line with up to 15
    // significant digits.
    if (std::isfinite(d) && d == std::round(d) && std::fabs(d) < 9e15) return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
  }
  if (deger.is_string()) return json::metin(deger);
  return QString::fromStdString(deger.dump());
}

namespace {

std::optional<double> _sadakatAni(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  return d.get<double>();
}

// A coupon's limit: its texts when it is above zero.
void _kuponSiniri(const Json &d, QString &form, QString &tablo) {
  // A limit of zero or less means no limit: both texts are left as they came in, so the form and
  // the table stay empty there.
  if (ooo::sayiCozGercek(d) <= 0) return;
  form = sadakatMetni(d);
  tablo = ayar_ortak::metni(d);
}

QString _sifirliMetin(const Json &d) { return d.is_null() ? QStringLiteral("0") : ayar_ortak::metni(d); }

}  // namespace

// Reads one coupon for both uses, the table and the edit form. Values needed in both are kept as
// text for the field and as a number for tests and sums; the limits have one text for each place.
Kupon kuponOku(const Json &k) {
  Kupon c;
  c.id = json::tamSayiMi(json::uye(k, "id"));
  c.kod = ayar_ortak::metni(json::uye(k, "kod"));
  c.tur = ayar_ortak::metni(json::uye(k, "tur"));
  const Json &deger = json::uye(k, "deger");
  c.deger = sadakatMetni(deger);
  c.degerSayi = ooo::sayiCozGercek(deger);
  const Json &alt = json::uye(k, "altSinir");
  c.altSinir = ooo::sayiCozGercek(alt);
  // A minimum of zero is no minimum, so the form's field stays empty instead of showing "0".
  if (c.altSinir > 0) c.altSinirMetni = sadakatMetni(alt);
  _kuponSiniri(json::uye(k, "toplamSinir"), c.toplamMetni, c.toplamSiniri);
  _kuponSiniri(json::uye(k, "kisiSinir"), c.kisiMetni, c.kisiSiniri);
  c.baslangic = _sadakatAni(json::uye(k, "baslangic"));
  c.bitis = _sadakatAni(json::uye(k, "bitis"));
  const Json &kanallar = json::uye(k, "kanallar");
  if (kanallar.is_array())
    for (const Json &e : kanallar) c.kanallar << ayar_ortak::metni(e);
  c.aktif = json::dogruMu(json::uye(k, "aktif"));
  const Json &kullanim = json::uye(k, "kullanim");
  c.kullanim = _sifirliMetin(kullanim);
  // The coupon counts as used only when the use count is a JSON number above zero; the text beside
  // it shows "0" for a missing count.
  c.kullanildi = kullanim.is_number() && kullanim.get<double>() > 0;
  c.indirim = ooo::sayiCozGercek(json::uye(k, "indirim"));
  return c;
}

// Reads the loyalty settings, the coupons and the totals. Where a setting is missing the form
// starts from a fixed value: kind "kapali", gift "urun", 10 stamps, 0 percent points. A business
// that has saved nothing thus gets a complete form, not empty choices.
std::optional<SadakatYonetimi> sadakatOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  SadakatYonetimi s;
  const Json &kuponlar = json::uye(c, "kuponlar");
  if (kuponlar.is_array())
    for (const Json &k : kuponlar)
      if (k.is_object()) s.kuponlar << kuponOku(k);
  // Kept as a value, because the references taken from it below must stay valid to the end.
  const Json ayar = ooo::harita(json::uye(c, "ayar"));
  const Json &t = json::uye(ayar, "tur");
  s.tur = t.is_null() ? QStringLiteral("kapali") : ayar_ortak::metni(t);
  const Json &ht = json::uye(ayar, "hediyeTuru");
  s.hediyeTuru = ht.is_null() ? QStringLiteral("urun") : ayar_ortak::metni(ht);
  s.hediyeUrun = json::tamSayiMi(json::uye(ayar, "hediyeUrun"));
  const Json &ds = json::uye(ayar, "damgaSayisi");
  s.damga = ds.is_null() ? QStringLiteral("10") : sadakatMetni(ds);
  const Json &tt = json::uye(ayar, "hediyeTutar");
  // An amount of zero shows as an empty field, not as "0"; 25 shows as "25".
  s.hediyeTutar = tt.is_number() && tt.get<double>() != 0 ? sadakatMetni(tt) : QString();
  const Json &py = json::uye(ayar, "puanYuzde");
  s.puan = py.is_null() ? QStringLiteral("0") : sadakatMetni(py);
  s.musteri = _sifirliMetin(json::uye(c, "musteri"));
  s.bekleyenHediye = _sifirliMetin(json::uye(c, "bekleyenHediye"));
  s.bekleyenPuan = ooo::sayiCozGercek(json::uye(c, "bekleyenPuan"));
  return s;
}

QCoro::Task<std::optional<SadakatYonetimi>> sadakatYonetimi(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return sadakatOku(co_await Agac::rpc(QStringLiteral("sadakat_yonetimi"), a));
}

// Lists the products that can be chosen as a gift, as name and id pairs across all categories.
// nullopt means that the catalogue could not be read.
QCoro::Task<std::optional<QList<std::pair<QString, qint64>>>> sadakatUrunleri(QString kod) {
  const std::optional<Json> c = co_await ayar_ortak::sessizKatalog(kod);
  if (!c) co_return std::nullopt;
  QList<std::pair<QString, qint64>> l;
  for (const Json &kat : *c) {
    if (!kat.is_object()) continue;
    const Json &u = json::uye(kat, "urunler");
    if (!u.is_array()) continue;
    for (const Json &r : u) {
      if (!r.is_object()) continue;
      // Only an explicit false hides a product; one without the field `aktif` stays on the list.
      if (json::uye(r, "aktif") == Json(false)) continue;
      const std::optional<qint64> n = json::tamSayiMi(json::uye(r, "id"));
      // A product without a whole-number id is left out, since the gift is saved by its id in
      // sadakatAyariKaydet.
      if (!n) continue;
      l.append({ayar_ortak::metni(json::uye(r, "ad")), *n});
    }
  }
  co_return l;
}

QCoro::Task<> sadakatAyariKaydet(QString kod, SadakatAyari s) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = json::ss(s.tur);
  a["damga_sayisi"] = s.damgaSayisi;
  a["hediye_turu"] = json::ss(s.hediyeTuru);
  // Without a chosen product the field is sent as null instead of being left out.
  a["hediye_urun"] = s.hediyeUrun ? Json(*s.hediyeUrun) : Json();
  a["hediye_tutar"] = s.hediyeTutar;
  a["puan_yuzde"] = s.puanYuzde;
  co_await Agac::rpc(QStringLiteral("sadakat_ayari_kaydet"), std::move(a));
}

namespace {
Json _kuponAni(const std::optional<QDateTime> &an) {
  if (!an) return Json();
  // The closing Z is plain text in the format and says UTC, so toUTC() must come first: 12:00 at
  // UTC+3 is sent as T09:00:00.000Z. Without the conversion the coupon would shift by the zone's
  // offset.
  return json::ss(an->toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")));
}
// No limit goes as null, not as 0.
Json _kuponSiniriYaz(const std::optional<qint64> &n) { return n ? Json(*n) : Json(); }
}  // namespace

// Builds the coupon's request apart from sending it, so the body can be looked at without a call.
// The names sent differ from those kuponOku reads: `alt_sinir` here, `altSinir` there; a new field
// needs both.
Json kuponGovdesi(const QString &firma, const KuponYazimi &k) {
  Json a = Json::object();
  a["f"] = json::ss(firma);
  // A coupon without an id goes with a null id; the field itself is sent in both cases.
  a["id"] = k.id ? Json(*k.id) : Json();
  a["kod"] = json::ss(k.kod);
  a["tur"] = json::ss(k.tur);
  a["deger"] = k.deger;
  a["alt_sinir"] = k.altSinir;
  a["baslangic"] = _kuponAni(k.baslangic);
  a["bitis"] = _kuponAni(k.bitis);
  a["toplam_sinir"] = _kuponSiniriYaz(k.toplamSinir);
  a["kisi_sinir"] = _kuponSiniriYaz(k.kisiSinir);
  Json l = Json::array();
  for (const QString &e : k.kanallar) l.push_back(json::ss(e));
  a["kanallar"] = l;
  a["aktif"] = k.aktif;
  return a;
}

QCoro::Task<> kuponKaydet(QString firma, KuponYazimi k) {
  co_await Agac::rpc(QStringLiteral("kupon_kaydet"), kuponGovdesi(firma, k));
}

QCoro::Task<> kuponSil(QString kod, std::optional<qint64> id) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["id"] = id ? Json(*id) : Json();
  co_await Agac::rpc(QStringLiteral("kupon_sil"), a);
}

// Returns the fee only when it is a usable positive number. The value may come as a number or as
// text: "49.90" gives 49.9, while "49,90", 0, a negative or a non-finite value gives nullopt, as
// does an answer that is no object.
QCoro::Task<std::optional<double>> eslemeBedeli() {
  const Json c = co_await Agac::rpc(QStringLiteral("esleme_bedeli"), Json::object());
  if (!c.is_object()) co_return std::nullopt;
  const Json &b = json::uye(c, "kayitBedeli");
  if (!b.is_number() && !b.is_string()) co_return std::nullopt;
  bool tamam = false;
  const double d = deger::metinHali(b).trimmed().toDouble(&tamam);
  if (!tamam || !std::isfinite(d) || d <= 0) co_return std::nullopt;
  co_return d;
}

// The result is the request's `zaman`; nullopt means that the answer holds no such whole number,
// so there is no request to show.
QCoro::Task<std::optional<qint64>> hesapSilmeTalebi() {
  const Json c = co_await Agac::rpc(QStringLiteral("hesap_silme_talebim"), Json::object());
  co_return json::tamSayiMi(json::uye(c, "zaman"));
}

QCoro::Task<> hesabimiSil(QString neden) {
  Json arg = Json::object();
  // An empty reason is sent as null, which keeps "none given" apart from a text.
  arg["aciklama"] = neden.isEmpty() ? Json() : Json(json::ss(neden));
  co_await Agac::rpc(QStringLiteral("hesabimi_sil"), arg);
}

QCoro::Task<std::optional<QString>> uygulamaSurumu(QString paket) {
  const Json a = json::nesne("paket", json::ss(paket));
  const Json c = co_await Agac::rpc(QStringLiteral("uygulama_surumu"), a);
  co_return json::metinMi(json::uye(c, "surumAdi"));
}

QCoro::Task<> sorunBildir(QString kod, QString aciklama, QString eposta) {
  Json kayit = Json::object();
  kayit["ekran"] = json::ss(QStringLiteral("windows:") + kod);
  kayit["hataOzeti"] = json::ss(aciklama);
  kayit["stackTrace"] = "";
  // The e-mail address travels in the field `telefon`, and the screen's code gets the prefix
  // "windows:" above; whoever reads the reports must know both.
  kayit["telefon"] = json::ss(eposta);
  kayit["rol"] = "patron";
  kayit["cihazModeli"] = "Windows";
  Json a = Json::object();
  a["kayit"] = std::move(kayit);
  co_await Agac::rpc(QStringLiteral("sorun_bildir"), a);
}

// Entries that are no objects are skipped. An id that cannot be read becomes 0, and the vehicle is
// still listed under its plate.
QList<GecmisAraci> gecmisAraclari(const Json &liste) {
  QList<GecmisAraci> l;
  for (const Json &a : json::liste(liste))
    if (a.is_object())
      l.append(
          {json::tamSayiMi(json::uye(a, "id"), json::Metinden::Evet).value_or(0), deger::yazi(a, "plaka")});
  return l;
}

QList<GecmisMakinesi> gecmisMakineleri(const Json &liste) {
  QList<GecmisMakinesi> l;
  for (const Json &m : json::liste(liste))
    if (m.is_object())
      l.append({deger::yazi(m, "ad"), json::tamSayiMi(json::uye(m, "id"), json::Metinden::Evet).value_or(0)});
  // The order is name, then id, the reverse of gecmisAraclari, because each struct is filled by
  // position.
  return l;
}

// Draws two facts from the report: whether shop details are missing and how many days of data
// there are. The first rests on the wording of a suggestion's title, so a change of that wording
// on the backend would switch the flag off without any error.
TavsiyeOzeti tavsiyeOzeti(const Json &rapor) {
  const Json &r = json::harita(rapor);
  TavsiyeOzeti o;
  for (const Json &t : json::liste(json::uye(r, "tavsiyeler")))
    if (t.is_object() && deger::yazi(t, "baslik").startsWith(QStringLiteral("Dükkân bilgileri eksik")))
      o.dukkanEksik = true;
  o.gunVeri = json::tamSayi(json::uye(r, "gunVeri"), 0, json::Metinden::Evet);
  return o;
}

// Sends one past record for a machine or a vehicle. The fields a5, a6 and a7 depend on the target:
// `aciklama`, `servis` and `durusDk` for a machine, `km`, `litre` and `aciklama` for a vehicle.
// The form and this function must agree on that order.
QCoro::Task<> gecmisKaydiGonder(QString kod, bool makine, GecmisKaydi k) {
  // A vehicle's empty field goes as none.
  auto aracDegeri = [](const QString &m) { return m.isEmpty() ? Json(nullptr) : Json(json::ss(m)); };
  Json v = Json::object();
  v["tur"] = json::ss(k.tur);
  v["tarih"] = json::ss(k.tarih);
  Json a = Json::object();
  if (makine) {
    // A machine's record is sent as repaired each time. Its empty fields are left out of the
    // request altogether, while a vehicle's go as null.
    v["onarildi"] = true;
    if (!k.tutar.isEmpty()) v["tutar"] = json::ss(k.tutar);
    if (!k.a5.isEmpty()) v["aciklama"] = json::ss(k.a5);
    if (!k.a6.isEmpty()) v["servis"] = json::ss(k.a6);
    if (!k.a7.isEmpty()) v["durusDk"] = json::ss(k.a7);
    // The machine's request names the business; the vehicle's carries only the vehicle's own id.
    a["f"] = json::ss(kod);
    a["makine"] = k.hedef;
    a["v"] = std::move(v);
    (void)co_await araclar::makineKaydiEkle(std::move(a));
  } else {
    v["tutar"] = aracDegeri(k.tutar);
    v["km"] = aracDegeri(k.a5);
    v["litre"] = aracDegeri(k.a6);
    v["aciklama"] = aracDegeri(k.a7);
    a["arac"] = k.hedef;
    a["v"] = std::move(v);
    (void)co_await araclar::aracKaydiEkle(std::move(a));
  }
}

// Fetches one page of an export. The first call passes no `sonra`; each later one passes the
// `sonraki` of the page before, until a page comes without it.
QCoro::Task<DisaAktarmaSayfasi> disaAktarmaSayfasi(QString kod, QString bolum, bool musteri,
                                                   std::optional<QString> sonra) {
  const Json sonraJson = sonra ? Json(json::ss(*sonra)) : Json();
  Json a = json::nesne("f", json::ss(kod), "bolum", json::ss(bolum), "musteri", musteri, "sonra", sonraJson);
  Json c = co_await Agac::rpc(QStringLiteral("firma_disa_aktar"), std::move(a));
  // Thrown rather than returned as an empty page: a page without rows and without `sonraki` looks
  // like the end, and the export would pass for complete.
  if (!c.is_object()) throw std::runtime_error("Dışa aktarma yanıtı okunamadı.");
  DisaAktarmaSayfasi sayfa;
  // Rows are moved out of the answer instead of copied, which is why `c` is not const. Entries
  // that are no objects are dropped.
  if (const auto it = c.find("satirlar"); it != c.end() && it->is_array())
    for (Json &s : *it)
      if (s.is_object()) sayfa.satirlar.push_back(std::move(s));
  const Json &sonraki = json::uye(c, "sonraki");
  // `sonraki` is set only when there is a further page, so its absence ends the caller's loop.
  if (!sonraki.is_null()) sayfa.sonraki = deger::metinHali(sonraki);
  co_return sayfa;
}

QCoro::Task<> disaAktarmaKaydi(QString kod, bool musteri) {
  Json a = json::nesne("f", json::ss(kod), "musteri", musteri);
  co_await Agac::rpc(QStringLiteral("firma_disa_aktarma_kaydi"), std::move(a));
}

// Fetches the guide as text from the web address, not through the backend's procedures. Any status
// other than 200 gives nullopt; an error of the connection goes on to the caller.
QCoro::Task<std::optional<QString>> rehberMetni(int sureMs) {
  duz_istemci::Basliklar basliklar;
  // The header asks caches on the way to check with the server, so an updated guide is seen.
  basliklar.append(qMakePair(QByteArray("cache-control"), QByteArray("no-cache")));
  // Closing slashes are removed before the path is added, so the address has no double slash
  // whether or not the setting ends in one.
  QString web = ayarlar::webAdresi();
  while (web.endsWith(QLatin1Char('/'))) web.chop(1);
  const QUrl adres(web + QStringLiteral("/rehber/uygulama-rehberi.txt"));
  const QString ad = QStringLiteral("Rehber");
  const duz_istemci::Cevap c = co_await duz_istemci::getir(adres, std::move(basliklar), sureMs, sureMs, ad);
  if (c.durum != 200) co_return std::nullopt;
  co_return duz_istemci::utf8(c.govde);
}

// Sends an empty test message to a sensor's address and says whether it was accepted. It does not
// throw for a failed call, so the caller has only true or false to show.
QCoro::Task<bool> guvenlikDenemesi(QUrl adres, int sureMs) {
  // An invalid address, or one that is not http or https, is refused before anything is sent.
  if (!adres.isValid() ||
      (adres.scheme() != QLatin1String("http") && adres.scheme() != QLatin1String("https")))
    co_return false;
  try {
    // Header list and name are locals of the coroutine, so they live until the wait is over.
    const duz_istemci::Basliklar basliklar;
    const QString ad = QStringLiteral("deneme");
    const duz_istemci::Cevap cevap =
        co_await duz_istemci::gonder(adres, basliklar, QByteArray(), sureMs, sureMs, ad);
    // A refusal of the sensor service is no sent test.
    co_return cevap.durum > 0 && cevap.durum < 400;
  } catch (...) {  // no answer: not sent
    co_return false;
  }
}

namespace {
// Shared by the shop import and the import box. The values fill the struct by position, so their
// order must follow its members. An import counts as undone when `geriAlindi` is not null; the
// value itself is not read.
OncekiAktarim oncekiAktarim(const Json &a) {
  return {json::uye(a, "id"),
          deger::yazi(a, "tur"),
          deger::yazi(a, "dosya"),
          deger::yazi(a, "satir"),
          json::msMi(json::uye(a, "zaman")),
          !json::uye(a, "geriAlindi").is_null(),
          json::dogruMu(a, "musteri")};
}
}  // namespace

// Reads the shops already taken over and the earlier imports. A shop's `firma` stays nullopt when
// null, which is kept apart from an empty text.
std::optional<AktarimDurumu> aktarimDurumuOku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  AktarimDurumu d;
  d.firmaNo = deger::yazi(cevap, "firmaNo");
  for (const Json &k : json::haritalar(json::uye(cevap, "dukkanlar"))) {
    const Json &firma = json::uye(k, "firma");
    d.dukkanlar << AktarilanDukkan{
        deger::yazi(k, "ad"), deger::yazi(k, "adres"), deger::yazi(k, "telefon"),
        firma.is_null() ? std::nullopt : std::optional<QString>(deger::yazi(firma)),
        deger::yazi(k, "baglanti")};
  }
  for (const Json &a : json::haritalar(json::uye(cevap, "aktarimlar"))) d.aktarimlar << oncekiAktarim(a);
  return d;
}

// nullopt covers two cases, a failed call and an answer that is no object; the caller cannot tell
// them apart and needs not, as it keeps its view in both.
QCoro::Task<std::optional<AktarimDurumu>> aktarimDurumu(QString kod) {
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("firma_aktarim_durumu"), json::nesne("f", json::ss(kod)));
  } catch (...) {
    // A side view's read: the box keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
  co_return aktarimDurumuOku(c);
}

// Sends one piece of a shop import and returns the import's id with the counts of added and
// skipped rows.
QCoro::Task<AktarimParcasi> dukkanParcasiAktar(QString kod, Json satirlar, std::optional<qint64> aktarim,
                                               QString dosya) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = "dukkanlar";
  a["satirlar"] = std::move(satirlar);
  // Without an import id the field goes as null; with one the rows are sent under that import.
  a["aktarim"] = aktarim ? Json(*aktarim) : Json(nullptr);
  a["dosya"] = json::ss(dosya);
  const Json c = co_await Agac::rpc(QStringLiteral("firma_ice_aktar"), std::move(a));
  // An unreadable answer is an error, since the counts would otherwise read as a piece that added
  // nothing.
  if (!c.is_object()) throw std::runtime_error("Aktarılamadı.");
  co_return AktarimParcasi{json::tamSayiMi(json::uye(c, "aktarim")), json::tamSayi(json::uye(c, "eklenen")),
                           json::tamSayi(json::uye(c, "atlanan"))};
}

QCoro::Task<> aktarimiGeriAl(QString kod, Json id) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["aktarim"] = std::move(id);
  (void)co_await Agac::rpc(QStringLiteral("firma_aktarimi_geri_al"), std::move(a));
}

// Looks the kind's name up in the list sent with the state. An unknown code is returned itself, so
// the screen has a text to show.
QString GuvenlikDurumu::turAdi(const QString &kod) const {
  for (const GuvenlikTuru &t : turler)
    if (t.kod == kod) return t.ad;
  return kod;
}

// Reads kinds, devices and events of the security screen in one pass; nullopt means that the
// answer was no object. Entries of the two lists that are no maps are not taken.
std::optional<GuvenlikDurumu> guvenlikDurumuOku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  // Null becomes nullopt and any other value its text form, so a missing kind or note is not taken
  // for an empty one.
  const auto varsa = [](const Json &d) {
    return d.is_null() ? std::nullopt : std::optional<QString>(deger::metinHali(d));
  };
  GuvenlikDurumu d;
  const Json &turler = json::uye(cevap, "turler");
  // The kinds come as a map from code to name, not as a list: {"kapi": "Kapı"} gives the code
  // "kapi" with the name "Kapı".
  if (turler.is_object())
    for (auto it = turler.begin(); it != turler.end(); ++it)
      d.turler << GuvenlikTuru{QString::fromStdString(it.key()), deger::metinHali(it.value())};
  for (const Json &c : json::haritalar(json::uye(cevap, "cihazlar"))) {
    GuvenlikCihazi k;
    // The id is kept twice: raw, for requests that send it back unchanged, and as an optional
    // whole number, the form GuvenlikFormu carries.
    k.id = json::uye(c, "id");
    k.no = json::tamSayiMi(k.id);
    k.ad = deger::metinHali(json::uye(c, "ad"));
    k.tur = varsa(json::uye(c, "tur"));
    k.konum = deger::metinHali(json::uye(c, "konum"));
    k.kameraAdresi = deger::metinHali(json::uye(c, "kameraAdresi"));
    k.aktif = json::dogruMu(json::uye(c, "aktif"));
    const Json &adres = json::uye(c, "adres");
    // An empty address counts as none, so the member is set only when there is something to show.
    if (adres.is_string() && !json::metin(adres).isEmpty()) k.adres = json::metin(adres);
    const Json &son = json::uye(c, "sonOlay");
    if (son.is_number()) k.sonOlay = son.get<double>();
    k.sonDurum = varsa(json::uye(c, "sonDurum"));
    d.cihazlar << std::move(k);
  }
  for (const Json &o : json::haritalar(json::uye(cevap, "olaylar"))) {
    GuvenlikOlayi y;
    const Json &zaman = json::uye(o, "zaman");
    if (zaman.is_number()) y.zaman = zaman.get<double>();
    y.alarm = deger::metinHali(json::uye(o, "durum")) == QLatin1String("alarm");
    y.baslik = deger::metinHali(json::uye(o, "baslik"));
    y.metin = varsa(json::uye(o, "metin"));
    const Json &tekrar = json::uye(o, "tekrar");
    // The repeat count is set only when it is a number other than zero: 3 gives "3", while 0
    // leaves it unset.
    if (tekrar.is_number() && tekrar.get<double>() != 0) y.tekrar = deger::metinHali(tekrar);
    y.onaylayan = varsa(json::uye(o, "onaylayan"));
    d.olaylar << std::move(y);
  }
  return d;
}

namespace {

// Runs a security procedure for a business and reads the answer as the full state. The arguments
// are taken by value, so the coroutine owns them while it waits.
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikIsi(QString kod, QString yordam, Json a) {
  a["f"] = json::ss(kod);
  co_return guvenlikDurumuOku(co_await Agac::rpc(yordam, std::move(a)));
}

}  // namespace

QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikDurumu(QString kod) {
  // No coroutine itself: it hands on guvenlikIsi's task. That is possible because the arguments
  // are moved into that coroutine and nothing refers back to this function's own variables. The
  // calls below work the same way.
  return guvenlikIsi(std::move(kod), QStringLiteral("guvenlik_durumu"), Json::object());
}

QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikCihaziKaydet(QString kod, GuvenlikFormu f) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  // A form without a number sends null for the device, one with a number names the device to
  // change.
  a["cihaz"] = f.no ? Json(*f.no) : Json(nullptr);
  a["ad"] = json::ss(f.ad);
  a["tur"] = json::ss(f.tur);
  a["konum"] = json::ss(f.konum);
  // An empty camera address goes as null rather than as an empty text.
  a["kamera_adresi"] = f.kameraAdresi.isEmpty() ? Json(nullptr) : Json(json::ss(f.kameraAdresi));
  a["aktif"] = f.aktif;
  return guvenlikIsi(std::move(kod), QStringLiteral("guvenlik_cihazi_kaydet"), std::move(a));
}

QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikCihaziSil(QString kod, Json id) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["cihaz"] = std::move(id);
  return guvenlikIsi(std::move(kod), QStringLiteral("guvenlik_cihazi_sil"), std::move(a));
}

// The new address is not returned separately; it is found in the answered state, in `adres` of the
// device.
QCoro::Task<std::optional<GuvenlikDurumu>> guvenlikAdresiYenile(QString kod, Json id) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["cihaz"] = std::move(id);
  return guvenlikIsi(std::move(kod), QStringLiteral("guvenlik_jetonu_yenile"), std::move(a));
}

QList<IsletmeKaydi> isletmeKayitlariOku(const Json &liste) {
  QList<IsletmeKaydi> l;
  for (const Json &p : json::haritalar(liste))
    l << IsletmeKaydi{deger::yazi(p, "kod"),
                      deger::yazi(p, "ad"),
                      deger::yazi(p, "profilAd"),
                      deger::yazi(p, "firmaNo"),
                      json::yanlisMi(json::uye(p, "kurye")),
                      json::dogruMu(p, "ana")};
  return l;
}

QCoro::Task<QList<IsletmeKaydi>> isletmeKayitlari() {
  QList<Json> profiller = co_await isletme_profili::isletmeProfillerim();
  // The list is packed into a Json array so that the first read and the answers of changes pass
  // through the same reader.
  Json l = Json::array();
  for (Json &p : profiller) l.push_back(std::move(p));
  co_return isletmeKayitlariOku(l);
}

QCoro::Task<QList<IsTuru>> isTurleri() {
  const QList<Json> turler = co_await isletme_profili::isProfilleri();
  QList<IsTuru> l;
  for (const Json &t : turler) {
    const QString profil = deger::yazi(t, "profil");
    // The kind "diger" is left out, so the list offers the named kinds only.
    if (profil != QLatin1String("diger")) l << IsTuru{profil, deger::yazi(t, "ad")};
  }
  co_return l;
}

// nullopt means that the answer names no list of businesses at all; an empty list is a different
// result and is returned as such.
QCoro::Task<std::optional<QStringList>> cihazinIsletmeleri() {
  const Json c = co_await cihaz_yetkisi::cihazYetkisiOku();
  const Json &p = json::uye(c, "profiller");
  if (!p.is_array()) co_return std::nullopt;
  QStringList l;
  for (const Json &e : p) l << deger::yazi(e);
  co_return l;
}

namespace {

// The businesses a change answers with; an answer that holds no list (the
// change went through) reads them again rather than showing none.
QCoro::Task<QList<IsletmeKaydi>> degisimSonrasi(Json liste) {
  // An empty array is a valid answer and is shown as no businesses; only an answer that is no
  // array causes the second read.
  if (liste.is_array()) co_return isletmeKayitlariOku(liste);
  co_return co_await isletmeKayitlari();
}

}  // namespace

QCoro::Task<QList<IsletmeKaydi>> isletmeEkle(QString profil, QString ad, bool kurye) {
  Json a = Json::object();
  a["profil"] = json::ss(profil);
  a["ad"] = ad.isEmpty() ? Json() : Json(json::ss(ad));
  a["kurye"] = kurye;
  const Json c = co_await Agac::rpc(QStringLiteral("isletme_profili_ekle"), std::move(a));
  // Adding answers with an object that holds the list under `profiller`, while deleting and the
  // courier setting below answer with the list itself.
  co_return co_await degisimSonrasi(json::uye(c, "profiller"));
}

QCoro::Task<QList<IsletmeKaydi>> isletmeSil(QString kod) {
  // The business goes under "kod" here, not under "f" as in the neighbouring calls.
  const Json a = json::nesne("kod", json::ss(kod));
  co_return co_await degisimSonrasi(co_await Agac::rpc(QStringLiteral("isletme_profili_sil"), a));
}

QCoro::Task<QList<IsletmeKaydi>> isletmeKuryesi(QString kod, bool kurye) {
  Json a = json::nesne("f", json::ss(kod));
  a["kurye"] = kurye;
  co_return co_await degisimSonrasi(co_await Agac::rpc(QStringLiteral("isletme_kurye_ayari"), std::move(a)));
}

QCoro::Task<> merkezdenAyril(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_await Agac::rpc(QStringLiteral("merkezden_ayril"), a);
}

// Returns a value only when the restriction says the centre has another owner. Of the closed items
// in `kapali` only the number is kept: ["a", "b"] gives 2.
std::optional<DisMerkez> disMerkez(const Json &kisit) {
  if (!json::dogruMu(kisit, "disSahip")) return std::nullopt;
  return DisMerkez{deger::yazi(json::uye(kisit, "merkezAd")), json::dogruMu(kisit, "franchise"),
                   qint64(json::liste(json::uye(kisit, "kapali")).size())};
}

QList<KullanimKademesi> kademelerOku(const Json &liste) {
  QList<KullanimKademesi> l;
  for (const Json &k : json::liste(liste)) {
    std::optional<double> ust = json::gercekMi(json::uye(k, "ust"));
    // An upper bound of 0 stands for no bound and is dropped; left as 0, the tier would seem to
    // end before it begins. A tier {"ust": 0, "ucret": 5} is thus open-ended with the fee 5.
    if (ust && *ust == 0) ust.reset();
    l << KullanimKademesi{json::metinMi(json::uye(k, "ad")), ust, json::gercekMi(json::uye(k, "ucret"))};
  }
  return l;
}

// Reads the usage fee with its tiers. The fee stays optional, so an unknown fee differs from one
// of 0, and the last collection is set only when the answer holds an object for it.
std::optional<KullanimBedeli> kullanimBedeliOku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  KullanimBedeli b;
  b.paket = json::tamSayi(json::uye(cevap, "paket"));
  b.bedel = json::gercekMi(json::uye(cevap, "bedel"));
  b.kademeler = kademelerOku(json::uye(cevap, "kademeler"));
  b.tahsilatAcik = json::dogruMu(cevap, "tahsilatAcik");
  const Json &son = json::uye(cevap, "sonTahsilat");
  if (son.is_object())
    b.sonTahsilat = SonTahsilat{deger::yazi(json::uye(son, "ay")), deger::yazi(json::uye(son, "paket")),
                                json::gercekMi(json::uye(son, "tutar"))};
  return b;
}

QCoro::Task<std::optional<KullanimBedeli>> kullanimBedeli(QString kod) {
  co_return kullanimBedeliOku(
      co_await Agac::rpc(QStringLiteral("kullanim_bedelim"), json::nesne("f", json::ss(kod))));
}

EkranSlaydi EkranSlaydi::fiyatListesi() {
  Json s = Json::object();
  s["tur"] = "fiyat";
  // The category list is present but empty from the start, so kategoriler() and kategorilerYaz
  // work on a slide just made.
  s["kategoriler"] = Json::array();
  return EkranSlaydi(std::move(s));
}

EkranSlaydi EkranSlaydi::yaziSlaydi() {
  Json s = Json::object();
  s["tur"] = "yazi";
  s["metin"] = "";
  return EkranSlaydi(std::move(s));
}

// `yol` is the path inside the picture store, not a full address; gorselAdresi builds that from
// it.
EkranSlaydi EkranSlaydi::gorselSlaydi(const QString &yol) {
  Json s = Json::object();
  s["tur"] = "gorsel";
  s["yol"] = json::ss(yol);
  return EkranSlaydi(std::move(s));
}

// The accessors work straight on the raw map instead of on members of their own. A key that has no
// accessor here therefore stays in ham_ when a slide is edited.
QString EkranSlaydi::tur() const { return deger::metinHali(json::uye(ham_, "tur")); }
QString EkranSlaydi::baslik() const { return deger::metinHali(json::uye(ham_, "baslik")); }
void EkranSlaydi::baslikYaz(const QString &m) { ham_["baslik"] = json::ss(m); }
QString EkranSlaydi::metin() const { return deger::metinHali(json::uye(ham_, "metin")); }
void EkranSlaydi::metinYaz(const QString &m) { ham_["metin"] = json::ss(m); }
QString EkranSlaydi::alt() const { return deger::metinHali(json::uye(ham_, "alt")); }
void EkranSlaydi::altYaz(const QString &m) { ham_["alt"] = json::ss(m); }

QStringList EkranSlaydi::kategoriler() const {
  QStringList l;
  for (const Json &e : json::liste(json::uye(ham_, "kategoriler"))) l << deger::metinHali(e);
  return l;
}

// Replaces the whole list; nothing of the earlier choice is kept.
void EkranSlaydi::kategorilerYaz(const QStringList &l) {
  Json a = Json::array();
  for (const QString &x : l) a.push_back(json::ss(x));
  ham_["kategoriler"] = a;
}

namespace {
// Gives a whole number only for a JSON number that is finite and within 9e15: 12.9 becomes 12, the
// text "12" becomes nullopt. The range is tested before the cast, since casting a double that does
// not fit is undefined.
std::optional<qint64> _ekranSayisi(const Json &d) {
  if (!d.is_number()) return std::nullopt;
  const double v = d.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return std::nullopt;
  return static_cast<qint64>(std::trunc(v));
}
}  // namespace

std::optional<qint64> EkranSlaydi::sutun() const { return _ekranSayisi(json::uye(ham_, "sutun")); }
void EkranSlaydi::sutunYaz(int n) {
  // 0 removes the key instead of storing it, so sutun() then gives nullopt and not 0. Erasing a
  // key that is not there does no harm.
  if (n == 0)
    ham_.erase("sutun");
  else
    ham_["sutun"] = n;
}
bool EkranSlaydi::gorselli() const { return json::dogruMu(json::uye(ham_, "gorselli")); }
void EkranSlaydi::gorselliYaz(bool b) { ham_["gorselli"] = b; }

// nullopt says that no colour was chosen, which differs from an empty text.
std::optional<QString> EkranSlaydi::renk() const {
  const Json &r = json::uye(ham_, "renk");
  if (r.is_null()) return std::nullopt;
  return deger::metinHali(r);
}

void EkranSlaydi::renkYaz(const QString &r) { ham_["renk"] = json::ss(r); }

QString EkranSlaydi::yol() const { return deger::metinHali(json::uye(ham_, "yol")); }

QString EkranSlaydi::gorselAdresi() const {
  // The store must be the one ekranGorseliYukle uploads to, or a picture just uploaded would not
  // be found.
  return Agac::dosyaAdresi(QStringLiteral("urun-gorselleri"), yol());
}

// Reads the screens, the broadcasts with their slides and the business number. nullopt means that
// the answer was no object; single entries that are no objects are skipped.
std::optional<EkranDurumu> ekranDurumuOku(const Json &c) {
  if (!c.is_object()) return std::nullopt;
  EkranDurumu d;
  for (const Json &e : json::liste(json::uye(c, "ekranlar"))) {
    if (!e.is_object()) continue;
    DijitalEkran k;
    k.kimlik = json::uye(e, "id");
    k.idMetni = deger::metinHali(k.kimlik);
    // Only a screen with a numeric id can be removed. The raw id is kept beside its text form,
    // because ekranKaldir and ekranYayiniSec send it back unchanged.
    k.kaldirilabilir = k.kimlik.is_number();
    k.ad = deger::metinHali(json::uye(e, "ad"));
    k.anahtar = deger::metinHali(json::uye(e, "anahtar"));
    const Json &son = json::uye(e, "sonGorulme");
    if (son.is_number()) k.sonGorulme = son.get<double>();
    k.yayinId = _ekranSayisi(json::uye(e, "yayinId"));
    d.ekranlar << std::move(k);
  }
  for (const Json &y : json::liste(json::uye(c, "yayinlar"))) {
    if (!y.is_object()) continue;
    EkranYayini k;
    k.kimlik = json::uye(y, "id");
    k.idMetni = deger::metinHali(k.kimlik);
    // The broadcast's id is held raw, as text and as a number; the last is nullopt when the id is
    // no number.
    k.id = _ekranSayisi(k.kimlik);
    k.ad = deger::metinHali(json::uye(y, "ad"));
    k.kaynak = deger::metinHali(json::uye(y, "kaynak"));
    k.sureMetni = deger::metinHali(json::uye(y, "sureSn"));
    // The duration is kept as text for display and as a number for the editor, which is missing
    // when the value is no number.
    k.sure = _ekranSayisi(json::uye(y, "sureSn"));
    k.yonMetni = deger::metinHali(json::uye(y, "yon"));
    k.dikey = json::uye(y, "yon") == Json("dikey");
    k.benim = json::dogruMu(json::uye(y, "benim"));
    for (const Json &p : json::liste(json::uye(y, "paylasim"))) k.paylasim << deger::metinHali(p);
    const QList<Json> slaytlar = json::liste(json::uye(y, "slaytlar"));
    // Counts every entry of the slide list, also those the loop below skips: [{…}, 5] gives a
    // count of 2 and one slide.
    k.slaytSayisi = int(slaytlar.size());
    for (const Json &s : slaytlar) {
      if (!s.is_object()) continue;
      // A new map per slide: nothing is shared with another read.
      Json kopya = Json::object();
      for (auto it = s.begin(); it != s.end(); ++it) kopya[it.key()] = it.value();
      k.slaytlar << EkranSlaydi(std::move(kopya));
    }
    d.yayinlar << std::move(k);
  }
  d.firmaNo = deger::metinHali(json::uye(c, "firmaNo"));
  return d;
}

// The screen calls return the raw answer; mapping it is a separate step, done by ekranDurumuOku.
QCoro::Task<Json> ekranlarim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("ekranlarim"), json::nesne("f", json::ss(kod)));
}

QCoro::Task<Json> ekranEkle(QString kod, QString ad, std::optional<EkranYayini> ilk) {
  Json a = json::nesne("f", json::ss(kod));
  a["ad"] = json::ss(ad);
  // The first broadcast is named by its raw id, exactly as it was read; without one the field goes
  // as null.
  a["yayin"] = ilk ? ilk->kimlik : Json();
  co_return co_await Agac::rpc(QStringLiteral("ekran_ekle"), std::move(a));
}

QCoro::Task<Json> ekranYayiniSil(QString kod, EkranYayini yayin) {
  Json a = json::nesne("f", json::ss(kod));
  a["id"] = yayin.kimlik;
  co_return co_await Agac::rpc(QStringLiteral("ekran_yayini_sil"), std::move(a));
}

QCoro::Task<Json> ekranYayiniSec(QString kod, DijitalEkran ekran, std::optional<qint64> yayin) {
  Json a = json::nesne("f", json::ss(kod));
  a["ekran"] = ekran.kimlik;
  // No broadcast is sent as null, so the screen's choice can also be emptied.
  a["yayin"] = yayin ? Json(*yayin) : Json(nullptr);
  co_return co_await Agac::rpc(QStringLiteral("ekran_yayini_sec"), std::move(a));
}

// Saves a broadcast as a whole: name, slides, duration, direction and shares go together, so `y`
// must hold the complete state and not just the changes.
QCoro::Task<Json> ekranYayiniKaydet(QString kod, std::optional<qint64> id, EkranYayiniYazimi y) {
  Json g = Json::object();
  g["ad"] = json::ss(y.ad);
  Json sl = Json::array();
  // The slides go out as their raw maps, in the order of the list.
  for (const EkranSlaydi &s : y.slaytlar) sl.push_back(s.ham());
  g["slaytlar"] = sl;
  g["sureSn"] = y.sure;
  g["yon"] = json::ss(y.yon);
  Json p = Json::array();
  for (const QString &e : y.paylasim) p.push_back(json::ss(e));
  g["paylasim"] = p;
  Json a = json::nesne("f", json::ss(kod));
  // Without an id the field is null, which is how a broadcast not saved before is sent.
  a["id"] = id ? Json(*id) : Json(nullptr);
  a["g"] = std::move(g);
  co_return co_await Agac::rpc(QStringLiteral("ekran_yayini_kaydet"), std::move(a));
}

QCoro::Task<Json> ekranKaldir(QString kod, DijitalEkran ekran) {
  // A screen is deleted through the same call as a terminal, by its raw id.
  co_return co_await stok_verisi::elTerminaliSil(kod, ekran.kimlik);
}

// `yol` must be the same path that gorselSlaydi gets, as the slide finds its picture by it. The
// content type is fixed, so the bytes have to be JPEG.
QCoro::Task<> ekranGorseliYukle(QString yol, QByteArray jpeg) {
  co_await Agac::dosyaYukle(QStringLiteral("urun-gorselleri"), yol, jpeg, QStringLiteral("image/jpeg"));
}

QCoro::Task<std::optional<QStringList>> ekranKategorileri(QString kod) {
  // Without the catalogue the price-list slides offer no category.
  const std::optional<QList<KatalogKategorisi>> katalog = co_await sessizKatalog(std::move(kod));
  // nullopt means that the catalogue could not be read; an empty list means that it has no named
  // category.
  if (!katalog) co_return std::nullopt;
  QStringList k;
  for (const KatalogKategorisi &g : *katalog)
    if (!g.ad.isEmpty()) k << g.ad;
  co_return k;
}

// --- The import box

QCoro::Task<std::optional<QList<OncekiAktarim>>> iceAktarimlari(QString kod) {
  // Has three outcomes: a failed call gives nullopt and stays silent, a null answer gives an empty
  // list, and an answer of another shape is an error the caller sees.
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("ice_aktarimlarim"), json::nesne("f", json::ss(kod)));
  } catch (...) {
    // A side view's read: the box keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Önceki aktarımlar okunamadı.");
  QList<OncekiAktarim> l;
  for (const Json &a : json::haritalar(c)) l << oncekiAktarim(a);
  co_return l;
}

QCoro::Task<> iceAktarimiGeriAl(QString kod, OncekiAktarim a) {
  // Only the id is sent from the record; its other fields are for display.
  co_await ice_aktarim::geriAl(kod, json::nesne("id", a.id));
}

// As with the imports, a failed call stays silent. Here null is an error too, because the answer
// must be an object that holds the list and the business's name and number.
QCoro::Task<std::optional<KuryeDavetleri>> kuryeDavetleri(QString kod) {
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("kurye_davetlerim"), json::nesne("f", json::ss(kod)));
  } catch (...) {
    // A side view's read: the box keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
  if (!c.is_object()) throw std::runtime_error("Kurye davetleri okunamadı.");
  KuryeDavetleri d;
  for (const Json &k : json::haritalar(json::uye(c, "liste")))
    d.liste << KuryeDaveti{deger::yazi(k, "ad"), deger::yazi(k, "tel"), deger::yazi(k, "durum")};
  d.firmaAdi = deger::yazi(c, "firmaAdi");
  d.firmaNo = deger::yazi(c, "firmaNo");
  co_return d;
}

// JSON keys are texts, so the column numbers are turned back into ints: {"3": "ad"} gives (3,
// "ad"), and a key that is no number is skipped. The pairs come in the map's own order and are not
// sorted by column.
QList<QPair<int, QString>> sutunEslestirmesiOku(const Json &c) {
  QList<QPair<int, QString>> l;
  const Json &e = json::harita(json::uye(c, "eslestirme"));
  for (auto it = e.begin(); it != e.end(); ++it) {
    bool tamam = false;
    const int sutun = json::qs(it.key()).toInt(&tamam);
    if (tamam) l.append({sutun, deger::metinHali(it.value())});
  }
  return l;
}

// Reads a map of maps: {"tur": {"A": "x"}} gives one pair of "tur" and a table with the row ("A",
// "x"). A field whose value is no map is skipped, while an empty map gives a field with an empty
// table.
QList<QPair<QString, QList<QPair<QString, QString>>>> degerEslestirmesiOku(const Json &c) {
  QList<QPair<QString, QList<QPair<QString, QString>>>> l;
  const Json &d = json::harita(json::uye(c, "degerler"));
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (!it.value().is_object()) continue;
    QList<QPair<QString, QString>> tablo;
    for (auto i2 = it.value().begin(); i2 != it.value().end(); ++i2)
      tablo.append({json::qs(i2.key()), ice_aktarma::hucreMetni(i2.value())});
    l.append({json::qs(it.key()), std::move(tablo)});
  }
  return l;
}

QList<OzellikOnerisi> ozellikOnerileriOku(const Json &liste) {
  QList<OzellikOnerisi> l;
  for (const Json &e : json::haritalar(liste))
    l << OzellikOnerisi{json::uye(e, "id"),
                        json::metin(json::uye(e, "konu")),
                        json::metin(json::uye(e, "metin")),
                        json::metin(json::uye(e, "durum")),
                        json::metin(json::uye(e, "yanit")),
                        json::msMi(json::uye(e, "zaman"))};
  return l;
}

// nullopt stands only for a failed call; the caller can tell it from a list without suggestions.
QCoro::Task<std::optional<QList<OzellikOnerisi>>> ozellikOnerileri(QString kod) {
  Json c;
  try {
    c = co_await Agac::rpc(QStringLiteral("ozellik_onerilerim"), json::nesne("f", json::ss(kod)));
  } catch (...) {
    // A side view's read: the box keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
  co_return ozellikOnerileriOku(c);
}

QCoro::Task<> ozellikOner(QString kod, QString metin, std::optional<QString> konu, QString arama) {
  Json a = json::nesne("f", json::ss(kod), "metin", json::ss(metin));
  // A missing topic and an empty search text are both sent as null, so the fields are present in
  // each request.
  a["konu"] = konu ? Json(json::ss(*konu)) : Json();
  a["arama"] = arama.isEmpty() ? Json() : Json(json::ss(arama));
  co_await Agac::rpc(QStringLiteral("ozellik_oner"), std::move(a));
}

QCoro::Task<> ozellikOnerisiniGeriAl(QString kod, Json id) {
  Json a = json::nesne("f", json::ss(kod));
  a["oneri"] = std::move(id);
  co_await Agac::rpc(QStringLiteral("ozellik_onerisini_geri_al"), std::move(a));
}

}  // namespace isletme_ayar_arka
