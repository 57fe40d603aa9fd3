// The approval card over the demo restaurant's waiting orders: each line reads
// as the customer ordered it (its product, with its options, also while the
// product list holds no such product), its total counts the options'
// surcharges, and approving without an edit keeps the order's lines, options
// and total as they were.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_karti.h"
#include "zemvar/agac.h"

class TstOnayKarti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // The waiting order as the orders page reads it.
  static Json siparis(qint64 id) {
    const Json liste = bekle(Agac::rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}));
    for (const Json &s : json::liste(liste))
      if (json::uye(s, "id") == Json(id)) return s;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(YerelArkaUc::demoSenaryosu(), QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void siparisOlduguGibiOnaylanir_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("urunlerOkundu");   // false: the card gets no products (not read yet)
    QTest::addColumn<int>("satir");            // the line looked at
    QTest::addColumn<QString>("urunYazisi");   // what its product selector shows
    QTest::addColumn<QString>("secimYazisi");  // its options under the line ("": none shown)
    QTest::addColumn<QString>("kartToplami");  // "": not looked at
    QTest::addColumn<double>("kalanToplam");   // the order's total once approved
    QTest::newRow("seçenekli satır") << qint64(9001) << true << 0 << "Pizzalar · Karışık Pizza"
                                     << "Boy Büyük · Hamur İnce"
                                     << "Toplam 385 TL" << 385.0;
    QTest::newRow("seçeneksiz satır") << qint64(9001) << true << 1 << "İçecekler · Kola"
                                      << ""
                                      << "Toplam 385 TL" << 385.0;
    QTest::newRow("gel-al, seçimi boş") << qint64(9102) << true << 0 << "Pide ve Lahmacun · Lahmacun"
                                        << ""
                                        << "Toplam 375 TL" << 375.0;
    QTest::newRow("listede olmayan ürün") << qint64(9001) << false << 0 << "Karışık Pizza"
                                          << "Boy Büyük · Hamur İnce"
                                          << "" << 385.0;
  }
  void siparisOlduguGibiOnaylanir() {
    QFETCH(qint64, id);
    QFETCH(bool, urunlerOkundu);
    QFETCH(int, satir);
    QFETCH(QString, urunYazisi);
    QFETCH(QString, secimYazisi);
    QFETCH(QString, kartToplami);
    QFETCH(double, kalanToplam);
    const Json once = siparis(id);
    QVERIFY(once.is_object());
    QList<siparis_girisi::GirisUrunu> urunler;
    if (urunlerOkundu) urunler = bekle(siparis_girisi::girisUrunleri(QStringLiteral("DEMO01")));
    bool bitti = false;
    SiparisKarti kart(QStringLiteral("DEMO01"), once, urunler, [&bitti] { bitti = true; });
    kart.show();

    auto *urun = kart.findChild<QComboBox *>(QStringLiteral("urun%1").arg(satir));
    QVERIFY(urun);
    QCOMPARE(urun->currentText(), urunYazisi);
    auto *secim = kart.findChild<QLabel *>(QStringLiteral("secim%1").arg(satir));
    QCOMPARE(secim ? secim->text() : QString(), secimYazisi);
    if (!kartToplami.isEmpty())
      QCOMPARE(kart.findChild<QLabel *>(QStringLiteral("toplam"))->text(), kartToplami);

    auto *onay = kart.findChild<QPushButton *>(QStringLiteral("onayla"));
    QVERIFY(onay && onay->isEnabled());
    onay->click();
    QVERIFY(bekleKosul([&] { return bitti; }));
    QVERIFY(kart.findChild<QLabel *>(QStringLiteral("hata")) == nullptr);

    const Json sonra = siparis(id);
    QVERIFY(sonra.is_object());
    QCOMPARE(json::gercekMi(json::uye(sonra, "toplam")).value_or(-1), kalanToplam);
    const Json &kalemler = json::uye(sonra, "kalemler");
    QCOMPARE(kalemler.size(), once["kalemler"].size());
    for (std::size_t i = 0; i < kalemler.size(); ++i) {
      QCOMPARE(kalemler[i].value("urunId", Json()), once["kalemler"][i]["urunId"]);
      QCOMPARE(kalemler[i].value("adet", Json()), once["kalemler"][i]["adet"]);
      QCOMPARE(kalemler[i].value("secim", Json::object()),
               once["kalemler"][i].value("secim", Json::object()));
    }
  }
};

QTEST_MAIN(TstOnayKarti)
#include "tst_onay_karti.moc"
