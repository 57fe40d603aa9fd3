// Movement sentences, one table per function, from the cases the system
// names: events, journal sentences, changes, values, labels and times.
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include "ortak/hareketler/hareketler.h"
#include "platform/json.h"

namespace {
// Calls the text functions of hareketler directly and compares the Turkish sentences they return,
// down to punctuation and trailing spaces. Most tests are tables: a _data slot lists JSON inputs
// as text, and the slot of the same name parses each one and makes a single comparison. The
// functions build on one another, since a journal sentence contains changes, and a change contains
// a field label and written values, so one altered label can fail several tables. No state is kept
// between rows, so they can be run in any order or alone.
Json hj(const char *s) { return Json::parse(s); }
// 2025-03-05 11:07 UTC, 14:07 in Turkey
constexpr qint64 hareketAni = 1741172820000;
}  // namespace

// The names and types in each QFETCH must match the addColumn calls of its _data slot, or Qt Test
// stops the run. JSON columns are QByteArray so that the Turkish letters reach the parser as UTF-8
// bytes.
class HareketlerTesti : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void olayMetni_data() {
    QTest::addColumn<QByteArray>("olay");
    QTest::addColumn<QString>("metin");
    QTest::newRow("paketAlindi")
        << QByteArray(R"({"tur":"paketAlindi","kuryeAd":"Ali","adisyonNo":"12","adres":"Cadde 1"})")
        << QStringLiteral("Ali, Adisyon 12 paketini üzerine aldı - Cadde 1");
    QTest::newRow("yolaCikti") << QByteArray(R"({"tur":"yolaCikti","kuryeAd":"Ali","adisyonNo":"12, 13"})")
                               << QStringLiteral("Ali yola çıktı - Paketler: 12, 13");
    // A missing courier name is written as "?", so the sentence keeps its shape.
    QTest::newRow("teslim adsız") << QByteArray(R"({"tur":"teslimEdildi","adisyonNo":"7"})")
                                  << QStringLiteral("?, Adisyon 7 paketini teslim etti");
    QTest::newRow("iptal") << QByteArray(R"({"tur":"iptalEdildi","kuryeAd":"Ali","adisyonNo":"7"})")
                           << QStringLiteral("Ali, Adisyon 7 paketini iptal etti");
    QTest::newRow("bıraktı") << QByteArray(R"({"tur":"kuryeBirakti","kuryeAd":"Ali","adisyonNo":"7"})")
                             << QStringLiteral("Ali, Adisyon 7 paketini üstünden çıkardı");
    QTest::newRow("merkez") << QByteArray(R"({"tur":"merkezeDondu","kuryeAd":"Ali"})")
                            << QStringLiteral("Ali merkeze döndü");
    QTest::newRow("mesai ayrıntısız")
        << QByteArray(R"({"tur":"mesaiBasladi","kuryeAd":"Ali"})") << QStringLiteral("Ali mesaiye başladı");
    QTest::newRow("mesai adresle") << QByteArray(R"({"tur":"mesaiBasladi","kuryeAd":"Ali","adres":"Depo"})")
                                   << QStringLiteral("Ali mesaiye başladı – Depo");
    // When both are present the detail replaces the address; the address is used only where there
    // is no detail, as in the row above.
    QTest::newRow("mesai bitti ayrıntı önde")
        << QByteArray(R"({"tur":"mesaiBitti","kuryeAd":"Ali","adres":"Depo","detay":"erken"})")
        << QStringLiteral("Ali mesaiden çıktı – erken");
    QTest::newRow("mesai eklendi") << QByteArray(R"({"tur":"mesaiUzatildi","kuryeAd":"Ali","detay":"30 dk"})")
                                   << QStringLiteral("Ali: 30 dk");
    // A late return uses the detail alone. The address "x" is ignored and the space after the name
    // stays, which is why the expected text ends in one.
    QTest::newRow("geç kaldı boş") << QByteArray(R"({"tur":"gecDonus","kuryeAd":"Ali","adres":"x"})")
                                   << QStringLiteral("Ali ");
    QTest::newRow("geç kaldı") << QByteArray(R"({"tur":"paketGecKaldi","kuryeAd":"Ali","detay":"5 dk"})")
                               << QStringLiteral("Ali 5 dk");
    // An unknown kind falls back to the name and the order number joined by " - ".
    QTest::newRow("bilinmeyen") << QByteArray(R"({"tur":"x","kuryeAd":"Ali","adisyonNo":"9"})")
                                << QStringLiteral("Ali - 9");
    // Values of the wrong type count as missing rather than being converted: the 7 does not become
    // a name, and the null number leaves nothing after the dash. A list in place of the event
    // gives the same text.
    QTest::newRow("yanlış türler") << QByteArray(R"({"tur":5,"kuryeAd":7,"adisyonNo":null})")
                                   << QStringLiteral("? - ");
    QTest::newRow("harita değil") << QByteArray(R"([1,2])") << QStringLiteral("? - ");
  }
  void olayMetni() {
    QFETCH(QByteArray, olay);
    QFETCH(QString, metin);
    QCOMPARE(hareketler::olayMetni(json::ayristir(olay)), metin);
  }

  void hareketCumlesi_data() {
    QTest::addColumn<QByteArray>("kayit");
    QTest::addColumn<QString>("metin");
    // A status change outranks the others: although three fields changed and "ad" comes first,
    // only the status is told, without its field name. Both values go through the status labels.
    QTest::newRow("durum önce")
        << QByteArray(
               R"({"etiket":"Kurye","ozet":"Ali","islem":"degistir","degisen":{"ad":["a","b"],"durum":["bekliyor","onaylandi"],"tel":[1,2]}})")
        << QStringLiteral("Kurye · Ali: Bekliyor → Onaylandı");
    QTest::newRow("veri.durum")
        << QByteArray(
               R"({"etiket":"P","islem":"degistir","degisen":{"veri.durum":["yolda","teslimEdildi"]}})")
        << QStringLiteral("P: Yolda → Teslim edildi");
    // Only "durum" and "veri.durum" get the short form. This field is written with its label, yet
    // its value is still translated as a status, so "bekliyor" becomes "Bekliyor", while the
    // unknown "x" stays as it is.
    QTest::newRow("büyük D özel değil")
        << QByteArray(R"({"etiket":"P","islem":"degistir","degisen":{"paketDurum":["bekliyor","x"]}})")
        << QStringLiteral("P: paket durum Bekliyor → x");
    // Up to two changes are written out with their values, in the record's order and not
    // alphabetically. An empty old value drops the arrow, leaving "Ad: Çay".
    QTest::newRow("iki değişim")
        << QByteArray(
               R"({"etiket":"Ürün","islem":"degistir","degisen":{"fiyat":[10,12.5],"ad":["", "Çay"]}})")
        << QStringLiteral("Ürün: Fiyat 10 → 12.5, Ad: Çay");
    // An empty map still counts as a list of changes and leaves the colon with nothing after it; a
    // value that is no map, tested below, gives "U değişti" instead.
    QTest::newRow("hiç değişim") << QByteArray(R"({"etiket":"Ürün","islem":"degistir","degisen":{}})")
                                 << QStringLiteral("Ürün: ");
    // From three changes on only the field labels are listed, without values.
    QTest::newRow("üç alan")
        << QByteArray(
               R"({"etiket":"U","islem":"degistir","degisen":{"ad":[1,2],"fiyat":[1,2],"kritik":[1,2]}})")
        << QStringLiteral("U değişti (Ad, Fiyat, Kritik miktar)");
    // At most three labels are named; the fourth field, "tur", is replaced by the ellipsis.
    QTest::newRow("dört alan")
        << QByteArray(
               R"({"etiket":"U","islem":"degistir","degisen":{"ad":[1,2],"fiyat":[1,2],"kritik":[1,2],"tur":[1,2]}})")
        << QStringLiteral("U değişti (Ad, Fiyat, Kritik miktar…)");
    QTest::newRow("harita olmayan") << QByteArray(R"({"etiket":"U","islem":"degistir","degisen":[1]})")
                                    << QStringLiteral("U değişti");
    QTest::newRow("ekle") << QByteArray(R"({"etiket":"U","ozet":"Çay","islem":"ekle"})")
                          << QStringLiteral("U · Çay eklendi");
    QTest::newRow("sil") << QByteArray(R"({"etiket":"U","islem":"sil"})") << QStringLiteral("U silindi");
    // An operation without a wording of its own is written as it stands; a missing one leaves just
    // the space after the label.
    QTest::newRow("başka") << QByteArray(R"({"etiket":"U","islem":"aktar"})") << QStringLiteral("U aktar");
    QTest::newRow("islem yok") << QByteArray(R"({"etiket":"U"})") << QStringLiteral("U ");
  }
  void hareketCumlesi() {
    QFETCH(QByteArray, kayit);
    QFETCH(QString, metin);
    QCOMPARE(hareketler::hareketCumlesi(json::ayristir(kayit)), metin);
  }

  void degisimYazi_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QByteArray>("eski");
    QTest::addColumn<QByteArray>("yeni");
    QTest::addColumn<QString>("metin");
    // A readable time as the new value is added in brackets, in Turkish time: 11:07 UTC becomes
    // 14:07. The plain true in the next row carries no time, so the brackets are left out.
    QTest::newRow("onay verildi") << "firma_onay" << QByteArray("null")
                                  << QByteArray(R"("2025-03-05T11:07:00Z")")
                                  << QStringLiteral("Firma onayı verildi (05.03 14:07)");
    QTest::newRow("onay metin") << "kurye_onay" << QByteArray("null") << QByteArray("true")
                                << QStringLiteral("Kurye onayı verildi");
    // An empty new value means the approval was withdrawn, whatever the old value was.
    QTest::newRow("onay geri") << "firma_onay" << QByteArray(R"("x")") << QByteArray(R"("")")
                               << QStringLiteral("Firma onayı geri alındı");
    // The old value is the text "[]", not a list, and still counts as empty; that makes this an
    // addition rather than an update.
    QTest::newRow("eklendi") << "kalemler" << QByteArray(R"("[]")") << QByteArray(R"([{"a":1}])")
                             << QStringLiteral("Ürünler eklendi");
    QTest::newRow("boşaltıldı") << "kalemler" << QByteArray(R"([1])") << QByteArray(R"([])")
                                << QStringLiteral("Ürünler boşaltıldı");
    QTest::newRow("güncellendi") << "kalemler" << QByteArray(R"([1])") << QByteArray(R"([2])")
                                 << QStringLiteral("Ürünler güncellendi");
    QTest::newRow("yeni değer") << "ad" << QByteArray("null") << QByteArray(R"("Çay")")
                                << QStringLiteral("Ad: Çay");
    QTest::newRow("silindi") << "ad" << QByteArray(R"("Çay")") << QByteArray("null")
                             << QStringLiteral("Ad silindi");
    // Both values are rewritten on their own: 12.0 loses its fraction and false becomes "hayır".
    QTest::newRow("değişti") << "miktar" << QByteArray("12.0") << QByteArray("false")
                             << QStringLiteral("Miktar 12 → hayır");
  }
  void degisimYazi() {
    QFETCH(QString, alan);
    QFETCH(QByteArray, eski);
    QFETCH(QByteArray, yeni);
    QFETCH(QString, metin);
    QCOMPARE(hareketler::degisimYazi(alan, json::ayristir(eski), json::ayristir(yeni)), metin);
  }

  void degerYazi_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("boş") << "x" << QByteArray(R"("")") << QStringLiteral("—");
    QTest::newRow("yok") << "x" << QByteArray("null") << QStringLiteral("—");
    QTest::newRow("evet") << "x" << QByteArray("true") << QStringLiteral("evet");
    // Under any field name, a number in the range of present-day millisecond times is written as a
    // time. The twelve-digit number in the next row is below that range and stays a number.
    QTest::newRow("ms") << "x" << QByteArray(QByteArray::number(hareketAni)) << QStringLiteral("05.03 14:07");
    QTest::newRow("on iki basamak") << "x" << QByteArray("999999999999") << QStringLiteral("999999999999");
    QTest::newRow("ayrıntı") << "x" << QByteArray(R"({"a":1})") << QStringLiteral("(ayrıntı)");
    // A text that starts with a bracket after its spaces is taken for nested data and hidden like
    // a real object.
    QTest::newRow("ayrıntı metni") << "x" << QByteArray(R"("  [1]")") << QStringLiteral("(ayrıntı)");
    QTest::newRow("12.0") << "x" << QByteArray("12.0") << QStringLiteral("12");
    QTest::newRow("12.5") << "x" << QByteArray("12.5") << QStringLiteral("12.5");
    // Status labels depend on the field name as well as the value: "Durum" and "paketDurum" both
    // get them, while the same "bekliyor" under "ad" further down stays untouched.
    QTest::newRow("durum") << "Durum" << QByteArray(R"("kuryede")") << QStringLiteral("Kuryeye soruldu");
    QTest::newRow("paketDurum") << "paketDurum" << QByteArray(R"("bekliyor")") << QStringLiteral("Bekliyor");
    QTest::newRow("durum olmayan alan") << "ad" << QByteArray(R"("bekliyor")") << QStringLiteral("bekliyor");
    // The 30 characters are cut to the first 22 plus an ellipsis. The next row has exactly 24 and
    // is kept whole, so a change of the limit has to respect both rows.
    QTest::newRow("uzun") << "x" << QByteArray(R"("abcdefghijklmnopqrstuvwxyz1234")")
                          << QStringLiteral("abcdefghijklmnopqrstuv…");
    QTest::newRow("24") << "x" << QByteArray(R"("abcdefghijklmnopqrstuvwx")")
                        << QStringLiteral("abcdefghijklmnopqrstuvwx");
  }
  void degerYazi() {
    QFETCH(QString, alan);
    QFETCH(QByteArray, deger);
    QFETCH(QString, metin);
    QCOMPARE(hareketler::degerYazi(alan, json::ayristir(deger)), metin);
  }

  void alanAdi_data() {
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("ilk harf") << "fiyat" << QStringLiteral("Fiyat");
    // Found in the label table under its exact name. "kuryeTel" below is not in it, so it is split
    // at the capital and written in lower case.
    QTest::newRow("tablo") << "kurye_tel" << QStringLiteral("Kurye");
    QTest::newRow("veri tablo") << "veri.genelToplam" << QStringLiteral("Toplam");
    QTest::newRow("ayrılır") << "kuryeTel" << QStringLiteral("kurye tel");
    QTest::newRow("alt çizgi") << "teslim_adresi" << QStringLiteral("teslim adresi");
    // The "veri." prefix is dropped before the name is split, so it never shows in the label.
    QTest::newRow("veri öneki") << "veri.teslimNotu" << QStringLiteral("teslim notu");
    QTest::newRow("Türkçe büyük") << "ilkİzin" << QStringLiteral("ilk izin");
    QTest::newRow("I") << "IBAN" << QStringLiteral("ıban");
  }
  void alanAdi() {
    QFETCH(QString, alan);
    QFETCH(QString, etiket);
    QCOMPARE(hareketler::alanAdi(alan), etiket);
  }

  void tarihYazi_data() {
    QTest::addColumn<QByteArray>("deger");
    // A null QString stands for "no time" and differs from an empty one, so the rows without a
    // result must use QString().
    QTest::addColumn<QString>("metin");  // null: no time
    QTest::newRow("ms") << QByteArray(QByteArray::number(hareketAni)) << QStringLiteral("05.03 14:07");
    QTest::newRow("ms kesirli") << QByteArray(QByteArray::number(hareketAni) + ".7")
                                << QStringLiteral("05.03 14:07");
    // The move to Turkish time can change the day as well: 23:30 UTC on the 5th is 02:30 on the
    // 6th.
    QTest::newRow("iso z") << QByteArray(R"("2025-03-05T23:30:00.000Z")") << QStringLiteral("06.03 02:30");
    QTest::newRow("iso bölge") << QByteArray(R"("2025-03-05T14:07:00+03:00")")
                               << QStringLiteral("05.03 14:07");
    // The date must be joined to the time by a "T"; with a space the text is not taken for a time
    // at all. The next row has the right form but an impossible month and day, and is refused too.
    QTest::newRow("desen dışı") << QByteArray(R"("2025-03-05 14:07")") << QString();
    QTest::newRow("geçersiz") << QByteArray(R"("2025-13-45T99:99")") << QString();
    // These two numbers mark the outer ends of what counts as milliseconds, and neither is
    // accepted itself; hareketAni lies between them.
    QTest::newRow("küçük sayı") << QByteArray("1000000000000") << QString();
    QTest::newRow("büyük sayı") << QByteArray("10000000000000") << QString();
  }
  void tarihYazi() {
    QFETCH(QByteArray, deger);
    QFETCH(QString, metin);
    const auto t = hareketler::tarihYazi(json::ayristir(deger));
    // Checks first that a time is present exactly when one is expected, so the optional is read
    // only when it holds a value.
    QCOMPARE(t.has_value(), !metin.isNull());
    if (t) QCOMPARE(*t, metin);
  }

  // A time without a zone counts as the computer's local time.
  void yerelSaatliMetin() {
    const QString s = QStringLiteral("2025-03-05T10:00:00");
    // The expected text is worked out with the computer's own zone and then shown at +3 hours
    // (10800 seconds), so the test holds anywhere. On a computer set to UTC, 10:00 gives "05.03
    // 13:00".
    const QDateTime yerel = QDateTime::fromString(s, Qt::ISODate);
    const QString beklenen = QDateTime::fromMSecsSinceEpoch(yerel.toMSecsSinceEpoch(), QTimeZone(10800))
                                 .toString(QStringLiteral("dd.MM HH:mm"));
    QCOMPARE(hareketler::tarihYazi(Json(s.toStdString())), std::optional<QString>(beklenen));
  }

  void degisenler() {
    // Four shapes of a change: a full pair, a pair without its new value, a plain number instead
    // of a list, and an empty list. Each still yields an entry, with null for whatever is missing,
    // so the size stays 4.
    const auto d = hareketler::degisenler(hj(R"({"a":[1,2],"b":[1],"c":5,"d":[]})"));
    QCOMPARE(int(d.size()), 4);
    QCOMPARE(d[0].alan, QStringLiteral("a"));
    QVERIFY(d[0].eski == 1 && d[0].yeni == 2);
    QVERIFY(d[1].eski == 1 && d[1].yeni.is_null());
    QVERIFY(d[2].eski.is_null() && d[2].yeni.is_null());
    QVERIFY(d[3].eski.is_null());
    // A list in place of the map gives no entries rather than an error.
    QVERIFY(hareketler::degisenler(hj("[1,2]")).empty());
  }

  void bosListe_data() {
    QTest::addColumn<QByteArray>("deger");
    QTest::addColumn<bool>("bos");
    QTest::newRow("null") << QByteArray("null") << true;
    QTest::newRow("[]") << QByteArray("[]") << true;
    QTest::newRow("{}") << QByteArray("{}") << true;
    QTest::newRow("boşluk") << QByteArray(R"("  ")") << true;
    // Spaces are ignored inside the brackets as well as around them.
    QTest::newRow("metin []") << QByteArray(R"(" [ ] ")") << true;
    QTest::newRow("dolu") << QByteArray("[1]") << false;
    // Zero is a value, not an empty list, so it must not be treated like null.
    QTest::newRow("sayı") << QByteArray("0") << false;
  }
  void bosListe() {
    QFETCH(QByteArray, deger);
    QFETCH(bool, bos);
    QCOMPARE(hareketler::bosListe(json::ayristir(deger)), bos);
  }
};

// The slots need no window or backend, only the main() generated here and the moc output included
// after it.
QTEST_MAIN(HareketlerTesti)
#include "tst_hareketler.moc"
