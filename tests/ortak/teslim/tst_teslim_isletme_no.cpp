// Business number labels: one call per 30 ms window, numbers kept for the
// run, failures silent. Against the stand-in.
#include <QtTest>
#include <memory>
#include <vector>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

Json senaryo() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"isletme_numaralari": {"cevap": {"A1": 101, "A2": "102", "A3": 103, "A4": 104, "A5": 105,
                                             "A6": 106, "A7": 107, "B1": 201}}}
  })");
}

QStringList kodlar(const Json &cagri) {
  QStringList l;
  for (const Json &k : cagri["govde"]["kodlar"]) l << QString::fromStdString(k.get<std::string>());
  return l;
}

}  // namespace

class TstTeslimIsletmeNo : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;

  TeslimIsletmeNo *etiket(const QString &kod) {
    auto *e = new TeslimIsletmeNo(kod, QStringLiteral("color:@metinIkincil;"), pencere.get());
    e->show();
    return e;
  }
  qsizetype cagriSayisi() { return ortam.cagrilar(QStringLiteral("isletme_numaralari")).size(); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(senaryo(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    teslim_ortak::detail::bilinenNolariUnut();
    pencere = std::make_unique<QWidget>();
    pencere->show();
  }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  // Ten labels for seven codes in one go: one call, each code once, in the
  // order first asked; a known number is shown at once and asks nothing.
  void birPencereBirCagri() {
    const QStringList sira{"A3", "A1", "A3", "A2", "A4", "A1", "A5", "A6", "A7", "A2"};
    std::vector<TeslimIsletmeNo *> etiketler;
    for (const QString &k : sira) etiketler.push_back(etiket(k));
    QCOMPARE(etiketler[0]->text(), QStringLiteral("…"));
    QVERIFY(bekleKosul([&] {
      return std::all_of(etiketler.begin(), etiketler.end(),
                         [](auto *e) { return e->text() != QStringLiteral("…"); });
    }));
    const Json c = ortam.cagrilar(QStringLiteral("isletme_numaralari"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(kodlar(c[0]), (QStringList{"A3", "A1", "A2", "A4", "A5", "A6", "A7"}));
    QCOMPARE(etiketler[1]->text(), QStringLiteral("101"));
    QCOMPARE(etiketler[3]->text(), QStringLiteral("102"));
    auto *sonra = etiket(QStringLiteral("A4"));
    QCOMPARE(sonra->text(), QStringLiteral("104"));
    // Every entry of an answer is kept, asked for or not.
    auto *b = etiket(QStringLiteral("B1"));
    QCOMPARE(b->text(), QStringLiteral("201"));
    QCOMPARE(cagriSayisi(), 1);
    // Another code, later: its own call.
    auto *yeniKod = etiket(QStringLiteral("C1"));
    QVERIFY(bekleKosul([&] { return cagriSayisi() == 2; }));
    QCOMPARE(kodlar(ortam.cagrilar(QStringLiteral("isletme_numaralari"))[1]), QStringList{"C1"});
    QCOMPARE(yeniKod->text(), QStringLiteral("…"));
    // Rebuilt with another code: no asking, the known number or "…".
    b->kodAyarla(QStringLiteral("A5"));
    QCOMPARE(b->text(), QStringLiteral("105"));
    b->kodAyarla(QStringLiteral("Z9"));
    QCOMPARE(b->text(), QStringLiteral("…"));
    QCOMPARE(cagriSayisi(), 2);
  }

  // A label made while a batch's call is on the way starts a batch of its
  // own; each label is drawn when its own batch ends.
  void yoldakiCagri() {
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    auto *a = etiket(QStringLiteral("A1"));
    QVERIFY(bekleKosul([&] { return cagriSayisi() == 1; }));
    auto *b = etiket(QStringLiteral("A2"));
    QVERIFY(
        bekleKosul([&] { return a->text() == QStringLiteral("101") && b->text() == QStringLiteral("102"); }));
    const Json c = ortam.cagrilar(QStringLiteral("isletme_numaralari"));
    QCOMPARE(c.size(), size_t(2));
    QCOMPARE(kodlar(c[0]), QStringList{"A1"});
    QCOMPARE(kodlar(c[1]), QStringList{"A2"});
  }

  // An empty code asks nothing; a failed call and a missing code leave "…"
  // without a word, and a later label for the code asks again.
  void hataVeEksik() {
    auto *bos = etiket(QString());
    QCOMPARE(bos->text(), QStringLiteral("…"));
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "isletme_numaralari"}, {"durum", 500}, {"hata", {{"message", "x"}}}});
    auto *a = etiket(QStringLiteral("A1"));
    auto *eksik = etiket(QStringLiteral("Q1"));
    QVERIFY(bekleKosul([&] {
      const Json c = ortam.cagrilar(QStringLiteral("isletme_numaralari"));
      return c.size() == 1 && c[0]["durum"] == 500;
    }));
    QTRY_VERIFY(!teslim_ortak::bilinenNo(QStringLiteral("A1")));
    QCOMPARE(a->text(), QStringLiteral("…"));
    QVERIFY(!bilesenler::gosterilenBildirim(pencere.get()));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "isletme_numaralari"}, {"cevap", {{"A1", 101}}}});
    auto *yeniden = etiket(QStringLiteral("A1"));
    auto *yine = etiket(QStringLiteral("Q1"));
    QVERIFY(bekleKosul([&] { return yeniden->text() == QStringLiteral("101"); }));
    QCOMPARE(kodlar(ortam.cagrilar(QStringLiteral("isletme_numaralari"))[1]), (QStringList{"A1", "Q1"}));
    QCOMPARE(yine->text(), QStringLiteral("…"));
    QCOMPARE(eksik->text(), QStringLiteral("…"));  // its own batch failed; it does not ask again
    QCOMPARE(cagriSayisi(), 2);
  }
};

QTEST_MAIN(TstTeslimIsletmeNo)
#include "tst_teslim_isletme_no.moc"
