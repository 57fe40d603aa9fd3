// The courier firm's shared pools on the demo: "Hızlı Kurye" signs in and
// opens Firmalar › "Bölgedeki ortak havuzlar". The courier pools of its
// region offer "Katılmak iste"; a request sent is waiting on the page opened
// again, and a pool of restaurants and markets is closed to it. No answer on
// the way is 400 or above.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "tikla.h"
#include "yol_ortami.h"

class TstYolKuryeOrtakHavuz : public YolTesti {
  Q_OBJECT

  // The firms page opened afresh on its shared pools (the summary first, so
  // that it is a new page that reads from the stand-in), once the nearby
  // pools are drawn.
  QWidget *havuzlariAc() {
    if (!sayfaAc(Sayfa::ozet)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::firmalar);
    QPushButton *g = nullptr;
    if (!s || !bekleKosul([&] { return (g = gorunenDugme(s, QStringLiteral("gorunum_havuz"))); }, kBekle))
      return nullptr;
    if (!tikla(g)) return nullptr;
    if (!bekleKosul([&] { return bul(s, "yakinListesi") && bekleYanitlar(kBekle); }, kBekle)) return nullptr;
    return s;
  }

  // The visible label of `kok` whose text holds every one of `parcalar`.
  static QLabel *yaziBul(QWidget *kok, const QStringList &parcalar) {
    if (!kok) return nullptr;
    for (QLabel *l : kok->findChildren<QLabel *>()) {
      if (!l->isVisibleTo(kok->window())) continue;
      bool hepsi = true;
      for (const QString &p : parcalar) hepsi = hepsi && l->text().contains(p);
      if (hepsi) return l;
    }
    return nullptr;
  }

  // The nearby pool's row.
  static QWidget *yakinSatiri(QWidget *sayfa, const QString &havuz) {
    return bul(sayfa, ("yakin_" + havuz.toStdString()).c_str());
  }

  // The button of the nearby pool's row whose text is `metin`.
  static QPushButton *yakinDugmesi(QWidget *sayfa, const QString &havuz, const QString &metin) {
    QWidget *satir = yakinSatiri(sayfa, havuz);
    if (!satir) return nullptr;
    for (QPushButton *b : satir->findChildren<QPushButton *>())
      if (b->isVisibleTo(sayfa->window()) && b->text() == metin) return b;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    hesabaGir(QStringLiteral("kuryefirma@velnora.test"), QStringLiteral("kuryefirma1234"));
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("HIZLI01"));
    ortam.arka().istekleriTemizle();
  }

  // "Katılmak iste" on a courier pool of the region: the page says the
  // request was sent and lists it as waiting; opened again, it still does.
  void kargoHavuzunaKatilmaIstegi_data() {
    QTest::addColumn<QString>("havuz");
    QTest::addColumn<QString>("ad");
    QTest::newRow("kurucusu kurye firması") << "OH-RIHTIM" << QStringLiteral("Kadıköy Kurye Dayanışması");
    QTest::newRow("kargo hattı") << "OH-KARGO" << QStringLiteral("Anadolu Kargo Hattı");
  }
  void kargoHavuzunaKatilmaIstegi() {
    QFETCH(QString, havuz);
    QFETCH(QString, ad);
    QWidget *s = havuzlariAc();
    QVERIFY(s);
    const QStringList bekleyen{ad, QStringLiteral("katılma isteğiniz bekliyor")};
    QVERIFY(!yaziBul(s, bekleyen));
    QPushButton *katil = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((katil = yakinDugmesi(s, havuz, QStringLiteral("Katılmak iste"))), kBekle);
    QVERIFY(tikla(katil));
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, {QStringLiteral("Katılma isteği gönderildi.")}), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, bekleyen), kBekle);

    s = havuzlariAc();
    QVERIFY(s);
    QVERIFY(yaziBul(s, bekleyen));
    QVERIFY(cevaplarTemiz("kurye firmasının havuza katılması"));
  }

  // A pool of restaurants and markets nearby is listed with the reason the
  // courier firm cannot join it, and no button.
  void siparisHavuzunaGirilmez() {
    QWidget *s = havuzlariAc();
    QVERIFY(s);
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((satir = yakinSatiri(s, QStringLiteral("OH-MODA"))), kBekle);
    QVERIFY(yaziBul(satir, {QStringLiteral("Restoran / market havuzu; giremezsiniz")}));
    QVERIFY(!yakinDugmesi(s, QStringLiteral("OH-MODA"), QStringLiteral("Katılmak iste")));
    QVERIFY(cevaplarTemiz("kurye firmasının ortak havuzları"));
  }
};

QTEST_MAIN(TstYolKuryeOrtakHavuz)
#include "tst_yol_kurye_ortak_havuz.moc"
