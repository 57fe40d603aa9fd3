// The kit's label helpers for texts from outside: a plain label shows a text
// cut to what its place can show (a 100,000-character name is not drawn in
// full) with the full text as its tooltip, and a text that goes into rich
// text is escaped and cut, so "<b>x</b>" is drawn as those characters.
#include <QLabel>
#include <QTest>
#include <QTextDocument>

#include "ortak/ogeler/duz_yazi.h"
#include "ortak/ogeler/zengin_yazi.h"

class TstYaziSiniri : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sinirli_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("enCok");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kısa") << QStringLiteral("Demo Restoran") << 200 << QStringLiteral("Demo Restoran");
    QTest::newRow("tam sınırda") << QString(200, u'a') << 200 << QString(200, u'a');
    QTest::newRow("bir fazla") << QString(201, u'a') << 200 << QString(199, u'a') + QChar(0x2026);
    QTest::newRow("yüz bin") << QString(100000, u'ş') << 200 << QString(199, u'ş') + QChar(0x2026);
    QTest::newRow("boş") << QString() << 200 << QString();
    // "😀" is two UTF-16 units: the cut never leaves half of one.
    QTest::newRow("vekil çift bölünmez") << QStringLiteral("ab😀cd") << 4 << QStringLiteral("ab…");
    QTest::newRow("vekil çift sığar") << QStringLiteral("a😀cd") << 4 << QStringLiteral("a😀…");
  }
  void sinirli() {
    QFETCH(QString, metin);
    QFETCH(int, enCok);
    QFETCH(QString, beklenen);
    QCOMPARE(ogeler::sinirli(metin, enCok), beklenen);
  }

  // One-line labels take kSatirSiniri, wrapped ones kParagrafSiniri; a cut
  // text keeps its whole (to a paragraph) as the tooltip.
  void duzYazi_data() {
    QTest::addColumn<int>("uzunluk");
    QTest::addColumn<bool>("sar");
    QTest::addColumn<int>("gorunen");
    QTest::addColumn<bool>("ipucu");
    QTest::newRow("kısa satır") << 20 << false << 20 << false;
    QTest::newRow("uzun satır") << 100000 << false << ogeler::kSatirSiniri << true;
    QTest::newRow("paragraf") << 1500 << true << 1500 << false;
    QTest::newRow("uzun paragraf") << 100000 << true << ogeler::kParagrafSiniri << true;
  }
  void duzYazi() {
    QFETCH(int, uzunluk);
    QFETCH(bool, sar);
    QFETCH(int, gorunen);
    QFETCH(bool, ipucu);
    QWidget ust;
    const QString metin(uzunluk, u'x');
    QLabel *l = ogeler::duzYazi(metin, &ust, ogeler::Rol::metin, {}, sar);
    QCOMPARE(l->text().size(), gorunen);
    QCOMPARE(l->textFormat(), Qt::PlainText);
    QCOMPARE(!l->toolTip().isEmpty(), ipucu);
    if (ipucu) QVERIFY(l->toolTip().size() <= ogeler::kParagrafSiniri);
  }

  // A backend text in rich text reads as the characters it is.
  void kacisli_data() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("kalın") << QStringLiteral("<b>x</b>");
    QTest::newRow("bağlantı") << QStringLiteral("<a href=\"https://ornek.test\">tıkla</a>");
    QTest::newRow("resim") << QStringLiteral("<img src=\"x.png\">");
    QTest::newRow("varlık") << QStringLiteral("&lt;b&gt; & \"tırnak\"");
    QTest::newRow("düz") << QStringLiteral("Demo Restoran");
  }
  void kacisli() {
    QFETCH(QString, metin);
    QTextDocument belge;
    belge.setHtml(QStringLiteral("<b>Firma:</b> ") + ogeler::kacisli(metin));
    QCOMPARE(belge.toPlainText(), QStringLiteral("Firma: ") + metin);
    QVERIFY(!ogeler::kacisli(metin).contains(u'<'));
    // Cut too: a long text does not fill the label.
    QCOMPARE(ogeler::kacisli(QString(100000, u'a')).size(), 200);
  }
};

QTEST_MAIN(TstYaziSiniri)
#include "tst_yazi_siniri.moc"
