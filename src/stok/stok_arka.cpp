/*
 * Turns the backend's JSON answers into the structs the stock views show, and the views' values
 * into the arguments of backend calls. The readers (such as `mutfakKalemi` or `marketKalemi`) take
 * a `Json` and send nothing. The coroutines take their parameters by value, since they may outlive
 * the caller's own, await a call and hand its answer to the matching reader. A missing value and a
 * zero are kept apart where the views need it, so which number reader a field uses matters. The
 * last part asks open product databases about a barcode one after another, and there a failure
 * means "try the next", not an error.
 */
#include "stok/stok_arka.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/ayarlar.h"
#include "platform/duz_istemci.h"
#include "veri/stok.h"
#include "veri/urunler.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace stok_arka {

namespace {

// The argument object of the two calls sent here directly through `Agac::rpc`; the business code
// travels under "f" and each caller adds its own members.
Json fIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

// A whole amount goes as an integer ("2", not "2.0"), any other as it is.
Json miktarDegeri(double d) {
  // Below 9e15 a whole double is exact and fits a `qint64`, so the cast loses nothing: 2.0 goes as
  // 2, while 2.5, infinity and NaN fail a test and stay doubles.
  if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9e15) return qint64(d);
  return d;
}

// Callers that must tell a missing member from a text test `is_null` themselves, as `farkSatiri`
// does for "ad".
QString metinOf(const Json &k, std::string_view ad) { return deger::metinHali(json::uye(k, ad)); }

// A number or a number's text, else 0.
double sayiOf(const Json &k, std::string_view ad) { return stok_ortak::sN(json::uye(k, ad)); }

// Nothing for null or a missing member, else the value as a number (0 when
// it is none).
std::optional<double> secimliSayi(const Json &k, std::string_view ad) {
  const Json &d = json::uye(k, ad);
  if (d.is_null()) return std::nullopt;
  // A member that is present but holds no number gives 0 here, not nothing; `yalnizSayi` and
  // `sayiMi` are the stricter readers.
  return stok_ortak::sN(d);
}

// "miktar" and "eklenen" stay optional, so an amount that was not given is not taken for a counted
// 0; "zaman" falls back to 0.
FarkSatiri farkSatiri(const Json &k) {
  FarkSatiri s;
  s.durum = metinOf(k, "durum");
  s.miktar = secimliSayi(k, "miktar");
  s.eklenen = secimliSayi(k, "eklenen");
  s.birim = metinOf(k, "birim");
  if (!json::uye(k, "ad").is_null()) s.ad = metinOf(k, "ad");
  s.metin = metinOf(k, "metin");
  s.zaman = sayiOf(k, "zaman");
  return s;
}

// Shared by an order's deliveries and the unmatched days, which both carry their lines under
// "satirlar".
QList<FarkSatiri> farkSatirlari(const Json &k) {
  QList<FarkSatiri> l;
  for (const Json &s : json::liste(json::uye(k, "satirlar"))) l << farkSatiri(s);
  return l;
}

}  // namespace

std::optional<QString> profilAdi(const std::optional<Json> &profil) {
  // No profile record at all gives nothing before its "profil" member is looked at.
  if (!profil) return std::nullopt;
  return deger::yaziDegeri(json::uye(*profil, "profil"));
}

// A count that is missing or no number becomes 0, so an odd answer reads as "nothing created" and
// does not throw.
UrunlerdenSonuc urunlerdenSonuc(const Json &cevap) {
  const Json &m = json::harita(cevap);
  return {sayiOf(m, "urun"), sayiOf(m, "malzeme")};
}

QCoro::Task<UrunlerdenSonuc> urunlerdenOlustur(QString kod, double baslangic) {
  Json a = fIstegi(kod);
  // Goes through `miktarDegeri`, so a starting amount of 10 is sent as the integer 10 and not as
  // 10.0.
  a["baslangic"] = miktarDegeri(baslangic);
  const Json cevap = co_await Agac::rpc(QStringLiteral("stok_urunlerden_olustur"), a);
  co_return urunlerdenSonuc(cevap);
}

// The id is kept as raw `Json`, the form in which `depoTerminaliSil` takes it back.
DepoTerminali depoTerminali(const Json &kayit) {
  DepoTerminali t;
  t.id = json::uye(kayit, "id");
  t.ad = metinOf(kayit, "ad");
  t.anahtar = metinOf(kayit, "anahtar");
  const Json &son = json::uye(kayit, "sonGorulme");
  // Without a numeric "sonGorulme" the field keeps its default; a 0 from `sN` would otherwise look
  // like a real time.
  if (son.is_number()) t.sonGorulme = stok_ortak::sN(son);
  return t;
}

// The answer may list terminals of other kinds too; only objects whose "tur" is the text "depo"
// pass. The kind is checked to be a string before it is read as one.
QList<DepoTerminali> depoTerminalleri(const Json &cevap) {
  QList<DepoTerminali> l;
  for (const Json &t : json::liste(cevap)) {
    if (!t.is_object()) continue;
    const Json &tur = json::uye(t, "tur");
    if (tur.is_string() && json::metin(tur) == QLatin1String("depo")) l << depoTerminali(t);
  }
  return l;
}

// The terminal's key is the last part of the path and is appended exactly as the backend gave it.
QString depoAdresi(const DepoTerminali &t) {
  return ayarlar::webAdresi() + QStringLiteral("/depo/") + t.anahtar;
}

QCoro::Task<QList<DepoTerminali>> depoTerminalleriniOku(QString kod) {
  const Json cevap = co_await stok_verisi::elTerminallerim(std::move(kod));
  co_return depoTerminalleri(cevap);
}

// Adding and deleting answer with a terminal list just as reading does, so all three go through
// the same "depo" filter and the caller can replace its list with the result.
QCoro::Task<QList<DepoTerminali>> depoTerminaliEkle(QString kod, QString ad) {
  const Json cevap = co_await stok_verisi::depoTerminaliEkle(std::move(kod), std::move(ad));
  co_return depoTerminalleri(cevap);
}

QCoro::Task<QList<DepoTerminali>> depoTerminaliSil(QString kod, Json id) {
  const Json cevap = co_await stok_verisi::elTerminaliSil(std::move(kod), std::move(id));
  co_return depoTerminalleri(cevap);
}

// Reads one line of a phone receipt, for stored records and for the preview alike.
TelefonSatiri telefonSatiri(const Json &satir) {
  TelefonSatiri t;
  t.sira = int(json::tamSayi(json::uye(satir, "sira")));
  t.ad = metinOf(satir, "ad");
  t.metin = metinOf(satir, "metin");
  t.birim = metinOf(satir, "birim");
  t.durum = metinOf(satir, "durum");
  // Matched means that the line has a stock id; the stock's name is not asked, as `stokAdVar`
  // records separately whether there was one.
  t.eslesti = !json::uye(satir, "stokId").is_null();
  t.stokAd = metinOf(satir, "stokAd");
  t.stokAdVar = !json::uye(satir, "stokAd").is_null();
  t.stokBirim = metinOf(satir, "stokBirim");
  t.miktar = secimliSayi(satir, "miktar");
  // The amount's text is kept beside the number so that it can be shown as the backend wrote it;
  // it is filled only when there is an amount.
  if (t.miktar) t.miktarYazisi = metinOf(satir, "miktar");
  t.koliIci = secimliSayi(satir, "koliIci");
  t.eklenen = secimliSayi(satir, "eklenen");
  t.islendi = json::dogruMu(satir, "islendi");
  return t;
}

QList<TelefonSatiri> telefonSatirlari(const Json &kayit) {
  QList<TelefonSatiri> l;
  for (const Json &s : json::liste(json::uye(kayit, "satirlar")))
    if (s.is_object()) l << telefonSatiri(s);
  return l;
}

// The id is kept in three forms: raw for sending it back, as a number, and as text.
TelefonKaydi telefonKaydi(const Json &kayit) {
  TelefonKaydi k;
  k.id = json::uye(kayit, "id");
  k.no = json::tamSayi(k.id);
  k.idYazisi = metinOf(kayit, "id");
  k.metin = metinOf(kayit, "metin");
  k.durum = metinOf(kayit, "durum");
  k.kaynak = metinOf(kayit, "kaynak");
  k.zaman = sayiOf(kayit, "zaman");
  // The linked purchase order lies one level down, under "satinAlma"; an unlinked record gives
  // null here, and `bagliNo` is then left at its default.
  k.bagli = json::uye(json::uye(kayit, "satinAlma"), "id");
  if (k.bagli.is_number()) k.bagliNo = json::tamSayi(k.bagli);
  k.satirlar = telefonSatirlari(kayit);
  return k;
}

// Keeps the id raw, as a number and as text like `telefonKaydi`, so an option can be compared with
// a record's `bagli` or `bagliNo`.
SatinAlmaSecenegi satinAlmaSecenegi(const Json &siparis) {
  SatinAlmaSecenegi s;
  s.id = json::uye(siparis, "id");
  s.no = json::tamSayi(s.id);
  s.idYazisi = metinOf(siparis, "id");
  s.cariAd = metinOf(siparis, "cariAd");
  s.durum = metinOf(siparis, "durum");
  s.olusturma = sayiOf(siparis, "olusturma");
  return s;
}

// Accepts an answer of any shape: `harita` tells whether it was an object at all, and `kayit` is
// set only when the answer brings the record back. After an empty answer `telefonIsle` passes
// `true` in, so `harita` is false and `kalan` is 0.
IslemeSonucu islemeSonucu(const Json &cevap) {
  IslemeSonucu s;
  s.harita = cevap.is_object();
  const Json &kayit = json::uye(cevap, "kayit");
  if (kayit.is_object()) s.kayit = kayit;
  s.islenen = metinOf(cevap, "islenen");
  s.kalanYazisi = metinOf(cevap, "kalan");
  s.kalan = sayiOf(cevap, "kalan");
  s.siparisTeslim = !json::uye(cevap, "siparisTeslim").is_null();
  return s;
}

namespace {
// Elements that are no objects are dropped, so the readers that follow get only records.
QList<Json> haritaListesi(const Json &liste) {
  QList<Json> l;
  for (const Json &e : json::liste(liste))
    if (e.is_object()) l << e;
  return l;
}
}  // namespace

// Hands the records on as raw `Json`; `telefonKaydi` turns one into its struct. An empty list is a
// valid answer and gives no records.
QCoro::Task<QList<Json>> telefonKayitlariniOku(QString kod, bool hepsi) {
  const Json cevap = co_await stok_verisi::telefonKayitlarim(std::move(kod), hepsi);
  // Anything but a list would show as "no records": a fault, not an answer.
  if (!cevap.is_array()) throw std::runtime_error("Telefon kayıtları okunamadı.");
  co_return haritaListesi(cevap);
}

// Never fails towards its caller for a failed call: both an exception and an answer that is no
// list end as "no options", unlike `telefonKayitlariniOku`, which throws for the latter.
QCoro::Task<QList<Json>> satinAlmaSecenekleriniOku(QString kod) {
  Json cevap;
  try {
    cevap = co_await stok_verisi::satinAlmalarim(std::move(kod));
  } catch (...) {
    // The choice of a record's purchase order then offers none; the records
    // themselves stay readable.
    co_return {};
  }
  co_return haritaListesi(cevap);
}

// The preview's answer carries its lines under "satirlar" like a stored record, so the same reader
// serves both.
QCoro::Task<QList<TelefonSatiri>> telefonOnizle(QString kod, QString metin) {
  const Json cevap = co_await stok_verisi::telefonOnizle(std::move(kod), std::move(metin));
  co_return telefonSatirlari(cevap);
}

QCoro::Task<> telefonKaydet(QString kod, QString metin) {
  (void)co_await stok_verisi::telefonKaydet(std::move(kod), std::move(metin));
}

namespace {
// The common path of the calls that act on one phone record: the procedure's name, the record's id
// and the call's own members.
QCoro::Task<Json> kayitCagrisi(QString yordam, QString kod, Json kayit, Json alanlar) {
  Json c = co_await stok_verisi::telefonKaydiCagrisi(std::move(yordam), std::move(kod), std::move(kayit),
                                                     std::move(alanlar));
  // A call that succeeds without an answer returns null; `true` stands in for it, so a caller
  // never gets null as the result of a finished call.
  if (c.is_null()) c = true;
  co_return c;
}
}  // namespace

QCoro::Task<Json> telefonSatirDuzelt(QString kod, Json kayit, SatirDegisikligi d) {
  Json a = Json::object();
  a["sira"] = d.sira ? Json(*d.sira) : Json(nullptr);
  if (d.stok) a["stok"] = *d.stok;
  if (d.miktar) a["miktar"] = *d.miktar;
  if (d.birim) a["birim"] = json::ss(*d.birim);
  if (d.durum) a["durum"] = json::ss(*d.durum);
  // Sent only when the line is to be deleted; there is no "sil": false.
  if (d.sil) a["sil"] = true;
  co_return co_await kayitCagrisi(QStringLiteral("stok_telefon_satir_duzelt"), std::move(kod),
                                  std::move(kayit), std::move(a));
}

QCoro::Task<Json> telefonYenidenCoz(QString kod, Json kayit, QString metin) {
  Json a = Json::object();
  a["metin"] = json::ss(metin);
  co_return co_await kayitCagrisi(QStringLiteral("stok_telefon_yeniden_coz"), std::move(kod),
                                  std::move(kayit), std::move(a));
}

QCoro::Task<Json> telefonKaydiBagla(QString kod, Json kayit, Json satinAlma) {
  Json a = Json::object();
  // Arguments are spelled with an underscore, "satin_alma", while the record read back has
  // "satinAlma"; the two spellings are not interchangeable.
  a["satin_alma"] = std::move(satinAlma);
  co_return co_await kayitCagrisi(QStringLiteral("stok_telefon_kaydi_bagla"), std::move(kod),
                                  std::move(kayit), std::move(a));
}

// The one record call whose answer is taken apart here; the others hand the raw answer to their
// caller.
QCoro::Task<IslemeSonucu> telefonIsle(QString kod, Json kayit) {
  const Json c = co_await kayitCagrisi(QStringLiteral("stok_telefon_isle"), std::move(kod), std::move(kayit),
                                       Json::object());
  co_return islemeSonucu(c);
}

QCoro::Task<> telefonKaydiSil(QString kod, Json kayit) {
  (void)co_await kayitCagrisi(QStringLiteral("stok_telefon_kaydi_sil"), std::move(kod), std::move(kayit),
                              Json::object());
}

// Builds three independent lists from one answer: orders with their items and deliveries, products
// with their parts, and the days whose lines match no order. A list that is missing stays empty
// without affecting the other two.
TeslimFarklari teslimFarklari(const Json &cevap) {
  TeslimFarklari f;
  const Json &c = json::harita(cevap);
  for (const Json &s : json::liste(json::uye(c, "siparisler"))) {
    FarkSiparisi o;
    o.id = metinOf(s, "id");
    o.cariAd = metinOf(s, "cariAd");
    o.durum = metinOf(s, "durum");
    o.teslim = secimliSayi(s, "teslim");
    o.olusturma = sayiOf(s, "olusturma");
    // `SiparisKalemi` is filled by position, as are the other small structs here. Reordering its
    // fields in the header would put numbers into the wrong ones, and the compiler may not notice.
    for (const Json &u : json::liste(json::uye(s, "kalemler")))
      o.kalemler << SiparisKalemi{metinOf(u, "ad"), metinOf(u, "birim"), secimliSayi(u, "istenen"),
                                  secimliSayi(u, "gelen"), sayiOf(u, "fark")};
    for (const Json &t : json::liste(json::uye(s, "teslimatlar")))
      o.teslimatlar << Teslimat{sayiOf(t, "zaman"), metinOf(t, "durum"), farkSatirlari(t)};
    f.siparisler << o;
  }
  // The four amounts stay optional, so a product without, say, an "eksik" value differs from one
  // whose shortage is 0.
  for (const Json &u : json::liste(json::uye(c, "urunler"))) {
    FarkUrunu r;
    r.ad = metinOf(u, "ad");
    r.birim = metinOf(u, "birim");
    r.geldi = secimliSayi(u, "geldi");
    r.eksik = secimliSayi(u, "eksik");
    r.fazla = secimliSayi(u, "fazla");
    r.yanlis = secimliSayi(u, "yanlis");
    for (const Json &p : json::liste(json::uye(u, "parcalar")))
      r.parcalar << UrunParcasi{sayiOf(p, "zaman"), metinOf(p, "durum"), secimliSayi(p, "miktar"),
                                metinOf(p, "birim")};
    f.urunler << r;
  }
  // These lines belong to a day and not to an order, so the day's text takes the place of the
  // order's heading.
  for (const Json &g : json::liste(json::uye(c, "eslesmeyen")))
    f.eslesmeyen << EslesmeyenGun{metinOf(g, "gun"), farkSatirlari(g)};
  return f;
}

QCoro::Task<TeslimFarklari> teslimFarklariniOku(QString kod, int gun) {
  Json a = fIstegi(kod);
  a["gun"] = gun;
  const Json cevap = co_await Agac::rpc(QStringLiteral("stok_teslim_farklari"), a);
  co_return teslimFarklari(cevap);
}

// ---------------------------------------------------------------- kitchen stock

namespace {

// Nothing unless the member is a number.
std::optional<double> yalnizSayi(const Json &k, std::string_view ad) {
  // Stricter than `secimliSayi`, which turns unreadable text into 0. For "kacGun" that would
  // matter: 0 days colours the cell red, while no value leaves it green unless the item is
  // "azaldi".
  const Json &d = json::uye(k, ad);
  if (!d.is_number()) return std::nullopt;
  return stok_ortak::sN(d);
}

// An absent amount goes out as null, so the backend can tell "not given" from 0.
Json sayiYaDaBos(const std::optional<double> &s) { return s ? Json(*s) : Json(nullptr); }

}  // namespace

// Amounts the view can always show (stock, daily use, critical level) fall back to 0; "kacGun" and
// "birimFiyat" stay empty unless they are numbers, as 0 would be a statement of its own.
MutfakKalemi mutfakKalemi(const Json &kayit) {
  MutfakKalemi k;
  k.id = json::uye(kayit, "id");
  k.no = json::tamSayi(k.id);
  k.ad = metinOf(kayit, "ad");
  k.kategori = metinOf(kayit, "kategori");
  k.birim = metinOf(kayit, "birim");
  k.miktar = sayiOf(kayit, "miktar");
  k.gunluk = sayiOf(kayit, "gunluk");
  k.kritik = sayiOf(kayit, "kritik");
  k.kacGun = yalnizSayi(kayit, "kacGun");
  k.birimFiyat = yalnizSayi(kayit, "birimFiyat");
  k.azaldi = json::dogruMu(kayit, "azaldi");
  for (const Json &r : json::liste(json::uye(kayit, "receteler")))
    k.receteler << ReceteSatiri{json::uye(r, "urunId"), metinOf(r, "urun"), sayiOf(r, "miktar")};
  return k;
}

QList<MutfakKalemi> mutfakKalemleri(const Json &cevap) {
  // Null counts as an empty stock; any other answer that is no array throws. Every kitchen read
  // and write passes here, so without this a faulty answer would replace the shown list with an
  // empty one.
  if (!cevap.is_null() && !cevap.is_array()) throw std::runtime_error("Stok listesi okunamadı.");
  QList<MutfakKalemi> l;
  for (const Json &k : json::liste(cevap))
    if (k.is_object()) l << mutfakKalemi(k);
  return l;
}

// `kod` is passed on without a move here and in the other kitchen calls; it lives in this
// coroutine's frame until the awaited call is done.
QCoro::Task<QList<MutfakKalemi>> mutfakKalemleriniOku(QString kod) {
  co_return mutfakKalemleri(co_await stok_verisi::stoklarim(kod));
}

QCoro::Task<QList<MutfakKalemi>> mutfakKalemiKaydet(QString kod, Json id, QString ad, QString birim,
                                                    double kritik, QString grup,
                                                    std::optional<double> baslangic) {
  // Trimmed before the test, so a group of blanks only is sent as null and not as a group with an
  // empty name.
  grup = grup.trimmed();
  const Json kategori = grup.isEmpty() ? Json(nullptr) : Json(json::ss(grup));
  co_return mutfakKalemleri(co_await stok_verisi::kalemKaydet(kod, std::move(id), ad, birim, kritik, kategori,
                                                              sayiYaDaBos(baslangic)));
}

QCoro::Task<QList<MutfakKalemi>> mutfakKalemiSil(QString kod, Json id) {
  co_return mutfakKalemleri(co_await stok_verisi::kalemSil(kod, std::move(id)));
}

// The total paid is optional: without one null is sent, which is not the same as goods that cost
// 0.
QCoro::Task<QList<MutfakKalemi>> mutfakAlimi(QString kod, Json stok, double miktar,
                                             std::optional<double> tutar) {
  co_return mutfakKalemleri(co_await stok_verisi::alim(kod, std::move(stok), miktar, sayiYaDaBos(tutar)));
}

// Sends a movement; the overload below that takes only a `Json` reads one. The kind goes out
// unchecked, so the caller picks it.
QCoro::Task<QList<MutfakKalemi>> mutfakHareketi(QString kod, Json stok, QString tur, double miktar) {
  co_return mutfakKalemleri(co_await stok_verisi::hareket(kod, std::move(stok), tur, miktar));
}

// No price is sent as null, which differs from setting the price to 0.
QCoro::Task<QList<MutfakKalemi>> mutfakBirimFiyati(QString kod, Json stok, std::optional<double> fiyat) {
  co_return mutfakKalemleri(co_await stok_verisi::birimFiyati(kod, std::move(stok), sayiYaDaBos(fiyat)));
}

QCoro::Task<QList<MutfakKalemi>> mutfakRecetesi(QString kod, Json stok, Json urun, double miktar) {
  co_return mutfakKalemleri(co_await stok_verisi::recete(kod, std::move(stok), std::move(urun), miktar));
}

// Flattens the catalogue: each product becomes one row that repeats its category's name, in
// catalogue order. Two categories with 3 and 2 products give 5 rows; one without products gives
// none.
QList<ReceteUrunu> receteUrunleri(const Json &katalog) {
  QList<ReceteUrunu> l;
  for (const Json &k : json::liste(katalog)) {
    const QString kategori = metinOf(k, "kategori");
    for (const Json &u : json::liste(json::uye(k, "urunler")))
      l << ReceteUrunu{json::tamSayi(json::uye(u, "id")), metinOf(u, "ad"), kategori};
  }
  return l;
}

QCoro::Task<QList<ReceteUrunu>> receteUrunleriniOku(QString kod) {
  co_return receteUrunleri(co_await urunler::katalog(kod));
}

// Filled by position, so the order here must follow the fields of `MutfakHareketi`.
MutfakHareketi mutfakHareketi(const Json &kayit) {
  return {json::tamSayi(json::uye(kayit, "id")),
          sayiOf(kayit, "zaman"),
          metinOf(kayit, "tur"),
          sayiOf(kayit, "miktar"),
          metinOf(kayit, "kaynak"),
          metinOf(kayit, "notu")};
}

// The answer stays raw because the movements are merged and stored as `Json`;
// `sonMutfakHareketleri` makes structs only of the few that are shown.
QCoro::Task<Json> mutfakHareketleriYeni(QString kod, qint64 sonra) {
  co_return co_await stok_verisi::hareketlerYeni(kod, sonra);
}

// Expects the list oldest first and walks it from the back, so each item's movements come out
// newest first. With `enFazla` 8, an item with 10 movements keeps its last 8. The whole list is
// walked, as an item seldom moved may appear only near its start.
QHash<qint64, QList<MutfakHareketi>> sonMutfakHareketleri(const Json &liste, int enFazla) {
  QHash<qint64, QList<MutfakHareketi>> h;
  const Json &l = json::liste(liste);
  for (auto it = l.rbegin(); it != l.rend(); ++it) {
    const Json &s = json::uye(*it, "stok");
    if (!s.is_number()) continue;
    // Creates the item's entry on its first movement. The reference is used only in this round,
    // since a later insertion may move the entries.
    QList<MutfakHareketi> &k = h[json::tamSayi(s)];
    if (k.size() < enFazla) k << mutfakHareketi(*it);
  }
  return h;
}

// Gives one item the same movements in the same order as the map above, but stops once `enFazla`
// are found, which spares reading the older part of a long list.
QList<MutfakHareketi> sonMutfakHareketleri(const Json &liste, qint64 id, int enFazla) {
  QList<MutfakHareketi> k;
  const Json &l = json::liste(liste);
  for (auto it = l.rbegin(); it != l.rend() && k.size() < enFazla; ++it) {
    const Json &s = json::uye(*it, "stok");
    if (s.is_number() && json::tamSayi(s) == id) k << mutfakHareketi(*it);
  }
  return k;
}

// ---------------------------------------------------------------- shelf stock

Json yazilanSayi(const QString &metin) {
  // Text that is no number becomes null and not 0, so a price field left unfilled does not set a
  // price of 0.
  const auto s = alan_denetimi::sayiOku(metin);
  return s ? Json(*s) : Json(nullptr);
}

namespace {
// An unset id goes out as null; used for shelves and for the item's own id.
Json kimlik(const std::optional<qint64> &id) { return id ? Json(*id) : Json(nullptr); }
}  // namespace

// "kalem" is a whole number here, whereas in a barcode's answer the same name holds an item
// object.
QList<MarketRafi> marketRaflari(const Json &cevap) {
  QList<MarketRafi> l;
  for (const Json &r : json::liste(cevap))
    if (r.is_object())
      l << MarketRafi{json::tamSayi(json::uye(r, "id")), metinOf(r, "ad"), metinOf(r, "reyon"),
                      json::tamSayi(json::uye(r, "kalem"))};
  return l;
}

QCoro::Task<QList<MarketRafi>> marketRaflariniOku(QString kod) {
  const Json cevap = co_await stok_verisi::raflarim(std::move(kod));
  co_return marketRaflari(cevap);
}

namespace {
std::optional<double> sayiMi(const Json &k, std::string_view ad) {
  // Text is accepted as a number too, but what cannot be read stays empty and does not become 0,
  // unlike with `secimliSayi`.
  return json::gercekMi(json::uye(k, ad), json::Metinden::Evet);
}
}  // namespace

// Used for the rows of a page, the item found by a barcode and the answer to a stock action, so a
// change here reaches all three.
MarketKalemi marketKalemi(const Json &kayit) {
  MarketKalemi k;
  k.id = json::uye(kayit, "id");
  k.no = json::tamSayi(k.id);
  // A numeric id is what marks the item as stored; without one `kayitli` is false and `no` must
  // not be taken for an id.
  k.kayitli = k.id.is_number();
  k.ad = metinOf(kayit, "ad");
  k.kategori = metinOf(kayit, "kategori");
  k.barkod = metinOf(kayit, "barkod");
  k.birim = metinOf(kayit, "birim");
  k.raf = metinOf(kayit, "raf");
  k.reyon = metinOf(kayit, "reyon");
  const Json &rafId = json::uye(kayit, "rafId");
  if (rafId.is_number()) k.rafId = json::tamSayi(rafId);
  k.miktar = sayiMi(kayit, "miktar");
  k.kritik = sayiMi(kayit, "kritik");
  k.koliIci = sayiMi(kayit, "koliIci");
  k.alisFiyati = sayiMi(kayit, "alisFiyati");
  k.satisFiyati = sayiMi(kayit, "satisFiyati");
  k.azaldi = json::dogruMu(kayit, "azaldi");
  return k;
}

MarketSayfasi marketSayfasi(const Json &cevap) {
  const Json &kalemler = json::uye(cevap, "kalemler");
  // A missing or null "kalemler" is an empty page; an answer that is no object, or a "kalemler" of
  // another kind, throws so that it is not shown as "no products".
  if (!cevap.is_object() || !(kalemler.is_null() || kalemler.is_array()))
    throw std::runtime_error("Ürün listesi okunamadı.");
  MarketSayfasi s;
  // Both counts come from the answer and are not derived from the rows, which may be just one page
  // of the result.
  s.toplam = json::tamSayi(json::uye(cevap, "toplam"));
  s.azalan = json::tamSayi(json::uye(cevap, "azalan"));
  for (const Json &k : json::liste(kalemler))
    if (k.is_object()) s.kalemler << marketKalemi(k);
  return s;
}

QCoro::Task<MarketSayfasi> marketAra(QString kod, QString q, std::optional<qint64> raf, bool azalan,
                                     int sayfa) {
  // An empty search text is sent as null, so "no search" is not a search for an empty string.
  const Json qj = q.isEmpty() ? Json(nullptr) : Json(json::ss(q));
  const Json cevap = co_await stok_verisi::ara(std::move(kod), qj, kimlik(raf), azalan, sayfa);
  co_return marketSayfasi(cevap);
}

// The business's own item and the catalogue's entry are read independently: either, both or
// neither may be there. `katalogVar` tells an entry with empty texts from no entry.
BarkodBilgisi barkodBilgisi(const Json &cevap) {
  BarkodBilgisi b;
  const Json &kalem = json::uye(cevap, "kalem");
  if (kalem.is_object()) b.kalem = marketKalemi(kalem);
  const Json &katalog = json::uye(cevap, "katalog");
  if (katalog.is_object()) {
    b.katalogVar = true;
    b.katalogAd = metinOf(katalog, "ad");
    b.katalogBirim = metinOf(katalog, "birim");
    if (!json::uye(katalog, "kategori").is_null()) b.katalogKategori = metinOf(katalog, "kategori");
  }
  return b;
}

QCoro::Task<BarkodBilgisi> barkodBilgisiOku(QString kod, QString barkod) {
  const Json cevap = co_await stok_verisi::barkodBilgisi(std::move(kod), std::move(barkod));
  co_return barkodBilgisi(cevap);
}

// Two kinds of action share one call. For "raf" only the shelf counts: a typed "5" with shelf 3
// sends "miktar" null and "raf" 3. For any other kind the amount is sent and the shelf is null,
// even if one was passed.
QCoro::Task<MarketKalemi> marketIslemi(QString kod, MarketKalemi kalem, QString tur, QString miktar,
                                       bool koli, std::optional<qint64> raf) {
  const bool rafa = tur == QLatin1String("raf");
  Json a = Json::object();
  a["kalem"] = kalem.id;
  a["tur"] = json::ss(tur);
  a["miktar"] = rafa ? Json(nullptr) : yazilanSayi(miktar);
  a["koli"] = koli;
  a["raf"] = rafa ? kimlik(raf) : Json(nullptr);
  const Json cevap = co_await stok_verisi::islem(std::move(kod), std::move(a));
  // The answer must be the item itself; `marketKalemi` would make an empty, unsaved item of
  // anything else.
  if (!cevap.is_object()) throw std::runtime_error("Stok işleminin cevabı okunamadı.");
  co_return marketKalemi(cevap);
}

// Sends the form's typed texts as numbers or null. Barcode and category are trimmed and go as null
// when blank; name and unit go as typed.
QCoro::Task<> marketKalemiKaydet(QString kod, MarketKalemFormu f) {
  const QString barkod = f.barkod.trimmed(), kategori = f.kategori.trimmed();
  Json a = Json::object();
  a["id"] = kimlik(f.id);
  a["barkod"] = barkod.isEmpty() ? Json(nullptr) : Json(json::ss(barkod));
  a["ad"] = json::ss(f.ad);
  a["birim"] = json::ss(f.birim);
  a["kritik"] = yazilanSayi(f.kritik);
  a["kategori"] = kategori.isEmpty() ? Json(nullptr) : Json(json::ss(kategori));
  a["raf"] = kimlik(f.raf);
  a["koli_ici"] = yazilanSayi(f.koli);
  a["alis_fiyati"] = yazilanSayi(f.alis);
  a["satis_fiyati"] = yazilanSayi(f.satis);
  // A starting amount belongs to a new item only. With an id it is sent as null even if the field
  // holds a number, so saving an edit carries no stock amount.
  a["baslangic"] = f.id ? Json(nullptr) : yazilanSayi(f.baslangic);
  (void)co_await stok_verisi::barkodluKaydet(std::move(kod), std::move(a));
}

// ---------------------------------------------------------------- open product databases

std::optional<QString> birimBul(const std::optional<QString> &miktar) {
  // The rules are tried in order and the first match wins: "1 kg (1000 g)" gives "kg". A digit
  // must stand before the unit and a word end after it, so "6 x 330 ml" passes the gram and litre
  // rules by and gives "ml". The patterns are compiled once.
  static const QList<QPair<QRegularExpression, QString>> kurallar = {
      {QRegularExpression(QStringLiteral("\\d\\s*(kg)\\b")), QStringLiteral("kg")},
      {QRegularExpression(QStringLiteral("\\d\\s*(g|gr)\\b")), QStringLiteral("gr")},
      {QRegularExpression(QStringLiteral("\\d\\s*(l|lt)\\b")), QStringLiteral("lt")},
      {QRegularExpression(QStringLiteral("\\d\\s*(ml|cl)\\b")), QStringLiteral("ml")}};
  // Lower-cased because the patterns are; no quantity becomes an empty text, which matches none of
  // them.
  const QString m = miktar.value_or(QString()).toLower();
  for (const auto &[kalip, birim] : kurallar)
    if (kalip.match(m).hasMatch()) return birim;
  return std::nullopt;
}

// Joins brand, name and quantity, using only the first of the comma-separated brands and leaving
// it out when the name already contains it in any case. "Süt" with "Marka A,Marka B" and "1 L"
// gives "Marka A Süt 1 L". The result is cut to 60 characters.
QString onerilenAd(const QString &ad, const QString &markalar, const std::optional<QString> &miktar) {
  const QString marka = markalar.split(QLatin1Char(',')).value(0).trimmed();
  QStringList p;
  if (!marka.isEmpty() && !ad.toLower().contains(marka.toLower())) p << marka;
  if (!ad.isEmpty()) p << ad;
  if (miktar && !miktar->isEmpty()) p << *miktar;
  return p.join(QLatin1Char(' ')).left(60);
}

// Takes the last of the comma-separated categories: "Dairies, en:milks" gives "milks". The prefix
// is exactly two word characters and a colon, so "abc:milks" stays whole. An empty text splits
// into one empty piece, so `last()` has something to return, and the result is nothing.
std::optional<QString> onerilenKategori(const QString &kategoriler) {
  static const QRegularExpression onek(QStringLiteral("^\\w{2}:"));
  // The piece after ", " starts with a blank: the prefix is looked for
  // after it.
  QString k = kategoriler.split(QLatin1Char(',')).last().trimmed();
  k.remove(onek);
  k = k.trimmed();
  if (k.isEmpty()) return std::nullopt;
  return k.left(40);
}

// The order is the order of asking in `disKaynaktanBarkod`; the name ends up in the suggestion's
// `kaynak`.
QList<QPair<QString, QString>> disKaynaklar() {
  return {{QStringLiteral("Open Food Facts"), ayarlar::acikGidaAdresi()},
          {QStringLiteral("Open Beauty Facts"), ayarlar::acikKozmetikAdresi()},
          {QStringLiteral("Open Products Facts"), ayarlar::acikUrunAdresi()}};
}

std::optional<DisOneri> disOneri(const QByteArray &govde, const QString &kaynak) {
  // A field of the wrong kind makes the whole answer unusable.
  struct YanlisTur {};
  // A missing or null field is simply absent, but one of another kind throws; the `catch` below
  // takes it, so the exception never leaves the function.
  auto metin = [](const Json &m, std::string_view ad) -> std::optional<QString> {
    const Json &v = json::uye(m, ad);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) throw YanlisTur{};
    return json::qs(v.get_ref<const std::string &>());
  };
  try {
    const QString yazi = duz_istemci::utf8(govde, kaynak);
    const Json c = json::ayristir(yazi.toUtf8());
    if (!c.is_object()) return std::nullopt;
    const Json &durum = json::uye(c, "status");
    // Only the number 1 counts as found; a status sent as text ends the reading here.
    if (!durum.is_number() || durum.get<double>() != 1) return std::nullopt;
    const Json &urun = json::uye(c, "product");
    if (!urun.is_object()) return std::nullopt;
    // The Turkish name is preferred and the general one used when it is missing or blank. Without
    // either there is no suggestion, even if brand and quantity are known.
    QString ad = metin(urun, "product_name_tr").value_or(QString()).trimmed();
    if (ad.isEmpty()) ad = metin(urun, "product_name").value_or(QString()).trimmed();
    if (ad.isEmpty()) return std::nullopt;
    const std::optional<QString> miktar = metin(urun, "quantity");
    DisOneri o;
    o.ad = onerilenAd(ad, metin(urun, "brands").value_or(QString()), miktar);
    o.kategori = onerilenKategori(metin(urun, "categories").value_or(QString()));
    // The same quantity text serves twice: whole as the end of the name, and here for the unit
    // alone.
    o.birim = birimBul(miktar);
    o.kaynak = kaynak;
    return o;
  } catch (...) {
    // Not UTF-8, no JSON or a field of the wrong kind: this source gives
    // nothing and the next one is asked.
    return std::nullopt;
  }
}

// Asks the sources one at a time and ends at the first usable suggestion. An unreachable source, a
// status other than 200 and an unusable body all lead to the next. Both time limits are handed to
// each request anew, so they do not bound the search as a whole.
QCoro::Task<std::optional<DisOneri>> disKaynaktanBarkod(QString kod, int baglantiMs, int yanitMs) {
  // A code shorter than 8 characters is not sent to any source.
  if (kod.size() < 8) co_return std::nullopt;
  // Held in a local so that `ad` and `taban`, which refer into it, stay valid while the loop is
  // suspended at `co_await`.
  const QList<QPair<QString, QString>> kaynaklar = disKaynaklar();
  for (const auto &[ad, taban] : kaynaklar) {
    duz_istemci::Cevap c;
    try {
      const QString t = taban;
      c = co_await stok_verisi::acikUrunBilgisi(t, kod, baglantiMs, yanitMs);
    } catch (...) {
      // Not shown: a source that cannot be reached gives way to the next.
      continue;
    }
    if (c.durum != 200) continue;
    if (std::optional<DisOneri> o = disOneri(c.govde, ad)) co_return o;
  }
  co_return std::nullopt;
}

}  // namespace stok_arka
