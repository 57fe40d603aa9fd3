// The stand-in's records: a declared procedure keeps what it writes, per
// business, answers a read by its arguments, checks its keys as PostgREST
// does, sends the change on the feed, and keeps all of it across a restart on
// the same data file.
#include <QTemporaryDir>
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

// One scenario drives the whole suite, so its seeds are tied to expectations far below: R1's three
// reservations are listed out of hour order (20:00, 19:30, 18:00) so that sorting shows, and the
// ids, counts and sums are repeated as literals in the tests. A seed added here can break several
// of them, such as the summary's count of 3 or the table's count of 4. The raw literal ends at the
// first closing parenthesis followed by a double quote, so the JSON must not contain that pair.
const char *kSenaryo = R"({
  "kullanicilar": [{"id": "u-1", "email": "bir@velnora.test", "sifre": "bir1234"},
                   {"id": "u-2", "email": "iki@velnora.test", "sifre": "iki1234"}],
  "agac": {"basvurular": {"u-1": {"firmaKodu": "R1"}, "u-2": {"firmaKodu": "R2"}},
           "firmalar": {"R1": {"havuz": {"p1": {"adres": "Moda Cd. 5", "durum": "bekliyor", "tutar": 210}},
                                "kuryeler": {"905321110001": {"telefon": "0532 111 00 01"}}}}},
  "kayitlar": {
    "notlar": {},
    "isletmelerim": {"anahtar": "kod", "yeni": "metin"},
    "profiller": {"tekil": true},
    "oneriler": {"satirlar": {"R1": [{"id": 7, "baslik": "Kira", "tutar": 12500, "durum": "bekliyor"}]}},
    "giderler": {},
    "kiralamalar": {},
    "girisler": {},
    "gun_kodlari": {"satirlar": {"R1": [{"id": 1, "ad": "Ayşe Kaya", "kod": "111222"}]}},
    "rezervasyonlar": {"ilk": 100, "kanal": "masa",
      "satirlar": {"R1": [{"id": 1, "ad": "Ayşe Kaya", "gun": "2026-12-19", "saat": "20:00", "kisi": 4},
                          {"id": 2, "ad": "İlker Işık", "gun": "2026-12-20", "saat": "19:30", "kisi": 2},
                          {"id": 3, "ad": "Can Er", "gun": "2026-12-19", "saat": "18:00", "kisi": 6}],
                   "R2": [{"id": 9, "ad": "Başka", "gun": "2026-12-19", "saat": "12:00", "kisi": 1}]}},
    "ebelge": {"tekil": true, "varsayilan": {"acik": false, "saglayici": null}},
    "gunluk": {"satirlar": {"R1": [{"id": 1, "gun": {"$gun": 0}},
                                   {"id": 2, "gun": {"$gun": -1}},
                                   {"id": 3, "gun": {"$gun": 6}, "zaman": {"$gun": -2, "saat": "9:30"}}]}},
    "satislar": {"satirlar": {"R1": [{"id": 1, "gun": {"$gun": 0}, "tutar": 100},
                                     {"id": 2, "gun": {"$gun": -1}, "tutar": 40}]}},
    "bugunun_satislari": {"turet": [{"$her": {"$kayitlar": "satislar", "ayni": {"gun": {"$gun": 0}}},
                                     "sablon": {"tutar": {"$oge": "tutar"}}}]},
    "kapananlar": {"sona": true, "satirlar": {"R1": [{"id": 11, "tutar": 100}, {"id": 12, "tutar": 250.5}]}},
    "urunler": {"sona": true, "ilk": 100,
      "satirlar": {"R1": [{"id": 1, "ad": "Köfte", "kategori": "Ana", "fiyat": 120},
                          {"id": 2, "ad": "Ayran", "kategori": "İçecek", "fiyat": 25},
                          {"id": 3, "ad": "Pilav", "kategori": "Ana", "fiyat": 60},
                          {"id": 4, "ad": "Ekmek", "fiyat": 5},
                          {"id": 5, "ad": "Su", "kategori": "", "fiyat": 10},
                          {"id": 6, "ad": "Sade Soda", "kategori": 7, "fiyat": 20},
                          {"id": 7, "ad": "Limonlu Soda", "kategori": "7", "fiyat": 25}],
                   "R2": [{"id": 1, "ad": "Lahmacun", "kategori": "Ana", "fiyat": 90}]}}
  },
  "yordamlar": {
    "rezerve_listesi": {"gerekli": ["f"], "secimli": ["gun", "ara", "sayfa"], "islem": "liste",
                        "tur": "rezervasyonlar", "esit": {"gun": "gun"}, "sirala": "saat",
                        "ara": {"arguman": "ara", "alanlar": ["ad"]}, "sayfa": {"arguman": "sayfa", "boyut": 2}},
    "rezerve_kaydet": {"gerekli": ["f", "ad", "gun", "saat"], "secimli": ["id", "kisi"], "islem": "kaydet",
                       "tur": "rezervasyonlar", "anahtar": "id", "ilk_deger": {"durum": "bekliyor"},
                       "cevap": {"id": {"$anahtar": true}}},
    "rezerve_geldi": {"gerekli": ["f", "id"], "islem": "ayarla", "tur": "rezervasyonlar", "anahtar": "id",
                      "alanlar": {}, "sabit": {"durum": "geldi"}, "bos": true},
    "rezerve_sil": {"gerekli": ["f", "id"], "islem": "sil", "tur": "rezervasyonlar", "anahtar": "id"},
    "rezerve_arandi": {"gerekli": ["f", "idler"], "islem": "ayarla", "tur": "rezervasyonlar", "anahtar": "idler",
                       "alanlar": {}, "sabit": {"durum": "arandi"}, "bos": true},
    "ebelge_oku": {"gerekli": ["f"], "islem": "oku", "tur": "ebelge"},
    "ebelge_saglayicisi": {"gerekli": ["f"], "islem": "oku", "tur": "ebelge",
                           "engel": {"kosul": {"$ise": {"$kayit": "acik"}, "deger": false, "yoksa": true},
                                     "hata": "EBELGE: E-belge açık değil."},
                           "cevap": {"$kayit": "saglayici"}},
    "koda_gir": {"gerekli": ["f", "kod"], "islem": "ekle", "tur": "girisler",
                 "engel": {"yeni": true,
                           "kosul": {"$esit": [{"$say": {"$kayitlar": "gun_kodlari", "esit_tel": {"kod": "kod"}}}, 0]},
                           "cevap": {"girenler": {"$kayitlar": "girisler"}, "hata": "Kod geçersiz."}},
                 "deger": {"ad": {"$ilk": {"$kayitlar": "gun_kodlari", "esit_tel": {"kod": "kod"}}, "alan": "ad"}},
                 "cevap": {"girenler": {"$kayitlar": "girisler"}}},
    "ebelge_kaydet": {"gerekli": ["f", "ayar"], "islem": "kaydet", "tur": "ebelge", "deger": "ayar", "bos": true},
    "kapananlar_yeni": {"gerekli": ["f", "sonra"], "islem": "liste", "tur": "kapananlar",
                        "buyuk": {"alan": "id", "arguman": "sonra"}},
    "ozet": {"gerekli": ["f"], "islem": "cevap",
             "cevap": {"rezervasyon": {"$say": {"$kayitlar": "rezervasyonlar"}},
                       "ciro": {"$topla": {"$kayitlar": "kapananlar"}, "alan": "tutar"},
                       "ebelge": {"$kayitlar": "ebelge"},
                       "ilkRezervasyon": {"$ilk": {"$yordam": "rezerve_listesi"}},
                       "baskasininki": {"$yordam": "rezerve_listesi", "arguman": {"f": "R2"}}}},
    "bugunku_ciro": {"gerekli": ["f"], "islem": "cevap",
                     "cevap": {"$topla": {"$kayitlar": "bugunun_satislari"}, "alan": "tutar"}},
    "satis_ekle": {"gerekli": ["f", "tutar"], "islem": "ekle", "tur": "satislar", "alanlar": {"tutar": "tutar"},
                   "sabit": {"gun": {"$gun": 0}}},
    "notlarim": {"islem": "liste", "tur": "notlar", "firma": "$kullanici"},
    "urunlerim": {"islem": "liste", "tur": "urunler", "firma": "$isletme"},
    "not_ekle": {"gerekli": ["metin"], "islem": "ekle", "tur": "notlar", "firma": "$kullanici"},
    "isletme_ac": {"gerekli": ["ad"], "islem": "ekle", "tur": "isletmelerim", "firma": "$kullanici",
                   "agac_yaz": [{"yol": "firmalar/{$kayit.kod}",
                                 "deger": {"ad": {"$kayit": "ad"}, "sahip": {"$firma": true}}}],
                   "sonra": [{"islem": "kaydet", "tur": "profiller", "firma": {"$once": "kod"},
                              "alanlar": {"ad": "ad"}}],
                   "cevap": {"$anahtar": true}},
    "profil_oku": {"gerekli": ["f"], "islem": "oku", "tur": "profiller"},
    "paket_ata": {"gerekli": ["f", "paket", "kurye"], "islem": "cevap", "bos": true,
                  "agac_yaz": [{"yol": "firmalar/{f}/havuz/{paket}", "birlestir": true,
                                "deger": {"kurye": {"$arguman": "kurye"}, "durum": "atandi"}}]},
    "oneri_uygula": {"gerekli": ["f", "oneri"], "secimli": ["not"], "islem": "ayarla", "tur": "oneriler",
                     "anahtar": "oneri", "alanlar": {}, "sabit": {"durum": "uygulandi"}, "bos": true,
                     "sonra": [{"islem": "ekle", "tur": "giderler", "alanlar": {},
                                "sabit": {"aciklama": {"$once": "baslik"}, "tutar": {"$once": "tutar"},
                                          "zaman": {"$simdi": 0}}},
                               {"kosul": {"not": "acil"}, "islem": "ekle", "tur": "notlar", "alanlar": {},
                                "sabit": {"metin": {"$once": "baslik"}}}]},
    "giderler": {"gerekli": ["f"], "islem": "liste", "tur": "giderler"},
    "notlar_f": {"gerekli": ["f"], "islem": "liste", "tur": "notlar"},
    "kiralama_kaydet": {"gerekli": ["f", "v"], "islem": "ekle", "tur": "kiralamalar", "deger": "v",
                        "sabit": {"basMs": {"$ms": {"$arguman": "v.bas"}}, "bitMs": {"$ms": {"$arguman": "v.bit"}}}},
    "arac_kiralamalari": {"gerekli": ["f", "arac"], "islem": "liste", "tur": "kiralamalar",
                          "esit": {"arac": "arac"}},
    "gelenler": [{"kosul": {"f": "R2"}, "gerekli": ["f"], "islem": "cevap",
                  "cevap": {"merkez": "Holding", "sayi": {"$say": {"$kayitlar": "rezervasyonlar", "firma": "R1"}}}},
                 {"gerekli": ["f"], "islem": "cevap", "cevap": {}}],
    "hedefe_yaz": {"gerekli": ["f", "hedef"], "islem": "cevap", "bos": true,
                   "sonra": [{"kosul": {"$esit": [{"$say": {"$kayitlar": "oneriler", "ayni": {"baslik": {"$arguman": "hedef"}}}}, 1]},
                              "islem": "ekle", "tur": "notlar", "alanlar": {}, "sabit": {"metin": {"$arguman": "hedef"}}},
                             {"kosul": {"$ise": {"$esit": [{"$arguman": "hedef"}, "gider"]}, "deger": true, "yoksa": false},
                              "islem": "ekle", "tur": "giderler", "alanlar": {}, "sabit": {"tutar": 1}}]},
    "kodlarim": [{"gerekli": ["f"], "islem": "cevap", "cevap": "bir işletmenin"},
                 {"firma": null, "islem": "cevap", "cevap": "hepsinin"}],
    "paket_islemi": {"gerekli": ["f", "islem"], "islem": "cevap", "bos": true,
                     "agac_yaz": [{"yol": "firmalar/{f}/havuz/{islem.havuzId}", "birlestir": true,
                                   "deger": {"durum": {"$arguman": "islem.tur"}}}]},
    "gunluk_listesi": {"gerekli": ["f"], "secimli": ["gun"], "islem": "liste", "tur": "gunluk",
                       "esit": {"gun": "gun"}, "sirala": "id"},
    "gunluk_ekle": {"gerekli": ["f", "fark"], "islem": "ekle", "tur": "gunluk", "alanlar": {},
                    "sabit": {"gun": {"$gun": 1}, "not": {"$arguman": "fark"}}},
    "hesapla": {"gerekli": ["a", "b", "program", "gun"], "islem": "cevap", "firma": null,
                "cevap": {"tam": {"$yuvarla": {"$bol": [{"$carp": [{"$arguman": "a"}, 100]}, {"$arguman": "b"}]}},
                          "ondalik": {"$yuvarla": {"$bol": [{"$arguman": "a"}, {"$arguman": "b"}]}, "basamak": 1},
                          "bugun": {"$alan": [{"$arguman": "program"}, {"$metin": ["g", {"$arguman": "gun"}]}]},
                          "gecti": {"$buyuk": [{"$simdiMs": true}, {"$arguman": "b"}]}}},
    "pencere": {"gerekli": ["bit"], "islem": "cevap", "firma": null,
                "cevap": {"bitti": {"$ise": {"$buyuk": [{"$simdi": 0}, {"$arguman": "bit"}]},
                                    "deger": "evet", "yoksa": "hayır"},
                          "ayni": {"$esit": [{"$arguman": "bit"}, "5"]}}},
    "paket_tasi": [
      {"kosul": {"islem.tur": "ata"}, "gerekli": ["islem"], "islem": "cevap", "bos": true,
       "agac_var": ["firmalar/R1/havuz/{islem.paket}"], "hata_yoksa": "PAKET: Paket yok.",
       "agac_yaz": [{"yol": "firmalar/R1/canli/{islem.paket}",
                     "deger": {"$agac": "firmalar/R1/havuz/{islem.paket}", "sec": ["adres", "tutar"]}},
                    {"yol": "firmalar/R1/canli/{islem.paket}/telefon",
                     "deger": {"$agac": "firmalar/R1/kuryeler/{islem.kurye.tel}/telefon"}},
                    {"yol": "firmalar/R1/canli/{islem.paket}/hazir",
                     "deger": {"$esit": [{"$agac": "firmalar/R1/havuz/{islem.paket}/durum"}, "hazir"]}}]},
      {"kosul": {"islem.tur": "hazirYap"}, "gerekli": ["islem"], "islem": "cevap", "bos": true,
       "agac_var": "firmalar/R1/havuz/{islem.paket}",
       "agac_yaz": [{"yol": "firmalar/R1/havuz/{islem.paket}/durum", "deger": "hazir"},
                    {"yol": "firmalar/R1/canli/{islem.paket}/hazir", "deger": true,
                     "varsa": "firmalar/R1/canli/{islem.paket}"}]}],
    "katalog": {"gerekli": ["f"], "islem": "liste", "tur": "urunler",
                "cevap": {"$gruplar": {"$liste": true}, "alan": "kategori", "liste": "urunler"}},
    "urun_kaydet": {"gerekli": ["f", "urun", "ad", "kategori"], "secimli": ["fiyat"], "islem": "kaydet", "tur": "urunler",
                    "anahtar": "urun"},
    "urun_sil": {"gerekli": ["f", "urun"], "islem": "sil", "tur": "urunler", "anahtar": "urun"},
    "eksik_urunler": {"gerekli": ["f", "var"], "islem": "cevap",
                      "cevap": {"$alanlar": {"$suz": {"$kayitlar": "urunler"},
                                             "hicbiri": [{"deger": {"$oge": "ad"}, "arguman": "var"},
                                                         {"deger": {"$oge": "kategori"},
                                                          "liste": ["İçecek"]}]},
                                "alan": "ad"}},
    "rezerve_tekil": {"gerekli": ["istemci_id", "f", "ad", "gun", "saat"], "islem": "ekle",
                      "tur": "rezervasyonlar"}
  },
  "rpc": {"rezerve_listesi": {"cevap": ["eski sabit cevap"]}}
})";

}  // namespace

// The tests share one server in "sunucu" and reach it through two helpers: cagir() where the
// status or error matters, rpc() where the answer's value is enough. Nothing carries over from one
// test to the next, because init() loads the scenario again before each of them. Only the restart
// test builds servers of its own, since it needs a data file.
class TstKayitlar : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  // Gives back the whole reply and checks nothing itself, so a caller that expects success has to
  // compare "durum".
  HttpYaniti cagir(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde); }
  Json rpc(const QString &ad, const Json &govde) { return sunucu->rpcYaniti(ad, govde); }
  // Keeps the order of the rows, so comparing its result with a list of names checks the sorting
  // as well as the filtering.
  QStringList adlar(const Json &liste) {
    QStringList l;
    for (const Json &r : liste) l << json::metin(r.value("ad", Json()));
    return l;
  }

 private Q_SLOTS:
  // QtTest runs this before every test function and again before every data row. If the check in
  // it fails, the function that follows is not run.
  void init() {
    // Built on the first call and then kept, so the later tests do not pay for starting a server
    // again.
    if (!sunucu) sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kSenaryo));
    QVERIFY(sunucu->calisiyor());
    // Undoes what the last test or row wrote. Without it the rows would add up: listeAnahtari()
    // marks records 1 and 3 in one row and expects only record 2 to be marked in the next.
    sunucu->senaryoYukle(json::ayristir(kSenaryo));
  }

  // A read answers by its arguments, for its business only; a declared
  // procedure wins over a fixed answer of the same name.
  void okumaArgumanlaraGore_data() {
    // The request body is kept as JSON text, so that a row can tell a key that is absent from one
    // that is null.
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QStringList>("beklenen");
    // No "sayfa" is sent, so the page size of 2 does not apply and all three rows come back:
    // 18:00, 19:30, 20:00.
    QTest::newRow("hepsi, saate göre")
        << R"({"f": "R1"})" << QStringList{"Can Er", "İlker Işık", "Ayşe Kaya"};
    // Records 1 and 3 are on this day; by hour, 3 (18:00) comes before 1 (20:00).
    QTest::newRow("gün") << R"({"f": "R1", "gun": "2026-12-19"})" << QStringList{"Can Er", "Ayşe Kaya"};
    // All three rows pass the null day, and page 0 then cuts them to the first two by hour.
    QTest::newRow("gün null süzmez") << R"({"f": "R1", "gun": null, "sayfa": 0})"
                                     << QStringList{"Can Er", "İlker Işık"};
    // Pages count from zero: page 1 skips two rows and leaves the third, the one at 20:00.
    QTest::newRow("ikinci sayfa") << R"({"f": "R1", "sayfa": 1})" << QStringList{"Ayşe Kaya"};
    // In Turkish, "İ" lowers to "i" and "I" to "ı", so "İlker Işık" becomes "ilker ışık" and holds
    // the searched text. Lowering "I" to "i" would miss it at "ış".
    QTest::newRow("arama, Türkçe büyük harf")
        << R"({"f": "R1", "ara": "ilker ış"})" << QStringList{"İlker Işık"};
    QTest::newRow("başka işletme") << R"({"f": "R2"})" << QStringList{"Başka"};
    // An unknown business gets an empty list, not an error.
    QTest::newRow("kaydı olmayan işletme") << R"({"f": "R9"})" << QStringList{};
  }
  void okumaArgumanlaraGore() {
    QFETCH(QString, govde);
    QFETCH(QStringList, beklenen);
    const Json l = rpc(QStringLiteral("rezerve_listesi"), json::ayristir(govde.toUtf8()));
    // Null would also give no names, so the row that expects none needs this check to tell an
    // empty list from no answer.
    QVERIFY(l.is_array());
    QCOMPARE(adlar(l), beklenen);
    // The business a row belongs to is kept with the row in the table, but a procedure's answer
    // leaves it out.
    for (const Json &r : l) QVERIFY(!r.contains("firma"));
  }

  // Saved, set, deleted: each read after a write shows it, and each write is
  // a change on the feed's channel.
  void yazilanKalir() {
    // No "id" is sent, so the record is new and takes the first key the table declares ("ilk":
    // 100). The answer is the declaration's own template, which holds the key alone and not the
    // saved row.
    const Json c =
        rpc(QStringLiteral("rezerve_kaydet"),
            Json{{"f", "R1"}, {"ad", "Deniz Ak"}, {"gun", "2026-12-19"}, {"saat", "21:00"}, {"kisi", 3}});
    QCOMPARE(c, Json::parse(R"({"id": 100})"));
    Json l = rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R1"}, {"gun", "2026-12-19"}});
    // The new 21:00 row sorts behind 18:00 and 20:00, which is why it is looked up at index 2
    // below.
    QCOMPARE(adlar(l), (QStringList{"Can Er", "Ayşe Kaya", "Deniz Ak"}));
    // The call sent no "durum"; the value comes from the declaration's "ilk_deger", which fills a
    // new record.
    QCOMPARE(l[2]["durum"], Json("bekliyor"));

    // An update merges the fields and keeps the key.
    QCOMPARE(
        rpc(QStringLiteral("rezerve_kaydet"),
            Json{{"f", "R1"}, {"id", 100}, {"ad", "Deniz Ak"}, {"gun", "2026-12-20"}, {"saat", "21:00"}}),
        Json::parse(R"({"id": 100})"));
    // Nothing but the fixed "durum" is set, as the declaration's "alanlar" is empty, and "bos"
    // turns the answer into a 204 without a body.
    QCOMPARE(cagir(QStringLiteral("rezerve_geldi"), Json{{"f", "R1"}, {"id", 100}}).durum, 204);
    l = rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R1"}, {"gun", "2026-12-20"}});
    // The update moved the record to the other day, where 21:00 comes after 19:30.
    QCOMPARE(adlar(l), (QStringList{"İlker Işık", "Deniz Ak"}));
    QCOMPARE(l[1]["durum"], Json("geldi"));
    // The second save left out "kisi", so a 3 here shows that it merged the fields instead of
    // replacing the record.
    QCOMPARE(l[1]["kisi"], Json(3));

    QCOMPARE(cagir(QStringLiteral("rezerve_sil"), Json{{"f", "R1"}, {"id", 100}}).durum, 204);
    QCOMPARE(adlar(rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R1"}, {"gun", "2026-12-20"}})),
             QStringList{"İlker Işık"});

    // Another business's record is not this one's to change.
    const HttpYaniti baskasi = cagir(QStringLiteral("rezerve_geldi"), Json{{"f", "R1"}, {"id", 9}});
    // Record 9 does exist, but under R2. The call for R1 gets the same answer as for a key that is
    // nowhere.
    QCOMPARE(baskasi.durum, 400);
    QCOMPARE(baskasi.json()["message"], Json("KAYIT: Kayıt bulunamadı."));
    // The refused call must also leave R2's record alone: it was seeded without a "durum" and
    // still has none.
    QCOMPARE(rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R2"}})[0].value("durum", Json()), Json());

    // The rows are the table's, each with its business.
    const Json satirlar = sunucu->denetim("GET", QStringLiteral("tablo?ad=rezervasyonlar"));
    // The control interface shows the table across businesses: R1's three seeds and R2's one.
    // Record 100 was deleted above and is not among them.
    QCOMPARE(satirlar.size(), size_t(4));
    for (const Json &r : satirlar) QVERIFY(r.contains("firma"));
  }

  // Wrong keys are another function, as PostgREST answers them.
  void yanlisAnahtarlar_data() {
    // The three rows break the declared key lists in different ways: "saat" is required and left
    // out, "tarih" is neither required nor optional, and an empty body lacks even "f".
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("govde");
    QTest::newRow("eksik") << "rezerve_kaydet"
                           << R"({"f": "R1", "ad": "X", "gun": "2026-12-19"})";
    QTest::newRow("fazla") << "rezerve_listesi"
                           << R"({"f": "R1", "tarih": "2026-12-19"})";
    QTest::newRow("hiç") << "ebelge_oku"
                         << R"({})";
  }
  void yanlisAnahtarlar() {
    QFETCH(QString, ad);
    QFETCH(QString, govde);
    const HttpYaniti y = cagir(ad, json::ayristir(govde.toUtf8()));
    // PGRST202 is PostgREST's code for a function it cannot find with the given parameters.
    // Checking it beside the status tells this answer from a 404 for an unknown path.
    QCOMPARE(y.durum, 404);
    QCOMPARE(y.json()["code"], Json("PGRST202"));
  }

  // One record per business: its default before the first write, the saved
  // map after it, and a summary worked out from the records it counts.
  void tekilVeOzet() {
    // Nothing is saved for R1 yet, so the answer is the table's "varsayilan" map.
    QCOMPARE(rpc(QStringLiteral("ebelge_oku"), Json{{"f", "R1"}}),
             Json::parse(R"({"acik": false, "saglayici": null})"));
    // "deger" names the argument whose map becomes the record itself, so "acik" and "saglayici"
    // end up as its fields and not under "ayar".
    QCOMPARE(cagir(QStringLiteral("ebelge_kaydet"),
                   Json{{"f", "R1"}, {"ayar", Json{{"acik", true}, {"saglayici", "Demo"}}}})
                 .durum,
             204);
    QCOMPARE(rpc(QStringLiteral("ebelge_oku"), Json{{"f", "R1"}})["saglayici"], Json("Demo"));
    // The save was for R1; R2 has no record of its own and still reads the default.
    QCOMPARE(rpc(QStringLiteral("ebelge_oku"), Json{{"f", "R2"}})["acik"], Json(false));
    // Each field of the answer is a template worked out at the time of the call, so the e-belge
    // saved just above is already in it.
    const Json ozet = rpc(QStringLiteral("ozet"), Json{{"f", "R1"}});
    QCOMPARE(ozet["rezervasyon"], Json(3));
    // 100 + 250.5, the "tutar" of R1's two closed records.
    QCOMPARE(ozet["ciro"], Json(350.5));
    // The table holds one record per business, so the template gives the map itself and not a list
    // with one element.
    QCOMPARE(ozet["ebelge"]["acik"], Json(true));
    // Another procedure's answer inside this one's, by default for the same business.
    QCOMPARE(ozet["ilkRezervasyon"]["ad"], Json("Can Er"));
    // The template passes its own "f", which takes the place of the caller's R1, so the list is
    // R2's.
    QCOMPARE(ozet["baskasininki"][0]["ad"], Json("Başka"));
  }

  // A condition that holds may answer inside a normal answer instead of
  // refusing the call: a wrong day code is told beside the list it leaves
  // unchanged, and nothing is written.
  void engelCevabi_data() {
    // The declaration counts the day codes equal to the argument. A count of 0 holds its "engel",
    // which answers with the list and an error; with a match, a record is added that takes its
    // "ad" from the matching code's row.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QStringList>("girenler");
    QTest::addColumn<QString>("hata");
    QTest::newRow("doğru kod") << "111222" << QStringList{"Ayşe Kaya"} << QString();
    // "esit_tel" compares without regard to the blank, so "111 222" finds the code "111222".
    QTest::newRow("boşluklu yazılmış") << "111 222" << QStringList{"Ayşe Kaya"} << QString();
    QTest::newRow("yanlış kod") << "999999" << QStringList{} << "Kod geçersiz.";
    // An empty code counts as a value that matches nobody. It does not lift the filter, as a null
    // day does in the reservation list, or it would find the seeded code and let the caller in.
    QTest::newRow("boş kod") << "" << QStringList{} << "Kod geçersiz.";
  }
  void engelCevabi() {
    QFETCH(QString, kod);
    QFETCH(QStringList, girenler);
    QFETCH(QString, hata);
    const HttpYaniti y = cagir(QStringLiteral("koda_gir"), Json{{"f", "R1"}, {"kod", kod.toStdString()}});
    // The status is 200 for wrong codes too; the refusal can be seen only in the body's "hata".
    QCOMPARE(y.durum, 200);
    QCOMPARE(adlar(y.json()["girenler"]), girenler);
    // The success answer has no "hata" key at all, so the default null stands in for it in the
    // comparison.
    QCOMPARE(y.json().value("hata", Json()), hata.isEmpty() ? Json() : Json(hata.toStdString()));
    // Reads the table itself, so that a record written in spite of the refusal would be found even
    // if the answer did not list it.
    QCOMPARE(adlar(sunucu->denetim("GET", QStringLiteral("tablo?ad=girisler"))), girenler);
  }

  // A read refused while its record does not allow it, answered once it does.
  void okumaEngeli() {
    // The condition turns "acik" around: a false "acik" gives "yoksa", which is true, and a
    // condition that is true refuses. No record has been saved here, so the false comes from the
    // table's default.
    const HttpYaniti kapali = cagir(QStringLiteral("ebelge_saglayicisi"), Json{{"f", "R1"}});
    QCOMPARE(kapali.durum, 400);
    QCOMPARE(kapali.json()["message"], Json("EBELGE: E-belge açık değil."));
    QCOMPARE(cagir(QStringLiteral("ebelge_kaydet"),
                   Json{{"f", "R1"}, {"ayar", Json{{"acik", true}, {"saglayici", "Demo"}}}})
                 .durum,
             204);
    // The template names one field of the record, so the answer is the bare text and not a map.
    QCOMPARE(rpc(QStringLiteral("ebelge_saglayicisi"), Json{{"f", "R1"}}), Json("Demo"));
    // Opening it for R1 does not open it for R2, whose default is still closed.
    QCOMPARE(cagir(QStringLiteral("ebelge_saglayicisi"), Json{{"f", "R2"}}).durum, 400);
  }

  // One procedure declared per argument value: the first that holds answers;
  // a template may read another business's records.
  void argumanaGoreBildirim() {
    // The declaration for R2 counts R1's records, hence 3; R2 itself has one reservation.
    QCOMPARE(rpc(QStringLiteral("gelenler"), Json{{"f", "R2"}}),
             Json::parse(R"({"merkez": "Holding", "sayi": 3})"));
    // R1 does not meet the first declaration's condition and falls through to the second, which
    // has none.
    QCOMPARE(rpc(QStringLiteral("gelenler"), Json{{"f", "R1"}}), Json::object());
    // The second declaration has no condition, but its keys are still checked, and "x" fits
    // neither of the two.
    QCOMPARE(cagir(QStringLiteral("gelenler"), Json{{"f", "R1"}, {"x", 1}}).durum, 404);
  }

  // Declarations of one name told apart by the keys a call gives, as
  // PostgREST tells functions of one name apart.
  void anahtaraGoreBildirim_data() {
    // One declaration requires "f"; the other takes no keys and sets "firma" to null, so it can be
    // called without a business. A call with "x" alone fits neither.
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("işletmeli") << QByteArray(R"({"f": "R1"})") << 200 << QByteArray(R"("bir işletmenin")");
    QTest::newRow("işletmesiz") << QByteArray("{}") << 200 << QByteArray(R"("hepsinin")");
    QTest::newRow("bilinmeyen anahtar") << QByteArray(R"({"x": 1})") << 404 << QByteArray();
  }
  void anahtaraGoreBildirim() {
    QFETCH(QByteArray, govde);
    QFETCH(int, durum);
    QFETCH(QByteArray, cevap);
    const HttpYaniti y = cagir(QStringLiteral("kodlarim"), json::ayristir(govde));
    QCOMPARE(y.durum, durum);
    // The 404 row has no expected body, so the bodies are compared for the answered calls only.
    if (durum == 200) QCOMPARE(y.json(), json::ayristir(cevap));
  }

  // "The rows after the last one I keep": nothing twice.
  void sonrakiler() {
    // The comparison is strict: after 0 come both 11 and 12, after 11 only 12, and after 12
    // nothing.
    QCOMPARE(rpc(QStringLiteral("kapananlar_yeni"), Json{{"f", "R1"}, {"sonra", 0}}).size(), size_t(2));
    QCOMPARE(rpc(QStringLiteral("kapananlar_yeni"), Json{{"f", "R1"}, {"sonra", 11}})[0]["id"], Json(12));
    QVERIFY(rpc(QStringLiteral("kapananlar_yeni"), Json{{"f", "R1"}, {"sonra", 12}}).empty());
  }

  // A repeated "istemci_id" writes once.
  void tekilCagri() {
    // The same body is sent twice, as a client does when it repeats a call whose answer it did not
    // get.
    const Json a =
        Json{{"istemci_id", "x-1"}, {"f", "R2"}, {"ad", "Ece"}, {"gun", "2026-12-21"}, {"saat", "10:00"}};
    const Json ilk = rpc(QStringLiteral("rezerve_tekil"), a);
    // The repeat gets the first call's answer back, not an error and not a new record.
    QCOMPARE(rpc(QStringLiteral("rezerve_tekil"), a), ilk);
    // R2's seed and one new record; a second write would make it 3.
    QCOMPARE(rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R2"}}).size(), size_t(2));
  }

  // Records kept per signed-in user, or per the signed-in user's business:
  // each sees only their own, and a call without a user is refused.
  void kullaniciyaGore() {
    // Sends the call as a plain HTTP request, because the user is known only from the
    // Authorization header. A null session leaves the header out, which makes the call anonymous.
    const auto cagri = [&](const Json &oturum, const QString &ad, const Json &govde) {
      QList<QPair<QByteArray, QByteArray>> b{{"Content-Type", "application/json"}};
      if (oturum.is_object())
        b << qMakePair(QByteArray("Authorization"),
                       QByteArray("Bearer ") + json::metin(oturum["access_token"]).toUtf8());
      return sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/") + ad, json::yaz(govde), b);
    };
    const Json bir = sunucu->girisYap(QStringLiteral("bir@velnora.test"), QStringLiteral("bir1234"));
    const Json iki = sunucu->girisYap(QStringLiteral("iki@velnora.test"), QStringLiteral("iki1234"));
    // Both logins are checked first, since the calls below read "access_token" from these maps.
    QVERIFY(bir.is_object() && iki.is_object());
    QCOMPARE(cagri(bir, QStringLiteral("not_ekle"), Json{{"metin", "Birinin notu"}}).durum, 200);
    QCOMPARE(cagri(bir, QStringLiteral("notlarim"), Json::object()).json()[0]["metin"], Json("Birinin notu"));
    // Both users call the same procedure with the same empty body, so the token alone decides
    // whose notes are read.
    QVERIFY(cagri(iki, QStringLiteral("notlarim"), Json::object()).json().empty());
    QCOMPARE(cagri(nullptr, QStringLiteral("notlarim"), Json::object()).durum, 401);
    // A call that names no business reads the signed-in user's business.
    QCOMPARE(cagri(bir, QStringLiteral("urunlerim"), Json::object()).json().size(), size_t(7));
    QCOMPARE(cagri(iki, QStringLiteral("urunlerim"), Json::object()).json()[0]["ad"], Json("Lahmacun"));
    QCOMPARE(cagri(nullptr, QStringLiteral("urunlerim"), Json::object()).durum, 401);
  }

  // A business opened by the signed-in user: the tree node of its new code
  // names the user as its owner, and a further write keeps the new
  // business's own record under that code.
  void kullanicininYeniIsletmesi() {
    const Json oturum = sunucu->girisYap(QStringLiteral("iki@velnora.test"), QStringLiteral("iki1234"));
    QVERIFY(oturum.is_object());
    const HttpYaniti y = sunucu->iste(
        "POST", QStringLiteral("/rest/v1/rpc/isletme_ac"), json::yaz(Json{{"ad", "Yeni Dükkân"}}),
        {{"Content-Type", "application/json"},
         {"Authorization", QByteArray("Bearer ") + json::metin(oturum["access_token"]).toUtf8()}});
    // The "isletmelerim" record is kept under the user, and its key "kod" is made by the server as
    // text. That key is the whole answer, so the body is a bare value.
    QCOMPARE(y.durum, 200);
    const QString kod = json::metin(y.json());
    QVERIFY(!kod.isEmpty());
    const Json dugum = sunucu->agac(QStringLiteral("firmalar/") + kod);
    // "$firma" stands for the owner the record is kept under, which for this procedure is the
    // signed-in user.
    QCOMPARE(dugum.value("sahip", Json()), Json("u-2"));
    QCOMPARE(dugum.value("ad", Json()), Json("Yeni Dükkân"));
    // The further write takes its business from the new record's "kod", so the profile is read by
    // the new code.
    QCOMPARE(rpc(QStringLiteral("profil_oku"), Json{{"f", kod.toStdString()}}).value("ad", Json()),
             Json("Yeni Dükkân"));
    // Had the further write kept the call's own owner, the profile would be under the user's id.
    // The null also shows what a one-record table without a default answers before its first
    // write.
    QVERIFY(rpc(QStringLiteral("profil_oku"), Json{{"f", "u-2"}}).is_null());
  }

  // A tree write at a path made of the arguments merges into the node; an
  // argument that would leave its place in the path writes nothing.
  void agacaYazar_data() {
    // The three bad values would each move the path firmalar/R1/havuz/{paket} to another node:
    // "p1/kurye" to a field inside the package, ".." up towards the business, and an empty name to
    // the pool itself.
    QTest::addColumn<QString>("paket");
    QTest::addColumn<bool>("yazilir");
    QTest::newRow("paket") << "p1" << true;
    QTest::newRow("eğik çizgi") << "p1/kurye" << false;
    QTest::newRow("üst klasör") << ".." << false;
    QTest::newRow("boş") << "" << false;
  }
  void agacaYazar() {
    QFETCH(QString, paket);
    QFETCH(bool, yazilir);
    // Taken before the call, to be compared afterwards with the whole "firmalar" tree, so that a
    // write that landed in any place under it is noticed.
    const Json once = sunucu->agac(QStringLiteral("firmalar"));
    // The status is 204 for the bad paths as well, so the tree alone tells whether something was
    // written.
    QCOMPARE(cagir(QStringLiteral("paket_ata"),
                   Json{{"f", "R1"}, {"paket", paket.toStdString()}, {"kurye", 905321110001}})
                 .durum,
             204);
    const Json p1 = sunucu->agac(QStringLiteral("firmalar/R1/havuz/p1"));
    if (!yazilir) {
      QCOMPARE(sunucu->agac(QStringLiteral("firmalar")), once);
      return;
    }
    QCOMPARE(p1["durum"], Json("atandi"));
    // The courier's number is beyond 32 bits and has to come back as the same number.
    QCOMPARE(p1["kurye"], Json(905321110001));
    // "adres" was not part of the write; it is still there because the declaration asks for a
    // merge with "birlestir".
    QCOMPARE(p1["adres"], Json("Moda Cd. 5"));
  }

  // A path and a value from inside a map argument.
  void agacaIcIceArgumanla() {
    // The dotted names {islem.havuzId} and "islem.tur" reach into the map, so the path becomes
    // firmalar/R1/havuz/p1 and the value "yolda".
    QCOMPARE(cagir(QStringLiteral("paket_islemi"),
                   Json{{"f", "R1"}, {"islem", Json{{"havuzId", "p1"}, {"tur", "yolda"}}}})
                 .durum,
             204);
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/R1/havuz/p1"))["durum"], Json("yolda"));
  }

  // One call, several writes: the suggestion is settled and its expense is
  // written from the suggestion's own record, with the time of the write; a
  // step with a condition runs only when the call carries it.
  void birCagridaBirkacYazi() {
    QCOMPARE(cagir(QStringLiteral("oneri_uygula"), Json{{"f", "R1"}, {"oneri", 7}}).durum, 204);
    const Json g = rpc(QStringLiteral("giderler"), Json{{"f", "R1"}});
    QCOMPARE(g.size(), size_t(1));
    QCOMPARE(g[0]["aciklama"], Json("Kira"));
    // The call carries only the suggestion's key. The title and the amount are read from record 7
    // through "$once".
    QCOMPARE(g[0]["tutar"], Json(12500));
    QVERIFY(g[0]["zaman"].is_number());
    // Read a second time to show that the time was fixed when the record was written; a template
    // worked out on each read could give a later one.
    QCOMPARE(rpc(QStringLiteral("giderler"), Json{{"f", "R1"}})[0]["zaman"], g[0]["zaman"]);
    // The note step asks for "not" to be "acil", and this call had no "not".
    QVERIFY(rpc(QStringLiteral("notlar_f"), Json{{"f", "R1"}}).empty());
    QCOMPARE(cagir(QStringLiteral("oneri_uygula"), Json{{"f", "R1"}, {"oneri", 7}, {"not", "acil"}}).durum,
             204);
    // The same suggestion can be applied again: this call adds the note and a second expense.
    QCOMPARE(rpc(QStringLiteral("notlar_f"), Json{{"f", "R1"}})[0]["metin"], Json("Kira"));
    // A missing suggestion writes nothing further.
    QCOMPARE(cagir(QStringLiteral("oneri_uygula"), Json{{"f", "R1"}, {"oneri", 99}}).durum, 400);
    // Two expenses from the two calls that succeeded; the refused one stopped before its further
    // writes.
    QCOMPARE(rpc(QStringLiteral("giderler"), Json{{"f", "R1"}}).size(), size_t(2));
  }

  // A further write whose condition is a template runs only when it holds.
  void sablonKosulluYazi_data() {
    // "Kira" is the title of R1's one suggestion, so the first step's count is 1 and it writes a
    // note. "gider" meets the second step's comparison instead, and "başka" meets neither. The
    // call succeeds in all three cases.
    QTest::addColumn<QString>("hedef");
    // The underscore is needed because "not" is an operator keyword in C++.
    QTest::addColumn<int>("not_");
    QTest::addColumn<int>("gider");
    QTest::newRow("önerinin başlığı") << "Kira" << 1 << 0;
    QTest::newRow("gider") << "gider" << 0 << 1;
    QTest::newRow("hiçbiri") << "başka" << 0 << 0;
  }
  void sablonKosulluYazi() {
    QFETCH(QString, hedef);
    QFETCH(int, not_);
    QFETCH(int, gider);
    QCOMPARE(cagir(QStringLiteral("hedefe_yaz"), Json{{"f", "R1"}, {"hedef", hedef.toStdString()}}).durum,
             204);
    QCOMPARE(int(rpc(QStringLiteral("notlar_f"), Json{{"f", "R1"}}).size()), not_);
    QCOMPARE(int(rpc(QStringLiteral("giderler"), Json{{"f", "R1"}}).size()), gider);
  }

  // Fields inside a map argument, and times given as text read as epoch ms.
  void icIceArgumanVeZaman() {
    // The map "v" becomes the record, and the two fixed fields are added to it, worked out from
    // the dates inside that same map.
    const Json c =
        rpc(QStringLiteral("kiralama_kaydet"),
            Json{{"f", "R1"},
                 {"v", Json{{"arac", 3}, {"bas", "2026-12-20"}, {"bit", "2026-12-22T09:30:00.000Z"}}}});
    QCOMPARE(c["arac"], Json(3));
    // A date without an hour is taken as midnight in Turkey, which is 21:00 UTC on 19 December.
    QCOMPARE(c["basMs"], Json(qint64(1797714000000)));  // 20 December 2026, 00:00 in Turkey
    // The trailing Z marks UTC, so 09:30 is used as it stands, without the three-hour shift.
    QCOMPARE(c["bitMs"], Json(qint64(1797931800000)));
    // "arac" came inside "v" but is filtered as a field of the record, which shows that the map
    // was not stored one level deeper.
    QCOMPARE(rpc(QStringLiteral("arac_kiralamalari"), Json{{"f", "R1"}, {"arac", 3}}).size(), size_t(1));
    QVERIFY(rpc(QStringLiteral("arac_kiralamalari"), Json{{"f", "R1"}, {"arac", 4}}).empty());
  }

  // Day keys relative to today in Turkey time: the seeds and a write's
  // fields carry them, so a read filtered by today's day finds today's seed.
  void gunKalibi_data() {
    // The seeds lie on today, yesterday and six days ahead, so each of those offsets finds one
    // record, and three days ago finds none.
    QTest::addColumn<int>("fark");
    QTest::addColumn<QList<int>>("kayitlar");
    QTest::newRow("bugün") << 0 << QList<int>{1};
    QTest::newRow("dün") << -1 << QList<int>{2};
    QTest::newRow("gelecek hafta") << 6 << QList<int>{3};
    QTest::newRow("kaydı olmayan gün") << -3 << QList<int>{};
  }
  void gunKalibi() {
    QFETCH(int, fark);
    QFETCH(QList<int>, kayitlar);
    // Turkey is taken as a fixed three hours ahead of UTC, so the result does not depend on the
    // time zone of the machine running the test.
    const auto gun = [](int g) {
      return QDateTime::currentDateTimeUtc().toOffsetFromUtc(3 * 3600).date().addDays(g).toString(
          Qt::ISODate);
    };
    // A read on either side of midnight would ask another day: asked again then.
    QString istenen;
    Json l;
    do {
      istenen = gun(fark);
      l = rpc(QStringLiteral("gunluk_listesi"), Json{{"f", "R1"}, {"gun", istenen.toStdString()}});
    } while (istenen != gun(fark));
    QList<int> idler;
    for (const Json &k : l) idler << k.value("id", 0);
    QCOMPARE(idler, kayitlar);
    // The seed was declared as a template, but the record holds the plain ISO date that it came
    // to.
    for (const Json &k : l) QCOMPARE(json::metin(k["gun"]), istenen);
    // With a "saat" the template gives a full time: "9:30" is padded to 09:30:00 and carries the
    // +03:00 offset.
    if (fark == 6) QCOMPARE(json::metin(l[0]["zaman"]), gun(-2) + QStringLiteral("T09:30:00+03:00"));

    // A write keeps the day of its instant, not the template.
    const Json y = rpc(QStringLiteral("gunluk_ekle"), Json{{"f", "R1"}, {"fark", fark}});
    QVERIFY(json::metin(y["gun"]) == gun(1) || json::metin(y["gun"]) == gun(2));
    // No seed lies on tomorrow, so this read finds the record just written and nothing else.
    QCOMPARE(rpc(QStringLiteral("gunluk_listesi"), Json{{"f", "R1"}, {"gun", y["gun"]}}).back()["not"],
             Json(fark));
  }

  // Values worked out when the answer is made: a comparison, and a choice by it.
  void kosulluDeger_data() {
    // The same argument goes through two comparisons with different rules: "$buyuk" wants numbers,
    // while "$esit" compares the values as text.
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("geçmiş bir an") << R"({"bit": 1000})"
                                   << R"({"bitti": "evet", "ayni": false})";
    QTest::newRow("gelecek bir an") << R"({"bit": 99999999999999})"
                                    << R"({"bitti": "hayır", "ayni": false})";
    // The text "5" cannot be compared in size with the current time, so "bitti" takes its "yoksa"
    // value, yet it equals "5".
    QTest::newRow("sayı olmayan") << R"({"bit": "5"})"
                                  << R"({"bitti": "hayır", "ayni": true})";
    // As a number, 5 is less than the current time, and its text form still equals "5", so both
    // hold.
    QTest::newRow("metin biçimi eşit") << R"({"bit": 5})"
                                       << R"({"bitti": "evet", "ayni": true})";
  }
  void kosulluDeger() {
    QFETCH(QString, govde);
    QFETCH(QString, beklenen);
    QCOMPARE(rpc(QStringLiteral("pencere"), json::ayristir(govde.toUtf8())),
             json::ayristir(beklenen.toUtf8()));
  }

  // Numbers rounded as a page shows them, a map's field by a name worked out
  // from the arguments, and the stand-in's clock.
  void sayiVeAlan_data() {
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("beklenen");
    // One weekly programme serves three rows: "g1" holds a map and "g7" a plain text, so the
    // looked-up field is seen to come back in whatever form it has.
    const QString p = QStringLiteral(R"("program": {"g1": {"bas": "09:00"}, "g7": "izin"})");
    // 2 * 100 / 3 = 66.67 rounds to 67, and 2 / 3 = 0.667 to 0.7 with one decimal. The field name
    // is joined from "g" and 1.
    QTest::newRow("yüzde tam") << "{\"a\": 2, \"b\": 3, " + p + ", \"gun\": 1}"
                               << R"({"tam": 67, "ondalik": 0.7, "bugun": {"bas": "09:00"}, "gecti": true})";
    // 1 * 100 / 8 = 12.5 rounds up to 13, so halves do not go to the even neighbour; 0.125 becomes
    // 0.1.
    QTest::newRow("başka gün") << "{\"a\": 1, \"b\": 8, " + p + ", \"gun\": 7}"
                               << R"({"tam": 13, "ondalik": 0.1, "bugun": "izin", "gecti": true})";
    // 5 / 4 = 1.25 becomes 1.3, again a half rounded up, and the programme has no "g3", which
    // gives null.
    QTest::newRow("programda olmayan gün") << "{\"a\": 5, \"b\": 4, " + p + ", \"gun\": 3}"
                                           << R"({"tam": 125, "ondalik": 1.3, "bugun": null, "gecti": true})";
    // Dividing by zero gives null, which passes through the rounding, and a field looked up in a
    // null programme is null too; neither fails the call.
    QTest::newRow("sıfıra bölüm") << "{\"a\": 5, \"b\": 0, \"program\": null, \"gun\": 1}"
                                  << R"({"tam": null, "ondalik": null, "bugun": null, "gecti": true})";
    // "b" doubles as the instant compared with the clock. One this far ahead has not passed, and
    // as a divisor it brings both results down to 0.
    QTest::newRow("gelecek an") << "{\"a\": 1, \"b\": 99999999999999, \"program\": {}, \"gun\": 1}"
                                << R"({"tam": 0, "ondalik": 0, "bugun": null, "gecti": false})";
  }
  void sayiVeAlan() {
    QFETCH(QString, govde);
    QFETCH(QString, beklenen);
    QCOMPARE(rpc(QStringLiteral("hesapla"), json::ayristir(govde.toUtf8())),
             json::ayristir(beklenen.toUtf8()));
  }

  // A declaration chosen by a value inside a map argument; it copies a tree
  // node, writes only where a node is there, and refuses a package that is
  // missing before anything is written.
  void agactanKopyalar_data() {
    // "islemler" is a list of calls made in order. "durum" is the status of the last one, and
    // "yol" the tree node compared after all of them.
    QTest::addColumn<QString>("islemler");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QString>("beklenen");
    const QString ata = QStringLiteral(R"({"tur": "ata", "paket": "p1", "kurye": {"tel": "905321110001"}})");
    const QString hazir = QStringLiteral(R"({"tur": "hazirYap", "paket": "p1"})");
    // "sec" copies the address and the amount but not "durum". The phone comes from the courier's
    // node, and "hazir" is false because the package's "durum" in the pool is "bekliyor".
    QTest::newRow("atama paketi kopyalar")
        << "[" + ata + "]" << 204 << "firmalar/R1/canli/p1"
        << R"({"adres": "Moda Cd. 5", "tutar": 210, "telefon": "0532 111 00 01", "hazir": false})";
    // The first call sets "durum" in the pool to "hazir", so the assignment that follows works out
    // "hazir" as true.
    QTest::newRow("hazır paket hazır atanır")
        << "[" + hazir + "," + ata + "]" << 204 << "firmalar/R1/canli/p1/hazir"
        << "true";
    // The second write has a "varsa" path, and no delivery exists yet, so it is skipped. Without
    // that condition it would create a delivery holding nothing but "hazir".
    QTest::newRow("atanmamış paket hazır: teslimat yazılmaz")
        << "[" + hazir + "]" << 204 << "firmalar/R1/canli"
        << "null";
    // The same call as in the row above, seen from its other write: the skipped delivery does not
    // hold back the change in the pool.
    QTest::newRow("atanmamış paket hazır: havuzda hazır")
        << "[" + hazir + "]" << 204 << "firmalar/R1/havuz/p1/durum"
        << R"("hazir")";
    // Here the delivery exists when the package becomes ready, so its false turns to true.
    QTest::newRow("atanmış paket hazır: teslimatta da")
        << "[" + ata + "," + hazir + "]" << 204 << "firmalar/R1/canli/p1/hazir"
        << "true";
    QTest::newRow("olmayan paket") << R"([{"tur": "ata", "paket": "p9", "kurye": {"tel": "905321110001"}}])"
                                   << 400 << "firmalar/R1/canli"
                                   << "null";
    // The path is refused where the node is looked for, so the call fails with 400. The same kind
    // of argument in "paket_ata", which looks for no node, gives 204 and writes nothing.
    QTest::newRow("yolu bozan paket")
        << R"([{"tur": "hazirYap", "paket": "../R1"}])" << 400 << "firmalar/R1/havuz/p1/durum"
        << R"("bekliyor")";
    // No declaration's condition holds for "uc", nor for the call without a "tur" in the next row,
    // and both count as an unknown function.
    QTest::newRow("bilinmeyen işlem") << R"([{"tur": "uc", "paket": "p1"}])" << 404 << "firmalar/R1/canli"
                                      << "null";
    QTest::newRow("işlemsiz çağrı") << R"([{"paket": "p1"}])" << 404 << "firmalar/R1/canli"
                                    << "null";
  }
  void agactanKopyalar() {
    QFETCH(QString, islemler);
    QFETCH(int, durum);
    QFETCH(QString, yol);
    QFETCH(QString, beklenen);
    HttpYaniti son;
    // Only the last reply is kept; what the earlier calls did shows in the tree.
    for (const Json &i : json::ayristir(islemler.toUtf8()))
      son = cagir(QStringLiteral("paket_tasi"), Json{{"islem", i}});
    QCOMPARE(son.durum, durum);
    // A missing package says so in the declaration's words.
    if (islemler.contains(QLatin1String("p9"))) QVERIFY(son.govde.contains("PAKET: Paket yok."));
    // An absent node reads as null, which the rows that expect nothing written write as "null".
    QCOMPARE(sunucu->agac(yol), json::ayristir(beklenen.toUtf8()));
  }

  // A key argument holding a list sets every record it names, of the
  // call's business only; keys that name none are left out.
  void listeAnahtari_data() {
    // The status is 204 even when no key in the list names a record. A single key that names none
    // is refused with 400, as yazilanKalir() checks.
    QTest::addColumn<QString>("idler");
    QTest::addColumn<QList<int>>("arananlar");
    QTest::newRow("ikisi") << "[1, 3]" << QList<int>{1, 3};
    // Keys are matched by their text form, so "2" finds the record whose id is the number 2.
    QTest::newRow("metin olarak") << R"(["2"])" << QList<int>{2};
    // 99 is in no business and 9 belongs to R2, so neither is set by R1's call.
    QTest::newRow("olmayan ve başka işletmenin") << "[99, 9]" << QList<int>{};
    QTest::newRow("boş liste") << "[]" << QList<int>{};
  }
  void listeAnahtari() {
    QFETCH(QString, idler);
    QFETCH(QList<int>, arananlar);
    QCOMPARE(
        cagir(QStringLiteral("rezerve_arandi"), Json{{"f", "R1"}, {"idler", json::ayristir(idler.toUtf8())}})
            .durum,
        204);
    QList<int> l;
    for (const Json &r : rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R1"}}))
      if (r.value("durum", Json()) == "arandi") l << r.value("id", 0);
    // The list comes back by hour, where record 3 (18:00) is ahead of record 1 (20:00), while the
    // expected ids are in rising order.
    std::sort(l.begin(), l.end());
    QCOMPARE(l, arananlar);
    // Record 9 was named in one of the rows, so R2's side has to be looked at as well.
    QVERIFY(rpc(QStringLiteral("rezerve_listesi"), Json{{"f", "R2"}})[0].value("durum", Json()).is_null());
  }

  // A catalogue in categories worked out from the products it keeps: the
  // groups in the order of their first product, the products in theirs and
  // without the grouping field; a product saved in another category moves
  // there, a new category comes last, and a category whose last product is
  // deleted is gone. No category and an empty one are groups apart; 7 and "7"
  // are one.
  void kategorilereGruplar_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("beklenen");
    // The expected text writes a group as "category: products" and joins the groups with a bar.
    // Ekmek has no category and shows as null, Su has an empty one and shows as two quotes, and
    // the two sodas, with 7 and "7", share a group.
    const QString tohum = QStringLiteral(
        "Ana: Köfte, Pilav | İçecek: Ayran | null: Ekmek | \"\": Su | 7: Sade Soda, Limonlu Soda");
    // An empty procedure name means that no write comes before the read.
    QTest::newRow("tohumlar") << QString() << QString() << tohum;
    // Pilav is listed after Ayran because products keep the table's order and the save did not
    // move it. The body leaves out "fiyat", and the check for that field below shows that it
    // survived.
    QTest::newRow("başka kategoriye taşınır")
        << "urun_kaydet"
        << R"({"f": "R1", "urun": 3, "ad": "Pilav", "kategori": "İçecek"})"
        << QStringLiteral(
               "Ana: Köfte | İçecek: Ayran, Pilav | null: Ekmek | \"\": Su | 7: Sade Soda, Limonlu Soda");
    // Köfte is the first product of the table, so its new category becomes the first group, and
    // "Ana" now begins with Pilav.
    QTest::newRow("ilk ürünün kategorisi değişince grup sırası da")
        << "urun_kaydet"
        << R"({"f": "R1", "urun": 1, "ad": "Köfte", "kategori": "İçecek"})"
        << QStringLiteral(
               "İçecek: Köfte, Ayran | Ana: Pilav | null: Ekmek | \"\": Su | 7: Sade Soda, Limonlu Soda");
    // A null key asks for a new record. The key itself has to be sent, because the declaration
    // lists "urun" as required.
    QTest::newRow("yeni kategori sona")
        << "urun_kaydet"
        << R"({"f": "R1", "urun": null, "ad": "Künefe", "kategori": "Tatlı", "fiyat": 140})"
        << tohum + QStringLiteral(" | Tatlı: Künefe");
    QTest::newRow("son ürünü silinen kategori kalkar")
        << "urun_sil"
        << R"({"f": "R1", "urun": 2})"
        << QStringLiteral("Ana: Köfte, Pilav | null: Ekmek | \"\": Su | 7: Sade Soda, Limonlu Soda");
    // R2's Lahmacun has the key 1, the same as R1's Köfte, so this row would fail if a save looked
    // for its record by key alone.
    QTest::newRow("başka işletmenin yazısı dokunmaz")
        << "urun_kaydet"
        << R"({"f": "R2", "urun": 1, "ad": "Lahmacun", "kategori": "Pide"})" << tohum;
  }
  void kategorilereGruplar() {
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(QString, beklenen);
    // Any success will do, because the procedures differ in whether they answer with a body.
    if (!yordam.isEmpty()) QVERIFY(cagir(yordam, json::ayristir(govde.toUtf8())).durum < 300);
    const Json gruplar = rpc(QStringLiteral("katalog"), Json{{"f", "R1"}});
    QVERIFY(gruplar.is_array());
    QStringList l;
    for (const Json &g : gruplar) {
      // The category and the product list, and nothing else.
      QCOMPARE(g.size(), size_t(2));
      for (const Json &u : g["urunler"]) {
        QVERIFY2(!u.contains("kategori") && !u.contains("firma"), u.dump().c_str());
        QVERIFY(u.contains("fiyat"));
      }
      // Puts the group into the form of the expected text. A category that is not a string is
      // dumped as JSON, so null reads "null", and the shared soda group reads 7 whether it carries
      // the number or the text.
      l << (g["kategori"].is_string()
                ? json::metin(g["kategori"]).isEmpty() ? QStringLiteral("\"\"") : json::metin(g["kategori"])
                : QString::fromUtf8(g["kategori"].dump())) +
               QStringLiteral(": ") + adlar(g["urunler"]).join(QStringLiteral(", "));
    }
    QCOMPARE(l.join(QStringLiteral(" | ")), beklenen);
  }

  // The elements none of whose values is in a list (the products that have
  // no stock item yet): Turkish case and outer blanks aside, every such list
  // narrowing together; an empty list leaves out nothing.
  void hicbiriniTutmaz_data() {
    // The declaration also has a fixed list with "İçecek", which drops Ayran in every row. That is
    // why even the empty list gives six of R1's seven products.
    QTest::addColumn<QString>("var");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("boş liste") << "[]"
                               << "Köfte, Pilav, Ekmek, Su, Sade Soda, Limonlu Soda";
    QTest::newRow("adlar") << R"(["Köfte", "Su"])"
                           << "Pilav, Ekmek, Sade Soda, Limonlu Soda";
    // "  PİLAV " is trimmed and lowered by Turkish rules to "pilav", and "ekmek" meets "Ekmek", so
    // both products are left out.
    QTest::newRow("büyük harf ve boşluk") << R"(["  PİLAV ", "ekmek"])"
                                          << "Köfte, Su, Sade Soda, Limonlu Soda";
    QTest::newRow("hepsi") << R"(["Köfte", "Pilav", "Ekmek", "Su", "Sade Soda", "Limonlu Soda"])"
                           << "";
  }
  void hicbiriniTutmaz() {
    QFETCH(QString, var);
    QFETCH(QString, beklenen);
    const Json c =
        rpc(QStringLiteral("eksik_urunler"), Json{{"f", "R1"}, {"var", json::ayristir(var.toUtf8())}});
    // The answer is a list of bare names, not of records, so adlar() does not fit here.
    QStringList l;
    for (const Json &a : c) l << json::metin(a);
    QCOMPARE(l.join(QStringLiteral(", ")), beklenen);
  }

  // A restart on the same data file keeps every write; a fresh file starts
  // from the scenario's seeds.
  // Rows worked out from other records are kept between reads, and worked
  // out again after any write of a table they read, however it is written
  // (a declared procedure, the REST interface, the control interface), and
  // when the day turns; a write elsewhere leaves them as they are.
  void turetilenYazimlaYenilenir_data() {
    // "sonra" is the turnover expected after the write: today's seed of 100 plus a sale of 50, or
    // 0 once the seed is deleted or its day is over, or the old 100 when another table is written.
    QTest::addColumn<QString>("yazim");
    QTest::addColumn<double>("sonra");
    QTest::newRow("yordam") << "yordam" << 150.0;
    QTest::newRow("rest tablosu") << "rest" << 150.0;
    QTest::newRow("denetim") << "denetim" << 150.0;
    QTest::newRow("rest silme") << "rest-sil" << 0.0;
    QTest::newRow("gün dönümü") << "gun" << 0.0;
    QTest::newRow("başka tablo") << "baska" << 100.0;
  }
  void turetilenYazimlaYenilenir() {
    QFETCH(QString, yazim);
    QFETCH(double, sonra);
    const auto ciro = [&] { return rpc(QStringLiteral("bugunku_ciro"), Json{{"f", "R1"}}); };
    QCOMPARE(ciro(), Json(100));
    // Asked twice, so that the rows have been kept and read again before the write that has to
    // renew them.
    QCOMPARE(ciro(), Json(100));
    const QString bugun = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().toString(Qt::ISODate);
    // The REST and control writes put the row straight into the table, so it has to carry its own
    // business, key and day. The declared procedure fills the day in by itself.
    const Json yeni{{"firma", "R1"}, {"id", 3}, {"gun", bugun.toStdString()}, {"tutar", 50}};
    if (yazim == QLatin1String("yordam")) {
      QVERIFY(cagir(QStringLiteral("satis_ekle"), Json{{"f", "R1"}, {"tutar", 50}}).durum < 300);
    } else if (yazim == QLatin1String("rest")) {
      QVERIFY(sunucu
                  ->iste("POST", QStringLiteral("/rest/v1/satislar"), json::yaz(yeni),
                         {{"Content-Type", "application/json"}})
                  .durum < 300);
    } else if (yazim == QLatin1String("rest-sil")) {
      // Deletes today's sale. Yesterday's 40 stays in the table but is not part of today's
      // turnover.
      QVERIFY(sunucu->iste("DELETE", QStringLiteral("/rest/v1/satislar?id=eq.1")).durum < 300);
    } else if (yazim == QLatin1String("denetim")) {
      sunucu->gercekZamanliEkle(Json{{"tablo", "satislar"}, {"tur", "INSERT"}, {"kayit", yeni}});
    } else if (yazim == QLatin1String("gun")) {
      // Moves the server's clock one day (86400 seconds) ahead. No table is written, so the kept
      // rows have to be dropped because of the day alone.
      sunucu->ayarla(Json{{"saat_farki_s", 86400}});
    } else {
      // Writes a reservation, a table the derived rows do not read.
      QVERIFY(cagir(QStringLiteral("rezerve_kaydet"),
                    Json{{"f", "R1"}, {"ad", "Deniz"}, {"gun", "2026-12-21"}, {"saat", "19:00"}})
                  .durum < 300);
    }
    // JSON numbers compare by value, so the 150.0 of the data row equals an answer of 150.
    QCOMPARE(ciro(), Json(sonra));
  }

  // Uses servers of its own with a data file, as the shared one is built without a path. The
  // folder is declared first, so it is removed after the second server has gone.
  void yenidenBaslayincaKalir() {
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("veri.sqlite"));
    {
      // Lives in an inner block, so that it is destroyed and has let go of the data file before
      // the second server opens it.
      YerelArkaUc a(json::ayristir(kSenaryo), 0, dosya);
      QVERIFY(a.calisiyor());
      const HttpYaniti y =
          a.iste("POST", QStringLiteral("/rest/v1/rpc/rezerve_kaydet"),
                 json::yaz(Json{{"f", "R1"}, {"ad", "Kalıcı"}, {"gun", "2026-12-22"}, {"saat", "9:00"}}),
                 {{"Content-Type", "application/json"}});
      QCOMPARE(y.durum, 200);
    }
    // Gets the same scenario again, which must not replace the records already in the file.
    YerelArkaUc b(json::ayristir(kSenaryo), 0, dosya);
    QVERIFY(b.calisiyor());
    const HttpYaniti y =
        b.iste("POST", QStringLiteral("/rest/v1/rpc/rezerve_listesi"),
               json::yaz(Json{{"f", "R1"}, {"gun", "2026-12-22"}}), {{"Content-Type", "application/json"}});
    // No seed lies on this day, so the name can only have come from the file.
    QCOMPARE(adlar(y.json()), QStringList{"Kalıcı"});
  }
};

// Runs without a GUI application, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstKayitlar)
#include "tst_kayitlar.moc"
