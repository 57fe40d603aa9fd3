// The history reads that more than one screen asks for: one page of the
// business's package history and the couriers' earnings rows of a range.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace paket_gecmisi {

// "paket_gecmisi_sayfa" with the arguments as given; the answer as it came.
QCoro::Task<Json> sayfa(Json arguman);

// "firma_hakedis_listesi" {"f", "bas", "bit_ms"}: the answer as it came.
QCoro::Task<Json> hakedisListesi(QString kod, qint64 basMs, qint64 bitMs);

// A value of a history record as a text: a text trimmed, a number as decimal
// text (up to 15 digits), anything else empty.
QString metinDegeri(const Json &deger);

// One courier's earnings row as the couriers' earnings history shows it:
// phone and standing ("sifat") by `metinDegeri`, name and source firm as
// texts, whether he left ("ayrildi" exactly true), the figures read also from
// texts (0 when unreadable), whether the row carries earnings at all
// ("kazanc" present and not null) and the rating when it is a number.
struct KuryeHakedisi {
  QString tel, sifat, ad, kaynakKurumKodu;
  bool ayrildi = false;
  double mesaiMs = 0, molaMs = 0, paket = 0, tutar = 0, kazanc = 0;
  bool kazancVar = false;
  std::optional<double> puan;
};
KuryeHakedisi kuryeHakedisi(const Json &satir);

}  // namespace paket_gecmisi
