/*
 * Builds the note in one pass in its constructor: wrapped text that takes the spare width, and
 * beside it a button that hands the path "/panel/makineler" to isletme_ekleri::webdeAc. Nothing is
 * read or kept.
 */
#include "ortak/ayar_parcalari/makine_veri_yeri_notu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"

MakineVeriYeriNotu::MakineVeriYeriNotu(QWidget *ust) : QFrame(ust) {
  // The style rule below selects by this name, so renaming one without the other loses the rounded
  // corners.
  setObjectName(QStringLiteral("MakineVeriYeriNotu"));
  setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(this, ogeler::Rol::bilgiKenarli,
              QStringLiteral("QFrame#MakineVeriYeriNotu{border-radius:8px;}"));
  auto *y = new QHBoxLayout(this);
  y->setContentsMargins(10, 8, 10, 8);
  y->setSpacing(8);
  auto *l =
      new QLabel(QStringLiteral("Webde \"Yalnız bu cihazda\" seçiliyse makine kayıtları o tarayıcıda tutulur "
                                "ve burada görünmez. Görmek için webde Ayarlar › Veri yeri'nden \"Sunucuya "
                                "eşle\" deyin."),
                 this);
  l->setWordWrap(true);
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, ogeler::Rol::bilgiMetni, QStringLiteral("font-size:12px;"));
  y->addWidget(l, 1);
  webdeAc_ = new QPushButton(QStringLiteral("Webde aç"), this);
  webdeAc_->setObjectName(QStringLiteral("webdeAc"));
  // Inside a dialog a push button is auto-default, so without this the Enter key could press it
  // and open the web page.
  webdeAc_->setAutoDefault(false);
  ogeler::rol(webdeAc_, ogeler::Rol::cizgili, QStringLiteral("font-size:12px;padding:2px 8px;"));
  y->addWidget(webdeAc_, 0, Qt::AlignVCenter);
  connect(webdeAc_, &QPushButton::clicked, this,
          [] { isletme_ekleri::webdeAc(QStringLiteral("/panel/makineler")); });
}
