#include "kiralama/tutanak_formu.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "kiralama/kiralama_arka.h"
#include "kiralama/kiralama_sayfasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "tema/tema.h"
#include "zemvar/para.h"

namespace stok_kiralama {

QPainterPath svgYolu(const QString &veri) {
  static const QRegularExpression parca(QStringLiteral(R"([MhvqzHVQ]|-?\d+(?:\.\d+)?)"));
  QStringList t;
  for (auto it = parca.globalMatch(veri); it.hasNext();) t << it.next().captured(0);
  QPainterPath yol;
  QPointF p(0, 0);
  auto sayi = [&](int i, double &d) {
    if (i >= t.size()) return false;
    bool tamam = false;
    d = t[i].toDouble(&tamam);
    return tamam;
  };
  int i = 0;
  while (i < t.size()) {
    const QString &k = t[i];
    double a = 0, b = 0, c = 0, d = 0;
    if (k == QLatin1String("M") && sayi(i + 1, a) && sayi(i + 2, b)) {
      p = QPointF(a, b);
      yol.moveTo(p);
      i += 3;
    } else if (k == QLatin1String("h") && sayi(i + 1, a)) {
      p += QPointF(a, 0);
      yol.lineTo(p);
      i += 2;
    } else if (k == QLatin1String("v") && sayi(i + 1, a)) {
      p += QPointF(0, a);
      yol.lineTo(p);
      i += 2;
    } else if (k == QLatin1String("q") && sayi(i + 1, a) && sayi(i + 2, b) && sayi(i + 3, c) &&
               sayi(i + 4, d)) {
      yol.quadTo(p + QPointF(a, b), p + QPointF(c, d));
      p += QPointF(c, d);
      i += 5;
    } else if (k == QLatin1String("z")) {
      yol.closeSubpath();
      // The current point stays where the subpath was closed.
      yol.moveTo(p);
      i += 1;
    } else {
      i += 1;
    }
  }
  return yol;
}

const QList<Bolge> &bolgeYollari() {
  static const QList<Bolge> l = [] {
    const QList<std::tuple<const char *, const char *, const char *>> tablo = {
        {"on", "Ön", "M25 8 h50 q10 0 12 14 v14 h-74 v-14 q2 -14 12 -14z"},
        {"on-sol", "Ön sol", "M13 36 h12 v40 h-14 v-26 q0 -10 2 -14z"},
        {"on-sag", "Ön sağ", "M75 36 h12 q2 4 2 14 v26 h-14z"},
        {"tavan", "Tavan", "M25 36 h50 v120 h-50z"},
        {"arka-sol", "Arka sol", "M11 124 h14 v40 h-12 q-2 -4 -2 -14z"},
        {"arka-sag", "Arka sağ", "M75 124 h14 v26 q0 10 -2 14 h-12z"},
        {"sol", "Sol yan", "M11 76 h14 v48 h-14z"},
        {"sag", "Sağ yan", "M75 76 h14 v48 h-14z"},
        {"arka", "Arka", "M13 164 h74 v14 q-2 14 -12 14 h-50 q-10 0 -12 -14z"}};
    QList<Bolge> b;
    for (const auto &[a, e, y] : tablo)
      b << Bolge{QString::fromUtf8(a), QString::fromUtf8(e), svgYolu(QString::fromUtf8(y))};
    return b;
  }();
  return l;
}

QString bolgeEtiketi(const QString &anahtar) {
  for (const Bolge &b : bolgeYollari())
    if (b.anahtar == anahtar) return b.etiket;
  return anahtar;
}

QString bolgeAt(const QPointF &nokta) {
  const QPointF p(nokta.x() * 100 / 112, nokta.y() * 200 / 224);
  for (const Bolge &b : bolgeYollari())
    if (b.yol.contains(p)) return b.anahtar;
  return {};
}

std::optional<double> tutarOku(const QString &metin) {
  QString t = metin.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  static const QRegularExpression bicim(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
  if (!bicim.match(t).hasMatch()) return std::nullopt;
  return t.toDouble();
}

// ---------------------------------------------------------------- painters

AracSemasi::AracSemasi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("aracSemasi"));
  setFixedSize(112, 224);
}

void AracSemasi::ayarla(const QSet<QString> &isaretli, const QSet<QString> &onceki, bool iade) {
  isaretli_ = isaretli;
  onceki_ = onceki;
  iade_ = iade;
  update();
}

void AracSemasi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(width() / 100.0, height() / 200.0);
  QPen kalem(tema::renk(tema::Rol::metinIkincil));
  kalem.setWidthF(1);
  for (const Bolge &b : bolgeYollari()) {
    tema::Rol dolgu = tema::Rol::zemin;
    if (isaretli_.contains(b.anahtar))
      dolgu = iade_ && onceki_.contains(b.anahtar) ? tema::Rol::uyariVurgu : tema::Rol::hata;
    p.fillPath(b.yol, tema::renk(dolgu));
    p.strokePath(b.yol, kalem);
  }
}

void AracSemasi::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  const QString b = bolgeAt(e->position());
  if (!b.isEmpty()) Q_EMIT dokunuldu(b);
}

ImzaCizimi::ImzaCizimi(QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("imzaCizimi"));
  setFixedHeight(144);
  setMinimumWidth(200);
  setAttribute(Qt::WA_StyledBackground, false);
}

void ImzaCizimi::temizle() {
  cizgiler_.clear();
  update();
  Q_EMIT degisti();
}

void ImzaCizimi::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(tema::renk(tema::Rol::kenar));
  p.setBrush(tema::renk(tema::Rol::zemin));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  QPen kalem(tema::renk(tema::Rol::metin));
  kalem.setWidthF(3);
  kalem.setCapStyle(Qt::RoundCap);
  p.setPen(kalem);
  for (const auto &c : cizgiler_)
    for (int i = 1; i < c.size(); ++i) p.drawLine(c[i - 1], c[i]);
}

void ImzaCizimi::mousePressEvent(QMouseEvent *e) {
  cizgiler_ << QList<QPointF>{e->position()};
  update();
  Q_EMIT degisti();
}

void ImzaCizimi::mouseMoveEvent(QMouseEvent *e) {
  if (!(e->buttons() & Qt::LeftButton) || cizgiler_.isEmpty()) return;
  cizgiler_.last() << e->position();
  update();
  Q_EMIT degisti();
}

// ---------------------------------------------------------------- TutanakFormu

namespace {

TutanakFormu::FotoSecici &fotoSecici() {
  static TutanakFormu::FotoSecici s = [](QWidget *ust) {
    return QFileDialog::getOpenFileNames(ust, QStringLiteral("Fotoğraf"), QString(),
                                         QStringLiteral("Fotoğraf (*.jpg *.jpeg *.png *.webp)"));
  };
  return s;
}

QLabel *tutanakEtiketi(const QString &metin, ogeler::Rol rol, const QString &olcu, QWidget *ust) {
  return ogeler::duzYazi(metin, ust, rol, olcu);
}

}  // namespace

void TutanakFormu::fotoSeciciAyarla(FotoSecici secici) { fotoSecici() = std::move(secici); }

TutanakFormu::TutanakFormu(QString kod, kiralama_arka::TutanakKiralamasi kiralama, QString asama,
                           QWidget *ust)
    : QWidget(ust), kod_(std::move(kod)), kiralama_(std::move(kiralama)), asama_(std::move(asama)) {
  const bool cikisVar = kiralama_.cikisVar;
  for (const auto &[bolge, not_] : std::as_const(kiralama_.hasar)) onceki_.insert(bolge);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  auto *ic = new QWidget(this);
  auto *iy = new QVBoxLayout(ic);
  iy->setContentsMargins(0, 0, 0, 0);
  iy->setSpacing(10);
  iy->addWidget(
      tutanakEtiketi(kiralama_.plaka + QStringLiteral(" · ") +
                         (iade() ? QStringLiteral("İade tutanağı") : QStringLiteral("Teslim tutanağı")) +
                         QStringLiteral(" · ") + kiralama_.musteriAd,
                     ogeler::Rol::metin, QStringLiteral("font-size:15px;font-weight:600;"), ic));
  hataEtiketi_ = tutanakEtiketi(QString(), ogeler::Rol::hataKutusu, QStringLiteral("padding:8px;"), ic);
  hataEtiketi_->setObjectName(QStringLiteral("tutanakHatasi"));
  iy->addWidget(hataEtiketi_);

  // Odometer and fuel.
  auto *kmKutu = new QWidget(ic);
  auto *ky = new QVBoxLayout(kmKutu);
  ky->setContentsMargins(0, 0, 0, 0);
  auto *kb = new QHBoxLayout;
  kb->addWidget(tutanakEtiketi(QStringLiteral("Km (gösterge)"), ogeler::Rol::metin,
                               QStringLiteral("font-size:14px;"), kmKutu));
  if (iade() && cikisVar) {
    QString s = QStringLiteral(" · çıkış ") + stok_ortak::trSayi(kiralama_.cikisKm);
    if (kiralama_.kmLimit != 0)
      s += QStringLiteral(", sınır ") + kiralama_.kmLimitMetni + QStringLiteral(" km");
    cikisKm_ = tutanakEtiketi(s, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), kmKutu);
    kb->addWidget(cikisKm_);
  }
  kb->addStretch();
  ky->addLayout(kb);
  km_ = new QLineEdit(kmKutu);
  km_->setObjectName(QStringLiteral("tutanakKm"));
  stok_ortak::girdi(km_, QString());
  km_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  ky->addWidget(km_);
  auto *yakitKutu = new QWidget(ic);
  auto *yy = new QVBoxLayout(yakitKutu);
  yy->setContentsMargins(0, 0, 0, 0);
  auto *yb = new QHBoxLayout;
  yakitEtiketi_ = new QLabel(yakitKutu);
  yakitEtiketi_->setObjectName(QStringLiteral("yakitEtiketi"));
  ogeler::rol(yakitEtiketi_, ogeler::Rol::metin, QStringLiteral("font-size:14px;"));
  yb->addWidget(yakitEtiketi_);
  if (iade() && cikisVar)
    yb->addWidget(
        tutanakEtiketi(QStringLiteral(" · çıkışta ") + kiralama_.cikisYakitMetni + QStringLiteral("/8"),
                       ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"), yakitKutu));
  yb->addStretch();
  yy->addLayout(yb);
  kaydirici_ = new QSlider(Qt::Horizontal, yakitKutu);
  kaydirici_->setObjectName(QStringLiteral("yakit"));
  kaydirici_->setRange(0, 8);
  kaydirici_->setPageStep(1);
  if (iade()) {
    yakit_ = kiralama_.cikisYakit.value_or(8);
  }
  kaydirici_->setValue(int(std::lround(qBound(0.0, yakit_, 8.0))));
  connect(kaydirici_, &QSlider::valueChanged, this, [this](int v) {
    yakit_ = v;
    ciz();
  });
  yy->addWidget(kaydirici_);
  iy->addWidget(stok_ortak::izgara({kmKutu, yakitKutu}, 2, 2, 12, ic));

  // Damage.
  auto *hasarSatiri = new QHBoxLayout;
  hasarSatiri->setSpacing(12);
  auto *sol = new QVBoxLayout;
  sol->addWidget(tutanakEtiketi(QStringLiteral("Hasar (bölgeye dokunun)"), ogeler::Rol::metin,
                                QStringLiteral("font-size:13px;"), ic));
  sema_ = new AracSemasi(ic);
  connect(sema_, &AracSemasi::dokunuldu, this, &TutanakFormu::bolgeDegis);
  sol->addWidget(sema_);
  if (iade() && !onceki_.isEmpty())
    sol->addWidget(tutanakEtiketi(QStringLiteral("Sarı: çıkışta da vardı"), ogeler::Rol::ikincil,
                                  QStringLiteral("font-size:11px;"), ic));
  sol->addStretch();
  hasarSatiri->addLayout(sol);
  auto *sag = new QVBoxLayout;
  hasarDuzeni_ = new QVBoxLayout;
  hasarDuzeni_->setSpacing(6);
  sag->addLayout(hasarDuzeni_);
  foto_ = new QPushButton(ic);
  foto_->setObjectName(QStringLiteral("fotoEkle"));
  ogeler::rol(foto_, ogeler::Rol::sessiz, QStringLiteral("QPushButton{font-size:12px;padding:4px 10px;}"));
  connect(foto_, &QPushButton::clicked, this, [this] { bilesenler::arkada(fotoEkle(), this); });
  sag->addWidget(foto_, 0, Qt::AlignLeft);
  sag->addStretch();
  hasarSatiri->addLayout(sag, 1);
  iy->addLayout(hasarSatiri);
  if (iade()) {
    for (const auto &[bolge, not_] : std::as_const(kiralama_.hasar)) {
      auto *e = new QLineEdit(not_, ic);
      hasar_ << qMakePair(bolge, e);
    }
    iy->addWidget(tutanakEtiketi(
        QStringLiteral("Hasar / diğer ücret (fazla km, eksik yakıt ve gecikme kendiliğinden hesaplanır)"),
        ogeler::Rol::metin, QStringLiteral("font-size:13px;"), ic));
    auto *u = new QWidget(ic);
    ucretDuzeni_ = new QVBoxLayout(u);
    ucretDuzeni_->setContentsMargins(0, 0, 0, 0);
    iy->addWidget(u);
    auto *ekle = new QPushButton(QStringLiteral("+ Ücret ekle"), ic);
    ekle->setObjectName(QStringLiteral("ucretEkle"));
    ogeler::rol(ekle, ogeler::Rol::zemin,
                QStringLiteral("QPushButton{font-size:12px;padding:2px 8px;border-radius:10px;}"));
    connect(ekle, &QPushButton::clicked, this, &TutanakFormu::ucretEkle);
    iy->addWidget(ekle, 0, Qt::AlignLeft);
  } else {
    iy->addWidget(tutanakEtiketi(QStringLiteral("Müşteri imzası"), ogeler::Rol::metin,
                                 QStringLiteral("font-size:13px;"), ic));
    imza_ = new ImzaCizimi(ic);
    iy->addWidget(imza_);
    auto *temizle = stok_ortak::baglanti(
        QStringLiteral("İmzayı temizle"), [this] { imza_->temizle(); }, 12, ogeler::Rol::sonukBaglanti, ic);
    temizle->setObjectName(QStringLiteral("imzaTemizle"));
    iy->addWidget(temizle, 0, Qt::AlignLeft);
  }
  not_ = new QLineEdit(ic);
  not_->setObjectName(QStringLiteral("tutanakNot"));
  iy->addWidget(stok_ortak::etiketliKutu(QStringLiteral("Not"), not_, {}, QString(), false, ic));
  auto *dugmeler = new QHBoxLayout;
  kaydet_ = stok_ortak::kucukDugme(
      iade() ? QStringLiteral("İade al") : QStringLiteral("Teslim et"),
      [this] { bilesenler::arkada(kaydet(), this); }, true, std::nullopt, ic);
  kaydet_->setObjectName(QStringLiteral("tutanakKaydet"));
  dugmeler->addWidget(kaydet_);
  vazgec_ = stok_ortak::kucukDugme(
      QStringLiteral("Vazgeç"), [this] { Q_EMIT bitti(std::nullopt); }, false, std::nullopt, ic);
  vazgec_->setObjectName(QStringLiteral("tutanakVazgec"));
  dugmeler->addWidget(vazgec_);
  dugmeler->addStretch();
  iy->addLayout(dugmeler);
  auto *kart = new stok_ortak::SKart(ic, QMargins(12, 12, 12, 12), this, stok_ortak::SKart::Cerceve::marka);
  y->addWidget(kart);
  hasarCiz();
  ciz();
}

TutanakFormu::~TutanakFormu() = default;

void TutanakFormu::ciz() {
  hataEtiketi_->setText(hata_);
  hataEtiketi_->setVisible(!hata_.isEmpty());
  yakitEtiketi_->setText(QStringLiteral("Yakıt: <b>") +
                         QString::number(json::enYakinTam(yakit_).value_or(8)) + QStringLiteral("/8</b>"));
  foto_->setText(mesgul_ ? QStringLiteral("Yükleniyor…")
                         : QStringLiteral("Fotoğraf ekle (") + QString::number(fotograflar_.size()) +
                               QLatin1Char(')'));
  foto_->setEnabled(!mesgul_);
  kaydet_->setEnabled(!mesgul_);
  QSet<QString> isaretli;
  for (const auto &[b, e] : hasar_) isaretli.insert(b);
  sema_->ayarla(isaretli, onceki_, iade());
}

void TutanakFormu::hasarCiz() {
  // The note fields live on: only the captions and their order are laid anew.
  while (QLayoutItem *o = hasarDuzeni_->takeAt(0)) {
    if (QWidget *w = o->widget()) {
      if (!qobject_cast<QLineEdit *>(w)) bilesenler::cikarSonraSil(w);
    }
    delete o;
  }
  for (const auto &[b, e] : std::as_const(hasar_)) {
    auto *l = tutanakEtiketi(bolgeEtiketi(b), ogeler::Rol::metin, QStringLiteral("font-size:12px;"), this);
    hasarDuzeni_->addWidget(l);
    stok_ortak::girdi(e, QStringLiteral("ör. çizik, göçük"));
    e->setObjectName(QStringLiteral("hasarNotu_") + b);
    hasarDuzeni_->addWidget(e);
    e->show();
  }
}

void TutanakFormu::bolgeDegis(const QString &bolge) {
  for (int i = 0; i < hasar_.size(); ++i) {
    if (hasar_[i].first != bolge) continue;
    QLineEdit *e = hasar_[i].second;
    hasar_.removeAt(i);
    bilesenler::cikarSonraSil(e);
    hasarCiz();
    ciz();
    return;
  }
  hasar_ << qMakePair(bolge, new QLineEdit(this));
  hasarCiz();
  ciz();
}

void TutanakFormu::ucretEkle() {
  if (!ucretDuzeni_) return;
  auto *satir = new QWidget(this);
  auto *h = new QHBoxLayout(satir);
  h->setContentsMargins(0, 0, 0, 0);
  auto *a = new QLineEdit(satir);
  stok_ortak::girdi(a, QStringLiteral("ör. ayna kırık"));
  auto *t = new QLineEdit(satir);
  stok_ortak::girdi(t, QStringLiteral("TL"));
  t->setFixedWidth(96);
  h->addWidget(a, 1);
  h->addWidget(t);
  ucretler_ << qMakePair(a, t);
  ucretDuzeni_->addWidget(satir);
}

kiralama_arka::TutanakDegerleri TutanakFormu::protokol(std::optional<QString> imza) const {
  kiralama_arka::TutanakDegerleri v;
  v.km = km_->text();
  v.yakit = int(std::lround(qBound(0.0, yakit_, 8.0)));
  for (const auto &[b, e] : hasar_) v.hasar << qMakePair(b, e->text());
  v.fotograflar = fotograflar_;
  v.imza = std::move(imza);
  v.notu = not_->text();
  if (iade()) {
    for (const auto &[a, t] : ucretler_) {
      const auto tutar = tutarOku(t->text());
      if (!tutar || !(*tutar > 0)) continue;
      v.ekFarklar << qMakePair(a->text().isEmpty() ? QStringLiteral("Hasar") : a->text(), *tutar);
    }
  }
  return v;
}

QCoro::Task<QString> TutanakFormu::yukle(QString tur, int sira, QByteArray veri, QString icerik,
                                         QString uzanti) {
  const QString yol = kod_ + QLatin1Char('/') + kiralama_.id + QLatin1Char('-') + tur + QLatin1Char('-') +
                      QString::number(sira) + QLatin1Char('-') +
                      QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('.') + uzanti;
  std::exception_ptr hata;
  try {
    co_await kiralama_arka::belgeYukle(yol, veri, icerik);
  } catch (...) {
    hata = std::current_exception();
  }
  if (hata) throw std::runtime_error(json::ss(QStringLiteral("Yüklenemedi: ") + stok_ortak::stokHata(hata)));
  co_return yol;
}

QCoro::Task<> TutanakFormu::fotoEkle() {
  if (mesgul_) co_return;
  QPointer<TutanakFormu> ben(this);
  const QStringList secilen = fotoSecici()(this);
  if (!ben || secilen.isEmpty()) co_return;
  mesgul_ = true;
  hata_.clear();
  ciz();
  const int once = int(fotograflar_.size());
  const QString asama = asama_;
  QStringList yollar;
  std::exception_ptr hata;
  for (int i = 0; i < qMin(8, int(secilen.size())); ++i) {
    try {
      QFile f(secilen[i]);
      if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Fotoğraf işlenemedi.");
      QByteArray veri = f.readAll();
      QByteArray jpeg = co_await stok_ortak::resimKucult(veri);
      if (!ben) co_return;
      const QString tur = QStringLiteral("image/jpeg");
      const QString uzanti = QStringLiteral("jpg");
      const QString yol = co_await ben->yukle(asama, once + i, jpeg, tur, uzanti);
      if (!ben) co_return;
      yollar << yol;
    } catch (...) {
      hata = std::current_exception();
    }
    if (!ben) co_return;
    if (hata) break;
  }
  if (hata)
    ben->hata_ = stok_ortak::stokHata(hata);
  else
    ben->fotograflar_ << yollar;
  ben->mesgul_ = false;
  ben->ciz();
}

QCoro::Task<> TutanakFormu::kaydet() {
  if (mesgul_) co_return;
  QPointer<TutanakFormu> ben(this);
  hata_.clear();
  ciz();
  QList<stok_ortak::Cizgi> cizgiler;
  if (!iade()) {
    bool yeter = false;
    for (const auto &c : imza_->cizgiler()) {
      if (c.size() >= 2) yeter = true;
      cizgiler << c;
    }
    if (!yeter) {
      hata_ = QStringLiteral("Müşteriye imzalatın.");
      ciz();
      co_return;
    }
  }
  mesgul_ = true;
  ciz();
  const QString kod = kod_;
  const Json id = kiralama_.kimlikHam;
  const QString asama = asama_;
  const bool iadeMi = iade();
  try {
    std::optional<QString> imza;
    if (!iadeMi) {
      const QSizeF boyut(imza_->width(), imza_->height());
      const std::optional<QByteArray> png = co_await stok_ortak::cizimPng(cizgiler, boyut);
      if (!ben) co_return;
      // Without the signature's picture the handover would be stored as
      // signed when it is not.
      if (!png || png->isEmpty()) throw std::runtime_error("İmza resmi oluşturulamadı; tekrar deneyin.");
      const QString tur = QStringLiteral("image/png");
      const QString uzanti = QStringLiteral("png");
      const QString yol = co_await ben->yukle(QStringLiteral("imza"), 0, *png, tur, uzanti);
      if (!ben) co_return;
      imza = yol;
    }
    const QList<QPair<QString, double>> cevap =
        co_await kiralama_arka::kiralamaTutanak(kod, id, asama, ben->protokol(imza));
    if (!ben) co_return;
    QString mesaj;
    if (iadeMi) {
      QStringList farklar;
      for (const auto &[aciklama, tutar] : cevap)
        farklar << aciklama + QLatin1Char(' ') + para::tlYazi(tutar);
      mesaj = QStringLiteral("İade alındı.") +
              (farklar.isEmpty() ? QStringLiteral(" Fark yok.")
                                 : QStringLiteral(" Fark: ") + farklar.join(QStringLiteral(", ")));
    } else {
      mesaj = QStringLiteral("Araç teslim edildi; tutanak ve imza kaydedildi.");
    }
    Q_EMIT ben->bitti(mesaj);
  } catch (...) {
    if (!ben) co_return;
    ben->mesgul_ = false;
    ben->hata_ = stok_ortak::stokHata(std::current_exception());
    ben->ciz();
  }
}

}  // namespace stok_kiralama
