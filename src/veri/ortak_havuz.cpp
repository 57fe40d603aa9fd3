#include "veri/ortak_havuz.h"

#include "zemvar/agac.h"

namespace {
Json tekAnahtar(const char *ad, const QString &deger) {
  Json a = Json::object();
  a[ad] = json::ss(deger);
  return a;
}
}  // namespace

namespace ortak_havuz {
QCoro::Task<Json> havuzlarim(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuzlarim"), tekAnahtar("f", f));
}
QCoro::Task<Json> haritalar(QString f) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_haritalari"), tekAnahtar("f", f));
}
QCoro::Task<> calismaAlaniKaydet(QString f, Json cizgi) {
  Json a = tekAnahtar("f", f);
  a["cizgi"] = std::move(cizgi);
  co_await Agac::rpc(QStringLiteral("firma_calisma_alani_kaydet"), a);
}
QCoro::Task<Json> katil(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuza_katil"), std::move(arguman));
}
QCoro::Task<Json> davetiYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("ortak_havuz_daveti_yanitla"), std::move(arguman));
}
}  // namespace ortak_havuz

namespace araci_havuzu {
QCoro::Task<Json> kurum(QString f) {
  Json a = tekAnahtar("f", f);
  a["olustur"] = false;
  co_return co_await Agac::rpc(QStringLiteral("kurye_firmasi_kurumu"), a);
}
QCoro::Task<Json> durum(QString kurum) {
  co_return co_await Agac::rpc(QStringLiteral("araci_havuzu_durumu"), tekAnahtar("kurum", kurum));
}
QCoro::Task<Json> bolgeYaz(Json arg) {
  co_return co_await Agac::rpc(QStringLiteral("araci_havuzu_bolge_yaz"), std::move(arg));
}
}  // namespace araci_havuzu
