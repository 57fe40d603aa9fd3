// Zone geometry, the delivery outline and the polygon format of the zone
// procedures.
#include <QTest>
#include <cmath>
#include <random>

#include "json_degeri.h"
#include "kurallar/teslim_geometri.h"
#include "kurallar/teslim_havuz_alan.h"

using destek::j;
using teslim_geometri::Cokgen;
namespace tg = teslim_geometri;
namespace td = teslim_geometri::detail;

Q_DECLARE_METATYPE(Cokgen)
Q_DECLARE_METATYPE(std::vector<Cokgen>)

namespace {

// A square given as (lat, lng) of its lower-left corner and its side, in
// degrees, counter-clockwise (or clockwise when asked).
Cokgen kare(double lat, double lng, double kenar, bool saatYonu = false) {
  Cokgen k{{lat, lng}, {lat, lng + kenar}, {lat + kenar, lng + kenar}, {lat + kenar, lng}};
  if (saatYonu) std::reverse(k.begin(), k.end());
  return k;
}

// A regular polygon of n corners around (lat, lng), radius r degrees.
Cokgen duzgun(double lat, double lng, double r, int n, double donus = 0) {
  Cokgen c;
  for (int i = 0; i < n; ++i) {
    const double a = donus + 2 * M_PI * i / n;
    c.push_back({lat + r * std::sin(a), lng + r * std::cos(a)});
  }
  return c;
}

// Metres between two corners, as the snapping measures them.
double metre(const KonumNoktasi &p, const KonumNoktasi &q) {
  const double dx = std::cos(p.lat * M_PI / 180) * 111320 * (p.lng - q.lng);
  const double dy = (p.lat - q.lat) * 110570;
  return std::sqrt(dx * dx + dy * dy);
}

// Area in square degrees: the clipping's own units, where the set identities
// hold without the projection's per-ring latitude. Taken about (41, 29), so
// that the sum keeps its digits.
double dereceAlani(const std::vector<Cokgen> &halkalar) {
  double t = 0;
  for (const Cokgen &h : halkalar) {
    double s = 0;
    for (size_t i = 0; i < h.size(); ++i) {
      const KonumNoktasi &a = h[i == 0 ? h.size() - 1 : i - 1], &b = h[i];
      s += (a.lng - 29) * (b.lat - 41) - (b.lng - 29) * (a.lat - 41);
    }
    t += std::abs(s) / 2;
  }
  return t;
}

}  // namespace

class TstTeslimGeometri : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void alan() {
    QCOMPARE(tg::cokgenAlanKm2({{41.0, 29.0}, {41.0, 29.01}}), 0.0);
    const Cokgen k{{41.00, 29.00}, {41.00, 29.01}, {41.01, 29.01}, {41.01, 29.00}};
    QCOMPARE(std::round(tg::cokgenAlanKm2(k) * 1e5) / 1e5, 0.92888);
    QCOMPARE(tg::cokgenAlanKm2(Cokgen(k.rbegin(), k.rend())), tg::cokgenAlanKm2(k));
    QCOMPARE(teslim_havuz_alan::alanKm2(k), tg::cokgenAlanKm2(k));
  }

  void temizleme() {
    const KonumNoktasi A{1, 1}, B{1, 2}, C{2, 2};
    QCOMPARE(td::tekillestir({A, A, B, C, A, A}), (Cokgen{A, B, C}));
    QCOMPARE(td::tekillestir({A, A}), (Cokgen{A}));
    QCOMPARE(td::islemMetni(td::Islem::fark), QStringLiteral("_Islem.fark"));
  }

  void cakisma_data() {
    QTest::addColumn<Cokgen>("a");
    QTest::addColumn<Cokgen>("b");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("içinde") << kare(1, 1, 1) << kare(0, 0, 3) << true;
    QTest::newRow("yalnız kenar ortak") << kare(0, 0, 1) << kare(0, 1, 1) << false;
    QTest::newRow("kutular ayrı") << kare(0, 0, 1) << kare(5, 5, 1) << false;
    // A cross: neither first corner inside the other, the edges cross.
    QTest::newRow("haç") << Cokgen{{0, 1}, {0, 2}, {3, 2}, {3, 1}} << Cokgen{{1, 0}, {1, 3}, {2, 3}, {2, 0}}
                         << true;
    QTest::newRow("iki köşe") << Cokgen{{0, 0}, {1, 1}} << kare(0, 0, 3) << false;
  }
  void cakisma() {
    QFETCH(Cokgen, a);
    QFETCH(Cokgen, b);
    QFETCH(bool, beklenen);
    QCOMPARE(tg::cakisiyor(a, b), beklenen);
  }

  void birlesim() {
    // [0,2]² and [1,3]² in hundredths of a degree: one ring of 8 corners.
    const auto b = tg::alanlariBirlestir(kare(41.00, 29.00, 0.02), kare(41.01, 29.01, 0.02));
    QVERIFY(b);
    QCOMPARE(b->size(), size_t(8));
    QVERIFY(std::abs(dereceAlani({*b}) - 7e-4) < 1e-12);
    // Apart: the larger of the two.
    const auto ayri = tg::alanlariBirlestir(kare(41.0, 29.0, 0.01), kare(41.1, 29.1, 0.02));
    QVERIFY(ayri);
    QCOMPARE(*ayri, kare(41.1, 29.1, 0.02));
    // One shared corner: the first run fails on it and a shifted one decides.
    const Cokgen a = kare(41.0, 29.0, 0.01), k = kare(41.01, 29.01, 0.01);
    QVERIFY(!td::gh(td::derece(a), td::derece(k), td::Islem::birlesim));
    const auto kose = tg::alanlariBirlestir(a, k);
    QVERIFY(kose);
    QVERIFY(kose->size() >= 4);
    // Too short: nothing.
    QVERIFY(!tg::alanlariBirlestir({{1, 1}, {1, 2}}, kare(0, 0, 1)));
  }

  // Crossing convex pairs: |A∪B| + |A∩B| = |A| + |B| and |A−B| = |A| − |A∩B|.
  void kumeKimlikleri() {
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<double> r(0.004, 0.02), aci(0, 2 * M_PI), oran(0.35, 0.8);
    std::uniform_int_distribution<int> koseSayisi(5, 24);
    int denenen = 0;
    for (int i = 0; i < 200; ++i) {
      const double r1 = r(rng), r2 = r(rng), a = aci(rng);
      const double d = std::abs(r1 - r2) + oran(rng) * (std::min(r1, r2) * 2 * 0.9);
      const Cokgen A = duzgun(41.0, 29.0, r1, koseSayisi(rng), aci(rng));
      const Cokgen B = duzgun(41.0 + d * std::sin(a), 29.0 + d * std::cos(a), r2, koseSayisi(rng), aci(rng));
      // Borders that cross: some corner of B inside A and some outside.
      size_t ic = 0;
      for (const KonumNoktasi &c : B) ic += tg::noktaAlanda(c, A);
      if (ic == 0 || ic == B.size()) continue;
      ++denenen;
      const double alanA = dereceAlani({A}), alanB = dereceAlani({B});
      const double u = dereceAlani(td::islem(A, B, td::Islem::birlesim));
      const double k = dereceAlani(td::islem(A, B, td::Islem::kesisim));
      const double f = dereceAlani(td::islem(A, B, td::Islem::fark));
      const double olcek = alanA + alanB;
      QVERIFY2(std::abs(u + k - olcek) < 1e-9 * olcek, qPrintable(QString::number(i)));
      QVERIFY2(std::abs(f - (alanA - k)) < 1e-9 * olcek, qPrintable(QString::number(i)));
      QVERIFY(k > 0);
    }
    QVERIFY(denenen > 50);  // the sampling reached crossing pairs
  }

  void icindeFark() {
    // B inside A is not cut out as a hole; A inside B leaves nothing.
    const Cokgen A = kare(0, 0, 3), B = kare(1, 1, 1);
    QCOMPARE(td::islem(A, B, td::Islem::fark), (std::vector<Cokgen>{A}));
    QVERIFY(td::islem(B, A, td::Islem::fark).empty());
    QCOMPARE(td::islem(B, A, td::Islem::kesisim), (std::vector<Cokgen>{B}));
    // A short second polygon.
    QCOMPARE(td::islem(A, {{1, 1}}, td::Islem::birlesim), (std::vector<Cokgen>{A}));
    QVERIFY(td::islem(A, {{1, 1}}, td::Islem::kesisim).empty());
  }

  void payliKenar() {
    const Cokgen k = kare(41.0, 29.0, 0.01);
    const auto p = td::payliKenar(k);
    QVERIFY(p);
    QCOMPARE(p->size(), size_t(8));
    // Two points at each corner, 5 m out along the sides' normals.
    for (size_t i = 0; i < 8; ++i) {
      const KonumNoktasi &kose = k[i / 2];
      QVERIFY2(std::abs(metre(kose, (*p)[i]) - 5.0) < 0.2, qPrintable(QString::number(metre(kose, (*p)[i]))));
      QVERIFY(!tg::noktaAlanda((*p)[i], k));
    }
    // An inward corner (an L): one mitre point, within 25 m of the corner.
    const Cokgen L{{41.0, 29.0},   {41.0, 29.02},  {41.01, 29.02},
                   {41.01, 29.01}, {41.02, 29.01}, {41.02, 29.0}};
    const auto pl = td::payliKenar(L);
    QVERIFY(pl);
    QCOMPARE(pl->size(), size_t(5 * 2 + 1));
    const KonumNoktasi ic{41.01, 29.01};
    double enYakin = 1e9;
    for (const KonumNoktasi &n : *pl) enYakin = std::min(enYakin, metre(ic, n));
    QVERIFY(enYakin <= 25.0);
    // 200 points come down to at most 60 before growing.
    const auto buyuk = td::payliKenar(duzgun(41.0, 29.0, 0.02, 200));
    QVERIFY(buyuk);
    QVERIFY(buyuk->size() <= 120);
    QVERIFY(!td::payliKenar({{1, 1}, {1, 2}}));
  }

  void uydurma() {
    const Cokgen yeni = kare(41.0, 29.0, 0.01);
    // With no neighbours the cleaned region comes back.
    QCOMPARE(*tg::digerlerineUydur({yeni[0], yeni[0], yeni[1], yeni[2], yeni[3]}, {}), yeni);
    QVERIFY(!tg::digerlerineUydur({{1, 1}, {1, 2}}, {}));
    // Snapping: 30 m takes the neighbour's corner, 45 m does not. A neighbour
    // of two corners is a candidate but is not cut against.
    const KonumNoktasi yakin{41.0 + 30.0 / 110570, 29.0}, uzak{41.01 + 45.0 / 110570, 29.01};
    const auto u = tg::digerlerineUydur(yeni, {{yakin, uzak}});
    QVERIFY(u);
    QCOMPARE((*u)[0], yakin);
    QCOMPARE((*u)[2], yeni[2]);
    // Wholly inside a neighbour: nothing.
    QVERIFY(!tg::digerlerineUydur(kare(41.002, 29.002, 0.002), {kare(41.0, 29.0, 0.01)}));
    // Half over a neighbour: the other half, clear of the neighbour.
    const Cokgen komsu = kare(41.0, 29.005, 0.01);
    const auto kesik = tg::digerlerineUydur(yeni, {komsu});
    QVERIFY(kesik);
    QVERIFY(!tg::cakisiyor(*kesik, komsu));
    const double alan = tg::cokgenAlanKm2(*kesik);
    QVERIFY2(alan > 0.40 && alan < 0.47, qPrintable(QString::number(alan)));
  }

  void teslimSekli() {
    const Cokgen k = kare(41.0, 29.0, 1.0 / 110.57);  // 1 km tall
    QVERIFY(tg::teslimSekli({k}, 0)->empty());
    QVERIFY(tg::teslimSekli({k}, -1)->empty());
    // A 1 km square (tall; 0.84 km wide at 41°) grown by 0.5 km.
    const Cokgen kmKare{{41.0, 29.0},
                        {41.0, 29.0 + 1.0 / (std::cos(41.0 * M_PI / 180) * 111.32)},
                        {41.0 + 1.0 / 110.57, 29.0 + 1.0 / (std::cos(41.0 * M_PI / 180) * 111.32)},
                        {41.0 + 1.0 / 110.57, 29.0}};
    const auto s = tg::teslimSekli({kmKare}, 0.5);
    QVERIFY(s->size() >= 3 && s->size() <= 48);
    const double alan = tg::cokgenAlanKm2(*s);
    QVERIFY2(std::abs(alan - 3.79) < 0.12, qPrintable(QString::number(alan)));
    QVERIFY(td::isaretliAlan(td::derece(*s)) > 0);  // counter-clockwise
    const auto kutu = td::kutu(*s);
    QVERIFY(std::abs((kutu.enCokLat - kutu.enAzLat) * 110.57 - 2.0) < 0.1);
    QVERIFY(tg::teslimSekli({kmKare}, 0.5, 120)->size() <= 120);
    // The same call hands out the same list.
    QCOMPARE(tg::teslimSekli({kmKare}, 0.5).get(), s.get());
    // Two regions 5 km apart: only the larger one's outline.
    const Cokgen buyuk = kare(41.0 + 6.0 / 110.57, 29.0, 2.0 / 110.57);
    const auto iki = tg::teslimSekli({kmKare, buyuk}, 0.5);
    QVERIFY(!iki->empty());
    QVERIFY(tg::noktaAlanda({41.0 + 7.0 / 110.57, buyuk[0].lng + 0.005}, *iki));
    QVERIFY(!tg::noktaAlanda({41.0 + 0.5 / 110.57, kmKare[0].lng + 0.005}, *iki));
    // 0.5 km apart: one outline around both.
    const Cokgen komsu = kare(41.0 + 1.5 / 110.57, 29.0, 1.0 / 110.57);
    const auto birlesik = tg::teslimSekli({kmKare, komsu}, 0.5);
    QVERIFY(tg::noktaAlanda({41.0 + 0.5 / 110.57, 29.001}, *birlesik));
    QVERIFY(tg::noktaAlanda({41.0 + 2.0 / 110.57, 29.001}, *birlesik));
    // A gap narrower than twice the margin is filled: a ring of four bars.
    const double km = 1.0 / 110.57;
    const Cokgen alt = {{41.0, 29.0}, {41.0, 29.06}, {41.0 + km, 29.06}, {41.0 + km, 29.0}};
    const Cokgen ust = {
        {41.0 + 4 * km, 29.0}, {41.0 + 4 * km, 29.06}, {41.0 + 5 * km, 29.06}, {41.0 + 5 * km, 29.0}};
    const Cokgen sol = {{41.0, 29.0}, {41.0, 29.01}, {41.0 + 5 * km, 29.01}, {41.0 + 5 * km, 29.0}};
    const Cokgen sag = {{41.0, 29.05}, {41.0, 29.06}, {41.0 + 5 * km, 29.06}, {41.0 + 5 * km, 29.05}};
    const auto halka = tg::teslimSekli({alt, ust, sol, sag}, 0.3);
    QVERIFY(!tg::noktaAlanda({41.0 + 2.5 * km, 29.03}, alt));
    QVERIFY(tg::noktaAlanda({41.0 + 2.5 * km, 29.03}, *halka));
  }

  void onbellek() {
    // The key: the sum in corner order, written without rounding.
    QCOMPARE(td::onbellekAnahtari({{{41.0, 29.0}, {41.0, 29.01}, {41.01, 29.0}}}, 0.5, 48),
             QStringLiteral("3:456.03999999999996:0.5:48"));
    QCOMPARE(td::onbellekAnahtari({{{1, 1}}, kare(0, 0, 1)}, 2, 120), QStringLiteral("1:4.0|4:8.0:2.0:120"));
    // Short regions change the key but not the outline.
    const Cokgen k = kare(41.0, 29.0, 0.01);
    const auto a = tg::teslimSekli({k}, 0.3), b = tg::teslimSekli({k, {{1, 1}}}, 0.3);
    QVERIFY(a.get() != b.get());
    QCOMPARE(*a, *b);
    // 41 kept: a kept key is answered as it is, the next new key clears the
    // store first.
    int i = 0;
    std::shared_ptr<const Cokgen> son;
    while (td::onbellekBoyu() < 41) son = tg::teslimSekli({k}, 0.01 * ++i);
    QCOMPARE(tg::teslimSekli({k}, 0.01 * i).get(), son.get());
    QCOMPARE(td::onbellekBoyu(), 41);
    tg::teslimSekli({k}, 7.77);
    QCOMPARE(td::onbellekBoyu(), 1);
    QCOMPARE(*a, *tg::teslimSekli({k}, 0.3));  // still valid while held, and made again alike
  }

  void cokgenJson() {
    QCOMPARE(QString::fromStdString(teslim_havuz_alan::koseleriYaz({}).dump()), QStringLiteral("[]"));
    QCOMPARE(QString::fromStdString(teslim_havuz_alan::koseleriYaz({{41.0, 29.0}, {41.0, 29.01}}).dump()),
             QStringLiteral(R"([{"lat":41.0,"lng":29.0},{"lat":41.0,"lng":29.01}])"));
    for (const char *ham : {"null", R"("metin")", R"({"lat": 1, "lng": 2})"})
      QVERIFY(teslim_havuz_alan::koselereCevir(j(ham)).empty());
    QCOMPARE(
        teslim_havuz_alan::koselereCevir(j(
            R"([{"lat": "41.5", "lng": 29}, {"lat": "x", "lng": 1}, 5, {"lat": 41.6, "lng": " 29.2 "}, {"lng": 3}])")),
        (Cokgen{{41.5, 29.0}, {41.6, 29.2}}));
    // Written and read back alike.
    const Cokgen k = kare(41.0, 29.0, 0.01);
    QCOMPARE(teslim_havuz_alan::koselereCevir(teslim_havuz_alan::koseleriYaz(k)), k);
  }

  void ortusme_data() {
    QTest::addColumn<Cokgen>("alan");
    QTest::addColumn<std::vector<Cokgen>>("bolgeler");
    QTest::addColumn<double>("oran");
    const Cokgen a = kare(41.0, 29.0, 0.01);
    QTest::newRow("içinde") << a << std::vector<Cokgen>{kare(40.9, 28.9, 0.5)} << 1.0;
    QTest::newRow("dışında") << a << std::vector<Cokgen>{kare(42, 30, 0.5)} << 0.0;
    QTest::newRow("sol yarı")
        << a << std::vector<Cokgen>{{{40.9, 28.9}, {40.9, 29.005}, {41.1, 29.005}, {41.1, 28.9}}} << 0.5;
    QTest::newRow("kısa bölgeler") << a << std::vector<Cokgen>{{{41.0, 29.0}, {41.01, 29.01}}} << 0.0;
    QTest::newRow("kısa alan") << Cokgen{{41.0, 29.0}} << std::vector<Cokgen>{kare(40.9, 28.9, 0.5)} << 0.0;
  }
  void ortusme() {
    QFETCH(Cokgen, alan);
    QFETCH(std::vector<Cokgen>, bolgeler);
    QFETCH(double, oran);
    QCOMPARE(teslim_havuz_alan::ortusmeOrani(alan, bolgeler), oran);
  }

  // The share is counted a row of samples at a time; it must give what each
  // sample tested on its own by noktaAlanda gives, for jagged concave rings
  // too (regions overlapping, one of them outside).
  void ortusmeTekTekSayimaEsit() {
    std::mt19937 uret(7);
    std::uniform_real_distribution<double> sapma(0.6, 1.4);
    const auto tirtikli = [&](double lat, double lng, double r, int n) {
      Cokgen c;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, rr = r * sapma(uret);
        c.push_back({lat + rr * std::sin(a), lng + rr * std::cos(a)});
      }
      return c;
    };
    for (int tur = 0; tur < 40; ++tur) {
      const Cokgen alan = tirtikli(41.0, 29.0, 0.03, 5 + tur % 20);
      std::vector<Cokgen> bolgeler;
      for (int b = 0; b < 1 + tur % 5; ++b)
        bolgeler.push_back(tirtikli(41.0 + 0.01 * (b - 2), 29.0 + 0.012 * (b % 3 - 1), 0.02, 8 + 13 * b));
      bolgeler.push_back(kare(50, 50, 1));
      const auto k = td::kutu(alan);
      int icerde = 0, kaplanan = 0;
      for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) {
          const KonumNoktasi n{k.enAzLat + (y + 0.5) * (k.enCokLat - k.enAzLat) / 70,
                               k.enAzLng + (x + 0.5) * (k.enCokLng - k.enAzLng) / 70};
          if (!tg::noktaAlanda(n, alan)) continue;
          ++icerde;
          kaplanan += std::any_of(bolgeler.begin(), bolgeler.end(),
                                  [&](const Cokgen &b) { return tg::noktaAlanda(n, b); });
        }
      QVERIFY(icerde > 0);
      QCOMPARE(teslim_havuz_alan::ortusmeOrani(alan, bolgeler), double(kaplanan) / icerde);
    }
  }
};

QTEST_APPLESS_MAIN(TstTeslimGeometri)
#include "tst_teslim_geometri.moc"
