// The order window over a small board fed by the stand-in's "siparislerim":
// the stacked orders of a table, the controls per order state, the actions'
// exact requests, the kitchen's missing items, a table paid line by line, and
// the ready key, platform badge and box, invoice key and loyalty field in
// their places.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QtTest>

#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "siparis/hazir_dugmesi.h"
#include "siparis/masa_ayri_odeme.h"
#include "siparis/odeme_al.h"
#include "siparis/platform_kontrolleri.h"
#include "siparis/siparis_ekrani.h"
#include "siparis/siparis_girisi_sadakat.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/agac.h"

using destek::j;
using namespace siparisler::detail;

namespace {

Json siparisEkraniSenaryosu() {
  // The two replies of "masa_kalem_ode" are told apart by the bill in the request. Bill 70 holds 3
  // teas at 5 and a water at 4, 19 in all; paying 2 teas takes 10 and answers with bill 71, which
  // holds the remaining 5 + 4 = 9. Paying that one closes the table.
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
   "rpc": {
    "isletme_profilim": {"cevap": {"profil": "restoran"}},
    "siparislerim": {"cevap": [
      {"id": 1, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 1000, "toplam": 10, "kaynak": "masa",
       "kalemler": [{"urunId": 1, "ad": "Çay", "adet": 2, "fiyat": 5}]},
      {"id": 2, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 2000, "toplam": 20},
      {"id": 3, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 3000, "toplam": 30},
      {"id": 4, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 4000, "toplam": 40},
      {"id": 5, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 5000, "toplam": 50},
      {"id": 6, "durum": "masada", "masa": "5", "masaId": 5, "zaman": 500, "toplam": 60, "odendi": 1, "odeme": "Nakit"},
      {"id": 7, "durum": "bekliyor", "toplam": 1},
      {"id": 8, "durum": "gelal", "zaman": 100, "toplam": 25, "mutfakStoklu": true,
       "kalemler": [{"urunId": 2, "ad": "Ayran", "adet": 1, "fiyat": 25}],
       "mutfakUyarilari": [{"nedenler": ["Ayran bitti"], "kalemler": [{"ad": "Ayran"}]},
                           {"nedenler": ["Ekmek yok"], "cozuldu": 200, "cozum": "geldi"}],
       "mutfakStok": [{"ad": "Ayran", "miktar": 4, "birim": "kasa"}]}
    ]},
    "siparis_iptal": {"bos": true},
    "hazirlik_onerisi": {"bos": true},
    "e_belge_ayari": {"cevap": {"bagli": false}},
    "e_belge_taslak_olustur": {"cevap": {"id": 3, "durum": "taslak"}},
    "yonetici_paket_islemi": {"bos": true},
    "musteri_sadakati": {"cevap": {"tur": "puan", "puan": 0}},
    "indirim_onizle": {"cevap": {"indirim": 5}},
    "siparis_odeme_al_ayrintili_tekil": {"cevap": {"tamam": true}},
    "siparis_hazir": {"bos": true},
    "siparis_teslim_edildi": {"bos": true},
    "siparis_masa_degistir": {"bos": true},
    "siparis_masa_ata": {"bos": true},
    "mutfak_cevap": {"bos": true},
    "mutfak_eksik_siparis_ver": {"cevap": [
      {"cariAd": "Toptancı A", "kanal": "platform"},
      {"cariAd": "Bakkal B", "kanal": "whatsapp", "telefon": "+90 (532) 111 22 33", "metin": "2 kasa ayran & su?"}]},
    "masa_acik_hesap": {"cevap": {"id": 70, "kalemler": [
      {"urunId": 1, "ad": "Çay", "adet": 3, "fiyat": 5}, {"urunId": 9, "ad": "Su", "adet": 1, "fiyat": 4}]}},
    "masa_kalem_ode": [
      {"arguman": {"hesap": 70}, "cevap": {"odenen": 10, "hesap": 71, "kalemler": [
        {"urunId": 1, "ad": "Çay", "adet": 1, "fiyat": 5}, {"urunId": 9, "ad": "Su", "adet": 1, "fiyat": 4}]}},
      {"arguman": {"hesap": 71}, "cevap": {"odenen": 9, "kapandi": true}}]
  }})");
}

// One table with an area and one without, so both label forms occur: "Bahçe · 5" and plain "6".
// The 150 on table 5 is the sum of its five unpaid orders, 10 + 20 + 30 + 40 + 50.
const char *masalar = R"([{"id": 5, "ad": "5", "alan": "Bahçe", "toplam": 150}, {"id": 6, "ad": "6"}])";

// Arranges for an action to run on a dialog that is not open yet, found by object name. Call it
// before the click that opens the dialog: the search starts only once the event loop runs. If the
// dialog never shows, the action is silently not run, and the test's own checks have to notice.
void siparisEkraniDiyalogda(const QString &ad, std::function<void(QDialog *)> eylem) {
  QTimer::singleShot(0, [ad, eylem] {
    // A lambda cannot name itself, so it receives itself as its first argument. The timer below
    // captures it by copy, which keeps the search alive after this function has returned.
    auto bak = [ad, eylem](auto &&kendisi, int kalan) -> void {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) {
          // The return right after the action ends the search, so it runs on one dialog and once,
          // even when the action leaves the dialog open.
          eylem(d);
          return;
        }
      // Looks again every 20 ms, up to 500 more times, which comes to about ten seconds before it
      // gives up.
      if (kalan > 0) QTimer::singleShot(20, [kendisi, kalan] { kendisi(kendisi, kalan - 1); });
    };
    bak(bak, 500);
  });
}

}  // namespace

// Collects the addresses the window hands to the system.
class AdresToplayici : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresler;
 public Q_SLOTS:
  // Has to stay a slot taking a QUrl: QDesktopServices finds it by its name "ac" and calls it in
  // place of opening a browser.
  void ac(const QUrl &u) { adresler << u; }
};

// One signed-in session serves all the tests, while the board is made anew before each. A typical
// test puts orders on the board, opens a window with ac(), presses keys found by object name,
// waits for the board's read count to move, and then compares the recorded request bodies.
class TstSiparisEkrani : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // The board as far as the window needs it.
  struct Tahta {
    Json siparisler;
    Json masaListesi = j(masalar);
    // Number of finished reads. The window is given it as okumaSayaci, next to the orders
    // themselves.
    quint64 sayac = 0;
    // Number of re-reads asked for, counted at the request and not at the reply. The tests wait on
    // it as the sign that an action went through, and compare it with 0 to show that a refused one
    // did not re-read.
    int okumalar = 0;
  };
  // Shared rather than owned by the test alone: the window's callbacks and a read still under way
  // hold it too. A read that ends late therefore writes into its own test's board and not into the
  // next one's.
  std::shared_ptr<Tahta> tahta_;

  // Builds what the window needs from outside. The callbacks hold the board and not this object,
  // and they look at it when called, so a later change of tahta_->siparisler reaches a window that
  // is already open.
  siparisler::SiparisEkraniGirdisi girdi() {
    auto t = tahta_;
    siparisler::SiparisEkraniGirdisi g;
    g.firma = QStringLiteral("F1");
    g.isletmeAdi = QStringLiteral("Demo");
    g.siparisler = [t] { return t->siparisler; };
    g.masalar = [t] { return t->masaListesi; };
    g.okumaSayaci = [t] { return t->sayac; };
    // Product 1 has a category and product 9 an empty one; ayriOdeme() needs both to see a named
    // group and the fallback group.
    g.urunler = j(R"([{"id": 1, "kategori": "içecek"}, {"id": 9, "kategori": ""}])");
    g.yenidenOku = [t] {
      ++t->okumalar;
      // The board is passed to the coroutine as a parameter and not captured. Parameters are kept
      // in the coroutine's frame, while the captures of this temporary lambda would be gone by the
      // time the reply resumes it.
      bilesenler::arkada(
          [](std::shared_ptr<Tahta> t) -> QCoro::Task<> {
            t->siparisler = co_await Agac::rpc(QStringLiteral("siparislerim"), j(R"({"f": "F1"})"));
            // Raised only after the new orders are in place, so whoever notices the new count also
            // finds the new orders.
            ++t->sayac;
          }(t),
          nullptr);
    };
    return g;
  }

  // Opens the window without blocking, so the test goes on and drives it. The caller owns the
  // window, which disappears at the end of the test or block. An id that the board does not show
  // is allowed and gives the "not found" view.
  std::unique_ptr<SiparisEkrani> ac(qint64 id) {
    auto e = std::make_unique<SiparisEkrani>(girdi(), id);
    e->show();
    return e;
  }
  // Finds a key by name among all descendants and takes the last visible one, so hidden keys of
  // the same name are passed over. Null means that no such key is shown, and the tests use that as
  // the check for absence.
  static QPushButton *dugme(QWidget *w, const QString &ad) {
    QPushButton *son = nullptr;
    for (auto *d : w->findChildren<QPushButton *>(ad))
      if (d->isVisible()) son = d;
    return son;
  }
  // Text of the first visible label of that name. A missing label gives "<yok>" and not an empty
  // string, so a polling compare can wait for a label without touching null and can still tell
  // "absent" from "blank".
  static QString metin(QWidget *w, const char *ad) {
    for (auto *l : w->findChildren<QLabel *>(QString::fromLatin1(ad)))
      if (l->isVisible()) return l->text();
    return QStringLiteral("<yok>");
  }
  QStringList sekmeler(SiparisEkrani *e) {
    QStringList l;
    for (QWidget *w : e->sekmeler_) l << w->objectName();
    return l;
  }
  // The bodies sent to a procedure, without the queue's own id.
  Json govdeler(const char *yordam) {
    // The result is an array holding one entry per call, in the order recorded. Comparing it with
    // a whole list therefore checks the number of calls as well as their content, and an empty
    // array proves that nothing was sent.
    Json l = Json::array();
    for (const Json &c : ortam_.cagrilar(QString::fromLatin1(yordam))) {
      // Works on a copy, so the recorded call keeps its id and can be read again.
      Json g = c["govde"];
      if (g.is_object()) g.erase("istemci_id");
      l.push_back(g);
    }
    return l;
  }
  // Looks once and gives null when the dialog is not open, so it suits a polling check.
  // siparisEkraniDiyalogda() is the one that waits by itself.
  static QDialog *acikDiyalog(const QString &ad) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
    return nullptr;
  }
  // Which of the placed controls the window shows.
  static QStringList yerlesenler(SiparisEkrani *e) {
    // A control that was never made and one that is hidden count the same here: any_of over an
    // empty list is false.
    const auto gorunur = [](const auto &l) {
      return std::any_of(l.begin(), l.end(), [](QWidget *w) { return w->isVisible(); });
    };
    // The names are added in a fixed order, and the expected lists in yerlesim_data() must be
    // written in that order to compare equal.
    QStringList l;
    if (gorunur(e->findChildren<HazirDugmesi *>())) l << QStringLiteral("hazir");
    // Searched only in the window's header, so a badge drawn anywhere else would not count.
    if (gorunur(e->baslik_->findChildren<PlatformRozeti *>())) l << QStringLiteral("rozet");
    if (gorunur(e->findChildren<PlatformKutusu *>())) l << QStringLiteral("platformKutusu");
    if (gorunur(e->findChildren<FaturaKesDugmesi *>())) l << QStringLiteral("fatura");
    if (gorunur(e->findChildren<SadakatAlani *>())) l << QStringLiteral("sadakat");
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(siparisEkraniSenaryosu(), QStringLiteral("sahip@t.test"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
  }
  void init() {
    // Set again before each test, because a row of yerlesim() narrows the device's rights and the
    // next test must not inherit them.
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    ortam_.hazirla();
    tahta_ = std::make_shared<Tahta>();
    tahta_->siparisler = bekle(Agac::rpc(QStringLiteral("siparislerim"), j(R"({"f": "F1"})")));
    // Forgets the read made just above. The "platform" row of yerlesim() expects exactly one
    // "siparislerim" call, which this one would otherwise turn into two.
    ortam_.arka().istekleriTemizle();
  }
  void cleanup() { ortam_.bitir(); }

  // Checks the plain rules without opening a window, each on a record holding just the fields that
  // matter.
  void kurallar() {
    const auto kayit = [](const char *s) { return siparis_arka::panoSiparisi(j(s)); };
    const auto tedarik = [](const char *s) { return siparis_arka::tedarikSiparisleri(j(s)).value(); };
    // Being paid ends an order at a table but not a "gelal" order, which still has to be handed
    // over. A cancelled package ends the order although its "durum" still says "pakette".
    QVERIFY(kayit(R"({"durum": "masada", "odendi": 1})").bitti);
    QVERIFY(!kayit(R"({"durum": "gelal", "odendi": 1})").bitti);
    QVERIFY(kayit(R"({"durum": "pakette", "paketDurum": "iptalEdildi"})").bitti);
    // A paid order stays closed to editing even though it is not finished, and a platform's order
    // cannot be edited even when unpaid.
    QVERIFY(!duzenlenebilir(kayit(R"({"durum": "gelal", "odendi": 1})")));
    QVERIFY(!duzenlenebilir(kayit(R"({"durum": "pakette", "kaynak": "platform", "platform": "getir"})")));
    QCOMPARE(bittiNotu(kayit(R"({"durum": "reddedildi"})")),
             QStringLiteral("✓ Silindi. Bu iş tamamlandı; ayrıntısı Geçmiş'te."));
    // Only the digits of the number stay, so "+90 532" becomes 90532, and the text is
    // percent-encoded so that its "&" cannot start a new parameter. The second supplier has no
    // number and yields no address at all.
    QCOMPARE(
        whatsappAdresleri(tedarik(
            R"([{"kanal": "whatsapp", "telefon": "+90 532", "metin": "a b&c"}, {"kanal": "whatsapp"}])")),
        QStringList{QStringLiteral("https://wa.me/90532?text=a%20b%26c")});
    // The click-to-chat service is the build's (or the environment's) setting.
    qputenv("VELNORA_WHATSAPP_SOHBET_ADRESI", "https://sohbet.test/");
    // The setting is read at the call, so setting it in the middle of the test takes effect. Its
    // trailing slash is not doubled, and the number's leading zero is kept.
    QCOMPARE(whatsappAdresleri(tedarik(R"([{"kanal": "whatsapp", "telefon": "0532", "metin": "x"}])")),
             QStringList{QStringLiteral("https://sohbet.test/0532?text=x")});
    // Put back because siparisEt() expects the default address.
    qunsetenv("VELNORA_WHATSAPP_SOHBET_ADRESI");
  }

  // Five open orders at a table, the oldest shown: the three newest others
  // lie behind it; a tap on the newest brings it forward.
  void masaninSiparisleri() {
    auto e = ac(1);
    // With order 1 shown, the others are 2, 3, 4 and 5. Only three fit behind it, so 2, the oldest
    // of them, is left out, while the note still counts all five.
    QCOMPARE(sekmeler(e.get()), (QStringList{"sekme:3", "sekme:4", "sekme:5"}));
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("masaNotu"))->text(),
             QStringLiteral("Masanın 5 açık siparişinden 1. · diğerleri arkada (sol üst)"));
    // Only the start and the end of the tab's text are compared; what stands between them is left
    // open.
    QVERIFY(e->sekmeler_[2]->property("text").toString().startsWith(QStringLiteral("🧾 5. sipariş · ")));
    QVERIFY(e->sekmeler_[2]->property("text").toString().endsWith(QStringLiteral(" · 50 TL")));
    qobject_cast<QPushButton *>(e->sekmeler_[2])->click();
    QTRY_COMPARE(e->seciliId(), qint64(5));
    // Now 5 is in front and the others are 1 to 4. The newest three are 2, 3 and 4, so order 1,
    // shown until now, gets no tab.
    QTRY_COMPARE(sekmeler(e.get()), (QStringList{"sekme:2", "sekme:3", "sekme:4"}));
    // A paid order of the table counts only while it is the one shown.
    auto p = ac(6);
    QCOMPARE(sekmeler(p.get()), (QStringList{"sekme:3", "sekme:4", "sekme:5"}));
    // Six are the five open ones plus the paid order itself. Its time of 500 is the earliest at
    // the table, which makes it number 1. From order 1's window the same table counted five.
    QCOMPARE(p->findChild<QLabel *>(QStringLiteral("masaNotu"))->text(),
             QStringLiteral("Masanın 6 açık siparişinden 1. · diğerleri arkada (sol üst)"));
    QVERIFY(p->findChild<QWidget *>(QStringLiteral("bittiNotu")));
    // Waiting for approval and unknown: not found.
    auto y = ac(7);
    QVERIFY(y->findChild<QLabel *>(QStringLiteral("bulunamadi"))->isVisible());
  }

  // Each row is one order with the controls it must and must not show. Rows that differ in one
  // field belong together: "kuryedeki paket" and "paketlenecek" differ chiefly in the package's
  // state, and that decides between deleting the package and only seeing that it is on its way.
  void denetimler_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QStringList>("var");
    QTest::addColumn<QStringList>("yok");
    QTest::newRow("odenmis gelal") << R"({"id": 20, "durum": "gelal", "odendi": 1, "odeme": "Nakit"})"
                                   << QStringList{"teslimEdildi", "hazir", "odemeAl", "sil"}
                                   << QStringList{"duzenle", "ekle"};
    // The kitchen warning brings "satistanCikar" here but not "fistenCikar": taking a line off the
    // receipt would edit the order, and a platform's order is not editable.
    QTest::newRow("platform paketi")
        << R"({"id": 20, "durum": "pakette", "kaynak": "platform", "platform": "getir", "havuzId": "h1",
              "mutfakUyarilari": [{"nedenler": ["Yok"], "kalemler": [{"ad": "x"}]}]})"
        << QStringList{"siparisiSil", "satistanCikar", "hazir", "kuryeNotu"}
        << QStringList{"duzenle", "fistenCikar", "sil", "odemeAl"};
    QTest::newRow("kuryedeki paket")
        << R"({"id": 20, "durum": "pakette", "havuzId": "h1", "paketDurum": "kuryede", "paketHazir": true})"
        << QStringList{"kuryede", "duzenle"} << QStringList{"siparisiSil", "sil", "paketlendi"};
    QTest::newRow("paketlenecek")
        << R"({"id": 20, "durum": "pakette", "havuzId": "h1", "paketDurum": "havuzda", "hazirZamani": 5})"
        << QStringList{"paketlendi", "siparisiSil"} << QStringList{"kuryede"};
    QTest::newRow("masasiz") << R"({"id": 20, "durum": "gelal", "masasiz": true})"
                             << QStringList{"hazir", "duzenle"} << QStringList{"teslimEdildi"};
    // A warning with an empty list of reasons counts as no warning, so the kitchen's answer key
    // must not appear.
    QTest::newRow("bos nedenli uyari")
        << R"({"id": 20, "durum": "gelal", "mutfakUyarilari": [{"nedenler": []}]})" << QStringList{"hazir"}
        << QStringList{"mutfagaBildir"};
    QTest::newRow("reddedilmis") << R"({"id": 20, "durum": "reddedildi", "redNotu": "geç"})"
                                 << QStringList{"fisYazdir"} << QStringList{"hazir", "sil", "odemeAl"};
  }
  void denetimler() {
    QFETCH(QString, siparis);
    QFETCH(QStringList, var);
    QFETCH(QStringList, yok);
    Json s = Json::parse(siparis.toStdString());
    tahta_->siparisler = Json::array({s});
    auto e = ac(20);
    // A name passes as a visible key or as a child widget of any kind, since the list also holds
    // controls that need not be buttons. The absent ones below must be neither a visible key nor a
    // label.
    for (const QString &ad : var) QVERIFY2(dugme(e.get(), ad) || e->findChild<QWidget *>(ad), qPrintable(ad));
    for (const QString &ad : yok)
      QVERIFY2(!dugme(e.get(), ad) && !e->findChild<QLabel *>(ad), qPrintable(ad));
    if (json::dogruMu(s, "masasiz")) QVERIFY(e->findChild<QComboBox *>(QStringLiteral("masaAta")));
    if (json::metin(s["durum"]) == "reddedildi")
      QCOMPARE(e->findChild<QLabel *>(QStringLiteral("redNotu"))->text(), QStringLiteral("Sebep: geç"));
  }

  // "Sil" with an empty reason sends "notu": null; backing out sends nothing.
  void iptal() {
    auto e = ac(1);
    // Arranged before the press, because the helper has to be waiting when the dialog appears.
    siparisEkraniDiyalogda(QStringLiteral("sebepSor"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    dugme(e.get(), QStringLiteral("sil"))->click();
    // The first dialog must be gone before the second search is arranged; otherwise the search
    // could find the old dialog and press its key.
    QTRY_VERIFY(!QApplication::activeModalWidget() ||
                QApplication::activeModalWidget()->objectName() != "sebepSor");
    QString soru;
    siparisEkraniDiyalogda(QStringLiteral("sebepSor"), [&soru](QDialog *d) {
      soru = d->findChild<QLabel *>(QStringLiteral("soru"))->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    dugme(e.get(), QStringLiteral("sil"))->click();
    // One re-read for two presses of "sil": only the confirmed one reached the board. The body
    // list below shows the same for the request.
    QTRY_COMPARE(tahta_->okumalar, 1);
    QCOMPARE(soru, QStringLiteral("Sipariş silinsin mi? Masa 5 hesabından düşer."));
    QCOMPARE(govdeler("siparis_iptal"), j(R"([{"f": "F1", "siparis": 1, "notu": null}])"));
  }

  void hazirVeMasa() {
    // The order already has a ready time, so a press on the ready key takes it back and sends
    // "hazir": false.
    Json s = j(R"({"id": 1, "durum": "masada", "masa": "5", "masaId": 5, "hazirZamani": 9})");
    tahta_->siparisler = Json::array({s});
    auto e = ac(1);
    auto *c = e->findChild<QComboBox *>(QStringLiteral("masaDegistir"));
    QCOMPARE(c->currentText(), QStringLiteral("Bahçe · 5"));
    // Choosing the table the order already sits at must send nothing. The final compare proves it,
    // since it holds the move to table 6 and no other.
    c->activated(0);  // the order's own table
    dugme(e.get(), QStringLiteral("hazir"))->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    // Looked up again because the re-read can make the window build its controls anew, which would
    // leave the old pointer dangling. The order is still at table 5 in the scenario's data, so the
    // box is there.
    c = e->findChild<QComboBox *>(QStringLiteral("masaDegistir"));
    c->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for the user's own
    // choice. The test emits it itself.
    c->activated(1);
    QTRY_COMPARE(tahta_->okumalar, 2);
    QCOMPARE(govdeler("siparis_hazir"), j(R"([{"f": "F1", "siparis": 1, "hazir": false}])"));
    QCOMPARE(govdeler("siparis_masa_degistir"), j(R"([{"f": "F1", "siparis": 1, "masa": 6}])"));
  }

  // A table read without an id cannot be chosen: the table boxes offer only
  // the tables with one, and the first sends its id.
  void masaSecimi_data() {
    // The two rows cover both boxes: one assigns a table to an order without any, the other moves
    // an order. The moved order sits at table 6, so choosing table 5 is a real change.
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("cagrilar");  // {procedure: [bodies]} of choosing the first table
    QTest::newRow("masa ata") << R"({"id": 20, "durum": "gelal", "masasiz": true})"
                              << "masaAta"
                              << R"({"siparis_masa_ata": [{"f": "F1", "siparis": 20, "masa": 5}]})";
    QTest::newRow("masa degistir") << R"({"id": 20, "durum": "masada", "masa": "6", "masaId": 6})"
                                   << "masaDegistir"
                                   << R"({"siparis_masa_degistir": [{"f": "F1", "siparis": 20, "masa": 5}]})";
  }
  void masaSecimi() {
    QFETCH(QString, siparis);
    QFETCH(QString, kutu);
    QFETCH(QString, cagrilar);
    // The table without an id comes first on purpose. Were it offered, index 0 would be "Teras"
    // and the request could not carry 5.
    tahta_->masaListesi = j(R"([{"ad": "Teras", "alan": "Üst"}, {"id": 5, "ad": "5", "alan": "Bahçe"},
                            {"id": 6, "ad": "6"}])");
    tahta_->siparisler = Json::array({Json::parse(siparis.toStdString())});
    auto e = ac(20);
    auto *c = e->findChild<QComboBox *>(kutu);
    QVERIFY(c);
    QStringList secenekler;
    for (int i = 0; i < c->count(); ++i) secenekler << c->itemText(i);
    QCOMPARE(secenekler, (QStringList{"Bahçe · 5", "6"}));
    c->setCurrentIndex(0);
    c->activated(0);
    QTRY_COMPARE(tahta_->okumalar, 1);
    const Json beklenen = Json::parse(cagrilar.toStdString());
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
      QCOMPARE(govdeler(it.key().c_str()), it.value());
  }

  // The ready, packed and handed-over keys: a double press sends its own
  // action once, with the order and the flag, the other action not at all,
  // and the board reads again.
  void islemDugmeleri_data() {
    // Each row names both procedures, with an empty list for the one that must stay silent, so a
    // key wired to the wrong action fails as well.
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("cagrilar");  // {procedure: [bodies]} of both actions
    QTest::newRow("hazir") << R"({"id": 20, "durum": "gelal"})"
                           << "hazir"
                           << R"({"siparis_hazir": [{"f": "F1", "siparis": 20, "hazir": true}],
                                 "siparis_teslim_edildi": []})";
    // Set against the row above, the ready time alone turns the flag sent from true to false.
    QTest::newRow("hazir degil") << R"({"id": 20, "durum": "pakette", "havuzId": "h1", "hazirZamani": 5})"
                                 << "hazir"
                                 << R"({"siparis_hazir": [{"f": "F1", "siparis": 20, "hazir": false}],
                                       "siparis_teslim_edildi": []})";
    // The packed key sends true although the order already has a ready time: unlike the ready key
    // it does not switch back and forth.
    QTest::newRow("paketlendi")
        << R"({"id": 20, "durum": "pakette", "havuzId": "h1", "paketDurum": "havuzda", "hazirZamani": 5})"
        << "paketlendi"
        << R"({"siparis_hazir": [{"f": "F1", "siparis": 20, "hazir": true}], "siparis_teslim_edildi": []})";
    QTest::newRow("teslim edildi") << R"({"id": 20, "durum": "gelal"})"
                                   << "teslimEdildi"
                                   << R"({"siparis_hazir": [],
                                         "siparis_teslim_edildi": [{"f": "F1", "siparis": 20}]})";
  }
  void islemDugmeleri() {
    QFETCH(QString, siparis);
    QFETCH(QString, dugme);
    QFETCH(QString, cagrilar);
    tahta_->siparisler = Json::array({Json::parse(siparis.toStdString())});
    auto e = ac(20);
    // The class name is needed: the fetched column is also called dugme and hides the function.
    QPushButton *b = TstSiparisEkrani::dugme(e.get(), dugme);
    QVERIFY(b);
    // Both presses come before the event loop runs again, so the second arrives while the first
    // action is still under way.
    b->click();
    b->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    // The count of re-reads alone could miss a second request that is still on its way, so the
    // bodies are compared only after this wait.
    QVERIFY(bekleYanitlar());
    const Json c = Json::parse(cagrilar.toStdString());
    for (auto it = c.begin(); it != c.end(); ++it) QCOMPARE(govdeler(it.key().c_str()), it.value());
  }

  // Two suppliers: one chat opened; a double press orders once.
  void siparisEt() {
    AdresToplayici toplayici;
    // From here on https addresses go to the collector, and the test can see what would have been
    // opened without starting a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &toplayici, "ac");
    auto e = ac(8);
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("stok"))->text(),
             QStringLiteral("📦 Stokta var: Ayran 4 kasa"));
    // Only the start is compared; the rest of the line, after the two spaces, is not checked.
    QVERIFY(e->findChild<QLabel *>(QStringLiteral("cozulen"))
                ->text()
                .startsWith(QStringLiteral("✓ Ekmek yok — çözüldü (geldi)  ")));
    QPushButton *b = dugme(e.get(), QStringLiteral("siparisEt"));
    b->click();
    b->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    QTRY_VERIFY(e->findChild<QLabel *>(QStringLiteral("mutfakMesaji")));
    // The channel decides the wording: the "platform" supplier's order went out by itself, while
    // the WhatsApp one is left for the user to send. Hence two suppliers but a single opened
    // address.
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("mutfakMesaji"))->text(),
             QStringLiteral("✓ Toptancı A: sipariş gitti · Bakkal B: WhatsApp'tan gönderin"));
    QCOMPARE(govdeler("mutfak_eksik_siparis_ver").size(), size_t(1));
    QCOMPARE(toplayici.adresler.size(), 1);
    // Asks for the fully encoded form, since the default text of a QUrl shows some escapes
    // decoded. "+90 (532) 111 22 33" shrinks to 905321112233, and both "&" and "?" of the message
    // are escaped.
    QCOMPARE(toplayici.adresler[0].toString(QUrl::FullyEncoded),
             QStringLiteral("https://wa.me/905321112233?text=2%20kasa%20ayran%20%26%20su%3F"));
    // The collector lives only in this test, so its handler must be removed before it goes.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // The kitchen answer: blank sends nothing; a text is sent trimmed.
    auto *alan = e->findChild<QLineEdit *>(QStringLiteral("mutfakCevabi"));
    alan->setText(QStringLiteral("   "));
    dugme(e.get(), QStringLiteral("mutfagaBildir"))->click();
    alan->setText(QStringLiteral(" geliyor "));
    dugme(e.get(), QStringLiteral("mutfagaBildir"))->click();
    // The field empties once the answer was accepted. That makes it the signal to wait for before
    // the single trimmed body is compared.
    QTRY_COMPARE(alan->text(), QString());
    QCOMPARE(govdeler("mutfak_cevap"), j(R"([{"f": "F1", "siparis": 8, "metin": "geliyor"}])"));
  }

  // An answer of "Sipariş et" that is no list says so and reads the board
  // again: the order may have gone out, whom to write to is unknown.
  void siparisEtCevabiBozuk() {
    // Replaces this procedure's reply with an object where the window expects a list of suppliers.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "mutfak_eksik_siparis_ver", "cevap": {"durum": "tamam"}})"));
    auto e = ac(8);
    dugme(e.get(), QStringLiteral("siparisEt"))->click();
    QTRY_VERIFY(bilesenler::gosterilenBildirim(e.get()));
    QCOMPARE(bilesenler::gosterilenBildirim(e.get())->text(),
             QStringLiteral("Tedarikçilerin cevabı okunamadı."));
    QTRY_COMPARE(tahta_->okumalar, 1);
    QVERIFY(!e->findChild<QLabel *>(QStringLiteral("mutfakMesaji")));
  }

  // Lines, fees and discount: no amount without a price, no row for a zero.
  void satirlar() {
    // Two toasts at 50 make 100, and less the discount of 15 that is the total of 85. The delivery
    // fee of 0 must give no row, but a reservation time of 0 still counts as a time and shows as
    // 01.01.70.
    tahta_->siparisler = j(R"([{"id": 30, "durum": "gelal", "toplam": 85, "teslimUcreti": 0, "indirim": 15,
      "rezerveZamani": 0, "kalemler": [{"adet": 2, "ad": "Tost", "fiyat": 50}, {"adet": 1, "ad": "Hediye çay"}],
      "musteri": {"ad": "Ali", "telefon": "555", "not": "zil bozuk"}},
      {"id": 31, "durum": "gelal", "toplam": 5, "indirim": 5,
       "indirimAyrinti": {"kupon": {"kod": "YAZ"}, "hediye": true, "puan": 20}}])");
    auto e = ac(30);
    const auto sag = [&e](const char *ad) {
      return e->findChild<QWidget *>(QString::fromLatin1(ad))->findChild<QLabel *>("sag")->text();
    };
    const auto sol = [&e](const char *ad) {
      return e->findChild<QWidget *>(QString::fromLatin1(ad))->findChild<QLabel *>("sol")->text();
    };
    QCOMPARE(sag("kalem:0"), QStringLiteral("100 TL"));
    // The second line has no price, so its amount stays empty; "0 TL" would claim that a price is
    // known.
    QCOMPARE(sag("kalem:1"), QString());
    QVERIFY(!e->findChild<QWidget *>(QStringLiteral("teslimUcreti")));
    // The trailing space belongs to the expected text: without details nothing follows the word.
    // Order 31 below fills that place with its coupon, gift and points, in this order.
    QCOMPARE(sol("indirim"), QStringLiteral("İndirim "));
    // The sign is the typographic minus U+2212, not the hyphen of the keyboard, so a plain "-15
    // TL" would not match.
    QCOMPARE(sag("indirim"), QString(QChar(0x2212)) + QStringLiteral("15 TL"));
    QCOMPARE(sag("toplam"), QStringLiteral("85 TL"));
    QCOMPARE(metin(e.get(), "ad"), QStringLiteral("Ali · 555"));
    QCOMPARE(metin(e.get(), "not"), QStringLiteral("Not: zil bozuk"));
    // The hour is left out of the compare because it depends on the time zone of the machine.
    QVERIFY(metin(e.get(), "rezerve").startsWith(QStringLiteral("📅 Rezerve paket · çıkış 01.01.70 ")));
    auto e2 = ac(31);
    QCOMPARE(e2->findChild<QWidget *>("indirim")->findChild<QLabel *>("sol")->text(),
             QStringLiteral("İndirim kupon YAZ, hediye, 20 puan"));
  }

  // A refused action: a red floating message, no re-read; "Satıştan çıkar"
  // leaves its confirmation once it went through.
  void islemHatasi() {
    // The message carries a "SIPARIS: " prefix, which must not reach the user: the notice below
    // shows only what follows it.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "siparis_hazir", "hata": {"message": "SIPARIS: Sipariş kapandı"}})"));
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "mutfak_eksik_satistan_cikar", "bos": true})"));
    auto e = ac(8);
    QVERIFY(dugme(e.get(), QStringLiteral("fistenCikar")));
    dugme(e.get(), QStringLiteral("hazir"))->click();
    QTRY_VERIFY(bilesenler::gosterilenBildirim(e.get()));
    QCOMPARE(bilesenler::gosterilenBildirim(e.get())->text(), QStringLiteral("Sipariş kapandı"));
    QCOMPARE(tahta_->okumalar, 0);
    // After a refusal the key has to be usable again so that the user can retry.
    QVERIFY(dugme(e.get(), QStringLiteral("hazir"))->isEnabled());
    dugme(e.get(), QStringLiteral("satistanCikar"))->click();
    QTRY_COMPARE(metin(e.get(), "mutfakMesaji"),
                 QStringLiteral("✓ Ürün satıştan çıktı; Ürünler'den yeniden açabilirsiniz."));
    QCOMPARE(govdeler("mutfak_eksik_satistan_cikar"), j(R"([{"f": "F1", "siparis": 8}])"));
  }

  // The table paid line by line until the backend closes it.
  void ayriOdeme() {
    // The category boxes' style must be one a style sheet can read.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse stylesheet")));
    auto e = ac(1);
    dugme(e.get(), QStringLiteral("ayriOde"))->click();
    QTRY_VERIFY(e->findChild<MasaAyriOdeme *>());
    auto *a = e->findChild<MasaAyriOdeme *>();
    QTRY_VERIFY(a->findChild<QWidget *>(QStringLiteral("kalem:0")));
    // The headings expect plain upper-casing, where "i" becomes "I" without the Turkish dot. The
    // water has an empty category and so falls into the group "DIĞER".
    QVERIFY(a->findChild<QWidget *>(QStringLiteral("grup:IÇECEK")));
    QVERIFY(a->findChild<QWidget *>(QStringLiteral("grup:DIĞER")));
    // Two of the three teas.
    a->findChild<QWidget *>(QStringLiteral("kalem:0"))->findChild<QCheckBox *>()->click();
    // The quantity box shows up only after the line is ticked, so the test waits for it before
    // using it.
    QTRY_VERIFY(a->findChild<QComboBox *>(QStringLiteral("adet")));
    // Index 1 stands for a quantity of 2, as the amount shows: 2 x 5 = 10 TL.
    a->findChild<QComboBox *>(QStringLiteral("adet"))->activated(1);
    QTRY_COMPARE(a->findChild<QWidget *>(QStringLiteral("kalem:0"))
                     ->findChild<QLabel *>(QStringLiteral("tutar"))
                     ->text(),
                 QStringLiteral("10 TL"));
    dugme(a, QStringLiteral("sekil:Nakit"))->click();
    QTRY_COMPARE(dugme(a, QStringLiteral("ode"))->text(), QStringLiteral("Seçilileri öde · 10 TL · Nakit"));
    dugme(a, QStringLiteral("ode"))->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    QTRY_COMPARE(metin(a, "buradaOdenen"), QStringLiteral("bu ekranda ödenen 10 TL"));
    // Nothing ticked: the rest, every line with its own quantity.
    dugme(a, QStringLiteral("sekil:Nakit"))->click();
    // The way of paying is chosen afresh for the second payment. With no line ticked the key takes
    // all that is left, one tea at 5 and one water at 4, which is 9 TL.
    QTRY_COMPARE(dugme(a, QStringLiteral("ode"))->text(),
                 QStringLiteral("Son öde · kalanın tamamı 9 TL · Nakit"));
    dugme(a, QStringLiteral("ode"))->click();
    QTRY_COMPARE(metin(a, "durum"),
                 QStringLiteral("✓ Masanın ödemesi bitti; masa kapandı, geçmişe kaydedildi."));
    // Both payments add up over the change of bill: 10 + 9 = 19.
    QCOMPARE(metin(a, "buradaOdenen"), QStringLiteral("bu ekranda ödenen 19 TL"));
    QVERIFY(!dugme(a, QStringLiteral("ode")));
    // The second request must name bill 71, which came with the first answer, and not the bill
    // opened at the start. Its "i" counts the lines of that new bill from 0 again.
    QCOMPARE(govdeler("masa_kalem_ode"),
             j(R"([{"f": "F1", "hesap": 70, "secilen": [{"i": 0, "urunId": 1, "adet": 2}], "sekil": "Nakit"},
                   {"f": "F1", "hesap": 71, "secilen": [{"i": 0, "urunId": 1, "adet": 1}, {"i": 1, "urunId": 9, "adet": 1}],
                    "sekil": "Nakit"}])"));
    dugme(a, QStringLiteral("kapat"))->click();
    // Either outcome counts as closed: the view is deleted, or it is still there but hidden.
    QTRY_VERIFY(!e->findChild<MasaAyriOdeme *>() || !e->findChild<MasaAyriOdeme *>()->isVisible());
  }

  // The ready key, the platform badge and box, the invoice key and the
  // loyalty field where each belongs; a press on the placed key does its call.
  void yerlesim_data() {
    // Neighbouring rows show what moves a control: payment swaps the loyalty field for the invoice
    // key, a platform brings badge and box, and cancelling takes away the ready key but not these
    // two.
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QStringList>("beklenen");
    QTest::addColumn<QString>("bas");    // the key pressed, none when empty
    QTest::addColumn<QString>("cagri");  // {procedure: [bodies]} it sends
    QTest::addColumn<QString>("yetki");  // this device's rights, all when empty
    // With a target time the ready control is pressed under the name "geriSayim", yet it is still
    // a HazirDugmesi and sends the same request.
    QTest::newRow("gelal") << R"({"id": 40, "durum": "gelal", "toplam": 25, "hazirHedef": 4102444800000})"
                           << QStringList{"hazir", "sadakat"} << "geriSayim"
                           << R"({"siparis_hazir": [{"f": "F1", "siparis": 40, "hazir": true}]})"
                           << "";
    QTest::newRow("odenmis masa")
        << R"({"id": 41, "durum": "masada", "masa": "5", "masaId": 5, "odendi": 1, "odeme": "Nakit",
                                         "hazirHedef": 4102444800000})"
        << QStringList{"fatura"} << ""
        << "{}"
        << "";
    // The box's refresh key only reads the board again, so the one call expected is the read
    // itself.
    QTest::newRow("platform")
        << R"({"id": 42, "durum": "pakette", "kaynak": "platform", "platform": "getir", "havuzId": "h1"})"
        << QStringList{"hazir", "rozet", "platformKutusu"} << "yenile"
        << R"({"siparislerim": [{"f": "F1"}]})"
        << "";
    QTest::newRow("odenmis gelal")
        << R"({"id": 43, "durum": "gelal", "odendi": 1, "odeme": "Nakit", "odemeHesap": 70})"
        << QStringList{"hazir", "fatura"} << ""
        << "{}"
        << "";
    QTest::newRow("paket") << R"({"id": 44, "durum": "pakette", "havuzId": "h2"})" << QStringList{"hazir"}
                           << ""
                           << "{}"
                           << "";
    QTest::newRow("iptal platform")
        << R"({"id": 45, "durum": "iptal", "kaynak": "platform", "platform": "getir"})"
        << QStringList{"rozet", "platformKutusu"} << ""
        << "{}"
        << "";
    // The same kind of unpaid order as in the first row, but the device lacks "sIndirim", and the
    // loyalty field must be missing.
    QTest::newRow("indirimsiz cihaz")
        << R"({"id": 47, "durum": "gelal", "toplam": 25})" << QStringList{"hazir"} << ""
        << "{}"
        << R"({"ozellikler": {"sIndirim": false}})";
  }
  void yerlesim() {
    QFETCH(QString, siparis);
    QFETCH(QStringList, beklenen);
    QFETCH(QString, bas);
    QFETCH(QString, cagri);
    QFETCH(QString, yetki);
    // Has to come before the window is opened, so that it is built under these rights. Init
    // restores the full ones for the next row.
    if (!yetki.isEmpty()) cihaz_yetkisi::cihazYetkisi().ayarla(Json::parse(yetki.toStdString()));
    const Json s = Json::parse(siparis.toStdString());
    tahta_->siparisler = Json::array({s});
    auto e = ac(json::tamSayi(s["id"]));
    QCOMPARE(yerlesenler(e.get()), beklenen);
    if (bas.isEmpty()) return;
    QPushButton *b = dugme(e.get(), bas);
    QVERIFY(b);
    b->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    const Json c = Json::parse(cagri.toStdString());
    // Polls, because the re-read is counted when asked for, which can be before its request is
    // recorded.
    for (auto it = c.begin(); it != c.end(); ++it) QTRY_COMPARE(govdeler(it.key().c_str()), it.value());
  }

  // The invoice key of the paid row opens the dialog for the order or the
  // table's bill; a read of the board meanwhile leaves the dialog open.
  void fatura_data() {
    // The first column is text glued into the order's JSON, so it is either empty or begins with a
    // comma.
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("sol");
    QTest::addColumn<QString>("kaynak");
    QTest::addColumn<QString>("kaynakId");
    QTest::newRow("siparis") << ""
                             << "Sipariş #41"
                             << "siparis"
                             << "41";
    // An order settled through a table bill is invoiced by that bill: the source becomes
    // "masa_hesabi" with 70 in place of the order's own 41.
    QTest::newRow("masa hesabi") << R"(, "odemeHesap": 70)"
                                 << "Masa 5 hesabı"
                                 << "masa_hesabi"
                                 << "70";
  }
  void fatura() {
    QFETCH(QString, ek);
    QFETCH(QString, sol);
    QFETCH(QString, kaynak);
    QFETCH(QString, kaynakId);
    tahta_->siparisler = Json::array({Json::parse(
        (R"({"id": 41, "durum": "masada", "masa": "5", "masaId": 5, "odendi": 1, "odeme": "Nakit")" + ek +
         "}")
            .toStdString())});
    auto e = ac(41);
    QCOMPARE(e->findChild<QWidget *>(QStringLiteral("odenenSatir"))
                 ->findChild<QLabel *>(QStringLiteral("sol"))
                 ->text(),
             sol);
    e->findChild<FaturaKesDugmesi *>()->click();
    // A guarded pointer, because the dialog may be deleted while the test waits. The checks below
    // then fail on null and do not touch freed memory.
    QPointer<QDialog> d;
    QTRY_VERIFY((d = acikDiyalog(QStringLiteral("faturaDiyalogu"))));
    // Plays a finished read of the board: the count moves and the window redraws. The dialog must
    // survive this, or a user would lose an invoice half way through.
    ++tahta_->sayac;
    e->ciz();
    QTRY_VERIFY(d && dugme(d, QStringLiteral("kes")) && dugme(d, QStringLiteral("kes"))->isEnabled());
    dugme(d, QStringLiteral("kes"))->click();
    QTRY_VERIFY(d && dugme(d, QStringLiteral("tamam")));
    dugme(d, QStringLiteral("tamam"))->click();
    QTRY_COMPARE(tahta_->okumalar, 1);
    QCOMPARE(govdeler("e_belge_ayari"), j(R"([{"f": "F1"}])"));
    const Json t = govdeler("e_belge_taslak_olustur");
    QCOMPARE(t.size(), size_t(1));
    QCOMPARE(json::metin(t[0]["kaynak"]), kaynak);
    QCOMPARE(json::metin(t[0]["kaynak_id"]), kaynakId);
  }

  // The loyalty field in the payment box: its discount enters the amounts and
  // its choice goes out with the payment.
  void sadakat() {
    tahta_->siparisler =
        j(R"([{"id": 46, "durum": "gelal", "toplam": 25, "musteri": {"telefon": "05321112233"},
                                "kalemler": [{"urunId": 2, "ad": "Ayran", "adet": 1, "fiyat": 25}]}])");
    auto e = ac(46);
    auto *a = e->findChild<SadakatAlani *>();
    QVERIFY(a && a->isVisible());
    // Typed in small letters; the requests below must carry the code as "YAZ10".
    QTest::keyClicks(a->kuponAlani(), "yaz10");
    auto *o = e->findChild<OdemeAl *>();
    QTRY_COMPARE(o->girdi().sadakatIndirimi, 5.0);
    QCOMPARE(o->findChild<QWidget *>(QStringLiteral("ozet:Kupon / puan"))
                 ->findChild<QLabel *>(QStringLiteral("deger"))
                 ->text(),
             QString(QChar(0x2212)) + QStringLiteral("5 TL"));
    // Takes the last preview only, since typing may ask for more than one and just the final
    // request is sure to hold the whole code.
    QCOMPARE(
        govdeler("indirim_onizle").back(),
        j(R"({"f": "F1", "kalemler": [{"urunId": 2, "adet": 1}], "telefon": "05321112233", "kupon": "YAZ10",
                   "puan": 0, "hediye": false, "kasa": false})"));
    dugme(o, QStringLiteral("sekil:Nakit"))->click();
    // 25 less the loyalty discount of 5 leaves 20 TL to pay.
    QTRY_COMPARE(dugme(o, QStringLiteral("odemeAl"))->text(), QStringLiteral("Ödeme al · 20 TL · Nakit"));
    dugme(o, QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(govdeler("siparis_odeme_al_ayrintili_tekil").size(), size_t(1));
    // The coupon goes out as its code while "iskontoTl" stays 0, so the 5 TL is not sent a second
    // time as a manual discount.
    QCOMPARE(
        govdeler("siparis_odeme_al_ayrintili_tekil")[0]["ekler"],
        j(R"({"sekil": "Nakit", "bahsis": 0, "ikram": [], "servisYuzde": 0, "kuverKisi": 0, "kuverFiyat": 0,
                   "telefon": "05321112233", "kupon": "YAZ10", "iskontoTl": 0})"));
  }

  // "Siparişi sil": asked first, then the pool package is deleted; a refusal
  // stays in the window as its red text and the board is not read again.
  void paketSilme_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("soru");
    QTest::addColumn<QString>("cevap");  // "evet", "vazgec" or "hata"
    // Three rows share this order and differ only in how the question is answered or how the
    // backend replies.
    const QString havuzda = R"({"id": 60, "durum": "pakette", "havuzId": "h9", "paketDurum": "havuzda"})";
    QTest::newRow("havuzdaki") << havuzda << "Sipariş ve paketi havuzdan silinsin mi?"
                               << "evet";
    QTest::newRow("platform")
        << R"({"id": 60, "durum": "pakette", "kaynak": "platform", "platform": "getir", "havuzId": "h9"})"
        << "Sipariş ve paketi silinsin mi? Platformda ayrıca reddedin."
        << "evet";
    QTest::newRow("vazgecilen") << havuzda << "Sipariş ve paketi havuzdan silinsin mi?"
                                << "vazgec";
    QTest::newRow("reddedilen") << havuzda << "Sipariş ve paketi havuzdan silinsin mi?"
                                << "hata";
  }
  void paketSilme() {
    QFETCH(QString, siparis);
    QFETCH(QString, soru);
    QFETCH(QString, cevap);
    tahta_->siparisler = Json::array({Json::parse(siparis.toStdString())});
    if (cevap == QLatin1String("hata"))
      ortam_.arka().cevapAyarla(
          j(R"({"tur": "rpc", "ad": "yonetici_paket_islemi", "hata": {"message": "Paket kuryede"}})"));
    auto e = ac(60);
    QString sorulan;
    // The answer is captured by copy, the question's text by reference so that the test can
    // compare it afterwards. "hata" presses "evet" as well: there the refusal comes from the
    // backend.
    siparisEkraniDiyalogda(QStringLiteral("onayIste"), [&sorulan, cevap](QDialog *d) {
      sorulan = d->findChild<QLabel *>()->text();
      d->findChild<QPushButton *>(cevap == QLatin1String("vazgec") ? QStringLiteral("vazgec")
                                                                   : QStringLiteral("evet"))
          ->click();
    });
    dugme(e.get(), QStringLiteral("siparisiSil"))->click();
    QTRY_COMPARE(sorulan, soru);
    if (cevap == QLatin1String("vazgec")) {
      QTRY_VERIFY(!acikDiyalog(QStringLiteral("onayIste")));
      // Gives a request that was wrongly started the chance to go out before the empty list is
      // compared.
      QCoreApplication::processEvents();
      QCOMPARE(govdeler("yonetici_paket_islemi"), Json::array());
      QVERIFY(dugme(e.get(), QStringLiteral("siparisiSil"))->isEnabled());
      return;
    }
    if (cevap == QLatin1String("hata")) {
      // The refusal appears in the window's own "hata" text, unlike the floating notice that
      // islemHatasi() waits for.
      QTRY_COMPARE(metin(e.get(), "hata"), QStringLiteral("Paket kuryede"));
      QCOMPARE(tahta_->okumalar, 0);
      QVERIFY(dugme(e.get(), QStringLiteral("siparisiSil"))->isEnabled());
    } else {
      QTRY_COMPARE(tahta_->okumalar, 1);
    }
    // Reached by the refused row too: the request went out once in either case, and only the
    // answer differed. The firm's code also serves as the pool's.
    QCOMPARE(govdeler("yonetici_paket_islemi"),
             j(R"([{"islem": {"tur": "sil", "firmaKodu": "F1", "havuzKodu": "F1", "havuzId": "h9"}}])"));
  }

  // A press outside the reason dialog closes only that dialog, sending
  // nothing; a press outside the window closes the window.
  void disariTiklama() {
    QWidget pano;
    // Large enough to leave a free strip around the window, so that the press at (5, 5) further
    // down lands outside it.
    pano.resize(1000, 900);
    pano.show();
    // Guarded, because the last part of the test waits for the window to be deleted and reads that
    // from the pointer turning null.
    QPointer<QDialog> d = siparisler::siparisEkraniAc(&pano, girdi(), 1);
    QVERIFY(d && d->isVisible());
    QWidget *ortu = pano.findChild<QWidget *>(QStringLiteral("disOrtu"));
    QVERIFY(ortu && ortu->isVisible());
    QCOMPARE(ortu->geometry(), pano.rect());
    dugme(d, QStringLiteral("sil"))->click();
    QTRY_VERIFY(acikDiyalog(QStringLiteral("sebepSor")));
    // The reason dialog has a cover of its own inside the order window, under the same object name
    // as the board's. Searching from d and not from pano keeps the two apart.
    QWidget *icOrtu = d->findChild<QWidget *>(QStringLiteral("disOrtu"));
    QVERIFY(icOrtu && icOrtu->isVisible());
    // The window's own redraw keeps the cover above its card.
    static_cast<SiparisEkrani *>(d.data())->ciz();
    QVERIFY(icOrtu->isVisible());
    // childAt() gives the topmost child at a point, so this proves that the cover lies above the
    // redrawn card and not merely that it is visible.
    QVERIFY(d->childAt(d->rect().center()) == icOrtu);
    QTest::mouseClick(icOrtu, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!acikDiyalog(QStringLiteral("sebepSor")));
    // The inner cover must go together with its dialog; left behind, it would swallow every press
    // on the order window.
    QTRY_VERIFY(!d->findChild<QWidget *>(QStringLiteral("disOrtu")));
    QVERIFY(d && d->isVisible());
    // Closing the reason dialog from outside counts as backing out, so no cancel request may
    // exist.
    QCOMPARE(govdeler("siparis_iptal"), Json::array());
    QTest::mouseClick(ortu, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!d);
    QTRY_VERIFY(!pano.findChild<QWidget *>(QStringLiteral("disOrtu")));
  }

  // A lost connection never reads as a settled table.
  void ayriOkumaHatasi() {
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "bad gateway", "adet": 5})"));
    // Used directly, without the order window around it, with no products and empty callbacks,
    // because only the first read matters here.
    MasaAyriOdeme a(QStringLiteral("F1"), 5, QStringLiteral("5"), Json::array(), {}, {});
    a.show();
    // Waits until the label exists and has left its loading text; only then is the outcome of the
    // read on screen.
    QTRY_VERIFY(metin(&a, "okumaMetni") != QStringLiteral("<yok>") &&
                metin(&a, "okumaMetni") != QStringLiteral("Yükleniyor…"));
    QVERIFY(metin(&a, "okumaMetni") != QStringLiteral("Masanın ödenecek hesabı yok."));
    QVERIFY(!metin(&a, "okumaMetni").isEmpty());
    // Without a bill that was really read there is nothing to pay, so the pay key must not be
    // offered.
    QVERIFY(!dugme(&a, QStringLiteral("ode")));
  }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT classes are defined in this .cpp and not in a header.
QTEST_MAIN(TstSiparisEkrani)
#include "tst_siparis_ekrani.moc"
