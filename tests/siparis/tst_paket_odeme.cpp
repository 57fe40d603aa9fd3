// The payment kind of a delivery order: the kinds offered, a choice sent with
// its exact request, the same kind sending nothing and a refusal kept in the
// box.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "siparis/paket_odeme.h"

using destek::j;
using namespace siparisler::detail;

// Opens the payment kind box on one delivery order, clicks a kind and checks three things: the
// request bodies sent, the callback count and the chips left on screen. The chips are found by
// their object names, "sekil:" followed by the kind, through cipler() and cip(). Each data row of
// secim() starts from a freshly prepared session.
class TstPaketOdeme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Lists the visible chips in the order findChildren() gives them. The first six characters,
  // "sekil:", are cut off and a checked chip gets a star, so a checked "sekil:Havale" reads
  // "Havale*".
  static QStringList cipler(QWidget *w) {
    QStringList l;
    for (auto *d : w->findChildren<QPushButton *>())
      if (d->isVisible() && d->objectName().startsWith(QLatin1String("sekil:")))
        l << d->objectName().mid(6) + (d->isChecked() ? QStringLiteral("*") : QString());
    return l;
  }
  // Passes over hidden buttons of the same name and returns null when none is visible, so callers
  // wait for the chips first.
  static QPushButton *cip(QWidget *w, const QString &sekil) {
    for (auto *d : w->findChildren<QPushButton *>(QStringLiteral("sekil:") + sekil))
      if (d->isVisible()) return d;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() {
    // Multinet is stored here, while Kredi Kartı is not, though secim() expects both among the
    // chips.
    ortam_.kur(
        j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {"siparis_odeme_sekli": {"bos": true}},
      "agac": {"firmalar": {"F1": {"odemeSekilleri": {"Multinet": true, "Nakit": true}}}}})"),
        QStringLiteral("sahip@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  // The order's own kind is put in front only when the list lacks it; an order without a kind gets
  // the list unchanged.
  void sunulanlar() {
    const QStringList l{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı")};
    QCOMPARE(paketSekilleri(l, j(R"({"odeme": "Havale"})")), (QStringList{"Havale", "Nakit", "Kredi Kartı"}));
    QCOMPARE(paketSekilleri(l, j(R"({"odeme": "Nakit"})")), l);
    QCOMPARE(paketSekilleri(l, j(R"({})")), l);
  }

  void secim_data() {
    QTest::addColumn<QString>("secilen");
    QTest::addColumn<QString>("hata");   // the backend's refusal, none when empty
    QTest::addColumn<QString>("giden");  // the bodies sent
    QTest::addColumn<int>("okuma");
    QTest::newRow("baska sekil") << "Kredi Kartı"
                                 << ""
                                 << R"([{"f": "F1", "siparis": 50, "sekil": "Kredi Kartı"}])" << 1;
    QTest::newRow("ayni sekil") << "Havale"
                                << ""
                                << "[]" << 0;
    // The request does go out, but the callback must not run. The box shows the message without
    // its "SIPARIS: " prefix.
    QTest::newRow("reddedilen") << "Multinet"
                                << "SIPARIS: Paket kuryede"
                                << R"([{"f": "F1", "siparis": 50, "sekil": "Multinet"}])" << 0;
  }
  void secim() {
    QFETCH(QString, secilen);
    QFETCH(QString, hata);
    QFETCH(QString, giden);
    QFETCH(int, okuma);
    // The refusal text is pasted into a JSON literal, so a row's text must hold no quotes or
    // backslashes.
    if (!hata.isEmpty())
      ortam_.arka().cevapAyarla(
          j((R"({"tur": "rpc", "ad": "siparis_odeme_sekli", "hata": {"message": ")" + hata + R"("}})")
                .toUtf8()
                .constData()));
    int okumalar = 0;
    PaketOdemeSekli k(QStringLiteral("F1"),
                      j(R"({"id": 50, "durum": "pakette", "toplam": 45.5, "odeme": "Havale"})"),
                      [&okumalar] { ++okumalar; });
    k.show();
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("baslik"))
                 ->text()
                 .contains(QStringLiteral(" · kurye kapıda alır · 45,50 TL")),
             true);
    // The order's own kind first and chosen, then the business's kinds.
    QTRY_COMPARE(cipler(&k), (QStringList{"Havale*", "Nakit", "Kredi Kartı", "Multinet"}));
    cip(&k, secilen)->click();
    // Each outcome has its own sign to wait for: the error label for a refusal, the callback for
    // an accepted change. Choosing the same kind gives no sign, so pending events are just
    // processed once.
    if (!hata.isEmpty()) {
      QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("hata")));
      QCOMPARE(k.findChild<QLabel *>(QStringLiteral("hata"))->text(), QStringLiteral("Paket kuryede"));
    } else if (okuma) {
      QTRY_COMPARE(okumalar, okuma);
    } else {
      QCoreApplication::processEvents();
    }
    // Comparing the complete list of bodies also catches a repeated request, and "[]" proves that
    // none was sent.
    Json g = Json::array();
    for (const Json &c : ortam_.cagrilar(QStringLiteral("siparis_odeme_sekli"))) g.push_back(c["govde"]);
    QCOMPARE(g, Json::parse(giden.toStdString()));
    // Checked again for every row, since the refused and unchanged ones did not wait on the count
    // and must leave it at 0.
    QCOMPARE(okumalar, okuma);
    // The box shows the new kind only once the board brings the order again.
    QCOMPARE(cipler(&k).first(), QStringLiteral("Havale*"));
  }
};

QTEST_MAIN(TstPaketOdeme)
#include "tst_paket_odeme.moc"
