// The headquarters payments page and the branch balance card against the
// stand-in: typed amounts and the distribution they give, the card rule and
// its notes, a transfer above and at the balance, quotas as typed, boxes made
// once per code, and the money helpers of the payment settings.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_odemeler.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

using destek::j;
using destek::yazi;

namespace {

// Amounts come as numbers and as text, with a comma or without, and one business has the number 7
// as its code, which the page uses as "7". The last entry is no map at all.
Json odemeGenel() {
  return j(R"({"kartAcik": true, "merkez": {"kod": "HQ", "bakiye": "100,5"},
    "subeler": [
      {"kod": "S1", "ad": "Moda", "bakiye": -12.3, "kullanimBedeli": {"tutar": 450, "ay": "Mayıs 2026"},
       "yzBuAyUsd": 1.5, "yzKotaUsd": 12.5},
      {"kod": 7, "ad": "Kadıköy", "bakiye": "2500", "yzBuAyUsd": "0"},
      "bozuk"]})");
}

Json odemeSenaryosu() {
  // For bakiyem the entry with an argument answers S9 with an error, and the general one answers
  // other codes.
  Json s = j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"bakiyem": [{"arguman": {"f": "S9"}, "hata": {"message": "yok"}}, {"cevap": {"bakiye": "42,5"}}]}})");
  s["rpc"]["merkez_odemeler"] = Json{{"cevap", odemeGenel()}};
  Json sonra = odemeGenel();
  // The transfer's answer is the same overview with N1 added, which lets aktar() see a business
  // appear. The quota call answers with plain text instead of a map.
  sonra["subeler"].push_back(j(R"({"kod": "N1", "ad": "Yeni"})"));
  s["rpc"]["merkez_bakiye_aktar"] = Json{{"cevap", sonra}};
  s["rpc"]["merkez_yz_kota_ayarla"] = Json{{"cevap", "tamam"}};
  return s;
}

// Gives empty text both for a missing label and for a hidden one. isVisibleTo() asks about
// visibility relative to w, so it also works on pages that were never shown.
QString odemeMetni(QWidget *w, const QString &ad) {
  auto *l = w->findChild<QLabel *>(ad);
  return l && l->isVisibleTo(w) ? l->text() : QString();
}

}  // namespace

// The environment is shared by all tests, but each one makes its own page, so typed amounts never
// carry over from one row to the next.
class TstMerkezOdemeler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam_.kur(odemeSenaryosu(), QStringLiteral("hq@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void paraYardimcilari() {
    // The plain form drops needless zeros; the second argument asks for a fixed two decimals,
    // turning 1.250,5 into 1.250,50.
    QCOMPARE(isletme_ayar_odeme_ortak::trSayi(1250.5), QStringLiteral("1.250,5"));
    QCOMPARE(isletme_ayar_odeme_ortak::trSayi(1250.5, 2), QStringLiteral("1.250,50"));
    QCOMPARE(isletme_ayar_odeme_ortak::trSayi(-5), QStringLiteral("-5"));
    QCOMPARE(isletme_ayar_odeme_ortak::tlKurus(Json("12,5")), QStringLiteral("12,50 ₺"));
    QCOMPARE(isletme_ayar_odeme_ortak::tlKurus(Json(-12.3)), QStringLiteral("-12,30 ₺"));
    // Unreadable money is shown as zero here, just as tutarOkuSifir() turns letters into 0.0.
    QCOMPARE(isletme_ayar_odeme_ortak::tlKurus(Json("abc")), QStringLiteral("0,00 ₺"));
    // The comma is the decimal mark, so this is 12.345 and rounds to 12.35, not twelve thousand.
    QCOMPARE(isletme_ayar_odeme_ortak::tutarOkuSifir(QStringLiteral("12,345")), 12.35);
    QCOMPARE(isletme_ayar_odeme_ortak::tutarOkuSifir(QStringLiteral("harf")), 0.0);
  }

  // What a typed amount gives: its place in the distribution, the
  // unreadable note, and the card button with the total.
  void tutarlar_data() {
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("s7");
    QTest::addColumn<QString>("dagitim");
    QTest::addColumn<bool>("okunamayan");
    QTest::addColumn<bool>("kart");
    QTest::addColumn<bool>("enAzNotu");
    // "1.250,50" loses its dot as a thousands mark and gives 1250.5; the next row shows that
    // "1.250" is 1250 and not one and a quarter.
    QTest::newRow("binlik virgullu") << "1.250,50"
                                     << ""
                                     << R"([{"f":"S1","tutar":1250.5}])" << false << true << false;
    QTest::newRow("binlik") << "1.250"
                            << ""
                            << R"([{"f":"S1","tutar":1250}])" << false << true << false;
    // Three digits after the comma are rounded to 12.35, which is readable but below 50, so the
    // minimum note appears.
    QTest::newRow("uc basamak") << "12,345"
                                << ""
                                << R"([{"f":"S1","tutar":12.35}])" << false << false << true;
    // A negative amount counts as unreadable and is left out. It also blocks the card, although
    // the other 250 alone would be enough, and the minimum note stays away.
    QTest::newRow("eksi") << "-5"
                          << "250"
                          << R"([{"f":"7","tutar":250}])" << true << false << false;
    QTest::newRow("harf") << "on"
                          << "250"
                          << R"([{"f":"7","tutar":250}])" << true << false << false;
    // 0.001 rounds to 0.00 and drops out of the distribution. It is neither unreadable nor a total
    // below the minimum, so no note appears.
    QTest::newRow("sifira yuvarlanan") << "0,001"
                                       << ""
                                       << "[]" << false << false << false;
    // The limit from both sides: 49.99 is refused with the note, while 25 and 25 make exactly 50
    // and pass. The ending "TL" does not disturb the reading.
    QTest::newRow("49.99") << "49,99"
                           << ""
                           << R"([{"f":"S1","tutar":49.99}])" << false << false << true;
    QTest::newRow("50") << "25"
                        << "25 TL"
                        << R"([{"f":"S1","tutar":25},{"f":"7","tutar":25}])" << false << true << false;
  }
  void tutarlar() {
    QFETCH(QString, s1);
    QFETCH(QString, s7);
    QFETCH(QString, dagitim);
    QFETCH(bool, okunamayan);
    QFETCH(bool, kart);
    QFETCH(bool, enAzNotu);
    MerkezOdemeler o;
    QTRY_VERIFY(o.genel());
    o.tutarKutusu(QStringLiteral("S1"))->setText(s1);
    o.tutarKutusu(QStringLiteral("7"))->setText(s7);
    // The distribution is computed from the page's own boxes, looked up by code, and its entries
    // follow the overview's order: S1 before 7.
    QCOMPARE(yazi(merkez_arka::dagitimJson(merkez_odemeler::dagitim(
                 *o.genel(), {{"S1", o.tutarKutusu("S1")}, {"7", o.tutarKutusu("7")}}))),
             dagitim);
    QCOMPARE(!odemeMetni(&o, QStringLiteral("okunamayan")).isEmpty(), okunamayan);
    // The button and the notes are checked without waiting, so they have to follow the typed text
    // at once.
    QCOMPARE(o.findChild<QPushButton *>(QStringLiteral("kartlaOde"))->isEnabled(), kart);
    QCOMPARE(odemeMetni(&o, QStringLiteral("enAz")),
             enAzNotu ? QStringLiteral("Kartla ödemede toplam en az 50 TL.") : QString());
  }

  // The table's cells and the card rule with card payment closed.
  void tablo() {
    MerkezOdemeler o;
    // Until the first answer arrives, the page shows its reading state in place of the table.
    QVERIFY(o.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QTRY_VERIFY(o.genel());
    auto *s1 = o.findChild<QWidget *>(QStringLiteral("sube:S1"));
    QCOMPARE(odemeMetni(s1, QStringLiteral("bakiye")), QStringLiteral("-12,30 ₺"));
    QCOMPARE(odemeMetni(s1, QStringLiteral("kullanimBedeli")), QStringLiteral("450,00 ₺ (Mayıs 2026)"));
    // The dollar usage is written with a point and two decimals, unlike the lira amounts, while
    // the quota box keeps 12.5 as it is.
    QCOMPARE(odemeMetni(s1, QStringLiteral("yz")), QStringLiteral("1.50 $"));
    QCOMPARE(o.kotaKutusu(QStringLiteral("S1"))->text(), QStringLiteral("12.5"));
    // Business 7 has neither a usage fee nor a quota: the first shows a dash, the second an empty
    // box, which stands for no limit.
    auto *s7 = o.findChild<QWidget *>(QStringLiteral("sube:7"));
    QCOMPARE(odemeMetni(s7, QStringLiteral("kullanimBedeli")), QStringLiteral("—"));
    QCOMPARE(o.kotaKutusu(QStringLiteral("7"))->text(), QString());
    QCOMPARE(odemeMetni(&o, QStringLiteral("merkezBakiyesi")), QStringLiteral("100,50 ₺"));
    QVERIFY(o.findChild<QWidget *>(QStringLiteral("merkezBakiyeHQ")));
    QVERIFY(odemeMetni(&o, QStringLiteral("kartKapali")).isEmpty());
    // The second answer closes card payment and has no centre, and it is read into the same page.
    Json kapali = odemeGenel();
    kapali["kartAcik"] = false;
    kapali.erase("merkez");
    Json tanim = j(R"({"tur":"rpc","ad":"merkez_odemeler"})");
    tanim["cevap"] = kapali;
    ortam_.arka().cevapAyarla(tanim);
    bekle(o._oku());
    // 500 is well above the minimum, so the closed card alone keeps the button off.
    o.tutarKutusu(QStringLiteral("S1"))->setText(QStringLiteral("500"));
    QVERIFY(!o.findChild<QPushButton *>(QStringLiteral("kartlaOde"))->isEnabled());
    QVERIFY(!odemeMetni(&o, QStringLiteral("kartKapali")).isEmpty());
    // Without a centre the balance reads as zero and the centre's own balance card is gone.
    QCOMPARE(odemeMetni(&o, QStringLiteral("merkezBakiyesi")), QStringLiteral("0,00 ₺"));
    QVERIFY(!o.findChild<QWidget *>(QStringLiteral("merkezBakiyeHQ")));
  }

  // Above the balance nothing is sent; at the balance the answer becomes
  // the overview, and a business it adds gets its boxes, the old ones stay.
  void aktar() {
    MerkezOdemeler o;
    o.show();
    QTRY_VERIFY(o.genel());
    // A copy, so it stays valid when a later answer replaces the overview.
    const merkez_arka::OdemeSubesi s1 = o.genel()->subeler[0];
    // One kuruş above the centre's balance of 100,50, which the page refuses by itself before a
    // call is made.
    o.tutarKutusu(QStringLiteral("S1"))->setText(QStringLiteral("100,51"));
    bekle(o._aktar(s1));
    QCOMPARE(o.hata(),
             QStringLiteral("Merkez bakiyesi yetmiyor (100,50 ₺ var, 100,51 ₺ istendi). Bu tutarı \"Tek "
                            "kartla öde\" ile ödeyin ya da aşağıdan Merkez bakiyesine yükleyin."));
    // Pending answers are awaited first, so that a count of zero really means nothing was sent.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_bakiye_aktar")).size(), 0u);
    // The pointer and a quota typed but not saved are kept to show that the redraw after the
    // transfer reuses the old box instead of making a new one.
    QLineEdit *eski = o.kotaKutusu(QStringLiteral("S1"));
    eski->setText(QStringLiteral("30"));
    // Exactly the balance, which is allowed.
    o.tutarKutusu(QStringLiteral("S1"))->setText(QStringLiteral("100,5"));
    tikla(
        o.findChild<QWidget *>(QStringLiteral("sube:S1"))->findChild<QPushButton *>(QStringLiteral("aktar")));
    QTRY_COMPARE(o.mesaj(), QStringLiteral("100,50 ₺ aktarıldı: Moda."));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_bakiye_aktar"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","tutar":100.5})"));
    QVERIFY(o.hata().isEmpty());
    QVERIFY(o.tutarKutusu(QStringLiteral("S1"))->text().isEmpty());
    // The same object with the same text: boxes are made once per code, and rebuilding them would
    // lose what was typed.
    QCOMPARE(o.kotaKutusu(QStringLiteral("S1")), eski);
    QCOMPARE(eski->text(), QStringLiteral("30"));
    QVERIFY(o.tutarKutusu(QStringLiteral("N1")));
    QVERIFY(o.findChild<QWidget *>(QStringLiteral("sube:N1")));
  }

  // The quota as typed in the message; empty removes the limit; an answer
  // that is no map leaves the overview as it was.
  void kota_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("hata");
    // An empty "govde" in these rows means that no call may be sent. Blanks alone count as empty
    // and send null.
    QTest::newRow("bos") << "  "
                         << R"({"f":"S1","usd":null})"
                         << "Moda: yapay zekâ kotası kaldırıldı."
                         << "";
    QTest::newRow("20") << "20"
                        << R"({"f":"S1","usd":20})"
                        << "Moda: yapay zekâ kotası aylık 20 $."
                        << "";
    QTest::newRow("12.5") << "12.5"
                          << R"({"f":"S1","usd":12.5})"
                          << "Moda: yapay zekâ kotası aylık 12.5 $."
                          << "";
    // Letters are refused with an error that names the business, and nothing reaches the backend.
    QTest::newRow("harf") << "yirmi"
                          << ""
                          << ""
                          << "Moda: kotayı rakamla yazın (ör. 20) ya da sınırsız için boş bırakın.";
  }
  void kota() {
    QFETCH(QString, yazilan);
    QFETCH(QString, govde);
    QFETCH(QString, mesaj);
    QFETCH(QString, hata);
    MerkezOdemeler o;
    QTRY_VERIFY(o.genel());
    const merkez_arka::Odemeler once = *o.genel();
    o.kotaKutusu(QStringLiteral("S1"))->setText(yazilan);
    bekle(o._kotaKaydet(once.subeler[0]));
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(QStringLiteral("merkez_yz_kota_ayarla"));
    QCOMPARE(c.size(), govde.isEmpty() ? 0u : 1u);
    if (!govde.isEmpty()) QCOMPARE(yazi(c[0]["govde"]), govde);
    QCOMPARE(o.mesaj(), mesaj);
    QCOMPARE(o.hata(), hata);
    QVERIFY(*o.genel() == once);
    // The box keeps the text as typed, including the two blanks of the first row.
    QCOMPARE(o.kotaKutusu(QStringLiteral("S1"))->text(), yazilan);
  }

  // A failed first read replaces "Yükleniyor…" with its text; "Yeniden dene"
  // reads again once the backend answers.
  void ilkOkumaHatasi() {
    // Set before the page is made, because the page starts its first read on its own.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_odemeler","hata":{"message":"Yalnız sahip"}})"));
    MerkezOdemeler o;
    // Looked up again on each use, so that the test holds no pointer across a redraw.
    auto durum = [&] { return o.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
    QCOMPARE(durum()->metin(), QStringLiteral("Yalnız sahip"));
    QVERIFY(!o.genel());
    // Takes back the error answer, so the retry gets the overview from the scenario.
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY(o.genel());
  }

  void subeBakiyesi_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("metin");
    QTest::newRow("okunan") << "S1"
                            << "42,50 ₺";
    // A refused read ends as zero on the card, not as an error text.
    QTest::newRow("okunamayan") << "S9"
                                << "0,00 ₺";
  }
  void subeBakiyesi() {
    QFETCH(QString, kod);
    QFETCH(QString, metin);
    SubeBakiyesi b(kod);
    // The dots stand for a read still under way, and this is checked before the event loop has
    // run.
    QCOMPARE(odemeMetni(&b, QStringLiteral("bakiye")), QStringLiteral("…"));
    // The balance gets a value after a failure too, so this wait ends for S9 as well as for S1.
    QTRY_VERIFY(b.bakiye());
    QCOMPARE(odemeMetni(&b, QStringLiteral("bakiye")), metin);
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("bakiyem"))[0]["govde"]),
             QStringLiteral(R"({"f":")") + kod + "\"}");
  }
};

QTEST_MAIN(TstMerkezOdemeler)
#include "tst_merkez_odemeler.moc"
