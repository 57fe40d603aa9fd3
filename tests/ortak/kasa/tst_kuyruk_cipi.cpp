// The offline queue's chip row: its labels for the published queue states,
// and a real queued sale that the backend later refuses, deleted from the
// dialog of refused operations.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "ortak/kasa/kuyruk_cipi.h"
#include "oturumlu_ortam.h"
#include "veri/cevrimdisi_kuyruk.h"

using namespace destek;
using namespace std::chrono_literals;
namespace kuyruk = cevrimdisi_kuyruk;

namespace {

Json kuyrukCipiSenaryosu() {
  return j(R"({"kullanicilar": [{"id": "11111111-1111-4111-8111-111111111111", "email": "sahip@t.test",
                                 "sifre": "sifre123", "app_metadata": {}}],
              "rpc": {"kasa_satisi_tekil": {"cevap": {"id": 41}}}})");
}

Json girdi(const char *id, const char *ozet = nullptr) {
  Json k = {{"id", id}, {"islem", "kasa_satisi"}};
  if (ozet) k["ozet"] = ozet;
  return k;
}

}  // namespace

class TstKuyrukCipi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  static QPushButton *cip(KuyrukCipi &c, const char *ad) {
    return c.findChild<QPushButton *>(QLatin1String(ad));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(kuyrukCipiSenaryosu(), QStringLiteral("sahip@t.test"));
    kuyruk::zamanlariAyarla(1h, 25s);  // no replay of its own during a test
  }
  void init() { ortam.hazirla(); }
  void cleanup() {
    for (const Json &k : kuyruk::kayitlar()) bekle(kuyruk::hataliKaydiSil(json::metin(k["id"])));
    kuyruk::kuyrukDurumu().ayarla({});
    ortam.bitir();
  }

  void etiketler_data() {
    QTest::addColumn<int>("bekleyen");
    QTest::addColumn<int>("hatali");
    QTest::addColumn<bool>("cevrimici");
    QTest::addColumn<bool>("esitleniyor");
    QTest::addColumn<QString>("sari");  // empty: not shown
    QTest::addColumn<QString>("kirmizi");
    QTest::newRow("empty") << 0 << 0 << true << false << ""
                           << "";
    QTest::newRow("three offline") << 3 << 0 << false << false << "⏳ 3 işlem sırada · internet bekleniyor"
                                   << "";
    QTest::newRow("online") << 1 << 0 << true << false << "⏳ 1 işlem sırada"
                            << "";
    QTest::newRow("sending") << 3 << 0 << false << true << "Eşitleniyor… (3)"
                             << "";
    QTest::newRow("both") << 2 << 1 << false << false << "⏳ 2 işlem sırada · internet bekleniyor"
                          << "⚠ 1 işlem gönderilemedi";
    QTest::newRow("only refused") << 0 << 2 << true << false << ""
                                  << "⚠ 2 işlem gönderilemedi";
  }
  void etiketler() {
    QFETCH(int, bekleyen);
    QFETCH(int, hatali);
    QFETCH(bool, cevrimici);
    QFETCH(bool, esitleniyor);
    QFETCH(QString, sari);
    QFETCH(QString, kirmizi);
    QWidget pencere;
    auto *c = new KuyrukCipi(&pencere);
    pencere.show();
    kuyruk::KuyrukDurumuDegeri d;
    for (int i = 0; i < bekleyen; ++i) d.bekleyen.append(girdi("aaaa"));
    for (int i = 0; i < hatali; ++i) d.hatali.append(girdi("bbbb"));
    d.cevrimici = cevrimici;
    d.esitleniyor = esitleniyor;
    kuyruk::kuyrukDurumu().ayarla(d);
    QCOMPARE(c->isVisible(), bekleyen + hatali > 0);
    QCOMPARE(cip(*c, "bekleyenCip")->isVisibleTo(&pencere), !sari.isEmpty());
    QCOMPARE(cip(*c, "hataliCip")->isVisibleTo(&pencere), !kirmizi.isEmpty());
    if (!sari.isEmpty()) QCOMPARE(cip(*c, "bekleyenCip")->text(), sari);
    if (!kirmizi.isEmpty()) QCOMPARE(cip(*c, "hataliCip")->text(), kirmizi);
    if (bekleyen + hatali == 0) QCOMPARE(c->sizeHint().isValid() && c->isVisible(), false);
  }

  // A sale queued by a broken connection, refused when the chip sends it:
  // the red chip, the dialog row with the queue number and the refusal, and
  // the delete that leaves the dialog open with its explanation only.
  void kuyruktanRetVeSilme() {
    QWidget pencere;
    auto *c = new KuyrukCipi(&pencere);
    pencere.show();
    ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 2}});
    const auto sonuc = bekle(kuyruk::kuyrukluCagir(QStringLiteral("kasa_satisi"), Json{{"f", "F1"}},
                                                   QStringLiteral("Kasa · 50,00 ₺ · Nakit"), Json(50)));
    QVERIFY(sonuc.kuyrukta.has_value());
    QVERIFY(bekleKosul([&] { return c->isVisible(); }));
    QCOMPARE(cip(*c, "bekleyenCip")->text(), QStringLiteral("⏳ 1 işlem sırada · internet bekleniyor"));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kasa_satisi_tekil"},
                                  {"hata", {{"code", "P0001"}, {"message", "KASA: Stok yetersiz"}}}});
    cip(*c, "bekleyenCip")->click();
    QVERIFY(bekleKosul([&] { return cip(*c, "hataliCip")->isVisibleTo(&pencere); }));
    QVERIFY(!cip(*c, "bekleyenCip")->isVisibleTo(&pencere));
    QCOMPARE(cip(*c, "hataliCip")->text(), QStringLiteral("⚠ 1 işlem gönderilemedi"));
    cip(*c, "hataliCip")->click();
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] {
      return (d = c->findChild<QDialog *>(QStringLiteral("gonderilemeyenler"))) && d->isVisible();
    }));
    QCOMPARE(d->windowTitle(), QStringLiteral("Gönderilemeyen işlemler"));
    auto satirlar = d->findChildren<QWidget *>(QStringLiteral("hataliSatir"));
    QCOMPARE(satirlar.size(), 1);
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             kuyruk::kuyrukNo(*sonuc.kuyrukta) + QStringLiteral(" · Kasa · 50,00 ₺ · Nakit"));
    QVERIFY(kuyruk::kuyrukNo(*sonuc.kuyrukta).startsWith(QStringLiteral("Ç-")));
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("hata"))->text(),
             QStringLiteral("Stok yetersiz"));
    satirlar[0]->findChild<QToolButton *>(QStringLiteral("sil"))->click();
    QVERIFY(bekleKosul([&] { return !c->isVisible(); }));
    QVERIFY(bekleKosul([&] { return d->findChildren<QWidget *>(QStringLiteral("hataliSatir")).isEmpty(); }));
    QVERIFY(d->isVisible());
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("aciklama"))->isVisible());
    d->reject();
  }
};

QTEST_MAIN(TstKuyrukCipi)
#include "tst_kuyruk_cipi.moc"
