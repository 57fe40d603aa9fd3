// The figures road of "Demo Restoran": a sale made at the register through
// its tiles is counted at once in the day summary's best sellers, turnover
// and sales, and in the accounting page's VAT summary of the month, each read
// anew from the stand-in when its page is opened again, with no answer of 400
// or above on the way.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "kasa_satisi.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "yol_ortami.h"
#include "zemvar/para.h"

class TstYolOzetRakam : public YolTesti {
  Q_OBJECT

 public:
  TstYolOzetRakam() : YolTesti(1600) {}

 private:
  // The day summary behind the register's "Özet" key, once it is read.
  IsletmeGostergesi *ozetiAc() {
    QWidget *govde = sayfaAc(Sayfa::ozet);
    RestoranKasa *kasa = nullptr;
    if (!QTest::qWaitFor([&] { return (kasa = bulunan<RestoranKasa>(govde)) != nullptr; }, kBekle))
      return nullptr;
    QPushButton *ozetTusu = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (ozetTusu = gorunur<QPushButton>(kasa, "ozetTusu")) && ozetTusu->isEnabled(); },
            kBekle))
      return nullptr;
    ozetTusu->click();
    IsletmeGostergesi *g = nullptr;
    QTest::qWaitFor(
        [&] {
          return (g = bulunan<IsletmeGostergesi>(govde)) && g->ozet() &&
                 g->findChild<QWidget *>(QStringLiteral("enCokKarti"));
        },
        kBekle);
    return g;
  }

  // The units the summary's best sellers show for `ad` on screen; -1 when it
  // is not among them.
  static int enCokAdedi(IsletmeGostergesi *g, const QString &ad) {
    for (QWidget *r : g->findChildren<QWidget *>(QStringLiteral("enCokSatir"))) {
      if (!r->isVisible()) continue;
      auto *a = r->findChild<QLabel *>(QStringLiteral("ad"));
      auto *n = r->findChild<QLabel *>(QStringLiteral("adet"));
      if (a && n && a->text() == ad) return n->text().toInt();
    }
    return -1;
  }

  // The shown value of the summary's figure card labelled `etiket`.
  static QString kartDegeri(IsletmeGostergesi *g, const QString &etiket) {
    for (QWidget *k : g->findChildren<QWidget *>(QStringLiteral("gostergeKarti")))
      if (k->isVisible() && k->property("etiket").toString() == etiket)
        return k->property("deger").toString();
    return {};
  }

  // The accounting page opened afresh on its VAT tab, once the month's
  // summary is read.
  muhasebe::Vergi *vergiAc() {
    if (!sayfaAc(Sayfa::ayarlar)) return nullptr;
    QWidget *govde = sayfaAc(Sayfa::muhasebe);
    MuhasebeSayfasi *m = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (m = bulunan<MuhasebeSayfasi>(govde)) && m->sekmeDugmesi(QStringLiteral("vergi")); },
            kBekle))
      return nullptr;
    m->sekmeDugmesi(QStringLiteral("vergi"))->click();
    muhasebe::Vergi *v = nullptr;
    QTest::qWaitFor([&] { return (v = m->findChild<muhasebe::Vergi *>()) && v->isVisible() && v->ozet(); },
                    kBekle);
    return v;
  }

  // One tile into the basket, the basket to table B2, as a waiter does it.
  void kasadaSat(const QString &ad) {
    QVERIFY(sayfaAc(Sayfa::ayarlar));
    QWidget *govde = sayfaAc(Sayfa::ozet);
    RestoranKasa *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = bulunan<RestoranKasa>(govde)) && kasa->form(), kBekle);
    SiparisGirisi *form = kasa->form();
    masayaSat(form, ad, 12, kBekle);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar(QStringLiteral("siparis_gir_tekil")).size() == 1, kBekle);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void kasaSatisiOzeteVeVergiyeGirer() {
    const QString urun = QStringLiteral("Ayran");
    const double fiyat = 35;
    girisYap();
    ortam.arka().istekleriTemizle();

    IsletmeGostergesi *g = ozetiAc();
    QVERIFY(g);
    QTRY_VERIFY2_WITH_TIMEOUT(enCokAdedi(g, urun) > 0, "Ayran günün en çok satanlarında yok", kBekle);
    const int adetOnce = enCokAdedi(g, urun);
    const double ciroOnce = g->ozet()->ciro;
    const qint64 satisSayisiOnce = g->ozet()->adet;
    QCOMPARE(kartDegeri(g, QStringLiteral("Bugünkü ciro")), para::tl0(ciroOnce));
    muhasebe::Vergi *v = vergiAc();
    QVERIFY(v);
    const double satisOnce = v->ozet()->satisToplam;

    kasadaSat(urun);
    if (QTest::currentTestFailed()) return;

    // The summary, opened again, counts the piece just sold.
    g = ozetiAc();
    QVERIFY(g);
    QTRY_COMPARE_WITH_TIMEOUT(enCokAdedi(g, urun), adetOnce + 1, kBekle);
    // Its turnover and number of sales move with the same sale.
    QCOMPARE(kartDegeri(g, QStringLiteral("Bugünkü ciro")), para::tl0(ciroOnce + fiyat));
    QCOMPARE(kartDegeri(g, QStringLiteral("Satış")), QString::number(satisSayisiOnce + 1));

    // So does the month's VAT summary: its sales, and the text that shows them.
    v = vergiAc();
    QVERIFY(v);
    const double satis = v->ozet()->satisToplam;
    QCOMPARE(satis, satisOnce + fiyat);
    const QString beklenen = QStringLiteral("KDV dahil ") + para::metin(satis);
    QVERIFY2(v->metinler().join(u'\n').contains(beklenen), qPrintable(v->metinler().join(u'\n')));

    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolOzetRakam)
#include "tst_yol_ozet_rakam.moc"
