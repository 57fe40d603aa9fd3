#include "veri/site_kayitlari.h"

#include "zemvar/agac.h"

namespace site_kayitlari {

QCoro::Task<QList<Json>> bolumler(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("bolumlerim"), json::nesne("f", json::ss(kod)));
  QList<Json> l;
  for (const Json &b : json::liste(c))
    if (b.is_object()) l.append(b);
  co_return l;
}

QCoro::Task<std::optional<Json>> sitem(QString kod) {
  const Json c = co_await Agac::rpc(QStringLiteral("firma_sitem"), json::nesne("f", json::ss(kod)));
  if (!c.is_object()) co_return std::nullopt;
  co_return c;
}

}  // namespace site_kayitlari
