/*
 * Turns errors of several kinds into the text a person reads and compares it with fixed
 * expectations, then does the same for the button names inside such texts. A table row carries a
 * Tur number and a message; hataYap makes the exception of that kind, and the function under test
 * gets it as an exception_ptr. referansla rethrows the same pointer to reach the overload that
 * takes a std::exception, which has to give the same text. Rows that hold for both message
 * functions come from ortakSatirlar, and each _data slot adds the rows where the two differ.
 */
#include <QTest>
#include <stdexcept>

#include "platform/hatalar.h"
#include "zemvar/cihaz_ekrani.h"
#include "zemvar/giris_hatasi.h"
#include "zemvar/isletme_ayar_isletme_ortak.h"
#include "zemvar/paketler.h"

namespace {

// Unscoped, so a value converts to the int that the "tur" column holds. The last two kinds have no
// std::exception behind them.
enum Tur { Veritabani, Duz, Giris, Kimlik, Ag, Bilinmeyen, Bos };

std::exception_ptr hataYap(int tur, const QString &metin) {
  switch (tur) {
    case Veritabani:
      return std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), metin));
    case Duz:
      return std::make_exception_ptr(std::runtime_error(metin.toStdString()));
    case Giris:
      return std::make_exception_ptr(GirisHatasi(QStringLiteral("SIFRE"), metin));
    case Kimlik:
      return std::make_exception_ptr(KimlikHatasi(400, QStringLiteral("invalid_credentials"), metin));
    case Ag:
      return std::make_exception_ptr(AgHatasi(AgHatasi::Tur::Baglanti, metin));
    case Bilinmeyen:
      // Not derived from std::exception, so it carries no message to read; the expected text is
      // empty.
      return std::make_exception_ptr(42);
    default:
      return nullptr;
  }
}

// The same failure through the other overload, where it has one.
QString referansla(std::exception_ptr hata, QString (*f)(const std::exception &)) {
  try {
    // The pointer must not be null, as rethrow_exception requires one that holds an exception.
    // That is why the callers leave out Bos; an int would end in the catch-all below and give
    // "<yok>", so they leave out Bilinmeyen too.
    std::rethrow_exception(hata);
  } catch (const std::exception &e) {
    return f(e);
  } catch (...) {
    return QStringLiteral("<yok>");
  }
}

}  // namespace

class PaketlerTesti : public QObject {
  Q_OBJECT
 private:
  // Outside the slots section, so QTest does not run it as a test. It adds the columns as well as
  // the rows, so a _data slot calls it before adding rows of its own.
  void ortakSatirlar() {
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    auto satir = [](const char *ad, int tur, const QString &g, const QString &b) {
      QTest::newRow(ad) << tur << g << b;
    };
    satir("vt kod", Veritabani, "SIPARIS: Sipariş bulunamadı.", "Sipariş bulunamadı.");
    satir("vt alt çizgili kod", Veritabani, "MESAI_CAKISMASI: Çakışma var", "Çakışma var");
    // A single leading code goes per message: "A: " is dropped and "B: " stays.
    satir("iki koddan biri", Veritabani, "A: B: C", "B: C");
    // A code is made of the letters A to Z and underscores at the very start, followed by a colon
    // and a space. A Turkish capital, a digit or a missing space makes it ordinary text.
    satir("Türkçe büyük harfli kod kalır", Veritabani, "ÇAKIŞMA: Var", "ÇAKIŞMA: Var");
    satir("rakamlı kod kalır", Duz, "KOD1: x", "KOD1: x");
    satir("boşluksuz kod kalır", Duz, "KOD:x", "KOD:x");
    satir("başta olmayan kod kalır", Veritabani, "Not KOD: x", "Not KOD: x");
    // "Exception: " stays in a database error, while the plain exceptions below lose it.
    satir("vt iletisi olduğu gibi", Veritabani, "Exception: Bir şey", "Exception: Bir şey");
    satir("vt boş ileti", Veritabani, "", "");
    satir("düz ileti", Duz, "Bağlantı yok", "Bağlantı yok");
    satir("Exception öneki", Duz, "Exception: Bağlantı yok", "Bağlantı yok");
    satir("Exception ortada", Duz, "Hata oldu. Exception: iç", "Hata oldu. iç");
    satir("yalnız ilk Exception", Duz, "Exception: Exception: x", "Exception: x");
    // This row fixes the order: "Exception: " goes first, which brings "KOD: " to the start, where
    // it counts as a code. Looking for the code first would leave "KOD: mesaj".
    satir("Exception sonra kod", Duz, "Exception: KOD: mesaj", "mesaj");
    satir("kod içinde Exception", Duz, "KOD: Exception: x", "x");
    satir("düz boş", Duz, "", "");
    satir("giriş hatası", Giris, "Şifre yanlış", "Şifre yanlış");
    satir("kimlik hatası", Kimlik, "Invalid login credentials", "Invalid login credentials");
    satir("ağ hatası", Ag, "Sunucuya ulaşılamadı", "Sunucuya ulaşılamadı");
    satir("bilinmeyen hata", Bilinmeyen, "", "");
    satir("hata yok", Bos, "", "");
    satir("düğme yetkisi", Veritabani, "Yetkiniz yok (düğme yetkisi: sIndirim)",
          "Yetkiniz yok: “İndirim” düğmesi");
    satir("bilinmeyen düğme", Veritabani, "Yetkiniz yok (düğme yetkisi: sXyz)",
          "Yetkiniz yok (düğme yetkisi: sXyz)");
    satir("kod ve iki düğme", Duz, "YETKI: Yok(düğme yetkisi: sSatis) ve (düğme yetkisi: sFis)",
          "Yok: “Kasa satışı (Nakit / Kart)” düğmesi ve: “Fiş yazdırma” düğmesi");
  }

 private Q_SLOTS:
  void hataMetni_data() {
    // The code takes one space with it; the second space and the one at the end stay.
    ortakSatirlar();
    QTest::newRow("kırpılmaz") << int(Duz) << "KOD:  Boşluklu "
                               << " Boşluklu ";
  }
  void hataMetni() {
    QFETCH(int, tur);
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    const auto hata = hataYap(tur, girdi);
    QCOMPARE(paketler::hataMetni(hata), beklenen);
    // Compares the overload for std::exception, for the kinds that have one to rethrow.
    if (tur != Bilinmeyen && tur != Bos) QCOMPARE(referansla(hata, &paketler::hataMetni), beklenen);
  }

  void ayarHataMetni_data() {
    ortakSatirlar();
    QTest::newRow("kod sonrası kırpılır") << int(Duz) << "KOD:  Boşluklu "
                                          << "Boşluklu";
    QTest::newRow("kırpılıp düğme yazılır") << int(Veritabani) << "  Yok (düğme yetkisi: sSil) "
                                            << "Yok: “Sipariş silme / iptal” düğmesi";
    // The code is looked for before trimming. The leading space keeps "KOD: " away from the start,
    // so only the space goes.
    QTest::newRow("baştaki boşluk kodu korur") << int(Duz) << " KOD: x"
                                               << "KOD: x";
  }
  void ayarHataMetni() {
    QFETCH(int, tur);
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    const auto hata = hataYap(tur, girdi);
    QCOMPARE(isletme_ayar_isletme_ortak::ayarHataMetni(hata), beklenen);
    if (tur != Bilinmeyen && tur != Bos)
      QCOMPARE(referansla(hata, &isletme_ayar_isletme_ortak::ayarHataMetni), beklenen);
  }

  void dugmeAdlariniYaz_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    const QString y = QStringLiteral("Yetkiniz yok");
    // One row for each button in the list, with the expected text built from the same entry; the
    // literal rows below check some names on their own.
    for (const auto &d : cihaz_ekrani::satisDugmeleri())
      QTest::newRow(qPrintable(d.anahtar))
          << y + " (düğme yetkisi: " + d.anahtar + ")" << y + ": “" + d.ad + "” düğmesi";
    QTest::newRow("boşluksuz") << "Yok(düğme yetkisi: sOdeme)"
                               << "Yok: “Ödeme al” düğmesi";
    QTest::newRow("iki boşluktan biri gider") << "Yok  (düğme yetkisi: sIkram)"
                                              << "Yok : “İkram” düğmesi";
    QTest::newRow("bilinmeyen anahtar") << "Yok (düğme yetkisi: sXyz)"
                                        << "Yok (düğme yetkisi: sXyz)";
    QTest::newRow("Türkçe harfli anahtar") << "Yok (düğme yetkisi: sİndirim)"
                                           << "Yok (düğme yetkisi: sİndirim)";
    // A note with an unknown key is left whole and does not keep a later one from being replaced.
    QTest::newRow("bilinen ve bilinmeyen") << "A (düğme yetkisi: sDiger) B (düğme yetkisi: sCekmece) C"
                                           << "A (düğme yetkisi: sDiger) B: “Para çekmecesi aç” düğmesi C";
    QTest::newRow("büyük küçük harf duyarlı") << "Yok (düğme yetkisi: sindirim)"
                                              << "Yok (düğme yetkisi: sindirim)";
    QTest::newRow("kapanmamış not") << "Yok (düğme yetkisi: sSil"
                                    << "Yok (düğme yetkisi: sSil";
    QTest::newRow("boş") << ""
                         << "";
    QTest::newRow("baştaki not") << "(düğme yetkisi: sSiparisGir)"
                                 << ": “Sipariş girme (masaya / havuza / gel-al)” düğmesi";
  }
  void dugmeAdlariniYaz() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(cihaz_ekrani::dugmeAdlariniYaz(girdi), beklenen);
  }

  void dugmeAdi() {
    // The count is fixed here, so adding or removing a button means changing this number.
    QCOMPARE(cihaz_ekrani::satisDugmeleri().size(), 8);
    QCOMPARE(cihaz_ekrani::dugmeAdi(QStringLiteral("sFis")).value_or(QString()),
             QStringLiteral("Fiş yazdırma"));
    // The key has to match exactly; a trailing space finds nothing.
    QVERIFY(!cihaz_ekrani::dugmeAdi(QStringLiteral("sFis ")).has_value());
  }
};

QTEST_GUILESS_MAIN(PaketlerTesti)
#include "tst_paketler.moc"
