#include "platform/takvim_adlari.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPalette>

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
  // The month bar draws its light names on the selection colour. A sheet
  // without a selector on a page reaches the page's dialogs and would paint
  // the bar in the page's own light background, the names white on white:
  // the bar's own sheet comes first.
  if (auto *cubuk = takvim->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"))) {
    const QPalette p = takvim->palette();
    cubuk->setStyleSheet(
        QStringLiteral("#qt_calendar_navigationbar{background:%1;}"
                       "#qt_calendar_monthbutton,#qt_calendar_yearbutton{color:%2;background:transparent;"
                       "border:none;padding:2px 6px;}")
            .arg(p.color(QPalette::Highlight).name(), p.color(QPalette::HighlightedText).name()));
  }
}

}  // namespace takvim_adlari
