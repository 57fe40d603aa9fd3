// The rotating-shift rules: definitions and their stored form, week
// differences, the nearest definition, a courier's weeks and the overrides
// found in them, definitions derived from stored rotations, and the editor's
// assignment rules (reading, equal split, by start hour, removal, change test).
#include <QtTest>

#include "json_degeri.h"
#include "mesai_plani/ekip_vardiya.h"
#include "mesai_plani/mesai_plani_arka.h"
#include "zemvar/mesai.h"

using namespace ekip_vardiya;
using destek::j;

namespace {

// Flattens one week to text so a whole pattern can be checked in one comparison. Days come out in
// the order of mesai::gunAdlari(), not the order the map holds them, and a day without hours is
// left out. Cutting names to three letters makes Pazartesi and Pazar both "Paz", and Cuma and
// Cumartesi both "Cum", so a repeated "Cum" in an expected text means two different days.
QString vardiyaGunleri(const HaftaDeseni &h) {
  QStringList l;
  for (const QString &ad : mesai::gunAdlari())
    if (h.contains(ad)) l << ad.left(3) + u'=' + h[ad].baslangic + u'-' + h[ad].bitis;
  return l.join(u' ');
}

// The third definition goes last so that the first two keep positions 0 and 1. Assignments,
// overrides and "ilk" refer to a definition by its position in the list, so the order matters.
QList<VardiyaTanimi> ucluVardiya() {
  QList<VardiyaTanimi> v = _varsayilan();
  v.append(_ucuncu());
  return v;
}

}  // namespace

// Qt Test runs each private slot as a test, except the names it reserves: a slot ending in _data
// supplies the rows for the slot of the same name without the suffix, and init and cleanup run
// around each test. Renaming one of a pair cuts the test off from its rows.
class TstEkipVardiya : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Pins "now" before each test, so that what is worked out from the current week, such as
  // _buPazartesi(), gives the same answer on whatever day the tests run.
  void init() {
    mesai::saatiAyarla([] { return qint64(1773212400000); });
  }  // Wed 2026-03-11 10:00 TR
  // Takes the pinned clock away again after each test by handing over an empty function.
  void cleanup() { mesai::saatiAyarla({}); }

  void tanimKaydi() {
    const VardiyaTanimi s = _varsayilan().first();
    // Keys in their fixed order, whatever order a reader would pick.
    QCOMPARE(json::qs(s.json().dump()),
             QStringLiteral(
                 R"({"ad":"Sabah","pencereBas":"08:00","pencereBit":"23:00","bas":"09:00","bit":"21:00",)"
                 R"("gunler":["Pazartesi","Salı","Çarşamba","Perşembe","Cuma","Cumartesi"]})"));
    // Reading back the stored form must give an equal definition, so a field added to one side
    // only would show up here.
    QCOMPARE(mesai_plani_arka::vardiyaTanimi(s.json()), std::optional<VardiyaTanimi>(s));
    // Numbers read in their text form, missing keys empty.
    const auto t = mesai_plani_arka::vardiyaTanimi(j(R"({"ad": 7, "bas": "10:00", "gunler": ["Cuma", 3]})"));
    // An object is enough for a definition to be read: pencereBas, pencereBit and bit are missing
    // here and the result still exists.
    QVERIFY(t);
    QCOMPARE(t->ad, QStringLiteral("7"));
    QCOMPARE(t->pencereBas, QString());
    QCOMPARE(t->gunler, (QStringList{QStringLiteral("Cuma"), QStringLiteral("3")}));
    // Two inputs are refused as a whole: a value that is no object, and a "gunler" that is not a
    // list. A number inside the list is milder and becomes text, as above.
    QVERIFY(!mesai_plani_arka::vardiyaTanimi(j("5")));
    QVERIFY(!mesai_plani_arka::vardiyaTanimi(j(R"({"ad": "X", "gunler": "Cuma"})")));
    // A definition without a name is shown by a letter taken from its position, so position 0
    // gives "A". One with a name shows that name.
    QCOMPARE(gorunenAd({VardiyaTanimi{}, s}, 0), QStringLiteral("A"));
    QCOMPARE(gorunenAd({VardiyaTanimi{}, s}, 1), QStringLiteral("Sabah"));
    QCOMPARE(_buPazartesi(), QStringLiteral("2026-03-09"));
  }

  // The difference is a minus b in weeks, rounded to the nearest whole week. Three days are 0.43
  // of a week and give 0, four days are 0.57 and give 1, and the sign follows the direction.
  // Cutting off the fraction would fail the four-day rows, and rounding down would fail the row of
  // minus three days.
  void haftaFarki_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("fark");
    QTest::newRow("ayni") << "2026-03-09"
                          << "2026-03-09" << 0;
    QTest::newRow("bir hafta") << "2026-03-16"
                               << "2026-03-09" << 1;
    QTest::newRow("geri") << "2026-03-02"
                          << "2026-03-09" << -1;
    QTest::newRow("uc gun yuvarlanir") << "2026-03-09"
                                       << "2026-03-12" << 0;
    QTest::newRow("dort gun ileri") << "2026-03-16"
                                    << "2026-03-12" << 1;
    QTest::newRow("dort gun yukari") << "2026-03-12"
                                     << "2026-03-08" << 1;
    QTest::newRow("dort gun geri asagi") << "2026-03-08"
                                         << "2026-03-12" << -1;
  }
  void haftaFarki() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, fark);
    QCOMPARE(_haftaFarki(a, b), fark);
  }

  void desen() {
    // The keys 10, 2 and 1 test both order and gaps. As text they would sort 1, 10, 2, but as
    // numbers they sort 1, 2, 10 and then take the positions 0, 1 and 2.
    const auto d = mesai_plani_arka::donusumuCoz(
        j(R"({"bas": "2026-03-12", "haftalar": {"10": {"Cuma": {"baslangic": "C", "bitis": "c"}},
        "2": {"Salı": {"baslangic": "B", "bitis": "b"}}, "1": {"Pazartesi": {"baslangic": "A", "bitis": "a"}}}})"));
    QVERIFY(d);
    QCOMPARE(d->haftalar.size(), 3);
    QVERIFY(d->haftalar[0].contains(QStringLiteral("Pazartesi")));  // numeric key order
    QVERIFY(d->haftalar[2].contains(QStringLiteral("Cuma")));
    // A Thursday start: the week whose Monday is three days before is week 0.
    QVERIFY(donusumDeseni(*d, QStringLiteral("2026-03-10"))->contains(QStringLiteral("Pazartesi")));
    // The Monday of this day is 16 March, four days after the start, which rounds to week 1.
    QVERIFY(donusumDeseni(*d, QStringLiteral("2026-03-18"))->contains(QStringLiteral("Salı")));
    // Its Monday, 30 March, lies 18 days after the start. That is 2.57 weeks, rounded to 3, and 3
    // modulo 3 weeks is position 0 again.
    QVERIFY(donusumDeseni(*d, QStringLiteral("2026-03-31"))->contains(QStringLiteral("Pazartesi")));
    // Its Monday, 2 March, is ten days before the start and rounds to week -1. A negative week has
    // no pattern; it does not wrap round to the last one.
    QVERIFY(!donusumDeseni(*d, QStringLiteral("2026-03-04")));
  }

  // The nearest window start wins, measured round the clock, and a tie goes to the earlier
  // definition. With starts at 08:00 and 12:00, 10:00 is 120 minutes from both and gives 0, while
  // 10:01 is 121 against 119 and gives 1. 23:30 is 510 minutes from the next 08:00 but 690 from
  // 12:00, so it gives 0. A time that does not read gives -1.
  void vardiyaBul_data() {
    QTest::addColumn<QString>("saat");
    QTest::addColumn<int>("yer");
    QTest::newRow("esitlikte ilki") << "10:00" << 0;
    QTest::newRow("bir dakika sonra") << "10:01" << 1;
    QTest::newRow("gece yarisindan gecer") << "23:30" << 0;
    QTest::newRow("tek haneli saat") << "7:05" << 0;
    QTest::newRow("okunmaz") << "9.00" << -1;
    QTest::newRow("bos") << "" << -1;
  }
  void vardiyaBul() {
    QFETCH(QString, saat);
    QFETCH(int, yer);
    // The namespace has to be spelled out: inside the class the plain name finds this slot, which
    // takes no arguments, and hides the function under test.
    QCOMPARE(ekip_vardiya::vardiyaBul(_varsayilan(), saat), yer);
  }

  void saatOkuma() {
    QCOMPARE(_dk(QStringLiteral("7:05")), std::optional<int>(425));
    // Hour 24 is accepted and gives minutes beyond a day, 24 * 60 + 30 = 1470, so the distance
    // measure has to cope with values over 1440.
    QCOMPARE(_dk(QStringLiteral("24:30")), std::optional<int>(1470));
    // 24:30 lies 30 minutes from a window start of 00:00.
    QList<VardiyaTanimi> v = _varsayilan();
    v[1].pencereBas = QStringLiteral("00:00");
    QCOMPARE(ekip_vardiya::vardiyaBul(v, QStringLiteral("24:30")), 1);
    // A window start that does not read takes no part.
    v[0].pencereBas = QStringLiteral("8");
    // 08:00 goes to the window at 00:00, eight hours away, because the first definition now has no
    // readable start to compare with.
    QCOMPARE(ekip_vardiya::vardiyaBul(v, QStringLiteral("08:00")), 1);
  }

  void haftalar() {
    // The second argument is the definition of the first week, and later weeks step on through the
    // list and wrap. Starting at 1 with two definitions, week 0 is the evening shift and week 1 is
    // (1 + 1) % 2 = 0, the morning one.
    const QList<HaftaDeseni> h = donusumHaftalari(_varsayilan(), 1, {});
    QCOMPARE(h.size(), 2);
    QCOMPARE(vardiyaGunleri(h[0]),
             QStringLiteral("Paz=14:00-02:00 Sal=14:00-02:00 Çar=14:00-02:00 Per=14:00-02:00 "
                            "Cum=14:00-02:00 Cum=14:00-02:00"));
    QCOMPARE(h[1].value(QStringLiteral("Cuma")).baslangic, QStringLiteral("09:00"));
    QVERIFY(!h[1].contains(QStringLiteral("Pazar")));
    // The same weeks read back carry no overrides; changed hours do.
    QVERIFY(kayitliSaatler(_varsayilan(), 1, h).isEmpty());
    // Overrides are keyed by definition, not by week. Key 0 therefore changes the second week
    // here, because the rotation begins with definition 1.
    const QList<HaftaDeseni> f =
        donusumHaftalari(_varsayilan(), 1, {{0, {QStringLiteral("10:00"), QStringLiteral("20:00")}}});
    // Reading the overrides back needs the same first definition, 1, to know which definition each
    // week belongs to. The answer is keyed by definition again, hence 0.
    const SaatFarklari k = kayitliSaatler(_varsayilan(), 1, f);
    QCOMPARE(k.size(), 1);
    QCOMPARE(k.value(0), (mesai::GunSaati{QStringLiteral("10:00"), QStringLiteral("20:00")}));
    const Json yazim = donusumYazimi(QStringLiteral("2026-03-09"), 1, h);
    QCOMPARE(yazim["haftalar"][1]["Pazartesi"], j(R"({"baslangic": "09:00", "bitis": "21:00"})"));
    QCOMPARE(yazim["ilk"], Json(1));
    // The comparison is made from the given Monday onwards, not on the stored form itself.
    QVERIFY(ayniDonusum(*mesai_plani_arka::donusumuCoz(yazim), QStringLiteral("2026-03-09"), h));
    // One week later the same stored rotation stands in the other week.
    QVERIFY(!ayniDonusum(*mesai_plani_arka::donusumuCoz(yazim), QStringLiteral("2026-03-16"), h));
    // Seen from 16 March the stored rotation starts with its second week, which equals a fresh
    // rotation starting at definition 0.
    QVERIFY(ayniDonusum(*mesai_plani_arka::donusumuCoz(yazim), QStringLiteral("2026-03-16"),
                        donusumHaftalari(_varsayilan(), 0, {})));
    // A rotation that starts later is never the same.
    QVERIFY(!ayniDonusum(*mesai_plani_arka::donusumuCoz(yazim), QStringLiteral("2026-03-02"),
                         donusumHaftalari(_varsayilan(), 0, {})));
  }

  void turetilmis() {
    const QList<HaftaDeseni> iki =
        donusumHaftalari(_varsayilan(), 0, {{1, {QStringLiteral("15:00"), QStringLiteral("01:00")}}});
    Donusum r{QStringLiteral("2026-03-09"), iki, 0};
    // Four weeks are too many to derive definitions from, so this one has to be passed over
    // although it arrives first.
    Donusum dort{QStringLiteral("2026-03-09"), iki + iki, 0};
    // The first rotation of two or three weeks, in arrival order.
    const QList<VardiyaTanimi> v = _donusumdenVardiyalar({{"a", dort}, {"b", std::nullopt}, {"c", r}});
    QCOMPARE(v.size(), 2);
    QCOMPARE(v[1].ad, QStringLiteral("Akşam"));
    // The derived definition takes its hours from the week, here the overridden 15:00 to 01:00,
    // and its window opens at the same 15:00.
    QCOMPARE(v[1].pencereBas, QStringLiteral("15:00"));
    QCOMPARE(v[1].bit, QStringLiteral("01:00"));
    QCOMPARE(v[0].gunler.size(), 6);
    // With no usable rotation the defaults are returned, so the caller does not get an empty list.
    QCOMPARE(_donusumdenVardiyalar({{"a", dort}}), _varsayilan());
    // A week without any day gives no hours to derive, so the two-week rotation holding it does
    // not count either.
    Donusum bosHafta{QStringLiteral("2026-03-09"), {iki[0], HaftaDeseni{}}, 0};
    QCOMPARE(_donusumdenVardiyalar({{"a", bosHafta}}), _varsayilan());
  }

  void kayittan() {
    const QList<VardiyaTanimi> v = _varsayilan();
    Donusumler d;
    // Stored a week before the Monday asked about, with "ilk" 1. One week on gives (1 + 1) % 2 =
    // 0, the value expected below.
    d.append({QStringLiteral("ilkli"), Donusum{QStringLiteral("2026-03-02"), donusumHaftalari(v, 1, {}), 1}});
    // No "ilk": found by the first week's start hour (14:00 → Akşam).
    d.append(
        {QStringLiteral("ilksiz"), Donusum{QStringLiteral("2026-03-09"), donusumHaftalari(v, 1, {}), {}}});
    // Three weeks cannot be matched to two definitions, so this courier stays unassigned.
    d.append({QStringLiteral("uc"),
              Donusum{QStringLiteral("2026-03-09"), donusumHaftalari(ucluVardiya(), 0, {}), 0}});
    // Starts a week after the Monday asked about, so nothing applies yet and the answer is -1, the
    // same as for a courier with no rotation at all.
    d.append({QStringLiteral("sonra"), Donusum{QStringLiteral("2026-03-16"), donusumHaftalari(v, 0, {}), 0}});
    const QStringList kisiler{QStringLiteral("ilkli"), QStringLiteral("ilksiz"), QStringLiteral("uc"),
                              QStringLiteral("sonra"), QStringLiteral("yok")};
    const Atamalar a = _kayittan(v, kisiler, d, QStringLiteral("2026-03-09"));
    QCOMPARE(a.ilkVardiya(QStringLiteral("ilkli")), 0);  // one week on from Akşam
    QCOMPARE(a.ilkVardiya(QStringLiteral("ilksiz")), 1);
    QCOMPARE(a.ilkVardiya(QStringLiteral("uc")), -1);
    QCOMPARE(a.ilkVardiya(QStringLiteral("sonra")), -1);
    QCOMPARE(a.ilkVardiya(QStringLiteral("yok")), -1);
    // The stored hours equal those of the definitions, so no overrides may appear.
    QVERIFY(a.saatler.isEmpty());
  }

  // People are dealt out in list order as unbroken groups, and the remainder goes to the earlier
  // shifts: five people on two shifts make 3 and 2, four on three make 2, 1 and 1.
  void esitBol_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("m");
    QTest::addColumn<QList<int>>("ilk");
    QTest::newRow("iki vardiya bes kisi") << 2 << 5 << QList<int>{0, 0, 0, 1, 1};
    QTest::newRow("uc vardiya dort kisi") << 3 << 4 << QList<int>{0, 0, 1, 2};
    QTest::newRow("kisi kadar vardiya") << 3 << 3 << QList<int>{0, 1, 2};
  }
  void esitBol() {
    QFETCH(int, n);
    QFETCH(int, m);
    QFETCH(QList<int>, ilk);
    QStringList k;
    for (int i = 0; i < m; ++i) k << QString::number(i);
    Atamalar a;
    // Someone outside the list being split must keep the assignment they had.
    a.ilk.insert(QStringLiteral("disarida"), 1);
    _esitBol(a, k, n);
    QList<int> l;
    for (const QString &x : k) l << a.ilkVardiya(x);
    QCOMPARE(l, ilk);
    QCOMPARE(a.ilkVardiya(QStringLiteral("disarida")), 1);
  }

  void saatlerineGore() {
    const QList<VardiyaTanimi> v = _varsayilan();
    QHash<QString, HaftaDeseni> y;
    y.insert(QStringLiteral("sabahci"),
             {{QStringLiteral("Salı"), {QStringLiteral("09:00"), QStringLiteral("21:00")}}});
    // The day off does not read as a time and is passed over, so Friday's 13:00 decides. It is 60
    // minutes from the 12:00 window and 300 from 08:00, which gives definition 1. As that
    // definition starts at 14:00, the differing hours are kept as an override.
    y.insert(QStringLiteral("aksamci"),
             {{QStringLiteral("Cuma"), {QStringLiteral("13:00"), QStringLiteral("01:00")}},
              {QStringLiteral("Pazartesi"), {QStringLiteral("izin"), QStringLiteral("izin")}}});
    y.insert(QStringLiteral("izinli"),
             {{QStringLiteral("Pazartesi"), {QStringLiteral("izin"), QStringLiteral("izin")}}});
    Atamalar a;
    a.saatler[QStringLiteral("sabahci")].insert(0, {QStringLiteral("07:00"), QStringLiteral("15:00")});
    const int c = _saatlerineGore(a, v,
                                  {QStringLiteral("sabahci"), QStringLiteral("aksamci"),
                                   QStringLiteral("izinli"), QStringLiteral("programsiz")},
                                  y);
    // Counts the couriers who received a shift. The one with only days off and the one without a
    // program are not counted.
    QCOMPARE(c, 2);
    QCOMPARE(a.ilkVardiya(QStringLiteral("sabahci")), 0);
    QVERIFY(!a.saatler.contains(QStringLiteral("sabahci")));  // equal hours drop the override
    QCOMPARE(a.ilkVardiya(QStringLiteral("aksamci")), 1);
    QCOMPARE(a.saatler.value(QStringLiteral("aksamci")).value(1).baslangic, QStringLiteral("13:00"));
    QCOMPARE(a.ilkVardiya(QStringLiteral("izinli")), -1);
  }

  void kaldir() {
    QList<VardiyaTanimi> v = ucluVardiya();
    Atamalar a;
    a.ilk = {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}};
    a.saatler[QStringLiteral("c")] = {{2, {QStringLiteral("21:00"), QStringLiteral("07:00")}},
                                      {1, {QStringLiteral("15:00"), QStringLiteral("01:00")}}};
    // Removing position 1 moves later definitions down by one, and assignments and overrides must
    // follow: a stays at 0, b loses its shift, c goes from 2 to 1.
    ekip_vardiya::_kaldir(v, a, 1);
    QCOMPARE(v.size(), 2);
    QCOMPARE(v[1].ad, QStringLiteral("Gece"));
    QCOMPARE(a.ilkVardiya(QStringLiteral("a")), 0);
    QCOMPARE(a.ilkVardiya(QStringLiteral("b")), -1);
    QCOMPARE(a.ilkVardiya(QStringLiteral("c")), 1);
    QCOMPARE(a.saatler.value(QStringLiteral("c")).keys(), QList<int>{1});
    // Both overrides of c could claim key 1 after the removal. 21:00 shows that the one from key 2
    // moved there and that the removed definition's 15:00 is gone.
    QCOMPARE(a.saatler.value(QStringLiteral("c")).value(1).baslangic, QStringLiteral("21:00"));
  }
};

// Builds a main without a GUI application, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstEkipVardiya)
#include "tst_ekip_vardiya.moc"
