/*
 * Builds a business's dashboard: figure cards, pills for waiting work, an hourly chart, best
 * sellers, payment types, latest orders and low stock. The widget loads one summary record on
 * construction and again at each timer tick, and every outcome ends in a redraw that shows an
 * error box, a loading state or a newly built panel. The panel is never patched in place: new
 * figures, or a width crossing a layout threshold, replace it whole. Pure functions work out
 * texts, colours, pills and chart geometry from the record, and the card builders turn those into
 * widgets. Clickable parts open their page by a web path.
 */
#include "ortak/kasa/kasa_gosterge.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/kasa/kasa_akis_duzeni.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/takvim_adlari.h"
#include "zemvar/deger.h"
#include "zemvar/mesai.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using tema::Rol;

namespace {

// Hands out a reference to one shared interval, so yenilemeAyarla can write through it. The
// dashboard's constructor reads it once for its timer, so a change reaches only dashboards built
// afterwards.
int &gostergeYenilemeMs() {
  static int ms = 60000;
  return ms;
}

// Runs an action when the watched widget is clicked.
class GostergeTiklama : public QObject {
 public:
  // The watcher becomes a child of the widget it watches and is deleted with it, which is why
  // callers create it with a bare new and keep no pointer.
  GostergeTiklama(QWidget *w, std::function<void()> is) : QObject(w), is_(std::move(is)) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
  }
  bool eventFilter(QObject *, QEvent *olay) override {
    // The type has to be tested before the cast, since other events are not mouse events.
    // Returning true keeps the handled release from the widget; everything else passes through
    // untouched.
    if (olay->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(olay)->button() == Qt::LeftButton) {
      is_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> is_;
};

// The text role that writes in the colour a card or a stock row carries.
ogeler::Rol yaziRolu(Rol r) {
  // Only the error and warning colours have their own text role here. A card given some other
  // colour would still write its figure in the ordinary text colour.
  switch (r) {
    case Rol::hata:
      return ogeler::Rol::hata;
    case Rol::uyari:
      return ogeler::Rol::uyariParlak;
    default:
      return ogeler::Rol::metin;
  }
}

// Plain text is forced so that a product or table name containing markup characters is shown as
// typed. An empty `stil` leaves the label unstyled, which the overload below needs because it
// styles through a role instead.
QLabel *gYazi(const QString &metin, const QString &stil, QWidget *ust, const QString &ad = {}) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

// The same with a text role of the theme and only sizes in `olcu`.
QLabel *gYazi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust,
              const QString &ad = {}) {
  auto *l = gYazi(metin, QString(), ust, ad);
  ogeler::rol(l, rol, olcu);
  return l;
}

// A label that is cut instead of widening its row.
QLabel *gKisalan(const QString &metin, QWidget *ust, const QString &ad) {
  // The Ignored policy makes the layout disregard the text's own width, so a long name gives way
  // to the figures beside it. The tooltip still carries the whole text.
  auto *l = gYazi(metin, {}, ust, ad);
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  l->setMinimumWidth(20);
  l->setToolTip(metin);
  return l;
}

// `ek` may be null. When given, the layout makes it a child of this header whatever its parent
// was, and the closing stretch keeps it right beside the title instead of at the far edge.
QWidget *gBaslik(const QString &metin, QWidget *ek, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *y = new QHBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 6);
  y->addWidget(gYazi(metin, QStringLiteral("font-weight:600;font-size:15px;"), w, QStringLiteral("baslik")));
  if (ek) y->addWidget(ek);
  y->addStretch();
  return w;
}

QFrame *gCizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kenarCizgisi);
  return c;
}

// The thin bar under a payment type.
class OranCubugu : public QWidget {
 public:
  // `oran` is expected as a share from 0 to 1 and is not limited here; enCokKarti clamps it before
  // passing it in.
  OranCubugu(double oran, QWidget *ust) : QWidget(ust), oran_(oran) {
    setObjectName(QStringLiteral("oranCubugu"));
    setProperty("oran", oran);
    setFixedHeight(6);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(renk::rol(Rol::zemin));
    p.drawRoundedRect(rect(), 3, 3);
    // The track is already painted, so a share of 0 leaves it empty. At 200 px wide, a share of
    // 0.25 fills the left 50 px.
    if (oran_ > 0) {
      p.setBrush(renk::rol(Rol::basari));
      p.drawRoundedRect(QRectF(0, 0, width() * oran_, height()), 3, 3);
    }
  }

 private:
  double oran_;
};

// A source without an entry is shown by its raw key, so a new source still appears in the order
// list before it gets a label.
QString gKaynakEtiketi(const QString &k) {
  static const QHash<QString, QString> t = {{QStringLiteral("site"), QStringLiteral("Site")},
                                            {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
                                            {QStringLiteral("telefon"), QStringLiteral("Telefon")},
                                            {QStringLiteral("masa"), QStringLiteral("Masa")},
                                            {QStringLiteral("elle"), QStringLiteral("Elle")},
                                            {QStringLiteral("tedarik"), QStringLiteral("Tedarik")},
                                            {QStringLiteral("platform"), QStringLiteral("Platform")},
                                            {QStringLiteral("kendi_site"), QStringLiteral("Web siteniz")}};
  return t.value(k, k);
}

// Works like the source labels: an unknown state falls back to its own key instead of an empty
// cell.
QString gDurumEtiketi(const QString &d) {
  static const QHash<QString, QString> t = {
      {QStringLiteral("bekliyor"), QStringLiteral("Onay bekliyor")},
      {QStringLiteral("pakette"), QStringLiteral("Pakette")},
      {QStringLiteral("masada"), QStringLiteral("Masada")},
      {QStringLiteral("tamamlandi"), QStringLiteral("Tamamlandı")},
      {QStringLiteral("odeme_bekliyor"), QStringLiteral("Ödeme bekliyor")}};
  return t.value(d, d);
}

}  // namespace

namespace kasa_gosterge {

// Lays the cards out row by row and fills the last row with empty cells. Five cards in four
// columns give (5 + 4 - 1) / 4 = 2 rows and three fillers. A null entry in `kartlar` also becomes
// a filler, and an empty list gives a grid with no rows.
QWidget *kasaIzgara(int sutun, const QList<QWidget *> &kartlar, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("kasaIzgara"));
  // The column count is a divisor below, so 0 or a negative number is raised to 1 first.
  sutun = std::max(1, sutun);
  auto *g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(12);
  g->setVerticalSpacing(12);
  const int satir = kartlar.isEmpty() ? 0 : int((kartlar.size() + sutun - 1) / sutun);
  for (int i = 0; i < satir * sutun; ++i) {
    QWidget *h = i < kartlar.size() ? kartlar[i] : nullptr;
    if (!h) {
      h = new QWidget(w);
      h->setObjectName(QStringLiteral("bosHucre"));
    }
    // The grid takes the card over as a child of `w`, whatever parent it was created with.
    g->addWidget(h, i / sutun, i % sutun);
  }
  // Equal stretch shares spare width evenly, so a card does not grow just because its text is
  // longer.
  for (int c = 0; c < sutun && satir > 0; ++c) g->setColumnStretch(c, 1);
  w->setProperty("sutun", sutun);
  w->setProperty("satir", satir);
  return w;
}

QLabel *bagMetni(const QString &metin, const QString &yol, QWidget *ust) {
  auto *l = gYazi(metin, ogeler::Rol::markaMetni, QStringLiteral("font-size:12px;text-decoration:underline;"),
                  ust, QStringLiteral("bag"));
  l->setProperty("yol", yol);
  // The path is captured by value because the click comes long after the caller's string may be
  // gone.
  new GostergeTiklama(l, [yol] { panel::webYoluylaGit(yol); });
  return l;
}

namespace detail {

// Writes a date as day, month name and short weekday, followed by the distance in brackets.
// `kalan` comes from the caller and is not worked out from the date: 0 gives "bugün", 1 "yarın", 3
// "3 gün". A text that cannot be read as a date is shown unchanged.
QString gunMetni(const QString &tarih, int kalan) {
  QDate t = QDate::fromString(tarih.trimmed(), Qt::ISODate);
  // Second try for a date followed by a time: only the first 10 characters, the yyyy-MM-dd part,
  // are read. Shorter texts are skipped because cutting them would change nothing.
  if (!t.isValid() && tarih.trimmed().size() > 10)
    t = QDate::fromString(tarih.trimmed().left(10), Qt::ISODate);
  QString s = t.isValid() ? QStringLiteral("%1 %2 %3")
                                .arg(t.day())
                                .arg(takvim_adlari::ayAdi(t.month()), mesai::kisaGunAdi(t.dayOfWeek()))
                          : tarih;
  const QString uzaklik = kalan == 0   ? QStringLiteral("bugün")
                          : kalan == 1 ? QStringLiteral("yarın")
                                       : QString::number(kalan) + QStringLiteral(" gün");
  return s + QStringLiteral(" (") + uzaklik + QLatin1Char(')');
}

// Compares turnover with last week's as a whole percentage. 1200 against 1000 gives 20 with the up
// arrow, 900 against 1000 gives -10 with the down arrow.
Degisim degisim(double ciro, double gecen) {
  // There is no percentage without a positive base. Writing the test as a negation also catches
  // NaN, and the last false tells kartIzgarasi not to colour the line.
  if (!(gecen > 0)) return {QStringLiteral("geçen hafta bu saatte satış yok"), false, false};
  const double p = std::round((ciro - gecen) / gecen * 100.0);
  // Direction is judged after rounding, so a drop of 0.3 % counts as 0 and gets the up arrow. The
  // arrow carries the sign, which is why the number is written through fabs.
  const bool dusus = p < 0;
  return {(dusus ? QStringLiteral("▼") : QStringLiteral("▲")) + QStringLiteral(" %") +
              deger::gercekMetni(std::fabs(p)) + QStringLiteral(" geçen haftanın bu saatine göre"),
          dusus, true};
}

// Chooses the fourth card by the first case that fits: tables for a restaurant that has at least
// one, low stock for a shelf profile, otherwise waiting work. A restaurant with no tables drops
// out of the first case and is judged by the later ones, so it never shows "0 / 0".
Kart dorduncuKart(const kasa_kayitlari::Gosterge &ozet, const QString &profil) {
  const qint64 toplam = ozet.masaToplam;
  if (profil == QStringLiteral("restoran") && toplam > 0)
    return {QStringLiteral("Dolu masa"),
            QString::number(ozet.masaDolu) + QStringLiteral(" / ") + QString::number(toplam), QString(),
            QStringLiteral("/panel/masalar"), std::nullopt};
  if (kasa_ortak::rafProfiliMi(profil)) {
    // The colour is set from one product on; at 0 it stays unset and the figure is written in
    // plain text colour.
    const qint64 az = ozet.stokAzalan;
    return {QStringLiteral("Azalan stok"), QString::number(az), QStringLiteral("kritik seviyenin altında"),
            QStringLiteral("/panel/stok"), az >= 1 ? std::optional<Rol>(Rol::hata) : std::nullopt};
  }
  // The large figure is the sum of both counts and the line below splits it: 2 waiting and 3 in
  // preparation give "5" over "2 onay · 3 hazırlanıyor", in the warning colour. A sum of 0 has no
  // colour.
  const qint64 b = ozet.bekleyen;
  const qint64 h = ozet.hazirlanan;
  return {
      QStringLiteral("Bekleyen iş"), QString::number(b + h),
      QString::number(b) + QStringLiteral(" onay · ") + QString::number(h) + QStringLiteral(" hazırlanıyor"),
      QStringLiteral("/panel/siparisler"), b + h >= 1 ? std::optional<Rol>(Rol::uyari) : std::nullopt};
}

// A count of zero produces no pill, so an empty list means nothing is waiting and panel then
// leaves out the whole row. The pool pill also needs `kurye`, whatever the count is. The order of
// the tests is the order on screen.
QList<Hap> haplar(const kasa_kayitlari::Gosterge &ozet, bool kurye) {
  QList<Hap> l;
  const qint64 b = ozet.bekleyen;
  const qint64 h = ozet.havuzda;
  const qint64 s = ozet.stokAzalan;
  if (b > 0)
    l.append({QString::number(b) + QStringLiteral(" sipariş onay bekliyor"),
              QStringLiteral("/panel/siparisler"), tema::OgeRolu::uyariHapDugmesi});
  if (kurye && h > 0)
    l.append({QString::number(h) + QStringLiteral(" paket havuzda"), QStringLiteral("/panel/paketler"),
              tema::OgeRolu::izlemeHapDugmesi});
  if (s > 0)
    l.append({QString::number(s) + QStringLiteral(" ürün stokta azaldı"), QStringLiteral("/panel/stok"),
              tema::OgeRolu::hataHapDugmesi});
  return l;
}

// Turns the hourly records into chart columns in two steps: first the hour range and the peak,
// then each column's height as a share of that peak. The peak has to be final before the first
// share is taken.
GrafikPlani grafikPlani(const QList<kasa_kayitlari::GostergeSaati> &kayitlar, int saat) {
  GrafikPlani p;
  p.ilk = 8;
  // The range covers at least 8 to 22 and reaches the current hour if that is later, so at 23 the
  // chart ends at 23.
  p.son = std::max(22, saat);
  // Only hours with an amount in either week widen the range. A sale at 6 moves the start to 6,
  // while an empty record for hour 3 changes nothing.
  for (const auto &k : kayitlar)
    if (k.bu > 0 || k.gecen > 0) {
      p.ilk = std::min(p.ilk, k.s);
      p.son = std::max(p.son, k.s);
    }
  // Starting at 1 keeps the divisions below away from zero on a day without sales; all columns
  // then have height 0.
  p.tepe = 1;
  for (const auto &k : kayitlar)
    if (k.s >= p.ilk && k.s <= p.son) p.tepe = std::max({p.tepe, k.bu, k.gecen});
  for (const auto &k : kayitlar) {
    // One column is made per record inside the range, in the order received. An hour without a
    // record gets no column and no gap.
    if (k.s < p.ilk || k.s > p.son) continue;
    Sutun c;
    c.s = k.s;
    c.bu = k.bu;
    c.gecen = k.gecen;
    // With a peak of 400, sales of 100 give 0.25. The clamp turns a negative amount into a column
    // of height 0.
    c.buOran = std::clamp(k.bu / p.tepe, 0.0, 1.0);
    c.gecenOran = std::clamp(k.gecen / p.tepe, 0.0, 1.0);
    c.simdi = k.s == saat;
    c.ipucu = QString::number(k.s) + QStringLiteral(":00 — bugün ") + para::tl0(k.bu) +
              QStringLiteral(", geçen hafta ") + para::tl0(k.gecen);
    // Only even hours are labelled, which leaves room for the digits when the columns are narrow.
    c.etiket = k.s % 2 == 0 ? QString::number(k.s) : QString();
    p.sutunlar.append(c);
  }
  return p;
}

// ------------------------------------------------------------ hourly chart

SaatlikGrafik::SaatlikGrafik(const QList<kasa_kayitlari::GostergeSaati> &saatlik, int saat, QWidget *ust)
    : QWidget(ust), plan_(grafikPlani(saatlik, saat)) {
  // The plan is fixed at construction; new figures reach the screen through a new chart when the
  // panel is rebuilt.
  setObjectName(QStringLiteral("saatlikGrafik"));
  setMinimumHeight(sizeHint().height());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height is the bars, a gap of 4, the row of hours, another gap of 4 and the legend row.
// paintEvent uses the same offsets, so a change here has to be made there too or the legend is cut
// off.
QSize SaatlikGrafik::sizeHint() const {
  const int satir = fontMetrics().height();
  return {300, cubukYuksekligi + 4 + satir + 4 + satir};
}

// Gives the full-height area of column `i`, used by both painting and tooltips so that the two
// agree. 15 columns in 300 px are (300 - 56) / 15 = 16.27 wide with gaps of 4, so column 1 starts
// at 20 and is 16 wide.
QRect SaatlikGrafik::sutunAlani(int i) const {
  const int k = int(plan_.sutunlar.size());
  // This also covers an empty plan: with `k` 0 every index is refused before the division by `k`.
  if (i < 0 || i >= k) return {};
  const double gen = (width() - 4.0 * (k - 1)) / k;
  // Each start is rounded from its exact position, so rounding errors do not add up along the row.
  // The width is at least 1 px even when the chart is very narrow.
  return QRect(int(std::round(i * (gen + 4))), 0, std::max(1, int(std::round(gen))), cubukYuksekligi);
}

// Returns -1 for the labels, the legend and the gaps between columns. A hit counts over the
// column's full height, so an hour with a tiny bar can still be pointed at.
int SaatlikGrafik::sutunAt(QPoint p) const {
  if (p.y() < 0 || p.y() > cubukYuksekligi) return -1;
  for (int i = 0; i < plan_.sutunlar.size(); ++i)
    if (sutunAlani(i).contains(p)) return i;
  return -1;
}

bool SaatlikGrafik::event(QEvent *olay) {
  if (olay->type() == QEvent::ToolTip) {
    auto *y = static_cast<QHelpEvent *>(olay);
    const int i = sutunAt(y->pos());
    // Passing the column's area makes Qt hide the tip once the cursor leaves it, so one hour's
    // figures do not linger over the next.
    if (i >= 0)
      QToolTip::showText(y->globalPos(), plan_.sutunlar[i].ipucu, this, sutunAlani(i));
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(olay);
}

// Paints each hour as a pair of bars, last week on the left and today on the right, then the hour
// labels and the legend. All positions come from sutunAlani and the fixed offsets, so nothing is
// kept between paints.
void SaatlikGrafik::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  auto sutun = [&](QRectF r, QColor c) {
    if (r.height() <= 0) return;
    QPainterPath yol;
    // The corner radius is held to half the width and to the full height, so a bar 2 px high gets
    // a radius of 2 and its outline does not cross itself. Only the top is rounded; the base stays
    // square.
    const double rad = std::min(3.0, std::min(r.width() / 2, r.height()));
    yol.moveTo(r.bottomLeft());
    yol.lineTo(r.left(), r.top() + rad);
    yol.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
    yol.lineTo(r.right() - rad, r.top());
    yol.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
    yol.lineTo(r.bottomRight());
    yol.closeSubpath();
    p.fillPath(yol, c);
  };
  const int satir = fontMetrics().height();
  QFont kucuk = font();
  // The label size follows the widget's font but does not go below 9 px.
  kucuk.setPixelSize(std::max(9, satir - 4));
  for (int i = 0; i < plan_.sutunlar.size(); ++i) {
    const auto &c = plan_.sutunlar[i];
    const QRect a = sutunAlani(i);
    // One pixel is kept between the two bars: a 16 px column gives two bars of 7.5, the second
    // starting at 8.5.
    const double yarim = (a.width() - 1) / 2.0;
    const double hg = cubukYuksekligi * c.gecenOran;
    const double hb = cubukYuksekligi * c.buOran;
    sutun(QRectF(a.left(), cubukYuksekligi - hg, yarim, hg), renk::rol(Rol::kenarKoyu));
    // Widget coordinates grow downwards, so a bar starts at the full height minus its own and
    // stands on the base line. The current hour gets the darker tone.
    sutun(QRectF(a.left() + yarim + 1, cubukYuksekligi - hb, yarim, hb),
          renk::rol(c.simdi ? Rol::basariKoyu : Rol::basari));
    if (!c.etiket.isEmpty()) {
      p.setPen(renk::rol(Rol::metinIkincil));
      p.setFont(kucuk);
      p.drawText(QRect(a.left(), cubukYuksekligi + 4, a.width(), satir), Qt::AlignCenter, c.etiket);
    }
  }
  // Legend.
  int x = 0;
  const int y = cubukYuksekligi + 4 + satir + 4;
  p.setFont(kucuk);
  // Each call moves the shared `x` past its swatch and text, so the order of the calls is the
  // order of the legend from left to right.
  auto isaret = [&](QColor c, const QString &metin) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(x, y + (satir - 8) / 2.0, 8, 8), 2, 2);
    x += 12;
    p.setPen(renk::rol(Rol::metinIkincil));
    const int gen = QFontMetrics(kucuk).horizontalAdvance(metin);
    p.drawText(QRect(x, y, gen + 2, satir), Qt::AlignVCenter | Qt::AlignLeft, metin);
    x += gen + 12;
  };
  isaret(renk::rol(Rol::basari), QStringLiteral("Bugün"));
  isaret(renk::rol(Rol::kenarKoyu), QStringLiteral("Geçen hafta aynı gün"));
}

}  // namespace detail
}  // namespace kasa_gosterge

// -------------------------------------------------------------- dashboard

void IsletmeGostergesi::yenilemeAyarla(int ms) { gostergeYenilemeMs() = ms; }

// Draws once before loading, so the loading state is visible at once, and starts the first load
// itself instead of waiting for the first timer tick.
IsletmeGostergesi::IsletmeGostergesi(QString firmaKod, QString profil, bool kurye, QWidget *ust)
    : QWidget(ust), kod_(std::move(firmaKod)), profil_(std::move(profil)), kurye_(kurye) {
  setObjectName(QStringLiteral("isletmeGostergesi"));
  dikey_ = new QVBoxLayout(this);
  dikey_->setContentsMargins(0, 0, 0, 0);
  okuma_ = new OkumaDurumu(nullptr, this);
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  okuma_->rolleriAyarla(ogeler::Rol::ikincil, ogeler::Rol::hataKutusu,
                        QStringLiteral("border-radius:10px;padding:12px;"));
  dikey_->addWidget(okuma_);
  zamanlayici_ = new QTimer(this);
  zamanlayici_->setInterval(gostergeYenilemeMs());
  // The timer is a child of the dashboard, so refreshing ends when the widget is destroyed.
  connect(zamanlayici_, &QTimer::timeout, this, [this] { bilesenler::arkada(yukle(), this, [] {}); });
  zamanlayici_->start();
  ciz();
  bilesenler::arkada(yukle(), this, [] {});
}

// Reads the summary and redraws. A failure keeps the previous `ozet_`, but ciz shows the error in
// its place until a later load succeeds.
QCoro::Task<> IsletmeGostergesi::yukle() {
  // The widget can be destroyed while the read is suspended. The guarded pointer turns null then,
  // and no member may be touched after the await until it has been checked.
  QPointer<IsletmeGostergesi> ben(this);
  kasa_kayitlari::Gosterge c;
  std::exception_ptr hata;
  try {
    c = co_await kasa_kayitlari::isletmeGostergesi(kod_);
  } catch (...) {
    // The failure is only stored here, so the single check of `ben` below covers both outcomes
    // before a member is written.
    hata = std::current_exception();
  }
  if (!ben) co_return;
  if (hata) {
    hata_ = paketler::hataMetni(hata);
    // ciz takes an empty `hata_` to mean no failure, so a failure without a text needs this
    // stand-by sentence to be seen at all.
    if (hata_.isEmpty()) hata_ = QStringLiteral("İşlem yapılamadı.");
    ciz();
    co_return;
  }
  ozet_ = std::move(c);
  // A good load ends an earlier failure's box: one failed read must not hide
  // the dashboard until the page is built again.
  hata_.clear();
  ciz();
}

// Rebuilds only when the width crosses 720 or 960, not on every pixel of a drag. ciz stores the
// new layout in `sutun_` and `yanYana_`, which the next resize is compared with.
void IsletmeGostergesi::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const int w = width();
  if ((w >= 720 ? 4 : 2) != sutun_ || (w >= 960) != yanYana_) ciz();
}

// Shows one of three states, with failure tested first, then no data yet, then the panel. The old
// panel is taken away in every case, so it never stands beside an error or loading box.
void IsletmeGostergesi::ciz() {
  bilesenler::cikarSonraSil(icerik_);
  // The error and loading branches set no new panel. Without this reset the next call would hand
  // over the same old widget a second time.
  icerik_ = nullptr;
  const int w = width();
  // These limits are repeated in resizeEvent, kartIzgarasi and ikiliBolum and have to change
  // together, or the panel would be laid out differently from what is recorded here.
  sutun_ = w >= 720 ? 4 : 2;
  yanYana_ = w >= 960;
  setProperty("kartSutunu", sutun_);
  setProperty("yanYana", yanYana_);
  if (!hata_.isEmpty()) {
    okuma_->hata(hata_);
  } else if (!ozet_) {
    okuma_->yukleniyor();
  } else {
    okuma_->icerikGoster();
    icerik_ = panel(w);
    dikey_->addWidget(icerik_);
  }
}

namespace {

// One figure card of the top grid; a card with a path opens it when clicked.
QWidget *gostergeKarti(const kasa_gosterge::detail::Kart &k, QWidget *ust) {
  // The card's texts, path and colour are also stored as properties, so they can be read without
  // searching its labels.
  auto *c = new KasaKart(12, ust);
  c->setObjectName(QStringLiteral("gostergeKarti"));
  c->setProperty("etiket", k.etiket);
  c->setProperty("deger", k.deger);
  c->setProperty("alt", k.alt);
  c->setProperty("yol", k.yol);
  if (k.renk) c->setProperty("renk", renk::rol(*k.renk));
  c->yerlesim()->addWidget(gYazi(k.etiket, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), c));
  c->yerlesim()->addWidget(gYazi(k.deger, k.renk ? yaziRolu(*k.renk) : ogeler::Rol::metin,
                                 QStringLiteral("font-size:24px;font-weight:700;"), c,
                                 QStringLiteral("deger")));
  // The lower line has to remain the last label created, since kartIzgarasi finds it by that
  // position. An empty text makes no label at all.
  if (!k.alt.isEmpty())
    c->yerlesim()->addWidget(gYazi(k.alt, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), c));
  c->yerlesim()->addStretch();
  if (!k.yol.isEmpty()) {
    const QString yol = k.yol;
    new GostergeTiklama(c, [yol] { panel::webYoluylaGit(yol); });
  }
  return c;
}

// The four figure cards: turnover, sales, average basket and the profile's own.
QWidget *kartIzgarasi(const kasa_kayitlari::Gosterge &o, const QString &profil, int genislik, QWidget *ust) {
  const double ciro = o.ciro;
  const qint64 adet = o.adet;
  // The comparison is with last week's turnover up to this same hour, whereas the sales card below
  // quotes last week's count for the day.
  const auto d = kasa_gosterge::detail::degisim(ciro, o.gecenAyniSaat);
  kasa_gosterge::detail::Kart ciroKart{
      QStringLiteral("Bugünkü ciro"), para::tl0(ciro), d.metin, {}, std::nullopt};
  QWidget *k1 = gostergeKarti(ciroKart, ust);
  if (d.var) {
    // Only the line below is coloured by the direction.
    k1->setProperty("altRenk", renk::rol(d.dusus ? Rol::hata : Rol::basariKoyu));
    // Children are listed in the order they were added, so the last label is the line under the
    // figure. A label added after it in gostergeKarti would be coloured instead.
    const auto etiketler = k1->findChildren<QLabel *>();
    if (!etiketler.isEmpty())
      ogeler::rol(etiketler.last(), d.dusus ? ogeler::Rol::hata : ogeler::Rol::basariKoyu,
                  QStringLiteral("font-size:12px;"));
  }
  // The average is turnover divided by sales, so 1200 over 8 sales gives 150. With no sales it is
  // set to 0 instead of dividing by zero.
  QList<QWidget *> kartlar{
      k1,
      gostergeKarti({QStringLiteral("Satış"),
                     QString::number(adet),
                     QStringLiteral("geçen hafta aynı gün ") + QString::number(o.gecenAdet),
                     {},
                     std::nullopt},
                    ust),
      gostergeKarti({QStringLiteral("Ortalama sepet"),
                     para::tl0(adet > 0 ? ciro / double(adet) : 0.0),
                     {},
                     {},
                     std::nullopt},
                    ust),
      gostergeKarti(kasa_gosterge::detail::dorduncuKart(o, profil), ust)};
  return kasa_gosterge::kasaIzgara(genislik >= 720 ? 4 : 2, kartlar, ust);
}

// The row of pills, each opening its page.
QWidget *hapSirasi(const QList<kasa_gosterge::detail::Hap> &hl, QWidget *ust) {
  auto *sira = new QWidget(ust);
  sira->setObjectName(QStringLiteral("haplar"));
  auto *y = new KasaAkisDuzeni(sira, 8, 8);
  for (const auto &h : hl) {
    auto *b = new QPushButton(h.metin, sira);
    b->setObjectName(QStringLiteral("hap"));
    b->setProperty("yol", h.yol);
    b->setCursor(Qt::PointingHandCursor);
    ogeler::rol(b, h.gorunum, QStringLiteral("QPushButton{border-radius:13px;padding:5px 12px;}"));
    // The list of pills is gone once the panel is built, so each click handler holds its own copy
    // of the path.
    const QString yol = h.yol;
    QObject::connect(b, &QPushButton::clicked, b, [yol] { panel::webYoluylaGit(yol); });
    y->addWidget(b);
  }
  return sira;
}

// Best sellers and payment types, with a bar of each type's share of `ciro`.
QWidget *enCokKarti(const kasa_kayitlari::Gosterge &o, double ciro, QWidget *ust) {
  auto *enCok = new KasaKart(16, ust);
  enCok->setObjectName(QStringLiteral("enCokKarti"));
  // The note appears when the list is not today's, so that figures for seven days are not read as
  // today's sales.
  QLabel *ek = o.enCokBugun ? nullptr
                            : gYazi(QStringLiteral(" (son 7 gün)"), ogeler::Rol::ikincil, QString(), enCok,
                                    QStringLiteral("son7"));
  enCok->yerlesim()->addWidget(gBaslik(QStringLiteral("En çok satanlar"), ek, enCok));
  const auto &liste = o.enCok;
  if (liste.isEmpty())
    enCok->yerlesim()->addWidget(
        gYazi(QStringLiteral("Henüz satış yok."), ogeler::Rol::ikincil, QString(), enCok));
  // The rank is just the position in the received list; nothing is sorted here.
  int sira = 0;
  for (const auto &e : liste) {
    ++sira;
    auto *r = new QWidget(enCok);
    r->setObjectName(QStringLiteral("enCokSatir"));
    auto *y = new QHBoxLayout(r);
    y->setContentsMargins(0, 2, 0, 2);
    auto *no = gYazi(QString::number(sira), ogeler::Rol::ikincil, QString(), r);
    no->setFixedWidth(22);
    y->addWidget(no);
    // The name takes all the spare width and is cut when there is too little, so the quantity
    // stays fully visible.
    y->addWidget(gKisalan(e.ad, r, QStringLiteral("ad")), 1);
    y->addWidget(gYazi(para::sayiTr(e.adet), QStringLiteral("font-weight:700;"), r, QStringLiteral("adet")));
    enCok->yerlesim()->addWidget(r);
  }
  enCok->yerlesim()->addSpacing(12);
  enCok->yerlesim()->addWidget(gBaslik(QStringLiteral("Ödeme türleri"), nullptr, enCok));
  const auto &odeme = o.odemeTurleri;
  if (odeme.isEmpty())
    enCok->yerlesim()->addWidget(
        gYazi(QStringLiteral("Bugün ödeme yok."), ogeler::Rol::ikincil, QString(), enCok));
  for (const auto &e : odeme) {
    auto *r = new QWidget(enCok);
    r->setObjectName(QStringLiteral("odemeSatir"));
    auto *v = new QVBoxLayout(r);
    v->setContentsMargins(0, 2, 0, 4);
    auto *y = new QHBoxLayout;
    const double tutar = e.tutar;
    y->addWidget(gKisalan(e.tur, r, QStringLiteral("tur")), 1);
    y->addWidget(gYazi(para::tl0(tutar), QStringLiteral("font-weight:700;"), r, QStringLiteral("tutar")));
    v->addLayout(y);
    // A payment type of 300 in a turnover of 1200 fills a quarter of the bar. With no turnover the
    // bar is empty, and payments above the turnover stop at a full bar.
    v->addWidget(new OranCubugu(ciro > 0 ? std::clamp(tutar / ciro, 0.0, 1.0) : 0.0, r));
    enCok->yerlesim()->addWidget(r);
  }
  enCok->yerlesim()->addStretch();
  return enCok;
}

QWidget *grafikKarti(const kasa_kayitlari::Gosterge &o, QWidget *ust) {
  auto *grafikKart = new KasaKart(16, ust);
  grafikKart->setObjectName(QStringLiteral("grafikKarti"));
  grafikKart->yerlesim()->addWidget(gBaslik(QStringLiteral("Saatlik satış"), nullptr, grafikKart));
  // The highlighted hour comes from the same record as the figures, not from this machine's clock,
  // so the two always belong together.
  grafikKart->yerlesim()->addWidget(new kasa_gosterge::detail::SaatlikGrafik(o.saatlik, o.saat, grafikKart));
  grafikKart->yerlesim()->addStretch();
  return grafikKart;
}

// The latest orders; a table order of a restaurant names its table.
QWidget *sonSiparisKarti(const kasa_kayitlari::Gosterge &o, bool raf, bool restoran, QWidget *ust) {
  auto *son = new KasaKart(16, ust);
  son->setObjectName(QStringLiteral("sonSiparisKarti"));
  // `raf` changes only the heading; the rows are the same for every profile.
  son->yerlesim()->addWidget(gBaslik(
      raf ? QStringLiteral("Son siparişler (site, telefon)") : QStringLiteral("Son siparişler"),
      kasa_gosterge::bagMetni(QStringLiteral("Tümü"), QStringLiteral("/panel/siparisler"), son), son));
  const auto &siparisler = o.sonSiparisler;
  if (siparisler.isEmpty())
    son->yerlesim()->addWidget(gYazi(QStringLiteral("Sipariş yok."), ogeler::Rol::ikincil, QString(), son));
  bool ilk = true;
  for (const auto &e : siparisler) {
    // A rule is drawn before every row except the first, so none is left hanging under the heading
    // or after the last order.
    if (!ilk) son->yerlesim()->addWidget(gCizgi(son));
    ilk = false;
    auto *r = new QWidget(son);
    r->setObjectName(QStringLiteral("siparisSatir"));
    auto *y = new QHBoxLayout(r);
    y->setContentsMargins(0, 4, 0, 4);
    auto *saat = gYazi(e.saat, ogeler::Rol::ikincil, QString(), r);
    // Each row has its own layout, so the fixed widths of the time and the amount are what line
    // the columns up from row to row.
    saat->setFixedWidth(44);
    y->addWidget(saat);
    // The table is named only when the profile is a restaurant and the order has one; otherwise
    // the source's label is shown. Testing `e.masa` first is needed because it is read right
    // after.
    const QString aciklama =
        restoran && e.masa ? QStringLiteral("Masa ") + *e.masa : gKaynakEtiketi(e.kaynak);
    y->addWidget(gKisalan(aciklama, r, QStringLiteral("aciklama")), 1);
    y->addWidget(gYazi(gDurumEtiketi(e.durum), ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), r,
                       QStringLiteral("durum")));
    auto *tutar = gYazi(para::tl0(e.toplam), QStringLiteral("font-weight:700;"), r, QStringLiteral("tutar"));
    tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tutar->setFixedWidth(80);
    y->addWidget(tutar);
    son->yerlesim()->addWidget(r);
  }
  son->yerlesim()->addStretch();
  return son;
}

// Products under their critical level.
QWidget *stokKarti(const kasa_kayitlari::Gosterge &o, QWidget *ust) {
  auto *stok = new KasaKart(16, ust);
  stok->setObjectName(QStringLiteral("stokKarti"));
  stok->yerlesim()->addWidget(
      gBaslik(QStringLiteral("Azalan stok"),
              kasa_gosterge::bagMetni(QStringLiteral("Stok"), QStringLiteral("/panel/stok"), stok), stok));
  const auto &stoklar = o.stokListe;
  if (stoklar.isEmpty())
    stok->yerlesim()->addWidget(
        gYazi(QStringLiteral("Kritik seviyenin altında ürün yok."), ogeler::Rol::ikincil, QString(), stok));
  bool ilk = true;
  for (const auto &e : stoklar) {
    if (!ilk) stok->yerlesim()->addWidget(gCizgi(stok));
    ilk = false;
    auto *r = new QWidget(stok);
    r->setObjectName(QStringLiteral("stokSatir"));
    auto *y = new QHBoxLayout(r);
    y->setContentsMargins(0, 4, 0, 4);
    y->addWidget(gKisalan(e.ad, r, QStringLiteral("ad")), 1);
    const double miktar = e.miktar;
    // Nothing left, or a negative balance, is shown as an error; a product that still has some
    // stock gets the warning colour. The critical level is displayed but not compared here.
    const Rol rol = miktar <= 0 ? Rol::hata : Rol::uyari;
    auto *m = gYazi(para::sayiTr(miktar) + QLatin1Char(' ') + e.birim, yaziRolu(rol),
                    QStringLiteral("font-weight:700;"), r, QStringLiteral("miktar"));
    m->setProperty("renk", renk::rol(rol));
    y->addWidget(m);
    y->addWidget(gYazi(QStringLiteral("  / ") + para::sayiTr(e.kritik), ogeler::Rol::ikincil,
                       QStringLiteral("font-size:12px;"), r, QStringLiteral("kritik")));
    stok->yerlesim()->addWidget(r);
  }
  stok->yerlesim()->addStretch();
  return stok;
}

// Two cards side by side from `genislik` 960 on (shares `aPay`:`bPay`), else one under the other.
void ikiliBolum(QVBoxLayout *dikey, QWidget *ust, int genislik, QWidget *a, QWidget *b, int aPay, int bPay,
                const QString &ad) {
  // The column this goes into has no spacing of its own, so the gap above the section is added by
  // hand.
  dikey->addSpacing(16);
  auto *w = new QWidget(ust);
  w->setObjectName(ad);
  // `a` and `b` arrive as children of the panel and become children of `w` through either layout.
  // The shares count only side by side; stacked cards take the full width.
  if (genislik >= 960) {
    auto *y = new QHBoxLayout(w);
    y->setContentsMargins(0, 0, 0, 0);
    y->setSpacing(12);
    y->addWidget(a, aPay);
    y->addWidget(b, bPay);
  } else {
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    v->addWidget(a);
    v->addWidget(b);
  }
  dikey->addWidget(w);
}

}  // namespace

// Builds the whole dashboard from `ozet_`, which must hold a value: ciz calls this only in the
// branch where it does. The caller places the returned widget in the layout and removes it at the
// next redraw.
QWidget *IsletmeGostergesi::panel(int genislik) {
  const kasa_kayitlari::Gosterge &o = *ozet_;
  auto *kok = new QWidget(this);
  kok->setObjectName(QStringLiteral("gosterge"));
  auto *dikey = new QVBoxLayout(kok);
  dikey->setContentsMargins(0, 0, 0, 0);
  // With no automatic spacing, each section brings its own gap, so a missing pill row leaves no
  // empty strip behind.
  dikey->setSpacing(0);
  const bool raf = kasa_ortak::rafProfiliMi(profil_);
  const bool restoran = profil_ == QStringLiteral("restoran");

  dikey->addWidget(kartIzgarasi(o, profil_, genislik, kok));
  const auto hl = kasa_gosterge::detail::haplar(o, kurye_);
  if (!hl.isEmpty()) {
    dikey->addSpacing(16);
    dikey->addWidget(hapSirasi(hl, kok));
  }
  const double ciro = o.ciro;
  QWidget *enCok = enCokKarti(o, ciro, kok);
  // On a wide page the chart gets two parts and the best sellers one: at 960 px, less the gap of
  // 12, about 632 and 316. The lower pair is split evenly.
  ikiliBolum(dikey, kok, genislik, grafikKarti(o, kok), enCok, 2, 1, QStringLiteral("ortaBolum"));
  QWidget *son = sonSiparisKarti(o, raf, restoran, kok);
  ikiliBolum(dikey, kok, genislik, son, stokKarti(o, kok), 1, 1, QStringLiteral("altBolum"));
  dikey->addStretch();
  return kok;
}
