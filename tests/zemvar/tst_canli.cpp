// The change feed against the stand-in backend: rows of "firma_degisiklikleri"
// pushed through its control interface reach the listeners over the real
// realtime socket. The 250 ms waits run on a clock the test moves by hand, so
// counts and order are exact whatever the machine's load.
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "bekle.h"
#include "elle_saat.h"
#include "platform/gercek_zamanli_istemci.h"
#include "yerel_arka_uc.h"
#include "zemvar/canli.h"

using namespace std::chrono_literals;

namespace {

Json canliSenaryosu() { return Json::parse(R"({"tablolar": {"firma_degisiklikleri": []}})"); }

// Call times of one listener, in milliseconds of the test's clock.
struct Cagrilar {
  std::vector<qint64> anlar;
  int sayi() const { return static_cast<int>(anlar.size()); }
};

}  // namespace

class TestCanli : public QObject {
  Q_OBJECT

  GercekZamanliKanal *kanal(const QString &kod) {
    for (auto *k : istemci_->kanallar()) {
      if (k->ad() == QStringLiteral("degisiklik:") + kod) return k;
    }
    return nullptr;
  }
  bool katildi(const QString &kod) {
    return bekleKosul([&] { return kanal(kod) && kanal(kod)->katildi(); });
  }
  CanliAbonelik dinle(const QString &kod, const QStringList &kanallar, Cagrilar &c) {
    return Canli::dinle(kod, kanallar, [this, &c] { c.anlar.push_back(saat_.simdi()); });
  }
  void satir(const QString &kod, const Json &kanal, const QString &tur = QStringLiteral("INSERT")) {
    Json kayit = {{"id", ++satirNo_}, {"firma_kod", json::ss(kod)}};
    if (!kanal.is_null()) kayit["kanal"] = kanal;
    Json d = {{"tablo", Canli::tablo}, {"tur", json::ss(tur)}};
    if (tur == "DELETE")
      d["eski"] = kayit;
    else
      d["kayit"] = kayit;
    arkaUc_->gercekZamanliEkle(d);
  }

  // A channel of the test's own on the same socket, outside the change feed:
  // its rows show that every frame sent before them has been handled.
  bool gozcuAc() {
    gozcu_ = istemci_->kanal(QStringLiteral("gozcu"));
    gozcu_->degisiklikDinle(QStringLiteral("*"), QStringLiteral("public"), QString::fromLatin1(Canli::tablo),
                            QStringLiteral("firma_kod=eq.GOZCU"), [this](const Json &) { ++gozcuGelen_; });
    gozcu_->abone();
    return bekleKosul([&] { return gozcu_ && gozcu_->katildi(); });
  }
  // Returns once the rows sent so far have reached their listeners (or have
  // been dropped by the filters).
  bool esitle() {
    if (!gozcu_ || !bekleKosul([&] { return gozcu_ && gozcu_->katildi(); })) return false;
    const int once = gozcuGelen_;
    satir(QStringLiteral("GOZCU"), Json());
    return bekleKosul([&] { return gozcuGelen_ > once; });
  }
  // Waits until `n` waits in all have been started.
  bool kurulana(int n) {
    return bekleKosul([&] { return saat_.kurulan() >= n; });
  }

 private Q_SLOTS:
  void initTestCase() {
    arkaUc_ = std::make_unique<YerelArkaUc>(canliSenaryosu());
    QVERIFY(arkaUc_->calisiyor());
    const QString anahtar = arkaUc_->anahtar();
    // Without a signed-in user the key itself is the token, as at start-up.
    istemci_ =
        std::make_unique<GercekZamanliIstemci>(arkaUc_->adres(), anahtar, [anahtar] { return anahtar; });
    GercekZamanliAraliklar a;
    a.geriCekilme = {50ms, 100ms};
    istemci_->araliklariAyarla(a);
    GercekZamanliIstemci::ortakAyarla(istemci_.get());
    Canli::saatAyarla(&saat_);
  }

  void init() { saat_.sifirla(); }

  void cleanup() {
    if (gozcu_) istemci_->kanalKaldir(gozcu_);
    gozcu_ = nullptr;
    QVERIFY(bekleKosul([&] { return istemci_->kanallar().isEmpty(); }));
  }

  // Five rows within 100 ms: one call, 250 ms after the first; rows of other
  // businesses and of other channel names: none.
  void birSicramaTekCagri() {
    Cagrilar c, baskaFirma;
    auto a1 = dinle(QStringLiteral("F1"), {QStringLiteral("siparis")}, c);
    auto a2 = dinle(QStringLiteral("F2"), {QStringLiteral("siparis")}, baskaFirma);
    QVERIFY(katildi(QStringLiteral("F1")) && katildi(QStringLiteral("F2")));
    QVERIFY(gozcuAc());

    const qint64 ilk = saat_.simdi();
    satir(QStringLiteral("F1"), "siparis");
    QVERIFY(esitle());
    QCOMPARE(saat_.kurulan(), 1);
    saat_.ilerlet(100);
    for (int i = 0; i < 4; ++i) satir(QStringLiteral("F1"), "siparis");
    const qint64 son = saat_.simdi();
    satir(QStringLiteral("F1"), "kasa");
    satir(QStringLiteral("F3"), "siparis");
    QVERIFY(esitle());
    // The rows inside the wait neither restarted it nor started another.
    QCOMPARE(saat_.kurulan(), 1);
    QCOMPARE(saat_.bekleyenAnlar(), std::vector<qint64>{ilk + Canli::beklemeMs});
    saat_.ilerlet(Canli::beklemeMs - 100 - 1);
    QCOMPARE(c.sayi(), 0);
    saat_.ilerlet(1);
    QCOMPARE(c.sayi(), 1);
    saat_.ilerlet(10 * Canli::beklemeMs);
    QCOMPARE(c.sayi(), 1);
    QCOMPARE(baskaFirma.sayi(), 0);
    // Not before 250 ms after the first row was sent; the wait started with
    // the first row, not the last.
    QVERIFY2(c.anlar[0] - ilk >= Canli::beklemeMs, qPrintable(QString::number(c.anlar[0] - ilk)));
    if (son - ilk < 150) QVERIFY2(c.anlar[0] - son < Canli::beklemeMs + 1000, "çağrı gecikti");
    QCOMPARE(c.anlar[0], ilk + Canli::beklemeMs);
  }

  // A change after the call starts a new wait; the timer is not restarted
  // by changes inside the wait.
  void cagridanSonrakiDegisiklikYeniBekleme() {
    Cagrilar c;
    auto a = dinle(QStringLiteral("F4"), {QStringLiteral("masa")}, c);
    QVERIFY(katildi(QStringLiteral("F4")));
    QVERIFY(gozcuAc());
    satir(QStringLiteral("F4"), "masa");
    QVERIFY(esitle());
    saat_.ilerlet(Canli::beklemeMs);
    QCOMPARE(c.sayi(), 1);
    saat_.ilerlet(50);
    satir(QStringLiteral("F4"), "masa");
    QVERIFY(esitle());
    saat_.ilerlet(Canli::beklemeMs - 1);
    QCOMPARE(c.sayi(), 1);
    saat_.ilerlet(1);
    QCOMPARE(c.sayi(), 2);
    QVERIFY(c.anlar[1] - c.anlar[0] >= Canli::beklemeMs);
    saat_.ilerlet(10 * Canli::beklemeMs);
    QCOMPARE(c.sayi(), 2);
    QCOMPARE(saat_.kurulan(), 2);
  }

  // Changes that keep coming do not keep postponing the call: during one
  // second of rows every 50 ms the listener is called back several times.
  void surekliDegisiklikCagriyiErtelemez() {
    Cagrilar c;
    auto a = dinle(QStringLiteral("F10"), {QStringLiteral("siparis")}, c);
    QVERIFY(katildi(QStringLiteral("F10")));
    QVERIFY(gozcuAc());
    qint64 sonGonderim = 0;
    while (saat_.simdi() < 1000) {
      sonGonderim = saat_.simdi();
      satir(QStringLiteral("F10"), "siparis");
      QVERIFY(esitle());
      saat_.ilerlet(50);
    }
    const int sicramaIcinde = c.sayi();
    QVERIFY2(sicramaIcinde >= 2, qPrintable(QString::number(sicramaIcinde)));
    // The last row is not lost: a call comes after it was sent.
    saat_.ilerlet(Canli::beklemeMs);
    QVERIFY(!c.anlar.empty() && c.anlar.back() >= sonGonderim);
    saat_.ilerlet(Canli::beklemeMs + 300);
    QVERIFY(c.sayi() <= sicramaIcinde + 1);
    for (size_t i = 1; i < c.anlar.size(); ++i) QVERIFY(c.anlar[i] - c.anlar[i - 1] >= Canli::beklemeMs);
    // Every 250 ms exactly, from the first row on.
    QCOMPARE(c.anlar, (std::vector<qint64>{250, 500, 750, 1000}));
  }

  // Which listeners a row reaches, by its `kanal`.
  void kanalSuzgeci_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("kanal");  // "-": no kanal at all
    QTest::addColumn<bool>("siparisMasa");
    QTest::addColumn<bool>("siparis");
    QTest::newRow("masa") << "INSERT"
                          << "masa" << true << false;
    QTest::newRow("siparis") << "UPDATE"
                             << "siparis" << true << true;
    QTest::newRow("yz") << "INSERT"
                        << "yz" << false << false;
    QTest::newRow("no kanal") << "INSERT"
                              << "-" << true << true;
    QTest::newRow("deleted masa row") << "DELETE"
                                      << "masa" << true << false;
    QTest::newRow("deleted row without kanal") << "DELETE"
                                               << "-" << true << true;
  }
  void kanalSuzgeci() {
    QFETCH(QString, tur);
    QFETCH(QString, kanal);
    QFETCH(bool, siparisMasa);
    QFETCH(bool, siparis);
    Cagrilar cSiparisMasa, cSiparis, isaret;
    auto a1 = dinle(QStringLiteral("F5"), {QStringLiteral("siparis"), QStringLiteral("masa")}, cSiparisMasa);
    auto a2 = dinle(QStringLiteral("F5"), {QStringLiteral("siparis")}, cSiparis);
    auto a3 = dinle(QStringLiteral("F5"), {QStringLiteral("isaret")}, isaret);
    QVERIFY(katildi(QStringLiteral("F5")));
    QVERIFY(gozcuAc());
    satir(QStringLiteral("F5"), kanal == "-" ? Json() : Json(json::ss(kanal)), tur);
    // The marker row comes after the row under test: once its call is in,
    // every call the row caused is in too.
    satir(QStringLiteral("F5"), "isaret");
    QVERIFY(esitle());
    saat_.ilerlet(Canli::beklemeMs);
    QCOMPARE(isaret.sayi(), 1);
    QCOMPARE(cSiparisMasa.sayi(), siparisMasa ? 1 : 0);
    QCOMPARE(cSiparis.sayi(), siparis ? 1 : 0);
  }

  // Listeners of one business share one channel, which lives until the last
  // listener is cancelled; a new listener then opens a new channel, whose
  // first "subscribed" calls nobody.
  void paylasilanKanal() {
    Cagrilar c1, c2, c3;
    {
      auto a1 = dinle(QStringLiteral("F6"), {QStringLiteral("kasa")}, c1);
      auto a2 = dinle(QStringLiteral("F6"), {QStringLiteral("kasa")}, c2);
      QVERIFY(katildi(QStringLiteral("F6")));
      QCOMPARE(istemci_->kanallar().size(), 1);
      QPointer<GercekZamanliKanal> ilkKanal = kanal(QStringLiteral("F6"));
      a1.iptal();
      QCOMPARE(istemci_->kanallar().size(), 1);
      QCOMPARE(kanal(QStringLiteral("F6")), ilkKanal.data());
      satir(QStringLiteral("F6"), "kasa");
      QVERIFY(kurulana(1));
      saat_.ilerlet(Canli::beklemeMs);
      QCOMPARE(c2.sayi(), 1);
      QCOMPARE(c1.sayi(), 0);
    }
    QVERIFY(istemci_->kanallar().isEmpty());
    auto a3 = dinle(QStringLiteral("F6"), {QStringLiteral("kasa")}, c3);
    QVERIFY(katildi(QStringLiteral("F6")));
    // The join's "subscribed" has been handled by now: it started no wait.
    const int kurulan = saat_.kurulan();
    saat_.ilerlet(10 * Canli::beklemeMs);
    QCOMPARE(saat_.kurulan(), kurulan);
    QCOMPARE(c3.sayi(), 0);
    satir(QStringLiteral("F6"), "kasa");
    QVERIFY(kurulana(kurulan + 1));
    saat_.ilerlet(Canli::beklemeMs);
    QCOMPARE(c3.sayi(), 1);
    QCOMPARE(c2.sayi(), 1);
  }

  // The stand-in drops every socket: the client reconnects and joins again,
  // and every listener of every business is called back exactly once.
  void yenidenAbonelikHerkesiBirKezCagirir() {
    Cagrilar a, b, c;
    auto d1 = dinle(QStringLiteral("F7"), {QStringLiteral("siparis")}, a);
    auto d2 = dinle(QStringLiteral("F7"), {QStringLiteral("masa"), QStringLiteral("kasa")}, b);
    auto d3 = dinle(QStringLiteral("F8"), {QStringLiteral("yz")}, c);
    QVERIFY(katildi(QStringLiteral("F7")) && katildi(QStringLiteral("F8")));
    QVERIFY(gozcuAc());
    saat_.ilerlet(10 * Canli::beklemeMs);
    QCOMPARE(saat_.kurulan(), 0);
    QCOMPARE(a.sayi() + b.sayi() + c.sayi(), 0);  // the first "subscribed" calls nobody

    arkaUc_->soketleriKes();
    QVERIFY(kurulana(3));
    saat_.ilerlet(Canli::beklemeMs);
    QVERIFY(a.sayi() == 1 && b.sayi() == 1 && c.sayi() == 1);
    QVERIFY(katildi(QStringLiteral("F7")) && katildi(QStringLiteral("F8")));
    // Whatever the re-join brought has been handled: no second call.
    QVERIFY(esitle());
    saat_.ilerlet(10 * Canli::beklemeMs);
    QCOMPARE(a.sayi(), 1);
    QCOMPARE(b.sayi(), 1);
    QCOMPARE(c.sayi(), 1);
    QCOMPARE(saat_.kurulan(), 3);
    QVERIFY(katildi(QStringLiteral("F7")));

    // And again after a second drop.
    arkaUc_->soketleriKes();
    QVERIFY(kurulana(6));
    saat_.ilerlet(Canli::beklemeMs);
    QVERIFY(a.sayi() == 2 && b.sayi() == 2 && c.sayi() == 2);
  }

  // A pending call is dropped with its listener, by iptal() or destruction;
  // a callback may cancel its own listener.
  void iptalBekleyenCagriyiDusurur() {
    Cagrilar iptalEdilen, yokEdilen, kalan;
    auto a1 = dinle(QStringLiteral("F9"), {QStringLiteral("siparis")}, iptalEdilen);
    auto a2 =
        std::make_unique<CanliAbonelik>(dinle(QStringLiteral("F9"), {QStringLiteral("siparis")}, yokEdilen));
    CanliAbonelik kendini;
    int kendiniCagri = 0;
    kendini = Canli::dinle(QStringLiteral("F9"), {QStringLiteral("siparis")}, [&] {
      ++kendiniCagri;
      kendini.iptal();
    });
    auto a3 = dinle(QStringLiteral("F9"), {QStringLiteral("siparis")}, kalan);
    QVERIFY(katildi(QStringLiteral("F9")));
    satir(QStringLiteral("F9"), "siparis");
    QVERIFY(kurulana(4));  // every listener waits
    saat_.ilerlet(100);
    a1.iptal();
    a2.reset();
    QCOMPARE(saat_.bekleyenAnlar().size(), size_t(2));
    saat_.ilerlet(Canli::beklemeMs);
    QCOMPARE(kalan.sayi(), 1);
    QCOMPARE(kendiniCagri, 1);
    satir(QStringLiteral("F9"), "siparis");
    QVERIFY(kurulana(5));  // only the one left
    saat_.ilerlet(Canli::beklemeMs);
    QCOMPARE(kalan.sayi(), 2);
    QCOMPARE(saat_.kurulan(), 5);
    QCOMPARE(iptalEdilen.sayi(), 0);
    QCOMPARE(yokEdilen.sayi(), 0);
    QCOMPARE(kendiniCagri, 1);
    a1.iptal();  // twice: harmless
  }

  // A listener made before start-up set the realtime client gets its
  // channel with the next listener of the business once the client is there.
  void istemciSonradanKurulunca() {
    GercekZamanliIstemci::ortakAyarla(nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Canli: ")));
    Cagrilar erken, gec;
    auto a1 = dinle(QStringLiteral("F11"), {QStringLiteral("siparis")}, erken);
    GercekZamanliIstemci::ortakAyarla(istemci_.get());
    QVERIFY(istemci_->kanallar().isEmpty());
    auto a2 = dinle(QStringLiteral("F11"), {QStringLiteral("siparis")}, gec);
    QVERIFY(katildi(QStringLiteral("F11")));
    satir(QStringLiteral("F11"), "siparis");
    QVERIFY(kurulana(2));
    saat_.ilerlet(Canli::beklemeMs);
    QVERIFY(erken.sayi() == 1 && gec.sayi() == 1);
  }

  void bosKodHicbirSeyDinlemez() {
    Cagrilar c;
    auto a = dinle(QString(), {QStringLiteral("siparis")}, c);
    QVERIFY(istemci_->kanallar().isEmpty());
    a.iptal();
    a.iptal();
    QVERIFY(istemci_->kanallar().isEmpty());
  }

  void cleanupTestCase() {
    Canli::saatAyarla(nullptr);
    GercekZamanliIstemci::ortakAyarla(nullptr);
    istemci_.reset();
    arkaUc_.reset();
  }

 private:
  std::unique_ptr<YerelArkaUc> arkaUc_;
  std::unique_ptr<GercekZamanliIstemci> istemci_;
  QPointer<GercekZamanliKanal> gozcu_;
  int gozcuGelen_ = 0;
  ElleSaat saat_;
  int satirNo_ = 0;
};

QTEST_GUILESS_MAIN(TestCanli)
#include "tst_canli.moc"
