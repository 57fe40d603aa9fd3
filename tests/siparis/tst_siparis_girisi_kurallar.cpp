// Order entry's rules without the backend: line prices and totals, the fee
// text, the reservation clock, the side column, the save button by mode, the
// line operations, the readers of products and stored lines, icons, grid,
// table areas, the option summary and the customer and loyalty texts.
#include <QtTest>

#include "json_degeri.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi_durum.h"
#include "siparis/siparis_girisi_kurallar.h"
#include "siparis/siparis_girisi_sadakat.h"
#include "siparis/siparis_musteri.h"

// Lets std::optional<double> pass through QVariant, which is how addColumn and QFETCH carry it.
// The macro has to stand at global scope, before the first table that uses the type.
Q_DECLARE_METATYPE(std::optional<double>)

using namespace siparis_girisi;
using siparis_girisi::detail::SiparisGirisiDurumu;

using destek::j;

namespace {

// Built through urunleriOku rather than by filling fields, so every test that uses this product
// also depends on the reader. The expected sums below rest on its prices: 40 for the product, 5
// for Peynir, 2.5 for Büyük, 2 for "az".
GirisUrunu siparisGirisiKurallarUrunu() {
  // Price 40, extras Peynir 5 and Sos (no price), a typed group Boy, a plain
  // ingredient Soğan with a priced "az" and another option.
  const Json cevap = j(R"([{"kategori": "Döner", "urunler": [{"id": 1, "ad": "Tavuk Döner", "fiyat": 40,
      "ekstralar": [{"ad": "Peynir", "fiyat": 5}, {"ad": "Sos"}],
      "icerikler": [{"ad": "Boy", "tur": "gramaj", "secenekler": [{"ad": "Büyük", "fiyat": 2.5}, {"ad": "Küçük", "fiyat": 0}]},
                    {"ad": "Soğan", "secenekler": [{"ad": "az", "fiyat": 2}, {"ad": "çift", "fiyat": 3}]}]}]}])");
  return urunleriOku(cevap, nullptr).first();
}

// Gives a line with no choices or extras and leaves its key unset. Its product id 1 is the one the
// product fixture carries, so the state can look the product up.
FormKalemi kalem(std::optional<double> fiyat, int adet = 1) {
  FormKalemi k;
  k.urunId = 1;
  k.ad = QStringLiteral("Tavuk Döner");
  k.adet = adet;
  k.fiyat = fiyat;
  return k;
}

// With masali false the table list stays empty, and that alone moves the default order type from
// "masa" to "dis". The ids 4 and 5 are the ones later tests select.
SiparisGirisiGirdisi girdi(bool masali = true) {
  SiparisGirisiGirdisi g;
  g.kod = QStringLiteral("F1");
  if (masali) g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})"), j(R"({"id": 5, "ad": "Masa 5"})")};
  g.urunler = {siparisGirisiKurallarUrunu()};
  return g;
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and QFETCH
// reads columns by name and exact type. A renamed or retyped column must therefore change in both
// slots.
class TstSiparisGirisiKurallar : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void fiyat_data() {
    QTest::addColumn<Json>("kalemJson");  // saklanan form
    QTest::addColumn<bool>("urunlu");
    QTest::addColumn<std::optional<double>>("birim");
    QTest::addColumn<double>("toplam");
    // Unit price 40 + 5 for Peynir + 2.5 for Büyük = 47.5, and three units make 142.5.
    QTest::newRow("3 x 40 + 5 + 2.5")
        << j(R"({"urunId":1,"ad":"x","adet":3,"fiyat":40,"ekstra":["Peynir"],"secim":{"Boy":"Büyük"}})")
        << true << std::optional<double>(47.5) << 142.5;
    // With neither a price nor a priced choice the unit price is empty rather than 0, while the
    // total still counts the line as 0.
    QTest::newRow("fiyatsiz, secimsiz")
        << j(R"({"urunId":1,"ad":"x","adet":2,"fiyat":null})") << true << std::optional<double>() << 0.0;
    // A priced extra is enough to give a unit price, so the missing base counts as 0 here: 0 + 5 =
    // 5.
    QTest::newRow("fiyatsiz, ekstra 5")
        << j(R"({"urunId":1,"ad":"x","adet":1,"fiyat":null,"ekstra":["Peynir"]})") << true
        << std::optional<double>(5) << 5.0;
    QTest::newRow("duz icerik az 2")
        << j(R"({"urunId":1,"ad":"x","adet":1,"fiyat":10,"secim":{"Soğan":"az"}})") << true
        << std::optional<double>(12) << 12.0;
    // The product prices "çift" at 3, yet the unit stays 10. On a plain ingredient, one without a
    // "tur", that price is not added, whereas the 2 for "az" in the row above is.
    QTest::newRow("duz icerik baska secenek")
        << j(R"({"urunId":1,"ad":"x","adet":1,"fiyat":10,"secim":{"Soğan":"çift"}})") << true
        << std::optional<double>(10) << 10.0;
    // Neither "Dev" nor "Yok" is on offer in the product, so both add nothing and the stored 10
    // stands. Such names are ignored, not treated as an error.
    QTest::newRow("sunulmayan secenek")
        << j(R"({"urunId":1,"ad":"x","adet":1,"fiyat":10,"secim":{"Boy":"Dev"},"ekstra":["Yok"]})") << true
        << std::optional<double>(10) << 10.0;
    // Without the product there is no price list for Peynir, so the stored price counts alone: 7 x
    // 2 = 14.
    QTest::newRow("urun yok") << j(R"({"urunId":9,"ad":"x","adet":2,"fiyat":7,"ekstra":["Peynir"]})") << false
                              << std::optional<double>(7) << 14.0;
  }
  void fiyat() {
    QFETCH(Json, kalemJson);
    QFETCH(bool, urunlu);
    QFETCH(std::optional<double>, birim);
    QFETCH(double, toplam);
    const GirisUrunu u = siparisGirisiKurallarUrunu();
    const FormKalemi k = FormKalemi::saklanandan(kalemJson, -1);
    // A null product is valid input and means that the line's product could not be found.
    QCOMPARE(kalemFiyati(k, urunlu ? &u : nullptr), birim);
    auto g = girdi();
    // The state receives the line as an initial selection and must work out the total from its own
    // product list, so this checks the lookup as well as the sum.
    g.ilkSecim = SiparisGirisiGirdisi::IlkSecim{{k}, {}, false, {}};
    SiparisGirisiDurumu d(g);
    if (!urunlu) {
      auto g2 = g;
      // Emptying the list makes the product lookup fail inside the state, matching the null
      // pointer used above.
      g2.urunler.clear();
      SiparisGirisiDurumu d2(g2);
      QCOMPARE(d2.toplam(), toplam);
    } else {
      QCOMPARE(d.toplam(), toplam);
    }
  }

  void ucret_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<std::optional<double>>("ucret");
    // A comma is taken as the decimal sign, so "12,50" gives 12.5.
    QTest::newRow("virgul") << "12,50" << std::optional<double>(12.5);
    QTest::newRow("bosluklu nokta") << " 12.5 " << std::optional<double>(12.5);
    // An empty field means no fee and reads as 0. An empty optional is kept for text that cannot
    // be accepted, so the two results must not be merged.
    QTest::newRow("bos") << "" << std::optional<double>(0);
    // Thousands separators are not supported. Rejecting the text avoids reading a wrong amount out
    // of it.
    QTest::newRow("binlik") << "1,000.50" << std::optional<double>();
    QTest::newRow("eksi") << "-1" << std::optional<double>();
    QTest::newRow("harf") << "on" << std::optional<double>();
    // This is a well-formed number, refused for its size alone.
    QTest::newRow("ust sinir") << "99999999999" << std::optional<double>();
  }
  void ucret() {
    QFETCH(QString, metin);
    QFETCH(std::optional<double>, ucret);
    QCOMPARE(teslimUcretiOku(metin), ucret);
  }

  // The fee counts only while an address is asked for; the discount only for
  // a new order that is no table reservation.
  void toplamKurallari() {
    auto g = girdi();
    g.ilkSecim = SiparisGirisiGirdisi::IlkSecim{
        {FormKalemi::saklanandan(j(R"({"urunId":1,"ad":"x","adet":1,"fiyat":100})"), 0)}, {}, false, {}};
    SiparisGirisiDurumu d(g);
    // The fee is kept as typed text and stays set through the type changes below, so those totals
    // show whether it is counted, not whether it is present.
    d.ucret = QStringLiteral("25");
    d.sadakatIndirimi = 10;
    // No type has been chosen yet; "masa" follows from the fixture having tables.
    QCOMPARE(d.tur(), QStringLiteral("masa"));
    QCOMPARE(d.toplam(), 90.0);  // no fee at a table
    d.turSecim = QStringLiteral("dis");
    // 100 - 10 discount + 25 fee = 115.
    QCOMPARE(d.toplam(), 115.0);
    d.turSecim = QStringLiteral("gelal");
    // Take-away needs no address, so the 25 drops out again although the text is still there.
    QCOMPARE(d.toplam(), 90.0);
    d.turSecim = QStringLiteral("masa");
    d.rezerve = true;
    QCOMPARE(d.toplam(), 100.0);  // table reservation: no discount
    auto g2 = g;
    // Same line, but opened as an edit of order 7. The discount of 10 is set and still ignored, so
    // the total stays 100.
    g2.duzenlenecek = SiparisGirisiGirdisi::Duzenlenecek{7, g.ilkSecim->kalemler};
    SiparisGirisiDurumu e(g2);
    e.sadakatIndirimi = 10;
    QCOMPARE(e.toplam(), 100.0);
  }

  // The proposed time is one hour from now, moved up to the next quarter hour. 14:05 becomes 15:05
  // and then 15:15, while a time already on a quarter stays: 09:45 gives 10:45.
  void rzZaman_data() {
    QTest::addColumn<QDateTime>("simdi");
    QTest::addColumn<QDateTime>("zaman");
    const QDate gun(2025, 3, 5);
    // Seconds are dropped before rounding. If they counted, 10:45:30 would move on to 11:00.
    QTest::newRow("09:45:30") << QDateTime(gun, QTime(9, 45, 30)) << QDateTime(gun, QTime(10, 45));
    QTest::newRow("09:45:00") << QDateTime(gun, QTime(9, 45, 0)) << QDateTime(gun, QTime(10, 45));
    QTest::newRow("14:05") << QDateTime(gun, QTime(14, 5)) << QDateTime(gun, QTime(15, 15));
    QTest::newRow("14:46") << QDateTime(gun, QTime(14, 46)) << QDateTime(gun, QTime(16, 0));
    // 23:50 plus an hour is 00:50, rounded to 01:00, so the date has to move on with the time.
    QTest::newRow("23:50") << QDateTime(gun, QTime(23, 50)) << QDateTime(gun.addDays(1), QTime(1, 0));
  }
  void rzZaman() {
    QFETCH(QDateTime, simdi);
    QFETCH(QDateTime, zaman);
    QCOMPARE(rezerveZamani(simdi), zaman);
    SiparisGirisiDurumu d(girdi());
    // The state asks this replaceable clock for the current time, which keeps the result
    // independent of when the test runs.
    d.saat = [simdi] { return simdi; };
    QCOMPARE(d.rzZaman(), zaman);
    // A clock two hours ahead would give a later proposal if it were computed again. The unchanged
    // value shows that the first one is stored.
    d.saat = [simdi] { return simdi.addSecs(7200); };
    QCOMPARE(d.rzZaman(), zaman);  // set on first read
    d.temizle();
    QCOMPARE(d.rzZaman(), zaman);  // clearing keeps it
  }

  void zamanMetni() {
    // Turkey time (+03:00) is fixed for the tests.
    const QDateTime z(QDate(2025, 3, 5), QTime(19, 30), QTimeZone(3 * 3600));
    // 19:30 at +03:00 is 16:30 UTC, written with milliseconds and a Z. The namespace has to be
    // spelled out because the test slot of the same name hides the free function inside this
    // class.
    QCOMPARE(siparis_girisi::zamanMetni(z), QStringLiteral("2025-03-05T16:30:00.000Z"));
  }

  // The rows fit 38% of the width, held between 380 and 700. 1200 gives 456; 950 would give 361
  // and is raised to 380; 2000 would give 760 and is cut to 700.
  void yanSutun_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    QTest::newRow("950") << 950 << 380;
    QTest::newRow("1200") << 1200 << 456;
    QTest::newRow("2000") << 2000 << 700;
  }
  void yanSutun() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QCOMPARE(yanSutunGenisligi(genislik), sutun);
  }

  // Label and permission are checked together because they can disagree: some labels name the
  // missing input, others stay the same while saving is blocked.
  void dugme_data() {
    QTest::addColumn<bool>("masali");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<bool>("rezerve");
    QTest::addColumn<bool>("masaSecili");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("kalemli");
    QTest::addColumn<bool>("duzen");
    QTest::addColumn<QString>("yazi");
    QTest::addColumn<bool>("kaydedilebilir");
    // Editing comes before the other rules. No table or address is set here, and the order can
    // still be saved because it has a line.
    QTest::newRow("duzen") << true << "" << false << false << ""
                           << "" << true << true << "Değişikliği kaydet" << true;
    // An edit that has lost its last line keeps its label but cannot be saved.
    QTest::newRow("duzen kalemsiz") << true << "" << false << false << ""
                                    << "" << false << true << "Değişikliği kaydet" << false;
    // The name is filled in, so the table is what is missing. The label turns into the request for
    // it.
    QTest::newRow("masa rezerve masasiz") << true << "masa" << true << false << "Ali"
                                          << "" << false << false << "Masa seçin" << false;
    // Two spaces count as no name; the text is trimmed before it is judged.
    QTest::newRow("masa rezerve adsiz") << true << "masa" << true << true << "  "
                                        << "" << true << false << "Adı yazın" << false;
    QTest::newRow("masa rezerve + on siparis")
        << true << "masa" << true << true << "Ali"
        << "" << true << false << "Masayı rezerve et + ön sipariş" << true;
    // A table reservation needs no lines. Having some only extends the label with the pre-order
    // part, as in the row above.
    QTest::newRow("masa rezerve") << true << "masa" << true << true << "Ali"
                                  << "" << false << false << "Masayı rezerve et" << true;
    // A package reservation asks for an address and, unlike a table reservation, accepts an empty
    // name.
    QTest::newRow("paket rezerve") << true << "dis" << true << false << ""
                                   << "Cad. 1" << true << false << "Rezerve paket" << true;
    QTest::newRow("paket rezerve adressiz") << true << "dis" << true << false << ""
                                            << " " << true << false << "Adresi yazın" << false;
    // Switched on from the take-away tab: a package reservation, whose
    // address field is shown and can be filled.
    QTest::newRow("gel-al sekmesinde rezerve adresli")
        << true << "gelal" << true << false << ""
        << "Cad. 1" << true << false << "Rezerve paket" << true;
    QTest::newRow("gel-al sekmesinde rezerve adressiz") << true << "gelal" << true << false << ""
                                                        << "" << true << false << "Adresi yazın" << false;
    QTest::newRow("gel-al") << true << "gelal" << false << false << ""
                            << "" << true << false << "🥡 Gel-Al" << true;
    QTest::newRow("dis adresli") << true << "dis" << false << false << ""
                                 << "Cad. 1" << true << false << "Havuza ekle" << true;
    QTest::newRow("masa") << true << "masa" << false << true << ""
                          << "" << true << false << "Masaya ekle" << true;
    // Here the label does not name the missing table, so only the blocked button tells the two
    // "masa" rows apart.
    QTest::newRow("masa secilmedi") << true << "masa" << false << false << ""
                                    << "" << true << false << "Masaya ekle" << false;
    QTest::newRow("dis adressiz") << true << "dis" << false << false << ""
                                  << "" << true << false << "Adresi yazın" << false;
    // No type is chosen and there are no tables, so the order falls back to delivery and asks for
    // an address.
    QTest::newRow("masasiz isletme") << false << "" << false << false << ""
                                     << "" << true << false << "Adresi yazın" << false;
  }
  void dugme() {
    QFETCH(bool, masali);
    QFETCH(QString, tur);
    QFETCH(bool, rezerve);
    QFETCH(bool, masaSecili);
    QFETCH(QString, ad);
    QFETCH(QString, adres);
    QFETCH(bool, kalemli);
    QFETCH(bool, duzen);
    QFETCH(QString, yazi);
    QFETCH(bool, kaydedilebilir);
    auto g = girdi(masali);
    const QList<FormKalemi> kl = kalemli ? QList<FormKalemi>{kalem(40)} : QList<FormKalemi>{};
    // In edit mode the lines must come in through the input, since the state takes them over when
    // it is built. For a new order they are set directly afterwards.
    if (duzen) g.duzenlenecek = SiparisGirisiGirdisi::Duzenlenecek{3, kl};
    SiparisGirisiDurumu d(g);
    if (!duzen) d.kalemler = kl;
    // An empty type in the table means "not chosen", which leaves the state's own default in
    // force.
    if (!tur.isEmpty()) d.turSecim = tur;
    d.rezerve = rezerve;
    if (masaSecili) d.masaIc = 4;
    d.ad = ad;
    d.adres = adres;
    QCOMPARE(d.dugmeYazi(), yazi);
    QCOMPARE(d.kaydedilebilir(), kaydedilebilir);
    // While a save is running the button is blocked in every row, including those that were ready
    // a moment ago.
    d.mesgul = true;
    QVERIFY(!d.kaydedilebilir());
  }

  // The register layout: no selected table makes a take-away; a delivery
  // with a selected table asks for an address.
  void kasaDuzeni() {
    // Declared before the state because the callback below holds a reference to it and reads it on
    // every call.
    std::optional<qint64> secili;
    auto g = girdi();
    // The selected table is asked for through a function, not copied. That is why setting secili
    // further down changes the label without rebuilding the state.
    g.kasa = KasaAyari{[&] { return secili; }, {}, {}, {}};
    SiparisGirisiDurumu d(g);
    d.kalemler = {kalem(40)};
    QVERIFY(d.gelal());
    QCOMPARE(d.dugmeYazi(), QStringLiteral("🥡 Gel-Al"));
    secili = 4;
    QCOMPARE(d.dugmeYazi(), QStringLiteral("Masaya ekle"));
    // The table is still selected, but an explicit delivery choice wins over it, so the address is
    // what is missing.
    d.turSecim = QStringLiteral("dis");
    QCOMPARE(d.dugmeYazi(), QStringLiteral("Adresi yazın"));
    d.adres = QStringLiteral("Cad. 1");
    QCOMPARE(d.dugmeYazi(), QStringLiteral("Havuza ekle"));
  }

  void ilkDegerler() {
    auto g = girdi(false);
    QCOMPARE(SiparisGirisiDurumu(g).tur(), QStringLiteral("dis"));
    g = girdi();
    // The input contradicts itself on purpose: table 5 here, table 4 and type "dis" in the initial
    // selection. The checks show that ilkMasa decides both the table and the type.
    g.ilkMasa = 5;
    QList<FormKalemi> ilk = {kalem(1), kalem(2), kalem(3)};
    for (auto &k : ilk) k.urunId = 2;  // another product: no merge
    g.ilkSecim = SiparisGirisiGirdisi::IlkSecim{ilk, 4, false, QStringLiteral("dis")};
    SiparisGirisiDurumu d(g);
    QCOMPARE(d.tur(), QStringLiteral("masa"));
    QCOMPARE(d.masa(), std::optional<qint64>(5));
    // Lines brought in at the start get keys -1, -2, -3 by position. Added lines count up from 1,
    // so the two ranges cannot collide.
    QCOMPARE(d.kalemler.at(0).anahtar, -1);
    QCOMPARE(d.kalemler.at(2).anahtar, -3);
    d.urunEkle(siparisGirisiKurallarUrunu());
    QCOMPARE(d.kalemler.size(), 4);
    QCOMPARE(d.kalemler.last().anahtar, 1);  // the first added line gets 1
  }

  // An unknown profile such as "oto" and a missing one both fall back to the general gift-wrap
  // example, so a new profile works without an entry of its own.
  void notYeri_data() {
    QTest::addColumn<QString>("profil");
    QTest::addColumn<QString>("yer");
    QTest::newRow("market") << "market"
                            << "Not (ör. poşet istemiyorum)";
    QTest::newRow("restoran") << "restoran"
                              << "Mutfağa not (ör. acısız, az pişmiş, soğan yok)";
    QTest::newRow("bilinmeyen") << "oto"
                                << "Not (ör. hediye paketi olsun)";
    QTest::newRow("su_tup") << "su_tup"
                            << "Not (ör. boş damacanayı alın)";
  }
  void notYeri() {
    QFETCH(QString, profil);
    QFETCH(QString, yer);
    QCOMPARE(siparis_girisi::notYeri(profil), yer);
    QCOMPARE(siparis_girisi::notYeri(std::nullopt), QStringLiteral("Not (ör. hediye paketi olsun)"));
    QCOMPARE(siparisOrnegi(QStringLiteral("eczane")), QStringLiteral("2 kutu, 1 şişe"));
    QCOMPARE(siparisOrnegi(QStringLiteral("market")), QStringLiteral("2 süt 1 ekmek"));
  }

  // Adding merges into the first plain line up to 99; a change of options on
  // a line of several units splits one unit off right after it.
  void kalemIslemleri() {
    SiparisGirisiDurumu d(girdi());
    const GirisUrunu u = siparisGirisiKurallarUrunu();
    // One call more than the limit. The hundredth neither raises the count above 99 nor opens a
    // second line.
    for (int i = 0; i < 100; ++i) d.urunEkle(u);
    QCOMPARE(d.kalemler.size(), 1);
    QCOMPARE(d.kalemler.first().adet, 99);
    // Arguments are key, count, extras and choices; an empty optional leaves that part as it is.
    // Key 1 belongs to the first added line.
    d.degistir(1, 3, std::nullopt, std::nullopt);
    // Of three units, two stay plain and one takes the Peynir, so one line of 3 becomes lines of 2
    // and 1.
    d.degistir(1, std::nullopt, QStringList{QStringLiteral("Peynir")}, std::nullopt);
    QCOMPARE(d.kalemler.size(), 2);
    QCOMPARE(d.kalemler.at(0).adet, 2);
    QVERIFY(d.kalemler.at(0).ekstra.isEmpty());
    QCOMPARE(d.kalemler.at(1).adet, 1);
    QCOMPARE(d.kalemler.at(1).ekstra, QStringList{QStringLiteral("Peynir")});
    // The selection moves to the split-off line. Further option changes then reach that unit and
    // not the plain ones left behind.
    QCOMPARE(d.seciliAnahtar, std::optional<int>(d.kalemler.at(1).anahtar));
    // The split-off line changes in place.
    d.degistir(d.kalemler.at(1).anahtar, std::nullopt, std::nullopt, j(R"({"Boy":"Büyük"})"));
    QCOMPARE(d.kalemler.size(), 2);
    // A line with choices takes no further units: adding goes to the plain one.
    d.urunEkle(u);
    QCOMPARE(d.kalemler.at(0).adet, 3);
    // Removing the plain line leaves just the one with options, so the next add finds nothing to
    // merge into.
    d.cikar(d.kalemler.at(0).anahtar);
    d.urunEkle(u);
    QCOMPARE(d.kalemler.size(), 2);
    QCOMPARE(d.kalemler.last().adet, 1);  // a new plain line at the end
    // A count of 0 is raised to 1 and does not delete the line; removal goes through cikar. At the
    // other end 150 is cut to 99.
    d.degistir(d.kalemler.last().anahtar, 0, std::nullopt, std::nullopt);
    QCOMPARE(d.kalemler.last().adet, 1);
    d.degistir(d.kalemler.last().anahtar, 150, std::nullopt, std::nullopt);
    QCOMPARE(d.kalemler.last().adet, 99);
  }

  void urunOkuma() {
    // Loosely typed values are accepted: id 1.9 is cut to 1, the number 5 becomes the name "5",
    // and the text "12.5" is read as a price. A null "aktif" counts as active, while false drops
    // the product. Three of the four products remain.
    const Json cevap = j(R"([{"kategori": "A", "urunler": [
        {"id": 1.9, "ad": 5, "fiyat": "12.5", "aktif": null},
        {"id": 2, "ad": "Kapalı", "aktif": false},
        {"id": 3, "ad": "Virgüllü", "fiyat": "12,5"}]},
      {"urunler": null}, {"kategori": null, "urunler": [{"id": 4, "ad": "D", "gorsel": null}]}])");
    // The second list adds picture and sales count to products with the same id, here 4. Entries
    // that are no object or have no numeric id are skipped without an error.
    const Json kasa = j(R"([{"id": 4, "gorsel": "a/b.png", "satis": "7"}, "bozuk", {"id": "x"}])");
    const auto l = urunleriOku(cevap, &kasa);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.at(0).id, 1);
    QCOMPARE(l.at(0).ad, QStringLiteral("5"));
    QCOMPARE(l.at(0).fiyat, std::optional<double>(12.5));
    // Unlike the fee field, a stored price does not accept a decimal comma: "12,5" leaves the
    // product without a price.
    QCOMPARE(l.at(1).fiyat, std::optional<double>());
    QCOMPARE(l.at(2).kategori, QString());
    QCOMPARE(l.at(2).gorsel, std::optional<QString>(QStringLiteral("a/b.png")));
    QCOMPARE(l.at(2).satis, 7.0);
    // A text id is an error, not a skipped product, and so is an "ekstralar" that is an object
    // instead of a list. The register list above is treated more leniently.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, urunleriOku(j(R"([{"urunler": [{"id": "1"}]}])"), nullptr));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             urunleriOku(j(R"([{"urunler": [{"id": 1, "ekstralar": {}}]}])"), nullptr));
  }

  void saklanan() {
    // Numbers are cut to whole ones, 2.9 to 2, and a missing count means 1.
    const FormKalemi k = FormKalemi::saklanandan(j(R"({"urunId": 7.0, "adet": 2.9})"), -1);
    QCOMPARE(k.urunId, 7);
    QCOMPARE(k.adet, 2);
    QCOMPARE(FormKalemi::saklanandan(j(R"({"urunId": 7})"), -1).adet, 1);
    // The form sent for an order leaves out name, price and empty choices. The stored form keeps
    // the price even when unknown, as null, so it can be read back as empty.
    QCOMPARE(QString::fromStdString(k.girdi().dump()), QStringLiteral(R"({"urunId":7,"adet":2})"));
    QVERIFY(k.saklanan().contains("fiyat") && k.saklanan()["fiyat"].is_null());
    const FormKalemi s = FormKalemi::saklanandan(
        j(R"({"urunId": 1, "ad": "x", "secim": {"Boy": 2}, "ekstra": [1, "Sos"]})"), -2);
    // Numeric choices and extras are turned into text, because options are matched by name.
    QCOMPARE(QString::fromStdString(s.secim.dump()), QStringLiteral(R"({"Boy":"2"})"));
    QCOMPARE(s.ekstra, (QStringList{QStringLiteral("1"), QStringLiteral("Sos")}));
    // A line without a numeric product id, or with choices that are not an object, cannot be
    // interpreted and throws.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, FormKalemi::saklanandan(j(R"({"urunId": "1"})"), 0));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             FormKalemi::saklanandan(j(R"({"urunId": 1, "secim": []})"), 0));
  }

  // Opening an order for editing prefers today's product to the stored line: the name becomes
  // "Tavuk Döner" and the price 40 instead of 99. The extras are taken from the line's "girdi"
  // part.
  void duzenlenecek() {
    const Json siparis = j(R"({"kalemler": [
        {"urunId": 1, "ad": "Eski ad", "adet": 2, "fiyat": 99, "girdi": {"urunId": 1, "adet": 2, "ekstra": ["Peynir"]}},
        {"urunId": 8, "ad": "Satılmayan", "adet": 1},
        {"urunId": 1, "adet": 1}]})");
    const auto l = duzenlenecekKalemler(siparis, {siparisGirisiKurallarUrunu()});
    QCOMPARE(l.size(), 3);
    QCOMPARE(l.at(0).ad, QStringLiteral("Tavuk Döner"));
    QCOMPARE(l.at(0).fiyat, std::optional<double>(40));
    QCOMPARE(l.at(0).ekstra, QStringList{QStringLiteral("Peynir")});
    // A product no longer on offer keeps its stored name but gets no price.
    QCOMPARE(l.at(1).ad, QStringLiteral("Satılmayan"));
    QCOMPARE(l.at(1).fiyat, std::optional<double>());
    QCOMPARE(l.at(2).anahtar, -3);
  }

  // The name is searched before the category, so "Ayran büyük" gets its own icon despite the
  // category "Tatlı". The category helps when the name matches nothing, and the shopping bag is
  // the last resort.
  void simge_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("kategori");
    QTest::addColumn<QString>("simge");
    QTest::newRow("Tavuk Döner: döner önce") << "Tavuk Döner"
                                             << ""
                                             << "🥙";
    QTest::newRow("Ayran") << "Ayran büyük"
                           << "Tatlı"
                           << "🥛";
    QTest::newRow("Su ve boşluk") << "Su 5 lt"
                                  << ""
                                  << "💧";
    QTest::newRow("Ğ büyük harf") << "ZEYTİNYAĞ"
                                  << ""
                                  << "🫒";
    QTest::newRow("kadayıf ı, I eşleşmez") << "KADAYIF"
                                           << ""
                                           << "🛍️";
    QTest::newRow("kadayıf yazıldığı gibi") << "Kadayıf"
                                            << ""
                                            << "🍯";
    QTest::newRow("İ, i eşleşmez") << "İSKENDER"
                                   << ""
                                   << "🛍️";
    QTest::newRow("i, I eşleşir") << "ISKENDER"
                                  << ""
                                  << "🍖";
    QTest::newRow("un kelime") << "Un 1 kg"
                               << ""
                               << "🌾";
    // "un" has to stand as a whole word; otherwise "Unlu" would get the flour icon.
    QTest::newRow("un kelime içinde değil") << "Unlu mamul"
                                            << ""
                                            << "🛍️";
    QTest::newRow("gruptan") << "Özel"
                             << "Çorbalar"
                             << "🍲";
    QTest::newRow("hiçbiri") << "Xyz"
                             << "Qwe"
                             << "🛍️";
  }
  void simge() {
    QFETCH(QString, ad);
    QFETCH(QString, kategori);
    QFETCH(QString, simge);
    QCOMPARE(urunSimgesi(ad, kategori), simge);
  }

  // As many columns as fit at the minimum width, gaps included, then the rest is shared out. For
  // 700: (700 + 8) / 158 gives 4 columns, and (700 - 3 x 8) / 4 = 169 per cell.
  void izgara_data() {
    QTest::addColumn<double>("genislik");
    QTest::addColumn<double>("enAz");
    QTest::addColumn<double>("ara");
    QTest::addColumn<int>("sutun");
    QTest::addColumn<double>("hucre");
    QTest::newRow("700") << 700.0 << 150.0 << 8.0 << 4 << 169.0;
    // There is at least one column, even when the width is below the minimum cell; the cell then
    // takes the full 100.
    QTest::newRow("100") << 100.0 << 150.0 << 8.0 << 1 << 100.0;
    QTest::newRow("masa tuslari") << 330.0 << 76.0 << 6.0 << 4 << 78.0;
    // 10000 columns would fit, but the count stops at 99 and the cells widen to fill the row.
    QTest::newRow("en cok 99") << 100000.0 << 10.0 << 0.0 << 99 << 100000.0 / 99;
  }
  void izgara() {
    QFETCH(double, genislik);
    QFETCH(double, enAz);
    QFETCH(double, ara);
    QFETCH(int, sutun);
    QFETCH(double, hucre);
    const auto o = izgaraOlcusu(genislik, enAz, ara);
    QCOMPARE(o.sutun, sutun);
    QCOMPARE(o.hucre, hucre);
  }

  void masaGruplari() {
    // Tables 1 and 3 have no area and join under "Salon" although table 2 stands between them.
    // Groups appear in the order their area is first met.
    const QList<Json> masalar = {j(R"({"id":1,"ad":"1"})"),
                                 j(R"({"id":2,"ad":"2","alan":"Bahçe","toplam":0})"),
                                 j(R"({"id":3,"ad":"3"})"), j(R"({"id":4,"ad":"Bar","alan":""})"),
                                 j(R"({"id":5,"ad":"B","alan":7,"toplam":"12"})")};
    const auto g = siparis_girisi::masaGruplari(masalar);
    QCOMPARE(g.size(), 4);
    QCOMPARE(g.at(0).alan, QStringLiteral("Salon"));
    QCOMPARE(g.at(0).aralik, QStringLiteral("1–3"));
    QCOMPARE(g.at(1).alan, QStringLiteral("Bahçe"));
    QCOMPARE(g.at(1).aralik, QStringLiteral("2"));
    // An empty area text is a group of its own and is not folded into "Salon", which is for tables
    // without the field.
    QCOMPARE(g.at(2).alan, QString());
    QCOMPARE(g.at(2).aralik, QStringLiteral("Bar"));
    QCOMPARE(g.at(3).alan, QStringLiteral("7"));
    // A table counts as occupied when its "toplam" is a number, whatever the amount.
    QVERIFY(masaDolu(masalar.at(1)));   // 0 is a number
    QVERIFY(!masaDolu(masalar.at(4)));  // text is not
    QVERIFY(!masaDolu(masalar.at(0)));
  }

  void secimOzeti() {
    FormKalemi k = kalem(10);
    // Where the word stands depends on the choice: "bol" and "az" go before the ingredient, while
    // "yok" and a size like "Büyük" follow it. Extras come last with a plus sign.
    k.secim["Soğan"] = "bol";
    k.secim["Boy"] = "Büyük";
    k.secim["Sarımsak"] = "yok";
    k.ekstra = {QStringLiteral("Peynir")};
    QCOMPARE(siparis_girisi::secimOzeti(k),
             QStringLiteral("bol Soğan · Boy Büyük · Sarımsak yok · + Peynir"));
    // Erasing and setting the choice again moves it to the end, and the summary follows. The order
    // shown is the order in which choices were made, not the alphabet.
    k.secim.erase("Soğan");
    k.secim["Soğan"] = "az";
    QCOMPARE(siparis_girisi::secimOzeti(k), QStringLiteral("Boy Büyük · Sarımsak yok · az Soğan · + Peynir"));
    QCOMPARE(siparis_girisi::secimOzeti(kalem(1)), QString());
    // Stepping through the choices starts at "bol" and returns to no choice after "yok". An
    // unknown word also resets to no choice, so an odd stored value cannot get stuck.
    QCOMPARE(sonraki(QString()), QStringLiteral("bol"));
    QCOMPARE(sonraki(QStringLiteral("yok")), QString());
    QCOMPARE(sonraki(QStringLiteral("tuhaf")), QString());
  }

  // Punctuation goes, and the leading 90 or 0 is dropped from mobile numbers, so different
  // spellings of one number compare equal.
  void rakam_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("rakamlar");
    QTest::newRow("+90 parantez") << "+90 (532) 111 22 33"
                                  << "5321112233";
    QTest::newRow("0 ile") << "0532 111 22 33"
                           << "5321112233";
    QTest::newRow("yalin") << "532-111-2233"
                           << "5321112233";
    // A landline keeps its leading 0; the prefix is removed only where a mobile number follows.
    QTest::newRow("sabit hat 0 kalir") << "0212 111 22 33"
                                       << "02121112233";
    QTest::newRow("900 ile degismez") << "900 532 111 22 33"
                                      << "9005321112233";
    QTest::newRow("bos") << ""
                         << "";
  }
  void rakam() {
    QFETCH(QString, telefon);
    QFETCH(QString, rakamlar);
    QCOMPARE(siparis_musteri::rakam(telefon), rakamlar);
  }

  void kayittanFarkli() {
    const Json kayit = j(R"({"telefon": "0532 111 22 33", "adres": "Cad. 1"})");
    // Both sides are reduced to digits and the address is trimmed, so a different spelling does
    // not count as a change. Letter case in the address does, as the next check shows.
    QVERIFY(!siparis_musteri::kayittanFarkli(kayit, QStringLiteral("+90 (532) 111 2233"),
                                             QStringLiteral("  Cad. 1 ")));
    QVERIFY(siparis_musteri::kayittanFarkli(kayit, QStringLiteral("05321112233"), QStringLiteral("cad. 1")));
    QVERIFY(siparis_musteri::kayittanFarkli(kayit, QStringLiteral("05321112234"), QStringLiteral("Cad. 1")));
    // Missing fields in the record equal empty input, so an untouched blank form reports no
    // difference.
    QVERIFY(!siparis_musteri::kayittanFarkli(j("{}"), QString(), QString()));
  }

  // The same text goes through both readers, so each row also shows what one makes of input meant
  // for the other: "abc" is a valid coupon but 0 points.
  void sadakatMetinleri_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("kupon");
    QTest::addColumn<double>("puan");
    QTest::newRow("kupon boşluklar") << " ab c12 "
                                     << "ABC12" << 0.0;
    // Upper-casing turns i into I, not into the Turkish İ.
    QTest::newRow("kupon i") << "indirim"
                             << "INDIRIM" << 0.0;
    // The comma is the decimal sign and the result is rounded to two places: 1.239 becomes 1.24.
    QTest::newRow("puan 1,239") << "1,239"
                                << "1,239" << 1.24;
    QTest::newRow("puan 2,5") << "2,5"
                              << "2,5" << 2.5;
    QTest::newRow("puan eksi") << "-3"
                               << "-3" << 0.0;
    QTest::newRow("puan harf") << "abc"
                               << "ABC" << 0.0;
  }
  void sadakatMetinleri() {
    QFETCH(QString, girdi);
    QFETCH(QString, kupon);
    QFETCH(double, puan);
    QCOMPARE(kuponOku(girdi), kupon);
    QCOMPARE(puanOku(girdi), puan);
    // Coupons are cut to 20 characters.
    QCOMPARE(kuponOku(QString(25, QLatin1Char('a'))).size(), 20);
    SadakatSecimi s;
    QVERIFY(!s.etkin());
    // Parameters hold just what was chosen, so an unused selection yields an empty object. The
    // coupon is cleaned on the way out: " K1 " is sent as "K1".
    QCOMPARE(QString::fromStdString(s.parametreler().dump()), QStringLiteral("{}"));
    s.kupon = QStringLiteral(" K1 ");
    s.puan = 2.5;
    s.hediye = true;
    QCOMPARE(QString::fromStdString(s.parametreler().dump()),
             QStringLiteral(R"({"kupon":"K1","puan":2.5,"hediye":true})"));
    s.temizle();
    QVERIFY(!s.etkin());
  }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstSiparisGirisiKurallar)
#include "tst_siparis_girisi_kurallar.moc"
