// Small pieces the job postings screens share: the team screens' time field
// ("SS:DD") and its rules under the page's names, and the page clock that
// tests set.
#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

#include "ortak/ekip/ekip_ortak.h"

namespace ilan {

// The time field and its rules are the team screens' own.
using ekip_ortak::saatBicimle;
using ekip_ortak::saatDakika;
using SaatKutusu = EkipSaatKutusu;

// The local date and time now; tests give their own clock (null: the system's).
QDateTime simdi();
void saatAyarla(std::function<QDateTime()> saat);

}  // namespace ilan
