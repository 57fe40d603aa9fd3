// Speech input and read-aloud with the real speech page in Qt WebEngine
// (offscreen) against the loopback server. Only the browser's recognition and
// speech output are stood in for, by a script the test puts into the
// profile; the application window's browser is stood in for by a second
// WebEngine page that opens the address the program hands to it.
#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QtTest>
#include <memory>

#include "elle_saat.h"
#include "platform/tercihler.h"
#include "servis/konusma.h"
#include "servis/ses.h"
#include "servis/yerel_sunucu.h"
#include "tst_konusma_sahte.h"
#include "zemvar/metin.h"

namespace {
// The tests compare whole lists of messages, so this text must match the program's wording
// character for character and both have to change together.
const QString kCalismadi =
    QStringLiteral("Bu bilgisayarda ses tanıma çalışmadı (Microsoft Edge ve internet bağlantısı gerekir).");
// The microphone's place in the settings of the system the test runs on.
const QString kMikrofon = QStringLiteral("Mikrofon açılamadı: ") +
                          metin::sistemAyarYolu(metin::SistemAyari::mikrofon) +
                          QStringLiteral(
                              "'dan uygulamaların mikrofona erişimine izin verin ve mikrofonun takılı "
                              "olduğuna bakın.");

// The three lists keep the texts of each callback apart. The shared order list lets a test check
// across them, chiefly that "sonuc" comes last.
struct Kayit {
  QStringList ara, hata, sonuc;
  QStringList sira;  // "ara", "hata", "sonuc" in the order of the calls
};

// Each function handed out holds its own copy of the shared pointer, so a callback that arrives
// after the Dinleyici has gone out of scope still writes to a live record.
struct Dinleyici {
  std::shared_ptr<Kayit> k = std::make_shared<Kayit>();
  SesTanima::Metin sonuc() const {
    return [k = k](QString m) { k->sonuc << m, k->sira << QStringLiteral("sonuc"); };
  }
  SesTanima::Metin hata() const {
    return [k = k](QString m) { k->hata << m, k->sira << QStringLiteral("hata"); };
  }
  SesTanima::Metin ara() const {
    return [k = k](QString m) { k->ara << m, k->sira << QStringLiteral("ara"); };
  }
};

// The browser of the application window: a WebEngine page without the
// program's web channel, like a separate browser.
struct PencereTarayicisi {
  // The launcher appends to program but overwrites argumanlar. Comparing program with a list of
  // one entry therefore also proves that the browser was started exactly once.
  QStringList program, argumanlar;
  QString senaryo = QStringLiteral("{}");
  bool basarili = true;
  std::unique_ptr<QWebEnginePage> sayfa;
};
}  // namespace

class TstKonusma : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  std::unique_ptr<Tercihler> depo_;
  std::unique_ptr<QWidget> pencere_;
  std::shared_ptr<PencereTarayicisi> tarayici_;
  ElleSaat saat_;

  // The saved recognition route: empty while nothing is stored, "edge" once the application window
  // is to be used directly.
  QString yol() const { return depo_->metin(QStringLiteral("sesTanimaYolu")); }

  // The JSON is pasted into the page as a JavaScript expression and lives there as a global, so
  // hazirla has to run first and a new page would lose it. The stop counter is cleared along with
  // it, so that a test counts only the stops of its own run.
  void senaryo(const QString &json) {
    QVERIFY(SesTanima::_gizliSayfa());
    js(SesTanima::_gizliSayfa()->sayfa(),
       QStringLiteral("window.__senaryo = %1; window.__durduruldu = 0;").arg(json));
  }

  // Makes the hidden page ready (a read-aloud of an empty text prepares it).
  void hazirla() { bitir(SesTanima::oku(pencere_.get(), QString())); }

  void sureleriKur() {
    SesTanima::Sureler s;
    s.hazir = 60000;  // the first page load under the sanitizers is slow
    s.gizliTek = 2000;
    s.gizliSurekli = 3000;
    s.pencereTek = 8000;
    s.pencereSurekli = 10000;
    // okumaZamanAsimi measures this limit with a real timer and expects at least 2500 ms to pass,
    // so the two numbers belong together.
    s.okuma = 3000;
    SesTanima::_sureler(s);
  }

  void baslaticiKur() {
    // The launcher stays installed in SesTanima between tests and shares ownership of the browser
    // record. Tests change its behaviour through the fields of tarayici_, without installing it
    // anew.
    SesTanima::_baslaticiAyarla([t = tarayici_](const QString &program, const QStringList &argumanlar) {
      t->program << program;
      t->argumanlar = argumanlar;
      // The attempt is already recorded at this point, so a test can tell a browser that failed to
      // start from one that was not tried.
      if (!t->basarili) return false;
      t->sayfa = std::make_unique<QWebEnginePage>();
      QWebEngineScript s;
      s.setSourceCode(QStringLiteral("window.__senaryo = %1;").arg(t->senaryo));
      // The scenario has to exist before the page's own scripts run, since they may start
      // recognition as soon as they load. It goes into the main world because a global set in an
      // isolated world is invisible to the page's scripts.
      s.setInjectionPoint(QWebEngineScript::DocumentCreation);
      s.setWorldId(QWebEngineScript::MainWorld);
      t->sayfa->scripts().insert(s);
      t->sayfa->load(QUrl(argumanlar.value(0).mid(QStringLiteral("--app=").size())));
      return true;
    });
  }

 private Q_SLOTS:
  void initTestCase() {
    SesSunucusu::_ayarla(0, 1500);
    // The server must be up before izin_data runs, because that table builds its rows from the
    // server's address and port.
    bitir(SesSunucusu::baslat());
    pencere_ = std::make_unique<QWidget>();
    pencere_->resize(400, 300);
    pencere_->show();
    tarayici_ = std::make_shared<PencereTarayicisi>();
  }

  void init() {
    sureleriKur();
    // Takes out the manual clock that ikinciCagriBekletilmez leaves installed. Nobody advances it
    // in the other tests, so time limits measured by it would not run out.
    SesTanima::_saatAyarla(nullptr);
    // Needed before each test because pencereBaslamadi puts a launcher of its own in place.
    baslaticiKur();
    // A new random file name for each test and each data row keeps a route saved by one from
    // steering the next. The new store is handed to Ses straight away, as the assignment destroys
    // the old one.
    depo_ = std::make_unique<Tercihler>(
        dizin_.filePath(QStringLiteral("t%1.json").arg(QRandomGenerator::global()->generate())));
    Ses::_depoAyarla(depo_.get());
    SesTanima::_tarayicilarAyarla({});
    tarayici_->program.clear();
    tarayici_->argumanlar.clear();
    tarayici_->senaryo = QStringLiteral("{}");
    tarayici_->basarili = true;
    // pencereKapatildi waits for this pointer to become non-null, so a page left over from an
    // earlier test would end that wait too soon.
    tarayici_->sayfa.reset();
  }

  // The server stops last, after the hidden page, the window's page and the calling widget are
  // gone.
  void cleanupTestCase() {
    SesTanima::_sifirla();
    tarayici_->sayfa.reset();
    pencere_.reset();
    SesSunucusu::_durdur();
  }

  void izin_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<int>("tur");
    QTest::addColumn<bool>("izin");
    const QString kendi = SesSunucusu::adres();
    const int mik = QWebEnginePage::MediaAudioCapture;
    QTest::newRow("telefon sayfası, mikrofon") << kendi + "/telefon" << mik << true;
    QTest::newRow("konuşma sayfası, mikrofon") << kendi + "/dinle" << mik << true;
    QTest::newRow("kaynak, mikrofon") << kendi << mik << true;
    QTest::newRow("localhost") << "http://localhost:" + QString::number(SesSunucusu::port()) + "/telefon"
                               << mik << false;
    QTest::newRow("başka port") << QStringLiteral("http://127.0.0.1:1/telefon") << mik << false;
    QTest::newRow("https") << "https://127.0.0.1:" + QString::number(SesSunucusu::port()) << mik << false;
    QTest::newRow("yabancı site") << QStringLiteral("http://kotu.example") << mik << false;
    QTest::newRow("kamera") << kendi + "/dinle" << int(QWebEnginePage::MediaVideoCapture) << false;
    // A combined request is refused as a whole although it includes the microphone; it is not
    // reduced to the allowed part.
    QTest::newRow("mikrofon ve kamera")
        << kendi + "/dinle" << int(QWebEnginePage::MediaAudioVideoCapture) << false;
    QTest::newRow("konum") << kendi + "/dinle" << int(QWebEnginePage::Geolocation) << false;
    QTest::newRow("ekran") << kendi << int(QWebEnginePage::DesktopAudioVideoCapture) << false;
  }
  void izin() {
    QFETCH(QString, adres);
    QFETCH(int, tur);
    QFETCH(bool, izin);
    QCOMPARE(ses_tanima::sesIzni(QUrl(adres), QWebEnginePage::Feature(tur)), izin);
  }

  // A second registration under the same name replaces the stop function of the first and is
  // announced again, hence two signals and only the second counter rising. Closing a name that is
  // not registered announces nothing, so the count stays at 2 until the real closing makes it 3.
  void mikrofonKaydi() {
    QSignalSpy degisim(ses_tanima::acikMikrofonlar(), &AcikMikrofonlar::degisti);
    int birinci = 0, ikinci = 0;
    ses_tanima::mikrofonAcildi(QStringLiteral("asistan"), [&] { ++birinci; });
    ses_tanima::mikrofonAcildi(QStringLiteral("asistan"), [&] { ++ikinci; });
    QCOMPARE(degisim.size(), 2);
    ses_tanima::acikMikrofonlar()->deger().value(QStringLiteral("asistan"))();
    QCOMPARE(birinci, 0);
    QCOMPARE(ikinci, 1);
    ses_tanima::mikrofonKapandi(QStringLiteral("yok"));
    QCOMPARE(degisim.size(), 2);
    ses_tanima::mikrofonKapandi(QStringLiteral("asistan"));
    QCOMPARE(degisim.size(), 3);
    QVERIFY(ses_tanima::acikMikrofonlar()->deger().isEmpty());
  }

  // Stopping must not create the hidden page as a side effect. This can only be seen while no
  // earlier test has made one.
  void okumayiKesSayfasiz() {
    QVERIFY(!SesTanima::_gizliSayfa());
    SesTanima::okumayiKes();
    SesTanima::durdur();
    QVERIFY(!SesTanima::_gizliSayfa());
  }

  void kapanmisEkran() {
    // The calling screen closed before listening began: nothing is called.
    Dinleyici d;
    QSignalSpy dinliyor(SesTanima::dinliyor(), &GozlenenBayrak::degisti);
    bitir(SesTanima::dinle(nullptr, QString::fromUtf8("siparis"), d.sonuc(), d.hata(), d.ara()));
    QVERIFY(d.k->sira.isEmpty());
    QVERIFY(!SesTanima::dinliyor()->deger());
    // Two changes with the flag down at the end: it was raised and lowered again even though no
    // listening took place.
    QCOMPARE(dinliyor.size(), 2);
    QVERIFY(ses_tanima::acikMikrofonlar()->deger().isEmpty());
    QVERIFY(!SesTanima::_gizliSayfa());
  }

  void gercekMotor() {
    // Qt WebEngine's own engine, without any stand-in: recognition does not
    // run in it and no application-window browser is found here, so the user
    // is told that speech recognition did not work on this computer.
    Dinleyici d;
    bitir(SesTanima::dinle(pencere_.get(), QString::fromUtf8("siparis"), d.sonuc(), d.hata(), d.ara()));
    QVERIFY(SesTanima::_gizliSayfa());
    // The answer is "function" or "undefined". It is only logged, since the expected outcome below
    // is the same for both.
    const QString tanimaVar =
        js(SesTanima::_gizliSayfa()->sayfa(),
           QStringLiteral("typeof (window.SpeechRecognition || window.webkitSpeechRecognition)"))
            .toString();
    qInfo() << "WebEngine speech recognition:" << tanimaVar;
    QCOMPARE(d.k->hata, QStringList{kCalismadi});
    QCOMPARE(d.k->sonuc, QStringList{QString()});
    QCOMPARE(d.k->sira.last(), QStringLiteral("sonuc"));
    QCOMPARE(yol(), QString());
    // From here on the stand-in engine runs in a freshly made page.
    SesTanima::_sifirla();
    sahteMotoruKur();
  }

  // In a scenario, "adimlar" lists the steps the engine plays; each step carries either an error
  // or a list of pairs of a text and whether it is final. The expected live texts end with an
  // empty one in every row, which clears the display when listening ends.
  void gizliSayfa_data() {
    QTest::addColumn<QString>("senaryo");
    QTest::addColumn<bool>("surekli");
    QTest::addColumn<QStringList>("ara");
    QTest::addColumn<QStringList>("hata");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<bool>("pencere");  // the application window was tried
    // Live texts are passed on untouched, spaces included, while the result is trimmed: " iki çay
    // bir simit " becomes "iki çay bir simit".
    QTest::newRow("konuşuldu")
        << R"({"adimlar":[{"sonuclar":[["iki çay",false]]},{"sonuclar":[["iki çay bir",false]]},{"sonuclar":[[" iki çay bir simit ",true]]}]})"
        << false << QStringList{"iki çay", "iki çay bir", " iki çay bir simit ", ""} << QStringList{}
        << "iki çay bir simit" << false;
    // In continuous mode each final piece is added with a space before it and an interim piece is
    // added as it is. "bir" gives " bir", the interim "ik" gives " birik", and once "iki" is final
    // the text is " bir iki"; the result is trimmed to "bir iki". "indeks" marks the first piece
    // that changed, so the finished "bir" is not added twice.
    QTest::newRow("sürekli")
        << R"({"adimlar":[{"sonuclar":[["bir",true]]},{"indeks":1,"sonuclar":[["bir",true],["ik",false]]},{"indeks":1,"sonuclar":[["bir",true],["iki",true]]}]})"
        << true << QStringList{" bir", " birik", " bir iki", ""} << QStringList{} << "bir iki" << false;
    QTest::newRow("izin yok") << R"({"adimlar":[{"hata":"not-allowed"}]})" << false << QStringList{""}
                              << QStringList{kMikrofon} << "" << false;
    QTest::newRow("mikrofon takılı değil") << R"({"adimlar":[{"hata":"audio-capture"}]})" << false
                                           << QStringList{""} << QStringList{kMikrofon} << "" << false;
    // Silence and an aborted session are not faults to the user: no message, only the empty
    // result.
    QTest::newRow("konuşulmadı") << R"({"adimlar":[{"hata":"no-speech"}]})" << false << QStringList{""}
                                 << QStringList{} << "" << false;
    QTest::newRow("kesildi") << R"({"adimlar":[{"hata":"aborted"}]})" << false << QStringList{""}
                             << QStringList{} << "" << false;
    // A text already recognised outweighs a later error. Without it, "network" would have led to
    // the window, as the "ağ hatası" row shows.
    QTest::newRow("hata ama metin var")
        << R"({"adimlar":[{"sonuclar":[["tamam",true]]},{"hata":"network"}]})" << false
        << QStringList{"tamam", ""} << QStringList{} << "tamam" << false;
    // The first error decides. If the second one counted, "network" would open the window and the
    // last column would be true.
    QTest::newRow("başka hata") << R"({"adimlar":[{"hata":"bad-grammar"},{"hata":"network"}]})" << false
                                << QStringList{""} << QStringList{"Ses tanıma hatası: bad-grammar"} << ""
                                << false;
    QTest::newRow("başlatılamadı") << R"({"baslamaHatasi":"motor kapalı"})" << false << QStringList{""}
                                   << QStringList{"Ses tanıma hatası: motor kapalı"} << "" << false;
    QTest::newRow("ağ hatası, pencere yok") << R"({"adimlar":[{"hata":"network"}]})" << false
                                            << QStringList{""} << QStringList{kCalismadi} << "" << true;
    QTest::newRow("dil desteklenmiyor") << R"({"adimlar":[{"hata":"language-not-supported"}]})" << true
                                        << QStringList{""} << QStringList{kCalismadi} << "" << true;
    QTest::newRow("motor susuyor") << R"({"bekle":true})" << false << QStringList{""}
                                   << QStringList{kCalismadi} << "" << true;
  }
  void gizliSayfa() {
    QFETCH(QString, senaryo);
    QFETCH(bool, surekli);
    QFETCH(QStringList, ara);
    QFETCH(QStringList, hata);
    QFETCH(QString, sonuc);
    QFETCH(bool, pencere);
    hazirla();
    // The fetched variable hides the method of the same name, hence the explicit this.
    this->senaryo(senaryo);
    // A browser is "found" so that the fallback can be seen; it fails to start.
    SesTanima::_tarayicilarAyarla({QCoreApplication::applicationFilePath()});
    tarayici_->basarili = false;
    Dinleyici d;
    bool acikti = false;
    // Declared after acikti, so it is destroyed first and ends the connection before the variable
    // that the lambda refers to is gone.
    QObject baglam;
    QObject::connect(ses_tanima::acikMikrofonlar(), &AcikMikrofonlar::degisti, &baglam, [&] {
      if (ses_tanima::acikMikrofonlar()->deger().contains(QStringLiteral("siparis"))) acikti = true;
    });
    bitir(SesTanima::dinle(pencere_.get(), QStringLiteral("siparis"), d.sonuc(), d.hata(), d.ara(), surekli));
    QCOMPARE(d.k->ara, ara);
    QCOMPARE(d.k->hata, hata);
    QCOMPARE(d.k->sonuc, QStringList{sonuc});
    QCOMPARE(d.k->sira.last(), QStringLiteral("sonuc"));
    QCOMPARE(!tarayici_->program.isEmpty(), pencere);
    QVERIFY(acikti);
    QVERIFY(!ses_tanima::acikMikrofonlar()->deger().contains(QStringLiteral("siparis")));
    QVERIFY(!SesTanima::dinliyor()->deger());
    // A window that failed to start must not be saved as the route.
    QCOMPARE(yol(), QString());
    auto *p = SesTanima::_gizliSayfa()->sayfa();
    const QVariantMap ayar = js(p, QStringLiteral("window.__ayarlar || {}")).toMap();
    QCOMPARE(ayar.value(QStringLiteral("lang")).toString(), QStringLiteral("tr-TR"));
    QCOMPARE(ayar.value(QStringLiteral("continuous")).toBool(), surekli);
    QCOMPARE(ayar.value(QStringLiteral("interim")).toBool(), true);
    // A silent engine is told to stop when the time is up.
    if (senaryo.contains(QLatin1String("bekle")))
      QTRY_COMPARE(js(p, QStringLiteral("window.__durduruldu")).toInt(), 1);
  }

  void ikinciCagriBekletilmez() {
    hazirla();
    senaryo(QStringLiteral(R"({"bekle":true,"adimlar":[{"sonuclar":[["bir",false]]}]})"));
    saat_.sifirla();
    // Set only after hazirla, so that preparing the page still ran on real time.
    SesTanima::_saatAyarla(&saat_);
    Dinleyici birinci, ikinci;
    QSignalSpy dinliyor(SesTanima::dinliyor(), &GozlenenBayrak::degisti);
    // The task is kept instead of awaited, so the first session stays open while the second call
    // is made.
    auto is = SesTanima::dinle(pencere_.get(), QStringLiteral("siparis"), birinci.sonuc(), birinci.hata(),
                               birinci.ara());
    QTRY_COMPARE(birinci.k->ara.size(), 1);
    QVERIFY(SesTanima::dinliyor()->deger());
    bitir(SesTanima::dinle(pencere_.get(), QString::fromUtf8("asistan"), ikinci.sonuc(), ikinci.hata(),
                           ikinci.ara()));
    // The second call finishes at once without calling any of its functions, and the first session
    // goes on undisturbed.
    QVERIFY(ikinci.k->sira.isEmpty());
    // After the first transcript the time limit has no effect: only a stop ends it.
    QCOMPARE(saat_.bekleyenAnlar().size(), size_t(1));
    // Far beyond the 2000 ms of gizliTek: the pending limit fires and is used up, yet no result
    // arrives.
    saat_.ilerlet(60000);
    QVERIFY(saat_.bekleyenAnlar().empty());
    QVERIFY(birinci.k->sonuc.isEmpty());
    ses_tanima::acikMikrofonlar()->deger().value(QStringLiteral("siparis"))();
    bitir(std::move(is));
    // "bir" was only an interim text, so stopping gives an empty result.
    QCOMPARE(birinci.k->sonuc, QStringList{QString()});
    QCOMPARE(birinci.k->ara, (QStringList{"bir", ""}));
    QVERIFY(birinci.k->hata.isEmpty());
    QCOMPARE(dinliyor.size(), 2);
  }

  void pencere_data() {
    QTest::addColumn<QString>("gizliSenaryo");  // empty: the route is already "edge"
    QTest::addColumn<QString>("pencereSenaryo");
    QTest::addColumn<bool>("surekli");
    QTest::addColumn<bool>("durdur");  // SesTanima::durdur after the first transcript
    QTest::addColumn<QStringList>("hata");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<QString>("sonrakiYol");
    QTest::newRow("ağ hatasından sonra pencere") << R"({"adimlar":[{"hata":"network"}]})"
                                                 << R"({"adimlar":[{"sonuclar":[["merhaba dünya ",true]]}]})"
                                                 << false << false << QStringList{} << "merhaba dünya"
                                                 << "edge";
    QTest::newRow("tanıma yok, pencere sürekli, durduruldu")
        << R"({"bekle":true})"
        << R"({"bekle":true,"adimlar":[{"sonuclar":[["yarım",false]]},{"sonuclar":[["yarım iş",true]]}]})"
        << true << true << QStringList{} << "yarım iş"
        << "edge";
    QTest::newRow("pencerede de ağ hatası")
        << R"({"adimlar":[{"hata":"network"}]})"
        << R"({"adimlar":[{"hata":"network"}]})" << false << false << QStringList{kCalismadi} << ""
        << "";
    // The two refusals differ: "service-not-allowed" in the hidden page leads on to the window,
    // whereas "not-allowed" is a matter of the microphone and ends with that message. The route is
    // not saved in this case.
    QTest::newRow("pencerede izin yok")
        << R"({"adimlar":[{"hata":"service-not-allowed"}]})"
        << R"({"adimlar":[{"hata":"not-allowed"}]})" << false << false << QStringList{kMikrofon} << ""
        << "";
    QTest::newRow("yol zaten pencere") << ""
                                       << R"({"adimlar":[{"sonuclar":[["doğrudan",true]]}]})" << false
                                       << false << QStringList{} << "doğrudan"
                                       << "edge";
  }
  void pencere() {
    QFETCH(QString, gizliSenaryo);
    QFETCH(QString, pencereSenaryo);
    QFETCH(bool, surekli);
    QFETCH(bool, durdur);
    QFETCH(QStringList, hata);
    QFETCH(QString, sonuc);
    QFETCH(QString, sonrakiYol);
    hazirla();
    if (gizliSenaryo.isEmpty()) {
      depo_->yaz(QStringLiteral("sesTanimaYolu"), "edge");
      // Bait for the wrong path: if the hidden page were used in spite of the saved route, the
      // result would be "gizli" instead of "doğrudan". The start counter set to zero here is
      // checked again at the end.
      senaryo(QStringLiteral(R"({"adimlar":[{"sonuclar":[["gizli",true]]}]})"));
      js(SesTanima::_gizliSayfa()->sayfa(), QStringLiteral("window.__baslatma = 0"));
    } else {
      senaryo(gizliSenaryo);
    }
    const QString program = QCoreApplication::applicationFilePath();
    // The first candidate does not exist and must be passed over. The second is the test program
    // itself, simply a file that is sure to exist; the launcher records its name and does not run
    // it.
    SesTanima::_tarayicilarAyarla({QStringLiteral("/yok/tarayici"), program});
    tarayici_->senaryo = pencereSenaryo;
    Dinleyici d;
    auto is =
        SesTanima::dinle(pencere_.get(), QStringLiteral("siparis"), d.sonuc(), d.hata(), d.ara(), surekli);
    if (durdur) {
      // The leading space comes from continuous mode. The long wait covers the hidden page's own
      // limit, which has to run out first, and the loading of the window's page.
      QTRY_VERIFY_WITH_TIMEOUT(d.k->ara.contains(QStringLiteral(" yarım iş")), 30000);
      SesTanima::durdur();
    }
    bitir(std::move(is));
    QCOMPARE(tarayici_->program, QStringList{program});
    QCOMPARE(tarayici_->argumanlar.size(), 2);
    // The key is eight hexadecimal digits, an underscore and the mode, for example 0123abcd_1 for
    // continuous and 0123abcd_0 for a single sentence.
    const QRegularExpression adres(
        QStringLiteral("^--app=http://127\\.0\\.0\\.1:%1/dinle\\?k=[0-9a-f]{8}_%2$")
            .arg(SesSunucusu::port())
            .arg(surekli ? 1 : 0));
    QVERIFY2(adres.match(tarayici_->argumanlar[0]).hasMatch(), qPrintable(tarayici_->argumanlar[0]));
    QCOMPARE(tarayici_->argumanlar[1], QStringLiteral("--window-size=420,240"));
    QCOMPARE(d.k->hata, hata);
    QCOMPARE(d.k->sonuc, QStringList{sonuc});
    QCOMPARE(d.k->ara.last(), QString());
    QCOMPARE(yol(), gizliSenaryo.isEmpty() ? QStringLiteral("edge") : sonrakiYol);
    if (gizliSenaryo.isEmpty())
      QCOMPARE(js(SesTanima::_gizliSayfa()->sayfa(), QStringLiteral("window.__baslatma")).toInt(), 0);
    // The window page closes itself after reporting the end.
    QVERIFY(tarayici_->sayfa);
    QTRY_COMPARE(
        js(tarayici_->sayfa.get(), QStringLiteral("document.getElementById('durum').textContent")).toString(),
        QStringLiteral("Bitti"));
    // The element "bitti" is shown in continuous mode and hidden otherwise, so its visibility must
    // equal surekli.
    QCOMPARE(js(tarayici_->sayfa.get(),
                QStringLiteral("getComputedStyle(document.getElementById('bitti')).display"))
                     .toString() != QLatin1String("none"),
             surekli);
  }

  void pencereKapatildi() {
    // The user closes the window after it started: after the time limit the
    // result is "no-speech", reported as nothing, and the route becomes the
    // window all the same.
    hazirla();
    senaryo(QStringLiteral(R"({"adimlar":[{"hata":"network"}]})"));
    SesTanima::_tarayicilarAyarla({QCoreApplication::applicationFilePath()});
    tarayici_->senaryo = QStringLiteral(R"({"bekle":true})");
    // Heard before the program's own listener, which joins later: once this
    // one has it, the program has it too.
    bool basladi = false;
    QObject baglam;
    QObject::connect(SesSunucusu::olaylar(), &SesSunucuOlaylari::geldi, &baglam,
                     [&basladi](const SesSunucuOlayi &o) {
                       if (o.olay.value("tur", std::string()) == "basladi") basladi = true;
                     });
    Dinleyici d;
    auto is = SesTanima::dinle(pencere_.get(), QStringLiteral("siparis"), d.sonuc(), d.hata(), d.ara());
    QTRY_VERIFY_WITH_TIMEOUT(tarayici_->sayfa != nullptr, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(js(tarayici_->sayfa.get(), QStringLiteral("window.__baslatma")).toInt(), 1,
                              20000);
    // Closing the page before this event would look like a window that never started, which
    // pencereBaslamadi shows to end with an error text instead of silence.
    QTRY_VERIFY_WITH_TIMEOUT(basladi, 20000);
    tarayici_->sayfa.reset();
    bitir(std::move(is));
    QVERIFY(d.k->hata.isEmpty());
    QCOMPARE(d.k->sonuc, QStringList{QString()});
    QCOMPARE(yol(), QStringLiteral("edge"));
  }

  void pencereBaslamadi() {
    // A window that never reports anything: "edge" and the text for it.
    depo_->yaz(QStringLiteral("sesTanimaYolu"), "edge");
    SesTanima::_tarayicilarAyarla({QCoreApplication::applicationFilePath()});
    // A fresh set of limits in place of the one from init, with a short window limit because this
    // test has to sit it out. The next init restores the usual values.
    SesTanima::Sureler s;
    s.hazir = 60000;
    s.pencereTek = 800;
    SesTanima::_sureler(s);
    tarayici_->basarili = true;
    tarayici_->senaryo = QStringLiteral(R"({"baslamaHatasi":"x"})");
    // A page that cannot even load: its events never arrive.
    SesTanima::_baslaticiAyarla([](const QString &, const QStringList &) { return true; });
    Dinleyici d;
    bitir(SesTanima::dinle(pencere_.get(), QString::fromUtf8("siparis"), d.sonuc(), d.hata(), d.ara()));
    QCOMPARE(d.k->hata, QStringList{kCalismadi});
    QCOMPARE(d.k->sonuc, QStringList{QString()});
  }

  void oku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("okunan");
    QTest::newRow("işaretler") << QStringLiteral("**Sipariş** #12 hazır_`kod` tamam")
                               << QStringLiteral("Sipariş 12 hazırkod tamam");
    QTest::newRow("uzun") << QString(2000, QLatin1Char('a')) << QString(1500, QLatin1Char('a'));
    // Marks are removed before the text is cut. Dropping the 100 asterisks leaves 1600 letters,
    // cut to 1500; cutting first would have left only 1400.
    QTest::newRow("uzun, işaretli") << QString(100, QLatin1Char('*')) + QString(1600, QLatin1Char('b'))
                                    << QString(1500, QLatin1Char('b'));
  }
  void oku() {
    QFETCH(QString, metin);
    QFETCH(QString, okunan);
    hazirla();
    auto *p = SesTanima::_gizliSayfa()->sayfa();
    js(p, QStringLiteral("window.__okumaSurer = false; window.__okunan = null;"));
    bitir(SesTanima::oku(pencere_.get(), metin));
    QCOMPARE(js(p, QStringLiteral("window.__okunan")).toString(), okunan);
    QCOMPARE(js(p, QStringLiteral("window.__okumaDili")).toString(), QStringLiteral("tr-TR"));
    QCOMPARE(js(p, QStringLiteral("window.__okumaSesi")).toString(), QStringLiteral("tr1"));
  }

  void okumaKesilir() {
    hazirla();
    auto *p = SesTanima::_gizliSayfa()->sayfa();
    js(p, QStringLiteral("window.__okumaSurer = true; window.__iptal = 0;"));
    bool bitti = false;
    // The pointers are passed as parameters because those are copied into the coroutine's frame.
    // Captures would live in the temporary lambda, which is gone after this statement while the
    // coroutine is still suspended.
    auto is = [](bool *b, QWidget *w) -> QCoro::Task<> {
      co_await SesTanima::oku(w, QString::fromUtf8("uzun bir cevap"));
      *b = true;
    }(&bitti, pencere_.get());
    QTRY_COMPARE(js(p, QStringLiteral("window.__okunan")).toString(), QStringLiteral("uzun bir cevap"));
    QVERIFY(!bitti);
    SesTanima::okumayiKes();
    QTRY_VERIFY(bitti);
    QTRY_VERIFY(js(p, QStringLiteral("window.__iptal")).toInt() >= 2);  // before speaking, and the cut
    bitir(std::move(is));
    // The page is shared with the tests that follow, so readings must end by themselves again.
    js(p, QStringLiteral("window.__okumaSurer = false;"));
  }

  void okumaZamanAsimi() {
    // A page that never reports the end: reading completes after the limit.
    hazirla();
    auto *p = SesTanima::_gizliSayfa()->sayfa();
    js(p, QStringLiteral("window.__okumaSurer = true;"));
    QElapsedTimer sure;
    sure.start();
    bitir(SesTanima::oku(pencere_.get(), QString::fromUtf8("bitmeyen")));
    // The limit is 3000 ms; the lower bound leaves room for timer inaccuracy and still rules out a
    // reading that returned at once.
    QVERIFY(sure.elapsed() >= 2500);
    js(p, QStringLiteral("window.__okumaSurer = false;"));
  }
};

// Written out because QTEST_MAIN leaves no place for a call before the application object is
// built, and webEngineOrtami has to come first here. The test object is declared after the
// application and so is destroyed before it.
int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication app(argc, argv);
  TstKonusma t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_konusma.moc"
