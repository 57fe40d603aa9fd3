/*
 * Each coroutine packs its arguments into a JSON object under short keys and awaits one Agac::rpc
 * call, keeping no state between calls. The two queries pass the raw answer on for the caller to
 * interpret; the two changes drop theirs, so finishing without an exception is their only sign of
 * success.
 */
#include "veri/mesai_programi_islem.h"

#include "zemvar/agac.h"

namespace mesai_programi_islem {

QCoro::Task<Json> firmaProgrami(QString kod, QString tel) {
  const Json a = json::nesne("f", json::ss(kod), "t", json::ss(tel));
  co_return co_await Agac::rpc(QStringLiteral("kurye_firma_programi"), a);
}

QCoro::Task<Json> firmaListem(QString kod) {
  const Json a = json::nesne("f", json::ss(kod));
  co_return co_await Agac::rpc(QStringLiteral("firma_listem"), a);
}

QCoro::Task<> ikinciMesai(QString kod, QString hedef, QString tel, QString tur, Json veri) {
  const Json a = json::nesne("f", json::ss(kod), "h", json::ss(hedef), "t", json::ss(tel), "tur",
                             json::ss(tur), "veri", std::move(veri));
  co_await Agac::rpc(QStringLiteral("kurye_ikinci_mesai"), a);
}

QCoro::Task<> geciciKaldir(QString kod, QString tel) {
  const Json a = json::nesne("f", json::ss(kod), "t", json::ss(tel));
  co_await Agac::rpc(QStringLiteral("gecici_calisma_kaldir"), a);
}

}  // namespace mesai_programi_islem
