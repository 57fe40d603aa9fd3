/*
 * Builds the side menu of the headquarters: a header with the name and role, then a scrolling list
 * of pages with optional counts. ciz() rebuilds everything from two shared values, merkezDurumu()
 * and merkezSekmesi(), whenever one of them changes. A click only writes the chosen tab to
 * merkezSekmesi(); the resulting change signal brings the highlight up to date, so no selection is
 * stored in the widget.
 */
#include "ekranlar/merkez_menusu.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ekranlar/ekranlar_arka.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/zengin_yazi.h"
#include "tema/tema.h"
#include "veri/merkez.h"

MerkezMenusu::MerkezMenusu(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("MerkezMenusu"));
  dikey_ = new QVBoxLayout(this);
  // No bottom margin, so the scrolling list reaches the lower edge of the menu.
  dikey_->setContentsMargins(8, 8, 8, 0);
  dikey_->setSpacing(8);
  connect(&merkez::merkezDurumu(), &GozlenenJson::degisti, this, [this] { ciz(); });
  connect(&merkez::merkezSekmesi(), &Gozlenen::degisti, this, [this] { ciz(); });
  ciz();
}

// Makes one row as a button holding its own labels for icon, name and count. It is created without
// a parent and gets one when ciz() adds it to the list's layout.
QWidget *MerkezMenusu::dugme(const merkez_menusu::Giris &giris, bool secili, std::optional<int> sayi) {
  auto *b = new QPushButton;
  b->setObjectName(QStringLiteral("sekme:") + giris.sekme);
  b->setProperty("secili", secili);
  b->setFixedHeight(34);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, secili ? ogeler::Rol::markaliMenu : ogeler::Rol::menuSatiri,
              QStringLiteral("QPushButton{border-radius:6px;}"));
  auto *h = new QHBoxLayout(b);
  h->setContentsMargins(8, 0, 8, 0);
  h->setSpacing(8);
  auto *simge = new QLabel(giris.simge, b);
  ogeler::rol(simge, ogeler::Rol::duz, QStringLiteral("font-size:14px;"));
  // The chosen entry is marked by its fill and colour, in the same font as
  // the others: a bold name would need more room than the column has.
  auto *ad = new QLabel(giris.ad, b);
  ad->setObjectName(QStringLiteral("etiket"));
  if (secili)
    ogeler::rol(ad, ogeler::Rol::markaUstu, QStringLiteral("font-size:14px;"));
  else
    ogeler::rol(ad, ogeler::Rol::metin, QStringLiteral("font-size:14px;"));
  h->addWidget(simge);
  h->addWidget(ad, 1);
  // Presence decides, not the number: a count of 0 is shown as "0", while an empty optional adds
  // no label.
  if (sayi) {
    auto *s = new QLabel(QString::number(*sayi), b);
    s->setObjectName(QStringLiteral("sayi"));
    ogeler::rol(s, secili ? ogeler::Rol::markaUstuSoluk : ogeler::Rol::ikincil,
                QStringLiteral("font-size:12px;"));
    h->addWidget(s);
  }
  // The labels cover the button, so they let mouse events through and a press on the text still
  // reaches it.
  for (auto *w : b->findChildren<QLabel *>()) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The tab key is copied into the lambda because giris refers to an entry that need not outlive
  // the call, while the click comes later.
  connect(b, &QPushButton::clicked, b, [sekme = giris.sekme] { merkez::merkezSekmesi().ayarla(sekme); });
  return b;
}

void MerkezMenusu::ciz() {
  // The old rows go first, as each call fills the layout from the start. When the headquarters is
  // not open, a lone stretch is left and the menu is blank.
  bilesenler::duzeniBosalt(dikey_);
  const Json durum = merkez::merkezDurumu().degerYaDaBos();
  const bool acik = ekranlar_arka::merkezOzeti(durum).acik;
  if (!acik) {
    dikey_->addStretch();
    return;
  }
  auto *ust = new QWidget(this);
  auto *h = new QHBoxLayout(ust);
  h->setContentsMargins(0, 0, 0, 0);
  auto *daire = new QLabel(QStringLiteral("<div style='font-size:18px'>🏛</div>") +
                               ogeler::parca(QStringLiteral("Merkez"), ogeler::Vurgu::markaUstu,
                                             QStringLiteral("font-size:10px;font-weight:bold"), "div"),
                           ust);
  daire->setAlignment(Qt::AlignCenter);
  daire->setFixedSize(56, 56);
  // Half of the 56 pixel side gives a radius of 28, which makes the square label a circle.
  ogeler::rol(daire, ogeler::Rol::markaDaire, QStringLiteral("border-radius:28px;"));
  auto *golge = new QGraphicsDropShadowEffect(daire);
  golge->setBlurRadius(6);
  golge->setOffset(0, 1);
  golge->setColor(tema::renk(tema::Rol::golge, 40));
  daire->setGraphicsEffect(golge);
  h->addWidget(daire);
  auto *sag = new QVBoxLayout;
  QString ad = ekranlar_arka::merkezOzeti(durum).merkezAd;
  if (ad.isEmpty()) ad = QStringLiteral("Merkez");
  auto *adE = new QLabel(ust);
  adE->setObjectName(QStringLiteral("merkezAdi"));
  renk::stilVer(adE, QStringLiteral("font-weight:bold;font-size:15px;"));
  // A name wider than 120 pixels is cut at its right end with an ellipsis, so a long one does not
  // widen the column.
  adE->setText(adE->fontMetrics().elidedText(ad, Qt::ElideRight, 120));
  auto *rol = new QLabel(merkez_menusu::rolSatiri(durum), ust);
  rol->setObjectName(QStringLiteral("rolSatiri"));
  ogeler::rol(rol, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  sag->addWidget(adE);
  sag->addWidget(rol);
  h->addLayout(sag, 1);
  dikey_->addWidget(ust);

  // Only the page list goes into the scroll area; the header above stays in place. The stretch of
  // 1 gives the list the remaining height.
  auto *kaydirma = bilesenler::kaydirmaAlani(this);
  auto *liste = new QWidget;
  auto *ll = new QVBoxLayout(liste);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(2);
  const auto sayilar = merkez_menusu::merkezSayilari(durum);
  const QString secili = merkez::merkezSekmesi().deger();
  for (const auto &g : merkez_menusu::merkezSayfalari(durum)) {
    std::optional<int> sayi;
    // Counts are looked up by tab key, and a page without an entry keeps an empty optional, so
    // dugme() draws it without a number.
    if (sayilar.contains(g.sekme)) sayi = sayilar.value(g.sekme);
    ll->addWidget(dugme(g, g.sekme == secili, sayi));
  }
  // Takes up the spare height so that a short list stays at the top.
  ll->addStretch();
  kaydirma->setWidget(liste);
  dikey_->addWidget(kaydirma, 1);
}
