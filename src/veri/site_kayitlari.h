// The web shop's records that several of its cards read: the business's
// sections as "bolumlerim" answers them, kept raw, and the site record of
// "firma_sitem", and the web shop's calls of the edge function "baglanti".
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace site_kayitlari {

// The section records of the business: the answer's elements that are maps,
// in its order (a null answer is none); failures reach the caller.
QCoro::Task<QList<Json>> bolumler(QString kod);

// The site record of the business: the answer when it is a map, else
// nothing; failures reach the caller.
QCoro::Task<std::optional<Json>> sitem(QString kod);

// One call of the edge function "baglanti" for the web shop: the body is
// {"firma": kod} followed by the keys of `ek` in their order, with the one
// query key `sorgu` = `deger` ("sitebul" = "1", "dissite" = "cek" ...). A
// failure carries the text of the answer's "hata" (Agac::fonksiyon).
QCoro::Task<Json> _fonksiyon(QString kod, QString sorgu, QString deger, Json ek = Json::object());

}  // namespace site_kayitlari
