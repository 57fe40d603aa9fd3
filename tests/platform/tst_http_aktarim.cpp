// The HTTP transport against small loopback servers that misbehave on
// purpose: answers written one byte at a time, connections closed between
// requests or after a request went out, very large bodies, silence, TLS.
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "bekle.h"
#include "platform/hatalar.h"
#include "platform/http_aktarim.h"

namespace {

// These tests drive HttpAktarim against DenemeSunucusu, a small HTTP server that runs on the same
// thread, so its handlers get their turn while a test waits in the event loop. A test sets
// `cevapla` before it sends, builds an HttpIstegi with `istek`, then awaits the answer with
// `bekle` or the AgHatasi with `hataYakala`. The server numbers connections and records whole
// requests as they arrive. Comparing those two counts afterwards shows whether a connection was
// reused and whether a request went out again.
struct GelenIstek {
  int baglanti = 0;
  QByteArray yontem, yol, govde;
};

// Reads requests (Content-Length bodies) from each connection and hands each
// whole one to `cevapla`, which answers through the socket as it likes.
class DenemeSunucusu : public QObject {
  Q_OBJECT
 public:
  using Cevaplayici = std::function<void(QTcpSocket *, const GelenIstek &, int sira)>;

  // A listener passed in must already be configured, since listening starts here; the TLS test
  // sets its certificate and key first.
  explicit DenemeSunucusu(QTcpServer *dinleyici = nullptr)
      : dinleyici_(dinleyici ? dinleyici : new QTcpServer(this)) {
    // Takes over a listener made elsewhere, so it is deleted together with this object.
    dinleyici_->setParent(this);
    // This signal comes once a socket is in the pending queue. A QSslServer queues it only after
    // the handshake, so the request reader works on decrypted bytes and serves HTTP and TLS alike.
    connect(dinleyici_, &QTcpServer::pendingConnectionAvailable, this, &DenemeSunucusu::yeniBaglanti);
    // Port 0 lets the system pick a free port, which `adres` then reads back; tests running side
    // by side do not collide.
    dinleyici_->listen(QHostAddress::LocalHost, 0);
  }
  QString adres(const char *sema = "http", const char *makine = "127.0.0.1") const {
    return QStringLiteral("%1://%2:%3")
        .arg(QLatin1String(sema), QLatin1String(makine))
        .arg(dinleyici_->serverPort());
  }
  // `sira` counts requests from 1 over all connections of this server, while GelenIstek::baglanti
  // tells which connection carried the request.
  Cevaplayici cevapla = [](QTcpSocket *s, const GelenIstek &, int) { yaz(s, 200, "{}"); };
  QList<GelenIstek> istekler;
  // Also the source of the connection numbers: the first accepted connection is 1.
  int baglantiSayisi = 0;

  // `ek` goes in just before the blank line, so it has to be whole header lines, each with its own
  // "\r\n". The length is that of `govde` in bytes.
  static QByteArray cevapMetni(int durum, const QByteArray &govde, const QByteArray &ek = {}) {
    return "HTTP/1.1 " + QByteArray::number(durum) +
           " OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(govde.size()) +
           "\r\n" + ek + "\r\n" + govde;
  }
  // The bytes are only queued here. A disconnectFromHost right after this still sends them,
  // whereas an abort would throw them away.
  static void yaz(QTcpSocket *s, int durum, const QByteArray &govde) { s->write(cevapMetni(durum, govde)); }

  // Writes `metin` one byte per turn of the event loop.
  static void baytBayt(QPointer<QTcpSocket> s, QByteArray metin, qsizetype i = 0) {
    // The QPointer turns null when the socket is deleted between two steps, which ends the chain.
    if (!s || i >= metin.size()) return;
    s->write(metin.constData() + i, 1);
    // Hands the byte to the system now; otherwise Qt could gather several bytes in its write
    // buffer and send them together.
    s->flush();
    // With the socket as context, the pending step is dropped if the socket is destroyed first.
    QTimer::singleShot(0, s, [s, metin, i] { baytBayt(s, metin, i + 1); });
  }

 Q_SIGNALS:
  void baglantiKapandi();

 private:
  void yeniBaglanti() {
    // Drains the queue, because more than one connection may be waiting by the time this runs.
    while (QTcpSocket *s = dinleyici_->nextPendingConnection()) {
      const int no = ++baglantiSayisi;
      // Switches off the delay that gathers small writes, without which the single bytes of
      // `baytBayt` could be merged on the way.
      s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      // The parse state is held by the lambda below, one set per connection, and is released along
      // with it.
      auto tampon = std::make_shared<QByteArray>();
      auto bas = std::make_shared<qsizetype>(-1);  // where the body starts once the headers are in
      auto uzunluk = std::make_shared<qsizetype>(0);
      // One readyRead may bring a piece of a request or several requests, so the bytes are
      // collected and the loop takes out as many whole requests as there are.
      connect(s, &QTcpSocket::readyRead, this, [this, s, tampon, bas, uzunluk, no] {
        tampon->append(s->readAll());
        for (;;) {
          if (*bas < 0) {
            const qsizetype son = tampon->indexOf("\r\n\r\n");
            if (son < 0) return;
            *bas = son + 4;
            *uzunluk = 0;
            // Splitting at '\n' leaves a '\r' on the lines, which trimmed() removes.
            // "content-length:" is 15 characters long, hence mid(15). Without such a header the
            // length stays 0 and the request ends with its headers.
            for (const QByteArray &satir : tampon->left(son).split('\n')) {
              if (satir.toLower().startsWith("content-length:"))
                *uzunluk = satir.mid(15).trimmed().toLongLong();
            }
          }
          if (tampon->size() < *bas + *uzunluk) return;
          // "POST /rpc HTTP/1.1" gives "POST" and "/rpc"; value() yields an empty text if a part
          // is absent.
          const QList<QByteArray> ilk = tampon->left(tampon->indexOf("\r\n")).split(' ');
          GelenIstek g{no, ilk.value(0), ilk.value(1), tampon->mid(*bas, *uzunluk)};
          // Removes just this request; bytes of a following one stay for the next turn of the
          // loop, which starts again at its headers.
          tampon->remove(0, *bas + *uzunluk);
          *bas = -1;
          // Recorded before the answer, so a request counts even when `cevapla` drops the
          // connection, and the first one gets `sira` 1.
          istekler.append(g);
          cevapla(s, g, int(istekler.size()));
          // `cevapla` may have closed or aborted the socket. Requests still in the buffer are then
          // left unhandled.
          if (s->state() != QAbstractSocket::ConnectedState) return;
        }
      });
      connect(s, &QTcpSocket::disconnected, this, [this, s] {
        // Must be deferred: an abort inside `cevapla` emits this signal while the read handler
        // above is still using the socket.
        s->deleteLater();
        Q_EMIT baglantiKapandi();
      });
    }
  }
  QTcpServer *dinleyici_;
};

// Whether the request may be repeated is worked out from the method and body given here. Assigning
// `govde` later updates neither that flag nor the Content-Type header.
HttpIstegi istek(const QString &adres, const QByteArray &yontem = "GET", const QByteArray &govde = {}) {
  HttpIstegi i;
  i.yontem = yontem;
  i.adres = QUrl(adres);
  i.govde = govde;
  i.yinelenebilir = HttpAktarim::yinelenebilirMi(yontem, govde);
  i.zamanAsimiMs = 20000;
  if (!govde.isEmpty()) i.basliklar.append({QByteArray("Content-Type"), QByteArray("application/json")});
  return i;
}

// Fills a body whose letters repeat only after 4093 bytes: at i = 4093 the sum is 28651 + 1 =
// 28652 = 26 * 1102, 'a' again. Since 4093 does not divide the usual power-of-two block sizes, a
// lost or swapped block shows up; 1 MiB, for instance, is 768 bytes off the period.
QByteArray desen(qsizetype boy) {
  QByteArray b(boy, Qt::Uninitialized);
  for (qsizetype i = 0; i < boy; ++i) b[i] = char('a' + (i * 7 + i / 4093) % 26);
  return b;
}

}  // namespace

// QTest runs the private slots as tests, and a slot ending in _data fills the rows for the one it
// is named after. Servers and transports are local to a test, so no connection or count carries
// over.
class HttpAktarimTesti : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Only the top-level "istemci_id" makes a write safe to send twice.
  void yinelenebilirMi_data() {
    QTest::addColumn<QByteArray>("yontem");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("okuma") << QByteArray("GET") << QByteArray() << true;
    QTest::newRow("duz-yazim") << QByteArray("POST") << QByteArray("{\"a\":1}") << false;
    QTest::newRow("ust-duzey") << QByteArray("POST") << QByteArray(" {\"istemci_id\" : \"k1\",\"a\":1}\n")
                               << true;
    // The key comes after nested objects and lists, so the nesting depth has to be back at the top
    // level when it is reached.
    QTest::newRow("ust-duzey-ic-nesneden-sonra")
        << QByteArray("POST") << QByteArray("{\"ic\":{\"b\":[1,{\"c\":2}]},\"istemci_id\":\"k1\"}") << true;
    QTest::newRow("ic-nesnede") << QByteArray("POST") << QByteArray("{\"ic\":{\"istemci_id\":\"k1\"}}")
                                << false;
    QTest::newRow("ic-listede") << QByteArray("POST")
                                << QByteArray("{\"p_satirlar\":[{\"istemci_id\":\"k1\"}]}") << false;
    QTest::newRow("liste-govde") << QByteArray("POST") << QByteArray("[{\"istemci_id\":\"k1\"}]") << false;
    QTest::newRow("deger-olarak") << QByteArray("PATCH") << QByteArray("{\"alan\":\"istemci_id\"}") << false;
    // The quoted name sits inside a text value, its quotes escaped; a plain search for the name
    // would be fooled.
    QTest::newRow("kacisli-tirnakli-deger")
        << QByteArray("POST") << QByteArray("{\"not\":\"\\\"istemci_id\\\": 1\"}") << false;
    // A single key that contains escaped quotes and merely ends in the searched name.
    QTest::newRow("kacisli-tirnakli-anahtar")
        << QByteArray("POST") << QByteArray("{\"x\\\",\\\"istemci_id\":1}") << false;
    QTest::newRow("ters-bolu-ile-biten-deger")
        << QByteArray("POST") << QByteArray("{\"yol\":\"C:\\\\\",\"istemci_id\":\"k1\"}") << true;
    QTest::newRow("kacisli-harfli-anahtar")
        << QByteArray("POST") << QByteArray("{\"istemci\\u005fid\":\"k1\"}") << true;
    QTest::newRow("json-degil") << QByteArray("POST") << QByteArray("istemci_id=k1&\"istemci_id\":1")
                                << false;
    // The closing brace is absent: a body that is not whole JSON does not count as repeatable,
    // even with the key in view.
    QTest::newRow("yarim-json") << QByteArray("POST") << QByteArray("{\"istemci_id\":\"k1\"") << false;
    // Bodies of some megabytes (a file's data) take the quick look first.
    const QByteArray dosya(3 * 1024 * 1024, 'Q');
    QTest::newRow("buyuk-anahtarsiz") << QByteArray("POST") << "{\"veri\":\"" + dosya + "\"}" << false;
    QTest::newRow("buyuk-ust-duzey") << QByteArray("POST")
                                     << "{\"veri\":\"" + dosya + "\",\"istemci_id\":\"k1\"}" << true;
    // The name does not occur literally in these bytes, so a search for it alone would wrongly
    // answer no.
    QTest::newRow("buyuk-kacisli-harfli-anahtar")
        << QByteArray("POST") << "{\"veri\":\"" + dosya + "\",\"istemci\\u005fid\":\"k1\"}" << true;
    QTest::newRow("buyuk-ters-bolulu-anahtarsiz")
        << QByteArray("POST") << "{\"veri\":\"a\\\\b\\n" + dosya + "\"}" << false;
    QTest::newRow("buyuk-icte") << QByteArray("POST")
                                << "{\"ic\":{\"istemci_id\":\"k1\"},\"veri\":\"" + dosya + "\"}" << false;
  }
  void yinelenebilirMi() {
    QFETCH(QByteArray, yontem);
    QFETCH(QByteArray, govde);
    QFETCH(bool, beklenen);
    QCOMPARE(HttpAktarim::yinelenebilirMi(yontem, govde), beklenen);
  }

  // Every byte boundary of the status line, the headers and the body, twice
  // on one kept-alive connection.
  void baytBaytGelenCevap_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<QByteArray>("govde");
    // The spaces around the header's value must be stripped: the test expects exactly "iki".
    QTest::newRow("uzunluklu") << DenemeSunucusu::cevapMetni(201, "{\"tamam\":true}", "X-Ek:  iki  \r\n")
                               << QByteArray("{\"tamam\":true}");
    // Chunks of 5, 9 and 2 bytes join to the 16 bytes of {"tamamam":true}. The first size line
    // carries an extension after ';' that must not disturb reading the size.
    QTest::newRow("parcali") << QByteArray(
                                    "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nX-Ek: iki\r\n"
                                    "Transfer-Encoding: chunked\r\n\r\n"
                                    "5;uzanti=1\r\n{\"tam\r\n9\r\namam\":tru\r\n2\r\ne}\r\n0\r\n\r\n")
                             << QByteArray("{\"tamamam\":true}");
  }
  void baytBaytGelenCevap() {
    QFETCH(QByteArray, cevap);
    QFETCH(QByteArray, govde);
    DenemeSunucusu sunucu;
    sunucu.cevapla = [cevap](QTcpSocket *s, const GelenIstek &, int) { DenemeSunucusu::baytBayt(s, cevap); };
    HttpAktarim aktarim;
    for (int tur = 0; tur < 2; ++tur) {
      const HttpCevabi c = bekle(aktarim.gonder(istek(sunucu.adres() + "/a", "POST", "{\"x\":1}")));
      QCOMPARE(c.durum, 201);
      QCOMPARE(c.govde, govde);
      QCOMPARE(c.baslik("x-ek"), QByteArray("iki"));
      QCOMPARE(c.baslik("content-type"), QByteArray("application/json"));
    }
    QCOMPARE(sunucu.istekler.size(), 2);
    // One connection for two requests: the end of the first answer was found exactly, with no byte
    // left over to spoil the second.
    QCOMPARE(sunucu.baglantiSayisi, 1);
    QCOMPARE(sunucu.istekler[1].govde, QByteArray("{\"x\":1}"));
  }

  // The server closed the kept-alive connection while it was idle: the next
  // request, even a plain write, goes out on a new connection.
  void bayatBaglantiKullanilmaz() {
    DenemeSunucusu sunucu;
    sunucu.cevapla = [](QTcpSocket *s, const GelenIstek &, int sira) {
      DenemeSunucusu::yaz(s, 200, QByteArray::number(sira));
      if (sira == 1) s->disconnectFromHost();
    };
    HttpAktarim aktarim;
    QSignalSpy kapandi(&sunucu, &DenemeSunucusu::baglantiKapandi);
    QCOMPARE(bekle(aktarim.gonder(istek(sunucu.adres() + "/rpc", "POST", "{\"a\":1}"))).govde,
             QByteArray("1"));
    // The connection may already have closed during the await above, in which case wait() would
    // sit out its time for a signal that has passed.
    QVERIFY(kapandi.count() > 0 || kapandi.wait(10000));
    // This body has no "istemci_id", so the transport may not rely on sending it a second time.
    const HttpCevabi c = bekle(aktarim.gonder(istek(sunucu.adres() + "/rpc", "POST", "{\"a\":2}")));
    QCOMPARE(c.govde, QByteArray("2"));
    QCOMPARE(sunucu.istekler.size(), 2);
    QCOMPARE(sunucu.baglantiSayisi, 2);
  }

  // The connection is lost after the second request went out whole: only a
  // read or a write with a top-level "istemci_id" goes out again, once.
  void istektenSonraKopanBaglanti_data() {
    QTest::addColumn<QByteArray>("yontem");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("yeniden");
    QTest::newRow("duz-cagri") << QByteArray("POST") << QByteArray("{\"a\":1}") << false;
    QTest::newRow("istemci-id") << QByteArray("POST") << QByteArray("{\"istemci_id\":\"k7\",\"a\":1}")
                                << true;
    QTest::newRow("icte-istemci-id") << QByteArray("POST") << QByteArray("{\"ic\":{\"istemci_id\":\"k7\"}}")
                                     << false;
    QTest::newRow("okuma") << QByteArray("GET") << QByteArray() << true;
  }
  void istektenSonraKopanBaglanti() {
    QFETCH(QByteArray, yontem);
    QFETCH(QByteArray, govde);
    QFETCH(bool, yeniden);
    DenemeSunucusu sunucu;
    // The second request and every other on its connection are dropped unanswered.
    sunucu.cevapla = [](QTcpSocket *s, const GelenIstek &g, int sira) {
      if (sira == 2 || (sira > 2 && g.baglanti == 1)) {
        // Closes without a single byte of answer, so the client has no way to tell whether the
        // request was carried out.
        s->abort();
        return;
      }
      DenemeSunucusu::yaz(s, 200, QByteArray::number(sira));
    };
    HttpAktarim aktarim;
    // Opens connection 1 and leaves it alive; the second request then goes out on it and meets the
    // abort.
    bekle(aktarim.gonder(istek(sunucu.adres() + "/ilk")));
    std::exception_ptr baska;
    if (yeniden) {
      const HttpCevabi c = bekle(aktarim.gonder(istek(sunucu.adres() + "/ikinci", yontem, govde)));
      // The answer is the server's running number: 1 was the opening request, 2 was dropped, 3 is
      // the repeat, which arrives on connection 2 with the same body.
      QCOMPARE(c.govde, QByteArray("3"));
      QCOMPARE(sunucu.istekler.size(), 3);
      QCOMPARE(sunucu.istekler[2].govde, govde);
      QCOMPARE(sunucu.istekler[2].baglanti, 2);
    } else {
      auto h = hataYakala<AgHatasi>(aktarim.gonder(istek(sunucu.adres() + "/ikinci", yontem, govde)), &baska);
      QVERIFY(h);
      QCOMPARE(h->tur, AgHatasi::Tur::Baglanti);
      // Still two requests: the write was reported as lost and not sent again.
      QCOMPARE(sunucu.istekler.size(), 2);
    }
    QCOMPARE(sunucu.istekler[1].yol, QByteArray("/ikinci"));
  }

  // Bodies far larger than any buffer, both ways, on one connection.
  void buyukGovdeler() {
    constexpr qsizetype kBoy = 60 * 1024 * 1024;
    const QByteArray veri = desen(kBoy);
    DenemeSunucusu sunucu;
    // `veri` is captured by reference. It is declared before the server, so it outlives the
    // handler.
    sunucu.cevapla = [&veri](QTcpSocket *s, const GelenIstek &g, int) {
      if (g.yontem == "POST") {
        // The server compares the upload itself and answers with one digit, so the body need not
        // travel back.
        DenemeSunucusu::yaz(s, 200, QByteArray::number(g.govde == veri ? 1 : 0));
        return;
      }
      s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(veri.size()) + "\r\n\r\n");
      // Counts the bytes already queued, rising from 0 to the full size.
      auto kalan = std::make_shared<qsizetype>(0);
      auto parca = [s, &veri, kalan] {
        // Pauses while more than 4 MiB are unsent; bytesWritten calls this again as they drain. At
        // most about 5 MiB are thus queued at once. When all is queued, later calls, such as those
        // during the upload's answer, do nothing.
        if (*kalan >= veri.size() || s->bytesToWrite() > 4 * 1024 * 1024) return;
        const qsizetype n = qMin<qsizetype>(1024 * 1024, veri.size() - *kalan);
        s->write(veri.constData() + *kalan, n);
        *kalan += n;
      };
      QObject::connect(s, &QTcpSocket::bytesWritten, s, parca);
      parca();
    };
    HttpAktarim aktarim;
    // Sixty megabytes each way under the sanitizers on a loaded machine: the
    // time limit is generous, what counts is that the bytes arrive whole.
    HttpIstegi i = istek(sunucu.adres() + "/indir");
    i.zamanAsimiMs = 240000;
    const HttpCevabi c = bekle(aktarim.gonder(i), 250000);
    QCOMPARE(c.durum, 200);
    QCOMPARE(c.govde.size(), kBoy);
    QVERIFY(c.govde == veri);
    HttpIstegi y = istek(sunucu.adres() + "/yukle", "POST");
    y.govde = veri;
    y.zamanAsimiMs = 240000;
    QCOMPARE(bekle(aktarim.gonder(y), 250000).govde, QByteArray("1"));
    QCOMPARE(sunucu.baglantiSayisi, 1);
  }

  void zamanAsimi() {
    DenemeSunucusu sunucu;
    // Takes the request and stays silent with the connection open, so nothing but the time limit
    // can end it.
    sunucu.cevapla = [](QTcpSocket *, const GelenIstek &, int) {};
    HttpAktarim aktarim;
    HttpIstegi i = istek(sunucu.adres() + "/sessiz", "POST", "{\"a\":1}");
    i.zamanAsimiMs = 200;
    auto h = hataYakala<AgHatasi>(aktarim.gonder(i));
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::ZamanAsimi);
    // A timed-out request must also leave the count of active ones.
    QCOMPARE(aktarim.etkinIstekSayisi(), 0);
  }

  // An owner that goes away cancels its request at once; the coroutine ends
  // with a cancelled error from the event loop.
  void sahibiGidenIstekIptalEdilir() {
    DenemeSunucusu sunucu;
    sunucu.cevapla = [](QTcpSocket *, const GelenIstek &, int) {};
    HttpAktarim aktarim;
    auto sahip = std::make_unique<QObject>();
    auto is = aktarim.gonder(istek(sunucu.adres() + "/uzun", "POST", "{\"a\":1}"), sahip.get());
    // Waits until the server holds the whole request, so the cancel hits one that is truly under
    // way.
    QTRY_COMPARE(sunucu.istekler.size(), 1);
    sahip.reset();
    // Checked with no turn of the event loop in between: destroying the owner has to drop the
    // request synchronously.
    QCOMPARE(aktarim.etkinIstekSayisi(), 0);
    auto h = hataYakala<AgHatasi>(std::move(is));
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::Diger);
  }

  // TLS against a loopback server whose self-signed certificate only this
  // test trusts; without that trust the handshake fails as a TLS error.
  void tlsKendiSertifikasiyla() {
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) QSKIP("openssl yok");
    QTemporaryDir dizin;
    QProcess p;
    // -nodes leaves the key without a passphrase, so QSslKey can read it as it is. The
    // subjectAltName lists both the name and the IP address, because the loop below connects by
    // each of them.
    p.start(QStringLiteral("openssl"),
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
             "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", dizin.filePath("k.pem"),
             "-out", dizin.filePath("s.pem")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QFile sf(dizin.filePath("s.pem")), kf(dizin.filePath("k.pem"));
    QVERIFY(sf.open(QIODevice::ReadOnly) && kf.open(QIODevice::ReadOnly));
    const QByteArray pem = sf.readAll();
    QSslConfiguration ayar = QSslConfiguration::defaultConfiguration();
    ayar.setLocalCertificate(QSslCertificate(pem));
    ayar.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
    auto *dinleyici = new QSslServer;
    dinleyici->setSslConfiguration(ayar);
    DenemeSunucusu sunucu(dinleyici);
    sunucu.cevapla = [](QTcpSocket *s, const GelenIstek &g, int) { DenemeSunucusu::yaz(s, 200, g.govde); };

    HttpAktarim guvenen;
    // The self-signed certificate serves as its own root, so the PEM the server presents is also
    // the one to trust.
    guvenen.sertifikalarAyarla(pem);
    for (const char *makine : {"localhost", "127.0.0.1"}) {
      const HttpCevabi c =
          bekle(guvenen.gonder(istek(sunucu.adres("https", makine) + "/t", "POST", "{\"g\":1}")));
      QCOMPARE(c.govde, QByteArray("{\"g\":1}"));
    }
    // A second transport without the added certificate, against the same server.
    HttpAktarim sistem;
    auto h = hataYakala<AgHatasi>(sistem.gonder(istek(sunucu.adres("https", "localhost") + "/t")));
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::Tls);
  }
};

// Runs with a QCoreApplication, enough for the event loop and sockets. The moc output is included
// below because classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(HttpAktarimTesti)
#include "tst_http_aktarim.moc"
