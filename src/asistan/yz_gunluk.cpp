/*
 * Shows a foldable card with the AI's activity records and the business's standing instructions.
 * Opening the card starts oku(), which fetches both together, fills the model and the instruction
 * list and calls ciz() to derive texts and visibility from the stored state. dahaEski() appends
 * older pages below the rows already there. The list draws through a delegate that caches row
 * heights and follows the model's signals to keep them valid. Answers can arrive after the filter
 * has changed, so reads are checked for being current before they touch the card.
 */
#include "asistan/yz_gunluk.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tiklanir.h"
#include "platform/takvim_adlari.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace yz_gunluk {

QString kanalIsareti(const QString &kanal) {
  if (kanal == QLatin1String("otomatik")) return QString::fromUtf8("\u2699\uFE0F");
  if (kanal == QLatin1String("telefon")) return QStringLiteral("📞");
  if (kanal == QLatin1String("whatsapp")) return QStringLiteral("💬");
  // Any other channel, an empty one included, gets a neutral bullet.
  return QStringLiteral("•");
}

// No day stays no value, which the reads send as JSON null; 5 March 2025 becomes "2025-03-05".
std::optional<QString> gunYazi(const std::optional<QDate> &gun) {
  if (!gun) return std::nullopt;
  return gun->toString(QStringLiteral("yyyy-MM-dd"));
}

QString zamanYazi(const Json &zaman) {
  const auto t = json::msMi(zaman);
  // Besides a value that can't be read as a time, zero and negative numbers give "-", so an unset
  // time is not shown as a date in 1970.
  if (!t || !(json::gercek(zaman) > 0)) return QStringLiteral("-");
  return tema::tarihMetni(*t) + QLatin1Char(' ') + tema::saatMetni(*t);
}

}  // namespace yz_gunluk

namespace {

// Outcome of one read. A set hata means the read threw, and deger then keeps its default.
struct _YgSonuc {
  Json deger;
  std::exception_ptr hata;
};

// Turns a thrown failure into a value, so one failed read does not stop _ygOku() from collecting
// the other.
QCoro::Task<_YgSonuc> _ygDene(QCoro::Task<Json> is) {
  _YgSonuc s;
  try {
    s.deger = co_await std::move(is);
  } catch (...) {
    s.hata = std::current_exception();
  }
  co_return s;
}

// Both reads of the card, started together.
struct _YgOkuma {
  _YgSonuc kayit, yonerge;
};

QCoro::Task<_YgOkuma> _ygOku(QCoro::Task<_YgSonuc> kt, QCoro::Task<_YgSonuc> yt) {
  _YgOkuma o;
  // Waiting in turn costs no extra time: a QCoro task runs from the moment it is called, so reads
  // of 300 and 500 ms are both done after about 500 ms, not 800.
  o.kayit = co_await std::move(kt);
  o.yonerge = co_await std::move(yt);
  co_return o;
}

// The day picker put in by a test; none opens the card's own.
YzGunlukKarti::GunSecici &_ygSecici() {
  // One value for the whole process: a picker that is set serves every card until it is replaced.
  static YzGunlukKarti::GunSecici s;
  return s;
}

// The card's own day picker: opened beside the page, it leaves the event loop
// to the window and hands the day to `secildi` when "OK" is pressed.
void _ygSeciciAc(QWidget *ust, QDate baslangic, QDate en, QDate son, std::function<void(QDate)> secildi) {
  auto *d = new QDialog(ust);
  d->setObjectName(QStringLiteral("gunSecici"));
  // open() returns at once, so no caller is left to delete the dialog; it goes away by itself when
  // closed.
  d->setAttribute(Qt::WA_DeleteOnClose);
  auto *v = new QVBoxLayout(d);
  auto *t = new QCalendarWidget(d);
  t->setObjectName(QStringLiteral("takvim"));
  takvim_adlari::turkce(t);
  t->setDateRange(en, son);
  t->setSelectedDate(baslangic);
  v->addWidget(t);
  auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  b->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("tamam"));
  b->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("vazgec"));
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  v->addWidget(b);
  // The card is the context object, so the connection ends with it and secildi can't run on a
  // destroyed card. The calendar can still be read here because the dialog's deletion is deferred
  // to the event loop.
  QObject::connect(d, &QDialog::finished, ust, [t, secildi = std::move(secildi)](int sonuc) {
    if (sonuc == QDialog::Accepted) secildi(t->selectedDate());
  });
  d->setWindowModality(Qt::WindowModal);
  bilesenler::icerigeSigdir(d);
  d->open();
}

// The lines of a record's text at a width: all, or at most `enCok` with the
// last one cut with an ellipsis when more remains.
QStringList _ygSatirlar(const QString &metin, const QFont &f, int genislik, int enCok) {
  QString t = metin;
  // QTextLayout breaks lines at the Unicode line separator, not at "\n". The replacement is one
  // character for one, so positions stay the same.
  t.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout l(t, f);
  l.beginLayout();
  QStringList satirlar;
  const QFontMetrics fm(f);
  for (;;) {
    QTextLine s = l.createLine();
    if (!s.isValid()) break;
    // A view narrower than its margins gives a width of zero or less; the layout still gets at
    // least 1.
    s.setLineWidth(qMax(1, genislik));
    // Reached when one line is left to fill. With enCok 2 the second line takes the whole
    // remaining text, not just what the layout put on it; with enCok 0 this branch is never
    // entered.
    if (enCok > 0 && satirlar.size() == enCok - 1) {
      QString kalan = t.mid(s.textStart());
      const bool dahaVar = s.textStart() + s.textLength() < t.size();
      kalan.replace(QChar::LineSeparator, QLatin1Char(' '));
      // The ellipsis is added before measuring so it shows even when the joined rest fits: "a",
      // "b", "c" on separate lines with enCok 2 give "a" and "b c…".
      satirlar << (dahaVar ? fm.elidedText(kalan + QStringLiteral("…"), Qt::ElideRight, genislik)
                           : kalan.trimmed());
      break;
    }
    // The separator counts as part of the line it ends, so it is taken out before drawing.
    satirlar << t.mid(s.textStart(), s.textLength()).remove(QChar::LineSeparator);
  }
  l.endLayout();
  return satirlar;
}

int _ygGenislik(const QObject *cizici) {
  // The 20 pixels are the left and right margins of 10 that paint() takes off; a 520 pixel
  // viewport leaves 500 for text. Both must change together, or measured and drawn line breaks
  // differ.
  if (const auto *v = qobject_cast<const QListView *>(cizici->parent())) return v->viewport()->width() - 20;
  return 400;
}

}  // namespace

// ---------------------------------------------------------------- the model

int YzGunlukModeli::rowCount(const QModelIndex &ust) const {
  // The model is a flat list, so a valid parent, which is a row, has no children.
  return ust.isValid() ? 0 : int(kayitlar_.size());
}

QVariant YzGunlukModeli::data(const QModelIndex &i, int rol) const {
  if (!i.isValid() || i.row() >= kayitlar_.size()) return {};
  const asistan_arka::GunlukKaydi &k = kayitlar_[i.row()];
  switch (rol) {
    case KanalRol:
      return yz_gunluk::kanalIsareti(k.kanal);
    case ZamanRol:
      return yz_gunluk::zamanYazi(k.zamanHam);
    case Qt::DisplayRole:
    case BaslikRol:
      return k.baslik;
    case MetinRol:
      return k.metin;
    case AcikRol:
      // A null acik_ means no row is open. Without the null test, a record whose own id is null
      // would count as open.
      return !acik_.is_null() && k.kimlikHam == acik_;
    default:
      return {};
  }
}

// acik_ is left alone: it holds an id and not a row number, so an open record stays open after a
// refresh if it is still in the list.
void YzGunlukModeli::degistir(QList<asistan_arka::GunlukKaydi> kayitlar) {
  beginResetModel();
  kayitlar_ = std::move(kayitlar);
  endResetModel();
}

void YzGunlukModeli::ekle(const QList<asistan_arka::GunlukKaydi> &kayitlar) {
  // beginInsertRows needs a last row that is not before the first, which an empty page would
  // break. Adding 20 records to 50 announces rows 50 to 69.
  if (kayitlar.isEmpty()) return;
  beginInsertRows(QModelIndex(), int(kayitlar_.size()), int(kayitlar_.size() + kayitlar.size() - 1));
  kayitlar_ << kayitlar;
  endInsertRows();
}

void YzGunlukModeli::acikAyarla(const Json &id) {
  // Both the row that closes and the row that opens change height, so the old id is kept until
  // both have been signalled. A null id closes without opening another.
  const Json onceki = acik_;
  acik_ = id;
  for (int r = 0; r < kayitlar_.size(); ++r) {
    const Json &k = kayitlar_[r].kimlikHam;
    if ((!onceki.is_null() && k == onceki) || (!id.is_null() && k == id))
      Q_EMIT dataChanged(index(r), index(r));
  }
}

// ---------------------------------------------------------------- the rows

void YzGunlukCizici::izle(const QAbstractItemModel *model) {
  // boylar_ holds one height per row, with -1 for not measured yet. Qt runs slots in the order
  // they were connected, so izle() has to come before the view's setModel(), or the list could ask
  // for a height from before the change.
  const auto unut = [this] { boylar_.clear(); };
  connect(model, &QAbstractItemModel::modelReset, this, unut);
  connect(model, &QAbstractItemModel::layoutChanged, this, unut);
  connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int bas, int son) {
    // With 50 cached rows, adding rows 50 to 69 appends twenty -1 entries and keeps the heights
    // above. An insertion beyond the cache shifts nothing, and sizeHint() grows the cache when
    // needed.
    if (bas <= boylar_.size()) boylar_.insert(bas, son - bas + 1, -1);
  });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int bas, int son) {
    // The cache may be shorter than the model, so the end is clipped: with 10 entries, removing
    // rows 8 to 14 takes out 2.
    if (bas < boylar_.size()) boylar_.remove(bas, qMin(son, int(boylar_.size()) - 1) - bas + 1);
  });
  connect(model, &QAbstractItemModel::rowsMoved, this, unut);
  connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
    for (int r = a.row(); r <= b.row() && r < boylar_.size(); ++r) boylar_[r] = -1;
  });
}

// Must use the same spacing as paint(): 8 above and below, the title line, then 2 and the text
// lines. A title of 16 and two text lines of 15 give 8 + 16 + 8 + 2 + 30 = 64. A record without
// text ends after the title.
int YzGunlukCizici::olc(const QStyleOptionViewItem &o, const QModelIndex &i, int w) const {
  ++olculen_;
  const QFont &f = o.font;
  const QFontMetrics fm(f);
  int h = 8 + fm.height() + 8;
  const QString metin = i.data(YzGunlukModeli::MetinRol).toString();
  if (!metin.isEmpty()) {
    QFont k = f;
    k.setPointSizeF(f.pointSizeF() * 0.92);
    const QFontMetrics km(k);
    int satir = 1;
    // Only an open row pays for a full layout. A closed one is drawn with at most two lines, so it
    // is enough to know whether the text has a line break or is wider than the row.
    if (i.data(YzGunlukModeli::AcikRol).toBool())
      satir = int(_ygSatirlar(metin, k, w, 0).size());
    else if (metin.contains(QLatin1Char('\n')) || km.horizontalAdvance(metin) > w)
      satir = 2;
    h += 2 + satir * km.lineSpacing();
  }
  return h;
}

QSize YzGunlukCizici::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const {
  const int w = _ygGenislik(this);
  // The cached heights hold for one width and one font; a change of either forgets them all.
  if (w != boyGenisligi_ || o.font != boyYazisi_) {
    boylar_.clear();
    boyGenisligi_ = w;
    boyYazisi_ = o.font;
  }
  const int r = i.row();
  // Without a valid row there is no cache slot, so the height is measured each time.
  if (r < 0) return QSize(w, olc(o, i, w));
  // Rows are asked for in no fixed order, so the cache grows up to the requested row and marks the
  // ones skipped with -1.
  if (r >= boylar_.size()) boylar_.resize(r + 1, -1);
  if (boylar_[r] < 0) boylar_[r] = olc(o, i, w);
  return QSize(w, boylar_[r]);
}

void YzGunlukCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const {
  p->save();
  const QRect r = o.rect.adjusted(10, 8, -10, -8);
  p->setPen(tema::renk(tema::Rol::kenar));
  // The line separates a row from the one above, so the first row has none.
  if (i.row() > 0) p->drawLine(o.rect.topLeft(), o.rect.topRight());
  QFont f = o.font;
  const QFontMetrics fm(f);
  const QString on = i.data(YzGunlukModeli::KanalRol).toString() + QStringLiteral("  ") +
                     i.data(YzGunlukModeli::ZamanRol).toString() + QStringLiteral("  ");
  p->setPen(tema::renk(tema::Rol::metinIkincil));
  p->setFont(f);
  p->drawText(QRect(r.left(), r.top(), r.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter, on);
  // The title starts where the channel sign and time end, measured in the normal font they were
  // drawn with. The width left can drop below zero in a narrow list, hence the limits at 0 below.
  const int x = r.left() + fm.horizontalAdvance(on);
  QFont kalin = f;
  kalin.setBold(true);
  p->setFont(kalin);
  p->setPen(tema::renk(tema::Rol::metin));
  const QFontMetrics km(kalin);
  p->drawText(
      QRect(x, r.top(), qMax(0, r.right() - x), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
      km.elidedText(i.data(YzGunlukModeli::BaslikRol).toString(), Qt::ElideRight, qMax(0, r.right() - x)));
  const QString metin = i.data(YzGunlukModeli::MetinRol).toString();
  if (!metin.isEmpty()) {
    QFont k = f;
    k.setPointSizeF(f.pointSizeF() * 0.92);
    p->setFont(k);
    p->setPen(tema::renk(tema::Rol::metinOrta));
    const QFontMetrics gm(k);
    const QStringList satirlar =
        _ygSatirlar(metin, k, r.width(), i.data(YzGunlukModeli::AcikRol).toBool() ? 0 : 2);
    // The same gap of 2 that olc() adds between title and text.
    int y = r.top() + fm.height() + 2;
    for (const QString &s : satirlar) {
      p->drawText(QRect(r.left(), y, r.width(), gm.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, s);
      y += gm.lineSpacing();
    }
  }
  p->restore();
}

// ---------------------------------------------------------------- the card

void YzGunlukKarti::gunSeciciAyarla(GunSecici secici) { _ygSecici() = std::move(secici); }

// Returned by reference so that it can be changed. acKapa() reads it at each opening, so a new
// value takes effect the next time the card is opened, not on a running timer.
int &YzGunlukKarti::yenilemeAraligiMs() {
  static int ms = 30000;
  return ms;
}

namespace {
struct _YgKanal {
  const char *deger, *ad;
};
// The empty value stands for no filter: oku() sends it as null, and its button is named
// "kanal_hepsi".
const _YgKanal kYgKanallar[] = {
    {"", "Hepsi"}, {"otomatik", "İşler"}, {"telefon", "Telefon"}, {"whatsapp", "WhatsApp"}};
}  // namespace

// Builds every widget once, then lets ciz() set the first state; ciz() touches nearly all of them,
// so it has to come last. Nothing is read until the card is opened.
YzGunlukKarti::YzGunlukKarti(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("YzGunlukKarti"));
  // Reads of the first page and of older pages are tracked apart, so asking for an older page does
  // not drop a refresh under way.
  okumalar_ = new bilesenler::Arkada(this);
  sayfalar_ = new bilesenler::Arkada(this);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("gunlukKart"));
  ogeler::rol(kart, ogeler::Rol::kart, QStringLiteral("#gunlukKart{border-radius:12px;}"));
  dis->addWidget(kart);
  auto *v = new QVBoxLayout(kart);
  v->setContentsMargins(12, 10, 12, 10);
  v->setSpacing(8);

  auto *baslik = new bilesenler::Tiklanir<QWidget>([this] { acKapa(); }, kart);
  baslik->setObjectName(QStringLiteral("gunlukBasligi"));
  baslik_ = baslik;
  auto *bh = new QHBoxLayout(baslik);
  bh->setContentsMargins(0, 0, 0, 0);
  bh->setSpacing(6);
  ok_ = new QLabel(baslik);
  bh->addWidget(ok_);
  auto *bb = new QLabel(QStringLiteral("<b>Yapay zekâ kayıtları</b>"), baslik);
  ogeler::rol(bb, ogeler::Rol::metin);
  bh->addWidget(bb);
  auto *bn =
      new QLabel(QStringLiteral(" · yaptıkları ve konuşmaları (süresiz saklanır), yönergeleriniz"), baslik);
  bn->setWordWrap(true);
  ogeler::rol(bn, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  bh->addWidget(bn, 1);
  v->addWidget(baslik);

  govde_ = new QWidget(kart);
  auto *g = new QVBoxLayout(govde_);
  g->setContentsMargins(0, 0, 0, 0);
  g->setSpacing(8);
  auto *cizgi = new QFrame(govde_);
  cizgi->setFrameShape(QFrame::HLine);
  ogeler::rol(cizgi, ogeler::Rol::kart, QStringLiteral("max-height:1px;"));
  g->addWidget(cizgi);
  auto *yb = new QLabel(QStringLiteral("<b>Yönergeleriniz</b>"), govde_);
  ogeler::rol(yb, ogeler::Rol::metin);
  g->addWidget(yb);
  auto *yn =
      new QLabel(QStringLiteral("Yapay zekâ bundan sonraki bütün işlerinde (telefon, WhatsApp, otomatik mod, "
                                "sohbet) bunlara uyar."),
                 govde_);
  yn->setWordWrap(true);
  ogeler::rol(yn, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
  g->addWidget(yn);
  auto *gs = new QHBoxLayout;
  gs->setSpacing(8);
  girdi_ = new QLineEdit(govde_);
  girdi_->setObjectName(QStringLiteral("yonergeGirdisi"));
  girdi_->setPlaceholderText(QStringLiteral("Ör. Akşam 22'den sonra kurye çağırma"));
  girdi_->setMaxLength(500);
  // ver_ is created further down. That is fine because the signal first fires when the text
  // changes, after the constructor has finished.
  connect(girdi_, &QLineEdit::textChanged, this,
          [this] { ver_->setEnabled(!girdi_->text().trimmed().isEmpty()); });
  connect(girdi_, &QLineEdit::returnPressed, this, [this] { ekle(); });
  gs->addWidget(girdi_, 1);
  ver_ = new QPushButton(QStringLiteral("Yönerge ver"), govde_);
  ver_->setObjectName(QStringLiteral("yonergeVer"));
  ogeler::rol(ver_, ogeler::Rol::birincil);
  ver_->setEnabled(false);
  connect(ver_, &QPushButton::clicked, this, [this] { ekle(); });
  gs->addWidget(ver_);
  g->addLayout(gs);
  yonergeKutusu_ = new QFrame(govde_);
  yonergeKutusu_->setObjectName(QStringLiteral("yonergeler"));
  ogeler::rol(yonergeKutusu_, ogeler::Rol::kart, QStringLiteral("#yonergeler{border-radius:8px;}"));
  yonergeDuzeni_ = new QVBoxLayout(yonergeKutusu_);
  yonergeDuzeni_->setContentsMargins(10, 6, 10, 6);
  yonergeDuzeni_->setSpacing(4);
  g->addWidget(yonergeKutusu_);

  auto *filtre = new QWidget(govde_);
  auto *fa = new ogeler::AkisDuzeni(filtre, 6);
  for (const _YgKanal &k : kYgKanallar) {
    auto *c = new QPushButton(QString::fromUtf8(k.ad), filtre);
    const QString deger = QString::fromLatin1(k.deger);
    // The name doubles as the key: cip() and ciz() find a channel's button by comparing it, so all
    // three places must build it alike.
    c->setObjectName(QStringLiteral("kanal_") + (deger.isEmpty() ? QStringLiteral("hepsi") : deger));
    c->setCheckable(true);
    connect(c, &QPushButton::clicked, this, [this, deger] { kanalSec(deger); });
    fa->addWidget(c);
    cipler_ << c;
  }
  gunDugmesi_ = new QPushButton(filtre);
  gunDugmesi_->setObjectName(QStringLiteral("gunDugmesi"));
  ogeler::rol(gunDugmesi_, ogeler::Rol::sessiz, QStringLiteral("font-size:12px;padding:3px 10px;"));
  connect(gunDugmesi_, &QPushButton::clicked, this, [this] { gunSec(); });
  fa->addWidget(gunDugmesi_);
  enYeni_ = new QPushButton(QStringLiteral("en yeniler"), filtre);
  enYeni_->setObjectName(QStringLiteral("enYeniler"));
  ogeler::rol(enYeni_, ogeler::Rol::sonukBaglanti, QStringLiteral("font-size:12px;"));
  connect(enYeni_, &QPushButton::clicked, this, [this] { enYeniler(); });
  fa->addWidget(enYeni_);
  g->addWidget(filtre);

  durum_ = new OkumaDurumu(nullptr, govde_);
  durum_->setObjectName(QStringLiteral("kayitDurumu"));
  durum_->kenarlariAyarla(0, 0, 0, 0);
  durum_->yenidenDenemeAyarla([this] {
    okumaHatasi_.clear();
    oku();
  });
  g->addWidget(durum_);
  model_ = new YzGunlukModeli(this);
  liste_ = new QListView(govde_);
  liste_->setObjectName(QStringLiteral("kayitListesi"));
  // The heights follow the model before the list does.
  auto *cizici = new YzGunlukCizici(liste_);
  cizici->izle(model_);
  liste_->setModel(model_);
  liste_->setItemDelegate(cizici);
  liste_->setResizeMode(QListView::Adjust);
  liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  liste_->setSelectionMode(QAbstractItemView::NoSelection);
  liste_->setMaximumHeight(448);
  liste_->setMinimumHeight(120);
  ogeler::rol(liste_, ogeler::Rol::kart, QStringLiteral("border-radius:8px;"));
  connect(liste_, &QListView::clicked, this, [this](const QModelIndex &i) {
    if (!i.isValid()) return;
    const Json &id = model_->kayitlar()[i.row()].kimlikHam;
    // A click on the open record yields a null id and closes it; a click on another opens that one
    // and closes the former, since only one id is kept.
    const Json yeni = !model_->acik().is_null() && model_->acik() == id ? Json() : id;
    model_->acikAyarla(yeni);
    // The open row's height changed: the rows are laid out again.
    liste_->doItemsLayout();
  });
  g->addWidget(liste_);
  dahaEski_ = new QPushButton(QStringLiteral("Daha eski kayıtlar"), govde_);
  dahaEski_->setObjectName(QStringLiteral("dahaEski"));
  ogeler::rol(dahaEski_, ogeler::Rol::sessiz);
  connect(dahaEski_, &QPushButton::clicked, this, [this] { dahaEski(); });
  g->addWidget(dahaEski_, 0, Qt::AlignLeft);
  hataEtiketi_ = new QLabel(govde_);
  hataEtiketi_->setObjectName(QStringLiteral("gunlukHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, ogeler::Rol::hata, QStringLiteral("font-size:12px;"));
  g->addWidget(hataEtiketi_);
  v->addWidget(govde_);

  zamanlayici_ = new QTimer(this);
  connect(zamanlayici_, &QTimer::timeout, this, [this] {
    // Only the view of the newest records refreshes by itself; while a day is chosen, the timer
    // passes without a read.
    if (!gun_) oku();
  });
  ciz();
}

YzGunlukKarti::~YzGunlukKarti() { zamanlayici_->stop(); }

QPushButton *YzGunlukKarti::cip(const QString &kanal) const {
  for (QPushButton *c : cipler_)
    if (c->objectName() == QStringLiteral("kanal_") + (kanal.isEmpty() ? QStringLiteral("hepsi") : kanal))
      return c;
  // No button has this channel, so callers must expect null.
  return nullptr;
}

void YzGunlukKarti::acKapa() {
  acik_ = !acik_;
  // Stopped in both directions, so a closed card does not keep reading. On opening, the first read
  // starts at once and the timer covers the later ones.
  zamanlayici_->stop();
  ciz();
  if (acik_) {
    oku();
    zamanlayici_->start(yenilemeAraligiMs());
  }
}

quint64 YzGunlukKarti::dusurulen() const {
  // Adds the answers dropped by the two trackers to the pages that dahaEski() itself turned away.
  return okumalar_->dusurulen() + sayfalar_->dusurulen() + dusurulen_;
}

// Reads the first page for the current filter together with the instructions. A success replaces
// the whole list, so older pages added by dahaEski() have to be asked for again.
QCoro::Task<> YzGunlukKarti::oku() {
  const QString kod = kod_;
  const std::optional<QString> gun = yz_gunluk::gunYazi(gun_);
  Json kanal = kanal_.isEmpty() ? Json(nullptr) : Json(json::ss(kanal_));
  Json gunJson = gun ? Json(json::ss(*gun)) : Json(nullptr);
  // Null asks for no starting point, where dahaEski() sends the id of its last row.
  Json once = nullptr;
  QCoro::Task<Json> k =
      asistan_arka::gunlukKayitlarim(kod, std::move(kanal), std::move(gunJson), std::move(once));
  QCoro::Task<Json> y = asistan_arka::firmaKurallari(kod);
  // A newer read (a chip, a day, a refresh) started meanwhile drops this
  // answer: it belongs to another filter.
  std::optional<_YgOkuma> o = co_await bilesenler::Arkada::bekle(
      QPointer(okumalar_), _ygOku(_ygDene(std::move(k)), _ygDene(std::move(y))));
  // No value means this read was dropped, so it ends before touching any member.
  if (!o) co_return;
  const _YgSonuc &kayit = o->kayit;
  const _YgSonuc &yonerge = o->yonerge;
  // If both reads failed, the failure of the records is the one shown.
  const std::exception_ptr hata = kayit.hata ? kayit.hata : yonerge.hata;
  // Without a page the failure takes the place of the records (with "Yeniden
  // dene"); a page shown stays, with the failure in the red line under it.
  QString &hataYeri = sayfaVar_ ? hata_ : okumaHatasi_;
  if (hata) {
    hataYeri = paketler::hataMetni(hata);
  } else if ((!kayit.deger.is_array() && !kayit.deger.is_null()) ||
             (!yonerge.deger.is_array() && !yonerge.deger.is_null())) {
    hataYeri = QStringLiteral("Beklenmeyen cevap.");
  } else {
    okumaHatasi_.clear();
    // An array counts as a page even when empty, which lets ciz() tell "no records" from "nothing
    // read yet". A null answer leaves the card without a page.
    if (kayit.deger.is_array()) {
      model_->degistir(asistan_arka::gunlukKayitlari(kayit.deger));
      sayfaVar_ = true;
    } else {
      model_->degistir({});
      sayfaVar_ = false;
    }
    // A page shorter than sayfaBoyu is the last one. A full page may or may not have more behind
    // it, so the button for older records stays.
    son_ = !sayfaVar_ || model_->kayitlar().size() < yz_gunluk::sayfaBoyu;
    yonergeler_ =
        asistan_arka::firmaKuraliListesi(yonerge.deger).value_or(QList<asistan_arka::FirmaKurali>());
  }
  ciz();
  // Sent after a failed read too, so it means that a read has finished, not that records came.
  Q_EMIT okundu();
}

QCoro::Task<> YzGunlukKarti::dahaEski() {
  if (model_->kayitlar().isEmpty()) co_return;
  // The number of first-page reads started so far. If it has grown by the time the answer comes,
  // the list below may belong to another filter.
  const quint64 sira = okumalar_->baslatilan();
  // Copied, since the model's rows can be replaced during the wait.
  const Json sonId = model_->kayitlar().back().kimlikHam;
  const QString kod = kod_;
  const std::optional<QString> gun = yz_gunluk::gunYazi(gun_);
  Json kanal = kanal_.isEmpty() ? Json(nullptr) : Json(json::ss(kanal_));
  Json gunJson = gun ? Json(json::ss(*gun)) : Json(nullptr);
  Json once = sonId;
  // A second press before the first answer drops the first one.
  const std::optional<Json> cevap = co_await bilesenler::Arkada::bekle(
      QPointer(sayfalar_),
      asistan_arka::gunlukKayitlarim(kod, std::move(kanal), std::move(gunJson), std::move(once)),
      [this, sira](std::exception_ptr h) {
        // A failure is kept quiet once a newer read has started, because it concerns a list that
        // is being replaced.
        if (sira != okumalar_->baslatilan()) return;
        hata_ = paketler::hataMetni(h);
        ciz();
      });
  if (!cevap) co_return;
  const Json &c = *cevap;
  // A newer read replaced the list, or this page was already taken: the
  // answer is dropped.
  if (sira != okumalar_->baslatilan() || model_->kayitlar().isEmpty() ||
      model_->kayitlar().back().kimlikHam != sonId) {
    ++dusurulen_;
    co_return;
  }
  const QList<asistan_arka::GunlukKaydi> yeni = asistan_arka::gunlukKayitlari(c);
  model_->ekle(yeni);
  // When the total is an exact multiple of the page size, the last press brings an empty page; 0
  // is below sayfaBoyu, so the button then disappears.
  son_ = yeni.size() < yz_gunluk::sayfaBoyu;
  ciz();
  Q_EMIT okundu();
}

void YzGunlukKarti::kanalSec(const QString &kanal) {
  kanal_ = kanal;
  // Qt flips a checkable button on every click, so pressing the chosen channel again would leave
  // it unchecked; ciz() sets the checks back from kanal_. The old rows stay visible until the new
  // answer arrives.
  ciz();
  oku();
}

void YzGunlukKarti::gunSec() {
  const QDate bugun = QDate::currentDate();
  const auto secildi = [this](QDate g) {
    gun_ = g;
    // The rows belong to another day, so the card goes back to having no page. ciz() then hides
    // the list, and a failed read shows in its place rather than under it.
    sayfaVar_ = false;
    model_->degistir({});
    ciz();
    oku();
  };
  if (const GunSecici secici = _ygSecici()) {
    // This picker answers before it returns; no value means nothing was chosen, and the filter
    // stays as it was.
    if (const std::optional<QDate> g = secici(this, gun_.value_or(bugun), QDate(2025, 1, 1), bugun))
      secildi(*g);
    return;
  }
  // Returns while the dialog is still open; secildi runs later, and only if the choice is
  // confirmed. Days run from 1 January 2025 to today.
  _ygSeciciAc(this, gun_.value_or(bugun), QDate(2025, 1, 1), bugun, secildi);
}

void YzGunlukKarti::enYeniler() {
  // Clearing the day also lets the timer's refresh work again.
  gun_.reset();
  sayfaVar_ = false;
  model_->degistir({});
  ciz();
  oku();
}

QCoro::Task<> YzGunlukKarti::ekle() {
  QPointer<YzGunlukKarti> ben(this);
  const QString metin = girdi_->text();
  // The Return key gets here even while the button is disabled, so the check is needed here as
  // well. Only the test uses the trimmed text; what was typed is sent as it is.
  if (metin.trimmed().isEmpty()) co_return;
  hata_.clear();
  ciz();
  const QString kod = kod_;
  Json c;
  try {
    c = co_await asistan_arka::firmaKuraliEkle(kod, metin);
  } catch (...) {
    // The card may have been destroyed during the wait. On failure the input keeps its text, so
    // the instruction can be sent again without retyping.
    if (ben) {
      hata_ = paketler::hataMetni(std::current_exception());
      ciz();
    }
    co_return;
  }
  if (!ben) co_return;
  // Emptying the input fires textChanged, which disables the button. The answer carries the list
  // of instructions, so it replaces yonergeler_ instead of being added to it.
  girdi_->clear();
  yonergeler_ = asistan_arka::firmaKuraliListesi(c).value_or(QList<asistan_arka::FirmaKurali>());
  ciz();
}

QCoro::Task<> YzGunlukKarti::sil(Json kural) {
  QPointer<YzGunlukKarti> ben(this);
  std::optional<QList<asistan_arka::FirmaKurali>> kalan =
      co_await isletme_yz_ortak::kuralSil(kod_, std::move(kural));
  // Without a returned list, the instructions on screen stay unchanged.
  if (!ben || !kalan) co_return;
  yonergeler_ = std::move(*kalan);
  ciz();
}

void YzGunlukKarti::yonergeleriCiz() {
  // Runs before the early return below, so the old rows also go when the last instruction has been
  // deleted.
  bilesenler::duzeniBosalt(yonergeDuzeni_);
  const bool var = yonergeler_ && !yonergeler_->isEmpty();
  yonergeKutusu_->setVisible(acik_ && var);
  if (!var) return;
  for (const asistan_arka::FirmaKurali &y : std::as_const(*yonergeler_)) {
    auto *satir = new QWidget(yonergeKutusu_);
    satir->setObjectName(QStringLiteral("yonerge"));
    auto *h = new QHBoxLayout(satir);
    h->setContentsMargins(0, 2, 0, 2);
    h->setSpacing(8);
    const QString metin = y.metin;
    auto *m = new QLabel(metin, satir);
    // Instructions are free text, so markup in them must show as typed.
    m->setTextFormat(Qt::PlainText);
    m->setWordWrap(true);
    ogeler::rol(m, ogeler::Rol::metin, QStringLiteral("font-size:13px;"));
    h->addWidget(m, 1);
    if (y.kaynak == QLatin1String("yz")) {
      auto *a = new QLabel(QStringLiteral("asistan kaydetti"), satir);
      ogeler::rol(a, ogeler::Rol::ikincil, QStringLiteral("font-size:11px;"));
      h->addWidget(a);
    }
    auto *s = new QPushButton(QStringLiteral("Sil"), satir);
    s->setObjectName(QStringLiteral("yonergeSil"));
    s->setToolTip(QStringLiteral("Yönergeyi sil: ") + metin);
    ogeler::rol(s, ogeler::Rol::tehlikeCizgi, QStringLiteral("font-size:12px;border:none;padding:0 4px;"));
    // The button keeps its own copy of the id, because yonergeler_ can be replaced while the row
    // still exists.
    const Json id = y.kimlikHam;
    connect(s, &QPushButton::clicked, this, [this, id] { sil(id); });
    h->addWidget(s);
    yonergeDuzeni_->addWidget(satir);
  }
}

// Brings the whole card in line with the stored state and starts no read, so it can be called
// after any change, even on a closed card.
void YzGunlukKarti::ciz() {
  ok_->setText(acik_ ? QStringLiteral("▾") : QStringLiteral("▸"));
  govde_->setVisible(acik_);
  ver_->setEnabled(!girdi_->text().trimmed().isEmpty());
  yonergeleriCiz();
  for (QPushButton *c : cipler_) {
    const bool secili =
        c->objectName() == QStringLiteral("kanal_") + (kanal_.isEmpty() ? QStringLiteral("hepsi") : kanal_);
    c->setChecked(secili);
    ogeler::rol(c, secili ? ogeler::Rol::birincil : ogeler::Rol::sessiz,
                QStringLiteral("font-size:12px;padding:3px 10px;border-radius:12px;"));
  }
  gunDugmesi_->setText(QStringLiteral("📅 ") +
                       (gun_ ? gun_->toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("Gün")));
  enYeni_->setVisible(bool(gun_));
  // Needs a page: an empty model alone may just mean that the read is still running.
  const bool bos = sayfaVar_ && model_->kayitlar().isEmpty();
  if (!sayfaVar_ && !okumaHatasi_.isEmpty())
    durum_->hata(okumaHatasi_);
  else if (!sayfaVar_)
    durum_->yukleniyor();
  else if (bos)
    durum_->bos(gun_ ? QStringLiteral("Bu gün kayıt yok.") : QStringLiteral("Henüz kayıt yok."));
  else
    durum_->icerikGoster();
  // The exact opposite of the list's condition below, so either the status or the list is shown,
  // never both.
  durum_->setVisible(!sayfaVar_ || bos);
  liste_->setVisible(sayfaVar_ && !bos);
  dahaEski_->setVisible(sayfaVar_ && !bos && !son_);
  hataEtiketi_->setText(hata_);
  // hata_ has its own label, apart from the status above, so its message can appear together with
  // the rows.
  hataEtiketi_->setVisible(!hata_.isEmpty());
}
