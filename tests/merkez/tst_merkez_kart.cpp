// Paying two businesses with one card in a real offscreen browser: the
// stand-in's "baglanti" answers a page of this test on 127.0.0.1 that moves
// on to the platform's web address ("localhost", another host name) with
// "odeme=tamam", "odeme=hata" or nothing; the second read after success runs
// on the test's hand.
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

#include "merkez/merkez_odemeler.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "webengine_ortami.h"
#include "yol_sunucusu.h"

using destek::j;
using destek::yazi;

namespace {

// Answers every GET with a redirect to the address in the query "git".
class KartSunucusu : public YolSunucusu {
 public:
  KartSunucusu() {
    yanitla(QStringLiteral("/"), [](const YolIstegi &i) {
      // The request holds just a path, so a dummy scheme and host are put in front to let QUrl
      // split off the query.
      const QUrl yol(QStringLiteral("http://x") + i.yol);
      YolYaniti y;
      y.tur = QByteArrayLiteral("text/html");
      // "git" arrives percent-encoded because it carries a whole address with its own query; full
      // decoding restores it for the Location header.
      y.konum = QUrlQuery(yol).queryItemValue(QStringLiteral("git"), QUrl::FullyDecoded).toUtf8();
      // The platform's address has no "git", so the redirect ends here on a plain page instead of
      // going round again.
      if (y.konum.isEmpty())
        y.govde = QByteArrayLiteral("<p>donus</p>");
      else
        y.durum = 302;
      return y;
    });
  }
};

// Card payment is open and all balances are zero. The centre's code HQ is what the payment request
// later names as "firma".
Json kartSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"merkez_odemeler": {"cevap": {"kartAcik": true, "merkez": {"kod": "HQ", "bakiye": 0},
      "subeler": [{"kod": "S1", "ad": "Moda", "bakiye": 0}, {"kod": "S2", "ad": "Kadıköy", "bakiye": 0}]}}}})");
}

}  // namespace

class TstMerkezKart : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KartSunucusu web_;
  // Work the page wanted to run later, held here until a test calls it.
  QList<std::function<void()>> planli_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kartSenaryosu(), QStringLiteral("hq@t.test"));
    // The port is known only once the server runs, so the address is set here, before a page is
    // made.
    qputenv("VELNORA_WEB_ADRESI", QStringLiteral("http://localhost:%1/").arg(web_.port()).toUtf8());
    // Replaces the page's timer: the delay is checked to be 4000 ms and the work is stored, so no
    // test waits those four seconds.
    MerkezOdemeler::zamanlayiciAyarla([this](int ms, QObject *, std::function<void()> is) {
      QCOMPARE(ms, 4000);
      planli_ << std::move(is);
    });
  }
  void init() {
    ortam_.hazirla();
    // Held work from an earlier row belongs to a page that is already destroyed and must not run
    // or be counted.
    planli_.clear();
  }
  void cleanup() { ortam_.bitir(); }

  void kartlaOde_data() {
    QTest::addColumn<QString>("donus");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("hata");
    // Reads of the overview in all: one on opening, one after the browser returns, and after a
    // success a third from the held timer.
    QTest::addColumn<int>("okuma");
    QTest::newRow("tamam") << "?odeme=tamam"
                           << "Ödeme alındı; tutarlar birkaç saniye içinde işletmelere dağıtılır."
                           << "" << 3;
    QTest::newRow("hata") << "?odeme=hata"
                          << ""
                          << "Kart ödemesi tamamlanamadı; yeniden deneyin." << 2;
    QTest::newRow("degersiz") << ""
                              << ""
                              << "" << 2;
  }
  void kartlaOde() {
    QFETCH(QString, donus);
    QFETCH(QString, mesaj);
    QFETCH(QString, hata);
    QFETCH(int, okuma);
    const QString platform =
        QStringLiteral("http://localhost:%1/panel/merkez/odemeler").arg(web_.port()) + donus;
    // Encoding keeps the inner query inside "git": "?odeme=tamam" travels as "%3Fodeme%3Dtamam".
    const QString sayfa = QStringLiteral("http://127.0.0.1:%1/odeme?git=").arg(web_.port()) +
                          QString::fromLatin1(QUrl::toPercentEncoding(platform));
    Json tanim = j(R"({"tur":"fonksiyon","ad":"baglanti","sorgu":{"odeme":"bakiye"}})");
    tanim["cevap"] = Json{{"odemeAdresi", json::ss(sayfa)}};
    ortam_.arka().cevapAyarla(tanim);
    MerkezOdemeler o;
    o.show();
    QTRY_VERIFY(o.genel());
    // 30 and 20,5 make 50,50, just above the card minimum of 50 TL, so the button is on.
    o.tutarKutusu(QStringLiteral("S1"))->setText(QStringLiteral("30"));
    o.tutarKutusu(QStringLiteral("S2"))->setText(QStringLiteral("20,5"));
    auto *ode = o.findChild<QPushButton *>(QStringLiteral("kartlaOde"));
    QVERIFY(ode->isEnabled());
    tikla(ode);
    // Busy has to be seen first, otherwise the wait for its end would pass before the payment
    // began. The long limit leaves time for the browser to start.
    QTRY_VERIFY(o.mesgul());
    QTRY_VERIFY_WITH_TIMEOUT(!o.mesgul(), 60000);
    QCOMPARE(o.mesaj(), mesaj);
    QCOMPARE(o.hata(), hata);
    const Json c = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(c.size(), 1u);
    Json beklenen =
        j(R"({"firma": "HQ", "dagitim": [{"f": "S1", "tutar": 30}, {"f": "S2", "tutar": 20.5}]})");
    // The return address is sent without an outcome.
    beklenen["donus"] =
        json::ss(QStringLiteral("http://localhost:%1/panel/merkez/odemeler").arg(web_.port()));
    QCOMPARE(yazi(c[0]["govde"]), yazi(beklenen));
    // An empty message means no success: the typed amounts then stay and no later read is planned.
    // After a success the boxes are emptied and one read is waiting.
    QCOMPARE(o.tutarKutusu(QStringLiteral("S1"))->text().isEmpty(), !mesaj.isEmpty());
    QCOMPARE(planli_.size(), mesaj.isEmpty() ? 0 : 1);
    for (const auto &is : planli_) is();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_odemeler")).size(), size_t(okuma));
  }

  // An answer without a payment page: its text, or the default one.
  void sayfaYok() {
    ortam_.arka().cevapAyarla(j(R"({"tur":"fonksiyon","ad":"baglanti","cevap":{"hata":"Kart kapalı"}})"));
    MerkezOdemeler o;
    QTRY_VERIFY(o.genel());
    // Enough for the card minimum, so the attempt gets as far as asking for the page. The amount
    // also serves the second attempt below.
    o.tutarKutusu(QStringLiteral("S1"))->setText(QStringLiteral("60"));
    bekle(o._kartlaOde());
    QCOMPARE(o.hata(), QStringLiteral("Kart kapalı"));
    QVERIFY(!o.mesgul());
    // With neither an address nor an error text in the answer, the page falls back to its own
    // message.
    ortam_.arka().cevapAyarla(j(R"({"tur":"fonksiyon","ad":"baglanti","cevap":{}})"));
    bekle(o._kartlaOde());
    QCOMPARE(o.hata(), QStringLiteral("Ödeme sayfası açılamadı."));
  }
};

int main(int argc, char **argv) {
  // Runs before QApplication exists, because Qt WebEngine takes its setup at application start.
  // QTEST_MAIN would leave no place for this call.
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstMerkezKart t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_merkez_kart.moc"
