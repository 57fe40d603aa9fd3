// A prefilled job posting that another screen hands to the job postings page,
// which fills its form from it.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "veri/gozlenen.h"

struct IlanTaslagi {
  std::optional<QDate> tarih;
  QStringList gunler;  // Turkish day names
  QString baslangic;   // "HH:MM" or empty
  QString bitis;
  int kisi = 1;
  QString meslek;
  QString kaynak;  // "mesaiPlani" or "asistan"
  bool operator==(const IlanTaslagi &) const = default;
};

namespace ilan {
// None at start.
GozlenenDeger<std::optional<IlanTaslagi>> &ilanTaslagi();
}  // namespace ilan
