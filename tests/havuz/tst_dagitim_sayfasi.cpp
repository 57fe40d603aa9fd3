// The distribution page: the delivered bookkeeping and the suggested-order
// line as tables; on the stand-in, the groups of a courier out, a delivery on
// his behalf that then shows as delivered, and two quick "Geri al" on another
// package of which only the first runs and whose package never shows as
// delivered.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "bekle.h"
#include "diyalog.h"
#include "havuz/dagitim_haritasi.h"
#include "havuz/dagitim_sayfasi.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "oturumlu_ortam.h"
#include "zemvar/kalici_durum.h"

namespace {

Json dagitimSenaryosu() {
  return Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000d1", "email": "dagitim@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"D1": {
      "kuryeler": {
        "5551": {"adSoyad": "Ali", "durum": "dagitim", "mesaiGecmisi": {"a": {"baslangic": 1}},
                 "onerilenSira": {"sira": {"1": "p2", "0": "p1"}, "km": 4.5, "dk": 17.6}},
        "5552": {"adSoyad": "Veli", "durum": "bekliyor"}
      },
      "canliTeslimatlar": {
        "p1": {"yolaCikti": true, "kuryeTel": "5551", "kuryeAd": "Ali", "adisyonNo": "1042", "adres": "Cadde 1"},
        "p2": {"yolaCikti": true, "kuryeTel": "5551", "kuryeAd": "Ali", "adisyonNo": "", "adres": "Cadde 2"},
        "p3": {"yolaCikti": true, "kuryeTel": "5559", "kuryeAd": "", "adisyonNo": "7", "adres": "Cadde 3"}
      }
    }}},
    "rpc": {"yonetici_paket_islemi": {"bos": true}}
  })");
}

DagitimPaketi dpaket(const char *id, const char *tel, const char *ad = "") {
  return DagitimPaketi(
      QString::fromLatin1(id),
      hamKayit(Json{{"kuryeTel", tel}, {"kuryeAd", ad}, {"adisyonNo", id}, {"yolaCikti", true}}));
}
Kurye dkurye(const char *tel, const char *durum, bool mesaide) {
  return Kurye(QString::fromLatin1(tel), QStringLiteral("ana"), hamKayit(Json{{"durum", durum}}), mesaide);
}

QPushButton *satirDugmesi(QWidget *sayfa, const QString &adres, const QString &metin) {
  for (auto *b : sayfa->findChildren<QPushButton *>(QStringLiteral("adresBaglantisi")))
    if (b->text() == adres && b->isVisible())
      for (auto *d : b->parentWidget()->findChildren<QPushButton *>())
        if (d->text() == metin) return d;
  return nullptr;
}

bool soruAcik() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == u"onayIste" && w->isVisible()) return true;
  return false;
}

QStringList satirlar(QWidget *sayfa) {
  QStringList s;
  for (auto *l : sayfa->findChildren<QLabel *>())
    if (l->isVisible() && (l->text() == u"Yolda" || l->text() == u"Teslim edildi")) s << l->text();
  return s;
}

DagitimSayfasi::Grup aliGrubu(const DagitimSayfasi &s) {
  for (const auto &g : s.gruplar())
    if (g.tel == u"5551") return g;
  return {};
}

}  // namespace

class DagitimSayfasiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(dagitimSenaryosu(), QStringLiteral("dagitim@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    bekle(KaliciDurum::baslat());
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void onerilenSira_data() {
    QTest::addColumn<QByteArray>("sira");
    QTest::addColumn<QString>("satir");
    QTest::newRow("harita sırası") << QByteArray(R"({"sira":{"1":"b","0":"a"},"km":4.5,"dk":18})")
                                   << QStringLiteral(
                                          "🧭 Önerilen sıra: 1. a → 2. b · ~4,5 km · ~18 dk");
    QTest::newRow("liste, dk yuvarlanır") << QByteArray(R"({"sira":["b","a"],"dk":17.6})")
                                          << QStringLiteral("🧭 Önerilen sıra: 1. b → 2. a · ~18 dk");
    QTest::newRow("km sıfır") << QByteArray(R"({"sira":["a","b"],"km":0})")
                              << QStringLiteral("🧭 Önerilen sıra: 1. a → 2. b");
    QTest::newRow("tek eşleşen") << QByteArray(R"({"sira":["a","x"],"km":3})") << QString();
    QTest::newRow("sayı olmayan anahtar sıfır") << QByteArray(R"({"sira":{"z":"b","1":"a"}})")
                                                << QStringLiteral("🧭 Önerilen sıra: 1. b → 2. a");
    QTest::newRow("sira yok") << QByteArray(R"({})") << QString();
  }
  void onerilenSira() {
    QFETCH(QByteArray, sira);
    QFETCH(QString, satir);
    const QList<DagitimPaketi> aktif{dpaket("a", "1"), dpaket("b", "1")};
    QCOMPARE(DagitimSayfasi::onerilenSiraSatiri(havuz_arka::onerilenSira(json::ayristir(sira)), aktif),
             satir);
  }

  // Packages that vanish while their courier is out are his delivered ones;
  // taken back ones never; the entry ends when he is no longer out.
  void teslimHesabi() {
    const QList<DagitimPaketi> once{dpaket("a", "1", "Ali"), dpaket("b", "1", "Ali"), dpaket("c", "2"),
                                    dpaket("d", "3")};
    const QList<Kurye> kuryeler{dkurye("1", "dagitim", true), dkurye("2", "donus", false),
                                dkurye("3", "donus", true)};
    auto t = DagitimSayfasi::teslimleriHesapla({}, once, {dpaket("b", "1")}, kuryeler, {QStringLiteral("d")});
    QCOMPARE(t.size(), 1);
    QCOMPARE(t[0].first, QStringLiteral("1"));
    QCOMPARE(t[0].second.size(), 1);
    QCOMPARE(t[0].second[0].havuzId, QStringLiteral("a"));
    // the same package vanishing again is listed once
    t = DagitimSayfasi::teslimleriHesapla(t, once, {dpaket("b", "1")}, kuryeler, {QStringLiteral("d")});
    QCOMPARE(t[0].second.size(), 1);
    // a group with only delivered packages, named from them
    const auto g = DagitimSayfasi::gruplariHesapla({dpaket("c", "2")}, t, kuryeler);
    QCOMPARE(g.size(), 2);
    QCOMPARE(g[1].ad, QStringLiteral("Ali"));
    QCOMPARE(DagitimSayfasi::grupBasligi(g[1]), QStringLiteral("🛵 Ali · 0 paket · 1 teslim"));
    // he comes back: the entry ends
    t = DagitimSayfasi::teslimleriHesapla(t, {}, {}, {dkurye("1", "bekliyor", true)}, {});
    QVERIFY(t.isEmpty());
  }

  // The page on the stand-in: groups and the order line; a delivery for Ali
  // then shows as delivered when the package leaves; two quick "Geri al" on
  // p2 run one request, and p2 leaving is not counted as delivered.
  void yol() {
    DagitimSayfasi sayfa(Isletme(QStringLiteral("D1")));
    sayfa.resize(1000, 800);
    sayfa.show();
    QVERIFY(bekleKosul([&] { return sayfa.gruplar().size() == 2 && satirlar(&sayfa).size() == 3; }));
    QVERIFY(ortam_.kanallarKatildi(2));
    const auto g = sayfa.gruplar();
    QCOMPARE(DagitimSayfasi::grupBasligi(g[0]), QStringLiteral("🛵 Ali · 2 paket"));
    QCOMPARE(g[1].ad, QStringLiteral("5559"));
    auto *sira = sayfa.findChild<QLabel *>(QStringLiteral("onerilenSira"));
    QVERIFY(sira);
    QCOMPARE(sira->text(),
             QStringLiteral("🧭 Önerilen sıra: 1. 1042 → 2. Adisyonsuz · ~4,5 km · ~18 dk"));

    // deliver p1 on Ali's behalf; the backend then closes it
    Json sil1 = Json::object();
    sil1["firmalar/D1/canliTeslimatlar/p1"] = nullptr;
    ortam_.arka().cevapAyarla({{"tur", "rpc"},
                               {"ad", "yonetici_paket_islemi"},
                               {"adet", 1},
                               {"bos", true},
                               {"sonra", {{"agac_yaz", Json::array({sil1})}}}});
    auto evet = onayla();
    QPushButton *teslim = satirDugmesi(&sayfa, QStringLiteral("Cadde 1"), QStringLiteral("Teslim et"));
    QVERIFY(teslim);
    teslim->click();
    QVERIFY(bekleKosul([&] { return evet->yapildi(); }));
    QVERIFY(bekleKosul([&] { return satirlar(&sayfa).contains(QStringLiteral("Teslim edildi")); }));
    QCOMPARE(DagitimSayfasi::grupBasligi(sayfa.gruplar()[0]),
             QStringLiteral("🛵 Ali · 1 paket · 1 teslim"));
    const Json ilk = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/yonetici_paket_islemi"));
    QCOMPARE(int(ilk.size()), 1);

    // two quick "Geri al" on p2: the first runs (slowed), the second does nothing
    Json sil2 = Json::object();
    sil2["firmalar/D1/canliTeslimatlar/p2"] = nullptr;
    ortam_.arka().cevapAyarla({{"tur", "rpc"},
                               {"ad", "yonetici_paket_islemi"},
                               {"adet", 1},
                               {"bos", true},
                               {"sonra", {{"agac_yaz", Json::array({sil2})}}}});
    ortam_.arka().aksaklik({{"gecikme_ms", 1500}, {"adet", 1}});
    auto evet2 = onayla();
    QPushButton *geri = satirDugmesi(&sayfa, QStringLiteral("Cadde 2"), QStringLiteral("Geri al"));
    QVERIFY(geri);
    geri->click();
    QVERIFY(bekleKosul([&] { return evet2->yapildi(); }));
    QVERIFY(bekleKosul([&] { return HttpAktarim::ortak()->etkinIstekSayisi() > 0; }));
    geri = satirDugmesi(&sayfa, QStringLiteral("Cadde 2"), QStringLiteral("Geri al"));
    QVERIFY(geri);
    geri->click();
    QVERIFY(bekleSiradakiler());
    QVERIFY(!soruAcik());
    QVERIFY(bekleKosul([&] { return aliGrubu(sayfa).aktif.isEmpty(); }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(ortam_.arka().isteklerYolu(QStringLiteral("/rpc/yonetici_paket_islemi")).size()), 2);
    // p2 went back to the pool: only p1 is delivered
    QCOMPARE(aliGrubu(sayfa).teslim.size(), 1);
    QCOMPARE(aliGrubu(sayfa).teslim[0].havuzId, QStringLiteral("p1"));
    // his group now follows the one with packages out
    QCOMPARE(sayfa.gruplar().last().tel, QStringLiteral("5551"));
  }

  // Choosing a courier opens the map and stores the flag; choosing him again
  // releases him and leaves the map open.
  void secimVeHarita() {
    KaliciDurum::yaz(QStringLiteral("dagitimHaritasi"), false);
    DagitimSayfasi sayfa(Isletme(QStringLiteral("D1")));
    sayfa.resize(1000, 800);
    sayfa.show();
    QVERIFY(bekleKosul([&] { return sayfa.gruplar().size() == 2; }));
    QVERIFY(!sayfa.haritaAcik());
    QVERIFY(sayfa.harita()->isHidden());
    sayfa.listedenSec(QStringLiteral("5551"));
    QVERIFY(sayfa.haritaAcik());
    QVERIFY(KaliciDurum::oku(QStringLiteral("dagitimHaritasi")));
    QCOMPARE(sayfa.seciliKurye(), std::optional<QString>(QStringLiteral("5551")));
    QVERIFY(!sayfa.harita()->isHidden());
    sayfa.listedenSec(QStringLiteral("5551"));
    QVERIFY(!sayfa.seciliKurye());
    QVERIFY(sayfa.haritaAcik());
    KaliciDurum::yaz(QStringLiteral("dagitimHaritasi"), false);
  }
};

QTEST_MAIN(DagitimSayfasiTesti)
#include "tst_dagitim_sayfasi.moc"
