// The account page against the stand-in: the signed-in e-mail with the
// password form, and sign-out.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "sayfalar/hesabim.h"

using namespace destek;

class TstHesabim : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(
        j(R"({"kullanicilar": [{"id": "u-1", "email": "mudur@t.test", "sifre": "sifre123", "app_metadata": {}}]})"),
        QStringLiteral("mudur@t.test"));
  }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void epostaVeSifreFormu() {
    HesabimSayfasi s(QStringLiteral("F1"));
    s.resize(800, 600);
    s.show();
    QCOMPARE(s.eposta()->text(), QStringLiteral("mudur@t.test"));
    QVERIFY(s.sifre());
    QCOMPARE(s.sifre()->objectName(), QStringLiteral("SifreDegistir"));
    QCOMPARE(s.gunlukKod()->property("isletmeKodu").toString(), QStringLiteral("F1"));
  }

  void epostasizHesap() {
    ortam.cikis();
    HesabimSayfasi s(QStringLiteral("F1"));
    s.show();
    QCOMPARE(s.eposta()->text(), QStringLiteral("-"));
    QVERIFY(!s.sifre());
  }

  void cikisYapar() {
    HesabimSayfasi s(QStringLiteral("F1"));
    s.show();
    QVERIFY(Oturum::acik());
    s.cikisDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!Oturum::acik(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.arka().isteklerYolu(QStringLiteral("/auth/v1/logout")).empty(), 10000);
  }
};

QTEST_MAIN(TstHesabim)
#include "tst_hesabim.moc"
