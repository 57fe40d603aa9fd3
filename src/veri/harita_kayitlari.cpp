/*
 * Reads and writes what the map screens need under a business's tree prefix: the day's event log,
 * the day's package history and the centre point. The two day queries share one range builder, and
 * their answers pass through a common filter that keeps only map entries before each is turned
 * into a record.
 */
#include "veri/harita_kayitlari.h"

#include "veri/firma.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"
#include "zemvar/agac_dinle.h"

namespace harita_kayitlari {

namespace {

constexpr qint64 gunMs = 86'400'000;

// The day from `bas` by the field `alan`, its last millisecond included.
Json gunAraligi(const char *alan, qint64 bas) {
  // Both ends count, hence the minus one: a day from 0 ends at 86,399,999, and the next day's
  // first millisecond stays out.
  return json::nesne("alan", alan, "bas", bas, "son", bas + gunMs - 1);
}

// The map values of a tree node, in order; nothing for anything else.
QList<Json> haritaDegerleri(const Json &d) {
  QList<Json> l;
  if (!d.is_object()) return l;
  for (auto it = d.begin(); it != d.end(); ++it)
    if (it->is_object()) l.append(*it);
  return l;
}

}  // namespace

std::optional<KonumNoktasi> nokta(const Json &kayit) {
  const auto lat = json::gercekMi(json::uye(kayit, "lat"));
  const auto lng = json::gercekMi(json::uye(kayit, "lng"));
  // Half a position is no position: one missing coordinate would otherwise put the point at 0.
  if (!lat || !lng) return std::nullopt;
  return KonumNoktasi{*lat, *lng};
}

PaketBilgisi paketBilgisi(const Json &h) {
  PaketBilgisi b;
  b.aciklama = havuz::str(h, "aciklama");
  b.adisyonNo = havuz::str(h, "adisyonNo");
  b.adres = havuz::str(h, "adres");
  b.genelToplam = json::gercekMi(json::uye(h, "genelToplam")).value_or(0);
  b.kuryeAd = havuz::str(h, "kuryeAd");
  b.musteriAdi = havuz::str(h, "musteriAdi");
  b.odemeTuru = havuz::str(h, "odemeTuru");
  b.platform = havuz::str(h, "platform");
  b.telefon = havuz::str(h, "telefon");
  b.urunler = havuz::str(h, "urunler");
  return b;
}

BolumPaketi bolumPaketi(const Json &p) {
  return {havuz::str(p, "id"), havuz::str(p, "adisyonNo"), havuz::str(p, "adres"), havuz::str(p, "kuryeAd")};
}

std::optional<BolumKuryesi> bolumKuryesi(const Json &k) {
  const auto n = nokta(k);
  // A courier without a position cannot be drawn, so the caller gets nothing.
  if (!n) return std::nullopt;
  return BolumKuryesi{havuz::str(k, "ad"), havuz::str(k, "tel"), json::dogruMu(k, "ilan"), *n};
}

TurOlayi turOlayi(const Json &o) {
  TurOlayi t{havuz::str(o, "tur"), havuz::str(o, "kuryeAd"), json::kirpikTamSayi(json::uye(o, "zaman")), {}};
  // One event can name several slips: "12, ?,15" gives "12" and "15", as blanks and the "?" mark
  // are left out.
  for (const QString &p : havuz::str(o, "adisyonNo").split(u','))
    if (const QString a = p.trimmed(); !a.isEmpty() && a != u"?") t.adisyonlar << a;
  return t;
}

QList<TurOlayi> turOlaylari(const Json &deger) {
  QList<TurOlayi> l;
  for (const Json &o : haritaDegerleri(deger)) l << turOlayi(o);
  return l;
}

QList<GecmisPaketi> gecmisPaketleri(const Json &deger) {
  QList<GecmisPaketi> l;
  // Any state other than "teslimEdildi" counts as not delivered.
  for (const Json &g : haritaDegerleri(deger))
    l << GecmisPaketi{paketBilgisi(g), havuz::str(g, "kuryeTel"), havuz::str(g, "durum") == u"teslimEdildi",
                      json::kirpikTamSayi(json::uye(g, "teslimZamani"))};
  return l;
}

std::unique_ptr<AgacAkisi> gunOlaylariniDinle(const QString &kod, qint64 gunBasi,
                                              std::function<void(QList<TurOlayi>)> geldi) {
  // Firma::yol fails for an unusable code, so the error comes before any listening starts. The
  // caller owns the returned stream.
  auto a = Agac::dinle(Firma::yol(kod, QStringLiteral("olayLog")), gunAraligi("zaman", gunBasi));
  a->dinle([geldi = std::move(geldi)](const Json &d) { geldi(turOlaylari(d)); },
           [](std::exception_ptr) {
             // the event log's failures are dropped: the map shows no events
           });
  return a;
}

QCoro::Task<QList<GecmisPaketi>> gunPaketGecmisi(QString kod, qint64 gunBasi) {
  const QString yol = Firma::yol(kod, QStringLiteral("paketGecmisi"));
  // The day goes by pick-up time: a package taken at 23:50 and delivered at 00:10 belongs to the
  // earlier day.
  co_return gecmisPaketleri(co_await Agac::oku(yol, gunAraligi("alinmaZamani", gunBasi)));
}

QCoro::Task<> merkezKaydet(QString kod, KonumNoktasi nokta) {
  // Both coordinates go into one node, so they are replaced together.
  const Json merkez = json::nesne("lat", nokta.lat, "lng", nokta.lng);
  co_await Firma::yaz(std::move(kod), json::nesne("merkez", merkez));
}

}  // namespace harita_kayitlari
