// The demo's reservations as a working business: a package or a take-away
// reserved from the order window waits in the pool as the reserved page reads
// it, with its order carrying the exit time, and a cancelled order takes it
// out; a table reservation taken from the order window or the table panel is
// listed with its time and table, and leaves the list once it is settled.
#include <QDateTime>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoRezervasyon : public QObject, DemoSunucusu {
  Q_OBJECT

  static QString metin(const Json &v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
  }
  // The time as the order window sends it: ISO 8601 in UTC with milliseconds.
  static std::string isoZaman(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"))
        .toStdString();
  }
  // A whole minute an hour and a half ahead (the window sends minutes).
  static qint64 ileride() {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() + 90 * 60000;
    return ms - ms % 60000;
  }
  // The order as the order window enters a package it reserves.
  static Json siparisIstegi(const Json &musteri) {
    return Json{{"f", "DEMO01"},      {"kalemler", Json::array({Json{{"urunId", 102}, {"adet", 2}}})},
                {"musteri", musteri}, {"masa", nullptr},
                {"odeme", "Nakit"},   {"kaynak", "elle"},
                {"yz", false},        {"teslim_ucreti", 0}};
  }
  // The reserved packages of the business as the reserved page keeps them:
  // waiting ("beklemede") in its pool, by key.
  Json rezervePaketleri() {
    Json l = Json::object();
    const Json havuz = sunucu->agac(QStringLiteral("firmalar/DEMO01/havuz"));
    for (auto it = havuz.begin(); it != havuz.end(); ++it)
      if (it->is_object() && it->value("durum", Json()) == Json("beklemede")) l[it.key()] = *it;
    return l;
  }
  Json siparis(const Json &id) {
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (s.value("id", Json()) == id) return s;
    return nullptr;
  }
  Json rezervasyon(const char *ad) {
    for (const Json &r : rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "DEMO01"}}))
      if (r.value("ad", Json()) == Json(ad)) return r;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // Entered, then reserved: the package waits in the pool with its customer,
  // lines, total and exit time, and its order shows that time.
  void paketRezerveListelenir_data() {
    QTest::addColumn<QString>("musteri");
    QTest::addColumn<QString>("adres");  // the package's address, empty for none
    QTest::newRow("adrese paket") << R"({"ad":"Deniz Acar","telefon":"05321112233",)"
                                     R"("adres":"Moda Cd. 40, Kadıköy","not":""})"
                                  << "Moda Cd. 40, Kadıköy";
    QTest::newRow("gel-al") << R"({"not":"","telefon":"05321112233"})"
                            << "";
  }
  void paketRezerveListelenir() {
    QFETCH(QString, musteri);
    QFETCH(QString, adres);
    const Json once = rezervePaketleri();
    const HttpYaniti girdi =
        cagir(QStringLiteral("siparis_gir"), siparisIstegi(Json::parse(musteri.toStdString())));
    QVERIFY2(girdi.durum == 200, girdi.govde.constData());
    const Json cevap = Json::parse(girdi.govde.toStdString());
    QVERIFY(cevap.value("id", Json()).is_number());
    const qint64 cikis = ileride();
    const HttpYaniti rezerve =
        cagir(QStringLiteral("siparis_rezerve"),
              Json{{"f", "DEMO01"}, {"siparis", cevap["id"]}, {"zaman", isoZaman(cikis)}});
    QVERIFY2(rezerve.durum < 300, rezerve.govde.constData());

    const Json sonra = rezervePaketleri();
    QCOMPARE(sonra.size(), once.size() + 1);
    Json paket;
    for (auto it = sonra.begin(); it != sonra.end(); ++it)
      if (!once.contains(it.key())) paket = *it;
    QVERIFY2(paket.is_object(), sonra.dump().c_str());
    QCOMPARE(paket.value("rezerveZamani", Json()), Json(cikis));
    QCOMPARE(metin(paket.value("adisyonNo", Json())), QString::number(cevap["id"].get<qint64>()));
    QCOMPARE(metin(paket.value("adres", Json())), adres);
    QCOMPARE(paket.value("urunler", Json()), Json("2× Karışık Pizza"));
    QCOMPARE(paket.value("genelToplam", Json()), Json(470));
    QCOMPARE(paket.value("odemeTuru", Json()), Json("Nakit"));
    QCOMPARE(paket.value("kaynakFirmaKodu", Json()), Json("DEMO01"));
    // The orders page reads the same order with its reservation.
    const Json s = siparis(cevap["id"]);
    QVERIFY(s.is_object());
    QCOMPARE(s.value("rezerveZamani", Json()), Json(cikis));
  }

  // A reserved order that is cancelled leaves the reserved page with it.
  void iptalEdilenRezerveGider() {
    const HttpYaniti girdi = cagir(
        QStringLiteral("siparis_gir"),
        siparisIstegi(Json{{"ad", "Deniz Acar"}, {"telefon", "05321112233"}, {"adres", "Moda Cd. 40"}}));
    QVERIFY2(girdi.durum == 200, girdi.govde.constData());
    const Json id = Json::parse(girdi.govde.toStdString())["id"];
    QVERIFY(cagir(QStringLiteral("siparis_rezerve"),
                  Json{{"f", "DEMO01"}, {"siparis", id}, {"zaman", isoZaman(ileride())}})
                .durum < 300);
    const Json once = rezervePaketleri();
    QCOMPARE(cagir(QStringLiteral("siparis_iptal"), Json{{"f", "DEMO01"}, {"siparis", id}}).durum, 204);
    const Json sonra = rezervePaketleri();
    QCOMPARE(sonra.size() + 1, once.size());
    for (const Json &p : sonra) QVERIFY(metin(p.value("siparisNo", Json())) != QString::fromUtf8(id.dump()));
    QCOMPARE(siparis(id).value("durum", Json()), Json("iptal"));
  }

  // A reservation the backend cannot keep is refused and puts nothing in the pool.
  void rezerveReddedilir_data() {
    QTest::addColumn<qint64>("siparis");  // 0: the order just entered
    QTest::addColumn<QString>("zaman");   // empty: an hour and a half ahead
    QTest::addColumn<QString>("hata");
    QTest::newRow("olmayan sipariş") << qint64(999999) << ""
                                     << "Sipariş bulunamadı";
    QTest::newRow("geçmiş zaman") << qint64(0) << "2020-01-01T10:00:00.000Z"
                                  << "Geçmiş bir zaman";
    QTest::newRow("okunmayan zaman") << qint64(0) << "yarın öğlen"
                                     << "okunamadı";
  }
  void rezerveReddedilir() {
    QFETCH(qint64, siparis);
    QFETCH(QString, zaman);
    QFETCH(QString, hata);
    const HttpYaniti girdi = cagir(QStringLiteral("siparis_gir"), siparisIstegi(Json{{"not", ""}}));
    QVERIFY2(girdi.durum == 200, girdi.govde.constData());
    const Json id = siparis ? Json(siparis) : Json::parse(girdi.govde.toStdString())["id"];
    const Json once = rezervePaketleri();
    const HttpYaniti y = cagir(QStringLiteral("siparis_rezerve"),
                               Json{{"f", "DEMO01"},
                                    {"siparis", id},
                                    {"zaman", zaman.isEmpty() ? isoZaman(ileride()) : zaman.toStdString()}});
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains(hata), y.govde.constData());
    QCOMPARE(rezervePaketleri(), once);
  }

  // A table reservation, from the order window (with a pre-order) or from the
  // table panel, is listed with its time as a moment and its table's name.
  void masaRezervasyonuListelenir_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<bool>("onSiparis");
    QTest::newRow("sipariş penceresi") << "rezerve_masa" << true;
    QTest::newRow("masa paneli") << "rezervasyon_kaydet" << false;
  }
  void masaRezervasyonuListelenir() {
    QFETCH(QString, yordam);
    QFETCH(bool, onSiparis);
    const qint64 zaman = ileride();
    Json istek{{"f", "DEMO01"},
               {"masa", 6},
               {"ad", "Deniz Yıldız"},
               {"telefon", "05321112233"},
               {"kisi", 4},
               {"zaman", isoZaman(zaman)},
               {"sure_dk", 90},
               {"notu", nullptr}};
    if (yordam == QLatin1String("rezerve_masa"))
      istek["kalemler"] = Json::array({Json{{"urunId", 102}, {"adet", 2}}});
    else
      istek["id"] = nullptr;
    const HttpYaniti y = cagir(yordam, istek);
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json r = rezervasyon("Deniz Yıldız");
    QVERIFY(r.is_object());
    QCOMPARE(r.value("zaman", Json()), Json(zaman));
    QCOMPARE(r.value("masa", Json()), Json("S6"));
    QCOMPARE(r.value("masaId", Json()), Json(6));
    QCOMPARE(r.value("kisi", Json()), Json(4));
    QCOMPARE(r.value("onSiparis", Json()), onSiparis ? Json("2 Karışık Pizza") : Json());
  }

  // Arrived, not come or cancelled: the reservation is settled and leaves the
  // list; the others stay.
  void sonuclananListedenCikar_data() {
    QTest::addColumn<QString>("durum");
    QTest::newRow("geldi") << "geldi";
    QTest::newRow("gelmedi") << "gelmedi";
    QTest::newRow("iptal") << "iptal";
  }
  void sonuclananListedenCikar() {
    QFETCH(QString, durum);
    QVERIFY(rezervasyon("Ayşe Demir").is_object());
    QVERIFY(rezervasyon("Kerem Aksoy").is_object());
    QCOMPARE(cagir(QStringLiteral("rezervasyon_durumu"),
                   Json{{"f", "DEMO01"}, {"id", 501}, {"durum", durum.toStdString()}})
                 .durum,
             204);
    QVERIFY(rezervasyon("Ayşe Demir").is_null());
    QVERIFY(rezervasyon("Kerem Aksoy").is_object());
  }

  // The pre-order sent to the kitchen is an order at the reservation's table,
  // on its bill, once; the reservation then names it ("mutfakta").
  void onSiparisMutfagaGider_data() {
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("masa");
    QTest::addColumn<QString>("ilkKalem");
    QTest::newRow("tohum") << qint64(501) << qint64(12) << "Margarita Pizza";
    QTest::newRow("sipariş penceresinden") << qint64(0) << qint64(6) << "Karışık Pizza";
  }
  void onSiparisMutfagaGider() {
    QFETCH(qint64, id);
    QFETCH(qint64, masa);
    QFETCH(QString, ilkKalem);
    if (!id) {
      const HttpYaniti y = cagir(QStringLiteral("rezerve_masa"),
                                 Json{{"f", "DEMO01"},
                                      {"masa", masa},
                                      {"ad", "Deniz Yıldız"},
                                      {"telefon", nullptr},
                                      {"kisi", 2},
                                      {"zaman", isoZaman(ileride())},
                                      {"sure_dk", 90},
                                      {"notu", nullptr},
                                      {"kalemler", Json::array({Json{{"urunId", 102}, {"adet", 1}}})}});
      QVERIFY2(y.durum == 200, y.govde.constData());
      id = Json::parse(y.govde.toStdString())["id"].get<qint64>();
    }
    const auto mutfaga = [&] {
      return cagir(QStringLiteral("rezervasyon_mutfaga"), Json{{"f", "DEMO01"}, {"id", id}});
    };
    const HttpYaniti y = mutfaga();
    QVERIFY2(y.durum < 300, y.govde.constData());
    Json r;
    for (const Json &k : rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "DEMO01"}}))
      if (k.value("id", Json()) == Json(id)) r = k;
    QVERIFY(r.value("siparisId", Json()).is_number());
    const Json s = siparis(r["siparisId"]);
    QCOMPARE(s.value("durum", Json()), Json("masada"));
    QCOMPARE(s.value("masaId", Json()), Json(masa));
    QCOMPARE(metin(s["kalemler"][0].value("ad", Json())), ilkKalem);
    bool hesapta = false;
    const Json plan = rpc(QStringLiteral("masalarim"), Json{{"f", "DEMO01"}});
    for (const Json &m : plan.value("masalar", Json::array()))
      if (m.value("id", Json()) == Json(masa)) hesapta = m.contains("hesap");
    QVERIFY(hesapta);
    // Sent once: a second time is refused and makes no second order.
    QCOMPARE(mutfaga().durum, 400);
    int adet = 0;
    for (const Json &o : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (o.value("masaId", Json()) == Json(masa) && o.contains("musteri") &&
          o["musteri"].value("rezervasyon", false))
        ++adet;
    QCOMPARE(adet, 1);
  }

  // A reservation with no lines has nothing to send to the kitchen.
  void onSiparissizMutfagaGitmez() {
    const HttpYaniti y = cagir(QStringLiteral("rezervasyon_mutfaga"), Json{{"f", "DEMO01"}, {"id", 502}});
    QCOMPARE(y.durum, 400);
    QVERIFY2(QString::fromUtf8(y.govde).contains("ürün yok"), y.govde.constData());
  }
};

QTEST_MAIN(TstDemoRezervasyon)
#include "tst_demo_rezervasyon.moc"
