/*
 * The gate's opening lives in one process-wide observable value and expires by comparison: a read
 * through gecerliAcilis() checks its day key against today's, so yesterday's opening counts as
 * none without being cleared.
 */
#include "veri/kod_kapisi_acilisi.h"

#include "platform/json.h"
#include "zemvar/agac.h"
#include "zemvar/mesai.h"

namespace kod_kapisi {

AcilisDegeri &kodKapisiAcilisi() {
  // Allocated once and never deleted, so the reference stays valid even while other static objects
  // are destroyed at exit.
  static auto *d = new AcilisDegeri;
  return *d;
}

QString gunAnahtari() { return mesai::turkiyeGunu(); }

std::optional<KodKapisiAcilisi> gecerliAcilis() {
  const auto &a = kodKapisiAcilisi().deger();
  if (a && a->gun == gunAnahtari()) return a;
  return std::nullopt;
}

std::optional<QString> kodKapisiKilidi() {
  const auto a = gecerliAcilis();
  if (a && a->rol == QLatin1String("mudur")) return a->firma;
  return std::nullopt;
}

QCoro::Task<> mesaiBitir(QString f) {
  try {
    const Json arg = Json{{"f", json::ss(f)}};
    co_await Agac::rpc(QStringLiteral("kod_kapisi_kapat"), arg);
  } catch (...) {
    // The opening is cleared all the same: the gate asks the backend again.
  }
  kodKapisiAcilisi().ayarla(std::nullopt);
}

}  // namespace kod_kapisi
