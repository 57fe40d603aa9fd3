// The courier earnings rule as a record: how courier work is paid (by the
// hour plus per package with a km bonus, per package only, or a monthly
// cycle plus per package) and whether cancelled packages count. The firm
// screens get the rule inside their answers and send it back inside their
// calls; this file reads it into a record and writes the one sent, so the
// rule's card (`ortak/teslim/teslim_hakedis_duzeni`) names no field.
#pragma once
#include <QString>
#include <optional>

#include "platform/json.h"

namespace hakedis_duzeni {

// The kinds, as the backend names them.
inline constexpr char saatlikPaketKm[] = "saatlikPaketKm";
inline constexpr char sadecePaketBasi[] = "sadecePaketBasi";
inline constexpr char aylikPaketBasi[] = "aylikPaketBasi";

// An amount of the rule: the number it reads as (0 when missing or
// unreadable) and its text as received (a number as its digits), none when
// missing.
struct Tutar {
  double sayi = 0;
  std::optional<QString> yazi;
};
struct Duzen {
  std::optional<QString> tur;  // when the record's kind is a text
  bool gecerli = false;        // a map of one of the three kinds
  Tutar saatlikUcret, paketBasiUcret, maas, kmBasinaPaket, sifirlamaGunu;
  bool iptalDahil = false;
};
// Any value read so: anything but a map is an invalid rule without a kind.
Duzen duzen(const Json &kayit);

// The records to send, amounts whole where they are whole.
Json saatlikYaz(double saatlikUcret, double paketBasiUcret, double kmBasinaPaket, bool iptalDahil);
Json sadecePaketBasiYaz(double paketBasiUcret, bool iptalDahil);
Json aylikYaz(qint64 sifirlamaGunu, double paketBasiUcret, double maas, bool iptalDahil);

}  // namespace hakedis_duzeni
