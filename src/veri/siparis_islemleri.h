// The actions on one of the day's orders that more than one screen takes:
// marking it ready (the board's countdown and the order window's ready and
// packed buttons) and handing it over (the order window's take-away button
// and the register's quick sale, which hands over the order it enters). The
// day's orders themselves are read by veri/gunun_siparisleri.h, whose store
// follows the "siparis" channel: a screen reads it again after an action.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace siparis_islemleri {

// "siparis_hazir" {"f", "siparis", "hazir"} as the caller builds it; the
// answer as received.
QCoro::Task<Json> hazir(Json arguman);

// "siparis_teslim_edildi" {"f", "siparis"} as the caller builds it; the
// answer as received.
QCoro::Task<Json> teslimEdildi(Json arguman);

}  // namespace siparis_islemleri
