// The team card and the score badge: pure widgets, no backend.
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/ekip_puan_rozeti.h"
#include "ortak/teslim/teslim_kurye_puan.h"
#include "tema/kurye_renkleri.h"
#include "tema/tema.h"

// The score tests hold two badge classes to one shared drawing; the card tests check margins,
// style sheet and painted pixels with and without an edge colour.
class TstEkipKart : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The colour follows the unrounded score, the text the rounded one.
  void puanRozeti_data() {
    QTest::addColumn<double>("puan");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("derece");  // 0 green, 1 amber, 2 red
    // The limits belong to the better grade: exactly 90 is green, and exactly 70 is amber.
    QTest::newRow("90") << 90.0 << QStringLiteral("Puan 9,0") << 0;
    // 89.6 divided by ten is 8.96 and rounds to "9,0", the same text as for 90, yet the colour is
    // amber because 89.6 is below 90.
    QTest::newRow("89.6") << 89.6 << QStringLiteral("Puan 9,0") << 1;
    QTest::newRow("70") << 70.0 << QStringLiteral("Puan 7,0") << 1;
    // 69.96 gives 6.996 and the text "7,0", but it is still below 70 and so red.
    QTest::newRow("69.96") << 69.96 << QStringLiteral("Puan 7,0") << 2;
    QTest::newRow("0") << 0.0 << QStringLiteral("Puan 0,0") << 2;
    QTest::newRow("100") << 100.0 << QStringLiteral("Puan 10,0") << 0;
  }
  void puanRozeti() {
    QFETCH(double, puan);
    QFETCH(QString, metin);
    QFETCH(int, derece);
    using kurye_renkleri::R;
    // Both arrays are indexed by derece and must keep its order: green, amber, red.
    const R zeminler[] = {R::puanIyiZemin, R::puanOrtaZemin, R::puanKotuZemin};
    const R yazilar[] = {R::puanIyiYazi, R::puanOrtaYazi, R::puanKotuYazi};
    EkipPuanRozeti ekip(puan);
    PuanRozeti kurye(puan);
    // The casts give both badges one pointer type; without them the braced list has no common type
    // to loop over.
    for (PuanRozetiCizimi *r :
         {static_cast<PuanRozetiCizimi *>(&ekip), static_cast<PuanRozetiCizimi *>(&kurye)}) {
      QCOMPARE(r->text(), metin);
      QCOMPARE(r->toolTip(), QStringLiteral("Puan (10 üzerinden, son 90 gün)"));
      QCOMPARE(r->renkler().zemin, kurye_renkleri::renk(zeminler[derece]));
      QCOMPARE(r->renkler().yazi, kurye_renkleri::renk(yazilar[derece]));
      QVERIFY(r->styleSheet().contains(tema::css(r->renkler().zemin)));
    }
    // One drawing, each with its own weight and corners.
    QCOMPARE(ekip.kalinlik(), 600);
    QCOMPARE(ekip.yaricap(), 10);
    QVERIFY(ekip.styleSheet().contains(QStringLiteral("font-weight:600;")));
    QVERIFY(ekip.styleSheet().contains(QStringLiteral("border-radius:10px;")));
    QCOMPARE(kurye.kalinlik(), 500);
    QCOMPARE(kurye.yaricap(), 12);
  }

  // Without a score the badge must leave no gap in a row: it stays hidden even after its parent is
  // shown, and its size is zero.
  void puansizRozet() {
    QWidget kap;
    auto *d = new QHBoxLayout(&kap);
    auto *r = new EkipPuanRozeti(std::nullopt, &kap);
    d->addWidget(r);
    kap.show();
    QVERIFY(r->text().isEmpty());
    QVERIFY(r->isHidden());
    QCOMPARE(r->size(), QSize(0, 0));
    QCOMPARE(r->sizeHint().isValid() ? r->maximumSize() : QSize(0, 0), QSize(0, 0));
  }

  void kart_data() {
    QTest::addColumn<bool>("kenarli");
    QTest::newRow("gölgeli") << false;
    QTest::newRow("kenarlı") << true;
  }
  void kart() {
    QFETCH(bool, kenarli);
    auto *ic = new QLabel(QStringLiteral("içerik"));
    const QColor kenar(tema::renk(tema::Rol::uyariKenar));
    // With an edge colour the margins of 16 stay as given. Without one the card adds room for its
    // shadow: 2 at each side, 1 above and 3 below, which makes 18, 17, 18 and 19.
    EkipKart k(ic, QMargins(16, 16, 16, 16), kenarli ? std::optional(kenar) : std::nullopt);
    // The label was made without a parent; the card has taken it over and deletes it with itself.
    QCOMPARE(ic->parentWidget(), &k);
    QVERIFY(k.styleSheet().contains(QStringLiteral("border-radius:10px;")));
    QVERIFY(!k.graphicsEffect());
    if (kenarli) {
      QCOMPARE(k.layout()->contentsMargins(), QMargins(16, 16, 16, 16));
      QVERIFY(k.styleSheet().contains(QStringLiteral("border:1px solid ") + tema::css(kenar)));
      QCOMPARE(k.kenarRengi(), std::optional(kenar));
    } else {
      // The shadow is painted by the card in its own edge: the content keeps
      // its distance from the surface.
      QCOMPARE(k.layout()->contentsMargins(), QMargins(18, 17, 18, 19));
      QVERIFY(!k.styleSheet().contains(QStringLiteral("border:")));
      // A fixed size makes the pixel positions meaningful: (100, 40) is the middle, row 79 the
      // last one and column 0 the first. The outer two must differ from the surface colour, which
      // shows that the shadow is drawn inside the widget.
      k.resize(200, 80);
      const QImage r = k.grab().toImage();
      QCOMPARE(r.pixelColor(100, 40), tema::renk(tema::Rol::yuzey));
      QVERIFY(r.pixelColor(100, 79) != r.pixelColor(100, 40));
      QVERIFY(r.pixelColor(0, 40) != r.pixelColor(100, 40));
    }
  }
};

QTEST_MAIN(TstEkipKart)
#include "tst_ekip_kart.moc"
