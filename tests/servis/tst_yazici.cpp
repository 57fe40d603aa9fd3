// Receipt printing against a private CUPS spooler started by the test: the
// queue's device is a loopback socket that the test listens on, so the bytes
// that reach the "printer" are compared with the ESC/POS the receipt must be.
#include <cups/cups.h>

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include "servis/fis.h"
#include "servis/yazici.h"
#include "tst_yazici_cupsd.h"

using namespace ses_yazici;

namespace {
QByteArray yaziciHex(const char *h) { return QByteArray::fromHex(QByteArray(h).replace(' ', "")); }
const QByteArray kBas = yaziciHex("1B40 1B740D");
const QByteArray kSon = yaziciHex("1B6100 1B4500 1D2100 1B6404 1D564200");
}  // namespace

class TstYazici : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  OzelCups cups_;
  bool cupsVar_ = false;
  SoketYazici alici_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    const QString aygit = alici_.aygit();
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"),
                            {"-p", "Ofis", "-E", "-v", "socket://user:gizli@127.0.0.1:1/", "-m", "raw"}));
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "Cups-PDF", "-E", "-v", aygit, "-m", "raw"}));
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-d", "Ofis"}));
    QVERIFY(OzelCups::komut(QStringLiteral("cupsdisable"), {"Ofis"}));
    cupsVar_ = true;
  }

  void cleanupTestCase() { cups_.durdur(); }

  void escpos_data() {
    QTest::addColumn<QString>("satirlar");
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("bos") << "[]" << QByteArray();
    QTest::newRow("buyuk-hep-kalin") << R"([{"m":"AB","b":true}])"
                                     << yaziciHex("1B6100 1B4501 1D2111 4142 0A");
    QTest::newRow("orta-kalin") << R"([{"m":"x","o":true,"k":true}])"
                                << yaziciHex("1B6101 1B4501 1D2100 78 0A");
    QTest::newRow("o-metin-sola") << R"([{"m":"x","o":"true","k":1}])"
                                  << yaziciHex("1B6100 1B4500 1D2100 78 0A");
    QTest::newRow("turkce") << QString::fromUtf8(R"([{"m":"ŞşİçöÇĞğıÖüÜâ"}])")
                            << yaziciHex("1B6100 1B4500 1D2100 9E9F988794 80A6A78D99819A83 0A");
    QTest::newRow("benzerler") << QString::fromUtf8(R"([{"m":"₺·×—"}])")
                               << yaziciHex("1B6100 1B4500 1D2100 542D782D 0A");
    QTest::newRow("disarida") << QString::fromUtf8(R"([{"m":"é€😀"}])")
                              << yaziciHex("1B6100 1B4500 1D2100 3F3F3F3F 0A");
    QTest::newRow("denetim") << R"([{"m":"a\tb\u001b@\u001dV\u007f"}])"
                             << yaziciHex("1B6100 1B4500 1D2100 613F623F403F563F 0A");
    QTest::newRow("sayi") << R"([{"m":12.5},{"m":3}])"
                          << yaziciHex("1B6100 1B4500 1D2100 31322E35 0A 1B6100 1B4500 1D2100 33 0A");
    QTest::newRow("m-yok") << R"([{"k":true}])" << yaziciHex("1B6100 1B4501 1D2100 0A");
  }
  void escpos() {
    QFETCH(QString, satirlar);
    QFETCH(QByteArray, govde);
    const QByteArray b = ses_yazici::escpos(Json::parse(satirlar.toStdString()));
    QCOMPARE(b.toHex(' '), (kBas + govde + kSon).toHex(' '));
  }
  void escposBosUzunluk() { QCOMPARE(ses_yazici::escpos(Json::array()).size(), 21); }

  void fisYazicisi_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("surucu");
    QTest::addColumn<bool>("fis");
    QTest::newRow("postscript") << "HP LaserJet"
                                << "HP LaserJet PostScript" << false;
    QTest::newRow("generic-ps") << "Ofis"
                                << "Generic PostScript Printer" << false;
    QTest::newRow("pos") << "POS-80"
                         << "" << true;
    QTest::newRow("pos-kucuk") << "mutfak pos"
                               << "" << true;
    QTest::newRow("esc-pos") << "Kasa"
                             << "ESC/POS Printer" << true;
    QTest::newRow("tm") << "EPSON TM-T20II"
                        << "" << true;
    QTest::newRow("tsp") << "Star TSP100"
                         << "" << true;
    QTest::newRow("fis") << QString::fromUtf8("Fiş yazıcısı") << "" << true;
    QTest::newRow("FIS") << "FIS"
                         << "" << true;
    QTest::newRow("58mm") << "Yazici 58mm"
                          << "" << true;
    QTest::newRow("text-only") << "Kasa"
                               << "Generic / Text Only" << true;
    QTest::newRow("text-only-kucuk") << "Kasa"
                                     << "generic / text only" << false;
    QTest::newRow("escher") << "Escher"
                            << "" << false;
    QTest::newRow("ofis") << "Ofis"
                          << "Brother HL" << false;
  }
  void fisYazicisi() {
    QFETCH(QString, ad);
    QFETCH(QString, surucu);
    QFETCH(bool, fis);
    YaziciGirdisi g;
    g.ad = ad;
    g.surucu = surucu;
    g.port = QStringLiteral("usb://POS/80");  // the port is never looked at
    QCOMPARE(fisYazicisiMi(g), fis);
  }

  void secili() {
    YaziciGirdisi a{QStringLiteral("A"), true, {}, {}, false};
    YaziciGirdisi b{QStringLiteral("B"), false, {}, {}, true};
    QCOMPARE(seciliYazici({a, b}, QStringLiteral("A"))->ad, QStringLiteral("A"));
    QCOMPARE(seciliYazici({a, b}, QStringLiteral("Silinmis"))->ad, QStringLiteral("B"));
    QCOMPARE(seciliYazici({a, b}, std::nullopt)->ad, QStringLiteral("B"));
    QCOMPARE(seciliYazici({a, b}, QStringLiteral("a"))->ad, QStringLiteral("B"));
    QVERIFY(!seciliYazici({a}, QStringLiteral("Silinmis")));
    QVERIFY(!seciliYazici({}, QStringLiteral("A")));
  }

  void listele() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    const auto liste = QtConcurrent::run([] { return yazicilariListele(); }).result();
    QStringList adlar;
    for (const auto &y : liste) adlar << y.ad;
    QVERIFY2(!adlar.contains(QStringLiteral("Cups-PDF")), qPrintable(adlar.join(',')));
    QVERIFY(adlar.contains(QStringLiteral("TM-T20")));
    QVERIFY(adlar.contains(QStringLiteral("Ofis")));
    for (const auto &y : liste) {
      if (y.ad == QLatin1String("TM-T20")) {
        QVERIFY(y.hazir);
        QVERIFY(!y.varsayilan);
        QVERIFY(y.port.startsWith(QLatin1String("socket://127.0.0.1:")));
      }
      if (y.ad == QLatin1String("Ofis")) {
        QVERIFY(!y.hazir);  // stopped
        QVERIFY(y.varsayilan);
        QVERIFY2(!y.port.contains(QLatin1String("gizli")), qPrintable(y.port));
      }
    }
    QCOMPARE(QtConcurrent::run([] { return varsayilanYazici(); }).result(), QStringLiteral("Ofis"));
  }

  void hamYazdirma() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    alici_.gelen.clear();
    const Json satirlar = Json::parse(R"([{"m":"Deneme","o":true,"b":true},{"m":"1 x Çay\t5"}])");
    const QByteArray bayt = ses_yazici::escpos(satirlar);
    auto is = QtConcurrent::run([bayt] { return hamYazdir(QStringLiteral("TM-T20"), bayt); });
    QTRY_VERIFY_WITH_TIMEOUT(is.isFinished(), 30000);
    QCOMPARE(is.result(), std::nullopt);
    QTRY_COMPARE_WITH_TIMEOUT(alici_.gelen.size(), bayt.size(), 30000);
    QCOMPARE(alici_.gelen.toHex(' '), bayt.toHex(' '));
    QVERIFY(alici_.gelen.contains(yaziciHex("80 61 79 3F 35 0A")));  // Çay, the tab as "?"
    // Without a job name the job is called "Fiş".
    cups_job_t *isler = nullptr;
    const int sayi = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, "TM-T20", 0, CUPS_WHICHJOBS_ALL);
    QVERIFY(sayi > 0);
    int son = 0;
    for (int i = 1; i < sayi; ++i)
      if (isler[i].id > isler[son].id) son = i;
    const QString ad = QString::fromUtf8(isler[son].title);
    cupsFreeJobs(sayi, isler);
    QCOMPARE(ad, QStringLiteral("Fiş"));
  }

  void bilinmeyenYazici() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    auto is = QtConcurrent::run([] { return hamYazdir(QStringLiteral("Yok"), QByteArray("x")); });
    QTRY_VERIFY_WITH_TIMEOUT(is.isFinished(), 30000);
    QCOMPARE(is.result(), QStringLiteral("Yazıcı açılamadı"));
  }

  void surucuPdf_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::newRow("58") << 58 << 32;
    QTest::newRow("80") << 80 << 42;
    QTest::newRow("76") << 76 << 42;
  }
  void surucuPdf() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QCOMPARE(sutunSayisi(genislik), sutun);
    const QString pdf = dizin_.filePath(QStringLiteral("fis%1.pdf").arg(genislik));
    const QString dolu(sutun, QLatin1Char('X'));
    Json satirlar = Json::array();
    satirlar.push_back({{"m", dolu.toStdString()}});
    satirlar.push_back({{"m", "Çay ve şeker"}, {"o", true}});
    satirlar.push_back({{"m", "TOPLAM"}, {"b", true}});
    auto is = QtConcurrent::run([pdf, satirlar, genislik] {
      QPrinter p(QPrinter::HighResolution);
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      p.setFullPage(true);
      p.setPageSize(QPageSize(QSizeF(genislik, 150), QPageSize::Millimeter));
      return metinYazdir(p, satirlar, genislik);
    });
    QTRY_VERIFY_WITH_TIMEOUT(is.isFinished(), 60000);
    QCOMPARE(is.result(), std::nullopt);
    QVERIFY(QFileInfo(pdf).size() > 0);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString cikti = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(cikti.contains(QString::fromUtf8(">Çay</word>")), qPrintable(cikti));
    QVERIFY(cikti.contains(QString::fromUtf8(">şeker</word>")));
    QVERIFY(cikti.contains(QStringLiteral(">TOPLAM</word>")));
    // The full line fills the paper between the two margins (0.06 in each).
    const QRegularExpression kelime(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>%1</word>").arg(dolu));
    const auto m = kelime.match(cikti);
    QVERIFY2(m.hasMatch(), qPrintable(cikti));
    const double sol = m.captured(1).toDouble(), sag = m.captured(2).toDouble();
    const double kagit = genislik / 25.4 * 72.0, kenar = 0.06 * 72.0;
    QVERIFY2(qAbs(sol - kenar) < 1.5, qPrintable(QString::number(sol)));
    QVERIFY2(qAbs(sag - (kagit - kenar)) < 2.5,
             qPrintable(QStringLiteral("%1 / %2").arg(sag).arg(kagit - kenar)));
  }
};

QTEST_MAIN(TstYazici)
#include "tst_yazici.moc"
