// The change feed of a business: the backend records every change that pages
// of orders, tables, cash and the assistant care about as a row of
// "firma_degisiklikleri" (its `kanal` names the kind). One realtime channel
// per business is shared by all listeners; each listener is called back at
// most once per 250 ms, and once more after every re-subscription so that it
// catches up with what the lost connection hid.
//
// Needs the process-wide realtime client (GercekZamanliIstemci::ortak()),
// which start-up sets before any page listens.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Cancels its listener when destroyed (or on iptal()); after that the
// callback never runs again. Move-only; a page keeps it as a member.
class CanliAbonelik {
 public:
  CanliAbonelik() = default;
  explicit CanliAbonelik(std::function<void()> iptal) : iptal_(std::move(iptal)) {}
  CanliAbonelik(CanliAbonelik &&diger) noexcept : iptal_(std::move(diger.iptal_)) { diger.iptal_ = nullptr; }
  CanliAbonelik &operator=(CanliAbonelik &&diger) noexcept {
    if (this != &diger) {
      iptal();
      iptal_ = std::move(diger.iptal_);
      diger.iptal_ = nullptr;
    }
    return *this;
  }
  CanliAbonelik(const CanliAbonelik &) = delete;
  CanliAbonelik &operator=(const CanliAbonelik &) = delete;
  ~CanliAbonelik() { iptal(); }

  void iptal() {
    auto f = std::move(iptal_);
    iptal_ = nullptr;
    if (f) f();
  }

 private:
  std::function<void()> iptal_;
};

// What the change feed waits with. The default runs Qt timers; a test puts in
// a clock it moves by hand, so that the waits are exact and independent of
// the machine's load.
class CanliSaati {
 public:
  virtual ~CanliSaati() = default;
  // Runs `is` once on the UI thread `ms` milliseconds from now. Calling the
  // returned function before then cancels it; after that it does nothing.
  virtual std::function<void()> sonra(int ms, std::function<void()> is) = 0;
};

class Canli {
 public:
  // Listens to the changes of the business `firmaKod` whose `kanal` is one of
  // `kanallar` ("siparis", "masa", "kasa", "yz"; a row without `kanal` reaches
  // every listener) and calls `geriCagir` on the UI thread 250 ms after the
  // first such change that finds it idle. An empty code listens to nothing.
  // Never fails; realtime errors are not reported here.
  [[nodiscard]] static CanliAbonelik dinle(const QString &firmaKod, const QStringList &kanallar,
                                           std::function<void()> geriCagir);

  // Waits started from now on use `saat` (nullptr: Qt timers again). The
  // clock must outlive the waits it started.
  static void saatAyarla(CanliSaati *saat);
  // The default clock: precise one-shot Qt timers. Other waits that take an
  // injectable clock fall back to it too.
  static CanliSaati &qtSaati();

  static constexpr int beklemeMs = 250;
  static constexpr const char *tablo = "firma_degisiklikleri";
};
