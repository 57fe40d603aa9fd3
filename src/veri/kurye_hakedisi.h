// A courier's estimated earnings as the courier's page sums them up: the
// earnings summary of the day, week, month and pay period ("hakedisOzeti" of
// `Mesai`), the parts of the earnings rule the summary shows, and the lateness
// figure of the score. The page's summary (`kuryeler/kurye_detay`) reads these
// records and never an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace kurye_hakedisi {

// The pay period of a monthly rule.
struct Donem {
  std::optional<qint64> baslangic;  // epoch ms, when a readable instant
  std::optional<QString> paket;     // the package count's digits, when a whole number
  qint64 mesaiMs = 0;
  double kazanc = 0;
};
struct Ozet {
  std::optional<double> bugun, hafta, ay;  // the estimated earnings, when numbers
  std::optional<Donem> donem;              // when "donem" is a map
};
// The record of a summary map (anything else reads as an empty one).
Ozet ozet(const Json &cevap);
// The summary of courier `tel` of kind `tur` at business `kod`; nothing when
// the answer is no map. Failures reach the caller.
QCoro::Task<std::optional<Ozet>> ozetOku(QString kod, QString tel, QString tur);

// What the summary shows of the earnings rule.
struct Duzen {
  bool aylik = false;     // a monthly cycle plus per package
  QString sifirlamaGunu;  // the day of the month the cycle restarts on, as text ("1" when missing)
  std::optional<double> maas;
};
Duzen duzen(const Json &kural);

// The lateness figure of the score ({"adet", "dk"}): how often, as a number
// and as its text, and the minutes as text; nothing when it is no map.
struct Gecikme {
  std::optional<double> adet;
  QString adetYazi, dk;
};
std::optional<Gecikme> gecikme(const Json &deger);

}  // namespace kurye_hakedisi
