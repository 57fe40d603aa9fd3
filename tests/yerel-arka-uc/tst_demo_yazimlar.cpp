// Writes of the demo that the next read gives back: an employee who left (and
// is taken back), a shared pool left, an ad's applicant answered and stock
// items given a supplier. A write that names nothing of the business is
// refused and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoYazimlar : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json kimlikli(const Json &liste, const char *alan, const Json &deger) {
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()) == deger) return k;
    return nullptr;
  }
  Json calisan(int id) {
    const Json c = rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}});
    return kimlikli(c.value("calisanlar", Json::array()), "id", Json(id));
  }
  Json uyelik(const char *havuz) {
    const Json c = rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "DEMO01"}});
    return kimlikli(c.value("uyelikler", Json::array()), "havuz", Json(havuz));
  }
  Json stok(int id) {
    return kimlikli(rpc(QStringLiteral("stoklarim"), Json{{"f", "DEMO01"}}), "id", Json(id));
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The staff list shows the day he left; none takes him back.
  void calisanAyrilir() {
    QCOMPARE(calisan(101).value("ayrilma", Json()), Json());
    const HttpYaniti y = cagir(QStringLiteral("calisan_ayrilma"),
                               Json{{"f", "DEMO01"}, {"calisan", 101}, {"tarih", "2026-12-18"}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    // The answer is the list as the staff page reads it.
    const Json cevap = Json::parse(y.govde.toStdString());
    QCOMPARE(kimlikli(cevap.value("calisanlar", Json::array()), "id", Json(101)).value("ayrilma", Json()),
             Json("2026-12-18"));
    QCOMPARE(calisan(101).value("ayrilma", Json()), Json("2026-12-18"));
    // An employee the business does not have is refused.
    QCOMPARE(cagir(QStringLiteral("calisan_ayrilma"),
                   Json{{"f", "DEMO01"}, {"calisan", 9999}, {"tarih", "2026-12-18"}})
                 .durum,
             400);
    QVERIFY2(
        cagir(QStringLiteral("calisan_ayrilma"), Json{{"f", "DEMO01"}, {"calisan", 101}, {"tarih", nullptr}})
                .durum == 200,
        "geri alma");
    QCOMPARE(calisan(101).value("ayrilma", Json("yok")), Json());
  }

  // A member leaves a pool: the pools page no longer lists it. The business
  // that founded a pool, or one that is no member, cannot leave it.
  void ortakHavuzdanAyrilir_data() {
    QTest::addColumn<QString>("havuz");
    QTest::addColumn<int>("durum");
    QTest::addColumn<bool>("kalir");
    QTest::newRow("uye") << "OH-USKUDAR" << 204 << false;
    QTest::newRow("kuran") << "OH-KADIKOY" << 400 << true;
    QTest::newRow("uye degil") << "OH-YOK" << 400 << false;
  }
  void ortakHavuzdanAyrilir() {
    QFETCH(QString, havuz);
    QFETCH(int, durum);
    QFETCH(bool, kalir);
    const std::string h = havuz.toStdString();
    const HttpYaniti y = cagir(QStringLiteral("ortak_havuzdan_ayril"), Json{{"f", "DEMO01"}, {"h", h}});
    QVERIFY2(y.durum == durum, y.govde.constData());
    QCOMPARE(uyelik(h.c_str()).is_object(), kalir);
    // The other memberships stay.
    QVERIFY(uyelik("OH-KADIKOY").is_object());
  }

  // The ad page reads the applicant's state back; accepting keeps his first
  // shift, refusing takes it away. An applicant who never applied is refused.
  void ilanBasvurusuYanitlanir_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("ilkMesai");
    QTest::newRow("kabul") << "905326547812" << true << "firmaKabul" << true;
    QTest::newRow("kabulden sonra red") << "905449876543" << false << "firmaRed" << false;
  }
  void ilanBasvurusuYanitlanir() {
    QFETCH(QString, tel);
    QFETCH(bool, kabul);
    QFETCH(QString, durum);
    QFETCH(bool, ilkMesai);
    const qint64 bas = 1798700000000, bit = bas + 6 * 3600000;
    const Json arg{{"f", "DEMO01"},
                   {"ilan", "-DemoIlan0001"},
                   {"t", tel.toStdString()},
                   {"kabul", kabul},
                   {"ilk_bas", kabul ? Json(bas) : Json()},
                   {"ilk_bit", kabul ? Json(bit) : Json()}};
    const HttpYaniti y = cagir(QStringLiteral("ilan_basvurusu_yanitla"), arg);
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json b = sunucu->agac(QStringLiteral("ilanlar/-DemoIlan0001/basvurular/") + tel);
    QCOMPARE(b.value("durum", Json()), Json(durum.toStdString()));
    if (ilkMesai)
      QCOMPARE(b.value("ilkMesai", Json()), (Json{{"bas", bas}, {"bit", bit}}));
    else
      QVERIFY(!b.contains("ilkMesai"));
    // One who never applied is refused and gets no application.
    Json yok = arg;
    yok["t"] = "905000000000";
    QCOMPARE(cagir(QStringLiteral("ilan_basvurusu_yanitla"), yok).durum, 400);
    QCOMPARE(sunucu->agac(QStringLiteral("ilanlar/-DemoIlan0001/basvurular/905000000000")), Json());
  }

  // The chosen stock items carry the supplier; the others keep theirs; an
  // unknown supplier is refused and changes nothing.
  void stokTedarikciAtanir() {
    const HttpYaniti y = cagir(QStringLiteral("stok_tedarikci_ata"),
                               Json{{"f", "DEMO01"}, {"stoklar", Json::array({1, 2})}, {"cari", 12}});
    QVERIFY2(y.durum < 300, y.govde.constData());
    for (int id : {1, 2}) {
      QCOMPARE(stok(id).value("cari", Json()), Json(12));
      QCOMPARE(stok(id).value("cariAd", Json()), Json("Hal Manav"));
    }
    QCOMPARE(stok(3).value("cari", Json()), Json());
    QCOMPARE(cagir(QStringLiteral("stok_tedarikci_ata"),
                   Json{{"f", "DEMO01"}, {"stoklar", Json::array({1, 3})}, {"cari", 99}})
                 .durum,
             400);
    QCOMPARE(stok(1).value("cari", Json()), Json(12));
    QCOMPARE(stok(3).value("cari", Json()), Json());
  }
};

QTEST_MAIN(TstDemoYazimlar)
#include "tst_demo_yazimlar.moc"
