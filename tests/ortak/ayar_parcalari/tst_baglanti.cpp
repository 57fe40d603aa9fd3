// The connections card against the stand-in: the listing filters, and a
// connection set up, tested and removed, with the typed secret never shown
// back in any widget.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ayar_parcalari/baglantilar.h"
#include "oturumlu_ortam.h"

using destek::j;

namespace {

// Drives the connections card with simulated mouse clicks and key presses while a scripted backend
// supplies the answers. The test slots build their own card, wait with QTRY macros for
// asynchronous answers, then compare what the widgets show with the requests the backend recorded.
// ortam_ is the one state the slots share: the scenario is loaded into it once, and single slots
// replace one answer before they create their card. Clearing the recorded requests before a click
// makes the later counts and index 0 refer to that click alone.
const char *kSir = "gizli-SIR-4711";

// Answers are keyed by call name. The four listed connections differ on purpose: whatsapp has a
// plain and a secret field, paket_api falls to the payment card, shopify is expected on neither
// card, and trendyol carries a state with no label. Saving answers with a new list in which
// whatsapp moves from "bekliyor" to "bagli"; removing answers with an empty list, which is what
// makes the row disappear.
Json baglantiSenaryosu() {
  return j(R"({"rpc": {
    "isletme_profilim": {"cevap": {"profil": "restoran"}},
    "e_belge_ayari": {"cevap": {"durum": "kurulmadi", "bekleyen": 2}},
    "baglantilarim": {"cevap": [
      {"tur": "whatsapp", "durum": "bekliyor",
       "alanlar": [{"ad": "numara", "etiket": "Numara"}, {"ad": "anahtar", "etiket": "Erişim anahtarı", "gizli": true}],
       "ayar": {"numara": "905551112233"}, "kayitliSirlar": {"anahtar": true}},
      {"tur": "paket_api", "durum": "kurulmadi", "alanlar": []},
      {"tur": "shopify", "durum": "bagli"},
      {"tur": "trendyol", "durum": "tuhaf", "ad": "Trendyol"}
    ]},
    "baglanti_kaydet": {"cevap": [
      {"tur": "whatsapp", "durum": "bagli",
       "alanlar": [{"ad": "numara", "etiket": "Numara"}, {"ad": "anahtar", "etiket": "Erişim anahtarı", "gizli": true}],
       "ayar": {"numara": "905551112233"}, "kayitliSirlar": {"anahtar": true}, "dogrulamaJetonu": "JTN-1",
       "adresler": [{"etiket": "Webhook", "adres": "ornek.test/wa/F1"}]}
    ]},
    "baglanti_kaldir": {"cevap": []}
  },
  "fonksiyonlar": {"baglanti": {"cevap": {"durum": "bagli", "numara": "905551112233", "ad": "Velnora Test"}}}})");
}

// No widget shows the secret: neither a text field nor a label.
bool sirGorunuyor(QWidget *kok) {
  // Returns true when the secret is found, so callers assert the negation. The search is recursive
  // and reads text(), which holds the real characters even under the Password echo mode; a masked
  // field that still keeps the secret therefore counts as showing it.
  const QString sir = QString::fromLatin1(kSir);
  for (auto *e : kok->findChildren<QLineEdit *>())
    if (e->text().contains(sir) || e->placeholderText().contains(sir)) return true;
  for (auto *l : kok->findChildren<QLabel *>())
    if (l->text().contains(sir)) return true;
  return false;
}

// Keeps the order of the list, so the comparisons below check the order of the rows as well as
// which ones passed the filter.
QStringList turler(const QList<baglanti_ayarlari::Baglanti> &l) {
  QStringList s;
  for (const auto &k : l) s << k.tur;
  return s;
}

}  // namespace

class TstBaglanti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(baglantiSenaryosu()); }
  // Qt Test calls this before every test function and again before each data row, so an answer
  // replaced by one row is followed by a reset before the next.
  void init() { ortam_.sifirla(); }

  void listeSuzgeci() {
    BaglantilarKarti genel(QStringLiteral("F1"), std::nullopt, QStringLiteral("Bağlantılar"));
    // "paytr" is allowed by the filter but absent from the answer, so the expected result is
    // paket_api alone: the filter selects from the rows received and adds none of its own.
    BaglantilarKarti odeme(QStringLiteral("F1"), QStringList{"paket_api", "paytr"},
                           QStringLiteral("Ödeme ve POS bağlantıları"));
    QTRY_VERIFY(genel.yuklendi() && odeme.yuklendi());
    QCOMPARE(turler(genel.listelenen()), (QStringList{"whatsapp", "trendyol"}));
    QCOMPARE(turler(odeme.listelenen()), (QStringList{"paket_api"}));
    // The general card ends with the e-document row and its waiting count.
    QTRY_VERIFY(genel.findChild<QWidget *>(QStringLiteral("satir:e_belge")));
    // The count comes from "bekleyen": 2 in the e_belge_ayari answer, not from the connection
    // list, so the row is waited for separately from yuklendi(). The two leading spaces are part
    // of the text.
    QCOMPARE(genel.findChild<QWidget *>(QStringLiteral("satir:e_belge"))
                 ->findChild<QLabel *>(QStringLiteral("ek"))
                 ->text(),
             QStringLiteral("  (2 belge bekliyor)"));
    QVERIFY(!odeme.findChild<QWidget *>(QStringLiteral("satir:e_belge")));
    // An unlisted state shows its own text.
    auto *rozet = genel.findChild<QWidget *>(QStringLiteral("satir:trendyol"))
                      ->findChild<QLabel *>(QStringLiteral("rozet"));
    QCOMPARE(rozet->text(), QStringLiteral("tuhaf"));
  }

  // One continuous run in which each step relies on the state left by the one before: open, save
  // with a secret, save without it, test, remove.
  void kurDeneKaldir() {
    BaglantilarKarti kart(QStringLiteral("F1"), std::nullopt, QStringLiteral("Bağlantılar"));
    kart.resize(700, 800);
    kart.show();
    QTRY_VERIFY(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")));
    QTest::mouseClick(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")), Qt::LeftButton);
    // This pointer is used until the end of the slot, which works only while the card keeps the
    // same detail widget across a save; the comparison of kart.ayrinti() with a checks that.
    BaglantiAyrinti *a = kart.ayrinti();
    QVERIFY(a);
    QCOMPARE(a->alan(QStringLiteral("numara"))->text(), QStringLiteral("905551112233"));
    QLineEdit *sir = a->alan(QStringLiteral("anahtar"));
    // The backend reports only that a secret is stored, as "anahtar": true under kayitliSirlar.
    // The field therefore starts empty and the placeholder alone tells the user that a value
    // exists.
    QVERIFY(sir->text().isEmpty());
    QCOMPARE(sir->echoMode(), QLineEdit::Password);
    QCOMPARE(sir->placeholderText(), QStringLiteral("kayıtlı — değiştirmek için yeniden yapıştırın"));

    ortam_.arka().istekleriTemizle();
    QTest::keyClicks(sir, QString::fromLatin1(kSir));
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    QTRY_COMPARE(a->basari(), QStringLiteral("Kaydedildi. Şimdi 'Bağlantıyı dene'ye basın."));
    Json c = ortam_.cagrilar(QStringLiteral("baglanti_kaydet"));
    QCOMPARE(c.size(), 1u);
    // The number was never typed here: it comes from the loaded setting and is sent along
    // unchanged. The secret in the expected body is a literal copy of kSir, so the two must be
    // changed together.
    QCOMPARE(
        c[0]["govde"],
        j(R"({"f": "F1", "tur": "whatsapp", "degerler": {"numara": "905551112233", "anahtar": "gizli-SIR-4711"}})"));
    // The same detail stays, its secret field emptied; the badge follows.
    QCOMPARE(kart.ayrinti(), a);
    QVERIFY(a->alan(QStringLiteral("anahtar"))->text().isEmpty());
    QVERIFY(!sirGorunuyor(&kart));
    QCOMPARE(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp"))
                 ->findChild<QLabel *>(QStringLiteral("rozet"))
                 ->text(),
             QStringLiteral("Bağlı"));
    // The verification token arrives only with the save's answer ("JTN-1"), so this label shows
    // that the open detail was refreshed from that answer.
    QVERIFY(a->findChild<QLabel *>(QStringLiteral("jeton")));

    // A save without retyping sends the secret as an empty text.
    ortam_.arka().istekleriTemizle();
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("baglanti_kaydet")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("baglanti_kaydet"))[0]["govde"]["degerler"]["anahtar"], Json(""));

    // The button is looked up again on every retry and checked for null first, so the wait copes
    // with a detail that is being redrawn.
    QTRY_VERIFY(a->findChild<QPushButton *>(QStringLiteral("dene")) &&
                a->findChild<QPushButton *>(QStringLiteral("dene"))->isEnabled());
    ortam_.arka().istekleriTemizle();
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("dene")), Qt::LeftButton);
    QTRY_COMPARE(a->basari(), QStringLiteral("Bağlandı: 905551112233 (Velnora Test)."));
    // The success text alone does not show that the detail is idle again, so the busy state is
    // waited for before going on to the removal.
    QTRY_VERIFY(!a->mesgul());
    // The test goes to an edge function rather than an rpc: its body names the company "firma"
    // where the rpc bodies use "f", and "dene" travels in the query string.
    Json f = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(f.size(), 1u);
    QCOMPARE(f[0]["govde"], j(R"({"firma": "F1", "tur": "whatsapp"})"));
    QVERIFY(QString::fromStdString(f[0]["sorgu"].dump()).contains(QStringLiteral("dene")));
    QVERIFY(!sirGorunuyor(&kart));

    ortam_.arka().istekleriTemizle();
    // Set up before the click, because the click raises the question that it answers.
    const auto bekci = onayla("evet");
    QTest::mouseClick(a->findChild<QPushButton *>(QStringLiteral("kaldir")), Qt::LeftButton);
    QTRY_VERIFY(!kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("baglanti_kaldir"))[0]["govde"],
             j(R"({"f": "F1", "tur": "whatsapp"})"));
  }

  void kaldirmaktanVazgec() {
    BaglantilarKarti kart(QStringLiteral("F1"), std::nullopt, QStringLiteral("Bağlantılar"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")));
    kart._dokun(QStringLiteral("whatsapp"));
    const auto bekci = onayla("vazgec");
    QTest::mouseClick(kart.ayrinti()->findChild<QPushButton *>(QStringLiteral("kaldir")), Qt::LeftButton);
    // A count of zero means something only once the question has been answered and outstanding
    // answers have arrived; checked earlier, it would hold even if a removal were on its way.
    QTRY_VERIFY(bekci->yapildi());
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("baglanti_kaldir")).size(), 0u);
    QVERIFY(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")));
  }

  void denemeHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "fonksiyon", "ad": "baglanti", "durum": 500, "cevap": {"error": "x"}})"));
    BaglantilarKarti kart(QStringLiteral("F1"), std::nullopt, QStringLiteral("Bağlantılar"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QWidget *>(QStringLiteral("satir:whatsapp")));
    kart._dokun(QStringLiteral("whatsapp"));
    QTest::mouseClick(kart.ayrinti()->findChild<QPushButton *>(QStringLiteral("dene")), Qt::LeftButton);
    // The card shows its own sentence; the "x" from the failed answer does not reach the user.
    QTRY_COMPARE(kart.ayrinti()->hata(), QStringLiteral("Denenemedi; biraz sonra tekrar deneyin."));
    QVERIFY(kart.ayrinti()->basari().isEmpty());
  }

  // A failed read of the list keeps its error on the card: neither an empty
  // list nor nothing at all.
  void okumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void okumaHatasi() {
    ortam_.okumaHatasiKur("baglantilarim", 10);
    BaglantilarKarti kart(QStringLiteral("F1"), QStringList{"paket_api", "paytr"},
                          QStringLiteral("Ödeme ve POS bağlantıları"));
    kart.show();
    // The limit is raised to 20 seconds, well above the QTRY default of five, since the error
    // appears only when the read has finally failed.
    QTRY_VERIFY_WITH_TIMEOUT(!kart.hata().isEmpty(), 20000);
    QVERIFY(!kart.yuklendi());
    QVERIFY(kart.listelenen().isEmpty());
    // The error line is drawn by the card's next redraw.
    QTRY_VERIFY_WITH_TIMEOUT(kart.findChild<QLabel *>(QStringLiteral("hata")) &&
                                 kart.findChild<QLabel *>(QStringLiteral("hata"))->isVisibleTo(&kart),
                             10000);
    QCOMPARE(kart.findChild<QLabel *>(QStringLiteral("hata"))->text(), kart.hata());
  }

  // An answer that is no list of connections says so in words: it is no
  // empty list either.
  void okunamayanListe_data() {
    QTest::addColumn<Json>("cevap");
    QTest::newRow("liste degil") << j(R"({"tur": "whatsapp"})");
    // The first record is valid, yet the 7 after it makes the whole answer unreadable: the card
    // reports an error instead of listing the one good row.
    QTest::newRow("harita olmayan kayit") << j(R"([{"tur": "whatsapp", "durum": "bagli"}, 7])");
  }
  void okunamayanListe() {
    QFETCH(Json, cevap);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "baglantilarim"}, {"cevap", cevap}});
    BaglantilarKarti kart(QStringLiteral("F1"), std::nullopt, QStringLiteral("Bağlantılar"));
    kart.show();
    QTRY_COMPARE(kart.hata(), QStringLiteral("Bağlantılar okunamadı; biraz sonra tekrar deneyin."));
    QVERIFY(!kart.yuklendi());
  }
};

// The card is a widget, so the main function made here has to create a QApplication. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstBaglanti)
#include "tst_baglanti.moc"
