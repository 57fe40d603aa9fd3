// The pool page's rules without a screen: package kind against platform key,
// the feature switches and the shortcut strip, column order, filters and
// counters, the courier groups, and the reserved-package reminders.
#include <QTest>

#include "havuz/havuz_kurallari.h"
#include "havuz/rezerve.h"
#include "json_degeri.h"
#include "servis/bildirim.h"
#include "veri/paketler_islem.h"

using destek::j;

namespace {

// Builds a package from raw JSON text. The courier fills both of the last two constructor
// arguments; left out, the package has none.
HavuzPaketi kuralPaketi(const QString &id, const char *ham, std::optional<QString> kurye = std::nullopt) {
  return HavuzPaketi(id, hamKayit(j(ham)), kurye, kurye);
}

// Reduces a list to its ids in order, so one comparison checks which packages are there and how
// they are sorted.
QStringList kuralKimlikleri(const QList<HavuzPaketi> &l) {
  QStringList s;
  for (const auto &p : l) s << p.id;
  return s;
}

}  // namespace

// The rules are called directly with hand-made packages. Thresholds, clock and reminder memory are
// shared by the whole program, so each test that depends on them sets its own values or uses fresh
// ids.
class TstHavuzKurallari : public QObject {
  Q_OBJECT
  QStringList bildirimler_;

 private Q_SLOTS:
  void initTestCase() {
    // Notifications are collected in the list instead of being shown on the desktop. The second
    // function answers true, so showing them is not held back.
    Bildirim::gostericiAyarla(
        [this](quint32, const QString &baslik, const QString &metin) {
          bildirimler_ << baslik + QStringLiteral(": ") + metin;
          return true;
        },
        [] { return true; });
  }
  // An empty function takes away the fixed clock that hatirlatma() sets, so it does not reach the
  // next test.
  void cleanup() { Paketler::saatAyarla({}); }

  // The kind is found anywhere in the text, with getir before trendyol, while the key looks at the
  // start. "Trendyol Getir" is therefore of kind getir with key trendyol, and "Hızlı Trendyol" has
  // a kind but no key. Letter case does not matter.
  void turVeAnahtar_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("anahtar");
    QTest::newRow("bos") << QString() << QStringLiteral("dukkan") << QString();
    QTest::newRow("getir-trendyol") << QStringLiteral("Trendyol Getir") << QStringLiteral("getir")
                                    << QStringLiteral("trendyol");
    QTest::newRow("ortada-trendyol") << QStringLiteral("Hızlı Trendyol") << QStringLiteral("trendyol")
                                     << QString();
    QTest::newRow("yemeksepeti-getir")
        << QStringLiteral("YemekSepeti Getir") << QStringLiteral("getir") << QStringLiteral("yemeksepeti");
    QTest::newRow("migros") << QStringLiteral("MIGROS Yemek") << QStringLiteral("migros")
                            << QStringLiteral("migros");
    QTest::newRow("telefon") << QStringLiteral("Telefon") << QStringLiteral("dukkan") << QString();
  }
  // The column kind and the rejection key differ on purpose.
  void turVeAnahtar() {
    QFETCH(QString, platform);
    QTEST(havuz::paketTuru(platform), "tur");
    QTEST(havuz::platformAnahtari(platform), "anahtar");
  }

  void ozellik_data() {
    QTest::addColumn<QString>("harita");  // "yok": no map
    QTest::addColumn<bool>("kAta");
    QTest::addColumn<QStringList>("serit");
    QTest::newRow("harita-yok") << QStringLiteral("yok") << true << QStringList{};
    QTest::newRow("bos-harita") << QStringLiteral("{}") << true << QStringList{};
    // ks_paketler is true and still left out, as it stands for this page. masalar comes before
    // stok although the object names stok first.
    QTest::newRow("yanlis")
        << QStringLiteral(R"({"kAta": false, "ks_stok": true, "ks_paketler": true, "ks_masalar": true})")
        << false << QStringList{"masalar", "stok"};
    // The texts "false" and "true" and the number 1 are not booleans: the first does not switch
    // off, the others do not put a shortcut on the strip.
    QTest::newRow("metin") << QStringLiteral(R"({"kAta": "false", "ks_stok": "true", "ks_mutfak": 1})")
                           << true << QStringList{};
  }
  // Off only by exactly false; the strip needs exactly true and never shows this page.
  void ozellik() {
    QFETCH(QString, harita);
    // No map at all and an empty map are different inputs with the same result, so both are tried.
    std::optional<Json> o;
    if (harita != QLatin1String("yok")) o = j(harita.toUtf8().constData());
    QTEST(havuz::ozellikAcik(o, "kAta"), "kAta");
    // No row names kSil, so this holds the rule that an absent switch is on.
    QVERIFY(havuz::ozellikAcik(o, "kSil"));
    QStringList serit;
    for (const auto &k : havuz::kisayolSeridi(o)) serit << k.sayfa;
    QTEST(serit, "serit");
    // Pins the catalogue's size; adding or removing a shortcut means changing this number too.
    QCOMPARE(havuz::kisayolKatalogu().size(), 13);
  }

  // Order by creation or ready time (ties by id), pending moves, foreign
  // packages once, kind and overdue filters with their counters.
  void sutunlar() {
    // The thresholds are shared by the program, so the defaults are put back before anything is
    // counted as overdue.
    gecikme::gecikmeEsikleriniAyarla(nullptr);
    const qint64 dk = 60000;
    const qint64 simdi = 100 * dk;
    // Now is 6000000 ms. a and b were created at that moment, c at 0. h2 became ready at 5940000;
    // h1 has ready time 0 and falls back on its creation, also 5940000, which makes the two a tie.
    QList<HavuzPaketi> kendi{
        kuralPaketi("b", R"({"durum":"hazirlaniyor","zaman":6000000})"),
        kuralPaketi("a", R"({"durum":"hazirlaniyor","zaman":6000000,"platform":"Getir"})"),
        kuralPaketi("c", R"({"durum":"hazirlaniyor","zaman":0})"),
        kuralPaketi("h2", R"({"durum":"hazir","zaman":1,"hazirZamani":5940000,"platform":"Trendyol"})"),
        kuralPaketi("h1", R"({"durum":"hazir","zaman":5940000,"hazirZamani":0})"),
        kuralPaketi("m", R"({"durum":"hazirlaniyor","zaman":1000})")};
    // The foreign a has the id of an own package and is dropped; only y is added.
    QList<HavuzPaketi> yabanci{kuralPaketi("a", R"({"durum":"hazir","zaman":1,"_yabanci":{}})"),
                               kuralPaketi("y", R"({"durum":"hazir","zaman":1,"_yabanci":{}})")};
    // m is on its way to the ready column with 5950000 as its ready time. The move of an id that
    // no package has changes nothing.
    QHash<QString, havuz::BekleyenTasima> bekleyen{{"m", {true, 5950000}}, {"yok", {false, 1}}};
    auto s = havuz::sutunlar(kendi, yabanci, bekleyen, {}, {}, simdi);
    QCOMPARE(kuralKimlikleri(s.havuz.suzulmus), (QStringList{"c", "a", "b"}));
    // Sorted by time: y at 1, h1 and h2 both at 5940000 and so by id, then m at 5950000 from its
    // pending move.
    QCOMPARE(kuralKimlikleri(s.hazir.suzulmus), (QStringList{"y", "h1", "h2", "m"}));
    // Only c has waited, for 100 minutes; a and b are new.
    QCOMPARE(s.havuz.geciken, 1);
    QCOMPARE(s.hazir.geciken, 1);  // the foreign one, from its creation
    havuz::SutunFiltresi getir{false, {"getir"}};
    havuz::SutunFiltresi geciken{true, {}};
    s = havuz::sutunlar(kendi, yabanci, bekleyen, getir, geciken, simdi);
    QCOMPARE(kuralKimlikleri(s.havuz.suzulmus), (QStringList{"a"}));
    QCOMPARE(kuralKimlikleri(s.hazir.suzulmus), (QStringList{"y"}));
    // Both conditions must hold at once, the kind and being overdue.
    havuz::SutunFiltresi dukkanGeciken{true, {"dukkan"}};
    s = havuz::sutunlar(kendi, {}, {}, {false, {"migros", "trendyol"}}, dukkanGeciken, simdi);
    QCOMPARE(s.havuz.suzulmus.size(), 0);
    // Without the pending move m is back in the pool column, which makes four. The full list is
    // kept beside the filtered one, which is empty here because the column holds only dukkan and
    // getir packages.
    QCOMPARE(s.havuz.tum.size(), 4);
    QCOMPARE(s.hazir.geciken, 0);
    QCOMPARE(s.hazir.suzulmus.size(), 0);
  }

  // Groups of two or more packages of one courier, in order of first appearance.
  void gruplar() {
    // A has packages 1 and 4, C has 5 and 6. B has a single one and 3 has no courier, so neither
    // makes a group.
    QList<HavuzPaketi> hazir{kuralPaketi("1", "{}", QStringLiteral("A")),
                             kuralPaketi("2", "{}", QStringLiteral("B")),
                             kuralPaketi("3", "{}"),
                             kuralPaketi("4", "{}", QStringLiteral("A")),
                             kuralPaketi("5", "{}", QStringLiteral("C")),
                             kuralPaketi("6", "{}", QStringLiteral("C"))};
    const auto g = havuz::kuryeGruplari(hazir);
    QCOMPARE(g.size(), 2);
    QCOMPARE(g[0].first, QStringLiteral("A"));
    QCOMPARE(kuralKimlikleri(g[0].second), (QStringList{"1", "4"}));
    QCOMPARE(g[1].first, QStringLiteral("C"));
  }

  void hatirlatma_data() {
    QTest::addColumn<qint64>("kalanMs");
    QTest::addColumn<QStringList>("metinler");
    const QString m30 = QStringLiteral("Adisyon A-%1 için çıkış vaktine 30 dakika kaldı!");
    // Remaining time is rounded up to whole minutes: 29 min 10 s reads as 30 and reminds, while 30
    // min 1 s reads as 31 and does not.
    QTest::newRow("29dk10sn") << qint64(29 * 60000 + 10000) << QStringList{m30};
    QTest::newRow("30dk1sn") << qint64(30 * 60000 + 1000) << QStringList{};
    // Two minutes before the exit two thresholds are reached together, so the same sentence comes
    // twice.
    QTest::newRow("2dk") << qint64(2 * 60000)
                         << QStringList{QStringLiteral("Adisyon A-%1 için çıkış vaktine 2 dakika kaldı!"),
                                        QStringLiteral("Adisyon A-%1 için çıkış vaktine 2 dakika kaldı!")};
    QTest::newRow("gecmis") << qint64(-1000) << QStringList{};
  }
  // Each package, exit time and threshold once for the whole run: the same
  // list twice reminds only the first time.
  void hatirlatma() {
    QFETCH(qint64, kalanMs);
    QFETCH(QStringList, metinler);
    // Counts on over the data rows and gives each its own package id and bill number, so the
    // memory of one row cannot silence another.
    static int sira = 0;
    const QString no = QString::number(++sira);
    const qint64 simdi = 1'800'000'000'000;
    Paketler::saatAyarla([simdi] { return simdi; });
    Json h = Json::object();
    h["adisyonNo"] = json::ss(QStringLiteral("A-") + no);
    h["rezerveZamani"] = simdi + kalanMs;
    // The second package is one minute from its exit, but its time is a text and not a number, so
    // it reminds of nothing.
    const QList<RezervePaketi> l{
        RezervePaketi(QStringLiteral("r") + no, hamKayit(h)),
        RezervePaketi(QStringLiteral("x"), hamKayit(j(R"({"rezerveZamani":"1800000060000"})")))};
    for (auto &m : metinler) m = m.arg(no);
    bildirimler_.clear();
    QCOMPARE(rezerve::rezerveHatirlat(l), metinler);
    QStringList beklenen;
    for (const auto &m : metinler) beklenen << QStringLiteral("Rezerve Paket Hatırlatıcı: ") + m;
    // The messages are returned at once, while the notifications may arrive later through the
    // event loop.
    QTRY_COMPARE(bildirimler_, beklenen);
    QCOMPARE(rezerve::rezerveHatirlat(l), QStringList{});
  }
};

QTEST_MAIN(TstHavuzKurallari)
#include "tst_havuz_kurallari.moc"
