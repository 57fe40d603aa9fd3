// The summary page against the stand-in: a shelf shop lands in its
// register, "Özet" leaves it for the day summary, "🧾 Kasaya git ›" goes
// back; a restaurant and a failed profile read keep the placeholder.
#include <QLabel>
#include <QTest>

#include "oturumlu_ortam.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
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

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "isletme_profilim": [
          {"arguman": {"f": "M1"}, "cevap": {"profil": "market"}},
          {"arguman": {"f": "R1"}, "cevap": {"profil": "restoran"}},
          {"arguman": {"f": "X1"}, "hata": {"message": "YETKI: yok"}},
          {"cevap": "liste degil"}],
        "kasa_urunleri": {"cevap": []}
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
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("yukleniyor")));
    QTRY_VERIFY(s.findChild<KasaEkrani *>());
    QCOMPARE(ortam_.cagrilar("isletme_profilim")[0]["govde"]["f"], Json("M1"));
    QTRY_VERIFY(gorunenTus(&s, QStringLiteral("ozetTusu")));
    gorunenTus(&s, QStringLiteral("ozetTusu"))->click();
    QTRY_VERIFY(!s.findChild<KasaEkrani *>());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("gununOzeti")));
    QVERIFY(s.findChild<YerTutucuSayfa *>());
    QTRY_VERIFY(gorunenTus(&s, QStringLiteral("kasayaGit")));
    gorunenTus(&s, QStringLiteral("kasayaGit"))->click();
    QTRY_VERIFY(s.findChild<KasaEkrani *>());
    QCOMPARE(ortam_.cagrilar("isletme_profilim").size(), 1u);  // read once per page
  }

  void digerleri_data() {
    QTest::addColumn<QString>("kod");
    QTest::newRow("restoran") << "R1";
    QTest::newRow("hata") << "X1";
    QTest::newRow("harita-degil") << "Z1";
  }
  void digerleri() {
    QFETCH(QString, kod);
    OzetSayfasi s(Isletme(kod, kod));
    s.show();
    QTRY_VERIFY(s.findChild<YerTutucuSayfa *>());
    QVERIFY(!s.findChild<KasaEkrani *>());
  }
};

QTEST_MAIN(TstOzet)
#include "tst_ozet.moc"
