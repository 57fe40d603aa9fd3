// One courier's work statement of a range as the history screens read it:
// the summary's figures, the work sessions and the kind of his pay
// arrangement. The statement and the arrangement are read through
// `veri/mesai_islem`; these only read their answers, for every screen that
// shows a statement (the reports home, a courier's page, accounting).
#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace hakedis_dokumu {

// The summary of a statement: deliveries and packages as written, the
// amount, work and break times (0 when missing or no number) and the
// estimated earnings when the backend worked them out.
struct Ozet {
  QString teslim, paket;
  double tutar = 0, mesaiMs = 0, molaMs = 0;
  std::optional<double> kazanc;
};
Ozet ozet(const Json &dokum);

// One work session: its start, end and planned end (epoch ms) when given,
// its length and break (0 when missing), whether it was outside the shift
// ("mesaiDisi" exactly true), its packages as written and its earnings.
struct Oturum {
  std::optional<double> baslangic, bitis, planliBitis;
  double sureMs = 0, molaMs = 0;
  bool mesaiDisi = false;
  QString paket;
  std::optional<double> kazanc;
};
Oturum oturum(const Json &oturum);
// The statement's sessions ("oturumlar") that are maps, in their order.
QList<Json> oturumlar(const Json &dokum);

// Whether a pay arrangement pays by the month's packages ("tur"
// "aylikPaketBasi"), whose earnings leave the salary out.
bool aylikPaketBasi(const std::optional<Json> &duzen);

}  // namespace hakedis_dokumu
