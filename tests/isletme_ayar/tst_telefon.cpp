// The phone number change request of the profile section against the
// stand-in: what is sent, the waiting note, refusals and the form's cancel.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "isletme_ayar/profil.h"
#include "isletme_ayar/telefon.h"
#include "oturumlu_ortam.h"
#include "veri/ozetli.h"

using namespace destek;

namespace {

// One answer of profil_ozetli, chosen by tur and kod. A null kod stands for the person; the data
// goes into the envelope unchanged.
Json telefonOzeti(const char *tur, Json kod, Json veri) {
  Json c = Json::object();
  c["arguman"] = {{"tur", tur}, {"kod", std::move(kod)}};
  c["cevap"] = {{"ayni", false}, {"ozet", std::string(tur) + "-1"}, {"veri", std::move(veri)}};
  return c;
}

// The smallest profile that shows the phone row: a person with a number and null firm data. The
// status "yok" means that no request is waiting, so the link to the form is offered by default.
Json telefonSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_durumum": {"cevap": {"acik": false}},
      "merkez_kisitim": {"cevap": {}},
      "telefon_degisikligi_durumum": {"cevap": {"durum": "yok"}}
    }
  })");
  s["rpc"]["profil_ozetli"] = Json::array(
      {telefonOzeti("kurye_profilim", nullptr, {{"adSoyad", "Ali Veli"}, {"telefon", "05550000000"}}),
       telefonOzeti("firma_profili", "F1", nullptr)});
  return s;
}

}  // namespace

// Works on the profile section directly, without the box around it. Every test opens it through
// bolum(), which returns after the load, and then uses the phone row: link, form, send or cancel.
// Outcomes are read from the section's error and note, the row's widgets and the recorded calls.
// Answers that differ from the scenario have to be set before bolum() or before the send.
class TstTelefon : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Parent and owner of the section, so pointers from bolum() end with cleanup().
  std::unique_ptr<QWidget> pencere;

  ProfilBolumu *bolum() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(700, 900);
    auto *b = new ProfilBolumu(Isletme(QStringLiteral("F1")), pencere.get());
    b->setGeometry(0, 0, 700, 900);
    pencere->show();
    // QVERIFY returns from the calling function without a value and so cannot be used in a helper
    // that returns a pointer. qFatal ends the run instead of handing back a section that is not
    // loaded.
    if (!QTest::qWaitFor([b] { return b->yuklemeBitti(); }, 10000)) qFatal("profil yüklenmedi");
    b->acikAyarla(true);
    return b;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(telefonSenaryosu(), QStringLiteral("sahip@t.test"));
    Ozetli::baslat();
  }
  void init() { ortam.hazirla(); }
  // Window first, so that no widget outlives the environment it was using.
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  void talep_data() {
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<bool>("kayip");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<Json>("cevap");  // the stand-in's answer definition
    QTest::addColumn<bool>("gonderilir");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("not_");
    QTest::addColumn<bool>("formAcik");
    QTest::addColumn<QString>("bekleyen");  // the waiting note, empty: none
    // The number goes out trimmed, the description as typed with its leading blank. The waiting
    // note takes its number from the reply.
    QTest::newRow("bekliyor") << QStringLiteral("  0555 123 45 67 ") << true
                              << QStringLiteral(" eski hat kayıp")
                              << j(R"({"cevap": {"durum": "bekliyor", "yeni": "0555 123 45 67"}})") << true
                              << QString() << QStringLiteral("Talebiniz admine iletildi.") << false
                              << QStringLiteral("Yeni numara (0555 123 45 67) admin onayı bekliyor.");
    // A list instead of an object still counts as accepted: the note appears and the form closes.
    // It holds no durum, so no waiting note is shown and the link comes back.
    QTest::newRow("aciklamasiz, harita degil")
        << QStringLiteral("05551234567") << false << QString() << j(R"({"cevap": [1, 2]})") << true
        << QString() << QStringLiteral("Talebiniz admine iletildi.") << false << QString();
    // Blanks alone are an empty number once trimmed; the form refuses it itself and sends nothing.
    QTest::newRow("yalniz bosluk") << QStringLiteral("   ") << false << QStringLiteral("x")
                                   << j(R"({"cevap": {}})") << false << QStringLiteral("Yeni numarayı girin.")
                                   << QString() << true << QString();
    QTest::newRow("reddedildi")
        << QStringLiteral("0555") << false << QString()
        << j(R"({"hata": {"code": "P0001", "message": "TELEFON_GECERSIZ: Numara geçersiz"}})") << true
        << QStringLiteral("Numara geçersiz") << QString() << true << QString();
  }
  void talep() {
    QFETCH(QString, yeni);
    QFETCH(bool, kayip);
    QFETCH(QString, aciklama);
    QFETCH(Json, cevap);
    QFETCH(bool, gonderilir);
    QFETCH(QString, hata);
    QFETCH(QString, not_);
    QFETCH(bool, formAcik);
    QFETCH(QString, bekleyen);
    // cevap is this row's local copy. The two keys added here tell the server which call the
    // answer belongs to.
    cevap["tur"] = "rpc";
    cevap["ad"] = "telefon_degisikligi_iste";
    ortam.arka().cevapAyarla(cevap);

    ProfilBolumu *b = bolum();
    TelefonSatiri *t = b->telefon();
    QCOMPARE(t->numara()->text(), QStringLiteral("05550000000"));
    QVERIFY(t->degistirBaglantisi()->isVisible());
    t->degistirBaglantisi()->click();
    QVERIFY(t->formAcik());
    QVERIFY(!t->degistirBaglantisi()->isVisible());
    t->yeniNumara()->setText(yeni);
    t->kayipCalinti()->setChecked(kayip);
    t->aciklama()->setText(aciklama);
    t->gonderDugmesi()->click();
    // Covers both ways: a local refusal is not busy at all, a sent request is busy until its
    // answer arrives.
    QTRY_VERIFY_WITH_TIMEOUT(!b->mesgul(), 10000);

    const Json istekler = ortam.cagrilar(QStringLiteral("telefon_degisikligi_iste"));
    QCOMPARE(istekler.size(), gonderilir ? 1u : 0u);
    if (gonderilir) {
      const Json g = istekler.front()["govde"];
      QCOMPARE(json::metin(g["yeni"]), yeni.trimmed());
      QCOMPARE(g["kayip_calinti"], Json(kayip));
      QCOMPARE(json::metin(g["aciklama"]), aciklama);
      // An empty description has to go as "" and not as null; the type is checked apart from the
      // text.
      QVERIFY(g["aciklama"].is_string());
    }
    QCOMPARE(b->hataMetni(), hata);
    QCOMPARE(b->notMetni(), not_);
    QCOMPARE(t->formAcik(), formAcik);
    if (formAcik) QCOMPARE(t->yeniNumara()->text(), yeni);  // a refusal keeps the inputs
    QCOMPARE(t->bekleyenNot()->isVisible(), !bekleyen.isEmpty());
    if (!bekleyen.isEmpty()) QCOMPARE(t->bekleyenNot()->text(), bekleyen);
    // The link has to be hidden in two cases, while the form is open and while a request waits. In
    // the "reddedildi" row it is the open form that hides it, in the "bekliyor" row the waiting
    // note.
    QCOMPARE(t->degistirBaglantisi()->isVisible(), !formAcik && bekleyen.isEmpty());
  }

  // Cancelling throws the inputs away. That shows when the form is opened again: all three fields
  // are back to their start, and no request went out.
  void vazgec() {
    ProfilBolumu *b = bolum();
    TelefonSatiri *t = b->telefon();
    t->degistirBaglantisi()->click();
    QTest::keyClicks(t->yeniNumara(), QStringLiteral("0555"));
    t->kayipCalinti()->setChecked(true);
    QTest::keyClicks(t->aciklama(), QStringLiteral("not"));
    t->vazgecDugmesi()->click();
    QVERIFY(!t->formAcik());
    QVERIFY(t->degistirBaglantisi()->isVisible());
    t->degistirBaglantisi()->click();
    QCOMPARE(t->yeniNumara()->text(), QString());
    QCOMPARE(t->aciklama()->text(), QString());
    QVERIFY(!t->kayipCalinti()->isChecked());
    QVERIFY(ortam.cagrilar(QStringLiteral("telefon_degisikligi_iste")).empty());
  }

  // A request already waiting when the section loads hides the link.
  void bekleyenTalep() {
    // The status is read while the section loads, so the answer must be set before bolum().
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "telefon_degisikligi_durumum", "cevap": {"durum": "bekliyor", "yeni": "05559998877"}})"));
    ProfilBolumu *b = bolum();
    TelefonSatiri *t = b->telefon();
    QVERIFY(!t->degistirBaglantisi()->isVisible());
    QVERIFY(t->bekleyenNot()->isVisible());
    QCOMPARE(t->bekleyenNot()->text(), QStringLiteral("Yeni numara (05559998877) admin onayı bekliyor."));
  }
};

QTEST_MAIN(TstTelefon)
#include "tst_telefon.moc"
