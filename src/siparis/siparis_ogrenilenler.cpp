/*
 * Lists the learned phrases of one firm as chips and deletes them on request. The constructor
 * draws the empty, hidden state and starts oku(), which replaces baglar_, redraws and emits
 * okundu(). sil() never edits the list itself: it asks for the deletion and reads again, so the
 * chips show what the read returns.
 */
#include "siparis/siparis_ogrenilenler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"

namespace siparisler::detail {

Ogrenilenler::Ogrenilenler(QString firmaKod, QWidget *ust) : QWidget(ust), kod_(std::move(firmaKod)) {
  setObjectName(QStringLiteral("Ogrenilenler"));
  duzen_ = new QVBoxLayout(this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  ciz();
  (void)oku();
}

QCoro::Task<> Ogrenilenler::oku() {
  QPointer<Ogrenilenler> ben(this);
  QList<siparis_arka::OgrenilenIfade> baglar;
  try {
    baglar = co_await siparis_arka::ogrenilenler(kod_);
  } catch (...) {
    // A failed read shows nothing.
  }
  // The widget may have been destroyed during the read. After a failed read `baglar` is empty, so
  // the chips shown before go too and the widget hides.
  if (!ben) co_return;
  baglar_ = std::move(baglar);
  ciz();
  Q_EMIT okundu();
}

QCoro::Task<> Ogrenilenler::sil(QString ifade) {
  QPointer<Ogrenilenler> ben(this);
  const QString kod = kod_;
  try {
    co_await siparis_arka::ogrenileniSil(kod, ifade);
  } catch (...) {
    // The link stays; the read below shows it again.
  }
  // Reads again after success and failure alike, as both end here.
  if (ben) co_await ben->oku();
}

void Ogrenilenler::ciz() {
  bilesenler::cikarSonraSil(icerik_);
  // Cleared at once, because an empty list returns below without building new content and the next
  // call would otherwise pass on the old pointer.
  icerik_ = nullptr;
  setVisible(!baglar_.isEmpty());
  if (baglar_.isEmpty()) return;
  icerik_ = new QWidget(this);
  auto *y = new QVBoxLayout(icerik_);
  y->setContentsMargins(0, 8, 0, 0);
  auto *cizgi = new QFrame(icerik_);
  cizgi->setFixedHeight(1);
  ogeler::rol(cizgi, ogeler::Rol::kenarDolgusu);
  y->addWidget(cizgi);
  y->addSpacing(8);
  auto *b = new QLabel(QStringLiteral("Yapay zekânın öğrendikleri"), icerik_);
  ogeler::rol(b, ogeler::Rol::ikincil, QStringLiteral("font-weight:600;font-size:12px;"));
  y->addWidget(b);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(8);
  for (const auto &bag : baglar_) {
    // Copied for the click handler, since a later read replaces baglar_.
    const QString ifade = bag.ifade;
    auto *cip = new QFrame(icerik_);
    cip->setObjectName(QStringLiteral("cip"));
    ogeler::rol(cip, ogeler::Rol::zemin, QStringLiteral("#cip{border-radius:10px;}"));
    auto *ch = new QHBoxLayout(cip);
    ch->setContentsMargins(8, 2, 4, 2);
    auto *l = new QLabel(QLatin1Char('"') + ifade + QStringLiteral("\" → ") + bag.urun, cip);
    l->setObjectName(QStringLiteral("metin"));
    tema::stilVer(l, QStringLiteral("font-size:12px;"));
    ch->addWidget(l);
    auto *sil = new QToolButton(cip);
    sil->setObjectName(QStringLiteral("sil"));
    sil->setText(QStringLiteral("✕"));
    sil->setToolTip(QStringLiteral("Sil"));
    sil->setAutoRaise(true);
    // `this->` is needed: the local button `sil` hides the method of the same name.
    connect(sil, &QToolButton::clicked, this, [this, ifade] { (void)this->sil(ifade); });
    ch->addWidget(sil);
    satir->addWidget(cip);
  }
  satir->addStretch();
  y->addLayout(satir);
  duzen_->addWidget(icerik_);
}

}  // namespace siparisler::detail
