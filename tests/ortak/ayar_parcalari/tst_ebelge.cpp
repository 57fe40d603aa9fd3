// The e-document connection: reading the per-category VAT rates, a save
// that refuses an unreadable rate instead of storing a wrong one, and a
// removal whose answer cannot be read.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ayar_parcalari/ebelge.h"
#include "oturumlu_ortam.h"

using destek::j;

// Tests the e-document row and its detail at two levels. The conversions between category rates
// and their one-line text are called directly, while saving, changing provider and removing go
// through the widgets and a scripted backend. The widget tests follow one order: create the row,
// wait until it is loaded, open it, and only then take the detail. Some of them read and set the
// detail's own fields directly, so renaming those fields breaks the tests.
class TstEBelge : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    // The setting is connected to "uyumsoft", with a second provider that has no fields, so that
    // switching can be tested. The stored password is reported only as true. Removal has no answer
    // here, because each row of kaldir sets its own.
    ortam_.kur(j(R"({"rpc": {
      "e_belge_ayari": {"cevap": {"durum": "bagli", "saglayici": "uyumsoft", "ortam": "canli",
        "varsayilanKdv": 10, "kategoriKdv": {"Yemek": 10, "İçecek": 20},
        "saglayicilar": [{"ad": "deneme", "etiket": "Deneme", "alanlar": []},
                         {"ad": "uyumsoft", "etiket": "Uyumsoft", "aciklama": "Uyumsoft hesabı",
                          "alanlar": [{"ad": "kullanici", "etiket": "Kullanıcı"}, {"ad": "parola", "etiket": "Parola", "gizli": true}]}],
        "saticiAlanlari": [{"ad": "saticiUnvan", "etiket": "Unvan"}],
        "firmaUnvan": "Deneme Ltd", "ayar": {"kullanici": "u1"}, "kayitliSirlar": {"parola": true}}},
      "e_belge_ayari_kaydet": {"cevap": {"durum": "bagli", "saglayici": "uyumsoft", "ortam": "canli"}}
    }})"));
  }
  void init() { ortam_.sifirla(); }

  void kategoriCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Json>("oranlar");
    QTest::addColumn<bool>("hatali");
    QTest::newRow("uc kategori") << "Yemek=10, İçecek=20, Ekmek=1"
                                 << j(R"({"Yemek": 10, "İçecek": 20, "Ekmek": 1})") << false;
    QTest::newRow("ondalik nokta") << "Yemek=8.5" << j(R"({"Yemek": 8.5})") << false;
    // Three cases in one text: a name with nothing after the sign and a name without a sign are
    // skipped without an error, and the spaces around "İçecek = 20 " are trimmed.
    QTest::newRow("eksikler atlanir") << "Yemek=, Yemek, İçecek = 20 " << j(R"({"İçecek": 20})") << false;
    QTest::newRow("sonraki kazanir") << "Yemek=5, Yemek=7" << j(R"({"Yemek": 7})") << false;
    QTest::newRow("bos") << "" << j("{}") << false;
    QTest::newRow("sondaki virgul") << "Yemek=1," << j(R"({"Yemek": 1})") << false;
    // One unreadable rate rejects the whole text: the valid İçecek=20 is not returned either, so a
    // caller cannot store half of what was typed.
    QTest::newRow("okunamayan oran") << "İçecek=20, Yemek=abc" << j("{}") << true;
    // The comma separates entries, so this text splits into "Yemek=10" and a stray "5". It has to
    // be an error; skipping the "5" like a bare name would quietly store 10 instead of 10.5.
    QTest::newRow("ondalik virgul") << "Yemek=10,5" << j("{}") << true;
    QTest::newRow("yuzde isareti") << "Yemek=%10" << j("{}") << true;
  }
  void kategoriCoz() {
    QFETCH(QString, metin);
    QFETCH(Json, oranlar);
    QFETCH(bool, hatali);
    const auto s = isletme_ekleri::detail::EBelgeAyrinti::kategoriCoz(metin);
    QCOMPARE(!s.hata.isEmpty(), hatali);
    QCOMPARE(destek::yazi(s.oranlar), destek::yazi(oranlar));
  }

  void kategoriMetni() {
    // Passes the raw JSON through eBelgeAyari first, so the text is made from the setting as the
    // program parses it. That is also how a list in place of a map ends as an empty text.
    const auto metin = [](const char *kategoriKdv) {
      return isletme_ekleri::detail::EBelgeAyrinti::kategoriMetni(
          baglanti_ayarlari::eBelgeAyari(Json{{"kategoriKdv", j(kategoriKdv)}}).kategoriKdv);
    };
    // The fraction is written with a dot, the form that kategoriCoz can read back; a comma would
    // split the entry.
    QCOMPARE(metin(R"({"Yemek": 10, "İçecek": 20.5})"), QStringLiteral("Yemek=10, İçecek=20.5"));
    QCOMPARE(metin("[1]"), QString());
  }

  void kaydet_data() {
    QTest::addColumn<QString>("kategori");
    QTest::addColumn<QString>("kdv");
    // Tells whether the save request is expected to go out. Where it is false the slot returns
    // early, so the last two columns of those rows are only fillers.
    QTest::addColumn<bool>("gider");
    QTest::addColumn<Json>("kategoriKdv");
    QTest::addColumn<Json>("varsayilan");
    // The default rate is a field of its own and accepts a decimal comma, so "10,5" is sent as
    // 10.5, while the category text beside it needs the dot.
    QTest::newRow("dogru") << "Yemek=10.5, Ekmek=1"
                           << "10,5" << true << j(R"({"Yemek": 10.5, "Ekmek": 1})") << j("10.5");
    // A default rate that is not a number does not stop the save: it is sent as null, unlike an
    // unreadable category rate.
    QTest::newRow("sayi olmayan varsayilan") << "Yemek=8"
                                             << "on" << true << j(R"({"Yemek": 8})") << j("null");
    QTest::newRow("ondalik virgul") << "Yemek=10,5"
                                    << "10" << false << j("{}") << j("null");
    QTest::newRow("okunamayan") << "Yemek=abc"
                                << "10" << false << j("{}") << j("null");
  }
  void kaydet() {
    QFETCH(QString, kategori);
    QFETCH(QString, kdv);
    QFETCH(bool, gider);
    QFETCH(Json, kategoriKdv);
    QFETCH(Json, varsayilan);
    EBelgeBaglantisi satir(QStringLiteral("F1"));
    satir.show();
    QTRY_VERIFY(satir.yuklendi());
    satir.ac(true);
    isletme_ekleri::detail::EBelgeAyrinti *a = satir.ayrinti();
    QVERIFY(a);
    QCOMPARE(a->saglayici_, QStringLiteral("uyumsoft"));
    QCOMPARE(a->kategori_->text(), QStringLiteral("Yemek=10, İçecek=20"));
    QCOMPARE(a->alan(QStringLiteral("parola"))->placeholderText(),
             QStringLiteral("kayıtlı — değiştirmek için yeniden yapıştırın"));
    // The seller fields are opened before saticiUnvan is looked up. Its placeholder comes from
    // firmaUnvan in the loaded setting.
    a->saticiAc(true);
    QCOMPARE(a->alan(QStringLiteral("saticiUnvan"))->placeholderText(), QStringLiteral("Deneme Ltd"));
    a->kategori_->setText(kategori);
    a->kdv_->setText(kdv);
    a->alan(QStringLiteral("parola"))->setText(QStringLiteral("yeni-parola"));
    ortam_.arka().istekleriTemizle();
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    if (!gider) {
      // Checked straight after the click without waiting, so the refusal has to happen inside the
      // click handler, before anything is sent.
      QVERIFY(!a->hata().isEmpty());
      QVERIFY(a->basari().isEmpty());
      // Lets outstanding answers arrive first, so that the zero below cannot simply mean that the
      // request had not been recorded yet.
      QVERIFY(bekleYanitlar());
      QCOMPARE(ortam_.cagrilar(QStringLiteral("e_belge_ayari_kaydet")).size(), 0u);
      // The typed values stay for correcting.
      QCOMPARE(a->kategori_->text(), kategori);
      QCOMPARE(a->alan(QStringLiteral("parola"))->text(), QStringLiteral("yeni-parola"));
      return;
    }
    QTRY_COMPARE(a->basari(), QStringLiteral("Kaydedildi. Şimdi 'Bağlantıyı dene'ye basın."));
    const Json c = ortam_.cagrilar(QStringLiteral("e_belge_ayari_kaydet"));
    QCOMPARE(c.size(), 1u);
    const Json g = c[0]["govde"];
    QCOMPARE(destek::yazi(g["kategori_kdv"]), destek::yazi(kategoriKdv));
    QCOMPARE(destek::yazi(g["varsayilan_kdv"]), destek::yazi(varsayilan));
    QCOMPARE(g["saglayici"], Json("uyumsoft"));
    QCOMPARE(g["ortam"], Json("canli"));
    QCOMPARE(g["degerler"]["kullanici"], Json("u1"));
    QCOMPARE(g["degerler"]["parola"], Json("yeni-parola"));
    // The company title was only a placeholder, so the untouched field is sent as an empty text
    // and not as "Deneme Ltd".
    QCOMPARE(g["degerler"]["saticiUnvan"], Json(""));
    QVERIFY(a->alan(QStringLiteral("parola"))->text().isEmpty());
  }

  void baskaSaglayiciDenenmez() {
    EBelgeBaglantisi satir(QStringLiteral("F1"));
    satir.show();
    QTRY_VERIFY(satir.yuklendi());
    satir.ac(true);
    auto *a = satir.ayrinti();
    QVERIFY(a->findChild<QPushButton *>(QStringLiteral("dene"))->isEnabled());
    a->saglayiciSec(QStringLiteral("deneme"));
    // The button is looked up again after the change of provider instead of reusing an earlier
    // pointer, which a rebuilt form would leave dangling.
    auto *dene = a->findChild<QPushButton *>(QStringLiteral("dene"));
    QVERIFY(!dene->isEnabled());
    QCOMPARE(dene->toolTip(), QStringLiteral("Önce kaydedin"));
    // The last test's result is not shown either once another provider is chosen, since it would
    // belong to the stored one.
    QCOMPARE(a->findChild<QLabel *>(QStringLiteral("sonDeneme")), nullptr);
  }

  // The removal's answer is the new setting; one that is no map says so and
  // keeps the row as it was.
  void kaldir_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("hata");
    QTest::newRow("yeni ayar") << j(R"({"durum": "kurulmadi"})") << "kurulmadi"
                               << "";
    QTest::newRow("harita olmayan cevap")
        << j("[1]") << "bagli"
        << "Bağlantı kaldırıldı, ama yeni durumu okunamadı. Sayfayı yenileyin.";
  }
  void kaldir() {
    QFETCH(Json, cevap);
    QFETCH(QString, durum);
    QFETCH(QString, hata);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "e_belge_ayari_kaldir"}, {"cevap", cevap}});
    EBelgeBaglantisi satir(QStringLiteral("F1"));
    satir.show();
    QTRY_VERIFY(satir.yuklendi());
    satir.ac(true);
    auto *a = satir.ayrinti();
    const auto bekci = onayla("evet");
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("kaldir")), Qt::LeftButton);
    // Both conditions share one wait because each row starts with one of them already true. For
    // "yeni ayar" the error is empty from the start and only the state changes; for the unreadable
    // answer the state is "bagli" throughout and only the error shows that the answer has arrived.
    QTRY_VERIFY(satir.ayar()->durum == durum && a->hata() == hata);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("e_belge_ayari_kaldir"))[0]["govde"], j(R"({"f": "F1"})"));
  }
};

// Supplies main() and runs the private slots in the order they are declared.
QTEST_MAIN(TstEBelge)
#include "tst_ebelge.moc"
