// The headquarters of the demo as a business: the menu template shows the
// chain's menu, and a responsible person given an account on "İzinler" is in
// the branch's list when the tab is opened again, and deleted, its sign-in
// closes so that the address is free again. Signed in to "Demo Holding"
// over real sockets, with no answer of 400 or above on the way.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"
#include "tikla.h"
#include "urunler/urunler_sayfasi.h"
#include "veri/merkez.h"
#include "yol_ortami.h"

class TstYolMerkezDemo : public YolTesti {
  Q_OBJECT

  // Opens the headquarters tab `sekme` from the headquarters menu.
  QWidget *sekmeAc(const QString &sekme) {
    Panel *p = panelBul();
    QPushButton *b = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return (b = p->solSutun()->findChild<QPushButton *>(QStringLiteral("sekme:") + sekme)) !=
                     nullptr;
            },
            kBekle))
      return nullptr;
    if (!tikla(b)) return nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return p->sayfaGovdesi() &&
                     p->sayfaGovdesi()->objectName() == QStringLiteral("merkez-") + sekme;
            },
            kBekle))
      return nullptr;
    return p->sayfaGovdesi();
  }

  // "İzinler" opened afresh with the branch's row open: its accounts box once read.
  IsletmeKullanicilari *sorumlular(const QString &kod) {
    if (!sekmeAc(QStringLiteral("ozet"))) return nullptr;
    QWidget *g = sekmeAc(QStringLiteral("izinler"));
    if (!g) return nullptr;
    QWidget *baslik = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              QWidget *satir = g->findChild<QWidget *>(QStringLiteral("isletme:") + kod);
              baslik = satir ? satir->findChild<QWidget *>(QStringLiteral("baslik")) : nullptr;
              return baslik && baslik->isVisible();
            },
            kBekle))
      return nullptr;
    if (!tikla(baslik)) return nullptr;
    IsletmeKullanicilari *k = nullptr;
    QTest::qWaitFor(
        [&] {
          QWidget *satir = g->findChild<QWidget *>(QStringLiteral("isletme:") + kod);
          k = satir ? satir->findChild<IsletmeKullanicilari *>() : nullptr;
          return k && k->isVisible() && k->findChild<QLineEdit *>(QStringLiteral("sorumluAd"))->isVisible();
        },
        kBekle);
    return k;
  }

  // The names shown in the accounts box's rows.
  static QStringList hesapAdlari(const IsletmeKullanicilari *k) {
    QStringList l;
    for (const QWidget *w : k->findChildren<QWidget *>())
      if (w->objectName().startsWith(QLatin1String("hesap:")) && w->isVisible())
        for (const QLabel *e : w->findChildren<QLabel *>()) l << e->text();
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur();
    girisYap(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul() && panelBul()->merkezde(), kBekle);
  }
  void cleanupTestCase() {
    merkez::merkezModu().ayarla(false);
    kok_.reset();
    ortam.bitir();
  }
  void init() { ortam.arka().istekleriTemizle(); }

  // "Menü şablonu" lists the chain's products in their categories.
  void menuSablonuDolu() {
    QWidget *g = sekmeAc(QStringLiteral("menu"));
    QVERIFY(g);
    UrunlerSayfasi *u = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((u = g->findChild<UrunlerSayfasi *>()) && u->gruplar().has_value(), kBekle);
    QStringList adlar;
    for (const Json &grup : *u->gruplar())
      for (const Json &urun : json::liste(json::uye(grup, "urunler")))
        adlar << json::metin(json::uye(urun, "ad"));
    QVERIFY2(adlar.contains(QStringLiteral("Margarita Pizza")) && adlar.contains(QStringLiteral("Künefe")),
             qPrintable(adlar.join(u',')));
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY2(cevaplarTemiz("menü şablonu"), "400 ya da üstü cevap");
  }

  // An account opened for a responsible person of "Demo Restoran" is in its
  // list when "İzinler" is opened again.
  void sorumluHesabiKalir() {
    IsletmeKullanicilari *k = sorumlular(QStringLiteral("DEMO01"));
    QVERIFY(k);
    const QString ad = QStringLiteral("Zeynep Kaya");
    QVERIFY(!hesapAdlari(k).join(u'\n').contains(ad));
    k->findChild<QLineEdit *>(QStringLiteral("sorumluAd"))->setText(ad);
    k->findChild<QLineEdit *>(QStringLiteral("sorumluEposta"))
        ->setText(QStringLiteral("zeynep.kaya@velnora.test"));
    k->findChild<QLineEdit *>(QStringLiteral("sorumluSifre"))->setText(QStringLiteral("Zk4mP9rT2x"));
    QPushButton *ac = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (ac = k->findChild<QPushButton *>(QStringLiteral("hesabiAc"))) && ac->isEnabled(), kBekle);
    ac->click();
    QTRY_VERIFY_WITH_TIMEOUT(k->findChild<QWidget *>(QStringLiteral("mesaj")), kBekle);

    k = sorumlular(QStringLiteral("DEMO01"));
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT(hesapAdlari(k).join(u'\n').contains(ad), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY2(cevaplarTemiz("sorumlu hesabı"), "400 ya da üstü cevap");
  }

  // A responsible person's account deleted from "İzinler" leaves the list,
  // and its sign-in closes with it: the same address can be given to a new
  // account, which the list then shows.
  void sorumluSilinceHesabiKapanir() {
    IsletmeKullanicilari *k = sorumlular(QStringLiteral("DEMO01"));
    QVERIFY(k);
    const QString ad = QStringLiteral("Deniz Aksoy");
    const QString eposta = QStringLiteral("deniz.aksoy@velnora.test");
    const auto hesapAc = [&](const QString &kim) {
      k->findChild<QLineEdit *>(QStringLiteral("sorumluAd"))->setText(kim);
      k->findChild<QLineEdit *>(QStringLiteral("sorumluEposta"))->setText(eposta);
      k->findChild<QLineEdit *>(QStringLiteral("sorumluSifre"))->setText(QStringLiteral("Da7kQ2mW9z"));
      QPushButton *ac = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          (ac = k->findChild<QPushButton *>(QStringLiteral("hesabiAc"))) && ac->isEnabled(), kBekle);
      ac->click();
      QTRY_VERIFY_WITH_TIMEOUT(k->findChild<QWidget *>(QStringLiteral("mesaj")), kBekle);
      k = sorumlular(QStringLiteral("DEMO01"));
      QVERIFY(k);
      QTRY_VERIFY2_WITH_TIMEOUT(hesapAdlari(k).join(u'\n').contains(kim),
                                qPrintable(hesapAdlari(k).join(u'\n')), kBekle);
    };
    hesapAc(ad);
    if (QTest::currentTestFailed()) return;

    // "Hesabı sil" on the person's row, confirmed.
    QWidget *satir = nullptr;
    for (QWidget *w : k->findChildren<QWidget *>())
      if (w->objectName().startsWith(QLatin1String("hesap:")) && w->isVisible())
        for (const QLabel *e : w->findChildren<QLabel *>())
          if (e->text().contains(ad)) satir = w;
    QVERIFY(satir);
    QVERIFY(tikla(gorunenDugme(satir, QStringLiteral("sil"))));
    QDialog *o = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((o = acikDiyalog(QStringLiteral("onayIste"))), kBekle);
    QVERIFY(tikla(o->findChild<QPushButton *>(QStringLiteral("evet"))));
    QTRY_VERIFY_WITH_TIMEOUT(!hesapAdlari(k).join(u'\n').contains(ad), kBekle);
    k = sorumlular(QStringLiteral("DEMO01"));
    QVERIFY(k);
    QVERIFY(!hesapAdlari(k).join(u'\n').contains(ad));

    // The address is free again: a new person's account opens with it.
    hesapAc(QStringLiteral("Deniz Aksoy Yılmaz"));
    if (QTest::currentTestFailed()) return;
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY2(cevaplarTemiz("sorumlu hesabı silme"), "400 ya da üstü cevap");
  }
};

QTEST_MAIN(TstYolMerkezDemo)
#include "tst_yol_merkez_demo.moc"
