// The panel notices against the stand-in: the operation-log scan with its
// notification and toasts, the courier event log, the delays with their
// strip, badge and details panel, and the sentences of the log entries.
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "elle_saat.h"
#include "ortak/isletme_panel/isletme_panel_bildirimleri.h"
#include "oturumlu_ortam.h"
#include "servis/bildirim.h"
#include "servis/ses.h"
#include "veri/islem_gunlugu.h"
#include "zemvar/agac.h"

using namespace destek;

namespace {

// The panel's time in milliseconds when the hand-driven clock stands at 0. Record times and
// expected bounds are written as this base plus a small offset.
constexpr qint64 bildirimTabani = 1765000000000LL;

Json bildirimSenaryosu() {
  return j(R"({"kullanicilar":[{"id":"u-1","email":"not@t.test","sifre":"sifre123","app_metadata":{}}],
               "agac":{"firmalar":{"F1":{"ad":"Bir"}}}})");
}

// The summary is # and 100 + id, so record 1 reads "#101". kimTur decides how an order is
// announced: one from a customer gives a system notification and a toast, one from "yonetici" only
// a toast.
Json siparisKaydi(int id, qint64 zaman, const char *kimTur = "musteri") {
  return Json{{"id", id},
              {"zaman", zaman},
              {"islem", "ekle"},
              {"etiket", "Sipariş"},
              {"kim", "Web"},
              {"kimTur", kimTur},
              {"ozet", json::ss(QStringLiteral("#%1").arg(100 + id))}};
}

// Counts the keys that reach it.
class TusAlici : public QWidget {
 public:
  int tuslar = 0;

 protected:
  // The base class is not called, so the key stays here and is counted. A count of 0 then means
  // that the key was taken away before it reached this widget.
  void keyPressEvent(QKeyEvent *) override { ++tuslar; }
};

// The sentence rows (outside the test class: the raw texts stay out of moc's way).
void cumleSatirlari() {
  QTest::addColumn<Json>("kayit");
  QTest::addColumn<QString>("cumle");
  // The name in front appears for a person. The next row has the same change with kimTur "sistem",
  // where the name is left out.
  QTest::newRow("fiyat, yonetici")
      << j(R"({"kim":"Ayşe","kimTur":"yonetici","etiket":"Ürün","ozet":"Lahmacun","islem":"degistir",
                 "degisen":{"fiyat":[50,55]}})")
      << QStringLiteral("Ayşe: Ürün · Lahmacun: Fiyat 50 → 55");
  QTest::newRow("fiyat, sistem")
      << j(R"({"kim":"Sistem","kimTur":"sistem","etiket":"Ürün","ozet":"Lahmacun","islem":"degistir",
                 "degisen":{"fiyat":[50,55]}})")
      << QStringLiteral("Ürün · Lahmacun: Fiyat 50 → 55");
  // A change of durum wins over the other changed fields, whatever their order: only its two
  // values are shown, with their labels instead of the raw codes.
  QTest::newRow("durum digerleri arasinda") << j(R"({"etiket":"Sipariş","ozet":"#12","islem":"degistir",
                 "degisen":{"ad":["a","b"],"durum":["bekliyor","onaylandi"],"fiyat":[1,2]}})")
                                            << QStringLiteral("Sipariş · #12: Bekliyor → Onaylandı");
  // From three changed fields on, only the names are listed, three at most. A fourth adds the
  // ellipsis, exactly three do not, and with two the values still fit into the sentence.
  QTest::newRow("dort alan") << j(R"({"etiket":"Ürün","islem":"degistir",
                 "degisen":{"ad":["a","b"],"fiyat":[1,2],"miktar":[1,2],"birim":["a","b"]}})")
                             << QStringLiteral("Ürün değişti (Ad, Fiyat, Miktar…)");
  QTest::newRow("uc alan") << j(R"({"etiket":"Ürün","islem":"degistir",
                                      "degisen":{"ad":["a","b"],"fiyat":[1,2],"miktar":[1,2]}})")
                           << QStringLiteral("Ürün değişti (Ad, Fiyat, Miktar)");
  QTest::newRow("iki alan") << j(R"({"etiket":"Ürün","islem":"degistir",
                                       "degisen":{"ad":[null,"Pide"],"fiyat":[12.0,null]}})")
                            << QStringLiteral("Ürün: Ad: Pide, Fiyat silindi");
  // An approval field holds the time it was given, so it reads as an event and not as old → new.
  // 11:05 UTC is shown as 14:05 local time, three hours ahead. An empty new value, as in the next
  // row, means withdrawn.
  QTest::newRow("onay verildi")
      << j(R"({"etiket":"Talep","islem":"degistir","degisen":{"firma_onay":[null,"2026-03-07T11:05:00Z"]}})")
      << QStringLiteral("Talep: Firma onayı verildi (07.03 14:05)");
  QTest::newRow("onay geri alindi")
      << j(R"({"etiket":"Talep","islem":"degistir","degisen":{"firma_onay":["2026-03-07T11:05:00Z",""]}})")
      << QStringLiteral("Talep: Firma onayı geri alındı");
  // The text "[ ]" counts as an empty list, so the change reads as added. The contents of a list
  // are not printed.
  QTest::newRow("liste eklendi")
      << j(R"({"etiket":"Sipariş","islem":"degistir","degisen":{"kalemler":["[ ]",[1]]}})")
      << QStringLiteral("Sipariş: Ürünler eklendi");
  QTest::newRow("eklendi") << j(R"({"kim":"Ali","etiket":"Sipariş","ozet":"#5","islem":"ekle"})")
                           << QStringLiteral("Ali: Sipariş · #5 eklendi");
  QTest::newRow("baska islem") << j(R"({"etiket":"Sipariş","islem":"arsivle"})")
                               << QStringLiteral("Sipariş arsivle");
  QTest::newRow("degisen harita degil")
      << j(R"({"etiket":"Ürün","islem":"degistir","degisen":"x"})") << QStringLiteral("Ürün değişti");
  // An entry that is no object has neither label nor summary. What is left is the single space
  // between the two parts, and nothing is thrown.
  QTest::newRow("bicimsiz") << j(R"([1,2])") << QStringLiteral(" ");
}

}  // namespace

class TstIsletmePanelBildirimleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  ElleSaat saat;
  std::unique_ptr<QWidget> pencere;
  // Owned by pencere, as is the layer that katman() returns. Both pointers are dead once cleanup
  // resets the window, so each test calls katman() again.
  QPushButton *sayfa = nullptr;
  QList<QPair<QString, QString>> bildirimler;

  // The page button fills the window and the layer is created after it, so the layer lies on top.
  // That makes childAt a test for clicks: it returns sayfa wherever the layer lets them through.
  IsletmePanelBildirimleri *katman() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    sayfa = new QPushButton(QStringLiteral("sayfa"), pencere.get());
    sayfa->setGeometry(0, 0, 900, 700);
    auto *k = new IsletmePanelBildirimleri(QStringLiteral("F1"), pencere.get());
    pencere->show();
    return k;
  }
  // The answer holds for all later scans, because no "adet" is given. A scan therefore gets the
  // same entries again, and the layer itself has to recognise them.
  void gunlukCevabi(const Json &cevap) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_islem_gunlugu_oku"}, {"cevap", cevap}});
  }
  Json taramalar() { return ortam.cagrilar(QStringLiteral("firma_islem_gunlugu_oku")); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(bildirimSenaryosu(), QStringLiteral("not@t.test"));
    isletme_panel_saati::ayarla(&saat, [this] { return bildirimTabani + saat.simdi(); });
    // Notifications are collected in bildirimler instead of being shown, and returning true
    // reports them as shown. The hook is installed once for all tests, so init empties the list.
    Bildirim::gostericiAyarla(
        [this](quint32, const QString &b, const QString &m) {
          bildirimler.append({b, m});
          return true;
        },
        [] { return true; });
  }
  void init() {
    ortam.hazirla();
    saat.sifirla();
    bildirimler.clear();
  }
  void cleanup() {
    // The window goes first, and with it the layer, its timers and its subscriptions. Only then is
    // the environment they talk to shut down.
    pencere.reset();
    ortam.bitir();
  }
  void cleanupTestCase() { isletme_panel_saati::ayarla(nullptr, {}); }

  void cumleler_data() { cumleSatirlari(); }
  void cumleler() {
    QFETCH(Json, kayit);
    QFETCH(QString, cumle);
    QCOMPARE(isletme_panel_bildirimleri::hareketCumlesi(kayit), cumle);
  }

  void degerler_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("yazi");
    // A number this large is read as a time in milliseconds: 1700000000000 is 14 November 22:13
    // UTC, which is 15 November 01:13 at UTC+3. Small numbers such as 12.0 stay numbers and lose
    // the empty fraction.
    QTest::newRow("tarih sayisi") << "x" << j("1700000000000") << QStringLiteral("15.11 01:13");
    QTest::newRow("tam kesir") << "x" << j("12.0") << QStringLiteral("12");
    // Texts of up to 24 characters stay whole. Longer ones keep their first 22 and get an
    // ellipsis, so this one of 30 ends after "v".
    QTest::newRow("30 harf") << "x" << Json("abcdefghijklmnopqrstuvwxyz1234")
                             << QStringLiteral("abcdefghijklmnopqrstuv…");
    QTest::newRow("24 harf") << "x" << Json("abcdefghijklmnopqrstuvwx")
                             << QStringLiteral("abcdefghijklmnopqrstuvwx");
    QTest::newRow("durum etiketi") << "veri.Durum" << Json("yolda") << QStringLiteral("Yolda");
    QTest::newRow("evet") << "x" << Json(true) << QStringLiteral("evet");
    QTest::newRow("bos") << "x" << Json("") << QStringLiteral("—");
  }
  void degerler() {
    QFETCH(QString, alan);
    QFETCH(Json, deger);
    QFETCH(QString, yazi);
    QCOMPARE(isletme_panel_bildirimleri::degerYazi(alan, deger), yazi);
  }

  void alanlar() {
    QCOMPARE(isletme_panel_bildirimleri::alanAdi(QStringLiteral("veri.kuryeAdSoyad")),
             QStringLiteral("kurye ad soyad"));
    QCOMPARE(isletme_panel_bildirimleri::alanAdi(QStringLiteral("son_odeme")), QStringLiteral("son odeme"));
    QCOMPARE(isletme_panel_bildirimleri::alanAdi(QStringLiteral("veri.Iade")), QStringLiteral("ıade"));
    QVERIFY(isletme_panel_bildirimleri::_onayMi(QStringLiteral("kurye_onay")));
    QVERIFY(isletme_panel_bildirimleri::_onayMi(QStringLiteral("teslim_zamani")));
    // The ending decides, not the word: "kurye_onay" is an approval field, while "onay" alone is
    // not.
    QVERIFY(!isletme_panel_bildirimleri::_onayMi(QStringLiteral("onay")));
    QVERIFY(isletme_panel_bildirimleri::_bosListe(Json(" { } ")));
    QVERIFY(!isletme_panel_bildirimleri::_bosListe(Json("[1]")));
  }

  // Eight digits are read as ARGB, so 80 at the front is the opacity. Six digits get full opacity,
  // and an unreadable or missing colour falls back to the same blue.
  void renkler_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<uint>("argb");
    QTest::newRow("sekiz hane") << "#80FF0000" << 0x80FF0000u;
    QTest::newRow("alti hane") << "#059669" << 0xFF059669u;
    QTest::newRow("okunamaz") << "zz" << 0xFF1565C0u;
    QTest::newRow("yok") << "" << 0xFF1565C0u;
  }
  void renkler() {
    QFETCH(QString, metin);
    QFETCH(uint, argb);
    QCOMPARE(isletme_panel_bildirimleri::_renk(metin).rgba(), argb);
  }

  // Three new orders in one scan: one notification, three green toasts; the
  // first scan only after 10 s; the toasts go after 4 s.
  void ucYeniSiparis() {
    // The times are out of order on purpose, +100, +300, +200, so that the highest time is not the
    // one of the last entry.
    gunlukCevabi(Json::array({siparisKaydi(1, bildirimTabani + 100), siparisKaydi(2, bildirimTabani + 300),
                              siparisKaydi(3, bildirimTabani + 200)}));
    auto *k = katman();
    QCOMPARE(saat.bekleyenAnlar().front(), qint64(IsletmePanelBildirimleri::taramaAraligi));
    QCOMPARE(k->son(), islem_gunlugu::isoUtc(bildirimTabani));
    saat.ilerlet(IsletmePanelBildirimleri::taramaAraligi);
    QTRY_COMPARE_WITH_TIMEOUT(k->notlar().size(), 3, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 1, 20000);
    QCOMPARE(bildirimler[0].first, QStringLiteral("3 yeni sipariş"));
    QCOMPARE(bildirimler[0].second, QStringLiteral("Web: Sipariş · #101 eklendi"));
    QStringList idler;
    for (const auto &n : k->notlar()) {
      idler << n.id;
      QCOMPARE(n.renk.rgba(), 0xFF059669u);
    }
    // The toasts stand in reverse order of the answer, not by time: sorting by time would put g2
    // at one end.
    QCOMPARE(idler, (QStringList{"g3", "g2", "g1"}));
    const Json c = taramalar();
    QCOMPARE(c.size(), std::size_t(1));
    QCOMPARE(json::metin(c[0]["govde"]["baslangic"]), islem_gunlugu::isoUtc(bildirimTabani));
    // The first scan runs 10,000 ms after the base and asks for 60,000 ms beyond the present:
    // 10,000 + 60,000 = 70,000.
    QCOMPARE(json::metin(c[0]["govde"]["bitis"]), islem_gunlugu::isoUtc(bildirimTabani + 70000));
    // The next window starts at the highest time seen, +300 from record 2, and not at the +200 of
    // the last record.
    QCOMPARE(k->son(), islem_gunlugu::isoUtc(bildirimTabani + 300));
    QVERIFY(k->notSutunu()->isVisible());
    // Toasts take no clicks: the page below gets them.
    const QPoint alt = k->notSutunu()->geometry().center();
    QCOMPARE(pencere->childAt(alt), static_cast<QWidget *>(sayfa));
    // The same entries again: nothing new.
    saat.ilerlet(IsletmePanelBildirimleri::notSuresi);
    QTRY_COMPARE_WITH_TIMEOUT(k->notlar().size(), 0, 20000);
    // The 4 s for the toasts are already gone, so the remaining 6 s bring the clock exactly to the
    // second scan at 20 s.
    saat.ilerlet(IsletmePanelBildirimleri::taramaAraligi - IsletmePanelBildirimleri::notSuresi);
    QTRY_COMPARE_WITH_TIMEOUT(taramalar().size(), std::size_t(2), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!k->taraniyor(), 20000);
    QCOMPARE(k->notlar().size(), 0);
    QCOMPARE(bildirimler.size(), 1);
  }

  // A failed scan keeps the window; a manager's order gives a toast only;
  // of seven entries the last five are shown.
  void basarisizVeYonetici() {
    Json yedi = Json::array();
    yedi.push_back(siparisKaydi(1, bildirimTabani + 1, "yonetici"));
    for (int i = 2; i <= 7; ++i)
      yedi.push_back(Json{{"id", i}, {"zaman", bildirimTabani + i}, {"islem", "sil"}, {"etiket", "Ürün"}});
    gunlukCevabi(yedi);
    // Put first: the first scan fails.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_islem_gunlugu_oku","adet":1,"hata":{"message":"yok"}})"));
    auto *k = katman();
    saat.ilerlet(IsletmePanelBildirimleri::taramaAraligi);
    QTRY_COMPARE_WITH_TIMEOUT(taramalar().size(), std::size_t(1), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!k->taraniyor(), 20000);
    QCOMPARE(k->notlar().size(), 0);
    QCOMPARE(k->son(), islem_gunlugu::isoUtc(bildirimTabani));
    saat.ilerlet(IsletmePanelBildirimleri::taramaAraligi);
    QTRY_COMPARE_WITH_TIMEOUT(k->notlar().size(), 5, 20000);
    const Json c = taramalar();
    // After the failure the second scan asks from the same start again. Had the window moved on,
    // the entries of the failed scan would never be shown.
    QCOMPARE(c[1]["govde"]["baslangic"], c[0]["govde"]["baslangic"]);
    QStringList idler;
    for (const auto &n : k->notlar()) idler << n.id;
    QCOMPARE(idler, (QStringList{"g5", "g4", "g3", "g2", "g1"}));
    // The toast colour follows the operation: the added order is green, the deletions are red. The
    // order is the first entry of the answer and stands last.
    QCOMPARE(k->notlar().last().renk.rgba(), 0xFF059669u);
    QCOMPARE(k->notlar().first().renk.rgba(), 0xFFDC2626u);
    QCOMPARE(bildirimler.size(), 0);
  }

  // The courier event log: a cancellation is announced, a delivery sounds.
  void olayLogu() {
    auto *k = katman();
    // The live channel must be joined before anything is written to the tree, since these events
    // are meant to arrive as changes while the layer is listening.
    QTRY_VERIFY_WITH_TIMEOUT(k->dinliyor(), 20000);
    QVERIFY(ortam.kanallarKatildi(1));
    // The delivery sound is silent unless chosen.
    bekle(Ses::kaydet(QStringLiteral("teslim"), QStringLiteral("bip")));
    const int calinan = Ses::_calinanSayisi();
    bekle(Agac::yaz({{"firmalar/F1/olayLog/e1",
                      {{"zaman", bildirimTabani + 5},
                       {"tur", "iptalEdildi"},
                       {"kuryeAd", "Ali"},
                       {"adisyonNo", "12"}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 1, 20000);
    QCOMPARE(bildirimler[0], qMakePair(QStringLiteral("Sipariş İptal Edildi"),
                                       QStringLiteral("Ali, Adisyon 12 paketini iptal etti")));
    QTRY_COMPARE_WITH_TIMEOUT(k->notlar().size(), 1, 20000);
    QCOMPARE(k->notlar()[0].id, QStringLiteral("e1"));
    // The event brings no colour of its own, so it gets the fallback blue. The delivery below
    // sends one, and its half transparency is kept.
    QCOMPARE(k->notlar()[0].renk.rgba(), 0xFF1565C0u);
    bekle(Agac::yaz({{"firmalar/F1/olayLog/e2",
                      {{"zaman", bildirimTabani + 6},
                       {"tur", "teslimEdildi"},
                       {"renk", "#80FF0000"},
                       {"kuryeAd", "Ali"},
                       {"adisyonNo", "13"}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(k->notlar().size(), 2, 20000);
    QCOMPARE(k->notlar()[1].renk.rgba(), 0x80FF0000u);
    // Two sounds are expected, one for the cancellation and one for the delivery. The last key
    // must contain the sound chosen for "teslim", which tells the two apart.
    QTRY_VERIFY_WITH_TIMEOUT(Ses::_calinanSayisi() >= calinan + 2, 20000);
    QVERIFY2(Ses::_sonAnahtar().contains(Ses::secili(QStringLiteral("teslim"))),
             qPrintable(Ses::_sonAnahtar()));
    QCOMPARE(bildirimler.size(), 1);
  }

  // A delay: sound and notification once, the strip for 3 s, then the
  // badge; the details panel and Escape.
  void gecikme() {
    auto *k = katman();
    auto *alici = new TusAlici;
    alici->setParent(pencere.get());
    QTRY_VERIFY_WITH_TIMEOUT(k->dinliyor(), 20000);
    QVERIFY(ortam.kanallarKatildi(1));
    // k2 is a plain number and not an object. It must be skipped without disturbing k1, so one
    // delay is counted.
    bekle(Agac::yaz({{"aktifGecikmeler/F1", {{"k1", {{"metin", "Adisyon 7: kurye gecikti"}}}, {"k2", 5}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 1, 20000);
    QCOMPARE(bildirimler[0],
             qMakePair(QStringLiteral("Paket Gecikiyor"), QStringLiteral("Adisyon 7: kurye gecikti")));
    QCOMPARE(k->gecikmeler().size(), 1);
    QVERIFY(k->seritGorunur());
    QVERIFY(k->serit()->isVisible());
    QVERIFY(!k->rozet()->isVisible());
    // It slides in from slightly above while it fades in, and settles 12 from the top.
    QTRY_VERIFY_WITH_TIMEOUT(!k->serit()->graphicsEffect() && k->serit()->y() == 12, 20000);
    saat.ilerlet(IsletmePanelBildirimleri::seritSuresi);
    QVERIFY(!k->serit()->isVisible());
    // Gone at once; a picture of it that takes no clicks fades out and goes.
    QPointer<QLabel> iz = pencere->findChild<QLabel *>(QStringLiteral("gecikmeSeridiIzi"));
    QVERIFY(iz && iz->isVisible() && iz->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTRY_VERIFY_WITH_TIMEOUT(!iz, 20000);
    QVERIFY(k->rozet()->isVisible());
    QCOMPARE(static_cast<QPushButton *>(k->rozet())->text(), QStringLiteral("⚠ 1"));
    // The next 60 s tick finds it again: no second announcement.
    saat.ilerlet(IsletmePanelBildirimleri::gecikmeAraligi);
    QCOMPARE(bildirimler.size(), 1);
    // Only the badge takes clicks; elsewhere the page does.
    QCOMPARE(pencere->childAt(QPoint(450, 350)), static_cast<QWidget *>(sayfa));
    QTest::mouseClick(k->rozet(), Qt::LeftButton);
    QVERIFY(k->ayrintiAcik());
    QVERIFY(k->ayrinti()->isVisible());
    // With the details open, the middle of the 900 × 700 window no longer belongs to the page, so
    // a click there cannot reach it by mistake.
    QVERIFY(pencere->childAt(QPoint(450, 350)) != static_cast<QWidget *>(sayfa));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to another widget, not to the layer, which must catch it on the way there:
    // with the details open, Escape closes them and goes no further. The second Escape finds
    // nothing to close and reaches its target.
    QApplication::sendEvent(alici, &esc);
    QCOMPARE(alici->tuslar, 0);
    QVERIFY(!k->ayrintiAcik());
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(alici, &esc2);
    QCOMPARE(alici->tuslar, 1);
  }
};

QTEST_MAIN(TstIsletmePanelBildirimleri)
#include "tst_isletme_panel_bildirimleri.moc"
