// The tutorial overlay against the stand-in: which users see the welcome
// card, what the buttons mark on the backend, the menu tour over the
// side-menu anchors, and the finished keys forgotten at sign-out.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/ogretici.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

Json ogreticiSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "bir@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {"ogretici_durumum": {"cevap": []}, "ogretici_isaretle": {"bos": true}}
  })");
}

QStringList isaretlenenler(OturumluOrtam &o) {
  QStringList l;
  for (const auto &i : o.cagrilar(QStringLiteral("ogretici_isaretle"))) {
    const Json g = i["govde"];
    if (g.value("isaret", false) == true) l << json::metin(g["anahtar"]);
  }
  return l;
}

}  // namespace

class TstOgretici : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  OgreticiKatmani *katman = nullptr;
  QList<QPushButton *> girisler;

  // A window like the panel: a column of menu entries and the overlay over all.
  void pencereKur(const QStringList &yollar) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 640);
    girisler.clear();
    int y = 10;
    for (const auto &yol : yollar) {
      auto *b = new QPushButton(yol, pencere.get());
      b->setGeometry(10, y, 180, 30);
      y += 40;
      ogretici::turAnahtari(yol)->ogeAyarla(b);
      girisler << b;
    }
    katman = new OgreticiKatmani(QStringLiteral("firma"), pencere.get());
    katman->setGeometry(pencere->rect());
    pencere->show();
    QVERIFY(QTest::qWaitForWindowExposed(pencere.get()));
  }

  // The button on screen: replaced cards linger hidden until the event loop deletes them.
  QPushButton *dugme(const char *ad) {
    for (auto *b : katman->findChildren<QPushButton *>(QString::fromLatin1(ad)))
      if (b->isVisible()) return b;
    return nullptr;
  }
  QString sayac() {
    for (auto *l : katman->findChildren<QLabel *>(QStringLiteral("turSayaci")))
      if (l->isVisible()) return l->text();
    return QString();
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(ogreticiSenaryosu(), QStringLiteral("bir@t.test"));
    ogretici::baslat();
  }

  void init() {
    ortam.hazirla();
    ogretici::ogreticiDurumu().ayarla(std::nullopt);
    ogretici::turAcik().ayarla(false);
  }

  void cleanup() {
    pencere.reset();
    katman = nullptr;
    ortam.bitir();
  }

  void karsilamaKimeGorunur_data() {
    QTest::addColumn<QString>("tanim");
    QTest::addColumn<QString>("gorunum");
    QTest::addColumn<QStringList>("liste");
    QTest::newRow("bos") << R"({"cevap": []})"
                         << "karsilama" << QStringList{};
    QTest::newRow("null") << R"({"cevap": null})"
                          << "karsilama" << QStringList{};
    QTest::newRow("karsilama") << R"({"cevap": ["karsilama"]})"
                               << "yok" << QStringList{"karsilama"};
    QTest::newRow("tur ve karsilama") << R"({"cevap": ["tur", "karsilama"]})"
                                      << "yok" << QStringList{"tur", "karsilama"};
    QTest::newRow("yalniz tur") << R"({"cevap": ["tur"]})"
                                << "karsilama" << QStringList{"tur"};
    QTest::newRow("metin olmayan") << R"({"cevap": [5, "karsilama"]})"
                                   << "yok" << QStringList{"5", "karsilama"};
    QTest::newRow("liste degil") << R"({"cevap": {"karsilama": true}})"
                                 << "karsilama" << QStringList{};
    QTest::newRow("hata") << R"({"hata": {"message": "olmadi"}})"
                          << "karsilama" << QStringList{};
  }
  void karsilamaKimeGorunur() {
    QFETCH(QString, tanim);
    QFETCH(QString, gorunum);
    QFETCH(QStringList, liste);
    Json t = Json::parse(tanim.toStdString());
    t["tur"] = "rpc";
    t["ad"] = "ogretici_durumum";
    ortam.arka().cevapAyarla(t);
    pencereKur({QStringLiteral("/panel")});
    QTRY_VERIFY_WITH_TIMEOUT(ogretici::ogreticiDurumu().yuklu(), 10000);
    QCOMPARE(*ogretici::ogreticiDurumu().deger(), liste);
    QCOMPARE(katman->gorunum(), gorunum);
    QCOMPARE(katman->isVisible(), gorunum != QLatin1String("yok"));
  }

  // "Atla" on a later step hides the card for good and opens no tour.
  void atla() {
    pencereKur({QStringLiteral("/panel")});
    QTRY_COMPARE_WITH_TIMEOUT(katman->gorunum(), QStringLiteral("karsilama"), 10000);
    QVERIFY(!dugme("geri"));
    dugme("ileri")->click();
    dugme("ileri")->click();
    QCOMPARE(katman->karsilamaAdimi(), 2);
    QVERIFY(dugme("geri"));
    dugme("atla")->click();
    QCOMPARE(katman->gorunum(), QStringLiteral("yok"));
    QVERIFY(!katman->isVisible());
    QVERIFY(!ogretici::turAcik().deger());
    QTRY_COMPARE_WITH_TIMEOUT(isaretlenenler(ortam), QStringList{QStringLiteral("karsilama")}, 10000);
  }

  // The last welcome step opens the tour; hidden entries are skipped and the
  // counter jumps over their numbers; closing marks "tur".
  void menuTuru() {
    pencereKur(
        {QStringLiteral("/panel"), QStringLiteral("/panel/paketler"), QStringLiteral("/panel/ayarlar")});
    QTRY_COMPARE_WITH_TIMEOUT(katman->gorunum(), QStringLiteral("karsilama"), 10000);
    for (int i = 0; i < 4; ++i) dugme("ileri")->click();
    QCOMPARE(dugme("ileri")->text(), QStringLiteral("Menüyü gezelim"));
    dugme("ileri")->click();
    QVERIFY(ogretici::turAcik().deger());
    QCOMPARE(katman->gorunum(), QStringLiteral("tur"));
    QCOMPARE(sayac(), QStringLiteral("1 / 8"));
    auto *delik = katman->findChild<ogretici::detail::Delik *>();
    QVERIFY(delik);
    QCOMPARE(delik->delik(), girisler[0]->geometry().adjusted(-4, -4, 4, 4));
    // No press reaches the panel, not even on the highlighted entry.
    QSignalSpy tik(girisler[0], &QPushButton::clicked);
    QTest::mouseClick(pencere.get()->childAt(girisler[0]->geometry().center()), Qt::LeftButton);
    QCOMPARE(tik.count(), 0);
    dugme("sonraki")->click();
    QCOMPARE(sayac(), QStringLiteral("3 / 8"));
    dugme("sonraki")->click();
    QCOMPARE(sayac(), QStringLiteral("8 / 8"));
    QCOMPARE(dugme("sonraki")->text(), QStringLiteral("Bitti"));
    dugme("sonraki")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ogretici::turAcik().deger(), 5000);
    QCOMPARE(katman->gorunum(), QStringLiteral("yok"));
    QTRY_COMPARE_WITH_TIMEOUT(isaretlenenler(ortam),
                              (QStringList{QStringLiteral("karsilama"), QStringLiteral("tur")}), 10000);
    QCOMPARE(*ogretici::ogreticiDurumu().deger(),
             (QStringList{QStringLiteral("karsilama"), QStringLiteral("tur")}));

    // Reopened from elsewhere, the tour starts again at its first step.
    ogretici::turAcik().ayarla(true);
    QCOMPARE(sayac(), QStringLiteral("1 / 8"));
    dugme("turuBitir")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ogretici::turAcik().deger(), 5000);
  }

  void hicGirisYoksaTurKapanir() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "ogretici_durumum", "cevap": ["karsilama"]})"));
    pencereKur({});
    QTRY_VERIFY_WITH_TIMEOUT(ogretici::ogreticiDurumu().yuklu(), 10000);
    ogretici::turAcik().ayarla(true);
    QTRY_VERIFY_WITH_TIMEOUT(!ogretici::turAcik().deger(), 5000);
    QCOMPARE(katman->gorunum(), QStringLiteral("yok"));
    QTRY_COMPARE_WITH_TIMEOUT(isaretlenenler(ortam), QStringList{QStringLiteral("tur")}, 10000);
  }

  // A bubble of an entry near the bottom stays 180 above the lower edge.
  void balonAltSinir() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "ogretici_durumum", "cevap": ["karsilama"]})"));
    pencereKur({QStringLiteral("/panel")});
    girisler[0]->move(10, 600);
    ogretici::turAcik().ayarla(true);
    auto *balon = katman->findChild<QFrame *>(QStringLiteral("turBalonu"));
    QVERIFY(balon);
    QCOMPARE(balon->y(), 640 - 180);
    QCOMPARE(balon->x(), girisler[0]->geometry().right() + 1 + 12);
    ogretici::turAcik().ayarla(false);
  }

  // Marks keep every key once, in order, even when the backend refuses.
  void isaretBasarisiz() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "ogretici_isaretle", "hata": {"message": "yok"}})"));
    ogretici::ogreticiDurumu().ayarla(QStringList{QStringLiteral("a")});
    bekle(ogretici::ogreticiIsaretle(QStringLiteral("b")));
    bekle(ogretici::ogreticiIsaretle(QStringLiteral("a")));
    QCOMPARE(*ogretici::ogreticiDurumu().deger(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  }

  // A read that was on its way while "Atla" marked the welcome does not
  // bring the welcome back: the answer of before the mark lacks the key.
  void yoldakiOkumaIsaretiSilmez() {
    ortam.arka().aksaklik(j(R"({"adet": 1, "gecikme_ms": 1500, "icerir": "ogretici_durumum"})"));
    auto okuma = ogretici::ogreticiOku();  // its answer comes after the mark
    bekle(ogretici::ogreticiIsaretle(QStringLiteral("karsilama")));
    bekle(std::move(okuma));
    QVERIFY(ogretici::ogreticiDurumu().icerir(QStringLiteral("karsilama")));
  }

  // The next user on this computer does not inherit the finished keys.
  void cikistaUnutulur() {
    ogretici::ogreticiDurumu().ayarla(QStringList{QStringLiteral("karsilama")});
    ortam.cikis();
    QVERIFY(!ogretici::ogreticiDurumu().yuklu());
    ortam.giris(QStringLiteral("bir@t.test"));
    pencereKur({QStringLiteral("/panel")});
    QTRY_COMPARE_WITH_TIMEOUT(katman->gorunum(), QStringLiteral("karsilama"), 10000);
  }
};

QTEST_MAIN(TstOgretici)
#include "tst_ogretici.moc"
