// The assistant's road: signed in to the demo, the assistant page shows the
// AI's pending suggestions; approving one through its card carries it out on
// the backend, and the page opened again lists it no more (the others still
// wait), with no answer of 400 or above on the way.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/yz/yz_asistan.h"
#include "ortak/yz/yz_oneriler.h"
#include "yol_ortami.h"

class TstYolAsistan : public YolTesti {
  Q_OBJECT

  // Opens the page and waits until the panel shows its body.
  bool ac(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return false;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    return QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                           kBekle);
  }

  // The suggestion list of the assistant page on screen, once it has loaded.
  YzOnerileri *oneriler() const {
    auto *sayfa = kok_ ? kok_->findChild<YzAsistanSayfasi *>() : nullptr;
    if (!sayfa || !sayfa->isVisible()) return nullptr;
    for (YzOnerileri *l : sayfa->findChildren<YzOnerileri *>())
      if (l->yuklendi()) return l;
    return nullptr;
  }

  // The stored state of a suggestion in the backend's table.
  QString durumu(qint64 id) {
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=yz_oneriler")))
      if (s.value("id", Json()) == Json(id)) return json::metin(s.value("durum", Json()));
    return {};
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Each kind that the backend carries out itself: the card's approve button
  // calls its procedure, the result line says what was done, and the list
  // read again after another page leaves the suggestion out while one that
  // still waits stays.
  void oneriUygulanir_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("sonuc");
    QTest::addColumn<qint64>("bekleyen");
    const QString demo = QStringLiteral("demo@velnora.test"), market = QStringLiteral("market@velnora.test");
    QTest::newRow("gider") << demo << QStringLiteral("demo1234") << qint64(103)
                           << QStringLiteral("gider_oneri_uygula")
                           << QStringLiteral("Gider Muhasebe'ye yazıldı: Yakıt ") << qint64(101);
    QTest::newRow("masa_plani") << demo << QStringLiteral("demo1234") << qint64(104)
                                << QStringLiteral("masa_plani_uygula")
                                << QStringLiteral("Bahçe planı uygulandı (Masalar).") << qint64(101);
    QTest::newRow("sikayet") << demo << QStringLiteral("demo1234") << qint64(105)
                             << QStringLiteral("sikayet_karari")
                             << QStringLiteral("Ücretsiz sipariş açıldı (no 9251)") << qint64(101);
    QTest::newRow("market_gider") << market << QStringLiteral("market1234") << qint64(111)
                                  << QStringLiteral("gider_oneri_uygula")
                                  << QStringLiteral("Gider Muhasebe'ye yazıldı: Elektrik 2480 TL.")
                                  << qint64(-1);
  }
  void oneriUygulanir() {
    QFETCH(QString, hesap);
    QFETCH(QString, parola);
    QFETCH(qint64, id);
    QFETCH(QString, yordam);
    QFETCH(QString, sonuc);
    QFETCH(qint64, bekleyen);
    hesabaGir(hesap, parola);
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(oneriler() && oneriler()->kart(id), kBekle);
    YzOnerileri *l = oneriler();
    QPushButton *onay = l->kart(id)->findChild<QPushButton *>(QStringLiteral("onayla"));
    QVERIFY(onay && onay->isEnabled());
    onay->click();
    QTRY_VERIFY2_WITH_TIMEOUT(l->sonuc().startsWith(sonuc), qPrintable(l->sonuc()), kBekle);
    QCOMPARE(cagrilar(yordam).size(), 1);
    QCOMPARE(cagrilar(yordam)[0].value("govde", Json()).value("f", Json()),
             Json(hesap == QLatin1String("market@velnora.test") ? "DEMO02" : "DEMO01"));
    QVERIFY(durumu(id) != QLatin1String("bekliyor"));

    // Another page, then the assistant again: the list is read anew.
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(!oneriler(), kBekle);
    QVERIFY(ac(Sayfa::asistan));
    QTRY_VERIFY_WITH_TIMEOUT(oneriler(), kBekle);
    QVERIFY(!oneriler()->kart(id));
    if (bekleyen > 0) QVERIFY(oneriler()->kart(bekleyen));
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolAsistan)
#include "tst_yol_asistan.moc"
