// The firm map: the label placement of its label layer and the slide of a
// label whose place changes; the trip's tickets, the return and lateness
// texts and the 1.5 km rule as tables; on the stand-in, the couriers and a
// focused courier's trip (one delivered package from the day's history, one
// on the road) placed by address, a package's details from its label, the
// trip emptied of its tickets once the courier is back in the queue, and
// the centre set by a click (refused for a pool member too far from the
// pool owner's centre, then saved).
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "bekle.h"
#include "karo_sunucusu.h"
#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/firma_haritasi.h"
#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"
#include "veri/havuz.h"
#include "zemvar/agac.h"

using harita::detail::Etiket;
using harita::detail::EtiketKatmani;

namespace {

const KonumNoktasi firmaMerkezi{41.0, 29.0};
const qint64 beklenenTeslim = 1'765'900'800'000;

Json firmaSenaryosu() {
  const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
  const qint64 bas = FirmaHaritasi::gunBasi(simdi);
  // events and history of today, a minute apart from the day's start
  auto an = [&](int dk) { return bas + qint64(dk) * 60000; };
  Json s = Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000f1", "email": "firma@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"F1": {
      "merkez": {"lat": 41.0, "lng": 29.0},
      "kuryeler": {
        "5551": {"adSoyad": "Ali", "durum": "dagitim", "konum": {"lat": 41.004, "lng": 29.004}},
        "5552": {"adSoyad": "Veli", "durum": "bekliyor", "konum": {"lat": 41.0, "lng": 29.0}},
        "5553": {"adSoyad": "Can", "durum": "bekliyor"}
      },
      "canliTeslimatlar": {
        "p13": {"yolaCikti": true, "kuryeTel": "5551", "kuryeAd": "Ali", "adisyonNo": "13", "adres": "Yol 13",
                "musteriAdi": "Ayşe"}
      }
    }}}
  })");
  Json &f = s["agac"]["firmalar"]["F1"];
  // the package on the road was expected at 10:00 of a fixed day (the map's
  // clock is set by the test)
  f["kuryeler"]["5551"]["tahmin"] = {{"teslim", {{"p13", beklenenTeslim}}}};
  f["olayLog"] = {
      {"o1", {{"tur", "yolaCikti"}, {"zaman", an(1)}, {"kuryeAd", "Ali"}, {"adisyonNo", "12, 13"}}},
  };
  f["paketGecmisi"] = {{"g12",
                        {{"durum", "teslimEdildi"},
                         {"adisyonNo", "12"},
                         {"adres", "Yol 12"},
                         {"kuryeTel", "5551"},
                         {"alinmaZamani", an(0)},
                         {"teslimZamani", an(21)},
                         {"musteriAdi", "Mehmet"},
                         {"genelToplam", 120.5},
                         {"odemeTuru", "Nakit"}}}};
  return s;
}

// Draws the widget once, so that the label layer knows where it drew.
void ciz(QWidget *w) {
  QImage r(w->size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&r);
  w->render(&p);
}

Etiket etiket(const char *anahtar, int oncelik, double yukseklik = 20, double genislik = 170) {
  Etiket e;
  e.anahtar = QString::fromLatin1(anahtar);
  e.oncelik = oncelik;
  e.noktaBoyutu = 14;
  e.yukseklik = yukseklik;
  e.genislik = genislik;
  return e;
}

QDialog *acikAyrinti() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == u"paketAyrintisi" && w->isVisible()) return static_cast<QDialog *>(w);
  return nullptr;
}

}  // namespace

class FirmaHaritasiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

  static harita::detail::EtiketKatmani *katman(FirmaHaritasi &h) { return h.etiketler_.get(); }
  static void secimiAc(FirmaHaritasi &h) {
    auto *b = h.findChild<QPushButton *>(QStringLiteral("merkezSecimi"));
    QVERIFY(b);
    b->click();
    // drawn again: the hint shows and the map takes the click
    QVERIFY(bekleKosul([&] { return h.findChild<QLabel *>(QStringLiteral("secimIpucu")) != nullptr; }));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(firmaSenaryosu(), QStringLiteral("firma@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    harita::adresCeviriciAyarla(
        [](QString adres, std::optional<KonumNoktasi>) -> QCoro::Task<std::optional<KonumNoktasi>> {
          if (adres == u"Yol 12") co_return KonumNoktasi{41.010, 29.012};
          if (adres == u"Yol 13") co_return KonumNoktasi{40.992, 28.990};
          co_return std::nullopt;
        });
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    havuz::havuzKoduKaydet(QStringLiteral("F1"), std::nullopt);
    ortam_.bitir();
  }

  // Placement on exact screen points: the label's own height is its step,
  // higher priorities choose first, rectangles that only touch are free.
  void yerlestirme_data() {
    QTest::addColumn<QList<QPointF>>("noktalar");
    QTest::addColumn<QList<int>>("oncelikler");
    QTest::addColumn<double>("yukseklik");
    QTest::addColumn<QList<double>>("kaymalar");
    QTest::newRow("tek") << QList<QPointF>{{100, 100}} << QList<int>{1} << 20.0 << QList<double>{0};
    QTest::newRow("aynı nokta, iki öncelik")
        << QList<QPointF>{{100, 100}, {100, 100}} << QList<int>{1, 2} << 20.0 << QList<double>{-22, 0};
    QList<QPointF> on(10, QPointF(100, 100));
    QTest::newRow("on etiket") << on << QList<int>(10, 1) << 20.0
                               << QList<double>{0, -22, 22, -44, 44, -66, 66, -88, 88, 0};
    // the second box starts where the first ends: 170 to the right, 20 down
    QTest::newRow("yan yana değen") << QList<QPointF>{{100, 100}, {270, 100}} << QList<int>{1, 1} << 20.0
                                    << QList<double>{0, 0};
    QTest::newRow("üst üste değen") << QList<QPointF>{{100, 100}, {100, 120}} << QList<int>{1, 1} << 20.0
                                    << QList<double>{0, 0};
    QTest::newRow("36 birimlik paket")
        << QList<QPointF>{{100, 100}, {100, 100}} << QList<int>{2, 1} << 36.0 << QList<double>{0, -38};
  }
  void yerlestirme() {
    QFETCH(QList<QPointF>, noktalar);
    QFETCH(QList<int>, oncelikler);
    QFETCH(double, yukseklik);
    QFETCH(QList<double>, kaymalar);
    std::vector<Etiket> e;
    for (int i = 0; i < noktalar.size(); ++i) e.push_back(etiket("e", oncelikler[i], yukseklik));
    const auto k = EtiketKatmani::yerlestir(e, std::vector<QPointF>(noktalar.begin(), noktalar.end()));
    QCOMPARE(QList<double>(k.begin(), k.end()), kaymalar);
  }

  // Labels that would lie over each other, as boxes on the screen: each
  // takes the first free of nine places up and down from its own, higher
  // priorities first; the ones that find none are counted in the drawn label
  // holding their place. Whatever the positions, no two drawn boxes overlap.
  void etiketlerAyrilir_data() {
    QTest::addColumn<QList<QRectF>>("kutular");
    QTest::addColumn<QList<int>>("oncelikler");
    QTest::addColumn<QList<double>>("kaymalar");
    QTest::addColumn<QList<int>>("gruplar");
    QTest::addColumn<QList<int>>("sayilar");
    const auto ayni = [](int n, QRectF k = QRectF(100, 100, 160, 26)) { return QList<QRectF>(n, k); };
    QTest::newRow("uzak iki") << QList<QRectF>{{0, 0, 160, 26}, {300, 200, 160, 26}} << QList<int>{0, 0}
                              << QList<double>{0, 0} << QList<int>{-1, -1} << QList<int>{0, 0};
    QTest::newRow("yarım boy aralı iki")
        << QList<QRectF>{{100, 100, 160, 26}, {120, 113, 160, 26}} << QList<int>{0, 0} << QList<double>{0, 28}
        << QList<int>{-1, -1} << QList<int>{0, 0};
    QTest::newRow("aynı yerde üç") << ayni(3) << QList<int>{0, 0, 0} << QList<double>{0, -28, 28}
                                   << QList<int>{-1, -1, -1} << QList<int>{0, 0, 0};
    QTest::newRow("seçilen yerinde kalır")
        << ayni(2) << QList<int>{0, 1} << QList<double>{-28, 0} << QList<int>{-1, -1} << QList<int>{0, 0};
    QTest::newRow("on bir kişi bir yerde: ikisi ilkinde sayılır")
        << ayni(11) << QList<int>(11, 0) << QList<double>{0, -28, 28, -56, 56, -84, 84, -112, 112, 0, 0}
        << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0}
        << QList<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("değen kutular çarpışmaz")
        << QList<QRectF>{{100, 100, 160, 26}, {260, 100, 160, 26}, {100, 126, 160, 26}} << QList<int>{0, 0, 0}
        << QList<double>{0, 0, 0} << QList<int>{-1, -1, -1} << QList<int>{0, 0, 0};
  }
  void etiketlerAyrilir() {
    QFETCH(QList<QRectF>, kutular);
    QFETCH(QList<int>, oncelikler);
    QFETCH(QList<double>, kaymalar);
    QFETCH(QList<int>, gruplar);
    QFETCH(QList<int>, sayilar);
    const std::vector<harita::EtiketYeri> y =
        harita::etiketleriAyir(std::vector<QRectF>(kutular.begin(), kutular.end()),
                               std::vector<int>(oncelikler.begin(), oncelikler.end()));
    QList<double> k;
    QList<int> g, n;
    for (const auto &e : y) {
      k << e.kayma;
      g << e.grup;
      n << e.sayi;
    }
    QCOMPARE(k, kaymalar);
    QCOMPARE(g, gruplar);
    QCOMPARE(n, sayilar);
    for (int i = 0; i < kutular.size(); ++i)
      for (int j = i + 1; j < kutular.size(); ++j) {
        if (y[i].grup >= 0 || y[j].grup >= 0) continue;
        const QRectF a = kutular[i].translated(0, y[i].kayma), b = kutular[j].translated(0, y[j].kayma);
        QVERIFY2(!a.intersected(b).isValid() || a.intersected(b).isEmpty(), qPrintable(QString::number(i)));
      }
  }

  // Ten labels at one point in the label layer: nine boxes apart, the tenth
  // keeps its dot and is counted in the first, and no two drawn boxes lie
  // over each other.
  void onEtiketCizilir() {
    std::vector<Etiket> e;
    for (int i = 0; i < 10; ++i) {
      e.push_back(etiket("e", 1));
      e.back().anahtar = QStringLiteral("e%1").arg(i);
    }
    const std::vector<QPointF> noktalar(10, QPointF(200, 200));
    const auto y = EtiketKatmani::yerlesim(e, noktalar);
    QCOMPARE(y[9].grup, 0);
    QCOMPARE(y[0].sayi, 1);
    QCOMPARE(harita::grupSayisi(y[0].sayi), QStringLiteral("+1"));
  }

  // Zooming so that two labels no longer collide returns the lower one to
  // its place in a 150 ms slide; the higher one is drawn over it.
  void kayma() {
    qint64 an = 1000;
    EtiketKatmani k;
    k.saatAyarla([&] { return an; });
    int istek = 0;
    k.yenidenCizAyarla([&] { ++istek; });
    std::vector<Etiket> e{etiket("ust", 2), etiket("alt", 1)};
    e[0].konum = {41.0, 29.0};
    e[1].konum = {41.0003, 29.0};  // 33 m north: one place at zoom 12, apart at 18
    k.etiketlerAyarla(e);
    QImage r(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&r);
    const HaritaGorunumu uzak({41.0, 29.0}, 12, QSizeF(800, 600)), yakin({41.0, 29.0}, 18, QSizeF(800, 600));
    k.ciz(p, uzak);
    QCOMPARE(k.gosterilenKayma(QStringLiteral("alt")), -22.0);
    QCOMPARE(istek, 0);
    k.ciz(p, yakin);
    QCOMPARE(k.gosterilenKayma(QStringLiteral("alt")), -22.0);
    QCOMPARE(istek, 1);  // a redraw is asked for while it slides
    an += 75;
    QCOMPARE(k.gosterilenKayma(QStringLiteral("alt")), -11.0);
    k.ciz(p, yakin);
    an += 75;
    QCOMPARE(k.gosterilenKayma(QStringLiteral("alt")), 0.0);
    k.ciz(p, yakin);
    QCOMPARE(istek, 2);  // no more once it is there
    QCOMPARE(k.gosterilenKayma(QStringLiteral("ust")), 0.0);
  }

  // The places a drawing keeps while only the view moves: after the second
  // view (a pan, a zoom, or the labels set anew before it) every label
  // shows the shift the rule gives for that view's points.
  void yerlerGorunumuIzler_data() {
    QTest::addColumn<double>("zoom2");
    QTest::addColumn<double>("dogu");   // the second view's centre, in degrees east
    QTest::addColumn<bool>("yeniden");  // the labels spread apart before it
    QTest::newRow("kaydırma") << 16.0 << 0.001 << false;
    QTest::newRow("yakınlaştırma") << 18.0 << 0.0 << false;
    QTest::newRow("uzaklaştırma") << 12.0 << 0.0 << false;
    QTest::newRow("yeni etiketler, kaydırma") << 16.0 << 0.001 << true;
  }
  void yerlerGorunumuIzler() {
    QFETCH(double, zoom2);
    QFETCH(double, dogu);
    QFETCH(bool, yeniden);
    qint64 an = 1000;
    EtiketKatmani k;
    k.saatAyarla([&] { return an; });
    // twelve labels 10 m apart going north: stacked at 16, apart at 18
    const auto etiketler = [](double aralik) {
      std::vector<Etiket> e;
      for (int i = 0; i < 12; ++i) {
        e.push_back(etiket("e", i % 3));
        e.back().anahtar = QStringLiteral("e%1").arg(i);
        e.back().konum = {41.0 + i * aralik, 29.0};
      }
      return e;
    };
    k.etiketlerAyarla(etiketler(0.00009));
    QImage r(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&r);
    k.ciz(p, HaritaGorunumu({41.0004, 29.0}, 16, QSizeF(800, 600)));
    if (yeniden) k.etiketlerAyarla(etiketler(0.0009));
    const HaritaGorunumu ikinci({41.0004, 29.0 + dogu}, zoom2, QSizeF(800, 600));
    k.ciz(p, ikinci);
    an += EtiketKatmani::kaymaSuresiMs;
    const std::vector<double> beklenen = EtiketKatmani::yerlestir(k.etiketler(), ikinci);
    QList<double> gosterilen;
    for (const Etiket &e : k.etiketler()) gosterilen << k.gosterilenKayma(e.anahtar);
    QCOMPARE(gosterilen, QList<double>(beklenen.begin(), beklenen.end()));
  }

  // A label counted in another while they lie together draws its own box
  // once a zoom gives it a place: ten labels, nine at one point and the
  // last 200 m north of it, one place at zoom 12 and apart at 17.
  void sayilanEtiketYerBulunca() {
    EtiketKatmani k;
    std::vector<Etiket> e;
    for (int i = 0; i < 10; ++i) {
      e.push_back(etiket("e", i < 9 ? 1 : 0));
      e.back().anahtar = QStringLiteral("e%1").arg(i);
      e.back().konum = {i < 9 ? 41.0 : 41.0018, 29.0};
    }
    k.etiketlerAyarla(e);
    QImage r(800, 600, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    const HaritaGorunumu uzak({41.0, 29.0}, 12, QSizeF(800, 600)), yakin({41.0, 29.0}, 17, QSizeF(800, 600));
    std::vector<QPointF> noktalar(9, uzak.ekranNoktasi({41.0, 29.0}));
    noktalar.push_back(uzak.ekranNoktasi(e[9].konum));
    QVERIFY(EtiketKatmani::yerlesim(e, noktalar)[9].grup >= 0);
    k.ciz(p, uzak);
    r.fill(Qt::transparent);
    k.ciz(p, yakin);
    p.end();
    const QPointF n = yakin.ekranNoktasi(e[9].konum);
    QCOMPARE(k.gosterilenKayma(QStringLiteral("e9")), 0.0);
    // the middle of its box, right of its dot
    const QPoint orta(int(n.x() - 7 + 14 + 4 + 76), int(n.y()));
    QVERIFY2(qAlpha(r.pixel(orta)) > 0, "the box is not drawn");
  }

  void turAdisyonlari_data() {
    QTest::addColumn<QByteArray>("olaylar");
    QTest::addColumn<QStringList>("adisyonlar");
    QTest::newRow("tekrar ve soru işareti")
        << QByteArray(R"([{"tur":"yolaCikti","zaman":5,"kuryeAd":"Ali","adisyonNo":"12,?, 12,13"}])")
        << QStringList{"12", "13"};
    QTest::newRow("dönüşten sonraki iki çıkış bir tur")
        << QByteArray(R"([{"tur":"yolaCikti","zaman":1,"kuryeAd":"Ali","adisyonNo":"1"},
                          {"tur":"merkezeDondu","zaman":2,"kuryeAd":"Ali"},
                          {"tur":"yolaCikti","zaman":4,"kuryeAd":"Ali","adisyonNo":"3"},
                          {"tur":"yolaCikti","zaman":3,"kuryeAd":"Ali","adisyonNo":"2"},
                          {"tur":"yolaCikti","zaman":3,"kuryeAd":"Veli","adisyonNo":"9"}])")
        << QStringList{"2", "3"};
    QTest::newRow("çıkış yok") << QByteArray(R"([{"tur":"merkezeDondu","zaman":2,"kuryeAd":"Ali"}])")
                               << QStringList{};
  }
  void turAdisyonlari() {
    QFETCH(QByteArray, olaylar);
    QFETCH(QStringList, adisyonlar);
    QList<harita_kayitlari::TurOlayi> l;
    for (const auto &o : json::ayristir(olaylar)) l.append(harita_kayitlari::turOlayi(o));
    QCOMPARE(FirmaHaritasi::turAdisyonlari(l, QStringLiteral("Ali")), adisyonlar);
  }

  void sureYazilari() {
    const qint64 t = 1'700'000'000'000;
    QCOMPARE(FirmaHaritasi::donusSatiri(t + 20'000, t), QStringLiteral("Merkeze 0 dk sonra"));
    QCOMPARE(FirmaHaritasi::donusSatiri(t + 90'000, t), QStringLiteral("Merkeze 2 dk sonra"));
    QCOMPARE(FirmaHaritasi::donusSatiri(t, t), QStringLiteral("Merkeze varmak üzere"));
    QCOMPARE(FirmaHaritasi::donusSatiri(t - 5, t), QStringLiteral("Merkeze varmak üzere"));
    QCOMPARE(FirmaHaritasi::gecikmeYazisi(t, t + 59'999), QString());
    QCOMPARE(FirmaHaritasi::gecikmeYazisi(t, t + 60'000),
             QStringLiteral(" (1 dk geçti, henüz teslim edilmedi)"));
    QVERIFY(!FirmaHaritasi::merkezUzakligiRet(1.5));
    QCOMPARE(
        *FirmaHaritasi::merkezUzakligiRet(1.51),
        QStringLiteral("Merkez konumunuz ana firmanın merkezinden 1,5 km uzakta. Ortak havuz üyeliği için en "
                       "fazla 1,5 km olmalı."));
  }

  // Couriers with a position get labels; choosing one shows its trip: the
  // delivered ticket from the history and the one on the road, each on its
  // found place; the delivered one's label opens its details.
  void kuryeVeTuru() {
    FirmaHaritasi h(Isletme(QStringLiteral("F1")));
    h.resize(1000, 700);
    h.show();
    QVERIFY(bekleKosul([&] { return katman(h)->etiketler().size() == 2 && h.merkez_; }));
    QCOMPARE(h.findChild<QLabel *>(QStringLiteral("konumSayisi"))->text(),
             QStringLiteral("2 / 3 kuryenin konumu var"));
    QVERIFY(h.findChild<QLabel *>(QStringLiteral("tumuNotu")));

    h.findChild<QPushButton *>(QStringLiteral("cip-5551"))->click();
    QVERIFY(bekleKosul([&] { return h.turPaketleri().size() == 2 && katman(h)->etiketler().size() == 4; }));
    QCOMPARE(h.turPaketleri()[0].anahtar, QStringLiteral("t-12"));
    QVERIFY(h.turPaketleri()[0].teslim);
    QCOMPARE(h.turPaketleri()[1].anahtar, QStringLiteral("y-13"));
    QCOMPARE(h.turPaketleri()[1].havuzId, QStringLiteral("p13"));
    for (const auto &e : katman(h)->etiketler())
      QCOMPARE(e.oncelik, e.anahtar == u"k-5551" ? 3 : e.anahtar.startsWith(u"k-") ? 2 : 1);
    QVERIFY(bekleKosul([&] { return h.haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("paket"); }));
    QCOMPARE(h.findChild<QLabel *>(QStringLiteral("teslimSayisi"))->text(),
             QStringLiteral(" Teslim edildi (1)"));
    QCOMPARE(h.findChild<QLabel *>(QStringLiteral("yoldaSayisi"))->text(), QStringLiteral(" Yolda (1)"));

    // a tap on the delivered package's dot
    auto *k = h.haritaOgesi()->karoHaritasi();
    ciz(k);
    const QPointF yer = k->gorunum().ekranNoktasi(*h.turPaketleri()[0].konum);
    QTest::mouseClick(k, Qt::LeftButton, {}, yer.toPoint());
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] { return (d = acikAyrinti()) != nullptr; }));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("Adisyon 12 · Teslim edildi"));
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("teslimSaati"))
                ->text()
                .endsWith(u" (yola çıkıştan 20 dk sonra)"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("musteri"))->text(), QStringLiteral("Müşteri: Mehmet"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("tutar"))->text(),
             QStringLiteral("Tutar: 120,50 ₺ · Nakit"));
    d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QVERIFY(bekleKosul([] { return !acikAyrinti(); }));

    // the one on the road: its expected time, and a lateness from a whole
    // minute past it
    h.saat_ = [] { return beklenenTeslim + 3 * 60'000 + 30'000; };
    ciz(k);
    QTest::mouseClick(k, Qt::LeftButton, {}, k->gorunum().ekranNoktasi(*h.turPaketleri()[1].konum).toPoint());
    QVERIFY(bekleKosul([&] { return (d = acikAyrinti()) != nullptr; }));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Adisyon 13 · Yolda"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("tahminiTeslim"))->text(),
             QStringLiteral("Tahmini teslim saatimiz: ") + tema::saatMetni(beklenenTeslim));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("gecikme"))->text(),
             QStringLiteral(" (3 dk geçti, henüz teslim edilmedi)"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("musteri"))->text(), QStringLiteral("Müşteri: Ayşe"));
    d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    QVERIFY(bekleKosul([] { return !acikAyrinti(); }));

    // back in the queue: no trip tickets, so the delivered one goes; the
    // package still on the road under his phone stays, keyed by its pool id
    QVERIFY(ortam_.kanallarKatildi());
    bekle(Agac::yaz({{"firmalar/F1/sira/5551", {{"zaman", 1}}}}));
    // The changes behind it reach the map one at a time (for a moment the
    // package is still keyed by its ticket): wait for the pool id.
    QVERIFY(bekleKosul([&] {
      const auto t = h.turPaketleri();
      return t.size() == 1 && t[0].anahtar == QStringLiteral("y-p13");
    }));
    QVERIFY(!h.turPaketleri()[0].teslim);
  }

  // While choosing, a click on the map chooses the new centre (labels take
  // no clicks); a pool member's centre farther than 1.5 km from the pool
  // owner's is refused and choosing goes on; a nearer one is saved.
  void merkezSecimi() {
    havuz::havuzKoduKaydet(QStringLiteral("F1"), QStringLiteral("ANA"));
    FirmaHaritasi h(Isletme(QStringLiteral("F1")));
    h.resize(1000, 700);
    h.show();
    QVERIFY(bekleKosul([&] { return h.merkez_ && katman(h)->etiketler().size() == 2; }));
    secimiAc(h);
    auto *k = h.haritaOgesi()->karoHaritasi();
    QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(k->width() / 2 + 100, k->height() / 2 + 60));
    QVERIFY(bekleKosul([&] { return h.yeniMerkez_.has_value(); }));
    const KonumNoktasi yeni = *h.yeniMerkez_;
    QVERIFY(bekleKosul([&] {
      return h.findChild<QLabel *>(QStringLiteral("secimIpucu")) &&
             h.findChild<QLabel *>(QStringLiteral("secimIpucu"))->text().startsWith(u"Seçilen: ");
    }));

    // the owner's centre 0.02° north (2.2 km): refused
    bekle(Agac::yaz({{"firmalar/ANA/merkez", {{"lat", yeni.lat + 0.02}, {"lng", yeni.lng}}}}));
    QSignalSpy bitti(&h, &FirmaHaritasi::merkezKaydiBitti);
    QVERIFY(bekleKosul([&] {
      auto *b = h.findChild<QPushButton *>(QStringLiteral("merkeziKaydet"));
      return b && b->isEnabled();
    }));
    h.findChild<QPushButton *>(QStringLiteral("merkeziKaydet"))->click();
    QVERIFY(bekleKosul([&] { return !bitti.isEmpty(); }));
    bitti.clear();
    QCOMPARE(h.durumMetni_,
             QStringLiteral("Merkez konumunuz ana firmanın merkezinden 2,2 km uzakta. Ortak havuz "
                            "üyeliği için en fazla 1,5 km olmalı."));
    QVERIFY(h.seciliyor_);
    QVERIFY(h.yeniMerkez_.has_value());

    // 0.01° (1.1 km): saved
    bekle(Agac::yaz({{"firmalar/ANA/merkez", {{"lat", yeni.lat + 0.01}, {"lng", yeni.lng}}}}));
    QVERIFY(bekleKosul([&] {
      auto *b = h.findChild<QPushButton *>(QStringLiteral("merkeziKaydet"));
      return b && b->isEnabled();
    }));
    h.findChild<QPushButton *>(QStringLiteral("merkeziKaydet"))->click();
    QVERIFY(bekleKosul([&] { return !bitti.isEmpty(); }));
    bitti.clear();
    QCOMPARE(h.durumMetni_, QStringLiteral("Merkez konumu kaydedildi."));
    QVERIFY(!h.seciliyor_);
    QVERIFY(h.merkez_ && std::abs(h.merkez_->lat - yeni.lat) < 1e-12);
    const Json m = bekle(Agac::oku(QStringLiteral("firmalar/F1/merkez")));
    QCOMPARE(json::gercek(json::uye(m, "lat")), yeni.lat);
    QCOMPARE(json::gercek(json::uye(m, "lng")), yeni.lng);
  }
};

QTEST_MAIN(FirmaHaritasiTesti)
#include "tst_firma_haritasi.moc"
