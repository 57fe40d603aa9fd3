// The page catalogue, the page visibility rules, the headquarters menu rules
// and the pager plan: tables of cases.
#include <QSignalSpy>
#include <QtTest>

#include "ekranlar/merkez_menusu.h"
#include "ekranlar/sayfa_gorunurlugu.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"

// Has to stand at global scope, outside the unnamed namespace. The data tables still pass pages as
// int, which leaves -1 free to mean "no page".
Q_DECLARE_METATYPE(Sayfa)

namespace {

// The most permissive input: each path is allowed and each section open. The rows take away or add
// one thing at a time, so a changed result has one cause.
GorunurlukGirdisi tamGirdi() {
  GorunurlukGirdisi g;
  g.yolIzinli = [](const QString &) { return true; };
  g.bolumAcik = [](const QString &) { return true; };
  return g;
}

// Turns pages into their titles, the form in which the visibility table lists them and a failed
// check prints them.
QStringList basliklar(const QList<Sayfa> &l) {
  QStringList s;
  for (Sayfa x : l) s << baslik(x);
  return s;
}

}  // namespace

// Most of the tests call functions that get their whole input as arguments. The page tests use the
// global current page instead, and each sets its own starting page first, so they do not depend on
// the order of the runs.
class TstKatalog : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // A path need not resemble the page's name in the code: "ortak-havuz" leads to firmalar and
  // "paketler" to havuz. The "ad" rows check that those names are not taken as paths, and the rows
  // after them that a path must match exactly, down to a final slash, a query, a fragment, case
  // and a leading space.
  void webYolu_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<int>("sayfa");  // -1: no page
    QTest::newRow("ozet") << "/panel" << int(Sayfa::ozet);
    QTest::newRow("havuz") << "/panel/paketler" << int(Sayfa::havuz);
    QTest::newRow("firmalar") << "/panel/ortak-havuz" << int(Sayfa::firmalar);
    QTest::newRow("mesai") << "/panel/mesai-plani" << int(Sayfa::mesaiPlani);
    QTest::newRow("ilanlar") << "/panel/paket-ilanlari" << int(Sayfa::paketIlanlari);
    QTest::newRow("hesabim") << "/panel/hesabim" << int(Sayfa::hesabim);
    QTest::newRow("kuryeler") << "/panel/kuryeler" << int(Sayfa::kuryeler);
    QTest::newRow("ad ozet") << "/panel/ozet" << -1;
    QTest::newRow("ad havuz") << "/panel/havuz" << -1;
    QTest::newRow("ad mesai") << "/panel/mesaiPlani" << -1;
    QTest::newRow("ad ilanlar") << "/panel/paketIlanlari" << -1;
    QTest::newRow("ad firmalar") << "/panel/firmalar" << -1;
    QTest::newRow("bolu sonu") << "/panel/stok/" << -1;
    QTest::newRow("sorgu") << "/panel/stok?a=1" << -1;
    QTest::newRow("parca") << "/panel/stok#x" << -1;
    QTest::newRow("buyuk harf") << "/panel/Stok" << -1;
    QTest::newRow("bosluk") << " /panel/stok" << -1;
  }
  void webYolu() {
    QFETCH(QString, yol);
    QFETCH(int, sayfa);
    auto &d = panel::panelSayfasi();
    // Start from a page that no row goes to, so a match is always a change.
    d.ayarla(Sayfa::izinler);
    // The spy is made after the starting page is set, so that first change is not counted.
    QSignalSpy spy(&d, &Gozlenen::degisti);
    panel::webYoluylaGit(yol);
    if (sayfa < 0) {
      // An unknown path leaves the present page alone and sends no signal; there is no fallback
      // page.
      QCOMPARE(spy.count(), 0);
      QCOMPARE(d.deger(), Sayfa::izinler);
    } else {
      QCOMPARE(spy.count(), 1);
      QCOMPARE(int(d.deger()), sayfa);
      // The mapping must also hold backwards: the page reached gives the very path that led to it.
      QCOMPARE(panel::webYolu(Sayfa(sayfa)), yol);
    }
  }

  // Both ways to the same page, by path and by value, must send no signal. Listeners can rely on a
  // signal meaning a real change.
  void ayniSayfayaGitmekSessiz() {
    auto &d = panel::panelSayfasi();
    d.ayarla(Sayfa::stok);
    QSignalSpy spy(&d, &Gozlenen::degisti);
    panel::webYoluylaGit(QStringLiteral("/panel/stok"));
    d.ayarla(Sayfa::stok);
    QCOMPARE(spy.count(), 0);
  }

  void yollarTekil() {
    QSet<QString> g;
    for (Sayfa s : panel::tumSayfalar()) g.insert(panel::webYolu(s));
    // A set drops duplicates, so two pages sharing one path would make it smaller than the number
    // of pages.
    QCOMPARE(g.size(), panel::sayfaSayisi);
    QCOMPARE(metinBicimi(Sayfa::ozet), QStringLiteral("Sayfa.ozet"));
    QCOMPARE(baslik(Sayfa::hesabim), QStringLiteral("🔑 Hesabım"));
  }

  void panelBolumleri() {
    const auto l = panel::panelBolumleri();
    // The number is fixed, so adding or removing a section means changing it here. The four paths
    // checked below are pages that exist but are left out of this list.
    QCOMPARE(l.size(), 26);
    QCOMPARE(l.first(), (panel::PanelBolumu{QStringLiteral("Özet"), QStringLiteral("/panel")}));
    QCOMPARE(l.last(),
             (panel::PanelBolumu{QStringLiteral("Hareketler"), QStringLiteral("/panel/hareketler")}));
    for (const auto &b : l) {
      QVERIFY(b.yol != QLatin1String("/panel/paket-ilanlari"));
      QVERIFY(b.yol != QLatin1String("/panel/izinler"));
      QVERIFY(b.yol != QLatin1String("/panel/merkezden"));
      QVERIFY(b.yol != QLatin1String("/panel/hesabim"));
    }
  }

  // The first column is only a keyword, which gorunurluk turns into a change of the open input.
  // The titles are samples: a page in neither list is not checked.
  void gorunurluk_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QStringList>("gizli");    // titles that must be hidden
    QTest::addColumn<QStringList>("gorunur");  // titles that must be visible
    // Even with everything open, "Havuzlar" stays hidden until its path is among the extra ones,
    // as the row "havuzlar eki" shows.
    QTest::newRow("hepsi acik") << "" << QStringList{"Paket ilanları", "Havuzlar"}
                                << QStringList{"Özet",     "Siparişler", "Mutfak",  "Masalar",   "Kuryeler",
                                               "Firmalar", "Siteniz",    "İzinler", "Merkezden", "🔑 Hesabım"};
    QTest::newRow("kuryesiz") << "kurye" << QStringList{"Kuryeler", "Havuz", "Dağıtım"}
                              << QStringList{"Rezerve", "Firmalar"};
    // Closing the orders section takes the kitchen with it, whereas "pos_platform" below closes
    // only the path of the orders page and leaves the kitchen visible.
    QTest::newRow("siparis kapali") << "siparisler" << QStringList{"Siparişler", "Mutfak"}
                                    << QStringList{"Masalar"};
    QTest::newRow("masa kapali") << "masa" << QStringList{"Masalar"} << QStringList{"Siparişler", "Mutfak"};
    QTest::newRow("pos_platform") << "pos_platform" << QStringList{"Masalar", "Siparişler"}
                                  << QStringList{"Mutfak"};
    QTest::newRow("pos") << "pos" << QStringList{"Masalar"} << QStringList{"Siparişler", "Mutfak"};
    QTest::newRow("havuzlar eki") << "ekler" << QStringList{} << QStringList{"Havuzlar"};
    QTest::newRow("profil gizli") << "gizli" << QStringList{"Stok", "Geçmiş"} << QStringList{"Muhasebe"};
    QTest::newRow("merkez kapatti") << "merkez" << QStringList{"Muhasebe"} << QStringList{"Stok"};
    // With no section open, the pages tied to a section disappear and those listed as visible
    // remain, since they do not depend on one.
    QTest::newRow("bolumler yuklenmedi")
        << "bolumsuz"
        << QStringList{"Araçlar",  "Makineler", "Kiralama",   "Siparişler", "Mutfak",  "Masalar",
                       "WhatsApp", "Ürünler",   "Çalışanlar", "Stok",       "Muhasebe"}
        << QStringList{"Özet", "Firmalar", "Siteniz", "Geçmiş", "Rezerve", "Asistan", "Ayarlar"};
    QTest::newRow("yalniz ozet izinli")
        << "yalnizOzet" << QStringList{"Siparişler", "Firmalar", "Ayarlar", "Geçmiş"} << QStringList{"Özet"};
  }
  void gorunurluk() {
    QFETCH(QString, durum);
    QFETCH(QStringList, gizli);
    QFETCH(QStringList, gorunur);
    GorunurlukGirdisi g = tamGirdi();
    if (durum == "kurye") g.kuryeAcik = false;
    if (durum == "siparisler" || durum == "masa") {
      // The copy is captured by value because the function stored in g is called after this block
      // has ended.
      const QString kapali = durum;
      g.bolumAcik = [kapali](const QString &b) { return b != kapali; };
    }
    // Covers both "pos" and "pos_platform"; posKapaliYollar tells them apart and returns one path
    // or two.
    if (durum.startsWith("pos")) g.posKapali = sayfa_gorunurlugu::posKapaliYollar(durum);
    if (durum == "ekler") g.ekYollar = {"/panel/havuzlar"};
    if (durum == "gizli") g.gizliYollar = {"/panel/stok", "/panel/gecmis"};
    if (durum == "merkez") g.merkezKapali = {"/panel/muhasebe"};
    if (durum == "bolumsuz") g.bolumAcik = [](const QString &) { return false; };
    if (durum == "yalnizOzet") g.yolIzinli = [](const QString &y) { return y == "/panel"; };
    const QStringList l = basliklar(sayfa_gorunurlugu::gorunurSayfalar(g));
    for (const auto &b : gizli) QVERIFY2(!l.contains(b), qPrintable(b));
    for (const auto &b : gorunur) QVERIFY2(l.contains(b), qPrintable(b));
  }

  void posYollari() {
    QCOMPARE(sayfa_gorunurlugu::posKapaliYollar("pos").size(), 1);
    QCOMPARE(sayfa_gorunurlugu::posKapaliYollar("pos_platform").size(), 2);
    // An unknown mode closes nothing.
    QVERIFY(sayfa_gorunurlugu::posKapaliYollar("yok").isEmpty());
  }

  void ozelGirisler() {
    // The permissions page needs the first flag set and both others clear; each of the refused
    // cases differs from the accepted one in a single flag.
    QVERIFY(sayfa_gorunurlugu::izinlerGorunur(true, false, false));
    QVERIFY(!sayfa_gorunurlugu::izinlerGorunur(false, false, false));
    QVERIFY(!sayfa_gorunurlugu::izinlerGorunur(true, true, false));
    QVERIFY(!sayfa_gorunurlugu::izinlerGorunur(true, false, true));
    QVERIFY(sayfa_gorunurlugu::hesabimGorunur(true));
    QVERIFY(!sayfa_gorunurlugu::hesabimGorunur(false));
  }

  // Being hidden is not enough to be sent away. A page lost through permissions or closed by the
  // headquarters moves the user to the summary, but one hidden by a closed section or by missing
  // couriers keeps the user where they are.
  void yonlendirme_data() {
    QTest::addColumn<int>("gecerli");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<int>("hedef");  // -1: stays
    QTest::newRow("hak kaybi ilk gorunure") << int(Sayfa::stok) << "yalnizOzet" << int(Sayfa::ozet);
    QTest::newRow("merkez kapatti ozete") << int(Sayfa::muhasebe) << "merkez" << int(Sayfa::ozet);
    QTest::newRow("bolum kapali kalir") << int(Sayfa::masalar) << "masa" << -1;
    QTest::newRow("kuryesiz kalir") << int(Sayfa::kuryeler) << "kurye" << -1;
    QTest::newRow("gorunur kalir") << int(Sayfa::ayarlar) << "" << -1;
    QTest::newRow("ozette kalir") << int(Sayfa::ozet) << "yalnizOzet" << -1;
  }
  void yonlendirme() {
    QFETCH(int, gecerli);
    QFETCH(QString, durum);
    QFETCH(int, hedef);
    GorunurlukGirdisi g = tamGirdi();
    if (durum == "yalnizOzet") g.yolIzinli = [](const QString &y) { return y == "/panel"; };
    if (durum == "merkez") g.merkezKapali = {"/panel/muhasebe"};
    if (durum == "masa") g.bolumAcik = [](const QString &b) { return b != "masa"; };
    if (durum == "kurye") g.kuryeAcik = false;
    // The list of visible pages alone cannot decide this: stok under "yalnizOzet" and masalar
    // under "masa" are both absent from it, yet only the first moves. The input is passed too, to
    // give the reason.
    const auto y = sayfa_gorunurlugu::yonlendirme(Sayfa(gecerli), sayfa_gorunurlugu::gorunurSayfalar(g), g);
    if (hedef < 0)
      QVERIFY(!y.has_value());
    else {
      QVERIFY(y.has_value());
      QCOMPARE(int(*y), hedef);
    }
  }

  void merkezMenusu_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("sayilar");  // subeler,bayiler,franchise,farkli
    QTest::addColumn<bool>("farkliVar");
    QTest::addColumn<bool>("sahipGirisleri");
    QTest::addColumn<QString>("rolSatiri");
    // A business that no node places counts as a branch, so three businesses without nodes give
    // 3,0,0,0.
    QTest::newRow("uc yerlesmemis") << R"({"rol":"sahip","isletmeler":[{"kod":"a"},{"kod":"b"},{"kod":"c"}]})"
                                    << "3,0,0,0" << false << true << "3 işletme";
    // The node places "c" as a dealer, so the branches fall from 3 to 2 and the dealers rise to 1.
    QTest::newRow("biri bayi")
        << R"({"rol":"sahip","isletmeler":[{"kod":"a"},{"kod":"b"},{"kod":"c"}],"dugumler":[{"tur":"isletme","iliski":"bayi","firma":"c"}]})"
        << "2,1,0,0" << false << true << "3 işletme";
    // The franchise flag wins over "bayi", so "a" counts once, as a franchise, and no longer as a
    // branch. The node without a firm still counts as "farkli", while the plain text and the group
    // node are passed over.
    QTest::newRow("franchise ve farkli")
        << R"({"rol":"genel_mudur","isletmeler":[{"kod":"a"}],"dugumler":[{"tur":"isletme","iliski":"bayi","franchise":true,"firma":"a"},{"tur":"isletme","iliski":"farkli"},"bozuk",{"tur":"grup","iliski":"sube"}]})"
        << "0,0,1,1" << true << false << "Genel müdür · 1 işletme";
    QTest::newRow("rolsuz") << R"({"isletmeler":[]})"
                            << "0,0,0,0" << false << false << "0 işletme";
    // A role without a known title is shown as it came; with no role at all, the line has only the
    // number of businesses.
    QTest::newRow("bilinmeyen rol") << R"({"rol":"kasiyer"})"
                                    << "0,0,0,0" << false << false << "kasiyer · 0 işletme";
    // An array in place of an object must give zeros and not fail.
    QTest::newRow("bozuk durum") << R"([1,2])"
                                 << "0,0,0,0" << false << false << "0 işletme";
  }
  void merkezMenusu() {
    QFETCH(QString, durum);
    QFETCH(QString, sayilar);
    QFETCH(bool, farkliVar);
    QFETCH(bool, sahipGirisleri);
    QFETCH(QString, rolSatiri);
    const Json d = Json::parse(durum.toStdString());
    const auto s = merkez_menusu::merkezSayilari(d);
    QCOMPARE(s.size(), 4);
    // Joined by name into a fixed order, so one comparison checks all four counts and a failure
    // prints them together.
    QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                 .arg(s["subeler"])
                 .arg(s["bayiler"])
                 .arg(s["franchise"])
                 .arg(s["farkli"]),
             sayilar);
    QStringList sekmeler;
    for (const auto &g : merkez_menusu::merkezSayfalari(d)) sekmeler << g.sekme;
    QCOMPARE(sekmeler.contains("farkli"), farkliVar);
    QCOMPARE(sekmeler.contains("menu"), sahipGirisleri);
    QCOMPARE(sekmeler.contains("odemeler"), sahipGirisleri);
    QCOMPARE(sekmeler.contains("ayar"), sahipGirisleri);
    QCOMPARE(sekmeler.first(), QStringLiteral("ozet"));
    QCOMPARE(merkez_menusu::rolSatiri(d), rolSatiri);
  }

  // A page holds 30 records and the page asked for counts from 0, while the text and the numbers
  // shown count from 1. One page or none gives no numbers; the asterisk marks the current page.
  void sayfalayici_data() {
    QTest::addColumn<int>("toplam");
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("ozet");
    QTest::addColumn<QString>("numaralar");  // 1-based, "…" for a gap
    QTest::newRow("bos") << 0 << 0 << ""
                         << "";
    QTest::newRow("30") << 30 << 0 << "30 kaydın 1–30 arası"
                        << "";
    QTest::newRow("31") << 31 << 0 << "31 kaydın 1–30 arası"
                        << "1*,2";
    // 200 records make 7 pages. Page 3 starts after 90 records, so it shows 91–120 and appears as
    // 4. The first, the last and the neighbours of the current page are listed, and a gap stands
    // even for a single page left out, here 2 and 6.
    QTest::newRow("200 s3") << 200 << 3 << "200 kaydın 91–120 arası"
                            << "1,…,3,4*,5,…,7";
    // 45 records have only 2 pages, so the request for page 5 is pulled back to the last one; a
    // negative page, as in the next row, becomes the first.
    QTest::newRow("45 s5") << 45 << 5 << "45 kaydın 31–45 arası"
                           << "1,2*";
    QTest::newRow("negatif") << 100 << -3 << "100 kaydın 1–30 arası"
                             << "1*,2,…,4";
  }
  void sayfalayici() {
    QFETCH(int, toplam);
    QFETCH(int, sayfa);
    QFETCH(QString, ozet);
    QFETCH(QString, numaralar);
    const auto p = SayfaDugmeleri::plan(toplam, sayfa);
    QCOMPARE(p.bos, toplam < 1);
    QCOMPARE(p.ozet, ozet);
    QStringList n;
    // A negative entry in the plan is a gap; the others are pages counted from 0.
    for (int x : p.numaralar)
      n << (x < 0 ? QStringLiteral("…") : QString::number(x + 1) + (x == p.gecerli ? "*" : ""));
    QCOMPARE(n.join(','), numaralar);
    if (p.oklar) {
      // Compared with the corrected page and not the one asked for: on the first page there is
      // nothing to go back to, even if a negative page was requested.
      QCOMPARE(p.oncekiAcik, p.gecerli >= 1);
    }
  }
};

QTEST_MAIN(TstKatalog)
#include "tst_katalog.moc"
