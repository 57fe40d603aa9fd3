// The shared courier pools and the delivery pools of a courier organisation,
// as several screens read and write them: the business's pool memberships
// ("ortak_havuzlarim"), the pools' region maps ("ortak_havuz_haritalari"),
// the organisation of a courier firm ("kurye_firmasi_kurumu"), a pool's state
// with its regions ("araci_havuzu_durumu") and the writing of one region
// ("araci_havuzu_bolge_yaz"), and a business's asking to join a pool and its
// answer to a pool's invitation. The shared pools screen's reads (the
// memberships and nearby pools, the courier badges, the kinds of business,
// the general pool) come as records; a few other answers as received, for
// the screen's own rules. Failures reach the caller.
//
// The procedures several files call live in `veri/ortak_havuz`
// (`ortak_havuz::havuzlarim`, `haritalar`; `araci_havuzu::kurum`, `durum`,
// `bolgeYaz`).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"

namespace ortak_havuz {

// The memberships, limits, nearby pools and settings of business `f`.
QCoro::Task<Json> havuzlarim(QString f);
// Every pool with its regions ("havuz", "ad", "bolgeler", "bekleyenTalep").
QCoro::Task<Json> haritalar(QString f);
// One pool of the region maps, with its regions. Texts as received (a
// number as its digits), empty when missing.
struct HaritaBolgesi {
  QString ad;
  Json cizgi;  // the outline as received, for the geometry rules
};
struct HaritaHavuzu {
  QString kod, ad;
  QList<HaritaBolgesi> bolgeler;  // the map items of "bolgeler"
  bool bekleyenTalep = false;     // a border request of the business waits
};
// The map items of a region maps answer, in order; anything else is skipped.
QList<HaritaHavuzu> haritaHavuzlari(const Json &cevap);
// `haritalar` read so; an answer that is neither a list nor empty fails with
// "Havuz haritaları okunamadı.".
QCoro::Task<QList<HaritaHavuzu>> haritaHavuzlariOku(QString f);
// "ortak_havuz_sinir_talep" {"f", "h", "cizgi", "notu"}: asks the founder of
// pool `h` to extend its border to the drawn area `cizgi`.
QCoro::Task<> sinirTalebi(QString f, QString h, Json cizgi, QString notu);
// One request of a business to extend pool `h`'s border.
struct SinirIstegi {
  Json id;         // as received, sent back with the decision
  QString kimlik;  // the id as text
  QString firmaAd, notu;
  Json zaman;  // as received, for its time text
  Json cizgi;  // the area asked for, as received
};
// The map items of a requests answer, in order; anything else is skipped.
QList<SinirIstegi> sinirIstekleri(const Json &cevap);
// "ortak_havuz_sinir_talepleri_listesi" {"f", "h"}; failures reach the caller.
QCoro::Task<QList<SinirIstegi>> sinirIstekleriOku(QString f, QString h);
// "ortak_havuz_sinir_karar" {"f", "h", "id", "kabul"}.
QCoro::Task<> sinirKarari(QString f, QString h, Json id, bool kabul);
// A member's routing request: how its packages go to the pool.
struct Yonlendirme {
  QString mod;                        // "tumu", "secili", "oncele"; empty when missing
  bool dolu = true;                   // keep while the own couriers are busy (missing: yes)
  std::optional<QString> dk, uzakKm;  // as received, when there
};
Yonlendirme yonlendirme(const Json &istek);
// The request to send: "dolu" and "dk" only when given.
Json yonlendirmeYaz(const QString &mod, std::optional<bool> dolu, std::optional<long long> dk,
                    std::optional<Json> uzakKm);
// The rules the founder sets for such requests.
struct YonlendirmeKurallari {
  bool onceleYok = false;    // "onceleIzin" is false
  Json enCokDk, enAzUzakKm;  // as received, for the number rules
  QString paket;             // "mecburi" when every package must go
};
YonlendirmeKurallari yonlendirmeKurallari(const Json &kurallar);
// "firma_havuz_ayari_kaydet" {"firma", "istek"}.
QCoro::Task<> yonlendirmeKaydet(QString firma, Json istek);
// Saves the business's own service area: `cizgi` a list of {"lat", "lng"},
// or null to remove it ("firma_calisma_alani_kaydet").
QCoro::Task<> calismaAlaniKaydet(QString f, Json cizgi);
// "ortak_havuza_katil" {"f", "h"} as the caller builds it: asks the pool `h`
// to take the business in.
QCoro::Task<Json> katil(Json arguman);
// "ortak_havuz_daveti_yanitla" {"f", "h", "kabul"} as the caller builds it:
// joins the pool `h` that invited the business, or refuses (a request of its
// own is withdrawn so too).
QCoro::Task<Json> davetiYanitla(Json arguman);

// The founder's and the members' writes, each with the argument map as the
// caller builds it ("f" first) and the answer as received:
// "ortak_havuz_kur_sartli" {"ad", "gorunurluk", "k"} founds a pool (the
// answer is its code); "ortak_havuz_ayarla" {"h", "ad", "gorunurluk"} and
// "ortak_havuz_kurallari" {"h", "k"} edit it; "ortak_havuzu_sil" {"h"};
// "ortak_havuz_davet" {"h", "numara"}; "ortak_havuz_istek_karar" {"h",
// "firma", "onay"}; "ortak_havuzdan_cikar" {"h", "firma"} (a member out, or
// an invitation back); "ortak_havuzdan_ayril" {"h"}; and
// "ortak_havuz_gorunum_kaydet" {"h", "gorunum"}.
QCoro::Task<Json> kur(Json arguman);
QCoro::Task<Json> ayarla(Json arguman);
QCoro::Task<Json> kurallariYaz(Json arguman);
QCoro::Task<Json> sil(Json arguman);
QCoro::Task<Json> davetEt(Json arguman);
QCoro::Task<Json> istekKarari(Json arguman);
QCoro::Task<Json> cikar(Json arguman);
QCoro::Task<Json> ayril(Json arguman);
QCoro::Task<Json> gorunumKaydet(Json arguman);
// The kinds of business a pool may admit ("is_profili_katalogu"): the map
// items of the answer, in order.
QCoro::Task<QList<Json>> isProfilleri();
// How many border requests wait for the pools `f` founded
// ("ortak_havuz_sinir_talep_sayisi"), as received.
QCoro::Task<Json> sinirTalepSayisi(QString f);
// The courier counts of `f`'s pools by pool code ("ortak_havuz_kurye_durumu"),
// as received.
QCoro::Task<Json> kuryeDurumlari(QString f);

// The shared pools screen's records. Texts are as received (a number as its
// digits), empty when missing, unless said otherwise.
//
// A pool's rules as its one-line text and the edit form read them.
struct HavuzKurali {
  QStringList turler;                    // the kinds' codes in "kurallar"."turler"
  std::optional<QStringList> turAdlari;  // "turAdlari" when it is a list
  std::optional<QString> paket;          // "kurallar"."paket"; none when missing or null
  Json firmaSiniri;                      // the pool's limit as a number, null when unreadable
  QString firmaSiniriMetni, kuryeSiniriMetni;
};
// A routing request as its summary reads it.
struct IstekOzeti {
  std::optional<QString> mod;  // none when missing or null
  bool dolu = false;           // only an exact true
  std::optional<QString> dk;   // none when missing or null
  Json uzakKm;                 // as received, for the distance text
};
// A routing request; none when it is no map.
std::optional<IstekOzeti> istekOzeti(const Json &istek);
// A member of a pool the business founded.
struct HavuzUyesi {
  QString firma, ad;
  bool kuran = false, tek = false;
  QString kurye;                   // the courier count; "0" when missing
  std::optional<IstekOzeti> ayar;  // its routing request
};
// A business waiting on a pool: asking to join ("istek") or invited.
struct HavuzBekleyeni {
  QString firma, ad;
  QString durum;  // a text only
};
// One membership of the business (a member, an invitation or its own request).
struct Uyelik {
  QString havuz, ad, kategori, kuranAd, gorunurluk, gorunumum;
  QString durum;  // "uye", "davet", "istek": a text only
  bool sahip = false, ana = false, tek = false;
  HavuzKurali kural;
  std::optional<Json> kurallar;  // the rules map as received, for the routing editor
  // The limits the edit form starts from: "sinirlar" when it is a map, else
  // the pool's own limits.
  QString formFirmaSiniri, formKuryeSiniri;
  QList<HavuzUyesi> uyeler;
  QList<HavuzBekleyeni> bekleyenler;
};
// A public pool near the business.
struct YakinHavuz {
  QString havuz, ad, kuranAd, yer;
  std::optional<QString> kategori;  // none when missing or null
  bool turUygunDegil = false;       // "turUygun" is exactly false
  Json uye, kuryeSayisi;            // the counts as numbers, null when unreadable
  Json km;                          // as received, for the distance text
  HavuzKurali kural;
};
// The memberships, limits, nearby pools and settings of the business.
struct Havuzlarim {
  QList<Uyelik> uyelikler;         // the map items, in order
  std::optional<QString> profil;   // the business's kind, when a text
  Json uyelikSayisi, enCokUyelik;  // as numbers, null when unreadable
  QString uyelikSayisiMetni;
  bool eskiHavuz = false;                      // the business is in a pool of the older kind
  Json calismaAlani;                           // the own service area as received
  Json ayar;                                   // the business's routing request as received (a map or null)
  std::optional<IstekOzeti> ayarOzeti;         // the same, read
  QString firmaSiniriIpucu, kuryeSiniriIpucu;  // the server's limits ("sunucuSiniri")
  QList<YakinHavuz> yakindakiler;              // the map items, in order
};
HavuzKurali havuzKurali(const Json &kayit);
Uyelik uyelik(const Json &kayit);
YakinHavuz yakinHavuz(const Json &kayit);
// A null answer has nothing.
Havuzlarim havuzlarimOf(const Json &cevap);
// `havuzlarim` read so; an answer that is neither a map nor null fails with
// "Ortak havuzlar okunamadı.", so that the pools shown before stay.
QCoro::Task<Havuzlarim> havuzlarimOku(QString f);
// One kind of business of the catalogue.
struct IsProfili {
  QString profil, ad;
};
// `isProfilleri` read so.
QCoro::Task<QList<IsProfili>> isProfilleriOku();
// `sinirTalepSayisi` as a whole count; 0 when unreadable.
QCoro::Task<int> sinirTalepSayisiOku(QString f);
// A pool's courier badge: how busy it is and its counts (none when a count
// cannot be read as one).
struct KuryeDurumu {
  QString yogunluk;  // "sari", "kirmizi", anything else green
  std::optional<QString> yazili, mesaide, dolu;
};
// The map members of the counts answer by pool code; none for anything else.
QHash<QString, KuryeDurumu> kuryeDurumlariOf(const Json &cevap);
QCoro::Task<QHash<QString, KuryeDurumu>> kuryeDurumlariOku(QString f);
// The general pool state of the business.
struct GenelHavuz {
  QString durum;  // "uye" a member, "istek" an application waiting: a text only
  QString havuzAdi;
};
// `genel_havuz::durum` read so: none when the answer is no map.
QCoro::Task<std::optional<GenelHavuz>> genelHavuzOku(QString f);

}  // namespace ortak_havuz

namespace araci_havuzu {

// The organisation of the courier firm `f` (a map with "kod"), never made
// anew by the read.
QCoro::Task<Json> kurum(QString f);
// The code of that organisation; empty when the answer has none.
QCoro::Task<QString> kurumKodu(QString f);
// The state of the pool `kurum`: its regions under "bolgeler".
QCoro::Task<Json> durum(QString kurum);
// One region of a pool's state.
struct Bolge {
  Json id;         // as received, written back with the region
  QString kimlik;  // the id as text
  QString ad, tur;
  Json cizgi;  // the outline as received, for the geometry rules
};
// The map items of the state's "bolgeler", in order.
QList<Bolge> bolgeler(const Json &durum);
// `durum` read so; failures reach the caller.
QCoro::Task<QList<Bolge>> bolgeleriOku(QString kurum);
// A pool's state as its zones panel shows it.
struct HavuzDurumu {
  bool var = false;                 // the pool is there; only an exact true counts
  QList<Bolge> bolgeler;            // as `bolgeler` reads them
  std::optional<Json> teslimKm;     // the delivery margin in km as received, when the state names one
  std::optional<Json> teslimCizgi;  // the drawn delivery area as received, when the state names one
  Json alanSiniri;                  // the largest drawn region in km² ("sinir"."alanKm2") as received
};
HavuzDurumu havuzDurumu(const Json &durum);
// `durum` read so: none for a null answer; an answer that is no map fails
// with "Havuz durumu okunamadı.", so that the state shown before stays.
QCoro::Task<std::optional<HavuzDurumu>> havuzDurumuOku(QString kurum);
// `bolgeYaz` with its keys in their order; `bolge` null for a new region.
QCoro::Task<> bolgeKaydet(QString kurum, Json bolge, QString ad, Json cizgi, QString tur);
// Writes one region; `arg` holds "kurum", "bolge" (null for a new region),
// "ad", "cizgi" and "tur". The answer is the region's number.
QCoro::Task<Json> bolgeYaz(Json arg);
// Deletes one region; `arg` holds "kurum" and "bolge" ("araci_havuzu_bolge_sil").
QCoro::Task<> bolgeSil(Json arg);
// Stores the pool's delivery area; `arg` holds "kurum", "km" and the corners
// ("araci_havuzu_teslim_kaydet").
QCoro::Task<> teslimKaydet(Json arg);
// The pools of the organisation `kurum` ("araci_havuzlari_listesi"): the map
// items of the answer, in order; anything else is skipped, null has none. An
// answer that is neither a list nor null fails with "Havuz listesi
// okunamadı.", so that the list shown before stays.
QCoro::Task<QList<Json>> havuzlar(QString kurum);
// One pool of that list with its regions.
struct KurumHavuzu {
  QString kod, ad;        // texts as received (a number as its digits)
  QList<Bolge> bolgeler;  // as `bolgeler` reads them
};
KurumHavuzu kurumHavuzu(const Json &havuz);
// `havuzlar` read so.
QCoro::Task<QList<KurumHavuzu>> kurumHavuzlari(QString kurum);

}  // namespace araci_havuzu
