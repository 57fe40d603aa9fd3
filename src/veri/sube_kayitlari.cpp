/*
 * Forwards the staff reads of one business: two go straight to `Agac::rpc` with the code as "f",
 * `calisanlar` goes through `calisan_listesi::oku`, and the answers return unread.
 */
#include "veri/sube_kayitlari.h"

#include "veri/calisan_listesi.h"
#include "zemvar/agac.h"

namespace sube_kayitlari {

QCoro::Task<Json> calisanlar(QString kod) { co_return co_await calisan_listesi::oku(std::move(kod)); }

QCoro::Task<Json> calisanRaporu(QString kod, QString ay) {
  const Json arg = Json{{"f", json::ss(kod)}, {"ay", json::ss(ay)}};
  co_return co_await Agac::rpc(QStringLiteral("calisan_raporu"), arg);
}

QCoro::Task<Json> kadroListesi(QString kod) {
  const Json arg = Json{{"f", json::ss(kod)}};
  co_return co_await Agac::rpc(QStringLiteral("kadro_listesi"), arg);
}

}  // namespace sube_kayitlari
