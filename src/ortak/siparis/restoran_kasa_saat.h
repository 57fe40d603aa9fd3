// The clock the restaurant register and its customer list wait with: Qt
// timers unless a test puts in a clock it moves by hand.
#pragma once
#include <QPointer>
#include <QTimer>
#include <functional>

#include "zemvar/canli.h"

namespace restoran_kasa_saati {

// One-shot Qt timers; the returned function cancels a wait that has not run.
class QtSaati final : public CanliSaati {
 public:
  std::function<void()> sonra(int ms, std::function<void()> is) override {
    auto *t = new QTimer();
    t->setSingleShot(true);
    QPointer<QTimer> izle = t;
    QObject::connect(t, &QTimer::timeout, [t, is = std::move(is)] {
      t->deleteLater();
      is();
    });
    t->start(ms);
    return [izle] {
      if (!izle) return;
      izle->stop();
      izle->deleteLater();
    };
  }
};

inline CanliSaati &qt() {
  static QtSaati saat;
  return saat;
}

}  // namespace restoran_kasa_saati
