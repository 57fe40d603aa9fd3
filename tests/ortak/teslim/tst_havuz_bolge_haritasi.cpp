// The zone editor map over loopback tiles: where a click's corner goes, the
// handles (midpoints up to 300 corners), a midpoint drag through the camera
// reported only at its end, double clicks removing corners, the darkness
// levels held within range, the show-others flag and clicks on regions.
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <any>
#include <cmath>

#include "bekle.h"
#include "karo_sunucusu.h"
#include "ortak/harita/bolge_katmani.h"
#include "ortak/harita/harita.h"
#include "ortak/teslim/havuz_bolge_haritasi.h"

using namespace teslim_bolge_duzeni;

namespace bolge_haritasi_testi {

Cokgen haritaKaresi(double lat, double lng, double k) {
  return {{lat, lng}, {lat, lng + k}, {lat + k, lng + k}, {lat + k, lng}};
}

void haritaFare(QWidget *w, QEvent::Type tur, QPointF yer, Qt::MouseButtons basili) {
  QMouseEvent e(tur, yer, w->mapToGlobal(yer), Qt::LeftButton, basili, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace bolge_haritasi_testi
using namespace bolge_haritasi_testi;

class TstHavuzBolgeHaritasi : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  KaroSunucusu sunucu_;

  // A map in edit mode whose owner keeps the corners, as the panel does.
  struct Duzenleyen {
    std::unique_ptr<HavuzBolgeHaritasi> h;
    Cokgen koseler;
    int cagri = 0;
    HaritaGirdisi girdi;
    void ciz() {
      HaritaGirdisi g = girdi;
      BolgeDuzeni d;
      d.koseler = koseler;
      d.degisince = [this](Cokgen k) {
        ++cagri;
        koseler = std::move(k);
        ciz();
      };
      g.duzen = d;
      h->ayarla(g);
    }
  };

  static std::unique_ptr<HavuzBolgeHaritasi> ac(HaritaGirdisi g) {
    g.yukseklik = 400;
    auto h = std::make_unique<HavuzBolgeHaritasi>(std::move(g));
    h->resize(600, 400);
    h->show();
    return h;
  }
  // Ready, with the camera fitted to the key given.
  static bool hazir(HavuzBolgeHaritasi &h, const QString &anahtar) {
    return bekleKosul([&] { return h.temel()->sonSigdirilanAnahtar() == anahtar; });
  }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    qputenv("VELNORA_KARO_ADRESI", sunucu_.adres().toUtf8());
  }

  void eklemeYeri_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<int>("yer");
    // corners (0,0) (0,1) (1,1) (1,0) in degrees / 100
    QTest::newRow("alt kenarın ortası") << -0.001 << 0.005 << 1;
    QTest::newRow("sağ kenarın ortası") << 0.005 << 0.0105 << 2;
    QTest::newRow("kapanan kenar") << 0.005 << -0.001 << 4;
  }
  void eklemeYeri() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(int, yer);
    // on the equator the frame is flat: equal detours stay equal
    QCOMPARE(teslim_bolge_duzeni::eklemeYeri(haritaKaresi(0, 0, 0.01), {lat, lng}), yer);
  }

  void eklemeYeriSayiOlmayan() {
    Cokgen k = haritaKaresi(0, 0, 0.01);
    QCOMPARE(teslim_bolge_duzeni::eklemeYeri(k, {std::nan(""), 0.0}), 0);
    k[0].lat = std::nan("");
    // the edges through the broken corner never win
    QCOMPARE(teslim_bolge_duzeni::eklemeYeri(k, {0.011, 0.005}), 3);
    // two edges over the same corners detour alike: the first wins
    QCOMPARE(teslim_bolge_duzeni::eklemeYeri({{0, 0}, {0, 0.01}, {0, 0}}, {0, 0.004}), 1);
  }

  // Clicks append below 3 corners and then go into the nearest edge; a
  // midpoint drag shows nothing new until it ends and then inserts one
  // corner where the pointer let go; double clicks remove corners down to
  // none, a line joining two.
  void cizimVeSurukleme() {
    Duzenleyen d;
    d.girdi.odakAnahtari = QStringLiteral("k");
    d.girdi.odakNoktalari = haritaKaresi(41.0, 29.0, 0.02);
    d.h = ac(d.girdi);
    d.ciz();
    QVERIFY(hazir(*d.h, QStringLiteral("k")));
    QWidget *k = d.h->temel()->karoHaritasi();
    TemelHarita *t = d.h->temel();
    const Cokgen hedef = haritaKaresi(41.005, 29.005, 0.01);
    for (int i = 0; i < 3; ++i)
      QTest::mouseClick(k, Qt::LeftButton, {}, t->ekranNoktasi(hedef[size_t(i)]).toPoint());
    QCOMPARE(d.koseler.size(), size_t(3));
    QCOMPARE(d.cagri, 3);
    // the fourth corner closes the square: between the third and the first
    QTest::mouseClick(k, Qt::LeftButton, {}, t->ekranNoktasi(hedef[3]).toPoint());
    QCOMPARE(d.koseler.size(), size_t(4));
    QVERIFY(std::abs(d.koseler[3].lat - hedef[3].lat) < 1e-4 &&
            std::abs(d.koseler[3].lng - hedef[3].lng) < 1e-4);
    QCOMPARE(d.h->tutamacKatmani()->tutamaclar().size(), size_t(8));

    // drag the midpoint of the first edge 40 units down
    const auto *orta = d.h->tutamacKatmani()->bul(QStringLiteral("orta0"));
    QVERIFY(orta);
    const QPointF bas = t->ekranNoktasi(orta->nokta);
    const Cokgen once = d.koseler;
    haritaFare(k, QEvent::MouseButtonPress, bas, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) haritaFare(k, QEvent::MouseMove, bas + QPointF(0, 10 * i), Qt::LeftButton);
    QCOMPARE(d.koseler, once);  // nothing reported during the drag
    QCOMPARE(d.h->gosterilenKoseler(), once);
    QCOMPARE(t->suruklenenTutamac(), QStringLiteral("orta0"));
    const QPointF yeniYer = t->ekranNoktasi(d.h->tutamacKatmani()->bul(QStringLiteral("orta0"))->nokta);
    QVERIFY((yeniYer - (bas + QPointF(0, 40))).manhattanLength() < 0.5);
    haritaFare(k, QEvent::MouseButtonRelease, bas + QPointF(0, 40), Qt::NoButton);
    QCOMPARE(d.koseler.size(), size_t(5));
    QCOMPARE(d.cagri, 5);
    QVERIFY((t->ekranNoktasi(d.koseler[1]) - (bas + QPointF(0, 40))).manhattanLength() < 0.5);
    QVERIFY(d.koseler[1].lat < once[0].lat);  // pulled south of the first edge

    // a corner drag moves the corner only
    const QPointF k2 = t->ekranNoktasi(d.koseler[2]);
    haritaFare(k, QEvent::MouseButtonPress, k2, Qt::LeftButton);
    haritaFare(k, QEvent::MouseMove, k2 + QPointF(15, 0), Qt::LeftButton);
    QVERIFY((t->ekranNoktasi(d.h->gosterilenKoseler()[2]) - (k2 + QPointF(15, 0))).manhattanLength() < 0.5);
    haritaFare(k, QEvent::MouseButtonRelease, k2 + QPointF(15, 0), Qt::NoButton);
    QCOMPARE(d.koseler.size(), size_t(5));

    // double clicks take corners away; the map does not zoom
    const double zoom = d.h->denetleyici()->zoom();
    while (!d.koseler.empty()) {
      const size_t n = d.koseler.size();
      QTest::mouseDClick(k, Qt::LeftButton, {}, t->ekranNoktasi(d.koseler.back()).toPoint());
      QCOMPARE(d.koseler.size(), n - 1);
      const auto &katmanlar = t->karoHaritasi()->katmanlar();
      const bool cizgi = std::any_of(katmanlar.begin(), katmanlar.end(), [](const auto &l) {
        return bool(dynamic_cast<CizgiKatmani *>(l.get()));
      });
      QCOMPARE(cizgi, d.koseler.size() == 2);
      QCOMPARE(d.h->tutamacKatmani()->tutamaclar().size(),
               d.koseler.size() >= 3 ? 2 * d.koseler.size() : d.koseler.size());
    }
    QCOMPARE(d.h->denetleyici()->zoom(), zoom);
  }

  void ortaTutamaclarUcYuzKoseye() {
    for (const int n : {300, 301}) {
      Cokgen c;
      for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        c.push_back({41 + 0.01 * std::sin(a), 29 + 0.01 * std::cos(a)});
      }
      HaritaGirdisi g;
      BolgeDuzeni d;
      d.koseler = c;
      d.degisince = [](Cokgen) {};
      g.duzen = d;
      auto h = ac(g);
      int orta = 0, kose = 0;
      for (const auto &t : h->tutamacKatmani()->tutamaclar()) (t.anahtar.startsWith(u"orta") ? orta : kose)++;
      QCOMPARE(kose, n);
      QCOMPARE(orta, n == 300 ? 300 : 0);
    }
  }

  // Darkness held within 0..3; the selected region a little stronger;
  // other regions hidden by the toggle are neither drawn nor clickable.
  void koyulukVeDigerleri() {
    HaritaGirdisi g;
    g.odakBolgeler = {{QStringLiteral("Moda"), haritaKaresi(41.0, 29.0, 0.01), QStringLiteral("H1"), 3}};
    g.digerBolgeler = {{QStringLiteral("Öteki"), haritaKaresi(41.0, 29.02, 0.01), QStringLiteral("H2"), 9},
                       {QStringLiteral("İki köşe"), {{41, 29}, {41.1, 29.1}}, QStringLiteral("H2"), 10}};
    g.teslimSekilleri = {haritaKaresi(40.99, 28.99, 0.05)};
    g.seciliId = 3;
    g.odakAnahtari = QStringLiteral("H1:3");
    std::optional<int> secilen;
    std::optional<BolgeKaydi> digerSecilen;
    g.bolgeSecilince = [&](int id) { secilen = id; };
    g.digerBolgeSecilince = [&](const BolgeKaydi &b) { digerSecilen = b; };
    for (const auto &[seviye, beklenen] :
         std::vector<std::pair<int, double>>{{7, 0.62}, {-2, 0.15}, {1, 0.3}}) {
      g.koyuluk = seviye;
      auto h = ac(g);
      const auto &s = h->sekilKatmani()->sekiller();
      QCOMPARE(s.size(), size_t(3));  // outline, the other region of 3 corners or more, the focus
      QVERIFY(std::abs(s[2].dolgu.alphaF() - (beklenen + 0.05)) < 0.01);
      QCOMPARE(s[2].etiket, QStringLiteral("Moda"));
      QCOMPARE(s[0].tur, harita::KenarTuru::noktali);
      QCOMPARE(s[1].tur, harita::KenarTuru::kesikli);
    }
    auto h = ac(g);
    QVERIFY(hazir(*h, QStringLiteral("H1:3")));
    TemelHarita *t = h->temel();
    QTest::mouseClick(t->karoHaritasi(), Qt::LeftButton, {}, t->ekranNoktasi({41.005, 29.005}).toPoint());
    QCOMPARE(secilen, std::optional<int>(3));
    QTest::mouseClick(t->karoHaritasi(), Qt::LeftButton, {}, t->ekranNoktasi({41.005, 29.025}).toPoint());
    QVERIFY(digerSecilen && digerSecilen->id == 9 && digerSecilen->havuz == u"H2");
    QCOMPARE(h->digerDugmesi()->toolTip(), QStringLiteral("Öteki bölgeleri gizle"));
    h->digerDugmesi()->click();
    QCOMPARE(h->digerDugmesi()->toolTip(), QStringLiteral("Öteki bölgeleri göster"));
    QCOMPARE(h->sekilKatmani()->sekiller().size(), size_t(2));
    digerSecilen.reset();
    QTest::mouseClick(t->karoHaritasi(), Qt::LeftButton, {}, t->ekranNoktasi({41.005, 29.025}).toPoint());
    QVERIFY(!digerSecilen);

    // in edit mode a click on a region adds a corner instead
    secilen.reset();
    Cokgen eklenen;
    BolgeDuzeni d;
    d.degisince = [&](Cokgen k) { eklenen = std::move(k); };
    g.duzen = d;
    h->ayarla(g);
    QTest::mouseClick(t->karoHaritasi(), Qt::LeftButton, {}, t->ekranNoktasi({41.005, 29.005}).toPoint());
    QVERIFY(!secilen);
    QCOMPARE(eklenen.size(), size_t(1));
  }

  // A district outline is brought into view once, by its key.
  void ilceAnahtari() {
    HaritaGirdisi g;
    g.odakAnahtari = QStringLiteral("H1:yeni");
    g.odakNoktalari = haritaKaresi(41.0, 29.0, 0.01);
    auto h = ac(g);
    QVERIFY(hazir(*h, QStringLiteral("H1:yeni")));
    BolgeDuzeni d;
    d.koseler = haritaKaresi(40.5, 30.0, 0.1);
    d.duzenAnahtari = QStringLiteral("ilce:İstanbul:Kadıköy");
    g.duzen = d;
    h->ayarla(g);
    QVERIFY(hazir(*h, QStringLiteral("ilce:İstanbul:Kadıköy")));
    for (const auto &n : d.koseler) {
      const QPointF e = h->temel()->ekranNoktasi(n);
      QVERIFY(e.x() >= 0 && e.x() <= h->temel()->width() && e.y() >= 0 && e.y() <= h->temel()->height());
    }
    // a camera key of any other kind is not used
    d.duzenAnahtari = QStringLiteral("bolge:4");
    g.duzen = d;
    h->ayarla(g);
    QVERIFY(hazir(*h, QStringLiteral("H1:yeni")));
  }
};

QTEST_MAIN(TstHavuzBolgeHaritasi)
#include "tst_havuz_bolge_haritasi.moc"
