// The kitchen, product, vehicle and staff sections of the performance page.
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>
#include <exception>

#include "ortak/ekip/ekip_puan_rozeti.h"
#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_ogeleri.h"
#include "raporlar/raporlar_arka.h"
#include "veri/vardiya_gecmisi.h"
#include "zemvar/deger.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using ekip_ortak::ekipYazi;
using ogeler::Rol;
using namespace performans_ogeleri;

namespace {
// The section is rebuilt on each draw and this row with it, so gun has to be the period chosen at
// that moment. The picker reports a new choice through sec.
QWidget *baslikVeSecici(const QString &metin, int gun, std::function<void(int)> sec, QWidget *ust) {
  auto *w = new QWidget(ust);
  auto *akis = new ogeler::AkisDuzeni(w, 10);
  akis->addWidget(baslik(metin, w));
  akis->addWidget(performans::_gunSecici(gun, std::move(sec), w));
  return w;
}

// A failed read arrives here as a null value and has to come out as an empty list, since the
// sections hide themselves on that.
QList<Json> listeCevabi(const Json &c) { return ekip_ortak::nesneler(c); }
}  // namespace

// ---------------------------------------------------------------- the hourly chart

MutfakSaatGrafigi::MutfakSaatGrafigi(const Json &saatler, QWidget *ust)
    : QWidget(ust), sutunlar_(raporlar_arka::saatSutunlari(saatler)) {
  setObjectName(QStringLiteral("saatGrafigi"));
  setFixedHeight(yukseklik);
  setMinimumWidth(120);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
}

const QList<performans::SaatSutunu> &MutfakSaatGrafigi::sutunlar() const { return sutunlar_; }

// Both edges are multiplied before they are divided, so neighbouring columns share an edge and the
// last one ends exactly at the widget's width. With 24 columns in 200 pixels the first three start
// at 0, 8 and 16 and are 8, 8 and 9 wide. An index out of range gives an empty rectangle. The
// strip of altBosluk pixels for the hour labels is left out.
QRect MutfakSaatGrafigi::sutunAlani(int i) const {
  const int n = int(sutunlar_.size());
  if (n == 0 || i < 0 || i >= n) return {};
  const int x0 = i * width() / n, x1 = (i + 1) * width() / n;
  return QRect(x0, 0, x1 - x0, yukseklik - altBosluk);
}

// Turns a mouse position into a column index: in 200 pixels with 24 columns, x 100 gives 100 * 24
// / 200 = 12. Without columns or outside the widget the result is -1, which event() takes as no
// tooltip.
int MutfakSaatGrafigi::sutunAt(int x) const {
  const int n = int(sutunlar_.size());
  if (n == 0 || x < 0 || x >= width()) return -1;
  return std::min(n - 1, x * n / std::max(1, width()));
}

void MutfakSaatGrafigi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor gecRengi = tema::renk(tema::Rol::hata);
  const QColor erkenRengi = tema::renk(tema::Rol::basari);
  const QColor yaziRengi = tema::renk(tema::Rol::metinIkincil);
  p.setPen(tema::renk(tema::Rol::kenar));
  p.drawLine(0, height() - 1, width(), height() - 1);
  QFont yazi = font();
  yazi.setPixelSize(12);
  p.setFont(yazi);
  for (int i = 0; i < sutunlar_.size(); ++i) {
    const performans::SaatSutunu &c = sutunlar_[i];
    const QRect a = sutunAlani(i);
    // QRect::bottom() is the last row inside the rectangle, so one more gives the edge that the
    // bar heights are measured from.
    const int alt = a.bottom() + 1;
    // The bar takes 60 percent of its column but never more than 28 pixels: a 20-pixel column gets
    // a 12-pixel bar with 4 pixels free on each side.
    const double en = std::min(28.0, a.width() * 0.6);
    const double x = a.left() + (a.width() - en) / 2;
    // The green part grows upwards from the base line and needs no rounding, so a plain rectangle
    // does.
    if (c.erken > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(erkenRengi);
      p.drawRect(QRectF(x, alt - c.erken, en, c.erken));
    }
    if (c.gec > 0) {
      // The red part stands on the top of the bar, its top corners rounded.
      const double ust = alt - c.yukseklik;
      QPainterPath yol;
      // The corner radius may not exceed the height of the red part. At a height of 2 a radius of
      // 3 would start the curve below the part's own lower edge.
      const double r = std::min(3.0, c.gec);
      yol.moveTo(x, ust + c.gec);
      yol.lineTo(x, ust + r);
      yol.quadTo(x, ust, x + r, ust);
      yol.lineTo(x + en - r, ust);
      yol.quadTo(x + en, ust, x + en, ust + r);
      yol.lineTo(x + en, ust + c.gec);
      yol.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(gecRengi);
      p.drawPath(yol);
    }
    // The bar parts leave the painter without a pen, and text is not drawn with Qt::NoPen, so the
    // pen has to be set again before the labels.
    p.setPen(yaziRengi);
    if (!c.ust.isEmpty())
      p.drawText(QRectF(a.left(), alt - c.yukseklik - 16, a.width(), 16), Qt::AlignHCenter | Qt::AlignBottom,
                 c.ust);
    // The hour is written for columns without an entry too, padded to two digits, in the strip
    // that sutunAlani leaves free below the bars.
    p.drawText(QRectF(a.left(), alt + 2, a.width(), altBosluk - 3), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("%1").arg(c.saat, 2, 10, QLatin1Char('0')));
  }
}

// Tooltips are handled here because one widget holds all the columns, and each has its own text.
// The column's rectangle is passed along so that Qt hides the tip once the cursor leaves that
// column.
bool MutfakSaatGrafigi::event(QEvent *olay) {
  if (olay->type() == QEvent::ToolTip) {
    auto *y = static_cast<QHelpEvent *>(olay);
    const int i = sutunAt(y->pos().x());
    if (i >= 0)
      QToolTip::showText(y->globalPos(), sutunlar_[i].ipucu, this, sutunAlani(i));
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(olay);
}

// ---------------------------------------------------------------- kitchen

_MutfakPerformansi::_MutfakPerformansi(QString kod, QWidget *ust) : PerformansBolumu(std::move(kod), ust) {
  setObjectName(QStringLiteral("MutfakPerformansi"));
  // No answer is there yet, so this first draw hides the section. It appears when the read ends
  // and draws again.
  ciz();
  bilesenler::arkada(_oku(), this);
}

void _MutfakPerformansi::donemSec(int gun) {
  // The period is stored first because both the redraw and the read use it. Until the new answer
  // comes, the picker shows the new period above the old figures.
  gun_ = gun;
  ciz();
  bilesenler::arkada(_oku(), this);
}

QCoro::Task<> _MutfakPerformansi::_oku() {
  // The widget can be deleted while the read is waiting. The QPointer then turns null, and after
  // the co_await members are reached only through it, once it has been checked.
  QPointer<_MutfakPerformansi> ben(this);
  std::optional<Json> c;
  try {
    c = co_await raporlar_arka::mutfakPerformansi(kod_, gun_);
  } catch (...) {
    // Not reported: the section goes away.
    c.reset();
  }
  if (!ben) co_return;
  // A failed read and an answer that is not an object end the same way: cevap_ is emptied, figures
  // from an earlier read included, and ciz hides the section.
  ben->cevap_ = c && c->is_object() ? c : std::nullopt;
  ben->ciz();
}

// Draws the whole section from cevap_ and gun_ each time. The old content is cleared first,
// otherwise every draw would add a second copy below the last one.
void _MutfakPerformansi::ciz() {
  temizle();
  setVisible(cevap_.has_value());
  if (!cevap_) return;
  const raporlar_arka::MutfakOzeti c = raporlar_arka::mutfakOzeti(*cevap_);
  duzen_->addWidget(baslikVeSecici(
      QStringLiteral("Mutfak performansı"), gun_, [this](int g) { donemSec(g); }, this));
  const qint64 adet = c.adet;
  const double adetG = c.adetSayi;
  // The heading and picker are already in place, so another period can still be chosen when this
  // one has no orders. Leaving here also keeps zero out of the percentage's division below.
  if (adetG == 0) {
    duzen_->addWidget(
        adli(ekipYazi(QStringLiteral("Henüz ölçüm yok. Siparişler ekranında sipariş hazır olunca "
                                     "\"Hazır\"a basıldıkça burası dolar."),
                      Rol::ikincil, this, QStringLiteral("font-size:13px;")),
             "olcumYok"));
    return;
  }
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(10);
  // The summary reads as one sentence but is made of several labels, because each piece has its
  // own colour and weight. The layout has no spacing, so the gaps are the spaces written in the
  // texts.
  auto *oz = new QWidget(ic);
  oz->setObjectName(QStringLiteral("ozet"));
  auto *oa = new QHBoxLayout(oz);
  oa->setContentsMargins(0, 0, 0, 0);
  oa->setSpacing(0);
  const QString &ort = c.ortalama;
  const double gec = c.gec;
  oa->addWidget(hucre(QString::number(adet) + QStringLiteral(" sipariş · ortalama hazırlanma "), Rol::metin,
                      false, Qt::AlignLeft, oz));
  oa->addWidget(hucre(ort + QStringLiteral(" dk"), Rol::metin, true, Qt::AlignLeft, oz));
  oa->addWidget(hucre(QStringLiteral(" · "), Rol::metin, false, Qt::AlignLeft, oz));
  oa->addWidget(
      hucre(QStringLiteral("zamanında / hızlı ") + c.erkenMetni, Rol::basariKoyu, false, Qt::AlignLeft, oz));
  oa->addWidget(hucre(QStringLiteral(" · "), Rol::metin, false, Qt::AlignLeft, oz));
  oa->addWidget(hucre(QStringLiteral("geç ") + c.gecMetni, Rol::hataKoyu, false, Qt::AlignLeft, oz));
  // The share of late orders in percent: 3 late out of 25 give 3 / 25 * 100 = 12. If no whole
  // number comes back, 0 is shown.
  oa->addWidget(hucre(QStringLiteral(" (%") +
                          QString::number(json::enYakinTam(gec / adetG * 100).value_or(0)) +
                          QStringLiteral(" gecikme)"),
                      Rol::metin, false, Qt::AlignLeft, oz));
  oa->addStretch(1);
  d->addWidget(oz);
  d->addWidget(new MutfakSaatGrafigi(c.saatler, ic));
  d->addWidget(
      ekipYazi(QStringLiteral("Sütun boyu: o saatte gelen sipariş sayısı · kırmızı: tahmini süreyi aşan · "
                              "yeşil: zamanında ya da daha hızlı · üstteki sayı: ortalama hazırlanma "
                              "süresi."),
               Rol::ikincil, ic, QStringLiteral("font-size:12px;")));
  duzen_->addWidget(new EkipKart(ic, QMargins(12, 12, 12, 12), false, this));
}

// ---------------------------------------------------------------- products

_DonemliListe::_DonemliListe(QString kod, Okuma okuma, QWidget *ust)
    : PerformansBolumu(std::move(kod), ust), okuma_(okuma) {}

// The base constructor does not start the read. Each subclass draws once and calls this at the end
// of its own constructor, when its own ciz is in place.
void _DonemliListe::oku() { bilesenler::arkada(_oku(), this); }

// The new period is stored before drawing and reading, since both use it. The old rows stay under
// the new choice until the answer arrives.
void _DonemliListe::donemSec(int gun) {
  gun_ = gun;
  ciz();
  oku();
}

QCoro::Task<> _DonemliListe::_oku() {
  QPointer<_DonemliListe> ben(this);
  Json c;
  try {
    // The reader function given to the constructor is what separates products from vehicles here;
    // the waiting, failure handling and redraw are shared.
    c = co_await okuma_(kod_, gun_);
  } catch (...) {
    // Not reported: an empty list, the section goes away.
    c = nullptr;
  }
  // The section may have been deleted during the wait, so nothing of it is touched before this
  // check.
  if (!ben) co_return;
  // After a failure the list is set but empty, no longer unset. The subclasses hide in both cases.
  ben->liste_ = listeCevabi(c);
  ben->ciz();
}

_UrunMutfakPerformansi::_UrunMutfakPerformansi(QString kod, QWidget *ust)
    : _DonemliListe(std::move(kod), &raporlar_arka::urunMutfakPerformansi, ust) {
  setObjectName(QStringLiteral("UrunMutfakPerformansi"));
  ciz();
  oku();
}

void _UrunMutfakPerformansi::ciz() {
  temizle();
  // Not read yet and read without rows look the same: the whole section is hidden, period picker
  // included.
  const bool var = liste_ && !liste_->isEmpty();
  setVisible(var);
  if (!var) return;
  duzen_->addWidget(baslikVeSecici(
      QStringLiteral("Ürünlere göre hazırlama"), gun_, [this](int g) { donemSec(g); }, this));
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  // The numbers beside the titles are the columns' shares of the width. They must match those
  // given to _satir below, or the titles stop standing over their values. The 2 equals the count
  // of columns before the right-aligned ones.
  d->addWidget(baslikSatiri({{QStringLiteral("Ürün"), 4},
                             {QStringLiteral("İstasyon"), 2},
                             {QStringLiteral("Sipariş"), 1},
                             {QStringLiteral("Gerçek ort."), 2},
                             {QStringLiteral("En kötü"), 2},
                             {QStringLiteral("Geç %"), 2},
                             {QStringLiteral("Yazılı süre"), 2}},
                            2, ic));
  const Qt::Alignment sag = Qt::AlignRight;
  for (const Json &urun : *liste_) {
    d->addWidget(ayrac(ic));
    const raporlar_arka::UrunHazirlama u = raporlar_arka::urunHazirlama(urun);
    const std::optional<double> &ortalama = u.ortalama;
    const std::optional<double> &yazili = u.yazili;
    int vurgu = 0;
    // Emphasis needs both the measured and the written time. An average of 12.5 against 9 is 3.5
    // over and turns red, and more than 3 under turns green. Exactly 3 stays plain, unlike in
    // performans::fark, where 3 already counts.
    if (ortalama && yazili) {
      const double fark = *ortalama - *yazili;
      vurgu = fark > 3 ? 1 : (fark < -3 ? -1 : 0);
    }
    auto *gercek =
        adli(hucre(u.ortalamaMetni, vurgu > 0 ? Rol::hataKoyu : (vurgu < 0 ? Rol::basariKoyu : Rol::metin),
                   vurgu > 0, sag),
             "gercekOrt");
    // The property holds the same decision as the colour, so it can be read from the widget
    // without looking at its style.
    gercek->setProperty("vurgu", vurgu);
    // Whether the late share is red is decided by the reader of the answer and only shown here. A
    // missing share shows a dash, not 0 percent.
    const std::optional<QString> &gecY = u.gecYuzde;
    const bool gecKirmizi = u.gecKirmizi;
    auto *gecH = adli(hucre(gecY ? QStringLiteral("%") + *gecY : QStringLiteral("–"),
                            gecKirmizi ? Rol::hataKoyu : Rol::metin, gecKirmizi, sag),
                      "gecYuzde");
    gecH->setProperty("vurgu", gecKirmizi ? 1 : 0);
    auto *s = performans_ek::_satir(
        {{hucre(u.ad), 4},
         {hucre(u.istasyon, Rol::ikincil), 2},
         {hucre(u.siparis, Rol::metin, false, sag), 1},
         {gercek, 2},
         {hucre(u.enKotuMetni, Rol::koyu, false, sag), 2},
         {gecH, 2},
         {adli(hucre(yazili ? ekip_ortak::sayiMetni(*yazili) + QStringLiteral(" dk") : QStringLiteral("–"),
                     Rol::metin, false, sag),
               "yazili"),
          2}},
        ic);
    s->setObjectName(QStringLiteral("urunSatiri"));
    d->addWidget(s);
  }
  duzen_->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, this));
}

// ---------------------------------------------------------------- vehicles

_AracPerformansi::_AracPerformansi(QString kod, QWidget *ust)
    : _DonemliListe(std::move(kod), &raporlar_arka::aracPerformansi, ust) {
  setObjectName(QStringLiteral("AracPerformansi"));
  ciz();
  oku();
}

void _AracPerformansi::ciz() {
  temizle();
  // As with the products, an unread list and an empty one both hide the section.
  const bool var = liste_ && !liste_->isEmpty();
  setVisible(var);
  if (!var) return;
  duzen_->addWidget(baslikVeSecici(
      QStringLiteral("Araç performansı"), gun_, [this](int g) { donemSec(g); }, this));
  auto *ic = new QWidget;
  auto *d = new QVBoxLayout(ic);
  d->setContentsMargins(0, 0, 0, 0);
  d->setSpacing(0);
  // These shares must stay equal to those of the rows below, column by column. Here only the first
  // column comes before the right-aligned ones, hence the 1.
  d->addWidget(baslikSatiri({{QStringLiteral("Araç"), 4},
                             {QStringLiteral("Paket"), 1},
                             {QStringLiteral("Ort. teslim"), 2},
                             {QStringLiteral("En uzun"), 2},
                             {QStringLiteral("Gider"), 2},
                             {QStringLiteral("Km"), 2},
                             {QStringLiteral("Paket başı"), 2},
                             {QStringLiteral("Km başı"), 2},
                             {QStringLiteral("Tüketim"), 2}},
                            1, ic));
  const Qt::Alignment sag = Qt::AlignRight;
  for (const Json &aracKaydi : *liste_) {
    const raporlar_arka::AracSatiri a = raporlar_arka::aracSatiri(aracKaydi);
    d->addWidget(ayrac(ic));
    auto *arac = new QWidget;
    // The driver under the plate: side by side they did not fit the column
    // of a 1280-pixel window.
    auto *ah = new QVBoxLayout(arac);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->setSpacing(0);
    ah->addWidget(hucre(a.plaka, Rol::metin, true, Qt::AlignLeft, arac));
    // A vehicle without a driver gets a faded note in the same place and under the same object
    // name, so the cell has a second line either way.
    if (a.surucu)
      ah->addWidget(
          adli(hucre(QStringLiteral(" · ") + *a.surucu, Rol::ikincil, false, Qt::AlignLeft, arac), "surucu"));
    else
      ah->addWidget(adli(ekipYazi(QStringLiteral(" · şoför atanmadı"), Rol::sonuk, arac,
                                  QStringLiteral("font-size:12px;"), false),
                         "surucu"));
    ah->addStretch(1);
    // Both are optionals and are tested below for being present, not for being above zero. A
    // distance of 0 km is therefore written as a number, and only a missing one becomes a dash.
    const std::optional<double> &km = a.km;
    const std::optional<QString> &tuketim = a.tuketim;
    // The order and shares of these cells follow the heading row; a column added in one place has
    // to be added in the other.
    auto *s = performans_ek::_satir(
        {{arac, 4},
         {hucre(QString::number(a.paket), Rol::metin, false, sag), 1},
         {hucre(a.ortTeslim, Rol::metin, false, sag), 2},
         {hucre(a.enUzunTeslim, Rol::koyu, false, sag), 2},
         {adli(hucre(para::varsa(a.gider, para::tlYazi, QStringLiteral("–")), Rol::metin, false, sag),
               "gider"),
          2},
         {adli(hucre(km ? ekip_ortak::sayiMetni(*km) : QStringLiteral("–"), Rol::metin, false, sag), "km"),
          2},
         {hucre(para::varsa(a.paketBasi, para::tlYazi, QStringLiteral("–")), Rol::metin, true, sag), 2},
         {hucre(para::varsa(a.kmBasi, para::tlYazi, QStringLiteral("–")), Rol::metin, false, sag), 2},
         {adli(hucre(tuketim ? *tuketim + QStringLiteral(" L/100") : QStringLiteral("–"), Rol::metin, false,
                     sag),
               "tuketim"),
          2}},
        ic);
    s->setObjectName(QStringLiteral("aracSatiri"));
    d->addWidget(s);
  }
  duzen_->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, this));
  duzen_->addWidget(ekipYazi(QStringLiteral("Paketler şoföre göre sayılır (Araçlar › Şoför); gider ve km "
                                            "Araçlar'daki kayıtlardan."),
                             Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}

// ---------------------------------------------------------------- staff scores

_DigerCalisanlar::_DigerCalisanlar(QString kod, std::function<void()> calisanlaraGit, QWidget *ust)
    : PerformansBolumu(std::move(kod), ust), calisanlaraGit_(std::move(calisanlaraGit)) {
  setObjectName(QStringLiteral("DigerCalisanlar"));
  // Nothing has been read yet, so this draws the reading state. Unlike the other sections this one
  // does not hide itself.
  ciz();
  // The two reads run independently, and each draws again when it ends. Either may finish first,
  // so ciz has to cope with names but no rows and with rows but no names.
  bilesenler::arkada(adlariOku(), this);
  bilesenler::arkada(_oku(), this);
}

QCoro::Task<> _DigerCalisanlar::adlariOku() {
  QPointer<_DigerCalisanlar> ben(this);
  const ekip_ortak::BolumAdlari a = co_await ekip_ortak::ekipBolumAdlari(kod_);
  // The names are the section's display labels. They are stored only if the widget outlived the
  // wait, and the redraw puts them into rows that may already be showing.
  if (!ben) co_return;
  ben->adlar_ = a;
  ben->ciz();
}

namespace {
// The rows of one section, or the failure of its read.
struct BolumOkumasi {
  QList<Json> satirlar;
  // Null when the read succeeded, so it tells a failed read from one that found no rows.
  std::exception_ptr hata;
};

// The texts are taken by value because a coroutine keeps its own copies across the wait, while
// references to temporaries would dangle. A failure is returned as part of the result, not thrown,
// so that one section failing does not stop the caller from awaiting the other.
QCoro::Task<BolumOkumasi> bolumGecmisi(QString f, QString ilk, QString son, QString bolum) {
  Json c;
  try {
    c = co_await vardiya_gecmisi::oku(f, ilk, son, bolum);
  } catch (...) {
    // The exception is captured inside the handler, because std::current_exception() gives null
    // once the handler has been left.
    co_return BolumOkumasi{{}, std::current_exception()};
  }
  QList<Json> satirlar = ekip_ortak::nesneler(c);
  // The rows of both sections are joined into one list later. The mark records where each came
  // from, and ciz picks the section label by it.
  for (Json &s : satirlar) s["bolum"] = json::ss(bolum);
  co_return BolumOkumasi{std::move(satirlar), nullptr};
}
}  // namespace

QCoro::Task<> _DigerCalisanlar::_oku() {
  QPointer<_DigerCalisanlar> ben(this);
  // The range is worked out once, so both sections are asked for the same 90 days even if midnight
  // passes in between.
  const auto [ilk, son] = performans::turkiyeAraligi(performans::simdi());
  // Both sections are asked at once.
  QCoro::Task<BolumOkumasi> mutfak = bolumGecmisi(kod_, ilk, son, QStringLiteral("mutfak"));
  // A QCoro task starts running when it is created, before it is awaited. The wait is therefore
  // about as long as the slower read, not the sum of both.
  QCoro::Task<BolumOkumasi> salon = bolumGecmisi(kod_, ilk, son, QStringLiteral("salon"));
  BolumOkumasi m = co_await mutfak;
  BolumOkumasi s = co_await salon;
  if (!ben) co_return;
  // A section that could not be read has no rows; when neither could be
  // read, that is a failure, not "no employees".
  if (m.hata && s.hata && !ben->satirlar_) {
    // Only the kitchen's failure supplies the message. satirlar_ stays unset, which makes ciz show
    // the read state and not the empty-list text.
    ben->hata_ = paketler::hataMetni(m.hata);
    ben->ciz();
    co_return;
  }
  ben->hata_.clear();
  // If just one section failed, its list is empty and the other's rows are shown alone, without a
  // message.
  QList<Json> satirlar = std::move(m.satirlar);
  satirlar += s.satirlar;
  // The list is set even when it is empty. That is how ciz tells "nobody works here" from "not
  // read yet".
  ben->satirlar_ = std::move(satirlar);
  ben->ciz();
}

// Three states share this drawing: unset rows show the progress or failure of the read, an empty
// list shows a sentence built from the section names, and anything else becomes the table. The
// heading and the note on the rule are drawn in all three.
void _DigerCalisanlar::ciz() {
  temizle();
  duzen_->addWidget(baslik(QStringLiteral("Diğer çalışanlar"), this));
  if (!satirlar_) {
    duzen_->addWidget(performans::okumaDurumu(
        hata_,
        [this] {
          // Trying again drops the old failure first, so that a redraw during the new read, for
          // instance when the names arrive, does not show it again.
          hata_.clear();
          bilesenler::arkada(_oku(), this);
        },
        this));
  } else if (satirlar_->isEmpty()) {
    duzen_->addWidget(adli(ekipYazi(adlar_.mutfak + QStringLiteral(" ya da ") + adlar_.salon.toLower() +
                                        QStringLiteral(" çalışanı yok."),
                                    Rol::ikincil, this, QStringLiteral("font-size:13px;")),
                           "bos"));
  } else {
    // Sorting works on a copy, so satirlar_ keeps the order in which the rows arrived, and drawing
    // again starts from the same data.
    QList<Json> sirali = *satirlar_;
    raporlar_arka::calisanlariSirala(sirali);
    auto *ic = new QWidget;
    auto *d = new QVBoxLayout(ic);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // The shares 4, 2, 2, 2, 2 are repeated in the rows below and must stay equal to them. No cell
    // of this table asks for right alignment, and the 5 covers all its columns.
    d->addWidget(baslikSatiri({{QStringLiteral("Çalışan"), 4},
                               {QStringLiteral("Puan"), 2},
                               {QStringLiteral("Mesai"), 2},
                               {QStringLiteral("Mesaiye geç"), 2},
                               {QStringLiteral("Ek mesai"), 2}},
                              5, ic));
    for (const Json &r : sirali) {
      d->addWidget(ayrac(ic));
      auto *kisi = new QWidget;
      auto *kh = new QHBoxLayout(kisi);
      kh->setContentsMargins(0, 0, 0, 0);
      kh->setSpacing(0);
      auto *ad = new QPushButton(deger::yazi(r, "adSoyad"), kisi);
      ad->setObjectName(QStringLiteral("calisanAdi"));
      ad->setCursor(Qt::PointingHandCursor);
      ogeler::rol(ad, Rol::baglanti,
                  QStringLiteral("font-size:13px;font-weight:600;text-decoration:underline;"));
      // The click handler holds its own copy of the function and does not reach back into the
      // section. An empty function makes the click do nothing.
      const std::function<void()> git = calisanlaraGit_;
      QObject::connect(ad, &QPushButton::clicked, ad, [git] {
        if (git) git();
      });
      kh->addWidget(ad);
      // Anything but "mutfak" gets the dining room's label. That is enough because bolumGecmisi
      // marks rows with one of just two keys.
      kh->addWidget(
          ekipYazi(QStringLiteral("  ") + deger::yazi(r, "tur") + QStringLiteral(" · ") +
                       (deger::yazi(r, "bolum") == QLatin1String("mutfak") ? adlar_.mutfak : adlar_.salon),
                   Rol::ikincil, kisi, QStringLiteral("font-size:12px;"), false));
      kh->addStretch(1);
      auto *puanK = new QWidget;
      auto *ph = new QHBoxLayout(puanK);
      ph->setContentsMargins(0, 0, 0, 0);
      // The badge is given ten times the score: 9.5 goes in as 95.
      ph->addWidget(new EkipPuanRozeti(raporlar_arka::calisanPuani(r) * 10, puanK));
      ph->addStretch(1);
      const raporlar_arka::DigerCalisanSatiri c = raporlar_arka::digerCalisanSatiri(r);
      const double mesai = c.mesai;
      const double gec = c.gec;
      const double ekDk = c.ekDk;
      // A figure that is not above zero becomes a dash, so "0 gün" or "0 kez" does not appear. The
      // overtime is tested on ekDk but written from the whole minutes in ekDkTam: 125 gives "2 sa
      // 5 dk".
      auto *s = performans_ek::_satir(
          {{kisi, 4},
           {puanK, 2},
           {adli(hucre(mesai > 0 ? c.mesaiMetni + QStringLiteral(" gün · ") + performans::saatlerMetni(c.dk)
                                 : QStringLiteral("—")),
                 "mesai"),
            2},
           {hucre(gec > 0 ? c.gecMetni + QStringLiteral(" kez · ") + c.gecDkMetni + QStringLiteral(" dk")
                          : QStringLiteral("—")),
            2},
           {adli(hucre(ekDk > 0 ? performans::saatlerMetni(c.ekDkTam) : QStringLiteral("—")), "ekMesai"), 2}},
          ic);
      s->setObjectName(QStringLiteral("calisanSatiri"));
      d->addWidget(s);
    }
    duzen_->addWidget(new EkipKart(ic, QMargins(0, 0, 0, 0), false, this));
  }
  // The text states the scoring rule in numbers while the score itself comes from
  // raporlar_arka::calisanPuani, so a change to the rule has to be made in both. By the text, 20
  // late minutes cost 0.06, and 200 in one shift cost 0.5 and not 0.6.
  duzen_->addWidget(
      ekipYazi(QStringLiteral("Son 90 gün. Puan kuryedeki kuralla: 10 − geç dakika × 0,003 (tek "
                              "mesaide en çok 0,5) + zamanında başlanan mesai başına 0,001 + ek mesai "
                              "dakikası başına 0,0005."),
               Rol::ikincil, this, QStringLiteral("font-size:12px;")));
}
