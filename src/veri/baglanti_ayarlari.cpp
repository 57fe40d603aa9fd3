/*
 * Connections and the e-document setting follow the same path: a call builds its argument map,
 * awaits the backend and hands the answer to a reader that makes records. Saving and removing also
 * read their answer as the new state, so no second call is needed. The helpers for form fields,
 * stored values and secrets serve both sides. Saves and removals go through Agac::rpc, the two
 * tests through Agac::fonksiyon. An answer of the wrong shape becomes nothing, except in
 * baglantilariOku, which throws.
 */
#include "veri/baglanti_ayarlari.h"

#include <QList>
#include <QPair>
#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/isletme_kayitlari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace baglanti_ayarlari {

namespace {

// A text member as written; nothing when it is null or missing.
std::optional<QString> varsa(const Json &m, std::string_view ad) {
  const Json &d = json::uye(m, ad);
  // An empty text that was sent stays a value, so it can be told from a missing one; a plain
  // metinHali read gives "" for both.
  if (d.is_null()) return std::nullopt;
  return deger::metinHali(d);
}

QList<FormAlani> alanlar(const Json &liste) {
  QList<FormAlani> l;
  for (const Json &t : json::haritalar(liste))
    l.append({deger::metinHali(json::uye(t, "ad")), deger::metinHali(json::uye(t, "etiket")),
              json::dogruMu(t, "gizli")});
  return l;
}

// The stored values of a form's fields: the members of "ayar" that are not null.
QMap<QString, QString> degerleri(const Json &ayar) {
  // A QMap sorts by key, so the order of a form comes from its field list, not from here. Nulls
  // are left out: {"a": "1", "b": null} gives only "a", and contains() then tells whether a value
  // is stored.
  QMap<QString, QString> m;
  const Json &h = json::harita(ayar);
  for (auto it = h.begin(); it != h.end(); ++it)
    if (!it.value().is_null()) m.insert(json::qs(it.key()), deger::metinHali(it.value()));
  return m;
}

// The names of the stored secrets: the members of "kayitliSirlar" that are true.
QStringList sirlari(const Json &sirlar) {
  // The map carries a flag for each secret, not its text: {"a": true, "b": false} gives only "a".
  QStringList l;
  const Json &h = json::harita(sirlar);
  for (auto it = h.begin(); it != h.end(); ++it)
    if (json::dogruMu(it.value())) l << json::qs(it.key());
  return l;
}

std::optional<Deneme> denemesi(const Json &c) {
  // The shape is checked before reading, so an unreadable answer stays apart from a test that
  // answered "not connected".
  if (!c.is_object()) return std::nullopt;
  return deneme(c);
}

std::optional<EBelgeAyari> ayari(const Json &c) {
  // Nothing means that the answer could not be read; a business without an integrator still gets a
  // record, with its state in durum.
  if (!c.is_object()) return std::nullopt;
  return eBelgeAyari(c);
}

// Built outside the coroutines: GCC 12 mis-compiles a braced list there.
QList<QPair<QString, QString>> deneSorgusu() {
  QList<QPair<QString, QString>> s;
  s.append(qMakePair(QStringLiteral("dene"), QStringLiteral("1")));
  return s;
}

}  // namespace

Baglanti baglanti(const Json &k) {
  Baglanti b;
  b.tur = deger::metinHali(json::uye(k, "tur"));
  b.ad = deger::metinHali(json::uye(k, "ad"));
  b.aciklama = deger::metinHali(json::uye(k, "aciklama"));
  b.durum = deger::metinHali(json::uye(k, "durum"));
  // An empty list gives a form without fields, anything but a list gives no form at all; the
  // optional keeps the two apart.
  if (const Json &a = json::uye(k, "alanlar"); a.is_array()) b.alanlar = alanlar(a);
  b.degerler = degerleri(json::uye(k, "ayar"));
  b.kayitliSirlar = sirlari(json::uye(k, "kayitliSirlar"));
  for (const Json &a : json::haritalar(json::uye(k, "adresler")))
    b.adresler.append({deger::metinHali(json::uye(a, "etiket")), deger::metinHali(json::uye(a, "adres"))});
  b.dogrulamaJetonu = varsa(k, "dogrulamaJetonu");
  b.sonHata = varsa(k, "sonHata");
  b.sonMesaj = json::msMi(json::uye(k, "sonMesaj"));
  // Presence is kept apart from the instant: a "sonCekme" that is sent but is no number sets
  // sonCekmeVar and leaves sonCekme empty.
  b.sonCekmeVar = !json::uye(k, "sonCekme").is_null();
  b.sonSiparisVar = !json::uye(k, "sonSiparis").is_null();
  b.sonCekme = json::msMi(json::uye(k, "sonCekme"));
  b.sonSiparis = json::msMi(json::uye(k, "sonSiparis"));
  b.cekmeHatasi = deger::metinHali(json::uye(k, "cekmeHatasi"));
  const Json &bekleyen = json::uye(k, "bekleyenBildirim");
  // A set value means that something is waiting: 3 gives "3", while 0 and a number sent as a text
  // give nothing.
  if (bekleyen.is_number() && json::gercek(bekleyen) != 0) b.bekleyenBildirim = deger::metinHali(bekleyen);
  return b;
}

std::optional<QList<Baglanti>> baglantiListesi(const Json &c) {
  if (!c.is_array() && !c.is_null()) return std::nullopt;
  QList<Baglanti> l;
  for (const Json &k : json::haritalar(c)) l << baglanti(k);
  return l;
}

QCoro::Task<QList<Baglanti>> baglantilariOku(QString kod) {
  const Json c = co_await baglantilar::oku(std::move(kod));
  bool okunur = c.is_array() || c.is_null();
  // Items are checked here because baglantiListesi skips those that are no map: a list of one map
  // and the number 5 fails here, but would give one connection there.
  for (const Json &k : json::liste(c)) okunur = okunur && k.is_object();
  if (!okunur) throw std::runtime_error("Bağlantılar okunamadı; biraz sonra tekrar deneyin.");
  // The dereference relies on the check above: only a list or null gets this far, and for both
  // baglantiListesi returns a value.
  co_return *baglantiListesi(c);
}

// Parameters are taken by value, as in the other calls, so they live in the coroutine's frame
// while it waits; a reference could dangle by then.
QCoro::Task<std::optional<QList<Baglanti>>> kaydet(QString kod, QString tur, Json degerler) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = json::ss(tur);
  a["degerler"] = std::move(degerler);
  co_return baglantiListesi(co_await Agac::rpc(QStringLiteral("baglanti_kaydet"), std::move(a)));
}

QCoro::Task<std::optional<QList<Baglanti>>> kaldir(QString kod, QString tur) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["tur"] = json::ss(tur);
  co_return baglantiListesi(co_await Agac::rpc(QStringLiteral("baglanti_kaldir"), std::move(a)));
}

Deneme deneme(const Json &c) {
  Deneme d;
  // Only the exact text "bagli" counts as connected; any other state, or none, is false.
  d.bagli = deger::metinHali(json::uye(c, "durum")) == QLatin1String("bagli");
  d.numara = varsa(c, "numara");
  d.ad = varsa(c, "ad");
  d.hata = varsa(c, "hata");
  return d;
}

QCoro::Task<std::optional<Deneme>> dene(QString kod, QString tur) {
  Json g = Json::object();
  // The edge functions take the business as "firma", the procedures as "f". No field values are
  // sent, so unsaved form input plays no part in the test.
  g["firma"] = json::ss(kod);
  g["tur"] = json::ss(tur);
  co_return denemesi(co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(g), deneSorgusu()));
}

EBelgeAyari eBelgeAyari(const Json &c) {
  EBelgeAyari a;
  a.durum = deger::metinHali(json::uye(c, "durum"));
  a.saglayici = deger::metinHali(json::uye(c, "saglayici"));
  a.ortam = varsa(c, "ortam");
  a.varsayilanKdv = deger::metinHali(json::uye(c, "varsayilanKdv"));
  const Json &kategori = json::harita(json::uye(c, "kategoriKdv"));
  // Kept as a list of pairs because a QMap would sort the categories by name.
  for (auto it = kategori.begin(); it != kategori.end(); ++it)
    a.kategoriKdv.append({json::qs(it.key()), deger::metinHali(it.value())});
  for (const Json &s : json::haritalar(json::uye(c, "saglayicilar")))
    a.saglayicilar.append({deger::metinHali(json::uye(s, "ad")), deger::metinHali(json::uye(s, "etiket")),
                           deger::metinHali(json::uye(s, "aciklama")), alanlar(json::uye(s, "alanlar"))});
  a.saticiAlanlari = alanlar(json::uye(c, "saticiAlanlari"));
  a.degerler = degerleri(json::uye(c, "ayar"));
  a.kayitliSirlar = sirlari(json::uye(c, "kayitliSirlar"));
  a.firmaUnvan = deger::metinHali(json::uye(c, "firmaUnvan"));
  a.firmaVkn = deger::metinHali(json::uye(c, "firmaVkn"));
  a.sonHata = varsa(c, "sonHata");
  a.sonDeneme = json::msMi(json::uye(c, "sonDeneme"));
  // No test for 0 here, unlike bekleyenBildirim.
  a.bekleyen = json::tamSayiMi(json::uye(c, "bekleyen"));
  return a;
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeAyariOku(QString kod) {
  co_return ayari(co_await e_belge::ayar(kod));
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaydet(QString kod, QString saglayici, QString ortam,
                                                     Json degerler, Json varsayilanKdv, Json kategoriKdv) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["saglayici"] = json::ss(saglayici);
  a["ortam"] = json::ss(ortam);
  a["degerler"] = std::move(degerler);
  // The argument names are written with underscores, while the answer has "varsayilanKdv" and
  // "kategoriKdv"; the two spellings must not be mixed.
  a["varsayilan_kdv"] = std::move(varsayilanKdv);
  a["kategori_kdv"] = std::move(kategoriKdv);
  co_return ayari(co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaydet"), std::move(a)));
}

QCoro::Task<std::optional<EBelgeAyari>> eBelgeKaldir(QString kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  co_return ayari(co_await Agac::rpc(QStringLiteral("e_belge_ayari_kaldir"), std::move(a)));
}

QCoro::Task<std::optional<Deneme>> eBelgeDene(QString kod) {
  Json g = Json::object();
  g["firma"] = json::ss(kod);
  co_return denemesi(co_await Agac::fonksiyon(QStringLiteral("e-belge"), std::move(g), deneSorgusu()));
}

}  // namespace baglanti_ayarlari
