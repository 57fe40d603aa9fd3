/*
 * Decides which buttons and panel paths this device may use, from rights the backend reports.
 * `cihazYetkisiOku` fetches them and publishes them in the observable `cihazYetkisi`; the short
 * overloads pass that value and the button-editing state to the rule functions, which fall back on
 * the catalogue for features that start closed. A failed read keeps the last rights and arms a
 * retry timer. `baslat` must run once so that a sign-out clears the rights and invalidates reads
 * still under way.
 */
#include "veri/cihaz_yetkisi.h"

#include <QCoreApplication>
#include <QTimer>

#include "zemvar/agac.h"
#include "zemvar/cihaz.h"
#include "zemvar/oturum.h"

namespace cihaz_yetkisi {

namespace {

// Shared by the "kasa" and "garson" groups, so their keys and names stay identical; only the
// suggestions differ.
QList<Ozellik> kasaOzellikleri() {
  return {
      {QStringLiteral("Sipariş girme (masaya / havuza / gel-al)"), QStringLiteral("sSiparisGir"), false,
       std::nullopt},
      {QStringLiteral("Kasa satışı (Nakit / Kart)"), QStringLiteral("sSatis"), false, std::nullopt},
      {QStringLiteral("Ödeme al"), QStringLiteral("sOdeme"), false, std::nullopt},
      {QStringLiteral("İndirim"), QStringLiteral("sIndirim"), false, std::nullopt},
      {QStringLiteral("İkram"), QStringLiteral("sIkram"), false, std::nullopt},
      {QStringLiteral("Sipariş silme / iptal"), QStringLiteral("sSil"), false, std::nullopt},
      {QStringLiteral("Para çekmecesi aç"), QStringLiteral("sCekmece"), false, std::nullopt},
      {QStringLiteral("Fiş yazdırma"), QStringLiteral("sFis"), false, std::nullopt},
  };
}

// The suggestions of a kind: every feature on, except those named off.
QList<Ozellik> onerili(QList<Ozellik> l, const QSet<QString> &kapaliOnerilen) {
  // Overwrites whatever the entry was built with, so suggestions are governed by the set alone.
  // This is separate from `kapali`, which decides how a missing right is read.
  for (Ozellik &o : l) o.onerilen = !kapaliOnerilen.contains(o.k);
  return l;
}

QList<OzellikGrubu> katalogYap() {
  QList<OzellikGrubu> g;
  g.append(
      {QStringLiteral("mutfak"),
       onerili(
           {
               {QStringLiteral("Geri sayım renkleri"), QStringLiteral("geriSayim"), false, std::nullopt},
               {QStringLiteral("Kalem işaretleme"), QStringLiteral("kalem"), false, std::nullopt},
               {QStringLiteral("Hazır düğmesi"), QStringLiteral("hazir"), false, std::nullopt},
               {QStringLiteral("Geri al"), QStringLiteral("geriAl"), false, std::nullopt},
               {QStringLiteral("Hazır kartı kaldırma"), QStringLiteral("kaldir"), false, std::nullopt},
               {QStringLiteral("Hazır kartları göster"), QStringLiteral("hazirKart"), false, std::nullopt},
               {QStringLiteral("Ses"), QStringLiteral("ses"), false, std::nullopt},
               {QStringLiteral("İptal kartı"), QStringLiteral("iptal"), false, std::nullopt},
               {QStringLiteral("Mutfak fişi"), QStringLiteral("fis"), false, std::nullopt},
               {QStringLiteral("Hazırlanacaklar listesi"), QStringLiteral("ozet"), false, std::nullopt},
               {QStringLiteral("İstasyon seçimi"), QStringLiteral("istasyonSec"), false, std::nullopt},
               {QStringLiteral("Sipariş kaynağı"), QStringLiteral("kaynak"), false, std::nullopt},
               {QStringLiteral("Sipariş notu"), QStringLiteral("not"), false, std::nullopt},
               {QStringLiteral("Hazırlanıyor sayısı"), QStringLiteral("sayac"), false, std::nullopt},
               {QStringLiteral("Saat"), QStringLiteral("saat"), false, std::nullopt},
               {QStringLiteral("Tam ekran düğmesi"), QStringLiteral("tamEkran"), false, std::nullopt},
               {QStringLiteral("Büyük yazı"), QStringLiteral("buyukYazi"), true, std::nullopt},
           },
           {QStringLiteral("istasyonSec"), QStringLiteral("buyukYazi")})});
  g.append(
      {QStringLiteral("kurye"),
       onerili(
           {
               {QStringLiteral("Kurye ata"), QStringLiteral("kAta"), false, std::nullopt},
               {QStringLiteral("Öneri"), QStringLiteral("kOneri"), false, std::nullopt},
               {QStringLiteral("Otomatik atama düğmesi"), QStringLiteral("kOtomatik"), false, std::nullopt},
               {QStringLiteral("Harita düğmeleri"), QStringLiteral("kHarita"), false, std::nullopt},
               {QStringLiteral("Hazır → / Havuza al"), QStringLiteral("kHazir"), false, std::nullopt},
               {QStringLiteral("Rezerveye al"), QStringLiteral("kRezerve"), false, std::nullopt},
               {QStringLiteral("Dağıtıma çıkar"), QStringLiteral("kDagitim"), false, std::nullopt},
               {QStringLiteral("Atamayı kaldır"), QStringLiteral("kAtamaKaldir"), false, std::nullopt},
               {QStringLiteral("Ortak havuza at"), QStringLiteral("kOrtak"), false, std::nullopt},
               {QStringLiteral("İlana çıkar"), QStringLiteral("kIlan"), false, std::nullopt},
               {QStringLiteral("Paket silme"), QStringLiteral("kSil"), false, std::nullopt},
               {QStringLiteral("Tutar ve ödeme"), QStringLiteral("kTutar"), false, std::nullopt},
               {QStringLiteral("Yeni paket"), QStringLiteral("kYeniPaket"), false, std::nullopt},
           },
           {QStringLiteral("kOtomatik"), QStringLiteral("kRezerve"), QStringLiteral("kOrtak"),
            QStringLiteral("kIlan"), QStringLiteral("kSil"), QStringLiteral("kYeniPaket")})});
  g.append({QStringLiteral("kasa"),
            onerili(kasaOzellikleri(), {QStringLiteral("sIkram"), QStringLiteral("sSil")})});
  // Of the eight shared features only "sSiparisGir" and "sFis" remain suggested here.
  g.append({QStringLiteral("garson"),
            onerili(kasaOzellikleri(),
                    {QStringLiteral("sSatis"), QStringLiteral("sOdeme"), QStringLiteral("sIndirim"),
                     QStringLiteral("sIkram"), QStringLiteral("sSil"), QStringLiteral("sCekmece")})});
  return g;
}

// Read state of the rights, process-wide.
struct YetkiDurumu {
  // Bumped at every sign-out and every new read: an answer that belongs to an
  // older read or to the previous user is dropped.
  quint64 nesil = 0;
  // Numbers the reads, while `nesil` changes only at sign-out; an answer must match both to be
  // used.
  quint64 okumaSirasi = 0;
  // Outcome of the latest read that was not stale; a sign-out resets it.
  bool sonBasarisiz = false;
  std::chrono::milliseconds aralik{15000};
  QTimer *tekrar = nullptr;
  bool kayitli = false;
};

YetkiDurumu &yetkiDurumu() {
  static YetkiDurumu d;
  return d;
}

// Created on first use and owned by the application object. It is single-shot: each failed read
// arms it again, so a new attempt is timed from the previous failure. The discarded task still
// runs to its end, because QCoro tasks start at once and do not need their handle.
QTimer *tekrarZamanlayicisi() {
  YetkiDurumu &d = yetkiDurumu();
  if (!d.tekrar) {
    d.tekrar = new QTimer(QCoreApplication::instance());
    d.tekrar->setSingleShot(true);
    QObject::connect(d.tekrar, &QTimer::timeout, d.tekrar, [] { (void)cihazYetkisiOku(); });
  }
  return d.tekrar;
}

// Asks for an explicit true or false through two separate readers. One being false does not imply
// the other is true, which `dugmeAcik` relies on for its two defaults.
bool esitMi(const Json &j, bool b) { return b ? json::dogruMu(j) : json::yanlisMi(j); }

// Returns a reference into `yetki`, which must therefore outlive the result; the static null
// serves the case without rights, so that no reference to a temporary escapes.
const Json &alan(const std::optional<Json> &yetki, const char *ad) {
  static const Json yok;
  return yetki ? json::uye(*yetki, ad) : yok;
}

// The main device with no manager signed in has every feature in full.
bool anaCihazYonetimsiz(const std::optional<Json> &yetki) {
  return esitMi(alan(yetki, "ana"), true) && !esitMi(alan(yetki, "mudur"), true);
}

// Null stands for a feature without a stored value, and also for an "ozellikler" that is no map.
Json ozellikDegeri(const std::optional<Json> &yetki, const QString &k) {
  const Json oz = alan(yetki, "ozellikler");
  if (!oz.is_object()) return Json();
  auto it = oz.find(json::ss(k));
  return it == oz.end() ? Json() : *it;
}

}  // namespace

const QList<OzellikGrubu> &katalog() {
  static const QList<OzellikGrubu> k = katalogYap();
  return k;
}

QList<Ozellik> ozellikler(const QString &tur) {
  for (const auto &g : katalog())
    if (g.tur == tur) return g.ozellikler;
  return {};
}

// The first match is enough: keys found in both "kasa" and "garson" come from the same list and
// carry the same name.
std::optional<QString> ozellikAdi(const QString &k) {
  for (const auto &g : katalog())
    for (const auto &o : g.ozellikler)
      if (o.k == k) return o.ad;
  return std::nullopt;
}

// Features that need an explicit true to open, collected once from the catalogue; at present that
// is only "buyukYazi".
const QSet<QString> &varsayilanKapali() {
  static const QSet<QString> s = [] {
    QSet<QString> r;
    for (const auto &g : katalog())
      for (const auto &o : g.ozellikler)
        if (o.kapali) r.insert(o.k);
    return r;
  }();
  return s;
}

// The parent is taken on the first call only, so that call has to come after the application
// object exists.
GozlenenJson &cihazYetkisi() {
  static GozlenenJson *d = new GozlenenJson(QCoreApplication::instance());
  return *d;
}

DugmeDuzenlemeDegeri &dugmeDuzenleme() {
  static DugmeDuzenlemeDegeri *d = new DugmeDuzenlemeDegeri(QCoreApplication::instance());
  return *d;
}

// The order of the checks matters: editing opens everything, even with no rights known, and a main
// device without a manager ignores stored values. After that the default depends on the feature:
// with nothing stored, "buyukYazi" is closed, while "sSil" is open.
bool dugmeAcik(const std::optional<Json> &yetki, bool duzenlemeAcik, const QString &k) {
  if (duzenlemeAcik) return true;
  // Nothing known about this device: no gated feature.
  if (!yetki || !yetki->is_object()) return false;
  if (anaCihazYonetimsiz(yetki)) return true;
  const Json r = ozellikDegeri(yetki, k);
  if (varsayilanKapali().contains(k)) return esitMi(r, true);
  return !esitMi(r, false);
}

// Follows the same order as `dugmeAcik`, but the early cases all answer false: full access is
// never restricted, and unknown rights close the button there instead. Only the exact text "salt"
// counts.
bool dugmeSalt(const std::optional<Json> &yetki, bool duzenlemeAcik, const QString &k) {
  if (duzenlemeAcik) return false;
  if (!yetki || !yetki->is_object()) return false;
  if (anaCihazYonetimsiz(yetki)) return false;
  const Json r = ozellikDegeri(yetki, k);
  return r.is_string() && r.get<std::string>() == "salt";
}

bool yolIzinli(const std::optional<Json> &yetki, const QString &yol) {
  static const QString panel = QStringLiteral("/panel");
  if (yol == panel) return true;
  // Nothing known: only the panel itself.
  if (!yetki || !yetki->is_object()) return false;
  const Json bolumler = alan(yetki, "bolumler");
  // Without a list of sections every path is open; an empty list, by contrast, leaves only the
  // panel itself and a manager's account page.
  if (!bolumler.is_array()) return true;
  // An exact match, so paths below the account page still need a section of their own.
  if (esitMi(alan(yetki, "mudur"), true) && yol == QStringLiteral("/panel/hesabim")) return true;
  for (const Json &b : bolumler) {
    if (!b.is_string()) continue;
    const QString bs = json::metin(b);
    // As prefixes these two would open far too much: "/panel" would admit every page below it, and
    // an empty text every path that starts with a slash.
    if (bs == panel || bs.isEmpty()) continue;
    // The added slash keeps the match on whole segments: "/panel/kasa" admits "/panel/kasa/x" but
    // not "/panel/kasalar".
    if (yol == bs || yol.startsWith(bs + QLatin1Char('/'))) return true;
  }
  return false;
}

// The short forms read the shared state at the moment of the call and cache nothing, so a result
// kept by a caller goes out of date when the rights or the editing state change.
bool dugmeAcik(const QString &k) { return dugmeAcik(cihazYetkisi().deger(), dugmeDuzenleme().acik(), k); }
bool dugmeSalt(const QString &k) { return dugmeSalt(cihazYetkisi().deger(), dugmeDuzenleme().acik(), k); }
bool yolIzinli(const QString &yol) { return yolIzinli(cihazYetkisi().deger(), yol); }
bool mudurHesabi() { return esitMi(alan(cihazYetkisi().deger(), "mudur"), true); }
bool cihazAyarlanmadi() { return esitMi(alan(cihazYetkisi().deger(), "ayarlanmadi"), true); }
bool sonOkumaBasarisiz() { return yetkiDurumu().sonBasarisiz; }

void yenidenDenemeAraligi(std::chrono::milliseconds aralik) {
  yetkiDurumu().aralik = aralik;
  QTimer *t = tekrarZamanlayicisi();
  // A waiting retry starts over with the full new interval; an idle timer stays idle and uses the
  // value at the next failure.
  if (t->isActive()) t->start(static_cast<int>(aralik.count()));
}

// The result does not tell whether the read succeeded, since a failure gives back the rights
// already held; `sonOkumaBasarisiz` tells the two apart. Exceptions do not reach the caller from
// the request.
QCoro::Task<Json> cihazYetkisiOku() {
  YetkiDurumu &d = yetkiDurumu();
  const quint64 nesil = d.nesil;
  // Taking a new number makes every earlier read stale. If reads 1 and 2 overlap and 1 answers
  // last, its 1 no longer equals 2 and it leaves the rights, the failure flag and the timer alone.
  const quint64 sira = ++d.okumaSirasi;
  std::optional<Json> cevap;
  try {
    const QString kimlik = Cihaz::kimlik();
    const Json arg = Json{{"cihaz", json::ss(kimlik)}};
    Json c = co_await Agac::rpc(QStringLiteral("cihaz_yetkim"), arg);
    // An answer that is no map leaves `cevap` empty and so takes the failure path.
    if (c.is_object()) cevap = std::move(c);
  } catch (...) {
    // A failed read is handled below like a malformed answer.
  }
  // A newer read, or a sign-out, happened meanwhile: this answer is stale.
  if (nesil != d.nesil || sira != d.okumaSirasi) co_return cihazYetkisi().degerYaDaBos();

  if (cevap) {
    d.sonBasarisiz = false;
    // An earlier failure may have left a retry waiting, which would now only repeat the read.
    tekrarZamanlayicisi()->stop();
    cihazYetkisi().ayarla(*cevap);
    co_return *cevap;
  }
  // Set before the listeners are told, so that they already see the failure when they ask
  // `sonOkumaBasarisiz`.
  d.sonBasarisiz = true;
  tekrarZamanlayicisi()->start(static_cast<int>(d.aralik.count()));
  // The last rights of this session stay; listeners are told all the same so
  // that a screen waiting for the read can move on.
  cihazYetkisi().ayarla(cihazYetkisi().deger());
  co_return cihazYetkisi().degerYaDaBos();
}

void baslat() {
  YetkiDurumu &d = yetkiDurumu();
  // A second call would append the clean-up to the sign-out list again.
  if (d.kayitli) return;
  d.kayitli = true;
  Oturum::cikistaTemizle().append([]() -> QCoro::Task<> {
    // The next user of this computer must not inherit these rights.
    YetkiDurumu &dd = yetkiDurumu();
    // Makes a read still awaiting its answer stale; otherwise it could publish the former user's
    // rights after they were cleared below.
    ++dd.nesil;
    dd.sonBasarisiz = false;
    // A retry left running would ask for rights after the sign-out.
    tekrarZamanlayicisi()->stop();
    // Editing opens every button in `dugmeAcik`, so it must not outlast the user who turned it on.
    dugmeDuzenleme().ayarla(std::nullopt);
    cihazYetkisi().temizle();
    co_return;
  });
}

}  // namespace cihaz_yetkisi
