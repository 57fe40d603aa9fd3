// A prefilled job posting that another screen hands to the job postings page,
// which fills its form from it: the producer stores it in ilan::ilanTaslagi()
// and switches the panel to the job postings page; the page takes it once
// when it opens and clears the value.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "veri/gozlenen.h"

struct IlanTaslagi {
  std::optional<QDate> tarih;  // the one day people are needed for
  QStringList gunler;          // Turkish day names of a weekly need
  QString baslangic;           // "HH:MM" or empty
  QString bitis;
  std::optional<int> kisi;  // how many people; none when not said
  QString meslek;           // empty when not said
  QString kaynak;           // "mesaiPlani" or "asistan"
  bool operator==(const IlanTaslagi &) const = default;
};

namespace ilan {
// None at start.
GozlenenDeger<std::optional<IlanTaslagi>> &ilanTaslagi();
}  // namespace ilan
