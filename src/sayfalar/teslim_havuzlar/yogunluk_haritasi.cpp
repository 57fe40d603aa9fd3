/*
 * Draws the density tab of one courier firm and sends a chosen courier towards a cell or a typed
 * district. A read stores its record in kayit_ and calls ciz(), which rebuilds the message rows
 * and tiles from the members, while the drop-down, the district field and the map stay the same
 * widgets. Picking a courier sets secili_; a tapped cell, a tile's button or the district button
 * then runs yonlendir(), which reads again after a success. The free functions turn the record
 * into map points and labels without touching a widget.
 */
#include "sayfalar/teslim_havuzlar/yogunluk_haritasi.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/teslim_bolge_renkleri.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

using kurye_firmasi_ilanlari::Hucre;
using kurye_firmasi_ilanlari::Yogunluk;
using kurye_firmasi_ilanlari::YogunlukKuryesi;
using ogeler::Rol;

namespace {

// The tiles of the cells: columns by the available width, 4 px between
// tiles in both directions.
class HucreKarolari : public QWidget {
 public:
  explicit HucreKarolari(QWidget *ust) : QWidget(ust) {
    QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
    p.setHeightForWidth(true);
    setSizePolicy(p);
  }
  // Tiles go in before this widget is shown: a child added to a visible parent stays hidden, and
  // only resizeEvent() gives a tile its place.
  void ekle(QWidget *k) {
    k->setParent(this);
    karolar_ << k;
  }
  bool hasHeightForWidth() const override { return true; }
  // Rounds the rows up: 5 tiles at 1024 px give 3 columns and (5 + 2) / 3 = 2 rows, so two tile
  // heights plus one gap of 4. Without tiles the height is 0, not the -4 the formula would give.
  int heightForWidth(int en) const override {
    const int s = yogunluk_haritasi::sutunSayisi(en);
    const int satir = (int(karolar_.size()) + s - 1) / s;
    return satir == 0 ? 0 : satir * karoYuksekligi() + (satir - 1) * 4;
  }
  QSize sizeHint() const override { return {640, heightForWidth(640)}; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    const int s = yogunluk_haritasi::sutunSayisi(width());
    // At 1024 px this is (1024 - 8) / 3 = 338, so the columns start at 0, 342 and 684; the
    // division's remainder of up to s - 1 pixels stays free at the right.
    const int en = (width() - 4 * (s - 1)) / s;
    const int y = karoYuksekligi();
    for (int i = 0; i < karolar_.size(); ++i)
      karolar_[i]->setGeometry((i % s) * (en + 4), (i / s) * (y + 4), en, y);
  }

 private:
  // The tallest size hint sets the height of all tiles, so the rows line up and heightForWidth()
  // agrees with resizeEvent().
  int karoYuksekligi() const {
    int y = 0;
    for (QWidget *k : karolar_) y = std::max(y, k->sizeHint().height());
    return y;
  }
  QList<QWidget *> karolar_;
};

}  // namespace

namespace yogunluk_haritasi {

// QString::number writes a decimal point whatever the system locale, so the id does not change
// between machines. Cells that agree to three decimals share an id.
QString hucreId(const Hucre &h) {
  return QStringLiteral("h:") + QString::number(h.lat, 'f', 3) + QLatin1Char(',') +
         QString::number(h.lng, 'f', 3);
}

QString hucreKonumu(const Hucre &h) { return para::konumTr(h.lat, h.lng, 3); }

// A cell carries its counts as text for display (acik, ozel, gun); ozelSayi is the number used to
// decide whether the bracket appears.
QString hucreEtiketi(const Hucre &h) {
  QString s = h.acik + QStringLiteral(" açık ilan");
  if (h.ozelSayi > 0) s += QStringLiteral(" (") + h.ozel + QStringLiteral(" özel)");
  return s + QStringLiteral(" · 24 saatte ") + h.gun;
}

// The last member of a point, "firma" for a cell and "kurye" for a courier, is what noktayaDokun()
// tells them apart by. A cell's id loses its "h:" here, while a courier's id gets "k:" before the
// phone number.
QList<AraciNoktasi> noktalar(const Yogunluk &kayit) {
  QList<AraciNoktasi> l;
  for (const Hucre &h : kayit.hucreler)
    l << AraciNoktasi{hucreEtiketi(h), h.acikSayi > 0, hucreId(h).mid(2),
                      h.lat,           h.lng,          QStringLiteral("firma")};
  for (const YogunlukKuryesi &k : kayit.kuryeler) {
    // Tests for a missing value, so a coordinate of 0 still counts. A courier left off the map can
    // still be chosen in the drop-down list.
    if (!k.lat || !k.lng) continue;
    l << AraciNoktasi{k.ad,   k.ilanGorevi, QStringLiteral("k:") + k.tel,
                      *k.lat, *k.lng,       QStringLiteral("kurye")};
  }
  return l;
}

// Never below 1, even for a width of 0, because HucreKarolari divides by the result.
int sutunSayisi(int genislik) { return genislik >= 1024 ? 3 : genislik >= 640 ? 2 : 1; }

QString kuryeEtiketi(const YogunlukKuryesi &k) {
  QString s = k.ad;
  if (k.ilanGorevi) s += QStringLiteral(" · ilan görevli");
  if (k.sonBolge) s += QStringLiteral(" · son: ") + *k.sonBolge;
  return s;
}

}  // namespace yogunluk_haritasi

TeslimYogunlukHaritasi::TeslimYogunlukHaritasi(QString kod, QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)) {
  setObjectName(QStringLiteral("TeslimYogunlukHaritasi"));
  auto *dz = new QVBoxLayout(this);
  dz->setContentsMargins(0, 0, 0, 0);
  dz->setSpacing(12);
  ust_ = new QVBoxLayout;
  ust_->setSpacing(8);
  dz->addLayout(ust_);

  denetimler_ = new QWidget(this);
  auto *akis = new ogeler::AkisDuzeni(denetimler_, 8);
  kuryeSecimi_ = new QComboBox(denetimler_);
  kuryeSecimi_->setObjectName(QStringLiteral("kuryeSecimi"));
  kuryeSecimi_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // activated comes only from the user's own choice. The placeholder entry holds an empty string,
  // so choosing it clears the selection.
  connect(kuryeSecimi_, &QComboBox::activated, this,
          [this](int i) { kuryeSec(kuryeSecimi_->itemData(i).toString()); });
  akis->addWidget(kuryeSecimi_);
  bolge_ = teslim_ilan_ayarlari::girdi(160, QStringLiteral("Bölge adı (ör. Moda)"), false, denetimler_);
  bolge_->setObjectName(QStringLiteral("bolgeAdi"));
  // The button follows the field at every change.
  connect(bolge_, &QLineEdit::textChanged, this, [this] { dugmeleriGuncelle(); });
  akis->addWidget(bolge_);
  bolgeDugmesi_ = teslim_ilan_ayarlari::kucukDugme(
      QStringLiteral("Bölgeye yönlendir"), [this] { bilesenler::arkada(yonlendir(std::nullopt), this); }, {},
      denetimler_);
  bolgeDugmesi_->setObjectName(QStringLiteral("bolgeyeYonlendir"));
  akis->addWidget(bolgeDugmesi_);
  dz->addWidget(denetimler_);

  const QScreen *ekran = QGuiApplication::primaryScreen();
  // Fixed once, at construction: 60 % of the primary screen's usable height, or 480 px when there
  // is no screen.
  const double yukseklik = 0.6 * (ekran ? ekran->availableGeometry().height() : 800);
  harita_ = new AraciHaritasi(
      yukseklik, [this](const AraciNoktasi &n) { noktayaDokun(n); }, this);
  dz->addWidget(harita_);
  alt_ = new QVBoxLayout;
  alt_->setSpacing(4);
  dz->addLayout(alt_);
  dz->addStretch(1);

  // Has to come after every widget exists, since ciz() uses the layouts, the controls and the map
  // without checking them.
  ciz();
  bilesenler::arkada(yukle(), this);
  yenileme_.araliklaYenile(this, [this] { bilesenler::arkada(yukle(), this); });
}

// The repeat stops while the members still exist, since its callback uses this page.
TeslimYogunlukHaritasi::~TeslimYogunlukHaritasi() { yenileme_.durdur(); }

QCoro::Task<> TeslimYogunlukHaritasi::yukle() {
  // The page can be destroyed during the wait, so after each co_await no member may be touched
  // before this pointer is checked.
  QPointer<TeslimYogunlukHaritasi> ben(this);
  try {
    Yogunluk k = co_await kurye_firmasi_ilanlari::yogunlukOku(kod_);
    if (!ben) co_return;
    kayit_ = std::move(k);
  } catch (...) {
    if (!ben) co_return;
    // The record already shown stays; the failure shows above it.
    hata_ = paketler::hataMetni(std::current_exception());
  }
  ciz();
}

// With a position the request carries the cell's coordinates, without one both stay empty; the
// text of the district field goes along in either case.
QCoro::Task<> TeslimYogunlukHaritasi::yonlendir(std::optional<KonumNoktasi> konum) {
  QPointer<TeslimYogunlukHaritasi> ben(this);
  // Clears the outcome of the previous request and redraws, so that it does not stand on the page
  // while the new one runs.
  hata_.clear();
  basari_.clear();
  ciz();
  std::optional<double> lat, lng;
  if (konum) {
    lat = konum->lat;
    lng = konum->lng;
  }
  try {
    QString metin = co_await kurye_firmasi_ilanlari::yonlendir(kod_, secili_, lat, lng, bolge_->text());
    if (!ben) co_return;
    basari_ = std::move(metin);
    // Shows the success at once; the read below takes its own time and then brings the new counts.
    ciz();
  } catch (...) {
    if (!ben) co_return;
    hata_ = paketler::hataMetni(std::current_exception());
    ciz();
    co_return;
  }
  co_await yukle();
}

void TeslimYogunlukHaritasi::kuryeSec(const QString &tel) {
  secili_ = tel;
  ciz();
}

// A tap on a courier only selects it, a tap on a cell sends the selected courier there. Without a
// selection the cell tap leaves a message and sends nothing.
void TeslimYogunlukHaritasi::noktayaDokun(const AraciNoktasi &n) {
  if (n.tur != u"firma") {
    // Turns the point id back into the phone number that secili_ holds: "k:555" becomes "555".
    kuryeSec(n.id.startsWith(QLatin1String("k:")) ? n.id.mid(2) : n.id);
    return;
  }
  if (secili_.isEmpty()) {
    hata_ = QStringLiteral("Önce bir kurye seçin.");
    ciz();
    return;
  }
  bilesenler::arkada(yonlendir(KonumNoktasi{n.lat, n.lng}), this);
}

// The district button needs both a courier and a name that is more than spaces. The tile buttons
// need only the courier and are found by object name, so no list of them has to be kept.
void TeslimYogunlukHaritasi::dugmeleriGuncelle() {
  bolgeDugmesi_->setEnabled(!secili_.isEmpty() && !bolge_->text().trimmed().isEmpty());
  if (karolar_)
    for (auto *b : karolar_->findChildren<QPushButton *>(QStringLiteral("gonder")))
      b->setEnabled(!secili_.isEmpty());
}

void TeslimYogunlukHaritasi::ciz() {
  bilesenler::duzeniBosalt(ust_);
  bilesenler::duzeniBosalt(alt_);
  // The tiles stood in alt_, which has just been emptied, so the pointer must not be kept; it
  // stays null in the states drawn without tiles.
  karolar_ = nullptr;
  auto satir = [this](const QString &metin, Rol rol, const char *ad) {
    auto *l = new QLabel(metin, this);
    l->setObjectName(QString::fromLatin1(ad));
    l->setWordWrap(true);
    // Keeps text from the record from being read as markup.
    l->setTextFormat(Qt::PlainText);
    ogeler::rol(l, rol);
    ust_->addWidget(l);
  };
  // True only with a record that has a headquarters. In the other states the controls and the map
  // are hidden, not destroyed, and so keep their contents.
  const bool tam = kayit_ && !kayit_->merkezYok;
  denetimler_->setVisible(tam);
  harita_->setVisible(tam);
  if (!kayit_) {
    auto *d = OkumaDurumu::cizilen(
        QStringLiteral("durum"), hata_, [this] { return yukle(); }, this, this);
    ust_->addWidget(d);
    Q_EMIT cizildi();
    return;
  }
  if (!tam) {
    satir(QStringLiteral(
              "Önce Ayarlar › Firma bilgileri'nde merkezinizi belirleyin; yoğunluk merkezinize 30 km "
              "içinde hesaplanır."),
          Rol::uyari, "merkezYok");
    Q_EMIT cizildi();
    return;
  }
  const Yogunluk &k = *kayit_;
  if (!hata_.isEmpty()) ust_->addWidget(teslim_ortak::hataKutusu(hata_, this));
  if (!basari_.isEmpty()) ust_->addWidget(teslim_ilan_ayarlari::bilgiKutusu(basari_, this));
  satir(k.toplamAcik +
            QStringLiteral(
                " açık ilan (merkezinize 30 km). Hücreler ~2 km; adres ya da paket gösterilmez. Kurye "
                "seçip bir hücreye tıklayın: kuryeye \"bölgeye geç\" bildirimi gider (10 dakikada en "
                "çok 3)."),
        Rol::metin, "ozet");

  // the couriers' list, keeping the selection
  kuryeSecimi_->blockSignals(true);
  kuryeSecimi_->clear();
  kuryeSecimi_->addItem(QStringLiteral("Kurye seçin"), QString());
  for (const YogunlukKuryesi &c : k.kuryeler)
    kuryeSecimi_->addItem(yogunluk_haritasi::kuryeEtiketi(c), c.tel);
  const int i = kuryeSecimi_->findData(secili_);
  // findData() answers -1 for a courier no longer in the record; the list then falls back to the
  // placeholder.
  kuryeSecimi_->setCurrentIndex(i < 0 ? 0 : i);
  kuryeSecimi_->blockSignals(false);

  // the map
  std::optional<KonumNoktasi> odak;
  if (k.merkez) odak = KonumNoktasi{k.merkez->lat, k.merkez->lng};
  std::optional<QString> seciliAnahtar;
  // Joins the point's kind and id just as noktalar() builds them, so a change there has to be made
  // here too.
  if (!secili_.isEmpty()) seciliAnahtar = QStringLiteral("kurye:k:") + secili_;
  harita_->ayarla(yogunluk_haritasi::noktalar(k), seciliAnahtar, odak);

  // the cells
  const QList<Hucre> &hucreler = k.hucreler;
  if (hucreler.isEmpty()) {
    auto *l = new QLabel(QStringLiteral("Şu an çevrede açık ilan yok."), this);
    l->setObjectName(QStringLiteral("hucreYok"));
    ogeler::rol(l, Rol::ikincil);
    alt_->addWidget(l);
  } else {
    auto *kl = new HucreKarolari(this);
    kl->setObjectName(QStringLiteral("hucreler"));
    // Only the first 12 cells become tiles; the map above gets them all.
    for (int n = 0; n < std::min<int>(12, int(hucreler.size())); ++n) {
      const Hucre &h = hucreler[n];
      auto *karo = new QFrame;
      karo->setObjectName(QStringLiteral("hucre"));
      ogeler::rol(karo, Rol::kart, QStringLiteral("border-radius:4px;"));
      auto *hd = new QHBoxLayout(karo);
      hd->setContentsMargins(8, 4, 4, 4);
      // The bold count needs rich text, so each piece taken from the record is escaped first.
      QString metin = yogunluk_haritasi::hucreKonumu(h).toHtmlEscaped() + QStringLiteral(" · <b>") +
                      h.acik.toHtmlEscaped() + QStringLiteral("</b> açık");
      if (h.ozelSayi > 0) metin += QStringLiteral(" · ") + h.ozel.toHtmlEscaped() + QStringLiteral(" özel");
      metin += QStringLiteral(" · 24s ") + h.gun.toHtmlEscaped();
      auto *e = new QLabel(metin, karo);
      e->setObjectName(QStringLiteral("hucreMetni"));
      e->setTextFormat(Qt::RichText);
      ogeler::rol(e, Rol::metin, QStringLiteral("font-size:12px;"));
      hd->addWidget(e, 1);
      // The button keeps a copy, because h refers into the record, which the next read replaces.
      const KonumNoktasi konum{h.lat, h.lng};
      auto *g = teslim_ilan_ayarlari::kucukDugme(
          QStringLiteral("Gönder"), [this, konum] { bilesenler::arkada(yonlendir(konum), this); },
          teslim_bolge_renkleri::renk(teslim_bolge_renkleri::R::koyuDugme), karo);
      g->setObjectName(QStringLiteral("gonder"));
      hd->addWidget(g);
      kl->ekle(karo);
    }
    karolar_ = kl;
    alt_->addWidget(kl);
  }
  // Runs after karolar_ is set, or the new tile buttons would miss their enabled state.
  dugmeleriGuncelle();
  Q_EMIT cizildi();
}
