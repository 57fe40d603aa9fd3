// A one-shot completion that the speech and call coroutines wait for with a
// time limit (the page's "ready", the end of a recognition or a read-aloud).
#pragma once
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

class Tamamlanma : public QObject {
  Q_OBJECT
 public:
  bool tamam = false;
  QString hata;  // set when it completed as a failure
  void tamamla(const QString &h = {}) {
    if (tamam) return;
    tamam = true;
    hata = h;
    Q_EMIT bitti();
  }
 Q_SIGNALS:
  void bitti();
};
using TamamlanmaP = std::shared_ptr<Tamamlanma>;

inline TamamlanmaP yeniTamamlanma() {
  // Deleted later: the last holder may let go inside the object's own signal.
  return TamamlanmaP(new Tamamlanma, [](Tamamlanma *t) { t->deleteLater(); });
}

// True when `t` completed within `ms` (-1: no limit).
inline QCoro::Task<bool> bekle(TamamlanmaP t, int ms) {
  if (!t->tamam) co_await qCoro(t.get(), &Tamamlanma::bitti, std::chrono::milliseconds(ms));
  co_return t->tamam;
}
