/*
 * Lays out one centred column in a scroll area: the signed-in person's e-mail, the password form,
 * the daily code and the sign-out button. Everything is made once in the constructor, and Qt's
 * parent links own the widgets. A click starts _cikis, a coroutine that may still be waiting when
 * the page is deleted, so it looks at a guarded pointer before it touches the page again.
 */
#include "sayfalar/hesabim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "isletme_ayar/sifre_degistir.h"
#include "ortak/ekip/vardiya_mudurleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/oturum.h"
#include "zemvar/paketler.h"

HesabimSayfasi::HesabimSayfasi(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("HesabimSayfasi"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  dis->addWidget(kaydirma);

  auto *alan = new QWidget;
  auto *ortala = new QHBoxLayout(alan);
  ortala->setContentsMargins(16, 16, 16, 16);
  auto *sutun = new QWidget(alan);
  sutun->setFixedWidth(448);
  // Equal stretches on both sides keep the 448 px column in the middle, and AlignTop keeps it from
  // being pulled to the full height.
  ortala->addStretch();
  ortala->addWidget(sutun, 0, Qt::AlignTop);
  ortala->addStretch();
  auto *d = new QVBoxLayout(sutun);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(16);

  auto *baslik = new QLabel(QStringLiteral("Hesabım"), sutun);
  QFont f = baslik->font();
  f.setPointSize(20);
  f.setBold(true);
  baslik->setFont(f);
  d->addWidget(baslik);

  auto *kart = new QFrame(sutun);
  kart->setObjectName(QStringLiteral("epostaKarti"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("#epostaKarti{border-radius:12px;}"));
  auto *kd = new QVBoxLayout(kart);
  kd->setContentsMargins(20, 20, 20, 20);
  kd->setSpacing(16);
  auto *ustBilgi = new QVBoxLayout;
  ustBilgi->setSpacing(4);
  auto *etiket = new QLabel(QStringLiteral("E-posta"), kart);
  QFont ef = etiket->font();
  ef.setPointSize(12);
  etiket->setFont(ef);
  ogeler::rol(etiket, ogeler::Rol::ikincil);
  ustBilgi->addWidget(etiket);
  // A missing address and an empty one are treated alike: the label shows "-" and no password form
  // is made, so sifre() then returns null.
  const QString adres = Oturum::eposta().value_or(QString());
  eposta_ = new QLabel(adres.isEmpty() ? QStringLiteral("-") : adres, kart);
  eposta_->setObjectName(QStringLiteral("eposta"));
  eposta_->setTextFormat(Qt::PlainText);
  eposta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ustBilgi->addWidget(eposta_);
  kd->addLayout(ustBilgi);
  if (!adres.isEmpty()) {
    sifre_ = new SifreDegistir(adres, kart);
    kd->addWidget(sifre_);
  }
  d->addWidget(kart);

  // The person's own daily code: a manager's, else the owner's.
  gunlukKod_ = new GunlukKodum(kod_, false, sutun);
  d->addWidget(gunlukKod_);

  cikis_ = new QPushButton(QStringLiteral("Çıkış yap"), sutun);
  cikis_->setObjectName(QStringLiteral("cikisYap"));
  cikis_->setAutoDefault(false);
  d->addWidget(cikis_, 0, Qt::AlignLeft);
  d->addStretch();
  connect(cikis_, &QPushButton::clicked, this, [this] { _cikis(); });

  kaydirma->setWidget(alan);
}

QCoro::Task<> HesabimSayfasi::_cikis() {
  QPointer<HesabimSayfasi> ben(this);
  // Disabled while the sign-out runs, so that a second click cannot start another one.
  cikis_->setEnabled(false);
  try {
    co_await Oturum::cikis();
  } catch (...) {
    // The page may have gone during the wait, and the message needs it as its parent.
    if (!ben) co_return;
    bilesenler::bildir(this, paketler::hataMetni(std::current_exception()), true);
  }
  // After a sign-out the sign-in gate replaces the panel, and this page with it.
  if (ben) cikis_->setEnabled(true);
}
