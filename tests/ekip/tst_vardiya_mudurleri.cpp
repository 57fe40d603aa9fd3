// The shift managers card and the daily code card against the stand-in: the
// code field and its button, entering with a refused and an accepted code,
// ending a shift, the lists' lines, and the code card's road from the
// manager's code to the owner's and to the list of every business.
#include <time.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ortak/ekip/vardiya_mudurleri.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// Changes the zone for the whole process: `tzset` makes the C library read `TZ` again, so times
// formatted afterwards follow it. `cleanup` sets UTC again for the next test.
void vmSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// 7 March 2025 09:05 and 17:30 UTC.
constexpr qint64 kVmBas = 1741338300000;
// The shift lasts 8 h 25 min (30,300,000 ms). Istanbul is three hours ahead of UTC, so the tests
// that set that zone expect 12:05 and 20:30.
constexpr qint64 kVmBit = 1741368600000;

// Builds the answer that the scenario's three procedures share. The stray 7, and the "x" added
// below, are not maps: the tests expect one line for each real entry and none for these.
Json vmYanit(bool vardiyada) {
  Json y = j(R"({"vardiyada": [], "cihazTanindi": true, "digerleri": [
      {"ad": "Mehmet Demir", "durum": "aktif", "sonVardiya": 1741338300000},
      {"ad": "Zeynep Ak", "durum": "kapali", "baskaCihazda": true},
      7]})");
  // Replaces the empty list with one manager on shift. The id 21 comes back in `girisYolu`, where
  // ending the shift has to send it.
  if (vardiyada)
    y["vardiyada"] =
        Json::array({Json{{"id", 21}, {"ad", "Ayşe Kaya"}, {"baslangic", kVmBas}, {"bitis", kVmBit}}, "x"});
  return y;
}

Json vmSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {}})");
  s["rpc"]["vardiya_mudurleri"] = Json{{"cevap", vmYanit(false)}};
  // A refusal is an ordinary answer with the same lists plus a `hata` text, unlike the failed call
  // in `basarisizCagriListeleriKorur`, which brings no lists.
  Json red = vmYanit(false);
  red["hata"] = "Kod geçersiz ya da süresi dolmuş.";
  // The first entry answers only the code "123 456", space included; the second names no argument
  // and refuses other codes, such as "654321".
  s["rpc"]["vardiya_muduru_gir"] =
      Json::array({Json{{"arguman", {{"kod", "123 456"}}}, {"cevap", vmYanit(true)}}, Json{{"cevap", red}}});
  s["rpc"]["vardiya_muduru_bitir"] = Json{{"cevap", vmYanit(false)}};
  return s;
}

// Delivers posted events first, so that pending widget changes are seen. An empty result means
// either that no label of that name is visible or that its text is empty, which is how the tests
// check that a line is absent.
QString vmYazi(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *l : w->findChildren<QLabel *>(ad))
    if (l->isVisibleTo(w)) return l->text();
  return {};
}

// Keeps the order in which `findChildren` meets the labels; the tests compare whole lists, so the
// order of the lines is checked too.
QStringList vmYazilar(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  QStringList s;
  for (auto *l : w->findChildren<QLabel *>(ad))
    if (l->isVisibleTo(w)) s << l->text();
  return s;
}

// Null when no button of that name is visible within `w`, so call it once the card has reached the
// state that shows the button.
QPushButton *vmDugme(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *b : w->findChildren<QPushButton *>(ad))
    if (b->isVisibleTo(w)) return b;
  return nullptr;
}

}  // namespace

class TstVardiyaMudurleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  Json cagrilar(const char *y) { return ortam.cagrilar(QString::fromLatin1(y)); }

  // Returns a card that has already taken in its first answer, so an answer meant for that first
  // read must be set before calling this.
  std::unique_ptr<VardiyaMudurleri> kart() {
    auto k = std::make_unique<VardiyaMudurleri>(QStringLiteral("F1"));
    k->resize(600, 500);
    k->show();
    // The QTRY macro leaves its function with a bare `return`, which a function returning a
    // pointer cannot have; the lambda gives it a void one. After a timeout the test is marked
    // failed, but the card is still returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(k->yanit().has_value() && !k->calisiyor(), 30000); }();
    return k;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(vmSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() {
    // QtTest runs `cleanup` after a failed check as well, so a test that stopped early does not
    // leave its zone to the next one.
    vmSaatDilimi("UTC");
    ortam.bitir();
  }

  void kodAlani_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("alanda");
    QTest::addColumn<bool>("acik");
    // Only digits count towards the six: "123 456" is seven characters long and still opens the
    // button.
    QTest::newRow("bosluklu") << QStringLiteral("123 456") << QStringLiteral("123 456") << true;
    QTest::newRow("bes hane") << QStringLiteral("12345") << QStringLiteral("12345") << false;
    QTest::newRow("tireli") << QStringLiteral("12-34-56") << QStringLiteral("12-34-56") << true;
    QTest::newRow("yedi hane") << QStringLiteral("1234567") << QStringLiteral("1234567") << false;
    // The field holds nine characters: of the eleven typed, "1234 5678" stays and the last space
    // and the 9 are dropped. Eight digits are left, so the button remains off.
    QTest::newRow("onuncu") << QStringLiteral("1234 5678 9") << QStringLiteral("1234 5678") << false;
  }
  void kodAlani() {
    QFETCH(QString, yazilan);
    QFETCH(QString, alanda);
    QFETCH(bool, acik);
    auto k = kart();
    QCOMPARE(k->kodAlani()->placeholderText(), QStringLiteral("6 haneli kod"));
    QTest::keyClicks(k->kodAlani(), yazilan);
    QCOMPARE(k->kodAlani()->text(), alanda);
    QCOMPARE(vmDugme(k.get(), QStringLiteral("vardiyayaGir"))->isEnabled(), acik);
    // `kodGecerli` gets the text as typed, while the button judges what the field kept. In the
    // last row that is nine digits against eight, and both are refused.
    QCOMPARE(vardiya_mudurleri::kodGecerli(yazilan), acik);
  }

  // A refused code: the answer's lists and its refusal in red, the code kept.
  // Then the right one with Enter: the list shows the manager, the field empties.
  void girisYolu() {
    // Set before the card exists, so that its times are written in this zone from the first answer
    // on.
    vmSaatDilimi("Europe/Istanbul");
    auto k = kart();
    QCOMPARE(vmYazi(k.get(), QStringLiteral("mudurYok")), QStringLiteral("Şu an vardiyada müdür yok."));
    JSON_ESIT(cagrilar("vardiya_mudurleri")[0]["govde"], j(R"({"f": "F1"})"));
    QTest::keyClicks(k->kodAlani(), QStringLiteral("654321"));
    vmDugme(k.get(), QStringLiteral("vardiyayaGir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(k->hataYazisi(), QStringLiteral("Kod geçersiz ya da süresi dolmuş."), 30000);
    QCOMPARE(vmYazi(k.get(), QStringLiteral("hata")), QStringLiteral("Kod geçersiz ya da süresi dolmuş."));
    QCOMPARE(k->kodAlani()->text(), QStringLiteral("654321"));
    JSON_ESIT(cagrilar("vardiya_muduru_gir")[0]["govde"], j(R"({"f": "F1", "kod": "654321"})"));

    // The refused code is still in the field and typing adds to it: without this the nine places
    // would fill up as "654321123".
    k->kodAlani()->clear();
    QTest::keyClicks(k->kodAlani(), QStringLiteral("123 456"));
    QTest::keyClick(k->kodAlani(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(vmYazilar(k.get(), QStringLiteral("ad")).size() == 1, 30000);
    // The code goes out as typed, with its space; the scenario's accepting entry matches exactly
    // that text.
    JSON_ESIT(cagrilar("vardiya_muduru_gir")[1]["govde"], j(R"({"f": "F1", "kod": "123 456"})"));
    QCOMPARE(k->kodAlani()->text(), QString());
    QCOMPARE(k->hataYazisi(), QString());
    QCOMPARE(vmYazi(k.get(), QStringLiteral("hata")), QString());
    QCOMPARE(vmYazi(k.get(), QStringLiteral("mudurYok")), QString());
    QCOMPARE(vmYazilar(k.get(), QStringLiteral("ad")), QStringList{QStringLiteral("Ayşe Kaya")});
    QCOMPARE(vmYazi(k.get(), QStringLiteral("aralik")), QStringLiteral("7 Mar 12:05 – 7 Mar 20:30"));
    // Mehmet's "aktif" adds no word to his line, while "kapali" and `baskaCihazda` each add one to
    // Zeynep's. She has no `sonVardiya`, so hers ends with the text for no shift yet.
    QCOMPARE(
        vmYazilar(k.get(), QStringLiteral("diger")),
        (QStringList{QStringLiteral("Mehmet Demir · son vardiya 7 Mar 12:05"),
                     QStringLiteral("Zeynep Ak · kapalı · başka cihazda vardiyada · henüz vardiya yok")}));

    // Ending the shift: every button off while the call runs.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 800}, {"adet", 1}});
    // With six digits in the field the enter button would be on, so finding it off below can only
    // come from the running call. The 800 ms delay keeps that call open during the checks.
    QTest::keyClicks(k->kodAlani(), QStringLiteral("111111"));
    vmDugme(k.get(), QStringLiteral("bitir"))->click();
    QVERIFY(k->calisiyor());
    QVERIFY(!vmDugme(k.get(), QStringLiteral("bitir"))->isEnabled());
    QVERIFY(!vmDugme(k.get(), QStringLiteral("vardiyayaGir"))->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!k->calisiyor(), 30000);
    JSON_ESIT(cagrilar("vardiya_muduru_bitir")[0]["govde"], j(R"({"f": "F1", "id": 21})"));
    QCOMPARE(vmYazi(k.get(), QStringLiteral("mudurYok")), QStringLiteral("Şu an vardiyada müdür yok."));
    // The button is on again because ending a shift leaves the typed "111111" in the field.
    QVERIFY(vmDugme(k.get(), QStringLiteral("vardiyayaGir"))->isEnabled());
  }

  void basarisizCagriListeleriKorur() {
    auto k = kart();
    // Set after `kart()`, so the opening read has already filled the lists from the scenario and
    // only the entering call fails.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "vardiya_muduru_gir"},
                                  {"durum", 500},
                                  {"hata", {{"message", "Sunucu meşgul"}}}});
    QTest::keyClicks(k->kodAlani(), QStringLiteral("123456"));
    vmDugme(k.get(), QStringLiteral("vardiyayaGir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(k->hataYazisi(), QStringLiteral("Sunucu meşgul"), 30000);
    // The error answer has no lists, so these two lines are the ones from the opening read.
    QCOMPARE(vmYazilar(k.get(), QStringLiteral("diger")).size(), 2);
    QCOMPARE(k->kodAlani()->text(), QStringLiteral("123456"));
  }

  void cihazTaninmadi() {
    Json y = vmYanit(false);
    y["cihazTanindi"] = false;
    // A missing list is not an empty one: with `[]` the card says that no manager is on shift,
    // without the key it says nothing about it.
    y.erase("vardiyada");
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "vardiya_mudurleri"}, {"cevap", y}});
    auto k = kart();
    QCOMPARE(vmYazi(k.get(), QStringLiteral("taninmadi")),
             QStringLiteral("Bu cihaz tanınmadı; çıkış yapıp yeniden girin."));
    // No "vardiyada" list: neither lines nor the empty text.
    QCOMPARE(vmYazi(k.get(), QStringLiteral("mudurYok")), QString());
  }

  // An answer that is no map counts as none, and the card is free again: the
  // buttons would otherwise stay off for good.
  void haritaOlmayanCevap() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "vardiya_mudurleri"}, {"cevap", nullptr}});
    // Built directly, because `kart()` waits for an answer to be held and here there never is one.
    VardiyaMudurleri k(QStringLiteral("F1"));
    k.show();
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY_WITH_TIMEOUT(!k.calisiyor(), 30000);
    QVERIFY(!k.yanit());
    QTest::keyClicks(k.kodAlani(), QStringLiteral("123456"));
    QVERIFY(vmDugme(&k, QStringLiteral("vardiyayaGir"))->isEnabled());
    QCOMPARE(vmYazi(&k, QStringLiteral("mudurYok")), QString());
  }

  // ------------------------------------------------------------ GunlukKodum
  void gunlukKod_data() {
    // The three flags refuse, in turn, the manager's code, the owner's code for this business and
    // the owner's list. `yordamlar` is the exact order of calls expected, and an empty `baslik`
    // means that the card hides.
    QTest::addColumn<bool>("mudurHatasi");
    QTest::addColumn<bool>("patronHatasi");
    QTest::addColumn<bool>("listeHatasi");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QStringList>("yordamlar");
    QTest::newRow("mudur") << false << false << false << QStringLiteral("Günlük müdür kodum · Deneme Lokanta")
                           << QStringList{QStringLiteral("mudur_gun_kodum")};
    QTest::newRow("patron") << true << false << false << QStringLiteral("Patron kodum · Deneme Lokanta")
                            << QStringList{QStringLiteral("mudur_gun_kodum"),
                                           QStringLiteral("patron_gun_kodum")};
    QTest::newRow("liste") << true << true << false << QStringLiteral("Patron kodlarım (işletme işletme)")
                           << QStringList{QStringLiteral("mudur_gun_kodum"),
                                          QStringLiteral("patron_gun_kodum"),
                                          QStringLiteral("patron_gun_kodum")};
    QTest::newRow("hicbiri") << true << true << true << QString()
                             << QStringList{QStringLiteral("mudur_gun_kodum"),
                                            QStringLiteral("patron_gun_kodum"),
                                            QStringLiteral("patron_gun_kodum")};
  }
  void gunlukKod() {
    QFETCH(bool, mudurHatasi);
    QFETCH(bool, patronHatasi);
    QFETCH(bool, listeHatasi);
    QFETCH(QString, baslik);
    QFETCH(QStringList, yordamlar);
    vmSaatDilimi("Europe/Istanbul");
    auto &a = ortam.arka();
    const Json kod = Json{{"kod", "482913"}, {"bitis", kVmBit}, {"firmaAdi", "Deneme Lokanta"}};
    const Json hata = Json{{"message", "Bu işletmenin müdürü değilsiniz"}};
    a.cevapAyarla(mudurHatasi ? Json{{"tur", "rpc"}, {"ad", "mudur_gun_kodum"}, {"hata", hata}}
                              : Json{{"tur", "rpc"}, {"ad", "mudur_gun_kodum"}, {"cevap", kod}});
    // Answers the owner's call that names no business. It must be set before the F1 answer below,
    // which goes in front of it; the other way round this one would also take the F1 call.
    a.cevapAyarla(listeHatasi ? Json{{"tur", "rpc"}, {"ad", "patron_gun_kodum"}, {"hata", hata}}
                              : Json{{"tur", "rpc"},
                                     {"ad", "patron_gun_kodum"},
                                     {"cevap", j(R"({"liste": [{"firmaAdi": "Kadıköy", "kod": "111222"},
                                                  {"firma": "F2", "kod": "333444"}, "x"]})")}});
    // Put first, so it wins while the business code is sent.
    a.cevapAyarla(
        patronHatasi
            ? Json{{"tur", "rpc"}, {"ad", "patron_gun_kodum"}, {"arguman", {{"f", "F1"}}}, {"hata", hata}}
            : Json{{"tur", "rpc"}, {"ad", "patron_gun_kodum"}, {"arguman", {{"f", "F1"}}}, {"cevap", kod}});
    // The card needs a parent here: `isVisibleTo(&ev)` then tells whether the card hid itself.
    // `ev` also owns the card and deletes it.
    QWidget ev;
    auto *k = new GunlukKodum(QStringLiteral("F1"), false, &ev);
    ev.resize(500, 400);
    ev.show();
    QTRY_COMPARE_WITH_TIMEOUT(ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/")).size(),
                              std::size_t(yordamlar.size()), 30000);
    // The expected number of requests can be reached before the card has handled the last answer,
    // so the answers are waited for as well.
    QVERIFY(bekleYanitlar());
    QCoreApplication::sendPostedEvents();
    // Takes the last part of each path, so "/rest/v1/rpc/mudur_gun_kodum" gives "mudur_gun_kodum".
    QStringList giden;
    for (const Json &i : ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/")))
      giden << QString::fromStdString(i["yol"].get<std::string>()).section(QLatin1Char('/'), -1);
    QCOMPARE(giden, yordamlar);
    if (yordamlar.size() == 3)
      JSON_ESIT(ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/"))[2]["govde"], Json::object());
    QCOMPARE(k->isVisibleTo(&ev), !baslik.isEmpty());
    if (baslik.isEmpty()) return;
    if (yordamlar.size() == 3) {
      // In list form the single code's heading is absent, so this row's `baslik` only says that
      // the card is shown.
      QCOMPARE(vmYazi(k, QStringLiteral("baslik")), QString());
      QVERIFY(k->findChildren<QLabel *>().size() > 0);
      // The second entry has no `firmaAdi`, so its `firma` "F2" stands in for the name; the "x"
      // gives no line.
      QCOMPARE(vmYazilar(k, QStringLiteral("ad")),
               (QStringList{QStringLiteral("Kadıköy"), QStringLiteral("F2")}));
      QCOMPARE(vmYazilar(k, QStringLiteral("kod")),
               (QStringList{QStringLiteral("111222"), QStringLiteral("333444")}));
      return;
    }
    QCOMPARE(vmYazi(k, QStringLiteral("baslik")), baslik);
    // The card counts as the owner's exactly when the manager's code was refused and the owner's
    // answered.
    QCOMPARE(k->patron(), mudurHatasi);
    QCOMPARE(vmYazi(k, QStringLiteral("kod")), QStringLiteral("482913"));
    QCOMPARE(vmYazi(k, QStringLiteral("gecerlilik")), QStringLiteral("Geçerlilik: 7 Mar 20:30'e kadar"));
  }

  void listeKipi() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "patron_gun_kodum"},
                                  {"cevap", j(R"({"liste": [{"firmaAdi": "Moda", "kod": "555666"}]})")}});
    QWidget ev;
    auto *k = new GunlukKodum(QStringLiteral("F1"), true, &ev);
    ev.show();
    QTRY_VERIFY_WITH_TIMEOUT(k->kodlar().has_value(), 30000);
    // With `true` as its second argument the card goes straight to the owner's list and never asks
    // for a manager's code.
    QCOMPARE(ortam.cagrilar(QStringLiteral("mudur_gun_kodum")).size(), std::size_t(0));
    QCOMPARE(vmYazilar(k, QStringLiteral("kod")), QStringList{QStringLiteral("555666")});
  }
};

QTEST_MAIN(TstVardiyaMudurleri)
#include "tst_vardiya_mudurleri.moc"
