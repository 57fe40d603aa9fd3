/*
 * Shows the kitchen stock of one `kod` as a list of items whose rows open into an editing band,
 * with a line for adding items and a filter for those running low. Lists from periodic reads and
 * from user actions arrive in kalemleriAyarla; ciz then filters them into KalemModeli, which
 * KalemCizici paints without a widget per row. Movements come by a second path, are merged into a
 * locally stored list and are shown in the open band. A band sends nothing itself: it hands a task
 * to the view through BantEylemleri, and the view's yap runs it and takes over the list it
 * returns. The open item's id, the band shown and its last measured height tie list, delegate and
 * band together, so a change to any of them must end in a new measuring of the rows.
 */
#include "stok/mutfak_stok.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStaticText>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kayit_listesi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "zemvar/para.h"

namespace {

// Lets go of `deger` on a worker of the pool: the last hold on a list of
// thousands of records costs the user-interface thread a millisecond or more
// to free, in the middle of a read.
template <typename T>
void arkadaBirak(T deger) {
  // The closure holds a shared pointer, so copying the closure copies a pointer and not the
  // records. It is mutable because reset changes the captured pointer.
  auto tutulan = std::make_shared<T>(std::move(deger));
  QThreadPool::globalInstance()->start([tutulan]() mutable { tutulan.reset(); });
}

// Milliseconds between two periodic reads of the list: 60000 is one minute.
constexpr int kMutfakYenilemeMs = 60000;
// Both forms of sonHareketler pass this same number on, so they agree on how many movements belong
// to an item.
constexpr int kMutfakSatirHareketi = 8;

// Pairs of key and label. The key becomes the combo box's item data and is what the calls receive;
// "giris" is also compared by name in the band, so a changed key must be changed there too.
const QList<QPair<QString, QString>> &mutfakHareketTurleri() {
  static const QList<QPair<QString, QString>> t = {{QStringLiteral("giris"), QStringLiteral("+ Giriş")},
                                                   {QStringLiteral("fire"), QStringLiteral("− Fire")},
                                                   {QStringLiteral("sayim"), QStringLiteral("= Sayım")}};
  return t;
}

void mutfakMetinVer(QLabel *l, const QString &m) {
  if (l->text() != m) l->setText(m);
}

// A width of zero or less sets no fixed width and leaves the size to the layout.
QLineEdit *mutfakKucukAlan(const QString &ipucu, int genislik, QWidget *ust) {
  auto *a = new QLineEdit(ust);
  stok_ortak::girdi(a, ipucu);
  if (genislik > 0) a->setFixedWidth(genislik);
  return a;
}

// The unit is stored both as text and as data, so that readers can take currentData without
// depending on what is displayed.
QComboBox *mutfakBirimKutusu(QWidget *ust) {
  auto *c = new QComboBox(ust);
  for (const QString &b : mutfak_stok::birimler()) c->addItem(b, b);
  return c;
}

QLabel *mutfakYazi(const QString &m, ogeler::Rol r, const QString &olcu, QWidget *ust) {
  auto *l = new QLabel(m, ust);
  // Item names, notes and recipe products are typed by people; as plain text, a "<b>" in one of
  // them is shown as it stands instead of being read as markup.
  l->setTextFormat(Qt::PlainText);
  ogeler::rol(l, r, olcu);
  return l;
}

}  // namespace

namespace mutfak_stok {

// The order matters: the first entry is what a new item starts with, and what the band's unit box
// falls back to.
const QStringList &birimler() {
  static const QStringList l = {QStringLiteral("adet"), QStringLiteral("kg"),      QStringLiteral("gr"),
                                QStringLiteral("lt"),   QStringLiteral("ml"),      QStringLiteral("paket"),
                                QStringLiteral("kasa"), QStringLiteral("porsiyon")};
  return l;
}

// Decides what the "Azalan" filter shows and counts. An item flagged `azaldi` counts whatever its
// days say; otherwise 2.9 days counts, 3 does not, and an item without an estimate does not.
bool azaliyor(const stok_arka::MutfakKalemi &kalem) {
  if (kalem.azaldi) return true;
  return kalem.kacGun && *kalem.kacGun < 3;
}

// The limits differ from those of azaliyor: 1.9 days is an error, 2 to just under 5 a warning, 5
// and more fine. So an item at 4 days is painted as a warning but is not in the "Azalan" filter.
// The `azaldi` flag beats any number of days, and without an estimate an unflagged item is painted
// as fine.
ogeler::Rol gunRolu(const stok_arka::MutfakKalemi &kalem) {
  const bool var = kalem.kacGun.has_value();
  const double g = kalem.kacGun.value_or(0);
  if (kalem.azaldi || (var && g < 2)) return ogeler::Rol::hata;
  if (!var) return ogeler::Rol::basari;
  if (g < 5) return ogeler::Rol::uyari;
  return ogeler::Rol::basari;
}

QString gunMetni(const stok_arka::MutfakKalemi &kalem) {
  if (!kalem.kacGun) return QStringLiteral("-");
  return stok_ortak::trSayi(*kalem.kacGun) + QStringLiteral(" gün");
}

// Sales have a label here although the band's kind box does not offer them: they turn up among the
// movements without being entered there. An unknown kind is shown by its raw key.
QString turEtiketi(const QString &tur) {
  if (tur == QLatin1String("giris")) return QStringLiteral("Giriş");
  if (tur == QLatin1String("satis")) return QStringLiteral("Satış");
  if (tur == QLatin1String("fire")) return QStringLiteral("Fire");
  if (tur == QLatin1String("sayim")) return QStringLiteral("Sayım");
  return tur;
}

// Builds one line such as time · "Giriş +5 kg" · source · note, leaving out an empty source or
// note together with its separator. The plus is added here for amounts above zero; any other sign
// is left to trSayi.
QString hareketSatiri(const stok_arka::MutfakHareketi &h, const QString &birim) {
  QString s = stok_ortak::kisaZaman(h.zaman) + QStringLiteral(" · ") + turEtiketi(h.tur) + QLatin1Char(' ') +
              (h.miktar > 0 ? QStringLiteral("+") : QString()) + stok_ortak::trSayi(h.miktar) +
              QLatin1Char(' ') + birim;
  if (!h.kaynak.isEmpty()) s += QStringLiteral(" · ") + h.kaynak;
  if (!h.notu.isEmpty()) s += QStringLiteral(" · ") + h.notu;
  return s;
}

QHash<qint64, QList<stok_arka::MutfakHareketi>> sonHareketler(const Json &hareketler) {
  return stok_arka::sonMutfakHareketleri(hareketler, kMutfakSatirHareketi);
}

// The form for a single item, used by bantCiz, which needs the movements of the opened row and no
// others.
QList<stok_arka::MutfakHareketi> sonHareketler(const Json &hareketler, qint64 id) {
  return stok_arka::sonMutfakHareketleri(hareketler, id, kMutfakSatirHareketi);
}

// ---------------------------------------------------------------- cells

Hucre hucre(const stok_arka::MutfakKalemi &kalem, Sutun sutun, bool acik) {
  const QString &b = kalem.birim;
  // For daily use and critical level, zero means nothing is known or set, so it shows "-". The
  // quantity column does not go through this: a stock of zero is a real figure and is written out.
  const auto birimli = [&b](double s) {
    return s > 0 ? stok_ortak::trSayi(s) + QLatin1Char(' ') + b : QStringLiteral("-");
  };
  switch (sutun) {
    case Sutun::kalem:
      return {kalem.ad, ogeler::Rol::metin, true};
    case Sutun::grup:
      return {kalem.kategori, ogeler::Rol::ikincil, false};
    case Sutun::miktar:
      return {stok_ortak::trSayi(kalem.miktar) + QLatin1Char(' ') + b,
              kalem.azaldi ? ogeler::Rol::hata : ogeler::Rol::metin, false};
    case Sutun::gunluk:
      return {birimli(kalem.gunluk), ogeler::Rol::metin, false};
    case Sutun::gun:
      return {gunMetni(kalem), gunRolu(kalem), true};
    case Sutun::kritik:
      return {birimli(kalem.kritik), ogeler::Rol::metin, false};
    case Sutun::fiyat:
      // Tested for presence and not for size, so a price of zero is still written as a price.
      if (kalem.birimFiyat)
        return {para::tlYazi(*kalem.birimFiyat) + QStringLiteral("/") + b, ogeler::Rol::metin, false};
      return {QStringLiteral("—"), ogeler::Rol::ikincil, false};
    case Sutun::islem:
      return {acik ? QStringLiteral("Kapat ▾") : QStringLiteral("Aç ▸"), ogeler::Rol::markaMetni, false};
  }
  return {};
}

// ---------------------------------------------------------------- KalemModeli

int KalemModeli::rowCount(const QModelIndex &ust) const { return ust.isValid() ? 0 : int(kalemler_.size()); }

// The row must be in range; there is no check here, unlike in data().
qint64 KalemModeli::id(int satir) const { return kalemler_[satir].no; }

QList<qint64> KalemModeli::idler() const {
  QList<qint64> l;
  l.reserve(kalemler_.size());
  for (int i = 0; i < kalemler_.size(); ++i) l << id(i);
  return l;
}

QVariant KalemModeli::data(const QModelIndex &i, int rol) const {
  if (!i.isValid() || i.row() >= kalemler_.size()) return {};
  const stok_arka::MutfakKalemi &k = kalemler_[i.row()];
  switch (rol) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return k.ad;
    // Reads the row out as one sentence. An empty group is dropped so that it leaves no stray
    // comma, while a missing day estimate stays in as "-".
    case Qt::AccessibleTextRole: {
      QStringList l;
      for (Sutun s : {Sutun::kalem, Sutun::grup, Sutun::miktar, Sutun::gun, Sutun::fiyat}) {
        const QString m = hucre(k, s).metin;
        if (!m.isEmpty()) l << m;
      }
      return l.join(QStringLiteral(", "));
    }
    case IdRol:
      return k.no;
    case AcikRol:
      return acik_ && *acik_ == k.no;
    default:
      return {};
  }
}

// Takes over the items to show and returns true when the rows themselves changed, which resets the
// model and costs the view its current row; ciz puts that row back. The records are copied, so the
// pointers need to live only as long as this call.
bool KalemModeli::degistir(const QList<const stok_arka::MutfakKalemi *> &kalemler) {
  bool ayni = kalemler.size() == kalemler_.size();
  // The ids are compared in order: the same items in another order count as new rows. The loop
  // stops at the first difference, and the size check before it keeps id(i) in range.
  for (int i = 0; ayni && i < kalemler.size(); ++i) ayni = kalemler[i]->no == id(i);
  if (ayni) {
    // The same rows: only those whose record changed are taken and painted again.
    for (int i = 0; i < kalemler.size(); ++i) {
      if (*kalemler[i] == kalemler_[i]) continue;
      // The row keeps its id here, so the id-to-row table in `siralar_` stays right without being
      // rebuilt.
      kalemler_[i] = *kalemler[i];
      emit dataChanged(index(i), index(i));
    }
    return false;
  }
  beginResetModel();
  kalemler_.clear();
  kalemler_.reserve(kalemler.size());
  for (const stok_arka::MutfakKalemi *k : kalemler) kalemler_ << *k;
  siralar_.clear();
  // Relies on one row per id, which ciz sees to; with a repeated id the later row would win.
  for (int i = 0; i < kalemler_.size(); ++i) siralar_.insert(id(i), i);
  endResetModel();
  return true;
}

// Tells the view to repaint both the row that closes and the row that opens. The repaint does not
// settle the new row heights: the caller must still call yenidenOlc.
void KalemModeli::acikAyarla(std::optional<qint64> id) {
  if (id == acik_) return;
  const std::optional<qint64> eski = acik_;
  acik_ = id;
  for (const auto &k : {eski, id}) {
    // An id that is not among the shown rows gives a negative row and is passed over, as when the
    // open item has been filtered out.
    const int s = k ? satirBul(*k) : -1;
    if (s >= 0) emit dataChanged(index(s), index(s));
  }
}

// ---------------------------------------------------------------- KalemCizici

namespace {

QFont mutfakYaziTipi(const QFont &f, int px, QFont::Weight agirlik = QFont::Normal) {
  QFont y = f;
  y.setPixelSize(px);
  y.setWeight(agirlik);
  return y;
}

// The delegate paints with a pen and has no widget to style, so the roles used by the cells are
// turned into theme colours here. Roles without a case take the ordinary text colour.
QColor mutfakRenk(ogeler::Rol r) {
  switch (r) {
    case ogeler::Rol::hata:
      return tema::renk(tema::Rol::hata);
    case ogeler::Rol::uyari:
      return tema::renk(tema::Rol::uyariKoyu);
    case ogeler::Rol::basari:
      return tema::renk(tema::Rol::basari);
    case ogeler::Rol::ikincil:
      return tema::renk(tema::Rol::metinIkincil);
    case ogeler::Rol::markaMetni:
      return tema::renk(tema::Rol::marka);
    default:
      return tema::renk(tema::Rol::metin);
  }
}

// The space above and below a row's text, and the space at the row's left and right edges, in
// pixels.
constexpr int kMutfakSatirUst = 8;
constexpr int kMutfakYan = 8;
// The weights of the columns, as the header gives them.
constexpr int kMutfakSutunAgirligi[7] = {4, 2, 2, 2, 2, 2, 2};

}  // namespace

// Everything the painting needs for one base font: the three derived fonts, their metrics, the row
// height and the prepared texts. The order of the members matters, since they are initialised in
// it: the metrics are made from the fonts above them and `ust` from the metrics above it. The
// whole object is replaced when the font changes.
struct KalemCizici::Yazilar {
  QString anahtar;
  QFont ad, hucre, grup;  // the name's and the bold cells' font is `ad`
  QFontMetrics adOlcu, hucreOlcu, grupOlcu;
  int ust;
  // The cells' texts cut to their width and laid out, per font, width and
  // text: a row painted again (a re-read, the pointer passing, scrolling)
  // shapes none of its texts again. Emptied when it grows past a few pages
  // of rows (widths change when the window does).
  mutable QHash<QString, QStaticText> hazirlar;
  // A row has at most eight texts, so at one width this holds about 1000 rows of wholly different
  // texts.
  static constexpr int kEnFazlaHazir = 8000;
  // The returned reference points into the hash and may be invalid after the next call, which can
  // insert or clear. Draw with it before asking for another text.
  const QStaticText &hazir(const QFont &f, const QFontMetrics &olcu, const QString &metin,
                           int genislik) const {
    // The width, weight and pixel size stand before the colon, so "Un" in the 13 px bold font at
    // width 120 has the key "120k13:Un". The colour is not in the key, because it comes from the
    // painter's pen when the text is drawn.
    QString anahtar = QString::number(genislik) + QLatin1Char(f.weight() == ad.weight() ? 'k' : 'i') +
                      QString::number(f.pixelSize()) + QLatin1Char(':') + metin;
    auto it = hazirlar.constFind(anahtar);
    if (it != hazirlar.constEnd()) return *it;
    if (hazirlar.size() >= kEnFazlaHazir) hazirlar.clear();
    QStaticText st(olcu.elidedText(metin, Qt::ElideRight, genislik));
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out with the same font that paint sets on the painter; with another font Qt would have
    // to lay the text out again while drawing.
    st.prepare(QTransform(), f);
    return *hazirlar.insert(std::move(anahtar), std::move(st));
  }
  explicit Yazilar(const QFont &f)
      : anahtar(f.key()),
        ad(mutfakYaziTipi(f, 13, QFont::DemiBold)),
        hucre(mutfakYaziTipi(f, 13)),
        grup(mutfakYaziTipi(f, 11)),
        adOlcu(ad),
        hucreOlcu(hucre),
        grupOlcu(grup),
        ust(2 * kMutfakSatirUst + adOlcu.height() + 1 + grupOlcu.height()) {}
};

// Rebuilds the set when the asked font differs from the one held, which also frees the old set. A
// reference taken earlier therefore holds only while the font stays the same, as it does within
// one paint.
const KalemCizici::Yazilar &KalemCizici::yazilar(const QFont &f) const {
  if (!yazilar_ || yazilar_->anahtar != f.key()) yazilar_ = std::make_shared<const Yazilar>(f);
  return *yazilar_;
}

int KalemCizici::ustYukseklik(const QFont &f) const { return yazilar(f).ust; }

// Splits a row's width into the seven columns by weight. With width 236 and spacing 10 there
// remain 236 - 16 - 60 = 160 pixels for 16 parts: the first column starts at 8 and is 40 wide, the
// second starts at 58 and is 20 wide, and the last runs from 208 to 228, eight short of the edge.
KalemCizici::Sutunlar KalemCizici::sutunlar(int genislik, int aralik) {
  Sutunlar s;
  int toplam = 0;
  for (int a : kMutfakSutunAgirligi) toplam += a;
  // A row narrower than its margins and gaps gives columns of width zero instead of negative ones.
  const int ic = qMax(0, genislik - 2 * kMutfakYan - 6 * aralik);
  int x = kMutfakYan, birikmis = 0;
  for (int i = 0; i < 7; ++i) {
    // Each column's edge from the weights before it, so the widths add up.
    const int bas = ic * birikmis / toplam;
    birikmis += kMutfakSutunAgirligi[i];
    s.x[i] = x + bas;
    s.en[i] = ic * birikmis / toplam - bas;
    x += aralik;
  }
  return s;
}

// The open row is taller by the height of its band. The band is a real widget laid over that extra
// space, so the height asked for here and the place given in bantiYerlestir must agree.
QSize KalemCizici::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const {
  int h = ustYukseklik(o.font);
  if (bantYuksekligi && i.data(KalemModeli::AcikRol).toBool()) h += bantYuksekligi();
  return {o.rect.width(), h};
}

// Paints the top part of the row; in an open row the space below it is left to the band. The cast
// is unchecked, so the view's model must be a KalemModeli itself and not a proxy over one.
void KalemCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const {
  const auto *m = static_cast<const KalemModeli *>(i.model());
  const stok_arka::MutfakKalemi &k = m->kalem(i.row());
  const bool acik = i.data(KalemModeli::AcikRol).toBool();
  const QRect r = o.rect;
  const int ust = ustYukseklik(o.font);
  const QRect satir(r.left(), r.top(), r.width(), ust);
  p->save();
  if (acik)
    p->fillRect(satir, tema::renk(tema::Rol::markaAcik));
  else if (o.state & QStyle::State_MouseOver)
    p->fillRect(satir, tema::renk(tema::Rol::zemin));
  p->setPen(tema::renk(tema::Rol::kenar));
  p->drawLine(r.left(), r.top(), r.right(), r.top());
  // The frame marks the current row while the list itself has the focus; with the cursor in one of
  // the band's fields it is not drawn.
  if ((o.state & QStyle::State_HasFocus) && o.widget && o.widget->hasFocus()) {
    p->setPen(tema::renk(tema::Rol::markaKenar));
    p->drawRect(satir.adjusted(1, 1, -2, -2));
  }

  const Sutunlar s = sutunlar(r.width(), aralik_);
  const Yazilar &y = yazilar(o.font);
  const auto yaz = [&](const QRect &alan, const Hucre &h, const QFont &f, const QFontMetrics &olcu,
                       Qt::Alignment hiza) {
    // Empty texts are left out before the cache is asked, so they take no place in it.
    if (h.metin.isEmpty()) return;
    const QStaticText &st = y.hazir(f, olcu, h.metin, alan.width());
    const QSizeF boy = st.size();
    // Where the cell's line stands, as drawText would put it: in the middle
    // of the cell's height, at its left or right edge.
    const qreal x = (hiza & Qt::AlignRight) ? alan.left() + alan.width() - boy.width() : alan.left();
    // Centred by the font's height and not by the text's own, so that all cells of a row in the
    // same font stand on one line. A text taller than usual, from a fallback font, does not shift
    // its cell.
    const qreal ust = alan.top() + (alan.height() - olcu.height()) / 2.0;
    p->setFont(f);
    p->setPen(mutfakRenk(h.rol));
    p->drawStaticText(QPointF(x, ust), st);
  };
  const int x0 = r.left();
  // The name, the group under it; without a group the name stands in the middle.
  const Hucre grup = hucre(k, Sutun::grup);
  const QRect ad(x0 + s.x[0], r.top(), s.en[0], ust);
  if (grup.metin.isEmpty()) {
    yaz(ad, hucre(k, Sutun::kalem), y.ad, y.adOlcu, Qt::AlignLeft);
  } else {
    const int h13 = y.adOlcu.height();
    yaz(QRect(ad.left(), r.top() + kMutfakSatirUst, ad.width(), h13), hucre(k, Sutun::kalem), y.ad, y.adOlcu,
        Qt::AlignLeft);
    // What is left of the row after the two margins, the name and the one pixel between them is
    // exactly the group font's height, because `ust` was added up from the same parts.
    yaz(QRect(ad.left(), r.top() + kMutfakSatirUst + h13 + 1, ad.width(),
              ust - 2 * kMutfakSatirUst - h13 - 1),
        grup, y.grup, y.grupOlcu, Qt::AlignLeft);
  }
  // The group is missing here because it is drawn under the name in the first column: eight kinds
  // of cell share seven columns. Entry c - 1 belongs to column c, in the order of the header.
  const Sutun diger[] = {Sutun::miktar, Sutun::gunluk, Sutun::gun, Sutun::kritik, Sutun::fiyat, Sutun::islem};
  for (int c = 1; c < 7; ++c) {
    const Hucre h = hucre(k, diger[c - 1], acik);
    yaz(QRect(x0 + s.x[c], r.top(), s.en[c], ust), h, h.kalin ? y.ad : y.hucre,
        h.kalin ? y.adOlcu : y.hucreOlcu, c == 6 ? Qt::AlignRight : Qt::AlignLeft);
  }
  p->restore();
}

// ---------------------------------------------------------------- KalemListesi

KalemListesi::KalemListesi(QWidget *ust) : TamBoyListe(ust) {
  setObjectName(QStringLiteral("stokSatirlari"));
  setFocusPolicy(Qt::StrongFocus);
  // With hover on, the viewport is repainted as the pointer enters and leaves rows, which paint
  // needs for its mouse-over background.
  viewport()->setAttribute(Qt::WA_Hover);
  cizici_ = new KalemCizici(this);
  setItemDelegate(cizici_);
}

// Gives the id only for the clickable top part of a row. With a row starting at 100 and a top part
// 50 high, y = 149 belongs to it and y = 150 already to the band, which must not close the row.
std::optional<qint64> KalemListesi::ustundeki(const QPoint &p) const {
  const QModelIndex i = indexAt(p);
  if (!i.isValid()) return std::nullopt;
  if (p.y() >= visualRect(i).top() + cizici_->ustYukseklik(font())) return std::nullopt;
  return i.data(KalemModeli::IdRol).toLongLong();
}

// The rectangle of the row's top part, without the band. It is empty when the id is not shown or
// the row has not been laid out.
QRect KalemListesi::ustAlani(qint64 id) const {
  const auto *m = qobject_cast<const KalemModeli *>(model());
  const int s = m ? m->satirBul(id) : -1;
  if (s < 0) return {};
  const QRect r = visualRect(m->index(s));
  if (!r.isValid()) return {};
  return {r.left(), r.top(), r.width(), cizici_->ustYukseklik(font())};
}

// Needed after any change of a row's height. The layout asks sizeHint again for the rows and ends
// in updateGeometries, which puts the band in its new place.
void KalemListesi::yenidenOlc() {
  yuksekligiAyarla();
  doItemsLayout();
}

// The band is placed after the base class has finished, because its position is read from the
// rows' final rectangles.
void KalemListesi::updateGeometries() {
  TamBoyListe::updateGeometries();
  if (bantiYerlestir) bantiYerlestir();
}

// The base class handles the release first, since `basildi` opens or closes a row and can change
// the layout under the event.
void KalemListesi::mouseReleaseEvent(QMouseEvent *e) {
  TamBoyListe::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  const std::optional<qint64> id = ustundeki(e->position().toPoint());
  if (id && basildi) basildi(*id);
}

void KalemListesi::mouseMoveEvent(QMouseEvent *e) {
  TamBoyListe::mouseMoveEvent(e);
  // The hand cursor appears where a release would do something: over a row's top part and not over
  // the band's empty space.
  elImleci(ustundeki(e->position().toPoint()).has_value());
}

void KalemListesi::keyPressEvent(QKeyEvent *e) {
  // A key the band's fields let pass (Enter in a line) is not the list's.
  if (!hasFocus()) {
    e->ignore();
    return;
  }
  const bool ac = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (ac && currentIndex().isValid() && basildi) {
    // The key stops here and does not reach the base class, so that one press does not also
    // trigger the list's own handling of Enter or Space.
    basildi(currentIndex().data(KalemModeli::IdRol).toLongLong());
    return;
  }
  TamBoyListe::keyPressEvent(e);
}

// ---------------------------------------------------------------- KalemBandi

KalemBandi::KalemBandi(QString kod, const stok_arka::MutfakKalemi &kalem, BantEylemleri eylemler,
                       QWidget *ust)
    : QFrame(ust), kod_(std::move(kod)), eylemler_(std::move(eylemler)), kalem_(kalem), id_(kalem.no) {
  // kur reads `kalem_` to fill the edit fields, so the item must be set before it runs.
  kur();
}

QString KalemBandi::birim() const { return kalem_.birim; }

// The wrapped note makes the height depend on the width, hence the width argument. The minimum
// size is the floor, so the fields are not squeezed when the layout asks for less.
int KalemBandi::yukseklik(int genislik) const {
  const int h = hasHeightForWidth() ? heightForWidth(genislik) : sizeHint().height();
  return qMax(h, minimumSizeHint().height());
}

// Builds the fixed parts once. The edit fields and the unit price are filled here and not in
// ayarla, so the periodic read does not overwrite what somebody is typing; ayarla renews the
// recipe, the movements, the products and the unit texts.
void KalemBandi::kur() {
  setObjectName(QStringLiteral("kalemBandi"));
  // A press on the band's empty space is not one on the row under it.
  setAttribute(Qt::WA_NoMousePropagation);
  ogeler::rol(this, ogeler::Rol::zemin, QStringLiteral("QFrame#kalemBandi{border-radius:0;}"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(12, 8, 12, 10);
  y->setSpacing(6);
  const QString b = birim();

  auto *h = new QHBoxLayout;
  h->setSpacing(6);
  h->addWidget(
      mutfakYazi(QStringLiteral("Hareket:"), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), this));
  tur_ = new QComboBox(this);
  tur_->setObjectName(QStringLiteral("hareketTuru"));
  for (const auto &[k, e] : mutfakHareketTurleri()) tur_->addItem(e, k);
  h->addWidget(tur_);
  hMiktar_ = mutfakKucukAlan(b, 64, this);
  hMiktar_->setObjectName(QStringLiteral("hareketMiktari"));
  connect(hMiktar_, &QLineEdit::returnPressed, this, &KalemBandi::hareketKaydet);
  h->addWidget(hMiktar_);
  hTutar_ = mutfakKucukAlan(QStringLiteral("TL (isteğe bağlı)"), 110, this);
  hTutar_->setObjectName(QStringLiteral("hareketTutari"));
  hTutar_->setToolTip(QStringLiteral("Ödenen tutar: Muhasebe açıksa gider olarak yazılır"));
  h->addWidget(hTutar_);
  // A sum paid makes sense for a purchase alone, so the field is hidden for waste and counts. The
  // first kind is "giris", so the band starts with it visible; ayarla sets it again on each
  // redraw.
  connect(tur_, &QComboBox::currentIndexChanged, this,
          [this] { hTutar_->setVisible(tur_->currentData().toString() == QLatin1String("giris")); });
  hKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { hareketKaydet(); }, true, std::nullopt, this);
  hKaydet_->setObjectName(QStringLiteral("hareketKaydet"));
  h->addWidget(hKaydet_);
  h->addStretch();
  y->addLayout(h);
  // These checks cover the movement line only. The edit, price and recipe lines read their numbers
  // by themselves when they are sent.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(hMiktar_, alan_denetimi::miktarKurali());
  denetim_->ekle(hTutar_, alan_denetimi::tutarKurali(false));

  auto *d = new QHBoxLayout;
  d->setSpacing(6);
  d->addWidget(
      mutfakYazi(QStringLiteral("Düzenle:"), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), this));
  eAd_ = mutfakKucukAlan(QStringLiteral("Ad"), 180, this);
  eAd_->setText(kalem_.ad);
  d->addWidget(eAd_);
  eBirim_ = mutfakBirimKutusu(this);
  const int bi = birimler().indexOf(b);
  // A unit that is not in birimler() gives -1 from indexOf, and the box then shows the first unit.
  eBirim_->setCurrentIndex(bi < 0 ? 0 : bi);
  d->addWidget(eBirim_);
  d->addWidget(
      mutfakYazi(QStringLiteral("Kritik"), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), this));
  eKritik_ = mutfakKucukAlan(QStringLiteral("0"), 70, this);
  // Up to 15 significant digits without trailing zeros: 2 is written "2" and 0.25 as "0.25". With
  // the default of 6 digits, 1234567 would turn into "1.23457e+06" in the field.
  eKritik_->setText(QString::number(kalem_.kritik, 'g', 15));
  d->addWidget(eKritik_);
  eGrup_ = mutfakKucukAlan(QStringLiteral("Grup"), 130, this);
  eGrup_->setText(kalem_.kategori);
  d->addWidget(eGrup_);
  eKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { duzenle(); }, false, std::nullopt, this);
  eKaydet_->setObjectName(QStringLiteral("duzenleKaydet"));
  d->addWidget(eKaydet_);
  eSil_ = stok_ortak::kucukDugme(
      QStringLiteral("Sil"),
      [this] {
        // Deleting is not done in the band: the owner asks for confirmation first and runs the
        // call itself.
        if (eylemler_.sil) eylemler_.sil(kalem_);
      },
      true, ogeler::Rol::tehlike, this);
  eSil_->setObjectName(QStringLiteral("kalemSil"));
  d->addWidget(eSil_);
  d->addStretch();
  y->addLayout(d);

  auto *f = new QHBoxLayout;
  f->setSpacing(6);
  f->addWidget(mutfakYazi(QStringLiteral("Birim alış fiyatı:"), ogeler::Rol::koyu,
                          QStringLiteral("font-size:12px;"), this));
  bf_ = mutfakKucukAlan(QStringLiteral("TL"), 80, this);
  if (kalem_.birimFiyat) bf_->setText(QString::number(*kalem_.birimFiyat, 'g', 15));
  f->addWidget(bf_);
  bfBirim_ = mutfakYazi(QString(), ogeler::Rol::koyu, QStringLiteral("font-size:12px;"), this);
  f->addWidget(bfBirim_);
  bfKaydet_ = stok_ortak::kucukDugme(
      QStringLiteral("Kaydet"), [this] { birimFiyatKaydet(); }, false, std::nullopt, this);
  bfKaydet_->setObjectName(QStringLiteral("birimFiyatKaydet"));
  f->addWidget(bfKaydet_);
  auto *not_ =
      mutfakYazi(QStringLiteral("Alım girerken tutar yazınca kendiliğinden güncellenir; ürün maliyeti "
                                "reçeteden hesaplanır."),
                 ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), this);
  not_->setWordWrap(true);
  f->addWidget(not_, 1);
  y->addLayout(f);

  auto *r = new QHBoxLayout;
  r->setSpacing(0);
  r->addWidget(mutfakYazi(QStringLiteral("Reçete"), ogeler::Rol::metin,
                          QStringLiteral("font-size:13px;font-weight:700;"), this));
  r->addWidget(mutfakYazi(QStringLiteral(" — bu ürünler satılınca stoktan düşer:"), ogeler::Rol::ikincil,
                          QStringLiteral("font-size:13px;"), this));
  r->addStretch();
  y->addLayout(r);
  receteler_ = new QVBoxLayout;
  receteler_->setSpacing(2);
  y->addLayout(receteler_);

  auto *re = new QHBoxLayout;
  re->setSpacing(6);
  rUrun_ = new QComboBox(this);
  rUrun_->setObjectName(QStringLiteral("receteUrunu"));
  rUrun_->setPlaceholderText(QStringLiteral("Ürün seçin"));
  rUrun_->setMinimumWidth(220);
  re->addWidget(rUrun_);
  rMiktar_ = mutfakKucukAlan(QString(), 90, this);
  connect(rMiktar_, &QLineEdit::returnPressed, this, &KalemBandi::receteEkle);
  re->addWidget(rMiktar_);
  rEkle_ = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { receteEkle(); }, false, std::nullopt, this);
  rEkle_->setObjectName(QStringLiteral("receteEkle"));
  re->addWidget(rEkle_);
  re->addStretch();
  y->addLayout(re);

  hareketBasi_ = mutfakYazi(QStringLiteral("Son hareketler"), ogeler::Rol::metin,
                            QStringLiteral("font-size:13px;font-weight:700;"), this);
  y->addWidget(hareketBasi_);
  hareketlerDuzeni_ = new QVBoxLayout;
  hareketlerDuzeni_->setSpacing(1);
  y->addLayout(hareketlerDuzeni_);
}

// Brings the band up to date with the item, the products and the movements. The products are
// compared by address and count, because the owner keeps one list object that goes from empty to
// filled once; a list changed in place at the same length would not be noticed here.
void KalemBandi::ayarla(const stok_arka::MutfakKalemi &kalem, const QList<stok_arka::ReceteUrunu> *urunler,
                        const QList<stok_arka::MutfakHareketi> &hareketler) {
  const int urunSayisi = urunler ? int(urunler->size()) : 0;
  // The same item, products and movements: nothing to draw again.
  if (cizili_ && urunler == urunler_ && urunSayisi == urunSurumu_ && kalem == kalem_ &&
      hareketler == hareketler_)
    return;
  // The constructor has already stored the item, so the first call can find everything equal; this
  // flag makes it draw all the same.
  cizili_ = true;
  kalem_ = kalem;
  urunler_ = urunler;
  hareketler_ = hareketler;
  const QString b = birim();
  if (hMiktar_->placeholderText() != b) hMiktar_->setPlaceholderText(b);
  hTutar_->setVisible(tur_->currentData().toString() == QLatin1String("giris"));
  mutfakMetinVer(bfBirim_, QStringLiteral("TL / ") + b);
  rMiktar_->setPlaceholderText(QStringLiteral("kaç ") + b);
  // The product box is refilled only when the products changed, so a periodic read does not close
  // it or lose the choice made in it.
  if (urunSayisi != urunSurumu_) {
    urunSurumu_ = urunSayisi;
    const QVariant secili = rUrun_->currentData();
    rUrun_->clear();
    for (int i = 0; i < urunSayisi; ++i) {
      const stok_arka::ReceteUrunu &u = (*urunler_)[i];
      rUrun_->addItem((u.kategori.isEmpty() ? QString() : u.kategori + QStringLiteral(" · ")) + u.ad,
                      QVariant::fromValue(u.id));
    }
    // The earlier choice is found again by id, since its position may have moved. A product that
    // is gone gives -1, which brings back the placeholder.
    rUrun_->setCurrentIndex(secili.isValid() ? rUrun_->findData(secili) : -1);
  }
  // The recipe and movement lines hold nothing typed, so they are emptied and built anew instead
  // of being matched with the old ones.
  bilesenler::duzeniBosalt(receteler_);
  for (const stok_arka::ReceteSatiri &rs : kalem_.receteler) {
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *l = mutfakYazi(QStringLiteral("1 ") + rs.urun + QStringLiteral(" = ") +
                             stok_ortak::trSayi(rs.miktar) + QLatin1Char(' ') + b + QLatin1Char(' '),
                         ogeler::Rol::metin, QStringLiteral("font-size:13px;"), w);
    l->setObjectName(QStringLiteral("receteSatiri"));
    h->addWidget(l);
    const Json urun = rs.urunId;
    auto *kaldir = stok_ortak::baglanti(
        QStringLiteral("kaldır"),
        [this, urun, w] {
          // The link looks itself up by name when pressed, because the button does not exist yet
          // when this closure is made. The keys are copied into locals so that the task does not
          // reach into the band, which may be gone before the answer comes.
          if (!eylemler_.yap) return;
          const QString kod = kod_;
          const Json stok = kalem_.id;
          // The link sends an amount of zero to take the product out of the recipe. receteEkle
          // refuses zero, so an addition cannot be mistaken for a removal.
          eylemler_.yap(w->findChild<QPushButton *>(QStringLiteral("receteKaldir")),
                        [kod, stok, urun] { return stok_arka::mutfakRecetesi(kod, stok, urun, 0); }, {});
        },
        12, ogeler::Rol::hata, w);
    kaldir->setObjectName(QStringLiteral("receteKaldir"));
    h->addWidget(kaldir);
    h->addStretch();
    receteler_->addWidget(w);
  }
  bilesenler::duzeniBosalt(hareketlerDuzeni_);
  hareketBasi_->setVisible(!hareketler_.isEmpty());
  for (const stok_arka::MutfakHareketi &hr : hareketler_) {
    auto *l = mutfakYazi(hareketSatiri(hr, b), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), this);
    l->setObjectName(QStringLiteral("hareketSatiri"));
    hareketlerDuzeni_->addWidget(l);
  }
}

QList<QPushButton *> KalemBandi::kaldirDugmeleri() const {
  QList<QPushButton *> l;
  for (int i = 0; i < receteler_->count(); ++i)
    if (QWidget *w = receteler_->itemAt(i)->widget())
      if (auto *d = w->findChild<QPushButton *>(QStringLiteral("receteKaldir"))) l << d;
  return l;
}

QStringList KalemBandi::receteSatirlari() const {
  QStringList l;
  for (int i = 0; i < receteler_->count(); ++i)
    if (QWidget *w = receteler_->itemAt(i)->widget())
      if (auto *e = w->findChild<QLabel *>(QStringLiteral("receteSatiri"))) l << e->text();
  return l;
}

QStringList KalemBandi::hareketSatirlari() const {
  QStringList l;
  // Asks whether the heading would be seen if the band were, so the answer is the same for a band
  // that is itself hidden at the moment.
  if (!hareketBasi_->isVisibleTo(this)) return l;
  for (int i = 0; i < hareketlerDuzeni_->count(); ++i)
    if (auto *e = qobject_cast<QLabel *>(hareketlerDuzeni_->itemAt(i)->widget())) l << e->text();
  return l;
}

// Runs for the button and for Enter in the amount field. A failing check or an unreadable amount
// stops it before anything is sent.
void KalemBandi::hareketKaydet() {
  if (!denetim_->denetle()) return;
  const auto miktar = alan_denetimi::sayiOku(hMiktar_->text());
  if (!miktar || !eylemler_.yap) return;
  const QString kod = kod_;
  const Json stok = kalem_.id;
  const QString tur = tur_->currentData().toString();
  const double m = *miktar;
  std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is;
  // A purchase has its own call because it can carry the sum paid; an absent sum is passed on as
  // absent and not as zero. Waste and counts share the general call, which gets the kind.
  if (tur == QLatin1String("giris")) {
    const std::optional<double> tutar = alan_denetimi::sayiOku(hTutar_->text());
    is = [kod, stok, m, tutar] { return stok_arka::mutfakAlimi(kod, stok, m, tutar); };
  } else {
    is = [kod, stok, tur, m] { return stok_arka::mutfakHareketi(kod, stok, tur, m); };
  }
  // The new list is drawn before this closure runs, and a band whose item is missing from it is
  // removed, so the band is checked for. The fields are cleared on success alone: after a failure
  // the typed amount is still there to send again.
  QPointer<KalemBandi> ben(this);
  eylemler_.yap(hKaydet_, std::move(is), [ben] {
    if (!ben) return;
    ben->hMiktar_->clear();
    ben->hTutar_->clear();
  });
}

// Sends name, unit, critical level and group together, whichever of them changed. The last
// argument is left empty: an edit carries no stock amount, which changes through movements
// instead.
void KalemBandi::duzenle() {
  if (!eAd_ || !eylemler_.yap) return;
  const QString kod = kod_;
  const Json id = kalem_.id;
  const QString ad = eAd_->text();
  const QString birim = eBirim_->currentData().toString();
  // An empty or unreadable critical level is sent as 0.
  const double kritik = stok_ortak::sayiOku(eKritik_->text()).value_or(0);
  const QString grup = eGrup_->text();
  eylemler_.yap(eKaydet_,
                [kod, id, ad, birim, kritik, grup] {
                  return stok_arka::mutfakKalemiKaydet(kod, id, ad, birim, kritik, grup, std::nullopt);
                },
                {});
}

void KalemBandi::birimFiyatKaydet() {
  if (!bf_ || !eylemler_.yap) return;
  const QString kod = kod_;
  const Json stok = kalem_.id;
  // A field without a readable number gives an empty price, which is passed on as such and not
  // turned into 0.
  const std::optional<double> fiyat = stok_ortak::sayiOku(bf_->text());
  eylemler_.yap(bfKaydet_, [kod, stok, fiyat] { return stok_arka::mutfakBirimFiyati(kod, stok, fiyat); }, {});
}

void KalemBandi::receteEkle() {
  if (!rUrun_ || !eylemler_.yap) return;
  const auto miktar = stok_ortak::sayiOku(rMiktar_->text());
  // Without a chosen product or with an amount that is missing, zero or negative nothing is sent,
  // and no message is shown.
  if (rUrun_->currentIndex() < 0 || !miktar || *miktar <= 0) return;
  const QString kod = kod_;
  const Json stok = kalem_.id;
  const Json urun = rUrun_->currentData().toLongLong();
  const double m = *miktar;
  QPointer<KalemBandi> ben(this);
  eylemler_.yap(
      rEkle_, [kod, stok, urun, m] { return stok_arka::mutfakRecetesi(kod, stok, urun, m); },
      [ben] {
        if (!ben) return;
        ben->rMiktar_->clear();
        // An index of -1 brings back the placeholder, so the next product has to be chosen on
        // purpose.
        ben->rUrun_->setCurrentIndex(-1);
      });
}

}  // namespace mutfak_stok

// ---------------------------------------------------------------- MutfakStok

MutfakStok::MutfakStok(QString kod, std::optional<QString> profil, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), profil_(std::move(profil)) {
  setObjectName(QStringLiteral("mutfakStok"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(10);

  auto *ekleSatiri = new QWidget(this);
  auto *eh = new QHBoxLayout(ekleSatiri);
  eh->setContentsMargins(0, 0, 0, 0);
  eh->setSpacing(8);
  ad_ = new QLineEdit(ekleSatiri);
  ad_->setObjectName(QStringLiteral("kalemAdi"));
  stok_ortak::girdi(ad_, QStringLiteral("Kalem (ör. ") +
                             stok_ortak::ornek(profil_, QStringLiteral("stokKalemi")) + QLatin1Char(')'));
  ad_->setMaxLength(60);
  connect(ad_, &QLineEdit::returnPressed, this, &MutfakStok::ekle);
  eh->addWidget(ad_, 3);
  miktar_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(miktar_, QStringLiteral("Şu anki miktar"));
  eh->addWidget(miktar_, 1);
  birim_ = mutfakBirimKutusu(ekleSatiri);
  birim_->setObjectName(QStringLiteral("kalemBirimi"));
  eh->addWidget(birim_);
  kritik_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(kritik_, QStringLiteral("Kritik seviye"));
  eh->addWidget(kritik_, 1);
  grup_ = new QLineEdit(ekleSatiri);
  stok_ortak::girdi(grup_, QStringLiteral("Grup (ör. ") +
                               stok_ortak::ornek(profil_, QStringLiteral("stokGrubu")) + QLatin1Char(')'));
  grup_->setMaxLength(40);
  eh->addWidget(grup_, 2);
  ekle_ = stok_ortak::kucukDugme(
      QStringLiteral("Ekle"), [this] { ekle(); }, true, std::nullopt, ekleSatiri);
  ekle_->setObjectName(QStringLiteral("kalemEkle"));
  eh->addWidget(ekle_);
  // The new item's fields are checked as they are typed; "Ekle" sends
  // nothing while a message stands.
  denetim_ = new AlanDenetimi(this);
  denetim_->ekle(ad_, alan_denetimi::gerekliKurali());
  denetim_->ekle(miktar_, alan_denetimi::miktarKurali(false));
  denetim_->ekle(kritik_, alan_denetimi::miktarKurali(false));
  // The group is exclusive by default, so checking one of the two filter buttons releases the
  // other. Their texts, with the counts, are set by ciz.
  auto *segman = new QButtonGroup(this);
  hepsi_ = new QPushButton(ekleSatiri);
  azalan_ = new QPushButton(ekleSatiri);
  for (QPushButton *b : {hepsi_, azalan_}) {
    b->setCheckable(true);
    segman->addButton(b);
    eh->addWidget(b);
  }
  hepsi_->setChecked(true);
  // `clicked` follows user presses only; setChecked in azalanSec does not raise it, so the two do
  // not call each other in a circle.
  connect(hepsi_, &QPushButton::clicked, this, [this] { azalanSec(false); });
  connect(azalan_, &QPushButton::clicked, this, [this] { azalanSec(true); });
  y->addWidget(new stok_ortak::SKart(ekleSatiri, QMargins(12, 12, 12, 12), this));

  hataEtiketi_ = mutfakYazi(QString(), ogeler::Rol::hata, QStringLiteral("font-size:13px;"), this);
  hataEtiketi_->setObjectName(QStringLiteral("stokHata"));
  hataEtiketi_->setWordWrap(true);
  hataEtiketi_->hide();
  y->addWidget(hataEtiketi_);
  bilgiEtiketi_ = mutfakYazi(QString(), ogeler::Rol::basari, QStringLiteral("font-size:13px;"), this);
  bilgiEtiketi_->setObjectName(QStringLiteral("stokBilgi"));
  bilgiEtiketi_->setWordWrap(true);
  bilgiEtiketi_->hide();
  y->addWidget(bilgiEtiketi_);

  okuma_ = new OkumaDurumu(nullptr, this);
  okuma_->setObjectName(QStringLiteral("stokOkumasi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  okuma_->yenidenDenemeAyarla([this] { bilesenler::arkada(oku(), this); });
  y->addWidget(okuma_);

  icerik_ = new QWidget(this);
  auto *iy = new QVBoxLayout(icerik_);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(10);
  tablo_ = new QFrame(icerik_);
  tablo_->setObjectName(QStringLiteral("stokTablosu"));
  stok_ortak::kutu(static_cast<QFrame *>(tablo_));
  auto *ty = new QVBoxLayout(tablo_);
  ty->setContentsMargins(0, 0, 0, 0);
  ty->setSpacing(0);
  // These weights must stay equal to kMutfakSutunAgirligi, and the last column's right alignment
  // to the one in paint; otherwise the cells no longer stand under their titles.
  auto *bas = stok_ortak::tabloBasi({{QStringLiteral("Kalem"), 4, Qt::AlignLeft},
                                     {QStringLiteral("Miktar"), 2, Qt::AlignLeft},
                                     {QStringLiteral("Günlük tüketim"), 2, Qt::AlignLeft},
                                     {QStringLiteral("Kaç gün yeter"), 2, Qt::AlignLeft},
                                     {QStringLiteral("Kritik"), 2, Qt::AlignLeft},
                                     {QStringLiteral("Birim fiyat"), 2, Qt::AlignLeft},
                                     {QStringLiteral("İşlem"), 2, Qt::AlignRight}},
                                    tablo_);
  ty->addWidget(bas);
  model_ = new mutfak_stok::KalemModeli(this);
  liste_ = new mutfak_stok::KalemListesi(tablo_);
  liste_->setModel(model_);
  // The gap between columns is taken from the header's own layout, so the painted cells follow it
  // if it changes.
  liste_->cizici()->araligiAyarla(bas->layout()->spacing());
  // Called by sizeHint for the open row. It also notes the height it gave in `bantOlcusu_`, with
  // which bantCiz and eventFilter later tell whether the rows must be measured again; -1 stands
  // for no band and is given to the row as 0.
  liste_->cizici()->bantYuksekligi = [this] {
    bantOlcusu_ = gosterilenBant_ ? gosterilenBant_->yukseklik(liste_->viewport()->width()) : -1;
    return qMax(0, bantOlcusu_);
  };
  // Lays the band over the part of the row below its cells. For a row 250 high at the top with
  // cells 50 high, ust.bottom() is 49 and tum.bottom() 249, so the band starts at 50 and is 200
  // high.
  liste_->bantiYerlestir = [this] {
    if (!gosterilenBant_ || !acik_) return;
    const QRect ust = liste_->ustAlani(*acik_);
    const QRect tum = liste_->visualRect(model_->index(model_->satirBul(*acik_)));
    if (ust.isEmpty()) return;
    gosterilenBant_->setGeometry(ust.left(), ust.bottom() + 1, ust.width(), tum.bottom() - ust.bottom());
  };
  liste_->basildi = [this](qint64 id) { acKapa(id); };
  ty->addWidget(liste_);
  iy->addWidget(tablo_);
  bos_ = mutfakYazi(QString(), ogeler::Rol::ikincil, QStringLiteral("font-size:13px;"), icerik_);
  bos_->setObjectName(QStringLiteral("stokBos"));
  bos_->setWordWrap(true);
  bosKart_ = new stok_ortak::SKart(bos_, QMargins(16, 16, 16, 16), icerik_);
  iy->addWidget(bosKart_);
  auto *not_ = mutfakYazi(
      QStringLiteral("Kaç gün yeter: son 14 günün satış + fire ortalamasına göre. Hareket geçmişi bu "
                     "bilgisayarda 7 gün saklanır. Satışlar reçeteden kendiliğinden düşer (paket "
                     "siparişi ve kapanan masa hesabı)."),
      ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), icerik_);
  not_->setWordWrap(true);
  iy->addWidget(not_);
  y->addWidget(icerik_);
  y->addStretch();
  // The first drawing comes before any read: it hides the contents and sets the counts to 0. The
  // widgets used by ciz must all exist by this line.
  ciz();

  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(kMutfakYenilemeMs);
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(oku(), this); });
  zamanlayici_->start();
  bilesenler::arkada(oku(), this);
  // The products are read once per view and not with the timer. The coroutine takes the view and
  // the key as parameters because the lambda is a temporary: its captures would be gone after the
  // first suspension, while parameters live in the coroutine's frame.
  bilesenler::arkada(
      [](QPointer<MutfakStok> ben, QString kod) -> QCoro::Task<> {
        QList<stok_arka::ReceteUrunu> l;
        try {
          l = co_await stok_arka::receteUrunleriniOku(kod);
        } catch (...) {
          // The recipe product choice stays empty; the view works without it.
          co_return;
        }
        if (!ben) co_return;
        ben->urunler_ = std::move(l);
        // Drawn again so that a band opened before the products came gets them in its box.
        ben->ciz();
      }(this, kod_),
      this);
}

MutfakStok::~MutfakStok() {
  // The merged movements are written after a delay: when the view closes,
  // now, on the list's workers (a merge that ends after this is written by
  // the list's own timer, and the end of the program writes what is left).
  yerel_kayit::arkadaYaz(yerelAnahtar());
}

// Gives one shared empty array while no list is held, as before the first merge and during a later
// one, so callers need no null check.
const Json &MutfakStok::hareketler() const {
  static const Json bos = Json::array();
  return hareketler_ ? *hareketler_ : bos;
}

// The key of the locally stored movements. It contains `kod_`, so lists of different codes are
// kept apart.
QString MutfakStok::yerelAnahtar() const { return QStringLiteral("stokHareketleri:") + kod_; }

QCoro::Task<> MutfakStok::oku() {
  QPointer<MutfakStok> ben(this);
  const QString kod = kod_;
  // The movements' call goes out while the list's is on its way (one round
  // trip instead of two): the list first, then, once the stored movements
  // are read (on a worker when their text changed, as after a start), the
  // movements after the last one held. They are merged as soon as they come,
  // while the list is still being parsed on its worker.
  QCoro::Task<QList<stok_arka::MutfakKalemi>> liste = stok_arka::mutfakKalemleriniOku(kod);
  QCoro::Task<> hareket = hareketleriAl();
  try {
    QList<stok_arka::MutfakKalemi> l = co_await liste;
    if (ben) ben->kalemleriAyarla(std::move(l));
  } catch (...) {
    // Before the first list the failure is the read state's; after it the
    // list stays under the error line.
    if (ben && !ben->kalemler_) {
      ben->okuma_->hata(stok_ortak::stokHata(std::current_exception()));
    } else if (ben) {
      ben->hata_ = stok_ortak::stokHata(std::current_exception());
      ben->ciz();
    }
  }
  // Waited for also when the list has failed: the two reads are independent, and hareketleriAl
  // handles the failures of its own calls.
  co_await std::move(hareket);
}

QCoro::Task<> MutfakStok::hareketleriAl() {
  QPointer<MutfakStok> ben(this);
  const QString anahtar = yerelAnahtar();
  const QString kod = kod_;
  Json yeni = Json::array();
  try {
    // A stored text to read first (as after a start): the call goes out
    // beside its read with the last id its end tells, and is asked again
    // only when the read list ends elsewhere.
    const std::optional<qint64> tahmin = yerel_kayit::sonNumaraSondan(anahtar);
    std::optional<QCoro::Task<Json>> erken;
    if (tahmin) erken.emplace(stok_arka::mutfakHareketleriYeni(kod, *tahmin));
    co_await yerel_kayit::hazirla(anahtar);
    // Only the last id held is asked for: the merge below reads the list.
    const qint64 sonra = yerel_kayit::sonNumara(anahtar);
    // Say the end of the stored text tells 120, so the early call asks for what follows 120. If
    // the list read also ends at 120, that answer is used; if it ends at 118, the answer is
    // dropped and a second call asks for what follows 118, so no movement is left out.
    if (erken && *tahmin == sonra) {
      yeni = co_await std::move(*erken);
    } else {
      if (erken) {
        try {
          (void)co_await std::move(*erken);
        } catch (...) {
          // its answer is not used
        }
      }
      yeni = co_await stok_arka::mutfakHareketleriYeni(kod, sonra);
    }
  } catch (...) {
    // A failed movement read adds nothing: the stored list stays as it is.
    yeni = Json::array();
  }
  // The view may have closed during the waits above; after this point its members are used.
  if (!ben) co_return;
  co_await ben->hareketleriBirlestir(std::move(yeni));
}

QCoro::Task<> MutfakStok::hareketleriBirlestir(Json yeni) {
  QPointer<MutfakStok> ben(this);
  const QString anahtar = yerelAnahtar();
  // An answer that is not an array is treated as no new movements; the merge still runs and brings
  // the stored list into the view.
  Json gelen = yeni.is_array() ? std::move(yeni) : Json::array();
  // Let go of the list held, so that the merge moves its records instead of
  // copying them (it ends without waiting: nothing sees the view without it).
  if (hareketler_.use_count() == 1)
    arkadaBirak(std::exchange(hareketler_, nullptr));  // the kept list is a newer one
  else
    hareketler_.reset();
  std::shared_ptr<const Json> birlesik = co_await yerel_kayit::tutulanListe(anahtar, std::move(gelen));
  if (!ben) co_return;
  ben->hareketler_ = std::move(birlesik);
  // Only the opened band shows movements.
  if (ben->bantCiz()) ben->liste_->yenidenOlc();
}

// The old list is given to a worker to free. That is possible because the model holds copies of
// its records and not pointers into this list.
void MutfakStok::kalemleriAyarla(QList<stok_arka::MutfakKalemi> l) {
  if (kalemler_) arkadaBirak(std::move(*kalemler_));
  kalemler_ = std::move(l);
  ciz();
}

// The one way in which changes are sent. It clears the last error, disables the button, waits for
// the task, and on success shows the list the task returned; a failure leaves the list as it was
// and shows the error line.
QCoro::Task<> MutfakStok::yap(QPointer<QPushButton> dugme,
                              std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is,
                              std::function<void()> basari) {
  QPointer<MutfakStok> ben(this);
  hata_.clear();
  ciz();
  // Disabled while the call is away, so that a second press does not send the same change twice.
  // The pointer is guarded because a redraw in the meantime can remove the button, as with the
  // recipe links.
  if (dugme) dugme->setEnabled(false);
  QList<stok_arka::MutfakKalemi> cevap;
  bool tamam = false;
  try {
    cevap = co_await is();
    tamam = true;
  } catch (...) {
    if (ben) ben->hata_ = stok_ortak::stokHata(std::current_exception());
  }
  if (dugme) dugme->setEnabled(true);
  if (!ben) co_return;
  if (!tamam) {
    ben->ciz();
    co_return;
  }
  ben->kalemleriAyarla(std::move(cevap));
  // Called after the new list is drawn, so it acts on the finished view. It does not run after a
  // failure, which is what keeps the typed values in the fields.
  if (basari) basari();
  // The change may have added a movement, and the returned list holds items only, so the movements
  // are asked for right away instead of at the next minute.
  bilesenler::arkada(ben->hareketleriAl(), ben);
}

void MutfakStok::ekle() {
  const QString ad = ad_->text();
  // The last "Eklendi" message goes before the check, so it does not stand beside a complaint
  // about the new input.
  bilgiEtiketi_->hide();
  if (!denetim_->denetle()) return;
  const QString kod = kod_;
  const QString birim = birim_->currentData().toString();
  const double kritik = alan_denetimi::sayiOku(kritik_->text()).value_or(0);
  const QString grup = grup_->text();
  // An amount left out stays absent, while a missing critical level becomes 0.
  const std::optional<double> baslangic = alan_denetimi::sayiOku(miktar_->text());
  QPointer<MutfakStok> ben(this);
  bilesenler::arkada(
      yap(
          ekle_,
          [kod, ad, birim, kritik, grup, baslangic] {
            // The null id marks a new item; duzenle makes the same call with an existing item's
            // id.
            return stok_arka::mutfakKalemiKaydet(kod, nullptr, ad, birim, kritik, grup, baslangic);
          },
          [ben, ad] {
            if (!ben) return;
            ben->bilgiEtiketi_->setText(QStringLiteral("Eklendi: ") + ad.trimmed() + QLatin1Char('.'));
            ben->bilgiEtiketi_->show();
            ben->ad_->clear();
            ben->miktar_->clear();
            // The unit and the group stay as they are, ready for another item of the same group.
            ben->kritik_->clear();
          }),
      this);
}

void MutfakStok::acKapa(qint64 id) {
  // A press on the open row closes it; one on another row moves the opening there, so at most one
  // row is open.
  if (acik_ == id)
    acik_.reset();
  else
    acik_ = id;
  ciz();
}

void MutfakStok::azalanSec(bool azalan) {
  azalanSecili_ = azalan;
  (azalan ? azalan_ : hepsi_)->setChecked(true);
  ciz();
}

// Answers for the rows shown at the moment: an item hidden by the filter gives no cell, like an
// unknown id.
std::optional<mutfak_stok::Hucre> MutfakStok::hucre(qint64 id, mutfak_stok::Sutun sutun) const {
  const int s = model_->satirBul(id);
  if (s < 0) return std::nullopt;
  return mutfak_stok::hucre(model_->kalem(s), sutun, acik_ == id);
}

// Brings the whole view in line with its state and may be called at any time after construction.
// It works from the stored list, so a change of filter or of the open row needs no new read.
void MutfakStok::ciz() {
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  const int tum = kalemler_ ? int(kalemler_->size()) : 0;
  int azalanSayisi = 0;
  if (kalemler_)
    for (const stok_arka::MutfakKalemi &k : *kalemler_)
      if (mutfak_stok::azaliyor(k)) ++azalanSayisi;
  hepsi_->setText(QStringLiteral("Hepsi (%1)").arg(tum));
  azalan_->setText(QStringLiteral("Azalan (%1)").arg(azalanSayisi));
  if (kalemler_ && okuma_->durum() != OkumaDurumu::Durum::Icerik) okuma_->icerikGoster();
  icerik_->setVisible(kalemler_.has_value());
  if (!kalemler_) return;

  // The shown items, one row per id.
  QList<const stok_arka::MutfakKalemi *> l;
  QSet<qint64> tumu, gorulen;
  for (const stok_arka::MutfakKalemi &k : *kalemler_) {
    const qint64 id = k.no;
    // Noted before the filter is applied, so an item that is merely hidden keeps its band, with
    // whatever was typed in it.
    tumu.insert(id);
    if (azalanSecili_ && !mutfak_stok::azaliyor(k)) continue;
    // When an id comes more than once its first record is shown; the model's table from id to row
    // needs them to be unique.
    if (gorulen.contains(id)) continue;
    gorulen.insert(id);
    // Points into `kalemler_`, which does not change before the model has copied the records
    // below.
    l << &k;
  }
  if (l.isEmpty()) {
    bos_->setText(tum > 0 ? QStringLiteral("Azalan kalem yok.")
                          : QStringLiteral("Henüz stok kalemi yok. Yukarıdan ekleyin ya da asistana "
                                           "\"stok listemi şu fotoğraftan çıkar\" deyin."));
  }
  tablo_->setVisible(!l.isEmpty());
  bosKart_->setVisible(l.isEmpty());
  // The bands of items that are gone.
  for (auto it = bantlar_.begin(); it != bantlar_.end();) {
    if (tumu.contains(it.key())) {
      ++it;
      continue;
    }
    if (*it) bilesenler::cikarSonraSil(*it);
    it = bantlar_.erase(it);
  }
  // A new layout sets the current row back; the same rows keep it.
  const QModelIndex simdiki = liste_->currentIndex();
  const bool simdikiVar = simdiki.isValid();
  // The id is read before the model changes, because a reset makes the old index useless. The 0 is
  // a filler that is not looked up when there was no current row.
  const qint64 simdikiId = simdikiVar ? simdiki.data(mutfak_stok::KalemModeli::IdRol).toLongLong() : 0;
  bool yeniden = model_->degistir(l);
  const int simdikiSatir = simdikiVar ? model_->satirBul(simdikiId) : -1;
  if (yeniden && simdikiSatir >= 0) liste_->setCurrentIndex(model_->index(simdikiSatir));
  // Compared before acikAyarla, which makes the two equal. Opening or closing changes row heights
  // even when the rows are the same.
  if (model_->acik() != acik_) yeniden = true;
  model_->acikAyarla(acik_);
  // bantCiz stands first on purpose: with `yeniden` in front, the short circuit would skip it and
  // the band would not be renewed.
  if (bantCiz() || yeniden) liste_->yenidenOlc();
}

// Creates, fills and shows the band of the open row and hides the one shown before. Returns true
// when the band or its height changed, and the caller must then call yenidenOlc.
bool MutfakStok::bantCiz() {
  // An open item that is filtered out has no row and so shows no band, but `acik_` keeps its id:
  // with the filter off it is open again.
  const int satir = acik_ ? model_->satirBul(*acik_) : -1;
  mutfak_stok::KalemBandi *b = nullptr;
  if (satir >= 0) {
    const stok_arka::MutfakKalemi &k = model_->kalem(satir);
    b = bantlar_.value(*acik_);
    if (!b) {
      // Made on first opening and kept in `bantlar_` until its item is gone, so closing and
      // reopening a row does not lose typed input. The viewport is the parent, so the band's place
      // is given in the same coordinates as the rows' rectangles.
      b = new mutfak_stok::KalemBandi(kod_, k, bantEylemleri(), liste_->viewport());
      b->installEventFilter(this);
      bantlar_.insert(*acik_, b);
    }
    // Only an opened row shows its movements.
    b->ayarla(k, &urunler_, mutfak_stok::sonHareketler(hareketler(), *acik_));
  }
  bool degisti = false;
  if (gosterilenBant_ != b) {
    if (gosterilenBant_) gosterilenBant_->hide();
    gosterilenBant_ = b;
    degisti = true;
  }
  if (!b) {
    bantOlcusu_ = -1;
    return degisti;
  }
  b->show();
  const int olcu = b->yukseklik(liste_->viewport()->width());
  // New recipe lines or movements change the height of a band that was already shown, so comparing
  // the pointers alone would not be enough.
  if (olcu != bantOlcusu_) degisti = true;
  bantOlcusu_ = olcu;
  return degisti;
}

// Catches height changes that start inside the band, such as the sum field being hidden. The
// comparison with the last measured height ends the cycle: placing the band can ask for another
// layout, which then finds the same height.
bool MutfakStok::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::LayoutRequest && o == gosterilenBant_ && gosterilenBant_->isVisible() &&
      gosterilenBant_->yukseklik(liste_->viewport()->width()) != bantOlcusu_)
    liste_->yenidenOlc();
  return QWidget::eventFilter(o, e);
}

// Connects a band's buttons to the view. The tasks run on the view and not on the band, so they go
// on when the band is removed halfway.
mutfak_stok::BantEylemleri MutfakStok::bantEylemleri() {
  mutfak_stok::BantEylemleri e;
  e.yap = [this](QPushButton *d, std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is,
                 std::function<void()> basari) {
    bilesenler::arkada(yap(d, std::move(is), std::move(basari)), this);
  };
  // Takes a copy of the item, because the question can stay open over several reads, each of which
  // replaces the list and its records.
  e.sil = [this](stok_arka::MutfakKalemi kalem) {
    bilesenler::arkada(
        [](QPointer<MutfakStok> ben, stok_arka::MutfakKalemi kalem) -> QCoro::Task<> {
          const QString soru = kalem.ad + QStringLiteral(" silinsin mi?");
          const QString evetMetni = QStringLiteral("Sil");
          const bool evet = co_await bilesenler::onayIste(ben, soru, evetMetni, true);
          // The view can close while the question is open, so both the answer and the view are
          // checked before anything is sent.
          if (!evet || !ben) co_return;
          const QString kod = ben->kod_;
          const Json id = kalem.id;
          // Looked up after the answer and not before the question, since a read in between may
          // have removed the band. Without a band there is simply no button to disable.
          mutfak_stok::KalemBandi *b = ben->bant(kalem.no);
          QPointer<QPushButton> dugme;
          if (b) dugme = b->silDugmesi();
          std::function<QCoro::Task<QList<stok_arka::MutfakKalemi>>()> is = [kod, id] {
            return stok_arka::mutfakKalemiSil(kod, id);
          };
          // Left empty, as there is nothing to clear: once the returned list lacks the item, ciz
          // removes its row and its band.
          std::function<void()> basari;
          co_await ben->yap(dugme, std::move(is), std::move(basari));
        }(this, std::move(kalem)),
        this);
  };
  return e;
}
