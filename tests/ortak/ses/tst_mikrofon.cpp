// The microphone buttons with the real speech page in Qt WebEngine (only the
// engine's recognition and speech output stood in for), and the spoken order
// sent to the stand-in backend's edge function.
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include "../zemvar/tst_oturum_ortam.h"
#include "elle_saat.h"
#include "ortak/ogeler/rol.h"
#include "ortak/ses/ses_mikrofon.h"
#include "platform/tercihler.h"
#include "servis/konusma.h"
#include "servis/ses.h"
#include "servis/yerel_sunucu.h"
#include "tst_konusma_sahte.h"

namespace {
Json arkaSenaryo() {
  return Json::parse(R"({
    "kullanicilar": [
      {"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test", "sifre": "dogru1", "app_metadata": {}}
    ],
    "fonksiyonlar": {
      "yz-asistan": [
        {"arguman": {"siparisMetni": "iki çay"}, "cevap": {"kalemler": [{"urunId": "u1", "adet": 2}], "eslesmeyen": []}},
        {"arguman": {"siparisMetni": "liste"}, "cevap": [1, 2]},
        {"arguman": {"siparisMetni": "metin"}, "cevap": "tamam"},
        {"arguman": {"siparisMetni": "yetki"}, "durum": 400, "cevap": {"hata": "Bu işletmede yapay zekâ kapalı."}},
        {"arguman": {"siparisMetni": "çöktü"}, "durum": 500, "cevap": {"baska": 1}},
        {"cevap": {}}
      ]
    }
  })");
}

// The delay after which the assistant's microphone reads a new answer or
// listens again.
QTimer *cevapGecikmesi(AsistanMikrofonu &m) {
  return m.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
}

QString gizliSenaryo(const QString &json) {
  return QStringLiteral("window.__senaryo = %1; window.__durduruldu = 0;").arg(json);
}
}  // namespace

class TstMikrofon : public QObject {
  Q_OBJECT
  OturumOrtami o;
  std::unique_ptr<Tercihler> depo_;
  std::unique_ptr<QWidget> pencere_;

  QWebEnginePage *sayfa() { return SesTanima::_gizliSayfa()->sayfa(); }
  void senaryo(const QString &json) { js(sayfa(), gizliSenaryo(json)); }

 private Q_SLOTS:
  void initTestCase() {
    // The application's sheet gives the buttons' roles their looks.
    tema::uygulamayaKur();
    QVERIFY(o.kur(arkaSenaryo()));
    depo_ = std::make_unique<Tercihler>(o.dizin.filePath(QStringLiteral("ses.json")));
    Ses::_depoAyarla(depo_.get());
    SesSunucusu::_ayarla(0, 1500);
    SesTanima::Sureler s;
    // the hidden page's browser engine starts in a minute or more on a
    // machine busy with other builds
    s.hazir = 180000;
    s.gizliTek = 3000;
    s.gizliSurekli = 3000;
    s.okuma = 3000;
    SesTanima::_sureler(s);
    SesTanima::_tarayicilarAyarla({});
    sahteMotoruKur();
    pencere_ = std::make_unique<QWidget>();
    pencere_->resize(500, 300);
    pencere_->show();
    bitir(SesTanima::oku(pencere_.get(), QString()));
    QVERIFY(SesTanima::_gizliSayfa());
  }
  void cleanupTestCase() {
    SesTanima::_sifirla();
    pencere_.reset();
    SesSunucusu::_durdur();
  }
  void init() {
    js(sayfa(),
       QStringLiteral("window.__okumaSayisi = 0; window.__okunan = null; window.__okumaSurer = false;"));
  }

  void nabiz() {
    auto *cocuk = new QLabel(QStringLiteral("x"));
    Nabiz n(cocuk, true);
    QVERIFY(n.calisiyor());
    QCOMPARE(n._animasyon()->duration(), 2000);  // 1 s up and 1 s down
    QTRY_VERIFY(n.opaklik() < 1.0);
    QVERIFY(n.opaklik() >= 0.5);
    n.etkinlestir(true);  // already running: goes on
    QVERIFY(n.calisiyor());
    n.etkinlestir(false);
    QVERIFY(!n.calisiyor());
    QCOMPARE(n.opaklik(), 1.0);
    Nabiz kapali(new QLabel);
    QVERIFY(!kapali.calisiyor());
  }

  void konusmayiCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("nesne") << "iki çay"
                           << R"({"kalemler":[{"urunId":"u1","adet":2}],"eslesmeyen":[]})";
    QTest::newRow("liste") << "liste"
                           << "{}";
    QTest::newRow("metin") << "metin"
                           << "{}";
    QTest::newRow("hata metni") << "yetki"
                                << R"({"hata":"Bu işletmede yapay zekâ kapalı."})";
    QTest::newRow("sunucu hatası") << "çöktü"
                                   << R"({"hata":"Yapay zekâya ulaşılamadı; ürünleri elle seçin."})";
  }
  void konusmayiCoz() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    o.sifirla();
    o.giris("ali@velnora.test", "dogru1");
    const Json cevap = bekle(ses_mikrofon::konusmayiCoz(QString::fromUtf8("F1"), metin));
    QCOMPARE(QString::fromStdString(cevap.dump()),
             QString::fromStdString(Json::parse(beklenen.toStdString()).dump()));
    const Json istekler = o.arka->isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    QCOMPARE(istekler.size(), size_t(1));
    Json govde = Json::object();
    govde["firma"] = "F1";
    govde["siparisMetni"] = metin.toStdString();
    QCOMPARE(QString::fromStdString(istekler[0]["govde"].dump()), QString::fromStdString(govde.dump()));
  }

  void konusmayiCozUlasilamaz() {
    o.sifirla();
    o.giris("ali@velnora.test", "dogru1");
    o.arka->durdur();
    const Json cevap =
        bekle(ses_mikrofon::konusmayiCoz(QString::fromUtf8("F1"), QString::fromUtf8("iki çay")));
    QCOMPARE(QString::fromStdString(cevap.dump()),
             QStringLiteral(R"({"hata":"Yapay zekâya ulaşılamadı; ürünleri elle seçin."})"));
    QVERIFY(o.arkaYenidenBaslat());
  }

  void siparisMikrofonu() {
    // Continuous: listening goes on through pauses until the second tap; the
    // whole text is delivered once.
    senaryo(QStringLiteral(
        R"({"bekle":true,"adimlar":[{"sonuclar":[["iki çay",true]]},{"indeks":1,"sonuclar":[["iki çay",true],["bir simit",true]]}]})"));
    // The listening limit runs on a hand clock, so "past the limit" is a
    // step of that clock, not a wait.
    ElleSaat saat;
    SesTanima::_saatAyarla(&saat);
    struct SaatiBirak {
      ~SaatiBirak() { SesTanima::_saatAyarla(nullptr); }
    } birak;
    int duyulan = 0;
    QObject alici;
    connect(qobject_cast<GizliSayfaOlaylari *>(SesTanima::_olaylar()), &GizliSayfaOlaylari::geldi, &alici,
            [&](const SayfaMesaji &olay) {
              if (olay.deger.is_object() && olay.deger.value("tur", std::string()) == "ara") ++duyulan;
            });
    QStringList gelen;
    SiparisMikrofonu m([&](QString t) { gelen << t; });
    QSignalSpy hata(&m, &SiparisMikrofonu::hataOldu);
    m.show();
    QCOMPARE(m.dugme()->toolTip(), QStringLiteral("Siparişi söyleyin (yapay zekâ forma doldurur)"));
    QCOMPARE(m.dugme()->size(), QSize(44, 44));
    // The button keeps its drawing; listening (its red sheet) draws it anew
    // and so does the end of it. The pulse is left out of the pictures.
    m.dugme()->graphicsEffect()->setEnabled(false);
    const QImage bekleyen = m.dugme()->grab().toImage();
    m.dugme()->click();
    QVERIFY(m.dinliyor());
    QVERIFY(m.nabiz()->calisiyor());
    QVERIFY(m.dugme()->grab().toImage() != bekleyen);
    QCOMPARE(m.dugme()->toolTip(), QStringLiteral("Dinliyorum — bitince tıklayın"));
    QTRY_VERIFY(ses_tanima::acikMikrofonlar()->deger().contains(QStringLiteral("siparis")));
    QTRY_COMPARE_WITH_TIMEOUT(
        js(sayfa(), QStringLiteral("window.__ayarlar && window.__ayarlar.continuous")).toBool(), true, 20000);
    // Past the time limit (3 s): something was heard, so it goes on.
    QTRY_VERIFY_WITH_TIMEOUT(duyulan >= 1, 20000);
    QVERIFY(!saat.bekleyenAnlar().empty());
    saat.ilerlet(3500);
    QVERIFY(saat.bekleyenAnlar().empty());
    QVERIFY(m.dinliyor());
    QVERIFY(gelen.isEmpty());
    // Both steps of the recogniser heard before the second tap: on a loaded
    // machine the second step can come after the clock step above.
    QTRY_VERIFY_WITH_TIMEOUT(duyulan == 2, 20000);
    m.dugme()->click();
    QTRY_VERIFY(!m.dinliyor());
    QCOMPARE(gelen, QStringList{QStringLiteral("iki çay bir simit")});
    QVERIFY(!m.nabiz()->calisiyor());
    QCOMPARE(hata.size(), 0);
    QCOMPARE(m.dugme()->toolTip(), QStringLiteral("Siparişi söyleyin (yapay zekâ forma doldurur)"));
    QCOMPARE(m.dugme()->grab().toImage(), bekleyen);
  }

  void siparisMikrofonuHatasi() {
    senaryo(QStringLiteral(R"({"adimlar":[{"hata":"not-allowed"}]})"));
    QStringList gelen;
    SiparisMikrofonu m([&](QString t) { gelen << t; }, true);
    QSignalSpy hata(&m, &SiparisMikrofonu::hataOldu);
    m.resize(300, 60);
    m.show();
    QCOMPARE(m.dugme()->height(), 56);
    m.dugme()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m.dinliyor(), 20000);
    QCOMPARE(hata.size(), 1);
    QVERIFY(hata[0][0].toString().startsWith(QStringLiteral("Mikrofon açılamadı")));
    QCOMPARE(m.dugme()->toolTip(), hata[0][0].toString());
    QCOMPARE(ogeler::rolu(m.dugme()), QStringLiteral("hataYaziKenarli"));
    QVERIFY(gelen.isEmpty());  // an empty result goes nowhere
  }

  void asistanMesgulken() {
    QStringList gonderilen;
    AsistanMikrofonu m([&](QString t) { gonderilen << t; }, true, std::nullopt, {});
    m.show();
    m.dugme()->click();
    QVERIFY(!m.dinliyor());
    QVERIFY(!SesTanima::dinliyor()->deger());
    QVERIFY(!m.surekliKutusu()->isVisible());
    // Once the answer arrives it reacts again.
    senaryo(QStringLiteral(R"({"adimlar":[{"sonuclar":[["kaç sipariş var",true]]}]})"));
    m.ayarla(false, QStringLiteral("Cevap"));
    m.dugme()->click();
    QVERIFY(m.dinliyor());
    QCOMPARE(m.dugme()->toolTip(), QStringLiteral("Dinliyorum — durdurmak için tıklayın"));
    QTRY_VERIFY_WITH_TIMEOUT(!m.dinliyor(), 20000);
    QCOMPARE(gonderilen, QStringList{QStringLiteral("kaç sipariş var")});
    QVERIFY(m.surekliKutusu()->isVisible());
    QVERIFY(m.sesliOkuKutusu()->isVisible());
    QCOMPARE(m.dugme()->toolTip(), QStringLiteral("Konuşarak sorun"));
  }

  void asistanIlkCevapOkunmaz() {
    // An answer already on screen when the chat opens is not read.
    AsistanMikrofonu m([](QString) {}, false, QStringLiteral("Eski cevap"), {});
    m.show();
    m.sesliOkuKutusu()->setChecked(true);
    // An answer is read only through the answer delay, which never starts here.
    m.ayarla(false, QStringLiteral("Eski cevap"));
    QVERIFY(!cevapGecikmesi(m)->isActive());
    QCOMPARE(js(sayfa(), QStringLiteral("window.__okumaSayisi")).toInt(), 0);
    // Before the microphone was used, a new answer is not read either.
    m.ayarla(false, QStringLiteral("Yeni cevap"));
    QVERIFY(!m.kullanildi());
    QVERIFY(!cevapGecikmesi(m)->isActive());
    QCOMPARE(js(sayfa(), QStringLiteral("window.__okumaSayisi")).toInt(), 0);
  }

  void asistanOkurVeYenidenDinler_data() {
    QTest::addColumn<bool>("sesliOku");
    QTest::addColumn<bool>("surekli");
    QTest::newRow("sesli oku") << true << false;
    QTest::newRow("sürekli") << false << true;
    QTest::newRow("ikisi") << true << true;
  }
  void asistanOkurVeYenidenDinler() {
    QFETCH(bool, sesliOku);
    QFETCH(bool, surekli);
    senaryo(QStringLiteral(R"({"adimlar":[{"sonuclar":[["soru",true]]}]})"));
    QStringList gonderilen, yazilan;
    AsistanMikrofonu m([&](QString t) { gonderilen << t; }, false, std::nullopt,
                       [&](QString t) { yazilan << t; });
    m.show();
    m.dugme()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m.dinliyor(), 20000);
    QCOMPARE(gonderilen, QStringList{QStringLiteral("soru")});
    QCOMPARE(yazilan, (QStringList{QStringLiteral("soru"), QString()}));
    m.sesliOkuKutusu()->setChecked(sesliOku);
    m.surekliKutusu()->setChecked(surekli);
    // The next listening hears nothing and ends by the time limit.
    senaryo(QStringLiteral(R"({"bekle":true})"));
    m.ayarla(true, std::nullopt);
    // Two answers within the delay: only the last one counts.
    m.ayarla(false, QStringLiteral("Birinci cevap"));
    m.ayarla(false, QStringLiteral("İkinci cevap"));
    if (sesliOku) {
      QTRY_COMPARE(js(sayfa(), QStringLiteral("window.__okumaSayisi")).toInt(), 1);
      QCOMPARE(js(sayfa(), QStringLiteral("window.__okunan")).toString(), QStringLiteral("İkinci cevap"));
    }
    if (surekli) {
      QTRY_VERIFY(m.dinliyor());
      QVERIFY(!m.okuyor());
      SesTanima::durdur();
      QTRY_VERIFY_WITH_TIMEOUT(!m.dinliyor(), 20000);
    } else {
      // The answer's turn is over once its delay has passed and its reading
      // ended; listening does not start again.
      QTRY_VERIFY(!cevapGecikmesi(m)->isActive() && !m.okuyor());
      QVERIFY(bekleSiradakiler());
      QVERIFY(!m.dinliyor());
    }
    if (!sesliOku) QCOMPARE(js(sayfa(), QStringLiteral("window.__okumaSayisi")).toInt(), 0);
    QCOMPARE(gonderilen.size(), 1);  // the empty result went nowhere
  }

  void asistanOkurkenTepkisiz() {
    senaryo(QStringLiteral(R"({"adimlar":[{"sonuclar":[["soru",true]]}]})"));
    AsistanMikrofonu m([](QString) {}, false, std::nullopt, {});
    m.show();
    m.dugme()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m.dinliyor(), 20000);
    m.sesliOkuKutusu()->setChecked(true);
    js(sayfa(), QStringLiteral("window.__okumaSurer = true;"));
    m.ayarla(false, QStringLiteral("Uzun cevap"));
    QTRY_VERIFY(m.okuyor());
    m.dugme()->click();
    QVERIFY(!m.dinliyor());
    // Switching "sesli oku" off cuts the reading off.
    m.sesliOkuKutusu()->setChecked(false);
    QTRY_VERIFY(!m.okuyor());
  }
};

int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication app(argc, argv);
  TstMikrofon t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_mikrofon.moc"
