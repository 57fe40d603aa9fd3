// Whether the business may take packages yet ("paket_alim_durumu"): the
// record, and the three items of its checklist.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace paket_alim {

// The record when the answer is a map, else nothing; failures reach the caller.
QCoro::Task<std::optional<Json>> oku(QString kod);

struct Madde {
  bool tamam = false;
  QString metin;
  // The settings box the item leads to ("calisma-alani", "firma-bilgileri"),
  // empty for none.
  QString capa;
};
// The items of a record: the location, the tax plate and its review. Nothing
// when the record asks for nothing (no record, "gerekli" not true, or the
// location set and the plate approved).
std::optional<QList<Madde>> maddeler(const std::optional<Json> &kayit);

}  // namespace paket_alim
