/*
 * Fetches products and keeps the latest answers in memory. `kasaUrunleri` and `katalog` store
 * theirs per business in the shared `Kayitlar`, which emits `degisti` with the code; a failed call
 * throws before storing and leaves the old entry. Search results are not stored. `UrunGorselleri`
 * holds photo bytes: `iste` starts a download, `geldi` tells its end and `veri` gives the bytes.
 */
#include "veri/urunler.h"

#include <QTimer>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace {

Json fIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

}  // namespace

namespace urunler {

QCoro::Task<QList<Json>> kasaUrunleri(QString kod) {
  QList<Json> l = json::haritalar(co_await Agac::rpc(QStringLiteral("kasa_urunleri"), fIstegi(kod)));
  kayitlar().kasaUrunleriAyarla(kod, l);
  co_return l;
}

QCoro::Task<QList<Json>> ara(QString kod, QString metin) {
  Json a = fIstegi(kod);
  a["metin"] = json::ss(metin);
  co_return json::haritalar(co_await Agac::rpc(QStringLiteral("kasa_urun_ara"), a));
}

KasaUrunu kasaUrunu(const Json &urun) {
  const auto sayi = [](const Json &d) { return json::gercek(d, 0, json::Metinden::Evet); };
  KasaUrunu u;
  const Json &id = json::uye(urun, "id");
  u.id = json::tamSayi(id, 0, json::Metinden::Evet);
  u.idYazi = deger::metinHali(id);
  u.ad = deger::metinHali(json::uye(urun, "ad"));
  const Json &barkod = json::uye(urun, "barkod");
  u.barkod = deger::metinHali(barkod);
  // Tells a missing or null barcode from an empty text, which both leave `barkod` empty.
  u.barkodVar = !barkod.is_null();
  u.kategori = deger::metinHali(json::uye(urun, "kategori"));
  u.gorsel = json::metin(json::uye(urun, "gorsel"));
  u.raf = json::metin(json::uye(urun, "raf"));
  u.fiyat = sayi(json::uye(urun, "fiyat"));
  u.bugun = sayi(json::uye(urun, "bugun"));
  // Set only when a value is there, so a stock of 0 stays distinct from no stock given.
  if (const Json &stok = json::uye(urun, "stok"); !stok.is_null()) u.stok = sayi(stok);
  return u;
}

// Goes through `kasaUrunleri`, so it also refreshes the stored list and emits `degisti`;
// `kasadaAra` does neither.
QCoro::Task<QList<KasaUrunu>> kasaUrunKayitlari(QString kod) {
  const QList<Json> c = co_await kasaUrunleri(kod);
  QList<KasaUrunu> l;
  for (const Json &u : c) l << kasaUrunu(u);
  co_return l;
}

QCoro::Task<QList<KasaUrunu>> kasadaAra(QString kod, QString metin) {
  const QList<Json> c = co_await ara(kod, metin);
  QList<KasaUrunu> l;
  for (const Json &u : c) l << kasaUrunu(u);
  co_return l;
}

QCoro::Task<Json> katalog(QString kod) {
  Json c = co_await Agac::rpc(QStringLiteral("firma_urunleri"), fIstegi(kod));
  kayitlar().katalogAyarla(kod, c);
  co_return c;
}

// Nothing means no list is stored for `kod`; an empty list is a stored answer without products.
std::optional<QList<Json>> Kayitlar::kasaUrunleri(const QString &kod) const {
  const auto it = kasa_.constFind(kod);
  if (it == kasa_.cend()) return std::nullopt;
  return *it;
}

std::optional<Json> Kayitlar::katalog(const QString &kod) const {
  const auto it = katalog_.constFind(kod);
  if (it == katalog_.cend()) return std::nullopt;
  return *it;
}

void Kayitlar::kasaUrunleriAyarla(const QString &kod, QList<Json> urunler) {
  // Stored before the signal, so a slot that reads back finds the new list.
  kasa_.insert(kod, std::move(urunler));
  Q_EMIT degisti(kod);
}

void Kayitlar::katalogAyarla(const QString &kod, Json katalog) {
  katalog_.insert(kod, std::move(katalog));
  Q_EMIT degisti(kod);
}

void Kayitlar::temizle() {
  // Codes are gathered before clearing, and a set names a business once even if both maps hold it:
  // A, B and B, C give three signals. They go out last, when readers already find nothing.
  QSet<QString> kodlar;
  for (auto it = kasa_.cbegin(); it != kasa_.cend(); ++it) kodlar.insert(it.key());
  for (auto it = katalog_.cbegin(); it != katalog_.cend(); ++it) kodlar.insert(it.key());
  kasa_.clear();
  katalog_.clear();
  for (const QString &k : kodlar) Q_EMIT degisti(k);
}

Kayitlar &kayitlar() {
  static auto *k = new Kayitlar;
  return *k;
}

}  // namespace urunler

UrunGorselleri &UrunGorselleri::ortak() {
  static auto *g = new UrunGorselleri;
  return *g;
}

// The pointer leads into `veriler_`, so use it at once and do not keep it across later downloads.
// nullptr means not loaded.
const QByteArray *UrunGorselleri::veri(const QString &yol) const {
  const auto it = veriler_.constFind(yol);
  return it == veriler_.cend() ? nullptr : &*it;
}

void UrunGorselleri::iste(const QString &yol) {
  // These cases return without a new signal, so check `veri` first. Askers for a path already on
  // its way share the one `geldi`.
  if (yol.isEmpty() || veriler_.contains(yol) || bekleyen_.contains(yol)) return;
  if (!Agac::_db()) {
    // Told after the caller's own bookkeeping, as a download's end would be.
    QTimer::singleShot(0, this, [this, yol] { Q_EMIT geldi(yol, false); });
    return;
  }
  // Marked before the start, because a QCoro task runs at once and could finish before returning;
  // its removal would then come too early and the path would stay pending.
  bekleyen_.insert(yol);
  // The cache lives for the program's run: no guard needed after the wait.
  [](UrunGorselleri *ben, QString yol) -> QCoro::Task<> {
    // The lambda takes parameters instead of captures: they are kept in the coroutine frame, while
    // captures would go with the temporary lambda.
    QByteArray veri;
    bool tamam = true;
    try {
      veri = co_await Agac::dosyaIndir(QStringLiteral("urun-gorselleri"), yol);
    } catch (...) {
      tamam = false;  // told through `geldi`; the next ask tries again
    }
    // Both containers are updated before the signal, so a slot finds the bytes through `veri`, or
    // can call `iste` again after a failure.
    ben->bekleyen_.remove(yol);
    if (tamam) ben->veriler_.insert(yol, veri);
    Q_EMIT ben->geldi(yol, tamam);
  }(this, yol);
}
