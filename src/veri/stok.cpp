/*
 * Builds the argument object of each stock procedure and awaits its answer over `Agac::rpc`. A
 * call starts from an object holding "f", adds its own members and goes through `stokCagir`, which
 * turns whole reals into integers on the way out. Most calls hand the answer back unread, while
 * `kalemAra` and `yeniKalem` read it into records or an id. `acikUrunBilgisi` stands apart, as a
 * GET through the plain web client. Nothing is kept between calls, so they need no order among
 * themselves.
 */
#include "veri/stok.h"

#include <QUrl>
#include <cmath>
#include <stdexcept>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

Json stokFIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

// A whole number typed or read as a real goes as an integer ("2", not
// "2.0"); other values as they are.
Json stokTamSayili(Json a) {
  // Only direct members are looked at: a real inside a nested map or list keeps its form. A value
  // that is no object comes back unchanged.
  for (auto it = a.begin(); a.is_object() && it != a.end(); ++it) {
    if (!it.value().is_number_float()) continue;
    const double d = it.value().get<double>();
    // The limit lies below 2^53 (about 9.007e15), up to which a double holds each whole number
    // exactly, so the cast neither rounds nor overflows. 2.0 becomes 2, while 2.5, 1e16 and the
    // non-finite values stay reals.
    if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9e15) it.value() = qint64(d);
  }
  return a;
}

// Parameters are taken by value because a coroutine can be suspended after the caller's
// temporaries are gone; a reference would then dangle. `govde` likewise lives in the frame until
// the answer is in.
QCoro::Task<Json> stokCagir(QString ad, Json a) {
  Json govde = stokTamSayili(std::move(a));
  co_return co_await Agac::rpc(ad, govde);
}

}  // namespace

namespace stok_verisi {

QCoro::Task<Json> stoklarim(QString kod) {
  co_return co_await stokCagir(QStringLiteral("stoklarim"), stokFIstegi(kod));
}

QCoro::Task<Json> hareketlerYeni(QString kod, qint64 sonra) {
  Json a = stokFIstegi(kod);
  a["sonra"] = sonra;
  co_return co_await stokCagir(QStringLiteral("stok_hareketleri_yeni"), a);
}

// `id`, `kategori` and `baslangic` are Json so that the caller can pass null. As direct members
// they are normalised like `kritik`: a `kritik` of 5.0 is sent as 5.
QCoro::Task<Json> kalemKaydet(QString kod, Json id, QString ad, QString birim, double kritik, Json kategori,
                              Json baslangic) {
  Json a = stokFIstegi(kod);
  a["id"] = std::move(id);
  a["ad"] = json::ss(ad);
  a["birim"] = json::ss(birim);
  a["kritik"] = kritik;
  a["kategori"] = std::move(kategori);
  a["baslangic"] = std::move(baslangic);
  co_return co_await stokCagir(QStringLiteral("stok_kalemi_kaydet"), a);
}

QCoro::Task<Json> kalemSil(QString kod, Json id) {
  Json a = stokFIstegi(kod);
  a["id"] = std::move(id);
  co_return co_await stokCagir(QStringLiteral("stok_kalemi_sil"), a);
}

QCoro::Task<Json> alim(QString kod, Json stok, double miktar, Json tutar) {
  Json a = stokFIstegi(kod);
  a["stok"] = std::move(stok);
  a["miktar"] = miktar;
  a["tutar"] = std::move(tutar);
  // There is no parameter for this member; the procedure still gets it, as an explicit null rather
  // than a missing key.
  a["notu"] = nullptr;
  co_return co_await stokCagir(QStringLiteral("stok_alimi"), a);
}

QCoro::Task<Json> hareket(QString kod, Json stok, QString tur, double miktar) {
  Json a = stokFIstegi(kod);
  a["stok"] = std::move(stok);
  a["tur"] = json::ss(tur);
  a["miktar"] = miktar;
  a["notu"] = nullptr;
  co_return co_await stokCagir(QStringLiteral("stok_hareketi"), a);
}

QCoro::Task<Json> birimFiyati(QString kod, Json stok, Json fiyat) {
  Json a = stokFIstegi(kod);
  a["stok"] = std::move(stok);
  a["fiyat"] = std::move(fiyat);
  co_return co_await stokCagir(QStringLiteral("stok_birim_fiyati"), a);
}

// A `miktar` of 0.0, which removes the line, leaves as the integer 0 through `stokTamSayili`.
QCoro::Task<Json> recete(QString kod, Json stok, Json urun, double miktar) {
  Json a = stokFIstegi(kod);
  a["stok"] = std::move(stok);
  a["urun"] = std::move(urun);
  a["miktar"] = miktar;
  co_return co_await stokCagir(QStringLiteral("stok_recetesi"), a);
}

QCoro::Task<Json> ara(QString kod, Json q, Json raf, bool azalan, int sayfa) {
  Json a = stokFIstegi(kod);
  a["q"] = std::move(q);
  a["raf"] = std::move(raf);
  a["azalan"] = azalan;
  a["sayfa"] = sayfa;
  co_return co_await stokCagir(QStringLiteral("stok_ara"), a);
}

QCoro::Task<Json> raflarim(QString kod) {
  co_return co_await stokCagir(QStringLiteral("raflarim"), stokFIstegi(kod));
}

QCoro::Task<Json> islem(QString kod, Json alanlar) {
  Json a = stokFIstegi(kod);
  // `key()` throws on an iterator of anything but an object, hence the check; other values add no
  // member. The copy runs after "f" is set, so `alanlar` must not hold an "f" of its own: it would
  // replace `kod`.
  for (auto it = alanlar.begin(); alanlar.is_object() && it != alanlar.end(); ++it) a[it.key()] = it.value();
  co_return co_await stokCagir(QStringLiteral("stok_islem"), a);
}

// Merges `alanlar` as `islem` does, under the same rule about "f". `yeniKalem` also saves through
// here.
QCoro::Task<Json> barkodluKaydet(QString kod, Json alanlar) {
  Json a = stokFIstegi(kod);
  for (auto it = alanlar.begin(); alanlar.is_object() && it != alanlar.end(); ++it) a[it.key()] = it.value();
  co_return co_await stokCagir(QStringLiteral("stok_barkodlu_kaydet"), a);
}

StokKalemi kalemOku(const Json &kayit) {
  StokKalemi k;
  k.id = json::tamSayi(json::uye(kayit, "id"));
  k.ad = deger::metinHali(json::uye(kayit, "ad"));
  k.birim = deger::metinHali(json::uye(kayit, "birim"));
  const QString barkod = deger::metinHali(json::uye(kayit, "barkod"));
  // A missing and an empty barcode both leave the optional unset, so a reader needs only one test.
  if (!barkod.isEmpty()) k.barkod = barkod;
  // The whole record is kept, so members without a field of their own stay reachable.
  k.kayit = kayit;
  return k;
}

QList<StokKalemi> aramaKalemleri(const Json &cevap) {
  QList<StokKalemi> l;
  // Entries that are no maps are dropped, so the result can be shorter than the list: [{"id":5},
  // null, {"id":7}] gives two items, 5 and then 7.
  for (const Json &k : json::liste(json::uye(cevap, "kalemler")))
    if (k.is_object()) l << kalemOku(k);
  return l;
}

// Asks for page 0 with no shelf and `azalan` off. Matches beyond that page are not fetched; a
// caller that needs them has to use `ara` with a higher `sayfa`.
QCoro::Task<QList<StokKalemi>> kalemAra(QString kod, Json q) {
  const Json c = co_await ara(kod, std::move(q), nullptr, false, 0);
  co_return aramaKalemleri(c);
}

QCoro::Task<qint64> yeniKalem(QString kod, QString ad, QString birim) {
  Json a = Json::object();
  // A null id is what marks the item as new; `barkodluKaydet` adds the "f".
  a["id"] = nullptr;
  a["barkod"] = nullptr;
  a["ad"] = json::ss(ad);
  a["birim"] = json::ss(birim);
  const Json c = co_await barkodluKaydet(kod, std::move(a));
  const std::optional<qint64> id = json::tamSayiMi(json::uye(c, "id"));
  // The optional is tested before it is read, and an id has to be positive: {"id":42} returns 42,
  // while an answer without an id, or with 0 or -1, throws.
  if (!id || *id <= 0) throw std::runtime_error("Kalem kaydedilemedi.");
  co_return *id;
}

QCoro::Task<Json> barkodBilgisi(QString kod, QString barkod) {
  Json a = stokFIstegi(kod);
  // Sent as text, which keeps leading zeros: "0012" would become 12 as a number.
  a["barkod"] = json::ss(barkod);
  co_return co_await stokCagir(QStringLiteral("barkod_bilgisi"), a);
}

// The digit check runs before any request, since a character such as "/" or "?" would change the
// path or the query. Comparing with '0' and '9' admits ASCII digits only, where `QChar::isDigit`
// would also take those of other scripts. As this is a coroutine, the exception comes out when the
// task is awaited, not at the call itself.
QCoro::Task<duz_istemci::Cevap> acikUrunBilgisi(QString taban, QString barkod, int baglantiMs, int yanitMs) {
  // Only digits go into the path.
  for (const QChar c : barkod)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw std::invalid_argument("ürün: barkod rakam değil");
  // StrictMode makes a malformed `taban` give an invalid URL instead of one that QUrl has
  // repaired.
  QUrl adres(
      taban + QStringLiteral("/api/v2/product/") + barkod +
          QStringLiteral(".json?fields=product_name_tr,product_name,brands,quantity,categories_tags_tr,"
                         "categories"),
      QUrl::StrictMode);
  duz_istemci::Basliklar basliklar;
  const QString ad = QStringLiteral("ürün");
  co_return co_await duz_istemci::getir(std::move(adres), std::move(basliklar), baglantiMs, yanitMs, ad);
}

QCoro::Task<Json> elTerminallerim(QString kod) {
  co_return co_await stokCagir(QStringLiteral("el_terminallerim"), stokFIstegi(kod));
}

QCoro::Task<Json> depoTerminaliEkle(QString kod, QString ad) {
  Json a = stokFIstegi(kod);
  a["ad"] = json::ss(ad);
  co_return co_await stokCagir(QStringLiteral("depo_terminali_ekle"), a);
}

QCoro::Task<Json> terminalEkle(QString kod, QString tur, QString ad) {
  Json a = stokFIstegi(kod);
  a["ad"] = json::ss(ad);
  // The default holds unless `tur` matches exactly. The comparison is case-sensitive, so "Pano" or
  // an empty kind also ends at "el_terminali_ekle". "depo" sends the same call as
  // `depoTerminaliEkle`.
  QString yordam = QStringLiteral("el_terminali_ekle");
  if (tur == QLatin1String("pano")) yordam = QStringLiteral("pano_terminali_ekle");
  if (tur == QLatin1String("depo")) yordam = QStringLiteral("depo_terminali_ekle");
  co_return co_await stokCagir(yordam, a);
}

QCoro::Task<Json> elTerminaliSil(QString kod, Json id) {
  Json a = stokFIstegi(kod);
  a["id"] = std::move(id);
  co_return co_await stokCagir(QStringLiteral("el_terminali_sil"), a);
}

QCoro::Task<Json> telefonKayitlarim(QString kod, bool hepsi) {
  Json a = stokFIstegi(kod);
  a["hepsi"] = hepsi;
  co_return co_await stokCagir(QStringLiteral("stok_telefon_kayitlarim"), a);
}

QCoro::Task<Json> satinAlmalarim(QString kod) {
  co_return co_await stokCagir(QStringLiteral("satin_almalarim"), stokFIstegi(kod));
}

QCoro::Task<Json> telefonOnizle(QString kod, QString metin) {
  Json a = stokFIstegi(kod);
  a["metin"] = json::ss(metin);
  co_return co_await stokCagir(QStringLiteral("stok_telefon_onizle"), a);
}

QCoro::Task<Json> telefonKaydet(QString kod, QString metin) {
  Json a = stokFIstegi(kod);
  a["metin"] = json::ss(metin);
  // Only the typed text is passed on: lines and purchase order go as null and the source is fixed
  // to "web". `telefonOnizle` sends the same text without these three members.
  a["satirlar"] = nullptr;
  a["satin_alma"] = nullptr;
  a["kaynak"] = "web";
  co_return co_await stokCagir(QStringLiteral("stok_telefon_kaydet"), a);
}

// The caller names the procedure, and the answer returns unread. `alanlar` is merged last, so a
// "kayit" or "f" in it would win over the arguments.
QCoro::Task<Json> telefonKaydiCagrisi(QString yordam, QString kod, Json kayit, Json alanlar) {
  Json a = stokFIstegi(kod);
  a["kayit"] = std::move(kayit);
  for (auto it = alanlar.begin(); alanlar.is_object() && it != alanlar.end(); ++it) a[it.key()] = it.value();
  co_return co_await stokCagir(yordam, a);
}

}  // namespace stok_verisi
