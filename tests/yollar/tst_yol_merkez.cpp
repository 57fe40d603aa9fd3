// The headquarters road on the demo: the headquarters account signs in and
// lands in the headquarters menu of "Demo Holding"; an announcement published
// on "Duyurular" is in the sent list when the tab is opened again; the branch
// switch opens "Demo Restoran" as a branch. No answer of 400 or above.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/merkez_sekmesi.h"
#include "sayfalar/merkez/merkez_isleri.h"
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
    QTest::mouseClick(b, Qt::LeftButton);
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
    for (const Json &r : *d->liste()) l << json::metin(json::uye(r, "baslik"));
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
    QTest::mouseClick(gonder, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar("merkez_duyuru_gonder").size(), 1, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(d->baslikAlani()->text().isEmpty(), kBekle);

    sekmeAc(QStringLiteral("ozet"));
    sekmeAc(QStringLiteral("duyurular"));
    d = duyurular();
    QVERIFY(d);
    QCOMPARE(d->liste()->size(), once + 1);
    QCOMPARE(basliklar(d).first(), baslik);
    QCOMPARE(json::metin(json::uye(d->liste()->first(), "metin")),
             QStringLiteral("Pazar günleri bütün şubeler 22:00'de kapanır."));
    QVERIFY(d->findChild<QWidget *>(QStringLiteral("kayit:") +
                                    QString::number(json::uye(d->liste()->first(), "id").get<qint64>())));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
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
    QTest::mouseClick(p->solSutun()->findChild<QPushButton *>(QStringLiteral("merkezeDon")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p->merkezde(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
    if (const auto uid = Oturum::uid()) oturum_durumu::aktifIsletmeyiYaz(*uid, QStringLiteral("MERKEZ01"));
  }
};

QTEST_MAIN(TstYolMerkez)
#include "tst_yol_merkez.moc"
