#include "veri/paket_ilanlari.h"

#include "zemvar/agac.h"

namespace paket_ilanlari {

namespace {
Json isletmeIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}
}  // namespace

QCoro::Task<Json> oku(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilanlarim"), isletmeIstegi(kod));
}

QCoro::Task<Json> otomatikAyar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("ilan_otomatik_ayarim"), isletmeIstegi(kod));
}

QCoro::Task<Json> secimModu(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu"), isletmeIstegi(kod));
}

QCoro::Task<Json> secimModuYaz(QString kod, QString mod, Json sureDk) {
  Json a = isletmeIstegi(kod);
  a["mod"] = json::ss(mod);
  a["sure_dk"] = std::move(sureDk);
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu_yaz"), a);
}

QCoro::Task<Json> kosullar() { co_return co_await Agac::rpc(QStringLiteral("paket_ilani_kosullari")); }

QCoro::Task<Json> cariDurum(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("firma_cari_durumu"), isletmeIstegi(kod));
}

bool cariOnayli(const Json &kayit) {
  return kayit.is_object() && json::metin(json::uye(kayit, "durum")) == QLatin1String("onayli");
}

}  // namespace paket_ilanlari
