// The web shop page on the demo as a working business: the setup steps are
// worked out from the kept site, draft and products; a draft prepared from
// the products, the products put on the site, ordering closed and opened
// again are what the next reads give; a business without a site is
// refused.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoSiteKayitlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  Json oku(const char *ad, const char *firma = "DEMO01") {
    return rpc(QString::fromLatin1(ad), Json{{"f", firma}});
  }
  Json adim(const char *ad, const char *firma = "DEMO01") {
    for (const Json &a : oku("firma_sitesi_kurulum", firma).value("adimlar", Json()))
      if (a.value("adim", "") == std::string(ad)) return a;
    return nullptr;
  }
  // The ids of the products the published site shows.
  QSet<qint64> sitedekiler(const char *firma) {
    QSet<qint64> s;
    for (const Json &g : oku("firma_sitem", firma).value("urunler", Json::array()))
      for (const Json &u : g.value("urunler", Json::array())) s << u.value("id", qint64(0));
    return s;
  }
  QSet<qint64> satistakiler(const char *firma) {
    QSet<qint64> s;
    for (const Json &g : oku("firma_urunleri", firma))
      for (const Json &u : g.value("urunler", Json::array()))
        if (u.value("aktif", false)) s << u.value("id", qint64(0));
    return s;
  }
  void yayinla() {
    QVERIFY(cagir(QStringLiteral("firma_sitesi_yayinla"), Json{{"f", "DEMO01"}, {"yayinla", true}}).durum <
            300);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The draft ahead of the published site is a warning; published, every
  // step is done; a draft prepared from the products names the business and
  // its categories and is again ahead of the published site.
  void kurulumAdimlari() {
    QCOMPARE(adim("taslak").value("durum", Json()), Json("tamam"));
    QCOMPARE(adim("yayin").value("durum", Json()), Json("uyari"));
    yayinla();
    QCOMPARE(adim("yayin").value("durum", Json()), Json("tamam"));
    QCOMPARE(oku("firma_sitesi_kurulum").value("tamam", Json()), Json(true));
    QCOMPARE(cagir(QStringLiteral("firma_sitesi_otomatik"), Json{{"f", "DEMO01"}}).durum, 204);
    const Json taslak = oku("firma_sitem").value("taslak", Json());
    QCOMPARE(taslak.value("baslik", Json()), Json("Demo Restoran"));
    QVERIFY2(json::metin(taslak.value("slogan", Json())).contains(QStringLiteral("Pide ve Lahmacun")),
             taslak.dump().c_str());
    QCOMPARE(adim("yayin").value("durum", Json()), Json("uyari"));
    QCOMPARE(oku("firma_sitesi_kurulum").value("tamam", Json()), Json(false));
    // "Hazır bilgilerle kur" answers the site record with its new draft.
    const HttpYaniti h = cagir(QStringLiteral("firma_sitesi_hazir_kur"), Json{{"f", "DEMO01"}});
    QVERIFY2(h.durum == 200, h.govde.constData());
    QCOMPARE(h.json(), oku("firma_sitem"));
    // A business with no products has nothing to build a draft from.
    const HttpYaniti bos = cagir(QStringLiteral("firma_sitesi_otomatik"), Json{{"f", "HIZLI01"}});
    QCOMPARE(bos.durum, 400);
    QCOMPARE(mesaj(bos), QStringLiteral("SITE: Siteyi hazırlamak için önce ürün ekleyin."));
  }

  // "Ürünleri göster" puts the active catalogue on the site, a product added
  // since included, and the products step counts them.
  void urunlerSitede() {
    QCOMPARE(cagir(QStringLiteral("firma_urunu_kaydet"), Json{{"f", "DEMO02"},
                                                              {"urun", nullptr},
                                                              {"kategori", "Kahvaltılık"},
                                                              {"ad", "Süzme Bal 450 g"},
                                                              {"fiyat", 185},
                                                              {"aciklama", ""},
                                                              {"aktif", true}})
                 .durum,
             204);
    const QSet<qint64> satista = satistakiler("DEMO02");
    QVERIFY(sitedekiler("DEMO02") != satista);
    QCOMPARE(cagir(QStringLiteral("site_urunlerini_ac"), Json{{"f", "DEMO02"}}).durum, 204);
    QCOMPARE(sitedekiler("DEMO02"), satista);
    QCOMPARE(adim("urunler", "DEMO02").value("metin", Json()),
             Json(QStringLiteral("%1 ürün sitede görünüyor.").arg(satista.size()).toStdString()));
    const HttpYaniti y = cagir(QStringLiteral("site_urunlerini_ac"), Json{{"f", "HIZLI01"}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), QStringLiteral("SITE: Önce sitenizin adresini kaydedin."));
  }

  // Closed, the published site takes no orders until it is opened again;
  // the answer is whether it is closed now.
  void siteKapanir_data() {
    QTest::addColumn<bool>("kapali");
    QTest::newRow("kapat") << true;
    QTest::newRow("kapat ve ac") << false;
  }
  void siteKapanir() {
    QFETCH(bool, kapali);
    QCOMPARE(oku("firma_sitesi_durumu"), (Json{{"yayinda", true}, {"kapali", false}}));
    HttpYaniti y = cagir(QStringLiteral("firma_sitesi_kapat"), Json{{"f", "DEMO01"}, {"kapali", true}});
    QCOMPARE(y.json(), Json(true));
    if (!kapali) {
      y = cagir(QStringLiteral("firma_sitesi_kapat"), Json{{"f", "DEMO01"}, {"kapali", false}});
      QCOMPARE(y.json(), Json(false));
    }
    QCOMPARE(oku("firma_sitesi_durumu"), (Json{{"yayinda", true}, {"kapali", kapali}}));
    QCOMPARE(oku("firma_sitesi_durumu", "DEMO02").value("kapali", Json()), Json(false));
  }

  void yanlisKapatma_data() {
    QTest::addColumn<QByteArray>("firma");
    QTest::addColumn<QByteArray>("kapali");
    QTest::addColumn<QString>("hata");
    QTest::newRow("sitesi yok") << QByteArray("HIZLI01") << QByteArray("true")
                                << QStringLiteral("SITE: Önce sitenizin adresini kaydedin.");
    QTest::newRow("metin") << QByteArray("DEMO01") << QByteArray(R"("evet")")
                           << QStringLiteral("SITE: Site açık ya da kapalı seçilmeli.");
  }
  void yanlisKapatma() {
    QFETCH(QByteArray, firma);
    QFETCH(QByteArray, kapali);
    QFETCH(QString, hata);
    const Json once = oku("firma_sitesi_durumu", firma.constData());
    const HttpYaniti y =
        cagir(QStringLiteral("firma_sitesi_kapat"),
              Json{{"f", firma.toStdString()}, {"kapali", Json::parse(kapali.toStdString())}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    QCOMPARE(oku("firma_sitesi_durumu", firma.constData()), once);
  }
  // A comparison price typed for a platform stays on the product, one per
  // platform; an empty one removes it. A price of nothing, or a product of
  // another business, is refused.
  void karsilastirmaFiyati() {
    const auto fiyatlar = [this] {
      for (const Json &g : oku("firma_urunleri"))
        for (const Json &u : g.value("urunler", Json::array()))
          if (u.value("id", 0) == 111) return u.value("karsilastirmaFiyatlari", Json::array());
      return Json();
    };
    const auto yaz = [this](const char *firma, const char *platform, const Json &tutar) {
      return cagir(QStringLiteral("urun_platform_fiyati"),
                   Json{{"f", firma}, {"urun", 111}, {"platform", platform}, {"tutar", tutar}});
    };
    QCOMPARE(yaz("DEMO01", "yemeksepeti", 99.5).durum, 204);
    QCOMPARE(yaz("DEMO01", "getir", 97).durum, 204);
    QCOMPARE(yaz("DEMO01", "getir", 95).durum, 204);
    QCOMPARE(fiyatlar(),
             Json::parse(R"([{"platform":"yemeksepeti","tutar":99.5},{"platform":"getir","tutar":95}])"));
    QCOMPARE(yaz("DEMO01", "yemeksepeti", nullptr).durum, 204);
    QCOMPARE(fiyatlar(), Json::parse(R"([{"platform":"getir","tutar":95}])"));
    for (const auto &[firma, tutar, hata] :
         {std::tuple{"DEMO01", Json(0), "URUN: Fiyat sıfırdan büyük olmalı."},
          {"DEMO01", Json("ucuz"), "URUN: Fiyat sıfırdan büyük olmalı."},
          {"DEMO02", Json(90), "URUN: Ürün bulunamadı."}}) {
      const HttpYaniti y = yaz(firma, "getir", tutar);
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), QString::fromUtf8(hata));
    }
    QCOMPARE(fiyatlar(), Json::parse(R"([{"platform":"getir","tutar":95}])"));
  }
};

QTEST_MAIN(TstDemoSiteKayitlari)
#include "tst_demo_site_kayitlari.moc"
