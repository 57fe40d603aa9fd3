/*
 * Builds the argument maps for the job ad calls and passes answers on unread. The two CV reads
 * share one procedure and one argument builder, and differ only in the "dosya" flag.
 */
#include "veri/ilanlar.h"

#include "zemvar/agac.h"

namespace ilanlar {

namespace {
// Built outside the coroutines: GCC 12 miscompiles a braced JSON list inside
// a co_await expression.
Json ozgecmisArgumanlari(const QString &kod, const QString &ilan, const QString &tel, bool dosya) {
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["ilan"] = json::ss(ilan);
  p["t"] = json::ss(tel);
  // Left out, not sent as false, so the plain CV request has just the three keys above.
  if (dosya) p["dosya"] = true;
  return p;
}
}  // namespace

QCoro::Task<Json> ozgecmis(QString kod, QString ilan, QString tel) {
  Json p = ozgecmisArgumanlari(kod, ilan, tel, false);
  co_return co_await Agac::rpc(QStringLiteral("ilan_basvuru_ozgecmisi"), std::move(p));
}

QCoro::Task<Json> ozgecmisDosyasi(QString kod, QString ilan, QString tel) {
  Json p = ozgecmisArgumanlari(kod, ilan, tel, true);
  co_return co_await Agac::rpc(QStringLiteral("ilan_basvuru_ozgecmisi"), std::move(p));
}

QCoro::Task<> yanitla(QString kod, QString ilan, QString tel, bool kabul, std::optional<qint64> ilkBas,
                      std::optional<qint64> ilkBit) {
  Json p = Json::object();
  p["f"] = json::ss(kod);
  p["ilan"] = json::ss(ilan);
  p["t"] = json::ss(tel);
  p["kabul"] = kabul;
  // Both keys are sent even when unset, then as null. Nothing here checks them against `kabul`, so
  // a caller that accepts has to supply both times itself.
  p["ilk_bas"] = ilkBas ? Json(*ilkBas) : Json();
  p["ilk_bit"] = ilkBit ? Json(*ilkBit) : Json();
  co_await Agac::rpc(QStringLiteral("ilan_basvurusu_yanitla"), std::move(p));
}

QCoro::Task<> denetimIste(QString kod, QString ilan) {
  Json govde = Json::object();
  govde["firma"] = json::ss(kod);
  govde["ilanDenetle"] = json::ss(ilan);
  co_await Agac::fonksiyon(QStringLiteral("yz-asistan"), std::move(govde));
}

}  // namespace ilanlar
