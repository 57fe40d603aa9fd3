// The password change form against the stand-in's sign-in function.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "isletme_ayar/sifre_degistir.h"
#include "oturumlu_ortam.h"

using destek::j;

// Drives the form as a user would, by clicks and key presses, and checks two sides: the message,
// kept as an optional pair whose bool is true for an error, and the requests that reached the
// sign-in function. The old password typed in a test selects the server's answer. Each test
// creates its own form, so no input carries over from one to the next.
class TstSifre : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // The recorded requests to the sign-in function's path; an empty list proves that a refusal was
  // decided in the form.
  Json gonderilenler() { return ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/giris")); }

 private Q_SLOTS:
  void initTestCase() {
    // "eski-sifre" succeeds and "cokmus" gives a bare HTTP 500. The last entry names no old
    // password and so covers other values, such as "yanlis".
    ortam_.kur(j(R"({"fonksiyonlar": {"giris": [
      {"arguman": {"is": "sifre_degistir", "eski": "eski-sifre"}, "cevap": {"tamam": true}},
      {"arguman": {"is": "sifre_degistir", "eski": "cokmus"}, "durum": 500, "cevap": {}},
      {"arguman": {"is": "sifre_degistir"}, "durum": 400, "cevap": {"kod": "SIFRE", "mesaj": "Şu anki şifreniz yanlış."}}
    ]}})"));
  }
  void init() { ortam_.sifirla(); }

  void yereldeReddedilir_data() {
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("tekrar");
    QTest::addColumn<QString>("mesaj");
    // "12345" with an empty repeat breaks both rules, and the expected text is that of the length:
    // it is tested before equality. "123456" has exactly the six characters needed, so the next
    // rows reach the comparison.
    QTest::newRow("bes karakter") << "12345"
                                  << ""
                                  << "Yeni şifre en az 6 karakter olmalı.";
    QTest::newRow("tekrar bos") << "123456"
                                << ""
                                << "Yeni şifreler aynı değil.";
    QTest::newRow("tekrar farkli") << "123456"
                                   << "123457"
                                   << "Yeni şifreler aynı değil.";
  }
  void yereldeReddedilir() {
    QFETCH(QString, yeni);
    QFETCH(QString, tekrar);
    QFETCH(QString, mesaj);
    SifreDegistir f(QStringLiteral("a@b.c"));
    f.show();
    QTest::mouseClick(f.acDugmesi(), Qt::LeftButton);
    QTest::keyClicks(f.eski(), QStringLiteral("eski-sifre"));
    QTest::keyClicks(f.yeni(), yeni);
    QTest::keyClicks(f.tekrar(), tekrar);
    QTest::mouseClick(f.degistir(), Qt::LeftButton);
    QCOMPARE(f.mesaj(), (std::optional<std::pair<bool, QString>>({true, mesaj})));
    // Lets outstanding replies finish before counting; a request sent by mistake would otherwise
    // be missed.
    QVERIFY(bekleYanitlar());
    QCOMPARE(gonderilenler().size(), 0u);
  }

  void dugmeDurumu() {
    SifreDegistir f(QStringLiteral("a@b.c"));
    f.show();
    QVERIFY(!f.acik());
    QTest::mouseClick(f.acDugmesi(), Qt::LeftButton);
    QVERIFY(!f.degistir()->isEnabled());
    QTest::keyClicks(f.yeni(), QStringLiteral("123456"));
    QTest::keyClicks(f.tekrar(), QStringLiteral("123456"));
    QVERIFY(!f.degistir()->isEnabled());  // the current password is empty
    // One character is enough for the current password: its length is not checked, just that it is
    // there.
    QTest::keyClicks(f.eski(), QStringLiteral("x"));
    QVERIFY(f.degistir()->isEnabled());
    QCOMPARE(f.yeni()->echoMode(), QLineEdit::Password);
    // The one checkbox uncovers the old and the new password together.
    f.goster()->click();
    QCOMPARE(f.yeni()->echoMode(), QLineEdit::Normal);
    QCOMPARE(f.eski()->echoMode(), QLineEdit::Normal);
  }

  void degisir() {
    SifreDegistir f(QStringLiteral("a@b.c"));
    f.show();
    QTest::mouseClick(f.acDugmesi(), Qt::LeftButton);
    QTest::keyClicks(f.eski(), QStringLiteral("eski-sifre"));
    // Seven characters with the blanks, five without. The change succeeds and the payload below
    // holds both blanks, so the password is neither trimmed for the length rule nor for sending.
    QTest::keyClicks(f.yeni(), QStringLiteral(" yeni1 "));
    QTest::keyClicks(f.tekrar(), QStringLiteral(" yeni1 "));
    QTest::mouseClick(f.degistir(), Qt::LeftButton);
    // While the change runs the button reads "…" and cannot be pressed.
    QCOMPARE(f.degistir()->text(), QStringLiteral("…"));
    QVERIFY(!f.degistir()->isEnabled());
    QTRY_COMPARE(f.mesaj(),
                 (std::optional<std::pair<bool, QString>>({false, QStringLiteral("Şifreniz değişti.")})));
    // Success empties all three inputs, in contrast to a failure, which keeps them.
    QVERIFY(f.eski()->text().isEmpty() && f.yeni()->text().isEmpty() && f.tekrar()->text().isEmpty());
    const Json g = gonderilenler();
    QCOMPARE(g.size(), 1u);
    QCOMPARE(g[0]["govde"],
             j(R"({"is": "sifre_degistir", "eposta": "a@b.c", "eski": "eski-sifre", "yeni": " yeni1 "})"));
  }

  // A 400 with a mesaj shows the server's own words. The 500 has an empty body, so the text is
  // made from the status code.
  void hatalar_data() {
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("reddedildi") << "yanlis"
                                << "Şu anki şifreniz yanlış.";
    QTest::newRow("sunucu") << "cokmus"
                            << "Sunucu hatası (HTTP 500), yeniden deneyin.";
  }
  void hatalar() {
    QFETCH(QString, eski);
    QFETCH(QString, mesaj);
    SifreDegistir f(QStringLiteral("a@b.c"));
    f.show();
    QTest::mouseClick(f.acDugmesi(), Qt::LeftButton);
    QTest::keyClicks(f.eski(), eski);
    QTest::keyClicks(f.yeni(), QStringLiteral("123456"));
    QTest::keyClicks(f.tekrar(), QStringLiteral("123456"));
    QTest::mouseClick(f.degistir(), Qt::LeftButton);
    // Waits for any message first and compares afterwards, so a wrong text is reported as a
    // difference and not as a timeout.
    QTRY_VERIFY(f.mesaj().has_value());
    QCOMPARE(*f.mesaj(), (std::pair<bool, QString>(true, mesaj)));
    // The inputs stay; closing keeps them and drops the message.
    QCOMPARE(f.eski()->text(), eski);
    QVERIFY(f.degistir()->isEnabled());
    QTest::mouseClick(f.kapat(), Qt::LeftButton);
    QVERIFY(!f.acik());
    QTest::mouseClick(f.acDugmesi(), Qt::LeftButton);
    // Closing dropped the message, so the reopened form starts without the old error although the
    // passwords are still filled in.
    QVERIFY(!f.mesaj().has_value());
    QCOMPARE(f.yeni()->text(), QStringLiteral("123456"));
  }
};

QTEST_MAIN(TstSifre)
#include "tst_sifre.moc"
