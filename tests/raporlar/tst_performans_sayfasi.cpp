// The performance page against the stand-in, as a new user meets it: which
// sections a restaurant, a delivery firm and a business without couriers
// see; switching "calisanlar" on reads nothing else; a weekly note sends one
// write and one read, a refused one shows its error; the best sellers of
// three businesses read all branches, and of two quick period changes only
// the newer one shows.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "raporlar/performans_bolumleri.h"
#include "raporlar/performans_hesap.h"
#include "raporlar/performans_sayfasi.h"
#include "tikla.h"
#include "veri/isletme_profili.h"

using namespace destek;

namespace {

// The two sections differ in one flag: "siparisler" is fixed as not open, while "calisanlar" takes
// the argument. Passing false and later true gives two answers between which nothing but the staff
// switch changes.
Json bolumlerListesi(bool calisanlar) {
  Json l = j(R"([{"bolum": "siparisler", "ad": "Siparişler", "acik": false, "kanalAcik": true}])");
  l.push_back(Json{{"bolum", "calisanlar"}, {"ad", "Çalışanlar"}, {"acik", calisanlar}, {"kanalAcik", true}});
  return l;
}

// Three businesses are told apart by the argument "f": R1 with couriers, K1 a courier firm whose
// profile has no "kurye" member, X1 with "kurye" exactly false. The entries of "cok_satanlar" are
// picked by "butun" or by the first day "ilk"; the last one carries no "arguman" and serves the
// remaining requests, such as the 30 days a card starts with. The product names say which entry
// answered.
Json performansSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": [
        {"arguman": {"f": "R1"}, "cevap": {"profil": "restoran", "kurye": true}},
        {"arguman": {"f": "K1"}, "cevap": {"profil": "kurye_firma"}},
        {"arguman": {"f": "X1"}, "cevap": {"profil": "market", "kurye": false}}
      ],
      "isletme_profillerim": {"cevap": [{"kod": "R1"}, {"kod": "R2"}, {"kod": "R3"}]},
      "merkez_durumum": {"cevap": {"acik": false}},
      "kurye_performanslari": {"cevap": [
        {"ad": "Veli", "tel": "5550000002", "tur": "yan", "kuryeNo": "K-7", "puan": 91,
         "mesaiGec": {"adet": 2, "dk": 17}, "haftaNotu": 1},
        {"ad": "Ayşe", "tel": "5550000001", "tur": "ana", "puan": 64}
      ]},
      "kurye_performans_notu_yaz": {"bos": true},
      "firma_performanslari": {"cevap": [{"kod": "R1", "ad": "Rüya", "paket": 120, "dukkanGecikme": 3, "iptal": 1,
                                          "yildiz": {"ort": 4.5, "sayi": 12}}]},
      "firma_degerlendirmeleri_oku": {"cevap": {"sayi": 0}},
      "tavsiye_raporu": {"cevap": {"tavsiyeler": [], "gunVeri": 30, "ay": "2025-03"}},
      "devam_raporu": {"cevap": {"kisiler": [], "ozet": {}}},
      "geciken_siparisler": {"cevap": []},
      "dukkan_karti": {"cevap": {"ciro": 1000}},
      "mutfak_performansi": {"cevap": {"adet": 0}},
      "mutfak_urun_performansi": {"cevap": []},
      "mutfak_grup_performansi": {"cevap": {"gruplar": []}},
      "calisan_gecmisi": {"cevap": []},
      "calisan_bolum_adlari": {"cevap": {}},
      "calisan_yogunlugu": {"cevap": null},
      "cok_satanlar": [
        {"arguman": {"butun": true}, "cevap": {"urunler": [{"ad": "Bütün", "adet": 3}], "gun": 30}},
        {"arguman": {"ilk": "2025-03-09"}, "cevap": {"urunler": [{"ad": "Yedi", "adet": 7}], "gun": 7}},
        {"arguman": {"ilk": "2024-12-16"}, "cevap": {"urunler": [{"ad": "Doksan", "adet": 90}], "gun": 90}},
        {"cevap": {"urunler": [{"ad": "Otuz", "adet": 30}], "gun": 30}}
      ]
    }})");
  // Added outside the literal so that the list comes from the same function the tests use when
  // they switch the staff section on; it starts switched off.
  s["rpc"]["bolumlerim"] = Json{{"cevap", bolumlerListesi(false)}};
  return s;
}

// Gives the procedure names in the order of the recorded requests, each being the last part of its
// path. Tests compare the whole list, so an extra read, a missing one or a changed order fails.
QStringList cagrilanlar(YerelArkaUc &arka) {
  QStringList l;
  for (const Json &i : arka.isteklerYolu(QStringLiteral("/rest/v1/rpc/")))
    l << QString::fromStdString(i["yol"].get<std::string>()).section(QLatin1Char('/'), -1);
  return l;
}

// Events still queued are delivered first, so that a card that has just been rebuilt is read in
// its new state. The names come back in the order of the labels below the widget, and the list is
// empty while no product row stands.
QStringList urunAdlari(QWidget *w) {
  QCoreApplication::sendPostedEvents();
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>(QStringLiteral("urunAdi"))) l << e->text();
  return l;
}

}  // namespace

// All tests share one logged-in environment. Each test starts from the scenario's answers and sets
// its own deviations before it opens a page or sends the read that should meet them.
class TstPerformansSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // Opens a page for one business and returns it when its first reads are over, so that a test can
  // clear the recorded requests and see just what it causes itself. The first callback writes its
  // arguments into gidilen_.
  std::unique_ptr<PerformansSayfasi> sayfa(const QString &kod) {
    auto s = std::make_unique<PerformansSayfasi>(
        QStringLiteral("firma"), kod, QStringList{kod},
        [this](QString tur, QString tel) { gidilen_ = tur + ':' + tel; }, [] {});
    s->resize(1100, 900);
    s->show();
    // The waiting macros leave the enclosing function with a plain return, which a function
    // returning a pointer can't have, so they stand in a lambda without a result. When a wait
    // fails, the test is marked as failed but the page is still returned.
    [&] {
      // Both answers are needed: the profile decides which sections stand, and the courier list
      // has to be there even for X1, whose courier parts go once the profile is known. Afterwards
      // the remaining answers are waited for.
      QTRY_VERIFY_WITH_TIMEOUT(s->profilYuklu() && s->kuryeler().has_value(), 30000);
      QVERIFY(bekleYanitlar());
    }();
    return s;
  }
  // The last courier asked for, as "tur:tel". It isn't cleared between tests, so it has a meaning
  // only right after a click.
  QString gidilen_;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(performansSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    isletme_profili::profiller().temizle();
    ekip_ortak::bolumAdlariniUnut();
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("R1")));
  }
  // An empty function takes back the clock a test may have fixed; it runs after each test, also
  // after one that failed halfway.
  void cleanup() {
    performans::saatAyarla({});
    ortam.bitir();
  }

  // The lists are in page order. K1 keeps its courier parts although its profile doesn't mention
  // "kurye"; X1 with an exact false loses "firmaPuani", "yorumlar", "yogun" and "kuryeListesi" and
  // gets "yogunKuryesiz" instead. "mutfak" is expected for the restaurant alone.
  void bolumler_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("restoran") << QStringLiteral("R1")
                              << QStringList{"tavsiyeler", "devam",       "dukkan",   "cokSatanlar",
                                             "baslik",     "firmaPuani",  "yorumlar", "mutfak",
                                             "yogun",      "kuryeListesi"};
    QTest::newRow("kurye firmasi") << QStringLiteral("K1")
                                   << QStringList{"tavsiyeler", "devam", "baslik",
                                                  "yorumlar",   "yogun", "kuryeListesi"};
    QTest::newRow("kuryesiz") << QStringLiteral("X1")
                              << QStringList{"tavsiyeler",  "devam",  "dukkan",
                                             "cokSatanlar", "baslik", "yogunKuryesiz"};
  }
  void bolumler() {
    QFETCH(QString, kod);
    QFETCH(QStringList, beklenen);
    auto s = sayfa(kod);
    // The whole list is compared, so a section in the wrong place fails too, and so does an error
    // line, which would appear here as "hata".
    QCOMPARE(s->bolumler(), beklenen);
  }

  // A section whose first read fails shows the failure with "Yeniden dene",
  // never "Yükleniyor…", and the page's error line does not repeat it;
  // pressed once the backend answers again, it brings the section's rows.
  void ilkOkumaHatasi_data() {
    // A row names the section, the procedure that fails, and the object that must be found in the
    // section after the retry.
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("icerik");
    QTest::newRow("kuryeler") << "kuryeListesi"
                              << "kurye_performanslari"
                              << "kuryeSatiri";
    QTest::newRow("firmalar") << "firmaPuani"
                              << "firma_performanslari"
                              << "firmaKartlari";
    // The scenario answers this procedure with no persons, so a successful retry ends in the "bos"
    // label and not in rows. The staff and review rows below work the same way.
    QTest::newRow("devam") << "devam"
                           << "devam_raporu"
                           << "bos";
    QTest::newRow("cok satanlar") << "cokSatanlar"
                                  << "cok_satanlar"
                                  << "urunSatiri";
    QTest::newRow("calisanlar") << "calisanlar"
                                << "calisan_gecmisi"
                                << "bos";
    QTest::newRow("yorumlar") << "yorumlar"
                              << "firma_degerlendirmeleri_oku"
                              << "bos";
  }
  void ilkOkumaHatasi() {
    QFETCH(QString, bolum);
    QFETCH(QString, yordam);
    QFETCH(QString, icerik);
    // The fault hits requests that contain the procedure's name and brings a body that isn't JSON.
    // The count of 1000 keeps it in force for repeated reads as well, until the test lifts it.
    ortam.arka().aksaklik(Json{{"durum", 502},
                               {"govde", "<html>bad gateway</html>"},
                               {"adet", 1000},
                               {"icerir", yordam.toStdString()}});
    // The staff section exists only while the section list has it open. The changed list must be
    // read before the page is built, or there would be no section in which to look for the
    // failure.
    if (bolum == QLatin1String("calisanlar")) {
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", bolumlerListesi(true)}});
      bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("R1")));
    }
    // The page is built here and not through sayfa(), which waits for the courier scores; the
    // first row makes just that read fail.
    PerformansSayfasi s(QStringLiteral("firma"), QStringLiteral("R1"), {QStringLiteral("R1")}, {}, {});
    s.resize(1100, 900);
    s.show();
    // Section and read state are looked up anew on each call, since the page may replace them
    // between two polls. Null means that one of them isn't there at the moment, so callers check
    // before they use it.
    auto durum = [&]() -> OkumaDurumu * {
      QWidget *b = s.bolum(bolum);
      return b ? b->findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")) : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!s.bolumler().contains(QStringLiteral("hata")));
    // The fault has to go before the click, or the retry would receive the same 502 again.
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.bolum(bolum) && s.bolum(bolum)->findChild<QWidget *>(icerik), 30000);
    QVERIFY(bekleYanitlar());
  }

  // The couriers' scores answered with something that is no list: the
  // section says the read failed (with "Yeniden dene"), never "Kurye yok.";
  // an empty answer is no couriers.
  void kuryePuanlariListeDegil_data() {
    // The first row is a single courier's record without the list around it: readable as a record,
    // but still a failure. A null answer counts like an empty list and must not be reported as an
    // error.
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<bool>("hata");
    QTest::newRow("harita") << j(R"({"tel": "5550000001", "puan": 64})") << true;
    QTest::newRow("metin") << Json("liste") << true;
    QTest::newRow("sayı") << Json(5) << true;
    QTest::newRow("boş liste") << Json::array() << false;
    QTest::newRow("boş") << Json() << false;
  }
  void kuryePuanlariListeDegil() {
    QFETCH(Json, cevap);
    QFETCH(bool, hata);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kurye_performanslari"}, {"cevap", cevap}});
    PerformansSayfasi s(QStringLiteral("firma"), QStringLiteral("R1"), {QStringLiteral("R1")}, {}, {});
    s.resize(1100, 900);
    s.show();
    const auto bolum = [&] { return s.bolum(QStringLiteral("kuryeListesi")); };
    const auto durum = [&]() -> OkumaDurumu * {
      return bolum() ? bolum()->findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")) : nullptr;
    };
    const auto bos = [&]() -> QLabel * {
      return bolum() ? bolum()->findChild<QLabel *>(QStringLiteral("bos")) : nullptr;
    };
    // Waits for either outcome and judges it afterwards. If the wrong one appears, the checks
    // below fail at once instead of running into the 30 second limit.
    QTRY_VERIFY_WITH_TIMEOUT((durum() && durum()->durum() == OkumaDurumu::Durum::Hata) || bos(), 30000);
    // Error and empty text exclude each other: on a failure the "bos" label must be absent,
    // because "Kurye yok." would claim something the answer didn't say.
    if (hata) {
      QVERIFY(!bos());
      QVERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
      QVERIFY(!durum()->metin().isEmpty());
      QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    } else {
      QVERIFY(bos());
      QCOMPARE(bos()->text(), QStringLiteral("Kurye yok."));
    }
    QVERIFY(bekleYanitlar());
  }

  // The names of the business's sections are asked once, however many
  // screens ask for them at the same time: two score pages of the business
  // opened together (each with its busy hours and its staff) send one
  // "calisan_bolum_adlari".
  void bolumAdlariBirKezSorulur() {
    ortam.arka().istekleriTemizle();
    PerformansSayfasi a(QStringLiteral("firma"), QStringLiteral("R1"), {QStringLiteral("R1")}, {}, {});
    // The second page is created before the event loop runs again, so it asks while no answer to
    // the first can have been handled. This is the case where two separate requests would go out
    // if they weren't joined.
    PerformansSayfasi b(QStringLiteral("firma"), QStringLiteral("R1"), {QStringLiteral("R1")}, {}, {});
    a.resize(1100, 900);
    b.resize(1100, 900);
    a.show();
    b.show();
    QTRY_VERIFY_WITH_TIMEOUT(a.profilYuklu() && b.profilYuklu() && a.kuryeler() && b.kuryeler(), 30000);
    QVERIFY(bekleYanitlar());
    // Shows that the busy hours, one of the parts that ask for the names, really stand on the
    // page; otherwise a low count would prove little.
    QVERIFY(a.findChild<QWidget *>(QStringLiteral("YogunSaatler")));
    // The count is one and not zero because init() has made the process forget the names learned
    // in earlier tests.
    QCOMPARE(ortam.cagrilar(QStringLiteral("calisan_bolum_adlari")).size(), 1u);
  }

  // Before the profile, the courier parts stand and the shop parts do not.
  void profilGelmedenOnce() {
    // Holds back one answer by 1.5 seconds. The text doesn't match "isletme_profillerim", which
    // goes on differently after "isletme_profil", so the list of businesses can't use up the
    // single delay.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", "isletme_profilim"}});
    PerformansSayfasi s(QStringLiteral("firma"), QStringLiteral("R1"), {QStringLiteral("R1")}, {}, {});
    QVERIFY(!s.profilYuklu());
    QVERIFY(s.bolumler().contains(QStringLiteral("firmaPuani")));
    QVERIFY(s.bolumler().contains(QStringLiteral("kuryeListesi")));
    QVERIFY(!s.bolumler().contains(QStringLiteral("dukkan")));
    QTRY_VERIFY_WITH_TIMEOUT(s.profilYuklu(), 30000);
    QVERIFY(s.bolumler().contains(QStringLiteral("dukkan")));
    QVERIFY(bekleYanitlar());
  }

  void calisanlarAcilinca() {
    auto s = sayfa(QStringLiteral("R1"));
    // QPointer turns null when its widget is deleted. A section that was torn down and built again
    // would therefore fail the comparison below, even if the new widget had the same content.
    QPointer<QWidget> tavsiye = s->bolum(QStringLiteral("tavsiyeler"));
    QPointer<QWidget> devam = s->bolum(QStringLiteral("devam"));
    // Cleared after the page has settled and before the switch, so the record holds the
    // consequences of the switch alone.
    ortam.arka().istekleriTemizle();
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", bolumlerListesi(true)}});
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("R1")));
    QVERIFY(s->bolumler().contains(QStringLiteral("calisanlar")));
    QVERIFY(bekleYanitlar());
    QCOMPARE(s->bolum(QStringLiteral("tavsiyeler")), tavsiye.data());
    QCOMPARE(s->bolum(QStringLiteral("devam")), devam.data());
    QStringList l = cagrilanlar(ortam.arka());
    // The test itself caused the "bolumlerim" read. What remains must be exactly the two reads of
    // the staff section; any section that reloaded along with it would add a name here.
    l.removeAll(QStringLiteral("bolumlerim"));
    QCOMPARE(l, (QStringList{"calisan_gecmisi", "calisan_gecmisi"}));
  }

  void kuryeListesi() {
    auto s = sayfa(QStringLiteral("R1"));
    QWidget *liste = s->bolum(QStringLiteral("kuryeListesi"));
    const auto satirlar = liste->findChildren<QWidget *>(QStringLiteral("kuryeSatiri"));
    QCOMPARE(satirlar.size(), 2);
    // The answer lists Veli first, yet Ayşe must be on top. She is "ana", has the lower score and
    // comes first by name, so this data alone doesn't tell which of these decides the order.
    QCOMPARE(satirlar[0]->property("tel").toString(), QStringLiteral("5550000001"));
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("mesaiGec"))->text(),
             QStringLiteral("2 kez · 17 dk"));
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("kuryeNo"))->text(), QStringLiteral("  K-7"));
    QCOMPARE(satirlar[1]->findChild<QComboBox *>()->currentText(), QStringLiteral("+1"));
    // Ayşe's record has no "haftaNotu"; the box then shows a dash, while Veli's 1 becomes "+1"
    // with its sign.
    QCOMPARE(satirlar[0]->findChild<QComboBox *>()->currentText(), QStringLiteral("—"));
    tikla(satirlar[1]->findChild<QPushButton *>(QStringLiteral("kuryeAdi")));
    // The page hands over "tur" and "tel" of the clicked row, which sayfa() joined with a colon.
    QCOMPARE(gidilen_, QStringLiteral("yan:5550000002"));
    QWidget *firma = s->bolum(QStringLiteral("firmaPuani"));
    QCOMPARE(firma->findChild<QLabel *>(QStringLiteral("yildiz"))->text(), QStringLiteral(" 4,5 (12 kurye)"));
    // R1's record has stars but no "puan", so both labels stand side by side: 4.5 is written as
    // "4,5" with its 12 voters, and the missing score gets its own text.
    QCOMPARE(firma->findChild<QLabel *>(QStringLiteral("puanYok"))->text(), QStringLiteral("henüz puan yok"));
    auto *izgara = firma->findChild<performans::SutunluIzgara *>(QStringLiteral("firmaKartlari"));
    // The number of columns depends on the width the grid finally gets, so the expectation is
    // computed from that width and polled until the layout has settled.
    QTRY_COMPARE(izgara->sutun(), performans::firmaSutunu(izgara->width()));
  }

  void haftalikNot() {
    auto s = sayfa(QStringLiteral("R1"));
    ortam.arka().istekleriTemizle();
    // The new list has one courier instead of two. The drop from 2 to 1 is what shows that the
    // read after the write has arrived.
    Json yeni = j(R"([{"ad": "Ayşe", "tel": "5550000001", "tur": "ana", "puan": 64, "haftaNotu": 3}])");
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kurye_performanslari"}, {"cevap", yeni}});
    auto *kutu = s->bolum(QStringLiteral("kuryeListesi"))->findChildren<QComboBox *>().first();
    QCOMPARE(kutu->itemText(2), QStringLiteral("+3"));
    // Emitting the signal acts like a choice by the user but doesn't move the box itself. The "+3"
    // checked further down must therefore come from the list that was read again.
    kutu->activated(2);
    QTRY_COMPARE_WITH_TIMEOUT(s->kuryeler()->size(), qsizetype(1), 30000);
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagrilanlar(ortam.arka()), (QStringList{"kurye_performans_notu_yaz", "kurye_performanslari"}));
    const Json yaz = ortam.cagrilar(QStringLiteral("kurye_performans_notu_yaz"))[0]["govde"];
    QCOMPARE(yaz, j(R"({"sahip": "firma", "kod": "R1", "t": "5550000001", "deger": 3})"));
    // The box is looked up again because the list was rebuilt with the new answer; the pointer
    // taken before must not be used any more.
    QCOMPARE(s->bolum(QStringLiteral("kuryeListesi"))->findChild<QComboBox *>()->currentText(),
             QStringLiteral("+3"));

    // A refused note shows the backend's text on the page's one error line.
    ortam.arka().istekleriTemizle();
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kurye_performans_notu_yaz"},
                                  {"hata", {{"message", "Bu hafta not verildi."}}}});
    s->bolum(QStringLiteral("kuryeListesi"))->findChild<QComboBox *>()->activated(0);
    QTRY_COMPARE_WITH_TIMEOUT(s->hata(), QStringLiteral("Bu hafta not verildi."), 30000);
    QVERIFY(bekleYanitlar());
    // The refused write stands alone: after a failure the scores aren't read again, and the list
    // keeps the note it had.
    QCOMPARE(cagrilanlar(ortam.arka()), QStringList{"kurye_performans_notu_yaz"});
    QVERIFY(s->bolumler().contains(QStringLiteral("hata")));
    QCOMPARE(s->bolum(QStringLiteral("kuryeListesi"))->findChild<QComboBox *>()->currentText(),
             QStringLiteral("+3"));
  }

  void butunSubeler() {
    auto s = sayfa(QStringLiteral("R1"));
    auto *kart = s->findChild<CokSatanlar *>();
    QVERIFY(kart);
    QTRY_COMPARE(kart->subeSayisi(), 3);
    // The chooser stands because the scenario names three businesses. Its first option is the
    // page's own business and is checked at the start; the second asks for all branches.
    auto *secici = kart->findChild<QWidget *>(QStringLiteral("subeSecici"));
    QVERIFY(secici);
    QVERIFY(secici->findChild<QPushButton *>(QStringLiteral("secenek_0"))->isChecked());
    // After this, the first recorded "cok_satanlar" request is the one the click sends, which the
    // check below relies on by taking element 0.
    ortam.arka().istekleriTemizle();
    tikla(secici->findChild<QPushButton *>(QStringLiteral("secenek_1")));
    QTRY_COMPARE_WITH_TIMEOUT(urunAdlari(kart), QStringList{"Bütün"}, 30000);
    QCOMPARE(ortam.cagrilar(QStringLiteral("cok_satanlar"))[0]["govde"]["butun"], Json(true));
  }

  // The all-branches flag of a single business asks for this one alone.
  void tekIsletme() {
    // With one business in the list there is nothing to choose from, so the card must neither show
    // the chooser nor send the flag it was created with.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "isletme_profillerim"}, {"cevap", j(R"([{"kod": "R1"}])")}});
    CokSatanlar kart(QStringLiteral("R1"), true);
    QVERIFY(bekleYanitlar());
    QCOMPARE(kart.subeSayisi(), 1);
    QVERIFY(!kart.findChild<QWidget *>(QStringLiteral("subeSecici")));
    // Every request is looked at and not just the last, so the flag must not slip out while the
    // number of businesses is still unknown.
    for (const Json &c : ortam.cagrilar(QStringLiteral("cok_satanlar")))
      QCOMPARE(c["govde"]["butun"], Json(false));
  }

  // At any width every part of a section stands inside its card and a
  // wrapped text gets the height it needs: the kitchen's chart and legend and
  // the product table's last row included.
  void kartlaraSigar_data() {
    // 1100 is the width sayfa() opens with; 700 makes the page reflow after it has been laid out,
    // which is where texts wrap and need more height.
    QTest::addColumn<int>("genislik");
    QTest::newRow("700") << 700;
    QTest::newRow("1100") << 1100;
  }
  void kartlaraSigar() {
    QFETCH(int, genislik);
    // Eleven hours, 11 to 21, so that the chart has a realistic number of columns to fit into the
    // narrow width. The answers must be set before the page opens, since they are read once at the
    // start.
    Json saatler = Json::array();
    for (int h = 11; h <= 21; ++h)
      saatler.push_back(Json{{"saat", h}, {"adet", 10 + h}, {"ortSure", 12.5}, {"gec", 3}, {"erken", 7 + h}});
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"},
        {"ad", "mutfak_performansi"},
        {"cevap", {{"adet", 300}, {"ortSure", 13.2}, {"erken", 250}, {"gec", 50}, {"saatler", saatler}}}});
    Json urunler = Json::array();
    for (int i = 0; i < 6; ++i)
      urunler.push_back(Json{{"ad", "Izgara köfte porsiyon " + std::to_string(i)},
                             {"istasyon", "Izgara"},
                             {"siparis", 40 + i},
                             {"ortalamaDk", 14.5},
                             {"enKotuDk", 31},
                             {"gecYuzde", 22.5},
                             {"yazili", 12}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "mutfak_urun_performansi"}, {"cevap", urunler}});
    auto s = sayfa(QStringLiteral("R1"));
    QTRY_VERIFY(s->findChild<QWidget *>(QStringLiteral("saatGrafigi")));
    QTRY_VERIFY(s->findChild<QWidget *>(QStringLiteral("UrunMutfakPerformansi")));
    QTRY_COMPARE(s->findChild<QWidget *>(QStringLiteral("UrunMutfakPerformansi"))
                     ->findChildren<QWidget *>(QStringLiteral("urunSatiri"))
                     .size(),
                 6);
    // A share with decimals keeps the Turkish comma.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("gecYuzde"))->text(), QStringLiteral("%22,5"));
    // Resized only when chart and table are filled; a size set earlier would test the layout of
    // half-loaded cards.
    s->resize(genislik, 900);
    QWidget *icerik = s->widget();
    // Collects one line of text for each widget that sticks out of its parent and each wrapped
    // label that is too low. An empty list means all is well, and a failure prints names and
    // sizes.
    const auto tasanlar = [icerik] {
      QCoreApplication::sendPostedEvents();
      QStringList l;
      for (QWidget *w : icerik->findChildren<QWidget *>()) {
        // Hidden parts and those without an area take no space, so their position says nothing
        // about the layout.
        if (!w->isVisibleTo(icerik) || w->size().isEmpty()) continue;
        QWidget *u = w->parentWidget();
        // The content of a scroll area may be larger than its viewport, that is what scrolling is
        // for. Such a direct child is skipped, but its own children are still checked.
        if (auto *alan = qobject_cast<QAbstractScrollArea *>(u->parentWidget());
            alan && alan->viewport() == u)
          continue;
        // geometry() is given in the parent's coordinates and rect() starts at 0,0, so the two can
        // be compared directly.
        if (!u->rect().contains(w->geometry()))
          l << QStringLiteral("%1 in %2: %3,%4 %5×%6 of %7×%8")
                   .arg(w->objectName(), u->objectName())
                   .arg(w->x())
                   .arg(w->y())
                   .arg(w->width())
                   .arg(w->height())
                   .arg(u->width())
                   .arg(u->height());
        // A wrapped label can lie fully inside its parent and still cut off its last line.
        // heightForWidth() gives the height its text needs at the present width.
        if (auto *e = qobject_cast<QLabel *>(w);
            e && e->wordWrap() && e->heightForWidth(e->width()) > e->height())
          l << QStringLiteral("\"%1\" %2 px high, %3 needed")
                   .arg(e->text())
                   .arg(e->height())
                   .arg(e->heightForWidth(e->width()));
      }
      return l;
    };
    // The function is called again on each poll, as nested layouts may need several rounds of
    // events before the sizes are final.
    QTRY_COMPARE(tasanlar(), QStringList());
    auto *grafik = s->findChild<QWidget *>(QStringLiteral("saatGrafigi"));
    // The chart keeps its height at both widths; a narrow page must not squeeze it to make room.
    QCOMPARE(grafik->height(), 192);
  }

  // An answer that is no object is a failed read: before the first answer
  // the read state shows it with "Yeniden dene" (which brings the rows), after
  // it the rows read before stay under the error line.
  void cokSatanlarBeklenmeyenCevap_data() {
    // The first row has the look of the product list without the map around it. Null is a failure
    // here, unlike for the courier scores, where it stands for no couriers.
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"ad": "Otuz", "adet": 30}])");
    QTest::newRow("metin") << QByteArray(R"("tamam")");
    QTest::newRow("sayi") << QByteArray("3");
    QTest::newRow("bos") << QByteArray("null");
  }
  void cokSatanlarBeklenmeyenCevap() {
    QFETCH(QByteArray, cevap);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "cok_satanlar"}, {"cevap", j(cevap.constData())}});
    CokSatanlar kart(QStringLiteral("R1"), false);
    kart.show();
    auto durum = [&] { return kart.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QCOMPARE(durum()->metin(), QStringLiteral("Beklenmeyen cevap."));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(bekleYanitlar());
    // Puts the scenario's answers back, so that the retry gets a proper one. The real clock is in
    // use, so "ilk" matches neither fixed date and the entry with "Otuz" answers.
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_COMPARE_WITH_TIMEOUT(urunAdlari(&kart), QStringList{"Otuz"}, 30000);
    QVERIFY(bekleYanitlar());
    // A re-read answered the same way keeps the rows.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "cok_satanlar"}, {"cevap", j(cevap.constData())}});
    // Choosing the period sends a new read, which meets the wrong answer again. This time rows are
    // already there, so the error goes to the "hata" label and not to the read state.
    kart.donemSec(30);
    QTRY_VERIFY_WITH_TIMEOUT(kart.findChild<QLabel *>(QStringLiteral("hata")), 30000);
    QCOMPARE(kart.findChild<QLabel *>(QStringLiteral("hata"))->text(), QStringLiteral("Beklenmeyen cevap."));
    QCOMPARE(urunAdlari(&kart), QStringList{"Otuz"});
    QVERIFY(bekleYanitlar());
  }

  void eskiCevapDusurulur() {
    // The fixed day makes the request dates match the scenario. Both ends count: 7 days up to 15
    // March begin on 9 March, 90 days begin on 16 December 2024.
    performans::saatAyarla([] { return QDateTime(QDate(2025, 3, 15), QTime(12, 0)); });
    CokSatanlar kart(QStringLiteral("R1"), false);
    QTRY_COMPARE_WITH_TIMEOUT(urunAdlari(&kart), QStringList{"Otuz"}, 30000);
    QVERIFY(bekleYanitlar());
    // The date picks out the 7-day request alone; the 90-day request runs from 2024-12-16 to
    // 2025-03-15 and doesn't contain it. The older answer thus arrives after the newer one.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", "2025-03-09"}});
    kart.donemSec(7);
    kart.donemSec(90);
    QTRY_COMPARE_WITH_TIMEOUT(urunAdlari(&kart), QStringList{"Doksan"}, 30000);
    QVERIFY(bekleYanitlar());
    // Checked a second time because the delayed answer has come in by now; a card that took it
    // would show "Yedi".
    QCOMPARE(urunAdlari(&kart), QStringList{"Doksan"});
    // The reads for 30, 7 and 90 days. The overtaken request was sent as well, so it is its answer
    // that gets dropped.
    QCOMPARE(ortam.cagrilar(QStringLiteral("cok_satanlar")).size(), size_t(3));
  }
};

QTEST_MAIN(TstPerformansSayfasi)
#include "tst_performans_sayfasi.moc"
