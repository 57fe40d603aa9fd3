// The devices road, signed in to the demo over real sockets: a computer of
// the account configured in the devices box of the settings (its name, its
// register number, its set-up, approval-only mode) shows the change when the
// settings are opened again; a shared terminal added there is still listed.
// No answer of 400 or above on the way.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "isletme_ayar/cihazlarim.h"
#include "isletme_ayar/el_terminalleri.h"
#include "sayfalar/ayarlar.h"
#include "yol_ortami.h"
#include "zemvar/oturum.h"

namespace {
// A label that is not visible and one without text both give an empty string. The checks on "hata"
// build on this: no error label counts as no error.
QString yazi(QWidget *kok, const QString &ad) {
  auto *l = gorunen<QLabel>(kok, ad);
  return l ? l->text() : QString();
}

}  // namespace

// The rows change stored devices, and several take the same computer, "demo-kasa-2". Hence init()
// loads the demo anew before each one, and no row depends on what another left behind.
class TstYolCihazlar : public YolTesti {
  Q_OBJECT

 public:
  TstYolCihazlar() : YolTesti(1600) {}

 private:
  // The devices box of the settings, on a settings page built anew (another
  // page first, so that the box reads the list again).
  CihazlarimKutusu *cihazKutusu() {
    AyarlarSayfasi *a = ayarlarSekmesiniAc(QStringLiteral("guvenlik"));
    if (!a) return nullptr;
    CihazlarimKutusu *k = nullptr;
    // The box is searched for by type, name and visibility on each poll, since the settings tab
    // may still be building it when the call above returns.
    if (!bekleKosul([&] { return (k = gorunen<CihazlarimKutusu>(a, QStringLiteral("CihazlarimKutusu"))); },
                    kBekle))
      return nullptr;
    return k;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void init() {
    ortam.arka().senaryoYukle(BaslangicOrtami::demoSenaryosu());
    ortam.arka().istekleriTemizle();
    // The page is set back before the sign-in, so a row starts from the same page whichever one
    // the row before it ended on.
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }

  void cleanup() {
    // What kok_ holds is let go before the sign-out, so it is no longer there to react when the
    // session ends.
    kok_.reset();
    ortam.cikis();
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // One change of a computer in its detail; the card's two lines after the
  // settings were opened again.
  void cihazAyariKalir_data() {
    QTest::addColumn<QString>("cihaz");
    // This value chooses the branch in the test. For "cihaziAc" and "yalnizOnay" it is also the
    // object name of the button to click, so a new row of that kind needs no new code.
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("onceki");
    QTest::addColumn<QString>("ilkSatir");
    QTest::addColumn<QString>("ikinciSatir");
    QTest::newRow("ad") << QStringLiteral("demo-kasa-2") << QStringLiteral("ad")
                        << QStringLiteral("Onaylı · Kasa 2 · Kasa") << QStringLiteral("Teras kasa")
                        << QStringLiteral("Onaylı · Kasa 2 · Kasa");
    QTest::newRow("kasa no") << QStringLiteral("demo-mutfak") << QStringLiteral("kasaNo")
                             << QStringLiteral("Onaylı · Mutfak ekranı · 1 bölüm")
                             << QStringLiteral("Mutfak ekranı")
                             << QStringLiteral("Onaylı · Kasa 1 · Mutfak ekranı · 1 bölüm");
    QTest::newRow("cihazı aç") << QStringLiteral("demo-salon-tableti") << QStringLiteral("cihaziAc")
                               << QStringLiteral("Onay bekliyor · ayarlanmadı · Garson")
                               << QStringLiteral("Salon tableti") << QStringLiteral("Onay bekliyor · Garson");
    QTest::newRow("yalnız onay") << QStringLiteral("demo-kasa-2") << QStringLiteral("yalnizOnay")
                                 << QStringLiteral("Onaylı · Kasa 2 · Kasa") << QStringLiteral("Kasa 2")
                                 << QStringLiteral("Onaylı · Kasa 2 · yalnız onay · Kasa");
  }
  void cihazAyariKalir() {
    QFETCH(QString, cihaz);
    QFETCH(QString, islem);
    QFETCH(QString, onceki);
    QFETCH(QString, ilkSatir);
    QFETCH(QString, ikinciSatir);
    girisYap();
    CihazlarimKutusu *k = cihazKutusu();
    QVERIFY(k);
    // The cards are told apart by object name: "demo-kasa-2" is found as "cihaz:demo-kasa-2".
    const QString kart = QStringLiteral("cihaz:") + cihaz;
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, kart), kBekle);
    // The line before the change is checked first. In the "ad" row it stays the same to the end,
    // and in the others it has to differ afterwards.
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")), onceki);
    QVERIFY(tikla(gorunen(k, kart)));
    QWidget *ayrinti = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = gorunen(k, QStringLiteral("ayrinti"))), kBekle);
    if (islem == QLatin1String("ad")) {
      auto *ad = gorunen<QLineEdit>(ayrinti, QStringLiteral("cihazAdi"));
      QVERIFY(ad);
      // keyClicks() types into the text that is there, so without clearing, the new name would be
      // mixed with the old one.
      ad->clear();
      QTest::keyClicks(ad, ilkSatir);
      QVERIFY(tikla(gorunen<QPushButton>(ayrinti, QStringLiteral("kaydet"))));
    } else if (islem == QLatin1String("kasaNo")) {
      auto *no = gorunen<QComboBox>(ayrinti, QStringLiteral("kasaNo"));
      QVERIFY(no);
      QCOMPARE(no->currentText(), QStringLiteral("Kasa değil"));
      // One step down from "Kasa değil" reaches the entry that the row expects to read as "Kasa 1"
      // on the card. No save button is clicked in this branch: the selection alone has to bring
      // the message awaited below.
      QTest::keyClick(no, Qt::Key_Down);
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(gorunen<QPushButton>(ayrinti, islem), kBekle);
      QVERIFY(tikla(gorunen<QPushButton>(ayrinti, islem)));
    }
    // The message is awaited before the settings are left, so the box is not replaced while its
    // change is still under way.
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, QStringLiteral("mesaj")), kBekle);
    QVERIFY(yazi(k, QStringLiteral("hata")).isEmpty());

    // The box belongs to the settings page that is now replaced, so the pointer is fetched anew;
    // the card is then drawn from a fresh read and not from what the old box remembered.
    k = cihazKutusu();
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, kart), kBekle);
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ilkSatir")), ilkSatir);
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")), ikinciSatir);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A waiting tablet refused, a computer deleted (after its question) or a
  // waiting one added: the list of the settings opened again is so.
  void cihazIslemiKalir_data() {
    QTest::addColumn<QString>("cihaz");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<bool>("soru");
    QTest::addColumn<QString>("sonra");  // the card's second line, empty when it is gone
    QTest::newRow("reddet") << QStringLiteral("demo-salon-tableti") << QStringLiteral("reddet") << false
                            << QString();
    QTest::newRow("sil") << QStringLiteral("demo-kasa-2") << QStringLiteral("sil") << true << QString();
    QTest::newRow("ekle") << QStringLiteral("demo-salon-tableti") << QStringLiteral("ekle") << false
                          << QStringLiteral("Onaylı · ayarlanmadı · Garson");
  }
  void cihazIslemiKalir() {
    QFETCH(QString, cihaz);
    QFETCH(QString, islem);
    QFETCH(bool, soru);
    QFETCH(QString, sonra);
    girisYap();
    CihazlarimKutusu *k = cihazKutusu();
    QVERIFY(k);
    const QString kart = QStringLiteral("cihaz:") + cihaz;
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, kart), kBekle);
    QVERIFY(tikla(gorunen(k, kart)));
    QWidget *ayrinti = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = gorunen(k, QStringLiteral("ayrinti"))), kBekle);
    QPushButton *d = nullptr;
    // In this test the button's name carries a prefix: "sil" is looked for as "islem:sil".
    QTRY_VERIFY_WITH_TIMEOUT((d = gorunenDugme(ayrinti, QStringLiteral("islem:") + islem)), kBekle);
    QVERIFY(tikla(d));
    if (soru) {
      QDialog *o = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((o = acikDiyalog(QStringLiteral("onayIste"))), kBekle);
      QVERIFY(tikla(o->findChild<QPushButton *>(QStringLiteral("evet"))));
    }
    // The log was cleared in init(), and calls are counted by name, so the requests of the sign-in
    // and of the page do not add to this one.
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("cihaz_islemi")).size(), 1, kBekle);
    // An empty "sonra" stands for a card that must vanish; otherwise the card stays and its second
    // line has to change. Both are polled, as the box is redrawn some time after the call.
    QTRY_VERIFY_WITH_TIMEOUT(
        sonra.isEmpty() ? !gorunen(k, kart) : yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")) == sonra,
        kBekle);
    QVERIFY(yazi(k, QStringLiteral("hata")).isEmpty());

    k = cihazKutusu();
    QVERIFY(k);
    // No row touches "demo-kasa", so its card shows that the new list is drawn. Without this wait
    // a missing card could just mean that the list had not been read yet, and the deletion rows
    // would pass too early.
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, QStringLiteral("cihaz:demo-kasa")), kBekle);
    if (sonra.isEmpty())
      QVERIFY2(!gorunen(k, kart), qPrintable(kart));
    else
      QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")), sonra);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A waiter terminal added from the shared devices is listed when the
  // window is opened again from a settings page built anew.
  void ortakTerminalKalir() {
    girisYap();
    CihazlarimKutusu *k = cihazKutusu();
    QVERIFY(k);
    ElTerminalleriDugmesi *d = nullptr;
    // The box is captured by reference, so after k is set to the new box the same lambda searches
    // that one.
    auto garsonDugmesi = [&] { return gorunen<ElTerminalleriDugmesi>(k, QStringLiteral("terminal:garson")); };
    // A list that is not read yet gives -1, which keeps it apart from an empty one with 0.
    auto sayi = [&](ElTerminalleriPenceresi *p) {
      return p->terminaller() ? int(p->terminaller()->size()) : -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT((d = garsonDugmesi()), kBekle);
    QVERIFY(tikla(d));
    ElTerminalleriPenceresi *p = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((p = d->pencere()) && p->isVisible(), kBekle);
    // The demo starts with two terminals. Waiting for them before typing makes the later 3 mean
    // one added terminal and not a list that was still loading.
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 2, kBekle);
    QTest::keyClicks(p->adAlani(), QStringLiteral("Teras garsonu"));
    QVERIFY(tikla(p->ekleDugmesi()));
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 3, kBekle);
    // The window is closed before the settings page, with the button that opened it, is replaced.
    p->reject();

    k = cihazKutusu();
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT((d = garsonDugmesi()), kBekle);
    QVERIFY(tikla(d));
    QTRY_VERIFY_WITH_TIMEOUT((p = d->pencere()) && p->isVisible(), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 3, kBekle);
    QStringList adlar;
    // The list can be dereferenced here because a size of 3 was just seen; a missing one would
    // have counted as -1.
    for (const auto &t : *p->terminaller()) adlar << t.ad;
    QVERIFY2(adlar.contains(QStringLiteral("Teras garsonu")), qPrintable(adlar.join(QLatin1Char(','))));
    p->reject();
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolCihazlar)
#include "tst_yol_cihazlar.moc"
