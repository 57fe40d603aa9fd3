// Writes of the demo's assistant that the next read gives back: requests to
// the platform's team, the business's instructions, the approval overlay's
// choice and the AI provider, whose key is kept only as "a key is stored".
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoAsistanYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json kimlikli(const Json &liste, const char *alan, const Json &deger) {
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()) == deger) return k;
    return nullptr;
  }
  static Json alani(const Json &k, const char *a) { return k.is_object() ? k.value(a, Json()) : Json(); }
  Json istekler() { return rpc(QStringLiteral("yz_isteklerim"), Json{{"f", "DEMO01"}}); }
  Json kurallar() { return rpc(QStringLiteral("yz_firma_kurallari"), Json{{"f", "DEMO01"}}); }
  Json saglayici(const char *f = "DEMO01") {
    return rpc(QStringLiteral("yz_saglayici_durumu"), Json{{"f", f}});
  }
  int durum(const char *ad, const Json &govde) { return cagir(QString::fromLatin1(ad), govde).durum; }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // A draft is sent, a new request is added, one is deleted: each answer is
  // the list the next read gives. A request under review cannot be changed;
  // an empty text or an unknown request is refused.
  void istekler_() {
    HttpYaniti y =
        cagir(QStringLiteral("yz_istek_gonder"),
              Json{{"f", "DEMO01"}, {"istek", 31}, {"metin", "Masada QR ile sipariş ve ödeme olsun."}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(Json::parse(y.govde.toStdString()), istekler());
    const Json gonderilen = kimlikli(istekler(), "id", Json(31));
    QCOMPARE(alani(gonderilen, "durum"), Json("yeni"));
    QCOMPARE(alani(gonderilen, "metin"), Json("Masada QR ile sipariş ve ödeme olsun."));
    y = cagir(QStringLiteral("yz_istek_gonder"),
              Json{{"f", "DEMO01"}, {"istek", nullptr}, {"metin", "Stok azalınca tedarikçiye sorsun."}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json yeni = kimlikli(istekler(), "metin", Json("Stok azalınca tedarikçiye sorsun."));
    QCOMPARE(alani(yeni, "durum"), Json("yeni"));
    QVERIFY(alani(yeni, "id").is_number());
    // The newest first.
    QCOMPARE(alani(istekler().at(0), "id"), alani(yeni, "id"));
    for (const Json &yanlis : {Json{{"f", "DEMO01"}, {"istek", 30}, {"metin", "Trafik de görünsün."}},
                               Json{{"f", "DEMO01"}, {"istek", nullptr}, {"metin", ""}},
                               Json{{"f", "DEMO01"}, {"istek", 9999}, {"metin", "Yok böyle istek."}}})
      QCOMPARE(durum("yz_istek_gonder", yanlis), 400);
    QCOMPARE(alani(kimlikli(istekler(), "id", Json(30)), "metin"),
             Json("Kurye haritasında trafik görünsün."));
    QVERIFY(kimlikli(istekler(), "id", Json(9999)).is_null());
    QCOMPARE(durum("yz_istek_sil", Json{{"f", "DEMO01"}, {"istek", 30}}), 200);
    QVERIFY(kimlikli(istekler(), "id", Json(30)).is_null());
    QCOMPARE(durum("yz_istek_sil", Json{{"f", "DEMO01"}, {"istek", 30}}), 400);
    // Another business has its own requests.
    QVERIFY(kimlikli(rpc(QStringLiteral("yz_isteklerim"), Json{{"f", "HIZLI01"}}), "id", alani(yeni, "id"))
                .is_null());
  }

  // An instruction added by the owner is listed last; one deleted is gone.
  void kurallar_() {
    HttpYaniti y = cagir(QStringLiteral("yz_firma_kurali_ekle"),
                         Json{{"f", "DEMO01"}, {"metin", "Rezervasyonları 20 dakika tut."}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    QCOMPARE(Json::parse(y.govde.toStdString()), kurallar());
    const Json son = kurallar().back();
    QCOMPARE(alani(son, "metin"), Json("Rezervasyonları 20 dakika tut."));
    QCOMPARE(alani(son, "kaynak"), Json("sahip"));
    QCOMPARE(durum("yz_firma_kurali_ekle", Json{{"f", "DEMO01"}, {"metin", ""}}), 400);
    QCOMPARE(durum("yz_firma_kurali_sil", Json{{"f", "DEMO01"}, {"kural", 11}}), 200);
    QVERIFY(kimlikli(kurallar(), "id", Json(11)).is_null());
    QVERIFY(kimlikli(kurallar(), "id", alani(son, "id")).is_object());
    QCOMPARE(durum("yz_firma_kurali_sil", Json{{"f", "DEMO01"}, {"kural", 11}}), 400);
  }

  // The approval overlay's choice is read back; an unknown one is refused.
  void onayEkrani() {
    const auto ekran = [&] { return rpc(QStringLiteral("yz_onay_ekrani"), Json{{"f", "DEMO01"}}); };
    QCOMPARE(ekran(), Json("yarim"));
    QCOMPARE(durum("yz_onay_ekrani_ayarla", Json{{"f", "DEMO01"}, {"ekran", "isaret"}}), 204);
    QCOMPARE(ekran(), Json("isaret"));
    QCOMPARE(rpc(QStringLiteral("yz_onay_ekrani"), Json{{"f", "DEMO02"}}), Json("yarim"));
    QCOMPARE(durum("yz_onay_ekrani_ayarla", Json{{"f", "DEMO01"}, {"ekran", "tam"}}), 400);
    QCOMPARE(ekran(), Json("isaret"));
  }

  // The provider: one's own with its key, then the platform's shared model
  // again. The key itself is never read back, only that one is stored; an
  // unknown provider or shared model is refused and changes nothing.
  void saglayici_() {
    const Json kendi{{"f", "DEMO01"},
                     {"saglayici", "anthropic"},
                     {"model", "claude-sonnet"},
                     {"adres", nullptr},
                     {"anahtar", "sk-ant-deneme-0123456789"}};
    QCOMPARE(durum("yz_saglayici_ayarla", kendi), 204);
    Json s = saglayici();
    QCOMPARE(alani(s, "saglayici"), Json("anthropic"));
    QCOMPARE(alani(s, "model"), Json("claude-sonnet"));
    QCOMPARE(alani(s, "anahtarKayitli"), Json(true));
    QVERIFY(!alani(s, "katalog").empty());
    QVERIFY(s.dump().find("sk-ant-deneme") == std::string::npos);
    QVERIFY(
        sunucu->denetim("GET", QStringLiteral("tablo?ad=yz_saglayicilari")).dump().find("sk-ant-deneme") ==
        std::string::npos);
    // Saved again without a key, the stored one stays.
    Json anahtarsiz = kendi;
    anahtarsiz["anahtar"] = nullptr;
    anahtarsiz["model"] = "claude-haiku";
    QCOMPARE(durum("yz_saglayici_ayarla", anahtarsiz), 204);
    QCOMPARE(alani(saglayici(), "anahtarKayitli"), Json(true));
    QCOMPARE(alani(saglayici(), "model"), Json("claude-haiku"));
    // Another business keeps the shared model.
    QCOMPARE(alani(saglayici("DEMO02"), "saglayici"), Json("ortak"));
    for (const Json &yanlis : {Json{{"f", "DEMO01"},
                                    {"saglayici", "bilinmez"},
                                    {"model", nullptr},
                                    {"adres", nullptr},
                                    {"anahtar", "x"}},
                               Json{{"f", "DEMO01"},
                                    {"saglayici", "ortak"},
                                    {"model", "yok-model"},
                                    {"adres", nullptr},
                                    {"anahtar", nullptr}}})
      QCOMPARE(durum("yz_saglayici_ayarla", yanlis), 400);
    QCOMPARE(alani(saglayici(), "saglayici"), Json("anthropic"));
    QCOMPARE(durum("yz_saglayici_ayarla", Json{{"f", "DEMO01"},
                                               {"saglayici", "ortak"},
                                               {"model", "gemini"},
                                               {"adres", nullptr},
                                               {"anahtar", nullptr}}),
             204);
    s = saglayici();
    QCOMPARE(alani(s, "saglayici"), Json("ortak"));
    QCOMPARE(alani(s, "ortak"), Json("gemini"));
    QCOMPARE(alani(s, "anahtarKayitli"), Json(false));
  }
};

QTEST_MAIN(TstDemoAsistanYazimlari)
#include "tst_demo_asistan_yazimlari.moc"
