// The notices road of "Demo Restoran": the important notices the backend
// holds for the business are read from the stand-in when the panel comes up
// and shown over it; "Tamam" marks every one of them read. A program signed
// in anew (the panel read again from the stand-in) shows none of them, the
// notices of another business stay unread, and no answer of the road is 400
// or above.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/isletme_panel/isletme_panel_uyarilar.h"
#include "tikla.h"
#include "yol_ortami.h"

namespace {

// A notice as the backend files it for a business's managers.
Json uyari(int id, const char *isletme, const char *tur, const char *baslik, const char *metin, qint64 zaman) {
  return Json{{"id", id},        {"firma", ""},       {"a", isletme},        {"alici_turu", "yonetici"},
              {"tur", tur},      {"baslik", baslik}, {"metin", metin},      {"zaman", zaman},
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
        ortam.arka().gercekZamanliEkle(
            Json{{"tablo", "onemli_uyarilar"}, {"tur", "INSERT"}, {"kayit", u}});
    // Another business's notice is not this one's to read.
    ortam.arka().gercekZamanliEkle(
        Json{{"tablo", "onemli_uyarilar"},
             {"tur", "INSERT"},
             {"kayit", uyari(600 + idler.size(), "DEMO02", "bilgi", "Raf sayımı", "B Blok sayımı bekliyor.",
                             simdi)}});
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
};

QTEST_MAIN(TstYolBildirimler)
#include "tst_yol_bildirimler.moc"
