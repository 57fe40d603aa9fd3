/*
 * Shows the recorded positions of one owner for a chosen day as a track on a map, a total and a
 * list of travelled stretches and stops. A load asks the server for the day's points, reads them
 * out of the JSON, cuts them into segments and redraws every part from these two lists. The
 * functions in the namespace hold the rules and the texts and touch no widget. Points that are not
 * set mean that a load is running, an empty list means that there is nothing to show. Nothing here
 * sorts the points, so segments, marks and times all rely on the answer being in time order.
 */
#include "ortak/teslim/konum_gecmisi.h"

#include <QAbstractListModel>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "ortak/harita/harita.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"

namespace konum_gecmisi {
namespace {

// One degree in radians, pi / 180.
constexpr double kDerece = 0.017453292519943295;
constexpr qint64 kGunMs = 86400000;

// An empty function stands for the system clock. The static inside makes one clock source for all
// widgets of the process.
std::function<qint64()> &saatKaynagi() {
  static std::function<qint64()> s;
  return s;
}
qint64 simdiMs() { return saatKaynagi() ? saatKaynagi()() : QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

// Great-circle distance in kilometres by the haversine formula; 12742 is twice the mean earth
// radius of 6371 km. Two points 0.001 degrees of latitude apart come out at about 0.111.
double mesafe(const Nokta &a, const Nokta &b) {
  const double f1 = a.lat * kDerece, f2 = b.lat * kDerece;
  const double df = (b.lat - a.lat) * kDerece, dl = (b.lng - a.lng) * kDerece;
  const double s1 = std::sin(df / 2), s2 = std::sin(dl / 2);
  return 12742 * std::asin(std::sqrt(s1 * s1 + std::cos(f1) * std::cos(f2) * s2 * s2));
}

// Cuts the points into stops ("durak") and stretches on the way ("yol"). From point i it runs
// ahead while the next points lie within 0.15 km of point i itself, not of their predecessor, so a
// slow drift away still ends a stop. With points at minutes 0, 2 and 6 close together and one at
// minute 8 a kilometre off, the first three become a stop of 6 minutes and the last a stretch
// running from minute 6 to minute 8.
QList<Parca> parcalar(const QList<Nokta> &n) {
  QList<Parca> l;
  const qsizetype adet = n.size();
  qsizetype i = 0;
  while (i < adet) {
    qsizetype j = i;
    while (j + 1 < adet && mesafe(n[j + 1], n[i]) < 0.15) ++j;
    // Less than five minutes (300000 ms) near point i is no stop. Exactly five minutes is one.
    if (n[j].z - n[i].z < 300000) {
      // The leg is measured from the point before, which may be the last point of a stop; the very
      // first point has no leg and adds 0.
      const double d = i > 0 ? mesafe(n[i - 1], n[i]) : 0;
      // Neighbouring points on the way grow one segment, so two "yol" segments never stand side by
      // side.
      if (!l.isEmpty() && l.last().tur == QLatin1String("yol")) {
        Parca &p = l.last();
        p.bit = n[i].z;
        p.mesafe += d;
        p.sahte = p.sahte || n[i].sahte;
      } else {
        Parca p;
        p.tur = QStringLiteral("yol");
        // The stretch begins when the point before was taken, so the time spent on the first leg
        // belongs to it.
        p.bas = i > 0 ? n[i - 1].z : n[i].z;
        p.bit = n[i].z;
        p.lat = n[i].lat;
        p.lng = n[i].lng;
        p.mesafe = d;
        p.sahte = n[i].sahte;
        l << p;
      }
      // Only one point is used up here, although the run may have reached further: the next point
      // must get its own chance to begin a stop.
      ++i;
    } else {
      Parca p;
      p.tur = QStringLiteral("durak");
      p.bas = n[i].z;
      p.bit = n[j].z;
      p.lat = n[i].lat;
      p.lng = n[i].lng;
      // One fake point marks the whole stop as fake.
      for (qsizetype k = i; k <= j; ++k) p.sahte = p.sahte || n[k].sahte;
      l << p;
      // The whole run is used up, so movement inside a stop adds no distance.
      i = j + 1;
    }
  }
  return l;
}

// Kilometres with one decimal and a comma, the decimal left out when it is zero: 2.34 gives "2,3"
// and 2.96 gives "3". The remainder is taken from the rounded tenths, so "3,0" cannot appear.
QString km(double d) {
  const double r = std::round(d * 10);  // halves away from zero
  if (std::fmod(r, 10) != 0) return QString::number(r / 10, 'f', 1).replace(u'.', u',');
  return QString::number(std::llround(d));
}

// Midnight of the day at UTC+3 as epoch milliseconds: UTC midnight less three hours. For
// 1970-01-02 that is 86400000 - 10800000 = 75600000.
qint64 bas(const QDate &gun) { return QDateTime(gun, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - 10800000; }

QString saat(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }

// An answer that is no array gives an empty list, and entries that are no object or lack a
// coordinate are skipped. The test is for presence, so a coordinate of 0 is kept.
QList<Nokta> noktalar(const Json &cevap) {
  QList<Nokta> l;
  if (!cevap.is_array()) return l;
  for (const auto &s : cevap) {
    if (!s.is_object()) continue;
    const auto lat = json::gercekMi(json::uye(s, "lat"));
    const auto lng = json::gercekMi(json::uye(s, "lng"));
    if (!lat || !lng) continue;
    const auto z = json::tamSayiMi(json::uye(s, "z"));
    // A point without a time stops the whole read, since the segments are built on times. The text
    // reaches the user through the catch for std::exception in yukle.
    if (!z) throw std::runtime_error("Konum kaydının zamanı okunamadı.");
    l << Nokta{*lat, *lng, json::dogruMu(s, "s"), *z};
  }
  return l;
}

// One mark for each point, in the same order. Only the ends get a size and a kind here; the marks
// between keep the defaults of Isaret.
QList<Isaret> isaretler(const QList<Nokta> &n) {
  QList<Isaret> l;
  l.reserve(n.size());
  for (qsizetype i = 0; i < n.size(); ++i) {
    Isaret m;
    m.lat = n[i].lat;
    m.lng = n[i].lng;
    m.sahte = n[i].sahte;
    m.ipucu = saat(n[i].z);
    // The start is tested first, so a day with a single point shows it as the start and not as the
    // end.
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

// Sums the distance of the "yol" segments and counts every other segment as a stop.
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

// Stops are told in minutes rounded to the nearest, so 330000 ms (5.5 minutes) reads as 6.
QString parcaMetni(const Parca &p) {
  if (p.tur == QLatin1String("durak"))
    return QStringLiteral("Durdu · ") + QString::number(std::llround((p.bit - p.bas) / 60000.0)) +
           QStringLiteral(" dk");
  return QStringLiteral("Yolda · ") + km(p.mesafe) + QStringLiteral(" km");
}

}  // namespace konum_gecmisi

// ---------------------------------------------------------------------------

namespace konum_gecmisi::detail {

// The roles start above Qt::UserRole to stay clear of those Qt uses itself.
enum Rolu { ZamanRolu = Qt::UserRole + 1, SahteRolu };

// The segment lines: the times, the text and, for a fake segment, its note.
class ParcaModeli : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // The texts are made once here and not at each paint. Row numbers equal the positions in the
  // given list, which parcayaGit relies on.
  void ayarla(const QList<Parca> &p) {
    beginResetModel();
    satirlar_.clear();
    satirlar_.reserve(p.size());
    for (const auto &x : p) satirlar_.push_back({saat(x.bas) + u'–' + saat(x.bit), parcaMetni(x), x.sahte});
    endResetModel();
  }
  int rowCount(const QModelIndex &ust = {}) const override {
    // A flat list: rows have no children, so a valid parent has none.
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

// Paints a row as time, text and an optional warning, each placed by the measured width of the
// part before it.
class ParcaCizici : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override {
    // The painter is shared with the other rows, so font and pen must be put back at the end.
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
  QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &) const override {
    // The height depends on the font alone, which is what lets the list treat all rows as equally
    // high.
    return {200, QFontMetrics(o.font).height() + 12};
  }
};

}  // namespace konum_gecmisi::detail

// ---------------------------------------------------------------------------

void KonumGecmisi::saatAyarla(std::function<qint64()> saat) {
  konum_gecmisi::saatKaynagi() = std::move(saat);
}

// Builds the widgets once; later changes only refill them. The first ciz must stand after the last
// widget is made because it writes to all of them, and yukle calls it again.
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
  // The task is not kept: the coroutine goes on by itself and checks on its return whether the
  // widget still exists.
  connect(gunDugmesi_, &QPushButton::clicked, this, [this] { gunSec(); });
  ustSatir->addWidget(gunDugmesi_);
  durum_ = new QLabel(kart);
  durum_->setObjectName(QStringLiteral("konumDurumu"));
  ogeler::rol(durum_, Rol::ikincil);
  ustSatir->addWidget(durum_, 1);
  v->addLayout(ustSatir);

  hataEtiketi_ = new QLabel(kart);
  hataEtiketi_->setObjectName(QStringLiteral("konumHatasi"));
  hataEtiketi_->setWordWrap(true);
  ogeler::rol(hataEtiketi_, Rol::hata);
  v->addWidget(hataEtiketi_);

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

// Made of the chosen date and the number of points, 0 while loading. A redraw of the same day with
// the same count gives the same key, and the arrival of points changes it.
QString KonumGecmisi::uydurmaAnahtari() const {
  return secili_.date().toString(Qt::ISODate) + u'-' + QString::number(noktalar_ ? noktalar_->size() : 0);
}

// 7776000000 ms are 90 days, the storage time named in the note under the list.
QDate KonumGecmisi::enErken() const {
  return QDateTime::fromMSecsSinceEpoch(konum_gecmisi::simdiMs() - 7776000000LL).date();
}
QDate KonumGecmisi::enGec() const { return QDateTime::fromMSecsSinceEpoch(konum_gecmisi::simdiMs()).date(); }

// The time of day is carried over but plays no part: loading and the key use the date alone. The
// limits of the calendar are not tested here.
void KonumGecmisi::gunAyarla(const QDate &gun) {
  secili_ = QDateTime(gun, secili_.time());
  yukle();
}

// The widget may be destroyed while the dialog is open, hence the guarded pointer that is tested
// before any member is touched.
QCoro::Task<> KonumGecmisi::gunSec() {
  QPointer<KonumGecmisi> ben(this);
  auto *d = new QDialog(window());
  d->setObjectName(QStringLiteral("gunSecici"));
  d->setWindowTitle(QStringLiteral("Gün seç"));
  auto *v = new QVBoxLayout(d);
  auto *takvim = new QCalendarWidget(d);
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
  // A double click or Enter on a day chooses it without the button.
  connect(takvim, &QCalendarWidget::activated, d, &QDialog::accept);
  v->addWidget(dugmeler);
  QDate secilen;
  // The day is copied into the coroutine's own frame on acceptance, so that nothing after the wait
  // has to read the calendar.
  connect(d, &QDialog::accepted, d, [&secilen, takvim] { secilen = takvim->selectedDate(); });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!ben || sonuc != QDialog::Accepted || !secilen.isValid()) co_return;
  gunAyarla(secilen);
}

// Clears the screen to the loading state, asks for one day and shows the points or the error.
// Arguments are put together before the wait, and members are read after it only once the widget
// is known to live.
QCoro::Task<> KonumGecmisi::yukle() {
  QPointer<KonumGecmisi> ben(this);
  // The day this load is for: an answer that arrives after another day was
  // chosen belongs to no day on screen and is dropped.
  const QDate gun = secili_.date();
  noktalar_.reset();
  parcalar_.clear();
  ciz();
  const qint64 b = konum_gecmisi::bas(gun);
  Json arg = Json::object();
  arg["sahip_turu"] = json::ss(sahipTuru_);
  arg["sahip_kod"] = json::ss(sahipKod_);
  arg["t"] = json::ss(tel_);
  arg["bas_ms"] = b;
  // The range ends at the next midnight, 24 hours on.
  arg["bit_ms"] = b + 86400000;
  QList<konum_gecmisi::Nokta> okunan;
  QString hata;
  bool basarisiz = false;
  try {
    const Json c = co_await Agac::rpc(QStringLiteral("kurye_konum_gecmisi"), arg);
    okunan = konum_gecmisi::noktalar(c);
  } catch (const VeritabaniHatasi &h) {
    basarisiz = true;
    hata = h.mesaj;
  } catch (const std::exception &h) {
    basarisiz = true;
    hata = QString::fromUtf8(h.what());
  }
  if (!ben || secili_.date() != gun) co_return;
  if (basarisiz) {
    // An empty list and not an unset one, otherwise the status would go on saying that it is
    // loading.
    noktalar_ = QList<konum_gecmisi::Nokta>();
    parcalar_.clear();
    hata_ = hata;
    ciz();
    co_return;
  }
  // An earlier error stays on screen while the next load runs and goes only when that one
  // succeeds.
  hata_.clear();
  noktalariGoster(std::move(okunan));
}

// The segments must be cut before ciz, which fills the total and the list from them.
void KonumGecmisi::noktalariGoster(QList<konum_gecmisi::Nokta> noktalar) {
  noktalar_ = std::move(noktalar);
  parcalar_ = konum_gecmisi::parcalar(*noktalar_);
  ciz();
}

void KonumGecmisi::parcayaGit(int sira) {
  if (sira < 0 || sira >= parcalar_.size()) return;
  // A map without a size yet does not move; that is no failure to show.
  denetleyici_->tasi(KonumNoktasi{parcalar_[sira].lat, parcalar_[sira].lng}, 16);
}

// Replaces all map layers: the track first, then the marks. While loading, the map gets no layers
// and no points to focus on.
void KonumGecmisi::haritayiCiz() {
  std::vector<HaritaKatmaniPtr> katmanlar;
  std::vector<KonumNoktasi> noktalar;
  if (noktalar_) {
    noktalar.reserve(noktalar_->size());
    for (const auto &n : *noktalar_) noktalar.push_back(KonumNoktasi{n.lat, n.lng});
  }
  // A line needs two points; a single one is shown by its mark alone.
  if (noktalar.size() >= 2) {
    CizgiKatmani::Cizgi c;
    // Copied and not moved, since the same points are handed to the map as its focus at the end.
    c.noktalar = noktalar;
    c.renk = tema::renk(tema::Rol::basariKoyu, 204);
    c.kalinlik = 3;
    katmanlar.push_back(std::make_shared<CizgiKatmani>(std::vector<CizgiKatmani::Cizgi>{std::move(c)}));
  }
  if (noktalar_ && !noktalar_->isEmpty()) {
    const QColor kenar = tema::renk(tema::Rol::yuzey);
    const QColor ilk = tema::renk(tema::Rol::basari), son = tema::renk(tema::Rol::hataKoyu),
                 ara = tema::renk(tema::Rol::basariKoyu), sahte = tema::renk(tema::Rol::hata);
    // One piece per kind of mark, shared by the marks of that kind.
    const auto parca = [&](const QColor &r, double cap) {
      return harita::haritaNoktasi(r, cap, std::nullopt, kenar, 1.5);
    };
    const harita::Parca ilkP = parca(ilk, 16), sonP = parca(son, 16), araP = parca(ara, 8),
                        sahteBuyuk = parca(sahte, 16), sahteKucuk = parca(sahte, 8);
    std::vector<HaritaIsareti> isaretler;
    const auto l = konum_gecmisi::isaretler(*noktalar_);
    isaretler.reserve(l.size());
    for (const auto &m : l) {
      // Fake comes before the kind of mark, so a fake start takes the error colour but keeps the
      // large size of 16.
      const harita::Parca &p = m.sahte ? (m.cap == 16 ? sahteBuyuk : sahteKucuk)
                               : m.tur == konum_gecmisi::Isaret::Tur::Ilk ? ilkP
                               : m.tur == konum_gecmisi::Isaret::Tur::Son ? sonP
                                                                          : araP;
      isaretler.push_back(harita::parcaIsareti(KonumNoktasi{m.lat, m.lng}, p, m.ipucu));
    }
    katmanlar.push_back(std::make_shared<IsaretKatmani>(std::move(isaretler)));
  }
  harita_->katmanlarAyarla(std::move(katmanlar));
  harita_->odakAyarla(std::move(noktalar), uydurmaAnahtari());
}

// Brings every widget in line with the members and can be called at any time after construction.
void KonumGecmisi::ciz() {
  gunDugmesi_->setText(QStringLiteral("📅 ") + secili_.date().toString(QStringLiteral("dd.MM.yyyy")));
  if (!noktalar_) {
    durum_->setText(QStringLiteral("Yükleniyor..."));
  } else if (noktalar_->isEmpty()) {
    durum_->setText(QStringLiteral("Bu gün mesai sırasında konum kaydı yok"));
  } else {
    durum_->setText(QString::number(noktalar_->size()) + QStringLiteral(" nokta · ") +
                    konum_gecmisi::saat(noktalar_->first().z) + u'–' +
                    konum_gecmisi::saat(noktalar_->last().z));
  }
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  const bool var = noktalar_ && !noktalar_->isEmpty();
  yazi_->setVisible(var);
  if (var) toplam_->setText(konum_gecmisi::toplamMetni(parcalar_));
  // The list is emptied along with being hidden, so no rows of an earlier day remain.
  model_->ayarla(var ? parcalar_ : QList<konum_gecmisi::Parca>());
  haritayiCiz();
  Q_EMIT cizildi();
}
