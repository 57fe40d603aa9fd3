// The firm panel's sections about couriers, requests, vehicles, products,
// own-profile transfers and pools, against the stand-in: which records are
// listed, what the rows and buttons show, the argument maps the writes send,
// the reloads that follow, and the roads a user takes through them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <ctime>
#include <memory>

#include "elle_saat.h"
#include "firmalar/teslim_firma_aktar.h"
#include "firmalar/teslim_firma_arac.h"
#include "firmalar/teslim_firma_istekleri.h"
#include "firmalar/teslim_urun_talebi.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

// The answers carry odd entries on purpose: a bare number among the courier records, times as text
// or as words, amounts as text and missing names. The sections have to skip or show these without
// losing the proper rows, and the counts in the tests follow from that.
Json isteklerSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "firma_kurye_kayitlari": {"cevap": [
        {"yon": "gelen", "tel": "905320000001", "ad": "Ali Kaya", "tur": "yan", "katilma": "1741946400000",
         "paylasim": 71},
        {"yon": "giden", "tel": "905320000002", "ad": "Veli Demir", "tur": "ortak", "katilma": "dun",
         "paylasim": 72, "bitis": 1742032800000},
        {"yon": "gelen", "tel": "905320000003", "ad": "Can Er", "tur": "ortak"}, 5]},
      "kurye_paylasim_bitir": {"bos": true},
      "firma_gelen_kurye_istekleri": {"cevap": {"otomatik": true}},
      "firma_mesai_istekleri": {"cevap": [
        {"id": 1, "isteyen": "firma", "benAraci": true, "bekleyen": "araci", "ad": "Ali Kaya", "ozet": "30 dk ekle",
         "tur": "mesaiArtir", "veri": {"dakika": 30}, "zaman": 1741946400000},
        {"id": 2, "isteyen": "firma", "benAraci": false, "bekleyen": "araci", "tel": "905320000009",
         "ozet": "Yeni program", "tur": "mesaiProgrami",
         "veri": {"program": {"Pazartesi": {"baslangic": "09:00", "bitis": "18:00"}, "Salı": {"baslangic": "izin"},
                              "Çarşamba": {"baslangic": "10:00", "bitis": "19:00", "izin": true}}}},
        {"id": 3, "isteyen": "araci", "benAraci": false, "bekleyen": "kurye", "ozet": "kimseyi ilgilendirmez"},
        {"id": 4, "isteyen": "araci", "benAraci": false, "bekleyen": "", "ozet": "bitti"},
        {"id": 5, "isteyen": "araci", "benAraci": false, "bekleyen": "firma", "ad": "Can Er", "ozet": "Süreli",
         "tur": "geciciCalisma", "veri": {"bas": "2025-03-04", "bit": "20250310", "baslangic": "09:00"},
         "yanitNotu": "Tamam"}]},
      "firma_mesai_istegi_yanitla": {"bos": true},
      "firma_kurye_istegi_yanitla": {"bos": true},
      "firma_kurye_otomatik_kabul": {"bos": true},
      "mesai_donusum_onaylarim": {"cevap": [{"durum": "bekliyor", "firmaAd": "Kuzey Lojistik",
        "vardiyalar": [{"ad": "Sabah", "bas": "08:00", "bit": "16:00", "gunler": ["Pazartesi", "Sa", 3]}],
        "kuryeler": [{"ad": "Ali Kaya"}, {"ad": "Veli Demir"}]}, {"durum": "kabul"}]},
      "mesai_donusum_onayi_yanitla": {"bos": true},
      "mesai_donusum_onayini_kaldir": {"bos": true},
      "firma_arac_talepleri": {"cevap": [
        {"id": 11, "yon": "gelen", "arac": "34 ABC 12 Fiat Doblo", "bas": 1742025600000, "bit": 1742198400000,
         "teklif": {"tutar": 3000}, "durum": "bekliyor"},
        {"id": 12, "yon": "giden", "arac": "", "tur": "Panelvan", "bas": "x", "bit": 0, "durum": "bekliyor"},
        {"id": 13, "yon": "giden", "arac": "Onaylı", "durum": "onaylandi"},
        {"id": 14, "yon": "gelen", "arac": "Eski", "durum": "reddedildi"}]},
      "firma_kiralik_araclari": {"cevap": [
        {"id": "a1", "marka": "Fiat", "model": "Doblo", "tur": "Panelvan", "yil": 2021, "yakit": "Dizel",
         "gunluk": 1500, "teklif": {"tutar": 3000}, "depozito": "2000"},
        {"id": "a2", "tur": "Motosiklet", "gunluk": "400", "depozito": "yok", "dolu": true}]},
      "arac_talebi_iste": {"bos": true},
      "arac_talebi_karar": {"bos": true},
      "arac_talebi_iptal": {"bos": true},
      "firma_urun_talebi": {"bos": true},
      "profil_stok_aktar": {"bos": true},
      "profil_calisanlari": {"cevap": [{"id": 31, "ad": "Ayşe", "tur": "Garson"}, {"id": 32, "ad": "Fatma", "tur": "Kasiyer"},
                                       {"id": 33, "ad": "Zeynep", "tur": "Aşçı", "bende": true}]},
      "profil_calisan_gorevlendir": {"bos": true},
      "profil_araclari": {"cevap": [{"id": 41, "plaka": "34 KL 100", "marka": "Renault", "model": "Kangoo"},
                                    {"id": 42, "plaka": "34 KL 200", "tur": "Motosiklet", "kirada": true}]},
      "profil_arac_al": {"bos": true},
      "firma_kurdugu_havuzlar": {"cevap": [{"havuz": "H1", "ad": "Merkez havuzu", "uye": 4, "durum": "uye"},
        {"havuz": "H2", "ad": "Kadıköy", "uye": 2, "durum": "istek"},
        {"havuz": "H3", "ad": "Moda", "uye": 3, "durum": "davet"},
        {"havuz": "H4", "ad": "Fenerbahçe", "uye": 1}]},
      "ortak_havuza_katil": {"bos": true},
      "ortak_havuz_daveti_yanitla": {"bos": true}
    }
  })");
}

// Products or stock items: `n` of them, the first ones named for the search.
Json urunListesi(int n, bool stok) {
  // Ids start at 100, so item i has the id 100 + i. The first three differ in what the search can
  // find: the name, the category of 101 and the barcode of 102. The rest are called "Ürün 3",
  // "Ürün 4" and so on.
  Json l = Json::array();
  const char *adlar[] = {"IŞIK Lamba", "Çay", "Şeker"};
  for (int i = 0; i < n; ++i) {
    Json u = {{"id", 100 + i}, {"ad", i < 3 ? adlar[i] : ("Ürün " + std::to_string(i))}};
    if (i == 1) u["kategori"] = "İçecek";
    if (i == 2) u["barkod"] = "8690001";
    if (stok) {
      u["miktar"] = 12.5;
      u["birim"] = "kg";
    } else {
      // The first price is text and the others are the number 4, so a right total shows that both
      // forms are read.
      u["fiyat"] = i == 0 ? Json("10") : Json(4);
    }
    l.push_back(u);
  }
  return l;
}

// The descendants of one type with the given name, in which the tests pick rows by index. A null
// name finds them whatever they are called.
template <class T>
QList<T *> hepsi(QWidget *k, const QString &ad) {
  return k->findChildren<T *>(ad);
}

// Uses isHidden and not isVisible, because most sections here are read without ever being shown,
// and isVisible would then be false for each label.
QStringList yazilar(QWidget *k) {
  QStringList l;
  for (auto *e : k->findChildren<QLabel *>())
    if (!e->isHidden()) l << e->text();
  return l;
}

// The text has to lie within a single label; one spread over two is not found.
bool iceriyor(QWidget *k, const QString &metin) {
  for (const QString &s : yazilar(k))
    if (s.contains(metin)) return true;
  return false;
}

}  // namespace

// As the sections load by themselves when built, a test sets its special answers first and builds
// the section after that. The clock and the environment are shared and put back before each test.
class TstTeslimFirmaIstekleri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // A clock moved by hand, so that the reload after a minute can be tested without waiting for
  // one.
  ElleSaat saat;

  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  // The arguments of the i-th call to a procedure. While that call has not been made the result is
  // null, so the function can be polled until it arrives.
  Json govde(const char *ad, size_t i = 0) { return cagri(ad)[i]["govde"]; }
  // Sets the product list or the stock list for the next load. Call it before building the
  // section, which reads its list at the start.
  void urunler(int n, bool stok = false) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", stok ? "profil_stoklari" : "firma_satis_urunleri"},
                                  {"cevap", urunListesi(n, stok)}});
  }

 private Q_SLOTS:
  void initTestCase() {
    // Fixes the local time before any date is made. The texts expected below are Istanbul times:
    // 1742032800000 is 10:00 in UTC and must read 13:00 on any machine.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    ortam.kur(isteklerSenaryosu(), QStringLiteral("sahip@t.test"));
    // The sections get a pointer only, so the clock stays with the test object and is taken back
    // in cleanupTestCase before that object goes.
    MesaiIstekleri::saatAyarla(&saat);
  }
  void init() {
    saat.sifirla();
    ortam.hazirla();
  }
  void cleanup() { ortam.bitir(); }
  void cleanupTestCase() { MesaiIstekleri::saatAyarla(nullptr); }

  // ------------------------------------------------------------ courier records

  void kuryeKayitlari_data() {
    // The answer has four entries: two "gelen", one "giden" and the number 5. The number is never
    // a row, which leaves 2 rows with incoming only and 3 otherwise.
    QTest::addColumn<bool>("yalnizGelen");
    QTest::addColumn<int>("satir");
    QTest::newRow("siradan firma") << true << 2;
    QTest::newRow("kendi profil") << false << 3;
  }
  void kuryeKayitlari() {
    QFETCH(bool, yalnizGelen);
    QFETCH(int, satir);
    KuryeKayitlari k(QStringLiteral("B1"), QStringLiteral("F2"), yalnizGelen);
    QTRY_COMPARE(int(k.kayitlar().size()), satir);
    // This start time came as text, "1741946400000", and is still read as a time.
    QVERIFY(iceriyor(&k, QStringLiteral("14.03.2025’den beri")));
    QCOMPARE(iceriyor(&k, QStringLiteral("Gönderdiğim")), !yalnizGelen);
    // A record without "bitis" has no end, while the outgoing one, below, shows its own end.
    QVERIFY(iceriyor(&k, QStringLiteral("→ süresiz")));
    QCOMPARE(iceriyor(&k, QStringLiteral("→ 15.03 13:00")), !yalnizGelen);
    QVERIFY(iceriyor(&k, QStringLiteral("Yan kurye")));
    // a record without a sharing has no button; "dun" shows no date
    auto d = hepsi<QPushButton>(&k, QStringLiteral("paylasimBitir"));
    // "Can Er" has no "paylasim" and so nothing to end. That leaves the sharing 71, and 72 where
    // outgoing records are shown.
    QCOMPARE(d.size(), yalnizGelen ? 1 : 2);
    QCOMPARE(d[0]->text(), QStringLiteral("Bitir"));
    // The same procedure, worded from the side of the one who lends the courier.
    if (!yalnizGelen) QCOMPARE(d[1]->text(), QStringLiteral("Geri çek"));
    d[0]->click();
    QTRY_COMPARE(k.sonBilgi(), QStringLiteral("Paylaşım bitirildi."));
    QCOMPARE(govde("kurye_paylasim_bitir"), j(R"({"f":"B1","id":71})"));
    QTRY_COMPARE(cagri("firma_kurye_kayitlari").size(), size_t(2));
  }

  void kuryeKayitlariYalnizGiden() {
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_kurye_kayitlari","cevap":[{"yon":"giden","ad":"X"}]})"));
    KuryeKayitlari k(QStringLiteral("B1"), QStringLiteral("F2"), true);
    // Wait for the answer first: a check that the box is missing would also pass before anything
    // had been read.
    QVERIFY(bekleYanitlar());
    // The only record is filtered out, and a section without rows shows no box at all.
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("beyazKutu")));
    QVERIFY(k.kayitlar().empty());
  }

  // ------------------------------------------------------------ shift requests

  void listeleme_data() {
    // "benAraci" decides which side this business is on: "araci" when true, otherwise "firma".
    // Comparing that side with "bekleyen" gives "bende", and with "isteyen" gives "benim". A
    // request is listed if one side is awaited and it concerns this business.
    QTest::addColumn<QString>("istek");
    QTest::addColumn<bool>("bende");
    QTest::addColumn<bool>("benim");
    QTest::addColumn<bool>("listede");
    QTest::newRow("firma bekleniyor, ben firma")
        << R"({"isteyen":"araci","bekleyen":"firma"})" << true << false << true;
    QTest::newRow("araci bekleniyor, ben araci")
        << R"({"isteyen":"firma","benAraci":true,"bekleyen":"araci"})" << true << false << true;
    QTest::newRow("ben istedim, karsi bekleniyor")
        << R"({"isteyen":"firma","bekleyen":"araci"})" << false << true << true;
    // Asked by the other side and waiting for the courier: this business has nothing to do and
    // nothing to follow.
    QTest::newRow("kurye bekleniyor, ilgisiz")
        << R"({"isteyen":"araci","bekleyen":"kurye"})" << false << false << false;
    // An own request that nobody has to answer any more is closed and leaves the list; a missing
    // "bekleyen" counts the same.
    QTest::newRow("kimse beklemiyor") << R"({"isteyen":"firma","bekleyen":""})" << false << true << false;
    QTest::newRow("bekleyen yok") << R"({"isteyen":"firma"})" << false << true << false;
    // Only a real true counts. The text "true" leaves the business on the "firma" side, so this
    // request waits for it.
    QTest::newRow("benAraci metin") << R"({"isteyen":"araci","benAraci":"true","bekleyen":"firma"})" << true
                                    << false << true;
  }
  void listeleme() {
    QFETCH(QString, istek);
    QFETCH(bool, bende);
    QFETCH(bool, benim);
    QFETCH(bool, listede);
    const Json i = j(istek.toUtf8());
    QCOMPARE(MesaiIstekleri::bendeBekliyor(i), bende);
    QCOMPARE(MesaiIstekleri::benIstedim(i), benim);
    QCOMPARE(MesaiIstekleri::listelenir(i), listede);
  }

  void gunMetni_data() {
    // Only a text of exactly three parts between dashes is turned round. Other texts stay as they
    // are, and a value that is not text gives an empty one.
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("gun") << R"("2025-03-04")"
                         << "04.03.2025";
    QTest::newRow("tiresiz") << R"("20250304")"
                             << "20250304";
    QTest::newRow("fazla tire") << R"("2025-03-04-1")"
                                << "2025-03-04-1";
    QTest::newRow("sayi") << "20250304"
                          << "";
  }
  void gunMetni() {
    QFETCH(QString, deger);
    QFETCH(QString, metin);
    QCOMPARE(istek_ayrintisi::gunMetni(j(deger.toUtf8())), metin);
  }

  void mesaiIstekleri() {
    MesaiIstekleri m(QStringLiteral("B1"), QStringLiteral("F2"));
    // Of the five requests 1, 2 and 5 are listed. Number 3 waits for the courier and was asked by
    // the other side, and number 4 waits for nobody.
    QTRY_COMPARE(int(m.istekler().size()), 3);
    // three loads one after the other, set together
    const Json istekler = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/"));
    // The last part of each path is the procedure's name; the filter leaves out calls that do not
    // belong to this section.
    QStringList sira;
    for (const Json &i : istekler)
      if (const QString ad = json::metin(i["yol"]).section(QLatin1Char('/'), -1); ad.startsWith(u"firma_"))
        sira << ad;
    QCOMPARE(sira,
             QStringList({"firma_gelen_kurye_istekleri", "firma_kurye_kayitlari", "firma_mesai_istekleri"}));
    QVERIFY(m.otomatik());
    // True because one of the courier records is outgoing.
    QVERIFY(m.gidenKurye());
    auto *k = m.findChild<QCheckBox *>(QStringLiteral("otomatikKabul"));
    QVERIFY(k && k->isChecked());
    // rows: Gelen / Gönderdiğim, buttons only where the business is awaited
    QCOMPARE(hepsi<QPushButton>(&m, QStringLiteral("istekOnayla")).size(), 2);
    // Request 2 was asked by this business and waits for the other side, so it shows whom it waits
    // for instead of buttons.
    QVERIFY(iceriyor(&m, QStringLiteral("Kurye yönetim kurumu onayı bekliyor")));
    // That request has no name, so the phone number stands in.
    QVERIFY(iceriyor(&m, QStringLiteral("905320000009")));
    // open one, then another; a reload keeps the open one
    hepsi<QPushButton>(&m, QStringLiteral("istekAc"))[2]->click();
    // Only one request is open at a time, and it is remembered by its id as text rather than by
    // its row.
    QCOMPARE(m.acikIstek(), std::optional<QString>(QStringLiteral("5")));
    QStringList satir = istek_ayrintisi::satirlar(m.istekler()[2]);
    // The first line says who asked and is skipped here. "20250310" has no dashes and stays as it
    // is, and the missing end hour leaves the range open after the dash.
    QCOMPARE(satir.mid(1), QStringList({"Süreli çalışma: 04.03.2025 – 20250310 · 09:00 – ", "Not: Tamam"}));
    hepsi<QPushButton>(&m, QStringLiteral("istekAc"))[1]->click();
    QCOMPARE(m.acikIstek(), std::optional<QString>(QStringLiteral("2")));
    QVERIFY(m.findChild<QWidget *>(QStringLiteral("IstekAyrintisi")));
    satir = istek_ayrintisi::satirlar(m.istekler()[1]);
    // A day is off in two ways: "izin" in place of the start hour, or the "izin" flag, which wins
    // over the hours given beside it.
    QCOMPARE(satir.mid(1, 3), QStringList({"Pazartesi: 09:00 – 18:00", "Salı: izinli", "Çarşamba: izinli"}));
    QCOMPARE(satir.value(7), QStringLiteral("Pazar: izinli"));
    QVERIFY(satir[0].endsWith(QStringLiteral("Firma istedi")));
    // One minute on the clock brings the next load.
    saat.ilerlet(60000);
    QTRY_COMPARE(cagri("firma_mesai_istekleri").size(), size_t(2));
    QVERIFY(bekleYanitlar());
    // The open request is found again by its id, so the user's place is not lost.
    QCOMPARE(m.acikIstek(), std::optional<QString>(QStringLiteral("2")));
    // benAraci chooses the procedure
    hepsi<QPushButton>(&m, QStringLiteral("istekOnayla"))[0]->click();
    QTRY_COMPARE(m.sonBilgi(), QStringLiteral("Onaylandı."));
    // Request 1 has "benAraci" true and is answered through "firma_kurye_istegi_yanitla"; request
    // 5, below, goes through "firma_mesai_istegi_yanitla".
    QCOMPARE(govde("firma_kurye_istegi_yanitla"), j(R"({"f":"B1","iid":1,"onay":true})"));
    QTRY_COMPARE(cagri("firma_mesai_istekleri").size(), size_t(3));
    QVERIFY(bekleYanitlar());
    // Index 1 is request 5, because request 2 has no buttons. The wait above matters, since the
    // reload may have replaced the rows.
    hepsi<QPushButton>(&m, QStringLiteral("istekReddet"))[1]->click();
    QTRY_COMPARE(m.sonBilgi(), QStringLiteral("Reddedildi."));
    QCOMPARE(govde("firma_mesai_istegi_yanitla"), j(R"({"f":"B1","iid":5,"onay":false})"));
    // The second answer must not have gone to the first procedure as well.
    QVERIFY(cagri("firma_kurye_istegi_yanitla").size() == 1);
    QVERIFY(bekleYanitlar());
    // the switch waits for the answer
    k = m.findChild<QCheckBox *>(QStringLiteral("otomatikKabul"));
    k->click();
    // The box keeps showing the stored state after the click and does not run ahead of the server;
    // the request carries the opposite value.
    QVERIFY(k->isChecked());
    QTRY_COMPARE(govde("firma_kurye_otomatik_kabul"), j(R"({"f":"B1","h":"F2","acik":false})"));
    QTRY_COMPARE(m.sonBilgi(), QStringLiteral("Kaydedildi."));
  }

  void mesaiIstekleriBos() {
    // No requests and no courier lent out: automatic acceptance would have no use, so the whole
    // box stays away.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_mesai_istekleri","cevap":[]})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_kayitlari","cevap":[{"yon":"gelen"}]})"));
    MesaiIstekleri m(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_COMPARE(cagri("firma_mesai_istekleri").size(), size_t(1));
    QVERIFY(bekleYanitlar());
    QVERIFY(!m.findChild<QWidget *>(QStringLiteral("beyazKutu")));
    // One outgoing courier is enough for the box to appear at the next load, with the switch and
    // the line saying that there are no requests.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_kurye_kayitlari","cevap":[{"yon":"giden"}]})"));
    saat.ilerlet(60000);
    QTRY_VERIFY(m.gidenKurye());
    QVERIFY(m.findChild<QWidget *>(QStringLiteral("beyazKutu")));
    QVERIFY(m.findChild<QLabel *>(QStringLiteral("istekYok")));
    QVERIFY(m.findChild<QCheckBox *>(QStringLiteral("otomatikKabul")));
  }

  // ------------------------------------------------------------ rotating shift

  void donusumluVardiya() {
    DonusumluVardiyaOnayi d(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_VERIFY(d.kayit().has_value());
    // The business is "k" and the firm "h" when reading; the answers below send the firm as "f".
    QCOMPARE(govde("mesai_donusum_onaylarim"), j(R"({"k":"B1","h":"F2"})"));
    QVERIFY(iceriyor(&d, QStringLiteral("firmasında dönüşümlü vardiya vardır")));
    QVERIFY(iceriyor(&d, QStringLiteral("Dahil kuryeleriniz: Ali Kaya, Veli Demir")));
    // Full day names are shortened, "Pazartesi" to "Pzt". What is not a known full name, such as
    // "Sa" or the number 3, is shown as it came.
    QVERIFY(d.findChild<QLabel *>(QStringLiteral("vardiya"))->text().contains(QStringLiteral("Pzt, Sa, 3")));
    // The error holds for one call only, so the next press gets the usual answer.
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"mesai_donusum_onayi_yanitla","adet":1,"hata":{"message":"TEDARIK: olmadı"}})"));
    d.findChild<QPushButton *>(QStringLiteral("donusumKabul"))->click();
    QTRY_VERIFY(!d.hata().isEmpty());
    // After a failure the record is not read again and the buttons stay for another try.
    QCOMPARE(cagri("mesai_donusum_onaylarim").size(), size_t(1));
    // The reload answers "kabul" although the test presses the reject button. This shows that the
    // section follows the stored record and not the button.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"mesai_donusum_onaylarim","cevap":[{"durum":"kabul"}]})"));
    d.findChild<QPushButton *>(QStringLiteral("donusumReddet"))->click();
    QTRY_COMPARE(cagri("mesai_donusum_onaylarim").size(), size_t(2));
    // Index 1, because the failed attempt was logged as the first call.
    QCOMPARE(govde("mesai_donusum_onayi_yanitla", 1), j(R"({"k":"B1","f":"F2","kabul":false})"));
    QTRY_VERIFY(d.findChild<QPushButton *>(QStringLiteral("onayiKaldir")));
    // The old error goes away once an answer succeeds.
    QVERIFY(d.hata().isEmpty());
    QVERIFY(iceriyor(&d, QStringLiteral("Kabul edildi:")));
    d.findChild<QPushButton *>(QStringLiteral("onayiKaldir"))->click();
    QTRY_COMPARE(cagri("mesai_donusum_onayini_kaldir").size(), size_t(1));
    QCOMPARE(govde("mesai_donusum_onayini_kaldir"), j(R"({"k":"B1","f":"F2"})"));
  }

  void donusumluVardiyaGizli_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("gizli");
    // A refusal matters only as long as couriers of this business are concerned; without them the
    // box is hidden.
    QTest::newRow("red, kurye yok") << R"({"durum":"red"})" << true;
    QTest::newRow("red, kuryeli") << R"({"durum":"red","kuryeler":[{"ad":"A"}]})" << false;
    QTest::newRow("kayit yok") << "" << true;
  }
  void donusumluVardiyaGizli() {
    QFETCH(QString, cevap);
    QFETCH(bool, gizli);
    // An empty case means an answer without records, which is not the same as a record to be
    // hidden: kayit() tells them apart.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "mesai_donusum_onaylarim"},
             {"cevap", cevap.isEmpty() ? Json::array() : Json::array({j(cevap.toUtf8())})}});
    DonusumluVardiyaOnayi d(QStringLiteral("B1"), QStringLiteral("F2"));
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(d.kayit().has_value(), !cevap.isEmpty());
    QCOMPARE(!d.findChild<QWidget *>(QStringLiteral("beyazKutu")), gizli);
    if (!gizli) {
      QVERIFY(iceriyor(&d, QStringLiteral("Kabul etmediniz.")));
      // A refusal is only reported and offers nothing to press.
      QVERIFY(d.findChildren<QPushButton *>().isEmpty());
    }
  }

  // ------------------------------------------------------------ vehicles

  void aracZamanlari_data() {
    QTest::addColumn<QDateTime>("simdi");
    QTest::addColumn<QDateTime>("alis");
    QTest::addColumn<QString>("utc");
    const QTimeZone ist("Europe/Istanbul");
    // The first pick-up is a day later with the minutes cut off: 13:47 on the 14th gives 13:00 on
    // the 15th. In UTC that is three hours less, 10:00.
    QTest::newRow("ogle") << QDateTime(QDate(2025, 3, 14), QTime(13, 47, 12, 345), ist)
                          << QDateTime(QDate(2025, 3, 15), QTime(13, 0), ist) << "2025-03-15T10:00:00.000Z";
    // The added day has to carry over into the next month.
    QTest::newRow("ay sonu") << QDateTime(QDate(2025, 3, 31), QTime(23, 59), ist)
                             << QDateTime(QDate(2025, 4, 1), QTime(23, 0), ist) << "2025-04-01T20:00:00.000Z";
  }
  void aracZamanlari() {
    QFETCH(QDateTime, simdi);
    QFETCH(QDateTime, alis);
    QFETCH(QString, utc);
    QCOMPARE(AracTalepleri::ilkAlis(simdi), alis);
    QCOMPARE(AracTalepleri::utcYazi(AracTalepleri::ilkAlis(simdi)), utc);
  }

  // In a rental firm's panel: the period, "Dönüş" before "Alış", asking for
  // a vehicle and approving an incoming request.
  void aracYolu() {
    // Taken before and after building the section, because the hour may change in between; the
    // start must match one of the two.
    const QDateTime once = AracTalepleri::ilkAlis(QDateTime::currentDateTime());
    AracTalepleri a(QStringLiteral("B1"), QStringLiteral("F2"), true);
    const QDateTime sonra = AracTalepleri::ilkAlis(QDateTime::currentDateTime());
    QVERIFY(a.alis() == once || a.alis() == sonra);
    QCOMPARE(a.alis().time().minute(), 0);
    // The return is two days after the pick-up unless the user changes it.
    QCOMPARE(a.donus(), a.alis().addSecs(48 * 3600));
    // Of the four requests the approved one is left out. The refused one stays in the list, which
    // makes three.
    QTRY_VERIFY(a.araclar().has_value() && a.talepler().size() == 3);
    // The period goes out in UTC, and its end is called "bit_" with an underscore.
    QCOMPARE(govde("firma_kiralik_araclari"), Json({{"f", "B1"},
                                                    {"h", "F2"},
                                                    {"bas", json::ss(AracTalepleri::utcYazi(a.alis()))},
                                                    {"bit_", json::ss(AracTalepleri::utcYazi(a.donus()))}}));
    // rows: the total and the deposit where they read, "Dolu" without a button
    QCOMPARE(hepsi<QPushButton>(&a, QStringLiteral("iste")).size(), 1);
    // Only the first vehicle has an offer, so there is one total. Its deposit "2000" reads as a
    // number and "yok" does not, so there is one deposit too.
    QCOMPARE(hepsi<QLabel>(&a, QStringLiteral("toplam")).size(), 1);
    QCOMPARE(hepsi<QLabel>(&a, QStringLiteral("depozito")).size(), 1);
    QVERIFY(iceriyor(&a, QStringLiteral("Fiat Doblo")));
    QVERIFY(iceriyor(&a, QStringLiteral("Panelvan · 2021 · Dizel")));
    QVERIFY(iceriyor(&a, QStringLiteral("Dolu")));
    // approved requests never listed; the incoming one has the two buttons
    QVERIFY(!iceriyor(&a, QStringLiteral("Onaylı")));
    QVERIFY(iceriyor(&a, QStringLiteral("Panelvan")));
    // Only the outgoing request that still waits can be taken back; the refused one can no longer
    // be changed.
    QCOMPARE(hepsi<QPushButton>(&a, QStringLiteral("geriAl")).size(), 1);
    QCOMPARE(hepsi<OnayDugmesi>(&a, QString()).size(), 2);
    // "Dönüş" before "Alış": nothing sent, no vehicle
    a.donusAyarla(a.alis().addSecs(-3600));
    // Emptied at once, with no answer awaited, so that vehicles of the former period cannot be
    // asked for.
    QVERIFY(a.araclar()->empty());
    QVERIFY(a.findChild<QLabel *>(QStringLiteral("aracYok")));
    QVERIFY(bekleYanitlar());
    // Still the first read only: a period that ends before it starts is never sent.
    QCOMPARE(cagri("firma_kiralik_araclari").size(), size_t(1));
    a.donusAyarla(a.alis().addSecs(72 * 3600));
    QTRY_VERIFY(!a.araclar()->empty());
    hepsi<QPushButton>(&a, QStringLiteral("iste"))[0]->click();
    QTRY_COMPARE(a.sonBilgi(), QStringLiteral("Talep gönderildi."));
    const Json g = govde("arac_talebi_iste");
    QCOMPARE(g["arac"], Json("a1"));
    QCOMPARE(g["bit_"], Json(json::ss(AracTalepleri::utcYazi(a.alis().addSecs(72 * 3600)))));
    // The end must be under "bit_" only.
    QVERIFY(!g.contains("bit"));
    QTRY_COMPARE(cagri("firma_arac_talepleri").size(), size_t(2));
    QVERIFY(bekleYanitlar());
    // Asking for a vehicle reloads the requests but not the vehicles: two reads so far, for the
    // first and the corrected period.
    QCOMPARE(cagri("firma_kiralik_araclari").size(), size_t(2));
    hepsi<QPushButton>(&a, QStringLiteral("aracOnayla"))[0]->click();
    QTRY_COMPARE(a.sonBilgi(), QStringLiteral("Onaylandı; Kiralama'ya rezervasyon yazıldı."));
    QCOMPARE(govde("arac_talebi_karar"), j(R"({"f":"B1","tid":11,"onay":true})"));
    // Approval writes a reservation, which can make a vehicle busy, so the vehicles are read again
    // as well.
    QTRY_COMPARE(cagri("firma_kiralik_araclari").size(), size_t(3));
  }

  // A period's answer that comes after a newer period's is dropped.
  void eskiAracCevabi() {
    AracTalepleri a(QStringLiteral("B1"), QStringLiteral("F2"), true);
    QTRY_VERIFY(a.araclar().has_value());
    QVERIFY(bekleYanitlar());
    const QDateTime yeni = a.alis().addSecs(96 * 3600);
    // Tied to the end of the newer period through "arguman"; other periods get the scenario's two
    // vehicles. The result therefore shows which answer was kept.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "firma_kiralik_araclari"},
                                  {"arguman", {{"bit_", json::ss(AracTalepleri::utcYazi(yeni))}}},
                                  {"cevap", j(R"([{"id":"yeni","tur":"Kamyonet"}])")}});
    // the first of the two reads answers last
    ortam.arka().aksaklik(j(R"({"gecikme_ms":1500,"adet":1,"icerir":"firma_kiralik_araclari"})"));
    a.donusAyarla(a.alis().addSecs(24 * 3600));
    // The slow request must be on its way before the period changes again, otherwise the delay
    // could hit the newer one.
    QTRY_COMPARE(cagri("firma_kiralik_araclari").size(), size_t(2));
    a.donusAyarla(yeni);
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(cagri("firma_kiralik_araclari").size(), size_t(3));
    // The late answer has to be in before the check; without this wait the list would look right
    // even if that answer replaced it afterwards.
    QVERIFY(bekleSiradakiler());
    QCOMPARE(a.araclar()->size(), size_t(1));
    QCOMPARE((*a.araclar())[0]["id"], Json("yeni"));
  }

  void kiralikDegil() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_arac_talepleri","cevap":[]})"));
    AracTalepleri a(QStringLiteral("B1"), QStringLiteral("F2"), false);
    QVERIFY(bekleYanitlar());
    QVERIFY(!a.findChild<QWidget *>(QStringLiteral("beyazKutu")));
    // A firm that rents nothing out is not asked for vehicles at all.
    QVERIFY(cagri("firma_kiralik_araclari").empty());
  }

  // ------------------------------------------------------------ products

  void aramaAlani_data() {
    QTest::addColumn<int>("n");
    // The search field appears from nine items on; eight can be looked over without it.
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
  }
  void aramaAlani() {
    QFETCH(int, n);
    urunler(n);
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_VERIFY(u.urunler().has_value());
    QCOMPARE(u.liste()->arama()->isHidden(), n < 9);
  }

  void miktar_data() {
    // Quantities take a comma for the decimals and must be above 0. A grouping dot is not accepted
    // here, so "1.234,5" counts as no quantity and not as 1234.5.
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("adet");
    QTest::newRow("virgul") << "1,5"
                            << "1.5";
    QTest::newRow("tam") << "2"
                         << "2";
    QTest::newRow("sifir") << "0"
                           << "";
    QTest::newRow("eksi") << "-1"
                          << "";
    QTest::newRow("harf") << "iki"
                          << "";
    QTest::newRow("binlik") << "1.234,5"
                            << "";
  }
  void miktar() {
    QFETCH(QString, metin);
    QFETCH(QString, adet);
    urunler(3);
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_VERIFY(u.urunler().has_value());
    u.liste()->alan(Json(100))->setText(metin);
    auto *d = u.findChild<QPushButton *>(QStringLiteral("talepGonder"));
    QCOMPARE(d->isEnabled(), !adet.isEmpty());
    if (adet.isEmpty()) {
      // An unreadable quantity gives no line at all rather than a line with 0.
      QVERIFY(u.kalemler().empty());
      return;
    }
    // The quantity leaves as a number, 1.5 for the typed "1,5".
    QCOMPARE(u.kalemler(), Json::array({{{"urunId", 100}, {"adet", j(adet.toUtf8())}}}));
    // Product 100 has its price as the text "10", so "1,5" makes 15.
    QCOMPARE(u.toplam(), 10 * j(adet.toUtf8()).get<double>());
  }

  // Three products ordered with a search between; the hidden one still counts.
  void urunYolu() {
    urunler(12);
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_VERIFY(u.urunler().has_value());
    MiktarListesi *l = u.liste();
    l->alan(Json(100))->setText(QStringLiteral("1,5"));
    l->arama()->setText(QStringLiteral(" ı "));  // "IŞIK" through kucuk
    // The spaces around the search text are dropped, and "IŞIK" is lowered the Turkish way to
    // "ışık", which holds the dotless letter; "Çay" does not.
    QVERIFY(l->gorunur(Json(100)));
    QVERIFY(!l->gorunur(Json(101)));
    l->arama()->setText(QStringLiteral("içecek"));
    // Found through the category of 101, and below through the barcode of 102.
    QCOMPARE(l->gorunenSayisi(), 1);
    l->alan(Json(101))->setText(QStringLiteral("2"));
    l->arama()->setText(QStringLiteral("8690"));
    QCOMPARE(l->gorunenSayisi(), 1);
    l->alan(Json(102))->setText(QStringLiteral("3"));
    l->arama()->clear();
    QCOMPARE(l->gorunenSayisi(), 12);
    QCOMPARE(l->alan(Json(100))->text(), QStringLiteral("1,5"));
    auto *ozet = u.findChild<QLabel *>(QStringLiteral("ozet"));
    QVERIFY(ozet->text().startsWith(QStringLiteral("3 kalem · ")));
    // 1.5 at 10 is 15, 2 at 4 is 8 and 3 at 4 is 12.
    QCOMPARE(u.toplam(), 15.0 + 8 + 12);
    auto *gonder = u.findChild<QPushButton *>(QStringLiteral("talepGonder"));
    gonder->click();
    // one request per press: the button waits for the answer
    QVERIFY(!gonder->isEnabled());
    // A change of quantity works out the button's state anew; while an answer is awaited that must
    // not enable it.
    l->alan(Json(103))->setText(QStringLiteral("1"));
    QVERIFY(!gonder->isEnabled());
    l->alan(Json(103))->clear();
    QTRY_VERIFY(!u.sonBilgi().isEmpty());
    // The lines come in the order of the list, and the quantity typed for 103 after the press is
    // not among them.
    QCOMPARE(govde("firma_urun_talebi"), j(R"({"f":"B1","h":"F2","kalemler":[{"urunId":100,"adet":1.5},
      {"urunId":101,"adet":2},{"urunId":102,"adet":3}]})"));
    QVERIFY(l->alan(Json(100))->text().isEmpty());
    QVERIFY(!u.findChild<QPushButton *>(QStringLiteral("talepGonder"))->isEnabled());
    // An order empties the fields but does not read the products again.
    QCOMPARE(cagri("firma_satis_urunleri").size(), size_t(1));
  }

  // A long list as a person types in it: a click on a row's painted field
  // puts the one field there, Tab and the arrows walk the shown rows, and
  // what was typed stays with the item through a search, a scroll and a
  // new list in another order.
  void uzunListeKlavyeyle() {
    urunler(60);
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    u.resize(700, 700);
    u.show();
    u.activateWindow();
    // Keys go to the focused field, and focus needs an active window; without this the typing
    // below could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&u));
    QTRY_VERIFY(u.urunler().has_value());
    MiktarListesi *l = u.liste();
    QWidget *vp = l->gorunum()->viewport();
    // The field's area is given in the list's coordinates, while the click needs the viewport's,
    // hence the mapping. An empty area means the row is not on screen.
    const auto alanaTikla = [l, vp](int id) {
      const QRect r = l->alanBolgesi(Json(id));
      QVERIFY(!r.isEmpty());
      tikla(vp, Qt::LeftButton, {}, vp->mapFrom(l, r.center()));
    };
    QTRY_VERIFY(!l->alanBolgesi(Json(101)).isEmpty());
    auto *alan = vp->findChild<QLineEdit *>(QStringLiteral("miktar"));
    QVERIFY(alan);
    alanaTikla(101);
    QTRY_VERIFY(alan->hasFocus());
    // The field lies wholly inside the viewport, since cutting it to the viewport changes nothing.
    QCOMPARE(alan->geometry(), vp->rect() & alan->geometry());
    QTest::keyClicks(alan, QStringLiteral("2"));
    QCOMPARE(l->metin(Json(101)), QStringLiteral("2"));
    QTest::keyClick(alan, Qt::Key_Tab);
    QVERIFY(alan->hasFocus());
    QTest::keyClicks(alan, QStringLiteral("3"));
    QCOMPARE(l->metin(Json(102)), QStringLiteral("3"));
    QTest::keyClick(alan, Qt::Key_Up);
    QTest::keyClicks(alan, QStringLiteral("5"));
    // Going up brings back the "2" of item 101 and typing continues behind it, so "5" makes "25"
    // and does not replace it.
    QCOMPARE(l->metin(Json(101)), QStringLiteral("25"));
    // rows are painted: one field for the whole list
    QCOMPARE(u.findChildren<QLineEdit *>(QStringLiteral("miktar")).size(), 1);
    // the last item is out of sight until the list scrolls to it
    QVERIFY(l->alanBolgesi(Json(159)).isEmpty());
    // Rows have an area only while they are on screen: at the end of the list 159 gains one and
    // 101 loses its own.
    l->gorunum()->verticalScrollBar()->setValue(l->gorunum()->verticalScrollBar()->maximum());
    QTRY_VERIFY(!l->alanBolgesi(Json(159)).isEmpty());
    QVERIFY(l->alanBolgesi(Json(101)).isEmpty());
    alanaTikla(159);
    QTest::keyClicks(alan, QStringLiteral("1,5"));
    l->arama()->setText(QStringLiteral("ürün 4"));
    // "Ürün 4" and "Ürün 40" to "Ürün 49" make 11.
    QCOMPARE(l->gorunenSayisi(), 11);
    alanaTikla(104);
    QTest::keyClicks(alan, QStringLiteral("4"));
    l->arama()->clear();
    // Positions in the list, not ids: the items 101, 102, 104 and 159, although 159 was filled in
    // before 104.
    QCOMPARE(l->secilenler(), QList<int>({1, 2, 4, 59}));
    auto *ozet = u.findChild<QLabel *>(QStringLiteral("ozet"));
    QVERIFY(ozet->text().startsWith(QStringLiteral("4 kalem · ")));
    // Each of the four costs 4: 100, 12, 16 and 6.
    QCOMPARE(u.toplam(), 25.0 * 4 + 3 * 4 + 4 * 4 + 1.5 * 4);
    // a new answer in another order keeps every quantity with its item
    Json ters = Json::array();
    const Json eski = urunListesi(60, false);
    for (auto it = eski.rbegin(); it != eski.rend(); ++it) ters.push_back(*it);
    u.urunleriAyarla(ters);
    // Turned round, position p becomes 59 - p: 159 moves to 0, 104 to 55, 102 to 57 and 101 to 58.
    // Quantities kept by position would now belong to other items.
    QCOMPARE(l->secilenler(), QList<int>({0, 55, 57, 58}));
    // The lines follow the new order of the list.
    QCOMPARE(u.kalemler(), j(R"([{"urunId":159,"adet":1.5},{"urunId":104,"adet":4},{"urunId":102,"adet":3},
      {"urunId":101,"adet":25}])"));
  }

  void urunTalebiHatasi() {
    urunler(3);
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_urun_talebi","hata":{"message":"Stok yetmez"}})"));
    UrunTalebi u(QStringLiteral("B1"), QStringLiteral("F2"));
    QTRY_VERIFY(u.urunler().has_value());
    u.liste()->alan(Json(102))->setText(QStringLiteral("4"));
    u.findChild<QPushButton *>(QStringLiteral("talepGonder"))->click();
    QTRY_COMPARE(u.sonHata(), QStringLiteral("Stok yetmez"));
    // The quantity stays and the button works again, so the order can be corrected instead of
    // typed anew.
    QCOMPARE(u.liste()->alan(Json(102))->text(), QStringLiteral("4"));
    QVERIFY(u.findChild<QPushButton *>(QStringLiteral("talepGonder"))->isEnabled());
  }

  // ------------------------------------------------------------ own profiles

  void stokAktar() {
    // Nine items, the smallest number for which the search field is shown.
    urunler(9, true);
    StokAktar s(QStringLiteral("B1"), QStringLiteral("P2"));
    QTRY_COMPARE(s.liste()->kalemler().size(), 9);
    QVERIFY(!s.liste()->arama()->isHidden());
    // The right-hand text gives the amount in stock with its unit.
    QCOMPARE(s.liste()->kalemler()[0].sag, QStringLiteral("12,5 kg"));
    auto *d = s.findChild<QPushButton *>(QStringLiteral("aktar"));
    QVERIFY(!d->isEnabled());
    s.liste()->alan(Json(104))->setText(QStringLiteral("2,5"));
    // More than the 12.5 in stock, and sent as typed: the section itself sets no upper limit.
    s.liste()->alan(Json(101))->setText(QStringLiteral("99"));
    QCOMPARE(d->text(), QStringLiteral("Aktar (2)"));
    d->click();
    QTRY_COMPARE(s.sonBilgi(), QStringLiteral("Aktarıldı."));
    QCOMPARE(govde("profil_stok_aktar"),
             j(R"({"f":"B1","h":"P2","kalemler":[{"stokId":101,"miktar":99},{"stokId":104,"miktar":2.5}]})"));
    // A transfer changes the stock, so unlike an order it is followed by a new load, and the count
    // leaves the button's text.
    QTRY_COMPARE(cagri("profil_stoklari").size(), size_t(2));
    QTRY_COMPARE(d->text(), QStringLiteral("Aktar"));
    QVERIFY(!d->isEnabled());
  }

  void calisanVeArac() {
    CalisanGorevlendir c(QStringLiteral("B1"), QStringLiteral("P2"));
    QTRY_COMPARE(c.calisanlar().size(), size_t(3));
    auto kutular = hepsi<QCheckBox>(&c, QStringLiteral("sec"));
    // Already working for this business, so this person cannot be chosen and is marked instead.
    QVERIFY(!kutular[2]->isEnabled());
    QVERIFY(c.findChild<QLabel *>(QStringLiteral("sizde")));
    // The boxes are looked up again before each click, because a click may rebuild the rows.
    hepsi<QCheckBox>(&c, QStringLiteral("sec"))[1]->click();
    hepsi<QCheckBox>(&c, QStringLiteral("sec"))[0]->click();
    QCOMPARE(c.findChild<QPushButton *>(QStringLiteral("gorevlendir"))->text(),
             QStringLiteral("Görevlendir (2)"));
    c.findChild<QPushButton *>(QStringLiteral("gorevlendir"))->click();
    QTRY_COMPARE(cagri("profil_calisanlari").size(), size_t(2));
    // The ids go in the order of the clicks, 32 before 31, and not in list order.
    QCOMPARE(govde("profil_calisan_gorevlendir"), j(R"({"f":"B1","h":"P2","idler":[32,31]})"));
    // The selection is emptied after sending, otherwise the next press would send the same people
    // again.
    QVERIFY(c.secilenler().empty());
    QTRY_COMPARE(c.findChild<QPushButton *>(QStringLiteral("gorevlendir"))->text(),
                 QStringLiteral("Görevlendir"));

    AracAl a(QStringLiteral("B1"), QStringLiteral("P2"));
    QTRY_COMPARE(a.araclar().size(), size_t(2));
    // The second vehicle is rented out, so it gets a mark in place of the button.
    QCOMPARE(hepsi<QPushButton>(&a, QStringLiteral("profileAl")).size(), 1);
    QVERIFY(a.findChild<QLabel *>(QStringLiteral("kirada")));
    a.findChild<QPushButton *>(QStringLiteral("profileAl"))->click();
    QTRY_COMPARE(a.sonBilgi(), QStringLiteral("Araç profilinize geçti."));
    QCOMPARE(govde("profil_arac_al"), j(R"({"f":"B1","h":"P2","arac":41})"));
  }

  void havuzlari() {
    Havuzlari h(QStringLiteral("B1"), QStringLiteral("F2"));
    // The four pools stand for the four cases: member, request sent, invited and no tie yet. Only
    // the last two have something to press.
    QTRY_COMPARE(h.havuzlar().size(), size_t(4));
    QVERIFY(iceriyor(&h, QStringLiteral("Üyesiniz")));
    QVERIFY(iceriyor(&h, QStringLiteral("İstek bekliyor")));
    QVERIFY(iceriyor(&h, QStringLiteral("4 işletme")));
    h.findChild<QPushButton *>(QStringLiteral("davetiKabul"))->click();
    QTRY_COMPARE(h.sonBilgi(), QStringLiteral("Havuza katıldınız."));
    // "h" is the pool's code here, H3, and not the firm's as in the other sections.
    QCOMPARE(govde("ortak_havuz_daveti_yanitla"), j(R"({"f":"B1","h":"H3","kabul":true})"));
    QTRY_COMPARE(cagri("firma_kurdugu_havuzlar").size(), size_t(2));
    // The buttons are taken from the reloaded rows, so the answers have to be in first.
    QVERIFY(bekleYanitlar());
    h.findChild<QPushButton *>(QStringLiteral("katil"))->click();
    QTRY_COMPARE(h.sonBilgi(), QStringLiteral("Katılma isteği gönderildi."));
    // H4 has no "durum", which means neither member nor invited, so joining is offered and sent as
    // a request.
    QCOMPARE(govde("ortak_havuza_katil"), j(R"({"f":"B1","h":"H4"})"));
  }
};

// The widgets need the application object that this main function makes. It runs the tests in the
// order they are declared.
QTEST_MAIN(TstTeslimFirmaIstekleri)
#include "tst_teslim_firma_istekleri.moc"
