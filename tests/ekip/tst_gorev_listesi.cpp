// The task list card against the stand-in: the template lines, the header's
// day summary, the template form and the map it saves (also while a past day
// is shown), deleting, the day chosen in the date picker, the re-read timer
// and the photo dialog with its zoom and pan.
#include <time.h>

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "diyalog.h"
#include "ekip/gorev_listesi.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// Changes the zone for the whole process: tzset() makes the C library read TZ again, so local
// times drawn afterwards follow it. cleanup() puts UTC back, so a test that needs another zone
// must set it itself.
void glSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// 7 March 2026 09:05 UTC.
constexpr qint64 kYapilma = 1772874300000;

// Seven tasks at 08:00, 09:00 and so on to 14:00: three done, two late, one waiting and one with a
// state the card doesn't know. The header's "3 / 7" and "2 gecikti" are counted from these, so a
// change to the states changes the expected texts too.
Json glGorevler() {
  Json l = Json::array();
  const char *durumlar[] = {"yapildi", "yapildi", "yapildi", "gecikti", "gecikti", "bekliyor", "baska"};
  for (int i = 0; i < 7; ++i)
    l.push_back(Json{{"saat", QString::asprintf("%02d:00", 8 + i).toStdString()},
                     {"ad", "Tuvalet temizliği"},
                     {"tur", "temizlik"},
                     {"durum", durumlar[i]}});
  // The first task carries the optional fields together: person, time, photo, mark id, area and
  // note. In Istanbul, three hours ahead of UTC, its time of 09:05 UTC reads "12:05".
  l[0]["kim"] = "Ayşe";
  l[0]["yapilma"] = kYapilma;
  l[0]["foto"] = true;
  l[0]["isaret"] = 501;
  l[0]["alan"] = "Tuvalet";
  l[0]["not"] = "Sabun bitti";
  // Has a person but no time, which the card draws as "Mehmet · " with nothing after the dot.
  l[1]["kim"] = "Mehmet";
  l[1]["foto"] = true;  // no mark id: no photo button
  // A bare string among the objects. The card has to drop it, since the total stays at 7 and the
  // table shows seven states.
  l.push_back("bozuk");
  return l;
}

// The first template mixes a repetition with a fixed hour and names its days; the second has fixed
// hours and an empty day list, which stands for every day. The tests rely on this order: the first
// visible "sablon" row is id 1.
Json glSablonlar() {
  return j(R"([
    {"id": 1, "ad": "Tuvalet temizliği", "tur": "temizlik", "alan": "Tuvalet", "saatler": ["12:30"],
     "aralikSaat": 2, "bas": "08:00", "bit": "22:00", "gunler": [1, 3], "aktif": true},
    {"id": 2, "ad": "Arka kapı kontrolü", "tur": "guvenlik", "saatler": ["08:00", "16:00"], "gunler": [],
     "aktif": false}
  ])");
}

// "bugun" stays 2026-03-07 whatever gun is, so an answer for 2026-03-05 is a past day without any
// regard to the machine's clock. With gorevli false the task list is empty but the templates
// remain.
Json glCevap(const char *gun, bool gorevli = true) {
  Json c = Json{{"gun", gun}, {"bugun", "2026-03-07"}, {"sablonlar", glSablonlar()}};
  c["gorevler"] = gorevli ? glGorevler() : Json::array();
  return c;
}

// Draws the picture at run time and returns it as base64 text, the form in which the photo answer
// carries it. The buffer must be open for writing before save() can use it.
QByteArray glPng() {
  QImage r(200, 120, QImage::Format_RGB32);
  r.fill(Qt::darkGreen);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, "PNG");
  return b.toBase64();
}

// Where a function has a list of answers, an entry with "arguman" serves the requests that carry
// those values, and the last entry, without one, serves the rest. A request with a null day
// therefore gets today's list.
Json glSenaryo() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {}})");
  // The past day has a single late task. It gives "0 / 1" in the summary, and because the task is
  // late, the missing badge in gecmisGunSec() comes from the day being past and not from a lack of
  // late tasks.
  Json bugunsuz = glCevap("2026-03-05", false);
  bugunsuz["gorevler"] = Json::array({Json{{"saat", "10:00"}, {"ad", "Eski görev"}, {"durum", "gecikti"}}});
  s["rpc"]["gorev_listesi"] = Json::array({Json{{"arguman", {{"gun", "2026-03-05"}}}, {"cevap", bugunsuz}},
                                           Json{{"cevap", glCevap("2026-03-07")}}});
  // The answer to a save holds a third template that the list answer lacks. A count of "(3)" on
  // screen thus proves that the card took over the save's own answer instead of reading the list.
  Json kayitli = glCevap("2026-03-07");
  kayitli["sablonlar"].push_back(Json{{"id", 3}, {"ad", "Yeni"}, {"tur", "herkes"}, {"aktif", true}});
  s["rpc"]["gorev_sablonu_kaydet"] = Json{{"cevap", kayitli}};
  s["rpc"]["gorev_sablonu_sil"] = Json{{"cevap", glCevap("2026-03-07")}};
  // Three outcomes for a photo: 501 gives a real picture, 502 gives text that can't be turned into
  // one, and another id gives null.
  s["rpc"]["gorev_fotografi"] =
      Json::array({Json{{"arguman", {{"id", 501}}}, {"cevap", {{"veri", glPng().toStdString()}}}},
                   Json{{"arguman", {{"id", 502}}}, {"cevap", {{"veri", "bozuk!!"}}}},
                   Json{{"cevap", {{"veri", nullptr}}}}});
  return s;
}

// Delivers the posted events first, so that pending work in the widgets is done before the search.
// isVisibleTo(w) skips labels hidden inside w, even if w itself isn't on screen. The result is
// empty both for no visible label and for an empty one, which is why the tests compare with
// QString() to say "not shown".
QString glYazi(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *l : w->findChildren<QLabel *>(ad))
    if (l->isVisibleTo(w)) return l->text();
  return {};
}

// The same search for any widget type, giving the first visible match or nullptr. Tests call it
// again after a redraw instead of keeping the pointer, because the card may have replaced the
// widget.
template <typename T>
T *glGorunen(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *c : w->findChildren<T *>(ad))
    if (c->isVisibleTo(w)) return c;
  return nullptr;
}

}  // namespace

// One signed-in environment serves the whole class: it is built once in initTestCase(), then
// prepared and ended around each test. The cards themselves are local to a test, so no form or
// shown day carries over.
class TstGorevListesi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  Json cagrilar(const char *y) { return ortam.cagrilar(QString::fromLatin1(y)); }

  // Returns a card whose first answer has arrived. The card starts folded, so with ac true the
  // header is clicked once to unfold it; pass false to test the folded state.
  std::unique_ptr<GorevListesi> kart(bool ac = true) {
    auto k = std::make_unique<GorevListesi>(QStringLiteral("F1"));
    k->resize(1000, 900);
    k->show();
    // The macro leaves its function with a plain return when it fails, which wouldn't compile in a
    // function that returns a pointer, hence the lambda. A timeout marks the test as failed but
    // ends just the lambda, and kart() goes on.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(k->cevap().has_value(), 30000); }();
    if (ac) glGorunen<QPushButton>(k.get(), QStringLiteral("gorevBasligi"))->click();
    return k;
  }

 private Q_SLOTS:
  void initTestCase() {
    // An hour between re-reads keeps the timer out of the tests, some of which count the list
    // calls or look at the last one.
    GorevListesi::aralikAyarla(3600 * 1000);
    ortam.kur(glSenaryo(), QStringLiteral("sahip@t.test"));
  }
  void init() { ortam.hazirla(); }
  // Runs after a failed test as well, so the zone set by katliBaslarOzetGosterir() and the 100 ms
  // interval of zamanlayiciKatliykenOkur() don't reach the next one.
  void cleanup() {
    glSaatDilimi("UTC");
    GorevListesi::aralikAyarla(3600 * 1000);
    ortam.bitir();
  }

  void sablonAyrintisi_data() {
    QTest::addColumn<Json>("sablon");
    QTest::addColumn<QString>("metin");
    // The repetition comes first, then " + " and the fixed hours, then the days. Days 1 and 3 read
    // "Pzt Çar", so the numbering starts with Monday as 1.
    QTest::newRow("aralik ve sabit") << glSablonlar()[0]
                                     << QStringLiteral("her 2 saatte 08:00–22:00 + 12:30 · Pzt Çar");
    QTest::newRow("sabitler") << glSablonlar()[1] << QStringLiteral("08:00, 16:00 · her gün");
    QTest::newRow("yalniz aralik")
        << j(R"({"aralikSaat": 3, "bas": "09:00", "bit": "18:00", "gunler": [1, 3, 5]})")
        << QStringLiteral("her 3 saatte 09:00–18:00 · Pzt Çar Cum");
    // A repetition given as the text "2" is not taken as a number, so it is left out and just the
    // fixed hour remains. The missing day list reads "her gün", like an empty one.
    QTest::newRow("aralik metin") << j(R"({"aralikSaat": "2", "saatler": ["07:00"]})")
                                  << QStringLiteral("07:00 · her gün");
  }
  void sablonAyrintisi() {
    QFETCH(Json, sablon);
    QFETCH(QString, metin);
    QCOMPARE(gorev_listesi::sablonAyrintisi(ekip_arka::gorevSablonu(sablon)), metin);
  }

  void saatleriAyir_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QStringList>("saatler");
    // Semicolons, commas and blanks all separate, and runs of them leave no empty entries: two
    // blanks in a row and the comma at the end add nothing to the three hours.
    QTest::newRow("karisik") << QStringLiteral("08:00;12:00  16:00,")
                             << QStringList{QStringLiteral("08:00"), QStringLiteral("12:00"),
                                            QStringLiteral("16:00")};
    QTest::newRow("bosluk") << QStringLiteral("   ") << QStringList{};
    // Splitting doesn't check the hours: "9" and "abc" come through as typed.
    QTest::newRow("denetimsiz") << QStringLiteral("9,abc")
                                << QStringList{QStringLiteral("9"), QStringLiteral("abc")};
  }
  void saatleriAyir() {
    QFETCH(QString, yazilan);
    QFETCH(QStringList, saatler);
    QCOMPARE(gorev_listesi::saatleriAyir(yazilan), saatler);
  }

  void katliBaslarOzetGosterir() {
    // Has to come before the card is made, as the time in "Ayşe · 12:05" is turned into text when
    // the rows are drawn.
    glSaatDilimi("Europe/Istanbul");
    auto k = kart(false);
    QVERIFY(!k->acik());
    // Today is asked for with a null day, not with a date, so the backend decides which day it is.
    JSON_ESIT(cagrilar("gorev_listesi")[0]["govde"], j(R"({"f": "F1", "gun": null})"));
    QCOMPARE(glYazi(k.get(), QStringLiteral("ozet")), QStringLiteral("· bugün 3 / 7 yapıldı"));
    QCOMPARE(glYazi(k.get(), QStringLiteral("gecikti")), QStringLiteral("2 gecikti"));
    // Folded, the card shows the summary and the late badge but no table, while the list has
    // already been read.
    QVERIFY(!glGorunen<QWidget>(k.get(), QStringLiteral("gunTablosu")));
    glGorunen<QPushButton>(k.get(), QStringLiteral("gorevBasligi"))->click();
    QVERIFY(k->acik());
    QCOMPARE(glYazi(k.get(), QStringLiteral("gun")), QStringLiteral("Bugün"));
    // The button back to today is hidden as long as today is shown.
    QVERIFY(!glGorunen<QPushButton>(k.get(), QStringLiteral("bugun")));
    auto *tablo = glGorunen<QWidget>(k.get(), QStringLiteral("gunTablosu"));
    QVERIFY(tablo);
    QStringList durumlar;
    for (auto *l : tablo->findChildren<QLabel *>(QStringLiteral("durum"))) durumlar << l->text();
    // The seventh state, "baska", is drawn as "Bekliyor", the same as a waiting task.
    QCOMPARE(durumlar,
             (QStringList{"Yapıldı", "Yapıldı", "Yapıldı", "Gecikti", "Gecikti", "Bekliyor", "Bekliyor"}));
    QStringList kimler;
    for (auto *l : tablo->findChildren<QLabel *>(QStringLiteral("kim"))) kimler << l->text();
    // Person and time, person without time, and neither: the third label exists but is empty.
    QCOMPARE(kimler.mid(0, 3),
             (QStringList{QStringLiteral("Ayşe · 12:05"), QStringLiteral("Mehmet · "), QString()}));
    QCOMPARE(glYazi(tablo, QStringLiteral("not")), QStringLiteral("“Sabun bitti”"));
    // The area follows the name after a dot. glYazi() gives the first visible label, which here is
    // the 08:00 task.
    QCOMPARE(glYazi(tablo, QStringLiteral("ad")), QStringLiteral("Tuvalet temizliği · Tuvalet"));
    // One photo button: the second done task has no mark id.
    QCOMPARE(tablo->findChildren<QPushButton *>(QStringLiteral("foto")).size(), 1);
    QStringList ayrintilar;
    for (auto *l : k->findChildren<QLabel *>(QStringLiteral("ayrinti")))
      if (l->isVisibleTo(k.get())) ayrintilar << l->text();
    QCOMPARE(ayrintilar, (QStringList{QStringLiteral("her 2 saatte 08:00–22:00 + 12:30 · Pzt Çar"),
                                      QStringLiteral("08:00, 16:00 · her gün")}));
    QCOMPARE(glYazi(k.get(), QStringLiteral("sablonSayisi")), QStringLiteral("(2)"));
  }

  void bosGun() {
    // Set before the card is made, so that the first read already gets it. The answer has no
    // "gorevler" and no "sablonlar" key; both count as empty lists, and the summary disappears
    // instead of reading "0 / 0".
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "gorev_listesi"},
                                  {"cevap", Json{{"gun", "2026-03-07"}, {"bugun", "2026-03-07"}}}});
    auto k = kart();
    QCOMPARE(glYazi(k.get(), QStringLiteral("gorevYok")), QStringLiteral("Bu gün için görev yok."));
    QCOMPARE(glYazi(k.get(), QStringLiteral("sablonYok")), QStringLiteral("Henüz görev yok."));
    QCOMPARE(glYazi(k.get(), QStringLiteral("ozet")), QString());
  }

  // A past day picked in the date picker: its date with dots, "Bugün" to go
  // back, the summary without the late badge.
  void gecmisGunSec() {
    auto k = kart();
    // The handler is registered before the click that opens the picker. Its own checks run inside
    // the dialog, and yapildi() tells afterwards that it has run.
    const auto secici = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      auto *t = d->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
      // The newest day on offer is the answer's "bugun", so the limit doesn't move with the
      // machine's date.
      QCOMPARE(t->maximumDate(), QDate(2026, 3, 7));
      QCOMPARE(t->minimumDate(), QDate(2026, 1, 1));
      QCOMPARE(t->selectedDate(), QDate(2026, 3, 7));
      t->setSelectedDate(QDate(2026, 3, 5));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    glGorunen<QPushButton>(k.get(), QStringLiteral("gunSec"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(secici->yapildi(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(glYazi(k.get(), QStringLiteral("gun")), QStringLiteral("05.03.2026"), 30000);
    JSON_ESIT(cagrilar("gorev_listesi").back()["govde"], j(R"({"f": "F1", "gun": "2026-03-05"})"));
    QCOMPARE(k->gosterilenGun(), std::optional<QString>(QStringLiteral("2026-03-05")));
    QCOMPARE(glYazi(k.get(), QStringLiteral("ozet")), QStringLiteral("· bugün 0 / 1 yapıldı"));
    // The task of that day is late, yet a past day shows no late badge.
    QCOMPARE(glYazi(k.get(), QStringLiteral("gecikti")), QString());
    glGorunen<QPushButton>(k.get(), QStringLiteral("bugun"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(glYazi(k.get(), QStringLiteral("gun")), QStringLiteral("Bugün"), 30000);
    // Going back sends null again instead of the date of today, so the card follows the backend's
    // day from then on.
    JSON_ESIT(cagrilar("gorev_listesi").back()["govde"]["gun"], Json(nullptr));
  }

  // Saving a template while a past day is shown: the answer is today's, so the
  // shown day is read again and stays on screen.
  void gecmisGundeSablonKaydet() {
    auto k = kart();
    // Sets the day directly and awaits the read, which gives the state after the date picker
    // without going through the dialog.
    k->gun_ = QStringLiteral("2026-03-05");
    bekle(k->oku());
    QCOMPARE(glYazi(k.get(), QStringLiteral("gun")), QStringLiteral("05.03.2026"));
    // From here on the record holds just what saving causes, so the single list call expected
    // below is the re-read.
    ortam.arka().istekleriTemizle();
    glGorunen<QPushButton>(k.get(), QStringLiteral("gorevEkle"))->click();
    QVERIFY(glGorunen<QWidget>(k.get(), QStringLiteral("gorevForm1")));
    auto *kaydet = glGorunen<QPushButton>(k.get(), QStringLiteral("kaydet"));
    QVERIFY(!kaydet->isEnabled());
    // Blanks alone don't count as a name, so saving stays disabled.
    QTest::keyClicks(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi")), QStringLiteral("   "));
    QVERIFY(!kaydet->isEnabled());
    // insert() writes at the cursor, after the three blanks already typed, and puts in Turkish
    // letters without simulating keys.
    glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->insert(QStringLiteral("Kasa sayımı "));
    QVERIFY(kaydet->isEnabled());
    glGorunen<QPushButton>(k.get(), QStringLiteral("tur:guvenlik"))->click();
    // Friday is pressed before Monday, yet the saved list is [1, 5]: the days are sent in order,
    // not as clicked.
    glGorunen<QPushButton>(k.get(), QStringLiteral("gun:5"))->click();
    glGorunen<QPushButton>(k.get(), QStringLiteral("gun:1"))->click();
    QTest::keyClicks(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevSaatleri")),
                     QStringLiteral("08:00;12:00  16:00,"));
    // The name typed survives the redraws of the pills.
    QCOMPARE(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->text(),
             QStringLiteral("   Kasa sayımı "));
    glGorunen<QPushButton>(k.get(), QStringLiteral("kaydet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!k->formAcik(), 30000);
    // Exactly one list call: the answer to the save is for 2026-03-07 and can't be shown here, so
    // the card reads the shown day again.
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar("gorev_listesi").size(), std::size_t(1), 30000);
    // Waits for the answers still under way, so the label and the day checked below are the final
    // ones and not those from before the re-read.
    QVERIFY(bekleYanitlar());
    // A new template has no "id", and without repetition the keys for it are missing. The name is
    // sent with its blanks, the empty area as "", and the hours as split by saatleriAyir().
    JSON_ESIT(cagrilar("gorev_sablonu_kaydet")[0]["govde"],
              j(R"({"f": "F1", "g": {"ad": "   Kasa sayımı ", "tur": "guvenlik", "alan": "", "aktif": true,
                    "gunler": [1, 5], "saatler": ["08:00", "12:00", "16:00"]}})"));
    JSON_ESIT(cagrilar("gorev_listesi")[0]["govde"]["gun"], Json("2026-03-05"));
    QCOMPARE(glYazi(k.get(), QStringLiteral("gun")), QStringLiteral("05.03.2026"));
    QCOMPARE(k->cevap()->gun, QStringLiteral("2026-03-05"));
  }

  // Editing a template with repetition, switching it off: no repetition keys.
  void duzenleVeTekrarKapat_data() {
    QTest::addColumn<bool>("kapat");
    QTest::newRow("tekrar kapali") << true;
    QTest::newRow("tekrar acik") << false;
  }
  // The same edit of template 1 runs twice: once its repetition is switched off, once it is
  // changed. In both, the fields that aren't touched must be sent back as they were read.
  void duzenleVeTekrarKapat() {
    QFETCH(bool, kapat);
    auto k = kart();
    glGorunen<QWidget>(k.get(), QStringLiteral("sablon"))
        ->findChild<QPushButton *>(QStringLiteral("duzenle"))
        ->click();
    QCOMPARE(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->text(),
             QStringLiteral("Tuvalet temizliği"));
    QCOMPARE(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevSaatleri"))->text(), QStringLiteral("12:30"));
    QVERIFY(glGorunen<QCheckBox>(k.get(), QStringLiteral("aralik"))->isChecked());
    if (kapat) {
      // Switching the repetition off disables its fields; the map saved below must then leave them
      // out.
      glGorunen<QCheckBox>(k.get(), QStringLiteral("aralik"))->click();
      QVERIFY(!glGorunen<QComboBox>(k.get(), QStringLiteral("aralikSaat"))->isEnabled());
      QVERIFY(!glGorunen<QLineEdit>(k.get(), QStringLiteral("bas"))->isEnabled());
    } else {
      auto *kac = glGorunen<QComboBox>(k.get(), QStringLiteral("aralikSaat"));
      kac->setCurrentIndex(3);
      // setCurrentIndex() from code doesn't emit activated(), which Qt keeps for a choice by the
      // user, so the signal is sent by hand. Index 3 stands for 4 hours, as the saved value shows.
      emit kac->activated(3);
      auto *bit = glGorunen<QLineEdit>(k.get(), QStringLiteral("bit"));
      bit->clear();
      // Four digits are enough: the field puts in the colon, and "2130" is saved as "21:30".
      QTest::keyClicks(bit, QStringLiteral("2130"));
    }
    glGorunen<QCheckBox>(k.get(), QStringLiteral("aktif"))->click();
    glGorunen<QPushButton>(k.get(), QStringLiteral("kaydet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!k->formAcik(), 30000);
    Json g = cagrilar("gorev_sablonu_kaydet")[0]["govde"]["g"];
    JSON_ESIT(g["id"], Json(1));
    JSON_ESIT(g["aktif"], Json(false));
    JSON_ESIT(g["alan"], Json("Tuvalet"));
    JSON_ESIT(g["gunler"], j("[1, 3]"));
    if (kapat) {
      // The keys must be absent altogether, not null or kept at their old values.
      QVERIFY(!g.contains("aralikSaat") && !g.contains("bas") && !g.contains("bit"));
    } else {
      JSON_ESIT(g["aralikSaat"], Json(4));
      JSON_ESIT(g["bas"], Json("08:00"));
      JSON_ESIT(g["bit"], Json("21:30"));
    }
    // Today's answer became the shown one.
    QCOMPARE(glYazi(k.get(), QStringLiteral("sablonSayisi")), QStringLiteral("(3)"));
  }

  // Opening the new-task form over an edit that has unsaved text replaces it: the second form
  // starts empty and takes nothing from the first, neither the name nor the repetition.
  void ikinciFormKendiDegerleriyle() {
    auto k = kart();
    glGorunen<QWidget>(k.get(), QStringLiteral("sablon"))
        ->findChild<QPushButton *>(QStringLiteral("duzenle"))
        ->click();
    glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->insert(QStringLiteral(" değişti"));
    glGorunen<QPushButton>(k.get(), QStringLiteral("gorevEkle"))->click();
    QVERIFY(glGorunen<QWidget>(k.get(), QStringLiteral("gorevForm2")));
    QCOMPARE(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->text(), QString());
    QVERIFY(!glGorunen<QCheckBox>(k.get(), QStringLiteral("aralik"))->isChecked());
    glGorunen<QPushButton>(k.get(), QStringLiteral("vazgec"))->click();
    QVERIFY(!k->formAcik());
    // Counts hidden fields too, so zero means that both forms are really gone. Deletion may come
    // later through the event loop, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(k->findChildren<QLineEdit *>(QStringLiteral("gorevAdi")).size(), 0, 30000);
  }

  void kayitReddiFormuKorur() {
    auto k = kart();
    // The refusal carries a "GOREV: " prefix that the card cuts off before showing the rest.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "gorev_sablonu_kaydet"}, {"hata", {{"message", "GOREV: Ad çok uzun"}}}});
    glGorunen<QPushButton>(k.get(), QStringLiteral("gorevEkle"))->click();
    glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->insert(QStringLiteral("Bir görev"));
    glGorunen<QPushButton>(k.get(), QStringLiteral("kaydet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(k->hata(), QStringLiteral("Ad çok uzun"), 30000);
    // A refused save keeps the form open with the typed name, so that the user can correct it
    // instead of starting again.
    QVERIFY(k->formAcik());
    QCOMPARE(glGorunen<QLineEdit>(k.get(), QStringLiteral("gorevAdi"))->text(), QStringLiteral("Bir görev"));
    QCOMPARE(glYazi(k.get(), QStringLiteral("hata")), QStringLiteral("Ad çok uzun"));
  }

  void sablonSil() {
    auto k = kart();
    QString soru;
    // The question is copied out of the dialog because its labels can be gone by the time it is
    // compared. soru is declared first, as the handler holds a reference to it.
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("silinsin"))) soru = l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    glGorunen<QWidget>(k.get(), QStringLiteral("sablon"))
        ->findChild<QPushButton *>(QStringLiteral("sil"))
        ->click();
    QTRY_VERIFY_WITH_TIMEOUT(onay->yapildi(), 30000);
    // The delete call goes out after the answer "evet", so its arrival has to be awaited
    // separately from the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(!cagrilar("gorev_sablonu_sil").empty(), 30000);
    QCOMPARE(soru, QStringLiteral("\"Tuvalet temizliği\" görevi silinsin mi? Yapılmış kayıtlar kalır."));
    JSON_ESIT(cagrilar("gorev_sablonu_sil")[0]["govde"], j(R"({"f": "F1", "id": 1})"));
  }

  void zamanlayiciKatliykenOkur() {
    GorevListesi::aralikAyarla(100);
    auto k = kart(false);
    // The first read and at least two more from the timer. The card stays folded throughout, so
    // its summary is kept up to date without being opened.
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("gorev_listesi").size() >= 3, 30000);
    QVERIFY(!k->acik());
  }

  void fotograf() {
    auto k = kart();
    const auto pencere = diyalogda(QStringLiteral("fotograf"), [](QDialog *d) {
      QCoreApplication::sendPostedEvents();
      QCOMPARE(d->windowTitle(), QStringLiteral("Fotoğraf"));
      auto *g = d->findChild<FotoGorunumu *>();
      QVERIFY(g);
      QVERIFY(!d->findChild<QLabel *>(QStringLiteral("acilamadi")));
      // 1.0 is the size fitted to the window, the starting point and also the lower limit.
      QCOMPARE(g->yakinlik(), 1.0);
      // Zoomed in with the wheel around the middle, then dragged to the left.
      const QPointF orta(g->viewport()->width() / 2.0, g->viewport()->height() / 2.0);
      // An angle of 120 is one notch of an ordinary wheel. The pointer sits in the middle of the
      // viewport.
      QWheelEvent teker(orta, g->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      for (int i = 0; i < 4; ++i) QCoreApplication::sendEvent(g->viewport(), &teker);
      // Four notches must more than double the size, a factor of about 1.19 or more for a notch.
      QVERIFY(g->yakinlik() > 2.0);
      QVERIFY(g->horizontalScrollBar()->maximum() > 0);
      // Starts at the left edge, so that dragging the picture to the left has room to scroll.
      g->horizontalScrollBar()->setValue(0);
      const int once = g->horizontalScrollBar()->value();
      QTest::mousePress(g->viewport(), Qt::LeftButton, {}, orta.toPoint());
      // A hand-made move that reports the left button as held, which is what makes it a drag and
      // not mere hovering.
      QMouseEvent hareket(QEvent::MouseMove, orta - QPointF(60, 0),
                          g->viewport()->mapToGlobal(orta - QPointF(60, 0)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
      QCoreApplication::sendEvent(g->viewport(), &hareket);
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, (orta - QPointF(60, 0)).toPoint());
      // Dragging 60 pixels to the left raises the scroll value by 60, from 0 to 60, or to the end
      // of the range if that is shorter.
      QCOMPARE(g->horizontalScrollBar()->value(), std::min(once + 60, g->horizontalScrollBar()->maximum()));
      // Zooming out stops at the fitted size.
      QWheelEvent geri(orta, g->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
      // Twenty notches back against four forward, far more than needed, so the size would fall
      // below 1.0 without the limit.
      for (int i = 0; i < 20; ++i) QCoreApplication::sendEvent(g->viewport(), &geri);
      QCOMPARE(g->yakinlik(), 1.0);
      d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    });
    glGorunen<QPushButton>(k.get(), QStringLiteral("foto"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(pencere->yapildi(), 30000);
    // The photo is asked for by the task's "isaret" value, 501, which is sent as "id".
    JSON_ESIT(cagrilar("gorev_fotografi")[0]["govde"], j(R"({"f": "F1", "id": 501})"));
    QCOMPARE(k->hata(), QString());
  }

  void fotografYok_data() {
    QTest::addColumn<qint64>("isaret");
    QTest::addColumn<bool>("pencere");
    QTest::addColumn<QString>("metin");
    QTest::newRow("cozulemez") << qint64(502) << true << QStringLiteral("Fotoğraf açılamadı.");
    // The id 503 matches neither numbered answer and gets the one with null data: no window opens
    // and the card itself shows the message.
    QTest::newRow("veri yok") << qint64(503) << false << QStringLiteral("Fotoğraf bulunamadı.");
  }
  void fotografYok() {
    QFETCH(qint64, isaret);
    QFETCH(bool, pencere);
    QFETCH(QString, metin);
    auto k = kart();
    QString gorulen;
    const auto d = diyalogda(QStringLiteral("fotograf"), [&gorulen](QDialog *p) {
      gorulen = p->findChild<QLabel *>(QStringLiteral("acilamadi"))->text();
      p->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    });
    // Calls fotoAc() directly, because the drawn list has a photo button for 501 and none for
    // these ids. In the row without a window, the handler registered above isn't expected to run.
    bekle(k->fotoAc(isaret));
    if (pencere) {
      QTRY_VERIFY_WITH_TIMEOUT(d->yapildi(), 30000);
      QCOMPARE(gorulen, metin);
      QCOMPARE(k->hata(), QString());
    } else {
      QCOMPARE(k->hata(), metin);
      QCOMPARE(glYazi(k.get(), QStringLiteral("hata")), metin);
    }
  }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstGorevListesi)
#include "tst_gorev_listesi.moc"
