// The face of the kitchen display: header bar, error strip, card grid, side
// list, the compact and the full card, and the dialogs they open.
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/imzali_ogeler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "siparis/siparis_mutfak.h"
#include "siparis/siparis_mutfak_karti.h"
#include "siparis/siparis_mutfak_pencereler.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "zemvar/deger.h"

using namespace siparis_mutfak::detail;

namespace mutfak_ekran_ic {

// A frame that reports a press released over it.
using Tiklanir = bilesenler::Tiklanir<QFrame>;

QLabel *etiket(const QString &metin, const QString &stil, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  tema::stilVer(l, stil);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// The same with a role of the dark screen and only sizes in `olcu`.
QLabel *etiket(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust,
               const QString &ad = {}) {
  auto *l = etiket(metin, olcu, ust, ad);
  ogeler::rol(l, rol);
  return l;
}

// A press runs the copy of `tik` held by the connection, and an empty function gives a button that
// does nothing. The button is its own context object, so the connection ends with it.
QPushButton *dugme(const QString &metin, ogeler::Rol rol, std::function<void()> tik, QWidget *ust,
                   const QString &ad, int boy = 15) {
  auto *d = new QPushButton(metin, ust);
  d->setObjectName(ad);
  ogeler::rol(
      d, rol,
      QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;font-size:%1px;font-weight:600;}")
          .arg(boy));
  QObject::connect(d, &QPushButton::clicked, d, [tik] {
    if (tik) tik();
  });
  return d;
}

// The big button of the full card.
QPushButton *buyukDugme(const QString &metin, ogeler::Rol rol, std::function<void()> tik, QWidget *ust,
                        const QString &ad, int boy = 18) {
  // Built on `dugme`, then the weight is swapped in the finished style text. The swap looks for
  // the exact spelling "font-weight:600" used there; if that template is spelled otherwise,
  // nothing is replaced and the big buttons keep the lighter weight.
  auto *d = dugme(metin, rol, std::move(tik), ust, ad, boy);
  d->setMinimumHeight(52);
  tema::stilVer(
      d, d->styleSheet().replace(QStringLiteral("font-weight:600"), QStringLiteral("font-weight:bold")));
  return d;
}

// A card with its edge: a thick line in the colour of its mark, none without
// one. The radius reaches the card alone, by its name.
void kartRolu(QWidget *k, const std::optional<QString> &isaretTuru, int yaricap) {
  // The style addresses the card as "#name", so the caller must set the object name before calling
  // this. An unmarked card, or one with a mark other than the two known ones, takes the plain
  // window role, and with it "border:none".
  const ogeler::Rol rol = isaretTuru == QLatin1String("yeni")      ? ogeler::Rol::mutfakYeniKart
                          : isaretTuru == QLatin1String("degisti") ? ogeler::Rol::mutfakDegisenKart
                                                                   : ogeler::Rol::mutfakPencere;
  ogeler::rol(k, rol,
              QStringLiteral("#%1{border-radius:%2px;%3}")
                  .arg(k->objectName(), QString::number(yaricap),
                       rol == ogeler::Rol::mutfakPencere ? QStringLiteral("border:none;") : QString()));
}

}  // namespace mutfak_ekran_ic

using namespace mutfak_ekran_ic;
using siparis_arka::MutfakKalemi;
using siparis_arka::MutfakUyarisi;
using siparis_mutfak::MutfakSiparisi;

// Draws the whole screen from the current state, in one of two ways. When a panel, a bar and a
// body already stand, it replaces the parts whose signature changed and leaves the rest; otherwise
// it throws the content away and builds it from nothing. The second way serves the first call, the
// page without a panel and the step from that page to the first panel.
void MutfakEkrani::ciz() {
  if (!duzen_) {
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    setAttribute(Qt::WA_StyledBackground);
    ogeler::rol(this, ogeler::Rol::mutfakZemin, QStringLiteral("MutfakEkrani{border-radius:12px;}"));
  }
  // A new panel mostly changes a card or two: the top bar and the body stay
  // while what they show is the same, and the body keeps the cards whose
  // ticket did not change.
  const QString ust = panel_ ? ustImzasi() : QString();
  // Null before the first build. The page without a panel has a layout too, but no bar or body, so
  // the test below sends it on to the full build.
  auto *icDuzen = icerik_ ? qobject_cast<QVBoxLayout *>(icerik_->layout()) : nullptr;
  if (icDuzen && panel_ && govde_ && ustCubuk_) {
    if (ust != ustImzasi_) {
      // The bar and the error strip made again in their places; the body stays.
      ustImzasi_ = ust;
      QWidget *yeni = ustCubuk(icerik_);
      // The new bar goes in at the index of the old one, which moves one place down. Once the old
      // one is taken out the new one stands exactly where it stood, above the strip and the body.
      icDuzen->insertWidget(icDuzen->indexOf(ustCubuk_), yeni);
      bilesenler::cikarSonraSil(ustCubuk_.data());
      ustCubuk_ = yeni;
      // The strip is taken out whenever the signature changed and made again only while there is
      // an error. The error text is part of `ustImzasi`, so a new, changed or cleared error
      // reaches this branch.
      if (hataSeridi_) bilesenler::cikarSonraSil(hataSeridi_.data());
      if (!hata_.isEmpty()) {
        hataSeridi_ = hataSeridiYap();
        // One place after the bar is between the bar and the body, where the full build puts the
        // strip as well.
        icDuzen->insertWidget(icDuzen->indexOf(ustCubuk_) + 1, hataSeridi_);
      }
    } else if (saatEtiketi_) {
      // The time is not in the signature, so with an unchanged bar it is written into the standing
      // label; a bar made anew has already taken `saat_` while it was built.
      saatEtiketi_->setText(tema::saatMetni(saat_));
    }
    govdeGuncelle();
    return;
  }
  ustImzasi_ = ust;
  // The cards are descendants of the content that goes away next. They are forgotten first so that
  // a later fill does not take up a card from the discarded grid.
  kartlar_.unut();
  bilesenler::cikarSonraSil(icerik_);
  icerik_ = new QWidget(this);
  icerik_->setObjectName(QStringLiteral("icerik"));
  auto *y = new QVBoxLayout(icerik_);
  y->setContentsMargins(12, 12, 12, 12);
  duzen_->addWidget(icerik_);
  // Cleared by hand, because the old widgets may still exist for a while and a `QPointer` turns
  // null only when its widget is destroyed. `govdeGuncelle` also reads a null `govde_` as the
  // order to append a new body.
  govde_ = nullptr;
  ustCubuk_ = nullptr;
  hataSeridi_ = nullptr;
  // Without a panel there is no `kayit_` to read, so neither the bar nor the body may be built.
  // The page ends here with both pointers null, and the stretches above and below keep the status
  // in the middle.
  if (!panel_) {
    y->addStretch();
    auto *d = new OkumaDurumu(nullptr, icerik_);
    d->rolleriAyarla(ogeler::Rol::mutfakSoluk, ogeler::Rol::hataKoyu);
    d->hizalamaAyarla(Qt::AlignCenter);
    if (!hata_.isEmpty()) d->hata(hata_);
    y->addWidget(d);
    y->addStretch();
    return;
  }
  ustCubuk_ = ustCubuk(icerik_);
  y->addWidget(ustCubuk_);
  if (!hata_.isEmpty()) {
    hataSeridi_ = hataSeridiYap();
    y->addWidget(hataSeridi_);
  }
  govdeImzasi_.clear();
  govdeGuncelle();
}

// The strip is only created here, as a child of `icerik_`; the caller puts it into the layout and
// keeps the pointer. It wraps, so a long error grows downwards instead of widening the screen.
QWidget *MutfakEkrani::hataSeridiYap() {
  auto *h = etiket(hata_, ogeler::Rol::mutfakHataTusu,
                   QStringLiteral("font-size:13px;padding:6px;border-radius:6px;"), icerik_,
                   QStringLiteral("hataSeridi"));
  h->setWordWrap(true);
  return h;
}

// What the top bar and the error strip show, and the look of the body.
QString MutfakEkrani::ustImzasi() const {
  int n = 0;
  for (const MutfakSiparisi &s : gosterilenler(*kayit_, [this](const QString &k) { return acik(k); }))
    if (sira(s) == 0) ++n;
  QString imza = QString::number(n) + QLatin1Char('|') + hata_ + QLatin1Char('|') +
                 secilen_.value_or(QStringLiteral("-")) + QLatin1Char('|') + QString::number(sesAcik_) +
                 QString::number(fisAcik_) + QString::number(tamEkran_) + QString::number(sutun_) +
                 QLatin1Char('|') + QString::number(kayit_->istasyonlar.size()) + QLatin1Char('|') +
                 kayit_->istasyonlar.join(QLatin1Char('\n'));
  // The features decide which buttons, counters and shortcuts the bar has, so a change in them has
  // to make the bar anew.
  if (ozellikler_) imza += QString::fromStdString(ozellikler_->dump());
  return imza;
}

void MutfakEkrani::saatCiz() {
  // Without a panel, a body or the content there is nothing to set in place, and `ciz` decides
  // what to build.
  if (!panel_ || !govde_ || !icerik_) {
    ciz();
    return;
  }
  if (saatEtiketi_) saatEtiketi_->setText(tema::saatMetni(saat_));
  // The cards need the clock too: their time text and colours depend on `saat_` and are part of
  // `kartImzasi`. When a card goes from "7 dk" to "6 dk" its signature changes, while a card whose
  // text and colours stay the same is left alone.
  govdeGuncelle();
}

// Builds the bar from the state of this moment and returns it without placing it. Apart from the
// clock, whatever is shown here must also be in `ustImzasi`; a value missing there would change
// without the bar being drawn again.
QWidget *MutfakEkrani::ustCubuk(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setObjectName(QStringLiteral("ustCubuk"));
  ogeler::rol(c, ogeler::Rol::mutfakAltCizgi);
  auto *y = new QHBoxLayout(c);
  y->setContentsMargins(0, 0, 0, 8);
  y->addWidget(etiket(QStringLiteral("Mutfak"), ogeler::Rol::mutfakYazi,
                      QStringLiteral("font-size:20px;font-weight:bold;"), c));
  const QList<MutfakSiparisi> gosterilen =
      gosterilenler(*kayit_, [this](const QString &k) { return acik(k); });
  // Counts with the same filter and the same group 0 as `ustImzasi`, so the number shown changes
  // exactly when the signature does. Ready and cancelled orders stay out of it.
  if (acik(QStringLiteral("sayac"))) {
    int n = 0;
    for (const MutfakSiparisi &s : gosterilen)
      if (sira(s) == 0) ++n;
    y->addWidget(etiket(QString::number(n) + QStringLiteral(" hazırlanıyor"), ogeler::Rol::mutfakAzTusu,
                        QStringLiteral("font-weight:bold;border-radius:10px;padding:3px 10px;"), c,
                        QStringLiteral("sayac")));
  }
  // A station fixed by the device features is shown as plain text and leaves no choice; the list
  // is offered only without one, and only when the panel names stations.
  if (const auto sabit = sabitIstasyon()) {
    y->addWidget(etiket(*sabit, ogeler::Rol::mutfakTus,
                        QStringLiteral("border-radius:10px;padding:3px 10px;"), c,
                        QStringLiteral("sabitIstasyon")));
  } else {
    const QStringList &istasyonlar = kayit_->istasyonlar;
    if (acik(QStringLiteral("istasyonSec")) && !istasyonlar.isEmpty()) {
      auto *k = new QComboBox(c);
      k->setObjectName(QStringLiteral("istasyon"));
      ogeler::rol(k, ogeler::Rol::mutfakAlan,
                  QStringLiteral("QComboBox{border-radius:8px;padding:4px 10px;}"));
      // This entry carries no item data, unlike the stations after it. The handler below reads the
      // missing data as "no station", so the shown text can change without touching the logic.
      k->addItem(QStringLiteral("Bütün istasyonlar"));
      for (const QString &i : istasyonlar) k->addItem(i, i);
      const int secili = secilen_ ? istasyonlar.indexOf(*secilen_) : -1;
      // The leading entry shifts the stations by one: with two stations and the second chosen,
      // `indexOf` gives 1 and the box shows entry 2. No choice, or one not in the list, gives -1
      // and shows entry 0.
      k->setCurrentIndex(secili < 0 ? 0 : secili + 1);
      // `activated` comes from the user's choice and not from `setCurrentIndex`, so rebuilding the
      // bar with a station selected does not call `istasyonSec` again.
      connect(k, &QComboBox::activated, this, [this, k](int i) {
        const QVariant v = k->itemData(i);
        std::optional<QString> ist;
        if (v.isValid()) ist = v.toString();
        // Queued, because the chosen station is part of the bar's signature: acting on it can
        // replace the bar together with this box while the box is still sending its signal.
        QMetaObject::invokeMethod(
            this, [this, ist] { istasyonSec(ist); }, Qt::QueuedConnection);
      });
      y->addWidget(k);
    }
  }
  for (const Kisayol &ks : sayfa_kisayollari::hepsi()) {
    // The catalogue is shared with other pages; a shortcut from the kitchen to itself would lead
    // nowhere new.
    if (ks.sayfa == QLatin1String("mutfak")) continue;
    if (!siparis_arka::mutfakKisayoluAcik(ozellikler_, ks.sayfa)) continue;
    const QString yol = QStringLiteral("/panel/") + ks.sayfa;
    y->addWidget(dugme(
        ks.simge + QLatin1Char(' ') + ks.ad, ogeler::Rol::mutfakTus, [yol] { panel::webYoluylaGit(yol); }, c,
        QStringLiteral("ks_") + ks.sayfa, 13));
  }
  y->addStretch();
  if (acik(QStringLiteral("saat"))) {
    // Kept in a member so that `ciz` and `saatCiz` can write the new time without building the bar
    // again. With the feature off no label is made, which is why both test the pointer first.
    saatEtiketi_ = etiket(tema::saatMetni(saat_), ogeler::Rol::mutfakYazi,
                          QStringLiteral("font-size:24px;font-weight:bold;"), c, QStringLiteral("saat"));
    y->addWidget(saatEtiketi_);
  }
  if (acik(QStringLiteral("ses"))) {
    QPushButton *d = sesAcik_ ? dugme(
                                    QStringLiteral("🔔 Ses açık"), ogeler::Rol::mutfakBolDugme,
                                    [this] { sesDegistir(); }, c, QStringLiteral("ses"))
                              : dugme(
                                    QStringLiteral("🔕 Sesi aç"), ogeler::Rol::mutfakGecSecili,
                                    [this] { sesDegistir(); }, c, QStringLiteral("ses"));
    // The button blinks while the sound is off, to draw attention to a kitchen that would not hear
    // new orders.
    yanipYap(d, !sesAcik_);
    y->addWidget(d);
  }
  if (acik(QStringLiteral("fis")))
    y->addWidget(dugme(
        QStringLiteral("🧾 Fiş ") + (fisAcik_ ? QStringLiteral("açık") : QStringLiteral("kapalı")),
        fisAcik_ ? ogeler::Rol::mutfakBolDugme : ogeler::Rol::mutfakTus, [this] { fisDegistir(); }, c,
        QStringLiteral("fis")));
  if (acik(QStringLiteral("tamEkran"))) {
    QPushButton *d = dugme(
        tamEkran_ ? QStringLiteral("⤡") : yazi_tipi::yedekli(QStringLiteral("⛶"), QStringLiteral("⤢")),
        ogeler::Rol::mutfakTus, [this] { tamEkranAc(); }, c, QStringLiteral("tamEkran"));
    d->setToolTip(tamEkran_ ? QStringLiteral("Tam ekrandan çık") : QStringLiteral("Tam ekran"));
    y->addWidget(d);
  }
  return c;
}

// What a card shows: its ticket, its mark, its colours and its time.
QString MutfakEkrani::kartImzasi(const MutfakSiparisi &s) const {
  const Renkler r = renkler(s, saat_, acik(QStringLiteral("geriSayim")));
  return QString::fromStdString(s.kayit.dump()) + QLatin1Char('|') + isaret(s).value_or(QString()) +
         QLatin1Char('|') + r.zemin.name(QColor::HexArgb) + r.yazi.name(QColor::HexArgb) +
         tema::renk(tema::Rol::mutfakAdet).name(QColor::HexArgb) + QLatin1Char('|') + sure(s, saat_);
}

// The body: made anew when its parts change (cards or none, the side list),
// else only the cards that changed are made again and the grid is refilled.
void MutfakEkrani::govdeGuncelle() {
  const QList<MutfakSiparisi> gosterilen =
      gosterilenler(*kayit_, [this](const QString &k) { return acik(k); });
  const auto &hazirlaniyor = kayit_->hazirlaniyor;
  const auto &ozet = kayit_->ozet;
  const QWidget *p = window();
  // The side list needs its feature, a window at least 1024 pixels wide and at least one row.
  // `govde` repeats this condition; the two must stay alike, or the signature would describe a
  // list the body does not have.
  const bool yanVar =
      acik(QStringLiteral("ozet")) && p && p->width() >= 1024 && (!hazirlaniyor.empty() || !ozet.empty());
  // With cards, three columns and no side list this is "03"; without cards it is "13". The cards
  // themselves are left out on purpose, since a changed ticket must not cost the whole body and
  // its scroll position.
  QString imza = QString::number(gosterilen.isEmpty()) + QString::number(sutun_);
  if (yanVar) {
    for (const auto *satirlar : {&hazirlaniyor, &ozet}) {
      // Each list starts with its own separator, so a row that moves from the waiting list to the
      // one being prepared changes the signature even though its text is the same.
      imza += QLatin1Char('|');
      for (const siparis_arka::MutfakOzetSatiri &r : *satirlar)
        imza += r.adet + QLatin1Char('\t') + r.ad + QLatin1Char('\n');
    }
  }
  auto *y = icerik_ ? qobject_cast<QVBoxLayout *>(icerik_->layout()) : nullptr;
  if (!y) return;
  // A body without cards has no grid, so it passes through here on each call and leaves at the
  // return below. Past this block `izgara_` is set.
  if (!govde_ || imza != govdeImzasi_ || !izgara_) {
    // Made before the old body is taken out, because its place in the layout is still needed.
    // `govde` also points `izgara_` to the new grid and makes `kartlar_` forget the old cards, so
    // the loop below fills the new grid with new ones.
    QWidget *yeni = govde(icerik_);
    if (govde_) {
      y->insertWidget(y->indexOf(govde_), yeni, 1);
      bilesenler::cikarSonraSil(govde_);
    } else {
      y->addWidget(yeni, 1);
    }
    govde_ = yeni;
    govdeImzasi_ = imza;
    // There is no grid to fill, and `izgara_` is null here.
    if (gosterilen.isEmpty()) return;
  }
  auto *gl = qobject_cast<QGridLayout *>(izgara_->layout());
  if (!gl) return;
  // Orders are matched by their id text, with the signature telling whether the card is still
  // right. There are two ways to renew it: one function makes a new card, the other tries to write
  // into the old one and returns false when it cannot.
  for (const MutfakSiparisi &s : gosterilen)
    kartlar_.al(
        s.idMetni, kartImzasi(s), [&] { return kartDugmesi(s, izgara_); },
        [&](QWidget *eski) {
          // the same ticket's card, its texts and colours changed: set in place
          auto *k = dynamic_cast<KucukKart *>(eski);
          // The press handler is replaced along with the content, and it holds its own copy of the
          // ticket because `gosterilen` ends with this call.
          return k && k->icerikVer(kartIcerigi(s), [this, s] { kartAc(s); });
        });
  // The grid in the panel's order: a card in its place stays there, a card
  // made again takes the cell of the one it replaces.
  QList<QWidget *> eskiler;
  // The name hides the free function `sira` for the rest of this method; the order groups cannot
  // be asked for below this point.
  const QList<QWidget *> sira = kartlar_.bitir([&eskiler](QWidget *eski) { eskiler << eski; });
  ogeler::izgarayaDiz(gl, sira, sutun_);
  // The cards no longer used leave after the new order is laid out, and each is taken out of the
  // grid layout before its deletion so that no cell keeps pointing to it.
  for (QWidget *eski : eskiler) {
    gl->removeWidget(eski);
    bilesenler::cikarSonraSil(eski);
  }
}

// Builds the frame of the body: either the notice that nothing waits or an empty card grid, and
// beside it the side list when there is one. It neither places the body nor makes cards;
// `govdeGuncelle` does both afterwards.
QWidget *MutfakEkrani::govde(QWidget *ust) {
  auto *g = new QWidget(ust);
  // The old grid may still be alive at this moment, so the pointer is cleared first and set again
  // only in the branch with cards. A null value then reliably means that this body has none.
  izgara_ = nullptr;
  auto *y = new QHBoxLayout(g);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(12);
  const QList<MutfakSiparisi> gosterilen =
      gosterilenler(*kayit_, [this](const QString &k) { return acik(k); });
  if (gosterilen.isEmpty()) {
    auto *l = etiket(QStringLiteral("Bekleyen sipariş yok"), ogeler::Rol::mutfakSonukYazi,
                     QStringLiteral("font-size:24px;"), g, QStringLiteral("bos"));
    l->setAlignment(Qt::AlignCenter);
    y->addWidget(l, 1);
  } else {
    // The cards scroll under the top bar wherever the screen stands (the
    // kitchen page, the register's tab, full screen, a window of its own):
    // a place lower than the cards neither squeezes them over each other nor
    // grows the screen past it, and a drawing paints the cards in view.
    auto *alan = bilesenler::kaydirmaAlani(g);
    alan->setObjectName(QStringLiteral("kartAlani"));
    // Lets the dark ground of the screen show between the cards instead of the viewport's own
    // background.
    alan->viewport()->setAutoFillBackground(false);
    auto *ic = new QWidget(alan);
    auto *iy = new QVBoxLayout(ic);
    iy->setContentsMargins(0, 0, 0, 0);
    auto *izgara = new QWidget(ic);
    izgara->setObjectName(QStringLiteral("izgara"));
    izgara_ = izgara;
    auto *gl = new QGridLayout(izgara);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(12);
    // An equal stretch for each column keeps the cards at an even share of the width also when a
    // row is not full: with three columns a single card takes about a third, not the whole row.
    for (int i = 0; i < sutun_; ++i) gl->setColumnStretch(i, 1);
    kartlar_.unut();
    iy->addWidget(izgara);
    // Takes up the free height under the grid, so a few cards stay at the top at their own height
    // instead of being pulled apart.
    iy->addStretch();
    alan->setWidget(ic);
    y->addWidget(alan, 1);
  }
  const auto &hazirlaniyor = kayit_->hazirlaniyor;
  const auto &ozet = kayit_->ozet;
  const QWidget *p = window();
  if (acik(QStringLiteral("ozet")) && p && p->width() >= 1024 && (!hazirlaniyor.empty() || !ozet.empty())) {
    auto *yan = new QFrame(g);
    yan->setObjectName(QStringLiteral("yanListe"));
    yan->setFixedWidth(224);
    ogeler::rol(yan, ogeler::Rol::mutfakPencere, QStringLiteral("#yanListe{border-radius:10px;}"));
    auto *yy = new QVBoxLayout(yan);
    // One row: the count right-aligned in a fixed 40 pixels, so that the names of both lists start
    // at the same place, and the name in the remaining width. Only the colour of the count tells
    // the two lists apart.
    auto satir = [yan, yy](const siparis_arka::MutfakOzetSatiri &r, ogeler::Rol adetRolu) {
      auto *h = new QHBoxLayout;
      auto *a = etiket(r.adet, adetRolu, QStringLiteral("font-size:18px;font-weight:bold;"), yan);
      a->setFixedWidth(40);
      a->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      h->addWidget(a);
      h->addSpacing(8);
      auto *urunAdi = etiket(r.ad, ogeler::Rol::mutfakYazi, QStringLiteral("font-size:18px;"), yan);
      urunAdi->setTextFormat(Qt::PlainText);  // the product's name as written
      // A long name ("Beyaz Peynir (kg)") goes on to a second line: the
      // column is narrow and the count beside it must stay in view.
      urunAdi->setWordWrap(true);
      h->addWidget(urunAdi, 1);
      yy->addLayout(h);
    };
    if (!hazirlaniyor.empty()) {
      yy->addWidget(etiket(QStringLiteral("Yapılıyor"), ogeler::Rol::mutfakTikYazisi,
                           QStringLiteral("font-weight:bold;"), yan));
      for (const auto &r : hazirlaniyor) satir(r, ogeler::Rol::mutfakBasladiYazisi);
      yy->addSpacing(12);
    }
    if (!ozet.empty()) {
      yy->addWidget(etiket(QStringLiteral("Sırada (başlanmadı)"), ogeler::Rol::mutfakSiradaYazisi,
                           QStringLiteral("font-weight:bold;"), yan));
      for (const auto &r : ozet) satir(r, ogeler::Rol::mutfakAdetYazisi);
    }
    yy->addStretch();
    // Without stretch and aligned to the top, the list keeps its own height and the cards get the
    // remaining width.
    y->addWidget(yan, 0, Qt::AlignTop);
  }
  return g;
}

// The press holds the ticket as it was when the card was drawn. That is enough, because `kartAc`
// takes only its number and looks the order up in the current panel.
QWidget *MutfakEkrani::kartDugmesi(const MutfakSiparisi &s, QWidget *ust) {
  auto *k = new KucukKart(
      kartIcerigi(s), [this, s] { kartAc(s); }, ust);
  k->setObjectName(QStringLiteral("d") + s.idMetni);
  return k;
}

// Used both for a new card and for renewing a standing one, so the two cannot differ. A value
// added here that depends on more than the ticket's record must be added to `kartImzasi` too, or
// the card would keep showing the old one.
KucukKart::Icerik MutfakEkrani::kartIcerigi(const MutfakSiparisi &s) const {
  const Renkler r = renkler(s, saat_, acik(QStringLiteral("geriSayim")));
  const bool iptal = s.iptal(), hazirDurum = s.hazir;
  KucukKart::Icerik ic;
  ic.baslik = baslik(s);
  ic.sure = sure(s, saat_);
  ic.zemin = r.zemin;
  ic.yazi = r.yazi;
  ic.uyari = gorulmemis(s);
  if (!s.cevaplar.isEmpty()) ic.cevap = s.cevaplar.last().metin;
  // The start time is shown only while the order is being worked on; a ready or cancelled order
  // has its state in the time text instead.
  if (s.basladi && !hazirDurum && !iptal)
    ic.basladi = QStringLiteral("▶ Başlandı ") + tema::saatMetni(*s.basladi);
  const QList<MutfakKalemi> &kalemler = s.kalemler;
  for (const MutfakKalemi &kl : kalemler) {
    // Three lines fit on the compact card. An order with five lines shows the first three and sets
    // `dahaFazla` to 2; with exactly three it is not set here.
    if (ic.satirlar.size() == 3) break;
    ic.satirlar << KucukKart::Satir{kl.adet, kl.ad, kl.bitti || iptal};
  }
  if (kalemler.size() > 3) ic.dahaFazla = int(kalemler.size()) - 3;
  ic.isaret = isaret(s);
  // Finished and cancelled orders are drawn at 0.7 of full strength so that the open ones stand
  // out.
  ic.taban = (hazirDurum || iptal) ? 0.7 : 1.0;
  return ic;
}

int MutfakEkrani::yaziBoyu(int buyukte, int normalde) const {
  return acik(QStringLiteral("buyukYazi")) ? buyukte : normalde;
}

// Builds the full card from top to bottom: strip, notices, lines, note, buttons. It is a snapshot
// of the ticket and of `saat_`; `kartAc` makes it again on each change of `tik_`. `kapat` is what
// the removing buttons run at their end, and may be empty.
QWidget *MutfakEkrani::mutfakKarti(const MutfakSiparisi &s, std::function<void()> kapat, QWidget *ust) {
  const bool iptal = s.iptal(), hazirDurum = s.hazir;
  const auto isaretTuru = isaret(s);
  const Renkler r = renkler(s, saat_, acik(QStringLiteral("geriSayim")));

  auto *k = new QFrame(ust);
  // Set before `kartRolu`, which builds its selector from this name.
  k->setObjectName(QStringLiteral("MutfakKarti"));
  k->setProperty("isaret", isaretTuru.value_or(QString()));
  kartRolu(k, isaretTuru, 12);
  auto *y = new QVBoxLayout(k);
  y->setContentsMargins(0, 0, 0, 12);

  y->addWidget(kartSeridi(s, r, k));
  kartBildirimleri(s, k, y);

  // Open warnings of this order, for the line chips.
  QList<MutfakUyarisi> acikUyarilar;
  // Resolved warnings are left out here, so the "yok ↩" buttons of a line disappear once their
  // warning is settled, while the warning strip above still counts from the full list.
  for (const MutfakUyarisi &u : s.uyarilar)
    if (!u.cozuldu) acikUyarilar << u;
  bool ilk = true;
  for (const MutfakKalemi &kl : s.kalemler) {
    // Entries without `harita` are passed over. The dividers therefore hang on a flag and not on
    // the index: if the first entry is skipped, the first line shown still gets no divider above
    // it.
    if (!kl.harita) continue;
    if (!ilk) {
      auto *c = new QFrame(k);
      c->setFixedHeight(1);
      ogeler::rol(c, ogeler::Rol::mutfakAyrac);
      y->addWidget(c);
    }
    ilk = false;
    y->addWidget(kalemSatiri(s, kl, acikUyarilar, k));
  }
  if (s.not_ && acik(QStringLiteral("not"))) {
    auto *l = etiket(QStringLiteral("📝 ") + *s.not_, ogeler::Rol::mutfakNotu,
                     QStringLiteral("font-size:%1px;padding:8px 12px;").arg(yaziBoyu(24, 16)), k,
                     QStringLiteral("not"));
    l->setTextFormat(Qt::PlainText);  // the customer's note as written
    l->setWordWrap(true);
    y->addWidget(l);
  }
  // Null when the state of the order and the device features leave no button; adding an empty
  // layout would only leave a gap.
  if (QHBoxLayout *satir = kartDugmeleri(s, std::move(kapat), k)) y->addLayout(satir);
  // One graphics effect on a branch: Qt draws a part with an effect inside
  // a card with one out of its place (the blinking warning strip lay over
  // the first line). A card that blinks or is dimmed as a whole takes its
  // parts' blinking into its own; a card with a blinking part goes without
  // its shadow.
  QList<QWidget *> parcaEtkileri;
  // Runs after the strip, the notices and the lines exist. A part with an effect that is added
  // below this search would not be found and would keep its own effect inside the card's.
  for (QWidget *w : k->findChildren<QWidget *>())
    if (w->graphicsEffect()) parcaEtkileri << w;
  if (isaretTuru == QLatin1String("yeni") || hazirDurum || iptal) {
    // Setting null also deletes the effect, since a widget owns the one installed on it.
    // `kartSeridi` and `kartBildirimleri` may thus switch on blinking without knowing about the
    // card as a whole.
    for (QWidget *w : std::as_const(parcaEtkileri)) w->setGraphicsEffect(nullptr);
    // The second argument blinks new orders, the third is the strength at rest. An order that is
    // new and already cancelled both blinks and rests at 0.7.
    yanipYap(k, isaretTuru == QLatin1String("yeni"), (hazirDurum || iptal) ? 0.7 : 1.0);
  } else if (parcaEtkileri.isEmpty()) {
    auto *golge = new QGraphicsDropShadowEffect(k);
    golge->setBlurRadius(16);
    golge->setOffset(0, 4);
    golge->setColor(tema::renk(tema::Rol::golge, 90));
    k->setGraphicsEffect(golge);
  }
  return k;
}

QWidget *MutfakEkrani::kartSeridi(const MutfakSiparisi &s, const Renkler &r, QWidget *kart) {
  const bool geriSayim = acik(QStringLiteral("geriSayim"));
  auto *ustSerit = new QFrame(kart);
  ustSerit->setObjectName(QStringLiteral("serit"));
  ustSerit->setProperty("zemin", r.zemin.name());
  // The upper corners use the same 12 pixels that `mutfakKarti` gives the card; with another
  // radius the coloured corners would stick out of the card or leave a gap.
  tema::stilVer(
      ustSerit,
      QStringLiteral("#serit{background:%1;border-top-left-radius:12px;border-top-right-radius:12px;}")
          .arg(renk::css(r.zemin)));
  auto *uy = new QHBoxLayout(ustSerit);
  auto *bs = new QVBoxLayout;
  // cut with "…" to the room the strip leaves it, the title as tooltip
  auto *bb = new KisaltanEtiket(baslik(s), ustSerit);
  bb->setObjectName(QStringLiteral("baslik"));
  bb->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;font-weight:bold;")
                        .arg(renk::css(r.yazi))
                        .arg(yaziBoyu(30, 20)));
  bs->addWidget(bb);
  if (acik(QStringLiteral("kaynak")))
    bs->addWidget(etiket(kaynakEtiketi(s.kaynak),
                         QStringLiteral("color:%1;font-size:13px;").arg(renk::cssA(r.yazi, 0.9)), ustSerit,
                         QStringLiteral("kaynak")));
  uy->addLayout(bs, 1);
  uy->addWidget(etiket(sure(s, saat_),
                       QStringLiteral("color:%1;font-size:18px;font-weight:bold;").arg(renk::css(r.yazi)),
                       ustSerit, QStringLiteral("sure")));
  const auto m = kalanDk(s, saat_);
  // Blinks only for an order that is late and still in work: with the countdown on, -2 minutes
  // blinks and 0 does not. An order without a target has no value here and stays still.
  yanipYap(ustSerit, geriSayim && m && *m < 0 && !s.hazir && !s.iptal());
  return ustSerit;
}

void MutfakEkrani::kartBildirimleri(const MutfakSiparisi &s, QWidget *kart, QVBoxLayout *y) {
  if (isaret(s) == QLatin1String("degisti"))
    y->addWidget(etiket(QStringLiteral("Sipariş değişti"), ogeler::Rol::mutfakDegistiSeridi,
                        QStringLiteral("font-weight:bold;padding:6px 12px;"), kart,
                        QStringLiteral("degisti")));
  // The strip stays after the last warning is resolved, in a quiet colour and without blinking, so
  // that the warnings can still be opened. Only an order that never had one goes without it.
  if (!s.uyarilar.isEmpty()) {
    const int acikUyari = gorulmemis(s);
    auto *serit = new Tiklanir([this, s] { uyariAc(s); }, kart);
    serit->setObjectName(QStringLiteral("uyariSeridi"));
    ogeler::rol(serit, acikUyari ? ogeler::Rol::mutfakGecZemini : ogeler::Rol::mutfakAyrac);
    auto *sy = new QHBoxLayout(serit);
    sy->addWidget(
        etiket(acikUyari ? QStringLiteral("⚠ %1 uyarı").arg(acikUyari) : QStringLiteral("✓ Uyarılar çözüldü"),
               ogeler::Rol::mutfakYazi, QStringLiteral("font-weight:bold;"), serit, QStringLiteral("metin")),
        1);
    sy->addWidget(
        etiket(QStringLiteral("›"), ogeler::Rol::mutfakYazi, QStringLiteral("font-weight:bold;"), serit));
    yanipYap(serit, acikUyari > 0);
    y->addWidget(serit);
  }
  // Shows just the newest answer; a press opens the same dialog as the warning strip.
  if (!s.cevaplar.isEmpty()) {
    auto *serit = new Tiklanir([this, s] { uyariAc(s); }, kart);
    serit->setObjectName(QStringLiteral("cevapSeridi"));
    ogeler::rol(serit, ogeler::Rol::mutfakCevap);
    auto *sy = new QHBoxLayout(serit);
    auto *l = etiket(QStringLiteral("💬 Kasa: ") + s.cevaplar.last().metin, ogeler::Rol::mutfakYazi, QString(),
                     serit, QStringLiteral("metin"));
    l->setWordWrap(true);
    sy->addWidget(l);
    y->addWidget(serit);
  }
}

QWidget *MutfakEkrani::kalemSatiri(const MutfakSiparisi &s, const MutfakKalemi &kl,
                                   const QList<MutfakUyarisi> &acikUyarilar, QWidget *kart) {
  // Copied out of the ticket because the press handlers outlive this call. The number `i` serves
  // for comparing and for object names, while `iJson` goes back in the calls in the form in which
  // the record had it.
  const Json id = s.id;
  const qint64 i = kl.i;
  const Json iJson = kl.iDegeri;
  auto *satir = new QWidget(kart);
  satir->setObjectName(QStringLiteral("satir%1").arg(i));
  auto *sh = new QHBoxLayout(satir);
  sh->setContentsMargins(12, 4, 12, 4);
  sh->addWidget(kalemBolumu(s, kl, satir), 1);
  bool urunYok = false;
  for (const MutfakUyarisi &u : acikUyarilar) {
    for (const siparis_arka::EksikIcerik &ic : u.icerik) {
      if (ic.i != i) continue;
      const Json uid = u.id;
      // One button for each missing ingredient, but it resolves the warning it belongs to: two
      // ingredients reported together in one warning give two buttons that send the same call.
      auto *d = dugme(
          ic.ad + QStringLiteral(" yok ↩"), ogeler::Rol::mutfakIcerikYokTusu,
          [this, id, uid] { (void)cagir(siparis_arka::mutfakUyariCoz(id, uid)); }, satir,
          QStringLiteral("icerikYok"));
      d->setToolTip(QStringLiteral("Geri al: içerik var"));
      sh->addWidget(d);
    }
    // Only remembered here, so a line named by several warnings still gets a single button after
    // the loop. That button reports the line as available again instead of naming a warning.
    if (u.kalemler.contains(i)) urunYok = true;
  }
  if (urunYok) {
    auto *d = dugme(
        QStringLiteral("yok ↩"), ogeler::Rol::mutfakGecSecili,
        [this, id, iJson] { (void)cagir(siparis_arka::mutfakKalemVar(id, iJson)); }, satir,
        QStringLiteral("urunVar"));
    d->setToolTip(QStringLiteral("Geri al: ürün var"));
    sh->addWidget(d);
  }
  // Reporting something as missing makes sense only while the order is still being prepared, so
  // ready and cancelled orders have no ✕.
  if (!s.iptal() && !s.hazir) {
    auto *d = new QPushButton(QStringLiteral("✕"), satir);
    d->setObjectName(QStringLiteral("eksik%1").arg(i));
    d->setToolTip(QStringLiteral("Yok / yapılamıyor"));
    d->setFlat(true);
    ogeler::rol(d, ogeler::Rol::mutfakCarpiTusu,
                QStringLiteral("QPushButton{font-size:22px;font-weight:bold;}"));
    connect(d, &QPushButton::clicked, this, [this, s, i] { eksikAc(s, i); });
    sh->addWidget(d);
  }
  return satir;
}

// The part of the row that a press ticks off. With the feature off or on a cancelled order `tik`
// stays empty and the press has no effect; a ready order can still be ticked.
QWidget *MutfakEkrani::kalemBolumu(const MutfakSiparisi &s, const MutfakKalemi &kl, QWidget *satir) {
  const bool iptal = s.iptal();
  const bool isaretlenir = acik(QStringLiteral("kalem")) && !iptal;
  const Json id = s.id;
  const qint64 i = kl.i;
  const Json iJson = kl.iDegeri;
  const bool bitti = kl.bitti;
  std::function<void()> tik;
  // Sends the wanted state and not a "switch over", fixed when the row was drawn. Two quick
  // presses before the next drawing therefore both ask for the same state and do not cancel each
  // other out.
  if (isaretlenir)
    tik = [this, id, iJson, bitti] { (void)cagir(siparis_arka::mutfakKalemi(id, iJson, !bitti)); };
  auto *bolum = new Tiklanir(tik, satir);
  bolum->setObjectName(QStringLiteral("kalem%1").arg(i));
  auto *bh = new QHBoxLayout(bolum);
  bh->setContentsMargins(0, 0, 0, 0);
  auto *adet = etiket(kl.adet + QStringLiteral("×"), ogeler::Rol::mutfakAdetYazisi,
                      QStringLiteral("font-weight:bold;font-size:%1px;").arg(yaziBoyu(36, 24)), bolum);
  // Reserves room for the quantity, so that names beside short quantities line up.
  adet->setMinimumWidth(32);
  bh->addWidget(adet, 0, Qt::AlignTop);
  auto *ad = new QVBoxLayout;
  const bool cizik = bitti || iptal;
  // A finished line is dimmed and struck through; a line of a cancelled order is struck through
  // but keeps the bright colour, so it can still be read.
  ad->addWidget(etiket(kl.ad, bitti ? ogeler::Rol::mutfakSonukYazi : ogeler::Rol::mutfakAcikYazi,
                       QStringLiteral("font-size:%1px;%2")
                           .arg(yaziBoyu(30, 18))
                           .arg(cizik ? QStringLiteral("text-decoration:line-through;") : QString()),
                       bolum, QStringLiteral("ad")));
  if (const QString &secim = kl.secim; !secim.isEmpty())
    ad->addWidget(etiket(secim, ogeler::Rol::mutfakSecimYazisi,
                         QStringLiteral("font-size:%1px;").arg(yaziBoyu(24, 16)), bolum));
  if (const QString &ekstra = kl.ekstra; !ekstra.isEmpty())
    ad->addWidget(etiket(QStringLiteral("+ ") + ekstra, ogeler::Rol::mutfakBasladiYazisi,
                         QStringLiteral("font-size:%1px;").arg(yaziBoyu(24, 16)), bolum));
  bh->addLayout(ad, 1);
  if (bitti)
    bh->addWidget(etiket(QStringLiteral("✓"), ogeler::Rol::mutfakTikYazisi, QStringLiteral("font-size:18px;"),
                         bolum, QStringLiteral("tik")));
  return bolum;
}

QHBoxLayout *MutfakEkrani::kartDugmeleri(const MutfakSiparisi &s, std::function<void()> kapat,
                                         QWidget *kart) {
  const Json id = s.id;
  auto *satir = new QHBoxLayout;
  satir->setContentsMargins(12, 8, 12, 0);
  satir->setSpacing(8);
  // Cancelled is asked before ready, so an order that is both offers only its removal. The three
  // states exclude each other in this order, and only the ready one can end without any button.
  if (s.iptal()) {
    satir->addWidget(buyukDugme(QStringLiteral("Gördüm, kaldır"), ogeler::Rol::mutfakHataTusu,
                                kaldirici(id, kapat), kart, QStringLiteral("gordumKaldir")),
                     1);
  } else if (s.hazir) {
    if (acik(QStringLiteral("geriAl"))) {
      auto *d = buyukDugme(
          QStringLiteral("Geri al"), ogeler::Rol::mutfakHazirTusu, [this, s] { (void)hazir(s, false); }, kart,
          QStringLiteral("geriAl"), 15);
      satir->addWidget(d);
    }
    if (acik(QStringLiteral("kaldir")))
      satir->addWidget(buyukDugme(QStringLiteral("Kaldır"), ogeler::Rol::mutfakTus, kaldirici(id, kapat),
                                  kart, QStringLiteral("kaldir")),
                       1);
  } else {
    // The same place starts the order or, once started, takes the start back: the first button
    // sends true, the second false. Only the first one stretches, so the start time does not take
    // width from "Hazır".
    if (!s.basladi)
      satir->addWidget(buyukDugme(
                           QStringLiteral("▶ Başla"), ogeler::Rol::mutfakAzTusu,
                           [this, id] { (void)cagir(siparis_arka::mutfakBasla(id, true)); }, kart,
                           QStringLiteral("basla"), 20),
                       1);
    else
      satir->addWidget(buyukDugme(
          QStringLiteral("▶ Başlandı ") + tema::saatMetni(*s.basladi), ogeler::Rol::mutfakBasladiTusu,
          [this, id] { (void)cagir(siparis_arka::mutfakBasla(id, false)); }, kart, QStringLiteral("basladi"),
          17));
    if (acik(QStringLiteral("hazir")))
      satir->addWidget(buyukDugme(
                           QStringLiteral("Hazır"), ogeler::Rol::mutfakBolDugme,
                           [this, s] { (void)hazir(s, true); }, kart, QStringLiteral("hazir"), 20),
                       1);
  }
  // The buttons belong to `kart`, but a layout not yet added has no owner, so an empty one is
  // deleted here and a filled one passes to the caller.
  if (satir->count() > 0) return satir;
  delete satir;
  return nullptr;
}

std::function<void()> MutfakEkrani::kaldirici(Json id, std::function<void()> kapat) {
  return [this, id, kapat] {
    // Removing the order can renew the card with the button that was pressed, and the screen
    // itself may go while the call runs. The coroutine therefore takes its values as parameters
    // instead of captures, and looks at `ben` before it runs `kapat`.
    QPointer<MutfakEkrani> ben(this);
    bilesenler::arkada(
        [](MutfakEkrani *e, Json id, std::function<void()> kapat,
           QPointer<MutfakEkrani> ben) -> QCoro::Task<> {
          // The task begins at once, while `e` is certainly valid; after the wait `e` is not used
          // again.
          co_await e->cagir(siparis_arka::mutfakKaldir(std::move(id)));
          if (ben && kapat) kapat();
        }(this, id, kapat, ben),
        this);
  };
}

namespace mutfak_ekran_ic {

// A dialog with a transparent background whose content scrolls; `kur`
// fills it anew whenever `tik` is raised (when given).
QDialog *pencere(QWidget *ust, const QString &ad, int enGenis, int enYuksek) {
  auto *d = new QDialog(ust);
  d->setObjectName(ad);
  d->setAttribute(Qt::WA_TranslucentBackground);
  // The dialog deletes itself when it closes, which is why the callers reach it through a
  // `QPointer` in anything that may run later.
  d->setAttribute(Qt::WA_DeleteOnClose);
  // as wide as given, and as tall as what it holds (up to `enYuksek`): the
  // kit sizes it to its content once it is filled
  d->setMinimumWidth(enGenis);
  d->setMaximumWidth(enGenis);
  // Zero means no limit of height: the full card passes 0, the warnings 640.
  if (enYuksek > 0) d->setMaximumHeight(enYuksek);
  return d;
}

}  // namespace mutfak_ekran_ic

void MutfakEkrani::kartAc(const MutfakSiparisi &siparis) {
  QDialog *d = pencere(window(), QStringLiteral("mutfakKartPenceresi"), 440, 0);
  auto *y = new QVBoxLayout(d);
  auto *alan = bilesenler::kaydirmaAlani(d);
  ogeler::rol(alan, ogeler::Rol::saydamZemin);
  y->addWidget(alan);
  // Only the number is kept. Each filling fetches the order from the current panel again, so the
  // open card follows ticks, starts and warnings made on other devices.
  const qint64 id = siparis.no;
  QPointer<QDialog> pd(d);
  auto kur = [this, alan, id, pd] {
    auto *ic = new QWidget;
    ic->setObjectName(QStringLiteral("kartIcerigi"));
    auto *iy = new QVBoxLayout(ic);
    if (const auto s = this->siparis(id)) {
      iy->addWidget(mutfakKarti(
          *s,
          [pd] {
            if (pd) pd->close();
          },
          ic));
      iy->addSpacing(8);
      auto *kapat = dugme(
          QStringLiteral("Kapat"), ogeler::Rol::mutfakTus,
          [pd] {
            if (pd) pd->close();
          },
          ic, QStringLiteral("kapat"));
      iy->addWidget(kapat);
    }
    iy->addStretch();
    // `takeWidget` hands the old content over to this code, which must then delete it. It is done
    // later, because the filling may have been set off by a button inside that very content.
    if (QWidget *eski = alan->takeWidget()) eski->deleteLater();
    alan->setWidget(ic);
  };
  kur();
  // With the dialog as context the connection ends when it is deleted, so `kur` does not run with
  // an `alan` that is gone. The first filling was made by hand above, since the size is fitted to
  // the content below.
  connect(&tik_, &GozlenenSayac::degisti, d, kur);
  diyaloglar_ << d;
  bilesenler::icerigeSigdir(d);
  d->open();
}

void MutfakEkrani::uyariAc(const MutfakSiparisi &siparis) {
  QDialog *d = pencere(window(), QStringLiteral("mutfakUyariPenceresi"), 460, 640);
  auto *y = new QVBoxLayout(d);
  y->setContentsMargins(0, 0, 0, 0);
  const qint64 id = siparis.no;
  QPointer<QDialog> pd(d);
  // The ticket as it was at opening, shared with the filling function. If the order leaves the
  // panel meanwhile, the page goes on showing this copy instead of going blank.
  auto ilk = std::make_shared<MutfakSiparisi>(siparis);
  auto kur = [this, y, id, pd, ilk] {
    if (!pd) return;
    // The page is not updated in place: the layout is emptied and a new page put in on each change
    // of `tik_`, with the warnings as they stand then.
    bilesenler::duzeniBosalt(y);
    const MutfakSiparisi s = this->siparis(id).value_or(*ilk);
    const Json sid = s.id;
    y->addWidget(new UyariSayfasi(
        s.kayit,
        [this, sid](Json uyari) { (void)cagir(siparis_arka::mutfakUyariCoz(sid, std::move(uyari))); },
        [pd] {
          if (pd) pd->close();
        },
        pd));
  };
  kur();
  connect(&tik_, &GozlenenSayac::degisti, d, kur);
  diyaloglar_ << d;
  bilesenler::icerigeSigdir(d);
  d->open();
}

void MutfakEkrani::eksikAc(const MutfakSiparisi &siparis, qint64 i) {
  const Json id = siparis.id;
  // The callback has to exist before the dialog it closes. Both therefore share this cell, which
  // is empty while the callback is made and filled once the dialog is there.
  auto pd = std::make_shared<QPointer<EksikPenceresi>>();
  QPointer<MutfakEkrani> ben(this);
  // The coroutine takes its state as parameters: the callback object may go
  // with the dialog while the call runs.
  auto gonder = [ben, pd, id](Json kalemler, Json nedenler, Json icerik) {
    return [](QPointer<MutfakEkrani> ben, std::shared_ptr<QPointer<EksikPenceresi>> pd,
              siparis_arka::MutfakIslemi islem) -> QCoro::Task<> {
      // The dialog stays open until the call has come back. If the screen is already gone nothing
      // is sent, and the dialog just closes.
      if (ben) co_await ben->cagir(std::move(islem));
      if (*pd) (*pd)->close();
    }(ben, pd,
                                                siparis_arka::mutfakUyariEkle(id, std::move(kalemler),
                                                                              std::move(nedenler),
                                                                              std::move(icerik)));
  };
  // Opens for the line whose ✕ was pressed. Unlike the other two dialogs it is not connected to
  // `tik_`, so a new panel arriving while it is open does not disturb the choices made so far.
  auto *d = new EksikPenceresi(siparis.kayit, {i}, gonder, window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  *pd = d;
  diyaloglar_ << d;
  bilesenler::icerigeSigdir(d);
  d->open();
}

void MutfakEkrani::tamEkranAc() {
  if (tamEkran_) {
    // The full-screen page closes; the screen below it keeps running.
    if (QWidget *sayfa = parentWidget()) sayfa->deleteLater();
    return;
  }
  QWidget *pencere = window();
  // The full screen is a page laid over the content of the same window, not a window of its own.
  // It holds a second `MutfakEkrani` with the same business and features, which keeps its own
  // panel and marks.
  auto *sayfa = new QWidget(pencere);
  sayfa->setObjectName(QStringLiteral("mutfakTamEkran"));
  sayfa->setAttribute(Qt::WA_StyledBackground);
  ogeler::rol(sayfa, ogeler::Rol::mutfakZemin);
  sayfa->setGeometry(pencere->rect());
  auto *y = new QVBoxLayout(sayfa);
  y->setContentsMargins(12, 12, 12, 12);
  y->addWidget(new MutfakEkrani(kod_, ozellikler_, true, sayfa));
  // Follows the window's size while it is open.
  struct Izleyici : QObject {
    QPointer<QWidget> sayfa;
    bool eventFilter(QObject *o, QEvent *e) override {
      // The page is in no layout of the window, so it would keep its first size. When the filter
      // sees the event the window already has its new size, and `rect()` can be taken over as it
      // is.
      if (e->type() == QEvent::Resize && sayfa) sayfa->setGeometry(static_cast<QWidget *>(o)->rect());
      // The event is only watched; returning true would keep the window from handling its own
      // resize.
      return false;
    }
  };
  auto *iz = new Izleyici;
  // As a child of the page the filter goes with it, and Qt then drops it from the window by
  // itself, so closing the full screen needs no further step.
  iz->setParent(sayfa);
  iz->sayfa = sayfa;
  pencere->installEventFilter(iz);
  tamEkranSayfasi_ = sayfa;
  sayfa->show();
  sayfa->raise();
}
