// The planner's tolerant readers of what it keeps of itself and of the load
// settings: a part that does not read leaves it and what follows as they were.
#include <QtTest>
#include <algorithm>

#include "mesai_plani/mesai_plani_arka.h"

namespace {

// A read set as text: "yok" when the part was not read, else its members
// sorted and joined by commas.
QString arkaKumeYazisi(const std::optional<QSet<QString>> &k) {
  // Keeps "not read" apart from "read and empty", which would otherwise both give an empty text.
  if (!k) return QStringLiteral("yok");
  // A QSet has no dependable order, so the members are sorted before joining; otherwise the
  // comparison could change from run to run.
  QStringList l(k->begin(), k->end());
  std::sort(l.begin(), l.end());
  return l.join(u',');
}

}  // namespace

class TstMesaiPlaniArka : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The parts are read in the order bilgi, sayfa, firma, ilce, and the first one that does not
  // read ends the reading. Earlier parts keep their values, later ones stay unread even if they
  // are well formed.
  void ekranKaydi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("bilgi");
    QTest::addColumn<int>("sayfa");  // -1: not read
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("ilce");
    QTest::newRow("bozuk metin") << "{bilgi"
                                 << "yok" << -1 << "yok"
                                 << "yok";
    QTest::newRow("map değil") << "[]"
                               << "yok" << -1 << "yok"
                               << "yok";
    // The "*" entry of "bilgi" is dropped, which leaves a and b.
    QTest::newRow("tam") << R"({"bilgi": ["a", "*", "b"], "sayfa": 2,
                               "filtre": {"firma": ["F1"], "ilce": ["Kadıköy", "Moda"]}})"
                         << "a,b" << 2 << "F1"
                         << "Kadıköy,Moda";
    // Missing is not the same as unreadable: without "bilgi" the set is empty and without "sayfa"
    // the page is 0. A missing "filtre" does leave both of its sets unread.
    QTest::newRow("boş kayıt") << "{}"
                               << "" << 0 << "yok"
                               << "yok";
    // The page 2 is valid but comes after the unreadable part, so it is not taken.
    QTest::newRow("bilgi okunmaz") << R"({"bilgi": "a", "sayfa": 2})"
                                   << "yok" << -1 << "yok"
                                   << "yok";
    QTest::newRow("sayfa okunmaz") << R"({"bilgi": ["a"], "sayfa": "2", "filtre": {"firma": ["F1"]}})"
                                   << "a" << -1 << "yok"
                                   << "yok";
    QTest::newRow("filtre map değil") << R"({"bilgi": ["a"], "sayfa": 1, "filtre": []})"
                                      << "a" << 1 << "yok"
                                      << "yok";
    // An unreadable "firma" also holds back the good "ilce" behind it. In the next row only "ilce"
    // fails and "firma" is kept.
    QTest::newRow("firma okunmaz") << R"({"filtre": {"firma": "F1", "ilce": ["Moda"]}})"
                                   << "" << 0 << "yok"
                                   << "yok";
    QTest::newRow("ilçe okunmaz") << R"({"filtre": {"firma": ["F1"], "ilce": 5}})"
                                  << "" << 0 << "F1"
                                  << "yok";
    // Null inside "filtre" counts as an empty set that was read, so both columns expect empty text
    // instead of "yok".
    QTest::newRow("sayı metin olur") << R"({"bilgi": [7], "filtre": {"firma": null, "ilce": null}})"
                                     << "7" << 0 << ""
                                     << "";
  }
  void ekranKaydi() {
    QFETCH(QString, metin);
    QFETCH(QString, bilgi);
    QFETCH(int, sayfa);
    QFETCH(QString, firma);
    QFETCH(QString, ilce);
    const mesai_plani_arka::EkranKaydi e = mesai_plani_arka::ekranKaydi(metin);
    QCOMPARE(arkaKumeYazisi(e.bilgi), bilgi);
    // -1 stands for a page that was not read, because 0 is a real page.
    QCOMPARE(e.sayfa.value_or(-1), sayfa);
    QCOMPARE(arkaKumeYazisi(e.firma), firma);
    QCOMPARE(arkaKumeYazisi(e.ilce), ilce);
  }

  // For text that does not read, the last three columns hold the defaults of an untouched
  // GosterKaydi: true, false, true.
  void gosterKaydi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("okunur");
    QTest::addColumn<bool>("mevcut");
    QTest::addColumn<bool>("gereken");
    QTest::addColumn<bool>("yogunluk");
    QTest::newRow("bozuk") << "{" << false << true << false << true;
    QTest::newRow("dizi") << "[true]" << false << true << false << true;
    QTest::newRow("boş: varsayılanlar") << "{}" << true << true << false << true;
    QTest::newRow("hepsi ters") << R"({"mevcut": false, "gereken": true, "yogunluk": false})" << true << false
                                << true << false;
    // Null leaves these two switches on, the same as a missing key; only false turns them off in
    // this table.
    QTest::newRow("null açık sayılır")
        << R"({"mevcut": null, "yogunluk": null})" << true << true << false << true;
  }
  void gosterKaydi() {
    QFETCH(QString, metin);
    QFETCH(bool, okunur);
    QFETCH(bool, mevcut);
    QFETCH(bool, gereken);
    QFETCH(bool, yogunluk);
    const std::optional<mesai_plani_arka::GosterKaydi> g = mesai_plani_arka::gosterKaydi(metin);
    QCOMPARE(g.has_value(), okunur);
    // Falling back to a default object lets unread rows go through the same checks. "{" and "{}"
    // then give equal switches and differ only in has_value().
    const mesai_plani_arka::GosterKaydi y = g.value_or(mesai_plani_arka::GosterKaydi{});
    QCOMPARE(y.mevcut, mevcut);
    QCOMPARE(y.gereken, gereken);
    QCOMPARE(y.yogunluk, yogunluk);
  }

  // The capacity is read as a number but the minimum as text, so 2 and "1" both arrive as strings.
  // Missing keys give 0.0 and "0", not an empty text.
  void yukAyari_data() {
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<double>("kapasite");
    QTest::addColumn<QString>("enAz");
    QTest::newRow("tam") << R"({"kapasite": 4, "enAz": 2})" << 4.0 << "2";
    QTest::newRow("kesirli") << R"({"kapasite": 2.5, "enAz": 1})" << 2.5 << "1";
    QTest::newRow("boş") << "{}" << 0.0 << "0";
    QTest::newRow("en az metin") << R"({"enAz": "1"})" << 0.0 << "1";
  }
  void yukAyari() {
    QFETCH(QString, ayar);
    QFETCH(double, kapasite);
    QFETCH(QString, enAz);
    const mesai_plani_arka::YukAyari a = mesai_plani_arka::yukAyari(Json::parse(ayar.toStdString()));
    QCOMPARE(a.kapasite, kapasite);
    QCOMPARE(a.enAz, enAz);
  }
};

QTEST_GUILESS_MAIN(TstMesaiPlaniArka)
#include "tst_mesai_plani_arka.moc"
