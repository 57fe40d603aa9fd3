// The receipt printer section against a private CUPS spooler: the printers it
// lists, the choice it saves, and the test receipt that reaches a queue whose
// device is a loopback socket the test listens on.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include "bekle.h"
#include "ortak/ses/ses_yazici_ayari.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "tst_yazici_cupsd.h"

using namespace std::chrono_literals;

class TstYaziciAyarlari : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  OzelCups cups_;
  std::unique_ptr<Tercihler> tercihler_;
  SoketYazici alici_;
  bool cupsVar_ = false;

  template <class T>
  static T *bul(QWidget *w, const char *ad) {
    return w->findChild<T *>(QString::fromLatin1(ad));
  }
  static QString durum(QWidget *w) { return bul<QLabel>(w, "durum")->text(); }
  static bool gorunur(QWidget *w, const char *ad) { return bul<QWidget>(w, ad)->isVisibleTo(w); }
  static QString hata(QWidget *w) {
    return gorunur(w, "sonHata") ? bul<QLabel>(w, "sonHata")->text() : QString();
  }
  static void sec(QComboBox *c, const QVariant &deger) {
    const int i = deger.isValid() ? c->findData(deger) : 0;
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    tercihler_ = std::make_unique<Tercihler>(dizin_.filePath(QStringLiteral("tercihler.json")));
    fis::depoAyarla(tercihler_.get());
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    cupsVar_ = true;
  }
  void cleanupTestCase() {
    fis::depoAyarla(nullptr);
    cups_.durdur();
  }

  // No printer at all, then printers that appear while the section is open.
  void yaziciYokSonraGelir() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    tercihler_->yaz(QStringLiteral("fisYazici"), "Silinmis");  // a printer that was removed
    FisYaziciAyari w(nullptr, 200ms);
    QCOMPARE(durum(&w), QStringLiteral("Yazıcı aranıyor…"));
    QVERIFY(!gorunur(&w, "deneme"));
    QTRY_COMPARE_WITH_TIMEOUT(durum(&w), QStringLiteral("Yazıcı bulunamadı"), 20000);
    QVERIFY(gorunur(&w, "ipucu"));
    QVERIFY(!gorunur(&w, "yazicilar"));
    QVERIFY(gorunur(&w, "deneme"));

    // The spooler is held while the button is pressed: a listing that ends
    // before the press returns would otherwise report at once, and the
    // button would already read "Deneme fişi" again.
    auto *deneme = bul<QPushButton>(&w, "deneme");
    {
      cups_.beklet(true);
      const auto birak = qScopeGuard([this] { cups_.beklet(false); });
      deneme->click();
      QCOMPARE(deneme->text(), QStringLiteral("Yazdırılıyor…"));
      QVERIFY(!deneme->isEnabled());
    }
    QTRY_COMPARE_WITH_TIMEOUT(hata(&w), QStringLiteral("Son fiş basılamadı: Yazıcı bulunamadı"), 20000);
    QCOMPARE(deneme->text(), QStringLiteral("Deneme fişi"));
    QVERIFY(deneme->isEnabled());

    // The periodic re-read finds the printers added meanwhile; the removed
    // one falls back to the default, which is stopped.
    const QString aygit = alici_.aygit();
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"),
                            {"-p", "Ofis", "-E", "-v", "socket://127.0.0.1:1/", "-m", "raw"}));
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-d", "Ofis"}));
    QVERIFY(OzelCups::komut(QStringLiteral("cupsdisable"), {"Ofis"}));
    QTRY_COMPARE_WITH_TIMEOUT(durum(&w), QStringLiteral("Ofis hazır değil: kapalı ya da bağlı değil"), 20000);
    auto *liste = bul<QComboBox>(&w, "yazicilar");
    QVERIFY(gorunur(&w, "yazicilar"));
    QVERIFY(!gorunur(&w, "ipucu"));
    QCOMPARE(liste->currentIndex(), 0);
    QCOMPARE(liste->currentText(), QStringLiteral("Varsayılan yazıcı"));
    QVERIFY(liste->findData(QStringLiteral("TM-T20")) > 0);
    QVERIFY(liste->findData(QStringLiteral("Ofis")) > 0);
    QCOMPARE(liste->count(), 3);
  }

  void secimVeDenemeFisi() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    tercihler_->sil(QStringLiteral("fisYazici"));
    tercihler_->sil(QStringLiteral("fisGenislik"));
    FisYaziciAyari w;
    QTRY_COMPARE_WITH_TIMEOUT(durum(&w), QStringLiteral("Ofis hazır değil: kapalı ya da bağlı değil"), 20000);
    auto *deneme = bul<QPushButton>(&w, "deneme");

    // A test receipt on a printer that is not ready.
    deneme->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        hata(&w), QStringLiteral("Son fiş basılamadı: Ofis hazır değil (kapalı / bağlı değil)"), 20000);
    QVERIFY(deneme->isEnabled());

    // Choosing a printer saves it; the section shows it ready.
    sec(bul<QComboBox>(&w, "yazicilar"), QStringLiteral("TM-T20"));
    QCOMPARE(tercihler_->metin(QStringLiteral("fisYazici")), QStringLiteral("TM-T20"));
    QTRY_COMPARE_WITH_TIMEOUT(durum(&w), QStringLiteral("✓ TM-T20 hazır (pencere çıkmadan basar)"), 20000);
    QCOMPARE(bul<QComboBox>(&w, "yazicilar")->currentText(), QStringLiteral("TM-T20"));
    QVERIFY(!hata(&w).isEmpty());  // the last error stays until a print succeeds

    // 58 mm paper: the next test receipt is laid out for 32 columns and sent raw.
    QVERIFY(bul<QRadioButton>(&w, "genislik80")->isChecked());
    bul<QRadioButton>(&w, "genislik58")->click();
    QVERIFY(tercihler_->deger(QStringLiteral("fisGenislik")) == Json(58));
    QTRY_VERIFY(bul<QRadioButton>(&w, "genislik58")->isChecked());
    alici_.gelen.clear();
    deneme->click();
    QTRY_VERIFY_WITH_TIMEOUT(hata(&w).isEmpty(), 20000);
    QCOMPARE(deneme->text(), QStringLiteral("Deneme fişi"));
    QTRY_VERIFY_WITH_TIMEOUT(alici_.gelen.endsWith(QByteArray::fromHex("1b6404 1d564200")), 20000);
    QVERIFY(alici_.gelen.startsWith(QByteArray::fromHex("1b40 1b740d")));
    const QByteArray cizgi32 = QByteArray::fromHex("1d2100") + QByteArray(32, '-') + '\n';
    QVERIFY(alici_.gelen.contains(cizgi32));
    QVERIFY(!alici_.gelen.contains(QByteArray(33, '-')));
    QVERIFY(alici_.gelen.contains("Deneme"));
    QVERIFY(
        alici_.gelen.contains(QByteArray::fromHex("9a") + "r" + QByteArray::fromHex("81") + "n"));  // Ürün

    // "Varsayılan yazıcı" removes the saved name.
    sec(bul<QComboBox>(&w, "yazicilar"), QVariant());
    QVERIFY(!tercihler_->varMi(QStringLiteral("fisYazici")));
    QTRY_COMPARE_WITH_TIMEOUT(durum(&w), QStringLiteral("Ofis hazır değil: kapalı ya da bağlı değil"), 20000);
  }

  void ayarlarKaydedilir() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    tercihler_->sil(QStringLiteral("fisYolu"));
    tercihler_->sil(QStringLiteral("fisOtomatik"));
    tercihler_->sil(QStringLiteral("fisCekmece"));
    FisYaziciAyari w;
    QTRY_VERIFY_WITH_TIMEOUT(gorunur(&w, "deneme"), 20000);
    auto *yol = bul<QComboBox>(&w, "yol");
    QCOMPARE(yol->currentData().toString(), QStringLiteral("otomatik"));
    QCOMPARE(yol->count(), 3);
    sec(yol, QStringLiteral("surucu"));
    QCOMPARE(tercihler_->metin(QStringLiteral("fisYolu")), QStringLiteral("surucu"));
    QCOMPARE(yol->currentText(), QStringLiteral("Windows sürücüsüyle"));
    bul<QCheckBox>(&w, "otomatik")->click();
    QVERIFY(tercihler_->deger(QStringLiteral("fisOtomatik")) == Json(true));
    bul<QCheckBox>(&w, "cekmece")->click();
    QVERIFY(tercihler_->deger(QStringLiteral("fisCekmece")) == Json(true));

    // A change made elsewhere reaches the open section.
    fis::FisAyariDegisikligi d;
    d.cekmece = false;
    d.yol = QStringLiteral("escpos");
    fis::fisAyariKaydet(d);
    QTRY_VERIFY_WITH_TIMEOUT(!bul<QCheckBox>(&w, "cekmece")->isChecked(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(yol->currentData().toString(), QStringLiteral("escpos"), 20000);
    QVERIFY(tercihler_->deger(QStringLiteral("fisCekmece")) == Json(false));  // filling saved nothing
    QVERIFY(bul<QCheckBox>(&w, "otomatik")->isChecked());
    tercihler_->sil(QStringLiteral("fisYolu"));
  }

  void metinsizHata() {
    FisYaziciAyari w;
    fis::FisSonucu s;
    s.tamam = false;
    fis::FisOlaylari::ortak().sonucAyarla(s);
    QCOMPARE(hata(&w), QStringLiteral("Son fiş basılamadı: Yazılamadı"));
    s.tamam = true;
    fis::FisOlaylari::ortak().sonucAyarla(s);
    QCOMPARE(hata(&w), QString());
  }

  void kapandiktanSonraGelenCevap() {
    // The listing still runs on its worker when the section closes; its
    // answer arrives once the worker is done and reaches nobody.
    { FisYaziciAyari w; }
    QVERIFY(bekleKosul([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    QCoreApplication::sendPostedEvents();
  }
};

QTEST_MAIN(TstYaziciAyarlari)
#include "tst_ses_yazici_ayari.moc"
