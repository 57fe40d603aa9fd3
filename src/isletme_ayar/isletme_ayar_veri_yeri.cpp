/*
 * Shows a card that explains where machine records are kept and what each one adds to the monthly
 * server cost. The constructor lays out the fixed texts, writes the explanation with the default
 * price through ciz(), and only then starts oku(), which asks the backend. An answer replaces
 * bedel_ and ciz() writes the text again; without one the default price stays on screen.
 */
#include "isletme_ayar/isletme_ayar_veri_yeri.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "ortak/ayar_parcalari/makine_veri_yeri_notu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/deger.h"

VeriYeriKutusu::VeriYeriKutusu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("VeriYeriKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  auto *kart = new isletme_ayar_veriler::Kart(20, std::nullopt, this);
  y->addWidget(kart);
  kart->ekle(isletme_ayar_veriler::yazi(QStringLiteral("Veri yeri: cihaz ya da sunucu"), kart,
                                        QStringLiteral("font-size:18px;font-weight:bold;")));
  aciklama_ = isletme_ayar_veriler::yazi(QString(), kart, ogeler::Rol::orta, {});
  aciklama_->setObjectName(QStringLiteral("aciklama"));
  kart->ekle(aciklama_);
  auto *satir = new QFrame(kart);
  satir->setObjectName(QStringLiteral("veriSatiri"));
  satir->setAttribute(Qt::WA_StyledBackground);
  satir->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The selector names the row because QLabel derives from QFrame: a plain QFrame selector would
  // also round the labels inside.
  ogeler::rol(satir, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#veriSatiri{border-radius:12px;}"));
  auto *sh = new QHBoxLayout(satir);
  sh->setContentsMargins(12, 12, 12, 12);
  auto *sol = new QVBoxLayout;
  sol->setSpacing(2);
  sol->addWidget(isletme_ayar_veriler::yazi(QStringLiteral("Makineler ve bakım geçmişi"), satir,
                                            QStringLiteral("font-weight:500;")));
  sol->addWidget(isletme_ayar_veriler::yazi(
      QStringLiteral("Makine kartları, bakım / arıza / parça kayıtları. Giderler her durumda "
                     "muhasebeye yazılır."),
      satir, ogeler::Rol::orta, QStringLiteral("font-size:12px;")));
  // The stretch of 1 gives the text column the spare width, while the chip keeps its own size.
  sh->addLayout(sol, 1);
  auto *hap = new QLabel(QStringLiteral("Sunucuda · her cihazda"), satir);
  hap->setObjectName(QStringLiteral("hap"));
  ogeler::rol(hap, ogeler::Rol::bilgiHap,
              QStringLiteral("border-radius:10px;padding:2px 8px;font-size:12px;"));
  sh->addWidget(hap, 0, Qt::AlignVCenter);
  kart->duzen()->addWidget(satir);
  auto *not_ = new MakineVeriYeriNotu(kart);
  not_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  kart->duzen()->addWidget(not_);
  // This first cizildi() is emitted inside the constructor, before an outside listener can
  // connect; listeners hear only later redraws.
  ciz();
  oku();
}

// A price text of "0.02" becomes "0,02", the decimal mark Turkish readers expect.
QString VeriYeriKutusu::bedelMetni(double bedel) {
  return deger::gercekMetni(bedel).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString VeriYeriKutusu::aciklama() const { return aciklama_->text(); }

void VeriYeriKutusu::ciz() {
  aciklama_->setText(
      QStringLiteral("Webde bu veriler varsayılan olarak yalnız o tarayıcıda tutulur. Bu uygulamada "
                     "kayıtlar sunucuda saklanır (eşleme açık): bütün cihazlarınızda aynı liste görünür "
                     "ve aylık sunucu maliyetinize kayıt başına yaklaşık ") +
      bedelMetni(bedel_) + QStringLiteral(" TL eklenir."));
  Q_EMIT cizildi();
}

// The result goes into a local first, since the box may be gone when the answer comes.
QCoro::Task<> VeriYeriKutusu::oku() {
  QPointer<VeriYeriKutusu> ben(this);
  std::optional<double> bedel;
  try {
    bedel = co_await isletme_ayar_arka::eslemeBedeli();
  } catch (...) {
    // The price is a note: without an answer the box keeps its own.
    co_return;
  }
  // ben is tested before bedel_ is written. An answer without a value is treated like a failed
  // one: no change and no redraw.
  if (!ben || !bedel) co_return;
  bedel_ = *bedel;
  ciz();
}
