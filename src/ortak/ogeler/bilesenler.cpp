#include "ortak/ogeler/bilesenler.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"
#include "zemvar/paketler.h"

namespace {

const char *const _bildirimAdi = "bilesenler_bildirim";

// Keeps the message at the bottom centre of its window when the window resizes.
class BildirimYerlestirici : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *nesne, QEvent *olay) override {
    if (olay->type() == QEvent::Resize) yerlestir(static_cast<QWidget *>(nesne));
    return false;
  }
  static void yerlestir(QWidget *pencere) {
    auto *etiket =
        pencere->findChild<QLabel *>(QString::fromLatin1(_bildirimAdi), Qt::FindDirectChildrenOnly);
    if (!etiket) return;
    etiket->adjustSize();
    const int g = 360;
    etiket->setFixedWidth(g);
    etiket->adjustSize();
    etiket->move((pencere->width() - g) / 2, pencere->height() - etiket->height() - 24);
  }
};

// Emits once when the dialog it watches finishes or goes away. Once only:
// the awaiting coroutine resumes through a queued call, so a dialog that
// finishes and is destroyed before the event loop runs would otherwise queue
// a second resume of a coroutine that has already ended.
class DiyalogBekcisi : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void ver(int sonuc) {
    if (verildi_) return;
    verildi_ = true;
    Q_EMIT bitti(sonuc);
  }
 Q_SIGNALS:
  void bitti(int sonuc);

 private:
  bool verildi_ = false;
};

}  // namespace

namespace bilesenler {

QLabel *gosterilenBildirim(QWidget *baglam) {
  if (!baglam) return nullptr;
  return baglam->window()->findChild<QLabel *>(QString::fromLatin1(_bildirimAdi), Qt::FindDirectChildrenOnly);
}

void bildir(QWidget *baglam, const QString &metin, bool hata, int sureMs) {
  if (!baglam) return;
  QWidget *pencere = baglam->window();
  // The new message follows the old one at once instead of waiting in a queue.
  if (auto *eski = gosterilenBildirim(pencere)) {
    eski->setObjectName(QString());
    eski->hide();
    eski->deleteLater();
  }
  if (!pencere->property("_bildirimYerlestirici").toBool()) {
    pencere->installEventFilter(new BildirimYerlestirici(pencere));
    pencere->setProperty("_bildirimYerlestirici", true);
  }
  auto *etiket = new QLabel(metin, pencere);
  etiket->setObjectName(QString::fromLatin1(_bildirimAdi));
  etiket->setProperty("hata", hata);
  etiket->setWordWrap(true);
  etiket->setAttribute(Qt::WA_TransparentForMouseEvents);
  renk::stilVer(etiket, QStringLiteral("QLabel{background:%1;color:@markaUstu;border-radius:6px;padding:@"
                                       "boslukOrta @boslukGenis;font-size:@yaziGovde;}")
                            .arg(hata ? QStringLiteral("@hataKoyu") : QStringLiteral("@bildirimZemin")));
  BildirimYerlestirici::yerlestir(pencere);
  etiket->show();
  etiket->raise();
  QPointer<QLabel> izle(etiket);
  QTimer::singleShot(sureMs, etiket, [izle] {
    if (izle) {
      izle->setObjectName(QString());
      izle->deleteLater();
    }
  });
}

namespace {

// Parameters, not captures: they live in the coroutine's frame.
QCoro::Task<> arkadaBekle(QCoro::Task<> is, QPointer<QWidget> baglam, std::function<void()> hatadan) {
  const detail::Bitis<void> b = co_await detail::bitisi(std::move(is));
  if (!b.hata) co_return;
  const QString m = paketler::hataMetni(b.hata);
  if (!baglam) co_return;
  bildir(baglam, m, true);
  if (hatadan) hatadan();
}

}  // namespace

QCoro::Task<detail::Bitis<void>> detail::bitisi(QCoro::Task<> is) {
  Bitis<void> b;
  try {
    co_await std::move(is);
  } catch (...) {
    b.hata = std::current_exception();
  }
  co_return b;
}

QString detail::hataYazisi(std::exception_ptr hata, QString (*metin)(std::exception_ptr)) {
  return metin ? metin(hata) : paketler::hataMetni(hata);
}

void arkada(QCoro::Task<> is, QWidget *baglam, std::function<void()> hatadan) {
  arkadaBekle(std::move(is), QPointer<QWidget>(baglam), std::move(hatadan));
}

// ---------------------------------------------------------------- Arkada

Arkada::Arkada(QWidget *baglam) : QObject(baglam) { setObjectName(QStringLiteral("arkada")); }

void Arkada::baslat(QCoro::Task<> is, std::function<void()> sonuc, Hatadan hatadan) {
  const quint64 sira = basla();
  kosBos(std::move(is), QPointer<Arkada>(this), sira, std::move(sonuc), std::move(hatadan));
}

QCoro::Task<> Arkada::kosBos(QCoro::Task<> is, QPointer<Arkada> ben, quint64 sira,
                             std::function<void()> sonuc, Hatadan hatadan) {
  const detail::Bitis<void> b = co_await detail::bitisi(std::move(is));
  if (!ben || !ben->bitir(sira)) co_return;
  if (b.hata)
    ben->hataVer(b.hata, hatadan);
  else if (sonuc)
    sonuc();
}

quint64 Arkada::basla() {
  mesgulYap(true);
  return ++sira_;
}

bool Arkada::bitir(quint64 sira) {
  if (sira != sira_ || sira <= birakilan_) {
    ++dusurulen_;
    return false;
  }
  mesgulYap(false);
  return true;
}

void Arkada::birak() {
  birakilan_ = sira_;
  mesgulYap(false);
}

void Arkada::hataVer(std::exception_ptr hata, const Hatadan &hatadan) {
  if (hatadan) {
    hatadan(hata);
    return;
  }
  bildir(qobject_cast<QWidget *>(parent()), paketler::hataMetni(hata), true);
}

void Arkada::mesgulYap(bool m) {
  if (m == mesgul_) return;
  mesgul_ = m;
  Q_EMIT mesgulDegisti(m);
}

namespace {

// Grows its dialog to the size hint of the content at its showing and at
// each layout request after it (a list that came in, a row that opened).
class IcerigeSigdirici : public QObject {
 public:
  static constexpr const char *ad = "icerigeSigdirici";
  explicit IcerigeSigdirici(QDialog *d) : QObject(d), d_(d) {
    setObjectName(QLatin1String(ad));
    d->installEventFilter(this);
  }

  void sigdir() {
    d_->ensurePolished();  // style sheets set fonts and paddings first
    const QWidget *ust = d_->parentWidget() ? d_->parentWidget()->window() : nullptr;
    const QScreen *e = ust ? ust->screen() : d_->screen();
    kaydirmalariGenislet(e);
    if (QLayout *l = d_->layout()) l->activate();
    QSize ipucu = d_->sizeHint().expandedTo(d_->minimumSizeHint());
    if (QLayout *l = d_->layout(); l && l->hasHeightForWidth()) {
      // The height for the width the dialog opens at, and only that: held
      // narrower than its content's wish (its own maximum, the screen) its
      // text wraps into more lines; held wider (its own minimum, a size it
      // was given) into fewer, and the height of the hint's narrower width
      // would spread its rows apart.
      int en = d_->testAttribute(Qt::WA_Resized) ? qMax(ipucu.width(), d_->width()) : ipucu.width();
      en = qBound(d_->minimumWidth(), en, d_->maximumWidth());
      if (e) en = qMin(en, e->availableGeometry().width());
      ipucu.setHeight(qMax(d_->minimumHeight(), l->totalHeightForWidth(en)));
    }
    // Each scrolling part asks for its content's height (within most of the
    // screen): a dialog whose body scrolls opened at the scroll area's own
    // few lines, its rows cut at the bottom.
    ipucu.rheight() += kaydirmaEki(e);
    // A size the program or the person gave stays as the least; the size
    // this sizing set is its own to correct: a scrolling part's width is
    // known only once shown (the height its content asked at an earlier,
    // narrower guess spread the rows apart), and a content read after it
    // opened may be shorter than its first state.
    if (d_->testAttribute(Qt::WA_Resized) && d_->size() != kendi_) verilen_ = true;
    QSize boyut = verilen_ ? d_->size().expandedTo(ipucu) : ipucu;
    if (e) boyut = boyut.boundedTo(e->availableGeometry().size());
    if (boyut != d_->size()) d_->resize(boyut);
    kendi_ = d_->size();
    // A dialog that grew while open stays on its screen: it moves up (and
    // left) by what runs past the edge.
    if (e && d_->isWindow() && d_->isVisible()) {
      const QRect ekran = e->availableGeometry();
      const QRect g = d_->frameGeometry();
      QPoint yer = d_->pos();
      if (g.bottom() > ekran.bottom()) yer.ry() -= g.bottom() - ekran.bottom();
      if (g.right() > ekran.right()) yer.rx() -= g.right() - ekran.right();
      yer = QPoint(qMax(yer.x(), ekran.left()), qMax(yer.y(), ekran.top()));
      if (yer != d_->pos()) d_->move(yer);
    }
  }

 private:
  // A scrolling part of the dialog is at least as wide as the least width
  // of its content (with the room of its vertical bar): what lies at the
  // right end of a row, a key or a choice, is never behind a sideways
  // scroll. A strip made to scroll sideways keeps its own width; within the
  // screen.
  // The height the outermost vertical scrolling parts of the dialog lack to
  // show their whole content at their width, each up to four fifths of the
  // screen. Their content's layout requests size the dialog again (a list
  // read after it opened).
  int kaydirmaEki(const QScreen *e) {
    int ek = 0;
    const int enCok = e ? e->availableGeometry().height() * 4 / 5 : QWIDGETSIZE_MAX;
    for (QScrollArea *a : d_->findChildren<QScrollArea *>()) {
      QWidget *ic = a->widget();
      if (!ic || !a->widgetResizable() || !a->isVisibleTo(d_) ||
          a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ||
          a->findChild<QObject *>(QStringLiteral("yanaKayanSerit"), Qt::FindDirectChildrenOnly))
        continue;
      bool icte = false;
      for (QWidget *u = a->parentWidget(); u && u != d_; u = u->parentWidget())
        if (qobject_cast<QScrollArea *>(u)) icte = true;
      if (icte) continue;
      // no more than the part and what holds it may grow (a body of a
      // fixed size keeps its scrolling list at its height)
      int oda = QWIDGETSIZE_MAX;
      for (QWidget *u = a; u && u != d_; u = u->parentWidget())
        oda = qMin(oda, u->maximumHeight() - qMax(u->minimumHeight(), u->sizeHint().height()));
      if (oda <= 0) continue;
      if (!izlenen_.contains(ic)) {
        izlenen_.insert(ic);
        ic->installEventFilter(this);
      }
      if (QLayout *l = ic->layout()) l->activate();
      // at the whole width of the view when all of it fits there, at the
      // width beside the vertical bar when it does not (the lines wrapped
      // for a bar that is not shown left rows spread apart)
      const auto yukseklik = [a, ic](int en) {
        const int boy = ic->hasHeightForWidth() && en > 0 ? ic->heightForWidth(en) : -1;
        return qMax(boy, ic->minimumSizeHint().height()) + 2 * a->frameWidth();
      };
      const int en = qMax(a->minimumWidth(), a->width()) - 2 * a->frameWidth();
      int boy = yukseklik(en);
      if (boy > enCok) boy = yukseklik(en - a->verticalScrollBar()->sizeHint().width());
      boy = qMin(boy, enCok);
      ek += qMin(oda, qMax(0, boy - qMax(a->sizeHint().height(), a->minimumHeight())));
    }
    return ek;
  }

  void kaydirmalariGenislet(const QScreen *e) {
    const int enCok = qMin(d_->maximumWidth(), e ? e->availableGeometry().width() : QWIDGETSIZE_MAX);
    for (QScrollArea *a : d_->findChildren<QScrollArea *>()) {
      QWidget *ic = a->widget();
      if (!ic || !a->widgetResizable() ||
          a->findChild<QObject *>(QStringLiteral("yanaKayanSerit"), Qt::FindDirectChildrenOnly))
        continue;
      if (QLayout *l = ic->layout()) l->activate();
      const int icEn = qMax(ic->minimumWidth(), ic->minimumSizeHint().width());
      if (icEn <= 0) continue;
      const int cubuk = a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : a->verticalScrollBar()->sizeHint().width();
      const int gereken = qMin(enCok, icEn + cubuk + 2 * a->frameWidth());
      if (a->minimumWidth() < gereken) a->setMinimumWidth(gereken);
    }
  }

 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if ((o == d_ || izlenen_.contains(o)) &&
        (e->type() == QEvent::Show || (e->type() == QEvent::LayoutRequest && d_->isVisible())))
      // after the dialog's own handling, which sets its layout's geometry
      QTimer::singleShot(0, this, [this] { sigdir(); });
    return false;
  }

 private:
  QDialog *d_;
  QSet<QObject *> izlenen_;  // scrolling contents whose layout requests size the dialog
  QSize kendi_;              // the size this sizing gave the dialog last
  bool verilen_ = false;     // the program or the person gave it a size
};

}  // namespace

void icerigeSigdir(QDialog *d) {
  if (!d) return;
  auto *s = static_cast<IcerigeSigdirici *>(
      d->findChild<QObject *>(QLatin1String(IcerigeSigdirici::ad), Qt::FindDirectChildrenOnly));
  if (!s) s = new IcerigeSigdirici(d);
  s->sigdir();
}

QCoro::Task<int> diyalogBekle(QDialog *diyalog) {
  QPointer<QDialog> d(diyalog);
  auto *bekci = new DiyalogBekcisi();
  QObject::connect(diyalog, &QDialog::finished, bekci, &DiyalogBekcisi::ver);
  QObject::connect(diyalog, &QObject::destroyed, bekci, [bekci] { bekci->ver(QDialog::Rejected); });
  diyalog->setWindowModality(Qt::WindowModal);
  icerigeSigdir(diyalog);
  diyalog->open();
  const int sonuc = co_await qCoro(bekci, &DiyalogBekcisi::bitti);
  bekci->deleteLater();
  if (d) d->deleteLater();
  co_return sonuc;
}

namespace {

// The cover over the window below a pop-up.
class DisOrtu : public QWidget {
 public:
  DisOrtu(QDialog *d, QWidget *pencere) : QWidget(pencere), d_(d) {
    setObjectName(QStringLiteral("disOrtu"));
    setGeometry(pencere->rect());
    pencere->installEventFilter(this);
    raise();
    show();
  }

 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void mousePressEvent(QMouseEvent *e) override {
    e->accept();
    if (d_) d_->reject();
  }

 private:
  QPointer<QDialog> d_;
};

}  // namespace

void disaTiklayincaKapanir(QDialog *d) {
  QWidget *ust = d->parentWidget();
  if (!ust) return;
  d->setWindowModality(Qt::NonModal);
  auto *ortu = new DisOrtu(d, ust->window());
  QObject::connect(d, &QDialog::finished, ortu, &QObject::deleteLater);
  QObject::connect(d, &QObject::destroyed, ortu, &QObject::deleteLater);
}

QCoro::Task<int> disaTiklayincaKapananBekle(QDialog *diyalog) {
  QPointer<QDialog> d(diyalog);
  auto *bekci = new DiyalogBekcisi();
  QObject::connect(diyalog, &QDialog::finished, bekci, &DiyalogBekcisi::ver);
  QObject::connect(diyalog, &QObject::destroyed, bekci, [bekci] { bekci->ver(QDialog::Rejected); });
  disaTiklayincaKapanir(diyalog);
  icerigeSigdir(diyalog);
  diyalog->show();
  const int sonuc = co_await qCoro(bekci, &DiyalogBekcisi::bitti);
  bekci->deleteLater();
  if (d) d->deleteLater();
  co_return sonuc;
}

QCoro::Task<bool> onayIste(QWidget *baglam, QString metin, QString evet, bool tehlikeli) {
  return onaySor(baglam, std::move(metin), QStringLiteral("onayIste"), [evet, tehlikeli](QDialog *d) {
    auto *onay = new QPushButton(evet, d);
    onay->setObjectName(QStringLiteral("evet"));
    renk::stilVer(onay, QStringLiteral("QPushButton{background:%1;color:@markaUstu;border:none;border-radius:"
                                       "4px;padding:@boslukKisa @boslukGenis;}")
                            .arg(tehlikeli ? QStringLiteral("@hataKoyu") : QStringLiteral("@marka")));
    return onay;
  });
}

QCoro::Task<bool> onaySor(QWidget *baglam, QString metin, QString ad,
                          std::function<QPushButton *(QDialog *)> onayDugmesi) {
  auto *d = new QDialog(baglam ? baglam->window() : nullptr);
  d->setObjectName(ad);
  d->setWindowTitle(QString());
  auto *dikey = new QVBoxLayout(d);
  auto *soru = new QLabel(metin, d);
  soru->setTextFormat(Qt::PlainText);
  soru->setWordWrap(true);
  dikey->addWidget(soru);
  auto *satir = new QHBoxLayout;
  satir->addStretch();
  auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), d);
  vazgec->setObjectName(QStringLiteral("vazgec"));
  vazgec->setFlat(true);
  vazgec->setAutoDefault(false);
  QPushButton *onay = onayDugmesi(d);
  onay->setDefault(true);
  satir->addWidget(vazgec);
  satir->addWidget(onay);
  dikey->addLayout(satir);
  QObject::connect(vazgec, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(onay, &QPushButton::clicked, d, &QDialog::accept);
  const int sonuc = co_await diyalogBekle(d);
  co_return sonuc == QDialog::Accepted;
}

// The one way a screen replaces content it draws again: the old widget is
// hidden, leaves its layout and its parent at once (so no two versions exist
// side by side, for the user or for findChild), and is deleted later.
QScrollArea *kaydirmaAlani(QWidget *ust) {
  auto *alan = new QScrollArea(ust);
  alan->setWidgetResizable(true);
  alan->setFrameShape(QFrame::NoFrame);
  return alan;
}

QWidget *odagiAl(std::initializer_list<QWidget *> alanlar) {
  QWidget *odak = QApplication::focusWidget();
  if (!odak) return nullptr;
  for (QWidget *a : alanlar)
    if (a && (a == odak || a->isAncestorOf(odak))) {
      odak->clearFocus();
      return odak;
    }
  return nullptr;
}

namespace {

// Keeps a sideways strip's height at its content's, with the bar's when the
// content runs past the strip.
class YanaKayanSerit : public QObject {
 public:
  explicit YanaKayanSerit(QScrollArea *a) : QObject(a), a_(a) {
    a->installEventFilter(this);
    if (a->widget()) a->widget()->installEventFilter(this);
    ayarla();
  }

  void ayarla() {
    QWidget *ic = a_->widget();
    if (!ic) return;
    if (ic != izlenen_) {
      ic->installEventFilter(this);
      izlenen_ = ic;
    }
    const QSize ipucu = ic->sizeHint().expandedTo(ic->minimumSizeHint());
    const int cerceve = 2 * a_->frameWidth();
    int boy = ipucu.height() + cerceve;
    if (ipucu.width() > a_->width() - cerceve) boy += a_->horizontalScrollBar()->sizeHint().height();
    if (a_->minimumHeight() != boy || a_->maximumHeight() != boy) a_->setFixedHeight(boy);
  }

 protected:
  bool eventFilter(QObject *, QEvent *e) override {
    switch (e->type()) {
      case QEvent::LayoutRequest:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::StyleChange:
      case QEvent::PolishRequest:
        QTimer::singleShot(0, this, [this] { ayarla(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QScrollArea *a_;
  QPointer<QWidget> izlenen_;
};

}  // namespace

void yanaKayanSerit(QScrollArea *alan) {
  if (!alan) return;
  alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (alan->findChild<QObject *>(QStringLiteral("yanaKayanSerit"), Qt::FindDirectChildrenOnly)) return;
  auto *s = new YanaKayanSerit(alan);
  s->setObjectName(QStringLiteral("yanaKayanSerit"));
}

void cikarSonraSil(QWidget *w) {
  if (!w) return;
  // A focus inside would pass to the next widget of the chain as it hides.
  (void)odagiAl({w});
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
}

// Nested layouts are emptied too; the items and nested layouts go at once.
void duzeniBosalt(QLayout *duzen) {
  if (!duzen) return;
  while (QLayoutItem *o = duzen->takeAt(0)) {
    if (QLayout *ic = o->layout()) duzeniBosalt(ic);
    cikarSonraSil(o->widget());
    delete o;
  }
}

}  // namespace bilesenler

// ---------------------------------------------------------------- Bolum

Bolum::Bolum(const QString &baslik, QWidget *icerik, const QVariant &rozet, QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("Bolum"));
  const QString m = QStringLiteral("@marka");
  renk::stilVer(
      this,
      QStringLiteral("#Bolum{background:@yuzey;border:2px solid %1;border-radius:14px;}"
                     "#BolumUstu{background:%1;border-top-left-radius:11px;border-top-right-radius:11px;}")
          .arg(m));
  auto *dikey = new QVBoxLayout(this);
  dikey->setContentsMargins(0, 0, 0, 0);
  dikey->setSpacing(0);
  auto *ustSerit = new QWidget(this);
  ustSerit->setObjectName(QStringLiteral("BolumUstu"));
  ustSerit->setAttribute(Qt::WA_StyledBackground);
  auto *satir = new QHBoxLayout(ustSerit);
  satir->setContentsMargins(tema::kenarlar(tema::Bosluk::orta, tema::Bosluk::ara));
  baslik_ = new QLabel(baslik, ustSerit);
  ogeler::rol(baslik_, ogeler::Rol::markaUstu, QStringLiteral("font-size:@yaziBaslik;"));
  satir->addWidget(baslik_, 1);
  if (rozet.isValid() && !rozet.isNull()) {
    rozet_ = new QLabel(rozet.toString(), ustSerit);
    renk::stilVer(
        rozet_, QStringLiteral(
                    "background:@yuzey;color:@onayMetin;border-radius:10px;padding:@boslukInce @boslukAra;"));
    satir->addWidget(rozet_);
  }
  dikey->addWidget(ustSerit);
  auto *govde = new QVBoxLayout;
  govde->setContentsMargins(tema::kenarlar(tema::Bosluk::rahat));
  if (icerik) govde->addWidget(icerik);
  dikey->addLayout(govde);
}

// ---------------------------------------------------------------- BeklemeRozeti

namespace {
class Donen : public QWidget {
 public:
  explicit Donen(QWidget *ust) : QWidget(ust) {
    setFixedSize(12, 12);
    auto *t = new QTimer(this);
    connect(t, &QTimer::timeout, this, [this] {
      aci_ = (aci_ + 30) % 360;
      update();
    });
    t->start(80);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(renk::marka(), 2));
    p.drawArc(QRectF(1, 1, 10, 10), -aci_ * 16, 270 * 16);
  }

 private:
  int aci_ = 0;
};
}  // namespace

BeklemeRozeti::BeklemeRozeti(const QString &etiket, bool tamam, QWidget *ust) : QFrame(ust) {
  setObjectName(QStringLiteral("BeklemeRozeti"));
  const QString m = QStringLiteral("@marka");
  renk::stilVer(this, QStringLiteral("#BeklemeRozeti{border:2px solid %1;border-radius:6px;background:%2;}")
                          .arg(m, tamam ? m : QStringLiteral("@saydam")));
  auto *satir = new QHBoxLayout(this);
  satir->setContentsMargins(tema::kenarlar(tema::Bosluk::ara, tema::Bosluk::dar));
  satir->setSpacing(tema::px(tema::Bosluk::kisa));
  if (!tamam) satir->addWidget(new Donen(this));
  etiket_ = new QLabel(tamam ? QStringLiteral("✓ ") + etiket : etiket, this);
  renk::stilVer(etiket_, QStringLiteral("font-size:@yaziKucuk;font-weight:600;color:%1;background:@saydam;")
                             .arg(tamam ? QStringLiteral("@markaUstu") : m));
  satir->addWidget(etiket_);
}

QString BeklemeRozeti::metin() const { return etiket_->text(); }

// ---------------------------------------------------------------- SayfaDugmeleri

SayfaDugmeleri::Plan SayfaDugmeleri::plan(int toplam, int sayfa) {
  Plan p;
  if (toplam < 1) return p;
  p.bos = false;
  const int n = (toplam + sayfaBoyu - 1) / sayfaBoyu;
  const int c = std::clamp(sayfa, 0, n - 1);
  p.gecerli = c;
  p.ozet = QStringLiteral("%1 kaydın %2–%3 arası")
               .arg(toplam)
               .arg(c * sayfaBoyu + 1)
               .arg(std::min(toplam, c * sayfaBoyu + sayfaBoyu));
  p.oklar = n > 1;
  if (!p.oklar) return p;
  p.oncekiAcik = c >= 1;
  p.sonrakiAcik = c < n - 1;
  QList<int> adaylar;
  for (int x : {0, n - 1, c - 1, c, c + 1})
    if (x >= 0 && x <= n - 1 && !adaylar.contains(x)) adaylar.append(x);
  std::sort(adaylar.begin(), adaylar.end());
  int onceki = -1;
  for (int x : adaylar) {
    if (onceki >= 0 && x - onceki > 1) p.numaralar.append(-1);
    p.numaralar.append(x);
    onceki = x;
  }
  return p;
}

SayfaDugmeleri::SayfaDugmeleri(int toplam, int sayfa, std::function<void(int)> secildi, QWidget *ust)
    : QWidget(ust), plan_(plan(toplam, sayfa)) {
  const Plan &p = plan_;
  auto *satir = new QHBoxLayout(this);
  satir->setContentsMargins(0, 0, 0, 0);
  satir->setSpacing(tema::px(tema::Bosluk::kisa));
  if (p.bos) {
    hide();
    return;
  }
  auto *ozet = new QLabel(p.ozet, this);
  ozet->setObjectName(QStringLiteral("ozet"));
  satir->addWidget(ozet);
  ozet_ = ozet;
  if (p.oklar) {
    auto dugme = [&](const QString &metin, bool acik, int hedef, bool dolu) {
      auto *b = new QPushButton(metin, this);
      b->setMinimumSize(36, 32);
      b->setEnabled(acik);
      if (dolu)
        renk::stilVer(
            b, QStringLiteral("QPushButton{background:%1;color:@markaUstu;border:none;border-radius:4px;}")
                   .arg(QStringLiteral("@marka")));
      else if (hedef >= 0)
        connect(b, &QPushButton::clicked, this, [secildi, hedef] {
          if (secildi) secildi(hedef);
        });
      satir->addWidget(b);
      return b;
    };
    dugme(QStringLiteral("‹ Önceki"), p.oncekiAcik, p.gecerli - 1, false);
    for (int x : p.numaralar) {
      if (x < 0)
        satir->addWidget(new QLabel(QStringLiteral("…"), this));
      else
        dugme(QString::number(x + 1), true, x == p.gecerli ? -1 : x, x == p.gecerli);
    }
    dugme(QStringLiteral("Sonraki ›"), p.sonrakiAcik, p.gecerli + 1, false);
  }
  satir->addStretch();
}

bool SayfaDugmeleri::yerindeGuncelle(int toplam, int sayfa) {
  Plan p = plan(toplam, sayfa);
  if (p.bos || plan_.bos || !ozet_ || p.oklar != plan_.oklar || p.gecerli != plan_.gecerli ||
      p.oncekiAcik != plan_.oncekiAcik || p.sonrakiAcik != plan_.sonrakiAcik ||
      p.numaralar != plan_.numaralar)
    return false;
  if (p.ozet != plan_.ozet) ozet_->setText(p.ozet);
  plan_ = std::move(p);
  return true;
}

// ---------------------------------------------------------------- OnayDugmesi, SaltOkunurAlan

OnayDugmesi::OnayDugmesi(QWidget *icerik, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("OnayDugmesi"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  if (icerik) l->addWidget(icerik);
}

bool OnayDugmesi::icinde(const QWidget *w) {
  for (; w; w = w->parentWidget())
    if (qobject_cast<const OnayDugmesi *>(w)) return true;
  return false;
}

SaltOkunurAlan::SaltOkunurAlan(QWidget *icerik, bool onaylarAcik, QWidget *ust)
    : QWidget(ust), icerik_(icerik), onaylarAcik_(onaylarAcik) {
  setObjectName(QStringLiteral("SaltOkunurAlan"));
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  if (icerik_) {
    l->addWidget(icerik_);
    if (!onaylarAcik_) {
      auto *etki = new QGraphicsOpacityEffect(icerik_);
      etki->setOpacity(0.9);
      icerik_->setGraphicsEffect(etki);
    }
  }
  // Watching the application lets the area cover elements that the page
  // adds later, without touching each of them.
  qApp->installEventFilter(this);
}

SaltOkunurAlan::~SaltOkunurAlan() { qApp->removeEventFilter(this); }

bool SaltOkunurAlan::icinde(const QObject *nesne) const {
  if (!icerik_ || !nesne || !nesne->isWidgetType()) return false;
  auto *w = static_cast<const QWidget *>(nesne);
  return w == icerik_ || icerik_->isAncestorOf(w);
}

bool SaltOkunurAlan::eventFilter(QObject *nesne, QEvent *olay) {
  switch (olay->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      if (!icinde(nesne)) return false;
      if (onaylarAcik_ && OnayDugmesi::icinde(static_cast<QWidget *>(nesne))) return false;
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      if (!icinde(nesne)) return false;
      // F5 still rebuilds the page (the panel's own shortcut).
      if (olay->type() != QEvent::ShortcutOverride && static_cast<QKeyEvent *>(olay)->key() == Qt::Key_F5)
        return false;
      return true;
    case QEvent::FocusIn:
      if (icinde(nesne)) {
        auto *w = static_cast<QWidget *>(nesne);
        w->setFocusPolicy(Qt::NoFocus);
        QTimer::singleShot(0, w, [w] { w->clearFocus(); });
      }
      return false;
    case QEvent::Polish:
      if (icinde(nesne)) static_cast<QWidget *>(nesne)->setFocusPolicy(Qt::NoFocus);
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- placeholders

YerTutucuSayfa::YerTutucuSayfa(const QString &baslik, QWidget *ust, Tur tur) : QWidget(ust) {
  setObjectName(QStringLiteral("YerTutucuSayfa"));
  const bool sayfa = tur == Tur::Sayfa;
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(sayfa ? tema::kenarlar(tema::Bosluk::bolum) : QMargins());
  if (!baslik.isEmpty()) {
    auto *b = new QLabel(baslik, this);
    b->setObjectName(QStringLiteral("baslik"));
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    renk::stilVer(b, sayfa ? QStringLiteral("font-size:@yaziBuyuk;font-weight:bold;")
                           : QStringLiteral("font-weight:bold;"));
    l->addWidget(b);
  }
  auto *m = new QLabel(
      sayfa ? QStringLiteral("Bu sayfa henüz hazır değil.") : QStringLiteral("Bu bölüm henüz hazır değil."),
      this);
  m->setObjectName(QStringLiteral("metin"));
  m->setWordWrap(true);
  renk::stilVer(m, sayfa ? QStringLiteral("color:@metinIkincil;font-size:@yaziGovde;")
                         : QStringLiteral("color:@metinIkincil;"));
  l->addWidget(m);
  if (sayfa) l->addStretch();
}

BosKatman::BosKatman(const QString &ad, QWidget *ust) : QWidget(ust) {
  setObjectName(ad);
  setFixedHeight(0);
  hide();
}

#include "bilesenler.moc"
