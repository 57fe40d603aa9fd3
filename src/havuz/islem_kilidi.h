// The operation lock of a page that fires package writes with single clicks:
// a write runs under a text key, a second run while that key is busy is
// refused at once and silently, and the outcome is shown as a short message
// over the page. The pool, reserved-packages and distribution pages each own
// one.
#pragma once
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class IslemKilidi {
 public:
  IslemKilidi() : mesgul_(std::make_shared<QSet<QString>>()) {}

  // True when the action ran and ended normally; false when refused or
  // failed. The key is taken before the first wait and freed on every path;
  // the run goes on when the page closes meanwhile, and then shows nothing.
  // A failure to show the error message passes on to the caller.
  QCoro::Task<bool> calistir(QWidget *sayfa, QString anahtar, std::function<QCoro::Task<>()> eylem,
                             QString basariMetni);
  bool mesgulMu(const QString &anahtar) const { return mesgul_->contains(anahtar); }

 private:
  // Shared with the runs, so that a run outliving the page frees its key safely.
  std::shared_ptr<QSet<QString>> mesgul_;
};
