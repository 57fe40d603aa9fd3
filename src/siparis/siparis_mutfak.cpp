// The kitchen's rules and tracking (pure), then the screen's data core:
// reading, processing, actions, stations and switches.
#include "siparis/siparis_mutfak.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/gorunur_zaman.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "servis/ses.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace siparis_mutfak {

// Joins what the kitchen prepares in each line: name, count, choice and extras. `PanelTakibi`
// compares two of these texts to see whether an order changed, so a new note or a new target time
// alone does not count as a change.
QString imza(const MutfakSiparisi &siparis) {
  QStringList satirlar;
  for (const siparis_arka::MutfakKalemi &k : siparis.kalemler)
    satirlar << k.ad + QLatin1Char('|') + k.adet + QLatin1Char('|') + k.secim + QLatin1Char('|') + k.ekstra;
  return satirlar.join(QLatin1Char(';'));
}

namespace detail {

std::optional<qint64> kalanDk(const MutfakSiparisi &siparis, qint64 saat) {
  if (!siparis.hedef) return std::nullopt;
  // Rounded to the nearest minute: 90 s left gives 2, 29 s late gives 0 and 30 s late gives -1. An
  // order is therefore late on screen only from half a minute past its target.
  const double m = std::round((*siparis.hedef - double(saat)) / 60000.0);
  // Casting a double outside the range of qint64 is undefined, so such a target is treated like a
  // missing one.
  if (!std::isfinite(m) || std::fabs(m) > 9e15) return std::nullopt;
  return qint64(m);
}

qint64 gecenDk(const MutfakSiparisi &siparis, qint64 saat) {
  const double z = siparis.zaman.value_or(double(saat));
  const double e = std::floor((double(saat) - z) / 60000.0);
  // Written as a negated test so that a NaN also gives 0, as does a time in the future. Huge
  // values stop at 99999, which keeps the cast in range.
  if (!(e > 0)) return 0;
  return e > 99999 ? 99999 : qint64(e);
}

// Cancelled comes before ready, and both before any time. Without a target the text counts up from
// the order's time instead of down.
QString sure(const MutfakSiparisi &siparis, qint64 saat) {
  if (siparis.iptal()) return QStringLiteral("İPTAL");
  if (siparis.hazir) return QStringLiteral("Hazır ✓");
  const auto m = kalanDk(siparis, saat);
  if (!m) return QString::number(gecenDk(siparis, saat)) + QStringLiteral(" dk");
  if (*m < 0) return QString::number(-*m) + QStringLiteral(" dk geç");
  return QString::number(*m) + QStringLiteral(" dk");
}

// With the countdown switched off, or without a target, an open order keeps the neutral colour
// even when it is late. The rounded minutes decide the rest: 4 or more is plenty, 0 to 3 is short
// and has its own text colour, below 0 is late.
Renkler renkler(const MutfakSiparisi &siparis, qint64 saat, bool geriSayim) {
  const QColor yazi = tema::renk(tema::Rol::markaUstu);
  if (siparis.iptal()) return {tema::renk(tema::Rol::mutfakIptal), yazi};
  if (siparis.hazir) return {tema::renk(tema::Rol::mutfakHazir), yazi};
  const auto m = kalanDk(siparis, saat);
  if (!geriSayim || !m) return {tema::renk(tema::Rol::mutfakSayimYok), yazi};
  if (*m < 0) return {tema::renk(tema::Rol::mutfakGec), yazi};
  if (*m > 3) return {tema::renk(tema::Rol::mutfakBol), yazi};
  return {tema::renk(tema::Rol::mutfakAz), tema::renk(tema::Rol::mutfakZemin)};
}

QString baslik(const MutfakSiparisi &s) {
  if (s.masa) return QStringLiteral("Masa ") + *s.masa;
  if (s.gelal()) return QStringLiteral("🥡 Gel-Al ") + s.idMetni;
  return QStringLiteral("Paket ") + s.fisNoMetni;
}

int gorulmemis(const MutfakSiparisi &s) {
  int n = 0;
  for (const siparis_arka::MutfakUyarisi &u : s.uyarilar)
    if (!u.cozuldu) ++n;
  return n;
}

QString kaynakEtiketi(const QString &k) {
  static const QHash<QString, QString> tablo = {
      {QStringLiteral("site"), QStringLiteral("Site")},
      {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
      {QStringLiteral("telefon"), QStringLiteral("Telefon")},
      {QStringLiteral("masa"), QStringLiteral("Masa QR")},
      {QStringLiteral("elle"), QStringLiteral("Elle")},
      {QStringLiteral("tedarik"), QStringLiteral("Tedarik")},
      {QStringLiteral("platform"), QStringLiteral("Platform")},
      {QStringLiteral("kendi_site"), QStringLiteral("Web siteniz")},
  };
  return tablo.value(k, k);
}

int sira(const MutfakSiparisi &s) {
  if (s.iptal()) return 2;
  if (s.hazir) return 1;
  return 0;
}

// Puts open orders first, then ready, then cancelled, each group from oldest to newest. A missing
// time counts as 0 and leads its group, and equal times keep the panel's order because the sort is
// stable.
QList<MutfakSiparisi> gosterilenler(const MutfakPaneli &panel,
                                    const std::function<bool(const QString &)> &acikMi) {
  QList<MutfakSiparisi> l;
  const bool iptalGoster = acikMi(QStringLiteral("iptal"));
  const bool hazirGoster = acikMi(QStringLiteral("hazirKart"));
  for (const MutfakSiparisi &s : panel.siparisler) {
    if (s.iptal() && !iptalGoster) continue;
    // An order both cancelled and ready obeys the "iptal" switch alone.
    if (!s.iptal() && s.hazir && !hazirGoster) continue;
    l << s;
  }
  std::stable_sort(l.begin(), l.end(), [](const MutfakSiparisi &a, const MutfakSiparisi &b) {
    const int sa = sira(a), sb = sira(b);
    if (sa != sb) return sa < sb;
    return a.zaman.value_or(0) < b.zaman.value_or(0);
  });
  return l;
}

// Builds the order in the form `fis::fisYazdir` takes. Choice and extras are folded into the item
// name, so "Pide", "acılı" and "peynir" print as "Pide acılı + peynir". The total is 0, as the
// kitchen's order carries no prices here.
Json fisHaritasi(const MutfakSiparisi &s) {
  Json f = Json::object();
  f["id"] = s.id;
  f["no"] = s.fisNo;
  f["zaman"] = s.zamanDegeri;
  f["kaynak"] = s.kaynakDegeri;
  f["mutfak"] = true;
  if (s.masa) f["masa"] = json::ss(QStringLiteral("Masa ") + *s.masa);
  if (!s.notDegeri.is_null()) f["musteri"] = Json{{"not", s.notDegeri}};
  Json kalemler = Json::array();
  for (const siparis_arka::MutfakKalemi &k : s.kalemler) {
    QStringList parcalar;
    for (const QString &p : {k.ad, k.secim})
      if (!p.isEmpty()) parcalar << p;
    if (!k.ekstra.isEmpty()) parcalar << QStringLiteral("+ ") + k.ekstra;
    kalemler.push_back(Json{{"ad", json::ss(parcalar.join(QLatin1Char(' ')))}, {"adet", k.adetDegeri}});
  }
  f["kalemler"] = std::move(kalemler);
  f["toplam"] = 0;
  return f;
}

// The reasons come in a fixed order: missing items, missing ingredients, general reasons, then the
// note. The note is trimmed before it is cut to `notSiniri`, so leading blanks do not use up its
// length.
QStringList eksikNedenleri(const Json &siparis, const QList<qint64> &sunulan,
                           const QList<qint64> &eksikKalemler, const QStringList &eksikIcerik,
                           const QStringList &genel, const QString &not_) {
  QStringList n;
  for (const siparis_arka::EksikKalemi &k : siparis_arka::eksikKalemleri(siparis, sunulan))
    if (eksikKalemler.contains(k.i)) n << k.ad + QStringLiteral(" yok");
  n << eksikIcerik << genel;
  const QString t = not_.trimmed();
  if (!t.isEmpty()) n << QStringLiteral("Not: ") + t.left(notSiniri);
  return n;
}

const QStringList &genelNedenler() {
  static const QStringList l = {QStringLiteral("Usta yok"), QStringLiteral("Elektrik/Gaz yok"),
                                QStringLiteral("Ekipman yok"), QStringLiteral("Cihaz arızalı")};
  return l;
}

// Compares each panel with the one before it. The first panel only fills the memory and reports
// `ilk`, with nothing to print or mark. Since the memory is replaced and not merged, an order that
// drops out of one panel and returns in a later one counts as new again.
PanelTakibi::Sonuc PanelTakibi::isle(const MutfakPaneli &panel, qint64 simdi) {
  Sonuc s;
  const QList<MutfakSiparisi> &siparisler = panel.siparisler;
  QHash<qint64, QPair<QString, QString>> yeni;
  for (const MutfakSiparisi &o : siparisler) yeni.insert(o.no, {o.durum, imza(o)});
  s.ilk = !goruntu_;
  if (goruntu_) {
    for (const MutfakSiparisi &o : siparisler) {
      const qint64 id = o.no;
      const bool iptal = o.iptal();
      auto eski = goruntu_->constFind(id);
      if (eski == goruntu_->constEnd()) {
        // An order first seen as cancelled is not printed and raises no signal.
        if (iptal) continue;
        isaretler_.insert(id, {simdi + 15000, QStringLiteral("yeni")});
        s.yazdirilacak << o;
        s.degisti = true;
      } else if (iptal && eski->first != QLatin1String("iptal")) {
        s.iptal = true;
      } else if (eski->second != yeni.value(id).second) {
        isaretler_.insert(id, {simdi + 60000, QStringLiteral("degisti")});
        s.degisti = true;
      }
    }
  }
  goruntu_ = std::move(yeni);
  // Expired marks have no effect; drop them so the map stays small.
  for (auto it = isaretler_.begin(); it != isaretler_.end();)
    it = it->bitis <= simdi ? isaretler_.erase(it) : ++it;
  return s;
}

std::optional<QString> PanelTakibi::isaret(qint64 id, qint64 saat) const {
  auto it = isaretler_.constFind(id);
  if (it == isaretler_.constEnd() || saat >= it->bitis) return std::nullopt;
  return it->tur;
}

}  // namespace detail
}  // namespace siparis_mutfak

// ---------------------------------------------------------------- screen

using namespace siparis_mutfak::detail;
using siparis_mutfak::MutfakPaneli;
using siparis_mutfak::MutfakSiparisi;

namespace {
// Shared by all kitchen screens. While it is empty, `simdi` uses the system clock.
std::function<qint64()> &saatKaynagi() {
  static std::function<qint64()> f;
  return f;
}
int &okumaAraligi() {
  static int ms = 5000;
  return ms;
}
}  // namespace

void MutfakEkrani::saatAyarla(std::function<qint64()> saat) { saatKaynagi() = std::move(saat); }
void MutfakEkrani::okumaAraligiAyarla(int ms) { okumaAraligi() = ms; }

qint64 MutfakEkrani::simdi() const {
  return saatKaynagi() ? saatKaynagi()() : QDateTime::currentMSecsSinceEpoch();
}

MutfakEkrani::MutfakEkrani(QString firmaKod, std::optional<Json> ozellikler, bool tamEkran, QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)), ozellikler_(std::move(ozellikler)), tamEkran_(tamEkran) {
  setObjectName(QStringLiteral("MutfakEkrani"));
  saat_ = simdi();
  sutun_ = tamEkran_ ? 5 : 3;
  ac();
}

// The dialogs and the full-screen page are deleted through the event loop, so one that is still
// handling an event is not destroyed in the middle of it.
MutfakEkrani::~MutfakEkrani() {
  canli_.iptal();
  for (const auto &d : diyaloglar_)
    if (d) d->deleteLater();
  if (tamEkranSayfasi_) tamEkranSayfasi_->deleteLater();
}

// The saved station is read before the first `oku`, which sends it with the call. The timer's
// regular reads run beside the live "siparis" notices, so the panel is also refreshed when no
// notice comes.
void MutfakEkrani::ac() {
  Tercihler &t = Tercihler::ortak();
  fisAcik_ = t.metin(QStringLiteral("mutfakFis")) == QLatin1String("1");
  const QString ist = t.metin(QStringLiteral("mutfakIstasyon"));
  if (!ist.isEmpty()) secilen_ = ist;
  ciz();
  (void)oku();

  okumaZamani_ = new QTimer(this);
  okumaZamani_->setInterval(okumaAraligi());
  connect(okumaZamani_, &QTimer::timeout, this, [this] { (void)oku(); });
  okumaZamani_->start();

  QPointer<MutfakEkrani> ben(this);
  canli_ = Canli::dinle(kod_, {QStringLiteral("siparis")}, [ben] {
    if (ben) (void)ben->oku();
  });

  // The clock ticks only while the screen is shown; shown again, it shows
  // the time at once.
  saatZamani_ = new QTimer(this);
  saatZamani_->setInterval(1000);
  const auto tik = [this] {
    saat_ = simdi();
    saatCiz();
  };
  connect(saatZamani_, &QTimer::timeout, this, tik);
  ogeler::gorunurkenCalisir(this, saatZamani_, tik);
}

std::optional<QString> MutfakEkrani::istasyon() const {
  if (auto s = sabitIstasyon()) return s;
  return secilen_;
}

// Uses the clock on screen and not the current time, so a mark ends on the same redraw that moves
// the times on.
std::optional<QString> MutfakEkrani::isaret(const MutfakSiparisi &siparis) const {
  return takip_.isaret(siparis.no, saat_);
}

QCoro::Task<> MutfakEkrani::oku() { return cagir(siparis_arka::mutfakPaneliOku()); }

// Every kitchen call answers the panel. A reply to a call sent before the
// call whose panel was processed last is stale: processing it would take
// the screen back and make its newer orders "new" (and print them) again.
// A panel that cannot be read keeps the last one and says so.
QCoro::Task<> MutfakEkrani::cagir(siparis_arka::MutfakIslemi islem) {
  // The number is taken before the first suspension, so it gives the order of sending, not of
  // answering. If call 6 has been processed, a late reply to call 5 is dropped.
  const quint64 sira = ++gonderilen_;
  QPointer<MutfakEkrani> ben(this);
  std::optional<MutfakPaneli> cevap;
  try {
    // The station is read when the call is sent; a station chosen later does not alter a call
    // already under way.
    cevap = co_await siparis_arka::mutfakCagir(kod_, istasyon(), std::move(islem));
  } catch (...) {
    const auto hata = std::current_exception();
    if (!ben) co_return;
    ++yanitlar_;
    if (sira < islenen_) co_return;
    hata_ = paketler::hataMetni(hata);
    ciz();
    co_return;
  }
  if (!ben) co_return;
  ++yanitlar_;
  if (sira < islenen_) co_return;
  if (!cevap) {
    hata_ = QStringLiteral("Mutfak paneli okunamadı.");
    ciz();
    co_return;
  }
  hata_.clear();
  // Raised only for a readable panel. If call 6 fails while 5 is still open, the reply to 5 is
  // accepted and clears the error.
  islenen_ = sira;
  isle(*cevap);
}

void MutfakEkrani::isle(const Json &panel) {
  if (const auto p = siparis_arka::mutfakPaneli(panel)) isle(*p);
}

void MutfakEkrani::isle(const MutfakPaneli &panel) {
  const auto sonuc = takip_.isle(panel, simdi());
  // The first panel is taken in silently; otherwise opening the screen would print all orders
  // already in the kitchen.
  if (!sonuc.ilk) {
    if (fisAcik_ && acik(QStringLiteral("fis"))) {
      for (const MutfakSiparisi &s : sonuc.yazdirilacak) fis::fisYazdir(fisHaritasi(s), panel.firmaAdi);
    }
    if (sesAcik_) {
      // At most one sound per panel: a new or changed order takes precedence over a cancelled one.
      if (sonuc.degisti)
        Ses::olay(QStringLiteral("mutfakYeni"));
      else if (sonuc.iptal)
        Ses::olay(QStringLiteral("mutfakIptal"));
    }
  }
  panel_ = panel.kayit;
  kayit_ = panel;
  ciz();
  // Comes after `panel_` and `kayit_` are replaced, so whoever reacts to it reads the new panel.
  tik_.artir();
}

std::optional<MutfakSiparisi> MutfakEkrani::siparis(qint64 id) const {
  if (!kayit_) return std::nullopt;
  for (const MutfakSiparisi &s : kayit_->siparisler)
    if (s.no == id) return s;
  return std::nullopt;
}

// With a station chosen, only the items of the given order are marked done, one call after
// another. Without one, or when ready is taken back, a single call sets the whole order. The order
// is a copy, because each answer replaces `kayit_` while the loop is still running.
QCoro::Task<> MutfakEkrani::hazir(MutfakSiparisi siparis, bool deger) {
  QPointer<MutfakEkrani> ben(this);
  if (deger && istasyon()) {
    for (const siparis_arka::MutfakKalemi &k : siparis.kalemler) {
      if (k.bitti) continue;
      co_await cagir(siparis_arka::mutfakKalemi(siparis.id, k.iDegeri, true));
      // The screen may be closed during a call, so this is checked before the next one touches it.
      // A failed call is caught inside `cagir`, and the loop goes on with the next item.
      if (!ben) co_return;
    }
    co_return;
  }
  co_await cagir(siparis_arka::mutfakHazir(siparis.id, deger));
}

void MutfakEkrani::istasyonSec(std::optional<QString> ist) {
  secilen_ = std::move(ist);
  takip_.goruntuTemizle();
  // Replies to calls sent for the previous station are not this station's.
  islenen_ = gonderilen_ + 1;
  ++gonderilen_;
  ciz();
  // No station is stored as an empty text, which `ac` reads back as no choice.
  Tercihler::ortak().yaz(QStringLiteral("mutfakIstasyon"), json::ss(secilen_.value_or(QString())));
  (void)oku();
}

void MutfakEkrani::sesDegistir() {
  sesAcik_ = !sesAcik_;
  ciz();
  // Switching the sound on plays it once, so the user hears that it works. Unlike the receipt
  // switch, this choice is not written to the preferences.
  if (sesAcik_) Ses::olay(QStringLiteral("mutfakYeni"));
}

void MutfakEkrani::fisDegistir() {
  fisAcik_ = !fisAcik_;
  ciz();
  Tercihler::ortak().yaz(QStringLiteral("mutfakFis"), fisAcik_ ? "1" : "0");
}
