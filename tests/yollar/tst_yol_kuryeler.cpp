// The couriers road on the demo, as a newcomer takes it: signed in to "Demo
// Restoran", the couriers page's join request of Burcu Aydın is accepted as
// "Esnaf", an own courier's way of working is changed on his page, and a
// courier's shift is ended or started from his page. The couriers page
// opened again lists the new courier and each courier's shift as it now
// stands, and each courier's page shows the way of working that was saved; no
// answer on the way is 400 or above.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "tikla.h"
#include "yol_ortami.h"
#include "zemvar/agac.h"

namespace {
const QString kBurcu = QStringLiteral("905551230044");

}  // namespace

class TstYolKuryeler : public YolTesti {
  Q_OBJECT

  // Signed in once for the whole road.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
  }

  // The couriers page opened afresh (the distribution page first, so that
  // it is a new page that reads from the stand-in), with no courier chosen.
  QWidget *kuryeleriAc() {
    kuryeler::seciliKurye().ayarla(std::nullopt);
    if (!sayfaAc(Sayfa::dagitim)) return nullptr;
    return sayfaAc(Sayfa::kuryeler);
  }

  // The card of the courier named `ad` on the couriers page.
  static QWidget *kart(QWidget *sayfa, const QString &ad) {
    if (!sayfa) return nullptr;
    for (QWidget *k : sayfa->findChildren<QWidget *>(QStringLiteral("kuryeKarti")))
      if (k->isVisibleTo(sayfa->window()) && bul<QLabel>(k, "kuryeAdi", ad)) return k;
    return nullptr;
  }

  // The state the courier's card shows ("Mesai dışı", "Mesaide", …).
  static QString durumu(QWidget *sayfa, const QString &ad) {
    auto *l = bul<QLabel>(kart(sayfa, ad), "durumRozeti");
    return l ? l->text() : QString();
  }

  // The way of working that the courier's page shows, once it has read it.
  QString istihdam(const QString &tel) {
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, QStringLiteral("ana")});
    Panel *p = panelBul();
    QLabel *rozet = nullptr;
    const bool okundu = bekleKosul(
        [&] {
          rozet = bul<QLabel>(p->sayfaGovdesi(), "istihdamRozeti");
          return rozet && rozet->text() != QLatin1String("Belirtilmemiş") && bekleYanitlar(kBekle);
        },
        kBekle);
    if (!okundu) return {};
    rozet = bul<QLabel>(p->sayfaGovdesi(), "istihdamRozeti");
    return rozet ? rozet->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    girisYap();
    ortam.arka().istekleriTemizle();
  }

  // The join request opened from "Katılım talepleri" and accepted with
  // "Esnaf başlat": the page says so and goes to her page. Opened again, the
  // list has her card, the request is gone, and her page says "Esnaf".
  void katilimTalebiEsnafKabul() {
    QWidget *s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(bul<QLabel>(s, "talepAdi", QStringLiteral("Burcu Aydın")), kBekle);
    QVERIFY(!kart(s, QStringLiteral("Burcu Aydın")));
    QVERIFY(tikla(bul(s, "talepSatiri")));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("basvuruProfili"))), kBekle);
    QVERIFY(tikla(bul<QPushButton>(d, "esnaf")));
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("basvuruProfili")), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(kuryeler::seciliKurye().deger(),
                              std::optional(SeciliKurye{false, kBurcu, QStringLiteral("ana")}), kBekle);

    s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(kart(s, QStringLiteral("Burcu Aydın")), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(!bul<QLabel>(s, "talepAdi", QStringLiteral("Burcu Aydın")));
    QCOMPARE(istihdam(kBurcu), QStringLiteral("Esnaf (fatura keser)"));
    QVERIFY(cevaplarTemiz("katılım"));
  }

  // An own courier's way of working set on his page, for both ways: opened
  // again, his page shows the new one.
  void calismaSekliDegisir_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("sonra");
    QTest::newRow("sigortalıdan esnafa")
        << QStringLiteral("905321110001") << QStringLiteral("Sigortalı") << QStringLiteral("tur_esnaf")
        << QStringLiteral("Esnaf (fatura keser)");
    QTest::newRow("esnaftan sigortalıya")
        << QStringLiteral("905321110002") << QStringLiteral("Esnaf (fatura keser)")
        << QStringLiteral("tur_sigortali") << QStringLiteral("Sigortalı");
  }
  void calismaSekliDegisir() {
    QFETCH(QString, tel);
    QFETCH(QString, once);
    QFETCH(QString, dugme);
    QFETCH(QString, sonra);
    QVERIFY(kuryeleriAc());
    QCOMPARE(istihdam(tel), once);
    QWidget *g = panelBul()->sayfaGovdesi();
    QVERIFY(tikla(bul<QPushButton>(g, dugme.toLatin1().constData())));
    QTRY_COMPARE_WITH_TIMEOUT(bul<QLabel>(panelBul()->sayfaGovdesi(), "istihdamRozeti")
                                  ? bul<QLabel>(panelBul()->sayfaGovdesi(), "istihdamRozeti")->text()
                                  : QString(),
                              sonra, kBekle);

    QVERIFY(kuryeleriAc());
    QCOMPARE(istihdam(tel), sonra);
    QVERIFY(cevaplarTemiz("çalışma şekli"));
  }

  // A delivery on the road whose payment is taken at the door is an open
  // collection of its courier, whether the record holds the courier's phone
  // as a text or as the same digits sent as a number: the card's mark says
  // "Açık ödemeler var" while it is on the road and "Açık ödeme yok" again
  // once it is gone.
  void acikOdemeTelefonBicimi_data() {
    QTest::addColumn<Json>("tel");
    QTest::newRow("metin") << Json("905321110003");
    QTest::newRow("sayı") << Json(905321110003LL);
    QTest::newRow("ondalıklı sayı") << Json(905321110003.0);
  }
  void acikOdemeTelefonBicimi() {
    QFETCH(Json, tel);
    QWidget *s = kuryeleriAc();
    QVERIFY(s);
    const QString ad = QStringLiteral("Burak Çelik");
    const auto isaret = [&]() -> QString {
      QWidget *k = kart(panelBul()->sayfaGovdesi(), ad);
      auto *l = k ? k->findChild<QLabel *>(QStringLiteral("odemeIsareti")) : nullptr;
      return l ? l->toolTip() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(isaret(), QStringLiteral("Açık ödeme yok"), kBekle);
    const QString yol = QStringLiteral("firmalar/DEMO01/canliTeslimatlar/-YolTahsilat1");
    Json kayit = Json::object();
    kayit["kuryeTel"] = tel;
    kayit["kuryeAd"] = "Burak Çelik";
    kayit["adisyonNo"] = "1077";
    kayit["musteriAdi"] = "Selin Kaya";
    kayit["adres"] = "Caferağa Mh. Moda Cd. 41/3, Kadıköy";
    kayit["genelToplam"] = 320;
    kayit["odemeTuru"] = "Kapıda nakit";
    kayit["yolaCikti"] = true;
    bekle(Agac::yaz(Json{{json::ss(yol), kayit}}));
    QTRY_COMPARE_WITH_TIMEOUT(isaret(), QStringLiteral("Açık ödemeler var"), kBekle);
    bekle(Agac::yaz(Json{{json::ss(yol), nullptr}}));
    QTRY_COMPARE_WITH_TIMEOUT(isaret(), QStringLiteral("Açık ödeme yok"), kBekle);
    QVERIFY(cevaplarTemiz("açık ödeme"));
  }

  // A shift ended and one started on the courier's page, each asked first:
  // the couriers page opened again shows him off and on shift.
  void mesaiDegisir_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<bool>("sonraMesaide");
    QTest::newRow("mesai bitirilir") << QStringLiteral("905321110002") << QStringLiteral("Ali Kara")
                                     << QStringLiteral("bitirDugmesi") << false;
    QTest::newRow("mesai başlatılır") << QStringLiteral("905321110003") << QStringLiteral("Burak Çelik")
                                      << QStringLiteral("baslatDugmesi") << true;
  }
  void mesaiDegisir() {
    QFETCH(QString, tel);
    QFETCH(QString, ad);
    QFETCH(QString, dugme);
    QFETCH(bool, sonraMesaide);
    const QString disinda = QStringLiteral("Mesai dışı");
    QWidget *s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(!durumu(s, ad).isEmpty() && bekleYanitlar(kBekle), kBekle);
    QCOMPARE(durumu(s, ad) != disinda, !sonraMesaide);

    kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, QStringLiteral("ana")});
    QPushButton *b = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((b = gorunenDugme(panelBul()->sayfaGovdesi(), dugme)), kBekle);
    QString soru;
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      if (auto *e = d->findChild<QPushButton *>(QStringLiteral("evet"))) e->click();
    });
    QVERIFY(tikla(b));
    QTRY_VERIFY_WITH_TIMEOUT(onay->yapildi(), kBekle);
    QVERIFY2(soru.contains(ad), qPrintable(soru));
    QVERIFY(bekleYanitlar(kBekle));

    s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(!durumu(s, ad).isEmpty(), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(durumu(s, ad) != disinda, sonraMesaide, kBekle);
    QVERIFY(cevaplarTemiz("mesai"));
  }
};

QTEST_MAIN(TstYolKuryeler)
#include "tst_yol_kuryeler.moc"
