// The order board against the stand-in: the finished-order rule, the
// filters, the texts of a row, the ready countdown and the reservation
// window as tables of cases; then the page itself, offscreen, with a café
// scenario: the reads, the rows and the fold, the change feed, and automatic
// printing counted in the jobs of a private CUPS spooler.
#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtTest>

#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/tekerlek_kurali.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "siparis/hazir_dugmesi.h"
#include "siparis/kasa_num.h"
#include "siparis/platform_kontrolleri.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis/siparis_karti.h"
#include "siparis/siparis_restoran_kasa.h"
#include "siparis/siparisler.h"
#include "siparis/telefon_dugmesi.h"
#include "siparis/yazici_dugmesi.h"
#include "tema/tema.h"
#include "tst_yazici_cupsd.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/para.h"

using destek::j;

namespace {

// Literal instants further down are offsets from this value, so they must move with it. For
// example, hazirHedef 1765800125000 lies 125 seconds ahead and reads "2:05", and the call that
// starts at 1765799990000 began 10 seconds before it.
constexpr qint64 simdiMs = 1765800000000;  // the test's fixed clock

// Builds an unpaid table order of 100, placed a minute before the fixed clock, then lays the keys
// of ek over it. The merge is one level deep: a "musteri" in ek replaces the whole value instead
// of joining it. ek has to be the text of a JSON object; the default "{}" changes nothing. There
// is no "kalemler" by default, so such an order has no lines to sum up.
Json siparis(qint64 id, const char *ek = "{}") {
  Json s = {{"id", id}, {"durum", "masada"}, {"kaynak", "site"}, {"zaman", simdiMs - 60000}, {"toplam", 100}};
  const Json e = Json::parse(ek);
  for (auto it = e.begin(); it != e.end(); ++it) s[it.key()] = it.value();
  return s;
}

// The answers that hold unless a test replaces one by name with cevapAyarla. Several are shaped
// for one check: only M1 has a bill total, M2 has no "hesap" and M3 an empty one; the first call
// has ten transcript lines, so that cutting it to the last six shows; and the middle item of
// "yz-asistan" has a text id that must be left out.
Json kafe() {
  return j(R"({"rpc": {
    "isletme_profilim": {"cevap": {"profil": "kafe"}},
    "siparislerim": {"cevap": []},
    "masalarim": {"cevap": {"masalar": [
      {"id": 1, "ad": "M1", "alan": "Bahçe", "hesap": {"toplam": 250}},
      {"id": 2, "ad": "M2", "alan": "Salon"},
      {"id": 3, "ad": "M3", "hesap": {}}]}},
    "rezerve_listesi": {"cevap": []},
    "siparis_otomatik_havuz_durumu": {"cevap": true},
    "hazirlik_ayari": {"cevap": {"hazirlikDk": 18, "tabanDk": 12, "ortalama": 16}},
    "baglantilarim": {"cevap": []},
    "siparis_hazir": {"cevap": true},
    "hazirlik_onerisi": {"cevap": {"olcum": 40, "ortalama": 14, "tabanDk": 12}},
    "hazirlik_tabani_yaz": {"bos": true},
    "aramalarim": {"cevap": [
      {"id": 31, "durum": "caliyor", "baslangic": 1765799990000, "arayan": "0532 1",
       "dokum": [{"kim":"yz","metin":"1"},{"kim":"musteri","metin":"2"},{"kim":"yz","metin":"3"},{"kim":"musteri","metin":"4"},
                 {"kim":"yonetici","metin":"5"},{"kim":"yz","metin":"6"},{"kim":"musteri","metin":"7"},{"kim":"yz","metin":"8"},
                 {"kim":"musteri","metin":"9"},{"kim":"yz","metin":"10"}]},
      {"id": 32, "durum": "yonetici", "baslangic": 1765799900000},
      {"id": 30, "durum": "bitti", "baslangic": 1765799000000}]}
  }, "fonksiyonlar": {
    "baglanti": {"cevap": {}},
    "yz-asistan": {"cevap": {"kalemler": [{"urunId": 7, "ad": "Tost", "adet": 2}, {"urunId": "x", "ad": "Çay"},
                                          {"urunId": 9, "ad": "Ayran"}], "eslesmeyen": ["mor lahana"]}}
  }, "tablolar": {"firma_degisiklikleri": []}})");
}

// A main device, with every button, for as long as it lives.
struct AnaCihaz {
  // Filled by its member initialiser, which runs before the constructor body, so it holds the
  // permission as it was before the body sets the new one. The destructor puts it back even when a
  // failed QVERIFY leaves the test early.
  std::optional<Json> once = cihaz_yetkisi::cihazYetkisi().deger();
  AnaCihaz() { cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})")); }
  ~AnaCihaz() { cihaz_yetkisi::cihazYetkisi().ayarla(once); }
};

// Finds a dialog by object name among the top-level windows, and only while it is visible. A
// closed dialog that has not been deleted yet therefore counts as gone, which lets the tests poll
// the same call for opening and for closing.
QDialog *acikDiyalog(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

}  // namespace

class TstSiparisler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Declared before fisDepo_ because members are destroyed in reverse order: the store goes first,
  // and the directory that holds its file is removed after it.
  QTemporaryDir dizin_;
  std::unique_ptr<Tercihler> fisDepo_;
  OzelCups cups_;
  // Stays false when cupsd is not installed or does not start. The tests that count jobs or ask
  // for the printer's state then skip themselves, and the others run as usual.
  bool cupsVar_ = false;
  // The pages read the time through a lambda over this field. A test moves time by adding to it
  // and calling saniye(), with no real waiting.
  qint64 saat_ = simdiMs;
  // The business profile is read once per code for the run: a test with a
  // profile of its own uses a code of its own.
  QString kod_ = QStringLiteral("KAFE01");

  // The clock lambda keeps a pointer to this fixture, so a page made from these options must not
  // outlive the test object. Each page is owned by its test function, which sees to that.
  SiparislerSayfasi::Secenekler secenekler(bool gomulu = false) {
    SiparislerSayfasi::Secenekler s;
    s.kod = kod_;
    s.ad = QStringLiteral("Köşe Kafe");
    s.gomulu = gomulu;
    s.saat = [this] { return saat_; };
    // The periodic reads stay out of the way; the tests read on purpose.
    s.okumaAraligi = std::chrono::hours(1);
    s.rezervasyonAraligi = std::chrono::hours(1);
    s.cizimAraligi = std::chrono::hours(1);
    return s;
  }
  // Shows the page at a fixed size, so row geometry and visibility mean something. Opening it
  // starts the first read by itself; okumaHatasiOncekiniKorur relies on this when it counts three
  // reads after two calls of oku().
  std::unique_ptr<SiparislerSayfasi> sayfa(bool gomulu = false) {
    auto p = std::make_unique<SiparislerSayfasi>(secenekler(gomulu));
    p->resize(1100, 800);
    p->show();
    return p;
  }
  // Sets only what later reads will receive; a page already open learns nothing until oku() or a
  // change event makes it read. The method shares its name with the namespace siparisler, which
  // still works inside this class because a name in front of "::" is looked up among namespaces
  // and types only.
  void siparisler(const Json &liste) {
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "siparislerim"}, {"cevap", liste}});
  }
  // Counts the order reads that the backend has recorded, so a test can show that a redraw did not
  // cause one.
  static int okumaSayisi(OturumluOrtam &o) {
    return static_cast<int>(o.cagrilar(QStringLiteral("siparislerim")).size());
  }
  // Waits until the page has applied a read of these ids.
  static bool uyguladi(SiparislerSayfasi &p, const QSet<qint64> &idler) {
    // bilinen_ is empty until a first read has been applied, and it covers waiting and finished
    // orders as well as open ones. The comparison is exact. It is true at once if the ids have not
    // changed, so a test that reads the same ids again has to wait on bitenOkuma_ and okumaSirasi_
    // instead.
    return bekleKosul([&] { return p.bilinen_ && *p.bilinen_ == idler; });
  }
  // Collects the summary text of each row in layout order. Hidden widgets are passed over, because
  // a replaced row can remain hidden until it is deleted. isHidden() looks at the widget's own
  // flag, so rows inside a folded parent still count. Each remaining widget needs a label named
  // "ozet", as the result of findChild is used directly.
  static QStringList satirOzetleri(SiparislerSayfasi &p, QVBoxLayout *kutu) {
    QStringList l;
    for (int i = 0; i < kutu->count(); ++i)
      if (auto *w = kutu->itemAt(i)->widget(); w && !w->isHidden())
        l << w->findChild<QLabel *>(QStringLiteral("ozet"))->text();
    Q_UNUSED(p);
    return l;
  }
  // Asks for jobs of all users and in every state, finished ones included. A job that has already
  // been printed therefore still counts, and the tests compare against a number taken at their
  // start instead of against zero.
  int isSayisi() {
    cups_job_t *isler = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, "Fis", 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, isler);
    return n;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kafe());
    QVERIFY(dizin_.isValid());
    // The store is built here because its path needs the temporary directory. fis::depoAyarla
    // receives a plain pointer while the fixture keeps ownership, so the store has to live until
    // cleanupTestCase takes that pointer back.
    fisDepo_ = std::make_unique<Tercihler>(dizin_.filePath(QStringLiteral("fis.json")));
    fis::depoAyarla(fisDepo_.get());
    // A missing or unstartable cupsd is not a failure of the run. Once the spooler does run,
    // though, a failing lpadmin is one, since the printing tests need the queue.
    if (OzelCups::kurulu() && cups_.baslat()) {
      const QString cikti = QStringLiteral("file://") + cups_.yol(QStringLiteral("fis.bin"));
      // "-E" stands after "-p" on purpose: there it enables the queue and lets it accept jobs,
      // while in front of the destination it would ask for encryption. The raw queue passes the
      // bytes on unfiltered to a file in the spooler's own directory.
      QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "Fis", "-E", "-v", cikti, "-m", "raw"}));
      cupsVar_ = true;
    }
  }
  void cleanupTestCase() {
    // Withdraws the pointer while the store still exists; the store itself is destroyed only with
    // the fixture.
    fis::depoAyarla(nullptr);
    cups_.durdur();
  }
  // Runs before each test function and before each row of a data table. Automatic printing starts
  // switched off, so a test that counts prints has to turn it on before it opens its page.
  void init() {
    kod_ = QStringLiteral("KAFE01");
    ortam_.sifirla();
    saat_ = simdiMs;
    fisDepo_->yaz(QStringLiteral("fisYazici"), "Fis");
    fisDepo_->yaz(QStringLiteral("fisYolu"), "escpos");
    fisDepo_->yaz(QStringLiteral("fisOtomatik"), false);
  }

  // ---------------------------------------------------------------- rules
  void bitti_data() {
    // What finishes an order depends on where it stands. At a table it is the payment, for pick-up
    // the collection and not the payment, for delivery only the state of the parcel. Cancelled and
    // rejected orders are finished outright. A waiting order or an unknown state stays open even
    // when paid, so nothing drops off the board by mistake.
    QTest::addColumn<QString>("ek");
    QTest::addColumn<bool>("bitti");
    QTest::newRow("iptal") << R"({"durum":"iptal"})" << true;
    QTest::newRow("reddedildi") << R"({"durum":"reddedildi"})" << true;
    QTest::newRow("masada ödenmiş") << R"({"durum":"masada","odendi":1})" << true;
    // The time of 0 makes the order extremely old, and it still counts as open: age does not
    // finish an unpaid order.
    QTest::newRow("masada ödenmemiş") << R"({"durum":"masada","zaman":0})" << false;
    QTest::newRow("gelal teslim alınmış") << R"({"durum":"gelal","teslimAlindi":5})" << true;
    QTest::newRow("gelal ödenmiş ama alınmamış") << R"({"durum":"gelal","odendi":5})" << false;
    QTest::newRow("paket teslim") << R"({"durum":"pakette","paketDurum":"teslimEdildi"})" << true;
    QTest::newRow("paket iptal") << R"({"durum":"pakette","paketDurum":"iptalEdildi"})" << true;
    QTest::newRow("paket yolda") << R"({"durum":"pakette","paketDurum":"yolda"})" << false;
    QTest::newRow("paket havuzda") << R"({"durum":"pakette","paketDurum":"havuzda"})" << false;
    QTest::newRow("bekliyor ödenmiş") << R"({"durum":"bekliyor","odendi":1})" << false;
    QTest::newRow("bilinmeyen durum") << R"({"durum":"baska","odendi":1})" << false;
  }
  void bitti() {
    QFETCH(QString, ek);
    QFETCH(bool, bitti);
    QCOMPARE(siparisler::bitti(siparis(1, ek.toUtf8().constData())), bitti);
  }

  // An id is cut to a whole number, so 12.9 gives 12, but a text or a missing id throws instead of
  // becoming some default. Times are more lenient about absence: null reads as 0, while a text
  // throws as well.
  void numara() {
    QCOMPARE(siparisler::id(j(R"({"id": 12.9})")), 12);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, siparisler::id(j(R"({"id": "12"})")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, siparisler::id(j(R"({})")));
    QCOMPARE(siparisler::ms(Json()), 0.0);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, siparisler::ms(Json("5")));
  }

  // The labels follow an order of precedence. A waiter's name wins over everything, the
  // reservation mark comes next, and only then does the source itself count. The first row sets
  // waiter and reservation together to hold that order in place.
  void kaynak_data() {
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("garson her kaynakta")
        << R"({"kaynak":"elle","musteri":{"garson":"Ali","rezervasyon":true}})"
        << "Garson: Ali";
    QTest::newRow("rezervasyon") << R"({"kaynak":"site","musteri":{"rezervasyon":true}})"
                                 << "Rezervasyon";
    QTest::newRow("masa qr") << R"({"kaynak":"masa"})"
                             << "Masa QR";
    QTest::newRow("elle kasa") << R"({"kaynak":"elle"})"
                               << "Kasa";
    QTest::newRow("tablodan") << R"({"kaynak":"kendi_site"})"
                              << "Web siteniz";
    QTest::newRow("api") << R"({"kaynak":"api"})"
                         << "Kasa programı";
    // A source the table does not know is shown as it came, so a new kind of order still has a
    // label on the board.
    QTest::newRow("tabloda yok") << R"({"kaynak":"fax"})"
                                 << "fax";
  }
  void kaynak() {
    QFETCH(QString, ek);
    QFETCH(QString, etiket);
    QCOMPARE(siparisler::kaynak(siparis(1, ek.toUtf8().constData())), etiket);
  }

  void metinler_data() {
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("gecmis");
    QTest::addColumn<QString>("ozet");
    // The same count of 1 reads differently by state. At a table it announces the customer's
    // second order, while the delivery in the next row, with a telephone and also a count of 1,
    // reads as a new customer.
    QTest::newRow("tanidik masada ikinci")
        << R"({"durum":"masada","tanidik":1,"kalemler":[{"adet":2,"ad":"Çay"}]})"
        << "masada"
        << " · tanıdık müşteri (2. sipariş)"
        << "2x Çay";
    QTest::newRow("tanidik pakette yeni") << R"({"durum":"pakette","tanidik":1,"musteri":{"telefon":"5"}})"
                                          << "havuzda"
                                          << " · yeni müşteri"
                                          << "—";
    QTest::newRow("telefonsuz") << R"({"durum":"gelal","metin":"iki tost"})"
                                << "Gel-Al · gelip alınacak"
                                << ""
                                << "iki tost";
    // For a delivery the parcel's state takes over from the order's. Without one the text falls
    // back to "havuzda", as in the row above, and an unknown one is shown unchanged, as in the row
    // below.
    QTest::newRow("paket durumu onde") << R"({"durum":"pakette","paketDurum":"yolda"})"
                                       << "kuryede, yolda"
                                       << ""
                                       << "—";
    QTest::newRow("bilinmeyen paket durumu") << R"({"durum":"pakette","paketDurum":"kayip"})"
                                             << "kayip"
                                             << ""
                                             << "—";
    QTest::newRow("onay bekliyor") << R"({"durum":"bekliyor"})"
                                   << "onay bekliyor"
                                   << ""
                                   << "—";
    QTest::newRow("iptal silindi") << R"({"durum":"iptal"})"
                                   << "silindi"
                                   << ""
                                   << "—";
    // A purchase replaces the line summary with a prefix and its description. The prefix is the
    // platform's name or, without one, "Alım". The next row leaves out the description instead,
    // and the prefix then stands with nothing behind the colon.
    QTest::newRow("platformsuz alim") << R"({"tur":"alim","alimAciklama":"10 kg un"})"
                                      << "masada"
                                      << ""
                                      << "Alım: 10 kg un";
    QTest::newRow("alim") << R"({"tur":"alim","alimPlatformu":"Getir"})"
                          << "masada"
                          << ""
                          << "Getir: ";
  }
  // Each row is checked against three functions at once, so a change to one text rule shows up
  // beside the two that should have stayed the same.
  void metinler() {
    QFETCH(QString, ek);
    const Json s = siparis(1, ek.toUtf8().constData());
    QTEST(siparisler::durumEtiketi(s), "durum");
    QTEST(siparisler::musteriGecmisi(s), "gecmis");
    QTEST(siparisler::ozet(s), "ozet");
  }

  // Of the four entries the plain text is dropped, which leaves three. The entry with no reasons
  // still counts among them but adds nothing to the list of warnings. The number 3 is turned into
  // text, and the reason of the solved entry stays out of the open warnings.
  void mutfak() {
    const Json s = j(R"({"mutfakUyarilari": [
      {"nedenler": ["Domates yok", 3]}, "bozuk", {"nedenler": []},
      {"nedenler": ["Soğuk"], "cozuldu": 1}]})");
    QCOMPARE(siparisler::mutfakUyarisi(s), (QStringList{"Domates yok", "3"}));
    QCOMPARE(siparisler::mutfakCozulen(s).size(), size_t(1));
    QCOMPARE(siparisler::mutfakUyarilari(s).size(), size_t(3));
  }

  // The expected numbers are positions in the list, not order ids: position 0 is order 1, and
  // position 6 is the paid order 7.
  void suzgecler_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<int>("masa");  // 0: none
    QTest::addColumn<QList<int>>("acik");
    QTest::addColumn<QList<int>>("biten");
    QTest::newRow("hepsi") << "" << 0 << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{6};
    QTest::newRow("masa") << "masa" << 0 << QList<int>{0, 1} << QList<int>{6};
    QTest::newRow("dis") << "dis" << 0 << QList<int>{2, 3} << QList<int>{};
    QTest::newRow("gelal") << "gelal" << 0 << QList<int>{4} << QList<int>{};
    QTest::newRow("rezerve") << "rezerve" << 0 << QList<int>{5} << QList<int>{};
    // With a table chosen, its paid order is in neither list. Order 7 also belongs to table 1 and
    // would be at position 6, yet the finished list is empty.
    QTest::newRow("masa 1 açık olanlar") << "" << 1 << QList<int>{0} << QList<int>{};
  }
  void suzgecler() {
    // Several records carry signs that compete. Order 2 is marked both as without a table and as
    // pick-up, and while waiting it goes with the tables. Order 5 has an address but its state
    // makes it pick-up. Order 4 is waiting, and its address alone puts it with the deliveries.
    const Json liste = j(R"([
      {"id":1,"durum":"masada","masa":"M1","masaId":1},
      {"id":2,"durum":"bekliyor","masasiz":true,"gelal":true},
      {"id":3,"durum":"pakette","paketDurum":"yolda"},
      {"id":4,"durum":"bekliyor","musteri":{"adres":"Moda"}},
      {"id":5,"durum":"gelal","gelal":true,"musteri":{"adres":"Moda"}},
      {"id":6,"durum":"bekliyor","rezerveZamani":5},
      {"id":7,"durum":"masada","masa":"M1","masaId":1,"odendi":3}])");
    QFETCH(QString, tur);
    QFETCH(int, masa);
    // The table column uses 0 for "no table"; it becomes nullopt here, as ayir takes the absence
    // of a filter as an empty optional and not as a number.
    const auto a = siparisler::ayir(liste, masa ? std::optional<qint64>(masa) : std::nullopt, tur);
    QTEST(a.acik, "acik");
    QTEST(a.biten, "biten");
  }

  // The upper edge of the window is open. A reservation exactly one hour ahead (position 0) is
  // left out, and one a millisecond nearer (position 1) is in. One that is two hours overdue
  // stays, and so does one with no time at all. The results are positions in the list, also when a
  // table narrows them.
  void rezervasyonPenceresi() {
    const qint64 t = simdiMs;
    const Json r = Json::array({{{"zaman", t + 3600000}, {"masaId", 1}},
                                {{"zaman", t + 3599999}, {"masaId", 1}},
                                {{"zaman", t - 7200000}, {"masaId", 2}},
                                {{"masaId", 2}}});
    QCOMPARE(siparisler::yakinRezervasyonlar(r, t, std::nullopt), (QList<int>{1, 2, 3}));
    QCOMPARE(siparisler::yakinRezervasyonlar(r, t, 2), (QList<int>{2, 3}));
    using siparisler::detail::RezervasyonSatiri;
    // Ten seconds ahead reads as one minute and not as zero. Below, 90 seconds past is a minute
    // and a half and reads as two.
    QCOMPARE(RezervasyonSatiri::zamanlama(Json{{"zaman", t + 10000}}, t), QStringLiteral("   1 dk sonra"));
    QCOMPARE(RezervasyonSatiri::zamanlama(Json{{"zaman", t - 90000}}, t),
             QStringLiteral("   ⚠ saati geçti (2 dk)"));
    QCOMPARE(RezervasyonSatiri::zamanlama(Json{{"zaman", t + 40 * 60000}}, t),
             QStringLiteral("   40 dk sonra"));
  }

  // The text and the role change at different moments. The role turns from far to near between 125
  // and 119 seconds left. Just after the target only "Hazır" stands. At 60 seconds over, the text
  // begins to count, but the role becomes late one second later, at 61. The minus in these texts
  // is the typographic sign, not a hyphen.
  void hazirSayaci_data() {
    QTest::addColumn<int>("saniye");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("rol");
    QTest::newRow("+125") << 125 << "⏱ 2:05" << int(tema::OgeRolu::sayimUzak);
    QTest::newRow("+119") << 119 << "⏱ 1:59" << int(tema::OgeRolu::sayimYakin);
    QTest::newRow("-30") << -30 << "Hazır" << int(tema::OgeRolu::sayimZamani);
    QTest::newRow("-60") << -60 << "Hazır · −1:00" << int(tema::OgeRolu::sayimZamani);
    QTest::newRow("-61") << -61 << "Hazır · −1:01" << int(tema::OgeRolu::sayimGecikti);
  }
  void hazirSayaci() {
    QFETCH(int, saniye);
    const Json s = {{"id", 1}, {"durum", "masada"}, {"hazirHedef", simdiMs + qint64(saniye) * 1000}};
    const auto g = HazirDugmesi::gorunum(s, simdiMs);
    QCOMPARE(g.tur, HazirDugmesi::Tur::geriSayim);
    QTEST(g.metin, "metin");
    QTEST(int(g.rol), "rol");
    QCOMPARE(g.ipucu, QStringLiteral("Hazır olunca basın"));
  }
  // A cancelled order shows its state even though it still has a target time, and an order without
  // a target shows no button content. hazirBas of 0 is a valid start, not a missing one: 750000 ms
  // is 12.5 minutes, which the tooltip rounds to 13.
  void hazirDigerleri() {
    QCOMPARE(HazirDugmesi::gorunum(j(R"({"durum":"iptal","hazirHedef":1})"), 0).metin,
             QStringLiteral("silindi"));
    QCOMPARE(HazirDugmesi::gorunum(j(R"({"durum":"masada"})"), 0).tur, HazirDugmesi::Tur::bos);
    const auto h = HazirDugmesi::gorunum(j(R"({"durum":"masada","hazirBas":0,"hazirZamani":750000})"), 0);
    QCOMPARE(h.metin, QStringLiteral("✓ hazır"));
    QCOMPARE(h.ipucu, QStringLiteral("13 dk'da hazırlandı"));
  }
  // Instants no date can hold (they come from the backend as reals) show as
  // missing: no countdown, no preparation time, the clock of instant 0.
  void okunamayanZamanlar_data() {
    QTest::addColumn<double>("ms");
    QTest::newRow("kocaman") << 1e300;
    QTest::newRow("eksi kocaman") << -1e300;
    // One more than the largest signed 64-bit value, so a plain conversion to qint64 would not be
    // defined. A double holds this number exactly, which makes it the tightest case on that side.
    QTest::newRow("2^63") << 9223372036854775808.0;
    // This one does fit into 64 bits and is refused all the same, so a check of the integer range
    // alone would not be enough.
    QTest::newRow("tarih sınırı ötesi") << 8.7e15;
  }
  void okunamayanZamanlar() {
    QFETCH(double, ms);
    QCOMPARE(HazirDugmesi::gorunum(Json{{"durum", "masada"}, {"hazirHedef", ms}}, simdiMs).tur,
             HazirDugmesi::Tur::bos);
    // Start and end are both unreadable here, with opposite signs. The order still counts as ready
    // because the fields are present; only the preparation time disappears from the tooltip.
    const auto h =
        HazirDugmesi::gorunum(Json{{"durum", "masada"}, {"hazirBas", -ms}, {"hazirZamani", ms}}, simdiMs);
    QCOMPARE(h.metin, QStringLiteral("✓ hazır"));
    QCOMPARE(h.ipucu, QString());
    QCOMPARE(siparisler::saat(Json(ms)), siparisler::saat(Json(0)));
    using siparisler::detail::RezervasyonSatiri;
    QCOMPARE(RezervasyonSatiri::zamanlama(Json{{"zaman", ms}}, simdiMs),
             RezervasyonSatiri::zamanlama(Json{{"zaman", 0}}, simdiMs));
  }

  // A call rings only if it is still running and its id was not in the previous read. The first
  // read stays silent even with a ringing call in it, so opening the page does not announce old
  // calls. A known call that changes its state does not ring again either.
  void telefonSesi_data() {
    QTest::addColumn<QString>("aramalar");
    QTest::addColumn<QList<qint64>>("bilinen");  // {-1}: first read
    QTest::addColumn<bool>("calar");
    QTest::newRow("ilk okuma") << R"([{"id":1,"durum":"caliyor"},{"id":2,"durum":"yz"}])" << QList<qint64>{-1}
                               << false;
    QTest::newRow("yeni arama") << R"([{"id":1,"durum":"caliyor"},{"id":3,"durum":"caliyor"}])"
                                << QList<qint64>{1} << true;
    QTest::newRow("bitmiş gelen") << R"([{"id":4,"durum":"bitti"}])" << QList<qint64>{1} << false;
    QTest::newRow("bilinen geri döndü") << R"([{"id":1,"durum":"yz"}])" << QList<qint64>{1} << false;
  }
  void telefonSesi() {
    QFETCH(QString, aramalar);
    QFETCH(QList<qint64>, bilinen);
    std::optional<QSet<qint64>> b;
    // The list {-1} stands for "nothing read yet" and becomes an empty optional. That state
    // differs from a known but empty set of calls, and a plain list could not express it.
    if (bilinen != QList<qint64>{-1}) b = QSet<qint64>(bilinen.begin(), bilinen.end());
    QTEST(TelefonDugmesi::calmali(Json::parse(aramalar.toStdString()), b), "calar");
  }

  // ---------------------------------------------------------------- the page
  void sayfaSatirlari() {
    Json liste = Json::array();
    liste.push_back(
        siparis(1, R"({"durum":"bekliyor","kaynak":"whatsapp","kalemler":[{"adet":1,"ad":"Tost"}]})"));
    liste.push_back(siparis(
        2, R"({"masa":"M1","masaId":1,"kalemler":[{"adet":2,"ad":"Çay"}],"hazirHedef":1765800125000})"));
    liste.push_back(siparis(3, R"({"durum":"iptal"})"));
    liste.push_back(siparis(4, R"({"masa":"M2","masaId":2,"odendi":1,"odeme":"Nakit"})"));
    siparisler(liste);
    ortam_.arka().cevapAyarla({{"tur", "rpc"},
                               {"ad", "rezerve_listesi"},
                               {"cevap", Json::array({{{"zaman", simdiMs + 1800000},
                                                       {"masa", "M2"},
                                                       {"masaId", 2},
                                                       {"ad", "Ayşe"},
                                                       {"kisi", 4}}})}});
    auto p = sayfa();
    // The answer cannot have arrived yet, because no events have been handled since show(). This
    // is the one moment at which the loading text can be seen reliably.
    QCOMPARE(p->okumaDurumu_->metin(), QStringLiteral("Yükleniyor…"));
    QVERIFY(uyguladi(*p, {1, 2, 3, 4}));
    // The heading counts all four orders, including the cancelled one and the paid one that are
    // folded away below.
    QCOMPARE(p->baslik_->text(), QStringLiteral("Bugünkü siparişler (4)"));
    QCOMPARE(p->okumaDurumu_->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(p->okumaDurumu_->isHidden());
    QCOMPARE(satirOzetleri(*p, p->acikKutusu_), (QStringList{"1x Tost", "2x Çay"}));
    // The waiting order stands on top as its approval card too.
    QCOMPARE(p->onayKartlari_.size(), 1);
    QCOMPARE(p->onayKartlari_.begin().key(), QStringLiteral("1--1"));
    // The finished ones are folded away.
    QVERIFY(p->bitenler_->isHidden());
    QVERIFY(p->katla_->text().startsWith(QStringLiteral("▸ Tamamlananlar (2)")));
    p->katla_->click();
    QVERIFY(!p->bitenler_->isHidden());
    QCOMPARE(p->bitenKutusu_->count(), 2);
    QTRY_COMPARE(p->rezKutusu_->count(), 1);
    QVERIFY(bekleKosul([&] { return p->masaKutusu_->count() == 1; }));

    // The countdown follows the clock without a read.
    auto *hazir = p->acikKutusu_->itemAt(1)->widget()->findChild<HazirDugmesi *>();
    QCOMPARE(hazir->simdiki().metin, QStringLiteral("⏱ 2:05"));
    const int once = okumaSayisi(ortam_);
    // Six seconds take the 125-second countdown to 119, hence "1:59". The drawing timer is set to
    // an hour, so only the explicit saniye() can have redrawn it, and the read count shows that no
    // request went out.
    saat_ += 6000;
    p->saniye();
    QCOMPARE(hazir->simdiki().metin, QStringLiteral("⏱ 1:59"));
    QCOMPARE(okumaSayisi(ortam_), once);
    // The reservation row stays while its minutes stay, and follows them.
    auto rezMetni = [&] {
      return p->rezKutusu_->itemAt(0)
          ->widget()
          ->findChild<QLabel *>(QStringLiteral("rezervasyonMetni"))
          ->text();
    };
    QPointer<QWidget> rez = p->rezKutusu_->itemAt(0)->widget();
    QVERIFY(rezMetni().contains(QStringLiteral("30&nbsp;dk&nbsp;sonra")));
    // Seven seconds after the start the reservation is 29 minutes 53 seconds away and still reads
    // 30, so the row has to be the very same widget. After another minute 28 minutes 53 seconds
    // remain, which reads 29.
    saat_ += 1000;
    p->saniye();
    QCOMPARE(p->rezKutusu_->itemAt(0)->widget(), rez.data());
    saat_ += 60000;
    p->saniye();
    QCOMPARE(p->rezKutusu_->count(), 1);
    QVERIFY(rezMetni().contains(QStringLiteral("29&nbsp;dk&nbsp;sonra")));

    // A table filter keeps that table's unpaid orders.
    p->masaSuzgec_ = 2;
    p->ciz();
    QCOMPARE(p->baslik_->text(), QStringLiteral("Masa M2 · açık siparişler"));
    QVERIFY(!p->masaBos_->isHidden());
    QCOMPARE(satirOzetleri(*p, p->acikKutusu_), QStringList{});
    QCOMPARE(p->onayKartlari_.size(), 1);
  }

  // The redraw of every second runs only while the board is shown: behind
  // another page of the stack, or with its window closed, it stops; shown
  // again the countdown shows the clock's time at once, before its next tick.
  void saniyeGizliyken_data() {
    QTest::addColumn<bool>("pencereKapanir");
    QTest::newRow("başka sayfa") << false;
    QTest::newRow("pencere kapandı") << true;
  }
  void saniyeGizliyken() {
    QFETCH(bool, pencereKapanir);
    siparisler(Json::array({siparis(
        2, R"({"masa":"M1","masaId":1,"kalemler":[{"adet":2,"ad":"Çay"}],"hazirHedef":1765800125000})")}));
    QStackedWidget yigin;
    yigin.resize(1100, 800);
    // A plain pointer, because addWidget hands the page over to the stack, which deletes it. A
    // smart pointer here would delete it a second time.
    auto *p = new SiparislerSayfasi(secenekler());
    yigin.addWidget(p);
    auto *baska = new QWidget;
    yigin.addWidget(baska);
    QVERIFY(!p->cizimZamanlayici_->isActive());  // not shown yet
    yigin.show();
    QVERIFY(p->cizimZamanlayici_->isActive());
    QVERIFY(uyguladi(*p, {2}));
    const auto sayac = [&] {
      return p->acikKutusu_->itemAt(0)->widget()->findChild<HazirDugmesi *>()->simdiki().metin;
    };
    QCOMPARE(sayac(), QStringLiteral("⏱ 2:05"));

    if (pencereKapanir)
      yigin.hide();
    else
      yigin.setCurrentWidget(baska);
    QVERIFY(!p->isVisible());
    QVERIFY(!p->cizimZamanlayici_->isActive());

    saat_ += 6000;
    if (pencereKapanir)
      yigin.show();
    else
      yigin.setCurrentWidget(p);
    // Read straight after showing, with no event loop in between, while the drawing interval is an
    // hour. The new time can therefore only come from a redraw made by showing the page: 125
    // seconds less 6 gives "1:59".
    QCOMPARE(sayac(), QStringLiteral("⏱ 1:59"));
    QVERIFY(p->cizimZamanlayici_->isActive());
  }

  // A failed first read says why in the list, with a retry, instead of
  // "Yükleniyor…"; a bad answer counts as a failure. Once orders are on
  // screen a failed read keeps them and shows nothing.
  void ilkOkumaHatasi_data() {
    // The three rows fail at different depths: the call itself reports an error, the answer is no
    // list, or it is a list whose entry is no record. Only the first has a message of its own to
    // show; the other two share the general text.
    QTest::addColumn<QString>("yanit");
    QTest::addColumn<QString>("metin");
    QTest::newRow("yordam hatası") << R"({"hata": {"message": "Sunucu meşgul"}})"
                                   << "Sunucu meşgul";
    QTest::newRow("liste değil") << R"({"cevap": {"siparisler": []}})"
                                 << "İşlem yapılamadı.";
    QTest::newRow("kayıt değil") << R"({"cevap": [5]})"
                                 << "İşlem yapılamadı.";
  }
  void ilkOkumaHatasi() {
    QFETCH(QString, yanit);
    QFETCH(QString, metin);
    Json tanim = Json::parse(yanit.toStdString());
    tanim["tur"] = "rpc";
    tanim["ad"] = "siparislerim";
    ortam_.arka().cevapAyarla(tanim);
    auto p = sayfa();
    OkumaDurumu *d = p->okumaDurumu_;
    QVERIFY(bekleKosul([&] { return d->durum() == OkumaDurumu::Durum::Hata; }));
    QCOMPARE(d->metin(), metin);
    QVERIFY(d->isVisible());
    QVERIFY(d->yenidenDugmesi()->isVisible());
    // The redraw of every second keeps the reason on screen.
    p->saniye();
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);

    siparisler(Json::array({siparis(1)}));
    QVERIFY((d = p->okumaDurumu_));
    d->yenidenDugmesi()->click();
    // The state has to change within the click itself, before any answer, so that a retry is seen
    // to have begun.
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Yukleniyor);
    QVERIFY(uyguladi(*p, {1}));
    QVERIFY(d->isHidden());
    QCOMPARE(p->acikKutusu_->count(), 1);

    ortam_.arka().cevapAyarla(tanim);
    // A failed read leaves bilinen_ as it was, so the id set cannot tell when it has ended. The
    // count of finished reads is noted first, and the wait is for it to rise.
    const quint64 once = p->bitenOkuma_;
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ > once; }));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(d->isHidden());
    QCOMPARE(p->acikKutusu_->count(), 1);
    QVERIFY(p->siparisler_->yuklu());
  }

  // A waiting order stands as its approval card: an edit survives a re-read
  // of the same order, and approving sends the edited lines and moves the
  // order on to the list.
  void onayKarti() {
    Json bekleyen = siparis(1, R"({"durum":"bekliyor","kaynak":"whatsapp","musteri":{"adres":"Çarşı Cd. 5"},
                                  "kalemler":[{"urunId":7,"ad":"Tost","adet":2,"fiyat":40}]})");
    siparisler(Json::array({bekleyen}));
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "siparis_onayla"}, {"bos", true}});
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1}));
    QCOMPARE(p->onayKartlari_.size(), 1);
    auto *kart = p->onayKartlari_.value(QStringLiteral("1--1")).kart;
    QVERIFY(kart && kart->isVisible());
    auto *adet = kart->findChild<QLineEdit *>(QStringLiteral("adet0"));
    adet->setText(QStringLiteral("3"));
    // setText does not emit textEdited, which Qt reserves for the user's typing, so the signal is
    // sent by hand. The card then counts 3 × 40 and shows 120.
    emit adet->textEdited(QStringLiteral("3"));
    QCOMPARE(kart->findChild<QLabel *>(QStringLiteral("toplam"))->text(), QStringLiteral("Toplam 120 TL"));

    // The total moves from 100 to 80 so that the second read really brings a different record of
    // the same order. The card must still be the same object and keep the typed 3.
    bekleyen["toplam"] = 80;
    siparisler(Json::array({bekleyen}));
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    QCOMPARE(p->onayKartlari_.value(QStringLiteral("1--1")).kart, kart);
    QCOMPARE(kart->findChild<QLineEdit *>(QStringLiteral("adet0"))->text(), QStringLiteral("3"));

    // Approving makes the board read again, so the approved record has to be in place before the
    // click. If it were set later, that read could still bring the waiting order and the card
    // would stay.
    Json onayli = bekleyen;
    onayli["durum"] = "pakette";
    siparisler(Json::array({onayli}));
    const quint64 once = p->okumaSirasi_;
    auto *onay = kart->findChild<QPushButton *>(QStringLiteral("onayla"));
    QVERIFY(onay->isEnabled());
    onay->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("siparis_onayla")).size(), std::size_t(1));
    // The request carries the edited quantity 3, and null for the customer, who was not touched.
    JSON_ESIT(
        ortam_.cagrilar(QStringLiteral("siparis_onayla"))[0]["govde"],
        j(R"({"f":"KAFE01","siparis":1,"kalemler":[{"urunId":7,"adet":3,"ifade":null}],"musteri":null})"));
    // Both halves are needed: a read must have started after the approval, and the newest one must
    // have been applied. The second alone would already hold before the click has any effect.
    QVERIFY(bekleKosul([&] { return p->okumaSirasi_ > once && p->uygulanan_ == p->okumaSirasi_; }));
    QVERIFY(p->onayKartlari_.isEmpty());
    // The row shows two, not the three that were sent, because the board draws the backend's
    // record and not what the card had edited.
    QCOMPARE(satirOzetleri(*p, p->acikKutusu_), QStringList{"2x Tost"});
    QCOMPARE(p->acikKutusu_->itemAt(0)->widget()->findChild<QLabel *>(QStringLiteral("altSatir"))->text(),
             QStringLiteral("havuzda"));
  }

  // Scrolling the board with the wheel over an incoming order's card, whose
  // product drop-down has no focus, scrolls the board and leaves the order
  // as it was (the drop-down used to step "Kola" to "Su" and the total with
  // it).
  void tekerlekSiparisiDegistirmez() {
    tekerlek_kurali::kur();
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "firma_urunleri"}, {"cevap", j(R"([{"kategori": "İçecekler",
        "urunler": [{"id": 7, "ad": "Kola", "fiyat": 65}, {"id": 8, "ad": "Su", "fiyat": 5}]}])")}});
    Json liste =
        Json::array({siparis(1, R"({"durum":"bekliyor","kaynak":"whatsapp","musteri":{"adres":"Çarşı Cd. 5"},
                                             "kalemler":[{"urunId":7,"ad":"Kola","adet":5,"fiyat":65}]})")});
    QSet<qint64> idler{1};
    // Twenty-nine more orders make the board much taller than its 500 pixels; without a scroll
    // range the wheel would have nothing to move.
    for (qint64 i = 2; i <= 30; ++i) {
      liste.push_back(siparis(i, R"({"kalemler":[{"adet":1,"ad":"Tost"}]})"));
      idler << i;
    }
    siparisler(liste);
    auto p = sayfa();
    p->resize(1100, 500);
    QVERIFY(uyguladi(*p, idler));
    SiparisKarti *kart = nullptr;
    QComboBox *urun = nullptr;
    // Until the product list is in, the line reads under its own name; the
    // drop-down then shows the product as the list names it.
    QVERIFY(bekleKosul([&] {
      kart = p->onayKartlari_.value(QStringLiteral("1--1")).kart;
      if (!kart) return false;
      // The card can hold several drop-downs, so the product's is recognised by its content:
      // product 7 is selected and both products of the list are there. The count of two also shows
      // that the list has arrived. The total is then 5 × 65 = 325.
      for (auto *k : kart->findChildren<QComboBox *>())
        if (k->isVisible() && k->currentIndex() >= 0 && k->currentData() == QVariant(qint64(7)) &&
            k->count() == 2)
          urun = k;
      return urun != nullptr;
    }));
    QCOMPARE(urun->currentText(), QStringLiteral("İçecekler · Kola"));
    auto *toplam = kart->findChild<QLabel *>(QStringLiteral("toplam"));
    QCOMPARE(toplam->text(), QStringLiteral("Toplam 325 TL"));
    QVERIFY(!urun->hasFocus());
    QScrollBar *kaydirma = p->verticalScrollBar();
    // The board's range follows its layout, which runs after the cards are in.
    QVERIFY(bekleKosul([&] { return kaydirma->maximum() > 0; }));
    const int once = kaydirma->value();

    const QPoint yer = urun->rect().center();
    // One notch of the wheel towards the user, sent directly to the drop-down as if the pointer
    // were over it. Whether it reaches the board instead is what the checks below find out.
    QWheelEvent tekerlek(yer, urun->mapToGlobal(yer), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(urun, &tekerlek);
    QVERIFY(bekleSiradakiler());
    QCOMPARE(urun->currentText(), QStringLiteral("İçecekler · Kola"));
    QCOMPARE(toplam->text(), QStringLiteral("Toplam 325 TL"));
    QVERIFY(urun->focusPolicy() != Qt::WheelFocus);
    QVERIFY2(kaydirma->value() > once, "pano kaymadı");
  }

  // Inside the register the board carries "Num", the purchase and the
  // customer keys; a quick sale from "Num" re-reads the board.
  void gomuluKontroller() {
    AnaCihaz ana;
    ortam_.arka().cevapAyarla({{"tur", "rpc"},
                               {"ad", "siparis_gir_tekil"},
                               {"cevap", {{"siparis", {{"id", 41}, {"kaynak", "elle"}, {"toplam", 7}}}}}});
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "siparis_teslim_edildi"}, {"bos", true}});
    int alim = 0, musteri = 0;
    SiparislerSayfasi::Secenekler s;
    s.kod = kod_;
    s.ad = QStringLiteral("Köşe Kafe");
    s.gomulu = true;
    s.saat = [this] { return saat_; };
    s.okumaAraligi = s.rezervasyonAraligi = s.cizimAraligi = std::chrono::hours(1);
    // These handlers write to the local counters by reference. The counters are declared before
    // the page and so are destroyed after it.
    s.alim = [&] { ++alim; };
    s.musteriler = [&] { ++musteri; };
    SiparislerSayfasi p(s);
    p.resize(1100, 800);
    p.show();
    QVERIFY(uyguladi(p, {}));
    p.kontroller_->findChild<QPushButton *>(QStringLiteral("alim"))->click();
    p.kontroller_->findChild<QPushButton *>(QStringLiteral("musteriler"))->click();
    QCOMPARE(std::pair(alim, musteri), std::pair(1, 1));
    // Embedded in the register the board has no "new order" button; yeniSiparisYolu finds it on
    // the board that stands alone.
    QVERIFY(!p.findChild<QPushButton *>(QStringLiteral("yeniSiparis")));
    auto *num = p.kontroller_->findChild<QPushButton *>(QStringLiteral("kasaNumDugmesi"));
    QVERIFY(num && num->isVisible());
    QCOMPARE(num->text(), QStringLiteral("Num"));

    const quint64 once = p.okumaSirasi_;
    num->click();
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *x = qobject_cast<siparisler::detail::KasaNumPenceresi *>(w); x && x->isVisible()) d = x;
      return d != nullptr;
    }));
    d->findChild<QPushButton *>(QStringLiteral("tus:7"))->click();
    QPushButton *nakit = nullptr;
    // Several buttons can carry this name at the same time, so the visible one is taken, as a
    // person would.
    for (auto *b : d->findChildren<QPushButton *>(QStringLiteral("sekil:Nakit")))
      if (b->isVisible()) nakit = b;
    QVERIFY(nakit);
    nakit->click();
    // The spy must exist before the payment is pressed, or a dialog that closes quickly would be
    // missed and the wait would run out.
    QSignalSpy kapandi(d, &QDialog::finished);
    d->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QVERIFY(kapandi.wait(20000));
    // A quick sale is entered and marked as handed over in one go; the customer is gone by then,
    // so exactly one such request has to be recorded.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("siparis_teslim_edildi")).size(), std::size_t(1));
    QVERIFY(bekleKosul([&] { return p.okumaSirasi_ > once && p.bitenOkuma_ == p.okumaSirasi_; }));
  }

  // "＋ Yeni sipariş" as a person at the counter uses it: the form opens
  // with the business's products, a table order is put together and saved,
  // it prints once and stands on the board.
  void yeniSiparisYolu() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    AnaCihaz ana;
    fisDepo_->yaz(QStringLiteral("fisOtomatik"), true);
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "firma_urunleri"},
         {"cevap", j(R"([{"kategori": "Sıcak", "urunler": [{"id": 7, "ad": "Tost", "fiyat": 40}]}])")}});
    const Json yeni =
        siparis(501, R"({"masa":"M2","masaId":2,"kalemler":[{"adet":1,"ad":"Tost"}],"toplam":40})");
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "siparis_gir_tekil"}, {"cevap", {{"siparis", yeni}}}});
    siparisler(Json::array({siparis(1)}));
    // Taken before the page opens, so a wrong print on the first read would count as well.
    const int ilk = isSayisi();
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1}));
    // The form is opened only after products and tables are in, because the steps below choose
    // table 2 and a product by name.
    QVERIFY(bekleKosul([&] { return !p->urunler_.isEmpty() && p->masalar_.size() == 3; }));

    p->findChild<QPushButton *>(QStringLiteral("yeniSiparis"))->click();
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] { return (d = acikDiyalog(QStringLiteral("siparisPenceresi"))); }));
    auto *f = d->findChild<SiparisGirisi *>();
    QVERIFY(bekleKosul([&] { return f->hazirMi(); }));
    if (auto *t = f->turDugmesi(QStringLiteral("masa"))) t->click();
    auto *secici = f->findChild<siparis_girisi::MasaSecici *>();
    QVERIFY(secici);
    const int yer = secici->findData(QVariant::fromValue<qlonglong>(2));
    QVERIFY(yer >= 0);
    secici->setCurrentIndex(yer);
    // Changing the index from code does not emit activated, which Qt sends only for a choice made
    // by the user, so it is sent by hand.
    Q_EMIT secici->activated(yer);
    auto *iz = f->urunIzgarasi();
    int tost = -1;
    for (int i = 0; i < iz->hucreler().size(); ++i)
      if (iz->hucreler().at(i).ad == QStringLiteral("Tost")) tost = i;
    QVERIFY(tost >= 0);
    iz->tikla(tost);
    QCOMPARE(f->kaydetDugmesi()->text(), QStringLiteral("Masaya ekle"));
    // Set before saving, because the save makes the board read again and that read has to find the
    // new order.
    siparisler(Json::array({siparis(1), yeni}));
    f->kaydetDugmesi()->click();

    QVERIFY(bekleKosul([&] { return !acikDiyalog(QStringLiteral("siparisPenceresi")) && !p->girisAcik_; }));
    const Json govde = ortam_.cagrilar(QStringLiteral("siparis_gir_tekil"))[0]["govde"];
    QCOMPARE(govde["kalemler"].dump(), std::string(R"([{"urunId":7,"adet":1}])"));
    QCOMPARE(govde["masa"], Json(2));
    QVERIFY(uyguladi(*p, {1, 501}));
    QVERIFY(satirOzetleri(*p, p->acikKutusu_).contains(QStringLiteral("1x Tost")));
    // Spooling runs outside this process, so the count is polled for up to 20 seconds. Once it has
    // risen by one, another read of the same orders must leave it there.
    QTRY_COMPARE_WITH_TIMEOUT(isSayisi(), ilk + 1, 20000);
    // The board's next read does not print it again.
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    QCOMPARE(isSayisi(), ilk + 1);
  }

  // A changed order is drawn afresh in its place, laid out by the time the
  // board has drawn (no overlap, no row left at the top); the finished rows
  // stand at half opacity, the open ones not.
  void satirYerlesimi() {
    Json liste = Json::array();
    for (int i = 1; i <= 3; ++i) liste.push_back(siparis(i, R"({"kalemler":[{"adet":1,"ad":"Çay"}]})"));
    liste.push_back(siparis(4, R"({"durum":"iptal"})"));
    liste.push_back(siparis(5, R"({"durum":"iptal"})"));
    siparisler(liste);
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1, 2, 3, 4, 5}));
    p->katla_->click();
    // Lets the layout run, so that the geometry noted below is a real position and not that of a
    // widget still to be placed.
    QCoreApplication::processEvents();
    auto acik = [&](int i) { return p->acikKutusu_->itemAt(i)->widget(); };
    QWidget *eski = acik(1);
    const QRect yer = eski->geometry();
    QVERIFY(yer.height() > 0 && yer.top() > acik(0)->geometry().top());
    // A change beyond the total and the lines makes the row anew (those two
    // change in place: satirDegisir).
    liste[1]["musteri"] = {{"ad", "Ali"}};
    // Puts the changed list straight into the page's state, without a read. From here to the
    // geometry checks no events are handled, so ciz() itself has to leave the new row in its final
    // place.
    p->siparisler_->ayarla(liste);
    p->ciz();
    QWidget *yeni = acik(1);
    QVERIFY(yeni != eski);
    QCOMPARE(yeni->geometry(), yer);
    QVERIFY(acik(0)->geometry().bottom() < yeni->geometry().top());
    QVERIFY(yeni->geometry().bottom() < acik(2)->geometry().top());
    for (int i = 0; i < 3; ++i) QVERIFY(!acik(i)->graphicsEffect());
    QCOMPARE(p->bitenKutusu_->count(), 2);
    for (int i = 0; i < 2; ++i) {
      auto *e =
          qobject_cast<QGraphicsOpacityEffect *>(p->bitenKutusu_->itemAt(i)->widget()->graphicsEffect());
      QVERIFY(e);
      QCOMPARE(e->opacity(), 0.5);
    }
  }

  // The waiting order added below does not count towards the limit of 60. With 59 the page knows
  // 60 orders in all and still shows no note; with 60 it knows 61 and does.
  void altmisNotu_data() {
    QTest::addColumn<int>("sayi");
    QTest::addColumn<bool>("not");
    QTest::newRow("59") << 59 << false;
    QTest::newRow("60") << 60 << true;
  }
  void altmisNotu() {
    QFETCH(int, sayi);
    Json liste = Json::array();
    for (int i = 0; i < sayi; ++i) liste.push_back(siparis(100 + i));
    liste.push_back(siparis(99, R"({"durum":"bekliyor"})"));
    siparisler(liste);
    auto p = sayfa();
    QVERIFY(bekleKosul([&] { return p->bilinen_ && p->bilinen_->size() == sayi + 1; }));
    QTEST(!p->not60_->isHidden(), "not");
  }

  // A fresh read that changes an order's total or lines sets the row's texts
  // in place; any other change makes the row anew. Either way the row shows
  // the new record.
  void satirDegisir_data() {
    QTest::addColumn<QString>("degisen");
    QTest::addColumn<bool>("ayniSatir");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("ozet");
    QTest::newRow("toplam") << R"({"toplam": 240})" << true << para::tlKisa(240) << "2x Çay";
    QTest::newRow("kalemler") << R"({"kalemler": [{"adet": 3, "ad": "Çay"}, {"adet": 1, "ad": "Tost"}]})"
                              << true << para::tlKisa(100) << "3x Çay, 1x Tost";
    QTest::newRow("ikisi") << R"({"toplam": 90, "kalemler": [{"adet": 1, "ad": "Su"}]})" << true
                           << para::tlKisa(90) << "1x Su";
    // A cancelled order leaves the open list for the finished ones, so its row cannot be kept. The
    // fold is closed in this test, but satirBul still finds the new row because it asks only for
    // the row's own hidden flag.
    QTest::newRow("durum") << R"({"durum": "iptal"})" << false << para::tlKisa(100) << "2x Çay";
    QTest::newRow("masa") << R"({"masa": "M2", "masaId": 2})" << false << para::tlKisa(100) << "2x Çay";
  }
  void satirDegisir() {
    QFETCH(QString, degisen);
    QFETCH(bool, ayniSatir);
    QFETCH(QString, tutar);
    QFETCH(QString, ozet);
    const Json ilk = siparis(2, R"({"masa":"M1","masaId":1,"kalemler":[{"adet":2,"ad":"Çay"}]})");
    siparisler(Json::array({siparis(1), ilk}));
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1, 2}));
    // The row of order 2 on the board (an old one waits hidden for deletion).
    auto satirBul = [&]() -> QWidget * {
      for (QWidget *w : p->findChildren<QWidget *>(QStringLiteral("siparisSatiri")))
        if (!w->isHidden() && w->property("siparis").toLongLong() == 2) return w;
      return nullptr;
    };
    // Becomes null if the old row is deleted. A plain pointer could equal a new row that happens
    // to be created at the same address and would then report it as kept.
    QPointer<QWidget> onceki = satirBul();
    QVERIFY(onceki);
    Json yeni = ilk;
    const Json ek = Json::parse(degisen.toStdString());
    for (auto it = ek.begin(); it != ek.end(); ++it) yeni[it.key()] = it.value();
    siparisler(Json::array({siparis(1), yeni}));
    p->oku();
    // The ids are the same before and after, so the wait is for the stored record itself to match
    // the new one.
    QTRY_VERIFY(p->satirlar_.value(2).kayit == yeni);
    QWidget *satir = satirBul();
    QVERIFY(satir);
    QCOMPARE(satir == onceki.data(), ayniSatir);
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("tutar"))->text(), tutar);
    QCOMPARE(satir->findChild<QLabel *>(QStringLiteral("ozet"))->text(), ozet);
  }

  // Two reads fail in different ways, first with an error from the call and then with a list that
  // has one broken entry beside a good one. Neither is applied even in part: the known ids and the
  // single row remain. The final count of three is the opening read and these two, with no retry
  // of the page's own.
  void okumaHatasiOncekiniKorur() {
    siparisler(Json::array({siparis(1)}));
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1}));
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "siparislerim"}, {"hata", {{"message", "bozuk"}}}});
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    siparisler(Json::array({siparis(1), "bozuk"}));
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    QCOMPARE(*p->bilinen_, (QSet<qint64>{1}));
    QCOMPARE(satirOzetleri(*p, p->acikKutusu_).size(), 1);
    QCOMPARE(p->okumaSirasi_, quint64(3));
  }

  // A change of the business on the channel "siparis" brings a new order,
  // which prints once; a hand-entered one never prints here.
  void otomatikBaski() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    fisDepo_->yaz(QStringLiteral("fisOtomatik"), true);
    siparisler(Json::array({siparis(1)}));
    const int ilk = isSayisi();
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1}));
    QCOMPARE(isSayisi(), ilk);  // nothing on the first read

    // The page has to have joined its channel before the change is entered, since the change is
    // what should make it read; no oku() is called in this step.
    QVERIFY(ortam_.kanallarKatildi());
    siparisler(Json::array({siparis(1), siparis(2), siparis(3, R"({"kaynak":"elle"})")}));
    ortam_.arka().gercekZamanliEkle({{"tablo", "firma_degisiklikleri"},
                                     {"tur", "INSERT"},
                                     {"kayit", {{"id", 1}, {"firma_kod", "KAFE01"}, {"kanal", "siparis"}}}});
    QVERIFY(uyguladi(*p, {1, 2, 3}));
    // Only one job for two new orders: order 2 prints, while order 3 was entered by hand and is
    // printed where it was saved.
    QTRY_COMPARE_WITH_TIMEOUT(isSayisi(), ilk + 1, 20000);

    // Two reads that cross, the older answer arriving last: one print.
    siparisler(Json::array({siparis(1), siparis(2), siparis(3, R"({"kaynak":"elle"})"), siparis(4)}));
    // Holds back a single request by 1.5 seconds. That is the first of the two reads below, so the
    // second overtakes it and its answer is applied first.
    ortam_.arka().aksaklik({{"adet", 1}, {"gecikme_ms", 1500}});
    p->oku();
    p->oku();
    QVERIFY(uyguladi(*p, {1, 2, 3, 4}));
    // The delayed answer comes last and is dropped.
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    // The late answer has ended but was not applied, so the newest read is still the one on
    // screen. An older answer that was let through could bring back a stale list.
    QCOMPARE(p->uygulanan_, p->okumaSirasi_);
    QTRY_COMPARE_WITH_TIMEOUT(isSayisi(), ilk + 2, 20000);

    // An order saved from the board prints once, here and not again.
    siparisler(
        Json::array({siparis(1), siparis(2), siparis(3), siparis(4), siparis(5, R"({"kaynak":"elle"})")}));
    // A hand-entered order is printed by the save and not by the reads, so the third job has to
    // come from this call. Order 3 now appears with another source, but it is already known and
    // does not print either.
    p->kaydedildi(siparis(5, R"({"kaynak":"elle"})"), false);
    QVERIFY(uyguladi(*p, {1, 2, 3, 4, 5}));
    p->oku();
    QVERIFY(bekleKosul([&] { return p->bitenOkuma_ == p->okumaSirasi_; }));
    QTRY_COMPARE_WITH_TIMEOUT(isSayisi(), ilk + 3, 20000);

    // Closed and opened again: what came meanwhile is not printed.
    p.reset();
    siparisler(Json::array({siparis(1), siparis(6)}));
    auto q = sayfa();
    // Order 6 is new since the last page was closed, but for this page it belongs to the first
    // read, which only fills the known set. The second read then finds nothing new.
    QVERIFY(uyguladi(*q, {1, 6}));
    siparisler(Json::array({siparis(1), siparis(6)}));
    q->oku();
    QVERIFY(bekleKosul([&] { return q->bitenOkuma_ == q->okumaSirasi_; }));
    QCOMPARE(isSayisi(), ilk + 3);
  }

  // Looks at the page's own set of printed orders instead of the job count, so it needs no spooler
  // and runs everywhere.
  void otomatikKapaliyken() {
    siparisler(Json::array({siparis(1)}));
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {1}));
    siparisler(Json::array({siparis(1), siparis(2)}));
    p->oku();
    QVERIFY(uyguladi(*p, {1, 2}));
    QVERIFY(p->basilan_.isEmpty());
  }

  void restoranPanoyaKalir() {
    kod_ = QStringLiteral("REST01");
    // The accessor returns a reference to a switch shared by the whole program. The test needs
    // both settings, and sets it back to false at the end, so that later tests start from the same
    // state.
    siparisler::restoranKasasinaDevret() = false;  // first the board without the hand-over
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "isletme_profilim"}, {"cevap", {{"profil", "restoran"}}}});
    panel::panelSayfasi().ayarla(Sayfa::siparisler);
    {
      auto p = sayfa();
      QVERIFY(bekleKosul([&] { return p->bilinen_.has_value(); }));
      // Waits for the open answers, the profile among them, before checking that the panel has not
      // changed. Without this the check could pass simply because the page did not yet know that
      // it serves a restaurant.
      QVERIFY(bekleYanitlar());
      QCOMPARE(panel::panelSayfasi().deger(), Sayfa::siparisler);
    }
    // With the register in place, a restaurant is handed over to it.
    siparisler::restoranKasasinaDevret() = true;
    auto p = sayfa();
    // The hand-over shows in two shared values: the panel moves to the overview, and the register
    // opens on its tab of open orders. The tab is cleared again below.
    QVERIFY(bekleKosul([] { return panel::panelSayfasi().deger() == Sayfa::ozet; }));
    QCOMPARE(siparis_restoran_kasa::kasaSekmesi().deger(), QStringLiteral("acik"));
    siparisler::restoranKasasinaDevret() = false;
    siparis_restoran_kasa::kasaSekmesi().ayarla(QString());
  }

  void rafIsletmesiMasasiz() {
    kod_ = QStringLiteral("RAF01");
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "isletme_profilim"}, {"cevap", {{"profil", "market"}}}});
    auto p = sayfa();
    // The tables do arrive from the backend, all three of them. A shop of this profile just does
    // not get them offered: masalar() is empty and no table filter is drawn.
    QVERIFY(bekleKosul([&] { return p->raf_ && p->masalar_.size() == 3; }));
    QCOMPARE(p->masaKutusu_->count(), 0);
    QCOMPARE(p->masalar().size(), size_t(0));
  }

  // Only a bill with a total gives a table the "toplam" key. M2 without a bill and M3 with an
  // empty one both lack it, so an empty table does not show as 0. M3 also has no area, and gets an
  // explicit null for it.
  void masaToplamlari() {
    auto p = sayfa();
    QVERIFY(bekleKosul([&] { return p->masalar_.size() == 3; }));
    JSON_ESIT(p->masalar_, j(R"([{"id":1,"ad":"M1","alan":"Bahçe","toplam":250},
                                 {"id":2,"ad":"M2","alan":"Salon"},{"id":3,"ad":"M3","alan":null}])"));
  }

  // A save that brings no order means a table was reserved, so the page shows a note instead of a
  // row.
  void rezervasyonNotu() {
    auto p = sayfa();
    p->kaydedildi(std::nullopt, false);
    QVERIFY(!p->notSeridi_->isHidden());
    QCOMPARE(p->notSeridi_->text(), QStringLiteral("✓ Masa rezerve edildi; Rezerve sayfasında görünür."));
  }

  // The estimate line: minutes the backend sends that cannot be read as whole
  // minutes (a map, a truth value, 2^63, a fraction, a text) show as
  // missing, never as JSON, "true" or a 19-digit count.
  void tahminiHazirlikMetni_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("metin");
    QTest::newRow("okunur") << R"({"hazirlikDk": 18, "tabanDk": 12})"
                            << "Tahmini hazırlanma şu an ~18 dk (taban 12 dk + mutfak yükü)";
    QTest::newRow("harita ve doğruluk") << R"({"hazirlikDk": {"deger": 6}, "tabanDk": true})"
                                        << "Tahmini hazırlanma şu an ~— dk (taban — dk + mutfak yükü)";
    // The two limits differ: 2^63 is beyond a signed 64-bit value, while -2^63 still fits exactly.
    // Both have to read as missing, so fitting into the type is not enough.
    QTest::newRow("±2^63") << R"({"hazirlikDk": 9223372036854775808, "tabanDk": -9223372036854775808})"
                           << "Tahmini hazırlanma şu an ~— dk (taban — dk + mutfak yükü)";
    QTest::newRow("kesirli ve yazı") << R"({"hazirlikDk": 2.5, "tabanDk": "NaN"})"
                                     << "Tahmini hazırlanma şu an ~— dk (taban — dk + mutfak yükü)";
  }
  void tahminiHazirlikMetni() {
    QFETCH(QString, cevap);
    QFETCH(QString, metin);
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "hazirlik_ayari"}, {"cevap", j(qPrintable(cevap))}});
    siparisler::detail::TahminiHazirlik t(kod_);
    t.show();
    // The figures count as loaded even when both of them are unreadable; an unreadable minute
    // shows as a dash and not as a failed read.
    QVERIFY(bekleKosul([&] { return t.rakamlar().has_value(); }));
    auto *l = t.findChild<QLabel *>(QStringLiteral("hazirlikMetni"));
    QVERIFY(l);
    // The label holds rich text, so it is turned to plain text before the comparison, and markup
    // or entities do not matter.
    QCOMPARE(QTextDocumentFragment::fromHtml(l->text()).toPlainText(), metin);
  }

  // The base typed as no whole number of minutes, or more than a day's: named
  // beside the field as it is typed, kept, and not written; mended, it is.
  void tahminiHazirlikTabani_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("harf") << "abc"
                          << "Tam sayı yazın (ör. 12).";
    QTest::newRow("kesirli") << "12,5"
                             << "Tam sayı yazın (ör. 12).";
    // The limit is a day in minutes, 24 × 60 = 1440; the message writes it with the Turkish
    // thousands point.
    QTest::newRow("bir günden çok") << "99999"
                                    << "En fazla 1.440 olabilir.";
    QTest::newRow("boşaltılmış") << ""
                                 << "Bu alan boş bırakılamaz.";
  }
  void tahminiHazirlikTabani() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    siparisler::detail::TahminiHazirlik t(kod_);
    t.resize(900, 60);
    t.show();
    QVERIFY(bekleKosul([&] { return t.rakamlar().has_value(); }));
    t.findChild<QPushButton *>(QStringLiteral("degistir"))->click();
    auto *e = t.findChild<QLineEdit *>(QStringLiteral("tabanAlani"));
    QVERIFY(e);
    QCOMPARE(e->text(), QStringLiteral("12"));
    e->setFocus();
    // The field is emptied with real key presses, so the check runs as it does for a user. In the
    // row with the empty text nothing is typed afterwards, and the message comes from the emptying
    // alone.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, yanlis);
    QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
    QVERIFY(AlanDenetimi::hataEtiketi(e)->isVisible());
    t.findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    // Gives a request that was wrongly sent the time to arrive; only then does an empty call list
    // prove that nothing was written.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("hazirlik_tabani_yaz")).empty());
    // It must be the same field object and not a rebuilt one, or the user would lose the text and
    // the focus after a refused save.
    QCOMPARE(t.findChild<QLineEdit *>(QStringLiteral("tabanAlani")), e);
    QCOMPARE(e->text(), yanlis);
    QCOMPARE(AlanDenetimi::mesaj(e), mesaj);

    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("15"));
    QCOMPARE(AlanDenetimi::mesaj(e), QString());
    t.findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QVERIFY(bekleKosul([&] { return ortam_.cagrilar(QStringLiteral("hazirlik_tabani_yaz")).size() == 1; }));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("hazirlik_tabani_yaz"))[0]["govde"],
              j(R"({"f":"KAFE01","dk":15})"));
  }

  // Tapping a countdown marks the order ready, then the weekly question;
  // declining still writes the base, with an empty "dk".
  void hazirVeHaftalikSoru() {
    siparisler(Json::array({siparis(7, R"({"hazirHedef":1765800300000})")}));
    auto p = sayfa();
    QVERIFY(uyguladi(*p, {7}));
    auto *h = p->acikKutusu_->itemAt(0)->widget()->findChild<HazirDugmesi *>();
    // The step that closes the question is queued before the tap, because the dialog may hold the
    // control flow until it is answered. It looks every 20 ms for at most 1000 tries, about 20
    // seconds. The lambda receives itself as a parameter, and each timer keeps a copy, since the
    // local one is gone after the first call.
    QTimer::singleShot(0, [] {
      auto bak = [](auto &&k, int kalan) -> void {
        if (QDialog *d = acikDiyalog(QStringLiteral("onayIste"))) {
          for (auto *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Vazgeç")) b->click();
          return;
        }
        if (kalan > 0) QTimer::singleShot(20, [k, kalan] { k(k, kalan - 1); });
      };
      bak(bak, 1000);
    });
    h->dugme()->click();
    QVERIFY(bekleKosul([&] { return ortam_.cagrilar(QStringLiteral("hazirlik_tabani_yaz")).size() == 1; }));
    const Json cagri = ortam_.cagrilar(QStringLiteral("hazirlik_tabani_yaz"))[0];
    // Declining is recorded as well, with null for the minutes, so the test waits for this request
    // and not only for the order's own.
    JSON_ESIT(cagri["govde"], j(R"({"f":"KAFE01","dk":null})"));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("siparis_hazir"))[0]["govde"],
              j(R"({"f":"KAFE01","siparis":7,"hazir":true})"));
  }
  // The printer button on the spooler: a missing printer blinks red, a good
  // print flashes green, a failed one without a text keeps "Yazılamadı".
  void yaziciDugmesi() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    // Names a queue that the spooler does not have. The spooler answers, yet the button has to
    // report a problem.
    fisDepo_->yaz(QStringLiteral("fisYazici"), "Silinmis");
    YaziciDugmesi d;
    d.show();
    QVERIFY(bekleKosul([&] { return d.durum().has_value(); }));
    QVERIFY(d.sorunlu());
    QCOMPARE(d.toolTip(), QStringLiteral("Yazıcı yok / hazır değil"));
    // An endless loop: a missing printer blinks until the state changes, while the flash after a
    // good print below runs three times and ends by itself.
    QCOMPARE(d._anim()->loopCount(), -1);
    // The blink steps from the button's own timer while it is shown: the
    // application's animation timer stays asleep, a hidden button takes no
    // steps, and a step draws the button fainter.
    QCOMPARE(d._anim()->state(), QAbstractAnimation::Paused);
    QVERIFY(d._adimliyor());
    QVERIFY(bekleKosul([&] { return d._opaklik() < 0.7; }));
    d.hide();
    QVERIFY(!d._adimliyor());
    // The opacity at the moment of hiding. Handling events afterwards must not move it, since a
    // hidden button takes no steps.
    const double donmus = d._opaklik();
    QCoreApplication::processEvents();
    QCOMPARE(d._opaklik(), donmus);
    d.show();
    QVERIFY(d._adimliyor());

    fisDepo_->yaz(QStringLiteral("fisYazici"), "Fis");
    fis::FisOlaylari::ortak().ayarArtir();  // settings changed elsewhere: read at once
    QVERIFY(bekleKosul([&] { return d.durum() && d.durum()->hazir; }));
    QVERIFY(!d.sorunlu());
    QCOMPARE(d.toolTip(), QStringLiteral("Fiş yazıcısı: Fis"));

    // The result has no text of its own, so the button supplies "Yazılamadı". The printer itself
    // is still ready here; a failed print alone is enough for the warning tooltip, and the next
    // good print clears it.
    fis::FisOlaylari::ortak().sonucAyarla({std::nullopt, false, 1});
    QCOMPARE(d.baskiHatasi(), std::optional<QString>(QStringLiteral("Yazılamadı")));
    QCOMPARE(d.toolTip(), QStringLiteral("Yazıcı yok / hazır değil: Yazılamadı"));
    fis::FisOlaylari::ortak().sonucAyarla({std::nullopt, true, 2});
    QVERIFY(d.basari());
    QVERIFY(!d.baskiHatasi());
    QCOMPARE(d._anim()->loopCount(), 3);
    QVERIFY(d._adimliyor());
    // The flash ends without any further call. Afterwards the stepping has stopped and the opacity
    // is back at exactly 1, so the button does not stay faint.
    QVERIFY(bekleKosul([&] { return !d.basari(); }, 20000));
    QVERIFY(!d.sorunlu());
    QVERIFY(!d._adimliyor());
    QCOMPARE(d._opaklik(), 1.0);
  }

  // The phone line: connected, the calls with their transcript, transfer and
  // hand back in the recorded requests.
  void telefonHatti() {
    ortam_.arka().cevapAyarla({{"tur", "rpc"},
                               {"ad", "baglantilarim"},
                               {"cevap", Json::array({{{"tur", "twilio"}, {"durum", "bagli"}}})}});
    TelefonDugmesi d(QStringLiteral("KAFE01"), false, nullptr, std::chrono::hours(1));
    QVERIFY(bekleKosul([&] { return d.aramalar().size() == 3; }));
    QVERIFY(d.bagli());
    // Two of the three calls are still running; the finished one is listed but not counted.
    QCOMPARE(d.toolTip(), QStringLiteral("2 arama sürüyor"));
    std::unique_ptr<QWidget> ic(d.icerik(nullptr));
    auto *kutu = ic->findChild<QFrame *>(QStringLiteral("arama31"));
    QStringList dokum;
    // Each label ends with the spoken text, so the last word is enough to tell the lines apart.
    // Ten were sent, and the six newest remain in their order.
    for (auto *e : kutu->findChildren<QLabel *>(QStringLiteral("dokum")))
      dokum << e->text().section(QLatin1Char(' '), -1);
    QCOMPARE(dokum, (QStringList{"5", "6", "7", "8", "9", "10"}));
    QVERIFY(ic->findChild<QFrame *>(QStringLiteral("arama32"))
                ->findChild<QPushButton *>(QStringLiteral("yzyeBirak")));

    // Taking over turns call 31 from ringing to the manager, and handing back turns call 32 from
    // the manager to the assistant. The calls keep their positions in the list, so both can be
    // checked by index.
    d.devral(31);
    QVERIFY(bekleKosul([&] { return d.aramalar()[0].durum == "yonetici"; }));
    d.yzyeBirak(32);
    QVERIFY(bekleKosul([&] { return d.aramalar()[1].durum == "yz"; }));
    const Json istekler = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(istekler.size(), size_t(2));
    JSON_ESIT(istekler[0]["govde"], j(R"({"firma":"KAFE01","arama":31})"));
    QVERIFY(istekler[0]["sorgu"].dump().find("devral") != std::string::npos);
    QVERIFY(istekler[1]["sorgu"].dump().find("yzyebirak") != std::string::npos);

    // From here on the function fails with a message of its own, which the button has to pass on
    // as its error text.
    ortam_.arka().cevapAyarla(
        {{"tur", "fonksiyon"}, {"ad", "baglanti"}, {"durum", 400}, {"cevap", {{"hata", "Hat meşgul"}}}});
    d.devral(31);
    QVERIFY(bekleKosul([&] { return d.hata() == QStringLiteral("Hat meşgul"); }));
  }

  // A dictated order: two lines keyed by position (the text id is left out),
  // the unmatched phrase reported, the form opened with the lines.
  void soyleneSiparis() {
    auto p = sayfa();
    QVERIFY(bekleKosul([&] { return p->bilinen_.has_value(); }));
    p->soylendi(QStringLiteral("iki tost bir ayran mor lahana"));
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] { return (d = acikDiyalog(QStringLiteral("siparisPenceresi"))); }));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Yeni sipariş"));
    auto *form = d->findChild<SiparisGirisi *>();
    QVERIFY(form->durum().girdi().ilkSecim);
    const auto &k = form->durum().girdi().ilkSecim->kalemler;
    QCOMPARE(k.size(), 2);
    // The key is the negative position counted from one: the first item gets -1 and the third -3.
    // The second was left out for its text id, but its place is not reused. Negative keys cannot
    // be mistaken for positive ids.
    QCOMPARE(k[0].anahtar, -1);
    QCOMPARE(k[1].anahtar, -3);
    QCOMPARE(k[1].ad, QStringLiteral("Ayran"));
    QCOMPARE(bilesenler::gosterilenBildirim(p.get())->text(),
             QStringLiteral("Menüde bulunamadı: mor lahana"));
    // While the form is open a further dictation is ignored.
    QVERIFY(p->girisAcik_);
    p->soylendi(QStringLiteral("bir çay"));
    QCOMPARE(ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan")).size(), size_t(1));
    // Saving a new order closes the dialog and re-reads the board.
    const quint64 once = p->okumaSirasi_;
    // Calls the form's own callback in place of a save through the buttons, which yeniSiparisYolu
    // already covers.
    form->durum().girdi().kaydedildi(siparis(42));
    QVERIFY(bekleKosul([&] { return !acikDiyalog(QStringLiteral("siparisPenceresi")) && !p->girisAcik_; }));
    QVERIFY(p->okumaSirasi_ > once);
    // Automatic printing is off in this test, and the saved order still enters the set of printed
    // ones. That entry is what keeps a later read from treating it as an order to print.
    QVERIFY(p->basilan_.contains(42));
  }
};

// Creates the QApplication that the widgets need and runs the private slots as tests. The
// generated moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstSiparisler)
#include "tst_siparisler.moc"
