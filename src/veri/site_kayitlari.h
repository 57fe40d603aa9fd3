// The web shop's records that several of its cards read: the business's
// sections as "bolumlerim" answers them, kept raw, and the site record of
// "firma_sitem".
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

}  // namespace site_kayitlari
