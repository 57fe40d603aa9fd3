// The pool road of "Demo Restoran": signed in to the demo through the real
// screens, a package of the pool page is moved through the page's own
// buttons (a courier assigned and sent out, a package made ready, a package
// added on the page and sent out, one taken back from its courier); the page
// opened again, the distribution page and the orders page show what the
// backend kept, and no request of the road was answered with an error.
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "diyalog.h"
#include "havuz/dagitim_sayfasi.h"
#include "havuz/havuz_sayfasi.h"
#include "havuz/paket_formu.h"
#include "havuz_kartlari.h"
#include "tikla.h"
#include "veri/paketler_islem.h"
#include "yol_ortami.h"

class TstYolHavuz : public YolTesti {
  Q_OBJECT

 public:
  TstYolHavuz() : YolTesti(1600) {}

 private:
  // Signed in once for the whole road, at business DEMO01.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("DEMO01"));
  }

  // Opens a page as the menu does and waits for its body.
  template <class T>
  T *sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    if (!QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                         kBekle))
      return nullptr;
    return qobject_cast<T *>(p->sayfaGovdesi());
  }

  static QWidget *kart(HavuzSayfasi *s, const QString &id) { return havuz_kartlari::kart(s, id); }

  bool kuryeyeAta(HavuzSayfasi *s, const QString &paket, const QString &tel) {
    return havuz_kartlari::kuryeyeAta(s, paket, tel);
  }
  // A package the demo did not hold, added as the register's pick-up or the
  // history's return adds one (the restaurant's own pool page has no form
  // while its orders come from the order board): ready, under a new key.
  static QString paketEkle(const QString &adres) {
    Json alanlar = Json::object();
    alanlar["adres"] = json::ss(adres);
    alanlar["musteriAdi"] = "Derya Kılıç";
    alanlar["urunler"] = "1× Lahmacun";
    alanlar["genelToplam"] = 95;
    alanlar["odemeTuru"] = "Nakit";
    return bekle(Paketler::ekle(QStringLiteral("DEMO01"), alanlar, true));
  }
  static bool sutunda(HavuzSayfasi *s, const QString &sutun, const QString &id) {
    return havuz_kartlari::sutunda(s, sutun, id);
  }
  static QString kuryeSatiri(HavuzSayfasi *s, const QString &id) {
    QWidget *k = kart(s, id);
    auto *l = k ? k->findChild<QLabel *>(QStringLiteral("kurye")) : nullptr;
    return l ? l->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The page's moves, each on its own package of the demo pool: the result
  // is read back by pages built anew.
  void havuzdanYola_data() {
    QTest::addColumn<QString>("paket");
    QTest::addColumn<QString>("eylem");
    QTest::newRow("kuryeye ata, dağıtıma çıkar")
        << QStringLiteral("-DemoHavuz9010") << QStringLiteral("yola");
    QTest::newRow("hazıra al") << QStringLiteral("-DemoHavuz9009") << QStringLiteral("hazir");
    // A package the demo did not have before: the move works on what the
    // pool holds, not on a list of known packages.
    QTest::newRow("eklenen paketi dağıtıma çıkar") << QString() << QStringLiteral("yola");
    QTest::newRow("eklenen paketi kuryeden geri al") << QString() << QStringLiteral("geriAl");
  }
  void havuzdanYola() {
    QFETCH(QString, paket);
    QFETCH(QString, eylem);
    girisYap();
    ortam.arka().istekleriTemizle();
    auto *s = sayfaAc<HavuzSayfasi>(Sayfa::havuz);
    QVERIFY(s);
    const bool eklenen = paket.isEmpty();
    const QString adres =
        QStringLiteral("Moda Cad. No:%1, Kadıköy").arg(eylem == QLatin1String("yola") ? 88 : 90);
    if (eklenen) {
      paket = paketEkle(adres);
      QVERIFY2(!paket.isEmpty(), "eklenen paket havuzda yok");
    }
    QTRY_VERIFY_WITH_TIMEOUT(kart(s, paket), kBekle);

    if (eylem == QLatin1String("geriAl")) {
      QTRY_VERIFY_WITH_TIMEOUT(sutunda(s, QStringLiteral("Hazır"), paket), kBekle);
      QVERIFY(kuryeyeAta(s, paket, QStringLiteral("905321110001")));
      QTRY_VERIFY_WITH_TIMEOUT(kuryeSatiri(s, paket).startsWith(QStringLiteral("Kurye: Mehmet Yılmaz")),
                               kBekle);
      const Json atanan = ortam.arka().agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/") + paket);
      QCOMPARE(json::metin(atanan.value("adres", Json())), adres);
      QCOMPARE(json::metin(atanan.value("kuryeTelefon", Json())), QStringLiteral("0532 111 00 01"));
      QPushButton *geri = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((geri = gorunenDugme(kart(s, paket), QStringLiteral("atamayiKaldir"))),
                               kBekle);
      const auto onay = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("evet"))) b->click();
      });
      QVERIFY(tikla(geri));
      QTRY_VERIFY_WITH_TIMEOUT(kuryeSatiri(s, paket) == QStringLiteral("Kurye atanmadı"), kBekle);
    } else if (eylem == QLatin1String("yola")) {
      QTRY_VERIFY_WITH_TIMEOUT(sutunda(s, QStringLiteral("Hazır"), paket), kBekle);
      QCOMPARE(kuryeSatiri(s, paket), QStringLiteral("Kurye atanmadı"));
      // Ali Kara waits in the queue; Mehmet Yılmaz is out with a delivery.
      QVERIFY(kuryeyeAta(s, paket, QStringLiteral("905321110002")));
      QTRY_VERIFY_WITH_TIMEOUT(kuryeSatiri(s, paket).startsWith(QStringLiteral("Kurye: Ali Kara")), kBekle);
      QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(kart(s, paket), QStringLiteral("dagitimaCikar")), kBekle);
      // The page asks first; the package is out once it is answered "yes".
      QString soru;
      const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
        for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
        if (auto *b = d->findChild<QPushButton *>(QStringLiteral("evet"))) b->click();
      });
      QVERIFY(tikla(gorunenDugme(kart(s, paket), QStringLiteral("dagitimaCikar"))));
      QTRY_VERIFY_WITH_TIMEOUT(onay->yapildi(), kBekle);
      QVERIFY2(soru.contains(QStringLiteral("Ali Kara için paket dağıtıma çıkarılsın mı?")),
               qPrintable(soru));
      QTRY_VERIFY_WITH_TIMEOUT(!kart(s, paket), kBekle);

      // The distribution page shows the package with its courier, beside
      // the delivery that was on the road already.
      auto *dg = sayfaAc<DagitimSayfasi>(Sayfa::dagitim);
      QVERIFY(dg);
      QWidget *grup = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((grup = dg->findChild<QWidget *>(QStringLiteral("grup_905321110002"))),
                               kBekle);
      QTRY_VERIFY_WITH_TIMEOUT(dg->findChild<QWidget *>(QStringLiteral("grup_905321110001")), kBekle);
      // The package's own text: the order number, or the address of one added here.
      const QString iz = eklenen ? adres : QStringLiteral("1046");
      bool adisyon = false;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto *l : grup->findChildren<QLabel *>())
              if (l->text().contains(iz)) adisyon = true;
            for (auto *b : grup->findChildren<QPushButton *>(QStringLiteral("adresBaglantisi")))
              if (b->text() == iz) adisyon = true;
            return adisyon;
          }(),
          kBekle);
    } else {
      QVERIFY(sutunda(s, QStringLiteral("Havuz"), paket));
      QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(kart(s, paket), QStringLiteral("hazirYap")), kBekle);
      QVERIFY(tikla(gorunenDugme(kart(s, paket), QStringLiteral("hazirYap"))));
      QTRY_VERIFY_WITH_TIMEOUT(sutunda(s, QStringLiteral("Hazır"), paket), kBekle);
    }

    // Another page, then the pool page again: it reads the pool anew.
    QVERIFY(sayfaAc<QWidget>(Sayfa::rezerve));
    s = sayfaAc<HavuzSayfasi>(Sayfa::havuz);
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(kart(s, QStringLiteral("-DemoHavuz0209")), kBekle);
    if (eylem == QLatin1String("yola")) {
      QVERIFY(!kart(s, paket));
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(kart(s, paket), kBekle);
      QVERIFY(sutunda(s, QStringLiteral("Hazır"), paket));
      if (eylem == QLatin1String("geriAl")) {
        QCOMPARE(kuryeSatiri(s, paket), QStringLiteral("Kurye atanmadı"));
        QVERIFY(ortam.arka().agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/") + paket).is_null());
      }
    }
    const QStringList hatali = hataliCevaplar();
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(QStringLiteral(", "))));
  }

  // The orders page agrees with the pool: order 1046, sent out on the pool
  // page above, is on its way there; order 1045, made ready on the pool page,
  // follows its package to a courier and onto the road while the orders page
  // stays open (the change reaches it on the feed).
  void siparislerHavuzlaAyni() {
    girisYap();
    ortam.arka().istekleriTemizle();
    QVERIFY(sayfaAc<QWidget>(Sayfa::siparisler));
    // The page's body as it stands: the page may draw a new one.
    const auto durum = [this](qint64 no) -> QString {
      Panel *p = panelBul();
      QWidget *s = p ? p->sayfaGovdesi() : nullptr;
      if (!s) return {};
      for (auto *r : s->findChildren<QWidget *>(QStringLiteral("siparisSatiri"))) {
        if (r->isHidden() || r->property("siparis").toLongLong() != no) continue;
        auto *l = r->findChild<QLabel *>(QStringLiteral("altSatir"));
        return l ? l->text() : QString();
      }
      return {};
    };
    QTRY_VERIFY_WITH_TIMEOUT(durum(9010).startsWith(QStringLiteral("kuryede, yolda")), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(durum(9009).startsWith(QStringLiteral("havuzda")), kBekle);
    const KuryeReferansi ali{QStringLiteral("Ali Kara"), QStringLiteral("905321110002"),
                             QStringLiteral("ana")};
    bekle(Paketler::ata(QStringLiteral("DEMO01"), QStringLiteral("-DemoHavuz9009"), ali));
    bekle(Paketler::dagitimaCikar(QStringLiteral("DEMO01"), QStringLiteral("-DemoHavuz9009"), ali));
    QTRY_VERIFY_WITH_TIMEOUT(durum(9009).startsWith(QStringLiteral("kuryede, yolda")), kBekle);
    const QStringList hatali = hataliCevaplar();
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(TstYolHavuz)
#include "tst_yol_havuz.moc"
