// Writes of the demo's courier organisation that its next read gives back:
// the regions of its pool drawn, renamed and removed, the pool's delivery
// area by distance or by a drawn outline, as the pool's map and the
// organisation's list of pools read them; the support couriers its linked
// firms ask for, as the firm and the organisation read them, marked met by
// the organisation; a package the courier firm adds for a linked firm. A
// write that names nothing of the caller's, or a value the backend would not
// take, is refused with a Turkish message and changes nothing.
#include <QDateTime>
#include <QTimeZone>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoKurumYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  Json havuz(const char *kurum = "DEMO-HAVUZ") {
    return rpc(QStringLiteral("araci_havuzu_durumu"), Json{{"kurum", kurum}});
  }
  Json listedeki(const char *kod) {
    for (const Json &h : rpc(QStringLiteral("araci_havuzlari_listesi"), Json{{"kurum", "DEMO-KURUM"}}))
      if (h.value("kod", Json()) == Json(kod)) return h;
    return nullptr;
  }
  static Json bolgesi(const Json &havuz, const Json &id) {
    for (const Json &b : havuz.value("bolgeler", Json::array()))
      if (b.value("id", Json()) == id) return b;
    return nullptr;
  }
  static Json cizgi(int kose = 4) {
    Json l = Json::array();
    for (int i = 0; i < kose; ++i)
      l.push_back(Json{{"lat", 40.99 + 0.001 * (i % 2)}, {"lng", 29.02 + 0.001 * (i / 2)}});
    return l;
  }
  static void turkceHata(const HttpYaniti &y, const char *onek = "HAVUZ: ") {
    QCOMPARE(y.durum, 400);
    QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(QString::fromUtf8(onek)),
             y.govde.constData());
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The pool's own regions are the ones the organisation's list shows under
  // the pool.
  void listeHavuzlaAyni() {
    QCOMPARE(listedeki("DEMO-HAVUZ").value("bolgeler", Json()), havuz().value("bolgeler", Json()));
    QCOMPARE(listedeki("DEMO-HAVUZ-2").value("bolgeler", Json()),
             havuz("DEMO-HAVUZ-2").value("bolgeler", Json()));
    QCOMPARE(havuz("YOK-HAVUZ").value("var", Json()), Json(false));
  }

  // A region drawn is kept under the key it answers, renamed in place and
  // removed; the other pool keeps its own.
  void bolgeCizilir() {
    const Json oteki = havuz("DEMO-HAVUZ-2");
    const HttpYaniti y = cagir(QStringLiteral("araci_havuzu_bolge_yaz"), Json{{"kurum", "DEMO-HAVUZ"},
                                                                              {"bolge", nullptr},
                                                                              {"ad", "Caddebostan"},
                                                                              {"cizgi", cizgi()},
                                                                              {"tur", "cizim"}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json id = y.json();
    QVERIFY(id.is_number());
    Json b = bolgesi(havuz(), id);
    QCOMPARE(b.value("ad", Json()), Json("Caddebostan"));
    QCOMPARE(b.value("cizgi", Json()), cizgi());
    QCOMPARE(bolgesi(listedeki("DEMO-HAVUZ"), id), b);
    QCOMPARE(cagir(QStringLiteral("araci_havuzu_bolge_yaz"), Json{{"kurum", "DEMO-HAVUZ"},
                                                                  {"bolge", id},
                                                                  {"ad", "Suadiye"},
                                                                  {"cizgi", cizgi(5)},
                                                                  {"tur", "cizim"}})
                 .durum,
             200);
    b = bolgesi(havuz(), id);
    QCOMPARE(b.value("ad", Json()), Json("Suadiye"));
    QCOMPARE(b.value("cizgi", Json()), cizgi(5));
    QVERIFY(bolgesi(havuz(), Json(1)).is_object());
    QCOMPARE(havuz("DEMO-HAVUZ-2"), oteki);
    QCOMPARE(
        cagir(QStringLiteral("araci_havuzu_bolge_sil"), Json{{"kurum", "DEMO-HAVUZ"}, {"bolge", id}}).durum,
        204);
    QVERIFY(bolgesi(havuz(), id).is_null());
    turkceHata(cagir(QStringLiteral("araci_havuzu_bolge_sil"), Json{{"kurum", "DEMO-HAVUZ"}, {"bolge", id}}));
    // A region of the other pool is not this pool's to remove.
    turkceHata(cagir(QStringLiteral("araci_havuzu_bolge_sil"), Json{{"kurum", "DEMO-HAVUZ"}, {"bolge", 9}}));
    QCOMPARE(havuz("DEMO-HAVUZ-2"), oteki);
  }

  // A region the backend would not take changes nothing.
  void yanlisBolge_data() {
    QTest::addColumn<QByteArray>("arguman");
    QTest::newRow("bilinmeyen havuz")
        << QByteArray(R"({"kurum":"YOK-HAVUZ","bolge":null,"ad":"Moda","tur":"cizim"})");
    QTest::newRow("bos ad") << QByteArray(R"({"kurum":"DEMO-HAVUZ","bolge":null,"ad":"","tur":"cizim"})");
    QTest::newRow("iki kose") << QByteArray(
        R"({"kurum":"DEMO-HAVUZ","bolge":null,"ad":"Moda","tur":"cizim","kose":2})");
    QTest::newRow("bilinmeyen bolge")
        << QByteArray(R"({"kurum":"DEMO-HAVUZ","bolge":77,"ad":"Moda","tur":"cizim"})");
    QTest::newRow("oteki havuzun bolgesi")
        << QByteArray(R"({"kurum":"DEMO-HAVUZ","bolge":9,"ad":"Moda","tur":"cizim"})");
  }
  void yanlisBolge() {
    QFETCH(QByteArray, arguman);
    Json a = Json::parse(arguman.toStdString());
    a["cizgi"] = cizgi(a.value("kose", 4));
    a.erase("kose");
    const Json once = havuz(), oteki = havuz("DEMO-HAVUZ-2");
    turkceHata(cagir(QStringLiteral("araci_havuzu_bolge_yaz"), a));
    QCOMPARE(havuz(), once);
    QCOMPARE(havuz("DEMO-HAVUZ-2"), oteki);
  }

  // The delivery area is a distance around the regions or a drawn outline,
  // one in place of the other; a distance not above zero, an outline of two
  // corners or a pool that is not there are refused.
  void teslimAlani() {
    const auto kaydet = [&](const Json &km, const Json &c, const char *kurum = "DEMO-HAVUZ") {
      return cagir(QStringLiteral("araci_havuzu_teslim_kaydet"),
                   Json{{"kurum", kurum}, {"km", km}, {"cizgi", c}});
    };
    QCOMPARE(kaydet(nullptr, cizgi()).durum, 204);
    Json h = havuz();
    QCOMPARE(h.value("teslimCizgi", Json()), cizgi());
    QVERIFY(!h.contains("teslimKm"));
    QVERIFY(bolgesi(h, Json(1)).is_object());
    QCOMPARE(kaydet(2.5, nullptr).durum, 204);
    h = havuz();
    QCOMPARE(h.value("teslimKm", Json()), Json(2.5));
    QVERIFY(!h.contains("teslimCizgi"));
    for (const Json &km : {Json(0), Json(-1), Json("iki")}) turkceHata(kaydet(km, nullptr));
    turkceHata(kaydet(nullptr, cizgi(2)));
    turkceHata(kaydet(1, nullptr, "YOK-HAVUZ"));
    QCOMPARE(havuz(), h);
    QCOMPARE(havuz("YOK-HAVUZ").value("var", Json()), Json(false));
  }
  // A firm's request for couriers from the shift plan is its support request
  // on the day and hours asked, read by the firm and by the organisation;
  // the organisation marks it met, once, and only its own.
  void destekTalebi() {
    const auto destek = [&](const char *kaynak) {
      if (QByteArray(kaynak) == "firma")
        return rpc(QStringLiteral("firma_kurye_talebi"), Json{{"f", "DEMO01"}, {"a", "MODA-BURGER"}})
            .value("destek", Json::array());
      for (const Json &f : rpc(QStringLiteral("araci_firma_talepleri"), Json{{"a", "MODA-BURGER"}}))
        if (f.value("firma", Json()) == Json("DEMO01")) return f.value("destek", Json::array());
      return Json::array();
    };
    QCOMPARE(destek("kurum"), destek("firma"));
    const QTimeZone tr(3 * 3600);
    const QDateTime bas(QDateTime::currentDateTimeUtc().toTimeZone(tr).date().addDays(1), QTime(11, 0), tr);
    const Json veri{{"bas", bas.toMSecsSinceEpoch()},
                    {"bit", bas.addSecs(6 * 3600).toMSecsSinceEpoch()},
                    {"adet", 2},
                    {"not", ""}};
    QCOMPARE(cagir(QStringLiteral("araci_kurye_talebi"),
                   Json{{"f", "DEMO01"}, {"kurum", "MODA-BURGER"}, {"veri", veri}})
                 .durum,
             204);
    const Json yeni = destek("firma").at(0);
    QCOMPARE(yeni.value("gun", Json()), Json(bas.date().toString(Qt::ISODate).toStdString()));
    QCOMPARE(yeni.value("bas", Json()), Json("11:00"));
    QCOMPARE(yeni.value("bit", Json()), Json("17:00"));
    QCOMPARE(yeni.value("sayi", Json()), Json(2));
    QCOMPARE(yeni.value("durum", Json()), Json("bekliyor"));
    QCOMPARE(destek("kurum"), destek("firma"));
    const Json id = yeni.value("id", Json());
    // Another organisation cannot mark it.
    turkceHata(cagir(QStringLiteral("destek_kurye_talebi_durum"),
                     Json{{"f", "HIZLI01"}, {"iid", id}, {"durum", "karsilandi"}}),
               "DESTEK: ");
    QCOMPARE(cagir(QStringLiteral("destek_kurye_talebi_durum"),
                   Json{{"f", "MODA-BURGER"}, {"iid", id}, {"durum", "karsilandi"}})
                 .durum,
             204);
    QCOMPARE(destek("firma").at(0).value("durum", Json()), Json("karsilandi"));
    QCOMPARE(destek("kurum"), destek("firma"));
    turkceHata(cagir(QStringLiteral("destek_kurye_talebi_durum"),
                     Json{{"f", "MODA-BURGER"}, {"iid", id}, {"durum", "karsilandi"}}),
               "DESTEK: ");
    turkceHata(cagir(QStringLiteral("destek_kurye_talebi_durum"),
                     Json{{"f", "DEMO01"}, {"iid", id}, {"durum", "iptal"}}),
               "DESTEK: ");
    // A request of no couriers, or ending before it starts, is not kept.
    const Json once = destek("firma");
    for (const Json &v : {Json{{"bas", veri["bas"]}, {"bit", veri["bit"]}, {"adet", 0}, {"not", ""}},
                          Json{{"bas", veri["bit"]}, {"bit", veri["bas"]}, {"adet", 1}, {"not", ""}}})
      turkceHata(cagir(QStringLiteral("araci_kurye_talebi"),
                       Json{{"f", "DEMO01"}, {"kurum", "MODA-BURGER"}, {"veri", v}}),
                 "DESTEK: ");
    QCOMPARE(destek("firma"), once);
  }

  // The courier firm adds a package for one of its linked firms to its own
  // pool, where the pool's read finds it; a firm it is not linked to, or a
  // package without an address, is refused.
  void araciPaketi_data() {
    QTest::addColumn<QByteArray>("firma");
    QTest::addColumn<QByteArray>("yon");
    QTest::addColumn<QByteArray>("adres");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("firmadan") << QByteArray("DEMO01") << QByteArray("firmadan")
                              << QByteArray("Moda Cd. 5, Kadıköy") << true;
    QTest::newRow("firmaya") << QByteArray("MODA-BURGER") << QByteArray("firmaya")
                             << QByteArray("Bahariye Cd. 3") << true;
    QTest::newRow("bagli olmayan firma")
        << QByteArray("DEMO02") << QByteArray("firmadan") << QByteArray("Moda Cd. 5") << false;
    QTest::newRow("bos adres") << QByteArray("DEMO01") << QByteArray("firmadan") << QByteArray("") << false;
    QTest::newRow("bilinmeyen yon") << QByteArray("DEMO01") << QByteArray("oteye") << QByteArray("Moda Cd. 5")
                                    << false;
  }
  void araciPaketi() {
    QFETCH(QByteArray, firma);
    QFETCH(QByteArray, yon);
    QFETCH(QByteArray, adres);
    QFETCH(bool, gecerli);
    const auto bagli = [&] {
      QSet<QString> s;
      for (const Json &f : rpc(QStringLiteral("araci_bagli_firmalar"), Json{{"f", "HIZLI01"}}))
        s << QString::fromStdString(f.value("kod", std::string()));
      return s;
    };
    QCOMPARE(bagli(), (QSet<QString>{QStringLiteral("DEMO01"), QStringLiteral("MODA-BURGER")}));
    const Json once = sunucu->agac(QStringLiteral("firmalar/HIZLI01/havuz"));
    const Json arg{{"f", "HIZLI01"},
                   {"firma", firma.constData()},
                   {"yon", yon.constData()},
                   {"adres", adres.constData()},
                   {"telefon", "0532 555 11 22"},
                   {"musteri_adi", "Selin Aksu"},
                   {"notu", "Zile basmayın"},
                   {"tutar", 240}};
    const HttpYaniti y = cagir(QStringLiteral("araci_paket_ekle"), arg);
    const Json sonra = sunucu->agac(QStringLiteral("firmalar/HIZLI01/havuz"));
    if (!gecerli) {
      turkceHata(y, "PAKET: ");
      QCOMPARE(sonra, once);
      return;
    }
    QCOMPARE(y.durum, 204);
    Json yeni;
    for (auto it = sonra.begin(); it != sonra.end(); ++it)
      if (!once.contains(it.key())) yeni = it.value();
    QCOMPARE(yeni.value("musteriAdi", Json()), Json("Selin Aksu"));
    QCOMPARE(yeni.value("adres", Json()), Json(adres.constData()));
    QCOMPARE(yeni.value("kaynakFirmaKodu", Json()), Json(firma.constData()));
    QCOMPARE(yeni.value("genelToplam", Json()), Json(240));
    QCOMPARE(yeni.value("yon", Json()), Json(yon.constData()));
  }
};

QTEST_MAIN(TstDemoKurumYazimlari)
#include "tst_demo_kurum_yazimlari.moc"
