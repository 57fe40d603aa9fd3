// The notices road of "Demo Restoran": the important notices the backend
// holds for the business are read from the stand-in when the panel comes up
// and shown over it; "Tamam" marks every one of them read. A program signed
// in anew (the panel read again from the stand-in) shows none of them, and
// the notices of another business stay unread. Then the business-profile
// wizard is run from the settings and saved; opened again, it knows the type
// that was saved. No answer of the road is 400 or above.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/isletme_panel/isletme_panel_uyarilar.h"
#include "ortak/ogeler/ogretici.h"
#include "sayfalar/ayarlar.h"
#include "tikla.h"
#include "yol_ortami.h"

namespace {

// A notice as the backend files it for a business's managers.
Json uyari(int id, const char *isletme, const char *tur, const char *baslik, const char *metin,
           qint64 zaman) {
  return Json{{"id", id},       {"firma", ""},      {"a", isletme},   {"alici_turu", "yonetici"},
              {"tur", tur},     {"baslik", baslik}, {"metin", metin}, {"zaman", zaman},
              {"okundu", false}};
}

}  // namespace

class TstYolBildirimler : public YolTesti {
  Q_OBJECT

  // The notices window over the panel, while it shows.
  OnemliUyarilar *uyarilar() {
    Panel *p = panelBul();
    return p ? p->window()->findChild<OnemliUyarilar *>(QStringLiteral("OnemliUyarilar")) : nullptr;
  }
  QPushButton *tamam() {
    OnemliUyarilar *u = uyarilar();
    return u ? gorunenDugme(u, QStringLiteral("tamam")) : nullptr;
  }
  // The texts of the window's labels, one line each.
  QString metinler() {
    QStringList l;
    if (OnemliUyarilar *u = uyarilar())
      for (auto *e : u->findChildren<QLabel *>())
        if (e->isVisibleTo(u->window())) l << e->text();
    return l.join(u'\n');
  }
  // Whether the panel has read the notices since the requests were cleared.
  bool okundu() {
    for (const Json &i : cagrilar(QStringLiteral("onemli_uyarilarim")))
      if (i.value("durum", 0) == 200) return true;
    return false;
  }
  bool okunmamisMi(int id) {
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=onemli_uyarilar")))
      if (s.value("id", 0) == id) return s.value("okundu", true) == false;
    return false;
  }

  // The wizard opened from Ayarlar › İşletme with "iş türünü değiştir", the
  // settings page built anew (another page first).
  QDialog *sihirbaziAc() {
    if (!sayfaAc(Sayfa::gecmis)) return nullptr;
    auto *a = qobject_cast<AyarlarSayfasi *>(sayfaAc(Sayfa::ayarlar));
    if (!a) return nullptr;
    auto *sekme = a->findChild<QPushButton *>(QStringLiteral("sekme:isletme"));
    if (!sekme) return nullptr;
    if (!tikla(sekme)) return nullptr;
    QPushButton *tur = nullptr;
    if (!bekleKosul(
            [&] {
              auto *satir = gorunen<QWidget>(panelBul()->sayfaGovdesi(), QStringLiteral("profil:DEMO01"));
              return (tur = gorunenDugme(satir, QStringLiteral("turDegistir"))) != nullptr;
            },
            kBekle) ||
        !tikla(tur))
      return nullptr;
    QDialog *d = nullptr;
    bekleKosul([&] { return (d = acikDiyalog(QStringLiteral("isProfiliSihirbazi"))) != nullptr; }, kBekle);
    return d;
  }
  // The wizard's tile of a business type, and the type whose tile is chosen.
  static QWidget *karo(QDialog *d, const QString &profil) {
    for (QWidget *k : d->findChildren<QWidget *>(QStringLiteral("turKaro")))
      if (k->isVisibleTo(d) && k->property("profil").toString() == profil) return k;
    return nullptr;
  }
  static QString seciliTur(QDialog *d) {
    for (QWidget *k : d->findChildren<QWidget *>(QStringLiteral("turKaro")))
      if (k->isVisibleTo(d) && k->property("secili").toBool()) return k->property("profil").toString();
    return {};
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The notices filed while the program was closed: one for a single notice,
  // a count for several; "Tamam" reads them all, and they stay read.
  void uyarilarOkunur_data() {
    QTest::addColumn<QList<int>>("idler");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("tek uyarı") << QList<int>{501} << QStringLiteral("Paket reddedildi");
    QTest::newRow("birkaç uyarı") << QList<int>{502, 503} << QStringLiteral("2 önemli uyarı");
  }
  void uyarilarOkunur() {
    QFETCH(QList<int>, idler);
    QFETCH(QString, baslik);
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const QList<Json> hepsi{
        uyari(501, "DEMO01", "paketRed", "Paket reddedildi",
              "Kurye Hakan Er P-208 paketini aldı ama teslim edemedi; paket havuza döndü.", simdi - 600000),
        uyari(502, "DEMO01", "iptal", "Sipariş iptal edildi",
              "Yemeksepeti siparişi 1047 müşteri tarafından iptal edildi.", simdi - 300000),
        uyari(503, "DEMO01", "bilgi", "Kasa kapanışı", "Dünkü gün sonu kapanışı yapılmadı.", simdi - 200000)};
    kok_.reset();
    ortam.cikis();
    for (const Json &u : hepsi)
      if (idler.contains(u.value("id", 0)))
        ortam.arka().gercekZamanliEkle(Json{{"tablo", "onemli_uyarilar"}, {"tur", "INSERT"}, {"kayit", u}});
    // Another business's notice is not this one's to read.
    ortam.arka().gercekZamanliEkle(Json{{"tablo", "onemli_uyarilar"},
                                        {"tur", "INSERT"},
                                        {"kayit", uyari(600 + idler.size(), "DEMO02", "bilgi", "Raf sayımı",
                                                        "B Blok sayımı bekliyor.", simdi)}});
    ortam.arka().istekleriTemizle();
    girisYap();

    QTRY_VERIFY_WITH_TIMEOUT(tamam(), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(metinler().contains(baslik), kBekle);
    for (const Json &u : hepsi)
      if (idler.contains(u.value("id", 0)))
        QVERIFY2(metinler().contains(json::metin(u["metin"])), qPrintable(metinler()));
    QVERIFY(!metinler().contains(QStringLiteral("Raf sayımı")));
    // The notice read before is not shown again.
    QVERIFY(!metinler().contains(QStringLiteral("1039")));

    QVERIFY(tikla(tamam()));
    QTRY_VERIFY_WITH_TIMEOUT(!tamam(), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar(QStringLiteral("onemli_uyari_okundu")).size() == 1, kBekle);
    QVERIFY(bekleYanitlar(kBekle));

    // Signed in anew: the panel reads the notices again and shows none.
    kok_.reset();
    ortam.cikis();
    ortam.arka().istekleriTemizle();
    girisYap();
    QTRY_VERIFY_WITH_TIMEOUT(okundu(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY2(!tamam(), qPrintable(metinler()));
    QVERIFY(uyarilar() && uyarilar()->uyarilar().isEmpty());
    for (int id : idler) QVERIFY(!okunmamisMi(id));
    QVERIFY(okunmamisMi(600 + idler.size()));
    QVERIFY(cevaplarTemiz("uyarılar"));
  }

  // A type chosen in the wizard, then "İleri" pressed until `kez` presses
  // or the result screen: each press draws the card anew, so the next
  // button is waited for.
  bool turSecIlerle(QDialog *d, const QString &profil, int kez) {
    QWidget *k = nullptr;
    if (!bekleKosul([&] { return (k = karo(d, profil)) != nullptr; }, kBekle)) return false;
    if (!tikla(k)) return false;
    if (!bekleKosul([&] { return seciliTur(d) == profil; }, kBekle)) return false;
    for (int i = 0; i < kez && !gorunenDugme(d, QStringLiteral("basla")); ++i) {
      QPointer<QPushButton> ana;
      if (!bekleKosul([&] { return (ana = gorunenDugme(d, QStringLiteral("ana"))) != nullptr; }, kBekle) ||
          !tikla(ana))
        return false;
      if (!bekleKosul([&] { return !ana || !ana->isVisible(); }, kBekle)) return false;
    }
    return true;
  }

  // A shelf type chosen in the wizard in place of the restaurant, the steps
  // gone through and the change confirmed: the wizard opened again knows the
  // saved type, for going back to the restaurant would give the table plan
  // back in place of the shelves.
  // The welcome a new account meets, skipped with "Atla", stays skipped when
  // the account signs in again: the mark is kept for the user.
  void karsilamaAtlanmisKalir() {
    kok_.reset();
    ortam.cikis();
    girisYap(QStringLiteral("market@velnora.test"), QStringLiteral("market1234"));
    OgreticiKatmani *katman = panelBul()->findChild<OgreticiKatmani *>();
    QVERIFY(katman);
    QTRY_COMPARE_WITH_TIMEOUT(katman->gorunum(), QStringLiteral("karsilama"), kBekle);
    QVERIFY(tikla(gorunenDugme(katman, QStringLiteral("atla"))));
    QCOMPARE(katman->gorunum(), QStringLiteral("yok"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !cagrilar(QStringLiteral("ogretici_isaretle")).isEmpty() && bekleYanitlar(kBekle), kBekle);
    kok_.reset();
    ortam.cikis();
    ortam.arka().istekleriTemizle();
    girisYap(QStringLiteral("market@velnora.test"), QStringLiteral("market1234"));
    katman = panelBul()->findChild<OgreticiKatmani *>();
    QVERIFY(katman);
    QTRY_VERIFY_WITH_TIMEOUT(ogretici::ogreticiDurumu().yuklu(), kBekle);
    QVERIFY(ogretici::ogreticiDurumu().icerir(QStringLiteral("karsilama")));
    QCOMPARE(katman->gorunum(), QStringLiteral("yok"));
    QVERIFY(cevaplarTemiz("karşılama"));
    kok_.reset();
    ortam.cikis();
  }

  void isProfiliKaydedilir() {
    if (!kok_ || !panelBul()) girisYap();
    ortam.arka().istekleriTemizle();
    QDialog *d = sihirbaziAc();
    QVERIFY(d);
    // İleri, İleri, the change asked, then confirmed.
    QVERIFY(turSecIlerle(d, QStringLiteral("cicekci"), 4));
    QPushButton *basla = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((basla = gorunenDugme(d, QStringLiteral("basla"))), kBekle);
    const QList<Json> kayit = cagrilar(QStringLiteral("isletme_profili_kaydet"));
    QCOMPARE(kayit.size(), qsizetype(1));
    QCOMPARE(json::metin(kayit[0]["govde"]["profil"]), QStringLiteral("cicekci"));
    QVERIFY(tikla(basla));
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("isProfiliSihirbazi")), kBekle);

    d = sihirbaziAc();
    QVERIFY(d);
    QVERIFY(turSecIlerle(d, QStringLiteral("restoran"), 3));
    QLabel *not_ = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((not_ = gorunen<QLabel>(d, QStringLiteral("degisimNotu"))), kBekle);
    QVERIFY2(not_->text().contains(QStringLiteral("Raf planınız geri plana alınır")),
             qPrintable(not_->text()));
    QVERIFY(tikla(gorunenDugme(d, QStringLiteral("atla"))));
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("isProfiliSihirbazi")), kBekle);
    QCOMPARE(cagrilar(QStringLiteral("isletme_profili_kaydet")).size(), qsizetype(1));
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(cevaplarTemiz("iş profili"));
  }
};

QTEST_MAIN(TstYolBildirimler)
#include "tst_yol_bildirimler.moc"
