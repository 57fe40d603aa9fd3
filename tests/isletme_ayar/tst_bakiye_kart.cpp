// Topping up the balance by card in a real offscreen browser: the stand-in's
// "baglanti" answers a payment page of this test (127.0.0.1, one port) that
// sends the browser on to the platform's web site ("localhost", a second
// port) with "odeme=tamam" or "odeme=hata", or stays until it is closed. The
// second read after a paid top-up waits on a clock the test moves.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "elle_saat.h"
#include "isletme_ayar/isletme_ayar_para_bakiye.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "yol_sunucusu.h"

using destek::j;

namespace {

Json bakiyeKartSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-p", "email": "p@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"bakiyem": {"cevap": {"bakiye": 1250.5, "bekleyen": 0, "kartAcik": true}}}
  })");
}

// The payment page's answer that sends the browser on to `adres`.
YolYaniti bakiyeYonlendirme(const QString &adres) {
  YolYaniti y;
  y.durum = 302;
  y.tur = QByteArrayLiteral("text/html");
  y.konum = adres.toUtf8();
  return y;
}

QDialog *bakiyeWebKutusu() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w);
        d && d->objectName() == QLatin1String("webKutusu") && d->isVisible())
      return d;
  return nullptr;
}

}  // namespace

class TstBakiyeKart : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  YolSunucusu odeme_;  // the payment provider's page
  YolSunucusu site_;   // the platform's web site
  QString web_;
  ElleSaat saat_;

  // The pages answer anew for each row: clearing the recorded requests
  // clears the answers too.
  void sayfalariKur() {
    odeme_.temizle();
    site_.temizle();
    YolYaniti panel;
    panel.tur = QByteArrayLiteral("text/html");
    panel.govde = QByteArrayLiteral("<p>panel</p>");
    site_.yanitla(QStringLiteral("/panel/"), panel);
    odeme_.yanitla(QStringLiteral("/odeme/tamam"),
                   bakiyeYonlendirme(web_ + QStringLiteral("/panel/ayarlar?odeme=tamam#bakiye")));
    odeme_.yanitla(QStringLiteral("/odeme/hata"),
                   bakiyeYonlendirme(web_ + QStringLiteral("/panel/ayarlar?odeme=hata#bakiye")));
    YolYaniti kalir;
    kalir.tur = QByteArrayLiteral("text/html");
    kalir.govde = QByteArrayLiteral("<p>Kart bilgileri</p>");
    odeme_.yanitla(QStringLiteral("/odeme/kapat"), kalir);
  }

 private Q_SLOTS:
  void initTestCase() {
    // The same machine under another host name: only the site's host ends the page.
    web_ = QStringLiteral("http://localhost:%1").arg(QUrl(site_.adres()).port());
    qputenv("VELNORA_WEB_ADRESI", web_.toUtf8());
    ortam_.kur(bakiyeKartSenaryosu(), QStringLiteral("p@t.test"));
  }
  void init() {
    ortam_.hazirla();
    sayfalariKur();
    saat_.sifirla();
  }
  void cleanup() { ortam_.bitir(); }

  void kartlaYukle_data() {
    QTest::addColumn<QString>("sayfa");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("hata");
    QTest::newRow("tamam") << "tamam"
                           << "Ödeme alındı; bakiye birkaç saniye içinde güncellenir (PayTR bildirimi)."
                           << "";
    QTest::newRow("hata") << "hata"
                          << ""
                          << "Kart ödemesi tamamlanamadı; yeniden deneyin ya da havale ile yükleyin.";
    QTest::newRow("kapatildi") << "kapat"
                               << ""
                               << "";
  }
  void kartlaYukle() {
    QFETCH(QString, sayfa);
    QFETCH(QString, mesaj);
    QFETCH(QString, hata);
    Json tanim = j(R"({"tur": "fonksiyon", "ad": "baglanti", "sorgu": {"odeme": "bakiye"}})");
    tanim["cevap"] = Json{{"odemeAdresi", json::ss(odeme_.adres() + QStringLiteral("/odeme/") + sayfa)}};
    ortam_.arka().cevapAyarla(tanim);
    BakiyeKutusu k(QStringLiteral("F1"));
    k.saatAyarla(&saat_);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    auto *ode = k.findChild<QPushButton *>(QStringLiteral("kartOde"));
    QVERIFY(ode && ode->isEnabled());
    QVERIFY(tikla(ode));
    QVERIFY(k.mesgul());
    // The page was really fetched by the browser.
    QTRY_VERIFY_WITH_TIMEOUT(!odeme_.istekler(QStringLiteral("/odeme/")).isEmpty(), 60000);
    if (sayfa == QLatin1String("kapat")) {
      QTRY_VERIFY(bakiyeWebKutusu());
      QVERIFY(tikla(bakiyeWebKutusu()->findChild<QPushButton *>(QStringLiteral("kapat"))));
    } else {
      // The browser went on to the platform's site.
      QTRY_VERIFY_WITH_TIMEOUT(!site_.istekler(QStringLiteral("/panel/ayarlar")).isEmpty(), 60000);
    }
    // The page closes and "bakiyem" is read once more.
    QTRY_COMPARE_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), 2u, 60000);
    QTRY_VERIFY(!bakiyeWebKutusu());
    if (sayfa == QLatin1String("tamam")) {
      // A second read 4 s later; busy until it has come.
      QTRY_COMPARE(saat_.bekleyen(BakiyeKutusu::ikinciOkumaMs), 1);
      QCOMPARE(BakiyeKutusu::ikinciOkumaMs, 4000);
      QVERIFY(k.mesgul());
      QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("kartOde"))->isEnabled());
      saat_.ilerlet(BakiyeKutusu::ikinciOkumaMs - 1);
      QCOMPARE(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), 2u);
      saat_.ilerlet(1);
      QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), 3u);
    }
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(saat_.kurulan(), sayfa == QLatin1String("tamam") ? 1 : 0);
    QVERIFY(bekleYanitlar());
    QCOMPARE(k.mesaj(), mesaj);
    QCOMPARE(k.hata(), hata);
    // What the box says is on it; the button takes another top-up.
    auto *yazi = k.findChild<QLabel *>(QStringLiteral("bakiyeHata"));
    QCOMPARE(yazi ? yazi->text() : QString(), hata);
    yazi = k.findChild<QLabel *>(QStringLiteral("bakiyeMesaj"));
    QCOMPARE(yazi ? yazi->text() : QString(), mesaj);
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("kartOde"))->isEnabled());
    const Json c = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"]["firma"], Json("F1"));
    QCOMPARE(json::metin(c[0]["govde"]["donus"]), web_ + QStringLiteral("/panel/ayarlar#bakiye"));
  }

  // The box goes before its second read: the waiting read is cancelled.
  void ikinciOkumadanOnceKapanir() {
    Json tanim = j(R"({"tur": "fonksiyon", "ad": "baglanti", "sorgu": {"odeme": "bakiye"}})");
    tanim["cevap"] = Json{{"odemeAdresi", json::ss(odeme_.adres() + QStringLiteral("/odeme/tamam"))}};
    ortam_.arka().cevapAyarla(tanim);
    auto *k = new BakiyeKutusu(QStringLiteral("F1"));
    k->saatAyarla(&saat_);
    k->show();
    QTRY_VERIFY(k->yuklendi());
    QVERIFY(bekleYanitlar());
    QVERIFY(tikla(k->findChild<QPushButton *>(QStringLiteral("kartOde"))));
    QTRY_COMPARE_WITH_TIMEOUT(saat_.bekleyen(BakiyeKutusu::ikinciOkumaMs), 1, 60000);
    delete k;
    QCOMPARE(saat_.bekleyen(BakiyeKutusu::ikinciOkumaMs), 0);
    saat_.ilerlet(BakiyeKutusu::ikinciOkumaMs);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), 2u);
  }
};

int main(int argc, char **argv) {
  // WebEngine under the sanitizers: no sandbox (root), no GPU, one process.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --single-process");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication uygulama(argc, argv);
  TstBakiyeKart t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_bakiye_kart.moc"
