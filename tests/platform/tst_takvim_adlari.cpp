// The names of the days and months, and a calendar that shows them: every
// month of a year on its own page, its name above it and every one of its
// days under the short name of its weekday.
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/takvim_adlari.h"

class TstTakvimAdlari : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A week of December 2026, Monday the 14th to Sunday the 20th.
  void hafta_data() {
    QTest::addColumn<QDate>("gun");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kisa");
    const char *const adlar[][2] = {{"Pazartesi", "Pzt"}, {"Salı", "Sal"}, {"Çarşamba", "Çar"},
                                    {"Perşembe", "Per"},  {"Cuma", "Cum"}, {"Cumartesi", "Cmt"},
                                    {"Pazar", "Paz"}};
    for (int i = 0; i < 7; ++i) {
      const QDate d(2026, 12, 14 + i);
      QTest::newRow(qPrintable(d.toString(Qt::ISODate)))
          << d << QString::fromUtf8(adlar[i][0]) << QString::fromUtf8(adlar[i][1]);
    }
  }
  void hafta() {
    QFETCH(QDate, gun);
    QFETCH(QString, ad);
    QFETCH(QString, kisa);
    QCOMPARE(takvim_adlari::gunAdi(gun.dayOfWeek()), ad);
    QCOMPARE(takvim_adlari::kisaGunAdi(gun.dayOfWeek()), kisa);
  }

  void disindakiler() {
    for (int n : {0, 8, -1}) {
      QVERIFY(takvim_adlari::gunAdi(n).isEmpty());
      QVERIFY(takvim_adlari::kisaGunAdi(n).isEmpty());
    }
    for (int n : {0, 13, -1}) QVERIFY(takvim_adlari::ayAdi(n).isEmpty());
  }

  // Each month of 2026 on the calendar's page.
  void takvim_data() {
    QTest::addColumn<int>("ay");
    QTest::addColumn<QString>("ad");
    const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                 "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    for (int i = 0; i < 12; ++i) QTest::newRow(aylar[i]) << i + 1 << QString::fromUtf8(aylar[i]);
  }
  void takvim() {
    QFETCH(int, ay);
    QFETCH(QString, ad);
    QCOMPARE(takvim_adlari::ayAdi(ay), ad);
    QCalendarWidget t;
    takvim_adlari::turkce(&t);
    t.setSelectedDate(QDate(2026, ay, 1));
    t.setCurrentPage(2026, ay);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    auto *ayDugmesi = t.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(ayDugmesi);
    QCOMPARE(ayDugmesi->text(), ad);
    // The month's menu names every month so too.
    QVERIFY(ayDugmesi->menu());
    QStringList menu;
    for (QAction *a : ayDugmesi->menu()->actions()) menu << a->text();
    QCOMPARE(menu, takvim_adlari::ayAdlari());
    auto *gorunum = t.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(gorunum);
    const QAbstractItemModel *m = gorunum->model();
    const auto yazi = [m](int satir, int sutun) { return m->data(m->index(satir, sutun)).toString(); };
    // The weekday row, Monday first, after the week numbers' column.
    QStringList baslik;
    for (int c = 0; c < m->columnCount(); ++c)
      if (!yazi(0, c).isEmpty()) baslik << yazi(0, c);
    QCOMPARE(baslik, takvim_adlari::kisaGunAdlari());
    const int ilkSutun = m->columnCount() - 7;
    // Every day of the month under its weekday.
    int gun = 0;
    for (int r = 1; r < m->rowCount(); ++r)
      for (int c = ilkSutun; c < m->columnCount(); ++c) {
        const int n = yazi(r, c).toInt();
        if (gun == 0 && n != 1) continue;    // the days of the month before
        if (gun > 0 && n != gun + 1) break;  // the month after
        gun = n;
        const QDate d(2026, ay, gun);
        QVERIFY2(yazi(0, c) == takvim_adlari::kisaGunAdi(d.dayOfWeek()), qPrintable(d.toString(Qt::ISODate)));
      }
    QCOMPARE(gun, QDate(2026, ay, 1).daysInMonth());
  }

  // The month and the year stand out from the bar they are drawn on, also
  // where a page's sheet (which its dialogs inherit) paints every widget.
  void baslikOkunur_data() {
    QTest::addColumn<QString>("sayfaStili");
    QTest::newRow("sayfasiz") << QString();
    QTest::newRow("seciciz zemin") << QStringLiteral("background:#f4f4f4;");
    QTest::newRow("her oge beyaz") << QStringLiteral("QWidget{background:white;color:black;}");
  }
  void baslikOkunur() {
    QFETCH(QString, sayfaStili);
    QWidget sayfa;
    sayfa.setStyleSheet(sayfaStili);
    auto *y = new QVBoxLayout(&sayfa);
    auto *t = new QCalendarWidget(&sayfa);
    takvim_adlari::turkce(t);
    t->setCurrentPage(2026, 12);
    y->addWidget(t);
    sayfa.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
    auto *cubuk = t->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    QVERIFY(cubuk);
    for (const char *ad : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
      auto *d = t->findChild<QToolButton *>(QLatin1String(ad));
      QVERIFY(d);
      const QImage resim = cubuk->grab().toImage();
      const int zemin = qGray(resim.pixel(1, 1));
      const QRect alan = d->geometry() & resim.rect();
      int enFarkli = 0;
      for (int yy = alan.top(); yy <= alan.bottom(); ++yy)
        for (int x = alan.left(); x <= alan.right(); ++x)
          enFarkli = std::max(enFarkli, std::abs(qGray(resim.pixel(x, yy)) - zemin));
      QVERIFY2(
          enFarkli > 100,
          qPrintable(
              QStringLiteral("%1: zemin %2, en farklı %3").arg(QLatin1String(ad)).arg(zemin).arg(enFarkli)));
    }
  }
};

QTEST_MAIN(TstTakvimAdlari)
#include "tst_takvim_adlari.moc"
