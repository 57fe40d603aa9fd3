// The realtime client against the stand-in backend over loopback. A small TCP
// relay between them can hold back the server's bytes, which is how a dead
// connection (unanswered heartbeats, joins without reply) is made.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>
#include <vector>

#include "platform/gercek_zamanli_istemci.h"
#include "yerel_arka_uc.h"

using namespace std::chrono_literals;

namespace {

const char *kGercekZamanliIstemciEposta = "gz@velnora.test";
const char *kGercekZamanliIstemciSifre = "gizli-sifre-9";

// The email and password in this text must stay equal to the two constants above, because
// girisJetonu signs in with the constants. Access tokens last 3600 s here, so the one taken in
// initTestCase does not run out in the middle of the run.
Json gercekZamanliIstemciSenaryosu() {
  return Json::parse(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "0b7d4f3e-3c1a-4a9e-8f55-1d2c3b4a5e66", "email": "gz@velnora.test",
                      "sifre": "gizli-sifre-9", "app_metadata": {}, "user_metadata": {}}],
    "tablolar": {"siparisler": [], "masalar": []}
  })");
}

// Password sign-in with a plain request: the access token.
QString girisJetonu(YerelArkaUc &arkaUc) {
  QNetworkAccessManager ag;
  QNetworkRequest istek(QUrl(arkaUc.adres() + QStringLiteral("/auth/v1/token?grant_type=password")));
  istek.setRawHeader("apikey", arkaUc.anahtar().toUtf8());
  istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  QNetworkReply *cevap = ag.post(istek, json::yaz(Json{{"email", kGercekZamanliIstemciEposta},
                                                       {"password", kGercekZamanliIstemciSifre}}));
  // post() returns before the answer is there, so a local event loop runs until the reply has
  // finished. It has no time limit of its own.
  QEventLoop dongu;
  QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
  dongu.exec();
  const Json j = json::ayristir(cevap->readAll());
  cevap->deleteLater();
  // A body that is not a JSON object gives an empty string; callers check for that before they use
  // the token.
  return j.is_object() ? json::metin(j.value("access_token", Json())) : QString();
}

// Forwards TCP connections to the stand-in; while held, the server's bytes
// wait here (the client sees a silent peer).
class Aktarici : public QObject {
 public:
  explicit Aktarici(quint16 hedef) : hedef_(hedef) {
    connect(&sunucu_, &QTcpServer::newConnection, this, &Aktarici::yeni);
    // Port 0 lets the system pick a free port; port() and adres() report the one chosen.
    sunucu_.listen(QHostAddress::LocalHost, 0);
  }
  // The sockets go here, while ciftler_ still exists. Left to their parents they would be
  // destroyed after the pairs, and abort() or the destructor can emit disconnected, whose handler
  // reads the pair. For the same reason each socket is cut off from this object before it is
  // aborted.
  ~Aktarici() override {
    for (auto &c : ciftler_) {
      for (QTcpSocket *s : {c->istemci.data(), c->sunucu.data()}) {
        if (!s) continue;
        disconnect(s, nullptr, this, nullptr);
        s->abort();
        delete s;
      }
    }
  }
  quint16 port() const { return sunucu_.serverPort(); }
  QString adres() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }
  // Counts accepted connections and never goes down, so 1 means that the client stayed on its
  // first socket and 2 that it connected again exactly once.
  int baglantiSayisi() const { return baglantilar_; }
  // The server's answers to heartbeats (topic "phoenix") passed on so far:
  // its frames are unmasked, so their text shows in the stream.
  int kalpYanitlari() const {
    int n = 0;
    // The search runs over the whole stored stream and not over single reads, so a match split
    // between two TCP reads still counts. It depends on the server writing the pair without
    // spaces.
    for (const auto &c : ciftler_) n += int(c->iletilen.count(QByteArrayLiteral("\"topic\":\"phoenix\"")));
    return n;
  }
  // Releasing writes the held bytes in the order they came, so the client sees a delayed stream
  // and not a damaged one. The flag changes first; bytes that arrive from then on go straight
  // through.
  void tut(bool evet) {
    tutuyor_ = evet;
    if (evet) return;
    for (auto &c : ciftler_) {
      if (c->istemci && !c->tutulan.isEmpty()) {
        c->istemci->write(c->tutulan);
        c->iletilen += c->tutulan;
      }
      c->tutulan.clear();
    }
  }

 private:
  // One client connection and its partner towards the backend. Pairs stay in ciftler_ until the
  // relay is destroyed, because the socket handlers keep plain pointers to them.
  struct Cift {
    QPointer<QTcpSocket> istemci, sunucu;
    // bekleyen holds client bytes that came before the backend connection was up; tutulan holds
    // server bytes that came during a hold.
    QByteArray bekleyen, tutulan;
    QByteArray iletilen;  // what reached the client from the server
  };
  void yeni() {
    // One signal may stand for several waiting connections, so the queue is emptied until it
    // returns null.
    while (QTcpSocket *i = sunucu_.nextPendingConnection()) {
      ++baglantilar_;
      // The pair is allocated on its own, so the pointer captured below stays valid when the
      // vector grows and moves its elements.
      auto *c = ciftler_.emplace_back(std::make_unique<Cift>()).get();
      auto *s = new QTcpSocket(this);
      c->istemci = i;
      c->sunucu = s;
      // The client may send its handshake before the backend side is connected; those first bytes
      // go out here, ahead of anything read later.
      connect(s, &QTcpSocket::connected, this, [c] {
        c->sunucu->write(c->bekleyen);
        c->bekleyen.clear();
      });
      connect(i, &QTcpSocket::readyRead, this, [c] {
        const QByteArray veri = c->istemci->readAll();
        if (c->sunucu && c->sunucu->state() == QAbstractSocket::ConnectedState)
          c->sunucu->write(veri);
        else
          c->bekleyen += veri;
      });
      // iletilen grows only together with a write towards the client, so held answers are not
      // counted by kalpYanitlari until they are released.
      connect(s, &QTcpSocket::readyRead, this, [this, c] {
        const QByteArray veri = c->sunucu->readAll();
        if (tutuyor_) {
          c->tutulan += veri;
        } else if (c->istemci) {
          c->istemci->write(veri);
          c->iletilen += veri;
        }
      });
      // A close by the client is passed on even during a hold, since only the server's direction
      // is held back.
      connect(i, &QTcpSocket::disconnected, this, [c] {
        if (c->sunucu) c->sunucu->disconnectFromHost();
      });
      // A server close during a hold is not passed on: the client has to notice the silence
      // through its own timers, not through a closed socket.
      connect(s, &QTcpSocket::disconnected, this, [this, c] {
        if (c->istemci && !tutuyor_) c->istemci->disconnectFromHost();
      });
      // Connecting comes last, when the handlers are in place, so neither connected nor early data
      // can be missed.
      s->connectToHost(QHostAddress::LocalHost, hedef_);
    }
  }
  QTcpServer sunucu_;
  quint16 hedef_;
  bool tutuyor_ = false;
  int baglantilar_ = 0;
  std::vector<std::unique_ptr<Cift>> ciftler_;
};

// What one channel's callbacks reported, in order of arrival. Each status call adds one entry to
// durumlar and one to ayrintilar, so equal indexes belong together.
struct Kayit {
  std::vector<KanalDurumu> durumlar;
  QStringList ayrintilar;
  std::vector<Json> degisiklikler;
  int say(KanalDurumu d) const { return static_cast<int>(std::count(durumlar.begin(), durumlar.end(), d)); }
};

// Listens to siparisler with the given filter and then subscribes. The binding comes first because
// the join message carries the bindings (the last test reads them from its payload). kayit is
// captured by reference, so it has to exist for as long as the callbacks can run.
GercekZamanliKanal *kanalAc(GercekZamanliIstemci &istemci, const QString &ad, Kayit &kayit,
                            const QString &filtre = QStringLiteral("firma=eq.A")) {
  auto *k = istemci.kanal(ad);
  k->degisiklikDinle(QStringLiteral("*"), QStringLiteral("public"), QStringLiteral("siparisler"), filtre,
                     [&kayit](const Json &veri) { kayit.degisiklikler.push_back(veri); });
  k->abone([&kayit](KanalDurumu d, const QString &ayrinti) {
    kayit.durumlar.push_back(d);
    kayit.ayrintilar << ayrinti;
  });
  return k;
}

// The 60 s heartbeat is longer than the longest single wait in these tests (20 s), which keeps
// heartbeats out of tests about something else. The short back-off makes reconnects quick. Tests
// that need other timing change single fields of the returned copy.
GercekZamanliAraliklar hizliAraliklar() {
  GercekZamanliAraliklar a;
  a.kalpAtisi = 60s;
  a.zamanAsimi = 3s;
  a.geriCekilme = {50ms, 100ms};
  return a;
}

}  // namespace

class TestGercekZamanliIstemci : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The order matters: the backend has to be running before the sign-in. If a check fails here, Qt
  // Test does not run the test functions, so they can rely on a working backend and a non-empty
  // token.
  void initTestCase() {
    arkaUc_ = std::make_unique<YerelArkaUc>(gercekZamanliIstemciSenaryosu());
    QVERIFY(arkaUc_->calisiyor());
    jeton_ = girisJetonu(*arkaUc_);
    QVERIFY(!jeton_.isEmpty());
  }

  void soketAdresi_data() {
    QTest::addColumn<QString>("taban");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("http") << "http://127.0.0.1:54321"
                          << "ws://127.0.0.1:54321/realtime/v1/websocket?apikey=sb_publishable_x&vsn=1.0.0";
    // The slash at the end must not be doubled: the expected text has one slash before "realtime".
    // https also has to become wss, as http becomes ws in the row above.
    QTest::newRow("https, trailing slash")
        << "https://abc.supabase.co/"
        << "wss://abc.supabase.co/realtime/v1/websocket?apikey=sb_publishable_x&vsn=1.0.0";
    // The path of the base stays in front of the realtime path instead of being replaced by it.
    QTest::newRow("base with a path")
        << "https://vekil.example/supabase"
        << "wss://vekil.example/supabase/realtime/v1/websocket?apikey=sb_publishable_x&vsn=1.0.0";
  }
  void soketAdresi() {
    QFETCH(QString, taban);
    QFETCH(QString, beklenen);
    // Only the address is built, no channel is opened, so an empty token is enough and nothing
    // touches the network.
    GercekZamanliIstemci istemci(taban, QStringLiteral("sb_publishable_x"), [] { return QString(); });
    QCOMPARE(istemci.soketAdresi().toString(QUrl::FullyEncoded), beklenen);
  }

  void anahtarKodlanir() {
    // A key with reserved characters cannot add parameters to the address.
    GercekZamanliIstemci istemci(QStringLiteral("http://h"), QStringLiteral("a&vsn=2.0.0#x"),
                                 [] { return QString(); });
    // Put in unencoded, this key would be read as apikey "a" and a second parameter vsn "2.0.0",
    // with "x" as the fragment.
    const QUrlQuery sorgu(istemci.soketAdresi());
    QCOMPARE(sorgu.queryItemValue(QStringLiteral("apikey"), QUrl::FullyDecoded),
             QStringLiteral("a&vsn=2.0.0#x"));
    // Asking for the whole list of vsn values shows a second one too; a lookup of a single value
    // could hide it.
    QCOMPARE(sorgu.allQueryItemValues(QStringLiteral("vsn")), QStringList{QStringLiteral("1.0.0")});
  }

  // Bindings of one channel get their own ids; each change reaches exactly
  // the bindings whose event and filter it matches.
  void degisikliklerBaglaraGider_data() {
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("firma");
    // The numbers are those the callbacks below record: 0 is any event on siparisler for firma A,
    // 1 any delete on siparisler, 2 an insert into masalar for firma A. The marker, 3, is left
    // out.
    QTest::addColumn<QList<int>>("baglar");
    QTest::newRow("insert of A") << "siparisler"
                                 << "INSERT"
                                 << "A" << QList<int>{0};
    QTest::newRow("update of A") << "siparisler"
                                 << "UPDATE"
                                 << "A" << QList<int>{0};
    // Binding 0 fails on the filter and binding 1 on the event, so nobody is called.
    QTest::newRow("update of B") << "siparisler"
                                 << "UPDATE"
                                 << "B" << QList<int>{};
    // A delete is filtered by its old row: firma B misses the filter of binding 0, and only the
    // unfiltered binding 1 gets it.
    QTest::newRow("delete of B") << "siparisler"
                                 << "DELETE"
                                 << "B" << QList<int>{1};
    QTest::newRow("delete of A") << "siparisler"
                                 << "DELETE"
                                 << "A" << QList<int>{0, 1};
    QTest::newRow("insert into masalar of A") << "masalar"
                                              << "INSERT"
                                              << "A" << QList<int>{2};
    // The table and firma fit binding 2, but it listens to inserts only.
    QTest::newRow("update of masalar of A") << "masalar"
                                            << "UPDATE"
                                            << "A" << QList<int>{};
  }
  // Injects the change under test and then a marker row that only binding 3 takes. Once the marker
  // is there, whatever the first change caused has come before it. This is how the rows that
  // expect no callback are checked without waiting for a fixed time.
  void degisikliklerBaglaraGider() {
    QFETCH(QString, tablo);
    QFETCH(QString, tur);
    QFETCH(QString, firma);
    QFETCH(QList<int>, baglar);

    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    istemci.araliklariAyarla(hizliAraliklar());
    std::vector<std::pair<int, Json>> gelen;
    std::vector<KanalDurumu> durumlar;
    auto *k = istemci.kanal(QStringLiteral("baglar"));
    k->degisiklikDinle("*", "public", "siparisler", "firma=eq.A",
                       [&](const Json &v) { gelen.emplace_back(0, v); });
    k->degisiklikDinle("DELETE", "public", "siparisler", "",
                       [&](const Json &v) { gelen.emplace_back(1, v); });
    k->degisiklikDinle("INSERT", "public", "masalar", "firma=eq.A",
                       [&](const Json &v) { gelen.emplace_back(2, v); });
    // The marker: only rows of this table and value reach it.
    k->degisiklikDinle("INSERT", "public", "masalar", "firma=eq.SON",
                       [&](const Json &v) { gelen.emplace_back(3, v); });
    k->abone([&](KanalDurumu d, const QString &) { durumlar.push_back(d); });
    QTRY_VERIFY_WITH_TIMEOUT(k->katildi(), 10000);
    QCOMPARE(durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});

    const Json satir = {{"id", 7}, {"firma", json::ss(firma)}, {"adet", 2}};
    Json degisiklik = {{"tablo", json::ss(tablo)}, {"tur", json::ss(tur)}};
    // An insert carries just the new row, a delete just the old one and an update both; the same
    // row serves for both sides.
    if (tur != "DELETE") degisiklik["kayit"] = satir;
    if (tur != "INSERT") degisiklik["eski"] = satir;
    arkaUc_->gercekZamanliEkle(degisiklik);
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "masalar"}, {"tur", "INSERT"}, {"kayit", {{"id", 1}, {"firma", "SON"}}}});
    // The empty test comes first because back() must not be called on an empty vector.
    QTRY_VERIFY_WITH_TIMEOUT(!gelen.empty() && gelen.back().first == 3, 10000);

    QList<int> alanlar;
    // Leaves out the marker at the end. Writing i + 1 < size() instead of subtracting from the
    // unsigned size avoids a wrap-around at zero.
    for (size_t i = 0; i + 1 < gelen.size(); ++i) {
      alanlar << gelen[i].first;
      const Json &v = gelen[i].second;
      QCOMPARE(json::metin(v.value("type", Json())), tur);
      QCOMPARE(json::metin(v.value("table", Json())), tablo);
      QCOMPARE(json::metin(v.value("schema", Json())), QStringLiteral("public"));
      QVERIFY(v.value("commit_timestamp", Json()).is_string());
      // A delete has its row in old_record, the other two in record. value() returns a copy, and
      // the const reference keeps that copy alive to the end of the loop body.
      const Json &beklenenKayit = tur == "DELETE" ? v.value("old_record", Json()) : v.value("record", Json());
      QCOMPARE(json::metin(beklenenKayit.value("firma", Json())), firma);
    }
    // Comparing the lists also catches wrong order and double delivery: {0, 0} would fail where
    // {0} is expected.
    QCOMPARE(alanlar, baglar);
  }

  // A filter the server cannot parse is reported as an error of the channel.
  void bozukSuzgecHataVerir() {
    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    istemci.araliklariAyarla(hizliAraliklar());
    Kayit kayit;
    kanalAc(istemci, QStringLiteral("bozuk"), kayit, QStringLiteral("firma=yaklasik.A"));
    QTRY_VERIFY_WITH_TIMEOUT(kayit.say(KanalDurumu::Hata) == 1, 10000);
    // The join itself is accepted and the filter error follows it, so a channel can report
    // "subscribed" first and an error later.
    QCOMPARE(kayit.durumlar.front(), KanalDurumu::AboneOldu);
  }

  // The stand-in drops every socket: the client connects again after its
  // back-off, joins every channel again and reports "subscribed" again.
  void soketKesilinceYenidenKatilir() {
    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    istemci.araliklariAyarla(hizliAraliklar());
    QSignalSpy koptu(&istemci, &GercekZamanliIstemci::baglantiKoptu);
    QSignalSpy baglandi(&istemci, &GercekZamanliIstemci::baglandi);
    Kayit a, b;
    auto *ka = kanalAc(istemci, QStringLiteral("a"), a);
    auto *kb = kanalAc(istemci, QStringLiteral("b"), b, QStringLiteral("firma=eq.B"));
    QTRY_VERIFY_WITH_TIMEOUT(ka->katildi() && kb->katildi(), 10000);
    // Two channels, one connection: they share the client's socket.
    QCOMPARE(baglandi.count(), 1);

    arkaUc_->soketleriKes();
    // Two in total: the first join and the one after the reconnect.
    QTRY_COMPARE_WITH_TIMEOUT(a.say(KanalDurumu::AboneOldu), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(b.say(KanalDurumu::AboneOldu), 2, 10000);
    QCOMPARE(koptu.count(), 1);
    QCOMPARE(baglandi.count(), 2);
    // The loss is reported once per channel, between the two subscriptions. Comparing the whole
    // list also rules out extra statuses during the reconnect.
    const std::vector<KanalDurumu> beklenen{KanalDurumu::AboneOldu, KanalDurumu::Hata,
                                            KanalDurumu::AboneOldu};
    QCOMPARE(a.durumlar, beklenen);
    QCOMPARE(b.durumlar, beklenen);

    // Changes flow again, each to its own channel.
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 1}, {"firma", "B"}}}});
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 2}, {"firma", "A"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(a.degisiklikler.size(), size_t(1), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(b.degisiklikler.size(), size_t(1), 10000);
    // The rows went in as id 1 for B and id 2 for A. Channel a filters on A and has id 2, channel
    // b has id 1, so the filters were set up again with the new joins.
    QCOMPARE(a.degisiklikler[0]["record"]["id"].get<int>(), 2);
    QCOMPARE(b.degisiklikler[0]["record"]["id"].get<int>(), 1);
  }

  // Answered heartbeats keep the connection; when the server falls silent the
  // next due heartbeat closes it and the client connects again.
  void kalpAtisi() {
    Aktarici aktarici(arkaUc_->port());
    // The client gets the relay's address, so the test can silence the server without closing
    // anything.
    GercekZamanliIstemci istemci(aktarici.adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    auto araliklar = hizliAraliklar();
    // At 400 ms, five answers take about two seconds, well inside the 20 s limit below.
    araliklar.kalpAtisi = 400ms;
    istemci.araliklariAyarla(araliklar);
    QSignalSpy koptu(&istemci, &GercekZamanliIstemci::baglantiKoptu);
    Kayit kayit;
    auto *k = kanalAc(istemci, QStringLiteral("kalp"), kayit);
    QTRY_VERIFY_WITH_TIMEOUT(k->katildi(), 10000);
    // Five heartbeats answered: each one after the first finds the one before answered.
    QTRY_VERIFY_WITH_TIMEOUT(aktarici.kalpYanitlari() >= 5, 20000);
    QCOMPARE(koptu.count(), 0);
    QCOMPARE(aktarici.baglantiSayisi(), 1);

    // From here a heartbeat goes out but its answer stays in the relay. The one due 400 ms later
    // finds it unanswered and closes the socket.
    aktarici.tut(true);
    QTRY_COMPARE_WITH_TIMEOUT(koptu.count(), 1, 10000);
    QCOMPARE(kayit.durumlar.back(), KanalDurumu::Hata);
    QCOMPARE(kayit.ayrintilar.back(), QStringLiteral("heartbeat timeout"));
    // Needed before the wait below: the new connection runs through the same relay, and during a
    // hold its handshake answer would be kept back as well.
    aktarici.tut(false);
    QTRY_COMPARE_WITH_TIMEOUT(kayit.say(KanalDurumu::AboneOldu), 2, 10000);
    QCOMPARE(aktarici.baglantiSayisi(), 2);
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 3}, {"firma", "A"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(kayit.degisiklikler.size(), size_t(1), 10000);
  }

  // A join without reply times out and is tried again on the same socket.
  void katilmaZamanAsimi() {
    Aktarici aktarici(arkaUc_->port());
    GercekZamanliIstemci istemci(aktarici.adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    auto araliklar = hizliAraliklar();
    // Short enough to run out while the join's reply is held.
    araliklar.zamanAsimi = 300ms;
    // Leaves 400 ms between the time-out and the next try, so the test can release the relay
    // first. With a very short back-off the next join could be held and time out as well, and the
    // count of one would not be reliable.
    araliklar.geriCekilme = {400ms};
    istemci.araliklariAyarla(araliklar);
    Kayit ilk, ikinci;
    auto *k1 = kanalAc(istemci, QStringLiteral("ilk"), ilk);
    QTRY_VERIFY_WITH_TIMEOUT(k1->katildi(), 10000);
    // The hold starts after the first channel has joined, so it hits the reply to the second join
    // alone.
    aktarici.tut(true);
    kanalAc(istemci, QStringLiteral("ikinci"), ikinci);
    QTRY_COMPARE_WITH_TIMEOUT(ikinci.say(KanalDurumu::ZamanAsimi), 1, 10000);
    QVERIFY(ikinci.durumlar.size() == 1);
    aktarici.tut(false);
    QTRY_COMPARE_WITH_TIMEOUT(ikinci.say(KanalDurumu::AboneOldu), 1, 10000);
    QCOMPARE(ikinci.durumlar.front(), KanalDurumu::ZamanAsimi);
    // The time-out concerns the channel, not the connection: the socket is still the first one,
    // and the channel already joined has seen no change of status.
    QCOMPARE(aktarici.baglantiSayisi(), 1);
    QCOMPARE(ilk.durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});
  }

  // A new token reaches the joined channels: the server keeps a channel past
  // the expiry of its join token only when it was given the new one.
  void yeniJetonKanallaraGider() {
    // Tokens issued from here live 3 s. The setting belongs to the shared backend, so it goes back
    // to 3600 right after the short token is taken; otherwise the long token and later sign-ins
    // would be short-lived too.
    arkaUc_->denetim("POST", QStringLiteral("ayar"), {{"erisim_suresi_s", 3}});
    const QString kisa = girisJetonu(*arkaUc_);
    arkaUc_->denetim("POST", QStringLiteral("ayar"), {{"erisim_suresi_s", 3600}});
    const QString uzun = girisJetonu(*arkaUc_);
    QVERIFY(!kisa.isEmpty() && !uzun.isEmpty() && kisa != uzun);

    QString jetonX = kisa;
    // x reads jetonX at each call and so can be given a new token later; y keeps the short one.
    GercekZamanliIstemci x(arkaUc_->adres(), arkaUc_->anahtar(), [&jetonX] { return jetonX; });
    GercekZamanliIstemci y(arkaUc_->adres(), arkaUc_->anahtar(), [&kisa] { return kisa; });
    x.araliklariAyarla(hizliAraliklar());
    auto araliklarY = hizliAraliklar();
    araliklarY.geriCekilme = {5s};  // only the close matters here
    y.araliklariAyarla(araliklarY);
    Kayit kx, ky;
    auto *kanalX = kanalAc(x, QStringLiteral("x"), kx);
    auto *kanalY = kanalAc(y, QStringLiteral("y"), ky);
    QTRY_VERIFY_WITH_TIMEOUT(kanalX->katildi() && kanalY->katildi(), 10000);

    // The variable changes first, because the client fetches the token through its callback when
    // it is told of the change.
    jetonX = uzun;
    x.erisimJetonuDegisti();
    // Both channels joined with the same short token, so the closing of y shows that its expiry
    // has passed. It is the signal that x can now be judged, without a fixed sleep.
    QTRY_COMPARE_WITH_TIMEOUT(ky.say(KanalDurumu::Kapandi), 1, 15000);
    // The reason may stand in the details of any status, so they are searched as one text.
    QVERIFY(ky.ayrintilar.join(QLatin1Char('|')).contains(QStringLiteral("expired")));
    QCOMPARE(kx.durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 4}, {"firma", "A"}}}});
    // A delivered change shows that x is still served and does not merely lack a report of being
    // closed.
    QTRY_COMPARE_WITH_TIMEOUT(kx.degisiklikler.size(), size_t(1), 10000);
    QCOMPARE(kx.durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});
  }

  // A refused token closes the channel; the re-joins use whatever token is
  // current, so they fail until a valid one is there again.
  void gecersizJetonVeSonrakiKatilmalar() {
    // A copy that the test can change under the client; jeton_ itself stays valid for the other
    // tests.
    QString jeton = jeton_;
    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [&jeton] { return jeton; });
    auto araliklar = hizliAraliklar();
    araliklar.geriCekilme = {100ms};
    istemci.araliklariAyarla(araliklar);
    Kayit kayit;
    auto *k = kanalAc(istemci, QStringLiteral("jeton"), kayit);
    QTRY_VERIFY_WITH_TIMEOUT(k->katildi(), 10000);

    istemci.erisimJetonuDegisti();  // the same token: nothing to send
    // A change that the server sends afterwards has arrived: whatever the
    // call could have caused would have come before it.
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 6}, {"firma", "A"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(kayit.degisiklikler.size(), size_t(1), 10000);
    QCOMPARE(kayit.durumlar.size(), size_t(1));

    jeton = QStringLiteral("gecersiz.jeton.metni");
    istemci.erisimJetonuDegisti();
    QTRY_VERIFY_WITH_TIMEOUT(kayit.say(KanalDurumu::Kapandi) == 1, 10000);
    // At least one and not exactly one: re-joins run every 100 ms or so with the same bad token
    // and may each add such a detail.
    QTRY_VERIFY_WITH_TIMEOUT(kayit.ayrintilar.filter(QStringLiteral("InvalidJWTToken")).size() >= 1, 10000);
    QCOMPARE(kayit.say(KanalDurumu::AboneOldu), 1);

    // The client is not told this time. The next re-join asks the callback for the token and gets
    // the valid one.
    jeton = jeton_;
    QTRY_COMPARE_WITH_TIMEOUT(kayit.say(KanalDurumu::AboneOldu), 2, 10000);
    QCOMPARE(kayit.durumlar.back(), KanalDurumu::AboneOldu);
  }

  // Removing a channel leaves it on the server (its phx_close arrives long
  // before the leave's time-out); the last one closes the socket; no
  // callback of a removed channel runs.
  void kaldirilanKanalAyrilir() {
    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    auto araliklar = hizliAraliklar();
    // Longer than the 10 s allowed below, so a channel that is gone by then was closed by the
    // server's answer and not by the time-out.
    araliklar.zamanAsimi = 20s;
    istemci.araliklariAyarla(araliklar);
    QSignalSpy koptu(&istemci, &GercekZamanliIstemci::baglantiKoptu);
    Kayit a, b;
    // QPointer turns null when the client deletes the channel object, which is how the test sees
    // that the leave is finished.
    QPointer<GercekZamanliKanal> ka = kanalAc(istemci, QStringLiteral("a"), a);
    QPointer<GercekZamanliKanal> kb = kanalAc(istemci, QStringLiteral("b"), b);
    QTRY_VERIFY_WITH_TIMEOUT(ka->katildi() && kb->katildi(), 10000);

    QElapsedTimer sure;
    sure.start();
    istemci.kanalKaldir(ka);
    // The channel is off the list at once, while its object lives on until the leave is done.
    QCOMPARE(istemci.kanallar().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(ka.isNull(), 10000);
    QVERIFY(sure.elapsed() < 10000);
    QVERIFY(istemci.bagli());

    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 5}, {"firma", "A"}}}});
    // Both channels have the filter firma=eq.A, so this row would have reached a as well. Its
    // arrival at b is the moment when a's empty list means something.
    QTRY_COMPARE_WITH_TIMEOUT(b.degisiklikler.size(), size_t(1), 10000);
    QCOMPARE(a.degisiklikler.size(), size_t(0));

    istemci.kanalKaldir(kb);
    QTRY_VERIFY_WITH_TIMEOUT(kb.isNull(), 10000);
    QVERIFY(!istemci.bagli());
    QCOMPARE(koptu.count(), 0);  // closed on purpose, not lost
    // Nor reconnected: no timer of the client is left to do it.
    for (QTimer *t : istemci.findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
      QVERIFY2(!t->isActive(), qPrintable(QString::number(t->interval())));
    QVERIFY(!istemci.bagli());
    QCOMPARE(a.durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});

    // A new channel opens the socket again.
    Kayit c;
    // The name of a removed channel can be used again; kanal() gives a working channel for it.
    auto *kc = kanalAc(istemci, QStringLiteral("a"), c);
    QTRY_VERIFY_WITH_TIMEOUT(kc->katildi(), 10000);
  }

  // A channel may remove itself from its own callbacks.
  void geriCagridaKaldirma() {
    GercekZamanliIstemci istemci(arkaUc_->adres(), arkaUc_->anahtar(), [this] { return jeton_; });
    istemci.araliklariAyarla(hizliAraliklar());
    int cagri = 0;
    QPointer<GercekZamanliKanal> k = istemci.kanal(QStringLiteral("kendini"));
    k->degisiklikDinle("*", "public", "siparisler", "firma=eq.A", [&](const Json &) {
      ++cagri;
      // The inserted row matches this binding and the unfiltered one below. After the removal the
      // second must not run any more, so cagri ends at 1 and not at 2.
      istemci.kanalKaldir(k);
    });
    k->degisiklikDinle("INSERT", "public", "siparisler", "", [&](const Json &) { ++cagri; });
    k->abone();
    QTRY_VERIFY_WITH_TIMEOUT(k->katildi(), 10000);
    arkaUc_->gercekZamanliEkle(
        {{"tablo", "siparisler"}, {"tur", "INSERT"}, {"kayit", {{"id", 6}, {"firma", "A"}}}});
    QTRY_VERIFY_WITH_TIMEOUT(k.isNull(), 10000);
    QCOMPARE(cagri, 1);
  }

  // Against a peer that answers the join with other bindings and sends
  // broken frames: the client reports the mismatch, never crashes and keeps
  // serving what it can.
  void uyusmayanCevapVeBozukCerceveler() {
    QWebSocketServer sunucu(QStringLiteral("eş"), QWebSocketServer::NonSecureMode);
    QVERIFY(sunucu.listen(QHostAddress::LocalHost, 0));
    QList<QWebSocket *> soketler;
    std::vector<Json> alinan;
    // While set, the reply names another table than the one asked for. The id is 11 either way; it
    // is the table that does not fit.
    bool yanlisKimlik = true;
    // The server does not own the sockets it hands out, so they are deleted here. The guard also
    // runs when a failing check returns early.
    const auto temizle = qScopeGuard([&soketler] { qDeleteAll(soketler); });
    connect(&sunucu, &QWebSocketServer::newConnection, this, [&] {
      QWebSocket *s = sunucu.nextPendingConnection();
      soketler << s;
      connect(s, &QWebSocket::textMessageReceived, this, [&, s](const QString &m) {
        const Json j = json::ayristir(m.toUtf8());
        // Each message is kept for the checks below, but only joins are answered, so a leave stays
        // without reply.
        alinan.push_back(j);
        if (json::metin(j.value("event", Json())) != "phx_join") return;
        Json baglar = j["payload"]["config"]["postgres_changes"];
        for (auto &b : baglar) b["id"] = 11;
        if (yanlisKimlik) baglar[0]["table"] = "baska";
        // The reply repeats the topic and ref of the join, which tie it to its request.
        Json cevap = {{"topic", j["topic"]},
                      {"event", "phx_reply"},
                      {"ref", j["ref"]},
                      {"payload", {{"status", "ok"}, {"response", {{"postgres_changes", baglar}}}}}};
        s->sendTextMessage(QString::fromUtf8(json::yaz(cevap)));
      });
    });
    const QString taban = QStringLiteral("http://127.0.0.1:%1").arg(sunucu.serverPort());
    GercekZamanliIstemci istemci(taban, QStringLiteral("anahtar"), [] { return QStringLiteral("anahtar"); });
    istemci.araliklariAyarla(hizliAraliklar());

    Kayit yanlis;
    auto *k1 = kanalAc(istemci, QStringLiteral("yanlis"), yanlis);
    QTRY_COMPARE_WITH_TIMEOUT(yanlis.say(KanalDurumu::Hata), 1, 10000);
    QVERIFY(!k1->katildi());
    QCOMPARE(yanlis.say(KanalDurumu::AboneOldu), 0);
    // After the mismatch the client also takes the channel back on the server, which believes that
    // the join succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(alinan.begin(), alinan.end(),
                    [](const Json &j) { return j.value("event", Json()) == "phx_leave"; }),
        10000);

    // Read at each join, so it has to change before the second channel is opened.
    yanlisKimlik = false;
    Kayit dogru;
    auto *k2 = kanalAc(istemci, QStringLiteral("dogru"), dogru);
    QTRY_VERIFY_WITH_TIMEOUT(k2->katildi(), 10000);
    QCOMPARE(soketler.size(), 1);
    QWebSocket *s = soketler.front();
    const Json veri = {
        {"type", "INSERT"}, {"table", "siparisler"}, {"schema", "public"}, {"record", {{"id", 1}}}};
    // The frames fail at different depths: no JSON, no object, fields absent or of the wrong type,
    // then a payload, ids, data, status and ref of the wrong type. The last one is well formed but
    // names id 99, while the join gave 11.
    const QStringList bozuklar{
        QStringLiteral("bu json degil"),
        QStringLiteral("[1,2,3]"),
        QStringLiteral("{\"event\":\"postgres_changes\"}"),
        QStringLiteral("{\"topic\":5,\"event\":\"postgres_changes\",\"payload\":{},\"ref\":null}"),
        QStringLiteral(
            "{\"topic\":\"realtime:dogru\",\"event\":\"postgres_changes\",\"payload\":\"x\",\"ref\":null}"),
        QStringLiteral("{\"topic\":\"realtime:dogru\",\"event\":\"postgres_changes\",\"payload\":{\"ids\":11,"
                       "\"data\":{}},\"ref\":null}"),
        QStringLiteral("{\"topic\":\"realtime:dogru\",\"event\":\"postgres_changes\",\"payload\":{\"ids\":["
                       "11],\"data\":\"x\"},\"ref\":null}"),
        QStringLiteral("{\"topic\":\"realtime:dogru\",\"event\":\"phx_reply\",\"payload\":{\"status\":[]},"
                       "\"ref\":{\"a\":1}}"),
        QStringLiteral("{\"topic\":\"realtime:dogru\",\"event\":\"postgres_changes\",\"payload\":{\"ids\":["
                       "99],\"data\":{\"type\":\"INSERT\"}},\"ref\":null}"),
    };
    for (const QString &b : bozuklar) s->sendTextMessage(b);
    // The length is given because the data starts with a zero byte and would otherwise be taken as
    // empty.
    s->sendBinaryMessage(QByteArray("\x00\x01\x02", 3));
    const Json iyi = {{"topic", "realtime:dogru"},
                      {"event", "postgres_changes"},
                      {"ref", nullptr},
                      {"payload", {{"ids", {11}}, {"data", veri}}}};
    // Sent last on the same socket, so when it arrives the broken frames have been handled.
    // Exactly one recorded change then means that none of them was delivered.
    s->sendTextMessage(QString::fromUtf8(json::yaz(iyi)));
    QTRY_COMPARE_WITH_TIMEOUT(dogru.degisiklikler.size(), size_t(1), 10000);
    QVERIFY(dogru.degisiklikler[0] == veri);
    QCOMPARE(dogru.durumlar, std::vector<KanalDurumu>{KanalDurumu::AboneOldu});
    QVERIFY(istemci.bagli());
    // Both replies gave the id 11, but the change named the topic realtime:dogru, so the first
    // channel's record stays empty.
    QVERIFY(yanlis.degisiklikler.empty());
  }

  void cleanupTestCase() { arkaUc_.reset(); }

 private:
  // Lives from initTestCase to cleanupTestCase, so settings changed through denetim last beyond
  // the test that made them.
  std::unique_ptr<YerelArkaUc> arkaUc_;
  QString jeton_;
};

// A core application without a GUI is enough: the sockets and timers need just its event loop. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestGercekZamanliIstemci)
#include "tst_gercek_zamanli_istemci.moc"
