// Courier sharing between businesses, as the firm screens read and write it:
// the open business's requests, offers and own main couriers
// ("kurye_paylasimlarim"), the couriers two linked businesses have given each
// other ("firma_kurye_kayitlari"), and the answers to a sharing. Each takes
// the argument map as the caller builds it ("f" first) and gives the answer
// as received; failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace kurye_paylasimi {

// "kurye_paylasimlarim" {"f"}: the sharings of the business ("gelen",
// "giden") and its main couriers ("kuryelerim").
QCoro::Task<Json> paylasimlarim(Json arguman);

// "firma_kurye_kayitlari" {"f", "h"}: the couriers between the business and
// the linked firm `h`, each with its direction "yon" ("gelen", "giden").
QCoro::Task<Json> firmaKayitlari(Json arguman);

// "kurye_paylasim_bitir" {"f", "id"}: ends, withdraws or cancels the sharing
// `id`.
QCoro::Task<Json> bitir(Json arguman);

// "kurye_paylasim_karar" {"f", "id", "onay", "teller", "sor"}: gives the
// chosen couriers for a request (or asks them first), or refuses it.
QCoro::Task<Json> karar(Json arguman);

// "kurye_teklifi_yanitla" {"f", "id", "kabul"}: accepts or refuses an offer.
QCoro::Task<Json> teklifiYanitla(Json arguman);

}  // namespace kurye_paylasimi
