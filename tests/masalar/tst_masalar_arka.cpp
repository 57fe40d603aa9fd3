// The tables' records as the backend file reads them, without a backend: a
// table with its bill and reservations, the arguments of the panel's and the
// settings' writes in the order the backend expects, a reservation row, the QR
// entries, a closed bill and a table's name; odd values give empty fields,
// never a failure.
#include <QtTest>

#include "json_degeri.h"
#include "masalar/masalar_arka.h"

using destek::j;

// Each case is a pair of slots: the one ending in _data adds rows, and Qt Test runs its partner
// once per row. Records go in as JSON, come back from masalar_arka as plain structs or write
// arguments, and are compared field by field. Optional fields are mostly flattened with value_or
// before comparing. No state is kept between slots, so they can run alone or in any order.
class TstMasalarArka : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Values are streamed in the order of the columns, and each must have its column's exact type,
  // hence the qint64(4) and 0.0. The column names are the names masaKaydi() fetches.
  void masaKaydi_data() {
    QTest::addColumn<Json>("masa");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<qint64>("kisi");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<bool>("hesapVar");
    QTest::addColumn<double>("toplam");
    QTest::addColumn<QList<double>>("tutarlar");
    QTest::addColumn<QStringList>("kalemler");
    QTest::addColumn<int>("rezervasyon");
    // Numbers sent as text count as numbers: kisi "6" reads as 6 and the total "245.5" as 245.5. A
    // line's amount is quantity times price, so 2 × 25 gives 50 and "1" × "195.5" gives 195.5.
    QTest::newRow("tam") << j(R"({"id": 7, "ad": "5", "alan": "Salon", "kisi": "6", "grup": "Pencere",
        "hesap": {"id": 31, "toplam": "245.5", "acilis": 1767225600000,
                  "kalemler": [{"adet": 2, "ad": "Ayran", "fiyat": 25}, {"adet": "1", "ad": "Adana", "fiyat": "195.5"}]},
        "rezervasyonlar": [{"id": 4, "zaman": 1767250800000, "ad": "Ayşe Kaya", "kisi": 4, "sureDk": 90,
                            "durum": "bekliyor", "telefon": "05321234567"}]})")
                         << QStringLiteral("5") << qint64(6) << QStringLiteral("Pencere") << true << 245.5
                         << QList<double>{50, 195.5}
                         << QStringList{QStringLiteral("2 × Ayran"), QStringLiteral("1 × Adana")} << 1;
    // A record without fields still has 4 seats. Having no bill, it ends the check before the
    // total and the lines, so those last values only fill their columns.
    QTest::newRow("bos kayit") << j("{}") << QString() << qint64(4) << QString() << false << 0.0
                               << QList<double>{} << QStringList{} << 0;
    // A wrong type is handled field by field: the number 12 becomes the name "12", a boolean seat
    // count falls back to 4, a bill that is an array is no bill, and reservations that are an
    // object give none.
    QTest::newRow("bozuk alanlar") << j(R"({"ad": 12, "kisi": true, "grup": null, "hesap": [1],
        "rezervasyonlar": {"a": 1}})")
                                   << QStringLiteral("12") << qint64(4) << QString() << false << 0.0
                                   << QList<double>{} << QStringList{} << 0;
    // Bill lines that cannot be read keep their place in the list. "iki" × 10 and 3 × null both
    // amount to 0, while the quantity text stays as it came. The bare 5 becomes a line with empty
    // quantity and name, which leaves only the separator.
    QTest::newRow("bozuk kalemler") << j(R"({"hesap": {"id": 2, "toplam": null,
        "kalemler": [{"adet": "iki", "ad": "Çay", "fiyat": 10}, {"adet": 3, "ad": "Su", "fiyat": null}, 5]}})")
                                    << QString() << qint64(4) << QString() << true << 0.0
                                    << QList<double>{0, 0, 0}
                                    << QStringList{QStringLiteral("iki × Çay"), QStringLiteral("3 × Su"),
                                                   QStringLiteral(" × ")}
                                    << 0;
  }
  void masaKaydi() {
    QFETCH(Json, masa);
    QFETCH(QString, ad);
    QFETCH(qint64, kisi);
    QFETCH(QString, grup);
    QFETCH(bool, hesapVar);
    QFETCH(double, toplam);
    QFETCH(QList<double>, tutarlar);
    QFETCH(QStringList, kalemler);
    QFETCH(int, rezervasyon);
    const masalar_arka::MasaKaydi m = masalar_arka::masaKaydi(masa);
    QCOMPARE(m.ad, ad);
    QCOMPARE(m.kisi, kisi);
    // A missing group and an empty one compare equal here.
    QCOMPARE(m.grup.value_or(QString()), grup);
    QCOMPARE(m.hesap.has_value(), hesapVar);
    QCOMPARE(int(m.rezervasyonlar.size()), rezervasyon);
    // The bill is dereferenced below, so a table without one must stop here.
    if (!m.hesap) return;
    QCOMPARE(m.hesap->toplam, toplam);
    QList<double> t;
    QStringList k;
    // Amounts and texts are gathered into whole lists so that one comparison covers the number of
    // lines and their order as well as their values.
    for (const auto &kalem : m.hesap->kalemler) {
      t << kalem.tutar;
      k << kalem.adet + QStringLiteral(" × ") + kalem.ad;
    }
    QCOMPARE(t, tutarlar);
    QCOMPARE(k, kalemler);
  }

  // The reservation of a table keeps the record it came as, for its state
  // change, beside the fields its card shows.
  void masaRezervasyonu() {
    const Json r = j(R"({"id": 4, "zaman": 1767250800000, "ad": "Ayşe Kaya", "kisi": 4, "sureDk": 90,
                         "durum": "geldi", "notu": "Doğum günü"})");
    Json masa = Json::object();
    masa["rezervasyonlar"] = Json::array({r});
    const auto m = masalar_arka::masaKaydi(masa);
    // A failed comparison leaves the slot, so front() is not reached on an empty list.
    QCOMPARE(m.rezervasyonlar.size(), std::size_t(1));
    const auto &z = m.rezervasyonlar.front();
    // The whole record must come back equal, including fields the struct also holds in read form.
    QCOMPARE(z.kayit, r);
    QCOMPARE(z.zamanMs, qint64(1767250800000));
    QCOMPARE(z.ad, QStringLiteral("Ayşe Kaya"));
    // Seats and duration are text in a reservation, although they came as numbers and the table's
    // own kisi is a qint64.
    QCOMPARE(z.kisi, QStringLiteral("4"));
    QCOMPARE(z.sureDk, QStringLiteral("90"));
    QCOMPARE(z.durum, QStringLiteral("geldi"));
    // A phone missing from the record gives no value, which is different from an empty text.
    QVERIFY(!z.telefon);
    QCOMPARE(z.notu.value_or(QString()), QStringLiteral("Doğum günü"));
  }

  // The argument builders run here, while the rows are made; yazimArgumanlari() only compares what
  // they returned.
  void yazimArgumanlari_data() {
    QTest::addColumn<Json>("arguman");
    QTest::addColumn<QString>("beklenen");
    // In each pair the first number is the product id and the second the quantity, and the lines
    // keep their order.
    QTest::newRow("sipariş")
        << masalar_arka::siparisArgumanlari(Json(7), {{101, 2}, {104, 1}})
        << QStringLiteral(R"({"masa":7,"kalemler":[{"urunId":101,"adet":2},{"urunId":104,"adet":1}]})");
    QTest::newRow("kalem sil") << masalar_arka::kalemSilArgumanlari(Json(31), 1)
                               << QStringLiteral(R"({"hesap":31,"sira":1})");
    QTest::newRow("hesap kapat") << masalar_arka::hesabiKapatArgumanlari(Json(31), QStringLiteral("Kart"))
                                 << QStringLiteral(R"({"hesap":31,"odeme":"Kart"})");
    // The id is null and the empty note is written as "", not null. The time goes out as the same
    // text it was given, offset included.
    QTest::newRow("rezervasyon")
        << masalar_arka::rezervasyonArgumanlari(Json(7), QStringLiteral("Ayşe Kaya"),
                                                QStringLiteral("05321234567"), 4,
                                                QStringLiteral("2026-01-01T19:30:00+03:00"), 90, QString())
        << QStringLiteral(R"({"id":null,"masa":7,"ad":"Ayşe Kaya","telefon":"05321234567","kisi":4,)"
                          R"("zaman":"2026-01-01T19:30:00+03:00","sure_dk":90,"notu":""})");
    const Json masa =
        j(R"({"id": 7, "ad": 5, "alan": "Salon", "x": 20, "y": 35.5, "kisi": "6", "grup": null})");
    // The position comes from the settings read from the record, while the name, area, shape,
    // seats and group are passed in. Shape and seats are passed as read: the missing shape became
    // "kare" and the text "6" the number 6. The new name S5 and area Bahçe replace the record's 5
    // and Salon.
    QTest::newRow("masa kaydet")
        << masalar_arka::masaKaydetArgumanlari(masalar_arka::masaAyari(masa), QStringLiteral("S5"),
                                               QStringLiteral("Bahçe"), masalar_arka::masaAyari(masa).sekil,
                                               masalar_arka::masaAyari(masa).kisi, QString())
        << QStringLiteral(R"({"masa":7,"ad":"S5","alan":"Bahçe","x":20,"y":35.5,"sekil":"kare",)"
                          R"("kisi":6,"grup":""})");
    QTest::newRow("masa sil") << masalar_arka::masaSilArgumanlari(masalar_arka::masaAyari(masa))
                              << QStringLiteral(R"({"masa":7})");
    const Json nesne = j(R"({"id": 3, "alan": "Salon", "tur": "kapi", "x": 0, "y": 50, "aci": "90"})");
    // The record has no gen, so the default 6 is passed back in and is written as 6.0, being a
    // double. The coordinates 0 and 50 stay whole numbers, and the angle "90" becomes the number
    // 90.
    QTest::newRow("nesne kaydet")
        << masalar_arka::nesneKaydetArgumanlari(masalar_arka::nesneAyari(nesne), QStringLiteral("Giriş"),
                                                masalar_arka::nesneAyari(nesne).gen, 2.5,
                                                masalar_arka::nesneAyari(nesne).aci)
        << QStringLiteral(R"({"id":3,"alan":"Salon","tur":"kapi","ad":"Giriş","x":0,"y":50,"gen":6.0,)"
                          R"("yuk":2.5,"aci":90})");
  }
  void yazimArgumanlari() {
    QFETCH(Json, arguman);
    QFETCH(QString, beklenen);
    // Comparing the dumped text rather than the JSON values makes the order of the keys count, and
    // also the form of a number, such as 6.0 against 6.
    QCOMPARE(QString::fromStdString(arguman.dump()), beklenen);
  }

  void rezervasyonSatiri_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("masa");
    QTest::addColumn<QString>("kisi");
    QTest::addColumn<QString>("onSiparis");
    QTest::addColumn<double>("onToplam");
    QTest::addColumn<bool>("mutfakta");
    // The pre-order text loses its outer spaces, and with a siparisId in the record the
    // reservation counts as in the kitchen.
    QTest::newRow("ön siparişli") << j(R"({"masa": "S3", "zaman": 1767250800000, "sureDk": 90, "ad": "Ali",
        "kisi": 2, "onSiparis": " 2 Adana ", "onToplam": 390, "siparisId": 55})")
                                  << QStringLiteral("S3") << QStringLiteral("2") << QStringLiteral("2 Adana")
                                  << 390.0 << true;
    // A pre-order that is not text reads as empty and a null total as no value. The dash and the
    // -1 are not read from the record; the comparisons put them in for missing values.
    QTest::newRow("ön sipariş metin değil")
        << j(R"({"masa": 4, "onSiparis": true, "onToplam": null})") << QStringLiteral("4")
        << QStringLiteral("—") << QString() << -1.0 << false;
  }
  void rezervasyonSatiri() {
    QFETCH(Json, kayit);
    QFETCH(QString, masa);
    QFETCH(QString, kisi);
    QFETCH(QString, onSiparis);
    QFETCH(double, onToplam);
    QFETCH(bool, mutfakta);
    const auto s = masalar_arka::rezervasyonSatiri(kayit);
    QCOMPARE(s.masa, masa);
    QCOMPARE(s.kisi.value_or(QStringLiteral("—")), kisi);
    QCOMPARE(s.onSiparis, onSiparis);
    QCOMPARE(s.onToplam.value_or(-1), onToplam);
    QCOMPARE(s.mutfakta, mutfakta);
  }

  // The QR list keeps its maps only; a table's name is looked up by its id.
  void qrVeMasaAdi() {
    // The bare 3 is dropped and the entries close up, so index 1 is the table with id 8.
    const auto l = masalar_arka::qrGirisleri(
        j(R"([{"id": 7, "ad": "S1", "qr": "tok-bir"}, 3, {"id": 8, "ad": "B11", "qr": "tok-iki"}])"));
    QCOMPARE(l.size(), std::size_t(2));
    QCOMPARE(l[1].masa, qint64(8));
    QCOMPARE(l[1].ad, QStringLiteral("B11"));
    QCOMPARE(l[1].qr, QStringLiteral("tok-iki"));
    // A single map in place of the list gives no entries, even though it has an id.
    QCOMPARE(masalar_arka::qrGirisleri(j(R"({"id": 7})")).size(), std::size_t(0));

    const Json masalar = j(R"([{"id": 7, "ad": "S1"}, {"id": 8, "ad": "B11"}])");
    QCOMPARE(masalar_arka::masaAdi(masalar, Json(8)).value_or(QString()), QStringLiteral("B11"));
    QVERIFY(!masalar_arka::masaAdi(masalar, Json(9)));
    QVERIFY(!masalar_arka::masaAdi(masalar, Json()));
    // Tables that are not a list come back as an empty array.
    QCOMPARE(masalar_arka::planMasalari(j(R"({"masalar": {"id": 1}})")), Json::array());
  }

  // What the plan says of its areas, its layers by area and id, the day's
  // line and a table's tools; odd values give the defaults.
  void planOkumalari() {
    // One plan serves all the reads below. It mixes in a number among the area names, a depth and
    // a count as text, and a 5 among the tables.
    const Json plan =
        j(R"({"alanlar": ["Salon", "Bahçe", 3], "alanTurleri": {"Bahçe": "masa", "Reyon": "raf"},
        "planTurleri": ["masa", "raf"], "alanBoyutlari": {"Salon": {"gen": 14, "yuk": "9.5"}},
        "zeminler": {"Salon": "ahsap"}, "bugun": {"kapanan": "7", "ciro": 3250.5}, "rezervasyonBugun": 4,
        "masalar": [{"id": 1, "ad": "S1", "alan": "Salon", "hesap": {"id": 9}}, {"id": 11, "alan": "Bahçe"}, 5],
        "nesneler": [{"id": 3, "alan": "Salon", "tur": "kapi"}],
        "cizimler": [{"id": 8, "alan": "Bahçe", "tur": "cizgi", "geo": {"x1": 1}, "metin": null, "renk": "x"}]})");
    QCOMPARE(masalar_arka::planAlanlari(plan),
             (QStringList{QStringLiteral("Salon"), QStringLiteral("Bahçe"), QStringLiteral("3")}));
    QCOMPARE(masalar_arka::alanTuru(plan, QStringLiteral("Reyon")).value_or(QString()),
             QStringLiteral("raf"));
    // An area without an entry gives no type; no default is filled in.
    QVERIFY(!masalar_arka::alanTuru(plan, QStringLiteral("Salon")));
    QCOMPARE(masalar_arka::planTuruSayisi(plan), qsizetype(2));
    QCOMPARE(masalar_arka::alanOlcusu(plan, QStringLiteral("Salon")), std::make_pair(14.0, 9.5));
    // Bahçe has no size in the plan, so it gets the default of 20 by 12.5.
    QCOMPARE(masalar_arka::alanOlcusu(plan, QStringLiteral("Bahçe")), std::make_pair(20.0, 12.5));
    QCOMPARE(masalar_arka::alanZemini(plan, QStringLiteral("Salon")), QStringLiteral("ahsap"));
    QCOMPARE(masalar_arka::alanZemini(plan, QStringLiteral("Bahçe")), QString());
    // The bare 5 belongs to no area and is passed over, which leaves the table with id 11.
    QCOMPARE(masalar_arka::alandakiler(plan, masalar_arka::Katman::masalar, QStringLiteral("Bahçe")).size(),
             std::size_t(1));
    QCOMPARE(masalar_arka::alandakiler(plan, masalar_arka::Katman::nesneler, QStringLiteral("Salon")).size(),
             std::size_t(1));
    QVERIFY(masalar_arka::kayitBul(plan, masalar_arka::Katman::masalar, 11));
    // An id is looked up within its own layer: 11 is a table, so it is not found among the
    // objects.
    QVERIFY(!masalar_arka::kayitBul(plan, masalar_arka::Katman::nesneler, 11));
    const auto cizim = masalar_arka::kayitBul(plan, masalar_arka::Katman::cizimler, 8);
    QVERIFY(cizim);
    // The id goes out as null and the renk of the record is left out, while the null metin is
    // kept.
    QCOMPARE(QString::fromStdString(masalar_arka::cizimGeriArgumanlari(*cizim).dump()),
             QStringLiteral(R"({"id":null,"alan":"Bahçe","tur":"cizgi","geo":{"x1":1},"metin":null})"));
    // The closed count and the takings come from bugun, but the reservation count from
    // rezervasyonBugun beside it. The text "7" reads as 7.
    const auto gun = masalar_arka::gunOzeti(plan);
    QCOMPARE(gun.kapanan, qint64(7));
    QCOMPARE(gun.ciro, 3250.5);
    QCOMPARE(gun.rezervasyon, qint64(4));
    const auto bosGun = masalar_arka::gunOzeti(j("{}"));
    QCOMPARE(bosGun.kapanan, qint64(0));
    QCOMPARE(bosGun.rezervasyon, qint64(0));

    // Seats are held between 1 and 20, so 30 becomes 20 here and 0 becomes 1 in the next record. A
    // gen without a yuk is enough for boyutVar, and missing shape and look give "kare" and
    // "ahsap".
    const auto a = masalar_arka::masaAraci(j(R"({"id": 1, "ad": 5, "alan": "Salon", "kisi": 30, "aci": 270,
        "gen": 120, "renk": "kirmizi", "hesap": {"id": 9}})"));
    QCOMPARE(a.no.value_or(0), qint64(1));
    QCOMPARE(a.ad, QStringLiteral("5"));
    QCOMPARE(a.sekil, QStringLiteral("kare"));
    QCOMPARE(a.gorunum, QStringLiteral("ahsap"));
    QCOMPARE(a.kisi, 20);
    QCOMPARE(a.aci, qint64(270));
    QVERIFY(a.boyutVar);
    QVERIFY(a.hesapAcik);
    // An id that is no number gives no value. The area 4 reads as empty, unlike the name 5 above,
    // which became text.
    const auto b = masalar_arka::masaAraci(j(R"({"id": "x", "alan": 4, "kisi": 0})"));
    QVERIFY(!b.no);
    QCOMPARE(b.alan, QString());
    QCOMPARE(b.kisi, 1);
    QVERIFY(!b.boyutVar);
    QVERIFY(!b.hesapAcik);
  }

  void kapananHesap() {
    // The total is read from text, and each line is a pair whose first part is the quantity as
    // text.
    const auto h = masalar_arka::kapananHesap(j(R"({"id": 9, "masa": "S2", "alan": "Salon",
        "acilis": 1767250800000, "kapanis": 1767254400000, "toplam": "420", "odeme": "Nakit",
        "kalemler": [{"adet": 2, "ad": "Lahmacun"}]})"));
    QCOMPARE(h.masa, QStringLiteral("S2"));
    QCOMPARE(h.alan, QStringLiteral("Salon"));
    QCOMPARE(h.acilisMs, qint64(1767250800000));
    QCOMPARE(h.kapanisMs, qint64(1767254400000));
    QCOMPARE(h.toplam, 420.0);
    QCOMPARE(h.odeme.value_or(QString()), QStringLiteral("Nakit"));
    QCOMPARE(h.kalemler.size(), std::size_t(1));
    QCOMPARE(h.kalemler.front().first, QStringLiteral("2"));
    // A null payment gives no value and lines that are not a list give an empty one.
    const auto bos = masalar_arka::kapananHesap(j(R"({"odeme": null, "kalemler": "x"})"));
    QVERIFY(!bos.odeme);
    QVERIFY(bos.kalemler.empty());
  }
};

// This main makes a QCoreApplication, so the tests need no display; nothing here uses widgets or
// painting. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TstMasalarArka)
#include "tst_masalar_arka.moc"
