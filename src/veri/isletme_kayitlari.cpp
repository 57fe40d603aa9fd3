/*
 * Wraps small backend calls that each build an argument map, await one procedure and return its
 * answer unread or drop it. Most of the maps start from isletmeIstegi or aramaIstegi; where a
 * function takes a ready `arguman` or `istek`, the caller must have put the business code in
 * itself.
 */
#include "veri/isletme_kayitlari.h"

#include "zemvar/agac.h"

namespace {

// A plain function, so the reference to the code is only used before the calling coroutine can
// suspend.
Json isletmeIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}

Json aramaIstegi(const QString &kod, const QString &q, int n) {
  Json a = isletmeIstegi(kod);
  a["q"] = json::ss(q);
  a["n"] = n;
  return a;
}

}  // namespace

namespace baglantilar {
QCoro::Task<Json> oku(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("baglantilarim"), isletmeIstegi(kod));
}
}  // namespace baglantilar

namespace genel_havuz {
QCoro::Task<Json> durum(QString kod) {
  Json a = Json::object();
  // The pool state and leaving calls name the business "firma", not "f", so isletmeIstegi does not
  // fit them.
  a["firma"] = json::ss(kod);
  co_return co_await Agac::rpc(QStringLiteral("firma_havuz_durumu"), a);
}

// Both conditions must hold: "uye" with "genel1" is a member, "istek" with "genel1" is not, and
// neither is "uye" without a "kurumKod", since empty text lacks the prefix.
bool uyeMi(const Json &durum) {
  return durum.is_object() && json::metin(json::uye(durum, "durum")) == QLatin1String("uye") &&
         json::metin(json::uye(durum, "kurumKod")).startsWith(QLatin1String("genel"));
}

QCoro::Task<> ayril(QString kod) {
  Json a = Json::object();
  a["firma"] = json::ss(kod);
  co_await Agac::rpc(QStringLiteral("firma_havuzdan_ayril"), a);
}

QCoro::Task<Json> basvurudanVazgec(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("genel_havuz_basvurusundan_vazgec"), std::move(arguman));
}
}  // namespace genel_havuz

namespace e_belge {
QCoro::Task<Json> ayar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("e_belge_ayari"), isletmeIstegi(kod));
}
QCoro::Task<Json> taslakOlustur(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("e_belge_taslak_olustur"), std::move(arguman));
}
}  // namespace e_belge

namespace hazirlik {
QCoro::Task<> tabanYaz(QString kod, Json dk) {
  Json a = isletmeIstegi(kod);
  // Set even when null, because null is a request of its own and not a missing value.
  a["dk"] = std::move(dk);
  co_await Agac::rpc(QStringLiteral("hazirlik_tabani_yaz"), a);
}
}  // namespace hazirlik

namespace isletme_numaralari {
QCoro::Task<Json> oku(QStringList kodlar) {
  Json a = Json::object();
  // Made an array before the loop, so an empty list of codes is sent as [] and not as null.
  a["kodlar"] = Json::array();
  for (const QString &k : std::as_const(kodlar)) a["kodlar"].push_back(json::ss(k));
  co_return co_await Agac::rpc(QStringLiteral("isletme_numaralari"), std::move(a));
}
}  // namespace isletme_numaralari

namespace musteriler {
QCoro::Task<Json> ara(QString kod, QString q, int n) {
  co_return co_await Agac::rpc(QStringLiteral("musteri_ara"), aramaIstegi(kod, q, n));
}
// Same arguments as ara, and only the procedure differs; `n` is passed on as given, without a
// bound here.
QCoro::Task<Json> firmaAra(QString kod, QString q, int n) {
  co_return co_await Agac::rpc(QStringLiteral("alim_firma_ara"), aramaIstegi(kod, q, n));
}
QCoro::Task<> kaydet(Json istek) { co_await Agac::rpc(QStringLiteral("musteri_kaydet"), istek); }
}  // namespace musteriler
