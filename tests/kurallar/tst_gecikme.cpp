// Delay levels, thresholds from the profile and the ready-package warnings.
#include <QTest>

#include "json_degeri.h"
#include "kurallar/gecikme.h"

using destek::j;

namespace {

// Builds a package from JSON text. Without a second argument it has no courier, the state in which
// a ready package can raise a warning.
HavuzPaketi gecikmePaketi(const char *ham, std::optional<QString> kurye = std::nullopt) {
  return HavuzPaketi(QStringLiteral("p1"), hamKayit(j(ham)), std::move(kurye));
}

// One minute in milliseconds, the unit of the times in the records.
constexpr qint64 dk = 60000;

}  // namespace

class TstGecikme : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The thresholds are shared by the whole process. Passing null brings back 15, 5 and 45; without
  // it the red threshold of 3 from kirmiziOnce would still hold in uyarilar.
  void cleanup() { gecikme::gecikmeEsikleriniAyarla(nullptr); }

  void esikler_data() {
    QTest::addColumn<QString>("ayar");
    QTest::addColumn<int>("havuz");
    QTest::addColumn<int>("hazir");
    QTest::addColumn<int>("kirmizi");
    QTest::newRow("yok") << QStringLiteral("null") << 15 << 5 << 45;
    // Fractions are cut toward zero: 7.9 gives 7, and -2.5 in the last row gives -2, where
    // rounding down would give -3.
    QTest::newRow("kesir") << QStringLiteral(R"({"hazir": 7.9})") << 15 << 7 << 45;
    QTest::newRow("kesir-8.9") << QStringLiteral(R"({"hazir": 8.9})") << 15 << 8 << 45;
    QTest::newRow("metin") << QStringLiteral(R"({"hazir": "7", "kirmizi": "60"})") << 15 << 5 << 45;
    // Zero and negative numbers are taken as they are; only a missing value or one that is not a
    // number falls back to the default.
    QTest::newRow("hepsi") << QStringLiteral(R"({"havuz": 20, "hazir": 0, "kirmizi": -3})") << 20 << 0 << -3;
    QTest::newRow("liste") << QStringLiteral("[1,2]") << 15 << 5 << 45;
    QTest::newRow("eksi-kesir") << QStringLiteral(R"({"havuz": -2.5})") << -2 << 5 << 45;
  }
  // A set of thresholds replaces all three; anything not a number is the default.
  void esikler() {
    QFETCH(QString, ayar);
    // All three are first set to 1, a value no row expects, so a threshold left over from the
    // earlier call would show up.
    gecikme::gecikmeEsikleriniAyarla(j(R"({"havuz": 1, "hazir": 1, "kirmizi": 1})"));
    gecikme::gecikmeEsikleriniAyarla(j(ayar.toUtf8().constData()));
    const auto e = gecikme::esikler();
    QTEST(e.havuz, "havuz");
    QTEST(e.hazir, "hazir");
    QTEST(e.kirmizi, "kirmizi");
  }

  void seviye_data() {
    QTest::addColumn<QString>("ham");
    QTest::addColumn<qint64>("simdi");
    QTest::addColumn<qint64>("dakika");
    QTest::addColumn<int>("seviye");
    // t equals the 6000000 in the records, so each row's offset from t is the waiting time itself.
    const qint64 t = 100 * dk;
    auto satir = [&](const char *ad, const char *ham, qint64 simdi, qint64 dakika, GecikmeSeviyesi s) {
      QTest::newRow(ad) << QString::fromUtf8(ham) << simdi << dakika << int(s);
    };
    const char *hazirlaniyor = R"({"durum": "hazirlaniyor", "zaman": 6000000})";
    // "zaman" is 0 here on purpose: counted from it, every ready row would be 100 minutes longer,
    // so the expected values show that a ready package counts from "hazirZamani".
    const char *hazir = R"({"durum": "hazir", "zaman": 0, "hazirZamani": 6000000})";
    satir("havuz-14", hazirlaniyor, t + 14 * dk + 59999, 14, GecikmeSeviyesi::yok);
    satir("havuz-15", hazirlaniyor, t + 15 * dk, 15, GecikmeSeviyesi::sari);
    satir("havuz-45", hazirlaniyor, t + 45 * dk, 45, GecikmeSeviyesi::kirmizi);
    satir("hazir-4:59", hazir, t + 5 * dk - 1000, 4, GecikmeSeviyesi::yok);
    satir("hazir-5", hazir, t + 5 * dk, 5, GecikmeSeviyesi::sari);
    satir("hazir-45", hazir, t + 45 * dk, 45, GecikmeSeviyesi::kirmizi);
    // A ready time of 0 counts as missing, and the wait is taken from "zaman" instead. The next
    // row shows the same for a ready time that is text.
    satir("hazir-zamansiz", R"({"durum": "hazir", "zaman": 6000000, "hazirZamani": 0})", t + 5 * dk, 5,
          GecikmeSeviyesi::sari);
    satir("hazir-metin-zaman", R"({"durum": "hazir", "zaman": 6000000, "hazirZamani": "x"})", t + 4 * dk, 4,
          GecikmeSeviyesi::yok);
    // With no time at all the count starts at 0, so t itself gives 100 minutes and red.
    satir("zamansiz", R"({"durum": "beklemede"})", t, 100, GecikmeSeviyesi::kirmizi);
    // A time ahead of the clock by less than a minute gives 0 because the division cuts toward
    // zero; a full minute gives -1. Neither has a level.
    satir("gelecek", hazirlaniyor, t - 59999, 0, GecikmeSeviyesi::yok);
    satir("gelecek-dakika", hazirlaniyor, t - 60000, -1, GecikmeSeviyesi::yok);
    // Five minutes would be yellow for a ready package, but an empty state does not count as
    // ready.
    satir("bos-durum", R"({"durum": "", "zaman": 6000000})", t + 5 * dk, 5, GecikmeSeviyesi::yok);
  }
  void seviye() {
    QFETCH(QString, ham);
    QFETCH(qint64, simdi);
    const auto p = gecikmePaketi(ham.toUtf8().constData());
    QTEST(gecikme::paketBeklemeDk(p, simdi), "dakika");
    QTEST(int(gecikme::paketGecikmeSeviyesi(p, simdi)), "seviye");
  }

  // A red threshold below the others turns a package red at once; the text form.
  void kirmiziOnce() {
    // Only red is given, so the other two go back to 15 and 5. Three minutes reach neither of
    // them, and the package is red all the same.
    gecikme::gecikmeEsikleriniAyarla(j(R"({"kirmizi": 3})"));
    const auto p = gecikmePaketi(R"({"durum": "hazirlaniyor", "zaman": 0})");
    QCOMPARE(gecikme::paketGecikmeSeviyesi(p, 3 * dk), GecikmeSeviyesi::kirmizi);
    QCOMPARE(gecikme::seviyeMetni(GecikmeSeviyesi::sari), QStringLiteral("GecikmeSeviyesi.sari"));
  }

  // Warnings: ready packages without a courier from the "hazir" threshold on.
  void uyarilar() {
    QList<HavuzPaketi> l;
    l << HavuzPaketi(QStringLiteral("a"),
                     hamKayit(j(R"({"durum": "hazir", "hazirZamani": 60000, "adisyonNo": "A-1"})")))
      << HavuzPaketi(QStringLiteral("b"), hamKayit(j(R"({"durum": "hazir", "hazirZamani": 60001})")))
      << HavuzPaketi(QStringLiteral("c"), hamKayit(j(R"({"durum": "hazir", "hazirZamani": 1})")),
                     QStringLiteral("5"))
      << HavuzPaketi(QStringLiteral("d"), hamKayit(j(R"({"durum": "hazirlaniyor", "zaman": 1})")))
      << HavuzPaketi(QStringLiteral("e"), hamKayit(j(R"({"durum": "hazir", "zaman": 0, "adisyonNo": ""})")));
    // At minute 6, "a" has waited exactly 5 minutes and is listed, while "b", ready one
    // millisecond later, has only 4 full minutes. "c" has a courier and "d" is not ready. "e" has
    // no ready time, so it counts 6 minutes from its "zaman" of 0, and its empty number reads
    // "Adisyon yok".
    const auto u = gecikme::paketGecikmeleri(l, 6 * dk);
    QCOMPARE(u.size(), 2);
    QCOMPARE(u[0].anahtar, QStringLiteral("hazir-a"));
    QCOMPARE(u[0].metin, QStringLiteral("Adisyon A-1: hazırda 5 dk'dır bekliyor"));
    QCOMPARE(u[1].metin, QStringLiteral("Adisyon yok: hazırda 6 dk'dır bekliyor"));
  }
};

QTEST_MAIN(TstGecikme)
#include "tst_gecikme.moc"
