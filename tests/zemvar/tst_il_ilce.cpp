/*
 * Tests a lookup that reads one JSON file, nested as province, district and list of
 * neighbourhoods, and returns each level sorted by the Turkish alphabet. The lookups are
 * coroutines, which bekle runs to their end. What was read is shared by later calls, so tests
 * switch to files of their own with dosyaYoluAyarla or drop the data with unut, and cleanup goes
 * back to the real file. The rest covers the comparison itself, unknown names, and files or
 * entries that are damaged.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "zemvar/il_ilce.h"

namespace {

const QString kGercek = QStringLiteral(":/zemvar/il_ilce.json");

// Equal neighbours pass, and so do lists of one name or none. It relies on the comparison under
// test, so the tests also pin fixed names and positions.
bool sirali(const QStringList &l) {
  for (qsizetype i = 1; i < l.size(); ++i)
    if (IlIlce::karsilastir(l[i - 1], l[i]) > 0) return false;
  return true;
}

// A QCoro task can be moved but not copied, so it is taken by value and handed on. True means that
// awaiting it threw a std::exception.
bool hataVerir(QCoro::Task<QStringList> gorev) {
  return hataYakala<std::exception>(std::move(gorev)).has_value();
}

// Only the sign of a comparison counts, so results are reduced to -1, 0 or 1 before they are
// compared.
int isaret(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

}  // namespace

class IlIlceTesti : public QObject {
  Q_OBJECT
  QTemporaryDir dizin;

  // Opening with WriteOnly empties an existing file, so calling this again with the same name
  // replaces the content. The file closes on return, so the bytes are written out before a lookup
  // reads them.
  QString dosya(const char *ad, const QByteArray &icerik) {
    const QString yol = dizin.filePath(QString::fromLatin1(ad));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) qFatal("yazılamadı");
    f.write(icerik);
    return yol;
  }

 private Q_SLOTS:
  // QtTest runs this after each test and each table row. Without it, a temporary file set by one
  // test would still feed the next.
  void cleanup() { IlIlce::dosyaYoluAyarla(kGercek); }

  void karsilastir_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("Ç, C'den sonra") << "Çorum"
                                    << "Corum" << 1;
    QTest::newRow("Ç, D'den önce") << "Çorum"
                                   << "Denizli" << -1;
    // Together with the next two rows this fixes the order I, ı, İ, i: the dotless letter comes
    // before the dotted one, and the capital before the small letter.
    QTest::newRow("I, ı'dan önce") << "I"
                                   << "ı" << -1;
    QTest::newRow("ı, İ'den önce") << "ı"
                                   << "İ" << -1;
    QTest::newRow("İ, i'den önce") << "İ"
                                   << "i" << -1;
    QTest::newRow("Iğdır, İstanbul'dan önce") << "Iğdır"
                                              << "İstanbul" << -1;
    QTest::newRow("a, A'dan sonra") << "a"
                                    << "A" << 1;
    // The letter outweighs its case: "a" follows "A" but still comes before "B".
    QTest::newRow("a, B'den önce") << "a"
                                   << "B" << -1;
    // The third letter decides: ğ stands between g and h in the alphabet, whereas its character
    // code would put it after h.
    QTest::newRow("ğ, h'den önce") << "Bağcılar"
                                   << "Bahçelievler" << -1;
    QTest::newRow("Ö, o ile P arasında") << "Ö"
                                         << "o" << 1;
    QTest::newRow("Ö, P'den önce") << "Ö"
                                   << "P" << -1;
    QTest::newRow("Ş, s'den sonra") << "Şile"
                                    << "sile" << 1;
    QTest::newRow("ü, V'den önce") << "ü"
                                   << "V" << -1;
    // A space has a lower code than any letter, yet it sorts after them. Digits do the same.
    QTest::newRow("boşluk harflerden sonra") << " "
                                             << "z" << 1;
    QTest::newRow("rakam harflerden sonra") << "1"
                                            << "Z" << 1;
    // Q is not in the Turkish alphabet, so it is treated like digits and signs and comes after z.
    QTest::newRow("Q alfabede yok") << "Q"
                                    << "z" << 1;
    QTest::newRow("harf dışılar kodlarıyla") << "1"
                                             << "2" << -1;
    QTest::newRow("önek önce") << "Ab"
                               << "Abc" << -1;
    QTest::newRow("boş önce") << ""
                              << "a" << -1;
    QTest::newRow("eşit") << "Şişli"
                          << "Şişli" << 0;
    QTest::newRow("ikisi boş") << ""
                               << "" << 0;
    QTest::newRow("Zonguldak, Çorum'dan sonra") << "Zonguldak"
                                                << "Çorum" << 1;
  }
  void karsilastir() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, beklenen);
    QCOMPARE(isaret(IlIlce::karsilastir(a, b)), beklenen);
    // Swapping the arguments must flip the sign, and equal texts stay 0 both ways; sorting depends
    // on this.
    QCOMPARE(isaret(IlIlce::karsilastir(b, a)), -beklenen);
  }

  void iller() {
    const QStringList iller = bekle(IlIlce::iller());
    QCOMPARE(iller.size(), 81);
    QVERIFY(sirali(iller));
    QCOMPARE(iller.first(), QStringLiteral("Adana"));
    QCOMPARE(iller.last(), QStringLiteral("Zonguldak"));
    const auto yer = [&](const char *ad) { return iller.indexOf(QString::fromUtf8(ad)); };
    QVERIFY(yer("Bursa") < yer("Çanakkale") && yer("Çorum") < yer("Denizli"));
    // indexOf gives -1 for a missing name. With the first index at least 0 and each later one
    // greater, all three names are proved present.
    QVERIFY(yer("Iğdır") >= 0 && yer("Iğdır") < yer("Isparta") && yer("Isparta") < yer("İstanbul"));
    QVERIFY(yer("İzmir") < yer("Kahramanmaraş"));
    QVERIFY(yer("Sivas") < yer("Şanlıurfa") && yer("Şırnak") < yer("Tekirdağ"));
  }

  void ilceler() {
    const QStringList l = bekle(IlIlce::ilceler(QStringLiteral("İstanbul")));
    QCOMPARE(l.size(), 39);
    QCOMPARE(l.mid(0, 16),
             (QStringList{"Adalar", "Arnavutköy", "Ataşehir", "Avcılar", "Bağcılar", "Bahçelievler",
                          "Bakırköy", "Başakşehir", "Bayrampaşa", "Beşiktaş", "Beykoz", "Beylikdüzü",
                          "Beyoğlu", "Büyükçekmece", "Çatalca", "Çekmeköy"}));
    QCOMPARE(l.last(), QStringLiteral("Zeytinburnu"));
    QVERIFY(sirali(l));
  }

  void olmayanlarBos_data() {
    QTest::addColumn<QString>("il");
    QTest::addColumn<QString>("ilce");
    // Names must match exactly, with no folding of case or of dotted and dotless i; an unknown
    // name gives an empty list, not an error.
    QTest::newRow("noktasız I ile") << "Istanbul"
                                    << "Kadıköy";
    QTest::newRow("küçük harfle") << "istanbul"
                                  << "Kadıköy";
    QTest::newRow("olmayan il") << "Atlantis"
                                << "Kadıköy";
    // Çankaya is a district of Ankara, so the search must stay inside the province that was given.
    QTest::newRow("olmayan ilçe") << "İstanbul"
                                  << "Çankaya";
    QTest::newRow("boş") << ""
                         << "";
  }
  void olmayanlarBos() {
    QFETCH(QString, il);
    QFETCH(QString, ilce);
    QVERIFY(bekle(IlIlce::mahalleler(il, ilce)).isEmpty());
    // The row with the unknown district names a real province, which does have districts, so it is
    // left out of this check.
    if (il != QStringLiteral("İstanbul")) QVERIFY(bekle(IlIlce::ilceler(il)).isEmpty());
  }

  void mahalleler() {
    const QStringList l = bekle(IlIlce::mahalleler(QStringLiteral("İstanbul"), QStringLiteral("Kadıköy")));
    QVERIFY(l.size() >= 15);
    QVERIFY(sirali(l));
    QVERIFY(l.contains(QStringLiteral("Fenerbahçe Mah")));
    QVERIFY(l.indexOf(QStringLiteral("Caferağa Mah")) < l.indexOf(QStringLiteral("Dumlupınar Mah")));
  }

  void ayniAndaIlkOkumalar() {
    // Dropping the data makes both calls below first reads. QCoro tasks start running when called,
    // so the second begins before the first has been awaited, and both must still finish with full
    // results.
    IlIlce::unut();
    auto a = IlIlce::iller();
    auto b = IlIlce::ilceler(QStringLiteral("Ankara"));
    const QStringList iller = bekle(std::move(a));
    const QStringList ilceler = bekle(std::move(b));
    QCOMPARE(iller.size(), 81);
    QVERIFY(ilceler.contains(QStringLiteral("Çankaya")));
  }

  void adlarMetinOlarak() {
    // Numbers used as names become text, 3.0 as "3". The digits come before "x" because x is
    // outside the Turkish alphabet too, so both sort by character code.
    IlIlce::dosyaYoluAyarla(dosya("adlar.json", R"({"A":{"B":["x", 5, 2.5, 3.0]}})"));
    QCOMPARE(bekle(IlIlce::mahalleler(QStringLiteral("A"), QStringLiteral("B"))),
             (QStringList{"2.5", "3", "5", "x"}));
  }

  void bozukDosya_data() {
    QTest::addColumn<QByteArray>("icerik");
    QTest::newRow("geçersiz JSON") << QByteArray(R"({"A": {)");
    QTest::newRow("nesne değil") << QByteArray(R"(["A"])");
    QTest::newRow("boş") << QByteArray();
  }
  void bozukDosya() {
    QFETCH(QByteArray, icerik);
    IlIlce::dosyaYoluAyarla(dosya("bozuk.json", icerik));
    QVERIFY(hataVerir(IlIlce::iller()));
    // Nothing was kept: once the file is sound the next call reads it.
    dosya("bozuk.json", R"({"Ankara":{}})");
    // The path was not set again in between, so a remembered failure would show here.
    QCOMPARE(bekle(IlIlce::iller()), QStringList{"Ankara"});
  }

  void eksikDosya() {
    // Setting a path to an absent file raises nothing by itself; the error comes from the first
    // lookup.
    IlIlce::dosyaYoluAyarla(dizin.filePath(QStringLiteral("yok.json")));
    QVERIFY(hataVerir(IlIlce::ilceler(QStringLiteral("Ankara"))));
    dosya("yok.json", R"({"Ankara":{"Çankaya":[]}})");
    QCOMPARE(bekle(IlIlce::ilceler(QStringLiteral("Ankara"))), QStringList{"Çankaya"});
  }

  void bozukKayitlar() {
    // A damaged entry spoils only its own lookup: "A" is still listed as a province, and "D" still
    // gives its sorted list beside the broken "C". A name that exists with the wrong kind of value
    // throws, while an unknown name gives an empty list.
    IlIlce::dosyaYoluAyarla(dosya("kayit.json", R"({"A":1,"B":{"C":"liste değil","D":["d2","d1"]}})"));
    QCOMPARE(bekle(IlIlce::iller()), (QStringList{"A", "B"}));
    QVERIFY(hataVerir(IlIlce::ilceler(QStringLiteral("A"))));
    QVERIFY(hataVerir(IlIlce::mahalleler(QStringLiteral("B"), QStringLiteral("C"))));
    QCOMPARE(bekle(IlIlce::mahalleler(QStringLiteral("B"), QStringLiteral("D"))), (QStringList{"d1", "d2"}));
  }
};

QTEST_GUILESS_MAIN(IlIlceTesti)
#include "tst_il_ilce.moc"
