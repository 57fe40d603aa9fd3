/*
 * Draws the advert panel of a business's settings: its balance, a form for a new advert, and its
 * adverts with their figures and a stop button. The text fields and the catalogue model live as
 * long as the panel, while _ciz throws the other widgets away and builds them anew from the
 * members, so whatever must survive a redraw has to be kept in a member. Loading, sending and
 * stopping are coroutines that replace veri_ with the answer or set hata_, then redraw. Ticks and
 * discounts are held by product id in KatalogModeli; the list, its delegate and gonderilecek all
 * read them there.
 */
#include "isletme_ayar/isletme_ayar_para_reklam.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "isletme_ayar/isletme_ayar_arka.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ogeler/tam_boy_liste.h"
#include "tema/tema.h"
#include "veri/reklam_onayi.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"

namespace ooo = isletme_ayar_odeme_ortak;

namespace reklam_ver {

// The one reading of typed numbers: the estimate, the amount on the send button, the discounted
// prices and the JSON that is sent go through it, so they agree on what a text means.
double sayi(const QString &metin) { return ooo::sayiCozGercek(json::ss(metin)); }

// Whole views the budget pays for, rounded down: "300" at "0.25" gives 1200, and "1" at "0.3"
// gives 3. The test is written as !(u > 0) so that a NaN fee gives 0 along with zero and negative
// ones.
qint64 tahmin(const QString &butce, const QString &ucret) {
  const double u = sayi(ucret);
  if (!(u > 0)) return 0;
  const double v = std::floor(sayi(butce) / u);
  // Converting a double that does not fit into qint64 is undefined, so infinite, NaN and huge
  // results become 0 before the cast. The bound also lies under 2^53, up to which a double holds
  // whole numbers exactly.
  return std::isfinite(v) && std::fabs(v) < 9e15 ? qint64(v) : 0;
}

// Joins scope, approval state, rejection note and closing reason into one plain line. A regional
// advert for İzmir that is approved but no longer active, with no reason recorded, reads "bölgesel
// (İzmir) · ✓ yayında · kapalı". The caller escapes the result before putting it into rich text.
QString durumMetni(const isletme_ayar_arka::Reklam &r) {
  QString kapsam = QStringLiteral("ulusal");
  if (r.bolgesel) {
    kapsam = QStringLiteral("bölgesel");
    if (r.il) kapsam += QStringLiteral(" (") + *r.il + QLatin1Char(')');
  }
  const QString &onay = r.onay;
  const reklam_onayi::Onay durum = reklam_onayi::oku(onay);
  // Starts as the raw approval text, so a state that matches none of the three cases below is
  // still shown as it came.
  QString onayMetni = onay;
  if (durum == reklam_onayi::Onay::bekliyor) onayMetni = QStringLiteral("⏳ onay bekliyor");
  if (durum == reklam_onayi::Onay::onayli) onayMetni = QStringLiteral("✓ yayında");
  if (durum == reklam_onayi::Onay::reddedildi) onayMetni = QStringLiteral("⛔ reddedildi");
  QString s = kapsam + QStringLiteral(" · ") + onayMetni;
  const QString retNotu = r.redNotu.trimmed();
  if (!retNotu.isEmpty()) s += QStringLiteral(" — ") + retNotu;
  // Only an approved advert gets the closing reason; for a waiting or rejected one the approval
  // text already tells why it is not running.
  if (durum == reklam_onayi::Onay::onayli && !r.aktif) {
    const QString &neden = r.kapanmaNedeni;
    s += QStringLiteral(" · ") + (neden.isEmpty() ? QStringLiteral("kapalı") : neden);
  }
  return s;
}

// The figures under an advert. The counts and the rate decide whether a part appears, while the
// text members supply what is written: three products with a rate of 10, whose text is "10", end
// the line with " · 3 ürün %10".
QString rakamlar(const isletme_ayar_arka::Reklam &r) {
  QString s = QStringLiteral("bütçe ") + ooo::tlKurus(r.butce) + QStringLiteral(" · harcanan ") +
              ooo::tlKurus(r.harcanan) + QStringLiteral(" · kalan ") + ooo::tlKurus(r.kalan) +
              QStringLiteral(" · ") + r.izleme + QStringLiteral(" izleme, ") + r.kisi +
              QStringLiteral(" kişi");
  if (r.sikayetSayisi > 0) s += QStringLiteral(" · ⚠ ") + r.sikayet + QStringLiteral(" şikâyet");
  if (r.urunSayisi > 0) {
    s += QStringLiteral(" · ") + QString::number(r.urunSayisi) + QStringLiteral(" ürün");
    if (r.indirimOrani > 0) s += QStringLiteral(" %") + r.indirim;
  }
  return s;
}

// ------------------------------------------------------------ catalogue

int KatalogModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : satirlar_.size(); }

// Position of the product in the selection, or -1 when it is not ticked. It is searched by id and
// not by row, so the answer does not depend on where the product stands in the catalogue.
int KatalogModeli::_sira(qint64 id) const {
  for (int i = 0; i < secilen_.size(); ++i)
    if (secilen_[i].first == id) return i;
  return -1;
}

bool KatalogModeli::secili(qint64 id) const { return _sira(id) >= 0; }

// Text, heading flag and id are answered for each line; the roles after the first switch concern
// products only. Tick, discount and price are worked out from the selection at each call, so a
// change needs only a dataChanged and no stored copy to update.
QVariant KatalogModeli::data(const QModelIndex &i, int rol) const {
  if (!i.isValid() || i.row() >= satirlar_.size()) return {};
  const Satir &s = satirlar_[i.row()];
  switch (rol) {
    case Qt::DisplayRole:
      return s.metin;
    case BaslikRol:
      return s.baslik;
    case IdRol:
      return s.id;
    default:
      break;
  }
  // A heading has no id of its own to look up, so it leaves before the selection is searched.
  if (s.baslik) return {};
  const int sira = _sira(s.id);
  switch (rol) {
    case Qt::CheckStateRole:
      return sira >= 0 ? Qt::Checked : Qt::Unchecked;
    case IndirimRol:
      return sira >= 0 ? secilen_[sira].second : QString();
    // The price shown behind a ticked product. Its own discount wins and 0 falls back to the
    // general one: at a price of 200 and a general 10, an own 0 gives 180 and an own 25 gives 150.
    // The text is empty when the product is unticked, has no price, or the resulting rate is not
    // above zero.
    case IndirimliRol: {
      if (sira < 0 || !s.fiyat) return QString();
      const double kendi = sayi(secilen_[sira].second);
      const double oran = kendi != 0 ? kendi : genel_;
      if (!(oran > 0)) return QString();
      return ooo::tlKurus(Json(*s.fiyat * (1 - oran / 100)));
    }
    case Qt::ToolTipRole:
      return sira >= 0 ? QVariant() : QVariant(QStringLiteral("Reklamda indirimli fiyatla göster"));
    default:
      return {};
  }
}

// Headings stay enabled but are not checkable; ReklamKatalogListesi::edit relies on the missing
// checkable flag to leave them alone.
Qt::ItemFlags KatalogModeli::flags(const QModelIndex &i) const {
  if (!i.isValid() || i.row() >= satirlar_.size()) return Qt::NoItemFlags;
  if (satirlar_[i.row()].baslik) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
}

// Entry point for the view: the list sends ticks and the delegate sends discount texts. Both are
// passed on by product id, so the methods below do the notifying and no dataChanged is emitted
// here. True means the role was handled, even if the value was the same.
bool KatalogModeli::setData(const QModelIndex &i, const QVariant &deger, int rol) {
  if (!i.isValid() || i.row() >= satirlar_.size() || satirlar_[i.row()].baslik) return false;
  const qint64 id = satirlar_[i.row()].id;
  if (rol == Qt::CheckStateRole) {
    sec(id, deger.toInt() == Qt::Checked);
    return true;
  }
  if (rol == IndirimRol) {
    indirimAyarla(id, deger.toString());
    return true;
  }
  return false;
}

// Flattens the categories into one list, each heading followed by its products. The selection is
// left untouched, and as it is held by id, ticks made earlier apply again to the new rows.
void KatalogModeli::katalogAyarla(const QList<isletme_ayar_arka::KatalogKategorisi> &katalog) {
  beginResetModel();
  satirlar_.clear();
  satirNo_.clear();
  urunSayisi_ = 0;
  for (const isletme_ayar_arka::KatalogKategorisi &kat : katalog) {
    Satir b;
    b.baslik = true;
    b.metin = kat.ad;
    satirlar_ << b;
    for (const isletme_ayar_arka::KatalogUrunu &u : kat.urunler) {
      Satir s;
      s.id = u.id;
      s.metin = u.ad;
      if (u.fiyat) {
        s.metin += QStringLiteral(" · ") + ooo::tlKurus(Json(*u.fiyat));
        s.fiyat = u.fiyat;
      }
      // The size before the append is the row the product is about to get, so this line must stay
      // ahead of the append. An id collects several rows when the product stands in more than one
      // category.
      satirNo_[s.id] << satirlar_.size();
      satirlar_ << s;
      ++urunSayisi_;
    }
  }
  endResetModel();
}

// Repaints each row that shows the product. An id that is not in the catalogue has no rows, so
// nothing is emitted.
void KatalogModeli::_satirlariBildir(qint64 id) {
  for (int r : satirNo_.value(id)) Q_EMIT dataChanged(index(r), index(r));
}

// Ticks or unticks a product; asking for the state it already has does nothing and emits nothing.
// A newly ticked product starts with "0", which means the general discount applies.
void KatalogModeli::sec(qint64 id, bool secili) {
  const int sira = _sira(id);
  if ((sira >= 0) == secili) return;
  if (secili)
    secilen_.append({id, QStringLiteral("0")});
  else
    secilen_.removeAt(sira);
  // The selection is already changed here, which matters because secimDegisti makes the panel open
  // the discount field, and that field reads its first text from the model.
  _satirlariBildir(id);
  Q_EMIT secimDegisti(id, secili);
}

// Keeps the text as typed; it is turned into a number only for the price and for sending. When the
// product stands in several rows, the notice also carries the text to the fields in the other
// rows.
void KatalogModeli::indirimAyarla(qint64 id, const QString &metin) {
  const int sira = _sira(id);
  // An unchanged text stops here. This ends the circle of field, model, dataChanged and field
  // again after one round.
  if (sira < 0 || secilen_[sira].second == metin) return;
  secilen_[sira].second = metin;
  _satirlariBildir(id);
}

// The comparison is between numbers, so typing "10" and then "10.0" need not repaint anything if
// both read as 10.
void KatalogModeli::genelIndirimAyarla(const QString &metin) {
  const double g = sayi(metin);
  if (g == genel_) return;
  genel_ = g;
  // Only the ticked products show a discounted price.
  for (const auto &[id, _] : secilen_) _satirlariBildir(id);
}

void KatalogModeli::secimiBosalt() {
  // The selection is emptied before the first notice, so that a row asked for its data during the
  // loop already reports itself unticked. The loop runs over the old list, which also tells whose
  // fields must close.
  const QList<std::pair<qint64, QString>> eski = std::exchange(secilen_, {});
  for (const auto &[id, _] : eski) {
    _satirlariBildir(id);
    Q_EMIT secimDegisti(id, false);
  }
}

}  // namespace reklam_ver

namespace {

// The first of each pair is the key that is kept in isTurleri_ and sent; the second is only the
// label of the tick box.
const QList<std::pair<QString, QString>> &_reklamIsTurleri() {
  static const QList<std::pair<QString, QString>> t{{QStringLiteral("kurye"), QStringLiteral("Kurye")},
                                                    {QStringLiteral("sofor"), QStringLiteral("Şoför")},
                                                    {QStringLiteral("garson"), QStringLiteral("Garson")},
                                                    {QStringLiteral("mutfak"), QStringLiteral("Mutfak")},
                                                    {QStringLiteral("kasa"), QStringLiteral("Kasa")},
                                                    {QStringLiteral("depo"), QStringLiteral("Depo")},
                                                    {QStringLiteral("uretim"), QStringLiteral("Üretim")},
                                                    {QStringLiteral("usta"), QStringLiteral("Usta")},
                                                    {QStringLiteral("satis"), QStringLiteral("Satış")},
                                                    {QStringLiteral("temizlik"), QStringLiteral("Temizlik")},
                                                    {QStringLiteral("guvenlik"), QStringLiteral("Güvenlik")},
                                                    {QStringLiteral("buro"), QStringLiteral("Büro / ofis")},
                                                    {QStringLiteral("diger"), QStringLiteral("Diğer")}};
  return t;
}

// A label above a field, with an optional small note behind the label.
QWidget *_etiketli(const QString &etiket, QWidget *alan, QWidget *ust, QWidget *not_ = nullptr) {
  auto *w = new QWidget(ust);
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  auto *bas = new QWidget(w);
  auto *by = new QHBoxLayout(bas);
  by->setContentsMargins(0, 0, 0, 0);
  by->setSpacing(6);
  // Without wrapping the label keeps to one line, so the note can stand right behind it.
  auto *e = ayar_ortak::yazi(etiket, bas, QStringLiteral("font-size:13pt;"));
  e->setWordWrap(false);
  by->addWidget(e);
  if (not_) {
    not_->setParent(bas);
    by->addWidget(not_);
  }
  by->addStretch();
  y->addWidget(bas);
  // The field may come from the hidden store, where _ciz has put it. The layout wrapper takes it
  // over, and since it was hidden explicitly it needs the show() to appear again.
  alan->setParent(w);
  alan->show();
  y->addWidget(alan);
  return w;
}

// A bordered group box. The object name is used in the style selector, so the rounded border stays
// on this frame and does not spread to frames inside it. Callers cast layout() to QVBoxLayout, so
// the layout made here must stay of that type.
QFrame *_gri(QWidget *ust, const QString &ad) {
  auto *f = new QFrame(ust);
  f->setObjectName(ad);
  ogeler::rol(f, ogeler::Rol::zeminCerceve, QStringLiteral("QFrame#%1{border-radius:8px;}").arg(ad));
  auto *y = new QVBoxLayout(f);
  y->setContentsMargins(10, 10, 10, 10);
  y->setSpacing(4);
  return f;
}

// The catalogue's lines: a category's heading in the quiet text colour; a
// product with its tick and name, and once ticked the field of its own
// discount (a persistent editor), "%" and the discounted price.
class ReklamKatalogCizici : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  struct Yerler {
    QRect kutu, ad, alan, yuzde, fiyat;
  };

  // The places in a product's line; the name's width follows its text.
  static Yerler yerler(const QRect &r, const QFontMetrics &fm, const QString &ad) {
    // Lays out box, name, discount field, percent sign and price from left to right. For a row at
    // 0, 400 wide and 30 high, with a name 100 wide, the box starts at 4, the name at 28 and the
    // field at 138. A long name is cut at 160 there, since 240 is set aside for the rest.
    // QRect::right() is the last pixel inside, hence the odd-looking gaps.
    Yerler y;
    const int kutu = 16;
    y.kutu = QRect(r.left() + 4, r.top() + (r.height() - kutu) / 2, kutu, kutu);
    const int adEn = qMin(fm.horizontalAdvance(ad), qMax(40, r.width() - 240));
    y.ad = QRect(y.kutu.right() + 9, r.top(), adEn, r.height());
    y.alan = QRect(y.ad.right() + 11, r.top() + 2, 56, r.height() - 4);
    y.yuzde = QRect(y.alan.right() + 5, r.top(), fm.horizontalAdvance(QLatin1Char('%')), r.height());
    y.fiyat = QRect(y.yuzde.right() + 7, r.top(), qMax(0, r.right() - y.yuzde.right() - 7), r.height());
    return y;
  }

  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    p->save();
    const QRect r = o.rect;
    const QString metin = i.data(Qt::DisplayRole).toString();
    if (i.data(reklam_ver::KatalogModeli::BaslikRol).toBool()) {
      p->setFont(isletme_ayar_liste::yaziTipi(o.font, 11));
      p->setPen(tema::renk(tema::Rol::metinIkincil));
      p->drawText(r.adjusted(2, 0, -2, -2), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, metin);
      p->restore();
      return;
    }
    const bool secili = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const Yerler y = yerler(r, o.fontMetrics, metin);
    // The tick box is only drawn, not a real widget; the clicks on it are handled by
    // ReklamKatalogListesi::edit for the whole line.
    QStyleOptionButton c;
    c.rect = y.kutu;
    c.state = QStyle::State_Enabled | (secili ? QStyle::State_On : QStyle::State_Off);
    if (o.state & QStyle::State_MouseOver) c.state |= QStyle::State_MouseOver;
    const QWidget *w = o.widget;
    (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorCheckBox, &c, p, w);
    p->setFont(o.font);
    p->setPen(tema::renk(tema::Rol::metin));
    // yerler caps the width of the name, so a longer text is shortened with an ellipsis instead of
    // running under the discount field.
    p->drawText(y.ad, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                o.fontMetrics.elidedText(metin, Qt::ElideRight, y.ad.width()));
    if (secili) {
      p->drawText(y.yuzde, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%"));
      const QString fiyat = i.data(reklam_ver::KatalogModeli::IndirimliRol).toString();
      if (!fiyat.isEmpty()) {
        QFont k = o.font;
        k.setBold(true);
        p->setFont(k);
        p->setPen(tema::renk(tema::Rol::basariKoyu));
        p->drawText(y.fiyat, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fiyat);
      }
    }
    p->restore();
  }

  // The width is left at 0 because only the height matters in this vertical list. Both heights are
  // computed again in _form to size the list, so a change here must be made there too.
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    if (i.data(reklam_ver::KatalogModeli::BaslikRol).toBool())
      return {0, QFontMetrics(isletme_ayar_liste::yaziTipi(o.font, 11)).height() + 8};
    return {0, urunYuksekligi(o.fontMetrics)};
  }

  // A product's line is as tall as the field of its discount.
  int urunYuksekligi(const QFontMetrics &fm) const {
    // Measures a sample field once and keeps the result for the life of the delegate. Polishing
    // comes first because the style sheet can change the size hint. A negative value marks the
    // height as not yet measured.
    if (alanYuksekligi_ < 0) {
      ooo::AyarKutusu ornek(_alanAyari());
      ornek.ensurePolished();
      alanYuksekligi_ = ornek.sizeHint().height();
    }
    // The extra 4 is what yerler takes off again for the field, 2 above and 2 below, so the field
    // gets its full natural height.
    return qMax(fm.height() + 10, alanYuksekligi_ + 4);
  }

  // Makes the discount field of one ticked product. The view calls this when _editorleriAc opens a
  // persistent editor, and sets the first text through setEditorData.
  QWidget *createEditor(QWidget *ust, const QStyleOptionViewItem &, const QModelIndex &i) const override {
    auto *k = new ooo::AyarKutusu(_alanAyari(), ust);
    k->setObjectName(QStringLiteral("urunIndirimi:") +
                     QString::number(i.data(reklam_ver::KatalogModeli::IdRol).toLongLong()));
    k->setToolTip(QStringLiteral("Bu ürüne özel indirim % (0: genel)"));
    // createEditor is const, but emitting the delegate's signal needs a non-const object.
    auto *ben = const_cast<ReklamKatalogCizici *>(this);
    // Each keystroke is committed at once, so the price beside the field follows the typing.
    // Otherwise the text would reach the model only when the view decides the editing is over.
    connect(k->satirAlani(), &QLineEdit::textChanged, k, [ben, k] { Q_EMIT ben->commitData(k); });
    return k;
  }

  void setEditorData(QWidget *editor, const QModelIndex &i) const override {
    auto *k = static_cast<ooo::AyarKutusu *>(editor);
    const QString m = i.data(reklam_ver::KatalogModeli::IndirimRol).toString();
    // The field keeps its cursor while its own text comes back; a text from
    // the model is not sent back to it.
    if (k->metin() == m) return;
    const QSignalBlocker sessiz(k->satirAlani());
    k->metinAyarla(m);
  }

  void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override {
    m->setData(i, static_cast<ooo::AyarKutusu *>(editor)->metin(), reklam_ver::KatalogModeli::IndirimRol);
  }

  // Uses the same geometry as paint, so the field sits exactly in the gap left between name and
  // percent sign, and follows when the row is resized or scrolled.
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &o,
                            const QModelIndex &i) const override {
    editor->setGeometry(yerler(o.rect, o.fontMetrics, i.data(Qt::DisplayRole).toString()).alan);
  }

 private:
  // Shared by the real field and the measured sample, so the row height fits the field that is
  // later placed in it. The width matches the 56 in yerler.
  static ooo::AyarKutusu::Ayar _alanAyari() {
    ooo::AyarKutusu::Ayar a;
    a.sayisal = true;
    a.en = 56;
    return a;
  }
  mutable int alanYuksekligi_ = -1;
};

// The catalogue's list: a press on a product's line or Space on it ticks or
// unticks it. The view would hand a press on a ticked line to its field, so
// the presses are taken before it.
class ReklamKatalogListesi : public QListView {
 public:
  using QListView::QListView;

 protected:
  // The view passes its mouse and key events through here before it thinks of editing. Returning
  // true tells it that the event is used up.
  bool edit(const QModelIndex &i, EditTrigger tetik, QEvent *e) override {
    // Headings, invalid places and calls without an event keep the normal behaviour.
    if (!e || !i.isValid() || !(i.flags() & Qt::ItemIsUserCheckable)) return QListView::edit(i, tetik, e);
    bool cevir = false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // The press only claims the event; the tick turns on release. Turning it in both places
        // would undo itself within a single click.
        return static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
      case QEvent::MouseButtonRelease:
        cevir = static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton;
        break;
      case QEvent::KeyPress: {
        const int t = static_cast<QKeyEvent *>(e)->key();
        cevir = t == Qt::Key_Space || t == Qt::Key_Select;
        break;
      }
      default:
        break;
    }
    if (!cevir) return QListView::edit(i, tetik, e);
    const bool secili = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The new state goes through the model, which repaints the rows and emits secimDegisti, so the
    // discount field opens or closes as a result of this call.
    return model()->setData(i, secili ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
};

}  // namespace

// Makes the lasting parts first, then draws, then starts the two reads. They run independently and
// may finish in either order; each redraws by itself, so the panel is shown at once and fills up
// later.
ReklamVerKutusu::ReklamVerKutusu(QString kod, QWidget *ust) : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("ReklamVerKutusu"));
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  govde_ = new QWidget(this);
  dis->addWidget(govde_);
  // Hidden home of the text fields between redraws. Fields resting here keep their text, cursor
  // and connections while the visible tree is replaced.
  depo_ = new QWidget(this);
  depo_->hide();
  katalog_ = new reklam_ver::KatalogModeli(this);
  connect(katalog_, &reklam_ver::KatalogModeli::secimDegisti, this, &ReklamVerKutusu::_editorleriAc);
  QPointer<ReklamVerKutusu> ben(this);
  // A keystroke in the title, the budget or the fee updates the estimate and
  // the send button; one in the general discount the ticked lines' prices.
  const auto tahmin = [ben](const QString &) {
    if (ben) ben->_tahminGuncelle();
  };
  const auto genel = [ben](const QString &m) {
    if (ben) ben->katalog_->genelIndirimAyarla(m);
  };
  // Builds one field in the hidden store and lists it under its name. The first text is set before
  // the field is added to alanlar_, so a callback fired by it cannot yet find the field;
  // _tahminGuncelle guards against that.
  auto yeni = [&](const QString &ad, const QString &ipucu, bool sayisal, int satir, std::optional<int> enCok,
                  const QString &ilk, std::function<void(const QString &)> izle) {
    ooo::AyarKutusu::Ayar a;
    a.ipucu = ipucu;
    a.sayisal = sayisal;
    a.satir = satir;
    a.enCokUzunluk = enCok;
    a.degisti = std::move(izle);
    auto *k = new ooo::AyarKutusu(a, depo_);
    k->setObjectName(QStringLiteral("reklam:") + ad);
    k->metinAyarla(ilk);
    alanlar_.append({ad, k});
  };
  yeni(QStringLiteral("baslik"), QStringLiteral("ör. Dürüm haftası"), false, 1, 80, {}, tahmin);
  yeni(QStringLiteral("metin"), {}, false, 2, 600, {}, {});
  yeni(QStringLiteral("gorsel"), QStringLiteral("https://…/resim.jpg"), false, 1, std::nullopt, {}, {});
  yeni(QStringLiteral("baglanti"), QStringLiteral("https://"), false, 1, std::nullopt, {}, {});
  yeni(QStringLiteral("butce"), {}, true, 1, std::nullopt, QStringLiteral("300"), tahmin);
  yeni(QStringLiteral("ucret"), {}, true, 1, std::nullopt, QStringLiteral("0.25"), tahmin);
  yeni(QStringLiteral("indirim"), {}, true, 1, std::nullopt, QStringLiteral("0"), genel);
  _ciz();
  _oku();
  _katalogOku();
}

ReklamVerKutusu::~ReklamVerKutusu() = default;

// Null for an unknown name. The callers in this class use the result without checking, so the
// names they ask for must match those given in the constructor.
ooo::AyarKutusu *ReklamVerKutusu::alan(const QString &ad) const {
  for (const auto &[a, k] : alanlar_)
    if (a == ad) return k;
  return nullptr;
}

// Collects the form into the JSON for sending. Numbers are sent as numbers, not as typed text, and
// a ticked product whose own discount is 0 is sent with that 0. An empty list of job kinds stands
// for everyone, as the form says.
Json ReklamVerKutusu::gonderilecek() const {
  Json v = Json::object();
  v["baslik"] = json::ss(alan(QStringLiteral("baslik"))->metin());
  v["metin"] = json::ss(alan(QStringLiteral("metin"))->metin());
  v["gorsel"] = json::ss(alan(QStringLiteral("gorsel"))->metin());
  v["baglanti"] = json::ss(alan(QStringLiteral("baglanti"))->metin());
  v["kapsam"] = json::ss(kapsam_);
  v["butce"] = reklam_ver::sayi(alan(QStringLiteral("butce"))->metin());
  v["izlemeUcreti"] = reklam_ver::sayi(alan(QStringLiteral("ucret"))->metin());
  // Fixed for each advert; the estimate text in _tahminGuncelle names the same 15 seconds and has
  // to change with it.
  v["sureSn"] = 15;
  v["indirim"] = reklam_ver::sayi(alan(QStringLiteral("indirim"))->metin());
  Json u = Json::array();
  for (const auto &[id, indirim] : katalog_->secilenler()) {
    Json m = Json::object();
    m["id"] = id;
    m["indirim"] = reklam_ver::sayi(indirim);
    u.push_back(m);
  }
  v["urunler"] = u;
  Json hedef = Json::object();
  Json turler = Json::array();
  for (const QString &t : isTurleri_) turler.push_back(json::ss(t));
  hedef["isTurleri"] = turler;
  hedef["cinsiyet"] = json::ss(cinsiyet_);
  v["hedef"] = hedef;
  return v;
}

// Opening and closing only flips the flag and redraws. The fields, ticks and targets stay as they
// were, so a form closed with Vazgeç comes back with its contents.
void ReklamVerKutusu::formAyarla(bool acik) {
  formAcik_ = acik;
  _ciz();
}

void ReklamVerKutusu::urunSec(qint64 id, bool secili) { katalog_->sec(id, secili); }

// A ticked product's line gets the field of its own discount; an unticked one loses it.
void ReklamVerKutusu::_editorleriAc(qint64 id, bool ac) {
  // There is no list while the form is closed or the catalogue is empty. Nothing is lost then, as
  // _form opens the fields of all ticked products when it builds the list.
  QListView *l = katalogListesi_;
  if (!l) return;
  for (int r : katalog_->satirlari(id)) {
    const QModelIndex i = katalog_->index(r);
    if (ac)
      l->openPersistentEditor(i);
    else
      l->closePersistentEditor(i);
  }
}

// Reads balance, lowest fee, province and adverts. The QPointer is checked after the await because
// the panel may be gone by the time the answer arrives, and members must not be touched then.
QCoro::Task<> ReklamVerKutusu::_oku() {
  QPointer<ReklamVerKutusu> ben(this);
  isletme_ayar_arka::ReklamDurumu c;
  try {
    c = co_await isletme_ayar_arka::reklamlarim(kod_);
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Reklamlar okunamadı."));
    if (!ben) co_return;
    hata_ = m;
    _ciz();
    co_return;
  }
  if (!ben) co_return;
  veri_ = std::move(c);
  const Json alt = ooo::sayiCoz(veri_->altUcret);
  ooo::AyarKutusu *u = alan(QStringLiteral("ucret"));
  // Raises the fee to the lowest allowed one but never lowers it: with a minimum of 0.4 the
  // initial 0.25 becomes 0.4, with a minimum of 0.1 it stays 0.25.
  if (ooo::sayiCozGercek(alt) > ooo::sayiCozGercek(json::ss(u->metin())))
    u->metinAyarla(QString::fromStdString(alt.dump()));
  // Without a province the regional entry of the scope box is disabled in _form, so the default
  // has to be the national one.
  kapsam_ = veri_->il ? QStringLiteral("bolgesel") : QStringLiteral("ulusal");
  _ciz();
}

QCoro::Task<> ReklamVerKutusu::_katalogOku() {
  QPointer<ReklamVerKutusu> ben(this);
  // Without the catalogue the form offers no products.
  const std::optional<QList<isletme_ayar_arka::KatalogKategorisi>> c =
      co_await isletme_ayar_arka::sessizKatalog(kod_);
  if (!ben || !c) co_return;
  katalog_->katalogAyarla(*c);
  // The catalogue is visible only inside the form; while the form is closed the model is enough,
  // and the next opening shows it.
  if (formAcik_) _ciz();
}

// Sends the form. On success the answer replaces veri_, the form closes, and title, text, ticks
// and general discount are emptied, while budget, fee, addresses and target stay for the next
// advert. On failure the form stays open with its contents and the error above it.
QCoro::Task<> ReklamVerKutusu::_ver() {
  QPointer<ReklamVerKutusu> ben(this);
  hata_.clear();
  // Set before the redraw, so that _tahminGuncelle disables the send button for as long as the
  // request runs and a second click cannot reserve the budget twice.
  gonderiliyor_ = true;
  _ciz();
  Json v = gonderilecek();
  try {
    isletme_ayar_arka::ReklamDurumu c = co_await isletme_ayar_arka::reklamVer(kod_, std::move(v));
    if (!ben) co_return;
    veri_ = std::move(c);
    formAcik_ = false;
    alan(QStringLiteral("baslik"))->metinAyarla(QString());
    alan(QStringLiteral("metin"))->metinAyarla(QString());
    katalog_->secimiBosalt();
    alan(QStringLiteral("indirim"))->metinAyarla(QStringLiteral("0"));
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Gönderilemedi."));
    if (!ben) co_return;
    hata_ = m;
  }
  // Reached after success and failure alike, and before the redraw, which would otherwise leave
  // the send button disabled.
  gonderiliyor_ = false;
  _ciz();
}

// Takes the advert by value: a coroutine keeps its own copy of the parameter across the awaits,
// while a reference into veri_ would dangle once another answer replaces it.
QCoro::Task<> ReklamVerKutusu::_durdur(isletme_ayar_arka::Reklam reklam) {
  QPointer<ReklamVerKutusu> ben(this);
  const QString soru = reklam.baslik + QStringLiteral(" durdurulsun mu? Kalan bütçe (") +
                       ooo::tlKurus(reklam.kalan) + QStringLiteral(") bakiyenize döner.");
  const bool evet = co_await ooo::onayla(this, soru);
  // A refusal ends here with nothing changed, so no redraw is needed.
  if (!ben || !evet) co_return;
  try {
    isletme_ayar_arka::ReklamDurumu c = co_await isletme_ayar_arka::reklamDurdur(kod_, reklam.id);
    if (!ben) co_return;
    veri_ = std::move(c);
  } catch (...) {
    const QString m = ooo::hataYaDa(std::current_exception(), QStringLiteral("Durdurulamadı."));
    if (!ben) co_return;
    hata_ = m;
  }
  _ciz();
}

// Refreshes the estimate and the send button without a redraw, so the field being typed in keeps
// its focus. It runs on keystrokes and at the end of each _ciz.
void ReklamVerKutusu::_tahminGuncelle() {
  // The fields report their first texts while they are still being made.
  if (alanlar_.size() < 7) return;
  const QString butce = alan(QStringLiteral("butce"))->metin();
  const QString ucret = alan(QStringLiteral("ucret"))->metin();
  // Both pointers are empty while the form is closed, as _ciz clears them and only _form sets
  // them. With 300 and 0.25 the label says 1200 views.
  if (QLabel *t = tahmin_)
    t->setText(QStringLiteral("Tahmin: bu bütçeyle yaklaşık <b>") +
               QString::number(reklam_ver::tahmin(butce, ucret)) +
               QStringLiteral("</b> izleme. Süre 15 sn. Bütçe şimdi bakiyenizden ayrılır; reddedilirse ya da "
                              "durdurursanız kalan geri döner."));
  if (QPushButton *g = gonder_) {
    g->setText(QStringLiteral("Reklamı gönder (") + ooo::tlKurus(Json(reklam_ver::sayi(butce))) +
               QLatin1Char(')'));
    // A title of blanks counts as empty, and nothing can be sent while another request is running.
    g->setEnabled(!gonderiliyor_ && !alan(QStringLiteral("baslik"))->metin().trimmed().isEmpty());
  }
}

// Rebuilds the visible part from the members. The order matters: rescue the fields, empty the
// body, forget the pointers into it, build, and finally fill in the estimate and the button.
void ReklamVerKutusu::_ciz() {
  // The fields sit inside the body when the form was open. They must move back to the store before
  // temizle clears it, or they would go with the old widgets and leave alanlar_ pointing at
  // nothing.
  for (const auto &[a, k] : alanlar_) {
    k->hide();
    k->setParent(depo_);
  }
  ayar_ortak::temizle(govde_);
  // These point into the tree just cleared. Emptied here, they stay null unless _form sets them
  // again, so later updates cannot reach widgets of the previous drawing.
  tahmin_.clear();
  gonder_.clear();
  katalogListesi_.clear();
  GolgeliKart *kart = ayar_ortak::golgeliKart(govde_);
  QVBoxLayout *y = kart->duzen();
  // The button callbacks hold this guarded pointer instead of the bare this, and do nothing once
  // the panel is destroyed.
  QPointer<ReklamVerKutusu> ben(this);
  QList<QWidget *> sag;
  if (veri_)
    sag << ayar_ortak::yazi(QStringLiteral("bakiye ") + ooo::tlKurus(veri_->bakiye) +
                                QStringLiteral(" · izleme başına en az ") + ooo::tlKurus(veri_->altUcret),
                            nullptr, ogeler::Rol::ikincil, {}, QStringLiteral("reklamBakiye"));
  auto *ac = ooo::markaDugme(
      formAcik_ ? QStringLiteral("Kapat") : QStringLiteral("+ Yeni reklam"),
      [ben] {
        if (ben) ben->formAyarla(!ben->formAcik_);
      },
      true);
  ac->setObjectName(QStringLiteral("yeniReklam"));
  auto *bas = new QWidget(kart);
  auto *bs = new QHBoxLayout(bas);
  bs->setContentsMargins(0, 0, 0, 0);
  bs->addWidget(ooo::ayarBasligi(QStringLiteral("Reklam ver"), sag, bas), 1);
  ac->setParent(bas);
  bs->addWidget(ac, 0, Qt::AlignTop);
  y->addWidget(bas);
  const std::optional<QString> il = veri_ ? veri_->il : std::nullopt;
  y->addWidget(ayar_ortak::yazi(
      QStringLiteral(
          "Reklamınız Velnora Çalışan'ı kullanan kurye, şoför, garson, mutfak, kasa, depo çalışanlarına "
          "gösterilir (bölgesel: ") +
          il.value_or(QStringLiteral("işletmenizin ili")) +
          QStringLiteral(
              "; ulusal: herkes). Her izlemede izleme ücreti bütçenizden düşer; bütçe bitince durur, "
              "durdurursanız kalan iade edilir. Yayın öncesi onaydan geçer. Kendi çalışanlarınıza "
              "gösterilmez. Ürün seçip yüzde indirim yazarsanız reklamda indirimli fiyatla listelenir."),
      kart, ogeler::Rol::ikincil, {}, QStringLiteral("reklamAciklama")));
  y->addWidget(ayar_ortak::yazi(
      QStringLiteral(
          "<b>Reklam bedeli Velnora İşletme'ye gelir olmaz.</b> Ödediğiniz bütçe uygulama içinde kalır: her "
          "izlemenin yarısı izleyen çalışana ödenir, kalanı iç reklam havuzunda birikir; dönem sonunda vergi "
          "(tevkifat, KDV, kurumlar) ve sunucu gideri düşüldükten sonra kalan tutar reklam veren "
          "işletmelerin bakiyesine dağıtılır. Velnora İşletme yalnız dış reklam verenlerden gelir elde "
          "eder."),
      kart, ogeler::Rol::basariHap, QStringLiteral("font-size:12pt;border-radius:8px;padding:8px;"),
      QStringLiteral("gelirNotu"), Qt::RichText));
  if (!hata_.isEmpty())
    y->addWidget(ayar_ortak::yazi(hata_, kart, ogeler::Rol::hata, QStringLiteral("font-size:14pt;"),
                                  QStringLiteral("hata")));
  if (formAcik_) y->addWidget(_form(kart));
  if (veri_ && !veri_->reklamlar.isEmpty()) y->addWidget(_liste(kart));
  // Comes last because _form creates the estimate label empty and the send button without its
  // amount and state.
  _tahminGuncelle();
}

// Builds the form around the lasting fields and shows the current scope, target and ticks from the
// members. Its boxes write each choice straight back to those members, so a redraw in the middle
// of filling in loses nothing.
QWidget *ReklamVerKutusu::_form(QWidget *ust) {
  auto *panel = new QFrame(ust);
  panel->setObjectName(QStringLiteral("reklamFormu"));
  ogeler::rol(panel, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#reklamFormu{border-radius:8px;}"));
  auto *y = new QVBoxLayout(panel);
  y->setContentsMargins(12, 12, 12, 12);
  y->setSpacing(10);
  QPointer<ReklamVerKutusu> ben(this);
  const std::optional<QString> il = veri_ ? veri_->il : std::nullopt;

  auto *kapsam = new QComboBox;
  kapsam->setObjectName(QStringLiteral("kapsam"));
  kapsam->addItem(il ? QStringLiteral("Bölgesel (") + *il + QLatin1Char(')')
                     : QStringLiteral("Bölgesel (adresinizde il yok)"),
                  QStringLiteral("bolgesel"));
  kapsam->addItem(QStringLiteral("Ulusal (Türkiye)"), QStringLiteral("ulusal"));
  // The regional entry stays visible with its reason but cannot be chosen when the business has no
  // province.
  if (!il)
    if (auto *m = qobject_cast<QStandardItemModel *>(kapsam->model())) m->item(0)->setEnabled(false);
  kapsam->setCurrentIndex(kapsam_ == QLatin1String("ulusal") ? 1 : 0);
  // activated comes only from a choice by the user, so setting the index above does not write back
  // into kapsam_.
  connect(kapsam, &QComboBox::activated, this, [ben, kapsam](int i) {
    if (ben) ben->kapsam_ = kapsam->itemData(i).toString();
  });
  y->addWidget(new ooo::IkiSutun(_etiketli(QStringLiteral("Başlık"), alan(QStringLiteral("baslik")), nullptr),
                                 _etiketli(QStringLiteral("Kapsam"), kapsam, nullptr), 700, panel));
  y->addWidget(_etiketli(QStringLiteral("Metin"), alan(QStringLiteral("metin")), panel));
  ooo::AyarKutusu *baglanti = alan(QStringLiteral("baglanti"));
  const bool dogrulanmis = veri_ && veri_->dogrulanmis;
  // The link field opens only when the loaded data says the business is verified. Before the data
  // arrives it is disabled too, but without the note, since nothing is known yet.
  baglanti->setEnabled(dogrulanmis);
  QLabel *levha = nullptr;
  if (veri_ && !dogrulanmis)
    levha = ayar_ortak::yazi(QStringLiteral("(vergi levhası onayı gerekir)"), nullptr, ogeler::Rol::uyari,
                             QStringLiteral("font-size:11pt;"), QStringLiteral("levhaNotu"));
  y->addWidget(
      new ooo::IkiSutun(_etiketli(QStringLiteral("Görsel adresi"), alan(QStringLiteral("gorsel")), nullptr),
                        _etiketli(QStringLiteral("Bağlantı"), baglanti, nullptr, levha), 700, panel));

  // Products.
  QFrame *urunler = _gri(panel, QStringLiteral("reklamUrunleri"));
  auto *uy = static_cast<QVBoxLayout *>(urunler->layout());
  auto *ubas = ayar_ortak::yazi(
      QStringLiteral("Ürünler ve indirim <span>(seçilenler reklamda indirimli fiyatla; en çok "
                     "20)</span>"),
      urunler, QStringLiteral("font-weight:600;"), {}, Qt::RichText);
  uy->addWidget(ubas);
  auto *genel = new QWidget(urunler);
  auto *gy = new QHBoxLayout(genel);
  gy->setContentsMargins(0, 0, 0, 0);
  gy->addWidget(ayar_ortak::yazi(QStringLiteral("Genel indirim % "), genel));
  ooo::AyarKutusu *gi = alan(QStringLiteral("indirim"));
  // Placed by hand and not through _etiketli, as its label stands beside it; it therefore needs
  // the same taking over and show().
  gi->setParent(genel);
  gi->setFixedWidth(72);
  gi->show();
  gy->addWidget(gi);
  gy->addStretch();
  uy->addWidget(genel);
  if (katalog_->bos()) {
    uy->addWidget(ayar_ortak::yazi(QStringLiteral("Ürün listeniz boş (Ürünler sayfasından ekleyin)."),
                                   urunler, ogeler::Rol::ikincil, QStringLiteral("font-size:12pt;"),
                                   QStringLiteral("katalogBos")));
  } else {
    auto *liste = new ReklamKatalogListesi(urunler);
    liste->setObjectName(QStringLiteral("katalog"));
    auto *cizici = new ReklamKatalogCizici(liste);
    // The view does not take ownership of a delegate or a model: the delegate is a child of the
    // list and goes with it, while the model belongs to the panel and serves the next list.
    liste->setItemDelegate(cizici);
    liste->setModel(katalog_);
    liste->setFrameShape(QFrame::NoFrame);
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    // The discount fields are opened by _editorleriAc alone, so the view must not start editors on
    // its own.
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setMouseTracking(true);
    ogeler::rol(liste, ogeler::Rol::duz);
    // At most 224 high; a short catalogue only as high as its lines.
    const int urunH = cizici->urunYuksekligi(liste->fontMetrics());
    // Must equal the heading height in the delegate's sizeHint, otherwise a short catalogue would
    // get a scroll bar or an empty strip.
    const int baslikH = QFontMetrics(isletme_ayar_liste::yaziTipi(liste->font(), 11)).height() + 8;
    // One heading of 24 and three products of 30 make 114, so the list becomes 116 high; twenty
    // such products would need 626 and are cut to 224 and scrolled. The sum is taken in 64 bits,
    // so a very long catalogue cannot overflow before the cap.
    const qint64 tam = qint64(katalog_->rowCount() - katalog_->baslikSayisi()) * urunH +
                       qint64(katalog_->baslikSayisi()) * baslikH;
    liste->setFixedHeight(int(qMin<qint64>(224, tam + 2)));
    katalogListesi_ = liste;
    // A new list has no open editors, so the fields of products ticked earlier are opened again.
    // Model, delegate and katalogListesi_ have to be set by now, since _editorleriAc works through
    // them.
    for (const auto &[id, _] : katalog_->secilenler()) _editorleriAc(id, true);
    uy->addWidget(liste);
  }
  y->addWidget(urunler);

  // Target.
  QFrame *hedef = _gri(panel, QStringLiteral("reklamHedefi"));
  auto *hy = static_cast<QVBoxLayout *>(hedef->layout());
  hy->addWidget(
      ayar_ortak::yazi(QStringLiteral("Hedef (boş: herkes)"), hedef, QStringLiteral("font-weight:600;")));
  auto *cipler = new QWidget(hedef);
  auto *cy = new ogeler::AkisDuzeni(cipler, 6);
  cy->setContentsMargins(0, 0, 0, 0);
  for (const auto &[anahtar, etiket] : _reklamIsTurleri()) {
    auto *c = new QCheckBox(etiket, cipler);
    c->setObjectName(QStringLiteral("isTuru:") + anahtar);
    // Set before the signal is connected, so restoring the tick does not run the handler.
    c->setChecked(isTurleri_.contains(anahtar));
    ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("QCheckBox{border-radius:12px;padding:2px 8px;}"));
    connect(c, &QCheckBox::toggled, this, [ben, k = anahtar](bool a) {
      if (!ben) return;
      // Removing first keeps each key in the list at most once, and handles unticking with the
      // same line.
      ben->isTurleri_.removeAll(k);
      if (a) ben->isTurleri_ << k;
    });
    cy->addWidget(c);
  }
  auto *cins = new QComboBox(cipler);
  cins->setObjectName(QStringLiteral("cinsiyet"));
  cins->addItem(QStringLiteral("Kadın + erkek"), QString());
  cins->addItem(QStringLiteral("Kadın"), QStringLiteral("kadin"));
  cins->addItem(QStringLiteral("Erkek"), QStringLiteral("erkek"));
  // findData gives -1 for a value that is not in the box; the first entry, both sexes, is shown
  // then.
  cins->setCurrentIndex(std::max(0, cins->findData(cinsiyet_)));
  connect(cins, &QComboBox::activated, this, [ben, cins](int i) {
    if (ben) ben->cinsiyet_ = cins->itemData(i).toString();
  });
  cy->addWidget(cins);
  hy->addWidget(cipler);
  y->addWidget(hedef);

  auto *ucretNotu = ayar_ortak::yazi(QStringLiteral("yüksek ücret listede üste çıkar"), nullptr,
                                     ogeler::Rol::ikincil, QStringLiteral("font-size:11pt;"));
  y->addWidget(new ooo::IkiSutun(
      _etiketli(QStringLiteral("Bütçe (₺, en az 50)"), alan(QStringLiteral("butce")), nullptr),
      _etiketli(QStringLiteral("İzleme başına ücret (₺)"), alan(QStringLiteral("ucret")), nullptr, ucretNotu),
      700, panel));
  tahmin_ = ayar_ortak::yazi(QString(), panel, QStringLiteral("font-size:12pt;"), QStringLiteral("tahmin"),
                             Qt::RichText);
  y->addWidget(tahmin_);
  auto *dugmeler = new QWidget(panel);
  auto *dy = new QHBoxLayout(dugmeler);
  dy->setContentsMargins(0, 0, 0, 0);
  auto *gonder = ooo::markaDugme(QStringLiteral("Reklamı gönder"), [ben] {
    if (ben) ben->_ver();
  });
  gonder->setObjectName(QStringLiteral("reklamGonder"));
  // Kept so that _tahminGuncelle can write the amount on the button and enable it; until that runs
  // at the end of _ciz the text has no amount.
  gonder_ = gonder;
  gonder->setParent(dugmeler);
  dy->addWidget(gonder);
  auto *vazgec = ooo::cerceveliDugme(QStringLiteral("Vazgeç"), [ben] {
    if (ben) ben->formAyarla(false);
  });
  vazgec->setObjectName(QStringLiteral("reklamVazgec"));
  vazgec->setParent(dugmeler);
  dy->addWidget(vazgec);
  dy->addStretch();
  y->addWidget(dugmeler);
  return panel;
}

// One block per advert, with a line between neighbours. It reads veri_ without a check, so it may
// be called only when the data is there, as _ciz makes sure.
QWidget *ReklamVerKutusu::_liste(QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("reklamListesi"));
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(6);
  QPointer<ReklamVerKutusu> ben(this);
  const QList<isletme_ayar_arka::Reklam> &l = veri_->reklamlar;
  for (int i = 0; i < l.size(); ++i) {
    // A copy, because the stop button's callback captures it and may run after veri_ has been
    // replaced.
    const isletme_ayar_arka::Reklam r = l[i];
    if (i > 0) y->addWidget(ayar_ortak::cizgi(w));
    const bool aktif = r.aktif;
    auto *s = new QWidget(w);
    s->setObjectName(QStringLiteral("reklam:") + ayar_ortak::metni(r.id));
    auto *sy = new QHBoxLayout(s);
    sy->setContentsMargins(0, 0, 0, 0);
    auto *metin = new QWidget(s);
    auto *my = new QVBoxLayout(metin);
    my->setContentsMargins(0, 0, 0, 0);
    my->setSpacing(2);
    // The line is rich text for the bold title, so title and status are escaped first; a "<" or
    // "&" in them then appears as typed.
    auto *ilk = ayar_ortak::yazi(QStringLiteral("<b>") + r.baslik.toHtmlEscaped() +
                                     QStringLiteral("</b> · ") + reklam_ver::durumMetni(r).toHtmlEscaped(),
                                 metin, QString(), QStringLiteral("ilkSatir"), Qt::RichText);
    // A stopped advert is written in the disabled-looking grey.
    if (!aktif) ogeler::rol(ilk, ogeler::Rol::sonuk);
    my->addWidget(ilk);
    my->addWidget(ayar_ortak::yazi(reklam_ver::rakamlar(r), metin, ogeler::Rol::ikincil,
                                   QStringLiteral("font-size:12pt;"), QStringLiteral("ikinciSatir")));
    sy->addWidget(metin, 1);
    if (aktif) {
      auto *d = ooo::cerceveliDugme(
          QStringLiteral("Durdur"),
          [ben, r] {
            // The returned task is dropped on purpose of the call's form: a QCoro task starts at
            // once and runs on without its handle, and _durdur deals with its own errors.
            if (ben) ben->_durdur(r);
          },
          ogeler::Rol::saydamHataMetniCizgili, true, s);
      d->setObjectName(QStringLiteral("durdur"));
      sy->addWidget(d, 0, Qt::AlignTop);
    }
    y->addWidget(s);
  }
  return w;
}
