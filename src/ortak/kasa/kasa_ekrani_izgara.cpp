/*
 * Turns loaded product records into searchable entries, filters them by group and text, and shows
 * the outcome as a grid of hand-painted cells. The filter returns pointers into the caller's lists
 * and the cells carry them on, so those lists must stay in place while a model or a kept filter
 * result refers to them. The model hands out cells by row and keeps the scaled pictures; the
 * delegate asks for a missing picture while painting, and its arrival comes back as dataChanged.
 * Frames, symbols and laid-out texts are kept after they are first made. The view sizes the
 * columns from its own width and passes taps to a callback.
 */
#include "ortak/kasa/kasa_ekrani_izgara.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QSet>

#include "ortak/kasa/kasa_ortak.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/sakli_resim.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "tema/tema.h"
#include "veri/urunler.h"
#include "zemvar/para.h"

namespace kasa_ekrani {

// The record is moved into the base part, so the search key has to be taken from `u.ad`
// afterwards; `kayit` has been emptied by then. The paint fields stay empty until the cell is
// first drawn.
Urun Urun::oku(urunler::KasaUrunu kayit) {
  Urun u;
  static_cast<urunler::KasaUrunu &>(u) = std::move(kayit);
  u.adKucuk = kasa_ortak::trKucuk(u.ad);
  return u;
}

QStringList kategoriler(const QList<Urun> &urunler) {
  QStringList l;
  QSet<QString> gorulen;
  for (const Urun &u : urunler) {
    // The set answers whether a group was met before, while the list alone keeps the order: A, B,
    // A gives A, B.
    if (u.kategori.isEmpty() || gorulen.contains(u.kategori)) continue;
    gorulen.insert(u.kategori);
    l << u.kategori;
  }
  return l;
}

// One pass over the loaded products, then one over the server's. The caller must drop `onceki`
// when the product list is replaced or changed: its matches are recognised by address, and a
// product not found there is rejected without its name being read.
QList<const Urun *> gorunen(const QList<Urun> &urunler, const std::optional<QString> &grup,
                            const QString &arama, const std::optional<UzakArama> &uzak,
                            std::optional<Suzme> *onceki) {
  // The trimmed text keeps its case for the barcode and for matching the server's answer; the
  // lower-cased key is for names only.
  const QString metin = arama.trimmed();
  const QString anahtar = kasa_ortak::trKucuk(metin);
  QList<const Urun *> sonuc;
  // A name that holds this text holds the last one too, so it is among the
  // last matches; the barcode is compared whole, so every product's is.
  const QList<const Urun *> *daralan = nullptr;
  // Narrowing needs the new key to contain the old one: "süt" after "sü" qualifies, "sü" after
  // "süt" does not and searches every name again.
  if (onceki && *onceki && (*onceki)->grup == grup && !(*onceki)->anahtar.isEmpty() &&
      anahtar.contains((*onceki)->anahtar))
    daralan = &(*onceki)->yerel;
  sonuc.reserve(daralan ? daralan->size() : urunler.size());
  // `j` walks the last matches in step with the products. Both are in the same order, so comparing
  // one address per product is enough.
  qsizetype j = 0;
  for (const Urun &u : urunler) {
    const bool oncekinde = daralan && j < daralan->size() && (*daralan)[j] == &u;
    // Has to move on before any filter can skip the product, or `j` would stay on a match that
    // dropped out and miss all the later ones.
    if (oncekinde) ++j;
    if (grup && u.kategori != *grup) continue;
    // An empty key lets everything through, and so does a whole barcode. Otherwise the name
    // decides, and a product outside the last matches fails without the text search.
    if (!anahtar.isEmpty() && u.barkod != metin && ((daralan && !oncekinde) || !u.adKucuk.contains(anahtar)))
      continue;
    sonuc.append(&u);
  }
  // Stored before the server's products are added, so the next call narrows local matches only.
  // `daralan` points into the value replaced here and must not be read below this line.
  if (onceki) *onceki = Suzme{grup, anahtar, sonuc};
  // An answer that arrives late for "sü" is left out once the field says "süt".
  if (anahtar.isEmpty() || !uzak || uzak->metin != metin) return sonuc;
  QSet<QString> idler;
  for (const Urun *u : sonuc) idler.insert(u->idYazi);
  for (const Urun &u : uzak->urunler) {
    if (grup && u.kategori != *grup) continue;
    if (idler.contains(u.idYazi)) continue;
    sonuc.append(&u);
  }
  return sonuc;
}

// Only the first character of a part decides: "3A" becomes "raf3A" with its case kept, while "B 3"
// loses the space and becomes "b3".
QString rafSatiri(const QString &raf) {
  QStringList parcalar;
  for (const QString &p : raf.split(QLatin1Char('|'))) {
    if (!p.isEmpty() && p[0].isDigit()) {
      parcalar << QStringLiteral("raf") + p;
    } else {
      QString s = p;
      s.erase(std::remove_if(s.begin(), s.end(), [](QChar c) { return c.isSpace(); }), s.end());
      parcalar << kasa_ortak::trKucuk(s);
    }
  }
  return parcalar.join(QLatin1Char(' '));
}

// ------------------------------------------------------------------ model

IzgaraModeli::IzgaraModeli(QObject *ust) : QAbstractListModel(ust) {
  // The picture source is shared, so this signal also reports pictures that other users asked for;
  // `resimGeldi` sorts them out.
  connect(&UrunGorselleri::ortak(), &UrunGorselleri::geldi, this, &IzgaraModeli::resimGeldi);
}

// A flat list: a valid parent is a cell, and cells have no children.
int IzgaraModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : int(hucreler_.size()); }

QVariant IzgaraModeli::data(const QModelIndex &i, int rol) const {
  const Hucre *h = hucre(i.row());
  if (!h) return {};
  if (rol == Qt::DisplayRole) return h->urun ? h->urun->ad : h->etiket;
  if (rol == Qt::ToolTipRole && h->tur == Hucre::Tur::Grup) return h->etiket;
  return {};
}

// A reset rather than row changes, so pointers from earlier `hucre` calls end here. The picture
// sets are left alone, and a refilled grid shows its pictures without decoding them again.
void IzgaraModeli::hucreleriAyarla(QList<Hucre> hucreler) {
  beginResetModel();
  hucreler_ = std::move(hucreler);
  endResetModel();
}

// Null for a row outside the list, including the -1 of an invalid index. The pointer holds until
// the next `hucreleriAyarla`.
const Hucre *IzgaraModeli::hucre(int satir) const {
  return satir >= 0 && satir < hucreler_.size() ? &hucreler_[satir] : nullptr;
}

int IzgaraModeli::urunSayisi() const {
  int n = 0;
  for (const Hucre &h : hucreler_) n += h.tur == Hucre::Tur::Urun;
  return n;
}

// The pointer leads into the hash, so use it before another picture is inserted.
const QPixmap *IzgaraModeli::resim(const QString &yol) const {
  const auto it = resimler_.constFind(yol);
  return it == resimler_.cend() ? nullptr : &*it;
}

// A path is ready, waiting or broken, and in each of these cases asking again does nothing. That
// lets every paint call this freely.
void IzgaraModeli::resimIste(const QString &yol) {
  if (yol.isEmpty() || resimler_.contains(yol) || bekleyen_.contains(yol) || bozuk_.contains(yol)) return;
  auto &gorseller = UrunGorselleri::ortak();
  if (const QByteArray *veri = gorseller.veri(yol)) {
    QPixmap p;
    // Kept fitted inside 160 × 80: a 400 × 400 picture becomes 80 × 80, one of 800 × 200 becomes
    // 160 × 40.
    if (p.loadFromData(*veri) && !p.isNull())
      resimler_.insert(yol, p.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
      bozuk_.insert(yol);
    return;
  }
  // Marked as waiting before the request, so an answer given during the call itself would still be
  // accepted by `resimGeldi`.
  bekleyen_.insert(yol);
  gorseller.iste(yol);
}

void IzgaraModeli::resimGeldi(const QString &yol, bool tamam) {
  // Not waiting means this model did not ask for it, or has already dealt with it.
  if (!bekleyen_.remove(yol)) return;
  const QByteArray *veri = UrunGorselleri::ortak().veri(yol);
  QPixmap p;
  if (tamam && veri && p.loadFromData(*veri) && !p.isNull())
    resimler_.insert(yol, p.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  else
    bozuk_.insert(yol);
  // Several products may share one picture, so the search goes through all the cells instead of
  // stopping at the first.
  for (int i = 0; i < hucreler_.size(); ++i) {
    const Hucre &h = hucreler_[i];
    if (h.urun && h.urun->gorsel == yol) Q_EMIT dataChanged(index(i), index(i));
  }
}

// ------------------------------------------------------------------ painting

struct Urun::Yazilar {
  // Compared with the cell's width and font on each paint; a difference in either one makes the
  // whole set again.
  int genislik = -1;
  QFont yazi;
  QList<QStaticText> ad;
  int adYuksekligi = 0;
  QStaticText fiyat, sayac, raf;
};

namespace {

// Plain text, so a name with "<" in it is shown as written and not read as markup. Prepared with
// the font it is later drawn in, since another font would make Qt lay it out again.
QStaticText duzYazi(const QString &metin, const QFont &yazi) {
  QStaticText t(metin);
  t.setTextFormat(Qt::PlainText);
  t.prepare(QTransform(), yazi);
  return t;
}

// The frame of a cell: its rounded fill, the hover tint, the outline and,
// without a picture, the picture area's rounded ground. Antialiased rounded
// paths cost more than the rest of the cell together, and every cell of a
// size and look is the same picture: it is made once and kept
// (`ogeler::SakliResimler`), and blended in bands.
void cerceveCiz(QPainter *p, const QRect &r, const QColor &zemin, const std::optional<QColor> &ustRenk,
                const std::optional<QPen> &kenar, const std::optional<QColor> &resimZemini) {
  // Everything the drawing below depends on, apart from the size, must be in this key, or a cell
  // would get another look's picture. A missing ground is -1, which no colour value can be; a
  // missing tint is 0, a fully transparent colour that looks the same as none.
  const QString gorunum = QStringLiteral("kasaHucre|%1|%2|%3|%4|%5")
                              .arg(zemin.rgba())
                              .arg(ustRenk ? ustRenk->rgba() : 0)
                              .arg(kenar ? kenar->color().rgba() : 0)
                              .arg(kenar ? kenar->widthF() : 0)
                              .arg(resimZemini ? qint64(resimZemini->rgba()) : -1);
  const QPixmap &pm =
      ogeler::SakliResimler::ortak().resim(gorunum, r.size(), *p, [&](QPainter &rp, QRect yer) {
        QPainterPath yol;
        // The half-pixel inset centres a 1-pixel outline on the pixels, so it fills one row
        // instead of blurring over two.
        yol.addRoundedRect(QRectF(yer).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        rp.fillPath(yol, zemin);
        if (ustRenk) rp.fillPath(yol, *ustRenk);
        if (kenar) {
          rp.setPen(*kenar);
          rp.drawPath(yol);
        }
        if (resimZemini) {
          QPainterPath arka;
          // The same place as `resimAlani` in `paint`; change both together.
          arka.addRoundedRect(QRect(6, 6, yer.width() - 12, 80), 8, 8);
          rp.fillPath(arka, *resimZemini);
        }
      });
  ogeler::bantlarlaCiz(p, r, pm);
}

}  // namespace

// The view's icon size, set in `boyutla`, arrives here as the decoration size. A width of 16 or
// less is not taken as a cell width, and 150 × 160 is used.
QSize IzgaraCizeri::sizeHint(const QStyleOptionViewItem &s, const QModelIndex &) const {
  return s.decorationSize.isValid() && s.decorationSize.width() > 16 ? s.decorationSize : QSize(150, 160);
}

void IzgaraCizeri::paint(QPainter *p, const QStyleOptionViewItem &s, const QModelIndex &i) const {
  auto *model = qobject_cast<const IzgaraModeli *>(i.model());
  const Hucre *h = model ? model->hucre(i.row()) : nullptr;
  if (!h) return;
  p->save();
  QFont f = s.font;
  // Group keys are finished within this branch, with their own `restore` to match the `save`
  // above. For the Gruplar key, open wins over chosen when both are set.
  if (h->tur != Hucre::Tur::Urun) {
    QColor zemin = renk::rol(renk::Rol::yuzey), yazi = renk::rol(renk::Rol::metin);
    std::optional<QPen> halka;
    if (h->tur == Hucre::Tur::Gruplar) {
      if (h->acik) {
        zemin = renk::rol(renk::Rol::zemin);
        halka = QPen(renk::rol(renk::Rol::metinIkincil), 2);
      } else if (h->secili) {
        zemin = renk::rol(renk::Rol::markaAcik);
        yazi = renk::marka();
        halka = QPen(renk::marka(), 2);
      }
      f.setPixelSize(18);
      f.setBold(true);
    } else {
      zemin = h->secili ? renk::marka() : renk::rol(renk::Rol::zemin);
      yazi = h->secili ? renk::rol(renk::Rol::markaUstu) : renk::rol(renk::Rol::metin);
      f.setPixelSize(15);
      f.setWeight(QFont::DemiBold);
    }
    cerceveCiz(p, s.rect, zemin, std::nullopt, halka, std::nullopt);
    p->setPen(yazi);
    p->setFont(f);
    urun_simgesi::kesikYaz(p, s.rect.adjusted(8, 8, -8, -8), h->etiket, 3,
                           Qt::AlignHCenter | Qt::AlignVCenter);
    p->restore();
    return;
  }

  // A cell of the Urun kind must have its product set; it is used from here on without a test.
  const Urun &u = *h->urun;
  const QRect r = s.rect;
  const QRect resimAlani(r.left() + 6, r.top() + 6, r.width() - 12, 80);
  const QPixmap *resim = nullptr;
  if (!u.gorsel.isEmpty() && model) {
    resim = model->resim(u.gorsel);
    // Asking from the paint means only cells that come into view load pictures. One that comes
    // later brings the cell back here through dataChanged.
    if (!resim && !model->resimBozuk(u.gorsel)) {
      const_cast<IzgaraModeli *>(model)->resimIste(u.gorsel);
      resim = model->resim(u.gorsel);  // one the shared cache held is here at once
    }
  }
  std::optional<QColor> ustRenk;
  if (s.state & QStyle::State_MouseOver) {
    QColor c = renk::marka();
    c.setAlphaF(0.06);
    ustRenk = c;
  }
  cerceveCiz(p, r, renk::rol(renk::Rol::yuzey), ustRenk, QPen(renk::rol(renk::Rol::kenar), 1),
             resim ? std::nullopt : std::optional<QColor>(renk::rol(renk::Rol::zemin)));
  if (resim) {
    const QPixmap &pm = *resim;
    // Fitted once more because the area is narrower than the kept picture may be: in a 150-wide
    // cell it is 138 × 80, so 160 × 40 is drawn at 138 × 34.
    const QSize boy = pm.size().scaled(resimAlani.size(), Qt::KeepAspectRatio);
    p->drawPixmap(QRect(resimAlani.center() - QPoint(boy.width() / 2, boy.height() / 2), boy), pm);
  } else {
    if (u.simge.isEmpty()) const_cast<Urun &>(u).simge = kasa_ortak::urunSimgesi(u.ad, u.kategori);
    QFont sf = s.font;
    sf.setPixelSize(36);
    p->setFont(sf);
    p->setPen(renk::rol(renk::Rol::metin));
    urun_simgesi::ciz(p, resimAlani, u.simge);
  }
  QFont af = s.font;
  af.setPixelSize(14);
  af.setWeight(QFont::DemiBold);
  QFont ff = s.font;
  ff.setPixelSize(15);
  ff.setBold(true);
  QFont kf = s.font;
  kf.setPixelSize(10);
  // With the cell's top at 0 and a height of 160, the picture ends at row 85, the name takes rows
  // 89 to 124, and the bottom strip rows 129 to 154.
  const QRect adAlani(r.left() + 8, resimAlani.bottom() + 4, r.width() - 16, 36);
  const QRect alt(r.left() + 8, r.bottom() - 30, r.width() - 16, 26);
  const QString &raf = u.raf;
  // The texts as the cell lays them out at this width (the record is kept as
  // it came, so only the width and the font make them again).
  auto &y = const_cast<Urun &>(u).yazilar;
  if (!y || y->genislik != r.width() || y->yazi != s.font) {
    // A new set is built and put in place whole, because copies of the product share the old one
    // through the pointer.
    auto yeni = std::make_shared<Urun::Yazilar>();
    yeni->genislik = r.width();
    yeni->yazi = s.font;
    for (const QString &satir : urun_simgesi::kesikSatirlar(af, adAlani.width(), u.ad, 2))
      yeni->ad << duzYazi(satir, af);
    yeni->adYuksekligi = QFontMetrics(af).height();
    yeni->fiyat = duzYazi(para::tl2(u.fiyat), ff);
    yeni->sayac = duzYazi(
        para::sayiTr(u.bugun) + QLatin1Char('/') + (u.stok ? para::sayiTr(*u.stok) : QStringLiteral("—")),
        kf);
    if (!raf.isEmpty()) yeni->raf = duzYazi(rafSatiri(raf), kf);
    y = std::move(yeni);
  }
  p->setFont(af);
  p->setPen(renk::rol(renk::Rol::metin));
  int ust = adAlani.top();
  for (const QStaticText &t : y->ad) {
    p->drawStaticText(adAlani.left(), ust, t);
    ust += y->adYuksekligi;
  }
  // Across the middle of `alan`, at its left or right.
  auto yaz = [p](const QRect &alan, const QStaticText &t, bool sagda) {
    // `right()` is the last pixel inside the area, hence the + 1: for an area from 8 with width
    // 134, a text 40 wide starts at 142 - 40 = 102.
    const QSizeF b = t.size();
    p->drawStaticText(QPointF(sagda ? alan.right() + 1 - b.width() : alan.left(),
                              alan.top() + (alan.height() - b.height()) / 2),
                      t);
  };
  p->setFont(ff);
  p->setPen(renk::marka());
  yaz(alt, y->fiyat, false);
  p->setFont(kf);
  p->setPen(renk::rol(renk::Rol::metinIkincil));
  if (raf.isEmpty()) {
    yaz(alt, y->sayac, true);
  } else {
    // The strip is 26 high and splits into two halves of 13, the counter above the shelf.
    yaz(alt.adjusted(0, 0, 0, -13), y->sayac, true);
    yaz(alt.adjusted(0, 13, 0, 0), y->raf, true);
  }
  p->restore();
}

// ------------------------------------------------------------------ view

UrunIzgarasi::UrunIzgarasi(QWidget *ust) : QListView(ust), model_(new IzgaraModeli(this)) {
  setObjectName(QStringLiteral("urunIzgarasi"));
  setModel(model_);
  setItemDelegate(new IzgaraCizeri(this));
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  // A tap leaves the keyboard focus where it was, for instance in a search field.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setSpacing(4);  // half the gap on each side
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  viewport()->setAttribute(Qt::WA_Hover);
  connect(this, &QListView::clicked, this, [this](const QModelIndex &i) {
    if (const Hucre *h = model_->hucre(i.row()); h && dokunuldu) {
      const Hucre kopya = *h;  // the tap may refill the model
      dokunuldu(kopya);
    }
  });
  boyutla();
}

void UrunIzgarasi::resizeEvent(QResizeEvent *olay) {
  QListView::resizeEvent(olay);
  boyutla();
}

void UrunIzgarasi::boyutla() {
  // As many columns as fit with cells of at most 150; the cells share the rest.
  const int genislik = std::max(1, viewport()->width() - 8);
  const int sutun = std::max(1, (genislik + 8) / (150 + 8));
  const int hucre = std::min(150, (genislik - (sutun - 1) * 8) / sutun);
  // The grid step includes the gap of 8, the icon size is the cell alone. A viewport 500 wide
  // leaves 492, so (492 + 8) / 158 gives 3 columns of 150; one 128 wide gives a single column of
  // 120.
  setGridSize(QSize(hucre + 8, 160 + 8));
  setIconSize(QSize(hucre, 160));
}

}  // namespace kasa_ekrani
