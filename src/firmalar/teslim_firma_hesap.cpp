/*
 * Shows the courier account between the open business and one linked firm: pay plans, price
 * proposals, the payment day, monthly totals and collections. `KuryeHesabi` is the outer section
 * and keeps an `OdemeGunu` and, when needed, a `FiyatOnerisi` as children that read their own
 * records. All three work in one cycle: `yukle` waits for the backend and stores the answer, `ciz`
 * rebuilds the view from the stored state, and a successful change leads back to `yukle`. Widgets
 * holding typed input are lifted out before a redraw and put back. Since a widget can be destroyed
 * during a wait, a `QPointer` is checked before members are used again.
 */
#include "firmalar/teslim_firma_hesap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/kurye_paylasimi.h"

using ogeler::Rol;
using namespace teslim_firma;
using teslim_hakedis_duzeni::duzenGecerli;
using teslim_hakedis_duzeni::duzenYazi;
using teslim_hakedis_duzeni::tlYaz;

namespace teslim_firma {

// Turns "2025-03-14" into "14.03.2025" by splitting at the hyphens and joining the reversed parts.
// A value that is no string gives an empty text, and a string without exactly three parts is
// returned as it is.
QString tarihYazisi(const Json &deger) {
  if (!deger.is_string()) return {};
  const QString m = json::metin(deger);
  QStringList p = m.split(QLatin1Char('-'));
  if (p.size() != 3) return m;
  std::reverse(p.begin(), p.end());
  return p.join(QLatin1Char('.'));
}

// Reads an amount in Turkish notation: dots are dropped as thousands separators first, and only
// then does the comma become the decimal point. "1.250,50" turns into "1250.50" and so 1250.5. In
// the reverse order the new decimal point would be removed too. It follows that "12.50" is read as
// 1250. The 0 is the fallback for text that gives no number, which the callers treat as nothing to
// book.
double tl(const QString &metin) {
  QString m = metin;
  m.remove(QLatin1Char('.'));
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  const Json n = teslim_ortak::sayi(Json(json::ss(m)));
  return json::gercek(n, 0);
}

}  // namespace teslim_firma

namespace {

QLabel *hesapYazi(const QString &metin, Rol rol, const QString &olcu, QWidget *ust = nullptr) {
  return ogeler::duzYazi(metin, ust, rol, olcu, false);
}

// Monday is at index 0 while a stored weekday counts from 1, so users of this list subtract 1: day
// 3 is index 2, "Çarşamba".
const QStringList odemeGunAdlari{QStringLiteral("Pazartesi"), QStringLiteral("Salı"),
                                 QStringLiteral("Çarşamba"),  QStringLiteral("Perşembe"),
                                 QStringLiteral("Cuma"),      QStringLiteral("Cumartesi"),
                                 QStringLiteral("Pazar")};

// An unknown kind is shown by its own key, so a new kind from the backend remains visible before
// it has a label here.
QString ucretTurEtiketi(const QString &tur) {
  if (tur == QLatin1String("paket")) return QStringLiteral("Paket başı");
  if (tur == QLatin1String("saat")) return QStringLiteral("Saat başı");
  if (tur == QLatin1String("aylik")) return QStringLiteral("Aylık");
  return tur;
}

// A full plan takes precedence over the simple pair of kind and amount, which is looked at only
// when there is no plan. With neither, a dash stands in, so a table cell does not look forgotten.
QString ucretMetni(const firmalar_arka::Ucret &u) {
  if (u.duzenVar) return duzenYazi(u.duzen);
  if (u.turVar) return ucretTurEtiketi(u.tur) + QLatin1Char(' ') + tlYaz(Json(u.tutar));
  return QStringLiteral("—");
}

}  // namespace

// ---------------------------------------------------------------- OdemeGunu

OdemeGunu::OdemeGunu(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firmaKodu_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("OdemeGunu"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  // This first drawing leaves the widget empty, because `ciz` stops until an answer has come. The
  // loading coroutine starts at once and goes on after its task object is dropped, so the
  // constructor does not wait for it.
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// A weekly record gives a weekday name; any other period, a missing one included, is worded as a
// day of the month.
QString OdemeGunu::kayitYazisi(const Json &kayit) {
  const firmalar_arka::OdemeTakvimi o = firmalar_arka::odemeTakvimiKaydi(kayit);
  if (o.periyot == QLatin1String("haftalik")) {
    const double g = o.gun;
    // The value is limited to a million either way before the conversion, since turning a double
    // outside the range of `int` into one is undefined. Afterwards the index is held within the
    // seven names: day 5 gives index 4, "Cuma", while 0 ends at Monday and 9 at Sunday.
    const int i = std::clamp(int(std::trunc(std::clamp(g, -1e6, 1e6))) - 1, 0, 6);
    return QStringLiteral("Her ") + odemeGunAdlari[i];
  }
  return QStringLiteral("Her ayın ") + o.gunYazisi + QStringLiteral("'i");
}

// A failed call and an answer that is no object both clear the record, so the view then offers a
// new proposal. `geldi_` is set in either case; without it a failure would leave the widget blank.
QCoro::Task<> OdemeGunu::yukle() {
  QPointer<OdemeGunu> ben(this);
  Json a = json::nesne("h", json::ss(firmaKodu_));
  const auto s = co_await cagir(&firmalar_arka::odemeTakvimi, std::move(a));
  if (!ben) co_return;
  geldi_ = true;
  if (s && s->veri.is_object())
    kayit_ = s->veri;
  else
    kayit_.reset();
  ciz();
}

// Opens the editor on the stored day and period, or on weekly and day 5, a Friday, where the
// record has none. The 64-bit day is limited before it is narrowed to `int`, so a huge value
// cannot wrap round into a plausible day. Nothing is sent until `oner`.
void OdemeGunu::duzenleyiciAc() {
  QString periyot = QStringLiteral("haftalik");
  int gun = 5;
  if (kayit_) {
    const firmalar_arka::OdemeTakvimi o = firmalar_arka::odemeTakvimiKaydi(*kayit_);
    if (o.periyot) periyot = *o.periyot;
    if (const auto t = o.gunTam) gun = int(std::clamp<qint64>(*t, -100000, 100000));
  }
  duzenleyici_ = qMakePair(gun, periyot);
  ciz();
}

// The day goes back to 1 because the two periods have different ranges: day 20 of a month would
// have no place among seven weekdays.
void OdemeGunu::periyotSec(const QString &periyot) {
  duzenleyici_ = qMakePair(1, periyot);
  ciz();
}

// A choice that arrives after the editor has closed is ignored; there is no pair left to write to.
void OdemeGunu::gunSec(int gun) {
  if (!duzenleyici_) return;
  duzenleyici_->first = gun;
  ciz();
}

// Day and period are copied into the request before the wait, so closing the editor in the
// meantime does not change what is sent. Once the call is over the editor closes whether or not it
// succeeded, but only a success reads the record again.
QCoro::Task<> OdemeGunu::oner() {
  if (!duzenleyici_) co_return;
  QPointer<OdemeGunu> ben(this);
  Json a = json::nesne("h", json::ss(firmaKodu_), "periyot", json::ss(duzenleyici_->second), "gun",
                       duzenleyici_->first);
  const std::optional<QString> metin = QStringLiteral("Önerildi.");
  const auto s = co_await cagir(&firmalar_arka::odemeTakvimiOner, std::move(a), metin);
  if (!ben) co_return;
  duzenleyici_.reset();
  ciz();
  if (s) co_await yukle();
}

// The new status is not set locally: after a success the record is read again, which also brings
// the next payment date if there is one. After a failure the stored record stays as it was.
QCoro::Task<> OdemeGunu::onayla() {
  QPointer<OdemeGunu> ben(this);
  Json a = json::nesne("h", json::ss(firmaKodu_));
  const std::optional<QString> metin = QStringLiteral("Onaylandı.");
  const auto s = co_await cagir(&firmalar_arka::odemeTakvimiOnayla, std::move(a), metin);
  if (ben && s) co_await yukle();
}

QCoro::Task<> OdemeGunu::kaldir() {
  QPointer<OdemeGunu> ben(this);
  Json a = json::nesne("h", json::ss(firmaKodu_));
  const std::optional<QString> metin = QStringLiteral("Kaldırıldı.");
  const auto s = co_await cagir(&firmalar_arka::odemeTakvimiSil, std::move(a), metin);
  if (ben && s) co_await yukle();
}

// Rebuilds the whole row from `kayit_` and `duzenleyici_`. The two are independent, so the stored
// day stays visible while a different one is being chosen.
void OdemeGunu::ciz() {
  bilesenler::duzeniBosalt(govde_);
  if (!geldi_) return;
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("odemeGunuKutusu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("QFrame#odemeGunuKutusu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(kutu);
  y->setContentsMargins(12, 8, 12, 8);
  y->setSpacing(6);
  for (QWidget *m : mesajSatirlari(kutu)) y->addWidget(m);
  QList<QWidget *> ogeler;
  ogeler << hesapYazi(QStringLiteral("Ödeme günü:"), Rol::metin,
                      QStringLiteral("font-size:13px;font-weight:600;"));
  if (!kayit_) {
    ogeler << hesapYazi(QStringLiteral("yok"), Rol::ikincil, QStringLiteral("font-size:13px;"));
  } else {
    auto *yazi = hesapYazi(kayitYazisi(*kayit_), Rol::metin, QStringLiteral("font-size:13px;"));
    yazi->setObjectName(QStringLiteral("odemeGunuYazisi"));
    ogeler << yazi;
    // The status decides what follows the text: "onayli" gives a badge with the next date if
    // known, "karsida" a badge that the other side has to answer, and "bende" the approve button.
    // With any other status only the day and the remove button are shown.
    const firmalar_arka::OdemeTakvimi o = firmalar_arka::odemeTakvimiKaydi(*kayit_);
    const QString durum = o.durum;
    if (durum == QLatin1String("onayli")) {
      QString r = QStringLiteral("Onaylı");
      if (!o.sonraki.is_null()) r += QStringLiteral(" · sonraki ") + tarihYazisi(o.sonraki);
      auto *rz = kucukRozet(r, ogeler::Rol::onayMetinSeridi);
      rz->setObjectName(QStringLiteral("onayliRozeti"));
      ogeler << rz;
    } else if (durum == QLatin1String("karsida")) {
      auto *rz = kucukRozet(QStringLiteral("Karşı tarafın onayında"), ogeler::Rol::bilgiHap);
      rz->setObjectName(QStringLiteral("karsidaRozeti"));
      ogeler << rz;
    } else if (durum == QLatin1String("bende")) {
      auto *d = markaDugme(
          QStringLiteral("Onayla"), [this] { [[maybe_unused]] auto t = onayla(); }, true);
      d->setObjectName(QStringLiteral("odemeGunuOnayla"));
      ogeler << d;
    }
    auto *k = cerceveDugme(
        QStringLiteral("Kaldır"), [this] { [[maybe_unused]] auto t = kaldir(); }, true);
    k->setObjectName(QStringLiteral("odemeGunuKaldir"));
    ogeler << k;
  }
  if (!duzenleyici_) {
    auto *d = cerceveDugme(
        kayit_ ? QStringLiteral("Değiştir") : QStringLiteral("Öner"), [this] { duzenleyiciAc(); }, true);
    d->setObjectName(QStringLiteral("odemeGunuAc"));
    ogeler << d;
  } else {
    const QString periyot = duzenleyici_->second;
    const bool haftalik = periyot == QLatin1String("haftalik");
    auto *p = new AcilirSecim<QString>(QString(), periyot,
                                       {{QStringLiteral("haftalik"), QStringLiteral("Haftalık")},
                                        {QStringLiteral("aylik"), QStringLiteral("Aylık")}},
                                       [this](QString v) { periyotSec(v); });
    p->setObjectName(QStringLiteral("odemePeriyodu"));
    QList<AcilirSecim<int>::Girdi> gunler;
    // Weekly lists 1 to 7 by name, monthly 1 to 28 by number. Day 28 is the last one that exists
    // in every month, so no chosen day is skipped in February.
    for (int i = 1; i <= (haftalik ? 7 : 28); ++i)
      gunler << qMakePair(i, haftalik ? odemeGunAdlari[i - 1] : QString::number(i));
    auto *g = new AcilirSecim<int>(QString(), duzenleyici_->first, gunler, [this](int v) { gunSec(v); });
    g->setObjectName(QStringLiteral("odemeGunuSecimi"));
    auto *o = markaDugme(
        QStringLiteral("Öner"), [this] { [[maybe_unused]] auto t = oner(); }, true);
    o->setObjectName(QStringLiteral("odemeGunuOner"));
    auto *v = cerceveDugme(
        QStringLiteral("Vazgeç"),
        [this] {
          // Cancelling is purely local: the pair is dropped and the row redrawn from the record
          // already held, without a call.
          duzenleyici_.reset();
          ciz();
        },
        true);
    v->setObjectName(QStringLiteral("odemeGunuVazgec"));
    ogeler << p << g << o << v;
  }
  y->addWidget(teslim_firma::akisSatiri(ogeler));
  govde_->addWidget(kutu);
}

// ---------------------------------------------------------------- FiyatOnerisi

FiyatOnerisi::FiyatOnerisi(Girdiler girdiler, QWidget *ust)
    : QWidget(ust), RpcDurumu(girdiler.isletmeKodu), g_(std::move(girdiler)) {
  // The base class has already copied the business code by the time `girdiler` is moved into `g_`,
  // because bases are initialised before members. Moving first would hand it an emptied string.
  setObjectName(QStringLiteral("FiyatOnerisi"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(12);
  // Unlike the payment day, this drawing already shows something when the section is not
  // read-only: the proposal card, with the bulk choice alone until the couriers arrive.
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// A proposal without a courier concerns all of them and is headed "Toplu". For a single courier
// the name is preferred, and the stored courier value stands in when the name is empty.
QString FiyatOnerisi::muhatap(const Json &oneri) {
  const firmalar_arka::FiyatTeklifi f = firmalar_arka::fiyatTeklifi(oneri);
  if (f.kurye.is_null()) return QStringLiteral("Toplu");
  return f.kuryeAd.isEmpty() ? teslim_ortak::yazi(f.kurye) : f.kuryeAd;
}

// Prices and couriers are read one after the other, and the view is redrawn once when both are
// there. Each wait needs its own check, as the widget may vanish during either. A failed read
// empties its part instead of keeping old data: no prices, or no couriers to choose from.
QCoro::Task<> FiyatOnerisi::yukle() {
  QPointer<FiyatOnerisi> ben(this);
  Json a = json::nesne("h", json::ss(g_.firmaKodu));
  const auto fiyat = co_await cagir(&firmalar_arka::kuryeFiyatlari, std::move(a));
  if (!ben) co_return;
  Json bos = Json::object();
  const auto kuryeler = co_await cagir(kurye_paylasimi::paylasimlarim, std::move(bos));
  if (!ben) co_return;
  kayit_ = fiyat && fiyat->veri.is_object() ? fiyat->veri : Json::object();
  kuryeler_ = firmalar_arka::kuryelerimListesi(kuryeler ? kuryeler->veri : Json());
  ciz();
}

// Finds the plan the proposal card starts from. For a chosen courier it is the price already in
// force that this business gives; prices in the other direction are passed over. The first match
// decides, and if it has no plan, or nothing matches, the plan handed in by the account is used.
// The bulk choice starts from that plan as well.
Json FiyatOnerisi::baslangicDuzeni() const {
  if (!kime_.isEmpty() && kayit_)
    for (const firmalar_arka::KuryeFiyati &f : firmalar_arka::kuryeFiyatDurumu(*kayit_).fiyatlar)
      if (f.benVeren && f.kurye == kime_) {
        if (!f.duzen.is_null()) return f.duzen;
        break;
      }
  return g_.mevcut;
}

// `ciz` notices the change through the card's key, which contains the chosen courier, and replaces
// the card with one that starts from that courier's plan.
void FiyatOnerisi::kimeSec(const QString &tel) {
  kime_ = tel;
  ciz();
}

// Works as a switch: pressing the button of the proposal already being answered closes the reply
// card, pressing another one moves the card there. Proposals are compared by id, because a reload
// brings new objects for the same proposal.
void FiyatOnerisi::duzenle(const Json &oneri) {
  if (yanitlanan_ && firmalar_arka::fiyatTeklifi(*yanitlanan_).id == firmalar_arka::fiyatTeklifi(oneri).id)
    yanitlanan_.reset();
  else
    yanitlanan_ = oneri;
  ciz();
}

// An accepted proposal changes the prices listed here and may change the account around it, so
// this section is read first and the owner is then told through `hesabiYenile`. The second check
// is needed because the widget may also go away during the reload.
QCoro::Task<> FiyatOnerisi::kabulEt(Json oid) {
  QPointer<FiyatOnerisi> ben(this);
  Json a = json::nesne("oid", std::move(oid));
  const std::optional<QString> metin = QStringLiteral("Kabul edildi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeFiyatKabul, std::move(a), metin);
  if (!ben || !s) co_return;
  co_await yukle();
  if (ben && g_.hesabiYenile) g_.hesabiYenile();
}

// Shared by the reply card and the proposal card. The answer being written is dropped before the
// reload, so that the redraw at its end no longer finds a reason to show the reply card. False
// tells the calling card that nothing was saved, or that this section is gone. After the last wait
// no member is touched, so no further check is needed.
QCoro::Task<bool> FiyatOnerisi::oner(Json duzen, Json kurye, bool benVeren) {
  QPointer<FiyatOnerisi> ben(this);
  Json a = json::nesne("h", json::ss(g_.firmaKodu), "duzen", std::move(duzen), "kurye", std::move(kurye),
                       "ben_veren", benVeren);
  const std::optional<QString> metin = QStringLiteral("Öneri gönderildi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeFiyatOner, std::move(a), metin);
  if (!ben || !s) co_return false;
  yanitlanan_.reset();
  co_await yukle();
  co_return true;
}

// The order matters: kept cards are moved under this widget, the layout is emptied, and then
// everything is added again from top to bottom. A card left in the layout would be cleared away
// with the rest while its pointer is still in use.
void FiyatOnerisi::ciz() {
  // The cards keep what is typed while their key stays: taken out first.
  if (yanitKarti_) {
    govde_->removeWidget(yanitKarti_);
    yanitKarti_->hide();
    yanitKarti_->setParent(this);
  }
  if (oneriKarti_) {
    govde_->removeWidget(oneriKarti_);
    oneriKarti_->hide();
    oneriKarti_->setParent(this);
  }
  bilesenler::duzeniBosalt(govde_);
  for (QWidget *m : mesajSatirlari()) govde_->addWidget(m);
  const firmalar_arka::KuryeFiyatDurumu durum =
      kayit_ ? firmalar_arka::kuryeFiyatDurumu(*kayit_) : firmalar_arka::KuryeFiyatDurumu{};
  const QList<Json> &oneriler = durum.oneriler;
  if (!oneriler.empty()) {
    QList<QWidget *> satirlar;
    for (const Json &o : oneriler) {
      const firmalar_arka::FiyatTeklifi teklif = firmalar_arka::fiyatTeklifi(o);
      // Only received proposals get buttons; one's own merely wait for the other side and are
      // shown without any.
      const bool benden = teklif.benden;
      QList<QWidget *> parca;
      parca << (benden ? kucukRozet(QStringLiteral("Gönderdiğiniz"), ogeler::Rol::zeminKoyuHap)
                       : kucukRozet(QStringLiteral("Gelen öneri"), ogeler::Rol::uyariHap));
      parca << hesapYazi(muhatap(o), Rol::metin, QStringLiteral("font-size:13px;font-weight:600;"));
      parca << hesapYazi(duzenYazi(teklif.duzen), Rol::orta, QStringLiteral("font-size:13px;"));
      if (!benden) {
        // Id and proposal are copied into the callbacks, since the list they come from is local to
        // this drawing and is gone by the time a button is pressed.
        const Json oid = teklif.id;
        auto *k = markaDugme(
            QStringLiteral("Kabul et"), [this, oid] { [[maybe_unused]] auto t = kabulEt(oid); }, true);
        k->setObjectName(QStringLiteral("oneriKabul"));
        auto *d = cerceveDugme(
            QStringLiteral("Düzenle"), [this, o] { duzenle(o); }, true);
        d->setObjectName(QStringLiteral("oneriDuzenle"));
        parca << k << d;
      }
      auto *s = satir(teslim_firma::akisSatiri(parca));
      s->setObjectName(QStringLiteral("oneriSatiri"));
      satirlar << s;
    }
    auto *l = cizgiliListe(satirlar, std::nullopt, ogeler::Rol::listeKutusu);
    l->setObjectName(QStringLiteral("oneriler"));
    govde_->addWidget(l);
  }
  if (yanitlanan_) {
    const firmalar_arka::FiyatTeklifi yanit = firmalar_arka::fiyatTeklifi(*yanitlanan_);
    // The reply card belongs to one proposal. While the key stays the same the card is reused with
    // its typed values; answering a different proposal replaces it.
    const QString anahtar = yanit.kimlik;
    if (!yanitKarti_ || yanitKartiAnahtari_ != anahtar) {
      if (yanitKarti_) bilesenler::cikarSonraSil(yanitKarti_);
      HakedisDuzeniKarti::Secenekler s;
      s.baslik = QStringLiteral("Düzenle ve geri gönder · ") + muhatap(*yanitlanan_);
      s.bant = ogeler::Rol::uyariDolgusu;
      s.mevcut = yanit.duzen.is_object() ? yanit.duzen : Json::object();
      s.dugmeYazisi = QStringLiteral("Geri gönder");
      // A courier value that is no string becomes null, which addresses the reply to all couriers.
      // `benVeren` is returned as it came, so a counter-proposal keeps the direction of the
      // original.
      const Json kurye = yanit.kurye.is_string() ? yanit.kurye : Json();
      const bool benVeren = yanit.benVeren;
      QPointer<FiyatOnerisi> ben(this);
      // The captures live in the function object held by the card and not in the coroutine's
      // frame. They are therefore used only up to the call of `oner`, which takes its arguments by
      // value, and not after the wait, when the card may already have been replaced.
      s.kaydet = [ben, kurye, benVeren](Json duzen) -> QCoro::Task<bool> {
        if (!ben) co_return false;
        co_return co_await ben->oner(std::move(duzen), kurye, benVeren);
      };
      yanitKarti_ = new HakedisDuzeniKarti(std::move(s));
      yanitKarti_->setObjectName(QStringLiteral("yanitKarti"));
      yanitKartiAnahtari_ = anahtar;
    }
    govde_->addWidget(yanitKarti_);
    // Lifting the card out hid it, so it has to be shown explicitly again.
    yanitKarti_->show();
  } else if (yanitKarti_) {
    bilesenler::cikarSonraSil(yanitKarti_);
    yanitKarti_ = nullptr;
  }
  if (!g_.saltOkunur) {
    // A read-only section ends up with proposals and prices only; this card is the one place where
    // a new proposal starts.
    const Json bas = baslangicDuzeni();
    // The couriers are in the key: the card drawn before they came offers
    // them once they are there.
    const QString anahtar = kime_ + QLatin1Char('|') + QString::fromStdString(bas.dump()) + QLatin1Char('|') +
                            QString::fromStdString(kuryeler_.dump());
    // The key also contains the starting plan. A reload that brings the same plan and couriers
    // keeps the half-typed card, while a changed one builds a new card, since the old values would
    // no longer fit.
    if (!oneriKarti_ || oneriKartiAnahtari_ != anahtar) {
      if (oneriKarti_) bilesenler::cikarSonraSil(oneriKarti_);
      HakedisDuzeniKarti::Secenekler s;
      s.baslik = QStringLiteral("Firmadan istenen ücret (KDV dahil)");
      s.bant = ogeler::Rol::rezervasyonDolgusu;
      s.mevcut = bas;
      // The mark for the plan from the settings is only possible for the bulk choice; a single
      // courier's card does not carry it, even if it fell back to the same plan.
      s.ayarlardaki = kime_.isEmpty() && g_.varsayilan;
      s.dugmeYazisi = QStringLiteral("Öner");
      auto *kime = new QWidget;
      auto *ky = new QHBoxLayout(kime);
      ky->setContentsMargins(0, 0, 0, 0);
      ky->addWidget(hesapYazi(QStringLiteral("Kime"), Rol::metin, QStringLiteral("font-size:13px;"), kime));
      // The empty phone number stands for all couriers here, in `kime_` and in the save function
      // below, which sends null for it.
      QList<AcilirSecim<QString>::Girdi> girdiler{{QString(), QStringLiteral("Toplu (bütün kuryeler)")}};
      for (const Json &kayit : kuryeler_) {
        const firmalar_arka::GonderilecekKurye k = firmalar_arka::gonderilecekKurye(kayit);
        const QString tel = k.tel;
        const QString ad = k.adMetni;
        girdiler << qMakePair(tel, ad.isEmpty() ? tel : ad);
      }
      auto *secim = new AcilirSecim<QString>(
          QString(), kime_, girdiler, [this](QString t) { kimeSec(t); }, kime);
      secim->setObjectName(QStringLiteral("kimeSecimi"));
      ky->addWidget(secim);
      ky->addStretch(1);
      s.ust = kime;
      // The recipient is fixed when the card is built. This stays in step with the selection
      // because another choice changes the key and so makes a new card with its own save function.
      const QString secili = kime_;
      QPointer<FiyatOnerisi> ben(this);
      s.kaydet = [ben, secili](Json duzen) -> QCoro::Task<bool> {
        if (!ben) co_return false;
        Json kurye = secili.isEmpty() ? Json() : Json(json::ss(secili));
        co_return co_await ben->oner(std::move(duzen), std::move(kurye), true);
      };
      oneriKarti_ = new HakedisDuzeniKarti(std::move(s));
      oneriKarti_->setObjectName(QStringLiteral("oneriKarti"));
      oneriKartiAnahtari_ = anahtar;
    }
    govde_->addWidget(oneriKarti_);
    oneriKarti_->show();
  }
  const QList<firmalar_arka::KuryeFiyati> &fiyatlar = durum.fiyatlar;
  if (!fiyatlar.empty()) {
    govde_->addWidget(baslikYazi(QStringLiteral("Kurye başına geçerli ücretler")));
    QList<QWidget *> satirlar;
    // These are the prices in force in both directions; the last part of a row says whether this
    // business gives or receives the courier. A courier without a name is listed by the `kurye`
    // value.
    for (const firmalar_arka::KuryeFiyati &f : fiyatlar) {
      const QString ad = f.kuryeAd;
      QList<QWidget *> parca{
          hesapYazi(ad.isEmpty() ? f.kurye : ad, Rol::metin,
                    QStringLiteral("font-size:13px;font-weight:600;")),
          hesapYazi(duzenYazi(f.duzen), Rol::orta, QStringLiteral("font-size:13px;")),
          hesapYazi(f.benVeren ? QStringLiteral("verdiğiniz") : QStringLiteral("aldığınız"), Rol::ikincil,
                    QStringLiteral("font-size:12px;"))};
      satirlar << satir(teslim_firma::akisSatiri(parca));
    }
    auto *l = cizgiliListe(satirlar, std::nullopt, ogeler::Rol::listeKutusu);
    l->setObjectName(QStringLiteral("kuryeFiyatlari"));
    govde_->addWidget(l);
  }
}

// ---------------------------------------------------------------- KuryeHesabi

KuryeHesabi::KuryeHesabi(QString isletmeKodu, QString firmaKodu, bool kuryeFirmasi, QWidget *ust)
    : QWidget(ust),
      RpcDurumu(std::move(isletmeKodu)),
      firmaKodu_(std::move(firmaKodu)),
      kuryeFirmasi_(kuryeFirmasi) {
  setObjectName(QStringLiteral("KuryeHesabi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kutu = beyazKutu({}, 12);
  kutu->setObjectName(QStringLiteral("kuryeHesabiKutusu"));
  // Relies on the white box having a vertical layout. With another kind the cast would give null
  // and the first drawing would fail.
  govde_ = qobject_cast<QVBoxLayout *>(kutu->layout());
  dis->addWidget(kutu);
  // The two fields live as long as the section: they keep their text.
  tutar_ = new QLineEdit;
  tutar_->setObjectName(QStringLiteral("tahsilatTutari"));
  not_ = new QLineEdit;
  not_->setObjectName(QStringLiteral("tahsilatNotu"));
  // The button is looked up by name on each change because `ciz` makes a new one every time; a
  // stored pointer would go stale. Before the first answer there is none, and nothing happens. The
  // condition has to match the one in `verdigimBolumu`.
  connect(tutar_, &QLineEdit::textChanged, this, [this] {
    if (auto *d = findChild<QPushButton *>(QStringLiteral("tahsilatEkle")))
      d->setEnabled(tl(tutar_->text()) > 0 && !mesgul_);
  });
  // No content appears before the first answer, but the call is not idle: it puts the two fields,
  // made without a parent, under this widget, which then owns them.
  ciz();
  [[maybe_unused]] auto t = yukle();
}

// Works out what the cards and the price proposal start from. For insured couriers the firm's own
// pay plan comes first and the plan of the settings second. For the self-employed it is their own
// plan, then their plan in the settings, then the general one. If only the general plan is set,
// both cards show it and both `...Ayarda` flags are true.
KuryeHesabi::Baslangic KuryeHesabi::baslangic(const Json &kayit) {
  Baslangic b;
  const firmalar_arka::KuryeHesabiKaydi k = firmalar_arka::kuryeHesabiKaydi(kayit);
  const Json &ayar = k.ayarDuzeni;
  // An invalid plan from the settings counts as none, so it becomes null here and cannot be passed
  // on as a fallback.
  const Json ayarDuzeni = duzenGecerli(ayar) ? ayar : Json();
  const Json &ayarE = k.ayarDuzeniEsnaf;
  const Json ayarEsnaf = duzenGecerli(ayarE) ? ayarE : ayarDuzeni;
  const Json &pay = k.kuryePayi;
  b.sigortaliAyarda = !pay.is_object();
  b.sigortali = pay.is_object() ? pay : ayarDuzeni;
  const Json &payE = k.kuryePayiEsnaf;
  b.esnafAyarda = !payE.is_object();
  b.esnaf = payE.is_object() ? payE : ayarEsnaf;
  // Without an agreed plan, the settings fill in only if no account of given couriers exists yet
  // or its price is marked as the default. Otherwise `fiyat` keeps its initial value, so that a
  // differing price is not presented as the one from the settings.
  const bool blokVar = k.verdigim.has_value();
  const bool varsayilan = k.ucretVarsayilan;
  if (k.ucretDuzeni.is_object())
    b.fiyat = k.ucretDuzeni;
  else if (!blokVar || varsayilan)
    b.fiyat = ayarDuzeni;
  b.varsayilan = !blokVar || varsayilan;
  return b;
}

// The caller names the key under which the amount is stored, so records that keep it under
// different keys share one wording.
QString KuryeHesabi::ucretYazisi(const Json &ucret, const char *tutarAnahtari) {
  return ucretMetni(firmalar_arka::ucretKaydi(ucret, tutarAnahtari));
}

// A failure stores an empty object rather than nothing. `ciz` takes a missing record as "not
// answered yet" and draws nothing, so the messages of a failed call would otherwise stay unseen.
QCoro::Task<> KuryeHesabi::yukle() {
  QPointer<KuryeHesabi> ben(this);
  Json a = json::nesne("h", json::ss(firmaKodu_));
  const auto s = co_await cagir(&firmalar_arka::kuryeHesabi, std::move(a));
  if (!ben) co_return;
  kayit_ = s && s->veri.is_object() ? s->veri : Json::object();
  ciz();
}

// Pressing the open tab closes it again; an empty `sekme_` means that neither is open.
void KuryeHesabi::sekmeSec(const QString &sekme) {
  sekme_ = sekme_ == sekme ? QString() : sekme;
  ciz();
}

// With a plan it saves the firm's own pay, without one it deletes that pay, after which
// `baslangic` falls back to the settings. `esnaf` picks which of the two plans is meant. The
// reload afterwards changes the plan and with it the card's key, so the card is rebuilt from what
// was really stored.
QCoro::Task<bool> KuryeHesabi::yaz(bool esnaf, std::optional<Json> duzen) {
  QPointer<KuryeHesabi> ben(this);
  const std::optional<QString> metin = QString();
  std::optional<teslim_firma::CagriSonucu> s;
  if (duzen) {
    Json a = json::nesne("h", json::ss(firmaKodu_), "duzen", std::move(*duzen), "esnaf", esnaf);
    s = co_await cagir(&firmalar_arka::kuryePayiKaydet, std::move(a), metin);
  } else {
    Json a = json::nesne("h", json::ss(firmaKodu_), "esnaf", esnaf);
    s = co_await cagir(&firmalar_arka::kuryePayiSil, std::move(a), metin);
  }
  if (!ben || !s) co_return false;
  co_await yukle();
  co_return true;
}

// The amount is checked here as well as on the button, so the call cannot go out with zero, with a
// negative amount or while another one is running.
QCoro::Task<> KuryeHesabi::tahsilatEkle() {
  QPointer<KuryeHesabi> ben(this);
  const double tutar = tl(tutar_->text());
  if (tutar <= 0 || mesgul_) co_return;
  // One payment per press: "Ekle" waits for its call.
  mesgul_ = true;
  ciz();
  Json a = json::nesne("h", json::ss(firmaKodu_), "tutar", tutar, "notu", json::ss(not_->text()));
  const std::optional<QString> metin = QStringLiteral("Tahsilat kaydedildi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeTahsilat, std::move(a), metin);
  if (!ben) co_return;
  // Released before the redraw, because `ciz` sets the button from this flag. After a failure the
  // typed amount and note stay for another try; they are cleared only once the payment is
  // recorded.
  mesgul_ = false;
  if (!s) {
    ciz();
    co_return;
  }
  tutar_->clear();
  not_->clear();
  co_await yukle();
}

QCoro::Task<> KuryeHesabi::tahsilatSil(Json id) {
  QPointer<KuryeHesabi> ben(this);
  Json a = json::nesne("tid", std::move(id));
  const std::optional<QString> metin = QStringLiteral("Silindi.");
  const auto s = co_await cagir(&firmalar_arka::kuryeTahsilatSil, std::move(a), metin);
  if (ben && s) co_await yukle();
}

void KuryeHesabi::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  // The width of the whole window counts, not that of this section. A redraw happens only when the
  // 1280 pixel mark is crossed, not on each step of a resize. Before the first answer just the
  // flag is kept, and the first real drawing uses it.
  const bool yanYana = window()->width() >= 1280;
  if (yanYana != yanYana_) {
    yanYana_ = yanYana;
    if (kayit_) ciz();
  }
}

// Builds one direction of the account. `alacakli` means that this business is owed the money: it
// chooses the word for the total, the object name, and whether payments can be deleted.
QWidget *KuryeHesabi::tablo(const Json &blokJson, bool alacakli) {
  const firmalar_arka::HesapBlogu blok = firmalar_arka::hesapBlogu(blokJson);
  auto *w = new QWidget;
  w->setObjectName(alacakli ? QStringLiteral("verdigimTablosu") : QStringLiteral("aldigimTablosu"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  const double alacak = blok.alacak;
  const double odenen = blok.tahsilat;
  // With 5000 due and 3200 paid, 1800 remains and is shown bold in the warning colour. Zero or an
  // overpayment, which gives a negative rest, takes the success colour.
  const double kalan = alacak - odenen;
  auto *ozet = new QWidget;
  auto *oa = new ogeler::AkisDuzeni(ozet, 16);
  auto *fiyat = hesapYazi(ucretMetni(blok.ucret), Rol::metin, QStringLiteral("font-size:13px;"));
  fiyat->setObjectName(QStringLiteral("fiyatYazisi"));
  oa->addWidget(fiyat);
  const auto kalin = [](const QString &bas, const QString &tutar, const QString &ad, const QString &renk) {
    auto *l = new QLabel;
    l->setObjectName(ad);
    l->setTextFormat(Qt::RichText);
    // Label and amount are escaped because the text is rich text. Both are filled in by one `arg`
    // call, so a percent sign in the first cannot be taken for a place of the second.
    l->setText(QStringLiteral("%1<b>%2</b>").arg(bas.toHtmlEscaped(), tutar.toHtmlEscaped()));
    ogeler::rol(l, Rol::metin, QStringLiteral("font-size:13px;") + renk);
    return l;
  };
  oa->addWidget(kalin(alacakli ? QStringLiteral("Alacak: ") : QStringLiteral("Borç: "), tlYaz(alacak),
                      QStringLiteral("toplamYazisi"), {}));
  oa->addWidget(kalin(QStringLiteral("Ödenen: "), tlYaz(odenen), QStringLiteral("odenenYazisi"), {}));
  auto *k = new QLabel(QStringLiteral("Kalan: ") + tlYaz(kalan));
  k->setObjectName(QStringLiteral("kalanYazisi"));
  k->setProperty("acik", kalan > 0);
  ogeler::rol(
      k, kalan > 0 ? Rol::uyari : Rol::basariKoyu,
      kalan > 0 ? QStringLiteral("font-size:13px;font-weight:600;") : QStringLiteral("font-size:13px;"));
  oa->addWidget(k);
  y->addWidget(ozet);

  // the months
  auto *kaydir = bilesenler::kaydirmaAlani();
  kaydir->setObjectName(QStringLiteral("aylarKaydir"));
  // Only sideways scrolling is wanted. With the vertical bar off, the minimum height set below has
  // to fit all the months, or the lower rows would be out of reach.
  kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *izgara = new QWidget;
  izgara->setObjectName(QStringLiteral("aylar"));
  auto *g = new QGridLayout(izgara);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(16);
  g->setVerticalSpacing(4);
  const QStringList basliklar{QStringLiteral("Ay"),   QStringLiteral("Ücret"), QStringLiteral("Paket"),
                              QStringLiteral("Saat"), QStringLiteral("Tutar"), QStringLiteral("Ödenen")};
  for (int i = 0; i < basliklar.size(); ++i)
    g->addWidget(hesapYazi(basliklar[i], Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;")), 0,
                 i, i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
  // Each month takes two grid rows, a thin line and then its cells. The first month has its line
  // in row 1 and cells in row 2, the second uses 3 and 4. The cells' object names carry the row,
  // so the first month starts with "hucre_2_0".
  int r = 1;
  for (const firmalar_arka::HesapAyi &ay : blok.aylar) {
    auto *cizgi = new QFrame;
    cizgi->setFixedHeight(1);
    ogeler::rol(cizgi, ogeler::Rol::kenarDolgusu);
    g->addWidget(cizgi, r++, 0, 1, 6);
    QString paket = ay.paket;
    // Cancelled packages are added only when there are some: 42 packages with 3 cancelled read "42
    // (+3 iptal)".
    if (ay.iptal > 0) paket += QStringLiteral(" (+") + ay.iptalYazisi + QStringLiteral(" iptal)");
    QString saat = ay.saat;
    // Hours arrive as text with a decimal point: "7.5" is shown as "7,5".
    saat.replace(QLatin1Char('.'), QLatin1Char(','));
    const double odenenAy = ay.tahsilat;
    // The order of the cells has to follow `basliklar`. A month without payments leaves its last
    // cell empty rather than showing a zero amount.
    const QStringList hucreler{
        ayYazi(ay.ay), ucretMetni(ay.ucret),   paket,
        saat,          tlYaz(Json(ay.alacak)), odenenAy == 0 ? QString() : tlYaz(odenenAy)};
    for (int i = 0; i < hucreler.size(); ++i) {
      auto *h = hesapYazi(hucreler[i], Rol::metin, QStringLiteral("font-size:13px;"));
      h->setObjectName(QStringLiteral("hucre_%1_%2").arg(r).arg(i));
      g->addWidget(h, r, i, i >= 2 ? Qt::AlignRight : Qt::AlignLeft);
    }
    ++r;
  }
  kaydir->setWidget(izgara);
  kaydir->setMinimumHeight(izgara->sizeHint().height() + 4);
  y->addWidget(kaydir);

  const QList<firmalar_arka::Tahsilat> &odemeler = blok.tahsilatlar;
  if (!odemeler.empty()) {
    QList<QWidget *> satirlar;
    for (const firmalar_arka::Tahsilat &o : odemeler) {
      auto *s = new QWidget;
      s->setObjectName(QStringLiteral("tahsilatSatiri"));
      auto *sy = new QHBoxLayout(s);
      sy->setContentsMargins(0, 0, 0, 0);
      sy->setSpacing(12);
      sy->addWidget(hesapYazi(tarihYazisi(o.tarih), Rol::metin, QStringLiteral("font-size:13px;")));
      sy->addWidget(
          hesapYazi(tlYaz(Json(o.tutar)), Rol::metin, QStringLiteral("font-size:13px;font-weight:600;")));
      const QString notu = o.notu;
      if (!notu.isEmpty()) sy->addWidget(hesapYazi(notu, Rol::ikincil, QStringLiteral("font-size:12px;")));
      sy->addStretch(1);
      // Only the side that is owed money can delete a payment, just as only its table is followed
      // by the entry row. The id is copied, since the parsed account ends with this method and the
      // button outlives it.
      if (alacakli) {
        const Json id = o.id;
        auto *sil = new QPushButton(QStringLiteral("Sil"));
        sil->setObjectName(QStringLiteral("tahsilatSil"));
        sil->setCursor(Qt::PointingHandCursor);
        ogeler::rol(sil, Rol::tehlikeCizgi, QStringLiteral("border:none;font-size:12px;padding:2px 4px;"));
        connect(sil, &QPushButton::clicked, this, [this, id] { [[maybe_unused]] auto t = tahsilatSil(id); });
        sy->addWidget(sil);
      }
      satirlar << satir(s);
    }
    y->addWidget(cizgiliListe(satirlar));
  }
  return w;
}

void KuryeHesabi::ciz() {
  // Kept widgets (fields, cards, the payment day, the proposals) are taken
  // out before the box is emptied.
  for (QWidget *w :
       std::initializer_list<QWidget *>{tutar_, not_, sigortaliKart_, esnafKart_, oneri_, odemeGunu_})
    if (w) {
      // The pay cards and the two fields sit in inner containers, where this layout does not find
      // them. For those it is the new parent that takes them out and keeps them from being deleted
      // with their container.
      govde_->removeWidget(w);
      w->hide();
      w->setParent(this);
    }
  bilesenler::duzeniBosalt(govde_);
  if (!kayit_) return;
  for (QWidget *m : mesajSatirlari()) govde_->addWidget(m);
  govde_->addWidget(baslikYazi(QStringLiteral("Kurye ücreti")));
  const Baslangic b = baslangic(*kayit_);
  // The defaults describe a business that is no courier firm: it sees the proposals read-only,
  // without tabs or pay cards. A courier firm gets nothing of this until a tab is open, and
  // "firma" then allows it to propose a price itself.
  bool oneriGerekli = false;
  bool oneriSaltOkunur = true;
  Json oneriFiyat;
  bool oneriVarsayilan = false;
  bool kartlarGerekli = false;
  if (kuryeFirmasi_) {
    sekmeSatiri();
    if (sekme_ == QLatin1String("kurye")) kartlarGerekli = true;
    if (sekme_ == QLatin1String("firma")) {
      oneriGerekli = true;
      oneriSaltOkunur = false;
      oneriFiyat = b.fiyat;
      oneriVarsayilan = b.varsayilan;
    }
  } else {
    oneriGerekli = true;
  }

  if (kartlarGerekli) {
    payKartlari(b);
  } else {
    // Closing the tab discards both cards, including unsaved input. The pointers have to be
    // cleared, since `ciz` and `payKartlari` take a non-null one for a usable card.
    if (sigortaliKart_) bilesenler::cikarSonraSil(sigortaliKart_);
    if (esnafKart_) bilesenler::cikarSonraSil(esnafKart_);
    sigortaliKart_ = nullptr;
    esnafKart_ = nullptr;
  }

  if (oneriGerekli) {
    oneriKutusu(oneriSaltOkunur, oneriFiyat, oneriVarsayilan);
  } else if (oneri_) {
    bilesenler::cikarSonraSil(oneri_);
    oneri_ = nullptr;
  }

  // Made on the first drawing with a record and then kept, so a reload of the account neither
  // repeats its call nor closes its open editor.
  if (!odemeGunu_) odemeGunu_ = new OdemeGunu(isletmeKodu(), firmaKodu_);
  govde_->addWidget(odemeGunu_);
  odemeGunu_->show();

  const firmalar_arka::KuryeHesabiKaydi hesap = firmalar_arka::kuryeHesabiKaydi(*kayit_);
  // Either direction can be missing from the record. Without given couriers the collection fields
  // stay hidden under this widget with their text, ready for a later drawing.
  if (hesap.verdigim) verdigimBolumu(*hesap.verdigim);
  if (const std::optional<Json> &aldigim = hesap.aldigim) {
    govde_->addWidget(hesapYazi(QStringLiteral("Aldığım kuryeler"), Rol::metin,
                                QStringLiteral("font-size:14px;font-weight:600;")));
    govde_->addWidget(tablo(*aldigim, false));
  }
}

// The tabs of a courier firm: what the courier is paid and what the firm is
// asked for.
void KuryeHesabi::sekmeSatiri() {
  auto *sekmeler = new QWidget;
  auto *sy = new QHBoxLayout(sekmeler);
  sy->setContentsMargins(0, 0, 0, 0);
  sy->setSpacing(8);
  // The key is copied into the click functions, because the reference passed in is no longer valid
  // when a button is pressed. The open tab gets the filled button and the property `acik`.
  const auto sekmeDugmesi = [this, sy](const QString &anahtar, const QString &metin) {
    QPushButton *d = sekme_ == anahtar ? markaDugme(metin, [this, anahtar] { sekmeSec(anahtar); })
                                       : cerceveDugme(
                                             metin, [this, anahtar] { sekmeSec(anahtar); }, false,
                                             ogeler::Rol::markaCizgiTusu);
    d->setObjectName(QStringLiteral("sekme_") + anahtar);
    d->setProperty("acik", sekme_ == anahtar);
    sy->addWidget(d);
  };
  sekmeDugmesi(QStringLiteral("kurye"), QStringLiteral("Kuryeye verilecek ücret"));
  sekmeDugmesi(QStringLiteral("firma"), QStringLiteral("Firmadan istenen ücret (KDV dahil)"));
  sy->addStretch(1);
  govde_->addWidget(sekmeler);
}

// The two pay cards (insured and self-employed), kept while their plan stays
// the same.
void KuryeHesabi::payKartlari(const Baslangic &b) {
  // The key is the plan's whole text. Recording a payment reloads the account but leaves the plan
  // alone, so a half-edited card survives; a changed plan replaces it.
  const QString kA = QStringLiteral("k") + QString::fromStdString(b.sigortali.dump());
  if (!sigortaliKart_ || sigortaliAnahtar_ != kA) {
    if (sigortaliKart_) bilesenler::cikarSonraSil(sigortaliKart_);
    HakedisDuzeniKarti::Secenekler s;
    s.baslik = QStringLiteral("Sigortalı");
    s.mevcut = b.sigortali;
    s.ayarlardaki = b.sigortaliAyarda;
    QPointer<KuryeHesabi> ben(this);
    // The false stands for the insured plan; the self-employed card passes true in the same place.
    // Mixing them up would overwrite the other group's pay.
    s.kaydet = [ben](Json d) -> QCoro::Task<bool> {
      if (!ben) co_return false;
      co_return co_await ben->yaz(false, std::move(d));
    };
    // Passing no plan makes `yaz` delete the firm's own pay, so the card returns to the settings
    // after the reload.
    s.ayarlardakineDon = [ben]() -> QCoro::Task<bool> {
      if (!ben) co_return false;
      co_return co_await ben->yaz(false, std::nullopt);
    };
    sigortaliKart_ = new HakedisDuzeniKarti(std::move(s));
    sigortaliKart_->setObjectName(QStringLiteral("sigortaliKarti"));
    sigortaliAnahtar_ = kA;
  }
  const QString eA = QStringLiteral("e") + QString::fromStdString(b.esnaf.dump());
  if (!esnafKart_ || esnafAnahtar_ != eA) {
    if (esnafKart_) bilesenler::cikarSonraSil(esnafKart_);
    HakedisDuzeniKarti::Secenekler s;
    s.baslik = QStringLiteral("Esnaf (fatura keser)");
    s.bant = ogeler::Rol::morDolgusu;
    s.mevcut = b.esnaf;
    s.ayarlardaki = b.esnafAyarda;
    QPointer<KuryeHesabi> ben(this);
    s.kaydet = [ben](Json d) -> QCoro::Task<bool> {
      if (!ben) co_return false;
      co_return co_await ben->yaz(true, std::move(d));
    };
    s.ayarlardakineDon = [ben]() -> QCoro::Task<bool> {
      if (!ben) co_return false;
      co_return co_await ben->yaz(true, std::nullopt);
    };
    esnafKart_ = new HakedisDuzeniKarti(std::move(s));
    esnafKart_->setObjectName(QStringLiteral("esnafKarti"));
    esnafAnahtar_ = eA;
  }
  // The container is new on each drawing while the cards move into it, so a change of window width
  // can switch between row and column without losing input.
  auto *kartlar = new QWidget;
  kartlar->setObjectName(QStringLiteral("payKartlari"));
  kartlar->setProperty("yanYana", yanYana_);
  QBoxLayout *ky = yanYana_ ? static_cast<QBoxLayout *>(new QHBoxLayout(kartlar))
                            : static_cast<QBoxLayout *>(new QVBoxLayout(kartlar));
  ky->setContentsMargins(0, 0, 0, 0);
  ky->setSpacing(12);
  ky->addWidget(sigortaliKart_, 1, Qt::AlignTop);
  ky->addWidget(esnafKart_, 1, Qt::AlignTop);
  sigortaliKart_->show();
  esnafKart_->show();
  govde_->addWidget(kartlar);
}

// The price proposal: made anew each time its tab opens; kept while it stays
// open.
void KuryeHesabi::oneriKutusu(bool oneriSaltOkunur, const Json &oneriFiyat, bool oneriVarsayilan) {
  // The mode it was made with is remembered as a property on the widget, and a different one
  // forces a new section. The price and the default mark are handed over only at creation, so a
  // kept section goes on with the ones it was given.
  if (!oneri_ || oneri_->property("saltOkunur").toBool() != oneriSaltOkunur) {
    if (oneri_) bilesenler::cikarSonraSil(oneri_);
    FiyatOnerisi::Girdiler g;
    g.isletmeKodu = isletmeKodu();
    g.firmaKodu = firmaKodu_;
    g.mevcut = oneriFiyat;
    g.varsayilan = oneriVarsayilan;
    QPointer<KuryeHesabi> ben(this);
    // Called after a proposal was accepted. The reload redraws the account while the proposal
    // section is still finishing its own coroutine, which works because `ciz` lifts that section
    // out and keeps it. The guard covers an account that has been closed meanwhile.
    g.hesabiYenile = [ben] {
      if (ben) [[maybe_unused]]
        auto t = ben->yukle();
    };
    g.saltOkunur = oneriSaltOkunur;
    oneri_ = new FiyatOnerisi(std::move(g));
    oneri_->setProperty("saltOkunur", oneriSaltOkunur);
  }
  govde_->addWidget(oneri_);
  oneri_->show();
}

// The couriers this business gives, with the entry of a collection.
void KuryeHesabi::verdigimBolumu(const Json &verdigim) {
  govde_->addWidget(hesapYazi(QStringLiteral("Verdiğim kuryeler"), Rol::metin,
                              QStringLiteral("font-size:14px;font-weight:600;")));
  govde_->addWidget(tablo(verdigim, true));
  auto *giris = new QWidget;
  auto *gy = new QHBoxLayout(giris);
  gy->setContentsMargins(0, 0, 0, 0);
  gy->setSpacing(8);
  // The long-lived fields are placed in a new labelled holder on each drawing; the next `ciz`
  // takes them back before that holder is cleared away.
  gy->addWidget(new EtiketliAlan(QStringLiteral("Tahsilat (TL)"), tutar_, 120, true, {}), 0, Qt::AlignBottom);
  gy->addWidget(new EtiketliAlan(QStringLiteral("Not"), not_, 200, false, {}), 0, Qt::AlignBottom);
  // kept across redraws, which hide them while the box is emptied
  tutar_->show();
  not_->show();
  auto *ekle = markaDugme(QStringLiteral("Ekle"), [this] { [[maybe_unused]] auto t = tahsilatEkle(); });
  ekle->setObjectName(QStringLiteral("tahsilatEkle"));
  // The field may still hold text from before the redraw, and no change signal follows for it, so
  // the button's state is worked out here again. During a running call it stays disabled whatever
  // the amount is.
  ekle->setEnabled(tl(tutar_->text()) > 0 && !mesgul_);
  gy->addWidget(ekle, 0, Qt::AlignBottom);
  gy->addStretch(1);
  govde_->addWidget(giris);
}
