#include "platform/takvim_adlari.h"

#include <QCalendarWidget>
#include <QLocale>

namespace takvim_adlari {

const QStringList &gunAdlari() {
  static const QStringList adlar = {
      QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
      QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
      QStringLiteral("Pazar"),
  };
  return adlar;
}

const QStringList &kisaGunAdlari() {
  static const QStringList adlar = {
      QStringLiteral("Pzt"), QStringLiteral("Sal"), QStringLiteral("Çar"), QStringLiteral("Per"),
      QStringLiteral("Cum"), QStringLiteral("Cmt"), QStringLiteral("Paz"),
  };
  return adlar;
}

const QStringList &ayAdlari() {
  static const QStringList adlar = {
      QStringLiteral("Ocak"),  QStringLiteral("Şubat"),   QStringLiteral("Mart"),   QStringLiteral("Nisan"),
      QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
      QStringLiteral("Eylül"), QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık"),
  };
  return adlar;
}

QString gunAdi(int isoGun) { return isoGun >= 1 && isoGun <= 7 ? gunAdlari().at(isoGun - 1) : QString(); }

QString kisaGunAdi(int isoGun) {
  return isoGun >= 1 && isoGun <= 7 ? kisaGunAdlari().at(isoGun - 1) : QString();
}

QString ayAdi(int ay) { return ay >= 1 && ay <= 12 ? ayAdlari().at(ay - 1) : QString(); }

void turkce(QCalendarWidget *takvim) {
  if (!takvim) return;
  // The calendar draws the names of its locale: the Turkish one, whatever
  // the system's language (its names are these; the calendar's test
  // holds them to each other).
  takvim->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
  takvim->setFirstDayOfWeek(Qt::Monday);
  takvim->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
}

}  // namespace takvim_adlari
