/*
 * Tests the calendar and working-hours helpers. Days are Turkish days at a fixed UTC+3, so they
 * begin at 21:00 UTC whatever zone the machine is in; the tests prove it by setting a fixed clock
 * and changing TZ, and cleanup undoes both. Week numbers follow ISO 8601. The rest reads a weekly
 * program from loosely shaped JSON, which ozet flattens so that a whole result can be compared as
 * one text, and fills it out to seven days.
 */
#include <QTest>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "zemvar/mesai.h"

namespace {

// The parsed program as one JSON value, the days in program order.
Json ozet(const mesai::CozulmusProgram &p) {
  // Going through gunAdlari puts the days in order from Pazartesi to Pazar whatever order the map
  // has. Days without an entry are left out, not written as null.
  Json gunler = Json::object();
  for (const QString &ad : mesai::gunAdlari()) {
    auto it = p.gunler.constFind(ad);
    if (it != p.gunler.cend()) gunler[json::ss(ad)] = {json::ss(it->baslangic), json::ss(it->bitis)};
  }
  // Stays null when the program has no dated period. Inside a period, a missing hakedis is
  // likewise written as null.
  Json sureli = nullptr;
  if (p.sureli)
    sureli = {{"bas", json::ss(p.sureli->bas)},
              {"bit", json::ss(p.sureli->bit)},
              {"bitti", p.sureli->bitti},
              {"hakedis", p.sureli->hakedis.value_or(nullptr)}};
  return {{"gunler", gunler}, {"sureli", sureli}};
}

// The C library may hold on to the zone it read earlier; tzset makes it read TZ again.
void saatDilimi(const char *tz) {
  qputenv("TZ", tz);
  tzset();
}

}  // namespace

class MesaiTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs after each test and each row. Without it the fixed clock and the foreign zone would leak
  // into the tests that follow.
  void cleanup() {
    mesai::saatiAyarla({});
    qunsetenv("TZ");
    tzset();
  }

  void gunAdlari() {
    QCOMPARE(mesai::gunAdlari(),
             (QStringList{"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"}));
  }

  // The short names over a week, by weekday and by full name, from one place.
  void kisaGunAdlari_data() {
    QTest::addColumn<QDate>("gun");
    QTest::addColumn<QString>("tamAd");
    QTest::addColumn<QString>("kisa");
    const QStringList kisa{"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"};
    // The index ties three things together: the full name, the short name and a date that starts
    // on a Monday, so i = 0 is Pazartesi and i = 6 is Pazar.
    for (int i = 0; i < 7; ++i) {
      const QDate gun = QDate(2026, 11, 30).addDays(i);  // 30 November 2026 is a Monday
      QTest::newRow(qPrintable(mesai::gunAdlari()[i])) << gun << mesai::gunAdlari()[i] << kisa[i];
    }
  }
  void kisaGunAdlari() {
    QFETCH(QDate, gun);
    QFETCH(QString, tamAd);
    QFETCH(QString, kisa);
    QCOMPARE(mesai::kisaGunAdi(gun.dayOfWeek()), kisa);
    QCOMPARE(mesai::kisaGunAdi(tamAd), kisa);
    // Qt counts weekdays from 1 for Monday to 7 for Sunday, while the list starts at 0.
    QCOMPARE(mesai::kisaGunAdlari()[gun.dayOfWeek() - 1], kisa);
  }
  void kisaGunAdiBilinmeyen() {
    // 0 and 8 lie just outside Qt's weekday range and give empty text. An unknown full name, in
    // contrast, comes back unchanged.
    QCOMPARE(mesai::kisaGunAdi(0), QString());
    QCOMPARE(mesai::kisaGunAdi(8), QString());
    QCOMPARE(mesai::kisaGunAdi(QStringLiteral("Bayram")), QStringLiteral("Bayram"));
  }

  void turkiyeGunuAn_data() {
    // The instant is in milliseconds since 1970 in UTC; kayma moves the result by whole days,
    // negative for the past.
    QTest::addColumn<qint64>("an");
    QTest::addColumn<int>("kayma");
    QTest::addColumn<QString>("beklenen");
    // 21:30 UTC on 31 December is 00:30 on 1 January in Turkey, so the year has already changed.
    QTest::newRow("yılbaşı gecesi 21:30 UTC") << qint64(1735680600000) << 0 << "2025-01-01";
    // One millisecond before 21:00 UTC is 23:59:59.999 in Turkey, the last moment of the old day.
    QTest::newRow("20:59:59.999 UTC hâlâ aynı gün") << qint64(1735678799999) << 0 << "2024-12-31";
    QTest::newRow("21:00 UTC ertesi gün") << qint64(1740862800000) << 0 << "2025-03-02";
    // In Turkey it is 23:59 on 1 March. One day back is 28 February in 2025, but 29 February in
    // the next row, because 2024 is a leap year.
    QTest::newRow("dün, 1 Mart 20:59 UTC") << qint64(1740862740000) << -1 << "2025-02-28";
    QTest::newRow("artık yılda dün") << qint64(1709326740000) << -1 << "2024-02-29";
    QTest::newRow("yarın yıl aşar") << qint64(1735678799999) << 1 << "2025-01-01";
    QTest::newRow("bir hafta geri") << qint64(1735680600000) << -7 << "2024-12-25";
    // -10800000 ms is minus three hours, the Turkish midnight that opens 1970.
    QTest::newRow("1970 başı Türkiye'de") << qint64(-10800000) << 0 << "1970-01-01";
    // After adding three hours, -1 ms is left. Division must round down to day -1; cutting toward
    // zero would wrongly give 1970-01-01.
    QTest::newRow("1970 öncesi") << qint64(-10800001) << 0 << "1969-12-31";
  }
  void turkiyeGunuAn() {
    QFETCH(qint64, an);
    QFETCH(int, kayma);
    QFETCH(QString, beklenen);
    QCOMPARE(mesai::turkiyeGunuAn(an, kayma), beklenen);
  }

  void turkiyeGunuSaatDilimindenBagimsiz_data() {
    QTest::addColumn<QByteArray>("tz");
    // At the instant used below, New York is still on 31 December while Kiritimati is already on 1
    // January, so using the local date would fail in some rows.
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
    QTest::newRow("Kiritimati +14") << QByteArray("Pacific/Kiritimati");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul");
  }
  void turkiyeGunuSaatDilimindenBagimsiz() {
    QFETCH(QByteArray, tz);
    saatDilimi(tz.constData());
    mesai::saatiAyarla([] { return qint64(1735680600000); });  // 31 Dec 2024 21:30 UTC
    QCOMPARE(mesai::turkiyeGunu(), QStringLiteral("2025-01-01"));
    QCOMPARE(mesai::turkiyeGunu(-1), QStringLiteral("2024-12-31"));
    // Turkish midnight of 5 March is 21:00 UTC on 4 March, in each of the zones.
    QCOMPARE(mesai::gunBasiMs(QStringLiteral("2025-03-05")), qint64(1741122000000));
  }

  void gunBasiMs_data() {
    QTest::addColumn<QString>("gun");
    QTest::addColumn<qint64>("beklenen");
    QTest::newRow("5 Mart 2025") << "2025-03-05" << qint64(1741122000000);
    QTest::newRow("1970-01-01") << "1970-01-01" << qint64(-10800000);
    QTest::newRow("yılbaşı") << "2025-01-01" << qint64(1735678800000);
    QTest::newRow("artık gün") << "2024-02-29" << qint64(1709154000000);
  }
  void gunBasiMs() {
    QFETCH(QString, gun);
    QFETCH(qint64, beklenen);
    QCOMPARE(mesai::gunBasiMs(gun), beklenen);
    // The start belongs to its day and the millisecond before it to an earlier one, so the
    // boundary is exact. Dates written year first sort as text in calendar order, which makes the
    // < valid.
    QCOMPARE(mesai::turkiyeGunuAn(beklenen), gun);
    QVERIFY(mesai::turkiyeGunuAn(beklenen - 1) < gun);
  }

  // Only a real calendar day written as yyyy-MM-dd passes. Single digits, missing dashes, leading
  // blanks and a time part are errors, not input to be repaired.
  void gunBasiMsBicimHatasi_data() {
    QTest::addColumn<QString>("gun");
    QTest::newRow("boş") << "";
    QTest::newRow("metin") << "bugün";
    QTest::newRow("30 Şubat") << "2025-02-30";
    QTest::newRow("13. ay") << "2025-13-01";
    QTest::newRow("artık olmayan yıl") << "2025-02-29";
    QTest::newRow("tek haneli") << "2025-3-5";
    QTest::newRow("tiresiz") << "20250305";
    QTest::newRow("önünde boşluk") << " 2025-03-05";
    QTest::newRow("saatli") << "2025-03-05T00:00";
    // These are Unicode digits as well, so a check that takes digits of any script would let them
    // through; only 0 to 9 may count.
    QTest::newRow("Arapça rakamlar") << "٢٠٢٥-٠٣-٠٥";
  }
  void gunBasiMsBicimHatasi() {
    QFETCH(QString, gun);
    QVERIFY_THROWS_EXCEPTION(mesai::BicimHatasi, mesai::gunBasiMs(gun));
  }

  void gunlerArdisik() {
    // Every day start is the day after the previous one's, across years.
    qint64 onceki = mesai::gunBasiMs(QStringLiteral("2023-12-25"));
    // The 799 steps run from 25 December 2023 to 3 March 2026 and cross 29 February 2024. With a
    // fixed offset and no clock change, each day is exactly 24 hours long.
    for (int i = 1; i < 800; ++i) {
      const QString gun = mesai::turkiyeGunuAn(onceki + 24LL * 3600 * 1000);
      const qint64 bas = mesai::gunBasiMs(gun);
      QCOMPARE(bas - onceki, 24LL * 3600 * 1000);
      onceki = bas;
    }
  }

  // An ISO week belongs to the year that holds its Thursday, so days around New Year can carry the
  // other year's week number.
  void haftaNo_data() {
    QTest::addColumn<QDate>("tarih");
    QTest::addColumn<int>("beklenen");
    // A Tuesday whose week has its Thursday on 2 January 2025, so it is already in week 1.
    QTest::newRow("31 Aralık 2024") << QDate(2024, 12, 31) << 1;
    // A Friday whose week has its Thursday on 31 December 2020, so it still counts as week 53 of
    // 2020.
    QTest::newRow("1 Ocak 2021") << QDate(2021, 1, 1) << 53;
    QTest::newRow("31 Aralık 2020") << QDate(2020, 12, 31) << 53;
    QTest::newRow("1 Ocak 2023 Pazar") << QDate(2023, 1, 1) << 52;
    QTest::newRow("2 Ocak 2023 Pazartesi") << QDate(2023, 1, 2) << 1;
    QTest::newRow("1 Ocak 2027 Cuma") << QDate(2027, 1, 1) << 53;
    QTest::newRow("28 Aralık 2015") << QDate(2015, 12, 28) << 53;
    QTest::newRow("29 Aralık 2025") << QDate(2025, 12, 29) << 1;
    QTest::newRow("yaz ortası") << QDate(2025, 7, 15) << 29;
  }
  void haftaNo() {
    QFETCH(QDate, tarih);
    QFETCH(int, beklenen);
    QCOMPARE(mesai::haftaNo(tarih), beklenen);
    // The form that takes a date and time must agree, and a late hour must not push it into the
    // next day.
    QCOMPARE(mesai::haftaNo(QDateTime(tarih, QTime(23, 59), Qt::UTC)), beklenen);
  }

  void dortOcakHepIlkHafta() {
    // ISO 8601 places 4 January in week 1 whatever weekday it falls on, which checks 71 years
    // without a table.
    for (int yil = 1990; yil <= 2060; ++yil) QCOMPARE(mesai::haftaNo(QDate(yil, 1, 4)), 1);
  }

  void haftaNoTakvimleUyusur() {
    // Compares each day of 31 years with Qt's own ISO week number, covering the possible year
    // starts, leap and common.
    for (QDate d(2000, 1, 1); d < QDate(2031, 1, 1); d = d.addDays(1))
      QCOMPARE(mesai::haftaNo(d), d.weekNumber());
  }

  void haftaNoKendiDilimindekiTarih() {
    // Sunday 29 December 2024 23:30 at UTC−5 is Monday 30 December in UTC:
    // the value's own date decides.
    const QDateTime an(QDate(2024, 12, 29), QTime(23, 30), QTimeZone(-5 * 3600));
    // The Sunday closes week 52, and the Monday in UTC opens week 1 of 2025. It is one instant
    // with two answers, so the value must not be converted to UTC first.
    QCOMPARE(mesai::haftaNo(an), 52);
    QCOMPARE(mesai::haftaNo(an.toUTC()), 1);
  }

  void programiCoz_data() {
    QTest::addColumn<QByteArray>("girdi");
    QTest::addColumn<QByteArray>("beklenen");
    // The result for input with nothing usable in it: no days and no dated period, but no error
    // either.
    const QByteArray bos = R"({"gunler":{},"sureli":null})";
    QTest::newRow("null") << QByteArray("null") << bos;
    QTest::newRow("liste") << QByteArray("[1,2]") << bos;
    QTest::newRow("metin") << QByteArray(R"("Pazartesi")") << bos;
    QTest::newRow("boş nesne") << QByteArray("{}") << bos;
    // A day counts only if both times are text. Salı has a number, Çarşamba is bare text, Perşembe
    // lacks its end, Cuma has null and Monday is not a known name, so all five are dropped.
    // Pazartesi stays without its cakisma part, and "izin" passes through as it is.
    QTest::newRow("günler")
        << QByteArray(
               R"({"Pazar":{"baslangic":"izin","bitis":"izin"},"Pazartesi":{"baslangic":"09:00","bitis":"17:30",
             "cakisma":{"firmaAdi":"B","firmaKodu":"b1","istenen":"08:00-18:00"}},
             "Salı":{"baslangic":9,"bitis":"17:00"},"Çarşamba":"izin","Perşembe":{"baslangic":"10:00"},
             "Cuma":{"baslangic":"10:00","bitis":null},"Monday":{"baslangic":"09:00","bitis":"18:00"}})")
        << QByteArray(R"({"gunler":{"Pazartesi":["09:00","17:30"],"Pazar":["izin","izin"]},"sureli":null})");
    // An old daily wage of 0 means no pay terms at all, so hakedis is null and not an entry with
    // zeros.
    QTest::newRow("eski ücret sıfır")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":0}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,"hakedis":null}})");
    // An old wage becomes a hakedis of kind "gunluk", with 0 and false filled in for the parts the
    // old form did not give.
    QTest::newRow("eski ücret 350")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":350}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,)"
               R"("hakedis":{"tur":"gunluk","gunlukUcret":350,"paketBasiUcret":0,"iptalDahil":false}}})");
    QTest::newRow("eski ücret ve paket başı")
        << QByteArray(
               R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":350.5,"paketBasiUcret":12.5,"bitti":true}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":true,)"
               R"("hakedis":{"tur":"gunluk","gunlukUcret":350.5,"paketBasiUcret":12.5,"iptalDahil":false}}})");
    // A hakedis object is taken as it stands, and the old wage of 350 beside it is ignored.
    QTest::newRow("hakediş önce gelir")
        << QByteArray(
               R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":350,"hakedis":{"tur":"paket","tutar":20}}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,"hakedis":{"tur":"paket","tutar":20}}})");
    // A hakedis that is not an object is passed over, and the old wage of 100 is used as if it
    // were absent.
    QTest::newRow("nesne olmayan hakediş")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":100,"hakedis":"x"}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,)"
               R"("hakedis":{"tur":"gunluk","gunlukUcret":100,"paketBasiUcret":0,"iptalDahil":false}}})");
    QTest::newRow("metin ücret sayılmaz")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","gunlukUcret":"350"}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,"hakedis":null}})");
    QTest::newRow("metin bitti doğru sayılmaz")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":"2025-01-31","bitti":"true"}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"2025-01-31","bitti":false,"hakedis":null}})");
    // A missing end does not drop the period; it becomes empty text. In the next row a number as
    // the end is turned into its text.
    QTest::newRow("bit yok, sayı bit")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01"}})")
        << QByteArray(R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"","bitti":false,"hakedis":null}})");
    QTest::newRow("sayı bit metne")
        << QByteArray(R"({"gecici":{"bas":"2025-01-01","bit":20250131}})")
        << QByteArray(
               R"({"gunler":{},"sureli":{"bas":"2025-01-01","bit":"20250131","bitti":false,"hakedis":null}})");
    // The start is stricter than the end: unless it is text, the whole period is dropped, even
    // when valid pay terms are present.
    QTest::newRow("metin olmayan bas")
        << QByteArray(R"({"gecici":{"bas":20250101,"bit":"2025-01-31","hakedis":{"tur":"gunluk"}}})") << bos;
    QTest::newRow("bas yok") << QByteArray(R"({"gecici":{"bit":"2025-01-31","gunlukUcret":350}})") << bos;
    QTest::newRow("nesne olmayan gecici") << QByteArray(R"({"gecici":"2025-01-01"})") << bos;
  }
  void programiCoz() {
    QFETCH(QByteArray, girdi);
    QFETCH(QByteArray, beklenen);
    const Json g = json::ayristir(girdi);
    // Stops a typo in a row from being read as an empty program.
    QVERIFY(!g.is_discarded());
    // Both sides are written by the same function, so blanks in the expected JSON make no
    // difference.
    QCOMPARE(json::yaz(ozet(mesai::programiCoz(g))), json::yaz(json::ayristir(beklenen)));
  }

  void bosProgram() {
    // The starting program has 09:00 to 18:00 on all seven days as working days; hamdanProgram has
    // the same hours for absent days but marks them as days off.
    const auto p = mesai::bosProgram();
    QCOMPARE(p.size(), 7);
    for (const QString &ad : mesai::gunAdlari())
      QCOMPARE(p.value(ad), (MesaiGunu{QStringLiteral("09:00"), QStringLiteral("18:00"), false, {}}));
  }

  void hamdanProgram() {
    const auto bos = mesai::hamdanProgram({});
    QCOMPARE(bos.size(), 7);
    for (const QString &ad : mesai::gunAdlari())
      QCOMPARE(bos.value(ad), (MesaiGunu{QStringLiteral("09:00"), QStringLiteral("18:00"), true, {}}));

    // Three cases at once: Salı keeps its own hours; Pazar, given as "izin", becomes a day off
    // with the default hours, so the word does not end up in a time field; Sunday is no known name
    // and is dropped.
    QMap<QString, mesai::GunSaati> ham;
    ham.insert(QStringLiteral("Salı"), {QStringLiteral("08:30"), QStringLiteral("16:00")});
    ham.insert(QStringLiteral("Pazar"), {QStringLiteral("izin"), QStringLiteral("izin")});
    ham.insert(QStringLiteral("Sunday"), {QStringLiteral("07:00"), QStringLiteral("08:00")});
    const auto p = mesai::hamdanProgram(ham);
    QCOMPARE(p.size(), 7);
    QCOMPARE(p.value(QStringLiteral("Salı")),
             (MesaiGunu{QStringLiteral("08:30"), QStringLiteral("16:00"), false, {}}));
    QCOMPARE(p.value(QStringLiteral("Pazar")),
             (MesaiGunu{QStringLiteral("09:00"), QStringLiteral("18:00"), true, {}}));
    QVERIFY(p.value(QStringLiteral("Pazartesi")).izin);
    QVERIFY(!p.contains(QStringLiteral("Sunday")));
  }

  // Changing the copy must leave the source alone, both in its plain text and in the optional
  // conflict, which is cleared only in the copy.
  void kopya() {
    MesaiGunu g{QStringLiteral("10:00"), QStringLiteral("12:00"), false,
                MesaiCakismasi{QStringLiteral("B"), QStringLiteral("08:00-18:00")}};
    MesaiGunu k = g.kopya();
    k.cakisma.reset();
    k.bitis = QStringLiteral("13:00");
    QCOMPARE(g.bitis, QStringLiteral("12:00"));
    QVERIFY(g.cakisma.has_value());
  }
};

QTEST_GUILESS_MAIN(MesaiTesti)
#include "tst_mesai.moc"
