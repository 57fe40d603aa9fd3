// The demo's pool as a working business: a manager's move of a package
// changes the package in the pool and its order on the orders page alike; a
// listing's chosen applicant carries the package; what a business puts into a
// shared pool is listed for the other members of that pool and can be taken
// once; the usage fee counts the business's own deliveries of this month; the
// late orders of past days are the business's own kinds of orders.
#include <QTimeZone>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoHavuz : public QObject, DemoSunucusu {
  Q_OBJECT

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
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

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
    // The pool card's listing tag reads the package's "ilan": open while the
    // listing is, gone once an applicant is chosen.
    const Json paketIlani = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/-DemoIlan0001/ilan"));
    if (durum >= 300) {
      QVERIFY(t.is_null());
      QCOMPARE(ilan.value("durum", Json()), Json("acik"));
      QVERIFY(paketIlani.is_object());
      return;
    }
    QVERIFY2(paketIlani.is_null(), paketIlani.dump().c_str());
    QVERIFY(sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/-DemoIlan0001")).is_object());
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

  // A listing of several packages gives every one of them, and each one's
  // order, to the chosen applicant, not only the package it was opened for.
  void ilanPaketlerininHepsiAtanir_data() {
    QTest::addColumn<QString>("havuzId");
    QTest::addColumn<qint64>("siparisNo");  // 0: a package with no order
    QTest::newRow("ilanın paketi") << "-DemoIlan0001" << qint64(0);
    QTest::newRow("ikinci paket") << "-DemoHavuz9010" << qint64(9010);
  }
  void ilanPaketlerininHepsiAtanir() {
    QFETCH(QString, havuzId);
    QFETCH(qint64, siparisNo);
    Json s = demo;
    bool eklendi = false;
    for (Json &i : s["kayitlar"]["paket_ilanlari"]["satirlar"]["DEMO01"])
      if (i.value("id", Json()) == Json(3107)) {
        i["paketler"].push_back(Json{{"havuzId", "-DemoHavuz9010"},
                                     {"adisyonNo", "1046"},
                                     {"adres", "Rasimpaşa Mh. Rıhtım Cd. 3, Kadıköy"}});
        eklendi = true;
      }
    QVERIFY(eklendi);
    // Both packages carry the listing's tag in the pool.
    s["agac"]["firmalar"]["DEMO01"]["havuz"]["-DemoHavuz9010"]["ilan"] = Json{{"id", 3107}, {"ucret", 65}};
    sunucu->senaryoYukle(s);
    QVERIFY(sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + havuzId + QStringLiteral("/ilan"))
                .is_object());
    const HttpYaniti y =
        cagir(QStringLiteral("paket_ilani_sec"),
              Json{{"f", "DEMO01"}, {"ilan", 3107}, {"t", "905339990011"}, {"kosul_onay", true}});
    QVERIFY2(y.durum == 204, y.govde.constData());
    const Json t = sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/") + havuzId);
    QVERIFY2(t.is_object(), t.dump().c_str());
    QCOMPARE(metin(t.value("kuryeTel", Json())), QStringLiteral("905339990011"));
    QCOMPARE(t.value("kuryeAd", Json()), Json("Kaan Er"));
    QCOMPARE(t.value("ilan", Json()), Json(3107));
    QCOMPARE(t.value("adisyonNo", Json()),
             sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + havuzId + QStringLiteral("/adisyonNo")));
    QVERIFY(
        sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/") + havuzId + QStringLiteral("/ilan")).is_null());
    if (!siparisNo) return;
    const Json o = siparis("DEMO01", siparisNo);
    QVERIFY(o.is_object());
    QCOMPARE(metin(o.value("kuryeTel", Json())), QStringLiteral("905339990011"));
    QCOMPARE(o.value("kuryeAd", Json()), Json("Kaan Er"));
    QCOMPARE(metin(o.value("havuzId", Json())), havuzId);
    QCOMPARE(o.value("paketDurum", Json()), Json("havuzda"));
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

  // A package taken from a shared pool is, in its owner's own pool, the
  // taking side's courier's as the taker's page shows it; a refused take
  // leaves it as it was.
  void ortakHavuzdanAlinanSahibinde_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<int>("durum");
    QTest::newRow("üye alır") << "DEMO02"
                              << "905301112233" << 204;
    QTest::newRow("üye olmayan alamaz") << "HIZLI01"
                                        << "905301112233" << 400;
  }
  void ortakHavuzdanAlinanSahibinde() {
    QFETCH(QString, alan);
    QFETCH(QString, tel);
    QFETCH(int, durum);
    sunucu->gercekZamanliEkle(Json{
        {"tablo", "ortak_havuz_uyelikleri"},
        {"tur", "INSERT"},
        {"kayit",
         Json{{"firma", "DEMO02"}, {"havuz", "OH-KADIKOY"}, {"ad", "Kadıköy Ortak"}, {"durum", "uye"}}}});
    QCOMPARE(cagir(QStringLiteral("ortak_havuz_paket_havuzlari"),
                   Json{{"f", "DEMO01"}, {"id", "-DemoIlan0002"}, {"havuzlar", Json::array({"OH-KADIKOY"})}})
                 .durum,
             204);
    const QString id = QStringLiteral("DEMO01|-DemoIlan0002");
    const HttpYaniti y =
        cagir(QStringLiteral("ortak_havuz_paketini_al"),
              Json{{"f", alan.toStdString()}, {"id", id.toStdString()}, {"tel", tel.toStdString()}});
    QVERIFY2(y.durum == durum, y.govde.constData());
    const Json paket = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz/-DemoIlan0002"));
    QVERIFY(paket.is_object());
    if (durum >= 300) {
      QVERIFY(paket.value("rezerveKuryeTel", Json()).is_null());
      return;
    }
    // The taker's copy and the owner's package name the same courier.
    Json kopya;
    for (const Json &p :
         rpc(QStringLiteral("ortak_havuz_paketleri"), Json{{"f", "DEMO02"}}).value("paketler", Json::array()))
      if (p.value("id", Json()) == Json(id.toStdString())) kopya = p;
    QVERIFY(kopya.is_object());
    QCOMPARE(metin(paket.value("rezerveKuryeTel", Json())), tel);
    QVERIFY(!metin(paket.value("rezerveKuryeAd", Json())).isEmpty());
    QCOMPARE(paket.value("rezerveKuryeAd", Json()), kopya.value("kuryeAd", Json()));
    // Still the owner's own package, with what it was.
    QCOMPARE(paket.value("adisyonNo", Json()), Json("P-208"));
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

  // The last charge is last month's: its name, the business's deliveries of
  // that month and the fee of the tier they fall in.
  void sonTahsilatGecenAyin_data() {
    QTest::addColumn<QString>("firma");
    QTest::newRow("restoran") << "DEMO01";
    QTest::newRow("kurye firması") << "HIZLI01";
    QTest::newRow("teslimi olmayan") << "DEMO02";
  }
  void sonTahsilatGecenAyin() {
    QFETCH(QString, firma);
    const Json son = rpc(QStringLiteral("kullanim_bedelim"), Json{{"f", firma.toStdString()}})
                         .value("sonTahsilat", Json());
    QVERIFY2(son.is_object(), son.dump().c_str());
    const QTimeZone tr(3 * 3600);
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(tr).date();
    const QDate gecen = QDate(bugun.year(), bugun.month(), 1).addMonths(-1);
    static const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    QCOMPARE(metin(son.value("ay", Json())),
             QString::fromUtf8(aylar[gecen.month() - 1]) + QLatin1Char(' ') + QString::number(gecen.year()));
    const double bas = double(QDateTime(gecen, QTime(0, 0), tr).toMSecsSinceEpoch());
    const double bit = double(QDateTime(gecen.addMonths(1), QTime(0, 0), tr).toMSecsSinceEpoch());
    qint64 n = 0;
    for (const Json &r : tablo(QStringLiteral("paket_gecmisi"))) {
      const Json z = r.value("teslim_zamani", Json());
      if (r.value("firma_kod", Json()) == Json(firma.toStdString()) &&
          r.value("durum", Json()) == Json("teslimEdildi") && z.is_number() && z.get<double>() >= bas &&
          z.get<double>() < bit)
        ++n;
    }
    QCOMPARE(son.value("paket", Json(-1)).get<qint64>(), n);
    QCOMPARE(son.value("tutar", Json(-1)).get<double>(), n > 1500 ? 999.0 : n > 300 ? 499.0 : 0.0);
  }

  // The orders of packages that are ready or on the road are ready in the
  // kitchen too: the orders board shows none of them as still to be made.
  void hazirPaketinSiparisiHazir() {
    QStringList eksik;
    const auto bak = [&](const QString &yol, bool hazir) {
      if (!hazir) return;
      const Json no = sunucu->agac(yol + QStringLiteral("/siparisNo"));
      if (!no.is_string()) return;
      const Json s = siparis("DEMO01", metin(no).toLongLong());
      if (s.is_object() && s.value("hazirZamani", Json()).is_null()) eksik << yol;
    };
    const Json havuz = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz"));
    QVERIFY(havuz.is_object());
    for (auto it = havuz.begin(); it != havuz.end(); ++it)
      bak(QStringLiteral("firmalar/DEMO01/havuz/") + QString::fromStdString(it.key()),
          it.value().value("durum", Json()) == Json("hazir"));
    const Json canli = sunucu->agac(QStringLiteral("firmalar/DEMO01/canliTeslimatlar"));
    QVERIFY(canli.is_object());
    for (auto it = canli.begin(); it != canli.end(); ++it)
      bak(QStringLiteral("firmalar/DEMO01/canliTeslimatlar/") + QString::fromStdString(it.key()),
          it.value().value("hazir", Json()) == Json(true) ||
              it.value().value("yolaCikti", Json()) == Json(true));
    QVERIFY2(eksik.isEmpty(), eksik.join(QStringLiteral(", ")).toUtf8().constData());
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
