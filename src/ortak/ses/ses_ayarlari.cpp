/*
 * Builds the sound settings list, the section and the dialog that hold it, and the two bell
 * buttons that open the dialog. SesListesi keeps no copy of the stored settings: user input goes
 * through birakildi(), kapaliDegistir() or secildi() to a save in Ses, and ciz() reads Ses again
 * to fill the widgets. ciz() also runs on the SesDegisimi::degisti signal and, after
 * Ses::baslat(), when the list is shown. The one value held locally is tutulan_, the level of a
 * drag that is not yet saved.
 */
#include "ortak/ses/ses_ayarlari.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <functional>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "servis/ses.h"

namespace {
const QString kZil = QStringLiteral("🔔");
const QString kIpucu = QStringLiteral("Bu cihazın sesleri");

// A label that reports a press (the labels of the mute switch toggle it).
class TiklanirEtiket : public QLabel {
 public:
  TiklanirEtiket(const QString &metin, std::function<void()> tik) : QLabel(metin), tik_(std::move(tik)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent *olay) override {
    if (olay->button() == Qt::LeftButton && tik_) tik_();
  }

 private:
  std::function<void()> tik_;
};

// Two parts side by side from 420 wide, one above the other when narrower
// (an event row: its label and its controls; the volume box: the slider and
// the mute switch).
class YonluSatir : public QWidget {
 public:
  YonluSatir(QWidget *sol, QWidget *sag, int solEsnek = 1) : sol_(sol), sag_(sag) {
    yerlesim_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    yerlesim_->setContentsMargins(0, 2, 0, 2);
    yerlesim_->addWidget(sol, solEsnek);
    yerlesim_->addWidget(sag, 0, Qt::AlignLeft);
  }

  // As narrow as the stacked form allows, so that a narrow place can switch to it.
  QSize minimumSizeHint() const override {
    // Side by side, the layout's own hint would add both widths up, and that could keep the row
    // too wide to stack. Here the wider part alone sets the width; the height is the stack's plus
    // the 2-pixel margins above and below.
    const QSize a = sol_->minimumSizeHint(), b = sag_->minimumSizeHint();
    return {std::max(a.width(), b.width()), a.height() + b.height() + 4};
  }

 protected:
  void resizeEvent(QResizeEvent *olay) override {
    QWidget::resizeEvent(olay);
    // At 420 the parts sit side by side, at 419 they stack. The direction is set only when it
    // changes, so a resize within one form leaves the layout as it is.
    const auto yon = width() >= 420 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (yerlesim_->direction() != yon) yerlesim_->setDirection(yon);
  }

 private:
  QWidget *sol_, *sag_;
  QBoxLayout *yerlesim_;
};

QCoro::Task<> duzeyiKaydetVeCal(int duzey) {
  co_await Ses::duzeyKaydet(duzey);
  Ses::cal(QStringLiteral("bip"));
}

// Both strings are taken by value: secildi() passes references, and the coroutine still needs the
// texts after it has been suspended at the save. Only the event "acil" passes true to Ses::cal.
QCoro::Task<> kaydetVeCal(QString olay, QString sesId) {
  co_await Ses::kaydet(olay, sesId);
  Ses::cal(sesId, olay == QLatin1String("acil"));
}
}  // namespace

// Each birim is the key compared with SesOlayi::birim and with the names handed to SesListesi, so
// a changed key drops its events from the lists. The order here is the order on screen.
const QList<SesBirimi> &ses_ayarlari::sesBirimleri() {
  static const QList<SesBirimi> b = {
      {QStringLiteral("Siparişler"), QStringLiteral("siparis")},
      {QStringLiteral("Kasa"), QStringLiteral("kasa")},
      {QStringLiteral("Mutfak"), QStringLiteral("mutfak")},
      {QStringLiteral("Paket ve kurye"), QStringLiteral("teslimat")},
      {QStringLiteral("Telefon"), QStringLiteral("telefon")},
      {QStringLiteral("Güvenlik (acil uyarı)"), QStringLiteral("guvenlik")},
  };
  return b;
}

SesListesi::SesListesi(QStringList birimler, QWidget *ust) : QWidget(ust), birimler_(std::move(birimler)) {
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, 0);

  // Volume and the mute switch.
  auto *kutu = new QFrame;
  kutu->setObjectName(QStringLiteral("sesDuzeyKutusu"));
  ogeler::rol(kutu, ogeler::Rol::zemin, QStringLiteral("#sesDuzeyKutusu{border-radius: 8px;}"));
  auto *duzeyParcasi = new QWidget;
  auto *ust1 = new QHBoxLayout(duzeyParcasi);
  ust1->setContentsMargins(0, 0, 0, 0);
  ust1->addWidget(new QLabel(QStringLiteral("Ses düzeyi")));
  kaydirici_ = new QSlider(Qt::Horizontal);
  kaydirici_->setRange(0, 100);
  kaydirici_->setSingleStep(5);
  kaydirici_->setPageStep(5);
  kaydirici_->setTickInterval(5);
  kaydirici_->setMinimumWidth(100);
  ust1->addWidget(kaydirici_, 1);
  duzeyEtiketi_ = new QLabel;
  duzeyEtiketi_->setMinimumWidth(40);
  ust1->addWidget(duzeyEtiketi_);
  connect(kaydirici_, &QSlider::valueChanged, this, [this](int v) {
    if (ciziliyor_) return;
    // Rounds to the nearest step of 5: 37 gives 7.4, so 35, and 38 gives 7.6, so 40.
    const int adim = int(std::lround(v / 5.0)) * 5;
    if (kaydirici_->isSliderDown()) {
      // Dragging only holds the value.
      tutulan_ = adim;
      ciz();
    } else {
      // A key or a click on the track: stored like a release.
      tutulan_ = adim;
      birakildi();
    }
  });
  connect(kaydirici_, &QSlider::sliderReleased, this, &SesListesi::birakildi);

  auto *kapaliParcasi = new QWidget;
  auto *ust2 = new QHBoxLayout(kapaliParcasi);
  ust2->setContentsMargins(0, 0, 0, 0);
  kapali_ = new QCheckBox;
  connect(kapali_, &QCheckBox::toggled, this, [this](bool acik) {
    if (!ciziliyor_) kapaliDegistir(acik);
  });
  ust2->addWidget(kapali_);
  // Reads the stored state at the moment of the press, so the labels flip what Ses holds and not
  // what the box happens to show.
  auto tersi = [this] { kapaliDegistir(!Ses::kapali()); };
  kapaliEtiketi_ = new TiklanirEtiket(QStringLiteral("Bütün sesleri kapat "), tersi);
  ust2->addWidget(kapaliEtiketi_);
  auto *not_ = new TiklanirEtiket(QStringLiteral("(acil uyarı yine çalar)"), tersi);
  ogeler::rol(not_, ogeler::Rol::ikincil, QStringLiteral("font-size: 11px;"));
  ust2->addWidget(not_);
  ust2->addStretch(1);
  auto *kutuYerlesimi = new QVBoxLayout(kutu);
  kutuYerlesimi->setContentsMargins(8, 4, 8, 4);
  kutuYerlesimi->addWidget(new YonluSatir(duzeyParcasi, kapaliParcasi));
  dikey->addWidget(kutu);

  // The units in the catalogue's order, headings only for a long list.
  for (const SesBirimi &birim : ses_ayarlari::sesBirimleri()) {
    // The caller's names only filter: their order is ignored, and a name missing from the
    // catalogue adds nothing. They still count in the size test below, which gives no headings for
    // 3 names and headings for 4.
    if (!birimler_.contains(birim.birim)) continue;
    if (birimler_.size() > 3) {
      auto *b = new QLabel(birim.ad);
      renk::stilVer(b, QStringLiteral("font-weight: 600; font-size: 13px;"));
      basliklar_ << b;
      dikey->addWidget(b);
    }
    for (const SesOlayi &o : Ses::sesOlaylari()) {
      if (o.birim != birim.birim) continue;
      auto *denetimler = new QWidget;
      auto *yatay = new QHBoxLayout(denetimler);
      yatay->setContentsMargins(0, 0, 0, 0);
      auto *secim = new QComboBox;
      for (const SesSecenegi &s : Ses::sesSecenekleri()) {
        // Silence is not offered for the emergency event, so no choice in this drop-down can mute
        // it.
        if (o.olay == QLatin1String("acil") && s.id == QLatin1String("sessiz")) continue;
        // The id travels as item data: secildi() saves it, and ciz() finds the entry by it.
        secim->addItem(s.ad, s.id);
      }
      auto *cal = new QPushButton(QStringLiteral("▶"));
      cal->setFixedWidth(36);
      // a narrow key: the usual button padding would leave no room for "▶"
      cal->setStyleSheet(QStringLiteral("QPushButton{padding:6px 2px;}"));
      yatay->addWidget(secim);
      yatay->addWidget(cal);
      const QString olay = o.olay;
      // activated comes only from the user, not from setCurrentIndex() in ciz(), so it needs no
      // ciziliyor_ test. It also comes when the same entry is picked again, which saves and plays
      // it once more.
      connect(secim, &QComboBox::activated, this,
              [this, secim, olay](int i) { secildi(olay, secim->itemData(i).toString()); });
      connect(cal, &QPushButton::clicked, this,
              [olay] { Ses::cal(Ses::secili(olay), olay == QLatin1String("acil")); });
      auto *etiket = new QLabel(o.ad);
      etiket->setWordWrap(true);
      auto *satir = new YonluSatir(etiket, denetimler);
      satirlar_ << Satir{o.olay, satir, secim, cal};
      dikey->addWidget(satir);
    }
    dikey->addSpacing(8);
  }
  dikey->addStretch(1);

  // Two lists open at once (a bell dialog over the settings) stay in step.
  connect(Ses::degisti(), &SesDegisimi::degisti, this, [this] { ciz(); });
  ciz();
}

// The constructor draws without waiting for Ses::baslat(), so the list is drawn again once that
// has finished. The lambda captures nothing because its closure is gone after this statement,
// while parameters live in the coroutine's frame; the QPointer covers a list destroyed during the
// wait.
void SesListesi::showEvent(QShowEvent *olay) {
  QWidget::showEvent(olay);
  [](QPointer<SesListesi> ben) -> QCoro::Task<> {
    co_await Ses::baslat();
    if (ben) ben->ciz();
  }(this);
}

// Runs on a release of the handle and, from the valueChanged handler, for keys and track clicks.
// Without a held value, as after a press that moved nothing, the slider's own value is saved. The
// held value is dropped before drawing so that ciz() follows Ses::duzey() again.
void SesListesi::birakildi() {
  const int duzey = tutulan_.value_or(kaydirici_->value());
  tutulan_.reset();
  ciz();
  bilesenler::arkada(duzeyiKaydetVeCal(std::clamp(duzey, 0, 100)), this, [this] { ciz(); });
}

void SesListesi::kapaliDegistir(bool kapali) {
  bilesenler::arkada(Ses::kapaliKaydet(kapali), this, [this] { ciz(); });
}

void SesListesi::secildi(const QString &olay, const QString &sesId) {
  bilesenler::arkada(kaydetVeCal(olay, sesId), this, [this] { ciz(); });
}

// The flag must be cleared on every way out: a return added in between would leave it set, and the
// slider and the box would then ignore the user.
void SesListesi::ciz() {
  ciziliyor_ = true;
  const int duzey = tutulan_.value_or(Ses::duzey());
  // A handle being dragged is left alone, since setting the rounded value would pull it from under
  // the mouse. Only the label shows the step: %40 while the handle is at 38.
  if (!kaydirici_->isSliderDown()) kaydirici_->setValue(duzey);
  duzeyEtiketi_->setText(QStringLiteral("%") + QString::number(duzey));
  kapali_->setChecked(Ses::kapali());
  for (const Satir &s : satirlar_) {
    const QString secili = Ses::secili(s.olay);
    // An id that the drop-down does not offer gives -1 and leaves the shown entry as it was.
    const int i = s.secim->findData(secili);
    if (i >= 0) s.secim->setCurrentIndex(i);
    s.cal->setEnabled(secili != QLatin1String("sessiz"));
  }
  ciziliyor_ = false;
}

QComboBox *SesListesi::secim(const QString &olay) const {
  for (const Satir &s : satirlar_)
    if (s.olay == olay) return s.secim;
  return nullptr;
}

QPushButton *SesListesi::calDugmesi(const QString &olay) const {
  for (const Satir &s : satirlar_)
    if (s.olay == olay) return s.cal;
  return nullptr;
}

QWidget *SesListesi::satir(const QString &olay) const {
  for (const Satir &s : satirlar_)
    if (s.olay == olay) return s.kutu;
  return nullptr;
}

// ---------------------------------------------------------------------------

SesAyarlari::SesAyarlari(QWidget *ust) : QWidget(ust) {
  auto *icerik = new QWidget;
  auto *dikey = new QVBoxLayout(icerik);
  dikey->setContentsMargins(0, 0, 0, 0);
  auto *aciklama =
      new QLabel(QStringLiteral("Bu cihazda (bu bilgisayarda) çalan bütün sesler: yeni sipariş, ürün ekleme, "
                                "kasa, mutfak, kurye ve paket, "
                                "telefon, acil uyarı. Her cihaz kendi seçimini tutar: mutfak tableti mutfak, "
                                "kasa bilgisayarı kasa seslerini "
                                "kendi ekranındaki 🔔 düğmesinden de ayarlar. Sesler uygulama açıkken çalar; "
                                "masaüstü bildirimleri Windows "
                                "bildirim merkezinde görünür."));
  aciklama->setWordWrap(true);
  ogeler::rol(aciklama, ogeler::Rol::ikincil);
  dikey->addWidget(aciklama);
  QStringList hepsi;
  for (const SesBirimi &b : ses_ayarlari::sesBirimleri()) hepsi << b.birim;
  liste_ = new SesListesi(hepsi);
  dikey->addWidget(liste_);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(new Bolum(QStringLiteral("Bildirim ve uygulama sesleri"), icerik));
}

void sesPenceresiAc(QWidget *baglam, const QStringList &birimler) {
  // Without baglam the dialog has no parent. It lives on the heap and deletes itself on closing,
  // because open() below returns at once and leaves the dialog running.
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(QStringLiteral("sesPenceresi"));
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setWindowTitle(kIpucu);
  auto *dikey = new QVBoxLayout(d);
  auto *ust = new QHBoxLayout;
  auto *baslik = new QLabel(kIpucu);
  renk::stilVer(baslik, QStringLiteral("font-weight: bold;"));
  auto *kapat = new QPushButton(QStringLiteral("Kapat"));
  QObject::connect(kapat, &QPushButton::clicked, d, &QDialog::close);
  ust->addWidget(baslik, 1);
  ust->addWidget(kapat);
  dikey->addLayout(ust);
  auto *kaydirma = bilesenler::kaydirmaAlani();
  auto *liste = new SesListesi(birimler);
  liste->setFixedWidth(416);
  kaydirma->setWidget(liste);
  kaydirma->setMinimumWidth(416 + 20);
  dikey->addWidget(kaydirma);
  d->resize(470, 520);
  bilesenler::icerigeSigdir(d);
  d->open();
}

BirimSesDugmesi::BirimSesDugmesi(QStringList birimler, int boyut, QWidget *ust)
    : QToolButton(ust), birimler_(std::move(birimler)) {
  setText(kZil);
  setToolTip(kIpucu);
  setFixedSize(boyut, boyut);
  QFont f = font();
  f.setPixelSize(16);
  setFont(f);
  ogeler::rol(this, ogeler::Rol::yuzeyDugmesi, QStringLiteral("QToolButton { border-radius: 10px; }"));
  connect(this, &QToolButton::clicked, this, [this] { sesPenceresiAc(this, birimler_); });
}

KasaSesDugmesi::KasaSesDugmesi(QStringList birimler, int yukseklik, std::optional<int> genislik, QWidget *ust)
    : QPushButton(ust), birimler_(std::move(birimler)) {
  setText(kZil);
  setToolTip(kIpucu);
  setFixedHeight(yukseklik);
  // Without a given width the button takes what its layout has to spare; a given one is fixed.
  if (genislik)
    setFixedWidth(*genislik);
  else
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont f = font();
  f.setPixelSize(22);
  setFont(f);
  ogeler::rol(this, ogeler::Rol::kabartmaYuzey, QStringLiteral("QPushButton { border-radius: 12px; }"));
  connect(this, &QPushButton::clicked, this, [this] { sesPenceresiAc(this, birimler_); });
}
