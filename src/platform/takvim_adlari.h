// The names of the days and months as the program writes them, in one
// place: every page, every date text and every calendar takes them from
// here.
#pragma once
#include <QString>
#include <QStringList>

class QCalendarWidget;

namespace takvim_adlari {

// Monday first: "Pazartesi" … "Pazar".
const QStringList &gunAdlari();
// Monday first: "Pzt Sal Çar Per Cum Cmt Paz" (never the first three
// letters of the full name: "Cumartesi" is "Cmt").
const QStringList &kisaGunAdlari();
// January first: "Ocak" … "Aralık".
const QStringList &ayAdlari();

// An ISO weekday 1 (Monday) to 7, a month 1 to 12; an empty text out of range.
QString gunAdi(int isoGun);
QString kisaGunAdi(int isoGun);
QString ayAdi(int ay);

// A calendar shows these names (its month, its weekday row), Monday first.
void turkce(QCalendarWidget *takvim);

}  // namespace takvim_adlari
