// The headquarters' backend file against the stand-in: each procedure
// function reaches its own procedure with the keys the screens send, in their
// order, and answers records; and its readers take the odd values a backend
// sends (numbers as codes, flags that are not exactly true, missing members)
// as the screens expect them.
#include <QtTest>

#include "merkez/merkez_arka.h"
#include "oturumlu_ortam.h"
#include "platform/json_haritalari.h"
#include "veri/merkez.h"

using namespace destek;

namespace {

Json merkezArkaSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_cihazlari": {"cevap": [{"cihaz": "c-1", "ad": "Kasa", "durum": "ana", "merkez": true},
                                     {"cihaz": 7, "buCihaz": true}, 3]},
      "merkez_cihaz_ayarla": {"cevap": [{"cihaz": "c-1", "ad": "Kasa", "merkez": false}]}
    }})");
}

QString e(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }

QString cihazYazisi(const QList<merkez_arka::Cihaz> &l) {
  QStringList y;
  for (const merkez_arka::Cihaz &c : l) y << c.kimlik + u':' + c.ad + u':' + e(c.buCihaz) + e(c.ana) + e(c.merkez);
  return y.join(u' ');
}

// What a reader made of a record, as one text.
QString okunan(const QString &okuyucu, const Json &k) {
  if (okuyucu == QLatin1String("kodMetni")) return merkez_arka::kodMetni(k);
  if (okuyucu == QLatin1String("durum")) {
    const merkez_arka::Durum d = merkez_arka::durumOku(k);
    return d.kod + u'|' + d.merkezAd;
  }
  if (okuyucu == QLatin1String("cihazlar")) return cihazYazisi(merkez_arka::cihazlarOku(json::haritalar(k)));
  return QStringLiteral("?");
}

}  // namespace

class TstMerkezArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(merkezArkaSenaryosu(), QStringLiteral("hq@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // The devices' list and one mark changed: the records of each answer, and
  // the mark's call sends the device and the mark in that order.
  void cihazlar() {
    QCOMPARE(cihazYazisi(bekle(merkez_arka::cihazlar())), QStringLiteral("c-1:Kasa:hee 7:7:ehh"));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("merkez_cihazlari")).size()), 1);
    QCOMPARE(cihazYazisi(bekle(merkez_arka::cihazAyarla(QStringLiteral("c-1"), false))),
             QStringLiteral("c-1:Kasa:hhh"));
    const Json c = ortam.cagrilar(QStringLiteral("merkez_cihaz_ayarla"));
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]), yazi(j(R"({"cihaz": "c-1", "acik": false})")));
  }

  // The settings card reads the state the headquarters page holds.
  void durum() {
    merkez::merkezDurumu().ayarla(j(R"({"acik": true, "kod": 1203, "merkezAd": "Zincir"})"));
    QCOMPARE(merkez_arka::durum().kod, QStringLiteral("1203"));
    QCOMPARE(merkez_arka::durum().merkezAd, QStringLiteral("Zincir"));
  }

  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kod: metin olduğu gibi") << QStringLiteral("kodMetni") << j(R"("S1")") << QStringLiteral("S1");
    QTest::newRow("kod: tam sayı rakamlarıyla") << QStringLiteral("kodMetni") << j("1203") << QStringLiteral("1203");
    QTest::newRow("kod: tam değerli gerçek sayı") << QStringLiteral("kodMetni") << j("12.0") << QStringLiteral("12");
    QTest::newRow("kod: harita boş") << QStringLiteral("kodMetni") << j(R"({"kod": 1})") << QString();
    QTest::newRow("kod: null boş") << QStringLiteral("kodMetni") << j("null") << QString();
    QTest::newRow("durum: sayı kodu, ad") << QStringLiteral("durum") << j(R"({"kod": 5, "merkezAd": "Zincir"})")
                                          << QStringLiteral("5|Zincir");
    QTest::newRow("durum: metin olmayan ad boş") << QStringLiteral("durum") << j(R"({"kod": "HQ", "merkezAd": 3})")
                                                 << QStringLiteral("HQ|");
    QTest::newRow("durum: harita değil") << QStringLiteral("durum") << j("[1]") << QStringLiteral("|");
    QTest::newRow("cihazlar: adsız olanın kimliği, yalnız tam doğru işaretler")
        << QStringLiteral("cihazlar")
        << j(R"([{"cihaz": 9, "buCihaz": "true", "merkez": 1, "durum": "ana"},
                 {"cihaz": "t-2", "ad": "Tablet", "buCihaz": true, "merkez": true, "durum": "yan"}])")
        << QStringLiteral("9:9:heh t-2:Tablet:ehe");
    QTest::newRow("cihazlar: harita olmayanlar düşer") << QStringLiteral("cihazlar") << j(R"([1, "x", {}])")
                                                       << QStringLiteral("::hhh");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(okunan(okuyucu, kayit), beklenen);
  }
};

QTEST_MAIN(TstMerkezArka)
#include "tst_merkez_arka.moc"
