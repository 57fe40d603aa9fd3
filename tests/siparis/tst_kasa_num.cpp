// The quick sale by amount: the keypad, the sale through the queue with its
// exact arguments, a payment refused after the sale was saved, and no
// connection.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "siparis/kasa_num.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"

using destek::j;
using namespace siparisler::detail;

namespace {

// Drives the amount keypad KasaNumPenceresi against a backend whose answers are set here:
// siparis_gir_tekil returns order 41 and siparis_teslim_edildi an empty reply. A test opens the
// dialog through pencere(), presses its buttons by object name and then compares the request
// bodies that ortam_ recorded. One test object serves all slots, so init() prepares the backend
// and zeroes okumalar_ before each test, and cleanup() ends it. The device rights are set once in
// initTestCase(), so a test that changes them has to put them back.
Json kasaNumSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
   "rpc": {
    "siparis_gir_tekil": {"cevap": {"siparis": {"id": 41, "kaynak": "elle", "toplam": 12.5}}},
    "siparis_teslim_edildi": {"bos": true}
  }})");
}

}  // namespace

class TstKasaNum : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Counts the calls of the dialog's second callback; a saved sale is expected to raise it once,
  // even when its payment was refused.
  int okumalar_ = 0;

  // The dialog is shown before it is returned because sekil() and the isVisible() checks see
  // nothing in a window that was not shown.
  std::unique_ptr<KasaNumPenceresi> pencere() {
    auto p = std::make_unique<KasaNumPenceresi>(
        QStringLiteral("F1"), QStringLiteral("Demo"),
        [] {
          // These names become part of the object names that sekil() looks up, so a test must
          // spell its payment choice exactly like this.
          return QStringList{"Nakit", "Kredi Kartı"};
        },
        [this] { ++okumalar_; });
    p->show();
    return p;
  }
  // Presses the real buttons in list order. The key's label is part of its object name, so "⌫" and
  // "," are found the same way as the digits.
  static void tusla(QWidget *p, const QStringList &tuslar) {
    for (const QString &t : tuslar) p->findChild<QPushButton *>(QStringLiteral("tus:") + t)->click();
  }
  // More than one button may carry the same name, so the last visible one is taken; the result is
  // null when none is visible.
  static QPushButton *sekil(QWidget *p, const QString &ad) {
    QPushButton *son = nullptr;
    for (auto *d : p->findChildren<QPushButton *>(QStringLiteral("sekil:") + ad))
      if (d->isVisible()) son = d;
    return son;
  }
  // Returns the bodies sent to one procedure in call order, without istemci_id, so that a test can
  // compare them whole with a fixed text.
  Json govdeler(const char *yordam) {
    Json l = Json::array();
    for (Json c : ortam_.cagrilar(QString::fromLatin1(yordam))) {
      Json g = c["govde"];
      // Erasing by key throws on a Json value that is not an object, hence the check first.
      if (g.is_object()) g.erase("istemci_id");
      l.push_back(g);
    }
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kasaNumSenaryosu(), QStringLiteral("sahip@t.test"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
  }
  void init() {
    ortam_.hazirla();
    okumalar_ = 0;
  }
  void cleanup() { ortam_.bitir(); }

  void tuslar_data() {
    QTest::addColumn<QStringList>("tuslar");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("tutar");
    QTest::newRow("ondalik") << QStringList{"1", "2", ",", "5", "0"} << "12,50" << 12.5;
    // The second comma is dropped: the text grows "1", "1,", "1,5" and stays "1,5".
    QTest::newRow("ikinci virgul") << QStringList{"1", ",", "5", ","} << "1,5" << 1.5;
    // Ten digits are the limit; the eleventh key leaves the text as it was.
    QTest::newRow("on birinci") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"}
                                << "1234567890" << 1234567890.0;
    QTest::newRow("bosta sil") << QStringList{"⌫"} << "" << 0.0;
    QTest::newRow("sil") << QStringList{"7", "8", "⌫"} << "7" << 7.0;
    // A lone comma stays in the text but counts as 0, which is why satis() expects the pay button
    // to be off after it.
    QTest::newRow("yalniz virgul") << QStringList{","} << "," << 0.0;
  }
  void tuslar() {
    QFETCH(QStringList, tuslar);
    QFETCH(QString, metin);
    QFETCH(double, tutar);
    QString m;
    // The text is folded key by key from empty, without a window, so these rows test the two
    // functions alone.
    for (const QString &t : tuslar) m = tusBas(m, t);
    QCOMPARE(m, metin);
    QCOMPARE(kasaNumTutari(m), tutar);
  }

  // Typing, choosing and paying: one sale, marked delivered, dialog closed.
  void satis() {
    auto p = pencere();
    auto *ode = p->findChild<QPushButton *>(QStringLiteral("odemeAl"));
    tusla(p.get(), {","});
    QVERIFY(!ode->isEnabled());
    // The first key removes the comma left from the step before; the rest builds "12,5".
    tusla(p.get(), {"⌫", "1", "2", ",", "5"});
    QCOMPARE(p->findChild<QLabel *>(QStringLiteral("gosterge"))->text(), QStringLiteral("12,5 TL"));
    // An amount alone does not enable paying; a payment choice is needed too.
    QVERIFY(!ode->isEnabled());
    sekil(p.get(), QStringLiteral("Nakit"))->click();
    // The display keeps the text as typed, "12,5", while the button writes the amount with two
    // decimals, "12,50".
    QCOMPARE(ode->text(), QStringLiteral("Ödeme al · 12,50 TL"));
    QVERIFY(ode->isEnabled());
    p->findChild<QLineEdit *>(QStringLiteral("aciklama"))->setText(QStringLiteral("  kahve  "));
    QSignalSpy kapandi(p.get(), &QDialog::finished);
    ode->click();
    // The second press comes before any reply was handled; the body list below would hold two
    // sales if it were sent.
    ode->click();
    QTRY_COMPARE(kapandi.size(), 1);
    QCOMPARE(okumalar_, 1);
    // The amount travels as ek_ucret with an empty list of lines, and the note arrives without its
    // outer spaces.
    QCOMPARE(govdeler("siparis_gir_tekil"),
             j(R"([{"f": "F1", "kalemler": [], "musteri": {"not": "kahve"}, "masa": null, "odeme": "Nakit",
                    "kaynak": "elle", "yz": false, "gelal": true, "teslim_ucreti": 0, "ek_ucret": 12.5,
                    "odeme_sekil": "Nakit", "masa_ode": false}])"));
    QCOMPARE(govdeler("siparis_teslim_edildi"), j(R"([{"f": "F1", "siparis": 41}])"));
  }

  // The sale was saved but not paid: the dialog says so and never sends it again.
  void odemeHatasi() {
    // This answer replaces the one of the scenario: the order has a number, so it exists, and
    // odemeHatasi tells that only the payment failed.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "siparis_gir_tekil",
        "cevap": {"siparis": {"id": 42}, "odemeHatasi": "SIPARIS: Kasa kapalı"}})"));
    auto p = pencere();
    tusla(p.get(), {"5"});
    sekil(p.get(), QStringLiteral("Nakit"))->click();
    auto *ode = p->findChild<QPushButton *>(QStringLiteral("odemeAl"));
    ode->click();
    QTRY_COMPARE(
        p->findChild<QLabel *>(QStringLiteral("mesaj"))->text(),
        QStringLiteral("Sipariş #42 kaydedildi, ödeme alınamadı: Kasa kapalı Ödemeyi Siparişler'den alın."));
    QCOMPARE(okumalar_, 1);
    QVERIFY(p->isVisible());
    QVERIFY(!ode->isEnabled());
    ode->click();
    // The checks below prove that something was not sent, so the test waits first; counting right
    // after the click could miss a late request.
    QVERIFY(bekleYanitlar());
    QCOMPARE(govdeler("siparis_gir_tekil").size(), size_t(1));
    QCOMPARE(govdeler("siparis_teslim_edildi"), Json::array());
  }

  // A failed delivered mark: the sale stands, nothing is sent again.
  void teslimHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "siparis_teslim_edildi", "hata": {"message": "SIPARIS: olmadı"}})"));
    auto p = pencere();
    tusla(p.get(), {"5"});
    sekil(p.get(), QStringLiteral("Nakit"))->click();
    auto *ode = p->findChild<QPushButton *>(QStringLiteral("odemeAl"));
    ode->click();
    QTRY_COMPARE(p->findChild<QLabel *>(QStringLiteral("mesaj"))->text(), QStringLiteral("olmadı"));
    QVERIFY(!ode->isEnabled());
    QCOMPARE(govdeler("siparis_gir_tekil").size(), size_t(1));
  }

  // One 502 reply to the sale sends it to the offline queue: the dialog closes as after a sale,
  // but no delivered mark is sent.
  void cevrimdisi() {
    auto p = pencere();
    tusla(p.get(), {"9"});
    sekil(p.get(), QStringLiteral("Nakit"))->click();
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "bad gateway", "adet": 1})"));
    QSignalSpy kapandi(p.get(), &QDialog::finished);
    p->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(kapandi.size(), 1);
    QCOMPARE(govdeler("siparis_teslim_edildi"), Json::array());
    const auto kayitlar = cevrimdisi_kuyruk::kayitlar();
    // Any entry with this summary will do, so other entries in the queue do not disturb the check.
    QVERIFY(std::any_of(kayitlar.begin(), kayitlar.end(), [](const Json &e) {
      return json::metin(json::uye(e, "ozet")) == QStringLiteral("Num · 9 TL · Nakit");
    }));
  }

  // A card payment asks for confirmation in the window posOnayi; declining it sends no sale and
  // leaves the pay button on for another try.
  void kartRed() {
    auto p = pencere();
    tusla(p.get(), {"5"});
    sekil(p.get(), QStringLiteral("Kredi Kartı"))->click();
    // The watcher is queued before the click, so it still runs if the click stays inside the
    // confirmation's own event loop.
    QTimer::singleShot(0, [] {
      // A lambda cannot name itself, so it gets itself as an argument. It looks again after 20 ms,
      // up to 500 times, about 10 seconds, and then gives up.
      auto bak = [](auto &&kendisi, int kalan) -> void {
        for (QWidget *w : QApplication::topLevelWidgets())
          if (w->objectName() == QStringLiteral("posOnayi") && w->isVisible()) {
            w->findChild<QPushButton *>(QStringLiteral("reddedildi"))->click();
            return;
          }
        if (kalan > 0) QTimer::singleShot(20, [kendisi, kalan] { kendisi(kendisi, kalan - 1); });
      };
      bak(bak, 500);
    });
    p->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE(p->findChild<QLabel *>(QStringLiteral("mesaj"))->text(),
                 QStringLiteral("Kart onaylanmadı; ödeme kaydedilmedi."));
    QCOMPARE(govdeler("siparis_gir_tekil"), Json::array());
    QVERIFY(p->findChild<QPushButton *>(QStringLiteral("odemeAl"))->isEnabled());
  }

  // A press outside the keypad closes it.
  void disariTiklama() {
    QWidget kasa;
    kasa.resize(800, 600);
    auto *b = qobject_cast<QPushButton *>(
        siparisler::kasaNumDugmesi(QStringLiteral("F1"), QStringLiteral("Demo"), {}, &kasa));
    kasa.show();
    b->click();
    QTRY_VERIFY(kasa.findChild<KasaNumPenceresi *>() && kasa.findChild<KasaNumPenceresi *>()->isVisible());
    QPointer<KasaNumPenceresi> p = kasa.findChild<KasaNumPenceresi *>();
    QWidget *ortu = kasa.findChild<QWidget *>(QStringLiteral("disOrtu"));
    QVERIFY(ortu && ortu->isVisible());
    // The point lies in the corner of the overlay disOrtu, away from the keypad.
    QTest::mouseClick(ortu, Qt::LeftButton, {}, QPoint(5, 5));
    // The QPointer turns null when the dialog is deleted, so this waits for its end and not just
    // for its hiding.
    QTRY_VERIFY(!p);
    QTRY_VERIFY(!kasa.findChild<QWidget *>(QStringLiteral("disOrtu")));
  }

  // Without the right sOdeme the pay button is hidden while the digits stay usable.
  void yetkisiz() {
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ozellikler": {"sOdeme": false}})"));
    auto p = pencere();
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("odemeAl"))->isVisible());
    QVERIFY(p->findChild<QPushButton *>(QStringLiteral("tus:7"))->isVisible());
    // init() does not set the rights, so the full ones are put back here for whatever runs next.
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
  }
};

QTEST_MAIN(TstKasaNum)
#include "tst_kasa_num.moc"
