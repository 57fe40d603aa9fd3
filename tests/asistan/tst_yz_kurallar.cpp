// The AI assistant's rules without a screen: taking in a reply, the owner's
// message, money and dollar texts, the wording of web-shop changes, the risk
// rule, cleaning refusals, the level, the automatic card's forms, the lock's
// counts, the overlay's width, the courier key and day checks and what the
// sent-data view writes; the provider record's readers, the chip's look, the
// card grid and the custom service's address.
#include <QtTest>

#include "asistan/asistan_arka.h"
#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_asistan.h"
#include "asistan/yz_gonderilen.h"
#include "asistan/yz_kilit.h"
#include "asistan/yz_kontrol.h"
#include "asistan/yz_oneriler.h"
#include "asistan/yz_otomatik.h"
#include "asistan/yz_saglayici.h"
#include "json_degeri.h"
#include "zemvar/para.h"

using namespace destek;

// Most slots come in pairs: Qt runs a test once for each row its _data partner adds, QFETCH reads
// a column and QTEST compares with one. The rows feed raw JSON or text to the rule functions,
// often through the asistan_arka readers first, so they also pin how missing or wrongly typed
// fields are read. No window, sign-in or clock is needed, and the rows don't depend on each other.
class TstYzKurallar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each row gives the status before the reply, the reply itself and what yanitiAl() must leave in
  // the chat state.
  void yanit_data() {
    QTest::addColumn<Json>("oncekiDurum");
    QTest::addColumn<Json>("yanit");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("gizlenen");  // -1: no sent-data record
    QTest::addColumn<int>("araclar");
    QTest::addColumn<int>("sayac");
    QTest::addColumn<QStringList>("paneller");
    QTest::addColumn<Json>("durum");  // null: no status
    // A null value with two uses: no earlier status in the first column, no status expected in the
    // last.
    const Json yok;
    // An error wins even when the reply carries a text as well.
    QTest::newRow("hata metinden once")
        << yok << j(R"({"hata":"H","metin":"M"})") << "H" << -1 << 0 << 0 << QStringList{} << yok;
    // A reply with neither error nor text still gives the owner a message, the fixed "Cevap
    // gelmedi."
    QTest::newRow("bos harita") << yok << j("{}") << "Cevap gelmedi." << -1 << 0 << 0 << QStringList{} << yok;
    // A number in place of the text is written out, not treated as missing.
    QTest::newRow("metin sayi") << yok << j(R"({"metin":12})") << "12" << -1 << 0 << 0 << QStringList{}
                                << yok;
    // "gidenSoru" is what creates the sent-data record. The count 2.7 is cut to 2, and of the
    // three entries in "gonderilenler" just the map is kept, so one tool remains.
    QTest::newRow("giden soru")
        << yok
        << j(R"({"metin":"a","gidenSoru":"s","soruGizlenen":2.7,"gonderilenler":[{"arac":"x"},3,"y"]})")
        << "a" << 2 << 1 << 0 << QStringList{} << yok;
    // A record with nothing hidden: 0 here means the record exists, unlike the -1 of the other
    // rows.
    QTest::newRow("giden soru gizlenensiz")
        << yok << j(R"({"metin":"a","gidenSoru":"s"})") << "a" << 0 << 0 << 0 << QStringList{} << yok;
    QTest::newRow("oneriler dolu") << yok << j(R"({"metin":"a","oneriler":[1]})") << "a" << -1 << 0 << 1
                                   << QStringList{} << yok;
    // An empty suggestion list must leave the counter alone, while the filled one above raises it.
    QTest::newRow("oneriler bos") << yok << j(R"({"metin":"a","oneriler":[]})") << "a" << -1 << 0 << 0
                                  << QStringList{} << yok;
    // The second "kayit" is dropped, the number 3 becomes text and the order of first appearance
    // stays.
    QTest::newRow("paneller tekrar") << yok << j(R"({"metin":"a","paneller":["kayit","kayit",3]})") << "a"
                                     << -1 << 0 << 0 << QStringList{"kayit", "3"} << yok;
    // A limit without an earlier status builds a complete one, filling the absent fields with "",
    // 0 and false.
    QTest::newRow("sinir hazirsiz") << yok << j(R"({"metin":"a","sinir":5})") << "a" << -1 << 0 << 0
                                    << QStringList{} << j(R"({"ay":"","maliyet":0,"sinir":5,"hazir":false})");
    // With an earlier status the new numbers are merged in: "ay" and "paylasim" survive. The
    // comparison is made on the text, so the key order matters: existing keys stay in place, then
    // "maliyet" and "sinir" follow.
    QTest::newRow("sinir eski durumla")
        << j(R"({"hazir":true,"ay":"2026-11","paylasim":{"a":1}})")
        << j(R"({"metin":"a","sinir":10,"maliyet":2.5,"hazir":true})") << "a" << -1 << 0 << 0 << QStringList{}
        << j(R"({"hazir":true,"ay":"2026-11","paylasim":{"a":1},"maliyet":2.5,"sinir":10})");
    // The limit is what triggers the update. A cost alone leaves the old status as it was, without
    // a "maliyet" field.
    QTest::newRow("maliyet sinirsiz") << j(R"({"hazir":true})") << j(R"({"metin":"a","maliyet":3})") << "a"
                                      << -1 << 0 << 0 << QStringList{} << j(R"({"hazir":true})");
  }
  void yanit() {
    QFETCH(Json, oncekiDurum);
    QFETCH(Json, yanit);
    yz_sohbet::Durum d;
    // Set beforehand so the test can see that taking in a reply clears it.
    d.mesgul = true;
    // For a null column the optional stays empty. Assigning the null would give a status that
    // exists but holds nothing, which is a different case.
    if (!oncekiDurum.is_null()) d.asistanDurumu = oncekiDurum;
    yz_sohbet::yanitiAl(d, yanit);
    QVERIFY(!d.mesgul);
    QCOMPARE(d.mesajlar.size(), 1);
    QCOMPARE(d.mesajlar[0].rol, QStringLiteral("asistan"));
    QTEST(d.mesajlar[0].metin, "metin");
    QFETCH(int, gizlenen);
    // Ties the record's presence to the column: -1 demands none, 0 or more demands one. The branch
    // below then reads the optional only when it is set.
    QCOMPARE(d.mesajlar[0].gonderilen.has_value(), gizlenen >= 0);
    if (gizlenen >= 0) {
      QCOMPARE(d.mesajlar[0].gonderilen->gizlenen, gizlenen);
      QTEST(int(d.mesajlar[0].gonderilen->araclar.size()), "araclar");
    }
    QTEST(d.oneriSayaci, "sayac");
    QTEST(d.paneller, "paneller");
    QFETCH(Json, durum);
    QCOMPARE(d.asistanDurumu.has_value(), !durum.is_null());
    // Both sides are written out as text, so a difference in field order fails too.
    if (!durum.is_null()) QCOMPARE(yazi(*d.asistanDurumu), yazi(durum));
  }

  void soruMetni_data() {
    QTest::addColumn<QString>("yazilan");
    // How many of the two sample attachments to pass, counted from the first.
    QTest::addColumn<int>("ekSayisi");
    QTest::addColumn<QString>("soru");
    // Blanks alone give an empty question, so there is nothing to send.
    QTest::newRow("bos") << "  " << 0 << "";
    QTest::newRow("kirpilir") << "  merhaba " << 0 << "merhaba";
    // With an attachment the blank text is replaced by a default question, and the attachment's
    // name follows on a new line.
    QTest::newRow("bos bir ek") << " " << 1 << "Bu eki inceler misin?\n[ek: a.png]";
    // Several attachments share one line, separated by a blank.
    QTest::newRow("iki ek") << "bak" << 2 << "bak\n[ek: a.png] [ek: b.pdf]";
  }
  void soruMetni() {
    QFETCH(QString, yazilan);
    QFETCH(int, ekSayisi);
    // mid(0, n) takes the first n attachments: 0 gives an empty list, 1 the image alone, 2 both.
    const QList<Json> ekler =
        QList<Json>{j(R"({"tur":"resim","ad":"a.png"})"), j(R"({"tur":"pdf","ad":"b.pdf"})")}.mid(0,
                                                                                                  ekSayisi);
    QTEST(yz_sohbet::soruMetni(yazilan, ekler), "soru");
  }

  void gidenEk() {
    // The input names its fields in another order and has no "medya". The result must have the
    // fixed order tur, ad, medya, veri, with null for the missing one.
    QCOMPARE(yazi(yz_sohbet::gidenEk(j(R"({"veri":"x","ad":"b.pdf","tur":"pdf"})"))),
             QStringLiteral(R"({"tur":"pdf","ad":"b.pdf","medya":null,"veri":"x"})"));
  }

  void usd_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("satir");
    // Spending above the limit must not show a negative balance: 5 - 5.5 = -0.5 is shown as 0,00,
    // while the total spent stays 5,50.
    QTest::newRow("asim") << j(R"({"sinir":5,"maliyet":5.5})")
                          << "Yapay zekâ bakiyesi: 0,00 $ kaldı · toplam harcama 5,50 $";
    // The plain case: 10 - 2.5 = 7.5 left, written with a decimal comma and two places.
    QTest::newRow("kalan") << j(R"({"sinir":10,"maliyet":2.5})")
                           << "Yapay zekâ bakiyesi: 7,50 $ kaldı · toplam harcama 2,50 $";
    // No thousands separator in 2000,00, and a missing cost counts as 0.
    QTest::newRow("binlik yok") << j(R"({"sinir":2000})")
                                << "Yapay zekâ bakiyesi: 2000,00 $ kaldı · toplam harcama 0,00 $";
  }
  void usd() {
    QFETCH(Json, durum);
    QTEST(yz_sohbet::bakiyeSatiri(durum), "satir");
    // The clamp to zero sits in usd() itself. The function of the same name in yz_saglayici
    // differs: it keeps the sign and adds the $ mark.
    QCOMPARE(yz_sohbet::usd(-1), QStringLiteral("0,00"));
  }

  void tlY_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam") << j("120") << "120 TL";
    // A whole amount loses its decimals even when it arrives as a floating-point number.
    QTest::newRow("tam reel") << j("120.0") << "120 TL";
    QTest::newRow("ondalik") << j("12.5") << "12,50 TL";
    QTest::newRow("yok") << Json() << "-";
    // A number sent as text is not accepted here and gives the dash. asistan_arka::tutar(), tested
    // further down, does read such text.
    QTest::newRow("metin") << j(R"("12")") << "-";
  }
  void tlY() {
    QFETCH(Json, deger);
    // The formatter is applied only if gercekMi() yields a number; otherwise the third argument is
    // the result.
    QTEST(para::varsa(json::gercekMi(deger), para::tlKisa, QStringLiteral("-")), "metin");
  }

  void degisiklik_data() {
    QTest::addColumn<Json>("degisiklik");
    QTest::addColumn<QString>("metin");
    // Without an old price the arrow form is left out, so no empty value appears before it.
    QTest::newRow("fiyat eskisiz") << j(R"({"islem":"fiyat","fiyat":99})") << "fiyatı 99 TL";
    QTest::newRow("fiyat eskili") << j(R"({"islem":"fiyat","fiyat":99,"eskiFiyat":89.9})")
                                  << "fiyatı 89,90 TL → 99 TL";
    // An end date without a start date puts "…" where the start would be. With neither date, as in
    // the next row, the brackets are dropped.
    QTest::newRow("kampanya bitisli")
        << j(R"({"islem":"indirim","indirimliFiyat":50,"bitis":"31.12"})") << "kampanya: 50 TL (… – 31.12)";
    QTest::newRow("kampanya sade") << j(R"({"islem":"indirim","indirimliFiyat":50})") << "kampanya: 50 TL";
    QTest::newRow("kaldir") << j(R"({"islem":"indirim_kaldir"})") << "kampanyayı kaldır";
    QTest::newRow("ekle") << j(R"({"islem":"ekle","fiyat":10})") << "siteye ekle (10 TL)";
    // An unknown operation gets the wording for taking a product off the site. A new kind of
    // operation therefore needs its own case, or the owner reads the wrong change.
    QTest::newRow("baska") << j(R"({"islem":"x"})") << "yayından kaldır (taslağa al)";
  }
  void degisiklik() {
    QFETCH(Json, degisiklik);
    QTEST(yz_oneri::degisiklikMetni(asistan_arka::siteDegisikligi(degisiklik)), "metin");
  }

  void riskGerekli_data() {
    QTest::addColumn<Json>("oneri");
    QTest::addColumn<bool>("gerekli");
    // The one row that needs the risk approval: a channel choice with at least one platform and a
    // level other than "platforma_bagli". The rows below take away one of these conditions or
    // more.
    QTest::newRow("platformlu bagimsiz")
        << j(R"({"tur":"kanal_secimi","veri":{"seviye":"bagimsiz","platformlar":[{"ad":"G"}]}})") << true;
    QTest::newRow("platforma bagli")
        << j(R"({"tur":"kanal_secimi","veri":{"seviye":"platforma_bagli","platformlar":[{"ad":"G"}]}})")
        << false;
    QTest::newRow("platformsuz") << j(R"({"tur":"kanal_secimi","veri":{"seviye":"ozel","platformlar":[]}})")
                                 << false;
    // Missing data reads as an empty platform list and must not fail.
    QTest::newRow("verisiz") << j(R"({"tur":"kanal_secimi"})") << false;
    QTest::newRow("baska tur") << j(R"({"tur":"ilan","veri":{"platformlar":[1]}})") << false;
  }
  void riskGerekli() {
    QFETCH(Json, oneri);
    QTEST(yz_oneri::riskGerekli(asistan_arka::oneri(oneri)), "gerekli");
  }

  void temiz_data() {
    QTest::addColumn<QString>("metin");
    // A pattern, not a plain word: "(MASA|YOGUNLUK)" stands for either code.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("basta") << "AKTAR: satır yok"
                           << "AKTAR"
                           << "satır yok";
    // What comes before the code is dropped along with it, and so are both blanks after the colon.
    QTest::newRow("ortada") << "hata oldu MASA:  masa dolu"
                            << "(MASA|YOGUNLUK)"
                            << "masa dolu";
    // The cut is made at the first code found. Cutting at the last one would leave just "b" and
    // lose part of the message.
    QTest::newRow("ikincisi") << "YOGUNLUK: a MASA: b"
                              << "(MASA|YOGUNLUK)"
                              << "a MASA: b";
    // Without a known code the text passes through unchanged.
    QTest::newRow("kodsuz") << "bir şey"
                            << "KANAL"
                            << "bir şey";
  }
  void temiz() {
    QFETCH(QString, metin);
    QFETCH(QString, kod);
    QTEST(isletme_yz_ortak::temizMetin(metin, kod), "sonuc");
  }

  void seviye_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("seviye");
    // "acik" is decided first: when it is false, the stored level has no effect.
    QTest::newRow("kapali") << j(R"({"acik":false,"seviye":"tam"})") << "kapali";
    // Only a real boolean switches the mode on; the text "true" reads as off.
    QTest::newRow("metin true") << j(R"({"acik":"true"})") << "kapali";
    QTest::newRow("seviyesiz") << j(R"({"acik":true})") << "tam";
    QTest::newRow("yari") << j(R"({"acik":true,"seviye":"yari"})") << "yari";
    // Once the mode is on, an unknown level counts as "tam", the same as a missing one in the row
    // above.
    QTest::newRow("baska") << j(R"({"acik":true,"seviye":"x"})") << "tam";
    // A status that isn't a map is read as off.
    QTest::newRow("liste") << j("[]") << "kapali";
  }
  void seviye() {
    QFETCH(Json, durum);
    QTEST(yz_kontrol::seviyeOf(asistan_arka::otomatikDurumu(durum)), "seviye");
  }

  void otomatikBicim_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<bool>("acilsin");
    QTest::addColumn<QString>("bicim");
    // Without a status there is no card, even when the chat asks for it to open.
    QTest::newRow("durumsuz") << Json() << true << "yok";
    // A request to open wins over the closed mode and gives the full card.
    QTest::newRow("sohbet acti") << j(R"({"acik":false})") << true << "tam";
    QTest::newRow("acik") << j(R"({"acik":true})") << false << "serit";
    // "ozet", "bitti" and "basladi" mark the course of a run and are not work done, so a run with
    // nothing else shows no card, although the entries are recent enough.
    QTest::newRow("yalniz ozet bitti")
        << j(R"({"baslangic":100,"islemler":[{"tur":"ozet","zaman":200},{"tur":"bitti","zaman":300},{"tur":"basladi","zaman":100}]})")
        << false << "yok";
    // The operation at 50 lies before the run's start at 100 and belongs to an earlier run.
    QTest::newRow("eski islem") << j(R"({"baslangic":100,"islemler":[{"tur":"paket_ata","zaman":50}]})")
                                << false << "yok";
    // The start itself is included: 100 against 100 counts as part of the run.
    QTest::newRow("yeni islem") << j(R"({"baslangic":100,"islemler":[{"tur":"paket_ata","zaman":100}]})")
                                << false << "serit";
  }
  void otomatikBicim() {
    QFETCH(Json, durum);
    QFETCH(bool, acilsin);
    std::optional<asistan_arka::OtomatikDurum> d;
    // The optional is left empty for the null row, which keeps "no status" apart from a status
    // with all fields missing.
    if (!durum.is_null()) d = asistan_arka::otomatikDurumu(durum);
    QTEST(yz_otomatik::bicim(d, acilsin, false), "bicim");
  }

  void seritMetni_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("metin");
    const QString ozet120(120, QLatin1Char('o'));
    QTest::newRow("kapali") << j(R"({"acik":false})") << "Otomatik modda yapılanlar";
    QTest::newRow("acik bitissiz") << j(R"({"acik":true})") << "Otomatik mod açık ·  kadar";
    // The summary is cut to 120 characters with no mark at the cut: of 120 "o" and one "x", the
    // "x" is lost.
    QTest::newRow("ozet 121") << Json{{"sonOzet", (ozet120 + QLatin1Char('x')).toStdString()}}
                              << QStringLiteral("Otomatik modda yapılanlar — ") + ozet120;
  }
  void seritMetni() {
    QFETCH(Json, durum);
    QTEST(yz_otomatik::seritMetni(asistan_arka::otomatikDurumu(durum)), "metin");
  }

  void kilitSayimlari() {
    // With the start at 100 the entry at 90 is too old, and "basladi" is left out because the last
    // argument below is false. Six entries minus these two leave four.
    Json d = j(R"({"islemler":[{"tur":"basladi","zaman":100},{"tur":"paket_ata","zaman":150},
      {"tur":"ozet","zaman":160},{"tur":"paket_ata","zaman":170},{"tur":"yeni_tur","zaman":180},{"tur":"paket_ata","zaman":90}]})");
    const QList<asistan_arka::OtomatikIslem> l =
        yz_kilit::islemler(asistan_arka::otomatikDurumu(d), 100, false);
    QCOMPARE(l.size(), 4);
    const auto s = yz_kilit::sayimlar(l);
    // The four entries fall into three kinds: 150 and 170 are both "paket_ata", then one "ozet"
    // and one "yeni_tur".
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0], (QPair<QString, int>{QStringLiteral("Paket atama"), 2}));
    QCOMPARE(s[1], (QPair<QString, int>{QStringLiteral("Özet"), 1}));
    // A kind without a label of its own appears under its raw code, so a new kind from the backend
    // is still counted.
    QCOMPARE(s[2], (QPair<QString, int>{QStringLiteral("yeni_tur"), 1}));
    // The layer's last operation may be a "basladi" entry.
    QCOMPARE(
        yz_kilit::islemler(asistan_arka::otomatikDurumu(j(R"({"islemler":[{"tur":"basladi","zaman":100}]})")),
                           100, true)
            .size(),
        1);
  }

  void panelGenisligi_data() {
    QTest::addColumn<int>("pencere");
    QTest::addColumn<int>("panel");
    // A narrow window gives the panel its whole width; at 768 it already gets half.
    QTest::newRow("700") << 700 << 700;
    QTest::newRow("768") << 768 << 384;
    QTest::newRow("1000") << 1000 << 500;
    // Half of 1400 would be 700, but the width stops at 576.
    QTest::newRow("1400") << 1400 << 576;
  }
  void panelGenisligi() {
    QFETCH(int, pencere);
    QTEST(YzOnayKatmani::panelGenisligi(pencere), "panel");
  }

  // The phone number becomes a segment of a database path, as the courier message in the overlay
  // test shows. A slash or dots in it would lead to another place in the tree, so the rules accept
  // digits for the phone and exact names for the day.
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
    // An empty number must fail: it would leave a path segment out.
    QTest::newRow("bos tel") << ""
                             << "Salı" << false;
    QTest::newRow("yol parcali gun") << "555"
                                     << "Salı/baslangic" << false;
    // The day is compared with its capital letter; "salı" is not taken as "Salı".
    QTest::newRow("kucuk harf gun") << "555"
                                    << "salı" << false;
  }
  void telGun() {
    QFETCH(QString, tel);
    QFETCH(QString, gun);
    // One column covers both checks. In the failing rows only one of the two values is bad, so a
    // false result can be traced to the phone or to the day.
    QTEST(yz_oneri::telGecerli(tel) && yz_oneri::gunGecerli(gun), "gecerli");
  }

  void gonderilen_data() {
    QTest::addColumn<Json>("okuma");
    QTest::addColumn<QString>("satir");
    QTest::addColumn<QString>("sonuc");
    // With an empty input the line is the tool's name alone, without a trailing "{}".
    QTest::newRow("bos girdi") << j(R"({"arac":"siparisler","girdi":{},"sonuc":"3 sipariş"})") << "siparisler"
                               << "3 sipariş";
    // The two outputs differ on purpose: the input stays JSON with its quotes, while the result is
    // flattened without them, so "x" becomes x inside the braces.
    QTest::newRow("tek anahtar")
        << j(R"({"arac":"kuryeler","girdi":{"gun":"bugün","n":2},"sonuc":{"a":"x","b":[1,"y"]}})")
        << R"(kuryeler {"gun":"bugün","n":2})"
        << "{a: x, b: [1, y]}";
  }
  void gonderilen() {
    QFETCH(Json, okuma);
    QTEST(asistan_arka::aracSatiri(okuma), "satir");
    QTEST(asistan_arka::duzMetin(json::uye(okuma, "sonuc")), "sonuc");
  }

  void gonderimBasligi() {
    // With nothing hidden the heading has no bracketed addition.
    QCOMPARE(yz_gonderilen::baslik(0), QStringLiteral("Asistana ne gönderildi?"));
    QVERIFY(yz_gonderilen::baslik(3).endsWith(
        QStringLiteral(" (sorunuzdan 3 kişisel bilgi gizlendi; kurye adları Kurye No olarak gitti)")));
    const QString soru(100, QLatin1Char('s'));
    // The record has no time, so its heading starts with "-". The question of 100 characters is
    // cut to 80, the 7 among the tools is not a map and isn't counted, and the hidden items add
    // up: 2 + 1 = 3.
    Json k = Json{{"soru", soru.toStdString()},
                  {"soru_gizlenen", 2},
                  {"arac_gizlenen", 1},
                  {"araclar", j(R"([{"arac":"a"},7])")}};
    QCOMPARE(asistan_arka::gonderimKaydi(k).baslik,
             QStringLiteral("- · ") + soru.left(80) + QStringLiteral(" · 1 veri okuması · 3 bilgi gizlendi"));
  }

  // One amount, two forms: dollars always have two decimals, while lira amounts of 1 or more are
  // rounded to whole numbers and smaller ones, negatives included, keep two decimals.
  void saglayiciTutar_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("usd");
    QTest::addColumn<QString>("tl");
    QTest::newRow("yok") << Json() << "0,00 $"
                         << "0,00";
    // The half is rounded up: 2.5 becomes 3.
    QTest::newRow("2.5") << j("2.5") << "2,50 $"
                         << "3";
    QTest::newRow("eksi") << j("-0.75") << "-0,75 $"
                          << "-0,75";
    // The size of a negative amount makes no difference: -20 is below 1, so it keeps its decimals.
    QTest::newRow("eksi 20") << j("-20") << "-20,00 $"
                             << "-20,00";
    QTest::newRow("yarim alti") << j("0.5") << "0,50 $"
                                << "0,50";
    // The form is chosen before rounding: 0.999 is below 1 and gives "1,00", while an exact 1
    // gives "1".
    QTest::newRow("0.999") << j("0.999") << "1,00 $"
                           << "1,00";
    QTest::newRow("bir") << j("1") << "1,00 $"
                         << "1";
    QTest::newRow("12.6") << j("12.6") << "12,60 $"
                          << "13";
    // Amounts may arrive as text and are read as numbers; the lira form has no thousands separator
    // either.
    QTest::newRow("1234.4 metin") << j("\"1234.4\"") << "1234,40 $"
                                  << "1234";
    QTest::newRow("okunmaz metin") << j("\"abc\"") << "0,00 $"
                                   << "0,00";
    // A boolean is not converted to 1 but counts as no amount.
    QTest::newRow("mantiksal") << j("true") << "0,00 $"
                               << "0,00";
  }
  void saglayiciTutar() {
    QFETCH(Json, deger);
    QTEST(yz_saglayici::usd(asistan_arka::tutar(deger)), "usd");
    QTEST(yz_saglayici::tlYazi(asistan_arka::tutar(deger)), "tl");
  }

  // The linked card, the account name and the chip for one record.
  void saglayiciKaydi_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("bagli");  // the linked card's code, "" for none
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<bool>("uyari");
    QTest::addColumn<QString>("nokta");  // the card whose colour the dot takes
    // The cards and catalogue shared by most rows. The stray 7 at the end of "ortaklar" checks
    // that entries which aren't maps are skipped.
    const char *kartlar =
        "\"ortaklar\":[{\"kod\":\"claude\",\"ad\":\"Claude\",\"model\":\"anthropic/"
        "claude\",\"kendi\":\"anthropic\"},"
        "      {\"kod\":\"oto\",\"ad\":\"Oto\",\"model\":\"openrouter/auto\",\"kendi\":\"openrouter\"},7],"
        "      "
        "\"katalog\":[{\"kod\":\"anthropic\",\"ad\":\"Anthropic\"},{\"kod\":\"openrouter\",\"ad\":"
        "\"OpenRouter\"},{\"kod\":\"ozel\",\"ad\":\"Özel servis\"}]";
    // Puts a row's own fields before the shared cards. The temporary byte array lives until the
    // end of the statement, so j() may read its raw pointer.
    auto k = [&](const char *govde) {
      return j((QByteArray("{") + govde + "," + kartlar + "}").constData());
    };
    // With the shared account no card counts as linked, yet the chip still takes its name and dot
    // colour from the chosen one.
    QTest::newRow("ortak") << k("\"saglayici\":\"ortak\",\"ortak\":\"claude\"") << ""
                           << "ortak"
                           << "Claude · Velnora" << false << "claude";
    // The chosen code can't be found without the card list, so the chip falls back to the
    // invitation to connect, with the warning and no dot colour.
    QTest::newRow("ortak karti yok") << j("{\"saglayici\":\"ortak\",\"ortak\":\"claude\"}") << ""
                                     << "ortak"
                                     << "Yapay zekâ bağla" << true << "";
    // The remaining balance comes as the text "0" and must still count as used up. The dot keeps
    // the card's colour although the label changes.
    QTest::newRow("ortak bakiye metin sifir")
        << k("\"saglayici\":\"ortak\",\"ortak\":\"claude\",\"bakiye\":{\"tahsilat\":true,\"kalanUsd\":\"0\"}")
        << ""
        << "ortak"
        << "Yapay zekâ bağla" << true << "claude";
    // The same zero balance has no effect when "tahsilat" is missing.
    QTest::newRow("ortak tahsilatsiz sifir")
        << k("\"saglayici\":\"ortak\",\"ortak\":\"claude\",\"bakiye\":{\"kalanUsd\":\"0\"}") << ""
        << "ortak"
        << "Claude · Velnora" << false << "claude";
    // A direct account is matched through the card's "kendi" field, which names its provider.
    QTest::newRow("dogrudan") << k("\"saglayici\":\"anthropic\",\"durum\":\"bagli\"") << "claude"
                              << "Claude"
                              << "Claude · kendi hesabım" << false << "claude";
    // A failed connection raises the warning but leaves card and label alone.
    QTest::newRow("dogrudan hatali") << k("\"saglayici\":\"anthropic\",\"durum\":\"hatali\"") << "claude"
                                     << "Claude"
                                     << "Claude · kendi hesabım" << true << "claude";
    // Here the model decides which card is linked, not the provider.
    QTest::newRow("openrouter modelle")
        << k("\"saglayici\":\"openrouter\",\"model\":\"anthropic/claude\"") << "claude"
        << "Claude"
        << "Claude · kendi hesabım" << false << "claude";
    QTest::newRow("openrouter bilinmez model") << k("\"saglayici\":\"openrouter\",\"model\":\"x/y\"") << ""
                                               << "OpenRouter"
                                               << "OpenRouter · kendi hesabım" << false << "";
    QTest::newRow("ozel https")
        << k("\"saglayici\":\"ozel\",\"adres\":\"https://api.ornek.com/v1/chat/completions\"") << ""
        << "Özel · api.ornek.com"
        << "Özel servis · kendi hesabım" << false << "";
    // For https the host is enough; an http address is shown whole, so its scheme stays visible.
    QTest::newRow("ozel http butun") << k("\"saglayici\":\"ozel\",\"adres\":\"http://ic.ag/v1\"") << ""
                                     << "Özel · http://ic.ag/v1"
                                     << "Özel servis · kendi hesabım" << false << "";
    // With no catalogue to look in, the provider's code serves as its name.
    QTest::newRow("katalogsuz ozel") << j("{\"saglayici\":\"ozel\",\"durum\":\"hatali\"}") << ""
                                     << "ozel"
                                     << "ozel · kendi hesabım" << true << "";
  }
  void saglayiciKaydi() {
    QFETCH(Json, kayit);
    // The record as the backend file reads it.
    const asistan_arka::SaglayiciKaydi r = asistan_arka::saglayiciKaydi(kayit);
    const std::optional<asistan_arka::ModelKarti> b = yz_saglayici::bagliKart(r);
    QTEST(b ? b->kod : QString(), "bagli");
    QFETCH(QString, hesap);
    // "ortak" in this column marks the rows where hesapAdi() is not asked, since the name concerns
    // the owner's own account.
    if (hesap != QLatin1String("ortak")) QCOMPARE(yz_saglayici::hesapAdi(r), hesap);
    const yz_saglayici::DugmeGorunumu g = yz_saglayici::dugmeGorunumu(r);
    QTEST(g.etiket, "etiket");
    QTEST(g.uyari, "uyari");
    QTEST(g.kartKodu, "nokta");
  }

  void saglayiciListe() {
    // Only maps are kept: of the five entries the number, the text and the null drop out.
    QCOMPARE(asistan_arka::haritalar(j("[{\"a\":1},2,\"x\",null,{\"b\":2}]")).size(), 2);
    // A map is not searched for lists inside it; anything but a list gives an empty result.
    QVERIFY(asistan_arka::haritalar(j("{\"a\":[{\"b\":1}]}")).isEmpty());
    QVERIFY(asistan_arka::haritalar(Json()).isEmpty());
  }

  void izgara_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<int>("oge");
    // The widths fit a gap of 8 between cards, rounded down: (640 - 4*8) / 5 = 121.6, so 121.
    QTest::newRow("640") << 640 << 5 << 121;
    // One pixel less than 640 switches to three columns: (639 - 2*8) / 3 = 207.67, so 207.
    // Rounding down keeps the row from becoming wider than its space.
    QTest::newRow("639") << 639 << 3 << 207;
    QTest::newRow("420") << 420 << 3 << 134;
    // Below 420 two columns remain: (419 - 8) / 2 = 205.5, so 205.
    QTest::newRow("419") << 419 << 2 << 205;
  }
  void izgara() {
    QFETCH(int, genislik);
    QTEST(yz_saglayici::sutunSayisi(genislik), "sutun");
    QTEST(yz_saglayici::ogeGenisligi(genislik), "oge");
  }

  void tamAdres_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("tam");
    QTest::addColumn<bool>("guvenli");
    // All trailing slashes go before the path is added, which avoids a doubled slash inside the
    // address.
    QTest::newRow("egikler") << "https://a.b/v1//"
                             << "https://a.b/v1/chat/completions" << true;
    // An address that already has the full path must not get it twice. This works only because the
    // final slash is removed before the check.
    QTest::newRow("tam egikli") << "https://a.b/v1/chat/completions/"
                                << "https://a.b/v1/chat/completions" << true;
    QTest::newRow("bosluklu") << "  https://a.b/v1  "
                              << "https://a.b/v1/chat/completions" << true;
    // Slashes alone shrink to nothing, and an empty base gets no path, so the result is empty
    // instead of a bare "/chat/completions".
    QTest::newRow("yalniz egik") << "///"
                                 << "" << false;
    QTest::newRow("bos") << ""
                         << "" << false;
    QTest::newRow("http") << "http://a.b/v1"
                          << "http://a.b/v1/chat/completions" << false;
    // A missing scheme is not filled in; the address is completed as typed and then turned down.
    QTest::newRow("semasiz") << "a.b/v1"
                             << "a.b/v1/chat/completions" << false;
    QTest::newRow("buyuk harf") << "HTTPS://a.b"
                                << "HTTPS://a.b/chat/completions" << false;
  }
  void tamAdres() {
    QFETCH(QString, yazilan);
    const QString tam = yz_saglayici::tamAdres(yazilan);
    QTEST(tam, "tam");
    QTEST(yz_saglayici::guvenliAdres(tam), "guvenli");
  }

  void ozelEtkin_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("anahtar");
    // True when a key is already stored, in which case the key field may stay empty.
    QTest::addColumn<bool>("kayitli");
    QTest::addColumn<bool>("etkin");
    // Eight characters are the shortest key that passes.
    QTest::newRow("hepsi") << "https://a"
                           << "m"
                           << "12345678" << false << true;
    // Nine characters as typed, but the blanks are removed first and seven are too few.
    QTest::newRow("7 harf") << "https://a"
                            << "m"
                            << " 1234567 " << false << false;
    // The key field is empty here: the stored key makes up for it.
    QTest::newRow("7 harf kayitli") << "https://a"
                                    << "m"
                                    << "" << true << true;
    QTest::newRow("adres bos") << "  "
                               << "m"
                               << "12345678" << false << false;
    // A stored key makes up for the key alone; a blank model still keeps the button off.
    QTest::newRow("model bos") << "https://a"
                               << " "
                               << "12345678" << true << false;
    // Only blanks count as an empty address at this point, so slashes pass. The shape of the
    // address is a matter for tamAdres() and guvenliAdres().
    QTest::newRow("yalniz egik") << "//"
                                 << "m"
                                 << "12345678" << false << true;
  }
  void ozelEtkin() {
    QFETCH(QString, adres);
    QFETCH(QString, model);
    QFETCH(QString, anahtar);
    QFETCH(bool, kayitli);
    QTEST(yz_saglayici::ozelEtkin(adres, model, anahtar, kayitli), "etkin");
  }
};

QTEST_MAIN(TstYzKurallar)
#include "tst_yz_kurallar.moc"
