/*
 * Builds the shared parts of forms and lists: cards, pill buttons, message strips, labelled
 * inputs, table headers, a grid that follows the width, and date and time pickers. Colours come
 * from roles of the theme, and the code here adds sizes and corners. Inputs hand the user's
 * changes to a callback given by the caller. The grid measures and places its children with the
 * same routine, so the height it asks for agrees with the one it uses. The pickers are coroutines
 * that wait for a dialog and give no value when it is cancelled or the screen has gone.
 */
#include "ortak/stok/stok_ogeleri.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/temali_stil.h"
#include "ortak/stok/stok_ortak.h"
#include "platform/takvim_adlari.h"

namespace stok_ortak {

namespace {

using ogeler::golgeVer;
using ogeler::temaylaStil;

// Plain text keeps a label that contains "<" or "&" from being read as markup.
QLabel *alanEtiketi(const QString &metin, QWidget *ust) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(Qt::PlainText);
  l->setObjectName(QStringLiteral("alanEtiketi"));
  ogeler::rol(l, ogeler::Rol::metin, QStringLiteral("font-size:14px;"));
  return l;
}

// The label is already in the returned column, so what the caller adds next stands below it.
QVBoxLayout *etiketliSutun(QWidget *w, const QString &etiket) {
  auto *y = new QVBoxLayout(w);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(2);
  y->addWidget(alanEtiketi(etiket, w));
  return y;
}

// A picker's "Tamam" and "Vazgeç" under its content `y`, accepting or
// rejecting the dialog. The row is in the dialog's layout: a child left
// outside it keeps Qt's default 100×30 at the top left, over the content.
void tamamVazgec(QDialog *d, QVBoxLayout *y) {
  auto *kutu = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  y->addWidget(kutu);
  kutu->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
  kutu->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("tamam"));
  kutu->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
  kutu->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("vazgec"));
  QObject::connect(kutu, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(kutu, &QDialogButtonBox::rejected, d, &QDialog::reject);
}

}  // namespace

// ---------------------------------------------------------------- SKart

void SKart::icerik(QWidget *cocuk, QMargins ic) {
  // Shared by both constructors and run before the role is set. Without a child the card still
  // gets its layout and margins.
  setObjectName(QStringLiteral("sKart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(ic);
  if (cocuk) y->addWidget(cocuk);
}

SKart::SKart(QWidget *cocuk, QMargins ic, QWidget *ust, Cerceve cerceve)
    : QFrame(ust), golgeli_(true), cerceve_(cerceve) {
  icerik(cocuk, ic);
  // The settings card's surface and soft shadow, painted by the card
  // (paintEvent), and its border over the surface; the sheet keeps the
  // border's width so that the child stands where it did. The sizes are the
  // card's own, whatever name a screen gives it.
  if (cerceve == Cerceve::marka)
    ogeler::rol(this, ogeler::Rol::saydamKalinCerceve);
  else
    ogeler::rol(this, ogeler::Rol::saydamZemin, QStringLiteral("&{border:none;}"));
  // The surface is painted with the theme's colours in paintEvent, so a change of theme needs a
  // repaint of its own.
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
}

SKart::SKart(QWidget *cocuk, QMargins ic, ogeler::Rol dolgu, QWidget *ust) : QFrame(ust) {
  icerik(cocuk, ic);
  ogeler::rol(this, dolgu, QStringLiteral("&{border-radius:12px;}"));
}

void SKart::paintEvent(QPaintEvent *olay) {
  if (!golgeli_) {
    QFrame::paintEvent(olay);
    return;
  }
  // The surface has to be painted before the border, which would otherwise be covered. Both take
  // the same 12, so a change to one belongs in the other too.
  GolgeliKart::ciz(this, olay, 12);
  if (cerceve_ != Cerceve::marka) return;
  QPainter p(this);
  GolgeliKart::kenarCiz(&p, rect(), 12, tema::renk(tema::Rol::markaKenar), 2);
}

// ---------------------------------------------------------------- HapDugme

HapDugme::HapDugme(const QString &etiket, bool secili, std::function<void()> dokun, bool cizgili,
                   QWidget *ust)
    : QPushButton(etiket, ust), secili_(secili) {
  setObjectName(QStringLiteral("hapDugme"));
  setCheckable(false);
  setCursor(Qt::PointingHandCursor);
  // An outlined pill leaves its border to the role; the others switch it off explicitly.
  const QString olcu =
      QStringLiteral("QPushButton{border-radius:14px;padding:4px 12px;font-size:13px;font-weight:500;%1}")
          .arg(cizgili ? QString() : QStringLiteral("border:none;"));
  // Chosen has priority over outlined: a pill that is both gets the primary role.
  ogeler::rolVer(this, secili ? ogeler::Rol::birincil : (cizgili ? ogeler::Rol::sessiz : ogeler::Rol::yuzey),
                 olcu);
  // A pill without an action is disabled, so it does not look clickable while doing nothing.
  if (dokun)
    connect(this, &QPushButton::clicked, this, [dokun] { dokun(); });
  else
    setEnabled(false);
  // Raised only when neither chosen nor outlined.
  if (!secili && !cizgili) golgeVer(this);
  setProperty("cizgili", cizgili);
}

// Judged by the presence of an effect, not by a flag, so another graphics effect set on the pill
// would count as raised too.
bool HapDugme::kabarik() const { return graphicsEffect() != nullptr; }

// ---------------------------------------------------------------- MesajSeridi

MesajSeridi::MesajSeridi(const QString &metin, bool hata, QWidget *ust) : QWidget(ust) {
  setObjectName(QStringLiteral("mesajSeridi"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 8);
  etiket_ = new QLabel(metin, this);
  // A message can carry text from elsewhere, so it is shown literally, and wrapped below because
  // its length is not known.
  etiket_->setTextFormat(Qt::PlainText);
  etiket_->setWordWrap(true);
  ogeler::rol(etiket_, hata ? ogeler::Rol::hataKutusu : ogeler::Rol::basariKutusu,
              QStringLiteral("border-radius:6px;padding:8px 10px;"));
  y->addWidget(etiket_);
  setProperty("hata", hata);
}

// ---------------------------------------------------------------- TarihAlani

TarihAlani::TarihAlani(const QString &etiket, const QString &deger, std::function<void(QString)> degisti,
                       bool temizlenir, QWidget *ust)
    : QWidget(ust), deger_(deger), degisti_(std::move(degisti)) {
  // The field draws the value it was built with and does not change it afterwards. A choice or a
  // clearing goes to the callback, and the host has to build the field again to show the new date.
  setObjectName(QStringLiteral("tarihAlani"));
  auto *y = etiketliSutun(this, etiket);
  auto *satir = new QHBoxLayout;
  satir->setSpacing(4);
  alan_ = new QPushButton(this);
  alan_->setObjectName(QStringLiteral("tarihMetni"));
  const bool dolu = !deger_.isEmpty();
  alan_->setText(dolu ? trTarih(deger_) : QStringLiteral("gg.aa.yyyy"));
  // An empty field shows its placeholder in the hint colour.
  ogeler::rol(alan_, dolu ? ogeler::Rol::sessiz : ogeler::Rol::sessizIpucu,
              QStringLiteral("QPushButton{text-align:left;border-radius:4px;padding:4px 8px;}"));
  alan_->setProperty("bos", !dolu);
  connect(alan_, &QPushButton::clicked, this, [this] { bilesenler::arkada(sec(), this); });
  satir->addWidget(alan_, 1);
  // The place at the right holds either the clear button or the calendar sign; an empty field has
  // nothing to clear and gets the sign.
  if (temizlenir && dolu) {
    temizle_ = new QToolButton(this);
    temizle_->setObjectName(QStringLiteral("temizle"));
    temizle_->setText(QStringLiteral("✕"));
    temizle_->setToolTip(QStringLiteral("Temizle"));
    ogeler::rol(temizle_, ogeler::Rol::duz);
    connect(temizle_, &QToolButton::clicked, this, [this] {
      // The empty text stands for no date, the same form in which the constructor receives it.
      if (degisti_) degisti_(QString());
    });
    satir->addWidget(temizle_);
  } else {
    takvim_ = new QLabel(QStringLiteral("📅"), this);
    takvim_->setObjectName(QStringLiteral("takvim"));
    ogeler::rol(takvim_, ogeler::Rol::ikincil, QStringLiteral("font-size:16px;"));
    satir->addWidget(takvim_);
  }
  y->addLayout(satir);
}

QCoro::Task<> TarihAlani::sec() {
  QPointer<TarihAlani> ben(this);
  QDate bas = deger_.isEmpty() ? QDate() : gunOku(deger_);
  // An empty or unreadable value opens the calendar on today.
  if (!bas.isValid()) bas = QDate::currentDate();
  const auto secilen = co_await tarihSecici(this, bas, QDate(2000, 1, 1), QDate(2100, 1, 1));
  // The weak pointer is tested first, for the field may have been deleted while the calendar was
  // open. A cancelled choice leaves the host uninformed, so its date stays.
  if (!ben || !secilen) co_return;
  if (degisti_) degisti_(gunMetni(*secilen));
}

// ---------------------------------------------------------------- izgara

int izgaraSutunu(int genislik, int genis, int orta) {
  // With 4 wide and 2 middle columns, a width of 1100 gives 4, 800 gives 2 and 500 gives 1. The
  // lower bound of 1 matters because the column count is used as a divisor.
  if (genislik >= 1024) return std::max(1, genis);
  if (genislik >= 640) return std::max(1, orta);
  return 1;
}

double izgaraHucresi(int genislik, int sutun, double bosluk) {
  sutun = std::max(1, sutun);
  // The gaps lie between columns only: a width of 1000 with 3 columns and a gap of 12 gives (1000
  // - 24) / 3, about 325.33.
  return (genislik - (sutun - 1) * bosluk) / sutun;
}

IzgaraDuzeni::IzgaraDuzeni(int genis, int orta, double bosluk, QWidget *ust)
    : QLayout(ust), genis_(genis), orta_(orta), bosluk_(bosluk) {
  setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items, and the base class does not delete them. The loop ends when takeAt
// returns null for the empty list.
IzgaraDuzeni::~IzgaraDuzeni() {
  while (QLayoutItem *o = takeAt(0)) delete o;
}

QLayoutItem *IzgaraDuzeni::takeAt(int i) {
  // Qt walks a layout by index until it gets null, so an index out of range is an expected call
  // and not an error.
  if (i < 0 || i >= ogeler_.size()) return nullptr;
  return ogeler_.takeAt(i);
}

QSize IzgaraDuzeni::sizeHint() const {
  // Before the first placement there is no width to measure with, so 1024 is assumed, the smallest
  // width that gets the wide column count.
  const int g = geometry().width() > 0 ? geometry().width() : 1024;
  return {g, heightForWidth(g)};
}

// No minimum is asked for, so the container can become narrower than its children would like and
// the column count can fall.
QSize IzgaraDuzeni::minimumSize() const { return {0, 0}; }

// A dry run of the placement: the children are measured at this width but not moved.
int IzgaraDuzeni::heightForWidth(int genislik) const { return yerlestir(QRect(0, 0, genislik, 0), false); }

void IzgaraDuzeni::setGeometry(const QRect &r) {
  QLayout::setGeometry(r);
  yerlestir(r, true);
}

// Fills the rows from left to right and returns the total height. Each row is as high as its
// highest cell: with cells of 40 and 60 and a gap of 12, the next row starts 72 below. Without
// visible children the height is 0.
int IzgaraDuzeni::yerlestir(const QRect &r, bool uygula) const {
  const int sutun = izgaraSutunu(r.width(), genis_, orta_);
  const double hucre = izgaraHucresi(r.width(), sutun, bosluk_);
  double y = r.y();
  int satirYuksekligi = 0;
  int i = 0;
  for (QLayoutItem *o : ogeler_) {
    // A hidden child takes no cell. The position counts only the shown ones, so the following
    // children move up and leave no hole.
    if (o->isEmpty()) continue;
    const int k = i % sutun;
    // The row is closed when the next child arrives, not after its last cell, so no gap is added
    // below the final row.
    if (k == 0 && i > 0) {
      y += satirYuksekligi + bosluk_;
      satirYuksekligi = 0;
    }
    // The cell's width is rounded down, but its left edge is computed from the exact width so that
    // rounding errors do not add up. With 325.33 and a gap of 12 the third column starts at 675
    // and ends at 675 + 325 = 1000, the full width.
    const int g = int(std::floor(hucre));
    // Wrapped text gets higher as the cell gets narrower, so such a child is asked for its height
    // at this width.
    const int h = o->hasHeightForWidth() ? o->heightForWidth(g) : o->sizeHint().height();
    if (uygula)
      o->setGeometry(QRect(int(std::lround(r.x() + k * (hucre + bosluk_))), int(std::lround(y)), g, h));
    satirYuksekligi = std::max(satirYuksekligi, h);
    ++i;
  }
  // The start is subtracted again, since the result is a height and not a position in the parent.
  return int(std::lround(y + satirYuksekligi - r.y()));
}

QWidget *izgara(const QList<QWidget *> &cocuklar, int genis, int orta, double bosluk, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("izgara"));
  auto *d = new IzgaraDuzeni(genis, orta, bosluk, w);
  // Adding a child also makes it a child of the new container, which deletes it with itself.
  for (QWidget *c : cocuklar) d->addWidget(c);
  return w;
}

// ---------------------------------------------------------------- inputs

void girdi(QLineEdit *alan, const QString &ipucu, const std::optional<QString> &etiket) {
  // Qt has no floating label: the label stands in the field while it is
  // empty, and as its tooltip.
  if (etiket) {
    // With a label, the separate hint is not used; the label takes the placeholder's place.
    alan->setPlaceholderText(*etiket);
    alan->setToolTip(*etiket);
    alan->setProperty("etiket", *etiket);
  } else {
    alan->setPlaceholderText(ipucu);
  }
  ogeler::rol(alan, ogeler::Rol::koyuCerceveliGirdi,
              QStringLiteral("QLineEdit{border-radius:4px;padding:4px 6px;}"));
}

QWidget *etiketliKutu(const QString &etiket, QLineEdit *alan, std::function<void(QString)> degis,
                      const QString &ipucu, bool sayi, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("etiketliKutu"));
  auto *y = etiketliSutun(w, etiket);
  if (!alan) alan = new QLineEdit(w);
  // A field that the caller passes in may still belong to an earlier box; taking it over here
  // keeps it from being deleted with that one.
  alan->setParent(w);
  girdi(alan, ipucu);
  // The hints only steer an on-screen keyboard. They do not check the input, so the callback can
  // receive text that is not a number.
  alan->setInputMethodHints(sayi ? (Qt::ImhFormattedNumbersOnly | Qt::ImhPreferNumbers) : Qt::ImhNone);
  // Reacts to the user's typing and not to text set by code. The box is the context, so for a
  // field that is kept and moved on, the callback ends when this box is deleted.
  if (degis) QObject::connect(alan, &QLineEdit::textEdited, w, [degis](const QString &t) { degis(t); });
  y->addWidget(alan);
  // A field the caller keeps between drawings comes hidden from its last
  // place: in its new box it is shown.
  alan->show();
  return w;
}

QWidget *etiketliSecim(const QString &etiket, const QVariant &deger, const QList<Secenek> &secenekler,
                       std::function<void(QVariant)> degisti, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("etiketliSecim"));
  auto *y = etiketliSutun(w, etiket);
  auto *k = new QComboBox(w);
  k->setObjectName(etiket + deger.toString());
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The width rests on a fixed minimum of 8 characters and not on the longest option, so a long
  // name cannot push the form wider.
  k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  k->setMinimumContentsLength(8);
  // Stays -1 if the value is invalid or not among the options; the box then shows no choice
  // instead of silently taking the first.
  int secili = -1;
  for (const Secenek &s : secenekler) {
    k->addItem(s.second, s.first);
    if (deger.isValid() && s.first == deger) secili = k->count() - 1;
  }
  k->setCurrentIndex(secili);
  ogeler::rol(k, ogeler::Rol::koyuCerceveliGirdi,
              QStringLiteral("QComboBox{border-radius:4px;padding:4px 6px;}"));
  // This signal comes from a choice by the user, so setting the index above does not call back. It
  // also comes when the same option is picked again.
  QObject::connect(k, &QComboBox::activated, w, [k, degisti](int i) {
    if (degisti && i >= 0) degisti(k->itemData(i));
  });
  y->addWidget(k);
  return w;
}

QPushButton *kucukDugme(const QString &etiket, std::function<void()> basildi, bool dolu,
                        std::optional<ogeler::Rol> rol, QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setObjectName(QStringLiteral("kucukDugme"));
  // A role given by the caller wins; the filled or quiet look is the default without one.
  ogeler::rolVer(b, rol.value_or(dolu ? ogeler::Rol::birincil : ogeler::Rol::sessiz),
                 QStringLiteral("QPushButton{font-size:12px;padding:2px 8px;border-radius:4px;}"));
  // Like the pill, a button without an action is disabled.
  if (basildi)
    QObject::connect(b, &QPushButton::clicked, b, [basildi] { basildi(); });
  else
    b->setEnabled(false);
  return b;
}

QWidget *tabloBasi(const QList<Sutun> &sutunlar, QWidget *ust) {
  auto *w = new QFrame(ust);
  w->setObjectName(QStringLiteral("tabloBasi"));
  // The name in the selector matters: QLabel is a QFrame too, so a rule for the bare type would
  // also reach the titles inside.
  ogeler::rolVer(w, ogeler::Rol::zemin, QStringLiteral("QFrame#tabloBasi{border-radius:0;}"));
  auto *h = new QHBoxLayout(w);
  h->setContentsMargins(8, 6, 8, 6);
  for (const auto &[baslik, esnek, hiza] : sutunlar) {
    auto *l = new QLabel(baslik, w);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(hiza | Qt::AlignVCenter);
    ogeler::rolVer(l, ogeler::Rol::ikincil, QStringLiteral("font-size:12px;"));
    // The column's width is its weight's share, whatever its title: a title
    // of two words that does not fit goes on two lines rather than be cut.
    l->setWordWrap(true);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The weight is the layout's stretch: weights 3 and 1 share the width left after margins and
    // spacing as three quarters and one quarter. Rows line up with the titles if they use the same
    // weights and margins.
    h->addWidget(l, esnek);
  }
  return w;
}

void kutu(QFrame *cerceve) {
  // A hairline rather than the cards' drop shadow: a shadow effect draws its
  // widget whole offscreen and blurs it on every repaint, and a table box
  // holds every row (a row's change in 500 cost seconds).
  if (cerceve->objectName().isEmpty()) cerceve->setObjectName(QStringLiteral("stokKutusu"));
  ogeler::rol(cerceve, ogeler::Rol::listeKutusu,
              QStringLiteral("#%1{border-radius:12px;}").arg(cerceve->objectName()));
}

QPushButton *baglanti(const QString &etiket, std::function<void()> dokun, double boyut,
                      std::optional<ogeler::Rol> rol, QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setObjectName(QStringLiteral("baglanti"));
  b->setCursor(Qt::PointingHandCursor);
  ogeler::rol(b, rol.value_or(ogeler::Rol::baglanti),
              QStringLiteral("QPushButton{font-size:%1px;text-decoration:underline;border:none;padding:0;}")
                  .arg(QString::number(boyut)));
  // Unlike the small button, a link without an action stays enabled and a click does nothing.
  if (dokun) QObject::connect(b, &QPushButton::clicked, b, [dokun] { dokun(); });
  return b;
}

// ---------------------------------------------------------------- pickers

QCoro::Task<std::optional<QDate>> tarihSecici(QWidget *ekran, QDate baslangic, QDate enAz, QDate enCok) {
  // The dialog is a child of the screen and goes with it, so this pointer has to be asked after
  // the wait before a result is given.
  QPointer<QWidget> e(ekran);
  auto *d = new QDialog(ekran);
  d->setObjectName(QStringLiteral("tarihSec"));
  auto *y = new QVBoxLayout(d);
  auto *takvim = new QCalendarWidget(d);
  takvim_adlari::turkce(takvim);
  takvim->setObjectName(QStringLiteral("takvim"));
  takvim->setDateRange(enAz, enCok);
  takvim->setSelectedDate(baslangic);
  y->addWidget(takvim);
  tamamVazgec(d, y);
  // A double click or Enter on a day accepts at once, without the "Tamam" button.
  QObject::connect(takvim, &QCalendarWidget::activated, d, &QDialog::accept);
  QPointer<QCalendarWidget> t(takvim);
  QDate secilen;
  // The day is copied at the moment of acceptance, so the calendar need not be read after the
  // wait. The variable lives in the coroutine's frame, which stays in place while the dialog is
  // awaited.
  QObject::connect(d, &QDialog::accepted, d, [t, &secilen] {
    if (t) secilen = t->selectedDate();
  });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  // Closing the dialog in another way leaves the day invalid, and the caller gets no value instead
  // of the starting day.
  if (!e || sonuc != QDialog::Accepted || !secilen.isValid()) co_return std::nullopt;
  co_return secilen;
}

QCoro::Task<std::optional<QTime>> saatSecici(QWidget *ekran, QTime baslangic) {
  QPointer<QWidget> e(ekran);
  auto *d = new QDialog(ekran);
  d->setObjectName(QStringLiteral("saatSec"));
  auto *y = new QVBoxLayout(d);
  auto *saat = new QTimeEdit(baslangic, d);
  saat->setObjectName(QStringLiteral("saat"));
  saat->setDisplayFormat(QStringLiteral("HH:mm"));
  y->addWidget(saat);
  tamamVazgec(d, y);
  QPointer<QTimeEdit> s(saat);
  QTime secilen;
  // As with the date, the time is taken on acceptance and kept in the coroutine's frame.
  QObject::connect(d, &QDialog::accepted, d, [s, &secilen] {
    if (s) secilen = s->time();
  });
  const int sonuc = co_await bilesenler::diyalogBekle(d);
  if (!e || sonuc != QDialog::Accepted || !secilen.isValid()) co_return std::nullopt;
  co_return secilen;
}

// Asks for the day first and then for the time. Cancelling either one drops the whole choice, so
// the caller does not get a day with a time that was not confirmed.
QCoro::Task<std::optional<QDateTime>> tarihSaatSec(QWidget *ekran, QDateTime baslangic) {
  QPointer<QWidget> e(ekran);
  const auto gun = co_await tarihSecici(ekran, baslangic.date(), QDate(2024, 1, 1), QDate(2100, 1, 1));
  // The screen is tested before the second dialog, which would otherwise be given a deleted
  // parent.
  if (!gun || !e) co_return std::nullopt;
  // The seconds are cut from the start and set to zero in the result: 14:35:20 opens as 14:35 and,
  // if left unchanged, comes back as 14:35:00 in the system's time zone.
  const auto saat = co_await saatSecici(ekran, QTime(baslangic.time().hour(), baslangic.time().minute()));
  if (!saat || !e) co_return std::nullopt;
  co_return QDateTime(*gun, QTime(saat->hour(), saat->minute(), 0), QTimeZone::systemTimeZone());
}

}  // namespace stok_ortak
