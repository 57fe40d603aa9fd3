// The history page against the stand-in, as a manager uses it: the tabs by
// kind and sections, a former courier's arrival on the work tab, the package
// history's query (search, chips in the order chosen, dates, page 2, two
// quick changes of which only the second shows), a delay logged in the tree
// reaching a row and its open detail, a service pick-up's return package,
// the courier link, the proof and the timeline.
#include <time.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "muhasebe/gecmis_hakedis.h"
#include "ortak/gecmis/kurye_dokumu.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "raporlar/gecmis.h"
#include "raporlar/gecmis_ayrinti.h"
#include "raporlar/isletme_gecmis_mesai.h"
#include "tema/tema.h"
#include "tema/tema_stili.h"
#include "tema/yazi_tipi.h"
#include "veri/isletme_profili.h"
#include "zemvar/agac.h"

using destek::j;
using gecmis::detail::PaketGecmisi;

namespace {

// A real picture is encoded because the proof's label must hold a pixmap that is not null; an
// arbitrary text would not decode. The buffer writes straight into b, which is read after the
// save.
QString pngBase64() {
  QImage i(40, 20, QImage::Format_RGB32);
  i.fill(Qt::GlobalColor::darkCyan);
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  i.save(&buf, "PNG");
  return QString::fromLatin1(b.toBase64());
}

Json sayfaSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
  "rpc": {
    "isletme_profilim": [
      {"arguman": {"f": "F1"}, "cevap": {"profil": "restoran", "planTurleri": ["masa"]}},
      {"arguman": {"f": "K1"}, "cevap": {"profil": "kurye_firma"}},
      {"arguman": {"f": "M1"}, "cevap": {"profil": "market"}},
      {"arguman": {"f": "Y1"}, "cevap": {"profil": "kafe", "kurye": false}},
      {"arguman": {"f": "X1"}, "hata": {"message": "YETKI: yok"}}],
    "calisan_bolum_adlari": {"cevap": {"salon": "Bahçe", "mutfak": ""}},
    "eski_kuryeler": {"cevap": [{"tel": "5559", "tur": "ana", "adSoyad": "Eski Ali"},
                                {"tel": "5559", "tur": "yan", "adSoyad": "Eski Ali 2"}]},
    "paket_gecmisi_sayfa": [
      {"arguman": {"ara": "IKINCI"}, "cevap": {"kayitlar": [{"_anahtar": "q2", "adisyonNo": "Q2"}], "toplam": 1}},
      {"arguman": {"ara": "BIRINCI"}, "cevap": {"kayitlar": [{"_anahtar": "q1", "adisyonNo": "Q1"}], "toplam": 1}},
      {"arguman": {"ara": "BOZUK"}, "cevap": {"kayitlar": {"x": 1}}},
      {"arguman": {"sayfa": 1}, "cevap": {"kayitlar": [{"_anahtar": "p31", "adisyonNo": "A31"}], "toplam": 31}},
      {"cevap": {"toplam": 31, "bugun": {"paket": 4, "teslim": 3, "gecTeslim": 1, "iptal": 0, "tutar": 410.5, "teslimTutar": 300},
        "kayitlar": [
          {"_anahtar": "p1", "adisyonNo": "A1", "durum": "teslimEdildi", "gecTeslimMi": true, "platform": "GETİR",
           "odemeTuru": "nakit", "kuryeTel": "5551", "kuryeAd": "Ali Kaya", "genelToplam": 120, "musteriAdi": "Ayşe"},
          {"_anahtar": "h7", "adisyonNo": "H7", "durum": "teslimEdildi", "platform": "Alım · Hizmet",
           "kuryeTel": "5552", "genelToplam": 0},
          {"_anahtar": "b1", "adisyonNo": "B1", "baskaIsletme": true, "baskaIsletmeAd": "Komşu", "genelToplam": 0},
          "bozuk"]}}],
    "paket_zaman_cizelgesi": [
      {"arguman": {"anahtar": "p1"}, "cevap": {"olaylar": [
          {"tur": "geldi", "zaman": 1741356309000, "metin": "Paket geldi"},
          {"tur": "bilinmeyen", "zaman": 1741356309000, "metin": "Aynı an"}, 3],
        "son": {"durum": "teslim", "metin": "Teslim edildi"}}},
      {"cevap": "liste"}],
    "iade_kaynagi": {"cevap": []},
    "restoran_ici_gecmis": [
      {"arguman": {"sayfa": 1}, "cevap": {"adet": 120, "toplam": 5000, "liste": [
         {"id": 7, "masa": 3, "acilis": 1741356000000, "kapanis": 1741356090000, "toplam": 50,
          "kalemler": [{"ad": "Çay", "adet": 2, "fiyat": 10}, {"ad": "İkram", "adet": 1}]}]}},
      {"cevap": {"adet": 120, "toplam": 5000, "iptal": 2, "odemeler": [{"odeme": "Nakit", "toplam": 1234.5, "adet": 3}],
        "urunler": [{"ad": "Çay", "adet": 40, "tutar": 400}],
        "liste": [{"id": 7.0, "masa": "3", "alan": "Bahçe", "acilis": 1741356000000, "kapanis": 1741356090000, "toplam": 50,
                   "kalemler": [{"ad": "Çay", "adet": 2, "fiyat": 10}]}]}}],
    "acik_mudur_vardiyalari": {"cevap": []}
  },
  "agac": {"firmalar": {"F1": {
     "kuryeler": {"5551": {"adSoyad": "Ali Kaya"}},
     "yanKuryeler": {"5552": {"adSoyad": "Veli Can", "kaynakKurumKodu": "K9"}},
     "teslimPlatformlari": {"Getir": true, "Yemeksepeti": true},
     "olayLog": {"e0": {"zaman": {"$simdi": -60000}, "tur": "geldi"}},
     "paketGecmisi": {
       "p1": {"musteriAdi": "Ayşe Yılmaz", "telefon": "5320000000", "adres": "Moda", "teslimKaniti": "var"},
       "h7": {"adres": "Kadıköy", "musteriAdi": "Can", "urunler": "1x Ceket"}}}},
   "araciKurumlar": {"K9": {"kurumAdi": "Hız Kurye"}}}})");
  s["rpc"]["teslim_kaniti"] = Json::array();
  s["rpc"]["teslim_kaniti"].push_back(
      {{"arguman", {{"anahtar", "p1"}}},
       {"cevap", {{"gorsel", json::ss(pngBase64())}, {"tur", "imza"}, {"zaman", 1741356309000LL}}}});
  // Earnings rows: 31 couriers in March's first day, 2 in February's.
  Json mart = Json::array();
  // 31 rows are one more than a page of 30 holds, so the pager appears with a single row on page
  // 2. Row 1 comes through the agency K9 and row 2 has left; the tests look for these two.
  for (int i = 0; i < 31; ++i)
    mart.push_back({{"tel", json::ss(QStringLiteral("t%1").arg(i))},
                    {"ad", json::ss(QStringLiteral("Kurye %1").arg(i))},
                    {"sifat", i == 1 ? "aracidan" : "ana"},
                    {"kaynakKurumKodu", i == 1 ? "K9" : ""},
                    {"ayrildi", i == 2},
                    {"mesaiMs", 3600000},
                    {"paket", 1},
                    {"tutar", 10},
                    {"kazanc", 5}});
  Json subat =
      j(R"([{"tel": "s1", "ad": "Şubat", "sifat": "ana"}, {"tel": "s2", "ad": "Şubat 2", "sifat": "ana"}])");
  // The replies are told apart by the start of the range. March gives 31 rows and February 2, so
  // the number of rows shows which range's answer is on the screen.
  s["rpc"]["firma_hakedis_listesi"] = Json::array();
  s["rpc"]["firma_hakedis_listesi"].push_back(
      {{"arguman", {{"bas", isletme_gecmis_mesai::gunBasiG(QStringLiteral("2025-03-01"))}}},
       {"cevap", mart}});
  s["rpc"]["firma_hakedis_listesi"].push_back(
      {{"arguman", {{"bas", isletme_gecmis_mesai::gunBasiG(QStringLiteral("2025-02-01"))}}},
       {"cevap", subat}});
  return s;
}

BolumBilgisi gecmisBolumu(const char *ad) {
  BolumBilgisi b;
  b.bolum = QString::fromLatin1(ad);
  b.acik = true;
  return b;
}

QString hucreMetni(PaketGecmisi *p, const QString &anahtar, const QString &sutun) {
  return p->hucreMetni(anahtar, sutun);
}

}  // namespace

// One signed-in environment serves all the tests. It is built once, made ready before each test
// and closed after it, while the values shared between pages are put back in init.
class TstGecmisSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Replaces the whole list of open sections, so a section not named is closed again. An open page
  // hears of it at once, as sekmeSecimi relies on.
  void bolumler(std::initializer_list<const char *> acik) {
    QList<BolumBilgisi> l;
    for (const char *a : acik) l << gecmisBolumu(a);
    isletme_ekleri::bolumDurumu().ayarla(l);
  }
  Json sonIstek() {
    const Json c = ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa"));
    return c.empty() ? Json() : c.back()["govde"];
  }

 private Q_SLOTS:
  void initTestCase() {
    // The zone comes first because the scenario built below contains day starts in local time. In
    // another zone they would not equal the bounds the pages send.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    ortam_.kur(sayfaSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  void init() {
    ortam_.hazirla();
    // The profiles, open sections, chosen courier and clock live outside the pages and would carry
    // over from one test to the next. A profile kept in memory, for example, would spare the next
    // page its read.
    isletme_profili::profiller().temizle();
    bolumler({});
    kurye_detay::hakedisKuryesi().ayarla(std::nullopt);
    isletme_gecmis_mesai::saatAyarla({});
  }
  void cleanup() { ortam_.bitir(); }

  void sekmeler_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QStringList>("acik");
    QTest::addColumn<QStringList>("sekmeler");
    // A courier firm has its work tab first and no restaurant tab, even with the tables and orders
    // sections open.
    QTest::newRow("kurye firması") << "K1" << QStringList{"masa", "siparisler"}
                                   << QStringList{"mesai", "paketler"};
    // The orders section alone is enough to bring the restaurant tab; the row below shows that
    // without it the tab is gone.
    QTest::newRow("restoran, siparişler açık")
        << "F1" << QStringList{"siparisler"} << QStringList{"paketler", "restoran", "mesai"};
    QTest::newRow("restoran, bölümsüz") << "F1" << QStringList{} << QStringList{"paketler", "mesai"};
    // An open tables section gives a market no restaurant tab, so the kind of business decides
    // before the sections do.
    QTest::newRow("market: raf") << "M1" << QStringList{"masa"} << QStringList{"paketler", "mesai"};
    // The profile says there are no couriers and the staff section is closed, so nobody's work
    // could be listed and the tab is left out. The next row opens the section and the tab returns.
    QTest::newRow("kuryesiz, çalışansız") << "Y1" << QStringList{} << QStringList{"paketler"};
    QTest::newRow("kuryesiz, çalışanlı")
        << "Y1" << QStringList{"calisanlar"} << QStringList{"paketler", "mesai"};
    QTest::newRow("profil okunamadı")
        << "X1" << QStringList{"masa"} << QStringList{"paketler", "restoran", "mesai"};
  }
  void sekmeler() {
    QFETCH(QString, kod);
    QFETCH(QStringList, acik);
    QFETCH(QStringList, sekmeler);
    QList<BolumBilgisi> l;
    // The temporary byte array lives until the end of the statement, and gecmisBolumu has copied
    // the characters into a QString by then.
    for (const QString &a : acik) l << gecmisBolumu(a.toLatin1().constData());
    isletme_ekleri::bolumDurumu().ayarla(l);
    GecmisSayfasi s(Isletme(kod, kod));
    // No event has been handled yet, so the profile cannot have arrived and the page must show
    // that it is loading.
    QVERIFY(s.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QTRY_VERIFY_WITH_TIMEOUT(s.yuklendi(), 20000);
    QCOMPARE(s.sekmeler(), sekmeler);
    QCOMPARE(s.gosterilen(), sekmeler.first());
    QVERIFY(s.findChild<QPushButton *>(QStringLiteral("sekme:") + sekmeler.first()));
    // The page is destroyed at the end of the function. Waiting for the outstanding answers keeps
    // them from arriving during the next test or being counted there.
    QVERIFY(bekleYanitlar());
  }

  // A section switched off takes its tab away; the stored choice comes back
  // with it, and a redraw keeps the shown tab's content.
  void sekmeSecimi() {
    bolumler({"siparisler"});
    GecmisSayfasi s(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QTRY_VERIFY_WITH_TIMEOUT(s.yuklendi(), 20000);
    s.sekmeSec(QStringLiteral("restoran"));
    QVERIFY(s.restoran());
    // The tab must have its answer before the redraw, so that keeping the widget means keeping
    // loaded content.
    QTRY_VERIFY_WITH_TIMEOUT(s.restoran()->cevap(), 20000);
    // A QPointer becomes null when its widget is deleted. The comparison after the next change
    // therefore proves that the same widget survived, not that an equal one took its place.
    QPointer<RestoranIciGecmis> r = s.restoran();
    bolumler({"siparisler", "calisanlar"});
    QCOMPARE(s.restoran(), r.data());
    // With the tab gone the first one is shown, but the choice is not overwritten. The tables
    // section then brings the restaurant tab back to the front without another sekmeSec.
    bolumler({});
    QCOMPARE(s.gosterilen(), QStringLiteral("paketler"));
    QVERIFY(s.paketler());
    bolumler({"masa"});
    QCOMPARE(s.gosterilen(), QStringLiteral("restoran"));
    QVERIFY(bekleYanitlar());
  }

  // "Mesai geçmişi ve hakediş" on a former courier's page: the work tab opens
  // on him, the shared value is empty right after, and another courier makes
  // the hub anew.
  void kuryedenGelis() {
    // The courier is set before the page exists, as when the user comes from the courier's page.
    // The hub starts at generation 1 and must read the value that is already there.
    kurye_detay::hakedisKuryesi().ayarla(KuryeKimligi{QStringLiteral("5559"), QStringLiteral("ana")});
    GecmisSayfasi s(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QCOMPARE(s.nesil(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(s.yuklendi(), 20000);
    QCOMPARE(s.gosterilen(), QStringLiteral("mesai"));
    QVERIFY(s.mesai());
    QCOMPARE(s.mesai()->objectName(), QStringLiteral("mesai1"));
    QCOMPARE(s.kurye(),
             (std::optional<KuryeKimligi>(KuryeKimligi{QStringLiteral("5559"), QStringLiteral("ana")})));
    // The value is emptied a little later, not during construction, so the check waits. If it
    // stayed, the next page opened would jump to this courier again.
    QTRY_VERIFY_WITH_TIMEOUT(!kurye_detay::hakedisKuryesi().deger(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(s.bolumAdlari().salon, QStringLiteral("Bahçe"), 20000);
    // The scenario names the hall but leaves the kitchen's name empty, and an empty name falls
    // back to the usual word.
    QCOMPARE(s.bolumAdlari().mutfak, QStringLiteral("Mutfak"));
    QPointer<CalisanlarMesaisi> ilk = s.mesai();
    s.sekmeSec(QStringLiteral("paketler"));
    // The page is open on another tab when a second courier arrives. The generation goes up at
    // once, the work tab comes to the front, and the object name carries the new number. The old
    // widget is deleted afterwards, so that check waits.
    kurye_detay::hakedisKuryesi().ayarla(KuryeKimligi{QStringLiteral("5560"), QStringLiteral("yan")});
    QCOMPARE(s.nesil(), 2);
    QCOMPARE(s.gosterilen(), QStringLiteral("mesai"));
    QCOMPARE(s.mesai()->objectName(), QStringLiteral("mesai2"));
    QTRY_VERIFY_WITH_TIMEOUT(!ilk, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!kurye_detay::hakedisKuryesi().deger(), 20000);
    QVERIFY(bekleYanitlar());
  }

  // This business has no work tab to open. The page stays where it is but still empties the shared
  // value, which would otherwise wait for some later page that does have the tab.
  void kuryedenGelisSekmesiz() {
    GecmisSayfasi s(Isletme(QStringLiteral("Y1"), QStringLiteral("Y1")));
    QTRY_VERIFY_WITH_TIMEOUT(s.yuklendi(), 20000);
    kurye_detay::hakedisKuryesi().ayarla(KuryeKimligi{QStringLiteral("5559"), QStringLiteral("ana")});
    QCOMPARE(s.gosterilen(), QStringLiteral("paketler"));
    QTRY_VERIFY_WITH_TIMEOUT(!kurye_detay::hakedisKuryesi().deger(), 20000);
    QVERIFY(bekleYanitlar());
  }

  // The query as sent: search, bounds from local midnight, chips in the
  // order chosen, courier keys, page 2.
  void sorgu() {
    // The clock is fixed because the default range is counted back from today. From 30 March 2025,
    // 89 days lead to 31 December, which makes 90 days with both ends.
    isletme_gecmis_mesai::saatAyarla([] { return QDateTime(QDate(2025, 3, 30), QTime(12, 0)); });
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    QCOMPARE(p.bas(), QStringLiteral("2024-12-31"));  // 89 days before
    QCOMPARE(p.bit(), QStringLiteral("2025-03-30"));
    Json a = sonIstek();
    QCOMPARE(a["firma"], Json("F1"));
    QCOMPARE(a["adet"], Json(30));
    QCOMPARE(a["sayfa"], Json(0));
    // Without a search the field is sent as null, not as an empty text.
    QVERIFY(a["ara"].is_null());
    QCOMPARE(a["filtre"]["bas"], Json(isletme_gecmis_mesai::gunBasiG(QStringLiteral("2024-12-31"))));
    // The end is the last millisecond of the day: the day's start plus 24 hours less one. The
    // whole last day is thus inside the range.
    QCOMPARE(a["filtre"]["son"],
             Json(isletme_gecmis_mesai::gunBasiG(QStringLiteral("2025-03-30")) + 86399999));
    QCOMPARE(p.kayitlar()->size(), 3);  // "bozuk" is no map
    QCOMPARE(p.toplam(), 31);
    // These figures come from the answer's own block for today. They are not added up from the
    // rows, of which the page holds only three out of 31.
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("bugun"))->text(),
             QStringLiteral(
                 "Bugün: 4 paket · 3 teslim (1 geç) · 0 iptal · toplam 410,50 ₺ (teslim edilen 300,00 ₺)"));
    // The platform on the record in capitals is offered and shown under the list's name.
    QTRY_VERIFY_WITH_TIMEOUT(!p.secim().platform.isEmpty(), 20000);
    // The platform list of the tree arrives by a read of its own, so the row may show the record's
    // spelling at first.
    QTRY_COMPARE_WITH_TIMEOUT(hucreMetni(&p, QStringLiteral("p1"), QStringLiteral("Platform")),
                              QStringLiteral("Getir"), 20000);
    QStringList platformlar;
    // The choices join the tree's two platforms with those on the records. "GETİR" falls together
    // with "Getir" and is not offered twice, while the pick-up's platform is known from its record
    // alone.
    for (const auto &s : p._secenek(p.secim().platform, "platform", {})) platformlar << s.deger;
    QCOMPARE(platformlar, (QStringList{"Alım · Hizmet", "Getir", "Yemeksepeti"}));
    QCOMPARE(hucreMetni(&p, QStringLiteral("p1"), QStringLiteral("Durum")), QStringLiteral("Geç Teslim"));
    QCOMPARE(p.satir(QStringLiteral("p1"))->property("durum").toString(), QStringLiteral("Geç Teslim"));
    // This package belongs to another business, so its amount reads as a dash, not as 0,00, and
    // the row carries a mark for it.
    QCOMPARE(hucreMetni(&p, QStringLiteral("b1"), QStringLiteral("Tutar")), QStringLiteral("-"));
    QVERIFY(p.satirCizimi(QStringLiteral("b1"))->oge(QStringLiteral("baskaIsletme")));
    // Former couriers: one phone offered once.
    QTRY_VERIFY_WITH_TIMEOUT(
        p.findChild<QPushButton *>(QStringLiteral("eskiKuryeler"))->text().contains(u"(2)"), 20000);
    // The button counts two records, but both have the phone 5559. One choice is left, under the
    // first record's name, marked as having left.
    p.eskileriGoster(true);
    QCOMPARE(p._kuryeSecenekleri().size(), 1);
    QCOMPARE(p._kuryeSecenekleri()[0].etiket, QStringLiteral("Eski Ali (ayrıldı)"));
    p.eskileriGoster(false);
    QTRY_COMPARE_WITH_TIMEOUT(p._kuryeSecenekleri().size(), 2, 20000);
    // The agency's name is read separately from the courier, so the label gets its last part later
    // than the list gets its second entry.
    QTRY_COMPARE_WITH_TIMEOUT(p._kuryeSecenekleri()[1].etiket, QStringLiteral("Veli Can (Aracı · Hız Kurye)"),
                              20000);

    // One change at a time: reads sent together may reach the server out of
    // order, and the last one recorded is the one looked at.
    p.araUygula(QStringLiteral("  IKINCI "));
    QVERIFY(bekleYanitlar());
    p.secimAyarla(QStringLiteral("durum"), {QStringLiteral("Yolda")});
    QVERIFY(bekleYanitlar());
    // "Bekliyor" would sort before "Yolda". The query further down must still list "Yolda" first,
    // because it was chosen first.
    p.secimAyarla(QStringLiteral("durum"), {QStringLiteral("Yolda"), QStringLiteral("Bekliyor")});
    QVERIFY(bekleYanitlar());
    p.secimAyarla(QStringLiteral("kurye"), {QStringLiteral("5551|ana")});
    QVERIFY(bekleYanitlar());
    a = sonIstek();
    QCOMPARE(a["ara"], Json("IKINCI"));
    QCOMPARE(a["filtre"]["durumlar"], j(R"(["Yolda", "Bekliyor"])"));
    // One chosen chip goes out as two keys, the second with an empty kind, as
    // gecmis::kuryeAnahtarlari makes them.
    QCOMPARE(a["filtre"]["kuryeler"], j(R"(["5551|ana", "5551|"])"));
    // Two statuses and one courier make three. The courier counts once though it is sent as two
    // keys, and the search is named apart from the count.
    QCOMPARE(p.filtreBasligi(), QStringLiteral("Filtreler (3 seçili) · aranan: IKINCI"));
    QVERIFY(p.findChild<QPushButton *>(QStringLiteral("filtreleriTemizle")));
    p.filtreleriTemizle();
    p.aramayiTemizle();
    QVERIFY(bekleYanitlar());
    a = sonIstek();
    // A cleared search goes out as null and a cleared filter as an empty array, so the two kinds
    // of empty must not be mixed up.
    QVERIFY(a["ara"].is_null());
    QCOMPARE(a["filtre"]["durumlar"], Json::array());
    QVERIFY(!p.findChild<QPushButton *>(QStringLiteral("filtreleriTemizle")));
    // Page 2.
    p.sayfaSec(1);
    QTRY_COMPARE_WITH_TIMEOUT(p.kayitlar()->size(), 1, 20000);
    QCOMPARE(sonIstek()["sayfa"], Json(1));
    QCOMPARE(p.kayitlar()->at(0)["_anahtar"], Json("p31"));
    // A date change empties the table until its answer.
    p.basAyarla(QStringLiteral("2025-03-01"));
    // The rows belong to the old range and go at once, before any answer. The page number also
    // returns to 0, since page 2 of the old range means nothing in the new one.
    QVERIFY(!p.kayitlar());
    QVERIFY(p.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QCOMPARE(p.sayfa(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    // A bad answer keeps the page and says so.
    p.araUygula(QStringLiteral("BOZUK"));
    // The answer arrives without an error, but its rows are a map where a list is expected. The
    // page treats it as a failed read and leaves the three rows it has.
    QTRY_COMPARE_WITH_TIMEOUT(p.hata(), QStringLiteral("Geçmiş yüklenemedi."), 20000);
    QCOMPARE(p.kayitlar()->size(), 3);
    isletme_gecmis_mesai::saatAyarla({});
    QVERIFY(bekleYanitlar());
  }

  // A failed first read shows its failure once, with "Yeniden dene", never
  // "Yükleniyor…"; pressed once the backend answers again, it brings the rows.
  void ilkOkumaHatasi_data() {
    QTest::addColumn<QString>("yordam");
    QTest::newRow("paketler") << "paket_gecmisi_sayfa";
    QTest::newRow("hakedis") << "firma_hakedis_listesi";
    QTest::newRow("restoran") << "restoran_ici_gecmis";
  }
  void ilkOkumaHatasi() {
    QFETCH(QString, yordam);
    // The fault hits any request that contains the procedure's name, for up to 1000 requests, so
    // repeated attempts fail as well. The body is HTML, as a gateway would send it, so the page
    // cannot count on JSON in a failure.
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1000},
                                {"icerir", yordam.toStdString()}});
    std::unique_ptr<QWidget> w;
    // The three screens name their loaded state differently. The function hides this, so the
    // checks below are the same for all of them.
    std::function<bool()> okundu;
    if (yordam == QLatin1String("paket_gecmisi_sayfa")) {
      auto *p = new PaketGecmisi(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
      okundu = [p] { return p->kayitlar().has_value(); };
      w.reset(p);
    } else if (yordam == QLatin1String("restoran_ici_gecmis")) {
      auto *r = new RestoranIciGecmis(QStringLiteral("F1"), QStringLiteral("2025-03-01"),
                                      QStringLiteral("2025-03-07"));
      okundu = [r] { return r->cevap().has_value(); };
      w.reset(r);
    } else {
      auto *h = new HakedisGecmisi(QStringLiteral("F1"), QStringLiteral("2025-03-01"),
                                   QStringLiteral("2025-03-01"));
      okundu = [h] { return h->satirlar().has_value(); };
      w.reset(h);
    }
    w->show();
    // The state widget is looked up again at each call, because a pointer kept from before could
    // be stale after a redraw.
    auto durum = [&] { return w->findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 20000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    // The failure stands in the state widget with its button. A separate error label would say the
    // same thing twice.
    QVERIFY(!w->findChild<QLabel *>(QStringLiteral("hata")));
    QVERIFY(!okundu());
    // The fault has to be lifted before the button is pressed, or the new attempt would fail like
    // the first.
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(okundu(), 20000);
    QVERIFY(bekleYanitlar());
  }

  // Of two quick searches the first answers last: only the second shows.
  void ikiHizliDegisiklik() {
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    QVERIFY(bekleYanitlar());
    // Only one request is held back, and only if it contains BIRINCI. The second search therefore
    // overtakes it, and its answer comes last by about a second and a half.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", "BIRINCI"}});
    p.araUygula(QStringLiteral("BIRINCI"));
    p.araUygula(QStringLiteral("IKINCI"));
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE_WITH_TIMEOUT(p.kayitlar()->size(), 1, 20000);
    QCOMPARE(p.kayitlar()->at(0)["_anahtar"], Json("q2"));
    // The opening read and both searches were sent. The first search was not held back on the
    // page's side; its late answer was dropped when it came.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa")).size(), 3u);
  }

  // A delay logged in the tree reaches the row and its open detail; the
  // detail is kept (no new read) and only "Gecikme" changes.
  void canliGecikme() {
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    p.resize(1200, 800);
    p.show();
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    p.satirTikla(QStringLiteral("p1"));
    QPointer<GecmisPaketAyrintisi> a = p.ayrinti(QStringLiteral("p1"));
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT(a->yuklendi(), 20000);
    QVERIFY(a->kayit());
    QCOMPARE(hucreMetni(&p, QStringLiteral("p1"), QStringLiteral("Gecikme")), QStringLiteral("-"));
    // The channels must be joined before the write. Otherwise the entry could already be in the
    // first delivery, and the live path would not be tested.
    QVERIFY(ortam_.kanallarKatildi(3));
    QVERIFY(bekleYanitlar());
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    // The 5.9 minutes count as 5. The bill text names A1 and X around an empty piece, and X has no
    // row on this page.
    bekle(Agac::yaz({{"firmalar/F1/olayLog/e1",
                      {{"zaman", simdi}, {"dk", 5.9}, {"sorumlu", "dukkan"}, {"adisyonlar", "A1,,X"}}}}));
    QTRY_VERIFY_WITH_TIMEOUT(
        hucreMetni(&p, QStringLiteral("p1"), QStringLiteral("Gecikme")).contains(u"Dükkan 5 dk"), 20000);
    // The same detail object must still be there; one made anew would read its record again.
    QCOMPARE(p.ayrinti(QStringLiteral("p1")), a.data());
    QVERIFY(a->gosterilen().contains({QStringLiteral("Gecikme"), QStringLiteral("Dükkan 5 dk")}));
    // The second report is on the courier's side of the same bill, so it joins the shop's 5
    // minutes and does not replace them.
    bekle(Agac::yaz({{"firmalar/F1/olayLog/e2",
                      {{"zaman", simdi},
                       {"dk", 7},
                       {"sorumlu", "kurye"},
                       {"adisyonlar", json::ss(QStringLiteral("A1"))}}}}));
    QTRY_VERIFY_WITH_TIMEOUT(
        a->gosterilen().contains({QStringLiteral("Gecikme"), QStringLiteral("Dükkan 5 dk · Kurye 7 dk")}),
        20000);
    // Both drawn by the painted cells, which the live figures reach in place.
    QCOMPARE(hucreMetni(&p, QStringLiteral("p1"), QStringLiteral("Gecikme")),
             QStringLiteral("Dükkan 5 dk\u00a0 Kurye 7 dk"));
    {
      gecmis::detail::BoyaliYazi *alan = nullptr;
      // The detail has a painted field for each of its texts, so the delay's field is found by its
      // label property, not by its place.
      for (auto *b : a->findChildren<gecmis::detail::BoyaliYazi *>())
        if (b->property("etiket").toString() == u"Gecikme") alan = b;
      QVERIFY(alan);
      QCOMPARE(alan->metin(), QStringLiteral("Gecikme: Dükkan 5 dk · Kurye 7 dk"));
    }
    // The fold covers the whole log, not only the bills in view. A row that comes later, on
    // another page or by a search, finds its delay ready.
    QVERIFY(p.gecikme().contains(QStringLiteral("X")));
    // The detail read its record once, whatever the redraws.
    QVERIFY(bekleYanitlar());
    // Any recorded request that mentions the record's path counts. Two live changes redrew the
    // page in between, so a detail that reloaded on redraw would give more than 1.
    int detayOkumasi = 0;
    for (const Json &o : ortam_.arka().istekler())
      if (o.dump().find("paketGecmisi/p1") != std::string::npos) ++detayOkumasi;
    QCOMPARE(detayOkumasi, 1);
    // The proof and the timeline of the opened package.
    auto *k = a->findChild<gecmis::detail::TeslimKaniti *>();
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT(k->gorsel(), 20000);
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("baslik"))->text(),
             QStringLiteral("Teslim kanıtı (imza, 07.03.2025 17:05):"));
    // The small form of the proof is limited to 160 pixels in height. A click switches to the
    // large one, and the tooltip names what the next click will do.
    QVERIFY(k->gorsel()->height() <= 160);
    QVERIFY(!k->gorsel()->pixmap().isNull());
    QCOMPARE(k->gorsel()->toolTip(), QStringLiteral("Büyüt"));
    QTest::mouseClick(k->gorsel(), Qt::LeftButton);
    QVERIFY(k->buyuk());
    QCOMPARE(k->gorsel()->toolTip(), QStringLiteral("Küçült"));
    k->degistir();
    QVERIFY(!k->buyuk());
    auto *z = a->findChild<ZamanCizelgesi *>();
    QTRY_VERIFY_WITH_TIMEOUT(z->cevap(), 20000);
    QStringList olaylar;
    for (auto *o : z->findChildren<QFrame *>(QStringLiteral("olay")))
      olaylar << o->property("tur").toString();
    // The 3 in the list is no event and is skipped. An unknown kind is still listed, and two
    // events of the same instant keep the order in which they came.
    QCOMPARE(olaylar, (QStringList{"geldi", "bilinmeyen"}));
    QCOMPARE(z->findChild<QLabel *>(QStringLiteral("son"))->text(), QStringLiteral("Teslim edildi"));
    QCOMPARE(z->findChildren<QLabel *>(QStringLiteral("saat"))[0]->text(), QStringLiteral("07.03 17:05:09"));
    // Closing the row lets the detail go.
    p.satirTikla(QStringLiteral("p1"));
    // The QPointer turns null once the detail is deleted, which happens after the click has been
    // handled; hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!a, 20000);
    QVERIFY(bekleYanitlar());
  }

  // A service pick-up's return: one pool package, prepared, once per detail.
  void geriTeslimat() {
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    p.satirTikla(QStringLiteral("h7"));
    GecmisPaketAyrintisi *a = p.ayrinti(QStringLiteral("h7"));
    // The button appears only after some reading, so it is waited for before it is pressed.
    QTRY_VERIFY_WITH_TIMEOUT(a->findChild<QPushButton *>(QStringLiteral("donus")), 20000);
    QVERIFY(!a->findChild<QWidget *>(QStringLiteral("iadeGonder")));  // a pick-up has no returns panel
    a->findChild<QPushButton *>(QStringLiteral("donus"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(a->donus(), QStringLiteral("tamam"), 20000);
    QVERIFY(!a->findChild<QPushButton *>(QStringLiteral("donus"))->isEnabled());
    QCOMPARE(a->findChild<QLabel *>(QStringLiteral("donusMetni"))->text(),
             QStringLiteral("Teslimat paketi Havuz'a eklendi; ücret ve ödemeyi oradan düzenleyebilirsiniz."));
    // The call goes past the disabled button straight to the method. The return must be refused
    // there too, since two quick presses could both arrive before the button is switched off.
    bekle(a->_donusOlustur());  // a second press sends nothing
    const Json havuz = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    QCOMPARE(havuz.size(), 1u);
    // The package's key is not known beforehand, so the only entry is taken. The size check above
    // makes sure that there is one.
    const Json &yeni = havuz.begin().value();
    QCOMPARE(yeni["adisyonNo"], Json("DONUS-H7"));
    // The address is in the stored record but not in the row of the list, so this shows that the
    // detail's own read goes into the new package.
    QCOMPARE(yeni["adres"], Json("Kadıköy"));
    QCOMPARE(yeni["platform"], Json("Hizmet dönüşü"));
    QCOMPARE(yeni["durum"], Json("hazirlaniyor"));
    // A delivered order with an address gets the returns panel; the retention note only without address and
    // phone.
    p.satirTikla(QStringLiteral("p1"));
    QTRY_VERIFY_WITH_TIMEOUT(
        p.ayrinti(QStringLiteral("p1"))->findChild<QWidget *>(QStringLiteral("iadeGonder")), 20000);
    QVERIFY(!p.ayrinti(QStringLiteral("p1"))->findChild<QLabel *>(QStringLiteral("saklamaNotu")));
    QVERIFY(bekleYanitlar());
  }

  void kuryeBaglantisi() {
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(p.kuryeSayisi() == 2, 20000);
    // The record of h7 carries a phone but no name. The link needs the courier list, which arrives
    // after the rows.
    QTRY_VERIFY_WITH_TIMEOUT(p.satirCizimi(QStringLiteral("h7"))->oge(QStringLiteral("kuryeBaglantisi")),
                             20000);
    // The request to go to the courier is a counter, not a flag, so only its growth by one is
    // checked, whatever earlier use left in it.
    const int once = gecmis::gecmistenKuryeye().deger();
    p.satirCizimi(QStringLiteral("h7"))->baglantiyaTikla();
    QCOMPARE(gecmis::gecmistenKuryeye().deger(), once + 1);
    QCOMPARE(kuryeler::seciliKurye().deger(),
             (std::optional<SeciliKurye>(SeciliKurye{false, QStringLiteral("5552"), QStringLiteral("yan")})));
    QTRY_VERIFY_WITH_TIMEOUT(
        hucreMetni(&p, QStringLiteral("h7"), QStringLiteral("Kurye")).contains(u"Aracı · Hız Kurye"), 20000);
    // The chosen courier is shared by the whole program and is not among the values init puts
    // back, so the test clears it itself.
    kuryeler::seciliKurye().ayarla(std::nullopt);
    QVERIFY(bekleYanitlar());
  }

  // The earnings of a day: the range sent, 31 rows on two pages, a left
  // courier without a link, the statement of a chosen row, and of two range
  // changes the first answering last is dropped.
  void hakedis() {
    HakedisGecmisi h(QStringLiteral("F1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-01"));
    QTRY_VERIFY_WITH_TIMEOUT(h.satirlar(), 20000);
    const Json a = ortam_.cagrilar(QStringLiteral("firma_hakedis_listesi")).back()["govde"];
    const qint64 bas = isletme_gecmis_mesai::gunBasiG(QStringLiteral("2025-03-01"));
    // The whole body is compared, so a field too many would fail as well. A single day runs from
    // its local midnight to its last millisecond.
    QCOMPARE(a, (Json{{"f", "F1"}, {"bas", bas}, {"bit_ms", bas + 86399999}}));
    QCOMPARE(h.satirlar()->size(), 31);
    QVERIFY(h.findChild<QWidget *>(QStringLiteral("sayfalar")));
    QCOMPARE(h.findChildren<QFrame *>(QStringLiteral("satir")).size(), 30);
    h.sayfaSec(1);
    QCOMPARE(h.findChildren<QFrame *>(QStringLiteral("satir")).size(), 1);
    h.sayfaSec(0);
    QTRY_COMPARE_WITH_TIMEOUT(h.kurumlar().value(QStringLiteral("K9")), QStringLiteral("Hız Kurye"), 20000);
    QStringList sifatlar;
    for (auto *l : h.findChildren<QLabel *>(QStringLiteral("sifat"))) sifatlar << l->text();
    QVERIFY(sifatlar.contains(QStringLiteral("Aracı · Hız Kurye")));
    QFrame *ayrilan = nullptr;
    // The row is found by its phone property, since its place on the page depends on the order of
    // the list. A courier who has left has no page to go to, so the row has no link.
    for (auto *f : h.findChildren<QFrame *>(QStringLiteral("satir")))
      if (f->property("tel").toString() == u"t2") ayrilan = f;
    QVERIFY(ayrilan);
    QVERIFY(!ayrilan->findChild<QPushButton *>(QStringLiteral("kuryeBaglantisi")));
    // A row is named by phone and kind together, because one phone may appear under both kinds.
    // Choosing the same row again closes its statement.
    h.satirSec(QStringLiteral("t2"), QStringLiteral("ana"));
    QVERIFY(h.dokum());
    QCOMPARE(h.dokum()->objectName(), QStringLiteral("t2|ana"));
    h.satirSec(QStringLiteral("t2"), QStringLiteral("ana"));
    QTRY_VERIFY_WITH_TIMEOUT(!h.dokum(), 20000);
    QVERIFY(bekleYanitlar());
    // The delay is tied to the start of February as it stands in the request's text, so it cannot
    // fall on the March read that follows.
    ortam_.arka().aksaklik(Json{
        {"gecikme_ms", 1500},
        {"adet", 1},
        {"icerir", json::ss(QString::number(isletme_gecmis_mesai::gunBasiG(QStringLiteral("2025-02-01"))))}});
    h.aralikAyarla(QStringLiteral("2025-02-01"), QStringLiteral("2025-02-28"));
    // The old rows go as soon as the range changes; they would otherwise stand under dates they do
    // not belong to.
    QVERIFY(!h.satirlar());
    h.aralikAyarla(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-01"));
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY_WITH_TIMEOUT(h.satirlar(), 20000);
    // 31 rows mean March. If the late February answer had been accepted, there would be 2.
    QCOMPARE(h.satirlar()->size(), 31);
  }

  // Closed bills: the pager, the open bill kept across reads by its id.
  void restoranGecmisi() {
    RestoranIciGecmis r(QStringLiteral("F1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-07"));
    r.resize(900, 600);
    QTRY_VERIFY_WITH_TIMEOUT(r.cevap(), 20000);
    // A page holds 50 bills, so the second one starts at 51. The total of 120 comes from the
    // answer, not from the single bill in its list.
    QCOMPARE(r.findChild<QLabel *>(QStringLiteral("aralik"))->text(), QStringLiteral("1–50 / 120"));
    QVERIFY(!r.findChild<QPushButton *>(QStringLiteral("onceki"))->isEnabled());
    QVERIFY(r.findChild<QLabel *>(QStringLiteral("iptal")));
    r.hesapTikla(7);
    // The bill was open for 90 seconds, which is rounded up to 2 minutes.
    QCOMPARE(r.findChild<QLabel *>(QStringLiteral("sure"))->text().right(6), QStringLiteral("· 2 dk"));
    QCOMPARE(r.findChildren<QWidget *>(QStringLiteral("kalem")).size(), 1);
    r.findChild<QPushButton *>(QStringLiteral("sonraki"))->click();
    QVERIFY(bekleYanitlar());
    // Both pages answer with the bill 7, as 7.0 on the first and with two items on the second. The
    // second item shows that the open bill was drawn from the new answer, and that the id was
    // matched as a number.
    QTRY_COMPARE_WITH_TIMEOUT(r.findChildren<QWidget *>(QStringLiteral("kalem")).size(), 2, 20000);
    QCOMPARE(r.findChild<QLabel *>(QStringLiteral("aralik"))->text(), QStringLiteral("51–100 / 120"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("restoran_ici_gecmis")).back()["govde"]["sayfa"], Json(1));
    QCOMPARE(r.acik(), std::optional<qint64>(7));
    QCOMPARE(r.findChildren<QWidget *>(QStringLiteral("kalem")).size(), 2);
    QCOMPARE(r.findChildren<QLabel *>(QStringLiteral("kalemTutari")).size(), 1);  // no price, no amount
    r.gunleriAyarla(QStringLiteral("2025-03-01"),
                    QStringLiteral("2025-03-07"));  // the same days read nothing
    QVERIFY(bekleYanitlar());
    // There were two reads so far, one for each page. Setting the same days again must add none,
    // whereas the change below reads anew from page 0.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("restoran_ici_gecmis")).size(), 2u);
    r.gunleriAyarla(QStringLiteral("2025-02-01"), QStringLiteral("2025-03-07"));
    QCOMPARE(r.sayfa(), 0);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("restoran_ici_gecmis")).back()["govde"],
             j(R"({"f": "F1", "ilk": "2025-02-01", "son": "2025-03-07", "sayfa": 0})"));
    // The server's message has a code word before the colon. Only the part after it is shown to
    // the user, and the pager is gone while the read has failed.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "restoran_ici_gecmis", "hata": {"message": "MASA: Okunamadı"}})"));
    r.sayfaSec(1);
    QTRY_COMPARE_WITH_TIMEOUT(r.hata(), QStringLiteral("Okunamadı"), 20000);
    QVERIFY(!r.findChild<QWidget *>(QStringLiteral("sayfalar")));
  }
  // The painted rows as the screens' drawing test sees labels, in each theme
  // at the page's widths in the two window sizes: each drawn text inside its
  // column and its row, cut only when it would not fit and then with "…" and
  // the whole text as tooltip, every character in the program's fonts, and
  // the row tall enough for its lines. Last: it leaves the theme's style
  // sheet on the application.
  void cizilenSatirlar_data() {
    QTest::addColumn<QString>("tema");
    QTest::addColumn<int>("genislik");
    // Each theme is tried at both widths, since a theme may change the font and with it where the
    // words wrap and what is cut.
    for (const tema::Tema &t : tema::temalar())
      for (const int g : {1000, 1350}) QTest::addRow("%s %d", qPrintable(t.ad), g) << t.ad << g;
  }
  void cizilenSatirlar() {
    QFETCH(QString, tema);
    QFETCH(int, genislik);
    using gecmis::detail::PaketSatiri;
    // The style goes onto the application before the page is made, so the rows measure their text
    // with the theme's font from the start.
    tema::uygulamayaKur();
    tema::seciliTema().ayarla(*tema::temaBul(tema));
    PaketGecmisi p(Isletme(QStringLiteral("F1"), QStringLiteral("F1")));
    p.resize(genislik, 900);
    p.show();
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(p.kuryeSayisi() == 2, 20000);
    // The agency's name is the last text to reach the rows and makes the courier cell longer.
    // Measuring before it came would look at a layout about to change.
    QTRY_VERIFY_WITH_TIMEOUT(
        p.hucreMetni(QStringLiteral("h7"), QStringLiteral("Kurye")).contains(u"Hız Kurye"), 20000);
    QVERIFY(bekleYanitlar());
    const QList<PaketSatiri *> satirlar = p.findChildren<PaketSatiri *>();
    QCOMPARE(satirlar.size(), 3);
    // The layout follows the new texts with a delay, so the test waits until every row is at least
    // as tall as its text needs.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(
            satirlar.cbegin(), satirlar.cend(),
            [](PaketSatiri *s) { return s->width() > 0 && s->heightForWidth(s->width()) <= s->height(); }),
        20000);
    for (PaketSatiri *s : satirlar) {
      const QFontMetrics fm(s->font());
      for (const PaketSatiri::Cizilen &c : s->cizilenler()) {
        int sutun = -1;
        for (int i = 0; i < s->hucreler().size(); ++i)
          if (s->hucreler()[i].sutun == c.sutun) sutun = i;
        const QRect alan = s->sutunAlani(sutun);
        const QString yer =
            s->property("anahtar").toString() + u'/' + c.sutun + QStringLiteral(": ") + c.metin;
        QVERIFY2(c.alan.left() >= alan.left() && c.alan.right() <= alan.right(), qPrintable(yer));
        QVERIFY2(s->rect().contains(c.alan), qPrintable(yer));
        // Going through whole code points keeps a character outside the basic plane in one piece.
        // As two UTF-16 halves it could not be looked up in a font.
        for (const char32_t k : c.metin.toUcs4()) QVERIFY2(yazi_tipi::cizilir(s->font(), k), qPrintable(yer));
        if (!c.kisaltildi) {
          QCOMPARE(c.metin, c.tam);
          continue;
        }
        QVERIFY2(c.metin.endsWith(u'…'), qPrintable(yer));
        // The 16 pixels allow for space inside the cell that the text cannot use. A text narrower
        // than what is left would have fitted and must not be cut.
        QVERIFY2(fm.horizontalAdvance(c.tam) > alan.width() - 16, qPrintable(yer));  // cut only when needed
        QHelpEvent ipucu(QEvent::ToolTip, c.alan.center(), s->mapToGlobal(c.alan.center()));
        QApplication::sendEvent(s, &ipucu);
        QTRY_COMPARE(QToolTip::text(), c.tam);
        QToolTip::hideText();
      }
    }
    // The link is drawn where a click finds it.
    PaketSatiri *h7 = p.satirCizimi(QStringLiteral("h7"));
    QVERIFY(h7->baglantiAlani().isValid());
    QVERIFY(h7->sutunAlani(3).contains(h7->baglantiAlani()));
    QVERIFY(bekleYanitlar());
  }

  // The courier link's underline, as the page is painted with the row in it
  // (as on screen, where the row lies away from the window's corner): under
  // the link's own text, not beside it in the columns on its left.
  void baglantiAltCizgisi_data() {
    QTest::addColumn<int>("genislik");
    for (const int g : {1000, 1350}) QTest::addRow("%d", g) << g;
  }
  void baglantiAltCizgisi() {
    QFETCH(int, genislik);
    using gecmis::detail::PaketSatiri;
    // The page away from the window's corner, as beside the panel's menu.
    QWidget pencere;
    auto *d = new QVBoxLayout(&pencere);
    // The margins put the page 240 pixels right and 60 down. A line drawn in the wrong coordinates
    // would then miss the link, while at the corner both coordinates agree and nothing would show.
    d->setContentsMargins(240, 60, 0, 0);
    auto *sayfa = new PaketGecmisi(Isletme(QStringLiteral("F1"), QStringLiteral("F1")), &pencere);
    PaketGecmisi &p = *sayfa;
    d->addWidget(sayfa);
    // The window is wider by the left margin, so the page itself gets the width of the data row.
    pencere.resize(genislik + 240, 960);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    QTRY_VERIFY_WITH_TIMEOUT(p.kayitlar(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        p.hucreMetni(QStringLiteral("h7"), QStringLiteral("Kurye")).contains(u"Hız Kurye"), 20000);
    QVERIFY(bekleYanitlar());
    PaketSatiri *h7 = p.satirCizimi(QStringLiteral("h7"));
    QTRY_VERIFY_WITH_TIMEOUT(h7->width() > 0 && h7->heightForWidth(h7->width()) <= h7->height(), 20000);
    // The link's rectangle is in the row's own coordinates, but the picture is of the whole
    // window, so it is moved over first.
    const QRect bag = h7->baglantiAlani().translated(h7->mapTo(&pencere, QPoint(0, 0)));
    QVERIFY(bag.isValid());
    // What the window's backing store holds, as painted for the screen.
    pencere.repaint();
    const QImage resim =
        pencere.screen()->grabWindow(pencere.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!resim.isNull());
    // Only the red, green and blue parts are compared later; the mask leaves the top byte out,
    // which carries no colour.
    const QRgb marka = tema::renk(tema::Rol::marka).rgb();
    // The longest run of the link's colour on line y between x0 and x1.
    const auto enUzun = [&](int y, int x0, int x1) {
      int en = 0, n = 0;
      for (int x = std::max(0, x0); x <= std::min(resim.width() - 1, x1); ++x) {
        // Any other colour sets the run back to 0, so scattered letters of the link's colour do
        // not add up to a line.
        n = (resim.pixel(x, y) & 0xFFFFFF) == (marka & 0xFFFFFF) ? n + 1 : 0;
        en = std::max(en, n);
      }
      return en;
    };
    int altinda = 0, solunda = 0;
    // The search goes 3 pixels below the text's rectangle, because an underline may lie just under
    // it. The left side is searched on the same lines, from the row's edge up to the link.
    for (int y = bag.top(); y <= std::min(resim.height() - 1, bag.bottom() + 3); ++y) {
      altinda = std::max(altinda, enUzun(y, bag.left(), bag.right()));
      solunda = std::max(solunda, enUzun(y, h7->mapTo(&pencere, QPoint(0, 0)).x(), bag.left() - 1));
    }
    // 80 percent of the link's width is enough, which leaves room for letters that interrupt the
    // line. The strokes of letters alone are much shorter.
    QVERIFY2(
        altinda >= bag.width() * 8 / 10,
        qPrintable(
            QStringLiteral("bağlantının altında %1 px çizgi, yazı %2 px").arg(altinda).arg(bag.width())));
    // Short runs on the left are accepted, but a line of half the link's width there would be the
    // underline in the wrong place.
    QVERIFY2(solunda < bag.width() / 2,
             qPrintable(QStringLiteral("bağlantının solunda %1 px çizgi").arg(solunda)));
  }
};

QTEST_MAIN(TstGecmisSayfasi)
#include "tst_gecmis_sayfasi.moc"
