// The shared history elements, the work-history hub, the staff attendance
// history and the courier work statement, against the stand-in: texts of
// durations, dates and scores, local midnights in three zones, the hub's
// filters and a range changed twice with the first answer delayed, the
// attendance rows, and the statement's ranges, texts and courier link.
#include <time.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "oturumlu_ortam.h"
#include "raporlar/calisan_gecmisi.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "tema/tema.h"

using destek::j;
using namespace isletme_gecmis_mesai;

namespace {

// TZ is state of the whole process, and tzset() makes the C library read it again. Without that
// call local times could go on in the former zone. init() puts Istanbul back before each row, so a
// test may leave another zone behind.
void gecmisSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// A salon request from 2025-03-01 fits both salon entries, and the tests expect the first; any
// other start date fits only the second, whose single row is named "Son Aralık". That is how a
// test tells which range was answered. Some values are odd on purpose: amounts as text and as
// numbers, a person number with leading zeros, a row without "tur", and the non-objects "bozuk"
// and 3 in the lists, of which "bozuk" must not become a row.
Json gecmisSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
  "rpc": {
    "calisan_gecmisi": [
      {"arguman": {"bolum": "salon", "ilk": "2025-03-01"}, "cevap": [
        {"id": 1, "adSoyad": "İbrahim Kaya", "no": 482913, "tur": "Garson", "mesai": 3, "dk": 125, "gec": 0, "gecDk": 9,
         "ekDk": 0, "hakedis": "1250.5", "ucretTuru": "saatlik", "ucret": "200",
         "mesailer": [{"baslangic": 1741327500000, "dk": 60, "gecDk": 5, "ekDk": 0}, 3]},
        {"id": 2, "adSoyad": "Ayşe Demir", "no": "00017", "mesai": 2, "dk": 0, "gec": 2, "gecDk": 14, "ekDk": 30,
         "hakedis": 800, "ucretTuru": "aylik", "ucret": 30000},
        "bozuk"]},
      {"arguman": {"bolum": "salon"}, "cevap": [
        {"id": 5, "adSoyad": "Son Aralık", "tur": "Garson", "mesai": 1, "dk": 60, "hakedis": 10}]},
      {"arguman": {"bolum": "mutfak"}, "cevap": [{"id": 9, "adSoyad": "Aşçı Bey", "tur": "Aşçı", "mesai": 1, "dk": 30}]}
    ],
    "hakedis_araligi": {"cevap": {"teslim": 3, "tutar": 450.5, "paket": 2, "mesaiMs": 5400000, "molaMs": 0,
                                  "kazanc": 120, "oturumlar": []}}
  },
  "agac": {"firmalar": {"F1": {"hakedisDuzeni": {"tur": "aylikPaketBasi"}}}}})");
}

// Asks isVisibleTo(w) and not isVisible(), so a label counts unless it or a parent below w is
// hidden, whether or not w itself is on the screen.
QStringList gorunenler(QWidget *w) {
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>())
    if (e->isVisibleTo(w)) l << e->text();
  return l;
}

// The row's failure for one procedure only: a server error, or the
// connection dropped on its next call.
void gecmisHataKur(OturumluOrtam &o, const char *yordam) {
  // QFETCH reads the current data row, so this works only in a test whose _data function adds the
  // bool column "kopma". Both branches break a single call, which lets a later retry succeed.
  QFETCH(bool, kopma);
  if (kopma)
    o.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
  else
    o.okumaHatasiKur(yordam, 1);
}

}  // namespace

class TstGecmis : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  // The address has to be one of the users in the scenario, as the sign-in is made against it.
  void initTestCase() { ortam_.kur(gecmisSenaryosu(), QStringLiteral("sahip@t.test")); }
  void cleanup() { ortam_.bitir(); }
  // Puts zone and clock back at the start of a row, not at its end, so that a test which stopped
  // halfway at a failed check cannot pass its own on to the next.
  void init() {
    ortam_.hazirla();
    gecmisSaatDilimi("Europe/Istanbul");
    saatAyarla({});
  }
  void cleanupTestCase() { saatAyarla({}); }

  void sure_data() {
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("metin");
    // Durations are rounded to whole minutes, half a minute upwards: 29999 ms gives 0 minutes and
    // so the dash, 30000 ms gives 1 minute.
    QTest::newRow("yarimdan az") << 29999.0 << "—";
    QTest::newRow("yarim yukari") << 30000.0 << "0 sa 1 dk";
    QTest::newRow("bucuk saat") << 5400000.0 << "1 sa 30 dk";
    QTest::newRow("gun") << 86400000.0 << "24 sa 0 dk";
    QTest::newRow("sifir") << 0.0 << "—";
    // The sign stands once, before the hours: -90 minutes split into 1 hour and 30 minutes, not
    // into -2 hours and 30 minutes as rounding down would give.
    QTest::newRow("eksi") << -5400000.0 << "-1 sa 30 dk";
  }
  void sure() {
    QFETCH(double, ms);
    QFETCH(QString, metin);
    QCOMPARE(sureG(ms), metin);
  }

  void tarihSaat_data() {
    QTest::addColumn<QVariant>("ms");
    QTest::addColumn<QString>("metin");
    // An invalid QVariant stands for a missing time, which the test turns into nullopt. Zero and
    // negative times must read the same as a missing one.
    QTest::newRow("yok") << QVariant() << "-";
    QTest::newRow("sifir") << QVariant(0.0) << "-";
    QTest::newRow("eksi") << QVariant(-1.0) << "-";
    // 2025-03-07 06:05 UTC is 09:05 in Istanbul.
    QTest::newRow("an") << QVariant(1741327500000.0) << "07.03.2025 09:05";
  }
  void tarihSaat() {
    QFETCH(QVariant, ms);
    QFETCH(QString, metin);
    QCOMPARE(tarihSaatG(ms.isValid() ? std::optional<double>(ms.toDouble()) : std::nullopt), metin);
  }

  void puan_data() {
    QTest::addColumn<QVariant>("puan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("zemin");
    // The text shows a tenth of the score with one decimal, while the colour goes by the score
    // before rounding. So 89.99 reads "9,0" just like 90 but stays amber; green begins at 90 and
    // amber at 70.
    QTest::newRow("89.99 amber") << QVariant(89.99) << "Puan 9,0"
                                 << "#fef3c7";
    QTest::newRow("90 yesil") << QVariant(90.0) << "Puan 9,0"
                              << "#d1fae5";
    QTest::newRow("69 kirmizi") << QVariant(69.0) << "Puan 6,9"
                                << "#fee2e2";
    QTest::newRow("70 amber") << QVariant(70.0) << "Puan 7,0"
                              << "#fef3c7";
    QTest::newRow("yok") << QVariant() << ""
                         << "";
  }
  void puan() {
    QFETCH(QVariant, puan);
    QFETCH(QString, metin);
    QFETCH(QString, zemin);
    PuanRozeti r(puan.isValid() ? std::optional<double>(puan.toDouble()) : std::nullopt);
    QCOMPARE(r.text(), metin);
    // Without a score the badge is hidden and has no size, so it takes no room in a row. There is
    // no colour to compare, which is why the test ends here.
    if (!puan.isValid()) {
      QVERIFY(r.isHidden());
      QCOMPARE(r.size(), QSize(0, 0));
      return;
    }
    QCOMPARE(teslim_kurye::puanRenkleri(puan.toDouble()).zemin.name(), zemin);
    QCOMPARE(r.toolTip(), QStringLiteral("Puan (10 üzerinden, son 90 gün)"));
  }

  // Local midnights, also on the days of the spring change.
  void gunBasi_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("gun");
    QTest::newRow("UTC") << QByteArray("UTC") << "2025-03-30";
    QTest::newRow("Istanbul") << QByteArray("Europe/Istanbul") << "2025-03-30";
    // Berlin puts its clocks forward in the night of 30 March 2025, so that day has 23 hours: it
    // begins at 23:00 UTC on the 29th and the next at 22:00 UTC on the 30th. Adding 24 hours to
    // one midnight would miss the next by an hour.
    QTest::newRow("Berlin degisim gunu") << QByteArray("Europe/Berlin") << "2025-03-30";
    QTest::newRow("Berlin ertesi") << QByteArray("Europe/Berlin") << "2025-03-31";
  }
  void gunBasi() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, gun);
    gecmisSaatDilimi(tz);
    const QDate d = QDate::fromString(gun, Qt::ISODate);
    // The expected midnight is built with an explicit QTimeZone and not from local time, so it
    // does not depend on the setting that gunBasiG() is being tested under.
    const qint64 beklenen = QDateTime(d, QTime(0, 0), QTimeZone(tz)).toMSecsSinceEpoch();
    QCOMPARE(gunBasiG(gun), beklenen);
    QCOMPARE(gunAnahtari(beklenen), gun);
    // The way back must hold inside the day too, not just at its first millisecond: one hour later
    // still gives the same day key.
    QCOMPARE(gunAnahtari(beklenen + 3600000), gun);
  }

  void hubSecenekleri_data() {
    QTest::addColumn<bool>("kurye");
    QTest::addColumn<bool>("calisan");
    QTest::addColumn<bool>("hapVar");
    QTest::addColumn<bool>("kuryeListesi");
    // The filter buttons come with the staff lists, not with the couriers: a hub that has couriers
    // alone shows their list without any filter.
    QTest::newRow("kurye, calisansiz") << true << false << false << true;
    QTest::newRow("calisanli, kuryesiz") << false << true << true << false;
    QTest::newRow("ikisi de yok") << false << false << false << false;
  }
  void hubSecenekleri() {
    QFETCH(bool, kurye);
    QFETCH(bool, calisan);
    QFETCH(bool, hapVar);
    QFETCH(bool, kuryeListesi);
    CalisanlarMesaisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.kuryeler = kurye;
    g.calisanlar = calisan;
    // A section name of the business replaces the usual one in the headings, here giving "Bahçe
    // çalışanları".
    g.bolumler.salon = QStringLiteral("Bahçe");
    CalisanlarMesaisi h(g);
    h.show();
    QCOMPARE(h.findChild<QWidget *>(QStringLiteral("suzgecler")) != nullptr, hapVar);
    QCOMPARE(h.kuryeGecmisi() != nullptr, kuryeListesi);
    QCOMPARE(h.calisanGecmisi(QStringLiteral("salon")) != nullptr, calisan);
    if (calisan) {
      QVERIFY(gorunenler(&h).contains(QStringLiteral("Bahçe çalışanları")));
      // Choosing a filter hides the other section's list but does not destroy it: both lists can
      // still be asked for after the click.
      h.findChild<QPushButton *>(QStringLiteral("suzgec:mutfak"))->click();
      QCOMPARE(h.suzgec(), QStringLiteral("mutfak"));
      QVERIFY(!h.calisanGecmisi(QStringLiteral("salon"))->isVisibleTo(&h));
      QVERIFY(h.calisanGecmisi(QStringLiteral("mutfak"))->isVisibleTo(&h));
    }
    // The reads the hub has started are waited for while it still exists, so that none is left
    // open for the next row.
    QVERIFY(bekleYanitlar());
  }

  void hubAraliklari() {
    // The clock must be set before the hub is built, since the hub keeps the day it first reads as
    // its today.
    saatAyarla([] { return QDateTime(QDate(2025, 3, 1), QTime(12, 0)); });
    CalisanlarMesaisi::Girdi g;
    g.kod = QStringLiteral("F1");
    CalisanlarMesaisi h(g);
    // "Bu ay" on the first day of a month: one day.
    QCOMPARE(h.ilk(), QStringLiteral("2025-03-01"));
    QCOMPARE(h.son(), QStringLiteral("2025-03-01"));
    h._hazir(QStringLiteral("30 gün"));
    // Today counts as one of the 30 days, so the start lies 29 days back: from 1 March 2025 over
    // the 28 days of February to 31 January.
    QCOMPARE(h.ilk(), QStringLiteral("2025-01-31"));
    h._hazir(QStringLiteral("1 yıl"));
    // The year goes back to the same date of the year before, here 365 days.
    QCOMPARE(h.ilk(), QStringLiteral("2024-03-01"));
    // The hub's today stays where it was first read.
    saatAyarla([] { return QDateTime(QDate(2025, 4, 2), QTime(0, 5)); });
    h._hazir(QStringLiteral("Bu ay"));
    QCOMPARE(h.son(), QStringLiteral("2025-03-01"));

    // A hub opened for one courier starts on the courier filter with the year's range instead of
    // the month's. Being new, it reads the changed clock, so its year starts on 2024-04-02. With
    // kuryeler off it has no courier list even so.
    CalisanlarMesaisi::Girdi o = g;
    o.kuryeler = false;
    o.odak = KuryeKimligi{QStringLiteral("5551"), QStringLiteral("ana")};
    CalisanlarMesaisi odakli(o);
    QCOMPARE(odakli.suzgec(), QStringLiteral("kurye"));
    QCOMPARE(odakli.ilk(), QStringLiteral("2024-04-02"));
    QVERIFY(!odakli.kuryeGecmisi());
  }

  // The range changes twice while the first answer is held back: only the
  // last range's rows are shown.
  void hubSonAralik() {
    // With this clock the opening range is 2025-03-01 to 2025-03-20, and "30 gün" starts on
    // 2025-02-19. The two therefore get different answers from the scenario.
    saatAyarla([] { return QDateTime(QDate(2025, 3, 20), QTime(12, 0)); });
    CalisanlarMesaisi::Girdi g;
    g.kod = QStringLiteral("F1");
    g.calisanlar = true;
    CalisanlarMesaisi h(g);
    h.suzgecAyarla(QStringLiteral("salon"));
    h.show();
    CalisanGecmisi *salon = h.calisanGecmisi(QStringLiteral("salon"));
    QTRY_VERIFY(salon->satirlar().has_value());
    QVERIFY(bekleYanitlar());
    // The log is emptied after the opening read has finished, so that the counts below hold just
    // the two range changes.
    ortam_.arka().istekleriTemizle();
    // Only the next answer is held back, by 1.5 seconds. The request for "30 gün" is thus answered
    // after the one that follows it.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    h._hazir(QStringLiteral("30 gün"));
    h.ilkAyarla(QStringLiteral("2025-03-01"));
    // Waits for the late answer as well. Checking as soon as the right rows are there would miss
    // an old answer that overwrites them afterwards.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("calisan_gecmisi")).size(), 2u);
    // Two rows belong to the last range; the delayed answer has a single one, so a size of 1 would
    // mean that it had won.
    QCOMPARE(salon->satirlar()->size(), 2);
    QCOMPARE(json::metin((*salon->satirlar())[0]["adSoyad"]), QStringLiteral("İbrahim Kaya"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("calisan_gecmisi"))[1]["govde"],
             j(R"({"f": "F1", "ilk": "2025-03-01", "son": "2025-03-20", "bolum": "salon"})"));
    // A new search filters without a call; "ibr" finds İbrahim.
    h.aramaAlani()->setText(QStringLiteral("  ibr "));
    // The blanks around the text are dropped, and the dotted capital İ matches a plain i, leaving
    // one of the two loaded rows.
    QCOMPARE(salon->suzulmus().size(), 1);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("calisan_gecmisi")).size(), 2u);
  }

  void calisanSatirlari() {
    CalisanGecmisi c(QStringLiteral("F1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"),
                     QStringLiteral("salon"), QString());
    c.show();
    QTRY_VERIFY(c.satirlar().has_value());
    // Two kinds, the empty one of a row without a kind among them.
    QCOMPARE(calisan_gecmisi::turler(*c.satirlar()), QStringList({QStringLiteral("Garson"), QString()}));
    // The button's name is "tur:" followed by the kind, so for the empty kind nothing comes after
    // the colon.
    QVERIFY(c.findChild<QPushButton *>(QStringLiteral("tur:")));
    // Amounts sent as text add up; the numeric person number keeps its digits.
    const QString ozet = c.findChild<QLabel *>(QStringLiteral("ozet"))->text();
    // Sums over both rows: 3 + 2 shifts, and 125 + 0 minutes, which make 2 hours and 5 minutes.
    QVERIFY2(ozet.contains(QStringLiteral("2 çalışan · 5 mesai · 2 sa 5 dk · Hakediş toplamı ")),
             qPrintable(ozet));
    // The text "1250.5" and the number 800 add up to 2050.5, shown with a dot for thousands and a
    // comma for decimals.
    QVERIFY2(ozet.contains(QStringLiteral("2.050,50 ₺")), qPrintable(ozet));
    auto *ibrahim = c.findChild<QWidget *>(QStringLiteral("calisan:1"));
    QVERIFY(
        ibrahim->findChild<QLabel *>(QStringLiteral("ad"))->text().contains(QStringLiteral(" No 482913")));
    QCOMPARE(ibrahim->findChild<QLabel *>(QStringLiteral("ucret"))->text(),
             QStringLiteral("saatlik 200,00 ₺"));
    // The number of late arrivals decides, not the minutes: this row has 9 late minutes but a
    // count of 0, and shows a dash.
    QCOMPARE(ibrahim->findChild<QLabel *>(QStringLiteral("gec"))->text(), QStringLiteral("-"));
    auto *ayse = c.findChild<QWidget *>(QStringLiteral("calisan:2"));
    QVERIFY(ayse->findChild<QLabel *>(QStringLiteral("ad"))->text().contains(QStringLiteral(" No 00017")));
    // Zero worked minutes are written out here, unlike in sureG(), which gives a dash for zero.
    QCOMPARE(ayse->findChild<QLabel *>(QStringLiteral("sure"))->text(), QStringLiteral("0 sa 0 dk"));
    QCOMPARE(ayse->findChild<QLabel *>(QStringLiteral("gec"))->text(), QStringLiteral("2 kez · 14 dk"));
    QCOMPARE(ayse->findChild<QLabel *>(QStringLiteral("ek"))->text(), QStringLiteral("30 dk"));
    // The kind filter: the empty kind alone.
    c.turDegistir(QString());
    QCOMPARE(c.suzulmus().size(), 1);
    // The same call again takes the kind out of the filter, so the checks below start from both
    // rows.
    c.turDegistir(QString());
    // Unfolding shows the shifts; an open one says "sürüyor".
    c.ac(1);
    // The shift has no end in the data, which makes it an open one. Its 60 minutes read "1 sa 0
    // dk", the 5 late minutes are added, and the 0 extra minutes are left out.
    auto *mesai = c.findChild<QLabel *>(QStringLiteral("mesai"));
    QVERIFY(mesai);
    QCOMPARE(mesai->text(), tema::tarihMetni(1741327500000) + QLatin1Char(' ') +
                                tema::saatMetni(1741327500000) +
                                QStringLiteral(" – sürüyor · 1 sa 0 dk · 5 dk geç"));
    // ac() folds an open row back in when it is called for the same id again.
    c.ac(1);
    QVERIFY(!c.acik());
    // Blanks only filter nothing; a name that matches nobody leaves the strip at zero.
    c.girdiAyarla(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"), QStringLiteral("salon"),
                  QStringLiteral("   "));
    // Checked without waiting: a new search text with the same range works on the rows already
    // loaded.
    QCOMPARE(c.suzulmus().size(), 2);
    c.girdiAyarla(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"), QStringLiteral("salon"),
                  QStringLiteral("zzz"));
    // The summary counts the filtered rows, not the loaded ones. It stays in place when nothing
    // matches, together with a label for the empty list.
    QVERIFY(c.findChild<QLabel *>(QStringLiteral("ozet"))
                ->text()
                .contains(QStringLiteral("0 çalışan · 0 mesai · 0 sa 0 dk")));
    QVERIFY(c.findChild<QLabel *>(QStringLiteral("bos")));
  }

  void calisanHatasi() {
    // The prefix "KASA: " marks a message meant for the user: the rest of it is shown as it is,
    // without the prefix. The answer is good for one call, so the next read succeeds.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "calisan_gecmisi", "adet": 1, "hata": {"message": "KASA: Kapalı"}})"));
    CalisanGecmisi c(QStringLiteral("F1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"),
                     QStringLiteral("salon"), QString());
    c.show();
    QTRY_COMPARE(c.hata(), QStringLiteral("Kapalı"));
    QVERIFY(!c.satirlar());
    // A changed start date makes the list read again, and a good answer must also clear the old
    // error text.
    c.girdiAyarla(QStringLiteral("2025-03-02"), QStringLiteral("2025-03-31"), QStringLiteral("salon"),
                  QString());
    QTRY_VERIFY(c.satirlar().has_value());
    QVERIFY(c.hata().isEmpty());
  }

  // A failed read of the attendance history shows its text with "Yeniden
  // dene" in place of the rows; pressed, the rows come.
  void calisanOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void calisanOkumaHatasi() {
    // The failure has to be in place before the list is built, because the list's first read is
    // the one that must fail.
    gecmisHataKur(ortam_, "calisan_gecmisi");
    CalisanGecmisi c(QStringLiteral("F1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31"),
                     QStringLiteral("salon"), QString());
    c.show();
    QTRY_VERIFY(!c.hata().isEmpty());
    // Loading and failure are states of one widget, so it is found under the name "yukleniyor"
    // after the failure too.
    auto *d = c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"));
    QVERIFY(d);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), c.hata());
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    ortam_.sifirla();
    // The widget is looked up again after the reset, so the click does not rely on the pointer
    // taken before it.
    QVERIFY((d = c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"))));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(c.satirlar().has_value());
    QCOMPARE(c.satirlar()->size(), 2);
    QVERIFY(c.hata().isEmpty());
    QVERIFY(!c.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QVERIFY(c.findChild<QLabel *>(QStringLiteral("ozet")));
  }

  // Statement ranges: 62 days pass, 63 and an end before the start are
  // refused without a call; the bounds are local midnights, also across
  // the spring change.
  void dokumAraliklari_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QDate>("bas");
    QTest::addColumn<QDate>("son");
    QTest::addColumn<QString>("hata");
    for (const QByteArray &tz :
         {QByteArray("UTC"), QByteArray("Europe/Istanbul"), QByteArray("Europe/Berlin")}) {
      // Both end days count: 28 days of February, 31 of March and 3 of April make 62.
      QTest::addRow("62 gun %s", tz.constData()) << tz << QDate(2025, 2, 1) << QDate(2025, 4, 3) << "";
      // In Berlin this range is an hour short of 63 × 24 hours because of the spring change.
      // Counting full 24-hour spans would find 62 and let it pass, so the limit has to go by
      // calendar days.
      QTest::addRow("63 gun %s", tz.constData())
          << tz << QDate(2025, 2, 1) << QDate(2025, 4, 4) << "En fazla 62 günlük aralık seçilebilir.";
    }
    // Across the autumn change 62 days last 62 × 24 h and one hour more.
    QTest::newRow("62 gun sonbahar Berlin")
        << QByteArray("Europe/Berlin") << QDate(2025, 9, 1) << QDate(2025, 11, 1) << "";
    QTest::newRow("tek gun") << QByteArray("Europe/Berlin") << QDate(2025, 3, 30) << QDate(2025, 3, 30) << "";
    QTest::newRow("ters") << QByteArray("UTC") << QDate(2025, 3, 5) << QDate(2025, 3, 4)
                          << "Bitiş tarihi başlangıçtan önce olamaz.";
  }
  void dokumAraliklari() {
    QFETCH(QByteArray, tz);
    QFETCH(QDate, bas);
    QFETCH(QDate, son);
    QFETCH(QString, hata);
    gecmisSaatDilimi(tz);
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"), QStringLiteral("Ali"));
    // The statement reads its opening range by itself. That read must be finished and out of the
    // log before the range is set, or it would be counted as a call of the new range.
    QTRY_VERIFY(d.dokum().has_value());
    QVERIFY(bekleYanitlar());
    ortam_.arka().istekleriTemizle();
    d.aralikAyarla(bas, son);
    QVERIFY(bekleYanitlar());
    QCOMPARE(d.hata(), hata);
    const Json cagri = ortam_.cagrilar(QStringLiteral("hakedis_araligi"));
    if (!hata.isEmpty()) {
      QCOMPARE(cagri.size(), 0u);
      QVERIFY(d.dokum().has_value());  // the previous statement stays under the message
      return;
    }
    QCOMPARE(cagri.size(), 1u);
    const QTimeZone bolge(tz);
    QCOMPARE(cagri[0]["govde"]["bas"], Json(QDateTime(bas, QTime(0, 0), bolge).toMSecsSinceEpoch()));
    // The end sent is the last day's local midnight plus 86399999 ms, one millisecond less than 24
    // hours. For a single day both bounds come from the same midnight.
    QCOMPARE(cagri[0]["govde"]["bit_ms"],
             Json(QDateTime(son, QTime(0, 0), bolge).toMSecsSinceEpoch() + 86399999));
    QCOMPARE(cagri[0]["govde"]["sifat"], Json("ana"));
  }

  void dokumBaslangici() {
    saatAyarla([] { return QDateTime(QDate(2025, 1, 15), QTime(8, 0)); });
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"), QStringLiteral("Ali"));
    // The opening range is seven days with today among them: 9 to 15 January.
    QCOMPARE(d.basGunu(), QDate(2025, 1, 9));
    QCOMPARE(d.sonGunu(), QDate(2025, 1, 15));
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("baslangic"))->text(), QStringLiteral("09.01.2025"));
    // "Geçen ay" in January: all of December before.
    d._hazir(QStringLiteral("Geçen ay"));
    QCOMPARE(d.basGunu(), QDate(2024, 12, 1));
    QCOMPARE(d.sonGunu(), QDate(2024, 12, 31));
    d._hazir(QStringLiteral("Geçen hafta"));
    // 15 January 2025 is a Wednesday. Last week is the full calendar week before, Monday the 6th
    // to Sunday the 12th, and not the seven days before today.
    QCOMPARE(d.basGunu(), QDate(2025, 1, 6));
    QCOMPARE(d.sonGunu(), QDate(2025, 1, 12));
    // The summary draws on two separate reads: the amount comes with the statement, the note about
    // the salary from the firm's pay arrangement. Both must be there before the text is compared.
    QTRY_VERIFY(d.dokum().has_value() && d.duzenOkundu());
    QVERIFY(d.findChild<QLabel *>(QStringLiteral("ozet"))
                ->text()
                .endsWith(QStringLiteral(" — tahmini kazanç 120,00 ₺ (maaş hariç)")));
  }

  void dokumMetinleri_data() {
    QTest::addColumn<QString>("dokum");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("duzen");
    QTest::addColumn<QString>("beklenen");
    // %1 takes an optional further field, so that a row can give the earnings, give them as null
    // or leave them out.
    const QString ozet =
        QStringLiteral(R"({"teslim": 3, "tutar": 10, "paket": 2, "mesaiMs": 5400000, "molaMs": 60000%1})");
    const QString bas =
        QStringLiteral("3 teslim (10,00 ₺) · hakedişe esas 2 paket · mesai 1 sa 30 dk, mola 0 sa 1 dk");
    QTest::newRow("aylik tutarli") << ozet.arg(QStringLiteral(R"(, "kazanc": 55.5)")) << "ana"
                                   << R"({"tur": "aylikPaketBasi"})"
                                   << bas + " — tahmini kazanç 55,50 ₺ (maaş hariç)";
    // The two parts of the ending are independent: a missing amount brings the text about the
    // undefined arrangement, while the monthly kind adds the salary note in either case.
    QTest::newRow("aylik tutarsiz") << ozet.arg(QString()) << "ana"
                                    << R"({"tur": "aylikPaketBasi"})"
                                    << bas + " — hakediş düzeni tanımlı değil (maaş hariç)";
    QTest::newRow("duzensiz null") << ozet.arg(QStringLiteral(R"(, "kazanc": null)")) << "ana"
                                   << "null" << bas + " — hakediş düzeni tanımlı değil";
    // For "yan" the summary ends after the breaks, even though both an amount and an arrangement
    // are given.
    QTest::newRow("yan") << ozet.arg(QStringLiteral(R"(, "kazanc": 55.5)")) << "yan"
                         << R"({"tur": "aylikPaketBasi"})" << bas;
  }
  void dokumMetinleri() {
    QFETCH(QString, dokum);
    QFETCH(QString, tur);
    QFETCH(QString, duzen);
    QFETCH(QString, beklenen);
    const Json dz = Json::parse(duzen.toStdString());
    // A JSON null in the row stands for a firm without an arrangement and is passed on as nullopt.
    const std::optional<Json> d = dz.is_null() ? std::nullopt : std::optional<Json>(dz);
    QCOMPARE(kurye_dokumu::ozetMetni(Json::parse(dokum.toStdString()), tur, d), beklenen);
  }

  void oturumMetinleri_data() {
    QTest::addColumn<QString>("oturum");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<bool>("aylik");
    QTest::addColumn<QString>("beklenen");
    const QString b = tarihSaatG(1741327500000.0);
    const QString p = tarihSaatG(1741356300000.0);
    // An open session shows its planned end in place of the real one.
    QTest::newRow("acik planli")
        << R"({"baslangic": 1741327500000, "planliBitis": 1741356300000, "sureMs": 3600000, "paket": 2, "kazanc": 40})"
        << "ana" << false << b + " → " + p + " · 1 sa 0 dk · 2 paket · 40,00 ₺";
    // Missing ends become "-" and a missing duration a dash, while the break of 600000 ms still
    // reads 10 minutes. With the monthly arrangement the session's amount of 40 is not shown.
    QTest::newRow("uclar yok") << R"({"molaMs": 600000, "mesaiDisi": true, "paket": 1, "kazanc": 40})"
                               << "ana" << true << "- → - · — (mola 0 sa 10 dk) · ek mesai · 1 paket";
    // For "yan" the amount is left out without any arrangement too, a count of zero packages is
    // still written, and no break means no brackets.
    QTest::newRow("yan")
        << R"({"baslangic": 1741327500000, "bitis": 1741356300000, "sureMs": 60000, "paket": 0, "kazanc": 40})"
        << "yan" << false << b + " → " + p + " · 0 sa 1 dk · 0 paket";
  }
  void oturumMetinleri() {
    QFETCH(QString, oturum);
    QFETCH(QString, tur);
    QFETCH(bool, aylik);
    QFETCH(QString, beklenen);
    const std::optional<Json> d =
        aylik ? std::optional<Json>(j(R"({"tur": "aylikPaketBasi"})")) : std::nullopt;
    QCOMPARE(kurye_dokumu::oturumMetni(Json::parse(oturum.toStdString()), tur, d), beklenen);
  }

  void dokumSayfalari_data() {
    QTest::addColumn<int>("adet");
    QTest::addColumn<bool>("sayfali");
    // A page holds 30 sessions: exactly 30 need no page buttons, the 31st brings them.
    QTest::newRow("30") << 30 << false;
    QTest::newRow("31") << 31 << true;
  }
  void dokumSayfalari() {
    QFETCH(int, adet);
    QFETCH(bool, sayfali);
    Json o = Json::array();
    for (int i = 0; i < adet; ++i)
      o.push_back(Json{{"baslangic", 1741327500000 + i * 60000}, {"sureMs", 60000}, {"paket", i}});
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "hakedis_araligi"}, {"cevap", {{"teslim", 1}, {"oturumlar", o}}}});
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"), QStringLiteral("Ali"));
    QTRY_VERIFY(d.dokum().has_value());
    // The count is 30 in both rows: with 31 sessions the last one waits on the second page.
    QCOMPARE(d.findChildren<QLabel *>(QStringLiteral("oturum")).size(), 30);
    QCOMPARE(d.findChild<QWidget *>(QStringLiteral("sayfalar")) != nullptr, sayfali);
  }

  void dokumHatasi() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "hakedis_araligi", "hata": {"message": "x"}})"));
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("yan"), QStringLiteral("Ali"));
    // A server message without the "KASA: " prefix is not shown; the general text stands in for
    // it.
    QTRY_COMPARE(d.hata(), QStringLiteral("Geçmiş yüklenemedi."));
    QVERIFY(!d.dokum());
    // The note for "yan" hangs on the courier's role and not on the answer, so it is there after a
    // failed read too.
    QVERIFY(d.findChild<QLabel *>(QStringLiteral("yanNotu")));
  }

  // A failed read of the statement says so once, in the read state with
  // "Yeniden dene"; pressed, the statement comes.
  void dokumOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void dokumOkumaHatasi() {
    gecmisHataKur(ortam_, "hakedis_araligi");
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("ana"), QStringLiteral("Ali"));
    d.show();
    QTRY_COMPARE(d.hata(), QStringLiteral("Geçmiş yüklenemedi."));
    auto *o = d.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"));
    QVERIFY(o);
    QCOMPARE(o->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(o->metin(), QStringLiteral("Geçmiş yüklenemedi."));
    // The read state already carries the message, so the separate error label must not be there as
    // well.
    QVERIFY(!d.findChild<QLabel *>(QStringLiteral("hata")));
    QVERIFY(!o->yenidenDugmesi()->isHidden());
    ortam_.sifirla();
    QVERIFY((o = d.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"))));
    o->yenidenDugmesi()->click();
    QTRY_VERIFY(d.dokum().has_value());
    QVERIFY(d.hata().isEmpty());
    QVERIFY(d.findChild<QLabel *>(QStringLiteral("ozet")));
    QVERIFY(!d.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  // The courier's name leads to the couriers page with him chosen.
  void kuryeSayfasinaGit() {
    // Both shared values start out opposite to what the click must leave: a courier set here has
    // to be cleared, and the empty choice has to be filled.
    kurye_detay::hakedisKuryesi().ayarla(KuryeKimligi{QStringLiteral("5551"), QStringLiteral("yan")});
    kuryeler::seciliKurye().ayarla(std::nullopt);
    // The counter is shared and may already have risen, so the test compares with its value before
    // the click and expects exactly one more.
    const int once = gecmis::gecmistenKuryeye().deger();
    KuryeDokumu d(QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("yan"),
                  QStringLiteral("Ali Veli"));
    d.show();
    auto *ad = d.findChild<QPushButton *>(QStringLiteral("kuryeAdi"));
    QCOMPARE(ad->text(), QStringLiteral("Ali Veli"));
    QTest::mouseClick(ad, Qt::LeftButton);
    QCOMPARE(gecmis::gecmistenKuryeye().deger(), once + 1);
    QCOMPARE(kuryeler::seciliKurye().deger(),
             std::optional<SeciliKurye>(SeciliKurye{false, QStringLiteral("5551"), QStringLiteral("yan")}));
    QVERIFY(!kurye_detay::hakedisKuryesi().deger());
    // The choice outlives the widget and init() does not reset it here, so the test empties it
    // itself.
    kuryeler::seciliKurye().ayarla(std::nullopt);
    QVERIFY(bekleYanitlar());
  }
};

// Widgets need a full application object, which QTEST_MAIN creates when the widgets module is in
// use; the guiless variant would not do. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TstGecmis)
#include "tst_gecmis.moc"
