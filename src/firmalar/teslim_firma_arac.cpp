/*
 * Lets the open business ask a firm for a rental vehicle over a chosen period, and answer or
 * withdraw vehicle requests between the two. Two reads feed the widget independently, one for
 * requests and one for vehicles free to ask for in the period bas_ to bit_; each stores its answer
 * and calls ciz, which rebuilds everything from the members. Changing the period reads the
 * vehicles again, and a successful write reads the requests again. Coroutines check a QPointer
 * after waiting, since the widget may be gone by then.
 */
#include "firmalar/teslim_firma_arac.h"

#include <QPointer>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_kurye_ekleri.h"
#include "ortak/teslim/teslim_ortak.h"
#include "veri/arac_talepleri.h"

using ogeler::Rol;
using namespace teslim_firma;
using teslim_hakedis_duzeni::tlYaz;

namespace {

// Joins only the non-empty parts: "A", "" and "B" with a space give "A B", and all-empty input
// gives an empty text.
QString aracKatla(const QStringList &parcalar, const QString &ara) {
  QStringList l;
  for (const QString &p : parcalar)
    if (!p.isEmpty()) l << p;
  return l.join(ara);
}

}  // namespace

AracTalepleri::AracTalepleri(QString isletmeKodu, QString firmaKodu, bool kiralik, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firma_(std::move(firmaKodu)), kiralik_(kiralik) {
  setObjectName(QStringLiteral("AracTalepleri"));
  govde_ = new QVBoxLayout(this);
  govde_->setContentsMargins(0, 0, 0, 0);
  govde_->setSpacing(16);
  bas_ = ilkAlis(QDateTime::currentDateTime());
  // The first period is 48 elapsed hours, so across a clock change the return shows a different
  // hour from the pickup.
  bit_ = bas_.addSecs(48 * 3600);
  // Drawn before the reads: without kiralik_ there are no requests yet either, so the widget
  // starts hidden and appears only if some arrive.
  ciz();
  [[maybe_unused]] auto t1 = talepleriYukle();
  [[maybe_unused]] auto t2 = araclariYukle();
}

// One day ahead, cut down to the full hour: 10 March 14:37 gives 11 March 14:00. The pickup can
// thus be slightly less than 24 hours away.
QDateTime AracTalepleri::ilkAlis(const QDateTime &simdi) {
  const QDateTime y = simdi.addDays(1);
  return QDateTime(y.date(), QTime(y.time().hour(), 0), y.timeZone());
}

// Periods are sent in UTC whatever the local zone: 14:00 at UTC+3 becomes 11:00:00.000Z on the
// same date.
QString AracTalepleri::utcYazi(const QDateTime &an) {
  return an.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

// Approved requests are left out of talepler_, while waiting, refused and cancelled ones stay. A
// failed read gives an empty list.
QCoro::Task<> AracTalepleri::talepleriYukle() {
  QPointer<AracTalepleri> ben(this);
  Json a = json::nesne("h", json::ss(firma_));
  const auto s = co_await cagir(&firmalar_arka::aracTalepleri, std::move(a));
  if (!ben) co_return;
  Json l = Json::array();
  if (s)
    for (const Json &t : teslim_firma::liste(s->veri))
      if (firmalar_arka::aracTalebi(t).durum != QLatin1String("onaylandi")) l.push_back(t);
  talepler_ = std::move(l);
  ciz();
}

// Without kiralik_ nothing is read and araclar_ stays unset, which ciz tells apart from an empty
// list.
QCoro::Task<> AracTalepleri::araclariYukle() {
  if (!kiralik_) co_return;
  // Counted up before the period is checked, so an invalid period also makes an answer still under
  // way outdated. If read 1 is pending when read 2 starts, the answer to 1 is dropped because 1 no
  // longer equals aracSirasi_.
  const int sira = ++aracSirasi_;
  // A return at or before the pickup is not sent; the list is emptied at once, which shows the "no
  // vehicle" text.
  if (!(bit_ > bas_)) {
    araclar_ = Json::array();
    ciz();
    co_return;
  }
  QPointer<AracTalepleri> ben(this);
  Json a =
      json::nesne("h", json::ss(firma_), "bas", json::ss(utcYazi(bas_)), "bit_", json::ss(utcYazi(bit_)));
  const auto s = co_await cagir(&firmalar_arka::kiralikAraclar, std::move(a));
  // A period changed meanwhile: only the newest read's answer is shown.
  if (!ben || sira != aracSirasi_) co_return;
  araclar_ = s ? teslim_firma::liste(s->veri) : Json::array();
  ciz();
}

// The redraw shows the new time at once, with the previous vehicles still listed until the new
// read ends.
void AracTalepleri::alisAyarla(const QDateTime &an) {
  bas_ = an;
  ciz();
  [[maybe_unused]] auto t = araclariYukle();
}

void AracTalepleri::donusAyarla(const QDateTime &an) {
  bit_ = an;
  ciz();
  [[maybe_unused]] auto t = araclariYukle();
}

// Takes the vehicle's whole record but sends only its id, together with the period set at the
// moment of the press. Only the requests are read again afterwards.
QCoro::Task<> AracTalepleri::iste(Json arac) {
  QPointer<AracTalepleri> ben(this);
  Json a = json::nesne("h", json::ss(firma_), "arac", firmalar_arka::kiralikArac(arac).id, "bas",
                       json::ss(utcYazi(bas_)), "bit_", json::ss(utcYazi(bit_)));
  std::optional<QString> basari = QStringLiteral("Talep gönderildi.");
  const auto s = co_await cagir(arac_talepleri::iste, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  co_await talepleriYukle();
}

// The reads run one after the other, and ben is checked between them because the first may outlive
// the widget. The second returns immediately when kiralik_ is false.
QCoro::Task<> AracTalepleri::sonrakiYukle() {
  QPointer<AracTalepleri> ben(this);
  co_await talepleriYukle();
  if (!ben) co_return;
  co_await araclariYukle();
}

// Both lists are refreshed after a success, since a decision on a request can also change which
// vehicles are free.
QCoro::Task<> AracTalepleri::karar(Json tid, bool onay) {
  QPointer<AracTalepleri> ben(this);
  Json a = json::nesne("tid", std::move(tid), "onay", onay);
  std::optional<QString> basari =
      onay ? QStringLiteral("Onaylandı; Kiralama'ya rezervasyon yazıldı.") : QStringLiteral("Reddedildi.");
  const auto s = co_await cagir(&firmalar_arka::aracTalebiKarar, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  co_await sonrakiYukle();
}

QCoro::Task<> AracTalepleri::geriAl(Json tid) {
  QPointer<AracTalepleri> ben(this);
  Json a = json::nesne("tid", std::move(tid));
  std::optional<QString> basari = QStringLiteral("Talep geri alındı.");
  const auto s = co_await cagir(&firmalar_arka::aracTalebiIptal, std::move(a), std::move(basari));
  if (!ben || !s) co_return;
  co_await sonrakiYukle();
}

QWidget *AracTalepleri::aracSatiri(const Json &arac) {
  const firmalar_arka::KiralikArac k = firmalar_arka::kiralikArac(arac);
  QList<QWidget *> p;
  QString baslik = aracKatla({k.marka, k.model}, QStringLiteral(" "));
  // Without make and model the type serves as the title.
  if (baslik.isEmpty()) baslik = k.tur;
  p << duzYazi(baslik, Rol::metin, QStringLiteral("font-weight:600;"));
  p << duzYazi(aracKatla({k.tur, k.yil, k.yakit}, QStringLiteral(" · ")), Rol::ikincil,
               QStringLiteral("font-size:12px;"));
  p << duzYazi(tlYaz(Json(k.gunluk)) + QStringLiteral(" / gün"));
  // The total is optional and shown only when the record has one, while a deposit of zero is left
  // out.
  if (k.teklif)
    p << duzYazi(QStringLiteral("Toplam ") + tlYaz(Json(*k.teklif)), Rol::basariKoyu, {},
                 QStringLiteral("toplam"));
  if (k.depozito > 0)
    p << duzYazi(QStringLiteral("Depozito ") + tlYaz(Json(k.depozito)), Rol::ikincil, {},
                 QStringLiteral("depozito"));
  // An occupied vehicle stays listed but gets a badge in place of the request button.
  if (k.dolu) {
    p << kucukRozet(QStringLiteral("Dolu"), ogeler::Rol::zeminOrtaHap);
  } else {
    QPointer<AracTalepleri> ben(this);
    auto *d = markaDugme(
        QStringLiteral("İste"),
        [ben, arac] {
          if (ben) [[maybe_unused]]
            auto t = ben->iste(arac);
        },
        true);
    d->setObjectName(QStringLiteral("iste"));
    p << d;
  }
  return satir(akisSatiri(p));
}

QWidget *AracTalepleri::talepSatiri(const Json &talep) {
  const firmalar_arka::AracTalebi kayit = firmalar_arka::aracTalebi(talep);
  const bool gelen = kayit.gelen;
  const QString durum = kayit.durum;
  QList<QWidget *> p;
  p << kucukRozet(gelen ? QStringLiteral("Gelen") : QStringLiteral("Giden"), ogeler::Rol::zeminOrtaHap);
  p << duzYazi(kayit.arac, Rol::metin, QStringLiteral("font-weight:600;"));
  p << duzYazi(teslim_kurye::gunSaat(kayit.bas) + QStringLiteral(" → ") + teslim_kurye::gunSaat(kayit.bit));
  if (kayit.teklif) p << duzYazi(tlYaz(Json(*kayit.teklif)), Rol::ikincil);
  // A status other than these three is shown as received instead of being hidden.
  if (durum == QLatin1String("bekliyor"))
    p << kucukRozet(QStringLiteral("Yanıt bekliyor"), ogeler::Rol::bilgiHap);
  else if (durum == QLatin1String("reddedildi"))
    p << kucukRozet(QStringLiteral("Reddedildi"), ogeler::Rol::hataHap);
  else if (durum == QLatin1String("iptal"))
    p << kucukRozet(QStringLiteral("İptal"), ogeler::Rol::zeminNotu);
  else
    p << kucukRozet(durum, ogeler::Rol::zeminOrtaHap);
  QPointer<AracTalepleri> ben(this);
  const Json tid = kayit.id;
  // Only a waiting request has actions, and they depend on direction: an incoming one can be
  // approved or refused, an outgoing one only withdrawn.
  if (durum == QLatin1String("bekliyor") && gelen) {
    auto *on = markaDugme(
        QStringLiteral("Onayla"),
        [ben, tid] {
          if (ben) [[maybe_unused]]
            auto t = ben->karar(tid, true);
        },
        true);
    on->setObjectName(QStringLiteral("aracOnayla"));
    auto *ret = cerceveDugme(
        QStringLiteral("Reddet"),
        [ben, tid] {
          if (ben) [[maybe_unused]]
            auto t = ben->karar(tid, false);
        },
        true, ogeler::Rol::hataKoyuCizgiTusu);
    ret->setObjectName(QStringLiteral("aracReddet"));
    // Both decisions are wrapped in OnayDugmesi, unlike the withdrawal below.
    p << new OnayDugmesi(on) << new OnayDugmesi(ret);
  } else if (durum == QLatin1String("bekliyor")) {
    auto *g = cerceveDugme(
        QStringLiteral("Geri al"),
        [ben, tid] {
          if (ben) [[maybe_unused]]
            auto t = ben->geriAl(tid);
        },
        true);
    g->setObjectName(QStringLiteral("geriAl"));
    p << g;
  }
  return satir(akisSatiri(p));
}

// Everything below govde_ is discarded and built again, so nothing may keep a pointer to a child
// across a redraw.
void AracTalepleri::ciz() {
  bilesenler::duzeniBosalt(govde_);
  // A firm without rentals is shown only while it has requests to list; otherwise the whole widget
  // is hidden, messages included.
  const bool goster = kiralik_ || !talepler_.empty();
  gorunurlukAyarla(this, goster);
  if (!goster) return;
  const QList<QWidget *> mesajlar = mesajSatirlari();
  if (!mesajlar.isEmpty()) {
    auto *m = new QWidget;
    auto *y = new QVBoxLayout(m);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(6);
    for (QWidget *w : mesajlar) y->addWidget(w);
    govde_->addWidget(m);
  }
  QPointer<AracTalepleri> ben(this);
  if (kiralik_) {
    QList<QWidget *> p{baslikYazi(QStringLiteral("Araç iste"))};
    auto *alis = new TarihSaatSecici(QStringLiteral("Alış"), bas_, [ben](QDateTime d) {
      if (ben) ben->alisAyarla(d);
    });
    alis->setObjectName(QStringLiteral("alis"));
    auto *donus = new TarihSaatSecici(QStringLiteral("Dönüş"), bit_, [ben](QDateTime d) {
      if (ben) ben->donusAyarla(d);
    });
    donus->setObjectName(QStringLiteral("donus"));
    p << akisSatiri({alis, donus}, 12);
    // An unset araclar_ means no answer has come yet and shows neither rows nor text; "Kiralık
    // araç yok." appears only for a list that is known to be empty.
    if (araclar_ && araclar_->empty())
      p << duzYazi(QStringLiteral("Kiralık araç yok."), Rol::ikincil, {}, QStringLiteral("aracYok"));
    if (araclar_ && !araclar_->empty()) {
      QList<QWidget *> satirlar;
      for (const Json &a : *araclar_) satirlar << aracSatiri(a);
      auto *l = cizgiliListe(satirlar);
      l->setObjectName(QStringLiteral("araclar"));
      p << l;
    }
    govde_->addWidget(beyazKutu(p));
  }
  // Drawn whatever kiralik_ says, so requests can be answered even where no vehicle can be asked
  // for.
  if (!talepler_.empty()) {
    QList<QWidget *> satirlar;
    for (const Json &t : talepler_) satirlar << talepSatiri(t);
    auto *l = cizgiliListe(satirlar);
    l->setObjectName(QStringLiteral("talepler"));
    govde_->addWidget(beyazKutu({baslikYazi(QStringLiteral("Araç talepleri")), l}));
  }
}
