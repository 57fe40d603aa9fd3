// The food-platform card against the stand-in, as a business uses it: store
// pages saved and declared none, a failed read that offers no save, the
// order connections and the price status, a platform menu fetched, previewed
// while the discount changes fast and written into the products, and
// comparison prices typed by hand.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "bekle.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "site/satis_platformlar.h"
#include "site/site_arka.h"
#include "site/site_sayfasi.h"
#include "tikla.h"

using destek::j;

// Addresses inside the raw JSON texts below write "/" as "\/": moc reads a
// "//" there as the start of a comment and loses the test class.

namespace {

// The platform menu as the edge function answers it: keys in no order,
// 5 beside 5.0, nested maps and Turkish letters. It must come back as it is.
const char *platformMenusu =
    R"([{"z":1,"ad":"Adana Dürüm","fiyat":5.0,"adet":5,"ek":{"ş":"Işık","İç":{"b":2.50,"a":[1.0,2]}}},)"
    R"({"fiyat":90,"ad":"Lahmacun","kategori":"Pide"}])";

// Answers for the whole run. Where a function has a list, an entry with "arguman" serves calls
// carrying those arguments and the entry without one serves the rest: F2 has platform prices off
// while F1 gets the plain restaurant profile, and a discount of 50 ends at the last price entry
// with 4 unchanged products. The {"dene": false} entry stands before the discount entries, because
// a real write carries a discount too.
Json platformSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "F2"}, "cevap": {"profil": "restoran", "platformFiyat": false}},
                           {"cevap": {"profil": "restoran"}}],
      "bolumlerim": {"cevap": [{"bolum": "site", "ad": "Web sitesi", "acik": true}]},
      "firma_sitem": {"cevap": {"adres": "lezzet", "taslak": {"baslik": "Lezzet"},
        "urunler": [{"ad": "Kebaplar", "urunler": [{"id": 11, "ad": "Adana"}, {"id": 12.0, "ad": "Urfa"},
                                                   {"id": "13", "ad": "Kimliksiz"}]},
                    {"ad": "İçecek", "urunler": [{"id": 21, "ad": "Ayran"}]}]}},
      "platform_fiyat_durumu": {"cevap": {"trendyolBagli": false, "bagli": {}, "guncellemeler": {}}},
      "baglantilarim": {"cevap": []},
      "firma_sitesi_taslak_duzenle": {"bos": true},
      "urun_platform_fiyati": {"bos": true},
      "platform_fiyatlari_uygula": [
        {"arguman": {"dene": false}, "cevap": {"degisen": [{"ad": "Adana", "eski": 240, "yeni": 228}],
                                               "yeni": [{"ad": "Lahmacun", "kategori": "Pide", "fiyat": 90}]}},
        {"arguman": {"indirim": 0}, "cevap": {"degisen": [{"ad": "Adana", "eski": 240, "yeni": 228}],
                                              "yeni": [{"ad": "Lahmacun", "fiyat": 90}], "ayni": 3}},
        {"arguman": {"indirim": 1}, "cevap": {"degisen": [{"ad": "Adana", "eski": null, "yeni": 12.5}],
                                              "yeni": [], "ayni": 1}},
        {"arguman": {"indirim": 15}, "cevap": {"degisen": [{"ad": "Adana", "eski": 240, "yeni": 204}],
                                               "yeni": [{"ad": "Lahmacun", "kategori": "Pide", "fiyat": 76.5}],
                                               "ayni": 2}},
        {"cevap": {"degisen": [], "yeni": [], "ayni": 4}}]
    },
    "fonksiyonlar": {"baglanti": [{"sorgu": {"trendyolmenu": "1"}, "cevap": {"urunler": []}}]}})");
}

// Finds a visible widget by object name among the descendants of `w`; `w` itself is never a
// result. isVisibleTo() asks whether the widget would show if `w` were shown, so the answer
// doesn't depend on the window being on screen.
template <class T>
T *platformAra(QWidget *w, const QString &ad) {
  // The list is walked from its end, so where several widgets share a name the last one wins. With
  // five custom rows, "digerSil" is therefore the button of the last row.
  const auto hepsi = w->findChildren<T *>(ad);
  for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it)
    if ((*it)->isVisibleTo(w) && (*it)->parent()) return *it;
  return nullptr;
}

// Waits up to 30 seconds for the widget, running the event loop meanwhile so that answers and
// redraws can arrive. If it never shows, the result is null and a warning names the widget, which
// QVERIFY alone would not tell.
template <class T>
T *platformBul(QWidget *w, const QString &ad) {
  T *s = nullptr;
  // The predicate stores what it finds in `s`, so the widget returned is the very one that ended
  // the wait.
  if (!QTest::qWaitFor([&] { return (s = platformAra<T>(w, ad)) != nullptr; }, 30000)) {
    qWarning("platformBul: %s yok", qPrintable(ad));
    return nullptr;
  }
  return s;
}

// No widget of that name shows under `w`, once what a redraw queued (the
// new widgets shown) has run.
template <class T>
bool platformYok(QWidget *w, const QString &ad) {
  // The wait comes first and its result counts: if it fails, the answer is false, so a widget is
  // never reported absent on the strength of a redraw that did not finish.
  return bekleSiradakiler() && !platformAra<T>(w, ad);
}

// The texts of the visible labels under `w`, joined.
QString platformYazilari(QWidget *w) {
  // Each label is its own line, so a phrase searched with contains() can't match across the end of
  // one label and the start of the next.
  QStringList l;
  for (QLabel *e : w->findChildren<QLabel *>())
    if (e->isVisibleTo(w) && e->parent()) l << e->text();
  return l.join(u'\n');
}

}  // namespace

// Stands in for the desktop's browser. QDesktopServices hands an address to a slot of a QObject
// found by its name, hence a class with a slot instead of a lambda.
class PlatformAdresleri : public QObject {
  Q_OBJECT
 public:
  // Addresses in the order they were opened. init() empties it, so a count in one test does not
  // include the openings of an earlier one.
  QList<QUrl> acilan;
 public Q_SLOTS:
  // initTestCase() registers this slot by the text "ac"; renaming it here alone still compiles,
  // but the handler would no longer be found.
  void ac(const QUrl &u) { acilan << u; }
};

// Qt Test runs the private slots in the order they are declared, calls init() and cleanup() around
// each one and around each data row, and takes the rows of a test from the slot of the same name
// ending in _data. The tests share one signed-in environment and override single answers of the
// scenario before they build the card.
class TstPlatformlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Registered as the URL handler by address, so it has to outlive the registration;
  // cleanupTestCase() removes the handlers while this member still exists.
  PlatformAdresleri adresler_;

  // Sets the answer of one rpc function without an "adet", unlike the answers meant for a single
  // call. It has to be called before the step that sends the request.
  void cevap(const char *ad, const Json &c) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", c}});
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(platformSenaryosu(), QStringLiteral("sahip@t.test"));
    // "file" is caught as well as the web schemes: baglantilar() offers a file address as an
    // application page, and its opening must be noticed here instead of reaching the desktop.
    for (const char *s : {"http", "https", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(s), &adresler_, "ac");
  }
  void init() {
    ortam_.hazirla();
    adresler_.acilan.clear();
  }
  void cleanup() {
    // The cards are locals of the tests and are gone by now; this takes the top-level widgets
    // still left, so the next test does not meet them.
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater() only posts an event, and no event loop need run between two tests, so the
    // deletions are carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Calls still under way end before the environment is closed, so that none of them runs on
    // into the next test.
    bekleYanitlar();
    ortam_.bitir();
  }
  void cleanupTestCase() {
    // The same three schemes as in initTestCase(); one added there has to be added here too.
    for (const char *s : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
  }

  // Ages in milliseconds and the text expected for each. A time in the future, given as a negative
  // age, reads like one just past.
  void once_data() {
    QTest::addColumn<qint64>("once");
    QTest::addColumn<QString>("metin");
    QTest::newRow("20 sn") << qint64(20000) << QStringLiteral("az önce");
    QTest::newRow("gelecek") << qint64(-3600000) << QStringLiteral("az önce");
    // Hours are rounded to the nearest, halves upwards: 89 minutes is 1.48 hours and reads 1, 90
    // is 1.5 and reads 2, 150 is 2.5 and reads 3. Minutes go up to 59. The last row holds that a
    // full day of 1440 minutes is still told in hours.
    for (const auto &[dk, metin] :
         std::initializer_list<std::pair<int, const char *>>{{59, "59 dk önce"},
                                                             {60, "1 saat önce"},
                                                             {89, "1 saat önce"},
                                                             {90, "2 saat önce"},
                                                             {150, "3 saat önce"},
                                                             {1439, "24 saat önce"},
                                                             {1440, "24 saat önce"}})
      QTest::newRow(qPrintable(QString::number(dk) + QStringLiteral(" dk")))
          << qint64(dk) * 60000 << QString::fromUtf8(metin);
  }
  void once() {
    QFETCH(qint64, once);
    QFETCH(QString, metin);
    // A fixed present is passed in, so the result does not depend on the clock of the machine or
    // on how long the test takes.
    const qint64 simdi = 1767225600000;
    QCOMPARE(satis_site_duzen::_once(simdi - once, simdi), metin);
  }

  // The discount as sent: a whole number held to 0–50, 0 for anything else.
  void ucuzluk_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("yuzde");
    QTest::newRow("15") << "15" << 15;
    // Too large a number is cut to the limit, while a negative one below becomes 0; both keep the
    // discount inside its range but by different values.
    QTest::newRow("70") << "70" << 50;
    QTest::newRow("harf") << "on" << 0;
    QTest::newRow("eksi") << "-3" << 0;
    // A decimal counts as no number at all and gives 0, not 12. The comma that elleTutar() reads
    // as a decimal point has no such meaning here.
    QTest::newRow("kesirli") << "12,5" << 0;
    QTest::newRow("bosluklu") << " 7 " << 7;
    QTest::newRow("bos") << "" << 0;
  }
  void ucuzluk() {
    QFETCH(QString, metin);
    QFETCH(int, yuzde);
    QCOMPARE(satis_platformlar::ucuzluk(metin), yuzde);
  }

  // A typed comparison price: "12,5" is 12.5, blanks delete, the rest is
  // refused.
  void elleTutar_data() {
    QTest::addColumn<QString>("metin");
    // The JSON text that goes out. "null" is a real value, a JSON null that deletes the price; the
    // empty string stands for no value, an amount that is refused and not sent.
    QTest::addColumn<QString>("giden");
    QTest::newRow("virgul") << "12,5"
                            << "12.5";
    QTest::newRow("nokta") << " 12.50 "
                           << "12.5";
    QTest::newRow("bosluk") << "   "
                            << "null";
    // With both a dot and a comma the amount is refused instead of guessed: dropping the wrong
    // sign would turn 1234.5 into another price.
    QTest::newRow("binlik") << "1.234,5"
                            << "";
    QTest::newRow("sifir") << "0"
                           << "";
    QTest::newRow("eksi") << "-4"
                          << "";
    QTest::newRow("harf") << "on iki"
                          << "";
    QTest::newRow("sonsuz") << "inf"
                            << "";
  }
  void elleTutar() {
    QFETCH(QString, metin);
    QFETCH(QString, giden);
    const std::optional<Json> t = satis_platformlar::elleTutar(metin);
    // An empty optional becomes a null QString, which compares equal to the empty text of the
    // refused rows. A JSON null is a held value and prints as "null", so deleting and refusing
    // stay apart.
    QCOMPARE(t ? QString::fromUtf8(json::yaz(*t)) : QString(), giden);
  }

  // The chips of the connection states.
  void cipler_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("rol");
    QTest::newRow("bagli") << Json("bagli") << "Bağlı"
                           << "basariHap";
    QTest::newRow("bekliyor") << Json("bekliyor") << "Kurulumda"
                              << "uyariHap";
    QTest::newRow("hatali") << Json("hatali") << "Hatalı"
                            << "koyuHataKutusu";
    QTest::newRow("kurulmadi") << Json("kurulmadi") << "Kurulmadı"
                               << "zeminOrtaHap";
    QTest::newRow("cihazda") << Json("cihazda") << "Bu cihazda"
                             << "zeminOrtaHap";
    // A state the card does not know is shown by its own text with a neutral role, so a new state
    // from the backend still appears as something readable.
    QTest::newRow("baska") << Json("askida") << "askida"
                           << "zeminMetinHap";
  }
  void cipler() {
    QFETCH(Json, durum);
    QFETCH(QString, etiket);
    QFETCH(QString, rol);
    // The state goes through the reader of a whole connection record first, so a row fails both
    // when the record is read wrongly and when the chip is chosen wrongly.
    const satis_platformlar::Cip c =
        satis_platformlar::durumCipi(site_arka::platformBaglantisi(Json{{"durum", durum}}).durum);
    QCOMPARE(c.etiket, etiket);
    // Roles are compared by name, which makes a failed row print the two names instead of two
    // numbers.
    QCOMPARE(QString(tema::rolAdi(c.rol)), rol);
  }

  // The preview's lines and money; the activity line of a connection.
  void metinler() {
    // Covers the shapes a line can take: an old price of null reads "fiyatsız", and a category
    // that is missing or empty leaves out the brackets. Whole amounts have no decimals and no
    // thousands sign (1250 TL), others have a comma and two decimals (7,50 TL).
    const Json o =
        j(R"({"degisen":[{"ad":"Adana","eski":null,"yeni":12.5},{"ad":"Urfa","eski":12,"yeni":1250}],)"
          R"("yeni":[{"ad":"Ayran","fiyat":20},{"ad":"Su","kategori":"","fiyat":7.5},)"
          R"({"ad":"Pide","kategori":"Fırın","fiyat":90}],"ayni":4})");
    QCOMPARE(satis_platformlar::onizlemeOzeti(o),
             QStringLiteral("2 fiyat değişecek, 3 yeni ürün, 4 ürün aynı."));
    QStringList l;
    // Each line comes as a pair, the text and the new price apart. The "|" put between them shows
    // where the split falls, which plain joining would hide.
    for (const auto &[metin, para] : satis_platformlar::onizlemeSatirlari(o))
      l << metin + QLatin1Char('|') + para;
    QCOMPARE(l, (QStringList{QStringLiteral("Adana: fiyatsız → |12,50 TL"),
                             QStringLiteral("Urfa: 12 TL → |1250 TL"), QStringLiteral("Yeni: Ayran — |20 TL"),
                             QStringLiteral("Yeni: Su — |7,50 TL"),
                             QStringLiteral("Yeni: Pide (Fırın) — |90 TL")}));
    // The times are built from local date and time, since the text shows local time; written as
    // fixed milliseconds, the expected "01.12 09:05" would hold in one time zone only.
    const qint64 t = QDateTime(QDate(2026, 12, 1), QTime(9, 5)).toMSecsSinceEpoch();
    const qint64 t2 = QDateTime(QDate(2026, 12, 2), QTime(18, 40)).toMSecsSinceEpoch();
    Json b{{"tur", "trendyol"},
           {"durum", "bagli"},
           {"sonSiparis", t},
           {"sonCekme", t2},
           {"bekleyenBildirim", 2}};
    QCOMPARE(
        satis_platformlar::etkinlikSatiri(site_arka::etkinlikOku(b)),
        QStringLiteral(
            "Son sipariş: 01.12 09:05 · Son kontrol: 02.12 18:40 · Platforma gidecek 2 durum bildirimi"));
    // A failed check without any order gives the "no order yet" text. The error itself is not part
    // of this line; the card shows it in a label of its own, as baglantilar() checks.
    b = Json{{"durum", "hatali"}, {"cekmeHatasi", "401"}};
    QCOMPARE(satis_platformlar::etkinlikSatiri(site_arka::etkinlikOku(b)),
             QStringLiteral("Henüz sipariş gelmedi"));
    // While the connection is not set up the line stays empty, even though an old order time and a
    // waiting notice are there to be told.
    b = Json{{"durum", "kurulmadi"}, {"sonSiparis", t}, {"bekleyenBildirim", 1}};
    QVERIFY(satis_platformlar::etkinlikSatiri(site_arka::etkinlikOku(b)).isEmpty());
    // Connected, but with no order, no check and no failure there is nothing to say, and a count
    // of 0 waiting notices is not mentioned.
    b = Json{{"durum", "bagli"}, {"bekleyenBildirim", 0}};
    QVERIFY(satis_platformlar::etkinlikSatiri(site_arka::etkinlikOku(b)).isEmpty());
  }

  // A new user without a site record: the empty form offers "Platformlarda
  // değilim"; two store pages and a custom one are saved as typed, blank
  // rows left out; the card does not read again after its own save, the
  // saved custom platform gets its box and its manual-price choice; five
  // custom rows hide "+ Başka platform ekle", "Sil" brings it back.
  void sayfaKaydi() {
    // A JSON null in place of the record: the user has no site yet.
    cevap("firma_sitem", nullptr);
    GozlenenDeger<int> sayac(0);
    int degisim = 0;
    // Counts how often the card announces a change to the other cards; the save below must do so
    // exactly once.
    connect(&sayac, &Gozlenen::degisti, this, [&degisim] { ++degisim; });
    PlatformAyarlari k(QStringLiteral("F1"), &sayac, QStringLiteral("restoran"));
    k.resize(900, 1400);
    QVERIFY(!k.kayitli());
    k.show();
    // kayitli() has no value until the read is answered. A null record still gives it one, so
    // "read, and nothing there" is told apart from "not read yet", and the form is offered only
    // for the former.
    QTRY_VERIFY(k.kayitli());
    QVERIFY(platformBul<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("platformVazgec")));
    // No products: no manual prices.
    QVERIFY(platformYok<QComboBox>(&k, QStringLiteral("elleUrun")));

    QTest::keyClicks(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:trendyol")),
                     QStringLiteral(" https://tgoyemek.example/lezzet "));
    QTest::keyClicks(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:getir")),
                     QStringLiteral("https://getir.example/lezzet"));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("digerEkle"))));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("digerEkle"))));
    QTRY_COMPARE(int(k.findChildren<QLineEdit *>(QStringLiteral("digerAd")).size()), 2);
    // Two rows are filled in part: the first gets a name but no address and is kept, the second
    // gets only blanks in its address and must be left out of what is sent.
    QTest::keyClicks(k.findChildren<QLineEdit *>(QStringLiteral("digerAd"))[0],
                     QStringLiteral("Migros Yemek"));
    QTest::keyClicks(k.findChildren<QLineEdit *>(QStringLiteral("digerAdres"))[1], QStringLiteral("   "));
    // Typed, not saved: the button still shows.
    QVERIFY(platformBul<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));

    Json kayit =
        j(R"({"trendyol":" https:\/\/tgoyemek.example/lezzet ","yemeksepeti":"",)"
          R"("getir":"https:\/\/getir.example/lezzet","diger":[{"ad":"Migros Yemek","adres":"","k":"d1"}]})");
    // The answer holds the draft as the backend stored it, including the key "d1" it gave to the
    // custom platform. The request checked below carries no such key.
    cevap("firma_sitesi_taslak_duzenle", Json{{"taslak", {{"baslik", "Lezzet"}, {"platformlar", kayit}}}});
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("platformKaydet"))));
    QTRY_COMPARE(k.bilgi(), QStringLiteral("Taslağa kaydedildi; Yayınla'ya basınca sitede görünür."));
    // The message and the end of the work are awaited separately; the next click needs the card to
    // be free, not only the text to be there.
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(
        json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle"))[0]["govde"]),
        json::yaz(j(R"({"f":"F1","icerik":{"platformlar":{"trendyol":" https:\/\/tgoyemek.example/lezzet ",)"
                    R"("yemeksepeti":"","getir":"https:\/\/getir.example/lezzet",)"
                    R"("diger":[{"ad":"Migros Yemek","adres":""}]}}})")));
    QCOMPARE(degisim, 1);
    // Waits out calls still under way before counting, because a needless second read would
    // otherwise arrive only after the check.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 1u);
    // What the card now holds is the backend's draft and not the form's own map, as the key "d1"
    // in it proves.
    QCOMPARE(json::yaz(*k.kayitli()), json::yaz(kayit));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));
    QCOMPARE(int(k.findChildren<QLineEdit *>(QStringLiteral("digerAd")).size()), 1);
    QVERIFY(platformYazilari(&k).contains(
        QStringLiteral("Otomatik fiyat yok; karşılaştırma fiyatını aşağıdan elle girin.")));

    // Up to five custom rows.
    for (int i = 0; i < 4; ++i) QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("digerEkle"))));
    // One row was left after the save, and four more make the limit of five.
    QTRY_COMPARE(int(k.findChildren<QLineEdit *>(QStringLiteral("digerAd")).size()), 5);
    QTRY_VERIFY(platformYok<QPushButton>(&k, QStringLiteral("digerEkle")));
    // The search takes the last match, so this deletes the newest, empty row and not "Migros
    // Yemek".
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("digerSil"))));
    QTRY_VERIFY(platformBul<QPushButton>(&k, QStringLiteral("digerEkle")));
    QCOMPARE(int(k.findChildren<QLineEdit *>(QStringLiteral("digerAd")).size()), 4);

    // Another card's change: the card reads again, typed texts give way.
    QTest::keyClicks(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:yemeksepeti")), QStringLiteral("x"));
    // A change of the counter that the card did not make itself. The new value has to differ from
    // the old one, or there is no change to announce.
    sayac.ayarla(sayac.deger() + 1);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 2u);
    // The record is still null in this test, so the new read gives empty fields and the typed "x"
    // is gone.
    QTRY_VERIFY(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:yemeksepeti"))->text().isEmpty());
  }

  // Declaring none: {"yok": true} alone, the compact line; "Üyeyim, platform
  // ekle" opens the form with "Vazgeç", which goes back without a call.
  void platformsuz() {
    GozlenenDeger<int> sayac(0);
    PlatformAyarlari k(QStringLiteral("F1"), &sayac, std::nullopt);
    k.resize(900, 1200);
    k.show();
    QTRY_VERIFY(k.kayitli());
    // With "adet" 1 this answer serves the first save only. The second save further down gets the
    // scenario's empty answer, which is the case it needs.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_sitesi_taslak_duzenle"},
                                   {"adet", 1},
                                   {"cevap", j(R"({"taslak":{"platformlar":{"yok":true}}})")}});
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("platformlardaDegilim"))));
    QTRY_VERIFY(platformBul<QPushButton>(&k, QStringLiteral("uyeyim")));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle"))[0]["govde"]),
             QByteArray(R"({"f":"F1","icerik":{"platformlar":{"yok":true}}})"));
    QCOMPARE(platformBul<QLabel>(&k, QStringLiteral("platformBilgi"))->text(),
             QStringLiteral("Kaydedildi: platform bölümleri gizlendi."));
    QVERIFY(platformYok<QLineEdit>(&k, QStringLiteral("sayfa:trendyol")));

    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("uyeyim"))));
    QVERIFY(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:trendyol")));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("platformVazgec"))));
    QTRY_VERIFY(platformBul<QPushButton>(&k, QStringLiteral("uyeyim")));
    // Going back must send nothing; waiting before the count also catches a call that was only
    // late.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle")).size(), 1u);

    // Saving the form from there clears "yok". The answer carries no draft
    // (the scenario's empty answer): the map sent is what is stored.
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("uyeyim"))));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("platformKaydet"))));
    QTRY_COMPARE(k.bilgi(), QStringLiteral("Taslağa kaydedildi; Yayınla'ya basınca sitede görünür."));
    // All fields are sent, empty ones too, and "yok" is not among them: the new map replaces the
    // declaration as a whole instead of adding to it.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle"))[1]["govde"]),
             QByteArray(R"({"f":"F1","icerik":{"platformlar":{"trendyol":"","yemeksepeti":"","getir":"",)"
                        R"("diger":[]}}})"));
    // Nothing is entered on any platform, so the offer to declare none is back after the save.
    QTRY_VERIFY(platformBul<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));
  }

  // A failed read of the site record shows its failure and no form, so
  // nothing empty is saved over the stored entries; a new read brings the
  // form.
  void okunamadi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void okunamadi() {
    const Json kayit = j(R"({"taslak":{"platformlar":{"getir":"https:\/\/getir.example/l"}}})");
    cevap("firma_sitem", kayit);
    // Set after the good answer so that the reads now fail in the way the data row asks for.
    ortam_.okumaHatasiKur("firma_sitem", 2);
    PlatformAyarlari k(QStringLiteral("F1"), nullptr, std::nullopt);
    k.resize(900, 1200);
    k.show();
    QTRY_VERIFY(!k.okumaHatasi().isEmpty());
    QVERIFY(platformBul<QLabel>(&k, QStringLiteral("okumaHatasi")));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("platformKaydet")));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("platformlardaDegilim")));
    QVERIFY(platformYok<QLineEdit>(&k, QStringLiteral("sayfa:getir")));
    // The failing calls have to be over before the good answer is set, or one of them could still
    // take part in the new attempt.
    QVERIFY(bekleYanitlar());
    // The backend answers again.
    cevap("firma_sitem", kayit);
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("yenidenDene"))));
    QTRY_VERIFY(k.kayitli());
    QVERIFY(k.okumaHatasi().isEmpty());
    QCOMPARE(platformBul<QLineEdit>(&k, QStringLiteral("sayfa:getir"))->text(),
             QStringLiteral("https://getir.example/l"));
    // Counted over the whole test: neither the failure nor the recovery wrote anything to the
    // record.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle")).size(), 0u);
  }

  // The order connections and the price status: one card per platform
  // (the first of each), chips and activity, "sonHata" only while closed,
  // one card open at a time with its steps and the settings button; the
  // Trendyol reading, the integration boxes with their application pages
  // (only a web address opens).
  void baglantilar() {
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    // The order and the doubles are deliberate: "woocommerce" is no food platform and gets no
    // card, and Trendyol comes late and twice, of which the first, connected entry must win over
    // the failed one.
    cevap("baglantilarim",
          Json::array({Json{{"tur", "woocommerce"}, {"durum", "bagli"}},
                       Json{{"tur", "yemeksepeti"},
                            {"durum", "hatali"},
                            {"sonHata", "Yetki yok"},
                            {"cekmeHatasi", "401"},
                            {"adimlar", Json::array({"Panelden API anahtarı alın.", "Anahtarı girin."})}},
                       Json{{"tur", "trendyol"}, {"durum", "bagli"}, {"sonSiparis", simdi - 60000}},
                       Json{{"tur", "trendyol"}, {"durum", "hatali"}},
                       Json{{"tur", "getir"}, {"durum", "askida"}},
                       Json{{"tur", "migros"}, {"durum", "kurulmadi"}, {"sonCekme", simdi}}}));
    // Yemeksepeti is connected for orders but has no price reading, Getir offers a web address to
    // apply at, and Migros a file address that must not be opened.
    cevap("platform_fiyat_durumu",
          Json{{"trendyolBagli", true},
               {"bagli", {{"yemeksepeti", true}}},
               {"guncellemeler", {{"trendyol", {{"zaman", simdi - 25 * 60000}, {"eslesen", 14}}}}},
               {"basvuru", {{"getir", "https://getir.example/basvuru"}, {"migros", "file:///etc/passwd"}}}});
    PlatformAyarlari k(QStringLiteral("F1"), nullptr, QStringLiteral("restoran"));
    k.resize(900, 2400);
    k.show();
    QTRY_VERIFY(k.kayitli());
    // Waits for the last card expected, so the list below is not gathered from a half-drawn page.
    QVERIFY(platformBul<QWidget>(&k, QStringLiteral("baglantiBasligi:migros")));
    QStringList sira;
    // Gathers the headings by prefix, so an unexpected extra card shows up in the list as well. 16
    // is the length of "baglantiBasligi:", which leaves the platform's key.
    for (QWidget *w : k.findChildren<QWidget *>())
      if (w->objectName().startsWith(QLatin1String("baglantiBasligi:")) && w->isVisibleTo(&k))
        sira << w->objectName().mid(16);
    QCOMPARE(sira, (QStringList{"trendyol", "yemeksepeti", "getir", "migros"}));
    // The heading is looked up anew at each use, because a redraw may have put another widget in
    // its place since the last one.
    auto baslik = [&](const char *t) {
      return platformBul<QWidget>(&k, QStringLiteral("baglantiBasligi:") + QLatin1String(t));
    };
    QCOMPARE(platformBul<QLabel>(baslik("trendyol"), QStringLiteral("durumCipi"))->text(),
             QStringLiteral("Bağlı"));
    QCOMPARE(platformBul<QLabel>(baslik("getir"), QStringLiteral("durumCipi"))->text(),
             QStringLiteral("askida"));
    auto kart = [&](const char *t) { return baslik(t)->parentWidget(); };
    // Only the beginning is compared, as the time that follows comes from the present moment.
    QVERIFY(platformBul<QLabel>(kart("trendyol"), QStringLiteral("etkinlik"))
                ->text()
                .startsWith(QStringLiteral("Son sipariş: ")));
    // Migros has a time of its last check, yet a connection not set up shows no activity.
    QVERIFY(platformYok<QLabel>(kart("migros"), QStringLiteral("etkinlik")));
    QCOMPARE(platformBul<QLabel>(kart("yemeksepeti"), QStringLiteral("cekmeHatasi"))->text(),
             QStringLiteral("Son kontrolde hata: 401"));
    QVERIFY(platformBul<QLabel>(kart("yemeksepeti"), QStringLiteral("sonHata")));

    QVERIFY(tikla(baslik("yemeksepeti")));
    QTRY_COMPARE(k.acikKart(), QStringLiteral("yemeksepeti"));
    QStringList adimlar;
    for (QLabel *l : kart("yemeksepeti")->findChildren<QLabel *>(QStringLiteral("adim")))
      adimlar << l->text();
    QCOMPARE(adimlar, (QStringList{"1. Panelden API anahtarı alın.", "2. Anahtarı girin."}));
    QVERIFY(platformYok<QLabel>(kart("yemeksepeti"), QStringLiteral("sonHata")));
    // Opening Getir closes Yemeksepeti without a click on it, which the return of its last error
    // proves. A second click on the open card closes it and leaves none open.
    QVERIFY(tikla(baslik("getir")));
    QTRY_COMPARE(k.acikKart(), QStringLiteral("getir"));
    QVERIFY(platformBul<QLabel>(kart("yemeksepeti"), QStringLiteral("sonHata")));
    QVERIFY(tikla(baslik("getir")));
    QTRY_VERIFY(k.acikKart().isEmpty());
    QVERIFY(tikla(baslik("yemeksepeti")));
    // The page shown is shared by the whole program and may hold any value from before; it is set
    // first so that the change to the settings can only come from the button.
    panel::panelSayfasi().ayarla(Sayfa::site);
    QVERIFY(tikla(platformBul<QPushButton>(kart("yemeksepeti"), QStringLiteral("ayarlardaGir"))));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);

    const QString yazilar = platformYazilari(&k);
    QVERIFY(yazilar.contains(QStringLiteral("Son güncelleme 25 dk önce · 14 ürün eşleşti.")));
    QVERIFY(yazilar.contains(
        QStringLiteral("✓ Sipariş bağlantısı kurulu (siparişler Havuz'a düşüyor). Yemeksepeti "
                       "fiyat okuma servisi vermiyor")));
    QVERIFY(yazilar.contains(
        QStringLiteral("⚠ Otomatik fiyat için Getir Yemek'in entegrasyon onayı gerekiyor.")));
    // Yemeksepeti has no application page in the answer, so its box has no button.
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("basvuru:yemeksepeti")));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("basvuru:getir"))));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("basvuru:migros"))));
    // Both buttons were clicked but one address may arrive. The count is checked again after
    // waiting, so a late opening of the file address would fail the test too.
    QTRY_COMPARE(int(adresler_.acilan.size()), 1);
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(adresler_.acilan.size()), 1);
    QCOMPARE(adresler_.acilan[0].toString(), QStringLiteral("https://getir.example/basvuru"));
    // Connected to Trendyol: the fetch section, not its hint.
    QVERIFY(platformBul<QPushButton>(&k, QStringLiteral("trendyoldanCek")));
  }

  // A kind that takes no platform orders sees no connection cards; the
  // integration boxes stay. Without a Trendyol connection the fetch section
  // is its hint, while manual prices stay.
  void kiralamaProfili() {
    // Trendyol is connected in this list, so it is the profile alone that keeps the card away.
    cevap("baglantilarim", j(R"([{"tur":"trendyol","durum":"bagli"}])"));
    PlatformAyarlari k(QStringLiteral("F1"), nullptr, QStringLiteral("kiralama"));
    k.resize(900, 2000);
    k.show();
    QTRY_VERIFY(k.kayitli());
    QVERIFY(platformYok<QWidget>(&k, QStringLiteral("baglantiBasligi:trendyol")));
    // One for each of the three platforms, as the scenario's price status has none of them
    // connected.
    QCOMPARE(int(k.findChildren<QLabel *>(QStringLiteral("onayGerekli")).size()), 3);
    QVERIFY(platformBul<QWidget>(&k, QStringLiteral("trendyolBagliDegil")));
    QVERIFY(platformBul<QLabel>(&k, QStringLiteral("cekmeIpucu")));
    QVERIFY(platformYok<QPushButton>(&k, QStringLiteral("trendyoldanCek")));
    QVERIFY(platformBul<QComboBox>(&k, QStringLiteral("elleUrun")));
  }

  // The menu: a failed fetch says why; the menu goes back to the preview
  // exactly as it came; quick changes of the discount show only the newest
  // preview, and "Ürünlerime yaz" writes only what the preview shown was
  // made for; the real run clears the preview and the card reads again.
  void menuYolu() {
    cevap("platform_fiyat_durumu", j(R"({"trendyolBagli":true})"));
    // The three answers are set in reverse: the newest is used first and those with "adet" 1 serve
    // one call each. The fetches therefore meet the error text, then an answer without products,
    // and from the third on this lasting one with the menu.
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"trendyolmenu", "1"}}},
                                   {"cevap", {{"urunler", j(platformMenusu)}}}});
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"trendyolmenu", "1"}}},
                                   {"adet", 1},
                                   {"cevap", Json::object()}});
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"trendyolmenu", "1"}}},
                                   {"adet", 1},
                                   {"cevap", {{"hata", "Menü şu an kapalı"}}}});
    GozlenenDeger<int> sayac(0);
    PlatformAyarlari k(QStringLiteral("F1"), &sayac, QStringLiteral("restoran"));
    k.resize(900, 2400);
    k.show();
    QTRY_VERIFY(k.kayitli());
    // The option before any fetch sends nothing.
    QVERIFY(tikla(platformBul<QCheckBox>(&k, QStringLiteral("eksikleriEkle"))));
    // One click turns the option off, so it starts out on; the second click restores it, and the
    // previews below carry "yeni_ekle":true.
    QTRY_VERIFY(!k.eksikleriEkle());
    QVERIFY(tikla(platformBul<QCheckBox>(&k, QStringLiteral("eksikleriEkle"))));
    QTRY_VERIFY(k.eksikleriEkle());

    // An error text from the backend is shown as it is, while an answer without products gets the
    // card's own message. In both cases no menu may be kept, since a preview would be made from
    // it.
    for (const char *beklenen : {"Menü şu an kapalı", "Trendyol menüsü alınamadı."}) {
      QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("trendyoldanCek"))));
      QTRY_COMPARE(k.hata(), QString::fromUtf8(beklenen));
      QTRY_VERIFY(!k.mesgul());
      QVERIFY(!k.cekilenUrunler());
    }
    QVERIFY(bekleYanitlar());
    // Neither switching the option without a menu nor a failed fetch may ask for a preview.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("platform_fiyatlari_uygula")).size(), 0u);

    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("trendyoldanCek"))));
    QTRY_VERIFY(k.onizlemeSonucu() && !k.mesgul());
    QVERIFY(k.hata().isEmpty());
    QCOMPARE(platformBul<QPushButton>(&k, QStringLiteral("trendyoldanCek"))->text(),
             QStringLiteral("Yeniden çek"));
    QCOMPARE(platformBul<QLabel>(&k, QStringLiteral("onizlemeOzeti"))->text(),
             QStringLiteral("1 fiyat değişecek, 1 yeni ürün, 3 ürün aynı."));
    QCOMPARE(platformBul<QTextEdit>(&k, QStringLiteral("onizlemeListesi"))->toPlainText(),
             QStringLiteral("Adana: 240 TL → 228 TL\nYeni: Lahmacun — 90 TL"));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("platform_fiyatlari_uygula"))[0]["govde"]),
             QByteArray(R"({"f":"F1","urunler":)") + json::yaz(j(platformMenusu)) +
                 QByteArray(R"(,"indirim":0,"yeni_ekle":true,"dene":true})"));
    // The check above writes both sides with the same writer and would miss a loss common to both.
    // This one compares with literal text: the keys in their first order, and 5.0 still apart from
    // 5.
    QVERIFY(json::yaz(ortam_.cagrilar(QStringLiteral("platform_fiyatlari_uygula"))[0]["govde"]["urunler"])
                .contains(R"({"z":1,"ad":"Adana Dürüm","fiyat":5.0,"adet":5,)"));
    QVERIFY(platformBul<QPushButton>(&k, QStringLiteral("urunlerimeYaz"))->isEnabled());

    // "1" then "15": the first preview answers last and is dropped.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", "\"indirim\":1,"}});
    // The delay set above looks for "indirim":1 with the comma after it, so it holds back the
    // preview for 1 but not the one for 15. The pointer is kept to prove later that the field is
    // still the same widget.
    auto *alan = platformBul<QLineEdit>(&k, QStringLiteral("ucuzluk"));
    alan->setFocus();
    alan->selectAll();
    QTest::keyClicks(alan, QStringLiteral("15"));
    QCOMPARE(k.ucuzlukYuzdesi(), 15);
    // The preview on screen was made for 0 while the field already says 15, so writing is barred
    // at once and not only when the new answer arrives.
    QVERIFY(!k.yazilabilir());
    QVERIFY(!platformBul<QPushButton>(&k, QStringLiteral("urunlerimeYaz"))->isEnabled());
    QTRY_COMPARE(platformBul<QLabel>(&k, QStringLiteral("onizlemeOzeti"))->text(),
                 QStringLiteral("1 fiyat değişecek, 1 yeni ürün, 2 ürün aynı."));
    // The delayed preview for 1 arrives during this wait. Had it been taken, the summary would
    // read 0 new products and 1 unchanged instead of staying as it is.
    QVERIFY(bekleYanitlar());
    QCOMPARE(platformBul<QLabel>(&k, QStringLiteral("onizlemeOzeti"))->text(),
             QStringLiteral("1 fiyat değişecek, 1 yeni ürün, 2 ürün aynı."));
    QVERIFY(platformBul<QPushButton>(&k, QStringLiteral("urunlerimeYaz"))->isEnabled());
    // The field was never drawn anew: what is typed stays.
    QCOMPARE(platformBul<QLineEdit>(&k, QStringLiteral("ucuzluk")), alan);
    QCOMPARE(alan->text(), QStringLiteral("15"));

    // 70 is sent as 50; a preview with nothing to write leaves the button off.
    alan->selectAll();
    QTest::keyClicks(alan, QStringLiteral("70"));
    // Neither 7 nor 50 has an entry in the scenario, so both get the last one with nothing to
    // write. The amounts really sent are therefore read from the calls below.
    QTRY_COMPARE(platformBul<QLabel>(&k, QStringLiteral("onizlemeOzeti"))->text(),
                 QStringLiteral("0 fiyat değişecek, 0 yeni ürün, 4 ürün aynı."));
    QVERIFY(bekleYanitlar());
    QStringList indirimler;
    for (const Json &c : ortam_.cagrilar(QStringLiteral("platform_fiyatlari_uygula")))
      indirimler << QString::fromUtf8(json::yaz(c["govde"]["indirim"]));
    QVERIFY(indirimler.contains(QStringLiteral("50")));
    QVERIFY(!indirimler.contains(QStringLiteral("70")));
    // The limit applies to what is sent; the text is not corrected under the user's hands.
    QCOMPARE(alan->text(), QStringLiteral("70"));
    QVERIFY(platformYok<QTextEdit>(&k, QStringLiteral("onizlemeListesi")));
    QVERIFY(!platformBul<QPushButton>(&k, QStringLiteral("urunlerimeYaz"))->isEnabled());

    alan->selectAll();
    QTest::keyClicks(alan, QStringLiteral("15"));
    QTRY_VERIFY(k.yazilabilir());
    QVERIFY(bekleYanitlar());
    // Emptied after waiting out the previews, so that the first price call below is the real write
    // and the record's reads are counted from zero.
    ortam_.arka().istekleriTemizle();
    const int sayacOnce = sayac.deger();
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("urunlerimeYaz"))));
    QTRY_COMPARE(k.bilgi(),
                 QStringLiteral("1 ürünün fiyatı güncellendi, 1 ürün eklendi. Site ve Velnora hemen yeni "
                                "fiyatları gösterir."));
    QTRY_VERIFY(!k.mesgul());
    // The same menu, discount and option as in the preview shown, with only "dene" turned to
    // false.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("platform_fiyatlari_uygula"))[0]["govde"]),
             QByteArray(R"({"f":"F1","urunler":)") + json::yaz(j(platformMenusu)) +
                 QByteArray(R"(,"indirim":15,"yeni_ekle":true,"dene":false})"));
    QCOMPARE(sayac.deger(), sayacOnce + 1);
    QVERIFY(!k.onizlemeSonucu());
    QVERIFY(!k.cekilenUrunler());
    QCOMPARE(platformBul<QPushButton>(&k, QStringLiteral("trendyoldanCek"))->text(),
             QStringLiteral("Trendyol'dan çek"));
    // Unlike the save of the store pages, writing prices changes the products, so here the card
    // does read the record again after its own change.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 1u);
    QVERIFY(bekleYanitlar());
  }

  // Manual prices: a product and a custom platform chosen, "12,5" sent as
  // 12.5 and the field emptied; an invalid amount is refused without a call;
  // blanks delete; a refusal keeps the typed amount.
  void elleFiyat() {
    // "Anahtarsız" has no key to send a price under and "Kimliksiz" has a text as its id; neither
    // may appear in the choices. The second product group has no name, and its product still does.
    cevap(
        "firma_sitem",
        j(R"({"taslak":{"platformlar":{"diger":[{"ad":"Mahalle Yemek","adres":"https:\/\/m.example","k":"d7"},)"
          R"({"ad":"Anahtarsız","adres":""}]}},"urunler":[{"ad":"Kebaplar","urunler":[{"id":11,"ad":"Adana"},)"
          R"({"id":12.0,"ad":"Urfa"},{"id":"13","ad":"Kimliksiz"}]},{"urunler":[{"id":21,"ad":"Ayran"}]}]})"));
    PlatformAyarlari k(QStringLiteral("F1"), nullptr, std::nullopt);
    k.resize(900, 2000);
    k.show();
    QTRY_VERIFY(k.kayitli());
    auto *urun = platformBul<QComboBox>(&k, QStringLiteral("elleUrun"));
    QStringList urunler;
    for (int i = 0; i < urun->count(); ++i) urunler << urun->itemText(i);
    QCOMPARE(urunler, (QStringList{"Adana", "Urfa", "Ayran"}));
    // No product is chosen beforehand, which also keeps the save button off, so a price can't land
    // on the first product by accident.
    QCOMPARE(urun->currentIndex(), -1);
    auto *platform = platformBul<QComboBox>(&k, QStringLiteral("ellePlatform"));
    QStringList platformlar;
    for (int i = 0; i < platform->count(); ++i) platformlar << platform->itemData(i).toString();
    QCOMPARE(platformlar, (QStringList{"trendyol", "yemeksepeti", "getir", "d7"}));
    QCOMPARE(platform->currentData().toString(), QStringLiteral("yemeksepeti"));
    QVERIFY(!platformBul<QPushButton>(&k, QStringLiteral("elleKaydet"))->isEnabled());

    urun->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which QComboBox sends only for a choice by the
    // user, so the test sends it itself.
    Q_EMIT urun->activated(1);
    // Looked up again, as the choice of the product may have had the card drawn anew.
    platform = platformBul<QComboBox>(&k, QStringLiteral("ellePlatform"));
    platform->setCurrentIndex(3);
    Q_EMIT platform->activated(3);
    QTRY_COMPARE(platformBul<QComboBox>(&k, QStringLiteral("ellePlatform"))->currentData().toString(),
                 QStringLiteral("d7"));
    QCOMPARE(platformBul<QComboBox>(&k, QStringLiteral("elleUrun"))->currentText(), QStringLiteral("Urfa"));

    auto *alan = platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat"));
    QTest::keyClicks(alan, QStringLiteral("0"));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("elleKaydet"))));
    QTRY_COMPARE(k.hata(), QStringLiteral("Fiyat geçersiz."));
    QVERIFY(bekleYanitlar());
    // Counted after the message and the wait: the zero was refused by the card itself and no call
    // left it.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("urun_platform_fiyati")).size(), 0u);

    alan = platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat"));
    alan->selectAll();
    QTest::keyClicks(alan, QStringLiteral("12,5"));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("elleKaydet"))));
    QTRY_COMPARE(k.bilgi(), QStringLiteral("Karşılaştırma fiyatı kaydedildi; ürüne tıklayan müşteri görür."));
    QTRY_VERIFY(!k.mesgul());
    QVERIFY(k.hata().isEmpty());
    // The id came as 12.0 and goes out as the whole number 12; the platform is sent by its key,
    // not by its name.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("urun_platform_fiyati"))[0]["govde"]),
             QByteArray(R"({"f":"F1","urun":12,"platform":"d7","tutar":12.5})"));
    QVERIFY(platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat"))->text().isEmpty());
    // Only the amount is emptied. Product and platform stay chosen, so the blanks typed next
    // delete the very price just saved.
    QCOMPARE(platformBul<QComboBox>(&k, QStringLiteral("ellePlatform"))->currentData().toString(),
             QStringLiteral("d7"));

    QTest::keyClicks(platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat")), QStringLiteral("  "));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("elleKaydet"))));
    QTRY_COMPARE(k.bilgi(), QStringLiteral("Karşılaştırma fiyatı silindi."));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("urun_platform_fiyati"))[1]["govde"]),
             QByteArray(R"({"f":"F1","urun":12,"platform":"d7","tutar":null})"));

    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "urun_platform_fiyati"},
                                   {"durum", 400},
                                   {"hata", {{"message", "Ürün bulunamadı"}}}});
    QTest::keyClicks(platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat")), QStringLiteral("99"));
    QVERIFY(tikla(platformBul<QPushButton>(&k, QStringLiteral("elleKaydet"))));
    QTRY_COMPARE(k.hata(), QStringLiteral("Ürün bulunamadı"));
    QTRY_VERIFY(!k.mesgul());
    // After a refusal the amount stays in the field for another attempt, while a success empties
    // it.
    QCOMPARE(platformBul<QLineEdit>(&k, QStringLiteral("elleFiyat"))->text(), QStringLiteral("99"));
  }

  // On the page: under "#platformlar" while platform prices are on, absent
  // when the profile switches them off.
  void sayfada() {
    SiteSayfasi acik(QStringLiteral("F1"));
    acik.resize(900, 700);
    acik.show();
    QVERIFY(platformBul<PlatformAyarlari>(&acik, QStringLiteral("PlatformAyarlari")));
    SiteSayfasi kapali(QStringLiteral("F2"));
    kapali.show();
    // Waits for the page's editor first; without it the missing card could just mean that the page
    // is not drawn yet.
    QTRY_VERIFY(platformBul<QWidget>(&kapali, QStringLiteral("SiteDuzenleyici")));
    QVERIFY(platformYok<PlatformAyarlari>(&kapali, QStringLiteral("PlatformAyarlari")));
    // Going to the section that this profile does not have is a case of its own: the page has to
    // get through it with no such card to scroll to.
    kapali.git(QStringLiteral("#platformlar"));
    QVERIFY(bekleYanitlar());
  }
};

// Creates the application before the test object, so the members of TstPlatformlar are built when
// a QApplication already exists.
QTEST_MAIN(TstPlatformlar)
#include "tst_platformlar.moc"
