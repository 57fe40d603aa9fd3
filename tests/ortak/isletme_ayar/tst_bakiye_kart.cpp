// Topping up the balance by card in a real offscreen browser: the stand-in's
// "baglanti" answers a payment page of this test (127.0.0.1, one port) that
// sends the browser on to the platform's web site ("localhost", a second
// port) with "odeme=tamam" or "odeme=hata", or stays until it is closed. The
// second read after a paid top-up runs on a short interval of the test's.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "ortak/isletme_ayar/isletme_ayar_para_bakiye.h"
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

 private Q_SLOTS:
  void initTestCase() {
    // The same machine under another host name: only the site's host ends the page.
    web_ = QStringLiteral("http://localhost:%1").arg(QUrl(site_.adres()).port());
    qputenv("VELNORA_WEB_ADRESI", web_.toUtf8());
    ortam_.kur(bakiyeKartSenaryosu(), QStringLiteral("p@t.test"));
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
  void init() {
    ortam_.hazirla();
    odeme_.temizle();
  }
  void cleanup() { ortam_.bitir(); }

  void kartlaYukle_data() {
    QTest::addColumn<QString>("sayfa");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<int>("okuma");  // "bakiyem" in all, the first read included
    QTest::newRow("tamam") << "tamam"
                           << "Ödeme alındı; bakiye birkaç saniye içinde güncellenir (PayTR bildirimi)."
                           << "" << 3;
    QTest::newRow("hata") << "hata"
                          << ""
                          << "Kart ödemesi tamamlanamadı; yeniden deneyin ya da havale ile yükleyin." << 2;
    QTest::newRow("kapatildi") << "kapat"
                               << ""
                               << "" << 2;
  }
  void kartlaYukle() {
    QFETCH(QString, sayfa);
    QFETCH(QString, mesaj);
    QFETCH(QString, hata);
    QFETCH(int, okuma);
    Json tanim = j(R"({"tur": "fonksiyon", "ad": "baglanti", "sorgu": {"odeme": "bakiye"}})");
    tanim["cevap"] = Json{{"odemeAdresi", json::ss(odeme_.adres() + QStringLiteral("/odeme/") + sayfa)}};
    ortam_.arka().cevapAyarla(tanim);
    BakiyeKutusu k(QStringLiteral("F1"));
    k.ikinciOkumaAraligiAyarla(std::chrono::milliseconds(20));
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
    }
    QTRY_VERIFY_WITH_TIMEOUT(!k.mesgul(), 60000);
    QVERIFY(!bakiyeWebKutusu());
    QCOMPARE(k.mesaj(), mesaj);
    QCOMPARE(k.hata(), hata);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), size_t(okuma));
    const Json c = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"]["firma"], Json("F1"));
    QCOMPARE(json::metin(c[0]["govde"]["donus"]), web_ + QStringLiteral("/panel/ayarlar#bakiye"));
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
