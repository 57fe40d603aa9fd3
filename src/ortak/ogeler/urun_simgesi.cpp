/*
 * Picks an emoji for a product, paints it, and breaks long names into lines for a tile. The
 * ordered rules are compiled on first use into two lists of the same order, one of upper-cased
 * patterns and one of case-insensitive patterns, and each matcher walks its own list until the
 * first hit. Painting goes through a picture cache that lives in a static of the drawing function
 * and is filled on demand. Name drawing is separate: one function works out the cut lines, the
 * other places and paints them.
 */
#include "ortak/ogeler/urun_simgesi.h"

#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>

#include "tema/tema.h"

namespace urun_simgesi {

// The first pattern that fits wins, so the order of the rows is part of the result. "Çiçek yağı"
// holds "yağı" and gets 🫒 from the first row, although a later row with "çiçek" would give 💐. A
// new row belongs above every row whose looser pattern would catch its words first.
const QList<Kural> &kurallar() {
  static const QList<Kural> liste = {
      {"yağı|yağ\\s|yağ$|yagi|zeytinyağ", "🫒"},
      {"pirinç|pirinc|mercimek|nohut|fasulye|\\bun\\b|şeker|seker", "🌾"},
      {"iskender", "🍖"},
      {"dürüm|durum|wrap", "🌯"},
      {"döner|doner", "🥙"},
      {"tavuk|kanat", "🍗"},
      {"menü|menu", "🍱"},
      {"patates|cips", "🍟"},
      {"pilav|bulgur", "🍚"},
      {"ayran|süt\\b|sut\\b", "🥛"},
      {"kola|gazoz|soda|şalgam|salgam|meyve suyu|içecek|icecek", "🥤"},
      {"künefe|kunefe|baklava|kadayıf", "🍯"},
      {"sütlaç|sutlac|muhallebi|puding", "🍮"},
      {"pizza", "🍕"},
      {"burger|hamburger", "🍔"},
      {"kebap|kebab|adana|urfa|şiş\\b|köfte|kofte", "🍢"},
      {"salata", "🥗"},
      {"çorba|corba", "🍲"},
      {"pide|lahmacun", "🫓"},
      {"tatlı|tatli|pasta|kek\\b", "🍰"},
      {"kahve", "☕"},
      {"çay\\b|cay\\b", "🍵"},
      {"makarna|spagetti", "🍝"},
      {"balık|balik|hamsi|levrek", "🐟"},
      {"ekmek|simit|poğaça|pogaca|börek|borek|fırın|firin", "🥖"},
      {"peynir", "🧀"},
      {"yumurta", "🥚"},
      {"meyve|elma|muz|portakal|üzüm|uzum", "🍎"},
      {"sebze|domates|biber|salatalık|patlıcan", "🥕"},
      {"damacana|\\bsu\\b|^su ", "💧"},
      {"deterjan|sabun|şampuan|sampuan|temizlik|çamaşır suyu", "🧴"},
      {"kağıt|kagit|peçete|pecete|havlu", "🧻"},
      {"bebek|bez\\b", "🍼"},
      {"ilaç|ilac|vitamin|eczane", "💊"},
      {"çiçek|cicek|buket", "💐"},
      {"tüp|tup|gaz\\b", "🔥"},
      {"vida|çivi|civi|cıvata|civata|somun|dübel|dubel", "🔩"},
      {"matkap|tornavida|pense|anahtar takım|alet|hırdavat|hirdavat", "🔧"},
      {"boya|fırça|firca|rulo", "🎨"},
      {"kablo|priz|ampul|elektrik|sigorta", "💡"},
      {"boru|musluk|tesisat|vana", "🚰"},
      {"çimento|cimento|alçı|alci|tuğla|tugla", "🧱"},
      {"elbise|ceket|pantolon|gömlek|gomlek|takım|takim|etek|terzi|paça|paca|dikiş|dikis", "👔"},
      {"ayakkabı|ayakkabi|bot\\b", "👞"},
      {"kuru temiz|ütü|utu|yıkama|yikama|halı|hali|perde", "🧺"},
      {"tamir|onarım|onarim|servis|bakım|bakim", "🛠️"},
      {"\\bet\\b|porsiyon|biftek|kuzu", "🥩"},
      {"kargo|koli|paket|gönderi|gonderi", "📦"},
  };
  return liste;
}

QString varsayilan() { return QStringLiteral("🛍️"); }

namespace {

struct Derlenmis {
  QRegularExpression desen;
  QString simge;
};

// Upper-cases letter by letter by the general rule, except that a letter
// outside ASCII never becomes an ASCII one. In a pattern the escapes ("\b",
// "\s") are kept as they are.
QString genelBuyuk(const QString &s, bool desen) {
  QString out;
  out.reserve(s.size());
  // Works on one UTF-16 unit at a time, so the result is exactly as long as the input.
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    // The letter after a backslash is copied together with it: upper-cased, "\b" would become "\B"
    // and "\s" would become "\S", which mean the opposite.
    if (desen && c == QLatin1Char('\\') && i + 1 < s.size()) {
      out += c;
      out += s.at(++i);
      continue;
    }
    // Half of a surrogate pair is no letter by itself, so it passes through unchanged.
    if (c.isSurrogate()) {
      out += c;
      continue;
    }
    const QChar b = c.toUpper();
    // "ı" (U+0131) has the capital "I" (U+0049), which is ASCII, so "ı" is kept; "ş" (U+015F)
    // becomes "Ş" (U+015E) and "i" becomes "I".
    out += (c.unicode() >= 128 && b.unicode() < 128) ? c : b;
  }
  return out;
}

// Both compiled tables are built once, on first use.
const QList<Derlenmis> &buyukTablo() {
  static const QList<Derlenmis> t = [] {
    QList<Derlenmis> l;
    // Compiled without options: the match is case-sensitive, so the text must go through
    // genelBuyuk as the pattern did.
    for (const Kural &k : kurallar())
      l << Derlenmis{QRegularExpression(genelBuyuk(QString::fromUtf8(k.desen), true)),
                     QString::fromUtf8(k.simge)};
    return l;
  }();
  return t;
}

const QList<Derlenmis> &duyarsizTablo() {
  static const QList<Derlenmis> t = [] {
    QList<Derlenmis> l;
    for (const Kural &k : kurallar()) {
      QRegularExpression r(QString::fromUtf8(k.desen), QRegularExpression::CaseInsensitiveOption |
                                                           QRegularExpression::UseUnicodePropertiesOption);
      // Compiles the pattern now rather than during its first match.
      r.optimize();
      l << Derlenmis{r, QString::fromUtf8(k.simge)};
    }
    return l;
  }();
  return t;
}

}  // namespace

QString buyukHarfle(const QString &ad, const QString &kategori) {
  const auto &tablo = buyukTablo();
  // The whole table is tried on the name before the category is looked at: "Adana" in the category
  // "Pizza" gives 🍢, not 🍕.
  for (const QString &metin : {ad, kategori}) {
    const QString b = genelBuyuk(metin, false);
    for (const auto &s : tablo)
      if (s.desen.match(b).hasMatch()) return s.simge;
  }
  return varsayilan();
}

QString harfDuyarsiz(const QString &ad, const QString &grup) {
  for (const QString *m : {&ad, &grup})
    for (const auto &s : duyarsizTablo())
      if (s.desen.match(*m).hasMatch()) return s.simge;
  return varsayilan();
}

void ciz(QPainter *p, const QRect &alan, const QString &simge) {
  static QHash<QString, QPixmap> resimler;
  const QFont yazi = p->font();
  const QColor renk = p->pen().color();
  const qreal oran = p->device() ? p->device()->devicePixelRatioF() : 1.0;
  // The separator keeps neighbouring parts of the key from running together. The pixel ratio is
  // part of it, so a window moved to a denser screen gets a sharper picture of its own.
  const QString anahtar = simge + QLatin1Char('\x1f') + yazi.key() + QLatin1Char('\x1f') +
                          QString::number(renk.rgba()) + QLatin1Char('\x1f') + QString::number(oran);
  auto it = resimler.constFind(anahtar);
  if (it == resimler.constEnd()) {
    const QFontMetrics fm(yazi);
    // At least 1 by 1, since a pixmap without an area cannot be painted on; an empty text has no
    // advance.
    const QSize boy(std::max(1, fm.horizontalAdvance(simge)), std::max(1, fm.height()));
    // The pixmap is sized in device pixels and then told its ratio, so the painter below works in
    // logical units: 20 x 24 at ratio 1.5 is stored as 30 x 36.
    QPixmap r(boy * oran);
    r.setDevicePixelRatio(oran);
    // A new pixmap holds undefined pixels until it is filled.
    r.fill(tema::renk(tema::Rol::saydam));
    {
      // The block ends this painter before the finished picture is copied into the cache.
      QPainter rp(&r);
      rp.setFont(yazi);
      rp.setPen(renk);
      rp.drawText(QRect(QPoint(0, 0), boy), Qt::AlignCenter, simge);
    }
    it = resimler.insert(anahtar, r);
  }
  // Back to logical units: 30 x 36 at ratio 1.5 is drawn as 20 x 24, centred and not scaled to
  // `alan`.
  const QSize boy = (QSizeF(it->size()) / it->devicePixelRatio()).toSize();
  p->drawPixmap(QRect(alan.center() - QPoint(boy.width() / 2, boy.height() / 2), boy), *it);
}

QStringList kesikSatirlar(const QFont &yazi, int genislik, const QString &metin, int satirSayisi) {
  const QFontMetrics fm(yazi);
  QTextLayout d(metin, yazi);
  QTextOption s;
  s.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  d.setTextOption(s);
  QStringList satirlar;
  d.beginLayout();
  for (int i = 0; i < satirSayisi; ++i) {
    QTextLine l = d.createLine();
    // The text is used up: a short name gives fewer lines than allowed.
    if (!l.isValid()) break;
    l.setLineWidth(genislik);
    // The last allowed line is cut from all the text that remains, not just from its own share, so
    // the ellipsis appears whenever something is left over. Earlier lines are trimmed of the space
    // at which they broke.
    satirlar << (i == satirSayisi - 1 ? fm.elidedText(metin.mid(l.textStart()), Qt::ElideRight, genislik)
                                      : metin.mid(l.textStart(), l.textLength()).trimmed());
  }
  d.endLayout();
  return satirlar;
}

void kesikYaz(QPainter *p, const QRect &alan, const QString &metin, int satirSayisi, Qt::Alignment hiza) {
  const QFontMetrics fm(p->font());
  const QStringList satirlar = kesikSatirlar(p->font(), alan.width(), metin, satirSayisi);
  int y = alan.top();
  // Centres the lines really present: two lines of 16 in a height of 60 start 14 below the top.
  // Without this flag the block starts at the top.
  if (hiza & Qt::AlignVCenter) y += (alan.height() - fm.height() * int(satirlar.size())) / 2;
  for (const QString &m : satirlar) {
    // Only the horizontal bits are passed on, since `y` already holds the vertical place.
    p->drawText(QRect(alan.left(), y, alan.width(), fm.height()), int(hiza & Qt::AlignHorizontal_Mask), m);
    y += fm.height();
  }
}

}  // namespace urun_simgesi
