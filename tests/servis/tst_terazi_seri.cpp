// The serial scale reader against a pseudo-terminal pair: the test writes what
// a scale sends on the master end, the reader opens the other end as its
// serial port and reports the weights.
#include <dirent.h>
#include <pty.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTest>
#include <QThread>

#include "bekle.h"
#include "servis/terazi_seri.h"

using namespace std::chrono_literals;
using terazi_seri::DurdurFonksiyonu;

namespace {

struct Sonde {
  QList<double> agirliklar;
  int kapanma = 0;
};

struct TeraziSonucu {
  DurdurFonksiyonu dur;
  QString hata;
};

// The stop function, or the failure text.
QCoro::Task<TeraziSonucu> baglan(QString kapi, std::shared_ptr<Sonde> sonde, std::chrono::milliseconds sure) {
  // Named callbacks and task: no temporaries live across the co_await.
  std::function<void(double)> agirlik = [sonde](double kg) { sonde->agirliklar << kg; };
  std::function<void()> kapandi = [sonde] { ++sonde->kapanma; };
  try {
    auto gorev = terazi_seri::teraziyeBaglan(kapi, agirlik, kapandi, sure);
    DurdurFonksiyonu dur = co_await gorev;
    co_return TeraziSonucu{std::move(dur), {}};
  } catch (const terazi_seri::TeraziHatasi &e) {
    co_return TeraziSonucu{{}, e.metin()};
  }
}

class Pty {
 public:
  Pty() {
    char ad[256] = {};
    if (openpty(&usta_, &kole_, ad, nullptr, nullptr) == 0) yol_ = QString::fromLocal8Bit(ad);
  }
  ~Pty() {
    cek();
    if (kole_ >= 0) ::close(kole_);
  }
  bool gecerli() const { return !yol_.isEmpty(); }
  QString yol() const { return yol_; }
  bool yaz(const QByteArray &b) {
    return usta_ >= 0 && ::write(usta_, b.constData(), size_t(b.size())) == b.size();
  }
  // The scale is unplugged: the port's other end goes away.
  void cek() {
    if (usta_ >= 0) ::close(usta_);
    usta_ = -1;
  }

 private:
  int usta_ = -1;
  int kole_ = -1;
  QString yol_;
};

// Whether another program could open the port now (nobody holds it).
bool serbest(const QString &yol) {
  QSerialPort p;
  p.setPortName(yol);
  if (!p.open(QIODevice::ReadWrite)) return false;
  p.close();
  return true;
}

// How many open files of this process are the device at `yol`.
int acikDosyalar(const QString &yol) {
  const QByteArray hedef = yol.toLocal8Bit();
  int n = 0;
  if (DIR *d = opendir("/proc/self/fd")) {
    while (dirent *e = readdir(d)) {
      char baglanti[512];
      const QByteArray ad = QByteArray("/proc/self/fd/") + e->d_name;
      const ssize_t boy = readlink(ad.constData(), baglanti, sizeof baglanti);
      if (boy > 0 && QByteArray(baglanti, int(boy)) == hedef) ++n;
    }
    closedir(d);
  }
  return n;
}

// A weight that no case sends: once it has arrived, everything the reader
// got before it has arrived too (one thread reads, in order).
const QByteArray kIsaret = "\r\n9.875kg\r\n";
constexpr double kIsaretKg = 9.875;

}  // namespace

class TstTeraziSeri : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Every connection ends by itself soon after it is stopped or fails: its
  // reader thread ends and it deletes itself.
  void cleanup() {
    if (!QTest::currentTestFailed()) QTRY_COMPARE_WITH_TIMEOUT(terazi_seri::acikBaglantilar(), 0, 10000);
  }

  // Each piece is written once the weights of the one before have arrived,
  // so every piece is a read of its own.
  void agirliklar_data() {
    QTest::addColumn<QByteArrayList>("parcalar");
    QTest::addColumn<QList<double>>("beklenen");
    QTest::addColumn<QList<int>>("sayilar");  // weights received after each piece, in all
    QTest::newRow("tam-satir") << QByteArrayList{"ST,GS,+001.234kg\r\n"} << QList<double>{1.234}
                               << QList<int>{1};
    QTest::newRow("ikiye-bolunmus") << QByteArrayList{"ST,GS,+001.2", "34kg\r\n"} << QList<double>{1.2, 1.234}
                                    << QList<int>{1, 2};
    QTest::newRow("ayni-agirlik-yine")
        << QByteArrayList{"0.500kg\r\n", "0.500kg\r\n"} << QList<double>{0.5, 0.5} << QList<int>{1, 2};
    QTest::newRow("gram") << QByteArrayList{"\x02N 1250 g\x03"} << QList<double>{1.25} << QList<int>{1};
    QTest::newRow("once-cop") << QByteArrayList{QByteArray("\x00\xff\x1b?ST,US", 9), "2.000kg\r\n"}
                              << QList<double>{2.0} << QList<int>{0, 1};
    QTest::newRow("sonra-cop") << QByteArrayList{"1.000kg\r\n", "\xfe\xfdST,US\r\n"}
                               << QList<double>{1.0, 1.0} << QList<int>{1, 2};
    QTest::newRow("yeni-satir-kazanir")
        << QByteArrayList{"1.000kg\r\n", "3.5kg\r\n"} << QList<double>{1.0, 3.5} << QList<int>{1, 2};
  }
  void agirliklar() {
    QFETCH(QByteArrayList, parcalar);
    QFETCH(QList<double>, beklenen);
    QFETCH(QList<int>, sayilar);
    QCOMPARE(sayilar.size(), parcalar.size());
    Pty pty;
    QVERIFY(pty.gecerli());
    auto sonde = std::make_shared<Sonde>();
    TeraziSonucu b = bekle(baglan(pty.yol(), sonde, 5s));
    QVERIFY2(b.dur, qPrintable(b.hata));
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
      QVERIFY(pty.yaz(parcalar[i]));
      // A piece that gives no weight shows nothing to wait for: the next one
      // follows at once, and whether the two are read apart or together, the
      // weights must come out the same.
      if (sayilar[i] > (i == 0 ? 0 : sayilar[i - 1]))
        QTRY_COMPARE_WITH_TIMEOUT(sonde->agirliklar.size(), sayilar[i], 10000);
    }
    // Nothing more came before the marker.
    QVERIFY(pty.yaz(kIsaret));
    QTRY_COMPARE_WITH_TIMEOUT(sonde->agirliklar.size(), beklenen.size() + 1, 10000);
    QCOMPARE(sonde->agirliklar, beklenen + QList<double>{kIsaretKg});
    QCOMPARE(sonde->kapanma, 0);
    b.dur();
    QTRY_VERIFY_WITH_TIMEOUT(serbest(pty.yol()), 10000);
  }

  void sessizTerazi() {
    Pty pty;
    QVERIFY(pty.gecerli());
    auto sonde = std::make_shared<Sonde>();
    TeraziSonucu b = bekle(baglan(pty.yol(), sonde, 5s));
    QVERIFY2(b.dur, qPrintable(b.hata));
    QVERIFY(sonde->agirliklar.isEmpty());
    QCOMPARE(sonde->kapanma, 0);
    QVERIFY(!serbest(pty.yol()));  // held while connected
    b.dur();
    b.dur();  // a second stop does nothing
    // A weight sent right after the stop may still be read before the
    // reader closes the port: it must not reach the callbacks either.
    QVERIFY(pty.yaz("1.000kg\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(serbest(pty.yol()), 10000);
    pty.cek();
    // Once the connection is gone, everything its reader sent has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(terazi_seri::acikBaglantilar(), 0, 10000);
    QVERIFY(sonde->agirliklar.isEmpty());
    QCOMPARE(sonde->kapanma, 0);
  }

  void cikarilanTerazi() {
    Pty pty;
    QVERIFY(pty.gecerli());
    auto sonde = std::make_shared<Sonde>();
    TeraziSonucu b = bekle(baglan(pty.yol(), sonde, 5s));
    QVERIFY2(b.dur, qPrintable(b.hata));
    QVERIFY(pty.yaz("0.250kg\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(sonde->agirliklar, QList<double>{0.25}, 10000);
    pty.cek();
    QTRY_COMPARE_WITH_TIMEOUT(sonde->kapanma, 1, 10000);
    // The reading has ended for good: the connection goes, and with it
    // anything its reader might still have sent.
    QTRY_COMPARE_WITH_TIMEOUT(terazi_seri::acikBaglantilar(), 0, 10000);
    QCOMPARE(sonde->kapanma, 1);
    QCOMPARE(sonde->agirliklar, QList<double>{0.25});
    b.dur();  // after the end the stop does nothing and does not call back
    QCOMPARE(sonde->kapanma, 1);
  }

  void acilamayanKapi() {
    auto sonde = std::make_shared<Sonde>();
    const QString yok = QStringLiteral("/dev/velnora-olmayan-terazi");
    TeraziSonucu b = bekle(baglan(yok, sonde, 5s));
    QVERIFY(!b.dur);
    QCOMPARE(b.hata, yok + QStringLiteral(" açılamadı (başka bir program kullanıyor olabilir)."));
  }

  void ikinciBaglantiAcilamaz() {
    Pty pty;
    QVERIFY(pty.gecerli());
    auto s1 = std::make_shared<Sonde>();
    auto s2 = std::make_shared<Sonde>();
    TeraziSonucu birinci = bekle(baglan(pty.yol(), s1, 5s));
    QVERIFY2(birinci.dur, qPrintable(birinci.hata));
    TeraziSonucu ikinci = bekle(baglan(pty.yol(), s2, 5s));
    QVERIFY(!ikinci.dur);
    QCOMPARE(ikinci.hata, pty.yol() + QStringLiteral(" açılamadı (başka bir program kullanıyor olabilir)."));
    // The first one still reads.
    QVERIFY(pty.yaz("4.000kg\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(s1->agirliklar, QList<double>{4.0}, 10000);
    QVERIFY(s2->agirliklar.isEmpty());
    birinci.dur();
    QTRY_VERIFY_WITH_TIMEOUT(serbest(pty.yol()), 10000);
  }

  void gecElSikisma() {
    // The port opens at once, but its answer reaches the caller only after
    // the wait has given up: the reader must be stopped and the port freed.
    Pty pty;
    QVERIFY(pty.gecerli());
    auto sonde = std::make_shared<Sonde>();
    const int tutan = acikDosyalar(pty.yol());  // the test's own end
    auto gorev = baglan(pty.yol(), sonde, 1ms);
    // No event is handled until the reader has opened the port: its answer
    // then waits in the queue behind the expired wait.
    const QDeadlineTimer sinir(10000);
    while (acikDosyalar(pty.yol()) == tutan && !sinir.hasExpired()) QThread::yieldCurrentThread();
    QVERIFY(acikDosyalar(pty.yol()) > tutan);
    TeraziSonucu b = bekle(std::move(gorev));
    QVERIFY(!b.dur);
    QCOMPARE(b.hata, QStringLiteral("Terazi yanıt vermedi."));
    QTRY_VERIFY_WITH_TIMEOUT(serbest(pty.yol()), 10000);
    QVERIFY(pty.yaz("1.000kg\r\n"));
    pty.cek();
    QTRY_COMPARE_WITH_TIMEOUT(terazi_seri::acikBaglantilar(), 0, 10000);
    QVERIFY(sonde->agirliklar.isEmpty());
    QCOMPARE(sonde->kapanma, 0);
  }

  void kapiSirasi_data() {
    QTest::addColumn<QStringList>("adlar");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("sayiya-gore") << QStringList{"ttyUSB10", "ttyUSB2", "ttyUSB1"}
                                 << QStringList{"ttyUSB1", "ttyUSB2", "ttyUSB10"};
    QTest::newRow("gruplar") << QStringList{"ttyUSB0", "ttyS10", "ttyACM0", "ttyS2"}
                             << QStringList{"ttyACM0", "ttyS2", "ttyS10", "ttyUSB0"};
    QTest::newRow("tekrar-bos") << QStringList{"ttyS1", "", "ttyS1"} << QStringList{"ttyS1"};
    QTest::newRow("numarasiz") << QStringList{"rfcomm", "ttyS0"} << QStringList{"rfcomm", "ttyS0"};
  }
  void kapiSirasi() {
    QFETCH(QStringList, adlar);
    QFETCH(QStringList, beklenen);
    QCOMPARE(terazi_seri::kapilariSirala(adlar), beklenen);
  }
};

QTEST_GUILESS_MAIN(TstTeraziSeri)
#include "tst_terazi_seri.moc"
