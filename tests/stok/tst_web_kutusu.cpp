// The HTML view dialog in a real offscreen browser against a small web server
// of this test on loopback: an HTML text, an address, a pop-up into the same
// view, redirects to a recognised address (one close, the first text), the
// close button, and a printout to a PDF file; and the HTML escaper.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebEngineView>
#include <QtTest>

#include "bekle.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "sayfa_betigi.h"
#include "webengine_ortami.h"
#include "yol_sunucusu.h"

using namespace stok_web_kutusu;

namespace {

// Answers GET requests from a table of paths: a body, or a redirect.
class WebSunucusu : public YolSunucusu {
 public:
  // A non-empty yonlendir wins over govde. A default-made Yanit has neither and is answered as an
  // empty page.
  struct Yanit {
    QByteArray govde;
    QByteArray yonlendir;
  };
  WebSunucusu() {
    yanitla(QStringLiteral("/"), [this](const YolIstegi &i) {
      // The address is noted before the lookup, so a path missing from the table is recorded too.
      istenen << i.yol;
      // Cutting at the first question mark lets /tamam?k=bir find the /tamam entry. A path not in
      // the table gives a default Yanit, not an error.
      const Yanit y = yollar.value(i.yol.section(QLatin1Char('?'), 0, 0));
      YolYaniti c;
      c.tur = QByteArrayLiteral("text/html; charset=utf-8");
      if (!y.yonlendir.isEmpty()) {
        c.durum = 302;
        c.konum = y.yonlendir;
      } else {
        c.govde = y.govde;
      }
      return c;
    });
  }
  QString adres(const QString &yol) const { return YolSunucusu::adres() + yol; }
  QHash<QString, Yanit> yollar;
  QStringList istenen;
};

// The text of the page in the dialog's view.
QString sayfaMetni(WebKutusu *k) {
  // A view that is not there yet gives an empty text, so the QTRY macros simply ask again until
  // their timeout.
  auto *v = k->findChild<QWebEngineView *>();
  if (!v) return {};
  return sayfaGovdeMetni(v->page());
}

// nullopt means the address is not the final one and the dialog stays open. /tamam?k=bir gives
// "bir"; /tamam without k would give an empty text, which still counts as a result.
std::optional<QString> tamamAdresi(const QUrl &u) {
  if (u.path() != QLatin1String("/tamam")) return std::nullopt;
  return QUrlQuery(u).queryItemValue(QStringLiteral("k"));
}

}  // namespace

// The slots share one server and nothing empties istenen between them, so a test that counts
// requests has to compare with the count at its own start.
class TstWebKutusu : public QObject {
  Q_OBJECT
  WebSunucusu sunucu;

 private Q_SLOTS:
  void initTestCase() {
    sunucu.yollar[QStringLiteral("/sayfa")] = {"<html><body>Sozlesme metni</body></html>", {}};
    // The page asks for /yeni in two ways, by a link and by a script that runs on load. No test
    // clicks the link, so the script is what opens the pop-up.
    sunucu.yollar[QStringLiteral("/acilir")] = {
        "<html><body><a id='a' href='/yeni' target='_blank'>ac</a>"
        "<script>window.open('/yeni', '_blank');</script></body></html>",
        {}};
    sunucu.yollar[QStringLiteral("/yeni")] = {"<html><body>Yeni pencere</body></html>", {}};
    // Two hops lead from /odeme over /ara to /tamam?k=bir. The targets are relative, so the table
    // does not need the server's address.
    sunucu.yollar[QStringLiteral("/odeme")] = {{}, "/ara"};
    sunucu.yollar[QStringLiteral("/ara")] = {{}, "/tamam?k=bir"};
    sunucu.yollar[QStringLiteral("/tamam")] = {"<html><body>bitti</body></html>", {}};
  }

  void htmlKacisi_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("varlik bir kez") << "&lt;"
                                    << "&amp;lt;";
    // The ampersand has to be replaced before the other signs: done last, it would turn the fresh
    // &lt; into &amp;lt;.
    QTest::newRow("isaretler") << "<a href=\"x\">"
                               << "&lt;a href=&quot;x&quot;&gt;";
    // An unescaped single quote would end an attribute written in single quotes and let the rest
    // of the text become a new attribute.
    QTest::newRow("tek tirnak") << "O'Neil' onclick='x"
                                << "O&#39;Neil&#39; onclick=&#39;x";
    QTest::newRow("bos") << ""
                         << "";
  }
  void htmlKacisi() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(htmlKacis(girdi), beklenen);
  }
  void htmlKacisiDegerler() {
    QCOMPARE(htmlKacis(Json()), QString());
    QCOMPARE(htmlKacis(Json(12.5)), QStringLiteral("12.5"));
  }

  // The height is the available height less 48. The width is also less 48 below 1000 (999 gives
  // 951) and a fixed 920 from 1000 on, so the first two cases pin both sides of that edge.
  void boyut() {
    QCOMPARE(kutuBoyutu(QSize(999, 700)), QSize(951, 652));
    QCOMPARE(kutuBoyutu(QSize(1000, 700)), QSize(920, 652));
    QCOMPARE(kutuBoyutu(QSize(1920, 1080)), QSize(920, 1032));
  }

  // Both a text and an address are set; the text has to win, and the unchanged request count at
  // the end shows that the address was not fetched.
  void htmlAdrestenOnce() {
    const int once = int(sunucu.istenen.size());
    Secenekler s;
    s.html = QStringLiteral("<html><body>Makbuz &amp; fis</body></html>");
    s.adres = sunucu.adres(QStringLiteral("/sayfa"));
    s.yazdir = true;
    WebKutusu k(nullptr, QStringLiteral("Makbuz"), s);
    k.show();
    QVERIFY(k.yazdirDugmesi());
    // No event loop has run since show(), so the page cannot have finished loading and the button
    // must still be off.
    QVERIFY(!k.yazdirDugmesi()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(k.hazir(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!k.yukleniyorMu(), 20000);
    QVERIFY(k.yazdirDugmesi()->isEnabled());
    // The entity comes out as a plain &, which shows that the text was loaded as markup and not
    // escaped.
    QTRY_COMPARE_WITH_TIMEOUT(sayfaMetni(&k), QStringLiteral("Makbuz & fis"), 20000);
    QCOMPARE(int(sunucu.istenen.size()), once);
  }

  void adresVeYazdirmaYok() {
    Secenekler s;
    s.adres = sunucu.adres(QStringLiteral("/sayfa"));
    WebKutusu k(nullptr, QStringLiteral("Sözleşme"), s);
    k.show();
    QVERIFY(!k.yazdirDugmesi());
    QTRY_COMPARE_WITH_TIMEOUT(sayfaMetni(&k), QStringLiteral("Sozlesme metni"), 20000);
  }

  // With neither a text nor an address the view still goes to about:blank and bitti is asked about
  // it; its nullopt keeps the dialog open.
  void bosAdres() {
    QUrl gorulen;
    Secenekler s;
    s.bitti = [&gorulen](const QUrl &u) -> std::optional<QString> {
      gorulen = u;
      return std::nullopt;
    };
    WebKutusu k(nullptr, QStringLiteral("Boş"), s);
    k.show();
    QTRY_COMPARE_WITH_TIMEOUT(gorulen, QUrl(QStringLiteral("about:blank")), 20000);
    QVERIFY(k.isVisible());
  }

  void acilirAyniGorunumde() {
    QStringList adresler;
    Secenekler s;
    s.adres = sunucu.adres(QStringLiteral("/acilir"));
    s.bitti = [&adresler](const QUrl &u) -> std::optional<QString> {
      adresler << u.path();
      return std::nullopt;
    };
    WebKutusu k(nullptr, QStringLiteral("Ödeme"), s);
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(adresler.contains(QStringLiteral("/yeni")), 20000);
    // The text is read from the view inside the dialog, so a pop-up shown in a window of its own
    // would fail here.
    QTRY_COMPARE_WITH_TIMEOUT(sayfaMetni(&k), QStringLiteral("Yeni pencere"), 20000);
  }

  void yonlendirmelerBirKezKapatir() {
    int soruldu = 0;
    Secenekler s;
    s.adres = sunucu.adres(QStringLiteral("/odeme"));
    s.bitti = [&soruldu](const QUrl &u) {
      ++soruldu;
      return tamamAdresi(u);
    };
    auto *k = new WebKutusu(nullptr, QStringLiteral("Ödeme"), s);
    // The spy is attached before show() so that an early close cannot be missed.
    QSignalSpy bitti(k, &QDialog::finished);
    k->show();
    QTRY_COMPARE_WITH_TIMEOUT(bitti.size(), 1, 20000);
    QCOMPARE(k->sonuc(), std::optional<QString>(QStringLiteral("bir")));
    QVERIFY(sunucu.istenen.contains(QStringLiteral("/ara")));
    // Two more recognised addresses right after: no second close, the first text stays.
    Q_EMIT k->tarayici()->adresDegisti(sunucu.adres(QStringLiteral("/tamam?k=iki")));
    Q_EMIT k->tarayici()->adresDegisti(sunucu.adres(QStringLiteral("/tamam?k=uc")));
    QCOMPARE(bitti.size(), 1);
    QCOMPARE(k->sonuc(), std::optional<QString>(QStringLiteral("bir")));
    delete k;
  }

  // The first address is already a recognised one, so the dialog ends with no redirect before it
  // and the task carries the text out.
  void ilkAdresteKapanirVeSonucuVerir() {
    Secenekler s;
    s.adres = sunucu.adres(QStringLiteral("/tamam?k=hemen"));
    s.bitti = tamamAdresi;
    const auto sonuc = bekle(webKutusu(nullptr, QStringLiteral("Ödeme"), s));
    QCOMPARE(sonuc, std::optional<QString>(QStringLiteral("hemen")));
  }

  void kapatDugmesiSonucsuz() {
    Secenekler s;
    s.adres = sunucu.adres(QStringLiteral("/sayfa"));
    s.bitti = tamamAdresi;
    auto gorev = webKutusu(nullptr, QStringLiteral("Ödeme"), s);
    WebKutusu *k = nullptr;
    // webKutusu hands back only the task, so the dialog is looked up among the top-level widgets.
    // The assignment sits inside the condition: each try searches again until k is not null.
    QTRY_VERIFY_WITH_TIMEOUT((k =
                                  [] {
                                    for (QWidget *w : QApplication::topLevelWidgets())
                                      if (auto *d = qobject_cast<WebKutusu *>(w); d && d->isVisible())
                                        return d;
                                    // The cast gives both returns the same type; a bare nullptr
                                    // would break the lambda's return type deduction.
                                    return static_cast<WebKutusu *>(nullptr);
                                  }()),
                             20000);
    QCOMPARE(k->kapatDugmesi()->toolTip(), QStringLiteral("Kapat"));
    k->kapatDugmesi()->click();
    QCOMPARE(bekle(std::move(gorev)), std::nullopt);
  }

  void pdfeYazdirir() {
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("belge.pdf"));
    bool soruldu = false;
    // The chooser is replaced by one that returns a ready PDF printer, so the print runs without
    // anyone answering a dialog.
    yaziciSeciciAyarla([dosya, &soruldu](QWidget *) -> QCoro::Task<std::unique_ptr<QPrinter>> {
      soruldu = true;
      auto y = std::make_unique<QPrinter>(QPrinter::HighResolution);
      y->setOutputFormat(QPrinter::PdfFormat);
      y->setOutputFileName(dosya);
      co_return y;
    });
    Secenekler s;
    s.html = QStringLiteral("<html><body><h1>Kira sözleşmesi</h1></body></html>");
    s.yazdir = true;
    WebKutusu k(nullptr, QStringLiteral("Sözleşme"), s);
    k.show();
    // click() does nothing on a disabled button, so the page has to be loaded before the click
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(k.hazir() && !k.yukleniyorMu(), 60000);
    QSignalSpy yazildi(k.tarayici(), &Tarayici::yazildi);
    k.yazdirDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(soruldu, 60000);
    // The engine lays the page out and prints it in its own processes: under the
    // sanitizers on a loaded machine that took over 35 s.
    QTRY_COMPARE_WITH_TIMEOUT(yazildi.size(), 1, 120000);
    QCOMPARE(yazildi.first().first().toBool(), true);
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Only the file's signature is checked, not the printed content.
    QVERIFY(f.read(5).startsWith("%PDF"));
    QVERIFY(k.isVisible());
  }
};

int main(int argc, char **argv) {
  // The browser engine takes its settings when the application starts, so they must be in place
  // before QApplication is built. QTEST_MAIN would build it first.
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstWebKutusu t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_web_kutusu.moc"
