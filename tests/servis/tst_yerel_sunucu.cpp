// The loopback page server over real sockets: its pages, page events, the
// command long poll, and the requests it must refuse.
#include "bekle.h"
#include "servis/ses_sdk.h"
#include "servis/yerel_sunucu.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

namespace {
constexpr int kUzunBekleme = 1500;  // the long poll's interval in these tests

struct Yanit {
  int durum = 0;  // 0: no answer yet / connection closed without one
  QMap<QByteArray, QByteArray> basliklar;
  QByteArray govde;
};

Yanit coz(const QByteArray &ham) {
  Yanit y;
  const qsizetype son = ham.indexOf("\r\n\r\n");
  if (son < 0) return y;
  const QList<QByteArray> satirlar = ham.left(son).split('\n');
  y.durum = satirlar.value(0).split(' ').value(1).toInt();
  for (qsizetype i = 1; i < satirlar.size(); ++i) {
    const qsizetype ik = satirlar[i].indexOf(':');
    if (ik > 0) y.basliklar.insert(satirlar[i].left(ik).trimmed().toLower(), satirlar[i].mid(ik + 1).trimmed());
  }
  y.govde = ham.mid(son + 4);
  return y;
}

// One raw HTTP exchange; the socket stays open until the server closes it.
class Istemci {
 public:
  explicit Istemci(const QByteArray &ham) {
    s_.connectToHost(QHostAddress::LocalHost, SesSunucusu::port());
    QObject::connect(&s_, &QTcpSocket::readyRead, [this] { alinan_ += s_.readAll(); });
    QObject::connect(&s_, &QTcpSocket::disconnected, [this] { kapandi_ = true; });
    if (s_.waitForConnected(5000)) s_.write(ham);
  }
  // Waits until the server has answered and closed the connection.
  Yanit bekle(int ms = 5000) {
    QTest::qWaitFor([this] { return kapandi_; }, ms);
    return kapandi_ ? coz(alinan_) : Yanit{};
  }
  bool kapandi() const { return kapandi_; }

 private:
  QTcpSocket s_;
  QByteArray alinan_;
  bool kapandi_ = false;
};

QByteArray kendiHost() { return "127.0.0.1:" + QByteArray::number(SesSunucusu::port()); }

QByteArray istek(const QByteArray &yontem, const QByteArray &yol, const QByteArray &govde = {},
                 const QList<QByteArray> &ekler = {}, const QByteArray &host = kendiHost()) {
  QByteArray r = yontem + ' ' + yol + " HTTP/1.1\r\nHost: " + host + "\r\n";
  for (const QByteArray &e : ekler) r += e + "\r\n";
  if (!govde.isEmpty() || yontem == "POST") r += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
  return r + "\r\n" + govde;
}

Yanit gonder(const QByteArray &ham) { return Istemci(ham).bekle(); }
}  // namespace

class TstYerelSunucu : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    SesSunucusu::_ayarla(0, kUzunBekleme);
    bekle(SesSunucusu::baslat());
    QVERIFY(SesSunucusu::calisiyor());
    QVERIFY(SesSunucusu::port() != 0);
    SesSunucusu::sayfaEkle([] { return QStringLiteral("<title>Görüşme</title>"); });
  }
  void cleanupTestCase() { SesSunucusu::_durdur(); }

  void sayfalar_data() {
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("dinle") << QByteArray("/dinle") << QByteArray("<title>Dinliyorum</title>");
    QTest::newRow("dinle, pencere anahtarı") << QByteArray("/dinle?k=0a1b2c3d_1") << QByteArray("Dinliyorum");
    QTest::newRow("telefon") << QByteArray("/telefon") << QByteArray("<title>Görüşme</title>");
  }
  void sayfalar() {
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, icerik);
    QByteArray ilk;
    for (int i = 0; i < 2; ++i) {
      const Yanit y = gonder(istek("GET", yol));
      QCOMPARE(y.durum, 200);
      QCOMPARE(y.basliklar.value("content-type"), QByteArray("text/html; charset=utf-8"));
      QCOMPARE(y.basliklar.value("cache-control"), QByteArray("no-store"));
      QVERIFY(y.govde.contains(icerik));
      if (i == 0) ilk = y.govde;
      else QCOMPARE(y.govde, ilk);
    }
  }

  void betikler() {
    const Yanit kanal = gonder(istek("GET", "/qwebchannel.js"));
    QCOMPARE(kanal.durum, 200);
    QVERIFY(kanal.govde.contains("QWebChannel"));

    // The voice SDK is served only when it was installed with the program.
    const QByteArray sdk = ses_sdk::icerik();
    const Yanit y = gonder(istek("GET", "/ses-sdk.js"));
    if (sdk.isEmpty()) {
      QCOMPARE(y.durum, 404);
    } else {
      QCOMPARE(y.durum, 200);
      QCOMPARE(y.basliklar.value("content-type"), QByteArray("text/javascript; charset=utf-8"));
      QCOMPARE(y.govde, sdk);
      QVERIFY(y.govde.contains("Device"));
    }
  }

  void sunulmayanlar_data() {
    QTest::addColumn<QByteArray>("yontem");
    QTest::addColumn<QByteArray>("yol");
    QTest::newRow("GET /olay") << QByteArray("GET") << QByteArray("/olay");
    QTest::newRow("POST /dinle") << QByteArray("POST") << QByteArray("/dinle");
    QTest::newRow("POST /komut") << QByteArray("POST") << QByteArray("/komut?k=0a1b2c3d");
    QTest::newRow("bilinmeyen yol") << QByteArray("GET") << QByteArray("/yok");
    QTest::newRow("dosya yolu") << QByteArray("GET") << QByteArray("/../dinle.html");
  }
  void sunulmayanlar() {
    QFETCH(QByteArray, yontem);
    QFETCH(QByteArray, yol);
    QCOMPARE(gonder(istek(yontem, yol)).durum, 404);
  }

  void olaylar_data() {
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("oturum");  // null: no event expected
    QTest::newRow("nesne, anahtarlı") << QByteArray("/olay?k=0a1b2c3d") << QByteArray(R"({"tur":"ara","metin":"iki"})")
                                      << 204 << QStringLiteral("0a1b2c3d");
    QTest::newRow("nesne, anahtarsız") << QByteArray("/olay") << QByteArray(R"({"tur":"bitti","metin":"iki"})") << 204
                                       << QStringLiteral("");
    QTest::newRow("Türkçe metin") << QByteArray("/olay?k=0a1b2c3d") << QByteArray(R"({"tur":"ara","metin":"çay şöyle"})")
                                  << 204 << QStringLiteral("0a1b2c3d");
    QTest::newRow("dizi") << QByteArray("/olay?k=0a1b2c3d") << QByteArray("[1]") << 204 << QString();
    QTest::newRow("sayı") << QByteArray("/olay") << QByteArray("3") << 204 << QString();
    QTest::newRow("JSON değil") << QByteArray("/olay?k=0a1b2c3d") << QByteArray("{tur: ara") << 500 << QString();
    QTest::newRow("boş gövde") << QByteArray("/olay") << QByteArray() << 500 << QString();
  }
  void olaylar() {
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, govde);
    QFETCH(int, durum);
    QFETCH(QString, oturum);
    QList<SesSunucuOlayi> gelen;
    QObject baglam;
    QObject::connect(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi, &baglam,
                     [&gelen](const SesSunucuOlayi &o) { gelen << o; });
    // A second listener hears the same events.
    QSignalSpy ikinci(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    const Yanit y = gonder(istek("POST", yol, govde, {"Content-Type: application/json"}));
    QCOMPARE(y.durum, durum);
    QVERIFY(y.govde.isEmpty());
    if (oturum.isNull()) {
      QCOMPARE(gelen.size(), 0);
      return;
    }
    QCOMPARE(gelen.size(), 1);
    QCOMPARE(ikinci.size(), 1);
    QCOMPARE(gelen[0].oturum, oturum);
    QCOMPARE(gelen[0].olay, Json::parse(govde.toStdString()));
  }

  void olayParcaliGelir() {
    // A body that arrives in chunks is read in full before it is decoded.
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    const QByteArray govde = R"({"tur":"ara","metin":"parça parça"})";
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, SesSunucusu::port());
    QVERIFY(s.waitForConnected(5000));
    const QByteArray ham = istek("POST", "/olay?k=0a1b2c3d", govde);
    s.write(ham.left(ham.size() - 10));
    s.flush();
    QTest::qWait(100);
    QCOMPARE(olay.size(), 0);
    s.write(ham.right(10));
    QTRY_COMPARE(olay.size(), 1);
    QCOMPARE(olay[0][0].value<SesSunucuOlayi>().olay.value("metin", ""), std::string("parça parça"));
  }

  void bekleyenKomut() {
    // A command given before the page polls is handed out at once; the next
    // poll waits again.
    SesSunucusu::komut(QStringLiteral("1111aaaa"));
    const Yanit y = gonder(istek("GET", "/komut?k=1111aaaa"));
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, QByteArray("durdur"));
    QVERIFY(y.basliklar.value("content-type").startsWith("text/plain"));

    Istemci sonraki(istek("GET", "/komut?k=1111aaaa"));
    QTest::qWait(kUzunBekleme / 3);
    QVERIFY(!sonraki.kapandi());
    const Yanit bos = sonraki.bekle(kUzunBekleme * 4);
    QCOMPARE(bos.durum, 200);
    QVERIFY(bos.govde.isEmpty());
  }

  void bekleyeneKomut() {
    // A command for a waiting poll answers it at once; another key's poll
    // keeps waiting.
    Istemci bekleyen(istek("GET", "/komut?k=2222bbbb"));
    Istemci baska(istek("GET", "/komut?k=3333cccc"));
    QTest::qWait(150);
    QVERIFY(!bekleyen.kapandi());
    SesSunucusu::komut(QStringLiteral("2222bbbb"));
    const Yanit y = bekleyen.bekle(kUzunBekleme / 2);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, QByteArray("durdur"));
    QVERIFY(!baska.kapandi());
    QCOMPARE(baska.bekle(kUzunBekleme * 4).govde, QByteArray());
  }

  void ikinciIstekBirinciyiKapatir() {
    Istemci birinci(istek("GET", "/komut?k=4444dddd"));
    QTest::qWait(150);
    Istemci ikinci(istek("GET", "/komut?k=4444dddd"));
    const Yanit y = birinci.bekle(kUzunBekleme / 2);
    QCOMPARE(y.durum, 200);
    QVERIFY(y.govde.isEmpty());
    QVERIFY(!ikinci.kapandi());
    // The command goes to the newer request.
    SesSunucusu::komut(QStringLiteral("4444dddd"));
    QCOMPARE(ikinci.bekle(kUzunBekleme / 2).govde, QByteArray("durdur"));
  }

  void kapananIstegeKomutSaklanir() {
    // The page went away while polling: the command waits for its next poll.
    {
      Istemci giden(istek("GET", "/komut?k=5555eeee"));
      QTest::qWait(100);
    }
    QTest::qWait(100);
    SesSunucusu::komut(QStringLiteral("5555eeee"));
    QCOMPARE(gonder(istek("GET", "/komut?k=5555eeee")).govde, QByteArray("durdur"));
  }

  void reddedilenler_data() {
    QTest::addColumn<QByteArray>("ham");
    QTest::addColumn<int>("durum");
    const QByteArray olay = R"({"tur":"ara","metin":"x"})";
    QTest::newRow("anahtarsız komut") << istek("GET", "/komut") << 403;
    QTest::newRow("kısa anahtar") << istek("GET", "/komut?k=abc") << 403;
    QTest::newRow("büyük harfli anahtar") << istek("GET", "/komut?k=ABCDEF12") << 403;
    QTest::newRow("uzun anahtar") << istek("GET", "/komut?k=0a1b2c3d4") << 403;
    QTest::newRow("yabancı Origin") << istek("POST", "/olay?k=0a1b2c3d", olay, {"Origin: http://kotu.example"}) << 403;
    QTest::newRow("başka port Origin")
        << istek("POST", "/olay?k=0a1b2c3d", olay, {"Origin: http://127.0.0.1:1"}) << 403;
    QTest::newRow("null Origin") << istek("POST", "/olay", olay, {"Origin: null"}) << 403;
    QTest::newRow("yabancı Origin sayfa") << istek("GET", "/dinle", {}, {"Origin: http://kotu.example"}) << 403;
    QTest::newRow("yabancı Host") << istek("GET", "/dinle", {}, {}, "kotu.example") << 403;
    QTest::newRow("localhost Host")
        << istek("GET", "/dinle", {}, {}, "localhost:" + QByteArray::number(SesSunucusu::port())) << 403;
    QTest::newRow("Host yok") << QByteArray("GET /dinle HTTP/1.1\r\n\r\n") << 403;
    QTest::newRow("bozuk istek satırı") << QByteArray("GET\r\nHost: x\r\n\r\n") << 400;
    QTest::newRow("bozuk uzunluk") << istek("POST", "/olay", {}, {"Content-Length: -5"}).replace("Content-Length: 0\r\n", "")
                                   << 400;
    QTest::newRow("kendi Origin") << istek("POST", "/olay", olay, {"Origin: " + ("http://" + kendiHost())}) << 204;
  }
  void reddedilenler() {
    QFETCH(QByteArray, ham);
    QFETCH(int, durum);
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    QCOMPARE(gonder(ham).durum, durum);
    QCOMPARE(olay.size(), durum == 204 ? 1 : 0);
  }

  void yabanciKomutBekleyeniBozmaz() {
    // A refused poll (foreign origin) neither takes nor answers the waiting one.
    Istemci bekleyen(istek("GET", "/komut?k=6666ffff"));
    QTest::qWait(100);
    QCOMPARE(gonder(istek("GET", "/komut?k=6666ffff", {}, {"Origin: http://kotu.example"})).durum, 403);
    QVERIFY(!bekleyen.kapandi());
    SesSunucusu::komut(QStringLiteral("6666ffff"));
    QCOMPARE(bekleyen.bekle(kUzunBekleme / 2).govde, QByteArray("durdur"));
  }

  void govdeSiniri_data() {
    QTest::addColumn<bool>("bildirilen");  // the size is declared up front
    QTest::newRow("bildirilen uzunluk") << true;
    QTest::newRow("gelen veri") << false;
  }
  void govdeSiniri() {
    QFETCH(bool, bildirilen);
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    QTcpSocket s;
    QByteArray alinan;
    bool kapandi = false;
    QObject::connect(&s, &QTcpSocket::readyRead, [&] { alinan += s.readAll(); });
    QObject::connect(&s, &QTcpSocket::disconnected, [&] { kapandi = true; });
    s.connectToHost(QHostAddress::LocalHost, SesSunucusu::port());
    QVERIFY(s.waitForConnected(5000));
    if (bildirilen) {
      // Refused on the headers alone, before any of the body is sent.
      s.write("POST /olay HTTP/1.1\r\nHost: " + kendiHost() + "\r\nContent-Length: " + QByteArray::number(2 << 20) +
              "\r\n\r\n");
    } else {
      // Just over the limit, so that the server has read all of it when it answers.
      s.write("POST /olay HTTP/1.1\r\nHost: " + kendiHost() + "\r\nX-Dolgu: " + QByteArray((1 << 20) + 100, 'a'));
    }
    QTRY_VERIFY_WITH_TIMEOUT(kapandi, 10000);
    QCOMPARE(coz(alinan).durum, 413);
    QCOMPARE(olay.size(), 0);
    // The server goes on serving.
    QCOMPARE(gonder(istek("GET", "/dinle")).durum, 200);
  }

  void doluPort() {
    // A taken port fails the start; the next start tries to bind again.
    SesSunucusu::_durdur();
    auto tutan = std::make_unique<QTcpServer>();
    QVERIFY(tutan->listen(QHostAddress::LocalHost, 0));
    SesSunucusu::_ayarla(tutan->serverPort(), kUzunBekleme);
    bool hata = false;
    try {
      bekle(SesSunucusu::baslat());
    } catch (const std::exception &) {
      hata = true;
    }
    QVERIFY(hata);
    QVERIFY(!SesSunucusu::calisiyor());
    const quint16 port = tutan->serverPort();
    tutan.reset();
    bekle(SesSunucusu::baslat());
    QVERIFY(SesSunucusu::calisiyor());
    QCOMPARE(SesSunucusu::port(), port);
    // Pages registered before stay registered.
    QCOMPARE(gonder(istek("GET", "/telefon")).durum, 200);
  }
};

QTEST_GUILESS_MAIN(TstYerelSunucu)
#include "tst_yerel_sunucu.moc"
