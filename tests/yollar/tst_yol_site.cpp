// The web shop's road: signed in to the demo, the storefront's texts are
// changed in the site editor, saved to the draft and published; the page
// opened again shows the new texts in the editor and the storefront as
// published with nothing left unpublished, and the backend keeps the
// published copy. The same for both demo businesses, with no answer of 400
// or above on the way.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/bilesenler.h"
#include "site/satis_site_duzen.h"
#include "site/satis_site_kartlari.h"
#include "yol_ortami.h"

class TstYolSite : public YolTesti {
  Q_OBJECT

  bool ac(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return false;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    return QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                           kBekle);
  }

  // The visible child of the window of type T named `ad`.
  template <typename T>
  T *gorunen(const QString &ad) const {
    if (!kok_) return nullptr;
    for (T *w : kok_->findChildren<T *>(ad))
      if (w->isVisibleTo(kok_.get())) return w;
    return nullptr;
  }

  // The storefront panel once it has read the site record.
  FirmaSitesiPaneli *vitrin() const {
    auto *p = gorunen<FirmaSitesiPaneli>(QStringLiteral("FirmaSitesiPaneli"));
    return p && p->kayit() ? p : nullptr;
  }

  // The publish button of the storefront panel.
  QPushButton *yayinDugmesi() const {
    FirmaSitesiPaneli *p = vitrin();
    if (!p) return nullptr;
    for (QPushButton *b : p->findChildren<QPushButton *>(QStringLiteral("yayinla")))
      if (b->isVisibleTo(p)) return b;
    return nullptr;
  }

  // The site editor, opened, once its fields hold the draft.
  SiteDuzenleyici *duzenleyici(const QString &baslik) const {
    auto *d = gorunen<SiteDuzenleyici>(QStringLiteral("SiteDuzenleyici"));
    if (!d || !d->acik()) return nullptr;
    auto *b = d->findChild<QLineEdit *>(QStringLiteral("baslik"));
    return b && b->text() == baslik ? d : nullptr;
  }

  // Opens the editor through its chip.
  void duzenleyiciyiAc(const QString &baslik) {
    SiteDuzenleyici *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = gorunen<SiteDuzenleyici>(QStringLiteral("SiteDuzenleyici"))), kBekle);
    if (!d->acik()) {
      QPushButton *hap = nullptr;
      for (QPushButton *b : d->findChildren<QPushButton *>(QStringLiteral("duzenleHapi")))
        if (b->isVisibleTo(d)) hap = b;
      QVERIFY(hap);
      hap->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(duzenleyici(baslik), kBekle);
  }

  // The business's stored storefront record.
  Json vitrinKaydi(const QString &firma) {
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=firma_siteleri")))
      if (s.value("firma", Json()) == Json(firma.toStdString())) return s;
    return {};
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void vitrinYayinlanir_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("slogan");
    QTest::newRow("restoran") << QStringLiteral("demo@velnora.test") << QStringLiteral("demo1234")
                              << QStringLiteral("DEMO01") << QStringLiteral("Demo Lokanta")
                              << QStringLiteral("Odun ateşinde kebap, kapınıza sıcak");
    QTest::newRow("market") << QStringLiteral("market@velnora.test") << QStringLiteral("market1234")
                            << QStringLiteral("DEMO02") << QStringLiteral("Demo Market")
                            << QStringLiteral("Moda'nın taze marketi, kapınızda");
  }
  void vitrinYayinlanir() {
    QFETCH(QString, hesap);
    QFETCH(QString, parola);
    QFETCH(QString, firma);
    QFETCH(QString, baslik);
    QFETCH(QString, slogan);
    hesabaGir(hesap, parola);
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::site));
    duzenleyiciyiAc(baslik);
    SiteDuzenleyici *d = duzenleyici(baslik);
    QVERIFY(d);
    auto *sloganAlani = d->findChild<QLineEdit *>(QStringLiteral("slogan"));
    QVERIFY(sloganAlani);
    QVERIFY(sloganAlani->text() != slogan);
    // Typed over the old text (key clicks carry no Turkish letters).
    sloganAlani->selectAll();
    sloganAlani->insert(slogan);
    auto *kaydet = d->findChild<QPushButton *>(QStringLiteral("taslagaKaydet"));
    QVERIFY(kaydet && kaydet->isEnabled());
    kaydet->click();
    QTRY_VERIFY2_WITH_TIMEOUT(d->bilgi().startsWith(QStringLiteral("Taslağa kaydedildi")),
                              qPrintable(d->bilgi() + u' ' + d->hata()), kBekle);

    // The draft now differs from the published copy: the storefront offers to publish it.
    QTRY_VERIFY_WITH_TIMEOUT(yayinDugmesi() && yayinDugmesi()->isEnabled() &&
                                 gorunen<QWidget>(QStringLiteral("degisiklikEtiketi")),
                             kBekle);
    yayinDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar(QStringLiteral("firma_sitesi_yayinla")).size() == 1, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(vitrin() && !gorunen<QWidget>(QStringLiteral("degisiklikEtiketi")), kBekle);
    QCOMPARE(vitrinKaydi(firma).value("yayinda", Json()).value("slogan", Json()), Json(slogan.toStdString()));

    // Another page, then the web shop again: everything read anew.
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(!gorunen<SiteDuzenleyici>(QStringLiteral("SiteDuzenleyici")), kBekle);
    QVERIFY(ac(Sayfa::site));
    duzenleyiciyiAc(baslik);
    QCOMPARE(duzenleyici(baslik)->findChild<QLineEdit *>(QStringLiteral("slogan"))->text(), slogan);
    QTRY_VERIFY_WITH_TIMEOUT(vitrin() && yayinDugmesi(), kBekle);
    QCOMPARE(json::metin(vitrin()->kayit()->value("yayinda", Json()).value("slogan", Json())), slogan);
    QVERIFY(!gorunen<QWidget>(QStringLiteral("degisiklikEtiketi")));
    QVERIFY(!yayinDugmesi()->isEnabled());
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }

  // The storefront's order limits saved are what the card reads when the
  // page is opened again, for each business its own.
  void siparisSiniriKalir_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("saatlik");
    QTest::addColumn<QString>("telefon");
    QTest::newRow("restoran") << QStringLiteral("demo@velnora.test") << QStringLiteral("demo1234") << "55"
                              << "4";
    QTest::newRow("market") << QStringLiteral("market@velnora.test") << QStringLiteral("market1234") << "18"
                            << "1";
  }
  void siparisSiniriKalir() {
    QFETCH(QString, hesap);
    QFETCH(QString, parola);
    QFETCH(QString, saatlik);
    QFETCH(QString, telefon);
    hesabaGir(hesap, parola);
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::site));
    const auto kart = [&]() -> SiteSiparisSiniri * {
      auto *k = gorunen<SiteSiparisSiniri>(QStringLiteral("SiteSiparisSiniri"));
      return k && k->kayit() ? k : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(kart(), kBekle);
    SiteSiparisSiniri *k = kart();
    auto *saatlikAlani = k->findChild<QLineEdit *>(QStringLiteral("saatlik"));
    auto *telefonAlani = k->findChild<QLineEdit *>(QStringLiteral("telefonSiniri"));
    QVERIFY(saatlikAlani && telefonAlani);
    QVERIFY(saatlikAlani->text() != saatlik);
    saatlikAlani->selectAll();
    saatlikAlani->insert(saatlik);
    telefonAlani->selectAll();
    telefonAlani->insert(telefon);
    bilesenler::arkada(k->kaydet(), k);
    QTRY_COMPARE_WITH_TIMEOUT(k->bilgi(), QStringLiteral("Kaydedildi."), kBekle);
    QCOMPARE(saatlikAlani->text(), saatlik);

    const QPointer<SiteSiparisSiniri> eski(k);
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(!eski, kBekle);
    QVERIFY(ac(Sayfa::site));
    QTRY_VERIFY_WITH_TIMEOUT(kart(), kBekle);
    k = kart();
    QCOMPARE(k->findChild<QLineEdit *>(QStringLiteral("saatlik"))->text(), saatlik);
    QCOMPARE(k->findChild<QLineEdit *>(QStringLiteral("telefonSiniri"))->text(), telefon);
    QCOMPARE(k->kayit()->saatlik, saatlik);
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolSite)
#include "tst_yol_site.moc"
