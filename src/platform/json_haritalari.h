// The maps of a list answer: the one reading of "the records of a list" that
// the data layer and the screens share.
#pragma once
#include <QList>

#include "platform/json.h"

namespace json {

// The items of `liste` that are maps, in order; anything else in it is
// skipped, and anything that is no list gives none.
inline QList<Json> haritalar(const Json &liste) {
  QList<Json> l;
  for (const Json &o : json::liste(liste))
    if (o.is_object()) l << o;
  return l;
}

}  // namespace json
