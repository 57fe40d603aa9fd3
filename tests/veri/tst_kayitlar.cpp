// The shared records of a business against the stand-in: the observed
// profile, the products and their pictures, the store of the day's orders
// (the change feed, stale answers) and the loyalty reader.
#include <QSignalSpy>
#include <QTest>

#include "oturumlu_ortam.h"
#include "veri/gunun_siparisleri.h"
#include "veri/isletme_profili.h"
#include "veri/sadakat.h"
#include "veri/urunler.h"
#include "zemvar/canli.h"

using namespace destek;

namespace {

Json kayitSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"firma_degisiklikleri": []},
    "depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "nesneler": [{"kova": "urun-gorselleri", "yol": "k1/a.png", "tur": "image/png",
                  "taban64": "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAD0lEQVR4nGNg+M+AQMRxAJ6jD/Flt2QIAAAAAElFTkSuQmCC"}],
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "RAF"}, "cevap": {"profil": "market", "kurye": false}},
                           {"arguman": {"f": "BOS"}, "cevap": [1]},
                           {"cevap": {"profil": "restoran"}}],
      "kasa_urunleri": {"cevap": [{"id": 1, "ad": "Ekmek"}, 7, {"id": 2, "ad": "Süt"}]},
      "kasa_urun_ara": {"cevap": {"bozuk": true}},
      "firma_urunleri": {"cevap": [{"kategori": "Fırın", "urunler": [{"id": 1}]}]},
      "siparislerim": {"cevap": [{"id": 1, "durum": "bekliyor"}]},
      "masalarim": {"cevap": {"masalar": [{"id": 3, "ad": "M3"}]}},
      "musteri_sadakati": [{"arguman": {"f": "K1", "tel": "5550000000"}, "cevap": {"tur": "puan", "puan": 40}},
                           {"cevap": null}],
      "indirim_onizle": {"cevap": {"indirim": 12.5}}
    }
  })");
}

int kayitCagrisi(OturumluOrtam &o, const char *yordam) {
  return static_cast<int>(o.cagrilar(QString::fromLatin1(yordam)).size());
}

}  // namespace

class KayitlarTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(kayitSenaryosu(), QStringLiteral("sahip@t.test")); }

  void init() {
    ortam.hazirla();
    isletme_profili::profiller().temizle();
    urunler::kayitlar().temizle();
    UrunGorselleri::ortak().temizle();
  }

  void cleanup() { ortam.bitir(); }

  // Callers that ask before the first answer share one read; the answer is
  // kept and served later without a request; a fresh read replaces it and
  // tells the observers.
  void profilPaylasilir() {
    auto a = isletme_profili::bilinen(QStringLiteral("RAF"));
    auto b = isletme_profili::bilinen(QStringLiteral("RAF"));
    const auto pa = bekle(std::move(a));
    const auto pb = bekle(std::move(b));
    QVERIFY(pa && pb);
    QCOMPARE(pa->profil, QStringLiteral("market"));
    QCOMPARE(pb->profil, QStringLiteral("market"));
    QVERIFY(!pa->kuryeAcik);
    QCOMPARE(kayitCagrisi(ortam, "isletme_profilim"), 1);
    QVERIFY(bekle(isletme_profili::bilinen(QStringLiteral("RAF"))));
    QCOMPARE(kayitCagrisi(ortam, "isletme_profilim"), 1);

    QSignalSpy degisti(&isletme_profili::profiller(), &isletme_profili::Profiller::degisti);
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"isletme_profilim","cevap":{"profil":"eczane"}})"));
    QCOMPARE(bekle(isletme_profili::oku(QStringLiteral("RAF")))->profil, QStringLiteral("eczane"));
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(degisti[0][0].toString(), QStringLiteral("RAF"));
    QCOMPARE(bekle(isletme_profili::bilinen(QStringLiteral("RAF")))->profil, QStringLiteral("eczane"));
    QCOMPARE(kayitCagrisi(ortam, "isletme_profilim"), 2);
  }

  // An answer that is no map is kept as "read, none"; a failed read keeps
  // nothing, reaches every waiting caller, and the next caller asks again.
  void profilBozukVeHata_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void profilBozukVeHata() {
    QVERIFY(!bekle(isletme_profili::bilinen(QStringLiteral("BOS"))));
    QVERIFY(isletme_profili::profiller().okundu(QStringLiteral("BOS")));

    ortam.okumaHatasiKur("isletme_profilim", 1);
    auto a = isletme_profili::bilinen(QStringLiteral("HATA"));
    auto b = isletme_profili::bilinen(QStringLiteral("HATA"));
    QVERIFY(hataYakala<std::exception>(std::move(a)));
    QVERIFY(hataYakala<std::exception>(std::move(b)));
    QVERIFY(!isletme_profili::profiller().okundu(QStringLiteral("HATA")));
    ortam.sifirla();
    QCOMPARE(bekle(isletme_profili::bilinen(QStringLiteral("HATA")))->profil, QStringLiteral("restoran"));
    QCOMPARE(kayitCagrisi(ortam, "isletme_profilim"), 1);  // asked again after the failure
  }

  // The register's rows keep only maps and are kept per business; a search
  // answer that is no list finds nothing; the catalogue comes as received.
  void urunOkuyuculari() {
    QSignalSpy degisti(&urunler::kayitlar(), &urunler::Kayitlar::degisti);
    const QList<Json> l = bekle(urunler::kasaUrunleri(QStringLiteral("K1")));
    QCOMPARE(l.size(), 2);
    QCOMPARE(json::metin(l[1]["ad"]), QStringLiteral("Süt"));
    QCOMPARE(ortam.cagrilar(QStringLiteral("kasa_urunleri"))[0]["govde"], j(R"({"f":"K1"})"));
    QVERIFY(urunler::kayitlar().kasaUrunleri(QStringLiteral("K1")));
    QCOMPARE(urunler::kayitlar().kasaUrunleri(QStringLiteral("K1"))->size(), 2);
    QVERIFY(!urunler::kayitlar().kasaUrunleri(QStringLiteral("K2")));
    QCOMPARE(degisti.size(), 1);

    QVERIFY(bekle(urunler::ara(QStringLiteral("K1"), QStringLiteral("ek"))).isEmpty());
    QCOMPARE(ortam.cagrilar(QStringLiteral("kasa_urun_ara"))[0]["govde"], j(R"({"f":"K1","metin":"ek"})"));

    const Json k = bekle(urunler::katalog(QStringLiteral("K1")));
    QCOMPARE(k, j(R"([{"kategori": "Fırın", "urunler": [{"id": 1}]}])"));
    QCOMPARE(*urunler::kayitlar().katalog(QStringLiteral("K1")), k);
  }

  // A failed read reaches the caller and keeps the last rows.
  void urunHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void urunHatasi() {
    bekle(urunler::kasaUrunleri(QStringLiteral("K1")));
    ortam.okumaHatasiKur("kasa_urunleri", 1);
    QVERIFY(hataYakala<std::exception>(urunler::kasaUrunleri(QStringLiteral("K1"))));
    QCOMPARE(urunler::kayitlar().kasaUrunleri(QStringLiteral("K1"))->size(), 2);
  }

  // Two askers of one picture share one download; a missing one fails, is
  // not kept, and is downloaded again when asked again.
  void gorseller() {
    auto &g = UrunGorselleri::ortak();
    QSignalSpy geldi(&g, &UrunGorselleri::geldi);
    g.iste(QStringLiteral("k1/a.png"));
    g.iste(QStringLiteral("k1/a.png"));
    QVERIFY(g.bekliyor(QStringLiteral("k1/a.png")));
    QVERIFY(bekleKosul([&] { return geldi.size() == 1; }));
    QCOMPARE(geldi[0][1].toBool(), true);
    QVERIFY(g.veri(QStringLiteral("k1/a.png")));
    QVERIFY(g.veri(QStringLiteral("k1/a.png"))->startsWith("\x89PNG"));
    g.iste(QStringLiteral("k1/a.png"));  // kept: nothing more
    g.iste(QString());                   // no path: nothing
    g.iste(QStringLiteral("k1/yok.png"));
    QVERIFY(bekleKosul([&] { return geldi.size() == 2; }));
    QCOMPARE(geldi[1][0].toString(), QStringLiteral("k1/yok.png"));
    QCOMPARE(geldi[1][1].toBool(), false);
    QVERIFY(!g.veri(QStringLiteral("k1/yok.png")));
    g.iste(QStringLiteral("k1/yok.png"));
    QVERIFY(bekleKosul([&] { return geldi.size() == 3; }));
    QCOMPARE(ortam.arka().isteklerYolu(QStringLiteral("k1/a.png")).size(), 1u);
    QCOMPARE(ortam.arka().isteklerYolu(QStringLiteral("k1/yok.png")).size(), 2u);
  }

  // Two holders share one store; a change on "siparis" reads again; an older
  // answer that comes after a newer one is dropped; a failure keeps the last
  // answer and carries the user's text.
  void gununSiparisleri() {
    auto a = GununSiparisleri::al(QStringLiteral("K1"));
    auto b = GununSiparisleri::al(QStringLiteral("K1"));
    QCOMPARE(a.get(), b.get());
    QVERIFY(GununSiparisleri::al(QStringLiteral("K2")).get() != a.get());
    QSignalSpy degisti(a.get(), &GununSiparisleri::degisti);
    a->yenile();
    QVERIFY(bekleKosul([&] { return a->bitenOkuma() == 1; }));
    QCOMPARE(*a->cevap(), j(R"([{"id": 1, "durum": "bekliyor"}])"));
    QCOMPARE(degisti.size(), 1);
    auto bitti = [&](quint64 n) { return bekleKosul([&, n] { return a->bitenOkuma() >= n; }); };

    // The feed: a change of another channel reads nothing, one of "siparis" reads.
    QVERIFY(ortam.kanallarKatildi());
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"siparislerim","cevap":[{"id": 2}]})"));
    ortam.arka().gercekZamanliEkle(Json{{"tablo", Canli::tablo},
                                        {"tur", "INSERT"},
                                        {"kayit", {{"id", 1}, {"firma_kod", "K1"}, {"kanal", "siparis"}}}});
    QVERIFY(bekleKosul([&] { return a->cevap() == j(R"([{"id": 2}])"); }));

    // The older read is held back by the stand-in; the newer one answers first.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"siparislerim","cevap":[{"id": 3}]})"));
    ortam.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1})"));
    const int once = kayitCagrisi(ortam, "siparislerim");
    quint64 n = a->bitenOkuma();
    a->yenile();
    QVERIFY(bekleKosul([&] { return kayitCagrisi(ortam, "siparislerim") == once + 1; }));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"siparislerim","cevap":[{"id": 4}]})"));
    b->yenile();
    QVERIFY(bitti(n + 2));
    QCOMPARE(*a->cevap(), j(R"([{"id": 4}])"));

    // A failure keeps the answer and names the fault.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"siparislerim","durum":500,"hata":{"message":"bozuk"}})"));
    n = a->bitenOkuma();
    a->yenile();
    QVERIFY(bitti(n + 1));
    QVERIFY(a->hata().contains(QStringLiteral("bozuk")));
    QCOMPARE(*a->cevap(), j(R"([{"id": 4}])"));
    ortam.sifirla();
    n = a->bitenOkuma();
    a->yenile();
    QVERIFY(bitti(n + 1));
    QVERIFY(a->hata().isEmpty());

    const Json m = bekle(gunun_siparisleri::masalar(QStringLiteral("K1")));
    QCOMPARE(m, j(R"({"masalar": [{"id": 3, "ad": "M3"}]})"));
  }

  // A store no screen holds any more is gone; the next holder gets a new one.
  void depoBirakilir() {
    std::weak_ptr<GununSiparisleri> zayif;
    {
      auto a = GununSiparisleri::al(QStringLiteral("K3"));
      zayif = a;
      a->yenile();  // its answer finds no store: dropped
    }
    QVERIFY(zayif.expired());
    QVERIFY(bekleYanitlar());
    auto b = GununSiparisleri::al(QStringLiteral("K3"));
    QVERIFY(!b->cevap());
  }

  // The customer's loyalty record: a map, or nothing for any other answer;
  // the preview as received.
  void sadakatOkuyucusu() {
    const auto m = bekle(sadakat::musteri(QStringLiteral("K1"), QStringLiteral("5550000000")));
    QVERIFY(m);
    QCOMPARE((*m)["puan"], Json(40));
    QVERIFY(!bekle(sadakat::musteri(QStringLiteral("K1"), QStringLiteral("5551111111"))));
    QCOMPARE(ortam.cagrilar(QStringLiteral("musteri_sadakati"))[1]["govde"],
             j(R"({"f":"K1","tel":"5551111111"})"));
    const Json i = bekle(sadakat::onizle(j(R"({"f":"K1","kalemler":[]})")));
    QCOMPARE(i, j(R"({"indirim": 12.5})"));
  }
};

QTEST_MAIN(KayitlarTesti)
#include "tst_kayitlar.moc"
