// The business's vehicles and machines, and the records of one vehicle
// (fuel, km, maintenance, fines, tolls, tyres and others): the calls that the
// rental home (src/kiralama, through kiralama_arka, which reads the answers
// into its records) shares with the settings' history import, which lives
// below that home and so cannot reach its backend file.
#pragma once
#include <QCoro/QCoroTask>

#include "platform/json.h"

namespace araclar {

// "araclarim" {"f": kod} and "makinelerim" {"f": kod}: the lists as received
// (the vehicles and machines pages, and the history records import that
// files a record under one of them).
QCoro::Task<Json> araclarim(QString kod);
QCoro::Task<Json> makinelerim(QString kod);

// "arac_kayitlari" of the vehicle `arac` (its id as the caller holds it) over
// the last `gun` days; the answer as received.
QCoro::Task<Json> kayitlari(Json arac, int gun);

// "makine_kaydi_ekle" with the arguments as the caller builds them (the
// machines page and the history records import add a machine's record).
QCoro::Task<Json> makineKaydiEkle(Json arguman);

// "arac_kaydi_ekle" {"arac", "v"} as the caller builds it (the vehicles page
// and the history records import add a vehicle's record); the answer as
// received.
QCoro::Task<Json> aracKaydiEkle(Json arguman);

}  // namespace araclar
