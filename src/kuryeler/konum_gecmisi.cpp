/*
 * Shows one courier's recorded positions of a single day as a trail on a map, a total and a list
 * of trips and stops. Choosing a day starts an asynchronous read; until it ends there are no
 * points, and an answer for a day no longer selected is dropped. Distance and time cut the points
 * into segments, and each redraw works from the stored points, segments and error. Two map layers
 * keep ready-made pictures so that thousands of points stay cheap to redraw. The calculations rely
 * on the points coming in time order.
 */
#include "kuryeler/konum_gecmisi.h"

#include <QAbstractListModel>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "ortak/harita/harita.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "platform/karo_haritasi.h"
#include "platform/takvim_adlari.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace konum_gecmisi {
namespace {

constexpr double kDerece = 0.017453292519943295;
constexpr qint64 kGunMs = 86400000;

// One clock for the whole process, created on first use. While the function is empty, simdiMs()
// reads the system clock; saatAyarla puts another in its place.
std::function<qint64()> &saatKaynagi() {
  static std::function<qint64()> s;
  return s;
}
qint64 simdiMs() { return saatKaynagi() ? saatKaynagi()() : QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// Great-circle distance in kilometres by the haversine formula; 12742 is the Earth's diameter,
// twice the mean radius of 6371 km. Two points 0.001 degrees of latitude apart give about 0.111,
// so the 0.15 used for stops is 150 metres.
double mesafe(const Nokta &a, const Nokta &b) {
  const double f1 = a.lat * kDerece, f2 = b.lat * kDerece;
  const double df = (b.lat - a.lat) * kDerece, dl = (b.lng - a.lng) * kDerece;
  const double s1 = std::sin(df / 2), s2 = std::sin(dl / 2);
  return 12742 * std::asin(std::sqrt(s1 * s1 + std::cos(f1) * std::cos(f2) * s2 * s2));
}

// From point i the inner loop takes in the following points as long as each lies within 150 m of
// point i itself, not of its neighbour, so a slow drift cannot stretch a stop endlessly. Points at
// minutes 0, 3 and 6 within 100 m, then one at minute 8 a kilometre away, give a stop from 0 to 6
// and a trip from 6 to 8.
QList<Parca> parcalar(const QList<Nokta> &n) {
  QList<Parca> l;
  const qsizetype adet = n.size();
  qsizetype i = 0;
  while (i < adet) {
    qsizetype j = i;
    while (j + 1 < adet && mesafe(n[j + 1], n[i]) < 0.15) ++j;
    // Under five minutes in one place is travel. Only point i is used up then, so the next point
    // gets its own chance to begin a stop. Exactly 300000 ms already counts as a stop.
    if (n[j].z - n[i].z < 300000) {
      const double d = i > 0 ? mesafe(n[i - 1], n[i]) : 0;
      if (!l.isEmpty() && l.last().tur == QLatin1String("yol")) {
        Parca &p = l.last();
        p.bit = n[i].z;
        p.mesafe += d;
        p.sahte = p.sahte || n[i].sahte;
      } else {
        Parca p;
        p.tur = QStringLiteral("yol");
        // A new trip begins at the time of the point before it, so after a stop it starts when the
        // stop ended. The very first point has none before it and starts at its own time with
        // distance 0.
        p.bas = i > 0 ? n[i - 1].z : n[i].z;
        p.bit = n[i].z;
        p.lat = n[i].lat;
        p.lng = n[i].lng;
        p.mesafe = d;
        p.sahte = n[i].sahte;
        l << p;
      }
      ++i;
    } else {
      Parca p;
      p.tur = QStringLiteral("durak");
      p.bas = n[i].z;
      p.bit = n[j].z;
      p.lat = n[i].lat;
      p.lng = n[i].lng;
      // One fake point marks the whole stop as fake; trips gather the flag in the same way.
      for (qsizetype k = i; k <= j; ++k) p.sahte = p.sahte || n[k].sahte;
      l << p;
      i = j + 1;
    }
  }
  return l;
}

// Rounds to one decimal and drops a zero decimal: 12.34 becomes 123 tenths and reads "12,3", while
// 11.96 becomes 120 tenths and reads "12". The comma is put in by hand, as QString::number writes
// a point.
QString km(double d) {
  const double r = std::round(d * 10);  // halves away from zero
  if (std::fmod(r, 10) != 0) return QString::number(r / 10, 'f', 1).replace(u'.', u',');
  return QString::number(std::llround(d));
}

// Midnight at UTC+3, whatever the computer's own zone: the day's midnight in UTC less three hours
// (10800000 ms), which is 21:00 UTC of the day before.
qint64 bas(const QDate &gun) { return QDateTime(gun, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - 10800000; }

QString saat(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }

namespace {

// "HH:MM" of times that come in order, about ten to a minute: a minute's text
// is made once. Within one UTC minute the local clock moves by whole minutes
// only while the zone's offset is whole minutes, so the text is reused only
// then.
class SaatYazici {
 public:
  QString operator()(qint64 ms) {
    const qint64 saat = asagi(ms, 3600000);
    if (!saatVar_ || saat != saat_) {
      // The local clock's offset at both ends of this UTC hour: when they
      // agree and are whole minutes, the hour has no change of offset inside.
      saatVar_ = true;
      saat_ = saat;
      const int o1 = QDateTime::fromMSecsSinceEpoch(saat * 3600000).offsetFromUtc();
      const int o2 = QDateTime::fromMSecsSinceEpoch(saat * 3600000 + 3599999).offsetFromUtc();
      sabit_ = o1 == o2 && o1 % 60 == 0;
      ofset_ = o1;
      // The remembered minute was counted with the previous hour's offset, so it may not be
      // compared with minutes counted with this one.
      dakikaVar_ = false;
    }
    // An hour with a change of offset, or with an offset that has odd seconds, is formatted time
    // by time without the shortcut.
    if (!sabit_) return konum_gecmisi::saat(ms);
    const qint64 dakika = asagi(ms + qint64(ofset_) * 1000, 60000);
    if (dakikaVar_ && dakika == dakika_) return metin_;
    // Minutes since local midnight. At offset 10800 s, ms 0 gives minute 180 and "03:00"; minute
    // -1, before the epoch, gives -1 + 1440 = 1439 and "23:59".
    const int gunDakikasi = int(dakika - asagi(dakika, 1440) * 1440);
    metin_ = QStringLiteral("%1:%2")
                 .arg(gunDakikasi / 60, 2, 10, QLatin1Char('0'))
                 .arg(gunDakikasi % 60, 2, 10, QLatin1Char('0'));
    dakikaVar_ = true;
    dakika_ = dakika;
    return metin_;
  }

 private:
  // Division rounded down, also below zero: asagi(-1, 60000) is -1, where plain division would
  // give 0 and join the minutes on both sides of the epoch.
  static qint64 asagi(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

  bool saatVar_ = false, sabit_ = false, dakikaVar_ = false;
  qint64 saat_ = 0, dakika_ = 0;
  int ofset_ = 0;
  QString metin_;
};

}  // namespace

QList<Isaret> isaretler(const QList<Nokta> &n) {
  QList<Isaret> l;
  l.reserve(n.size());
  SaatYazici saatYazisi;
  for (qsizetype i = 0; i < n.size(); ++i) {
    Isaret m;
    m.lat = n[i].lat;
    m.lng = n[i].lng;
    m.sahte = n[i].sahte;
    m.ipucu = saatYazisi(n[i].z);
    // A day with a single point shows it as the start, since this test comes before the one for
    // the last point.
    if (i == 0) {
      m.tur = Isaret::Tur::Ilk;
      m.cap = 16;
      m.ipucu += QStringLiteral(" · başlangıç");
    } else if (i == n.size() - 1) {
      m.tur = Isaret::Tur::Son;
      m.cap = 16;
      m.ipucu += QStringLiteral(" · son");
    }
    if (m.sahte) m.ipucu += QStringLiteral(" · SAHTE KONUM");
    l << m;
  }
  return l;
}

// The unrounded distances are added and the sum is rounded once, so the total can differ from the
// lines: trips of 1.26 and 2.26 km read "1,3" and "2,3", but the total reads "3,5".
QString toplamMetni(const QList<Parca> &p) {
  double yol = 0;
  int durak = 0;
  for (const auto &x : p) {
    if (x.tur == QLatin1String("yol"))
      yol += x.mesafe;
    else
      ++durak;
  }
  return QStringLiteral("Toplam yol ") + km(yol) + QStringLiteral(" km · ") + QString::number(durak) +
         QStringLiteral(" durak");
}

QString parcaMetni(const Parca &p) {
  // A stop's length is rounded to whole minutes, halves up: 330000 ms is 5.5 and reads "6 dk".
  // Since parcalar() makes stops of at least five minutes, a smaller figure than 5 does not come
  // from it.
  if (p.tur == QLatin1String("durak"))
    return QStringLiteral("Durdu · ") + QString::number(std::llround((p.bit - p.bas) / 60000.0)) +
           QStringLiteral(" dk");
  return QStringLiteral("Yolda · ") + km(p.mesafe) + QStringLiteral(" km");
}

}  // namespace konum_gecmisi

// ---------------------------------------------------------------------------

namespace konum_gecmisi::detail {

enum Rolu { ZamanRolu = Qt::UserRole + 1, SahteRolu };

// The segment lines: the times, the text and, for a fake segment, its note.
class ParcaModeli : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // The texts are made once here, so that painting a row only reads them. The reset tells the view
  // to drop everything it knew about the old rows.
  void ayarla(const QList<Parca> &p) {
    beginResetModel();
    satirlar_.clear();
    satirlar_.reserve(p.size());
    for (const auto &x : p) satirlar_.push_back({saat(x.bas) + u'–' + saat(x.bit), parcaMetni(x), x.sahte});
    endResetModel();
  }
  int rowCount(const QModelIndex &ust = {}) const override {
    return ust.isValid() ? 0 : int(satirlar_.size());
  }
  QVariant data(const QModelIndex &i, int rol) const override {
    if (!i.isValid() || i.row() >= int(satirlar_.size())) return {};
    const auto &s = satirlar_[i.row()];
    switch (rol) {
      case Qt::DisplayRole:
        return s.metin;
      case ZamanRolu:
        return s.zaman;
      case SahteRolu:
        return s.sahte;
      default:
        return {};
    }
  }

 private:
  struct Satir {
    QString zaman, metin;
    bool sahte;
  };
  std::vector<Satir> satirlar_;
};

// Draws a row from left to right, each part starting where the measured width of the one before
// ends: the times, the text and, for a fake segment, the note in the error colour.
class ParcaCizici : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    p->save();
    if (o.state & QStyle::State_MouseOver) p->fillRect(o.rect, tema::renk(tema::Rol::zemin));
    QRect r = o.rect.adjusted(10, 0, -10, 0);
    // Figures of the same width, so that the times stand in a column.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(o.font.pointSizeF());
    p->setFont(f);
    const QString zaman = i.data(ZamanRolu).toString();
    p->setPen(tema::renk(tema::Rol::metinIkincil));
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, zaman);
    const QFontMetrics fm(f);
    r.setLeft(r.left() + fm.horizontalAdvance(zaman) + 12);
    p->setFont(o.font);
    const QString metin = i.data(Qt::DisplayRole).toString();
    p->setPen(tema::renk(tema::Rol::metin));
    p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, metin);
    if (i.data(SahteRolu).toBool()) {
      r.setLeft(r.left() + QFontMetrics(o.font).horizontalAdvance(metin) + 10);
      p->setPen(tema::renk(tema::Rol::hata));
      p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("sahte konum"));
    }
    p->setPen(tema::renk(tema::Rol::kenar));
    p->drawLine(o.rect.bottomLeft(), o.rect.bottomRight());
    p->restore();
  }
  // The height depends on the font alone, which the list's uniform item sizes rely on.
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override {
    return {200, QFontMetrics(o.font).height() + 12};
  }
};

// The day's line: a solid line as a line layer draws it, kept as a picture
// of the whole line at the map's zoom, so that a redraw (hover, tiles, a pan)
// copies it instead of stroking thousands of joints again. Only a line whose
// picture stays within a few screens is kept; a larger one (zoomed in) is
// drawn directly.
class GunCizgisi : public CizgiKatmani {
 public:
  explicit GunCizgisi(Cizgi c) : CizgiKatmani({c}), cizgi_(std::move(c)) {}

  // The picture serves only a plain, unoutlined line under a painter that is at most shifted;
  // scaling or rotation would blur or misplace it. In the other cases, and when no picture is
  // kept, the base class strokes the line.
  void ciz(QPainter &p, const HaritaGorunumu &g) override {
    const QTransform t = p.transform();
    if (cizgi_.kesikli || (cizgi_.kenar.isValid() && cizgi_.kenarKalinlik > 0) ||
        cizgi_.noktalar.size() < 2 || t.type() > QTransform::TxTranslate || !resimHazir(p, g)) {
      CizgiKatmani::ciz(p, g);
      return;
    }
    // At one zoom the view is a shifted piece of the world's pixels, so the shift measured at the
    // first point holds for the whole line. A pan changes only this shift and the picture stays
    // valid.
    const QPointF kayma = g.ekranNoktasi(cizgi_.noktalar.front()) -
                          karo_haritasi::dunyaPikseli(cizgi_.noktalar.front(), g.zoom());
    const QPointF yer = kose_ + kayma;
    // Rounds the place to whole device pixels, the painter's own shift included, so the copy stays
    // sharp. At ratio 2 without a shift, 10.4 becomes 20.8, then 21, and so 10.5.
    const double x = std::round((yer.x() + t.dx()) * oran_) / oran_ - t.dx();
    const double y = std::round((yer.y() + t.dy()) * oran_) / oran_ - t.dy();
    p.drawImage(QPointF(x, y), resim_);
  }

 private:
  bool resimHazir(QPainter &p, const HaritaGorunumu &g) {
    const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // A failed attempt is remembered as well: zoom and ratio are stored before the work, and an
    // empty picture under the same pair means "draw directly" without measuring all points again
    // on each redraw.
    if (zoom_ == g.zoom() && oran_ == oran) return !resim_.isNull();
    zoom_ = g.zoom();
    oran_ = oran;
    resim_ = QImage();
    // The points on the world's pixels at this zoom; those closer than half
    // a unit to the last kept add nothing.
    QPolygonF y;
    y.reserve(qsizetype(cizgi_.noktalar.size()));
    // A start value far outside the world, so that the first point is always kept.
    QPointF onceki(1e300, 1e300);
    for (const auto &n : cizgi_.noktalar) {
      const QPointF e = karo_haritasi::dunyaPikseli(n, zoom_);
      if (std::abs(e.x() - onceki.x()) + std::abs(e.y() - onceki.y()) < 0.5) continue;
      y.append(e);
      onceki = e;
    }
    if (y.size() < 2) return false;
    // Half the pen's width lies outside the points, and two more units leave room for the smoothed
    // edge; a width of 3 gives 3.5.
    const double pay = cizgi_.kalinlik / 2 + 2;
    const QRectF sinir = y.boundingRect().adjusted(-pay, -pay, pay, pay);
    const QSizeF ekran = g.boyut();
    // The limit is four times the view's area: a view of 800 by 320 allows 1024000 square units.
    // The lower bound of 1 keeps the limit above zero for a map that has no size yet.
    if (sinir.width() * sinir.height() > 4 * std::max(1.0, ekran.width() * ekran.height())) return false;
    // The corner is rounded down to a whole world pixel, which moves it left and up by less than
    // one; the size below is therefore measured from it and not from the bounds.
    kose_ = QPointF(std::floor(sinir.left()), std::floor(sinir.top()));
    const QSize px(int(std::ceil((sinir.right() - kose_.x()) * oran)) + 1,
                   int(std::ceil((sinir.bottom() - kose_.y()) * oran)) + 1);
    QImage r(px, QImage::Format_ARGB32_Premultiplied);
    r.setDevicePixelRatio(oran);
    r.fill(0);
    {
      // The inner block ends the painter before the image is moved away.
      QPainter q(&r);
      q.setRenderHint(QPainter::Antialiasing);
      q.translate(-kose_);
      q.setBrush(Qt::NoBrush);
      q.setPen(QPen(cizgi_.renk, cizgi_.kalinlik, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      q.drawPolyline(y);
    }
    resim_ = std::move(r);
    return true;
  }

  Cizgi cizgi_;
  QImage resim_;
  QPointF kose_;  // the picture's corner on the world's pixels
  double zoom_ = -1;
  qreal oran_ = 0;
};

// The day's marks: the markers of a marker layer (boxes, hover texts) drawn
// from one picture per kind of mark, made at the screen's pixel ratio on the
// first drawing, so that a day of thousands of points costs one small image
// copy per mark instead of a shadowed circle drawn afresh.
class NoktaKatmani : public IsaretKatmani {
 public:
  NoktaKatmani(std::vector<HaritaIsareti> isaretler, std::vector<harita::Parca> parcalar,
               std::vector<quint8> turler)
      : IsaretKatmani(std::move(isaretler)), parcalar_(std::move(parcalar)), turler_(std::move(turler)) {}

  void ciz(QPainter &p, const HaritaGorunumu &g) override {
    const QTransform t = p.transform();
    // Each mark needs its entry in turler_; when the counts differ, or the painter does more than
    // shift, the base class draws the marks.
    if (t.type() > QTransform::TxTranslate || turler_.size() != isaretler().size()) {
      IsaretKatmani::ciz(p, g);
      return;
    }
    const qreal oran = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (oran != oran_ || resimler_.size() != parcalar_.size()) resimleriYap(oran);
    const QRectF ekran(QPointF(0, 0), g.boyut());
    const auto &l = isaretler();
    for (size_t k = 0; k < l.size(); ++k) {
      const QRectF kutu = l[k].kutu(g);
      if (!kutu.intersects(ekran)) continue;
      // The number picks the picture by its place in parcalar_, so each entry of turler_ must be
      // smaller than the count of pieces.
      const QImage &r = resimler_[turler_[k]];
      // whole device pixels, so that the picture is copied as it was made
      const double x = std::round((kutu.left() - kKenar + t.dx()) * oran) / oran - t.dx();
      const double y = std::round((kutu.top() - kKenar + t.dy()) * oran) / oran - t.dy();
      p.drawImage(QPointF(x, y), r);
    }
  }

 private:
  // room around a mark for its shadow
  static constexpr double kKenar = 6;

  void resimleriYap(qreal oran) {
    oran_ = oran;
    resimler_.clear();
    for (const auto &parca : parcalar_) {
      // The margin goes on both sides: a piece of 16 by 16 gets a picture of 28 by 28, which is 42
      // by 42 device pixels at ratio 1.5.
      const QSizeF boyut(parca.boyut.width() + 2 * kKenar, parca.boyut.height() + 2 * kKenar);
      QImage r(QSize(int(std::ceil(boyut.width() * oran)), int(std::ceil(boyut.height() * oran))),
               QImage::Format_ARGB32_Premultiplied);
      r.setDevicePixelRatio(oran);
      r.fill(0);
      // A piece without a drawing function still gets its transparent picture, so the places keep
      // matching those in parcalar_.
      if (parca.ciz) {
        QPainter q(&r);
        parca.ciz(q, QRectF(QPointF(kKenar, kKenar), parca.boyut));
      }
      resimler_.push_back(std::move(r));
    }
  }

  std::vector<harita::Parca> parcalar_;
  std::vector<quint8> turler_;  // each mark's piece
  std::vector<QImage> resimler_;
  qreal oran_ = 0;
};

}  // namespace konum_gecmisi::detail

// ---------------------------------------------------------------------------

void KonumGecmisi::saatAyarla(std::function<qint64()> saat) {
  konum_gecmisi::saatKaynagi() = std::move(saat);
}

// Builds all the widgets before the first ciz(), which uses them without asking whether they
// exist. The read then starts at once for the current day, and its task goes on after the
// constructor has returned.
KonumGecmisi::KonumGecmisi(QString sahipTuru, QString sahipKod, QString tel, QWidget *ust)
    : QWidget(ust), sahipTuru_(std::move(sahipTuru)), sahipKod_(std::move(sahipKod)), tel_(std::move(tel)) {
  using ogeler::Rol;
  setObjectName(QStringLiteral("konumGecmisi"));
  secili_ = QDateTime::fromMSecsSinceEpoch(konum_gecmisi::simdiMs());

  auto *kart = new QFrame(this);
  kart->setObjectName(QStringLiteral("konumKarti"));
  ogeler::rol(kart, Rol::kart);
  auto *dis = new QVBoxLayout(this);
  dis->setContentsMargins(0, 0, 0, 0);
  dis->addWidget(kart);
  auto *v = new QVBoxLayout(kart);
  v->setSpacing(10);

  auto *ustSatir = new QHBoxLayout;
  auto *baslik = new QLabel(QStringLiteral("Konum geçmişi"), kart);
  ogeler::rol(baslik, Rol::metin, QStringLiteral("font-weight:700;font-size:15px;"));
  ustSatir->addWidget(baslik);
  gunDugmesi_ = new QPushButton(kart);
  gunDugmesi_->setObjectName(QStringLiteral("gunDugmesi"));
  ogeler::rol(gunDugmesi_, Rol::cizgili);
  connect(gunDugmesi_, &QPushButton::clicked, this, [this] { gunSec(); });
  ustSatir->addWidget(gunDugmesi_);
  // The read state stands in the header: "Yükleniyor...", the empty day, the
  // failure with "Yeniden dene", or the points' span (its content).
  durum_ = new QLabel;
  durum_->setObjectName(QStringLiteral("konumDurumu"));
  ogeler::rol(durum_, Rol::ikincil);
  okuma_ = new OkumaDurumu(durum_, kart);
  okuma_->setObjectName(QStringLiteral("konumOkumasi"));
  okuma_->kenarlariAyarla(0, 0, 0, 0);
  okuma_->yenidenDenemeAyarla([this] { bilesenler::arkada(yukle(), this); });
  ustSatir->addWidget(okuma_, 1);
  v->addLayout(ustSatir);

  harita_ = new TemelHarita(320, kart);
  harita_->setObjectName(QStringLiteral("konumHaritasi"));
  harita_->kenarRengiAyarla(tema::renk(tema::Rol::kenar));
  harita_->enFazlaYakinlikAyarla(16);
  denetleyici_ = new HaritaDenetleyicisi(this);
  harita_->denetleyiciAyarla(denetleyici_);
  v->addWidget(harita_);

  yazi_ = new QWidget(kart);
  yazi_->setObjectName(QStringLiteral("konumYazisi"));
  auto *yv = new QVBoxLayout(yazi_);
  yv->setContentsMargins(0, 0, 0, 0);
  toplam_ = new QLabel(yazi_);
  toplam_->setObjectName(QStringLiteral("konumToplami"));
  ogeler::rol(toplam_, Rol::metin, QStringLiteral("font-weight:600;"));
  yv->addWidget(toplam_);
  liste_ = new QListView(yazi_);
  liste_->setObjectName(QStringLiteral("parcaListesi"));
  liste_->setUniformItemSizes(true);
  liste_->setMouseTracking(true);
  liste_->setSelectionMode(QAbstractItemView::NoSelection);
  liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new konum_gecmisi::detail::ParcaModeli(liste_);
  liste_->setModel(model_);
  liste_->setItemDelegate(new konum_gecmisi::detail::ParcaCizici(liste_));
  liste_->setMinimumHeight(120);
  // The model is filled from parcalar_ in the same order, so the row is also the segment's index.
  connect(liste_, &QListView::clicked, this, [this](const QModelIndex &i) { parcayaGit(i.row()); });
  yv->addWidget(liste_);
  v->addWidget(yazi_);

  auto *not_ =
      new QLabel(QStringLiteral("Yalnız mesai sırasında alınan konumlar; 90 gün saklanır. Başlangıç yeşil, "
                                "son nokta kırmızı; noktanın üzerine gelince saati görünür."),
                 kart);
  not_->setWordWrap(true);
  ogeler::rol(not_, Rol::ikincil, QStringLiteral("font-size:12pt;"));
  v->addWidget(not_);

  ciz();
  yukle();
}

KonumGecmisi::~KonumGecmisi() = default;

// The key given to the map along with the points to focus on. Redrawing the same read gives the
// same key, while another day or another number of points changes it; a day still loading counts
// as 0 points.
QString KonumGecmisi::uydurmaAnahtari() const {
  return secili_.date().toString(Qt::ISODate) + u'-' + QString::number(noktalar_ ? noktalar_->size() : 0);
}

QDate KonumGecmisi::enErken() const {
  // 7776000000 ms are 90 days, the time the note under the list gives for keeping positions.
  return QDateTime::fromMSecsSinceEpoch(konum_gecmisi::simdiMs() - 7776000000LL).date();
}
QDate KonumGecmisi::enGec() const { return QDateTime::fromMSecsSinceEpoch(konum_gecmisi::simdiMs()).date(); }

void KonumGecmisi::gunAyarla(const QDate &gun) {
  // Only the date changes; the time of day stays in secili_ and plays no part in the read. The
  // allowed range is set on the calendar in gunSec.
  secili_ = QDateTime(gun, secili_.time());
  yukle();
}

QCoro::Task<> KonumGecmisi::gunSec() {
  QPointer<KonumGecmisi> ben(this);
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("gunSecici"));
  d->setWindowTitle(QStringLiteral("Gün seç"));
  auto *v = new QVBoxLayout(d);
  auto *takvim = new QCalendarWidget(d);
  takvim_adlari::turkce(takvim);
  takvim->setObjectName(QStringLiteral("takvim"));
  takvim->setMinimumDate(enErken());
  takvim->setMaximumDate(enGec());
  takvim->setSelectedDate(secili_.date());
  takvim->setFirstDayOfWeek(Qt::Monday);
  v->addWidget(takvim);
  auto *dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Seç"));
  dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
  connect(dugmeler, &QDialogButtonBox::accepted, d, &QDialog::accept);
  connect(dugmeler, &QDialogButtonBox::rejected, d, &QDialog::reject);
  connect(takvim, &QCalendarWidget::activated, d, &QDialog::accept);
  v->addWidget(dugmeler);
  QDate secilen;
  // The date is taken while the dialog is accepted, because the calendar may be gone after the
  // wait. The variable lives in the suspended coroutine, so the slot can write to it.
  connect(d, &QDialog::accepted, d, [&secilen, takvim] { secilen = takvim->selectedDate(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || sonuc != QDialog::Accepted || !secilen.isValid()) co_return;
  gunAyarla(secilen);
}

QCoro::Task<> KonumGecmisi::yukle() {
  QPointer<KonumGecmisi> ben(this);
  // The day this load is for: an answer that arrives after another day was
  // chosen belongs to no day on screen and is dropped.
  const QDate gun = secili_.date();
  // No value means "loading", which is different from an empty list. ciz() tests for it first, so
  // an error left from the read before does not show while the new one runs.
  noktalar_.reset();
  parcalar_.clear();
  ciz();
  const qint64 b = konum_gecmisi::bas(gun);
  QList<konum_gecmisi::Nokta> okunan;
  QString hata;
  bool basarisiz = false;
  try {
    okunan = co_await kuryeler_arka::konum::oku(sahipTuru_, sahipKod_, tel_, b, b + 86400000);
  } catch (const VeritabaniHatasi &h) {
    basarisiz = true;
    // A backend error without a message of its own (a gateway's page) gets
    // the general text.
    hata = h.mesaj.isEmpty() ? paketler::hataMetni(std::current_exception()) : h.mesaj;
  } catch (const std::exception &h) {
    basarisiz = true;
    hata = QString::fromUtf8(h.what());
  }
  if (!ben || secili_.date() != gun) co_return;
  if (basarisiz) {
    // An empty list instead of no value ends the loading state; ciz() then finds hata_ and shows
    // it before it would call the day empty.
    noktalar_ = QList<konum_gecmisi::Nokta>();
    parcalar_.clear();
    hata_ = hata;
    ciz();
    co_return;
  }
  noktalariGoster(std::move(okunan));
}

void KonumGecmisi::noktalariGoster(QList<konum_gecmisi::Nokta> noktalar) {
  // The old error has to go before the redraw, since ciz() would show it ahead of the new points.
  // The segments are made anew from the same points, so both always describe one read.
  hata_.clear();
  noktalar_ = std::move(noktalar);
  parcalar_ = konum_gecmisi::parcalar(*noktalar_);
  ciz();
}

void KonumGecmisi::parcayaGit(int sira) {
  if (sira < 0 || sira >= parcalar_.size()) return;
  // A map without a size yet does not move; that is no failure to show.
  denetleyici_->tasi(KonumNoktasi{parcalar_[sira].lat, parcalar_[sira].lng}, 16);
}

void KonumGecmisi::haritayiCiz() {
  std::vector<HaritaKatmaniPtr> katmanlar;
  std::vector<KonumNoktasi> noktalar;
  if (noktalar_) {
    noktalar.reserve(noktalar_->size());
    for (const auto &n : *noktalar_) noktalar.push_back(KonumNoktasi{n.lat, n.lng});
  }
  // A line needs two points; a day with a single one shows only its mark.
  if (noktalar.size() >= 2) {
    CizgiKatmani::Cizgi c;
    c.noktalar = noktalar;
    c.renk = tema::renk(tema::Rol::basariKoyu, 204);
    c.kalinlik = 3;
    katmanlar.push_back(std::make_shared<konum_gecmisi::detail::GunCizgisi>(std::move(c)));
  }
  if (noktalar_ && !noktalar_->isEmpty()) {
    const QColor kenar = tema::renk(tema::Rol::yuzey);
    const QColor ilk = tema::renk(tema::Rol::basari), son = tema::renk(tema::Rol::hataKoyu),
                 ara = tema::renk(tema::Rol::basariKoyu), sahte = tema::renk(tema::Rol::hata);
    // One piece per kind of mark, shared by the marks of that kind.
    const auto parca = [&](const QColor &r, double cap) {
      return harita::haritaNoktasi(r, cap, std::nullopt, kenar, 1.5);
    };
    // The names are the places in the list of pieces below, so both must keep the same order.
    enum : quint8 { IlkP, SonP, AraP, SahteBuyuk, SahteKucuk };
    std::vector<harita::Parca> parcalar{parca(ilk, 16), parca(son, 16), parca(ara, 8), parca(sahte, 16),
                                        parca(sahte, 8)};
    std::vector<HaritaIsareti> isaretler;
    std::vector<quint8> turler;
    const auto l = konum_gecmisi::isaretler(*noktalar_);
    isaretler.reserve(l.size());
    turler.reserve(l.size());
    for (const auto &m : l) {
      // A fake point is shown as fake even at the start or the end of the day; only its size still
      // tells, since those two have a cap of 16 and take the large piece.
      const quint8 tur = m.sahte                                    ? (m.cap == 16 ? SahteBuyuk : SahteKucuk)
                         : m.tur == konum_gecmisi::Isaret::Tur::Ilk ? IlkP
                         : m.tur == konum_gecmisi::Isaret::Tur::Son ? SonP
                                                                    : AraP;
      isaretler.push_back(harita::parcaIsareti(KonumNoktasi{m.lat, m.lng}, parcalar[tur], m.ipucu));
      turler.push_back(tur);
    }
    katmanlar.push_back(std::make_shared<konum_gecmisi::detail::NoktaKatmani>(
        std::move(isaretler), std::move(parcalar), std::move(turler)));
  }
  // Set without points as well: the empty list of layers takes the previous day's trail off the
  // map.
  harita_->katmanlarAyarla(std::move(katmanlar));
  harita_->odakAyarla(std::move(noktalar), uydurmaAnahtari());
}

void KonumGecmisi::ciz() {
  gunDugmesi_->setText(QStringLiteral("📅 ") + secili_.date().toString(QStringLiteral("dd.MM.yyyy")));
  // A failed read shows its failure, never the empty day; while the day
  // loads again the state says so.
  if (!noktalar_) {
    okuma_->yukleniyor(QStringLiteral("Yükleniyor..."));
  } else if (!hata_.isEmpty()) {
    okuma_->hata(hata_);
  } else if (noktalar_->isEmpty()) {
    okuma_->bos(QStringLiteral("Bu gün mesai sırasında konum kaydı yok"));
  } else {
    durum_->setText(QString::number(noktalar_->size()) + QStringLiteral(" nokta · ") +
                    konum_gecmisi::saat(noktalar_->first().z) + u'–' +
                    konum_gecmisi::saat(noktalar_->last().z));
    okuma_->icerikGoster();
  }
  const bool var = noktalar_ && !noktalar_->isEmpty();
  yazi_->setVisible(var);
  if (var) toplam_->setText(konum_gecmisi::toplamMetni(parcalar_));
  // Without points the list is emptied too, so no row of an earlier day can be pressed.
  model_->ayarla(var ? parcalar_ : QList<konum_gecmisi::Parca>());
  haritayiCiz();
  Q_EMIT cizildi();
}
