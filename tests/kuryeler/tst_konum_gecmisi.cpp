// The location history: segments, distances and day windows as tables, and
// the screen against the stand-in (answers chosen by "bas_ms").
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <ctime>

#include "diyalog.h"
#include "karo_sunucusu.h"
#include "kuryeler/konum_gecmisi.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"

using namespace destek;
using konum_gecmisi::Nokta;

namespace {

// Checks a courier's location history at two levels. The data tables feed lists of points to the
// plain functions of konum_gecmisi and compare segments, distances and mark texts, while the other
// tests open a KonumGecmisi screen, wait for its read from the test backend and look at its
// labels, list and map. Both levels depend on settings shared by the whole process, the clock
// given to saatAyarla and the TZ variable. A test therefore sets them before it calls ekran(), and
// cleanup() takes them away again.
constexpr qint64 kGun10 = 1773090000000;        // 2026-03-10 00:00 Turkey time
constexpr qint64 kGun9 = 1773003600000;         // 2026-03-09 00:00 Turkey time
constexpr qint64 kSimdi = 1773144000000;        // 2026-03-10 12:00 UTC
constexpr double kKm = 1 / 111.19492664455873;  // degrees of latitude per km on this Earth

// The answers are told apart by "arguman": 10 March has five rows, two of them unusable (a
// latitude in quotes and the bare number 5), 9 March has one point, and the entry without
// "arguman" gives other days an empty list. The good rows of 10 March lie 60 s and 0.01 degrees
// apart, so they make 0.02 × 111.19 = 2.22 km in two minutes, too short a time for a stop.
Json konumSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {"kurye_konum_gecmisi": [
      {"arguman": {"bas_ms": 1773090000000}, "cevap": [
        {"lat": 41.0, "lng": 29.0, "z": 1773118800000, "s": false},
        {"lat": 41.01, "lng": 29.0, "z": 1773118860000, "s": false},
        {"lat": "41", "lng": 29.0, "z": 1773118870000},
        5,
        {"lat": 41.02, "lng": 29.0, "z": 1773118920000, "s": true}
      ]},
      {"arguman": {"bas_ms": 1773003600000}, "cevap": [
        {"lat": 40.0, "lng": 28.0, "z": 1773032400000}
      ]},
      {"cevap": []}
    ]}
  })");
  return s;
}

// Writes the segments as one line of text, so that a table row can hold its expected result: kind,
// start-end in milliseconds, kilometres with two decimals, and " sahte" when the segment is marked
// forged.
QString parcaYazisi(const QList<konum_gecmisi::Parca> &l) {
  QStringList s;
  for (const auto &p : l)
    s << QStringLiteral("%1 %2-%3 %4%5")
             .arg(p.tur)
             .arg(p.bas)
             .arg(p.bit)
             .arg(p.mesafe, 0, 'f', 2)
             .arg(p.sahte ? QStringLiteral(" sahte") : QString());
  return s.join(QStringLiteral("; "));
}

// Points lie on one meridian, so their distance is the difference of their km values. The argument
// dk is in milliseconds despite its name: a caller passes 299000 for 4 min 59 s.
Nokta konumNoktasi(double km, qint64 dk, bool sahte = false) {
  return Nokta{41.0 + km * kKm, 29.0, sahte, dk};
}

// An empty name removes TZ, which leaves the computer's own zone in force. Changing the variable
// is not enough by itself: tzset() makes the C library read it again.
void konumSaatDilimi(const QByteArray &tz) {
  if (tz.isEmpty())
    qunsetenv("TZ");
  else
    qputenv("TZ", tz);
  tzset();
}

}  // namespace

// The table columns carry their values through Qt's meta-type system, which this declaration makes
// the list known to. It stands outside the unnamed namespace because it specialises a template of
// Qt.
Q_DECLARE_METATYPE(QList<Nokta>)

class TstKonumGecmisi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  KaroSunucusu karolar;
  // Owns the screen of the running test: the KonumGecmisi is its child and goes with it.
  std::unique_ptr<QWidget> pencere;

  // The returned pointer belongs to pencere, so it is valid until cleanup() or the next call of
  // ekran(). The screen reads its day without a further call, hence clock, zone and backend
  // answers have to be set before.
  KonumGecmisi *ekran() {
    pencere = std::make_unique<QWidget>();
    auto *k = new KonumGecmisi(QStringLiteral("firma"), QStringLiteral("F1"), QStringLiteral("5550001"),
                               pencere.get());
    k->setGeometry(0, 0, 700, 800);
    pencere->resize(700, 800);
    pencere->show();
    return k;
  }
  // Looks the read state up anew at each call, since a pointer kept across a redraw could point to
  // a widget that is gone.
  static OkumaDurumu *okuma(KonumGecmisi *k) {
    return k->findChild<OkumaDurumu *>(QStringLiteral("konumOkumasi"));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(konumSenaryosu(), QStringLiteral("sahip@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar.adres().toUtf8());
  }
  // With the clock held at kSimdi the screen opens on 10 March 2026 whenever the tests run. A test
  // that needs another instant replaces the clock before it makes the screen.
  void init() {
    ortam.hazirla();
    KonumGecmisi::saatAyarla([] { return kSimdi; });
  }
  // The window is destroyed first, while the session it reads through is still up; only then are
  // the clock, the zone and the session put away.
  void cleanup() {
    pencere.reset();
    KonumGecmisi::saatAyarla({});
    konumSaatDilimi({});
    ortam.bitir();
  }

  void parcalar_data() {
    QTest::addColumn<QList<Nokta>>("noktalar");
    QTest::addColumn<QString>("beklenen");
    const qint64 dk = 60000;
    // Together with the next row this fixes the limit of a stop: 299000 ms in one place is still
    // travel, and exactly 300000 ms is already a stop.
    QTest::newRow("4 dk 59 sn yolculuk")
        << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(0, 299000)} << QStringLiteral("yol 0-299000 0.00");
    QTest::newRow("5 dk durak") << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(0, 300000)}
                                << QStringLiteral("durak 0-300000 0.00");
    // Measured from the cluster's first point: the last point is 0.06 km from
    // the one before it but 0.16 km from the first, so the stop ends there
    // and a travel segment joins on from the stop's last point.
    QTest::newRow("ilk noktadan 0,15 km")
        << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(0.1, 5 * dk), konumNoktasi(0.1, 10 * dk),
                        konumNoktasi(0.16, 11 * dk)}
        << QStringLiteral("durak 0-600000 0.00; yol 600000-660000 0.06");
    // A lone point still gives a segment, with the same start and end and no distance, so a day
    // with one point has one line in the list.
    QTest::newRow("tek nokta") << QList<Nokta>{konumNoktasi(0, 42)} << QStringLiteral("yol 42-42 0.00");
    // Two hops of 1 km each become one travel segment from the first point to the last, with their
    // distances added.
    QTest::newRow("yolculuk birleşir")
        << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(1, dk), konumNoktasi(2, 2 * dk)}
        << QStringLiteral("yol 0-120000 2.00");
    // The kilometre between the two stops, covered from 360000 to 420000, gets no travel segment
    // of its own: the second stop follows the first directly.
    QTest::newRow("iki durak arka arkaya") << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(0, 6 * dk),
                                                           konumNoktasi(1, 7 * dk), konumNoktasi(1, 13 * dk)}
                                           << QStringLiteral("durak 0-360000 0.00; durak 420000-780000 0.00");
    // One forged point marks the whole stop. It lies 0.01 km away, well inside the 0.15 km around
    // the first point, so it does not break the stop up, and the distance stays 0.
    QTest::newRow("sahte nokta durakta")
        << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(0.01, dk, true), konumNoktasi(0, 6 * dk)}
        << QStringLiteral("durak 0-360000 0.00 sahte");
    QTest::newRow("sahte nokta yolda")
        << QList<Nokta>{konumNoktasi(0, 0), konumNoktasi(1, dk, true), konumNoktasi(2, 2 * dk)}
        << QStringLiteral("yol 0-120000 2.00 sahte");
  }
  void parcalar() {
    QFETCH(QList<Nokta>, noktalar);
    QFETCH(QString, beklenen);
    QCOMPARE(parcaYazisi(konum_gecmisi::parcalar(noktalar)), beklenen);
  }

  // One decimal with a comma, and a zero decimal is dropped: 2.04 gives "2", and 12.96 carries
  // over to "13". The 0.25 row fixes the direction of an exact half, which goes up to "0,3".
  void km_data() {
    QTest::addColumn<double>("km");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("2,06") << 2.06 << QStringLiteral("2,1");
    QTest::newRow("2,04") << 2.04 << QStringLiteral("2");
    QTest::newRow("0,04") << 0.04 << QStringLiteral("0");
    QTest::newRow("12,96") << 12.96 << QStringLiteral("13");
    QTest::newRow("0,25") << 0.25 << QStringLiteral("0,3");
  }
  void km() {
    QFETCH(double, km);
    QFETCH(QString, beklenen);
    QCOMPARE(konum_gecmisi::km(km), beklenen);
  }

  // The expected value is 12742 × π / 360. Equal points must give exactly 0, because the fuzzy
  // comparison of doubles leaves no room when one side is zero.
  void mesafe() {
    // One degree of latitude on a 12742 km diameter.
    QVERIFY(qAbs(konum_gecmisi::mesafe(Nokta{41, 29, false, 0}, Nokta{42, 29, false, 0}) -
                 111.19492664455873) < 1e-9);
    QCOMPARE(konum_gecmisi::mesafe(Nokta{41, 29, false, 0}, Nokta{41, 29, false, 0}), 0.0);
  }

  // A day's hover times follow the local clock through a change of its
  // offset, and in zones whose offset is not whole hours.
  void isaretSaatleri_data() {
    // Each row gives a zone and the first instant of a run of points. Where a clock change is
    // tested the run starts 5400000 ms, 90 minutes, before it, so that points fall on both sides.
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("bas");
    QTest::newRow("Istanbul") << QByteArrayLiteral("Europe/Istanbul") << qint64(1773118800000);
    QTest::newRow("UTC") << QByteArrayLiteral("UTC") << qint64(1773118800000);
    // 2026-03-29 01:00 UTC: the clock goes from 02:00 to 03:00
    QTest::newRow("Berlin ileri") << QByteArrayLiteral("Europe/Berlin") << qint64(1774746000000 - 5400000);
    // 2026-10-25 01:00 UTC: the clock goes from 03:00 back to 02:00
    QTest::newRow("Berlin geri") << QByteArrayLiteral("Europe/Berlin") << qint64(1792890000000 - 5400000);
    QTest::newRow("Kathmandu") << QByteArrayLiteral("Asia/Kathmandu") << qint64(1773118800000);
    // 2026-03-08 05:30 UTC: Newfoundland, half an hour off and a change
    QTest::newRow("St Johns") << QByteArrayLiteral("America/St_Johns") << qint64(1772947800000 - 5400000);
  }
  // The expected time of every point is converted separately by QDateTime, so a result that
  // carries one offset across the whole day fails at the clock change.
  void isaretSaatleri() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, bas);
    konumSaatDilimi(tz);
    QList<Nokta> l;
    // The 500 points are 37 s apart and span a little over five hours. Every seventh is set back
    // by 61 s, which puts it 24 s before its predecessor, so the times are not in rising order
    // either.
    for (int k = 0; k < 500; ++k) l << Nokta{41, 29, false, bas + k * 37000 - (k % 7 == 3 ? 61000 : 0)};
    const auto m = konum_gecmisi::isaretler(l);
    QCOMPARE(m.size(), l.size());
    for (qsizetype k = 0; k < l.size(); ++k) {
      const QString beklenen = QDateTime::fromMSecsSinceEpoch(l[k].z).toString(QStringLiteral("HH:mm"));
      // Only the beginning is compared, because the tooltips of the first and last points go on
      // after the time.
      QVERIFY2(m[k].ipucu.startsWith(beklenen), qPrintable(m[k].ipucu + QStringLiteral(" / ") + beklenen));
    }
  }

  void isaretler() {
    // When the first point is also the last it counts as the start: the large mark and
    // "başlangıç", not "son".
    const auto tek = konum_gecmisi::isaretler({Nokta{41, 29, false, kGun10}});
    QCOMPARE(tek.size(), 1);
    QCOMPARE(tek[0].cap, 16);
    QCOMPARE(tek[0].ipucu, konum_gecmisi::saat(kGun10) + QStringLiteral(" · başlangıç"));
    // All three points have the same time, so it is the place in the list that makes a point the
    // start, a middle one or the last.
    const auto uc = konum_gecmisi::isaretler(
        {Nokta{41, 29, false, kGun10}, Nokta{41, 29, true, kGun10}, Nokta{41, 29, true, kGun10}});
    QCOMPARE(uc[1].cap, 8);
    QCOMPARE(uc[1].ipucu.endsWith(QStringLiteral(" · SAHTE KONUM")), true);
    QCOMPARE(uc[2].tur, konum_gecmisi::Isaret::Tur::Son);
    QCOMPARE(uc[2].ipucu.endsWith(QStringLiteral(" · son · SAHTE KONUM")), true);
  }

  // The day window is the Turkey day of the chosen local date, whatever the
  // computer's zone: 22:30 UTC on 9 March is still 9 March in UTC and
  // already 10 March in Istanbul.
  void gunPenceresi_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("bas");
    QTest::newRow("UTC") << QByteArray("UTC") << kGun9;
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << kGun10;
  }
  // The instant is 01:30 on 10 March in Turkey. Under UTC the local date is still the 9th, so the
  // window must begin at kGun9; under Istanbul time it begins at kGun10.
  void gunPenceresi() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, bas);
    konumSaatDilimi(tz);
    KonumGecmisi::saatAyarla([] { return qint64(1773095400000); });  // 2026-03-09 22:30 UTC
    auto *k = ekran();
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value(), 20000);
    const Json c = ortam.cagrilar(QStringLiteral("kurye_konum_gecmisi"));
    QCOMPARE(c.size(), 1u);
    // The whole body is compared, so an additional or missing argument fails too. The end is the
    // start plus 86400000 ms, exactly 24 hours.
    JSON_ESIT(c[0]["govde"], (Json{{"sahip_turu", "firma"},
                                   {"sahip_kod", "F1"},
                                   {"t", "5550001"},
                                   {"bas_ms", bas},
                                   {"bit_ms", bas + 86400000}}));
  }

  // Rows without numeric coordinates are skipped; the header, the totals,
  // the list and the fit key follow the points.
  void gunGosterilir() {
    auto *k = ekran();
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value(), 20000);
    QCOMPARE(k->noktalar()->size(), 3);
    QCOMPARE(k->hata(), QString());
    auto *durum = k->findChild<QLabel *>(QStringLiteral("konumDurumu"));
    // The times are formatted by the same saat() as on the screen, because this test leaves the
    // computer's own zone in force and fixed hours would fail elsewhere.
    QCOMPARE(durum->text(), QStringLiteral("3 nokta · ") + konum_gecmisi::saat(1773118800000) + u'–' +
                                konum_gecmisi::saat(1773118920000));
    QCOMPARE(k->findChild<QPushButton *>(QStringLiteral("gunDugmesi"))->text(),
             QStringLiteral("📅 10.03.2026"));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("konumToplami"))->text(),
             QStringLiteral("Toplam yol 2,2 km · 0 durak"));
    // The fit key is made of the date and the number of points.
    QCOMPARE(k->uydurmaAnahtari(), QStringLiteral("2026-03-10-3"));
    auto *liste = k->findChild<QListView *>(QStringLiteral("parcaListesi"));
    // Both hops are travel and merge into one line. The forged last point marks that line, which
    // is what the role read below returns.
    QCOMPARE(liste->model()->rowCount(), 1);
    QCOMPARE(liste->model()->index(0, 0).data().toString(), QStringLiteral("Yolda · 2,2 km"));
    QCOMPARE(liste->model()->index(0, 0).data(Qt::UserRole + 2).toBool(), true);
    // The map: the line, one mark per point, the camera fitted to the day.
    QTRY_COMPARE_WITH_TIMEOUT(k->harita()->sonSigdirilanAnahtar().value_or(QString()),
                              QStringLiteral("2026-03-10-3"), 20000);
    // The layers are looked at only after the fit key has arrived, since the map is filled after
    // the points are read. The line comes first and the marks lie over it.
    const auto &katmanlar = k->harita()->karoHaritasi()->katmanlar();
    QCOMPARE(katmanlar.size(), 2u);
    QVERIFY(dynamic_cast<CizgiKatmani *>(katmanlar[0].get()));
    auto *isaretler = dynamic_cast<IsaretKatmani *>(katmanlar[1].get());
    QVERIFY(isaretler);
    QCOMPARE(isaretler->isaretler().size(), 3u);
    QCOMPARE(isaretler->isaretler()[0].boyut.width(), 16.0);
    QCOMPARE(isaretler->isaretler()[1].boyut.width(), 8.0);
    QCOMPARE(isaretler->isaretler()[2].ipucu,
             konum_gecmisi::saat(1773118920000) + QStringLiteral(" · son · SAHTE KONUM"));
    QVERIFY(k->denetleyici()->zoom() <= 16);
    // The middle between 41.0 and 41.02 is 41.01; the tolerance of 0.005 degrees is about half a
    // kilometre.
    QVERIFY(qAbs(k->denetleyici()->merkez().lat - 41.01) < 0.005);
    // A tap on a line moves the map to the segment at zoom 16.
    liste->setFixedHeight(200);
    // The new height has to be laid out before visualRect() can give the place that the click
    // needs.
    QVERIFY(bekleSiradakiler());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualRect(liste->model()->index(0, 0)).center());
    QCOMPARE(k->denetleyici()->zoom(), 16.0);
    QCOMPARE(k->denetleyici()->merkez(), (KonumNoktasi{41.0, 29.0}));
  }

  // One point: one start mark and no line; the camera follows a new day.
  void tekNokta() {
    auto *k = ekran();
    // The first day must have been fitted before the date changes. Otherwise the second fit could
    // be the map's first one, and would not show that the camera follows a new key.
    QTRY_VERIFY_WITH_TIMEOUT(k->harita()->sonSigdirilanAnahtar().has_value(), 20000);
    k->gunAyarla(QDate(2026, 3, 9));
    QTRY_COMPARE_WITH_TIMEOUT(k->harita()->sonSigdirilanAnahtar().value_or(QString()),
                              QStringLiteral("2026-03-09-1"), 20000);
    const auto &katmanlar = k->harita()->karoHaritasi()->katmanlar();
    QCOMPARE(katmanlar.size(), 1u);
    auto *isaretler = dynamic_cast<IsaretKatmani *>(katmanlar[0].get());
    QVERIFY(isaretler);
    QCOMPARE(isaretler->isaretler().size(), 1u);
    QCOMPARE(isaretler->isaretler()[0].boyut.width(), 16.0);
    QCOMPARE(isaretler->isaretler()[0].ipucu,
             konum_gecmisi::saat(1773032400000) + QStringLiteral(" · başlangıç"));
    QCOMPARE(k->denetleyici()->merkez(), (KonumNoktasi{40.0, 28.0}));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("konumToplami"))->text(),
             QStringLiteral("Toplam yol 0 km · 0 durak"));
  }

  // A day asked first that answers last does not replace the day chosen
  // after it.
  void sonSecilenGunGosterilir() {
    auto *k = ekran();
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value(), 20000);
    // With no answer outstanding, the single delay set next can only fall on the request for 9
    // March.
    QVERIFY(bekleYanitlar());
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    k->gunAyarla(QDate(2026, 3, 9));
    // The 9 March request must have reached the backend, and so have taken the delay, before the
    // next day is chosen.
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("kurye_konum_gecmisi")).size(), 2u, 20000);
    k->gunAyarla(QDate(2026, 3, 8));
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("kurye_konum_gecmisi")).size(), 3u, 20000);
    QVERIFY(bekleYanitlar());
    // Both answered; the delayed one (9 March, one point) came last.
    const Json c = ortam.cagrilar(QStringLiteral("kurye_konum_gecmisi"));
    QCOMPARE(c[1]["govde"]["bas_ms"].get<qint64>(), kGun9);
    QCOMPARE(k->seciliGun(), QDate(2026, 3, 8));
    QVERIFY(k->noktalar().has_value());
    // 8 March has no points and 9 March has one, so the count shows which answer is on the screen.
    QCOMPARE(k->noktalar()->size(), 0);
    QCOMPARE(okuma(k)->durum(), OkumaDurumu::Durum::Bos);
    QCOMPARE(okuma(k)->metin(), QStringLiteral("Bu gün mesai sırasında konum kaydı yok"));
  }

  void gunSecici() {
    auto *k = ekran();
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value(), 20000);
    QDate enErken, enGec;
    // The handler is set up before the click that opens the dialog. It copies the calendar's
    // limits out, as the dialog may be gone when they are compared.
    const auto secim = diyalogda(QStringLiteral("gunSecici"), [&](QDialog *d) {
      auto *t = d->findChild<QCalendarWidget *>();
      enErken = t->minimumDate();
      enGec = t->maximumDate();
      t->setSelectedDate(QDate(2026, 3, 9));
      d->accept();
    });
    k->findChild<QPushButton *>(QStringLiteral("gunDugmesi"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(secim->yapildi(), 20000);
    QCOMPARE(enGec, QDate(2026, 3, 10));
    // 7776000000 ms are 90 days, the furthest a manager can go back.
    QCOMPARE(enErken, QDateTime::fromMSecsSinceEpoch(kSimdi - 7776000000LL).date());
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value() && k->noktalar()->size() == 1, 20000);
    QCOMPARE(k->seciliGun(), QDate(2026, 3, 9));
    QCOMPARE(k->parcalar().size(), 1);
    // Cancelling changes nothing.
    const auto vazgec = diyalogda(QStringLiteral("gunSecici"), [](QDialog *d) { d->reject(); });
    k->findChild<QPushButton *>(QStringLiteral("gunDugmesi"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(vazgec->yapildi(), 20000);
    QVERIFY(bekleYanitlar());
    // The two reads are the opening day and the chosen one; the cancelled dialog added none.
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_konum_gecmisi")).size(), 2u);
  }

  // An empty answer stands for an error reported by the server. In contrast to bad coordinates,
  // which only cost their row, an unreadable time fails the whole read.
  void hataliOkuma_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("sunucu") << QString() << QStringLiteral("Konumlar okunamadı");
    QTest::newRow("zamansız satır") << QStringLiteral(R"([{"lat": 1, "lng": 2, "z": "x"}])")
                                    << QStringLiteral("Konum kaydının zamanı okunamadı.");
    QTest::newRow("liste olmayan") << QStringLiteral(R"({"lat": 1, "lng": 2, "z": 3})")
                                   << QStringLiteral("Konum geçmişi okunamadı.");
  }
  // A failed read shows its failure in the header's read state (never the
  // empty day), with "Yeniden dene".
  void hataliOkuma() {
    QFETCH(QString, cevap);
    QFETCH(QString, hata);
    if (cevap.isEmpty())
      ortam.arka().cevapAyarla(
          j(R"({"tur": "rpc", "ad": "kurye_konum_gecmisi", "hata": {"message": "Konumlar okunamadı"}})"));
    else
      ortam.arka().cevapAyarla(
          Json{{"tur", "rpc"}, {"ad", "kurye_konum_gecmisi"}, {"cevap", j(cevap.toUtf8().constData())}});
    auto *k = ekran();
    // After a failure the points hold an empty list rather than no value, so only hata() and the
    // read state tell a failed day from an empty one.
    QTRY_VERIFY_WITH_TIMEOUT(k->noktalar().has_value(), 20000);
    QCOMPARE(k->noktalar()->size(), 0);
    QCOMPARE(k->hata(), hata);
    OkumaDurumu *d = okuma(k);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), hata);
    QVERIFY(d->yenidenDugmesi()->isVisible());
    QVERIFY(!k->findChild<QLabel *>(QStringLiteral("konumDurumu"))->isVisible());
    QVERIFY(!k->findChild<QWidget *>(QStringLiteral("konumYazisi"))->isVisible());
  }

  // A first read that fails at the gateway shows the failure, not
  // "Yükleniyor..." for ever; "Yeniden dene" reads the day and shows it.
  void ilkOkumaHatasiSonraGun() {
    // The fault hits one request that names this call, so the retry later in the test gets the
    // normal answer.
    ortam.arka().aksaklik(Json{{"durum", 502},
                               {"govde", "<html>bad gateway</html>"},
                               {"adet", 1},
                               {"icerir", "kurye_konum_gecmisi"}});
    auto *k = ekran();
    OkumaDurumu *d = okuma(k);
    QTRY_COMPARE_WITH_TIMEOUT(d->durum(), OkumaDurumu::Durum::Hata, 20000);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(!d->metin().startsWith(QStringLiteral("Yükleniyor")));
    QCOMPARE(d->metin(), k->hata());
    QTRY_VERIFY(d->yenidenDugmesi()->isVisible());
    // The read state is fetched again, and checked for null, before its button is pressed, in case
    // the header was remade since the first lookup.
    QVERIFY((d = okuma(k)));
    d->yenidenDugmesi()->click();
    QTRY_COMPARE_WITH_TIMEOUT(d->durum(), OkumaDurumu::Durum::Icerik, 20000);
    QCOMPARE(k->noktalar()->size(), 3);
    QCOMPARE(k->hata(), QString());
    QVERIFY(k->findChild<QLabel *>(QStringLiteral("konumDurumu"))->isVisible());
    QVERIFY(k->findChild<QLabel *>(QStringLiteral("konumDurumu"))
                ->text()
                .startsWith(QStringLiteral("3 nokta · ")));
  }
};

// Q_OBJECT is used in a .cpp here, so the generated .moc has to be included after the class.
QTEST_MAIN(TstKonumGecmisi)
#include "tst_konum_gecmisi.moc"
