/*
 * Keeps one listener supplied with the value at a tree path. Listening starts with a full read,
 * then asks the backend which tables stand behind the path and opens a channel for each; a change
 * restarts a short timer that ends in another full read. Courier paths also register with a
 * location poll shared per owner, whose results are merged into the last value. A stream can be
 * cancelled or destroyed during any wait, so its coroutines and callbacks check a QPointer and the
 * closed flag before they go on.
 */
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/gercek_zamanli_istemci.h"
#include "zemvar/agac.h"

bool Agac::canliKonumlar = false;

namespace {

constexpr int kYenidenOkumaMs = 150;

std::chrono::milliseconds konumAraligi{20000};
std::function<std::optional<bool>()> onPlanda;

// The location readers of the owners (Agac._konumOkuyuculari).
struct KonumOkuyucu {
  // Keyed by a rising number, so readers are called in the order they registered.
  std::map<quint64, std::function<void(const Json &)>> dinleyiciler;
  QTimer *zamanlayici = nullptr;
};
// An owner has an entry only while at least one reader is registered.
std::map<QString, std::unique_ptr<KonumOkuyucu>> &konumOkuyuculari() {
  static std::map<QString, std::unique_ptr<KonumOkuyucu>> harita;
  return harita;
}
quint64 sonKonumDinleyicisi = 0;

// One poll of an owner; state by value, the readers looked up again after the wait.
QCoro::Task<> konumlariYokla(QString sahip) {
  Json cevap;
  try {
    Json parametreler = Json::object();
    parametreler["sahip"] = json::ss(sahip);
    cevap = co_await Agac::rpc(QStringLiteral("kurye_konumlari"), parametreler);
  } catch (...) {
    co_return;  // the next tick tries again
  }
  if (!cevap.is_array()) co_return;
  // Readers call value() on the entries, which throws on anything but an object, so other entries
  // are dropped here.
  Json liste = Json::array();
  for (const Json &e : cevap) {
    if (e.is_object()) liste.push_back(e);
  }
  auto &harita = konumOkuyuculari();
  const auto it = harita.find(sahip);
  // The last reader may have left during the wait.
  if (it == harita.end()) co_return;
  // Calls go through a copy because a reader may unregister while it runs, which would change the
  // map under the loop.
  std::vector<std::function<void(const Json &)>> kopya;
  for (const auto &[no, f] : it->second->dinleyiciler) kopya.push_back(f);
  for (const auto &f : kopya) f(liste);
}

std::function<void()> konumDinleyicisiEkle(const QString &sahip,
                                           std::function<void(const Json &)> dinleyici) {
  auto &harita = konumOkuyuculari();
  auto it = harita.find(sahip);
  // The first reader of an owner starts its timer and later ones share it. The first poll comes
  // one full interval after that, not at once.
  if (it == harita.end()) {
    auto okuyucu = std::make_unique<KonumOkuyucu>();
    okuyucu->zamanlayici = new QTimer();
    okuyucu->zamanlayici->setInterval(konumAraligi);
    QObject::connect(okuyucu->zamanlayici, &QTimer::timeout, [sahip] {
      if (onPlanda) {
        const std::optional<bool> durum = onPlanda();
        if (durum && !*durum) return;  // not in the foreground: nobody looks
      }
      konumlariYokla(sahip);
    });
    okuyucu->zamanlayici->start();
    it = harita.emplace(sahip, std::move(okuyucu)).first;
  }
  const quint64 no = ++sonKonumDinleyicisi;
  it->second->dinleyiciler.emplace(no, std::move(dinleyici));
  // The returned function removes this reader only, and calling it again does nothing. When the
  // last reader leaves, the timer and the owner's entry go too; deleteLater allows this even while
  // the timer's own signal is being handled.
  return [sahip, no] {
    auto &h = konumOkuyuculari();
    const auto bul = h.find(sahip);
    if (bul == h.end()) return;
    bul->second->dinleyiciler.erase(no);
    if (!bul->second->dinleyiciler.empty()) return;
    bul->second->zamanlayici->stop();
    bul->second->zamanlayici->deleteLater();
    h.erase(bul);
  };
}

// A loosely typed value as text: phones and filter values may come as
// numbers (5551234, or 5551234.0 from a real-typed column).
std::optional<QString> yaziHali(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number_integer()) return QString::number(d.get<qint64>());
  if (d.is_number_unsigned()) return QString::number(d.get<quint64>());
  if (d.is_number_float()) {
    const double x = d.get<double>();
    // Below 9e15 a double holds whole numbers exactly, so 5551234.0 becomes "5551234" without a
    // decimal part or exponent.
    if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 9e15)
      return QString::number(static_cast<qint64>(x));
    // 17 significant digits are enough to identify a double exactly.
    return QString::number(x, 'g', 17);
  }
  // Null, booleans, lists and objects have no text form; this differs from an empty text.
  return std::nullopt;
}

QString telMetni(const Json &tel) { return yaziHali(tel).value_or(QString()); }

// Channel names must differ between streams, also within one microsecond.
qint64 kanalZamani() {
  static qint64 son = 0;
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch() * 1000;
  // Two calls in the same millisecond give, say, 5000 and then 5001. The number also rises when
  // the system clock is set back.
  son = std::max(simdi, son + 1);
  return son;
}

}  // namespace

void agac_dinle::konumAraligiAyarla(std::chrono::milliseconds aralik) { konumAraligi = aralik; }
void agac_dinle::onPlandaAyarla(std::function<std::optional<bool>()> f) { onPlanda = std::move(f); }

std::optional<KuryeYolu> Agac::_kuryeYolu(const QString &temizYol) {
  // Expects a cleaned path. "firmalar/k1/kuryeler" gives owner k1, "ana" and no phone;
  // "firmalar/k1/yanKuryeler/555" gives "yan" and 555. Anything deeper does not match.
  static const QRegularExpression desen(
      QStringLiteral("^(?:firmalar|araciKurumlar)/([^/]+)/(kuryeler|yanKuryeler)(?:/([0-9]+))?$"));
  const auto m = desen.match(temizYol);
  if (!m.hasMatch()) return std::nullopt;
  return KuryeYolu{
      m.captured(1),
      m.captured(2) == QLatin1String("yanKuryeler") ? QStringLiteral("yan") : QStringLiteral("ana"),
      m.captured(3)};
}

std::optional<Json> Agac::_konumIsle(const Json &kayit, const Json &konum) {
  if (!kayit.is_object()) return std::nullopt;
  const auto eski = kayit.find("konum");
  // Starts from the old location, so its other fields survive the merge.
  Json yeniKonum = (eski != kayit.end() && eski->is_object()) ? *eski : Json::object();
  const auto alan = [](const Json &m, const char *ad) {
    return m.is_object() ? m.value(ad, Json()) : Json();
  };
  // A missing field reads as null, so a record without a location equals a report whose three
  // fields are null.
  if (alan(yeniKonum, "lat") == alan(konum, "lat") && alan(yeniKonum, "lng") == alan(konum, "lng") &&
      alan(yeniKonum, "zaman") == alan(konum, "zaman"))
    return std::nullopt;
  yeniKonum["lat"] = alan(konum, "lat");
  yeniKonum["lng"] = alan(konum, "lng");
  yeniKonum["zaman"] = alan(konum, "zaman");
  // The mark exists only while true; a report without it clears an older one.
  if (alan(konum, "sahte") == true)
    yeniKonum["sahte"] = true;
  else
    yeniKonum.erase("sahte");
  Json sonuc = kayit;
  sonuc["konum"] = std::move(yeniKonum);
  return sonuc;
}

std::unique_ptr<AgacAkisi> Agac::dinle(QString yol, Json sorgu) {
  return std::unique_ptr<AgacAkisi>(new AgacAkisi(std::move(yol), std::move(sorgu)));
}

AgacAkisi::AgacAkisi(QString yol, Json sorgu)
    : yol_(std::move(yol)), temizYol_(Agac::_temiz(yol_)), sorgu_(std::move(sorgu)) {
  yenidenOku_.setSingleShot(true);
  yenidenOku_.setInterval(kYenidenOkumaMs);
  connect(&yenidenOku_, &QTimer::timeout, this, [this] { tamOku(); });
  // The switch is read once, here: changing it later does not affect existing streams. Reads with
  // a query get no locations.
  if (Agac::canliKonumlar && sorgu_.is_null()) {
    kurye_ = Agac::_kuryeYolu(temizYol_);
    if (kurye_) {
      QPointer<AgacAkisi> ben(this);
      konumKaydi_ = konumDinleyicisiEkle(kurye_->sahip, [ben](const Json &liste) {
        if (ben) ben->konumlarGeldi(liste);
      });
    }
  }
}

AgacAkisi::~AgacAkisi() { iptal(); }

void AgacAkisi::dinle(VeriIsleyici veri, HataIsleyici hata) {
  // A stream cancelled before it started stays silent for good.
  if (basladi_ || kapali_) return;
  basladi_ = true;
  veri_ = std::move(veri);
  hata_ = std::move(hata);
  // The first read begins at once, so both handlers must already be set.
  baslat();
}

void AgacAkisi::iptal() {
  if (kapali_) return;
  // Set first, so that nothing is delivered while the rest is taken down.
  kapali_ = true;
  yenidenOku_.stop();
  // Without this call the owner's poll would go on for a closed stream.
  if (auto kayit = std::move(konumKaydi_)) kayit();
  konumKaydi_ = nullptr;
  auto kanallar = std::move(kanallar_);
  kanallar_.clear();
  for (auto &k : kanallar) {
    if (istemci_ && k) istemci_->kanalKaldir(k);
  }
  veri_ = nullptr;
  hata_ = nullptr;
}

void AgacAkisi::teslimEt(const Json &deger) {
  if (kapali_) return;
  // Called through a copy, since the listener may cancel the stream from its handler and so clear
  // `veri_` during the call.
  auto veri = veri_;
  if (veri) veri(deger);
}

QCoro::Task<> AgacAkisi::tamOku() {
  QPointer<AgacAkisi> ben(this);
  std::exception_ptr hata;
  try {
    Json deger = co_await Agac::oku(yol_, sorgu_);
    // The stream is gone, so no member may be touched.
    if (!ben) co_return;
    sonOkunan_ = deger;
    // A full read replaces merged locations too; the next poll merges them again.
    sonDeger_ = deger;
    teslimEt(deger);
    co_return;
  } catch (...) {
    hata = std::current_exception();
  }
  // A failed read is only reported; the last value stays.
  if (!ben || kapali_) co_return;
  auto isleyici = hata_;
  if (isleyici) isleyici(hata);
}

// The read after a subscription: delivered only when the backend's value
// differs from the last read (location merges since then stay); a failure
// here leaves the stream as it was.
QCoro::Task<> AgacAkisi::abonelikOkumasi() {
  QPointer<AgacAkisi> ben(this);
  Json deger;
  try {
    deger = co_await Agac::oku(yol_, sorgu_);
  } catch (...) {
    co_return;
  }
  if (!ben || kapali_) co_return;
  // Suppose the last read gave lat 41.0 and a poll moved it to 41.1. A new read of 41.0 equals the
  // last read and is skipped; compared with `sonDeger_` it would send the courier back.
  if (sonOkunan_ && *sonOkunan_ == deger) co_return;
  sonOkunan_ = deger;
  sonDeger_ = deger;
  teslimEt(deger);
}

QCoro::Task<> AgacAkisi::baslat() {
  QPointer<AgacAkisi> ben(this);
  // tamOku reports its own failure and returns normally, so the subscription is set up even when
  // the first read fails.
  co_await tamOku();
  if (!ben || kapali_) co_return;

  Json cevap;
  try {
    Json parametreler = Json::object();
    parametreler["yol"] = json::ss(temizYol_);
    cevap = co_await Agac::rpc(QStringLiteral("yol_dinleme"), parametreler);
  } catch (...) {
    co_return;  // the stream carries the first read (and location merges) only
  }
  if (!ben || kapali_) co_return;
  if (!cevap.is_object()) co_return;
  const auto sutunIt = cevap.find("sutun");
  const auto tablolarIt = cevap.find("tablolar");
  if (sutunIt == cevap.end() || !sutunIt->is_string() || tablolarIt == cevap.end() || !tablolarIt->is_array())
    co_return;
  const QString sutun = json::metin(*sutunIt);
  const Json degerJ = cevap.value("deger", Json());
  // A null value means no filter.
  const std::optional<QString> deger = degerJ.is_null() ? std::nullopt : yaziHali(degerJ);
  if (!degerJ.is_null() && !deger) co_return;  // a value the filter cannot carry

  istemci_ = GercekZamanliIstemci::ortak();
  if (!istemci_) co_return;
  const Json tablolar = *tablolarIt;
  for (const Json &t : tablolar) {
    if (kapali_) co_return;
    if (!t.is_string()) continue;
    const QString tablo = json::metin(t);
    // The shape is "agac:t|f|7|" and then the number, for table t, column f and value 7.
    const QString ad = QStringLiteral("agac:") + tablo + QLatin1Char('|') + sutun + QLatin1Char('|') +
                       deger.value_or(QString()) + QLatin1Char('|') + QString::number(kanalZamani());
    GercekZamanliKanal *kanal = istemci_->kanal(ad);
    // Column f and value 7 give the filter "f=eq.7". The changed row itself is ignored: it only
    // triggers a new read.
    kanal->degisiklikDinle(QStringLiteral("*"), QStringLiteral("public"), tablo,
                           deger ? sutun + QStringLiteral("=eq.") + *deger : QString(), [ben](const Json &) {
                             if (ben) ben->tetikle();
                           });
    // A write between the first read and the join is told by no change:
    // the stream reads again once the channel is subscribed (and after
    // every re-join).
    kanal->abone([ben](KanalDurumu durum, const QString &) {
      if (ben && durum == KanalDurumu::AboneOldu) ben->abonelikOkumasi();
    });
    kanallar_.emplace_back(kanal);
  }
}

void AgacAkisi::tetikle() {
  if (kapali_) return;
  // Changes at 0, 100 and 200 ms lead to a single read at 350 ms.
  yenidenOku_.start();  // restarts: one read 150 ms after the last change
}

void AgacAkisi::konumlarGeldi(const Json &liste) {
  // Locations that arrive before the first successful read are dropped, as there is nothing to
  // merge them into.
  if (kapali_ || !kurye_ || !sonDeger_ || !sonDeger_->is_object()) return;
  if (kurye_->tel.isEmpty()) {
    // All merges go into one copy, so the listener gets at most one delivery per poll.
    Json kopya = *sonDeger_;
    bool degisti = false;
    for (const Json &konum : liste) {
      if (json::metin(konum.value("tur", Json())) != kurye_->tur) continue;
      // The list is keyed by phone text, so 5551234 and "5551234" find the same courier.
      const std::string tel = json::ss(telMetni(konum.value("tel", Json())));
      const auto it = kopya.find(tel);
      if (it == kopya.end()) continue;  // merges never create couriers
      if (auto yeni = Agac::_konumIsle(*it, konum)) {
        *it = std::move(*yeni);
        degisti = true;
      }
    }
    if (!degisti) return;
    // `sonOkunan_` stays as read, because abonelikOkumasi compares against the backend's value.
    sonDeger_ = kopya;
    teslimEt(kopya);
    return;
  }
  for (const Json &konum : liste) {
    if (telMetni(konum.value("tel", Json())) != kurye_->tel ||
        json::metin(konum.value("tur", Json())) != kurye_->tur)
      continue;
    if (auto yeni = Agac::_konumIsle(*sonDeger_, konum)) {
      sonDeger_ = *yeni;
      teslimEt(*yeni);
    }
    // The first entry with this phone and kind decides, even when it changes nothing.
    return;
  }
}
