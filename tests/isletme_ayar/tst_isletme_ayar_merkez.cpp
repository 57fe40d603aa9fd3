// The headquarters switch box against the stand-in: nothing before the first
// read, the four cases of a state, the wizard run as a new owner would (back
// and forth, the name kept, the suggested name, the busy step), a refused
// switch that leaves the tab and mode alone, and the way back to a single
// business after a red confirmation.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_merkez.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"

using destek::j;
using destek::yazi;

namespace {

Json gecisSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-gecis", "email": "gecis@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_durumum": {"cevap": {"acik": false, "kurulu": false}},
      "merkez_gecis": {"cevap": {"acik": true, "kurulu": true, "buCihaz": true, "merkezAd": "Lezzet Holding",
                                 "rol": "sahip"}},
      "merkez_tek_subeye_don": {"cevap": {"acik": false, "kurulu": false}}
    }})");
}

QPushButton *dugme(QWidget *w, const char *ad) {
  return w->findChild<QPushButton *>(QString::fromLatin1(ad));
}

QString yazilar(QWidget *w) {
  QStringList s;
  for (auto *l : w->findChildren<QLabel *>())
    if (l->isVisibleTo(w)) s << l->text();
  return s.join(QLatin1Char('|'));
}

}  // namespace

class TstIsletmeAyarMerkez : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(gecisSenaryosu(), QStringLiteral("gecis@t.test"));
    merkez::baslat();
  }
  void init() {
    ortam_.hazirla();
    merkez::merkezModu().ayarla(false);
    merkez::merkezSekmesi().ayarla(QStringLiteral("menu"));
  }
  void cleanup() { ortam_.bitir(); }

  // Before the state is read the box takes no room; the read's answer draws it.
  void okumadanOnce() {
    merkez::merkezDurumu().temizle();
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 800, "icerir": "merkez_durumum"})"));
    MerkezGecisiKutusu k(QStringLiteral("Lezzet"));
    k.resize(600, 400);
    k.show();
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("ayarKarti")));
    QCOMPARE(k.sizeHint().height(), 0);
    QTRY_VERIFY(k.findChild<QPushButton *>(QStringLiteral("baslat")));
  }

  void durumlar_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QStringList>("dugmeler");
    QTest::newRow("genel mudur") << R"({"acik":true,"buCihaz":false,"merkezAd":"Zincir","rol":"genel_mudur"})"
                                 << "<b>Zincir</b> · Genel müdür" << QStringList{"merkezeGit"};
    QTest::newRow("bilinmeyen rol") << R"({"acik":true,"merkezAd":"Zincir","rol":"bolge"})"
                                    << "<b>Zincir</b> · bolge" << QStringList{"merkezeGit"};
    QTest::newRow("merkez cihazi")
        << R"({"acik":true,"kurulu":true,"buCihaz":true,"merkezAd":"Zincir","rol":"sahip"})"
        << "Merkez sistemi açık: <b>Zincir</b>. Bu cihaz merkez cihazı."
        << QStringList{"merkezeGit", "merkezAyarlari"};
    QTest::newRow("kurulu degil") << R"({"acik":false,"kurulu":false})"
                                  << "Birden fazla işletmeniz mi var?" << QStringList{"baslat"};
    QTest::newRow("burada acik degil") << R"({"acik":false,"kurulu":true,"buCihaz":true,"merkezAd":"Zincir"})"
                                       << "Birden fazla işletmeniz mi var?" << QStringList{"baslat"};
    QTest::newRow("baska cihaz") << R"({"acik":false,"kurulu":true,"buCihaz":false,"merkezAd":"Zincir"})"
                                 << "Merkez sistemi açık (Zincir), ama bu cihaz merkez cihazı değil; burada "
                                    "yalnız işletmelerinizi görürsünüz."
                                 << QStringList{};
  }

  void durumlar() {
    QFETCH(QString, durum);
    QFETCH(QString, metin);
    QFETCH(QStringList, dugmeler);
    merkez::merkezDurumu().ayarla(j(durum.toUtf8().constData()));
    MerkezGecisiKutusu k(QStringLiteral("Lezzet"));
    QVERIFY2(yazilar(&k).contains(metin), qPrintable(yazilar(&k)));
    QStringList bulunan;
    for (auto *b : k.findChildren<QPushButton *>()) bulunan << b->objectName();
    bulunan.sort();
    dugmeler.sort();
    QCOMPARE(bulunan, dugmeler);
    if (dugmeler.contains("merkezAyarlari")) {
      dugme(&k, "merkezAyarlari")->click();
      QCOMPARE(merkez::merkezSekmesi().deger(), QStringLiteral("ayar"));
      QVERIFY(merkez::merkezModu().deger());
    } else if (dugmeler.contains("merkezeGit")) {
      dugme(&k, "merkezeGit")->click();
      QCOMPARE(merkez::merkezSekmesi().deger(), QStringLiteral("ozet"));
      QVERIFY(merkez::merkezModu().deger());
    }
  }

  // The wizard as a new owner runs it: open, close, forward and back with the
  // typed name kept, then the switch under the trimmed name; the state it
  // answers redraws the box and the headquarters opens on its summary.
  void sihirbaz() {
    merkez::merkezDurumu().ayarla(j(R"({"acik":false,"kurulu":false})"));
    MerkezGecisiKutusu k(QStringLiteral("Lezzet"));
    k.resize(640, 600);
    k.show();
    tikla(dugme(&k, "baslat"));
    QCOMPARE(k.adim(), 1);
    QVERIFY(yazilar(&k).contains("Adım 1 / 3"));
    QCOMPARE(dugme(&k, "geri")->text(), QStringLiteral("Vazgeç"));
    tikla(dugme(&k, "geri"));
    QCOMPARE(k.adim(), 0);
    QVERIFY(dugme(&k, "baslat"));
    tikla(dugme(&k, "baslat"));
    tikla(dugme(&k, "ileri"));
    QVERIFY(yazilar(&k).contains("Adım 2 / 3"));
    QCOMPARE(k.adAlani()->placeholderText(), QStringLiteral("Lezzet Merkez"));
    QCOMPARE(k.adAlani()->maxLength(), 60);
    k.adAlani()->setText(QStringLiteral("  Lezzet Holding  "));
    tikla(dugme(&k, "ileri"));
    QVERIFY(yazilar(&k).contains("Adım 3 / 3"));
    tikla(dugme(&k, "geri"));
    QCOMPARE(k.adim(), 2);
    QCOMPARE(k.adAlani()->text(), QStringLiteral("  Lezzet Holding  "));
    tikla(dugme(&k, "ileri"));
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 600, "icerir": "merkez_gecis"})"));
    tikla(dugme(&k, "gec"));
    QVERIFY(k.mesgul());
    QCOMPARE(dugme(&k, "gec")->text(), QStringLiteral("Geçiliyor…"));
    QVERIFY(!dugme(&k, "gec")->isEnabled());
    QVERIFY(!dugme(&k, "geri")->isEnabled());
    QTRY_VERIFY(merkez::merkezModu().deger());
    QCOMPARE(merkez::merkezSekmesi().deger(), QStringLiteral("ozet"));
    const Json c = ortam_.cagrilar(QStringLiteral("merkez_gecis"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"ad":"Lezzet Holding"})"));
    QTRY_VERIFY(!k.mesgul());
    QVERIFY(yazilar(&k).contains("Merkez sistemi açık: <b>Lezzet Holding</b>"));
  }

  void onerilenAd_data() {
    QTest::addColumn<QString>("isletme");
    QTest::addColumn<QString>("ad");
    QTest::newRow("ad") << "Lezzet"
                        << "Lezzet Merkez";
    QTest::newRow("bos") << ""
                         << "İşletme Merkez";
  }

  // A new wizard offers the suggested name in its field and switches under it.
  void onerilenAd() {
    QFETCH(QString, isletme);
    QFETCH(QString, ad);
    merkez::merkezDurumu().ayarla(j(R"({"acik":false,"kurulu":false})"));
    MerkezGecisiKutusu k(isletme);
    QCOMPARE(k.adAlani()->text(), ad);
    bekle(k._gec());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_gecis"))[0]["govde"]["ad"], Json(ad.toStdString()));
  }

  // An emptied name is refused: "İleri" stays at the name with the message
  // under the field, and a switch sends nothing and comes back to it.
  void bosAdReddedilir_data() {
    QTest::addColumn<QString>("ad");
    QTest::newRow("boş") << QString();
    QTest::newRow("boşluklar") << QStringLiteral("   ");
  }
  void bosAdReddedilir() {
    QFETCH(QString, ad);
    merkez::merkezDurumu().ayarla(j(R"({"acik":false,"kurulu":false})"));
    MerkezGecisiKutusu k(QStringLiteral("Lezzet"));
    k.resize(640, 600);
    k.show();
    tikla(dugme(&k, "baslat"));
    tikla(dugme(&k, "ileri"));
    QCOMPARE(k.adim(), 2);
    k.adAlani()->setText(ad);
    tikla(dugme(&k, "ileri"));
    QCOMPARE(k.adim(), 2);
    QCOMPARE(AlanDenetimi::mesaj(k.adAlani()), QStringLiteral("Bu alan boş bırakılamaz."));
    QLabel *m = AlanDenetimi::hataEtiketi(k.adAlani());
    QVERIFY(m && m->isVisible());
    QVERIFY(m->mapTo(&k, QPoint(0, 0)).y() >= k.adAlani()->mapTo(&k, QPoint(0, k.adAlani()->height())).y());
    bekle(k._gec());
    QCOMPARE(k.adim(), 2);
    QVERIFY(!k.mesgul());
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_gecis")).empty());
    QCOMPARE(k.adAlani()->text(), ad);
    // Typed again, it goes on.
    k.adAlani()->setText(QStringLiteral("Lezzet Holding"));
    QVERIFY(AlanDenetimi::mesaj(k.adAlani()).isEmpty());
    tikla(dugme(&k, "ileri"));
    QCOMPARE(k.adim(), 3);
  }

  // A refused switch shows the backend's text without its code; the tab and
  // the mode stay; a new attempt clears the old message first.
  void reddedilenGecis() {
    merkez::merkezDurumu().ayarla(j(R"({"acik":false,"kurulu":false})"));
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_gecis","adet":1,
      "hata":{"code":"P0001","message":"MERKEZ: Bu hesapta tek işletme var. "}})"));
    MerkezGecisiKutusu k(QStringLiteral("Lezzet"));
    bekle(k._gec());
    QCOMPARE(k.hata(), QStringLiteral("Bu hesapta tek işletme var."));
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(merkez::merkezSekmesi().deger(), QStringLiteral("menu"));
    QVERIFY(!k.mesgul());
    auto *h = k.findChild<QLabel *>(QStringLiteral("hata"));
    QVERIFY(h);
    QCOMPARE(h->text(), k.hata());
    bekle(k._gec());
    QVERIFY(k.hata().isEmpty());
    QVERIFY(merkez::merkezModu().deger());
  }

  // The return asks first: declined, nothing is called; confirmed, the
  // structure is left, the mode goes off and the gate checks again.
  void tekSubeyeDon() {
    QWidget baglam;
    baglam.show();
    merkez::merkezModu().ayarla(true);
    QSignalSpy yenile(&oturum_durumu::oturumuYenile(), &GozlenenSayac::degisti);
    QString hata;
    auto hayir = onayla("vazgec");
    bekle(isletme_ayar_merkez::tekSubeyeDonOnayli(&baglam, [&hata](QString m) { hata = m; }));
    QVERIFY(hayir->yapildi());
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_tek_subeye_don")).empty());
    QVERIFY(merkez::merkezModu().deger());
    QString soru;
    auto evet = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    bekle(isletme_ayar_merkez::tekSubeyeDonOnayli(&baglam, [&hata](QString m) { hata = m; }));
    QVERIFY(soru.startsWith(QStringLiteral("Tek şubeye dönülsün mü?")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_tek_subeye_don")).size(), 1u);
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(yenile.count(), 1);
    QVERIFY(hata.isEmpty());
    // A refusal reaches the callback and changes nothing.
    merkez::merkezModu().ayarla(true);
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_tek_subeye_don",
      "hata":{"code":"P0001","message":"MERKEZ: Önce öbür şubeleri kapatın."}})"));
    auto yine = onayla();
    bekle(isletme_ayar_merkez::tekSubeyeDonOnayli(&baglam, [&hata](QString m) { hata = m; }));
    QCOMPARE(hata, QStringLiteral("Önce öbür şubeleri kapatın."));
    QVERIFY(merkez::merkezModu().deger());
    QCOMPARE(yenile.count(), 1);
    merkez::merkezModu().ayarla(false);
  }
};

QTEST_MAIN(TstIsletmeAyarMerkez)
#include "tst_isletme_ayar_merkez.moc"
