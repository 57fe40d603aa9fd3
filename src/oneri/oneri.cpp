/*
 * Chooses a courier for one package in falling order of preference. With yolUstu set, the couriers
 * on the road are compared by the extra minutes the package adds to their route; after that the
 * free couriers are compared by drive time, and without usable coordinates the first of them is
 * taken. A courier already holding maxPaket waiting packages is passed over at each step. Route
 * requests are awaited one after another.
 */
#include "oneri/oneri.h"

#include <algorithm>
#include <limits>

#include "oneri/konum.h"
#include "platform/json.h"

namespace oneri {

namespace {

// Minutes rounded halves away from zero; none for a time no int holds (a
// routing answer past any real drive).
std::optional<int> oneriYuvarla(double d) {
  // The range is checked before the cast, since an out-of-range value would not survive it.
  const auto t = json::enYakinTam(d);
  if (!t || *t > std::numeric_limits<int>::max() || *t < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(*t);
}

// A courier without a load entry counts as having nothing waiting.
int oneriBekleyen(const KuryeYukleri &yukler, const QString &tel) {
  const auto y = atama::yuk(yukler, tel);
  return y ? y->bekleyen : 0;
}

}  // namespace

QCoro::Task<Oneri> enIyiKurye(HavuzPaketi paket, atama::Adaylar adaylar, KuryeYukleri yukler, int maxPaket,
                              bool yolUstu) {
  if (adaylar.sira.isEmpty() && adaylar.yolda.isEmpty())
    co_return Oneri{std::nullopt, std::nullopt, QStringLiteral("kuryeYok")};
  const QString adres = havuz::str(paket.ham(), "adres");
  if (yolUstu && !adaylar.yolda.isEmpty()) {
    const auto hedef = co_await konum::adresiKoordinataCevir(adres);
    if (hedef) {
      std::optional<Kurye> secilen;
      double enAz = 0;
      for (const auto &k : adaylar.yolda) {
        const auto yer = k.konum();
        if (!yer || oneriBekleyen(yukler, k.tel) >= maxPaket) continue;
        // Plain locals: GCC 12 mishandles temporaries inside a co_await's arguments.
        const auto y = atama::yuk(yukler, k.tel);
        const QStringList adresler = y ? y->adresler : QStringList();
        const Konum kuryeYeri = *yer;
        const Konum paketYeri = *hedef;
        const auto ek = co_await konum::yolUstuEkSure(kuryeYeri, adresler, paketYeri);
        if (!ek) continue;
        // The strict comparison keeps the earlier courier when two add the same minutes.
        if (!secilen || *ek < enAz) {
          secilen = k;
          enAz = *ek;
        }
      }
      if (secilen) co_return Oneri{oneriYuvarla(enAz), secilen, std::nullopt};
    }
  }
  QList<Kurye> uygun;
  for (const auto &k : adaylar.sira)
    if (oneriBekleyen(yukler, k.tel) < maxPaket) uygun.append(k);
  // Couriers on the road are considered here only when nobody in the queue has room.
  if (uygun.isEmpty())
    for (const auto &k : adaylar.yolda)
      if (oneriBekleyen(yukler, k.tel) < maxPaket) uygun.append(k);
  if (uygun.isEmpty()) co_return Oneri{std::nullopt, std::nullopt, QStringLiteral("dolu")};
  QList<Kurye> konumlu;
  for (const auto &k : uygun)
    if (k.konum()) konumlu.append(k);
  if (!konumlu.isEmpty()) {
    const auto hedef = co_await konum::adresiKoordinataCevir(adres);
    if (hedef) {
      QList<QPair<double, int>> sureler;
      for (int i = 0; i < konumlu.size(); ++i) {
        const Konum kuryeYeri = *konumlu[i].konum();
        const Konum paketYeri = *hedef;
        const double dk = co_await konum::surusSuresiDk(kuryeYeri, paketYeri);
        sureler.append({dk, i});
      }
      // A stable sort leaves couriers with equal times in their list order, so the earlier one
      // wins.
      std::stable_sort(sureler.begin(), sureler.end(),
                       [](const auto &a, const auto &b) { return a.first < b.first; });
      co_return Oneri{oneriYuvarla(sureler.first().first), konumlu[sureler.first().second], std::nullopt};
    }
    // Only a blank address is reported as the reason; one that was typed but not located falls
    // through to the first courier, without minutes.
    if (adres.trimmed().isEmpty()) co_return Oneri{std::nullopt, std::nullopt, QStringLiteral("adres")};
  }
  co_return Oneri{std::nullopt, uygun.first(), std::nullopt};
}

}  // namespace oneri
