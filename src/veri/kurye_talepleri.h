// Courier requests between a business and its courier management
// organisation, as the request screens read and write them: the business's
// fixed daily need, its support requests and the couriers it was sent
// ("firma_kurye_talebi"), the organisation's view of every client
// ("araci_firma_talepleri") and of its own couriers and jobs
// ("araci_destek_durumu"), and the support jobs that come to a business
// ("firma_destek_isleri"), with the writes of each. Every procedure takes the
// argument map as the caller builds it and gives the answer as received
// (the request screens call them through `teslim_firma::yaz` and
// `teslim_firma::rpcDene`); failures reach the caller. A list or request
// read whose answer is of the wrong kind fails with its own text, so that
// what the screen showed before stays.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace kurye_talepleri {

// "firma_kurye_talebi" {"f", "a"}: the fixed request ("sabit"), the support
// requests ("destek") and the couriers sent ("kuryeler") of the business `f`
// at the organisation `a`; null gives an empty map, an answer that is no map
// fails with "Kurye talebi okunamadı.".
QCoro::Task<Json> talep(Json arguman);
// "sabit_kurye_talebi_yaz" {"f", "a", "toplam", "araliklar"}: the fixed daily
// need written (a null "toplam" takes it back).
QCoro::Task<Json> sabitYaz(Json arguman);
// "destek_kurye_talebi_ac" {"f", "a", "gun", "p_bas", "p_bit", "sayi"}.
QCoro::Task<Json> destekAc(Json arguman);
// "destek_kurye_talebi_durum" {"f", "iid", "durum"}: a support request
// cancelled ("iptal") or marked fulfilled ("karsilandi").
QCoro::Task<Json> destekDurumu(Json arguman);

// "araci_firma_talepleri" {"a"}: every client's requests; null gives none, an
// answer that is no list fails with "Firma talepleri okunamadı.".
QCoro::Task<Json> araciTalepleri(Json arguman);
// "araci_destek_durumu" {"a"}: the organisation's couriers ("kuryeler"), the
// jobs it sent ("isler") and its limit ("sinir"), as received (the form reads
// anything but a map as an empty state).
QCoro::Task<Json> araciDurumu(Json arguman);
// "araci_destek_gonder" {"a", "t", "firma", "gun", "p_bas", "p_bit", "talep"}.
QCoro::Task<Json> araciGonder(Json arguman);

// "firma_destek_isleri" {"f"}: the support jobs that came to the business;
// null gives none, an answer that is no list fails with "Destek işleri
// okunamadı.".
QCoro::Task<Json> destekIsleri(Json arguman);
// "firma_destek_yanitla" {"f", "iid", "kabul", "gun", "p_bas", "p_bit",
// "sigorta"}.
QCoro::Task<Json> destekYanitla(Json arguman);

}  // namespace kurye_talepleri
