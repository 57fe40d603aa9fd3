#include <QApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "bekle.h"
#include "kurus_referansi.h"
#include "platform/tercihler.h"
#include "tema/tema.h"
#include "tema/tema_secici.h"

namespace {

// Reference: the exact decimal value rounded to kuruş by hand, written as
// paraMetni writes it: groups of thousands behind ".", the kuruş behind ",".
QString referansPara(double x) {
  QString r = QString::fromStdString(referansKurus(x));
  const bool eksi = r.startsWith(QLatin1Char('-'));
  if (eksi) r.remove(0, 1);
  const qsizetype nokta = r.indexOf(QLatin1Char('.'));
  QString tam = r.left(nokta);
  for (qsizetype i = tam.size() - 3; i > 0; i -= 3) tam.insert(i, QLatin1Char('.'));
  return (eksi ? QStringLiteral("-") : QString()) + tam + QLatin1Char(',') + r.mid(nokta + 1) +
         QStringLiteral(" ₺");
}

void saatDilimi(const char *tz) {
  if (tz)
    qputenv("TZ", tz);
  else
    qunsetenv("TZ");
  tzset();
}

qint64 utc(int y, int a, int g, int s, int d, int sn = 0) {
  return QDateTime(QDate(y, a, g), QTime(s, d, sn), Qt::UTC).toMSecsSinceEpoch();
}

}  // namespace

class TemaTesti : public QObject {
  Q_OBJECT
 public:
  QTemporaryDir dizin;

 private Q_SLOTS:
  void cleanup() { saatDilimi(nullptr); }

  void paraMetni_data() {
    QTest::addColumn<double>("tutar");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("sıfır") << 0.0 << "0,00 ₺";
    QTest::newRow("eksi sıfır işaretsiz") << -0.0 << "0,00 ₺";
    QTest::newRow("-3.5") << -3.5 << "-3,50 ₺";
    QTest::newRow("1234.5 gruplu") << 1234.5 << "1.234,50 ₺";
    QTest::newRow("tam yarım yukarı") << 0.125 << "0,13 ₺";
    QTest::newRow("tam yarım eksi") << -0.125 << "-0,13 ₺";
    QTest::newRow("tam yarım çifte doğru") << 0.375 << "0,38 ₺";
    QTest::newRow("x.625") << 2.625 << "2,63 ₺";
    QTest::newRow("x.875") << 10.875 << "10,88 ₺";
    QTest::newRow("1.005 aşağıda") << 1.005 << "1,00 ₺";
    QTest::newRow("2.675 aşağıda") << 2.675 << "2,67 ₺";
    QTest::newRow("0.005 yukarıda") << 0.005 << "0,01 ₺";
    QTest::newRow("1.015 aşağıda") << 1.015 << "1,01 ₺";
    QTest::newRow("9.995 aşağıda") << 9.995 << "9,99 ₺";
    QTest::newRow("99.999") << 99.999 << "100,00 ₺";
    QTest::newRow("büyük") << 1234567.891 << "1.234.567,89 ₺";
    QTest::newRow("çok büyük") << 1e21 << "1.000.000.000.000.000.000.000,00 ₺";
    QTest::newRow("küçük eksi işaret kalır") << -0.001 << "-0,00 ₺";
    QTest::newRow("en küçük pozitif") << std::numeric_limits<double>::denorm_min() << "0,00 ₺";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0,00 ₺";
    QTest::newRow("sonsuz") << std::numeric_limits<double>::infinity() << "0,00 ₺";
    QTest::newRow("eksi sonsuz") << -std::numeric_limits<double>::infinity() << "0,00 ₺";
  }
  void paraMetni() {
    QFETCH(double, tutar);
    QFETCH(QString, beklenen);
    QCOMPARE(tema::paraMetni(tutar), beklenen);
    if (std::isfinite(tutar) && tutar != 0) QCOMPARE(referansPara(tutar), beklenen);
  }

  void paraMetniTamSayilar() {
    QCOMPARE(tema::paraMetni(7), QStringLiteral("7,00 ₺"));
    QCOMPARE(tema::paraMetni(-12), QStringLiteral("-12,00 ₺"));
    QCOMPARE(tema::paraMetni(qint64(123456789012)), QStringLiteral("123.456.789.012,00 ₺"));
  }

  void paraMetniKesinDegerle() {
    // Every odd multiple of 1/8 is an exact tie; random amounts are not.
    for (int i = -4000; i <= 4000; ++i) {
      const double x = i / 8.0;
      QCOMPARE(tema::paraMetni(x), referansPara(x));
    }
    auto *r = QRandomGenerator::global();
    for (int i = 0; i < 20000; ++i) {
      const double x = (r->generateDouble() - 0.5) * std::pow(10.0, r->bounded(-4, 12));
      QCOMPARE(tema::paraMetni(x), referansPara(x));
      const double kurus = std::round(r->bounded(2000000)) / 1000.0;  // x.xx5 cases, as stored
      QCOMPARE(tema::paraMetni(kurus), referansPara(kurus));
    }
  }

  void tarihVeSaat_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("an");
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<QString>("saat");
    const qint64 an = utc(2025, 3, 5, 9, 7, 59);
    QTest::newRow("UTC") << QByteArray("UTC") << an << "05.03.2025"
                         << "09:07";
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << an << "05.03.2025"
                              << "12:07";
    QTest::newRow("Los Angeles") << QByteArray("America/Los_Angeles") << an << "05.03.2025"
                                 << "01:07";
    QTest::newRow("gece yarısı") << QByteArray("UTC") << utc(2025, 3, 5, 0, 0) << "05.03.2025"
                                 << "00:00";
    const qint64 gec = utc(2025, 3, 5, 22, 30);
    QTest::newRow("Türkiye'de ertesi gün") << QByteArray("Europe/Istanbul") << gec << "06.03.2025"
                                           << "01:30";
    QTest::newRow("UTC'de aynı gün") << QByteArray("UTC") << gec << "05.03.2025"
                                     << "22:30";
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << gec << "06.03.2025"
                           << "07:30";
    QTest::newRow("saniye yuvarlanmaz")
        << QByteArray("UTC") << utc(2025, 12, 31, 23, 59, 59) + 999 << "31.12.2025"
        << "23:59";
    QTest::newRow("dört haneden kısa yıl") << QByteArray("UTC") << utc(999, 1, 2, 3, 4) << "02.01.999"
                                           << "03:04";
  }
  void tarihVeSaat() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, an);
    QFETCH(QString, tarih);
    QFETCH(QString, saat);
    saatDilimi(tz.constData());
    QCOMPARE(tema::tarihMetni(an), tarih);
    QCOMPARE(tema::saatMetni(an), saat);
  }

  void temalar() {
    const auto &t = tema::temalar();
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
    QTest::newRow("büyük harfli") << QByteArray("\"MAVI\"") << "yesil";
    QTest::newRow("mavi") << QByteArray("\"mavi\"") << "mavi";
    QTest::newRow("turuncu") << QByteArray("\"turuncu\"") << "turuncu";
  }
  void temaYukle() {
    QFETCH(QByteArray, kayitli);
    QFETCH(QString, beklenen);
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
    bekle(tema::temaSec(QStringLiteral("yesil")));
    QSignalSpy degisti(&tema::seciliTema(), &tema::SeciliTema::degisti);
    // The observable changes before the preference is written.
    QString yazilirkenSecili;
    auto baglanti = connect(&Tercihler::ortak(), &Tercihler::degisti, this,
                            [&] { yazilirkenSecili = tema::seciliTema().deger().ad; });
    bekle(tema::temaSec(QStringLiteral("mor")));
    disconnect(baglanti);
    QCOMPARE(degisti.count(), 1);
    QCOMPARE(yazilirkenSecili, QStringLiteral("mor"));
    QCOMPARE(Tercihler(Tercihler::ortak().dosyaYolu()).metin(QStringLiteral("tema")), QStringLiteral("mor"));

    // The same theme again: the preference is written, nobody redraws.
    Tercihler::ortak().yaz(QStringLiteral("tema"), "bozuk");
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
    QVERIFY(tema::tema().stil.contains(QStringLiteral("#0369a1")));
  }

  void yerlesim_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("satirBasina");
    QTest::addColumn<int>("karo");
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
    secici.resize(alan + 2 * tema::TemaSecici::kIcBosluk, 400);
    secici.show();
    QVERIFY(QTest::qWaitForWindowExposed(&secici));
    const auto &karolar = secici.karolar();
    QCOMPARE(karolar.size(), 4);
    QSet<int> satirlar;
    for (auto *k : karolar) {
      QCOMPARE(k->width(), karo);
      satirlar.insert(k->y());
    }
    QCOMPARE(satirlar.size(), satir);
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
    QTRY_COMPARE(tema::seciliTema().deger().ad, QStringLiteral("turuncu"));
    QVERIFY(k[3]->secili() && !k[0]->secili());
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("tema")), QStringLiteral("turuncu"));
    // A tap on the selected tile keeps it selected.
    QTest::mouseClick(k[3], Qt::LeftButton);
    QVERIFY(k[3]->secili());
    // A change from elsewhere redraws the chooser.
    tema::seciliTema().ayarla(tema::temalar()[1]);
    QVERIFY(k[1]->secili() && !k[3]->secili());
  }
};

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  TemaTesti test;
  if (!test.dizin.isValid()) return 1;
  qputenv("VELNORA_VERI_DIZINI", test.dizin.path().toUtf8());
  return QTest::qExec(&test, argc, argv);
}

#include "tst_tema.moc"
