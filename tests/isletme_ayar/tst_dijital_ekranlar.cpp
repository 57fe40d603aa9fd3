// The digital screens window against the stand-in: composing, reordering
// and saving a broadcast and giving it to a screen, slide pictures shrunk
// for real and uploaded to the stand-in's storage, a picture that lands only
// in the layout it was chosen for, and the rules of the editor's fields.
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/dijital_ekranlar.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using destek::j;

namespace {

// The records are picked for the branches the tests check: broadcast 32 belongs to another
// business, screen 41 points at broadcast 99, which is not in the list, and screen 42 has a
// last-seen value of 0. Two of the four product groups have an empty or missing category name.
// yayinYap() also builds its save answer from this, so ids and order matter: the combo box indexes
// there follow the order of "yayinlar".
Json ekranSenaryosu() {
  return j(R"({"depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "rpc": {
      "ekranlarim": {"cevap": {"firmaNo": "734401",
        "yayinlar": [
          {"id": 31, "ad": "Menü", "benim": true, "sureSn": 10, "yon": "yatay", "paylasim": [],
           "slaytlar": [{"tur": "fiyat", "baslik": "Pizzalar", "kategoriler": ["Pizzalar"]}]},
          {"id": 32, "ad": "Merkez kampanyası", "benim": false, "kaynak": "Demo Merkez", "sureSn": 8, "yon": "dikey",
           "slaytlar": []}],
        "ekranlar": [{"id": 41, "ad": "Kasa üstü", "anahtar": "e-41", "yayinId": 99},
                     {"id": 42, "ad": "Vitrin", "anahtar": "e-42", "sonGorulme": 0}]}},
      "firma_urunleri": {"cevap": [{"kategori": "Pizzalar", "urunler": []}, {"kategori": "", "urunler": []},
                                   {"urunler": []}, {"kategori": "İçecekler", "urunler": []}]}
    }})");
}

// Returns the path even when saving failed and only leaves a warning in the log, so a missing
// format plugin shows up later, where the caller opens or decodes the file.
QString resimDosyasi(const QTemporaryDir &d, const QString &ad, const QImage &g, const char *bicim) {
  const QString yol = d.path() + QLatin1Char('/') + ad;
  if (!g.save(yol, bicim)) qWarning("kaydedilemedi: %s", qPrintable(yol));
  return yol;
}

// Random pixels have almost nothing a JPEG encoder can leave out, so such a picture stays large at
// any reasonable quality. The pixels differ from run to run; tests may rely on the size staying
// large, not on the content.
QImage gurultu(int w, int h) {
  QImage g(w, h, QImage::Format_RGB32);
  auto *r = QRandomGenerator::global();
  for (int y = 0; y < h; ++y) {
    // The cast holds because Format_RGB32 stores one 32-bit QRgb per pixel; another format would
    // need another pointer type.
    auto *s = reinterpret_cast<QRgb *>(g.scanLine(y));
    // The upper byte is set to 0xFF, as Format_RGB32 expects, and only the lower 24 bits are
    // random.
    for (int x = 0; x < w; ++x) s[x] = 0xFF000000u | (r->generate() & 0xFFFFFFu);
  }
  return g;
}

// The counterpart of gurultu(): a slow colour gradient that compresses very well, so the byte
// limit is not what decides the result.
QImage yumusak(int w, int h) {
  QImage g(w, h, QImage::Format_RGB32);
  // Red grows with x and green with y. At w = 1000 the last column gets 999 * 255 / 1000 = 254, so
  // the values stay within a byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 120));
  return g;
}

}  // namespace

class TstDijitalEkranlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Removed with the test object, not between tests, so files written by different tests need
  // different names.
  QTemporaryDir dizin_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(ekranSenaryosu()); }
  // Runs before each test function and each data row. The tests that look at the first recorded
  // call or expect exactly one need the record to start empty.
  void init() { ortam_.sifirla(); }
  // The file chooser is set by a free function, not on a window, so the one gorsel() installs
  // would stay for later tests. This also runs when a test fails half way.
  void cleanup() { dijital_ekranlar::dosyaSeciciAyarla({}); }

  void olcek_data() {
    QTest::addColumn<QSize>("boy");
    QTest::addColumn<int>("kenar");
    QTest::addColumn<QSize>("sonuc");
    // The longer side sets the factor: 1920 / 3000 = 0.64, and 1000 * 0.64 = 640.
    QTest::newRow("uzun") << QSize(1000, 3000) << 1920 << QSize(640, 1920);
    // Here the width is the longer side: 1600 / 4000 = 0.4, so the height becomes 400.
    QTest::newRow("genis") << QSize(4000, 1000) << 1600 << QSize(1600, 400);
    QTest::newRow("kare") << QSize(2000, 2000) << 1280 << QSize(1280, 1280);
    // Both sides are already within the limit, so the size is kept; pictures are not enlarged to
    // reach it.
    QTest::newRow("icinde") << QSize(1000, 800) << 1920 << QSize(1000, 800);
  }
  void olcek() {
    QFETCH(QSize, boy);
    QFETCH(int, kenar);
    QFETCH(QSize, sonuc);
    QCOMPARE(dijital_ekranlar::_olcekBoyu(boy, kenar), sonuc);
  }

  void alanlar() {
    // Comma, semicolon and repeated spaces all separate, and two separators in a row give no empty
    // entry.
    QCOMPARE(dijital_ekranlar::_paylasimListesi(QStringLiteral("734414, 790012;  801")),
             (QStringList{QStringLiteral("734414"), QStringLiteral("790012"), QStringLiteral("801")}));
    QCOMPARE(dijital_ekranlar::_paylasimListesi(QString()), QStringList());
    // Spaces around the number are dropped before it is read.
    QCOMPARE(dijital_ekranlar::_sure(QStringLiteral(" 15 ")), std::optional<qint64>(15));
    QCOMPARE(dijital_ekranlar::_sure(QStringLiteral("999")), std::optional<qint64>(999));
    // The accepted range is 1 to 999 in whole seconds. 0 and 1000 lie just outside it, and a
    // decimal comma makes the text invalid instead of being cut to 2.
    for (const char *yanlis : {"", "0", "1000", "abc", "2,5"})
      QCOMPARE(dijital_ekranlar::_sure(QString::fromLatin1(yanlis)), std::nullopt);
  }

  // Seconds that are empty or below 1 are named under their
  // field, kept as typed, and nothing is sent; no default is put in their
  // place.
  void sureDenetimi_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("boş") << QString() << "Bu alan boş bırakılamaz.";
    QTest::newRow("sıfır") << "0"
                           << "En az 1 olabilir.";
    // Zero is recognised by value, not by text: "000" gets the minimum message, the same as "0".
    QTest::newRow("sıfırlar") << "000"
                              << "En az 1 olabilir.";
  }
  // One window goes through both halves: the refused save with its message, then the corrected
  // value, which clears the message and lets the same button send.
  void sureDenetimi() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    DijitalEkranlarPenceresi p(QStringLiteral("F1"));
    p.show();
    QTRY_VERIFY(p.veri().has_value());
    tikla(p.findChild<QPushButton *>(QStringLiteral("yeniYayin")));
    QTRY_VERIFY(p.duzen());
    // The name is filled in so that only the seconds can hold the save back.
    p.duzen()->ad->insert(QStringLiteral("Öğle menüsü"));
    QLineEdit *sure = p.duzen()->sure;
    sure->selectAll();
    // Needed for the empty row: keyClicks() with an empty text sends no key, so the selected text
    // would otherwise stay in the field.
    QTest::keyClick(sure, Qt::Key_Backspace);
    QTest::keyClicks(sure, yanlis);
    QCOMPARE(sure->text(), yanlis);
    tikla(p.findChild<QPushButton *>(QStringLiteral("yayinKaydet")));
    QTRY_COMPARE(AlanDenetimi::mesaj(p.duzen()->sure), mesaj);
    QCOMPARE(p.duzen()->sure->text(), yanlis);
    // The message moves nothing beside the field.
    QApplication::processEvents();
    auto *yon = p.findChild<QComboBox *>(QStringLiteral("yon"));
    QVERIFY(yon);
    // Both positions are mapped to the window because the two fields may sit in different parents,
    // where their own y values could not be compared.
    QCOMPARE(yon->mapTo(&p, QPoint()).y(), p.duzen()->sure->mapTo(&p, QPoint()).y());
    QVERIFY(p.duzen());
    // Waits for replies still on their way first; otherwise the check for no save call could pass
    // simply because it ran too early.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("ekran_yayini_kaydet")).empty());
    // Fetched from the layout again, so the test does not depend on the earlier pointer still
    // being the field on show.
    sure = p.duzen()->sure;
    sure->selectAll();
    QTest::keyClicks(sure, QStringLiteral("20"));
    QTRY_VERIFY(AlanDenetimi::mesaj(p.duzen()->sure).isEmpty());
    tikla(p.findChild<QPushButton *>(QStringLiteral("yayinKaydet")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("ekran_yayini_kaydet")).size(), 1u);
    // The seconds must travel as a JSON number; the text "20" would not compare equal.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ekran_yayini_kaydet"))[0]["govde"]["g"]["sureSn"], Json(20));
  }

  // Real decoding and encoding: a picture within the side stays its size at
  // the first quality, a large smooth one is scaled, noise fails, so does a
  // file that is no picture; webp decodes.
  void kucult() {
    // The PNG is built in memory, since the function under test takes file bytes and not a path.
    const QByteArray png = [] {
      QByteArray b;
      QBuffer t(&b);
      t.open(QIODevice::WriteOnly);
      yumusak(1000, 800).save(&t, "PNG");
      return b;
    }();
    QImage s;
    const QByteArray j1 = dijital_ekranlar::_ekranGorseliKucult(png);
    // Naming the format makes this a check of the output type too: the input was PNG, the result
    // has to decode as JPEG.
    QVERIFY(s.loadFromData(j1, "JPEG"));
    QCOMPARE(s.size(), QSize(1000, 800));
    // The same limit that the failure message below gives as 400 KB, counted here as 400000 bytes.
    QVERIFY(j1.size() <= 400000);
    const QString buyuk = resimDosyasi(dizin_, QStringLiteral("b.png"), yumusak(3000, 2000), "PNG");
    QFile f(buyuk);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray j2 = dijital_ekranlar::_ekranGorseliKucult(f.readAll());
    QVERIFY(s.loadFromData(j2, "JPEG"));
    // 1920 / 3000 = 0.64, so 2000 becomes 1280 and the proportions are kept.
    QCOMPARE(s.size(), QSize(1920, 1280));
    const QString webp = resimDosyasi(dizin_, QStringLiteral("w.webp"), yumusak(300, 200), "WEBP");
    QFile w(webp);
    QVERIFY(w.open(QIODevice::ReadOnly));
    QVERIFY(s.loadFromData(dijital_ekranlar::_ekranGorseliKucult(w.readAll()), "JPEG"));
    QCOMPARE(s.size(), QSize(300, 200));
    QByteArray gb;
    {
      QBuffer t(&gb);
      t.open(QIODevice::WriteOnly);
      // BMP keeps the noise exactly as made, so the function starts from pixels that have not been
      // smoothed by an earlier lossy step.
      gurultu(2600, 2600).save(&t, "BMP");
    }
    // The failure is reported by exception. QFAIL is reached only if the call returns normally,
    // and the catch then checks the exact text the user would read.
    try {
      dijital_ekranlar::_ekranGorseliKucult(gb);
      QFAIL("gürültü küçüldü");
    } catch (const std::exception &h) {
      QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Fotoğraf küçültülemedi (en çok 400 KB)."));
    }
    try {
      // Undecodable bytes get a different message from a picture that is too large, so the two
      // failures stay distinguishable.
      dijital_ekranlar::_ekranGorseliKucult(QByteArray("bu bir resim değil"));
      QFAIL("okundu");
    } catch (const std::exception &h) {
      QCOMPARE(QString::fromUtf8(h.what()), QStringLiteral("Bir fotoğraf seçin."));
    }
  }

  void pencere() {
    DijitalEkranlarPenceresi p(QStringLiteral("F1"));
    p.show();
    QTRY_VERIFY(p.veri().has_value());
    // The four groups in the answer give two categories: the empty name and the missing one are
    // left out. The list comes from a second read, hence its own wait.
    QTRY_COMPARE(p.kategoriler(), (QStringList{QStringLiteral("Pizzalar"), QStringLiteral("İçecekler")}));
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("firmaNo"))->text(), QStringLiteral("Firma No 734401"));
    // Another business's broadcast: its source, no edit or delete.
    auto *baska = p.findChild<QWidget *>(QStringLiteral("yayin:32"));
    QCOMPARE(baska->findChild<QLabel *>(QStringLiteral("alt"))->text(),
             QStringLiteral("0 slayt · 8 sn · dikey · kaynak: Demo Merkez"));
    QVERIFY(!baska->findChild<QPushButton *>(QStringLiteral("duzenle")));
    // An own broadcast that is shared with nobody ends after the direction, with neither a source
    // nor a sharing count.
    QCOMPARE(p.findChild<QWidget *>(QStringLiteral("yayin:31"))
                 ->findChild<QLabel *>(QStringLiteral("alt"))
                 ->text(),
             QStringLiteral("1 slayt · 10 sn · yatay"));
    // A screen whose broadcast is not listed shows "Yayın seçin".
    auto *cb = p.findChild<QWidget *>(QStringLiteral("ekran:41"))
                   ->findChild<QComboBox *>(QStringLiteral("yayinSecimi"));
    // Screen 41 carries broadcast id 99, which matches no entry.
    QCOMPARE(cb->currentText(), QStringLiteral("Yayın seçin"));
    // One entry stands before the broadcasts, so the second of them is at index 2. Another
    // business's broadcast carries its source in brackets.
    QCOMPARE(cb->itemText(2), QStringLiteral("Merkez kampanyası (Demo Merkez)"));
    // A last-seen value of 0 is shown as a dash and not as a date.
    QCOMPARE(p.findChild<QWidget *>(QStringLiteral("ekran:42"))
                 ->findChild<QLabel *>(QStringLiteral("alt"))
                 ->text(),
             QStringLiteral("son açılış -"));
    tikla(p.findChild<QWidget *>(QStringLiteral("ekran:42"))->findChild<QPushButton *>(QStringLiteral("qr")));
    QTRY_VERIFY(p.qrPaneli().has_value());
    // The address ends in the screen's "anahtar" and not its id, 42.
    QVERIFY(p.qrPaneli()->second.endsWith(QStringLiteral("/ekran/e-42")));
    // "Vazgeç" after editing leaves the broadcast as it was.
    tikla(p.findChild<QWidget *>(QStringLiteral("yayin:31"))
              ->findChild<QPushButton *>(QStringLiteral("duzenle")));
    QTRY_VERIFY(p.duzen());
    // Changes both a slide and the name, because the layout must work on copies at both levels: a
    // slide shared with the stored broadcast would keep the second category after cancelling.
    p.duzen()->slaytlar[0]->kategorilerYaz({QStringLiteral("Pizzalar"), QStringLiteral("İçecekler")});
    p.duzen()->ad->setText(QStringLiteral("Değişti"));
    tikla(p.findChild<QPushButton *>(QStringLiteral("yayinVazgec")));
    QTRY_VERIFY(!p.duzen());
    QCOMPARE(p.yayinlar()[0].slaytlar[0].kategoriler(), QStringList{QStringLiteral("Pizzalar")});
    QCOMPARE(p.yayinlar()[0].ad, QStringLiteral("Menü"));
  }

  // A failed first read (a server error, a dropped connection) shows its
  // failure once, in the broadcasts' read state with "Yeniden dene": not
  // "Yükleniyor…" for ever, not "Henüz ekran yok."; pressed once the backend
  // answers again, it brings the broadcasts and the screens.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    ortam_.okumaHatasiKur("ekranlarim", 10);
    DijitalEkranlarPenceresi p(QStringLiteral("F1"));
    p.show();
    // Looks the widget up afresh at each use, since it goes away once the read succeeds; a stored
    // pointer would dangle by the last checks.
    const auto okuma = [&p] { return p.findChild<OkumaDurumu *>(QStringLiteral("ekranOkuma")); };
    QVERIFY(bekleKosul([&] { return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata; }));
    const QString metin = okuma()->metin();
    QVERIFY(!metin.isEmpty());
    QVERIFY(metin != QStringLiteral("Yükleniyor…"));
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    QVERIFY(!p.veri().has_value());
    QVERIFY(!p.findChild<QLabel *>(QStringLiteral("ekranYok")));
    // Together with the read state above, this proves that the failure is shown in one place and
    // not repeated in the general error label.
    QVERIFY(!p.findChild<QLabel *>(QStringLiteral("hata")));
    QVERIFY(bekleYanitlar());

    ortam_.sifirla();
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul([&] { return p.findChild<QWidget *>(QStringLiteral("ekran:41")) != nullptr; }));
    QVERIFY(p.findChild<QWidget *>(QStringLiteral("yayin:31")));
    QVERIFY(!okuma());
    QVERIFY(p.hata().isEmpty());
  }

  // Compose, reorder and save a broadcast, then give it to a screen.
  void yayinYap() {
    DijitalEkranlarPenceresi p(QStringLiteral("F1"));
    p.show();
    // The categories are awaited too, as the pill clicked further down is made from them.
    QTRY_VERIFY(p.veri().has_value() && !p.kategoriler().isEmpty());
    tikla(p.findChild<QPushButton *>(QStringLiteral("yeniYayin")));
    QTRY_VERIFY(p.duzen());
    p.duzen()->ad->insert(QStringLiteral("Akşam menüsü"));
    p.duzen()->sure->clear();
    QTest::keyClicks(p.duzen()->sure, QStringLiteral("12345"));
    // The field takes three characters at most, which fits the upper limit of 999.
    QCOMPARE(p.duzen()->sure->text(), QStringLiteral("123"));
    p.duzen()->sure->clear();
    QTest::keyClicks(p.duzen()->sure, QStringLiteral("10"));
    QTest::keyClicks(p.duzen()->paylasim, QStringLiteral("734414, 790012;  801"));
    tikla(p.findChild<QPushButton *>(QStringLiteral("fiyatEkle")));
    QTRY_COMPARE(p.findChildren<QWidget *>(QStringLiteral("slayt")).size(), 1);
    tikla(p.findChild<QPushButton *>(QStringLiteral("yaziEkle")));
    QTRY_COMPARE(p.findChildren<QWidget *>(QStringLiteral("slayt")).size(), 2);
    // The category pill of the price list, then the text slide moved up.
    tikla(p.findChild<QPushButton *>(QStringLiteral("kategori:İçecekler")));
    // The note disappears once a category is chosen, which shows that the click reached the slide.
    QTRY_VERIFY(!p.findChild<QLabel *>(QStringLiteral("hepsiNotu")));
    QLineEdit *metin = nullptr;
    QTRY_VERIFY((metin = p.findChild<QLineEdit *>(QStringLiteral("metin"))));
    metin->insert(QStringLiteral("2. dürüm %50"));
    QWidget *ikinci = nullptr;
    // The slide is picked by its "sira" property, counted from 0, and not by its place in the list
    // of children, which need not follow the order on screen.
    for (auto *s : p.findChildren<QWidget *>(QStringLiteral("slayt")))
      if (s->property("sira").toInt() == 1) ikinci = s;
    tikla(ikinci->findChild<QPushButton *>(QStringLiteral("yukari")));
    QTRY_COMPARE(p.duzen()->slaytlar[0]->tur(), QStringLiteral("yazi"));
    // "↑" on the first does nothing.
    p.tasi(0, -1);
    // The move to position -1 is ignored and the order stays as it was.
    QCOMPARE(p.duzen()->slaytlar[0]->tur(), QStringLiteral("yazi"));
    QTRY_VERIFY(p.findChild<QPushButton *>(QStringLiteral("renk:#1d4ed8")));
    tikla(p.findChild<QPushButton *>(QStringLiteral("renk:#1d4ed8")));
    QTRY_COMPARE(p.duzen()->slaytlar[0]->renk(), std::optional<QString>(QStringLiteral("#1d4ed8")));
    // The save is answered with the whole data set, as the first read is. It is built from the
    // scenario plus broadcast 33, and the window is expected to show what this answer holds.
    Json yeni = ekranSenaryosu()["rpc"]["ekranlarim"]["cevap"];
    yeni["yayinlar"].push_back(
        j(R"({"id": 33, "ad": "Akşam menüsü", "benim": true, "sureSn": 10, "yon": "yatay",
                                    "paylasim": ["734414", "790012", "801"], "slaytlar": []})"));
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "ekran_yayini_kaydet"}, {"cevap", yeni}});
    tikla(p.findChild<QPushButton *>(QStringLiteral("yayinKaydet")));
    // The layout closes when the save has succeeded, so the recorded call can be read from here
    // on.
    QTRY_VERIFY(!p.duzen());
    // The slide colour is written apart: moc reads a "#" inside a raw
    // string of several lines as a directive.
    Json beklenen = j(R"({"f": "F1", "id": null, "g": {"ad": "Akşam menüsü",
                   "slaytlar": [{"tur": "yazi", "metin": "2. dürüm %50"},
                                {"tur": "fiyat", "kategoriler": ["İçecekler"]}],
                   "sureSn": 10, "yon": "yatay", "paylasim": ["734414", "790012", "801"]}})");
    beklenen["g"]["slaytlar"][0]["renk"] = "#1d4ed8";
    // A new broadcast is sent with a null id. The text slide comes first because of the move, the
    // sharing text has become a list, and the price list's untouched title is left out.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ekran_yayini_kaydet"))[0]["govde"], beklenen);
    QTRY_VERIFY(p.findChild<QWidget *>(QStringLiteral("yayin:33")));
    // "0 slayt", although two slides were composed, proves that the list is drawn from the answer
    // and not from the closed layout.
    QCOMPARE(p.findChild<QWidget *>(QStringLiteral("yayin:33"))
                 ->findChild<QLabel *>(QStringLiteral("alt"))
                 ->text(),
             QStringLiteral("0 slayt · 10 sn · yatay · 3 şubeyle paylaşıldı"));
    auto *cb = p.findChild<QWidget *>(QStringLiteral("ekran:41"))
                   ->findChild<QComboBox *>(QStringLiteral("yayinSecimi"));
    QCOMPARE(cb->itemText(3), QStringLiteral("Akşam menüsü"));
    cb->setCurrentIndex(3);
    // QComboBox emits activated() only for a choice made by the user, so setCurrentIndex() alone
    // would send nothing.
    Q_EMIT cb->activated(3);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("ekran_yayini_sec")).size(), 1u);
    // What is sent is the broadcast's id, 33, and not its index in the box, 3.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ekran_yayini_sec"))[0]["govde"],
             j(R"({"f": "F1", "ekran": 41, "yayin": 33})"));
  }

  // A picture goes to the stand-in's storage and into its layout; one
  // whose layout closed meanwhile is dropped, not put into the next one.
  void gorsel() {
    const QString yol = resimDosyasi(dizin_, QStringLiteral("r.png"), yumusak(1000, 800), "PNG");
    // Stands in for the file dialog, which would block the test waiting for a user.
    dijital_ekranlar::dosyaSeciciAyarla([yol] { return yol; });
    DijitalEkranlarPenceresi p(QStringLiteral("F1"));
    p.show();
    // Both reads answered: the catalogue's answer draws the window again, and
    // a button taken before it is gone by the time it is clicked.
    QTRY_VERIFY(p.veri().has_value() && !p.kategoriler().isEmpty());
    p.yeniYayin();
    tikla(p.findChild<QPushButton *>(QStringLiteral("gorselEkle")));
    // Waiting for the busy state alone could pass before the slide is there, so the slide count is
    // part of the condition.
    QTRY_VERIFY(!p.gorselMesgul() && p.duzen() && p.duzen()->slaytlar.size() == 1);
    QVERIFY(p.hata().isEmpty());
    const QString depo = p.duzen()->slaytlar[0]->yol();
    // The name ends in .jpg although a PNG was chosen, because the shrunk JPEG is what gets
    // stored.
    QVERIFY2(QRegularExpression(QStringLiteral("^F1/ekran-\\d{13}\\.jpg$")).match(depo).hasMatch(),
             qPrintable(depo));
    // Reads the object back through its public path, so the check covers the stored bytes and not
    // just the path kept in the slide.
    const HttpYaniti y =
        ortam_.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + depo);
    QCOMPARE(y.durum, 200);
    QImage g;
    QVERIFY(g.loadFromData(y.govde, "JPEG"));
    QCOMPARE(g.size(), QSize(1000, 800));
    // The layout closes and another opens while the picture is on its way.
    bilesenler::arkada(p.gorselEkle(), &p);
    // The busy state must already be set when the call hands back control; this also makes sure
    // the layout is swapped while the upload is still running.
    QVERIFY(p.gorselMesgul());
    p.duzenAc(nullptr);
    p.yeniYayin();
    QTRY_VERIFY(!p.gorselMesgul());
    // Having an open layout is not enough for the picture to land: it must be the same one it was
    // chosen for.
    QCOMPARE(p.duzen()->slaytlar.size(), 0);
    // A file that is no picture.
    const QString bozuk = dizin_.path() + QStringLiteral("/bozuk.jpg");
    QFile b(bozuk);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("resim değil");
    // Closing writes the buffered bytes to disk before the window reads the file.
    b.close();
    dijital_ekranlar::dosyaSeciciAyarla([bozuk] { return bozuk; });
    tikla(p.findChild<QPushButton *>(QStringLiteral("gorselEkle")));
    QTRY_COMPARE(p.hata(), QStringLiteral("Bir fotoğraf seçin."));
    // The failed picture leaves no half-made slide behind, and the layout stays open.
    QCOMPARE(p.duzen()->slaytlar.size(), 0);
  }
};

// Creates the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TstDijitalEkranlar)
#include "tst_dijital_ekranlar.moc"
