// The register's cart on this device, against the stand-in: what a stored
// cart gives back (and what drops it whole), a restart that finds the lines
// and the extra charge again, carts of two businesses apart, a redraw that
// changes nothing writing nothing, and a line added before the stored cart
// was read that wins over it.
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"
#include "veri/cihaz_yetkisi.h"

using namespace destek;
using namespace siparis_girisi;

namespace {

QList<GirisUrunu> kasaSepetiUrunleri() {
  return urunleriOku(j(R"([{"kategori": "Ana", "urunler": [
      {"id": 1, "ad": "Köfte", "fiyat": 120, "ekstralar": [{"ad": "Peynir", "fiyat": 10}],
       "icerikler": [{"ad": "Soğan"}]},
      {"id": 2, "ad": "Ayran", "fiyat": 25}]}])"),
                     nullptr);
}

KasaSepeti oku(const QString &kod) {
  KasaSepeti s;
  bekle([](QString kod, KasaSepeti *s) -> QCoro::Task<> { *s = co_await kasaSepeti(kod); }(kod, &s));
  return s;
}

}  // namespace

class TstKasaSepeti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  QList<QList<FormKalemi>> bildirilen;  // what the register's cart callback received

  std::unique_ptr<SiparisGirisi> form(const QString &kod = QStringLiteral("R1"), bool bekleSepet = true) {
    SiparisGirisiGirdisi g;
    g.kod = kod;
    g.urunler = kasaSepetiUrunleri();
    g.masalar = {j(R"({"id": 3, "ad": "Masa 3"})")};
    KasaAyari k;
    k.seciliMasa = [] { return std::optional<qint64>(); };
    k.sepet = [this](const QList<FormKalemi> &l) { bildirilen << l; };
    g.kasa = std::move(k);
    auto f = std::make_unique<SiparisGirisi>(std::move(g));
    f->resize(1100, 700);
    f->show();
    if (bekleSepet) [&] { QTRY_VERIFY(f->durum().sepetGeldi); }();
    return f;
  }
  static void yaz(const QString &kod, const char *deger) {
    Tercihler::ortak().yaz(sepetAnahtari(kod), Json(std::string(deger)));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {"isletme_profilim": {"cevap": {"profil": "restoran"}}}
    })"),
              QStringLiteral("kasa@t.test"));
  }
  void init() {
    ortam.hazirla();
    bildirilen.clear();
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    for (const char *kod : {"R1", "R2"}) Tercihler::ortak().sil(sepetAnahtari(QLatin1String(kod)));
  }
  void cleanup() { ortam.bitir(); }

  void okuma_data() {
    QTest::addColumn<QString>("saklanan");
    QTest::addColumn<int>("kalem");
    QTest::addColumn<double>("ekUcret");
    QTest::newRow("iki-kalem") << R"({"kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 2, "fiyat": 120,
        "secim": {"Soğan": "yok"}, "ekstra": ["Peynir"]}, {"urunId": 2, "ad": "Ayran", "adet": 1, "fiyat": null}],
        "ekUcret": 15})" << 2 << 15.0;
    QTest::newRow("yalniz-ek-ucret") << R"({"kalemler": [], "ekUcret": 15})" << 0 << 15.0;
    QTest::newRow("ek-ucret-okunmaz") << R"({"kalemler": [{"urunId": 2}], "ekUcret": "çok"})" << 1 << 0.0;
    QTest::newRow("harita-olmayan-oge") << R"({"kalemler": [{"urunId": 1}, 7], "ekUcret": 15})" << 0 << 0.0;
    QTest::newRow("bozuk-urun-no") << R"({"kalemler": [{"urunId": 1}, {"urunId": "x"}], "ekUcret": 15})" << 0
                                   << 0.0;
    QTest::newRow("bozuk-secim") << R"({"kalemler": [{"urunId": 1, "secim": [1]}]})" << 0 << 0.0;
    QTest::newRow("liste-degil") << R"({"kalemler": {"urunId": 1}, "ekUcret": 15})" << 0 << 0.0;
    QTest::newRow("json-degil") << "{kalemler" << 0 << 0.0;
    QTest::newRow("bos") << "" << 0 << 0.0;
  }
  // What a stored cart gives back; one bad line drops the whole cart.
  void okuma() {
    QFETCH(QString, saklanan);
    QFETCH(int, kalem);
    QFETCH(double, ekUcret);
    yaz(QStringLiteral("R1"), saklanan.toUtf8().constData());
    const KasaSepeti s = oku(QStringLiteral("R1"));
    QCOMPARE(s.kalemler.size(), kalem);
    QCOMPARE(s.ekUcret, ekUcret);
    for (int i = 0; i < s.kalemler.size(); ++i) QCOMPARE(s.kalemler[i].anahtar, -1 - i);
  }

  // Two lines with choices and an extra charge of 15 survive a restart: the
  // next form, on the preference file read again from disk, shows them with
  // the keys -1 and -2, their choices, extras and stored prices.
  void yenidenBaslatma() {
    {
      auto f = form();
      auto &d = f->durum();
      d.urunEkle(d.girdi().urunler.at(0));
      d.urunEkle(d.girdi().urunler.at(0));
      d.degistir(d.kalemler[0].anahtar, std::nullopt, QStringList{QStringLiteral("Peynir")}, std::nullopt);
      d.urunEkle(d.girdi().urunler.at(1));
      d.ekUcret = 15;
      f->ciz();
      QTRY_COMPARE(oku(QStringLiteral("R1")).ekUcret, 15.0);
      QCOMPARE(bildirilen.last().size(), 3);
    }
    bildirilen.clear();
    Tercihler::ortak().yenidenOku();
    auto f = form();
    const auto &l = f->durum().kalemler;
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[0].anahtar, -1);
    QCOMPARE(l[1].anahtar, -2);
    QCOMPARE(l[2].anahtar, -3);
    QCOMPARE(l[0].adet, 1);
    QCOMPARE(l[1].adet, 1);
    QCOMPARE(l[1].ekstra, QStringList{QStringLiteral("Peynir")});
    QCOMPARE(l[1].fiyat, std::optional<double>(120));
    QCOMPARE(l[2].ad, QStringLiteral("Ayran"));
    QCOMPARE(f->durum().ekUcret, 15.0);
    // The first report writes back what was read, and tells the register.
    QTRY_COMPARE(bildirilen.size(), 1);
    QCOMPARE(bildirilen[0].size(), 3);
  }

  // Removing the last line with no extra charge deletes the key; a cart of an
  // extra charge alone is still written. Carts of two businesses stay apart.
  void silmeVeIkiIsletme() {
    auto f1 = form(QStringLiteral("R1"));
    auto f2 = form(QStringLiteral("R2"));
    auto &d1 = f1->durum();
    d1.urunEkle(d1.girdi().urunler.at(1));
    f2->durum().urunEkle(f2->durum().girdi().urunler.at(0));
    const QString a1 = sepetAnahtari(QStringLiteral("R1")), a2 = sepetAnahtari(QStringLiteral("R2"));
    QTRY_VERIFY(Tercihler::ortak().varMi(a1) && Tercihler::ortak().varMi(a2));
    QCOMPARE(oku(QStringLiteral("R1")).kalemler.at(0).urunId, 2);
    QCOMPARE(oku(QStringLiteral("R2")).kalemler.at(0).urunId, 1);

    d1.ekUcret = 20;
    d1.cikar(d1.kalemler[0].anahtar);
    QTRY_COMPARE(oku(QStringLiteral("R1")).ekUcret, 20.0);
    QVERIFY(Tercihler::ortak().varMi(a1));
    d1.ekUcret = 0;
    f1->ciz();
    QTRY_VERIFY(!Tercihler::ortak().varMi(a1));
    QVERIFY(Tercihler::ortak().varMi(a2));
  }

  // Redraws that change neither the lines nor the extra charge (a letter in
  // the search, a table chosen, a plain redraw) neither write nor call the
  // register.
  void degismeyenCizim() {
    auto f = form();
    auto &d = f->durum();
    d.urunEkle(d.girdi().urunler.at(1));
    QTRY_COMPARE(bildirilen.size(), 2);  // the first report, then the line
    QSignalSpy yazilan(&Tercihler::ortak(), &Tercihler::degisti);
    d.arama = QStringLiteral("ay");
    f->ciz();
    f->ciz();
    d.seciliAnahtar.reset();
    f->ciz();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(yazilan.count(), 0);
    QCOMPARE(bildirilen.size(), 2);
    d.urunEkle(d.girdi().urunler.at(1));
    QTRY_COMPARE(bildirilen.size(), 3);
    QCOMPARE(yazilan.count(), 1);
    QCOMPARE(bildirilen.last().at(0).adet, 2);
  }

  // A product added before the stored cart was read keeps its line: the
  // stored cart is ignored and overwritten by the next report.
  void okumadanOnceEklenen() {
    yaz(QStringLiteral("R1"), R"({"kalemler": [{"urunId": 1, "ad": "Köfte", "adet": 3}], "ekUcret": 15})");
    auto f = form(QStringLiteral("R1"), false);
    auto &d = f->durum();
    QVERIFY(!d.sepetGeldi);
    d.urunEkle(d.girdi().urunler.at(1));
    QTRY_VERIFY(d.sepetGeldi);
    QCOMPARE(d.kalemler.size(), 1);
    QCOMPARE(d.kalemler[0].anahtar, 1);
    QCOMPARE(d.ekUcret, 0.0);
    QTRY_COMPARE(oku(QStringLiteral("R1")).kalemler.value(0).urunId, 2);
    QCOMPARE(oku(QStringLiteral("R1")).kalemler.size(), 1);
    QCOMPARE(oku(QStringLiteral("R1")).ekUcret, 0.0);
  }
};

QTEST_MAIN(TstKasaSepeti)
#include "tst_kasa_sepeti.moc"
