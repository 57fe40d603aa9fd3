// The home page's panels: the business dashboard with its cards, pills and
// layout by width, the hourly chart's plan, the tax calendar and the
// courier-firm summary, against the stand-in.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kurye_firmasi_ozeti.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"

using namespace destek;
namespace kg = kasa_gosterge::detail;

namespace {

// The dashboard record of an answer written as JSON.
kasa_kayitlari::Gosterge ozetKaydi(const QString &ozet) {
  // Rows are written as backend JSON and pass through gostergeOku, so the functions under test get
  // records with the reader's own defaults and conversions, such as a count given as the text "2".
  return kasa_kayitlari::gostergeOku(Json::parse(ozet.toStdString()));
}
// The hours of the chart of a "saatlik" list.
QList<kasa_kayitlari::GostergeSaati> saatler(const QString &saatlik) {
  // The reader takes a whole answer, so the bare list is wrapped under "saatlik" and only the
  // hours are taken from the record.
  return kasa_kayitlari::gostergeOku(Json{{"saatlik", Json::parse(saatlik.toStdString())}}).saatlik;
}

// The expected texts are worked out from these numbers: 1000 against 800 gives %25, 1000 over 3
// sales gives a basket of 333, and payments of 400 and 1500 against a turnover of 1000 give the
// bars 0.4 and 1.0. Changing a value here means changing gostergeIcerigi too.
Json gosterge() {
  return j(
      R"({"ciro": 1000, "adet": 3, "gecenAyniSaat": 800, "gecenAdet": "4", "bekleyen": 2, "hazirlanan": 1,
               "havuzda": 1, "stokAzalan": 0, "masa": {"dolu": 3, "toplam": 10},
               "enCok": [{"ad": "Çay", "adet": 12}, {"ad": "Simit", "adet": 2.5}], "enCokBugun": false,
               "odemeTurleri": [{"tur": "Nakit", "tutar": 400}, {"tur": "Kart", "tutar": 1500}],
               "saatlik": [{"s": 9, "bu": 100, "gecen": 50}], "saat": 14,
               "sonSiparisler": [{"saat": "13:05", "kaynak": "api", "durum": "bekliyor", "toplam": 99.5},
                                 {"saat": "12:00", "kaynak": "site", "masa": 5, "durum": "iade", "toplam": 10}],
               "stokListe": [{"ad": "Un", "miktar": 0, "birim": "kg", "kritik": 5},
                             {"ad": "Süt", "miktar": 2.5, "birim": "lt", "kritik": 4}]})");
}

// Two of the three couriers are on duty, because the text "true" does not count as true, and only
// the first has a firm. The second shortage has no firm name, which brings out the fallback
// "İşletme".
Json kuryeOzeti() {
  return j(R"({"kuryeler": [{"mesaide": true, "firmalar": ["A"]}, {"mesaide": true, "firmalar": []},
                            {"mesaide": "true"}],
               "bostaKurye": 1, "bugun": {"teslim": 14, "firma": 3}, "istekler": [1, 2], "mesaiIstekleri": 0,
               "eksikler": [{"firmaAd": "Dükkan", "eksik": 1}, {"eksik": 2}], "alacak": 1250.5})");
}

// The tax rows cover 0, 1, 5 and 31 days left, one count given as text and one date that is not a
// date. The two summaries come from the helpers above, so a test can take the same answer and
// change a single field.
Json kasaGostergeSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
                 "rpc": {"vergi_takvimi": {"cevap": [
                   {"ad": "KDV", "tarih": "2025-03-17", "kalan": 0},
                   {"ad": "Muhtasar", "tarih": "2025-03-18", "kalan": "1"},
                   {"ad": "Damga", "tarih": "26 Mart", "kalan": 5},
                   {"ad": "Geçici", "tarih": "2025-04-17", "kalan": 31}]}}})");
  s["rpc"]["isletme_gostergesi"] = {{"cevap", gosterge()}};
  s["rpc"]["kurye_firmasi_durumu"] = {{"cevap", kuryeOzeti()}};
  return s;
}

// Reads the cards through their dynamic properties instead of their labels and returns
// "etiket=deger|alt" in child order. The expected lists therefore fix the order of the cards as
// well.
QStringList kartlar(QWidget *w, const char *ad) {
  QStringList l;
  for (auto *k : w->findChildren<QWidget *>(QLatin1String(ad)))
    l << k->property("etiket").toString() + QLatin1Char('=') + k->property("deger").toString() +
             QLatin1Char('|') + k->property("alt").toString();
  return l;
}

}  // namespace

// Tests the pure functions of kg with records read from JSON, and the widgets at set sizes with
// the answers of the backend in ortam. Widgets load by themselves after construction, so tests
// wait with bekleKosul or a QTRY macro for a loaded value or a named child before they look at the
// content. An answer for a widget's first load has to be set before the widget is built. The
// refresh interval, the tax clock, the TZ variable and the current page are shared by the whole
// process, so what a test changes there has to be put back.
class TstKasaGosterge : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(kasaGostergeSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() {
    // The interval is static and two tests shorten it to 50 ms. Putting it back here and not in
    // those tests also covers a failed check, which leaves the test function early.
    IsletmeGostergesi::yenilemeAyarla(60000);
    ortam.bitir();
  }

  void degisim_data() {
    QTest::addColumn<double>("ciro");
    QTest::addColumn<double>("gecen");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("dusus");
    // The change is measured against last week: (150 - 200) / 200 is a quarter down. The arrow
    // carries the direction and the number has no sign.
    QTest::newRow("drop") << 150.0 << 200.0 << "▼ %25 geçen haftanın bu saatine göre" << true;
    QTest::newRow("rise") << 100.0 << 80.0 << "▲ %25 geçen haftanın bu saatine göre" << false;
    // No change counts as a rise of %0, so dusus stays false.
    QTest::newRow("equal") << 50.0 << 50.0 << "▲ %0 geçen haftanın bu saatine göre" << false;
    // The change is exactly 0.5 percent, which is shown as 1.
    QTest::newRow("half rounds away") << 100.5 << 100.0 << "▲ %1 geçen haftanın bu saatine göre" << false;
    // A comparison of zero cannot be divided by, so a fixed sentence takes the place of the
    // percentage; the next row shows the same for a negative one.
    QTest::newRow("no comparison") << 500.0 << 0.0 << "geçen hafta bu saatte satış yok" << false;
    QTest::newRow("negative comparison") << 500.0 << -3.0 << "geçen hafta bu saatte satış yok" << false;
  }
  void degisim() {
    QFETCH(double, ciro);
    QFETCH(double, gecen);
    QFETCH(QString, metin);
    QFETCH(bool, dusus);
    const auto d = kg::degisim(ciro, gecen);
    QCOMPARE(d.metin, metin);
    QCOMPARE(d.dusus, dusus);
  }

  // The profile picks the card: a restaurant with tables gets the tables, the shelf shops market
  // and eczane get the low stock, and the others get the waiting work, which is bekleyen plus
  // hazirlanan.
  void dorduncuKart_data() {
    QTest::addColumn<QString>("profil");
    QTest::addColumn<QString>("ozet");
    QTest::addColumn<QString>("kart");  // etiket=deger|alt|yol
    QTest::addColumn<int>("rol");       // -1: default colour
    const QString ozet =
        R"({"masa": {"dolu": 3, "toplam": 10}, "stokAzalan": 2, "bekleyen": 1, "hazirlanan": "2"})";
    QTest::newRow("restaurant tables") << "restoran" << ozet << "Dolu masa=3 / 10||/panel/masalar" << -1;
    // A restaurant whose table total is 0 falls back to the waiting work, as does one with no
    // "masa" at all in the next row. With nothing waiting the colour stays the default.
    QTest::newRow("restaurant without tables")
        << "restoran"
        << R"({"masa": {"toplam": 0}, "bekleyen": 0})"
        << "Bekleyen iş=0|0 onay · 0 hazırlanıyor|/panel/siparisler" << -1;
    // 1 waiting and 2 in preparation make 3, and a count above zero turns the card to the warning
    // colour.
    QTest::newRow("restaurant no masa")
        << "restoran"
        << R"({"bekleyen": 1, "hazirlanan": 2})"
        << "Bekleyen iş=3|1 onay · 2 hazırlanıyor|/panel/siparisler" << int(tema::Rol::uyari);
    // Two products are low, so the count takes the error colour; at zero, as in the next row, it
    // stays the default.
    QTest::newRow("shelf") << "market" << ozet << "Azalan stok=2|kritik seviyenin altında|/panel/stok"
                           << int(tema::Rol::hata);
    QTest::newRow("shelf none low") << "eczane"
                                    << R"({"stokAzalan": 0})"
                                    << "Azalan stok=0|kritik seviyenin altında|/panel/stok" << -1;
    // "hazirlanan" arrives as the text "2" and is still added as a number: 1 + 2 = 3.
    QTest::newRow("other") << "kuafor" << ozet << "Bekleyen iş=3|1 onay · 2 hazırlanıyor|/panel/siparisler"
                           << int(tema::Rol::uyari);
  }
  void dorduncuKart() {
    QFETCH(QString, profil);
    QFETCH(QString, ozet);
    QFETCH(QString, kart);
    QFETCH(int, rol);
    const auto k = kg::dorduncuKart(ozetKaydi(ozet), profil);
    QCOMPARE(k.etiket + QLatin1Char('=') + k.deger + QLatin1Char('|') + k.alt + QLatin1Char('|') + k.yol,
             kart);
    QCOMPARE(k.renk ? int(*k.renk) : -1, rol);
  }

  void haplar_data() {
    QTest::addColumn<QString>("ozet");
    QTest::addColumn<bool>("kurye");
    QTest::addColumn<QStringList>("haplar");
    // The order is fixed as orders, pool, stock, and each pill carries the page it leads to. The
    // pool count is text here and still counts.
    QTest::newRow("all") << R"({"bekleyen": 2, "havuzda": "3", "stokAzalan": 1})" << true
                         << QStringList{"2 sipariş onay bekliyor>/panel/siparisler",
                                        "3 paket havuzda>/panel/paketler",
                                        "1 ürün stokta azaldı>/panel/stok"};
    // Three parcels are in the pool, but with couriers off their pill is left out.
    QTest::newRow("couriers off") << R"({"havuzda": 3})" << false << QStringList{};
    QTest::newRow("none") << R"({"bekleyen": 0})" << true << QStringList{};
  }
  void haplar() {
    QFETCH(QString, ozet);
    QFETCH(bool, kurye);
    QFETCH(QStringList, haplar);
    QStringList l;
    for (const auto &h : kg::haplar(ozetKaydi(ozet), kurye)) l << h.metin + QLatin1Char('>') + h.yol;
    QCOMPARE(l, haplar);
  }

  void kasaIzgara_data() {
    QTest::addColumn<int>("sutun");
    QTest::addColumn<int>("kart");
    QTest::addColumn<int>("satir");
    // Rows are rounded up: five cards in two columns need three rows, and the sixth cell is filled
    // with a placeholder.
    QTest::newRow("five in two") << 2 << 5 << 3;
    QTest::newRow("six in four") << 4 << 6 << 2;
    QTest::newRow("four in four") << 4 << 4 << 1;
    QTest::newRow("six in one") << 1 << 6 << 6;
    // Without cards there is no row either, so no placeholder appears.
    QTest::newRow("none") << 2 << 0 << 0;
  }
  void kasaIzgara() {
    QFETCH(int, sutun);
    QFETCH(int, kart);
    QFETCH(int, satir);
    QList<QWidget *> l;
    for (int i = 0; i < kart; ++i) {
      auto *w = new QLabel(QString::number(i));
      w->setObjectName(QStringLiteral("k"));
      // The first card is made taller than the rest, so the height check below can tell a
      // stretched neighbour from one that kept its own height.
      w->setMinimumHeight(i == 0 ? 60 : 20);
      l << w;
    }
    std::unique_ptr<QWidget> g(kasa_gosterge::kasaIzgara(sutun, l));
    g->resize(600, 400);
    g->show();
    QCOMPARE(g->property("satir").toInt(), satir);
    const auto bos = g->findChildren<QWidget *>(QStringLiteral("bosHucre"));
    // Placeholders fill up the last row: six cards in four columns give 2 * 4 - 6 = 2 of them.
    QCOMPARE(bos.size(), satir * sutun - kart);
    // Geometry is settled by queued layout events, so they have to run before positions and sizes
    // are read.
    QCoreApplication::processEvents();
    // The checks compare the first two cards as neighbours in one row, which takes at least two
    // cards and two columns.
    if (kart > 1 && sutun > 1) {
      QCOMPARE(l[1]->width(), l[0]->width());    // equal cells
      QCOMPARE(l[1]->height(), l[0]->height());  // stretched to the row
      QCOMPARE(l[1]->x() - l[0]->x(), l[0]->width() + 12);
      // A placeholder must be as wide as a card; otherwise the cards of a short last row would not
      // line up with those above.
      if (!bos.isEmpty()) QCOMPARE(bos[0]->width(), l[0]->width());
    }
  }

  void grafikPlani_data() {
    QTest::addColumn<QString>("saatlik");
    QTest::addColumn<int>("saat");
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("son");
    QTest::addColumn<double>("tepe");
    QTest::addColumn<QStringList>("sutunlar");  // s:gecenOran/buOran:etiket
    // Without data the chart still spans 8 to 22 and the peak stays at 1, so ratios never divide
    // by zero.
    QTest::newRow("empty") << "[]" << 10 << 8 << 22 << 1.0 << QStringList{};
    QTest::newRow("zeros keep peak 1") << R"([{"s": 8, "bu": 0, "gecen": 0}, {"s": 9}])" << 10 << 8 << 22
                                       << 1.0 << QStringList{"8:0/0:8", "9:0/0:"};
    // The sale at 6 pulls the start from 8 down to 6. Hour 3 has no sale, so it neither widens the
    // range nor gets a column.
    QTest::newRow("early sale widens") << R"([{"s": 6, "bu": 10, "gecen": 0}, {"s": 3, "bu": 0, "gecen": 0}])"
                                       << 10 << 6 << 22 << 10.0 << QStringList{"6:0/1:6"};
    // Hour 23 has no sales but is the current hour, so the end moves from 22 to 23. Hour 3 is
    // empty as well and is dropped.
    QTest::newRow("late hour widens") << R"([{"s": 23, "bu": 0, "gecen": 0}, {"s": "3", "bu": 0}])" << 23 << 8
                                      << 23 << 1.0 << QStringList{"23:0/0:"};
    // The peak is taken over both weeks: 500 of 1000 gives 0.5. A negative amount and a text that
    // is no number both give a ratio of 0.
    QTest::newRow("half and full")
        << R"([{"s": 12, "bu": 500, "gecen": 1000}, {"s": 13, "bu": -20, "gecen": "x"}])" << 12 << 8 << 22
        << 1000.0 << QStringList{"12:1/0.5:12", "13:0/0:"};
  }
  void grafikPlani() {
    QFETCH(QString, saatlik);
    QFETCH(int, saat);
    QFETCH(int, ilk);
    QFETCH(int, son);
    QFETCH(double, tepe);
    QFETCH(QStringList, sutunlar);
    const auto p = kg::grafikPlani(saatler(saatlik), saat);
    QCOMPARE(p.ilk, ilk);
    QCOMPARE(p.son, son);
    QCOMPARE(p.tepe, tepe);
    QStringList l;
    // arg() writes a double in its short form, so the ratios read "0", "0.5" and "1" in the
    // expected strings.
    for (const auto &c : p.sutunlar)
      l << QStringLiteral("%1:%2/%3:%4").arg(c.s).arg(c.gecenOran).arg(c.buOran).arg(c.etiket);
    QCOMPARE(l, sutunlar);
  }

  void grafikIpucu() {
    const auto p = kg::grafikPlani(saatler(R"([{"s": 14, "bu": 1234.5, "gecen": 999.4}])"), 14);
    QCOMPARE(p.sutunlar.size(), 1);
    // Amounts are rounded to whole lira and grouped with a dot: 1234.5 becomes 1.235 and 999.4
    // becomes 999.
    QCOMPARE(p.sutunlar[0].ipucu, QStringLiteral("14:00 — bugün 1.235 ₺, geçen hafta 999 ₺"));
    // The column is marked as the present one because its hour equals the 14 passed in.
    QVERIFY(p.sutunlar[0].simdi);
    kg::SaatlikGrafik g(saatler(R"([{"s": 8}, {"s": 9}, {"s": 10}])"), 9);
    // Three columns with two gaps of 4 share the width: (308 - 8) / 3 = 100, so the second column
    // starts at 104.
    g.resize(308, g.sizeHint().height());
    QCOMPARE(g.sutunAlani(0).width(), 100);
    QCOMPARE(g.sutunAlani(1).left(), 104);
    // x = 150 falls into the second column, which covers 104 to 203.
    QCOMPARE(g.sutunAt(QPoint(150, 50)), 1);
    QCOMPARE(g.sutunAt(QPoint(102, 50)), -1);  // the gap between columns
  }

  void gunMetni_data() {
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<int>("kalan");
    QTest::addColumn<QString>("metin");
    // The day name comes from the date, but the number of days left is the caller's and is not
    // worked out from the clock, so these rows hold on any day.
    QTest::newRow("today") << "2025-03-17" << 0 << "17 Mart Pzt (bugün)";
    // One day left reads "yarın", and the day of the month has no leading zero.
    QTest::newRow("tomorrow") << "2025-03-01" << 1 << "1 Mart Cmt (yarın)";
    QTest::newRow("days") << "2026-12-06" << 2 << "6 Aralık Paz (2 gün)";
    // A text that is not a date is shown unchanged, without a day name, and still gets the days
    // left.
    QTest::newRow("not a date") << "26 Mart" << 9 << "26 Mart (9 gün)";
  }
  void gunMetni() {
    QFETCH(QString, tarih);
    QFETCH(int, kalan);
    QFETCH(QString, metin);
    QCOMPARE(kg::gunMetni(tarih, kalan), metin);
  }

  // At 22:30 UTC Turkey is already in the next day, whatever the zone.
  void turkiyeGunu() {
    // The old value is kept because the variable belongs to the whole process and the later tests
    // run in it too.
    const QByteArray eski = qgetenv("TZ");
    // In Los Angeles it is still the afternoon of 9 March at the moment chosen below, so a day
    // taken from local time would fail the first check.
    qputenv("TZ", "America/Los_Angeles");
    // The C library reads TZ again only when told to, so the change needs this call, and so does
    // the restoring further down.
    tzset();
    const qint64 an = QDateTime(QDate(2026, 3, 9), QTime(22, 30), QTimeZone::utc()).toMSecsSinceEpoch();
    // Turkey is three hours ahead of UTC: 22:30 becomes 01:30 on the 10th, an hour earlier is
    // 00:30 on the same day, and two hours earlier is 23:30 on the 9th.
    QCOMPARE(vergi_takvimi::turkiyeGunu(an), QStringLiteral("2026-03-10"));
    QCOMPARE(vergi_takvimi::turkiyeGunu(an - 3600000), QStringLiteral("2026-03-10"));
    QCOMPARE(vergi_takvimi::turkiyeGunu(an - 2 * 3600000), QStringLiteral("2026-03-09"));
    // With the clock fixed, the day that the widget sends can be compared with a constant.
    vergi_takvimi::saatAyarla([an] { return an; });
    {
      // The inner block destroys the widget before the clock is set back, so nothing in it can
      // read the other time.
      VergiTakvimi t;
      QVERIFY(bekleKosul([&] { return t.liste().has_value(); }));
    }
    vergi_takvimi::saatAyarla({});
    // A null result means that the variable was not set, which differs from an empty value, so it
    // is removed again instead of being set to nothing.
    if (eski.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
    // The request must start from the Turkish day and cover 30 days. The last recorded call is
    // taken, which belongs to the widget above.
    JSON_ESIT(ortam.cagrilar(QStringLiteral("vergi_takvimi")).back()["govde"],
              j(R"({"bas": "2026-03-10", "gun": 30})"));
  }

  void vergiSatirlari() {
    VergiTakvimi t;
    t.show();
    // liste() has a value once the load has ended, so the rows can be counted on from here.
    QVERIFY(bekleKosul([&] { return t.liste().has_value(); }));
    QStringList l;
    for (auto *s : t.findChildren<QWidget *>(QStringLiteral("vergiSatir")))
      l << s->findChild<QLabel *>(QStringLiteral("ad"))->text() + QLatin1Char('|') +
               s->findChild<QLabel *>(QStringLiteral("tarih"))->text() + QLatin1Char('|') +
               (s->property("yakin").toBool() ? QLatin1Char('y') : QLatin1Char('-')) +
               (s->property("acil").toBool() ? QLatin1Char('a') : QLatin1Char('-'));
    // The two marks depend on the days left: 0 and the text "1" set both yakin and acil, 5 sets
    // yakin alone, and 31 sets neither.
    QCOMPARE(l, (QStringList{"KDV|17 Mart Pzt (bugün)|ya", "Muhtasar|18 Mart Sal (yarın)|ya",
                             "Damga|26 Mart (5 gün)|y-", "Geçici|17 Nisan Per (31 gün)|--"}));
    QVERIFY(!t.findChild<QLabel *>(QStringLiteral("bos")));
  }

  void vergiHatasi() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "vergi_takvimi"}, {"hata", {{"message", "yok"}}}});
    VergiTakvimi t;
    t.show();
    QVERIFY(!t.findChild<QWidget *>(QStringLiteral("vergiKarti")));  // nothing until loaded
    // A refused call also gives liste() a value, so the wait ends, and the card then shows its
    // sentence for an empty list.
    QVERIFY(bekleKosul([&] { return t.liste().has_value(); }));
    QCOMPARE(t.findChild<QLabel *>(QStringLiteral("bos"))->text(),
             QStringLiteral("Önümüzdeki 30 günde son gün yok."));
  }

  // The cards of a restaurant with tables, the pills, the lists and their
  // labels as they read on screen.
  void gostergeIcerigi() {
    IsletmeGostergesi g(QStringLiteral("F1"), QStringLiteral("restoran"), true);
    g.resize(1000, 900);
    g.show();
    // The search is limited to direct children so that it finds the dashboard's own loading state
    // and not one nested in a panel.
    QCOMPARE(g.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly)->metin(),
             QStringLiteral("Yükleniyor…"));
    QVERIFY(bekleKosul([&] { return g.findChild<QWidget *>(QStringLiteral("gosterge")); }));
    JSON_ESIT(ortam.cagrilar(QStringLiteral("isletme_gostergesi")).back()["govde"], j(R"({"f": "F1"})"));
    // The basket is 1000 / 3 = 333.33, shown as 333. It and the tables card have no second line,
    // so their entries end with the bar.
    QCOMPARE(kartlar(&g, "gostergeKarti"),
             (QStringList{"Bugünkü ciro=1.000 ₺|▲ %25 geçen haftanın bu saatine göre",
                          "Satış=3|geçen hafta aynı gün 4", "Ortalama sepet=333 ₺|", "Dolu masa=3 / 10|"}));
    QStringList haplar;
    for (auto *h : g.findChildren<QPushButton *>(QStringLiteral("hap"))) haplar << h->text();
    // The stock count in the answer is 0, so the third pill is missing.
    QCOMPARE(haplar, (QStringList{"2 sipariş onay bekliyor", "1 paket havuzda"}));
    // The answer has enCokBugun set to false, and the list then carries this extra label.
    QVERIFY(g.findChild<QLabel *>(QStringLiteral("son7")));
    QStringList enCok;
    for (auto *s : g.findChildren<QWidget *>(QStringLiteral("enCokSatir")))
      enCok << s->findChild<QLabel *>(QStringLiteral("ad"))->text() + QLatin1Char('=') +
                   s->findChild<QLabel *>(QStringLiteral("adet"))->text();
    QCOMPARE(enCok, (QStringList{"Çay=12", "Simit=2,5"}));
    QList<double> oranlar;
    for (auto *c : g.findChildren<QWidget *>(QStringLiteral("oranCubugu")))
      oranlar << c->property("oran").toDouble();
    // A bar is the payment's share of the turnover, held at 1: 400 / 1000 gives 0.4, while 1500 /
    // 1000 would run past the end.
    QCOMPARE(oranlar, (QList<double>{0.4, 1.0}));
    QStringList siparisler;
    for (auto *s : g.findChildren<QWidget *>(QStringLiteral("siparisSatir")))
      siparisler << s->findChild<QLabel *>(QStringLiteral("aciklama"))->text() + QLatin1Char('|') +
                        s->findChild<QLabel *>(QStringLiteral("durum"))->text() + QLatin1Char('|') +
                        s->findChild<QLabel *>(QStringLiteral("tutar"))->text();
    // An order with a table names the table instead of its source "site". The source "api" and the
    // state "iade" appear as raw keys, and 99.5 is rounded to 100.
    QCOMPARE(siparisler, (QStringList{"api|Onay bekliyor|100 ₺", "Masa 5|iade|10 ₺"}));
    QStringList stok;
    for (auto *s : g.findChildren<QWidget *>(QStringLiteral("stokSatir"))) {
      auto *m = s->findChild<QLabel *>(QStringLiteral("miktar"));
      stok << m->text() + QLatin1Char('|') +
                  (m->property("renk").value<QColor>() == tema::renk(tema::Rol::hata) ? "k" : "s");
    }
    // Both products are below their critical level, but only the one that has run out is in the
    // error colour.
    QCOMPARE(stok, (QStringList{"0 kg|k", "2,5 lt|s"}));
    // A card with a target switches the page.
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    // The tables card is the fourth and last. The page was set to ozet just before, so the check
    // below can pass only through the click.
    auto *masaKarti = g.findChildren<QWidget *>(QStringLiteral("gostergeKarti")).last();
    QTest::mouseClick(masaKarti, Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::masalar);
    // The page is shared state, so it is put back for the tests that follow.
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }

  // The pills stay on one line while they fit and wrap under each other
  // when the dashboard is narrow, inside their row.
  void haplarSarar_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("sarar");
    QTest::newRow("wide") << 1000 << false;
    QTest::newRow("narrow") << 300 << true;
  }
  void haplarSarar() {
    QFETCH(int, genislik);
    QFETCH(bool, sarar);
    Json o = gosterge();
    // The helper's answer yields two pills; a low stock above zero adds the third one that the
    // count below expects.
    o["stokAzalan"] = 3;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "isletme_gostergesi"}, {"cevap", o}});
    IsletmeGostergesi g(QStringLiteral("F1"), QStringLiteral("restoran"), true);
    g.resize(genislik, 900);
    g.show();
    QVERIFY(bekleKosul([&] { return g.findChild<QWidget *>(QStringLiteral("haplar")); }));
    QCoreApplication::processEvents();
    auto *sira = g.findChild<QWidget *>(QStringLiteral("haplar"));
    const auto haplar = sira->findChildren<QPushButton *>(QStringLiteral("hap"));
    QCOMPARE(haplar.size(), 3);
    int tek = 16;  // all on one line, 8 apart
    for (auto *h : haplar) tek += h->sizeHint().width();
    // This checks the test's own setup: whether one line fits depends on the font, so the chosen
    // width must really be the case that the row claims.
    QVERIFY2((sira->width() < tek) == sarar,
             qPrintable(QStringLiteral("%1 / %2").arg(sira->width()).arg(tek)));
    // Wrapping shows in the last pill lying lower than the first. The comparison is retried until
    // the layout has settled.
    QTRY_COMPARE(haplar[2]->y() > haplar[0]->y(), sarar);
    for (auto *h : haplar) QVERIFY(sira->rect().contains(h->geometry()));
    // The row has to claim the height that its layout needs at this width, or wrapped pills would
    // be cut off or overlap what follows.
    QVERIFY(sira->height() >= sira->layout()->heightForWidth(sira->width()));
  }

  void genislikler_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<bool>("yanYana");
    // 719 and 720 lie on both sides of the step from two to four card columns. At 720 the panels
    // are still stacked, and at 960 they stand side by side.
    QTest::newRow("719") << 719 << 2 << false;
    QTest::newRow("720") << 720 << 4 << false;
    QTest::newRow("960") << 960 << 4 << true;
  }
  void genislikler() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QFETCH(bool, yanYana);
    IsletmeGostergesi g(QStringLiteral("F1"), QStringLiteral("market"), true);
    g.resize(genislik, 900);
    g.show();
    QVERIFY(bekleKosul([&] { return g.findChild<QWidget *>(QStringLiteral("gosterge")); }));
    QCoreApplication::processEvents();
    auto *izgara = g.findChild<QWidget *>(QStringLiteral("kasaIzgara"));
    QCOMPARE(izgara->property("sutun").toInt(), sutun);
    auto *grafik = g.findChild<QWidget *>(QStringLiteral("grafikKarti"));
    auto *enCok = g.findChild<QWidget *>(QStringLiteral("enCokKarti"));
    QCOMPARE(grafik->y() == enCok->y(), yanYana);
    // Side by side, the chart gets more than one and a half times the width of the best-seller
    // list.
    if (yanYana) QVERIFY(grafik->width() > enCok->width() * 3 / 2);
    auto *son = g.findChild<QWidget *>(QStringLiteral("sonSiparisKarti"));
    auto *stok = g.findChild<QWidget *>(QStringLiteral("stokKarti"));
    QCOMPARE(son->y() == stok->y(), yanYana);
    QCOMPARE(g.findChild<QWidget *>(QStringLiteral("sonSiparisKarti"))
                 ->findChild<QLabel *>(QStringLiteral("baslik"))
                 ->text(),
             QStringLiteral("Son siparişler (site, telefon)"));
    // A shelf shop's fourth card is the low stock.
    QCOMPARE(g.findChildren<QWidget *>(QStringLiteral("gostergeKarti")).last()->property("etiket").toString(),
             QStringLiteral("Azalan stok"));
  }

  // A failed load shows the error box; the next good load brings the
  // dashboard back (the error does not outlive a good answer).
  void hatadanSonraIyiYukleme() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "isletme_gostergesi"},
                                  {"hata", {{"code", "P0001"}, {"message", "KASA: Özet hazırlanamadı"}}}});
    // This has to be set before the widget is built. The recovery below comes from the periodic
    // refresh and not from a click, and the usual minute would outlast the wait.
    IsletmeGostergesi::yenilemeAyarla(50);
    IsletmeGostergesi g(QStringLiteral("F1"), QStringLiteral("kuafor"), false);
    g.resize(800, 900);
    g.show();
    auto *okuma = g.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bekleKosul([&] { return okuma->durum() == OkumaDurumu::Durum::Hata; }));
    // The prefix "KASA: " of the backend's message is not shown to the user.
    QCOMPARE(okuma->metin(), QStringLiteral("Özet hazırlanamadı"));
    // From here on the next refresh gets a good answer, which must bring the dashboard and also
    // clear the stored error.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "isletme_gostergesi"}, {"cevap", gosterge()}});
    QVERIFY(bekleKosul([&] { return g.findChild<QWidget *>(QStringLiteral("gosterge")) != nullptr; }));
    QVERIFY(g.hata().isEmpty());
    QVERIFY(g.findChildren<QPushButton *>(QStringLiteral("hap")).size() == 1);  // couriers off: no pool pill
  }

  // A dashboard answer that is no map says so in the error box instead of
  // being dropped silently (the first load waited for ever), and keeps the
  // last dashboard for the next good load.
  void gostergeOkunamadi_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"ciro": 5}])");
    QTest::newRow("metin") << QByteArray(R"("ciro")");
    QTest::newRow("sayı") << QByteArray("7");
  }
  void gostergeOkunamadi() {
    QFETCH(QByteArray, cevap);
    // The short interval lets the first dashboard meet the bad answer by its own refresh, after it
    // has read a good one.
    IsletmeGostergesi::yenilemeAyarla(50);
    IsletmeGostergesi g(QStringLiteral("F1"), QStringLiteral("kuafor"), false);
    g.resize(800, 900);
    g.show();
    QVERIFY(bekleKosul([&] { return g.findChild<QWidget *>(QStringLiteral("gosterge")) != nullptr; }));
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "isletme_gostergesi"}, {"cevap", j(cevap.constData())}});
    // A second widget is built after the answer was changed, so its first load is already the
    // unreadable one and it has no earlier record to fall back on.
    IsletmeGostergesi yeni(QStringLiteral("F1"), QStringLiteral("kuafor"), false);
    auto *okuma = yeni.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bekleKosul([&] { return okuma->durum() == OkumaDurumu::Durum::Hata; }));
    QCOMPARE(okuma->metin(), QStringLiteral("Gösterge okunamadı."));
    QVERIFY(!yeni.ozet());
    // A dashboard on screen keeps what it read.
    auto *eski = g.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(bekleKosul([&] { return eski->durum() == OkumaDurumu::Durum::Hata; }));
    QCOMPARE(eski->metin(), QStringLiteral("Gösterge okunamadı."));
    // The error state and the last good record exist side by side: the failed refresh must not
    // empty what was read before.
    QVERIFY(g.ozet());
    QCOMPARE(g.ozet()->ciro, 1000.0);
  }

  void kuryeSayimlari_data() {
    QTest::addColumn<QString>("ozet");
    QTest::addColumn<QString>("sayimlar");  // mesaide/kurye/firmalarda/istek/eksik
    QTest::addColumn<QString>("eksikSatiri");
    // Requests are the two entries of "istekler" plus 0 from "mesaiIstekleri", and the shortage is
    // 1 + 2 = 3.
    QTest::newRow("full") << QString::fromStdString(kuryeOzeti().dump()) << "2/3/1/2/3"
                          << "Dükkan: 1, İşletme: 2";
    // An empty map is a valid summary: the counts are 0 and the line says so in words.
    QTest::newRow("empty") << "{}"
                           << "0/0/0/0/0"
                           << "eksik yok";
    // A courier list of the wrong kind counts as empty, and one request plus the text "2" makes 3.
    // The shortage "1.5" adds 1 to the sum but is printed as it came; the entry 3 is no map, so it
    // adds nothing and leaves a line without a number.
    QTest::newRow("odd kinds") << R"({"kuryeler": "x", "istekler": [1], "mesaiIstekleri": "2",
                                      "eksikler": [{"firmaAd": "A", "eksik": "1.5"}, 3]})"
                               << "0/0/0/3/1"
                               << "A: 1.5, İşletme: ";
  }
  void kuryeSayimlari() {
    QFETCH(QString, ozet);
    QFETCH(QString, sayimlar);
    QFETCH(QString, eksikSatiri);
    const Json o = Json::parse(ozet.toStdString());
    const auto s = kasa_kayitlari::kuryeFirmasiDurumuOku(o);
    QCOMPARE(QStringLiteral("%1/%2/%3/%4/%5")
                 .arg(s.mesaide)
                 .arg(s.kuryeSayisi)
                 .arg(s.firmalarda)
                 .arg(s.istek)
                 .arg(s.eksik),
             sayimlar);
    QCOMPARE(s.eksikSatiri, eksikSatiri);
  }

  void kuryeGenislikleri_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<int>("satir");
    // There are always six cards here, so the rows follow from the columns: 6, 3, and 2 with two
    // cells left over. 559 and 560 lie on both sides of the step to two columns.
    QTest::newRow("559") << 559 << 1 << 6;
    QTest::newRow("560") << 560 << 2 << 3;
    QTest::newRow("960") << 960 << 4 << 2;
  }
  void kuryeGenislikleri() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QFETCH(int, satir);
    KuryeFirmasiOzeti o(QStringLiteral("K1"));
    o.resize(genislik, 800);
    o.show();
    QVERIFY(bekleKosul([&] { return o.findChild<QWidget *>(QStringLiteral("kasaIzgara")); }));
    QCoreApplication::processEvents();
    auto *izgara = o.findChild<QWidget *>(QStringLiteral("kasaIzgara"));
    QCOMPARE(izgara->property("sutun").toInt(), sutun);
    QCOMPARE(izgara->property("satir").toInt(), satir);
    // The receivable keeps its decimals, 1250.5 becoming "1.250,5 TL", unlike the whole-lira
    // amounts of the dashboard.
    QCOMPARE(kartlar(&o, "kuryeKarti"),
             (QStringList{"Mesaide=2 / 3|1 kurye boşta",
                          "Firmalarda çalışan=1|başka işletmede çalışan kuryeleriniz",
                          "Bugün teslim=14|3 firmada", "Bekleyen istek=2|0 mesai isteği",
                          "Eksik kurye=3|Dükkan: 1, İşletme: 2", "Alacak=1.250,5 TL|kurye ücreti kalanı"}));
    const auto kartListesi = o.findChildren<QWidget *>(QStringLiteral("kuryeKarti"));
    // A waiting request's count is amber, a missing courier's red.
    const auto degerRolu = [&](int i) {
      return ogeler::rolu(kartListesi[i]->findChild<QLabel *>(QStringLiteral("deger")));
    };
    // The indexes follow the card order checked above: 3 is the waiting requests, 4 the missing
    // couriers and 0 the couriers on duty.
    QCOMPARE(degerRolu(3), QStringLiteral("uyariParlak"));
    QCOMPARE(degerRolu(4), QStringLiteral("hata"));
    QCOMPARE(degerRolu(0), QStringLiteral("metin"));
  }

  // A failed first read shows its failure with "Yeniden dene", never
  // "Yükleniyor…" for ever; pressed once the backend answers again, it
  // brings the cards.
  void kuryeHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void kuryeHatasi() {
    ortam.okumaHatasiKur("kurye_firmasi_durumu", 1);
    KuryeFirmasiOzeti o(QStringLiteral("K1"));
    o.show();
    // The state is looked up again on each try instead of being held in a pointer, and the check
    // for null in the condition covers the time before it exists.
    auto durum = [&] { return o.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!o.ozet());
    // The backend has to answer properly again before the click, since the click starts the next
    // read.
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(o.findChild<QWidget *>(QStringLiteral("kasaIzgara")), 30000);
    QVERIFY(o.ozet());
  }

  // A summary that is no map says so with "Yeniden dene", where the card
  // would otherwise wait for ever.
  void kuryeOkunamadi_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"kuryeler": []}])");
    QTest::newRow("metin") << QByteArray(R"("kuryeler")");
    QTest::newRow("sayı") << QByteArray("7");
  }
  void kuryeOkunamadi() {
    QFETCH(QByteArray, cevap);
    // The answers are valid JSON and the call itself succeeds, so the failure has to come from
    // reading the summary and not from the request.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kurye_firmasi_durumu"}, {"cevap", j(cevap.constData())}});
    KuryeFirmasiOzeti o(QStringLiteral("K1"));
    o.show();
    auto durum = [&] { return o.findChild<OkumaDurumu *>(QString(), Qt::FindDirectChildrenOnly); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QCOMPARE(durum()->metin(), QStringLiteral("Kurye firması özeti okunamadı."));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!o.ozet());
  }

  void ozetOgeleri() {
    QWidget ust;
    // The profile decides the first item: "kurye_firma" gets the courier summary and a shop such
    // as "market" the dashboard. The tax calendar follows in both cases.
    auto kurye = ozet_sayfasi::gunOgeleri(QStringLiteral("K1"), QStringLiteral("kurye_firma"), true, &ust);
    QCOMPARE(kurye.size(), 2);
    // qobject_cast gives null for another type, so these checks fix both the kind and the order of
    // the items.
    QVERIFY(qobject_cast<KuryeFirmasiOzeti *>(kurye[0]));
    QVERIFY(qobject_cast<VergiTakvimi *>(kurye[1]));
    auto satis = ozet_sayfasi::gunOgeleri(QStringLiteral("F1"), QStringLiteral("market"), true, &ust);
    QVERIFY(qobject_cast<IsletmeGostergesi *>(satis[0]));
    QVERIFY(qobject_cast<VergiTakvimi *>(satis[1]));
  }
};

QTEST_MAIN(TstKasaGosterge)
#include "tst_kasa_gosterge.moc"
