// What the money screens send to the receipt printer, through a private CUPS
// spooler: a cash payment pulses the drawer, a card payment does not, and the
// quick sale prints its receipt.
#include <QTcpSocket>
#include <QTest>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "siparis/kasa_num.h"
#include "siparis/odeme_al.h"
#include "tst_yazici_cupsd.h"
#include "veri/cihaz_yetkisi.h"

using destek::j;
using namespace siparisler::detail;

namespace {

// Drives the payment box and the quick sale window by clicking their buttons and compares the
// bytes that come out at the far end of the print queue. initTestCase() signs in against the
// scripted answers below, points a raw queue at the socket listener and stores the receipt
// preferences. Each test then waits on alici_.gelen, which init() empties before every test and
// data row. Where cupsd is not installed, cupsVar_ stays false and both print tests skip.
Json odemeCekmeceSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
   "rpc": {
    "isletme_profilim": {"cevap": {"profil": "kafe"}},
    "siparis_odeme_al_ayrintili_tekil": {"cevap": {"tamam": true}},
    "siparis_gir_tekil": {"cevap": {"siparis": {"id": 77, "kaynak": "elle", "kalemler": [], "toplam": 8, "ekUcret": 8}}},
    "siparis_teslim_edildi": {"bos": true}
  }})");
}

// Ten hex digits, so five bytes. cekmece() uses them both as the length to wait for and as the
// whole expected output.
const QByteArray darbe = QByteArray::fromHex("1B700019FA");

}  // namespace

class TstOdemeCekmece : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  OzelCups cups_;
  bool cupsVar_ = false;
  SoketYazici alici_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(odemeCekmeceSenaryosu(), QStringLiteral("sahip@t.test"));
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    // Leaves the session ready but cupsVar_ false, so the tests skip instead of failing on a
    // machine without a spooler.
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    const QString aygit = alici_.aygit();
    // The raw model passes a job's bytes through unfiltered, which the exact comparison in
    // cekmece() relies on. The listener has to be up first, because the queue's device comes from
    // it.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
    Tercihler::ortak().yaz(QStringLiteral("fisYazici"), "TM-T20");
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), true);
    Tercihler::ortak().yaz(QStringLiteral("fisYolu"), "escpos");
    cupsVar_ = true;
  }
  void init() {
    ortam_.hazirla();
    alici_.gelen.clear();
  }
  void cleanup() { ortam_.bitir(); }
  void cleanupTestCase() { cups_.durdur(); }

  void cekmece_data() {
    QTest::addColumn<QString>("sekil");
    QTest::addColumn<bool>("acilir");
    QTest::newRow("nakit") << "Nakit" << true;
    QTest::newRow("havale") << "Havale" << false;
  }
  void cekmece() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    QFETCH(QString, sekil);
    QFETCH(bool, acilir);
    int okumalar = 0;
    OdemeAl kutu(QStringLiteral("F1"), j(R"({"id": 5, "durum": "gelal", "toplam": 20})"), std::nullopt,
                 [&okumalar] { ++okumalar; }, {});
    kutu.show();
    QPushButton *cip = kutu.findChild<QPushButton *>(QStringLiteral("sekil:Nakit"));
    QVERIFY(cip);
    if (sekil != QLatin1String("Nakit")) {
      // A kind of the business's own list is not needed: the box sends the chosen text.
      kutu.g_.sekil = sekil;
      kutu.ciz();
    } else {
      cip->click();
    }
    kutu.findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    // The callback marks the payment as finished. Waiting for it keeps this payment ahead of the
    // second one below.
    QTRY_COMPARE(okumalar, 1);
    // A pulse that never comes cannot be waited for, so a later cash payment serves as the end
    // mark.
    if (!acilir) {
      // A cash payment after it: the spooler then holds exactly one pulse.
      OdemeAl nakit(QStringLiteral("F1"), j(R"({"id": 6, "durum": "gelal", "toplam": 20})"), std::nullopt,
                    [&okumalar] { ++okumalar; }, {});
      nakit.show();
      nakit.findChild<QPushButton *>(QStringLiteral("sekil:Nakit"))->click();
      nakit.findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
      QTRY_COMPARE(okumalar, 2);
    }
    // Waits for at least five bytes, not exactly five, so a surplus also ends the wait. Two pulses
    // would give ten bytes and fail the comparison below.
    QTRY_VERIFY_WITH_TIMEOUT(alici_.gelen.size() >= darbe.size(), 30000);
    QCOMPARE(alici_.gelen, darbe);
  }

  // The quick sale's receipt reaches the printer, with the sale's number.
  void hizliSatisFisi() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    // With the drawer off, this sale is about the receipt alone; the last line puts back the value
    // set in initTestCase().
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), false);
    KasaNumPenceresi p(
        QStringLiteral("F1"), QStringLiteral("Demo Kafe"), [] { return QStringList{"Nakit"}; }, [] {});
    p.show();
    p.findChild<QPushButton *>(QStringLiteral("tus:8"))->click();
    p.findChild<QPushButton *>(QStringLiteral("sekil:Nakit"))->click();
    // Attached before the click, so the closing signal cannot be missed.
    QSignalSpy kapandi(&p, &QDialog::finished);
    p.findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(kapandi.size(), 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(alici_.gelen.contains("Demo Kafe"), 30000);
    // 77 is the id in the scripted siparis_gir_tekil answer, while only 8 was keyed in, so the
    // number can only come from the saved order.
    QVERIFY(alici_.gelen.contains("77"));
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), true);
  }
};

QTEST_MAIN(TstOdemeCekmece)
#include "tst_odeme_cekmece.moc"
