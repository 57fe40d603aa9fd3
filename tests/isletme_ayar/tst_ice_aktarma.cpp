// Bringing data in from another system: the CSV reader over files that
// python3's csv module writes (separators, quotes, line breaks, BOM,
// Windows-1254), plain headers, the shop fields, the import model's tables
// (column kinds, automatic matching, records, missing fields, target
// gating), and, against the stand-in, the import box (AI column and value
// matching, batches of 2000 with their import id, undo, JSON files, a file
// that cannot be read, the courier invitation), the shops box (chunks of
// 1000, a failing chunk, the link request and the WhatsApp invitation) and
// the history records box (dates, kinds, amounts, plates, a failing call
// and "Aktar" again).

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

#include "asistan/isletme_yz_ortak.h"
#include "bekle.h"
#include "diyalog.h"
#include "isletme_ayar/dukkanlar.h"
#include "isletme_ayar/ice_aktarma.h"
#include "isletme_ayar/ice_aktarma_modeli.h"
#include "isletme_ayar/ice_aktarma_ogeleri.h"
#include "isletme_ayar/isletme_ayar_gecmis.h"
#include "isletme_ayar/isletme_ayar_veriler.h"
#include "isletme_ayar/isletme_ayar_veriler_csv.h"
#include "json_degeri.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "tikla.h"

using destek::j;
namespace y = isletme_ayar_veriler_yardim;
namespace ia = ice_aktarma;

namespace {

Json iceAktarmaSenaryosu() {
  return j(R"({"rpc": {
    "ice_aktar": [
      {"arguman": {"tur": "kuryeler"}, "cevap": {"aktarim": 3, "eklenen": 12, "atlanan": 0, "davet": 9}},
      {"arguman": {"aktarim": null}, "cevap": {"aktarim": 7, "eklenen": 2000, "atlanan": 0}},
      {"arguman": {"aktarim": 7}, "cevap": {"aktarim": 8, "eklenen": 1998, "atlanan": 2}},
      {"arguman": {"aktarim": 8}, "cevap": {"aktarim": 8, "eklenen": 500}}
    ],
    "ice_aktarimlarim": {"cevap": [
      {"id": 5, "zaman": 0, "tur": "urunler", "dosya": "", "satir": 40, "musteri": false, "geriAlindi": null},
      {"id": 4, "zaman": 1700000000000, "tur": "eski", "dosya": "a.csv", "satir": 3, "musteri": true,
       "geriAlindi": 1700000001000},
      7]},
    "kurye_davetlerim": {"cevap": {"liste": [
      {"ad": "Ali Kaya", "tel": "05321112233", "durum": "hesapsiz"},
      {"ad": "", "tel": "05550001122", "durum": "katildi"},
      {"ad": "Veli", "tel": "+905559998877", "durum": "davet"}],
      "firmaAdi": "Kafe Moda", "firmaNo": "4411"}},
    "ice_aktarimi_geri_al": {"bos": true},
    "isletme_profilim": {"cevap": {"profil": "restoran"}},
    "bolumlerim": {"cevap": [{"bolum": "muhasebe", "acik": true}, {"bolum": "masa", "acik": true, "uygun": false}]},
    "firma_aktarim_durumu": {"cevap": {"firmaNo": "77",
      "dukkanlar": [
        {"ad": "Fırın", "adres": "Moda", "telefon": "0532 111 22 33"},
        {"ad": "Berber"},
        {"ad": "Kasap", "firma": 12, "baglanti": "bagli"},
        {"ad": "Manav", "firma": 13, "baglanti": "istek"},
        {"ad": "Eczane", "firma": 14}],
      "aktarimlar": [{"id": 21, "tur": "dukkanlar", "dosya": "", "satir": 9, "zaman": 0},
                     {"id": 20, "tur": "kuryeler", "dosya": "k.csv", "satir": 2, "zaman": 0, "geriAlindi": 5}]}},
    "firma_ice_aktar": [
      {"arguman": {"aktarim": null}, "cevap": {"aktarim": 11, "eklenen": 990, "atlanan": 10}},
      {"arguman": {"aktarim": 11}, "cevap": {"aktarim": 11, "eklenen": 1000}},
      {"cevap": {"aktarim": 11, "eklenen": 500, "atlanan": 0}}],
    "firma_aktarimi_geri_al": {"bos": true},
    "firma_listesine_ekle": {"bos": true},
    "tavsiye_raporu": {"cevap": {"gunVeri": 29, "tavsiyeler": [{"baslik": "Dükkân bilgileri eksik: m²"}]}},
    "makinelerim": {"cevap": [{"id": 3, "ad": "Espresso Makinesi"}, {"id": 4.7, "ad": "Fırın"}, 9]},
    "araclarim": {"cevap": [{"id": 8, "plaka": "34abc12"}]},
    "makine_kaydi_ekle": {"bos": true},
    "arac_kaydi_ekle": {"bos": true}
  },
  "fonksiyonlar": {"yz-asistan": {"cevap": {"eslestirme": {"0": "alinma", "2": "tutar", "x": "durum", "3": "durum"}}}}
  })");
}

// The path is empty when python3 is not installed; the process then fails to start and
// pythonCalistir returns an empty result.
QString pythonYolu() { return QStandardPaths::findExecutable(QStringLiteral("python3")); }

// Runs python3 with a script and JSON on its standard input; its output.
QByteArray pythonCalistir(const QString &betik, const Json &girdi) {
  // The input goes through standard input as JSON, so paths, quotes and line breaks need no
  // escaping for a command line. The script reads until the end of its input, which is why the
  // write channel is closed before waiting; otherwise python would wait for more and the call
  // would run into its limit.
  QProcess p;
  p.start(pythonYolu(), {QStringLiteral("-c"), betik});
  p.write(json::yaz(girdi));
  p.closeWriteChannel();
  // This covers a failed start, a run of over 60 seconds and an error in the script. The error
  // text goes to the test log and the caller gets an empty array; csvYaz does not look at it, so a
  // failed write shows up later as a file that cannot be read.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("python3: %s", p.readAllStandardError().constData());
    return {};
  }
  return p.readAllStandardOutput();
}

// python3's csv module writes the rows to `yol`.
void csvYaz(const QString &yol, const Json &satirlar, const QString &ayirici = QStringLiteral(";"),
            const QString &satirSonu = QStringLiteral("\r\n"),
            const QString &kodlama = QStringLiteral("utf-8")) {
  // newline="" keeps python's text layer from translating line ends, so the chosen
  // "lineterminator" lands in the file byte for byte. The encoding name is python's own, which is
  // how "utf-8-sig" writes a BOM and "cp1254" writes Turkish single-byte text.
  pythonCalistir(QStringLiteral(R"(
import csv, json, sys
g = json.load(sys.stdin)
with open(g["yol"], "w", newline="", encoding=g["kodlama"]) as f:
    csv.writer(f, delimiter=g["ayirici"], lineterminator=g["son"]).writerows(g["satirlar"])
)"),
                 json::nesne("yol", json::ss(yol), "satirlar", satirlar, "ayirici", json::ss(ayirici), "son",
                             json::ss(satirSonu), "kodlama", json::ss(kodlama)));
}

// Rows become plain JSON arrays so that a short row stays visibly short in the comparison; nothing
// is padded to the header's width.
Json satirlarJson(const QList<QStringList> &l) {
  Json r = Json::array();
  for (const QStringList &s : l) {
    Json a = Json::array();
    for (const QString &h : s) a.push_back(json::ss(h));
    r.push_back(a);
  }
  return r;
}

// Chooses `yol` in the next open-file dialog.
std::unique_ptr<DiyalogBekcisi> dosyaSecilsin(const QString &yol) {
  // The signal is emitted by hand instead of filling in the dialog, so a path that does not exist
  // can be "chosen" too, as the unreadable file case in dosyalar needs. done() then closes the
  // dialog as accepted.
  return diyalogda(QStringLiteral("dosyaAc"), [yol](QDialog *d) {
    Q_EMIT qobject_cast<QFileDialog *>(d)->filesSelected(QStringList{yol});
    d->done(QDialog::Accepted);
  });
}

// encodeURIComponent of a text, by python3.
QString uriBileseni(const QString &metin) {
  // quote() leaves letters and digits alone, and the listed marks are the others that
  // encodeURIComponent keeps. Passing this list also replaces quote()'s default of leaving "/" as
  // it is, which matters for the shop invitation, whose text contains a web address.
  return QString::fromUtf8(
      pythonCalistir(QStringLiteral("import sys, json, urllib.parse\n"
                                    "sys.stdout.write(urllib.parse.quote(json.load(sys.stdin), "
                                    "safe=\"-_.!~*'()\"))"),
                     Json(json::ss(metin))));
}

// The end of the path is compared because names share beginnings: "/rpc/ice_aktar" is also how the
// paths of ice_aktarimlarim and ice_aktarimi_geri_al start, and counting those would spoil the
// batch counts.
Json ozelCagrilar(YerelArkaUc &arka, const QString &ad) {
  Json l = Json::array();
  for (const Json &i : arka.isteklerYolu(QStringLiteral("/rpc/") + ad))
    if (json::metin(i.value("yol", Json())).endsWith(QStringLiteral("/rpc/") + ad)) l.push_back(i);
  return l;
}

}  // namespace

// Receives the links that the boxes open outside the program.
class IceAktarmaAdresleri : public QObject {
  Q_OBJECT
 public:
  // The addresses are kept in the order they were opened. init() empties the list, so a test can
  // expect its own link at index 0.
  QList<QUrl> acilan;
 public Q_SLOTS:
  void ac(const QUrl &u) { acilan.append(u); }
};

class TstIceAktarma : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // The folder and its files go away with the test object. Tests share it and reuse some names, so
  // a test writes its file before loading it.
  QTemporaryDir dizin_;
  IceAktarmaAdresleri adresler_;

  QString yol(const char *ad) const { return dizin_.filePath(QLatin1String(ad)); }
  template <class K>
  static QLabel *etiket(K *k, const char *ad) {
    // K is a template parameter, so the word "template" is needed for the compiler to read
    // findChild<...> as a template call.
    return k->template findChild<QLabel *>(QLatin1String(ad));
  }
  template <class K>
  static QPushButton *dugme(K *k, const char *ad) {
    return k->template findChild<QPushButton *>(QLatin1String(ad));
  }
  Json cagrilar(const char *ad) { return ozelCagrilar(ortam_.arka(), QLatin1String(ad)); }

  // The box with its three opening loads and its lists answered.
  std::unique_ptr<IceAktarmaKutusu> kutu() {
    auto k = std::make_unique<IceAktarmaKutusu>(QStringLiteral("F1"));
    // The width matters: the matching grid is expected to put two cells on a line at this size.
    k->resize(900, 700);
    k->show();
    bekleYanitlar();
    return k;
  }
  // Chooses `p` through the box's button and waits until the box has drawn
  // what the file gave.
  template <class K>
  void dosyaYukle(K *k, const char *dugmeAdi, const QString &p) {
    // Reads started before (a reload after an import) are drawn first.
    bekleYanitlar();
    // The spy is created after the earlier replies are drawn and before the click, so the drawing
    // counted below belongs to this file and cannot be missed.
    QSignalSpy cizim(k, &K::cizildi);
    const auto sec = dosyaSecilsin(p);
    tikla(dugme(k, dugmeAdi));
    // First the dialog must have been handled, then the box must have drawn. With the second wait
    // alone, a dialog that did not open would be harder to tell from a file that was not read.
    QTRY_VERIFY(sec->yapildi());
    QTRY_VERIFY(cizim.count() > 0);
  }
  void dosyaYukle(IceAktarmaKutusu *k, const QString &p) { dosyaYukle(k, "dosyaDugmesi", p); }

  // What the box shows of its matching: each dropdown's field and which of
  // its fields can be chosen, the preview's headers and cells, the summary,
  // the value row and the import button.
  static QStringList gorunen(IceAktarmaKutusu *k) {
    QStringList l;
    auto *izgara = k->findChild<ia::EslesmeIzgarasi *>();
    // The loop has no column count and stops when secici() returns null past the last column; a
    // missing grid ends it at once.
    for (int i = 0; izgara && izgara->secici(i); ++i) {
      QComboBox *c = izgara->secici(i);
      auto *m = qobject_cast<QStandardItemModel *>(c->model());
      // One line per dropdown, for example "durum:+-+", is the chosen field followed by a plus for
      // a field that can be chosen and a minus for a disabled one, in list order.
      QString s = c->currentData().toString() + QLatin1Char(':');
      for (int n = 0; n < c->count(); ++n) s += m->item(n)->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
      l << s;
    }
    auto *on = k->findChild<QTableWidget *>(QStringLiteral("onizleme"));
    for (int c = 0; on && c < on->columnCount(); ++c) {
      // Header, width and cells go into one string, in the form "Tutar@80|12,50|7", so that two
      // boxes compare as equal only if their measured column widths agree as well.
      QString s =
          on->horizontalHeaderItem(c)->text() + QLatin1Char('@') + QString::number(on->columnWidth(c));
      for (int r = 0; r < on->rowCount(); ++r) s += QLatin1Char('|') + on->item(r, c)->text();
      l << s;
    }
    if (on) {
      QString s = QStringLiteral("önizleme %1").arg(on->height());
      for (int r = 0; r < on->rowCount(); ++r) s += QLatin1Char(' ') + QString::number(on->rowHeight(r));
      l << s;
    }
    // Labels that are not there are left out, not added as blanks, so a missing value row also
    // makes two results differ.
    for (const char *ad : {"ozet", "degerSatiri"})
      if (QLabel *e = etiket(k, ad)) l << e->accessibleName() + e->text();
    if (QPushButton *b = dugme(k, "aktarDugmesi")) l << b->text() + (b->isEnabled() ? "+" : "-");
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(dizin_.isValid());
    ortam_.kur(iceAktarmaSenaryosu());
    // Opening an https link now calls the slot "ac" by name, so no browser starts during the
    // tests. That is why the receiver is a QObject with a real slot, and why the handler is taken
    // off again before the object goes away.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &adresler_, "ac");
  }
  void init() {
    ortam_.sifirla();
    adresler_.acilan.clear();
  }
  void cleanup() { bekleYanitlar(); }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

  // ------------------------------------------------------------ the reader

  void csvCoz_data() {
    // The expected value is the full list of rows, header included. The cases cover how the
    // separator is chosen, how quotes work and which rows count as blank.
    QTest::addColumn<QString>("metin");
    QTest::addColumn<Json>("beklenen");
    QTest::newRow("bom") << QStringLiteral("\uFEFFa;b\n1;2") << j(R"([["a","b"],["1","2"]])");
    // The header has two commas and one semicolon, so the comma separates and "c;d" stays a single
    // cell.
    QTest::newRow("virgul coğunlukta")
        << QStringLiteral("a,b,c;d\n1,2,3;4") << j(R"([["a","b","c;d"],["1","2","3;4"]])");
    // One tab against one semicolon is a tie, which the semicolon wins; the tab stays inside the
    // cell.
    QTest::newRow("esitlikte noktali virgul")
        << QStringLiteral("a\tb;c\n1\t2;3") << j(R"([["a\tb","c"],["1\t2","3"]])");
    QTest::newRow("ayiricisiz") << QStringLiteral("ad\nx") << j(R"([["ad"],["x"]])");
    QTest::newRow("tirnakli ayirici") << QStringLiteral("Ad;Adres;Telefon\nA;B;\"1;2\"")
                                      << j(R"([["Ad","Adres","Telefon"],["A","B","1;2"]])");
    QTest::newRow("cift tirnak") << QStringLiteral("a\n\"dedi \"\"x\"\"\"")
                                 << j(R"([["a"],["dedi \u0022x\u0022"]])");
    // A quote switches quoting on or off in the middle of a cell too, and is itself dropped. In
    // x"y;z"w the semicolon is therefore inside quotes, and the cell reads "xy;zw".
    QTest::newRow("hucre ortasinda tirnak")
        << QStringLiteral("a;b\nx\"y;z\"w;2") << j(R"([["a","b"],["xy;zw","2"]])");
    QTest::newRow("satir sonu tirnakta")
        << QStringLiteral("a;b\n\"1\r\n2\";3") << j(R"([["a","b"],["1\r\n2","3"]])");
    // A row counts as blank when its cells hold nothing but spaces, so the empty line, ";;", "  ;
    // " and the closing ";;;" all disappear.
    QTest::newRow("bos satirlar") << QStringLiteral("a;b\n\n;;\n  ; \r\n1;2\n;;;")
                                  << j(R"([["a","b"],["1","2"]])");
    QTest::newRow("son satir sonsuz") << QStringLiteral("a;b\r\n1;2") << j(R"([["a","b"],["1","2"]])");
    QTest::newRow("crlf ile biter") << QStringLiteral("a;b\r\n1;2\r\n") << j(R"([["a","b"],["1","2"]])");
    // A carriage return on its own ends a row as well, not just as part of a CRLF pair.
    QTest::newRow("yalniz cr") << QStringLiteral("a;b\r1;2\r") << j(R"([["a","b"],["1","2"]])");
    // Short rows are not filled up, so code that uses the rows must allow for an index past the
    // end.
    QTest::newRow("kisa satir") << QStringLiteral("a;b;c\n1") << j(R"([["a","b","c"],["1"]])");
    // An open quote runs to the end of the text, separators and line breaks included; the content
    // is kept and not rejected.
    QTest::newRow("kapanmayan tirnak") << QStringLiteral("a\n\"x;y\nz") << j(R"([["a"],["x;y\nz"]])");
    // The reader leaves blanks around cells. Trimming is the business of later steps: the "csv"
    // case in dosyalar expects the header " A " to come out as "A".
    QTest::newRow("hucreler kirpilmaz")
        << QStringLiteral("a;b\n 1 ; 2 ") << j(R"([["a","b"],[" 1 "," 2 "]])");
  }
  void csvCoz() {
    QFETCH(QString, metin);
    QFETCH(Json, beklenen);
    JSON_ESIT(satirlarJson(y::csvCoz(metin)), beklenen);
  }

  // Files that python3's csv module writes read back as the rows it was
  // given (less the blank ones), in every separator, line end and encoding.
  void pythonDosyalari_data() {
    QTest::addColumn<QString>("ayirici");
    QTest::addColumn<QString>("satirSonu");
    QTest::addColumn<QString>("kodlama");
    QTest::newRow("; crlf utf-8") << ";"
                                  << "\r\n"
                                  << "utf-8";
    QTest::newRow(", lf utf-8-sig") << ","
                                    << "\n"
                                    << "utf-8-sig";
    QTest::newRow("tab crlf utf-8-sig") << "\t"
                                        << "\r\n"
                                        << "utf-8-sig";
    QTest::newRow("; crlf cp1254") << ";"
                                   << "\r\n"
                                   << "cp1254";
    QTest::newRow(", lf cp1254") << ","
                                 << "\n"
                                 << "cp1254";
  }
  void pythonDosyalari() {
    QFETCH(QString, ayirici);
    QFETCH(QString, satirSonu);
    QFETCH(QString, kodlama);
    // The cells hold what a separator, quote or encoding mistake would break: both separators, a
    // tab, doubled quotes, a CRLF inside a cell and letters such as Ğ, İ and ş that plain Latin-1
    // lacks. The last row's final cell is a lone line break, but the row is kept because its other
    // cells have content.
    const Json satirlar = j(R"([
      ["Müşteri Adı", "Şube", "Tutar", "Not"],
      ["Ayşe Işık", "Ğ; İ, ş", "1.250,50", "dedi \u0022hemen\u0022\r\nkapıya"],
      ["ÇĞİÖŞÜ çğıöşü", "a\tb", "12.5", ""],
      ["", "", "", ""],
      ["son", "x,y;z", "3", "\n"]])");
    const QString p = yol("python.csv");
    csvYaz(p, satirlar, ayirici, satirSonu, kodlama);
    QFile f(p);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The encoding is not passed on: dosyaMetni has to work it out from the bytes. With
    // "utf-8-sig" the BOM survives this step and is taken off by csvCoz.
    const QString metin = y::dosyaMetni(f.readAll());
    Json beklenen = satirlar;
    // Index 3 is the row of empty cells. It is written to the file, but the reader drops blank
    // rows.
    beklenen.erase(3);
    JSON_ESIT(satirlarJson(y::csvCoz(metin)), beklenen);
  }

  void dosyaMetni_data() {
    QTest::addColumn<QByteArray>("bayt");
    QTest::addColumn<QString>("metin");
    QTest::newRow("utf-8") << QByteArray("\xC4\x9F\xC4\xB0") << QStringLiteral("ğİ");
    // The literal is split because a hex escape takes in as many hex digits as follow; written in
    // one piece, the "a" would become part of "\xBF".
    QTest::newRow("bom kalir") << QByteArray(
                                      "\xEF\xBB\xBF"
                                      "a")
                               << QStringLiteral("\uFEFFa");
    // 0xD0 starts a two-byte sequence in UTF-8, but 0xDD cannot continue it, so the bytes are not
    // valid UTF-8 and are read as Windows-1254. There these six places hold Turkish letters, where
    // Latin-1 has others.
    QTest::newRow("1254 harfleri") << QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE") << QStringLiteral("ĞİŞğış");
    // In the range from 0x80 to 0x9F Windows-1254 has printable signs such as the euro. 0x81 is
    // unassigned there and comes through as the control character of the same number, so no byte
    // is lost.
    QTest::newRow("1254 ust bolge") << QByteArray("\x80\x8A\x9F\x81") << QStringLiteral("€ŠŸ\u0081");
    QTest::newRow("latin-1 ile ortak") << QByteArray("\xE7\xF6\xFC\xC7") << QStringLiteral("çöüÇ");
    // The file ends after the first byte of a two-byte sequence. That one broken end is enough for
    // the whole text to be read as Windows-1254, where 0xC4 is "Ä".
    QTest::newRow("yarim utf-8") << QByteArray("a\xC4") << QStringLiteral("aÄ");
  }
  void dosyaMetni() {
    QFETCH(QByteArray, bayt);
    QFETCH(QString, metin);
    QCOMPARE(y::dosyaMetni(bayt), metin);
  }

  void sadeBaslik_data() {
    // Simplifying lowers the case, folds Turkish letters to plain ones and turns runs of spaces,
    // dots, underscores and hyphens into one space, with none at the ends. " a..b__-c " thus
    // becomes "a b c".
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("sade");
    QTest::newRow("dukkan adi") << "Dükkan_Adı"
                                << "dukkan adi";
    QTest::newRow("telefon no") << "TELEFON-NO"
                                << "telefon no";
    // Both Turkish capitals end as a plain "i": the dotted one in "MÜŞTERİ" and the dotless one in
    // "ADI". An ordinary lower-casing would not give this for both.
    QTest::newRow("buyuk i") << "MÜŞTERİ ADI"
                             << "musteri adi";
    QTest::newRow("noktalar") << " a..b__-c "
                              << "a b c";
    QTest::newRow("anahtar") << "musteriAdi"
                             << "musteriadi";
    // Brackets, slashes and letters outside the Turkish set, such as "â", are left as they are, so
    // a header with a unit in brackets does not equal the bare word.
    QTest::newRow("digerleri kalir") << "Tutar (TL)/â"
                                     << "tutar (tl)/â";
  }
  void sadeBaslik() {
    QFETCH(QString, baslik);
    QFETCH(QString, sade);
    QCOMPARE(y::sadeBaslik(baslik), sade);
  }

  void dukkanAlanlari_data() {
    QTest::addColumn<QStringList>("basliklar");
    QTest::addColumn<QStringList>("alanlar");
    QTest::newRow("uc sutun") << QStringList{"Ad", "Adres", "Telefon"}
                              << QStringList{"0:ad", "1:adres", "2:telefon"};
    QTest::newRow("adres once") << QStringList{"Adres", "Dükkan Adı"} << QStringList{"0:ad"};
    // "İl" matches no shop field, so the column has no entry in the result at all; an unmatched
    // column is not listed with an empty field.
    QTest::newRow("unvan gsm il") << QStringList{"Firma Ünvanı", "GSM", "İl"}
                                  << QStringList{"0:ad", "1:telefon"};
  }
  void dukkanAlanlari() {
    QFETCH(QStringList, basliklar);
    QFETCH(QStringList, alanlar);
    QStringList l;
    const ia::Eslesme e = isletme_ayar_veriler::dukkanSutunlari(basliklar);
    for (const auto &[s, a] : e.girdiler()) l << QString::number(s) + QLatin1Char(':') + a;
    QCOMPARE(l, alanlar);
  }

  // ------------------------------------------------------------ the model

  void otomatikEslestir_data() {
    // The results are written as "column:field" in the order of the matching's own entries, so
    // these cases fix that order along with the choice of field.
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<QStringList>("basliklar");
    QTest::addColumn<QStringList>("alanlar");
    QTest::newRow("stok") << "stok" << QStringList{"Barkod", "Stok Adı", "Birim Fiyat"}
                          << QStringList{"0:barkod", "1:miktar", "2:birim"};
    QTest::newRow("paket tarihleri") << "paketler" << QStringList{"Sipariş Tarihi", "Teslim Tarihi", "Durum"}
                                     << QStringList{"0:alinma", "1:teslim", "2:durum"};
    // Both headers could mean the amount, but automatic matching gives a field to one column, here
    // the first, and leaves the other unmatched. By hand or from the AI a field can still end up
    // on two columns.
    QTest::newRow("tutar toplam") << "paketler" << QStringList{"Tutar", "Toplam"} << QStringList{"0:tutar"};
    QTest::newRow("urun adi") << "urunler" << QStringList{"Ürün Adı", "Ürün", "Fiyat"}
                              << QStringList{"1:ad", "2:fiyat"};
    // An empty header matches nothing, but its column still counts: the name is found at column 1,
    // not 0.
    QTest::newRow("bos baslik") << "urunler" << QStringList{"", "Ad"} << QStringList{"1:ad"};
    QTest::newRow("musteri") << "paketler" << QStringList{"Müşteri_Adı", "MÜŞTERİ TEL", "Adres"}
                             << QStringList{"0:musteriAdi", "1:musteriTelefonu", "2:musteriAdresi"};
    QTest::newRow("anahtar esit") << "giderler" << QStringList{"vergiNo", "KDV"}
                                  << QStringList{"0:vergiNo", "1:kdv"};
  }
  void otomatikEslestir() {
    QFETCH(QString, hedef);
    QFETCH(QStringList, basliklar);
    QFETCH(QStringList, alanlar);
    QStringList l;
    const ia::Eslesme e = ia::otomatikEslestir(basliklar, hedef);
    for (const auto &[s, a] : e.girdiler()) l << QString::number(s) + QLatin1Char(':') + a;
    QCOMPARE(l, alanlar);
  }

  void turBul_data() {
    QTest::addColumn<QStringList>("hucreler");
    QTest::addColumn<QString>("tur");
    QTest::newRow("bos") << QStringList{"", "  "} << "bos";
    // Currency signs and blank cells do not stop a column from being a number column; blank cells
    // are passed over when the kind is decided.
    QTest::newRow("sayi") << QStringList{"1.234,50 ₺", "12 TL", ""} << "sayi";
    QTest::newRow("tarih") << QStringList{"2024-05-01 12:30", "12.05.2024"} << "tarih";
    QTest::newRow("karisik") << QStringList{"12", "abc"} << "metin";
    // A column is a date column when its filled cells are dates throughout. One plain number among
    // them makes it "sayi", while a word, as in the row above, makes it "metin".
    QTest::newRow("tarih ve sayi") << QStringList{"12.05.2024", "12"} << "sayi";
  }
  void turBul() {
    QFETCH(QStringList, hucreler);
    QFETCH(QString, tur);
    QCOMPARE(ia::turBul(hucreler), tur);
  }

  void degerAlanlari_data() {
    QTest::addColumn<int>("farkli");
    QTest::addColumn<QStringList>("alanlar");
    // Values can be matched for a column with up to 50 different ones. 50 is still offered and 51
    // is not, and the platform column, with a single value, is not affected by the other.
    QTest::newRow("50") << 50 << QStringList{"durum", "platform"};
    QTest::newRow("51") << 51 << QStringList{"platform"};
  }
  void degerAlanlari() {
    QFETCH(int, farkli);
    QFETCH(QStringList, alanlar);
    ia::Durum d;
    d.basliklar = {"Durum", "Platform", "Ödeme"};
    // 120 rows with i % farkli give exactly the wanted number of different states, with repeats.
    // The platform cell has outer blanks to be trimmed, and the payment cell is empty in each row,
    // which is why that field is matched yet not offered.
    for (int i = 0; i < 120; ++i) d.satirlar.append({QStringLiteral("d%1").arg(i % farkli), " Getir ", ""});
    d.eslesme = ia::otomatikEslestir(d.basliklar, d.hedef);
    QCOMPARE(d.degerAlanlari(), alanlar);
    QCOMPARE(d.sutunDegerleri(QStringLiteral("platform")), QStringList{"Getir"});
    // The same matching under the table history target offers nothing, so value matching depends
    // on the target and not just on the columns.
    d.hedef = QStringLiteral("masalar");
    QVERIFY(d.degerAlanlari().isEmpty());
  }

  void kayitlar() {
    ia::Durum d;
    d.basliklar = {"Durum", "Tutar", "Ödeme", "Toplam", "Platform"};
    // The second row has two cells for five columns, so the fields of the missing columns must
    // come out as empty texts.
    d.satirlar = {{" İptal Edildi ", "10", "Kart", "12", "YS"}, {"Teslim", "5"}};
    d.eslesme.ayarla(0, "durum");
    d.eslesme.ayarla(1, "tutar");
    d.eslesme.ayarla(2, "odemeTuru");
    // Two columns now point at the amount. The later one wins in the record even when its cell is
    // missing: the first row gives "12" and not "10", the second gives "" although column 1 holds
    // "5".
    d.eslesme.ayarla(3, "tutar");
    d.eslesme.ayarla(4, "platform");
    // Matched values are looked up by the trimmed cell, so " İptal Edildi " finds its entry. The
    // two fields use the result differently: a payment kind replaces the cell, while a state keeps
    // the cell as written and adds "durumKategori". "Teslim" has no entry and so gets no category.
    d.degerler = {{"durum", {{"İptal Edildi", "iptal"}}}, {"odemeTuru", {{"Kart", "Kredi Kartı"}}}};
    JSON_ESIT(d.kayitlar(), j(R"([
      {"durum": " İptal Edildi ", "tutar": "12", "odemeTuru": "Kredi Kartı", "platform": "YS", "durumKategori": "iptal"},
      {"durum": "Teslim", "tutar": "", "odemeTuru": "", "platform": ""}])"));
    // For another target the stored values are not applied: the payment stays "Kart" and no
    // category is added, although d.degerler is unchanged.
    d.hedef = QStringLiteral("masalar");
    JSON_ESIT(d.kayitlar(1)[0].value("odemeTuru", Json()), Json("Kart"));
    QVERIFY(!d.kayitlar(1)[0].contains("durumKategori"));
  }

  void eksik_data() {
    QTest::addColumn<QString>("hedef");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QStringList>("eksik");
    // For stock either the barcode or the name will do, and when both are missing the name is the
    // one reported. A courier needs a phone number but no name.
    QTest::newRow("stok barkod") << "stok" << QStringList{"barkod"} << QStringList{};
    QTest::newRow("stok bos") << "stok" << QStringList{"miktar"} << QStringList{"ad"};
    QTest::newRow("kurye telefon") << "kuryeler" << QStringList{"telefon"} << QStringList{};
    QTest::newRow("kurye ad") << "kuryeler" << QStringList{"ad"} << QStringList{"telefon"};
    QTest::newRow("masa") << "masalar" << QStringList{"tutar"} << QStringList{"masa", "tarih"};
    QTest::newRow("gider") << "giderler" << QStringList{"tutar"} << QStringList{"tarih"};
  }
  void eksik() {
    QFETCH(QString, hedef);
    QFETCH(QStringList, alanlar);
    QFETCH(QStringList, eksik);
    ia::Durum d;
    d.hedef = hedef;
    for (int i = 0; i < alanlar.size(); ++i) d.eslesme.ayarla(i, alanlar[i]);
    QCOMPARE(d.eksik(), eksik);
  }

  // An amount cell that no way of writing amounts reads is flagged with its
  // field and row; the ways other programs write amounts are not.
  void okunmayanTutarlar_data() {
    QTest::addColumn<QStringList>("hucreler");
    QTest::addColumn<QStringList>("okunmayan");
    QTest::newRow("abc") << QStringList{"120", "abc"} << QStringList{"Tutar \"abc\" (3. satır)"};
    QTest::newRow("Türk yazımı") << QStringList{"1.234,50", "45,90 TL", "850 ₺", "12.5"} << QStringList{};
    QTest::newRow("boş hücre") << QStringList{"", " "} << QStringList{};
    QTest::newRow("en çok üç") << QStringList{"a", "b", "c", "d"}
                               << QStringList{"Tutar \"a\" (2. satır)", "Tutar \"b\" (3. satır)",
                                              "Tutar \"c\" (4. satır)"};
  }
  void okunmayanTutarlar() {
    QFETCH(QStringList, hucreler);
    QFETCH(QStringList, okunmayan);
    ia::Durum d;
    d.hedef = QStringLiteral("masalar");
    d.basliklar = {"Masa", "Tutar"};
    for (const QString &h : hucreler) d.satirlar.append({QStringLiteral("Masa 1"), h});
    d.eslesme.ayarla(0, "masa");
    d.eslesme.ayarla(1, "tutar");
    QCOMPARE(d.okunmayanTutarlar(), okunmayan);
    // The box keeps each column's cells between drawings: the same lines.
    ia::TutarDenetcisi denetci;
    // The first call fills the checker and the second finds its cells there, so the two lines test
    // both paths against the result without a checker. The 3 is the limit on the lines returned.
    QCOMPARE(d.okunmayanTutarlar(3, &denetci), okunmayan);
    QCOMPARE(d.okunmayanTutarlar(3, &denetci), okunmayan);
  }

  // Two amount columns: the lines in row order and, within a row, in the
  // matching's order, at most three, with and without the kept cells.
  void okunmayanTutarlarIkiSutun() {
    ia::Durum d;
    d.hedef = QStringLiteral("giderler");
    d.basliklar = {"Tarih", "KDV", "Tutar"};
    d.satirlar = {{"01.03.2024", "x1", "y1"},
                  {"02.03.2024", "2", "y2"},
                  {"03.03.2024", "x3", "3"},
                  {"04.03.2024", "x4", "y4"}};
    d.eslesme.ayarla(0, "tarih");
    // The amount is matched before the VAT although its column lies further right, to tell the
    // matching's order from the column order.
    d.eslesme.ayarla(2, "tutar");
    d.eslesme.ayarla(1, "kdv");
    // Row 1 has both cells unreadable and gives "y1" and then "x1", as the amount was matched
    // first. Row 2 adds "y2", its VAT of "2" being fine, and that makes three, so "x3", "x4" and
    // "y4" are not reported.
    const QStringList beklenen{"Tutar (KDV dahil) \"y1\" (2. satır)", "KDV tutarı \"x1\" (2. satır)",
                               "Tutar (KDV dahil) \"y2\" (3. satır)"};
    QCOMPARE(d.okunmayanTutarlar(), beklenen);
    ia::TutarDenetcisi denetci;
    QCOMPARE(d.okunmayanTutarlar(3, &denetci), beklenen);
    QCOMPARE(d.okunmayanTutarlar(3, &denetci), beklenen);
    // Another column for the amount: the kept cells of the others stay right.
    d.eslesme.kaldir(2);
    QCOMPARE(d.okunmayanTutarlar(3, &denetci),
             (QStringList{"KDV tutarı \"x1\" (2. satır)", "KDV tutarı \"x3\" (4. satır)",
                          "KDV tutarı \"x4\" (5. satır)"}));
  }

  // Which targets the list offers, from the profile and the sections.
  void hedefler_data() {
    QTest::addColumn<Json>("profil");
    QTest::addColumn<Json>("bolumler");
    QTest::addColumn<QStringList>("hedefler");
    // Packages, products and couriers need no section. Table history comes from the profile or
    // from a plan kind "masa", while stock and expenses appear when their section is among the
    // answers.
    QTest::newRow("market") << j(R"({"profil": "market"})") << j("[]")
                            << QStringList{"paketler", "urunler", "kuryeler"};
    QTest::newRow("plan masa") << j(R"({"profil": "market", "planTurleri": ["raf", "masa"]})") << j("[]")
                               << QStringList{"paketler", "urunler", "masalar", "kuryeler"};
    // An open section whose channel is closed takes the target off the list, in contrast to the
    // next case, where "uygun": false keeps it listed but not selectable (written with a minus).
    QTest::newRow("stok kanali kapali")
        << j(R"({"profil": "kafe"})") << j(R"([{"bolum": "stok", "acik": true, "kanalAcik": false}])")
        << QStringList{"paketler", "urunler", "masalar", "kuryeler"};
    QTest::newRow("uygun degil")
        << j(R"({"profil": "kafe"})")
        << j(R"([{"bolum": "masa", "acik": true, "uygun": false}, {"bolum": "stok", "acik": true, "uygun": false},
                 {"bolum": "muhasebe", "acik": true}])")
        << QStringList{"paketler", "urunler", "-masalar", "kuryeler", "-stok", "giderler"};
  }
  void hedefler() {
    QFETCH(Json, profil);
    QFETCH(Json, bolumler);
    QFETCH(QStringList, hedefler);
    // Both answers are set before the box is made, because it asks for the profile and the
    // sections as it opens.
    ortam_.arka().cevapAyarla(json::nesne("tur", "rpc", "ad", "isletme_profilim", "cevap", profil));
    ortam_.arka().cevapAyarla(json::nesne("tur", "rpc", "ad", "bolumlerim", "cevap", bolumler));
    auto k = kutu();
    QStringList l;
    for (const auto &[h, secilir] : k->hedefListesi()) l << (secilir ? h : QStringLiteral("-") + h);
    QCOMPARE(l, hedefler);
    auto *secici = k->findChild<QComboBox *>(QStringLiteral("hedefSecici"));
    QCOMPARE(secici->count(), hedefler.size());
    const int masa = secici->findData(QStringLiteral("masalar"));
    if (hedefler.contains(QStringLiteral("-masalar"))) {
      QCOMPARE(secici->itemText(masa), QStringLiteral("Masa / adisyon geçmişi (işinize uygun değil)"));
      // The unsuitable target must be disabled in the dropdown's model as well; the note in its
      // text alone would still let a user choose it.
      QVERIFY(!qobject_cast<QStandardItemModel *>(secici->model())->item(masa)->isEnabled());
    }
  }

  // ------------------------------------------------------------ the import box

  // A package history whose headers half match: the AI matches the columns
  // (headers and kinds only) and the values; 4,500 records go in three
  // batches under one import id; the box resets; an earlier import is undone.
  void paketGecmisi() {
    Json satirlar = j(R"([["Sipariş Tarihi", "Statü", "Ciro", "Ödeme", "Müşteri Adı", "Bilgi"]])");
    // Every tenth row is cancelled and payments alternate, beginning with cash. "Bilgi" is blank
    // in the first 60 rows and filled after that, yet the request below reports it as "bos", so
    // the kind is judged from the top of the file and not from all 4,500 rows.
    for (int i = 0; i < 4500; ++i)
      satirlar.push_back(Json::array({"05.03.2024 12:30", i % 10 ? "Teslim" : "İptal", "12,50",
                                      i % 2 ? "Kart" : "Nakit", "Ayşe", i < 60 ? "" : "x"}));
    csvYaz(yol("paket.csv"), satirlar);
    auto k = kutu();
    dosyaYukle(k.get(), yol("paket.csv"));
    QCOMPARE(k->durum().dosyaAdi, QStringLiteral("paket.csv"));
    QCOMPARE(k->durum().satirlar.size(), 4500);
    // The order time, the payment and the customer's name match by themselves. "Statü", "Ciro" and
    // "Bilgi" do not, and the first two are what the AI is asked for.
    QCOMPARE(etiket(k.get(), "ozet")->accessibleName(),
             QStringLiteral("4500 satır · 6 sütundan 3 tanesi eşleşti"));
    auto *acilir = k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"));
    QVERIFY(!acilir->acik());
    // Unmatching the order time: missing, the section opens, no import.
    k->sutunSec(0, std::nullopt);
    QCOMPARE(etiket(k.get(), "ozet")->accessibleName(),
             QStringLiteral("4500 satır · 6 sütundan 2 tanesi eşleşti · eksik: Sipariş tarihi-saati"));
    QVERIFY(k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->acik());
    QVERIFY(!dugme(k.get(), "aktarDugmesi")->isEnabled());

    // Asking the AI is possible while a required field is missing; only the import button is
    // blocked by that.
    tikla(dugme(k.get(), "yzSutun"));
    QTRY_VERIFY(!k->mesgul());
    QCOMPARE(k->bilgi(), QStringLiteral("Yapay zekâ sütunları eşleştirdi."));
    const Json istek = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan")).back()["govde"];
    JSON_ESIT(istek, j(R"({"firma": "F1", "sutunEslestir": {"tur": "paketler", "sutunlar": [
      {"baslik": "Sipariş Tarihi", "tur": "tarih"}, {"baslik": "Statü", "tur": "metin"},
      {"baslik": "Ciro", "tur": "sayi"}, {"baslik": "Ödeme", "tur": "metin"},
      {"baslik": "Müşteri Adı", "tur": "metin"}, {"baslik": "Bilgi", "tur": "bos"}]}})"));
    // "x" is skipped, the later "durum" wins in the records; the rest unmatched.
    QStringList l;
    for (const auto &[s, a] : k->durum().eslesme.girdiler()) l << QString::number(s) + QLatin1Char(':') + a;
    // The reply replaces the matching as a whole and is not merged into it: column 4 had the
    // customer's name before and loses it, and column 3 changes from the payment to the state.
    QCOMPARE(l, (QStringList{"0:alinma", "2:tutar", "3:durum"}));
    // The grid: two cells to a line on a wide card; a field another column
    // has is disabled; a choice goes through the dropdown.
    auto *izgara = k->findChild<ia::EslesmeIzgarasi *>();
    QTRY_COMPARE(izgara->sutunSayisi(), 2);
    auto secenek = [](QComboBox *c, const char *alan) {
      return qobject_cast<QStandardItemModel *>(c->model())->item(c->findData(QLatin1String(alan)));
    };
    QVERIFY(!secenek(izgara->secici(1), "tutar")->isEnabled());
    QVERIFY(secenek(izgara->secici(2), "tutar")->isEnabled());
    QVERIFY(secenek(izgara->secici(1), "teslim")->isEnabled());
    {
      QComboBox *c = izgara->secici(1);
      const int i = c->findData(QStringLiteral("durum"));
      // Setting the index from code does not emit activated(), which Qt keeps for choices made by
      // a user, so the signal is sent by hand to take the path of a real choice.
      c->setCurrentIndex(i);
      Q_EMIT c->activated(i);
    }
    QCOMPARE(k->durum().eslesme.alan(1), std::optional<QString>(QStringLiteral("durum")));
    k->sutunSec(3, QStringLiteral("odemeTuru"));
    k->sutunSec(4, QStringLiteral("musteriAdi"));

    // "platform" comes with a text where a map of values is expected. It is ignored without an
    // error, which is why two matched fields are counted below and not three.
    ortam_.arka().cevapAyarla(j(R"({"tur": "fonksiyon", "ad": "yz-asistan", "adet": 1, "cevap": {"degerler": {
      "durum": {"İptal": "iptal", "Teslim": "teslim"}, "odemeTuru": {"Kart": "Kredi Kartı"}, "platform": "Getir"}}})"));
    tikla(dugme(k.get(), "yzDeger"));
    QTRY_VERIFY(!k->mesgul());
    QCOMPARE(k->bilgi(), QStringLiteral("Yapay zekâ değerleri eşleştirdi."));
    const Json degerIstegi =
        ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan")).back()["govde"];
    // The different values go out in the order they first appear: row 0 is "İptal" and "Nakit",
    // row 1 is "Teslim" and "Kart".
    JSON_ESIT(degerIstegi["degerEslestir"]["alanlar"],
              j(R"({"durum": ["İptal", "Teslim"], "odemeTuru": ["Nakit", "Kart"]})"));
    JSON_ESIT(degerIstegi["degerEslestir"]["hedefler"]["platform"][0], Json("Trendyol"));
    QCOMPARE(k->durum().degerler.size(), 2);
    QCOMPARE(etiket(k.get(), "degerSatiri")->text(),
             QStringLiteral("Durum, Ödeme şekli değerleri: eşleştirildi"));

    // The preview hides customers until the choice is ticked.
    auto *on = k->findChild<QTableWidget *>(QStringLiteral("onizleme"));
    QCOMPARE(on->rowCount(), 5);
    QCOMPARE(on->item(0, 4)->text(), QStringLiteral("—"));
    tikla(k->findChild<QWidget *>(QStringLiteral("musteriSatiri")));
    QVERIFY(k->musteri());
    QCOMPARE(k->findChild<QTableWidget *>(QStringLiteral("onizleme"))->item(0, 4)->text(),
             QStringLiteral("Ayşe"));

    QStringList bilgiler;
    connect(k.get(), &IceAktarmaKutusu::cizildi, this, [&] {
      // The note on the card, set in place on every drawing, follows the state.
      QLabel *yazi = etiket(k.get(), "bilgi");
      const QString m = yazi && k->bilgi() == yazi->text() ? yazi->text() : QStringLiteral("?");
      // Several drawings can show the same note, so repeats in a row are stored once. The list
      // then holds the sequence of notes, whatever the number of redraws.
      if (bilgiler.isEmpty() || bilgiler.last() != m) bilgiler << m;
    });
    tikla(dugme(k.get(), "aktarDugmesi"));
    // The box must be busy as soon as the click returns, before any reply; the wait after it would
    // otherwise end at once on a run that had not begun.
    QVERIFY(k->mesgul());
    QTRY_VERIFY(!k->mesgul());
    // The lists read again after the run have been drawn.
    bekleYanitlar();
    const Json c = cagrilar("ice_aktar");
    QCOMPARE(c.size(), 3u);
    // 4,500 records split into 2000, 2000 and 500. The first batch has no id yet, the second sends
    // the 7 from the first reply and the third the 8 from the second, so the id follows the latest
    // reply and does not stay at the first.
    const std::pair<size_t, Json> beklenen[] = {{2000, nullptr}, {2000, 7}, {500, 8}};
    for (size_t i = 0; i < 3; ++i) {
      JSON_ESIT(c[i]["govde"]["satirlar"].size(), beklenen[i].first);
      JSON_ESIT(c[i]["govde"]["aktarim"], beklenen[i].second);
      JSON_ESIT(c[i]["govde"]["dosya"], Json("paket.csv"));
      JSON_ESIT(c[i]["govde"]["musteri"], Json(true));
    }
    // "Nakit" was not in the AI's value map and goes out as it stands in the file, whereas "Kart"
    // in the next record is replaced. The state keeps its original text beside the category.
    JSON_ESIT(c[0]["govde"]["satirlar"][0],
              j(R"({"alinma": "05.03.2024 12:30", "tutar": "12,50", "odemeTuru": "Nakit",
      "durum": "İptal", "musteriAdi": "Ayşe", "durumKategori": "iptal"})"));
    JSON_ESIT(c[0]["govde"]["satirlar"][1]["odemeTuru"], Json("Kredi Kartı"));
    // The totals come from the replies: 2000 + 1998 + 500 = 4498 added and 0 + 2 skipped, the
    // third reply having no "atlanan" at all. The progress note counts records sent, so it reads
    // 4000 after the second batch.
    QCOMPARE(bilgiler, (QStringList{"Yapay zekâ değerleri eşleştirdi.", "Aktarılıyor… 0/4500",
                                    "Aktarılıyor… 2000/4500", "Aktarılıyor… 4000/4500",
                                    "4498 kayıt aktarıldı, 2 satır atlandı (zorunlu alan okunamadı)."}));
    // The batches' bodies are checked: later polls of the recorded requests
    // need not read them again.
    ortam_.arka().istekleriTemizle();
    QVERIFY(k->durum().basliklar.isEmpty());
    QVERIFY(k->durum().dosyaAdi.isEmpty());
    QCOMPARE(dugme(k.get(), "dosyaDugmesi")->text(), QStringLiteral("Dosya seç (CSV / JSON)"));

    // Earlier imports: the undone one at half opacity without "Geri al".
    QTRY_COMPARE(k->findChildren<QWidget *>(QStringLiteral("oncekiAktarim")).size(), 2);
    // The second row's line above it.
    QCOMPARE(ogeler::rolu(k->findChildren<QWidget *>(QStringLiteral("oncekiAktarim"))[1]),
             QStringLiteral("ustCizgi"));
    const auto metinler = k->findChildren<QLabel *>(QStringLiteral("aktarimMetni"));
    // An empty file name shows as a dash. In the next line a kind the program does not know,
    // "eski", is shown as it came instead of being dropped.
    QCOMPARE(metinler[0]->text(), QStringLiteral("Ürün listesi · — · 40 kayıt"));
    QCOMPARE(metinler[1]->text(), QStringLiteral("eski · a.csv · 3 kayıt · müşteri bilgili"));
    QCOMPARE(k->findChildren<QPushButton *>(QStringLiteral("geriAl")).size(), 1);
    tikla(k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("oncekiAcilir"))->baslikSatiri());
    QString soru;
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      soru = d->findChild<QLabel *>()->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(dugme(k.get(), "geriAl"));
    QTRY_VERIFY(onay->yapildi());
    QTRY_COMPARE(cagrilar("ice_aktarimi_geri_al").size(), 1u);
    // Without a file name the question says "aktarım" in its place, where the list above shows a
    // dash.
    QCOMPARE(soru, QStringLiteral(
                       "\"aktarım\" (40 kayıt) geri alınsın mı? Bu aktarımla gelen bütün kayıtlar silinir."));
    JSON_ESIT(cagrilar("ice_aktarimi_geri_al")[0]["govde"], j(R"({"f": "F1", "aktarim": 5})"));
  }

  // A list answer that cannot be read says so and keeps the lists shown
  // (it was dropped without a word).
  void listelerOkunamadi_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<QString>("metin");
    // Each answer is valid JSON of the wrong shape: a map or a text where a list is due, and a
    // list where a map is due. The call itself succeeds, so the error has to come from reading the
    // answer.
    QTest::newRow("aktarımlar harita")
        << "ice_aktarimlarim" << QByteArray(R"({"liste": []})") << "Önceki aktarımlar okunamadı.";
    QTest::newRow("aktarımlar metin")
        << "ice_aktarimlarim" << QByteArray(R"("yok")") << "Önceki aktarımlar okunamadı.";
    QTest::newRow("davetler liste") << "kurye_davetlerim" << QByteArray(R"([{"liste": []}])")
                                    << "Kurye davetleri okunamadı.";
  }
  void listelerOkunamadi() {
    QFETCH(QString, yordam);
    QFETCH(QByteArray, cevap);
    QFETCH(QString, metin);
    auto k = kutu();
    // Good lists must be on screen before the answer is spoiled, or the checks at the end could
    // not tell "kept" from "not loaded yet".
    QTRY_COMPARE(k->findChildren<QWidget *>(QStringLiteral("oncekiAktarim")).size(), 2);
    QTRY_VERIFY(k->davetler().has_value());
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"cevap", j(cevap.constData())}});
    k->yenile();
    QVERIFY2(bekleKosul([&] { return !k->hata().isEmpty(); }), "no text for the unreadable list");
    QCOMPARE(k->hata(), metin);
    QCOMPARE(k->findChildren<QWidget *>(QStringLiteral("oncekiAktarim")).size(), 2);
    QCOMPARE(k->oncekiler().size(), 2);
    QCOMPARE(k->davetler()->liste.size(), 3);
  }

  // The preview sizes its columns and rows as Qt's own measuring of the
  // same table does (a cut or padded cell otherwise), also when set to other
  // contents and back (sizes of texts it saw before), with an empty header,
  // a short row and a cell of two lines.
  void onizlemeOlcusu() {
    QWidget ekran;
    auto *dikey = new QVBoxLayout(&ekran);
    ekran.resize(900, 500);
    // The first contents have an empty header, a cell of two lines and a row of one cell for four
    // columns. The second have six rows, of which five are shown, and the long text in the sixth
    // must not widen a column. The third have no columns at all.
    const QList<QPair<QStringList, QList<QStringList>>> icerikler = {
        {{"Sipariş tarihi-saati", "", "Tutar", "Müşteri adı"},
         {{"05.03.2024 12:30", "x", "12,50", "Ayşe Yılmaz"},
          {"1", "kapıya bırak, zili çalmayın lütfen", "", "İki\nsatır"},
          {"a"}}},
        {{"Tutar", "Sipariş tarihi-saati", "Ödeme şekli"},
         {{"12,50", "05.03.2024 12:30", "Kredi Kartı"},
          {"7", "1", "W"},
          {"", "", ""},
          {"1", "2", "3"},
          {"4", "5", "6"},
          {"hiç görünmez", "x", "y"}}},
        {{}, {}},
    };
    auto *on = qobject_cast<QTableWidget *>(ia::onizleme(icerikler[0].first, icerikler[0].second, &ekran));
    QVERIFY(on);
    dikey->addWidget(on);
    auto *ornek = new QTableWidget(&ekran);
    dikey->addWidget(ornek);
    // The comparison table takes over the property and style sheet of the real one, since fonts
    // and cell padding decide the measured sizes. Qt then measures it with its own functions
    // further down.
    ornek->setProperty("rol", on->property("rol"));
    ornek->setStyleSheet(on->styleSheet());
    ornek->verticalHeader()->hide();
    ornek->setWordWrap(false);
    ekran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ekran));
    for (int tur = 0; tur < 2; ++tur)
      for (const auto &[basliklar, satirlar] : icerikler) {
        // On the very first pass the table already holds these contents from onizleme() and is
        // compared as built. The later passes, including the return to the same contents in the
        // second round, go through onizlemeAyarla().
        if (tur || &basliklar != &icerikler[0].first) ia::onizlemeAyarla(on, basliklar, satirlar);
        ornek->clear();
        ornek->setRowCount(std::min<int>(5, int(satirlar.size())));
        ornek->setColumnCount(int(basliklar.size()));
        ornek->setHorizontalHeaderLabels(basliklar);
        for (int r = 0; r < ornek->rowCount(); ++r)
          for (int c = 0; c < ornek->columnCount(); ++c)
            ornek->setItem(r, c, new QTableWidgetItem(satirlar[r].value(c)));
        ornek->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
        ornek->resizeRowsToContents();
        QCOMPARE(on->rowCount(), ornek->rowCount());
        QCOMPARE(on->columnCount(), ornek->columnCount());
        for (int c = 0; c < ornek->columnCount(); ++c) QCOMPARE(on->columnWidth(c), ornek->columnWidth(c));
        // The expected height is the header, the frame on both sides, a horizontal scroll bar and
        // the rows. It is capped at 160, so a taller table scrolls inside that space.
        int yukseklik = ornek->horizontalHeader()->sizeHint().height() + 2 * ornek->frameWidth() +
                        ornek->horizontalScrollBar()->sizeHint().height();
        for (int r = 0; r < ornek->rowCount(); ++r) {
          QCOMPARE(on->rowHeight(r), ornek->rowHeight(r));
          yukseklik += ornek->rowHeight(r);
        }
        if (ornek->columnCount() > 0)
          QCOMPARE(on->horizontalHeader()->sizeHint().height(),
                   ornek->horizontalHeader()->sizeHint().height());
        QCOMPARE(on->height(), std::min(160, yukseklik));
      }
    // The two lines take a taller row than one.
    ia::onizlemeAyarla(on, icerikler[0].first, icerikler[0].second);
    QVERIFY(on->rowHeight(1) > on->rowHeight(0));
  }

  // A change of the grid updates the box in place: after changes there and
  // back it shows what a box that read the file just now shows; the matching
  // section opens again whenever fields go missing, also after the user
  // closed it; a new file with the same headers has its own values counted.
  void yerindeCizim() {
    Json satirlar = j(R"([["Tarih", "Durum", "Ödeme", "Müşteri Adı", "Bilgi"]])");
    // i % 60 gives 60 different states, over the limit of 50 for value matching, while the
    // payments have two.
    for (int i = 0; i < 120; ++i)
      satirlar.push_back(Json::array({"05.03.2024 12:30", "d" + std::to_string(i % 60),
                                      i % 2 ? "Kart" : "Nakit", "Ayşe " + std::to_string(i), "x"}));
    csvYaz(yol("bir.csv"), satirlar);
    auto yeni = kutu();
    dosyaYukle(yeni.get(), yol("bir.csv"));
    // What a newly opened box shows serves as the measure: the box changed in place must give
    // these same lines again, widths, heights and disabled fields included.
    const QStringList beklenen = gorunen(yeni.get());
    yeni.reset();

    auto k = kutu();
    dosyaYukle(k.get(), yol("bir.csv"));
    QCOMPARE(gorunen(k.get()), beklenen);
    // 60 different states are not offered for value matching.
    QCOMPARE(etiket(k.get(), "degerSatiri")->text(),
             QStringLiteral("Ödeme şekli değerleri: olduğu gibi aktarılır"));
    auto *acilir = k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"));
    QVERIFY(!acilir->acik());
    // The user opens and closes the section by hand here, so a later opening shows that missing
    // fields override that choice.
    QVERIFY(tikla(acilir->baslikSatiri()));
    QVERIFY(acilir->acik());
    QVERIFY(tikla(acilir->baslikSatiri()));
    QVERIFY(!acilir->acik());
    // Fields taken from one column to another and back, the time unmatched.
    k->sutunSec(2, QStringLiteral("durum"));
    k->sutunSec(1, QStringLiteral("odemeTuru"));
    k->sutunSec(4, QStringLiteral("platform"));
    k->sutunSec(3, std::nullopt);
    k->sutunSec(0, std::nullopt);
    // Three fields remain after the moves: the payment on column 1, the state on column 2 and the
    // platform on column 4. The time is required and therefore named as missing.
    QCOMPARE(etiket(k.get(), "ozet")->accessibleName(),
             QStringLiteral("120 satır · 5 sütundan 3 tanesi eşleşti · eksik: Sipariş tarihi-saati"));
    QVERIFY(k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->acik());
    QVERIFY(!dugme(k.get(), "aktarDugmesi")->isEnabled());
    // The offered fields follow the columns' contents. The state now reads the payment column with
    // its two values and is offered, while the payment reads the 60 states and drops out.
    QCOMPARE(etiket(k.get(), "degerSatiri")->text(),
             QStringLiteral("Durum, Platform değerleri: olduğu gibi aktarılır"));
    // Closed by the user, it opens again when the fields go missing anew.
    QVERIFY(
        tikla(k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->baslikSatiri()));
    // Completing the matching does not open the section; the change from complete to missing in
    // the next step does.
    k->sutunSec(0, QStringLiteral("alinma"));
    QVERIFY(!k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->acik());
    k->sutunSec(0, std::nullopt);
    QVERIFY(k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->acik());
    // Back to the file's own matching, in its order.
    for (int c = 0; c < 5; ++c) k->sutunSec(c, std::nullopt);
    k->sutunSec(0, QStringLiteral("alinma"));
    k->sutunSec(1, QStringLiteral("durum"));
    k->sutunSec(2, QStringLiteral("odemeTuru"));
    k->sutunSec(3, QStringLiteral("musteriAdi"));
    QCOMPARE(gorunen(k.get()), beklenen);

    // The same headers, two states: the states are offered now.
    Json ikinci = j(R"([["Tarih", "Durum", "Ödeme", "Müşteri Adı", "Bilgi"]])");
    // The headers are the same as before but there are two states, so a count of values remembered
    // by header from the first file would wrongly leave the state out.
    for (int i = 0; i < 10; ++i)
      ikinci.push_back(Json::array({"06.03.2024 12:30", i % 2 ? "Teslim" : "İptal", "Nakit", "Ali", "y"}));
    csvYaz(yol("iki.csv"), ikinci);
    dosyaYukle(k.get(), yol("iki.csv"));
    QCOMPARE(etiket(k.get(), "degerSatiri")->text(),
             QStringLiteral("Durum, Ödeme şekli değerleri: olduğu gibi aktarılır"));
    QCOMPARE(k->findChild<QTableWidget *>(QStringLiteral("onizleme"))->item(0, 0)->text(),
             QStringLiteral("06.03.2024 12:30"));
    QVERIFY(!k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("eslesmeAcilir"))->acik());
  }

  // A failing batch: only what follows "AKTAR:" shows; the file and the
  // matching stay; a run again starts from the first record.
  void basarisizParti() {
    Json satirlar = j(R"([["Tarih", "Tutar"]])");
    for (int i = 0; i < 2500; ++i) satirlar.push_back(Json::array({"01.01.2024", "5"}));
    csvYaz(yol("parti.csv"), satirlar, QStringLiteral(","), QStringLiteral("\n"));
    // The error is tied to the id 7, which the second batch carries, and "adet": 1 uses it up, so
    // the first batch passes and the repeated run succeeds.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "ice_aktar", "arguman": {"aktarim": 7}, "adet": 1,
      "hata": {"message": "İçe aktarma: AKTAR:  YETKI: Bu işlem için yetkiniz yok"}})"));
    auto k = kutu();
    dosyaYukle(k.get(), yol("parti.csv"));
    tikla(dugme(k.get(), "aktarDugmesi"));
    QTRY_VERIFY(!k->mesgul());
    // Two layers are removed from the message: the text up to "AKTAR:" and the code "YETKI:" after
    // it.
    QCOMPARE(k->hata(), QStringLiteral("Bu işlem için yetkiniz yok"));
    // The note keeps the count from the last batch that went through, 2000 of 2500, and stands
    // beside the error.
    QCOMPARE(k->bilgi(), QStringLiteral("Aktarılıyor… 2000/2500"));
    QCOMPARE(k->durum().satirlar.size(), 2500);
    QCOMPARE(k->durum().dosyaAdi, QStringLiteral("parti.csv"));
    // The failure reloads the past imports; their answer redraws the box.
    bekleYanitlar();
    tikla(dugme(k.get(), "aktarDugmesi"));
    QTRY_VERIFY(!k->mesgul());
    const Json c = cagrilar("ice_aktar");
    // Two calls of the failed run and two of the repeat. The third call has no import id, so the
    // repeat opens a new import and does not continue the id 7.
    QCOMPARE(c.size(), 4u);
    JSON_ESIT(c[2]["govde"]["aktarim"], Json(nullptr));
    QVERIFY(k->hata().isEmpty());
  }

  // JSON and CSV files that give rows, and those that do not: a file that
  // cannot be read as required leaves the box as it was, its file name too.
  void dosyalar_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QByteArray>("icerik");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QStringList>("basliklar");
    QTest::addColumn<Json>("satirlar");
    // The columns are the keys of all objects in the order they first appear, so "ek" and "var"
    // from the second record come last. Null and missing values become empty texts, 12.0 keeps its
    // decimal, a nested value is written as compact JSON, and the bare 5 is no record. The
    // extension is recognised in capitals too.
    QTest::newRow("json listesi")
        << "Veri.JSON" << QByteArray(R"([{"ad": "Çay", "fiyat": 12.0, "x": null},
                                                    {"fiyat": 3, "ek": {"a": [1]}, "var": true}, 5])")
        << "" << QStringList{"ad", "fiyat", "x", "ek", "var"}
        << j(R"([["Çay", "12.0", "", "", ""], ["", "3", "", "{\u0022a\u0022:[1]}", "true"]])");
    // Besides a bare list, a JSON file may hold a map with the list under the current target's
    // name. The same shape under another target's name is refused in the next case.
    QTest::newRow("json hedef uyesi") << "u.json" << QByteArray(R"({"paketler": [{"a": "1"}]})") << ""
                                      << QStringList{"a"} << j(R"([["1"]])");
    QTest::newRow("json baska hedef")
        << "u.json" << QByteArray(R"({"urunler": [{"a": 1}]})")
        << "JSON dosyasında \"paketler\" listesi bulunamadı." << QStringList{} << j("[]");
    QTest::newRow("bozuk json") << "b.json" << QByteArray("[{\"a\": ")
                                << "JSON dosyasında \"paketler\" listesi bulunamadı." << QStringList{}
                                << j("[]");
    QTest::newRow("bos liste") << "b.json" << QByteArray("[]")
                               << "JSON dosyasında \"paketler\" listesi bulunamadı." << QStringList{}
                               << j("[]");
    // The second line has a separator but no content and counts as blank, which leaves a header
    // without records.
    QTest::newRow("yalniz baslik") << "veri.txt" << QByteArray("a;b\r\n;\r\n")
                                   << "Dosyada başlık satırı ve en az bir kayıt olmalı." << QStringList{}
                                   << j("[]");
    QTest::newRow("csv") << "veri.txt" << QByteArray(" A ;b\n1;2\n") << "" << QStringList{"A", "b"}
                         << j(R"([["1", "2"]])");
    // The folder "yok" is not created, and the test skips writing the file, so opening it fails.
    // The expected text is compared as a beginning, since more may follow it.
    QTest::newRow("okunamaz") << "yok/dosya.csv" << QByteArray() << "Dosya okunamadı" << QStringList{}
                              << j("[]");
  }
  void dosyalar() {
    QFETCH(QString, ad);
    QFETCH(QByteArray, icerik);
    QFETCH(QString, hata);
    QFETCH(QStringList, basliklar);
    QFETCH(Json, satirlar);
    csvYaz(yol("once.csv"), j(R"([["Durum"], ["Teslim"]])"));
    auto k = kutu();
    dosyaYukle(k.get(), yol("once.csv"));
    // The matching is changed by hand to something automatic matching would not choose for
    // "Durum". If a failed file caused the columns to be matched anew, the comparison at the end
    // would show it.
    k->sutunSec(0, QStringLiteral("alinma"));
    const ia::Eslesme onceki = k->durum().eslesme;
    const QString p = dizin_.filePath(ad);
    if (!ad.startsWith(QLatin1String("yok/"))) {
      QFile f(p);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(icerik);
    }
    dosyaYukle(k.get(), p);
    if (hata.isEmpty()) {
      QVERIFY(k->hata().isEmpty());
      QCOMPARE(k->durum().dosyaAdi, QFileInfo(p).fileName());
      QCOMPARE(k->durum().basliklar, basliklar);
      JSON_ESIT(satirlarJson(k->durum().satirlar), satirlar);
      return;
    }
    QVERIFY2(k->hata().startsWith(hata), qPrintable(k->hata()));
    QCOMPARE(k->durum().dosyaAdi, QStringLiteral("once.csv"));
    QCOMPARE(k->durum().basliklar, QStringList{"Durum"});
    QVERIFY(k->durum().eslesme == onceki);
  }

  // Couriers: the invitation count in the summary, the waiting invitations
  // and the WhatsApp link opened byte for byte.
  void kuryeDaveti() {
    csvYaz(yol("kurye.csv"), j(R"([["Ad Soyad", "Telefon"], ["Ali", "0532"], ["Veli", "0533"]])"));
    auto k = kutu();
    // The target is chosen before the file is loaded, and the button then speaks of couriers to
    // invite, not of records.
    k->hedefSec(QStringLiteral("kuryeler"));
    dosyaYukle(k.get(), yol("kurye.csv"));
    QCOMPARE(dugme(k.get(), "aktarDugmesi")->text(), QStringLiteral("2 kuryeyi davet et"));
    tikla(dugme(k.get(), "aktarDugmesi"));
    QTRY_VERIFY(!k->mesgul());
    bekleYanitlar();
    // Both numbers are taken from the reply, which says 12 and 9, and not from the two rows that
    // were sent.
    QCOMPARE(k->bilgi(), QStringLiteral("12 kayıt aktarıldı; 9 kuryeye davet bildirimi gitti."));
    JSON_ESIT(cagrilar("ice_aktar")[0]["govde"]["satirlar"], j(R"([{"ad": "Ali", "telefon": "0532"},
      {"ad": "Veli", "telefon": "0533"}])"));
    auto *a = k->findChild<isletme_ayar_veriler::Acilir *>(QStringLiteral("davetAcilir"));
    // Three invitations came, but the one with "katildi" has already joined, so two are waiting.
    QCOMPARE(a->baslikSatiri()->text(), QStringLiteral("▸ Kurye davetleri (2 bekliyor)"));
    tikla(a->baslikSatiri());
    tikla(k->findChild<QPushButton *>(QStringLiteral("whatsappDavet")));
    QTRY_COMPARE(adresler_.acilan.size(), 1);
    const QString mesaj = QStringLiteral(
        "Merhaba Ali Kaya, Kafe Moda olarak sizi Velnora'da ekibimize davet ediyoruz. "
        "Uygulamayı kurup kayıt olun, Firmalarım'dan Firma No 4411 ile katılma isteği "
        "gönderin.");
    // The leading 0 of the phone number gives way to the country code 90. The address is compared
    // in its fully encoded form, because Qt's default text form could decode parts of the message
    // and hide a difference.
    QCOMPARE(adresler_.acilan[0].toString(QUrl::FullyEncoded),
             ayarlar::whatsappSohbetAdresi() + QStringLiteral("905321112233?text=") + uriBileseni(mesaj));
    // With nothing known, the greeting drops the name, "firmamız" replaces the firm's name, and
    // the missing number leaves two blanks in a row. A phone that already starts with + is left as
    // it is.
    QVERIFY(
        IceAktarmaKutusu::davetMesaji({QString(), QStringLiteral("+90555"), QString()}, {})
            .endsWith(QStringLiteral("+90555?text=") +
                      uriBileseni(QStringLiteral("Merhaba, firmamız olarak sizi Velnora'da ekibimize davet "
                                                 "ediyoruz. Uygulamayı kurup kayıt olun, "
                                                 "Firmalarım'dan Firma No  ile katılma isteği gönderin."))));
  }

  // ------------------------------------------------------------ the shops box

  // 2,500 shops: the second chunk fails and the file stays; again, three
  // chunks of 1000, 1000 and 500 under the first reply's id.
  void dukkanlar() {
    Json satirlar = j(R"([["Dükkan Adı", "Adres", "GSM"]])");
    // The rows have two cells under three headers, so the phone is missing in each, and the names
    // have outer blanks.
    for (int i = 0; i < 2500; ++i)
      satirlar.push_back(Json::array({" Dükkân " + std::to_string(i) + " ", "Moda"}));
    csvYaz(yol("dukkan.csv"), satirlar);
    // The first reply gives the id 11, so the second chunk is the one that meets this error, once.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "firma_ice_aktar", "arguman": {"aktarim": 11}, "adet": 1,
      "hata": {"message": "Bağlantı koptu"}})"));
    DukkanlarKutusu k(QStringLiteral("F1"), QStringLiteral("Kurye Hızlı"));
    k.resize(700, 900);
    k.show();
    bekleYanitlar();
    QCOMPARE(etiket(&k, "dosyaAdi")->text(), QStringLiteral("Dosya seçilmedi"));
    dosyaYukle(&k, "dosyaSec", yol("dukkan.csv"));
    QCOMPARE(k.satirlar().size(), 2500);
    QCOMPARE(k.secim().girdiler().size(), 3);
    // The preview shows the cell as it is in the file, blanks included; the record sent further
    // down has them trimmed.
    QCOMPARE(k.findChild<QTableWidget *>(QStringLiteral("onizleme"))->item(0, 0)->text(),
             QStringLiteral(" Dükkân 0 "));
    // Without "tekrarYok" one field may go to two columns.
    k.sutunSec(1, QStringLiteral("ad"));
    QCOMPARE(dugme(&k, "aktarDugmesi")->text(), QStringLiteral("2500 kaydı aktar"));
    tikla(dugme(&k, "aktarDugmesi"));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(k.hata(), QStringLiteral("Bağlantı koptu"));
    QCOMPARE(k.satirlar().size(), 2500);
    // Two calls and not three: after a failing chunk the rest is not sent.
    QCOMPARE(cagrilar("firma_ice_aktar").size(), 2u);
    k.sutunSec(1, QStringLiteral("adres"));
    tikla(dugme(&k, "aktarDugmesi"));
    QTRY_VERIFY(!k.mesgul());
    const Json c = cagrilar("firma_ice_aktar");
    QCOMPARE(c.size(), 5u);
    // The first two calls belong to the failed run, so the repeat is read from index 2. It starts
    // again without an id and sends all 2,500 rows.
    const std::pair<size_t, Json> beklenen[] = {{1000, nullptr}, {1000, 11}, {500, 11}};
    for (size_t i = 0; i < 3; ++i) {
      JSON_ESIT(c[2 + i]["govde"]["satirlar"].size(), beklenen[i].first);
      JSON_ESIT(c[2 + i]["govde"]["aktarim"], beklenen[i].second);
      JSON_ESIT(c[2 + i]["govde"]["dosya"], Json("dukkan.csv"));
      JSON_ESIT(c[2 + i]["govde"]["tur"], Json("dukkanlar"));
    }
    JSON_ESIT(c[2]["govde"]["satirlar"][0], j(R"({"ad": "Dükkân 0", "adres": "Moda", "telefon": ""})"));
    // Both later chunks carry the id 11 and get the same answer, so the sum is 990 + 1000 + 1000 =
    // 2990, with 10 skipped. The number comes from the replies, which is why it exceeds the 2,500
    // rows in the file.
    QCOMPARE(k.mesaj(), QStringLiteral("2990 kayıt aktarıldı, 10 satır atlandı."));
    QVERIFY(k.hata().isEmpty());
    QCOMPARE(etiket(&k, "dosyaAdi")->text(), QStringLiteral("Dosya seçilmedi"));
  }

  // The listed shops by their state, the link request, the invitation link
  // and the undo.
  void dukkanListesi() {
    DukkanlarKutusu k(QStringLiteral("F1"), QStringLiteral("Kurye Hızlı"));
    k.resize(700, 900);
    k.show();
    QTRY_VERIFY(k.durum().has_value());
    // A shop counts as being in the system when it has a firm number, whatever the state of its
    // link: "Kasap", "Manav" and "Eczane" do.
    QCOMPARE(etiket(&k, "dukkanBasligi")->text(), QStringLiteral("Dükkânlar (3 / 5 sistemde)"));
    QStringList sag;
    // The state of a shop is either a label or a button, so the widgets are found by a property
    // they share and not by type or name.
    for (QWidget *w : k.findChildren<QWidget *>())
      if (w->property("durumMetni").toBool())
        sag << (qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                          : qobject_cast<QPushButton *>(w)->text());
    // In the order of the shops: no firm but a phone, so an invitation; no firm and no phone;
    // linked; request waiting; and a firm without a link, for which one can be requested.
    QCOMPARE(sag, (QStringList{"WhatsApp ile kayda davet et", "Telefon yok", "Bağlı", "Onay bekliyor",
                               "Bağlantı iste"}));
    tikla(dugme(&k, "whatsappDavet"));
    QTRY_COMPARE(adresler_.acilan.size(), 1);
    const QString mesaj = QStringLiteral(
                              "Merhaba Fırın, kurye hizmetimizi artık Velnora İşletme üzerinden veriyoruz: "
                              "paketlerinizi girin, kuryeyi canlı izleyin. Ücretsiz kayıt: ") +
                          ayarlar::webAdresi() +
                          QStringLiteral(
                              "/kayit — kayıttan sonra Firmalar'dan bize (Firma No 77) bağlantı isteği "
                              "gönderin. (Kurye Hızlı)");
    QCOMPARE(adresler_.acilan[0].toString(QUrl::FullyEncoded),
             ayarlar::whatsappSohbetAdresi() + QStringLiteral("905321112233?text=") + uriBileseni(mesaj));
    tikla(dugme(&k, "baglantiIste"));
    QTRY_COMPARE(cagrilar("firma_listesine_ekle").size(), 1u);
    // The firm number 14 arrives as a number but is sent as a text.
    JSON_ESIT(cagrilar("firma_listesine_ekle")[0]["govde"], j(R"({"f": "F1", "numara": "14"})"));
    const auto aktarimlar = k.findChildren<QLabel *>(QStringLiteral("aktarimMetni"));
    // An empty file name reads "dosya" here, and a time of 0 shows as "-".
    QCOMPARE(aktarimlar[0]->text(), QStringLiteral("Dükkân (işyeri) listesi · dosya · 9 kayıt · -"));
    QCOMPARE(k.findChildren<QPushButton *>(QStringLiteral("geriAl")).size(), 1);
    // The undo is first declined and then accepted. The single call counted at the end shows that
    // declining sent nothing.
    const auto vazgec = onayla("vazgec");
    tikla(dugme(&k, "geriAl"));
    QTRY_VERIFY(vazgec->yapildi());
    const auto evet = onayla();
    tikla(dugme(&k, "geriAl"));
    QTRY_VERIFY(evet->yapildi());
    QTRY_COMPARE(cagrilar("firma_aktarimi_geri_al").size(), 1u);
    JSON_ESIT(cagrilar("firma_aktarimi_geri_al")[0]["govde"], j(R"({"f": "F1", "aktarim": 21})"));
  }

  // ------------------------------------------------------------ the history box

  void tarihCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tarih");
    // The day comes first with dots, slashes and hyphens alike, and single digits are padded for
    // the ISO result. A time after the date is dropped, as the next cases show.
    QTest::newRow("noktali") << "5.3.2024"
                             << "2024-03-05";
    QTest::newRow("bolu") << "05/03/2024"
                          << "2024-03-05";
    QTest::newRow("saatli") << " 5-3-2024 14:30"
                            << "2024-03-05";
    QTest::newRow("iso") << "2024-03-05T10:00"
                         << "2024-03-05";
    // A date that begins with the year is read with hyphens but not with slashes. Unreadable dates
    // give an empty text, which the box turns into "tarih okunamadı".
    QTest::newRow("iso bolu") << "2024/03/05"
                              << "";
    QTest::newRow("ay adi") << "5 Mart 2024"
                            << "";
    // The form is right but the day does not exist. The result is empty and not moved into March,
    // whereas 29 February of a leap year passes.
    QTest::newRow("olmayan gun") << "31.02.2024"
                                 << "";
    QTest::newRow("olmayan iso") << "2024-02-30"
                                 << "";
    QTest::newRow("artik yil") << "29.02.2024"
                               << "2024-02-29";
  }
  void tarihCoz() {
    QFETCH(QString, metin);
    QFETCH(QString, tarih);
    QCOMPARE(isletme_ayar_gecmis::tarihCoz(metin), tarih);
  }

  void turCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tur");
    QTest::newRow("ariza") << "Arıza"
                           << "ariza";
    QTest::newRow("yag") << "Yağ değişimi"
                         << "bakim";
    QTest::newRow("benzin") << "Benzin"
                            << "yakit";
    QTest::newRow("hgs") << "HGS geçişi"
                         << "hgs";
    QTest::newRow("bos") << ""
                         << "diger";
    QTest::newRow("kod") << " PARÇA "
                         << "parca";
    QTest::newRow("km") << "Kilometre"
                        << "km";
  }
  void turCoz() {
    QFETCH(QString, metin);
    QFETCH(QString, tur);
    // The list holds the kinds for machines, yet "Benzin", "HGS geçişi" and "Kilometre" are
    // expected to give kinds outside it, so the list does not limit what the text is matched to.
    // An empty text falls back to "diger".
    QCOMPARE(isletme_ayar_gecmis::turCoz(metin, {"bakim", "ariza", "parca", "diger"}), tur);
  }

  void tutarCoz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("tutar");
    // With a comma present, dots group thousands and the comma is the decimal mark. Without one, a
    // single dot is a decimal mark in "12.5" but a thousands mark in "1.250", where three digits
    // follow it. The result stays a text, so "1250.50" keeps its last zero.
    QTest::newRow("turk") << "1.250,50"
                          << "1250.50";
    QTest::newRow("ondalik nokta") << "12.5"
                                   << "12.5";
    QTest::newRow("binlik") << "1.250"
                            << "1250";
    QTest::newRow("milyon") << "1.250.000"
                            << "1250000";
    QTest::newRow("virgul") << "12,5"
                            << "12.5";
    QTest::newRow("bos") << ""
                         << "";
  }
  void tutarCoz() {
    QFETCH(QString, metin);
    QFETCH(QString, tutar);
    QCOMPARE(isletme_ayar_gecmis::tutarCoz(metin), tutar);
  }

  // Machine records: the summary, one unknown machine, a failing third call
  // (the rows sent leave the list), then "Aktar" again sends only the rest;
  // vehicles by plate; the question to the assistant.
  void gecmisKayitlar() {
    int acildi = 0;
    GecmisKayitlarKutusu k(QStringLiteral("F1"), QStringLiteral("Kafe Moda"), [&acildi] { ++acildi; });
    k.resize(800, 900);
    k.show();
    QTRY_VERIFY(k.ozet().has_value());
    QCOMPARE(k.ozet()->gunVeri, qint64(29));
    QVERIFY(k.ozet()->dukkanEksik);
    // The third entry of the machine list is a bare number and is not counted.
    QCOMPARE(k.ozet()->makineSayisi, 2);
    QCOMPARE(k.findChild<QWidget *>(QStringLiteral("ozet:satis"))
                 ->findChild<QLabel *>(QStringLiteral("hap"))
                 ->text(),
             QStringLiteral("eksik"));
    // The link's signal is emitted directly, so the test does not depend on where the link is
    // drawn inside the label.
    Q_EMIT k.findChild<QWidget *>(QStringLiteral("ozet:satis"))
        ->findChild<QLabel *>(QStringLiteral("metin"))
        ->linkActivated(QStringLiteral("#"));
    QCOMPARE(acildi, 1);
    QCOMPARE(k.findChild<QWidget *>(QStringLiteral("ozet:makine"))
                 ->findChild<QLabel *>(QStringLiteral("hap"))
                 ->text(),
             QStringLiteral("var"));

    // The six rows hold two faults: a machine that is not in the list and a date that does not
    // exist. The others test the lookups: a name in another case, a kind in two words, an empty
    // kind and missing cells at the end of a row.
    csvYaz(yol("makine.csv"), j(R"([["Makine", "Tür", "Tarih", "Tutar", "Açıklama", "Servis", "Duruş"],
      ["ESPRESSO makinesi", "Arıza", "5.3.2024", "1.250,50", "pompa", "", "30"],
      ["Fırın", "Bakım", "06/03/2024", "12.5"],
      ["Dondurucu", "bakım", "07.03.2024", "5"],
      ["Fırın", "Parça", "31.02.2024", "1.250"],
      ["Fırın", "yedek parça", "08.03.2024", ""],
      ["Espresso Makinesi", "", "09.03.2024", "7"]])"));
    dosyaYukle(&k, "dosyaSec", yol("makine.csv"));
    QCOMPARE(etiket(&k, "dosyaSatiri")->text(),
             QStringLiteral("makine.csv: 6 satır, 4 aktarılabilir, 2 sorunlu."));
    const auto on = k.onizleme();
    QCOMPARE(on[2].sorun, QStringLiteral("makine bulunamadı"));
    QCOMPARE(on[3].sorun, QStringLiteral("tarih okunamadı"));
    // The machine's id came as 4.7 and is cut to the whole number 4.
    QCOMPARE(on[1].bulunan.value_or(-1), qint64(4));

    // The arguments fit the row "yedek parça" alone, the third of the four usable rows, so two
    // records are written before the error.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "makine_kaydi_ekle", "arguman": {"v": {"tur": "parca",
      "tarih": "2024-03-08", "onarildi": true}}, "adet": 1, "hata": {"message": "MUHASEBE: Kayıt yazılamadı"}})"));
    tikla(dugme(&k, "aktarDugmesi"));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(k.hata(), QStringLiteral("2 kayıttan sonra durdu: Kayıt yazılamadı"));
    Json c = cagrilar("makine_kaydi_ekle");
    QCOMPARE(c.size(), 3u);
    // Empty cells are left out of a machine record, as the service is here, and the date and
    // amount go out in their converted forms.
    JSON_ESIT(c[0]["govde"], j(R"({"f": "F1", "makine": 3, "v": {"tur": "ariza", "tarih": "2024-03-05",
      "onarildi": true, "tutar": "1250.50", "aciklama": "pompa", "durusDk": "30"}})"));
    JSON_ESIT(c[1]["govde"]["v"]["tutar"], Json("12.5"));
    // Two of the six rows were sent and removed. The four left are the failed one, the last one
    // and the two faulty ones, so pressing the button again cannot write a record twice.
    QCOMPARE(k.satirlar().size(), 4);
    tikla(dugme(&k, "aktarDugmesi"));
    QTRY_VERIFY(!k.mesgul());
    c = cagrilar("makine_kaydi_ekle");
    // Three calls from the first run and two from the second; the faulty rows are not sent but
    // counted as skipped in the message below.
    QCOMPARE(c.size(), 5u);
    JSON_ESIT(c[3]["govde"]["v"]["tur"], Json("parca"));
    JSON_ESIT(c[4]["govde"]["v"],
              j(R"({"tur": "diger", "tarih": "2024-03-09", "onarildi": true, "tutar": "7"})"));
    QCOMPARE(k.mesaj(), QStringLiteral("2 kayıt aktarıldı, 2 satır atlandı. Giderler muhasebeye yazıldı."));
    QVERIFY(k.satirlar().isEmpty());

    // Vehicles: the plate found regardless of blanks and case; every key sent.
    k.turSec(QStringLiteral("arac"));
    // The header has one cell while the row has five, so the cells are read by their position and
    // not by header names.
    csvYaz(yol("arac.csv"), j(R"([["Plaka"], ["34 ABC 12", "Benzin", "01.04.2024", "", "1200"]])"));
    dosyaYukle(&k, "dosyaSec", yol("arac.csv"));
    QCOMPARE(k.satirlar().size(), 1);
    tikla(dugme(&k, "aktarDugmesi"));
    QTRY_VERIFY(!k.mesgul());
    // "34 ABC 12" finds the vehicle stored as "34abc12". Unlike machine records, empty values are
    // sent here as null.
    JSON_ESIT(cagrilar("arac_kaydi_ekle")[0]["govde"],
              j(R"({"arac": 8, "v": {"tur": "yakit", "tarih": "2024-04-01",
      "tutar": null, "km": "1200", "litre": null, "aciklama": null}})"));

    // A header only.
    csvYaz(yol("bos.csv"), j(R"([["Plaka"], ["", ""]])"));
    dosyaYukle(&k, "dosyaSec", yol("bos.csv"));
    QCOMPARE(k.hata(), QStringLiteral("Dosyada başlık satırından başka satır yok."));

    // The current page and the assistant's question are shared by the whole program. The page is
    // set to the settings first, so that the change to the assistant can be seen, and the question
    // is cleared at the end so that it does not stay behind for other code.
    panel::panelSayfasi().ayarla(Sayfa::ayarlar);
    tikla(dugme(&k, "yorumDugmesi"));
    QVERIFY(panel::panelSayfasi().deger() == Sayfa::asistan);
    QVERIFY(isletme_yz_ortak::asistanSorusu().deger()->startsWith(
        QStringLiteral("İşletmemiz \"Kafe Moda\" için")));
    isletme_yz_ortak::asistanSorusu().ayarla(std::nullopt);
  }
};

// QTEST_MAIN starts a full widget application, which the boxes and dialogs need, and runs the
// private slots as tests, pairing each one with the "_data" slot of the same name where there is
// one.
QTEST_MAIN(TstIceAktarma)
#include "tst_ice_aktarma.moc"
