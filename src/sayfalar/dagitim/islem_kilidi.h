// The distribution page's operation lock: a write runs under a text key; a
// second run with a busy key is refused at once, silently; the outcome is
// shown as a short message over the page.
#pragma once
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace dagitim {

class IslemKilidi {
 public:
  // True when the action ran and ended normally; false when it was refused
  // (busy key) or failed.
  QCoro::Task<bool> calistir(QWidget *sayfa, QString anahtar, std::function<QCoro::Task<>()> is, QString basari);
  bool mesgulMu(const QString &anahtar) const { return mesgul_->contains(anahtar); }

 private:
  // Shared with the runs, which may end after the page (and its lock) closed.
  std::shared_ptr<QSet<QString>> mesgul_ = std::make_shared<QSet<QString>>();
};

}  // namespace dagitim
