/*
 * Puts product photos in storage together with their record, and turns the JSON of products,
 * groups, costs and measured times into plain records and texts for the widgets. The photo
 * coroutines order their steps so that a failed call leaves the record naming a file that still
 * exists. The readers take JSON by const reference and keep no state between calls, so they can
 * run in any order. A product passes through `listeUrunu` for the list and through
 * `duzenlenenUrun` for the editor, whose raw contents and extras `icerikleriOku` and
 * `ekstralariOku` can then turn into editable rows.
 */
#include "urunler/urunler_arka.h"

#include <QSet>
#include <exception>

#include "platform/json.h"
#include "veri/urun_islemleri.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/para.h"

namespace urunler_arka {

using urunler_sayfasi::detail::fiyatYazi;
using urunler_sayfasi::detail::Icerik;
using urunler_sayfasi::detail::Secenek;

namespace {

// A stored photo deleted; a failure leaves it in storage, where nothing
// points to it any more.
QCoro::Task<> fotografDosyasiniSil(QString yol) {
  // Swallowing the failure matters to both callers: during the undo in `fotografKoy` it would
  // otherwise hide the record's own failure, and after a good save it would report the save as
  // failed.
  try {
    co_await Agac::dosyaSil(yol);
  } catch (...) {
    // The file stays in storage; the product's record no longer names it.
  }
}

// A value written as received: texts as they are, numbers in their shortest
// form with ".0" kept on whole reals.
QString hamMetin(const Json &d) {
  if (auto s = deger::sayiMetni(d)) return *s;
  return deger::metinHali(d);
}

}  // namespace

QString fotografKovasi() { return QStringLiteral("urun-gorselleri"); }

QCoro::Task<> fotografKoy(QString kod, qint64 urun, QString yol, QByteArray veri,
                          std::optional<QString> eskiYol) {
  const QString kova = fotografKovasi();
  const QString tur = QStringLiteral("image/jpeg");
  co_await Agac::dosyaYukle(kova, yol, veri, tur);
  // C++ allows no `co_await` inside a catch handler, so the failure is kept here and the undo runs
  // after the block.
  std::exception_ptr kayitHatasi;
  try {
    const Json kayitYolu = json::ss(yol);
    co_await urunler_sayfasi::islem::gorselKaydet(kod, urun, kayitYolu);
  } catch (...) {
    kayitHatasi = std::current_exception();
  }
  if (kayitHatasi) {
    // Nothing points to the new file: it goes again, and the product keeps
    // its old photo.
    co_await fotografDosyasiniSil(yol);
    // Rethrown after the delete has ended, so the caller learns of the failure once the undo has
    // been tried.
    std::rethrow_exception(kayitHatasi);
  }
  // The old file goes last: deleted before the record, a failed record would leave the product
  // naming a missing file. `eskiYol` must differ from `yol`, or this would delete the photo just
  // uploaded.
  if (eskiYol) co_await fotografDosyasiniSil(*eskiYol);
}

QCoro::Task<> fotografKaldir(QString kod, qint64 urun, std::optional<QString> eskiYol) {
  // A default-built value is JSON null, which is what clears the recorded path.
  const Json bos;
  co_await urunler_sayfasi::islem::gorselKaydet(kod, urun, bos);
  if (eskiYol) co_await fotografDosyasiniSil(*eskiYol);
}

DuzenlenenUrun duzenlenenUrun(const Json &urun) {
  DuzenlenenUrun u;
  u.id = json::uye(urun, "id");
  u.idSayi = json::tamSayi(u.id);
  u.ad = deger::metinHali(json::uye(urun, "ad"));
  u.fiyat = json::uye(urun, "fiyat");
  u.aktif = !json::yanlisMi(json::uye(urun, "aktif"));
  u.aciklama = deger::metinHali(json::uye(urun, "aciklama"));
  const Json &dk = json::uye(urun, "hazirlikDk");
  u.hazirlikDk = dk.is_null() ? QString() : deger::metinHali(dk);
  u.istasyon = deger::metinHali(json::uye(urun, "istasyon"));
  u.icerikler = json::uye(urun, "icerikler");
  u.ekstralar = json::uye(urun, "ekstralar");
  return u;
}

std::optional<HazirlikOlcumu> hazirlikOlcumu(const Json &cevap) {
  // An empty map still gives a record, with no average, count text "0" and no hours; only an
  // answer of another type gives nothing.
  if (!cevap.is_object()) return std::nullopt;
  HazirlikOlcumu h;
  const Json &ort = json::uye(cevap, "ortalama");
  // Without this test a missing average would become a number and could not be told from a
  // measured 0.
  if (ort.is_number()) h.ortalama = json::gercek(ort);
  h.ortalamaMetni = deger::sayiMetni(ort).value_or(QString());
  h.adet = json::gercek(json::uye(cevap, "adet"));
  h.adetMetni = deger::sayiMetni(json::uye(cevap, "adet")).value_or(QStringLiteral("0"));
  for (const Json &e : json::liste(json::uye(cevap, "saatler"))) {
    SaatOlcumu s;
    s.ortalama = json::gercek(json::uye(e, "ortalama"));
    s.saat = json::tamSayi(json::uye(e, "saat"));
    s.saatMetni = deger::metinHali(json::uye(e, "saat"));
    s.ortalamaMetni = deger::sayiMetni(json::uye(e, "ortalama")).value_or(QStringLiteral("0"));
    s.adetMetni = deger::sayiMetni(json::uye(e, "adet")).value_or(QStringLiteral("0"));
    h.saatler << s;
  }
  return h;
}

QCoro::Task<std::optional<HazirlikOlcumu>> hazirlikOlcumuOku(QString kod, qint64 urun, int gun) {
  const Json cevap = co_await urunler_sayfasi::islem::hazirlikOrtalamasi(std::move(kod), urun, gun);
  co_return hazirlikOlcumu(cevap);
}

// Contents "Un" and "Tuz" without amounts and an extra "Sos" without a price give "Un · Tuz ·
// ekstra: Sos".
QString ozet(const Json &urun) {
  QStringList icerik;
  for (const Json &i : json::liste(json::uye(urun, "icerikler"))) {
    const QString ad = deger::metinHali(json::uye(i, "ad"));
    const Json &miktar = json::uye(i, "miktar");
    icerik << (miktar.is_null() ? ad : ad + QLatin1Char(' ') + para::ondalikTr(hamMetin(miktar)));
  }
  QStringList ekstra;
  for (const Json &e : json::liste(json::uye(urun, "ekstralar"))) {
    const QString ad = deger::metinHali(json::uye(e, "ad"));
    const Json &fiyat = json::uye(e, "fiyat");
    ekstra << (fiyat.is_null() ? ad
                               : ad + QStringLiteral(" +") + para::ham(hamMetin(fiyat), para::Birim::Tl));
  }
  QStringList parcalar;
  const QString a = icerik.join(QStringLiteral(" · "));
  const QString b = ekstra.join(QStringLiteral(", "));
  // Empty halves are left out, so a product with extras alone starts at "ekstra: " with no stray
  // separator.
  if (!a.isEmpty()) parcalar << a;
  if (!b.isEmpty()) parcalar << QStringLiteral("ekstra: ") + b;
  return parcalar.join(QStringLiteral(" · "));
}

// A null pointer means the product has no cost row. Ratio -5 gives "ZARARINA", bold, in the loss
// look; 20 gives a profit text in the low look; 25 and above keep the default look.
std::optional<MaliyetYazisi> maliyetYazi(const Json *satir) {
  if (!satir) return std::nullopt;
  MaliyetYazisi y;
  y.metin = QStringLiteral("Maliyet ") + para::tlKisa(json::gercek(json::uye(*satir, "maliyet")));
  const Json &oran = json::uye(*satir, "oran");
  const auto o = json::gercekMi(oran);
  if (!oran.is_null()) {
    y.metin += QStringLiteral(" · ");
    if (o && *o < 0)
      y.metin += QStringLiteral("ZARARINA");
    else
      y.metin += QStringLiteral("kâr %") + para::ondalikTr(hamMetin(oran));
  }
  if (json::dogruMu(*satir, "eksik")) y.metin += QStringLiteral(" · bazı kalemlerin fiyatı yok");
  // A missing or non-numeric ratio counts as 100, so an unknown profit is never drawn as low or as
  // a loss.
  const double deger = o.value_or(100);
  if (deger < 0) {
    y.durum = MaliyetYazisi::Durum::zarar;
    y.kalin = true;
  } else if (deger < 25) {
    y.durum = MaliyetYazisi::Durum::dusuk;
  }
  return y;
}

ListeUrunu listeUrunu(const Json &u) {
  ListeUrunu l;
  l.id = json::tamSayi(json::uye(u, "id"));
  // The two flags lean opposite ways when missing: a product without "aktif" is on sale, one
  // without "merkezden" is not from headquarters.
  l.aktif = !json::yanlisMi(json::uye(u, "aktif"));
  l.ad = deger::metinHali(json::uye(u, "ad"));
  l.fiyat = urunler_sayfasi::detail::fiyatMetni(json::uye(u, "fiyat"));
  l.aciklama = deger::metinHali(json::uye(u, "aciklama"));
  l.ozet = ozet(u);
  l.merkezden = json::dogruMu(u, "merkezden");
  const Json &g = json::uye(u, "gorsel");
  l.gorsel = json::metinMi(g);
  // Not the opposite of `gorsel`: a value that is neither text nor null leaves the path empty and
  // this false.
  l.gorselYok = g.is_null();
  return l;
}

// The result is a reference, not a copy, so keep `urun` alive while using it.
const Json &urunKimligi(const Json &urun) { return json::uye(urun, "id"); }

const Json &grupUrunleri(const Json &grup) { return json::liste(json::uye(grup, "urunler")); }

// An empty result keeps a row without a usable id apart from one whose id is 0.
std::optional<qint64> maliyetUrunu(const Json &satir) { return json::tamSayiMi(json::uye(satir, "urunId")); }

QString grupAnahtari(const Json &grup) { return deger::metinHali(json::uye(grup, "kategori")); }

QStringList istasyonlar(const QList<Json> &gruplar) {
  QStringList l;
  // The set answers whether a station was met, the list keeps the order. "Bar", "", "Izgara",
  // "Bar" gives "Bar", "Izgara"; names differing in case stay separate.
  QSet<QString> gorulen;
  for (const Json &g : gruplar)
    for (const Json &u : json::liste(json::uye(g, "urunler"))) {
      const QString s = deger::metinHali(json::uye(u, "istasyon"));
      if (s.isEmpty() || gorulen.contains(s)) continue;
      gorulen.insert(s);
      l << s;
    }
  return l;
}

int urunSayisi(const QList<Json> &gruplar) {
  int n = 0;
  for (const Json &g : gruplar) n += int(json::liste(json::uye(g, "urunler")).size());
  return n;
}

// Each call builds new shared rows, so editing them leaves the stored JSON untouched.
QList<IcerikP> icerikleriOku(const Json &icerikler) {
  QList<IcerikP> l;
  for (const Json &i : json::liste(icerikler)) {
    auto c = std::make_shared<Icerik>();
    c->ad = deger::metinHali(json::uye(i, "ad"));
    c->miktar = deger::metinHali(json::uye(i, "miktar"));
    // A kind that is not a text leaves `tur` at its default instead of forcing it into one.
    if (const Json &t = json::uye(i, "tur"); t.is_string()) c->tur = json::metin(t);
    for (const Json &s : json::liste(json::uye(i, "secenekler")))
      c->secenekler << std::make_shared<Secenek>(
          Secenek{deger::metinHali(json::uye(s, "ad")), fiyatYazi(json::uye(s, "fiyat"))});
    l << c;
  }
  return l;
}

// Extras use the same `Secenek` type as the options of a content, with the price turned into field
// text by the same `fiyatYazi`.
QList<SecenekP> ekstralariOku(const Json &ekstralar) {
  QList<SecenekP> l;
  for (const Json &e : json::liste(ekstralar))
    l << std::make_shared<Secenek>(
        Secenek{deger::metinHali(json::uye(e, "ad")), fiyatYazi(json::uye(e, "fiyat"))});
  return l;
}

}  // namespace urunler_arka
