// The tree store against the stand-in: the digest cache, writes, edge
// function errors, address coordinates, storage and the device header.
#include <QTest>
#include <stdexcept>

#include "platform/hatalar.h"
#include "tst_oturum_ortam.h"
#include "zemvar/agac.h"
#include "zemvar/anahtar.h"

namespace {

Json agacSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [
      {"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test", "sifre": "dogru1", "app_metadata": {}}
    ],
    "agac": {"firmalar": {"F1": {"havuz": {
      "p1": {"kuryeTel": "555", "zaman": 100},
      "p2": {"kuryeTel": "556", "zaman": 200}
    }}}},
    "tablolar": {"adres_konumlari": [
      {"anahtar": "a1", "lat": 41.5, "lng": 29},
      {"anahtar": "a2", "lat": "41", "lng": 29}
    ]},
    "fonksiyonlar": {
      "islem": [
        {"arguman": {"tur": "metin"}, "durum": 400, "cevap": {"hata": "Yetkiniz yok."}},
        {"arguman": {"tur": "sayi"}, "durum": 400, "cevap": {"hata": 5}},
        {"arguman": {"tur": "bos"}, "durum": 400, "cevap": {"hata": null}},
        {"arguman": {"tur": "yok"}, "durum": 500, "cevap": {"baska": 1}},
        {"arguman": {"tur": "duz"}, "durum": 502, "cevap": "bad gateway"},
        {"cevap": {"sonuc": 7}}
      ]
    },
    "depolar": [{"ad": "urun-gorselleri", "acik": true}]
  })");
}

// Written without outer slashes, the form in which paths go out, so it can be compared directly
// with the "yol" of a recorded request.
const QString kHavuz = QStringLiteral("firmalar/F1/havuz");

}  // namespace

class AgacTesti : public QObject {
  Q_OBJECT
  OturumOrtami o;

  // Recorded reads in order of arrival. The indexes used below count from the clearing at the end
  // of init(), so r[0] is the first read of the running test.
  Json okumalar() { return o.arka->isteklerYolu(QStringLiteral("/rpc/yoldan_oku_ozetli")); }
  // Sets a fixed answer for the read procedure. No argument is named, so the answer does not
  // depend on the path that is read.
  void okumaCevabi(const Json &cevap) {
    Json t = Json::object();
    t["tur"] = "rpc";
    t["ad"] = "yoldan_oku_ozetli";
    t["cevap"] = cevap;
    o.arka->cevapAyarla(t);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(o.kur(agacSenaryosu())); }
  // The order matters. The copies are static and would outlive a test, so the first read of the
  // next one could send an old digest. The requests are cleared last, so that nothing sent while
  // signing in is counted.
  void init() {
    o.sifirla();
    Agac::kopyalariSil();
    o.giris("ali@velnora.test", "dogru1");
    o.arka->istekleriTemizle();
  }

  // Slashes are stripped at the two ends and kept inside: "/a//b/" becomes "a//b". A path of
  // slashes alone becomes empty.
  void temizYol_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("temiz");
    QTest::newRow("uclar") << "///a/b//"
                           << "a/b";
    QTest::newRow("ic-cift-kalir") << "/a//b/"
                                   << "a//b";
    QTest::newRow("temiz") << "a"
                           << "a";
    QTest::newRow("hep-egik") << "///"
                              << "";
  }
  void temizYol() {
    QFETCH(QString, yol);
    QFETCH(QString, temiz);
    QCOMPARE(Agac::_temiz(yol), temiz);
  }

  // Two spellings of one path share one copy. The first read has no digest to send; the second
  // sends the stored one and must give the same value.
  void ayniYolOzetiGonderir() {
    const Json ilk = bekle(Agac::oku(QStringLiteral("/") + kHavuz + QStringLiteral("/")));
    QVERIFY(ilk.is_object() && ilk.contains("p1"));
    // The key is built from the clean path and a null query. What comes back may be empty;
    // otherwise it holds the value first and its digest second.
    const auto kopya = Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr));
    QVERIFY(kopya);
    QVERIFY(!kopya->second.isEmpty());

    const Json ikinci = bekle(Agac::oku(kHavuz));
    JSON_ESIT(ikinci, ilk);
    const Json r = okumalar();
    QCOMPARE(r.size(), size_t(2));
    JSON_ESIT(r[0]["govde"]["yol"], Json(json::ss(kHavuz)));
    JSON_ESIT(r[1]["govde"]["yol"], Json(json::ss(kHavuz)));
    QVERIFY(r[0]["govde"]["ozet"].is_null());
    // The copy was fetched before the second read, so this compares the digest sent with the one
    // stored by the first read.
    JSON_ESIT(r[1]["govde"]["ozet"], Json(json::ss(kopya->second)));
    QCOMPARE(baslikDegeri(r[0], "x-cihaz"), Cihaz_kimligi());
  }

  // A filtered read is kept apart from the whole path, since its value is a subset: here p1
  // without p2.
  void sorguluOkumaAyriKopyadir() {
    bekle(Agac::oku(kHavuz));
    Json sorgu = Json::object();
    sorgu["alan"] = "kuryeTel";
    sorgu["esit"] = "555";
    const Json suzulen = bekle(Agac::oku(kHavuz, sorgu));
    QVERIFY(suzulen.is_object() && suzulen.contains("p1") && !suzulen.contains("p2"));
    const Json r = okumalar();
    // The whole path was read just before, yet its digest must not go out with the query: it
    // describes a different value.
    QVERIFY(r[1]["govde"]["ozet"].is_null());
    JSON_ESIT(r[1]["govde"]["sorgu"], sorgu);
    QVERIFY(Agac::_kopyaAnahtari(kHavuz, sorgu) != Agac::_kopyaAnahtari(kHavuz, nullptr));
    QVERIFY(Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, sorgu)));
    // Same query, entries in the same order: the same entry, so its digest goes out.
    Json ayni = Json::object();
    ayni["alan"] = "kuryeTel";
    ayni["esit"] = "555";
    bekle(Agac::oku(kHavuz, ayni));
    QVERIFY(okumalar()[2]["govde"]["ozet"].is_string());
  }

  // The answer says "unchanged" although init() has dropped the copies. There is no value to fall
  // back on, so the read gives null instead of failing.
  void ayniAmaKopyaYoksaBos() {
    okumaCevabi(Json::parse(R"({"ayni": true, "ozet": "z"})"));
    QVERIFY(bekle(Agac::oku(QStringLiteral("x/y"))).is_null());
  }

  // Data that comes without a digest reaches the caller but is not stored. The copy keeps its old
  // value together with its old digest; replacing just one of them would let a later "unchanged"
  // answer bring back the wrong value.
  void ozetsizVeriEskiKopyayiKorur() {
    const Json ilk = bekle(Agac::oku(kHavuz));
    const auto once = Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr));
    okumaCevabi(Json::parse(R"({"ayni": false, "veri": {"yeni": 1}})"));
    JSON_ESIT(bekle(Agac::oku(kHavuz)), Json::parse(R"({"yeni": 1})"));
    const auto sonra = Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr));
    QVERIFY(sonra);
    JSON_ESIT(sonra->first, ilk);
    QCOMPARE(sonra->second, once->second);
  }

  // A null answer is a valid empty result, while a bare number is an error. Neither may leave a
  // copy behind.
  void bosVeGecersizCevap() {
    okumaCevabi(nullptr);
    QVERIFY(bekle(Agac::oku(kHavuz)).is_null());
    QVERIFY(!Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr)));
    o.arka->senaryoYukle(o.senaryo);
    okumaCevabi(5);
    QVERIFY(hataYakala<VeritabaniHatasi>(Agac::oku(kHavuz)));
    QVERIFY(!Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr)));
  }

  // The second read shows that a digest was being sent, so the null in the third comes from the
  // sign-out. It holds even though the same user signs in again.
  void cikistanSonraOzetGitmez() {
    bekle(Agac::oku(kHavuz));
    bekle(Agac::oku(kHavuz));
    QVERIFY(okumalar()[1]["govde"]["ozet"].is_string());
    bekle(Oturum::cikis());
    o.giris("ali@velnora.test", "dogru1");
    bekle(Agac::oku(kHavuz));
    QVERIFY(okumalar()[2]["govde"]["ozet"].is_null());
  }

  void silmedenOnceBaslayanOkumaKopyaYazmaz() {
    // Set before the read starts, so that this read is the one delayed. The 300 ms leave time to
    // delete the copies while the answer is still held back.
    o.arka->aksaklik({{"gecikme_ms", 300}, {"adet", 1}});
    const size_t once = okumalar().size();
    auto is = Agac::oku(kHavuz);
    // The stand-in records the read when it arrives and holds its answer back.
    QVERIFY(bekleKosul([&] { return okumalar().size() > once; }));
    // From here on the running read is out of date: its caller still gets the value, but storing
    // it would bring back a copy that was just deleted.
    Agac::kopyalariSil();
    const Json veri = bekle(std::move(is));
    QVERIFY(veri.is_object());
    QVERIFY(!Agac::_kopya(Agac::_kopyaAnahtari(kHavuz, nullptr)));
  }

  // The whole object travels as a single step in one request. Its paths are cleaned on the way,
  // and a null value removes the node.
  void yazNullSiler() {
    Json adim = Json::object();
    adim["/firmalar/F1/havuz/p1/"] = nullptr;
    adim["firmalar/F1/havuz/p3"] = {{"kuryeTel", "557"}};
    bekle(Agac::yaz(adim));
    const Json w = o.arka->isteklerYolu(QStringLiteral("/rpc/web_yaz"));
    QCOMPARE(w.size(), size_t(1));
    JSON_ESIT(
        w[0]["govde"],
        Json::parse(
            R"({"adimlar":[{"firmalar/F1/havuz/p1":null,"firmalar/F1/havuz/p3":{"kuryeTel":"557"}}]})"));
    QVERIFY(o.arka->denetim("GET", QStringLiteral("agac?yol=firmalar/F1/havuz/p1")).is_null());
    JSON_ESIT(o.arka->denetim("GET", QStringLiteral("agac?yol=firmalar/F1/havuz/p3/kuryeTel")), Json("557"));
    // The read cache is left alone; the next read's digest brings the change.
    const Json okunan = bekle(Agac::oku(kHavuz));
    QVERIFY(!okunan.contains("p1"));
  }

  // Both steps go in one request and keep their order. The first sets x/k to a=1 and b=2, the
  // second removes a, which leaves b=2; in reverse order both would remain.
  void yazAdimlarSirayla() {
    Json adimlar = Json::array();
    adimlar.push_back({{"/x/k/", {{"a", 1}, {"b", 2}}}});
    adimlar.push_back({{"x/k/a", nullptr}});
    bekle(Agac::yazAdimlar(adimlar));
    const Json w = o.arka->isteklerYolu(QStringLiteral("/rpc/web_yaz"));
    QCOMPARE(w.size(), size_t(1));
    JSON_ESIT(w[0]["govde"], Json::parse(R"({"adimlar":[{"x/k":{"a":1,"b":2}},{"x/k/a":null}]})"));
    JSON_ESIT(o.arka->denetim("GET", QStringLiteral("agac?yol=x/k")), Json::parse(R"({"b":2})"));
  }

  // The message comes from "hata" when it is text or a number, so 5 becomes "5". A null, a missing
  // key or a body that is not a map gives the general sentence, whatever the status.
  void fonksiyonHatalari_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("metin");
    const QString genel = QStringLiteral("Sunucuya ulaşılamadı, tekrar deneyin.");
    QTest::newRow("hata-metni") << "metin"
                                << "Yetkiniz yok.";
    QTest::newRow("hata-sayi") << "sayi"
                               << "5";
    QTest::newRow("hata-null") << "bos" << genel;
    QTest::newRow("hata-anahtari-yok") << "yok" << genel;
    QTest::newRow("harita-degil") << "duz" << genel;
  }
  void fonksiyonHatalari() {
    QFETCH(QString, tur);
    QFETCH(QString, metin);
    Json govde = Json::object();
    govde["tur"] = json::ss(tur);
    auto h = hataYakala<std::runtime_error>(Agac::fonksiyon(QStringLiteral("islem"), govde));
    QVERIFY(h);
    QCOMPARE(QString::fromUtf8(h->what()), metin);
  }

  // The third argument becomes the query string, while the call remains a POST. Function calls
  // carry no device header, unlike the tree reads and the address lookup.
  void fonksiyonVeriDoner() {
    JSON_ESIT(bekle(Agac::fonksiyon(QStringLiteral("islem"), Json::object(),
                                    {{QStringLiteral("f"), QStringLiteral("F1")}})),
              Json::parse(R"({"sonuc":7})"));
    const Json f = o.arka->isteklerYolu(QStringLiteral("/functions/v1/islem"));
    QCOMPARE(json::metin(f[0]["yontem"]), QStringLiteral("POST"));
    QVERIFY(json::metin(f[0]["sorgu"]).contains(QLatin1String("f=F1")));
    QVERIFY(!baslikVar(f[0], "x-cihaz"));
  }

  void adresKonumu_data() {
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<bool>("var");
    QTest::newRow("sayilar") << "a1" << true;
    QTest::newRow("metin-enlem") << "a2" << false;
    QTest::newRow("satir-yok") << "a3" << false;
  }
  // A latitude stored as the text "41" is not converted: the result is empty, just as for a
  // missing row, and neither case throws. The longitude 29 is a whole number in the data and is
  // still accepted.
  void adresKonumu() {
    QFETCH(QString, anahtar);
    QFETCH(bool, var);
    const auto k = bekle(Agac::adresKonumu(anahtar));
    QCOMPARE(bool(k), var);
    if (k) {
      QCOMPARE(k->lat, 41.5);
      QCOMPARE(k->lng, 29.0);
    }
    const Json t = o.arka->isteklerYolu(QStringLiteral("/rest/v1/adres_konumlari"));
    QCOMPARE(t.size(), size_t(1));
    const QString sorgu = json::metin(t[0]["sorgu"]);
    QVERIFY2(sorgu.contains(QLatin1String("select=lat,lng")) &&
                 sorgu.contains(QLatin1String("anahtar=eq.") + anahtar) &&
                 sorgu.contains(QLatin1String("limit=1")),
             qPrintable(sorgu));
    QVERIFY(baslikVar(t[0], "x-cihaz"));
  }

  // The steps build on each other: the second upload needs the first object, and the last download
  // fails because the deletion came before it.
  void dosyalar() {
    const QByteArray veri("resim-baytlari");
    bekle(Agac::dosyaYukle(QStringLiteral("urun-gorselleri"), QStringLiteral("F1/u1.jpg"), veri,
                           QStringLiteral("image/jpeg")));
    const Json y = o.arka->isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/F1/u1.jpg"));
    // One year in seconds: 365 days of 86400.
    QCOMPARE(baslikDegeri(y[0], "cache-control"), QByteArray("max-age=31536000"));
    QCOMPARE(baslikDegeri(y[0], "x-upsert"), QByteArray("false"));
    QVERIFY(!baslikVar(y[0], "x-cihaz"));
    // An existing object is not overwritten.
    auto ikinci = hataYakala<DepoHatasi>(Agac::dosyaYukle(QStringLiteral("urun-gorselleri"),
                                                          QStringLiteral("F1/u1.jpg"), "baska",
                                                          QStringLiteral("image/jpeg")));
    QVERIFY(ikinci);
    QCOMPARE(ikinci->durum, 409);
    // The address is returned at once, with nothing to await, and has "public" between "object"
    // and the bucket name.
    QCOMPARE(Agac::dosyaAdresi(QStringLiteral("urun-gorselleri"), QStringLiteral("F1/u1.jpg")),
             o.arka->adres() + QStringLiteral("/storage/v1/object/public/urun-gorselleri/F1/u1.jpg"));
    // No bucket is passed here, yet the request must go to "urun-gorselleri", with the object's
    // name in the body and not in the path.
    bekle(Agac::dosyaSil(QStringLiteral("F1/u1.jpg")));
    const Json s = o.arka->isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri"));
    JSON_ESIT(s.back()["govde"], Json::parse(R"({"prefixes":["F1/u1.jpg"]})"));
    QVERIFY(hataYakala<DepoHatasi>(
        Agac::_db()->dosyaIndir(QStringLiteral("urun-gorselleri"), QStringLiteral("F1/u1.jpg"))));
  }

  // Fifty keys made in a tight loop must rise strictly, which also rules out duplicates. The first
  // passes because any filled string is greater than the empty one it is compared with.
  void yeniAnahtar() {
    static const QString alfabe = QString::fromLatin1(anahtar::kAlfabe);
    QString onceki;
    for (int i = 0; i < 50; ++i) {
      const QString a = Agac::yeniAnahtar();
      QCOMPARE(a.size(), 20);
      for (QChar c : a) QVERIFY(alfabe.contains(c));
      QVERIFY(a > onceki);
      onceki = a;
    }
  }

 private:
  // Taken from the client that Agac itself uses, so the header is compared with the identity in
  // use.
  static QByteArray Cihaz_kimligi() { return Agac::_db()->http().cihazKimligi().toUtf8(); }
};

QTEST_GUILESS_MAIN(AgacTesti)
#include "tst_agac.moc"
