// Acting on a dialog that the code under test opens and then waits for: the
// action runs once a dialog of the given object name is shown (an
// application-wide event filter sees it), right after the code that opened it
// has started waiting. Keep the returned watcher while the dialog is due.
//
//   const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) { ... });
//   ... the press that opens it ...
//   QTRY_VERIFY(soru->yapildi());
#pragma once
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class DiyalogBekcisi : public QObject {
 public:
  DiyalogBekcisi(QString ad, std::function<void(QDialog *)> eylem)
      : ad_(std::move(ad)), eylem_(std::move(eylem)) {
    // Already open (the task that opened it started first): at once.
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad_ && d->isVisible()) {
        sirayaAl(d);
        return;
      }
    QCoreApplication::instance()->installEventFilter(this);
  }
  // Whether the action has run.
  bool yapildi() const { return yapildi_; }

 protected:
  bool eventFilter(QObject *nesne, QEvent *olay) override {
    if (olay->type() != QEvent::Show || sirada_) return false;
    auto *d = qobject_cast<QDialog *>(nesne);
    if (!d || d->objectName() != ad_) return false;
    sirayaAl(d);
    return false;
  }

 private:
  // After the show: the code that opened it gets to wait for it first.
  void sirayaAl(QDialog *d) {
    sirada_ = true;
    QTimer::singleShot(0, this, [this, p = QPointer<QDialog>(d)] {
      QCoreApplication::instance()->removeEventFilter(this);
      if (p) eylem_(p);
      yapildi_ = true;
    });
  }

  QString ad_;
  std::function<void(QDialog *)> eylem_;
  bool sirada_ = false;
  bool yapildi_ = false;
};

[[nodiscard]] inline std::unique_ptr<DiyalogBekcisi> diyalogda(const QString &ad,
                                                               std::function<void(QDialog *)> eylem) {
  return std::make_unique<DiyalogBekcisi>(ad, std::move(eylem));
}

// Presses the button `dugme` ("evet", "vazgec") of the next confirmation question.
[[nodiscard]] inline std::unique_ptr<DiyalogBekcisi> onayla(const char *dugme = "evet") {
  return diyalogda(QStringLiteral("onayIste"), [d = QString::fromLatin1(dugme)](QDialog *soru) {
    if (auto *b = soru->findChild<QPushButton *>(d)) b->click();
  });
}

// Chooses `yol` (a full path) in one of our file dialogs as a person would type
// it into the name field. QFileDialog::selectFile alone leaves that field as it
// is while it has the focus, which the shown dialog gives it at a moment of its
// own: the dialog then took the suggested name in the new folder instead.
inline void yolSec(QDialog *d, const QString &yol) {
  auto *f = qobject_cast<QFileDialog *>(d);
  if (!f) return;
  f->selectFile(yol);
  auto *ad = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
  if (!ad) ad = f->findChild<QLineEdit *>();
  if (ad) ad->setText(yol);
}
