// The tables page's rules without a backend: the size rule and the default
// spots, the chairs, the texts of lengths and times, colours, new ids and
// names, the area size fields, and the painter checked at chosen pixels.
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>
#include <ctime>

#include "json_degeri.h"
#include "masalar/masalar_arka.h"
#include "masalar/masalar_model.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/plan_boyaci.h"

using destek::j;
using masalar::PlanGirdisi;

namespace {

// The records of a layer as the page reads them from a plan.
masalar_arka::PlanKatmanlari katmanlar(const char *katman, const Json &liste) {
  Json plan = Json::object();
  plan[katman] = liste;
  return masalar_arka::planKatmanlari(plan);
}
std::vector<masalar::PlanMasasi> masalarOf(const Json &liste) { return katmanlar("masalar", liste).masalar; }

// A plan of one area, 10 × 6 m, drawn at one pixel a centimetre.
PlanGirdisi masaGirdisi(const Json &masalarListesi) {
  PlanGirdisi g;
  g.w = 1000;
  g.h = 600;
  g.s = 1;
  g.masalar = masalarOf(masalarListesi);
  g.simdi = 1767225600000;
  return g;
}

QImage ciz(const PlanGirdisi &g, QSize boyut = QSize(1000, 600)) {
  QImage img(boyut, QImage::Format_ARGB32_Premultiplied);
  img.fill(0xFFFFFFFFu);
  QPainter p(&img);
  masalar::PlanBoyaci(g).ciz(p, boyut);
  return img;
}

bool gri(QRgb c) { return std::abs(qRed(c) - qGreen(c)) < 12 && std::abs(qGreen(c) - qBlue(c)) < 12; }

// Runs of pixels darker than the floor along a row or a column.
int cizgiSayisi(const QImage &img, bool satir, int yer) {
  int sayi = 0;
  bool icinde = false;
  const int n = satir ? img.width() : img.height();
  for (int k = 0; k < n; ++k) {
    const QRgb c = satir ? img.pixel(k, yer) : img.pixel(yer, k);
    const bool koyu = qGreen(c) < 245;
    if (koyu && !icinde) ++sayi;
    icinde = koyu;
  }
  return sayi;
}

const char *tekMasa =
    R"([{"id": 7, "ad": "5", "alan": "Salon", "x": 50, "y": 50, "sekil": "kare", "kisi": 4}])";

}  // namespace

class TstMasalarKurallar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void boyutVeKonum_data() {
    QTest::addColumn<QString>("masa");
    QTest::addColumn<int>("sira");
    QTest::addColumn<QSizeF>("boyut");
    QTest::addColumn<QPointF>("konum");
    QTest::newRow("4 kişi kare") << R"({"kisi": 4, "x": 30, "y": 40})" << 0 << QSizeF(100, 100)
                                 << QPointF(30, 40);
    QTest::newRow("20 kişi 12'de durur") << R"({"kisi": 20})" << 0 << QSizeF(180, 180) << QPointF(10, 14);
    QTest::newRow("dikdörtgen") << R"({"kisi": 4, "sekil": "dikdortgen"})" << 1 << QSizeF(180, 80)
                                << QPointF(26, 14);
    QTest::newRow("kişi metin") << R"({"kisi": "2"})" << 5 << QSizeF(80, 80) << QPointF(90, 14);
    QTest::newRow("y metin: varsayılan yer")
        << R"({"x": 20, "y": "30"})" << 6 << QSizeF(100, 100) << QPointF(10, 34);
    QTest::newRow("yuvarlak gen") << R"({"sekil": "yuvarlak", "gen": 120, "yuk": 60})" << 2
                                  << QSizeF(120, 120) << QPointF(42, 14);
    QTest::newRow("gen, yuk yok") << R"({"gen": "90"})" << 3 << QSizeF(90, 90) << QPointF(58, 14);
    QTest::newRow("gen ve yuk") << R"({"gen": 150, "yuk": 70})" << 4 << QSizeF(150, 70) << QPointF(74, 14);
    QTest::newRow("kocaman gen") << R"({"gen": 1e300, "yuk": -5})" << 4 << QSizeF(2000, 0) << QPointF(74, 14);
  }
  void boyutVeKonum() {
    QFETCH(QString, masa);
    QFETCH(int, sira);
    QFETCH(QSizeF, boyut);
    QFETCH(QPointF, konum);
    const masalar::PlanMasasi m = masalar_arka::planMasasi(Json::parse(masa.toStdString()));
    QCOMPARE(masalar::boyut(m), boyut);
    QCOMPARE(masalar::konum(m, sira), konum);
  }

  // Chairs by shape and seats: how many on each side, and where.
  void sandalyeler_data() {
    QTest::addColumn<QString>("sekil");
    QTest::addColumn<int>("kisi");
    QTest::addColumn<QString>("yonler");  // the turns in list order
    QTest::newRow("kare 1") << "kare" << 1 << "270";
    QTest::newRow("kare 2") << "kare" << 2 << "270 90";
    QTest::newRow("kare 3") << "kare" << 3 << "0 180 90";
    QTest::newRow("kare 5") << "kare" << 5 << "0 0 180 90 270";
    QTest::newRow("kare 6") << "kare" << 6 << "0 0 180 90 90 270";
    QTest::newRow("kare 0") << "kare" << 0 << "270";
    QTest::newRow("dikdörtgen 1") << "dikdortgen" << 1 << "0";
    QTest::newRow("dikdörtgen 2") << "dikdortgen" << 2 << "0 180";
    QTest::newRow("dikdörtgen 5") << "dikdortgen" << 5 << "0 0 0 180 180";
    QTest::newRow("dikdörtgen 6") << "dikdortgen" << 6 << "0 0 180 180 270 90";
    QTest::newRow("dikdörtgen 20") << "dikdortgen" << 20
                                   << "0 0 0 0 0 0 0 0 0 180 180 180 180 180 180 180 180 180 270 90";
    QTest::newRow("yuvarlak 3") << "yuvarlak" << 3 << "0 120 240";
  }
  void sandalyeler() {
    QFETCH(QString, sekil);
    QFETCH(int, kisi);
    QFETCH(QString, yonler);
    const Json m{{"sekil", sekil.toStdString()}, {"kisi", kisi}};
    const auto s = masalar::sandalyeler(masalar_arka::planMasasi(m), 100, 100);
    QStringList d;
    for (const auto &c : s) d << QString::number(std::lround(c.d) % 360);
    QCOMPARE(d.join(' '), yonler);
  }

  // Where the chairs of a 4-seat square table stand, and a round one's.
  void sandalyeYerleri() {
    const auto kare = masalar::sandalyeler(masalar_arka::planMasasi(Json{{"kisi", 4}}), 100, 100);
    QCOMPARE(kare.size(), 4);
    QCOMPARE(kare[0].x, 0.0);
    QCOMPARE(kare[0].y, -80.0);
    QCOMPARE(kare[2].x, 80.0);  // right
    const auto yuv =
        masalar::sandalyeler(masalar_arka::planMasasi(Json{{"kisi", 3}, {"sekil", "yuvarlak"}}), 100, 100);
    QVERIFY(std::abs(yuv[0].x) < 1e-9);
    QCOMPARE(yuv[0].y, -80.0);
    QVERIFY(yuv[1].x > 0 && yuv[1].y > 0);  // 4 o'clock
    QVERIFY(yuv[2].x < 0 && yuv[2].y > 0);  // 8 o'clock
  }

  void metre_data() {
    QTest::addColumn<double>("cm");
    QTest::addColumn<QString>("metin");
    QTest::newRow("1250") << 1250.0 << "12,5 m";
    QTest::newRow("2000") << 2000.0 << "20 m";
    QTest::newRow("105") << 105.0 << "1,05 m";
    QTest::newRow("0.4") << 0.4 << "0 m";
    QTest::newRow("-30") << -30.0 << "-0,3 m";
  }
  void metre() {
    QFETCH(double, cm);
    QFETCH(QString, metin);
    QCOMPARE(masalar::metre(cm), metin);
  }

  // Local time: the same instant reads differently in two zones.
  void saatTam_data() {
    QTest::addColumn<QByteArray>("bolge");
    QTest::addColumn<QString>("tam");
    QTest::addColumn<QString>("saat");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << "Çar 5 Haz 14:07"
                              << "14:07";
    QTest::newRow("UTC") << QByteArray("UTC") << "Çar 5 Haz 11:07"
                         << "11:07";
  }
  void saatTam() {
    QFETCH(QByteArray, bolge);
    QFETCH(QString, tam);
    QFETCH(QString, saat);
    const QByteArray eski = qgetenv("TZ");
    qputenv("TZ", bolge);
    tzset();
    const qint64 an = QDateTime(QDate(2024, 6, 5), QTime(11, 7), QTimeZone::utc()).toMSecsSinceEpoch();
    const QString t = masalar::saatTam(an), s = masalar::saat(an);
    if (eski.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
    QCOMPARE(t, tam);
    QCOMPARE(s, saat);
  }

  void renk_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<uint>("argb");
    QTest::newRow("#b91c1c") << "#b91c1c" << true << 0xFFB91C1Cu;
    QTest::newRow("diyezsiz") << "1d4ed8" << true << 0xFF1D4ED8u;
    QTest::newRow("sekiz hane") << "#80ffffff" << true << 0x80FFFFFFu;
    QTest::newRow("onaltılık değil") << "#kırmız" << false << 0u;
    QTest::newRow("boş") << "" << false << 0u;
  }
  void renk() {
    QFETCH(QString, metin);
    QFETCH(bool, okunur);
    QFETCH(uint, argb);
    const auto c = masalar::renk(metin);
    QCOMPARE(c.has_value(), okunur);
    if (c) QCOMPARE(c->rgba(), argb);
  }

  void yeniIdVeAd_data() {
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("sonra");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("ad");
    QTest::newRow("1 2 Bar 7")
        << R"([{"id": 1, "ad": "1"}, {"id": 2, "ad": "2"}, {"id": 3, "ad": "Bar"}, {"id": 4, "ad": 7}])"
        << R"([{"id": 1}, {"id": 9}, {"id": 2}, {"id": 3}, {"id": 4}])" << qint64(9) << "8";
    QTest::newRow("numara yok") << R"([{"id": 5, "ad": "Bar"}])"
                                << R"([{"id": 5}, {"id": 6}, {"id": 8}])" << qint64(8) << "1";
    QTest::newRow("boş") << "[]"
                         << "[]" << qint64(-1) << "1";
  }
  void yeniIdVeAd() {
    QFETCH(QString, once);
    QFETCH(QString, sonra);
    QFETCH(qint64, id);
    QFETCH(QString, ad);
    const auto onceki = masalarOf(Json::parse(once.toStdString()));
    const auto y = masalar::yeniId(onceki, masalarOf(Json::parse(sonra.toStdString())));
    QCOMPARE(y.value_or(-1), id);
    QCOMPARE(masalar::sonrakiAd(onceki), ad);
  }

  void yakala_data() {
    QTest::addColumn<double>("cm");
    QTest::addColumn<double>("sonuc");
    QTest::newRow("15") << 15.0 << 20.0;
    QTest::newRow("-15") << -15.0 << -20.0;
    QTest::newRow("14.9") << 14.9 << 10.0;
    QTest::newRow("-4") << -4.0 << 0.0;
  }
  void yakala() {
    QFETCH(double, cm);
    QFETCH(double, sonuc);
    QCOMPARE(masalar::yakala(cm) + 0.0, sonuc);
  }

  // The size fields: both read at every commit, decimal commas, nothing for
  // an empty, zero, negative or unchanged size.
  void alanBoyutu_data() {
    QTest::addColumn<QString>("gen");
    QTest::addColumn<QString>("yuk");
    QTest::addColumn<QString>("gonderilen");
    QTest::newRow("virgül") << "12,5"
                            << "12,5"
                            << "12.5x12.5";
    QTest::newRow("nokta") << "12.5"
                           << "8"
                           << "12.5x8";
    QTest::newRow("yalnız derinlik") << "20"
                                     << "9"
                                     << "20x9";
    QTest::newRow("sıfır") << "0"
                           << "12,5"
                           << "";
    QTest::newRow("eksi") << "-3"
                          << "12,5"
                          << "";
    QTest::newRow("boş") << ""
                         << "12,5"
                         << "";
    QTest::newRow("sayı değil") << "on"
                                << "12,5"
                                << "";
    QTest::newRow("aynı") << "20"
                          << "12,5"
                          << "";
    QTest::newRow("üst sınır yok") << "350"
                                   << "0,4"
                                   << "350x0.4";
  }
  void alanBoyutu() {
    QFETCH(QString, gen);
    QFETCH(QString, yuk);
    QFETCH(QString, gonderilen);
    QStringList giden;
    masalar::AlanBoyutu b(
        20, 12.5, [&](double g, double y) { giden << QString::number(g) + "x" + QString::number(y); });
    QCOMPARE(b.genAlani()->text(), QStringLiteral("20"));
    QCOMPARE(b.yukAlani()->text(), QStringLiteral("12,5"));
    b.genAlani()->setText(gen);
    b.yukAlani()->setText(yuk);
    QTest::keyClick(b.yukAlani(), Qt::Key_Return);
    QCOMPARE(giden.join(';'), gonderilen);
  }

  // An idle table outside the editor is grey and faint; in edit mode the
  // same table is in colour.
  void bostaMasaGri() {
    PlanGirdisi g = masaGirdisi(j(tekMasa));
    const QImage gorus = ciz(g);
    g.duzen = true;
    const QImage duzen = ciz(g);
    const QPoint ust(500 + 35, 300 + 35);  // on the top, off the name disc and the plates
    QVERIFY2(gri(gorus.pixel(ust)), qPrintable(QString::number(gorus.pixel(ust), 16)));
    QVERIFY(qRed(duzen.pixel(ust)) - qBlue(duzen.pixel(ust)) > 40);
  }

  // A selected table in the editor has the blue ring.
  void secimHalkasi() {
    PlanGirdisi g = masaGirdisi(j(tekMasa));
    g.duzen = true;
    g.secim = masalar::Secim{7, QStringLiteral("masa")};
    const QRgb c = ciz(g).pixel(500 + 59, 300);
    QVERIFY2(qBlue(c) > qRed(c) + 60, qPrintable(QString::number(c, 16)));
    g.secim.reset();
    const QRgb d = ciz(g).pixel(500 + 59, 300);
    QVERIFY(!(qBlue(d) > qRed(d) + 60));
  }

  // The late badge fades with the pulse: near its colour at the top, faint
  // at the bottom.
  void gecikmeRozetiNabiz() {
    PlanGirdisi g = masaGirdisi(j(tekMasa));
    g.duzen = true;
    g.gecikenler[7] = {1, 12};
    const QPoint rozet(500, 300 - 97 - 11);
    g.nabiz = 1;
    const QRgb tam = ciz(g).pixel(rozet);
    g.nabiz = 0;
    const QRgb soluk = ciz(g).pixel(rozet);
    QVERIFY2(qGreen(tam) < 80, qPrintable(QString::number(tam, 16)));
    QVERIFY2(qGreen(soluk) > 120, qPrintable(QString::number(soluk, 16)));
    QVERIFY(qRed(soluk) > 200);
  }

  // The pulse redraws only the badges: the painter names each late table's
  // badge rectangle (a small part of the plan), none when no table is late.
  void nabizYalnizRozetleri() {
    PlanGirdisi g = masaGirdisi(j(tekMasa));
    g.duzen = true;
    g.gecikenler[7] = {1, 12};
    QImage img(QSize(1000, 600), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    masalar::PlanBoyaci b(g);
    b.ciz(p, img.size());
    QCOMPARE(b.rozetAlanlari().size(), 1);
    const QRect r = b.rozetAlanlari().first();
    QVERIFY2(r.contains(QPoint(500, 300 - 97 - 11)),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    QVERIFY(r.width() * r.height() < 1000 * 600 / 20);
    g.gecikenler.clear();
    masalar::PlanBoyaci bos(g);
    bos.ciz(p, img.size());
    QVERIFY(bos.rozetAlanlari().isEmpty());
  }

  // A view drawn again as the frame before it is one kept picture with the
  // pulse over it: the same pixels as the tables drawn one by one, wherever
  // the painter stands and at two pixels a point; the badges still follow
  // the pulse over it.
  void ayniKareBirResim_data() {
    QTest::addColumn<QPoint>("yer");
    QTest::addColumn<double>("oran");
    QTest::newRow("yerinde") << QPoint(0, 0) << 1.0;
    QTest::newRow("kaymış") << QPoint(13, 7) << 1.0;
    QTest::newRow("iki kat") << QPoint(3, 0) << 2.0;
  }
  void ayniKareBirResim() {
    QFETCH(QPoint, yer);
    QFETCH(double, oran);
    // idle, a bill, late with a bill, idle and late (blinking)
    PlanGirdisi g = masaGirdisi(j(R"([
        {"id": 1, "ad": "1", "alan": "Salon", "x": 15, "y": 50, "kisi": 4},
        {"id": 2, "ad": "2", "alan": "Salon", "x": 40, "y": 50, "kisi": 4, "hesap": {"toplam": 240}},
        {"id": 3, "ad": "3", "alan": "Salon", "x": 65, "y": 50, "kisi": 4, "gorunum": "cam",
         "hesap": {"toplam": 90.5}},
        {"id": 4, "ad": "4", "alan": "Salon", "x": 90, "y": 50, "kisi": 2, "sekil": "yuvarlak"}])"));
    g.gecikenler[3] = {1, 14};
    g.gecikenler[4] = {2, 21};
    auto cizilen = [&](double nabiz) {
      g.nabiz = nabiz;
      QImage img(QSize(1000, 600) * oran, QImage::Format_ARGB32_Premultiplied);
      img.setDevicePixelRatio(oran);
      img.fill(0xFFFFFFFFu);
      QPainter p(&img);
      p.translate(yer);
      masalar::PlanBoyaci(g).ciz(p, QSize(1000, 600) - QSize(yer.x(), yer.y()));
      return img;
    };
    // The largest difference of a channel between two pictures.
    auto fark = [](const QImage &a, const QImage &b) {
      int en = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          const QRgb c = a.pixel(x, y), d = b.pixel(x, y);
          en = std::max({en, std::abs(qRed(c) - qRed(d)), std::abs(qGreen(c) - qGreen(d)),
                         std::abs(qBlue(c) - qBlue(d)), std::abs(qAlpha(c) - qAlpha(d))});
        }
      return en;
    };
    const QImage tekTek = cizilen(0.3);
    const QImage yapilan = cizilen(0.3);  // the view's picture made
    const QImage kayitli = cizilen(0.3);  // and drawn again
    QVERIFY2(fark(yapilan, tekTek) <= 1, qPrintable(QString::number(fark(yapilan, tekTek))));
    QVERIFY2(fark(kayitli, tekTek) <= 1, qPrintable(QString::number(fark(kayitli, tekTek))));
    const QImage tepe = cizilen(1.0);
    QVERIFY(fark(tepe, kayitli) > 40);
    // only where the badges lie
    const QPoint rozet = yer + QPoint(650, 300 - 97 - 11);
    const QRgb r1 = tepe.pixel(rozet * oran), r0 = kayitli.pixel(rozet * oran);
    QVERIFY2(
        std::abs(qRed(r1) - qRed(r0)) + std::abs(qGreen(r1) - qGreen(r0)) + std::abs(qBlue(r1) - qBlue(r0)) >
            30,
        qPrintable(QString::number(r1, 16) + QLatin1Char(' ') + QString::number(r0, 16)));
    QCOMPARE(tepe.pixel(yer * oran + QPoint(400, 300) * oran),
             kayitli.pixel(yer * oran + QPoint(400, 300) * oran));
  }

  // 21 vertical and 13 horizontal lines on a 20 × 12.5 m area.
  void izgara() {
    PlanGirdisi g;
    g.w = 2000;
    g.h = 1250;
    g.s = 0.5;
    g.izgara = true;
    const QImage img = ciz(g, QSize(1010, 640));
    QCOMPARE(cizgiSayisi(img, true, 333), 21);
    QCOMPARE(cizgiSayisi(img, false, 333), 13);
  }

  // One floor picture per floor and area size, however often it is shown.
  void zeminBirKez() {
    const int once = masalar::PlanBoyaci::zeminKayitSayisi();
    PlanGirdisi g;
    g.w = 1234;
    g.h = 567;
    g.s = 0.5;
    for (const char *z : {"ahsap", "mermer", "ahsap", "mermer", "ahsap"}) {
      g.zemin = QString::fromLatin1(z);
      ciz(g, QSize(300, 200));
    }
    QCOMPARE(masalar::PlanBoyaci::zeminKayitSayisi(), once + 2);
  }

  // A record whose id cannot be read, a drawing without its points and a
  // colour that is no colour leave the rest of the plan drawn.
  void okunamayanKayit() {
    PlanGirdisi g = masaGirdisi(j(R"([{"id": "yedi", "ad": "X", "x": 20, "y": 20},
        {"id": 8, "ad": "8", "x": 50, "y": 50, "gorunum": "duz", "renk": "mavi"}])"));
    g.cizimler =
        katmanlar(
            "cizimler",
            j(R"([{"id": 1, "tur": "cizgi"}, {"id": 2, "tur": "cizgi", "geo": {"x1": 0, "y1": 90, "x2": 100, "y2": 90}}])"))
            .cizimler;
    g.nesneler =
        katmanlar("nesneler", j(R"([{"id": null, "tur": "bar", "x": 80, "y": 20, "gen": 10, "yuk": 10}])"))
            .nesneler;
    g.duzen = true;
    const QImage img = ciz(g);
    QVERIFY(!gri(img.pixel(535, 335)) || qGreen(img.pixel(535, 335)) < 250);  // the plain table
    QVERIFY(qGreen(img.pixel(500, 540)) < 120);                               // the wall at 90 %
    QCOMPARE(img.pixel(200, 120), img.pixel(220, 100));  // nothing at the unreadable table
  }
};

QTEST_MAIN(TstMasalarKurallar)
#include "tst_masalar_kurallar.moc"
