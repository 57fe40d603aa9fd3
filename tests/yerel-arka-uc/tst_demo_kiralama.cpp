// The demo rental firm "Moda Oto Kiralama" (KRL01) as a working business:
// a car's tariff saved is what the prices, the calendar and the quote read;
// a fine or a toll of the car is charged to the rental it was on rent in,
// once; a booking over another of the same car is a conflict; a return past
// the end and its tolerance is late and charged by the started day; the
// calendar and the list answer by their days.
#include <QtTest>

#include "demo_sunucusu.h"

namespace {
constexpr qint64 kKiraGunu = 86400000;
constexpr qint64 kKiraSaati = 3600000;

// A moment (epoch ms) as the rental form sends it.
std::string kiraAni(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs).toStdString();
}
}  // namespace

class TstDemoKiralama : public QObject, DemoSunucusu {
  Q_OBJECT

  Json kiralamalar(int gun = 60) {
    return rpc(QStringLiteral("kiralamalarim"), Json{{"f", "KRL01"}, {"gun", gun}});
  }
  Json kiralama(const Json &id) {
    for (const Json &k : kiralamalar(3650))
      if (k.value("id", Json()) == id) return k;
    return nullptr;
  }
  // The car `arac` of the calendar of `gun` days from today plus `bas` days.
  Json takvimAraci(qint64 arac, int bas = 0, int gun = 14) {
    const QString g = QDate::currentDate().addDays(bas).toString(Qt::ISODate);
    for (const Json &a : rpc(QStringLiteral("kiralama_takvimi"),
                             Json{{"f", "KRL01"}, {"bas", g.toStdString()}, {"gun", gun}}))
      if (a.value("id", Json()) == Json(arac)) return a;
    return nullptr;
  }
  // A new booking of car `arac` for Mert Yıldız from `bas` to `bit` (epoch ms).
  HttpYaniti rezervasyon(qint64 arac, qint64 bas, qint64 bit, const Json &id = nullptr) {
    return cagir(QStringLiteral("kiralama_kaydet"), Json{{"f", "KRL01"},
                                                         {"id", id},
                                                         {"v",
                                                          {{"arac", std::to_string(arac)},
                                                           {"musteri", "83"},
                                                           {"baslangic", kiraAni(bas)},
                                                           {"bitis", kiraAni(bit)},
                                                           {"fiyat", nullptr},
                                                           {"depozito", nullptr},
                                                           {"notu", ""},
                                                           {"ekstralar", Json::array()}}}});
  }
  Json tutanak(const Json &id, const char *asama, const char *km, int yakit) {
    const HttpYaniti y = cagir(QStringLiteral("kiralama_tutanak"), Json{{"f", "KRL01"},
                                                                        {"id", id},
                                                                        {"asama", asama},
                                                                        {"v",
                                                                         {{"km", km},
                                                                          {"yakit", yakit},
                                                                          {"hasar", Json::array()},
                                                                          {"fotograflar", Json::array()},
                                                                          {"imza", nullptr},
                                                                          {"notu", ""},
                                                                          {"ekFarklar", Json::array()}}}});
    if (y.durum >= 300) qWarning("kiralama_tutanak: %d %s", y.durum, y.govde.constData());
    return y.json();
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // A car's eight fields saved (texts as typed, "," already made "."): the
  // prices read them back as numbers, an empty field as none, the calendar
  // shows the daily price and a quote is worked out from them; a field that
  // is no number refuses the save and keeps the tariff.
  void fiyatKaydiKalir_data() {
    QTest::addColumn<QString>("v");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("fiyatlar");  // the car's tariff read back
    QTest::addColumn<double>("gunluk");     // the calendar's daily price
    QTest::addColumn<int>("gunSayisi");     // a quote of so many days
    QTest::addColumn<double>("tutar");
    QTest::newRow("günlük ve haftalık")
        << R"({"gunluk":"1300","haftalik":"8000","aylik":"","kmLimitGun":"250",
        "fazlaKm":"4.5","depozito":"3500","yakitKademe":"160","gecikmeTolerans":"3"})"
        << 200 << R"({"gunluk":1300,"haftalik":8000,"aylik":null,"kmLimitGun":250,
        "fazlaKm":4.5,"depozito":3500,"yakitKademe":160,"gecikmeTolerans":3})"
        << 1300.0 << 9 << 8000.0 + 2 * 1300;
    QTest::newRow("yalnız günlük") << R"({"gunluk":"999.5","haftalik":"","aylik":"","kmLimitGun":"",
        "fazlaKm":"","depozito":"","yakitKademe":"","gecikmeTolerans":""})"
                                   << 200
                                   << R"({"gunluk":999.5,"haftalik":null,"aylik":null,"kmLimitGun":null,
        "fazlaKm":null,"depozito":null,"yakitKademe":null,"gecikmeTolerans":null})"
                                   << 999.5 << 9 << 9 * 999.5;
    QTest::newRow("sayı olmayan alan")
        << R"({"gunluk":"1.250,5","haftalik":"7200","aylik":"","kmLimitGun":"300",
        "fazlaKm":"4","depozito":"3000","yakitKademe":"150","gecikmeTolerans":"2"})"
        << 400 << R"({"gunluk":1150,"haftalik":7200,"kmLimitGun":300,"fazlaKm":4,
        "depozito":3000,"yakitKademe":150,"gecikmeTolerans":2})"
        << 1150.0 << 9 << 7200.0 + 2 * 1150;
  }
  void fiyatKaydiKalir() {
    QFETCH(QString, v);
    QFETCH(int, durum);
    QFETCH(QString, fiyatlar);
    QFETCH(double, gunluk);
    QFETCH(int, gunSayisi);
    QFETCH(double, tutar);
    const HttpYaniti y = cagir(QStringLiteral("kiralama_fiyat_kaydet"),
                               Json{{"f", "KRL01"}, {"arac", 504}, {"v", json::ayristir(v.toUtf8())}});
    QCOMPARE(y.durum < 300 ? 200 : y.durum, durum);
    if (durum >= 400) QVERIFY2(y.govde.contains("yalnız sayı"), y.govde.constData());
    const Json f = rpc(QStringLiteral("kiralama_fiyatlarim"), Json{{"f", "KRL01"}});
    // Numbers compared as numbers (1300 and 1300.0 alike).
    const Json beklenen = json::ayristir(fiyatlar.toUtf8()), okunan = f.value("504", Json());
    QStringList fark;
    for (auto it = beklenen.begin(); it != beklenen.end(); ++it) {
      const Json o = okunan.value(it.key(), Json());
      if (it.value().is_null() ? !o.is_null() : !o.is_number() || o.get<double>() != it.value().get<double>())
        fark << QString::fromStdString(it.key() + "=" + o.dump());
    }
    QVERIFY2(fark.isEmpty(), qPrintable(fark.join(u' ')));
    // Another car's tariff stays.
    QCOMPARE(f.value("505", Json()).value("gunluk", Json()), Json(1500));
    const Json a = takvimAraci(504);
    QCOMPARE(a.value("gunluk", Json()).get<double>(), gunluk);
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(a.value("fiyatVar", Json()), Json(true));
    const Json t =
        rpc(QStringLiteral("kiralama_teklif"), Json{{"f", "KRL01"},
                                                    {"arac", 504},
                                                    {"bas", kiraAni(simdi + 20 * kKiraGunu)},
                                                    {"bit_", kiraAni(simdi + (20 + gunSayisi) * kKiraGunu)},
                                                    {"haric", nullptr}});
    QCOMPARE(t.value("gun", Json()).get<double>(), double(gunSayisi));
    QCOMPARE(t.value("fiyat", Json()).value("tutar", Json()).get<double>(), tutar);
  }

  // "Ceza / HGS yansıt": the car's record goes to the rental it was on rent
  // in on the record's day, as a difference naming the record, and raises
  // its total; the same record again, or a day the car was not out, is
  // refused in the words the page skips.
  void cezaKiralamayaYansir() {
    const Json once = kiralama(2101);
    QVERIFY(once.is_object());
    QCOMPARE(once.value("durum", Json()), Json("teslim"));
    const double toplam = once.value("toplam", Json()).get<double>();
    QCOMPARE(cagir(QStringLiteral("kiralama_ceza_yansit"), Json{{"f", "KRL01"}, {"kayit", 941}}).durum, 204);
    QCOMPARE(cagir(QStringLiteral("kiralama_ceza_yansit"), Json{{"f", "KRL01"}, {"kayit", 942}}).durum, 204);
    const Json k = kiralama(2101);
    QStringList farklar;
    for (const Json &f : k.value("farklar", Json::array()))
      farklar << json::metin(f["aciklama"]) + u'=' + QString::number(f["tutar"].get<double>()) + u'/' +
                     QString::number(f.value("kayit", Json(0)).get<double>());
    QCOMPARE(farklar, (QStringList{QStringLiteral("Trafik cezası · Hatalı park=533/941"),
                                   QStringLiteral("HGS · Köprü geçişi=150/942")}));
    QCOMPARE(k.value("toplam", Json()).get<double>(), toplam + 533 + 150);

    const HttpYaniti tekrar =
        cagir(QStringLiteral("kiralama_ceza_yansit"), Json{{"f", "KRL01"}, {"kayit", 941}});
    QCOMPARE(tekrar.durum, 400);
    QVERIFY2(tekrar.govde.contains("zaten"), tekrar.govde.constData());
    QCOMPARE(kiralama(2101).value("toplam", Json()).get<double>(), toplam + 533 + 150);

    // A fine of the Egea today, returned four days ago: not on rent.
    const Json yeni = rpc(QStringLiteral("arac_kaydi_ekle"),
                          Json{{"arac", 504},
                               {"v",
                                {{"tur", "ceza"},
                                 {"tarih", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                                 {"tutar", "994"},
                                 {"km", ""},
                                 {"litre", ""},
                                 {"aciklama", "Hız sınırı"}}}});
    QVERIFY(yeni.contains("id"));
    const HttpYaniti disarida =
        cagir(QStringLiteral("kiralama_ceza_yansit"), Json{{"f", "KRL01"}, {"kayit", yeni["id"]}});
    QCOMPARE(disarida.durum, 400);
    QVERIFY2(disarida.govde.contains("kirada değil"), disarida.govde.constData());
  }

  // A quote over a booking of the same car names the conflict; one that only
  // touches it, one of another car or the edit of that very booking does
  // not; a save over it is refused.
  void cakismaBildirilir_data() {
    QTest::addColumn<qint64>("arac");
    QTest::addColumn<qint64>("bas");  // hours from the booking's start
    QTest::addColumn<qint64>("bit");
    QTest::addColumn<bool>("haric");  // the booking itself left out
    QTest::addColumn<bool>("cakisma");
    QTest::newRow("içinde") << qint64(502) << qint64(24) << qint64(48) << false << true;
    QTest::newRow("başını örter") << qint64(502) << qint64(-24) << qint64(1) << false << true;
    QTest::newRow("bittiği an başlar") << qint64(502) << qint64(72) << qint64(96) << false << false;
    QTest::newRow("başladığı an biter") << qint64(502) << qint64(-24) << qint64(0) << false << false;
    QTest::newRow("kendi düzenlemesi") << qint64(502) << qint64(0) << qint64(96) << true << false;
    QTest::newRow("başka araç") << qint64(504) << qint64(24) << qint64(48) << false << false;
  }
  void cakismaBildirilir() {
    QFETCH(qint64, arac);
    QFETCH(qint64, bas);
    QFETCH(qint64, bit);
    QFETCH(bool, haric);
    QFETCH(bool, cakisma);
    // Ayşe Koç's booking of the Transit Courier.
    const Json r = kiralama(2102);
    QCOMPARE(r.value("musteriAd", Json()), Json("Ayşe Koç"));
    const qint64 b = qint64(r["baslangic"].get<double>());
    const Json t = rpc(QStringLiteral("kiralama_teklif"), Json{{"f", "KRL01"},
                                                               {"arac", arac},
                                                               {"bas", kiraAni(b + bas * kKiraSaati)},
                                                               {"bit_", kiraAni(b + bit * kKiraSaati)},
                                                               {"haric", haric ? Json(2102) : Json()}});
    QCOMPARE(t.contains("cakisma"), cakisma);
    QVERIFY(t.value("fiyat", Json()).is_object());
    if (cakisma)
      QVERIFY2(json::metin(t["cakisma"]).startsWith(QStringLiteral("Araç bu tarihlerde dolu: Ayşe Koç, ")),
               qPrintable(json::metin(t["cakisma"])));
    const HttpYaniti y =
        rezervasyon(arac, b + bas * kKiraSaati, b + bit * kKiraSaati, haric ? Json(2102) : Json());
    QCOMPARE(y.durum >= 400, cakisma);
    if (cakisma) {
      QVERIFY2(y.govde.contains("başka bir kiralamada"), y.govde.constData());
      QCOMPARE(kiralamalar().size(), size_t(3));
    }
  }

  // A car handed over and brought back: past its end and the tolerance of
  // its tariff (two hours) the return is late, on the list while it is out
  // and after, and each started day late is charged at the daily price.
  void gecIade_data() {
    QTest::addColumn<qint64>("bitis");  // the booking's end, hours from now
    QTest::addColumn<bool>("gecikti");
    QTest::addColumn<QString>("fark");  // the late charge, if any
    QTest::newRow("süresinde") << qint64(5) << false << QString();
    QTest::newRow("tolerans içinde") << qint64(-1) << false << QString();
    QTest::newRow("bir gün geç") << qint64(-5) << true << "Geç iade 1 gün=1500";
    QTest::newRow("üç gün geç") << qint64(-50) << true << "Geç iade 3 gün=4500";
  }
  void gecIade() {
    QFETCH(qint64, bitis);
    QFETCH(bool, gecikti);
    QFETCH(QString, fark);
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const HttpYaniti y =
        rezervasyon(505, simdi + bitis * kKiraSaati - 2 * kKiraGunu, simdi + bitis * kKiraSaati);
    QVERIFY2(y.durum < 300, y.govde.constData());
    const Json id = y.json();
    tutanak(id, "teslim", "30000", 8);
    QCOMPARE(kiralama(id).value("gecikti", Json()), Json(gecikti));
    // The calendar holds the car until now while it is out past its end.
    const Json a = takvimAraci(505);
    double sonBit = 0;
    for (const Json &k : a.value("kiralamalar", Json::array()))
      sonBit = std::max(sonBit, k["bit"].get<double>());
    QVERIFY(sonBit >= double(simdi + std::min(qint64(0), bitis * kKiraSaati)));

    const Json c = tutanak(id, "iade", "30100", 8);
    QStringList farklar;
    for (const Json &f : c.value("farklar", Json::array()))
      farklar << json::metin(f["aciklama"]) + u'=' + QString::number(f["tutar"].get<double>());
    QCOMPARE(farklar, fark.isEmpty() ? QStringList() : QStringList{fark});
    const Json k = kiralama(id);
    QCOMPARE(k.value("durum", Json()), Json("iade"));
    QCOMPARE(k.value("gecikti", Json()), Json(gecikti));
    QCOMPARE(k.value("toplam", Json()).get<double>(),
             3000.0 + (fark.isEmpty() ? 0 : fark.section(u'=', 1).toDouble()));
  }

  // The calendar gives each car's rentals that touch its window; the list
  // those that end within its days before today or later.
  void gunlereGore_data() {
    QTest::addColumn<QString>("okuma");
    QTest::addColumn<int>("bas");  // the window's first day from today, or the list's days
    QTest::addColumn<QList<qint64>>("kimlikler");
    QTest::newRow("takvim bugünden") << "takvim" << 0 << QList<qint64>{2101, 2102};
    QTest::newRow("takvim gelecek hafta") << "takvim" << 7 << QList<qint64>{};
    QTest::newRow("takvim geçen iki hafta") << "takvim" << -14 << QList<qint64>{2098, 2101};
    QTest::newRow("liste 60 gün") << "liste" << 60 << QList<qint64>{2101, 2102, 2098};
    QTest::newRow("liste 90 gün") << "liste" << 90 << QList<qint64>{-1, 2101, 2102, 2098};
  }
  void gunlereGore() {
    QFETCH(QString, okuma);
    QFETCH(int, bas);
    QFETCH(QList<qint64>, kimlikler);
    // A booking of two and a half months ago that was never handed over.
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const HttpYaniti y = rezervasyon(504, simdi - 75 * kKiraGunu, simdi - 73 * kKiraGunu);
    QVERIFY2(y.durum < 300, y.govde.constData());
    const qint64 eski = y.json().get<qint64>();
    QList<qint64> gelen;
    if (okuma == QLatin1String("takvim")) {
      for (const qint64 arac : {501, 502, 504, 505})
        for (const Json &k : takvimAraci(arac, bas).value("kiralamalar", Json::array()))
          gelen << (k["musteri"] == Json("Ahmet Çelik")   ? 2101
                    : k["musteri"] == Json("Ayşe Koç")    ? 2102
                    : k["musteri"] == Json("Mert Yıldız") ? 2098
                                                          : -2);
    } else {
      for (const Json &k : kiralamalar(bas)) gelen << k["id"].get<qint64>();
    }
    std::sort(gelen.begin(), gelen.end());
    for (qint64 &k : kimlikler)
      if (k == -1) k = eski;
    std::sort(kimlikler.begin(), kimlikler.end());
    QCOMPARE(gelen, kimlikler);
  }
};

QTEST_MAIN(TstDemoKiralama)
#include "tst_demo_kiralama.moc"
