// The manager code gate against the stand-in: it covers the panel until a
// six-digit code is accepted, asks again after midnight Turkey time (the
// clock is injected), falls back to the manager prompt when the first ask
// fails, moves a manager's device to his business, and waits for a remote
// opening on a codeless request.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ekranlar/kod_kapisi.h"
#include "oturumlu_ortam.h"
#include "veri/oturum_durumu.h"
#include "zemvar/mesai.h"

using namespace destek;

namespace {

// Backend for every test here: one account and three gate calls. The first `kod_kapisi_ac` entry
// answers only the code "123 456", with its space; another code, such as "654321", gets the
// second, refusing entry. Tests that need other replies replace them through `cevapAyarla`.
Json kodKapisiSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "bir@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {
      "kod_kapisi": {"cevap": {"gerekli": true, "kapsam": true}},
      "kod_kapisi_ac": [
        {"arguman": {"kod": "123 456"}, "cevap": {"tamam": true, "rol": "mudur", "firma": "F1", "ad": "Ayşe"}},
        {"cevap": {"tamam": false}}
      ],
      "kod_kapisi_kapat": {"bos": true}
    }
  })");
}

// 2026-03-10 23:59:30 in Turkey (20:59:30 UTC).
constexpr qint64 kGeceYarisindanOnce = 1773176370000;
// The injected clock returns this variable, so assigning to it moves the gate's time at once. A
// test that moves it relies on `init()` to put it back.
qint64 simdi = kGeceYarisindanOnce;
int saatSorgusu = 0;  // how often the clock was read

}  // namespace

// Each test builds a fresh gate over a plain button with `kur()`, waits for the gate's first ask,
// then drives the gate through its child widgets and reads the result from `kodKapisiAcilisi()`
// and `kodKapisiKilidi()`. Those two and the clock live outside the gate, so they outlast the
// window, and `init()` and `cleanup()` must separate the tests.
class TstKodKapisi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the whole widget tree. The button and the gate are its children, so the raw pointers
  // below are valid only while this window lives.
  std::unique_ptr<QWidget> pencere;
  QPushButton *panelDugmesi = nullptr;
  KodKapisi *kapi = nullptr;

  // The panel's content under the gate, the gate on top.
  void kur(const QString &f = QStringLiteral("F1")) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 600);
    panelDugmesi = new QPushButton(QStringLiteral("panel"), pencere.get());
    panelDugmesi->setGeometry(0, 0, 900, 600);
    // Created after the button, so it stacks above it; the window has no layout, which is why the
    // geometry is set by hand.
    kapi = new KodKapisi(f, pencere.get());
    kapi->setGeometry(pencere->rect());
    pencere->show();
    // A failed QVERIFY here returns from `kur()` only; the calling test runs on with the failure
    // recorded.
    QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
  }

  // The gate's parts are found by object name. Renaming one in the gate makes `findChild` return
  // null, and the tests use the result unchecked.
  QLineEdit *alan() { return kapi->findChild<QLineEdit *>(QStringLiteral("kod")); }
  QPushButton *ac() { return kapi->findChild<QPushButton *>(QStringLiteral("ac")); }
  // A hidden label reads as empty text, so comparing with a non-empty text also proves that the
  // label is visible.
  QString metin(const char *ad) {
    auto *l = kapi->findChild<QLabel *>(QString::fromLatin1(ad));
    return l && l->isVisible() ? l->text() : QString();
  }
  bool paneliOrtuyor() {
    // The point is the middle of the 900×600 window. `childAt` skips hidden widgets and returns
    // the deepest child there, which may be the gate itself or something inside it; once the gate
    // hides, it returns the panel's button.
    QWidget *w = pencere->childAt(450, 300);
    return w && w != panelDugmesi && (w == kapi || kapi->isAncestorOf(w));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(kodKapisiSenaryosu(), QStringLiteral("bir@t.test"));
    mesai::saatiAyarla([] {
      ++saatSorgusu;
      return simdi;
    });
    // Short intervals, so that the gate's repeated checks run many times within the 10-second
    // limits of the waits.
    kod_kapisi::araliklariAyarla(100, 100);
  }

  void init() {
    ortam.hazirla();
    simdi = kGeceYarisindanOnce;
    // The opening is shared state: one left by an earlier test would still stand when the next
    // gate is built.
    kod_kapisi::kodKapisiAcilisi().ayarla(std::nullopt);
  }

  void cleanup() {
    // The window goes first, and the gate with it, so no gate is alive when the environment is
    // ended.
    pencere.reset();
    kapi = nullptr;
    ortam.bitir();
  }

  void altiHane_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("acik");
    QTest::newRow("alti") << "123456" << true;
    QTest::newRow("bosluklu") << "123 456" << true;
    QTest::newRow("bes") << "12345" << false;
    QTest::newRow("yedi") << "1234567" << false;
    // Only digits count; the field keeps at most 9 characters.
    QTest::newRow("harfli alti") << "12a3456" << true;
    QTest::newRow("harfli bes") << "12a345" << false;
    QTest::newRow("tireli") << "1-2-3-456" << true;
    // Eleven characters are cut to nine, "1-2-3-4-5", which leaves five digits, so the button
    // stays disabled.
    QTest::newRow("dokuzdan uzun") << "1-2-3-4-5-6" << false;
  }
  void altiHane() {
    QFETCH(QString, kod);
    QFETCH(bool, acik);
    kur();
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    alan()->setText(kod);
    QCOMPARE(ac()->isEnabled(), acik);
  }

  // The gate covers the panel until the backend accepts the code, typed as it is.
  void kodKabulEdilinceAcilir() {
    kur();
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    QVERIFY(paneliOrtuyor());
    QCOMPARE(metin("kapiBasligi"), QStringLiteral("Müdür kodunuzu giriniz"));
    QCOMPARE(alan()->echoMode(), QLineEdit::Password);

    alan()->setText(QStringLiteral("654321"));
    ac()->click();
    QTRY_COMPARE_WITH_TIMEOUT(metin("kapiHatasi"), QStringLiteral("Kod yanlış."), 10000);
    QVERIFY(kapi->gosteriliyor());

    alan()->setText(QStringLiteral("123 456"));
    // The refused code went in by the button and this one goes by the Return key, so both ways of
    // submitting are covered.
    QTest::keyClick(alan(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!kapi->gosteriliyor(), 10000);
    QVERIFY(!kapi->isVisible());
    QVERIFY(!paneliOrtuyor());
    QVERIFY(alan()->text().isEmpty());
    const auto a = kod_kapisi::kodKapisiAcilisi().deger();
    QVERIFY(a);
    QCOMPARE(a->gun, QStringLiteral("2026-03-10"));
    QCOMPARE(a->rol, QStringLiteral("mudur"));
    QCOMPARE(a->ad, std::optional<QString>(QStringLiteral("Ayşe")));
    QCOMPARE(kod_kapisi::kodKapisiKilidi(), std::optional<QString>(QStringLiteral("F1")));
    const Json c = ortam.cagrilar(QStringLiteral("kod_kapisi_ac"));
    // The code reaches the backend with its space; the gate counts the digits but does not strip
    // what was typed.
    QCOMPARE(json::metin(c.back()["govde"]["kod"]), QStringLiteral("123 456"));
    QCOMPARE(json::metin(c.back()["govde"]["f"]), QStringLiteral("F1"));

    // After 00:00 in Turkey the opening no longer holds: the gate asks again.
    const size_t onceki = ortam.cagrilar(QStringLiteral("kod_kapisi")).size();
    // The day check's ticks read the clock: before midnight they leave the
    // opening as it is.
    const int sorgu = saatSorgusu;
    // The counter is never reset, so it is compared with a starting value. Three more reads prove
    // that checks have run; without this wait the next line could pass before a single one.
    QTRY_VERIFY_WITH_TIMEOUT(saatSorgusu >= sorgu + 3, 10000);
    QVERIFY(!kapi->gosteriliyor());
    // 23:59:30 plus 60 seconds is 00:00:30 on 2026-03-11 in Turkey, which no longer matches the
    // day "2026-03-10" kept in the opening.
    simdi = kGeceYarisindanOnce + 60000;
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    QVERIFY(!kod_kapisi::kodKapisiAcilisi().deger());
    // A larger count shows that the gate asked the backend again instead of only covering the
    // panel.
    QVERIFY(ortam.cagrilar(QStringLiteral("kod_kapisi")).size() > onceki);
    QVERIFY(paneliOrtuyor());
  }

  void cevapTurleri_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("gosterilir");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("gerekli rolsuz") << R"({"gerekli": true})" << true << "Müdür kodunuzu giriniz";
    // There is no "gerekli" here, yet the gate shows: "kapsam" with a role is enough, and the role
    // selects the owner's wording of the title.
    QTest::newRow("patron") << R"({"kapsam": true, "rol": "patron"})" << true << "Müdür kodunu giriniz";
    QTest::newRow("kapsam disi") << R"({"gerekli": false, "kapsam": false})" << false << "";
    QTest::newRow("nesne degil") << R"([1, 2])" << false << "";
  }
  void cevapTurleri() {
    QFETCH(QString, cevap);
    QFETCH(bool, gosterilir);
    QFETCH(QString, baslik);
    Json t = j(R"({"tur": "rpc", "ad": "kod_kapisi"})");
    t["cevap"] = Json::parse(cevap.toStdString());
    // Set before `kur()`, because the gate sends its first ask without further prompting.
    ortam.arka().cevapAyarla(t);
    kur();
    // A gate that stays hidden looks the same before and after its answer, so the test waits for
    // the answer itself, not for visibility.
    QTRY_VERIFY_WITH_TIMEOUT(kapi->yuklu(), 10000);
    QCOMPARE(kapi->gosteriliyor(), gosterilir);
    if (gosterilir) QCOMPARE(metin("kapiBasligi"), baslik);
  }

  // A failed first ask shows the manager prompt; a code then opens as usual,
  // and an answer without a role makes an owner's opening.
  void ilkSoruBasarisiz() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kod_kapisi", "hata": {"message": "yok"}})"));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kod_kapisi_ac", "cevap": {"tamam": true}})"));
    kur();
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    QCOMPARE(*kapi->istemRolu(), QStringLiteral("mudur"));
    alan()->setText(QStringLiteral("111111"));
    ac()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!kapi->gosteriliyor(), 10000);
    QCOMPARE(kod_kapisi::kodKapisiAcilisi().deger()->rol, QStringLiteral("patron"));
    // An owner's opening leaves no lock, unlike a manager's, which ties the device to a business.
    QCOMPARE(kod_kapisi::kodKapisiKilidi(), std::nullopt);
  }

  // A manager of another business moves this device to it.
  void baskaIsletmeninMuduru() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kod_kapisi_ac",
                                   "cevap": {"tamam": true, "rol": "mudur", "firma": "B7"}})"));
    kur(QStringLiteral("A1"));
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    // The refresh counter keeps rising over the tests, so only the steps from this value are
    // checked: +1 for the move to B7, +2 after the move back.
    const int once = oturum_durumu::oturumuYenile().deger();
    alan()->setText(QStringLiteral("222222"));
    ac()->click();
    QTRY_COMPARE_WITH_TIMEOUT(oturum_durumu::oturumuYenile().deger(), once + 1, 10000);
    QCOMPARE(oturum_durumu::aktifIsletme(QStringLiteral("u-1")), QStringLiteral("B7"));
    QCOMPARE(kod_kapisi::kodKapisiKilidi(), std::optional<QString>(QStringLiteral("B7")));

    // A later gate of another business that requires a code moves it back.
    pencere.reset();
    // The account is switched to C3 while the lock still names B7. The new gate is told that a
    // code is required, writes B7 back and refreshes the session once more.
    oturum_durumu::aktifIsletmeyiYaz(QStringLiteral("u-1"), QStringLiteral("C3"));
    kur(QStringLiteral("C3"));
    QTRY_COMPARE_WITH_TIMEOUT(oturum_durumu::oturumuYenile().deger(), once + 2, 10000);
    QCOMPARE(oturum_durumu::aktifIsletme(QStringLiteral("u-1")), QStringLiteral("B7"));
  }

  void kodsuzErisim_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("notMetni");
    QTest::newRow("reddedildi") << R"({"acildi": false, "durum": "reddedildi"})"
                                << "İzin verilmedi.";
    QTest::newRow("doldu") << R"({"acildi": false, "durum": "doldu"})"
                           << "İzin isteğinin süresi doldu.";
    QTest::newRow("acildi") << R"({"acildi": true})"
                            << "";
  }
  void kodsuzErisim() {
    QFETCH(QString, durum);
    QFETCH(QString, notMetni);
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kodsuz_erisim_iste", "cevap": {"id": 7}})"));
    Json t = j(R"({"tur": "rpc", "ad": "kodsuz_erisim_durumu"})");
    t["cevap"] = Json::parse(durum.toStdString());
    ortam.arka().cevapAyarla(t);
    // The longer second interval is in force only while `kur()` builds this gate. It leaves time
    // to see "bekliyor" before the status answer replaces it.
    kod_kapisi::araliklariAyarla(100, 600);
    kur();
    kod_kapisi::araliklariAyarla(100, 100);
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    auto *kodsuz = kapi->findChild<QPushButton *>(QStringLiteral("kodsuz"));
    QCOMPARE(kodsuz->text(), QStringLiteral("Telefonuma ulaşamıyorum"));
    kodsuz->click();
    QTRY_COMPARE_WITH_TIMEOUT(kapi->kodsuzDurum(), std::optional<QString>(QStringLiteral("bekliyor")), 10000);
    QVERIFY(metin("kodsuzNotu").startsWith(QStringLiteral("Kodsuz erişim izni istendi.")));
    // An empty note marks the row where access is granted: the gate opens as a manager, with
    // neither name nor business, since the status answer carries none.
    if (notMetni.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(!kapi->gosteriliyor(), 10000);
      const auto a = kod_kapisi::kodKapisiAcilisi().deger();
      QCOMPARE(a->rol, QStringLiteral("mudur"));
      QCOMPARE(a->ad, std::nullopt);
      QCOMPARE(a->firma, std::nullopt);
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(metin("kodsuzNotu"), notMetni, 10000);
    QCOMPARE(kodsuz->text(), QStringLiteral("Yeniden iste"));
    // Waiting has stopped: no more status queries.
    QVERIFY(!kapi->kodsuzBekleniyor());
    const size_t n = ortam.cagrilar(QStringLiteral("kodsuz_erisim_durumu")).size();
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.cagrilar(QStringLiteral("kodsuz_erisim_durumu")).size(), n);
    const Json ilk = ortam.cagrilar(QStringLiteral("kodsuz_erisim_durumu")).front();
    // The id 7 given by the request must come back in the status query.
    QCOMPARE(yazi(ilk["govde"]["id"]), QStringLiteral("7"));
  }

  // Ending the device's shift clears the opening; the gate asks and covers again.
  void mesaiBitirKapiyiKapatir() {
    kur();
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
    alan()->setText(QStringLiteral("123456"));
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "kod_kapisi_ac", "cevap": {"tamam": true, "rol": "mudur"}})"));
    ac()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!kapi->gosteriliyor(), 10000);
    // The backend's closing call is made to fail, which shows that the local opening is cleared
    // even so.
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kod_kapisi_kapat", "hata": {"message": "olmadi"}})"));
    bekle(kod_kapisi::mesaiBitir(QStringLiteral("F1")));
    QVERIFY(!kod_kapisi::kodKapisiAcilisi().deger());
    QTRY_VERIFY_WITH_TIMEOUT(kapi->gosteriliyor(), 10000);
  }
};

// Widgets need the QApplication that this macro creates. The moc include must follow the class,
// because its Q_OBJECT is declared in a source file.
QTEST_MAIN(TstKodKapisi)
#include "tst_kod_kapisi.moc"
