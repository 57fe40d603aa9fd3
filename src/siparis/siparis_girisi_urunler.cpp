/*
 * Builds the product and table pickers of order entry. Two grids share the column arithmetic of
 * izgaraOlcusu(): Izgara places child widgets, while UrunIzgarasi paints its cells and finds the
 * clicked one by position. grupKutulari() makes the group boxes, and grupTiklandi() applies a
 * click on one to the caller's state. UrunSecici searches by name or looks up a barcode, and a hit
 * on either path goes through sec() to the host; UrunDugmeleri offers the same products as a menu
 * per category. These two keep a pointer to the product list, so the host must keep it alive and
 * in the same order.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "veri/stok.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using renk::Rol;

namespace siparis_girisi {

// ------------------------------------------------------------------ Izgara

Izgara::Izgara(QList<QWidget *> hucreler, int enAz, int yukseklik, int ara, QWidget *ust)
    : QWidget(ust), hucreler_(std::move(hucreler)), enAz_(enAz), yukseklik_(yukseklik), ara_(ara) {
  // The grid takes ownership of the cells, so callers can create them without a parent.
  for (auto *h : hucreler_) h->setParent(this);
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Makes layouts ask heightForWidth(), since a narrower grid needs more rows.
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

int Izgara::heightForWidth(int w) const {
  if (hucreler_.isEmpty()) return 0;
  const auto o = izgaraOlcusu(w, enAz_, ara_);
  // Rounds the row count up. 7 cells in 3 columns give (7 + 2) / 3 = 3 rows; with a height of 30
  // and a gap of 6 that is 3 * 30 + 2 * 6 = 102.
  const int satir = (int(hucreler_.size()) + o.sutun - 1) / o.sutun;
  return satir * yukseklik_ + (satir - 1) * ara_;
}

QSize Izgara::sizeHint() const { return {enAz_ * 3, heightForWidth(enAz_ * 3)}; }

void Izgara::resizeEvent(QResizeEvent *) {
  const auto o = izgaraOlcusu(width(), enAz_, ara_);
  for (int i = 0; i < hucreler_.size(); ++i) {
    const int s = i % o.sutun, r = i / o.sutun;
    // The left edge is computed from the column number, not added up, so rounding errors do not
    // grow across a row. The width is cut down to whole pixels, which keeps a cell out of its
    // neighbour.
    hucreler_[i]->setGeometry(int(std::round(s * (o.hucre + ara_))), r * (yukseklik_ + ara_), int(o.hucre),
                              yukseklik_);
  }
  const int h = heightForWidth(width());
  // Changing the minimum height can cause another resize, so it is set only when it differs.
  if (minimumHeight() != h) setMinimumHeight(h);
}

// ------------------------------------------------------------------ MasaSecici

MasaSecici::MasaSecici(QString etiket, bool alanOneki, std::function<void(qint64)> degisti, QWidget *ust)
    : QComboBox(ust), etiket_(std::move(etiket)), alanOneki_(alanOneki), degisti_(std::move(degisti)) {
  // activated reports a choice by the user, not a change made by code.
  connect(this, &QComboBox::activated, this, [this](int i) {
    if (dolduruluyor_) return;
    const QVariant v = itemData(i);
    // Values of -1000 and below mark the area headings that ayarla() adds, so a table's own key
    // must stay above -1000.
    if (!v.isValid() || v.toLongLong() <= -1000) return;
    if (degisti_) degisti_(v.toLongLong());
  });
}

// Rebuilds the whole list. dolduruluyor_ is set for the duration, so that the handler above
// ignores anything raised meanwhile.
void MasaSecici::ayarla(const QList<Json> &masalar, std::optional<qint64> secili) {
  dolduruluyor_ = true;
  clear();
  // A combo box has a QStandardItemModel by default. The styling below uses it without a null
  // test, so this box must not be given another kind of model.
  auto *model = qobject_cast<QStandardItemModel *>(this->model());
  int dolu = 0;
  for (const auto &m : masalar) dolu += masaDolu(m) ? 1 : 0;
  // The placeholder appears when no entry is current, so the occupancy count shows until a table
  // is selected.
  setPlaceholderText(etiket_ + QStringLiteral(" · dolu %1/%2").arg(dolu).arg(masalar.size()));
  const auto gruplar = masaGruplari(masalar);
  auto ekle = [&](const Json &m) {
    QString t;
    const auto ozet = siparis_arka::masaOzeti(m);
    if (alanOneki_ && ozet.alan) t = *ozet.alan + QStringLiteral(" · ");
    t += ozet.ad;
    const bool d = masaDolu(m);
    t += d ? QStringLiteral(" · dolu · ") + para::tlKisa(ozet.toplam) : QStringLiteral(" · boş");
    addItem(t, QVariant::fromValue<qlonglong>(ozet.tusNo));
    auto *oge = model->item(count() - 1);
    oge->setForeground(renk::rol(d ? Rol::uyariKoyu : Rol::metinSonuk));
    if (d) {
      QFont f = font();
      f.setWeight(QFont::DemiBold);
      oge->setFont(f);
    }
  };
  // Headings help only when there are at least two areas to tell apart; otherwise the tables are
  // listed plainly, in the order given.
  if (gruplar.size() < 2) {
    for (const auto &m : masalar) ekle(m);
  } else {
    for (int gi = 0; gi < gruplar.size(); ++gi) {
      const auto &g = gruplar.at(gi);
      int gd = 0;
      for (const auto &m : g.l) gd += masaDolu(m) ? 1 : 0;
      // Group 0 gets -1000, group 1 gets -1001 and so on, which keeps each heading's value
      // distinct and below the table keys.
      addItem(QStringLiteral("%1 (%2) · dolu %3/%4").arg(g.alan, g.aralik).arg(gd).arg(g.l.size()),
              QVariant::fromValue<qlonglong>(-1000 - gi));
      auto *oge = model->item(count() - 1);
      // Without these flags the heading can be neither highlighted nor chosen.
      oge->setFlags(oge->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
      QFont f = font();
      f.setBold(true);
      f.setPointSizeF(f.pointSizeF() * 0.85);
      oge->setFont(f);
      oge->setForeground(renk::rol(Rol::metinIkincil));
      for (const auto &m : g.l) ekle(m);
    }
  }
  // Stays -1 when nothing is selected or the selected table is no longer listed, which brings the
  // placeholder back. The -1000 test keeps a heading from being matched.
  int yer = -1;
  if (secili)
    for (int i = 0; i < count(); ++i)
      if (itemData(i).toLongLong() == *secili && *secili > -1000) yer = i;
  setCurrentIndex(yer);
  dolduruluyor_ = false;
}

namespace detail {

// ------------------------------------------------------------------ UrunIzgarasi

namespace {
// Height, painting and hit testing all use this gap and must agree on it.
constexpr int kAra = 8;
}

// The cells are painted and not made as widgets. kasa selects the till layout with taller tiles
// and pictures; its cell size is fixed here for the life of the grid.
UrunIzgarasi::UrunIzgarasi(std::function<void(const UrunHucresi &)> tiklandi, QWidget *ust, bool kasa)
    : QWidget(ust),
      tiklandi_(std::move(tiklandi)),
      kasa_(kasa),
      enAz_(kasa ? 136 : 150),
      yukseklik_(kasa ? 160 : 64) {
  // Without tracking, move events arrive only while a button is held, and the hover outline would
  // not follow the mouse.
  setMouseTracking(true);
  if (kasa_)
    connect(&UrunResimleri::ortak(), &UrunResimleri::geldi, this, [this](const QString &yol, bool tamam) {
      // The picture loader is shared, so its signal also reports pictures for other grids. Only a
      // path used by one of these cells causes a repaint; a failed one is remembered in bozuk_.
      bool bizim = false;
      for (const auto &h : hucreler_) bizim = bizim || h.gorsel == yol;
      if (!bizim) return;
      if (!tamam) bozuk_.insert(yol);
      update();
    });
  QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
  p.setHeightForWidth(true);
  setSizePolicy(p);
}

void UrunIzgarasi::ayarla(QList<UrunHucresi> hucreler, bool bos) {
  hucreler_ = std::move(hucreler);
  bos_ = bos;
  // The hovered index refers to the old list and could point at a different product in the new
  // one.
  uzerinde_ = -1;
  // Before the first layout the width may be smaller than one cell, so at least one cell width is
  // assumed.
  setMinimumHeight(heightForWidth(std::max(width(), enAz_)));
  updateGeometry();
  update();
}

int UrunIzgarasi::heightForWidth(int w) const {
  // Room for the one line of text that paintEvent() draws in place of the cells.
  if (bos_) return 24;
  if (hucreler_.isEmpty()) return 0;
  const auto o = izgaraOlcusu(w, enAz_, kAra);
  // Rounds up as in Izgara: 9 cells in 4 columns give (9 + 3) / 4 = 3 rows, at height 64 that is 3
  // * 64 + 2 * 8 = 208.
  const int satir = (int(hucreler_.size()) + o.sutun - 1) / o.sutun;
  return satir * yukseklik_ + (satir - 1) * kAra;
}

QSize UrunIzgarasi::sizeHint() const { return {enAz_ * 4, heightForWidth(enAz_ * 4)}; }

void UrunIzgarasi::resizeEvent(QResizeEvent *) {
  const int h = heightForWidth(width());
  if (minimumHeight() != h) setMinimumHeight(h);
}

QRect UrunIzgarasi::hucreAlani(int i) const {
  const auto o = izgaraOlcusu(width(), enAz_, kAra);
  const int s = i % o.sutun, r = i / o.sutun;
  return QRect(int(std::round(s * (o.hucre + kAra))), r * (yukseklik_ + kAra), int(o.hucre), yukseklik_);
}

// The reverse of hucreAlani(): guesses row and column by division, then checks against the real
// rectangle. At height 64, y = 70 gives row 70 / 72 = 0, but that cell ends at 63, so the point
// lies in the gap and the result is -1.
int UrunIzgarasi::hucreAt(const QPoint &p) const {
  if (bos_) return -1;
  const auto o = izgaraOlcusu(width(), enAz_, kAra);
  const int r = p.y() / (yukseklik_ + kAra);
  const int s = int(p.x() / (o.hucre + kAra));
  const int i = r * o.sutun + s;
  // The column test matters at the right edge: a point past the last column would otherwise count
  // as the first cell of the next row.
  if (i < 0 || i >= hucreler_.size() || s >= o.sutun) return -1;
  return hucreAlani(i).contains(p) ? i : -1;
}

void UrunIzgarasi::tikla(int i) {
  if (i < 0 || i >= hucreler_.size()) return;
  // Copied because the callback may call ayarla(), which replaces the list while the cell is still
  // in use.
  const UrunHucresi h = hucreler_.at(i);
  if (tiklandi_) tiklandi_(h);
}

void UrunIzgarasi::mouseReleaseEvent(QMouseEvent *e) {
  // A release in a gap gives -1, which tikla() ignores.
  if (e->button() == Qt::LeftButton) tikla(hucreAt(e->position().toPoint()));
}

void UrunIzgarasi::mouseMoveEvent(QMouseEvent *e) {
  const int i = hucreAt(e->position().toPoint());
  // Repaints only when the mouse enters another cell, not on each movement.
  if (i != uzerinde_) {
    uzerinde_ = i;
    update();
  }
}

void UrunIzgarasi::leaveEvent(QEvent *) {
  uzerinde_ = -1;
  update();
}

void UrunIzgarasi::paintEvent(QPaintEvent *olay) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (bos_) {
    p.setPen(renk::rol(Rol::metinIkincil));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.9);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ürün yok: Ürünler bölümünden ekleyin."));
    return;
  }
  const QRect gorunen = olay->rect();
  const QFont yazi = font();
  QFont kalin = yazi;
  kalin.setWeight(QFont::DemiBold);
  QFont buyuk = yazi;
  buyuk.setBold(true);
  buyuk.setPointSizeF(yazi.pointSizeF() * 1.25);
  // Measures with the semi-bold font because the product names below are drawn with it; other
  // metrics would break lines in the wrong place.
  const QFontMetrics fm(kalin);
  for (int i = 0; i < hucreler_.size(); ++i) {
    const QRect r = hucreAlani(i);
    // Cells run from top to bottom, so the first one below the area to be repainted ends the loop.
    // With a long list only the rows in view are painted.
    if (r.top() > gorunen.bottom()) break;
    if (!r.intersects(gorunen)) continue;
    const auto &h = hucreler_.at(i);
    if (kasa_ && h.tur == UrunHucresi::Urun) {
      kasaKarosu(p, r, h, i == uzerinde_);
      continue;
    }
    QPainterPath yol;
    // The half pixel puts a one-pixel outline on the pixel centres, so that antialiasing does not
    // spread it over two rows.
    yol.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QColor zemin = renk::rol(Rol::yuzey), kenar = renk::rol(Rol::kenar), metin = renk::rol(Rol::metin);
    qreal kalinlik = 1;
    // An open panel takes precedence over a chosen group: the box then looks open even if a filter
    // is also set.
    if (h.tur == UrunHucresi::Gruplar) {
      if (h.acik) {
        zemin = renk::rol(Rol::zemin);
        kenar = renk::rol(Rol::metinSonuk);
        kalinlik = 2;
      } else if (h.secili) {
        zemin = renk::rol(Rol::markaAcik);
        kenar = renk::marka();
        metin = renk::marka();
        kalinlik = 2;
      } else {
        kenar = tema::renk(tema::Rol::saydam);
      }
    } else if (h.tur == UrunHucresi::Grup) {
      zemin = h.secili ? renk::marka() : renk::rol(Rol::kutuZemini);
      metin = h.secili ? renk::rol(Rol::markaUstu) : renk::rol(Rol::metin);
      kenar = tema::renk(tema::Rol::saydam);
    } else if (i == uzerinde_) {
      kenar = renk::rol(Rol::markaKenar);
    }
    p.fillPath(yol, zemin);
    // A fully transparent border colour is how the cases above ask for no outline.
    if (kenar.alpha()) {
      p.setPen(QPen(kenar, kalinlik));
      p.drawPath(yol);
    }
    p.setPen(metin);
    const QRect ic = r.adjusted(10, 6, -10, -6);
    if (h.tur == UrunHucresi::Gruplar) {
      p.setFont(buyuk);
      p.drawText(ic, Qt::AlignCenter, h.ad);
    } else if (h.tur == UrunHucresi::Grup) {
      p.setFont(kalin);
      p.drawText(ic, Qt::AlignCenter | Qt::TextWordWrap, h.ad);
    } else {
      p.setFont(kalin);
      // Up to two lines, the second cut with an ellipsis.
      const QString ad = h.ad;
      const int satirYuk = fm.height();
      QString ilk = ad, ikinci;
      // Shortens the name until it fits, then steps back to the last space. If "Beyaz Peynirli P"
      // is what fits of "Beyaz Peynirli Pide", the space at 14 gives "Beyaz Peynirli" and "Pide".
      if (fm.horizontalAdvance(ad) > ic.width()) {
        int kes = int(ad.size());
        while (kes > 1 && fm.horizontalAdvance(ad.left(kes)) > ic.width()) --kes;
        const int bosluk = int(ad.left(kes).lastIndexOf(QLatin1Char(' ')));
        // With no space the word is cut in the middle. A space at position 0 is not used, since
        // the first line would be empty.
        if (bosluk > 0) kes = bosluk;
        ilk = ad.left(kes);
        ikinci = fm.elidedText(ad.mid(kes).trimmed(), Qt::ElideRight, ic.width());
      }
      p.drawText(QRect(ic.left(), ic.top(), ic.width(), satirYuk), Qt::AlignLeft | Qt::AlignVCenter, ilk);
      if (!ikinci.isEmpty())
        p.drawText(QRect(ic.left(), ic.top() + satirYuk, ic.width(), satirYuk),
                   Qt::AlignLeft | Qt::AlignVCenter, ikinci);
      if (!h.fiyat.isEmpty()) {
        p.setFont(yazi);
        p.setPen(renk::rol(Rol::metinIkincil));
        p.drawText(ic, Qt::AlignLeft | Qt::AlignBottom, h.fiyat);
      }
    }
  }
}

// ------------------------------------------------------------------ UrunDugmeleri

QString grupAdi(const GirisUrunu &u) { return u.kategori.isEmpty() ? QStringLiteral("Diğer") : u.kategori; }

// Groups keep the order in which they first appear among the products. Products without a category
// come under "Diğer", together with any whose category has that very name.
QStringList urunGruplari(const QList<GirisUrunu> &urunler) {
  QStringList g;
  for (const auto &u : urunler)
    if (const QString ad = grupAdi(u); !g.contains(ad)) g << ad;
  return g;
}

// Returns the "Gruplar" box and, while the panel is open, one box per group after it. With fewer
// than two groups there is nothing to filter, so the list is empty.
QList<UrunHucresi> grupKutulari(const QStringList &gruplar, const std::optional<QString> &secili,
                                bool panelAcik) {
  QList<UrunHucresi> l;
  if (gruplar.size() < 2) return l;
  UrunHucresi k;
  k.tur = UrunHucresi::Gruplar;
  k.ad = QStringLiteral("Gruplar");
  k.acik = panelAcik;
  k.secili = secili.has_value();  // also a group no product has any more
  l << k;
  if (panelAcik)
    for (const auto &g : gruplar) {
      UrunHucresi h;
      h.tur = UrunHucresi::Grup;
      h.ad = g;
      h.grup = g;
      // An empty optional equals no group, so without a choice no box is marked.
      h.secili = secili == g;
      l << h;
    }
  return l;
}

// Returns true when the click was on a group box and has been dealt with, false for a product. On
// "Gruplar", an open panel closes first and keeps the choice; otherwise a chosen group is cleared;
// only then does the panel open. From a chosen group it thus takes two clicks to see the panel
// again.
bool grupTiklandi(const UrunHucresi &h, std::optional<QString> &secili, bool &panelAcik) {
  if (h.tur == UrunHucresi::Gruplar) {
    if (panelAcik)
      panelAcik = false;
    else if (secili)
      secili.reset();
    else
      panelAcik = true;
    return true;
  }
  if (h.tur == UrunHucresi::Grup) {
    secili = h.grup;
    panelAcik = false;
    return true;
  }
  return false;
}

// The groups are read once, here, so a later change to the list adds no buttons. The menus still
// read through the pointer when they first open.
UrunDugmeleri::UrunDugmeleri(const QList<GirisUrunu> *urunler, std::function<void(const GirisUrunu &)> ekle,
                             QWidget *ust)
    : QWidget(ust) {
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  if (urunler->isEmpty()) {
    auto *y = new QLabel(QStringLiteral("Ürün yok: Ürünler bölümünden ekleyin."), this);
    ogeler::rolVer(y, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    d->addWidget(y);
    return;
  }
  QList<QWidget *> hapler;
  for (const QString &g : urunGruplari(*urunler)) {
    auto *b = new QPushButton(g + QStringLiteral(" ▾"));
    b->setToolTip(g);
    ogeler::rolVer(b, ogeler::Rol::kart, QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;}"));
    // The group's products go into its menu when it first opens: a large
    // catalogue would make thousands of entries before the first frame.
    auto *menu = new QMenu(b);
    // ekle and g are captured by value because the constructor's arguments are gone by the time a
    // menu opens.
    connect(menu, &QMenu::aboutToShow, menu, [menu, b, urunler, ekle, g] {
      // A menu that already has entries is left alone, so it is filled at most once unless its
      // group had no products.
      if (!menu->isEmpty()) return;
      for (const auto &u : *urunler) {
        if (grupAdi(u) != g) continue;
        QString t = u.ad;
        if (u.fiyat) t += QStringLiteral("    ") + para::tlKisa(*u.fiyat);
        // Each entry carries its own copy of the product and does not depend on the list
        // afterwards.
        menu->addAction(t, b, [ekle, kopya = u] { ekle(kopya); });
      }
    });
    b->setMenu(menu);
    hapler << b;
  }
  // The buttons were made without a parent; the grid adopts them here.
  d->addWidget(new Izgara(hapler, 120, 30, 6, this));
}

// ------------------------------------------------------------------ UrunSecici

UrunSecici::UrunSecici(QString kod, const QList<GirisUrunu> *urunler,
                       std::function<void(const GirisUrunu &)> ekle, bool listeGizli, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), urunler_(urunler), ekle_(std::move(ekle)) {
  // Lower-case names are prepared once, so that each keystroke only has to compare. The positions
  // match urunler_, and eslesen() relies on that when it returns them as product indexes.
  kucukAdlar_.reserve(urunler_->size());
  for (const auto &u : *urunler_) kucukAdlar_ << u.ad.toLower();
  auto *d = new QVBoxLayout(this);
  d->setContentsMargins(0, 0, 0, 0);
  auto *satir = new QHBoxLayout;
  alan_ = new QLineEdit(this);
  alan_->setPlaceholderText(QStringLiteral("Barkod okutun ya da ürün adı yazın"));
  satir->addWidget(alan_, 1);
  if (!listeGizli) {
    listeDugmesi_ = new QPushButton(this);
    connect(listeDugmesi_, &QPushButton::clicked, this, [this] {
      listeAcik_ = !listeAcik_;
      ciz();
    });
    satir->addWidget(listeDugmesi_);
  }
  d->addLayout(satir);
  eslesmeler_ = new QListWidget(this);
  eslesmeler_->setFixedWidth(320);
  ogeler::rolVer(eslesmeler_, ogeler::Rol::listeKutusu);
  d->addWidget(eslesmeler_);
  mesajEtiketi_ = new QLabel(this);
  d->addWidget(mesajEtiketi_);
  // textChanged also fires when code clears the field, so the matches disappear with the text.
  connect(alan_, &QLineEdit::textChanged, this, [this] { ciz(); });
  connect(alan_, &QLineEdit::returnPressed, this, [this] { gonder(); });
  connect(eslesmeler_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *o) { sec(o->data(Qt::UserRole).toInt()); });
  ciz();
}

// Decides between barcode and name search. White space is ignored: "8690 1234" counts as 8 digits
// and is a barcode, while "1234567" with 7 digits is searched as a name.
bool UrunSecici::barkodMu() const {
  QString t = alan_->text();
  t.remove(QRegularExpression(QStringLiteral("\\s")));
  static const QRegularExpression desen(QStringLiteral("^[0-9]{8,14}$"));
  return desen.match(t).hasMatch();
}

QList<int> UrunSecici::eslesen() const {
  QList<int> l;
  const QString q = alan_->text().trimmed().toLower();
  // One letter would match too much, and a barcode is looked up on Enter instead of being searched
  // among the names.
  if (q.size() < 2 || barkodMu()) return l;
  // Stops at 8 matches in list order; there is no ranking.
  for (int i = 0; i < kucukAdlar_.size() && l.size() < 8; ++i)
    if (kucukAdlar_.at(i).contains(q)) l << i;
  return l;
}

void UrunSecici::ciz() {
  const auto l = eslesen();
  eslesmeler_->clear();
  for (int i : l) {
    const auto &u = urunler_->at(i);
    auto *o = new QListWidgetItem(u.fiyat ? u.ad + QStringLiteral("   ") + para::tlKisa(*u.fiyat) : u.ad,
                                  eslesmeler_);
    // The row keeps the index into urunler_, which sec() expects, and not its own position among
    // the matches.
    o->setData(Qt::UserRole, i);
  }
  eslesmeler_->setVisible(!l.isEmpty());
  // Sizes the box to its rows: 3 matches with a row hint of 20 give 3 * (20 + 2) + 6 = 72. The row
  // hint needs at least one item, hence the test.
  if (!l.isEmpty())
    eslesmeler_->setFixedHeight(std::min(8, int(l.size())) * (eslesmeler_->sizeHintForRow(0) + 2) + 6);
  mesajEtiketi_->setVisible(!mesaj_.isEmpty());
  mesajEtiketi_->setText(mesaj_);
  // The leading "✓" written by sec() decides the colour, so the mark and this test must change
  // together.
  ogeler::rolVer(mesajEtiketi_,
                 mesaj_.startsWith(QStringLiteral("✓")) ? ogeler::Rol::basariKoyu : ogeler::Rol::uyari,
                 QStringLiteral("font-size:12px;"));
  if (listeDugmesi_)
    listeDugmesi_->setText(QStringLiteral("Ürün listesi (%1) %2")
                               .arg(urunler_->size())
                               .arg(listeAcik_ ? QStringLiteral("▴") : QStringLiteral("▾")));
  // The category pills are made the first time the list opens (never in the
  // full window, which has no list button).
  if (listeAcik_ && !liste_) {
    liste_ = new UrunDugmeleri(urunler_, ekle_, this);
    layout()->addWidget(liste_);
  }
  if (liste_) liste_->setVisible(listeAcik_);
}

void UrunSecici::sec(int i) {
  if (i < 0 || i >= urunler_->size()) return;
  // A copy, because the host's callback runs before the name is used for the message.
  const GirisUrunu u = urunler_->at(i);
  if (ekle_) ekle_(u);
  mesaj_ = QStringLiteral("✓ ") + u.ad;
  alan_->clear();
  alan_->setFocus();
  // Needed even though clear() redraws through textChanged: an already empty field emits nothing,
  // and the new message would not show.
  ciz();
}

// Handles Enter. gonderildi() is emitted at the end of each outcome, except when the picker was
// closed during the wait.
QCoro::Task<> UrunSecici::gonder() {
  auto canli = canli_;
  QString kod;
  for (const QChar c : alan_->text())
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) kod += c;
  if (!barkodMu()) {
    const auto l = eslesen();
    // Adds a product only when the name is unambiguous. With none or several matches the text
    // stays, so the user can type on or click one.
    if (l.size() == 1) sec(l.first());
    Q_EMIT gonderildi();
    co_return;
  }
  mesaj_.clear();
  ciz();
  try {
    // The local copy lives with the coroutine, so the lookup does not depend on the member while
    // it waits.
    const QString isletme = kod_;
    const Json cevap = co_await stok_verisi::barkodBilgisi(isletme, kod);
    // Must come before any use of a member, here and in the catch below, because the picker may
    // have been closed during the wait.
    if (!*canli) co_return;
    const auto kalem = siparis_arka::barkodKalemi(cevap);
    if (kalem.urunId) {
      const qint64 id = *kalem.urunId;
      // A product found by barcode is added only if it is also in the list on offer. If it is not,
      // control falls through to the last message below.
      for (int i = 0; i < urunler_->size(); ++i)
        if (urunler_->at(i).id == id) {
          sec(i);
          Q_EMIT gonderildi();
          co_return;
        }
    }
    // The field is emptied once an answer has come, ready for the next scan. After a failed lookup
    // the code stays, so Enter can try it again.
    alan_->clear();
    const QString &ad = kalem.ad;
    // The order of the tests matters: an unknown barcode has no product either, so it must be
    // caught before the missing-price case.
    if (!kalem.kayitli)
      mesaj_ = QStringLiteral("Barkod ") + kod + QStringLiteral(" kayıtlı değil (Stok'tan ekleyin).");
    else if (!kalem.urunId)
      mesaj_ = ad + QStringLiteral(" için satış fiyatı yok: Stok'tan satış fiyatı girin.");
    else
      mesaj_ = ad + QStringLiteral(" satışa kapalı: Ürünler'den satışa açın.");
  } catch (...) {
    if (!*canli) co_return;
    mesaj_ = paketler::hataMetni(std::current_exception());
  }
  alan_->setFocus();
  ciz();
  Q_EMIT gonderildi();
}

}  // namespace detail
}  // namespace siparis_girisi
