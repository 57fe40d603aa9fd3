// The accounting page's rules without the backend: the CSV writer byte by
// byte and its save dialog, the rows of the period's and the day's export,
// the period chips by the calendar rule, the loosely typed numbers and the
// lines of the late corrections.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "bekle.h"
#include "diyalog.h"
#include "json_degeri.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/stok_muhasebe_ek.h"

using namespace destek;
using stok_muhasebe_ek::Satirlar;

namespace {

// The UTF-8 byte order mark, which the expected files below start with, even one without rows.
QByteArray csvBom() { return QByteArray("\xEF\xBB\xBF"); }

// The export's rows between a header and the empty row after it.
QList<QStringList> muhasebeBlogu(const Satirlar &r, const QString &baslik) {
  // The header is matched by the first cell alone. value(0) gives an empty text for an empty row,
  // so the separators between sections can be looked at without a range error.
  QList<QStringList> l;
  qsizetype i = 0;
  while (i < r.size() && r[i].value(0) != baslik) ++i;
  // The first step passes over the header itself. If no row matched, i already equals the size and
  // the step puts it beyond, so the loop does not run and the result is empty. The last section
  // has no empty row after it and ends with the list.
  for (++i; i < r.size() && !r[i].isEmpty(); ++i) l << r[i];
  return l;
}

}  // namespace

// Each slot stands alone and calls the rule functions directly with small inputs. The _data slots
// feed the slot of the same name, once per row, and the csvKaydet and csvYazilamaz slots are the
// ones that need a window and a dialog.
class TstMuhasebeKurallari : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A cell passes through three rules: a plain decimal gets a comma for its dot, a text that
  // starts like a formula gets an apostrophe, and a semicolon, quote or line feed puts the cell in
  // quotes.
  void hucre_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("cikti");
    QTest::newRow("ondalik") << "1234.5"
                             << "1234,5";
    QTest::newRow("eksi ondalik") << "-0.75"
                                  << "-0,75";
    QTest::newRow("tam") << "12"
                         << "12";
    // A number already written with a decimal comma is not a plain decimal, so its thousands dot
    // must survive.
    QTest::newRow("turkce sayi") << "1.234,50"
                                 << "1.234,50";
    QTest::newRow("us") << "1e3"
                        << "1e3";
    QTest::newRow("noktali virgul") << "a;b"
                                    << "\"a;b\"";
    QTest::newRow("tirnak") << "a\"b"
                            << "\"a\"\"b\"";
    QTest::newRow("satir sonu") << "a\nb"
                                << "\"a\nb\"";
    // A carriage return alone does not cause quoting; the line feed in the row above does.
    QTest::newRow("yalniz CR") << "a\rb"
                               << "a\rb";
    // The semicolon makes the whole cell a text, so the dot in 1.5 is not turned into a comma.
    QTest::newRow("tirnakli ondalik") << "1.5;"
                                      << "\"1.5;\"";
    // A text a spreadsheet would run as a formula shows as text; numbers stay numbers.
    QTest::newRow("esittir") << "=1+2"
                             << "'=1+2";
    // The order of the steps shows here: the apostrophe goes in front of the text first, then the
    // inner quotes are doubled and the whole is enclosed, so the apostrophe ends up inside the
    // quotes.
    QTest::newRow("formul ve noktali virgul") << "=HYPERLINK(\"x\";\"y\")"
                                              << "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"";
    // A leading plus marks a formula unless the rest is a number. The spaces make this phone
    // number a text, so it gets the apostrophe.
    QTest::newRow("arti") << "+90 532 111 00 01"
                          << "'+90 532 111 00 01";
    QTest::newRow("eksi metin") << "-SUM(A1)"
                                << "'-SUM(A1)";
    QTest::newRow("at") << "@ad"
                        << "'@ad";
    QTest::newRow("sekme") << "\t=1"
                           << "'\t=1";
    // The minus sign alone is no reason for an apostrophe: -12 is a number, while -SUM(A1) above
    // is not.
    QTest::newRow("eksi tam") << "-12"
                              << "-12";
    QTest::newRow("bos") << ""
                         << "";
  }
  void hucre() {
    QFETCH(QString, girdi);
    QFETCH(QString, cikti);
    QCOMPARE(stok_muhasebe_ek::hucre(girdi), cikti);
  }

  void csvBaytlari() {
    const Satirlar r = {{QStringLiteral("Gelir"), QStringLiteral("1234.5")},
                        {},
                        {QStringLiteral("ç"), QStringLiteral("a\nb"), QStringLiteral("-0.75")}};
    // Rows are joined by CRLF with none after the last, so the empty row in the middle shows as
    // two CRLFs in a row. The line feed inside the quoted cell stays a single byte, and ç becomes
    // the two UTF-8 bytes C3 A7.
    QCOMPARE(stok_muhasebe_ek::csvBaytlari(r),
             csvBom() + QByteArray("Gelir;1234,5\r\n\r\n\xC3\xA7;\"a\nb\";-0,75"));
    QCOMPARE(stok_muhasebe_ek::csvBaytlari({}), csvBom());
    // One empty row gives the same bytes as no rows at all, since a separator is written only
    // between rows.
    QCOMPARE(stok_muhasebe_ek::csvBaytlari({{}}), csvBom());
  }

  // The save dialog: the file is written whole under the chosen name;
  // cancelling writes nothing.
  void csvKaydet() {
    QTemporaryDir dizin;
    QWidget ekran;
    ekran.show();
    const QString yol = dizin.filePath(QStringLiteral("donem.csv"));
    QString onerilen;
    QStringList filtreler;
    QString sonek;
    // The handler has to wait before csvKaydet is called, because bekle below does not return
    // until the dialog has been answered.
    auto kaydet = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      filtreler = f->nameFilters();
      sonek = f->defaultSuffix();
      // The suggested name is read before yolSec chooses the test's own path.
      if (auto *ad = f->findChild<QLineEdit *>()) onerilen = ad->text();
      yolSec(f, yol);
      d->accept();
    });
    bekle(stok_muhasebe_ek::csvKaydet(&ekran, QStringLiteral("muhasebe-2026-03-01-2026-03-31.csv"),
                                      {{QStringLiteral("a"), QStringLiteral("1.5")}}));
    QVERIFY(kaydet->yapildi());
    QCOMPARE(onerilen, QStringLiteral("muhasebe-2026-03-01-2026-03-31.csv"));
    QCOMPARE(filtreler, QStringList{QStringLiteral("CSV (*.csv)")});
    QCOMPARE(sonek, QStringLiteral("csv"));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The decimal rule of a cell holds in the saved file too: 1.5 is stored as 1,5, and the single
    // row has no line end.
    QCOMPARE(f.readAll(), csvBom() + "a;1,5");

    const QString iptalYolu = dizin.filePath(QStringLiteral("iptal.csv"));
    auto vazgec = diyalogda(QStringLiteral("csvKaydet"), [](QDialog *d) { d->reject(); });
    bekle(stok_muhasebe_ek::csvKaydet(&ekran, QStringLiteral("iptal.csv"), {{QStringLiteral("x")}}));
    QVERIFY(vazgec->yapildi());
    QVERIFY(!QFile::exists(iptalYolu));
    // The folder listing is stricter than the check above: it would also show a file saved under
    // some other name.
    QCOMPARE(QDir(dizin.path()).entryList(QDir::Files), QStringList{QStringLiteral("donem.csv")});
  }

  // A path that cannot be written reaches the caller as a failure.
  void csvYazilamaz() {
    QTemporaryDir dizin;
    QWidget ekran;
    // The folders yok and alt do not exist in the fresh temporary directory, so opening a file
    // there for writing must fail.
    const QString yol = dizin.filePath(QStringLiteral("yok/alt/dosya.csv"));
    auto kaydet = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      // The signal is emitted by hand and the dialog ended with done(), so the path reaches the
      // caller without passing through the dialog's accept().
      Q_EMIT f->filesSelected({yol});
      d->done(QDialog::Accepted);
    });
    bool hata = false;
    try {
      // The failure comes out of this line as an exception; without the catch it would leave the
      // slot and the checks below would not run.
      bekle(stok_muhasebe_ek::csvKaydet(&ekran, QStringLiteral("x.csv"), {{QStringLiteral("x")}}));
    } catch (const std::exception &) {
      hata = true;
    }
    QVERIFY(kaydet->yapildi());
    QVERIFY(hata);
    QVERIFY(!QFile::exists(yol));
  }

  // Whole numbers and decimals count, also as text with a dot. A text with a decimal comma, an
  // empty text, a missing value and a boolean all read as 0.
  void sayi_data() {
    QTest::addColumn<Json>("girdi");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam metin") << Json("12") << "12";
    QTest::newRow("ondalik metin") << Json("12.5") << "12.5";
    QTest::newRow("turkce metin") << Json("1.234,50") << "0";
    QTest::newRow("yok") << Json() << "0";
    QTest::newRow("tam") << Json(7) << "7";
    // A real number keeps its fraction even when it is zero, so 12.0 is not shortened to 12 as the
    // integer 7 stays 7.
    QTest::newRow("gercek tam") << Json(12.0) << "12.0";
    QTest::newRow("bos metin") << Json("") << "0";
    QTest::newRow("mantik") << Json(true) << "0";
  }
  void sayi() {
    QFETCH(Json, girdi);
    QFETCH(QString, metin);
    QCOMPARE(muhasebe::sayiYazisi(girdi), metin);
    // The text "3" is taken as a whole number, so the sum with 2 is written 5 and not 5.0. Taking
    // 0.5 from 2 gives the real 1.5.
    QCOMPARE(muhasebe::sayiYazisi(muhasebe::topla(Json(2), Json("3"))), QStringLiteral("5"));
    QCOMPARE(muhasebe::sayiYazisi(muhasebe::cikar(Json(2), Json(0.5))), QStringLiteral("1.5"));
  }

  // Periods that have ended run to their last day, while running ones stop at today. The rows sit
  // on the edges where a month, quarter or year turns.
  void donem_data() {
    QTest::addColumn<QDate>("bugun");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("son");
    QTest::newRow("1 mart gecen ay") << QDate(2026, 3, 1) << "gecen-ay"
                                     << "2026-02-01"
                                     << "2026-02-28";
    QTest::newRow("artik yil") << QDate(2024, 3, 1) << "gecen-ay"
                               << "2024-02-01"
                               << "2024-02-29";
    QTest::newRow("ocak gecen ay") << QDate(2026, 1, 15) << "gecen-ay"
                                   << "2025-12-01"
                                   << "2025-12-31";
    // January lies in the first quarter, so the one before it is October to December of the
    // previous year.
    QTest::newRow("ocak gecen ceyrek") << QDate(2026, 1, 15) << "gecen-ceyrek"
                                       << "2025-10-01"
                                       << "2025-12-31";
    QTest::newRow("mayis ceyrek") << QDate(2026, 5, 20) << "ceyrek"
                                  << "2026-04-01"
                                  << "2026-05-20";
    QTest::newRow("mayis gecen ceyrek") << QDate(2026, 5, 20) << "gecen-ceyrek"
                                        << "2026-01-01"
                                        << "2026-03-31";
    // Weeks start on Monday. 8 March 2026 is a Sunday and still belongs to the week of 2 March;
    // the Monday in the next row starts its own week of one day.
    QTest::newRow("pazar") << QDate(2026, 3, 8) << "hafta"
                           << "2026-03-02"
                           << "2026-03-08";
    QTest::newRow("pazartesi") << QDate(2026, 3, 9) << "hafta"
                               << "2026-03-09"
                               << "2026-03-09";
    // The week's first day may lie in the month before: the Monday of Thursday 2 April is 30
    // March.
    QTest::newRow("2 nisan persembe") << QDate(2026, 4, 2) << "hafta"
                                      << "2026-03-30"
                                      << "2026-04-02";
    QTest::newRow("bugun") << QDate(2026, 4, 2) << "bugun"
                           << "2026-04-02"
                           << "2026-04-02";
    QTest::newRow("bu ay") << QDate(2026, 4, 2) << "bu-ay"
                           << "2026-04-01"
                           << "2026-04-02";
    QTest::newRow("yil") << QDate(2026, 4, 2) << "yil"
                         << "2026-01-01"
                         << "2026-04-02";
    QTest::newRow("gecen yil") << QDate(2026, 4, 2) << "gecen-yil"
                               << "2025-01-01"
                               << "2025-12-31";
    // A key that is not known falls back to last month, here the whole of March, instead of giving
    // an empty range.
    QTest::newRow("bilinmeyen") << QDate(2026, 4, 2) << "x"
                                << "2026-03-01"
                                << "2026-03-31";
  }
  void donem() {
    QFETCH(QDate, bugun);
    QFETCH(QString, anahtar);
    QFETCH(QString, ilk);
    QFETCH(QString, son);
    const auto a = muhasebe::donemAraligi(anahtar, bugun);
    QCOMPARE(muhasebe::gun(a.first), ilk);
    QCOMPARE(muhasebe::gun(a.second), son);
  }

  void takvimVeGunler() {
    // Days and months out of range roll over. Day 0 is the last day of the month before, so 2026,
    // 3, 0 gives 28 February, and day -1 the 27th.
    QCOMPARE(muhasebe::takvim(2026, 3, 0), QDate(2026, 2, 28));
    QCOMPARE(muhasebe::takvim(2026, 3, -1), QDate(2026, 2, 27));
    QCOMPARE(muhasebe::takvim(2026, 0, 1), QDate(2025, 12, 1));
    // Month 0 is December of the year before, so counting back to -2 gives October 2025.
    QCOMPARE(muhasebe::takvim(2026, -2, 1), QDate(2025, 10, 1));
    QCOMPARE(muhasebe::takvim(2026, 13, 1), QDate(2027, 1, 1));
    // Month and day are padded to two digits, but the year is not padded to four.
    QCOMPARE(muhasebe::gun(QDate(987, 4, 5)), QStringLiteral("987-04-05"));
    QCOMPARE(muhasebe::trTarih(QStringLiteral("2026-03-01")), QStringLiteral("01.03.2026"));
    // A day key is read as noon, which leaves hours on both sides before the date would change.
    QCOMPARE(muhasebe::tarih(QStringLiteral("2026-03-01")).time(), QTime(12, 0));
    QCOMPARE(muhasebe::trTarih(QStringLiteral("x")), QString());
    // What follows the mark is returned without its leading spaces. In the next line a line break
    // stands before the mark, and the text comes back unchanged.
    QCOMPARE(muhasebe::hataMetni(QStringLiteral("x MUHASEBE:  Ay kapalı")), QStringLiteral("Ay kapalı"));
    QCOMPARE(muhasebe::hataMetni(QStringLiteral("a\nMUHASEBE: b")), QStringLiteral("a\nMUHASEBE: b"));
  }

  void duzeltme() {
    const Json d =
        j(R"({"aitAy": "2026-02", "eklenenAy": "2026-03", "gelir": 120, "gider": -35.5, "personel": 0,
                        "zaman": 0})");
    // The personel part is 0 and is left out, the other parts carry their sign, and -35.5 is
    // written with a comma and two decimals.
    QCOMPARE(muhasebe::duzeltmeMetni(muhasebe_arka::duzeltme(d)),
             QStringLiteral("Şubat 2026 → Mart 2026: gelir +120,00 ₺ · gider -35,50 ₺"));
    // Only the ending is compared, because the instant 0 falls on 1 January 1970 or on the day
    // before, depending on the zone.
    QVERIFY(muhasebe::duzeltmeTarihi(muhasebe_arka::duzeltme(d)).endsWith(QStringLiteral(" gün sonu)")));
  }

  // The local calendar: the day of a correction's day end follows the
  // computer's zone; a day key stays the same day in every zone.
  void saatDilimi_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("gunSonu");
    QTest::newRow("UTC") << QByteArray("UTC") << "(28.02.2026 gün sonu)";
    // Istanbul is three hours ahead of UTC, so 22:30 on 28 February is already 01:30 on 1 March
    // there.
    QTest::newRow("Istanbul") << QByteArray("Europe/Istanbul") << "(01.03.2026 gün sonu)";
  }
  void saatDilimi() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, gunSonu);
    const QByteArray eski = qgetenv("TZ");
    // qgetenv returns an empty value both for a variable that is unset and for one set to nothing;
    // this flag tells the two apart when the zone is put back.
    const bool vardi = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", tz);
    // The C library reads TZ again only when told to, so tzset() follows each change of the
    // variable.
    tzset();
    // 2026-02-28 22:30 UTC.
    const QString m = muhasebe::duzeltmeTarihi(muhasebe_arka::duzeltme(Json{{"zaman", 1772317800000LL}}));
    const QString g = muhasebe::gun(muhasebe::tarih(QStringLiteral("2026-03-01")).date());
    // The old zone is restored before the comparisons. A failing QCOMPARE returns from the slot at
    // once and would leave the changed zone to the tests after it.
    if (vardi)
      qputenv("TZ", eski);
    else
      qunsetenv("TZ");
    tzset();
    QCOMPARE(m, gunSonu);
    QCOMPARE(g, QStringLiteral("2026-03-01"));
  }

  void sekmeler() {
    // No profile, a profile with kurye true and one without the key all show the twelve tabs. Only
    // an explicit false takes one away, the one with the key duzen.
    QCOMPARE(muhasebe::sekmeler(std::nullopt).size(), 12);
    QCOMPARE(muhasebe::sekmeler(muhasebe_arka::isletmeProfili(j(R"({"kurye": true})"))).size(), 12);
    QCOMPARE(muhasebe::sekmeler(muhasebe_arka::isletmeProfili(j(R"({})"))).size(), 12);
    const auto l = muhasebe::sekmeler(muhasebe_arka::isletmeProfili(j(R"({"kurye": false})")));
    QCOMPARE(l.size(), 11);
    for (const auto &s : l) QVERIFY(s.first != QLatin1String("duzen"));
  }

  void maliyetSirasi() {
    const auto l =
        muhasebe_arka::maliyetSirasi(j(R"([{"ad": "a"}, {"ad": "b", "oran": "30"}, {"ad": "c", "oran": -12.5},
                                                 {"ad": "d", "oran": 998}])"));
    QStringList adlar;
    for (const muhasebe_arka::UrunMaliyeti &m : l) adlar << m.ad;
    // The order is by rising oran, with the text "30" counted as a number. The product without an
    // oran comes last, even after 998.
    QCOMPARE(adlar, (QStringList{"c", "b", "d", "a"}));
    QVERIFY(muhasebe_arka::maliyetSirasi(Json()).isEmpty());
  }

  // ---------------------------------------------------------------- exports

  void bosOzetDisaAktarimi() {
    // An empty object must still give a complete export: amounts read 0 and each section keeps its
    // header, though no rows follow it.
    const Satirlar r = stok_muhasebe_ek::muhasebeSatirlari(
        muhasebe_arka::muhasebeOzeti(Json::object()), QStringLiteral("Kafe"), QStringLiteral("2026-03-01"),
        QStringLiteral("2026-03-31"));
    QCOMPARE(stok_muhasebe_ek::csvBaytlari(r),
             csvBom() + QStringLiteral(
                            "Kafe muhasebe özeti;2026-03-01 – 2026-03-31\r\n\r\nÖZET\r\n"
                            "Gelir;0\r\nGider;0\r\nPersonel hakedişi;0\r\nPersonele ödenen;0\r\n"
                            "Kâr / zarar;0\r\n\r\nGELİR (gün);Paket;Masa / kasa;Toplam\r\n\r\n"
                            "ÖDEME TÜRÜ;Tutar;Adet\r\n\r\nGİDER;Tarih;Tutar;KDV;Firma;Belge no;Not\r\n\r\n"
                            "PERSONEL;Görev;Mesai (dk);Ek mesai (dk);Paket;Hakediş;Ödenen;Kalan\r\n\r\n"
                            "FİRMALAR;Tür;Vergi no;Bu dönem;Toplam alım;Ödenen;Borç\r\n\r\n"
                            "Giderlerdeki KDV;0")
                            .toUtf8());
    QCOMPARE(stok_muhasebe_ek::muhasebeDosyaAdi(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")),
             QStringLiteral("muhasebe-2026-03-01-2026-03-31.csv"));
  }

  void doluOzetDisaAktarimi() {
    const Json ozet = j(R"({
      "gelir": {"toplam": 1500.5, "gunler": [{"gun": "2026-03-02", "paket": 10, "masa": "5.5"}],
                "odemeTurleri": [{"tur": "Nakit", "tutar": 700, "adet": 12}]},
      "giderToplam": 200, "personelToplam": "300", "odenenToplam": 100, "kdvToplam": 18,
      "giderler": [{"kategori": "Kira", "tarih": "2026-03-01", "tutar": 100, "kdv": 0},
                   {"tarih": "2026-03-02", "tutar": 100, "kdv": 18, "cari": "Kasap", "belgeNo": "A;1",
                    "notu": "et"}],
      "personel": [{"ad": "Ali", "tur": "kurye", "sifat": "yan", "mesaiDk": 600, "paket": 40, "odenen": 0},
                   {"ad": "Ayşe", "tur": "calisan", "meslek": "Aşçı", "mesaiDk": 480, "ekDk": 30,
                    "hakedis": 1000, "odenen": 250.5}],
      "cariler": [{"ad": "Kasap", "tur": "tedarikci", "donemGider": 100, "borc": 500, "odenen": 600},
                  {"ad": "Muhasebeci", "tur": "hizmet", "vergiNo": "123", "borc": 0, "odenen": 0}]})");
    const Satirlar r = stok_muhasebe_ek::muhasebeSatirlari(
        muhasebe_arka::muhasebeOzeti(ozet), QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("b"));
    // Row 7 is the profit: 1500.5 income less 200 expenses and 300 personnel gives 1000.5. The 100
    // already paid out is not taken off as well.
    QCOMPARE(r.value(7), (QStringList{"Kâr / zarar", "1000.5"}));
    // The day's total is worked out from both channels, 10 and the text "5.5", which gives 15.5.
    QCOMPARE(muhasebeBlogu(r, QStringLiteral("GELİR (gün)")),
             (QList<QStringList>{{"2026-03-02", "10", "5.5", "15.5"}}));
    QCOMPARE(muhasebeBlogu(r, QStringLiteral("ÖDEME TÜRÜ")), (QList<QStringList>{{"Nakit", "700", "12"}}));
    // A VAT of 0 is written as an empty cell, like the category, firm, number and note that are
    // not given.
    QCOMPARE(muhasebeBlogu(r, QStringLiteral("GİDER")),
             (QList<QStringList>{{"Kira", "2026-03-01", "100", "", "", "", ""},
                                 {"", "2026-03-02", "100", "18", "Kasap", "A;1", "et"}}));
    // Ali, a courier with sifat yan and no hakedis, gets the words "aracı öder" in place of an
    // amount and an empty remainder. Ayşe shows her meslek as her role, and 1000 less 250.5 leaves
    // 749.5.
    QCOMPARE(muhasebeBlogu(r, QStringLiteral("PERSONEL")),
             (QList<QStringList>{{"Ali", "Kurye (aracı)", "600", "", "40", "aracı öder", "0", ""},
                                 {"Ayşe", "Aşçı", "480", "30", "", "1000", "250.5", "749.5"}}));
    // The last column is borc less odenen, so 500 less 600 gives -100: an overpaid firm stands
    // with a negative debt.
    QCOMPARE(muhasebeBlogu(r, QStringLiteral("FİRMALAR")),
             (QList<QStringList>{{"Kasap", "Tedarikçi", "", "100", "500", "600", "-100"},
                                 {"Muhasebeci", "Hizmet", "123", "0", "0", "0", "0"}}));
    QCOMPARE(r.last(), (QStringList{"Giderlerdeki KDV", "18"}));
    QVERIFY(stok_muhasebe_ek::csvBaytlari(r).contains("\"A;1\""));
  }

  void gunSonuDisaAktarimi_data() {
    QTest::addColumn<int>("sube");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("baslik");
    QTest::newRow("tek sube") << 1 << "gun-sonu-2026-03-01.csv"
                              << "Kafe gün sonu";
    QTest::newRow("uc sube") << 3 << "gun-sonu-2026-03-01-subeler.csv"
                             << "Kafe gün sonu (bütün şubeler: 3)";
  }
  void gunSonuDisaAktarimi() {
    QFETCH(int, sube);
    QFETCH(QString, ad);
    QFETCH(QString, baslik);
    Json r = j(R"({"gun": "2026-03-01", "brut": 1234.5, "net": 1234, "adet": 20, "ortalamaSepet": 61.7,
                  "iade": {"tutar": 0}, "indirim": {"adet": 2, "tutar": 15},
                  "kdv": {"oran": 20, "matrah": 1028.33, "kdv": 205.67}, "nakit": {"kasa": 500, "kurye": 80,
                  "beklenen": 580}, "odemeler": [{"tur": "Nakit", "adet": 5, "tutar": 500}],
                  "kanallar": [{"kanal": "platform", "adet": 3, "tutar": 300}, {"kanal": "drone", "adet": 1,
                  "tutar": 5}], "platformlar": [{"ad": "Getir", "adet": 3, "tutar": 300}],
                  "iptaller": [{"tur": "paket", "adet": 1, "tutar": 40}],
                  "urunler": [{"ad": "Çay", "adet": 40, "tutar": 400}],
                  "kuryeler": [{"tel": "5551112233", "adet": 4, "tutar": 320, "nakit": 80}],
                  "subeDokumu": [{"ad": "Merkez", "net": 1234, "adet": 20}]})");
    r["subeler"] = Json::array();
    // The entries are bare numbers because only their count matters here: more than one changes
    // both the file name and the title.
    for (int i = 0; i < sube; ++i) r["subeler"].push_back(i);
    QCOMPARE(stok_muhasebe_ek::gunSonuDosyaAdi(muhasebe_arka::gunSonuRaporu(r)), ad);
    const Satirlar s =
        stok_muhasebe_ek::gunSonuSatirlari(muhasebe_arka::gunSonuRaporu(r), QStringLiteral("Kafe"));
    QCOMPARE(s.value(0), (QStringList{baslik, "2026-03-01"}));
    QCOMPARE(s.value(3), (QStringList{"Brüt satış", "1234.5"}));
    // The refund in the input has no adet, and the export writes it as 0.
    QCOMPARE(s.value(4), (QStringList{"İade", "0", "0 adet"}));
    QCOMPARE(s.value(5), (QStringList{"Net ciro", "1234"}));
    QCOMPARE(s.value(8), (QStringList{"İndirim (kupon / puan / hediye)", "15", "2 adet"}));
    // The platform channel gets its label, while the unknown drone keeps its raw key. The single
    // platforms follow the channels in the same block, indented by two spaces.
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("KANAL")),
             (QList<QStringList>{{"Platformlar", "3", "300"}, {"drone", "1", "5"}, {"  Getir", "3", "300"}}));
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("İPTAL")),
             (QList<QStringList>{{"İptal edilen paket", "1", "40"}}));
    QVERIFY(s.contains(QStringList{"KDV", "%20"}));
    // A courier without a name leaves the first cell empty; the row is kept and the phone number
    // still tells who it is.
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("KURYE")),
             (QList<QStringList>{{"", "5551112233", "4", "320", "80"}}));
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("ŞUBE")), (QList<QStringList>{{"Merkez", "1234", "20"}}));
    QVERIFY(stok_muhasebe_ek::csvBaytlari(s).contains("Brüt satış;1234,5\r\n"));

    r["subeDokumu"] = Json::array();
    const Satirlar bos =
        stok_muhasebe_ek::gunSonuSatirlari(muhasebe_arka::gunSonuRaporu(r), QStringLiteral("Kafe"));
    // Without branch rows the ŞUBE section is left out, header included, so the expected cash
    // becomes the last row.
    QCOMPARE(bos.last(), (QStringList{"Kasada beklenen", "580"}));
  }

  // The summary's reader takes what the backend sends as it comes: a value
  // of another kind is an empty one (a number's text counts), never a
  // failure, and a closed month is only an instant.
  void ozetOkuyucusu_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<double>("giderToplam");
    QTest::addColumn<int>("giderSayisi");
    QTest::addColumn<int>("kisiSayisi");
    QTest::addColumn<bool>("kapali");
    QTest::addColumn<bool>("kurye");
    QTest::addColumn<QString>("sonKisi");
    // A list where a map is expected gives the empty summary: totals of 0, no rows and an open
    // month.
    QTest::newRow("liste") << "[1, 2]" << 0.0 << 0 << 0 << false << false << "";
    // A date text in kapali does not close the month. Both personel entries count, even the bare
    // 5, and the numeric name 7 is kept as the text "7".
    QTest::newRow("yanlis turler")
        << R"({"kapali": "2026-03-01", "gelir": [1], "giderToplam": "12.5", "giderler": {"a": 1},
              "personel": [5, {"ad": 7, "hakedis": null}], "kuryeOdemeleri": "x"})"
        << 12.5 << 0 << 2 << false << false << "7";
    QTest::newRow("kapali ay") << R"({"kapali": 1772317800000, "giderler": [{"tutar": "40"}, 3],
              "kuryeOdemeleri": {"firmaDokumu": [{"firmaAd": 3, "yon": "borc", "kalan": "40"}]}})"
                               << 0.0 << 2 << 0 << true << true << "";
  }
  void ozetOkuyucusu() {
    QFETCH(QString, cevap);
    QFETCH(double, giderToplam);
    QFETCH(int, giderSayisi);
    QFETCH(int, kisiSayisi);
    QFETCH(bool, kapali);
    QFETCH(bool, kurye);
    QFETCH(QString, sonKisi);
    const muhasebe_arka::MuhasebeOzeti o = muhasebe_arka::muhasebeOzeti(Json::parse(cevap.toStdString()));
    QCOMPARE(muhasebe::nd(o.giderToplam), giderToplam);
    QCOMPARE(muhasebe::nd(o.gelirToplam), 0.0);
    QCOMPARE(int(o.giderler.size()), giderSayisi);
    QCOMPARE(int(o.personel.size()), kisiSayisi);
    QCOMPARE(o.kapali.has_value(), kapali);
    QCOMPARE(o.kuryeOdemeleri.has_value(), kurye);
    // last() may not be called on an empty list, so the person is looked at only in the row that
    // has some.
    if (kisiSayisi) {
      QCOMPARE(o.personel.last().adYazisi, sonKisi);
      QVERIFY(!o.personel.last().hakedis);
    }
    if (kurye) {
      QCOMPARE(int(o.kuryeOdemeleri->firmaDokumu.size()), 1);
      // A firm name that is a number counts as missing here, unlike a person's name, while the
      // amount given as the text "40" is read as 40.
      QVERIFY(!o.kuryeOdemeleri->firmaDokumu.first().firmaAd);
      QCOMPARE(o.kuryeOdemeleri->firmaDokumu.first().kalan, 40.0);
    }
    // The export of such a summary is whole: its sections stand in order.
    const Satirlar r =
        stok_muhasebe_ek::muhasebeSatirlari(o, QStringLiteral("K"), QStringLiteral("a"), QStringLiteral("b"));
    QCOMPARE(r.last(), (QStringList{"Giderlerdeki KDV", "0"}));
  }

  // The day's close: rows that are no maps stay in the export as empty rows
  // and out of the screen's tables; values of another kind are written as
  // they came.
  void gunSonuOkuyucusu() {
    const muhasebe_arka::GunSonuRaporu r = muhasebe_arka::gunSonuRaporu(
        j(R"({"gun": 20260301, "odemeler": [1, {"tur": 2, "adet": "3", "tutar": "9.5"}], "subeler": {"a": 1},
              "kuryeler": [{"ad": 5, "tel": "555", "adet": 2.0}], "iade": [1]})"));
    QCOMPARE(r.gun, std::optional<QString>(QStringLiteral("20260301")));
    // The branches come as a map instead of a list, so none are counted.
    QCOMPARE(int(r.subeSayisi), 0);
    QCOMPARE(int(r.odemeler.size()), 2);
    QVERIFY(!r.odemeler[0].harita);
    QVERIFY(r.odemeler[1].harita);
    QCOMPARE(r.odemeler[1].ad, std::optional<QString>(QStringLiteral("2")));
    QCOMPARE(r.odemeler[1].adet, std::optional<QString>(QStringLiteral("3")));
    QCOMPARE(muhasebe::nd(r.odemeler[1].tutar), 9.5);
    QCOMPARE(int(r.kuryeler.size()), 1);
    QCOMPARE(r.kuryeler[0].ad, std::optional<QString>(QStringLiteral("5")));
    // ad holds the number as text, and adMetin records that it did not arrive as one.
    QVERIFY(!r.kuryeler[0].adMetin);
    QCOMPARE(r.kuryeler[0].adet, std::optional<QString>(QStringLiteral("2.0")));
    QVERIFY(!r.iadeAdet);
    const Satirlar s = stok_muhasebe_ek::gunSonuSatirlari(r, QStringLiteral("Kafe"));
    // The bare 1 becomes a row with an amount of 0 and its other cells empty. In the second row
    // the texts "9.5" and "3" are written as they came.
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("ÖDEME ŞEKLİ")),
             (QList<QStringList>{{"", "0", ""}, {"2", "9.5", "3"}}));
    // The count 2.0 keeps its fraction, and the missing amount and cash are written as 0.
    QCOMPARE(muhasebeBlogu(s, QStringLiteral("KURYE")), (QList<QStringList>{{"5", "555", "2.0", "0", "0"}}));
  }
};

QTEST_MAIN(TstMuhasebeKurallari)
#include "tst_muhasebe_kurallari.moc"
