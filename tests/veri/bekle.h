// Waits for a coroutine in a nested event loop and passes its failure on.
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws.)
#pragma once
#include <QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

template <typename T>
T bekle(QCoro::Task<T> &&gorev) {
  std::exception_ptr hata;
  if constexpr (std::is_void_v<T>) {
    auto sar = [](QCoro::Task<T> g, std::exception_ptr *h) -> QCoro::Task<> {
      try {
        co_await std::move(g);
      } catch (...) {
        *h = std::current_exception();
      }
    };
    QCoro::waitFor(sar(std::move(gorev), &hata));
    if (hata) std::rethrow_exception(hata);
  } else {
    std::optional<T> sonuc;
    auto sar = [](QCoro::Task<T> g, std::optional<T> *s, std::exception_ptr *h) -> QCoro::Task<> {
      try {
        s->emplace(co_await std::move(g));
      } catch (...) {
        *h = std::current_exception();
      }
    };
    QCoro::waitFor(sar(std::move(gorev), &sonuc, &hata));
    if (hata) std::rethrow_exception(hata);
    return std::move(*sonuc);
  }
}
