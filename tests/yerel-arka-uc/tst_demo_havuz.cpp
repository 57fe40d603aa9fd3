// The demo's pool as a working business: a manager's move of a package
// changes the package in the pool and its order on the orders page alike; a
// listing's chosen applicant carries the package; what a business puts into a
// shared pool is listed for the other members of that pool and can be taken
// once; the usage fee counts the business's own deliveries of this month; the
// late orders of past days are the business's own kinds of orders.
#include <QTimeZone>
#include <QtTest>

#include "yerel_arka_uc.h"

class TstDemoHavuz : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;
  Json demo;

  HttpYaniti cagir(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde); }
  Json rpc(const QString &ad, const Json &govde) { return sunucu->rpcYaniti(ad, govde); }
  Json tablo(const QString &ad) { return sunucu->denetim("GET", QStringLiteral("tablo?ad=") + ad); }
  // The order as the orders page reads it ("siparislerim").
  Json siparis(const char *firma, qint64 id) {
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", firma}}))
      if (s.value("id", Json()) == Json(id)) return s;
    return nullptr;
  }
  static Json islem(const QString &tur, const QString &havuzId) {
    Json i = Json{{"tur", tur.toStdString()},
                  {"firmaKodu", "DEMO01"},
                  {"havuzKodu", "DEMO01"},
                  {"havuzId", havuzId.toStdString()}};
    if (tur != QLatin1String("sil"))
      i["kurye"] = Json{{"tel", "905321110002"}, {"tur", "ana"}, {"adSoyad", "Ali Kara"}};
    return Json{{"islem", i}};
  }
  static QString metin(const Json &v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
  }

 private Q_SLOTS:
  void initTestCase() {
    demo = YerelArkaUc::demoSenaryosu();
    sunucu = std::make_unique<YerelArkaUc>(demo);
    QVERIFY(sunucu->calisiyor());
  }
  void init() { sunucu->senaryoYukle(demo); }

  // Each move, after the ones before it, leaves the package's order with the
  // package's state and courier as the pool shows them (the orders page
  // hearing of it on the feed is the pool road's).
  void paketIslemiSiparisiDegistirir_data() {
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QString>("paketDurum");
    QTest::addColumn<QString>("kurye");    // the order's courier, empty for none
    QTest::addColumn<bool>("havuzda");     // the package is still in the pool
    QTest::addColumn<bool>("teslimatta");  // it has a live delivery
    QTest::newRow("atandı") << QStringList{"ata"} << "havuzda"
                            << "905321110002" << true << true;
    QTest::newRow("dağıtıma çıktı") << QStringList{"ata", "dagitimaCikar"} << "yolda"
                                    << "905321110002" << false << true;
    QTest::newRow("geri alındı") << QStringList{"ata", "geriAl"} << "havuzda"
                                 << "" << true << false;
    QTest::newRow("teslim edildi") << QStringList{"ata", "dagitimaCikar", "teslimEt"} << "teslimEdildi"
                                   << "905321110002" << false << false;
    QTest::newRow("silindi") << QStringList{"ata", "sil"} << "iptalEdildi"
                             << "" << false << false;
  }
  void paketIslemiSiparisiDegistirir() {
    QFETCH(QStringList, adimlar);
    QFETCH(QString, paketDurum);
    QFETCH(QString, kurye);
    QFETCH(bool, havuzda);
    QFETCH(bool, teslimatta);
    const QString id = QStringLiteral("-DemoHavuz9010");
    for (const QString &a : adimlar) {
      const HttpYaniti y = cagir(QStringLiteral("yonetici_paket_islemi"), islem(a, id));
      QVERIFY2(y.durum < 300, (a.toUtf8() + ": " + y.govde).constData());
    }
    const Json s = siparis("DEMO01", 9010);
    QVERIFY(s.is_object());
    QCOMPARE(metin(s.value("paketDurum", Json())), paketDurum);
    QCOMPARE(metin(s.value("kuryeTel", Json())), kurye);
    // A package on the road is ready, whatever the kitchen said.
    if (paketDurum == QLatin1String("yolda")) QVERIFY(s.value("hazirZamani", Json()).is_number());
    const Json paket = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + id);
    const Json teslimat = sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/") + id);
    QCOMPARE(!paket.is_null(), havuzda);
    QCOMPARE(!teslimat.is_null(), teslimatta);
    // The pool's courier is the order's.
    if (teslimatta) QCOMPARE(metin(teslimat.value("kuryeTel", Json())), kurye);
  }

  // "Hazır" and back to "Havuz" in the pool are the order's packing too.
  void hazirVeHavuzSipariste() {
    const QString id = QStringLiteral("-DemoHavuz9009");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem(QStringLiteral("hazirYap"), id)).durum,
             204);
    Json s = siparis("DEMO01", 9009);
    QCOMPARE(s.value("paketHazir", Json()), Json(true));
    QVERIFY(s.value("hazirZamani", Json()).is_number());
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + id + QStringLiteral("/durum")),
             Json("hazir"));
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), islem(QStringLiteral("havuzaAl"), id)).durum,
             204);
    s = siparis("DEMO01", 9009);
    QCOMPARE(s.value("paketHazir", Json()), Json(false));
    // A package with no order (a pool package of its own) still moves.
    QCOMPARE(
        cagir(QStringLiteral("yonetici_paket_islemi"), islem(QStringLiteral("ata"), "-DemoIlan0002")).durum,
        204);
  }

  // Choosing a listing's applicant gives the package to that courier, as the
  // pool reads it; one who never applied, or a listing chosen already, is
  // refused and changes nothing.
  void ilanSecimiPaketiAtar_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("hata");
    QTest::newRow("başvuran") << "905339990011" << 204 << "";
    QTest::newRow("başvurmayan") << "905551112233" << 400 << "başvurmamış";
  }
  void ilanSecimiPaketiAtar() {
    QFETCH(QString, tel);
    QFETCH(int, durum);
    QFETCH(QString, hata);
    const auto sec = [&](const QString &t) {
      return cagir(QStringLiteral("paket_ilani_sec"),
                   Json{{"f", "DEMO01"}, {"ilan", 3107}, {"t", t.toStdString()}, {"kosul_onay", true}});
    };
    const HttpYaniti y = sec(tel);
    QCOMPARE(y.durum, durum);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    const Json t = sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/-DemoIlan0001"));
    Json ilan;
    for (const Json &i : rpc(QStringLiteral("paket_ilanlarim"), Json{{"f", "DEMO01"}}))
      if (i.value("id", Json()) == Json(3107)) ilan = i;
    QVERIFY(ilan.is_object());
    if (durum >= 300) {
      QVERIFY(t.is_null());
      QCOMPARE(ilan.value("durum", Json()), Json("acik"));
      return;
    }
    QCOMPARE(ilan.value("durum", Json()), Json("secildi"));
    QVERIFY(t.is_object());
    QCOMPARE(metin(t.value("kuryeTel", Json())), tel);
    QCOMPARE(t.value("kuryeAd", Json()), Json("Kaan Er"));
    QCOMPARE(t.value("adisyonNo", Json()), Json("P-207"));
    // Chosen once: a second choice is refused.
    const HttpYaniti ikinci = sec(QStringLiteral("905331110077"));
    QCOMPARE(ikinci.durum, 400);
    QCOMPARE(metin(sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/-DemoIlan0001/kuryeTel"))),
             tel);
  }

  // A package put into a shared pool is listed for the pool's other members,
  // not for its own business nor for a business outside the pool; a member
  // takes it once, and only a member.
  void ortakHavuzaKonanListelenir() {
    // Demo Market as a second member of "Kadıköy Ortak".
    Json uyelik =
        Json{{"firma", "DEMO02"}, {"havuz", "OH-KADIKOY"}, {"ad", "Kadıköy Ortak"}, {"durum", "uye"}};
    sunucu->gercekZamanliEkle(
        Json{{"tablo", "ortak_havuz_uyelikleri"}, {"tur", "INSERT"}, {"kayit", uyelik}});
    const auto paketler = [&](const char *f) {
      return rpc(QStringLiteral("ortak_havuz_paketleri"), Json{{"f", f}}).value("paketler", Json::array());
    };
    const auto bul = [](const Json &l, const QString &adisyon) -> Json {
      for (const Json &p : l)
        if (p.value("adisyonNo", Json()) == Json(adisyon.toStdString())) return p;
      return nullptr;
    };
    QVERIFY(bul(paketler("DEMO02"), QStringLiteral("P-208")).is_null());
    QCOMPARE(cagir(QStringLiteral("ortak_havuz_paket_havuzlari"),
                   Json{{"f", "DEMO01"}, {"id", "-DemoIlan0002"}, {"havuzlar", Json::array({"OH-KADIKOY"})}})
                 .durum,
             204);
    const Json p = bul(paketler("DEMO02"), QStringLiteral("P-208"));
    QVERIFY(!p.is_null());
    QCOMPARE(p.value("firma", Json()), Json("DEMO01"));
    QCOMPARE(p.value("firmaAd", Json()), Json("Demo Restoran"));
    QCOMPARE(p.value("durum", Json()), Json("hazir"));
    QCOMPARE(p.value("genelToplam", Json()), Json(260));
    QVERIFY(bul(paketler("DEMO01"), QStringLiteral("P-208")).is_null());
    QVERIFY(bul(paketler("HIZLI01"), QStringLiteral("P-208")).is_null());
    // The restaurant sees the seeded package of another member of its pool.
    QVERIFY(!bul(paketler("DEMO01"), QStringLiteral("MB-2214")).is_null());

    const auto al = [&](const char *f, const char *tel) {
      return cagir(QStringLiteral("ortak_havuz_paketini_al"), Json{{"f", f}, {"id", p["id"]}, {"tel", tel}});
    };
    HttpYaniti y = al("HIZLI01", "905301112233");
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(QStringLiteral("üyesi olduğunuz")), y.govde.constData());
    QCOMPARE(al("DEMO01", "905321110001").durum, 400);
    QCOMPARE(al("DEMO02", "905301112233").durum, 204);
    const Json alinan = bul(paketler("DEMO02"), QStringLiteral("P-208"));
    QVERIFY(alinan.is_object());
    QCOMPARE(alinan.value("rezerve", Json()), Json(true));
    QCOMPARE(al("DEMO02", "905301112233").durum, 400);
    // Opened to the shared pools: every pool the business is a member of.
    QCOMPARE(cagir(QStringLiteral("firma_havuz_paketini_ac"),
                   Json{{"firma", "DEMO01"}, {"havuz_id", "-DemoHavuz0209"}})
                 .durum,
             204);
    QVERIFY(!bul(paketler("DEMO02"), QStringLiteral("P-209")).is_null());
    // Only into the pools the business is a member of ("Ataşehir Mutfaklar"
    // has only invited it).
    const HttpYaniti disari = cagir(QStringLiteral("ortak_havuz_paket_havuzlari"),
                                    Json{{"f", "DEMO01"},
                                         {"id", "-DemoHavuz9010"},
                                         {"havuzlar", Json::array({"OH-KADIKOY", "OH-ATASEHIR"})}});
    QCOMPARE(disari.durum, 400);
    QVERIFY(bul(paketler("DEMO02"), QStringLiteral("1046")).is_null());
    // A package that is not in the pool is not put in.
    QCOMPARE(cagir(QStringLiteral("ortak_havuz_paket_havuzlari"),
                   Json{{"f", "DEMO01"}, {"id", "-Yok"}, {"havuzlar", Json::array({"OH-KADIKOY"})}})
                 .durum,
             400);
  }

  // The courier firm's own shared pool lists what its other member put in.
  void kuryeFirmasiOrtakHavuzu() {
    const Json l =
        rpc(QStringLiteral("ortak_havuz_paketleri"), Json{{"f", "HIZLI01"}}).value("paketler", Json());
    QVERIFY(l.is_array() && !l.empty());
    for (const Json &p : l) QVERIFY(p.value("firma", Json()) != Json("HIZLI01"));
  }

  // The usage fee's count is the business's deliveries of this month, and a
  // delivery made now is one more.
  void kullanimBedeliIsletmeninTeslimleri() {
    const auto paket = [&](const char *f) {
      return rpc(QStringLiteral("kullanim_bedelim"), Json{{"f", f}}).value("paket", Json(-1)).get<qint64>();
    };
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date();
    const qint64 ayBasi = QDateTime(QDate(bugun.year(), bugun.month(), 1), QTime(0, 0), QTimeZone(3 * 3600))
                              .toMSecsSinceEpoch();
    const auto say = [&](const char *f) {
      qint64 n = 0;
      for (const Json &r : tablo(QStringLiteral("paket_gecmisi")))
        if (r.value("firma_kod", Json()) == Json(f) && r.value("durum", Json()) == Json("teslimEdildi") &&
            r.value("teslim_zamani", Json(0)).get<double>() >= double(ayBasi))
          ++n;
      return n;
    };
    const qint64 restoran = paket("DEMO01");
    QCOMPARE(restoran, say("DEMO01"));
    QCOMPARE(paket("HIZLI01"), say("HIZLI01"));
    QCOMPARE(paket("DEMO02"), qint64(0));
    const Json teslim = Json::parse(R"({"islem":{"tur":"teslimEt","firmaKodu":"DEMO01","havuzKodu":"DEMO01",
      "havuzId":"-DemoCanli1043","kurye":{"tur":"ana","tel":"905321110001","adSoyad":"Mehmet Yılmaz"}}})");
    QCOMPARE(cagir(QStringLiteral("yonetici_paket_islemi"), teslim).durum, 204);
    QCOMPARE(paket("DEMO01"), restoran + 1);
  }

  // The late orders of past days, seeded with no kept order, are the
  // restaurant's own kinds: tables with their names, take-aways and
  // deliveries with their customers.
  void gecmisGecikenlerIsletmenin() {
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date();
    const Json l = rpc(QStringLiteral("geciken_siparisler"),
                       Json{{"f", "DEMO01"},
                            {"baslangic", bugun.addDays(-30).toString(Qt::ISODate).toStdString()},
                            {"bitis", bugun.addDays(-1).toString(Qt::ISODate).toStdString()},
                            {"tur_", nullptr}});
    QVERIFY(l.is_array() && !l.empty());
    QSet<QString> turler;
    for (const Json &s : l) {
      const QString tur = metin(s.value("tur", Json()));
      turler.insert(tur);
      if (tur == QLatin1String("masa"))
        QVERIFY(!metin(s.value("masa", Json())).isEmpty());
      else
        QVERIFY(!metin(s.value("musteri", Json())).isEmpty());
    }
    QVERIFY(turler.contains(QStringLiteral("masa")));
    QVERIFY(turler.contains(QStringLiteral("gelal")));
    QVERIFY(turler.contains(QStringLiteral("dis")));
  }
};

QTEST_GUILESS_MAIN(TstDemoHavuz)
#include "tst_demo_havuz.moc"
