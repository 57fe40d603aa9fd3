// The sales helpers' rules: product emoji by their matching rules, card
// payments and the terminal prompt's amount, example texts, error texts
// without their area code, and the photo picker's sizes and byte limit.
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "bekle.h"
#include "diyalog.h"
#include "ortak/satis/satis_ortak.h"

namespace {

QByteArray pngResim(int g, int y) {
  QImage r(g, y, QImage::Format_RGB32);
  r.fill(Qt::darkCyan);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, "PNG");
  return b;
}

}  // namespace

// The chooser's answer is a static member so that the coroutine lambda in fotografSec can read it
// without captures, which would live only as long as the lambda object. An empty optional stands
// for a cancelled choice.
class TstSatisOrtak : public QObject {
  Q_OBJECT
  static inline std::optional<QString> secilen;

 private Q_SLOTS:
  // Qt Test calls this after each test and each data row, failed ones included. It matters most
  // for the encoder: the lambda set in fotografBaytlari refers to locals of that function, which
  // are gone once it returns.
  void cleanup() {
    satis_ortak::jpegKodlayiciAyarla({});
    satis_ortak::dosyaSeciciAyarla({});
  }

  void urunSimgesi_data() {
    // Plain literals may be streamed into a QString column: Qt Test converts them from UTF-8, so
    // the Turkish letters and the emoji arrive intact.
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kategori");
    QTest::addColumn<QString>("simge");
    QTest::newRow("dürüm önce gelir") << "Tavuk dürüm"
                                      << ""
                                      << "🌯";
    QTest::newRow("şiş sonunda ASCII sınırı yok") << "Kuzu şiş"
                                                  << ""
                                                  << "🥩";
    QTest::newRow("adana") << "Adana şiş"
                           << ""
                           << "🍢";
    // The name begins with the letters of "süt" but goes on, so the dessert's emoji is expected,
    // not one for milk.
    QTest::newRow("süt kelime içinde değil") << "Sütlaç"
                                             << ""
                                             << "🍮";
    QTest::newRow("yağ sonda") << "Tereyağ"
                               << ""
                               << "🫒";
    QTest::newRow("su başta") << "Su 0,5 lt"
                              << ""
                              << "💧";
    // "I" folds to "i", never to the dotless "ı" of "kadayıf".
    QTest::newRow("büyük I noktasız değil") << "KADAYIF"
                                            << ""
                                            << "🛍️";
    // Case folding has to cover "Ü" as well as the ASCII letters, or this name would end at the
    // shopping bag.
    QTest::newRow("büyük harf") << "KÜNEFE"
                                << ""
                                << "🍯";
    // The full Unicode lower case of "İ" is "i" plus a combining dot, which is not equal to a
    // plain "i", so the bag is expected.
    QTest::newRow("büyük İ küçük i değil") << "İSKENDER"
                                           << ""
                                           << "🛍️";
    QTest::newRow("noktasız ı I değil") << "ıskender"
                                        << ""
                                        << "🛍️";
    // The last row gives the same name with an empty category and gets the bag, so here the emoji
    // can come only from the category.
    QTest::newRow("yalnız kategori") << "Özel tabak"
                                     << "Kebaplar"
                                     << "🍢";
    QTest::newRow("hiçbiri") << "Özel tabak"
                             << ""
                             << "🛍️";
  }
  void urunSimgesi() {
    QFETCH(QString, ad);
    QFETCH(QString, kategori);
    QFETCH(QString, simge);
    QCOMPARE(satis_ortak::urunSimgesi(ad, kategori), simge);
  }

  void kartliOdeme_data() {
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<bool>("kartli");
    QTest::newRow("yemek kartı") << "Yemek kartı" << true;
    QTest::newRow("pos") << "POS" << true;
    QTest::newRow("ticket") << "Ticket Restaurant" << true;
    QTest::newRow("nakit") << "Nakit" << false;
    QTest::newRow("havale") << "Havale / EFT" << false;
    // This row and the next both contain "kart" and "online". Only the position differs: "online"
    // rules a card out when it comes first, after leading blanks.
    QTest::newRow("online baştaki boşlukla") << "  online kart" << false;
    QTest::newRow("kart online") << "Kart online" << true;
  }
  void kartliOdeme() {
    QFETCH(QString, odeme);
    QFETCH(bool, kartli);
    QCOMPARE(satis_ortak::kartliOdeme(odeme), kartli);
  }

  // A card kind with an amount asks; the amount has two decimals, a comma
  // and no thousands separator. Cash and a zero amount pass without asking.
  void posCek() {
    QString tutar, metin;
    // The answer to the prompt is arranged before posCek is called, because bekle returns only
    // after the dialog has been answered. The label texts are copied out while the dialog still
    // exists and compared afterwards.
    const auto soru = diyalogda(QStringLiteral("posOnayi"), [&](QDialog *d) {
      tutar = d->findChild<QLabel *>(QStringLiteral("tutar"))->text();
      metin = d->findChild<QLabel *>(QStringLiteral("metin"))->text();
      d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click();
    });
    QVERIFY(bekle(satis_ortak::posCek(nullptr, QStringLiteral("Kredi Kartı"), 1234.5)));
    QVERIFY(soru->yapildi());
    QCOMPARE(tutar, QStringLiteral("1234,50 ₺"));
    QVERIFY(metin.endsWith(QStringLiteral("(Kredi Kartı)")));
    QVERIFY(bekle(satis_ortak::posCek(nullptr, QStringLiteral("Nakit"), 50)));
    QVERIFY(bekle(satis_ortak::posCek(nullptr, QStringLiteral("Kredi Kartı"), 0)));
    // Refusal comes back as false, the opposite of both an approval and a payment that needs no
    // prompt.
    const auto red = diyalogda(QStringLiteral("posOnayi"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("reddedildi"))->click();
    });
    QVERIFY(!bekle(satis_ortak::posCek(nullptr, QStringLiteral("POS"), 10)));
  }

  void ornek_data() {
    QTest::addColumn<QString>("profil");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("metin");
    QTest::newRow("raf kampanyası") << "market"
                                    << "kampanya"
                                    << "hafta sonu sütte %10 indirim";
    // Compare with the row above: a profile's own entry wins over the text its shelf would give,
    // and the next row falls through to the general text.
    QTest::newRow("kendi girdisi rafın önünde") << "hirdavat"
                                                << "kategori"
                                                << "Boya";
    QTest::newRow("raf girdisi yok") << "eczane"
                                     << "icerik"
                                     << "Ana malzeme";
    QTest::newRow("türsüz") << QString() << "ekstra"
                            << "Hediye paketi";
    QTest::newRow("restoran kampanyası") << "restoran"
                                         << "kampanya"
                                         << "Salı 2 dürüm 150 TL";
  }
  void ornek() {
    QFETCH(QString, profil);
    QFETCH(QString, tur);
    QFETCH(QString, metin);
    // A null QString marks "no profile" in the table. An empty literal would not do, since it
    // becomes an empty but non-null string and would be passed on as a profile.
    const std::optional<QString> p = profil.isNull() ? std::nullopt : std::optional<QString>(profil);
    QCOMPARE(satis_ortak::ornek(p, tur), metin);
  }

  void satisHata_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kod ortada") << "Hata: URUN: Ürün bulunamadı"
                                << "Ürün bulunamadı";
    // The text up to and including "SITE: " goes, and the second code stays as part of the
    // message. Stripping in a loop would break this row.
    QTest::newRow("yalnız ilk kod") << "Hata: SITE: MASA: ikisi"
                                    << "MASA: ikisi";
    QTest::newRow("kod yok") << "Bağlantı yok"
                             << "Bağlantı yok";
    QTest::newRow("küçük harf kod değil") << "site: x"
                                          << "site: x";
    // The search for a code must not run past a line break, so the whole text stays.
    QTest::newRow("ikinci satırdaki kod") << "birinci\nAKTAR: x"
                                          << "birinci\nAKTAR: x";
  }
  void satisHata() {
    // The function takes an exception pointer, so the error is built directly without a throw.
    // toStdString encodes as UTF-8, which the function has to decode again for the Turkish letters
    // to match.
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    QCOMPARE(satis_ortak::satisHata(std::make_exception_ptr(std::runtime_error(metin.toStdString()))),
             beklenen);
  }

  void kucult_data() {
    QTest::addColumn<QSize>("boyut");
    QTest::addColumn<int>("n");
    QTest::addColumn<QSize>("sonuc");
    // The longer side becomes n and the other follows, rounded to the nearest pixel: 2000 * 1600 /
    // 3000 = 1066.67 gives 1067, and in the next row 1000 * 400 / 3000 = 133.33 gives 133.
    QTest::newRow("yatay") << QSize(3000, 2000) << 1600 << QSize(1600, 1067);
    QTest::newRow("dikey") << QSize(1000, 3000) << 400 << QSize(133, 400);
    // A picture already within the limit keeps its size; it is never enlarged.
    QTest::newRow("sığar") << QSize(300, 200) << 400 << QSize(300, 200);
    QTest::newRow("kare genişliğine bakar") << QSize(800, 800) << 400 << QSize(400, 400);
  }
  void kucult() {
    QFETCH(QSize, boyut);
    QFETCH(int, n);
    QFETCH(QSize, sonuc);
    QImage r(boyut, QImage::Format_RGB32);
    r.fill(Qt::darkCyan);
    QCOMPARE(satis_ortak::kucult(r, n).size(), sonuc);
  }

  // The first encoding is kept up to 400,000 bytes; one byte more asks for
  // the second at three quarters of the side and quality 65; a second one
  // still too large is refused; bytes that are no picture are refused.
  void fotografBaytlari_data() {
    QTest::addColumn<int>("ilkBayt");
    QTest::addColumn<int>("ikinciBayt");
    QTest::addColumn<int>("denemeler");
    QTest::addColumn<QString>("hata");
    QTest::newRow("tam sınır") << 400000 << 10 << 1 << "";
    QTest::newRow("bir bayt fazla") << 400001 << 10 << 2 << "";
    QTest::newRow("ikincisi de büyük") << 400001 << 400001 << 2 << "Fotoğraf küçültülemedi (en çok 400 KB).";
  }
  void fotografBaytlari() {
    QFETCH(int, ilkBayt);
    QFETCH(int, ikinciBayt);
    QFETCH(int, denemeler);
    QFETCH(QString, hata);
    QList<QPair<int, int>> istenen;  // longer side, quality
    satis_ortak::jpegKodlayiciAyarla([&](const QImage &r, int kalite) {
      istenen.append({qMax(r.width(), r.height()), kalite});
      return QByteArray(istenen.size() == 1 ? ilkBayt : ikinciBayt, 'x');
    });
    QString olan;
    QByteArray sonuc;
    // The refusal arrives as an exception. It is caught here so that its text can be compared; an
    // empty text means that nothing was thrown.
    try {
      sonuc = satis_ortak::fotografKucult(pngResim(3000, 2000), 1600, 75);
    } catch (const std::exception &e) {
      olan = QString::fromUtf8(e.what());
    }
    QCOMPARE(olan, hata);
    QCOMPARE(istenen.size(), denemeler);
    QCOMPARE(istenen.first(), qMakePair(1600, 75));
    // Three quarters of 1600 is 1200. The second request is checked only when one is expected,
    // since at(1) needs two entries.
    if (denemeler > 1) QCOMPARE(istenen.at(1), qMakePair(1200, 65));
    if (hata.isEmpty()) QCOMPARE(sonuc.size(), denemeler == 1 ? ilkBayt : ikinciBayt);
  }

  // Through the chooser: a cancelled choice is nothing, a file that is no
  // picture fails with its message, a picture comes back as JPEG.
  void fotografSec() {
    QTemporaryDir dizin;
    const QString resim = dizin.filePath(QStringLiteral("a.png"));
    // This file is also named .png but holds text, so the refusal depends on the content, not on
    // the extension.
    const QString metin = dizin.filePath(QStringLiteral("b.png"));
    QFile f(resim);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pngResim(500, 300));
    // Closing writes out what QFile still buffers; the chooser path is opened anew by the code
    // under test.
    f.close();
    QFile g(metin);
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write("resim değil");
    g.close();
    satis_ortak::dosyaSeciciAyarla(
        [](QWidget *) -> QCoro::Task<std::optional<QString>> { co_return TstSatisOrtak::secilen; });
    secilen.reset();
    QVERIFY(!bekle(satis_ortak::fotografSecKucult(400, 85)).has_value());
    secilen = metin;
    const auto h = hataYakala<std::runtime_error>(satis_ortak::fotografSecKucult(400, 85));
    QVERIFY(h);
    QCOMPARE(QString::fromUtf8(h->what()), QStringLiteral("Bir fotoğraf seçin."));
    secilen = resim;
    const std::optional<QByteArray> j = bekle(satis_ortak::fotografSecKucult(400, 85));
    QVERIFY(j);
    QImage r;
    QVERIFY(r.loadFromData(*j, "JPEG"));
    // 500 x 300 limited to 400 gives 300 * 400 / 500 = 240 for the height.
    QCOMPARE(r.size(), QSize(400, 240));
  }
};

// The prompt is a widget, so a QApplication is needed; this macro creates one when the test is
// built with Qt Widgets. The .moc include below is needed because the Q_OBJECT class is defined in
// a source file.
QTEST_MAIN(TstSatisOrtak)
#include "tst_satis_ortak.moc"
