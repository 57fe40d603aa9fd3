// The profile section against the stand-in: loading and the header, the
// plain view under a headquarters, a person without a firm, saves (the IBAN
// stored without blanks and shown in groups of four) and a refused save.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "isletme_ayar/belgeler.h"
#include "isletme_ayar/isletme_bilgileri.h"
#include "isletme_ayar/profil.h"
#include "isletme_ayar/telefon.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "veri/ozetli.h"

using namespace destek;

namespace {

// Stored form: 26 characters without blanks. The server's answer, the grouping row and the
// expected save payload all use this one constant, so the shown text has to be derived from it: 26
// = 6 × 4 + 2, six groups of four and a last group of two.
const char *kIban = "TR330006100519786457841326";

// One answer of the profil_ozetli call, picked by the pair tur and kod. The envelope carries ayni
// false, a digest and the data; the digest is built from tur alone, so each firma_profili answer
// has "firma_profili-1" and they differ by kod and content.
Json profilOzeti(const char *tur, Json kod, Json veri) {
  Json c = Json::object();
  c["arguman"] = {{"tur", tur}, {"kod", std::move(kod)}};
  c["cevap"] = {{"ayni", false}, {"ozet", std::string(tur) + "-1"}, {"veri", std::move(veri)}};
  return c;
}

// Encodes a tiny picture in memory, so the avatar test needs no image file. A new QImage has
// undefined pixels until fill(), and the buffer must be open for writing before save() can put the
// PNG bytes into b.
QByteArray kucukPng() {
  QImage g(8, 8, QImage::Format_RGB32);
  g.fill(Qt::green);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  g.save(&t, "PNG");
  return b;
}

// One scenario serves the whole class, and the firm code chooses the case: F1 is an ordinary firm,
// F2 is restricted by the headquarters M1 and has an agency profile, F3 has no firm data. In
// merkez_kisitim the entry without an argument covers the codes other than F2.
Json profilSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_durumum": {"cevap": {"acik": false}},
      "merkez_kisitim": [{"arguman": {"f": "F2"}, "cevap": {"merkez": "M1"}}, {"cevap": {}}],
      "telefon_degisikligi_durumum": {"cevap": null},
      "kurye_profil_kaydet": {"cevap": {"adSoyad": "Ali Can", "kisiNo": "42", "telefon": "05551112233"}}
    }
  })");
  // No address is given here on purpose of the header test: F1 must first show the "Eklenmedi"
  // placeholder.
  const Json firma = {
      {"tur", "firma"}, {"firmaAdi", "Kafe"}, {"firmaNo", "77"}, {"vergiNo", "1234567890"}, {"iban", kIban}};
  // The person is asked for with a null kod, the firms with their code. The person has two phone
  // values: telefon with blanks is the one displayed, tel without blanks is the key of the photo
  // request.
  s["rpc"]["profil_ozetli"] = Json::array({
      profilOzeti("kurye_profilim", nullptr,
                  {{"adSoyad", "Ali Veli"},
                   {"kisiNo", 42},
                   {"telefon", "0555 111 22 33"},
                   {"tel", "05551112233"},
                   {"gorseller", {"foto"}}}),
      profilOzeti("firma_profili", "F1", firma),
      profilOzeti("firma_profili", "F2", {{"tur", "araci"}, {"firmaAdi", "Şube Kurum"}, {"firmaNo", "88"}}),
      profilOzeti("firma_profili", "F3", nullptr),
  });
  // Matches the blank-free tel, so a request made with the displayed telefon would not meet this
  // entry. The bytes travel as base64 text because the answer is JSON.
  s["rpc"]["kurye_gorseli"] = {{"arguman", {{"tel", "05551112233"}, {"ad", "foto"}}},
                               {"cevap", kucukPng().toBase64().toStdString()}};
  // The reply is the same whichever firm field is saved, so it has to hold the values that both
  // the IBAN row and the address row of kayitlar_data expect to see afterwards.
  Json kayitli = firma;
  kayitli["iban"] = kIban;
  kayitli["adres"] = "Bağdat Cd. 1\nKadıköy";
  s["rpc"]["firma_profili_kaydet"] = {{"cevap", kayitli}};
  return s;
}

}  // namespace

// Each test builds a window through bolum() for one firm code, waits until the asynchronous load
// has reached the state it needs, and then reads the widgets or the calls the server recorded. The
// environment is set up once; init() and cleanup() frame every test and data row. A slot ending in
// _data supplies the rows of the slot with the same name.
class TstProfil : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the window of the running test and, through Qt's parent chain, everything in it. A
  // pointer returned by bolum() is valid until cleanup() or the next bolum() call.
  std::unique_ptr<QWidget> pencere;

  // Builds the whole settings box and hands out its profile section. The window is really shown
  // because isVisible() is false for children of a hidden window, and the size is fixed because a
  // test clicks at a position inside the header card.
  ProfilBolumu *bolum(const QString &kod, const QString &ad = {}) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(700, 1000);
    auto *k = new IsletmeBilgileriKutusu(Isletme(kod, ad), pencere.get());
    k->setGeometry(0, 0, 700, 1000);
    pencere->show();
    return k->profil();
  }

 private Q_SLOTS:
  // The address must be that of the user listed in the scenario; it is also the text the e-mail
  // label is expected to show.
  void initTestCase() {
    ortam.kur(profilSenaryosu(), QStringLiteral("sahip@t.test"));
    Ozetli::baslat();
  }
  void init() { ortam.hazirla(); }
  // The widgets are destroyed first, so none of them is still alive when the environment is ended.
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  // Existing blanks are dropped before grouping: "TR33 00061 005" becomes the 12 characters
  // TR3300061005 and then three groups. Exactly four characters get no trailing blank, and an
  // empty value stays empty.
  void ibanGruplu_data() {
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("gosterilen");
    QTest::newRow("26 karakter") << QString::fromLatin1(kIban)
                                 << QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
    QTest::newRow("bosluklu kayit") << QStringLiteral("TR33 00061 005") << QStringLiteral("TR33 0006 1005");
    QTest::newRow("tam dort") << QStringLiteral("ABCD") << QStringLiteral("ABCD");
    QTest::newRow("bos") << QString() << QString();
  }
  void ibanGruplu() {
    QFETCH(QString, iban);
    QFETCH(QString, gosterilen);
    QCOMPARE(profil_bolumu::ibanGruplu(iban), gosterilen);
  }

  // The first letter means the first character a reader sees, not the first QChar. "I" with a
  // combining dot and the emoji both take two UTF-16 units, and cutting after one would lose the
  // dot or leave half a surrogate pair. An empty text gives "?".
  void ilkHarf_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("harf");
    QTest::newRow("harf") << QStringLiteral("Ali") << QStringLiteral("A");
    QTest::newRow("birlesik") << QStringLiteral("I\u0307pek") << QStringLiteral("I\u0307");
    QTest::newRow("emoji") << QStringLiteral("😀 Kafe") << QStringLiteral("😀");
    QTest::newRow("bos") << QString() << QStringLiteral("?");
  }
  void ilkHarf() {
    QFETCH(QString, metin);
    QFETCH(QString, harf);
    QCOMPARE(profil_bolumu::ilkHarf(metin), harf);
  }

  void yuklemeVeBaslik() {
    ProfilBolumu *b = bolum(QStringLiteral("F1"));
    // The load runs through the event loop, so nothing can be read right after bolum(). The firm's
    // arrival is the signal awaited here.
    QTRY_VERIFY_WITH_TIMEOUT(b->firma().has_value(), 10000);
    QCOMPARE(b->baslikEtiketi()->text(), QStringLiteral("Ali Veli"));
    QCOMPARE(b->altSatir()->text(), QStringLiteral("Kişi No 42 · Kafe · Firma No 77"));
    // The photo was asked for with the profile's "tel" and replaced the letter.
    QVERIFY(b->avatar()->property("foto").toBool());
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_gorseli")).size(), 1u);
    QVERIFY(!b->acik() && !b->kisiselKart()->isVisible());
    QCOMPARE(b->ok()->text(), QStringLiteral("▾"));
    // The section starts closed. A click on the header card, here at a point 300 pixels in, opens
    // it and turns the arrow.
    QTest::mouseClick(b->baslikKarti(), Qt::LeftButton, {}, QPoint(300, 20));
    QVERIFY(b->acik());
    QCOMPARE(b->ok()->text(), QStringLiteral("▴"));
    QCOMPARE(b->kisiselBaslik()->text(), QStringLiteral("Kişisel bilgiler"));
    QVERIFY(b->adSoyad()->isVisible());
    QCOMPARE(b->telefon()->numara()->text(), QStringLiteral("0555 111 22 33"));
    QCOMPARE(b->eposta()->text(), QStringLiteral("sahip@t.test"));
    QVERIFY(b->sifre());
    QCOMPARE(b->sifre()->objectName(), QStringLiteral("SifreDegistir"));
    QCOMPARE(b->firmaBaslik()->text(), QStringLiteral("Firma bilgileri"));
    QCOMPARE(b->firmaNo()->text(), QStringLiteral("77"));
    QCOMPARE(b->vergiNo()->text(), QStringLiteral("1234567890"));
    // F1's answer has no adres key; a missing value is shown as this placeholder instead of an
    // empty label.
    QCOMPARE(b->adres()->degerEtiketi()->text(), QStringLiteral("Eklenmedi"));
    QCOMPARE(b->iban()->degerEtiketi()->text(), QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
  }

  // Under a headquarters: the firm instead of the person, no personal data;
  // an agency's names in the header and the firm card.
  void sadeGorunumVeAraci() {
    ProfilBolumu *b = bolum(QStringLiteral("F2"), QStringLiteral("Şube"));
    // The restriction and the firm come from two different calls, merkez_kisitim and
    // profil_ozetli. Waiting for one alone could catch the view half way.
    QTRY_VERIFY_WITH_TIMEOUT(b->kisitli() && b->firma().has_value(), 10000);
    b->acikAyarla(true);
    // The name comes from the loaded profile, not from the "Şube" handed to bolum().
    QCOMPARE(b->baslikEtiketi()->text(), QStringLiteral("Şube Kurum"));
    QCOMPARE(b->altSatir()->text(), QStringLiteral("Aracı No 88"));
    QCOMPARE(b->avatar()->property("foto").toBool(), true);
    QCOMPARE(b->kisiselBaslik()->text(), QStringLiteral("Giriş"));
    QVERIFY(!b->adSoyad()->isVisible());
    QVERIFY(!b->telefon()->isVisible());
    QVERIFY(b->eposta()->isVisible());
    QCOMPARE(b->firmaBaslik()->text(), QStringLiteral("Kurum bilgileri"));
    QCOMPARE(b->firmaAdi()->etiket()->text(), QStringLiteral("Kurum adı"));
    // F2's answer has no vergiNo, which is shown as a dash.
    QCOMPARE(b->vergiNo()->text(), QStringLiteral("-"));
    QVERIFY(!b->belgeler()->alimDurumu());
  }

  void firmasizKisi() {
    ProfilBolumu *b = bolum(QStringLiteral("F3"));
    // firma() stays empty for F3, so waiting for it as the other tests do would run into the
    // timeout. Null firm data is a finished load and not an error.
    QTRY_VERIFY_WITH_TIMEOUT(b->yuklemeBitti(), 10000);
    QCOMPARE(b->hataMetni(), QString());
    QVERIFY(b->baslikKarti()->isVisible());
    QVERIFY(!b->firma().has_value());
    b->acikAyarla(true);
    QVERIFY(!b->firmaKart()->isVisible());
    // Without a firm the line ends after the person's number, with no separator left over.
    QCOMPARE(b->altSatir()->text(), QStringLiteral("Kişi No 42"));
  }

  // The IBAN edited from its grouped display is stored without blanks; the
  // other fields go as typed.
  void kayitlar_data() {
    // alan is the object name of the field to edit, yordam the call the save must reach, veri the
    // exact payload and gosterilen the text of the label after the answer.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<Json>("veri");
    QTest::addColumn<QString>("gosterilen");
    QTest::newRow("iban") << QStringLiteral("iban") << QStringLiteral(" TR33 0006 1005 1978 6457 8413 26 ")
                          << QStringLiteral("firma_profili_kaydet") << Json{{"iban", kIban}}
                          << QStringLiteral("TR33 0006 1005 1978 6457 8413 26");
    QTest::newRow("adres") << QStringLiteral("adres") << QStringLiteral("Bağdat Cd. 1\nKadıköy")
                           << QStringLiteral("firma_profili_kaydet")
                           << Json{{"adres", "Bağdat Cd. 1\nKadıköy"}}
                           << QStringLiteral("Bağdat Cd. 1\nKadıköy");
    // The leading blank is sent as typed. The label then shows "Ali Can", the adSoyad of the
    // server's reply.
    QTest::newRow("ad soyad") << QStringLiteral("adSoyad") << QStringLiteral(" Ali Can")
                              << QStringLiteral("kurye_profil_kaydet") << Json{{"adSoyad", " Ali Can"}}
                              << QStringLiteral("Ali Can");
  }
  void kayitlar() {
    QFETCH(QString, alan);
    QFETCH(QString, yazilan);
    QFETCH(QString, yordam);
    QFETCH(Json, veri);
    QFETCH(QString, gosterilen);
    ProfilBolumu *b = bolum(QStringLiteral("F1"));
    QTRY_VERIFY_WITH_TIMEOUT(b->firma().has_value(), 10000);
    b->acikAyarla(true);
    auto *d = b->findChild<Duzenlenir *>(alan);
    QVERIFY(d);
    d->duzenleDugmesi()->click();
    QVERIFY(d->duzenleniyor());
    if (alan == QLatin1String("iban"))
      QCOMPARE(d->girdiMetni(), QStringLiteral("TR33 0006 1005 1978 6457 8413 26"));
    d->girdiyeYaz(yazilan);
    d->kaydetDugmesi()->click();
    // The editor closes on the click itself; the note follows when the answer is in, hence the
    // wait below.
    QVERIFY(!d->duzenleniyor());
    QTRY_COMPARE_WITH_TIMEOUT(b->notMetni(), QStringLiteral("Kaydedildi."), 10000);
    QVERIFY(b->notKutusu()->isVisible());
    const Json istekler = ortam.cagrilar(yordam);
    QCOMPARE(istekler.size(), 1u);
    // The whole payload is compared, so a save that also sent unchanged fields would fail.
    QCOMPARE(yazi(istekler.front()["govde"]["veri"]), yazi(veri));
    if (yordam == QLatin1String("firma_profili_kaydet"))
      QCOMPARE(json::metin(istekler.front()["govde"]["firma"]), QStringLiteral("F1"));
    QCOMPARE(d->degerEtiketi()->text(), gosterilen);
  }

  void reddedilenKayit() {
    // Set before the section is built. The part before the colon is a code; the text after it is
    // what the user must see.
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "kurye_profil_kaydet", "hata": {"code": "P0001", "message": "AD_KISA: Ad çok kısa"}})"));
    ProfilBolumu *b = bolum(QStringLiteral("F1"));
    QTRY_VERIFY_WITH_TIMEOUT(b->firma().has_value(), 10000);
    b->acikAyarla(true);
    b->adSoyad()->duzenleDugmesi()->click();
    b->adSoyad()->girdiyeYaz(QStringLiteral("A"));
    b->adSoyad()->kaydetDugmesi()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->hataMetni(), QStringLiteral("Ad çok kısa"), 10000);
    QVERIFY(b->hataKutusu()->isVisible());
    // A refusal leaves no success note, and both the field and the header keep the loaded name
    // instead of the typed "A".
    QCOMPARE(b->notMetni(), QString());
    QCOMPARE(b->adSoyad()->degerEtiketi()->text(), QStringLiteral("Ali Veli"));
    QCOMPARE(b->baslikEtiketi()->text(), QStringLiteral("Ali Veli"));
  }

  // A failed load with nothing shown yet leaves the error text alone.
  void yuklemeHatasi() {
    // The answer names no argument, so it stands for the person and the firm alike and nothing is
    // loaded that could be shown. It must be in place before bolum() starts the load.
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "profil_ozetli", "hata": {"code": "P0001", "message": "YETKI: Oturum geçersiz"}})"));
    ProfilBolumu *b = bolum(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(b->hataMetni(), QStringLiteral("Oturum geçersiz"), 10000);
    QVERIFY(b->okumaDurumu()->isVisible());
    QCOMPARE(b->okumaDurumu()->metin(), QStringLiteral("Oturum geçersiz"));
    QVERIFY(!b->baslikKarti()->isVisible());
  }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included in the same file, after the
// class; otherwise its meta-object is missing at link time.
QTEST_MAIN(TstProfil)
#include "tst_profil.moc"
