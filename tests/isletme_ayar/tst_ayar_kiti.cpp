// The settings kit and the pure helpers of the business's own boxes: loose
// numbers and short date-times, the card gaps, the painted settings card,
// the two-column break, the
// settings text field, the yes/no question, the fee texts, the guide's
// line format with its search folding, and the settings pages' own roles of
// the style sheet.
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "bekle.h"
#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "isletme_ayar/isletme_ayar_rehber.h"
#include "json_degeri.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "tema/tema_stili.h"
#include "zemvar/para.h"

using destek::j;
namespace ooo = isletme_ayar_odeme_ortak;
namespace rehber = isletme_ayar_rehber;

namespace {

// Sets the zone of the process for the life of one object. qgetenv gives an empty value when TZ is
// unset, so an empty saved value means on the way out that the variable is to be removed again.
struct YerelSaatDilimi {
  QByteArray eski;
  explicit YerelSaatDilimi(const char *tz) : eski(qgetenv("TZ")) {
    qputenv("TZ", tz);
    // Without this call the C library would go on with the zone it read before the variable
    // changed; the destructor calls it for the same reason.
    tzset();
  }
  ~YerelSaatDilimi() {
    if (eski.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
  }
};

// Flattens parsed topics into one text, so a table row can hold the whole expected result as a
// string and a failure shows both sides in full. A topic K for two kinds with one plain line x
// comes out as K[a|b]{metin:x}; lines are parted by semicolons and topics by line breaks.
QString konuYazisi(const QList<rehber::Konu> &l) {
  QStringList s;
  for (const auto &k : l) {
    QStringList satirlar;
    for (const auto &r : k.satirlar) satirlar << r.tur + QLatin1Char(':') + r.metin;
    s << k.baslik + QLatin1Char('[') + k.turler.join(QLatin1Char('|')) + QLatin1String("]{") +
             satirlar.join(QLatin1Char(';')) + QLatin1Char('}');
  }
  return s.join(QLatin1Char('\n'));
}

}  // namespace

// The class has no fields: each test builds its own widgets and values, so single tests and rows
// can be run alone. The selected theme is the shared thing a test here changes, and that test sets
// it back at its end.
class TstAyarKiti : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sayiCoz_data() {
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<Json>("beklenen");
    // A comma counts as the decimal sign and spaces around the number are ignored. There is no
    // thousands form: "1.234" is the decimal 1.234, and "1.234,5", with both signs, is no number
    // at all and gives 0. Missing, empty and lettered input gives 0 too.
    QTest::newRow("virgul") << Json("12,5") << Json(12.5);
    QTest::newRow("tam metin") << Json("7") << Json(7);
    QTest::newRow("bosluklu") << Json(" 42 ") << Json(42);
    QTest::newRow("yok") << Json() << Json(0);
    QTest::newRow("bos") << Json("") << Json(0);
    QTest::newRow("harf") << Json("abc") << Json(0);
    QTest::newRow("binlik ve virgul") << Json("1.234,5") << Json(0);
    QTest::newRow("nokta") << Json("1.234") << Json(1.234);
    QTest::newRow("tam sayi") << Json(3) << Json(3);
    QTest::newRow("ondalik") << Json(2.5) << Json(2.5);
    // Text that a number parser could take for infinity, by name or by overflow (1e999 is beyond
    // the range of a double), must come out as 0, so no infinite amount gets into later sums. A
    // boolean is not counted as 1 either.
    QTest::newRow("sonsuz metin") << Json("inf") << Json(0);
    QTest::newRow("tasan") << Json("1e999") << Json(0);
    QTest::newRow("dogru") << Json(true) << Json(0);
  }
  void sayiCoz() {
    QFETCH(Json, girdi);
    QFETCH(Json, beklenen);
    // Equality alone is too weak here, since Json holds 7 and 7.0 to be equal. The kind of number
    // is therefore compared as well, because it decides whether the value is written out as 7 or
    // 7.0.
    const Json c = ooo::sayiCoz(girdi);
    QCOMPARE(c, beklenen);
    // Whole numbers stay whole, decimals decimal.
    QCOMPARE(c.is_number_integer(), beklenen.is_number_integer());
  }

  void kisaTarihSaat_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<QString>("beklenen");
    // 2026-03-05 11:07:30 UTC
    QTest::newRow("istanbul") << QByteArray("Europe/Istanbul") << Json(1772708850000) << "05.03.2026 14:07";
    // The moment is 30 seconds past the minute, so this row also shows that seconds are cut off
    // and not rounded up to 11:08. Istanbul is three hours ahead of UTC, hence 14:07 in the row
    // before.
    QTest::newRow("utc") << QByteArray("UTC") << Json(1772708850000) << "05.03.2026 11:07";
    QTest::newRow("ondalik") << QByteArray("UTC") << Json(1772708850999.7) << "05.03.2026 11:07";
    // Milliseconds may also arrive as text and give the same result as the number. Zero counts as
    // "no time", both as a number and as text, so 01.01.1970 is never shown for it.
    QTest::newRow("metin") << QByteArray("UTC") << Json("1772708850000") << "05.03.2026 11:07";
    QTest::newRow("yok") << QByteArray("UTC") << Json() << "-";
    QTest::newRow("sifir") << QByteArray("UTC") << Json(0) << "-";
    QTest::newRow("sifir metin") << QByteArray("UTC") << Json("0") << "-";
    // A finite number far outside any date range must end in the dash too; it does not fit a
    // 64-bit integer, so it cannot simply be converted.
    QTest::newRow("asiri") << QByteArray("UTC") << Json(1e300) << "-";
  }
  void kisaTarihSaat() {
    QFETCH(QByteArray, tz);
    QFETCH(Json, girdi);
    QFETCH(QString, beklenen);
    // The guard lives until the end of the function, so the zone still holds while the text is
    // made and is put back before the next row.
    YerelSaatDilimi d(tz.constData());
    QCOMPARE(ooo::kisaTarihSaat(girdi), beklenen);
  }

  void kartAraliklari_data() {
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("aralik");
    QTest::addColumn<int>("bosluk");
    // The third column is the gap in pixels expected under the title row. A spacing of 0 falls
    // back to 8, while 12 is used as it is. The value -1 is no gap but marks the row without a
    // title, which takes the other branch of the test.
    QTest::newRow("baslik aralik 0") << "Ödeme yöntemleri" << 0 << 8;
    QTest::newRow("baslik aralik 12") << "Bölümler" << 12 << 12;
    QTest::newRow("basliksiz") << "" << 12 << -1;
  }
  // The gap between the title row and the first child: 8 only without a
  // spacing of its own; no title row without a title, trailing or not.
  void kartAraliklari() {
    QFETCH(QString, baslik);
    QFETCH(int, aralik);
    QFETCH(int, bosluk);
    auto *sag = new QPushButton(QStringLiteral("Ekle"));
    // The guarded pointer becomes null when the button is destroyed. That is how the untitled row
    // can tell that the card deleted a trailing button it has no place for, instead of leaving it
    // behind.
    const QPointer<QPushButton> sagKaldi(sag);
    // The 20 is the card's inner padding. The untitled row sees it directly, since its child then
    // begins exactly 20 pixels from the top.
    Kart k({baslik, sag, {}, 20, aralik});
    auto *cocuk = new QLabel(QStringLiteral("satır"));
    k.ekle(cocuk);
    k.resize(400, 200);
    k.show();
    QVERIFY(QTest::qWaitForWindowExposed(&k));
    if (bosluk < 0) {
      QVERIFY(!k.baslikEtiketi());
      QCOMPARE(cocuk->geometry().top(), 20);
      // Polled rather than checked once, so the button may also go by a deferred delete that needs
      // a turn of the event loop.
      QTRY_VERIFY(!sagKaldi);
      return;
    }
    QVERIFY(k.baslikEtiketi());
    // The row ends where the taller of title and button ends. QRect::bottom is the last pixel
    // inside, hence the extra 1 in the next check: a row ending at pixel 39 and a child starting
    // at 48 leave 48 - 39 - 1 = 8.
    const int satirAlti = std::max(k.baslikEtiketi()->geometry().bottom(), sag->geometry().bottom());
    QCOMPARE(cocuk->geometry().top() - satirAlti - 1, bosluk);
    // The trailing button stands at the right end.
    QCOMPARE(sag->geometry().right(), k.duzen()->contentsRect().right());
  }

  void golgeliKart_data() {
    QTest::addColumn<int>("kose");
    QTest::addColumn<int>("oran");
    QTest::addColumn<QSize>("boyut");
    // The rows vary what a card put together from kept pieces could get wrong: the corner radius,
    // the scale of the screen and the height. A very tall card repeats its straight rows many
    // times.
    QTest::newRow("kart") << 12 << 1 << QSize(420, 150);
    QTest::newRow("kart 2x") << 12 << 2 << QSize(420, 150);
    QTest::newRow("rehber uzun") << 16 << 1 << QSize(360, 2400);
    QTest::newRow("rehber 2x") << 16 << 2 << QSize(200, 700);
    // At 33 x 33 the surface is 29 pixels wide and high, barely more than two corners of 12, so
    // hardly a straight row is left. At 20 x 18 it is 16 x 14 and the two corners no longer fit
    // beside each other at all.
    QTest::newRow("kose kadar") << 12 << 1 << QSize(33, 33);
    QTest::newRow("küçük") << 12 << 1 << QSize(20, 18);
  }
  // The card drawn from its kept corners and straight rows shows the pixels
  // of its rounded shapes drawn whole (the surface inset 2, 1, 2, 3; two
  // shadow steps of the shadow role, 0x0D outside and 0x1A inside), and a
  // paint of an exposed band draws that band alone, the same as a whole
  // paint does there.
  void golgeliKart() {
    QFETCH(int, kose);
    QFETCH(int, oran);
    QFETCH(QSize, boyut);
    // The images start out filled with the page's ground colour, so the half-transparent shadow
    // blends as it does on screen and untouched pixels can be recognised later.
    const QColor arka = tema::renk(tema::Rol::zemin);
    const auto resim = [&] {
      // The image has the physical size, but with its device pixel ratio set the painting code
      // goes on in logical units. At ratio 2 a 200 x 700 card fills 400 x 1400 pixels.
      QImage r(boyut * oran, QImage::Format_ARGB32_Premultiplied);
      r.setDevicePixelRatio(oran);
      r.fill(arka);
      return r;
    };
    QImage beklenen = resim();
    {
      QPainter p(&beklenen);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      // For a 420 x 150 card the surface runs from 2 to 418 across and from 1 to 147 down. The
      // outer shadow then spans 0.5 to 419.5 and 0.5 to 149.5, so it just stays within the card's
      // own rectangle. The radii grow by the same 1.5 and 0.5 as the sides, which keeps the curves
      // parallel.
      const QRectF yuz = QRectF(QPointF(0, 0), QSizeF(boyut)).adjusted(2, 1, -2, -3);
      p.setBrush(tema::renk(tema::Rol::golge, 0x0D));
      p.drawRoundedRect(yuz.adjusted(-1.5, -0.5, 1.5, 2.5), kose + 1.5, kose + 1.5);
      p.setBrush(tema::renk(tema::Rol::golge, 0x1A));
      p.drawRoundedRect(yuz.adjusted(-0.5, 0.5, 0.5, 1.5), kose + 0.5, kose + 0.5);
      // The surface comes last because it must cover the shadows; the order of the three shapes is
      // part of the expected picture.
      p.setBrush(tema::renk(tema::Rol::yuzey));
      p.drawRoundedRect(yuz, kose, kose);
    }
    const QRect alan(QPoint(0, 0), boyut);
    QImage tam = resim();
    {
      QPainter p(&tam);
      GolgeliKart::ciz(&p, alan, alan, kose);
    }
    // The largest difference of any colour channel over all pixels. One step is allowed, since
    // blending the pieces separately may round differently from drawing the shapes whole; a
    // misplaced corner or row would differ by far more.
    int enCok = 0;
    for (int y = 0; y < tam.height(); ++y)
      for (int x = 0; x < tam.width(); ++x) {
        const QRgb a = tam.pixel(x, y), b = beklenen.pixel(x, y);
        enCok = std::max({enCok, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    QVERIFY2(enCok <= 1, qPrintable(QStringLiteral("en çok fark %1").arg(enCok)));

    // A band across the middle and the bottom corners, left of the middle.
    const QRect bant(boyut.width() / 3, boyut.height() / 3, boyut.width() / 2,
                     boyut.height() - boyut.height() / 3);
    QImage parca = resim();
    {
      QPainter p(&parca);
      GolgeliKart::ciz(&p, alan, bant, kose);
    }
    // The band is given in logical units but the loop runs over physical pixels, so its corner and
    // size are scaled by the ratio.
    const QRect bantPiksel(bant.topLeft() * oran, bant.size() * oran);
    for (int y = 0; y < parca.height(); ++y)
      for (int x = 0; x < parca.width(); ++x) {
        // No tolerance here: inside the band the same drawing code must give the very pixels of
        // the whole paint, and outside it the ground colour must be untouched. A paint that
        // spilled over would blend the shadow twice on a partial repaint and darken it.
        const QRgb beklenenPiksel = bantPiksel.contains(x, y) ? tam.pixel(x, y) : arka.rgba();
        if (parca.pixel(x, y) != beklenenPiksel)
          QFAIL(qPrintable(QStringLiteral("(%1, %2) bandın dışında ya da farklı çizildi").arg(x).arg(y)));
      }
  }

  void ikiSutun_data() {
    QTest::addColumn<int>("en");
    QTest::addColumn<bool>("yanYana");
    // 700 is the first width with two columns, and 699 the last with the columns stacked. The two
    // rows next to each other pin the limit itself.
    QTest::newRow("700") << 700 << true;
    QTest::newRow("699") << 699 << false;
    QTest::newRow("genis") << 1200 << true;
  }
  void ikiSutun() {
    QFETCH(int, en);
    QFETCH(bool, yanYana);
    auto *a = new QLabel(QStringLiteral("bir"));
    auto *b = new QLabel(QStringLiteral("iki"));
    ooo::IkiSutun s(a, b);
    s.resize(en, 300);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    // Polled, because the change between the two arrangements may only happen once the resize has
    // been handled.
    QTRY_COMPARE(s.yanYana(), yanYana);
    if (yanYana) {
      QCOMPARE(a->geometry().top(), b->geometry().top());
      // The gap is 12 pixels in both arrangements; right() and bottom() name the last pixel
      // inside, hence the minus 1. At a width of 700 each column gets (700 - 12) / 2 = 344.
      QCOMPARE(b->geometry().left() - a->geometry().right() - 1, 12);
      // An odd remainder cannot be halved, so the columns may differ by one pixel.
      QVERIFY(qAbs(a->width() - b->width()) <= 1);
    } else {
      QCOMPARE(b->geometry().top() - a->geometry().bottom() - 1, 12);
      // Stacked, each part takes the full width, so the container adds no margins of its own.
      QCOMPARE(a->width(), en);
    }
  }

  // The field stops at its limit (one line and several), takes line breaks
  // only with more lines, and a disabled one takes no typing.
  void ayarKutusu() {
    // The values are given by position: hint, label, width, numbers only, enabled, number of
    // lines, length limit and change callback. The boxes below leave out what they do not need
    // with empty braces; without a label no label widget is made.
    ooo::AyarKutusu tek({QStringLiteral("ipucu"), QStringLiteral("Etiket"), 120, false, true, 1, 5, {}});
    QVERIFY(tek.satirAlani());
    QCOMPARE(tek.etiket()->text(), QStringLiteral("Etiket"));
    QCOMPARE(tek.satirAlani()->width(), 120);
    // Typed key by key and not set by code, because the limit is to hold against the user: the
    // keys after the fifth are dropped and the text before them stays.
    QTest::keyClicks(tek.satirAlani(), QStringLiteral("abcdefgh"));
    QCOMPARE(tek.metin(), QStringLiteral("abcde"));

    QStringList gelen;
    // The break counts towards the limit of six: "ab", the break and "cde" make six characters, so
    // "f" and "g" are refused. The callback must have been given the cut text last, not the one
    // with the refused keys.
    ooo::AyarKutusu cok({{}, {}, {}, false, true, 3, 6, [&](const QString &m) { gelen << m; }});
    QVERIFY(cok.cokSatirAlani());
    QVERIFY(!cok.etiket());
    QTest::keyClicks(cok.cokSatirAlani(), QStringLiteral("ab"));
    QTest::keyClick(cok.cokSatirAlani(), Qt::Key_Return);
    QTest::keyClicks(cok.cokSatirAlani(), QStringLiteral("cdefg"));
    QCOMPARE(cok.metin(), QStringLiteral("ab\ncde"));
    QCOMPARE(gelen.last(), cok.metin());

    ooo::AyarKutusu sayi({{}, {}, {}, true, true, 1, {}, {}});
    // The letter is refused on its own while the digits and the decimal comma around it pass, so a
    // wrong key does not spoil the rest of the entry.
    QTest::keyClicks(sayi.satirAlani(), QStringLiteral("12a,5"));
    QCOMPARE(sayi.metin(), QStringLiteral("12,5"));

    ooo::AyarKutusu kapali({{}, {}, {}, false, false, 1, {}, {}});
    QVERIFY(!kapali.satirAlani()->isEnabled());
    QTest::keyClicks(kapali.satirAlani(), QStringLiteral("x"));
    QVERIFY(kapali.metin().isEmpty());
  }

  void onayla_data() {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<bool>("beklenen");
    // Only the confirming button counts as yes. Cancel, Escape and closing the window must all
    // give no, so that leaving the question in some other way never sets off the action.
    QTest::newRow("tamam") << "tamam" << true;
    QTest::newRow("vazgec") << "vazgec" << false;
    QTest::newRow("esc") << "esc" << false;
    QTest::newRow("kapat") << "kapat" << false;
  }
  void onayla() {
    QFETCH(QString, eylem);
    QFETCH(bool, beklenen);
    QWidget pencere;
    pencere.show();
    // Registered before the question is asked, because the wait below does not come back until the
    // dialog has been answered.
    const auto bekci = diyalogda(QStringLiteral("onayla"), [eylem](QDialog *d) {
      if (eylem == QLatin1String("esc"))
        QTest::keyClick(d, Qt::Key_Escape);
      else if (eylem == QLatin1String("kapat"))
        d->close();
      else
        d->findChild<QPushButton *>(eylem)->click();
    });
    QCOMPARE(bekle(ooo::onayla(&pencere, QStringLiteral("Silinsin mi?"))), beklenen);
    // Makes sure that the dialog really appeared and was answered here. Without it the three rows
    // that expect false would also pass if the question gave up without showing anything.
    QVERIFY(bekci->yapildi());
  }

  void bedelTl_data() {
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<QString>("beklenen");
    // Points part the thousands and a comma the decimals. At most two decimals are kept and
    // trailing zeros dropped: 1500.5 gives "1.500,5" and 1234.565 gives "1.234,57". The sign
    // stands directly before the number.
    QTest::newRow("binlik") << Json(1500) << "1.500 TL";
    QTest::newRow("yarim") << Json(1500.5) << "1.500,5 TL";
    QTest::newRow("yuvarlama") << Json(1234.565) << "1.234,57 TL";
    QTest::newRow("eksi") << Json(-12.3) << "-12,3 TL";
    QTest::newRow("kurus") << Json(0.05) << "0,05 TL";
    QTest::newRow("milyon") << Json(1234567) << "1.234.567 TL";
    // An amount that came as text is not read as a number here, unlike in sayiCoz; it gets the
    // same dash as a missing one, so a wrong type does not pass for a price.
    QTest::newRow("metin") << Json("1500") << "—";
    QTest::newRow("yok") << Json() << "—";
  }
  void bedelTl() {
    QFETCH(Json, girdi);
    QFETCH(QString, beklenen);
    // Two steps: gercekMi hands on a value only for a real number, and varsa applies the money
    // text to it or gives the dash when there is none.
    QCOMPARE(para::varsa(json::gercekMi(girdi), para::tlYazi), beklenen);
  }

  void kademeYazisi_data() {
    QTest::addColumn<QString>("kademeler");
    QTest::addColumn<QString>("beklenen");
    // The limits become packages a day by dividing by 30: 300 gives 10 and 1500 gives 50. The last
    // tier has no limit of its own, so its "more than" takes over the 50 of the tier before it.
    QTest::newRow("uc kademe")
        << R"([{"ad":"Başlangıç","ust":300,"ucret":0},{"ad":"Orta","ust":1500,"ucret":499},
              {"ad":"Büyük","ucret":999}])"
        << "Başlangıç (günde ~10 pakete kadar): 0 TL · Orta (günde ~50 pakete kadar): 499 TL · Büyük (günde "
           "~50 "
           "paketten fazla): 999 TL";
    // 45 / 30 = 1.5 is rounded up to 2. A tier without a name begins right at the bracket, with no
    // space left over in front.
    QTest::newRow("yarim yukari") << R"([{"ust":45,"ucret":10}])"
                                  << "(günde ~2 pakete kadar): 10 TL";
    // A limit of 0 counts as no limit, so even the only tier is an open one; with no tier before
    // it, the number it starts from is 0.
    QTest::newRow("tek acik uc") << R"([{"ad":"Tek","ust":0,"ucret":5}])"
                                 << "Tek (günde ~0 paketten fazla): 5 TL";
    // A limit given as text is not taken as 300 but as missing. A therefore becomes an open tier
    // as well, and B after it finds no limit to start from, so both read "more than ~0".
    QTest::newRow("metin ust") << R"([{"ad":"A","ust":"300","ucret":1},{"ad":"B","ucret":2}])"
                               << "A (günde ~0 paketten fazla): 1 TL · B (günde ~0 paketten fazla): 2 TL";
    // Anything other than a list gives an empty text instead of an error.
    QTest::newRow("liste degil") << R"({"ad":"A"})"
                                 << "";
  }
  void kademeYazisi() {
    QFETCH(QString, kademeler);
    QFETCH(QString, beklenen);
    // The raw Json goes through the same reader as the server's answer, so the rows also cover how
    // odd fields are read and not only how the text is put together.
    QCOMPARE(isletme_ayar_isletme::kademeYazisi(
                 isletme_ayar_arka::kademelerOku(j(kademeler.toUtf8().constData()))),
             beklenen);
  }

  void ayristir_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("bos") << ""
                         << "";
    // The first line is thrown away whatever it holds, even when it looks like a topic. A text of
    // one line therefore has no topics, and the rows below start with a filler line.
    QTest::newRow("tek satir") << "# Konu"
                               << "";
    QTest::newRow("ilk satir atilir") << "# Düşen\n# Kalan\nsatır"
                                      << "Kalan[hepsi]{metin:satır}";
    // Windows line ends must leave nothing behind: a carriage return kept at the end would show up
    // in the title and in the line's text.
    QTest::newRow("crlf") << "rehber\r\n# Başlık\r\n+ artı\r\n"
                          << "Başlık[hepsi]{arti:artı}";
    // A line with @ under the title names the kinds of business the topic is for, split at commas
    // and trimmed. Without one the topic is for "hepsi".
    QTest::newRow("turler") << "x\n# K\n@restoran, market"
                            << "K[restoran|market]{}";
    // An empty entry between two commas is kept as an empty kind, so the list has three parts
    // here.
    QTest::newRow("bos tur") << "x\n# K\n@a,,b"
                             << "K[a||b]{}";
    // Several kind lines do not add up: the last one replaces those before it.
    QTest::newRow("son tur satiri") << "x\n# K\n@a\n@b"
                                    << "K[b]{}";
    // Once a topic has its first line of content, a line with @ is no longer a setting but
    // ordinary text and keeps its sign.
    QTest::newRow("satirdan sonra tur") << "x\n# K\nilk\n@a"
                                        << "K[hepsi]{metin:ilk;metin:@a}";
    // A subheading needs a topic to belong to. The one before the first title is dropped, the one
    // after it becomes a line of the kind "alt".
    QTest::newRow("alt baslik once") << "x\n## önce\n# K\n## sonra"
                                     << "K[hepsi]{alt:sonra}";
    // Each mark at the start of a line gives its kind: ? yok, - eksi, ! uyari, > nerede, + arti.
    // The spaces around the mark and the text are cut off. A mark standing alone still makes a
    // line, with an empty text.
    QTest::newRow("isaretler") << "x\n# K\n  ?  yok satırı  \n-\n! dikkat\n> Ayarlar\n+ iyi"
                               << "K[hepsi]{yok:yok satırı;eksi:;uyari:dikkat;nerede:Ayarlar;arti:iyi}";
    QTest::newRow("yorum ve bos") << "x\n# K\n// not\n\n   \nmetin"
                                  << "K[hepsi]{metin:metin}";
    // A heading needs the space after its signs. "#yok", "##" and "#" are plain text, so a number
    // sign in the middle of the guide does not cut a topic in two.
    QTest::newRow("bosluksuz diyez") << "x\n# K\n#yok\n##\n#"
                                     << "K[hepsi]{metin:#yok;metin:##;metin:#}";
    // Lines before the first title have no topic to go to and are dropped, marked or not. The
    // title as the very last line still gives a topic, an empty one.
    QTest::newRow("konudan once") << "x\nsatır\n+ artı\n# K"
                                  << "K[hepsi]{}";
    QTest::newRow("iki konu") << "x\n# A\nbir\n# B\niki"
                              << "A[hepsi]{metin:bir}\nB[hepsi]{metin:iki}";
  }
  void ayristir() {
    QFETCH(QString, metin);
    QFETCH(QString, beklenen);
    // Comparing the flattened text checks titles, kinds, line types and the order of all of them
    // in one step.
    QCOMPARE(konuYazisi(rehber::_ayristir(metin)), beklenen);
  }

  void sade_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("iade") << "iade"
                          << "iade";
    QTest::newRow("mesai") << "mesai"
                           << "mesai";
    QTest::newRow("buyuk I") << "IADE"
                             << "iade";
    // The dotted capital needs care: plain Unicode lower-casing turns it into an i followed by a
    // combining dot, which would look right but not match "istanbul".
    QTest::newRow("noktali") << "İSTANBUL"
                             << "istanbul";
    // Turkish letters and those with a circumflex lose their marks, so a guide text is found
    // without a Turkish keyboard. Spaces and punctuation stay as they are; folding is not a split
    // into words.
    QTest::newRow("turkce") << "ÇALIŞMA ÖĞÜN Şû"
                            << "calisma ogun su";
    QTest::newRow("noktalama") << "Kurye: â, î!"
                               << "kurye: a, i!";
  }
  void sade() {
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    QCOMPARE(rehber::_sade(girdi), beklenen);
  }

  // The settings pages' own roles draw what the sheets they replaced drew, in
  // every theme and state: each row's widget with the old sheet of its own
  // beside one with the role and the sizes, pixel for pixel.
  void rollerEskiStilGibi_data() {
    QTest::addColumn<int>(
        "tur");  // 0 label, 1 frame, 2 line, 3 button, 4 checkable button, 5 field, 6 table, 7 chooser
    // "eski" is the full old sheet with colours and sizes together; "olcu" holds just what is left
    // for the call site once the role supplies the colours. The split between the two is what each
    // row checks.
    QTest::addColumn<QString>("eski");
    QTest::addColumn<int>("rol");
    QTest::addColumn<QString>("olcu");
    // The short form of a row. Without the last argument the role alone has to draw everything the
    // old sheet drew. The sheets hold plain ASCII, so reading them as Latin-1 loses nothing, and
    // the role goes into the table as an int.
    const auto satir = [](const char *ad, int tur, const char *eski, ogeler::Rol rol, const char *olcu = "") {
      QTest::newRow(ad) << tur << QString::fromLatin1(eski) << int(rol) << QString::fromLatin1(olcu);
    };
    using R = ogeler::Rol;
    // The pattern of most rows: the colour moves into the role and the font size stays with the
    // caller. If the role also set a size of its own, a caller with another size would be the
    // first to notice.
    satir("hataMetni", 0, "color:@hataMetin;font-size:12pt;", R::hataMetni, "font-size:12pt;");
    satir("uyariMetni", 0, "QLabel{color:@uyariMetin;}", R::uyariMetni);
    satir("uyariParlak", 0, "color:@uyari;font-size:11px;", R::uyariParlak, "font-size:11px;");
    satir("yarimMetin", 0, "color:@metin/50;", R::yarimMetin);
    satir("yarimIkincil", 0, "color:@metinIkincil/50;font-size:12px;", R::yarimIkincil, "font-size:12px;");
    satir("markaUstuSoluk", 0, "QLabel{border:none;font-size:12px;color:@markaUstu/70;}", R::markaUstuSoluk,
          "QLabel{border:none;font-size:12px;}");
    // On a frame shaped as a horizontal line, the colour property paints the line itself. This is
    // why a role that looks like a text colour is tried on type 2.
    satir("kenarCizgisi", 2, "color:@kenar;", R::kenarCizgisi);
    // Each sample widget is named "ornek", so selectors with #ornek hit it. The border belongs to
    // the role while the rounding stays with the caller, and both must end up on the same frame
    // for the corners to come out right.
    satir("inceCerceve", 1, "QFrame#ornek{border:1px solid @kenar;border-radius:8px;}", R::inceCerceve,
          "QFrame#ornek{border-radius:8px;}");
    satir("markaCerceve", 1, "#ornek{border:1px solid @marka;border-radius:12px;}", R::markaCerceve,
          "#ornek{border-radius:12px;}");
    satir("ustCizgi", 1, "QFrame#ornek{border-top:1px solid @kenar;}", R::ustCizgi);
    satir("zeminCerceve", 1, "#ornek{background:@zemin;border:1px solid @kenar;border-radius:12px;}",
          R::zeminCerceve, "#ornek{border-radius:12px;}");
    satir("markaKart", 1, "QFrame{background:@marka;border:1px solid @marka;border-radius:12px;}",
          R::markaKart, "QFrame{border-radius:12px;}");
    // The role gives the fill only. "border:none" stays in the sizes, as this caller's own wish.
    satir("kenarDolgusu", 1, "background:@kenar;border:none;", R::kenarDolgusu, "border:none;");
    satir("griCip", 1, "QFrame#ornek{background:@kutuZemini;border:1px solid @kenar;border-radius:10px;}",
          R::griCip, "QFrame#ornek{border-radius:10px;}");
    satir("tersRozet", 0, "background:@metin;color:@yuzey;border-radius:6px;padding:1px 6px;", R::tersRozet,
          "border-radius:6px;padding:1px 6px;");
    satir("griHap", 0, "background:@kutuZemini;border-radius:8px;padding:1px 8px;", R::griHap,
          "border-radius:8px;padding:1px 8px;");
    // From here on the pills and strips share one split: background and text colour from the role,
    // rounding and padding from the caller. A badge and a strip with the same colours could then
    // use one role with different sizes.
    satir("basariHap", 0, "background:@basariZemin;color:@basariKoyu;border-radius:8px;", R::basariHap,
          "border-radius:8px;");
    satir("uyariHap", 0, "background:@uyariZemin;color:@uyariKoyu;border-radius:8px;", R::uyariHap,
          "border-radius:8px;");
    satir("bilgiHap", 0, "background:@bilgiZemin;color:@bilgiMetin;border-radius:10px;", R::bilgiHap,
          "border-radius:10px;");
    satir("uyariSeridi", 0, "QLabel{background:@uyariZemin;color:@uyariMetin;padding:8px;}", R::uyariSeridi,
          "QLabel{padding:8px;}");
    satir("hataSeridi", 0, "background:@hataZeminAcik;color:@hataMetin;padding:8px;", R::hataSeridi,
          "padding:8px;");
    satir("koyuHataKutusu", 0, "background:@hataZemin;color:@hataKoyu;padding:10px;", R::koyuHataKutusu,
          "padding:10px;");
    satir("onayKutusu", 0, "QLabel{background:@onayZemin;color:@basariMetin;padding:6px;}", R::onayKutusu,
          "QLabel{padding:6px;}");
    satir("hataZeminli", 0, "color:@hata;background:@hataZeminAcik;padding:8px;", R::hataZeminli,
          "padding:8px;");
    // The four badges in a row have the same light text and differ in the fill alone.
    satir("basariRozeti", 0, "background:@basari;color:@markaUstu;border-radius:8px;", R::basariRozeti,
          "border-radius:8px;");
    satir("uyariRozeti", 0, "background:@uyari;color:@markaUstu;border-radius:8px;", R::uyariRozeti,
          "border-radius:8px;");
    satir("hataRozeti", 0, "background:@hata;color:@markaUstu;border-radius:8px;", R::hataRozeti,
          "border-radius:8px;");
    satir("griRozet", 0, "background:@metinIkincil;color:@markaUstu;border-radius:8px;", R::griRozet,
          "border-radius:8px;");
    satir("cip", 3,
          "QPushButton{background:@yuzey;border:1px solid @kenar;border-radius:12px;color:@metinIkincil;}",
          R::cip, "QPushButton{border-radius:12px;}");
    satir("seciliCip", 3, "QPushButton{background:@basariZemin;border:1px solid @marka;color:@metin;}",
          R::seciliCip);
    satir("markaCip", 3, "QPushButton{background:@marka;color:@markaUstu;border:1px solid @marka;}",
          R::markaCip);
    satir("acikCip", 3, "QPushButton{background:@yuzey;color:@metin;border:1px solid @kenar;}", R::acikCip);
    satir("koyuCizgiliCip", 3, "QPushButton{background:@yuzey;border:1px solid @kenarKoyu;color:@metin;}",
          R::koyuCizgiliCip);
    // A checkable button, so the row is drawn checked and unchecked. The role has to carry both
    // pairs of colours; the caller's rounding is written once and must hold in both states.
    satir("secmeliCip", 4,
          "QPushButton{border:none;border-radius:7px;background:@yuzey;color:@metinKoyu;}"
          "QPushButton:checked{background:@marka;color:@markaUstu;}",
          R::secmeliCip, "QPushButton{border-radius:7px;}");
    satir("markaCizgili", 3, "QPushButton{color:@marka;background:@yuzey;border:1px solid @marka;}",
          R::markaCizgili);
    satir("tehlikeBaglanti", 3,
          "QPushButton{color:@hata;text-decoration:underline;border:none;background:@saydam;padding:0;}",
          R::tehlikeBaglanti, "QPushButton{padding:0;}");
    satir("altiCiziliBaglanti", 3,
          "QPushButton{color:@marka;text-decoration:underline;border:none;background:@saydam;}",
          R::altiCiziliBaglanti);
    satir("griBaglanti", 3,
          "QPushButton{color:@metinIkincil;text-decoration:underline;border:none;background:@saydam;}",
          R::griBaglanti);
    // The disabled colour belongs to the role as well. The test draws each widget enabled and
    // disabled, so a role that left this rule out would fail in the second state.
    satir("sessizTehlike", 3,
          "QPushButton{color:@hata;border:none;background:@saydam;}QPushButton:disabled{color:@metinSonuk;}",
          R::sessizTehlike);
    // Alignment counts as a size here: it moves the text without changing a colour, so it stays
    // with the caller.
    satir("baslikDugmesi", 3, "QPushButton{text-align:left;border:none;background:@saydam;color:@metin;}",
          R::baslikDugmesi, "QPushButton{text-align:left;}");
    satir("markaSecim", 3, "background:@marka;color:@markaUstu;border:none;padding:4px 10px;", R::markaSecim,
          "padding:4px 10px;");
    satir("tehlikeSecim", 3, "background:@hata;color:@markaUstu;border:none;", R::tehlikeSecim);
    satir("saydamSecim", 3, "QPushButton{background:@saydam;color:@metinKoyu;border:1px solid @kenarKoyu;}",
          R::saydamSecim);
    satir("yuzeySecim", 3, "background:@yuzey;color:@metinKoyu;border:1px solid @kenarKoyu;", R::yuzeySecim);

    // the panel, register, stock and sign-in screens' roles
    satir("acikDugme", 3,
          "QPushButton{color:@metin;background:@yuzey;border:1px solid @kenar;border-radius:4px;padding:0 "
          "8px;min-height:26px;font-size:12px;}QPushButton:disabled{color:@metinSonuk;}",
          R::acikDugme, "QPushButton{border-radius:4px;padding:0 8px;min-height:26px;font-size:12px;}");
    // This button and the two after it differ only in their text colour. When disabled they share
    // one faded text colour, and the border stays the same in both states.
    satir("acikHataDugmesi", 3,
          "QPushButton{color:@hataKoyu;background:@yuzey;border:1px solid @kenar;border-radius:4px;padding:0 "
          "8px;min-height:26px;font-size:12px;}QPushButton:disabled{color:@metinSonuk;}",
          R::acikHataDugmesi, "QPushButton{border-radius:4px;padding:0 8px;min-height:26px;font-size:12px;}");
    satir(
        "acikBasariDugmesi", 3,
        "QPushButton{color:@basariKoyu;background:@yuzey;border:1px solid @kenar;border-radius:4px;padding:0 "
        "8px;min-height:26px;font-size:12px;}QPushButton:disabled{color:@metinSonuk;}",
        R::acikBasariDugmesi, "QPushButton{border-radius:4px;padding:0 8px;min-height:26px;font-size:12px;}");
    satir(
        "acikBilgiDugmesi", 3,
        "QPushButton{color:@bilgiMetin;background:@yuzey;border:1px solid @kenar;border-radius:4px;padding:0 "
        "8px;min-height:26px;font-size:12px;}QPushButton:disabled{color:@metinSonuk;}",
        R::acikBilgiDugmesi, "QPushButton{border-radius:4px;padding:0 8px;min-height:26px;font-size:12px;}");
    // The outlined buttons fade only their text when disabled; the coloured border remains. The
    // filled ones further down do the opposite.
    satir("markaCerceveliDugme", 3,
          "QPushButton{color:@marka;background:@yuzey;border:1px solid @marka;border-radius:8px;padding:0 "
          "12px;min-height:30px;}QPushButton:disabled{color:@metinSonuk;}",
          R::markaCerceveliDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    satir("hataCerceveliDugme", 3,
          "QPushButton{color:@hataKoyu;background:@yuzey;border:1px solid "
          "@hataKenar;border-radius:8px;padding:0 "
          "12px;min-height:30px;}QPushButton:disabled{color:@metinSonuk;}",
          R::hataCerceveliDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    // Disabled, a filled button keeps its text colour, and the fill and border change instead.
    // Both of these need their own entry: the border is drawn over the fill, so leaving it as it
    // was would put a strong rim around a faded button.
    satir(
        "markaDoluDugme", 3,
        "QPushButton{color:@markaUstu;background:@marka;border:1px solid @marka;border-radius:8px;padding:0 "
        "12px;min-height:30px;}QPushButton:disabled{background:@marka/40;border-color:@marka/0;}",
        R::markaDoluDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    satir("uyariDoluDugme", 3,
          "QPushButton{color:@markaUstu;background:@uyariKoyu;border:1px solid "
          "@uyariKoyu;border-radius:8px;padding:0 "
          "12px;min-height:30px;}QPushButton:disabled{background:@uyariKoyu/40;border-color:@uyariKoyu/0;}",
          R::uyariDoluDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    satir("basariDoluDugme", 3,
          "QPushButton{color:@markaUstu;background:@basariKoyu;border:1px solid "
          "@basariKoyu;border-radius:8px;padding:0 "
          "12px;min-height:30px;}QPushButton:disabled{background:@basariKoyu/40;border-color:@basariKoyu/0;}",
          R::basariDoluDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    satir("koyuDoluDugme", 3,
          "QPushButton{color:@markaUstu;background:@metinKoyu;border:1px solid "
          "@metinKoyu;border-radius:8px;padding:0 "
          "12px;min-height:30px;}QPushButton:disabled{background:@metinKoyu/40;border-color:@metinKoyu/0;}",
          R::koyuDoluDugme, "QPushButton{border-radius:8px;padding:0 12px;min-height:30px;}");
    // Fill and border have the same colour. The border still has to be there, since it takes one
    // pixel on each side and so sets the height next to outlined chips.
    satir("koyuSeciliCip", 3,
          "QPushButton{background:@metinKoyu;border:1px solid "
          "@metinKoyu;color:@markaUstu;border-radius:14px;padding:5px 12px;font-size:14px;}",
          R::koyuSeciliCip, "QPushButton{border-radius:14px;padding:5px 12px;font-size:14px;}");
    satir("onayHapi", 1, "#ornek{background:@onayZemin;border:1px solid @basari;border-radius:16px;}",
          R::onayHapi, "#ornek{border-radius:16px;}");
    // The counterpart of the row before: here the surface is plain and the edge is tinted, there
    // the fill is tinted and the edge is strong. The two rows for errors below follow the same
    // pairing.
    satir("onayKenarliYuzey", 1, "#ornek{background:@yuzey;border:1px solid @onayKenar;border-radius:16px;}",
          R::onayKenarliYuzey, "#ornek{border-radius:16px;}");
    satir("hataHapi", 1, "#ornek{background:@hataZeminAcik;border:1px solid @hata;border-radius:16px;}",
          R::hataHapi, "#ornek{border-radius:16px;}");
    satir("hataKenarliYuzey", 1, "#ornek{background:@yuzey;border:1px solid @hataKenar;border-radius:16px;}",
          R::hataKenarliYuzey, "#ornek{border-radius:16px;}");
    // The old sheet names no background, so the role must not add one either. The next row has the
    // same text colour with a background and a darker edge, and so is a role of its own.
    satir("yumusakDugme", 3,
          "QPushButton{color:@metin/87;border:1px solid @kenar;font-size:12px;padding:2px 8px;}",
          R::yumusakDugme, "QPushButton{font-size:12px;padding:2px 8px;}");
    satir("sessizYumusak", 3, "QPushButton{background:@yuzey;border:1px solid @kenarKoyu;color:@metin/87;}",
          R::sessizYumusak);
    satir("whatsappDugmesi", 3,
          "QPushButton{color:@siparisWhatsapp;border:1px solid @siparisWhatsapp;font-size:12px;padding:2px "
          "8px;}",
          R::whatsappDugmesi, "QPushButton{font-size:12px;padding:2px 8px;}");
    satir("basariSecim", 3,
          "QPushButton{background:@basari;color:@markaUstu;border:none;border-radius:8px;padding:0px "
          "6px;font-size:11pt;}",
          R::basariSecim, "QPushButton{border-radius:8px;padding:0px 6px;font-size:11pt;}");
    satir("griSecim", 3,
          "QPushButton{background:@metinIkincil;color:@markaUstu;border:none;border-radius:8px;padding:0px "
          "6px;font-size:11pt;}",
          R::griSecim, "QPushButton{border-radius:8px;padding:0px 6px;font-size:11pt;}");
    // The same role is tried again further down at 12 px and aligned left. Row names have to
    // differ for a single row to be picked out, hence the added word; the later pairs of this kind
    // follow the same rule.
    satir("ikincilDuz ayar", 3,
          "QPushButton{background:@saydam;color:@metinIkincil;border:none;padding:0px 6px;font-size:11pt;}",
          R::ikincilDuz, "QPushButton{padding:0px 6px;font-size:11pt;}");
    satir("zeminKoyuHap ayar", 0,
          "QLabel{background:@zemin;color:@metinKoyu;border-radius:8px;padding:1px 8px;font-size:12px;}",
          R::zeminKoyuHap, "QLabel{border-radius:8px;padding:1px 8px;font-size:12px;}");
    satir("kapaliCip", 0,
          "QLabel{background:@kenarKoyu;color:@metinKoyu;border-radius:8px;padding:1px 8px;font-size:12px;}",
          R::kapaliCip, "QLabel{border-radius:8px;padding:1px 8px;font-size:12px;}");
    // The outlined buttons on a transparent ground share their sizes and their disabled look, a
    // faded text with a plain border. Only the colour of the enabled text and of the border tells
    // them apart.
    satir("saydamKoyuCizgili", 3,
          "QPushButton{background:@saydam;color:@metinKoyu;border:1px solid "
          "@kenarKoyu;border-radius:6px;padding:2px "
          "8px;font-size:12pt;font-weight:600;}QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::saydamKoyuCizgili,
          "QPushButton{border-radius:6px;padding:2px 8px;font-size:12pt;font-weight:600;}");
    satir("saydamHataCizgili", 3,
          "QPushButton{background:@saydam;color:@hata;border:1px solid @hata;border-radius:6px;padding:2px "
          "8px;font-size:12pt;font-weight:600;}QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::saydamHataCizgili,
          "QPushButton{border-radius:6px;padding:2px 8px;font-size:12pt;font-weight:600;}");
    satir("saydamMarkaCizgili", 3,
          "QPushButton{background:@saydam;color:@marka;border:1px solid @marka;border-radius:6px;padding:2px "
          "8px;font-size:12pt;font-weight:600;}QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::saydamMarkaCizgili,
          "QPushButton{border-radius:6px;padding:2px 8px;font-size:12pt;font-weight:600;}");
    // The selector lists both kinds of text field, so one role serves boxes of one line and of
    // several. Disabled, the transparent field gets a solid ground while its border stays.
    satir("saydamKoyuAlan", 5,
          "QLineEdit,QPlainTextEdit{font-size:14pt;padding:8px;border:1px solid "
          "@kenarKoyu;border-radius:4px;background:@saydam;}QLineEdit:disabled,QPlainTextEdit:disabled{"
          "background:@zemin;}",
          R::saydamKoyuAlan, "QLineEdit,QPlainTextEdit{font-size:14pt;padding:8px;border-radius:4px;}");
    satir("ustCizgiliBasariZemini", 1, "QFrame#ornek{border-top:1px solid @kenar;background:@basariZemin;}",
          R::ustCizgiliBasariZemini);
    satir("ustCizgiliUyariZemini", 1, "#ornek{background:@uyariZemin;border-top:1px solid @kenar;}",
          R::ustCizgiliUyariZemini);
    satir("hafifMarkaSecili", 1,
          "QFrame#ornek{border-radius:8px;border:1px solid @marka;background:@marka/5;}", R::hafifMarkaSecili,
          "QFrame#ornek{border-radius:8px;}");
    // The string is split in the middle of a colour name. The compiler joins neighbouring
    // literals, so the sheet reads @markaUstu/25 as one piece; a space at the split would break
    // it.
    satir("markaUstuDugme", 3,
          "QPushButton{background:@markaUstu/"
          "25;color:@markaUstu;border:none;border-radius:28px;font-size:22px;font-weight:bold;}",
          R::markaUstuDugme, "QPushButton{border-radius:28px;font-size:22px;font-weight:bold;}");
    // The transparent background is left out of the sizes, so the role has to bring it along with
    // the text colour.
    satir("markaUstuYumusak", 0, "color:@markaUstu/85;font-size:12px;background:@saydam;",
          R::markaUstuYumusak, "font-size:12px;");
    satir("onayMetni", 0, "color:@onayMetin;", R::onayMetni);
    // Link-like buttons take underline, missing border and transparent ground from the role. The
    // padding of 0 stays with the caller, or the button would be wider than its text.
    satir("onayMetniBaglanti", 3,
          "QPushButton{color:@onayMetin;font-size:12px;text-decoration:underline;border:none;background:@"
          "saydam;padding:0;}",
          R::onayMetniBaglanti, "QPushButton{font-size:12px;padding:0;}");
    satir("uyariMetniBaglanti", 3,
          "QPushButton{color:@uyariMetin;font-size:12px;text-decoration:underline;border:none;background:@"
          "saydam;padding:0;}",
          R::uyariMetniBaglanti, "QPushButton{font-size:12px;padding:0;}");
    satir("yuzeyKoyuAlan", 5,
          "border:1px solid @kenarKoyu;border-radius:10px;padding:8px "
          "10px;background:@yuzey;color:@metin;font-size:14px;",
          R::yuzeyKoyuAlan, "border-radius:10px;padding:8px 10px;font-size:14px;");
    // A border in the transparent colour shows nothing but still takes its two pixels. A frame can
    // therefore change to a role with a visible border of that width without its content moving.
    satir("saydamKalinCerceve", 1, "QFrame#ornek{background:@saydam;border:2px solid @saydam;}",
          R::saydamKalinCerceve);
    satir("sessizIpucu", 3,
          "QPushButton{background:@yuzey;border:1px solid "
          "@kenarKoyu;text-align:left;border-radius:4px;padding:4px 8px;color:@metinIkincil;}",
          R::sessizIpucu, "QPushButton{text-align:left;border-radius:4px;padding:4px 8px;}");
    satir("zeminKoyuDugme", 3, "QPushButton{background:@zemin;color:@metinKoyu;border-radius:8px;}",
          R::zeminKoyuDugme, "QPushButton{border-radius:8px;}");
    satir("basariKoyuDuz", 3,
          "QPushButton{color:@basariKoyu;text-align:left;padding:0;border:none;background:@saydam;}",
          R::basariKoyuDuz, "QPushButton{text-align:left;padding:0;}");
    // Unlike the link roles above, this one leaves the underline to the caller, as part of the
    // sizes. The role alone would draw plain text.
    satir("uyariKoyuDuz", 3,
          "QPushButton{color:@uyariKoyu;text-align:left;padding:0;border:none;text-decoration:underline;"
          "background:@saydam;}",
          R::uyariKoyuDuz, "QPushButton{text-align:left;padding:0;text-decoration:underline;}");
    // The disabled fill is a colour of its own from the theme and not the enabled one with a
    // suffix, and the text colour does not change.
    satir("uyariDugmesi", 3,
          "QPushButton{background:@uyari;color:@markaUstu;border:none;border-radius:8px;padding:6px "
          "14px;}QPushButton:disabled{background:@uyariSaydam;}",
          R::uyariDugmesi, "QPushButton{border-radius:8px;padding:6px 14px;}");
    satir("saydamHataMetniCizgili", 3,
          "QPushButton{background:@saydam;color:@hataMetin;border:1px solid "
          "@hataMetin;border-radius:6px;padding:2px "
          "8px;font-size:12pt;font-weight:600;}QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::saydamHataMetniCizgili,
          "QPushButton{border-radius:6px;padding:2px 8px;font-size:12pt;font-weight:600;}");
    // The text already has the faded colour when enabled, so the border is the only thing that
    // changes when the button is disabled.
    satir("saydamSonukCizgili", 3,
          "QPushButton{background:@saydam;color:@metinSonuk;border:1px solid "
          "@metinSonuk;border-radius:6px;padding:2px "
          "8px;font-size:12pt;font-weight:600;}QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::saydamSonukCizgili,
          "QPushButton{border-radius:6px;padding:2px 8px;font-size:12pt;font-weight:600;}");
    // Three buttons shaped as pills with the same sizes; their pairs of ground and text colour are
    // what the roles hold. The radius of 13 gives the round ends.
    satir("uyariHapDugmesi", 3,
          "QPushButton{background:@uyariZemin;color:@uyariKoyu;border:none;border-radius:13px;padding:5px "
          "12px;}",
          R::uyariHapDugmesi, "QPushButton{border-radius:13px;padding:5px 12px;}");
    satir("izlemeHapDugmesi", 3,
          "QPushButton{background:@izlemeZemin;color:@izlemeMetin;border:none;border-radius:13px;padding:5px "
          "12px;}",
          R::izlemeHapDugmesi, "QPushButton{border-radius:13px;padding:5px 12px;}");
    satir("hataHapDugmesi", 3,
          "QPushButton{background:@hataZemin;color:@hataMetin;border:none;border-radius:13px;padding:5px "
          "12px;}",
          R::hataHapDugmesi, "QPushButton{border-radius:13px;padding:5px 12px;}");
    satir("hataHap ayar", 0,
          "background:@hataZemin;color:@hataMetin;border-radius:10px;padding:2px 8px;font-size:12px;",
          R::hataHap, "border-radius:10px;padding:2px 8px;font-size:12px;");
    satir("onayMetinSeridi ayar", 0,
          "background:@onayZemin;color:@onayMetin;border-radius:10px;padding:2px 8px;font-size:12px;",
          R::onayMetinSeridi, "border-radius:10px;padding:2px 8px;font-size:12px;");
    // The only row drawn on a table. The header's rule, with its weight, padding and bottom line,
    // sits wholly in the role, because it aims at a child of the table; the caller's sizes speak
    // of the table alone. The grid lines have to be given their colour separately from the border.
    satir("onizlemeTablosu", 6,
          "QTableWidget{border:1px solid "
          "@kenar;border-radius:4px;font-size:12px;gridline-color:@kenar;}QHeaderView::section{font-weight:"
          "bold;background:@zemin;padding:4px 8px;border:none;border-bottom:1px solid @kenar;}",
          R::onizlemeTablosu, "QTableWidget{border-radius:4px;font-size:12px;}");

    // the order, sound, assistant and team screens' roles
    satir("kutuCerceveli", 1,
          "#ornek { background: @kutuZemini; border: 1px solid @kutuKenari; border-radius: 8px; }",
          R::kutuCerceveli, "#ornek { border-radius: 8px; }");
    // Disabled, text and border both take the secondary text colour here, whereas the other
    // outlined buttons use a faded text and the plain edge colour.
    satir("saydamMarkaCizgi", 3,
          "QPushButton { color: @marka; border: 1px solid @marka; border-radius: 6px; padding: 6px 14px;"
          " background: @saydam; } QPushButton:disabled { color:@metinIkincil; border-color:@metinIkincil; }",
          R::saydamMarkaCizgi, "QPushButton { border-radius: 6px; padding: 6px 14px; }");
    // The raised look comes from the bottom border, one pixel thicker and darker than the other
    // three sides. It has to come after the general border in the sheet, as the later rule wins
    // for that side.
    satir("kabartmaYuzey", 3,
          "QPushButton { background:@yuzey; border: 1px solid @kenar; border-bottom: 2px solid @kenarKoyu; "
          "border-radius: 12px; }",
          R::kabartmaYuzey, "QPushButton { border-radius: 12px; }");
    satir("hataDoluKenarli", 3,
          "QPushButton { background: @hata; color: @markaUstu; border: 1px solid @kenar; border-radius: "
          "12px; }",
          R::hataDoluKenarli, "QPushButton { border-radius: 12px; }");
    satir("hataYaziKenarli", 3,
          "QPushButton { background: @yuzey; color: @hata; border: 1px solid @kenar; border-radius: 12px; }",
          R::hataYaziKenarli, "QPushButton { border-radius: 12px; }");
    satir("zeminKalinMarka", 1, "#ornek{background:@zemin;border:2px solid @marka;border-radius:12px;}",
          R::zeminKalinMarka, "#ornek{border-radius:12px;}");
    // The same role as in the row "basariSecim" with quite different sizes: square corners and
    // text on the left for an entry in a list. It shows that the role fixes no shape of its own.
    satir("basariSecim liste", 3,
          "QPushButton{background:@basari;color:@markaUstu;border:none;text-align:left;padding:8px 12px;"
          "border-radius:0;}",
          R::basariSecim, "QPushButton{text-align:left;padding:8px 12px;border-radius:0;}");
    satir("aramaCerceve", 1, "QFrame#ornek{border:1px solid @siparisAramaKenar;border-radius:6px;}",
          R::aramaCerceve, "QFrame#ornek{border-radius:6px;}");
    satir("notSeridiZemini", 0, "background:@siparisNotSeridi;padding:8px;border-radius:6px;",
          R::notSeridiZemini, "padding:8px;border-radius:6px;");
    satir("cozulduRozeti", 3, "background:@siparisCozulduRozeti;color:@markaUstu;", R::cozulduRozeti);
    satir("acikUyariRozeti", 0,
          "background:@siparisUyariRozeti;color:@markaUstu;font-weight:bold;font-size:11pt;border-radius:4px;"
          "padding:0 4px;",
          R::acikUyariRozeti, "font-weight:bold;font-size:11pt;border-radius:4px;padding:0 4px;");
    // The three grounds for order cards share one shape and have no border; which state the card
    // is in shows in the fill alone.
    satir("masasizZemini", 1, "QFrame#ornek{background:@siparisMasasizZemin;border-radius:4px;}",
          R::masasizZemini, "QFrame#ornek{border-radius:4px;}");
    satir("odenmisZemini", 1, "QFrame#ornek{background:@siparisOdenmisZemin;border-radius:4px;}",
          R::odenmisZemini, "QFrame#ornek{border-radius:4px;}");
    satir("odenmemisZemini", 1, "QFrame#ornek{background:@siparisOdenmemisZemin;border-radius:4px;}",
          R::odenmemisZemini, "QFrame#ornek{border-radius:4px;}");
    satir("odenmisMetni", 0, "font-size:12pt;font-weight:bold;color:@siparisOdenmisMetin;", R::odenmisMetni,
          "font-size:12pt;font-weight:bold;");
    satir("odenmemisMetni", 0, "font-size:12pt;font-weight:bold;color:@siparisOdenmemisMetin;",
          R::odenmemisMetni, "font-size:12pt;font-weight:bold;");
    // This role joins the ground and the text colour that two separate roles use above. It is
    // tried once more below with smaller sizes and without bold type.
    satir("odenmemisRozeti", 0,
          "background:@siparisOdenmemisZemin;color:@siparisOdenmemisMetin;font-weight:bold;font-size:12pt;"
          "border-radius:4px;padding:1px 6px;",
          R::odenmemisRozeti, "font-weight:bold;font-size:12pt;border-radius:4px;padding:1px 6px;");
    satir("rezervasyonMetni", 0, "color:@siparisRezervasyonMetni;font-size:11pt;", R::rezervasyonMetni,
          "font-size:11pt;");
    satir("gelalMetni", 0, "color:@siparisGelalMetni;font-size:11pt;font-weight:bold;", R::gelalMetni,
          "font-size:11pt;font-weight:bold;");
    satir("platformKutusu", 1,
          "QFrame#ornek{background:@siparisPlatformKutusu;border:1px solid "
          "@siparisPlatformKenar;border-radius:8px;}",
          R::platformKutusu, "QFrame#ornek{border-radius:8px;}");
    satir("hazirMetni", 0, "color:@siparisHazirOldu;", R::hazirMetni);
    // The selector asks for QWidget and still meets the sample, which is a QFrame: a type selector
    // in a Qt style sheet also matches derived classes.
    satir("rezervasyonGecti", 1, "QWidget#ornek{background:@siparisRezervasyonGecti;}", R::rezervasyonGecti);
    satir("rezervasyonBekler", 1, "QWidget#ornek{background:@siparisRezervasyonBekler;}",
          R::rezervasyonBekler);
    // One set of sizes for all four countdown looks. The countdown changes role as time runs out,
    // and with equal font, padding and rounding the button does not jump. "border:none" is missing
    // here, so the roles must bring it.
    const char *sayimOlcu =
        "QPushButton{font-family:Consolas,monospace;font-weight:bold;font-size:12pt;border-radius:6px;"
        "padding:2px 8px;}";
    satir("sayimUzak", 3,
          "QPushButton{background:@siparisHazirUzakZemin;color:@siparisHazirUzakMetin;font-family:Consolas,"
          "monospace;font-weight:bold;font-size:12pt;border:none;border-radius:6px;padding:2px 8px;}",
          R::sayimUzak, sayimOlcu);
    satir("sayimYakin", 3,
          "QPushButton{background:@siparisHazirYakinZemin;color:@siparisHazirYakinMetin;font-family:Consolas,"
          "monospace;font-weight:bold;font-size:12pt;border:none;border-radius:6px;padding:2px 8px;}",
          R::sayimYakin, sayimOlcu);
    satir("sayimZamani", 3,
          "QPushButton{background:@siparisHazirZamaniZemin;color:@markaUstu;font-family:Consolas,"
          "monospace;font-weight:bold;font-size:12pt;border:none;border-radius:6px;padding:2px 8px;}",
          R::sayimZamani, sayimOlcu);
    satir("sayimGecikti", 3,
          "QPushButton{background:@siparisGecikmeZemin;color:@markaUstu;font-family:Consolas,"
          "monospace;font-weight:bold;font-size:12pt;border:none;border-radius:6px;padding:2px 8px;}",
          R::sayimGecikti, sayimOlcu);
    satir("mutfakAlan", 1, "QFrame{background:@mutfakCizgi;color:@markaUstu;border-radius:8px;}",
          R::mutfakAlan, "QFrame{border-radius:8px;}");
    satir("mutfakNotAlani", 1, "background:@mutfakCizgi;color:@markaUstu;border-radius:8px;",
          R::mutfakNotAlani, "border-radius:8px;");
    satir("mutfakAltCizgi", 1, "#ornek{border-bottom:1px solid @mutfakCizgi;}", R::mutfakAltCizgi);
    // Shared by the five kitchen keys below. Two of them do not use the usual light text: one
    // takes the kitchen's ground colour and one a text colour of its own, so the text colour
    // cannot be assumed from the family.
    const char *mutfakOlcu =
        "QPushButton{border-radius:8px;padding:6px 12px;font-size:15px;font-weight:600;}";
    satir("mutfakHataTusu", 3,
          "QPushButton{background:@mutfakHataSerit;color:@markaUstu;border:none;border-radius:8px;"
          "padding:6px 12px;font-size:15px;font-weight:600;}",
          R::mutfakHataTusu, mutfakOlcu);
    satir("mutfakIcerikYokTusu", 3,
          "QPushButton{background:@mutfakIcerikYok;color:@markaUstu;border:none;border-radius:8px;"
          "padding:6px 12px;font-size:15px;font-weight:600;}",
          R::mutfakIcerikYokTusu, mutfakOlcu);
    satir("mutfakHazirTusu", 3,
          "QPushButton{background:@mutfakHazir;color:@markaUstu;border:none;border-radius:8px;"
          "padding:6px 12px;font-size:15px;font-weight:600;}",
          R::mutfakHazirTusu, mutfakOlcu);
    satir("mutfakAzTusu", 3,
          "QPushButton{background:@mutfakAz;color:@mutfakZemin;border:none;border-radius:8px;"
          "padding:6px 12px;font-size:15px;font-weight:600;}",
          R::mutfakAzTusu, mutfakOlcu);
    satir("mutfakBasladiTusu", 3,
          "QPushButton{background:@mutfakBasladiZemin;color:@mutfakBasladiYazi;border:none;border-radius:8px;"
          "padding:6px 12px;font-size:15px;font-weight:600;}",
          R::mutfakBasladiTusu, mutfakOlcu);
    // No disabled rule and no padding here; the large sign is simply a coloured text on a
    // transparent ground.
    satir("mutfakCarpiTusu", 3,
          "QPushButton{color:@mutfakCarpi;font-size:22px;font-weight:bold;border:none;background:@saydam;}",
          R::mutfakCarpiTusu, "QPushButton{font-size:22px;font-weight:bold;}");
    satir("mutfakSonukYazi", 0, "color:@mutfakSoluk;font-size:24px;", R::mutfakSonukYazi, "font-size:24px;");
    satir("mutfakAcikYazi", 0, "color:@mutfakAcik;font-size:15px;padding:0 8px;", R::mutfakAcikYazi,
          "font-size:15px;padding:0 8px;");
    satir("mutfakAdetYazisi", 0, "color:@mutfakAdet;font-weight:bold;font-size:24px;", R::mutfakAdetYazisi,
          "font-weight:bold;font-size:24px;");
    satir("mutfakBasladiYazisi", 0, "color:@mutfakBasladiYazi;font-size:16px;", R::mutfakBasladiYazisi,
          "font-size:16px;");
    satir("mutfakTikYazisi", 0, "color:@mutfakTik;font-size:18px;", R::mutfakTikYazisi, "font-size:18px;");
    satir("mutfakSiradaYazisi", 0, "color:@mutfakDegistiKenar;font-weight:bold;", R::mutfakSiradaYazisi,
          "font-weight:bold;");
    satir("mutfakSecimYazisi", 0, "color:@mutfakSecim;font-size:16px;", R::mutfakSecimYazisi,
          "font-size:16px;");
    // The four-pixel border is part of the role, as it marks the card as new or changed. The
    // rounding is left to the caller, and the two card rows do use different values, 10 and 12.
    satir("mutfakYeniKart", 1,
          "#ornek{background:@mutfakKart;border-radius:10px;border:4px solid @mutfakYeniKenar;}",
          R::mutfakYeniKart, "#ornek{border-radius:10px;}");
    satir("mutfakDegisenKart", 1,
          "#ornek{background:@mutfakKart;border-radius:12px;border:4px solid @mutfakDegistiKenar;}",
          R::mutfakDegisenKart, "#ornek{border-radius:12px;}");
    satir("mutfakUyariCipi", 0,
          "background:@mutfakGec;color:@markaUstu;border:2px solid @markaUstu;border-radius:8px;padding:1px "
          "6px;",
          R::mutfakUyariCipi, "border-radius:8px;padding:1px 6px;");
    satir("mutfakCevapCipi", 0, "background:@mutfakCevapCip;border-radius:8px;padding:1px 6px;",
          R::mutfakCevapCipi, "border-radius:8px;padding:1px 6px;");
    satir("mutfakNotu", 0, "background:@mutfakNotZemin;color:@mutfakNotYazi;font-size:16px;padding:8px 12px;",
          R::mutfakNotu, "font-size:16px;padding:8px 12px;");
    satir("mutfakDegistiSeridi", 0,
          "background:@mutfakDegistiKenar;color:@mutfakZemin;font-weight:bold;padding:6px 12px;",
          R::mutfakDegistiSeridi, "font-weight:bold;padding:6px 12px;");
    satir("mutfakGecZemini", 1, "#ornek{background:@mutfakGec;}", R::mutfakGecZemini);

    // the delivery, courier and pool screens' roles
    // src/ortak/teslim, src/kuryeler, dagitim, teslim_firmalar, teslim_havuzlar, havuz
    satir("basariZeminliMarka", 0, "background:@basariZemin;border-radius:28px;color:@marka;font-size:20pt;",
          R::basariZeminliMarka, "border-radius:28px;font-size:20pt;");
    // Only the upper corners are rounded, so that the coloured head sits flush on the part below
    // it. Each corner is therefore named separately in the sizes.
    satir("markaDolgusu", 1,
          "#ornek{background:@marka;border-top-left-radius:10px;border-top-right-radius:10px;}",
          R::markaDolgusu, "#ornek{border-top-left-radius:10px;border-top-right-radius:10px;}");
    satir("uyariDolgusu", 1, "QFrame#ornek{border-radius:4px;background:@uyari;}", R::uyariDolgusu,
          "QFrame#ornek{border-radius:4px;}");
    satir("basariDolgusu", 1, "QFrame#ornek{border-radius:4px;background:@basari;}", R::basariDolgusu,
          "QFrame#ornek{border-radius:4px;}");
    satir("koyuKenarDolgusu", 1, "QFrame#ornek{border-radius:4px;background:@kenarKoyu;}",
          R::koyuKenarDolgusu, "QFrame#ornek{border-radius:4px;}");
    // The role of the raised button from above, now on a frame. Its rule must not be tied to one
    // widget class, or the frame would stay bare.
    satir("kabartmaYuzey kart", 1,
          "QFrame#ornek{background:@yuzey;border-radius:12px;border:1px solid @kenar;"
          "border-bottom:2px solid @kenarKoyu;}",
          R::kabartmaYuzey, "QFrame#ornek{border-radius:12px;}");
    satir("solukSatir", 1, "QFrame#ornek{border:1px solid @kenar;border-radius:8px;background:@zemin;}",
          R::solukSatir, "QFrame#ornek{border-radius:8px;}");
    // In the cards from here on the width of the border carries meaning and is part of the role:
    // two pixels normally, four in the wide variants. The ground is either the surface or the page
    // colour, so border colour, width and ground together make each role.
    satir("basariKalinCerceve", 1,
          "QFrame#ornek{border:2px solid @basari;border-radius:8px;background:@yuzey;}",
          R::basariKalinCerceve, "QFrame#ornek{border-radius:8px;}");
    satir("hataKalinCerceve", 1, "QFrame#ornek{border:2px solid @hata;border-radius:10px;background:@yuzey;}",
          R::hataKalinCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("vurguKalinCerceve", 1,
          "QFrame#ornek{border:2px solid @uyariVurgu;border-radius:10px;background:@yuzey;}",
          R::vurguKalinCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("vurguGenisCerceve", 1,
          "QFrame#ornek{border:4px solid @uyariVurgu;border-radius:10px;background:@yuzey;}",
          R::vurguGenisCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("zeminBasariCerceve", 1,
          "QFrame#ornek{border:2px solid @basari;border-radius:10px;background:@zemin;}",
          R::zeminBasariCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("zeminHataCerceve", 1, "QFrame#ornek{border:2px solid @hata;border-radius:10px;background:@zemin;}",
          R::zeminHataCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("zeminVurguCerceve", 1,
          "QFrame#ornek{border:2px solid @uyariVurgu;border-radius:10px;background:@zemin;}",
          R::zeminVurguCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("zeminVurguGenisCerceve", 1,
          "QFrame#ornek{border:4px solid @uyariVurgu;border-radius:10px;background:@zemin;}",
          R::zeminVurguGenisCerceve, "QFrame#ornek{border-radius:10px;}");
    satir("izlemeKart", 1,
          "QFrame#ornek{border:2px solid @izlemeKenar;border-radius:10px;background:@izlemeZemin;}",
          R::izlemeKart, "QFrame#ornek{border-radius:10px;}");
    // The wide highlight replaces the card's own border colour but keeps its ground, so the card
    // can still be recognised as one of its kind while it is highlighted.
    satir("izlemeVurguKart", 1,
          "QFrame#ornek{border:4px solid @uyariVurgu;border-radius:10px;background:@izlemeZemin;}",
          R::izlemeVurguKart, "QFrame#ornek{border-radius:10px;}");
    satir("yuzeyMetni", 0, "QLabel{background:@yuzey;color:@metin;border-radius:6px;padding:2px 6px;}",
          R::yuzeyMetni, "QLabel{border-radius:6px;padding:2px 6px;}");
    // Checkable, yet without a rule for the checked state. The row is drawn in all four states, so
    // both sides have to look alike when checked too; the role must not bring a checked look the
    // old sheet did not have.
    satir("basariYuzeyTusu", 4,
          "QPushButton{background:@yuzey;color:@basariKoyu;border-radius:10px;padding:2px 8px;border:none;}",
          R::basariYuzeyTusu, "QPushButton{border-radius:10px;padding:2px 8px;}");
    satir("markaUstuCizgili", 4,
          "QPushButton{background:@saydam;color:@markaUstu;border-radius:10px;padding:2px 8px;"
          "border:1px solid @markaUstu/60;}",
          R::markaUstuCizgili, "QPushButton{border-radius:10px;padding:2px 8px;}");
    // Three filled choices with one shape, followed by three outlined ones in the same colours.
    // The filled ones have no border, so they would be two pixels smaller by their content; the
    // fixed size in the test levels that out.
    satir("izlemeSecim", 3,
          "QPushButton{background:@izlemeMetin;color:@markaUstu;border-radius:8px;padding:4px "
          "10px;border:none;}",
          R::izlemeSecim, "QPushButton{border-radius:8px;padding:4px 10px;}");
    satir("uyariSecim", 3,
          "QPushButton{background:@uyari;color:@markaUstu;border-radius:8px;padding:4px 10px;border:none;}",
          R::uyariSecim, "QPushButton{border-radius:8px;padding:4px 10px;}");
    satir("basariKoyuSecim", 3,
          "QPushButton{background:@basariKoyu;color:@markaUstu;border-radius:8px;padding:4px "
          "10px;border:none;}",
          R::basariKoyuSecim, "QPushButton{border-radius:8px;padding:4px 10px;}");
    satir("izlemeCizgili", 3,
          "QPushButton{background:@yuzey;color:@izlemeMetin;border-radius:8px;padding:4px 10px;"
          "border:1px solid @izlemeMetin;}",
          R::izlemeCizgili, "QPushButton{border-radius:8px;padding:4px 10px;}");
    satir("uyariCizgili", 3,
          "QPushButton{background:@yuzey;color:@uyari;border-radius:8px;padding:4px 10px;border:1px solid "
          "@uyari;}",
          R::uyariCizgili, "QPushButton{border-radius:8px;padding:4px 10px;}");
    satir("basariKoyuCizgili", 3,
          "QPushButton{background:@yuzey;color:@basariKoyu;border-radius:8px;padding:4px 10px;"
          "border:1px solid @basariKoyu;}",
          R::basariKoyuCizgili, "QPushButton{border-radius:8px;padding:4px 10px;}");
    // A pair for the selected and the unselected state. Both have a border of one pixel, so
    // switching between them does not change the size.
    satir("morSecili", 3,
          "QPushButton{background:@morMetin;color:@markaUstu;border:1px solid @morMetin;border-radius:14px;"
          "padding:4px 12px;font-size:13px;}",
          R::morSecili, "QPushButton{border-radius:14px;padding:4px 12px;font-size:13px;}");
    satir("morCizgili", 3,
          "QPushButton{background:@yuzey;color:@morMetin;border:1px solid @morKenar;border-radius:14px;"
          "padding:4px 12px;font-size:13px;}",
          R::morCizgili, "QPushButton{border-radius:14px;padding:4px 12px;font-size:13px;}");
    satir("koyuCerceve", 1, "QFrame#ornek{border-radius:8px;background:@saydam;border:1px solid @kenarKoyu;}",
          R::koyuCerceve, "QFrame#ornek{border-radius:8px;}");
    satir("morZemini", 1, "QWidget#ornek{background:@morZemin;}", R::morZemini);
    satir("hataKoyuSerit", 0,
          "QLabel{font-size:13px;padding:8px "
          "12px;border-radius:6px;background:@hataZeminAcik;color:@hataKoyu;}",
          R::hataKoyuSerit, "QLabel{font-size:13px;padding:8px 12px;border-radius:6px;}");
    satir("onayMetinSeridi", 0,
          "QLabel{font-size:13px;padding:8px 12px;border-radius:6px;background:@onayZemin;color:@onayMetin;}",
          R::onayMetinSeridi, "QLabel{font-size:13px;padding:8px 12px;border-radius:6px;}");
    satir("sonukCerceve", 1, "QFrame{border:1px solid @metinSonuk;border-radius:4px;}", R::sonukCerceve,
          "QFrame{border-radius:4px;}");
    satir("sonukCerceveliTus", 3,
          "QPushButton{font-size:14px;padding:6px 10px;text-align:left;background:@yuzey;color:@metin;"
          "border:1px solid @metinSonuk;border-radius:4px;}",
          R::sonukCerceveliTus,
          "QPushButton{font-size:14px;padding:6px 10px;text-align:left;border-radius:4px;}");
    // The small pills from here on have identical sizes and differ in ground and text colour only.
    // That makes them a good check that no role changes the font size or the padding on its own.
    satir("zeminOrtaHap", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@zemin;color:@metinOrta;}",
          R::zeminOrtaHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("zeminKoyuHap", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@zemin;color:@metinKoyu;}",
          R::zeminKoyuHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("yuzeyKoyuHap", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@yuzey;color:@metinKoyu;}",
          R::yuzeyKoyuHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("hataHap", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@hataZemin;color:@hataMetin;}",
          R::hataHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("odenmemisRozeti teslim", 0,
          "QLabel{font-size:11px;padding:2px "
          "8px;border-radius:9px;background:@siparisOdenmemisZemin;color:@siparisOdenmemisMetin;}",
          R::odenmemisRozeti, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("koyuYesilHap", 0,
          "QLabel{font-size:11px;padding:2px "
          "8px;border-radius:9px;background:@siparisOdenmisZemin;color:@siparisOdenmisMetin;}",
          R::koyuYesilHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("morHap", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@morZemin;color:@morMetin;}",
          R::morHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("izlemeHap", 0,
          "QLabel{font-size:11px;padding:2px "
          "8px;border-radius:9px;background:@izlemeZemin;color:@izlemeMetin;}",
          R::izlemeHap, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    satir("vurguRozeti", 0,
          "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;background:@uyariVurgu;color:@markaUstu;}",
          R::vurguRozeti, "QLabel{font-size:11px;padding:2px 8px;border-radius:9px;}");
    // These filled keys turn to the plain edge colour with faded text when disabled, and do not
    // keep a paler form of their own colour as the larger filled buttons do.
    satir("hataDolguTusu", 3,
          "QPushButton{padding:4px "
          "8px;font-size:12px;border:none;border-radius:6px;background:@hata;color:@markaUstu;}"
          "QPushButton:disabled{background:@kenar;color:@metinSonuk;}",
          R::hataDolguTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("hataKoyuDolguTusu", 3,
          "QPushButton{padding:4px "
          "8px;font-size:12px;border:none;border-radius:6px;background:@hataKoyu;color:@markaUstu;}"
          "QPushButton:disabled{background:@kenar;color:@metinSonuk;}",
          R::hataKoyuDolguTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("basariDolguTusu", 3,
          "QPushButton{padding:4px "
          "8px;font-size:12px;border:none;border-radius:6px;background:@basari;color:@markaUstu;}"
          "QPushButton:disabled{background:@kenar;color:@metinSonuk;}",
          R::basariDolguTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    // The outlined keys use a weaker form of their text colour for the border, so the role has to
    // derive two tones from one theme colour. Disabled, both are replaced.
    satir("basariCizgiTusu", 3,
          "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;background:@saydam;border:1px solid "
          "@basari/50;color:@basari;}"
          "QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::basariCizgiTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("hataKoyuCizgiTusu", 3,
          "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;background:@saydam;border:1px solid "
          "@hataKoyu/50;color:@hataKoyu;}"
          "QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::hataKoyuCizgiTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("markaCizgiTusu", 3,
          "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;background:@saydam;border:1px solid "
          "@marka/50;color:@marka;}"
          "QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::markaCizgiTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("ikincilCizgiTusu", 3,
          "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;background:@saydam;border:1px solid "
          "@metinIkincil/50;color:@metinIkincil;}"
          "QPushButton:disabled{color:@metinSonuk;border-color:@kenar;}",
          R::ikincilCizgiTusu, "QPushButton{padding:4px 8px;font-size:12px;border-radius:6px;}");
    satir("morDolgusu", 1,
          "QFrame#ornek{background:@morMetin;border-top-left-radius:8px;border-top-right-radius:8px;}",
          R::morDolgusu, "QFrame#ornek{border-top-left-radius:8px;border-top-right-radius:8px;}");
    satir("rezervasyonDolgusu", 1,
          "QFrame#ornek{background:@siparisRezervasyonMetni;border-top-left-radius:8px;border-top-right-"
          "radius:8px;}",
          R::rezervasyonDolgusu, "QFrame#ornek{border-top-left-radius:8px;border-top-right-radius:8px;}");

    // the other pages' roles
    satir("markaTonluSatir", 1, "QFrame{background:@marka/10;}", R::markaTonluSatir);
    // The role reaches past the frame itself: its second rule sets the text colour of the labels
    // inside the row, which then need no role of their own.
    satir("ayrilanSatir", 1, "QFrame{background:@zeminAcik;} QLabel{color:@metinOrta;}", R::ayrilanSatir);
    satir("bantSayaci", 0,
          "QLabel{background:@yuzey;color:@onayMetin;border-radius:8px;padding:1px 8px;font-size:11px;}",
          R::bantSayaci, "QLabel{border-radius:8px;padding:1px 8px;font-size:11px;}");
    satir("onayOzeti", 0,
          "QLabel{background:@onayZemin;color:@metin;padding:8px 10px;border-radius:6px;font-size:12px;}",
          R::onayOzeti, "QLabel{padding:8px 10px;border-radius:6px;font-size:12px;}");
    satir("koyuSeciliTus", 3,
          "background:@metinKoyu;color:@markaUstu;border:1px solid @kenarKoyu;font-size:12px;padding:2px 8px;"
          "border-radius:4px;",
          R::koyuSeciliTus, "font-size:12px;padding:2px 8px;border-radius:4px;");
    satir("markaKenarliYuzey", 1,
          "QFrame#ornek{background:@yuzey;border:1px solid @marka;border-radius:10px;}", R::markaKenarliYuzey,
          "QFrame#ornek{border-radius:10px;}");
    satir("acikAltCizgili", 1, "QFrame#ornek{background:@zeminAcik;border-bottom:1px solid @kenar;}",
          R::acikAltCizgili);
    satir("acikUstCizgili", 1, "QFrame#ornek{background:@zeminAcik;border-top:1px solid @kenar;}",
          R::acikUstCizgili);
    satir("markaTonluSecili", 1, "QFrame#ornek{background:@marka/10;border:2px solid @marka;}",
          R::markaTonluSecili);
    satir("mutfakAzRozeti", 0,
          "background:@mutfakAz;color:@markaUstu;font-weight:600;border-radius:11px;padding:3px 12px;",
          R::mutfakAzRozeti, "font-weight:600;border-radius:11px;padding:3px 12px;");
    satir("yuzeyNotu", 0,
          "background:@yuzey;color:@metinIkincil;font-size:14px;border-radius:10px;padding:12px;",
          R::yuzeyNotu, "font-size:14px;border-radius:10px;padding:12px;");
    satir("koyuDuz", 3,
          "QPushButton{background:@saydam;color:@metinKoyu;border:none;border-radius:8px;font-size:14px;"
          "padding:8px 12px;text-align:left;}",
          R::koyuDuz, "QPushButton{border-radius:8px;font-size:14px;padding:8px 12px;text-align:left;}");
    // The second row for this role, written without a selector, as some call sites did. Sizes and
    // alignment differ from the first row; ground, border and text colour must come out the same.
    satir("ikincilDuz", 3,
          "background:@saydam;border:none;font-size:12px;color:@metinIkincil;text-align:left;", R::ikincilDuz,
          "font-size:12px;text-align:left;");
    // The pills with an edge come in three forms: outline only, filled with an edge in the same
    // colour, and tinted with a dark edge. They share their sizes, so they line up when they stand
    // side by side.
    satir("ikincilCizgiliHap", 0,
          "background:@saydam;color:@metinIkincil;border:1px solid @metinIkincil;border-radius:10px;"
          "padding:2px 10px;font-weight:600;",
          R::ikincilCizgiliHap, "border-radius:10px;padding:2px 10px;font-weight:600;");
    satir("hataKenarliRozet", 0,
          "background:@hata;color:@markaUstu;border:1px solid @hata;border-radius:10px;padding:2px 10px;"
          "font-weight:600;",
          R::hataKenarliRozet, "border-radius:10px;padding:2px 10px;font-weight:600;");
    satir("uyariKenarliHap", 0,
          "background:@uyariZemin;color:@uyariKoyu;border:1px solid @uyariKoyu;border-radius:10px;"
          "padding:2px 10px;font-weight:600;",
          R::uyariKenarliHap, "border-radius:10px;padding:2px 10px;font-weight:600;");
    satir("basariKart", 1, "QFrame#ornek{border:1px solid @basari;border-radius:10px;background:@yuzey;}",
          R::basariKart, "QFrame#ornek{border-radius:10px;}");
    satir("uyariSecim rezerve", 3,
          "QPushButton{color:@markaUstu;background:@uyari;border:none;border-radius:6px;padding:4px 10px;"
          "font-weight:600;}",
          R::uyariSecim, "QPushButton{border-radius:6px;padding:4px 10px;font-weight:600;}");
    satir("markaUstuHafif", 0, "color:@markaUstu/90;", R::markaUstuHafif);
    // The line on the left belongs to the role, the indent before it to the caller. The general
    // "border:none" has to come first, or it would wipe out the left line again.
    satir("solCizgiliYuzey", 1,
          "QFrame#ornek{background:@yuzey;border:none;border-left:1px solid @kenar;margin-left:8px;}",
          R::solCizgiliYuzey, "QFrame#ornek{margin-left:8px;}");
    satir("markaSolSeritli", 1,
          "QFrame#ornek{background:@markaAcik;border:none;border-left:4px solid @marka;border-radius:4px;}",
          R::markaSolSeritli, "QFrame#ornek{border-radius:4px;}");
    satir("zeminAlan", 1, "QFrame#ornek{background:@zemin;border:1px solid @kenar;border-radius:6px;}",
          R::zeminAlan, "QFrame#ornek{border-radius:6px;}");
    satir("satirTusu", 3,
          "QPushButton#ornek{background:@yuzey;border:none;border-bottom:1px solid @kenar;border-radius:0;"
          "padding:0;}QPushButton#ornek:hover{background:@zemin;}",
          R::satirTusu, "QPushButton#ornek{border-radius:0;padding:0;}");
    satir(
        "acikKutu", 3,
        "QPushButton#ornek{background:@zeminAcik;color:@metin;border:none;border-radius:4px;padding:4px 6px;"
        "text-align:left;font-size:13px;}",
        R::acikKutu, "QPushButton#ornek{border-radius:4px;padding:4px 6px;text-align:left;font-size:13px;}");
    satir("hataZeminTusu", 3,
          "QPushButton#ornek{background:@hataZemin;color:@hataKoyu;border:none;border-radius:4px;"
          "padding:4px 6px;text-align:left;font-size:13px;font-weight:500;}",
          R::hataZeminTusu,
          "QPushButton#ornek{border-radius:4px;padding:4px "
          "6px;text-align:left;font-size:13px;font-weight:500;}");
    satir("cizgiliTablo", 1, "background:@yuzey;", R::cizgiliTablo);
    // The shared badges, pills and cards, as their kits gave them colours.
    const char *rozetOlcusu = "font-size:12px;padding:2px 8px;border-radius:20px;";
    // The shared badge sizes are bare declarations, while the old sheets name QLabel. Both forms
    // reach the label itself, so the pictures must agree. The next row has its own sizes because
    // its corners are 4 instead of 20.
    satir("zeminIkincilHap", 0,
          "QLabel{font-size:12px;padding:2px 8px;border-radius:20px;background:@zemin;color:@metinIkincil;}",
          R::zeminIkincilHap, rozetOlcusu);
    satir("zeminMetinHap", 0,
          "QLabel{font-size:12px;padding:2px 8px;border-radius:4px;background:@zemin;color:@metin;}",
          R::zeminMetinHap, "font-size:12px;padding:2px 8px;border-radius:4px;");
    satir(
        "kutuOrtaHap", 0,
        "QLabel{font-size:12px;padding:2px 8px;border-radius:20px;background:@kutuZemini;color:@metinOrta;}",
        R::kutuOrtaHap, rozetOlcusu);
    satir("basariKutusuRozet", 0,
          "QLabel{font-size:12px;padding:2px "
          "8px;border-radius:20px;background:@basariZemin;color:@basariMetin;}",
          R::basariKutusu, rozetOlcusu);
    // A chooser keeps "border:none" in its sizes: the role is made for notes and brings only
    // ground and text colour, and without that entry the box would draw its usual frame.
    satir("hataNotuSecimi", 7,
          "QComboBox{background:@hataZemin;color:@hata;font-size:13px;border:none;border-radius:4px;"
          "padding:2px 6px;}",
          R::hataNotu, "QComboBox{font-size:13px;border:none;border-radius:4px;padding:2px 6px;}");
    // The role is the one already tried on a small label above, here on a chooser, so its colours
    // must not depend on the widget's class.
    satir("zeminOrtaSecimi", 7,
          "QComboBox{background:@zemin;color:@metinOrta;font-size:13px;border:none;border-radius:4px;"
          "padding:2px 6px;}",
          R::zeminOrtaHap, "QComboBox{font-size:13px;border:none;border-radius:4px;padding:2px 6px;}");
    // In these rows the sizes use & as the selector where the old sheet names the frame. The
    // rounding has to land on the same frame as the role's border and ground, or the corners would
    // differ.
    satir("bilgiKalinCerceve", 1,
          "QFrame#ornek{border-radius:12px;background:@bilgiZemin;border:2px solid @bilgiKenar;}",
          R::bilgiKalinCerceve, "&{border-radius:12px;}");
    satir("bilgiKalinKenarliYuzey", 1,
          "QFrame#ornek{border-radius:12px;background:@yuzey;border:2px solid @bilgiKenar;}",
          R::bilgiKalinKenarliYuzey, "&{border-radius:12px;}");
    satir("uyariKalinCerceve", 1,
          "QFrame#ornek{border-radius:12px;background:@uyariZemin;border:2px solid @uyariKenar;}",
          R::uyariKalinCerceve, "&{border-radius:12px;}");
    satir("zeminKart", 1, "QFrame#ornek{border-radius:12px;background:@zemin;}", R::zemin,
          "&{border-radius:12px;}");
    satir("listeKutusuKose", 1, "QFrame#ornek{background:@yuzey;border:1px solid @kenar;border-radius:10px;}",
          R::listeKutusu, "&{border-radius:10px;}");
    satir("basariCerceveli", 1,
          "QFrame#ornek{background:@basariZemin;border:1px solid @basari;border-radius:10px;}",
          R::basariCerceveli, "&{border-radius:10px;}");
    // The role was tried above with the frame named in the sizes; this row asks for the same
    // picture with the & form.
    satir("basariKartKose", 1, "QFrame#ornek{background:@yuzey;border:1px solid @basari;border-radius:10px;}",
          R::basariKart, "&{border-radius:10px;}");
    satir("saydamCerceve", 1, "QFrame#ornek{border-radius:8px;background:@saydam;border:1px solid @kenar;}",
          R::saydamCerceve, "QFrame#ornek{border-radius:8px;}");
    const char *hapOlcusu = "QPushButton{border-radius:13px;padding:5px 12px;font-size:13px;}";
    satir("acikKoyuDugme", 3,
          "QPushButton{border-radius:13px;padding:5px 12px;font-size:13px;background:@yuzey;border:1px solid "
          "@kenar;color:@metinKoyu;}",
          R::acikKoyuDugme, hapOlcusu);
  }
  void rollerEskiStilGibi() {
    QFETCH(int, tur);
    QFETCH(QString, eski);
    QFETCH(int, rol);
    QFETCH(QString, olcu);
    // Sets up the application's theme, with the rules behind the roles, before the widgets are
    // made. Without it a role would be a mere name with nothing to draw.
    tema::uygulamayaKur();
    QWidget pencere;
    // Called twice, so that both widgets have the same class, text, name and size and differ only
    // in how they get their style. The window owns them and takes them along at the end of the
    // row.
    auto yap = [&]() -> QWidget * {
      QWidget *w = nullptr;
      if (tur == 0) {
        w = new QLabel(QStringLiteral("Örnek yazı"), &pencere);
      } else if (tur == 6) {
        auto *t = new QTableWidget(2, 2, &pencere);
        t->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Tutar")});
        t->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Örnek")));
        w = t;
      } else if (tur == 5) {
        w = new QLineEdit(QStringLiteral("Örnek"), &pencere);
      } else if (tur == 7) {
        auto *c = new QComboBox(&pencere);
        c->addItems({QStringLiteral("Örnek"), QStringLiteral("İkinci")});
        w = c;
      } else if (tur == 1 || tur == 2) {
        auto *f = new QFrame(&pencere);
        // Types 1 and 2 are the same frame class; only the shape set here turns one into a line.
        if (tur == 2) f->setFrameShape(QFrame::HLine);
        w = f;
      } else {
        auto *b = new QPushButton(QStringLiteral("Örnek"), &pencere);
        // Types 3 and 4 both end here. Only type 4 can be checked, and the state loop below relies
        // on that.
        b->setCheckable(tur == 4);
        w = b;
      }
      // The name must be set before the sheets are applied, as many of them select #ornek.
      w->setObjectName(QStringLiteral("ornek"));
      // A field or a table with the focus would draw its caret or its current cell.
      w->setFocusPolicy(Qt::NoFocus);
      // A fixed size makes the two pictures comparable. Padding or border still shows as a shift
      // of the text or the edge within it.
      w->setFixedSize(120, 36);
      return w;
    };
    QWidget *eskisi = yap();
    QWidget *yenisi = yap();
    // The old sheet also goes through the theme, which fills in its @ colours and has to do so
    // again on each change of theme; a plain setStyleSheet would not know those names.
    tema::stilVer(eskisi, eski);
    // Through the kit as the screens call it: a role whose rule reaches the
    // widget's children (a table's headers) is drawn only when the kit gives
    // the role before the sizes.
    ogeler::rol(yenisi, ogeler::Rol(rol), olcu);
    // Moved below the first one: 36 pixels of height from 40 on end at 76, the height of the
    // window, so both are fully visible and do not overlap.
    yenisi->move(0, 40);
    pencere.resize(120, 76);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    const QList<std::pair<bool, bool>> durumlar = {
        {true, false}, {false, false}, {true, true}, {false, true}};
    for (const tema::Tema &t : tema::temalar()) {
      // The theme changes while both widgets are standing, as it does for a user. The row thus
      // also checks that a role follows the change and is not fixed at the colours it started
      // with.
      tema::seciliTema().ayarla(t);
      for (const auto &[etkin, secili] : durumlar) {
        // The checked states make sense for type 4 only. Other types are drawn in two states per
        // theme, a checkable button in four.
        if (secili && tur != 4) continue;
        for (QWidget *w : {eskisi, yenisi}) {
          w->setEnabled(etkin);
          if (auto *b = qobject_cast<QPushButton *>(w); b && b->isCheckable()) b->setChecked(secili);
        }
        // Every pixel must match, without tolerance. The message names the theme and the state,
        // since one row runs through all of them and its name gives only the role.
        QVERIFY2(eskisi->grab().toImage() == yenisi->grab().toImage(),
                 qPrintable(QStringLiteral("%1, %2%3")
                                .arg(t.ad, etkin ? QStringLiteral("etkin") : QStringLiteral("kapalı"),
                                     secili ? QStringLiteral(", seçili") : QString())));
      }
    }
    // The selected theme is shared by the whole application, so it goes back to the first one for
    // the rows that follow.
    tema::seciliTema().ayarla(tema::temalar().first());
  }
};

// Expands to a main function with a QApplication, which the widgets, the fonts and the themes of
// these tests need before the first row runs.
QTEST_MAIN(TstAyarKiti)
#include "tst_ayar_kiti.moc"
