// The invoice dialog: the error text up to "EBELGE:", the result sentences,
// and the road from the register's "Fatura kes" with and without an
// e-document connection.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kasa_test_ortak.h"
#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/kasa/kasa_fatura_penceresi.h"
#include "oturumlu_ortam.h"

using destek::j;
using namespace kasa_test;

// Checks the text helpers of the invoice dialog row by row, then walks through the dialog as a
// user does. The walks click a FaturaKesDugmesi, find the dialog and its fields by object name,
// and afterwards read the requests that the backend in ortam_ recorded. The backend is built once
// from senaryo(), whose answers describe a firm without a connection; a test that needs other
// answers sets them before its click. The dialog works asynchronously, so steps that follow a
// click wait with the QTRY macros.
class TstKasaFatura : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Both answers say "bagli": false, and the draft comes back as "taslak". baglantisizTaslak
  // depends on that pair for its button label and result sentence, while bagliKesilir replaces
  // both answers.
  static Json senaryo() {
    return j(R"({
      "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {"e_belge_ayari": {"cevap": {"bagli": false}},
              "e_belge_taslak_olustur": {"cevap": {"bagli": false, "id": 5, "durum": "taslak", "tur": "e_arsiv"}}}
    })");
  }

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(senaryo(), QStringLiteral("sahip@t.test")); }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void hata_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kod") << "EBELGE: Alıcı VKN hatalı"
                         << "Alıcı VKN hatalı";
    // The marker may stand anywhere: here "KASA: " before it and the three spaces after it are all
    // dropped.
    QTest::newRow("onunde baska kod") << "KASA: EBELGE:   Entegratör kapalı"
                                      << "Entegratör kapalı";
    // The cut is made at the first marker, so a second one stays as part of the message.
    QTest::newRow("yalniz ilk") << "EBELGE: a EBELGE: b"
                                << "a EBELGE: b";
    // Without the marker nothing is cut, not even "KASA: ", which disappears in the row above
    // because "EBELGE:" follows it.
    QTest::newRow("baska alan kalir") << "KASA: Kasa kapalı"
                                      << "KASA: Kasa kapalı";
    QTest::newRow("exception oneki") << "Exception: EBELGE: bir"
                                     << "bir";
  }
  void hata() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    // hata() takes an exception pointer, so the row's text travels as the UTF-8 what() of a
    // runtime_error. The Turkish letters of the rows also check that it is decoded as UTF-8.
    const auto e = std::make_exception_ptr(std::runtime_error(metin.toStdString()));
    QCOMPARE(kasa_fatura::detail::hata(e), beklenen);
  }

  void sonucMetni_data() {
    QTest::addColumn<QString>("belge");
    QTest::addColumn<QString>("metin");
    QTest::newRow("taslak")
        << R"({"durum":"taslak"})"
        << "Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › e-Belgeler).";
    QTest::newRow("arsiv numarali") << R"({"durum":"onaylandi","tur":"e_arsiv","belgeNo":"ABC1"})"
                                    << "e-Arşiv kesildi: ABC1.";
    // "gonderildi" counts as issued just as "onaylandi" does. Without a number the sentence ends
    // right after "kesildi", with no colon.
    QTest::newRow("fatura numarasiz") << R"({"durum":"gonderildi","tur":"e_fatura"})"
                                      << "e-Fatura kesildi.";
    // A JSON null is treated like an absent number, so neither "null" nor an empty colon reaches
    // the screen.
    QTest::newRow("numara bos deger") << R"({"durum":"onaylandi","tur":"e_adisyon","belgeNo":null})"
                                      << "e-Adisyon kesildi.";
    // A kind without a label of its own is shown by its raw key, so the sentence still has a
    // subject.
    QTest::newRow("bilinmeyen tur") << R"({"durum":"onaylandi","tur":"e_smm"})"
                                    << "e_smm kesildi.";
    QTest::newRow("red") << R"({"durum":"reddedildi","hata":"VKN yok"})"
                         << "Entegratör reddetti: VKN yok";
    // With no reason given, the fixed part stays as it is, including the space after the colon.
    QTest::newRow("red sebepsiz") << R"({"durum":"reddedildi"})"
                                  << "Entegratör reddetti: ";
    QTest::newRow("kuyrukta") << R"({"durum":"bekliyor"})"
                              << "Belge kuyrukta; birkaç dakika içinde kesilir.";
    // A document without "durum" gets the same sentence as "bekliyor".
    QTest::newRow("durumsuz") << R"({})"
                              << "Belge kuyrukta; birkaç dakika içinde kesilir.";
  }
  void sonucMetni() {
    QFETCH(QString, belge);
    QFETCH(QString, metin);
    QCOMPARE(kasa_fatura::detail::sonucMetni(j(belge.toUtf8().constData())), metin);
  }

  void kaynakOlmadanKapali() {
    // Built with std::nullopt, the key starts disabled. An empty id counts as none too, and the
    // first real id enables it without a rebuild.
    FaturaKesDugmesi b(QStringLiteral("F1"), QStringLiteral("kasa_satisi"), std::nullopt);
    QVERIFY(!b.isEnabled());
    b.kaynakIdAyarla(QString());
    QVERIFY(!b.isEnabled());
    b.kaynakIdAyarla(QStringLiteral("S-1"));
    QVERIFY(b.isEnabled());
    QCOMPARE(b.toolTip(), QStringLiteral("e-Arşiv / e-Fatura kes"));
  }

  // No connection: a draft, the buyer as typed, "tur" sent as null.
  void baglantisizTaslak() {
    QWidget kasa;
    int sonra = 0;
    auto *b = new FaturaKesDugmesi(
        QStringLiteral("F1"), QStringLiteral("kasa_satisi"), QStringLiteral("S-1"), [&sonra] { ++sonra; }, {},
        &kasa);
    kasa.show();
    // The connection check answers late: meanwhile the key cannot be pressed.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1})"));
    b->click();
    QDialog *d = nullptr;
    // The assignment sits inside the retried condition, so d keeps the dialog found by the last
    // try; the extra parentheses mark the assignment as intended.
    QTRY_VERIFY((d = diyalog(QStringLiteral("faturaDiyalogu"))));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("kes")));
    QCOMPARE(ogesi<QAbstractButton>(d, QStringLiteral("kes"))->text(), QStringLiteral("Taslak kaydet"));
    // While the answer is pending the key already reads "Taslak kaydet", but it is disabled and no
    // warning claims that the connection is missing.
    QVERIFY(!ogesi<QAbstractButton>(d, QStringLiteral("kes"))->isEnabled());
    QVERIFY(!ogesi(d, QStringLiteral("uyari")));
    // The warning's arrival marks the end of the delayed check. The timeout is longer than the
    // QTRY default to leave room for the 1500 ms delay.
    QTRY_VERIFY_WITH_TIMEOUT(ogesi(d, QStringLiteral("uyari")), 20000);
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("kes"))->isEnabled());
    QVERIFY(!ogesi(d, QStringLiteral("eAdisyon")));

    // A TCKN typed as a person survives a switch to a company and back.
    ogesi<QLineEdit>(d, QStringLiteral("tckn"))->setText(QStringLiteral("12345678901234"));
    // Fourteen digits go in and the first eleven stay, so the limit also holds for text set by
    // code.
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("tckn"))->text(), QStringLiteral("12345678901"));
    ogesi<QAbstractButton>(d, QStringLiteral("tur_kurumsal"))->click();
    // The fields are looked up anew after each switch instead of being kept in pointers, since
    // tckn cannot be found while the company form is shown. The typed number must therefore
    // outlast its field.
    QTRY_VERIFY(ogesi(d, QStringLiteral("vkn")));
    QVERIFY(!ogesi(d, QStringLiteral("tckn")));
    ogesi<QAbstractButton>(d, QStringLiteral("tur_bireysel"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("tckn")));
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("tckn"))->text(), QStringLiteral("12345678901"));
    ogesi<QLineEdit>(d, QStringLiteral("ad"))->setText(QStringLiteral(" Ayşe "));
    ogesi<QAbstractButton>(d, QStringLiteral("kes"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("sonuc")));
    QCOMPARE(yazisi(d, QStringLiteral("sonuc")),
             QStringLiteral("Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › e-Belgeler)."));
    const Json c = ortam_.cagrilar(QStringLiteral("e_belge_taslak_olustur"));
    QCOMPARE(c.size(), 1u);
    // The whole body is compared, so an added or missing key fails as well. Fields left blank are
    // sent as empty strings, and the spaces around the name are not trimmed.
    QCOMPARE(destek::yazi(c[0]["govde"]),
             destek::yazi(j(R"({"f":"F1","kaynak":"kasa_satisi","kaynak_id":"S-1",
               "alici":{"tur":"bireysel","tckn":"12345678901","ad":" Ayşe ","adres":"","eposta":""},"tur":null})")));
    // Without a connection the road ends at the saved draft: no function request may follow.
    QCOMPARE(ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/")).size(), 0u);
    ogesi<QAbstractButton>(d, QStringLiteral("tamam"))->click();
    QTRY_VERIFY(!diyalog(QStringLiteral("faturaDiyalogu")));
    QTRY_COMPARE(sonra, 1);
  }

  // Connected: the draft goes on to the integrator; a company with empty
  // fields and an e-Adisyon for a table bill.
  // The bill number the backend gives is shown as the characters it is,
  // even when it reads like markup.
  void bagliKesilir_data() {
    QTest::addColumn<QString>("belgeNo");
    QTest::newRow("numara") << QStringLiteral("ABC2026000001");
    QTest::newRow("imli numara") << QStringLiteral("<b>x</b>");
  }
  void bagliKesilir() {
    QFETCH(QString, belgeNo);
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belge_ayari","cevap":{"bagli":true}})"));
    // The id 77 given here is the one that the function request further down must carry.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belge_taslak_olustur",
      "cevap":{"bagli":true,"id":77,"durum":"taslak","tur":"e_adisyon"}})"));
    Json belge =
        j(R"({"tur":"fonksiyon","ad":"e-belge","cevap":{"belge":{"durum":"onaylandi","tur":"e_arsiv"}}})");
    // The number is set on the parsed object instead of being written into the JSON text, so its
    // characters need no escaping.
    belge["cevap"]["belge"]["belgeNo"] = belgeNo.toStdString();
    ortam_.arka().cevapAyarla(belge);
    QWidget kasa;
    int sonra = 0;
    auto *b = new FaturaKesDugmesi(
        QStringLiteral("F1"), QStringLiteral("masa_hesabi"), QStringLiteral("M-3"), [&sonra] { ++sonra; }, {},
        &kasa);
    kasa.show();
    b->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("faturaDiyalogu"))));
    // The label changes from "Taslak kaydet" once the check reports a connection, so waiting for
    // the new text also waits for that answer.
    QTRY_COMPARE(ogesi<QAbstractButton>(d, QStringLiteral("kes"))->text(), QStringLiteral("Faturayı kes"));
    QVERIFY(!ogesi(d, QStringLiteral("uyari")));
    ogesi<QAbstractButton>(d, QStringLiteral("tur_kurumsal"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("vkn")));
    ogesi<QCheckBox>(d, QStringLiteral("eAdisyon"))->setChecked(true);
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("kes")));
    ogesi<QAbstractButton>(d, QStringLiteral("kes"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("sonuc")));
    // The draft was an e_adisyon, yet the sentence says e-Arşiv: kind and number come from the
    // function's answer, not from the draft's.
    QCOMPARE(yazisi(d, QStringLiteral("sonuc")), QStringLiteral("e-Arşiv kesildi: ") + belgeNo + u'.');
    auto *sonuc = ogesi<QLabel>(d, QStringLiteral("sonuc"));
    // A plain-text label passes outright. An AutoText label passes only if Qt would not take the
    // sentence for markup, which fails for the "<b>x</b>" row.
    QVERIFY(sonuc->textFormat() == Qt::PlainText ||
            (sonuc->textFormat() == Qt::AutoText && !Qt::mightBeRichText(sonuc->text())));
    const Json c = ortam_.cagrilar(QStringLiteral("e_belge_taslak_olustur"));
    // The company form sends its own keys, blank ones as empty strings, and nothing from the
    // person's form such as tckn or ad.
    QCOMPARE(destek::yazi(c[0]["govde"]["alici"]),
             destek::yazi(
                 j(R"({"tur":"kurumsal","vkn":"","unvan":"","vergiDairesi":"","adres":"","eposta":""})")));
    QCOMPARE(c[0]["govde"]["tur"], Json("e_adisyon"));
    const Json f = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/e-belge"));
    QCOMPARE(f.size(), 1u);
    QCOMPARE(destek::yazi(f[0]["govde"]), destek::yazi(j(R"({"firma":"F1","id":77})")));
    QCOMPARE(f[0]["sorgu"], Json("gonder=1"));
    // The close icon after a result answers true as well.
    ogesi<QAbstractButton>(d, QStringLiteral("kapat"))->click();
    QTRY_VERIFY(!diyalog(QStringLiteral("faturaDiyalogu")));
    QTRY_COMPARE(sonra, 1);
  }

  // A refused draft keeps the form with the cleaned error; closing from the
  // form runs no after action.
  void taslakReddi() {
    ortam_.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"e_belge_taslak_olustur","hata":{"message":"KASA: EBELGE: Alıcı bilgisi eksik"}})"));
    QWidget kasa;
    int sonra = 0;
    auto *b = new FaturaKesDugmesi(
        QStringLiteral("F1"), QStringLiteral("siparis"), QStringLiteral("O-9"), [&sonra] { ++sonra; }, {},
        &kasa);
    kasa.show();
    b->click();
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("faturaDiyalogu"))));
    // The first half of the condition guards the second: early tries may run before the key
    // exists.
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("kes")) &&
                ogesi<QAbstractButton>(d, QStringLiteral("kes"))->isEnabled());
    ogesi<QAbstractButton>(d, QStringLiteral("kes"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("hata")));
    QCOMPARE(yazisi(d, QStringLiteral("hata")), QStringLiteral("Alıcı bilgisi eksik"));
    // The key must come back after the refusal, or the user could not correct the buyer and try
    // again.
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("kes"))->isEnabled());
    QVERIFY(!ogesi(d, QStringLiteral("sonuc")));
    ogesi<QAbstractButton>(d, QStringLiteral("kapat"))->click();
    QTRY_VERIFY(!diyalog(QStringLiteral("faturaDiyalogu")));
    // The count is read after the dialog has gone, since a zero read earlier would prove nothing.
    QCOMPARE(sonra, 0);
  }
};

// The class lives in a .cpp file, so its moc output has to be included below for Q_OBJECT to link.
QTEST_MAIN(TstKasaFatura)
#include "tst_kasa_fatura.moc"
