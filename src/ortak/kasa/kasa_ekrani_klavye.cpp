/*
 * Sorts the register's key presses into scanned barcodes and typed input. The event filter takes
 * each press once, at the focused widget, and `tus` feeds its character and time to Tarayici,
 * which judges by the gaps between them. Typed digits go to the pad unless an editable field has
 * the focus. `bitir` closes a scan, clears its traces from the search field and hands the code to
 * `barkodla`.
 */
#include "ortak/kasa/kasa_ekrani_klavye.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ortak/kasa/kasa_ekrani.h"

namespace kasa_ekrani {

// Characters at 1000, 1010 and 1020 ms set the mark on the second one. A gap from 35 to 100 ms
// changes nothing, so a mark once set survives a slow character.
void Tarayici::karakter(QChar c, double simdiMs) {
  const double ara = simdiMs - sonZaman_;
  if (ara > yeniGirdiMs) {
    tampon_.clear();
    tarayici_ = false;
  } else if (!tampon_.isEmpty() && ara < taramaMs) {
    tarayici_ = true;
  }
  tampon_ += c;
  sonZaman_ = simdiMs;
}

// The mark is left as it is; `tus` calls this only when it is not set.
void Tarayici::temizle() { tampon_.clear(); }

std::optional<QString> Tarayici::bitir() {
  const QString kod = tampon_.trimmed();
  tampon_.clear();
  tarayici_ = false;
  if (kod.size() < 3) return std::nullopt;
  return kod;
}

}  // namespace kasa_ekrani

// A read-only field does not count, so digits typed there still reach the pad.
bool KasaEkrani::girdide() const {
  QWidget *w = QApplication::focusWidget();
  if (!w) return false;
  if (auto *l = qobject_cast<QLineEdit *>(w)) return !l->isReadOnly();
  if (auto *t = qobject_cast<QTextEdit *>(w)) return !t->isReadOnly();
  if (auto *t = qobject_cast<QPlainTextEdit *>(w)) return !t->isReadOnly();
  if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) return !s->isReadOnly();
  return false;
}

bool KasaEkrani::eventFilter(QObject *nesne, QEvent *olay) {
  if (olay->type() == QEvent::Resize && nesne == icerik_) {
    duzenle();
    return false;
  }
  if (olay->type() != QEvent::KeyPress || !nesne->isWidgetType()) return QWidget::eventFilter(nesne, olay);
  // A key travels from the focused control up to its window; it is looked at
  // once, where it starts.
  auto *w = static_cast<QWidget *>(nesne);
  QWidget *odak = QApplication::focusWidget();
  // With nothing focused, only the window itself is accepted.
  if (odak ? w != odak : !w->isWindow()) return false;
  // Only while the register is the top screen of its own window.
  if (w->window() != icerik_->window() || !icerik_->isVisible() || QApplication::activeModalWidget() ||
      QApplication::activePopupWidget())
    return false;
  return tus(static_cast<QKeyEvent *>(olay));
}

bool KasaEkrani::tus(QKeyEvent *olay) {
  if (olay->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  const double simdi = saat_();
  const bool alanda = girdide();
  if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
    // Asked before the pad, or a scanner's Enter would send the pad's content instead of the scan.
    if (tarayici_.tarayicidan()) {
      bitir();
      return true;
    }
    tarayici_.temizle();
    if (alanda || sepet_.pad.isEmpty()) return false;
    barkodla(sepet_.pad);
    return true;
  }
  const QString t = olay->text();
  if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() != 127) {
    tarayici_.karakter(t[0], simdi);
    tarayiciZamani_.start(kasa_ekrani::Tarayici::bitisMs);
    if (!alanda && !tarayici_.tarayicidan() && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')) {
      sepet_.rakam(t[0]);
      sagCiz();
    }
    // The key goes on to its widget, so scanned characters also land in a focused search field;
    // `bitir` removes them.
    return false;
  }
  if (olay->key() == Qt::Key_Backspace && !alanda && !sepet_.pad.isEmpty()) {
    sepet_.geriSil();
    sagCiz();
  }
  return false;
}

void KasaEkrani::bitir() {
  // Stopped first, so a scan closed by Enter is not closed again by the timer.
  tarayiciZamani_.stop();
  const auto kod = tarayici_.bitir();
  if (!kod) return;
  if (arama_ && arama_->hasFocus()) {
    QString m = arama_->text();
    if (m.endsWith(*kod))
      m.chop(kod->size());
    else if (const qsizetype i = m.indexOf(*kod); i >= 0)
      m.remove(i, kod->size());
    if (m != arama_->text()) arama_->setText(m);
  }
  barkodla(*kod);
}
