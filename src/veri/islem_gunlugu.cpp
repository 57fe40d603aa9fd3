/*
 * Reads the operation log between two text bounds that are passed on unchecked; isoUtc makes such
 * a bound, for example 0 gives "1970-01-01T00:00:00.000Z".
 */
#include "veri/islem_gunlugu.h"

#include <QDateTime>

#include "zemvar/agac.h"

namespace islem_gunlugu {

QCoro::Task<Json> oku(QString kod, QString baslangic, QString bitis) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  a["baslangic"] = json::ss(baslangic);
  a["bitis"] = json::ss(bitis);
  co_return co_await Agac::rpc(QStringLiteral("firma_islem_gunlugu_oku"), a);
}

QString isoUtc(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

}  // namespace islem_gunlugu
