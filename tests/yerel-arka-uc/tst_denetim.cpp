// The control interface of the stand-in and its behaviour under bad input:
// malformed requests, slow clients, oversized bodies, raw HTTP details.
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>

#include "yerel_arka_uc.h"

namespace {

const char *kDenetimSenaryo = R"({
  "ayarlar": {"istek_suresi_ms": 400},
  "rpc": {"ping": {"cevap": "pong"}},
  "tablolar": {"olaylar": [{"id": 1, "ad": "ilk"}]}
})";

// Sends raw bytes and reads until the server closes or `bekleme` ms pass.
// `arada` runs after each piece (a control call answered: the server has
// read the piece by then, so the next one arrives in a read of its own).
QByteArray hamIstek(quint16 port, const QList<QByteArray> &parcalar, int bekleme = 5000,
                    const std::function<void()> &arada = {}) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, port);
  // No connection also gives an empty result, the same as a dropped one. aksaklikKopar() therefore
  // checks the recorded requests as well.
  if (!s.waitForConnected(5000)) return {};
  for (const QByteArray &p : parcalar) {
    s.write(p);
    s.waitForBytesWritten(2000);
    if (arada) arada();
  }
  QByteArray gelen;
  QElapsedTimer sure;
  sure.start();
  // Waits in slices of 100 ms, so that a close by the server or the end of `bekleme` is noticed
  // soon even when no bytes come.
  while (sure.elapsed() < bekleme && s.state() == QAbstractSocket::ConnectedState) {
    if (s.waitForReadyRead(100)) gelen += s.readAll();
  }
  // Bytes that arrived together with the close are still in the buffer after the loop has ended;
  // without this read the end of an answer could be lost.
  gelen += s.readAll();
  return gelen;
}

}  // namespace

class TstDenetim : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  // Builds a raw request with the API key. A null `govde` leaves Content-Length out, while an
  // empty but non-null one sends a length of 0. `ek` must hold complete header lines, each with
  // its own \r\n, because it is put in as it is before the blank line.
  QByteArray istekSatiri(const QByteArray &yontem, const QByteArray &yol, const QByteArray &govde = {},
                         const QByteArray &ek = {}) {
    return yontem + ' ' + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + sunucu->anahtar().toLatin1() +
           "\r\n" + ek +
           (govde.isNull() ? QByteArray() : "Content-Length: " + QByteArray::number(govde.size()) + "\r\n") +
           "\r\n" + govde;
  }

 private Q_SLOTS:
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kDenetimSenaryo));
    QVERIFY(sunucu->calisiyor());
  }
  void init() {
    sunucu->senaryoYukle(json::ayristir(kDenetimSenaryo));
    sunucu->istekleriTemizle();
  }

  // Three kinds of request show how the record is kept: the query apart from the path, header
  // names in lower case, a JSON body as parsed JSON, a text body as a string and a missing body as
  // null.
  void isteklerKaydedilir() {
    sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping?x=1"), R"({"a":[1,2]})", {{"X-Cihaz", "C-1"}});
    sunucu->iste("POST", QStringLiteral("/storage/v1/object/kova/yol.txt"), "düz metin",
                 {{"Content-Type", "text/plain"}});
    sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar?ad=eq.ilk"));
    const Json k = sunucu->istekler();
    QCOMPARE(k.size(), 3u);
    QCOMPARE(k[0]["yontem"], Json("POST"));
    QCOMPARE(k[0]["yol"], Json("/rest/v1/rpc/ping"));
    QCOMPARE(k[0]["sorgu"], Json("x=1"));
    QCOMPARE(k[0]["govde"], json::ayristir(R"({"a":[1,2]})"));
    QCOMPARE(k[0]["basliklar"]["x-cihaz"], Json("C-1"));
    QCOMPARE(json::metin(k[0]["basliklar"]["apikey"]), sunucu->anahtar());
    QCOMPARE(k[1]["govde"], Json("düz metin"));
    QCOMPARE(k[2]["yontem"], Json("GET"));
    QCOMPARE(k[2]["sorgu"], Json("ad=eq.ilk"));
    QVERIFY(k[2]["govde"].is_null());
    // The filter matches a part of the path: of the three requests, just the first has "/rpc/" in
    // it.
    QCOMPARE(sunucu->isteklerYolu(QStringLiteral("/rpc/")).size(), 1u);
    // Control calls are not recorded; deleting empties the list.
    sunucu->istekleriTemizle();
    QCOMPARE(sunucu->istekler(), Json::array());
  }

  void denetimAnahtarGerekir() {
    HttpYaniti y = sunucu->iste("GET", QStringLiteral("/_denetim/istekler"));
    QCOMPARE(y.durum, 401);
    y = sunucu->iste("GET", QStringLiteral("/_denetim/istekler"), {}, {{"x-denetim", "yanlis"}});
    QCOMPARE(y.durum, 401);
    // The ordinary API key does not open the control interface. Had this scenario been taken, its
    // empty "rpc" would have removed "ping", which the last check would show.
    y = sunucu->iste("POST", QStringLiteral("/_denetim/senaryo"), R"({"rpc":{}})",
                     {{"x-denetim", sunucu->anahtar().toLatin1()}});
    QCOMPARE(y.durum, 401);
    // The scenario is untouched.
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").json(), Json("pong"));
  }

  // The same scenario laid again after a write of any kind is as it was
  // before the write, also when asked at the same clock (a lay after reads
  // alone may keep what stands, so every write must count); the clock asked
  // for with "?saat_farki_s" is the one its seeds are laid at.
  void ayniSenaryoYazilaniGeriAlir_data() {
    QTest::addColumn<QString>("yazim");
    QTest::newRow("tablo satırı") << "tablo";
    QTest::newRow("ağaç") << "agac";
    QTest::newRow("konulan cevap") << "cevap";
    QTest::newRow("aksaklık") << "aksaklik";
    QTest::newRow("depodaki nesne") << "depo";
    QTest::newRow("yalnız okuma") << "okuma";
  }
  void ayniSenaryoYazilaniGeriAlir() {
    QFETCH(QString, yazim);
    // One text is used for all the lays, so the server is given the same scenario each time and
    // any difference comes from the clock or the write.
    const QByteArray metin = R"({"rpc": {"ping": {"cevap": "pong"}},
      "agac": {"a": {"b": 1}},
      "depolar": [{"ad": "kova", "acik": true}],
      "tablolar": {"olaylar": [{"id": 1, "ad": "ilk", "an": {"$simdi": 0}}]}})";
    const QByteArray anahtar = sunucu->denetimAnahtari().toLatin1();
    // `fark` is in seconds: 86400 lays the seeds one day ahead, 0 at the present time.
    const auto ser = [&](qint64 fark) {
      return sunucu->iste("POST", QStringLiteral("/_denetim/senaryo?saat_farki_s=%1").arg(fark), metin,
                          {{"x-denetim", anahtar}});
    };
    const auto olaylar = [&] {
      return sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar?order=id")).json();
    };
    // The state right after a lay: one row, a/b at 1, "ping" answering "pong" and no object in the
    // bucket. The bucket is public, so the 400 on the last line means the object is missing, not
    // that access is refused.
    const auto yerinde = [&] {
      QCOMPARE(olaylar().size(), 1u);
      QCOMPARE(sunucu->agac(QStringLiteral("a/b")), Json(1));
      const HttpYaniti p = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}");
      QCOMPARE(p.durum, 200);
      QCOMPARE(p.json(), Json("pong"));
      QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/public/kova/x.txt")).durum, 400);
    };
    // A day ahead: the seeds are laid at that clock.
    QCOMPARE(ser(86400).durum, 200);
    const qint64 gun = QDateTime::currentMSecsSinceEpoch() + 86400000LL;
    // 86400 s is 86400000 ms. The two minutes of tolerance cover the time between the lay and this
    // reading of the clock.
    QVERIFY2(std::abs(qint64(olaylar()[0]["an"].get<double>()) - gun) < 120000, olaylar().dump().c_str());
    // Same text but another clock: the seeds must move back to now, so an unchanged text alone is
    // no reason to keep what stands.
    QCOMPARE(ser(0).durum, 200);
    QVERIFY(std::abs(qint64(olaylar()[0]["an"].get<double>()) - QDateTime::currentMSecsSinceEpoch()) <
            120000);
    yerinde();
    // A failed QCOMPARE inside the lambda returns from the lambda alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed()) return;
    if (yazim == QLatin1String("tablo")) {
      // This and the other writes, except the fault, are read back at once; otherwise a write that
      // did nothing would let the later checks pass for the wrong reason.
      sunucu->gercekZamanliEkle(json::ayristir(R"({"tablo":"olaylar","tur":"INSERT","kayit":{"id":2}})"));
      QCOMPARE(olaylar().size(), 2u);
    } else if (yazim == QLatin1String("agac")) {
      QCOMPARE(sunucu->rpc(QStringLiteral("web_yaz"), json::ayristir(R"({"adimlar":[{"a/b":2}]})")).durum,
               204);
      QCOMPARE(sunucu->agac(QStringLiteral("a/b")), Json(2));
    } else if (yazim == QLatin1String("cevap")) {
      sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"ping","cevap":"başka"})"));
      QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").json(), Json("başka"));
    } else if (yazim == QLatin1String("aksaklik")) {
      // The fault is left waiting on purpose. If it outlived the next lay, the "ping" in yerinde()
      // would get the 502 instead of its 200.
      sunucu->aksaklik(json::ayristir(R"({"durum":502,"govde":"<html></html>","adet":1,"icerir":"ping"})"));
    } else if (yazim == QLatin1String("depo")) {
      QCOMPARE(sunucu
                   ->iste("POST", QStringLiteral("/storage/v1/object/kova/x.txt"), "metin",
                          {{"Content-Type", "text/plain"}})
                   .durum,
               200);
      QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/public/kova/x.txt")).durum, 200);
    } else {
      // Reads alone, the case in which the server may keep what stands; the result must look the
      // same either way.
      yerinde();
    }
    // Same text and same clock as the lay before the write, so just the write itself can make the
    // server lay the scenario anew.
    QCOMPARE(ser(0).durum, 200);
    yerinde();
  }

  void gercekZamanliSatirTabloyaYazilir() {
    // The three kinds of change go through one call: INSERT and UPDATE bring the new row in
    // "kayit", while DELETE has just "eski", whose id names the row to go.
    sunucu->gercekZamanliEkle(
        json::ayristir(R"({"tablo":"olaylar","tur":"INSERT","kayit":{"id":2,"ad":"ikinci"}})"));
    sunucu->gercekZamanliEkle(json::ayristir(
        R"({"tablo":"olaylar","tur":"UPDATE","kayit":{"id":1,"ad":"değişti"},"eski":{"id":1}})"));
    HttpYaniti y = sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar?order=id"));
    QCOMPARE(y.json(), json::ayristir(R"([{"id":1,"ad":"değişti"},{"id":2,"ad":"ikinci"}])"));
    sunucu->gercekZamanliEkle(json::ayristir(R"({"tablo":"olaylar","tur":"DELETE","eski":{"id":2}})"));
    y = sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar?select=id"));
    QCOMPARE(y.json(), json::ayristir(R"([{"id":1}])"));
  }

  void aksaklikGecikme() {
    sunucu->aksaklik(json::ayristir(R"({"gecikme_ms": 600, "adet": 2})"));
    QElapsedTimer sure;
    sure.start();
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").json(), Json("pong"));
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").json(), Json("pong"));
    // Two delayed answers take 2 x 600 = 1200 ms; the bound is 50 ms lower to allow for timer
    // inaccuracy.
    QVERIFY2(sure.elapsed() >= 1150, qPrintable(QString::number(sure.elapsed())));
    // The third answer is not delayed: 2 s leaves room for a loaded machine.
    sure.restart();
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").json(), Json("pong"));
    QVERIFY(sure.elapsed() < 2000);
  }

  void ilkCagrilaraCevap() {
    // Two calls get the short-lived answer, then the scenario's answer is back.
    sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"ping","adet":2,"cevap":"geçici"})"));
    const QString yol = QStringLiteral("/rest/v1/rpc/ping");
    QCOMPARE(sunucu->iste("POST", yol, "{}").json(), Json("geçici"));
    QCOMPARE(sunucu->iste("POST", yol, "{}").json(), Json("geçici"));
    QCOMPARE(sunucu->iste("POST", yol, "{}").json(), Json("pong"));
    // Only matching calls use it up; with nothing behind it the name is unknown again.
    sunucu->cevapAyarla(json::ayristir(
        R"({"tur":"rpc","ad":"kisa","adet":1,"arguman":{"x":1},"hata":{"message":"bir kez"}})"));
    const QString kisa = QStringLiteral("/rest/v1/rpc/kisa");
    QCOMPARE(sunucu->iste("POST", kisa, R"({"x":2})").durum, 404);
    HttpYaniti y = sunucu->iste("POST", kisa, R"({"x":1})");
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["message"], Json("bir kez"));
    QCOMPARE(sunucu->iste("POST", kisa, R"({"x":1})").durum, 404);
  }

  // A write's answer can put the next read's answer first.
  void sonrakiCevaplar() {
    // The answers under "sonra" take effect when "yaz" is answered, not when they are set, hence
    // the "pong" in between. The entry with just an "ad" is incomplete and must not keep the one
    // before it from working.
    sunucu->cevapAyarla(json::ayristir(R"({"tur":"rpc","ad":"yaz","adet":1,"cevap":true,
        "sonra":{"cevaplar":[{"tur":"rpc","ad":"ping","cevap":"yazıldıktan sonra"}, {"ad":"eksik"}]}})"));
    const QString ping = QStringLiteral("/rest/v1/rpc/ping");
    QCOMPARE(sunucu->iste("POST", ping, "{}").json(), Json("pong"));
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/yaz"), "{}").json(), Json(true));
    QCOMPARE(sunucu->iste("POST", ping, "{}").json(), Json("yazıldıktan sonra"));
  }

  void aksaklikDurum() {
    // An HTML body as a gateway would send it: it must arrive unchanged, and reading it as JSON
    // must give a discarded value, not an exception.
    sunucu->aksaklik(json::ayristir(R"({"durum": 502, "govde": "<html>bad gateway</html>", "adet": 2})"));
    for (int i = 0; i < 2; ++i) {
      const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}");
      QCOMPARE(y.durum, 502);
      QCOMPARE(y.govde, QByteArray("<html>bad gateway</html>"));
      QVERIFY(y.json().is_discarded());
    }
    // Control calls do not use up the failures, and after them all is well.
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
  }

  void aksaklikKopar() {
    // Over a raw socket: the connection closes and not a byte of answer comes.
    sunucu->aksaklik(json::ayristir(R"({"kopar": true, "adet": 1})"));
    // A raw socket does not repeat a request, so one drop is enough here and the missing answer
    // can be seen directly.
    const QByteArray gelen = hamIstek(sunucu->port(), {istekSatiri("POST", "/rest/v1/rpc/ping", "{}")}, 5000);
    QCOMPARE(gelen, QByteArray());
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
    // The dropped request was still recorded.
    QCOMPARE(sunucu->isteklerYolu(QStringLiteral("/rpc/ping")).size(), 2u);
  }

  void aksaklikKoparQtIstemcisi() {
    // Qt resends once on a kept-alive connection that closed without an answer.
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
    // One drop for the first sending and one for Qt's resend; with "adet" 1 the resend would be
    // answered and the failure hidden.
    sunucu->aksaklik(json::ayristir(R"({"kopar": true, "adet": 2})"));
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}");
    // No status line arrived, so the status is 0 and the failure shows in agHatasi alone.
    QCOMPARE(y.durum, 0);
    QVERIFY(y.agHatasi != 0);
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
  }

  void bilinmeyenYollar_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<int>("durum");
    QTest::newRow("kök") << "/" << 404;
    QTest::newRow("bilinmeyen hizmet") << "/graphql/v1" << 404;
    QTest::newRow("bilinmeyen auth yolu") << "/auth/v1/bilinmez" << 404;
    QTest::newRow("bilinmeyen depo yolu") << "/storage/v1/yok" << 404;
    QTest::newRow("bilinmeyen denetim") << "/_denetim/yok" << 404;
  }
  void bilinmeyenYollar() {
    QFETCH(QString, yol);
    QFETCH(int, durum);
    // The control key goes along in all rows, as "/_denetim/yok" would otherwise end at 401 before
    // its path is looked at.
    const HttpYaniti y = sunucu->iste("GET", yol, {}, {{"x-denetim", sunucu->denetimAnahtari().toLatin1()}});
    QCOMPARE(y.durum, durum);
    QVERIFY(y.json().is_object());
  }

  void onUcus() {
    // A browser's preflight carries no key, so both key headers are sent empty; the server has to
    // answer before any key check and name "apikey" among the allowed headers.
    const HttpYaniti y =
        sunucu->iste("OPTIONS", QStringLiteral("/rest/v1/rpc/ping"), {},
                     {{"Origin", "http://localhost"},
                      {"Access-Control-Request-Method", "POST"},
                      {"Access-Control-Request-Headers", "apikey,authorization,content-type"},
                      {"apikey", ""},
                      {"authorization", ""}});
    QCOMPARE(y.durum, 204);
    QCOMPARE(y.baslik("access-control-allow-origin"), QByteArray("*"));
    QVERIFY(y.baslik("access-control-allow-headers").contains("apikey"));
  }

  void yavasIstemciZamanAsimi() {
    // Half a request line and then nothing: answered 408 and closed, not held forever.
    QElapsedTimer sure;
    sure.start();
    const QByteArray gelen =
        hamIstek(sunucu->port(), {"POST /rest/v1/rpc/ping HTTP/1.1\r\nHost: x\r\nContent-Le"}, 8000);
    QVERIFY2(gelen.startsWith("HTTP/1.1 408"), gelen.constData());
    // hamIstek() returns early just when the server closes, so less than 7000 ms out of 8000 shows
    // that the server ended the connection and not the client's patience.
    QVERIFY(sure.elapsed() < 7000);
    // A body shorter than its Content-Length as well.
    const QByteArray eksik = hamIstek(
        sunucu->port(),
        {istekSatiri("POST", "/rest/v1/rpc/ping", "{}").replace("Content-Length: 2", "Content-Length: 20")},
        8000);
    QVERIFY2(eksik.startsWith("HTTP/1.1 408"), eksik.constData());
    // Meanwhile others are served.
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
  }

  void bozukIstekler_data() {
    QTest::addColumn<QByteArray>("ham");
    QTest::addColumn<QByteArray>("durumSatiri");
    QTest::newRow("çöp") << QByteArray("\x01\x02\x03 merhaba\r\n\r\n") << QByteArray("HTTP/1.1 400");
    QTest::newRow("sürümsüz satır") << QByteArray("GET /rest/v1/x\r\n\r\n") << QByteArray("HTTP/1.1 400");
    QTest::newRow("iki nokta yok") << QByteArray("GET /rest/v1/x HTTP/1.1\r\nbozukbaslik\r\n\r\n")
                                   << QByteArray("HTTP/1.1 400");
    QTest::newRow("sayı olmayan uzunluk")
        << QByteArray("POST /rest/v1/rpc/ping HTTP/1.1\r\nContent-Length: abc\r\n\r\n")
        << QByteArray("HTTP/1.1 400");
    // Just the length is announced and no body follows: the 413 must come from the header alone,
    // without waiting for 60 million bytes.
    QTest::newRow("çok büyük gövde")
        << QByteArray("POST /rest/v1/rpc/ping HTTP/1.1\r\nContent-Length: 60000000\r\n\r\n")
        << QByteArray("HTTP/1.1 413");
    // The header has no closing blank line, so the server must refuse by the amount received so
    // far and not wait for the end.
    QTest::newRow("çok büyük başlık")
        << QByteArray("GET /rest/v1/x HTTP/1.1\r\nX-Uzun: ") + QByteArray(70000, 'a')
        << QByteArray("HTTP/1.1 431");
    // A chunk size is a hexadecimal number; "zz" is none, so the body cannot be read any further.
    QTest::newRow("bozuk parça")
        << QByteArray("POST /rest/v1/rpc/ping HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n")
        << QByteArray("HTTP/1.1 400");
  }
  void bozukIstekler() {
    QFETCH(QByteArray, ham);
    QFETCH(QByteArray, durumSatiri);
    const QByteArray gelen = hamIstek(sunucu->port(), {ham}, 5000);
    QVERIFY2(gelen.startsWith(durumSatiri), gelen.left(200).constData());
    // A bad request may cost its own connection but not the server: a normal call must work
    // straight after.
    QCOMPARE(sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}").durum, 200);
  }

  void parcaliGovdeVeKaliciBaglanti() {
    // Two requests on one connection, the first with a chunked body sent in pieces.
    const QByteArray a =
        "POST /rest/v1/rpc/ping HTTP/1.1\r\nHost: x\r\napikey: " + sunucu->anahtar().toLatin1() +
        "\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The chunks are "{" with size 1, "}" with size 1 and an extension after the semicolon, then
    // size 0 as the end, which makes the body "{}". The second request asks for the connection to
    // be closed, so hamIstek() returns without using up its 5000 ms. The control call after each
    // piece is made for its round trip; its result is not used.
    const QByteArray gelen =
        hamIstek(sunucu->port(),
                 {a, "1\r\n{\r\n", "1;uzanti=1\r\n}\r\n0\r\n\r\n",
                  istekSatiri("GET", "/rest/v1/olaylar?select=ad", {}, "Connection: close\r\n")},
                 5000, [this] { sunucu->agac(QStringLiteral("yok")); });
    QCOMPARE(gelen.count("HTTP/1.1 200"), 2);
    QVERIFY(gelen.contains("\"pong\""));
    QVERIFY(gelen.contains(R"([{"ad":"ilk"}])"));
    // The recorded body is the joined one, an empty object, free of chunk sizes and the extension.
    QCOMPARE(sunucu->isteklerYolu(QStringLiteral("/rpc/ping"))[0]["govde"], Json::object());
  }

  void bozukJsonVeriyiBozmaz() {
    // Cut-off JSON is tried on a table, a procedure and the control interface. The table must be
    // unchanged at the end, so neither half a row nor half a scenario was taken.
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/olaylar"), "{\"id\":");
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["message"], Json("Empty or invalid json"));
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/web_yaz"), "[1,2");
    QCOMPARE(y.json()["code"], Json("PGRST102"));
    y = sunucu->iste("POST", QStringLiteral("/_denetim/senaryo"), "{",
                     {{"x-denetim", sunucu->denetimAnahtari().toLatin1()}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/rest/v1/olaylar")).json(),
             json::ayristir(R"([{"id":1,"ad":"ilk"}])"));
  }

  void surumBasligiYansitilir() {
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/ping"), "{}",
                                      {{"X-Supabase-Api-Version", "2024-01-01"}});
    // The version is given back as the client sent it, so a client can compare it with its own.
    QCOMPARE(y.baslik("x-supabase-api-version"), QByteArray("2024-01-01"));
  }
};

// Sockets and timers need an event loop but no GUI, so the test can run without a display.
QTEST_GUILESS_MAIN(TstDenetim)
#include "tst_denetim.moc"
