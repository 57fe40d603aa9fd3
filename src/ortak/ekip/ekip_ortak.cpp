/*
 * Shared helpers of the team screens: text and time formatting, lookups passed on to the data
 * layer, tap buttons, a card and a time field. The buttons and the time field do not own the state
 * they show; they report a tap or an edit through a callback and wait for their owner to supply
 * the new state. Typed times pass through saatBicimle, while saatDakika turns a finished time into
 * minutes and refuses an incomplete one.
 */
#include "ortak/ekip/ekip_ortak.h"

#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/kart.h"
#include "platform/json.h"
#include "platform/json_haritalari.h"
#include "tema/mesai_renkleri.h"
#include "tema/tema.h"
#include "veri/calisan_bolumleri.h"
#include "veri/isletme_profili.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace ekip_ortak {

QLabel *ekipYazi(const QString &metin, ogeler::Rol rol, QWidget *ust, const QString &olcu, bool sar) {
  return ogeler::duzYazi(metin, ust, rol, olcu, sar);
}

QFrame *ayrac(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kart, QStringLiteral("max-height:1px;border:none;"));
  return c;
}

QList<Json> nesneler(const Json &liste) { return json::haritalar(liste); }

// Compares the dates as text, which works only for the zero-padded year-month-day form that
// calisanlar::gun writes. With "2025-03-10" as today the limit is "2025-12-31", so "2026-01-01" is
// out. There is no lower limit: past dates pass.
bool ufukIcinde(const QString &tarih, const QString &bugun) {
  return tarih <= bugun.left(4) + QStringLiteral("-12-31");
}

QString sayiMetni(double x) {
  if (!std::isfinite(x)) return QStringLiteral("0");
  QString t;
  if (x == std::floor(x))
    t = QString::number(x, 'f', 0);
  else if (x * 10 == std::floor(x * 10))
    t = QString::number(x, 'f', 1);
  else
    t = QString::number(x, 'f', 2);
  // Negative zero counts as a whole number above and could otherwise keep its sign.
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Minutes since midnight, or nothing unless the text is one or two hour digits, a colon and
// exactly two minute digits. "9:05" gives 9 * 60 + 5 = 545, while "9:5" and "24:00" are refused.
std::optional<int> saatDakika(const QString &metin) {
  const int iki = int(metin.indexOf(QLatin1Char(':')));
  if (iki < 1 || iki > 2 || metin.size() != iki + 3) return std::nullopt;
  // Checked by hand because toInt would also accept a sign, as in "+9:30".
  for (int i = 0; i < metin.size(); ++i)
    if (i != iki && !(metin[i] >= QLatin1Char('0') && metin[i] <= QLatin1Char('9'))) return std::nullopt;
  const int sa = metin.left(iki).toInt();
  const int dk = metin.mid(iki + 1).toInt();
  if (sa > 23 || dk > 59) return std::nullopt;
  return sa * 60 + dk;
}

// Keeps the first four digits and puts the colon after the second: "0930" becomes "09:30". The
// colon appears only from the third digit on, so deleting back from "09:3" leaves "09" and not a
// colon that returns at each key. The result may be no valid time; "930" becomes "93:0", which
// saatDakika refuses.
QString saatBicimle(const QString &yazilan) {
  QString rakam;
  for (const QChar c : yazilan)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && rakam.size() < 4) rakam += c;
  return rakam.size() > 2 ? rakam.left(2) + QLatin1Char(':') + rakam.mid(2) : rakam;
}

void bolumAdlariniUnut() { calisan_bolumleri::unut(); }

QCoro::Task<BolumAdlari> ekipBolumAdlari(QString kod) {
  return calisan_bolumleri::bolumAdlari(std::move(kod));
}

// Gives the raw data of the known profile. An unknown profile and a failed read look the same to
// the caller.
QCoro::Task<std::optional<Json>> ekipIsProfili(QString kod) {
  std::optional<IsletmeProfili> p;
  try {
    p = co_await isletme_profili::bilinen(kod);
  } catch (...) {
    // A failed read is no profile; the next caller asks again.
    co_return std::nullopt;
  }
  if (!p) co_return std::nullopt;
  co_return p->ham;
}

namespace {
// A checkable button of the team screens, with the hand over it when it
// can be tapped.
QPushButton *secilir(const QString &etiket, bool secili, bool dokunulur, QWidget *ust) {
  auto *b = new QPushButton(etiket, ust);
  b->setCheckable(true);
  b->setChecked(secili);
  b->setCursor(dokunulur ? Qt::PointingHandCursor : Qt::ArrowCursor);
  return b;
}

// A tap turns the check back and only reports: the button's look is its
// owner's, drawn again from the owner's state. Without `dokun` the button
// is off.
void dokunusBagla(QPushButton *b, std::function<void()> dokun) {
  if (dokun)
    QObject::connect(b, &QPushButton::clicked, b, [b, dokun] {
      // Qt has already flipped a checkable button when clicked arrives, so negating restores the
      // owner's state. It comes before the callback, which may lead the owner to replace the
      // button.
      b->setChecked(!b->isChecked());
      dokun();
    });
  else
    b->setEnabled(false);
}

// Writes the alpha too; without it the soft fill of a selected pill would turn solid.
QString ekipRenkAdi(const QColor &c) { return c.name(QColor::HexArgb); }
}  // namespace

QPushButton *ekipHap(const QString &etiket, bool secili, std::function<void()> dokun, int yazi, bool yumusak,
                     QWidget *ust) {
  // The callback is tested here and again for the role, so it may be moved from only in the last
  // step.
  auto *b = secilir(etiket, secili, bool(dokun), ust);
  const QString olcu = QStringLiteral("font-size:%1px;padding:4px 12px;border-radius:14px;").arg(yazi);
  if (secili)
    ogeler::rol(b, yumusak ? ogeler::Rol::cizgili : ogeler::Rol::birincil, olcu);
  else
    ogeler::rol(b, dokun ? ogeler::Rol::sessiz : ogeler::Rol::sonukBaglanti, olcu);
  dokunusBagla(b, std::move(dokun));
  return b;
}

QPushButton *ekipHap(const QString &etiket, bool secili, std::function<void()> dokun, const QColor &renk,
                     const HapEki &ek, int yazi, bool yumusak, QWidget *ust) {
  auto *b = secilir(etiket + ek.metin, secili, bool(dokun), ust);
  // An unselected pill keeps the plain fill. A selected one takes its own colour, thinned to a
  // tenth when soft so that text in the same colour stays readable on it.
  QColor zemin = mesai_renkleri::parlak();
  if (secili) {
    zemin = renk;
    if (yumusak) zemin.setAlphaF(0.1);
  }
  const QColor kenar = secili ? renk : tema::renk(tema::Rol::metinSonuk);
  // The order matters: a pill without a callback gets the pale text even when it is selected.
  const QColor yaziR = !dokun    ? mesai_renkleri::etiketAcik()
                       : !secili ? mesai_renkleri::hucreYazi()
                       : yumusak ? renk
                                 : mesai_renkleri::parlak();
  if (!ek.metin.isEmpty()) b->setProperty("ek", ek.metin);
  // The first arg call fills %1 to %3 in one go, which leaves %4 for the font size in the second.
  b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;border-radius:12px;"
                                  "padding:3px 10px;font-size:%4px;}")
                       .arg(ekipRenkAdi(zemin), ekipRenkAdi(kenar), ekipRenkAdi(yaziR))
                       .arg(yazi));
  dokunusBagla(b, std::move(dokun));
  return b;
}

QPushButton *ekipDugme(const QString &etiket, bool secili, std::function<void()> dokun, const QColor &renk,
                       std::optional<QColor> cerceve, std::optional<QColor> yaziRengi, QWidget *ust) {
  auto *b = secilir(etiket, secili, bool(dokun), ust);
  // The optional frame and text colours count only while the button is unselected; selection
  // replaces both, and a missing callback overrides the text colour in either state.
  const QColor zemin = secili ? renk : mesai_renkleri::parlak();
  const QColor kenar = secili ? renk : cerceve.value_or(tema::renk(tema::Rol::kenarKoyu));
  const QColor yazi = !dokun   ? mesai_renkleri::etiketAcik()
                      : secili ? mesai_renkleri::parlak()
                               : yaziRengi.value_or(mesai_renkleri::hucreYazi());
  b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;color:%3;border-radius:4px;"
                                  "padding:4px 10px;font-size:13px;}")
                       .arg(ekipRenkAdi(zemin), ekipRenkAdi(kenar), ekipRenkAdi(yazi)));
  dokunusBagla(b, std::move(dokun));
  return b;
}

}  // namespace ekip_ortak

// The card has two forms, fixed at construction by kenar_: with a border colour the style sheet
// draws it, without one paintEvent does. The child may be null, which leaves an empty card.
EkipKart::EkipKart(QWidget *cocuk, QMargins ic, std::optional<QColor> kenar, QWidget *ust)
    : QFrame(ust), kenar_(std::move(kenar)) {
  setObjectName(QStringLiteral("EkipKart"));
  auto *d = new QVBoxLayout(this);
  if (cocuk) d->addWidget(cocuk);
  if (kenar_) {
    ogeler::rol(this, ogeler::Rol::yuzey,
                QStringLiteral("border-radius:10px;border:1px solid %1;").arg(tema::css(*kenar_)));
    d->setContentsMargins(ic);
    return;
  }
  // The surface and the shadow are painted by the card (paintEvent): a shadow
  // effect would render the whole card and blur it on every repaint of
  // anything in it. A sheet of a page above gives it no background or frame.
  ogeler::rol(this, ogeler::Rol::saydamZemin,
              QStringLiteral("QFrame#EkipKart{border-radius:10px;border-width:0;}"));
  // The painted form takes nothing from a style sheet that would refresh it, so a theme change has
  // to ask for a repaint.
  connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this, [this] { update(); });
  // Adds the shadow's width to the inner margins, so the child stays clear of the strip where the
  // shadow is drawn.
  d->setContentsMargins(ic + golgeKenari());
}

void EkipKart::paintEvent(QPaintEvent *olay) {
  if (kenar_) {
    QFrame::paintEvent(olay);
    return;
  }
  GolgeliKart::ciz(this, olay, 10);
}

// The border colour is looked up once, here, and then kept in kenar_.
EkipKart::EkipKart(QWidget *cocuk, QMargins ic, bool kenarli, QWidget *ust)
    : EkipKart(cocuk, ic, kenarli ? std::optional(tema::renk(tema::Rol::kenar)) : std::nullopt, ust) {}

EkipSaatKutusu::EkipSaatKutusu(const QString &deger, std::function<void(QString)> degisti, bool kapali,
                               int genislik, QWidget *ust, const QString &etiket)
    : QLineEdit(deger, ust), degisti_(std::move(degisti)), deger_(deger) {
  setPlaceholderText(QStringLiteral("SS:DD"));
  setInputMethodHints(Qt::ImhDigitsOnly);
  setFixedWidth(genislik);
  if (!etiket.isEmpty()) {
    setAccessibleName(etiket);
    setToolTip(etiket);
  }
  kapaliAyarla(kapali);
  // textEdited fires for the user's typing only, so a value set through degerVer does not come
  // back through the callback.
  connect(this, &QLineEdit::textEdited, this, &EkipSaatKutusu::duzenle);
}

void EkipSaatKutusu::kapaliAyarla(bool kapali) {
  // Styled once per state: the weekly editor sets every field at each change.
  const QVariant onceki = property("kapaliMi");
  // The property is missing on the first call from the constructor, so that call always applies
  // the style.
  if (onceki.isValid() && onceki.toBool() == kapali) return;
  setProperty("kapaliMi", kapali);
  setEnabled(!kapali);
  setReadOnly(kapali);
  if (kapali) {
    ogeler::rol(this, ogeler::Rol::sonuk, QStringLiteral("font-size:12px;"));
    return;
  }
  // Reopening has to remove the faded role first; the style is then polished again because rules
  // that depend on a property are not re-evaluated when it changes.
  if (!ogeler::rolu(this).isEmpty()) {
    setProperty("rol", QVariant());
    style()->unpolish(this);
    style()->polish(this);
  }
  tema::stilVer(this, QStringLiteral("font-size:12px;"));
}

void EkipSaatKutusu::duzenle(const QString &yazilan) {
  if (icte_) return;
  const QString yeni = ekip_ortak::saatBicimle(yazilan);
  icte_ = true;
  if (yeni != yazilan) setText(yeni);
  // The formatted text with the caret at its end.
  setCursorPosition(int(yeni.size()));
  icte_ = false;
  // Called last, when the text and caret are final and icte_ is cleared, so the owner may set the
  // field from inside it.
  if (degisti_) degisti_(yeni);
}

// deger_ holds the last value the owner gave, not what was typed. If that was "09:00" and the user
// has reached "10:3", a redraw that repeats "09:00" leaves the typing alone; only a new value
// replaces it. Equal text is not set again, which keeps the caret in place.
void EkipSaatKutusu::degerVer(const QString &deger) {
  if (deger != deger_ && deger != text()) setText(deger);
  deger_ = deger;
}

namespace calisanlar {

// Minutes past what a count holds (or not finite) read as none.
QString sure(double dakika) {
  // Splits the whole minutes into hours and a remainder: 125 gives "2 sa 5 dk".
  const qint64 tam = json::tamKisim(dakika).value_or(0);
  qint64 dk = tam % 60;
  if (dk < 0) dk += 60;
  return QString::number(tam / 60) + QStringLiteral(" sa ") + QString::number(dk) + QStringLiteral(" dk");
}

// Month and day are padded to two digits, so 7 March 2025 gives "2025-03-07" and such texts sort
// in date order, as ufukIcinde needs.
QString gun(const QDate &t) {
  return QString::number(t.year()) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.month(), 2, 10, QLatin1Char('0')) + QLatin1Char('-') +
         QStringLiteral("%1").arg(t.day(), 2, 10, QLatin1Char('0'));
}
// Takes the calendar day in the time zone the value itself carries; nothing is converted here.
QString gun(const QDateTime &an) { return gun(an.date()); }

}  // namespace calisanlar
