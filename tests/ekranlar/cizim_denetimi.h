// The drawing checks over a window's visible widgets that tst_cizim walks
// the pages and dialogs with (its head comment lists them), and the wait for
// a window's layout to settle.
#pragma once
#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <limits>

#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/yazi_tipi.h"

namespace cizim_denetimi {

// How long a page may take to settle: its first reads under the sanitizers
// took over 30 s on a machine loaded five times over.
inline constexpr int kBekle = 90000;

// Signs in to the demo restaurant through the sign-in screen, as a person
// does; the caller waits for the panel it means.
inline bool demoyaGir(YoneticiUygulamasi &kok) {
  if (!QTest::qWaitFor([&] { return kok.girisEkrani() != nullptr; }, kBekle)) return false;
  auto *kimlik = kok.girisEkrani()->findChild<QLineEdit *>(QStringLiteral("kimlik"));
  auto *sifre = kok.girisEkrani()->findChild<QLineEdit *>(QStringLiteral("sifre"));
  if (!kimlik || !sifre) return false;
  kimlik->setText(QStringLiteral("demo@velnora.test"));
  sifre->setText(QStringLiteral("demo1234"));
  QTest::keyClick(sifre, Qt::Key_Return);
  return true;
}

// The signed-in panel of the window, once sign-in has shown it.
inline Panel *panelBul(const YoneticiUygulamasi *kok) {
  OturumKapisi *k = kok ? kok->oturumKapisi() : nullptr;
  return k ? qobject_cast<Panel *>(k->icerik()) : nullptr;
}

// Page `s` opened from the panel's menu, once its body is the page's.
inline QWidget *sayfaAc(Panel *p, Sayfa s) {
  if (!p) return nullptr;
  panel::panelSayfasi().ayarla(s);
  const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
  if (!QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                       kBekle))
    return nullptr;
  return p->sayfaGovdesi();
}

// The text as a button or tab draws it: "&&" is one "&", a single "&" marks
// the shortcut letter and is not drawn.
inline QString cizilenMetin(const QString &metin) {
  QString s;
  for (int i = 0; i < metin.size(); ++i) {
    if (metin[i] == u'&' && i + 1 < metin.size()) ++i;
    s += metin[i];
  }
  return s;
}

inline int enGenisSatir(const QFontMetrics &fm, const QString &metin) {
  int en = 0;
  for (const QString &satir : metin.split(u'\n')) en = qMax(en, fm.horizontalAdvance(satir));
  return en;
}

// Where the widget is: its ancestors up to the window, by object name or class.
inline QString yer(const QWidget *w) {
  QStringList l;
  for (const QWidget *u = w; u && !u->isWindow(); u = u->parentWidget())
    l.prepend(u->objectName().isEmpty() ? QString::fromLatin1(u->metaObject()->className())
                                        : u->objectName());
  return l.mid(qMax(0, l.size() - 5)).join(u'/');
}

// Cut on purpose: ends in "…" with the full text as tooltip.
inline bool bilerekKisaltilmis(const QString &metin, const QString &ipucu) {
  return metin.endsWith(u'…') && !ipucu.isEmpty() && ipucu != metin;
}

inline void karakterleriDenetle(const QWidget *w, const QString &metin, QStringList &bulgular) {
  for (const char32_t c : metin.toUcs4())
    if (!yazi_tipi::cizilir(w->font(), c)) {
      bulgular << QStringLiteral("%1: \"%2\" içindeki U+%3 yazı tiplerinde yok")
                      .arg(yer(w), metin, QString::number(uint(c), 16).toUpper());
      return;
    }
}

// A label's text as drawn, and whether it is rich text.
inline QString etiketMetni(const QLabel *e, bool *zengin) {
  *zengin =
      e->textFormat() == Qt::RichText || (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text()));
  if (!*zengin) return e->text();
  QTextDocument d;
  d.setHtml(e->text());
  return d.toPlainText();
}

// A text's lines in the height the label gives them: one shorter than its
// font's line cuts the descenders ("Ayşe Kaya" read as "Avse Kava") or the
// tops of the letters. A row's worth of rounding may go.
inline void satirBoyunuDenetle(const QLabel *e, const QString &metin, QStringList &bulgular) {
  const QFontMetrics fm(e->font());
  const int satir = int(metin.count(u'\n')) + 1;
  const int gereken = fm.height() + (satir - 1) * fm.lineSpacing();
  const int boy = e->contentsRect().height() - 2 * qMax(0, e->margin());
  if (boy + 1 < gereken)
    bulgular << QStringLiteral("%1: \"%2\" %3 px yüksekliğinde, yazı tipi %4 px ister")
                    .arg(yer(e), metin)
                    .arg(boy)
                    .arg(gereken);
}

inline void etiketiDenetle(const QLabel *e, QStringList &bulgular) {
  if (e->text().isEmpty() || !e->pixmap().isNull()) return;
  if (auto *k = qobject_cast<const KisaltanEtiket *>(e)) {
    // cuts on purpose while painting: what it draws fits by construction,
    // and it needs no more than "…" and its margins
    karakterleriDenetle(e, e->text(), bulgular);
    satirBoyunuDenetle(e, e->text(), bulgular);
    if (e->width() + 1 < k->minimumSizeHint().width())
      bulgular << QStringLiteral("%1: \"%2\" %3 px genişlikte, \"…\" bile sığmıyor")
                      .arg(yer(e), e->text())
                      .arg(e->width());
    return;
  }
  bool zengin = false;
  const QString metin = etiketMetni(e, &zengin);
  if (metin.trimmed().isEmpty()) return;
  karakterleriDenetle(e, metin, bulgular);
  const QFontMetrics fm(e->font());
  const int alan = e->contentsRect().width() - 2 * qMax(0, e->margin()) - qMax(0, e->indent());
  if (!e->wordWrap()) {
    satirBoyunuDenetle(e, metin, bulgular);
    // the tops of its letters inside the label: the dots of "Ö" and "Ü" stand
    // above the font's ascent, and a label of just the font's height cuts them
    // (one row may go: the glyph's box is rounded outwards)
    if (!metin.contains(u'\n') && (e->alignment() & Qt::AlignVCenter)) {
      const QRect ic = e->contentsRect();
      const int taban = ic.top() + (ic.height() - fm.height()) / 2 + fm.ascent();
      if (const int tepe = taban + fm.boundingRect(metin).top(); tepe < -1)
        bulgular << QStringLiteral("%1: \"%2\" harflerinin tepesi %3 px kesik").arg(yer(e), metin).arg(-tepe);
    }
    // a text cut on purpose needs the room of what it draws
    const bool kisa = bilerekKisaltilmis(metin, e->toolTip());
    const QMargins m = e->contentsMargins();
    const int gereken = kisa ? enGenisSatir(fm, metin) + m.left() + m.right() + 2 * qMax(0, e->margin())
                             : e->sizeHint().width();
    if (e->width() + 1 < gereken)
      bulgular << QStringLiteral("%1: \"%2\" %3 px genişlikte, %4 px gerek")
                      .arg(yer(e), metin)
                      .arg(e->width())
                      .arg(gereken);
    else if (kisa && enGenisSatir(fm, e->toolTip()) <= alan)
      bulgular << QStringLiteral("%1: \"%2\" gereksiz kısaltılmış (\"%3\" sığardı)")
                      .arg(yer(e), metin, e->toolTip());
    return;
  }
  // A wrapped text: every word fits on a line and all lines fit in height.
  int enUzunKelime = 0;
  for (const QString &k : metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    enUzunKelime = qMax(enUzunKelime, fm.horizontalAdvance(k));
  if (enUzunKelime > alan + 1)
    bulgular << QStringLiteral("%1: \"%2\" sözcüğü %3 px alana sığmıyor").arg(yer(e), metin).arg(alan);
  else if (const int boy = e->heightForWidth(e->width()); boy > e->height() + 1)
    bulgular << QStringLiteral("%1: \"%2\" %3 px yükseklikte, %4 px gerek")
                    .arg(yer(e), metin)
                    .arg(e->height())
                    .arg(boy);
}

inline void dugmeyiDenetle(const QAbstractButton *b, QStringList &bulgular) {
  const QString metin = cizilenMetin(b->text());
  if (metin.trimmed().isEmpty()) return;
  karakterleriDenetle(b, metin, bulgular);
  const QFontMetrics fm(b->font());
  const int simge = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  int alan = b->width();
  int gereken = enGenisSatir(fm, metin) + simge;
  if (auto *p = qobject_cast<const QPushButton *>(b)) {
    QStyleOptionButton o;
    o.initFrom(p);
    o.text = p->text();
    o.icon = p->icon();
    o.iconSize = p->iconSize();
    if (p->isFlat()) o.features |= QStyleOptionButton::Flat;
    alan = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p).width();
  } else if (auto *t = qobject_cast<const QToolButton *>(b)) {
    if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return;
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) gereken -= simge;
  } else if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
    gereken = b->sizeHint().width();
  }
  if (alan + 1 < gereken)
    bulgular
        << QStringLiteral("%1: düğme \"%2\" %3 px, %4 px gerek").arg(yer(b), metin).arg(alan).arg(gereken);
}

inline void sekmeleriDenetle(const QTabBar *t, QStringList &bulgular) {
  const QFontMetrics fm(t->font());
  for (int i = 0; i < t->count(); ++i) {
    if (!t->isTabVisible(i)) continue;
    const QString metin = cizilenMetin(t->tabText(i));
    if (metin.isEmpty()) continue;
    karakterleriDenetle(t, metin, bulgular);
    const int simge = t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4;
    const int gereken = fm.horizontalAdvance(metin) + simge;
    const bool kisaltir = t->elideMode() != Qt::ElideNone && !t->tabToolTip(i).isEmpty();
    if (t->tabRect(i).width() < gereken && !kisaltir)
      bulgular << QStringLiteral("%1: sekme \"%2\" %3 px, %4 px gerek")
                      .arg(yer(t), metin)
                      .arg(t->tabRect(i).width())
                      .arg(gereken);
  }
}

// The parent lays its children out freely only when it is a scrolling
// view's viewport: the content there may be larger than the view.
inline bool serbestUst(const QWidget *u) {
  auto *alan = qobject_cast<const QAbstractScrollArea *>(u->parentWidget());
  return alan && alan->viewport() == u;
}

// What a person reads or presses: a place that another such place must not
// cover. A scroll bar belongs to its view.
inline bool denetim(const QWidget *w) {
  if (qobject_cast<const QScrollBar *>(w)) return false;
  if (auto *e = qobject_cast<const QLabel *>(w))
    return !e->text().trimmed().isEmpty() || !e->pixmap().isNull();
  return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
         qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w);
}

// Two visible controls side by side under one parent whose places overlap:
// the upper one takes the presses and hides the text of the lower one.
inline void ortusmeleriDenetle(QWidget *u, QWidget *pencere, QStringList &bulgular) {
  QList<QWidget *> l;
  for (QObject *o : u->children())
    if (auto *w = qobject_cast<QWidget *>(o);
        w && !w->isWindow() && w->isVisibleTo(pencere) && !w->size().isEmpty() && denetim(w))
      l << w;
  for (int i = 0; i < l.size(); ++i)
    for (int j = i + 1; j < l.size(); ++j)
      if (const QRect k = l[i]->geometry().intersected(l[j]->geometry()); k.width() > 1 && k.height() > 1)
        bulgular << QStringLiteral("%1 ile %2 üst üste (%3×%4 px)")
                        .arg(yer(l[i]), yer(l[j]))
                        .arg(k.width())
                        .arg(k.height());
}

// A widget drawn through a graphics effect (a shadow, a blink, a dimming)
// inside another widget drawn through one: Qt draws the inner one out of
// its place, over what lies beside it (a kitchen card's blinking warning
// strip over its first line), while its geometry says it is where it
// belongs. Each branch has one effect at most.
inline void icIceEtkiyiDenetle(const QWidget *w, const QWidget *pencere, QStringList &bulgular) {
  const auto etkili = [](const QWidget *x) {
    return x->graphicsEffect() && x->graphicsEffect()->isEnabled();
  };
  if (!etkili(w)) return;
  for (const QWidget *u = w->parentWidget(); u; u = u->parentWidget()) {
    if (etkili(u)) {
      bulgular << QStringLiteral("%1: çizim etkisi %2 etkisinin içinde, yerinden kayık çizilir")
                      .arg(yer(w), u == pencere ? QStringLiteral("pencerenin") : yer(u));
      return;
    }
    if (u == pencere) return;
  }
}

// A control given less than the least size it draws in: its text or its
// field is cut.
inline void enAzBoyutuDenetle(const QWidget *w, QStringList &bulgular) {
  if (!(qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
        qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)))
    return;
  if (auto *t = qobject_cast<const QToolButton *>(w); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
    return;
  const QSize en = w->minimumSizeHint();
  if (w->width() + 1 < en.width() || w->height() + 1 < en.height())
    bulgular << QStringLiteral("%1: %2×%3 px, en az %4×%5 px gerek")
                    .arg(yer(w))
                    .arg(w->width())
                    .arg(w->height())
                    .arg(en.width())
                    .arg(en.height());
}

// A scrolling view whose content runs past its edge where it has no scroll
// bar: that part cannot be reached.
inline void erisimiDenetle(const QScrollArea *a, QStringList &bulgular) {
  const QWidget *ic = a->widget();
  if (!ic || !ic->isVisibleTo(a)) return;
  const QWidget *v = a->viewport();
  if (ic->width() > v->width() + 1 && !a->horizontalScrollBar()->isVisibleTo(a))
    bulgular << QStringLiteral("%1: içerik %2 px genişlikte, görünen %3 px, yana kaydırılamıyor")
                    .arg(yer(a))
                    .arg(ic->width())
                    .arg(v->width());
  // Only a strip made to scroll sideways does: elsewhere (a page's body, a
  // dialog) what lies past the right edge, a column or a card's buttons, is
  // out of sight behind the bar.
  if (a->horizontalScrollBar()->isVisibleTo(a) && ic->width() > v->width() + 1 &&
      !a->findChild<QObject *>(QStringLiteral("yanaKayanSerit"), Qt::FindDirectChildrenOnly))
    bulgular << QStringLiteral("%1: içerik %2 px genişlikte, görünen %3 px, yana kayıyor")
                    .arg(yer(a))
                    .arg(ic->width())
                    .arg(v->width());
  if (ic->height() > v->height() + 1 && !a->verticalScrollBar()->isVisibleTo(a))
    bulgular << QStringLiteral("%1: içerik %2 px yükseklikte, görünen %3 px, aşağı kaydırılamıyor")
                    .arg(yer(a))
                    .arg(ic->height())
                    .arg(v->height());
}

// The tables plan paints its area itself: at the zoom it opens at, the whole
// area lies in the view (a plan cut at the bottom has no scroll bar).
inline void planiDenetle(const masalar::PlanGorunumu *g, QStringList &bulgular) {
  auto *sayfa =
      qobject_cast<const MasalarSayfasi *>(g->parentWidget() ? g->parentWidget()->parentWidget() : nullptr);
  if (!sayfa || !sayfa->yuklendi()) return;
  const masalar::PlanGirdisi d = sayfa->girdi();
  if (d.duzen) return;
  const QRectF alan(d.panX, d.panY, d.w * d.s, d.h * d.s);
  if (!QRectF(g->rect()).adjusted(-1, -1, 1, 1).contains(alan))
    bulgular << QStringLiteral("%1: plan %2×%3 px, görünen %4×%5 px, kaydırma çubuğu yok")
                    .arg(yer(g))
                    .arg(qRound(alan.width()))
                    .arg(qRound(alan.height()))
                    .arg(g->width())
                    .arg(g->height());
}

// The one visible text field of a form grid's cell (the field itself, or the
// entry that holds its label, field and note), if any.
inline QLineEdit *hucreAlani(QLayoutItem *oge, QWidget *pencere) {
  QWidget *w = oge ? oge->widget() : nullptr;
  if (!w || !w->isVisibleTo(pencere)) return nullptr;
  if (auto *a = qobject_cast<QLineEdit *>(w)) return a;
  QLineEdit *bulunan = nullptr;
  for (QLineEdit *a : w->findChildren<QLineEdit *>())
    if (a->isVisibleTo(pencere)) {
      if (bulunan) return nullptr;
      bulunan = a;
    }
  return bulunan;
}

// Fields that a form grid puts side by side on one row share it evenly: one
// squeezed to a sliver beside a wide one (a long note widening its column)
// shows little of what is typed. A field narrower than four fifths of the
// widest on its row is a finding.
inline QStringList yanYanaAlanlariDenetle(QWidget *pencere) {
  QStringList bulgular;
  for (QGridLayout *g : pencere->findChildren<QGridLayout *>()) {
    QWidget *sahip = g->parentWidget();
    if (!sahip || sahip->window() != pencere || !sahip->isVisibleTo(pencere)) continue;
    QMap<int, QList<QLineEdit *>> satirlar;
    for (int i = 0; i < g->count(); ++i) {
      int satir = 0, sutun = 0, satirAraligi = 0, sutunAraligi = 0;
      g->getItemPosition(i, &satir, &sutun, &satirAraligi, &sutunAraligi);
      if (auto *a = hucreAlani(g->itemAt(i), pencere)) satirlar[satir] << a;
    }
    for (const QList<QLineEdit *> &l : std::as_const(satirlar)) {
      if (l.size() < 2) continue;
      const QLineEdit *enGenis = l.first();
      for (const QLineEdit *a : l)
        if (a->width() > enGenis->width()) enGenis = a;
      for (const QLineEdit *a : l)
        if (a != enGenis && a->width() * 5 < enGenis->width() * 4)
          bulgular << QStringLiteral("%1: alan %2 px, yanındaki %3 %4 px")
                          .arg(yer(a))
                          .arg(a->width())
                          .arg(yer(enGenis))
                          .arg(enGenis->width());
    }
  }
  return bulgular;
}

inline QStringList denetle(QWidget *pencere) {
  QStringList bulgular;
  for (QWidget *w : pencere->findChildren<QWidget *>()) {
    if (w->window() != pencere || !w->isVisibleTo(pencere)) continue;
    QWidget *u = w->parentWidget();
    if (u && u != pencere && !w->size().isEmpty() && !serbestUst(u) && !u->rect().contains(w->geometry()))
      bulgular << QStringLiteral("%1: %2,%3 %4×%5 üstünün (%6×%7) dışına taşıyor")
                      .arg(yer(w))
                      .arg(w->x())
                      .arg(w->y())
                      .arg(w->width())
                      .arg(w->height())
                      .arg(u->width())
                      .arg(u->height());
    ortusmeleriDenetle(w, pencere, bulgular);
    enAzBoyutuDenetle(w, bulgular);
    icIceEtkiyiDenetle(w, pencere, bulgular);
    if (auto *a = qobject_cast<QScrollArea *>(w)) erisimiDenetle(a, bulgular);
    if (auto *g = qobject_cast<masalar::PlanGorunumu *>(w)) planiDenetle(g, bulgular);
    if (auto *e = qobject_cast<QLabel *>(w)) {
      etiketiDenetle(e, bulgular);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
      dugmeyiDenetle(b, bulgular);
    } else if (auto *t = qobject_cast<QTabBar *>(w)) {
      sekmeleriDenetle(t, bulgular);
    } else if (auto *s = qobject_cast<QLineEdit *>(w)) {
      karakterleriDenetle(s, s->text() + s->placeholderText(), bulgular);
    } else if (auto *k = qobject_cast<QComboBox *>(w)) {
      karakterleriDenetle(k, k->currentText() + k->placeholderText(), bulgular);
    }
  }
  ortusmeleriDenetle(pencere, pencere, bulgular);
  bulgular << yanYanaAlanlariDenetle(pencere);
  bulgular.removeDuplicates();
  return bulgular;
}

// What fills a dialog's height: a control, a list or text box, or a widget
// that draws itself (a map, a picture); a bare container or a scroll bar does
// not.
inline bool icerikOgesi(const QWidget *w) {
  if (qobject_cast<const QScrollBar *>(w)) return false;
  if (denetim(w) || qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w)) {
    // a scroll area's place is its content's, looked at one by one
    return !qobject_cast<const QScrollArea *>(w);
  }
  if (qobject_cast<const QLabel *>(w)) return false;  // an empty label holds nothing
  const QMetaObject *m = w->metaObject();
  if (m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject) return false;
  for (const QObject *o : w->children())
    if (auto *c = qobject_cast<const QWidget *>(o); c && !c->isWindow() && c->isVisibleTo(w)) return false;
  return true;
}

// A page keeps its margins: what it shows does not start on the edge of its
// body, hard against the menu column (a body laid out without the page's
// margins), nor end on the window's right edge (a column, a cart, a tool
// row laid out to the last pixel). What a scrolling view holds counts as
// far as its view shows it.
inline constexpr int kSayfaKenariEnAz = 8;

inline QStringList sayfaKenariniDenetle(QWidget *govde) {
  QStringList bulgular;
  if (!govde || !govde->isVisible()) return bulgular;
  QWidget *pencere = govde->window();
  int sol = std::numeric_limits<int>::max(), sag = std::numeric_limits<int>::min();
  const QWidget *enSoldaki = nullptr, *enSagdaki = nullptr;
  for (QWidget *w : govde->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(govde) || w->size().isEmpty() || !icerikOgesi(w)) continue;
    if (const int x = w->mapTo(govde, QPoint(0, 0)).x(); x < sol) {
      sol = x;
      enSoldaki = w;
    }
    QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
    for (QWidget *u = w->parentWidget(); u && u != pencere && !r.isEmpty(); u = u->parentWidget())
      if (serbestUst(u)) r &= QRect(u->mapTo(pencere, QPoint(0, 0)), u->size());
    if (!r.isEmpty() && r.right() + 1 > sag) {
      sag = r.right() + 1;
      enSagdaki = w;
    }
  }
  if (enSoldaki && sol < kSayfaKenariEnAz)
    bulgular << QStringLiteral("%1: sayfanın sol kenarından %2 px içeride, en az %3 px gerek")
                    .arg(yer(enSoldaki))
                    .arg(sol)
                    .arg(kSayfaKenariEnAz);
  if (enSagdaki && pencere->width() - sag < kSayfaKenariEnAz)
    bulgular << QStringLiteral("%1: pencerenin sağ kenarına %2 px kalıyor, en az %3 px gerek")
                    .arg(yer(enSagdaki))
                    .arg(pencere->width() - sag)
                    .arg(kSayfaKenariEnAz);
  return bulgular;
}

// The empty band a dialog may keep under its last visible content: its
// margins and a row's worth of air, and a quarter of its content's height
// more; a dialog opened far taller than what it holds (a fixed size chosen
// for a fuller case) shows a blank half under its buttons.
inline constexpr int kAltBoslukEnCok = 64;
// The height a dialog's rows may have above what they ask for.
inline constexpr int kSatirAraligiEnCok = 24;

inline void altBosluguDenetle(QDialog *d, QStringList &bulgular) {
  int ust = std::numeric_limits<int>::max(), alt = std::numeric_limits<int>::min();
  for (QWidget *w : d->findChildren<QWidget *>()) {
    if (w->window() != d || !w->isVisibleTo(d) || w->size().isEmpty() || !icerikOgesi(w)) continue;
    QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
    // what a scrolling view holds shows only inside its view
    for (QWidget *u = w->parentWidget(); u && u != d && !r.isEmpty(); u = u->parentWidget())
      if (serbestUst(u)) r &= QRect(u->mapTo(d, QPoint(0, 0)), u->size());
    if (r.isEmpty()) continue;
    ust = qMin(ust, r.top());
    alt = qMax(alt, r.bottom() + 1);
  }
  if (alt <= ust) return;
  const int bos = d->height() - alt;
  const int icerik = alt - ust;
  if (bos > kAltBoslukEnCok + icerik / 4)
    bulgular << QStringLiteral("%1 %2×%3 px açıldı, içeriği %4 px, altında %5 px boşluk")
                    .arg(d->objectName())
                    .arg(d->width())
                    .arg(d->height())
                    .arg(icerik)
                    .arg(bos);
}

// A scrolling part of a dialog whose view is far taller than what it holds,
// while the dialog could be shorter by that much: a window that opens with
// most of its height empty under a short list. What the content asks for is
// its own height at the view's width (the view's size hint is capped, and
// says nothing of a long content); the dialog could shrink when its rows
// without that empty part still get the least height they ask for.
inline void bosGorunumleriDenetle(QDialog *d, QStringList &bulgular) {
  QLayout *l = d->layout();
  if (!l) return;
  // A work window that takes the program's window (the order window) is as
  // tall as the program, not as what it holds yet.
  if (const QWidget *u = d->parentWidget(); u && d->height() >= u->window()->height() * 9 / 10) return;
  // A window whose other view scrolls uses its height (a work window of
  // the program's size, its product grid beside a short cart): shorter, it
  // would hide that view's rows.
  const auto baskaGorunumKayar = [d](const QScrollArea *a) {
    for (const QAbstractScrollArea *g : d->findChildren<QAbstractScrollArea *>())
      if (g != a && g->isVisibleTo(d) && !a->isAncestorOf(g) && !g->isAncestorOf(a) &&
          g->verticalScrollBar()->maximum() > 0)
        return true;
    return false;
  };
  for (QScrollArea *a : d->findChildren<QScrollArea *>()) {
    QWidget *ic = a->widget();
    if (!a->isVisibleTo(d) || !ic || !ic->isVisibleTo(d) || !a->widgetResizable()) continue;
    const QWidget *v = a->viewport();
    const int gereken = ic->hasHeightForWidth() ? ic->heightForWidth(v->width()) : ic->sizeHint().height();
    const int bos = v->height() - gereken;
    if (gereken <= 0 || bos <= kAltBoslukEnCok + gereken / 4) continue;
    const int enAz =
        l->hasHeightForWidth() ? l->totalMinimumHeightForWidth(d->width()) : l->totalMinimumSize().height();
    if (d->height() - bos >= enAz && !baskaGorunumKayar(a))
      bulgular << QStringLiteral("%1: görünümü %2 px, içeriği %3 px, pencere %4 px yüksek")
                      .arg(yer(a))
                      .arg(v->height())
                      .arg(gereken)
                      .arg(d->height());
  }
}

// A dialog as it opened: at least the size its content asks for (within the
// screen) and no taller than that by far, nothing of it beside its edge, and
// no button of a scrolling part out at the side, where only a sideways scroll
// would show it.
inline QStringList diyaloguDenetle(QDialog *d) {
  QStringList bulgular = denetle(d);
  // Within the screen and the dialog's own maximum; at the width it has, a
  // content that wraps asks for the height of its lines there (fewer of
  // them than at the narrower width of its hint).
  QSize ipucu = d->sizeHint().expandedTo(d->minimumSizeHint());
  const QSize ekran = (d->screen() ? d->screen()->availableGeometry().size() : QSize(1 << 20, 1 << 20))
                          .boundedTo(d->maximumSize());
  if (QLayout *l = d->layout(); l && l->hasHeightForWidth())
    ipucu.setHeight(l->totalHeightForWidth(d->width()));
  if (d->width() < qMin(ipucu.width(), ekran.width()) || d->height() < qMin(ipucu.height(), ekran.height()))
    bulgular << QStringLiteral("%1 %2×%3 px açıldı, içeriği %4×%5 px istiyor")
                    .arg(d->objectName())
                    .arg(d->width())
                    .arg(d->height())
                    .arg(ipucu.width())
                    .arg(ipucu.height());
  altBosluguDenetle(d, bulgular);
  // Rows that no list, text box or stretch lets grow share a dialog's extra
  // height as gaps: one opened taller than they ask for at its width (a
  // fixed size chosen for a fuller case, the height of a narrower width)
  // spreads its title and its choices apart. A line of text's worth is
  // allowed for the rounding of wrapped lines.
  if (QLayout *l = d->layout(); l && !(l->expandingDirections() & Qt::Vertical)) {
    const int istenen =
        l->hasHeightForWidth() ? l->totalHeightForWidth(d->width()) : l->totalSizeHint().height();
    if (d->height() > istenen + kSatirAraligiEnCok)
      bulgular << QStringLiteral("%1 %2 px yüksekliğinde açıldı, satırları %3 px istiyor, aralarında boşluk")
                      .arg(d->objectName())
                      .arg(d->height())
                      .arg(istenen);
  }
  // A scrolling part that hides rows below its maximum height while the
  // dialog could grow on its screen (the kit lets it up to four fifths) is
  // cut short: a list of a few lines with the rest behind its bar.
  for (QScrollArea *a : d->findChildren<QScrollArea *>()) {
    if (!a->isVisibleTo(d) || !a->widget() || !a->widget()->isVisibleTo(d) ||
        a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
        a->findChild<QObject *>(QStringLiteral("yanaKayanSerit"), Qt::FindDirectChildrenOnly))
      continue;
    // as far as the part and what holds it may grow (a body of a fixed
    // size keeps its list at its height)
    const int gizli = a->widget()->height() - a->viewport()->height();
    int pay = qMin(gizli, a->maximumHeight() - a->height());
    for (QWidget *u = a->parentWidget(); u && u != d; u = u->parentWidget())
      pay = qMin(pay, u->maximumHeight() - u->height());
    if (gizli > 1 && pay > 1 && d->height() + pay <= ekran.height() * 4 / 5)
      bulgular << QStringLiteral("%1: %2 px'i kaydırmadan görünmüyor, pencere %3 px yüksek")
                      .arg(yer(a))
                      .arg(gizli)
                      .arg(d->height());
  }
  bosGorunumleriDenetle(d, bulgular);
  for (QWidget *w : d->findChildren<QWidget *>()) {
    if (!w->isVisibleTo(d) || w->size().isEmpty()) continue;
    const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
    QScrollArea *alan = nullptr;
    for (QWidget *u = w->parentWidget(); u && u != d && !alan; u = u->parentWidget())
      alan = qobject_cast<QScrollArea *>(u);
    if (!alan) {
      if (!d->rect().contains(r)) bulgular << QStringLiteral("%1: penceresinin dışında").arg(yer(w));
      continue;
    }
    if (!qobject_cast<QAbstractButton *>(w)) continue;
    const QWidget *v = alan->viewport();
    const QRect g(w->mapTo(v, QPoint(0, 0)), w->size());
    if (g.left() < -1 || g.right() > v->width() + 1)
      bulgular << QStringLiteral("%1: düğme \"%2\" yana kaydırmadan görünmüyor")
                      .arg(yer(w), cizilenMetin(static_cast<QAbstractButton *>(w)->text()));
  }
  bulgular.removeDuplicates();
  return bulgular;
}

// Whether `w` lies wholly in view as the window shows it now: inside every
// widget that holds it, a scrolling view's viewport too (a key below the
// fold is out of view until the person scrolls).
inline bool kaydirmadanGorunur(const QWidget *w) {
  if (!w || !w->isVisible() || w->size().isEmpty()) return false;
  const QWidget *pencere = w->window();
  const QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
  for (const QWidget *u = w->parentWidget(); u; u = u->parentWidget()) {
    const QRect ur(u == pencere ? QPoint(0, 0) : u->mapTo(pencere, QPoint(0, 0)), u->size());
    if (!ur.contains(r)) return false;
    if (u == pencere) break;
  }
  return true;
}

// The dialog named `ad` that is shown now, if any.
inline QDialog *acikDiyalog(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

// The geometry of every widget of the window, to tell when layout has
// settled.
inline QList<QRect> yerlesim(QWidget *pencere) {
  QList<QRect> l{pencere->geometry()};
  for (QWidget *w : pencere->findChildren<QWidget *>())
    if (w->isVisibleTo(pencere)) l << w->geometry();
  return l;
}

// Runs posted events (layout requests, deferred deletes, style changes) until
// a pass moves nothing.
// Whether an animation that ends (a badge growing in, a panel sliding) still
// runs in the window: what it moves is not yet where it will stay.
inline bool canlandirmaSuruyor(QWidget *pencere) {
  for (const QAbstractAnimation *a : pencere->findChildren<QAbstractAnimation *>())
    if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0) return true;
  return false;
}

inline bool duzenOturdu(QWidget *pencere) {
  // Finite animations end first (a few hundred milliseconds each).
  if (!QTest::qWaitFor([&] { return !canlandirmaSuruyor(pencere); }, 10000)) return false;
  // A pass that moves nothing is not yet the end: a widget polished in it (a
  // style sheet's font and padding) has only posted its layout request, and
  // its row grows in a later pass. Three quiet passes in a row are.
  QList<QRect> once = yerlesim(pencere);
  int sakin = 0;
  for (int tur = 0; tur < 200; ++tur) {
    pencere->ensurePolished();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QList<QRect> simdi = yerlesim(pencere);
    sakin = simdi == once ? sakin + 1 : 0;
    if (sakin == 3) return true;
    once = std::move(simdi);
  }
  return false;
}

}  // namespace cizim_denetimi
