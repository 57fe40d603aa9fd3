// The section map of a pool column: one look-up per address, the note of
// packages not placed (packages, not addresses; only after the first pass),
// the refit after a new package's pass (not after one leaves), a package's
// tap, and the look-up of an address that found nothing asked again at the
// next pass while a pending one is never asked twice and unchanged
// parameters ask nothing; a courier without a position is left off.
#include <QCoroSignal>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "havuz/bolum_haritasi.h"
#include "karo_sunucusu.h"
#include "ortak/harita/harita.h"
#include "ortak/harita/paket_rotalari.h"
#include "tema/harita_renkleri.h"

namespace {

Json bolumPaketi(const char *id, const char *adres, const char *adisyon = "") {
  return Json{{"adisyonNo", adisyon}, {"adres", adres}, {"id", id}, {"kuryeAd", ""}};
}

// The look-ups the map asks, answered from a table; while closed, answers
// wait until it opens.
class BolumKapisi : public QObject {
  Q_OBJECT
 public:
  QHash<QString, std::optional<KonumNoktasi>> cevaplar;
  QStringList sorulanlar;
  bool acik = true;
  void ac() {
    acik = true;
    Q_EMIT acildi();
  }
 Q_SIGNALS:
  void acildi();
};

}  // namespace

class BolumHaritasiTesti : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  KaroSunucusu sunucu_;
  BolumKapisi kapi_;

  static std::unique_ptr<BolumHaritasi> acik() {
    auto h = std::make_unique<BolumHaritasi>();
    h->resize(600, 388);
    h->show();
    return h;
  }
  static BolumHaritasi::Girdi girdi(QList<Json> paketler) {
    BolumHaritasi::Girdi g;
    g.paketler = std::move(paketler);
    g.merkez = KonumNoktasi{41.0, 29.0};
    g.renk = harita_renkleri::havuzSutunu();
    return g;
  }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    qputenv("VELNORA_KARO_ADRESI", sunucu_.adres().toUtf8());
    QPointer<BolumKapisi> k(&kapi_);
    harita::adresCeviriciAyarla(
        [k](QString adres, std::optional<KonumNoktasi>) -> QCoro::Task<std::optional<KonumNoktasi>> {
          k->sorulanlar << adres;
          if (!k->acik) co_await qCoro(k.data(), &BolumKapisi::acildi);
          co_return k->cevaplar.value(adres);
        });
  }
  void init() {
    kapi_.cevaplar = {{QStringLiteral("Cadde 1"), KonumNoktasi{41.01, 29.01}},
                      {QStringLiteral("Cadde 2"), KonumNoktasi{41.02, 29.03}}};
    kapi_.sorulanlar.clear();
    kapi_.acik = true;
  }

  // Two packages at one address: one look-up, both placed. The note counts
  // the packages of an address not found, and waits for the first pass.
  void tekSorguVeNot() {
    kapi_.acik = false;
    auto h = acik();
    QSignalSpy gecis(h.get(), &BolumHaritasi::gecisBitti);
    h->ayarla(girdi({bolumPaketi("a", "Cadde 1", "101"), bolumPaketi("b", "Cadde 1"),
                     bolumPaketi("c", "Yok 9"), bolumPaketi("d", "Yok 9")}));
    QVERIFY(bekleKosul([&] { return kapi_.sorulanlar.size() == 1; }));
    QVERIFY(!h->hazir());
    QCOMPARE(h->notMetni(), QString());
    kapi_.ac();
    QVERIFY(bekleKosul([&] { return gecis.size() == 1; }));
    QCOMPARE(kapi_.sorulanlar, (QStringList{"Cadde 1", "Yok 9"}));
    QVERIFY(h->hazir());
    QCOMPARE(h->yerlesenSayisi(), 2);
    QCOMPARE(h->notMetni(), QStringLiteral("2 paketin adresi haritada bulunamadı"));
    auto *n = h->findChild<QLabel *>(QStringLiteral("yerlesmeyenNotu"));
    QVERIFY(n && n->isVisible() && n->text() == h->notMetni());
    QVERIFY(bekleKosul([&] { return h->haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("ilk:0"); }));
  }

  // A new package refits once its pass has ended; one leaving does not.
  void yeniPaketSigdirir() {
    auto h = acik();
    QSignalSpy gecis(h.get(), &BolumHaritasi::gecisBitti);
    h->ayarla(girdi({bolumPaketi("a", "Cadde 1")}));
    QVERIFY(bekleKosul([&] { return gecis.size() == 1; }));
    QCOMPARE(h->sigdirmaSayaci(), 0);
    h->ayarla(girdi({bolumPaketi("a", "Cadde 1"), bolumPaketi("b", "Cadde 2")}));
    QVERIFY(bekleKosul([&] { return gecis.size() == 2; }));
    QCOMPARE(h->sigdirmaSayaci(), 1);
    QVERIFY(bekleKosul([&] { return h->haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("ilk:1"); }));
    h->ayarla(girdi({bolumPaketi("b", "Cadde 2")}));
    QVERIFY(bekleKosul([&] { return gecis.size() == 3; }));
    QCOMPARE(h->sigdirmaSayaci(), 1);
    // "⌖ Ortala" fits again
    h->findChild<QPushButton *>(QStringLiteral("ortala"))->click();
    QCOMPARE(h->sigdirmaSayaci(), 2);
  }

  // An address that found nothing is asked again at the next pass (a
  // passing failure is not kept); a pending one is not asked twice; the
  // same parameters again start no pass.
  void bulunamayanYenidenSorulur() {
    kapi_.cevaplar.remove(QStringLiteral("Cadde 2"));
    auto h = acik();
    QSignalSpy gecis(h.get(), &BolumHaritasi::gecisBitti);
    const QList<Json> ilk{bolumPaketi("a", "Cadde 1"), bolumPaketi("b", "Cadde 2")};
    h->ayarla(girdi(ilk));
    QVERIFY(bekleKosul([&] { return gecis.size() == 1; }));
    QCOMPARE(h->yerlesenSayisi(), 1);
    h->ayarla(girdi(ilk));
    QVERIFY(bekleSiradakiler());
    QCOMPARE(kapi_.sorulanlar.size(), 2);

    // the geocoder finds it now; the next pass (a package more) asks again
    kapi_.cevaplar.insert(QStringLiteral("Cadde 2"), KonumNoktasi{41.02, 29.03});
    kapi_.acik = false;
    const QList<Json> ikinci{bolumPaketi("a", "Cadde 1"), bolumPaketi("b", "Cadde 2"),
                             bolumPaketi("c", "Cadde 3")};
    h->ayarla(girdi(ikinci));
    QVERIFY(bekleKosul([&] { return kapi_.sorulanlar.size() == 3; }));
    QCOMPARE(kapi_.sorulanlar.last(), QStringLiteral("Cadde 2"));
    // a second pass while "Cadde 2" is pending asks only what is new
    h->ayarla(girdi(ikinci + QList<Json>{bolumPaketi("d", "Cadde 1")}));
    QVERIFY(bekleKosul([&] { return kapi_.sorulanlar.size() == 4; }));
    QCOMPARE(kapi_.sorulanlar.last(), QStringLiteral("Cadde 3"));
    kapi_.ac();
    QVERIFY(bekleKosul([&] { return gecis.size() == 3; }));
    QCOMPARE(kapi_.sorulanlar.count(QStringLiteral("Cadde 2")), 2);
    QCOMPARE(h->yerlesenSayisi(), 3);
    QCOMPARE(h->notMetni(), QStringLiteral("1 paketin adresi haritada bulunamadı"));
  }

  // A tap on a package's mark calls the action with its id; hidden, the map
  // keeps its positions.
  void paketDokunusuVeGizleme() {
    auto h = acik();
    QStringList secilen;
    h->paketSecinceAyarla([&](QString id) { secilen << id; });
    QSignalSpy gecis(h.get(), &BolumHaritasi::gecisBitti);
    h->ayarla(girdi({bolumPaketi("a", "Cadde 1", "101")}));
    QVERIFY(bekleKosul([&] { return gecis.size() == 1; }));
    QVERIFY(bekleKosul([&] { return h->haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("ilk:0"); }));
    auto *k = h->haritaOgesi()->karoHaritasi();
    // the labelled point's box lies mostly above the point
    const QPointF yer = k->gorunum().ekranNoktasi({41.01, 29.01}) + QPointF(0, -14);
    QTest::mouseClick(k, Qt::LeftButton, {}, yer.toPoint());
    QCOMPARE(secilen, QStringList{QStringLiteral("a")});
    auto g = girdi({bolumPaketi("a", "Cadde 1", "101")});
    g.gosterilir = false;
    h->ayarla(g);
    QVERIFY(!h->isVisible());
    g.gosterilir = true;
    h->ayarla(g);
    QVERIFY(h->isVisible());
    QCOMPARE(h->yerlesenSayisi(), 1);
    QCOMPARE(kapi_.sorulanlar.size(), 1);
  }

  // A courier record without a position is not drawn: the camera fits the
  // centre, the package and the placed courier, not a point at 0, 0.
  void konumsuzKuryeAlinmaz_data() {
    QTest::addColumn<QByteArray>("kurye");
    QTest::newRow("enlemsiz") << QByteArray(R"({"ad":"Veli","ilan":false,"lng":29.0,"tel":"2"})");
    QTest::newRow("metin konum") << QByteArray(
        R"({"ad":"Veli","ilan":true,"lat":"41","lng":"29","tel":"2"})");
  }
  void konumsuzKuryeAlinmaz() {
    QFETCH(QByteArray, kurye);
    auto h = acik();
    QSignalSpy gecis(h.get(), &BolumHaritasi::gecisBitti);
    auto g = girdi({bolumPaketi("a", "Cadde 1")});
    g.kuryeler = {Json{{"ad", "Ali"}, {"ilan", false}, {"lat", 41.02}, {"lng", 29.03}, {"tel", "1"}},
                  json::ayristir(kurye)};
    h->ayarla(std::move(g));
    QVERIFY(bekleKosul([&] { return gecis.size() == 1; }));
    QVERIFY(bekleKosul([&] { return h->haritaOgesi()->sonSigdirilanAnahtar() == QStringLiteral("ilk:0"); }));
    TemelHarita *t = h->haritaOgesi();
    const KonumNoktasi orta = t->haritaNoktasi(QPointF(t->width() / 2.0, t->height() / 2.0));
    QVERIFY2(qAbs(orta.lat - 41.01) < 0.05 && qAbs(orta.lng - 29.015) < 0.05,
             qPrintable(QString::number(orta.lat) + u',' + QString::number(orta.lng)));
  }
};

QTEST_MAIN(BolumHaritasiTesti)
#include "tst_bolum_haritasi.moc"
