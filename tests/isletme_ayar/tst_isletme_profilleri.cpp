// The business profiles box against the stand-in: the limit counted before
// the device filter, the settings page while the headquarters is open, a new
// business under a blank name, one busy flag for create and delete, the
// switch as a new user makes it (the panel opens again on that business), the
// lock of a manager code, the courier option and a failed first read.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/kod_kapisi_acilisi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"

using destek::j;

namespace {

Json profilListesi(int n) {
  Json l = Json::array();
  for (int i = 1; i <= n; ++i) {
    Json p = Json::object();
    p["kod"] = QStringLiteral("F%1").arg(i).toStdString();
    p["ad"] = QStringLiteral("Dükkân %1").arg(i).toStdString();
    p["profilAd"] = "Restoran / kafe";
    p["firmaNo"] = 1000 + i;
    if (i == 1) p["ana"] = true;
    l.push_back(p);
  }
  return l;
}

Json profillerSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-profil", "email": "profil@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "is_profilleri": {"cevap": [{"profil": "restoran", "ad": "Restoran / kafe"},
                                  {"profil": "diger", "ad": "Diğer"}, {"profil": "market", "ad": "Market"}]},
      "cihaz_yetkim": {"cevap": {"ana": true}},
      "merkez_durumum": {"cevap": {"acik": false, "kurulu": false}},
      "merkez_kisitim": {"cevap": {}},
      "isletme_profili_sil": {"cevap": []},
      "isletme_kurye_ayari": {"cevap": []}
    }})");
  s["rpc"]["isletme_profillerim"] = Json{{"cevap", profilListesi(2)}};
  Json eklenen = profilListesi(3);
  s["rpc"]["isletme_profili_ekle"] = Json{{"cevap", Json{{"profiller", eklenen}}}};
  return s;
}

QStringList satirlar(QWidget *k) {
  QStringList s;
  for (auto *w : k->findChildren<QFrame *>())
    if (w->objectName().startsWith(QLatin1String("profil:"))) s << w->objectName().mid(7);
  s.sort();
  return s;
}

QPushButton *dugme(QWidget *w, const QString &ad) { return w->findChild<QPushButton *>(ad); }

}  // namespace

class TstIsletmeProfilleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  void liste(int n) {
    Json c = Json::object();
    c["tur"] = "rpc";
    c["ad"] = "isletme_profillerim";
    c["cevap"] = profilListesi(n);
    ortam_.arka().cevapAyarla(c);
  }
  void yanit(const char *ad, const char *cevap) {
    Json c = Json::object();
    c["tur"] = "rpc";
    c["ad"] = ad;
    c["cevap"] = j(cevap);
    ortam_.arka().cevapAyarla(c);
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(profillerSenaryosu(), QStringLiteral("profil@t.test"));
    merkez::baslat();
  }
  void init() {
    ortam_.hazirla();
    merkez::merkezDurumu().temizle();
    merkez::merkezModu().ayarla(false);
    kod_kapisi::kodKapisiAcilisi().ayarla(std::nullopt);
  }
  void cleanup() {
    cihaz_yetkisi::cihazYetkisi().temizle();
    ortam_.bitir();
  }

  void sinir_data() {
    QTest::addColumn<int>("adet");
    QTest::addColumn<bool>("merkezAcik");
    QTest::addColumn<bool>("kendi");
    QTest::addColumn<QString>("cihaz");
    QTest::addColumn<bool>("ekle");
    QTest::addColumn<int>("satir");
    QTest::newRow("yedi") << 7 << false << false << R"({"ana":true})" << true << 7;
    QTest::newRow("sekiz") << 8 << false << false << R"({"ana":true})" << false << 8;
    QTest::newRow("sema sekiz") << 8 << true << true << R"({"ana":true})" << true << 8;
    QTest::newRow("sema yuz") << 100 << true << true << R"({"ana":true})" << false << 100;
    QTest::newRow("filtre sayimi degistirmez")
        << 8 << false << false << R"({"profiller":["F1","F3"]})" << false << 2;
    QTest::newRow("filtre listesi degil") << 3 << false << false << R"({"profiller":"F1"})" << true << 3;
  }
  // The limit counts the account's businesses before the device filter.
  void sinir() {
    QFETCH(int, adet);
    QFETCH(bool, merkezAcik);
    QFETCH(bool, kendi);
    QFETCH(QString, cihaz);
    QFETCH(bool, ekle);
    QFETCH(int, satir);
    liste(adet);
    yanit("cihaz_yetkim", cihaz.toUtf8().constData());
    if (merkezAcik) yanit("merkez_durumum", R"({"acik":true,"kurulu":true,"buCihaz":true,"rol":"sahip"})");
    IsletmeProfilleriKutusu k(QStringLiteral("F1"), kendi);
    QVERIFY(bekleYanitlar());
    // The limit follows the headquarters state, read beside the list.
    QTRY_VERIFY(k.profiller() && merkez::merkezDurumu().yuklu());
    QCoreApplication::processEvents();
    QCOMPARE(k.sinir(), merkezAcik ? 100 : 8);
    QCOMPARE(bool(dugme(&k, QStringLiteral("ekle"))), ekle);
    QCOMPARE(satirlar(&k).size(), satir);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             kendi ? QStringLiteral("Kendi işletmelerim") : QStringLiteral("İşletmelerim"));
  }

  // The settings page while the headquarters is open: this business alone,
  // nothing to add or delete, its courier option and kind link kept.
  void buIsletme() {
    liste(3);
    yanit("merkez_durumum", R"({"acik":true,"kurulu":true,"buCihaz":true,"rol":"sahip"})");
    IsletmeProfilleriKutusu k(QStringLiteral("F2"));
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(k.profiller());
    QTRY_COMPARE(k.findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Bu işletme"));
    QCOMPARE(satirlar(&k), QStringList{"F2"});
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("ucretsiz")));
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("not")));
    QVERIFY(!dugme(&k, QStringLiteral("ekle")));
    QVERIFY(!dugme(&k, QStringLiteral("sil")));
    QVERIFY(k.findChild<QCheckBox *>(QStringLiteral("kurye")));
    QVERIFY(dugme(&k, QStringLiteral("turDegistir")));
  }

  // A new business: the kind "diger" is never offered, a blank name goes as
  // null, the chosen courier answer is sent; while it runs the button is
  // off and a delete does nothing; the answer's list replaces the rows.
  void yeniIsletme() {
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    k.resize(700, 600);
    k.show();
    // Every first read answered: each one draws the box again.
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(dugme(&k, QStringLiteral("ekle")));
    tikla(dugme(&k, QStringLiteral("ekle")));
    auto *tur = k.findChild<QComboBox *>(QStringLiteral("tur"));
    QVERIFY(tur);
    QCOMPARE(tur->count(), 2);
    QCOMPARE(k.adAlani()->placeholderText(), QStringLiteral("Dükkân 1 · Restoran / kafe"));
    QCOMPARE(k.adAlani()->maxLength(), 60);
    tur->setCurrentIndex(1);
    QTRY_COMPARE(k.adAlani()->placeholderText(), QStringLiteral("Dükkân 1 · Market"));
    k.adAlani()->setText(QStringLiteral("   "));
    // A radio button takes a click on its mark or its text only, not on the
    // empty rest of the row it spans.
    auto *hayir = k.findChild<QRadioButton *>(QStringLiteral("kuryeHayir"));
    QVERIFY(hayir);
    QTRY_VERIFY(hayir->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    tikla(hayir, Qt::LeftButton, {}, QPoint(8, hayir->height() / 2));
    QVERIFY(hayir->isChecked());
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 500, "icerir": "isletme_profili_ekle"})"));
    tikla(dugme(&k, QStringLiteral("olustur")));
    QVERIFY(k.mesgul());
    QVERIFY(!dugme(&k, QStringLiteral("olustur"))->isEnabled());
    tikla(dugme(&k, QStringLiteral("sil")));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_profili_ekle"))[0]["govde"],
             j(R"({"profil":"market","ad":null,"kurye":false})"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_profili_sil")).size(), 0u);
    QTRY_COMPARE(satirlar(&k), (QStringList{"F1", "F2", "F3"}));
    QVERIFY(!k.findChild<QComboBox *>(QStringLiteral("tur")));
  }

  // "geç" asks, then the panel opens again on the chosen business.
  void profileGec() {
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    k.resize(700, 500);
    k.show();
    QVERIFY(bekleYanitlar());  // the first reads, which draw the rows again
    QTRY_VERIFY(dugme(&k, QStringLiteral("gec")));
    const int once = oturum_durumu::oturumuYenile().deger();
    const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(dugme(&k, QStringLiteral("gec")));
    QTRY_COMPARE(oturum_durumu::oturumuYenile().deger(), once + 1);
    QCOMPARE(oturum_durumu::aktifIsletme(*Oturum::uid()), QStringLiteral("F2"));
  }

  // A device opened with a manager code shows the lock, not "geç".
  void mudurKilidi() {
    kod_kapisi::kodKapisiAcilisi().ayarla(kod_kapisi::KodKapisiAcilisi{
        kod_kapisi::gunAnahtari(), QStringLiteral("mudur"), QStringLiteral("F1"), QStringLiteral("Ali")});
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    QTRY_VERIFY(k.profiller());
    QCoreApplication::processEvents();
    QVERIFY(!dugme(&k, QStringLiteral("gec")));
    auto *kilit = k.findChild<QLabel *>(QStringLiteral("kilit"));
    QVERIFY(kilit);
    QCOMPARE(kilit->toolTip(), QStringLiteral("Müdür koduyla açıldı: bu cihazda başka işletmeye geçilmez"));
  }

  // The courier option writes and asks the panel to check again; a row
  // without "kurye" counts as with couriers.
  void kuryeAyari() {
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    k.resize(700, 500);
    k.show();
    QVERIFY(bekleYanitlar());  // the first reads, which draw the rows again
    QTRY_VERIFY(k.findChild<QCheckBox *>(QStringLiteral("kurye")));
    auto *kutu = k.findChild<QCheckBox *>(QStringLiteral("kurye"));
    QVERIFY(kutu->isChecked());
    const int once = oturum_durumu::oturumuYenile().deger();
    tikla(kutu);
    QTRY_COMPARE(oturum_durumu::oturumuYenile().deger(), once + 1);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_kurye_ayari"))[0]["govde"],
             j(R"({"f":"F1","kurye":false})"));
  }

  // A change whose answer holds no list went through: the box reads the
  // businesses again instead of showing none.
  void listesizCevap_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("cevap");
    QTest::newRow("sil") << "isletme_profili_sil"
                         << "true";
    QTest::newRow("kurye") << "isletme_kurye_ayari"
                           << R"({"tamam":true})";
    QTest::newRow("ekle") << "isletme_profili_ekle"
                          << R"({"profiller":null})";
  }
  void listesizCevap() {
    QFETCH(QString, yordam);
    QFETCH(QString, cevap);
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    k.resize(700, 600);
    k.show();
    QVERIFY(bekleYanitlar());  // the first reads, which draw the rows again
    QTRY_COMPARE(satirlar(&k), (QStringList{"F1", "F2"}));
    yanit(yordam.toUtf8().constData(), cevap.toUtf8().constData());
    liste(3);
    if (yordam == QLatin1String("isletme_profili_sil")) {
      const auto evet = onayla();
      tikla(dugme(&k, QStringLiteral("sil")));
      QTRY_VERIFY(evet->yapildi());
    } else if (yordam == QLatin1String("isletme_kurye_ayari")) {
      tikla(k.findChild<QCheckBox *>(QStringLiteral("kurye")));
    } else {
      tikla(dugme(&k, QStringLiteral("ekle")));
      tikla(dugme(&k, QStringLiteral("olustur")));
    }
    QTRY_COMPARE(satirlar(&k), (QStringList{"F1", "F2", "F3"}));
    QVERIFY(k.hata().isEmpty());
  }

  // A failed first read shows only its text.
  void okunamadi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"isletme_profillerim","hata":{"message":"PROFIL: Hesap okunamadı "}})"));
    IsletmeProfilleriKutusu k(QStringLiteral("F1"));
    QTRY_COMPARE(k.hata(), QStringLiteral("Hesap okunamadı"));
    QVERIFY(bekleYanitlar());
    QCoreApplication::processEvents();
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("ayarKarti")));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("hata"))->text(), k.hata());
  }
};

QTEST_MAIN(TstIsletmeProfilleri)
#include "tst_isletme_profilleri.moc"
