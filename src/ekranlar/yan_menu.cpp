/*
 * Builds the widgets of the main panel's left column from plain input and reports clicks through
 * callbacks. gruplar sorts the visible pages into the panel's menu groups, and both the menu
 * builder and imza walk that result, so the text and the widgets follow one order. Nothing is
 * updated in place: a built menu shows the input it was given, and a changed input needs a new
 * one. The foot is built separately and needs only the callbacks.
 */
#include "ekranlar/yan_menu.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"

namespace yan_menu {

QString grupAnahtari(const QString &anahtar) { return QStringLiteral("panelMenuKapali.") + anahtar; }

// The order comes from each group's path list, not from gorunurler: with paths A, B in the group
// and B, A in the argument the result is A, B. A visible page whose path is in no group is left
// out, and one listed by two groups appears in both.
QList<QPair<panel::MenuGrubu, QList<Sayfa>>> gruplar(const QList<Sayfa> &gorunurler) {
  QList<QPair<panel::MenuGrubu, QList<Sayfa>>> sonuc;
  for (const auto &g : panel::menuGruplari()) {
    QList<Sayfa> sayfalar;
    for (const auto &yol : g.yollar)
      for (Sayfa s : gorunurler)
        if (panel::webYolu(s) == yol) sayfalar.append(s);
    if (!sayfalar.isEmpty()) sonuc.append({g, sayfalar});
  }
  return sonuc;
}

namespace {

// A clickable row without the look of a push button.
using MenuSatiri = bilesenler::Tiklanir<QFrame>;

// The sheet's radius of 10 is half the minimum size of 20, so a short number sits in a circle and
// a longer one widens it to a pill.
QWidget *_rozet(const Rozet &r, bool secili, QWidget *ust) {
  auto *l = new QLabel(QString::number(r.sayi), ust);
  l->setObjectName(QStringLiteral("rozet"));
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumSize(20, 20);
  ogeler::rol(l, r.uyari ? ogeler::Rol::uyariSayaci : ogeler::Rol::markaSayaci,
              QStringLiteral("border-radius:10px;font-size:12px;padding:0 6px;"));
  Q_UNUSED(secili);
  return l;
}

QPushButton *_menuDugmesi(Sayfa s, const Girdi &g, const Eylemler &e, QWidget *ust) {
  const bool secili = s == g.gecerli;
  const QString yol = panel::webYolu(s);
  // A name given for the path replaces the page's own title, even when that name is empty, because
  // the test is for the key and not for its text.
  const QString etiket = g.yolAdlari.contains(yol) ? g.yolAdlari.value(yol) : baslik(s);
  auto *b = new QPushButton(ust);
  b->setObjectName(QStringLiteral("menu:") + yol);
  // The menu tour finds each page entry by its web path.
  ogretici::turAnahtari(yol)->ogeAyarla(b);
  b->setProperty("sayfa", int(s));
  b->setProperty("secili", secili);
  b->setAccessibleName(etiket);
  b->setFixedHeight(36);
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, secili ? ogeler::Rol::gecisliMenu : ogeler::Rol::menuSatiri,
              QStringLiteral("QPushButton{border-radius:4px;}"));
  auto *h = new QHBoxLayout(b);
  h->setContentsMargins(10, 0, 8, 0);
  auto *ad = new QLabel(etiket, b);
  ad->setObjectName(QStringLiteral("etiket"));
  // The label covers most of the button, so it lets mouse events through to the button beneath.
  // The badge below does the same.
  ad->setAttribute(Qt::WA_TransparentForMouseEvents);
  ogeler::rol(ad, secili ? ogeler::Rol::markaUstu : ogeler::Rol::metin, QStringLiteral("font-size:16px;"));
  h->addWidget(ad, 1);
  if (g.sayi)
    if (auto r = g.sayi(s)) {
      auto *rw = _rozet(*r, secili, b);
      rw->setAttribute(Qt::WA_TransparentForMouseEvents);
      h->addWidget(rw);
    }
  // The callback is copied into the connection, so the Eylemler object need not outlive this call.
  // The button is also the context object, which ends the connection when the button is destroyed.
  QObject::connect(b, &QPushButton::clicked, b, [f = e.sayfaSec, s] {
    if (f) f(s);
  });
  return b;
}

QFrame *_cizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFixedHeight(1);
  ogeler::rol(c, ogeler::Rol::kenarDolgusu);
  return c;
}

}  // namespace

// Joins the shown values into one text that can be compared with an earlier one. Anything new that
// sayfaMenusu draws from its input has to be added here as well, or two different menus would give
// the same text.
QString imza(const Girdi &g) {
  // The three flags are written as digits side by side: a headquarters owner without the
  // permissions entry but with the account entry gives 101. A missing firm number is written as a
  // dash, just as the card shows it.
  QString s = g.isletme.kod + QLatin1Char('|') + g.isletme.ad + QLatin1Char('|') +
              g.firmaNo.value_or(QStringLiteral("-")) + QLatin1Char('|') + QString::number(g.merkezSahibi) +
              QString::number(g.izinler) + QString::number(g.hesabim) + QLatin1Char('|') +
              panel::webYolu(g.gecerli) + QLatin1Char('|');
  for (auto it = g.yolAdlari.cbegin(); it != g.yolAdlari.cend(); ++it)
    s += it.key() + QLatin1Char('=') + it.value() + QLatin1Char(';');
  for (const auto &[grup, sayfalar] : gruplar(g.gorunurler)) {
    // A closed group is marked k and an open one a. A closed group with key x, holding the masalar
    // page with a warning count of 3, adds "[xk /panel/masalar:3!"; a plain count would end in a
    // dot instead.
    s += QLatin1Char('[') + grup.anahtar + QLatin1Char(g.kapali && g.kapali(grup.anahtar) ? 'k' : 'a');
    for (Sayfa p : sayfalar) {
      s += QLatin1Char(' ') + panel::webYolu(p);
      if (g.sayi)
        if (auto r = g.sayi(p))
          s += QLatin1Char(':') + QString::number(r->sayi) + QLatin1Char(r->uyari ? '!' : '.');
    }
  }
  return s;
}

QWidget *sayfaMenusu(const Girdi &g, const Eylemler &e, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("sayfaMenusu"));
  auto *l = new QVBoxLayout(w);
  l->setContentsMargins(8, 8, 8, 0);
  l->setSpacing(6);

  if (g.merkezSahibi) {
    auto *m = new QPushButton(QStringLiteral("← 🏛 Merkez"), w);
    m->setObjectName(QStringLiteral("merkezeDon"));
    m->setToolTip(QStringLiteral("Merkez menüsüne dön"));
    ogeler::rol(
        m, ogeler::Rol::yuzeyDugmesi,
        QStringLiteral("QPushButton{text-align:left;font-weight:600;border-radius:6px;padding:6px 10px;}"));
    QObject::connect(m, &QPushButton::clicked, m, [f = e.merkezeDon] {
      if (f) f();
    });
    l->addWidget(m);
  }

  // A click on the business card opens the settings page through the same callback as the page
  // entries.
  auto *kart = new MenuSatiri(
      [f = e.sayfaSec] {
        if (f) f(Sayfa::ayarlar);
      },
      w);
  kart->setObjectName(QStringLiteral("isletmeKarti"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("#isletmeKarti{border-radius:8px;}"));
  auto *kl = new QVBoxLayout(kart);
  kl->setContentsMargins(10, 8, 10, 8);
  // The name is cut while it is drawn, in the bold font of its style sheet
  // (the font before the sheet applies is narrower), with the whole name as
  // tooltip when it is cut.
  auto *ad = new KisaltanEtiket(QString(), kart);
  ad->setObjectName(QStringLiteral("isletmeAdi"));
  ad->setTextFormat(Qt::PlainText);  // the business's name as it was written
  renk::stilVer(ad, QStringLiteral("font-weight:bold;font-size:16px;"));
  ad->setText(g.isletme.ad);
  ad->setMaximumWidth(180);
  auto *no = new QLabel(QStringLiteral("Firma No: ") + g.firmaNo.value_or(QStringLiteral("-")), kart);
  no->setObjectName(QStringLiteral("firmaNo"));
  ogeler::rol(no, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  kl->addWidget(ad);
  kl->addWidget(no);
  l->addWidget(kart);

  auto *kaydirma = bilesenler::kaydirmaAlani(w);
  kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ogeler::rol(kaydirma, ogeler::Rol::saydamZemin);
  auto *liste = new QWidget;
  liste->setObjectName(QStringLiteral("menuListesi"));
  ogeler::rol(liste, ogeler::Rol::yuzey);
  auto *ll = new QVBoxLayout(liste);
  ll->setContentsMargins(0, 0, 0, 0);
  ll->setSpacing(2);
  for (const auto &[grup, sayfalar] : gruplar(g.gorunurler)) {
    // A group with a single page gets no heading. It could then not be unfolded, so its stored
    // collapse flag is ignored: one page with the flag set still gives kapali = false and the
    // page's button is drawn.
    const bool baslikli = sayfalar.size() >= 2;
    const bool kapali = baslikli && g.kapali && g.kapali(grup.anahtar);
    if (baslikli) {
      auto *satir = new MenuSatiri(
          [f = e.grubuDegistir, a = grup.anahtar] {
            if (f) f(a);
          },
          liste);
      satir->setObjectName(QStringLiteral("grup:") + grup.anahtar);
      satir->setProperty("kapali", kapali);
      ogeler::rol(satir, ogeler::Rol::menuSatiri);
      auto *h = new QHBoxLayout(satir);
      h->setContentsMargins(6, 8, 6, 2);
      auto *ok = new QLabel(kapali ? QStringLiteral("›") : QStringLiteral("⌄"), satir);
      ogeler::rol(ok, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;"));
      auto *ga = new QLabel(grup.ad, satir);
      ogeler::rol(ga, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;font-weight:600;"));
      h->addWidget(ok);
      h->addWidget(ga, 1);
      // Folding a group hides its page badges, so one warning among them is carried up to the
      // heading as a dot. Plain counts are not carried up, and an open group needs no dot because
      // its badges are visible.
      bool uyari = false;
      if (kapali && g.sayi)
        for (Sayfa s : sayfalar)
          if (auto r = g.sayi(s); r && r->uyari) uyari = true;
      if (uyari) {
        auto *nokta = new QLabel(satir);
        nokta->setObjectName(QStringLiteral("uyariNoktasi"));
        nokta->setFixedSize(8, 8);
        ogeler::rol(nokta, ogeler::Rol::uyariNoktasi, QStringLiteral("border-radius:4px;"));
        h->addWidget(nokta);
      }
      ll->addWidget(satir);
    }
    // Buttons of a closed group are not created at all, so unfolding needs a newly built menu
    // rather than a call to show them.
    if (!kapali)
      for (Sayfa s : sayfalar) ll->addWidget(_menuDugmesi(s, g, e, liste));
  }
  // This entry and the next depend on their own flags and not on gorunurler, so they stand below
  // the groups, each under its own line.
  if (g.izinler) {
    ll->addWidget(_cizgi(liste));
    ll->addWidget(_menuDugmesi(Sayfa::izinler, g, e, liste));
  }
  if (g.hesabim) {
    ll->addWidget(_cizgi(liste));
    ll->addWidget(_menuDugmesi(Sayfa::hesabim, g, e, liste));
  }
  // Takes up the spare height, so that a short menu stays at the top instead of spreading its
  // rows.
  ll->addStretch();
  // The list was created without a parent; the scroll area becomes its owner here, after the rows
  // are in place.
  kaydirma->setWidget(liste);
  l->addWidget(kaydirma, 1);
  return w;
}

QWidget *altKisim(const Eylemler &e, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("menuAlti"));
  auto *l = new QVBoxLayout(w);
  // room for the longest link, "Bu bilgisayar (tema, sesler)"
  l->setContentsMargins(8, 6, 8, 10);
  l->setSpacing(4);
  // The helper refers to the locals w and l, so it must not be kept beyond this call. The action
  // is taken by value and copied into the click handler, which lives on with the button.
  auto baglanti = [&](const QString &metin, const QString &ad, std::function<void()> f) {
    auto *b = new QPushButton(metin, w);
    b->setObjectName(ad);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, ogeler::Rol::sonukBaglanti,
                QStringLiteral(
                    "QPushButton{font-size:12px;text-decoration:underline;text-align:left;padding:2px 0;}"));
    QObject::connect(b, &QPushButton::clicked, b, [f] {
      if (f) f();
    });
    l->addWidget(b);
  };
  baglanti(QStringLiteral("Bu bilgisayar (tema, sesler)"), QStringLiteral("buBilgisayar"), e.buBilgisayar);
  baglanti(QStringLiteral("Yenile (F5)"), QStringLiteral("yenile"), e.yenile);
  baglanti(QStringLiteral("Çıkış yap"), QStringLiteral("cikisYap"), e.cikis);
  l->addWidget(_cizgi(w));
  auto *marka = new QWidget(w);
  auto *h = new QHBoxLayout(marka);
  h->setContentsMargins(0, 4, 0, 0);
  auto *k = new QLabel(QStringLiteral("K"), marka);
  k->setFixedSize(24, 24);
  k->setAlignment(Qt::AlignCenter);
  ogeler::rol(k, ogeler::Rol::rozet, QStringLiteral("font-weight:bold;font-size:13px;border-radius:4px;"));
  auto *v = new QLabel(QStringLiteral("Velnora"), marka);
  renk::stilVer(v, QStringLiteral("font-size:14px;font-weight:600;"));
  h->addWidget(k);
  h->addWidget(v);
  h->addStretch();
  // The effect is set on the row and so fades the letter box and the name together. A widget has
  // one graphics effect at a time and owns it, so setting another would delete this one.
  auto *soluk = new QGraphicsOpacityEffect(marka);
  soluk->setOpacity(0.8);
  marka->setGraphicsEffect(soluk);
  l->addWidget(marka);
  return w;
}

}  // namespace yan_menu
