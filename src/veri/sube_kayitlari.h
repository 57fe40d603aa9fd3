// Plain reads of one business's staff records that the headquarters' branch
// detail asks for: the employees, a month's attendance report and the
// positions. Each answers as received; failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace sube_kayitlari {

// "calisanlarim" {"f"}, through `veri/calisan_listesi`.
QCoro::Task<Json> calisanlar(QString kod);
// "calisan_raporu" {"f", "ay": "YYYY-MM"}.
QCoro::Task<Json> calisanRaporu(QString kod, QString ay);
// "kadro_listesi" {"f"}.
QCoro::Task<Json> kadroListesi(QString kod);

}  // namespace sube_kayitlari
