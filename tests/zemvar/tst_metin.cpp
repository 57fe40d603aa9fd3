/*
 * Checks the Turkish text helpers in the metin namespace: suffixes after a time or number, CSV
 * cells, case mapping and system-dependent wording. Most checks are tables: a data slot fills
 * rows, and its namesake fetches one row, calls the helper and compares the result exactly. The
 * name from sistemAdi feeds tarayiciGereksinimi and sistemAyarYolu, so their tests also compare
 * the call without a system against one given metin::sistemAdi(). The tests share no state and
 * need no order.
 */
#include <QSysInfo>
#include <QTest>

#include "zemvar/metin.h"

// Qt Test finds the private slots through the meta-object, so Q_OBJECT must stay. A slot ending in
// _data runs before its namesake, which then runs once per row; column names and types must match
// the QFETCH lines.
class MetinTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The suffix follows the number as it is read aloud.
  void ayrilmaEki_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("ek");
    QTest::newRow("beş") << "06:05"
                         << "'ten";
    // On the hour the minutes are not read, so the hour decides: 06:00 ends in altı and takes
    // 'dan, where 06:05 ends in beş and takes 'ten.
    QTest::newRow("tam saat altı") << "06:00"
                                   << "'dan";
    QTest::newRow("otuz") << "14:30"
                          << "'dan";
    // The vowel follows the last vowel of the spoken number, and t replaces d after a voiceless
    // consonant. Kırk has a back vowel and ends in k, giving 'tan; elli has front vowels and ends
    // in one, giving 'den.
    QTest::newRow("kırk") << "09:40"
                          << "'tan";
    QTest::newRow("elli") << "10:50"
                          << "'den";
    QTest::newRow("yirmi") << "08:20"
                           << "'den";
    QTest::newRow("on") << "08:10"
                        << "'dan";
    QTest::newRow("dokuz") << "12:09"
                           << "'dan";
    QTest::newRow("üç") << "23:03"
                        << "'ten";
    QTest::newRow("tam saat on iki") << "12:00"
                                     << "'den";
    QTest::newRow("gece yarısı") << "00:00"
                                 << "'dan";
    // The time at the end counts, not the day in front: 7 would be yedi and give 'den.
    QTest::newRow("tarihle") << "7 Mar 12:05"
                             << "'ten";
    QTest::newRow("sayı dört") << "4"
                               << "'ten";
    QTest::newRow("sayı altmış") << "60"
                                 << "'tan";
    // A round hundred ends in yüz. Reading just its last two digits would give sıfır and 'dan.
    QTest::newRow("yüz") << "100"
                         << "'den";
    QTest::newRow("sayı yok") << ""
                              << "'den";
  }
  void ayrilmaEki() {
    QFETCH(QString, metin);
    QFETCH(QString, ek);
    QCOMPARE(metin::ayrilmaEki(metin), ek);
  }

  // A text a spreadsheet would run as a formula gets a leading "'"; numbers do not.
  void csvMetinHucresi_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("cikti");
    QTest::newRow("eşittir") << "=SUM(A1:A9)"
                             << "'=SUM(A1:A9)";
    QTest::newRow("artı") << "+1+2"
                          << "'+1+2";
    // A sign alone does not decide: -A1 gets the quote, while -12,50 below is a number and must
    // stay one.
    QTest::newRow("eksi metin") << "-A1"
                                << "'-A1";
    QTest::newRow("at") << "@ad"
                        << "'@ad";
    // A leading tab also calls for the quote, even with a digit after it.
    QTest::newRow("sekme") << "\t1"
                           << "'\t1";
    QTest::newRow("eksi sayı") << "-12,50"
                               << "-12,50";
    QTest::newRow("artı sayı") << "+3.5"
                               << "+3.5";
    QTest::newRow("düz") << "Ayran"
                         << "Ayran";
    QTest::newRow("boş") << ""
                         << "";
  }
  void csvMetinHucresi() {
    QFETCH(QString, girdi);
    QFETCH(QString, cikti);
    QCOMPARE(metin::csvMetinHucresi(girdi), cikti);
  }

  void kucukTr_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    // İ must become a single i. The locale-independent Unicode mapping gives i plus a combining
    // dot, two UTF-16 units, which the size comparison in kucukTr also catches.
    QTest::newRow("noktalı İ") << "İSTANBUL"
                               << "istanbul";
    QTest::newRow("noktasız I") << "IŞIK"
                                << "ışık";
    QTest::newRow("karışık") << "DİYARBAKIR"
                             << "diyarbakır";
    QTest::newRow("diğer Türkçe harfler") << "ÇAĞRI ÖZÜ"
                                          << "çağrı özü";
    QTest::newRow("zaten küçük") << "ılık iğne"
                                 << "ılık iğne";
    QTest::newRow("boş") << ""
                         << "";
  }
  void kucukTr() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    const QString sonuc = metin::kucukTr(girdi);
    QCOMPARE(sonuc, beklenen);
    QCOMPARE(sonuc.size(), girdi.size());  // no combining dot slipped in
  }

  void buyukTr_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("i") << "istanbul"
                       << "İSTANBUL";
    QTest::newRow("ı") << "ılık"
                       << "ILIK";
    QTest::newRow("karışık") << "diyarbakır"
                             << "DİYARBAKIR";
    QTest::newRow("diğer Türkçe harfler") << "çağrı özü şen"
                                          << "ÇAĞRI ÖZÜ ŞEN";
    QTest::newRow("zaten büyük") << "IĞDIR İL"
                                 << "IĞDIR İL";
  }
  void buyukTr() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(metin::buyukTr(girdi), beklenen);
  }

  // Passing through the other case must lose nothing: upper case gives IĞDIR İZMİR IĞDIR İZMİR,
  // and lowering that gives ığdır izmir ığdır izmir, the same as lowering the text directly.
  void gidisDonus() {
    const QString s = QStringLiteral("Iğdır İzmir ığdır izmir");
    QCOMPARE(metin::kucukTr(metin::buyukTr(s)), metin::kucukTr(s));
    QCOMPARE(metin::buyukTr(metin::kucukTr(s)), metin::buyukTr(s));
  }

  // The system is named as a person names it, from Qt's kernel and product
  // names; this computer's name follows what Qt reports for it.
  void sistemAdi_data() {
    QTest::addColumn<QString>("cekirdek");
    QTest::addColumn<QString>("urun");
    QTest::addColumn<QString>("ad");
    QTest::newRow("windows") << "winnt"
                             << "windows"
                             << "Windows";
    // A distribution name does not show; the linux kernel decides.
    QTest::newRow("linux, dağıtımla") << "linux"
                                      << "ubuntu"
                                      << "Linux";
    QTest::newRow("linux, debian") << "linux"
                                   << "debian"
                                   << "Linux";
    QTest::newRow("macos") << "darwin"
                           << "macos"
                           << "macOS";
    QTest::newRow("eski macos") << "darwin"
                                << "osx"
                                << "macOS";
    QTest::newRow("darwin yalnız") << "darwin"
                                   << ""
                                   << "macOS";
    // Android comes with the linux kernel, and iOS below with the darwin one, so the product must
    // take precedence over the kernel for these two.
    QTest::newRow("android") << "linux"
                             << "android"
                             << "Android";
    QTest::newRow("ios") << "darwin"
                         << "ios"
                         << "iOS";
    QTest::newRow("freebsd") << "freebsd"
                             << "freebsd"
                             << "FreeBSD";
    // A kernel without a name of its own in the table above is shown with its first letter raised:
    // qnx becomes Qnx.
    QTest::newRow("başka çekirdek") << "qnx"
                                    << ""
                                    << "Qnx";
    // The word unknown must give an empty name, not "Unknown"; callers can then treat it like the
    // empty row below.
    QTest::newRow("bilinmeyen") << "unknown"
                                << "unknown"
                                << "";
    QTest::newRow("boş") << ""
                         << ""
                         << "";
  }
  void sistemAdi() {
    QFETCH(QString, cekirdek);
    QFETCH(QString, urun);
    QFETCH(QString, ad);
    QCOMPARE(metin::sistemAdi(cekirdek, urun), ad);
  }
  // The browser engine a page view needs is the one of the system it runs
  // on: a Linux machine is never told to install Edge WebView2.
  void tarayiciGereksinimi_data() {
    QTest::addColumn<QString>("sistem");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("windows") << "Windows"
                             << "Microsoft Edge WebView2 gerekli (Windows 10 / 11'de genelde yüklü)";
    QTest::newRow("linux") << "Linux"
                           << "Qt WebEngine gerekli";
    QTest::newRow("macos") << "macOS"
                           << "Qt WebEngine gerekli";
    QTest::newRow("bilinmeyen") << ""
                                << "Qt WebEngine gerekli";
  }
  void tarayiciGereksinimi() {
    QFETCH(QString, sistem);
    QFETCH(QString, beklenen);
    QCOMPARE(metin::tarayiciGereksinimi(sistem), beklenen);
    QCOMPARE(metin::tarayiciGereksinimi(), metin::tarayiciGereksinimi(metin::sistemAdi()));
  }
  // Where a setting lies, in the words of the system the program runs on.
  void sistemAyarYolu_data() {
    QTest::addColumn<QString>("sistem");
    // True picks the printer setting and false the microphone; the test turns it into a
    // SistemAyari value.
    QTest::addColumn<bool>("yazici");
    QTest::addColumn<QString>("yol");
    QTest::newRow("windows yazıcı") << "Windows" << true << "Windows Ayarlar › Yazıcılar";
    QTest::newRow("windows mikrofon") << "Windows" << false << "Windows Ayarlar › Gizlilik › Mikrofon";
    QTest::newRow("macos yazıcı") << "macOS" << true << "macOS Sistem Ayarları › Yazıcılar ve Tarayıcılar";
    QTest::newRow("macos mikrofon") << "macOS" << false
                                    << "macOS Sistem Ayarları › Gizlilik ve Güvenlik › Mikrofon";
    QTest::newRow("linux yazıcı") << "Linux" << true << "Linux sistem ayarları › Yazıcılar";
    QTest::newRow("linux mikrofon") << "Linux" << false << "Linux sistem ayarları › Gizlilik › Mikrofon";
    // Without a system name the path starts with the general lower-case words, with no blank left
    // in front.
    QTest::newRow("bilinmeyen") << "" << true << "sistem ayarları › Yazıcılar";
  }
  void sistemAyarYolu() {
    QFETCH(QString, sistem);
    QFETCH(bool, yazici);
    QFETCH(QString, yol);
    const auto ayar = yazici ? metin::SistemAyari::yazicilar : metin::SistemAyari::mikrofon;
    QCOMPARE(metin::sistemAyarYolu(ayar, sistem), yol);
    QCOMPARE(metin::sistemAyarYolu(ayar), metin::sistemAyarYolu(ayar, metin::sistemAdi()));
  }
  // Ties the call without arguments to the two values Qt reports. On Linux the literal is checked
  // too, since a mistake shared by both forms would pass the first comparison.
  void buBilgisayarinSistemi() {
    QCOMPARE(metin::sistemAdi(), metin::sistemAdi(QSysInfo::kernelType(), QSysInfo::productType()));
#ifdef Q_OS_LINUX
    QCOMPARE(metin::sistemAdi(), QStringLiteral("Linux"));
#endif
  }
};

// The generated main uses QCoreApplication, so no display is needed. The class is declared in a
// .cpp file, so its moc output must be included after it.
QTEST_GUILESS_MAIN(MetinTesti)
#include "tst_metin.moc"
