// The cash a business still has to collect from its couriers for delivered
// packages (`KuryeIslemleri::tahsilatKalemleri`), as records: the courier
// page's list of open payments (`kuryeler/kurye_detay`) shows them and never
// reads an item.
#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/paketler_islem.h"

namespace tahsilat_kalemleri {

// Texts are as received (a number as its digits), empty when missing.
struct Kalem {
  QString anahtar;   // the item's key, which a decision names
  QString kuryeTel;  // the courier who carried it
  QString durum;     // the stored decision ("alinmadi"), when a text
  QString adisyonNo, odemeTuru, adres;
  double tutar = 0;                    // 0 when it is no number
  std::optional<qint64> teslimZamani;  // epoch ms
};
Kalem kalem(const Json &kayit);
QList<Kalem> kalemler(const QList<Json> &kayitlar);

// The open items of business `kod`, newest delivery first, as records; the
// stream's failures reach the listener.
[[nodiscard]] std::unique_ptr<PaketAkisi<QList<Kalem>>> dinle(QString kod);

}  // namespace tahsilat_kalemleri
