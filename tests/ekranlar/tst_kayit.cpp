// The registration screen: its pure rules as tables of cases, and whole
// submissions against the stand-in, with the gate beneath it.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "cizim_denetimi.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/kayit_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "zemvar/oturum.h"

namespace {
// Tests the registration screen at two levels. Table-driven cases call the pure functions
// telefonBicimi and denetle directly, while the other tests open the real application window,
// reach the screen through the sign-in screen's button, fill it in and submit it to a scripted
// backend. That backend is set up once from kayitSenaryosu and keeps its accounts between tests,
// so the submission tests depend on their declared order. Each test builds its own window, and
// cleanup destroys it again. The constant below is the upper limit in milliseconds for awaiting
// the outcome of a submission; a wait ends as soon as its condition holds.
const int kKayitBekle = 20000;

// Builds on the demo scenario and overrides three answers: account creation, business registration
// and agency registration. The F-777 given here is what the submission tests later look for in the
// result text.
Json kayitSenaryosu() {
  Json s = BaslangicOrtami::demoSenaryosu();
  // A sign-up call adds a user from the request's eposta and sifre fields. For an address that
  // already exists the answer is still status 200, with tamam false and the code EPOSTA_VAR, so
  // the refusal is in the body and not in the HTTP status.
  s["fonksiyonlar"]["giris"] = Json::array(
      {{{"arguman", {{"is", "kayit"}}},
        {"cevap", {{"tamam", true}}},
        {"kullanici_ekle",
         {{"email", "eposta"},
          {"sifre", "sifre"},
          {"varsa",
           {{"durum", 200},
            {"cevap", {{"tamam", false}, {"kod", "EPOSTA_VAR"}, {"mesaj", "Bu e-posta kayıtlı."}}}}}}}}});
  s["rpc"]["firma_kaydi_olustur"] = {{"cevap", {{"firmaNo", "F-777"}}}};
  // The message carries a code before the colon. kurumHatasiKodsuz expects the screen to show only
  // the sentence after it.
  s["rpc"]["araci_kaydi_olustur"] = {
      {"hata", {{"code", "P0001"}, {"message", "KURUM_VAR: Bu kurum zaten kayıtlı."}}}};
  // The demo declares the agency registration over its records; this test's
  // fixed refusal takes its place.
  if (s.contains("yordamlar")) s["yordamlar"].erase("araci_kaydi_olustur");
  return s;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. initTestCase runs before them, cleanup after
// each test row, and cleanupTestCase at the end, wherever they stand in the class.
class TstKayit : public QObject {
  Q_OBJECT
  BaslangicOrtami ortam;
  // Declared after ortam, so it is destroyed first and the window never outlives the environment
  // it runs in.
  std::unique_ptr<YoneticiUygulamasi> kok_;

  // Opens a fresh window and goes to the registration screen the way a user does. Returns null
  // when the window shows no sign-in screen, for instance because a session is still open, or when
  // the click led to some other screen. The pointer is borrowed and must not be used after kok_ is
  // reset.
  KayitEkrani *kayitAc() {
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
    auto *g = kok_->girisEkrani();
    if (!g) return nullptr;
    QTest::mouseClick(g->findChild<QPushButton *>("kayitOl"), Qt::LeftButton);
    return qobject_cast<KayitEkrani *>(kok_->gezgin()->currentWidget());
  }

  // Fills the inputs but leaves the terms box to the caller. Names and e-mail carry surrounding
  // spaces on purpose, so that a test can tell what was typed from what is sent. Phone and tax
  // number are typed key by key, because setText does not emit textEdited and would bypass
  // anything that reacts to typing: 0532-123 45 67 must end as 0532 123 45 67, and 10000x000146 as
  // 10000000146.
  void doldur(KayitEkrani *k, const QString &eposta, const QString &sifre) {
    k->findChild<QLineEdit *>("adSoyad")->setText(QStringLiteral("  Ayşe Yılmaz "));
    auto *tel = k->findChild<QLineEdit *>("telefon");
    QTest::keyClicks(tel, QStringLiteral("0532-123 45 67"));
    k->findChild<QLineEdit *>("eposta")->setText(QStringLiteral(" ") + eposta + QStringLiteral(" "));
    k->findChild<QLineEdit *>("sifre")->setText(sifre);
    k->findChild<QLineEdit *>("firmaAdi")->setText(QStringLiteral(" Ayşe Kafe "));
    QTest::keyClicks(k->findChild<QLineEdit *>("vergiNo"), QStringLiteral("10000x000146"));
  }

 private Q_SLOTS:
  // The expected grouping is 4-3-2-2 digits, with no trailing space after a group that is only
  // just complete.
  void telefonBicimi_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("cikti");
    QTest::newRow("tam") << "05321234567"
                         << "0532 123 45 67";
    QTest::newRow("yedi") << "0532123"
                          << "0532 123";
    QTest::newRow("isaretli") << "(0532) 123-45-67"
                              << "0532 123 45 67";
    // A country code is not recognised, only cut: the 12 digits lose their last one, 7, and the
    // remaining 11 are grouped as 9053 212 34 56. denetle is what refuses the result, since it
    // does not start with 05.
    QTest::newRow("ulke kodu") << "905321234567"
                               << "9053 212 34 56";
    QTest::newRow("harf") << "abc"
                          << "";
    QTest::newRow("uc") << "053"
                        << "053";
    QTest::newRow("bes") << "05321"
                         << "0532 1";
  }
  void telefonBicimi() {
    QFETCH(QString, girdi);
    QFETCH(QString, cikti);
    QCOMPARE(kayit_ekrani::telefonBicimi(girdi), cikti);
  }

  // Each row changes at most one field of a valid form, and an empty hata means the form is
  // accepted.
  void denetle_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("degisen");  // field=value
    QTest::addColumn<QString>("hata");
    QTest::newRow("gecerli") << "firma"
                             << ""
                             << "";
    // The check digits work out: for 10000000146 the odd places among the first nine sum to 2, 2 ×
    // 7 − 0 = 14 gives the tenth digit 4, and the first ten digits sum to 6, the eleventh. For
    // 12345678901 in the next row, 25 × 7 − 20 = 155 calls for a 5 where a 0 stands.
    QTest::newRow("11 haneli vergi") << "firma"
                                     << "vergiNo=10000000146"
                                     << "";
    QTest::newRow("TC kontrol hanesi yanlış")
        << "firma"
        << "vergiNo=12345678901"
        << "TC kimlik numarası geçerli değil; rakamlarını kontrol edin.";
    // Three spaces count as empty, so the name is judged after trimming.
    QTest::newRow("ad bos") << "firma"
                            << "adSoyad=   "
                            << "Ad soyad ve firma adı zorunlu.";
    QTest::newRow("kurum adi bos") << "araci"
                                   << "firmaAdi="
                                   << "Ad soyad ve kurum adı zorunlu.";
    // Eleven digits, so the length is right; the row fails only on its 90 prefix.
    QTest::newRow("ulke kodlu telefon") << "firma"
                                        << "telefon=9053 212 34 56"
                                        << "Telefon numarası 05 ile başlayan 11 haneli olmalı.";
    QTest::newRow("kisa telefon") << "firma"
                                  << "telefon=0532 123"
                                  << "Telefon numarası 05 ile başlayan 11 haneli olmalı.";
    QTest::newRow("eposta noktasiz") << "firma"
                                     << "eposta=a@b"
                                     << "Geçerli bir e-posta girin.";
    QTest::newRow("eposta iki at") << "firma"
                                   << "eposta=a@@b.c"
                                   << "Geçerli bir e-posta girin.";
    QTest::newRow("eposta bosluklu") << "firma"
                                     << "eposta=a b@c.d"
                                     << "Geçerli bir e-posta girin.";
    QTest::newRow("vergi 9") << "firma"
                             << "vergiNo=123456789"
                             << "Vergi numarası 10 haneli olmalı (şahıs işletmesinde 11 haneli TC no).";
    QTest::newRow("sifre 5") << "firma"
                             << "sifre=12345"
                             << "Şifre en az 6 karakter olmalı.";
    // Spaces count in a password. Trimmed, this one would have four characters and be refused.
    QTest::newRow("sifre bosluklu 6") << "firma"
                                      << "sifre= 1234 "
                                      << "";
  }
  // Starts from a form that passes as it stands, including an e-mail padded with spaces and a
  // ten-digit tax number, then applies the row's single change.
  void denetle() {
    QFETCH(QString, tur);
    QFETCH(QString, degisen);
    QFETCH(QString, hata);
    kayit_ekrani::Form f;
    f.tur = tur;
    f.adSoyad = "Ayşe Yılmaz";
    f.telefon = "0532 123 45 67";
    f.eposta = " ayse@ornek.com ";
    f.sifre = "gizli1";
    f.firmaAdi = "Ayşe Kafe";
    f.vergiNo = "1234567890";
    if (!degisen.isEmpty()) {
      // Splits at the first equals sign and keeps the rest as the value, so "firmaAdi=" sets an
      // empty name. A field name that matches none of the lines below changes nothing, and the row
      // would then test the valid form; a new field needs its own line here.
      const QString ad = degisen.section('=', 0, 0), deger = degisen.section('=', 1);
      if (ad == "adSoyad") f.adSoyad = deger;
      if (ad == "firmaAdi") f.firmaAdi = deger;
      if (ad == "telefon") f.telefon = deger;
      if (ad == "eposta") f.eposta = deger;
      if (ad == "vergiNo") f.vergiNo = deger;
      if (ad == "sifre") f.sifre = deger;
    }
    QCOMPARE(kayit_ekrani::denetle(f), hata);
  }

  void initTestCase() { ortam.kur(kayitSenaryosu()); }

  // The window goes before the environment's cikis call, so no screen is left to react to it. The
  // next kayitAc needs the sign-in screen to come up again.
  void cleanup() {
    kok_.reset();
    ortam.cikis();
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The screen as drawn at the two window sizes, for a business and for an
  // agency: no text cut (the agency card's title and its line beneath), and
  // the fields of a row each at its share of the row.
  void cizilir_data() {
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<bool>("araci");
    // Two sizes by two kinds give four rows, named like "1280×720 kurum".
    for (const QSize b : {QSize(1600, 900), QSize(1280, 720)})
      for (const bool araci : {false, true})
        QTest::newRow(qPrintable(QStringLiteral("%1×%2 %3")
                                     .arg(b.width())
                                     .arg(b.height())
                                     .arg(araci ? QStringLiteral("kurum") : QStringLiteral("işyeri"))))
            << b << araci;
  }
  void cizilir() {
    QFETCH(QSize, boyut);
    QFETCH(bool, araci);
    KayitEkrani *k = kayitAc();
    QVERIFY(k);
    kok_->resize(boyut);
    // The layout has to settle after the resize, and again after the switch to the agency form, or
    // the drawing check would measure positions that are still changing.
    QVERIFY(cizim_denetimi::duzenOturdu(kok_.get()));
    if (araci) {
      QTest::mouseClick(k->findChild<QPushButton *>("araciKarti"), Qt::LeftButton);
      QVERIFY(cizim_denetimi::duzenOturdu(kok_.get()));
      QCOMPARE(k->findChild<QPushButton *>("gonder")->text(), QStringLiteral("Kurumu aç"));
    } else {
      QVERIFY(k->findChild<QPushButton *>("araciKarti")->isVisible());
    }
    QVERIFY(k->findChild<QLineEdit *>("firmaAdi")->isVisible());
    const QStringList bulgular = cizim_denetimi::denetle(kok_.get());
    // The findings are joined into the failure message, one per line.
    QVERIFY2(bulgular.isEmpty(), qPrintable(bulgular.join(QLatin1Char('\n'))));
  }

  void isyeriKaydi() {
    KayitEkrani *k = kayitAc();
    QVERIFY(k);
    QCOMPARE(kok_->gezgin()->rotaSayisi(), 1);
    auto *gonder = k->findChild<QPushButton *>("gonder");
    QCOMPARE(gonder->text(), QStringLiteral("Kayıt ol"));
    QVERIFY(!gonder->isEnabled());
    doldur(k, QStringLiteral("ayse@ornek.com"), QStringLiteral("gizli1"));
    QCOMPARE(k->findChild<QLineEdit *>("telefon")->text(), QStringLiteral("0532 123 45 67"));
    QCOMPARE(k->findChild<QLineEdit *>("vergiNo")->text(), QStringLiteral("10000000146"));
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QVERIFY(gonder->isEnabled());

    // What the home beneath shows while the submission runs.
    QSet<QString> gorulen;
    // The listeners below write to these locals by reference, and kayitSuruyor outlives the test.
    // baglam is declared after both containers, so it is destroyed before them and cuts the
    // connections while they still exist.
    QList<bool> suruyor;
    QObject baglam;  // the listeners end with this test
    connect(&kayit_ekrani::kayitSuruyor(), &GozlenenMantik::degisti, &baglam, [&](bool d) { suruyor << d; });
    QTimer izci;
    // Samples the gate's view every 5 ms, but only while the submission flag is up.
    connect(&izci, &QTimer::timeout, &baglam, [&] {
      if (kayit_ekrani::kayitSuruyor().deger())
        if (auto *kapi = kok_->oturumKapisi()) gorulen.insert(kapi->gorunum());
    });
    izci.start(5);
    QTest::mouseClick(gonder, Qt::LeftButton);
    // The click is handled synchronously, so the busy text is already there before the event loop
    // runs again; the result needs the waiting check that follows.
    QCOMPARE(gonder->text(), QStringLiteral("Kaydediliyor..."));
    QTRY_VERIFY_WITH_TIMEOUT(!k->sonucMetni().isEmpty(), kKayitBekle);
    izci.stop();
    QCOMPARE(k->sonucMetni(), QStringLiteral("Kaydınız alındı, yönetici onayı bekleniyor. Firma No: F-777. "
                                             "E-postanıza doğrulama bağlantısı gönderildi."));
    // Exactly one rise and one fall; a flag left up or raised twice would fail here.
    QCOMPARE(suruyor, (QList<bool>{true, false}));
    // An empty set is accepted, because a submission may finish between two samples or without a
    // gate present. If anything was seen, it must be the progress view alone.
    QVERIFY(gorulen.isEmpty() || gorulen == QSet<QString>{QStringLiteral("ilerleme")});
    QVERIFY(!Oturum::acik());
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kKayitBekle);
    // This test does not clear the request log, so the count of one also requires that no earlier
    // test has sent a business registration.
    const Json istek = ortam.arka().isteklerYolu("/rpc/firma_kaydi_olustur");
    QCOMPARE(istek.size(), size_t(1));
    // Values travel normalised: the phone without its spaces, the names and e-mail trimmed.
    QCOMPARE(istek[0]["govde"], Json({{"telefon", "05321234567"},
                                      {"vergi_no", "10000000146"},
                                      {"ad_soyad", "Ayşe Yılmaz"},
                                      {"eposta", "ayse@ornek.com"},
                                      {"firma_adi", "Ayşe Kafe"}}));
    // None of the gate's checks ran during the short sign-in.
    QCOMPARE(ortam.arka().isteklerYolu("/rpc/cihaz_giris").size(), size_t(0));

    // Back to the sign-in screen.
    QTest::mouseClick(k->findChild<QPushButton *>("girisEkraninaDon"), Qt::LeftButton);
    QCOMPARE(kok_->gezgin()->rotaSayisi(), 0);
  }

  // Needs isyeriKaydi to have run first with the same address and password. The existing account
  // is then no obstacle and the registration goes through, but the sentence about a verification
  // mail is absent from the result.
  void varOlanHesapAyniSifre() {
    ortam.arka().istekleriTemizle();
    KayitEkrani *k = kayitAc();
    doldur(k, QStringLiteral("ayse@ornek.com"), QStringLiteral("gizli1"));
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QTest::mouseClick(k->findChild<QPushButton *>("gonder"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!k->sonucMetni().isEmpty(), kKayitBekle);
    QCOMPARE(k->sonucMetni(), QStringLiteral("Kaydınız alındı, yönetici onayı bekleniyor. Firma No: F-777."));
    QVERIFY(!Oturum::acik());
  }

  // The same address with another password must stop before the registration call. The message
  // does not say outright that the account exists, and the form keeps its raw text, spaces
  // included.
  void varOlanHesapBaskaSifre() {
    ortam.arka().istekleriTemizle();
    KayitEkrani *k = kayitAc();
    doldur(k, QStringLiteral("ayse@ornek.com"), QStringLiteral("baskaSifre"));
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QTest::mouseClick(k->findChild<QPushButton *>("gonder"), Qt::LeftButton);
    // Waits for both conditions, so the checks below run only after the submission has ended and
    // its error is shown.
    QTRY_VERIFY_WITH_TIMEOUT(!k->mesgul() && !k->hataMetni().isEmpty(), kKayitBekle);
    QCOMPARE(k->hataMetni(), QStringLiteral("Bu bilgilerle kayıt yapılamadı. Bilgilerinizi kontrol edin; "
                                            "hesabınız varsa giriş yapın ya da destekle iletişime geçin."));
    QCOMPARE(ortam.arka().isteklerYolu("/rpc/firma_kaydi_olustur").size(), size_t(0));
    QVERIFY(k->sonucMetni().isEmpty());
    QCOMPARE(k->findChild<QLineEdit *>("firmaAdi")->text(), QStringLiteral(" Ayşe Kafe "));
    QVERIFY(!kayit_ekrani::kayitSuruyor().deger());
  }

  // Covers the agency form and a refusal from the backend. It uses an address of its own, so the
  // account step is not refused and the registration call is reached.
  void kurumHatasiKodsuz() {
    KayitEkrani *k = kayitAc();
    QTest::mouseClick(k->findChild<QPushButton *>("araciKarti"), Qt::LeftButton);
    QCOMPARE(k->tur(), QStringLiteral("araci"));
    // The agency card disappears once that kind is chosen; the way back is isyeriKarti, used at
    // the end of this test.
    QVERIFY(!k->findChild<QPushButton *>("araciKarti")->isVisible());
    QCOMPARE(k->findChild<QPushButton *>("gonder")->text(), QStringLiteral("Kurumu aç"));
    doldur(k, QStringLiteral("kurum@ornek.com"), QStringLiteral("gizli1"));
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QTest::mouseClick(k->findChild<QPushButton *>("gonder"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!k->mesgul() && !k->hataMetni().isEmpty(), kKayitBekle);
    QCOMPARE(k->hataMetni(), QStringLiteral("Bu kurum zaten kayıtlı."));
    QVERIFY(!Oturum::acik());
    // The kind switches back; the inputs keep their text.
    QTest::mouseClick(k->findChild<QPushButton *>("isyeriKarti"), Qt::LeftButton);
    QCOMPARE(k->tur(), QStringLiteral("firma"));
    QCOMPARE(k->findChild<QLineEdit *>("eposta")->text(), QStringLiteral(" kurum@ornek.com "));
  }

  // The button can be pressed with a five-character password, so its enabled state does not mean
  // the form is valid. The error is there right after the click, without waiting for an answer.
  void gecersizFormHicbirSeyGondermez() {
    ortam.arka().istekleriTemizle();
    KayitEkrani *k = kayitAc();
    doldur(k, QStringLiteral("ayse@ornek.com"), QStringLiteral("12345"));
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QTest::mouseClick(k->findChild<QPushButton *>("gonder"), Qt::LeftButton);
    QCOMPARE(k->hataMetni(), QStringLiteral("Şifre en az 6 karakter olmalı."));
    // Waits before counting, so that a request sent late would still be noticed.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.arka().isteklerYolu("/functions/v1/giris").size(), size_t(0));
    QVERIFY(!kayit_ekrani::kayitSuruyor().deger());
  }

  // A wrong tax number is named under its field as it is typed, and a
  // submission with it sends nothing and keeps what was typed.
  void yanlisVergiNoAlanindaAdlandirilir_data() {
    QTest::addColumn<QString>("vergiNo");
    QTest::addColumn<QString>("mesaj");
    const QString uzunluk =
        QStringLiteral("Vergi numarası 10 haneli olmalı (şahıs işletmesinde 11 haneli TC no).");
    const QString tc = QStringLiteral("TC kimlik numarası geçerli değil; rakamlarını kontrol edin.");
    QTest::newRow("dokuz hane") << "123456789" << uzunluk;
    QTest::newRow("TC kontrol haneleri yanlış") << "12345678901" << tc;
    QTest::newRow("TC sıfırla başlar") << "01000000146" << tc;
  }
  // The same text is expected twice: under the field while typing, and as the form's error after
  // the click.
  void yanlisVergiNoAlanindaAdlandirilir() {
    QFETCH(QString, vergiNo);
    QFETCH(QString, mesaj);
    ortam.arka().istekleriTemizle();
    KayitEkrani *k = kayitAc();
    QVERIFY(k);
    doldur(k, QStringLiteral("ayse@ornek.com"), QStringLiteral("gizli1"));
    auto *alan = k->findChild<QLineEdit *>("vergiNo");
    // doldur has already typed a valid number, so it is removed first; otherwise the new digits
    // would be added to it.
    alan->selectAll();
    QTest::keyClick(alan, Qt::Key_Backspace);
    QTest::keyClicks(alan, vergiNo);
    QCOMPARE(AlanDenetimi::mesaj(alan), mesaj);
    QLabel *etiket = AlanDenetimi::hataEtiketi(alan);
    QVERIFY(etiket);
    QVERIFY(etiket->isVisible());
    // Both positions are mapped into the screen's coordinates, since label and field may have
    // different parents and their own y values could not be compared.
    QVERIFY(etiket->mapTo(k, QPoint(0, 0)).y() > alan->mapTo(k, QPoint(0, 0)).y());
    k->findChild<QCheckBox *>("kosullar")->setChecked(true);
    QTest::mouseClick(k->findChild<QPushButton *>("gonder"), Qt::LeftButton);
    QCOMPARE(k->hataMetni(), mesaj);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.arka().isteklerYolu("/functions/v1/giris").size(), size_t(0));
    QCOMPARE(ortam.arka().isteklerYolu("/rpc/firma_kaydi_olustur").size(), size_t(0));
    QCOMPARE(alan->text(), vergiNo);
    QVERIFY(!kayit_ekrani::kayitSuruyor().deger());
  }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstKayit)
#include "tst_kayit.moc"
