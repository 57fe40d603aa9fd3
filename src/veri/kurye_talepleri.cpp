#include "veri/kurye_talepleri.h"

#include <stdexcept>

#include "zemvar/agac.h"

namespace kurye_talepleri {

namespace {

// The answer of a read when it is of the kind asked for (null: an empty one).
Json talepCevabi(Json cevap, bool liste, const char *hata) {
  if (cevap.is_null()) return liste ? Json::array() : Json::object();
  if (liste ? !cevap.is_array() : !cevap.is_object()) throw std::runtime_error(hata);
  return cevap;
}

}  // namespace

QCoro::Task<Json> talep(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("firma_kurye_talebi"), std::move(arguman));
  co_return talepCevabi(std::move(c), false, "Kurye talebi okunamadı.");
}

QCoro::Task<Json> sabitYaz(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("sabit_kurye_talebi_yaz"), std::move(arguman));
}

QCoro::Task<Json> destekAc(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("destek_kurye_talebi_ac"), std::move(arguman));
}

QCoro::Task<Json> destekDurumu(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("destek_kurye_talebi_durum"), std::move(arguman));
}

QCoro::Task<Json> araciTalepleri(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("araci_firma_talepleri"), std::move(arguman));
  co_return talepCevabi(std::move(c), true, "Firma talepleri okunamadı.");
}

QCoro::Task<Json> araciDurumu(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("araci_destek_durumu"), std::move(arguman));
}

QCoro::Task<Json> araciGonder(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("araci_destek_gonder"), std::move(arguman));
}

QCoro::Task<Json> destekIsleri(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("firma_destek_isleri"), std::move(arguman));
  co_return talepCevabi(std::move(c), true, "Destek işleri okunamadı.");
}

QCoro::Task<Json> destekYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("firma_destek_yanitla"), std::move(arguman));
}

}  // namespace kurye_talepleri
