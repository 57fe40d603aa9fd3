// Writes of the demo's shared pools that every member's next read gives
// back: the founder's settings and rules, a member's view of his packages,
// an invitation, a member taken out or leaving, the pool deleted, and a
// member's request to widen the pool's boundary with the founder's answer.
// Only the founder may change the pool; a write that names nothing of the
// pool is refused and changes nothing.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoHavuzYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json kimlikli(const Json &liste, const char *alan, const Json &deger) {
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()) == deger) return k;
    return nullptr;
  }
  // The pool as the business's pools page lists it, null when not listed.
  Json uyelik(const char *firma, const char *havuz) {
    const Json c = rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", firma}});
    return kimlikli(c.value("uyelikler", Json::array()), "havuz", Json(havuz));
  }
  QSet<QString> uyeler(const char *firma, const char *havuz, const char *liste = "uyeler") {
    QSet<QString> s;
    const Json u = uyelik(firma, havuz);
    if (u.is_object())
      for (const Json &e : u.value(liste, Json::array())) s << QString::fromStdString(e.value("firma", ""));
    return s;
  }
  // A field of a record, null when there is no record.
  static Json alani(const Json &k, const char *a) { return k.is_object() ? k.value(a, Json()) : Json(); }
  int durum(const char *ad, const Json &govde) { return cagir(QString::fromLatin1(ad), govde).durum; }
  static Json cizgi() {
    return Json::array({Json{{"lat", 40.98}, {"lng", 29.02}}, Json{{"lat", 40.98}, {"lng", 29.03}},
                        Json{{"lat", 40.99}, {"lng", 29.03}}});
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The founder renames the pool and changes its rules: every member sees
  // it. A member who did not found it cannot.
  void kuranAyarlar() {
    const Json ayar{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"ad", "Moda Ortak"}, {"gorunurluk", "davetli"}};
    QCOMPARE(durum("ortak_havuz_ayarla", ayar), 204);
    const Json kurallar{
        {"turler", Json::array({"restoran"})}, {"paket", "secmeli"}, {"firmaSiniri", 5}, {"kuryeSiniri", 12}};
    QCOMPARE(durum("ortak_havuz_kurallari", Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"k", kurallar}}),
             204);
    for (const char *firma : {"DEMO01", "MODA-BURGER", "CADDE-MARKET"}) {
      const Json u = uyelik(firma, "OH-KADIKOY");
      QVERIFY2(u.is_object(), firma);
      QCOMPARE(alani(u, "ad"), Json("Moda Ortak"));
      QCOMPARE(u.value("gorunurluk", Json()), Json("davetli"));
      QCOMPARE(u.value("kurallar", Json()), kurallar);
      QCOMPARE(u.value("firmaSiniri", Json()), Json(5));
    }
    // A member, or an empty name, is refused; the pool keeps its name.
    Json uye = ayar;
    uye["f"] = "MODA-BURGER";
    uye["ad"] = "Burger Havuzu";
    QCOMPARE(durum("ortak_havuz_ayarla", uye), 400);
    QCOMPARE(durum("ortak_havuz_kurallari",
                   Json{{"f", "MODA-BURGER"}, {"h", "OH-KADIKOY"}, {"k", Json::object()}}),
             400);
    Json bos = ayar;
    bos["ad"] = "";
    QCOMPARE(durum("ortak_havuz_ayarla", bos), 400);
    QCOMPARE(alani(uyelik("MODA-BURGER", "OH-KADIKOY"), "ad"), Json("Moda Ortak"));
    QCOMPARE(alani(uyelik("DEMO01", "OH-KADIKOY"), "kurallar"), kurallar);
  }

  // A member's view of his packages in a pool he did not found.
  void gorunum_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("havuz");
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("uye") << "DEMO01"
                         << "OH-USKUDAR"
                         << "tam" << 204;
    QTest::newRow("sinirli") << "DEMO01"
                             << "OH-USKUDAR"
                             << "sinirli" << 204;
    QTest::newRow("bilinmeyen gorunum") << "DEMO01"
                                        << "OH-USKUDAR"
                                        << "gizli" << 400;
    QTest::newRow("kuran") << "DEMO01"
                           << "OH-KADIKOY"
                           << "yari" << 400;
    QTest::newRow("uye degil") << "DEMO01"
                               << "OH-YOK"
                               << "tam" << 400;
  }
  void gorunum() {
    QFETCH(QString, firma);
    QFETCH(QString, havuz);
    QFETCH(QString, gorunum);
    QFETCH(int, beklenen);
    const std::string f = firma.toStdString(), h = havuz.toStdString();
    const Json once = uyelik(f.c_str(), h.c_str());
    QCOMPARE(
        durum("ortak_havuz_gorunum_kaydet", Json{{"f", f}, {"h", h}, {"gorunum", gorunum.toStdString()}}),
        beklenen);
    const Json sonra = uyelik(f.c_str(), h.c_str());
    if (beklenen == 204)
      QCOMPARE(alani(sonra, "gorunumum"), Json(gorunum.toStdString()));
    else
      QCOMPARE(sonra, once);
  }

  // An invitation by the business number: the pool lists it as waiting and
  // the invited business gets the invitation it can accept. An unknown
  // number, a member or one already invited is refused.
  void davet() {
    const Json d{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"numara", "100455"}};
    QCOMPARE(durum("ortak_havuz_davet", d), 204);
    const Json bekleyen = kimlikli(uyelik("DEMO01", "OH-KADIKOY").value("bekleyenler", Json::array()),
                                   "firma", Json("USKUDAR-KEBAP"));
    QCOMPARE(alani(bekleyen, "durum"), Json("davet"));
    QCOMPARE(alani(bekleyen, "ad"), Json("Üsküdar Kebap"));
    QCOMPARE(alani(uyelik("USKUDAR-KEBAP", "OH-KADIKOY"), "durum"), Json("davet"));
    QCOMPARE(durum("ortak_havuz_daveti_yanitla",
                   Json{{"f", "USKUDAR-KEBAP"}, {"h", "OH-KADIKOY"}, {"kabul", true}}),
             204);
    QCOMPARE(alani(uyelik("USKUDAR-KEBAP", "OH-KADIKOY"), "durum"), Json("uye"));
    for (const char *numara : {"100455", "100311", "999999"}) {
      Json tekrar = d;
      tekrar["numara"] = numara;
      QCOMPARE(durum("ortak_havuz_davet", tekrar), 400);
    }
    // A member cannot invite to a pool he did not found.
    QCOMPARE(durum("ortak_havuz_davet", Json{{"f", "DEMO01"}, {"h", "OH-USKUDAR"}, {"numara", "100417"}}),
             400);
    QVERIFY(!uyeler("DEMO01", "OH-USKUDAR", "bekleyenler").contains(QStringLiteral("YELDEGIRMENI-CAFE")));
  }

  // The founder takes a member out, or an invitation back: the business
  // no longer has the pool and no member lists it. The founder himself, or
  // a business not in the pool, is refused.
  void cikarilir_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("uye") << "CADDE-MARKET" << 204;
    QTest::newRow("davet") << "YELDEGIRMENI-CAFE" << 204;
    QTest::newRow("kuran") << "DEMO01" << 400;
    QTest::newRow("havuzda degil") << "USKUDAR-KEBAP" << 400;
  }
  void cikarilir() {
    QFETCH(QString, firma);
    QFETCH(int, beklenen);
    const std::string k = firma.toStdString();
    QCOMPARE(durum("ortak_havuzdan_cikar", Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"firma", k}}),
             beklenen);
    if (beklenen != 204) {
      QCOMPARE(uyeler("DEMO01", "OH-KADIKOY"), (QSet<QString>{"DEMO01", "MODA-BURGER", "CADDE-MARKET"}));
      return;
    }
    QVERIFY(uyelik(k.c_str(), "OH-KADIKOY").is_null());
    for (const char *f : {"DEMO01", "MODA-BURGER"}) {
      QVERIFY2(!uyeler(f, "OH-KADIKOY").contains(firma), f);
      QVERIFY2(!uyeler(f, "OH-KADIKOY", "bekleyenler").contains(firma), f);
    }
    // A member cannot take another out.
    QCOMPARE(
        durum("ortak_havuzdan_cikar", Json{{"f", "MODA-BURGER"}, {"h", "OH-KADIKOY"}, {"firma", "DEMO01"}}),
        400);
  }

  // A member who leaves is off every other member's list of the pool.
  void ayrilanUyelerdenDuser() {
    QVERIFY(uyeler("USKUDAR-KEBAP", "OH-USKUDAR").contains(QStringLiteral("DEMO01")));
    QCOMPARE(durum("ortak_havuzdan_ayril", Json{{"f", "DEMO01"}, {"h", "OH-USKUDAR"}}), 204);
    QVERIFY(uyelik("DEMO01", "OH-USKUDAR").is_null());
    QCOMPARE(uyeler("USKUDAR-KEBAP", "OH-USKUDAR"), QSet<QString>{QStringLiteral("USKUDAR-KEBAP")});
  }

  // A request to join: the pool leaves the list of nearby pools to join
  // while it waits, the requester cannot accept it himself, and taking it
  // back puts the pool on the list again.
  void katilmaIstegi() {
    const auto yakinda = [this] {
      QSet<QString> s;
      for (const Json &h : rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "HIZLI01"}})
                               .value("yakindakiler", Json::array()))
        s << QString::fromStdString(h.value("havuz", ""));
      return s;
    };
    QVERIFY(yakinda().contains(QStringLiteral("OH-RIHTIM")));
    QCOMPARE(durum("ortak_havuza_katil", Json{{"f", "HIZLI01"}, {"h", "OH-RIHTIM"}}), 204);
    QCOMPARE(alani(uyelik("HIZLI01", "OH-RIHTIM"), "durum"), Json("istek"));
    QVERIFY(!yakinda().contains(QStringLiteral("OH-RIHTIM")));
    QCOMPARE(durum("ortak_havuz_daveti_yanitla", Json{{"f", "HIZLI01"}, {"h", "OH-RIHTIM"}, {"kabul", true}}),
             400);
    QCOMPARE(alani(uyelik("HIZLI01", "OH-RIHTIM"), "durum"), Json("istek"));
    QCOMPARE(
        durum("ortak_havuz_daveti_yanitla", Json{{"f", "HIZLI01"}, {"h", "OH-RIHTIM"}, {"kabul", false}}),
        204);
    QVERIFY(uyelik("HIZLI01", "OH-RIHTIM").is_null());
    QVERIFY(yakinda().contains(QStringLiteral("OH-RIHTIM")));
  }

  // The founder answers a business's request to join: taken in, it is on
  // every member's list and has the pool itself; refused, it is on no list.
  // Either way the request is gone. A member who did not found the pool, or a
  // business that never asked (an invited one), is refused and nothing moves.
  void istekKarari_data() {
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("firma");
    QTest::addColumn<bool>("onay");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("kabul") << "DEMO01"
                           << "FENER-PIDE" << true << 204;
    QTest::newRow("ret") << "DEMO01"
                         << "FENER-PIDE" << false << 204;
    QTest::newRow("kurmayan uye") << "MODA-BURGER"
                                  << "FENER-PIDE" << true << 400;
    QTest::newRow("davet edilen") << "DEMO01"
                                  << "YELDEGIRMENI-CAFE" << true << 400;
  }
  void istekKarari() {
    QFETCH(QString, f);
    QFETCH(QString, firma);
    QFETCH(bool, onay);
    QFETCH(int, beklenen);
    const std::string k = firma.toStdString();
    const Json istek{{"f", f.toStdString()}, {"h", "OH-KADIKOY"}, {"firma", k}, {"onay", onay}};
    QCOMPARE(durum("ortak_havuz_istek_karar", istek), beklenen);
    const QSet<QString> once{"DEMO01", "MODA-BURGER", "CADDE-MARKET"};
    if (beklenen != 204) {
      QCOMPARE(uyeler("DEMO01", "OH-KADIKOY"), once);
      QVERIFY(uyeler("DEMO01", "OH-KADIKOY", "bekleyenler").contains(firma));
      return;
    }
    QVERIFY(!uyeler("DEMO01", "OH-KADIKOY", "bekleyenler").contains(firma));
    for (const char *uye : {"DEMO01", "MODA-BURGER", "CADDE-MARKET"})
      QVERIFY2(uyeler(uye, "OH-KADIKOY").contains(firma) == onay, uye);
    const Json kendi = uyelik(k.c_str(), "OH-KADIKOY");
    if (!onay) {
      QVERIFY(kendi.is_null());
    } else {
      QCOMPARE(alani(kendi, "durum"), Json("uye"));
      QCOMPARE(alani(kendi, "ad"), Json("Kadıköy Ortak"));
      QCOMPARE(uyeler(k.c_str(), "OH-KADIKOY"), once + QSet<QString>{firma});
      const Json yeni =
          kimlikli(uyelik("MODA-BURGER", "OH-KADIKOY").value("uyeler", Json::array()), "firma", Json(k));
      QCOMPARE(alani(yeni, "ad"), Json("Fener Pide"));
    }
    // The request is answered once.
    QCOMPARE(durum("ortak_havuz_istek_karar", istek), 400);
  }

  // Taking back an application to the general pool that is not waiting is
  // refused, and the business stays as it was.
  void genelHavuzBasvurusuYok() {
    QCOMPARE(durum("genel_havuz_basvurusundan_vazgec", Json{{"f", "DEMO01"}}), 400);
    QCOMPARE(rpc(QStringLiteral("firma_havuz_durumu"), Json{{"firma", "DEMO01"}}).value("durum", Json()),
             Json("yok"));
  }

  // The founder deletes the pool: no member or invited business has it.
  void havuzSilinir() {
    QCOMPARE(durum("ortak_havuzu_sil", Json{{"f", "MODA-BURGER"}, {"h", "OH-KADIKOY"}}), 400);
    QVERIFY(uyelik("MODA-BURGER", "OH-KADIKOY").is_object());
    QCOMPARE(durum("ortak_havuzu_sil", Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}}), 204);
    for (const char *f : {"DEMO01", "MODA-BURGER", "CADDE-MARKET", "YELDEGIRMENI-CAFE"})
      QVERIFY2(uyelik(f, "OH-KADIKOY").is_null(), f);
    // The business's other pools stay.
    QVERIFY(uyelik("DEMO01", "OH-USKUDAR").is_object());
    QCOMPARE(durum("ortak_havuzu_sil", Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}}), 400);
  }

  // The business's own pool setting is read back as it was saved, whole,
  // and by every member of its pools; an unknown way of sending packages is
  // refused and changes nothing.
  void havuzAyari_data() {
    QTest::addColumn<QString>("istek");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("tumu") << R"({"mod": "tumu", "uzakKm": 3})" << 204;
    QTest::newRow("oncele") << R"({"mod": "oncele", "dolu": false, "dk": 7})" << 204;
    QTest::newRow("secili") << R"({"mod": "secili"})" << 204;
    QTest::newRow("bilinmeyen") << R"({"mod": "hepsi"})" << 400;
  }
  void havuzAyari() {
    QFETCH(QString, istek);
    QFETCH(int, beklenen);
    const auto ayar = [&] {
      return rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "DEMO01"}}).value("ayar", Json());
    };
    const Json once = ayar();
    QCOMPARE(alani(once, "mod"), Json("oncele"));
    const Json i = Json::parse(istek.toStdString());
    QCOMPARE(durum("firma_havuz_ayari_kaydet", Json{{"firma", "DEMO01"}, {"istek", i}}), beklenen);
    QCOMPARE(ayar(), beklenen == 204 ? i : once);
    // Another business keeps its own.
    QCOMPARE(rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "HIZLI01"}}).value("ayar", Json()), once);
    // Every member of the business's pools reads its setting as it stands
    // in the pool's list of members, and its own beside it.
    for (const auto &[uye, havuz] :
         {std::pair{"DEMO01", "OH-KADIKOY"}, std::pair{"MODA-BURGER", "OH-KADIKOY"},
          std::pair{"CADDE-MARKET", "OH-KADIKOY"}, std::pair{"USKUDAR-KEBAP", "OH-USKUDAR"}}) {
      const Json liste = alani(uyelik(uye, havuz), "uyeler");
      QCOMPARE(alani(kimlikli(liste, "firma", Json("DEMO01")), "ayar"), ayar());
      if (QByteArray(havuz) == "OH-KADIKOY")
        QCOMPARE(alani(kimlikli(liste, "firma", Json("MODA-BURGER")), "ayar"),
                 rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "MODA-BURGER"}}).value("ayar", Json()));
    }
  }

  // A member asks the founder to widen the boundary: the founder's count
  // and list have it until he answers; an answered request is not answered
  // again. The founder himself, or a business of no such pool, cannot ask.
  void sinirTalebi_data() {
    QTest::addColumn<bool>("kabul");
    QTest::newRow("kabul") << true;
    QTest::newRow("red") << false;
  }
  void sinirTalebi() {
    QFETCH(bool, kabul);
    const auto sayi = [&] {
      return rpc(QStringLiteral("ortak_havuz_sinir_talep_sayisi"), Json{{"f", "DEMO01"}});
    };
    const auto liste = [&] {
      return rpc(QStringLiteral("ortak_havuz_sinir_talepleri_listesi"),
                 Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}});
    };
    const Json once = sayi();
    QVERIFY(once.is_number());
    QCOMPARE(durum("ortak_havuz_sinir_talep", Json{{"f", "CADDE-MARKET"},
                                                   {"h", "OH-KADIKOY"},
                                                   {"cizgi", cizgi()},
                                                   {"notu", "Bahariye tarafı"}}),
             204);
    QCOMPARE(sayi(), Json(once.get<int>() + 1));
    const Json talep = kimlikli(liste(), "notu", Json("Bahariye tarafı"));
    QVERIFY(talep.is_object());
    QCOMPARE(alani(talep, "firmaAd"), Json("Cadde Market"));
    QCOMPARE(alani(talep, "cizgi"), cizgi());
    // The member's own business has no request to answer.
    QCOMPARE(rpc(QStringLiteral("ortak_havuz_sinir_talep_sayisi"), Json{{"f", "CADDE-MARKET"}}), Json(0));
    for (const Json &yanlis : {Json{{"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"cizgi", cizgi()}, {"notu", ""}},
                               Json{{"f", "CADDE-MARKET"}, {"h", "OH-YOK"}, {"cizgi", cizgi()}, {"notu", ""}},
                               Json{{"f", "CADDE-MARKET"},
                                    {"h", "OH-KADIKOY"},
                                    {"cizgi", Json::array({Json{{"lat", 40.98}, {"lng", 29.02}}})},
                                    {"notu", ""}}})
      QCOMPARE(durum("ortak_havuz_sinir_talep", yanlis), 400);
    const Json karar{
        {"f", "DEMO01"}, {"h", "OH-KADIKOY"}, {"id", talep.value("id", Json())}, {"kabul", kabul}};
    QCOMPARE(durum("ortak_havuz_sinir_karar", karar), 204);
    QVERIFY(kimlikli(liste(), "notu", Json("Bahariye tarafı")).is_null());
    QCOMPARE(sayi(), once);
    QCOMPARE(durum("ortak_havuz_sinir_karar", karar), 400);
    Json yok = karar;
    yok["id"] = 9999;
    QCOMPARE(durum("ortak_havuz_sinir_karar", yok), 400);
  }
};

QTEST_MAIN(TstDemoHavuzYazimlari)
#include "tst_demo_havuz_yazimlari.moc"
