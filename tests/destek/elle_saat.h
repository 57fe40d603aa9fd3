// A clock for the tests of timed waits (anything that takes a CanliSaati):
// it moves only when told to, so counts and order are exact whatever the
// machine's load.
#pragma once
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "zemvar/canli.h"

// A clock that moves only when told to: due calls run in ilerlet(), in the
// order of their times (calls due at the same time in the order they were
// started).
class ElleSaat final : public CanliSaati {
 public:
  std::function<void()> sonra(int ms, std::function<void()> is) override {
    auto b = std::make_shared<Bekleyen>(Bekleyen{simdi_ + ms, ms, ++kurulan_, std::move(is), false});
    bekleyenler_.push_back(b);
    std::weak_ptr<Bekleyen> zayif = b;
    return [zayif] {
      if (auto b = zayif.lock()) b->iptal = true;
    };
  }

  void ilerlet(qint64 ms) {
    const qint64 hedef = simdi_ + ms;
    for (;;) {
      temizle();
      auto sira = std::min_element(
          bekleyenler_.begin(), bekleyenler_.end(),
          [](const auto &a, const auto &b) { return std::pair(a->an, a->sira) < std::pair(b->an, b->sira); });
      if (sira == bekleyenler_.end() || (*sira)->an > hedef) break;
      const auto b = *sira;
      bekleyenler_.erase(sira);
      simdi_ = b->an;
      b->is();
    }
    simdi_ = hedef;
  }

  // A fresh clock at 0 for each test.
  void sifirla() {
    bekleyenler_.clear();
    simdi_ = 0;
    kurulan_ = 0;
  }

  qint64 simdi() const { return simdi_; }
  // How many waits were started (a restarted wait counts again).
  int kurulan() const { return static_cast<int>(kurulan_); }
  // The due times of the waits still pending, earliest first.
  std::vector<qint64> bekleyenAnlar() {
    temizle();
    std::vector<qint64> anlar;
    for (const auto &b : bekleyenler_) anlar.push_back(b->an);
    std::sort(anlar.begin(), anlar.end());
    return anlar;
  }
  // How many waits of `ms` are pending.
  int bekleyen(int ms) {
    temizle();
    return static_cast<int>(std::count_if(bekleyenler_.begin(), bekleyenler_.end(),
                                          [ms](const auto &b) { return b->sure == ms; }));
  }

 private:
  struct Bekleyen {
    qint64 an;
    int sure;
    quint64 sira;
    std::function<void()> is;
    bool iptal;
  };
  void temizle() {
    bekleyenler_.erase(
        std::remove_if(bekleyenler_.begin(), bekleyenler_.end(), [](const auto &b) { return b->iptal; }),
        bekleyenler_.end());
  }
  std::vector<std::shared_ptr<Bekleyen>> bekleyenler_;
  qint64 simdi_ = 0;
  quint64 kurulan_ = 0;
};
