// The requests a courier firm sends about one of its couriers to the business
// he works at (more shift time, overtime, temporary work, a weekly
// programme: `Mesai::firmaIstekleri`), as records: the courier page's request
// panel (`sayfalar/kurye_detay`) lists them and never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace araci_istekleri {

// Texts are as received (a number as its digits), empty when missing; the
// request's own values are read from its "veri" map (none when it is no map).
struct Istek {
  QString tur;        // "mesaiArtir", "mesaiDisi", "geciciCalisma", "mesaiProgrami"
  QString durum;      // "bekliyor", "yapildi", ...
  QString yanitNotu;  // the business's note on its answer
  std::optional<qint64> zaman;
  QString dakika;                      // more shift time
  std::optional<qint64> basMs, bitMs;  // overtime
  QString bas, bit, baslangic, bitis;  // temporary work: days and hours
};
Istek istek(const Json &kayit);

// The requests sent about courier `tel` by firm `kod`. Failures reach the
// caller.
QCoro::Task<QList<Istek>> oku(QString kod, QString tel);

}  // namespace araci_istekleri
