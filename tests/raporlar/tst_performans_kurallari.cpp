// The performance page's rules without a screen: delay cells, weekly notes,
// the courier order, firm columns, both money texts, the staff score and its
// Turkey-time range, the best sellers' range, stars, the difference cell,
// chart columns, the attendance ranges (the week ends on the day of the
// click) and the shop facts sent.
#include <time.h>

#include <QtTest>

#include "json_degeri.h"
#include "raporlar/performans_hesap.h"
#include "raporlar/raporlar_arka.h"
#include "zemvar/para.h"

using destek::j;

namespace {
// Setting TZ alone is not enough: tzset() makes the C library read it again. The change lasts
// until cleanup() puts UTC back.
void kurallarSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}
}  // namespace

// The rules are called directly, with JSON values and fixed times as input. Most come as a pair of
// a _data function and a test that Qt Test runs once for each row.
class TstPerformansKurallari : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Two tests below switch the process to another zone. Going back to UTC after each test keeps
  // them from shifting the dates of those that follow.
  void cleanup() {
    performans::saatAyarla({});
    kurallarSaatDilimi("UTC");
  }

  void gecikme_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    // The count decides: with 0 or no count the cell is a dash, even when minutes are given. A
    // bare number in place of the object gives the dash too.
    QTest::newRow("adet 0") << j(R"({"adet": 0, "dk": 12})") << QStringLiteral("—");
    QTest::newRow("iki kez") << j(R"({"adet": 2, "dk": 17})") << QStringLiteral("2 kez · 17 dk");
    QTest::newRow("adetsiz") << j(R"({"dk": 5})") << QStringLiteral("—");
    QTest::newRow("sayi") << j("3") << QStringLiteral("—");
  }
  void gecikme() {
    QFETCH(Json, deger);
    QFETCH(QString, metin);
    QCOMPARE(raporlar_arka::_gecikme(deger), metin);
  }

  void haftaNotu_data() {
    QTest::addColumn<Json>("kurye");
    QTest::addColumn<int>("deger");
    QTest::addColumn<QString>("etiket");
    // The note is held between -5 and 5 and cut towards zero, so 9 gives 5 and 2.8 gives 2. A
    // missing note or one given as text counts as 0, and 0 is shown as a dash.
    QTest::newRow("9") << j(R"({"haftaNotu": 9})") << 5 << QStringLiteral("+5");
    QTest::newRow("-7") << j(R"({"haftaNotu": -7})") << -5 << QStringLiteral("-5");
    QTest::newRow("2.8") << j(R"({"haftaNotu": 2.8})") << 2 << QStringLiteral("+2");
    QTest::newRow("yok") << j("{}") << 0 << QStringLiteral("—");
    QTest::newRow("metin") << j(R"({"haftaNotu": "3"})") << 0 << QStringLiteral("—");
  }
  void haftaNotu() {
    QFETCH(Json, kurye);
    QFETCH(int, deger);
    QFETCH(QString, etiket);
    QCOMPARE(raporlar_arka::haftaNotu(kurye), deger);
    // The label is made from the limited note, so "+9" can't appear for a raw 9.
    QCOMPARE(performans::notEtiketi(raporlar_arka::haftaNotu(kurye)), etiket);
  }

  void kuryeSirasi() {
    QList<Json> l{j(R"({"ad": "Zeki", "puan": 80})"), j(R"({"ad": "Bora", "puan": 5})"),
                  j(R"({"ad": "Cem"})"), j(R"({"ad": "Ali", "puan": 80})")};
    // Sorts in place, lowest score first. Cem has no score and comes before Bora's 5; Ali and Zeki
    // share 80, so their names decide.
    raporlar_arka::kuryeleriSirala(l);
    QStringList adlar;
    for (const Json &k : l) adlar << QString::fromStdString(k["ad"].get<std::string>());
    QCOMPARE(adlar, (QStringList{"Cem", "Bora", "Ali", "Zeki"}));
  }

  void firmaSutunlari() {
    // Both sides of each limit: three columns from 1000, two from 640, one below that. The shop
    // card has its own limit, four from 768 and otherwise two.
    QCOMPARE(performans::firmaSutunu(999), 2);
    QCOMPARE(performans::firmaSutunu(1000), 3);
    QCOMPARE(performans::firmaSutunu(640), 2);
    QCOMPARE(performans::firmaSutunu(639), 1);
    QCOMPARE(performans_ek::dukkanSutunu(768), 4);
    QCOMPARE(performans_ek::dukkanSutunu(767), 2);
  }

  void paraMetinleri_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("arac");
    QTest::addColumn<QString>("lira");
    // The first text keeps up to two decimals and drops zeros at the end, the second rounds to
    // whole lira. A half goes away from zero: 1234.5 becomes 1.235.
    QTest::newRow("1234.5") << j("1234.5") << QStringLiteral("1.234,5 TL") << QStringLiteral("1.235 TL");
    QTest::newRow("0.05") << j("0.05") << QStringLiteral("0,05 TL") << QStringLiteral("0 TL");
    QTest::newRow("7") << j("7") << QStringLiteral("7 TL") << QStringLiteral("7 TL");
    QTest::newRow("-2.25") << j("-2.25") << QStringLiteral("-2,25 TL") << QStringLiteral("-2 TL");
    QTest::newRow("1234567.891") << j("1234567.891") << QStringLiteral("1.234.567,89 TL")
                                 << QStringLiteral("1.234.568 TL");
    QTest::newRow("1234567.4") << j("1234567.4") << QStringLiteral("1.234.567,4 TL")
                               << QStringLiteral("1.234.567 TL");
    // Rounding turns three digits into four, so the thousands point must be placed after rounding,
    // not before.
    QTest::newRow("-999.5") << j("-999.5") << QStringLiteral("-999,5 TL") << QStringLiteral("-1.000 TL");
    // A number inside quotes is not taken as a number. The two dashes differ because the first
    // call passes its own, while the second uses the default.
    QTest::newRow("metin") << j(R"("12")") << QStringLiteral("–") << QStringLiteral("—");
  }
  void paraMetinleri() {
    QFETCH(Json, deger);
    QFETCH(QString, arac);
    QFETCH(QString, lira);
    QCOMPARE(para::varsa(json::gercekMi(deger), para::tlYazi, QStringLiteral("–")), arac);
    QCOMPARE(para::varsa(json::gercekMi(deger), para::tlTamGruplu), lira);
  }

  void calisanPuani_data() {
    QTest::addColumn<Json>("satir");
    QTest::addColumn<double>("puan");
    // Without any shifts the score is the full 10.
    QTest::newRow("bos") << j("{}") << 10.0;
    Json dokuz = j(R"({"ekDk": 120, "mesailer": [{"gecDk": 200}]})");
    // Ten shifts in all: the one 200 minutes late from the line above and nine on time, together
    // with 120 extra minutes.
    for (int i = 0; i < 9; ++i) dokuz["mesailer"].push_back(j(R"({"gecDk": 0})"));
    QTest::newRow("9,57") << dokuz << 9.57;
    Json cok = j(R"({"mesailer": []})");
    // 25 very late shifts push the score to its floor; it stops at 0 and does not turn negative.
    for (int i = 0; i < 25; ++i) cok["mesailer"].push_back(j(R"({"gecDk": 500})"));
    QTest::newRow("alt sinir") << cok << 0.0;
    // Extra minutes can't lift the score above 10, however many there are.
    QTest::newRow("ust sinir") << j(R"({"ekDk": 100000})") << 10.0;
    // Being early does not count as late, and an entry that is not an object does no harm to the
    // score.
    QTest::newRow("eksi gecikme zamaninda") << j(R"({"mesailer": [{"gecDk": -5}, "bozuk"]})") << 10.0;
  }
  void calisanPuani() {
    QFETCH(Json, satir);
    QFETCH(double, puan);
    // QCOMPARE allows doubles only a tiny relative difference, so 9.57 must come out as such and
    // not merely round to it. Against 0.0 the result must be exactly zero.
    QCOMPARE(raporlar_arka::calisanPuani(satir), puan);
  }

  void calisanSirasi() {
    QList<Json> l{j(R"({"adSoyad": "Çetin"})"), j(R"({"adSoyad": "Zehra"})"),
                  j(R"({"adSoyad": "Ali", "mesailer": [{"gecDk": 10}]})")};
    // Ali has the late shift and comes first. The other two have no shifts and so the same score
    // of 10, which leaves their order to the name.
    raporlar_arka::calisanlariSirala(l);
    QCOMPARE(QString::fromStdString(l[0]["adSoyad"].get<std::string>()), QStringLiteral("Ali"));
    // Character codes: Z before Ç.
    QCOMPARE(QString::fromStdString(l[1]["adSoyad"].get<std::string>()), QStringLiteral("Zehra"));
    // 125 minutes are 2 hours and 5 minutes; at 120 the minutes are zero and that part is left
    // out.
    QCOMPARE(performans::saatlerMetni(125), QStringLiteral("2 sa 5 dk"));
    QCOMPARE(performans::saatlerMetni(120), QStringLiteral("2 sa"));
  }

  // 22:30 UTC is already the next day in Turkey, whatever the computer's zone.
  void turkiyeGunleri() {
    kurallarSaatDilimi("America/New_York");
    // The same moment is 18:30 on the 15th in New York and 01:30 on the 16th in Turkey, so a range
    // taken from the local date would end a day early.
    const QDateTime an(QDate(2025, 3, 15), QTime(22, 30), Qt::UTC);
    const auto [ilk, son] = performans::turkiyeAraligi(an.toLocalTime());
    QCOMPARE(son, QStringLiteral("2025-03-16"));
    // 89 days before the end, which makes 90 days with both ends counted.
    QCOMPARE(ilk, QStringLiteral("2024-12-17"));
  }

  void cokSatanAraligi_data() {
    QTest::addColumn<int>("gun");
    QTest::addColumn<QString>("ilk");
    // Today counts as one of the days, so the start lies one day less back: 30 days reach back 29,
    // from 15 March to 14 February, and 1 day starts and ends today.
    QTest::newRow("30") << 30 << QStringLiteral("2025-02-14");
    QTest::newRow("7") << 7 << QStringLiteral("2025-03-09");
    QTest::newRow("1") << 1 << QStringLiteral("2025-03-15");
  }
  void cokSatanAraligi() {
    QFETCH(int, gun);
    QFETCH(QString, ilk);
    const QDateTime simdi(QDate(2025, 3, 15), QTime(10, 0));
    const auto a = performans::cokSatanAraligi(simdi, gun);
    QCOMPARE(a.first, ilk);
    QCOMPARE(a.second, QStringLiteral("2025-03-15"));
  }

  void yildizlar_data() {
    QTest::addColumn<Json>("yorum");
    QTest::addColumn<int>("n");
    // Stars are held between 0 and 5 and cut down to whole ones: 7 gives 5, 3.6 gives 3. A review
    // without stars gives 0.
    QTest::newRow("4") << j(R"({"yildiz": 4})") << 4;
    QTest::newRow("7") << j(R"({"yildiz": 7})") << 5;
    QTest::newRow("-1") << j(R"({"yildiz": -1})") << 0;
    QTest::newRow("yok") << j("{}") << 0;
    QTest::newRow("3.6") << j(R"({"yildiz": 3.6})") << 3;
  }
  void yildizlar() {
    QFETCH(Json, yorum);
    QFETCH(int, n);
    QCOMPARE(raporlar_arka::yildiz(yorum), n);
  }

  void farkHucresi_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("vurgu");
    // Emphasis starts at 3 minutes either way, the 3 included: 1 for above, -1 for below. 2.9
    // keeps its text but gets no emphasis. A plus is written for positive values, none for 0.
    QTest::newRow("3") << j("3") << QStringLiteral("+3 dk") << 1;
    QTest::newRow("2.9") << j("2.9") << QStringLiteral("+2,9 dk") << 0;
    QTest::newRow("-3") << j("-3") << QStringLiteral("-3 dk") << -1;
    QTest::newRow("0") << j("0") << QStringLiteral("0 dk") << 0;
    QTest::newRow("4.5") << j("4.5") << QStringLiteral("+4,5 dk") << 1;
    QTest::newRow("yok") << j("null") << QStringLiteral("–") << 0;
  }
  void farkHucresi() {
    QFETCH(Json, deger);
    QFETCH(QString, metin);
    QFETCH(int, vurgu);
    const performans::FarkHucresi f = performans::fark(deger);
    QCOMPARE(f.metin, metin);
    QCOMPARE(f.vurgu, vurgu);
  }

  void saatSutunlari() {
    // The hours come unsorted and with an entry that is not an object. The result is sorted,
    // leaves that entry out and fills the gap, so 9 and 12 make four columns.
    const auto s = raporlar_arka::saatSutunlari(
        j(R"([{"saat": 12, "adet": 2, "gec": 1, "erken": 1, "ortSure": 14.6}, "bozuk",
              {"saat": 9, "adet": 4, "gec": 1, "erken": 3, "ortSure": 10, "ortGecikme": 4, "ortErken": 2}])"));
    QCOMPARE(s.size(), 4);
    QCOMPARE(s[0].saat, 9);
    // Height is the share of the highest count times 140. Hour 9 has that highest count, 4, and so
    // all 140: one late order takes 140 × 1/4 = 35, three early ones 105.
    QCOMPARE(s[0].yukseklik, 140.0);
    QCOMPARE(s[0].gec, 35.0);
    QCOMPARE(s[0].erken, 105.0);
    QCOMPARE(s[0].ust, QStringLiteral("10dk"));
    QCOMPARE(
        s[0].ipucu,
        QStringLiteral("9:00 · 4 sipariş · ort. 10 dk · geç 1 (ort. +4 dk) · hızlı 3 (ort. 2 dk erken)"));
    // Filled hours are marked as not recorded; they have no height and no text on top, but still a
    // tooltip.
    QVERIFY(!s[1].kayitli);
    QCOMPARE(s[1].yukseklik, 0.0);
    QCOMPARE(s[1].ust, QString());
    QCOMPARE(s[1].ipucu, QStringLiteral("10:00 · sipariş yok"));
    QCOMPARE(s[2].ipucu, QStringLiteral("11:00 · sipariş yok"));
    // 2 of 4 orders give half of 140. The average of 14.6 minutes is rounded to 15 for the text on
    // top.
    QCOMPARE(s[3].yukseklik, 70.0);
    QCOMPARE(s[3].ust, QStringLiteral("15dk"));
    // All counts 0: the scale stays 1 and nothing stands.
    const auto bos = raporlar_arka::saatSutunlari(j(R"([{"saat": 8, "adet": 0}, {"saat": 9}])"));
    // An hour without a count still gets its column, the same as one with a count of 0.
    QCOMPARE(bos.size(), 2);
    QCOMPARE(bos[0].yukseklik, 0.0);
    QCOMPARE(bos[1].gec, 0.0);
  }

  void devamAraliklari() {
    kurallarSaatDilimi("Europe/Istanbul");
    const QDateTime pzt(QDate(2025, 3, 17), QTime(0, 10));  // a Monday
    // The second argument is how many days back the range starts, the third how many days it
    // lasts, one if left out. 6 back for 7 days therefore ends today, 11 to 17 March.
    QCOMPARE(performans_ek::gunSec(pzt, 1), (performans_ek::Aralik{"2025-03-16", "2025-03-16"}));
    QCOMPARE(performans_ek::gunSec(pzt, 6, 7), (performans_ek::Aralik{"2025-03-11", "2025-03-17"}));
    // The week ends on the day of the click, never before its own start.
    QCOMPARE(performans_ek::haftaBasi(pzt), (performans_ek::Aralik{"2025-03-17", "2025-03-17"}));
    const QDateTime cum(QDate(2025, 3, 21), QTime(18, 0));
    // Clicked on Friday, the week runs from Monday the 17th to that Friday, not on to Sunday.
    QCOMPARE(performans_ek::haftaBasi(cum), (performans_ek::Aralik{"2025-03-17", "2025-03-21"}));
    QCOMPARE(performans_ek::gunKisa(QStringLiteral("2025-03-21")), QStringLiteral("21.03 Cum"));
  }

  void dukkanBilgileri() {
    // Number fields are trimmed and their first comma becomes a point, so "1,5,5" turns into
    // "1.5,5" with the second comma kept. The note keeps all its spaces, an empty field stays an
    // empty text, and the two last arguments join under their own keys.
    const Json v = raporlar_arka::dukkanV(
        {{"m2", " 12 "}, {"notu", "  köşe  dükkân "}, {"kira", "1500,50"}, {"su", "1,5,5"}, {"elektrik", ""}},
        "mulk", "2020-05-01");
    QCOMPARE(v, j(R"({"m2": "12", "notu": "  köşe  dükkân ", "kira": "1500.50", "su": "1.5,5", "elektrik": "",
                      "mulkiyet": "mulk", "acilis": "2020-05-01"})"));
  }

  void tavsiyeMetinleri() {
    // Known codes get a label, unknown ones come back unchanged, so a new topic or level still
    // shows something readable.
    QCOMPARE(performans_ek::konuEtiketi("reklam"), QStringLiteral("Reklam"));
    QCOMPARE(performans_ek::konuEtiketi("yeni"), QStringLiteral("yeni"));
    QCOMPARE(performans_ek::seviyeEtiketi("kritik"), QStringLiteral("Kritik"));
    QCOMPARE(performans_ek::seviyeEtiketi("orta"), QStringLiteral("orta"));
    // The question uses the same labels: "urun" appears as "Yeni ürün", while "orta" has no label
    // and stays as it is. The check covers only the beginning of the text.
    QVERIFY(raporlar_arka::tekSoru(j(R"({"baslik": "B", "konu": "urun", "seviye": "orta", "metin": "M."})"))
                .startsWith(QStringLiteral("Şu tavsiyeyi ele al: \"B\" (Yeni ürün, orta). M. İşletmemin")));
  }
};

// Runs with a QCoreApplication and needs no display, so no widget can be created in this test.
QTEST_GUILESS_MAIN(TstPerformansKurallari)
#include "tst_performans_kurallari.moc"
