// Receipts: the lines a receipt map becomes on 58 and 80 mm paper, the maps
// that are built wrong, and printing and the drawer pulse through a private
// CUPS spooler whose queue writes into a loopback socket the test reads.
#include <cups/cups.h>

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>
#include <ctime>

#include "platform/tercihler.h"
#include "servis/fis.h"
#include "servis/yazici.h"
#include "tst_yazici_cupsd.h"

namespace {

// Spaces only group the bytes for reading: "1B 70" gives the two bytes 1B and 70.
QByteArray fisHex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }

// A line as "flags|text", the flags of o, b and k in that order.
QString yazi(const Json &s) {
  // The three checks run in a fixed order, so a title line that has both o and b reads "ob|...",
  // never "bo|...". The expected lists rely on that spelling, and a line without flags starts with
  // the bare bar.
  QString bayrak;
  if (json::dogruMu(s, "o")) bayrak += QLatin1Char('o');
  if (json::dogruMu(s, "b")) bayrak += QLatin1Char('b');
  if (json::dogruMu(s, "k")) bayrak += QLatin1Char('k');
  return bayrak + QLatin1Char('|') + ses_yazici::satirMetni(s);
}

// Left and right text flush to the edges of a line of w characters.
QString iki(const QString &sol, const QString &sag, int w, const char *bayrak = "") {
  // The gap is what the two texts leave free: "2 x Çay" (7) and "25,00" (5) on 32 characters get
  // 20 blanks. At least one blank stays even when the texts are too long together, so the result
  // can then exceed w. The cast to int gives std::max two arguments of one type.
  return QString::fromLatin1(bayrak) + QLatin1Char('|') + sol +
         QString(std::max(1, int(w - sol.size() - sag.size())), QLatin1Char(' ')) + sag;
}
// A line without flags, hence nothing before the bar.
QString duz(const QString &m) { return QLatin1Char('|') + m; }
// The separator fills the whole line: 32 dashes on 58 mm paper, 42 on 80 mm.
QString cizgi(int w) { return duz(QString(w, QLatin1Char('-'))); }

// 5 March 2025, 09:07 in Istanbul.
constexpr qint64 kZaman = 1741154820000;

}  // namespace

// Qt Test runs initTestCase first, then the slots in the order they are declared, and
// cleanupTestCase last. A slot with a _data partner runs once for each row. The preferences, the
// spooler and the socket are shared by all tests, so the printing tests set the preferences they
// depend on and empty the received bytes before they look at them.
class TstFis : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  // Created in initTestCase because its path lies in dizin_. Declared after dizin_, it is
  // destroyed before the directory is removed. The receipt code gets only the raw pointer, so this
  // object has to outlive its use there.
  std::unique_ptr<Tercihler> tercihler_;
  OzelCups cups_;
  // Turns true only after every spooler step in initTestCase has passed. The tests that print skip
  // themselves while it is false.
  bool cupsVar_ = false;
  SoketYazici alici_;

  // Title of the newest job in a queue, or an empty string when there is none.
  QString sonIsAdi(const char *yazici) {
    cups_job_t *isler = nullptr;
    // The 0 asks for the jobs of all users. Finished jobs must be included, because the job is
    // usually complete by the time its bytes have arrived at the socket.
    const int sayi = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, yazici, 0, CUPS_WHICHJOBS_ALL);
    // The call returns 0 for no jobs and -1 on an error; both end here, before isler is indexed.
    if (sayi <= 0) return {};
    // Picks the job by its highest id and so does not depend on the order in which the list comes
    // back.
    int son = 0;
    for (int i = 1; i < sayi; ++i)
      if (isler[i].id > isler[son].id) son = i;
    // The title is copied into a QString before cupsFreeJobs releases the memory it points to.
    const QString ad = QString::fromUtf8(isler[son].title);
    cupsFreeJobs(sayi, isler);
    return ad;
  }

 private Q_SLOTS:
  void initTestCase() {
    // The receipts print local time. With the zone fixed, kZaman, which is 06:07 UTC, reads 09:07
    // on every machine; tzset makes the C library take up the new value.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    QVERIFY(dizin_.isValid());
    // The settings file lies in the temporary directory, so the tests do not touch the user's own
    // preferences.
    tercihler_ = std::make_unique<Tercihler>(dizin_.filePath(QStringLiteral("tercihler.json")));
    // Done before the early return below, so the tests of lines and bytes also run with this store
    // when there is no spooler.
    fis::depoAyarla(tercihler_.get());
    // Returning here is not a failure: cupsVar_ stays false, and the tests that need no printer
    // still run.
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    const QString aygit = alici_.aygit();
    // The raw model makes CUPS pass the data on unfiltered, which is what lets basmak compare the
    // stream byte for byte. The -E stands after -p, where it enables the queue and lets it accept
    // jobs; before -p it would ask for encryption instead.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
    // A second queue on the same socket, so anything wrongly printed through it would show up in
    // alici_ too.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "Kapali", "-E", "-v", aygit, "-m", "raw"}));
    // Stops the queue but leaves it in place: hazirDegil needs a printer that exists and is not
    // ready.
    QVERIFY(OzelCups::komut(QStringLiteral("cupsdisable"), {"Kapali"}));
    // The default queue is the one used when the fisYazici preference has been removed.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-d", "TM-T20"}));
    cupsVar_ = true;
  }
  void cleanupTestCase() {
    // Takes the raw pointer back while tercihler_ still exists; it is destroyed only later, with
    // the test object.
    fis::depoAyarla(nullptr);
    cups_.durdur();
  }

  // Each row holds the receipt map as JSON, the title, the paper width in millimetres and the full
  // list of lines in the notation of yazi. The rows show the widths: 58 mm holds 32 characters, 80
  // mm holds 42.
  void satirlar_data() {
    QTest::addColumn<QString>("fis");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("genislik");
    QTest::addColumn<QStringList>("beklenen");
    // The JSON pair that takes the place of %1 in the rows, so that all of them print the same
    // date.
    const QString z = QStringLiteral("\"zaman\": %1.75").arg(kZaman);
    const QString no = QStringLiteral("o|No 1042 - 05.03.2025 09:07");

    // The map has both "no" and "id", and 1042 is printed, not 9; the rows that have only an "id"
    // print that. Amounts are quantity times price: 2 x 12.5 = 25,00 and 0.75 x 100 = 75,00.
    QTest::newRow("58-satis") << QStringLiteral(R"({"no": 1042, "id": 9, %1, "kaynak": "masa", "masa": 3,
        "kalemler": [{"adet": 2, "ad": "Çay", "fiyat": 12.5}, {"adet": 0.75, "ad": "Peynir", "fiyat": 100}],
        "toplam": 100, "odeme": "Nakit"})")
                                     .arg(z)
                              << "Deneme" << 58
                              << QStringList{"ob|Deneme",
                                             "o|Masa - 3",
                                             no,
                                             cizgi(32),
                                             iki("2 x Çay", "25,00", 32),
                                             iki("0.75 x Peynir", "75,00", 32),
                                             cizgi(32),
                                             iki("TOPLAM", "100,00 TL", 32, "k"),
                                             iki("Ödeme", "Nakit", 32),
                                             cizgi(32),
                                             "o|Afiyet olsun"};
    // 2 and 2.0 differ; the fees print, a fee of 0 does not; the discount
    // becomes an item line.
    QTest::newRow("80-ucret-indirim") << QStringLiteral(R"({"id": "A7", %1, "kaynak": "Kasa",
        "kalemler": [{"adet": 2.0, "ad": "Su", "fiyat": 5}], "teslimUcreti": 10, "ekUcret": 0,
        "indirim": 5, "toplam": 15})")
                                             .arg(z)
                                      << "Büfe" << 80
                                      << QStringList{"ob|Büfe",
                                                     "o|Kasa",
                                                     "o|No A7 - 05.03.2025 09:07",
                                                     cizgi(42),
                                                     iki("2.0 x Su", "10,00", 42),
                                                     iki("1 x İndirim", "-5,00", 42),
                                                     iki("Teslimat ücreti", "10,00 TL", 42),
                                                     cizgi(42),
                                                     iki("TOPLAM", "15,00 TL", 42, "k"),
                                                     cizgi(42),
                                                     "o|Afiyet olsun"};
    // Kitchen: no amounts, no total; item lines padded to the full width.
    QTest::newRow("mutfak") << QStringLiteral(R"({"id": 5, %1, "kaynak": "whatsapp", "mutfak": true,
        "kalemler": [{"adet": 1, "ad": "Köfte", "fiyat": 90}], "toplam": 90, "odeme": "Kart"})")
                                   .arg(z)
                            << "Lokanta" << 58
                            << QStringList{"ob|Lokanta",
                                           "o|WhatsApp",
                                           "o|No 5 - 05.03.2025 09:07",
                                           cizgi(32),
                                           duz(QStringLiteral("1 x Köfte").leftJustified(32)),
                                           cizgi(32),
                                           "o|MUTFAK"};
    // A missing total prints 0,00; an item without a price stands alone;
    // an empty title and no source give one empty line each.
    QTest::newRow("toplamsiz-fiyatsiz")
        << QStringLiteral(R"({"id": 1, %1, "kalemler": [{"adet": "bir", "ad": "Hediye"}]})").arg(z) << ""
        << 58
        << QStringList{"ob|",
                       "o|",
                       "o|No 1 - 05.03.2025 09:07",
                       cizgi(32),
                       duz(QStringLiteral("bir x Hediye").leftJustified(32)),
                       cizgi(32),
                       iki("TOPLAM", "0,00 TL", 32, "k"),
                       cizgi(32),
                       "o|Afiyet olsun"};
    // Title cut and wrapped at 30 on 80 mm; a long item name wraps beside
    // its amount; the customer block and the note.
    QTest::newRow("uzun-musteri") << QStringLiteral(R"({"id": 2, %1, "kaynak": "site",
        "kalemler": [{"adet": 1, "ad": "Izgara köfte porsiyonu ve yanında ayran", "fiyat": 150}], "toplam": 150,
        "musteri": {"ad": "Ayşe Yılmaz", "telefon": 5551112233, "adres": null, "not": "Zili çalmayın lütfen"}})")
                                         .arg(z)
                                  << "Abcdefghijabcdefghijabcdefghijabcde Şube" << 58
                                  << QStringList{"ob|Abcdefghijabcdefghijab",
                                                 "ob|Şube",
                                                 "o|Site",
                                                 "o|No 2 - 05.03.2025 09:07",
                                                 cizgi(32),
                                                 duz("1 x Izgara köfte"),
                                                 duz("porsiyonu ve yanında"),
                                                 iki("ayran", "150,00", 32),
                                                 cizgi(32),
                                                 iki("TOPLAM", "150,00 TL", 32, "k"),
                                                 cizgi(32),
                                                 duz("Ayşe Yılmaz"),
                                                 duz("5551112233"),
                                                 cizgi(32),
                                                 duz("Not: Zili çalmayın lütfen"),
                                                 cizgi(32),
                                                 "o|Afiyet olsun"};
    // A return at the counter: the source "İADE" prints as it is, the
    // payment line names the refund.
    QTest::newRow("iade-kart") << QStringLiteral(R"({"id": 501, %1, "kaynak": "İADE",
        "kalemler": [{"ad": "Süt 1L", "adet": 2, "fiyat": 32.5}], "toplam": 65, "odeme": "Kart iade"})")
                                      .arg(z)
                               << "Demo Market" << 80
                               << QStringList{"ob|Demo Market",
                                              "o|İADE",
                                              "o|No 501 - 05.03.2025 09:07",
                                              cizgi(42),
                                              iki("2 x Süt 1L", "65,00", 42),
                                              cizgi(42),
                                              iki("TOPLAM", "65,00 TL", 42, "k"),
                                              iki("Ödeme", "Kart iade", 42),
                                              cizgi(42),
                                              "o|Afiyet olsun"};
    // The offline copy of a queued table order carries the form's customer
    // map, whose note field was left empty: no "Not:" line and no extra
    // separator; a blank note alike.
    QTest::newRow("cevrimdisi-bos-not") << QStringLiteral(R"({"id": "Ç-3F2A", "cevrimdisi": true, %1,
        "kaynak": "elle", "masa": "M1", "musteri": {"not": ""}, "odeme": "Nakit", "toplam": 80,
        "kalemler": [{"urunId": 7, "ad": "Kola", "adet": 2, "fiyat": 40}]})")
                                               .arg(z)
                                        << "Demo Restoran" << 58
                                        << QStringList{"ob|Demo Restoran",
                                                       "o|Elle - M1",
                                                       "o|No Ç-3F2A - 05.03.2025 09:07",
                                                       cizgi(32),
                                                       iki("2 x Kola", "80,00", 32),
                                                       cizgi(32),
                                                       iki("TOPLAM", "80,00 TL", 32, "k"),
                                                       iki("Ödeme", "Nakit", 32),
                                                       cizgi(32),
                                                       "o|Afiyet olsun"};
    // Without items nothing stands between the two separators, so they follow each other directly.
    // Without "odeme" there is no payment line after the total.
    QTest::newRow("bosluklu-not")
        << QStringLiteral(R"({"id": 4, %1, "toplam": 0, "musteri": {"not": "  "}})").arg(z) << "Kafe" << 58
        << QStringList{"ob|Kafe",
                       "o|",
                       "o|No 4 - 05.03.2025 09:07",
                       cizgi(32),
                       cizgi(32),
                       iki("TOPLAM", "0,00 TL", 32, "k"),
                       cizgi(32),
                       "o|Afiyet olsun"};
    // A title word longer than the line is cut, not carried over: of the 35 b's only 30 print and
    // five are lost. The two words cannot share a line, as 30 + 1 + 30 exceeds 30, so each gets
    // its own.
    QTest::newRow("80-otuz-harf") << QStringLiteral(R"({"id": 3, %1, "toplam": 0})").arg(z)
                                  << QString(30, QLatin1Char('a')) + QStringLiteral(" ") +
                                         QString(35, QLatin1Char('b'))
                                  << 80
                                  << QStringList{"ob|" + QString(30, QLatin1Char('a')),
                                                 "ob|" + QString(30, QLatin1Char('b')),
                                                 "o|",
                                                 "o|No 3 - 05.03.2025 09:07",
                                                 cizgi(42),
                                                 cizgi(42),
                                                 iki("TOPLAM", "0,00 TL", 42, "k"),
                                                 cizgi(42),
                                                 "o|Afiyet olsun"};
  }
  void satirlar() {
    QFETCH(QString, fis);
    QFETCH(QString, baslik);
    QFETCH(int, genislik);
    QFETCH(QStringList, beklenen);
    // toStdString gives UTF-8, so the Turkish letters of the row reach the parser unchanged.
    const Json f = Json::parse(fis.toStdString());
    QStringList olan;
    for (const Json &s : fis::fisSatirlari(f, baslik, genislik)) olan << yazi(s);
    // Comparing whole lists also catches a missing line, an extra one or a wrong order.
    QCOMPARE(olan, beklenen);
  }

  // Values of the wrong type stop the receipt before anything prints.
  void yanlisTur_data() {
    QTest::addColumn<QString>("fis");
    // The time has to be a number, as kZaman is, in milliseconds since 1970.
    QTest::newRow("zaman-metin") << R"({"zaman": "dün"})";
    QTest::newRow("toplam-metin") << R"({"toplam": "12"})";
    QTest::newRow("musteri-metin") << R"({"musteri": "Ali"})";
    // The list itself is right here; its element is a number where a map is needed.
    QTest::newRow("kalem-sayi") << R"({"kalemler": [5]})";
    QTest::newRow("kalemler-metin") << R"({"kalemler": "çay"})";
    // A text quantity is an error only beside a price, since the amount needs a multiplication.
    // Without a price it prints as it is, like "bir x Hediye" in the toplamsiz-fiyatsiz row.
    QTest::newRow("adet-metin-fiyatli") << R"({"kalemler": [{"adet": "2", "ad": "Su", "fiyat": 5}]})";
    // The receipt itself has to be a map, not a list.
    QTest::newRow("liste") << R"([1, 2])";
  }
  void yanlisTur() {
    QFETCH(QString, fis);
    // Only a FisHatasi passes. No exception, or one of an unrelated type such as a parse error
    // from a mistyped row, fails the test.
    QVERIFY_THROWS_EXCEPTION(fis::FisHatasi, fis::fisSatirlari(Json::parse(fis.toStdString()), "X", 80));
  }

  // The bytes of a return receipt on 58 mm paper: the start, the source and
  // payment lines in the Turkish code page, and the feed and cut at the end.
  void iadeBaytlari_data() {
    // In the payment lines the nine leading bytes set left alignment, bold off and normal size.
    // The literals are split after \x99 because d and e are hex digits and would otherwise be read
    // as part of the escape.
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<QByteArray>("odemeSatiri");
    // "Ödeme" (Ö = 99), blanks to the full width of 32, the payment kind.
    QTest::newRow("kart") << "Kart iade"
                          << fisHex("1B 61 00 1B 45 00 1D 21 00") +
                                 QByteArray(
                                     "\x99"
                                     "deme") +
                                 QByteArray(32 - 5 - 9, ' ') + QByteArray("Kart iade\n");
    // "Nakit iade" is one character longer than "Kart iade", so 17 blanks remain here instead of
    // 18.
    QTest::newRow("nakit") << "Nakit iade"
                           << fisHex("1B 61 00 1B 45 00 1D 21 00") +
                                  QByteArray(
                                      "\x99"
                                      "deme") +
                                  QByteArray(32 - 5 - 10, ' ') + QByteArray("Nakit iade\n");
  }
  void iadeBaytlari() {
    QFETCH(QString, odeme);
    QFETCH(QByteArray, odemeSatiri);
    Json f =
        Json::parse(R"({"id": 501, "kaynak": "İADE", "kalemler": [{"ad": "Süt 1L", "adet": 2, "fiyat": 32.5}],
        "toplam": 65})");
    // The time and the payment kind are added after parsing; the payment kind is the only value
    // that differs between the rows.
    f["zaman"] = kZaman;
    f["odeme"] = odeme.toStdString();
    const QByteArray b = ses_yazici::escpos(fis::fisSatirlari(f, QStringLiteral("Şok Büfe"), 58));
    // The stream opens with a printer reset and then the choice of the code page. The order
    // matters, because a reset after the choice would undo it.
    QVERIFY(b.startsWith(fisHex("1B 40 1B 74 0D")));
    // Title big and bold, centred: Ş = 9E, ü = 81.
    QVERIFY(b.contains(fisHex("1B 61 01 1B 45 01 1D 21 11 9E 6F 6B 20 42 81 66 65 0A")));
    // Source centred, plain: İ = 98.
    QVERIFY(b.contains(fisHex("1B 61 01 1B 45 00 1D 21 00 98 41 44 45 0A")));
    // "2 x Süt 1L" takes 10 characters and "65,00" takes 5, which leaves 17 blanks. In the code
    // page ü is a single byte, so bytes and columns agree.
    QVERIFY(b.contains(fisHex("1B 61 00 1B 45 00 1D 21 00") + QByteArray("2 x S\x81t 1L") +
                       QByteArray(32 - 10 - 5, ' ') + QByteArray("65,00\n")));
    // The k flag turns bold on (45 01) but keeps the normal size (21 00), unlike the title, which
    // is also enlarged. The blanks are 32 - 6 - 8 = 18.
    QVERIFY(b.contains(fisHex("1B 61 00 1B 45 01 1D 21 00") + QByteArray("TOPLAM") +
                       QByteArray(32 - 6 - 8, ' ') + QByteArray("65,00 TL\n")));
    // On a failure the whole stream is shown in hex, since its control bytes would not be readable
    // as text.
    QVERIFY2(b.contains(odemeSatiri), b.toHex(' ').constData());
    // Alignment, bold and size go back to plain before the paper is fed by four lines and cut.
    QVERIFY(b.endsWith(fisHex("1B 61 00 1B 45 00 1D 21 00 1B 64 04 1D 56 42 00")));
  }

  // The whole road on a receipt printer: the bytes that reach the printer are
  // the receipt's ESC/POS stream; a control character from an order's note
  // arrives as "?", so it cannot pulse the drawer or cut the paper.
  void basmak() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    // With no printer named in the preferences the job goes to the default queue, TM-T20.
    tercihler_->sil(QStringLiteral("fisYazici"));
    // Selects the byte stream for the receipt. The value is not taken back, so the tests after
    // this one run with it too.
    tercihler_->yaz(QStringLiteral("fisYolu"), "escpos");
    alici_.gelen.clear();
    Json f = Json::parse(R"({"id": 7, "kaynak": "Kasa", "kalemler": [{"adet": 1, "ad": "Çay", "fiyat": 20}],
        "toplam": 20, "odeme": "Nakit", "musteri": {"not": "kapı\u001bp\u0000 zil"}})");
    f["zaman"] = kZaman;
    std::optional<fis::FisSonucu> sonuc;
    // The spy is connected before printing starts, so no signal can be missed.
    QSignalSpy yayin(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti);
    // The lambda has no captures on purpose: it is a temporary that is gone once the call returns,
    // while the coroutine may still be suspended. Parameters are kept in the coroutine's own
    // frame, so the map is passed by value and the result through a pointer to the local variable.
    [](Json f, std::optional<fis::FisSonucu> *s) -> QCoro::Task<> {
      *s = co_await fis::fisYazdirBekle(f, QStringLiteral("Büfe"), 58);
    }(f, &sonuc);
    // The waiting macro runs the event loop, without which the coroutine could not go on.
    QTRY_VERIFY_WITH_TIMEOUT(sonuc.has_value(), 30000);
    QCOMPARE(sonuc->hata, std::nullopt);
    QVERIFY(sonuc->tamam);
    // One print publishes its result exactly once.
    QCOMPARE(yayin.count(), 1);
    QVERIFY(fis::FisOlaylari::ortak().sonuc()->tamam);
    // The expected bytes come from the same functions the tests above check against fixed values;
    // what is tested here is the way to the printer.
    const QByteArray beklenen = ses_yazici::escpos(fis::fisSatirlari(f, QStringLiteral("Büfe"), 58));
    // The result can arrive before the bytes do, and these may come in pieces. Waiting for the
    // full length first keeps the comparison below from seeing half a stream.
    QTRY_COMPARE_WITH_TIMEOUT(alici_.gelen.size(), beklenen.size(), 30000);
    QCOMPARE(alici_.gelen.toHex(' '), beklenen.toHex(' '));
    QVERIFY(
        alici_.gelen.contains(QByteArray("B\x81"
                                         "fe")));
    // ı is 8D in the code page. ESC and NUL each become "?", while the p between them stays as an
    // ordinary letter.
    QVERIFY(alici_.gelen.contains(QByteArray("Not: kap\x8D?p? zil")));
    // The drawer command must not occur anywhere in the stream, not just in the note line.
    QVERIFY(!alici_.gelen.contains(fisHex("1B70")));
    QCOMPARE(sonIsAdi("TM-T20"), QStringLiteral("Fiş"));
  }

  // A map built wrong ends as a failed result that the printer key sees;
  // nothing reaches the printer.
  void bozukFisSonucu() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    tercihler_->sil(QStringLiteral("fisYazici"));
    alici_.gelen.clear();
    QSignalSpy yayin(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti);
    // This call hands back no result to wait for, so the outcome is read from the shared event
    // object.
    fis::fisYazdir(Json::parse(R"({"toplam": "on iki"})"), QStringLiteral("Büfe"));
    // The signal has to come first: until then the shared object may still hold the successful
    // result of basmak.
    QTRY_COMPARE_WITH_TIMEOUT(yayin.count(), 1, 30000);
    const auto &s = fis::FisOlaylari::ortak().sonuc();
    QVERIFY(!s->tamam);
    QVERIFY(s->hata && !s->hata->isEmpty());
    // Looks only at what has arrived by the time the failure is published.
    QVERIFY(alici_.gelen.isEmpty());
  }

  // A printer that is named in the preferences but stopped gives a failed result whose message
  // names the queue, and not an exception. The receipt is an empty map because the state of the
  // printer decides the outcome here.
  void hazirDegil() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    tercihler_->yaz(QStringLiteral("fisYazici"), "Kapali");
    std::optional<fis::FisSonucu> sonuc;
    [](std::optional<fis::FisSonucu> *s) -> QCoro::Task<> {
      *s = co_await fis::fisYazdirBekle(Json::object(), QStringLiteral("Deneme"));
    }(&sonuc);
    QTRY_VERIFY_WITH_TIMEOUT(sonuc.has_value(), 30000);
    QCOMPARE(sonuc->hata, QStringLiteral("Kapali hazır değil (kapalı / bağlı değil)"));
    QVERIFY(!sonuc->tamam);
    // Removed again so that later tests print to the default queue.
    tercihler_->sil(QStringLiteral("fisYazici"));
  }

  // Without the force flag the drawer pulses only when the setting is on;
  // with it, always: the five bytes as a job "Çekmece".
  void cekmece() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    // Repeated here because a failed check in hazirDegil leaves that slot before its own removal
    // of the setting.
    tercihler_->sil(QStringLiteral("fisYazici"));
    // Written as false explicitly, so the first call does not depend on what applies when the
    // setting is absent.
    tercihler_->yaz(QStringLiteral("fisCekmece"), false);
    std::optional<bool> acildi;
    // Used for both calls. As in basmak it captures nothing and takes its values as parameters,
    // which stay valid while the coroutine is suspended.
    auto ac = [](bool zorla, std::optional<bool> *s) -> QCoro::Task<> {
      *s = co_await fis::cekmeceAc(zorla);
    };
    ac(false, &acildi);
    QTRY_VERIFY_WITH_TIMEOUT(acildi.has_value(), 30000);
    // False reports that the drawer was not pulsed.
    QCOMPARE(*acildi, false);
    alici_.gelen.clear();
    // Without the reset the next wait would end at once on the result of the first call.
    acildi.reset();
    ac(true, &acildi);
    QTRY_VERIFY_WITH_TIMEOUT(acildi.has_value(), 30000);
    QCOMPARE(*acildi, true);
    // The whole received content is compared, so the pulse must come alone: a receipt, a reset or
    // a second pulse around it would fail.
    QTRY_COMPARE_WITH_TIMEOUT(alici_.gelen.toHex(' '), fisHex("1B 70 00 19 FA").toHex(' '), 30000);
    QCOMPARE(sonIsAdi("TM-T20"), QStringLiteral("Çekmece"));
  }
};

// Supplies main with an application object, which the waiting macros and the coroutines need for
// their events. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstFis)
#include "tst_fis.moc"
