/*
 * Reads the steps all or nothing: one item that is no map discards those already read, so a
 * shortened list is never taken for the full one.
 */
#include "veri/baslangic_adimlari.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace baslangic_adimlari {

QCoro::Task<std::optional<QList<Adim>>> oku(QString tur, QString kod) {
  const Json arg = json::nesne("tur", json::ss(tur), "k", json::ss(kod));
  const Json c = co_await Agac::rpc(QStringLiteral("baslangic_adimlari"), arg);
  // Tested before the list check, which would otherwise turn "no steps" into an unreadable answer.
  if (c.is_null()) co_return QList<Adim>{};
  if (!c.is_array()) co_return std::nullopt;
  QList<Adim> l;
  for (const Json &a : c) {
    if (!a.is_object()) co_return std::nullopt;
    Adim s;
    s.ad = deger::metinHali(json::uye(a, "adim"));
    s.aciklama = deger::metinHali(json::uye(a, "aciklama"));
    s.nerede = deger::metinHali(json::uye(a, "nerede"));
    s.tamam = json::dogruMu(a, "tamam");
    s.istegeBagli = json::dogruMu(a, "istegeBagli");
    l << s;
  }
  co_return l;
}

}  // namespace baslangic_adimlari
