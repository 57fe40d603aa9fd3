/*
 * Checks the theme module from its size tokens up to its chooser widget. Most checks compare plain
 * return values, while those on loading, choosing and tapping work through two process-wide
 * objects, tema::seciliTema() and Tercihler::ortak(). State in these outlives a slot, so a slot
 * that depends on the selected theme sets one first. main puts a temporary directory in the
 * environment before the slots run.
 */
#include <QApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "bekle.h"
#include "platform/tercihler.h"
#include "tema/olcek.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"

namespace {

// Sets the zone for the whole process; null takes TZ out, so the system's own zone applies again.
void saatDilimi(const char *tz) {
  if (tz)
    qputenv("TZ", tz);
  else
    qunsetenv("TZ");
  // localtime_r need not read TZ again by itself, so the C library is told of the change here.
  tzset();
}

// Arguments run from year to second. The result does not depend on TZ, so a row's instant stays
// the same whichever zone is set later.
qint64 utc(int y, int a, int g, int s, int d, int sn = 0) {
  return QDateTime(QDate(y, a, g), QTime(s, d, sn), Qt::UTC).toMSecsSinceEpoch();
}

}  // namespace

class TemaTesti : public QObject {
  Q_OBJECT
 public:
  // Public so that main can check it and pass on its path; the directory is deleted with the test
  // object, after qExec has returned.
  QTemporaryDir dizin;

 private Q_SLOTS:
  // Runs after each data row, even one that failed and returned early, so a zone set by
  // tarihVeSaat does not leak into the next test.
  void cleanup() { saatDilimi(nullptr); }

  // The scales' tokens in a sheet template give their pixels; an unknown
  // name after "@" stays as it is.
  void olcek_data() {
    // Column names and types must match the QFETCH lines, which look them up at run time.
    QTest::addColumn<QString>("sablon");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("yazılar") << "font-size:@yaziKucuk;font-size:@yaziGovde;font-size:@yaziBaslik;"
                                "font-size:@yaziIri;font-size:@yaziBuyuk;"
                             << "font-size:12px;font-size:14px;font-size:16px;font-size:18px;font-size:20px;";
    QTest::newRow("boşluklar") << "padding:@boslukKil @boslukInce @boslukDar @boslukKisa;"
                                  "margin:@boslukAra @boslukRahat @boslukOrta @boslukGenis @boslukBolum;"
                               << "padding:1px 2px 4px 6px;margin:8px 10px 12px 16px 24px;";
    // Colour roles and sizes share the "@" form and are resolved in the same call.
    QTest::newRow("rol yanında") << "color:@metinIkincil;font-size:@yaziKucuk;"
                                 << "color:#71717A;font-size:12px;";
    QTest::newRow("bilinmeyen") << "font-size:@yaziDev;"
                                << "font-size:@yaziDev;";
  }
  void olcek() {
    QFETCH(QString, sablon);
    QFETCH(QString, beklenen);
    QCOMPARE(tema::stil(sablon), beklenen);
  }

  // Layouts take the same pixels.
  void olcekPikselleri() {
    QCOMPARE(tema::yaziBoyu(tema::Yazi::kucuk), QStringLiteral("font-size:12px;"));
    QCOMPARE(tema::px(tema::Bosluk::ara), 8);
    // The first argument gives left and right, the second top and bottom; QMargins takes left,
    // top, right, bottom.
    QCOMPARE(tema::kenarlar(tema::Bosluk::orta, tema::Bosluk::dar), QMargins(12, 4, 12, 4));
    QCOMPARE(tema::kenarlar(tema::Bosluk::bolum), QMargins(24, 24, 24, 24));
    // A colour role's name is not a size, so the scale lookup finds nothing.
    QVERIFY(!tema::olcekBul(u"marka"));
  }

  void tarihVeSaat_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("an");
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<QString>("saat");
    // The 59 seconds are dropped, not rounded: 09:07:59 UTC shows as 09:07, and as 12:07 in
    // Istanbul, three hours ahead.
    const qint64 an = utc(2025, 3, 5, 9, 7, 59);
    QTest::newRow("UTC") << QByteArray("UTC") << an << "05.03.2025"
                         << "09:07";
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << an << "05.03.2025"
                              << "12:07";
    QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles") << an << "05.03.2025"
                                 << "01:07";
    QTest::newRow("gece yarısı") << QByteArray("UTC") << utc(2025, 3, 5, 0, 0) << "05.03.2025"
                                 << "00:00";
    // Late enough for the date to depend on the zone: 22:30 UTC is already 01:30 on the 6th in
    // Istanbul.
    const qint64 gec = utc(2025, 3, 5, 22, 30);
    QTest::newRow("Türkiye'de ertesi gün") << QByteArray("Europe/Istanbul") << gec << "06.03.2025"
                                           << "01:30";
    QTest::newRow("UTC'de aynı gün") << QByteArray("UTC") << gec << "05.03.2025"
                                     << "22:30";
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << gec << "06.03.2025"
                           << "07:30";
    // One millisecond before the new year; rounding up would change the minute, the day and the
    // year.
    QTest::newRow("saniye yuvarlanmaz")
        << QByteArray("UTC") << utc(2025, 12, 31, 23, 59, 59) + 999 << "31.12.2025"
        << "23:59";
    // The year is not padded to four digits, and the instant is negative, being before 1970.
    QTest::newRow("dört haneden kısa yıl") << QByteArray("UTC") << utc(999, 1, 2, 3, 4) << "02.01.999"
                                           << "03:04";
  }
  void tarihVeSaat() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, an);
    QFETCH(QString, tarih);
    QFETCH(QString, saat);
    // Must come before the formatting calls, which are given only the instant and take the zone
    // from the process.
    saatDilimi(tz.constData());
    QCOMPARE(tema::tarihMetni(an), tarih);
    QCOMPARE(tema::saatMetni(an), saat);
  }

  void temalar() {
    const auto &t = tema::temalar();
    // Other tests pick themes by index and expect one tile for each, so order and count both
    // matter.
    QCOMPARE(t.size(), 4);
    QCOMPARE(t[0].ad, QStringLiteral("yesil"));
    QCOMPARE(t[0].marka, QColor(QStringLiteral("#047857")));
    QCOMPARE(t[1].son, QColor(QStringLiteral("#4338CA")));
    QCOMPARE(t[2].bas, t[2].marka);
    QCOMPARE(t[3].etiket, QStringLiteral("Turuncu"));
    QCOMPARE(t[3].marka, QColor(QStringLiteral("#C2410C")));
  }

  void temaYukle_data() {
    QTest::addColumn<QByteArray>("kayitli");  // JSON, or empty for no preference
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("tercih yok") << QByteArray() << "yesil";
    QTest::newRow("bilinmeyen") << QByteArray("\"pembe\"") << "yesil";
    QTest::newRow("metin değil") << QByteArray("3") << "yesil";
    // Names are matched with case, so "MAVI" does not select mavi.
    QTest::newRow("büyük harfli") << QByteArray("\"MAVI\"") << "yesil";
    QTest::newRow("mavi") << QByteArray("\"mavi\"") << "mavi";
    QTest::newRow("turuncu") << QByteArray("\"turuncu\"") << "turuncu";
  }
  void temaYukle() {
    QFETCH(QByteArray, kayitli);
    QFETCH(QString, beklenen);
    // No row expects mor, so a pass shows that loading set the theme, and that the fallback
    // returns to yesil instead of keeping the current one.
    tema::seciliTema().ayarla(tema::temalar()[2]);  // "mor" before loading
    if (kayitli.isEmpty())
      Tercihler::ortak().sil(QStringLiteral("tema"));
    else
      Tercihler::ortak().yaz(QStringLiteral("tema"), json::ayristir(kayitli));
    bekle(tema::temaYukle());
    QCOMPARE(tema::seciliTema().deger().ad, beklenen);
    QCOMPARE(tema::marka(), tema::temaBul(beklenen)->marka);
  }

  void temaSec() {
    // Selected before the spy is attached, so only the later change to mor is counted.
    bekle(tema::temaSec(QStringLiteral("yesil")));
    QSignalSpy degisti(&tema::seciliTema(), &tema::SeciliTema::degisti);
    // The observable changes before the preference is written.
    QString yazilirkenSecili;
    // If the signal never came, yazilirkenSecili would stay empty and the comparison below would
    // fail.
    auto baglanti = connect(&Tercihler::ortak(), &Tercihler::degisti, this,
                            [&] { yazilirkenSecili = tema::seciliTema().deger().ad; });
    bekle(tema::temaSec(QStringLiteral("mor")));
    // The lambda holds a reference to a local, while the connection's context object outlives this
    // slot.
    disconnect(baglanti);
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(yazilirkenSecili, QStringLiteral("mor"));
    // A second object on the same path shows that the value reached the file, not just the shared
    // object's memory.
    QCOMPARE(Tercihler(Tercihler::ortak().dosyaYolu()).metin(QStringLiteral("tema")), QStringLiteral("mor"));

    // The same theme again: the preference is written, nobody redraws.
    Tercihler::ortak().yaz(QStringLiteral("tema"), "bozuk");
    // The store holds "bozuk" while the theme is still mor, so only a fresh write can bring "mor"
    // back.
    bekle(tema::temaSec(QStringLiteral("mor")));
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("tema")), QStringLiteral("mor"));

    // An unknown name changes nothing.
    bekle(tema::temaSec(QStringLiteral("pembe")));
    QCOMPARE(tema::seciliTema().deger().ad, QStringLiteral("mor"));
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("tema")), QStringLiteral("mor"));
  }

  void markaGecis() {
    bekle(tema::temaSec(QStringLiteral("mavi")));
    const QLinearGradient g = tema::markaGecis();
    QCOMPARE(g.start(), QPointF(0, 0));
    QCOMPARE(g.finalStop(), QPointF(1, 1));
    QCOMPARE(g.stops().first().second, QColor(QStringLiteral("#0284C7")));
    QCOMPARE(g.stops().last().second, QColor(QStringLiteral("#4338CA")));
    // The search is case-sensitive: this sheet has its hex digits in lower case.
    QVERIFY(tema::tema().stil.contains(QStringLiteral("#0369a1")));
  }

  void yerlesim_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("satirBasina");
    QTest::addColumn<int>("karo");
    // The widths fit a gap of 12 with the remainder dropped: (559 - 12) / 2 gives 273, and (560 -
    // 3 * 12) / 4 gives 131. Four tiles in a row start at 560.
    QTest::newRow("500") << 500 << 2 << 244;
    QTest::newRow("559") << 559 << 2 << 273;
    QTest::newRow("560") << 560 << 4 << 131;
    QTest::newRow("800") << 800 << 4 << 191;
  }
  void yerlesim() {
    QFETCH(int, genislik);
    QFETCH(int, satirBasina);
    QFETCH(int, karo);
    const auto y = tema::TemaSecici::yerlesim(genislik);
    QCOMPARE(y.satirBasina, satirBasina);
    QCOMPARE(y.karoGenisligi, karo);
  }

  void seciciKarolari_data() {
    QTest::addColumn<int>("alan");
    QTest::addColumn<int>("karo");
    QTest::addColumn<int>("satir");
    QTest::newRow("dar") << 500 << 244 << 2;
    QTest::newRow("geniş") << 560 << 131 << 1;
  }
  void seciciKarolari() {
    QFETCH(int, alan);
    QFETCH(int, karo);
    QFETCH(int, satir);
    tema::TemaSecici secici;
    // alan is the width left between the paddings, so both sides are added back.
    secici.resize(alan + 2 * tema::TemaSecici::kIcBosluk, 400);
    secici.show();
    QVERIFY(QTest::qWaitForWindowExposed(&secici));
    const auto &karolar = secici.karolar();
    QCOMPARE(karolar.size(), 4);
    // Tiles in one row share their y, so the number of distinct values is the number of rows.
    QSet<int> satirlar;
    for (auto *k : karolar) {
      QCOMPARE(k->width(), karo);
      satirlar.insert(k->y());
    }
    QCOMPARE(satirlar.size(), satir);
    // QRect::right() is x + width - 1, hence the extra 1: a tile 244 wide at x 0 has right 243,
    // and a neighbour at 256 leaves a gap of 12.
    QCOMPARE(karolar[1]->x() - karolar[0]->geometry().right() - 1, tema::TemaSecici::kAralik);
    if (satir == 2)
      QCOMPARE(karolar[2]->y() - karolar[0]->geometry().bottom() - 1, tema::TemaSecici::kAralik);
  }

  void seciciDokunusu() {
    bekle(tema::temaSec(QStringLiteral("yesil")));
    tema::TemaSecici secici;
    secici.resize(600, 300);
    secici.show();
    QVERIFY(QTest::qWaitForWindowExposed(&secici));
    const auto &k = secici.karolar();
    QVERIFY(k[0]->secili() && !k[3]->secili());
    QTest::mouseClick(k[3], Qt::LeftButton);
    // Runs the event loop until the name matches or time runs out, so the choice need not be
    // finished when mouseClick returns.
    QTRY_COMPARE(tema::seciliTema().deger().ad, QStringLiteral("turuncu"));
    QVERIFY(k[3]->secili() && !k[0]->secili());
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("tema")), QStringLiteral("turuncu"));
    // A tap on the selected tile keeps it selected.
    QTest::mouseClick(k[3], Qt::LeftButton);
    QVERIFY(k[3]->secili());
    // A change from elsewhere redraws the chooser.
    tema::seciliTema().ayarla(tema::temalar()[1]);
    // Checked without waiting: the tiles must be up to date as soon as ayarla returns.
    QVERIFY(k[1]->secili() && !k[3]->secili());
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  TemaTesti test;
  // Stops before any slot can write preferences without the temporary directory.
  if (!test.dizin.isValid()) return 1;
  qputenv("VELNORA_VERI_DIZINI", test.dizin.path().toUtf8());
  // qExec returns non-zero when a test fails, which becomes the exit code.
  return QTest::qExec(&test, argc, argv);
}

#include "tst_tema.moc"
