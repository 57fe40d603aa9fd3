// The approval overlay, the level switch and the lock against the stand-in:
// a new suggestion from the change feed opens the half panel over a page,
// "işaretle haber ver" turns it into the small mark that lets clicks reach
// the page; a courier message corrected and approved from the panel; the
// painted mark; "tam" locks, a click within the guard is ignored, the next
// one shows the summary; a failed take-over keeps the summary open.
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_kilit.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_oneriler.h"
#include "ortak/ogeler/ogretici.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"
#include "tikla.h"
#include "zemvar/canli.h"

using namespace destek;

namespace {

Json kontrolSenaryosu() {
  return j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "tablolar":{"yz_oneriler":[]},
    "rpc":{
      "yz_onay_ekrani":{"cevap":"yarim"},
      "yz_onay_ekrani_ayarla":{"bos":true},
      "kendi_sitem":{"cevap":null},
      "otomatik_durumum":{"cevap":{"acik":false}}
    }
  })");
}

// A pending suggestion filed a minute ago.
Json oneriSatiri(int id, const char *tur, const Json &veri) {
  // Taken from the real clock in UTC, not from saat, so moving the test clock never changes a
  // row's filing time.
  const QString zaman = QDateTime::currentDateTimeUtc().addSecs(-60).toString(Qt::ISODateWithMs);
  return Json{{"id", id},   {"firma_kod", "F1"}, {"durum", "bekliyor"},
              {"tur", tur}, {"veri", veri},      {"olusturma", zaman.toStdString()}};
}

// Sum of the three channel differences, from 0 for equal colours to 765; alpha is left out.
// (10,20,30) against (12,20,25) gives 2+0+5 = 7, so a limit of 30 leaves room for slight blending.
int uzaklik(QColor a, QColor b) {
  return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

}  // namespace

// The screen tests load the backend with senaryo(), build a window, act on it and wait with
// bekleKosul(), because answers and feed events arrive through the event loop. Three things are
// shared between tests and must be reset around each one: the window, the clock in saat and the
// process-wide lock behind ogretici::yzKilit().
class TstYzKontrol : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the widgets a test builds under it. The raw pointers in the tests stay valid until
  // cleanup() resets it.
  std::unique_ptr<QWidget> pencere;
  // Set by katman() and owned by the page inside pencere, so use it only in a test that has called
  // katman() itself.
  QPushButton *sayfaDugmesi = nullptr;
  qint64 basSaati = 0;  // the screens' clock at the start of a test
  // What the screens get as the current time. It stands still unless a test moves it, which makes
  // the guard period exact to the millisecond.
  qint64 saat = 0;

  // Call this before any widget is built: it loads the data and then signs in, so the widgets'
  // first reads find the wanted rows. Single answers are overridden afterwards with cevapAyarla().
  void senaryo(const Json &satirlar) {
    Json s = kontrolSenaryosu();
    s["tablolar"]["yz_oneriler"] = satirlar;
    ortam.arka().senaryoYukle(s);
    ortam.giris(QStringLiteral("sahip@t.test"));
  }

  // A page with one button under the overlay, 1000 wide.
  YzOnayKatmani *katman() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(1000, 700);
    auto *g = new QGridLayout(pencere.get());
    // Without margins the overlay gets the full 1000 pixels, which the expected panel width of 500
    // relies on.
    g->setContentsMargins(0, 0, 0, 0);
    auto *sayfa = new QWidget(pencere.get());
    auto *sl = new QVBoxLayout(sayfa);
    sayfaDugmesi = new QPushButton(QStringLiteral("Siparişler"), sayfa);
    sl->addWidget(sayfaDugmesi, 0, Qt::AlignLeft | Qt::AlignTop);
    sl->addStretch();
    g->addWidget(sayfa, 0, 0);
    auto *k = new YzOnayKatmani(
        QStringLiteral("F1"),
        [](int gelis, QWidget *ust) -> QWidget * {
          auto *l = new YzOnerileri(QStringLiteral("F1"), {}, ust);
          // The arrival count goes into the object name, so a test can tell which arrival the list
          // was built for: gelis 1 gives "onay1".
          l->setObjectName(QStringLiteral("onay") + QString::number(gelis));
          return l;
        },
        [] { return false; }, [] {}, pencere.get());
    // Same grid cell as the page, so both fill the window. The overlay was created later and
    // therefore lies on top.
    g->addWidget(k, 0, 0);
    pencere->show();
    return k;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(kontrolSenaryosu());
    // The callback reads saat on each call, so a test that changes the member moves the time for
    // widgets that already exist.
    isletme_yz_ortak::saatAyarla([this] { return saat; });
  }
  // Runs before each test. The lock is global, so one left by an earlier test would otherwise
  // count as already set here.
  void init() {
    basSaati = QDateTime::currentMSecsSinceEpoch();
    saat = basSaati;
    ogretici::yzKilit().ayarla(std::nullopt);
  }
  // Runs after a failed test too. The summary goes first, so that none outlives the window, and
  // signing out comes last, when the widgets are gone.
  void cleanup() {
    if (auto *d = yz_kilit::ozetDiyalogu()) delete d;
    pencere.reset();
    ortam.cikis();
  }

  void isaretCizimi() {
    OnayIsareti i(48);
    // Drawn offscreen without a background: what lies outside the diamond stays clear.
    QImage g(48, 48, QImage::Format_ARGB32_Premultiplied);
    g.fill(Qt::transparent);
    // Empty flags leave out the window background and child widgets, which the default flags would
    // draw, so the image holds just what the mark paints itself.
    i.render(&g, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor amber = tema::renk(tema::Rol::uyari), yesil = tema::renk(tema::Rol::basariKoyu);
    QVERIFY(uzaklik(g.pixelColor(24, 24), yesil) < 30);
    QVERIFY(uzaklik(g.pixelColor(21, 21), tema::renk(tema::Rol::markaUstu)) < 30);
    // Compares two distances instead of asking for an exact colour: upper left must be nearer to
    // amber, lower right nearer to green.
    QVERIFY(uzaklik(g.pixelColor(16, 16), amber) < uzaklik(g.pixelColor(16, 16), yesil));
    QVERIFY(uzaklik(g.pixelColor(32, 32), yesil) < uzaklik(g.pixelColor(32, 32), amber));
    // The corner lies 23+23 = 46 steps from the centre, outside a diamond that reaches 24. The
    // sample at (16,16) is 8+8 = 16 steps away and so inside.
    QCOMPARE(g.pixelColor(1, 1).alpha(), 0);
  }

  // A new suggestion opens the half panel; "işaretle haber ver" leaves the
  // small mark, which lets a click beside it reach the page.
  void yeniOneriYarimPanel() {
    senaryo(Json::array());
    auto *k = katman();
    // The first read must end with an empty list, or the row added below could be taken for one
    // that was already waiting.
    QVERIFY(bekleYanitlar());
    QVERIFY(!k->panelAcik());
    // An insert made before the channels are joined would not reach the overlay.
    QVERIFY(ortam.kanallarKatildi());
    ortam.arka().gercekZamanliEkle(
        Json{{"tablo", "yz_oneriler"},
             {"tur", "INSERT"},
             {"kayit", oneriSatiri(21, "atama_kurali", j(R"({"maxPaketSayisi":3})"))}});
    // The suggestion is stored before this feed entry announces it, so a read started by the entry
    // finds the row.
    ortam.arka().gercekZamanliEkle(Json{{"tablo", Canli::tablo},
                                        {"tur", "INSERT"},
                                        {"kayit", {{"id", 1}, {"firma_kod", "F1"}, {"kanal", "yz"}}}});
    QVERIFY(bekleKosul([k] { return k->panelAcik(); }));
    QCOMPARE(k->gelis(), 1);
    QCOMPARE(k->panel()->width(), 500);
    // The list is created with the panel but loads later, so the wait covers both the missing list
    // and the unfinished read.
    QVERIFY(bekleKosul([k] { return k->liste() && qobject_cast<YzOnerileri *>(k->liste())->yuklendi(); }));
    QCOMPARE(k->liste()->objectName(), QStringLiteral("onay1"));
    QCOMPARE(k->ekranDugmesi()->text(), QStringLiteral("Bundan sonra ayrı ekran açma (işaretle haber ver)"));
    tikla(k->ekranDugmesi());
    // Checked without waiting: the panel closes on the click itself, and the write of the choice
    // is checked after the answers are in.
    QVERIFY(!k->panelAcik());
    QCOMPARE(k->isaret(), QStringLiteral("kucuk"));
    QVERIFY(bekleYanitlar());
    // Compares the whole body as text, so an extra field or another key order fails as well.
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("yz_onay_ekrani_ayarla")).back()["govde"]),
             QStringLiteral(R"({"f":"F1","ekran":"isaret"})"));
    QCOMPARE(k->isaretDugmesi()->findChild<QLabel *>(QStringLiteral("isaretYazisi"))->text(),
             QStringLiteral("1"));
    QSignalSpy tik(sayfaDugmesi, &QPushButton::clicked);
    tikla(sayfaDugmesi);
    QCOMPARE(tik.count(), 1);
    // Another new suggestion now shows the big mark only.
    ortam.arka().gercekZamanliEkle(Json{{"tablo", "yz_oneriler"},
                                        {"tur", "INSERT"},
                                        {"kayit", oneriSatiri(22, "otomatik_ac", j(R"({"uyum":80})"))}});
    ortam.arka().gercekZamanliEkle(Json{{"tablo", Canli::tablo},
                                        {"tur", "INSERT"},
                                        {"kayit", {{"id", 2}, {"firma_kod", "F1"}, {"kanal", "yz"}}}});
    QVERIFY(bekleKosul([k] { return k->isaret() == QLatin1String("buyuk"); }));
    QVERIFY(!k->panelAcik());
    // The arrival is counted although the panel stayed closed.
    QCOMPARE(k->gelis(), 2);
  }

  // Suggestions waiting at start show the small mark; the owner opens the
  // panel, corrects the courier message and approves: one write, one
  // decision, then list and mark are gone.
  void kuryeMesajiDuzeltilir() {
    senaryo(Json::array(
        {oneriSatiri(31, "kuryeye_mesaj", j(R"({"tel":"905551112233","kuryeNo":7,"metin":"Geciktin"})"))}));
    // The answer to the decision also sends the UPDATE that marks row 31 as "onaylandi". The list
    // and mark are expected to vanish after that event.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"yz_oneri_karari","bos":true,"gercek_zamanli":[{"tablo":"yz_oneriler",
      "tur":"UPDATE","kayit":{"id":31,"firma_kod":"F1","durum":"onaylandi"},"eski":{"id":31}}]})"));
    auto *k = katman();
    QVERIFY(bekleKosul([k] { return k->isaret() == QLatin1String("kucuk") && k->isaretDugmesi(); }));
    QVERIFY(!k->panelAcik());
    tikla(k->isaretDugmesi());
    QVERIFY(k->panelAcik());
    auto *l = qobject_cast<YzOnerileri *>(k->liste());
    QVERIFY(bekleKosul([l] { return l->yuklendi(); }));
    auto *d = l->mesajDuzenleyici(31);
    QVERIFY(d);
    QCOMPARE(d->toPlainText(), QStringLiteral("Geciktin"));
    // The blanks around the text are deliberate: the stored message must be "Neredesin?" without
    // them.
    d->setPlainText(QStringLiteral("  Neredesin? "));
    // Empties the request log just before the click, so the counts below cover the approval alone.
    ortam.arka().istekleriTemizle();
    tikla(l->kart(31)->findChild<QPushButton *>(QStringLiteral("onayla")));
    QVERIFY(bekleKosul([k] { return !k->panelAcik() && k->isaret().isEmpty() && !k->isVisible(); }));
    const Json yazilan = ortam.cagrilar(QStringLiteral("web_yaz"));
    QCOMPARE(int(yazilan.size()), 1);
    // The path is built from the phone number in "tel", not from kuryeNo 7.
    const Json mesaj = ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/905551112233/mesaj"));
    QCOMPARE(json::metin(mesaj["metin"]), QStringLiteral("Neredesin?"));
    // Exact equality works because saat has not moved: the message is stamped with the screens'
    // clock.
    QCOMPARE(mesaj["zaman"].get<qint64>(), basSaati);
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("yz_oneri_karari")).size()), 1);
  }

  // "tam" locks at once; a click within the guard is ignored, the next shows
  // the summary; "Tam kontrolde devam" closes it and keeps the level.
  void tamKilitler() {
    senaryo(Json::array());
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    auto *g = new QGridLayout(pencere.get());
    auto *kd = new YzKademeDugmesi(QStringLiteral("F1"), pencere.get());
    g->addWidget(kd, 0, 0, Qt::AlignTop);
    auto *kilit = new YzKilitEkrani(QStringLiteral("F1"), pencere.get());
    g->addWidget(kilit, 0, 0);
    pencere->show();
    // Wait for the first read to report "kapali", so that the lock seen later can only come from
    // the click on "tam".
    QVERIFY(bekleKosul([kd] { return kd->seviye() == QStringLiteral("kapali"); }));
    Json durum = j(R"({"acik":true,"seviye":"tam","sonOzet":"2 paket atandı","islemler":[]})");
    // The times are filled in here because they depend on basSaati, which the fixed text above
    // cannot hold.
    durum["baslangic"] = basSaati;
    durum["islemler"] = Json::array(
        {Json{{"id", 1}, {"tur", "basladi"}, {"zaman", basSaati}, {"aciklama", "başladı"}},
         Json{{"id", 2}, {"tur", "paket_ata"}, {"zaman", basSaati + 10}, {"aciklama", "P1 Ali"}},
         Json{{"id", 3}, {"tur", "paket_ata"}, {"zaman", basSaati + 20}, {"aciklama", "P2 Ali"}}});
    // The nested answer replaces the status that otomatik_durumum gives once the level has been
    // written. Until then the switch keeps reading "kapali".
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"},
        {"ad", "otomatik_seviye"},
        {"bos", true},
        {"sonra",
         {{"cevaplar", Json::array({Json{{"tur", "rpc"}, {"ad", "otomatik_durumum"}, {"cevap", durum}}})}}}});
    tikla(kd->secim(QStringLiteral("tam")));
    QVERIFY(bekleKosul([] { return ogretici::yzKilit().deger().has_value(); }));
    // The lock holds the start of the run. Here that equals the clock; anahtarIlkOkumada uses a
    // start two hours back to tell the two apart.
    QCOMPARE(*ogretici::yzKilit().deger(), basSaati);
    QVERIFY(kilit->isVisible());
    QVERIFY(bekleKosul([kilit] { return kilit->sonIslem().has_value(); }));
    QVERIFY(kilit->sonIslemEtiketi()->text().endsWith(QStringLiteral(": P2 Ali")));
    // Within the guard after the last drawing.
    saat += YzKilitEkrani::korumaMs() - 1;
    tikla(kilit);
    QVERIFY(ogretici::yzKilit().deger().has_value());
    saat += 1;
    tikla(kilit);
    QVERIFY(!ogretici::yzKilit().deger());
    QVERIFY(bekleKosul([] { return yz_kilit::ozetDiyalogu() && yz_kilit::ozetDiyalogu()->isVisible(); }));
    QDialog *d = yz_kilit::ozetDiyalogu();
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("ozetMetni"))->text(), QStringLiteral("2 paket atandı"));
    const auto cipler = d->findChildren<QLabel *>(QStringLiteral("sayimCipi"));
    // The two "paket_ata" entries share one chip with the count 2, and "basladi" gets none. The
    // list below still shows both operations singly.
    QCOMPARE(cipler.size(), 1);
    QCOMPARE(cipler[0]->text(), QStringLiteral("Paket atama: <b>2</b>"));
    QCOMPARE(d->findChildren<QLabel *>(QStringLiteral("ozetIslemi")).size(), 2);
    tikla(d->findChild<QPushButton *>(QStringLiteral("devam")));
    QVERIFY(bekleKosul([] { return !yz_kilit::ozetDiyalogu(); }));
    QVERIFY(!ogretici::yzKilit().deger());
  }

  // A failed take-over keeps the summary open with the failure; the next
  // try that goes through closes it.
  void devralmaBasarisiz() {
    Json durum = j(R"({"acik":true,"seviye":"tam","islemler":[]})");
    senaryo(Json::array());
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "otomatik_durumum"}, {"cevap", durum}});
    // "adet": 1 limits the failure to one call. The later check looks for the message without its
    // "YZ: " prefix.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"otomatik_ayarla","adet":1,"hata":{"message":"YZ: şu an kapatılamadı"}})"));
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    auto *g = new QGridLayout(pencere.get());
    auto *kilit = new YzKilitEkrani(QStringLiteral("F1"), pencere.get());
    g->addWidget(kilit, 0, 0);
    pencere->show();
    // Sets the lock directly, as this window has no switch that could do it.
    ogretici::yzKilit().ayarla(basSaati);
    saat += YzKilitEkrani::korumaMs();
    // The counter is global and keeps its value between tests, so the check compares the
    // difference, not a fixed number.
    const int degisti = ogretici::yzDegisti().deger();
    // The space key must unlock just as a click does, and the guard has to be over for it too.
    QTest::keyClick(kilit, Qt::Key_Space);
    QVERIFY(bekleKosul([] { return yz_kilit::ozetDiyalogu() && yz_kilit::ozetDiyalogu()->isVisible(); }));
    QDialog *d = yz_kilit::ozetDiyalogu();
    tikla(d->findChild<QPushButton *>(QStringLiteral("devral")));
    auto *hata = d->findChild<QLabel *>(QStringLiteral("ozetHatasi"));
    QVERIFY(bekleKosul([hata] { return hata->isVisible(); }));
    QVERIFY(hata->text().contains(QStringLiteral("şu an kapatılamadı")));
    QVERIFY(d->isVisible());
    // Even the failed attempt raises the counter by one.
    QCOMPARE(ogretici::yzDegisti().deger(), degisti + 1);
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"otomatik_ayarla","cevap":{"acik":false}})"));
    tikla(d->findChild<QPushButton *>(QStringLiteral("devral")));
    QVERIFY(bekleKosul([] { return !yz_kilit::ozetDiyalogu(); }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("otomatik_ayarla")).back()["govde"]),
             QStringLiteral(R"({"f":"F1","acik":false})"));
  }

  // The switch's first read that finds "tam" locks since the run's start.
  void anahtarIlkOkumada() {
    senaryo(Json::array());
    // No "seviye" here: an open status without a level counts as "tam".
    Json durum = j(R"({"acik":true})");
    // 7,200,000 ms is two hours, so a lock stamped with the current time would fail the check.
    durum["baslangic"] = basSaati - 7200000;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "otomatik_durumum"}, {"cevap", durum}});
    pencere = std::make_unique<QWidget>();
    auto *a = new AsistanAnahtari(QStringLiteral("F1"), pencere.get());
    QVERIFY(bekleKosul([a] { return !a->ilkOkumaBekliyor(); }));
    // value_or(0) turns a missing lock into a plain mismatch instead of reading an empty optional.
    QCOMPARE(ogretici::yzKilit().deger().value_or(0), basSaati - 7200000);
    ogretici::yzKilit().ayarla(std::nullopt);
    // The second read gets the same "tam" answer and must not lock again, or an owner who had just
    // unlocked would be shut out by the next read.
    bekle(a->oku());
    QVERIFY(!ogretici::yzKilit().deger());
  }
};

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TstYzKontrol)
#include "tst_yz_kontrol.moc"
