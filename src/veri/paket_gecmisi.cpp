#include "veri/paket_gecmisi.h"

#include "zemvar/agac.h"

namespace paket_gecmisi {

QCoro::Task<Json> sayfa(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("paket_gecmisi_sayfa"), std::move(arguman));
}

QCoro::Task<Json> hakedisListesi(QString kod, qint64 basMs, qint64 bitMs) {
  Json a = json::nesne("f", json::ss(kod), "bas", basMs, "bit_ms", bitMs);
  co_return co_await Agac::rpc(QStringLiteral("firma_hakedis_listesi"), std::move(a));
}

}  // namespace paket_gecmisi
