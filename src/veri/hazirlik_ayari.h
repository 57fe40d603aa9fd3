// The business's preparation setting ("hazirlik_ayari"): its preparation
// time in minutes (`hazirlikDk`) and the figures the order board shows.
// Read by the order board and by the reservation call reminders.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace hazirlik_ayari {

// The answer as it came; failures reach the caller.
QCoro::Task<Json> oku(QString kod);

// The figures of the order board's estimate line. A duration is its digits
// when it reads as whole minutes (`deger::adetMetni`), nothing otherwise.
struct Rakamlar {
  std::optional<QString> hazirlikDk;  // the estimate now
  std::optional<QString> tabanDk;     // its base
  QString tabanMetni;                 // the base as the editor starts with it
  Json taban;                         // the base as sent
  std::optional<double> ortalama;     // last 7 days' measured average (a text read too)
};
// The figures of an answer; nothing when it is no map.
std::optional<Rakamlar> rakamlarOku(const Json &cevap);
// Reads them; failures reach the caller.
QCoro::Task<std::optional<Rakamlar>> rakamlar(QString kod);

}  // namespace hazirlik_ayari
