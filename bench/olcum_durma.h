// The longest stall of the user-interface thread's event loop while some
// work runs: the largest gap between two ticks of a 1 ms timer. Beside it the
// thread's own CPU time within that gap and the most CPU time between any two
// ticks: a long gap with little CPU of the thread's own is a wait for a
// processor on a loaded machine, not work of the program.
#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace olcum {

inline double isParcacigiMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

class DurmaOlcer {
 public:
  DurmaOlcer() {
    nabiz_.setInterval(1);
    nabiz_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&nabiz_, &QTimer::timeout, [this] { tik(); });
  }
  // Starts (again): the figures grow over every span between basla and dur.
  void basla() {
    saat_.start();
    son_ = 0;
    sonCpu_ = isParcacigiMs();
    nabiz_.start();
  }
  // The span up to now counts as one more gap.
  void dur() {
    tik();
    nabiz_.stop();
  }
  // Stops without counting the span since the last tick (work that is not
  // the measured one's, such as a dialog made and shown).
  void birak() { nabiz_.stop(); }
  void sifirla() { enUzunNs_ = 0, enUzunCpu_ = 0, enCokCpu_ = 0; }
  double enUzunMs() const { return double(enUzunNs_) / 1e6; }
  double enUzunAraligiCpuMs() const { return enUzunCpu_; }
  double enCokCpuMs() const { return enCokCpu_; }

 private:
  void tik() {
    const qint64 s = saat_.nsecsElapsed();
    const double c = isParcacigiMs();
    if (s - son_ > enUzunNs_) {
      enUzunNs_ = s - son_;
      enUzunCpu_ = c - sonCpu_;
    }
    enCokCpu_ = std::max(enCokCpu_, c - sonCpu_);
    son_ = s;
    sonCpu_ = c;
  }
  QTimer nabiz_;
  QElapsedTimer saat_;
  qint64 son_ = 0, enUzunNs_ = 0;
  double sonCpu_ = 0, enUzunCpu_ = 0, enCokCpu_ = 0;
};

}  // namespace olcum
