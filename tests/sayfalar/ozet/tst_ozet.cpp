// The summary page against the stand-in: a shelf shop lands in its register,
// "Özet" leaves it for the day summary, "🧾 Kasaya git ›" goes back; every
// other kind of business gets the pieces of its day.
#include <QLabel>
#include <QTest>

#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kurye_firmasi_ozeti.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/siparis/restoran_kasa.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ozet.h"

using namespace destek;

class TstOzet : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  static KasaTusu *gorunenTus(QWidget *w, const QString &ad) {
    for (KasaTusu *t : w->findChildren<KasaTusu *>(ad))
      if (t->isVisibleTo(w)) return t;
    return nullptr;
  }
  static QString baslik(QWidget *w) {
    for (auto *l : w->findChildren<QLabel *>(QStringLiteral("baslik")))
      if (l->isVisibleTo(w) && l->parentWidget()->objectName() == QLatin1String("sayfaBasligi"))
        return l->text();
    return {};
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "isletme_profilim": [
          {"arguman": {"f": "M1"}, "cevap": {"profil": "market"}},
          {"arguman": {"f": "E1"}, "cevap": {"profil": "eczane"}},
          {"arguman": {"f": "K1"}, "cevap": {"profil": "kurye_firma"}},
          {"arguman": {"f": "C1"}, "cevap": {"profil": "kafe", "kurye": false}},
          {"arguman": {"f": "N1"}, "cevap": {"profil": "nakliye"}},
          {"arguman": {"f": "L1"}, "cevap": {"profil": "kiralama"}},
          {"arguman": {"f": "B1"}, "cevap": {"profil": ""}},
          {"arguman": {"f": "Y1"}, "cevap": {"kurye": true}},
          {"arguman": {"f": "X1"}, "hata": {"message": "YETKI: yok"}},
          {"cevap": "liste degil"}],
        "kasa_urunleri": {"cevap": []},
        "acik_mudur_vardiyalari": {"cevap": []}
      }
    })"),
               QStringLiteral("kasa@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void rafDukkani() {
    OzetSayfasi s(Isletme(QStringLiteral("M1"), QStringLiteral("Market")));
    s.resize(1000, 700);
    s.show();
    QVERIFY(s.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly));
    QTRY_VERIFY(s.findChild<KasaEkrani *>());
    QCOMPARE(ortam_.cagrilar("isletme_profilim")[0]["govde"]["f"], Json("M1"));
    QTRY_VERIFY(gorunenTus(&s, QStringLiteral("ozetTusu")));
    gorunenTus(&s, QStringLiteral("ozetTusu"))->click();
    QTRY_VERIFY(!s.findChild<KasaEkrani *>());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("gununOzeti")));
    QTRY_COMPARE(baslik(&s),
                 QStringLiteral("Günün özeti"));  // placed widgets show on the next pass of the loop
    QVERIFY(s.findChild<IsletmeGostergesi *>());
    QVERIFY(s.findChild<AcikVardiyalar *>(QStringLiteral("vardiyaM1")));
    QTRY_VERIFY(gorunenTus(&s, QStringLiteral("kasayaGit")));
    gorunenTus(&s, QStringLiteral("kasayaGit"))->click();
    QTRY_VERIFY(s.findChild<KasaEkrani *>());
    QCOMPARE(ortam_.cagrilar("isletme_profilim").size(), 1u);  // read once per page
  }

  void turler_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("baslik");  // the page header; empty: none
    QTest::addColumn<QString>("parca");   // what the day shows
    QTest::newRow("eczane-kasa") << "E1"
                                 << ""
                                 << "kasa";
    QTest::newRow("kurye-firma") << "K1"
                                 << "Özet"
                                 << "kuryeFirmasi";
    QTest::newRow("diger-tur") << "C1"
                               << "Bugün"
                               << "gosterge";
    QTest::newRow("nakliye") << "N1"
                             << ""
                             << "kuryeOzeti";
    QTest::newRow("kiralama") << "L1"
                              << ""
                              << "kuryeOzeti";
    QTest::newRow("bos-tur") << "B1"
                             << ""
                             << "kuryeOzeti";
    QTest::newRow("tursuz") << "Y1"
                            << ""
                            << "kuryeOzeti";
    QTest::newRow("hata") << "X1"
                          << ""
                          << "kuryeOzeti";
    QTest::newRow("harita-degil") << "Z1"
                                  << ""
                                  << "kuryeOzeti";
  }
  void turler() {
    QFETCH(QString, kod);
    QFETCH(QString, baslik);
    QFETCH(QString, parca);
    OzetSayfasi s(Isletme(kod, kod));
    s.show();
    QTRY_VERIFY(!s.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly));
    QTRY_COMPARE(TstOzet::baslik(&s), baslik);  // placed widgets show on the next pass of the loop
    QCOMPARE(bool(s.findChild<KasaEkrani *>()), parca == QLatin1String("kasa"));
    QVERIFY(!s.findChild<RestoranKasa *>());
    QCOMPARE(bool(s.findChild<KuryeFirmasiOzeti *>()), parca == QLatin1String("kuryeFirmasi"));
    QCOMPARE(bool(s.findChild<IsletmeGostergesi *>()), parca == QLatin1String("gosterge"));
    if (parca != QLatin1String("kasa")) {
      QCOMPARE(bool(s.findChild<YerTutucuSayfa *>()), parca == QLatin1String("kuryeOzeti"));
      QVERIFY(s.findChild<VergiTakvimi *>());
      QVERIFY(s.findChild<AcikVardiyalar *>(QStringLiteral("vardiya") + kod));
    }
  }
};

QTEST_MAIN(TstOzet)
#include "tst_ozet.moc"
