/*
 * Turns an optional delay into coloured text parts and paints them in a word-wrapping widget.
 * Setting new parts measures their words once into a cached list; the height calculation and the
 * painting then run the same placement routine over that list, so the lines painted match the
 * height reported. The cache depends on both the parts and the font, so a change of either has to
 * measure again before the next layout or paint.
 */
#include "sayfalar/gecmis_gecikme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <climits>

#include "tema/paket_gecmisi_renkleri.h"

namespace pgrenk = paket_gecmisi_renkleri;
using PgR = paket_gecmisi_renkleri::R;

namespace gecmis {

namespace {
// The table's parts stand a no-break space and a space apart, as the rich
// text of its former labels had them.
const QString &tabloAraligi() {
  static const QString a = QStringLiteral("\u00a0 ");
  return a;
}
}  // namespace

QList<YaziParcasi> gecikmeParcalari(const std::optional<Gecikme> &g) {
  QList<YaziParcasi> l;
  if (g && g->dukkan > 0)
    l.append({QStringLiteral("Dükkan %1 dk").arg(g->dukkan), pgrenk::renk(PgR::dukkanGecikme)});
  if (g && g->kurye > 0)
    l.append({QStringLiteral("Kurye %1 dk").arg(g->kurye), pgrenk::renk(PgR::kuryeGecikme)});
  // No delay, or one with neither figure above zero, still yields one part, a dash without a
  // colour of its own.
  if (l.isEmpty()) l.append({QStringLiteral("-"), std::nullopt});
  return l;
}

QString gecikmeMetni(const std::optional<Gecikme> &g) {
  QStringList l;
  for (const YaziParcasi &p : gecikmeParcalari(g)) l << p.metin;
  return l.join(tabloAraligi());
}

}  // namespace gecmis

namespace gecmis::detail {

BoyaliYazi::BoyaliYazi(QString ara, QWidget *ust) : QWidget(ust), ara_(std::move(ara)) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  olc();
}

void BoyaliYazi::parcalarAyarla(QList<YaziParcasi> parcalar) {
  if (parcalar == parcalar_) return;
  // The old words are kept because measuring clears the list, and the comparison below needs both.
  const QList<Sozcuk> eski = sozcukler_;
  parcalar_ = std::move(parcalar);
  olc();
  // The height for any width follows from the words' widths alone. Digits
  // are equally wide in the fonts used, so most new figures leave every
  // height the layouts keep as it was, and the widget only repaints.
  bool ayni = eski.size() == sozcukler_.size();
  for (int i = 0; ayni && i < eski.size(); ++i)
    ayni = eski[i].genislik == sozcukler_[i].genislik && eski[i].parca == sozcukler_[i].parca;
  if (!ayni) updateGeometry();
  update();
}

QString BoyaliYazi::metin() const {
  QStringList l;
  for (const YaziParcasi &p : parcalar_) l << p.metin;
  return l.join(ara_);
}

void BoyaliYazi::olc() {
  const QFontMetrics fm(font());
  bosluk_ = fm.horizontalAdvance(u' ');
  araBosluk_ = fm.horizontalAdvance(ara_);
  sozcukler_.clear();
  for (int i = 0; i < parcalar_.size(); ++i)
    for (const QString &s : parcalar_[i].metin.split(u' ', Qt::SkipEmptyParts)) {
      Sozcuk z;
      z.yazi = QStaticText(s);
      z.yazi.setTextFormat(Qt::PlainText);
      z.genislik = fm.horizontalAdvance(s);
      z.parca = i;
      sozcukler_.append(std::move(z));
    }
  tekSatir_ = 0;
  // With no width limit all words land on one line, so the last call leaves the right edge of the
  // last word. Without words the width stays 0.
  yerlestir(INT_MAX, [this](int i, int, int x) { tekSatir_ = x + sozcukler_[i].genislik; });
}

template <typename F>
int BoyaliYazi::yerlestir(int genislik, F &&yer) const {
  // Greedy, at the spaces, as word wrap does; a word wider than the widget
  // stands alone on its line.
  int satir = 0, x = 0;
  for (int i = 0; i < sozcukler_.size(); ++i) {
    // Words of different parts stand the separator's width apart. A wrap drops either gap, so no
    // line starts indented.
    int ara = i == 0 ? 0 : sozcukler_[i].parca != sozcukler_[i - 1].parca ? araBosluk_ : bosluk_;
    if (i > 0 && x + ara + sozcukler_[i].genislik > genislik) {
      ++satir;
      x = 0;
      ara = 0;
    }
    yer(i, satir, x + ara);
    x += ara + sozcukler_[i].genislik;
  }
  return satir + 1;
}

int BoyaliYazi::heightForWidth(int genislik) const {
  const QMargins k = contentsMargins();
  const QFontMetrics fm(font());
  const int satirlar = yerlestir(genislik - k.left() - k.right(), [](int, int, int) {});
  // The first line counts with the font's full height and each further one adds the line spacing,
  // the same step the painting uses.
  return fm.height() + (satirlar - 1) * fm.lineSpacing() + k.top() + k.bottom();
}

QSize BoyaliYazi::sizeHint() const {
  const QMargins k = contentsMargins();
  const int g = tekSatir_ + k.left() + k.right();
  return {g, heightForWidth(g)};
}

QSize BoyaliYazi::minimumSizeHint() const {
  // The widest single word sets the minimum width, since words are never broken.
  int en = 0;
  for (const Sozcuk &z : sozcukler_) en = qMax(en, z.genislik);
  const QMargins k = contentsMargins();
  return {en + k.left() + k.right(), QFontMetrics(font()).height() + k.top() + k.bottom()};
}

void BoyaliYazi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setFont(font());
  const QRect r = contentsRect();
  const int satirAdimi = QFontMetrics(font()).lineSpacing();
  const QColor yazi = palette().color(foregroundRole());
  yerlestir(r.width(), [&](int i, int satir, int x) {
    const Sozcuk &z = sozcukler_[i];
    p.setPen(parcalar_[z.parca].renk.value_or(yazi));
    // Static text is placed by its top left corner, so no ascent is added to y.
    p.drawStaticText(QPoint(r.left() + x, r.top() + satir * satirAdimi), z.yazi);
  });
}

void BoyaliYazi::changeEvent(QEvent *olay) {
  QWidget::changeEvent(olay);
  // Cached widths belong to the old font, so they are measured again before the layout asks for
  // sizes.
  if (olay->type() == QEvent::FontChange || olay->type() == QEvent::StyleChange) {
    olc();
    updateGeometry();
    update();
  }
}

GecikmeHucresi::GecikmeHucresi(const std::optional<Gecikme> &g, QWidget *ust)
    : BoyaliYazi(tabloAraligi(), ust), gecikme_(g) {
  parcalarAyarla(gecikmeParcalari(gecikme_));
}

void GecikmeHucresi::ayarla(const std::optional<Gecikme> &g) {
  if (g == gecikme_) return;
  gecikme_ = g;
  parcalarAyarla(gecikmeParcalari(g));
}

}  // namespace gecmis::detail
