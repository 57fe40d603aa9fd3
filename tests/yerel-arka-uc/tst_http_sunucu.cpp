// The stand-in's HTTP server on its own, over real sockets: chunked bodies
// read piece by piece, and a slow chunked body that is cut off at its limit on
// the wire while other connections are served at once.
#include <QTcpSocket>
#include <QtTest>
#include <memory>

#include "http_sunucu.h"

namespace {

// A connection that collects what the server sends until it closes.
class Istemci {
 public:
  explicit Istemci(quint16 port) {
    QObject::connect(&s_, &QTcpSocket::readyRead, [this] { alinan_ += s_.readAll(); });
    QObject::connect(&s_, &QTcpSocket::disconnected, [this] { kapandi_ = true; });
    s_.connectToHost(QHostAddress::LocalHost, port);
    s_.waitForConnected(5000);
  }
  void yaz(const QByteArray &b) {
    s_.write(b);
    s_.flush();
  }
  QTcpSocket &soket() { return s_; }
  const QByteArray &alinan() const { return alinan_; }
  bool kapandi() const { return kapandi_; }
  // Answers received so far: their bodies, in order.
  QList<QByteArray> govdeler() const {
    QList<QByteArray> sonuc;
    qsizetype konum = 0;
    for (;;) {
      const qsizetype son = alinan_.indexOf("\r\n\r\n", konum);
      if (son < 0) break;
      const QByteArray bas = alinan_.mid(konum, son - konum).toLower();
      const qsizetype u = bas.indexOf("content-length: ");
      const qsizetype uzunluk = u < 0 ? 0 : bas.mid(u + 16, bas.indexOf('\r', u) - u - 16).toLongLong();
      if (alinan_.size() < son + 4 + uzunluk) break;
      sonuc << alinan_.mid(son + 4, uzunluk);
      konum = son + 4 + uzunluk;
    }
    return sonuc;
  }

 private:
  QTcpSocket s_;
  QByteArray alinan_;
  bool kapandi_ = false;
};

const QByteArray kParcaliBas =
    "POST /yanki HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";

}  // namespace

class TstHttpSunucu : public QObject {
  Q_OBJECT
  std::unique_ptr<HttpSunucu> sunucu_;

 private Q_SLOTS:
  void initTestCase() {
    // Every answer repeats the body it received.
    sunucu_ = std::make_unique<HttpSunucu>(
        [](const HttpIstek &i) {
          HttpCevap c;
          c.govde = i.govde;
          return c;
        },
        [](QTcpSocket *s) { s->abort(); });
    sunucu_->enBuyukGovde = 4096;
    sunucu_->enBuyukParcaliTel = 8192;
    sunucu_->enBuyukParcaSatiri = 256;
    // Long enough that only the size limits end a request here.
    sunucu_->istekSuresiMs = 120000;
    QVERIFY(sunucu_->dinle(0));
  }

  // A chunked body with extensions and trailers is the same whether it
  // arrives at once or byte by byte, and the request after it on the same
  // connection is read as well.
  void parcaliGovde_data() {
    QTest::addColumn<int>("adim");
    QTest::newRow("bir kerede") << 0;
    QTest::newRow("bayt bayt") << 1;
    QTest::newRow("yedişer bayt") << 7;
  }
  void parcaliGovde() {
    QFETCH(int, adim);
    const QByteArray ham = kParcaliBas + "5;ad=deger\r\nmerha\r\n2\r\nba\r\n0\r\nX-Son: 1\r\n\r\n" +
                           "POST /ikinci HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 3\r\n\r\ncay";
    Istemci i(sunucu_->port());
    if (adim == 0) {
      i.yaz(ham);
    } else {
      for (qsizetype k = 0; k < ham.size(); k += adim) {
        i.yaz(ham.mid(k, adim));
        // Each piece reaches the server on its own.
        QVERIFY(i.soket().waitForBytesWritten(5000) || i.soket().bytesToWrite() == 0);
        QCoreApplication::processEvents();
      }
    }
    QTRY_COMPARE_WITH_TIMEOUT(i.govdeler().size(), 2, 10000);
    QCOMPARE(i.govdeler()[0], QByteArray("merhaba"));
    QCOMPARE(i.govdeler()[1], QByteArray("cay"));
    QVERIFY(!i.kapandi());
  }

  // Bad framing is refused.
  void bozukParcalar_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QByteArray>("durum");
    QTest::newRow("boy değil") << QByteArray("zz\r\n") << QByteArray("400");
    QTest::newRow("veri sonu eksik") << QByteArray("2\r\nabX\r\n0\r\n\r\n") << QByteArray("400");
    QTest::newRow("çözülmüş boy sınırın üstünde") << QByteArray("1001\r\n") << QByteArray("413");
    QTest::newRow("boy satırı çok uzun") << "1;" + QByteArray(300, 'e') + "\r\n" << QByteArray("400");
  }
  void bozukParcalar() {
    QFETCH(QByteArray, govde);
    QFETCH(QByteArray, durum);
    Istemci i(sunucu_->port());
    i.yaz(kParcaliBas + govde);
    QTRY_VERIFY_WITH_TIMEOUT(i.kapandi(), 10000);
    QVERIFY2(i.alinan().startsWith("HTTP/1.1 " + durum), i.alinan().constData());
  }

  // Tiny chunks with long extensions, sent slowly: the decoded body stays
  // small, but the bytes on the wire reach their limit and the request is cut
  // there. Meanwhile another connection is answered at once.
  void yavasParcaliGovdeKesilir() {
    Istemci yavas(sunucu_->port());
    yavas.yaz(kParcaliBas);
    const QByteArray parca = "1;" + QByteArray(200, 'e') + "\r\na\r\n";
    qint64 gonderilen = 0;
    auto parcaGonder = [&] {
      yavas.yaz(parca);
      gonderilen += parca.size();
      yavas.soket().waitForBytesWritten(5000);
      QCoreApplication::processEvents();
    };
    // Half the limit goes in first.
    while (gonderilen < sunucu_->enBuyukParcaliTel / 2) parcaGonder();

    Istemci paralel(sunucu_->port());
    paralel.yaz("POST /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\n\r\nping");
    QTRY_COMPARE_WITH_TIMEOUT(paralel.govdeler().size(), 1, 10000);
    QCOMPARE(paralel.govdeler()[0], QByteArray("ping"));
    QVERIFY(!yavas.kapandi());
    QVERIFY(yavas.alinan().isEmpty());

    // The rest, piece by piece, until the server answers; bounded in case it
    // never does.
    while (!yavas.kapandi() && yavas.alinan().isEmpty() && gonderilen < 64 * sunucu_->enBuyukParcaliTel)
      parcaGonder();
    QTRY_VERIFY_WITH_TIMEOUT(yavas.kapandi(), 10000);
    QVERIFY2(yavas.alinan().startsWith("HTTP/1.1 413"), yavas.alinan().left(40).constData());
    // Cut at the limit, give or take the pieces in flight when it came.
    QVERIFY2(gonderilen > sunucu_->enBuyukParcaliTel, qPrintable(QString::number(gonderilen)));
    QVERIFY2(gonderilen <= sunucu_->enBuyukParcaliTel + 64 * parca.size(),
             qPrintable(QString::number(gonderilen)));
    // And the server goes on serving.
    Istemci sonra(sunucu_->port());
    sonra.yaz("GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(sonra.govdeler().size(), 1, 10000);
  }

  void cleanupTestCase() { sunucu_.reset(); }
};

QTEST_GUILESS_MAIN(TstHttpSunucu)
#include "tst_http_sunucu.moc"
