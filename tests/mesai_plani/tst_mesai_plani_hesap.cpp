// The planner's figures as tables: the slices of the opening window, the
// shown days, the span of a program on a day, cut-outs, the need of a slice,
// the missing counts, blocks and shifts, the need formula, the rotation
// pattern and the date and text helpers. Day cases run once in the
// machine's zone and once under TZ=America/Los_Angeles.
#include <QtTest>
#include <ctime>

#include "json_degeri.h"
#include "mesai_plani/ekip_vardiya.h"
#include "mesai_plani/mesai_plani_arka.h"
#include "mesai_plani/mesai_plani_hesap.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/ekip_yuk.h"

using namespace mesai_plani;
using namespace destek;

namespace {

// Builds a week from pairs of day name and "start-end". The names go through fromUtf8 because
// several hold Turkish letters. value() is used instead of an index so that a range without a dash
// gives an empty end and does not go out of bounds.
QMap<QString, mesai::GunSaati> hesapHaftasi(
    std::initializer_list<std::pair<const char *, const char *>> gunler) {
  QMap<QString, mesai::GunSaati> m;
  for (const auto &[ad, aralik] : gunler) {
    const QStringList p = QString::fromUtf8(aralik).split(u'-');
    m.insert(QString::fromUtf8(ad), {p.value(0), p.value(1)});
  }
  return m;
}

// Wraps a week as a program, without a time limit unless one is given. Its tur is left as
// PlanProgrami sets it, so a test that needs another value assigns it afterwards.
PlanProgrami hesapProgrami(QMap<QString, mesai::GunSaati> gunler, std::optional<mesai::Sureli> s = {}) {
  PlanProgrami p;
  p.gunler = std::move(gunler);
  p.sureli = std::move(s);
  return p;
}

// The common starting state: a set "today", opening hours, and three couriers. The second value of
// each courier, "1" to "3", is the key the tests use for programs, rotations, cut-outs and drafts,
// so "3" is Ayşe, the one marked "yan".
PlanDurumu hesapDurumu(const QString &acilis = QStringLiteral("09:00"),
                       const QString &kapanis = QStringLiteral("23:00")) {
  PlanDurumu d;
  d.bugun = QStringLiteral("2026-03-11");  // a Wednesday
  d.saatler = {acilis, kapanis};
  d.planKuryeleri = {{QStringLiteral("Ali"), QStringLiteral("1"), QStringLiteral("ana")},
                     {QStringLiteral("Veli"), QStringLiteral("2"), QStringLiteral("ana")},
                     {QStringLiteral("Ayşe"), QStringLiteral("3"), QStringLiteral("yan")}};
  return d;
}

}  // namespace

class TstMesaiPlaniHesap : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Data given to initTestCase_data is global: Qt Test repeats every test function of the class
  // once for each row here, on top of the function's own rows.
  void initTestCase_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("yerel") << QByteArray();
    QTest::newRow("los angeles") << QByteArray("America/Los_Angeles");
  }
  // Sets the zone before each test from the global row. An empty row removes TZ instead of setting
  // it to empty text, which C libraries commonly take as UTC and not as the machine's zone.
  void init() {
    QFETCH_GLOBAL(QByteArray, tz);
    if (tz.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", tz);
    // Makes the C runtime read TZ again; changing the environment alone need not reach its cached
    // zone.
    tzset();
  }
  // Removes the variable left by the last row, so that the Los Angeles zone does not outlast the
  // tests.
  void cleanupTestCase() {
    qunsetenv("TZ");
    tzset();
  }

  // Slices are 30 minutes long and named by their start, counted from midnight of the opening day.
  // 10:00 to 02:00 closes at 1560, so the last slice starts at 1530 and there are (1560 - 600) /
  // 30 = 32.
  void dilimler_data() {
    QTest::addColumn<QString>("acilis");
    QTest::addColumn<QString>("kapanis");
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::addColumn<int>("adet");
    QTest::newRow("10:00-02:00") << "10:00"
                                 << "02:00" << 600 << 1530 << 32;
    // Equal opening and closing times mean a full day, not an empty one: 48 slices, the last at
    // 540 + 47 * 30 = 1950.
    QTest::newRow("09:00-09:00 yirmi dort saat") << "09:00"
                                                 << "09:00" << 540 << 1950 << 48;
    QTest::newRow("09:15 asagi yuvarlanir") << "09:15"
                                            << "23:00" << 540 << 1350 << 28;
    // Times that do not read fall back to 09:00 and 23:00, which gives the same slices as the row
    // above.
    QTest::newRow("okunmaz saatler varsayilan") << "9"
                                                << "x" << 540 << 1350 << 28;
    QTest::newRow("24:00 gece yarisi kapanir") << "18:00"
                                               << "24:00" << 1080 << 1410 << 12;
  }
  void dilimler() {
    QFETCH(QString, acilis);
    QFETCH(QString, kapanis);
    QFETCH(int, ilk);
    QFETCH(int, son);
    QFETCH(int, adet);
    const PlanDurumu d = hesapDurumu(acilis, kapanis);
    const QList<int> l = d.dilimler();
    // The size is compared first because QCOMPARE leaves the function on failure, and first() and
    // last() must not be called on an empty list.
    QCOMPARE(l.size(), adet);
    QCOMPARE(l.first(), ilk);
    QCOMPARE(l.last(), son);
  }

  // The sign of the page depends on the view. In the week view -1 is the week before and 1 the
  // week after; in the month view 1 is the month before and -1 the month after.
  void gunler_data() {
    QTest::addColumn<QString>("bugun");
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("son");
    QTest::newRow("bu hafta") << "2026-03-11"
                              << "hafta" << 0 << "2026-03-09"
                              << "2026-03-15";
    // Today is a Sunday, which still belongs to the week that began on 9 March, so one page back
    // starts on 2 March.
    QTest::newRow("onceki hafta pazar") << "2026-03-15"
                                        << "hafta" << -1 << "2026-03-02"
                                        << "2026-03-08";
    QTest::newRow("sonraki hafta yil devri") << "2026-12-30"
                                             << "hafta" << 1 << "2027-01-04"
                                             << "2027-01-10";
    QTest::newRow("bu ay") << "2026-02-10"
                           << "ay" << 0 << "2026-02-01"
                           << "2026-02-28";
    QTest::newRow("ocakta onceki ay") << "2026-01-20"
                                      << "ay" << 1 << "2025-12-01"
                                      << "2025-12-31";
    QTest::newRow("gelecek ay") << "2026-12-05"
                                << "ay" << -1 << "2027-01-01"
                                << "2027-01-31";
    QTest::newRow("artik yil subati") << "2028-03-01"
                                      << "ay" << 1 << "2028-02-01"
                                      << "2028-02-29";
  }
  void gunler() {
    QFETCH(QString, bugun);
    QFETCH(QString, gorunum);
    QFETCH(int, sayfa);
    QFETCH(QString, ilk);
    QFETCH(QString, son);
    PlanDurumu d = hesapDurumu();
    d.bugun = bugun;
    d.gorunum = gorunum;
    d.sayfa = sayfa;
    const QStringList g = d.gunler();
    QCOMPARE(g.first(), ilk);
    QCOMPARE(g.last(), son);
    // Checking the ends is not enough: each day must follow the one before it, with none skipped
    // or repeated.
    for (int i = 1; i < g.size(); ++i) QCOMPARE(g[i], gunEkle(g[i - 1], 1));
  }

  // Results are minutes from midnight of the asked day, and a shift that passes midnight runs on
  // beyond 1440 instead of wrapping. 22:00 to 06:00 is 1320 to 6 * 60 + 1440 = 1800.
  void programAraligi_data() {
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<QString>("sureliBas");
    QTest::addColumn<QString>("sureliBit");
    QTest::addColumn<int>("beklenenBas");  // -1: none
    QTest::addColumn<int>("beklenenBit");
    QTest::newRow("gece 22-06 cuma") << "2026-03-13"
                                     << "22:00"
                                     << "06:00"
                                     << ""
                                     << "" << 1320 << 1800;
    QTest::newRow("gunduz") << "2026-03-13"
                            << "09:00"
                            << "17:30"
                            << ""
                            << "" << 540 << 1050;
    // Equal start and end mean 24 hours, so 540 ends at 540 + 1440 = 1980.
    QTest::newRow("esit saatler yirmi dort") << "2026-03-13"
                                             << "09:00"
                                             << "09:00"
                                             << ""
                                             << "" << 540 << 1980;
    QTest::newRow("izin") << "2026-03-13"
                          << "izin"
                          << "izin"
                          << ""
                          << "" << -1 << -1;
    QTest::newRow("okunmaz") << "2026-03-13"
                             << "9.00"
                             << "17:00"
                             << ""
                             << "" << -1 << -1;
    // With today in 2026, a program without a time limit gives nothing on the first day of 2027; a
    // later row shows that 31 December 2026 is still covered.
    QTest::newRow("yil sonrasi suresiz") << "2027-01-01"
                                         << "09:00"
                                         << "17:00"
                                         << ""
                                         << "" << -1 << -1;
    QTest::newRow("yil sonu suresiz") << "2026-12-31"
                                      << "09:00"
                                      << "17:00"
                                      << ""
                                      << "" << 540 << 1020;
    // Both ends of a time limit are included. The rows take its first day, its last day and the
    // day after it, and only the last gives no span.
    QTest::newRow("sureli ilk gun") << "2026-03-13"
                                    << "09:00"
                                    << "17:00"
                                    << "2026-03-13"
                                    << "2026-03-20" << 540 << 1020;
    QTest::newRow("sureli son gun") << "2026-03-20"
                                    << "09:00"
                                    << "17:00"
                                    << "2026-03-13"
                                    << "2026-03-20" << 540 << 1020;
    QTest::newRow("sureli disi") << "2026-03-21"
                                 << "09:00"
                                 << "17:00"
                                 << "2026-03-13"
                                 << "2026-03-20" << -1 << -1;
  }
  void programAraligi() {
    QFETCH(QString, gun);
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(QString, sureliBas);
    QFETCH(QString, sureliBit);
    QFETCH(int, beklenenBas);
    QFETCH(int, beklenenBit);
    const PlanDurumu d = hesapDurumu();
    QMap<QString, mesai::GunSaati> h;
    // The hours are stored under the weekday of the tested date, so a row without a result fails
    // because of its hours or its dates, not because the weekday is missing.
    h.insert(gunAdi(gun), {bas, bit});
    std::optional<mesai::Sureli> s;
    // An empty start in the row stands for a program without a time limit.
    if (!sureliBas.isEmpty()) s = mesai::Sureli{sureliBas, sureliBit, false, {}};
    const auto a = d.programAraligi(hesapProgrami(h, s), gun);
    if (beklenenBas < 0) {
      QVERIFY(!a);
    } else {
      QVERIFY(a);
      QCOMPARE(a->first, beklenenBas);
      QCOMPARE(a->second, beklenenBit);
    }
  }

  void donusumYalnizSonrakiHaftalarda() {
    PlanDurumu d = hesapDurumu();
    const QString tel = QStringLiteral("1");
    Donusum r;
    r.bas = QStringLiteral("2026-03-09");
    // Counting from 9 March, week 0 has the late Friday and week 1 the early one.
    r.haftalar = {hesapHaftasi({{"Cuma", "14:00-02:00"}}), hesapHaftasi({{"Cuma", "09:00-21:00"}})};
    d.donusumler.insert(tel, r);
    const PlanProgrami p = hesapProgrami(hesapHaftasi({{"Cuma", "10:00-12:00"}}));
    // This week keeps the stored program; later weeks follow the rotation.
    QCOMPARE(d.programAraligi(p, QStringLiteral("2026-03-13"), &tel), (QPair<int, int>{600, 720}));
    // 20 March is in week 1 of the rotation: 09:00 to 21:00. A week later, 2 % 2 = 0 brings back
    // the late hours, 14:00 to 02:00, or 840 to 1560.
    QCOMPARE(d.programAraligi(p, QStringLiteral("2026-03-20"), &tel), (QPair<int, int>{540, 1260}));
    QCOMPARE(d.programAraligi(p, QStringLiteral("2026-03-27"), &tel), (QPair<int, int>{840, 1560}));
    // Without the courier's key the rotation is not consulted, and the stored program applies in
    // later weeks too.
    QCOMPARE(d.programAraligi(p, QStringLiteral("2026-03-20")), (QPair<int, int>{600, 720}));
  }

  // The program runs from 600 to 1080 and the cut is taken out of it. A cut in the middle leaves
  // two pieces and one covering everything leaves none. A cut that only touches the end at 1080
  // changes nothing and must not leave a piece of zero length.
  void kesikler_data() {
    QTest::addColumn<int>("kesikBas");  // minutes of the day
    QTest::addColumn<int>("kesikBit");
    QTest::addColumn<QList<int>>("parcalar");  // start, end pairs in minutes
    QTest::newRow("ortada bolunur") << 720 << 780 << QList<int>{600, 720, 780, 1080};
    QTest::newRow("tamamini kaplar") << 500 << 1200 << QList<int>{};
    QTest::newRow("yalniz sona deger") << 1080 << 1200 << QList<int>{600, 1080};
    QTest::newRow("bastan keser") << 540 << 660 << QList<int>{660, 1080};
  }
  void kesikler() {
    QFETCH(int, kesikBas);
    QFETCH(int, kesikBit);
    QFETCH(QList<int>, parcalar);
    PlanDurumu d = hesapDurumu();
    const QString gun = QStringLiteral("2026-03-12");
    // Cut-outs and spans are points in time in milliseconds, while the table speaks in minutes of
    // the day. The start of the day is the base for converting both ways.
    const qint64 D = mesai::gunBasiMs(gun);
    d.ekKesik[QStringLiteral("3")].kesik = {{D + kesikBas * 60000LL, D + kesikBit * 60000LL}};
    Programlar p{{QStringLiteral("3"), hesapProgrami(hesapHaftasi({{"Perşembe", "10:00-18:00"}}))}};
    p[0].second.tur = QStringLiteral("yan");
    const QList<KisiAraligi> l = d.gunAraliklari(gun, p);
    QList<int> bulunan;
    for (const KisiAraligi &a : l) {
      QVERIFY(a.plan);
      QCOMPARE(a.ad, QStringLiteral("Ayşe"));
      bulunan << int((a.bas - D) / 60000) << int((a.bit - D) / 60000);
    }
    QCOMPARE(bulunan, parcalar);
    // Cut-outs leave the missing counts alone.
    d.yogunlukAyarla({{QStringLiteral("4"), {{QStringLiteral("12"), 3.0}}}});
    const QList<int> eksik = d.eksikDizisi(gun, p);
    // The figure is 0 even in the rows where the cut takes 12:00 away from the only person,
    // because the count looks at the program and not at the pieces left of it.
    QCOMPARE(eksik[d.dilimler().indexOf(720)], 0);
  }

  void gunAraliklariKaynaklari() {
    PlanDurumu d = hesapDurumu();
    const QString gun = QStringLiteral("2026-03-12");
    const qint64 D = mesai::gunBasiMs(gun);
    // Only the first of these extra spans falls on the tested day. The second runs from 14:00 to
    // 16:00 on the day before and must not be listed.
    d.ekKesik[QStringLiteral("3")].ek = {{D + 20 * 3600000LL, D + 22 * 3600000LL},
                                         {D - 10 * 3600000LL, D - 8 * 3600000LL}};
    DisProgram dp{QStringLiteral("Moda Kafe"), hesapProgrami(hesapHaftasi({{"Perşembe", "08:00-10:00"}}))};
    d.disProgramlar[QStringLiteral("2")] = {dp};
    // The key matches none of the three couriers, so this program must not add a line.
    d.disProgramlar[QStringLiteral("99")] = {dp};  // not on this page
    // No programs are passed in, so the two results come from the extra span and the work at
    // another place, in that order.
    const QList<KisiAraligi> l = d.gunAraliklari(gun, {});
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].ad, QStringLiteral("Ayşe"));
    QCOMPARE(l[0].tur, QStringLiteral("yan"));
    // An extra span is not planned work, which is how a caller can tell it from a program.
    QVERIFY(!l[0].plan);
    // The place is joined to the courier's name, so the line is not taken for work at this one.
    QCOMPARE(l[1].ad, QStringLiteral("Veli · Moda Kafe'da"));
    QCOMPARE(l[1].bas, D + 8 * 3600000LL);
    // A past day on the couriers page lists only the worked shifts.
    PlanOturumu o;
    o.ad = QStringLiteral("Ali");
    o.tel = QStringLiteral("1");
    o.tur = QStringLiteral("ana");
    const qint64 dun = mesai::gunBasiMs(QStringLiteral("2026-03-10"));
    o.baslangic = dun + 10 * 3600000LL;
    o.bitis = dun + 12 * 3600000LL;
    // The state's today is 11 March, so a shift on the 10th belongs to a past day.
    d.oturumlar = {o};
    const QList<KisiAraligi> gecmis = d.gunAraliklari(QStringLiteral("2026-03-10"), {});
    QCOMPARE(gecmis.size(), 1);
    QCOMPARE(gecmis[0].bas, o.baslangic);
  }

  // A slice from 1440 on belongs to the small hours of the next day and is looked up there. For
  // Sunday, day 7, that wraps to Monday, day 1, so both 1440 and 1470 find Monday's hour 0 with
  // load 5. The need is the load divided by the capacity, rounded up: 7 / 3 gives 3, 5 / 3 gives
  // 2.
  void gereken_data() {
    QTest::addColumn<QString>("gun");
    QTest::addColumn<int>("dilim");
    QTest::addColumn<bool>("ayarli");
    QTest::addColumn<int>("gereken");
    QTest::addColumn<double>("yuk");
    // Load: Monday 0 h = 5, Sunday 23 h = 7, Sunday 10 h = 0.
    QTest::newRow("pazar 23 kapasite 3") << "2026-03-15" << 1380 << false << 3 << 7.0;
    QTest::newRow("pazar 1440 pazartesi 0") << "2026-03-15" << 1440 << false << 2 << 5.0;
    QTest::newRow("pazar 1470 pazartesi 0") << "2026-03-15" << 1470 << false << 2 << 5.0;
    QTest::newRow("yuk yok") << "2026-03-15" << 600 << false << 0 << 0.0;
    // With capacity 2 from the settings, 7 / 2 = 3.5 becomes 4. The load itself stays 7.
    QTest::newRow("ayarlarla") << "2026-03-15" << 1380 << true << 4 << 7.0;
  }
  void gereken() {
    QFETCH(QString, gun);
    QFETCH(int, dilim);
    QFETCH(bool, ayarli);
    QFETCH(int, gereken);
    QFETCH(double, yuk);
    PlanDurumu d = hesapDurumu();
    d.yogunlukAyarla({{QStringLiteral("1"), {{QStringLiteral("0"), 5.0}}},
                      {QStringLiteral("7"), {{QStringLiteral("23"), 7.0}, {QStringLiteral("10"), 0.0}}}});
    if (ayarli) d.ayarlar = j(R"({"kapasite": 2})");
    const auto [g, y] = d.gereken(gun, dilim);
    QCOMPARE(g, gereken);
    QCOMPARE(y, yuk);
    // The largest load is taken over the whole week and does not depend on the day or slice asked
    // about.
    QCOMPARE(d.enBuyukYuk(), 7.0);
  }

  void eksikDizisiEksiyeInmez() {
    PlanDurumu d = hesapDurumu();
    d.yogunlukAyarla({{QStringLiteral("4"), {{QStringLiteral("12"), 9.0}}}});  // need 3 at 12:00 on Thursday
    Programlar p;
    // Starting at 12:15 is deliberate: being there for part of the 12:00 slice already counts as
    // present in it. Four people against a need of three would be -1, and the result must stop at
    // 0.
    for (int i = 0; i < 4; ++i)
      p.append({QString::number(10 + i), hesapProgrami(hesapHaftasi({{"Perşembe", "12:15-13:00"}}))});
    const QList<int> e = d.eksikDizisi(QStringLiteral("2026-03-12"), p);
    const QList<int> dl = d.dilimler();
    QCOMPARE(e[dl.indexOf(720)], 0);
    QCOMPARE(e[dl.indexOf(750)], 0);
    // With two people left, 3 - 2 leaves one missing.
    p.resize(2);
    QCOMPARE(d.eksikDizisi(QStringLiteral("2026-03-12"), p)[dl.indexOf(720)], 1);
  }

  // Published programs and drafts are merged by key. Courier 2 has both, courier 1 only a draft
  // and courier 3 only a published program, and each must appear once, in key order.
  void programlarTaslakOnde() {
    PlanDurumu d = hesapDurumu();
    mesai::Sureli s{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), false, {}};
    d.yayinli.insert(QStringLiteral("2"), hesapProgrami(hesapHaftasi({{"Salı", "09:00-17:00"}}), s));
    d.yayinli.insert(QStringLiteral("3"), hesapProgrami(hesapHaftasi({{"Cuma", "09:00-17:00"}})));
    d.taslaklar = {{QStringLiteral("2"), hesapHaftasi({{"Salı", "10:00-12:00"}})},
                   {QStringLiteral("1"), hesapHaftasi({{"Pazar", "10:00-12:00"}})}};
    const Programlar p = d.programlar();
    QCOMPARE(p.size(), 3);
    QCOMPARE(p[0].first, QStringLiteral("1"));
    // A draft with nothing published under its key has no time limit to take over.
    QVERIFY(!p[0].second.sureli);
    QCOMPARE(p[1].first, QStringLiteral("2"));
    QCOMPARE(p[1].second.gunler.value(QStringLiteral("Salı")).baslangic, QStringLiteral("10:00"));
    QVERIFY(p[1].second.sureli);  // the draft keeps the published time-limited work
    QCOMPARE(p[1].second.sureli->bit, QStringLiteral("2026-03-31"));
    // No tur was set on this program, and it comes out as "ana" although the courier with key 3 is
    // listed as "yan".
    QCOMPARE(p[2].second.tur, QStringLiteral("ana"));
  }

  // Each run of need becomes a block holding its highest count, with an end that lies after its
  // last slice. Blocks are at least four slices long: the single 2 at 570 grows forward to 690.
  void bloklar_data() {
    QTest::addColumn<QList<int>>("sayilar");
    QTest::addColumn<QList<int>>("beklenen");  // adet, bas, bit triples
    QTest::newRow("iki blok") << QList<int>{0, 2, 0, 0, 0, 0, 1, 1, 1, 1, 1}
                              << QList<int>{2, 570, 690, 1, 720, 870};
    // The run at 780 and 810 has no room to grow forward, so it grows back to 720. The count is
    // the higher of 3 and 1.
    QTest::newRow("son ikisi genisler")
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 3, 1} << QList<int>{3, 720, 840};
    QTest::newRow("bos") << QList<int>{0, 0, 0} << QList<int>{};
    // With only two slices in all, the block stops at the array's edges, 540 to 600, shorter than
    // the usual four slices.
    QTest::newRow("dort dilimden kisa dizi") << QList<int>{0, 1} << QList<int>{1, 540, 600};
  }
  void bloklar() {
    QFETCH(QList<int>, sayilar);
    QFETCH(QList<int>, beklenen);
    QList<int> dilim;
    for (int i = 0; i < sayilar.size(); ++i) dilim << 540 + 30 * i;
    QList<int> bulunan;
    for (const Blok &b : bloklaraBol(sayilar, dilim)) bulunan << b.adet << b.bas << b.bit;
    QCOMPARE(bulunan, beklenen);
  }

  // Shifts are laid over the need in layers, with a length of 600 minutes asked for. Need from
  // 1020 would end a full shift at 1620, after closing, so the shift is placed at 1380 - 600 =
  // 780.
  void vardiyalar_data() {
    QTest::addColumn<int>("doluBas");
    QTest::addColumn<int>("doluBit");
    QTest::addColumn<int>("sayi");
    QTest::addColumn<QList<int>>("beklenen");
    QTest::newRow("aksam eksigi") << 1020 << 1200 << 1 << QList<int>{780, 1380};
    // The length is not an upper limit: need through the whole window gives each layer one shift
    // from 540 to 1380.
    QTest::newRow("hep iki") << 540 << 1350 << 2 << QList<int>{540, 1380, 540, 1380};
    QTest::newRow("yirmi katman siniri") << 540 << 600 << 25 << QList<int>{};
  }
  void vardiyalar() {
    QFETCH(int, doluBas);
    QFETCH(int, doluBit);
    QFETCH(int, sayi);
    QFETCH(QList<int>, beklenen);
    QList<int> dilim, sayilar;
    for (int s = 540; s < 1380; s += 30) {
      dilim << s;
      // Both bounds are slice starts and both are included, so need up to 1200 lasts until 1230.
      sayilar << (s >= doluBas && s <= doluBit ? sayi : 0);
    }
    const QList<Vardiya> v = vardiyalaraBol(sayilar, dilim, 540, 1380, 600);
    // For the row above the limit only the number of shifts matters. Its expected list is empty,
    // so the comparison below must not be reached.
    if (sayi > 20) {
      QCOMPARE(v.size(), 20);
      return;
    }
    QList<int> bulunan;
    for (const Vardiya &x : v) bulunan << x.bas << x.bit;
    QCOMPARE(bulunan, beklenen);
  }

  void gerekenHesapla_data() {
    QTest::addColumn<double>("yuk");
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<int>("gun");
    QTest::addColumn<int>("saat");
    QTest::addColumn<int>("gereken");
    // Three multipliers: one for day 5 from 18 to before 22, one without bounds that applies
    // everywhere, and a number, which is not an object and is ignored.
    const QString carpan =
        R"({"kapasite": 2, "carpanlar": [{"gun": 5, "bas": 18, "bit": 22, "carpan": 1.5}, {"carpan": 2}, 3]})";
    // No load means nobody is needed, even where a minimum of two is set.
    QTest::newRow("yuk 0 enAz 2") << 0.0 << R"({"enAz": 2})" << 1 << 10 << 0;
    QTest::newRow("bos ayar") << 7.0 << "{}" << 1 << 10 << 3;
    // A capacity below 0.5 is raised to 0.5, so the load is not divided by a tiny number or by
    // zero: 7 / 0.5 = 14.
    QTest::newRow("kapasite alt siniri") << 7.0 << R"({"kapasite": 0.2})" << 1 << 10 << 14;
    // Matching multipliers are multiplied together: 5 * 1.5 * 2 = 15, divided by 2 is 7.5, rounded
    // up to 8. At hour 22 the first no longer applies, which leaves 10 / 2 = 5.
    QTest::newRow("iki carpan") << 5.0 << carpan << 5 << 19 << 8;
    QTest::newRow("bit haric") << 5.0 << carpan << 5 << 22 << 5;
    QTest::newRow("enAz") << 1.0 << R"({"enAz": 2})" << 1 << 10 << 2;
    // Numbers written as text are ignored here, so the capacity is the default 3 and the minimum
    // of 9 has no effect.
    QTest::newRow("yanlis tur yok sayilir") << 7.0 << R"({"kapasite": "5", "enAz": "9"})" << 1 << 10 << 3;
  }
  void gerekenHesapla() {
    QFETCH(double, yuk);
    QFETCH(QString, ayar);
    QFETCH(int, gun);
    QFETCH(int, saat);
    QFETCH(int, gereken);
    QCOMPARE(ekip_yuk::gerekenHesapla(yuk, j(ayar.toUtf8().constData()), gun, saat), gereken);
  }

  void grupYukuVeHarita() {
    const Json c = j(R"({"salon": {"5": {"20": " 4 ", "21": "2.5", "22": "2,5", "23": 3}, "x": 1},
                         "gruplar": {"kurye": {"yuk": "paket", "birim": "sipariş"}},
                         "paket": {"1": {"9": 2}}, "ayarlar": {"paket": {"kapasite": 4}, "salon": 5}})");
    // "salon" has no entry under "gruplar", so it uses the load of its own name.
    const GrupYuku s = ekip_yuk::grupYuku(c, QStringLiteral("salon"));
    QCOMPARE(s.ad, QStringLiteral("açık masa"));
    QCOMPARE(s.birim, QStringLiteral("açık masa"));
    QCOMPARE(s.yuk, QStringLiteral("salon"));
    // The settings for "salon" are the number 5 and not an object, so they count as absent.
    QVERIFY(!s.ayar);
    // Loads may be text: surrounding spaces are accepted and so is a decimal point, but the
    // decimal comma in "2,5" does not read and the hour gives 0.
    QCOMPARE(s.harita.value(QStringLiteral("5")).value(QStringLiteral("20")), 4.0);
    QCOMPARE(s.harita.value(QStringLiteral("5")).value(QStringLiteral("21")), 2.5);
    QCOMPARE(s.harita.value(QStringLiteral("5")).value(QStringLiteral("22")), 0.0);
    QVERIFY(!s.harita.contains(QStringLiteral("x")));
    // This group has an entry that points to the "paket" load. The map and the settings then come
    // from "paket", while the unit is the group's own.
    const GrupYuku k = ekip_yuk::grupYuku(c, QStringLiteral("kurye"));
    QCOMPARE(k.yuk, QStringLiteral("paket"));
    QCOMPARE(k.birim, QStringLiteral("sipariş"));
    QCOMPARE(k.ad, QStringLiteral("paket"));
    QCOMPARE(k.harita.value(QStringLiteral("1")).value(QStringLiteral("9")), 2.0);
    QVERIFY(k.ayar);
    const QList<YogunSaat> y = ekip_yuk::enYogunSaatler(s.harita);
    // Hours 20, 21 and 23 are left; hour 22 has no load and is not listed. The highest, 4 at hour
    // 20, comes first.
    QCOMPARE(y.size(), 3);
    QCOMPARE(y[0].gun, QStringLiteral("Cuma"));
    QCOMPARE(y[0].saat, 20);
    QVERIFY(ekip_yuk::enYogunSaatler(ekip_yuk::haritaCoz(j(R"({"1": {"2": 0}})"))).isEmpty());
  }

  void donusum_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("gun");
    QTest::addColumn<QString>("cuma");  // Friday's start in the pattern; "-" none
    // The weeks are written with key 1 before 0, so taking them in the order of the text would
    // swap A and B.
    const QString ab = R"({"bas": "2026-03-09", "haftalar": {"1": {"Cuma": {"baslangic": "B", "bitis": "x"}},
                                                             "0": {"Cuma": {"baslangic": "A", "bitis": "x"}}}})";
    const QString abc =
        R"({"bas": "2026-03-09", "haftalar": {"10": {"Cuma": {"baslangic": "C", "bitis": "x"}},
                                                              "2": {"Cuma": {"baslangic": "B", "bitis": "x"}},
                                                              "1": {"Cuma": {"baslangic": "A", "bitis": "x"}}}})";
    // The weeks may also be stored as a list, in which case the position is the week.
    const QString persembe = R"({"bas": "2026-03-12", "haftalar": [{"Cuma": {"baslangic": "A", "bitis": "x"}},
                                                                  {"Cuma": {"baslangic": "B", "bitis": "x"}}]})";
    QTest::newRow("onceki hafta") << ab << "2026-03-06"
                                  << "-";
    // Sunday still belongs to the week of the 9th. Dividing the six days directly would round up
    // to week 1, so the day is first taken back to its Monday.
    QTest::newRow("ilk hafta") << ab << "2026-03-15"
                               << "A";
    QTest::newRow("ikinci hafta") << ab << "2026-03-16"
                                  << "B";
    // The Monday, 23 March, is two weeks on, and 2 % 2 gives the first pattern again.
    QTest::newRow("n hafta sonra yine ilk") << ab << "2026-03-27"
                                            << "A";
    // Two weeks on is position 2. Sorted as numbers that is key 10, C; sorted as text, 1, 10, 2,
    // it would be B.
    QTest::newRow("sayisal sira") << abc << "2026-03-23"
                                  << "C";
    QTest::newRow("persembe bas, uc gun once") << persembe << "2026-03-13"
                                               << "A";
    QTest::newRow("persembe bas, dort gun sonra") << persembe << "2026-03-16"
                                                  << "B";
  }
  void donusum() {
    QFETCH(QString, kayit);
    QFETCH(QString, gun);
    QFETCH(QString, cuma);
    // The rows go through the same reader as stored data, so the order of the weeks is tested
    // together with the choice of the week.
    const auto d = mesai_plani_arka::donusumuCoz(j(kayit.toUtf8().constData()));
    QVERIFY(d);
    const auto p = ekip_vardiya::donusumDeseni(*d, gun);
    if (cuma == QLatin1String("-")) {
      QVERIFY(!p);
      return;
    }
    QVERIFY(p);
    QCOMPARE(p->value(QStringLiteral("Cuma")).baslangic, cuma);
  }
  // A rotation is refused when its start is not text, when it has no weeks, or when it is not an
  // object. Refusing an empty list also keeps the week number from being taken modulo zero.
  void donusumOkunmaz() {
    QVERIFY(!mesai_plani_arka::donusumuCoz(j(R"({"bas": 5, "haftalar": [{}]})")));
    QVERIFY(!mesai_plani_arka::donusumuCoz(j(R"({"bas": "2026-03-09", "haftalar": []})")));
    QVERIFY(!mesai_plani_arka::donusumuCoz(j("[]")));
  }

  void bicimler() {
    // Minutes beyond a day are shown as the clock time of the next day: 1470 - 1440 = 30.
    QCOMPARE(saat(1470), QStringLiteral("00:30"));
    QCOMPARE(saat(1500), QStringLiteral("01:00"));
    // A whole week, Monday 5 January to Sunday 11 January: Saturday is "Cmt",
    // not the first three letters of "Cumartesi", and Monday is not "Paz".
    const QStringList hafta{"05.01 Pzt", "06.01 Sal", "07.01 Çar", "08.01 Per",
                            "09.01 Cum", "10.01 Cmt", "11.01 Paz"};
    for (int i = 0; i < 7; ++i)
      QCOMPARE(kisaTarih(QStringLiteral("2026-01-%1").arg(5 + i, 2, 10, QLatin1Char('0'))), hafta[i]);
    QCOMPARE(sureMetni(510), QStringLiteral("8 sa 30 dk"));
    QCOMPARE(sureMetni(480), QStringLiteral("8 sa"));
    // Zero gives a dash instead of "0 dk". Long durations stay in hours and are not turned into
    // days: 2250 = 37 * 60 + 30.
    QCOMPARE(sureMetni(0), QStringLiteral("—"));
    QCOMPARE(sureMetni(2250), QStringLiteral("37 sa 30 dk"));
    QCOMPARE(haftaEtiketi(QStringLiteral("2026-01-05")), QStringLiteral("2. hafta"));
    QCOMPARE(gunEkle(QStringLiteral("2026-03-01"), -1), QStringLiteral("2026-02-28"));
    // A Sunday goes back six days to its own Monday, not on to the next.
    QCOMPARE(pazartesi(QStringLiteral("2026-03-15")), QStringLiteral("2026-03-09"));
    // The two time readers differ: dakika accepts 24:00 as the end of a day, while
    // ekip_ortak::saatDakika below takes clock times only and refuses it. Both allow an hour of
    // one digit.
    QCOMPARE(dakika(QStringLiteral("24:00")), std::optional<int>(1440));
    QCOMPARE(dakika(QStringLiteral("9:00")), std::optional<int>(540));
    QVERIFY(!dakika(QStringLiteral("9")));
    QVERIFY(!dakika(QStringLiteral("09.00")));
    QVERIFY(!dakika(QStringLiteral(" 9:00")));
    QCOMPARE(ekip_ortak::saatDakika(QStringLiteral("7:05")), std::optional<int>(425));
    QVERIFY(!ekip_ortak::saatDakika(QStringLiteral("24:00")));
    QVERIFY(!ekip_ortak::saatDakika(QStringLiteral("12:60")));
    QVERIFY(!ekip_ortak::saatDakika(QStringLiteral("12:5")));
    // Numbers are written with a decimal comma and at most two decimals. There is no comma after a
    // whole number and no separator for thousands.
    QCOMPARE(ekip_ortak::sayiMetni(2.25), QStringLiteral("2,25"));
    QCOMPARE(ekip_ortak::sayiMetni(2.333), QStringLiteral("2,33"));
    QCOMPARE(ekip_ortak::sayiMetni(10), QStringLiteral("10"));
    QCOMPARE(ekip_ortak::sayiMetni(1234.5), QStringLiteral("1234,5"));
    // Without a need there is no ratio, which also avoids dividing by zero. 6 of 4 is cut to 1.0,
    // so extra people do not count beyond full cover.
    QVERIFY(!oran(3, 0));
    QCOMPARE(*oran(6, 4), 1.0);
    QCOMPARE(yogunlukRengi(std::nullopt).name(), QStringLiteral("#f4f4f5"));
    // The message is what follows the marker, with the spaces around it trimmed. A text without
    // the marker comes back as it is.
    QCOMPARE(hataMetninden(QStringLiteral("x MESAI_CAKISMASI:  Başka işte  ")), QStringLiteral("Başka işte"));
    QCOMPARE(hataMetninden(QStringLiteral("Başka")), QStringLiteral("Başka"));
  }
};

QTEST_GUILESS_MAIN(TstMesaiPlaniHesap)
#include "tst_mesai_plani_hesap.moc"
