// The shift-plan road of "Demo Restoran": the rotating shifts of the
// couriers' plan renamed and re-timed in the planner and saved; the planner
// opened again shows them as saved. Signed in to the demo over real sockets,
// with no answer of 400 or above on the way.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "mesai_plani/donusumlu_vardiya.h"
#include "mesai_plani/mesai_plani_gruplu.h"
#include "mesai_plani/mesai_plani_sayfasi.h"
#include "yol_ortami.h"

class TstYolMesai : public YolTesti {
  Q_OBJECT

 public:
  TstYolMesai() : YolTesti(1600) {}

 private:
  void sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    QVERIFY(p);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    panel::panelSayfasi().ayarla(s);
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kBekle);
  }

  // The couriers' planner opened afresh with its rotating-shift editor
  // unfolded and its definitions read.
  DonusumluVardiya *donusumuAc() {
    sayfaAc(Sayfa::ozet);
    sayfaAc(Sayfa::mesaiPlani);
    Panel *p = panelBul();
    MesaiPlaniSayfasi *plan = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              auto *g = bulunan<MesaiPlaniGruplu>(p->sayfaGovdesi());
              plan = g ? g->sayfa(QStringLiteral("kurye")) : nullptr;
              return plan && plan->findChild<QPushButton *>(QStringLiteral("donusumDugmesi"));
            },
            kBekle))
      return nullptr;
    plan->findChild<QPushButton *>(QStringLiteral("donusumDugmesi"))->click();
    DonusumluVardiya *d = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              d = plan->donusumPaneli();
              return d && !d->yukleniyor() && d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"));
            },
            kBekle))
      return nullptr;
    return d;
  }

  int yazmaSayisi() {
    int n = 0;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QLatin1String("/rpc/mesai_vardiyalari_yaz")) &&
          i.value("durum", 0) >= 200 && i.value("durum", 0) < 300)
        ++n;
    return n;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void donusumluVardiyaKalir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    DonusumluVardiya *d = donusumuAc();
    QVERIFY(d);
    auto *ad = d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"));
    QCOMPARE(ad->text(), QStringLiteral("Sabah"));

    // Renamed as a person types it, and the first shift's hours moved.
    ad->selectAll();
    yaz(ad, QStringLiteral("Gündüz"));
    QCOMPARE(ad->text(), QStringLiteral("Gündüz"));
    d->_saatVer(0, QStringLiteral("bas"), QStringLiteral("10:00"));
    auto *kaydet = d->findChild<QPushButton *>(QStringLiteral("donusumKaydet"));
    QVERIFY(kaydet);
    kaydet->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->kaydediliyor() && !d->mesaj().isEmpty(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QCOMPARE(yazmaSayisi(), 1);

    // The planner opened again reads the shifts as saved.
    d = donusumuAc();
    QVERIFY(d);
    QTRY_COMPARE_WITH_TIMEOUT(d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"))->text(),
                              QStringLiteral("Gündüz"), kBekle);
    QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_1"))->text(), QStringLiteral("Akşam"));
    const Json okunan = ortam.arka().denetim("GET", QStringLiteral("tablo?ad=mesai_vardiyalari"));
    QCOMPARE(okunan.size(), size_t(1));
    QCOMPARE(okunan[0]["v"][0]["ad"], Json("Gündüz"));
    QCOMPARE(okunan[0]["v"][0]["bas"], Json("10:00"));

    QVERIFY(bekleYanitlar(kBekle));
    const QStringList hatalar = hataliCevaplar();
    for (const QString &h : hatalar) qWarning("%s", qPrintable(h));
    QVERIFY(hatalar.isEmpty());
  }
};

QTEST_MAIN(TstYolMesai)
#include "tst_yol_mesai.moc"
