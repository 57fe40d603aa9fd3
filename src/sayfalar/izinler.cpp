/*
 * Stacks a title, a hint, the manager accounts and a card with the device list in one scrolling
 * column. The constructor does all the work and hands the business code to both components, which
 * get no further calls from here.
 */
#include "sayfalar/izinler.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "isletme_ayar/cihazlarim.h"
#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"

IzinlerSayfasi::IzinlerSayfasi(QString kod, QWidget *ust) : QScrollArea(ust), kod_(std::move(kod)) {
  // The business code is part of the object name, so the pages of two businesses can be told
  // apart.
  setObjectName(QStringLiteral("izinler") + kod_);
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  auto *ic = new QWidget(this);
  auto *y = new QVBoxLayout(ic);
  y->setContentsMargins(16, 16, 16, 16);
  y->setSpacing(16);
  y->addWidget(ayar_ortak::yazi(QStringLiteral("🔐 İzinler"), ic,
                                QStringLiteral("font-size:22px;font-weight:bold;"),
                                QStringLiteral("baslik")));
  y->addWidget(ayar_ortak::yazi(
      QStringLiteral("Müdürlerinizin ve çalışan cihazlarınızın neyi görüp kullanacağını buradan verirsiniz."),
      ic, ogeler::Rol::ikincil));
  // The business's manager accounts, with their rights per section and button.
  y->addWidget(new IsletmeKullanicilari(kod_, false, ic));
  QVBoxLayout *ky = nullptr;
  // The call hands back the card's inner layout through ky, so it must come before anything is
  // added there.
  QFrame *cihazlar = ayar_ortak::kart(QStringLiteral("Cihazlar"), ic, &ky, 16, 16);
  // The business's signed-in devices with their approval, kinds and rights.
  ky->addWidget(new CihazlarimKutusu(kod_, cihazlar));
  y->addWidget(cihazlar);
  y->addStretch();
  // Set last, once the layout is filled; the scroll area then owns the content widget.
  setWidget(ic);
}
