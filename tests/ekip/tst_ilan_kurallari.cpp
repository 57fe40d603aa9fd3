// The job ad's pure rules: the ad text, the checks, the prefill from an
// earlier ad and from a draft with its banner, the stored record, the number
// readings, the address matching, the search lowering, the share links and
// phones, the first shift's end and the attachment names.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "ekip/aramali_secim.h"
#include "ekip/basvuru_kabul.h"
#include "ekip/ilan_formu.h"
#include "ekip/ilan_ortak.h"
#include "ekip/ilan_paylas.h"
#include "ekip/ilan_sayfasi.h"
#include "json_degeri.h"
#include "zemvar/metin.h"

using destek::j;

namespace {
// Base form shared by metin() and kayit(): an hourly waiter job with two weekdays and set hours.
// Fields not set here keep the defaults of IlanFormu. metin() compares the whole ad text built
// from it, so changing a value here also changes that expected string.
IlanFormu garsonFormu() {
  IlanFormu f;
  f.meslek = QStringLiteral("Garson");
  f.hakedisTuru = QStringLiteral("saatlik");
  f.ucret = QStringLiteral("200");
  f.il = QStringLiteral("İstanbul");
  f.ilceler = {QStringLiteral("Kadıköy")};
  f.gunler = {QStringLiteral("Cuma"), QStringLiteral("Cumartesi")};
  f.baslangicSaati = QStringLiteral("18:00");
  f.bitisSaati = QStringLiteral("23:00");
  return f;
}
}  // namespace

// Qt Test runs each private slot as a test, apart from initTestCase() and the slots ending in
// _data. A slot such as hata_data() fills a table, and hata() then runs once per row, reading the
// cells with QFETCH. The name and type in QFETCH must match the addColumn call, or the run aborts.
class TstIlanKurallari : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs once before the tests. The map link expected in metin() is built on this address, so it
  // must be set before any ad text is made.
  void initTestCase() { qputenv("VELNORA_HARITA_BAGLANTI_ADRESI", "https://harita.test"); }

  void metin() {
    IlanFormu g = garsonFormu();
    QCOMPARE(g.metin(QStringLiteral("Lezzet"), QStringLiteral("05321112233"), std::nullopt),
             QStringLiteral("Aranan: Garson\nFirma: Lezzet\nTelefon: 05321112233\nKonum: İstanbul / Kadıköy\n"
                            "Ücret: 200 ₺ (Saatlik)\nÇalışma: Cuma, Cumartesi (18:00-23:00)"));
    // meslek stays untouched here, and the text then has no "Aranan" line: it starts at "Firma".
    IlanFormu k;
    // The trailing space is deliberate input. The ad text prints the wage as typed, hence the two
    // spaces in "85  ₺" below, while kayit() stores a trimmed wage.
    k.ucret = QStringLiteral("85 ");
    k.aracTurleri = {QStringLiteral("Motor"), QStringLiteral("Yaya")};
    // "kendi" turns the vehicle "Motor" into "Kendi Motoru" and leaves "Yaya" alone. Once the
    // field is cleared further down, the same list reads "Motor, Yaya".
    k.aracSahipligi = QStringLiteral("kendi");
    k.ekPaketBasiUcret = 7.5;
    k.kmBonusKm = 5;
    // A zero bonus amount hides the whole distance bonus even though kmBonusKm is 5. With 2.5 set
    // later, " + Her 5 Km 2.5 ₺ Bonus" appears.
    k.kmBonusTl = 0;
    k.surekli = true;
    k.gunlukIs = true;
    k.tamZamanli = false;
    k.deneyimSarti = true;
    k.calismaSekli = QStringLiteral("esnaf");
    // Checking by index pins the order of the lines as well as their words. value() gives an empty
    // string for a missing line, so a shorter text fails a comparison instead of reading past the
    // end.
    const QStringList s =
        k.metin(QStringLiteral("F"), QString(), IlanKonumu{41.0, 29.0}).split(QLatin1Char('\n'));
    QCOMPARE(s.value(0), QStringLiteral("Firma: F"));
    QCOMPARE(s.value(1), QStringLiteral("Telefon: "));
    QCOMPARE(s.value(2), QStringLiteral("Konum: "));
    QCOMPARE(s.value(3), QStringLiteral("Ücret: 85  ₺ (Paket Başı) + Paket Başı 7.5 ₺"));
    QCOMPARE(s.value(4), QStringLiteral("Çalışma: Sürekli (Her Gün) - Günlük/Geçici"));
    QCOMPARE(s.value(5), QStringLiteral("Araç: Kendi Motoru, Yaya"));
    QCOMPARE(s.value(6), QStringLiteral("Yarı Zamanlı"));
    QCOMPARE(s.value(7), QStringLiteral("Deneyim Şartı Var"));
    QCOMPARE(s.value(8), QStringLiteral("Aranan Çalışma Şekli: Esnaf (vergi levhalı)"));
    // Whole coordinates keep one decimal in the link, 41.0 and not 41, unlike the amounts written
    // by IlanFormu::sayi().
    QCOMPARE(s.value(9), QStringLiteral("Haritada Konum: https://harita.test/?q=41.0,29.0"));
    k.aracSahipligi.clear();
    k.kmBonusTl = 2.5;
    const QString m = k.metin(QStringLiteral("F"), QString(), std::nullopt);
    QVERIFY(m.contains(QStringLiteral("\nAraç: Motor, Yaya\n")));
    QVERIFY(m.contains(QStringLiteral(" + Her 5 Km 2.5 ₺ Bonus")));
    QVERIFY(!m.contains(QStringLiteral("Haritada")));
  }

  // The rows also fix the order of the checks, since the first failure decides the message:
  // province and wage, then district, phone and days. The "ilce" row lacks a phone and days too,
  // yet expects the district message.
  void hata_data() {
    QTest::addColumn<QString>("il");
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<bool>("ilce");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<bool>("surekli");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("bos") << ""
                         << "" << false << "05" << false << "İl ve ücret boş olamaz.";
    // A wage of spaces counts as empty, even when everything else is filled in.
    QTest::newRow("ucret bosluk") << "İzmir"
                                  << "  " << true << "05" << true << "İl ve ücret boş olamaz.";
    QTest::newRow("ilce") << "İzmir"
                          << "10" << false << "" << false << "En az bir ilçe seçin.";
    QTest::newRow("tel") << "İzmir"
                         << "10" << true << "" << false
                         << "Telefon numaranız bulunamadı, hesabınızı kontrol edin.";
    QTest::newRow("gun") << "İzmir"
                         << "10" << true << "05" << false << "En az bir gün seçin ya da Sürekli işaretleyin.";
    QTest::newRow("tamam") << "İzmir"
                           << "10" << true << "05" << true << "";
  }
  void hata() {
    QFETCH(QString, il);
    QFETCH(QString, ucret);
    QFETCH(bool, ilce);
    QFETCH(QString, tel);
    QFETCH(bool, surekli);
    QFETCH(QString, beklenen);
    IlanFormu f;
    f.il = il;
    f.ucret = ucret;
    if (ilce) f.ilceler = {QStringLiteral("Konak")};
    f.surekli = surekli;
    // No error comes back as nullopt, which value_or turns into the empty string of the "tamam"
    // row.
    QCOMPARE(f.hata(tel).value_or(QString()), beklenen);
  }

  // The two runs swap both flags, so their results differ on purpose. With true, false the job
  // becomes "Kurye", the daily pay type falls back to "paketBasi" and the days are kept. With
  // false, true the job "Aşçı" is kept and the days are dropped.
  void sonIlandan() {
    IlanFormu f;
    // The record mixes types to show what is converted. An object of districts becomes a list of
    // its values and the number 150 becomes the text "150". The text "3" is not read as an amount
    // and gives 0, "true" as text does not count as true, and 7 in place of a list gives an empty
    // one. An empty start hour becomes 09:00.
    f.sonIlandan(ekip_arka::ilanKaydi(j(
                     R"({"il": "İstanbul", "ilceler": {"a": "Kadıköy", "b": "Üsküdar"}, "mahalleler": 7,
                       "ucret": 150, "hakedisTuru": "gunluk", "ekPaketBasiUcret": "3", "kmBonusKm": 2,
                       "aracTurleri": ["Motor"], "aracSahipligi": "sirket", "deneyimSarti": true, "sgkVar": true,
                       "meslek": "Garson", "gunler": ["Salı"], "baslangicSaati": "", "bitisSaati": "20:00",
                       "surekli": "true", "gunlukIs": true})")),
                 true, false);
    QCOMPARE(f.il, QStringLiteral("İstanbul"));
    QCOMPARE(f.ilceler, QStringList({"Kadıköy", "Üsküdar"}));
    QVERIFY(f.mahalleler.isEmpty());
    QCOMPARE(f.ucret, QStringLiteral("150"));
    QCOMPARE(f.hakedisTuru, QStringLiteral("paketBasi"));
    QCOMPARE(f.ekPaketBasiUcret, 0.0);
    QCOMPARE(f.kmBonusKm, 2.0);
    QCOMPARE(f.aracTurleri, QStringList({"Motor"}));
    QCOMPARE(f.aracSahipligi, QStringLiteral("sirket"));
    QVERIFY(f.tamZamanli);
    QVERIFY(f.deneyimSarti);
    // The record has no calismaSekli, so sgkVar: true supplies "sigortali". The second record
    // below has both, and there its explicit "esnaf" wins.
    QCOMPARE(f.calismaSekli, QStringLiteral("sigortali"));
    QCOMPARE(f.meslek, QStringLiteral("Kurye"));
    QCOMPARE(f.gunler, QStringList({"Salı"}));
    QCOMPARE(f.baslangicSaati, QStringLiteral("09:00"));
    QCOMPARE(f.bitisSaati, QStringLiteral("20:00"));
    QVERIFY(!f.surekli);
    QVERIFY(f.gunlukIs);
    IlanFormu g;
    g.sonIlandan(ekip_arka::ilanKaydi(j(R"({"meslek": "Aşçı", "tamZamanli": false, "calismaSekli": "esnaf",
                       "sgkVar": true, "gunler": ["Pazar"]})")),
                 false, true);
    QCOMPARE(g.meslek, QStringLiteral("Aşçı"));
    QVERIFY(!g.tamZamanli);
    QCOMPARE(g.calismaSekli, QStringLiteral("esnaf"));
    QVERIFY(g.gunler.isEmpty());
  }

  void kayit() {
    IlanFormu f = garsonFormu();
    f.surekli = true;
    f.ucret = QStringLiteral(" 1.500 ");
    f.meslek = QStringLiteral("  ");
    // One space and 600 letters must end as 500. Cutting before trimming would leave 499, so this
    // catches a swapped order.
    f.ekAciklama = QStringLiteral(" ") + QString(600, QLatin1Char('x'));
    const Json k = f.kayit(QStringLiteral("F1"), QStringLiteral("Bir"), QStringLiteral("0555"),
                           IlanKonumu{41, 29}, 1700000000123);
    // Joining the keys checks their order as well as their presence, so a Json type that sorted
    // its keys would fail here.
    QStringList anahtarlar;
    for (auto it = k.begin(); it != k.end(); ++it) anahtarlar << QString::fromStdString(it.key());
    QCOMPARE(anahtarlar.join(QLatin1Char(',')),
             QStringLiteral(
                 "firmaKodu,firmaAdi,telefon,il,ilceler,mahalleler,merkezLat,merkezLng,ucret,ucretSayisal,"
                 "hakedisTuru,ekPaketBasiUcret,kmBonusKm,kmBonusTl,surekli,gunlukIs,gunler,baslangicSaati,"
                 "bitisSaati,aracTurleri,aracSahipligi,tamZamanli,deneyimSarti,sgkVar,calismaSekli,meslek,"
                 "ekAciklama,ilanMetni,zaman,aktif"));
    // For a continuous job the two weekdays of the base form are not stored, and the key stays as
    // an empty array instead of going missing.
    QVERIFY(k["gunler"] == Json::array());
    QVERIFY(k["ucret"] == Json("1.500"));
    // The stored number type matters as well as the value: wage, coordinates and kilometres must
    // be floats even when whole, such as 41 or 5, and the time must be an integer.
    QVERIFY(k["ucretSayisal"].is_number_float());
    // The dot is a decimal mark and not a thousands separator, so "1.500" is stored as 1.5.
    QCOMPARE(k["ucretSayisal"].get<double>(), 1.5);
    QVERIFY(k["merkezLat"].is_number_float());
    QVERIFY(k["kmBonusKm"].is_number_float());
    QVERIFY(k["zaman"].is_number_integer());
    QVERIFY(k["meslek"] == Json("Kurye"));
    QCOMPARE(k["ekAciklama"].get<std::string>().size(), size_t(500));
    // The description consists of x letters, so finding none proves that it stays out of the ad
    // text. This relies on the firm name, the phone and the map address having no x either.
    QVERIFY(!QString::fromStdString(k["ilanMetni"].get<std::string>()).contains(QLatin1Char('x')));
    QVERIFY(QString::fromStdString(k["ilanMetni"].get<std::string>())
                .contains(QStringLiteral("Sürekli (Her Gün)")));
    QVERIFY(k["aktif"] == Json(true));
    QVERIFY(k["sgkVar"] == Json(false));
    f.calismaSekli = QStringLiteral("sigortali");
    // sgkVar is derived from calismaSekli: it was false above and turns true with "sigortali".
    QVERIFY(f.kayit({}, {}, {}, std::nullopt, 1)["sgkVar"] == Json(true));
    // Without a position the coordinate key is left out, not stored as null.
    QVERIFY(!f.kayit({}, {}, {}, std::nullopt, 1).contains("merkezLat"));
  }

  // Two readings of the same text. Both trim, take a comma as the decimal mark and give 0 for
  // words. They part on negatives: "-5" is -5 as a wage and 0 as a field value.
  void sayilar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("ucret");
    QTest::addColumn<double>("alan");
    QTest::newRow("1.500") << "1.500" << 1.5 << 1.5;
    QTest::newRow("12,5") << " 12,5 " << 12.5 << 12.5;
    QTest::newRow("harf") << "yüz lira" << 0.0 << 0.0;
    QTest::newRow("eksi") << "-5" << -5.0 << 0.0;
    QTest::newRow("7,5") << "7,5" << 7.5 << 7.5;
  }
  void sayilar() {
    QFETCH(QString, metin);
    QFETCH(double, ucret);
    QFETCH(double, alan);
    QCOMPARE(IlanFormu::ucretSayisal(metin), ucret);
    QCOMPARE(IlanFormu::alanSayisi(metin), alan);
    QCOMPARE(IlanFormu::sayi(12), QStringLiteral("12"));
    QCOMPARE(IlanFormu::sayi(12.5), QStringLiteral("12.5"));
  }

  void taslak() {
    IlanTaslagi planci;
    // A draft with a date marks the job as temporary and fills the days with the weekday of that
    // date.
    planci.tarih = QDate(2026, 12, 15);  // a Tuesday
    planci.baslangic = QStringLiteral("17:00");
    planci.bitis = QStringLiteral("23:00");
    planci.kisi = 3;
    planci.kaynak = QStringLiteral("mesaiPlani");
    IlanFormu f;
    ilan::taslaktan(f, planci);
    QVERIFY(f.gunlukIs);
    QCOMPARE(f.gunler, QStringList({"Salı"}));
    QCOMPARE(f.baslangicSaati, QStringLiteral("17:00"));
    QCOMPARE(f.ekAciklama, QStringLiteral("3 kurye aranıyor."));
    QCOMPARE(f.hakedisTuru, QStringLiteral("paketBasi"));
    QCOMPARE(ilan::taslakBandi(planci),
             QStringLiteral("Mesai planından dolduruldu: 15.12.2026 17:00–23:00 · 3 kurye gerekiyor."));
    // This draft has weekdays and no date. The form ends up continuous, with the days copied over
    // as they are.
    IlanTaslagi asistan;
    asistan.gunler = {QStringLiteral("Pazartesi"), QStringLiteral("Salı")};
    asistan.baslangic = QStringLiteral("08:00");
    asistan.bitis = QStringLiteral("16:00");
    asistan.kaynak = QStringLiteral("asistan");
    // One space and 45 letters must give 30. Trimming after the cut would leave 29.
    asistan.meslek = QStringLiteral(" ") + QString(45, QLatin1Char('m'));
    IlanFormu g;
    g.ekAciklama = QStringLiteral("eski");
    ilan::taslaktan(g, asistan);
    QVERIFY(g.surekli);
    QCOMPARE(g.gunler, asistan.gunler);
    // A draft without a head count leaves the existing description alone, while the 3 people of
    // the first draft wrote "3 kurye aranıyor."
    QCOMPARE(g.ekAciklama, QStringLiteral("eski"));
    QCOMPARE(g.meslek.size(), 30);
    QCOMPARE(g.hakedisTuru, QStringLiteral("saatlik"));
    asistan.meslek.clear();
    QCOMPARE(ilan::taslakBandi(asistan),
             QStringLiteral("Asistan önerisinden dolduruldu: Pzt, Sal 08:00–16:00."));
    // Head counts on both sides of the accepted range: neither 0 nor 51 may overwrite the
    // description.
    for (int n : {0, 51}) {
      IlanTaslagi t;
      t.kisi = n;
      IlanFormu h;
      h.ekAciklama = QStringLiteral("kalsın");
      ilan::taslaktan(h, t);
      QCOMPARE(h.ekAciklama, QStringLiteral("kalsın"));
    }
  }

  void meslekler() {
    // An unknown sector falls back to the restaurant catalogue instead of an empty one.
    QCOMPARE(ilan::meslekKatalogu(QStringLiteral("bilinmeyen")),
             ilan::meslekKatalogu(QStringLiteral("restoran")));
    QVERIFY(ilan::meslekKatalogu(QStringLiteral("market")).contains(QStringLiteral("Kasiyer")));
    QCOMPARE(ilan::sirali({"Şoför", "Çırak", "Usta", "Ilık", "İnce"}),
             QStringList({"Çırak", "Ilık", "İnce", "Şoför", "Usta"}));
    QCOMPARE(ilan::aciklamaIpucu(QStringLiteral("Terzi")),
             QStringLiteral("ör. aranan deneyim, vardiya, sağlanan imkânlar"));
  }

  // Four spellings of one neighbourhood. mahalleKoku() must bring each to a form that is found in
  // the same address.
  void adres_data() {
    QTest::addColumn<QString>("mahalle");
    QTest::newRow("yalın") << "Caferağa";
    QTest::newRow("Mah.") << "Caferağa Mah.";
    QTest::newRow("Mahallesi") << "Caferağa Mahallesi";
    QTest::newRow("MAH") << "CAFERAĞA MAH";
  }
  void adres() {
    QFETCH(QString, mahalle);
    const QString a = ilan::adresHazirla(QStringLiteral("Caferağa Mah. Moda Cad. No:5 Kadıköy/İSTANBUL"));
    QVERIFY(ilan::gecer(a, QStringLiteral("İstanbul")));
    QVERIFY(ilan::gecer(a, QStringLiteral("Kadıköy")));
    // Abbreviations in the address are not expanded: it has "Cad.", so "Cadde" does not match.
    QVERIFY(!ilan::gecer(a, QStringLiteral("Moda Cadde")));
    QVERIFY(ilan::gecer(a, ilan::mahalleKoku(mahalle)));
    // Address matching keeps dotted and dotless i apart: ISPARTA lowers to a dotless ı, İsparta to
    // a dotted i. The search tested in arama() is looser.
    QVERIFY(!ilan::gecer(ilan::adresHazirla(QStringLiteral("ISPARTA")), QStringLiteral("İsparta")));
  }

  // Qt's own lowering makes "İ" two characters, so "ist" would miss İstanbul.
  void arama_data() {
    QTest::addColumn<QString>("arama");
    QTest::addColumn<bool>("uyar");
    QTest::newRow("ist") << "ist" << true;
    QTest::newRow("İst") << "İst" << true;
    QTest::newRow("IST") << "IST" << true;
    // An empty search matches, so an unfiltered list shows its entries.
    QTest::newRow("bos") << "" << true;
    QTest::newRow("izm") << "izm" << false;
  }
  void arama() {
    QFETCH(QString, arama);
    QFETCH(bool, uyar);
    QCOMPARE(ilan::aramaUyar(QStringLiteral("İstanbul"), arama), uyar);
    // The last letter lies outside the 16-bit range and takes two QChars. It must come through
    // whole and unchanged.
    QCOMPARE(metin::kucukGenel(QStringLiteral("İĞ𝐀")), QStringLiteral("iğ𝐀"));
  }

  void paylasim() {
    // The unescaped marks are those of JavaScript's encodeURIComponent. QUrl::toPercentEncoding
    // would by default also escape the marks !*'().
    QCOMPARE(ilan::uriKodla(QStringLiteral("a b!")), QStringLiteral("a%20b!"));
    QCOMPARE(ilan::uriKodla(QStringLiteral("ç&*'()~-_.")), QStringLiteral("%C3%A7%26*'()~-_."));
    // Three ways of writing one number end as 90 and ten digits. A leading 0 is replaced by 90,
    // and a number starting at 532 gets 90 in front.
    QCOMPARE(ilan::telDuz(QStringLiteral("+90 532 111 22 33")), QStringLiteral("905321112233"));
    QCOMPARE(ilan::telDuz(QStringLiteral("0532 111 22 33")), QStringLiteral("905321112233"));
    QCOMPARE(ilan::telDuz(QStringLiteral("532-111-2233")), QStringLiteral("905321112233"));
    // Json(...) around a literal makes a JSON string, so yerleriOku() gets text that it must parse
    // itself. The bare 3 is skipped, a numeric phone becomes text, and a missing one stays empty.
    const auto y = ilan::yerleriOku(Json(R"([{"ad": "A", "tel": 5321112233}, 3, {"ad": "B"}])"));
    // QCOMPARE leaves the test on a mismatch, so the indexing below is reached with exactly two
    // entries.
    QCOMPARE(y.size(), 2);
    QCOMPARE(y[0].tel, QStringLiteral("5321112233"));
    QCOMPARE(y[1].tel, QString());
    QVERIFY(ilan::yerleriOku(Json("{bozuk")).isEmpty());
    QVERIFY(ilan::yerleriOku(Json(R"({"ad": "A"})")).isEmpty());
    // Round trip: what yerlerMetni() writes must be read back as the same list.
    QCOMPARE(ilan::yerleriOku(Json(ilan::yerlerMetni(y).toStdString())), y);
  }

  // The shift end is worked out in local time, so the same cases run under two time zones and must
  // give equal durations.
  void ilkMesai_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul");
  }
  void ilkMesai() {
    QFETCH(QByteArray, tz);
    const QByteArray eski = qgetenv("TZ");
    qputenv("TZ", tz);
    // tzset() makes the C library read the changed TZ. The old value is put back at the end so
    // that later tests run in the original zone.
    tzset();
    const QDateTime bas(QDate(2026, 12, 20), QTime(22, 0));
    // 06:00 is earlier than the 22:00 start, so the end falls on the next day: 2 hours to midnight
    // and 6 after it make 8.
    QCOMPARE(ilan::ilkMesaiBitisi(bas, *ilan::saatDakika(QStringLiteral("06:00"))).toMSecsSinceEpoch() -
                 bas.toMSecsSinceEpoch(),
             qint64(8) * 3600000);
    // An end equal to the start means a full day, 86400000 ms, and not a shift of zero length.
    QCOMPARE(ilan::ilkMesaiBitisi(bas, 22 * 60).toMSecsSinceEpoch() - bas.toMSecsSinceEpoch(),
             qint64(86400000));
    QCOMPARE(ilan::ilkMesaiBitisi(bas, 23 * 60).toMSecsSinceEpoch() - bas.toMSecsSinceEpoch(),
             qint64(3600000));
    // kisaSaat() prints local time, so this check must come before TZ is restored.
    QCOMPARE(ilan::kisaSaat(bas.toMSecsSinceEpoch()), QStringLiteral("20.12 22:00"));
    qputenv("TZ", eski);
    tzset();
  }

  // The result is minutes since midnight, so "6:05" gives 6 * 60 + 5 = 365. -1 stands for nullopt:
  // hour 24, minute 60, empty text and a missing colon are refused.
  void saatDakika_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("dakika");
    QTest::newRow("06:00") << "06:00" << 360;
    QTest::newRow("6:05") << "6:05" << 365;
    QTest::newRow("23:59") << "23:59" << 1439;
    QTest::newRow("24:00") << "24:00" << -1;
    QTest::newRow("12:60") << "12:60" << -1;
    QTest::newRow("bos") << "" << -1;
    QTest::newRow("1200") << "1200" << -1;
  }
  void saatDakika() {
    QFETCH(QString, metin);
    QFETCH(int, dakika);
    QCOMPARE(ilan::saatDakika(metin).value_or(-1), dakika);
    // Non-digits are dropped and the first four digits kept: "12a345" becomes 12345, then "12:34".
    // A single digit gets no colon.
    QCOMPARE(ilan::saatBicimle(QStringLiteral("12a345")), QStringLiteral("12:34"));
    QCOMPARE(ilan::saatBicimle(QStringLiteral("9")), QStringLiteral("9"));
  }

  // Both slash kinds separate folders and the last part is the name, so ".." and "dizin/" yield
  // none. Opening is decided by the final extension, whatever its case: "cv.PDF" passes and
  // "cv.pdf.sh" does not.
  void ekAdi_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("dosya");
    QTest::addColumn<bool>("acilir");
    QTest::newRow("yukari") << "../../x.pdf"
                            << "x.pdf" << true;
    QTest::newRow("ters bolu") << "a\\b\\cv.PDF"
                               << "cv.PDF" << true;
    QTest::newRow("..") << ".."
                        << "" << false;
    QTest::newRow("bos") << "dizin/"
                         << "" << false;
    QTest::newRow("masaustu") << "cv.desktop"
                              << "cv.desktop" << false;
    QTest::newRow("betik") << "cv.pdf.sh"
                           << "cv.pdf.sh" << false;
    QTest::newRow("uzantisiz") << "cv"
                               << "cv" << false;
  }
  void ekAdi() {
    QFETCH(QString, ad);
    QFETCH(QString, dosya);
    QFETCH(bool, acilir);
    QCOMPARE(ilan::ekDosyaAdi(ad).value_or(QString()), dosya);
    // The check gets the expected bare name, not the raw input. Where no name was left, it must
    // refuse the empty string.
    QCOMPARE(ilan::acilabilirMi(dosya), acilir);
  }

  // The choice control and its list dialog: the button's text, the search
  // that hides without unticking, "Temizle" and the count of "Tamam (".
  void aramaliSecim() {
    // With no options the button is disabled but still shows the value already chosen, though that
    // value is not in the list.
    AramaliSecim bos(QStringLiteral("İl"), {}, {QStringLiteral("Dış")}, {}, false, false);
    QVERIFY(!bos.dugme()->isEnabled());
    QCOMPARE(bos.dugme()->text(), QStringLiteral("Dış"));
    AramaliSecim secimsiz(QStringLiteral("İl"), {QStringLiteral("İzmir")}, {}, {}, false, false);
    QVERIFY(secimsiz.dugme()->isEnabled());
    QCOMPARE(secimsiz.dugme()->text(), QStringLiteral("Seçin"));

    // "Gizli" is selected without being an option. It still counts in "Tamam (1)" and stays in the
    // selection below.
    ilan::AramaliListe coklu(
        QStringLiteral("İlçeler"),
        {QStringLiteral("Kadıköy"), QStringLiteral("Üsküdar"), QStringLiteral("Ataşehir")},
        {QStringLiteral("Gizli")}, true);
    auto *tamam = coklu.findChild<QPushButton *>(QStringLiteral("tamam"));
    QCOMPARE(tamam->text(), QStringLiteral("Tamam (1)"));
    coklu.findChild<QLineEdit *>(QStringLiteral("ara"))->setText(QStringLiteral("ÜS"));
    QCOMPARE(coklu.gorunenler(), QStringList{QStringLiteral("Üsküdar")});
    // Row 0 is Üsküdar because the list holds just the matches after the filter. Unfiltered, this
    // line would tick another entry.
    coklu.findChild<QListWidget *>()->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(coklu.secili(), QStringList({"Gizli", "Üsküdar"}));
    QCOMPARE(tamam->text(), QStringLiteral("Tamam (2)"));
    coklu.findChild<QLineEdit *>(QStringLiteral("ara"))->setText(QStringLiteral("zzz"));
    QVERIFY(coklu.gorunenler().isEmpty());
    // Clearing also drops ticks that the search hides: nothing is visible at this point, yet the
    // count falls from 2 to 0.
    coklu.findChild<QPushButton *>(QStringLiteral("temizle"))->click();
    QCOMPARE(tamam->text(), QStringLiteral("Tamam (0)"));
    tamam->click();
    // Confirming an empty selection gives an empty list, which differs from no result. The "-"
    // fallback makes a missing result fail.
    QCOMPARE(coklu.sonuc().value_or(QStringList{QStringLiteral("-")}), QStringList());

    ilan::AramaliListe tek(QStringLiteral("İl"), {QStringLiteral("İstanbul"), QStringLiteral("İzmir")},
                           {QStringLiteral("İstanbul")}, false);
    QVERIFY(!tek.findChild<QPushButton *>(QStringLiteral("tamam")));
    tek.findChild<QLineEdit *>(QStringLiteral("ara"))->setText(QStringLiteral("ist"));
    QCOMPARE(tek.gorunenler(), QStringList{QStringLiteral("İstanbul")});
    auto *liste = tek.findChild<QListWidget *>();
    // A single choice has no confirm button, so clicking an entry sets the result. Emitting the
    // signal directly avoids the need for a shown window and a real mouse event.
    Q_EMIT liste->itemClicked(liste->item(0));
    QCOMPARE(tek.sonuc().value_or(QStringList()), QStringList{QStringLiteral("İstanbul")});
  }

  void denetim() {
    // The parts are joined with " · " and the empty reason is skipped, leaving no doubled
    // separator.
    QCOMPARE(ilan::denetimMetni(ekip_arka::ilanOku(
                 j(R"({"denetim": {"durum": "onaylandi", "sebep": "", "kararNotu": "iyi"}})"))),
             QStringLiteral("Yönetici onayladı · iyi"));
    QCOMPARE(ilan::denetimMetni(ekip_arka::ilanOku(j(R"({"denetim": {"durum": "yz_bekliyor"}})"))),
             QString());
    // A null aktif counts as active.
    QVERIFY(ilan::aktifMi(ekip_arka::ilanOku(j(R"({"aktif": null})"))));
    // An inactive ad still under review does not count as closed. With an approved review, or with
    // none at all, aktif: false does mean closed.
    QVERIFY(
        !ilan::kapatildiMi(ekip_arka::ilanOku(j(R"({"aktif": false, "denetim": {"durum": "incelemede"}})"))));
    QVERIFY(
        ilan::kapatildiMi(ekip_arka::ilanOku(j(R"({"aktif": false, "denetim": {"durum": "onaylandi"}})"))));
    QVERIFY(ilan::kapatildiMi(ekip_arka::ilanOku(j(R"({"aktif": false})"))));
    QVERIFY(!ilan::kapatildiMi(ekip_arka::ilanOku(j(R"({})"))));
    QCOMPARE(ilan::basvuruRozetMetni(
                 ekip_arka::basvuru(j(R"({"durum": "firmaRed", "ilkMesai": {"bas": 1, "bit": 2}})"))),
             QStringLiteral("Reddedildi"));
    // The shift end is text instead of a number here, and the badge says that the courier's
    // approval is still awaited. In the refused case above, a well-formed shift does not change
    // the badge.
    QCOMPARE(ilan::basvuruRozetMetni(
                 ekip_arka::basvuru(j(R"({"durum": "firmaKabul", "ilkMesai": {"bas": 1, "bit": "2"}})"))),
             QStringLiteral("Kabul edildi · kuryenin onayı bekleniyor"));
  }
};

// Built with Qt Widgets, this creates the QApplication that the widgets in aramaliSecim() need.
// The moc include below belongs to it, because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstIlanKurallari)
#include "tst_ilan_kurallari.moc"
