// The AI assistant's rules without a screen: taking in a reply, the owner's
// message, money and dollar texts, the wording of web-shop changes, the risk
// rule, cleaning refusals, the level, the automatic card's forms, the lock's
// counts, the overlay's width, the courier key and day checks and what the
// sent-data view writes.
#include <QtTest>

#include "json_degeri.h"
#include "ortak/yz/isletme_yz_ortak.h"
#include "ortak/yz/yz_asistan.h"
#include "ortak/yz/yz_gonderilen.h"
#include "ortak/yz/yz_kilit.h"
#include "ortak/yz/yz_kontrol.h"
#include "ortak/yz/yz_oneriler.h"
#include "ortak/yz/yz_otomatik.h"

using namespace destek;

class TstYzKurallar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the status before, the reply and the full state expected after it. A row
  // changes one thing at a time, so the zeros, -1 and nulls also state what a reply must leave
  // untouched.
  void yanit_data() {
    QTest::addColumn<Json>("oncekiDurum");
    QTest::addColumn<Json>("yanit");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("gizlenen");  // -1: no sent-data record
    QTest::addColumn<int>("araclar");
    QTest::addColumn<int>("sayac");
    QTest::addColumn<QStringList>("paneller");
    QTest::addColumn<Json>("durum");  // null: no status
    const Json yok;
    // When a reply holds both, the error is shown and the text is dropped.
    QTest::newRow("hata metinden once")
        << yok << j(R"({"hata":"H","metin":"M"})") << "H" << -1 << 0 << 0 << QStringList{} << yok;
    QTest::newRow("bos harita") << yok << j("{}") << "Cevap gelmedi." << -1 << 0 << 0 << QStringList{} << yok;
    QTest::newRow("metin sayi") << yok << j(R"({"metin":12})") << "12" << -1 << 0 << 0 << QStringList{}
                                << yok;
    // Two rules at once: the count 2.7 is cut to 2, not rounded, and of the three entries in
    // "gonderilenler" only the map is kept, so one tool remains.
    QTest::newRow("giden soru")
        << yok
        << j(R"({"metin":"a","gidenSoru":"s","soruGizlenen":2.7,"gonderilenler":[{"arac":"x"},3,"y"]})")
        << "a" << 2 << 1 << 0 << QStringList{} << yok;
    // The question alone is enough for a sent-data record; a missing count then reads as 0, which
    // differs from -1, no record.
    QTest::newRow("giden soru gizlenensiz")
        << yok << j(R"({"metin":"a","gidenSoru":"s"})") << "a" << 0 << 0 << 0 << QStringList{} << yok;
    QTest::newRow("oneriler dolu") << yok << j(R"({"metin":"a","oneriler":[1]})") << "a" << -1 << 0 << 1
                                   << QStringList{} << yok;
    // An empty list of suggestions does not move the counter, so only a reply that really brings
    // some is noticed.
    QTest::newRow("oneriler bos") << yok << j(R"({"metin":"a","oneriler":[]})") << "a" << -1 << 0 << 0
                                  << QStringList{} << yok;
    // Repeats are dropped while the first order stays, and the number 3 is kept as the text "3".
    QTest::newRow("paneller tekrar") << yok << j(R"({"metin":"a","paneller":["kayit","kayit",3]})") << "a"
                                     << -1 << 0 << 0 << QStringList{"kayit", "3"} << yok;
    // A limit without an earlier status builds a full one: empty month, cost 0 and "hazir" false,
    // since the reply did not say it was ready.
    QTest::newRow("sinir hazirsiz") << yok << j(R"({"metin":"a","sinir":5})") << "a" << -1 << 0 << 0
                                    << QStringList{} << j(R"({"ay":"","maliyet":0,"sinir":5,"hazir":false})");
    // With an earlier status the new values are merged in. Month and sharing are not in the reply
    // and must survive.
    QTest::newRow("sinir eski durumla")
        << j(R"({"hazir":true,"ay":"2026-11","paylasim":{"a":1}})")
        << j(R"({"metin":"a","sinir":10,"maliyet":2.5,"hazir":true})") << "a" << -1 << 0 << 0 << QStringList{}
        << j(R"({"hazir":true,"ay":"2026-11","paylasim":{"a":1},"maliyet":2.5,"sinir":10})");
    // The cost is taken only together with a limit; alone it leaves the status exactly as it was.
    QTest::newRow("maliyet sinirsiz") << j(R"({"hazir":true})") << j(R"({"metin":"a","maliyet":3})") << "a"
                                      << -1 << 0 << 0 << QStringList{} << j(R"({"hazir":true})");
  }
  void yanit() {
    QFETCH(Json, oncekiDurum);
    QFETCH(Json, yanit);
    yz_sohbet::Durum d;
    // Set by hand, as it would be while a reply is awaited, so the later check proves that taking
    // in the reply clears it, also for an error or an empty reply.
    d.mesgul = true;
    // Null in the table means no status at all, which is an empty optional and not a JSON null
    // inside it.
    if (!oncekiDurum.is_null()) d.asistanDurumu = oncekiDurum;
    yz_sohbet::yanitiAl(d, yanit);
    QVERIFY(!d.mesgul);
    QCOMPARE(d.mesajlar.size(), 1);
    QCOMPARE(d.mesajlar[0].rol, QStringLiteral("asistan"));
    QTEST(d.mesajlar[0].metin, "metin");
    QFETCH(int, gizlenen);
    QCOMPARE(d.mesajlar[0].gonderilen.has_value(), gizlenen >= 0);
    if (gizlenen >= 0) {
      // Read only when a record is expected; for -1 the check above has already shown that the
      // optional is empty.
      QCOMPARE(d.mesajlar[0].gonderilen->gizlenen, gizlenen);
      QTEST(int(d.mesajlar[0].gonderilen->araclar.size()), "araclar");
    }
    QTEST(d.oneriSayaci, "sayac");
    QTEST(d.paneller, "paneller");
    QFETCH(Json, durum);
    QCOMPARE(d.asistanDurumu.has_value(), !durum.is_null());
    if (!durum.is_null()) QCOMPARE(yazi(*d.asistanDurumu), yazi(durum));
  }

  // The text is trimmed first, then the names of the attachments follow on one line of their own.
  // Nothing typed and nothing attached gives an empty question.
  void soruMetni_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("ekSayisi");
    QTest::addColumn<QString>("soru");
    QTest::newRow("bos") << "  " << 0 << "";
    QTest::newRow("kirpilir") << "  merhaba " << 0 << "merhaba";
    // Spaces count as nothing typed, so with an attachment a ready question takes their place.
    QTest::newRow("bos bir ek") << " " << 1 << "Bu eki inceler misin?\n[ek: a.png]";
    QTest::newRow("iki ek") << "bak" << 2 << "bak\n[ek: a.png] [ek: b.pdf]";
  }
  void soruMetni() {
    QFETCH(QString, yazilan);
    QFETCH(int, ekSayisi);
    // Takes the first ekSayisi attachments: 0 gives an empty list, 1 the picture, 2 both.
    const QList<Json> ekler =
        QList<Json>{j(R"({"tur":"resim","ad":"a.png"})"), j(R"({"tur":"pdf","ad":"b.pdf"})")}.mid(0,
                                                                                                  ekSayisi);
    QTEST(yz_sohbet::soruMetni(yazilan, ekler), "soru");
  }

  void gidenEk() {
    // The output has a fixed order of keys whatever the input's order, and the missing "medya" is
    // written as null, not left out.
    QCOMPARE(yazi(yz_sohbet::gidenEk(j(R"({"veri":"x","ad":"b.pdf","tur":"pdf"})"))),
             QStringLiteral(R"({"tur":"pdf","ad":"b.pdf","medya":null,"veri":"x"})"));
  }

  void usd_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("satir");
    // 5 minus 5.5 would be -0.5, but the balance stops at 0,00. The spending is not cut and still
    // shows 5,50.
    QTest::newRow("asim") << j(R"({"sinir":5,"maliyet":5.5})")
                          << "Yapay zekâ bakiyesi: 0,00 $ kaldı · toplam harcama 5,50 $";
    QTest::newRow("kalan") << j(R"({"sinir":10,"maliyet":2.5})")
                           << "Yapay zekâ bakiyesi: 7,50 $ kaldı · toplam harcama 2,50 $";
    // Without a cost the spending counts as 0, so the whole limit is left; large amounts get no
    // thousands mark.
    QTest::newRow("binlik yok") << j(R"({"sinir":2000})")
                                << "Yapay zekâ bakiyesi: 2000,00 $ kaldı · toplam harcama 0,00 $";
  }
  void usd() {
    QFETCH(Json, durum);
    QTEST(yz_sohbet::bakiyeSatiri(durum), "satir");
    QCOMPARE(yz_sohbet::usd(-1), QStringLiteral("0,00"));
  }

  // Here 120 and 120.0 read the same, and a missing value gives "-". The text "12" gives "-" too:
  // this function does not parse texts.
  void tlY_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam") << j("120") << "120 TL";
    QTest::newRow("tam reel") << j("120.0") << "120 TL";
    QTest::newRow("ondalik") << j("12.5") << "12,50 TL";
    QTest::newRow("yok") << Json() << "-";
    QTest::newRow("metin") << j(R"("12")") << "-";
  }
  void tlY() {
    QFETCH(Json, deger);
    QTEST(yz_oneri::tlY(deger), "metin");
  }

  // The wording depends on which fields are present, not only on the operation. An old price turns
  // a plain price into "old → new", each amount written by its own size: 89,90 but 99.
  void degisiklik_data() {
    QTest::addColumn<Json>("degisiklik");
    QTest::addColumn<QString>("metin");
    QTest::newRow("fiyat eskisiz") << j(R"({"islem":"fiyat","fiyat":99})") << "fiyatı 99 TL";
    QTest::newRow("fiyat eskili") << j(R"({"islem":"fiyat","fiyat":99,"eskiFiyat":89.9})")
                                  << "fiyatı 89,90 TL → 99 TL";
    // With only an end date the start is shown as "…". With neither date the brackets disappear,
    // as the next row shows.
    QTest::newRow("kampanya bitisli")
        << j(R"({"islem":"indirim","indirimliFiyat":50,"bitis":"31.12"})") << "kampanya: 50 TL (… – 31.12)";
    QTest::newRow("kampanya sade") << j(R"({"islem":"indirim","indirimliFiyat":50})") << "kampanya: 50 TL";
    QTest::newRow("kaldir") << j(R"({"islem":"indirim_kaldir"})") << "kampanyayı kaldır";
    QTest::newRow("ekle") << j(R"({"islem":"ekle","fiyat":10})") << "siteye ekle (10 TL)";
    // The last branch: an operation that matches none of the names above is worded as taking the
    // product off the site.
    QTest::newRow("baska") << j(R"({"islem":"x"})") << "yayından kaldır (taslağa al)";
  }
  void degisiklik() {
    QFETCH(Json, degisiklik);
    QTEST(yz_oneri::degisiklikMetni(degisiklik), "metin");
  }

  // The risk confirmation needs all three: a channel choice, at least one platform, and a level
  // other than "platforma_bagli". Each false row breaks one of them, and missing data counts as
  // not needed.
  void riskGerekli_data() {
    QTest::addColumn<Json>("oneri");
    QTest::addColumn<bool>("gerekli");
    QTest::newRow("platformlu bagimsiz")
        << j(R"({"tur":"kanal_secimi","veri":{"seviye":"bagimsiz","platformlar":[{"ad":"G"}]}})") << true;
    QTest::newRow("platforma bagli")
        << j(R"({"tur":"kanal_secimi","veri":{"seviye":"platforma_bagli","platformlar":[{"ad":"G"}]}})")
        << false;
    QTest::newRow("platformsuz") << j(R"({"tur":"kanal_secimi","veri":{"seviye":"ozel","platformlar":[]}})")
                                 << false;
    QTest::newRow("verisiz") << j(R"({"tur":"kanal_secimi"})") << false;
    QTest::newRow("baska tur") << j(R"({"tur":"ilan","veri":{"platformlar":[1]}})") << false;
  }
  void riskGerekli() {
    QFETCH(Json, oneri);
    QTEST(yz_oneri::riskGerekli(oneri), "gerekli");
  }

  // "kod" is a pattern, so it may hold alternatives. The text after the first match and its colon
  // is kept; whatever stood before it is dropped.
  void temiz_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("basta") << "AKTAR: satır yok"
                           << "AKTAR"
                           << "satır yok";
    QTest::newRow("ortada") << "hata oldu MASA:  masa dolu"
                            << "(MASA|YOGUNLUK)"
                            << "masa dolu";
    // Only the first code cuts the text. "YOGUNLUK:" goes, and the later "MASA:" stays as part of
    // the message.
    QTest::newRow("ikincisi") << "YOGUNLUK: a MASA: b"
                              << "(MASA|YOGUNLUK)"
                              << "a MASA: b";
    // Without the code the message comes through whole, so an unexpected error is still shown.
    QTest::newRow("kodsuz") << "bir şey"
                            << "KANAL"
                            << "bir şey";
  }
  void temiz() {
    QFETCH(QString, metin);
    QFETCH(QString, kod);
    QTEST(isletme_yz_ortak::temizMetin(metin, kod), "sonuc");
  }

  // "acik" decides first: only a real true opens, so the text "true" and an answer that is no map
  // are "kapali", and a stored level does not matter while it is off. Once open, anything but a
  // known level falls back to "tam".
  void seviye_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("seviye");
    QTest::newRow("kapali") << j(R"({"acik":false,"seviye":"tam"})") << "kapali";
    QTest::newRow("metin true") << j(R"({"acik":"true"})") << "kapali";
    QTest::newRow("seviyesiz") << j(R"({"acik":true})") << "tam";
    QTest::newRow("yari") << j(R"({"acik":true,"seviye":"yari"})") << "yari";
    QTest::newRow("baska") << j(R"({"acik":true,"seviye":"x"})") << "tam";
    QTest::newRow("liste") << j("[]") << "kapali";
  }
  void seviye() {
    QFETCH(Json, durum);
    QTEST(yz_kontrol::seviyeOf(durum), "seviye");
  }

  // The result is one of "yok", "tam" and "serit". A missing status comes first and gives "yok"
  // even when opening was asked for.
  void otomatikBicim_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<bool>("acilsin");
    QTest::addColumn<QString>("bicim");
    QTest::newRow("durumsuz") << Json() << true << "yok";
    // A request to open wins over "acik" being false.
    QTest::newRow("sohbet acti") << j(R"({"acik":false})") << true << "tam";
    QTest::newRow("acik") << j(R"({"acik":true})") << false << "serit";
    // The entries at 200 and 300 are new enough, yet summary, end and start entries are not work
    // done, so no strip appears.
    QTest::newRow("yalniz ozet bitti")
        << j(R"({"baslangic":100,"islemler":[{"tur":"ozet","zaman":200},{"tur":"bitti","zaman":300},{"tur":"basladi","zaman":100}]})")
        << false << "yok";
    QTest::newRow("eski islem") << j(R"({"baslangic":100,"islemler":[{"tur":"paket_ata","zaman":50}]})")
                                << false << "yok";
    // The start time itself is included: an operation at 100 counts for a start of 100, while the
    // one at 50 above is from an earlier run.
    QTest::newRow("yeni islem") << j(R"({"baslangic":100,"islemler":[{"tur":"paket_ata","zaman":100}]})")
                                << false << "serit";
  }
  void otomatikBicim() {
    QFETCH(Json, durum);
    QFETCH(bool, acilsin);
    std::optional<Json> d;
    // A JSON null in the table becomes an empty optional, the form in which bicim() receives "no
    // status yet".
    if (!durum.is_null()) d = durum;
    QTEST(yz_otomatik::bicim(d, acilsin, false), "bicim");
  }

  void seritMetni_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("metin");
    const QString ozet120(120, QLatin1Char('o'));
    QTest::newRow("kapali") << j(R"({"acik":false})") << "Otomatik modda yapılanlar";
    QTest::newRow("acik bitissiz") << j(R"({"acik":true})") << "Otomatik mod açık ·  kadar";
    // The summary has 121 characters and is cut to 120, with no dots added. The missing "acik"
    // reads as off, so the text is the one for work already done.
    QTest::newRow("ozet 121") << Json{{"sonOzet", (ozet120 + QLatin1Char('x')).toStdString()}}
                              << QStringLiteral("Otomatik modda yapılanlar — ") + ozet120;
  }
  void seritMetni() {
    QFETCH(Json, durum);
    QTEST(yz_otomatik::seritMetni(durum), "metin");
  }

  void kilitSayimlari() {
    // Six entries around the start time 100: the one at 90 is too old and "basladi" is left out,
    // so the four at 150, 160, 170 and 180 remain.
    Json d = j(R"({"islemler":[{"tur":"basladi","zaman":100},{"tur":"paket_ata","zaman":150},
      {"tur":"ozet","zaman":160},{"tur":"paket_ata","zaman":170},{"tur":"yeni_tur","zaman":180},{"tur":"paket_ata","zaman":90}]})");
    const QList<Json> l = yz_kilit::islemler(d, 100, false);
    QCOMPARE(l.size(), 4);
    // Entries of one kind are counted together, so four operations give three lines: 2 + 1 + 1. A
    // kind without a known label keeps its raw name and is not lost.
    const auto s = yz_kilit::sayimlar(l);
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0], (QPair<QString, int>{QStringLiteral("Paket atama"), 2}));
    QCOMPARE(s[1], (QPair<QString, int>{QStringLiteral("Özet"), 1}));
    QCOMPARE(s[2], (QPair<QString, int>{QStringLiteral("yeni_tur"), 1}));
    // The layer's last operation may be a "basladi" entry.
    QCOMPARE(yz_kilit::islemler(j(R"({"islemler":[{"tur":"basladi","zaman":100}]})"), 100, true).size(), 1);
  }

  // A narrow window is filled completely, a wider one gives half: 768 / 2 = 384. At 1400 half
  // would be 700, so the upper limit of 576 takes over.
  void panelGenisligi_data() {
    QTest::addColumn<int>("pencere");
    QTest::addColumn<int>("panel");
    QTest::newRow("700") << 700 << 700;
    QTest::newRow("768") << 768 << 384;
    QTest::newRow("1000") << 1000 << 500;
    QTest::newRow("1400") << 1400 << 576;
  }
  void panelGenisligi() {
    QFETCH(int, pencere);
    QTEST(YzOnayKatmani::panelGenisligi(pencere), "panel");
  }

  // The phone may hold digits only, so a slash, dots, a plus or an empty text are refused. The day
  // must be exactly a known name: "salı" fails for its small letter and "Salı/baslangic" for what
  // follows the name.
  void telGun_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("gun");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("dogru") << "905551112233"
                           << "Salı" << true;
    QTest::newRow("yol parcali tel") << "555/../x"
                                     << "Salı" << false;
    QTest::newRow("artili tel") << "+90555"
                                << "Salı" << false;
    QTest::newRow("bos tel") << ""
                             << "Salı" << false;
    QTest::newRow("yol parcali gun") << "555"
                                     << "Salı/baslangic" << false;
    QTest::newRow("kucuk harf gun") << "555"
                                    << "salı" << false;
  }
  void telGun() {
    QFETCH(QString, tel);
    QFETCH(QString, gun);
    // Both checks are joined, so a false row tells that at least one of them refused; the row's
    // name says which one is meant.
    QTEST(yz_oneri::telGecerli(tel) && yz_oneri::gunGecerli(gun), "gecerli");
  }

  // The line shows the input as compact JSON, but the result is written for reading: no quotes,
  // with maps and lists keeping their brackets. An empty input adds nothing after the tool's name.
  void gonderilen_data() {
    QTest::addColumn<Json>("okuma");
    QTest::addColumn<QString>("satir");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("bos girdi") << j(R"({"arac":"siparisler","girdi":{},"sonuc":"3 sipariş"})") << "siparisler"
                               << "3 sipariş";
    QTest::newRow("tek anahtar")
        << j(R"({"arac":"kuryeler","girdi":{"gun":"bugün","n":2},"sonuc":{"a":"x","b":[1,"y"]}})")
        << R"(kuryeler {"gun":"bugün","n":2})"
        << "{a: x, b: [1, y]}";
  }
  void gonderilen() {
    QFETCH(Json, okuma);
    QTEST(yz_gonderilen::aracSatiri(okuma), "satir");
    QTEST(yz_gonderilen::duzMetin(json::uye(okuma, "sonuc")), "sonuc");
  }

  void gonderimBasligi() {
    // Nothing hidden means no bracket at all, not "0 bilgi".
    QCOMPARE(yz_gonderilen::baslik(0), QStringLiteral("Asistana ne gönderildi?"));
    QVERIFY(yz_gonderilen::baslik(3).endsWith(
        QStringLiteral(" (sorunuzdan 3 kişisel bilgi gizlendi; kurye adları Kurye No olarak gitti)")));
    // 100 characters, so that the cut to 80 in the heading can be seen.
    const QString soru(100, QLatin1Char('s'));
    // There is no date, which gives "-". The two hidden counts are added, 2 + 1 = 3, and of the
    // two entries in "araclar" only the map counts, so one data read is shown.
    Json k = Json{{"soru", soru.toStdString()},
                  {"soru_gizlenen", 2},
                  {"arac_gizlenen", 1},
                  {"araclar", j(R"([{"arac":"a"},7])")}};
    QCOMPARE(yz_gonderilen::kayitBasligi(k),
             QStringLiteral("- · ") + soru.left(80) + QStringLiteral(" · 1 veri okuması · 3 bilgi gizlendi"));
  }
};

QTEST_MAIN(TstYzKurallar)
#include "tst_yz_kurallar.moc"
