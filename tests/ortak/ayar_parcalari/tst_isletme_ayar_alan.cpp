// The boundary look-up against a loopback search server: the query, the
// choice of place, the largest ring, thinning, the failure texts, the time
// limits and the geocoders' queue it waits in (on a hand-moved clock).
#include <QTest>
#include <QUrlQuery>
#include <cmath>

#include "bekle.h"
#include "json_degeri.h"
#include "oneri/konum.h"
#include "oneri/konum_siniri.h"
#include "yol_sunucusu.h"
#include "zemvar/paketler.h"

using destek::j;
using konum_siniri::Halka;

namespace {

// A GeoJSON ring: a square of side `k` degrees at (lat, lng), closed.
Json kareHalka(double lat, double lng, double k) {
  return Json::array({Json::array({lng, lat}), Json::array({lng + k, lat}), Json::array({lng + k, lat + k}),
                      Json::array({lng, lat + k}), Json::array({lng, lat})});
}

Json yer(const char *ad, int rank, Json geo, const char *tur = "administrative",
         const char *kategori = "boundary") {
  return Json{
      {"category", kategori}, {"type", tur}, {"place_rank", rank}, {"name", ad}, {"geojson", std::move(geo)}};
}

Json cokgen(Json halka) {
  return Json{{"type", "Polygon"}, {"coordinates", Json::array({std::move(halka)})}};
}

}  // namespace

class TstIsletmeAyarAlan : public QObject {
  Q_OBJECT
  std::unique_ptr<YolSunucusu> yol_;
  qint64 saat_ = 1'700'000'000'000;
  QList<qint64> uyumalar_;

  Halka al(const QString &il, const QString &ilce) { return bekle(konum_siniri::sinirAl(il, ilce), 30000); }
  QString hata(const QString &il, const QString &ilce) {
    try {
      al(il, ilce);
    } catch (...) {
      return paketler::hataMetni(std::current_exception());
    }
    return QStringLiteral("<hata yok>");
  }
  void cevap(const Json &j, int durum = 200) {
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{durum, QByteArray::fromStdString(j.dump())});
  }

 private Q_SLOTS:
  void initTestCase() {
    yol_ = std::make_unique<YolSunucusu>();
    qputenv("VELNORA_NOMINATIM_ADRESI", (yol_->adres() + QStringLiteral("/n")).toUtf8());
    konum::detail::saatAyarla([this] { return saat_; });
    konum::detail::beklemeAyarla([this](qint64 ms) -> QCoro::Task<> {
      uyumalar_ << ms;
      saat_ += ms;
      co_return;
    });
  }
  void init() {
    yol_->temizle();
    uyumalar_.clear();
    saat_ += 10'000'000;
    konum::detail::sifirla();
    konum_siniri::detail::zamanAsimlariniAyarla(10000, 20000);
  }

  void adlar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("anahtar");
    QTest::newRow("İSTANBUL") << QStringLiteral("İSTANBUL") << QStringLiteral("Istanbul")
                              << QStringLiteral("istanbul");
    QTest::newRow("SARIYER") << QStringLiteral("SARIYER") << QStringLiteral("Sariyer")
                             << QStringLiteral("sarıyer");
    QTest::newRow("iki kelime") << QStringLiteral("ÇANKAYA  MERKEZ") << QStringLiteral("Çankaya  Merkez")
                                << QStringLiteral("çankaya  merkez");
  }
  void adlar() {
    QFETCH(QString, metin);
    QFETCH(QString, ad);
    QFETCH(QString, anahtar);
    QCOMPARE(konum_siniri::_ad(metin), ad);
    QCOMPARE(konum_siniri::_anahtar(metin), anahtar);
  }

  // The query and its parameters in their order, the headers.
  void sorgu() {
    cevap(Json::array({yer("İstanbul", 8, cokgen(kareHalka(41, 29, 0.5)))}));
    QCOMPARE(al(QStringLiteral("İSTANBUL"), QString()).size(), size_t(4));
    cevap(Json::array({yer("Çankaya", 12, cokgen(kareHalka(39.9, 32.8, 0.1)))}));
    al(QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"));
    const auto istekler = yol_->istekler(QStringLiteral("/n/search"));
    QCOMPARE(istekler.size(), 2);
    const QUrlQuery il(QUrl(istekler[0].yol).query()), ilce(QUrl(istekler[1].yol).query());
    QCOMPARE(il.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Istanbul, Türkiye"));
    QCOMPARE(il.queryItemValue(QStringLiteral("polygon_threshold")), QStringLiteral("0.001"));
    QCOMPARE(ilce.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Çankaya, Ankara"));
    QStringList anahtarlar;
    for (const auto &[k, v] : ilce.queryItems()) anahtarlar << k;
    QCOMPARE(anahtarlar, (QStringList{"q", "format", "polygon_geojson", "polygon_threshold", "countrycodes",
                                      "limit", "accept-language"}));
    QCOMPARE(ilce.queryItemValue(QStringLiteral("polygon_threshold")), QStringLiteral("0.0002"));
    QCOMPARE(istekler[1].kullanici, QByteArray("Kordelani-Yonetici/1.0"));
    QCOMPARE(istekler[1].kabul, QByteArray("application/json"));

    // Signs of the query's own form stay inside the name's value.
    const QString ham = konum_siniri::detail::aramaAdresi(QStringLiteral("A&B"), QStringLiteral("C+D #1=2"))
                            .query(QUrl::FullyEncoded);
    QVERIFY2(!ham.contains(QLatin1Char('+')) && !ham.contains(QLatin1Char('#')), qPrintable(ham));
    const QUrlQuery ozel(ham);
    QCOMPARE(ozel.queryItems().size(), 7);
    QCOMPARE(ozel.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("C+d #1=2, A&b"));
  }

  void yerSecimi() {
    using konum_siniri::detail::sinirSec;
    const Json a = cokgen(kareHalka(41.1, 29.0, 0.1)), b = cokgen(kareHalka(41.2, 29.0, 0.2));
    // The name key finds Sarıyer past another district of the right rank.
    Halka h = sinirSec(Json::array({yer("Beşiktaş", 12, a), yer("Sarıyer", 12, b)}), "İSTANBUL", "SARIYER");
    QCOMPARE(h.front(), (KonumNoktasi{41.2, 29.0}));
    // No such name: the first boundary of rank 10 to 14, of any type.
    h = sinirSec(Json::array({yer("Kadıköy", 16, a), yer("Beşiktaş", 11, b, "political")}), "İSTANBUL",
                 "SARIYER");
    QCOMPARE(h.front(), (KonumNoktasi{41.2, 29.0}));
    // A province wants "administrative" and a rank of 6 to 8.
    h = sinirSec(Json::array({yer("X", 5, a), yer("İstanbul", 7, b, "administrative", "place"),
                              yer("İstanbul", 8, b)}),
                 "İSTANBUL", QString());
    QCOMPARE(h.size(), size_t(4));
    // Mainland and islands: only the largest ring; holes never.
    Json cok = {{"type", "MultiPolygon"},
                {"coordinates",
                 Json::array({Json::array({kareHalka(40.9, 29.1, 0.01)}),
                              Json::array({kareHalka(41.0, 29.0, 0.3), kareHalka(41.1, 29.1, 0.05)})})}};
    h = sinirSec(Json::array({yer("Adalar", 12, cok)}), "İSTANBUL", "ADALAR");
    QCOMPARE(h.front(), (KonumNoktasi{41.0, 29.0}));
    QVERIFY(std::abs(konum_siniri::alanKm2(h) - 0.3 * 0.3 * 111.32 * std::cos(41.15 * M_PI / 180) * 110.57) <
            1e-6);
    // More than 1,500 corners are thinned until they fit.
    Json daire = Json::array();
    for (int i = 0; i < 4000; ++i) {
      const double t = 2 * M_PI * i / 4000;
      daire.push_back(
          Json::array({29.0 + 0.1 * std::cos(t) + 1e-5 * std::sin(37 * t), 41.0 + 0.1 * std::sin(t)}));
    }
    h = sinirSec(Json::array({yer("Büyük", 12, cokgen(daire))}), "İSTANBUL", "BÜYÜK");
    QVERIFY(h.size() <= 1500 && h.size() > 100);
  }

  void hatalar_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QString>("ilce");
    QTest::addColumn<QString>("metin");
    QTest::newRow("429 ilçe") << 429 << QByteArray("[]") << QStringLiteral("KADIKÖY")
                              << QStringLiteral("İlçe sınırı alınamadı; biraz sonra yeniden deneyin.");
    QTest::newRow("500 il") << 500 << QByteArray("[]") << QString()
                            << QStringLiteral("İl sınırı alınamadı; biraz sonra yeniden deneyin.");
    QTest::newRow("yok ilçe") << 200 << QByteArray("[]") << QStringLiteral("KADIKÖY")
                              << QStringLiteral(
                                     "Kadiköy ilçesinin sınırı bulunamadı; haritada çizerek ekleyin.");
    QTest::newRow("yok il") << 200
                            << QByteArray(R"([{"category":"boundary","type":"administrative","place_rank":8,
        "geojson":{"type":"Point","coordinates":[29,41]}}])")
                            << QString()
                            << QStringLiteral("Istanbul ilinin sınırı bulunamadı; ilçe ilçe ekleyin.");
    QTest::newRow("bozuk UTF-8") << 200 << QByteArray("[\"\xff\"]") << QString()
                                 << QStringLiteral("İl sınırı: bozuk UTF-8");
    QTest::newRow("liste değil") << 200 << QByteArray("{}") << QStringLiteral("KADIKÖY")
                                 << QStringLiteral("İlçe sınırı: beklenmeyen cevap");
  }
  void hatalar() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(QString, ilce);
    QFETCH(QString, metin);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{durum, govde});
    QCOMPARE(hata(QStringLiteral("İSTANBUL"), ilce), metin);
  }

  // A look-up waits in the geocoders' queue: one right after another is
  // released 1,100 ms after it, and so is a geocoding search after it.
  void sira() {
    cevap(Json::array({yer("İstanbul", 8, cokgen(kareHalka(41, 29, 0.5)))}));
    al(QStringLiteral("İSTANBUL"), QString());
    QVERIFY(uyumalar_.isEmpty());
    al(QStringLiteral("İSTANBUL"), QString());
    QCOMPARE(uyumalar_, QList<qint64>{1100});
    // The geocoder's own search right after it keeps the same pace.
    bekle(konum::detail::nominatim(QStringLiteral("Moda Cad. 5"), QString()), 30000);
    QCOMPARE(uyumalar_, (QList<qint64>{1100, 1100}));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 3);
  }

  void engel_data() {
    QTest::addColumn<int>("durum");
    QTest::newRow("403") << 403;
    QTest::newRow("429") << 429;
  }
  // A refusal leaves the service alone: the next look-up sends nothing and
  // asks to try again later; once the pause is over it is sent again.
  void engel() {
    QFETCH(int, durum);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{durum, QByteArray("[]")});
    QCOMPARE(hata(QStringLiteral("İSTANBUL"), QStringLiteral("KADIKÖY")),
             QStringLiteral("İlçe sınırı alınamadı; biraz sonra yeniden deneyin."));
    QVERIFY(konum::detail::engelSonu() > saat_);
    cevap(Json::array({yer("İstanbul", 8, cokgen(kareHalka(41, 29, 0.5)))}));
    QCOMPARE(hata(QStringLiteral("İSTANBUL"), QString()),
             QStringLiteral("İl sınırı alınamadı; biraz sonra yeniden deneyin."));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 1);
    saat_ = konum::detail::engelSonu();
    QCOMPARE(al(QStringLiteral("İSTANBUL"), QString()).size(), size_t(4));
    QCOMPARE(yol_->istekler(QStringLiteral("/n/search")).size(), 2);
  }

  void gecBaslik_data() {
    QTest::addColumn<int>("baglantiMs");
    QTest::addColumn<int>("yanitMs");
    QTest::newRow("kisa baglanti") << 300 << 1500;
    QTest::newRow("kisa yanit") << 1500 << 300;
  }
  // Headers that do not come within the answer limit of sending end the
  // look-up; a sent request is past the connection limit.
  void gecBaslik() {
    QFETCH(int, baglantiMs);
    QFETCH(int, yanitMs);
    konum_siniri::detail::zamanAsimlariniAyarla(baglantiMs, yanitMs);
    yol_->yanitla(QStringLiteral("/n/search"), YolYaniti{200, {}, true});
    QCOMPARE(hata(QStringLiteral("İSTANBUL"), QString()),
             QStringLiteral("İl sınırı: cevap zamanında gelmedi"));
  }
};

QTEST_MAIN(TstIsletmeAyarAlan)
#include "tst_isletme_ayar_alan.moc"
