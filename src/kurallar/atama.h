// Who may be offered a pool package: the queue couriers and the couriers on
// the road (shared by the assignment dialog and the best-courier suggestion),
// whether an assignment hides the courier's waiting packages, and the row
// texts of the assignment dialog.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "veri/kurye.h"
#include "veri/paketler_islem.h"

namespace atama {

struct Adaylar {
  QList<Kurye> sira;   // queue couriers, in queue order, none on a break
  QList<Kurye> yolda;  // not queued, not on a break, with packages on the road
};

// The load of one courier, when it has one.
std::optional<KuryeYuku> yuk(const KuryeYukleri &yukler, const QString &tel);

// The queue couriers unchanged, and the available couriers that are not among
// them and have `yolda` above 0.
Adaylar adaylariAyir(const QList<Kurye> &siraKuryeleri, const QList<Kurye> &musaitKuryeler,
                     const KuryeYukleri &yukler);

// The whole split from the page's couriers, queue and loads: a later courier
// with the same phone replaces an earlier one; queue phones without a courier
// are skipped; couriers on a break are dropped.
Adaylar adaylar(const QList<Kurye> &kuryeler, const QStringList &sira, const KuryeYukleri &yukler);

// False without a load or with nothing on the road; else the business's rule.
bool bekleyenGizliMi(const std::optional<KuryeYuku> &yuk, bool yoldakiBekleyenGizli);

// A candidate row's small text: "(yolda 2, arkasında 3/3 - dolu)" for one on
// the road, "(0/3 paket)" for a queued one.
QString adaySatiriEki(bool yoldaAdayi, const std::optional<KuryeYuku> &yuk, int maxPaket, bool dolu);

// The second line of a listing applicant: km or "konum yok", the score out of
// 10, listing deliveries, complaints and the time of day.
QString basvuruSatiri(const Json &basvuru);

}  // namespace atama
