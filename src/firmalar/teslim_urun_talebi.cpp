/*
 * Shows the products a firm sells with a quantity to type beside each, and sends the chosen ones
 * to it as a request. The rows are painted, not built from widgets: one real text field is shared
 * and moves to the row being edited, while typed texts live in a map keyed by product id. The
 * filter decides which items have a row, so an item's index and its row position differ and two
 * tables translate between them. Each edit calls back to the screen, which recounts the selection
 * and the total; sending blocks a second send until the answer arrives.
 */
#include "firmalar/teslim_urun_talebi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "firmalar/firmalar_arka.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_firma_parca.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"

using ogeler::Rol;
using namespace teslim_firma;
using teslim_hakedis_duzeni::tlYaz;

using teslim_urun_talebi::detail::MiktarSatirlari;

namespace {

constexpr int miktarEnFazla = 384;  // the list box with its border
constexpr int miktarYanBosluk = 12;
constexpr int miktarDikeyBosluk = 6;

// The text form of an id, used as the key for both the typed quantities and the item lookup, so
// both must go through here.
QString miktarAnahtari(const Json &id) { return teslim_ortak::yazi(id); }

QFont miktarYaziTipi(const QFont &taban, int px) {
  QFont f = taban;
  f.setPixelSize(px);
  return f;
}

}  // namespace

// ---------------------------------------------------------------- MiktarSatirlari

MiktarSatirlari::MiktarSatirlari(MiktarListesi *liste, QWidget *ust)
    : QAbstractScrollArea(ust), liste_(liste) {
  setObjectName(QStringLiteral("miktarSatirlari"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The keyboard reaches the rows through the field (Tab, the arrows).
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(false);
  verticalScrollBar()->setSingleStep(satirYuksekligi / 2);
  // Colours are looked up at each painting, so a theme change needs no more than a repaint.
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { viewport()->update(); });
}

// The height of all shown rows, capped at 382: the 384 px box less its 1 px border above and
// below. The product is taken in 64 bits so that a long list cannot overflow before the cap
// applies.
QSize MiktarSatirlari::sizeHint() const {
  const int h = std::min<qint64>(qint64(liste_->gorunen_.size()) * satirYuksekligi, miktarEnFazla - 2);
  return {360, int(h)};
}

// Three rows at most; a shorter list asks for just its own height, and an empty one for none.
QSize MiktarSatirlari::minimumSizeHint() const {
  return {160, std::min(sizeHint().height(), 3 * satirYuksekligi)};
}

// Must run whenever the shown rows or the viewport height change. The range is what does not fit:
// 500 px of rows in a 382 px viewport scroll from 0 to 118. The field is placed explicitly because
// its row can move while the scroll value stays the same.
void MiktarSatirlari::yenile() {
  const int icerik = int(std::min<qint64>(qint64(liste_->gorunen_.size()) * satirYuksekligi, INT_MAX / 2));
  QScrollBar *c = verticalScrollBar();
  c->setPageStep(viewport()->height());
  c->setRange(0, std::max(0, icerik - viewport()->height()));
  updateGeometry();
  alaniYerlestir();
  viewport()->update();
}

// Scrolls by the least amount that shows the whole row: to its top when it begins above the
// viewport, to its bottom when it ends below, otherwise not at all. A filtered-out item arrives as
// -1 and is ignored.
void MiktarSatirlari::gorunurYap(int konum) {
  if (konum < 0) return;
  QScrollBar *c = verticalScrollBar();
  const int ust = konum * satirYuksekligi;
  const int alt = ust + satirYuksekligi;
  if (ust < c->value())
    c->setValue(ust);
  else if (alt > c->value() + viewport()->height())
    c->setValue(alt - viewport()->height());
}

// In viewport coordinates, so the result lies outside the viewport for a row that is scrolled
// away.
QRect MiktarSatirlari::satirKutusu(int konum) const {
  return {0, konum * satirYuksekligi - verticalScrollBar()->value(), viewport()->width(), satirYuksekligi};
}

// Painting, placing the real field and `alanBolgesi` all use this box, which keeps the painted
// field and the real one on the same pixels. QRect's right() is one less than the true edge, hence
// the + 1: in a 360 px viewport the field ends at 348.
QRect MiktarSatirlari::alanKutusu(int konum) const {
  const QRect s = satirKutusu(konum);
  // Below the row's 1 px rule, `miktarDikeyBosluk` above and below.
  return {s.right() + 1 - miktarYanBosluk - alanGenisligi, s.top() + 1 + miktarDikeyBosluk, alanGenisligi,
          satirYuksekligi - 1 - 2 * miktarDikeyBosluk};
}

int MiktarSatirlari::konumNoktada(const QPoint &p) const {
  // Points outside are refused before the division, which rounds towards zero and could otherwise
  // take a slightly negative height for the first row.
  if (p.y() < 0 || p.y() >= viewport()->height()) return -1;
  const int k = (p.y() + verticalScrollBar()->value()) / satirYuksekligi;
  return k < liste_->gorunen_.size() ? k : -1;
}

// Puts the shared field over its row, or hides it when the row is filtered out or scrolled away.
// Hiding loses no input, since the text is already stored under the item's key.
void MiktarSatirlari::alaniYerlestir() {
  QLineEdit *a = liste_->alan_;
  // The list creates the rows before the field, so there may be no field yet.
  if (!a) return;
  const int sira = liste_->alanSirasi_;
  const int konum = sira >= 0 ? liste_->konumlar_.value(sira, -1) : -1;
  const QRect k = konum >= 0 ? alanKutusu(konum) : QRect();
  if (k.isNull() || !k.intersects(viewport()->rect())) {
    if (!a->isHidden()) a->hide();
    return;
  }
  if (a->geometry() != k) a->setGeometry(k);
  if (a->isHidden()) a->show();
}

void MiktarSatirlari::paintEvent(QPaintEvent *) {
  QPainter p(viewport());
  const auto &gorunen = liste_->gorunen_;
  if (gorunen.isEmpty()) return;
  const int ust = verticalScrollBar()->value();
  const int ilk = ust / satirYuksekligi;
  // The row cut by the bottom edge is included, and the last shown row is the limit. Painting
  // therefore costs the same however long the list is.
  const int son = std::min<int>(int(gorunen.size()) - 1, (ust + viewport()->height()) / satirYuksekligi);
  const QFont ad = miktarYaziTipi(font(), 13);
  const QFont kucuk = miktarYaziTipi(font(), 12);
  const QFontMetrics adOlcu(ad), kucukOlcu(kucuk);
  const QColor metinRengi = tema::renk(tema::Rol::metin);
  const QColor ikincil = tema::renk(tema::Rol::metinIkincil);
  const QColor sonuk = tema::renk(tema::Rol::metinSonuk);
  const QColor kenar = tema::renk(tema::Rol::kenar);
  const QColor alanKenari = tema::renk(tema::Rol::kenarKoyu);
  const QColor alanZemini = tema::renk(tema::Rol::yuzey);
  const int genislik = viewport()->width();
  for (int k = ilk; k <= son; ++k) {
    const MiktarListesi::Kalem &kalem = liste_->kalemler_[gorunen[k]];
    const QRect s = satirKutusu(k);
    if (k > 0) p.fillRect(QRect(0, s.top(), genislik, 1), kenar);
    const QRect alan = alanKutusu(k);
    const int orta = s.top() + 1;
    const int yukseklik = satirYuksekligi - 1;
    // From the right: the field, the grey text, then the name and category.
    int sagX = alan.left() - 8;
    if (!kalem.sag.isEmpty()) {
      const int w = kucukOlcu.horizontalAdvance(kalem.sag);
      p.setFont(kucuk);
      p.setPen(ikincil);
      p.drawText(QRect(sagX - w, orta, w, yukseklik), Qt::AlignRight | Qt::AlignVCenter, kalem.sag);
      sagX -= w + 8;
    }
    int x = miktarYanBosluk;
    // Can reach 0 when the grey text fills a narrow row; the name then gives way first and the
    // category is left out.
    const int adYeri = std::max(0, sagX - x);
    const QString adMetni = adOlcu.elidedText(kalem.ad, Qt::ElideRight, adYeri);
    p.setFont(ad);
    p.setPen(metinRengi);
    p.drawText(QRect(x, orta, adYeri, yukseklik), Qt::AlignLeft | Qt::AlignVCenter, adMetni);
    x += adOlcu.horizontalAdvance(adMetni) + 8;
    if (!kalem.kategori.isEmpty() && x < sagX) {
      p.setFont(kucuk);
      p.setPen(ikincil);
      p.drawText(QRect(x, orta, sagX - x, yukseklik), Qt::AlignLeft | Qt::AlignVCenter,
                 kucukOlcu.elidedText(kalem.kategori, Qt::ElideRight, sagX - x));
    }
    // The field itself; the one being typed in lies over its row.
    if (gorunen[k] == liste_->alanSirasi_ && liste_->alan_ && !liste_->alan_->isHidden()) continue;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(alanKenari);
    p.setBrush(alanZemini);
    // The half pixel inwards puts the 1 px outline on pixel centres, so it stays sharp and inside
    // the box.
    p.drawRoundedRect(QRectF(alan).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString yazili = liste_->metinler_.value(liste_->anahtarlar_[gorunen[k]]);
    p.setFont(ad);
    p.setPen(yazili.isEmpty() ? sonuk : metinRengi);
    // The 13 px taken off the width are the side margins, 6 and 7. A text that is too long loses
    // its beginning, so the end stays readable.
    p.drawText(
        alan.adjusted(6, 0, -7, 0), Qt::AlignRight | Qt::AlignVCenter,
        adOlcu.elidedText(yazili.isEmpty() ? QStringLiteral("0") : yazili, Qt::ElideLeft, alan.width() - 13));
  }
}

void MiktarSatirlari::resizeEvent(QResizeEvent *olay) {
  QAbstractScrollArea::resizeEvent(olay);
  yenile();
}

// The rows are painted from the scroll value, but the field is a real child widget and has to be
// moved along with them.
void MiktarSatirlari::scrollContentsBy(int, int) {
  alaniYerlestir();
  viewport()->update();
}

// A click anywhere on the row starts editing, not just one on its field.
void MiktarSatirlari::mousePressEvent(QMouseEvent *olay) {
  if (olay->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(olay);
  const int k = konumNoktada(olay->position().toPoint());
  if (k >= 0) liste_->duzenlemeyeGec(k);
}

bool MiktarSatirlari::viewportEvent(QEvent *olay) {
  if (olay->type() == QEvent::ToolTip) {
    auto *y = static_cast<QHelpEvent *>(olay);
    const int k = konumNoktada(y->pos());
    if (k >= 0) {
      const MiktarListesi::Kalem &kalem = liste_->kalemler_[liste_->gorunen_[k]];
      // Gives the full name, which the row may have shortened. Passing the row's box makes the tip
      // vanish when the pointer leaves that row.
      QToolTip::showText(y->globalPos(), kalem.ad, viewport(), satirKutusu(k));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(olay);
}

// ---------------------------------------------------------------- MiktarListesi

MiktarListesi::MiktarListesi(std::function<void()> degisti, QWidget *ust)
    : QWidget(ust), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("MiktarListesi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(8);
  arama_ = teslim_firma::araKutusu(
      nullptr,
      [this](const QString &) {
        suz();
        if (degisti_) degisti_();
      },
      std::nullopt, QStringLiteral("Ara"), this);
  arama_->hide();
  y->addWidget(arama_);
  // The box of the firm screens' lists: a 1 px border, corners 8.
  auto *k = new QFrame(this);
  k->setObjectName(QStringLiteral("cizgiliListe"));
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  k->setMaximumHeight(miktarEnFazla);
  auto *dis = new QVBoxLayout(k);
  dis->setContentsMargins(1, 1, 1, 1);
  dis->setSpacing(0);
  satirlar_ = new MiktarSatirlari(this, k);
  dis->addWidget(satirlar_);
  ogeler::rol(k, ogeler::Rol::saydamCerceve, QStringLiteral("QFrame#cizgiliListe{border-radius:8px;}"));
  cerceve_ = k;
  y->addWidget(k);
  // A child of the viewport, so it is clipped with the rows and `alanKutusu` can be used as its
  // geometry unchanged.
  alan_ = new QLineEdit(satirlar_->viewport());
  alan_->setObjectName(QStringLiteral("miktar"));
  alan_->setPlaceholderText(QStringLiteral("0"));
  alan_->setAlignment(Qt::AlignRight);
  alan_->setStyleSheet(QStringLiteral("font-size:13px;padding:3px 6px;"));
  alan_->hide();
  // Lets `eventFilter` see the arrows and Tab before the field handles them.
  alan_->installEventFilter(this);
  connect(alan_, &QLineEdit::textChanged, this, [this](const QString &t) {
    // Set while code, not the user, changes the text; without it, moving the field to another row
    // would count as typing.
    if (sessiz_) return;
    // An emptied field removes its entry, so the map holds only texts that are not empty.
    if (t.isEmpty())
      metinler_.remove(alanAnahtari_);
    else
      metinler_.insert(alanAnahtari_, t);
    if (degisti_) degisti_();
  });
}

// Typed quantities survive a new list because they are stored by id, not index. The field keeps
// its key and finds its item's new index, or -1 if the item is gone.
void MiktarListesi::kalemlerAyarla(QList<Kalem> kalemler) {
  kalemler_ = std::move(kalemler);
  anahtarlar_.clear();
  anahtarlar_.reserve(kalemler_.size());
  siralar_.clear();
  siralar_.reserve(kalemler_.size());
  for (const Kalem &k : std::as_const(kalemler_)) anahtarlar_ << miktarAnahtari(k.id);
  // The first item of a key holds it (an id twice shares one quantity).
  for (int i = int(kalemler_.size()) - 1; i >= 0; --i) siralar_.insert(anahtarlar_[i], i);
  alanSirasi_ = alanAnahtari_.isNull() ? -1 : siralar_.value(alanAnahtari_, -1);
  // The search box appears from nine items on. This must precede `suz`, which ignores the search
  // text while the box is hidden.
  arama_->setVisible(kalemler_.size() > 8);
  suz();
}

// Ties the shared field to an item and loads that item's stored text. With an index of -1 the
// field is hidden but still belongs to the key.
void MiktarListesi::alaniBagla(int sira, const QString &anahtar) {
  alanSirasi_ = sira;
  alanAnahtari_ = anahtar;
  const QString t = metinler_.value(anahtar);
  if (alan_->text() != t) {
    sessiz_ = true;
    alan_->setText(t);
    sessiz_ = false;
  }
  satirlar_->alaniYerlestir();
  // The row left behind must now paint its own field again, and the new row must stop doing so.
  satirlar_->viewport()->update();
}

// Returns the same widget for every id, so the pointer stands for this item only until the field
// is tied to another one.
QLineEdit *MiktarListesi::alan(const Json &id) {
  const QString k = miktarAnahtari(id);
  const int sira = siralar_.value(k, -1);
  if (sira >= 0) satirlar_->gorunurYap(konumlar_.value(sira, -1));
  alaniBagla(sira, k);
  return alan_;
}

void MiktarListesi::duzenlemeyeGec(int konum) {
  if (konum < 0 || konum >= gorunen_.size()) return;
  const int sira = gorunen_[konum];
  // Scrolled first, so that the field is already showing on its row when it takes the focus.
  satirlar_->gorunurYap(konum);
  alaniBagla(sira, anahtarlar_[sira]);
  alan_->setFocus(Qt::OtherFocusReason);
  alan_->end(false);
}

bool MiktarListesi::eventFilter(QObject *nesne, QEvent *olay) {
  if (nesne == alan_ && olay->type() == QEvent::KeyPress) {
    const auto *t = static_cast<QKeyEvent *>(olay);
    const int konum = alanSirasi_ >= 0 ? konumlar_.value(alanSirasi_, -1) : -1;
    int yeni = -1;
    // Ctrl, Alt and similar combinations go on to the field. The keypad modifier is allowed
    // because some platforms set it on the arrow keys.
    if (t->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    if (t->key() == Qt::Key_Down || (t->key() == Qt::Key_Tab && !(t->modifiers() & Qt::ShiftModifier)))
      yeni = konum + 1;
    else if (t->key() == Qt::Key_Up || t->key() == Qt::Key_Backtab)
      yeni = konum - 1;
    // Past the first or the last row Tab leaves the list as usual.
    if (konum >= 0 && yeni >= 0 && yeni < gorunen_.size()) {
      // With three rows shown, Down on position 0 goes to 1, while Tab on position 2 gives 3,
      // fails the range check and is handled as an ordinary key.
      duzenlemeyeGec(yeni);
      return true;
    }
  }
  return QWidget::eventFilter(nesne, olay);
}

QString MiktarListesi::metin(const Json &id) const { return metinler_.value(miktarAnahtari(id)); }

Json MiktarListesi::miktar(const Json &id) const { return teslim_firma::sayi(metin(id)); }

// Returns indices into all items, not row positions, so a quantity typed before a search still
// counts while its row is filtered out. Only a quantity above 0 selects an item.
QList<int> MiktarListesi::secilenler() const {
  QList<int> l;
  if (metinler_.isEmpty()) return l;
  for (int i = 0; i < kalemler_.size(); ++i) {
    const auto it = metinler_.constFind(anahtarlar_[i]);
    if (it != metinler_.cend() && json::gercek(teslim_firma::sayi(*it), 0) > 0) l << i;
  }
  return l;
}

void MiktarListesi::alanlariBosalt() {
  metinler_.clear();
  // Silenced so that listeners are told once, at the end, when both the map and the field are
  // empty.
  sessiz_ = true;
  alan_->clear();
  sessiz_ = false;
  satirlar_->viewport()->update();
  if (degisti_) degisti_();
}

// True when the item passes the filter, even if its row is scrolled out of view.
bool MiktarListesi::gorunur(const Json &id) const {
  const int sira = siralar_.value(miktarAnahtari(id), -1);
  return sira >= 0 && konumlar_.value(sira, -1) >= 0;
}

// The part of the item's field that can be seen, in this widget's coordinates; empty when the row
// is filtered out or scrolled away.
QRect MiktarListesi::alanBolgesi(const Json &id) const {
  const int sira = siralar_.value(miktarAnahtari(id), -1);
  const int konum = sira >= 0 ? konumlar_.value(sira, -1) : -1;
  if (konum < 0) return {};
  const QRect k = satirlar_->alanKutusu(konum) & satirlar_->viewport()->rect();
  if (k.isEmpty()) return {};
  return QRect(satirlar_->viewport()->mapTo(this, k.topLeft()), k.size());
}

// Rebuilds the two tables, which must stay inverse to each other. If items 1 and 3 of four match,
// `gorunen_` is {1, 3} and `konumlar_` is {-1, 0, -1, 1}.
void MiktarListesi::suz() {
  const QString yeni = teslim_firma::kucuk(arama_->isHidden() ? QString() : arama_->text().trimmed());
  const bool yeniArama = yeni != aranan_;
  aranan_ = yeni;
  gorunen_.clear();
  gorunen_.reserve(kalemler_.size());
  konumlar_.fill(-1, kalemler_.size());
  for (int i = 0; i < kalemler_.size(); ++i)
    if (yeni.isEmpty() || kalemler_[i].aranan.contains(yeni)) {
      konumlar_[i] = int(gorunen_.size());
      gorunen_ << i;
    }
  // Only a changed search returns to the top; reloading the items under the same search keeps the
  // place.
  if (yeniArama) satirlar_->verticalScrollBar()->setValue(0);
  // Out of typing the field waits on the first shown row, so Tab finds it.
  const bool yerinde = alanSirasi_ >= 0 && konumlar_.value(alanSirasi_, -1) >= 0;
  // A field with the focus stays with its item even when the filter removes the row, so the text
  // being typed is not swapped for another item's.
  if (!yerinde && !alan_->hasFocus() && !gorunen_.isEmpty())
    alaniBagla(gorunen_[0], anahtarlar_[gorunen_[0]]);
  satirlar_->yenile();
}

QWidget *miktarKutusu(const QList<QWidget *> &cocuklar) {
  QWidget *k = beyazKutu(cocuklar);
  // Drops any graphics effect on the box; with one set, Qt would draw the box and all its children
  // through it at each repaint.
  k->setGraphicsEffect(nullptr);
  return k;
}

// ---------------------------------------------------------------- UrunTalebi

UrunTalebi::UrunTalebi(QString isletmeKodu, QString firmaKodu, QWidget *ust)
    : QWidget(ust), RpcDurumu(std::move(isletmeKodu)), firma_(std::move(firmaKodu)) {
  setObjectName(QStringLiteral("UrunTalebi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  QWidget *mesaj = mesajAlani(nullptr);
  liste_ = new MiktarListesi([this] { guncelle(); });
  gonder_ = markaDugme(QStringLiteral("Talep gönder"), [this] { [[maybe_unused]] auto t = gonder(); });
  gonder_->setObjectName(QStringLiteral("talepGonder"));
  ozet_ = duzYazi({}, Rol::metin, QStringLiteral("font-size:13px;"), QStringLiteral("ozet"));
  auto *alt = new QWidget;
  auto *ay = new QHBoxLayout(alt);
  ay->setContentsMargins(0, 0, 0, 0);
  ay->setSpacing(12);
  ay->addWidget(gonder_);
  ay->addWidget(ozet_);
  ay->addStretch(1);
  y->addWidget(miktarKutusu({mesaj, baslikYazi(QStringLiteral("Ürün talep et")), liste_, alt}));
  guncelle();
  // The coroutine starts at once and runs on after its task object is dropped.
  [[maybe_unused]] auto t = yukle();
}

QCoro::Task<> UrunTalebi::yukle() {
  // The widget may be destroyed while the call runs, so no member may be touched after the wait
  // until this pointer has been checked.
  QPointer<UrunTalebi> ben(this);
  Json a = json::nesne("h", json::ss(firma_));
  const auto s = co_await cagir(&firmalar_arka::satisUrunleriniOku, std::move(a));
  if (!ben) co_return;
  // A failed call leaves an empty list.
  urunleriAyarla(s ? teslim_firma::liste(s->veri) : Json::array());
}

void UrunTalebi::urunleriAyarla(Json urunler) {
  urunler_ = teslim_firma::liste(urunler);
  kayitlar_ = firmalar_arka::satisUrunleri(*urunler_);
  QList<MiktarListesi::Kalem> l;
  // Every record becomes exactly one item, in the same order: `toplam` uses an item's index to
  // look up its price in `kayitlar_`, so skipping or sorting here would misprice the total.
  for (const firmalar_arka::SatisUrunu &u : kayitlar_) {
    MiktarListesi::Kalem k;
    k.id = u.id;
    k.ad = u.ad;
    k.kategori = u.kategori;
    k.sag = tlYaz(Json(u.fiyat));
    // Lowercased by the same function as the search text. The barcode can be searched although the
    // row does not show it.
    k.aranan = kucuk(k.ad + QLatin1Char(' ') + k.kategori + QLatin1Char(' ') + u.barkod);
    l << k;
  }
  liste_->kalemlerAyarla(std::move(l));
  guncelle();
}

Json UrunTalebi::kalemler() const {
  Json l = Json::array();
  for (int i : liste_->secilenler()) {
    const auto &k = liste_->kalemler()[i];
    l.push_back(json::nesne("urunId", k.id, "adet", liste_->miktar(k.id)));
  }
  return l;
}

// Price times quantity over the selection: 2 at 12.50 and 3 at 4.00 give 37. It is for display;
// the request carries ids and quantities, no prices.
double UrunTalebi::toplam() const {
  double t = 0;
  if (!urunler_) return 0;
  for (int i : liste_->secilenler()) {
    const auto &k = liste_->kalemler()[i];
    t += kayitlar_[i].fiyat * json::gercek(liste_->miktar(k.id), 0);
  }
  return t;
}

// Must follow every change of the quantities, the products or `mesgul_`, as the button and the
// summary are set nowhere else. The count is of product lines, not pieces.
void UrunTalebi::guncelle() {
  const int n = int(liste_->secilenler().size());
  gonder_->setEnabled(n > 0 && !mesgul_);
  ozet_->setVisible(n > 0);
  if (n > 0) ozet_->setText(QString::number(n) + QStringLiteral(" kalem · ") + tlYaz(Json(toplam())));
}

QCoro::Task<> UrunTalebi::gonder() {
  Json l = kalemler();
  if (l.empty() || mesgul_) co_return;
  QPointer<UrunTalebi> ben(this);
  // One request per press: the button waits for the answer.
  mesgul_ = true;
  guncelle();
  Json a = json::nesne("h", json::ss(firma_), "kalemler", std::move(l));
  std::optional<QString> basari =
      QStringLiteral("Talep gönderildi; karşı firmanın Siparişler'ine düştü, sizin Satın alma'nıza yazıldı.");
  const auto s = co_await cagir(&firmalar_arka::urunTalebiGonder, std::move(a), std::move(basari));
  if (!ben) co_return;
  // Cleared before the fields are emptied, since that already calls `guncelle`. After a failure
  // the quantities stay for another try, and the last `guncelle` enables the button again.
  mesgul_ = false;
  if (s) liste_->alanlariBosalt();
  guncelle();
}
