/*
 * Sends each request as one backend procedure call whose argument map begins with the business
 * code under "f". Values go out as given, and a failed call reaches whoever awaits the task.
 */
#include "veri/yz_islem.h"

#include <QStringList>
#include <stdexcept>

#include "zemvar/agac.h"

namespace yz_islem {

namespace {
// The business's argument map, with the named values after it in order:
// _firma(kod, "gun", 7).
template <typename... Ek>
Json _firma(const QString &kod, Ek &&...ek) {
  return json::nesne("f", json::ss(kod), std::forward<Ek>(ek)...);
}
}  // namespace

QCoro::Task<Json> kanallarim(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kanallarim"), _firma(kod));
}

QCoro::Task<Json> kendiSitem(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("kendi_sitem"), _firma(kod));
}

QCoro::Task<> kendiSiteAnahtarlari(QString kod, Json degerler) {
  (void)co_await Agac::rpc(QStringLiteral("kendi_site_anahtarlari"),
                           _firma(kod, "degerler", std::move(degerler)));
}

QCoro::Task<> kendiSiteKaldir(QString kod) {
  (void)co_await Agac::rpc(QStringLiteral("kendi_site_kaldir"), _firma(kod));
}

QCoro::Task<Json> firmaSitesi(QString yordam, QString kod, Json ek) {
  // The procedure name comes from the caller, so this list bounds what can be called through here.
  // The name is sent on exactly as given.
  static const QStringList adlar = {
      QStringLiteral("firma_sitesi_hazir_kur"), QStringLiteral("firma_sitesi_yayinla"),
      QStringLiteral("site_telefon_gizle"), QStringLiteral("firma_sitesi_ayarla")};
  // Thrown inside the coroutine, so the caller meets it at co_await like a backend failure.
  if (!adlar.contains(yordam)) throw std::invalid_argument("firmaSitesi: bilinmeyen yordam");
  Json a = _firma(kod);
  // A key of `ek` overwrites one already in the map; an `ek` that is not an object, null for
  // example, adds nothing.
  if (ek.is_object())
    for (auto it = ek.begin(); it != ek.end(); ++it) a[it.key()] = it.value();
  co_return co_await Agac::rpc(yordam, std::move(a));
}

QCoro::Task<> kanalSecimiKaydet(QString kod, Json seviye, Json ozel, Json platformlar, Json notlar) {
  (void)co_await Agac::rpc(QStringLiteral("kanal_secimi_kaydet"),
                           _firma(kod, "seviye", std::move(seviye), "ozel", std::move(ozel), "platformlar",
                                  std::move(platformlar), "notlar", std::move(notlar), "kaynak", "yz"));
}

}  // namespace yz_islem
