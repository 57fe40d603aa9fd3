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

QCoro::Task<Json> _fonksiyon(QString kod, QString sorgu, QString deger, Json ek) {
  Json govde = json::nesne("firma", json::ss(kod));
  if (ek.is_object())
    for (auto it = ek.begin(); it != ek.end(); ++it) govde[it.key()] = it.value();
  QList<QPair<QString, QString>> sorgular{{sorgu, deger}};
  co_return co_await Agac::fonksiyon(QStringLiteral("baglanti"), std::move(govde), std::move(sorgular));
}

}  // namespace site_kayitlari
