// The storefront preview in a real offscreen browser against a loopback site
// of this test playing the platform's pages: the embedded panel asks for
// the sign-in and goes to the panel, the preview page is loaded once, a new
// revision sends one focus event, a token refresh reaches the page, a link
// to another host is taken back; and which pages the sign-in may go to.
#include <QApplication>
#include <QHash>
#include <QtTest>

#include "ortak/satis/satis_onizleme.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "oturumlu_ortam.h"
#include "webengine_ortami.h"
#include "yol_sunucusu.h"

using destek::j;

class TstOnizleme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  SayfaSunucusu site_;

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_WEB_ADRESI", QStringLiteral("http://127.0.0.1:%1").arg(site_.port()).toUtf8());
    // Tokens that always expire within two minutes: every hand-over refreshes.
    ortam_.kur(j("{\"ayarlar\": {\"erisim_suresi_s\": 90}, \"kullanicilar\": [{\"id\": \"u-1\", \"email\": "
                 "\"sahip@t.test\", \"sifre\": \"sifre123\", \"app_metadata\": {}}]}"),
               QStringLiteral("sahip@t.test"));
    site_.sayfalar.insert(
        QStringLiteral("/gomulu"),
        QByteArrayLiteral(
            "<html><body><script> var w = window.chrome.webview; w.addEventListener('message', function (e) "
            "{ var m = e.data; if (m && m.tur === 'oturum' && m.erisim && m.yenileme && m.hedef) "
            "location.href = m.hedef; }); w.postMessage({tur: 'hazir'}); </script></body></html>"));
    site_.sayfalar.insert(QStringLiteral("/panel"), QByteArrayLiteral("<html><body>panel</body></html>"));
    site_.sayfalar.insert(
        QStringLiteral("/onizleme/site"),
        QStringLiteral(
            "<html><body><script> var odak = 0, jeton = 0; "
            "function rapor(m) { fetch('/rapor?' + m); } "
            "window.addEventListener('focus', function (e) { if (!e.isTrusted) rapor('odak=' + (++odak)); "
            "}); "
            "window.chrome.webview.addEventListener('message', function (e) { if (e.data && "
            "e.data.tur === 'oturum' && !e.data.hedef && e.data.erisim) rapor('jeton=' + (++jeton)); }); "
            "rapor('hazir'); </script><a id=\"dis\" "
            "href=\"http://localhost:%1/baska\">başka</a></body></html>")
            .arg(site_.port())
            .toUtf8());
    site_.sayfalar.insert(QStringLiteral("/baska"), QByteArrayLiteral("<html><body>başka</body></html>"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void platformSayfasi_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("izinli");
    const QString p = QString::number(site_.port());
    QTest::newRow("aynı köken") << "http://127.0.0.1:" + p + "/gomulu" << true;
    QTest::newRow("başka port") << "http://127.0.0.1:1/gomulu" << false;
    QTest::newRow("başka şema") << "https://127.0.0.1:" + p + "/gomulu" << false;
    QTest::newRow("başka ad") << "http://localhost:" + p + "/gomulu" << false;
    QTest::newRow("boş") << "" << false;
  }
  void platformSayfasi() {
    QFETCH(QString, adres);
    QFETCH(bool, izinli);
    QCOMPARE(SiteOnizlemesi::platformSayfasi(QUrl(adres)), izinli);
  }

  void yol() {
    QStringList hostlar;
    site_.istenen.clear();
    SiteOnizlemesi o(1, 512);
    o.resize(600, 512);
    o.show();
    QVERIFY(o.hata().isEmpty());
    QVERIFY(o.hazir());
    QVERIFY(o.findChild<QWidget *>(QStringLiteral("onizlemeOrtusu"))->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(o.onizlemeyeUlasti(), 120000);
    QVERIFY(o.gecildi());
    QVERIFY(!o.findChild<QWidget *>(QStringLiteral("onizlemeOrtusu"))->isVisible());
    QCOMPARE(site_.istenen.count(QStringLiteral("/onizleme/site")), 1);
    QCOMPARE(site_.istenen.count(QStringLiteral("/panel")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(site_.raporlar.contains(QStringLiteral("hazir")), 60000);

    // A new revision: one focus event; the same one again: none.
    o.surumAyarla(2);
    o.surumAyarla(2);
    QTRY_VERIFY_WITH_TIMEOUT(site_.raporlar.contains(QStringLiteral("odak=1")), 60000);

    // A token refresh hands the new tokens over without a target.
    bekle(Oturum::tazeJetonlar());
    QTRY_VERIFY_WITH_TIMEOUT(site_.raporlar.contains(QStringLiteral("jeton=1")), 60000);
    QVERIFY(!site_.raporlar.contains(QStringLiteral("odak=2")));

    // A link to another host is taken back.
    connect(o.tarayici(), &stok_web_kutusu::Tarayici::adresDegisti, this,
            [&hostlar](const QString &a) { hostlar << QUrl(a).host(); });
    o.tarayici()->betikCalistir(QStringLiteral("document.getElementById('dis').click()"));
    QTRY_VERIFY_WITH_TIMEOUT(hostlar.contains(QStringLiteral("localhost")), 60000);
    // Back on the platform's host (the page it came from).
    QTRY_VERIFY_WITH_TIMEOUT(o.tarayici()->adres().host() == QLatin1String("127.0.0.1"), 60000);
  }
};

int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstOnizleme t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_onizleme.moc"
