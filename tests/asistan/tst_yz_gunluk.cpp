// The AI's log card against the stand-in: opened it reads the log and the
// instructions together, pages past 200 (the day sent with "once"), filters
// by channel and day; an answer of an older read that comes after a newer one
// is dropped; row heights are measured once per row and width; instructions
// are sent as typed, deleted at once, and a failure keeps the input.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "asistan/yz_gunluk.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

// `adet` records of a channel, ids from `ilk` downwards.
Json gunlukSayfasi(int ilk, int adet, const char *kanal) {
  Json l = Json::array();
  for (int i = 0; i < adet; ++i)
    l.push_back(Json{{"id", ilk - i},
                     {"kanal", kanal},
                     {"zaman", 1767000000000LL - i * 60000LL},
                     {"baslik", "Kayıt " + std::to_string(ilk - i)},
                     {"metin", i % 3 ? "" : "Ayrıntı"}});
  return l;
}

Json gunlukSenaryosu() {
  Json s = j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "yz_firma_kurallari":{"cevap":[{"id":5,"metin":"Kuryeye nazik ol","kaynak":"yz"},{"id":6,"metin":"Erken kapat","kaynak":"sahip"}]},
      "yz_firma_kurali_sil":{"cevap":[{"id":6,"metin":"Erken kapat","kaynak":"sahip"}]}
    }
  })");
  Json g = Json::array();
  g.push_back(
      Json{{"arguman", {{"gun", "2025-03-07"}, {"once", 801}}}, {"cevap", gunlukSayfasi(800, 5, "telefon")}});
  g.push_back(Json{{"arguman", {{"gun", "2025-03-07"}}}, {"cevap", gunlukSayfasi(1000, 200, "telefon")}});
  g.push_back(Json{{"arguman", {{"once", 801}}}, {"cevap", Json::array()}});
  g.push_back(Json{{"arguman", {{"kanal", "telefon"}}}, {"cevap", gunlukSayfasi(500, 3, "telefon")}});
  g.push_back(Json{{"arguman", {{"kanal", "whatsapp"}}}, {"cevap", gunlukSayfasi(400, 4, "whatsapp")}});
  Json hepsi = gunlukSayfasi(1000, 200, "otomatik");
  hepsi[1]["kanal"] = "baska";
  g.push_back(Json{{"cevap", hepsi}});
  s["rpc"]["yz_gunluk_kayitlarim"] = g;
  return s;
}

}  // namespace

class TstYzGunluk : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;

  YzGunlukKarti *kart() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(800, 900);
    auto *l = new QVBoxLayout(pencere.get());
    auto *k = new YzGunlukKarti(QStringLiteral("F1"), pencere.get());
    l->addWidget(k);
    l->addStretch();
    pencere->show();
    return k;
  }
  Json kayitCagrilari() { return ortam.cagrilar(QStringLiteral("yz_gunluk_kayitlarim")); }
  static QString arguman(const Json &cagri, const char *ad) {
    const Json &g = cagri["govde"];
    if (!g.contains(ad)) return QStringLiteral("<yok>");
    return yazi(g[ad]);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(gunlukSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  void isaretVeGun_data() {
    QTest::addColumn<QString>("kanal");
    QTest::addColumn<QString>("isaret");
    QTest::newRow("otomatik") << "otomatik" << QString::fromUtf8("\u2699\uFE0F");
    QTest::newRow("telefon") << "telefon"
                             << "📞";
    QTest::newRow("whatsapp") << "whatsapp"
                              << "💬";
    QTest::newRow("baska") << "eposta"
                           << "•";
    QTest::newRow("bos") << ""
                         << "•";
  }
  void isaretVeGun() {
    QFETCH(QString, kanal);
    QTEST(yz_gunluk::kanalIsareti(kanal), "isaret");
    QCOMPARE(yz_gunluk::gunYazi(QDate(2025, 3, 7)).value_or(QString()), QStringLiteral("2025-03-07"));
    QVERIFY(!yz_gunluk::gunYazi(std::nullopt));
    QCOMPARE(yz_gunluk::zamanYazi(Json()), QStringLiteral("-"));
    QCOMPARE(yz_gunluk::zamanYazi(j("0")), QStringLiteral("-"));
  }

  // Nothing read while closed; opened, both reads go together with "kanal"
  // and "gun" as null; 200 records offer older ones; an empty older page
  // adds nothing and hides the button.
  void acilincaOkurVeSayfalar() {
    auto *k = kart();
    QVERIFY(bekleYanitlar());
    QVERIFY(kayitCagrilari().empty());
    tikla(k->baslik());
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    QCOMPARE(k->model()->rowCount(), 200);
    const Json c = kayitCagrilari();
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(arguman(c[0], "kanal"), QStringLiteral("null"));
    QCOMPARE(arguman(c[0], "gun"), QStringLiteral("null"));
    QCOMPARE(arguman(c[0], "once"), QStringLiteral("<yok>"));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("yz_firma_kurallari")).size()), 1);
    QCOMPARE(k->model()->index(1).data(YzGunlukModeli::KanalRol).toString(), QStringLiteral("•"));
    QCOMPARE(k->model()->index(1).data(YzGunlukModeli::MetinRol).toString(), QString());
    QVERIFY(k->dahaEskiDugmesi()->isVisible());
    QVERIFY(k->yonergeListesi()->isVisible());
    QVERIFY(k->yonergeListesi()->findChildren<QLabel *>().size() >= 3);  // two texts and "asistan kaydetti"

    tikla(k->dahaEskiDugmesi());
    QVERIFY(bekleKosul([k] { return k->sonaGelindi(); }));
    QCOMPARE(k->model()->rowCount(), 200);
    QCOMPARE(arguman(kayitCagrilari().back(), "once"), QStringLiteral("801"));
    QVERIFY(!k->dahaEskiDugmesi()->isVisible());
  }

  // A failed first read shows its failure with "Yeniden dene" in place of
  // the records, never "Yükleniyor…" for ever; pressed once the backend
  // answers again, it brings the page.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    QFETCH(bool, kopma);
    // Only the records fail: the instructions are read beside them.
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", "yz_gunluk_kayitlarim"}});
    else
      ortam.okumaHatasiKur("yz_gunluk_kayitlarim", 1);
    auto *k = kart();
    tikla(k->baslik());
    OkumaDurumu *durum = k->durumEtiketi();
    QVERIFY(bekleKosul([durum] { return durum->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!durum->metin().isEmpty());
    QVERIFY(durum->isVisibleTo(k));
    QVERIFY(durum->yenidenDugmesi()->isVisibleTo(k));
    QVERIFY(!k->findChild<QLabel *>(QStringLiteral("gunlukHatasi"))->isVisibleTo(k));
    QVERIFY(!k->sayfaVar());
    ortam.sifirla();
    QVERIFY((durum = k->durumEtiketi()));
    durum->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    QCOMPARE(k->model()->rowCount(), 200);
    QVERIFY(!durum->isVisibleTo(k));
  }

  // A day: "Yükleniyor…" until its page, paging sends the day with "once";
  // "en yeniler" sends "gun" as null again.
  void gunSecilir() {
    YzGunlukKarti::gunSeciciAyarla([](QWidget *, QDate, QDate en, QDate son) -> std::optional<QDate> {
      if (en != QDate(2025, 1, 1) || son != QDate::currentDate()) return std::nullopt;
      return QDate(2025, 3, 7);
    });
    auto *k = kart();
    tikla(k->baslik());
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    tikla(k->gunDugmesi());
    QCOMPARE(k->durumEtiketi()->metin(), QStringLiteral("Yükleniyor…"));
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    QCOMPARE(k->gunDugmesi()->text(), QStringLiteral("📅 07.03.2025"));
    QCOMPARE(arguman(kayitCagrilari().back(), "gun"), QStringLiteral("\"2025-03-07\""));
    tikla(k->dahaEskiDugmesi());
    QVERIFY(bekleKosul([k] { return k->model()->rowCount() == 205; }));
    QVERIFY(k->sonaGelindi());
    QCOMPARE(arguman(kayitCagrilari().back(), "gun"), QStringLiteral("\"2025-03-07\""));
    QCOMPARE(arguman(kayitCagrilari().back(), "once"), QStringLiteral("801"));
    tikla(k->findChild<QPushButton *>(QStringLiteral("enYeniler")));
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    QCOMPARE(arguman(kayitCagrilari().back(), "gun"), QStringLiteral("null"));
    QVERIFY(!k->gun());
  }

  // The WhatsApp read answers late, after the telephone read started after
  // it: its records never replace the telephone ones.
  void eskiOkumaDusurulur() {
    auto *k = kart();
    tikla(k->baslik());
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", "whatsapp"}});
    tikla(k->cip(QStringLiteral("whatsapp")));
    tikla(k->cip(QStringLiteral("telefon")));
    QVERIFY(bekleKosul([k] { return k->dusurulen() == 1; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(k->model()->rowCount(), 3);
    QCOMPARE(k->model()->kayitlar()[0].kanal, QStringLiteral("telefon"));
    QCOMPARE(k->kanal(), QStringLiteral("telefon"));
    QCOMPARE(arguman(kayitCagrilari().back(), "kanal"), QStringLiteral("\"telefon\""));
  }

  // Row heights are measured once: a page taken measures its own rows only,
  // a row opened or closed only itself, a new width every row again; an open
  // long text shows all its lines and closed takes two again.
  void satirBoylari() {
    auto *k = kart();
    tikla(k->baslik());
    QVERIFY(bekleKosul([k] { return k->sayfaVar(); }));
    QVERIFY(bekleYanitlar());
    auto *cizici = qobject_cast<YzGunlukCizici *>(k->liste()->itemDelegate());
    QVERIFY(cizici);
    // The width changes only with the window's.
    k->liste()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QString uzun = QStringLiteral("Kurye atandı, teslim 25 dakika. ").repeated(20);
    k->model()->degistir(asistan_arka::gunlukKayitlari(Json::array(
        {Json{{"id", 1}, {"baslik", "a"}, {"metin", uzun.toStdString()}},
         Json{{"id", 2}, {"baslik", "b"}, {"metin", "kısa"}}, Json{{"id", 3}, {"baslik", "c"}}})));
    auto boy = [k](int r) { return k->liste()->visualRect(k->model()->index(r)).height(); };
    const int kapali = boy(0), kisa = boy(1), bos = boy(2);
    QVERIFY(kapali > kisa && kisa > bos);
    int olculen = cizici->olculen();
    k->model()->ekle(asistan_arka::gunlukKayitlari(
        Json::array({Json{{"id", 4}, {"baslik", "d"}}, Json{{"id", 5}, {"baslik", "e"}}})));
    QCOMPARE(boy(4), bos);
    QCOMPARE(cizici->olculen() - olculen, 2);

    olculen = cizici->olculen();
    QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                      k->liste()->visualRect(k->model()->index(0)).center());
    QCOMPARE(k->model()->acik(), j("1"));
    const int acik = boy(0);
    QVERIFY(acik > kapali);
    QCOMPARE(boy(1), kisa);
    QCOMPARE(cizici->olculen() - olculen, 1);

    // Narrower, the open text takes more lines and every row is measured again.
    olculen = cizici->olculen();
    pencere->resize(420, 900);
    QTRY_VERIFY(boy(0) > acik);
    QVERIFY(cizici->olculen() - olculen >= k->model()->rowCount());
    QTest::mouseClick(k->liste()->viewport(), Qt::LeftButton, {},
                      k->liste()->visualRect(k->model()->index(0)).center());
    QVERIFY(k->model()->acik().is_null());
    QCOMPARE(boy(0), kapali);
  }

  // Instructions: spaces only send nothing, a text goes as typed, "Sil" at
  // once; a refused add keeps the input with the failure in red.
  void yonergeler() {
    auto *k = kart();
    tikla(k->baslik());
    QVERIFY(bekleKosul([k] { return k->yonergeler().has_value(); }));
    QTest::keyClicks(k->girdi(), QStringLiteral("   "));
    QVERIFY(!k->yonergeDugmesi()->isEnabled());
    QTest::keyClick(k->girdi(), Qt::Key_Return);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "yz_firma_kurali_ekle"},
                                  {"adet", 1},
                                  {"hata", {{"message", "Yönerge çok uzun"}}}});
    k->girdi()->setText(QStringLiteral("  Akşam 22'den sonra kurye çağırma "));
    tikla(k->yonergeDugmesi());
    QVERIFY(bekleKosul([k] { return !k->hata().isEmpty(); }));
    QVERIFY(k->hata().contains(QStringLiteral("Yönerge çok uzun")));
    QCOMPARE(k->girdi()->text(), QStringLiteral("  Akşam 22'den sonra kurye çağırma "));
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "yz_firma_kurali_ekle"},
             {"cevap", Json::array({Json{{"id", 7}, {"metin", "  Akşam 22'den sonra kurye çağırma "}}})}});
    tikla(k->yonergeDugmesi());
    QVERIFY(bekleKosul([k] { return k->girdi()->text().isEmpty(); }));
    QVERIFY(k->hata().isEmpty());
    const Json ekle = ortam.cagrilar(QStringLiteral("yz_firma_kurali_ekle"));
    QCOMPARE(int(ekle.size()), 2);
    QCOMPARE(json::metin(ekle[1]["govde"]["metin"]), QStringLiteral("  Akşam 22'den sonra kurye çağırma "));
    QCOMPARE(int(k->yonergeler()->size()), 1);

    QVERIFY(bekleYanitlar());
    auto *sil = k->yonergeListesi()->findChild<QPushButton *>(QStringLiteral("yonergeSil"));
    QVERIFY(sil);
    QCOMPARE(sil->toolTip(),
             QStringLiteral("Yönergeyi sil: ") + QStringLiteral("  Akşam 22'den sonra kurye çağırma "));
    tikla(sil);
    QVERIFY(bekleKosul(
        [k] { return k->yonergeler()->size() == 1 && json::tamSayi((*k->yonergeler())[0].kimlikHam) == 6; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("yz_firma_kurali_sil")).back()["govde"]["kural"]),
             QStringLiteral("7"));
  }
};

QTEST_MAIN(TstYzGunluk)
#include "tst_yz_gunluk.moc"
