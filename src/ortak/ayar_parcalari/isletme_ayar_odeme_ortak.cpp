/*
 * Reads loosely typed amounts, numbers and moments, formats them for display, and supplies the
 * form widgets around them. Two reading paths stay apart: typed money goes through tutarOku, which
 * understands Turkish grouping, while Json values go through sayiCoz or tutarDegeri, which only
 * turn commas into points. tutarOku reports failure as NaN; the other number readers fall back to
 * 0. The widgets pass edits and clicks to callbacks: AyarKutusu chooses its editor once at
 * construction, IkiSutun rearranges itself on resize, and Acilir builds its content anew at each
 * opening.
 */
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"

#include <QDateTime>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "ortak/ogeler/akis_duzeni.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "zemvar/paketler.h"
#include "zemvar/para.h"

namespace isletme_ayar_odeme_ortak {

// NaN keeps "unreadable" distinct from a typed 0, so callers must test with std::isfinite before
// calculating, as tutarOkuSifir does.
double tutarOku(const QString &metin) {
  return para::tutarOku(metin).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Tries the cheapest and most exact reading first: Json numbers pass through, then whole-number
// text, then decimal text. Booleans, lists and maps arrive as their dumped text, such as "true" or
// "[5]", fail the pattern and give 0.
Json sayiCoz(const Json &deger) {
  if (deger.is_number_integer() || deger.is_number_unsigned()) return deger;
  if (deger.is_number_float()) {
    const double d = deger.get<double>();
    return std::isfinite(d) ? deger : Json(0);
  }
  QString s;
  if (deger.is_string())
    s = json::metin(deger);
  else if (!deger.is_null())
    s = QString::fromStdString(deger.dump());
  s = s.trimmed();
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  if (s.isEmpty()) return Json(0);
  bool tam = false;
  // Whole numbers are tried first so that large ones keep every digit: "42" gives an integer,
  // "42,0" a real. Digits too long for 64 bits fail here and are read as a real below.
  const qlonglong t = s.toLongLong(&tam);
  if (tam) return Json(qint64(t));
  // Plain decimal or exponent forms only: no "inf", "nan" or hexadecimal.
  static const QRegularExpression bicim(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
  if (!bicim.match(s).hasMatch()) return Json(0);
  bool ok = false;
  const double d = s.toDouble(&ok);
  // Text can fit the pattern and still overflow: "1e400" ends here as 0.
  if (!ok || !std::isfinite(d)) return Json(0);
  return Json(d);
}

double sayiCozGercek(const Json &deger) {
  const Json n = sayiCoz(deger);
  return n.is_number() ? n.get<double>() : 0.0;
}

QString kisaTarihSaat(const Json &deger) {
  const Json n = sayiCoz(deger);
  const std::optional<qint64> ms = json::msMi(n);
  // Unreadable input arrives as 0 from sayiCoz, so this one test covers it together with a real 0.
  if (!ms || *ms == 0) return QStringLiteral("-");
  const QDateTime z = QDateTime::fromMSecsSinceEpoch(*ms, Qt::LocalTime);
  return z.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QWidget *ayarBasligi(const QString &baslik, const QList<QWidget *> &sag, QWidget *ust) {
  auto *w = new QWidget(ust);
  w->setObjectName(QStringLiteral("ayarBasligi"));
  auto *d = new ogeler::AkisDuzeni(w, 8);
  d->setContentsMargins(0, 0, 0, 0);
  auto *b = new QLabel(baslik, w);
  b->setObjectName(QStringLiteral("baslik"));
  b->setTextFormat(Qt::PlainText);
  renk::stilVer(b, QStringLiteral("font-size:16pt;font-weight:bold;"));
  d->addWidget(b);
  for (QWidget *s : sag) {
    // The row takes over the given widgets and they are deleted with it; each entry must be
    // non-null.
    s->setParent(w);
    d->addWidget(s);
  }
  return w;
}

QPushButton *markaDugme(const QString &metin, std::function<void()> eylem, bool kucuk, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setCursor(Qt::PointingHandCursor);
  // Both this test and the one before connect need eylem intact, so it is moved only into the
  // lambda at the end.
  b->setEnabled(bool(eylem));
  ogeler::rol(
      b, ogeler::Rol::birincil,
      QStringLiteral("QPushButton{border-radius:6px;padding:%1px %2px;font-size:%3pt;font-weight:600;}")
          .arg(kucuk ? 4 : 10)
          .arg(kucuk ? 10 : 16)
          .arg(kucuk ? 12 : 14));
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

QPushButton *cerceveliDugme(const QString &metin, std::function<void()> eylem, std::optional<ogeler::Rol> rol,
                            bool kucuk, QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setCursor(Qt::PointingHandCursor);
  b->setEnabled(bool(eylem));
  ogeler::rol(
      b, rol.value_or(ogeler::Rol::saydamKoyuCizgili),
      QStringLiteral("QPushButton{border-radius:6px;padding:%1px %2px;font-size:%3pt;font-weight:600;}")
          .arg(kucuk ? 2 : 10)
          .arg(kucuk ? 8 : 16)
          .arg(kucuk ? 12 : 14));
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

QCoro::Task<bool> onayla(QWidget *baglam, QString metin) {
  // bilesenler::onaySor gets a builder for the confirming button, not a finished one, because the
  // button needs the dialog both as its parent and as the target of accept().
  return bilesenler::onaySor(baglam, std::move(metin), QStringLiteral("onayla"), [](QDialog *d) {
    QPushButton *tamam = markaDugme(
        QStringLiteral("Tamam"), [d] { d->accept(); }, false, d);
    tamam->setObjectName(QStringLiteral("tamam"));
    return tamam;
  });
}

// Creates exactly one of satirAlani_ and cokSatirAlani_; the other stays null, and metin() and
// metinAyarla() choose by that. A satir of 0 or less counts as one line.
AyarKutusu::AyarKutusu(Ayar ayar, QWidget *ust) : QWidget(ust), ayar_(std::move(ayar)) {
  setObjectName(QStringLiteral("ayarKutusu"));
  auto *y = new QVBoxLayout(this);
  y->setContentsMargins(0, 0, 0, 0);
  y->setSpacing(4);
  if (!ayar_.etiket.isEmpty()) {
    etiket_ = new QLabel(ayar_.etiket, this);
    etiket_->setObjectName(QStringLiteral("etiket"));
    etiket_->setTextFormat(Qt::PlainText);
    renk::stilVer(etiket_, QStringLiteral("font-size:14pt;"));
    y->addWidget(etiket_);
  }
  QWidget *alan = nullptr;
  if (ayar_.satir <= 1) {
    satirAlani_ = new QLineEdit(this);
    satirAlani_->setPlaceholderText(ayar_.ipucu);
    if (ayar_.enCokUzunluk) satirAlani_->setMaxLength(*ayar_.enCokUzunluk);
    // The pattern must let half-typed input through, so "-", "12," and the empty text are all
    // accepted. Whoever reads the field still has to parse it. Text set from code bypasses the
    // validator.
    if (ayar_.sayisal)
      satirAlani_->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral(R"(^-?\d*([.,]\d*)?$)")), satirAlani_));
    // textChanged also fires for changes made by code, so metinAyarla reaches degisti as well.
    connect(satirAlani_, &QLineEdit::textChanged, this, [this](const QString &m) {
      if (ayar_.degisti) ayar_.degisti(m);
    });
    alan = satirAlani_;
  } else {
    cokSatirAlani_ = new QPlainTextEdit(this);
    cokSatirAlani_->setPlaceholderText(ayar_.ipucu);
    cokSatirAlani_->setTabChangesFocus(true);
    const int satirYuksek = cokSatirAlani_->fontMetrics().lineSpacing();
    // Fixed height from the line spacing plus 24 for the surroundings: a spacing of 20 with satir
    // 3 gives 84.
    cokSatirAlani_->setFixedHeight(satirYuksek * ayar_.satir + 24);
    connect(cokSatirAlani_, &QPlainTextEdit::textChanged, this, [this] {
      // The cut comes first, so degisti never sees text above the limit.
      sinirla();
      if (ayar_.degisti) ayar_.degisti(cokSatirAlani_->toPlainText());
    });
    alan = cokSatirAlani_;
  }
  alan->setObjectName(QStringLiteral("alan"));
  ogeler::rol(alan, ogeler::Rol::saydamKoyuAlan,
              QStringLiteral("QLineEdit,QPlainTextEdit{font-size:14pt;padding:8px;border-radius:4px;}"));
  alan->setEnabled(ayar_.acik);
  if (ayar_.en) {
    alan->setFixedWidth(*ayar_.en);
    y->addWidget(alan, 0, Qt::AlignLeft);
  } else {
    y->addWidget(alan);
  }
  // Maximum makes the size hint the upper limit, so a taller parent layout cannot stretch the box
  // vertically.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Enforces the limit for the multi-line editor, as QPlainTextEdit has no maximum length of its
// own; the line editor uses setMaxLength. Length is counted in UTF-16 units.
void AyarKutusu::sinirla() {
  if (!ayar_.enCokUzunluk || !cokSatirAlani_) return;
  const QString m = cokSatirAlani_->toPlainText();
  if (m.size() <= *ayar_.enCokUzunluk) return;
  // Typing stops at the limit: the text is cut and the cursor stays at its end.
  const QSignalBlocker sus(cokSatirAlani_);
  // setPlainText would emit textChanged and re-enter the handler that called this; with signals
  // blocked, that handler goes on to report the cut text once. The call also clears the undo
  // history.
  cokSatirAlani_->setPlainText(m.left(*ayar_.enCokUzunluk));
  cokSatirAlani_->moveCursor(QTextCursor::End);
}

QString AyarKutusu::metin() const {
  return satirAlani_ ? satirAlani_->text() : cokSatirAlani_->toPlainText();
}

void AyarKutusu::metinAyarla(const QString &m) {
  if (satirAlani_)
    satirAlani_->setText(m);
  else
    cokSatirAlani_->setPlainText(m);
}

IkiSutun::IkiSutun(QWidget *ilk, QWidget *ikinci, int kirilma, QWidget *ust)
    : QWidget(ust), kirilma_(kirilma) {
  setObjectName(QStringLiteral("ikiSutun"));
  // Starts stacked whatever the width; the first resizeEvent decides. The items keep the order
  // first part, second part, stretch, because resizeEvent addresses them by index 0, 1 and 2.
  duzen_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  duzen_->setContentsMargins(0, 0, 0, 0);
  duzen_->setSpacing(12);
  ilk->setParent(this);
  ikinci->setParent(this);
  duzen_->addWidget(ilk, 0, Qt::AlignTop);
  duzen_->addWidget(ikinci, 0, Qt::AlignTop);
  // Stacked, the two stand 12 apart at the top and the rest of the height
  // goes below them; side by side, they share the width in halves.
  duzen_->addStretch(1);
}

bool IkiSutun::yanYana() const { return duzen_->direction() == QBoxLayout::LeftToRight; }

void IkiSutun::resizeEvent(QResizeEvent *olay) {
  QWidget::resizeEvent(olay);
  const auto yon = width() >= kirilma_ ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  // The layout's direction is the only record of the current arrangement, so resizes that stay on
  // one side of the limit change nothing. With kirilma 700, width 699 stacks and 700 stands side
  // by side.
  if (yon == duzen_->direction()) return;
  const bool yanYana = yon == QBoxLayout::LeftToRight;
  // Stretch factors and direction must change together: 1, 1, 0 halves the width and gives the
  // spacer none, while 0, 0, 1 leaves the spare height below the stacked parts.
  duzen_->setStretch(0, yanYana ? 1 : 0);
  duzen_->setStretch(1, yanYana ? 1 : 0);
  duzen_->setStretch(2, yanYana ? 0 : 1);
  duzen_->setDirection(yon);
}

}  // namespace isletme_ayar_odeme_ortak

#include <cmath>

namespace isletme_ayar_odeme_ortak {

double tutarOkuSifir(const QString &metin) {
  const double t = tutarOku(metin);
  // Filters the NaN of tutarOku before it can reach the rounding.
  if (!std::isfinite(t)) return 0;
  return para::yuvarla(t, 2);
}

QString trSayi(double sayi, int enAz) {
  if (!std::isfinite(sayi)) sayi = 0;
  // The digits are formatted without a sign and the minus is put in front afterwards; -0.0 is not
  // below zero and so gets none.
  const QString m = para::sayiTr(std::fabs(sayi), enAz, 2);
  return sayi < 0 ? QStringLiteral("-") + m : m;
}

// Knows no thousands points, unlike tutarOku: "12,5" gives 12.5, but "1.250,50" becomes
// "1.250.50", does not parse and gives 0.
double tutarDegeri(const Json &d) {
  if (d.is_number()) return json::gercek(d, 0);
  QString m = d.is_string() ? json::metin(d) : (d.is_null() ? QString() : json::qs(d.dump()));
  m.replace(QLatin1Char(','), QLatin1Char('.'));
  bool tamam = false;
  const double v = m.trimmed().toDouble(&tamam);
  return tamam && std::isfinite(v) ? v : 0;
}

QString tlKurus(const Json &deger) { return para::tl2(tutarDegeri(deger), para::EksiSifir::Yaz); }

}  // namespace isletme_ayar_odeme_ortak

namespace isletme_ayar_odeme_ortak {

QString binlik(const QString &rakamlar) {
  QString s;
  s.reserve(rakamlar.size() + rakamlar.size() / 3);
  const qsizetype n = rakamlar.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A point goes in where the digits left are a multiple of three: for "1234567", before index 1
    // and index 4. The i > 0 test stops "123" from starting with a point. Every character counts
    // as a digit, so a sign must be kept out.
    if (i > 0 && (n - i) % 3 == 0) s += QLatin1Char('.');
    s += rakamlar.at(i);
  }
  return s;
}

QString hataYaDa(std::exception_ptr hata, const QString &yedek) {
  const QString m = paketler::hataMetni(std::move(hata));
  return m.isEmpty() ? yedek : m;
}

QString kisaTarih(const Json &deger) {
  // sayiCozGercek never gives NaN or infinity, so the range test below is enough to make the cast
  // valid. Negative moments pass and give dates before 1970.
  const double d = sayiCozGercek(deger);
  // Beyond QDateTime's range as the start of the epoch.
  const qint64 ms = std::fabs(d) < 8.64e15 ? qint64(std::trunc(d)) : 0;
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).toString(QStringLiteral("dd.MM.yyyy"));
}

QList<Json> haritaListesi(const Json &deger) {
  QList<Json> l;
  if (!deger.is_array()) return l;
  for (const Json &e : deger)
    if (e.is_object()) l << e;
  return l;
}

// Callers can look up keys without checking the type first.
Json harita(const Json &deger) { return deger.is_object() ? deger : Json::object(); }

Acilir::Acilir(QString baslik, std::function<QWidget *()> icerik, bool cerceveli, QWidget *ust)
    : QFrame(ust), baslikMetni_(std::move(baslik)), kurucu_(std::move(icerik)) {
  setObjectName(QStringLiteral("acilir"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  if (cerceveli)
    ogeler::rol(this, ogeler::Rol::inceCerceve, QStringLiteral("QFrame#acilir{border-radius:8px;}"));
  duzen_ = new QVBoxLayout(this);
  const int ic = cerceveli ? 8 : 0;
  duzen_->setContentsMargins(ic, ic, ic, ic);
  duzen_->setSpacing(6);
  baslik_ = new QPushButton(this);
  baslik_->setObjectName(QStringLiteral("acilirBaslik"));
  baslik_->setFlat(true);
  baslik_->setCursor(Qt::PointingHandCursor);
  baslik_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ogeler::rol(baslik_, ogeler::Rol::baslikDugmesi,
              QStringLiteral("QPushButton{text-align:left;font-size:14pt;font-weight:500;padding:4px 0px;}"));
  // The state changes before the signal goes out, so a receiver of cevrildi already finds acik()
  // and icerik() up to date. Calling ayarla directly emits nothing.
  connect(baslik_, &QPushButton::clicked, this, [this] {
    ayarla(!acik_);
    Q_EMIT cevrildi(acik_);
  });
  duzen_->addWidget(baslik_);
  ciz();
}

void Acilir::ayarla(bool acik) {
  // Skips the rebuild only if the content matches the state too. An open section whose builder
  // returned null is tried again by another ayarla(true).
  if (acik == acik_ && (acik_ == bool(icerikOgesi_))) return;
  acik_ = acik;
  ciz();
}

void Acilir::ciz() {
  baslik_->setText((acik_ ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + baslikMetni_);
  if (icerikOgesi_) {
    // The content is destroyed at once, so pointers obtained from icerik() are invalid after
    // closing or rebuilding. Deleting the widget also takes it out of the layout.
    delete icerikOgesi_;
    icerikOgesi_ = nullptr;
  }
  if (acik_ && kurucu_) {
    icerikOgesi_ = kurucu_();
    if (icerikOgesi_) {
      icerikOgesi_->setParent(this);
      duzen_->addWidget(icerikOgesi_);
      // setParent hides a widget, so content added to a section already on screen has to be shown
      // explicitly.
      icerikOgesi_->show();
    }
  }
}

}  // namespace isletme_ayar_odeme_ortak
