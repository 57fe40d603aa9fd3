// The account page against the stand-in: the signed-in e-mail with the
// password form, and sign-out.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ortak/ekip/vardiya_mudurleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/hesabim.h"

using namespace destek;

// One environment serves the class, and each test builds its page on the stack, so the page is
// gone before cleanup ends the environment's round.
class TstHesabim : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(
        j(R"({"kullanicilar": [{"id": "u-1", "email": "mudur@t.test", "sifre": "sifre123", "app_metadata": {}}]})"),
        QStringLiteral("mudur@t.test"));
  }
  // epostasizHesap signs out and cikisYapar, which runs after it, expects an open session, so the
  // session has to be restored between the two.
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

  // The person's own daily code: here a manager's, read once.
  void gunlukKodum() {
    // The answer is tied to the business F1, the code the page is built with.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "mudur_gun_kodum"},
                                  {"arguman", {{"f", "F1"}}},
                                  {"cevap", {{"kod", "246810"}, {"bitis", 0}, {"firmaAdi", "Deneme"}}}});
    HesabimSayfasi s(QStringLiteral("F1"));
    s.resize(800, 600);
    s.show();
    // The accessor gives a general widget; the cast is null if the page put another kind of widget
    // there.
    auto *k = qobject_cast<GunlukKodum *>(s.gunlukKod());
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT(k->kodYaniti().has_value(), 30000);
    QVERIFY(k->isVisibleTo(&s));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("kod"))->text(), QStringLiteral("246810"));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("Günlük müdür kodum · Deneme"));
  }

  void epostasizHesap() {
    // Signed out before the page is built, so it finds no e-mail: a dash stands in its place and
    // the password form is not made.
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
    // The end of the local session and the request to the server are waited for separately, since
    // one does not prove the other.
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.arka().isteklerYolu(QStringLiteral("/auth/v1/logout")).empty(), 10000);
  }
};

QTEST_MAIN(TstHesabim)
#include "tst_hesabim.moc"
