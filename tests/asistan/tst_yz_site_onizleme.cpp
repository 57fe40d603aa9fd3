// The AI-built site panel with its real preview in an offscreen browser,
// against the stand-in and a loopback site of this test playing the
// platform's pages: a new owner builds a draft from the business's data (the
// preview opens by itself and signs in on the platform's page), publishes it
// (the preview is told to read the draft again) and takes it off line.
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "asistan/isletme_yz_site.h"
#include "diyalog.h"
#include "ortak/satis/satis_onizleme.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "webengine_ortami.h"
#include "yol_sunucusu.h"

using namespace destek;

class TstYzSiteOnizleme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Created with the test object, so its port is already known when initTestCase builds the
  // address from it.
  SayfaSunucusu site;

 private Q_SLOTS:
  void initTestCase() {
    // Set before anything else starts, so the code under test finds this loopback site where it
    // would otherwise look for the platform's.
    qputenv("VELNORA_WEB_ADRESI", QStringLiteral("http://127.0.0.1:%1").arg(site.port()).toUtf8());
    // firma_sitem keeps answering with an empty draft, so the built and published states the test
    // waits for come from the answers of the other two calls. firma_sitesi_yayinla has two
    // answers, picked by its "yayinla" argument. In the first one "taslak" and "yayinda" are
    // equal, which leaves no change to publish.
    ortam.kur(j(R"({
      "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
      "agac":{},
      "rpc":{
        "isletme_profilim":{"cevap":{"profil":"cicekci"}},
        "firma_sitem":{"cevap":{"adres":"cicekci-ayse","taslak":{},"yayinda":null}},
        "firma_sitesi_hazir_kur":{"cevap":{"adres":"cicekci-ayse","taslak":{"baslik":"Çiçekçi Ayşe","tema":{"renk":"pembe"}},
          "yayinda":null}},
        "firma_sitesi_yayinla":[
          {"arguman":{"yayinla":true},"cevap":{"adres":"cicekci-ayse","yayinZamani":1765000000000,
            "taslak":{"baslik":"Çiçekçi Ayşe","tema":{"renk":"pembe"}},"yayinda":{"baslik":"Çiçekçi Ayşe","tema":{"renk":"pembe"}}}},
          {"arguman":{"yayinla":false},"cevap":{"adres":"cicekci-ayse",
            "taslak":{"baslik":"Çiçekçi Ayşe","tema":{"renk":"pembe"}},"yayinda":null}}]
      }
    })"),
              QStringLiteral("sahip@t.test"));
    // Plays the sign-in page. It listens before it posts "hazir", so a quick answer is not lost,
    // and it moves on to "hedef" only when the message carries both tokens and the target. With
    // one of them absent it stays here and the wait for the preview runs out.
    site.sayfalar.insert(
        QStringLiteral("/gomulu"),
        QByteArrayLiteral(
            "<html><body><script> var w = window.chrome.webview; w.addEventListener('message', function (e) "
            "{ var m = e.data; if (m && m.tur === 'oturum' && m.erisim && m.yenileme && m.hedef) "
            "location.href = m.hedef; }); w.postMessage({tur: 'hazir'}); </script></body></html>"));
    site.sayfalar.insert(QStringLiteral("/panel"), QByteArrayLiteral("<html><body>panel</body></html>"));
    // Reports by fetching /rapor with the text as its query. It counts only focus events made by
    // script (isTrusted false), so the browser's own focus changes do not disturb the number: the
    // first scripted event gives "odak=1", the next "odak=2".
    site.sayfalar.insert(
        QStringLiteral("/onizleme/site"),
        QByteArrayLiteral("<html><body><script> var odak = 0; "
                          "function rapor(m) { fetch('/rapor?' + m); } "
                          "window.addEventListener('focus', function (e) { if (!e.isTrusted) "
                          "rapor('odak=' + (++odak)); }); rapor('hazir'); "
                          "</script></body></html>"));
  }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // One test on purpose of its state: each step starts from what the step before left on the
  // panel, so the steps cannot be reordered.
  void taslakKurulurYayinlanirKaldirilir() {
    QWidget pencere;
    pencere.resize(800, 900);
    auto *l = new QVBoxLayout(&pencere);
    auto *p = new isletme_yz_site::FirmaSitesiPaneli(QStringLiteral("F1"), 4, true, {}, &pencere);
    l->addWidget(p);
    pencere.show();
    // Two separate answers, the site record and the profile, must both be in before the texts and
    // buttons below mean anything.
    QVERIFY(bekleKosul([p] { return p->kayit() && p->profil(); }));
    QVERIFY(p->findChild<QLabel *>(QStringLiteral("ipucu"))
                ->text()
                .contains(QStringLiteral("Anneler Günü buketi 400 TL")));
    // The draft is still empty here, so there is nothing to publish.
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("yayinla"))->isEnabled());

    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("hazirKur"))));
    // Nobody has pressed "onizle": building the draft alone must bring the preview up.
    QVERIFY(bekleKosul([p] { return p->onizleme() != nullptr; }));
    QVERIFY(p->onizlemeAcik());
    QCOMPARE(p->findChild<QPushButton *>(QStringLiteral("onizle"))->text(),
             QStringLiteral("Önizlemeyi kapat"));
    // Kept so that the check after publishing can tell the same preview from a newly made one.
    SiteOnizlemesi *o = p->onizleme();
    QCOMPARE(o->height(), 512);
    // The long limit covers starting the browser and passing through the sign-in page.
    QTRY_VERIFY_WITH_TIMEOUT(o->onizlemeyeUlasti(), 120000);
    // The page adds its focus listener before it sends "hazir", so once this report is in, a later
    // focus event cannot be missed.
    QTRY_VERIFY_WITH_TIMEOUT(site.raporlar.contains(QStringLiteral("hazir")), 60000);

    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("yayinla"))));
    QVERIFY(bekleKosul([p] { return p->kayit() && isletme_yz_site::yayinda(*p->kayit()); }));
    QVERIFY(p->findChild<QLabel *>(QStringLiteral("yayinEtiketi"))
                ->text()
                .startsWith(QStringLiteral("Yayında · ")));
    QVERIFY(!p->findChild<QLabel *>(QStringLiteral("degisiklikEtiketi")));
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("yayinla"))->isEnabled());
    // The same preview, told once to read the draft again.
    QCOMPARE(p->onizleme(), o);
    // The page reports with a request of its own, which may come after the panel has already
    // changed, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(site.raporlar.contains(QStringLiteral("odak=1")), 60000);

    // Must exist before the press and stay alive until the question is answered; destroying the
    // watcher drops both its event filter and its pending click.
    const auto evet = onayla("evet");
    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("yayindanKaldir"))));
    QVERIFY(bekleKosul([p] { return p->kayit() && !isletme_yz_site::yayinda(*p->kayit()); }));
    QCOMPARE(p->findChild<QLabel *>(QStringLiteral("yayinEtiketi"))->text(), QStringLiteral("Yayında değil"));
    const Json yayin = ortam.cagrilar(QStringLiteral("firma_sitesi_yayinla"));
    QCOMPARE(int(yayin.size()), 2);
    // The whole body is compared as text, so an extra argument fails as well as a wrong one.
    QCOMPARE(QString::fromUtf8(json::yaz(yayin[0]["govde"])), QStringLiteral(R"({"f":"F1","yayinla":true})"));
    QCOMPARE(QString::fromUtf8(json::yaz(yayin[1]["govde"])),
             QStringLiteral(R"({"f":"F1","yayinla":false})"));
    // Closing the preview takes the browser away.
    QVERIFY(tikla(p->findChild<QPushButton *>(QStringLiteral("onizle"))));
    QVERIFY(!p->onizlemeAcik());
    // The panel counts as closed at once, but the preview object may go a little later, so only
    // this second check waits.
    QVERIFY(bekleKosul([p] { return p->onizleme() == nullptr; }));
  }
};

// Written out instead of QTEST_MAIN because the browser's set-up has to run before the
// QApplication is constructed.
int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstYzSiteOnizleme t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_yz_site_onizleme.moc"
