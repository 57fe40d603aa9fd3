/*
 * Shows a card with the couriers an owner has blocked or penalised, in two groups, and lifts an
 * entry after a question. _oku() fills satirlar_ or hata_, and _ciz() rebuilds govde_ from them
 * through _grup(), once per group. _kaldir() never edits the rows itself: after the server call it
 * runs _oku() again. The coroutines guard against the card being destroyed while they wait by
 * checking a QPointer.
 */
#include "isletme_ayar/engelli_kuryeler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ekip/engel_ve_mazeret.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "veri/engeller.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

using ayar_ortak::cizgi;
using ayar_ortak::kart;
using ayar_ortak::sonuclar;
using ayar_ortak::temizle;
using ayar_ortak::yazi;

namespace {

QString _tarihSaati(qint64 ms) { return tema::tarihMetni(ms) + QLatin1Char(' ') + tema::saatMetni(ms); }

}  // namespace

// ---------------------------------------------------------------- card

EngellenenlerKarti::EngellenenlerKarti(QString sahip, QWidget *ust) : QFrame(ust), sahip_(std::move(sahip)) {
  setObjectName(QStringLiteral("EngellenenlerKarti"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout *ky = nullptr;
  QFrame *k = kart(QStringLiteral("Engellenenler ve cezalılar"), this, &ky, 20, 12);
  // Only this widget is emptied and refilled by _ciz(); the note and the business blocks below sit
  // outside it and survive each redraw.
  govde_ = new QWidget(k);
  ky->addWidget(govde_);
  ky->addWidget(
      yazi(QStringLiteral(
               "Kurye engeli ya da 1 / 3 / 7 günlük ceza kuryenin sayfasından konur. Sebepleri yalnız siz ve "
               "sistem yöneticisi görür."),
           k, ogeler::Rol::ikincil, {}));
  // The businesses the owner blocked, at the card's foot.
  ky->addWidget(new IsletmeEngeli(sahip_, k));
  dis->addWidget(k);
  _ciz();
  // The task is not awaited: a QCoro task starts running when called, and _oku() catches the
  // failure of its own call.
  _oku();
}

// A failure leaves satirlar_ untouched, so rows from an earlier read stay visible beside the
// error.
QCoro::Task<> EngellenenlerKarti::_oku() {
  QPointer<EngellenenlerKarti> ben(this);
  QList<isletme_ayar_arka::KuryeEngeli> l;
  try {
    l = co_await isletme_ayar_arka::engellenenKuryeler(sahip_);
  } catch (...) {
    // A failed read is no empty list: the error stays on the card.
    const QString m = paketler::hataMetni(std::current_exception());
    if (!ben) co_return;
    hata_ = m;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  hata_.clear();
  satirlar_ = l;
  _ciz();
}

// Needs satirlar_ to hold a value, which _ciz() checks. Of three rows with one penalty, the block
// group is headed "(2)" and the penalty group "(1)".
void EngellenenlerKarti::_grup(QVBoxLayout *duzen, QWidget *ust, const QString &baslik, bool ceza,
                               const QString &bosMetin) {
  QList<isletme_ayar_arka::KuryeEngeli> satirlar;
  for (const isletme_ayar_arka::KuryeEngeli &s : *satirlar_)
    if (s.ceza == ceza) satirlar << s;
  duzen->addWidget(
      yazi(baslik + QStringLiteral(" (") + QString::number(satirlar.size()) + QStringLiteral(")"), ust,
           QStringLiteral("font-weight:bold;"),
           ceza ? QStringLiteral("grup:ceza") : QStringLiteral("grup:engel")));
  if (satirlar.isEmpty()) {
    duzen->addWidget(yazi(bosMetin, ust, ogeler::Rol::ikincil, {}));
    return;
  }
  QPointer<EngellenenlerKarti> ben(this);
  for (int i = 0; i < satirlar.size(); ++i) {
    const isletme_ayar_arka::KuryeEngeli s = satirlar[i];
    // The line goes before each row but the first, so three rows get two lines.
    if (i > 0) duzen->addWidget(cizgi(ust));
    auto *satir = new QWidget(ust);
    satir->setObjectName(QStringLiteral("engel:") + deger::metinHali(s.id));
    auto *y = new QHBoxLayout(satir);
    y->setContentsMargins(0, 2, 0, 2);
    y->addWidget(yazi(s.kim, satir, QStringLiteral("font-weight:500;"), QStringLiteral("kim")));
    const std::optional<qint64> &bas = s.baslangic;
    // A missing, zero or negative start has no date to show and becomes "-".
    y->addWidget(yazi(bas && *bas > 0 ? _tarihSaati(*bas) : QStringLiteral("-"), satir, ogeler::Rol::orta, {},
                      QStringLiteral("baslangic")));
    const std::optional<qint64> &bitis = s.bitis;
    // An end is shown for penalties only, and a stored 0 counts as no end.
    if (ceza && bitis && *bitis != 0)
      y->addWidget(yazi(_tarihSaati(*bitis) + QStringLiteral(" bitiyor"), satir, ogeler::Rol::uyariParlak, {},
                        QStringLiteral("bitis")));
    y->addWidget(yazi(s.sebep, satir, ogeler::Rol::orta, {}, QStringLiteral("sebep")), 1);
    auto *kaldir = new QPushButton(QStringLiteral("Kaldır"), satir);
    kaldir->setObjectName(QStringLiteral("kaldir"));
    // The row is captured by value, because satirlar is local to this call and gone by the time of
    // the click.
    connect(kaldir, &QPushButton::clicked, this, [ben, s] {
      if (ben) ben->_kaldir(s);
    });
    y->addWidget(kaldir);
    duzen->addWidget(satir);
  }
}

void EngellenenlerKarti::_ciz() {
  // The old content has to go first: a widget holds one layout, and the next line installs a new
  // one.
  temizle(govde_);
  auto *y = new QVBoxLayout(govde_);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  // Before the first successful read there are no groups at all, so an unread list is not mistaken
  // for an empty one.
  if (satirlar_) {
    _grup(y, govde_, QStringLiteral("Engellenen kuryeler"), false,
          QStringLiteral("Engellediğiniz kurye yok."));
    _grup(y, govde_, QStringLiteral("Cezalı kuryeler"), true, QStringLiteral("Cezalı kurye yok."));
  }
  sonuclar(y, govde_, QString(), hata_);
  // Sent on every redraw, also when only the error changed. The one from the constructor reaches
  // no outside listener, as none can be connected yet.
  Q_EMIT yenilendi();
}

// satir is a copy, since a redraw during the waits destroys the row that started this. The
// question follows its kind: "Kurye 1 için ceza kaldırılsın mı?" for a penalty, "engel" for a
// block.
QCoro::Task<> EngellenenlerKarti::_kaldir(isletme_ayar_arka::KuryeEngeli satir) {
  QPointer<EngellenenlerKarti> ben(this);
  const QString soru = satir.kim + QStringLiteral(" için ") +
                       (satir.ceza ? QStringLiteral("ceza") : QStringLiteral("engel")) +
                       QStringLiteral(" kaldırılsın mı?");
  const bool evet = co_await bilesenler::onayIste(this, soru, QStringLiteral("Kaldır"));
  if (!ben || !evet) co_return;
  hata_.clear();
  _ciz();
  try {
    co_await isletme_ayar_arka::kuryeEngeliKaldir(sahip_, satir.id);
  } catch (...) {
    if (!ben) co_return;
    // The rows stay as they were, with the reason below them.
    hata_ = paketler::hataMetni(std::current_exception());
    _ciz();
    co_return;
  }
  if (ben) co_await _oku();
}
