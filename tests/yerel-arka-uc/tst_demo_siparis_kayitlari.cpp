// The order pages' reads on the demo worked out from the kept orders: the
// register's answer to a kitchen warning stays on the order, the open
// warnings are those of the orders in the kitchen, the late tables and
// today's order summary follow what is ordered and paid, a learned phrase
// removed is gone from the list, and an emergency alert acknowledged leaves
// the panel's alarm.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoSiparisKayitlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static QString mesaj(const HttpYaniti &y) { return json::metin(y.json().value("message", Json())); }
  Json siparis(qint64 id) {
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (s.value("id", qint64(0)) == id) return s;
    return nullptr;
  }
  Json paneldeki(qint64 id) {
    for (const Json &s :
         rpc(QStringLiteral("mutfak_paneli"), Json{{"f", "DEMO01"}}).value("siparisler", Json()))
      if (s.value("id", qint64(0)) == id) return s;
    return nullptr;
  }
  QSet<qint64> uyarililar(const char *firma = "DEMO01") {
    QSet<qint64> s;
    for (const Json &u : rpc(QStringLiteral("mutfak_uyarilari"), Json{{"f", firma}}))
      s << u.value("siparis", qint64(0));
    return s;
  }
  Json masalar() { return rpc(QStringLiteral("masalarim"), Json{{"f", "DEMO01"}}).value("masalar", Json()); }
  // A table of the restaurant with no open bill.
  qint64 bosMasa() {
    for (const Json &m : masalar())
      if (!m.contains("hesap")) return m.value("id", qint64(0));
    return 0;
  }
  // An order of `adet` Margarita Pizza at table `masa`: the call's status.
  int masayaSiparis(qint64 masa, int adet) {
    return cagir(QStringLiteral("masa_siparisi"),
                 Json{{"f", "DEMO01"},
                      {"masa", masa},
                      {"kalemler", Json::array({Json{{"urunId", 101}, {"adet", adet}}})}})
        .durum;
  }
  // The newest order at a table.
  Json masaSiparisi(qint64 masa) {
    for (const Json &s : rpc(QStringLiteral("siparislerim"), Json{{"f", "DEMO01"}}))
      if (s.value("masaId", qint64(-1)) == masa) return s;
    return nullptr;
  }
  Json gecikme(qint64 masa) {
    for (const Json &g : rpc(QStringLiteral("masa_gecikenler"), Json{{"f", "DEMO01"}}))
      if (g.value("masaId", qint64(0)) == masa) return g;
    return nullptr;
  }
  Json ozet(const char *firma = "DEMO01") { return rpc(QStringLiteral("siparis_ozeti"), Json{{"f", firma}}); }
  static double sayi(const Json &j, const char *a, const char *b) {
    const Json &m = j.value(a, Json::object());
    const Json v = m.is_object() ? m.value(b, Json()) : Json();
    return v.is_number() ? v.get<double>() : 0;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() {
    sunucu->ayarla(Json{{"saat_farki_s", 0}});
    yeniden();
  }
  void cleanupTestCase() { sunucu->ayarla(Json{{"saat_farki_s", 0}}); }

  // The answer sent stays on the order, after those sent before, on the
  // order window and on the kitchen card alike.
  void mutfagaCevap() {
    const Json once = siparis(9002);
    QVERIFY(once.is_object());
    const std::size_t onceki = paneldeki(9002).value("cevaplar", Json::array()).size();
    QCOMPARE(cagir(QStringLiteral("mutfak_cevap"),
                   Json{{"f", "DEMO01"}, {"siparis", 9002}, {"metin", "  Depodan gönderiyorum "}})
                 .durum,
             204);
    const Json cevaplar = siparis(9002).value("mutfakCevaplar", Json::array());
    QCOMPARE(cevaplar.size(), onceki + 1);
    QCOMPARE(cevaplar.back().value("metin", Json()), Json("Depodan gönderiyorum"));
    QVERIFY(cevaplar.back().value("zaman", Json()).is_number());
    QCOMPARE(paneldeki(9002).value("cevaplar", Json()), cevaplar);
  }

  void yanlisCevap_data() {
    QTest::addColumn<QByteArray>("firma");
    QTest::addColumn<int>("siparis");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("hata");
    QTest::newRow("bilinmeyen siparis") << QByteArray("DEMO01") << 99999 << QStringLiteral("Tamam")
                                        << QStringLiteral("SIPARIS: Sipariş bulunamadı.");
    QTest::newRow("baska isletmenin") << QByteArray("DEMO02") << 9002 << QStringLiteral("Tamam")
                                      << QStringLiteral("SIPARIS: Sipariş bulunamadı.");
    QTest::newRow("bos") << QByteArray("DEMO01") << 9002 << QStringLiteral("   ")
                         << QStringLiteral("MUTFAK: Cevap boş olamaz.");
    QTest::newRow("uzun") << QByteArray("DEMO01") << 9002 << QString(121, QLatin1Char('a'))
                          << QStringLiteral("MUTFAK: Cevap en çok 120 karakter olabilir.");
  }
  void yanlisCevap() {
    QFETCH(QByteArray, firma);
    QFETCH(int, siparis);
    QFETCH(QString, metin);
    QFETCH(QString, hata);
    const Json once = paneldeki(9002);
    const HttpYaniti y =
        cagir(QStringLiteral("mutfak_cevap"),
              Json{{"f", firma.toStdString()}, {"siparis", siparis}, {"metin", json::ss(metin)}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), hata);
    QCOMPARE(paneldeki(9002), once);
  }

  // The register's warning list is the open warnings of the orders in the
  // kitchen: one raised is in it with its order and table, one resolved
  // leaves it; another business's list has none of them.
  void mutfakUyarilari() {
    QVERIFY(uyarililar().contains(9002));
    const qint64 masa = bosMasa();
    QVERIFY(masa);
    QCOMPARE(masayaSiparis(masa, 1), 200);
    const Json s = masaSiparisi(masa);
    const qint64 id = s.value("id", qint64(0));
    QVERIFY(!uyarililar().contains(id));
    const HttpYaniti e = cagir(QStringLiteral("mutfak_uyari_ekle"),
                               Json{{"f", "DEMO01"},
                                    {"siparis", id},
                                    {"kalemler", Json::array({0})},
                                    {"nedenler", Json::array({"Lahmacun: Hamur bitti"})}});
    QVERIFY2(e.durum == 200, e.govde.constData());
    Json uyari;
    for (const Json &u : rpc(QStringLiteral("mutfak_uyarilari"), Json{{"f", "DEMO01"}}))
      if (u.value("siparis", qint64(0)) == id) uyari = u;
    QCOMPARE(uyari.value("nedenler", Json()), Json::array({"Lahmacun: Hamur bitti"}));
    QCOMPARE(uyari.value("masa", Json()), s.value("masa", Json()));
    QVERIFY(uyarililar("DEMO02").isEmpty());
    QCOMPARE(cagir(QStringLiteral("mutfak_uyari_coz"),
                   Json{{"f", "DEMO01"}, {"siparis", id}, {"uyari", uyari.value("id", Json())}})
                 .durum,
             200);
    QVERIFY(!uyarililar().contains(id));
    QVERIFY(uyarililar().contains(9002));
  }

  // A table order not ready 15 minutes after it was taken makes its table
  // late, with the minutes of the oldest; ready, the table is no longer late.
  void gecikenMasa() {
    const qint64 masa = bosMasa();
    QVERIFY(masa);
    QCOMPARE(masayaSiparis(masa, 2), 200);
    QVERIFY(gecikme(masa).is_null());
    sunucu->ayarla(Json{{"saat_farki_s", 16 * 60}});
    const Json g = gecikme(masa);
    QCOMPARE(g.value("adet", Json()), Json(1));
    QVERIFY2(g.value("dk", 0) >= 16 && g.value("dk", 0) <= 17, g.dump().c_str());
    const qint64 id = masaSiparisi(masa).value("id", qint64(0));
    QCOMPARE(
        cagir(QStringLiteral("mutfak_paneli_hazir"), Json{{"f", "DEMO01"}, {"siparis", id}, {"hazir", true}})
            .durum,
        200);
    QVERIFY(gecikme(masa).is_null());
  }

  // Today's summary counts an order taken at a table, its amount and the
  // table it fills; the bill closed moves it to the closed bills and the
  // table turnover. Another business's summary does not move.
  void gununOzeti() {
    const Json once = ozet();
    const Json market = ozet("DEMO02");
    const qint64 masa = bosMasa();
    QVERIFY(masa);
    QCOMPARE(masayaSiparis(masa, 2), 200);
    const Json s = masaSiparisi(masa);
    const double tutar = s.value("toplam", 0.0);
    QVERIFY(tutar > 0);
    const std::string kaynak = s.value("kaynak", std::string("elle"));
    const Json acik = ozet();
    QCOMPARE(sayi(acik, "siparis", "toplam"), sayi(once, "siparis", "toplam") + 1);
    QCOMPARE(sayi(acik, "siparis", "ciro"), sayi(once, "siparis", "ciro") + tutar);
    QCOMPARE(acik["siparis"]["kaynaklar"].value(kaynak, 0),
             once["siparis"]["kaynaklar"].value(kaynak, 0) + 1);
    QCOMPARE(sayi(acik, "masa", "dolu"), sayi(once, "masa", "dolu") + 1);
    QCOMPARE(sayi(acik, "masa", "acikTutar"), sayi(once, "masa", "acikTutar") + tutar);
    QCOMPARE(sayi(acik, "masa", "toplam"), double(masalar().size()));
    QCOMPARE(sayi(acik, "tahmin", "mutfak"), sayi(once, "tahmin", "mutfak") + 1);
    Json hesap;
    for (const Json &m : masalar())
      if (m.value("id", qint64(0)) == masa) hesap = m.value("hesap", Json());
    const HttpYaniti k =
        cagir(QStringLiteral("masa_hesabi_kapat"),
              Json{{"f", "DEMO01"}, {"hesap", hesap.value("id", Json())}, {"odeme", "Nakit"}});
    QVERIFY2(k.durum < 300, k.govde.constData());
    const Json kapali = ozet();
    QCOMPARE(sayi(kapali, "masa", "dolu"), sayi(once, "masa", "dolu"));
    QCOMPARE(sayi(kapali, "masa", "kapanan"), sayi(once, "masa", "kapanan") + 1);
    QCOMPARE(sayi(kapali, "masa", "ciro"), sayi(once, "masa", "ciro") + tutar);
    QCOMPARE(sayi(kapali, "siparis", "toplam"), sayi(acik, "siparis", "toplam"));
    QCOMPARE(ozet("DEMO02"), market);
  }

  // A learned phrase removed is gone from the list; removing it again, or
  // another business's, is refused.
  void ogrenilenSilinir() {
    const auto ifadeler = [this](const char *firma) {
      QStringList l;
      for (const Json &o : rpc(QStringLiteral("siparis_ogrenmelerim"), Json{{"f", firma}}))
        l << json::metin(o.value("ifade", Json()));
      return l;
    };
    QVERIFY(ifadeler("DEMO01").contains(QStringLiteral("adana")));
    const Json arg{{"f", "DEMO01"}, {"ifade", "adana"}};
    QCOMPARE(cagir(QStringLiteral("siparis_ogrenmesi_sil"), arg).durum, 204);
    QVERIFY(!ifadeler("DEMO01").contains(QStringLiteral("adana")));
    QCOMPARE(ifadeler("DEMO01").size(), 2);
    const HttpYaniti y = cagir(QStringLiteral("siparis_ogrenmesi_sil"), arg);
    QCOMPARE(y.durum, 400);
    QCOMPARE(mesaj(y), QStringLiteral("SIPARIS: Bu ifade öğrenilenler arasında yok."));
    QCOMPARE(
        cagir(QStringLiteral("siparis_ogrenmesi_sil"), Json{{"f", "DEMO02"}, {"ifade", "büyük kola"}}).durum,
        400);
    QVERIFY(ifadeler("DEMO01").contains(QStringLiteral("büyük kola")));
  }
  // Acknowledged ("GÖRDÜM"), an alert leaves the business's open alerts
  // for good; acknowledged twice, unknown or another business's, refused.
  void acilUyariOnaylanir() {
    Json d = demo;
    d["kayitlar"]["acil_uyarilari"]["satirlar"]["DEMO01"] = Json::parse(R"([
      {"id": 1, "baslik": "Yangın alarmı", "isletme": "Demo Restoran", "metin": "Mutfak dedektörü", "zaman": 1000},
      {"id": 2, "baslik": "Kapı açık", "isletme": "Demo Restoran", "metin": "Arka kapı", "tekrar": 3, "zaman": 2000}])");
    sunucu->senaryoYukle(d);
    const auto acik = [this](const char *firma) {
      QList<int> l;
      for (const Json &u : rpc(QStringLiteral("acil_uyarilarim"), Json{{"f", firma}})) l << u.value("id", 0);
      return l;
    };
    QCOMPARE(acik("DEMO01"), (QList<int>{2, 1}));
    QVERIFY(acik("DEMO02").isEmpty());
    const auto onayla = [this](const char *firma, int olay) {
      return cagir(QStringLiteral("acil_uyari_onayla"), Json{{"f", firma}, {"olay", olay}, {"ad", nullptr}});
    };
    QCOMPARE(onayla("DEMO01", 2).durum, 204);
    QCOMPARE(acik("DEMO01"), QList<int>{1});
    for (const auto &[firma, olay, hata] : {std::tuple{"DEMO01", 2, "UYARI: Bu uyarı zaten onaylandı."},
                                            {"DEMO02", 1, "UYARI: Uyarı bulunamadı."},
                                            {"DEMO01", 99, "UYARI: Uyarı bulunamadı."}}) {
      const HttpYaniti y = onayla(firma, olay);
      QCOMPARE(y.durum, 400);
      QCOMPARE(mesaj(y), QString::fromUtf8(hata));
    }
    QCOMPARE(acik("DEMO01"), QList<int>{1});
  }
};

QTEST_MAIN(TstDemoSiparisKayitlari)
#include "tst_demo_siparis_kayitlari.moc"
