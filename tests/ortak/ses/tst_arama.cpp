// Voice calls: the call page in Qt WebEngine on the loopback server, the
// edge function "baglanti" on the stand-in backend, and a stand-in for the
// voice SDK (the external library) where a call must be simulated.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include "../zemvar/tst_oturum_ortam.h"
#include "ortak/ses/ses_gorusme.h"
#include "servis/konusma.h"
#include "servis/ses_sdk.h"
#include "servis/yerel_sunucu.h"
#include "tst_konusma_sahte.h"
#include "zemvar/metin.h"

namespace {
Json senaryo() {
  return Json::parse(R"({
    "kullanicilar": [
      {"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test", "sifre": "dogru1", "app_metadata": {}}
    ],
    "fonksiyonlar": {
      "baglanti": [
        {"arguman": {"arama": 1}, "cevap": {"jeton": "j1", "oda": "oda-1"}},
        {"arguman": {"arama": 2}, "cevap": {"hata": "Bu görüşmeye katılamazsınız."}},
        {"arguman": {"arama": 3}, "cevap": [1]},
        {"arguman": {"arama": 4}, "durum": 400, "cevap": {"hata": "Yetkiniz yok."}},
        {"arguman": {"arama": 5}, "cevap": {"oda": "x"}},
        {"arguman": {"arama": 6}, "cevap": {"jeton": "hatali", "oda": "oda-6"}},
        {"arguman": {"arama": 7}, "cevap": {"jeton": 7, "hata": 12}},
        {"cevap": {}}
      ]
    }
  })");
}

// Stand-in for the voice SDK: records what the page does with it.
// window.__yavasBirakma (ms) makes releasing the device take that long.
const char *kSahteSdk = R"JS(
// What the page does with the SDK reaches the test through the loopback
// server, since the page itself goes away when the call closes. The report is
// synchronous: it has reached the server when the SDK call returns, before
// anything the page says afterwards.
function __bildir(islem) {
  try {
    var x = new XMLHttpRequest();
    x.open('POST', '/olay?k=sdk', false);
    x.setRequestHeader('Content-Type', 'application/json');
    x.send(JSON.stringify({ tur: 'sdk', islem: islem }));
  } catch (e) {}
}
window.Twilio = { Device: function (jeton, secenek) {
  window.__jeton = jeton; window.__secenek = secenek;
  var olaylar = {};
  this.on = function (ad, f) { olaylar[ad] = f; };
  this.destroy = function () {
    var son = Date.now() + (window.__yavasBirakma || 0);
    while (Date.now() < son) {}
    __bildir('destroy');
  };
  this.connect = function (o) {
    window.__oda = o.params.oda;
    if (jeton === 'hatali') return Promise.reject(new Error('geçersiz jeton'));
    var c = {};
    var arama = { on: function (ad, f) { c[ad] = f; },
                  disconnect: function () { __bildir('disconnect'); setTimeout(function () { if (c.disconnect) c.disconnect(); }, 0); } };
    window.__uzakKapat = function () { setTimeout(function () { if (c.disconnect) c.disconnect(); }, 0); };
    setTimeout(function () { if (c.accept) c.accept(); }, 30);
    return Promise.resolve(arama);
  };
} };
)JS";

// The browser's name comes from the same helper the program offers, so the expected text follows
// whatever name that returns.
const QString kSayfaYok = QStringLiteral("Görüşmeye katılınamadı (") + metin::tarayiciAdi() +
                          QStringLiteral(" ve internet gerekir).");
}  // namespace

class TstArama : public QObject {
  Q_OBJECT
  OturumOrtami o;
  // Held by pointer so that cleanupTestCase can destroy the window, and any card in it, before the
  // server stops.
  std::unique_ptr<QWidget> pencere_;
  QString sdkAnahtari_;  // the server takes the fake SDK's reports under a key it issued

  // Waits for the join to finish. An empty optional means success; otherwise the value is the text
  // shown to the user.
  std::optional<QString> katil(qint64 id) {
    return bekle(ses_gorusme::gorusmeyeKatil(pencere_.get(), id, QString::fromUtf8("F1")), 90000);
  }
  // The common end state: no call, no page, no card in the window and no "telefon" microphone.
  // Only the card is waited for, so the other three must already be true on entry. A failed check
  // returns from this helper only, and the calling test goes on with its next line.
  void hicbirSeyAcikDegil() {
    QVERIFY(!ses_gorusme::canliGorusme()->deger());
    QVERIFY(!ses_gorusme::_sayfa());
    QTRY_VERIFY(!pencere_->findChild<GorusmeKarti *>());
    QVERIFY(!ses_tanima::acikMikrofonlar()->deger().contains(QStringLiteral("telefon")));
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(o.kur(senaryo()));
    // Port 0 lets the system choose a free port, so parallel test runs do not collide.
    SesSunucusu::_ayarla(0, 1500);
    ses_gorusme::_sureler(60000);
    pencere_ = std::make_unique<QWidget>();
    // The card's position is checked against this size in gorusme.
    pencere_->resize(600, 400);
    pencere_->show();
  }
  void init() {
    o.sifirla();
    o.giris("ali@velnora.test", "dogru1");
    // The key has to be issued before the SDK text is set, because it is written into that text in
    // place of "sdk". Setting the text again for each row also undoes what sdkYok and
    // baglanmadanAyrilir put there.
    sdkAnahtari_ = SesSunucusu::anahtarVer();
    ses_sdk::_icerikAyarla(QByteArray(kSahteSdk).replace("k=sdk", "k=" + sdkAnahtari_.toLatin1()));
  }
  void cleanup() {
    ses_gorusme::_sureler(60000);
    // Leaving comes before the error text is cleared, so an error set while closing does not reach
    // the next test. It also closes a call that a failed test left open.
    bitir(ses_gorusme::gorusmedenAyril());
    ses_gorusme::sonHata()->ayarla(QString());
  }
  void cleanupTestCase() {
    pencere_.reset();
    SesSunucusu::_durdur();
  }

  void katilinamaz_data() {
    QTest::addColumn<qint64>("arama");
    QTest::addColumn<QString>("hata");
    QTest::newRow("hata metni, jeton yok") << qint64(2) << "Bu görüşmeye katılamazsınız.";
    // The answer is a JSON array, so there is neither a token nor an error text to read, and the
    // general message is used.
    QTest::newRow("nesne değil") << qint64(3) << "Görüşmeye katılınamadı.";
    QTest::newRow("fonksiyon hatası") << qint64(4) << "Yetkiniz yok.";
    QTest::newRow("ne jeton ne hata") << qint64(5) << "Görüşmeye katılınamadı.";
    // Call 7 answers {"jeton": 7, "hata": 12}. A numeric token does not count as one, while the
    // numeric error is still turned into text, giving "12".
    QTest::newRow("jeton metin değil") << qint64(7) << "12";
  }
  void katilinamaz() {
    QFETCH(qint64, arama);
    QFETCH(QString, hata);
    QCOMPARE(katil(arama), std::optional<QString>(hata));
    hicbirSeyAcikDegil();
  }

  void sdkYok() {
    // The SDK was not installed with the program: the page says so.
    ses_sdk::_icerikAyarla(QByteArray());
    // Call 1 has a valid token, so this failure can only come from the page. An empty SDK text
    // means "not installed"; gercekSdk passes nullopt instead to get the shipped one.
    const QString yuklenemedi = QStringLiteral("Twilio Voice yüklenemedi (internet bağlantısına bakın).");
    QCOMPARE(katil(1), std::optional<QString>(yuklenemedi));
    QCOMPARE(ses_gorusme::sonHata()->deger(), yuklenemedi);
    hicbirSeyAcikDegil();
  }

  void sunucuBaslamaz() {
    // The loopback port is taken: the page cannot be served.
    SesSunucusu::_durdur();
    // This listener takes a free port and keeps it while the voice server is told to use the same
    // one.
    QTcpServer tutan;
    QVERIFY(tutan.listen(QHostAddress::LocalHost, 0));
    SesSunucusu::_ayarla(tutan.serverPort(), 1500);
    QCOMPARE(katil(1), std::optional<QString>(kSayfaYok));
    hicbirSeyAcikDegil();
    tutan.close();
    // Back to a free port, as the tests that follow need a server that can start.
    SesSunucusu::_ayarla(0, 1500);
  }

  void gorusme() {
    QList<std::optional<CanliGorusme>> durumlar;
    // The connection ends with this context object. It is declared after the list, so it is
    // destroyed first and the lambda cannot write to a dead list.
    QObject baglam;
    QObject::connect(ses_gorusme::canliGorusme(), &GozlenenGorusme::degisti, &baglam,
                     [&] { durumlar << ses_gorusme::canliGorusme()->deger(); });
    QCOMPARE(katil(1), std::optional<QString>());
    QVERIFY(ses_gorusme::_sayfa());
    auto *p = ses_gorusme::_sayfa()->sayfa();
    QTRY_COMPARE(js(p, QStringLiteral("window.__jeton")).toString(), QStringLiteral("j1"));
    QCOMPARE(js(p, QStringLiteral("window.__oda")).toString(), QStringLiteral("oda-1"));
    // With closeProtection on, the Twilio SDK makes the browser ask before a page with an open
    // call is left, which would get in the way of closing the page.
    QCOMPARE(js(p, QStringLiteral("window.__secenek.closeProtection")).toBool(), false);
    QTRY_COMPARE(ses_gorusme::canliGorusme()->deger(),
                 std::optional<CanliGorusme>(CanliGorusme{1, "baglandi"}));
    // Exactly two changes: "baglaniyor", then "baglandi". A repeated notification would fail here.
    QCOMPARE(durumlar.size(), 2);
    QCOMPARE(durumlar[0], std::optional<CanliGorusme>(CanliGorusme{1, "baglaniyor"}));
    QVERIFY(ses_tanima::acikMikrofonlar()->deger().contains(QStringLiteral("telefon")));
    GorusmeKarti *kart = pencere_->findChild<GorusmeKarti *>();
    QVERIFY(kart);
    QCOMPARE(kart->etiket()->text(), QStringLiteral("🎧 Görüşmedesiniz"));
    // QRect::right() is the last pixel inside, hence the extra 1: in a window 600 wide, a card 16
    // pixels from the edge ends at 583. The bottom works the same way: 400 - 16 - 1 = 383.
    QCOMPARE(kart->geometry().right(), pencere_->width() - 16 - 1);
    QCOMPARE(kart->geometry().bottom(), pencere_->height() - 16 - 1);

    const Json istekler = o.arka->isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(istekler.size(), size_t(1));
    // The bodies are compared as text, so the order of the keys counts too.
    QCOMPARE(QString::fromStdString(istekler[0]["govde"].dump()),
             QStringLiteral(R"({"firma":"F1","arama":1})"));
    QVERIFY(QString::fromStdString(istekler[0].dump()).contains(QStringLiteral("katil=1")));

    // "Ayrıl": the page hangs up and releases the device (slowly here) and
    // says it has left; only then do the page and the card go.
    QStringList islemler;
    QObject dinleyici;
    // Inside the lambda, o is the event and hides the fixture member of that name. Filtering by
    // the key keeps out events that the page itself sends.
    QObject::connect(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi, &dinleyici,
                     [&](const SesSunucuOlayi &o) {
                       if (o.oturum == sdkAnahtari_)
                         islemler << QString::fromStdString(o.olay.value("islem", ""));
                     });
    js(p, QStringLiteral("window.__yavasBirakma = 700"));
    kart->ayrilDugmesi()->click();
    // Still there right after the click: leaving has only begun, and the page is blocked for 700
    // ms while it releases the device.
    QVERIFY(pencere_->findChild<GorusmeKarti *>());
    QTRY_VERIFY_WITH_TIMEOUT(!ses_gorusme::_sayfa(), 30000);
    // Hanging up must come before the release. Since the reports are synchronous, the order in
    // this list is the order of the SDK calls.
    QCOMPARE(islemler, (QStringList{QStringLiteral("disconnect"), QStringLiteral("destroy")}));
    hicbirSeyAcikDegil();
  }

  void baglanmadanAyrilir() {
    // Left while connecting (the SDK never connects here): the page has no
    // call to hang up, says it has left all the same, and the leave ends on
    // that, long before its time limit.
    ses_sdk::_icerikAyarla(
        QByteArray(kSahteSdk)
            .replace("k=sdk", "k=" + sdkAnahtari_.toLatin1())
            .replace("return Promise.resolve(arama);", "return new Promise(function () {});"));
    // The leave limit becomes 600,000 ms, well above the 120,000 ms bekle allows below. A leave
    // that merely ran into its limit would therefore fail the test instead of passing late.
    ses_gorusme::_sureler(60000, 10 * 60000);
    QCOMPARE(katil(1), std::optional<QString>());
    QVERIFY(ses_gorusme::_sayfa());
    // Once the room name is set, connect has been called and its promise is pending, which is the
    // state this test needs.
    QTRY_COMPARE(js(ses_gorusme::_sayfa()->sayfa(), QStringLiteral("window.__oda")).toString(),
                 QStringLiteral("oda-1"));
    bekle(ses_gorusme::gorusmedenAyril(), 120000);
    hicbirSeyAcikDegil();
  }

  void uzakTarafKapatir() {
    QCOMPARE(katil(1), std::optional<QString>());
    auto *p = ses_gorusme::_sayfa()->sayfa();
    QTRY_COMPARE(ses_gorusme::canliGorusme()->deger(),
                 std::optional<CanliGorusme>(CanliGorusme{1, "baglandi"}));
    js(p, QStringLiteral("window.__uzakKapat()"));
    QTRY_VERIFY(!ses_gorusme::canliGorusme()->deger());
    hicbirSeyAcikDegil();
    // The other side hanging up is a normal end and leaves no error text.
    QCOMPARE(ses_gorusme::sonHata()->deger(), QString());
  }

  void baglanmaHatasi() {
    // The page is ready, then connecting fails: the error reaches the
    // observable text and everything closes.
    QCOMPARE(katil(6), std::optional<QString>());
    QTRY_COMPARE(ses_gorusme::sonHata()->deger(), QStringLiteral("Görüşmeye katılınamadı: geçersiz jeton"));
    hicbirSeyAcikDegil();
  }

  void ikinciKatilma() {
    // Joining while a call is open leaves the first one before asking again.
    QCOMPARE(katil(1), std::optional<QString>());
    auto *ilk = ses_gorusme::_sayfa()->sayfa();
    QTRY_COMPARE(ses_gorusme::canliGorusme()->deger(),
                 std::optional<CanliGorusme>(CanliGorusme{1, "baglandi"}));
    // Recording starts once the first call is connected, so the list holds only what the second
    // join causes: a single change to "no call". The refused call never shows as connecting.
    QList<std::optional<CanliGorusme>> durumlar;
    QObject baglam;
    QObject::connect(ses_gorusme::canliGorusme(), &GozlenenGorusme::degisti, &baglam,
                     [&] { durumlar << ses_gorusme::canliGorusme()->deger(); });
    // QPointer turns null when the page is deleted; the raw pointer would dangle and could not be
    // tested.
    QPointer<QWebEnginePage> ilkSayfa(ilk);
    QCOMPARE(katil(2), std::optional<QString>(QStringLiteral("Bu görüşmeye katılamazsınız.")));
    QCOMPARE(durumlar, (QList<std::optional<CanliGorusme>>{std::nullopt}));
    QTRY_VERIFY(!ilkSayfa);
    QCOMPARE(o.arka->isteklerYolu(QStringLiteral("/functions/v1/baglanti")).size(), size_t(2));
    hicbirSeyAcikDegil();
  }

  void gercekSdk() {
    // The SDK shipped with the program loads in the call page.
    ses_sdk::_icerikAyarla(std::nullopt);
    if (ses_sdk::icerik().isEmpty()) QSKIP("the voice SDK is not installed (tools/ses-sdk)");
    QCOMPARE(katil(1), std::optional<QString>());
    // Connecting is not waited for, because the prepared token is not a real one. The test ends at
    // "the SDK loaded and the page is ready".
    bitir(ses_gorusme::gorusmedenAyril());
    hicbirSeyAcikDegil();
  }
};

// Written out instead of QTEST_MAIN because the web engine's environment is set up before the
// QApplication exists. The test object is created after the application and so destroyed before
// it, as its widgets require.
int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication app(argc, argv);
  TstArama t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_arama.moc"
