// The accounting records that the accounting page's tabs write: a payment or
// expense record ("muhasebe_kaydi") and its removal ("muhasebe_kaydi_sil").
// The staff tab records staff payments, the expenses and firms tabs expenses
// and firm payments; every one goes through the page's action routine, which
// adds the business code and keeps the failure and the re-read.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace muhasebe_kayitlari {

// "muhasebe_kaydi" with the arguments as the caller builds them ("f" first);
// the answer as received.
QCoro::Task<Json> kaydet(Json arguman);

// "muhasebe_kaydi_sil" {"f", "id"} as the caller builds it; the answer as
// received.
QCoro::Task<Json> sil(Json arguman);

}  // namespace muhasebe_kayitlari
