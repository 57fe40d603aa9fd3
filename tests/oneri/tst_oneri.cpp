// The best courier of one package, with drive figures from a loopback route
// server and addresses from the backend table.
#include <QTest>

#include "oneri/konum.h"
#include "oneri/oneri.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "yol_sunucusu.h"

using destek::j;

namespace {

// The package lies at (41.0, 29.0) and the old stop 0.05 degrees, about 5.6 km, north of it. Keys
// are in folded form, so "Paket Adresi" is found here without a search; other addresses go on to
// the search server.
Json oneriSenaryosu() {
  return j(R"({"kullanicilar": [{"id": "u-1", "email": "o@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"adres_konumlari": [{"anahtar": "paket adresi", "lat": 41.0, "lng": 29.0},
                                     {"anahtar": "eski durak", "lat": 41.05, "lng": 29.0}]}})");
}

// Without a position the record has no "konum" member at all, rather than a null one. The phone
// text is also the key under which the tests file the courier's load.
Kurye oneriKuryesi(const char *tel, std::optional<Konum> yer = std::nullopt) {
  Json h = Json::object();
  h["adSoyad"] = std::string("Kurye ") + tel;
  if (yer) h["konum"] = Json{{"lat", yer->lat}, {"lng", yer->lng}};
  return Kurye(QString::fromLatin1(tel), QStringLiteral("ana"), hamKayit(h), true);
}

HavuzPaketi oneriPaketi(const char *adres) {
  Json h = Json::object();
  h["adres"] = adres;
  return HavuzPaketi(QStringLiteral("p1"), hamKayit(h));
}

// Drive time of a leg: one minute per great-circle kilometre.
YolYaniti kmDakika(const YolIstegi &i) {
  // Cuts the path down to "lng,lat;lng,lat" by removing the prefix and the query; the two points
  // are then split at the semicolon.
  const QString k = i.yol.mid(QStringLiteral("/route/v1/driving/").size()).section(QLatin1Char('?'), 0, 0);
  const auto a = k.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','));
  const auto b = k.section(QLatin1Char(';'), 1, 1).split(QLatin1Char(','));
  // The path puts longitude first and Konum takes latitude first, hence the swapped indices.
  const double km =
      konum::kusUcusuKm(Konum{a[1].toDouble(), a[0].toDouble()}, Konum{b[1].toDouble(), b[0].toDouble()});
  // km * 60 seconds is one minute per kilometre. From 41.02 to 41.0 that is 2.22 km, so about 133
  // s. The 17 digits leave all rounding to the code under test.
  return YolYaniti{200,
                   QByteArray("{\"routes\":[{\"duration\":") + QByteArray::number(km * 60, 'g', 17) +
                       ",\"distance\":" + QByteArray::number(km * 1000, 'g', 17) + "}]}",
                   false};
}

}  // namespace

class TstOneri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<YolSunucusu> yol_;

  oneri::Oneri oner(const HavuzPaketi &p, const atama::Adaylar &a, const KuryeYukleri &y, int maxPaket,
                    bool yolUstu) {
    return bekle(oneri::enIyiKurye(p, a, y, maxPaket, yolUstu), 20000);
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(oneriSenaryosu(), QStringLiteral("o@t.test"));
    yol_ = std::make_unique<YolSunucusu>();
    qputenv("VELNORA_OSRM_ADRESI", yol_->adres().toUtf8());
    qputenv("VELNORA_NOMINATIM_ADRESI", (yol_->adres() + QStringLiteral("/n")).toUtf8());
    qputenv("VELNORA_PHOTON_ADRESI", (yol_->adres() + QStringLiteral("/p")).toUtf8());
    // Pacing sleeps return at once, so address searches do not slow the tests down.
    konum::detail::beklemeAyarla([](qint64) -> QCoro::Task<> { co_return; });
  }
  void init() {
    ortam_.hazirla();
    yol_->temizle();
    konum::detail::sifirla();
    Tercihler::ortak().sil(QStringLiteral("geokodOnbellek-v4"));
    // Default answers for each test: routes by distance, and both search services finding nothing.
    // A test that needs other figures sets its own answer for the path afterwards, as yolUstu()
    // does.
    yol_->yanitla(QStringLiteral("/route/"), &kmDakika);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, "[]", false});
    yol_->yanitla(QStringLiteral("/p/api"), YolYaniti{200, R"({"features":[]})", false});
  }
  void cleanup() { ortam_.bitir(); }

  // Nobody, everybody full, and a higher limit that lets the nearest queued
  // courier through by drive time.
  void kuryeYokVeDolu() {
    QCOMPARE(oner(oneriPaketi("Paket Adresi"), {}, {}, 3, false).sebep.value_or(QString()),
             QStringLiteral("kuryeYok"));
    atama::Adaylar a;
    a.sira = {oneriKuryesi("1", Konum{41.1, 29.0}), oneriKuryesi("2", Konum{41.02, 29.0})};
    // Both couriers carry 3 packages. With a limit of 3 that already counts as full; with a limit
    // of 4 there is room for one more.
    const KuryeYukleri y{{"1", KuryeYuku{{}, 3, 0}}, {"2", KuryeYuku{{}, 3, 0}}};
    const auto dolu = oner(oneriPaketi("Paket Adresi"), a, y, 3, false);
    QCOMPARE(dolu.sebep.value_or(QString()), QStringLiteral("dolu"));
    QVERIFY(!dolu.kurye);
    const auto o = oner(oneriPaketi("Paket Adresi"), a, y, 4, false);
    // Courier 2 is second in the queue but 2.2 km away against 11 km for courier 1, so drive time
    // outweighs queue order.
    QCOMPARE(o.kurye ? o.kurye->tel : QString(), QStringLiteral("2"));
    QCOMPARE(o.dakika.value_or(-1), 2);  // 2.2 km at a minute each
  }

  // On the way: 4.4 extra minutes round to 4, over a closer queued courier.
  void yolUstu() {
    // Replaces the distance-based answer: each leg now takes 264 s, or 4.4 minutes, whatever its
    // end points.
    yol_->yanitla(QStringLiteral("/route/"),
                  YolYaniti{200, R"({"routes":[{"duration":264,"distance":5000}]})", false});
    atama::Adaylar a;
    a.sira = {oneriKuryesi("1", Konum{41.0, 29.0})};
    // Courier 7 has neither a position nor a load entry and is passed over. Couriers 8 and 9 each
    // have one stop, so the package turns one leg into two and costs both the same 4.4 minutes.
    a.yolda = {oneriKuryesi("7"), oneriKuryesi("8", Konum{41.2, 29.0}), oneriKuryesi("9", Konum{41.3, 29.0})};
    const KuryeYukleri y{{"8", KuryeYuku{{"Eski Durak"}, 0, 1}}, {"9", KuryeYuku{{"Eski Durak"}, 0, 1}}};
    const auto o = oner(oneriPaketi("Paket Adresi"), a, y, 3, true);
    QCOMPARE(o.kurye ? o.kurye->tel : QString(), QStringLiteral("8"));  // equal minutes: the earlier one
    QCOMPARE(o.dakika.value_or(-1), 4);
    // The flag off: the queued courier by drive time.
    const auto k = oner(oneriPaketi("Paket Adresi"), a, y, 3, false);
    // Courier 1 stands at the package address but still gets 4 minutes, because the figure is
    // taken from the route server's fixed answer.
    QCOMPARE(k.kurye ? k.kurye->tel : QString(), QStringLiteral("1"));
    QCOMPARE(k.dakika.value_or(-1), 4);
  }

  void sira_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("konumlu");
    QTest::addColumn<QString>("sebep");
    QTest::addColumn<QString>("kurye");
    QTest::newRow("konumsuz") << QStringLiteral("Paket Adresi") << false << QString() << QStringLiteral("2");
    // A blank address ends in a reason and no courier, even though courier 2 has room.
    QTest::newRow("bos-adres") << QStringLiteral("  ") << true << QStringLiteral("adres") << QString();
    // The address is neither in the table nor known to the search services, yet a courier is still
    // proposed.
    QTest::newRow("bulunmayan-adres")
        << QStringLiteral("Yok Sk. 1") << true << QString() << QStringLiteral("2");
  }
  // Without positions or a located address: the queue's first eligible
  // courier without minutes (the full one passed over); a blank address: "adres".
  void sira() {
    QFETCH(QString, adres);
    QFETCH(bool, konumlu);
    atama::Adaylar a;
    a.sira = {oneriKuryesi("1", konumlu ? std::optional(Konum{41.1, 29.0}) : std::nullopt),
              oneriKuryesi("2", konumlu ? std::optional(Konum{41.1, 29.0}) : std::nullopt)};
    // Courier 1 is at the limit. Courier 2 has no entry, which counts as carrying nothing.
    const KuryeYukleri y{{"1", KuryeYuku{{}, 3, 0}}};
    // The temporary byte array lives until the end of the full expression, and oneriPaketi()
    // copies the text into its record before that.
    const auto o = oner(oneriPaketi(adres.toUtf8().constData()), a, y, 3, false);
    QTEST(o.sebep.value_or(QString()), "sebep");
    QTEST(o.kurye ? o.kurye->tel : QString(), "kurye");
    // Holds in all rows: minutes are given only when both ends of the drive are known.
    QVERIFY(!o.dakika);
  }
};

// QTEST_MAIN defines main(), so this test has to be built as a program of its own.
QTEST_MAIN(TstOneri)
#include "tst_oneri.moc"
