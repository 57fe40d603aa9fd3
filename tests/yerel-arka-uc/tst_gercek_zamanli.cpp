// The stand-in's realtime socket, spoken to over a real WebSocket the way a
// Phoenix 1.0.0 client does.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <functional>
#include <memory>

#include "yerel_arka_uc.h"

// QCOMPARE would try Qt's own overloads on Json and not compile. This file's
// own form, also where a file built beside it brought the shared one.
#undef JSON_ESIT
// Copies both sides once, so arguments with side effects run a single time, and prints both on
// failure. QVERIFY2 returns from the enclosing function, so use it only in functions returning
// void. A braced list with commas has to sit inside parentheses, as in Json({{"id", 7}}), or the
// preprocessor splits it into several arguments.
#define JSON_ESIT(gercek, beklenen)                               \
  do {                                                            \
    const Json g_ = (gercek);                                     \
    const Json b_ = (beklenen);                                   \
    QVERIFY2(g_ == b_, (g_.dump() + " != " + b_.dump()).c_str()); \
  } while (false)

namespace {

// Must stay equal to the user id in senaryo(), so that the hand-made tokens name a user who exists
// there.
const char *kKullaniciId = "6f1c2b7e-0d3a-4c55-9a1e-2f4b8c9d0e11";

// The address and password here are the ones oturumAc sends, so change them together. "siparisler"
// is the table under test, while "nobet" serves only nobetKatil and nobetBekle. A token lifetime
// of 3600 seconds keeps tokens from expiring in the middle of a test that does not shorten it.
Json senaryo() {
  return Json::parse(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "6f1c2b7e-0d3a-4c55-9a1e-2f4b8c9d0e11", "email": "kasa@velnora.test",
                      "sifre": "gizli-sifre-1", "app_metadata": {}, "user_metadata": {}}],
    "tablolar": {"siparisler": [], "nobet": []}
  })");
}

// One WebSocket with everything it received, in order.
class SoketIstemcisi {
 public:
  // The signals are connected before open(), so no frame can be missed. open() returns at once,
  // and frames arrive only while an event loop runs, in practice inside the waits below. The
  // lambdas hold `this`, so the object has to stay where it was built.
  explicit SoketIstemcisi(const QUrl &adres) {
    QObject::connect(&soket, &QWebSocket::textMessageReceived,
                     [this](const QString &m) { gelenler.push_back(json::ayristir(m.toUtf8())); });
    QObject::connect(&soket, &QWebSocket::disconnected, [this] { koptu = true; });
    soket.open(adres);
  }
  // The wait ends on a connection or on a drop, so a refused socket does not use up the full
  // timeout. The second state check is what tells the two apart. Call it before sending anything.
  bool bagli(int ms = 10000) {
    return QTest::qWaitFor([this] { return soket.state() == QAbstractSocket::ConnectedState || koptu; },
                           ms) &&
           soket.state() == QAbstractSocket::ConnectedState;
  }
  // Sends the message exactly as given, with no ref added.
  void yolla(const Json &m) { soket.sendTextMessage(QString::fromUtf8(json::yaz(m))); }
  // Numbers each message per socket, "1", then "2" and so on, and returns that ref; pass it to
  // cevap() to get the matching reply. "join_ref" is left out altogether when `joinRef` is empty.
  QString yolla(const QString &konu, const QString &olay, const Json &yuk, const QString &joinRef = {}) {
    const QString ref = QString::number(++sayac);
    Json m = {{"topic", json::ss(konu)}, {"event", json::ss(olay)}, {"payload", yuk}, {"ref", json::ss(ref)}};
    if (!joinRef.isEmpty()) m["join_ref"] = json::ss(joinRef);
    yolla(m);
    return ref;
  }
  // The first not yet taken frame that matches; taken out of the queue.
  Json al(const std::function<bool(const Json &)> &uyan, int ms = 10000) {
    // Stays null when the time runs out, so callers check is_object() on the result to learn
    // whether a frame came.
    Json bulunan;
    (void)QTest::qWaitFor(
        [&] {
          // Every poll scans the whole queue from the oldest frame. Frames that do not match stay
          // for a later al() or sayi(), so tests may take messages in a different order from their
          // arrival.
          for (auto it = gelenler.begin(); it != gelenler.end(); ++it) {
            if (uyan(*it)) {
              bulunan = *it;
              // Erasing invalidates the iterator, which is why the frame is copied first and the
              // search returns straight away.
              gelenler.erase(it);
              return true;
            }
          }
          return false;
        },
        ms);
    return bulunan;
  }
  // The is_object() test has to come first because value() throws on arrays, numbers and the like.
  // A missing key falls back to null instead of throwing.
  Json al(const QString &konu, const QString &olay, int ms = 10000) {
    return al(
        [&](const Json &m) {
          return m.is_object() && json::metin(m.value("topic", Json())) == konu &&
                 json::metin(m.value("event", Json())) == olay;
        },
        ms);
  }
  // Matches on the ref alone and not on the topic, which is enough because yolla() never repeats a
  // ref on one socket.
  Json cevap(const QString &ref, int ms = 10000) {
    return al(
        [&](const Json &m) {
          return m.is_object() && json::metin(m.value("event", Json())) == QLatin1String("phx_reply") &&
                 json::metin(m.value("ref", Json())) == ref;
        },
        ms);
  }
  // Counts the frames that have arrived and not been taken, without waiting. A zero therefore
  // means "nothing was sent" only after nobetBekle() has returned true.
  int sayi(const QString &konu, const QString &olay) const {
    int n = 0;
    for (const Json &m : gelenler) {
      if (m.is_object() && json::metin(m.value("topic", Json())) == konu &&
          json::metin(m.value("event", Json())) == olay)
        ++n;
    }
    return n;
  }

  QWebSocket soket;
  // Frames in order of arrival, minus those al() has taken out.
  std::vector<Json> gelenler;
  // Set once and never cleared: a client object stands for a single connection.
  bool koptu = false;
  int sayac = 0;
};

// One entry of a join's "postgres_changes" list. "*" asks for all event types. An empty filter
// leaves the key out instead of sending an empty string.
Json baglama(const QString &tablo, const QString &olay = QStringLiteral("*"), const QString &suzgec = {}) {
  Json b = {{"event", json::ss(olay)}, {"schema", "public"}, {"table", json::ss(tablo)}};
  if (!suzgec.isEmpty()) b["filter"] = json::ss(suzgec);
  return b;
}

// `baglamalar` must be an array, and an empty one joins without any table. With an empty `jeton`
// the access_token key is absent, so the join rests on the socket's apikey alone.
Json katilmaYuku(const Json &baglamalar, const QString &jeton) {
  Json yuk = {{"config",
               {{"broadcast", {{"ack", false}, {"self", false}}},
                {"presence", {{"key", ""}, {"enabled", false}}},
                {"postgres_changes", baglamalar},
                {"private", false}}}};
  if (!jeton.isEmpty()) yuk["access_token"] = json::ss(jeton);
  return yuk;
}

}  // namespace

// Each test opens its own sockets to one shared server, joins channels with katil or a raw
// phx_join, injects row changes with degistir and reads the frames back. To show that something
// was not delivered, it makes one more change on the "nobet" channel, waits for that one and then
// counts what is left in the queue, so no test has to sleep and hope.
class TstGercekZamanli : public QObject {
  Q_OBJECT

  std::unique_ptr<YerelArkaUc> arkaUc_;
  // Used only for signing in over HTTP; the realtime traffic goes through the WebSocket clients.
  QNetworkAccessManager ag_;

  // A null `apikey` drops the parameter, while an empty but non-null one would still be sent as
  // "apikey=". An empty `vsn` is dropped as well. Host and port are those of the HTTP address;
  // only the scheme changes.
  QUrl soketAdresi(const QString &apikey, const QString &vsn = QStringLiteral("1.0.0")) const {
    QUrl u(arkaUc_->adres());
    u.setScheme(QStringLiteral("ws"));
    u.setPath(QStringLiteral("/realtime/v1/websocket"));
    QUrlQuery q;
    if (!apikey.isNull()) q.addQueryItem(QStringLiteral("apikey"), apikey);
    if (!vsn.isEmpty()) q.addQueryItem(QStringLiteral("vsn"), vsn);
    u.setQuery(q);
    return u;
  }

  // Signs in as the scenario's user and blocks in a local event loop until the reply has finished.
  // An answer that is not JSON comes back as null.
  Json oturumAc() {
    QNetworkRequest istek(QUrl(arkaUc_->adres() + QStringLiteral("/auth/v1/token?grant_type=password")));
    istek.setRawHeader("apikey", arkaUc_->anahtar().toUtf8());
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *c =
        ag_.post(istek, json::yaz({{"email", "kasa@velnora.test"}, {"password", "gizli-sifre-1"}}));
    QEventLoop d;
    QObject::connect(c, &QNetworkReply::finished, &d, &QEventLoop::quit);
    d.exec();
    Json oturum = json::ayristir(c->readAll());
    // The reply belongs to the caller of post(); deleteLater() frees it once control is back in
    // the event loop.
    c->deleteLater();
    return oturum.is_discarded() ? Json() : oturum;
  }

  // Each call is a new sign-in, so the token's lifetime starts counting here.
  QString erisimJetonu() { return json::metin(oturumAc().value("access_token", Json())); }

  // Injects one row change as if the database had made it. `kayit` is the new row and `eski` the
  // old one, which is sent only when it is not null. A DELETE passes nullptr for `kayit`, which
  // goes out as a JSON null.
  void degistir(const QString &tablo, const QString &tur, const Json &kayit, const Json &eski = nullptr) {
    Json d = {{"tablo", json::ss(tablo)}, {"tur", json::ss(tur)}, {"kayit", kayit}};
    if (!eski.is_null()) d["eski"] = eski;
    arkaUc_->gercekZamanliEkle(d);
  }

  // Joins the channel that tells us when every earlier change was delivered.
  void nobetKatil(SoketIstemcisi &i) {
    // No token is needed for this channel. Call it once per socket before nobetBekle(), and only
    // after the channel under test has been joined.
    const QString ref = i.yolla(QStringLiteral("realtime:nobet"), QStringLiteral("phx_join"),
                                katilmaYuku(Json::array({baglama(QStringLiteral("nobet"))}), {}), {});
    QCOMPARE(json::metin(i.cevap(ref).value("payload", Json()).value("status", Json())),
             QStringLiteral("ok"));
    // Taking the system message as well makes sure the subscription is confirmed before any change
    // is injected.
    QVERIFY(i.al(QStringLiteral("realtime:nobet"), QStringLiteral("system")).is_object());
  }
  // Changes reach one socket in order: once this one arrived, every earlier
  // change that was going to arrive has arrived.
  bool nobetBekle(SoketIstemcisi &i) {
    // Static, so ids keep rising across tests and no two of these rows are alike.
    static int n = 0;
    degistir(QStringLiteral("nobet"), QStringLiteral("INSERT"), {{"id", ++n}});
    // The arriving frame is taken out of the queue, so the function can be called repeatedly on
    // one socket.
    return i.al(QStringLiteral("realtime:nobet"), QStringLiteral("postgres_changes")).is_object();
  }

  // Connects, joins `konu` with the bindings and takes the reply and the system message.
  Json katil(SoketIstemcisi &i, const QString &konu, const Json &baglamalar, const QString &jeton = {}) {
    // Removing the join's system message matters to erisim_jetonu and
    // jeton_suresi_dolunca_kanal_kapanir, which wait for a later "system" frame on the same topic
    // and would otherwise pick up this one. The reply is returned whatever its status; if no
    // system message comes, the call still returns after the ten second wait.
    const QString ref = i.yolla(konu, QStringLiteral("phx_join"), katilmaYuku(baglamalar, jeton), {});
    Json c = i.cevap(ref);
    i.al(konu, QStringLiteral("system"));
    return c;
  }

 private Q_SLOTS:
  void initTestCase() {
    arkaUc_ = std::make_unique<YerelArkaUc>(senaryo());
    QVERIFY(arkaUc_->calisiyor());
  }

  // Reloading also hands over erisim_suresi_s 3600 again, which undoes the one second set by
  // jeton_suresi_dolunca_kanal_kapanir.
  void init() { arkaUc_->senaryoYukle(senaryo()); }

  // "*" in the apikey column is replaced by the server's own key in the test. A null key means the
  // parameter is missing, see soketAdresi. An empty `hata` accepts any error text.
  void elSikisma_reddedilir_data() {
    QTest::addColumn<QString>("apikey");
    QTest::addColumn<QString>("vsn");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("hata");
    QTest::newRow("anahtar yok") << QString() << QStringLiteral("1.0.0") << 401
                                 << QStringLiteral("API key is missing");
    QTest::newRow("yanlis anahtar") << QStringLiteral("sb_publishable_yanlis") << QStringLiteral("1.0.0")
                                    << 401 << QStringLiteral("Invalid API key");
    QTest::newRow("vsn 2") << QStringLiteral("*") << QStringLiteral("2.0.0") << 400 << QString();
  }
  void elSikisma_reddedilir() {
    QFETCH(QString, apikey);
    QFETCH(QString, vsn);
    QFETCH(int, durum);
    QFETCH(QString, hata);
    if (apikey == QLatin1String("*")) apikey = arkaUc_->anahtar();
    // A plain TCP socket, because the test needs the HTTP status line and the JSON body of the
    // refusal itself.
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), arkaUc_->port());
    QVERIFY(s.waitForConnected(5000));
    const QUrl u = soketAdresi(apikey, vsn);
    s.write("GET " + u.path().toLatin1() + '?' + u.query(QUrl::FullyEncoded).toLatin1() +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray gelen;
    // The closing brace of the error object marks the end of the body; a closed connection ends
    // the wait too, so a bare refusal does not run into the timeout.
    QVERIFY(QTest::qWaitFor(
        [&] {
          s.waitForReadyRead(50);
          gelen += s.readAll();
          return s.state() == QAbstractSocket::UnconnectedState || gelen.contains("}");
        },
        10000));
    QVERIFY2(gelen.startsWith("HTTP/1.1 " + QByteArray::number(durum)), gelen.constData());
    // The body starts four characters past the start of the empty line, CR LF CR LF.
    Json govde = json::ayristir(gelen.mid(gelen.indexOf("\r\n\r\n") + 4));
    QVERIFY2(govde.is_object() && govde.value("error", Json()).is_string(), gelen.constData());
    if (!hata.isEmpty()) QCOMPARE(json::metin(govde["error"]), hata);
  }

  // The request arrives in pieces: the hand-over must wait for all of it
  // without consuming any, and the socket then speaks frames.
  void elSikisma_parca_parca() {
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), arkaUc_->port());
    QVERIFY(s.waitForConnected(5000));
    const QUrl u = soketAdresi(arkaUc_->anahtar());
    const QByteArray istek =
        "GET " + u.path().toLatin1() + '?' + u.query(QUrl::FullyEncoded).toLatin1() +
        " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    qsizetype yazilan = 0;
    // The cuts are absolute offsets: bytes 0 to 10 end inside the path, at "GET /realt", then 10
    // to 30, then all but the last three. Those three are LF CR LF, so the empty line that ends
    // the request is incomplete until the final write.
    for (const qsizetype kesim : {qsizetype(10), qsizetype(30), istek.size() - 3}) {
      s.write(istek.mid(yazilan, kesim - yazilan));
      // Hands the piece to the system now; otherwise several pieces could leave the buffer as one.
      s.flush();
      yazilan = kesim;
      // A control call answered: the stand-in has read this piece by then
      // (one thread reads every connection as its bytes arrive).
      arkaUc_->agac(QStringLiteral("yok"));
    }
    s.write(istek.right(3));
    QByteArray gelen;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   s.waitForReadyRead(50);
                   gelen += s.readAll();
                   return gelen.contains("\r\n\r\n") || s.state() == QAbstractSocket::UnconnectedState;
                 },
                 10000),
             gelen.constData());
    QVERIFY2(gelen.startsWith("HTTP/1.1 101"), gelen.constData());
    // The accept value is computed from the Sec-WebSocket-Key sent above, so the two literals have
    // to change together.
    QVERIFY(gelen.contains("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo="));

    // A masked text frame, as every client must send.
    const QByteArray yuk = json::yaz(
        {{"topic", "phoenix"}, {"event", "heartbeat"}, {"payload", Json::object()}, {"ref", "ilk"}});
    // Lengths up to 125 fit into the second header byte; 126 and 127 announce a longer length
    // field, which this hand-made frame does not write.
    QVERIFY(yuk.size() < 126);
    QByteArray cerceve;
    // 0x81 is the final-fragment bit plus the text opcode.
    cerceve.append(char(0x81));
    // The top bit says that the payload is masked and the other seven hold its length: 70 bytes
    // would give 0xC6.
    cerceve.append(char(0x80 | yuk.size()));
    const char maske[4] = {0x12, 0x34, 0x56, 0x78};
    cerceve.append(maske, 4);
    // Each byte is XORed with the mask byte at its index modulo 4, so byte 5 uses maske[1], 0x34.
    for (qsizetype k = 0; k < yuk.size(); ++k) cerceve.append(char(yuk[k] ^ maske[k % 4]));
    s.write(cerceve);
    // Drops the handshake answer, so that gelen[0] below is the first byte of the server's frame.
    gelen.clear();
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                   s.waitForReadyRead(50);
                   gelen += s.readAll();
                   // The ref is echoed in the reply, which makes it a marker that the frame has
                   // arrived.
                   return gelen.contains("\"ilk\"") || s.state() == QAbstractSocket::UnconnectedState;
                 },
                 10000),
             gelen.constData());
    QCOMPARE(quint8(gelen[0]), quint8(0x81));
    // Server frames are not masked, so the JSON can be read in place after skipping the frame
    // header.
    Json cevap = json::ayristir(gelen.mid(gelen.indexOf('{')));
    QCOMPARE(json::metin(cevap["event"]), QStringLiteral("phx_reply"));
    QCOMPARE(json::metin(cevap["payload"]["status"]), QStringLiteral("ok"));
  }

  void katilma_kimlikler_ve_sistem_mesaji() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString jeton = erisimJetonu();
    QVERIFY(!jeton.isEmpty());
    // Two entries on one table, one with a filter and one without, to see that each gets its own
    // id and its own echo.
    Json baglamalar = Json::array(
        {baglama(QStringLiteral("siparisler"), QStringLiteral("*"), QStringLiteral("firma=eq.F1")),
         baglama(QStringLiteral("siparisler"), QStringLiteral("DELETE"))});
    const QString ref = i.yolla(QStringLiteral("realtime:siparis-F1"), QStringLiteral("phx_join"),
                                katilmaYuku(baglamalar, jeton), QStringLiteral("1"));
    Json c = i.cevap(ref);
    QVERIFY2(c.is_object(), "katılma cevabı gelmedi");
    QCOMPARE(json::metin(c["topic"]), QStringLiteral("realtime:siparis-F1"));
    // The join was sent with join_ref "1", yet the reply is expected to leave it out.
    QVERIFY(!c.contains("join_ref"));
    QCOMPARE(json::metin(c["payload"]["status"]), QStringLiteral("ok"));
    // A reference into `c`, which has to stay unchanged while `pg` is in use.
    Json &pg = c["payload"]["response"]["postgres_changes"];
    QVERIFY(pg.is_array());
    QCOMPARE(pg.size(), size_t(2));
    // The reply lists the bindings in the order they were requested and repeats their fields.
    // Clients need that order to pair each id with its own entry.
    for (size_t k = 0; k < 2; ++k) {
      QVERIFY(pg[k]["id"].is_number_integer());
      QVERIFY(pg[k]["id"].get<qint64>() > 0);
      JSON_ESIT(pg[k]["event"], baglamalar[k]["event"]);
      JSON_ESIT(pg[k]["table"], baglamalar[k]["table"]);
      JSON_ESIT(pg[k]["schema"], baglamalar[k]["schema"]);
      // The second entry has no filter, so both sides fall back to null and an invented filter
      // would be noticed.
      JSON_ESIT(pg[k].value("filter", Json()), baglamalar[k].value("filter", Json()));
    }
    QVERIFY(pg[0]["id"] != pg[1]["id"]);

    Json sistem = i.al(QStringLiteral("realtime:siparis-F1"), QStringLiteral("system"));
    QVERIFY(sistem.is_object());
    // The system message answers no request, so its ref is null.
    QVERIFY(sistem["ref"].is_null());
    QCOMPARE(json::metin(sistem["payload"]["status"]), QStringLiteral("ok"));
    QCOMPARE(json::metin(sistem["payload"]["extension"]), QStringLiteral("postgres_changes"));
    QCOMPARE(json::metin(sistem["payload"]["message"]), QStringLiteral("Subscribed to PostgreSQL"));
    // The channel name here comes without the "realtime:" prefix of the topic.
    QCOMPARE(json::metin(sistem["payload"]["channel"]), QStringLiteral("siparis-F1"));

    // The same entry gets the same id on another channel: clients may rely on it.
    Json c2 = katil(i, QStringLiteral("realtime:ikinci"), Json::array({baglamalar[0]}), jeton);
    JSON_ESIT(c2["payload"]["response"]["postgres_changes"][0]["id"], pg[0]["id"]);
  }

  // Only the beginning of the reason is compared, because the rest may vary.
  void katilma_reddedilir_data() {
    QTest::addColumn<QString>("konu");
    QTest::addColumn<QString>("jeton");
    QTest::addColumn<QString>("nedenBasi");
    QTest::newRow("sahte jeton") << QStringLiteral("realtime:x") << QStringLiteral("a.b.c")
                                 << QStringLiteral("InvalidJWTToken: ");
    // Signed by someone else, expired two minutes ago.
    const QByteArray govde =
        json::yaz({{"sub", kKullaniciId}, {"exp", QDateTime::currentSecsSinceEpoch() - 120}})
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The expected text ends in "12" on purpose: 120 seconds at this point may have become up to
    // 129 by the time the join is handled. The signature is not valid either, yet the expiry is
    // the reason to be reported.
    QTest::newRow("suresi dolmus")
        << QStringLiteral("realtime:x")
        << QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.c2FodGU").arg(QString::fromLatin1(govde))
        << QStringLiteral("InvalidJWTToken: Token has expired 12");
    // The prefix is right but no name follows it, whereas the next row lacks the prefix
    // altogether. The two give different reasons.
    QTest::newRow("adsiz konu") << QStringLiteral("realtime:") << QString()
                                << QStringLiteral("TopicNameRequired");
    QTest::newRow("baska konu") << QStringLiteral("oda:1") << QString() << QStringLiteral("unmatched topic");
  }
  void katilma_reddedilir() {
    QFETCH(QString, konu);
    QFETCH(QString, jeton);
    QFETCH(QString, nedenBasi);
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString ref = i.yolla(konu, QStringLiteral("phx_join"),
                                katilmaYuku(Json::array({baglama(QStringLiteral("siparisler"))}), jeton));
    Json c = i.cevap(ref);
    QCOMPARE(json::metin(c["payload"]["status"]), QStringLiteral("error"));
    const QString neden = json::metin(c["payload"]["response"]["reason"]);
    QVERIFY2(neden.startsWith(nedenBasi), qPrintable(neden));
    // A refused join delivers nothing later.
    nobetKatil(i);
    // A change on the very table the refused join asked for; had a subscription been left behind,
    // it would show up in the count below.
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"id", 1}});
    QVERIFY(nobetBekle(i));
    QCOMPARE(i.sayi(konu, QStringLiteral("postgres_changes")), 0);
  }

  void degisiklikler_suzgecle_iletilir() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:siparis");
    Json c = katil(i, konu,
                   Json::array({baglama(QStringLiteral("siparisler"), QStringLiteral("*"),
                                        QStringLiteral("firma=eq.F1"))}),
                   erisimJetonu());
    // Kept to check that delivered changes name the binding by the id given in the join reply.
    Json kimlik = c["payload"]["response"]["postgres_changes"][0]["id"];
    nobetKatil(i);

    // Another business's row first: if it were delivered it would come first.
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"),
             {{"id", 9}, {"firma", "F2"}, {"tutar", 5}});
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"),
             {{"id", 7}, {"firma", "F1"}, {"tutar", 12.5}});
    // The oldest change frame is taken, so getting id 7 here also shows that the F2 row before it
    // was filtered out.
    Json m = i.al(konu, QStringLiteral("postgres_changes"));
    QVERIFY(m.is_object());
    QVERIFY(m["ref"].is_null());
    JSON_ESIT(m["payload"]["ids"], Json::array({kimlik}));
    // Points into `m`, so it must not be used after `m` is assigned the next message.
    Json &v = m["payload"]["data"];
    QCOMPARE(json::metin(v["type"]), QStringLiteral("INSERT"));
    QCOMPARE(json::metin(v["schema"]), QStringLiteral("public"));
    QCOMPARE(json::metin(v["table"]), QStringLiteral("siparisler"));
    JSON_ESIT(v["record"]["id"], Json(7));
    QCOMPARE(json::metin(v["record"]["firma"]), QStringLiteral("F1"));
    // An INSERT has no old row, and the key is absent, not null.
    QVERIFY(!v.contains("old_record"));
    QVERIFY(v["errors"].is_null());
    // UTC with exactly three decimals for the milliseconds.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"))
                .match(json::metin(v["commit_timestamp"]))
                .hasMatch());
    QVERIFY(v["columns"].is_array());
    // One column for each of the three fields of the record, with id first as in the row given.
    QCOMPARE(v["columns"].size(), size_t(3));
    QCOMPARE(json::metin(v["columns"][0]["name"]), QStringLiteral("id"));
    QVERIFY(v["columns"][0]["type"].is_string());

    degistir(QStringLiteral("siparisler"), QStringLiteral("UPDATE"), {{"id", 9}, {"firma", "F2"}},
             {{"id", 9}});
    // The old row holds only the id, so the filter on firma can be met only by the new row.
    degistir(QStringLiteral("siparisler"), QStringLiteral("UPDATE"),
             {{"id", 7}, {"firma", "F1"}, {"tutar", 13}}, {{"id", 7}});
    m = i.al(konu, QStringLiteral("postgres_changes"));
    QCOMPARE(json::metin(m["payload"]["data"]["type"]), QStringLiteral("UPDATE"));
    JSON_ESIT(m["payload"]["data"]["record"]["tutar"], Json(13));
    JSON_ESIT(m["payload"]["data"]["old_record"], Json({{"id", 7}}));

    // A delete is matched on the old row.
    degistir(QStringLiteral("siparisler"), QStringLiteral("DELETE"), nullptr, {{"id", 9}, {"firma", "F2"}});
    // Here the old row carries firma as well, since a delete has nothing else to match the filter
    // against.
    degistir(QStringLiteral("siparisler"), QStringLiteral("DELETE"), nullptr, {{"id", 7}, {"firma", "F1"}});
    m = i.al(konu, QStringLiteral("postgres_changes"));
    QCOMPARE(json::metin(m["payload"]["data"]["type"]), QStringLiteral("DELETE"));
    JSON_ESIT(m["payload"]["data"]["old_record"]["id"], Json(7));
    QVERIFY(!m["payload"]["data"].contains("record"));

    // Now that all earlier changes are through, an empty queue shows that none of the three F2
    // changes was delivered.
    QVERIFY(nobetBekle(i));
    QCOMPARE(i.sayi(konu, QStringLiteral("postgres_changes")), 0);
  }

  // Each row sets one binding against one change. `gelmeli` says whether the change has to arrive.
  void suzgecler_ve_olaylar_data() {
    QTest::addColumn<QString>("olay");
    QTest::addColumn<QString>("suzgec");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<bool>("gelmeli");
    const QString ins = QStringLiteral("INSERT");
    const QString star = QStringLiteral("*");
    QTest::newRow("eq sayi") << star << QStringLiteral("masa=eq.4") << ins << QByteArray(R"({"masa":4})")
                             << true;
    // 40 begins with 4, so comparing only the start of the text would match wrongly.
    QTest::newRow("eq sayi degil") << star << QStringLiteral("masa=eq.4") << ins
                                   << QByteArray(R"({"masa":40})") << false;
    // The column is text, so its leading zeros must survive and not be reduced to the number 7.
    QTest::newRow("eq metin sayi") << star << QStringLiteral("kod=eq.007") << ins
                                   << QByteArray(R"({"kod":"007"})") << true;
    // As in SQL, null equals nothing, not even a filter value spelled "null".
    QTest::newRow("eq null") << star << QStringLiteral("firma=eq.null") << ins
                             << QByteArray(R"({"firma":null})") << false;
    QTest::newRow("eq sutun yok") << star << QStringLiteral("firma=eq.F1") << ins << QByteArray(R"({"id":1})")
                                  << false;
    QTest::newRow("eq mantiksal") << star << QStringLiteral("acik=eq.true") << ins
                                  << QByteArray(R"({"acik":true})") << true;
    QTest::newRow("neq") << star << QStringLiteral("firma=neq.F1") << ins << QByteArray(R"({"firma":"F2"})")
                         << true;
    QTest::newRow("neq ayni") << star << QStringLiteral("firma=neq.F1") << ins
                              << QByteArray(R"({"firma":"F1"})") << false;
    QTest::newRow("lt") << star << QStringLiteral("tutar=lt.10") << ins << QByteArray(R"({"tutar":9.5})")
                        << true;
    // 9 is below 10 as a number, but as text "9" sorts after "10".
    QTest::newRow("lt sayisal") << star << QStringLiteral("tutar=lt.10") << ins
                                << QByteArray(R"({"tutar":9})") << true;
    QTest::newRow("lt esit") << star << QStringLiteral("tutar=lt.10") << ins << QByteArray(R"({"tutar":10})")
                             << false;
    QTest::newRow("lte") << star << QStringLiteral("tutar=lte.10") << ins << QByteArray(R"({"tutar":10})")
                         << true;
    QTest::newRow("gt") << star << QStringLiteral("tutar=gt.10") << ins << QByteArray(R"({"tutar":100})")
                        << true;
    // The reverse trap: as text "2" sorts after "10", as a number it is smaller.
    QTest::newRow("gt degil") << star << QStringLiteral("tutar=gt.10") << ins << QByteArray(R"({"tutar":2})")
                              << false;
    // These values are not numbers. The row's text starts with the whole filter value and goes on,
    // so it sorts after it and satisfies gte.
    QTest::newRow("gte") << star << QStringLiteral("zaman=gte.2026-01-05") << ins
                         << QByteArray(R"({"zaman":"2026-01-05T10:00"})") << true;
    QTest::newRow("in") << star << QStringLiteral("durum=in.(hazir,yolda)") << ins
                        << QByteArray(R"({"durum":"yolda"})") << true;
    QTest::newRow("in degil") << star << QStringLiteral("durum=in.(hazir,yolda)") << ins
                              << QByteArray(R"({"durum":"iptal"})") << false;
    QTest::newRow("in sayi") << star << QStringLiteral("id=in.(1,2,3)") << ins << QByteArray(R"({"id":3})")
                             << true;
    // An empty filter leaves the event type as the only condition.
    QTest::newRow("yalniz INSERT, UPDATE gelmez")
        << ins << QString() << QStringLiteral("UPDATE") << QByteArray(R"({"id":1})") << false;
    QTest::newRow("yalniz UPDATE") << QStringLiteral("UPDATE") << QString() << QStringLiteral("UPDATE")
                                   << QByteArray(R"({"id":1})") << true;
    // A column name with neither operator nor value.
    QTest::newRow("bozuk suzgec") << star << QStringLiteral("firma") << ins << QByteArray(R"({"firma":"F1"})")
                                  << false;
  }
  void suzgecler_ve_olaylar() {
    QFETCH(QString, olay);
    QFETCH(QString, suzgec);
    QFETCH(QString, tur);
    QFETCH(QByteArray, kayit);
    QFETCH(bool, gelmeli);
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:deneme");
    const QString ref =
        i.yolla(konu, QStringLiteral("phx_join"),
                katilmaYuku(Json::array({baglama(QStringLiteral("siparisler"), olay, suzgec)}), {}));
    // The join itself is accepted even with the malformed filter; the error shows only in the
    // system message that follows.
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
    Json sistem = i.al(konu, QStringLiteral("system"));
    // A filter that cannot be parsed is reported, not silently dropped.
    QCOMPARE(json::metin(sistem["payload"]["status"]), QTest::currentDataTag() == QByteArray("bozuk suzgec")
                                                           ? QStringLiteral("error")
                                                           : QStringLiteral("ok"));
    nobetKatil(i);
    // The same row is passed as both new and old, so the result does not depend on which of them
    // the filter reads.
    degistir(QStringLiteral("siparisler"), tur, json::ayristir(kayit), json::ayristir(kayit));
    QVERIFY(nobetBekle(i));
    // Exactly one is required, so a change delivered twice fails as well.
    QCOMPARE(i.sayi(konu, QStringLiteral("postgres_changes")), gelmeli ? 1 : 0);
  }

  void iki_kanal_ikisi_de_alir() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    katil(i, QStringLiteral("realtime:a"), Json::array({baglama(QStringLiteral("siparisler"))}));
    // The inserted row, id 1, meets both bindings: the event and eq.1 of the first, and "*" with
    // gte.1 of the second.
    katil(i, QStringLiteral("realtime:b"),
          Json::array(
              {baglama(QStringLiteral("siparisler"), QStringLiteral("INSERT"), QStringLiteral("id=eq.1")),
               baglama(QStringLiteral("siparisler"), QStringLiteral("*"), QStringLiteral("id=gte.1"))}));
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"id", 1}});
    QVERIFY(i.al(QStringLiteral("realtime:a"), QStringLiteral("postgres_changes")).is_object());
    Json b = i.al(QStringLiteral("realtime:b"), QStringLiteral("postgres_changes"));
    // One message per channel, naming every binding it satisfies.
    QCOMPARE(b["payload"]["ids"].size(), size_t(2));
    nobetKatil(i);
    QVERIFY(nobetBekle(i));
    // One frame for this channel was already taken, so anything left would be a second message for
    // the same change.
    QCOMPARE(i.sayi(QStringLiteral("realtime:b"), QStringLiteral("postgres_changes")), 0);
  }

  void kalp_atisi() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    for (int n = 0; n < 3; ++n) {
      // The "phoenix" topic is answered without a join.
      const QString ref = i.yolla(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object());
      Json c = i.cevap(ref);
      QCOMPARE(json::metin(c["topic"]), QStringLiteral("phoenix"));
      QCOMPARE(json::metin(c["payload"]["status"]), QStringLiteral("ok"));
      JSON_ESIT(c["payload"]["response"], Json::object());
    }
  }

  void ayrilma() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:siparis");
    katil(i, konu, Json::array({baglama(QStringLiteral("siparisler"))}));
    const QString ref = i.yolla(konu, QStringLiteral("phx_leave"), Json::object(), QStringLiteral("1"));
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
    // The close frame is separate from the reply. al() searches the whole queue, so the test does
    // not depend on which of the two comes first.
    Json kapanis = i.al(konu, QStringLiteral("phx_close"));
    QVERIFY(kapanis.is_object());
    JSON_ESIT(kapanis["payload"], Json::object());
    nobetKatil(i);
    // This row matches the binding of the channel just left, which has no filter, so only the
    // leave can keep it away.
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"id", 1}});
    QVERIFY(nobetBekle(i));
    QCOMPARE(i.sayi(konu, QStringLiteral("postgres_changes")), 0);
    // Leaving again: the topic is no longer joined.
    const QString ref2 = i.yolla(konu, QStringLiteral("phx_leave"), Json::object());
    QCOMPARE(json::metin(i.cevap(ref2)["payload"]["response"]["reason"]), QStringLiteral("unmatched topic"));
  }

  void yeniden_katilma_eskisinin_yerine_gecer() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:siparis");
    katil(i, konu,
          Json::array(
              {baglama(QStringLiteral("siparisler"), QStringLiteral("*"), QStringLiteral("firma=eq.F1"))}));
    // A second join on the same topic without leaving first; only its own binding may count from
    // now on.
    katil(i, konu,
          Json::array(
              {baglama(QStringLiteral("siparisler"), QStringLiteral("*"), QStringLiteral("firma=eq.F2"))}));
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"firma", "F1"}});
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"firma", "F2"}});
    // F1 was inserted before F2, so a surviving old binding would put F1 at the front of the
    // queue.
    Json m = i.al(konu, QStringLiteral("postgres_changes"));
    QCOMPARE(json::metin(m["payload"]["data"]["record"]["firma"]), QStringLiteral("F2"));
    nobetKatil(i);
    QVERIFY(nobetBekle(i));
    QCOMPARE(i.sayi(konu, QStringLiteral("postgres_changes")), 0);
  }

  void erisim_jetonu() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:siparis");
    katil(i, konu, Json::array({baglama(QStringLiteral("siparisler"))}));
    // A fresh valid token keeps the channel.
    i.yolla(konu, QStringLiteral("access_token"), {{"access_token", json::ss(erisimJetonu())}},
            QStringLiteral("1"));
    degistir(QStringLiteral("siparisler"), QStringLiteral("INSERT"), {{"id", 1}});
    QVERIFY(i.al(konu, QStringLiteral("postgres_changes")).is_object());
    // The change above has arrived by now, and no close frame came before it.
    QCOMPARE(i.sayi(konu, QStringLiteral("phx_close")), 0);

    // An expired one ends it: a system error, then phx_close.
    const QByteArray govde =
        json::yaz({{"sub", kKullaniciId}, {"exp", QDateTime::currentSecsSinceEpoch() - 30}})
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The signature part is arbitrary. As with a refused join, the expiry is what has to be
    // reported.
    i.yolla(konu, QStringLiteral("access_token"),
            {{"access_token",
              json::ss(QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.eA").arg(QString::fromLatin1(govde)))}},
            QStringLiteral("1"));
    // katil() already removed the system message of the join, so this one must come from the
    // expired token.
    Json sistem = i.al(konu, QStringLiteral("system"));
    QCOMPARE(json::metin(sistem["payload"]["status"]), QStringLiteral("error"));
    // The extension is "system" here, not "postgres_changes" as after a successful join.
    QCOMPARE(json::metin(sistem["payload"]["extension"]), QStringLiteral("system"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Token has expired \\d+ seconds ago$"))
                 .match(json::metin(sistem["payload"]["message"]))
                 .hasMatch(),
             sistem.dump().c_str());
    QVERIFY(i.al(konu, QStringLiteral("phx_close")).is_object());
    // The socket itself lives on.
    const QString ref = i.yolla(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object());
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
  }

  void jeton_suresi_dolunca_kanal_kapanir() {
    // The stand-in's tokens live one second here.
    arkaUc_->denetim("POST", QStringLiteral("ayar"), {{"erisim_suresi_s", 1}});
    // The token is requested after the setting was changed, because its expiry is fixed when it is
    // issued.
    const QString jeton = erisimJetonu();
    QVERIFY(!jeton.isEmpty());
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    const QString konu = QStringLiteral("realtime:siparis");
    Json c = katil(i, konu, Json::array({baglama(QStringLiteral("siparisler"))}), jeton);
    // With one second to live, the token may run out before the join is handled. The join is then
    // refused and this block is skipped; either way the second join below has to fail.
    if (json::metin(c["payload"]["status"]) == QLatin1String("ok")) {
      // Five seconds leave ample room for a lifetime of one.
      Json sistem = i.al(konu, QStringLiteral("system"), 5000);
      QVERIFY2(json::metin(sistem["payload"]["message"]).startsWith(QStringLiteral("Token has expired")),
               sistem.dump().c_str());
      QVERIFY(i.al(konu, QStringLiteral("phx_close"), 2000).is_object());
    }
    // Joining with it now is refused with the reason: the stand-in has found
    // the token expired already (it said so, or refused the first join).
    const QString ref = i.yolla(konu, QStringLiteral("phx_join"),
                                katilmaYuku(Json::array({baglama(QStringLiteral("siparisler"))}), jeton));
    const QString neden = json::metin(i.cevap(ref)["payload"]["response"]["reason"]);
    QVERIFY2(neden.startsWith(QStringLiteral("InvalidJWTToken: Token has expired ")), qPrintable(neden));
  }

  // `ikili` sends the bytes as a binary frame. `hataCevabi` marks the rows where an error reply to
  // ref "99" is required; in the others the socket only has to stay usable.
  void bozuk_cerceveler_data() {
    QTest::addColumn<QByteArray>("cerceve");
    QTest::addColumn<bool>("ikili");
    QTest::addColumn<bool>("hataCevabi");
    QTest::newRow("json degil") << QByteArray("{topic: phoenix") << false << false;
    QTest::newRow("dizi") << QByteArray(R"(["1","1","phoenix","heartbeat",{}])") << false << false;
    QTest::newRow("sayi") << QByteArray("42") << false << false;
    QTest::newRow("bos") << QByteArray("") << false << false;
    QTest::newRow("payload yok") << QByteArray(R"({"topic":"realtime:x","event":"phx_join","ref":"99"})")
                                 << false << true;
    QTest::newRow("event sayi") << QByteArray(R"({"topic":"realtime:x","event":5,"payload":{},"ref":"99"})")
                                << false << true;
    QTest::newRow("payload dizi")
        << QByteArray(R"({"topic":"realtime:x","event":"phx_join","payload":[],"ref":"99"})") << false
        << true;
    // The envelope is valid and only the entries of the list are malformed, so the test does not
    // insist on an error reply.
    QTest::newRow("config bozuk")
        << QByteArray(
               R"({"topic":"realtime:x","event":"phx_join","payload":{"config":{"postgres_changes":[1,"a",{"event":7}]}},"ref":"99"})")
        << false << false;
    QTest::newRow("katilmadan mesaj")
        << QByteArray(R"({"topic":"realtime:y","event":"broadcast","payload":{},"ref":"99"})") << false
        << true;
    // The length is given explicitly because the data starts with a zero byte, where a plain C
    // string would end.
    QTest::newRow("ikili") << QByteArray("\x00\x01\x02\xff", 4) << true << false;
  }
  void bozuk_cerceveler() {
    QFETCH(QByteArray, cerceve);
    QFETCH(bool, ikili);
    QFETCH(bool, hataCevabi);
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    // Both branches bypass yolla(), which could send neither malformed text nor a fixed ref.
    if (ikili)
      i.soket.sendBinaryMessage(cerceve);
    else
      i.soket.sendTextMessage(QString::fromUtf8(cerceve));
    if (hataCevabi) {
      Json c = i.cevap(QStringLiteral("99"));
      QCOMPARE(json::metin(c["payload"]["status"]), QStringLiteral("error"));
    }
    // Whatever came, the socket still answers.
    const QString ref = i.yolla(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object());
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
    QVERIFY(!i.koptu);
  }

  void kanal_siniri_ve_buyuk_mesaj() {
    SoketIstemcisi i(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(i.bagli());
    QString ref;
    // Joins k0 to k99 without waiting in between; `ref` ends up with the last one, and its "ok"
    // shows that the hundredth channel still fits.
    for (int n = 0; n < 100; ++n) {
      ref = i.yolla(QStringLiteral("realtime:k%1").arg(n), QStringLiteral("phx_join"),
                    katilmaYuku(Json::array(), {}));
    }
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
    // The 101st distinct topic is one too many.
    ref =
        i.yolla(QStringLiteral("realtime:fazla"), QStringLiteral("phx_join"), katilmaYuku(Json::array(), {}));
    QVERIFY(json::metin(i.cevap(ref)["payload"]["response"]["reason"])
                .startsWith(QStringLiteral("ChannelRateLimitReached")));
    // Re-joining one of the hundred is still a replacement, not a new channel.
    ref = i.yolla(QStringLiteral("realtime:k7"), QStringLiteral("phx_join"), katilmaYuku(Json::array(), {}));
    QCOMPARE(json::metin(i.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));

    // A message far beyond any frame of the protocol ends only that connection.
    i.soket.sendTextMessage(QString(4 * 1024 * 1024, QLatin1Char('x')));
    QTRY_VERIFY_WITH_TIMEOUT(i.koptu, 10000);
    // A fresh client is needed because `i` is closed for good; its answered heartbeat shows the
    // server itself survived.
    SoketIstemcisi j(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(j.bagli());
    ref = j.yolla(QStringLiteral("phoenix"), QStringLiteral("heartbeat"), Json::object());
    QCOMPARE(json::metin(j.cevap(ref)["payload"]["status"]), QStringLiteral("ok"));
  }

  void hepsini_kes() {
    SoketIstemcisi a(soketAdresi(arkaUc_->anahtar()));
    SoketIstemcisi b(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(a.bagli());
    QVERIFY(b.bagli());
    // Only `a` joins a channel, so the cut is checked both for a socket with a subscription and
    // for an idle one.
    katil(a, QStringLiteral("realtime:siparis"), Json::array({baglama(QStringLiteral("siparisler"))}));
    arkaUc_->soketleriKes();
    QTRY_VERIFY_WITH_TIMEOUT(a.koptu && b.koptu, 10000);
    // A new connection works; the old channel is gone with its socket.
    SoketIstemcisi c(soketAdresi(arkaUc_->anahtar()));
    QVERIFY(c.bagli());
    nobetKatil(c);
    // A full round trip, join, change and delivery, shows that cutting the sockets did not stop
    // the server from serving new ones.
    QVERIFY(nobetBekle(c));
  }
};

// No GUI application is needed, as sockets and timers require only the core event loop.
QTEST_GUILESS_MAIN(TstGercekZamanli)
#include "tst_gercek_zamanli.moc"
