// The shared value helpers and screen elements of the stock kit: Turkish
// numbers and money, typed numbers, dates under two time zones, failure
// texts, photo shrinking, plan kinds and examples, the grid, the elements'
// looks, the pickers, and the business profile against the stand-in.
#include <QBuffer>
#include <QCalendarWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "diyalog.h"
#include "isletme_ayar/bolum_ayarlari.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/satis/satis_ortak.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "zemvar/para.h"

using namespace destek;
using namespace stok_ortak;

namespace {

// Builds a g by y test picture of one plain gray and returns its encoded bytes. The buffer writes
// straight into b, so b holds the whole file once save() is done. Format_RGB32 has no alpha to
// set, so the fill value needs no alpha byte to come out opaque.
QByteArray stokResmi(int g, int y, const char *bicim = "PNG") {
  QImage r(g, y, QImage::Format_RGB32);
  r.fill(0x808080u);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, bicim);
  return b;
}

// Answers for the one profile call: F1 gets a proper map, F2 a bare text, which the sharing test
// needs as an answer of the wrong shape. The user's address must equal the one handed to
// ortam.kur(), or the sign-in finds no such user.
Json stokSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
              "rpc": {"isletme_profilim": [{"arguman": {"f": "F1"}, "cevap": {"profil": "restoran"}},
                                           {"arguman": {"f": "F2"}, "cevap": "metin"}]}})");
}

// Changes the time zone of the whole process. tzset() makes the C library read TZ again; without
// it, conversions could go on using the zone read earlier. The caller has to put the former value
// back.
void saatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

}  // namespace

// One signed-in session serves all tests of the class. Qt Test runs init() before and cleanup()
// after each test function and each data row, so a test may change the server's answers without
// caring about the next one.
class TstStokOrtak : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(stokSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Profiles are kept between calls, beyond the life of a single test. They are dropped here so
  // that the tests which count reads or expect a failed read don't depend on which test ran
  // earlier.
  void init() {
    ortam.hazirla();
    isletmeProfilleriniUnut();
  }
  void cleanup() { ortam.bitir(); }

  // enAz is the least and enCok the greatest number of decimals: zeros at the end are dropped down
  // to enAz. So 2.0 with 0 to 3 gives "2", while 0.5 with 2 to 3 gives "0,50".
  void sayilar_data() {
    QTest::addColumn<double>("sayi");
    QTest::addColumn<int>("enAz");
    QTest::addColumn<int>("enCok");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("binlik") << 1234.5 << 0 << 3 << "1.234,5";
    QTest::newRow("tam") << 2.0 << 0 << 3 << "2";
    QTest::newRow("uc basamak") << 0.1234 << 0 << 3 << "0,123";
    QTest::newRow("eksi milyon") << -1234567.0 << 0 << 3 << "-1.234.567";
    QTest::newRow("bin") << 1000.0 << 0 << 3 << "1.000";
    // Rounding has to come before the grouping: 999.9996 becomes 1000.000 at three decimals, and
    // only then is it seen that a thousands dot is needed.
    QTest::newRow("ust gruba tasar") << 999.9996 << 0 << 3 << "1.000";
    QTest::newRow("en az iki") << 0.5 << 2 << 3 << "0,50";
    // 0.125 has an exact binary form, so it is a true tie at two decimals, and a tie goes up to
    // 0,13 rather than to the even digit.
    QTest::newRow("tam yarim yukari") << 0.125 << 0 << 2 << "0,13";
    // The double nearest to 1.005 lies slightly below it, so it is no tie: it rounds down to 1.00,
    // and the zeros are dropped because enAz is 0.
    QTest::newRow("ikili deger asagi") << 1.005 << 0 << 2 << "1";
    // The value rounds to zero but the sign stays. A change that tidies "-0" into "0" will fail
    // here.
    QTest::newRow("sifira inen eksi isaretli") << -0.001 << 0 << 2 << "-0";
  }
  void sayilar() {
    QFETCH(double, sayi);
    QFETCH(int, enAz);
    QFETCH(int, enCok);
    QFETCH(QString, beklenen);
    QCOMPARE(trSayi(sayi, enAz, enCok), beklenen);
  }

  // metin keeps two decimals even for a whole amount (5 gives "5,00 ₺"), while tlYazi drops them
  // (999.9996 rounds to 1000 and gives "1.000 TL"). Both round by the stored binary value, as
  // trSayi does, hence 0,13 for 0.125 but 1,00 for 1.005.
  void paraMetinleri() {
    QCOMPARE(para::metin(5), QStringLiteral("5,00 ₺"));
    QCOMPARE(para::metin(0.125), QStringLiteral("0,13 ₺"));
    QCOMPARE(para::metin(1.005), QStringLiteral("1,00 ₺"));
    QCOMPARE(para::tlYazi(12.345), QStringLiteral("12,35 TL"));
    // varsa calls the given writer only for a value that is there; a missing amount becomes a
    // dash, not a zero.
    QCOMPARE(para::varsa(std::nullopt, para::tlYazi), QStringLiteral("—"));
    QCOMPARE(para::tlYazi(999.9996), QStringLiteral("1.000 TL"));
    QCOMPARE(para::metin(1234.5), QStringLiteral("1.234,50 ₺"));
    QCOMPARE(para::metin(0.125), QStringLiteral("0,13 ₺"));
    QCOMPARE(para::metin(1.005), QStringLiteral("1,00 ₺"));
    // iki2 pads to two digits and doesn't cut: a number with more digits comes back whole.
    QCOMPARE(iki2(5), QStringLiteral("05"));
    QCOMPARE(iki2(123), QStringLiteral("123"));
  }

  // sayiOku reads typed text and gives nothing when it can't: blanks around and a decimal comma
  // are accepted, but a thousands dot together with a comma is refused rather than guessed at. sN
  // reads JSON and falls back to 0, so its callers can't tell a missing number from a zero.
  void okunanSayilar() {
    QCOMPARE(sayiOku(QStringLiteral("  12,5 ")), std::optional<double>(12.5));
    QCOMPARE(sayiOku(QStringLiteral("1.234,5")), std::nullopt);
    QCOMPARE(sayiOku(QString()), std::nullopt);
    QCOMPARE(sayiOku(QStringLiteral("abc")), std::nullopt);
    QCOMPARE(sN(Json()), 0.0);
    QCOMPARE(sN(j(R"("7")")), 7.0);
    QCOMPARE(sN(j(R"("abc")")), 0.0);
    QCOMPARE(sN(j("12.5")), 12.5);
  }

  void tarihler_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("gunSaatMetni");
    QTest::addColumn<QString>("kisa");
    // 2026-03-01 22:30:15.900 UTC
    QTest::newRow("UTC") << QByteArray("UTC") << "01.03 22:30"
                         << "01.03.2026 22:30";
    // Istanbul is three hours ahead of UTC, so 22:30 becomes 01:30 and the day moves from the 1st
    // to the 2nd. A formatter that shifted only the hour would fail on this row.
    QTest::newRow("Istanbul") << QByteArray("Europe/Istanbul") << "02.03 01:30"
                              << "02.03.2026 01:30";
  }
  void tarihler() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, gunSaatMetni);
    QFETCH(QString, kisa);
    // TZ belongs to the process, not to this test, so the old value is kept here and set again
    // after the last comparison.
    const QByteArray eski = qgetenv("TZ");
    saatDilimi(tz);
    // The instant has seconds, milliseconds and a fraction of one; none of them may show up in
    // texts that stop at the minute.
    const double ms = 1772404215900.7;
    QCOMPARE(gunSaat(ms), gunSaatMetni);
    QCOMPARE(kisaZaman(ms), kisa);
    // A day key is a day wherever the computer is.
    QCOMPARE(trTarih(QStringLiteral("2026-03-02")), QStringLiteral("02.03.2026"));
    // These two take the date and time as they stand in the QDateTime, with no shift between
    // zones, and pad single digits: day 5 becomes "05" and 7:04 becomes "07:04".
    QCOMPARE(gunMetni(QDateTime(QDate(2026, 1, 5), QTime(23, 59))), QStringLiteral("2026-01-05"));
    QCOMPARE(tarihSaatMetni(QDateTime(QDate(2026, 1, 5), QTime(7, 4))), QStringLiteral("05.01.2026 07:04"));
    saatDilimi(eski);
  }

  // stokHata unwraps the exception and treats its message as stokHataMetni does: what follows the
  // tag is meant for the user, what precedes it is cut off.
  void stokHataMetinleri() {
    QCOMPARE(stokHata(std::make_exception_ptr(VeritabaniHatasi(
                 400, QStringLiteral("P0001"), QStringLiteral("Kayıt olmadı STOK: Miktar yetersiz")))),
             QStringLiteral("Miktar yetersiz"));
    // A message without a tag is shown whole.
    QCOMPARE(stokHataMetni(QStringLiteral("Kalem yok")), QStringLiteral("Kalem yok"));
    // The first tag found decides, and the blanks after it are trimmed. A second tag further on is
    // left in the text as ordinary words.
    QCOMPARE(stokHataMetni(QStringLiteral("a EBELGE:  b TEDARIK: c")), QStringLiteral("b TEDARIK: c"));
    // Only the first line is searched for the tag.
    QCOMPARE(stokHataMetni(QStringLiteral("ilk satır\nSTOK: ikinci")),
             QStringLiteral("ilk satır\nSTOK: ikinci"));
  }

  // The longer side is brought down to 1400 and the other follows in proportion: 3000 by 2000
  // gives 2000 * 1400 / 3000 = 933, and 1000 by 3000 gives 467 by 1400. A picture whose longer
  // side is exactly 1400 keeps its size.
  void resimKucultme_data() {
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("y");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("genis") << 3000 << 2000 << QSize(1400, 933);
    QTest::newRow("sinirda") << 1000 << 1400 << QSize(1000, 1400);
    QTest::newRow("kare") << 2000 << 2000 << QSize(1400, 1400);
    QTest::newRow("uzun") << 1000 << 3000 << QSize(467, 1400);
  }
  void resimKucultme() {
    QFETCH(int, g);
    QFETCH(int, y);
    QFETCH(QSize, beklenen);
    const QByteArray jpeg = bekle(resimKucult(stokResmi(g, y)));
    QImage r = QImage::fromData(jpeg, "JPEG");
    QVERIFY(!r.isNull());
    // One pixel of leeway, because the shorter side is a rounded quotient.
    QVERIFY(qAbs(r.width() - beklenen.width()) <= 1);
    QVERIFY(qAbs(r.height() - beklenen.height()) <= 1);
  }
  void resimDegilse() {
    // The text stays empty if nothing is thrown, so the comparison below fails both for a missing
    // exception and for a wrong message.
    QString mesaj;
    try {
      (void)bekle(resimKucult(QByteArrayLiteral("bir metin")));
    } catch (const std::exception &e) {
      mesaj = QString::fromUtf8(e.what());
    }
    QCOMPARE(mesaj, QStringLiteral("Fotoğraf işlenemedi."));
  }

  void imzaResmi() {
    // Two strokes are drawn, a line and a lone point, on an area with broken sizes that are
    // rounded to whole pixels: 100.4 by 50.6 gives 100 by 51.
    const auto png = cizimPngHemen({{QPointF(5, 5), QPointF(95, 45)}, {QPointF(1, 1)}}, QSizeF(100.4, 50.6));
    QVERIFY(png);
    const QImage r = QImage::fromData(*png, "PNG");
    QCOMPARE(r.size(), QSize(100, 51));
    // The top right corner is touched by no stroke and must be transparent. (50, 25) is the middle
    // of the line from (5, 5) to (95, 45), so it must carry ink.
    QCOMPARE(qAlpha(r.pixel(99, 0)), 0);
    QVERIFY(qAlpha(r.pixel(50, 25)) > 0);
    // An area with no width can't hold a picture, so nothing is returned instead of an empty file.
    QCOMPARE(cizimPngHemen({}, QSizeF(0, 10)), std::nullopt);
  }

  // A list under "planTurleri" is taken as given; with only a profile name the kinds follow from
  // it, and with no profile at all the answer is "masa". The examples likewise depend on the
  // profile and have a text for the case of no profile.
  void planVeOrnek() {
    QCOMPARE(planTurleri(j(R"({"profil": "eczane"})")), QStringList{QStringLiteral("raf")});
    QCOMPARE(planTurleri(j(R"({"planTurleri": ["raf", "masa"]})")),
             (QStringList{QStringLiteral("raf"), QStringLiteral("masa")}));
    QCOMPARE(planTurleri(std::nullopt), QStringList{QStringLiteral("masa")});
    QCOMPARE(ornek(QStringLiteral("market"), QStringLiteral("stokGrubu")),
             QStringLiteral("İçecek, Temel gıda"));
    QCOMPARE(ornek(QStringLiteral("nakliye"), QStringLiteral("stokGrubu")),
             QStringLiteral("Malzeme, Ambalaj"));
    QCOMPARE(ornek(QStringLiteral("nakliye"), QStringLiteral("stokKalemi")),
             QStringLiteral("Koli, Streç film, Bant"));
    QCOMPARE(ornek(std::nullopt, QStringLiteral("stokKalemi")), QStringLiteral("Koli, Poşet, Etiket"));
    // The name is qualified because a plain ornek means the one from stok_ortak, which this file
    // brings in with a using directive.
    QCOMPARE(satis_ortak::ornek(QStringLiteral("restoran"), QStringLiteral("kategori")),
             QStringLiteral("Dürümler"));
    QCOMPARE(satis_ortak::ornek(QStringLiteral("market"), QStringLiteral("istasyon")),
             QStringLiteral("Şarküteri, Fırın"));
    QCOMPARE(satis_ortak::ornek(QStringLiteral("market"), QStringLiteral("icerik")),
             QStringLiteral("Ana malzeme"));
    QCOMPARE(satis_ortak::ornek(std::nullopt, QStringLiteral("ekstra")), QStringLiteral("Hediye paketi"));
  }

  // Each limit is tried on both sides: from 1024 on four columns, from 640 to 1023 two, below 640
  // one.
  void izgaraSutunlari_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::newRow("1024") << 1024 << 4;
    QTest::newRow("1023") << 1023 << 2;
    QTest::newRow("640") << 640 << 2;
    QTest::newRow("639") << 639 << 1;
  }
  void izgaraSutunlari() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QCOMPARE(izgaraSutunu(genislik), sutun);
    // Laid out for real: children side by side in rows of `sutun`.
    QList<QWidget *> c;
    for (int i = 0; i < 5; ++i) c << new QLabel(QString::number(i));
    std::unique_ptr<QWidget> w(izgara(c));
    w->resize(genislik, 400);
    w->show();
    QTRY_VERIFY(w->isVisible());
    // The window system may give the shown window another width than the one asked for. Laying out
    // by hand at the exact width keeps the sums below true.
    w->layout()->setGeometry(QRect(0, 0, genislik, 400));
    // The gaps of 12 are taken off first, then the rest is shared and cut to whole pixels: 1024
    // gives (1024 - 36) / 4 = 247, and 1023 gives (1023 - 12) / 2 = 505.
    const int hucre = int(std::floor((genislik - (sutun - 1) * 12.0) / sutun));
    QCOMPARE(c[0]->width(), hucre);
    if (sutun > 1) QCOMPARE(c[1]->y(), c[0]->y());
    // The child numbered `sutun` is the first one of the second row, so it must stand lower than
    // child 0.
    QVERIFY(c[sutun % 5]->y() > c[0]->y());
  }
  // The cell width itself isn't cut to whole pixels: two gaps of 12 leave 1000, a third of which
  // is 333.33.
  void izgaraUcSutun() { QCOMPARE(izgaraHucresi(1024, 3), (1024 - 24) / 3.0); }

  void ogelerinGorunusu() {
    SKart dolu(new QLabel(QStringLiteral("a")), QMargins(8, 8, 8, 8), ogeler::Rol::bilgiKalinCerceve);
    QVERIFY(!dolu.golgeli());
    SKart kenarli(new QLabel(QStringLiteral("b")), QMargins(), nullptr, SKart::Cerceve::marka);
    QVERIFY(kenarli.golgeli());
    QVERIFY(kenarli.kenarli());
    // A pill is raised only when it is neither chosen (second argument) nor made with the last
    // argument true. Pills and small buttons made without an action come out disabled, so no
    // button looks usable that does nothing.
    QVERIFY(HapDugme(QStringLiteral("x"), false, [] {}).kabarik());
    QVERIFY(!HapDugme(QStringLiteral("x"), true, [] {}).kabarik());
    QVERIFY(!HapDugme(
                 QStringLiteral("x"), false, [] {}, true)
                 .kabarik());
    QVERIFY(!HapDugme(QStringLiteral("x"), false).isEnabled());
    std::unique_ptr<QPushButton> k(kucukDugme(QStringLiteral("Sil"), {}));
    QVERIFY(!k->isEnabled());
    QLineEdit alan;
    // The third text, when given, takes the place of the hint as the placeholder. The second call
    // shows that the hint comes back on a field set up before.
    girdi(&alan, QStringLiteral("ipucu"), QStringLiteral("Etiket"));
    QCOMPARE(alan.placeholderText(), QStringLiteral("Etiket"));
    girdi(&alan, QStringLiteral("ipucu"));
    QCOMPARE(alan.placeholderText(), QStringLiteral("ipucu"));
    MesajSeridi m(QStringLiteral("Olmadı"), true);
    QCOMPARE(ogeler::rolu(m.etiket()), QStringLiteral("hataKutusu"));
  }

  // A screen names its cards and badges after they are made; their sizes
  // and colours must still reach them when a theme change styles them anew.
  void adlandirilinTemaDegisinceKalir() {
    tema::uygulamayaKur();
    // The chosen theme is shared by the whole application, so the first one is remembered and set
    // again after the loop.
    const tema::Tema ilk = tema::seciliTema().deger();
    QWidget pencere;
    // The widgets are children of the window on the stack, which deletes them when the test ends.
    auto *kart = new SKart(nullptr, QMargins(), ogeler::Rol::uyariKalinCerceve, &pencere);
    kart->setObjectName(QStringLiteral("baskaAd"));
    kart->setFixedSize(80, 40);
    auto *kutu = new satis_ortak::CerceveKutu(&pencere, ogeler::Rol::basariCerceveli);
    kutu->setObjectName(QStringLiteral("kendiSiteKutusu"));
    kutu->setGeometry(0, 50, 80, 40);
    auto *rozet = new ogeler::Rozet(QStringLiteral("Geldi"), ogeler::Rol::basariHap, false, &pencere);
    rozet->setObjectName(QStringLiteral("durum"));
    rozet->move(0, 100);
    pencere.resize(100, 130);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    for (const tema::Tema &t : tema::temalar()) {
      tema::seciliTema().ayarla(t);
      const QImage k = kart->grab().toImage();
      // (40, 20) is the middle of the 80 by 40 card and shows its fill in the current theme. The
      // corner is compared with the edge colour, which a square frame would paint there.
      QCOMPARE(QColor(k.pixel(40, 20)), tema::renk(tema::Rol::uyariZemin));
      // Rounded: the corner is not the card's fill.
      QVERIFY2(QColor(k.pixel(0, 0)) != tema::renk(tema::Rol::uyariKenar), qPrintable(t.ad));
      const QImage b = kutu->grab().toImage();
      QCOMPARE(QColor(b.pixel(40, 20)), tema::renk(tema::Rol::basariZemin));
      QVERIFY2(QColor(b.pixel(0, 0)) != tema::renk(tema::Rol::basari), qPrintable(t.ad));
      // The text size is checked in each theme as well, since styling anew could reset the font
      // along with the colours.
      QCOMPARE(rozet->font().pixelSize(), 12);
      QCOMPARE(QColor(rozet->grab().toImage().pixel(4, rozet->height() / 2)),
               tema::renk(tema::Rol::basariZemin));
    }
    tema::seciliTema().ayarla(ilk);
  }

  void tarihAlani() {
    // Starts as "-" so that an empty text delivered by the clear button can be told from a
    // callback that didn't run.
    QString gelen = QStringLiteral("-");
    TarihAlani bos(
        QStringLiteral("Son gün"), QString(), [&gelen](QString g) { gelen = g; }, true);
    QCOMPARE(bos.alan()->text(), QStringLiteral("gg.aa.yyyy"));
    QVERIFY(bos.takvim());
    // A field without a date has no clear button, although it is made with the same last argument
    // as the filled one below.
    QVERIFY(!bos.temizle());
    TarihAlani dolu(
        QStringLiteral("Son gün"), QStringLiteral("2026-02-03"), [&gelen](QString g) { gelen = g; }, true);
    QCOMPARE(dolu.alan()->text(), QStringLiteral("03.02.2026"));
    QVERIFY(dolu.temizle());
    QCOMPARE(dolu.temizle()->toolTip(), QStringLiteral("Temizle"));
    dolu.temizle()->click();
    QCOMPARE(gelen, QString());
    // A date chosen in the picker arrives as a day key.
    dolu.show();
    // Set up before the click that opens the picker, and held in `sec` until the choice has
    // arrived.
    const auto sec = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 4, 9));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    dolu.alan()->click();
    QTRY_COMPARE(gelen, QStringLiteral("2026-04-09"));
  }

  void tarihSaatSecimi_data() {
    QTest::addColumn<bool>("tarihTamam");
    QTest::addColumn<bool>("saatTamam");
    QTest::newRow("ikisi secildi") << true << true;
    QTest::newRow("tarih vazgecildi") << false << true;
    QTest::newRow("saat vazgecildi") << true << false;
  }
  void tarihSaatSecimi() {
    QFETCH(bool, tarihTamam);
    QFETCH(bool, saatTamam);
    QWidget ekran;
    ekran.show();
    const auto t = diyalogda(QStringLiteral("tarihSec"), [tarihTamam](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2030, 5, 6));
      d->findChild<QPushButton *>(tarihTamam ? QStringLiteral("tamam") : QStringLiteral("vazgec"))->click();
    });
    // The time is asked only after a date was accepted, so a watcher for that dialog is set only
    // then. With the date cancelled the whole choice must end without a second dialog.
    std::unique_ptr<DiyalogBekcisi> s;
    if (tarihTamam)
      s = diyalogda(QStringLiteral("saatSec"), [saatTamam](QDialog *d) {
        // The 50 seconds must not come through: the result below is 14:35:00.
        d->findChild<QTimeEdit *>()->setTime(QTime(14, 35, 50));
        d->findChild<QPushButton *>(saatTamam ? QStringLiteral("tamam") : QStringLiteral("vazgec"))->click();
      });
    const auto sonuc = bekle(tarihSaatSec(&ekran, QDateTime(QDate(2030, 1, 1), QTime(9, 0))));
    if (tarihTamam && saatTamam) {
      QVERIFY(sonuc);
      QCOMPARE(*sonuc, QDateTime(QDate(2030, 5, 6), QTime(14, 35, 0)));
    } else {
      // Cancelling either step gives nothing at all, neither the starting value nor the half that
      // was already chosen.
      QCOMPARE(sonuc, std::nullopt);
    }
  }

  void isletmeProfiliPaylasilir() {
    // Both calls are made before either is awaited, so the second can't just find a finished
    // answer: it has to share the read under way. The server must see one call.
    auto a = isletmeProfili(QStringLiteral("F1"));
    auto b = isletmeProfili(QStringLiteral("F1"));
    const auto pa = bekle(std::move(a));
    const auto pb = bekle(std::move(b));
    QVERIFY(pa && pb);
    QCOMPARE(json::metin(json::uye(*pa, "profil")), QStringLiteral("restoran"));
    QCOMPARE(ortam.cagrilar(QStringLiteral("isletme_profilim")).size(), size_t(1));
    // An answer that is no map is no profile.
    QCOMPARE(bekle(isletmeProfili(QStringLiteral("F2"))), std::nullopt);
  }

  void isletmeProfiliHatasiUnutulur() {
    // The failure holds for a single call ("adet": 1); after it the scenario's own answer is back.
    // A failed read gives no profile rather than throwing.
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "isletme_profilim", "adet": 1, "durum": 500, "hata": {"message": "x"}})"));
    QCOMPARE(bekle(isletmeProfili(QStringLiteral("F1"))), std::nullopt);
    // The blip is not kept: the next call reads again and gets the profile.
    const auto p = bekle(isletmeProfili(QStringLiteral("F1")));
    QVERIFY(p);
    QCOMPARE(json::metin(json::uye(*p, "profil")), QStringLiteral("restoran"));
  }

  void isletmeProfiliSurumleYenilenir() {
    QVERIFY(bekle(isletmeProfili(QStringLiteral("F1"))));
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "isletme_profilim", "arguman": {"f": "F1"}, "cevap": {"profil": "market"}})"));
    // Kept until the profile version changes.
    QCOMPARE(json::metin(json::uye(*bekle(isletmeProfili(QStringLiteral("F1"))), "profil")),
             QStringLiteral("restoran"));
    // The version is shared by the process, so it is raised from its current value rather than set
    // to a fixed number. The change alone makes the kept profile stale.
    auto &surum = isletme_panel_sihirbaz::isProfiliSurumu();
    surum.ayarla(surum.deger() + 1);
    QCOMPARE(json::metin(json::uye(*bekle(isletmeProfili(QStringLiteral("F1"))), "profil")),
             QStringLiteral("market"));
  }
};

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it.
QTEST_MAIN(TstStokOrtak)
#include "tst_stok_ortak.moc"
