// The shared read state and the screens' runners: the states of the element
// with its retry, and the runner's busy state and newest-answer rule, first
// with coroutines the test ends in any order, then over real sockets with an
// older answer the stand-in holds back; and a screen's write through Yazim.
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "bekle.h"
#include "json_degeri.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "zemvar/agac.h"
#include "zemvar/paketler.h"

using destek::j;

namespace {

// A request whose end the test decides: it answers the value given to
// `ac`, or fails with the text given to `boz`.
class ArkadaKapisi : public QObject {
  Q_OBJECT
 public:
  void ac(int deger) { Q_EMIT acildi(deger, QString()); }
  void boz(const QString &metin) { Q_EMIT acildi(0, metin); }
 Q_SIGNALS:
  void acildi(int deger, QString hata);
};

QCoro::Task<int> kapiyiBekle(ArkadaKapisi *k) {
  const std::tuple<int, QString> t = co_await qCoro(k, &ArkadaKapisi::acildi);
  if (!std::get<1>(t).isEmpty()) throw std::runtime_error(std::get<1>(t).toStdString());
  co_return std::get<0>(t);
}

Json okumaDurumuSenaryosu() {
  return j(R"({"rpc": {"sayi": [{"arguman": {"n": 1}, "cevap": 1}, {"arguman": {"n": 2}, "cevap": 2}]}})");
}

QCoro::Task<int> sayiOku(int n) {
  Json arg = Json::object();
  arg["n"] = n;
  const Json c = co_await Agac::rpc(QStringLiteral("sayi"), std::move(arg));
  co_return c.get<int>();
}

// A screen that shows its failure in its own error text, noting at every
// draw whether it was busy then.
class YazimEkrani : public QWidget {
 public:
  QList<bool> cizimler;  // the busy flag at each draw
  QString hata_;
  bool mesgul_ = false;
  void ciz() { cizimler << mesgul_; }
};

// Yazim::yap over a call with an answer or, with `cevapli` false, one
// without; the answer (or true) once it succeeded, else nothing (or false).
QCoro::Task<> yazimBekle(QPointer<YazimEkrani> e, QCoro::Task<int> is, bool cevapli,
                         std::optional<int> *sonuc) {
  if (cevapli) {
    *sonuc = co_await bilesenler::Yazim::yap(e, std::move(is), &YazimEkrani::mesgul_);
    co_return;
  }
  QCoro::Task<> bos = [](QCoro::Task<int> i) -> QCoro::Task<> { co_await std::move(i); }(std::move(is));
  if (co_await bilesenler::Yazim::yap(e, std::move(bos), &YazimEkrani::mesgul_)) *sonuc = 0;
}

// Awaits the runner's awaited form; `bitti` holds its end once it came.
QCoro::Task<> arkadaBekle(QPointer<bilesenler::Arkada> a, ArkadaKapisi *k, QStringList *hatalar,
                          std::optional<std::optional<int>> *bitti) {
  const auto hatadan = [hatalar](std::exception_ptr e) { *hatalar << paketler::hataMetni(e); };
  *bitti = co_await bilesenler::Arkada::bekle<int>(std::move(a), kapiyiBekle(k), hatadan);
}

}  // namespace

class TstOkumaDurumu : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(okumaDurumuSenaryosu()); }
  void init() { ortam_.sifirla(); }

  // ---------------------------------------------------------------- element

  // Loading, failed with its retry, empty, content: one state on screen at a
  // time, the failure never reading as an empty list.
  void durumlar() {
    QWidget pencere;
    auto *icerik = new QLabel(QStringLiteral("satırlar"));
    auto *d = new OkumaDurumu(icerik, &pencere);
    pencere.show();
    QSignalSpy degisti(d, &OkumaDurumu::durumDegisti);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Yukleniyor);
    QCOMPARE(d->metin(), QStringLiteral("Yükleniyor…"));
    QVERIFY(!icerik->isVisible());
    QVERIFY(!d->yenidenDugmesi()->isVisible());

    int denemeler = 0;
    d->yenidenDenemeAyarla([&] { ++denemeler; });
    d->hata(std::make_exception_ptr(
        VeritabaniHatasi(400, QStringLiteral("P0001"), QStringLiteral("Yetkiniz yok"))));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), QStringLiteral("Yetkiniz yok"));
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("okumaMetni"))->property("hata").toBool());
    QVERIFY(d->yenidenDugmesi()->isVisible());
    QVERIFY(!icerik->isVisible());
    d->yenidenDugmesi()->click();
    QCOMPARE(denemeler, 1);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Yukleniyor);
    QVERIFY(!d->yenidenDugmesi()->isVisible());

    // A failure without a text of its own still says something.
    d->hata(QString());
    QCOMPARE(d->metin(), QStringLiteral("İşlem yapılamadı."));
    d->bos(QStringLiteral("Kayıt yok."));
    QCOMPARE(d->metin(), QStringLiteral("Kayıt yok."));
    QVERIFY(!d->findChild<QLabel *>(QStringLiteral("okumaMetni"))->property("hata").toBool());
    QVERIFY(!d->yenidenDugmesi()->isVisible());
    d->icerikGoster();
    QVERIFY(icerik->isVisible());
    QVERIFY(d->metin().isEmpty());
    QCOMPARE(degisti.size(), 5);
    // A screen that cannot read again shows no button.
    d->yenidenDenemeAyarla({});
    d->hata(QStringLiteral("Okunamadı"));
    QVERIFY(!d->yenidenDugmesi()->isVisible());
  }

  // Without a content of its own the element steps aside for the content and
  // comes back for the other states.
  void iceriksiz() {
    QWidget pencere;
    auto *d = new OkumaDurumu(nullptr, &pencere);
    pencere.show();
    QVERIFY(d->isVisible());
    d->icerikGoster();
    QVERIFY(d->isHidden());
    d->hata(QStringLiteral("Okunamadı"));
    QVERIFY(d->isVisible());
    // Made alone it never opens as a window of its own.
    OkumaDurumu yalniz;
    yalniz.icerikGoster();
    yalniz.bos(QStringLiteral("Kayıt yok."));
    QVERIFY(!yalniz.isVisible());
  }

  // ---------------------------------------------------------------- runner

  // Two requests of one runner, ended in every order and either way: only
  // the newest one's end counts, and the runner is busy until it ends.
  void enYeniYanit_data() {
    QTest::addColumn<bool>("yeniOnce");     // the newer request ends first
    QTest::addColumn<bool>("eskiBozulur");  // the older one fails
    QTest::addColumn<bool>("yeniBozulur");  // the newer one fails
    QTest::newRow("yenisi önce") << true << false << false;
    QTest::newRow("eskisi önce") << false << false << false;
    QTest::newRow("eskisi geç bozulur") << true << true << false;
    QTest::newRow("eskisi önce bozulur") << false << true << false;
    QTest::newRow("yenisi bozulur") << false << false << true;
  }
  void enYeniYanit() {
    QFETCH(bool, yeniOnce);
    QFETCH(bool, eskiBozulur);
    QFETCH(bool, yeniBozulur);
    QWidget w;
    w.show();
    auto *a = new bilesenler::Arkada(&w);
    QSignalSpy mesgul(a, &bilesenler::Arkada::mesgulDegisti);
    QList<int> sonuclar;
    QStringList hatalar;
    ArkadaKapisi eski, yeni;
    const auto sonuc = [&](int d) { sonuclar << d; };
    const auto hatadan = [&](std::exception_ptr e) { hatalar << paketler::hataMetni(e); };
    a->baslat<int>(kapiyiBekle(&eski), sonuc, hatadan);
    a->baslat<int>(kapiyiBekle(&yeni), sonuc, hatadan);
    QVERIFY(a->mesgul());
    const auto eskiBitir = [&] { eskiBozulur ? eski.boz(QStringLiteral("eski koptu")) : eski.ac(1); };
    const auto yeniBitir = [&] { yeniBozulur ? yeni.boz(QStringLiteral("yeni koptu")) : yeni.ac(2); };
    if (yeniOnce) {
      yeniBitir();
      QVERIFY(bekleKosul([&] { return !a->mesgul(); }));
      eskiBitir();
    } else {
      eskiBitir();
      QVERIFY(bekleKosul([&] { return a->dusurulen() == 1; }));
      QVERIFY(a->mesgul());
      yeniBitir();
    }
    QVERIFY(bekleKosul([&] { return a->dusurulen() == 1 && !a->mesgul(); }));
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sonuclar, yeniBozulur ? QList<int>{} : QList<int>{2});
    QCOMPARE(hatalar, yeniBozulur ? QStringList{QStringLiteral("yeni koptu")} : QStringList{});
    // Busy once from the first start to the newest end.
    QCOMPARE(mesgul.size(), 2);
    QCOMPARE(mesgul.at(0).at(0).toBool(), true);
    QCOMPARE(mesgul.at(1).at(0).toBool(), false);
  }

  // A failure without a handler reaches the user over the widget; the busy
  // state is already off when the answer is handled.
  void hataBildirilir() {
    QWidget w;
    w.resize(600, 400);
    w.show();
    auto *a = new bilesenler::Arkada(&w);
    ArkadaKapisi k;
    a->baslat<int>(kapiyiBekle(&k), [](int) {});
    k.boz(QStringLiteral("Bağlantı koptu"));
    QVERIFY(bekleKosul([&] { return bilesenler::gosterilenBildirim(&w) != nullptr; }));
    QCOMPARE(bilesenler::gosterilenBildirim(&w)->text(), QStringLiteral("Bağlantı koptu"));
    QVERIFY(bilesenler::gosterilenBildirim(&w)->property("hata").toBool());

    bool mesgulIken = true;
    ArkadaKapisi k2;
    a->baslat([](ArkadaKapisi *k) -> QCoro::Task<> { co_await kapiyiBekle(k); }(&k2),
              [&] { mesgulIken = a->mesgul(); });
    k2.ac(3);
    QVERIFY(bekleKosul([&] { return !a->mesgul(); }));
    QVERIFY(bekleSiradakiler());
    QVERIFY(!mesgulIken);
  }

  // Once the widget is gone, or after birak(), an end changes nothing.
  void gidenEkran() {
    ArkadaKapisi k1, k2;
    int sonuclar = 0;
    auto w = std::make_unique<QWidget>();
    auto *a = new bilesenler::Arkada(w.get());
    a->baslat<int>(kapiyiBekle(&k1), [&](int) { ++sonuclar; });
    a->birak();
    QVERIFY(!a->mesgul());
    k1.ac(1);
    QVERIFY(bekleKosul([&] { return a->dusurulen() == 1; }));
    a->baslat<int>(kapiyiBekle(&k2), [&](int) { ++sonuclar; });
    QPointer<bilesenler::Arkada> izle(a);
    w.reset();
    QVERIFY(izle.isNull());
    k2.boz(QStringLiteral("geç"));
    QVERIFY(bekleSiradakiler());
    QCOMPARE(sonuclar, 0);
  }

  // The awaited form: the value only when the request's end counts; none
  // for an older request, after birak(), once the widget is gone, or after
  // a failure, which goes to the handler of the newest request alone.
  void bekleyen_data() {
    QTest::addColumn<QString>("olay");       // what happens before the ends
    QTest::addColumn<bool>("eskiBozulur");   // the older request fails
    QTest::addColumn<QString>("eskiSonuc");  // the older one's end ("-": none)
    QTest::addColumn<QString>("yeniSonuc");  // the newer one's end
    QTest::addColumn<QStringList>("hatalar");
    QTest::newRow("yenisi kazanır") << QString() << false << "-"
                                    << "2" << QStringList{};
    QTest::newRow("eskisi bozulur") << QString() << true << "-"
                                    << "2" << QStringList{};
    QTest::newRow("bırakılır") << QStringLiteral("birak") << false << "-"
                               << "-" << QStringList{};
    QTest::newRow("ekran gider") << QStringLiteral("git") << false << "-"
                                 << "-" << QStringList{};
    QTest::newRow("yenisi bozulur") << QStringLiteral("boz") << false << "-"
                                    << "-" << QStringList{QStringLiteral("yeni koptu")};
  }
  void bekleyen() {
    QFETCH(QString, olay);
    QFETCH(bool, eskiBozulur);
    QFETCH(QString, eskiSonuc);
    QFETCH(QString, yeniSonuc);
    QFETCH(QStringList, hatalar);
    auto w = std::make_unique<QWidget>();
    QPointer<bilesenler::Arkada> a(new bilesenler::Arkada(w.get()));
    ArkadaKapisi eski, yeni;
    QStringList gelen;
    std::optional<std::optional<int>> eskiBitti, yeniBitti;
    arkadaBekle(a, &eski, &gelen, &eskiBitti);
    arkadaBekle(a, &yeni, &gelen, &yeniBitti);
    QVERIFY(a->mesgul());
    if (olay == QLatin1String("birak")) a->birak();
    if (olay == QLatin1String("git")) w.reset();
    eskiBozulur ? eski.boz(QStringLiteral("eski koptu")) : eski.ac(1);
    QVERIFY(bekleKosul([&] { return eskiBitti.has_value(); }));
    olay == QLatin1String("boz") ? yeni.boz(QStringLiteral("yeni koptu")) : yeni.ac(2);
    QVERIFY(bekleKosul([&] { return yeniBitti.has_value(); }));
    const auto yazi = [](const std::optional<int> &d) {
      return d ? QString::number(*d) : QStringLiteral("-");
    };
    QCOMPARE(yazi(*eskiBitti), eskiSonuc);
    QCOMPARE(yazi(*yeniBitti), yeniSonuc);
    QCOMPARE(gelen, hatalar);
    if (a) QVERIFY(!a->mesgul());
  }

  // A screen's write: busy and drawn at its start, then on failure the text
  // in the screen's own line and drawn again with the flag off; the answer
  // only on success, the flag off and nothing drawn yet; a screen gone
  // before the end is never touched (the sanitizers watch the write).
  void yazim_data() {
    QTest::addColumn<bool>("cevapli");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<bool>("gider");
    QTest::newRow("cevap") << true << QString() << false;
    QTest::newRow("cevap, hata") << true << QStringLiteral("Kaydedilemedi") << false;
    QTest::newRow("cevapsiz") << false << QString() << false;
    QTest::newRow("cevapsiz, hata") << false << QStringLiteral("Kaydedilemedi") << false;
    QTest::newRow("giden ekran") << true << QStringLiteral("geç") << true;
    QTest::newRow("cevapsiz, giden ekran") << false << QString() << true;
  }
  void yazim() {
    QFETCH(bool, cevapli);
    QFETCH(QString, hata);
    QFETCH(bool, gider);
    auto e = std::make_unique<YazimEkrani>();
    ArkadaKapisi k;
    std::optional<int> sonuc;
    bool bitti = false;
    bilesenler::arkada(
        [](QPointer<YazimEkrani> e, ArkadaKapisi *k, bool c, std::optional<int> *s,
           bool *b) -> QCoro::Task<> {
          co_await yazimBekle(e, kapiyiBekle(k), c, s);
          *b = true;
        }(e.get(), &k, cevapli, &sonuc, &bitti),
        nullptr);
    QVERIFY(e->mesgul_);
    QCOMPARE(e->cizimler, QList<bool>{true});
    if (gider) e.reset();
    if (hata.isEmpty())
      k.ac(7);
    else
      k.boz(hata);
    QVERIFY(bekleKosul([&] { return bitti; }));
    if (gider) {
      QVERIFY(!sonuc);
      return;
    }
    QVERIFY(!e->mesgul_);
    if (hata.isEmpty()) {
      QCOMPARE(sonuc, std::optional<int>(cevapli ? 7 : 0));
      QVERIFY(e->hata_.isEmpty());
      QCOMPARE(e->cizimler, QList<bool>{true});
    } else {
      QVERIFY(!sonuc);
      QCOMPARE(e->hata_, hata);
      QCOMPARE(e->cizimler, (QList<bool>{true, false}));
    }
  }

  // Over loopback: the stand-in holds the older read back, so that it
  // answers after the newer one; its answer is dropped.
  void soketUzerinden() {
    QWidget w;
    w.show();
    auto *a = new bilesenler::Arkada(&w);
    QList<int> sonuclar;
    ortam_.arka().aksaklik(Json{{"adet", 1}, {"gecikme_ms", 1500}});
    a->baslat<int>(sayiOku(1), [&](int d) { sonuclar << d; });
    QVERIFY(bekleKosul([&] { return ortam_.arka().isteklerYolu(QStringLiteral("rpc/sayi")).size() == 1; }));
    a->baslat<int>(sayiOku(2), [&](int d) { sonuclar << d; });
    QVERIFY(bekleKosul([&] { return !sonuclar.isEmpty(); }));
    QCOMPARE(sonuclar, QList<int>{2});
    QVERIFY(!a->mesgul());
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleKosul([&] { return a->dusurulen() == 1; }));
    QCOMPARE(sonuclar, QList<int>{2});
    QCOMPARE(a->baslatilan(), quint64(2));
  }
};

QTEST_MAIN(TstOkumaDurumu)
#include "tst_okuma_durumu.moc"
