// Runs a coroutine to its end inside a local event loop (tests only) and
// hands back its value or rethrows its failure.
#pragma once
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>
#include <type_traits>

namespace bekleme {

template <typename T>
struct Durum {
  QEventLoop dongu;
  bool bitti = false;
  std::exception_ptr hata;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> deger{};
};

template <typename T>
QCoro::Task<> sar(QCoro::Task<T> is, std::shared_ptr<Durum<T>> d) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(is);
    } else {
      d->deger.emplace(co_await std::move(is));
    }
  } catch (...) {
    d->hata = std::current_exception();
  }
  d->bitti = true;
  d->dongu.quit();
}

}  // namespace bekleme

template <typename T>
T bekle(QCoro::Task<T> is, int sureMs = 30000) {
  auto d = std::make_shared<bekleme::Durum<T>>();
  bekleme::sar<T>(std::move(is), d);
  if (!d->bitti) {
    QTimer::singleShot(sureMs, &d->dongu, &QEventLoop::quit);
    d->dongu.exec();
  }
  if (!d->bitti) throw std::runtime_error("test: coroutine did not finish in time");
  if (d->hata) std::rethrow_exception(d->hata);
  if constexpr (!std::is_void_v<T>) return std::move(*d->deger);
}

// The failure of type E that the coroutine ends with; nothing when it
// succeeds or fails otherwise.
template <typename E, typename T>
std::optional<E> hataYakala(QCoro::Task<T> is, std::exception_ptr *baska = nullptr) {
  try {
    bekle(std::move(is));
  } catch (const E &e) {
    return e;
  } catch (...) {
    if (baska) *baska = std::current_exception();
  }
  return std::nullopt;
}

// Lets the event loop run for a while (timers of the code under test).
inline void dongu(int ms) {
  QEventLoop d;
  QTimer::singleShot(ms, &d, &QEventLoop::quit);
  d.exec();
}

// QCOMPARE cannot take Json (it converts to everything); this prints both.
#define JSON_ESIT(gercek, beklenen)                                                                   \
  do {                                                                                                \
    const Json _g = (gercek);                                                                         \
    const Json _b = (beklenen);                                                                       \
    QVERIFY2(_g == _b, (std::string("gerçek: ") + _g.dump() + " beklenen: " + _b.dump()).c_str());    \
  } while (0)
