/*
 * Each operation on a key is one Agac::rpc call with the business under "firma". No list is kept
 * here, so a caller has to call liste again to see a key made or cancelled.
 */
#include "veri/api_anahtarlari.h"

#include "platform/arka_uc.h"
#include "platform/ayarlar.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/oturum.h"

namespace api_anahtarlari {

QCoro::Task<QList<Json>> liste(QString firma) {
  const Json a = json::nesne("firma", json::ss(firma));
  const Json c = co_await Agac::rpc(QStringLiteral("firma_api_anahtarlari"), a);
  QList<Json> l;
  // An item that is no map is dropped, so callers can read members from each entry.
  for (const Json &e : json::liste(c))
    if (e.is_object()) l.append(e);
  co_return l;
}

QCoro::Task<QString> olustur(QString firma, QString ad) {
  const Json a = json::nesne("firma", json::ss(firma), "ad", json::ss(ad));
  const Json c = co_await Agac::rpc(QStringLiteral("firma_api_anahtari_olustur"), a);
  co_return deger::metinHali(c);
}

QCoro::Task<> iptal(QString firma, Json anahtarId) {
  Json a = json::nesne("firma", json::ss(firma));
  // The id goes back as Json, in the type the caller holds.
  a["anahtar_id"] = std::move(anahtarId);
  co_await Agac::rpc(QStringLiteral("firma_api_anahtari_iptal"), a);
}

// Every trailing slash is cut before the path is joined: a base ending in "//" loses both, and one
// slash remains.
QString arayuzAdresi() {
  // The backend this session speaks to; before start-up the build's setting.
  QString b = Oturum::istemci() ? Oturum::istemci()->adres() : ayarlar::arkaUcAdresi();
  while (b.endsWith(QLatin1Char('/'))) b.chop(1);
  return b + QStringLiteral("/functions/v1/paket-api");
}

}  // namespace api_anahtarlari
