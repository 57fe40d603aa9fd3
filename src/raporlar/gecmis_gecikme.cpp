/*
 * Lays out and paints the texts of the package history by hand: the delay figures as coloured
 * parts, and a whole package row of cells with badges and a link. Both widgets work in the same
 * steps: measure the words or items once, wrap from the stored widths for any width asked, then
 * paint at the resulting places. Text and fonts therefore must not change without a new measuring
 * pass, or heights and drawing would rest on old widths. PaketSatiri also keeps its last layout
 * and some earlier heights, and takes its painting, tooltips and link hit test from that one
 * layout.
 */
#include "raporlar/gecmis_gecikme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QtMath>
#include <algorithm>
#include <climits>

#include "raporlar/gecmis.h"
#include "tema/paket_gecmisi_renkleri.h"
#include "tema/tema.h"

namespace pgrenk = paket_gecmisi_renkleri;
using PgR = paket_gecmisi_renkleri::R;

namespace gecmis {

namespace {
// The table's parts stand a no-break space and a space apart, as the rich
// text of its former labels had them.
const QString &tabloAraligi() {
  // The string is static because callers get a reference to it.
  static const QString a = QStringLiteral("\u00a0 ");
  return a;
}
}  // namespace

// A cause gets a part only when its minutes are above 0, so {5, 0} gives just "Dükkan 5 dk". No
// record, or one with nothing above 0, gives a single "-" with no colour of its own, so the list
// is never empty and the first part can be read unchecked.
QList<YaziParcasi> gecikmeParcalari(const std::optional<Gecikme> &g) {
  QList<YaziParcasi> l;
  if (g && g->dukkan > 0)
    l.append({QStringLiteral("Dükkan %1 dk").arg(g->dukkan), pgrenk::renk(PgR::dukkanGecikme)});
  if (g && g->kurye > 0)
    l.append({QStringLiteral("Kurye %1 dk").arg(g->kurye), pgrenk::renk(PgR::kuryeGecikme)});
  if (l.isEmpty()) l.append({QStringLiteral("-"), std::nullopt});
  return l;
}

// Joins the same parts the coloured form uses, so the plain text cannot differ from what is
// painted: {5, 3} gives "Dükkan 5 dk" and "Kurye 3 dk" with the table gap between them.
QString gecikmeMetni(const std::optional<Gecikme> &g) {
  QStringList l;
  for (const YaziParcasi &p : gecikmeParcalari(g)) l << p.metin;
  return l.join(tabloAraligi());
}

}  // namespace gecmis

namespace gecmis::detail {

// The size policy has to announce height-for-width, otherwise layouts would not ask heightForWidth
// and wrapped lines would get no room. The first measuring runs here so that size hints are valid
// before any parts are set.
BoyaliYazi::BoyaliYazi(QString ara, QWidget *ust) : QWidget(ust), ara_(std::move(ara)) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  olc();
}

void BoyaliYazi::parcalarAyarla(QList<YaziParcasi> parcalar) {
  if (parcalar == parcalar_) return;
  // Taken before olc(), which clears and refills the list, because the comparison below needs the
  // former widths.
  const QList<Sozcuk> eski = sozcukler_;
  parcalar_ = std::move(parcalar);
  olc();
  // The height for any width follows from the words' widths alone. Digits
  // are equally wide in the fonts used, so most new figures leave every
  // height the layouts keep as it was, and the widget only repaints.
  bool ayni = eski.size() == sozcukler_.size();
  // The part index counts as well as the width: the gap before a word depends on whether its
  // neighbour belongs to the same part, so equal widths with other part borders can still wrap
  // differently.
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

// Splits every part into words and stores each one's width and part index. Must run after any
// change of the parts or the font; yerlestir, the size hints and painting read only these stored
// values.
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
  // With no limit on the width nothing wraps, so the last call leaves the right end of the last
  // word. Words of 30, 8 and 12 with spaces of 4 start at 0, 34 and 46, which gives 58. Without
  // words the value stays 0.
  yerlestir(INT_MAX, [this](int i, int, int x) { tekSatir_ = x + sozcukler_[i].genislik; });
}

// Calls yer with the word's index, line and x for each word and returns the number of lines, at
// least 1 even without words. Measuring and painting both go through here, so the height reported
// always fits the lines drawn.
template <typename F>
int BoyaliYazi::yerlestir(int genislik, F &&yer) const {
  // Greedy, at the spaces, as word wrap does; a word wider than the widget
  // stands alone on its line.
  int satir = 0, x = 0;
  for (int i = 0; i < sozcukler_.size(); ++i) {
    // A change of part takes the wider separator, words within a part a plain space, and the first
    // word nothing.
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

// The first line counts with the font's height and each further one with the line spacing, which
// is also the step paintEvent uses. Margins are taken off the width before wrapping and added to
// the height after it.
int BoyaliYazi::heightForWidth(int genislik) const {
  const QMargins k = contentsMargins();
  const QFontMetrics fm(font());
  const int satirlar = yerlestir(genislik - k.left() - k.right(), [](int, int, int) {});
  return fm.height() + (satirlar - 1) * fm.lineSpacing() + k.top() + k.bottom();
}

// Asks for the width at which everything stands on one line, and the height that belongs to it.
QSize BoyaliYazi::sizeHint() const {
  const QMargins k = contentsMargins();
  const int g = tekSatir_ + k.left() + k.right();
  return {g, heightForWidth(g)};
}

// The widest single word sets the least width, since words are not broken; the height is that of
// one line, and heightForWidth tells the layout when more are needed.
QSize BoyaliYazi::minimumSizeHint() const {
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
  // A part without a colour takes the palette's text colour, read at each paint. The point given
  // to drawStaticText is the top left of the text, not its baseline, so no ascent is added.
  yerlestir(r.width(), [&](int i, int satir, int x) {
    const Sozcuk &z = sozcukler_[i];
    p.setPen(parcalar_[z.parca].renk.value_or(yazi));
    p.drawStaticText(QPoint(r.left() + x, r.top() + satir * satirAdimi), z.yazi);
  });
}

void BoyaliYazi::changeEvent(QEvent *olay) {
  QWidget::changeEvent(olay);
  // Stored widths belong to the old font; they are measured again before the layout is told to ask
  // for sizes.
  if (olay->type() == QEvent::FontChange || olay->type() == QEvent::StyleChange) {
    olc();
    updateGeometry();
    update();
  }
}

}  // namespace gecmis::detail

namespace gecmis::detail {

namespace {
// The row's layout as the header's: margins 12 and 8, cells 8 apart.
constexpr int kSatirYanKenari = 12, kSatirUstKenari = 8, kSatirAraligi = 8;
// A flow's items 4 apart; a badge's padding 8 and 1, corner 10.
constexpr int kSatirAkisAraligi = 4, kSatirRozetYani = 8, kSatirRozetUstu = 1;
constexpr qreal kSatirRozetKosesi = 10;
}  // namespace

// Flow cells measure and draw an item as this one joined text, while text cells go word by word
// through the parts.
QString PaketSatiri::Oge::metin() const {
  QStringList l;
  for (const YaziParcasi &p : parcalar) l << p.metin;
  return l.join(u' ');
}

PaketSatiri::PaketSatiri(QList<Hucre> hucreler, std::function<void()> tik, std::function<void()> baglantiTik,
                         QWidget *ust)
    : QWidget(ust),
      hucreler_(std::move(hucreler)),
      tik_(std::move(tik)),
      baglantiTik_(std::move(baglantiTik)) {
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
  for (int i = 0; i < hucreler_.size(); ++i)
    if (hucreler_[i].sutun == u"Gecikme") gecikmeHucresi_ = i;
  // A handler without a link item is dropped, so from here on a set baglantiTik_ means that a link
  // item exists. This has to come before the cursor and focus choices below, which rely on it.
  if (baglantiTik_ && baglantiHucresi() < 0) baglantiTik_ = nullptr;
  if (tik_) {
    setCursor(Qt::PointingHandCursor);
  } else if (baglantiTik_) {
    setMouseTracking(true);  // the pointing hand over the link only
  }
  // The link takes the keyboard focus as its button did: by Tab, or when pressed.
  if (baglantiTik_) setFocusPolicy(Qt::TabFocus);
  olc();
  QStringList ad;
  for (const Hucre &h : hucreler_) ad << metin(h.sutun);
  setAccessibleName(ad.join(QStringLiteral(", ")));
}

// Returns references to fonts the widget itself holds; paintEvent compares their addresses to skip
// needless font changes, so a temporary must not be returned here.
const QFont &PaketSatiri::ogeYazisi(const Oge &o, const YaziParcasi &p) const {
  if (o.tur == Oge::Tur::rozet) return rozetYazisi_;
  if (o.tur == Oge::Tur::baglanti) return baglantiYazisi_;
  return p.kalin ? kalin_ : font();
}

// Rebuilds the derived fonts first, then measures each cell with them, and last forgets layouts
// and heights that were worked out from the old widths.
void PaketSatiri::olc() {
  kalin_ = font();
  kalin_.setWeight(QFont::DemiBold);
  rozetYazisi_ = font();
  rozetYazisi_.setPixelSize(12);
  // The link's underline is painted by the row under the text (paintEvent):
  // the font's own, drawn with a static text, lay at the row's x in the
  // window rather than under the text once the row stood away from the
  // window's corner.
  baglantiYazisi_ = font();
  olculer_.resize(hucreler_.size());
  for (int i = 0; i < hucreler_.size(); ++i) olc(i);
  yerlesimiUnut();
}

// Fills the measurements of one cell: word widths for a text cell, one total width per item for a
// flow cell. It leaves kept layouts alone, so the caller must decide whether they still hold.
void PaketSatiri::olc(int hucre) {
  const Hucre &h = hucreler_[hucre];
  QList<OgeOlcusu> &l = olculer_[hucre];
  l.clear();
  for (const Oge &o : h.ogeler) {
    OgeOlcusu m;
    if (!h.akis) {
      for (int i = 0; i < o.parcalar.size(); ++i) {
        const QFontMetrics fm(ogeYazisi(o, o.parcalar[i]));
        for (const QString &s : o.parcalar[i].metin.split(u' ', Qt::SkipEmptyParts))
          m.sozcukler.append({s, fm.horizontalAdvance(s), i});
      }
    } else {
      const YaziParcasi bos;
      // The whole item is drawn in one font, that of its first part; an item without parts is
      // measured as an empty text.
      m.genislik = QFontMetrics(ogeYazisi(o, o.parcalar.isEmpty() ? bos : o.parcalar.first()))
                       .horizontalAdvance(o.metin());
    }
    l.append(std::move(m));
    if (!h.akis) break;  // a text cell shows its first item
  }
}

// Drops the laid out row and all remembered heights together, since both follow from the same
// measurements.
void PaketSatiri::yerlesimiUnut() {
  yerlesim_ = Yerlesim{};
  boySayisi_ = 0;
  sonrakiBoy_ = 0;
}

QList<QPair<int, int>> PaketSatiri::sutunlar(int genislik) const {
  // As QBoxLayout shares the room among items of no size hint: in
  // proportion to the stretches, each one's rounding carried to the next
  // in 1/256 of a pixel.
  const int n = int(hucreler_.size());
  int esnek = 0;
  for (int i = 0; i < n; ++i) esnek += sutunGenisligi(i);
  const qint64 alan =
      qint64(std::max(0, genislik - 2 * kSatirYanKenari - kSatirAraligi * std::max(0, n - 1))) * 256;
  QList<QPair<int, int>> l;
  qint64 birikim = 0;
  int x = kSatirYanKenari;
  for (int i = 0; i < n; ++i) {
    // Three equal stretches in a width of 140 share 100 pixels, or 25600 units, 8533 each. The
    // first column gets 33 and carries 85, the second reaches 8618, rounds up to 34 and carries
    // -86, the third gets 33. The columns start at 12, 53 and 95 and end at 128, leaving the right
    // margin of 12.
    birikim += alan * sutunGenisligi(i) / std::max(1, esnek);
    const int w = int(birikim % 256 < 128 ? birikim / 256 : 1 + birikim / 256);
    birikim -= qint64(w) * 256;
    l.append({x, w});
    x += w + kSatirAraligi;
  }
  return l;
}

// Lays out one cell within the given column; only the left, top and width of alan matter for the
// result. With kur false it stops at the height and builds no texts, which is what heightForWidth
// needs; with kur true it also makes the pieces to paint. The wrapping is shared, so both give the
// same height.
PaketSatiri::HucreYerlesimi PaketSatiri::hucreYerlestir(int hucre, const QRect &alan, bool kur) const {
  const Hucre &h = hucreler_[hucre];
  const QList<OgeOlcusu> &olcu = olculer_[hucre];
  HucreYerlesimi y;
  y.alan = alan;
  const int genislik = alan.width();
  const QFontMetrics fm(font());
  if (!h.akis) {
    if (h.ogeler.isEmpty() || olcu.isEmpty()) {
      y.yukseklik = fm.height();
      return y;
    }
    const Oge &o = h.ogeler.first();
    const QList<Sozcuk> &sozcukler = olcu.first().sozcukler;
    const int bosluk = fm.horizontalAdvance(u' '), ara = fm.horizontalAdvance(h.ara);
    // Greedy, at the spaces, as word wrap does; a word wider than the
    // column stands alone on its line, cut.
    struct Yer {
      int satir, x, genislik;
    };
    QList<Yer> yerler;
    yerler.reserve(sozcukler.size());
    int satir = 0, x = 0;
    for (int i = 0; i < sozcukler.size(); ++i) {
      int aralik = i == 0 ? 0 : sozcukler[i].parca != sozcukler[i - 1].parca ? ara : bosluk;
      if (i > 0 && x + aralik + sozcukler[i].genislik > genislik) {
        ++satir;
        x = 0;
        aralik = 0;
      }
      // The kept width is cut to the column, but x below moves on by the full width, so the word
      // after an overflowing one always starts a new line.
      yerler.append({satir, x + aralik, std::min(sozcukler[i].genislik, std::max(0, genislik))});
      x += aralik + sozcukler[i].genislik;
    }
    const int satirlar = sozcukler.isEmpty() ? 1 : satir + 1;
    y.yukseklik = fm.height() + (satirlar - 1) * fm.lineSpacing();
    if (!kur) return y;
    // The right end of every line, needed for right alignment: in a column of 100 a line ending at
    // 70 is shifted by 30.
    QList<int> sonlar(satirlar, 0);
    for (const Yer &e : yerler) sonlar[e.satir] = e.x + e.genislik;
    // Runs of the words of one part on one line, each drawn as one text.
    for (int i = 0; i < sozcukler.size();) {
      const Sozcuk &s = sozcukler[i];
      const YaziParcasi &p = o.parcalar[s.parca];
      Parca c;
      c.oge = 0;
      c.parca = s.parca;
      // An overflowing word is a run of its own, since it is shortened with an ellipsis; its full
      // text is kept in tam for the tooltip.
      const bool tasar = s.genislik > genislik;
      int j = i + 1;
      if (tasar) {
        c.metin = QFontMetrics(ogeYazisi(o, p)).elidedText(s.metin, Qt::ElideRight, std::max(0, genislik));
        c.tam = s.metin;
        c.kisaltildi = true;
      } else {
        QStringList l{s.metin};
        while (j < sozcukler.size() && sozcukler[j].parca == s.parca && yerler[j].satir == yerler[i].satir &&
               sozcukler[j].genislik <= genislik)
          l << sozcukler[j++].metin;
        c.metin = c.tam = l.join(u' ');
      }
      const int sag = h.saga ? genislik - sonlar[yerler[i].satir] : 0;
      c.yer = QPoint(alan.left() + sag + yerler[i].x, alan.top() + yerler[i].satir * fm.lineSpacing());
      c.alan = QRect(c.yer, QSize(yerler[j - 1].x + yerler[j - 1].genislik - yerler[i].x, fm.height()));
      c.yazi = QStaticText(c.metin);
      c.yazi.setTextFormat(Qt::PlainText);
      // Lays the text out in its font ahead of painting; the painter must then be set to the same
      // font, as paintEvent does through ogeYazisi.
      c.yazi.prepare(QTransform(), ogeYazisi(o, p));
      y.parcalar.append(std::move(c));
      i = j;
    }
    return y;
  }
  // A flow: items on one line each, side by side while they fit.
  int x = 0, ust = 0, satirBoyu = 0;
  for (int i = 0; i < h.ogeler.size() && i < olcu.size(); ++i) {
    const Oge &o = h.ogeler[i];
    const YaziParcasi bos;
    const YaziParcasi &p = o.parcalar.isEmpty() ? bos : o.parcalar.first();
    const QFont &yazi = ogeYazisi(o, p);
    const QFontMetrics ofm(yazi);
    const bool rozet = o.tur == Oge::Tur::rozet;
    const int yan = rozet ? kSatirRozetYani : 0, dik = rozet ? kSatirRozetUstu : 0;
    // A badge's padding counts towards its width and height, and is taken off again when the text
    // is placed or shortened.
    int w = olcu[i].genislik + 2 * yan;
    const int boy = ofm.height() + 2 * dik;
    const bool tasar = w > genislik;
    if (tasar) w = std::max(0, genislik);
    // x already holds the gap after the previous item: in a width of 100, an item of 60 leaves x
    // at 64, so one of 36 still fits and one of 50 wraps. The test x > 0 keeps a cut item from
    // leaving an empty line above it.
    if (x > 0 && x + w > genislik) {
      x = 0;
      ust += satirBoyu + kSatirAkisAraligi;
      satirBoyu = 0;
    }
    if (kur) {
      const QRect kutu(alan.left() + x, alan.top() + ust, w, boy);
      // Boxes are kept for badges and links only: a badge's background and the link's click area
      // are taken from them.
      if (o.tur != Oge::Tur::yazi) y.kutular.append({kutu, i});
      Parca c;
      c.oge = i;
      c.tam = o.metin();
      c.kisaltildi = tasar;
      c.metin = tasar ? ofm.elidedText(c.tam, Qt::ElideRight, std::max(0, w - 2 * yan)) : c.tam;
      c.yer = kutu.topLeft() + QPoint(yan, dik);
      c.alan = kutu;
      c.yazi = QStaticText(c.metin);
      c.yazi.setTextFormat(Qt::PlainText);
      c.yazi.prepare(QTransform(), yazi);
      y.parcalar.append(std::move(c));
    }
    x += w + kSatirAkisAraligi;
    satirBoyu = std::max(satirBoyu, boy);
  }
  y.yukseklik = ust + satirBoyu;
  return y;
}

// Answers from the current layout or the remembered heights when it can, otherwise measures every
// cell without building texts. The row is as high as its tallest cell, at least one line of text,
// plus the margins.
int PaketSatiri::heightForWidth(int genislik) const {
  if (yerlesim_.genislik == genislik) return yerlesim_.yukseklik;
  for (int i = 0; i < boySayisi_; ++i)
    if (boylar_[size_t(i)].first == genislik) return boylar_[size_t(i)].second;
  const QList<QPair<int, int>> s = sutunlar(genislik);
  int en = QFontMetrics(font()).height();
  for (int i = 0; i < hucreler_.size(); ++i)
    en = std::max(en, hucreYerlestir(i, QRect(s[i].first, kSatirUstKenari, s[i].second, 0), false).yukseklik);
  const int y = en + 2 * kSatirUstKenari;
  if (boySayisi_ < int(boylar_.size())) {
    boylar_[size_t(boySayisi_++)] = {genislik, y};
  } else {
    // Once the store is full the oldest entry is overwritten, going round from index 0.
    boylar_[size_t(sonrakiBoy_)] = {genislik, y};
    sonrakiBoy_ = (sonrakiBoy_ + 1) % int(boylar_.size());
  }
  return y;
}

// Builds the full layout for the present width on first use and keeps it until the width or the
// measurements change. The returned reference points at the kept layout, so it must not be used
// across a call that replaces it.
const PaketSatiri::Yerlesim &PaketSatiri::yerlesim() const {
  const int genislik = width();
  if (yerlesim_.genislik == genislik) return yerlesim_;
  Yerlesim y;
  y.genislik = genislik;
  const QList<QPair<int, int>> s = sutunlar(genislik);
  int en = QFontMetrics(font()).height();
  for (int i = 0; i < hucreler_.size(); ++i) {
    y.hucreler.append(hucreYerlestir(i, QRect(s[i].first, kSatirUstKenari, s[i].second, 0), true));
    en = std::max(en, y.hucreler.last().yukseklik);
  }
  // Each cell is stretched to the row's height, so tooltips and partial repaints also cover the
  // room below a short cell's text.
  for (HucreYerlesimi &h : y.hucreler) h.alan.setHeight(en);
  y.yukseklik = en + 2 * kSatirUstKenari;
  yerlesim_ = std::move(y);
  return yerlesim_;
}

QSize PaketSatiri::sizeHint() const {
  const int g = minimumSizeHint().width();
  // The hinted width is only the bare minimum, at which nearly every word would wrap; the height
  // is therefore worked out for the real width, or 640 if that is larger.
  return {g, heightForWidth(std::max(width(), 640))};
}

// Counts only margins and gaps, no text, so a long word cannot force the table wider; the columns
// shrink and their texts are cut instead.
QSize PaketSatiri::minimumSizeHint() const {
  const int n = int(hucreler_.size());
  return {2 * kSatirYanKenari + kSatirAraligi * std::max(0, n - 1),
          QFontMetrics(font()).height() + 2 * kSatirUstKenari};
}

void PaketSatiri::gecikmeAyarla(const std::optional<Gecikme> &g) {
  if (gecikmeHucresi_ < 0) return;
  QList<YaziParcasi> yeni = gecikmeParcalari(g);
  gecikme_ = g;
  Hucre &h = hucreler_[gecikmeHucresi_];
  // Equal parts end the call before any measuring or repainting; the new record is already stored
  // by then.
  if (!h.ogeler.isEmpty() && h.ogeler.first().parcalar == yeni) return;
  if (h.ogeler.isEmpty()) h.ogeler.append(Oge{});
  const QList<OgeOlcusu> eski = olculer_[gecikmeHucresi_];
  h.ogeler.first().parcalar = std::move(yeni);
  olc(gecikmeHucresi_);
  QStringList ad;
  for (const Hucre &c : hucreler_) ad << metin(c.sutun);
  setAccessibleName(ad.join(QStringLiteral(", ")));
  // The height for any width follows from the words' widths alone: digits
  // are equally wide in the fonts used, so most new figures lay the words
  // out where they were, and only the cell is drawn again.
  const QList<OgeOlcusu> &simdi = olculer_[gecikmeHucresi_];
  // With equally wide digits, "Kurye 5 dk" to "Kurye 7 dk" keeps every width and takes the short
  // way below, while "Kurye 12 dk" has a wider word and needs the full layout.
  bool ayni = eski.size() == simdi.size();
  for (int i = 0; ayni && i < eski.size(); ++i) {
    ayni = eski[i].sozcukler.size() == simdi[i].sozcukler.size();
    for (int k = 0; ayni && k < eski[i].sozcukler.size(); ++k)
      ayni = eski[i].sozcukler[k].genislik == simdi[i].sozcukler[k].genislik &&
             eski[i].sozcukler[k].parca == simdi[i].sozcukler[k].parca;
  }
  if (!ayni) {
    yerlesimiUnut();
    updateGeometry();
    update();
    return;
  }
  if (yerlesim_.genislik >= 0 && gecikmeHucresi_ < yerlesim_.hucreler.size()) {
    // Only this cell's pieces are replaced, within its old area, which already has the row's full
    // height. The remembered heights stay valid because no width has changed.
    HucreYerlesimi &y = yerlesim_.hucreler[gecikmeHucresi_];
    const QRect alan = y.alan;
    y = hucreYerlestir(gecikmeHucresi_, alan, true);
    y.alan = alan;
    update(alan);
  } else {
    update();
  }
}

// Gives the text of the first cell of that column: a flow's items joined by "|", a text cell's
// parts by the cell's own separator, and an empty string for an unknown column.
QString PaketSatiri::metin(const QString &sutun) const {
  for (const Hucre &h : hucreler_) {
    if (h.sutun != sutun) continue;
    if (h.akis) {
      QStringList l;
      for (const Oge &o : h.ogeler) l << o.metin();
      return l.join(u'|');
    }
    if (h.ogeler.isEmpty()) return {};
    QStringList l;
    for (const YaziParcasi &p : h.ogeler.first().parcalar) l << p.metin;
    return l.join(h.ara);
  }
  return {};
}

// The pointer leads into the row's own cells, so it should not be kept across a change to them;
// nullptr means no item has that name.
const PaketSatiri::Oge *PaketSatiri::oge(const QString &ad) const {
  for (const Hucre &h : hucreler_)
    for (const Oge &o : h.ogeler)
      if (o.ad == ad) return &o;
  return nullptr;
}

int PaketSatiri::baglantiHucresi() const {
  for (int i = 0; i < hucreler_.size(); ++i)
    for (const Oge &o : hucreler_[i].ogeler)
      if (o.tur == Oge::Tur::baglanti) return i;
  return -1;
}

QRect PaketSatiri::sutunAlani(int i) const {
  const Yerlesim &y = yerlesim();
  return i >= 0 && i < y.hucreler.size() ? y.hucreler[i].alan : QRect();
}

// Only flow cells record boxes, so a link needs to stand in one to have an area. The empty
// rectangle returned otherwise contains no point, and baglantidaMi is then false.
QRect PaketSatiri::baglantiAlani() const {
  const int h = baglantiHucresi();
  if (h < 0 || !baglantiTik_) return {};
  for (const Kutu &k : yerlesim().hucreler[h].kutular)
    if (hucreler_[h].ogeler[k.oge].tur == Oge::Tur::baglanti) return k.alan;
  return {};
}

bool PaketSatiri::baglantidaMi(const QPoint &nokta) const {
  return baglantiTik_ && baglantiAlani().contains(nokta);
}

void PaketSatiri::baglantiyaTikla() {
  if (!baglantiTik_) return;
  const std::function<void()> f = baglantiTik_;  // it may redraw the table
  f();
}

QList<PaketSatiri::Cizilen> PaketSatiri::cizilenler() const {
  QList<Cizilen> l;
  const Yerlesim &y = yerlesim();
  for (int i = 0; i < y.hucreler.size(); ++i)
    for (const Parca &p : y.hucreler[i].parcalar)
      l.append(Cizilen{hucreler_[i].sutun, p.metin, p.tam, p.alan, p.kisaltildi});
  return l;
}

bool PaketSatiri::event(QEvent *olay) {
  switch (olay->type()) {
    case QEvent::ToolTip: {
      // A cut text shows whole, a badge its own tip; elsewhere the row's.
      auto *h = static_cast<QHelpEvent *>(olay);
      const Yerlesim &y = yerlesim();
      for (int i = 0; i < y.hucreler.size(); ++i) {
        if (!y.hucreler[i].alan.contains(h->pos())) continue;
        for (const Parca &p : y.hucreler[i].parcalar) {
          if (!p.alan.contains(h->pos())) continue;
          const Oge &o = hucreler_[i].ogeler[p.oge];
          // The item's own tip goes before the full text of a cut one; an uncut item without a tip
          // falls through to the default handling.
          const QString ipucu = !o.ipucu.isEmpty() ? o.ipucu : p.kisaltildi ? p.tam : QString();
          if (!ipucu.isEmpty()) {
            QToolTip::showText(h->globalPos(), ipucu, this, p.alan);
            return true;
          }
        }
      }
      break;  // the row's own, or its parent's when it has none
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The focus frame reaches up to 2 pixels outside the link, so the repainted area is 3 larger
      // on each side. The event still goes on to QWidget afterwards.
      if (baglantiTik_) update(baglantiAlani().adjusted(-3, -3, 3, 3));
      break;
    default:
      break;
  }
  return QWidget::event(olay);
}

void PaketSatiri::paintEvent(QPaintEvent *olay) {
  QPainter p(this);
  const Yerlesim &y = yerlesim();
  const QRect kirli = olay->rect();
  const QColor yazi = palette().color(foregroundRole());
  const QColor marka = tema::renk(tema::Rol::marka);
  const QFont *son = nullptr;
  for (int i = 0; i < y.hucreler.size(); ++i) {
    const HucreYerlesimi &h = y.hucreler[i];
    // Cells outside the dirty area are skipped, which is what makes the single-cell update after a
    // new delay cheap.
    if (!kirli.intersects(h.alan)) continue;
    const Hucre &c = hucreler_[i];
    for (const Kutu &k : h.kutular) {
      const Oge &o = c.ogeler[k.oge];
      if (o.tur != Oge::Tur::rozet) continue;
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(o.zemin);
      p.drawRoundedRect(QRectF(k.alan), kSatirRozetKosesi, kSatirRozetKosesi);
      p.setRenderHint(QPainter::Antialiasing, false);
    }
    for (const Parca &e : h.parcalar) {
      const Oge &o = c.ogeler[e.oge];
      const YaziParcasi bos;
      const YaziParcasi &parca = e.parca < o.parcalar.size() ? o.parcalar[e.parca] : bos;
      const QFont &f = ogeYazisi(o, parca);
      if (son != &f) {
        p.setFont(f);
        son = &f;
      }
      p.setPen(o.tur == Oge::Tur::rozet      ? o.yazi
               : o.tur == Oge::Tur::baglanti ? marka
                                             : parca.renk.value_or(yazi));
      p.drawStaticText(e.yer, e.yazi);
      if (o.tur == Oge::Tur::baglanti) {
        const QFontMetrics fm(f);
        // The baseline is the text's top plus the ascent; the underline lies at least 1 pixel
        // below it and is at least 1 thick, whatever the font reports.
        const int taban = e.yer.y() + fm.ascent();
        const int genislik = qCeil(e.yazi.size().width());
        p.fillRect(
            QRect(e.yer.x(), taban + std::max(1, fm.underlinePos()), genislik, std::max(1, fm.lineWidth())),
            marka);
      }
    }
  }
  if (hasFocus() && baglantiTik_) {
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = baglantiAlani().adjusted(-2, -1, 2, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
  }
}

void PaketSatiri::mousePressEvent(QMouseEvent *olay) {
  if (olay->button() == Qt::LeftButton) {
    // The link is tested before the row, so pressing it does not also trigger the row's own
    // action, which runs on the press itself.
    if (baglantidaMi(olay->position().toPoint())) {
      // The link acts when let go over it, as its button did.
      baglantiBasili_ = true;
      setFocus(Qt::MouseFocusReason);
      olay->accept();
      return;
    }
    if (tik_) {
      olay->accept();
      const std::function<void()> t = tik_;  // the press may rebuild this row
      t();
      // Nothing of this object may be touched after the call, not even through the base class, as
      // the row may be gone.
      return;
    }
  }
  QWidget::mousePressEvent(olay);
}

void PaketSatiri::mouseReleaseEvent(QMouseEvent *olay) {
  if (olay->button() == Qt::LeftButton && baglantiBasili_) {
    // Cleared before the handler runs, since that may destroy the row. Letting go outside the link
    // ends the press without acting.
    baglantiBasili_ = false;
    olay->accept();
    if (baglantidaMi(olay->position().toPoint())) baglantiyaTikla();
    return;
  }
  QWidget::mouseReleaseEvent(olay);
}

void PaketSatiri::mouseMoveEvent(QMouseEvent *olay) {
  // A row that is clickable as a whole keeps its pointing hand everywhere, so the cursor is
  // switched only when the link is the sole target.
  if (!tik_ && baglantiTik_) {
    if (baglantidaMi(olay->position().toPoint()))
      setCursor(Qt::PointingHandCursor);
    else
      unsetCursor();
  }
  QWidget::mouseMoveEvent(olay);
}

void PaketSatiri::keyPressEvent(QKeyEvent *olay) {
  // Repeats from a held key are left out, so one press acts once; other keys go on to the base
  // class.
  if (baglantiTik_ && !olay->isAutoRepeat() &&
      (olay->key() == Qt::Key_Space || olay->key() == Qt::Key_Select)) {
    olay->accept();
    baglantiyaTikla();
    return;
  }
  QWidget::keyPressEvent(olay);
}

void PaketSatiri::changeEvent(QEvent *olay) {
  QWidget::changeEvent(olay);
  switch (olay->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
      // olc() also drops the kept layout and heights, so the sizes asked for after updateGeometry
      // come from the new font.
      olc();
      updateGeometry();
      update();
      break;
    case QEvent::PaletteChange:
      // No new measuring: the palette's text colour is read at paint time and colours do not
      // affect any width.
      update();
      break;
    default:
      break;
  }
}

}  // namespace gecmis::detail
