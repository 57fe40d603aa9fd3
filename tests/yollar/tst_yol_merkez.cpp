// The headquarters road on the demo: the headquarters account signs in and
// lands in the headquarters menu of "Demo Holding"; an announcement published
// on "Duyurular" is in the sent list when the tab is opened again; the branch
// switch opens "Demo Restoran" as a branch. No answer of 400 or above.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_isleri.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"
#include "yol_ortami.h"
#include "zemvar/oturum.h"

class TstYolMerkez : public YolTesti {
  Q_OBJECT

  // The bodies of the recorded calls of procedure `ad`.
  QList<Json> cagrilar(const char *ad) {
    QList<Json> l;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QLatin1String("/rpc/") + QLatin1String(ad)))
        l << i.value("govde", Json());
    return l;
  }

  // Opens the headquarters tab `sekme` from the headquarters menu.
  void sekmeAc(const QString &sekme) {
    Panel *p = panelBul();
    QPushButton *b = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (b = p->solSutun()->findChild<QPushButton *>(QStringLiteral("sekme:") + sekme)) != nullptr, kBekle);
    QVERIFY(tikla(b));
    QTRY_VERIFY_WITH_TIMEOUT(
        p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == QStringLiteral("merkez-") + sekme, kBekle);
  }

  // The announcements card of the open tab, once its list is read.
  MerkezDuyurulari *duyurular() {
    MerkezDuyurulari *d = nullptr;
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT(
          (d = panelBul()->sayfaGovdesi()->findChild<MerkezDuyurulari *>()) && d->liste(), kBekle);
    }();
    return d;
  }

  static QStringList basliklar(const MerkezDuyurulari *d) {
    QStringList l;
    for (const merkez_arka::Duyuru &r : *d->liste()) l << r.baslik;
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void cleanupTestCase() {
    merkez::merkezModu().ayarla(false);
    kok_.reset();
    ortam.bitir();
  }

  // Signed in, the account is in the headquarters menu of its holding with
  // both branches and the franchise.
  void merkezMenusuyleAcilir() {
    girisYap(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    Panel *p = panelBul();
    QVERIFY(p);
    QCOMPARE(p->isletme().kod, QStringLiteral("MERKEZ01"));
    QTRY_VERIFY_WITH_TIMEOUT(p->merkezde(), kBekle);
    const Json durum = merkez::merkezDurumu().degerYaDaBos();
    QCOMPARE(json::metin(durum.value("merkezAd", Json())), QStringLiteral("Demo Holding"));
    QCOMPARE(durum.value("isletmeler", Json::array()).size(), size_t(3));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // "Duyurular": an announcement to every business; the tab opened again
  // reads it back first in the sent list.
  void duyuruKalir() {
    Panel *p = panelBul();
    QVERIFY(p && p->merkezde());
    sekmeAc(QStringLiteral("duyurular"));
    MerkezDuyurulari *d = duyurular();
    QVERIFY(d);
    const QString baslik = QStringLiteral("Pazar kapanış saati");
    QVERIFY(!basliklar(d).contains(baslik));
    const qsizetype once = d->liste()->size();
    ortam.arka().istekleriTemizle();
    d->baslikAlani()->setText(baslik);
    d->metinAlani()->setText(QStringLiteral("Pazar günleri bütün şubeler 22:00'de kapanır."));
    auto *gonder = d->findChild<QPushButton *>(QStringLiteral("gonder"));
    QVERIFY(gonder);
    QTRY_VERIFY_WITH_TIMEOUT(gonder->isEnabled(), kBekle);
    QVERIFY(tikla(gonder));
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar("merkez_duyuru_gonder").size(), 1, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(d->baslikAlani()->text().isEmpty(), kBekle);

    sekmeAc(QStringLiteral("ozet"));
    sekmeAc(QStringLiteral("duyurular"));
    d = duyurular();
    QVERIFY(d);
    QCOMPARE(d->liste()->size(), once + 1);
    QCOMPARE(basliklar(d).first(), baslik);
    QCOMPARE(d->liste()->first().metin, QStringLiteral("Pazar günleri bütün şubeler 22:00'de kapanır."));
    QVERIFY(
        d->findChild<QWidget *>(QStringLiteral("kayit:") + QString::number(d->liste()->first().id.value())));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // Typed as a person types, key by key into whatever has the focus: each
  // letter lands in the field being filled, the cursor stays there, and the
  // next field is reached with Tab. The card redraws on every letter (the
  // send button follows the fields); the fields keep focus and text.
  void yazarkenOdakKalir_data() {
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("ilkAlan");
    QTest::addColumn<QString>("ikinciAlan");
    QTest::newRow("duyuru") << QStringLiteral("duyurular") << QStringLiteral("merkezDuyurulari")
                            << QStringLiteral("baslikAlani") << QStringLiteral("metinAlani");
    QTest::newRow("kampanya") << QStringLiteral("kampanyalar") << QStringLiteral("merkezKampanyalari")
                              << QStringLiteral("baslikAlani") << QStringLiteral("metinAlani");
    QTest::newRow("reklam") << QStringLiteral("reklamlar") << QStringLiteral("MerkezReklamlari")
                            << QStringLiteral("baslik") << QStringLiteral("metin");
  }
  void yazarkenOdakKalir() {
    QFETCH(QString, sekme);
    QFETCH(QString, kart);
    QFETCH(QString, ilkAlan);
    QFETCH(QString, ikinciAlan);
    Panel *p = panelBul();
    QVERIFY(p && p->merkezde());
    sekmeAc(sekme);
    QWidget *k = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((k = p->sayfaGovdesi()->findChild<QWidget *>(kart)), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    auto *ilk = k->findChild<QLineEdit *>(ilkAlan);
    auto *ikinci = k->findChild<QLineEdit *>(ikinciAlan);
    QVERIFY(ilk && ikinci);
    QTRY_VERIFY_WITH_TIMEOUT(ilk->isVisible(), kBekle);
    kok_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(kok_.get()));
    QVERIFY(tikla(ilk));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(ilk), kBekle);
    const auto odaktakineYaz = [](const QString &metin) {
      for (const QChar c : metin) {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        yaz(w, QString(c));
      }
    };
    const QString baslik = QStringLiteral("Şubelere not");
    odaktakineYaz(baslik);
    QCOMPARE(ilk->text(), baslik);
    QCOMPARE(ikinci->text(), QString());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ilk));
    QCOMPARE(ilk->cursorPosition(), int(baslik.size()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab goes on from the first field; the second is reached in the form's order.
    for (int i = 0; i < 20 && QApplication::focusWidget() != ikinci; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ikinci));
    const QString metin = QStringLiteral("Cumartesi kasa sayımı 18:00'de.");
    odaktakineYaz(metin);
    QCOMPARE(ikinci->text(), metin);
    QCOMPARE(ilk->text(), baslik);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ikinci));
    ilk->clear();
    ikinci->clear();
  }

  // Every tab of the headquarters menu opens with no answer of 400 or above.
  void merkezSekmeleriHatasiz() {
    Panel *p = panelBul();
    QVERIFY(p && p->merkezde());
    QStringList sekmeler;
    for (QPushButton *b : p->solSutun()->findChildren<QPushButton *>())
      if (b->objectName().startsWith(QLatin1String("sekme:"))) sekmeler << b->objectName().mid(6);
    QVERIFY2(sekmeler.size() >= 8, qPrintable(sekmeler.join(u' ')));
    QVERIFY(sekmeler.contains(QStringLiteral("gunsonu")) && sekmeler.contains(QStringLiteral("cagri")));
    QStringList hatali;
    for (const QString &s : std::as_const(sekmeler)) {
      QVERIFY(bekleYanitlar(kBekle));
      ortam.arka().istekleriTemizle();
      sekmeAc(s);
      QVERIFY(bekleYanitlar(kBekle));
      for (const QString &h : hataliCevaplar()) hatali << s + QStringLiteral(": ") + h;
    }
    // The day end shows the best sellers of every business.
    sekmeAc(QStringLiteral("gunsonu"));
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi()->findChild<QWidget *>(QStringLiteral("CokSatanlar")), kBekle);
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(u'\n')));
  }

  // The branch switch: "Demo Restoran" opens as the business, then the way
  // back leads to the headquarters menu again.
  void subeyeGecer() {
    Panel *p = panelBul();
    QVERIFY(p);
    ortam.arka().istekleriTemizle();
    bekle(merkez::isletmeyeGir(QStringLiteral("DEMO01"), p->isletme().kod));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul() && panelBul()->isletme().kod == QLatin1String("DEMO01"), kBekle);
    p = panelBul();
    QCOMPARE(p->isletme().ad, QStringLiteral("Demo Restoran"));
    QVERIFY(!p->merkezde());
    QTRY_VERIFY_WITH_TIMEOUT(p->solSutun()->findChild<QPushButton *>(QStringLiteral("merkezeDon")), kBekle);
    QVERIFY(tikla(p->solSutun()->findChild<QPushButton *>(QStringLiteral("merkezeDon"))));
    QTRY_VERIFY_WITH_TIMEOUT(p->merkezde(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
    if (const auto uid = Oturum::uid()) oturum_durumu::aktifIsletmeyiYaz(*uid, QStringLiteral("MERKEZ01"));
  }
};

QTEST_MAIN(TstYolMerkez)
#include "tst_yol_merkez.moc"
