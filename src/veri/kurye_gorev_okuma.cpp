#include "veri/kurye_gorev_okuma.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_gorev_okuma {

namespace {
Json gorevArgumani(const QString &kod, const QString &tel = {}) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  if (!tel.isEmpty()) a["t"] = json::ss(tel);
  return a;
}
}  // namespace

QCoro::Task<Json> firmaDurumu(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_firmasi_durumu"), a);
}

QCoro::Task<Json> disProgramlar(QString kod) {
  const Json a = gorevArgumani(kod);
  co_return co_await Agac::rpc(QStringLiteral("kurye_dis_programlari"), a);
}

QCoro::Task<Json> mesaiDurumu(QString kod, QString tel) {
  const Json a = gorevArgumani(kod, tel);
  co_return co_await Agac::rpc(QStringLiteral("kurye_mesai_durumu"), a);
}

bool reddetti(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"red"; }
bool onayladi(const Json &sonYanit) { return deger::metinHali(json::uye(sonYanit, "durum")) == u"kabul"; }

}  // namespace kurye_gorev_okuma
