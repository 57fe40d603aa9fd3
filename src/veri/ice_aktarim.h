// Imports from another system: the one procedure that takes a batch of
// records ("ice_aktar", used by the import box and the products page) and the
// advice report that the history box and the performance page read.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace ice_aktarim {

// "ice_aktar" with the arguments as given ("f", "tur", "satirlar",
// "aktarim", "dosya", "musteri"); the reply as received.
QCoro::Task<Json> aktar(Json arguman);

// "tavsiye_raporu" {"f"}; the reply as received.
QCoro::Task<Json> tavsiyeRaporu(QString kod);

}  // namespace ice_aktarim

namespace ice_aktarim {

// "firma_listesine_ekle" {"f", "numara"}: asks a shop on the platform for a
// link to this business.
QCoro::Task<> firmaListesineEkle(QString kod, QString numara);

}  // namespace ice_aktarim
