// The loopback page server over real sockets: its pages, page events, the
// command long poll, and the requests it must refuse.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <vector>

#include "bekle.h"
#include "servis/ses_sdk.h"
#include "servis/yerel_sunucu.h"

namespace {
// The long poll's interval in these tests: longer than any of them, so that a
// poll ends only by a command, a released key or a closed page; the case of
// the interval itself sets a short one.
constexpr int kUzunBekleme = 120000;
constexpr int kKisaBekleme = 300;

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
    if (ik > 0)
      y.basliklar.insert(satirlar[i].left(ik).trimmed().toLower(), satirlar[i].mid(ik + 1).trimmed());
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
  Yanit bekle(int ms = 30000) {
    // A server that never closes gives an empty answer, which the test checks.
    static_cast<void>(QTest::qWaitFor([this] { return kapandi_; }, ms));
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
  if (!govde.isEmpty() || yontem == "POST")
    r += "Content-Length: " + QByteArray::number(govde.size()) + "\r\n";
  return r + "\r\n" + govde;
}

Yanit gonder(const QByteArray &ham) { return Istemci(ham).bekle(); }

// A page request answered: what was sent to the server before it has been
// read by then (one thread serves every connection, as their bytes arrive).
bool gidipGeldi() { return gonder(istek("GET", "/dinle")).durum == 200; }
}  // namespace

class TstYerelSunucu : public QObject {
  Q_OBJECT
  QByteArray anahtar_;  // a window key the program issued

 private Q_SLOTS:
  void initTestCase() {
    SesSunucusu::_ayarla(0, kUzunBekleme);
    anahtar_ = SesSunucusu::anahtarVer().toLatin1();
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(QString::fromLatin1(anahtar_)).hasMatch());
    bekle(SesSunucusu::baslat());
    QVERIFY(SesSunucusu::calisiyor());
    QVERIFY(SesSunucusu::port() != 0);
    SesSunucusu::sayfaEkle([] { return QStringLiteral("<title>Görüşme</title>"); });
  }
  void cleanup() {
    SesSunucusu::sinirlarAyarla({});
    SesSunucusu::_ayarla(0, kUzunBekleme);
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
      if (i == 0)
        ilk = y.govde;
      else
        QCOMPARE(y.govde, ilk);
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
    const QByteArray yol = "/olay?k=" + anahtar_;
    const QString k = QString::fromLatin1(anahtar_);
    QTest::newRow("nesne, anahtarlı") << yol << QByteArray(R"({"tur":"ara","metin":"iki"})") << 204 << k;
    QTest::newRow("Türkçe metin") << yol << QByteArray(R"({"tur":"ara","metin":"çay şöyle"})") << 204 << k;
    QTest::newRow("dizi") << yol << QByteArray("[1]") << 204 << QString();
    QTest::newRow("sayı") << yol << QByteArray("3") << 204 << QString();
    QTest::newRow("JSON değil") << yol << QByteArray("{tur: ara") << 500 << QString();
    QTest::newRow("boş gövde") << yol << QByteArray() << 500 << QString();
    // Only a key the program issued speaks for a window.
    QTest::newRow("anahtarsız") << QByteArray("/olay") << QByteArray(R"({"tur":"bitti","metin":"iki"})")
                                << 403 << QString();
    QTest::newRow("uydurma anahtar") << QByteArray("/olay?k=0a1b2c3d") << QByteArray(R"({"tur":"bitti"})")
                                     << 403 << QString();
    QTest::newRow("boş anahtar") << QByteArray("/olay?k=") << QByteArray(R"({"tur":"bitti"})") << 403
                                 << QString();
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
    const QByteArray ham = istek("POST", "/olay?k=" + anahtar_, govde);
    s.write(ham.left(ham.size() - 10));
    s.flush();
    QVERIFY(gidipGeldi());
    QCOMPARE(olay.size(), 0);
    s.write(ham.right(10));
    QTRY_COMPARE(olay.size(), 1);
    QCOMPARE(olay[0][0].value<SesSunucuOlayi>().olay.value("metin", ""), std::string("parça parça"));
  }

  void bekleyenKomut() {
    // A command given before the page polls is handed out at once; the next
    // poll waits again, for the interval, and is then answered empty.
    SesSunucusu::_ayarla(0, kKisaBekleme);
    const QString k = SesSunucusu::anahtarVer();
    SesSunucusu::komut(k);
    const Yanit y = gonder(istek("GET", "/komut?k=" + k.toLatin1()));
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, QByteArray("durdur"));
    QVERIFY(y.basliklar.value("content-type").startsWith("text/plain"));

    QElapsedTimer sure;
    sure.start();
    Istemci sonraki(istek("GET", "/komut?k=" + k.toLatin1()));
    const Yanit bos = sonraki.bekle(60000);
    QCOMPARE(bos.durum, 200);
    QVERIFY(bos.govde.isEmpty());
    // Not before the interval: a wait can only come late, never early.
    QVERIFY2(sure.elapsed() >= kKisaBekleme - 20, qPrintable(QString::number(sure.elapsed())));
  }

  void bekleyeneKomut() {
    // A command for a waiting poll answers it at once; another key's poll
    // keeps waiting.
    const QString k = SesSunucusu::anahtarVer();
    const QString baskaAnahtar = SesSunucusu::anahtarVer();
    Istemci bekleyen(istek("GET", "/komut?k=" + k.toLatin1()));
    Istemci baska(istek("GET", "/komut?k=" + baskaAnahtar.toLatin1()));
    QVERIFY(gidipGeldi());
    QVERIFY(!bekleyen.kapandi());
    SesSunucusu::komut(k);
    const Yanit y = bekleyen.bekle();
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, QByteArray("durdur"));
    QVERIFY(gidipGeldi());
    QVERIFY(!baska.kapandi());
    // Its key released, the other poll ends empty, never with the command.
    SesSunucusu::anahtarBirak(baskaAnahtar);
    const Yanit b = baska.bekle();
    QCOMPARE(b.durum, 200);
    QCOMPARE(b.govde, QByteArray());
  }

  void ikinciIstekReddedilir() {
    // One poll per key: a second one is refused and cannot push the page's
    // own poll aside; the command still reaches the first.
    const QByteArray k = SesSunucusu::anahtarVer().toLatin1();
    Istemci birinci(istek("GET", "/komut?k=" + k));
    QVERIFY(gidipGeldi());
    QCOMPARE(gonder(istek("GET", "/komut?k=" + k)).durum, 409);
    QVERIFY(!birinci.kapandi());
    SesSunucusu::komut(QString::fromLatin1(k));
    QCOMPARE(birinci.bekle().govde, QByteArray("durdur"));
    // Once answered, the page may poll again.
    Istemci sonraki(istek("GET", "/komut?k=" + k));
    SesSunucusu::komut(QString::fromLatin1(k));
    QCOMPARE(sonraki.bekle().govde, QByteArray("durdur"));
  }

  void kapananIstegeKomutSaklanir() {
    // The page went away while polling: the command waits for its next poll,
    // and the new poll is not refused as a second one.
    const QByteArray k = SesSunucusu::anahtarVer().toLatin1();
    {
      Istemci giden(istek("GET", "/komut?k=" + k));
      QVERIFY(gidipGeldi());
      QVERIFY(!giden.kapandi());
    }
    // The server has seen the page go once its connection is gone.
    QTRY_COMPARE_WITH_TIMEOUT(SesSunucusu::baglantiSayisi(), 0, 10000);
    SesSunucusu::komut(QString::fromLatin1(k));
    QCOMPARE(gonder(istek("GET", "/komut?k=" + k)).govde, QByteArray("durdur"));
  }

  void birakilanAnahtar() {
    // The listening ended: its waiting poll is answered empty, a stored
    // command is dropped, and the key is refused from then on.
    const QByteArray k = SesSunucusu::anahtarVer().toLatin1();
    Istemci bekleyen(istek("GET", "/komut?k=" + k));
    QVERIFY(gidipGeldi());
    QVERIFY(!bekleyen.kapandi());
    SesSunucusu::anahtarBirak(QString::fromLatin1(k));
    const Yanit y = bekleyen.bekle();
    QCOMPARE(y.durum, 200);
    QVERIFY(y.govde.isEmpty());
    SesSunucusu::komut(QString::fromLatin1(k));
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    QCOMPARE(gonder(istek("GET", "/komut?k=" + k)).durum, 403);
    QCOMPARE(gonder(istek("POST", "/olay?k=" + k, R"({"tur":"bitti"})")).durum, 403);
    QCOMPARE(olay.size(), 0);
  }

  void reddedilenler_data() {
    QTest::addColumn<QByteArray>("ham");
    QTest::addColumn<int>("durum");
    const QByteArray olay = R"({"tur":"ara","metin":"x"})";
    const QByteArray host = "Host: " + kendiHost();
    QTest::newRow("anahtarsız komut") << istek("GET", "/komut") << 403;
    QTest::newRow("uydurma anahtarlı komut") << istek("GET", "/komut?k=0a1b2c3d") << 403;
    QTest::newRow("anahtarsız olay") << istek("POST", "/olay", olay) << 403;
    QTest::newRow("yanlış anahtarlı olay") << istek("POST", "/olay?k=ffffffff", olay) << 403;
    QTest::newRow("kısa anahtar") << istek("GET", "/komut?k=abc") << 403;
    QTest::newRow("büyük harfli anahtar") << istek("GET", "/komut?k=ABCDEF12") << 403;
    QTest::newRow("uzun anahtar") << istek("GET", "/komut?k=0a1b2c3d4") << 403;
    const QByteArray olayYolu = "/olay?k=" + anahtar_;
    QTest::newRow("yabancı Origin") << istek("POST", olayYolu, olay, {"Origin: http://kotu.example"}) << 403;
    QTest::newRow("başka port Origin")
        << istek("POST", olayYolu, olay, {"Origin: http://127.0.0.1:1"}) << 403;
    QTest::newRow("null Origin") << istek("POST", olayYolu, olay, {"Origin: null"}) << 403;
    QTest::newRow("iki Origin") << istek("POST", olayYolu, olay,
                                         {"Origin: http://kotu.example", "Origin: http://" + kendiHost()})
                                << 400;
    QTest::newRow("yabancı Origin sayfa")
        << istek("GET", "/dinle", {}, {"Origin: http://kotu.example"}) << 403;
    QTest::newRow("yabancı Host") << istek("GET", "/dinle", {}, {}, "kotu.example") << 403;
    QTest::newRow("localhost Host") << istek("GET", "/dinle", {}, {},
                                             "localhost:" + QByteArray::number(SesSunucusu::port()))
                                    << 403;
    QTest::newRow("Host yok") << QByteArray("GET /dinle HTTP/1.1\r\n\r\n") << 403;
    // Whichever Host the checks would read, the request is refused.
    QTest::newRow("yabancı Host, sonra kendi") << istek("GET", "/dinle", {}, {host}, "kotu.example") << 400;
    QTest::newRow("kendi Host, sonra yabancı") << istek("GET", "/dinle", {}, {"Host: kotu.example"}) << 400;
    QTest::newRow("iki kez kendi Host") << istek("GET", "/dinle", {}, {host}) << 400;
    QTest::newRow("mutlak hedef") << istek("GET", "http://kotu.example/dinle") << 400;
    QTest::newRow("kendi adresiyle mutlak hedef") << istek("GET", "http://" + kendiHost() + "/dinle") << 400;
    QTest::newRow("yetki biçimli hedef") << istek("GET", "//kotu.example/dinle") << 400;
    QTest::newRow("yıldız hedef") << istek("OPTIONS", "*") << 400;
    QTest::newRow("iki uzunluk") << istek("POST", olayYolu, olay, {"Content-Length: 2"}) << 400;
    QTest::newRow("uzunluk ve aktarım kodlaması")
        << istek("POST", olayYolu, olay, {"Transfer-Encoding: chunked"}) << 400;
    QTest::newRow("bozuk istek satırı") << QByteArray("GET\r\nHost: x\r\n\r\n") << 400;
    QTest::newRow("bozuk uzunluk")
        << istek("POST", "/olay", {}, {"Content-Length: -5"}).replace("Content-Length: 0\r\n", "") << 400;
    QTest::newRow("kendi Origin") << istek("POST", olayYolu, olay, {"Origin: " + ("http://" + kendiHost())})
                                  << 204;
    QTest::newRow("Origin'siz olay") << istek("POST", olayYolu, olay) << 204;
    QTest::newRow("sorgulu sayfa") << istek("GET", "/dinle?k=" + anahtar_ + "_1") << 200;
  }
  void reddedilenler() {
    QFETCH(QByteArray, ham);
    QFETCH(int, durum);
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    QCOMPARE(gonder(ham).durum, durum);
    QCOMPARE(olay.size(), durum == 204 ? 1 : 0);
    QCOMPARE(olay.isEmpty() ? QString() : olay[0][0].value<SesSunucuOlayi>().oturum,
             durum == 204 ? QString::fromLatin1(anahtar_) : QString());
  }

  void yabanciKomutBekleyeniBozmaz() {
    // A refused poll (foreign origin) neither takes nor answers the waiting one.
    const QByteArray k = SesSunucusu::anahtarVer().toLatin1();
    Istemci bekleyen(istek("GET", "/komut?k=" + k));
    QVERIFY(gidipGeldi());
    QCOMPARE(gonder(istek("GET", "/komut?k=" + k, {}, {"Origin: http://kotu.example"})).durum, 403);
    QVERIFY(!bekleyen.kapandi());
    SesSunucusu::komut(QString::fromLatin1(k));
    QCOMPARE(bekleyen.bekle().govde, QByteArray("durdur"));
  }

  void govdeSiniri_data() {
    QTest::addColumn<QByteArray>("ham");
    QTest::addColumn<int>("durum");
    const qsizetype sinir = SesSunucusu::sinirlar().enBuyukGovde;
    // A page event of exactly the limit: the headers do not count against it.
    QByteArray tam = "{\"tur\":\"ara\",\"metin\":\"";
    tam += QByteArray(sinir - tam.size() - 2, 'a') + "\"}";
    QTest::newRow("tam sınırda gövde")
        << istek("POST", "/olay?k=" + anahtar_, tam, {"Content-Type: application/json"}) << 204;
    // Refused on the headers alone, before any of the body is sent.
    QTest::newRow("bildirilen uzunluk")
        << ("POST /olay?k=" + anahtar_ + " HTTP/1.1\r\nHost: " + kendiHost() +
            "\r\nContent-Length: " + QByteArray::number(sinir + 1) + "\r\n\r\n")
        << 413;
    // A header block that never ends is cut at its own limit.
    QTest::newRow("uzun başlık") << ("POST /olay HTTP/1.1\r\nHost: " + kendiHost() + "\r\nX-Dolgu: " +
                                     QByteArray(SesSunucusu::sinirlar().enBuyukBaslik + 100, 'a'))
                                 << 431;
  }
  void govdeSiniri() {
    QFETCH(QByteArray, ham);
    QFETCH(int, durum);
    QSignalSpy olay(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi);
    Istemci i(ham);
    const Yanit y = i.bekle(20000);
    QCOMPARE(y.durum, durum);
    QCOMPARE(olay.size(), durum == 204 ? 1 : 0);
    // The server goes on serving.
    QCOMPARE(gonder(istek("GET", "/dinle")).durum, 200);
  }

  // A request still incomplete when the read time is up is answered 408 and
  // closed, also when its bytes keep trickling in.
  void yavasIstekKapatilir_data() {
    QTest::addColumn<bool>("damla");
    QTest::newRow("yarım kalan") << false;
    QTest::newRow("damla damla") << true;
  }
  void yavasIstekKapatilir() {
    QFETCH(bool, damla);
    SesSunucusu::Sinirlar sinir;
    sinir.okumaSuresiMs = 300;
    SesSunucusu::sinirlarAyarla(sinir);
    QTcpSocket s;
    QByteArray alinan;
    bool kapandi = false;
    QObject::connect(&s, &QTcpSocket::readyRead, [&] { alinan += s.readAll(); });
    QObject::connect(&s, &QTcpSocket::disconnected, [&] { kapandi = true; });
    s.connectToHost(QHostAddress::LocalHost, SesSunucusu::port());
    QVERIFY(s.waitForConnected(5000));
    s.write("POST /olay?k=" + anahtar_ + " HTTP/1.1\r\nHost: " + kendiHost() + "\r\n");
    QTimer damlatici;
    QObject::connect(&damlatici, &QTimer::timeout, [&] {
      if (alinan.isEmpty() && s.state() == QAbstractSocket::ConnectedState) s.write("X");
    });
    if (damla) damlatici.start(20);
    QTRY_VERIFY_WITH_TIMEOUT(kapandi, 20000);
    QCOMPARE(coz(alinan).durum, 408);
  }

  // No more than the cap of connections are open at once; the one over it is
  // answered 503 and closed, and a freed place serves again.
  void baglantiSiniri() {
    SesSunucusu::Sinirlar sinir;
    sinir.enCokBaglanti = 4;
    sinir.okumaSuresiMs = 60000;
    SesSunucusu::sinirlarAyarla(sinir);
    // Connections of earlier cases are gone first.
    QTRY_COMPARE_WITH_TIMEOUT(SesSunucusu::baglantiSayisi(), 0, 10000);
    std::vector<std::unique_ptr<Istemci>> tutulan;
    for (int i = 0; i < sinir.enCokBaglanti; ++i)
      tutulan.push_back(std::make_unique<Istemci>("GET /dinle HTTP/1.1\r\nHost: " + kendiHost() + "\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(SesSunucusu::baglantiSayisi(), sinir.enCokBaglanti, 10000);
    const Yanit fazla = gonder(istek("GET", "/dinle"));
    QCOMPARE(fazla.durum, 503);
    for (const auto &t : tutulan) QVERIFY(!t->kapandi());
    tutulan.back().reset();
    QTRY_COMPARE_WITH_TIMEOUT(gonder(istek("GET", "/dinle")).durum, 200, 10000);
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
