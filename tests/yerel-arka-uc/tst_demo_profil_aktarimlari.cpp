// Transfers between the demo restaurant and its own profile "Demo Market"
// (DEMO02): the profile's stock items and employees are the market's own
// records, a transfer moves the quantities from the market's stock into the
// restaurant's, an assignment puts the employee in the restaurant's staff,
// and the next reads show it. A business that is not an own profile, an
// unknown item or employee, and more than the profile holds are refused
// and change nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoProfilAktarimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json j(const QByteArray &metin) { return Json::parse(metin.toStdString()); }
  // The element of a list whose field holds the value, null when none does.
  static Json bul(const Json &l, const char *alan, const Json &deger) {
    for (const Json &e : l)
      if (e.value(alan, Json()) == deger) return e;
    return Json();
  }
  Json profilStogu() {
    return rpc(QStringLiteral("profil_stoklari"), Json{{"f", "DEMO01"}, {"h", "DEMO02"}});
  }
  Json stogum() { return rpc(QStringLiteral("stoklarim"), Json{{"f", "DEMO01"}}); }
  Json calisanlarim() { return rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}})["calisanlar"]; }
  Json profilCalisanlari() {
    return rpc(QStringLiteral("profil_calisanlari"), Json{{"f", "DEMO01"}, {"h", "DEMO02"}});
  }
  static void reddedildi(const HttpYaniti &y, const QString &mesaj) {
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["message"], Json(mesaj.toStdString()));
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The lists of the own profile's sections are the profile's records; a
  // section the profile does not offer, or a business that is not an own
  // profile, is refused.
  void profilListeleri_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("h");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("hata");
    QTest::newRow("marketin stoğu") << "profil_stoklari" << QByteArray("DEMO02") << "Ayçiçek Yağı 1 L"
                                    << QString();
    QTest::newRow("marketin çalışanları")
        << "profil_calisanlari" << QByteArray("DEMO02") << "Zehra Koç" << QString();
    QTest::newRow("araç aktarımı sunmayan profil")
        << "profil_araclari" << QByteArray("DEMO02") << QString() << "FIRMA: Bu profilden araç alınamaz.";
    QTest::newRow("bağlı ama profil değil") << "profil_stoklari" << QByteArray("MODA-BURGER") << QString()
                                            << "FIRMA: Bu işletme sizin profiliniz değil.";
    QTest::newRow("bağlı olmayan işletme") << "profil_calisanlari" << QByteArray("KRL01") << QString()
                                           << "FIRMA: Bu işletme sizin profiliniz değil.";
  }
  void profilListeleri() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, h);
    QFETCH(QString, ilk);
    QFETCH(QString, hata);
    const HttpYaniti y = cagir(yordam, Json{{"f", "DEMO01"}, {"h", h.constData()}});
    if (!hata.isEmpty()) return reddedildi(y, hata);
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(y.json()[0]["ad"], Json(ilk.toStdString()));
  }

  // "Aktar": each chosen quantity leaves the market's item and arrives in the
  // restaurant's item of the same name (made like the market's the first
  // time), with a goods-in movement; a refused transfer moves nothing.
  void stokAktarilir_data() {
    QTest::addColumn<QByteArray>("h");
    QTest::addColumn<QByteArray>("kalemler");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<double>("gelen");
    QTest::addColumn<int>("yeniKalem");
    QTest::newRow("iki kalem") << QByteArray("DEMO02")
                               << QByteArray(R"([{"stokId":210,"miktar":5},{"stokId":203,"miktar":2.5}])")
                               << QString() << 5.0 << 2;
    QTest::newRow("aynı kalem iki satırda birikir")
        << QByteArray("DEMO02") << QByteArray(R"([{"stokId":210,"miktar":3},{"stokId":210,"miktar":2}])")
        << QString() << 5.0 << 1;
    QTest::newRow("profilde olandan fazla")
        << QByteArray("DEMO02") << QByteArray(R"([{"stokId":210,"miktar":5},{"stokId":203,"miktar":13}])")
        << "STOK: Profilin stoğunda bu kadar yok." << 0.0 << 0;
    QTest::newRow("bilinmeyen kalem") << QByteArray("DEMO02") << QByteArray(R"([{"stokId":999,"miktar":1}])")
                                      << "STOK: Stok kalemi bulunamadı." << 0.0 << 0;
    QTest::newRow("sıfır miktar") << QByteArray("DEMO02") << QByteArray(R"([{"stokId":210,"miktar":0}])")
                                  << "STOK: Aktarılacak miktar sıfırdan büyük olmalı." << 0.0 << 0;
    QTest::newRow("boş liste") << QByteArray("DEMO02") << QByteArray("[]") << "STOK: Aktarılacak kalem yok."
                               << 0.0 << 0;
    QTest::newRow("profil olmayan firma")
        << QByteArray("MODA-BURGER") << QByteArray(R"([{"stokId":210,"miktar":1}])")
        << "FIRMA: Bu işletme sizin profiliniz değil." << 0.0 << 0;
  }
  void stokAktarilir() {
    QFETCH(QByteArray, h);
    QFETCH(QByteArray, kalemler);
    QFETCH(QString, hata);
    QFETCH(double, gelen);
    QFETCH(int, yeniKalem);
    const Json profilOnce = profilStogu();
    const Json benimOnce = stogum();
    const HttpYaniti y = cagir(QStringLiteral("profil_stok_aktar"),
                               Json{{"f", "DEMO01"}, {"h", h.constData()}, {"kalemler", j(kalemler)}});
    if (!hata.isEmpty()) {
      reddedildi(y, hata);
      QCOMPARE(profilStogu(), profilOnce);
      QCOMPARE(stogum(), benimOnce);
      return;
    }
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json yag = bul(profilStogu(), "id", 210);
    QCOMPARE(yag["miktar"].get<double>(), bul(profilOnce, "id", 210)["miktar"].get<double>() - gelen);
    const Json bende = bul(stogum(), "ad", "Ayçiçek Yağı 1 L");
    QVERIFY(!bende.is_null());
    QCOMPARE(bende["miktar"].get<double>(), gelen);
    QCOMPARE(bende["birim"], Json("adet"));
    QCOMPARE(bende["barkod"], yag["barkod"]);
    QCOMPARE(stogum().size(), benimOnce.size() + size_t(yeniKalem));
    const Json hareketler = rpc(QStringLiteral("stok_hareketleri_yeni"), Json{{"f", "DEMO01"}, {"sonra", 0}});
    const Json hareket = bul(hareketler, "stok", bende["id"]);
    QCOMPARE(hareket["kaynak"], Json("Profil aktarımı"));
    QCOMPARE(hareket["tur"], Json("giris"));
  }

  // "Görevlendir": the chosen employees are in the restaurant's staff, with
  // their kind among its kinds, and the profile's list marks them "Sizde";
  // one already here, an unknown one or none chosen is refused.
  void calisanGorevlendirilir_data() {
    QTest::addColumn<QByteArray>("once");
    QTest::addColumn<QByteArray>("idler");
    QTest::addColumn<QStringList>("gelenler");
    QTest::addColumn<QString>("hata");
    QTest::newRow("bir çalışan") << QByteArray() << QByteArray("[122]") << QStringList{"Hasan Çelik"}
                                 << QString();
    QTest::newRow("iki çalışan") << QByteArray() << QByteArray("[121,122]")
                                 << QStringList{"Zehra Koç", "Hasan Çelik"} << QString();
    QTest::newRow("zaten sizde") << QByteArray("[122]") << QByteArray("[121,122]")
                                 << QStringList{"Hasan Çelik"} << "CALISAN: Bu çalışan zaten sizde.";
    QTest::newRow("bilinmeyen çalışan")
        << QByteArray() << QByteArray("[999]") << QStringList{} << "CALISAN: Çalışan bulunamadı.";
    QTest::newRow("seçim yok") << QByteArray() << QByteArray("[]") << QStringList{}
                               << "CALISAN: Görevlendirilecek çalışan seçilmedi.";
  }
  void calisanGorevlendirilir() {
    QFETCH(QByteArray, once);
    QFETCH(QByteArray, idler);
    QFETCH(QStringList, gelenler);
    QFETCH(QString, hata);
    const auto gorevlendir = [&](const QByteArray &l) {
      return cagir(QStringLiteral("profil_calisan_gorevlendir"),
                   Json{{"f", "DEMO01"}, {"h", "DEMO02"}, {"idler", j(l)}});
    };
    if (!once.isEmpty()) QCOMPARE(gorevlendir(once).durum, 200);
    const Json calisanOnce = calisanlarim();
    const HttpYaniti y = gorevlendir(idler);
    if (!hata.isEmpty()) {
      reddedildi(y, hata);
      QCOMPARE(calisanlarim(), calisanOnce);
    } else {
      QVERIFY2(y.durum == 200, y.govde.constData());
    }
    const Json turler = rpc(QStringLiteral("calisanlarim"), Json{{"f", "DEMO01"}})["turler"];
    for (const QString &ad : gelenler) {
      const Json c = bul(calisanlarim(), "adSoyad", ad.toStdString());
      QVERIFY2(!c.is_null(), qPrintable(ad));
      QVERIFY(c["ayrilma"].is_null());
      QVERIFY(std::find(turler.begin(), turler.end(), c["tur"]) != turler.end());
      QCOMPARE(bul(profilCalisanlari(), "ad", ad.toStdString())["bende"], Json(true));
    }
    for (const Json &c : profilCalisanlari())
      QCOMPARE(c["bende"].get<bool>(), gelenler.contains(json::metin(c["ad"])));
  }

  // A vehicle is not taken from a profile that does not offer its vehicles.
  void aracAlinmaz() {
    reddedildi(cagir(QStringLiteral("profil_arac_al"), Json{{"f", "DEMO01"}, {"h", "DEMO02"}, {"arac", 61}}),
               QStringLiteral("FIRMA: Bu profilden araç alınamaz."));
    QCOMPARE(rpc(QStringLiteral("araclarim"), Json{{"f", "DEMO01"}}).size(), size_t(2));
  }
};

QTEST_GUILESS_MAIN(TstDemoProfilAktarimlari)
#include "tst_demo_profil_aktarimlari.moc"
