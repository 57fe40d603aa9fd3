// Imports from another system: the one procedure that takes a batch of
// records ("ice_aktar", used by the import box and the products page), the
// assistant's matching of a file's columns and values ("yz-asistan"), the
// undoing of an import ("ice_aktarimi_geri_al") and the advice report that
// the history box and the performance page read.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace ice_aktarim {

// "ice_aktar" with the arguments as given ("f", "tur", "satirlar",
// "aktarim", "dosya", "musteri"); the reply as received.
QCoro::Task<Json> aktar(Json arguman);

// What one batch of the import box reports: the import's number (nothing
// when it is no whole number), and the records added, skipped and invited
// (each 0 when unreadable).
struct ParcaSonucu {
  std::optional<qint64> aktarim;
  qint64 eklenen = 0, atlanan = 0, davet = 0;
};
ParcaSonucu parcaSonucu(const Json &cevap);
// One batch of the import box: "ice_aktar" {"f", "tur", "satirlar",
// "aktarim" (null for the first batch), "dosya", "musteri"}.
QCoro::Task<ParcaSonucu> aktarParca(QString kod, QString tur, Json satirlar, std::optional<qint64> aktarim,
                                    QString dosya, bool musteri);

// The assistant's matching: "yz-asistan" {"firma", `istek`: `deger`}; the
// answer as received. An answer whose "hata" is set fails with that text.
QCoro::Task<Json> yzEslestir(QString kod, QString istek, Json deger);

// Undoes an import with all the records it brought: "ice_aktarimi_geri_al"
// {"f", "aktarim"} with the id of `kayit`, the import's row of its history.
QCoro::Task<> geriAl(QString kod, Json kayit);

// "tavsiye_raporu" {"f"}; the reply as received.
QCoro::Task<Json> tavsiyeRaporu(QString kod);

}  // namespace ice_aktarim

namespace ice_aktarim {

// "firma_listesine_ekle" {"f", "numara"}: asks a shop on the platform for a
// link to this business.
QCoro::Task<> firmaListesineEkle(QString kod, QString numara);

}  // namespace ice_aktarim
