// The register's pure rules: number and money texts, Turkish case, the shelf
// test, the tolerant number, product emoji, visible products and shelf
// lines, weight texts, scanner gaps, the pad keys and the cart.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_ekrani_klavye.h"
#include "ortak/kasa/kasa_ekrani_sepet.h"
#include "ortak/kasa/kasa_ortak.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/urun_simgesi.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "zemvar/para.h"

using namespace kasa_ekrani;

namespace {
// The rows go through urunler::kasaUrunu and then Urun::oku instead of being filled in by hand, so
// the lists follow the reading rules of both, and a barcode may be written as a number or as text.
QList<Urun> urunListesi(const char *metin) {
  QList<Urun> l;
  // The parsed temporary is itself the range expression, so it lives until the loop ends; calling
  // a member that returns a reference into it could leave u dangling.
  for (const Json &u : Json::parse(metin)) l.append(Urun::oku(urunler::kasaUrunu(u)));
  return l;
}
// Copies the names out of borrowed pointers, so the products they point at must still be alive
// when this runs.
QStringList adlar(const QList<const Urun *> &l) {
  QStringList s;
  for (const Urun *u : l) s << u->ad;
  return s;
}
}  // namespace

// A slot ending in _data fills a table, and Qt Test runs the slot of the same name without the
// ending once per row. The class holds no fields, so no test leans on what another left behind.
class TstKasaOrtak : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void sayilar_data() {
    QTest::addColumn<QString>("olan");
    QTest::addColumn<QString>("beklenen");
    using namespace kasa_ortak;
    QTest::newRow("999") << para::sayiTr(999) << "999";
    QTest::newRow("1000") << para::sayiTr(1000) << "1.000";
    QTest::newRow("grup") << para::sayiTr(1234567) << "1.234.567";
    QTest::newRow("1234.5") << para::sayiTr(1234.5) << "1.234,5";
    // The two extra arguments set the fewest and the most decimals: with 2 and 2, 1234.5 is padded
    // to 1.234,50, while 0 and 2 further down turn -1234.567 into -1.234,57.
    QTest::newRow("enAz2") << para::sayiTr(1234.5, 2, 2) << "1.234,50";
    QTest::newRow("2.0") << para::sayiTr(2.0) << "2";
    QTest::newRow("uc-ondalik") << para::sayiTr(0.1234) << "0,123";
    // -0.001 rounds to zero at two decimals, and the sign has to go with it, or the text would
    // read -0.
    QTest::newRow("eksi-sifir") << para::sayiTr(-0.001, 0, 2) << "0";
    QTest::newRow("eksi") << para::sayiTr(-1234.567, 0, 2) << "-1.234,57";
    QTest::newRow("tl2-0") << para::tl2(0) << "0,00 ₺";
    QTest::newRow("tl2") << para::tl2(1234.5) << "1.234,50 ₺";
    QTest::newRow("tlYazi-0") << para::tlYazi(0) << "0 TL";
    QTest::newRow("tlYazi-12.5") << para::tlYazi(12.5) << "12,5 TL";
    QTest::newRow("tlYazi-12") << para::tlYazi(12) << "12 TL";
    QTest::newRow("tl0") << para::tl0(12345.5) << "12.346 ₺";
    QTest::newRow("tl0-eksi") << para::tl0(-0.4) << "0 ₺";
    // Halves move away from zero: -2.5 gives -3, where rounding to even or upwards would give -2.
    // The -0.4 row above rounds to 0 and drops its sign.
    QTest::newRow("tl0-yarim-eksi") << para::tl0(-2.5) << "-3 ₺";
    QTest::newRow("buyuk") << trBuyuk("istanbul") << "İSTANBUL";
    QTest::newRow("kucuk") << trKucuk("ILIK") << "ılık";
    // The plain Unicode lower case of İ is i followed by a combining dot, which looks right but
    // compares unequal to izmir.
    QTest::newRow("kucuk-i") << trKucuk("İzmir") << "izmir";
    QTest::newRow("kg-1.25") << kgYazi(1.25) << "1,25";
    QTest::newRow("kg-2") << kgYazi(2) << "2";
    QTest::newRow("kg-0.005") << kgYazi(0.005) << "0,005";
    // Trailing zeros may be cut just behind a comma; cutting them from a bare whole number would
    // turn 10 into 1.
    QTest::newRow("kg-10") << kgYazi(10) << "10";
  }
  void sayilar() {
    QFETCH(QString, olan);
    QFETCH(QString, beklenen);
    QCOMPARE(olan, beklenen);
  }

  void rafProfili() {
    // k serves as the failure message too, since a failed check inside a loop would otherwise not
    // tell which profile was refused.
    for (const char *k : {"market", "toptanci", "uretici", "hirdavat", "eczane", "su_tup", "cicekci"})
      QVERIFY2(kasa_ortak::rafProfiliMi(QString::fromLatin1(k)), k);
    QVERIFY(!kasa_ortak::rafProfiliMi("restoran"));
    QVERIFY(!kasa_ortak::rafProfiliMi(QString()));
  }

  void sayiOku_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<double>("beklenen");
    QTest::newRow("sayi") << "12.5" << 12.5;
    QTest::newRow("metin-nokta") << "\"12.5\"" << 12.5;
    // A comma makes the whole text unreadable and gives 0; it is not read up to the comma as 12.
    QTest::newRow("metin-virgul") << "\"12,5\"" << 0.0;
    QTest::newRow("yok") << "null" << 0.0;
    QTest::newRow("dogru") << "true" << 0.0;
    QTest::newRow("metin") << "\"on\"" << 0.0;
  }
  void sayiOku() {
    QFETCH(QString, deger);
    QFETCH(double, beklenen);
    // QCOMPARE allows doubles a small relative difference, which vanishes at zero, so an expected
    // 0 accepts nothing but 0.
    QCOMPARE(kasa_ekrani::sayiOku(Json::parse(deger.toStdString())), beklenen);
  }

  // The first rule that fits decides; the group is the fall-back.
  void simge_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("simge");
    QTest::newRow("meyve-suyu-elma") << "Elmalı meyve suyu"
                                     << ""
                                     << "🥤";
    QTest::newRow("tavuk-menu") << "Tavuk menü"
                                << ""
                                << "🍗";
    QTest::newRow("sut") << "Süt 1 L"
                         << ""
                         << "🥛";
    // Sütlaç begins with süt, so milk must not win on the first letters of a longer word before
    // the pudding has its turn.
    QTest::newRow("sutlac") << "Sütlaç"
                            << ""
                            << "🍮";
    QTest::newRow("buyuk-harf") << "SÜT 1 L"
                                << ""
                                << "🥛";
    QTest::newRow("yag") << "Zeytinyağı 1 L"
                         << ""
                         << "🫒";
    QTest::newRow("su-basta") << "Su 5 L"
                              << ""
                              << "💧";
    QTest::newRow("un-kelime") << "Un 1 kg"
                               << ""
                               << "🌾";
    QTest::newRow("grup") << "Marka X"
                          << "Deterjan"
                          << "🧴";
    QTest::newRow("hic") << "Marka X"
                         << "Y"
                         << "🛍️";
    QTest::newRow("tamir") << "Saat tamiri"
                           << ""
                           << "🛠️";
  }
  void simge() {
    QFETCH(QString, ad);
    QFETCH(QString, grup);
    QFETCH(QString, simge);
    QCOMPARE(kasa_ortak::urunSimgesi(ad, grup), simge);
  }

  // Order entry and the register read one table but match it each in its
  // own way: order entry on upper-cased text with ASCII word edges (so "ı"
  // and "İ" never meet "I" and "i", and a Turkish letter ends a word), the
  // register case-insensitively with Unicode letters.
  void simgeIkiEslestirici_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("kasa");
    QTest::newRow("sira: doner tavuktan once") << "Tavuk Döner"
                                               << ""
                                               << "🥙"
                                               << "🥙";
    QTest::newRow("zeytinyagi") << "Zeytinyağı 1 L"
                                << ""
                                << "🫒"
                                << "🫒";
    QTest::newRow("I ile i") << "ISKENDER"
                             << ""
                             << "🍖"
                             << "🍖";
    QTest::newRow("noktali buyuk I") << "İSKENDER"
                                     << ""
                                     << "🛍️"
                                     << "🛍️";
    QTest::newRow("noktasiz i buyuk") << "KADAYIF"
                                      << ""
                                      << "🛍️"
                                      << "🛍️";
    QTest::newRow("kadayif yazildigi gibi") << "Kadayıf"
                                            << ""
                                            << "🍯"
                                            << "🍯";
    QTest::newRow("sut kelime icinde degil") << "Sütlü kahve"
                                             << ""
                                             << "☕"
                                             << "☕";
    // Upper-casing gives order entry ŞIŞ with a dotless I, in which it finds nothing; the register
    // ignores case without that step and still finds the skewer.
    QTest::newRow("buyuk harfle i I olur") << "şiş"
                                           << ""
                                           << "🛍️"
                                           << "🍢";
    QTest::newRow("noktali I ikisinde de") << "ÇİVİ"
                                           << ""
                                           << "🛍️"
                                           << "🛍️";
    // To order entry ş is no letter, so su ends before it and the answer is water; the register
    // sees one longer word and falls back to the bag.
    QTest::newRow("Turkce harf kelimeyi bitirir") << "Suşi"
                                                  << ""
                                                  << "💧"
                                                  << "🛍️";
    QTest::newRow("un kelime degil") << "Unlu mamul"
                                     << ""
                                     << "🛍️"
                                     << "🛍️";
    QTest::newRow("sis degil kofte") << "Şiş köfte"
                                     << ""
                                     << "🍢"
                                     << "🍢";
    QTest::newRow("gruptan") << "Marka X"
                             << "Temizlik"
                             << "🧴"
                             << "🧴";
    QTest::newRow("cay ve grup") << "Çay bardağı"
                                 << "Züccaciye"
                                 << "🍵"
                                 << "🍵";
    QTest::newRow("hicbiri") << "Xyz"
                             << "Qwe"
                             << "🛍️"
                             << "🛍️";
  }
  void simgeIkiEslestirici() {
    QFETCH(QString, ad);
    QFETCH(QString, grup);
    QFETCH(QString, siparis);
    QFETCH(QString, kasa);
    QCOMPARE(siparis_girisi::urunSimgesi(ad, grup), siparis);
    QCOMPARE(kasa_ortak::urunSimgesi(ad, grup), kasa);
  }

  // The grid's kept emoji picture lands where and as large as the emoji
  // drawn directly would, on plain and on double-density screens.
  void simgeResmi_data() {
    QTest::addColumn<QString>("simge");
    QTest::addColumn<qreal>("oran");
    QTest::newRow("sut 1x") << "🥛" << 1.0;
    QTest::newRow("sut 2x") << "🥛" << 2.0;
    QTest::newRow("iki birimli 2x") << "🛠️" << 2.0;
  }
  void simgeResmi() {
    QFETCH(QString, simge);
    QFETCH(qreal, oran);
    // The area starts off the origin and leaves a margin inside the 120 by 90 image, so a picture
    // placed at 0,0 or drawn too large changes the measured box.
    const QRect alan(10, 6, 96, 72);
    // Paints the emoji into a clear image, through urun_simgesi::ciz or directly with drawText,
    // and returns the bounding box of the pixels that were touched, in device pixels.
    auto boya = [&](bool sakli) {
      QImage g(QSize(120, 90) * oran, QImage::Format_ARGB32_Premultiplied);
      // Set before the painter opens, so that drawing stays in logical units: at 2.0 the image has
      // 240 by 180 pixels and alan still covers 96 by 72 units.
      g.setDevicePixelRatio(oran);
      g.fill(Qt::transparent);
      QPainter p(&g);
      QFont f = p.font();
      f.setPixelSize(36);
      p.setFont(f);
      p.setPen(Qt::black);
      if (sakli)
        urun_simgesi::ciz(&p, alan, simge);
      else
        p.drawText(alan, Qt::AlignCenter, simge);
      p.end();
      QRect k;
      // k starts as a null rectangle, and uniting with it yields the other one, so the first
      // coloured pixel sets the box and a blank image leaves it empty.
      for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
          if (qAlpha(g.pixel(x, y)) > 0) k |= QRect(x, y, 1, 1);
      return k;
    };
    const QRect dogrudan = boya(false);
    // Two blank images would agree with each other, so the reference has to show something first.
    QVERIFY(!dogrudan.isEmpty());
    for (int tekrar = 0; tekrar < 2; ++tekrar) {  // drawn, then from the kept picture
      const QRect sakli = boya(true);
      // The boxes are measured in device pixels, so a slack of oran is one logical pixel: 1 at 1x,
      // 2 at 2x.
      QVERIFY2(std::abs(sakli.left() - dogrudan.left()) <= oran &&
                   std::abs(sakli.top() - dogrudan.top()) <= oran &&
                   std::abs(sakli.width() - dogrudan.width()) <= oran &&
                   std::abs(sakli.height() - dogrudan.height()) <= oran,
               qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8")
                              .arg(sakli.x())
                              .arg(sakli.y())
                              .arg(sakli.width())
                              .arg(sakli.height())
                              .arg(dogrudan.x())
                              .arg(dogrudan.y())
                              .arg(dogrudan.width())
                              .arg(dogrudan.height())));
    }
  }

  void gorunenUrunler_data() {
    QTest::addColumn<QString>("grup");
    QTest::addColumn<QString>("arama");
    QTest::addColumn<QString>("uzakMetin");
    QTest::addColumn<QStringList>("beklenen");
    QTest::newRow("hepsi") << ""
                           << ""
                           << "" << QStringList{"Süt 1 L", "Ilık su", "Ekmek", "Çivi"};
    QTest::newRow("turkce-buyuk") << ""
                                  << "SÜT"
                                  << "" << QStringList{"Süt 1 L"};
    QTest::newRow("noktasiz-i") << ""
                                << "ILIK"
                                << "" << QStringList{"Ilık su"};
    QTest::newRow("barkod") << ""
                            << "869000"
                            << "" << QStringList{"Ekmek"};
    QTest::newRow("grup") << "Gıda"
                          << ""
                          << "" << QStringList{"Süt 1 L", "Ekmek"};
    QTest::newRow("grup-eslesmez") << "Gıda"
                                   << "çivi"
                                   << "" << QStringList{};
    // The server's answer for this very text: what the local filter missed,
    // in the server's order, still within the group.
    QTest::newRow("uzak") << ""
                          << "su"
                          << "su" << QStringList{"Ilık su", "Susam", "Sucuk"};
    QTest::newRow("uzak-grup") << "Gıda"
                               << "su"
                               << "su" << QStringList{"Sucuk"};
    // The answer belongs to the text s while the field now reads su, so it is stale and is left
    // out whole.
    QTest::newRow("uzak-eski") << ""
                               << "su"
                               << "s" << QStringList{"Ilık su"};
  }
  void gorunenUrunler() {
    QFETCH(QString, grup);
    QFETCH(QString, arama);
    QFETCH(QString, uzakMetin);
    QFETCH(QStringList, beklenen);
    const QList<Urun> yerel = urunListesi(R"([
      {"id": 1, "ad": "Süt 1 L", "kategori": "Gıda", "barkod": "111"},
      {"id": 2, "ad": "Ilık su", "kategori": "İçecek"},
      {"id": 3, "ad": "Ekmek", "kategori": "Gıda", "barkod": 869000},
      {"id": 4, "ad": "Çivi", "kategori": ""}])");
    std::optional<UzakArama> uzak;
    if (!uzakMetin.isEmpty())
      uzak = UzakArama{uzakMetin, urunListesi(R"([{"id": 2, "ad": "Ilık su", "kategori": "İçecek"},
        {"id": 7, "ad": "Susam", "kategori": "Kuruyemiş"}, {"id": 8, "ad": "Sucuk", "kategori": "Gıda"}])")};
    QCOMPARE(adlar(gorunen(yerel, grup.isEmpty() ? std::nullopt : std::optional<QString>(grup), arama, uzak)),
             beklenen);
    QCOMPARE(kategoriler(yerel), (QStringList{"Gıda", "İçecek"}));
  }

  // Keystroke after keystroke, each filtering narrowed from the one before
  // it, shows what a fresh filtering of the same text and group shows.
  void gorunenYazarken_data() {
    QTest::addColumn<QStringList>("adimlar");  // "grup|metin" per keystroke
    QTest::newRow("ad-yazilir") << QStringList{"|s", "|sü", "|süt", "|süt 1", "|süt 1 l"};
    QTest::newRow("barkod-yazilir") << QStringList{"|8", "|86", "|869", "|8690", "|86900", "|869000"};
    QTest::newRow("barkod-ad-icinde") << QStringList{"|1", "|11", "|111"};
    // Deleting widens the result: nothing contains sut, but su and s do find products, so the
    // empty result before them must not be narrowed further.
    QTest::newRow("silinir") << QStringList{"|sut", "|su", "|s", "|", "|e"};
    // The text ılık su does not continue s su, so what that step left over cannot be narrowed into
    // the answer.
    QTest::newRow("ortadan-eklenir") << QStringList{"|su", "|s su", "|ılık su"};
    QTest::newRow("grup-degisir") << QStringList{"Gıda|s", "Gıda|sü", "|sü", "İçecek|sü", "İçecek|s"};
    QTest::newRow("bosluklu") << QStringList{"| s", "| su ", "|su  "};
  }
  void gorunenYazarken() {
    QFETCH(QStringList, adimlar);
    const QList<Urun> yerel = urunListesi(R"([
      {"id": 1, "ad": "Süt 1 L", "kategori": "Gıda", "barkod": "111"},
      {"id": 2, "ad": "Ilık su", "kategori": "İçecek", "barkod": "8690001"},
      {"id": 3, "ad": "Ekmek", "kategori": "Gıda", "barkod": 869000},
      {"id": 4, "ad": "Su 111", "kategori": "İçecek", "barkod": "11"},
      {"id": 5, "ad": "Sucuk", "kategori": "Gıda"},
      {"id": 6, "ad": "Çivi", "kategori": ""}])");
    std::optional<Suzme> onceki;
    for (const QString &adim : adimlar) {
      const QString g = adim.section(QLatin1Char('|'), 0, 0), metin = adim.section(QLatin1Char('|'), 1);
      const std::optional<QString> grup = g.isEmpty() ? std::nullopt : std::optional<QString>(g);
      // onceki is handed over by pointer and lives across the steps, so this call can build on the
      // former one; the second call gets none and serves as the reference.
      QCOMPARE(adlar(gorunen(yerel, grup, metin, std::nullopt, &onceki)),
               adlar(gorunen(yerel, grup, metin, std::nullopt)));
    }
  }

  void raf() {
    // A bar becomes a space, spaces inside a part vanish, and the shelf number gets raf in front:
    // 12|a b|C gives raf12 ab c.
    QCOMPARE(rafSatiri("3|B Blok"), QStringLiteral("raf3 bblok"));
    QCOMPARE(rafSatiri("12|a b|C"), QStringLiteral("raf12 ab c"));
    QCOMPARE(rafSatiri("IÇ Depo"), QStringLiteral("ıçdepo"));
  }

  // Gaps between characters: below 35 ms a scan, above 100 ms a new input.
  void tarayici_data() {
    QTest::addColumn<QList<double>>("araliklar");
    QTest::addColumn<bool>("tarayicidan");
    QTest::addColumn<QString>("tampon");
    QTest::newRow("tarayici-10ms") << QList<double>{1000, 10, 10, 10} << true << "abcd";
    QTest::newRow("el-200ms") << QList<double>{1000, 200, 200, 200} << false << "d";
    QTest::newRow("el-50ms") << QList<double>{1000, 50, 50, 50} << false << "abcd";
    // The slow last key opens a new input: d alone remains, and the mark of a scan left by the
    // quick keys is gone.
    QTest::newRow("duraklama-sonra") << QList<double>{1000, 10, 10, 150} << false << "d";
    // The limit itself is outside: at 35 ms the characters still form one input, but no longer a
    // scan.
    QTest::newRow("sinirda-35") << QList<double>{1000, 35, 35} << false << "abc";
  }
  void tarayici() {
    QFETCH(QList<double>, araliklar);
    QFETCH(bool, tarayicidan);
    QFETCH(QString, tampon);
    Tarayici t;
    double simdi = 0;
    for (int i = 0; i < araliklar.size(); ++i) {
      // Time is handed in instead of measured, so the rows need no waiting and do not depend on
      // the machine's speed.
      simdi += araliklar[i];
      t.karakter(QChar(u'a' + i), simdi);
    }
    QCOMPARE(t.tarayicidan(), tarayicidan);
    QCOMPARE(t.tampon(), tampon);
  }
  void tarayiciBitir() {
    Tarayici t;
    t.karakter('1', 1000);
    t.karakter('2', 1010);
    QCOMPARE(t.bitir(), std::nullopt);  // two characters are dropped
    for (int i = 0; i < 4; ++i) t.karakter(QChar(u'5' + i), 2000 + 10 * i);
    QCOMPARE(t.bitir(), QStringLiteral("5678"));
    // bitir also empties the state, or the next code would be glued to this one.
    QVERIFY(!t.tarayicidan());
    QVERIFY(t.tampon().isEmpty());
  }

  // Pad keys from an empty pad with one selected line of quantity 3.
  void padTuslari_data() {
    QTest::addColumn<QStringList>("tuslar");
    QTest::addColumn<QString>("pad");
    QTest::addColumn<double>("ekUcret");
    QTest::addColumn<QString>("satir");  // quantity of the line, "-" when removed
    QTest::newRow("rakamlar") << QStringList{"1", "2", ",", "5"} << "12,5" << 0.0 << "3";
    QTest::newRow("ikinci-virgul") << QStringList{"1", ",", "5", ","} << "1,5" << 0.0 << "3";
    QTest::newRow("on-dort") << QStringList(15, "9") << QString(14, '9') << 0.0 << "3";
    QTest::newRow("geri-sil") << QStringList{"1", "2", "⌫"} << "1" << 0.0 << "3";
    QTest::newRow("temizle") << QStringList{"1", "2", "C"} << "" << 0.0 << "3";
    QTest::newRow("adet") << QStringList{"2", ",", "5", "Adet"} << "" << 0.0 << "2.5";
    QTest::newRow("adet-sifir-siler") << QStringList{"0", "Adet"} << "" << 0.0 << "-";
    // An empty pad is not read as 0, which would remove the line as in the row above.
    QTest::newRow("adet-bos") << QStringList{"Adet"} << "" << 0.0 << "3";
    // TL adds to the charge instead of replacing it: 5 and 5 make 10.
    QTest::newRow("tl-iki-kez") << QStringList{"5", "TL", "5", "TL"} << "" << 10.0 << "3";
    QTest::newRow("tl-yuvarlar") << QStringList{"0", ",", "1", "2", "5", "TL"} << "" << 0.13 << "3";
    QTest::newRow("tl-bos") << QStringList{"TL"} << "" << 0.0 << "3";
  }
  void padTuslari() {
    QFETCH(QStringList, tuslar);
    QFETCH(QString, pad);
    QFETCH(double, ekUcret);
    QFETCH(QString, satir);
    Sepet s;
    // Nothing selects the line explicitly, so the Adet rows rest on ekle selecting what it adds.
    QVERIFY(s.ekle(urunler::kasaUrunu(Json::parse(R"({"id": 5, "ad": "Çay", "fiyat": 10})")), 3));
    for (const QString &t : tuslar) s.sayiTusu(t);
    QCOMPARE(s.pad, pad);
    QCOMPARE(s.ekUcret, ekUcret);
    if (satir == QLatin1String("-")) {
      QVERIFY(s.satirlar.isEmpty());
      QVERIFY(!s.secili);
    } else {
      QCOMPARE(s.satirlar.at(0).adet, satir.toDouble());
    }
  }

  void sepet() {
    Sepet s;
    const urunler::KasaUrunu cay =
        urunler::kasaUrunu(Json::parse(R"({"id": "7", "ad": "Çay", "fiyat": "12.5"})"));
    QVERIFY(s.ekle(cay, s.eklenecekAdet(std::nullopt)));
    s.pad = QStringLiteral("2,5");
    // The same product joins its line: 1 from the empty pad plus 2.5 from the filled one gives
    // 3.5, and a successful add uses up the pad.
    QVERIFY(s.ekle(cay, s.eklenecekAdet(std::nullopt)));
    QCOMPARE(s.satirlar.size(), 1);
    QCOMPARE(s.satirlar[0].adet, 3.5);
    QCOMPARE(s.satirlar[0].urunId, 7);
    QVERIFY(s.pad.isEmpty());
    // A pad of 0 adds nothing and keeps the pad.
    s.pad = QStringLiteral("0");
    QVERIFY(!s.ekle(cay, s.eklenecekAdet(std::nullopt)));
    QCOMPARE(s.pad, QStringLiteral("0"));
    // "−" never goes below 1; "+" adds one.
    s.satirlar[0].adet = 1.5;
    // 1.5 less 1 would be 0.5, so the step is refused and the quantity stays at 1.5 instead of
    // being cut to 1.
    s.adetDegistir(-1, 0);
    QCOMPARE(s.satirlar[0].adet, 1.5);
    s.adetDegistir(+1, 0);
    QCOMPARE(s.satirlar[0].adet, 2.5);
    s.ekUcret = 4;
    s.indirim = 1;
    QCOMPARE(s.toplam(), 2.5 * 12.5 + 4 - 1);
    // A line is sent as product number and quantity alone, with no price; comparing the dumped
    // text also pins the key order.
    QCOMPARE(QString::fromStdString(s.kalemler().dump()), QStringLiteral(R"([{"urunId":7,"adet":2.5}])"));
    s.satirSil(0);
    QVERIFY(!s.bos());  // the extra charge alone is a sale
    s.ekUcret = 0;
    // The discount of 1 is still set here, so a discount alone does not make a sale.
    QVERIFY(s.bos());
  }
};

// Creates the application object before the tests run, which simgeResmi needs for its fonts and
// painting.
QTEST_MAIN(TstKasaOrtak)
#include "tst_kasa_ortak.moc"
