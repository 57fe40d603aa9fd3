// Returns and exchanges of the demo's delivered packages: the return window
// reads the lines of the order a package was made from, and a return opened
// there is on the order's list of returns, among the open returns and in
// the pool as the package the next courier takes; its receipt is kept.
// A return of nothing, of an unknown kind or of a package never delivered
// is refused and leaves no trace.
#include <QtTest>

#include "demo_sunucusu.h"

namespace {

const char *kKaynak = R"({"siparisNo": "S-DEMO-1205", "adisyonNo": "A-1205", "paketAnahtar": "-Dp005",
  "musteriAdi": "Derya Şahin", "telefon": "05321234567", "adres": "Caferağa Mh. Moda Cd. 140, Kadıköy"})";

QStringList adlar(const Json &liste) {
  QStringList l;
  for (const Json &e : liste) l << json::metin(e.value("ad", Json()));
  return l;
}

}  // namespace

class TstDemoIadeYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  Json kaynagi(const char *firma, const char *siparis) {
    return rpc(QStringLiteral("iade_kaynagi"), Json{{"f", firma}, {"siparis_no", siparis}});
  }
  Json iadeler() { return kaynagi("DEMO01", "S-DEMO-1205").value("iadeler", Json::array()); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The lines of the order behind a package: the delivered platform order's
  // kept lines, a kept order of the business, or none; another business
  // does not read this one's orders.
  void kaynak_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QStringList>("kalemler");
    QTest::addColumn<QStringList>("isaretli");
    QTest::newRow("teslim edilen sipariş")
        << "DEMO01"
        << "S-DEMO-1205" << QStringList{"Lahmacun", "Künefe", "Ayran"} << QStringList{"Künefe"};
    QTest::newRow("kayıtlı sipariş") << "DEMO01"
                                     << "9001" << QStringList{"Karışık Pizza", "Kola"} << QStringList{};
    QTest::newRow("bilinmeyen") << "DEMO01"
                                << "S-YOK" << QStringList{} << QStringList{};
    QTest::newRow("başka işletme") << "DEMO02"
                                   << "S-DEMO-1205" << QStringList{} << QStringList{};
  }
  void kaynak() {
    QFETCH(QString, firma);
    QFETCH(QString, siparis);
    QFETCH(QStringList, kalemler);
    QFETCH(QStringList, isaretli);
    const std::string f = firma.toStdString(), s = siparis.toStdString();
    const Json c = kaynagi(f.c_str(), s.c_str());
    QCOMPARE(adlar(c.value("kalemler", Json())), kalemler);
    QStringList i;
    for (const Json &e : c.value("isaretli", Json::array())) i << json::metin(e);
    QCOMPARE(i, isaretli);
    QCOMPARE(c.value("iadeler", Json()), Json::array());
    if (siparis == QLatin1String("9001"))
      QCOMPARE(c["kalemler"][0],
               (Json{{"urunId", 102}, {"ad", "Karışık Pizza"}, {"adet", 1}, {"fiyat", 295}}));
  }

  // A return or an exchange opened for the delivered package.
  void acilir_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("alinacak");
    QTest::addColumn<QString>("goturulecek");
    QTest::addColumn<QString>("paket");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("hata");
    const QString kunefe = QStringLiteral(R"([{"urunId": 141, "ad": "Künefe", "adet": 1, "fiyat": 140}])");
    const QString sutlac = QStringLiteral(R"([{"urunId": 142, "ad": "Sütlaç", "adet": 2, "fiyat": 80}])");
    QTest::newRow("iade") << "iade" << kunefe << "[]"
                          << "-Dp005" << 204 << QString();
    QTest::newRow("değişim") << "degisim" << kunefe << sutlac << "-Dp005" << 204 << QString();
    QTest::newRow("yalnız götürülen değişim") << "degisim"
                                              << "[]" << sutlac << "-Dp005" << 204 << QString();
    QTest::newRow("boş iade") << "iade"
                              << "[]"
                              << "[]"
                              << "-Dp005" << 400 << "Geri alınacak ürün";
    QTest::newRow("boş değişim") << "degisim"
                                 << "[]"
                                 << "[]"
                                 << "-Dp005" << 400 << "alınacak ya da götürülecek";
    QTest::newRow("bilinmeyen tür") << "iptal" << kunefe << "[]"
                                    << "-Dp005" << 400 << "Tür iade ya da değişim";
    QTest::newRow("olmayan paket") << "iade" << kunefe << "[]"
                                   << "-Dp999" << 400 << "paket bulunamadı";
    QTest::newRow("yolu bozan paket") << "iade" << kunefe << "[]"
                                      << "../DEMO02" << 400 << "paket bulunamadı";
  }
  void acilir() {
    QFETCH(QString, tur);
    QFETCH(QString, alinacak);
    QFETCH(QString, goturulecek);
    QFETCH(QString, paket);
    QFETCH(int, durum);
    QFETCH(QString, hata);
    Json kaynak = json::ayristir(QByteArray(kKaynak));
    kaynak["paketAnahtar"] = paket.toStdString();
    const Json havuzOnce = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz"));
    const Json acikOnce = rpc(QStringLiteral("acik_iadeler"), Json{{"f", "DEMO01"}});
    const HttpYaniti y =
        cagir(QStringLiteral("iade_baslat"), Json{{"f", "DEMO01"},
                                                  {"tur", tur.toStdString()},
                                                  {"kaynak", kaynak},
                                                  {"alinacak", json::ayristir(alinacak.toUtf8())},
                                                  {"goturulecek", json::ayristir(goturulecek.toUtf8())},
                                                  {"paket_sayilsin", false}});
    QCOMPARE(y.durum, durum);
    if (durum != 204) {
      QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
      QCOMPARE(iadeler(), Json::array());
      QCOMPARE(sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz")), havuzOnce);
      QCOMPARE(rpc(QStringLiteral("acik_iadeler"), Json{{"f", "DEMO01"}}), acikOnce);
      return;
    }
    // On the order's list, in the window's words.
    const Json l = iadeler();
    QCOMPARE(l.size(), size_t(1));
    const Json r = l[0];
    QCOMPARE(r.value("tur", Json()), Json(tur.toStdString()));
    QVERIFY(r["id"].is_number_integer());
    const QString id = QString::number(r["id"].get<qint64>());
    const std::string kod = (tur == QLatin1String("iade") ? "İ-" : "D-") + id.toStdString();
    QCOMPARE(r.value("kod", Json()), Json(kod));
    QCOMPARE(r.value("paketSayilsin", Json()), Json(false));
    QCOMPARE(r.value("kapanis", Json(1)), Json());
    QCOMPARE(r.value("alinacak", Json()), json::ayristir(alinacak.toUtf8()));
    QCOMPARE(r.value("kaynak", Json()).value("musteriAdi", Json()), Json("Derya Şahin"));
    // Among the open returns.
    bool acikta = false;
    for (const Json &a : rpc(QStringLiteral("acik_iadeler"), Json{{"f", "DEMO01"}}))
      acikta = acikta || a.value("id", Json()) == r["id"];
    QVERIFY(acikta);
    // In the pool, for the next courier.
    const Json p = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/iade-") + id);
    QCOMPARE(p.value("platform", Json()), Json(tur == QLatin1String("iade") ? "İade" : "Değişim"));
    QCOMPARE(p.value("musteriAdi", Json()), Json("Derya Şahin"));
    QCOMPARE(p.value("adres", Json()), Json("Caferağa Mh. Moda Cd. 140, Kadıköy"));
    QCOMPARE(p.value("urunler", Json()),
             Json(alinacak.contains(QStringLiteral("Künefe")) ? "1 x Künefe" : ""));
    // A return is ready to fetch; an exchange's replacement is made first.
    QCOMPARE(p.value("durum", Json()), Json(tur == QLatin1String("iade") ? "hazir" : "hazirlaniyor"));
    // The receipt: still on the order's list, no more among the open ones.
    QCOMPARE(cagir(QStringLiteral("iade_yonetici_teslim"), Json{{"f", "DEMO01"}, {"iid", r["id"]}}).durum,
             204);
    QVERIFY(iadeler()[0].value("yoneticiTeslim", Json()).is_number());
    for (const Json &a : rpc(QStringLiteral("acik_iadeler"), Json{{"f", "DEMO01"}}))
      QVERIFY(a.value("id", Json()) != r["id"]);
  }
};

QTEST_MAIN(TstDemoIadeYazimlari)
#include "tst_demo_iade_yazimlari.moc"
