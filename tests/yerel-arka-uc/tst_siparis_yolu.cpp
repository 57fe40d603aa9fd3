// The stand-in's order road: a saved order gets a fresh number, its lines
// and total, and shows on the board, the tables and the kitchen; ready,
// payment and sale change that state; a repeated "istemci_id" answers the
// first answer and writes nothing more; other arguments are another
// function, and a scenario without the road has none of it.
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

const char *kYolSenaryosu = R"({
  "agac": {"firmalar": {"R1": {"firmaAdi": "Lokanta"}}},
  "tablolar": {
    "siparisler": [{"firma": "R1", "id": 40, "durum": "masada", "masa": "M1", "masaId": 1, "zaman": 1000,
                    "kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120}], "toplam": 120},
                   {"firma": "R2", "id": 77, "durum": "masada", "zaman": 1000, "kalemler": [], "toplam": 5}],
    "masalar": [{"firma": "R1", "id": 1, "ad": "M1", "alan": "Salon"}, {"firma": "R1", "id": 2, "ad": "M2"}]
  },
  "siparis_yolu": {"ilk_siparis_no": 10, "ilk_satis_no": 500, "istasyonlar": {"R1": ["Izgara"]}},
  "rpc": {
    "firma_urunleri": {"cevap": [{"kategori": "Ana", "urunler": [
      {"id": 1, "ad": "Köfte", "fiyat": 120, "icerikler": [{"ad": "Boy", "tur": "tek", "secenekler": [{"ad": "Büyük", "fiyat": 30}]},
                                                         {"ad": "Soğan"}],
       "ekstralar": [{"ad": "Cacık", "fiyat": 15}]},
      {"id": 2, "ad": "Ayran", "fiyat": 25}]}]},
    "kasa_urunleri": {"arguman": {"f": "M9"}, "cevap": [{"id": 7, "ad": "Süt 1 L", "fiyat": 32.5, "barkod": "869"}]}
  }
})";

// The same business with its products kept as records: the catalogue in
// categories worked out from them, a product saved or deleted through the
// products page's procedures, no fixed product answers.
Json kayitliUrunSenaryosu() {
  Json s = json::ayristir(kYolSenaryosu);
  s["rpc"].erase("firma_urunleri");
  s["rpc"].erase("kasa_urunleri");
  s["kayitlar"] = json::ayristir(R"({"urunler": {"sona": true, "ilk": 100, "satirlar": {
    "R1": [{"id": 1, "ad": "Köfte", "kategori": "Ana", "fiyat": 120}],
    "M9": [{"id": 7, "ad": "Süt 1 L", "kategori": "Süt", "fiyat": 32.5, "barkod": "869"}]}}})");
  s["yordamlar"] = json::ayristir(R"({
    "firma_urunleri": {"gerekli": ["f"], "islem": "liste", "tur": "urunler",
                       "cevap": {"$gruplar": {"$liste": true}, "alan": "kategori", "liste": "urunler"}},
    "firma_urunu_kaydet": {"gerekli": ["f", "urun", "kategori", "ad", "fiyat", "aciklama", "aktif"],
                           "islem": "kaydet", "tur": "urunler", "anahtar": "urun", "bos": true},
    "firma_urunu_sil": {"gerekli": ["f", "urun"], "islem": "sil", "tur": "urunler", "anahtar": "urun"}})");
  return s;
}

}  // namespace

class TstSiparisYolu : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  HttpYaniti cagir(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde); }
  Json rpc(const QString &ad, const Json &govde) { return sunucu->rpcYaniti(ad, govde); }
  Json siparis(qint64 id) {
    const Json l = rpc(QStringLiteral("siparislerim"), Json{{"f", "R1"}});
    for (const Json &s : l)
      if (s.value("id", 0) == id) return s;
    return nullptr;
  }
  Json masa(qint64 id) {
    const Json c = rpc(QStringLiteral("masalarim"), Json{{"f", "R1"}});
    for (const Json &m : c["masalar"])
      if (m.value("id", 0) == id) return m;
    return nullptr;
  }
  QList<qint64> mutfaktakiler() {
    QList<qint64> l;
    const Json panel = rpc(QStringLiteral("mutfak_paneli"), Json{{"f", "R1"}, {"ist", nullptr}});
    for (const Json &s : panel["siparisler"]) l << s.value("id", qint64(0));
    return l;
  }
  Json yeniSiparis(const char *istemci, qint64 masaId) {
    return rpc(QStringLiteral("siparis_gir_tekil"),
               Json{{"istemci_id", istemci},
                    {"f", "R1"},
                    {"kalemler",
                     Json::parse(R"([{"urunId": 1, "adet": 2, "secim": {"Boy": "Büyük"}, "ekstra": ["Cacık"]},
                                                 {"urunId": 2, "adet": 1}])")},
                    {"musteri", Json{{"not", ""}}},
                    {"masa", masaId},
                    {"odeme", "Nakit"},
                    {"kaynak", "elle"},
                    {"yz", false},
                    {"teslim_ucreti", 0}});
  }

 private Q_SLOTS:
  void init() {
    if (!sunucu) sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kYolSenaryosu));
    QVERIFY(sunucu->calisiyor());
    sunucu->senaryoYukle(json::ayristir(kYolSenaryosu));
  }

  // A fresh number above every order, the catalogue's names and prices with
  // their surcharges; on the board first, on the table's bill, in the kitchen.
  void siparisGirilir() {
    const Json c = yeniSiparis("a-1", 2);
    const Json s = c["siparis"];
    QCOMPARE(s["id"], Json(78));
    QCOMPARE(s["durum"], Json("masada"));
    QCOMPARE(s["masa"], Json("M2"));
    QCOMPARE(s["kalemler"][0]["ad"], Json("Köfte"));
    QCOMPARE(s["kalemler"][0]["fiyat"], Json(165));
    QCOMPARE(s["toplam"], Json(355));
    QCOMPARE(rpc(QStringLiteral("siparislerim"), Json{{"f", "R1"}})[0]["id"], Json(78));
    QCOMPARE(masa(2)["hesap"]["toplam"], Json(355));
    QVERIFY(!masa(2).contains("firma"));
    QCOMPARE(mutfaktakiler(), (QList<qint64>{40, 78}));
    const Json panel = rpc(QStringLiteral("mutfak_paneli"), Json{{"f", "R1"}});
    QCOMPARE(panel["firmaAdi"], Json("Lokanta"));
    QCOMPARE(panel["istasyonlar"], Json::parse(R"(["Izgara"])"));
    QCOMPARE(panel["siparisler"][1]["kalemler"][0]["secim"], Json("Büyük"));
    QCOMPARE(panel["siparisler"][1]["kalemler"][0]["icerikler"], Json::parse(R"(["Soğan"])"));
  }

  // The replay of a call that went through: the first answer, no second order.
  void tekrarIlkCevabiVerir() {
    const Json ilk = yeniSiparis("a-2", 1);
    const Json ikinci = yeniSiparis("a-2", 1);
    QCOMPARE(ikinci, ilk);
    QCOMPARE(rpc(QStringLiteral("siparislerim"), Json{{"f", "R1"}}).size(), size_t(2));
    QCOMPARE(yeniSiparis("a-3", 1)["siparis"]["id"], Json(ilk["siparis"]["id"].get<qint64>() + 1));
  }

  // Ready in the kitchen and on the board; the whole table paid in two
  // parts closes it, and the paid orders leave the kitchen; the replay of
  // the payment answers the same, a second payment is refused.
  void hazirVeMasaKapanir() {
    const qint64 no = yeniSiparis("b-1", 1)["siparis"]["id"];
    Json panel = rpc(QStringLiteral("mutfak_paneli_hazir"),
                     Json{{"f", "R1"}, {"ist", nullptr}, {"siparis", no}, {"hazir", true}});
    QVERIFY(panel["siparisler"][1].contains("hazir"));
    QVERIFY(siparis(no).contains("hazirZamani"));
    QCOMPARE(
        cagir(QStringLiteral("siparis_hazir"), Json{{"f", "R1"}, {"siparis", no}, {"hazir", false}}).durum,
        204);
    QVERIFY(!siparis(no).contains("hazirZamani"));
    QCOMPARE(masa(1)["hesap"]["toplam"], Json(475));

    const Json odeme =
        Json{{"istemci_id", "o-1"},
             {"f", "R1"},
             {"siparis", no},
             {"masa_kapat", true},
             {"odemeler",
              Json::parse(R"([{"sekil": "Nakit", "tutar": 400}, {"sekil": "Kredi Kartı", "tutar": 75}])")},
             {"ekler", Json{{"sekil", ""}}}};
    const Json c = rpc(QStringLiteral("siparis_odeme_al_ayrintili_tekil"), odeme);
    QCOMPARE(c["odenen"], Json(475));
    QVERIFY(!masa(1).contains("hesap"));
    QCOMPARE(siparis(40)["odeme"], Json("Nakit + Kredi Kartı"));
    QVERIFY(siparis(no).contains("odendi"));
    QVERIFY(mutfaktakiler().isEmpty());
    QCOMPARE(rpc(QStringLiteral("siparis_odeme_al_ayrintili_tekil"), odeme), c);
    Json yeniden = odeme;
    yeniden["istemci_id"] = "o-2";
    const HttpYaniti red = cagir(QStringLiteral("siparis_odeme_al_ayrintili_tekil"), yeniden);
    QCOMPARE(red.durum, 400);
    QCOMPARE(red.json()["message"], Json("SIPARIS: Sipariş zaten ödenmiş."));
    // Undone, the table's bill is open again.
    QCOMPARE(cagir(QStringLiteral("siparis_odeme_geri_al"), Json{{"f", "R1"}, {"siparis", no}}).durum, 204);
    QCOMPARE(masa(1)["hesap"]["toplam"], Json(355));
    // Without the queue's client id the same payment is taken as well.
    Json duz = odeme;
    duz.erase("istemci_id");
    QCOMPARE(cagir(QStringLiteral("siparis_odeme_al_ayrintili"), duz).durum, 200);
    QVERIFY(siparis(no).contains("odendi"));
  }

  // A table paid line by line: the bill holds the lines of its unpaid
  // orders, oldest first; a payment takes the pieces paid off the bill and
  // the table's total; a stale or excess choice pays nothing; the last
  // payment pays every order and closes the table.
  void masaKalemKalemOdenir() {
    const qint64 no = yeniSiparis("k-1", 1)["siparis"]["id"];
    Json hesap = rpc(QStringLiteral("masa_acik_hesap"), Json{{"f", "R1"}, {"masa", 1}});
    QCOMPARE(hesap["id"], Json(7001));
    QCOMPARE(hesap["kalemler"], Json::parse(R"([{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120},
                                                 {"urunId": 1, "ad": "Köfte", "adet": 2, "fiyat": 165},
                                                 {"urunId": 2, "ad": "Ayran", "adet": 1, "fiyat": 25}])"));
    QVERIFY(rpc(QStringLiteral("masa_acik_hesap"), Json{{"f", "R1"}, {"masa", 2}}).is_null());
    const auto ode = [this](const char *secilen) {
      return cagir(QStringLiteral("masa_kalem_ode"),
                   Json{{"f", "R1"}, {"hesap", 7001}, {"secilen", Json::parse(secilen)}, {"sekil", "Nakit"}});
    };
    // Refused whole: too many pieces, another product at the position, a position past the end.
    for (const char *yanlis :
         {R"([{"i": 1, "urunId": 1, "adet": 3}])", R"([{"i": 2, "urunId": 1, "adet": 1}])",
          R"([{"i": 0, "urunId": 1, "adet": 1}, {"i": 3, "urunId": 2, "adet": 1}])"}) {
      const HttpYaniti red = ode(yanlis);
      QCOMPARE(red.durum, 400);
    }
    QCOMPARE(rpc(QStringLiteral("masa_acik_hesap"), Json{{"f", "R1"}, {"masa", 1}}), hesap);

    // The old order's Köfte and one of the two new: the old order is paid.
    Json c = ode(R"([{"i": 0, "urunId": 1, "adet": 1}, {"i": 1, "urunId": 1, "adet": 1}])").json();
    QCOMPARE(c["odenen"], Json(285));
    QCOMPARE(c["kapandi"], Json(false));
    QCOMPARE(c["hesap"], Json(7001));
    QCOMPARE(c["kalemler"], Json::parse(R"([{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 165},
                                             {"urunId": 2, "ad": "Ayran", "adet": 1, "fiyat": 25}])"));
    QCOMPARE(rpc(QStringLiteral("masa_acik_hesap"), Json{{"f", "R1"}, {"masa", 1}})["kalemler"],
             c["kalemler"]);
    QCOMPARE(siparis(40)["odeme"], Json("Nakit"));
    QVERIFY(!siparis(no).contains("odendi"));
    QCOMPARE(masa(1)["hesap"]["toplam"], Json(190));

    // The rest: the table closes.
    c = ode(R"([{"i": 0, "urunId": 1, "adet": 1}, {"i": 1, "urunId": 2, "adet": 1}])").json();
    QCOMPARE(c["odenen"], Json(190));
    QCOMPARE(c["kapandi"], Json(true));
    QVERIFY(!c.contains("kalemler"));
    QVERIFY(siparis(no).contains("odendi"));
    QVERIFY(!masa(1).contains("hesap"));
    QVERIFY(rpc(QStringLiteral("masa_acik_hesap"), Json{{"f", "R1"}, {"masa", 1}}).is_null());
    QCOMPARE(ode(R"([{"i": 0, "urunId": 1, "adet": 1}])").durum, 400);
  }

  // The table panel's writes, one after another from the same start (the
  // table M1 holds order 40, one Köfte): the last one answers the plan with
  // the table's open bill as "masalarim" gives it (its id, total and open
  // lines) and the closed bills kept; a refused write changes nothing.
  void masaPaneliYazar_data() {
    QTest::addColumn<QString>("adimlar");  // [[procedure, body without "f"], …]
    QTest::addColumn<int>("durum");        // of the last step
    QTest::addColumn<QString>("hata");
    QTest::addColumn<qint64>("masa");
    QTest::addColumn<QString>("hesap");  // the table's bill without "acilis", null when it is free
    QTest::addColumn<QString>("kapananlar");
    const QString koftesi =
        R"({"id": 7001, "toplam": 120, "kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120}]})";
    QTest::newRow("sipariş masaya")
        << R"([["masa_siparisi", {"masa": 1, "kalemler": [{"urunId": 2, "adet": 2}]}]])" << 200 << ""
        << qint64(1) << R"({"id": 7001, "toplam": 170, "kalemler": [
                                          {"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120},
                                          {"urunId": 2, "ad": "Ayran", "adet": 2, "fiyat": 25}]})"
        << "[]";
    QTest::newRow("boş masaya sipariş")
        << R"([["masa_siparisi", {"masa": 2, "kalemler": [{"urunId": 1, "adet": 1}]}]])" << 200 << ""
        << qint64(2)
        << R"({"id": 7002, "toplam": 120, "kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120}]})"
        << "[]";
    QTest::newRow("bilinmeyen ürün")
        << R"([["masa_siparisi", {"masa": 1, "kalemler": [{"urunId": 2, "adet": 1}, {"urunId": 99, "adet": 1}]}]])"
        << 400 << "SIPARIS: Ürün bulunamadı (99)." << qint64(1) << koftesi << "[]";
    QTest::newRow("ürünsüz sipariş") << R"([["masa_siparisi", {"masa": 1, "kalemler": []}]])" << 400
                                     << "SIPARIS: Siparişte ürün yok." << qint64(1) << koftesi << "[]";
    QTest::newRow("olmayan masa")
        << R"([["masa_siparisi", {"masa": 9, "kalemler": [{"urunId": 1, "adet": 1}]}]])" << 400
        << "SIPARIS: Masa bulunamadı." << qint64(1) << koftesi << "[]";
    QTest::newRow("kalem silinir")
        << R"([["masa_siparisi", {"masa": 1, "kalemler": [{"urunId": 2, "adet": 2}]}],
               ["masa_kalemi_sil", {"hesap": 7001, "sira": 0}]])"
        << 200 << "" << qint64(1)
        << R"({"id": 7001, "toplam": 50, "kalemler": [{"urunId": 2, "ad": "Ayran", "adet": 2, "fiyat": 25}]})"
        << "[]";
    QTest::newRow("son kalem silinince masa boşalır")
        << R"([["masa_kalemi_sil", {"hesap": 7001, "sira": 0}]])" << 200 << "" << qint64(1) << "null"
        << "[]";
    QTest::newRow("olmayan sıra") << R"([["masa_kalemi_sil", {"hesap": 7001, "sira": 1}]])" << 400
                                  << "SIPARIS: Kalem bulunamadı." << qint64(1) << koftesi << "[]";
    QTest::newRow("boş masanın hesabı")
        << R"([["masa_kalemi_sil", {"hesap": 7002, "sira": 0}]])" << 400
        << "SIPARIS: Masanın açık hesabı yok." << qint64(1) << koftesi << "[]";
    QTest::newRow("nakit kapanır")
        << R"([["masa_siparisi", {"masa": 1, "kalemler": [{"urunId": 1, "adet": 1}, {"urunId": 2, "adet": 1}]}],
               ["masa_hesabi_kapat", {"hesap": 7001, "odeme": "Nakit"}]])"
        << 200 << "" << qint64(1) << "null"
        << R"([{"id": 1, "masa": "M1", "alan": "Salon", "acilis": 1000, "toplam": 265, "odeme": "Nakit",
               "kalemler": [{"adet": 2, "ad": "Köfte"}, {"adet": 1, "ad": "Ayran"}], "firma": "R1"}])";
    QTest::newRow("ödeme şekli yok") << R"([["masa_hesabi_kapat", {"hesap": 7001, "odeme": " "}]])" << 400
                                     << "SIPARIS: Ödeme şekli gerekli." << qint64(1) << koftesi << "[]";
    QTest::newRow("boş masa kapanmaz")
        << R"([["masa_hesabi_kapat", {"hesap": 7002, "odeme": "Kart"}]])" << 400
        << "SIPARIS: Masanın açık hesabı yok." << qint64(1) << koftesi << "[]";
  }
  void masaPaneliYazar() {
    QFETCH(QString, adimlar);
    QFETCH(int, durum);
    QFETCH(QString, hata);
    QFETCH(qint64, masa);
    QFETCH(QString, hesap);
    QFETCH(QString, kapananlar);
    Json senaryo = json::ayristir(kYolSenaryosu);
    senaryo["yordamlar"] = json::ayristir(R"({"masa_plani_oku": {"gerekli": ["f"], "islem": "cevap",
        "cevap": {"masalar": {"$yordam": "masalarim", "alan": "masalar"}}}})");
    sunucu->senaryoYukle(senaryo);
    HttpYaniti y;
    for (const Json &adim : json::ayristir(adimlar.toUtf8())) {
      Json govde = adim[1];
      govde["f"] = "R1";
      y = cagir(json::metin(adim[0]), govde);
    }
    QCOMPARE(y.durum, durum);
    const auto masaHesabi = [masa](const Json &masalar) {
      for (const Json &m : masalar)
        if (m.value("id", 0) == masa) {
          Json h = m.contains("hesap") ? m["hesap"] : Json();
          if (h.is_object()) {
            if (!h["acilis"].is_number()) return Json("acilis yok");
            h.erase("acilis");
          }
          return h;
        }
      return Json("masa yok");
    };
    if (!hata.isEmpty()) {
      QCOMPARE(json::metin(y.json()["message"]), hata);
    } else {
      // The answer is the plan as the page reads it, with the bill changed.
      QCOMPARE(masaHesabi(y.json()["masalar"]), json::ayristir(hesap.toUtf8()));
    }
    QCOMPARE(masaHesabi(rpc(QStringLiteral("masalarim"), Json{{"f", "R1"}})["masalar"]),
             json::ayristir(hesap.toUtf8()));
    Json kapanan = sunucu->denetim("GET", QStringLiteral("tablo?ad=masa_kapananlar"));
    for (Json &k : kapanan) {
      QVERIFY(k["kapanis"].is_number());
      k.erase("kapanis");
    }
    QCOMPARE(kapanan, json::ayristir(kapananlar.toUtf8()));
  }

  // An order's open kitchen warnings name its missing lines: out of the bill
  // they go and the warnings are resolved; out of sale also takes those
  // products off sale. Without an open warning naming lines nothing changes.
  void mutfakEksigiCikar_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<qint64>("siparis");
    QTest::addColumn<bool>("cozulmus");  // the warning was resolved before
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QStringList>("kalanlar");
    QTest::addColumn<int>("toplam");
    QTest::addColumn<bool>("ayranSatista");
    QTest::newRow("fişten çıkar") << "mutfak_eksik_cikar" << qint64(41) << false << "" << QStringList{"Köfte"}
                                  << 120 << true;
    QTest::newRow("satıştan çıkar") << "mutfak_eksik_satistan_cikar" << qint64(41) << false << ""
                                    << QStringList{"Köfte"} << 120 << false;
    QTest::newRow("çözülmüş uyarı") << "mutfak_eksik_cikar" << qint64(41) << true
                                    << "MUTFAK: Eksik kalem yok." << QStringList{"Köfte", "Ayran"} << 170
                                    << true;
    QTest::newRow("bilinmeyen sipariş")
        << "mutfak_eksik_satistan_cikar" << qint64(999) << false << "SIPARIS: Sipariş bulunamadı."
        << QStringList{"Köfte", "Ayran"} << 170 << true;
  }
  void mutfakEksigiCikar() {
    QFETCH(QString, yordam);
    QFETCH(qint64, siparis);
    QFETCH(bool, cozulmus);
    QFETCH(QString, hata);
    QFETCH(QStringList, kalanlar);
    QFETCH(int, toplam);
    QFETCH(bool, ayranSatista);
    Json senaryo = kayitliUrunSenaryosu();
    senaryo["kayitlar"]["urunler"]["satirlar"]["R1"][0]["aktif"] = true;
    senaryo["kayitlar"]["urunler"]["satirlar"]["R1"].push_back(
        Json::parse(R"({"id": 2, "ad": "Ayran", "kategori": "İçecek", "fiyat": 25, "aktif": true})"));
    Json uyari = Json::parse(R"({"id": "u1", "zaman": 900, "nedenler": ["Ayran kalmadı"], "kalemler": [1]})");
    if (cozulmus) uyari["cozuldu"] = 950;
    Json s41 = Json::parse(R"({"firma": "R1", "id": 41, "durum": "masada", "masa": "M2", "masaId": 2,
        "zaman": 900, "toplam": 170, "kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 1, "fiyat": 120},
                                                 {"urunId": 2, "ad": "Ayran", "adet": 2, "fiyat": 25}]})");
    s41["mutfakUyarilari"] = Json::array({uyari});
    senaryo["tablolar"]["siparisler"].push_back(s41);
    sunucu->senaryoYukle(senaryo);

    const HttpYaniti y = cagir(yordam, Json{{"f", "R1"}, {"siparis", siparis}});
    if (hata.isEmpty()) {
      QCOMPARE(y.durum, 204);
    } else {
      QCOMPARE(y.durum, 400);
      QCOMPARE(json::metin(y.json()["message"]), hata);
    }
    const Json s = this->siparis(41);
    QStringList adlar;
    for (const Json &k : s["kalemler"]) adlar << json::metin(k["ad"]);
    QCOMPARE(adlar, kalanlar);
    QCOMPARE(s["toplam"], Json(toplam));
    QCOMPARE(masa(2)["hesap"]["toplam"], Json(toplam));
    QCOMPARE(s["mutfakUyarilari"][0].contains("cozuldu"), cozulmus || hata.isEmpty());
    for (const Json &u : sunucu->denetim("GET", QStringLiteral("tablo?ad=urunler")))
      if (u["firma"] == "R1") QCOMPARE(u["aktif"], Json(u["id"] == 2 ? ayranSatista : true));
  }

  // A counter sale: numbered from the first sale number, priced from the
  // shop's products; its replay the same sale; an unknown product refused.
  void kasaSatisi() {
    const Json istek = Json{
        {"istemci_id", "k-1"}, {"f", "M9"},       {"kalemler", Json::parse(R"([{"urunId": 7, "adet": 2}])")},
        {"odeme", "Nakit"},    {"ek_ucret", 0.0}, {"telefon", nullptr}};
    const Json satis = rpc(QStringLiteral("kasa_satisi_tekil"), istek);
    QCOMPARE(satis["id"], Json(500));
    QCOMPARE(satis["toplam"], Json(65));
    QCOMPARE(satis["kalemler"][0]["ad"], Json("Süt 1 L"));
    QCOMPARE(rpc(QStringLiteral("kasa_satisi_tekil"), istek), satis);
    Json baska = istek;
    baska["istemci_id"] = "k-2";
    baska["kalemler"] = Json::parse(R"([{"urunId": 99, "adet": 1}])");
    QCOMPARE(cagir(QStringLiteral("kasa_satisi_tekil"), baska).durum, 400);
    QCOMPARE(sunucu->denetim("GET", QStringLiteral("tablo?ad=kasa_satislari")).size(), size_t(1));
  }

  // Lines priced from the products the business keeps: a product saved on
  // the products page sells at its price in an order, at the counter and in
  // a return; a changed price is the next line's; a deleted product is
  // refused and writes nothing.
  void kayitliUrunlerdenFiyatlanir_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("tablo");
    QTest::addColumn<QString>("ek");
    QTest::addColumn<QString>("yanitAlani");  // where the answer has the lines and total ("" itself)
    QTest::newRow("sipariş") << "R1"
                             << "siparis_gir_tekil"
                             << "siparisler"
                             << R"({"masa": 2, "odeme": "Nakit", "kaynak": "elle"})"
                             << "siparis";
    QTest::newRow("kasa satışı") << "M9"
                                 << "kasa_satisi_tekil"
                                 << "kasa_satislari"
                                 << R"({"odeme": "Kart", "ek_ucret": 0})"
                                 << "";
    QTest::newRow("kasa iadesi") << "M9"
                                 << "kasa_iadesi"
                                 << "kasa_iadeleri"
                                 << R"({"odeme": "Nakit"})"
                                 << "";
  }
  void kayitliUrunlerdenFiyatlanir() {
    QFETCH(QString, firma);
    QFETCH(QString, yordam);
    QFETCH(QString, tablo);
    QFETCH(QString, ek);
    QFETCH(QString, yanitAlani);
    sunucu->senaryoYukle(kayitliUrunSenaryosu());
    const std::string f = firma.toStdString();
    const auto kaydet = [&](const Json &urun, double fiyat) {
      return cagir(QStringLiteral("firma_urunu_kaydet"), Json{{"f", f},
                                                              {"urun", urun},
                                                              {"kategori", "İçecek"},
                                                              {"ad", "Şalgam"},
                                                              {"fiyat", fiyat},
                                                              {"aciklama", ""},
                                                              {"aktif", true}})
          .durum;
    };
    QCOMPARE(kaydet(nullptr, 40), 204);
    // The new product in its category of the catalogue, with its key.
    const Json gruplar = rpc(QStringLiteral("firma_urunleri"), Json{{"f", f}});
    QCOMPARE(gruplar.size(), size_t(2));
    QCOMPARE(gruplar[1]["kategori"], Json("İçecek"));
    const Json id = gruplar[1]["urunler"][0]["id"];
    QCOMPARE(id, Json(100));
    int no = 0;
    const auto sat = [&]() {
      Json g = json::ayristir(ek.toUtf8());
      g["f"] = f;
      g["kalemler"] = Json::array({Json{{"urunId", id}, {"adet", 2}}});
      if (yordam.endsWith(QLatin1String("_tekil")))
        g["istemci_id"] = QStringLiteral("u-%1").arg(++no).toStdString();
      return cagir(yordam, g);
    };
    const auto satirSayisi = [&] {
      return sunucu->denetim("GET", QStringLiteral("tablo?ad=") + tablo).size();
    };
    const size_t once = satirSayisi();

    HttpYaniti y = sat();
    QCOMPARE(y.durum, 200);
    Json c = yanitAlani.isEmpty() ? y.json() : y.json()[yanitAlani.toStdString()];
    QCOMPARE(c["kalemler"][0]["ad"], Json("Şalgam"));
    QCOMPARE(c["kalemler"][0]["fiyat"], Json(40));
    QCOMPARE(c["toplam"], Json(80));

    QCOMPARE(kaydet(id, 42.5), 204);
    y = sat();
    QCOMPARE(y.durum, 200);
    c = yanitAlani.isEmpty() ? y.json() : y.json()[yanitAlani.toStdString()];
    QCOMPARE(c["toplam"], Json(85));
    QCOMPARE(satirSayisi(), once + 2);

    QCOMPARE(cagir(QStringLiteral("firma_urunu_sil"), Json{{"f", f}, {"urun", id}}).durum, 204);
    y = sat();
    QCOMPARE(y.durum, 400);
    QVERIFY2(json::metin(y.json()["message"]).contains(QStringLiteral("Ürün bulunamadı (100)")),
             y.govde.constData());
    QCOMPARE(satirSayisi(), once + 2);
  }

  // A return at the counter: numbered, kept for its business with the time,
  // the lines named and priced and the amount paid back; what is wrong with
  // it is refused whole and keeps nothing.
  void kasaIadesi_data() {
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("hata");  // empty: goes through
    QTest::newRow("iki süt") << R"({"f": "M9", "kalemler": [{"urunId": 7, "adet": 2}], "odeme": "Kart"})"
                             << QString();
    QTest::newRow("bilinmeyen ürün")
        << R"({"f": "M9", "kalemler": [{"urunId": 7, "adet": 1}, {"urunId": 99, "adet": 1}], "odeme": "Nakit"})"
        << "KASA: Ürün bulunamadı (99).";
    QTest::newRow("sıfır adet") << R"({"f": "M9", "kalemler": [{"urunId": 7, "adet": 0}], "odeme": "Nakit"})"
                                << "KASA: Adet sıfırdan büyük olmalı.";
    QTest::newRow("boş") << R"({"f": "M9", "kalemler": [], "odeme": "Nakit"})"
                         << "KASA: İade edilecek ürün yok.";
    QTest::newRow("ödeme şekli yok") << R"({"f": "M9", "kalemler": [{"urunId": 7, "adet": 1}], "odeme": " "})"
                                     << "KASA: Ödeme şekli gerekli.";
  }
  void kasaIadesi() {
    QFETCH(QString, govde);
    QFETCH(QString, hata);
    const HttpYaniti y = cagir(QStringLiteral("kasa_iadesi"), json::ayristir(govde.toUtf8()));
    const Json kayitlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=kasa_iadeleri"));
    if (!hata.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QCOMPARE(json::metin(y.json()["message"]), hata);
      QVERIFY(kayitlar.empty());
      return;
    }
    QCOMPARE(y.durum, 200);
    const Json c = y.json();
    QCOMPARE(c["id"], Json(1));
    QVERIFY(c["zaman"].is_number());
    QCOMPARE(c["kalemler"], Json::parse(R"([{"urunId": 7, "ad": "Süt 1 L", "adet": 2, "fiyat": 32.5}])"));
    QCOMPARE(c["toplam"], Json(65));
    QCOMPARE(c["odeme"], Json("Kart"));
    QCOMPARE(kayitlar.size(), size_t(1));
    QCOMPARE(kayitlar[0]["firma"], Json("M9"));
    QCOMPARE(kayitlar[0]["toplam"], Json(65));
  }

  // Arguments of another function, and a scenario without the road: the
  // schema-cache answer, as before.
  void baskaFonksiyon() {
    QCOMPARE(cagir(QStringLiteral("siparislerim"), Json{{"f", "R1"}, {"x", 1}}).json()["code"],
             Json("PGRST202"));
    QCOMPARE(cagir(QStringLiteral("siparis_gir_tekil"), Json{{"f", "R1"}, {"kalemler", Json::array()}}).durum,
             404);
    Json yolsuz = json::ayristir(kYolSenaryosu);
    yolsuz.erase("siparis_yolu");
    sunucu->senaryoYukle(yolsuz);
    QCOMPARE(cagir(QStringLiteral("siparislerim"), Json{{"f", "R1"}}).durum, 404);
  }
};

QTEST_MAIN(TstSiparisYolu)
#include "tst_siparis_yolu.moc"
