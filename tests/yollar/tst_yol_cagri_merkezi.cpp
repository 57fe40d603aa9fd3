// The headquarters' call centre of "Demo Holding", a call that is an order:
// the caller's number looked up, the branch chosen, the order entered in the
// window that opens and saved. The tab opened again lists the call among
// today's; the same number looked up again shows the order at the branch
// (one order more, its lines as the last ones, the call among the caller's
// earlier calls), and the branch keeps the order with the caller's phone.
// No request of the road is answered with an error.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_cagri.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "veri/merkez.h"
#include "yol_ortami.h"

namespace {
const QString kTelefon = QStringLiteral("05321234567");
}

class TstYolCagriMerkezi : public YolTesti {
  Q_OBJECT

  // The call centre opened afresh (from another tab), once its reads are answered.
  CagriMerkezi *cagriMerkezi() {
    if (!merkezSekmesiAc(QStringLiteral("ozet")) || !merkezSekmesiAc(QStringLiteral("cagri"))) return nullptr;
    CagriMerkezi *c = nullptr;
    if (!bekleKosul([&] { return (c = panelBul()->sayfaGovdesi()->findChild<CagriMerkezi *>()) != nullptr; },
                    kBekle))
      return nullptr;
    return bekleYanitlar(kBekle) ? c : nullptr;
  }

  // The caller's number typed and looked up; true once the branches are shown.
  static bool ara(CagriMerkezi *c) {
    auto *tel = gorunen<QLineEdit>(c, QStringLiteral("telefon"));
    if (!tel) return false;
    tel->setFocus();
    tel->clear();
    QTest::keyClicks(tel, kTelefon);
    QPushButton *b = gorunenDugme(c, QStringLiteral("ara"));
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return bekleKosul([&] { return gorunen(c, QStringLiteral("sube:DEMO01")) != nullptr; }, kBekle);
  }

  // The texts of the visible labels of `kok` named `ad`.
  static QStringList metinler(QWidget *kok, const QString &ad) {
    QStringList l;
    if (!kok) return l;
    for (QLabel *e : kok->findChildren<QLabel *>(ad))
      if (e->isVisible()) l << e->text();
    return l;
  }

  // The caller's record at the restaurant as the customer section shows it.
  static QWidget *restoranKaydi(CagriMerkezi *c) { return gorunen(c, QStringLiteral("kayit:DEMO01")); }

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

  void siparisCagrisiKalir() {
    CagriMerkezi *c = cagriMerkezi();
    QVERIFY(c);
    const QStringList bugunOnce = metinler(c, QStringLiteral("cagri"));
    QVERIFY(ara(c));
    const QStringList sayiOnce = metinler(restoranKaydi(c), QStringLiteral("sayi"));
    const QStringList gecmisOnce = metinler(c, QStringLiteral("gecmis"));
    QCOMPARE(sayiOnce.size(), 1);
    ortam.arka().istekleriTemizle();

    // The branch's order window: a product's tile, then the save button.
    QTest::mouseClick(gorunen(c, QStringLiteral("sube:DEMO01")), Qt::LeftButton);
    QDialog *pencere = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((pencere = acikDiyalog(QStringLiteral("siparisPenceresi"))), kBekle);
    SiparisGirisi *form = pencere->findChild<SiparisGirisi *>();
    QVERIFY(form);
    QCOMPARE(form->telefonAlani()->text(), kTelefon);
    using siparis_girisi::detail::UrunHucresi;
    auto *izgara = form->urunIzgarasi();
    QVERIFY(izgara);
    int hucre = -1;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          const auto &h = izgara->hucreler();
          for (int i = 0; i < h.size() && hucre < 0; ++i)
            if (h.at(i).tur == UrunHucresi::Urun) hucre = i;
          return hucre >= 0;
        }(),
        kBekle);
    const QString urun = izgara->hucreler().at(hucre).ad;
    izgara->tikla(hucre);
    QTRY_VERIFY(form->kaydetDugmesi()->isEnabled());
    QTest::mouseClick(form->kaydetDugmesi(), Qt::LeftButton);
    // A changed customer record asks whether to keep it: once, not kept.
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("siparisPenceresi")) ||
                                 (form->kayitSorusu() && form->kayitSorusu()->isVisible()),
                             kBekle);
    if (acikDiyalog(QStringLiteral("siparisPenceresi")))
      QTest::mouseClick(form->kayitSorusu()->findChild<QPushButton *>(QStringLiteral("soruKaydetme")),
                        Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("merkez_cagri_kaydet")).size(), 1, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QLabel>(c, QStringLiteral("mesaj")) &&
                                 gorunen<QLabel>(c, QStringLiteral("mesaj"))
                                     ->text()
                                     .contains(QStringLiteral("Sipariş düştü: Demo Restoran.")),
                             kBekle);
    const Json kayit = cagrilar(QStringLiteral("merkez_cagri_kaydet")).first()["govde"];
    QCOMPARE(kayit["sonuc"], Json("siparis"));
    QCOMPARE(kayit["firma"], Json("DEMO01"));
    QVERIFY2(kayit["siparis"].is_number(), kayit.dump().c_str());

    // The branch keeps the order with the caller's phone.
    Json siparis;
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      if (s.value("id", Json()) == kayit["siparis"]) siparis = s;
    QVERIFY2(siparis.is_object(), kayit.dump().c_str());
    QCOMPARE(siparis.value("firma", Json()), Json("DEMO01"));
    QCOMPARE(siparis["musteri"].value("telefon", Json()), Json(kTelefon.toStdString()));

    // Another tab, then the call centre again: the call is among today's.
    c = cagriMerkezi();
    QVERIFY(c);
    const QStringList bugun = metinler(c, QStringLiteral("cagri"));
    QCOMPARE(bugun.size(), bugunOnce.size() + 1);
    const QString yeni = kTelefon + QStringLiteral(" · Sipariş · Demo Restoran");
    QVERIFY2(bugun.filter(yeni).size() == bugunOnce.filter(yeni).size() + 1, qPrintable(bugun.join(u'\n')));

    // The same number again: one order more at the restaurant, today, with
    // the order's line as the last products, and the call among the earlier.
    QVERIFY(ara(c));
    const QStringList sayi = metinler(restoranKaydi(c), QStringLiteral("sayi"));
    QCOMPARE(sayi.size(), 1);
    const int onceki = sayiOnce.first().section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY2(onceki > 0, qPrintable(sayiOnce.first()));
    QCOMPARE(sayi.first(), QString::number(onceki + 1) + QStringLiteral(" sipariş · son ") +
                               QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    auto *son = restoranKaydi(c)->findChild<QLabel *>(QStringLiteral("sonUrunler"));
    QVERIFY(son);
    QCOMPARE(son->text(), QStringLiteral("Son: 1× ") + urun);
    const QStringList gecmis = metinler(c, QStringLiteral("gecmis"));
    QCOMPARE(gecmis.size(), gecmisOnce.size() + 1);
    QVERIFY2(gecmis.filter(QStringLiteral("Sipariş · Demo Restoran")).size() >
                 gecmisOnce.filter(QStringLiteral("Sipariş · Demo Restoran")).size(),
             qPrintable(gecmis.join(u'\n')));
    // The branch's badge counts it too.
    auto *rozet =
        gorunen<QLabel>(gorunen(c, QStringLiteral("sube:DEMO01")), QStringLiteral("musterininIsletmesi"));
    QVERIFY(rozet);
    QCOMPARE(rozet->text(), QStringLiteral("müşterinin işletmesi · ") + QString::number(onceki + 1));
    QVERIFY(cevaplarTemiz("çağrı merkezi"));
  }
};

QTEST_MAIN(TstYolCagriMerkezi)
#include "tst_yol_cagri_merkezi.moc"
