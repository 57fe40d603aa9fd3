/*
 * Builds the small widgets of the device screens and turns values and failures into display text.
 * Buttons and pills pass ogeler::rol a role for the colours and a short style text for the sizes,
 * so a caller can swap the role and keep the geometry. Taps leave through a std::function given at
 * construction. Failures run from a caught exception through paketler::hataMetni into islemHatasi
 * or cihazHataMetni, and yakala wraps a task so that its caller checks a Cagri instead of
 * catching.
 */
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ortak/ogeler/ayar_ortak.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "zemvar/paketler.h"

namespace isletme_ayar_cihazlar {

void dugmeKucuk(QPushButton *d, ogeler::Rol rol) {
  d->setProperty("cihazDugmesi", QStringLiteral("kucuk"));
  ogeler::rol(d, rol,
              QStringLiteral("QPushButton{border-radius:4px;padding:0 8px;min-height:26px;font-size:12px;}"));
}

void dugmeDolu(QPushButton *d, ogeler::Rol rol) {
  d->setProperty("cihazDugmesi", QStringLiteral("dolu"));
  ogeler::rol(d, rol, QStringLiteral("QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}"));
}

void dugmeCerceve(QPushButton *d, ogeler::Rol rol) {
  d->setProperty("cihazDugmesi", QStringLiteral("cerceve"));
  ogeler::rol(d, rol, QStringLiteral("QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}"));
}

QPushButton *dugme(const QString &metin, Gorunum g, std::function<void()> eylem, QWidget *ust,
                   std::optional<ogeler::Rol> rol) {
  auto *d = new QPushButton(metin, ust);
  d->setCursor(Qt::PointingHandCursor);
  if (g == Gorunum::kucuk) dugmeKucuk(d, rol.value_or(ogeler::Rol::acikDugme));
  if (g == Gorunum::dolu) dugmeDolu(d, rol.value_or(ogeler::Rol::markaDoluDugme));
  if (g == Gorunum::cerceve) dugmeCerceve(d, rol.value_or(ogeler::Rol::acikDugme));
  // The lambda drops the checked flag that clicked carries. Without an action the button stays
  // enabled and a press does nothing.
  if (eylem) QObject::connect(d, &QPushButton::clicked, d, [e = std::move(eylem)] { e(); });
  return d;
}

HapKutusu::HapKutusu(const QString &etiket, bool secili, std::function<void(bool)> degisti, QWidget *ust)
    : QFrame(ust), degisti_(std::move(degisti)) {
  setObjectName(QStringLiteral("hapKutusu"));
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(4, 0, 12, 0);
  h->setSpacing(2);
  // Holds the pill at its layout's size hint, so a surrounding layout cannot stretch it.
  h->setSizeConstraint(QLayout::SetFixedSize);
  kutu_ = new QCheckBox(this);
  kutu_->setFixedSize(28, 28);
  kutu_->setChecked(secili);
  kutu_->setEnabled(bool(degisti_));
  h->addWidget(kutu_);
  etiket_ = new QLabel(etiket, this);
  etiket_->setTextFormat(Qt::PlainText);
  h->addWidget(etiket_);
  if (degisti_) {
    setCursor(Qt::PointingHandCursor);
    // clicked, unlike toggled, fires only on user action, so setChecked from code does not call
    // back. The box has already flipped here, so b is the new value.
    connect(kutu_, &QCheckBox::clicked, this, [this](bool b) { degisti_(b); });
  }
  gorunum(ogeler::Rol::listeKutusu);
}

bool HapKutusu::secili() const { return kutu_->isChecked(); }

void HapKutusu::gorunum(ogeler::Rol kutu, ogeler::Rol yazi) {
  ogeler::rol(this, kutu, QStringLiteral("#hapKutusu{border-radius:16px;}"));
  ogeler::rol(etiket_, yazi, QStringLiteral("QLabel{font-size:14px;}"));
}

// Handles taps beside the box. It reports the wanted state but leaves the box alone: on an
// unchecked pill the callback gets true while secili() still says false, so the owner has to
// redraw. A release outside the pill cancels the tap.
void HapKutusu::mouseReleaseEvent(QMouseEvent *e) {
  if (degisti_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    degisti_(!kutu_->isChecked());
    return;
  }
  QFrame::mouseReleaseEvent(e);
}

HapDugme::HapDugme(const QString &metin, bool secili, std::function<void()> dokun, QWidget *ust,
                   ogeler::Rol seciliRol)
    : QPushButton(metin, ust), secili_(secili) {
  // The selection is fixed at construction: the button is not checkable, so another state needs a
  // new pill.
  setProperty("secili", secili);
  if (dokun) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [d = std::move(dokun)] { d(); });
  } else {
    setEnabled(false);
  }
  ogeler::rol(this, secili ? seciliRol : ogeler::Rol::acikDugme,
              QStringLiteral("QPushButton{border-radius:14px;padding:5px 12px;font-size:14px;}"));
}

QString tarihSaat(const Json &deger) {
  if (!deger.is_number()) return QStringLiteral("-");
  const double d = deger.get<double>();
  // The upper bound also keeps the cast to qint64 below in range.
  if (!std::isfinite(d) || d <= 0 || d > 9.0e15) return QStringLiteral("-");
  const qint64 ms = static_cast<qint64>(std::trunc(d));
  // Catches fractions that passed the test above: 0.5 is greater than 0 but is cut to 0.
  if (ms <= 0) return QStringLiteral("-");
  return tema::tarihMetni(ms) + QLatin1Char(' ') + tema::saatMetni(ms);
}

QString cihazKodunuAt(const QString &metin) {
  // The lazy match stops at the first marker, so "A CIHAZ: B CIHAZ: C" becomes "B CIHAZ: C". The
  // dot does not cross a line break, so a marker on a later line leaves the text whole.
  static const QRegularExpression kod(QStringLiteral("^.*?CIHAZ:\\s*"));
  QString m = metin;
  const QRegularExpressionMatch e = kod.match(m);
  if (e.hasMatch()) m.remove(0, e.capturedLength());
  return m;
}

QString cihazHataMetni(std::exception_ptr hata) { return cihazKodunuAt(paketler::hataMetni(hata)); }

QString islemHatasi(std::exception_ptr hata) {
  const QString m = paketler::hataMetni(hata);
  return m.isEmpty() ? QStringLiteral("İşlem yapılamadı.") : m;
}

QCoro::Task<Cagri> yakala(QCoro::Task<Json> is) {
  Cagri c;
  try {
    c.cevap = co_await std::move(is);
  } catch (...) {
    // Cagri::tamam() tests only for an empty text, so a failure must never leave one; the fallback
    // sentence of islemHatasi ensures that. cevap keeps its default value here.
    c.hata = islemHatasi(std::current_exception());
  }
  co_return c;
}

QLabel *cihazYazi(const QString &metin, QWidget *ust, const QString &stil, const QString &ad) {
  return ayar_ortak::yazi(metin, ust, stil.isEmpty() ? QString() : QStringLiteral("QLabel{%1}").arg(stil),
                          ad);
}

QLabel *cihazYazi(const QString &metin, QWidget *ust, ayar_ortak::YaziRolu rol, const QString &olcu,
                  const QString &ad) {
  return ayar_ortak::yazi(metin, ust, rol,
                          olcu.isEmpty() ? QString() : QStringLiteral("QLabel{%1}").arg(olcu), ad);
}

QLabel *cihazCipi(const QString &metin, QWidget *ust, ogeler::Rol rol, const QString &ad) {
  QLabel *l =
      cihazYazi(metin, ust, rol, QStringLiteral("border-radius:8px;padding:1px 8px;font-size:12px;"), ad);
  l->setWordWrap(false);
  return l;
}

QWidget *pencereGovdesi(QDialog *pencere, int genislik, QSize enCok) {
  pencere->setMaximumSize(enCok);
  // Capped so the minimum cannot exceed the maximum: a genislik of 600 with an enCok width of 480
  // gives 480.
  pencere->setMinimumWidth(std::min(genislik, enCok.width()));
  ogeler::rol(pencere, ogeler::Rol::zemin);
  auto *dis = new QVBoxLayout(pencere);
  dis->setContentsMargins(0, 0, 0, 0);
  QScrollArea *kaydirma = bilesenler::kaydirmaAlani(pencere);
  dis->addWidget(kaydirma);
  auto *govde = new QWidget(kaydirma);
  kaydirma->setWidget(govde);
  return govde;
}

}  // namespace isletme_ayar_cihazlar
