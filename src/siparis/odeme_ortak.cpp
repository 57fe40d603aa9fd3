/*
 * Shared building blocks for the payment screens: typed amounts and times turned into values and
 * text, the list of payment kinds, a frame whose body can be swapped, and a wrapping row of kind
 * chips. A box calls odemeKutusuKur once, then for each redraw builds a fresh body and passes it
 * to govdeDegistir. The kinds arrive asynchronously through a callback, which is skipped when the
 * box is gone by then. The chips hold no choice of their own; the owner keeps it and draws them
 * anew.
 */
#include "siparis/odeme_ortak.h"

#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "veri/firma.h"
#include "zemvar/para.h"

namespace siparisler {
namespace detail {

double sayi(const QString &metin) {
  const auto d = para::virgulluOku(metin);
  return d && *d >= 0 ? *d : 0;
}

double yuvarla(double x) { return para::yuvarla(x); }

double yuvarla3(double x) { return para::yuvarla(x, 3); }

// The two-digit year is put together by hand from year % 100 padded with a zero, so 2025 gives
// "25" and 2005 gives "05".
QString tarihSaat(std::optional<qint64> ms) {
  const QDateTime z = QDateTime::fromMSecsSinceEpoch(ms.value_or(0));
  return z.toString(QStringLiteral("dd.MM.")) +
         QStringLiteral("%1").arg(z.date().year() % 100, 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
         z.toString(QStringLiteral("HH:mm"));
}

QString saat(std::optional<qint64> ms) {
  return QDateTime::fromMSecsSinceEpoch(ms.value_or(0)).toString(QStringLiteral("HH:mm"));
}

// A value without a whole number ends up as time 0 and prints the epoch's local clock time, 02:00
// in a UTC+2 zone. A caller that wants a blank has to test the value first.
QString saat(const Json &ms) { return saat(json::tamSayiMi(ms)); }

// The first occurrence wins, so `ilkler` keep their places at the front. "Nakit", "Kredi Kartı"
// joined with "Kredi Kartı", "Havale" gives three kinds. The comparison is exact, so a different
// letter case counts as another kind.
QStringList odemeSekilleriBirlestir(const QStringList &ilkler, const QStringList &kendi) {
  QStringList sonuc;
  for (const QString &s : ilkler + kendi)
    if (!sonuc.contains(s)) sonuc << s;
  return sonuc;
}

// `firma` is taken by value because the coroutine's frame must own it across the wait. A failed
// read ends here and does not reach the caller.
QCoro::Task<QStringList> odemeSekilleri(QString firma) {
  const QStringList ilkler{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
  try {
    const SecimListeleri s = co_await Firma::secimListeleri(firma);
    co_return odemeSekilleriBirlestir(ilkler, s.odeme);
  } catch (...) {
    // The built-in payment kinds stand alone.
    co_return ilkler;
  }
}

QVBoxLayout *odemeKutusuKur(QFrame *kutu, const QString &ad, tema::OgeRolu rol, const QString &olcu,
                            QWidget *&govde, const QString &firma,
                            std::function<void(QStringList)> sekillerGeldi) {
  kutu->setObjectName(ad);
  ogeler::rol(kutu, rol, olcu);
  auto *kok = new QVBoxLayout(kutu);
  kok->setContentsMargins(12, 12, 12, 12);
  govde = new QWidget(kutu);
  kok->addWidget(govde);
  // The lambda captures nothing and gets all it needs as parameters: those are kept in the
  // coroutine's frame, while captures would die with the temporary lambda.
  bilesenler::arkada(
      [](QPointer<QWidget> ben, QString firma, std::function<void(QStringList)> geldi) -> QCoro::Task<> {
        const QStringList l = co_await odemeSekilleri(firma);
        if (ben && geldi) geldi(l);
      }(QPointer<QWidget>(kutu), firma, std::move(sekillerGeldi)),
      kutu);
  return kok;
}

// `govde` must be in `kok` when this is called. replaceWidget hands back the old layout item,
// which is deleted here; the old widget is a separate object. It goes through deleteLater because
// the redraw may have been started by a click on a button inside it, whose handler is still
// running.
void govdeDegistir(QVBoxLayout *kok, QWidget *&govde, QWidget *yeni) {
  delete kok->replaceWidget(govde, yeni);
  yeni->show();
  govde->hide();
  govde->deleteLater();
  govde = yeni;
}

QLabel *hataYazisi(const QString &metin, QWidget *ust) {
  auto *h = new QLabel(metin, ust);
  h->setObjectName(QStringLiteral("hata"));
  h->setWordWrap(true);
  ogeler::rol(h, ogeler::Rol::hata);
  return h;
}

namespace {

// Chips that wrap to the next row when the width runs out.
class CipDuzeni : public QLayout {
 public:
  CipDuzeni(QWidget *ust, int aralik) : QLayout(ust), aralik_(aralik) { setContentsMargins(0, 0, 0, 0); }
  // QLayout does not free its items, so they are taken out and deleted until takeAt gives null.
  // The chips themselves belong to the parent widget.
  ~CipDuzeni() override {
    while (QLayoutItem *o = takeAt(0)) delete o;
  }
  void addItem(QLayoutItem *o) override { ogeler_.append(o); }
  int count() const override { return ogeler_.size(); }
  // value() gives null past the end, the sign by which Qt's layout code stops its walk.
  QLayoutItem *itemAt(int i) const override { return ogeler_.value(i); }
  QLayoutItem *takeAt(int i) override { return i >= 0 && i < ogeler_.size() ? ogeler_.takeAt(i) : nullptr; }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  // A dry run of the same placement, so the height reported for a width matches what setGeometry
  // later does.
  int heightForWidth(int w) const override { return yerlestir(QRect(0, 0, w, 0), false); }
  QSize sizeHint() const override { return minimumSize(); }
  // The widest and tallest single chip decide, so the row can shrink to one chip per line.
  QSize minimumSize() const override {
    QSize s;
    for (auto *o : ogeler_) s = s.expandedTo(o->minimumSize());
    return s;
  }
  void setGeometry(const QRect &r) override {
    QLayout::setGeometry(r);
    yerlestir(r, true);
  }

 private:
  // Places the chips from left to right and returns the height used. With width 200, gap 8 and
  // three chips of 90 by 30, the second starts at 98 and ends at 188; the third would end at 286,
  // so it opens a second row and the height is 30 + 8 + 30 = 68.
  int yerlestir(const QRect &r, bool uygula) const {
    int x = r.x(), y = r.y(), satir = 0;
    for (auto *o : ogeler_) {
      const QSize s = o->sizeHint();
      // QRect::right() is one less than the true edge, hence the + 1. A chip wider than the whole
      // row stays on the row it opens, since `satir` is still 0 there.
      if (x + s.width() > r.right() + 1 && satir > 0) {
        x = r.x();
        y += satir + aralik_;
        satir = 0;
      }
      if (uygula) o->setGeometry(QRect(QPoint(x, y), s));
      x += s.width() + aralik_;
      satir = qMax(satir, s.height());
    }
    return y + satir - r.y();
  }
  QList<QLayoutItem *> ogeler_;
  int aralik_;
};

}  // namespace

QWidget *sekilSecimi(const QStringList &sekiller, const std::optional<QString> &secili,
                     std::function<void(const QString &)> secildi, QWidget *ust) {
  auto *kap = new QWidget(ust);
  kap->setObjectName(QStringLiteral("sekilSecimi"));
  auto *d = new CipDuzeni(kap, 8);
  for (const QString &s : sekiller) {
    auto *c = new QPushButton(s, kap);
    c->setObjectName(QStringLiteral("sekil:") + s);
    c->setCheckable(true);
    c->setChecked(secili && *secili == s);
    c->setCursor(Qt::PointingHandCursor);
    ogeler::rol(c, c->isChecked() ? ogeler::Rol::markaCipi : ogeler::Rol::secimCipi,
                QStringLiteral("QPushButton{border-radius:8px;padding:6px 12px;font-weight:600;}"));
    // `secildi` may replace the body that holds this chip, so nothing touches the chip after the
    // call.
    QObject::connect(c, &QPushButton::clicked, kap, [secildi, s, c] {
      c->setChecked(!c->isChecked());  // the owner redraws with the new choice
      if (secildi) secildi(s);
    });
    d->addWidget(c);
  }
  return kap;
}

}  // namespace detail

}  // namespace siparisler
