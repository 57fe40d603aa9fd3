// The performance page's sections against the stand-in: the kitchen chart
// grabbed offscreen and read at pixels, the attendance ranges as a user
// picks them (also "Bu hafta" clicked just after midnight), the late-order
// badge, the shop card's thresholds, save and failed save, and a
// recommendation handed to the assistant.
#include <time.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "asistan/isletme_yz_ortak.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_hesap.h"
#include "raporlar/raporlar_arka.h"

using namespace destek;

namespace {

// The figures sit on the limits the tests check: rent share 15.5 just over 15, fixed share 30
// exactly on 30, late orders at 14 and 15 minutes. The save answers with 30.01, so a card drawn
// from it reads differently from one drawn from the first load.
Json bolumSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "mutfak_performansi": {"cevap": {"adet": 6, "ortSure": 12.5, "erken": 4, "gec": 2, "saatler": [
        {"saat": 9, "adet": 4, "gec": 1, "erken": 3, "ortSure": 10},
        {"saat": 12, "adet": 2, "gec": 1, "erken": 1, "ortSure": 15}]}},
      "devam_raporu": {"cevap": {"kisiler": [{"gun": "2025-03-16", "ad": "Ali", "kisiTur": "kurye", "tur": "yan",
                                              "durum": "gec", "dk": 12}], "ozet": {"gec": 1}}},
      "geciken_siparisler": {"cevap": [{"id": 1, "tur": "masa", "masa": "A1", "gecikmeDk": 14},
                                       {"id": 2, "tur": "paket", "gecikmeDk": 15}]},
      "dukkan_karti": {"cevap": {"ciro": 10000, "kiraYuzde": 15.5, "sabitYuzde": 30, "kar": 0,
                                 "bilgiler": {"m2": 40, "kira": 1500, "notu": "köşe"}}},
      "dukkan_kaydet": {"cevap": {"ciro": 10000, "kiraYuzde": 15, "sabitYuzde": 30.01, "kar": -1,
                                  "bilgiler": {"m2": 12}}},
      "tavsiye_raporu": {"cevap": {"tavsiyeler": [{"baslik": "Reklam ver", "konu": "reklam", "seviye": "kritik",
                                                   "metin": "Hafta içi satış düşük."}],
                                   "kapasite": {"calisan": 4, "kurye": 2}, "gunVeri": 30, "ay": "2025-03"}}
    }})");
}

// tzset() has to follow the change of TZ, because the C library takes up the new zone there. The
// setting holds for the whole process.
void bolumSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// Gives the body of the latest recorded call to the procedure, as a copy that outlives the local
// list. With no call recorded it gives a null value instead of reading the back of an empty list.
Json sonGovde(OturumluOrtam &o, const char *yordam) {
  const Json c = o.cagrilar(QString::fromLatin1(yordam));
  return c.empty() ? Json() : c.back()["govde"];
}

}  // namespace

// One environment serves the whole class: initTestCase() starts it with the scenario, then init()
// and cleanup() prepare and close it around each test and each data row. The widgets are locals of
// the tests, so they are gone before cleanup() runs.
class TstPerformansBolumleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // The time handed to the page. The hook set in init() reads this member on each call, so a test
  // moves the clock by assigning it, with the widget still open.
  QDateTime saat_;

 private Q_SLOTS:
  // The zone is set before the environment starts, since the QDateTime values below carry no zone
  // of their own and count as local time.
  void initTestCase() {
    bolumSaatDilimi("Europe/Istanbul");
    ortam.kur(bolumSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  // Ten minutes before midnight at the end of a week: a small step of the clock changes the day
  // and the week at once.
  void init() {
    ortam.hazirla();
    saat_ = QDateTime(QDate(2025, 3, 16), QTime(23, 50));  // a Sunday
    performans::saatAyarla([this] { return saat_; });
  }
  // Takes away the hook, whose lambda holds a pointer to this object. Qt Test also runs this after
  // a failed test, so a clock moved by one test does not reach the next.
  void cleanup() {
    performans::saatAyarla({});
    ortam.bitir();
  }

  // Hours 9 and 12: four columns; 9 is full height, red over green at 1 of 4;
  // 10 stands empty.
  void saatGrafigi() {
    _MutfakPerformansi m(QStringLiteral("F1"));
    m.resize(480, 400);
    m.show();
    // The chart is looked for until it appears, because it is built from an answer that arrives
    // after show().
    QTRY_VERIFY_WITH_TIMEOUT(m.findChild<MutfakSaatGrafigi *>(), 30000);
    auto *g = m.findChild<MutfakSaatGrafigi *>();
    // Column areas depend on the width, so the layout has to settle before any of them is read.
    QTRY_VERIFY(g->width() > 200);
    QCOMPARE(g->sutunlar().size(), 4);
    // Widget coordinates are used directly as image pixels below, which holds at a device pixel
    // ratio of 1.
    const QImage r = g->grab().toImage();
    const QColor kirmizi = tema::renk(tema::Rol::hata), yesil = tema::renk(tema::Rol::basari);
    const QRect a = g->sutunAlani(0);
    // QRect::bottom() is the last row inside the area, so alt is the first row under the column
    // and alt - 1 its lowest painted one.
    const int x = a.center().x(), alt = a.bottom() + 1;
    // The fullest hour stands 140 pixels high. One late order of 4 takes 35 of them at the top,
    // the 3 early ones the lower 105, so green starts at alt - 105 and the row above it is the
    // last red one.
    const int ust = alt - 140, sinir = alt - 105;
    QCOMPARE(r.pixelColor(x, alt - 1), yesil);
    QCOMPARE(r.pixelColor(x, sinir), yesil);
    QCOMPARE(r.pixelColor(x, sinir - 1), kirmizi);
    QCOMPARE(r.pixelColor(x, ust + 4), kirmizi);
    // Two rows above the top must be free of red, or the column would be taller than 140.
    QVERIFY(r.pixelColor(x, ust - 2) != kirmizi);
    const QRect bos = g->sutunAlani(1);
    // Samples every tenth row down the middle of hour 10; neither colour may turn up where nothing
    // was ordered.
    for (int y = bos.top() + 20; y < bos.bottom(); y += 10) {
      QVERIFY(r.pixelColor(bos.center().x(), y) != kirmizi);
      QVERIFY(r.pixelColor(bos.center().x(), y) != yesil);
    }
    // Hour 12: half the height.
    const QRect d = g->sutunAlani(3);
    // 2 orders against the highest count of 4 give 70 pixels, half of them late: red runs from alt
    // - 70 to alt - 36. So alt - 69 is just inside the column and alt - 72 just above it.
    QCOMPARE(r.pixelColor(d.center().x(), alt - 69), kirmizi);
    QVERIFY(r.pixelColor(d.center().x(), alt - 72) != kirmizi);
    // Columns are indexed from the first hour in the data, 9, so index 1 is hour 10, which the
    // answer does not contain.
    QCOMPARE(g->sutunlar()[1].ipucu, QStringLiteral("10:00 · sipariş yok"));
  }

  void devamAraliklari() {
    DevamRaporu d(QStringLiteral("F1"));
    d.show();
    QVERIFY(bekleYanitlar());
    // A freshly opened report asks for a single day, the clock's today, as both start and end.
    QCOMPARE(sonGovde(ortam, "devam_raporu"),
             j(R"({"f": "F1", "baslangic": "2025-03-16", "bitis": "2025-03-16"})"));
    QCOMPARE(sonGovde(ortam, "geciken_siparisler")["tur_"], Json(nullptr));

    // Yesterday is one whole day: both ends move to the 15th, and the button stays checked after
    // the answers are in.
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("dun")), Qt::LeftButton);
    QVERIFY(bekleYanitlar());
    QCOMPARE(sonGovde(ortam, "devam_raporu")["baslangic"], Json("2025-03-15"));
    QCOMPARE(sonGovde(ortam, "devam_raporu")["bitis"], Json("2025-03-15"));
    QVERIFY(d.findChild<QPushButton *>(QStringLiteral("dun"))->isChecked());

    // A start after the end moves the end along.
    d._tarihSec(true, QStringLiteral("2025-03-16"));
    // The range was the 15th to the 15th. A start on the 16th would pass its end, so the end
    // becomes the 16th too.
    QCOMPARE(d.bas(), QStringLiteral("2025-03-16"));
    QCOMPARE(d.bit(), QStringLiteral("2025-03-16"));
    // In the other direction the start does not give way: an end on the 10th lies before the start
    // on the 16th, and the end still reads the 16th.
    d._tarihSec(false, QStringLiteral("2025-03-10"));
    QCOMPARE(d.bit(), QStringLiteral("2025-03-16"));
    // Answers still under way are let in before the clock moves, so that the body read further
    // down belongs to the click on the week button.
    QVERIFY(bekleYanitlar());

    // Opened on Sunday, "Bu hafta" clicked on Monday at 00:10: this Monday
    // alone, never a start after the end.
    saat_ = QDateTime(QDate(2025, 3, 17), QTime(0, 10));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("buHafta")), Qt::LeftButton);
    QVERIFY(bekleYanitlar());
    QCOMPARE(sonGovde(ortam, "devam_raporu")["baslangic"], Json("2025-03-17"));
    QCOMPARE(sonGovde(ortam, "devam_raporu")["bitis"], Json("2025-03-17"));
  }

  void devamTablolari() {
    DevamRaporu d(QStringLiteral("F1"));
    d.show();
    QTRY_VERIFY_WITH_TIMEOUT(d.findChild<QWidget *>(QStringLiteral("siparisSatiri")), 30000);
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("durum_gec"))->text(),
             QStringLiteral("Geç gelenler (1)"));
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("tur_dis"))->text(),
             QStringLiteral("🛵 Dış sipariş (0)"));
    const auto satirlar = d.findChildren<QWidget *>(QStringLiteral("siparisSatiri"));
    QCOMPARE(satirlar.size(), 2);
    // Rows keep the order of the answer. 14 minutes late still gets the warning role, 15 the error
    // role, so the switch lies between the two.
    QCOMPARE(ogeler::rolu(satirlar[0]->findChild<QLabel *>(QStringLiteral("rozet"))),
             QStringLiteral("uyariSeridi"));
    QCOMPARE(ogeler::rolu(satirlar[1]->findChild<QLabel *>(QStringLiteral("rozet"))),
             QStringLiteral("hataRozeti"));
    // An order of type "paket" has no table name and is titled by its id. The space at the end
    // belongs to the expected text.
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("siparisAdi"))->text(),
             QStringLiteral("🛵 Dış sipariş #2 "));
    // A click on the chosen status clears the filter.
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("durum_gelmedi")), Qt::LeftButton);
    // The one person in the scenario is late, not absent, so this filter leaves nobody and the
    // empty text takes the table's place.
    QCOMPARE(d.findChild<QLabel *>(QStringLiteral("bos"))->text(), QStringLiteral("Bu süzgeçte kimse yok."));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("durum_gelmedi")), Qt::LeftButton);
    // The button with nothing after the underscore stands for no filter, and it is the checked one
    // once the second click has cleared the choice.
    QVERIFY(d.findChild<QPushButton *>(QStringLiteral("durum_"))->isChecked());
  }

  void dukkanEsikleri() {
    DukkanKarti k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(k.findChild<QWidget *>(QStringLiteral("kiraYuzde")), 30000);
    // The card's answer has no month field; the expected text agrees with the March 2025 clock set
    // in init().
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("ay"))->text(), QStringLiteral("Mart 2025"));
    // Reads the note under a figure. Both lookups are used unchecked, so the card must already be
    // built, which the wait above sees to.
    auto alt = [&](const char *ad) {
      return k.findChild<QWidget *>(QLatin1String(ad))->findChild<QLabel *>(QStringLiteral("alt"))->text();
    };
    // A share has to exceed its limit to count as high: 15.5 is over 15, while 30 equals its limit
    // of 30 and still passes.
    QCOMPARE(alt("kiraYuzde"), QStringLiteral("yüksek (eşik %15)"));
    QCOMPARE(alt("sabitYuzde"), QStringLiteral("uygun"));
    QCOMPARE(k.findChild<QWidget *>(QStringLiteral("kiraYuzde"))
                 ->findChild<QLabel *>(QStringLiteral("deger"))
                 ->text(),
             QStringLiteral("%15,5"));
  }

  // Two saves of the same typed values: the first is refused and must leave the form as it was,
  // the second succeeds and must close it. alan() gives null when the form is closed, which is how
  // the test tells the two states apart.
  void dukkanKaydet() {
    DukkanKarti k(QStringLiteral("F1"));
    k.show();
    QVERIFY(bekleYanitlar());
    QTest::mouseClick(k.findChild<QPushButton *>(QStringLiteral("duzenle")), Qt::LeftButton);
    QVERIFY(k.alan(QStringLiteral("kira")));
    QCOMPARE(k.alan(QStringLiteral("kira"))->text(), QStringLiteral("1500"));
    QCOMPARE(k.alan(QStringLiteral("notu"))->text(), QStringLiteral("köşe"));
    // One value for each way of cleaning: a decimal comma, spaces around a number, and a free text
    // whose spaces and comma must survive.
    k.alan(QStringLiteral("kira"))->setText(QStringLiteral("1500,50"));
    k.alan(QStringLiteral("m2"))->setText(QStringLiteral(" 12 "));
    k.alan(QStringLiteral("notu"))->setText(QStringLiteral(" köşe, cadde "));

    // A refused save keeps the form and what was typed.
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "dukkan_kaydet"}, {"adet", 1}, {"hata", {{"message", "Kaydedilemedi."}}}});
    QTest::mouseClick(k.findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(k.findChild<QLabel *>(QStringLiteral("hata")), 30000);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("hata"))->text(), QStringLiteral("Kaydedilemedi."));
    QVERIFY(k.alan(QStringLiteral("kira")));
    QCOMPARE(k.alan(QStringLiteral("kira"))->text(), QStringLiteral("1500,50"));

    // The refusal was planned for one call ("adet": 1), so this second click gets the scenario's
    // normal answer.
    QTest::mouseClick(k.findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!k.alan(QStringLiteral("kira")), 30000);
    const Json v = sonGovde(ortam, "dukkan_kaydet")["v"];
    // The comma becomes a point and the last zero stays, because the value travels as text and not
    // as a number. The area is trimmed, the note is sent exactly as typed.
    QCOMPARE(v["kira"], Json("1500.50"));
    QCOMPARE(v["m2"], Json("12"));
    QCOMPARE(v["notu"], Json(" köşe, cadde "));
    // Neither field is in the loaded facts nor touched here, so these are the form's starting
    // values, sent along all the same.
    QCOMPARE(v["mulkiyet"], Json("kira"));
    QCOMPARE(v["acilis"], Json(""));
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("sabitYuzde")));
    auto *sabit = k.findChild<QWidget *>(QStringLiteral("sabitYuzde"));
    // The first load gave 30, which reads "uygun". Only the 30.01 from the save's answer is over
    // the limit, so this text shows that the card was redrawn from that answer.
    QCOMPARE(sabit->findChild<QLabel *>(QStringLiteral("alt"))->text(), QStringLiteral("yüksek (eşik %30)"));
  }

  // An answer of the wrong shape says so in the section, in place of an
  // empty table, a missing card or a hidden section.
  void bozukCevap_data() {
    // Each row names the section to open, the call that is answered wrongly, the answer as JSON
    // text and the message expected.
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("metin");
    // The raw string keeps its inner quotes, so this is a valid JSON text value of the wrong type,
    // not JSON that fails to parse.
    QTest::newRow("devam raporu yazı") << "devam"
                                       << "devam_raporu"
                                       << R"("bozuk")"
                                       << "Devam raporu okunamadı.";
    // An empty list could pass for a report without people; it has to be refused because the
    // report is an object.
    QTest::newRow("devam raporu liste") << "devam"
                                        << "devam_raporu"
                                        << "[]"
                                        << "Devam raporu okunamadı.";
    // The reverse case: late orders come as a list, so a single order object is wrong even though
    // its fields look right.
    QTest::newRow("geciken siparişler harita") << "devam"
                                               << "geciken_siparisler"
                                               << R"({"id": 1})"
                                               << "Geç kalan siparişler okunamadı.";
    QTest::newRow("dükkân kartı liste") << "dukkan"
                                        << "dukkan_karti"
                                        << "[1]"
                                        << "Dükkân kartı okunamadı.";
    QTest::newRow("tavsiye raporu sayı") << "tavsiye"
                                         << "tavsiye_raporu"
                                         << "3"
                                         << "Tavsiye raporu okunamadı.";
  }
  void bozukCevap() {
    QFETCH(QString, bolum);
    QFETCH(QString, yordam);
    QFETCH(QString, cevap);
    QFETCH(QString, metin);
    // The wrong answer is set before the widget exists, since the section sends its request on its
    // own.
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", json::ss(yordam)}, {"adet", 1}, {"cevap", json::ayristir(cevap.toUtf8())}});
    // The pointer frees the widget at the end of the row, also when a failed check returns early.
    std::unique_ptr<QWidget> w;
    if (bolum == QLatin1String("devam"))
      w = std::make_unique<DevamRaporu>(QStringLiteral("F1"));
    else if (bolum == QLatin1String("dukkan"))
      w = std::make_unique<DukkanKarti>(QStringLiteral("F1"));
    else
      w = std::make_unique<PerformansTavsiyeleri>(QStringLiteral("F1"));
    w->show();
    // The label must be shown within the section and its text must match in full; a hidden message
    // does not count.
    auto yazili = [&] {
      for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w.get()) && l->text() == metin) return true;
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(yazili(), 30000);
    // Neither the empty-table text nor the boxes may stand beside the message.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("bos")));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("kutular")));
  }

  void yzyeSor() {
    // Starts from another page, so that the assistant page found at the end can be put down to the
    // click.
    panel::panelSayfasi().ayarla(Sayfa::performans);
    PerformansTavsiyeleri t(QStringLiteral("F1"));
    t.show();
    QTRY_VERIFY_WITH_TIMEOUT(t.findChild<QPushButton *>(QStringLiteral("yzyeSor")), 30000);
    QCOMPARE(t.findChild<QLabel *>(QStringLiteral("rozet"))->text(), QStringLiteral("Kritik"));
    QCOMPARE(t.findChild<QLabel *>(QStringLiteral("konu"))->text(), QStringLiteral("· Reklam"));
    // The scenario's capacity has staff and couriers but no peak hour figures, and the text says
    // so. What follows this beginning is left unchecked.
    QVERIFY(t.findChild<QLabel *>(QStringLiteral("kapasite"))
                ->text()
                .startsWith(QStringLiteral(
                    "Kapasite: 4 çalışan, 2 kurye · zirve saat için yeterli sipariş verisi yok")));
    QTest::mouseClick(t.findChild<QPushButton *>(QStringLiteral("yzyeSor")), Qt::LeftButton);
    // The expected question is built by tekSoru() from the same four fields, so a change of its
    // wording does not break this test; the other test file checks the wording.
    QCOMPARE(isletme_yz_ortak::asistanSorusu().deger(),
             std::optional<QString>(raporlar_arka::tekSoru(j(R"({"baslik": "Reklam ver", "konu": "reklam",
               "seviye": "kritik", "metin": "Hafta içi satış düşük."})"))));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::asistan);
    // The question is shared state outside the widget, so it is emptied again once it has been
    // compared.
    isletme_yz_ortak::asistanSorusu().ayarla(std::nullopt);
  }
};

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class lives in this source file.
QTEST_MAIN(TstPerformansBolumleri)
#include "tst_performans_bolumleri.moc"
