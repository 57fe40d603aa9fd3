// The getting-started button against the stand-in: what it reads, when it
// shows, its counts, and where "Yap" leads.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include "ortak/isletme_panel/baslarken.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// One user and no answer for the steps; each test adds its own through adimlarAyarla.
Json senaryo() {
  return j(
      R"({"kullanicilar":[{"id":"u-1","email":"bir@t.test","sifre":"sifre123","app_metadata":{}}],"agac":{}})");
}

// `cevap` is the whole answer definition, with either "cevap" or "hata" in it, not the bare list.
// It is loaded over a fresh scenario, so nothing of an earlier test's answer stays. Call it before
// dugme(), because the button reads on its own and no test starts that read.
void adimlarAyarla(OturumluOrtam &o, const Json &cevap) {
  Json s = senaryo();
  s["rpc"]["baslangic_adimlari"] = cevap;
  o.arka().senaryoYukle(s);
}

}  // namespace

// The login is made once and kept for all tests; the window, the recorded requests and the two
// lists of destinations start anew for each test and data row.
class TstBaslarken : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the button as its parent. A pointer from dugme() is valid until the next dugme() call or
  // cleanup.
  std::unique_ptr<QWidget> pencere;
  // Pages the button asked to go to through its callback. Together with `acilan` it shows which of
  // the two ways a step took.
  QList<QString> gidilen;
  QList<QUrl> acilan;

  BaslarkenDugmesi *dugme() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(800, 600);
    auto *d = new BaslarkenDugmesi(
        QStringLiteral("firma"), QStringLiteral("F1"), [this](const QString &y) { gidilen << y; },
        pencere.get());
    // A child of a hidden window is never visible in Qt, so without this the isVisible() checks
    // would fail for the wrong reason.
    pencere->show();
    return d;
  }

  // Waits until the one read of the button has been answered.
  void okunmasiniBekle(BaslarkenDugmesi *d) { QTRY_VERIFY_WITH_TIMEOUT(d->okundu(), 20000); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(senaryo());
    ortam.giris(QStringLiteral("bir@t.test"));
    // Web addresses are collected here instead of being opened in a browser.
    isletme_ekleri::webAciciAyarla([this](const QUrl &u) { acilan << u; });
  }
  void init() {
    // Lets okuma() take the first recorded call as its own.
    ortam.arka().istekleriTemizle();
    gidilen.clear();
    acilan.clear();
  }
  void cleanup() { pencere.reset(); }

  void okuma() {
    adimlarAyarla(ortam, j(R"({"cevap":[]})"));
    okunmasiniBekle(dugme());
    const Json c = ortam.cagrilar(QStringLiteral("baslangic_adimlari"));
    // The kind and key given to the button's constructor must arrive unchanged as "tur" and "k".
    QVERIFY(ayni(c[0]["govde"], R"({"tur":"firma","k":"F1"})"));
  }

  // In rows where the button stays hidden, the last three columns are not checked, because
  // gorunum() returns before them.
  void gorunum_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<bool>("gorunur");
    QTest::addColumn<QString>("ipucu");
    QTest::addColumn<bool>("nokta");
    QTest::addColumn<double>("ilerleme");
    QTest::newRow("hata") << j(R"({"hata":{"message":"yok"}})") << false << QString() << false << 0.0;
    QTest::newRow("liste degil") << j(R"({"cevap":{"adim":"x"}})") << false << QString() << false << 0.0;
    // A single item that is no object spoils the whole list: the button stays hidden although step
    // "a" is open.
    QTest::newRow("bozuk oge") << j(R"({"cevap":[{"adim":"a"},3]})") << false << QString() << false << 0.0;
    QTest::newRow("null bos liste") << j(R"({"cevap":null})") << false << QString() << false << 0.0;
    QTest::newRow("hepsi tamam") << j(R"({"cevap":[{"adim":"a","tamam":true}]})") << false << QString()
                                 << false << 1.0;
    // Optional steps are left out of both counts, giving 0 / 0. The progress must then be 0 and
    // not the result of a division by zero.
    QTest::newRow("hepsi istege bagli")
        << j(R"({"cevap":[{"adim":"a","istegeBagli":true},{"adim":"b","istegeBagli":true}]})") << true
        << QStringLiteral("Başlarken: 0 / 0 adım") << false << 0.0;
    // The required steps are a, b and e. Only a is done, since the text "true" of b is not a
    // boolean, and the finished d is optional and doesn't count: 1 / 3. The dot shows because the
    // next open step, b, is required.
    QTest::newRow("karisik")
        << j(R"({"cevap":[{"adim":"a","tamam":true},{"adim":"b","tamam":"true"},{"adim":"c","istegeBagli":true},
                          {"adim":"d","tamam":true,"istegeBagli":true},{"adim":"e"}]})")
        << true << QStringLiteral("Başlarken: 1 / 3 adım") << true << 1.0 / 3.0;
    // The dot follows the next open step alone. That is the optional b, so there is no dot
    // although the required c is still open.
    QTest::newRow("siradaki istege bagli")
        << j(R"({"cevap":[{"adim":"a","tamam":true},{"adim":"b","istegeBagli":true},{"adim":"c"}]})") << true
        << QStringLiteral("Başlarken: 1 / 2 adım") << false << 0.5;
  }
  void gorunum() {
    QFETCH(Json, cevap);
    QFETCH(bool, gorunur);
    QFETCH(QString, ipucu);
    QFETCH(bool, nokta);
    QFETCH(double, ilerleme);
    adimlarAyarla(ortam, cevap);
    auto *d = dugme();
    okunmasiniBekle(d);
    QCOMPARE(d->isVisible(), gorunur);
    if (!gorunur) return;
    QCOMPARE(d->toolTip(), ipucu);
    QCOMPARE(d->noktaVar(), nokta);
    // Compared with a tolerance because 1/3 has no exact double.
    QVERIFY(qAbs(d->ilerleme() - ilerleme) < 1e-9);
  }

  void liste() {
    // One step of each kind: done, open and required, open and optional. The last has a number as
    // its description, which must appear as the text "5".
    adimlarAyarla(ortam, j(R"({"cevap":[{"adim":"Konum","tamam":true,"nerede":"/panel/ayarlar"},
        {"adim":"Kurye ekle","aciklama":"İlk kuryenizi davet edin","nerede":"/panel/kuryeler"},
        {"adim":"Site","istegeBagli":true,"aciklama":5,"nerede":"/panel/site"}]})"));
    auto *d = dugme();
    okunmasiniBekle(d);
    QTest::mouseClick(d, Qt::LeftButton);
    QDialog *l = d->liste();
    QVERIFY(l);
    // Site is optional and not counted, so one of two steps is done.
    QCOMPARE(l->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("Başlarken  ·  1 / 2 adım"));
    QStringList adlar, aciklamalar;
    int yapSayisi = 0;
    for (int i = 0; i < 3; ++i) {
      auto *satir = l->findChild<QWidget *>(QStringLiteral("adim%1").arg(i));
      QVERIFY(satir);
      adlar << satir->findChild<QLabel *>(QStringLiteral("ad"))->text();
      auto *a = satir->findChild<QLabel *>(QStringLiteral("aciklama"));
      // "-" marks a row without a description label, to tell it from an empty one.
      aciklamalar << (a ? a->text() : QStringLiteral("-"));
      if (satir->findChild<QPushButton *>(QStringLiteral("yap"))) ++yapSayisi;
    }
    QCOMPARE(adlar, (QStringList{"Konum", "Kurye ekle", "Site (isteğe bağlı)"}));
    // A done step shows neither its description nor "Yap".
    QCOMPARE(aciklamalar, (QStringList{"-", "İlk kuryenizi davet edin", "5"}));
    // Kurye ekle and Site are both open; being optional doesn't take the button away.
    QCOMPARE(yapSayisi, 2);
    // The search returns the first label named "ad", the one of the finished Konum step.
    QVERIFY(l->findChild<QLabel *>(QStringLiteral("ad"))->font().strikeOut());
    // The next step is the highlighted one.
    QCOMPARE(ogeler::rolu(l->findChild<QWidget *>(QStringLiteral("adim1"))), QStringLiteral("seciliSatir"));
    // Site is open as well, but only the first open step is highlighted.
    QVERIFY(ogeler::rolu(l->findChild<QWidget *>(QStringLiteral("adim2"))).isEmpty());
    QTest::mouseClick(
        l->findChild<QWidget *>(QStringLiteral("adim1"))->findChild<QPushButton *>(QStringLiteral("yap")),
        Qt::LeftButton);
    // The list must close by itself once a step is chosen.
    QTRY_VERIFY(!d->liste());
    QCOMPARE(gidilen, (QList<QString>{QStringLiteral("/panel/kuryeler")}));
  }

  // Exactly one of `sayfa` and `web` is filled in each row, and the empty one means that way must
  // not be taken. For a panel page the part from "#" or "?" on is cut off; any other path goes to
  // the web with its anchor kept.
  void yap_data() {
    QTest::addColumn<QString>("nerede");
    QTest::addColumn<QString>("sayfa");
    QTest::addColumn<QString>("web");
    QTest::newRow("panel sayfasi, capa") << "/panel/ayarlar#bolumler"
                                         << "/panel/ayarlar"
                                         << "";
    QTest::newRow("panel sayfasi, sorgu") << "/panel/mesai-plani?hafta=2"
                                          << "/panel/mesai-plani"
                                          << "";
    QTest::newRow("ozet") << "/panel"
                          << "/panel"
                          << "";
    QTest::newRow("sayfa degil") << "/yardim/kurulum#adim"
                                 << ""
                                 << "/yardim/kurulum#adim";
    // Starting with a known page's path is not enough; the path has to match as a whole.
    QTest::newRow("yakin ama degil") << "/panel/ayarlarx"
                                     << ""
                                     << "/panel/ayarlarx";
  }
  void yap() {
    QFETCH(QString, nerede);
    QFETCH(QString, sayfa);
    QFETCH(QString, web);
    // The step itself doesn't matter here, as yap() is called directly with the row's path.
    adimlarAyarla(ortam, j(R"({"cevap":[{"adim":"a"}]})"));
    auto *d = dugme();
    okunmasiniBekle(d);
    d->yap(nerede);
    QCOMPARE(gidilen, sayfa.isEmpty() ? QList<QString>{} : QList<QString>{sayfa});
    QCOMPARE(acilan.size(), web.isEmpty() ? 0 : 1);
    // Only the end is compared, because the web site's own address comes before the path.
    if (!web.isEmpty()) QVERIFY(acilan[0].toString().endsWith(web));
  }

 private:
  // Both sides go through plain nlohmann::json, whose objects are sorted by key, so the order of
  // the keys in the request makes no difference.
  static bool ayni(const Json &a, const char *b) {
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b);
  }
};

QTEST_MAIN(TstBaslarken)
#include "tst_baslarken.moc"
