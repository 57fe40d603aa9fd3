/*
 * Loads the tax deadlines and draws them as one card. The constructor starts `yukle`, which takes
 * the day from a replaceable clock, asks for 30 days from there, stores the list and hands over to
 * `ciz`; a failed read takes the same path with an empty list. The clock is shared by the whole
 * process, so a replacement must be set before the card it is meant for is built.
 */
#include "ortak/kasa/vergi_takvimi.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

namespace vergi_takvimi {
namespace {
// Returns a reference so that `saatAyarla` can replace the function held here.
std::function<qint64()> &saat() {
  static std::function<qint64()> s = [] { return QDateTime::currentMSecsSinceEpoch(); };
  return s;
}
}  // namespace

// Shifts the time by three hours and reads the result as UTC, so the computer's zone plays no
// part. For 75600000 ms (21:00 UTC on 1 January 1970) the sum is 86400000, which gives
// "1970-01-02".
QString turkiyeGunu(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms + 3 * 3600 * 1000LL, QTimeZone::utc())
      .date()
      .toString(QStringLiteral("yyyy-MM-dd"));
}

// An empty function brings back the system clock; stored as it is, it would throw at the next
// call.
void saatAyarla(std::function<qint64()> s) {
  saat() = s ? std::move(s) : [] { return QDateTime::currentMSecsSinceEpoch(); };
}
}  // namespace vergi_takvimi

VergiTakvimi::VergiTakvimi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("vergiTakvimi"));
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  bilesenler::arkada(yukle(), this, [] {});
}

QCoro::Task<> VergiTakvimi::yukle() {
  QPointer<VergiTakvimi> ben(this);
  const QString bas = vergi_takvimi::turkiyeGunu(vergi_takvimi::saat()());
  QList<kasa_kayitlari::VergiSonGunu> l;
  try {
    l = co_await kasa_kayitlari::vergiTakvimi(bas, 30);
  } catch (...) {
    // A failure shows the empty calendar.
    l.clear();
  }
  // The card may have been destroyed during the wait, so no member is touched before this check;
  // until then the result stays in a local.
  if (!ben) co_return;
  liste_ = std::move(l);
  ciz();
}

// Needs `liste_` to be set, as it is dereferenced without a check; `yukle` fills it first.
void VergiTakvimi::ciz() {
  bilesenler::cikarSonraSil(kart_);
  auto *kart = new KasaKart(16, this);
  kart->setObjectName(QStringLiteral("vergiKarti"));
  ogeler::rol(kart, ogeler::Rol::uyariKarti, QStringLiteral("QFrame#vergiKarti{border-radius:14px;}"));
  kart_ = kart;
  auto *baslik = new QLabel(QStringLiteral("Vergi takvimi"), kart);
  renk::stilVer(baslik, QStringLiteral("font-weight:600;font-size:15px;"));
  kart->yerlesim()->addWidget(baslik);
  kart->yerlesim()->addSpacing(6);
  for (const kasa_kayitlari::VergiSonGunu &e : *liste_) {
    const int kalan = e.kalan;
    auto *satir = new QFrame(kart);
    satir->setObjectName(QStringLiteral("vergiSatir"));
    // Both limits are inclusive. At 8 days a row is plain; at 7 it gets the warning background and
    // a bold name; at 2 the date also turns bold in the error colour.
    satir->setProperty("kalan", kalan);
    satir->setProperty("yakin", kalan <= 7);
    satir->setProperty("acil", kalan <= 2);
    if (kalan <= 7)
      ogeler::rol(satir, ogeler::Rol::uyariZemini, QStringLiteral("QFrame#vergiSatir{border-radius:4px;}"));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(6, 4, 6, 4);
    y->setSpacing(12);
    auto *ad = new QLabel(e.ad, satir);
    ad->setObjectName(QStringLiteral("ad"));
    ad->setTextFormat(Qt::PlainText);
    ad->setWordWrap(true);
    if (kalan <= 7) renk::stilVer(ad, QStringLiteral("font-weight:600;"));
    auto *gun = new QLabel(kasa_gosterge::detail::gunMetni(e.tarih, kalan), satir);
    gun->setObjectName(QStringLiteral("tarih"));
    gun->setTextFormat(Qt::PlainText);
    if (kalan <= 2)
      ogeler::rol(gun, ogeler::Rol::hataKoyu, QStringLiteral("font-weight:600;"));
    else
      ogeler::rol(gun, ogeler::Rol::orta);
    y->addWidget(ad, 1);
    y->addWidget(gun);
    kart->yerlesim()->addWidget(satir);
    kart->yerlesim()->addSpacing(4);
  }
  if (liste_->isEmpty()) {
    auto *bos = new QLabel(QStringLiteral("Önümüzdeki 30 günde son gün yok."), kart);
    bos->setObjectName(QStringLiteral("bos"));
    ogeler::rol(bos, ogeler::Rol::ikincil);
    kart->yerlesim()->addWidget(bos);
  }
  kart->yerlesim()->addSpacing(6);
  auto *not_ = new QLabel(
      QStringLiteral(
          "Genel takvimdir; tatile denk gelirse ertesi iş gününe kayar. Tutarlar Muhasebe › Vergi'de."),
      kart);
  not_->setWordWrap(true);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  kart->yerlesim()->addWidget(not_);
  layout()->addWidget(kart);
}
