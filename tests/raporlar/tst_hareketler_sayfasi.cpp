// The movements page: event colours and the day range as tables (the range
// under two time zones); on the stand-in, the merged rows of today's events
// and journal, filters, search and pages, a change of day, and a journal
// answer overtaken by a newer read.
#include <QDateTime>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <ctime>

#include "bekle.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "raporlar/hareketler_sayfasi.h"
#include "tema/hareket_renkleri.h"

namespace {

Json hareketSenaryosu() {
  Json s = Json::parse(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000e1", "email": "hareket@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"H1": {"olayLog": {
      "e1": {"tur": "teslimEdildi", "kuryeAd": "Ali", "adisyonNo": "12", "zaman": {"$bugun": 36000000}, "renk": "#EF6C00"},
      "e2": {"tur": "merkezeDondu", "zaman": {"$bugun": 36100000}},
      "eski": {"tur": "merkezeDondu", "kuryeAd": "Eski", "zaman": 1000}
    }}}}
  })");
  // The journal is an answer, whose times stay as written, while the events'
  // seeds of today are drawn back into the part of the day that has passed:
  // the journal lies at the very start of today, before the events at any
  // hour.
  Json gunluk = Json::array();
  for (int i = 0; i < 34; ++i)
    gunluk.push_back({{"id", i},
                      {"zaman", {{"$bugun", 1 + i}}},
                      {"kategori", "Ürünler"},
                      {"kim", "Ayşe"},
                      {"etiket", "Ürün"},
                      {"ozet", "Çay " + std::to_string(i)},
                      {"islem", "degistir"},
                      {"degisen", {{"fiyat", {10, 12 + i}}}}});
  gunluk.push_back(
      {{"id", "s1"}, {"zaman", {{"$bugun", 0}}}, {"kategori", "Kasa"}, {"etiket", "Fiş"}, {"islem", "sil"}});
  s["rpc"]["firma_islem_gunlugu_oku"] = Json::array({Json{{"cevap", gunluk}}});
  // The events are seeded at ten in the morning: before two in the
  // afternoon (Turkish time) the stand-in would draw them back into the part
  // of today that has passed, under the journal's fixed times. Its clock is
  // set forward to two o'clock then, never back (tokens stay valid).
  const int gecen = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).time().msecsSinceStartOfDay() / 1000;
  s["ayarlar"]["saat_farki_s"] = std::max(0, 14 * 3600 - gecen);
  return s;
}

void bolgeAyarla(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

}  // namespace

class HareketlerSayfasiTesti : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    // The stand-in's "today" is Turkey's day; the page reads days in local
    // time, so the test runs in Turkey's zone (at 21:00-24:00 UTC the two
    // days differ).
    bolgeAyarla("Europe/Istanbul");
    ortam_.kur(hareketSenaryosu(), QStringLiteral("hareket@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void olayRengi_data() {
    QTest::addColumn<QString>("renk");
    QTest::addColumn<uint>("argb");
    QTest::newRow("altı hane") << "#EF6C00" << 0xFFEF6C00u;
    QTest::newRow("sekiz hane") << "#80112233" << 0x80112233u;
    QTest::newRow("diyezsiz sekiz") << "40112233" << 0x40112233u;
    QTest::newRow("okunmaz") << "#zz" << 0xFF1565C0u;
    QTest::newRow("boş") << "" << 0xFF1565C0u;
  }
  void olayRengi() {
    QFETCH(QString, renk);
    QFETCH(uint, argb);
    QCOMPARE(hareket_renkleri::olayRengi(renk).rgba(), QRgb(argb));
  }

  // The search lowers a row's sentence, who, section and changed fields as
  // one text: the same rows whether a piece is ASCII or not, and across the
  // pieces' joins.
  void arama_data() {
    QTest::addColumn<QString>("aranan");
    QTest::addColumn<QStringList>("idler");
    QTest::newRow("cümlede büyük harf") << "adisyon 12" << QStringList{"oe1"};
    QTest::newRow("kişide Türkçe büyük harf") << "ayşe" << QStringList{"g2", "g1"};
    QTest::newRow("kişi ile bölüm arası") << "ayşe ürünler" << QStringList{"g1"};
    QTest::newRow("bölümde Türkçe büyük harf") << "depo" << QStringList{"g2"};
    QTest::newRow("alanların JSON yazısı") << "\"fiyat\":[10,12]" << QStringList{"g1"};
    // "AÇIK" lowers to "açik" (Unicode's I, not Turkish ı), on both sides.
    QTest::newRow("cümlede Türkçe büyük harf") << "not açik → kapali" << QStringList{"g2"};
    QTest::newRow("alanlarda ASCII dışı harf") << "[\"açik\",\"kapali\"]" << QStringList{"g2"};
    QTest::newRow("büyük harfle aranan") << "  ÇAY " << QStringList{"g1"};
    QTest::newRow("yok") << "yok böyle" << QStringList{};
  }
  void arama() {
    QFETCH(QString, aranan);
    QFETCH(QStringList, idler);
    const QList<Json> olaylar{Json{
        {"_id", "e1"}, {"tur", "teslimEdildi"}, {"kuryeAd", "ALİ"}, {"adisyonNo", "12"}, {"zaman", 3000}}};
    const QList<Json> gunluk{Json{{"id", 1},
                                  {"zaman", 1000},
                                  {"kategori", "ÜRÜNLER"},
                                  {"kim", "AYŞE"},
                                  {"etiket", "Ürün"},
                                  {"ozet", "Çay"},
                                  {"islem", "degistir"},
                                  {"degisen", {{"Fiyat", {10, 12}}}}},
                             Json{{"id", 2},
                                  {"zaman", 2000},
                                  {"kategori", "DEPO"},
                                  {"kim", "Ayşe"},
                                  {"etiket", "Raf"},
                                  {"islem", "degistir"},
                                  {"degisen", {{"not", {"AÇIK", "KAPALI"}}, {"sayi", {1, 2}}}}}};
    HareketlerSayfasi::Suzgec f;
    f.arama = aranan;
    QStringList bulunan;
    for (const auto &r : HareketlerSayfasi::suz(HareketlerSayfasi::birlestir(olaylar, gunluk), f))
      bulunan << r.id;
    QCOMPARE(bulunan, idler);
  }

  // The searched text is lowered character by character: for every
  // character of the basic plane and a pair of surrogates (Deseret's capital
  // long I), in the sentence and in the changed fields, a row is found by the
  // character and by the text QString::toLower makes of it (İ becomes two
  // characters).
  void aramaHerKarakteriKucultur_data() {
    QTest::addColumn<bool>("degisende");
    QTest::newRow("cümlede") << false;
    QTest::newRow("değişen alanlarda") << true;
  }
  void aramaHerKarakteriKucultur() {
    QFETCH(bool, degisende);
    QList<Json> gunluk;
    QStringList karakterler;
    for (char32_t c = 0x20; c <= 0x10000; ++c) {
      if (c >= 0xD800 && c < 0xE000) continue;
      // the changed fields are searched as JSON, which escapes these two
      if (degisende && (c == u'"' || c == u'\\')) continue;
      const QString k = c == 0x10000 ? QString::fromUcs4(U"\U00010400", 1) : QString(QChar(char16_t(c)));
      const std::string m = (u'<' + k + u'>').toStdString();
      Json e{{"id", int(gunluk.size())}, {"zaman", 1000}, {"islem", "degistir"}};
      if (degisende)
        e["degisen"] = {{"a", {0, m}}, {"b", {0, 1}}, {"c", {0, 1}}};
      else
        e["etiket"] = m;
      gunluk.append(std::move(e));
      karakterler << k;
    }
    const auto satirlar = HareketlerSayfasi::birlestir({}, gunluk);
    QCOMPARE(satirlar.size(), karakterler.size());
    HareketlerSayfasi::Suzgec f;
    QStringList bulunmayan;
    for (qsizetype i = 0; i < satirlar.size(); ++i)
      for (const QString &aranan : {karakterler[i], karakterler[i].toLower()}) {
        f.arama = u'<' + aranan + u'>';
        if (HareketlerSayfasi::suz({satirlar[i]}, f).isEmpty()) bulunmayan << aranan;
      }
    QCOMPARE(bulunmayan, QStringList{});
  }

  void islemRengi() {
    QCOMPARE(hareket_renkleri::islemRengi(QStringLiteral("sil")).rgba(), QRgb(0xFFDC2626));
    QCOMPARE(hareket_renkleri::islemRengi(QStringLiteral("aktar")).rgba(), QRgb(0xFF71717A));
    QCOMPARE(hareket_renkleri::islemRengi(QString()).rgba(), QRgb(0xFF71717A));
  }

  void gunAraligi_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("bas");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul") << qint64(1741122000000);  // 2025-03-04T21:00Z
    QTest::newRow("UTC") << QByteArray("UTC") << qint64(1741132800000);                   // 2025-03-05T00:00Z
  }
  void gunAraligi() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, bas);
    const QByteArray eski = qgetenv("TZ");
    bolgeAyarla(tz);
    const QDate gun(2025, 3, 5);
    QCOMPARE(HareketlerSayfasi::basMs(gun), bas);
    QCOMPARE(HareketlerSayfasi::bitMs(gun, gun), bas + 86400000 - 1);
    QCOMPARE(HareketlerSayfasi::bitMs(gun, gun.addDays(2)), bas + 3 * 86400000 - 1);
    QCOMPARE(HareketlerSayfasi::bitMs(gun, gun.addDays(-1)), bas + 86400000 - 1);  // end before start
    if (eski.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
  }

  // Today's two events and 35 journal entries: merged newest first; pages
  // of 30; filters; search by a changed value; a change of day.
  void yol() {
    HareketlerSayfasi sayfa(Isletme(QStringLiteral("H1")));
    sayfa.resize(1100, 800);
    sayfa.show();
    QVERIFY(bekleKosul([&] { return sayfa.satirlar().has_value(); }));
    const auto hepsi = *sayfa.satirlar();
    QCOMPARE(hepsi.size(), 37);
    QCOMPARE(hepsi[0].metin, QStringLiteral("? merkeze döndü"));
    QCOMPARE(hepsi[0].kim, QStringLiteral("Kurye"));
    QCOMPARE(hepsi[1].renk.rgba(), QRgb(0xFFEF6C00));
    QCOMPARE(hepsi.last().kim, QStringLiteral("Sistem"));
    QCOMPARE(hepsi.last().renk.rgba(), QRgb(0xFFDC2626));
    QCOMPARE(hepsi[2].metin, QStringLiteral("Ürün · Çay 33: Fiyat 10 → 45"));
    QVERIFY(sayfa.findChild<SayfaDugmeleri *>(QStringLiteral("hareketSayfalari")));
    sayfa.sayfaSec(5);
    QCOMPARE(sayfa.sayfa(), 1);  // clamped to the last page
    QCOMPARE(sayfa.findChildren<QWidget *>(QStringLiteral("hareketSatiri")).size(), 7);

    HareketlerSayfasi::Suzgec s;
    s.bolum = QStringLiteral("Kurye hareketleri");
    sayfa.suzgecAyarla(s);
    QCOMPARE(sayfa.gecenler().size(), 2);
    QCOMPARE(sayfa.sayfa(), 0);
    QVERIFY(!sayfa.findChild<SayfaDugmeleri *>(QStringLiteral("hareketSayfalari")));
    s = {};
    s.arama = QStringLiteral(" 44]");  // in the JSON text of a change only
    sayfa.suzgecAyarla(s);
    QCOMPARE(sayfa.gecenler().size(), 1);
    QCOMPARE(sayfa.gecenler()[0].metin, QStringLiteral("Ürün · Çay 32: Fiyat 10 → 44"));
    s = {};
    s.islem = QStringLiteral("sil");
    sayfa.suzgecAyarla(s);
    QCOMPARE(sayfa.gecenler().size(), 1);

    // yesterday: loading, then the range of two days is asked for
    ortam_.arka().istekleriTemizle();
    const QDate dun = QDate::currentDate().addDays(-1);
    sayfa.tarihSec(true, dun);
    QVERIFY(!sayfa.satirlar());
    QVERIFY(bekleKosul([&] { return sayfa.satirlar().has_value(); }));
    QVERIFY(bekleYanitlar());
    const Json okuma = ortam_.arka().isteklerYolu(QStringLiteral("/rpc/firma_islem_gunlugu_oku"));
    QCOMPARE(int(okuma.size()), 1);
    const QString bas = QString::fromStdString(okuma[0]["govde"]["baslangic"].get<std::string>());
    QCOMPARE(bas, QDateTime(dun.startOfDay()).toUTC().toString(Qt::ISODateWithMs));
    QVERIFY(bas.endsWith(u'Z'));
    QCOMPARE(sayfa.bitGunu(), QDate::currentDate());
  }

  // A journal row as drawn: the sentence, then who and the section. A part
  // that is missing or blank leaves no "·" behind, at the end or the start.
  void satirParcalari_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("cizilen");  // the row's text, its spaces simplified
    const Json tam = {{"id", "p1"},     {"zaman", {{"$simdi", 0}}}, {"kategori", "Ürünler"},
                      {"kim", "Ayşe"},  {"etiket", "Ürün"},         {"ozet", "Çay"},
                      {"islem", "ekle"}};
    const auto ile = [&tam](const char *anahtar, Json deger) {
      Json k = tam;
      if (deger.is_null())
        k.erase(anahtar);
      else
        k[anahtar] = std::move(deger);
      return k;
    };
    QTest::newRow("hepsi dolu") << tam << "Ürün · Çay eklendi Ayşe · Ürünler";
    QTest::newRow("bölüm yok") << ile("kategori", nullptr) << "Ürün · Çay eklendi Ayşe";
    QTest::newRow("bölüm boş") << ile("kategori", "") << "Ürün · Çay eklendi Ayşe";
    QTest::newRow("bölüm boşluk") << ile("kategori", "   ") << "Ürün · Çay eklendi Ayşe";
    QTest::newRow("özet yok") << ile("ozet", nullptr) << "Ürün eklendi Ayşe · Ürünler";
    QTest::newRow("özet boşluk") << ile("ozet", "  ") << "Ürün eklendi Ayşe · Ürünler";
    QTest::newRow("etiket yok") << ile("etiket", nullptr) << "Çay eklendi Ayşe · Ürünler";
    QTest::newRow("kişi yok") << ile("kim", nullptr) << "Ürün · Çay eklendi Sistem · Ürünler";
    QTest::newRow("kişi boşluk") << ile("kim", " ") << "Ürün · Çay eklendi Sistem · Ürünler";
  }
  void satirParcalari() {
    QFETCH(Json, kayit);
    QFETCH(QString, cizilen);
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "firma_islem_gunlugu_oku"}, {"cevap", Json::array({kayit})}});
    HareketlerSayfasi sayfa(Isletme(QStringLiteral("H1")));
    sayfa.resize(1100, 800);
    sayfa.show();
    QVERIFY(bekleKosul([&] { return sayfa.satirlar().has_value(); }));
    // The journal row is the newest: the first row drawn.
    const auto satirlar = sayfa.findChildren<QLabel *>(QStringLiteral("hareketMetni"));
    QVERIFY(!satirlar.isEmpty());
    QTextDocument belge;
    belge.setHtml(satirlar.first()->text());
    const QString metin = belge.toPlainText().simplified();
    QCOMPARE(metin, cizilen);
  }

  // Two journal reads overlap: the older, slowed answer is dropped.
  void eskiCevapAtilir() {
    Json yeni = Json::array({Json{{"id", "y"}, {"zaman", 5}, {"etiket", "Yeni"}, {"islem", "ekle"}}});
    Json eski = Json::array({Json{{"id", "e"}, {"zaman", 5}, {"etiket", "Eski"}, {"islem", "ekle"}}});
    HareketlerSayfasi sayfa(Isletme(QStringLiteral("H1")));
    QVERIFY(bekleKosul([&] { return sayfa.satirlar().has_value(); }));
    QVERIFY(bekleYanitlar());
    // put first, so they win: the slowed first read gets the old answer
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "firma_islem_gunlugu_oku"}, {"adet", 1}, {"cevap", yeni}});
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "firma_islem_gunlugu_oku"}, {"adet", 1}, {"cevap", eski}});
    ortam_.arka().aksaklik({{"gecikme_ms", 1500}, {"adet", 1}});
    sayfa.gunlukYukle();
    QVERIFY(bekleKosul([] { return HttpAktarim::ortak()->etkinIstekSayisi() > 0; }));
    sayfa.gunlukYukle();
    QVERIFY(bekleYanitlar());
    QCOMPARE(sayfa.istekSayaci(), 3);
    const auto r = sayfa.gecenler();
    bool yeniVar = false, eskiVar = false;
    for (const auto &x : r) {
      if (x.metin == u"Yeni eklendi") yeniVar = true;
      if (x.metin == u"Eski eklendi") eskiVar = true;
    }
    QVERIFY(!eskiVar);
    QVERIFY(yeniVar);
  }
};

QTEST_MAIN(HareketlerSayfasiTesti)
#include "tst_hareketler_sayfasi.moc"
