// The courier account with a linked firm, its payment day and the price
// proposals, against the stand-in: the starting rules, the accounts' texts,
// recording and deleting payments, proposing and approving a payment day,
// the couriers a proposal can be addressed to, accepting a proposal.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "firmalar/teslim_firma_hesap.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// One account as the server gives it, with amounts partly as numbers and partly as text ("250") so
// that both forms get read. The second month has no such calendar month and carries its price as a
// "duzen" instead of "tur" and "oran". The taken side is settled (90 against 90), the given side
// is not (1250.5 against 250).
const char *hesapKaydi = R"({
  "ayarDuzeni": {"tur": "sadecePaketBasi", "paketBasiUcret": 40},
  "kuryePayi": {"tur": "saatlikPaketKm", "saatlikUcret": 120, "paketBasiUcret": 15},
  "verdigim": {"ucret": {"tur": "paket", "tutar": 55, "varsayilan": true}, "alacak": 1250.5, "tahsilat": "250",
    "aylar": [{"ay": "2025-03", "tur": "paket", "oran": 55, "paket": 20, "iptal": 3, "saat": 12.5, "alacak": 1100, "tahsilat": 0},
              {"ay": "2025-13", "duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 50}, "paket": 3, "iptal": 0,
               "saat": 2, "alacak": 150.5, "tahsilat": "250"}],
    "tahsilatlar": [{"id": 31, "tarih": "2025-03-20", "tutar": 250, "notu": "Havale"}]},
  "aldigim": {"ucret": {"duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 45}}, "alacak": 90, "tahsilat": 90,
    "tahsilatlar": [{"id": 41, "tarih": "2025-03-02", "tutar": 90}]}
})";

// Answers for the procedures these sections call. The proposals come in both directions and the
// courier prices with "benVeren" true and false, because the tests tell those cases apart. A
// single test replaces an answer with cevapAyarla when it needs another one.
Json hesapSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "firma_odeme_takvimi": {"bos": true},
      "firma_odeme_takvimi_oner": {"bos": true},
      "firma_odeme_takvimi_onayla": {"bos": true},
      "firma_odeme_takvimi_sil": {"bos": true},
      "firma_kurye_tahsilat": {"cevap": {"id": 32}},
      "firma_kurye_tahsilat_sil": {"bos": true},
      "firma_kurye_payi_kaydet": {"cevap": true},
      "firma_kurye_payi_sil": {"cevap": true},
      "firma_kurye_fiyatlari": {"cevap": {
        "oneriler": [
          {"id": "o1", "benden": false, "kurye": null, "duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 60},
           "benVeren": false},
          {"id": "o2", "benden": true, "kurye": "905321110001", "kuryeAd": "Ali Kaya",
           "duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 65}, "benVeren": true}],
        "kuryeFiyatlari": [
          {"kurye": "905321110001", "kuryeAd": "Ali Kaya", "duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 70},
           "benVeren": true},
          {"kurye": "905321110002", "duzen": {"tur": "sadecePaketBasi", "paketBasiUcret": 80}, "benVeren": false}]}},
      "kurye_paylasimlarim": {"cevap": {"kuryelerim": [{"tel": "905321110001", "ad": "Ali Kaya"},
                                                        {"tel": "905321110002", "ad": "Veli Demir"}]}},
      "firma_kurye_fiyat_kabul": {"bos": true},
      "firma_kurye_fiyat_oner": {"bos": true}
    }
  })");
  // The account sits in its own string and is put in parsed. Each reload therefore gives the same
  // record, payment 31 included, even after a test has recorded or deleted a payment.
  s["rpc"]["firma_kurye_hesabi"] = Json{{"cevap", j(hesapKaydi)}};
  return s;
}

// Finds a descendant by type and object name, or gives null. The tests use the null to prove that
// a part is not shown, so wait with QTRY_VERIFY before using the pointer of a part that comes with
// an answer.
template <class T>
T *ara(QWidget *k, const QString &ad) {
  return k->findChild<T *>(ad);
}

}  // namespace

// The environment is set up once for the class, then prepared before and finished after each test.
// Exact call counts such as 2 or 3 hold only because a test does not see the calls of the one
// before it.
class TstTeslimFirmaHesap : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The calls made so far to one procedure, in order; the arguments of each are under "govde".
  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(hesapSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // Amounts are read the Turkish way: the dot groups thousands and the comma starts the decimals,
  // so "12.5" is 125 and "12,5" is 12.5. Letters and an empty text give 0, the value for which
  // "Ekle" stays off.
  void tutarOkuma_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("tutar");
    QTest::newRow("turkce") << "1.250,50" << 1250.5;
    QTest::newRow("nokta binlik") << "12.5" << 125.0;
    QTest::newRow("virgul") << "12,5" << 12.5;
    QTest::newRow("harf") << "abc" << 0.0;
    QTest::newRow("sifir") << "0" << 0.0;
    QTest::newRow("bos") << "" << 0.0;
  }
  void tutarOkuma() {
    QFETCH(QString, metin);
    QFETCH(double, tutar);
    QCOMPARE(teslim_firma::tl(metin), tutar);
  }

  // The share cards' and the proposals' starting rules.
  void baslangic_data() {
    // The expected rules are dumped JSON and "null" stands for no rule. The two "Ayar" flags say
    // that a share was taken from the settings, and "varsayilan" says the same of the price.
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("sigortali");
    QTest::addColumn<bool>("sAyar");
    QTest::addColumn<QString>("esnaf");
    QTest::addColumn<bool>("eAyar");
    QTest::addColumn<QString>("fiyat");
    QTest::addColumn<bool>("varsayilan");
    // The dumps are compared as text, so the keys have to stay in the order of the input, "tur"
    // first, with no spaces.
    const QString a = R"({"tur":"sadecePaketBasi","paketBasiUcret":40})";
    // With nothing to start from, the rules are null and yet count as coming from the settings.
    QTest::newRow("hepsi eksik") << "{}"
                                 << "null" << true << "null" << true << "null" << true;
    // A self-employed rule of the kind "gunluk" is passed over, and the general "ayarDuzeni" takes
    // its place for that card too.
    QTest::newRow("esnaf ayari gecersiz")
        << QString(R"({"ayarDuzeni":%1,"ayarDuzeniEsnaf":{"tur":"gunluk"}})").arg(a) << a << true << a << true
        << a << true;
    // A share that is present wins as it stands, even with an unknown "tur" or as an empty object.
    // Only a missing share falls back to the settings.
    QTest::newRow("paylar kendi")
        << QString(R"({"ayarDuzeni":%1,"kuryePayi":{"tur":"x"},"kuryePayiEsnaf":{}})").arg(a)
        << R"({"tur":"x"})" << false << "{}" << false << a << true;
    // A price marked "varsayilan" is not an own price, so the proposal starts from the settings'
    // rule.
    QTest::newRow("varsayilan fiyat")
        << QString(R"({"ayarDuzeni":%1,"verdigim":{"ucret":{"varsayilan":true}}})").arg(a) << a << true << a
        << true << a << true;
    // A price given only as "tur" and "tutar" cannot serve as a starting rule: the result is null,
    // and it is not the default either.
    QTest::newRow("fiyat yok")
        << QString(R"({"ayarDuzeni":%1,"verdigim":{"ucret":{"tur":"paket","tutar":5}}})").arg(a) << a << true
        << a << true << "null" << false;
    // A price with its own "duzen" is used directly and does not need the settings, which are
    // missing here.
    QTest::newRow("fiyat duzen") << R"({"verdigim":{"ucret":{"duzen":{"tur":"aylikPaketBasi"}}}})"
                                 << "null" << true << "null" << true << R"({"tur":"aylikPaketBasi"})"
                                 << false;
  }
  void baslangic() {
    QFETCH(QString, kayit);
    QFETCH(QString, sigortali);
    QFETCH(bool, sAyar);
    QFETCH(QString, esnaf);
    QFETCH(bool, eAyar);
    QFETCH(QString, fiyat);
    QFETCH(bool, varsayilan);
    const auto b = KuryeHesabi::baslangic(Json::parse(kayit.toStdString()));
    QCOMPARE(QString::fromStdString(b.sigortali.dump()), sigortali);
    QCOMPARE(b.sigortaliAyarda, sAyar);
    QCOMPARE(QString::fromStdString(b.esnaf.dump()), esnaf);
    QCOMPARE(b.esnafAyarda, eAyar);
    QCOMPARE(QString::fromStdString(b.fiyat.dump()), fiyat);
    QCOMPARE(b.varsayilan, varsayilan);
  }

  // The accounts' texts: amounts, the rest's colour, months and payments;
  // the borrowed side owes and has neither entry nor "Sil".
  void hesaplar() {
    // The last argument says whether the firm is a courier firm. With false there are no tabs, and
    // the accounts, proposals and payment day stand in one page.
    KuryeHesabi h(QStringLiteral("F1"), QStringLiteral("B1"), false);
    h.resize(1000, 900);
    h.show();
    // The tables are built only when the account has come, so everything below depends on this
    // wait.
    QTRY_VERIFY(ara<QWidget>(&h, "verdigimTablosu"));
    auto *v = ara<QWidget>(&h, "verdigimTablosu");
    auto *a = ara<QWidget>(&h, "aldigimTablosu");
    QCOMPARE(ara<QLabel>(v, "fiyatYazisi")->text(), QStringLiteral("Paket başı 55 TL"));
    QVERIFY(ara<QLabel>(v, "toplamYazisi")->text().startsWith("Alacak: "));
    QVERIFY(ara<QLabel>(v, "toplamYazisi")->text().contains("1.250,5 TL"));
    // 1250.5 less 250 leaves 1000.5, which also shows that the text "250" was read as a number.
    QCOMPARE(ara<QLabel>(v, "kalanYazisi")->text(), QStringLiteral("Kalan: 1.000,5 TL"));
    // "acik" marks a rest still open: true for 1000.5 here, false for the other side, where 90
    // less 90 is 0.
    QVERIFY(ara<QLabel>(v, "kalanYazisi")->property("acik").toBool());
    QVERIFY(ara<QLabel>(a, "toplamYazisi")->text().startsWith("Borç: "));
    QVERIFY(!ara<QLabel>(a, "kalanYazisi")->property("acik").toBool());
    // A price from a "duzen" is worded in lower case, while the plain "paket" price above starts
    // with a capital.
    QCOMPARE(ara<QLabel>(a, "fiyatYazisi")->text(), QStringLiteral("paket başı 45 TL"));
    QStringList ay1, ay2;
    // Cells are named by row and column. The first month is in row 2 and the second in row 4.
    for (int i = 0; i < 6; ++i) {
      ay1 << ara<QLabel>(v, QStringLiteral("hucre_2_%1").arg(i))->text();
      ay2 << ara<QLabel>(v, QStringLiteral("hucre_4_%1").arg(i))->text();
    }
    // The cancelled packages are added in brackets, and a payment of 0 leaves its cell empty.
    QCOMPARE(ay1, (QStringList{"Mart 2025", "Paket başı 55 TL", "20 (+3 iptal)", "12,5", "1.100 TL", ""}));
    // "2025-13" is no month, so it is shown as it came. With 0 cancelled the bracket is left out,
    // and the payment given as text still reads "250 TL".
    QCOMPARE(ay2, (QStringList{"2025-13", "paket başı 50 TL", "3", "2", "150,5 TL", "250 TL"}));
    QCOMPARE(v->findChildren<QPushButton *>("tahsilatSil").size(), 1);
    QVERIFY(a->findChildren<QPushButton *>("tahsilatSil").isEmpty());
    QCOMPARE(a->findChildren<QWidget *>("tahsilatSatiri").size(), 1);
    // Not a courier firm: the proposals read-only, the payment day below.
    QVERIFY(ara<QWidget>(&h, "FiyatOnerisi"));
    QVERIFY(!ara<QWidget>(&h, "sekme_kurye"));
    // The payment day makes its own request, hence a second wait.
    QTRY_VERIFY(ara<QWidget>(&h, "odemeGunuKutusu"));
    QVERIFY(!ara<QWidget>(&h, "oneriKarti"));
  }

  // Two taps on "Ekle" record one payment; the fields empty and the account
  // reloads; then the payment is deleted.
  void tahsilat() {
    KuryeHesabi h(QStringLiteral("F1"), QStringLiteral("B1"), false);
    h.show();
    QTRY_VERIFY(ara<QPushButton>(&h, "tahsilatEkle"));
    QVERIFY(!ara<QPushButton>(&h, "tahsilatEkle")->isEnabled());
    // "abc" reads as 0, so typing something is not enough to enable the button; the amount must be
    // above nothing.
    QTest::keyClicks(h.tutarAlani(), "abc");
    QVERIFY(!ara<QPushButton>(&h, "tahsilatEkle")->isEnabled());
    h.tutarAlani()->setText(QStringLiteral("1.250,50"));
    QTest::keyClicks(h.notAlani(), "Nakit");
    QVERIFY(ara<QPushButton>(&h, "tahsilatEkle")->isEnabled());
    // One answer is held back for 300 ms so that the second tap falls while the first payment is
    // still under way. With a quick answer the test could not show that the button is locked
    // meanwhile.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    ara<QPushButton>(&h, "tahsilatEkle")->click();
    QVERIFY(!ara<QPushButton>(&h, "tahsilatEkle")->isEnabled());
    ara<QPushButton>(&h, "tahsilatEkle")->click();
    QTRY_COMPARE(h.sonBilgi(), QStringLiteral("Tahsilat kaydedildi."));
    // One load when the section opens and one after the payment.
    QTRY_COMPARE(cagri("firma_kurye_hesabi").size(), size_t(2));
    const Json c = cagri("firma_kurye_tahsilat");
    QCOMPARE(c.size(), size_t(1));
    // Compared as text, which also fixes the order of the arguments and that the amount leaves as
    // the number 1250.5 and not as it was typed.
    QCOMPARE(QString::fromStdString(c[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","h":"B1","tutar":1250.5,"notu":"Nakit"})"));
    QCOMPARE(h.tutarAlani()->text(), QString());
    QCOMPARE(h.notAlani()->text(), QString());
    QTRY_VERIFY(ara<QPushButton>(&h, "tahsilatSil"));
    ara<QPushButton>(&h, "tahsilatSil")->click();
    QTRY_COMPARE(h.sonBilgi(), QStringLiteral("Silindi."));
    // The id is the one of the listed payment, 31, and not the 32 that recording returned, since
    // the reloaded account still lists 31.
    QCOMPARE(cagri("firma_kurye_tahsilat_sil")[0]["govde"], j(R"({"f":"F1","tid":31})"));
    // Deleting reloads the account as well, which makes the third load.
    QTRY_COMPARE(cagri("firma_kurye_hesabi").size(), size_t(3));
  }

  // A failed payment keeps the fields and shows the red line.
  void tahsilatHatasi() {
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_kurye_tahsilat","hata":{"message":"Kapalı dönem."}})"));
    KuryeHesabi h(QStringLiteral("F1"), QStringLiteral("B1"), false);
    h.show();
    QTRY_VERIFY(ara<QPushButton>(&h, "tahsilatEkle"));
    h.tutarAlani()->setText(QStringLiteral("100"));
    ara<QPushButton>(&h, "tahsilatEkle")->click();
    // The server's own message is shown word for word.
    QTRY_COMPARE(h.sonHata(), QStringLiteral("Kapalı dönem."));
    QCOMPARE(h.tutarAlani()->text(), QStringLiteral("100"));
    // A failed payment changes nothing in the account, so it is not read again.
    QCOMPARE(cagri("firma_kurye_hesabi").size(), size_t(1));
    // The button comes back with the amount still in the field, so the user can try again at once.
    QTRY_VERIFY(ara<QPushButton>(&h, "tahsilatEkle")->isEnabled());
  }

  // A courier firm: the tabs, the two share cards (side by side from 1280
  // px), saving a share; the tab closes when tapped again.
  void kuryeFirmasi() {
    // The section gets a parent window, which owns and deletes it. No layout joins the two, so
    // each change of width below has to resize both.
    QWidget pencere;
    pencere.resize(1300, 1000);
    auto *h = new KuryeHesabi(QStringLiteral("F1"), QStringLiteral("B1"), true, &pencere);
    h->resize(1300, 1000);
    pencere.show();
    QTRY_VERIFY(ara<QWidget>(h, "sigortaliKarti"));
    QVERIFY(ara<QWidget>(h, "esnafKarti"));
    QTRY_VERIFY(ara<QWidget>(h, "payKartlari")->property("yanYana").toBool());
    // The insured card starts from its own share, the self-employed from the settings.
    auto *s = ara<HakedisDuzeniKarti>(h, "sigortaliKarti");
    // The account's own "kuryePayi" gives 120, not the settings' rule; for that reason the card
    // has no settings badge.
    QCOMPARE(s->alan("saatlikUcret")->text(), QStringLiteral("120"));
    QVERIFY(!s->findChild<QLabel *>("ayarlardakiRozeti"));
    QVERIFY(ara<HakedisDuzeniKarti>(h, "esnafKarti")->findChild<QLabel *>("ayarlardakiRozeti"));
    // There is no "kuryePayiEsnaf" in the record, so this card shows the settings' 40 together
    // with the badge.
    QCOMPARE(ara<HakedisDuzeniKarti>(h, "esnafKarti")->alan("paketBasiSadece")->text(), QStringLiteral("40"));
    // A typed value survives a reload that keeps the starting rule.
    s->alan("saatlikUcret")->setText(QStringLiteral("130"));
    // The returned value is held until the end of the test instead of being dropped at once.
    [[maybe_unused]] auto t = h->yukle();
    QTRY_COMPARE(cagri("firma_kurye_hesabi").size(), size_t(2));
    // The pointer must stay the same: a rebuilt card would have lost the typed 130. It is compared
    // before the card is used again.
    QTRY_COMPARE(ara<HakedisDuzeniKarti>(h, "sigortaliKarti"), s);
    QCOMPARE(s->alan("saatlikUcret")->text(), QStringLiteral("130"));
    s->anaDugme()->click();
    QTRY_COMPARE(s->mesaj(), QStringLiteral("Kaydedildi."));
    // The full rule is sent, with "kmBasinaPaket" 0 and "iptalDahil" false filled in although the
    // record had neither. "esnaf" false says that it is the insured card's share.
    QCOMPARE(QString::fromStdString(cagri("firma_kurye_payi_kaydet")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","h":"B1","duzen":{"tur":"saatlikPaketKm","saatlikUcret":130,)"
                            R"("paketBasiUcret":15,"kmBasinaPaket":0,"iptalDahil":false},"esnaf":false})"));
    // The other tab: the proposals with their card; the open tab closes.
    ara<QPushButton>(h, "sekme_firma")->click();
    QTRY_VERIFY(ara<QWidget>(h, "oneriKarti"));
    QVERIFY(!ara<QWidget>(h, "sigortaliKarti"));
    ara<QPushButton>(h, "sekme_firma")->click();
    // An empty name means that no tab is open.
    QCOMPARE(h->sekme(), QString());
    QTRY_VERIFY(!ara<QWidget>(h, "FiyatOnerisi"));
    // Narrow: one above the other.
    ara<QPushButton>(h, "sekme_kurye")->click();
    pencere.resize(900, 1000);
    h->resize(900, 1000);
    QTRY_VERIFY(!ara<QWidget>(h, "payKartlari")->property("yanYana").toBool());
  }

  // ---- the payment day

  void odemeYazisi_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("yazi");
    // Weekdays count from 1 for Monday to 7 for Sunday, so 5 is Friday.
    QTest::newRow("cuma") << R"({"periyot":"haftalik","gun":5})"
                          << "Her Cuma";
    QTest::newRow("metin gun") << R"({"periyot":"haftalik","gun":"2"})"
                               << "Her Salı";
    // A weekday out of range is pulled to the nearest end: -4 becomes 1 and 12, below, becomes 7.
    // A missing day reads as 1.
    QTest::newRow("alt sinir") << R"({"periyot":"haftalik","gun":-4})"
                               << "Her Pazartesi";
    QTest::newRow("ust sinir") << R"({"periyot":"haftalik","gun":12})"
                               << "Her Pazar";
    QTest::newRow("gun yok") << R"({"periyot":"haftalik"})"
                             << "Her Pazartesi";
    QTest::newRow("aylik") << R"({"periyot":"aylik","gun":15})"
                           << "Her ayın 15'i";
    // Only "haftalik" is weekly; another period is worded as a monthly one.
    QTest::newRow("baska periyot") << R"({"periyot":"yillik","gun":3})"
                                   << "Her ayın 3'i";
  }
  void odemeYazisi() {
    QFETCH(QString, kayit);
    QFETCH(QString, yazi);
    QCOMPARE(OdemeGunu::kayitYazisi(Json::parse(kayit.toStdString())), yazi);
  }

  // No day: "yok" and "Öner"; the editor opens weekly on Friday; switching
  // the period resets the day; proposing; then a day waiting for this
  // business is approved.
  void odemeGunuYolu() {
    OdemeGunu g(QStringLiteral("F1"), QStringLiteral("B1"));
    g.show();
    // geldi() tells "answered, but no day" from "not answered yet"; kayit() is empty in both
    // cases.
    QTRY_VERIFY(g.geldi());
    QVERIFY(!g.kayit());
    QCOMPARE(ara<QPushButton>(&g, "odemeGunuAc")->text(), QStringLiteral("Öner"));
    ara<QPushButton>(&g, "odemeGunuAc")->click();
    // The editor holds the day first and the period second.
    QCOMPARE(g.duzenleyici()->first, 5);
    QCOMPARE(g.duzenleyici()->second, QStringLiteral("haftalik"));
    auto *gun = ara<teslim_firma::AcilirSecimTabani>(&g, "odemeGunuSecimi");
    QCOMPARE(gun->kutu()->currentText(), QStringLiteral("Cuma"));
    QCOMPARE(gun->kutu()->count(), 7);
    // Day 5 of the week would mean something else in a month, so the day goes back to 1 and the
    // choices change from 7 to 28.
    g.periyotSec(QStringLiteral("aylik"));
    QCOMPARE(g.duzenleyici()->first, 1);
    QCOMPARE(ara<teslim_firma::AcilirSecimTabani>(&g, "odemeGunuSecimi")->kutu()->count(), 28);
    g.gunSec(15);
    // Set before the tap, because the reload that follows the proposal reads it. "bende" means
    // that this business is the one to approve.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_odeme_takvimi",
        "cevap":{"periyot":"aylik","gun":15,"durum":"bende"}})"));
    ara<QPushButton>(&g, "odemeGunuOner")->click();
    QTRY_COMPARE(g.sonBilgi(), QStringLiteral("Önerildi."));
    QCOMPARE(QString::fromStdString(cagri("firma_odeme_takvimi_oner")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","h":"B1","periyot":"aylik","gun":15})"));
    QTRY_VERIFY(g.kayit());
    // The editor closes once the proposal is through, and the texts then come from the reloaded
    // record.
    QVERIFY(!g.duzenleyici());
    QCOMPARE(ara<QLabel>(&g, "odemeGunuYazisi")->text(), QStringLiteral("Her ayın 15'i"));
    QVERIFY(ara<QPushButton>(&g, "odemeGunuKaldir"));
    QCOMPARE(ara<QPushButton>(&g, "odemeGunuAc")->text(), QStringLiteral("Değiştir"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_odeme_takvimi",
        "cevap":{"periyot":"aylik","gun":15,"durum":"onayli","sonraki":"2025-04-15"}})"));
    ara<QPushButton>(&g, "odemeGunuOnayla")->click();
    QTRY_COMPARE(g.sonBilgi(), QStringLiteral("Onaylandı."));
    QTRY_VERIFY(ara<QLabel>(&g, "onayliRozeti"));
    // The next payment date "2025-04-15" is shown as day, month and year.
    QCOMPARE(ara<QLabel>(&g, "onayliRozeti")->text(), QStringLiteral("Onaylı · sonraki 15.04.2025"));
    QVERIFY(!ara<QPushButton>(&g, "odemeGunuOnayla"));
    // A stored day above 28 opens with no day chosen and is sent unchanged.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"firma_odeme_takvimi",
        "cevap":{"periyot":"aylik","gun":30,"durum":"karsida"}})"));
    [[maybe_unused]] auto t = g.yukle();
    QTRY_VERIFY(ara<QLabel>(&g, "karsidaRozeti"));
    ara<QPushButton>(&g, "odemeGunuAc")->click();
    // The list ends at 28, so 30 has no entry and the index is -1, yet the editor still keeps 30
    // as its day.
    QCOMPARE(ara<teslim_firma::AcilirSecimTabani>(&g, "odemeGunuSecimi")->kutu()->currentIndex(), -1);
    ara<QPushButton>(&g, "odemeGunuOner")->click();
    QTRY_COMPARE(cagri("firma_odeme_takvimi_oner").size(), size_t(2));
    QCOMPARE(cagri("firma_odeme_takvimi_oner")[1]["govde"]["gun"], Json(30));
  }

  // ---- the proposals

  // Read-only: received proposals can be accepted (both reload) or answered;
  // no proposal card; "Düzenle" twice closes the answer card.
  void oneriler() {
    // Declared before the section, since the callback refers to it and must not outlive it.
    int hesapYenilendi = 0;
    FiyatOnerisi::Girdiler g;
    g.isletmeKodu = QStringLiteral("F1");
    g.firmaKodu = QStringLiteral("B1");
    g.hesabiYenile = [&] { ++hesapYenilendi; };
    g.saltOkunur = true;
    FiyatOnerisi f(std::move(g));
    f.show();
    QTRY_VERIFY(f.kayit());
    QCOMPARE(f.findChildren<QWidget *>("oneriSatiri").size(), 2);
    // Both proposals have a row, but only "o1" came from the other side; the business cannot
    // accept its own "o2".
    QCOMPARE(f.findChildren<QPushButton *>("oneriKabul").size(), 1);
    QVERIFY(!ara<QWidget>(&f, "oneriKarti"));
    ara<QPushButton>(&f, "oneriDuzenle")->click();
    QTRY_VERIFY(ara<QWidget>(&f, "yanitKarti"));
    // "kurye" is null in "o1", so the answer is addressed to everyone.
    QVERIFY(ara<QLabel>(ara<QWidget>(&f, "yanitKarti"), "hakedisBaslik")->text().endsWith(" · Toplu"));
    ara<QPushButton>(&f, "oneriDuzenle")->click();
    QTRY_VERIFY(!ara<QWidget>(&f, "yanitKarti"));
    // Answered: sent back with the proposal's addressee and direction.
    ara<QPushButton>(&f, "oneriDuzenle")->click();
    QTRY_VERIFY(ara<HakedisDuzeniKarti>(&f, "yanitKarti"));
    ara<HakedisDuzeniKarti>(&f, "yanitKarti")->anaDugme()->click();
    QTRY_COMPARE(f.sonBilgi(), QStringLiteral("Öneri gönderildi."));
    // "kurye" and "ben_veren" are copied from "o1", and "iptalDahil" is filled in by the card.
    QCOMPARE(QString::fromStdString(cagri("firma_kurye_fiyat_oner")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","h":"B1","duzen":{"tur":"sadecePaketBasi","paketBasiUcret":60,)"
                            R"("iptalDahil":false},"kurye":null,"ben_veren":false})"));
    QTRY_VERIFY(!ara<QWidget>(&f, "yanitKarti"));
    ara<QPushButton>(&f, "oneriKabul")->click();
    QTRY_COMPARE(hesapYenilendi, 1);
    QCOMPARE(f.sonBilgi(), QStringLiteral("Kabul edildi."));
    QCOMPARE(cagri("firma_kurye_fiyat_kabul")[0]["govde"], j(R"({"f":"F1","oid":"o1"})"));
    // Loaded at the start, after the answer and after the acceptance.
    QCOMPARE(cagri("firma_kurye_fiyatlari").size(), size_t(3));
  }

  // "Kime" of the proposal card for a chosen courier: "Toplu", then the
  // business's own main couriers by name, as "kurye_paylasimlarim" {"f"}
  // gives them.
  void kimeSecimi() {
    FiyatOnerisi::Girdiler g;
    g.isletmeKodu = QStringLiteral("F1");
    g.firmaKodu = QStringLiteral("B1");
    g.mevcut = j(R"({"tur":"sadecePaketBasi","paketBasiUcret":40})");
    FiyatOnerisi f(std::move(g));
    f.show();
    QTRY_VERIFY(f.kayit());
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagri("kurye_paylasimlarim")[0]["govde"], j(R"({"f":"F1"})"));
    // Gives an empty list while the picker is not there yet, so that the comparison can be
    // repeated until the names have come.
    const auto adlar = [&f] {
      QStringList l;
      auto *secim = ara<QWidget>(&f, "kimeSecimi");
      if (auto *kutu = secim ? secim->findChild<QComboBox *>() : nullptr)
        for (int i = 0; i < kutu->count(); ++i) l << kutu->itemText(i);
      return l;
    };
    const QStringList hepsi{QStringLiteral("Toplu (bütün kuryeler)"), QStringLiteral("Ali Kaya"),
                            QStringLiteral("Veli Demir")};
    // Offered as soon as they are read, before anyone is chosen.
    QTRY_COMPARE(adlar(), hepsi);
    // Choosing a courier may redraw the card; the choices must stay the same and the chosen one be
    // shown by name.
    f.kimeSec(QStringLiteral("905321110002"));
    QCOMPARE(adlar(), hepsi);
    QCOMPARE(ara<QWidget>(&f, "kimeSecimi")->findChild<QComboBox *>()->currentText(),
             QStringLiteral("Veli Demir"));
  }

  // The proposal card: "Toplu" starts from the account's price; a courier
  // with a lending-side price in force starts from it; receiving-side prices
  // never do; "kurye" null for "Toplu".
  void oneriKarti() {
    FiyatOnerisi::Girdiler g;
    g.isletmeKodu = QStringLiteral("F1");
    g.firmaKodu = QStringLiteral("B1");
    g.mevcut = j(R"({"tur":"sadecePaketBasi","paketBasiUcret":40})");
    // Marks the 40 as the settings' price, which is what puts the badge on the card.
    g.varsayilan = true;
    FiyatOnerisi f(std::move(g));
    f.show();
    QTRY_VERIFY(f.kayit());
    QTRY_VERIFY(ara<HakedisDuzeniKarti>(&f, "oneriKarti"));
    auto *k = ara<HakedisDuzeniKarti>(&f, "oneriKarti");
    QCOMPARE(k->alan("paketBasiSadece")->text(), QStringLiteral("40"));
    QVERIFY(k->findChild<QLabel *>("ayarlardakiRozeti"));
    f.kimeSec(QStringLiteral("905321110001"));
    // The card is looked up again after each choice, as the earlier pointer may belong to a
    // replaced card.
    k = ara<HakedisDuzeniKarti>(&f, "oneriKarti");
    QCOMPARE(k->alan("paketBasiSadece")->text(), QStringLiteral("70"));
    QVERIFY(!k->findChild<QLabel *>("ayarlardakiRozeti"));
    f.kimeSec(QStringLiteral("905321110002"));
    // This courier's 80 has "benVeren" false, a price on the receiving side, so the card goes back
    // to the account's 40.
    QCOMPARE(ara<HakedisDuzeniKarti>(&f, "oneriKarti")->alan("paketBasiSadece")->text(),
             QStringLiteral("40"));
    // An empty number chooses "Toplu" again.
    f.kimeSec(QString());
    ara<HakedisDuzeniKarti>(&f, "oneriKarti")->anaDugme()->click();
    QTRY_COMPARE(f.sonBilgi(), QStringLiteral("Öneri gönderildi."));
    const Json c = cagri("firma_kurye_fiyat_oner")[0]["govde"];
    QVERIFY(c["kurye"].is_null());
    QCOMPARE(c["ben_veren"], Json(true));
  }
};

// Makes the main function with an application object, which the widgets need. The moc include
// after it is required because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TstTeslimFirmaHesap)
#include "tst_teslim_firma_hesap.moc"
