// A clock the tests move by hand: waits run when the clock passes their time,
// in time order, so that timer tests are exact whatever the machine's load.
#pragma once
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "zemvar/canli.h"

class ElleSaat final : public CanliSaati {
 public:
  std::function<void()> sonra(int ms, std::function<void()> is) override {
    auto iptal = std::make_shared<bool>(false);
    isler_.push_back({simdi_ + ms, ms, std::move(is), iptal});
    return [iptal] { *iptal = true; };
  }

  // Moves the clock by `ms`, running every wait that falls due on the way
  // (also those that the waits themselves start).
  void ilerle(qint64 ms) {
    const qint64 hedef = simdi_ + ms;
    for (;;) {
      int sec = -1;
      for (int i = 0; i < int(isler_.size()); ++i)
        if (!*isler_[i].iptal && isler_[i].zaman <= hedef && (sec < 0 || isler_[i].zaman < isler_[sec].zaman)) sec = i;
      if (sec < 0) break;
      auto is = std::move(isler_[sec]);
      isler_.erase(isler_.begin() + sec);
      simdi_ = is.zaman;
      is.is();
    }
    simdi_ = hedef;
    std::erase_if(isler_, [](const Is &i) { return *i.iptal; });
  }

  // How many waits of `ms` are pending.
  int bekleyen(int ms) const {
    int n = 0;
    for (const auto &i : isler_)
      if (!*i.iptal && i.sure == ms) ++n;
    return n;
  }

 private:
  struct Is {
    qint64 zaman;
    int sure;
    std::function<void()> is;
    std::shared_ptr<bool> iptal;
  };
  qint64 simdi_ = 0;
  std::vector<Is> isler_;
};
