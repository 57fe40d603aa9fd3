/*
 * Holds the widgets of the tables page: the plan view, the area size fields, the settings panels
 * of a table and of an object, a text prompt and the colour change between area tabs. The plan
 * view keeps almost no state of its own; it passes mouse, wheel and key input to the page and
 * draws what the page hands back. The settings panels keep a draft of the edited values and send
 * it through the writer they were given, closing only when the write succeeds. Those writes are
 * coroutines, so the widget may be gone when they resume, and each checks for that before touching
 * a member.
 */
#include "masalar/masalar_parcalari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_sayfasi.h"
#include "masalar/zaman_secici.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/masa_plani_renkleri.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"

namespace masalar {

// ---- the plan view -------------------------------------------------------

PlanGorunumu::PlanGorunumu(MasalarSayfasi *sayfa, QWidget *ust) : QWidget(ust), sayfa_(sayfa) {
  // Strong focus lets the view take keys after a click or Tab. Mouse tracking sends moves without
  // a pressed button too, which the page needs to follow the cursor.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setMinimumHeight(240);
  // Qt no longer clears the background before a paint, so paintEvent must cover the whole area
  // itself; its first fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);

  yakinlik_ = new QFrame(this);
  yakinlik_->setObjectName(QStringLiteral("yakinlik"));
  ogeler::rol(yakinlik_, ogeler::Rol::kart, QStringLiteral("QFrame#yakinlik{border-radius:8px;}"));
  auto *yl = new QHBoxLayout(yakinlik_);
  yl->setContentsMargins(4, 2, 4, 2);
  // Makes one button of the zoom frame. The object names matter: ustleriKur finds the percentage
  // and enlarge buttons by them to renew their texts.
  auto dugme = [&](const QString &metin, const QString &ad, const QString &ipucu, auto eylem) {
    auto *b = new QToolButton(yakinlik_);
    b->setText(metin);
    b->setObjectName(ad);
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, eylem);
    yl->addWidget(b);
    return b;
  };
  dugme(QStringLiteral("−"), QStringLiteral("uzaklastir"), QStringLiteral("Uzaklaştır"),
        [this] { sayfa_->yakinlas(QSizeF(size()), 0.8); });
  yuzde_ = new QLabel(yakinlik_);
  auto *sifirla = dugme(QStringLiteral("%100"), QStringLiteral("yuzde"), QString(),
                        [this] { sayfa_->yakinlas(QSizeF(size()), 0); });
  Q_UNUSED(sifirla);
  yuzde_->hide();
  dugme(QStringLiteral("+"), QStringLiteral("yakinlastir"), QStringLiteral("Yakınlaştır"),
        [this] { sayfa_->yakinlas(QSizeF(size()), 1.25); });
  dugme(QStringLiteral("⇱"), QStringLiteral("buyut"), QStringLiteral("Büyüt"), [this] {
    sayfa_->buyuk_ = !sayfa_->buyuk_;
    sayfa_->yenile();
  });

  durum_ = new QFrame(this);
  durum_->setObjectName(QStringLiteral("durumCubugu"));
  tema::stilVer(durum_, QStringLiteral("QFrame#durumCubugu{background:%1;} QLabel,QCheckBox{color:%2;}")
                            .arg(tema::css(tema::masa_plani::renk(tema::masa_plani::durumCubugu)),
                                 tema::css(tema::masa_plani::renk(tema::masa_plani::durumYazisi))));
  auto *dl = new QHBoxLayout(durum_);
  dl->setContentsMargins(8, 2, 8, 2);
  durumMetni_ = new QLabel(durum_);
  durumMetni_->setObjectName(QStringLiteral("durumMetni"));
  QFont f(QStringLiteral("Consolas"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(12);
  durumMetni_->setFont(f);
  dl->addWidget(durumMetni_, 1);
  // Ties a box to a flag of the page through a member pointer. It listens to `clicked`, which
  // setChecked does not send, so ustleriKur can set the boxes from the flags without coming back
  // here.
  auto kutu = [&](const QString &metin, const QString &ad, bool MasalarSayfasi::*bayrak) {
    auto *k = new QCheckBox(metin, durum_);
    k->setObjectName(ad);
    k->setFont(f);
    connect(k, &QCheckBox::clicked, this, [this, bayrak](bool v) {
      sayfa_->*bayrak = v;
      update();
    });
    dl->addWidget(k);
  };
  kutu(QStringLiteral("Izgara hep"), QStringLiteral("izgaraHep"), &MasalarSayfasi::izgaraHep_);
  kutu(QStringLiteral("Yakala (10 cm)"), QStringLiteral("yakala"), &MasalarSayfasi::yakala_);

  bos_ = new QLabel(this);
  bos_->setObjectName(QStringLiteral("bosIpucu"));
  bos_->setWordWrap(true);
  bos_->setAlignment(Qt::AlignCenter);
  // The hint lies over the middle of the plan, so it lets mouse events through to the view below.
  bos_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ogeler::rol(bos_, ogeler::Rol::ikincil);
}

// Takes the tool strip to show at the top left, or null for none. The strip is not given a new
// parent here, and yerlestir moves it in its parent's coordinates, so it should already be a child
// of this view.
void PlanGorunumu::araclarVer(QWidget *araclar) {
  araclar_ = araclar;
  if (araclar) araclar->show();
  yerlestir();
}

// Brings the overlay widgets in line with the page's present state: zoom text, cursor, status bar
// and empty hint. It must run after a change to one of these, and it ends with yerlestir because
// new texts change the widths.
void PlanGorunumu::ustleriKur() {
  const MasalarSayfasi &s = *sayfa_;
  for (auto *b : yakinlik_->findChildren<QToolButton *>())
    if (b->objectName() == QLatin1String("yuzde"))
      b->setText(QStringLiteral("%") + QString::number(std::lround(s.zoom_ * 100)));
    else if (b->objectName() == QLatin1String("buyut")) {
      b->setToolTip(s.buyuk_ ? QStringLiteral("Küçült") : QStringLiteral("Büyüt"));
      b->setText(s.buyuk_ ? QStringLiteral("⇲") : QStringLiteral("⇱"));
    }
  if (!s.duzen_)
    setCursor(Qt::ArrowCursor);
  else if (s.arac_ == QLatin1String("sec"))
    setCursor(Qt::SizeAllCursor);
  else
    setCursor(Qt::CrossCursor);
  // The status bar belongs to drawing, so it needs both edit mode and the drawing tools. Its texts
  // and boxes are renewed only while it shows.
  const bool durumVar = s.duzen_ && s.cizimAraclari_;
  durum_->setVisible(durumVar);
  if (durumVar) {
    QString t;
    if (s.imlec_)
      t = QStringLiteral("X ") + metre(s.imlec_->x()) + QStringLiteral("  Y ") + metre(s.imlec_->y());
    else
      t = QStringLiteral("X -  Y -");
    // The measure of a shape under way needs both its start and the cursor. From 0, 0 to 300, 400
    // cm a circle shows a radius of 5 m, a line a length of 5 m and a rectangle 3 m × 4 m.
    if (s.baslangic_ && s.imlec_) {
      const QPointF a = *s.baslangic_, b = *s.imlec_;
      if (s.arac_ == QLatin1String("daire"))
        t += QStringLiteral("   Yarıçap ") + metre(std::hypot(b.x() - a.x(), b.y() - a.y()));
      else if (s.arac_ == QLatin1String("dikdortgen"))
        t += QStringLiteral("   ") + metre(std::abs(b.x() - a.x())) + QStringLiteral(" × ") +
             metre(std::abs(b.y() - a.y()));
      else if (s.arac_ == QLatin1String("cizgi"))
        t += QStringLiteral("   Uzunluk ") + metre(std::hypot(b.x() - a.x(), b.y() - a.y()));
    }
    if (s.arac_ == QLatin1String("cizgi")) t += QStringLiteral("   Shift: dik · Esc / sağ tık: bitir");
    durumMetni_->setText(t);
    for (auto *k : durum_->findChildren<QCheckBox *>())
      k->setChecked(k->objectName() == QLatin1String("izgaraHep") ? s.izgaraHep_ : s.yakala_);
  }
  // The hint waits for a loaded plan, so an area still being fetched is not called empty. Tables,
  // objects and drawings must all be missing, and edit mode hides it.
  const bool bos =
      !s.duzen_ && s.plan_ && s.buradakiler().empty() && s.nesneler().empty() && s.cizimler().empty();
  bos_->setVisible(bos);
  if (bos)
    bos_->setText(
        s.raf() ? QStringLiteral("Bu reyon boş. \"Planı düzenle\" › \"") +
                      yazi_tipi::yedekli(QStringLiteral("＋ Raf"), QStringLiteral("+ Raf")) +
                      QStringLiteral("\" ile rafları yerleştirin; ürünleri Stok'tan ya da depo terminaliyle "
                                     "rafa yerleştirin.")
                : QStringLiteral("Bu alan boş. \"Planı düzenle\" › \"") +
                      yazi_tipi::yedekli(QStringLiteral("＋ Masa"), QStringLiteral("+ Masa")) +
                      QStringLiteral("\" ile masaları yerleştirin ya da asistana dükkânın fotoğrafını atıp "
                                     "\"masaları doldur\" deyin."));
  yerlestir();
}

// Places the overlays by hand, as no layout manages them. The zoom frame is sized first because
// the tool strip gets the width it leaves.
void PlanGorunumu::yerlestir() {
  const int m = 8;
  yakinlik_->adjustSize();
  yakinlik_->move(width() - yakinlik_->width() - m, m);
  yakinlik_->raise();
  if (araclar_) {
    // Leaves a margin at both edges and one between the two: in a view of 800 with a zoom frame of
    // 200 the strip may take 576. It keeps at least 120 in a narrow view, even if the two then
    // overlap.
    araclar_->setMaximumWidth(std::max(120, width() - yakinlik_->width() - 3 * m));
    araclar_->adjustSize();
    araclar_->move(m, m);
    araclar_->raise();
  }
  const int dh = durum_->sizeHint().height();
  durum_->setGeometry(0, height() - dh, width(), dh);
  durum_->raise();
  bos_->setGeometry(width() / 6, height() / 3, width() * 2 / 3, height() / 3);
}

void PlanGorunumu::resizeEvent(QResizeEvent *) {
  // The page keeps the view's size for its own reckoning. At least 1 is stored, so a collapsed
  // view never gives it a zero width or height.
  sayfa_->genislik_ = std::max(1, width());
  sayfa_->yukseklik_ = std::max(1, height());
  yerlestir();
}

void PlanGorunumu::paintEvent(QPaintEvent *e) {
  QPainter p(this);
  p.fillRect(rect(), tema::masa_plani::renk(tema::masa_plani::planArka));
  // The painter works from an input the page puts together anew for this paint, so a change on the
  // page appears with the next update().
  const PlanGirdisi g = sayfa_->girdi();
  PlanBoyaci boyaci(g);
  boyaci.ciz(p, size());
  // Only a paint of the whole view renews the badge areas. The partial paints asked for by
  // nabizAdimi leave the list of the last full one in place.
  if (e->region().boundingRect().contains(rect())) rozetler_ = boyaci.rozetAlanlari();
}

void PlanGorunumu::nabizAdimi() {
  // Without known badges the whole view is painted, and that paint fills the list if there are
  // any.
  if (rozetler_.isEmpty()) {
    update();
    return;
  }
  // Repaints just the badges, with 2 pixels more on each side for their edges. std::as_const keeps
  // the loop from detaching the shared list.
  for (const QRect &r : std::as_const(rozetler_)) update(r.adjusted(-2, -2, 2, 2));
}

void PlanGorunumu::mousePressEvent(QMouseEvent *e) {
  sayfa_->asagi(e->position(), e->buttons(), e->modifiers() & Qt::ShiftModifier);
}

void PlanGorunumu::mouseMoveEvent(QMouseEvent *e) {
  sayfa_->hareket(e->position(), e->buttons(), e->modifiers() & Qt::ShiftModifier);
}

void PlanGorunumu::mouseReleaseEvent(QMouseEvent *e) { sayfa_->yukari(e->position()); }

void PlanGorunumu::wheelEvent(QWheelEvent *e) {
  // The toolkit's wheel turned towards the user is a negative delta.
  sayfa_->teker(e->position(), -e->angleDelta().y());
  // Accepting the event keeps a scrolling parent from moving along with the zoom.
  e->accept();
}

void PlanGorunumu::keyPressEvent(QKeyEvent *e) {
  // A key the page does not use goes to the base class, which leaves it to the parent widget.
  if (!sayfa_->tus(e->key(), e->modifiers(), e->text())) QWidget::keyPressEvent(e);
}

void PlanGorunumu::leaveEvent(QEvent *) {
  // Without a cursor position the status bar shows dashes and no measure. The start of a shape
  // under way stays, so it can go on when the mouse returns.
  sayfa_->imlec_.reset();
  ustleriKur();
  update();
}

// ---- area size -----------------------------------------------------------

AlanBoyutu::AlanBoyutu(double gen, double yuk, std::function<void(double, double)> degisti, QWidget *ust)
    : QWidget(ust), gen_(gen), yuk_(yuk), degisti_(std::move(degisti)) {
  setToolTip(
      QStringLiteral("Alanın (dükkân / bölüm) boyutu; planın sağ alt köşesinden de sürükleyebilirsiniz"));
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  auto etiket = [&](const QString &t) {
    auto *e = new QLabel(t, this);
    e->setStyleSheet(QStringLiteral("font-size:12px;"));
    l->addWidget(e);
  };
  auto alan = [&](double v, const QString &ad) {
    auto *a = new QLineEdit(yaz(v), this);
    a->setObjectName(ad);
    a->setFixedWidth(48);
    a->setStyleSheet(QStringLiteral("font-size:12px;"));
    // The filter catches a field losing focus, so leaving it counts like pressing Return: both end
    // in bitir.
    a->installEventFilter(this);
    connect(a, &QLineEdit::returnPressed, this, &AlanBoyutu::bitir);
    l->addWidget(a);
    return a;
  };
  etiket(QStringLiteral("Boyut "));
  g_ = alan(gen, QStringLiteral("gen"));
  etiket(QStringLiteral(" × "));
  y_ = alan(yuk, QStringLiteral("yuk"));
  etiket(QStringLiteral(" m"));
}

// Writes metres with a decimal comma: 20 gives "20" and 12.5 gives "12,5". The bound of 1e15 keeps
// the cast to a whole number in range, and the finite test comes first since infinity equals its
// own truncation.
QString AlanBoyutu::yaz(double metre) {
  QString s = std::isfinite(metre) && metre == std::trunc(metre) && std::abs(metre) < 1e15
                  ? QString::number(qint64(metre))
                  : QString::number(metre, 'g', QLocale::FloatingPointShortest);
  return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Only watches: the event still goes on to the field, which needs it to end its own editing state.
bool AlanBoyutu::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusOut && (o == g_ || o == y_)) bitir();
  return QWidget::eventFilter(o, e);
}

// Reports the size once both fields hold a number above zero. Text that cannot be read counts as
// 0, so a half-typed value is left in the field and nothing is sent.
void AlanBoyutu::bitir() {
  auto oku = [](const QLineEdit *a) {
    bool tamam = false;
    // Both "12,5" and "12.5" are read as 12.5.
    const double v = a->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&tamam);
    return tamam && std::isfinite(v) ? v : 0.0;
  };
  const double g = oku(g_), y = oku(y_);
  if (!(g > 0) || !(y > 0)) return;
  // Compares with the size the widget holds, so walking through the fields without a change writes
  // nothing.
  if (g == gen_ && y == yuk_) return;
  if (degisti_) degisti_(g, y);
}

// ---- table settings ------------------------------------------------------

namespace {

QLabel *baslik(const QString &t, QWidget *ust) {
  auto *l = new QLabel(t, ust);
  l->setObjectName(QStringLiteral("baslik"));
  l->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
  return l;
}

}  // namespace

MasaAyarlari::MasaAyarlari(bool raf, Json masa, QStringList alanlar, Yazici yaz, std::function<void()> kapat,
                           QWidget *ust)
    : QWidget(ust),
      raf_(raf),
      masa_(std::move(masa)),
      alanlar_(std::move(alanlar)),
      yaz_(std::move(yaz)),
      kapat_(std::move(kapat)) {
  const masalar_arka::MasaAyari m = masalar_arka::masaAyari(masa_);
  // The draft: the boxes change these three, and the record in `masa_` stays as received until a
  // write.
  kisi_ = m.kisi;
  sekil_ = m.sekil;
  alan_ = m.alan;
  duzen_ = new QVBoxLayout(this);
  // The two text fields are made once and live through every ciz, so typed text is not lost when
  // the rest of the form is built again.
  ad_ = new QLineEdit(m.ad);
  ad_->setObjectName(QStringLiteral("ad"));
  ad_->setMaxLength(40);
  ad_->setPlaceholderText(QStringLiteral("Ad / numara"));
  grup_ = new QLineEdit(m.grup);
  grup_->setObjectName(QStringLiteral("grup"));
  grup_->setMaxLength(30);
  grup_->setPlaceholderText(QStringLiteral("Grup (ör. Pencere önü, VIP, Aile)"));
  ciz();
}

// Takes a newer record of the same table while the panel is open. The draft and typed texts stay;
// what changes is the record that writes build on and whether the delete button is offered.
void MasaAyarlari::masaVer(const Json &masa) {
  masa_ = masa;
  ciz();
}

void MasaAyarlari::ciz() {
  // The kept fields leave the form before the layout is emptied, so that the emptying does not
  // reach them. Losing the parent also hides them, hence the show() calls further down.
  ad_->setParent(nullptr);
  grup_->setParent(nullptr);
  bilesenler::duzeniBosalt(duzen_);
  auto *ust = new QWidget(this);
  auto *ul = new QHBoxLayout(ust);
  ul->setContentsMargins(0, 0, 0, 0);
  ul->addWidget(baslik(raf_ ? QStringLiteral("Raf ayarları") : QStringLiteral("Masa ayarları"), ust), 1);
  auto *kapat = new QToolButton(ust);
  kapat->setText(QStringLiteral("✕"));
  kapat->setObjectName(QStringLiteral("kapat"));
  connect(kapat, &QToolButton::clicked, this, [this] {
    if (kapat_) kapat_();
  });
  ul->addWidget(kapat);
  duzen_->addWidget(ust);
  auto *adE = new QLabel(QStringLiteral("Ad / numara"), this);
  ogeler::rol(adE, ogeler::Rol::etiket);
  duzen_->addWidget(adE);
  ad_->setParent(this);
  duzen_->addWidget(ad_);
  ad_->show();
  // A shelf has neither a group nor a seat count in its form.
  if (!raf_) {
    auto *gE = new QLabel(QStringLiteral("Grup (ör. Pencere önü, VIP, Aile)"), this);
    ogeler::rol(gE, ogeler::Rol::etiket);
    duzen_->addWidget(gE);
    grup_->setParent(this);
    duzen_->addWidget(grup_);
    grup_->show();
  }
  auto *satir = new QWidget(this);
  auto *sl = new QHBoxLayout(satir);
  sl->setContentsMargins(0, 0, 0, 0);
  auto secim = [&](const QString &etiket, const QString &ad,
                   const QList<std::pair<QString, QVariant>> &ogeler_, const QVariant &mevcut,
                   std::function<void(const QVariant &)> secildi) {
    sl->addWidget(new QLabel(etiket, satir));
    auto *k = new QComboBox(satir);
    k->setObjectName(ad);
    for (const auto &[t, v] : ogeler_) k->addItem(t, v);
    // findData gives -1 for a value that is not on the list, and the box then shows no choice.
    k->setCurrentIndex(k->findData(mevcut));
    // `activated` comes only from the user's own choice, so setting the index above never writes
    // to the draft.
    connect(k, &QComboBox::activated, this, [k, secildi](int i) {
      if (i >= 0) secildi(k->itemData(i));
    });
    sl->addWidget(k);
  };
  if (!raf_) {
    QList<std::pair<QString, QVariant>> kisiler;
    for (int n = 1; n <= 20; ++n) kisiler.append({QString::number(n), n});
    // The clamp is for the box alone: a table for 25 shows 20, but `kisi_` stays 25 until another
    // number is picked.
    secim(QStringLiteral("Kişi "), QStringLiteral("kisi"), kisiler, std::clamp(kisi_, 1, 20),
          [this](const QVariant &v) { kisi_ = v.toInt(); });
  }
  secim(QStringLiteral("Şekil "), QStringLiteral("sekil"),
        {{"Kare", "kare"}, {"Yuvarlak", "yuvarlak"}, {"Dikdörtgen", "dikdortgen"}}, sekil_,
        [this](const QVariant &v) { sekil_ = v.toString(); });
  QList<std::pair<QString, QVariant>> alanlar;
  for (const QString &a : alanlar_) alanlar.append({a, a});
  secim(raf_ ? QStringLiteral("Reyon ") : QStringLiteral("Alan "), QStringLiteral("alan"), alanlar,
        alanlar_.contains(alan_) ? QVariant(alan_) : QVariant(),
        [this](const QVariant &v) { alan_ = v.toString(); });
  sl->addStretch();
  duzen_->addWidget(satir);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet, ogeler::Rol::birincil);
  // `this->` is needed, as the button's local name hides the method.
  connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(this->kaydet(), this); });
  duzen_->addWidget(kaydet);
  // A table with an open bill gets no delete button. The test runs on each ciz, so masaVer can
  // bring it back or take it away.
  if (!masalar_arka::masaAyari(masa_).hesapAcik) {
    auto *sil = new QPushButton(raf_ ? QStringLiteral("Rafı sil") : QStringLiteral("Masayı sil"), this);
    sil->setObjectName(QStringLiteral("sil"));
    ogeler::rol(sil, ogeler::Rol::tehlike);
    connect(sil, &QPushButton::clicked, this, [this] { bilesenler::arkada(silSor(), this); });
    duzen_->addWidget(sil);
  }
}

// Sends the draft and closes the panel on success; after a failed write it stays open with the
// texts as typed.
QCoro::Task<> MasaAyarlari::kaydet() {
  QPointer<MasaAyarlari> ben(this);
  const Json p = masalar_arka::masaKaydetArgumanlari(masalar_arka::masaAyari(masa_), ad_->text(), alan_,
                                                     sekil_, kisi_, grup_->text());
  // The writer is copied into the coroutine, because the member goes with the panel if that is
  // closed during the write.
  auto yaz = yaz_;
  const bool tamam = co_await yaz(masalar_arka::yordam::planKaydet(), p);
  if (ben && tamam && ben->kapat_) ben->kapat_();
}

QCoro::Task<> MasaAyarlari::silSor() {
  QPointer<MasaAyarlari> ben(this);
  const bool evet = co_await bilesenler::onayIste(
      this, masalar_arka::masaAyari(masa_).ad + QStringLiteral(" silinsin mi?"), QStringLiteral("Sil"), true);
  // The panel may have gone while the question was open, so this check comes before any member is
  // used.
  if (!ben || !evet) co_return;
  auto yaz = ben->yaz_;
  // The arguments are built after the answer, so a record given by masaVer in the meantime is the
  // one deleted.
  const Json p = masalar_arka::masaSilArgumanlari(masalar_arka::masaAyari(ben->masa_));
  const bool tamam = co_await yaz(masalar_arka::yordam::sil(), p);
  if (ben && tamam && ben->kapat_) ben->kapat_();
}

// ---- object settings -----------------------------------------------------

NesneAyarlari::NesneAyarlari(Json nesne, double alanGenisligiCm, Yazici yaz, std::function<void()> kapat,
                             QWidget *ust)
    : QWidget(ust),
      nesne_(std::move(nesne)),
      alanCm_(alanGenisligiCm),
      yaz_(std::move(yaz)),
      kapat_(std::move(kapat)) {
  const masalar_arka::NesneAyari nesneKaydi = masalar_arka::nesneAyari(nesne_);
  gen_ = nesneKaydi.gen;
  yuk_ = nesneKaydi.yuk;
  aci_ = nesneKaydi.aci;
  auto *l = new QVBoxLayout(this);
  auto *ust2 = new QWidget(this);
  auto *ul = new QHBoxLayout(ust2);
  ul->setContentsMargins(0, 0, 0, 0);
  ul->addWidget(baslik(QStringLiteral("▭ ") + adi(), ust2), 1);
  auto *kapatB = new QToolButton(ust2);
  kapatB->setText(QStringLiteral("✕"));
  kapatB->setObjectName(QStringLiteral("kapat"));
  connect(kapatB, &QToolButton::clicked, this, [this] {
    if (kapat_) kapat_();
  });
  ul->addWidget(kapatB);
  l->addWidget(ust2);
  auto *adE = new QLabel(QStringLiteral("Ad (isteğe bağlı)"), this);
  ogeler::rol(adE, ogeler::Rol::etiket);
  l->addWidget(adE);
  ad_ = new QLineEdit(nesneKaydi.ad, this);
  ad_->setObjectName(QStringLiteral("ad"));
  ad_->setMaxLength(40);
  l->addWidget(ad_);
  // Makes a label and a slider for one measure in per cent, bound by a member pointer. The value
  // is set before the signal is connected for two reasons: ciz would touch labels and a button not
  // made yet, and the stored measure would be rounded and cut. A width of 75 thus shows as 60 on
  // the slider but stays 75 until it is moved.
  auto kaydirac = [&](QLabel *&etiket, double deger, const QString &ad, double NesneAyarlari::*alan) {
    etiket = new QLabel(this);
    l->addWidget(etiket);
    auto *k = new QSlider(Qt::Horizontal, this);
    k->setObjectName(ad);
    k->setRange(1, 60);
    k->setValue(int(std::clamp(std::lround(deger), 1L, 60L)));
    connect(k, &QSlider::valueChanged, this, [this, alan](int v) {
      this->*alan = v;
      ciz();
    });
    l->addWidget(k);
  };
  kaydirac(genEtiketi_, gen_, QStringLiteral("genislik"), &NesneAyarlari::gen_);
  kaydirac(yukEtiketi_, yuk_, QStringLiteral("uzunluk"), &NesneAyarlari::yuk_);
  auto *satir = new QHBoxLayout;
  dondur_ = new QPushButton(this);
  dondur_->setObjectName(QStringLiteral("dondur"));
  ogeler::rol(dondur_, ogeler::Rol::sessiz);
  connect(dondur_, &QPushButton::clicked, this, [this] {
    // Turns by a quarter and stays within 0 to 359, also from a negative angle: 270 gives 0, and
    // -180 gives 270.
    aci_ = ((aci_ + 90) % 360 + 360) % 360;
    ciz();
  });
  satir->addWidget(dondur_);
  auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
  kaydet->setObjectName(QStringLiteral("kaydet"));
  ogeler::rol(kaydet, ogeler::Rol::birincil);
  connect(kaydet, &QPushButton::clicked, this, [this] { bilesenler::arkada(this->kaydet(), this); });
  satir->addWidget(kaydet);
  auto *sil = new QPushButton(QStringLiteral("Sil"), this);
  sil->setObjectName(QStringLiteral("sil"));
  ogeler::rol(sil, ogeler::Rol::tehlike);
  connect(sil, &QPushButton::clicked, this, [this] { bilesenler::arkada(silSor(), this); });
  satir->addWidget(sil);
  l->addLayout(satir);
  // Fills the labels and the turn button, which were made without text, so it has to come last.
  ciz();
}

// The kind's name, not the object's own; a kind without a name in nesneAdi is called "Şekil".
QString NesneAyarlari::adi() const {
  const QString a = nesneAdi(masalar_arka::nesneAyari(nesne_).turAdi);
  return a.isEmpty() ? QStringLiteral("Şekil") : a;
}

// Both measures are per cent of the area's width, the depth too: 10 in an area 1,200 cm wide reads
// "1,2 m".
void NesneAyarlari::ciz() {
  genEtiketi_->setText(QStringLiteral("Genişlik (") + metre(gen_ / 100 * alanCm_) + QStringLiteral(")"));
  yukEtiketi_->setText(QStringLiteral("Uzunluk (") + metre(yuk_ / 100 * alanCm_) + QStringLiteral(")"));
  dondur_->setText(QStringLiteral("↻ Döndür (") + QString::number(aci_) + QStringLiteral("°)"));
}

// Works like MasaAyarlari::kaydet: arguments first, then a copy of the writer, and after the wait
// no member without checking `ben`.
QCoro::Task<> NesneAyarlari::kaydet() {
  QPointer<NesneAyarlari> ben(this);
  const Json p =
      masalar_arka::nesneKaydetArgumanlari(masalar_arka::nesneAyari(nesne_), ad_->text(), gen_, yuk_, aci_);
  auto yaz = yaz_;
  const bool tamam = co_await yaz(masalar_arka::yordam::nesneKaydet(), p);
  if (ben && tamam && ben->kapat_) ben->kapat_();
}

QCoro::Task<> NesneAyarlari::silSor() {
  QPointer<NesneAyarlari> ben(this);
  const bool evet = co_await bilesenler::onayIste(this, adi() + QStringLiteral(" silinsin mi?"),
                                                  QStringLiteral("Sil"), true);
  if (!ben || !evet) co_return;
  auto yaz = ben->yaz_;
  // Reached only after a yes with the panel still there; the record is read through `ben` at this
  // point.
  const Json p = masalar_arka::nesneSilArgumanlari(masalar_arka::nesneAyari(ben->nesne_));
  const bool tamam = co_await yaz(masalar_arka::yordam::nesneSil(), p);
  if (ben && tamam && ben->kapat_) ben->kapat_();
}

// ---- the text prompt -----------------------------------------------------

QCoro::Task<std::optional<QString>> yaziSor(QWidget *baglam, QString baslikMetni, QString ilk) {
  // The parameters come by value because the coroutine outlives the caller's expression.
  // References could dangle during the wait.
  auto *d = new QDialog(baglam);
  d->setObjectName(QStringLiteral("yaziSor"));
  auto *l = new QVBoxLayout(d);
  auto *b = new QLabel(baslikMetni, d);
  b->setStyleSheet(QStringLiteral("font-size:16px;"));
  b->setWordWrap(true);
  l->addWidget(b);
  auto *alan = new QLineEdit(ilk, d);
  alan->setObjectName(QStringLiteral("metin"));
  l->addWidget(alan);
  l->addLayout(seciciDugmeleri(d));
  // The text is read before the dialog goes.
  auto metin = std::make_shared<QString>();
  // The shared text belongs to the handler and the coroutine together, so it can still be read
  // after the dialog and its field are gone.
  QObject::connect(d, &QDialog::accepted, d, [alan, metin] { *metin = alan->text(); });
  QObject::connect(alan, &QLineEdit::returnPressed, d, &QDialog::accept);
  alan->setFocus();
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Cancelling gives nothing, while accepting an empty field gives an empty text; callers can tell
  // the two apart.
  if (sonuc != QDialog::Accepted) co_return std::nullopt;
  co_return *metin;
}

// Runs one progress value from 0 to 1 in 200 ms and repaints the tabs at each step. The last call
// with 1.0 hands the buttons back to their role's colours.
SekmeGecisi::SekmeGecisi(QObject *ust) : QObject(ust) {
  animasyon_ = new QVariantAnimation(this);
  animasyon_->setDuration(200);
  animasyon_->setStartValue(0.0);
  animasyon_->setEndValue(1.0);
  connect(animasyon_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant &v) { boya(v.toDouble()); });
  connect(animasyon_, &QVariantAnimation::finished, this, [this] { boya(1.0); });
}

bool SekmeGecisi::suruyor() const { return animasyon_->state() == QAbstractAnimation::Running; }

// To be called after each building of the tabs, with the active area. The first call only
// remembers it, so opening the page shows no change of colour; a later call with another area
// starts one.
void SekmeGecisi::cizildi(QLayout *sekmeler, const QString &aktif) {
  sekmeler_ = sekmeler;
  if (!ilk_ && aktif != gosterilen_) {
    eski_ = gosterilen_;
    yeni_ = aktif;
    animasyon_->stop();
    animasyon_->start();
    // Must follow start(), since boya takes a standing animation for a finished one. It puts the
    // old colours on at once, before the first step arrives.
    boya(0.0);
  } else if (suruyor()) {
    boya(animasyon_->currentValue().toDouble());  // the tabs made again go on with the change
  }
  ilk_ = false;
  gosterilen_ = aktif;
}

// Colours the two tabs that take part in the change at progress t. Tabs are found anew through the
// layout and their "alan" property, so none of their pointers is kept across a rebuild.
void SekmeGecisi::boya(double t) {
  if (!sekmeler_) return;
  auto ara = [](const QColor &a, const QColor &b, double k) {
    // Mixes red, green and blue in a straight line: k = 0 gives a, 1 gives b and 0.5 the middle.
    QColor c(a);
    c.setRgbF(float(a.redF() + (b.redF() - a.redF()) * k), float(a.greenF() + (b.greenF() - a.greenF()) * k),
              float(a.blueF() + (b.blueF() - a.blueF()) * k));
    return c;
  };

  const QColor sessizZemin = tema::renk(tema::Rol::yuzey), sessizYazi = tema::renk(tema::Rol::metinKoyu);
  const QColor aktifZemin = tema::renk(tema::Rol::marka), aktifYazi = tema::renk(tema::Rol::markaUstu);
  const bool bitti = t >= 1.0 || !suruyor();
  for (int k = 0; k < sekmeler_->count(); ++k) {
    QWidget *sekme = sekmeler_->itemAt(k)->widget();
    // Spacers in the layout have no widget.
    if (!sekme) continue;
    const QString alan = sekme->property("alan").toString();
    if (alan != eski_ && alan != yeni_) continue;
    auto *b = sekme->findChild<QPushButton *>(QStringLiteral("sekmeDugmesi"));
    if (!b) continue;
    if (bitti) {
      // the role's own colours again
      tema::stilVer(b, QStringLiteral("font-weight:600;"));
      continue;
    }
    // The new tab moves towards the active colours as the old one leaves them: at t = 0.25 they
    // stand at 0.25 and 0.75.
    const double k2 = alan == yeni_ ? t : 1.0 - t;
    tema::stilVer(b,
                  QStringLiteral("font-weight:600;background:%1;color:%2;")
                      .arg(ara(sessizZemin, aktifZemin, k2).name(), ara(sessizYazi, aktifYazi, k2).name()));
  }
}

}  // namespace masalar
