// The data boxes: the CSV cells and text, CRC-32 against zlib, the ZIP
// read back by unzip and by python3's zipfile and csv modules; the card and
// the collapsible section; and, against the stand-in, the data download
// (paging, customer data, a cancelled dialog, a failing page, a file that
// exists already), the disk archive box by role, the data location price
// and the account deletion request.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "bekle.h"
#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_disk_arsivi.h"
#include "isletme_ayar/isletme_ayar_hesap_sil.h"
#include "isletme_ayar/isletme_ayar_veri_yeri.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_yardim.h"
#include "isletme_ayar/isletme_ayar_verilerimi_indir.h"
#include "json_degeri.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "tikla.h"

// zlib's CRC-32, the cross-check (its header redefines words for moc, which
// reads this file without the compiler's macros).
extern "C" unsigned long crc32(unsigned long crc, const unsigned char *buf, unsigned int len);

using destek::j;
namespace y = isletme_ayar_veriler_yardim;

namespace {

// The packages come in two pages to exercise paging: the first names 2 as sonraki, the second has
// null and ends the section. The bare 7 among the rows is not an object and must not be counted.
// The last entry, without an argument, answers the remaining sections with no rows.
Json verilerSenaryosu() {
  return j(R"({"rpc": {
    "firma_disa_aktar": [
      {"arguman": {"bolum": "paketler", "sonra": null},
       "cevap": {"satirlar": [{"no": 1, "tutar": 12.5, "musteri": "Ayşe; Kadıköy"}, 7], "sonraki": 2}},
      {"arguman": {"bolum": "paketler", "sonra": "2"},
       "cevap": {"satirlar": [{"no": 2, "tutar": 40, "not": "acil; kapıya bırak"}], "sonraki": null}},
      {"arguman": {"bolum": "mesailer"}, "cevap": {"satirlar": [{"kurye": "Ali", "saat": 8.0}]}},
      {"arguman": {"bolum": "kuryeler"}, "cevap": {"satirlar": [{"ad": "Ali", "kuryeNo": 12}, {"ad": "Veli"}]}},
      {"arguman": {"bolum": "site"}, "cevap": {"satirlar": [{"baslik": "Dükkân"}]}},
      {"cevap": {"satirlar": []}}
    ],
    "firma_disa_aktarma_kaydi": {"bos": true},
    "esleme_bedeli": {"cevap": {"kayitBedeli": "0.015"}},
    "hesap_silme_talebim": {"cevap": null},
    "hesabimi_sil": {"bos": true},
    "arsiv_durumu": {"cevap": {"kurulu": false, "buAna": true}}
  }})");
}

// An empty string when python3 is not on the PATH; zipOkunur skips itself then.
QString python() { return QStandardPaths::findExecutable(QStringLiteral("python3")); }

// What python3 reads from the archive: names, flags, methods, times and
// the rows of each CSV file.
Json pythonOkur(const QString &zip) {
  // The script gets the archive path as sys.argv[1]. Decoding with utf-8-sig takes the byte order
  // mark off the first column name, and newline="" leaves line breaks to the csv module, so a
  // break inside a quoted cell survives.
  QProcess p;
  p.start(python(), {QStringLiteral("-c"), QStringLiteral(R"(
import csv, io, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
out = {"girdiler": [], "csv": {}}
for i in z.infolist():
    out["girdiler"].append({"ad": i.filename, "bayrak": i.flag_bits, "yontem": i.compress_type,
                            "zaman": list(i.date_time), "surum": i.create_version})
    if i.filename.endswith(".csv"):
        out["csv"][i.filename] = list(csv.reader(io.StringIO(z.read(i).decode("utf-8-sig"), newline=""),
                                                 delimiter=";"))
print(json.dumps(out))
)"),
                     zip});
  // A timeout or a failing script gives null, which the caller recognises with is_object().
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("python3: %s", p.readAllStandardError().constData());
    return nullptr;
  }
  return json::ayristir(p.readAllStandardOutput());
}

}  // namespace

// The first tests check pure functions: cells, CSV text, checksum, DOS time and archive. The rest
// click through one box each against the server, with dialogs handled by a callback registered
// through diyalogda() before the click that opens them. Answers set with cevapAyarla() replace the
// scenario's for the call they name, and the recorded calls show what was sent.
class TstVeriler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Null when no label of that name exists; tests use this to check that a label is absent.
  static QLabel *etiket(QWidget *w, const char *ad) { return w->findChild<QLabel *>(QLatin1String(ad)); }

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(verilerSenaryosu()); }
  // Tests count calls and read them by index, so each has to start without those of the test
  // before.
  void init() { ortam_.sifirla(); }

  void hucre_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("beklenen");
    // Numbers get a decimal comma, and a value written as a decimal keeps one: 12.0 gives "12,0"
    // while 1500 stays "1500".
    QTest::newRow("null") << j("null") << "";
    QTest::newRow("tam") << j("1500") << "1500";
    QTest::newRow("ondalik") << j("1234.5") << "1234,5";
    QTest::newRow("tam ondalik") << j("12.0") << "12,0";
    QTest::newRow("sifir") << j("0.0") << "0,0";
    QTest::newRow("eksi") << j("-3.75") << "-3,75";
    // The switch to exponent form is pinned from both sides: 1e21 uses it and the value just below
    // does not; 1.5e-7 uses it and 0.000001 does not.
    QTest::newRow("1e21") << j("1e21") << "1e+21";
    QTest::newRow("1e21 alti") << j("999999999999999900000.0") << "999999999999999900000,0";
    QTest::newRow("kucuk") << j("1.5e-7") << "1,5e-7";
    QTest::newRow("1e-6") << j("0.000001") << "0,000001";
    // Text is not reformatted even if it looks like a number: "3.5" keeps its point. A comma needs
    // no quotes since the separator is the semicolon.
    QTest::newRow("metin sayi") << j(R"("3.5")") << "3.5";
    QTest::newRow("virgul") << j(R"("12,5")") << "12,5";
    // A semicolon, a quote, a line feed or a carriage return puts the cell in quotes, and quotes
    // inside are doubled.
    QTest::newRow("noktali virgul") << j(R"("a;b")") << "\"a;b\"";
    QTest::newRow("tirnak") << j(R"("dedi \"x\"")") << "\"dedi \"\"x\"\"\"";
    QTest::newRow("satir") << j(R"("a\nb")") << "\"a\nb\"";
    QTest::newRow("cr") << j(R"("a\rb")") << "\"a\rb\"";
    // Text that starts with =, +, - or @ gets an apostrophe, so that a spreadsheet does not run it
    // as a formula. Text that is a number, such as "-3.5" or a phone number with a plus, is left
    // alone.
    QTest::newRow("formul") << j(R"("=1+1")") << "'=1+1";
    // The apostrophe comes first and the quoting for the semicolon goes around it. The raw string
    // needs its own delimiter x because the text contains the sequence that would end a plain one.
    QTest::newRow("arti formul") << j(R"x("+SUM(1;2)")x") << "\"'+SUM(1;2)\"";
    QTest::newRow("arti telefon sayidir") << j(R"("+905321110001")") << "+905321110001";
    QTest::newRow("eksi metin") << j(R"("-x")") << "'-x";
    QTest::newRow("at metin") << j(R"("@ad")") << "'@ad";
    QTest::newRow("eksi metin sayi") << j(R"("-3.5")") << "-3.5";
    QTest::newRow("dogru") << j("true") << "true";
    // A nested value is written as compact JSON and then treated like text, so its quotes are
    // doubled. "[]" and "{}" contain nothing that needs quoting.
    QTest::newRow("harita") << j(R"({"x": 1})") << "\"{\"\"x\"\":1}\"";
    QTest::newRow("bos liste") << j("[]") << "[]";
    QTest::newRow("bos harita") << j("{}") << "{}";
  }
  void hucre() {
    QFETCH(Json, deger);
    QFETCH(QString, beklenen);
    QCOMPARE(y::hucre(deger), beklenen);
  }

  void csvYap() {
    // No rows give no header either, just the byte order mark.
    QCOMPARE(y::csvYap(j("[]")), QString(QChar(0xFEFF)));
    // The columns are the union of the keys in order of first appearance: a and b from the first
    // row, c from the second. A key the row lacks gives an empty cell; rows are joined by CRLF
    // with none at the end.
    QCOMPARE(y::csvYap(j(R"([{"a": 1, "b": "x"}, {"b": "y", "c": true}])")),
             QString(QChar(0xFEFF)) + QStringLiteral("a;b;c\r\n1;x;\r\n;y;true"));
  }

  void crc() {
    QCOMPARE(y::crc32(QByteArray("abc")), 0x352441C2u);
    QCOMPARE(y::crc32(QByteArray()), 0u);
    // The fixed seed gives the same bytes in each run, so a mismatch can be reproduced.
    QRandomGenerator r(67);
    for (int n : {1, 255, 4096, 100003}) {
      QByteArray b(n, Qt::Uninitialized);
      for (char &c : b) c = char(r.bounded(256));
      // The leading :: selects zlib's function, declared above, and not the one under test in y.
      QCOMPARE(y::crc32(b), std::uint32_t(::crc32(0, reinterpret_cast<const unsigned char *>(b.constData()),
                                                  unsigned(n))));
    }
  }

  // Time is hour × 2048 + minute × 32 + second / 2, date is (year - 1980) × 512 + month × 32 +
  // day. The first day, 1 January 1980, is 0 + 32 + 1 = 33. Seconds have a step of two, so 59 is
  // stored as 29.
  void dosZamani_data() {
    QTest::addColumn<QDateTime>("an");
    QTest::addColumn<int>("saat");
    QTest::addColumn<int>("tarih");
    QTest::newRow("1980") << QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)) << 0 << 33;
    // The sums need no brackets because + binds tighter than <<.
    QTest::newRow("tek saniye") << QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59))
                                << 23 * 2048 + 59 * 32 + 29 << 46 * 512 + 12 * 32 + 17;
    QTest::newRow("ogle") << QDateTime(QDate(2024, 2, 29), QTime(12, 30, 4)) << 12 * 2048 + 30 * 32 + 2
                          << 44 * 512 + 2 * 32 + 29;
  }
  void dosZamani() {
    QFETCH(QDateTime, an);
    QFETCH(int, saat);
    QFETCH(int, tarih);
    QCOMPARE(int(y::dosSaati(an.time())), saat);
    QCOMPARE(int(y::dosTarihi(an.date())), tarih);
  }

  // unzip tests the archive; python3 reads its names, flags, method and
  // time, and each CSV back into the cells.
  void zipOkunur() {
    if (python().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      QSKIP("python3 ve unzip gerekli (scripts/paketler.txt)");
    // In the order of the sections: paketler, mesailer, tahsilatlar,
    // kuryeler, urunler, site (ayarlar missing).
    QList<Json> satirlar{j(R"([{"no": 1, "tutar": 12.5, "not": ""}, {"no": 2, "ek": {"x": [1]}}])"),
                         Json(),
                         Json::array(),
                         j(R"([{"ad": "Çağrı Öztürk", "kuryeNo": 7}])"),
                         Json::array(),
                         j(R"([{"s": 1}])")};
    // One cell with everything that forces quoting: separator, quote and line break.
    const std::string zor = "a;b \"c\"\nd";
    satirlar[0][0]["not"] = zor;
    // Yields seven entries in a fixed order: five CSV files, then the JSON file at index 5 and the
    // read-me at index 6. The checks further down rely on these positions.
    QList<y::ZipGirdisi> g =
        y::indirmeGirdileri(QStringLiteral("Kafe Şube"), QStringLiteral("2026-12-17"), true, satirlar);
    // An entry with no bytes and a non-ASCII name, two edge cases the generated entries do not
    // have.
    g << y::ZipGirdisi{QStringLiteral("boş dosya.txt"), {}};
    const QDateTime an(QDate(2026, 12, 17), QTime(9, 7, 31));
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("a.zip"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(y::zipYap(g, an));
    // Closed before the other programs read it; until then bytes could still sit in the buffer.
    f.close();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), yol});
    QVERIFY(unzip.waitForFinished(60000));
    // unzip -t recomputes each checksum; its output becomes the failure message.
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardOutput().constData());
    const Json o = pythonOkur(yol);
    QVERIFY(o.is_object());
    QStringList adlar;
    for (const Json &e : o["girdiler"]) {
      adlar << json::qs(e["ad"].get<std::string>());
      // Bit 11 of the ZIP flags marks names as UTF-8, which the Turkish file name needs. Method 0
      // means stored without compression.
      QCOMPARE(e["bayrak"], Json(0x0800));
      QCOMPARE(e["yontem"], Json(0));
      QCOMPARE(e["surum"], Json(20));
      // The 31 seconds given above come back as 30 because of the two-second step.
      QCOMPARE(e["zaman"], j("[2026, 12, 17, 9, 7, 30]"));
    }
    // The site section has no CSV file of its own; its rows are found in the JSON file.
    QCOMPARE(adlar,
             (QStringList{"paketler.csv", "mesailer.csv", "tahsilatlar.csv", "kuryeler.csv", "urunler.csv",
                          "tum-veriler.json", "BENIOKU.txt", QStringLiteral("boş dosya.txt")}));
    // The second row has neither tutar nor not, so these cells are empty. The two values filled in
    // below must come back unchanged: the difficult text and the nested object as JSON.
    Json paketCsv = j(R"([["no", "tutar", "not", "ek"], ["1", "12,5", "", ""], ["2", "", "", ""]])");
    paketCsv[1][2] = zor;
    paketCsv[2][3] = "{\"x\":[1]}";
    QCOMPARE(o["csv"]["paketler.csv"], paketCsv);
    QCOMPARE(o["csv"]["kuryeler.csv"], j(R"([["ad", "kuryeNo"], ["Çağrı Öztürk", "7"]])"));
    // mesailer was handed in as null; its file still exists and reads back without rows.
    QCOMPARE(o["csv"]["mesailer.csv"], j("[]"));
    // The JSON file and the read-me.
    const Json tum = json::ayristir(g[5].veri);
    QStringList anahtarlar;
    for (auto it = tum.begin(); it != tum.end(); ++it) anahtarlar << json::qs(it.key());
    // The order of the keys is checked too. ayarlar is present although the list passed in ends
    // before it.
    QCOMPARE(anahtarlar, (QStringList{"firma", "tarih", "musteriBilgileri", "paketler", "mesailer",
                                      "tahsilatlar", "kuryeler", "urunler", "site", "ayarlar"}));
    QCOMPARE(tum["site"], j(R"([{"s": 1}])"));
    // Checks the raw bytes, since parsing would hide the one-space indent and the unescaped
    // Turkish letters.
    QVERIFY(g[5].veri.startsWith("{\n \"firma\": \"Kafe Şube\",\n"));
    const QStringList benioku = QString::fromUtf8(g[6].veri).split(QStringLiteral("\r\n"));
    // Six lines each ended by CRLF give seven parts, the last one empty.
    QCOMPARE(benioku.size(), 7);
    QCOMPARE(benioku[0], QStringLiteral("Kafe Şube — Velnora İşletme verileri (2026-12-17)"));
    QCOMPARE(benioku[1], QString());
    QVERIFY(benioku[3].startsWith(QStringLiteral("Müşteri bilgileri: DAHİL")));
    QCOMPARE(benioku[6], QString());
    // Unlike the CSV files, the read-me carries no byte order mark.
    QVERIFY(!g[6].veri.startsWith("\xEF\xBB\xBF"));
    // An empty section list still gives all seven entries, so the same indices hold here.
    const QList<y::ZipGirdisi> haric =
        y::indirmeGirdileri(QStringLiteral("K"), QStringLiteral("2026-12-17"), false, {});
    QVERIFY(
        QString::fromUtf8(haric[6].veri).contains(QStringLiteral("\r\nMüşteri bilgileri: dahil değil.\r\n")));
    QCOMPARE(json::ayristir(haric[5].veri)["musteriBilgileri"], Json(false));
  }

  void kartVeAcilir() {
    isletme_ayar_veriler::Kart golgeli(20);
    QVERIFY(golgeli.golgeli());
    QVERIFY(!golgeli.graphicsEffect());  // the shadow is painted, not an effect
    QVERIFY(!golgeli.styleSheet().contains(QStringLiteral("solid")));
    isletme_ayar_veriler::Kart kenarli(20, ogeler::Rol::hataKenarliYuzey);
    QVERIFY(!kenarli.golgeli());
    QCOMPARE(ogeler::rolu(&kenarli), QStringLiteral("hataKenarliYuzey"));

    auto *icerik = new QLabel(QStringLiteral("içerik"));
    isletme_ayar_veriler::Acilir a(QStringLiteral("Sütun eşleştirmesi"), icerik, false);
    a.show();
    QCOMPARE(a.baslikSatiri()->text(), QStringLiteral("▸ Sütun eşleştirmesi"));
    QVERIFY(!icerik->isVisible());
    // Just the change of the flag from false to true opens the section. Going back to false does
    // not close it; that takes a click on the title.
    a.baslangicAcikAyarla(true);
    QVERIFY(a.acik());
    QCOMPARE(a.baslikSatiri()->text(), QStringLiteral("▾ Sütun eşleştirmesi"));
    a.baslangicAcikAyarla(false);
    QVERIFY(a.acik());
    tikla(a.baslikSatiri());
    QVERIFY(!a.acik());
    QVERIFY(!icerik->isVisible());
    // The flag turning on opens it; staying on changes nothing.
    a.baslangicAcikAyarla(true);
    QVERIFY(a.acik());
    a.baslangicAcikAyarla(true);
    tikla(a.baslikSatiri());
    a.baslangicAcikAyarla(true);
    QVERIFY(!a.acik());
    isletme_ayar_veriler::Acilir b(QStringLiteral("B"), new QLabel, true);
    QVERIFY(b.acik());

    // Without an action the button is created disabled. It has no parent, so the test deletes it
    // itself.
    QPushButton *kapali = isletme_ayar_veriler::dugme(QStringLiteral("x"), {});
    QVERIFY(!kapali->isEnabled());
    delete kapali;
  }

  // With customer data: every section paged, the record call, the dialog's
  // name, the archive saved over an existing file, the summary.
  void indir() {
    VerilerimiIndirKutusu k(QStringLiteral("F1"), QStringLiteral("Kafe"));
    k.show();
    QStringList mesajlar;
    // Progress texts may last a single repaint, too short for polling. Each repaint is watched
    // instead, and a text is stored when it differs from the last one.
    connect(&k, &VerilerimiIndirKutusu::cizildi, &k, [&] {
      if (mesajlar.isEmpty() || mesajlar.last() != k.mesaj()) mesajlar << k.mesaj();
    });
    // The click lands on the row around the checkbox, which has to toggle the choice as well.
    tikla(k.findChild<QWidget *>(QStringLiteral("musteriSatiri")));
    QVERIFY(k.musteri());
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("v.zip"));
    {
      // The old file makes the save an overwrite. The inner scope closes it before the box writes
      // to the same path.
      QFile eski(yol);
      QVERIFY(eski.open(QIODevice::WriteOnly));
      eski.write("eski");
    }
    QString onerilen;
    // Registered before the click, because the dialog opens while the download runs.
    const auto kaydet = diyalogda(QStringLiteral("verileriKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      onerilen = f->findChild<QLineEdit *>()->text();
      // The choice changes nothing in the download under way.
      k.musteriKutusu()->setChecked(false);
      // The path is handed over by emitting the dialog's own signal, so no file name has to be
      // typed; done() then closes the dialog as accepted.
      Q_EMIT f->filesSelected(QStringList{yol});
      d->done(QDialog::Accepted);
    });
    tikla(k.indirDugmesi());
    QVERIFY(k.mesgul());
    QCOMPARE(k.indirDugmesi()->text(), QStringLiteral("Hazırlanıyor…"));
    QVERIFY(!k.indirDugmesi()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!k.mesgul(), 60000);
    QVERIFY(kaydet->yapildi());
    QCOMPARE(k.hata(), QString());
    // Two packages from two pages, with the bare 7 left out, one shift and two couriers.
    QCOMPARE(k.mesaj(),
             QStringLiteral("İndirildi: 2 paket, 1 mesai, 2 kurye. (") + yol + QStringLiteral(")"));
    QVERIFY(onerilen.startsWith(QStringLiteral("korde-lani-verileri-")) &&
            onerilen.endsWith(QStringLiteral(".zip")));
    // The number in brackets is the count of rows so far: 0 before the first page, 1 before the
    // second, as that page had one usable row.
    QVERIFY(mesajlar.contains(QStringLiteral("Paket geçmişi hazırlanıyor… (0)")));
    QVERIFY(mesajlar.contains(QStringLiteral("Paket geçmişi hazırlanıyor… (1)")));
    QVERIFY(mesajlar.contains(QStringLiteral("Ayarlar hazırlanıyor… (0)")));
    Json sayfalar = Json::array();
    // firma_disa_aktar is also the beginning of firma_disa_aktarma_kaydi, so the exact path is
    // compared to count pages alone.
    for (const Json &c : ortam_.cagrilar(QStringLiteral("firma_disa_aktar")))
      if (c["yol"] == "/rest/v1/rpc/firma_disa_aktar") sayfalar.push_back(c);
    // Seven sections with one page each, plus the second page of the packages.
    QCOMPARE(sayfalar.size(), 8u);
    QCOMPARE(sayfalar[0]["govde"], j(R"({"f": "F1", "bolum": "paketler", "musteri": true, "sonra": null})"));
    // The server named the next page with the number 2; it is sent back as text.
    QCOMPARE(sayfalar[1]["govde"]["sonra"], Json("2"));
    // The checkbox was cleared in the dialog, yet all pages and the record call below carry the
    // choice made at the start.
    for (const Json &s : sayfalar) QCOMPARE(s["govde"]["musteri"], Json(true));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_disa_aktarma_kaydi"))[0]["govde"],
             j(R"({"f": "F1", "musteri": true})"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray zip = f.readAll();
    QVERIFY(zip.startsWith("PK\x03\x04"));
    // The UTF-8 bytes of "DAHİL" from the read-me. They can be found in the raw archive because
    // its entries are not compressed.
    QVERIFY(zip.contains("DAH\xC4\xB0L"));
    // No temporary file stays beside it.
    QCOMPARE(QDir(dizin.path()).entryList(QDir::Files), QStringList{QStringLiteral("v.zip")});
  }

  void indirVazgec() {
    VerilerimiIndirKutusu k(QStringLiteral("F1"), QStringLiteral("Kafe"));
    k.show();
    const auto kaydet = diyalogda(QStringLiteral("verileriKaydet"), [](QDialog *d) { d->reject(); });
    tikla(k.indirDugmesi());
    // Also waits for the dialog, so the checks cannot pass before it was opened and refused.
    // Cancelling is no error: both texts stay empty.
    QTRY_VERIFY_WITH_TIMEOUT(kaydet->yapildi() && !k.mesgul(), 60000);
    QCOMPARE(k.mesaj(), QString());
    QCOMPARE(k.hata(), QString());
    // The customer box was not touched, so this also pins that customer data is off by default.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_disa_aktar"))[0]["govde"]["musteri"], Json(false));
  }

  // A failing page saves nothing: no dialog, the error, the message cleared.
  void indirHatasi() {
    const QString beklenen = QStringLiteral("Dışa aktarma kapalı");
    // Limited to the courier section, so the download fails half way, after the packages and
    // shifts were fetched.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "firma_disa_aktar", "arguman": {"bolum": "kuryeler"},
                                    "hata": {"message": "Dışa aktarma kapalı"}})"));
    VerilerimiIndirKutusu k(QStringLiteral("F1"), QStringLiteral("Kafe"));
    k.show();
    bool acildi = false;
    const auto kaydet = diyalogda(QStringLiteral("verileriKaydet"), [&](QDialog *d) {
      acildi = true;
      d->reject();
    });
    tikla(k.indirDugmesi());
    QTRY_VERIFY_WITH_TIMEOUT(!k.mesgul(), 60000);
    QCOMPARE(k.hata(), beklenen);
    QCOMPARE(k.mesaj(), QString());
    // Gives a late dialog or request the time to appear before their absence is checked.
    QVERIFY(bekleYanitlar());
    QVERIFY(!acildi);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_disa_aktarma_kaydi")).size(), 0u);
    QVERIFY(k.indirDugmesi()->isEnabled());
  }

  // The archive box by role: chip, buttons and notes.
  void arsivKutusu_data() {
    // An empty sec or yaz means that the button does not exist, an empty notu that there is no
    // note.
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("cip");
    QTest::addColumn<QString>("sec");
    QTest::addColumn<QString>("yaz");
    QTest::addColumn<QString>("notu");
    QTest::newRow("ana kurulmadi") << j(R"({"buAna": true})") << "kurulmadı"
                                   << "Arşiv klasörü seç ve kur"
                                   << ""
                                   << "";
    QTest::newRow("baska kurulmadi")
        << j("{}") << "kurulmadı"
        << ""
        << ""
        << "Arşiv yalnız ana bilgisayarda kurulur. Ana cihazınızda (ya da bu cihazı "
           "Cihazlarım'dan ana yapıp) kurun.";
    // The last write time lies far in the future, so the chip reads "çalışıyor" whatever day the
    // test runs.
    QTest::newRow("yazmayan")
        << j(R"({"kurulu": true, "sonYazim": 9999999999999})") << "çalışıyor"
        << "Arşiv klasörünü seç (katıl)"
        << ""
        << "Bu cihaz arşive yazmaz; kayıtları ana bilgisayar yazar. Aynı bilgisayardaysanız "
           "arşiv klasörünü seçip katılın.";
    // Five records wait and no write time is known, which gives "yazılmıyor". The next row adds an
    // error to the same state, and the error wins over the delay.
    QTest::newRow("yazar gec") << j(R"({"kurulu": true, "buYazar": true, "bekleyen": 5})") << "yazılmıyor"
                               << "Yeni disk / klasör seç"
                               << "Klasöre izin ver ve yaz"
                               << "";
    QTest::newRow("hata") << j(R"({"kurulu": true, "buYazar": true, "bekleyen": 5, "sonHata": "Disk dolu"})")
                          << "hata"
                          << "Yeni disk / klasör seç"
                          << "Klasöre izin ver ve yaz"
                          << "";
  }
  void arsivKutusu() {
    QFETCH(Json, durum);
    QFETCH(QString, cip);
    QFETCH(QString, sec);
    QFETCH(QString, yaz);
    QFETCH(QString, notu);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "arsiv_durumu"}, {"cevap", durum}});
    // The chosen folder is a stored preference and could remain from another test. With a folder
    // set, the write button would have a different text.
    Tercihler::ortak().sil(QStringLiteral("diskArsiviKlasoru"));
    DiskArsiviKutusu k({});
    k.show();
    QTRY_VERIFY(k.durum().has_value());
    QCOMPARE(k.cip(), cip);
    // A missing button is a null pointer; mapping it to an empty text lets one comparison cover
    // both cases.
    QCOMPARE(k.secDugmesi() ? k.secDugmesi()->text() : QString(), sec);
    QCOMPARE(k.yazDugmesi() ? k.yazDugmesi()->text() : QString(), yaz);
    QCOMPARE(k.notMetni(), notu);
    QCOMPARE(etiket(&k, "sonHata") != nullptr, durum.contains("sonHata"));
    QVERIFY(etiket(&k, "bekleyen"));
  }

  // A write whose folder is refused, then one whose folder vanished.
  void arsivKutusuYaz() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "arsiv_durumu", "cevap": {"kurulu": true, "buYazar": true}})"));
    QTemporaryDir bos;
    Tercihler::ortak().sil(QStringLiteral("diskArsiviKlasoru"));
    DiskArsiviKutusu k({});
    k.show();
    QTRY_VERIFY(k.yazDugmesi());
    {
      // The handle lives in this block until the refusal has been shown.
      const auto diyalog = diyalogda(QStringLiteral("arsivKlasoru"), [&](QDialog *d) {
        Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{bos.path()});
        d->done(QDialog::Accepted);
      });
      tikla(k.yazDugmesi());
      QTRY_COMPARE(k.hata(), QStringLiteral("Klasöre izin verilmedi."));
    }
    QCOMPARE(k.izin(), QStringLiteral("yok"));
    QVERIFY(!k.mesgul());
    // Granted when the box opened, gone by the pass: the folder text, not a count.
    QTemporaryDir kaybolan;
    // Written before the second box is created, because the box reads the folder when it opens.
    QVERIFY(Tercihler::ortak().yaz(QStringLiteral("diskArsiviKlasoru"), json::ss(kaybolan.path())));
    DiskArsiviKutusu k2({});
    k2.show();
    QTRY_VERIFY(k2.yazDugmesi() && k2.izin() == QStringLiteral("granted"));
    QCOMPARE(k2.yazDugmesi()->text(), QStringLiteral("Şimdi yaz"));
    // Removed after the box found the folder and before the click, so the loss is met by the write
    // pass itself.
    QVERIFY(kaybolan.remove());
    tikla(k2.yazDugmesi());
    QTRY_VERIFY(!k2.mesgul() && !k2.hata().isEmpty());
    QVERIFY(k2.hata().startsWith(QStringLiteral("Arşiv klasörü bulunamadı")));
    QCOMPARE(k2.mesaj(), QString());
    QVERIFY(bekleYanitlar());
    // After the failure the permission is looked at again: the button goes from "Şimdi yaz" back
    // to asking for a folder.
    QTRY_COMPARE(k2.yazDugmesi()->text(), QStringLiteral("Klasöre izin ver ve yaz"));
    QCOMPARE(k2.izin(), QStringLiteral("yok"));
  }

  void veriYeri_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("bedel");
    // A price is accepted as text or number if it is above zero, and shown with a decimal comma.
    // Zero, a negative value, other text and a reply that is not an object fall back to 0,02.
    QTest::newRow("metin") << j(R"({"kayitBedeli": "0.015"})") << "0,015";
    QTest::newRow("tam") << j(R"({"kayitBedeli": 1})") << "1";
    QTest::newRow("sifir") << j(R"({"kayitBedeli": 0})") << "0,02";
    QTest::newRow("eksi") << j(R"({"kayitBedeli": -1})") << "0,02";
    QTest::newRow("sayi degil") << j(R"({"kayitBedeli": "bedava"})") << "0,02";
    QTest::newRow("harita degil") << j("[1]") << "0,02";
  }
  void veriYeri() {
    QFETCH(Json, cevap);
    QFETCH(QString, bedel);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "esleme_bedeli"}, {"cevap", cevap}});
    VeriYeriKutusu k;
    QVERIFY(bekleYanitlar());
    // The words on both sides belong to the check: without the ending, an expected 0,02 would also
    // match a longer number that starts the same way.
    QTRY_VERIFY(k.aciklama().contains(QStringLiteral("yaklaşık ") + bedel + QStringLiteral(" TL eklenir.")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("esleme_bedeli"))[0]["govde"], j("{}"));
  }

  // Filing a deletion request: the button waits for the start read, the
  // reason goes trimmed, and the pending text shows this computer's time.
  void hesapSil() {
    // The delay keeps the start read open long enough to see the button disabled.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 300, "icerir": "hesap_silme_talebim"})"));
    HesapSilmeKarti k;
    k.show();
    QVERIFY(!k.acDugmesi()->isEnabled());
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(k.acDugmesi()->isEnabled());
    tikla(k.acDugmesi());
    QVERIFY(k.formAcik());
    k.nedenAlani()->setPlainText(QStringLiteral("  kapanıyoruz  "));
    // Cancelling closes the form but keeps the typed reason, blanks included; it is there again
    // when the form reopens.
    tikla(k.vazgecDugmesi());
    QVERIFY(!k.formAcik());
    tikla(k.acDugmesi());
    QCOMPARE(k.nedenAlani()->toPlainText(), QStringLiteral("  kapanıyoruz  "));
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "hesabimi_sil", "adet": 1, "hata": {"message": "Şimdi olmaz"}})"));
    tikla(k.gonderDugmesi());
    QTRY_COMPARE(k.hata(), QStringLiteral("Şimdi olmaz"));
    QVERIFY(k.formAcik());
    // Taken just before the send, as a lower bound for the request time the card shows.
    const qint64 once = QDateTime::currentMSecsSinceEpoch();
    tikla(k.gonderDugmesi());
    QTRY_VERIFY(k.talepZamani().has_value());
    QVERIFY(*k.talepZamani() >= once);
    QVERIFY(k.durumMetni().startsWith(QStringLiteral("Silme talebiniz ")));
    QVERIFY(!k.formAcik() && !k.acDugmesi()->isVisible());
    const Json c = ortam_.cagrilar(QStringLiteral("hesabimi_sil"));
    QCOMPARE(c.size(), 2u);
    // Index 1 is the send that succeeded; the reason arrives without its outer blanks, although
    // the field still holds them.
    QCOMPARE(c[1]["govde"], j(R"({"aciklama": "kapanıyoruz"})"));
  }

  void hesapSilBos() {
    HesapSilmeKarti k;
    k.show();
    QTRY_VERIFY(k.yuklendi());
    tikla(k.acDugmesi());
    // 600 characters set at once are cut to the limit, so it applies to text set by code as well
    // as to typing.
    k.nedenAlani()->setPlainText(QString(600, QLatin1Char('x')));
    QCOMPARE(k.nedenAlani()->toPlainText().size(), HesapSilmeKarti::enUzunNeden);
    k.nedenAlani()->setPlainText(QStringLiteral("   "));
    tikla(k.gonderDugmesi());
    QTRY_VERIFY(k.talepZamani().has_value());
    // A reason made of blanks is sent as null, not as an empty text.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("hesabimi_sil"))[0]["govde"], j(R"({"aciklama": null})"));
    // A pending request read at start: no form and no button.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "hesap_silme_talebim", "cevap": {"zaman": 1765000000000}})"));
    HesapSilmeKarti bekleyen;
    QTRY_VERIFY(bekleyen.talepZamani() == std::optional<qint64>(1765000000000));
    // This card is not shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the button would appear along with the card.
    QVERIFY(!bekleyen.acDugmesi()->isVisibleTo(&bekleyen));
  }
};

QTEST_MAIN(TstVeriler)
#include "tst_veriler.moc"
