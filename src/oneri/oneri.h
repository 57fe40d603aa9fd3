// The best courier for one pool package: a courier on the road whose way
// passes near the package, else the nearest free courier by drive time, else
// the next courier in the queue; or why there is none.
#pragma once
#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "kurallar/atama.h"
#include "veri/havuz.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

namespace oneri {

struct Oneri {
  std::optional<int> dakika;     // added or driving minutes; none for the queue choice
  std::optional<Kurye> kurye;    // exactly one of kurye and sebep
  std::optional<QString> sebep;  // "kuryeYok", "dolu", "adres"
};

QCoro::Task<Oneri> enIyiKurye(HavuzPaketi paket, atama::Adaylar adaylar, KuryeYukleri yukler, int maxPaket,
                              bool yolUstu);

}  // namespace oneri
