// Waiting in tests: run a coroutine to its end, or spin the event loop until a
// condition holds. Both have a generous deadline, so a fault fails the test
// instead of hanging it. (QCoro::waitFor never returns when the awaited task
// throws; do not use it on a task that can fail.)
#pragma once
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/gercek_zamanli_istemci.h"
#include "platform/http_aktarim.h"
#include "platform/json.h"

namespace bekleme {

// Long enough for a loaded machine and a sanitizer build; a test that needs
// it has hung.
inline constexpr int varsayilanSureMs = 60000;

template <typename T>
struct Durum {
  QEventLoop dongu;
  bool bitti = false;
  std::exception_ptr hata;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> deger{};
};

// The state is shared: when the deadline passes first, the wrapper may still
// finish later without writing into a dead frame.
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

inline std::string hataMetni(const std::exception_ptr &hata) {
  try {
    std::rethrow_exception(hata);
  } catch (const std::exception &e) {
    return e.what();
  } catch (...) {
    return "bilinmeyen hata";
  }
}

// Set while hataYakala waits: the failure it looks for is no news.
inline thread_local int sessiz = 0;

}  // namespace bekleme

// Runs the task to its end in a local event loop and hands back its value; its
// failure is rethrown here (a test expecting it catches it; otherwise Qt Test
// reports the exception as a failure, and the message logged here says which).
// Past the deadline it throws std::runtime_error naming the wait.
template <typename T>
T bekle(QCoro::Task<T> is, int sureMs = bekleme::varsayilanSureMs) {
  auto d = std::make_shared<bekleme::Durum<T>>();
  bekleme::sar<T>(std::move(is), d);
  if (!d->bitti) {
    QTimer::singleShot(sureMs, &d->dongu, &QEventLoop::quit);
    d->dongu.exec();
  }
  if (!d->bitti) throw std::runtime_error("test: görev " + std::to_string(sureMs) + " ms içinde bitmedi");
  if (d->hata) {
    if (!bekleme::sessiz) qInfo("test: görev hatayla bitti: %s", bekleme::hataMetni(d->hata).c_str());
    std::rethrow_exception(d->hata);
  }
  if constexpr (!std::is_void_v<T>) return std::move(*d->deger);
}

// The failure of type E that the task ends with; nothing when it succeeds or
// fails otherwise (that other failure is stored in `baska` when given).
template <typename E, typename T>
std::optional<E> hataYakala(QCoro::Task<T> is, std::exception_ptr *baska = nullptr) {
  struct Sessiz {
    Sessiz() { ++bekleme::sessiz; }
    ~Sessiz() { --bekleme::sessiz; }
  };
  try {
    Sessiz s;
    bekle(std::move(is));
  } catch (const E &e) {
    return e;
  } catch (...) {
    if (baska) *baska = std::current_exception();
  }
  return std::nullopt;
}

// Spins the event loop until `kosul` holds or the deadline passes; whether it
// holds in the end. For events that have no signal of their own.
inline bool bekleKosul(const std::function<bool()> &kosul, int sureMs = bekleme::varsayilanSureMs) {
  return QTest::qWaitFor(kosul, sureMs);
}

// Spins the event loop until every request the program has sent is answered
// (HTTP requests, and the joins of realtime channels, after which a screen
// often reads), and the events those answers posted have run without starting
// another one. From then on the stand-in has recorded every request made so
// far: the later event for checks that nothing was sent.
inline bool bekleYanitlar(int sureMs = bekleme::varsayilanSureMs) {
  const auto sakin = [] {
    if (HttpAktarim::ortak()->etkinIstekSayisi() > 0) return false;
    if (auto *istemci = GercekZamanliIstemci::ortak())
      for (auto *k : istemci->kanallar())
        if (!k->katildi()) return false;
    return true;
  };
  if (bekleKosul(
          [&sakin] {
            if (!sakin()) return false;
            QCoreApplication::sendPostedEvents();
            return sakin();
          },
          sureMs))
    return true;
  // What is still awaited, for the failure's log.
  QStringList kanallar;
  if (auto *istemci = GercekZamanliIstemci::ortak())
    for (auto *k : istemci->kanallar())
      if (!k->katildi()) kanallar << k->konu();
  qWarning("test: %d istek yanıtsız, katılmamış kanallar: %s", HttpAktarim::ortak()->etkinIstekSayisi(),
           qPrintable(kanallar.join(QStringLiteral(", "))));
  return false;
}

// Runs what the event loop holds queued now (posted events, queued calls,
// zero-time timers) and what those queue in turn: a marker queued behind them
// is the later event for checks that nothing more follows from work that
// ends within the loop, without a backend.
inline bool bekleSiradakiler(int tur = 2) {
  for (int i = 0; i < tur; ++i) {
    auto sira = std::make_shared<int>(0);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [sira] { ++*sira; }, Qt::QueuedConnection);
    QTimer::singleShot(0, QCoreApplication::instance(), [sira] { ++*sira; });
    if (!bekleKosul([sira] { return *sira == 2; })) return false;
  }
  return true;
}

// QCOMPARE cannot take Json (it converts to everything); this prints both.
#define JSON_ESIT(gercek, beklenen)                                                                \
  do {                                                                                             \
    const Json _g = (gercek);                                                                      \
    const Json _b = (beklenen);                                                                    \
    QVERIFY2(_g == _b, (std::string("gerçek: ") + _g.dump() + " beklenen: " + _b.dump()).c_str()); \
  } while (0)
