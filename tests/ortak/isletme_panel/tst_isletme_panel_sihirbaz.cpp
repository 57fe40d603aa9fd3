// The business-profile wizard against the stand-in: the panel layer of a new
// business, the answers and connection arguments it sends, the result
// screen with the POS key and platform registration cards, and the dialog
// that changes an existing type.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrlQuery>
#include <QtTest>

#include "diyalog.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/ogretici.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "veri/isletme_profili.h"

using namespace destek;

namespace sihirbaz_testi {

Json senaryo() {
  return j(R"({"kullanicilar":[{"id":"u-9","email":"sihirbaz@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "is_profilleri":{"cevap":[
        {"profil":"restoran","ad":"Restoran / Kafe","aciklama":"Masa, paket, mutfak"},
        {"profil":"market","ad":"Market","aciklama":"Raf, barkod, stok"},
        "bozuk",
        {"profil":"cicekci","ad":"Çiçekçi","aciklama":"Buket, saksı"},
        {"profil":"kiralama","ad":"Kiralama","aciklama":5}]},
      "isletme_profilim":{"cevap":null},
      "ogretici_isaretle":{"bos":true},
      "bolumlerim":{"cevap":[]},
      "isletme_profili_kaydet":{"cevap":{"ad":"Restoran / Kafe","oneriler":["whatsapp","site"]}},
      "baglanti_profili_kaydet":{"cevap":{"plan":[]}}},
    "fonksiyonlar":{"baglanti":{"cevap":{}}}})");
}

// The visible button of `kart` with this text (chips, tiles' neighbours, links).
QPushButton *dugme(QWidget *kart, const QString &metin) {
  // findChildren walks the whole subtree and returns hidden widgets as well, so the visibility
  // check is what limits the match to the step on show.
  for (auto *b : kart->findChildren<QPushButton *>())
    if (b->text() == metin && b->isVisible()) return b;
  // Null is a usable result: gonderilenler compares it to show that a sales question is not asked
  // for a type.
  return nullptr;
}

QPushButton *adli(QWidget *kart, const QString &ad) {
  // Looks a button up by object name, for those whose text changes: "ana" reads "Paneli hazırla"
  // on the last step and "Onayla ve değiştir" while a type change waits for its confirmation.
  for (auto *b : kart->findChildren<QPushButton *>(ad))
    if (b->isVisible()) return b;
  return nullptr;
}

QFrame *karo(QWidget *kart, const QString &profil) {
  // Every type tile has the same object name; the dynamic property "profil" tells them apart. A
  // frame without that property gives an empty string and so matches no named type.
  for (auto *f : kart->findChildren<QFrame *>(QStringLiteral("turKaro")))
    if (f->property("profil").toString() == profil && f->isVisible()) return f;
  return nullptr;
}

QString etiketMetni(QWidget *kart, const QString &ad) {
  // A label that is absent, hidden or empty gives the same empty string, so one comparison with
  // QString() covers "nothing is shown", as in the rows of sonucEkrani without an error.
  for (auto *l : kart->findChildren<QLabel *>(ad))
    if (l->isVisible()) return l->text();
  return {};
}

}  // namespace sihirbaz_testi

namespace st = sihirbaz_testi;

// Catches the addresses the cards open.
class SihirbazAdresleri : public QObject {
  Q_OBJECT
 public:
  // Addresses in the order they were opened. init() empties the list, so index 0 is the first one
  // of the running test.
  QList<QUrl> acilan;
 public Q_SLOTS:
  // Called by QDesktopServices through the slot name "ac" given in initTestCase, in place of
  // opening a browser. Renaming it, or taking it out of the slots, breaks that lookup without a
  // compile error.
  void ac(const QUrl &u) { acilan << u; }
};

// QtTest runs init and cleanup around each row, and a function ending in _data feeds the test of
// the same name. The backend environment and the URL handler last for the whole run, while the
// window is made new by the tests that need one. The helpers above the slots drive the card by
// real clicks and keys, then wait for its redraw, so tests have to look widgets up again after a
// tap.
class TstIsletmePanelSihirbaz : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the window and, through Qt parenting, each card or layer created inside it. The raw
  // pointers the tests hold are dead once it is reset or replaced.
  std::unique_ptr<QWidget> pencere;
  SihirbazAdresleri adresler;

  // Sets the successful answer of one remote call for the calls that follow. Tests that need an
  // error, a status or a limited number of uses build the same object by hand and pass it to
  // cevapAyarla.
  void cevap(const char *ad, const Json &c) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", c}});
  }
  // Recorded calls of one remote function as an array, the sent arguments under "govde". Tests
  // count its entries, so wait for the answers first when the point is that something was not
  // called.
  Json cagrilar(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }

  // A card on its own in a window, its types read.
  IsProfiliKarti *kart(std::optional<Json> mevcut = std::nullopt, bool *kapandi = nullptr) {
    // Assigning a new window deletes the former one together with its card, so a card from an
    // earlier call must not be used after this.
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 800);
    // Without `mevcut` the card works for a new business. "F1" is the business id that comes back
    // in the arguments the tests check, as "f" or "firma".
    auto *k = new IsProfiliKarti(
        QStringLiteral("F1"), std::move(mevcut),
        [kapandi] {
          if (kapandi) *kapandi = true;
        },
        {}, pencere.get());
    pencere->show();
    k->yerles();
    // The QTRY macros leave with a plain return, which a function returning a pointer cannot
    // compile; the void lambda gives them something to leave. After a timeout kart() therefore
    // goes on and still returns the card, with the failure recorded.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(int(k->turler().size()), 4, 20000); }();
    return k;
  }
  // Taps and waits until the card has drawn again.
  void tikla(QWidget *w) {
    // A failed check returns from this helper only; the calling test runs on with the failure
    // recorded.
    QVERIFY(w);
    // The redraw may delete the pressed widget while this function still waits on it. QPointer
    // turns null then, where a raw pointer would dangle.
    QPointer<QWidget> p(w);
    QTest::mouseClick(w, Qt::LeftButton);
    // Waiting for the old widget to go keeps the next lookup from finding it in place of its
    // successor. A press that leaves its widget standing would run into the timeout here, so
    // refused steps and saves are pressed with QTest::mouseClick instead.
    QTRY_VERIFY_WITH_TIMEOUT(!p || !p->isVisible(), 20000);
  }
  void turSec(IsProfiliKarti *k, const QString &profil) { tikla(st::karo(k, profil)); }
  // adim() counts from 0, so the wizard's third step is 2. Use this for the first two steps only:
  // on the last one the same "ana" button saves, or asks for confirmation, and the step number
  // does not rise.
  void ileri(IsProfiliKarti *k) {
    const int once = k->adim();
    tikla(st::adli(k, QStringLiteral("ana")));
    QCOMPARE(k->adim(), once + 1);
  }
  void geri(IsProfiliKarti *k) {
    const int once = k->adim();
    tikla(st::adli(k, QStringLiteral("geri")));
    QCOMPARE(k->adim(), once - 1);
  }
  // Taps a chip by its text. The chip is drawn anew, so its "secili" property has to be read from
  // a fresh lookup.
  void sec(IsProfiliKarti *k, const QString &etiket) { tikla(st::dugme(k, etiket)); }
  // Unlike the button helpers this does not ask for visibility, so it also reaches a field of a
  // step that is not on show. sayiDenetimi relies on that when it changes a count from step 3.
  QLineEdit *alan(IsProfiliKarti *k, const QString &ad) { return k->findChild<QLineEdit *>(ad); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(st::senaryo(), QStringLiteral("sihirbaz@t.test"));
    // QDesktopServices keeps one handler per scheme for the whole process, so this catches https
    // addresses only, and until cleanupTestCase takes it out again.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &adresler, "ac");
  }
  void init() {
    ortam.hazirla();
    adresler.acilan.clear();
    // An empty list means the marks are loaded and none is set; katman passes std::nullopt for
    // "not loaded yet". The marks and the panel page are shared by the whole process, and a saved
    // wizard changes them, so each row starts from fixed values.
    ogretici::ogreticiDurumu().ayarla(QStringList{});
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }
  void cleanup() {
    // The widgets go first, then the answers still under way are awaited, and only then is the
    // environment ended. In another order a late answer could fall into the next row.
    pencere.reset();
    bekleYanitlar();
    ortam.bitir();
  }
  // The handler points at a member of this object, so it has to be taken out while the object
  // still lives.
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

  void satisSorulari_data() {
    QTest::addColumn<QString>("profil");
    QTest::addColumn<bool>("sorar");
    QTest::newRow("restoran") << QStringLiteral("restoran") << true;
    QTest::newRow("market") << QStringLiteral("market") << true;
    // The empty type stands for a business described in words only; it is asked about POS and
    // platforms like a restaurant.
    QTest::newRow("bos") << QString() << true;
    QTest::newRow("kiralama") << QStringLiteral("kiralama") << false;
    // This type is not in the scenario's list. The rule is a static function of the key alone, so
    // it needs neither a card nor the backend.
    QTest::newRow("su_tup") << QStringLiteral("su_tup") << false;
  }
  void satisSorulari() {
    QFETCH(QString, profil);
    QFETCH(bool, sorar);
    QCOMPARE(IsProfiliKarti::_posPlatform(profil), sorar);
  }

  // Step 1 goes on with a type, or with a description of three characters.
  void ilkAdim() {
    auto *k = kart();
    QVERIFY(!st::adli(k, QStringLiteral("ana"))->isEnabled());
    QCOMPARE(st::adli(k, QStringLiteral("atla"))->text(), QStringLiteral("Atla"));
    // Items that are not maps are dropped; a description that is no text is shown as text.
    QCOMPARE(int(k->findChildren<QFrame *>(QStringLiteral("turKaro")).size()), 4);
    // Four characters, but only two once the spaces around them are cut, so the step stays closed.
    QTest::keyClicks(alan(k, QStringLiteral("aciklama")), QStringLiteral(" ab "));
    QVERIFY(!st::adli(k, QStringLiteral("ana"))->isEnabled());
    // Removes the trailing space, leaving " ab"; the "c" then makes " abc", which is three
    // characters after trimming and opens the step.
    QTest::keyClick(alan(k, QStringLiteral("aciklama")), Qt::Key_Backspace);
    QTest::keyClicks(alan(k, QStringLiteral("aciklama")), QStringLiteral("c"));
    QVERIFY(st::adli(k, QStringLiteral("ana"))->isEnabled());
    // With the text gone the button closes again, so what opens it below can only be the chosen
    // type.
    alan(k, QStringLiteral("aciklama"))->clear();
    QVERIFY(!st::adli(k, QStringLiteral("ana"))->isEnabled());
    turSec(k, QStringLiteral("market"));
    // The tap drew the tiles anew, hence the fresh lookup before reading the mark.
    QVERIFY(st::karo(k, QStringLiteral("market"))->property("secili").toBool());
    QVERIFY(st::adli(k, QStringLiteral("ana"))->isEnabled());
  }

  // What the save sends, from the answers as a new user gives them.
  void gonderilenler_data() {
    QTest::addColumn<QString>("once");  // a type chosen first, with POS and platforms
    QTest::addColumn<QString>("profil");
    // Texts for "calisan", "kurye" and "arac", in this order; an empty one leaves its field
    // untouched.
    QTest::addColumn<QStringList>("sayilar");
    // Text of the POS chip to tap; empty taps none, which is needed for types that are not asked.
    QTest::addColumn<QString>("pos");
    QTest::addColumn<QString>("program");
    // Platform chips in the order they are tapped.
    QTest::addColumn<QStringList>("platformlar");
    // Chips that still have to be marked after all the taps.
    QTest::addColumn<QStringList>("seciliPlatformlar");
    // The expected answers are compared as dumped text, so a count sent as a string or as 120.0
    // fails as well as a wrong or an extra key.
    QTest::addColumn<QString>("cevaplar");
    QTest::addColumn<QString>("baglanti");
    // "000120" goes out as the number 120, the empty "kurye" is left out altogether, and 999999 is
    // the largest count accepted. The POS name shows up twice: as "program" in the answers and as
    // "pos" in the connection.
    QTest::newRow("sayilar")
        << QString() << QStringLiteral("restoran")
        << QStringList{QStringLiteral("000120"), QString(), QStringLiteral("999999")}
        << QStringLiteral("Adisyo") << QString() << QStringList() << QStringList()
        << R"({"isTanimi":"Terzi","calisan":120,"arac":999999,"beklentiler":["Stok takibi"],
                                    "beklentiNotu":"","siteAdresi":"","program":"Adisyo"})"
        << R"({"f":"F1","pos":"Adisyo","platformlar":[],"site":""})";
    // The restaurant's POS and platforms were answered first, but the rental type is not asked
    // about them, so none of it may be sent. The typed "0" is kept as 0, while the empty "arac" is
    // left out: zero and no answer are different things.
    QTest::newRow("kiralama") << QStringLiteral("restoran") << QStringLiteral("kiralama")
                              << QStringList{QStringLiteral("3"), QStringLiteral("0"), QString()} << QString()
                              << QString() << QStringList() << QStringList()
                              << R"({"isTanimi":"Terzi","calisan":3,"kurye":0,"beklentiler":["Stok takibi"],
                                     "beklentiNotu":"","siteAdresi":"","program":""})"
                              << R"({"f":"F1","pos":"","platformlar":[],"site":""})";
    // The typed program name goes into the answers with its spaces, "  X  ", and into the
    // connection trimmed, "X". QStringList(3) is three empty strings, so no count is typed.
    QTest::newRow("diger adli") << QString() << QStringLiteral("market") << QStringList(3)
                                << QStringLiteral("Diğer") << QStringLiteral("  X  ") << QStringList()
                                << QStringList()
                                << R"({"isTanimi":"Terzi","beklentiler":["Stok takibi"],"beklentiNotu":"",
                                       "siteAdresi":"","program":"  X  "})"
                                << R"({"f":"F1","pos":"X","platformlar":[],"site":""})";
    // Without a name the connection falls back to the chip's own text, "Diğer", while "program" in
    // the answers stays empty.
    QTest::newRow("diger adsiz") << QString() << QStringLiteral("market") << QStringList(3)
                                 << QStringLiteral("Diğer") << QString() << QStringList() << QStringList()
                                 << R"({"isTanimi":"Terzi","beklentiler":["Stok takibi"],"beklentiNotu":"",
                                        "siteAdresi":"","program":""})"
                                 << R"({"f":"F1","pos":"Diğer","platformlar":[],"site":""})";
    // "Hayır" is sent as an empty POS. Tapping a platform after "Hiçbiri" leaves both chips
    // marked, yet only "trendyol" is sent: "Hiçbiri" never counts as a platform. No type is
    // chosen, so the description alone carries the save.
    QTest::newRow("hicbiri sonra platform")
        << QString() << QString() << QStringList(3) << QStringLiteral("Hayır") << QString()
        << QStringList{QStringLiteral("Hiçbiri"), QStringLiteral("Trendyol Yemek")}
        << QStringList{QStringLiteral("Trendyol Yemek"), QStringLiteral("Hiçbiri")}
        << R"({"isTanimi":"Terzi","beklentiler":["Stok takibi"],"beklentiNotu":"","siteAdresi":"","program":""})"
        << R"({"f":"F1","pos":"","platformlar":["trendyol"],"site":""})";
  }
  void gonderilenler() {
    QFETCH(QString, once);
    QFETCH(QString, profil);
    QFETCH(QStringList, sayilar);
    QFETCH(QString, pos);
    QFETCH(QString, program);
    QFETCH(QStringList, platformlar);
    QFETCH(QStringList, seciliPlatformlar);
    QFETCH(QString, cevaplar);
    QFETCH(QString, baglanti);
    auto *k = kart();
    // Typed in every row, so the row without a type can leave the first step too; it is expected
    // back as "isTanimi".
    QTest::keyClicks(alan(k, QStringLiteral("aciklama")), QStringLiteral("Terzi"));
    // Steps 1 to 3 and back again, so the answers to the sales questions exist in the card when
    // another type is chosen.
    if (!once.isEmpty()) {
      // A type with sales questions first, answered, then left for another.
      turSec(k, once);
      ileri(k);
      ileri(k);
      sec(k, QStringLiteral("Adisyo"));
      sec(k, QStringLiteral("Getir Yemek"));
      sec(k, QStringLiteral("Yemeksepeti"));
      geri(k);
      geri(k);
    }
    if (!profil.isEmpty()) turSec(k, profil);
    ileri(k);
    const QStringList adlar = {QStringLiteral("calisan"), QStringLiteral("kurye"), QStringLiteral("arac")};
    for (int i = 0; i < 3; ++i) QTest::keyClicks(alan(k, adlar[i]), sayilar[i]);
    sec(k, QStringLiteral("Stok takibi"));
    ileri(k);
    // The expectation comes from the same static rule that satisSorulari pins down; here the drawn
    // step has to agree with it, for the POS chips and the platform chips alike.
    const bool sorar = IsProfiliKarti::_posPlatform(profil);
    QCOMPARE(st::dugme(k, QStringLiteral("Hayır")) != nullptr, sorar);
    QCOMPARE(st::dugme(k, QStringLiteral("Trendyol Yemek")) != nullptr, sorar);
    if (!pos.isEmpty()) sec(k, pos);
    // The name field is filled for "Diğer" only; the known programs are named by their chip.
    if (pos == QStringLiteral("Diğer")) QTest::keyClicks(alan(k, QStringLiteral("program")), program);
    for (const QString &p : platformlar) sec(k, p);
    for (const QString &p : seciliPlatformlar) QVERIFY(st::dugme(k, p)->property("secili").toBool());
    QCOMPARE(st::adli(k, QStringLiteral("ana"))->text(), QStringLiteral("Paneli hazırla"));
    // Not through ileri(): the save ends in a result and not in a further step, so sonuc() is what
    // to wait for.
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    const Json kayit = cagrilar("isletme_profili_kaydet");
    QCOMPARE(kayit.size(), std::size_t(1));
    QCOMPARE(json::metin(kayit[0]["govde"]["profil"]), profil);
    // In key order, as the backend stores them.
    QCOMPARE(QString::fromStdString(kayit[0]["govde"]["cevaplar"].dump()),
             QString::fromStdString(Json::parse(cevaplar.toStdString()).dump()));
    // The connection is a second call with its own arguments. It sends platform keys such as
    // "trendyol", not the chip texts.
    const Json b = cagrilar("baglanti_profili_kaydet");
    QCOMPARE(b.size(), std::size_t(1));
    JSON_ESIT(b[0]["govde"], Json::parse(baglanti.toStdString()));
  }

  // A count that is no whole number from 0 to 999999 is named under its
  // field: the wizard stays on the step, keeps what was typed and sends
  // nothing; mended, the count is sent as typed.
  void sayiDenetimi_data() {
    QTest::addColumn<QString>("alanAdi");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    // Plain literals in a row become QString cells, read as UTF-8.
    QTest::newRow("harf") << "calisan"
                          << "abc"
                          << "Tam sayı yazın (ör. 12).";
    // A comma fraction is refused as a whole, not rounded or cut at the comma.
    QTest::newRow("ondalık") << "kurye"
                             << "2,5"
                             << "Tam sayı yazın (ör. 12).";
    // A negative number gets its own message, apart from text that is no number.
    QTest::newRow("eksi") << "arac"
                          << "-3"
                          << "Eksi olamaz.";
    // Leading digits do not save the entry: "12ad" is not taken as 12.
    QTest::newRow("sayı ve harf") << "calisan"
                                  << "12ad"
                                  << "Tam sayı yazın (ör. 12).";
  }
  void sayiDenetimi() {
    QFETCH(QString, alanAdi);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    auto *k = kart();
    turSec(k, QStringLiteral("kiralama"));
    ileri(k);
    QLineEdit *e = alan(k, alanAdi);
    QVERIFY(e && e->isVisible());
    QTest::keyClicks(e, yanlis);
    // The field lets the wrong characters in, so it is the message and not an input filter that
    // has to stop them.
    QCOMPARE(e->text(), yanlis);
    QTRY_COMPARE_WITH_TIMEOUT(AlanDenetimi::mesaj(e), mesaj, 20000);
    // The message moves no other field, and the card grows to show it all.
    QApplication::processEvents();
    // The three count fields stand in one row. Their top edges are compared in the card's
    // coordinates, so a message that pushed its own field up or down would show as a difference.
    for (const char *oteki : {"calisan", "kurye", "arac"})
      QCOMPARE(alan(k, QString::fromLatin1(oteki))->mapTo(k, QPoint()).y(), e->mapTo(k, QPoint()).y());
    auto *kaydirma = k->findChild<QScrollArea *>(QStringLiteral("kartKaydirma"));
    QVERIFY(kaydirma);
    // A scroll range of 0 means the whole card fits, the message included.
    QTRY_COMPARE_WITH_TIMEOUT(kaydirma->verticalScrollBar()->maximum(), 0, 20000);
    // A plain click, since the step must not change; tikla() would wait for a redraw that a
    // refused press need not bring.
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(k->adim(), 1);
    QCOMPARE(alan(k, alanAdi)->text(), yanlis);
    QCOMPARE(AlanDenetimi::mesaj(alan(k, alanAdi)), mesaj);

    // Back and on again: the count is checked once more before the save.
    e = alan(k, alanAdi);
    e->clear();
    QTest::keyClicks(e, QStringLiteral("7"));
    QTRY_VERIFY_WITH_TIMEOUT(AlanDenetimi::mesaj(e).isEmpty(), 20000);
    // The first two refusals of a wrong count are past: with 7 the step opens, which leaves only
    // the check before the save to test.
    ileri(k);
    // The field belongs to the step just left but still exists, so the wrong text is put in from
    // step 3, where its own step's check no longer runs.
    e->setText(yanlis);
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    // The refused save leads back to the step that holds the field, index 1, and the message is
    // there again.
    QTRY_COMPARE_WITH_TIMEOUT(k->adim(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(AlanDenetimi::mesaj(alan(k, alanAdi)), mesaj, 20000);
    // Wait before counting, or a save still on its way would go unnoticed.
    bekleYanitlar();
    QVERIFY(cagrilar("isletme_profili_kaydet").empty());

    e = alan(k, alanAdi);
    e->clear();
    QTest::keyClicks(e, QStringLiteral("7"));
    ileri(k);
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    const Json kayit = cagrilar("isletme_profili_kaydet");
    QCOMPARE(kayit.size(), std::size_t(1));
    // The count arrives as the number 7, not as the text typed.
    QCOMPARE(kayit[0]["govde"]["cevaplar"][alanAdi.toStdString()], Json(7));
  }

  // What the result screen shows for the connections' answer; the site is
  // looked up only after they were saved.
  void sonucEkrani_data() {
    QTest::addColumn<QString>("baglanti");
    QTest::addColumn<bool>("hataVar");
    // How many site lookups are expected.
    QTest::addColumn<int>("siteBul");
    QTest::newRow("bos plan") << R"({"cevap":{"plan":[]}})" << false << 1;
    // A plan that is no list counts as an empty one and is not reported as an error.
    QTest::newRow("plan liste degil") << R"({"cevap":{"plan":5}})" << false << 1;
    // The screen shows the message without the code before the colon, and the site lookup is left
    // out.
    QTest::newRow("hata") << R"({"hata":{"message":"BAGLANTI: Bağlantı kaydedilemedi"}})" << true << 0;
  }
  void sonucEkrani() {
    QFETCH(QString, baglanti);
    QFETCH(bool, hataVar);
    QFETCH(int, siteBul);
    Json t = Json::parse(baglanti.toStdString());
    t["tur"] = "rpc";
    t["ad"] = "baglanti_profili_kaydet";
    ortam.arka().cevapAyarla(t);
    // The counter is shared by the process and keeps rising from test to test, so only the
    // difference is compared.
    const int surum = isletme_panel_sihirbaz::isProfiliSurumu().deger();
    auto *k = kart();
    turSec(k, QStringLiteral("restoran"));
    ileri(k);
    ileri(k);
    QTest::keyClicks(alan(k, QStringLiteral("site")), QStringLiteral(" www.ornek.test "));
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    // One step up in the error row as well: the type itself was saved, only the connections were
    // not.
    QCOMPARE(isletme_panel_sihirbaz::isProfiliSurumu().deger(), surum + 1);
    QVERIFY(ogretici::ogreticiDurumu().icerir(QStringLiteral("isProfili")));
    QTRY_VERIFY_WITH_TIMEOUT(st::adli(k, QStringLiteral("basla")), 20000);
    QCOMPARE(st::etiketMetni(k, QStringLiteral("baslik")),
             QStringLiteral("Paneliniz hazır: Restoran / Kafe"));
    // Built from "oneriler" in the answer of the profile save: "whatsapp" and "site" become
    // "WhatsApp ve Siteniz".
    QCOMPARE(
        st::etiketMetni(k, QStringLiteral("oneri")),
        QStringLiteral("Öneri: WhatsApp ve Siteniz ile müşteriden doğrudan sipariş alabilirsiniz. Ayarlar › "
                       "Bölümler'de \"Satışa aç\" ile açılır."));
    // A lost connection is said, not reported as a ready panel.
    QCOMPARE(st::etiketMetni(k, QStringLiteral("baglantiHatasi")),
             hataVar ? QStringLiteral("Bağlantılarınız kaydedilemedi: Bağlantı kaydedilemedi") : QString());
    // Needed before counting requests; otherwise the row that expects none could pass merely
    // because the lookup had not been sent yet.
    QVERIFY(bekleYanitlar());
    const Json f = ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(int(f.size()), siteBul);
    if (siteBul) {
      JSON_ESIT(f[0]["govde"], j(R"({"firma":"F1","adres":"www.ornek.test"})"));
      // The query is split at "&" and compared part by part, so a longer value such as
      // "sitebul=10" would not pass.
      QVERIFY2(json::metin(f[0]["sorgu"]).split(u'&').contains(QStringLiteral("sitebul=1")),
               f[0]["sorgu"].dump().c_str());
    }
    QVERIFY(!cagrilar("ogretici_isaretle").empty());
    QVERIFY(!cagrilar("bolumlerim").empty());
  }

  // A refused save keeps the card on step 3 with the reason; nothing else happens.
  void kayitHatasi() {
    // "adet":1 uses this refusal up after one call. The next save gets the scenario's normal
    // answer, which is what lets the second press succeed.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"isletme_profili_kaydet","adet":1,
                                   "hata":{"message":"PROFIL_YOK: Profil kaydedilemedi"}})"));
    const int surum = isletme_panel_sihirbaz::isProfiliSurumu().deger();
    auto *k = kart();
    turSec(k, QStringLiteral("market"));
    ileri(k);
    ileri(k);
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    // "PROFIL_YOK: " is cut off; only the readable part reaches the user. The card's state is
    // checked first, then the label that shows it.
    QTRY_COMPARE_WITH_TIMEOUT(k->hata(), QStringLiteral("Profil kaydedilemedi"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(st::etiketMetni(k, QStringLiteral("hata")),
                              QStringLiteral("Profil kaydedilemedi"), 20000);
    QCOMPARE(k->adim(), 2);
    QVERIFY(!k->sonuc());
    // The button has to be usable again after the failure, or there would be no second try.
    QVERIFY(st::adli(k, QStringLiteral("ana"))->isEnabled());
    QVERIFY(bekleYanitlar());
    // An unchanged counter, no connection call and no mark: each of these belongs after a
    // successful save.
    QCOMPARE(isletme_panel_sihirbaz::isProfiliSurumu().deger(), surum);
    QVERIFY(cagrilar("baglanti_profili_kaydet").empty());
    QVERIFY(cagrilar("ogretici_isaretle").empty());
    QVERIFY(!ogretici::ogreticiDurumu().icerir(QStringLiteral("isProfili")));
    // The second press saves.
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    QCOMPARE(isletme_panel_sihirbaz::isProfiliSurumu().deger(), surum + 1);
  }

  // When the layer shows over the panel.
  void katman_data() {
    QTest::addColumn<QString>("profil");  // the answer of "isletme_profilim"
    QTest::addColumn<QStringList>("isaretler");
    QTest::addColumn<bool>("gorunur");
    QTest::newRow("yeni isletme") << R"({"cevap":null})" << QStringList() << true;
    // A failed read is treated like a missing type, so the layer shows.
    QTest::newRow("okuma hatasi") << R"({"durum":500,"hata":{"message":"x"}})" << QStringList() << true;
    QTest::newRow("profili var") << R"({"cevap":{"profil":"restoran"}})" << QStringList() << false;
    // The mark alone hides the layer, even though the business has no type.
    QTest::newRow("atlanmis") << R"({"cevap":null})" << QStringList{QStringLiteral("isProfili")} << false;
  }
  void katman() {
    QFETCH(QString, profil);
    QFETCH(QStringList, isaretler);
    QFETCH(bool, gorunur);
    Json t = Json::parse(profil.toStdString());
    t["tur"] = "rpc";
    t["ad"] = "isletme_profilim";
    ortam.arka().cevapAyarla(t);
    // The marks are read by the layer when they are not loaded yet.
    ogretici::ogreticiDurumu().ayarla(std::nullopt);
    // The row's list only matters as empty or not; the mark sent is "isProfili" in either case.
    cevap("ogretici_durumum", Json(isaretler.isEmpty() ? Json::array() : Json::array({"isProfili"})));
    pencere = std::make_unique<QWidget>();
    pencere->resize(1000, 800);
    auto *s = new IsProfiliSihirbazi(QStringLiteral("F1"), pencere.get());
    pencere->show();
    // Type and marks are two separate reads. Both have to be in before the visibility means
    // anything, since a hidden layer could otherwise just be one that is still waiting.
    QTRY_VERIFY_WITH_TIMEOUT(s->profil() != IsProfiliSihirbazi::Profil::okunmadi, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(ogretici::ogreticiDurumu().yuklu(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(s->isVisible(), gorunur, 20000);
    // Checked once more after the queued work has run, to catch a layer that shows or hides late.
    QVERIFY(bekleSiradakiler());
    QCOMPARE(s->isVisible(), gorunur);
    if (!gorunur) return;
    // "Atla" marks the wizard skipped and the layer goes for good.
    QVERIFY(s->kart());
    // The window is 1000 wide, enough for the card to reach its full width.
    QCOMPARE(s->kart()->geometry().width(), IsProfiliKarti::enGenis);
    // The card's geometry is relative to its parent, so the parent's position is added to bring it
    // into the layer's coordinates before testing that it lies inside.
    QVERIFY(s->rect().contains(s->kart()->geometry().translated(s->kart()->parentWidget()->pos())));
    QTest::mouseClick(st::adli(s->kart(), QStringLiteral("atla")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    QVERIFY(ogretici::ogreticiDurumu().icerir(QStringLiteral("isProfili")));
    // Exactly one mark is sent, and no profile is saved by skipping.
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar("ogretici_isaretle").size(), std::size_t(1), 20000);
    JSON_ESIT(cagrilar("ogretici_isaretle")[0]["govde"], j(R"({"anahtar":"isProfili","isaret":true})"));
    QVERIFY(cagrilar("isletme_profili_kaydet").empty());
  }

  // A new business through the wizard to a plan with both cards: a key made
  // (one press, one key, never logged) and copied, a registration asked
  // for, then "Şimdi kur ›" to the stock page.
  void ilkKurulum() {
    // Four entries, the last a bare string that has to be dropped: three cards are expected below.
    // The second has a number as its text and still has to be drawn.
    Json plan = Json::array();
    plan.push_back(j(R"({"baslik":"POS bağlantısı","metin":"Anahtar alın","eylem":"api_anahtari"})"));
    plan.push_back(j(R"({"baslik":"Platformlar","metin":7,"eylem":"platform_kayit"})"));
    plan.push_back("bozuk");
    // A tail after "#" is cut off before the page is looked up.
    plan.push_back(Json{{"baslik", "Stok"},
                        {"metin", "Ürünlerinizi girin"},
                        {"eylem", "baska"},
                        {"git", std::string("/panel/stok") + char(35) + "kalemler"}});
    cevap("baglanti_profili_kaydet", Json{{"plan", plan}});
    cevap("firma_api_anahtari_olustur", "vk_Gizli123");
    // A null answer is a success for this call: the card shows its thanks all the same.
    cevap("platform_kayit_talebi", nullptr);
    // qInstallMessageHandler takes a plain function pointer, so the lambda cannot capture
    // anything; the log and the former handler are static for that reason. The list is cleared
    // since a static outlives the test.
    static QStringList gunluk;
    gunluk.clear();
    static QtMessageHandler onceki = nullptr;
    // Each message is noted and passed on to the former handler, so the normal test output stays
    // complete.
    onceki = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &c, const QString &m) {
      gunluk << m;
      if (onceki) onceki(t, c, m);
    });
    pencere = std::make_unique<QWidget>();
    pencere->resize(1000, 800);
    auto *s = new IsProfiliSihirbazi(QStringLiteral("F1"), pencere.get());
    pencere->show();
    QTRY_VERIFY_WITH_TIMEOUT(s->isVisible() && s->kart(), 20000);
    auto *k = s->kart();
    QTRY_COMPARE_WITH_TIMEOUT(int(k->turler().size()), 4, 20000);
    turSec(k, QStringLiteral("restoran"));
    ileri(k);
    ileri(k);
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    // The marks now hold the key; the layer stays for the result.
    QVERIFY(ogretici::ogreticiDurumu().icerir(QStringLiteral("isProfili")));
    // Lets the layer react to the new mark before it is checked to be still there.
    QVERIFY(bekleSiradakiler());
    QVERIFY(s->isVisible());
    // With this mark set the layer would hide, as in the "atlanmis" row of katman; tut() is what
    // holds it open until the result screen is left.
    QVERIFY(s->tut());
    QCOMPARE(int(k->findChildren<QFrame *>(QStringLiteral("planAdimi")).size()), 3);
    // The first visible title, numbered from 1.
    QCOMPARE(st::etiketMetni(k, QStringLiteral("planBasligi")), QStringLiteral("1. POS bağlantısı"));
    // The suggestion of sonucEkrani, shown there with an empty plan, stays away when this plan has
    // cards.
    QVERIFY(st::etiketMetni(k, QStringLiteral("oneri")).isEmpty());

    auto *pos = k->findChild<_PosAnahtari *>();
    QVERIFY(pos);
    auto *olustur = st::adli(pos, QStringLiteral("olustur"));
    QVERIFY(olustur && olustur->isEnabled());
    // The delay below is good for one request only. Waiting here keeps an earlier request still
    // under way from using it up instead of the key call.
    QVERIFY(bekleYanitlar());
    ortam.arka().aksaklik(j(R"({"gecikme_ms":800,"adet":1})"));
    QTest::mouseClick(olustur, Qt::LeftButton);
    // While the call runs the button waits: a second press makes no second key.
    QTRY_VERIFY_WITH_TIMEOUT(pos->olusturuyor(), 20000);
    // Looked up again, as the card may have been redrawn when the call started.
    auto *bekleyen = st::adli(pos, QStringLiteral("olustur"));
    QVERIFY(bekleyen && !bekleyen->isEnabled());
    QTest::mouseClick(bekleyen, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pos->anahtar(), QStringLiteral("vk_Gizli123"), 20000);
    QVERIFY(bekleYanitlar());
    // Counted after all answers are in, so a second request from the extra press would be seen.
    QCOMPARE(cagrilar("firma_api_anahtari_olustur").size(), std::size_t(1));
    JSON_ESIT(cagrilar("firma_api_anahtari_olustur")[0]["govde"], j(R"({"firma":"F1","ad":"POS"})"));
    QTRY_COMPARE_WITH_TIMEOUT(st::etiketMetni(pos, QStringLiteral("anahtar")), QStringLiteral("vk_Gizli123"),
                              20000);
    // With a key at hand the button is gone, which rules out making another from the same card.
    QVERIFY(!st::adli(pos, QStringLiteral("olustur")));
    QTest::mouseClick(st::adli(pos, QStringLiteral("kopyala")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(st::etiketMetni(pos, QStringLiteral("kopyaNotu")),
                              QStringLiteral("Mesaj kopyalandı."), 20000);
    // The whole message for the POS vendor is copied, not just the key.
    QCOMPARE(QGuiApplication::clipboard()->text(), pos->_mesaj());
    // Index 2 is the header line, the third of the five lines that posMesaji checks.
    QVERIFY(pos->_mesaj().split(u'\n')[2].contains(QStringLiteral("vk_Gizli123")));
    QTest::mouseClick(st::adli(pos, QStringLiteral("whatsapp")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(int(adresler.acilan.size()), 1, 20000);
    const QUrl wa = adresler.acilan[0];
    // The chat address comes from the settings, so the test holds whichever number is configured.
    QVERIFY2(wa.toString().startsWith(ayarlar::whatsappSohbetAdresi()), qPrintable(wa.toString()));
    // Decoded fully before comparing: the message has line breaks, quotes and braces that are
    // escaped in the address.
    QCOMPARE(QUrlQuery(wa).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), pos->_mesaj());

    // The registration card starts with three platforms, whatever was answered.
    auto *kayit = k->findChild<_PlatformKayit *>();
    QVERIFY(kayit);
    // The order matters, as the keys are sent in the order of choosing.
    QCOMPARE(kayit->secilen(), (QStringList{QStringLiteral("trendyol"), QStringLiteral("yemeksepeti"),
                                            QStringLiteral("getir")}));
    // Each tap takes one of the three away; with none left the request cannot be sent.
    for (const char *p : {"Trendyol Yemek", "Yemeksepeti", "Getir Yemek"})
      tikla(st::dugme(kayit, QString::fromUtf8(p)));
    QVERIFY(!st::adli(kayit, QStringLiteral("kaydimiYapin"))->isEnabled());
    // Migros is tapped before Trendyol, so the request below has to list "migros" first.
    tikla(st::dugme(kayit, QStringLiteral("Migros Yemek")));
    tikla(st::dugme(kayit, QStringLiteral("Trendyol Yemek")));
    QVERIFY(st::dugme(kayit, QStringLiteral("Migros Yemek"))->property("secili").toBool());
    // A note of spaces only goes out as an empty text.
    QTest::keyClicks(kayit->findChild<QLineEdit *>(QStringLiteral("not")), QStringLiteral("   "));
    QTest::mouseClick(st::adli(kayit, QStringLiteral("kaydimiYapin")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        st::etiketMetni(kayit, QStringLiteral("bitti")),
        QStringLiteral("Talebiniz alındı; ekibimiz sizi arayıp kaydınızı birlikte yapacak."), 20000);
    // The form is hidden, not deleted, so the field can still be found.
    QVERIFY(!kayit->findChild<QLineEdit *>(QStringLiteral("not"))->isVisible());
    JSON_ESIT(cagrilar("platform_kayit_talebi")[0]["govde"],
              j(R"({"f":"F1","platformlar":["migros","trendyol"],"aciklama":""})"));

    // "Şimdi kur ›" opens the stock page and the wizard is gone for good.
    QTest::mouseClick(st::adli(k, QStringLiteral("simdiKur")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    // init() put the page on "ozet", so "stok" can only come from this press, with the part after
    // "#" removed.
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::stok);
    QCOMPARE(s->profil(), IsProfiliSihirbazi::Profil::var);
    QVERIFY(!s->tut());
    // Put back before the log is read, so a failing check below does not leave this handler
    // installed for the next tests.
    qInstallMessageHandler(onceki);
    for (const QString &m : gunluk) QVERIFY2(!m.contains(QStringLiteral("vk_Gizli123")), qPrintable(m));
  }

  // The cards' failures: red text, the form kept, the next press clears it.
  void kartHatalari() {
    // Put first, so it wins: the refusal once, then a key that is a number.
    cevap("firma_api_anahtari_olustur", 4711);
    // "adet":1 again: the first press meets this refusal, the second gets the number 4711.
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"firma_api_anahtari_olustur","adet":1,"hata":{"message":"YETKI_YOK: Yetkiniz yok"}})"));
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"platform_kayit_talebi","hata":{"message":"Talep alınamadı"}})"));
    pencere = std::make_unique<QWidget>();
    // The two cards work without the wizard; they need only the business id and a parent.
    auto *pos = new _PosAnahtari(QStringLiteral("F1"), pencere.get());
    pencere->show();
    QTest::mouseClick(st::adli(pos, QStringLiteral("olustur")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(st::etiketMetni(pos, QStringLiteral("hata")), QStringLiteral("Yetkiniz yok"),
                              20000);
    QVERIFY(st::adli(pos, QStringLiteral("olustur"))->isEnabled());
    QTest::mouseClick(st::adli(pos, QStringLiteral("olustur")), Qt::LeftButton);
    // The key is taken as text.
    QTRY_COMPARE_WITH_TIMEOUT(pos->anahtar(), QStringLiteral("4711"), 20000);
    // The successful press has cleared the text of the refused one.
    QVERIFY(pos->hata().isEmpty());

    auto *kayit = new _PlatformKayit(QStringLiteral("F1"), pencere.get());
    kayit->show();
    // Set with spaces on both sides: after the failure the field still shows " akşam ", while the
    // request carries "akşam".
    kayit->findChild<QLineEdit *>(QStringLiteral("not"))->setText(QStringLiteral(" akşam "));
    QTest::mouseClick(st::adli(kayit, QStringLiteral("kaydimiYapin")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(st::etiketMetni(kayit, QStringLiteral("hata")),
                              QStringLiteral("Talep alınamadı"), 20000);
    QVERIFY(kayit->bitti().isEmpty());
    QCOMPARE(kayit->findChild<QLineEdit *>(QStringLiteral("not"))->text(), QStringLiteral(" akşam "));
    // The default choice of three platforms survives the failure, so a new try needs no new taps.
    QCOMPARE(int(kayit->secilen().size()), 3);
    JSON_ESIT(cagrilar("platform_kayit_talebi")[0]["govde"],
              j(R"({"f":"F1","platformlar":["trendyol","yemeksepeti","getir"],"aciklama":"akşam"})"));
  }

  void posMesaji_data() {
    QTest::addColumn<QString>("adres");
    QTest::newRow("duz") << QStringLiteral("https://arka.ornek.test");
    // A slash at the end of the configured address must not double the one before "functions".
    QTest::newRow("egik cizgili") << QStringLiteral("https://arka.ornek.test/");
  }
  void posMesaji() {
    QFETCH(QString, adres);
    // The variable belongs to the whole process and the other tests depend on it, so its former
    // value is kept. Unset and empty look the same here, and both end up unset.
    const QByteArray eski = qgetenv("VELNORA_ARKA_UC_ADRESI");
    qputenv("VELNORA_ARKA_UC_ADRESI", adres.toUtf8());
    // Built between setting and restoring the variable, and compared only afterwards: a failing
    // QCOMPARE returns at once and would otherwise leave the changed address behind.
    const QString m = isletme_panel_sihirbaz::posMesaji(QStringLiteral("k-1"));
    if (eski.isEmpty())
      qunsetenv("VELNORA_ARKA_UC_ADRESI");
    else
      qputenv("VELNORA_ARKA_UC_ADRESI", eski);
    // Compared line by line, so a failure names the line that differs.
    QCOMPARE(
        m.split(u'\n'),
        (QStringList{
            QStringLiteral("Merhaba, Velnora İşletme'yi kullanıyoruz. Paket servis siparişlerimizin POS'tan "
                           "Velnora İşletme'ye kendiliğinden gönderilmesini istiyoruz."),
            QStringLiteral("Adres (POST, JSON): https://arka.ornek.test/functions/v1/paket-api"),
            QStringLiteral("Başlık: x-api-anahtari: k-1 (ya da Basic kimlik, şifre = anahtar)"),
            QStringLiteral(
                "Gövde: {\"paketler\": [{\"adres\": \"...\", \"musteriAdi\": \"...\", \"telefon\": "
                "\"...\", \"urunler\": \"2x Pide\", \"genelToplam\": 250, \"odemeTuru\": \"Nakit\", "
                "\"adisyonNo\": \"...\"}]}"),
            QStringLiteral(
                "Belge: Velnora İşletme Paket API (docs/PAKET-API.md); sorunuz olursa bize yazın."),
        }));
  }

  // The settings' dialog changes an existing type: the first press shows
  // what changes, the second saves.
  void diyalog_data() {
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    // Sentence about the table or shelf plan; empty where the change does not swap one for the
    // other, as from market to florist.
    QTest::addColumn<QString>("planCumlesi");
    QTest::newRow("restoran market")
        << QStringLiteral("restoran") << QStringLiteral("market")
        << QStringLiteral("Masa planınız geri plana alınır, yerine raf / reyon planı açılır.");
    QTest::newRow("market restoran") << QStringLiteral("market") << QStringLiteral("restoran")
                                     << QStringLiteral(
                                            "Raf planınız geri plana alınır, yerine masa planı açılır.");
    QTest::newRow("market cicekci") << QStringLiteral("market") << QStringLiteral("cicekci") << QString();
  }
  void diyalog() {
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, planCumlesi);
    // "Eski Tür" is not the name of any type in the list, so the notice can only have it from the
    // saved profile.
    cevap("isletme_profilim", Json{{"profil", json::ss(eski)}, {"ad", "Eski Tür"}});
    const int surum = isletme_panel_sihirbaz::isProfiliSurumu().deger();
    pencere = std::make_unique<QWidget>();
    pencere->resize(1000, 800);
    pencere->show();
    QPointer<QDialog> d;
    // Registered before the dialog is opened. The callback hands the dialog over, and QPointer
    // notices when it is deleted.
    const auto acildi = diyalogda(QStringLiteral("isProfiliSihirbazi"), [&d](QDialog *x) { d = x; });
    bool bitti = false;
    // Window and flag are passed as parameters, which are copied into the coroutine. Captures
    // would live in the lambda, a temporary that is gone at the end of this statement while the
    // coroutine still waits for the dialog.
    [](QWidget *w, bool *bitti) -> QCoro::Task<> {
      co_await isletme_panel_sihirbaz::isProfiliSihirbaziAc(w, QStringLiteral("F1"));
      *bitti = true;
    }(pencere.get(), &bitti);
    QTRY_VERIFY_WITH_TIMEOUT(acildi->yapildi() && d, 20000);
    auto *k = d->findChild<IsProfiliKarti *>();
    QVERIFY(k);
    QTRY_COMPARE_WITH_TIMEOUT(int(k->turler().size()), 4, 20000);
    QCOMPARE(st::adli(k, QStringLiteral("atla"))->text(), QStringLiteral("Vazgeç"));
    // Escape does not close it.
    QTest::keyClick(d, Qt::Key_Escape);
    // Gives a close that was only queued the time to happen before the dialog is checked.
    QVERIFY(bekleSiradakiler());
    QVERIFY(d->isVisible());
    turSec(k, yeni);
    ileri(k);
    ileri(k);
    QCOMPARE(st::adli(k, QStringLiteral("ana"))->text(), QStringLiteral("Paneli hazırla"));
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->onaylandi(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(st::adli(k, QStringLiteral("ana"))->text(),
                              QStringLiteral("Onayla ve değiştir"), 20000);
    // The first press only confirms; nothing may have been saved yet.
    QVERIFY(cagrilar("isletme_profili_kaydet").empty());
    // The new name is read from the loaded types, so the expected text follows the scenario.
    const QString yeniAd =
        std::find_if(k->turler().begin(), k->turler().end(), [&](const profil_sihirbazi::Tur &t) {
          return t.profil == yeni;
        })->ad;
    // The notice is rich text, so the name is escaped before it goes in.
    QString beklenen = QStringLiteral(
                           "<b>İş türünüz Eski Tür → %1 olarak değişecek.</b><br>Menü adları, öne çıkan "
                           "bölümler ve ekranlar yeni türe göre görünür.")
                           .arg(yeniAd.toHtmlEscaped());
    if (!planCumlesi.isEmpty()) beklenen += QStringLiteral(" ") + planCumlesi;
    const QString not_ = st::etiketMetni(k, QStringLiteral("degisimNotu"));
    // Start and end are compared, with the plan sentence, if any, inside the start; the list of
    // kept records in between is left open.
    QVERIFY2(not_.startsWith(beklenen + QStringLiteral("<br>Kayıtlı masalar")), qPrintable(not_));
    QVERIFY(not_.endsWith(QStringLiteral("<b>silinmez</b>; eski türe dönünce olduğu gibi geri gelir.")));
    // Choosing a tile again asks again.
    geri(k);
    geri(k);
    turSec(k, yeni);
    // The same type was tapped again, and the confirmation is dropped all the same.
    QVERIFY(!k->onaylandi());
    ileri(k);
    ileri(k);
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->onaylandi(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        st::adli(k, QStringLiteral("ana"))->text() == QStringLiteral("Onayla ve değiştir"), 20000);
    // Confirmed anew, so this press saves; it is the first save call of the test.
    QTest::mouseClick(st::adli(k, QStringLiteral("ana")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k->sonuc().has_value(), 20000);
    QCOMPARE(json::metin(cagrilar("isletme_profili_kaydet")[0]["govde"]["profil"]), yeni);
    QCOMPARE(isletme_panel_sihirbaz::isProfiliSurumu().deger(), surum + 1);
    // The notice stays on the result screen; "Başla" closes the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(st::adli(k, QStringLiteral("basla")), 20000);
    QVERIFY(!st::etiketMetni(k, QStringLiteral("degisimNotu")).isEmpty());
    QTest::mouseClick(st::adli(k, QStringLiteral("basla")), Qt::LeftButton);
    // The flag is set after the awaited call returns, so it shows that the dialog's coroutine came
    // to its end and not just that the window vanished.
    QTRY_VERIFY_WITH_TIMEOUT(bitti, 20000);
  }
};

// Makes the QApplication the widgets need and runs the slots. The moc include has to follow, since
// the Q_OBJECT classes are declared in this source and not in a header.
QTEST_MAIN(TstIsletmePanelSihirbaz)
#include "tst_isletme_panel_sihirbaz.moc"
