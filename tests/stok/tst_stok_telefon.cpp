// The phone goods receipts against the stand-in, tried as a shop's staff
// would: a receipt text previewed and saved once however often "Kaydet" is
// pressed, a line corrected (status, unit, quantity, item), an item found or
// made in the picker, a record processed with one line waiting and one
// processed whole, a record deleted after the question; beside them the
// tables of the amounts, the results and the messages.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "stok/stok_telefon.h"
#include "stok/telefon_kalem.h"

using namespace destek;
using stok_telefon::KayitKarti;

namespace {

const char *telefonKaydi11 = R"({"id": 11, "zaman": 1765000000000, "kaynak": "telefon",
  "metin": "10 kilo domates geldi, 2 kasa elma eksik, süt geldi", "durum": "bekliyor", "satinAlma": {"id": 5},
  "satirlar": [
    {"sira": 1, "metin": "10 kilo domates geldi", "ad": "domates", "miktar": 10, "birim": "kg", "durum": "geldi",
     "stokId": 3, "stokAd": "Domates", "stokBirim": "kg"},
    {"sira": 2, "metin": "2 kasa elma eksik", "ad": "elma", "miktar": 2, "birim": "kasa", "durum": "eksik",
     "stokId": null},
    {"sira": 3, "metin": "süt geldi", "ad": "süt", "miktar": null, "birim": "koli", "durum": "geldi",
     "stokId": 4, "stokAd": "Süt", "stokBirim": "lt", "koliIci": 12},
    {"sira": 4, "metin": "patatesler yanlış", "ad": "patates", "miktar": 5, "birim": "kg", "durum": "yanlis",
     "stokId": 6, "stokAd": "Patates", "stokBirim": "kg", "islendi": true}]})";

// A record from the web with one ready line and no linked order. Its time is text instead of a
// number, so the screen has to accept both forms.
const char *telefonKaydi12 = R"({"id": 12, "zaman": "1765003600000", "kaynak": "web", "metin": "ekmek geldi",
  "durum": "bekliyor", "satinAlma": null,
  "satirlar": [{"sira": 1, "ad": "ekmek", "miktar": 30, "birim": "adet", "durum": "geldi", "stokId": 9,
                "stokAd": "Ekmek", "stokBirim": "adet"}]})";

// A record processed whole. The server gives it only when the processed ones are asked for too,
// and "eklenen" holds the amount that went into the stock.
const char *telefonKaydi13 = R"({"id": 13, "zaman": 1764900000000, "kaynak": "telefon", "metin": "un geldi",
  "durum": "islendi", "satinAlma": null,
  "satirlar": [{"sira": 1, "ad": "un", "miktar": 2, "birim": "kg", "durum": "geldi", "stokId": 7,
                "stokAd": "Un", "stokBirim": "kg", "islendi": true, "eklenen": 2}]})";

// Builds the server's answers for all calls of the screen. An entry with "arguman" answers the
// calls that carry those values, an entry without it the remaining ones. Answers that return a
// changed record are made from copies of the records above, so they differ from them only in the
// fields set here.
Json telefonSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "satin_almalarim": {"cevap": [
        {"id": 5, "cariAd": "Anadolu Süt", "olusturma": 1764800000000, "durum": "teslim"},
        {"id": 6, "cariAd": "Manav Ali", "olusturma": "1764850000000", "durum": "gonderildi"},
        {"id": 7, "cariAd": "Taslak", "olusturma": 1764850000000, "durum": "taslak"}]},
      "stok_telefon_onizle": [
        {"arguman": {"metin": "hiç"}, "cevap": {"satirlar": []}},
        {"cevap": {"satirlar": [
          {"durum": "geldi", "miktar": 10.5, "birim": "kg", "ad": "domates", "stokAd": "Domates"},
          {"durum": "eksik", "miktar": 2, "birim": "kasa", "ad": "elma"}]}}],
      "stok_telefon_kaydet": {"cevap": null},
      "stok_telefon_kaydi_sil": {"cevap": null},
      "stok_barkodlu_kaydet": {"cevap": {"id": 91}},
      "stok_ara": [
        {"arguman": {"q": "elma"}, "cevap": {"kalemler": [{"id": 8, "ad": "Elma", "birim": "kg", "barkod": "869111"},
                                                         {"id": 10, "ad": "Elma suyu", "birim": "lt"}]}},
        {"cevap": {"kalemler": [{"id": 21, "ad": "K1", "birim": "kg"}, {"id": 22, "ad": "K2", "birim": "kg"},
                                {"id": 23, "ad": "K3", "birim": "kg"}, {"id": 24, "ad": "K4", "birim": "kg"},
                                {"id": 25, "ad": "K5", "birim": "kg"}, {"id": 26, "ad": "K6", "birim": "kg"},
                                {"id": 27, "ad": "K7", "birim": "kg"}, {"id": 28, "ad": "K8", "birim": "kg"},
                                {"id": 29, "ad": "K9", "birim": "kg"}, 5]}}]}})");
  const Json k11 = j(telefonKaydi11), k12 = j(telefonKaydi12), k13 = j(telefonKaydi13);
  // With "hepsi" true all three records come, otherwise only the two that still wait.
  s["rpc"]["stok_telefon_kayitlarim"] =
      Json::array({Json{{"arguman", {{"hepsi", true}}}, {"cevap", Json::array({k11, k12, k13})}},
                   Json{{"cevap", Json::array({k11, k12})}}});
  // A line change answers the record with the change made.
  Json eslesti = k11;
  eslesti["satirlar"][1]["stokId"] = 8;
  eslesti["satirlar"][1]["stokAd"] = "Elma";
  Json yeniSatir = k11;
  // The answer to adding a line: a fifth one with neither quantity nor item.
  yeniSatir["satirlar"].push_back(
      Json{{"sira", 5}, {"durum", "geldi"}, {"miktar", nullptr}, {"stokId", nullptr}});
  // Changes other than these two get record 11 back unchanged. That is why the tests check the
  // body sent and the count of changes rather than the new value on the card.
  s["rpc"]["stok_telefon_satir_duzelt"] =
      Json::array({Json{{"arguman", {{"stok", 8}}}, {"cevap", eslesti}},
                   Json{{"arguman", {{"sira", nullptr}}}, {"cevap", yeniSatir}}, Json{{"cevap", k11}}});
  Json bagli = k12;
  bagli["satinAlma"] = Json{{"id", 6}};
  s["rpc"]["stok_telefon_kaydi_bagla"] = Json{{"cevap", bagli}};
  Json yeniden = k12;
  // The text read anew yields a second line that matches no item, so the card must gain both a
  // line and a badge.
  yeniden["metin"] = "ekmek ve simit geldi";
  yeniden["satirlar"].push_back(Json{{"sira", 2},
                                     {"ad", "simit"},
                                     {"miktar", 20},
                                     {"birim", "adet"},
                                     {"durum", "geldi"},
                                     {"stokId", nullptr}});
  s["rpc"]["stok_telefon_yeniden_coz"] = Json{{"cevap", yeniden}};
  Json kismen = k11;
  for (int i : {0, 1, 3}) kismen["satirlar"][i]["islendi"] = true;
  kismen["satirlar"][0]["eklenen"] = 10;
  Json bitti = k12;
  bitti["durum"] = "islendi";
  bitti["satirlar"][0]["islendi"] = true;
  // Record 11 is processed in part; for another record nothing is left waiting and its order
  // counts as delivered. The screen keeps the card in the first case and reloads the list in the
  // second.
  s["rpc"]["stok_telefon_isle"] = Json::array(
      {Json{{"arguman", {{"kayit", 11}}}, {"cevap", {{"kayit", kismen}, {"islenen", 3}, {"kalan", 1}}}},
       Json{{"cevap", {{"kayit", bitti}, {"islenen", 1}, {"kalan", 0}, {"siparisTeslim", {{"id", 6}}}}}}});
  return s;
}

// The body of call i as text. The tests compare it whole, so the order of the keys and each null
// sent count too, not just the values. The call must already have been made.
QString telefonGovde(const Json &c, size_t i) { return yazi(c.at(i)["govde"]); }

// The screen shown and its first load done.
struct AcikTelefon {
  // Each test opens its own screen for the shop "T1" and destroys it at its end. Showing it
  // doesn't wait for the server: a test that needs the cards first waits for them to appear.
  std::unique_ptr<StokTelefonKaydi> w = std::make_unique<StokTelefonKaydi>(QStringLiteral("T1"));
  AcikTelefon() {
    w->resize(1200, 1400);
    w->show();
  }
  StokTelefonKaydi *operator->() const { return w.get(); }
};

}  // namespace

class TstStokTelefon : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(telefonSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Runs before each test and each data row. The tests look up calls by index from 0, which holds
  // only if the record of calls starts empty each time.
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // ---------------------------------------------------------------- tables

  void stogaGirecek_data() {
    QTest::addColumn<Json>("satir");
    // Kept as text so that a row can tell "no amount" from an amount of zero.
    QTest::addColumn<QString>("miktar");  // "" for none
    QTest::newRow("500 gr → kg") << j(R"({"miktar": 500, "birim": "gr", "stokBirim": "kg"})") << "0.5";
    QTest::newRow("1,25 kg → gr") << j(R"({"miktar": "1.25", "birim": "kg", "stokBirim": "gr"})") << "1250";
    // Grams are divided by 1000 and the result is kept to three decimals: 333 gives 0.333, while
    // 0.4 gives 0.0004 and so rounds to 0, which still counts as an amount.
    QTest::newRow("333 gr → kg") << j(R"({"miktar": 333, "birim": "gr", "stokBirim": "kg"})") << "0.333";
    QTest::newRow("0,4 gr → kg") << j(R"({"miktar": 0.4, "birim": "gr", "stokBirim": "kg"})") << "0";
    QTest::newRow("250 ml → lt") << j(R"({"miktar": 250, "birim": "ml", "stokBirim": "lt"})") << "0.25";
    QTest::newRow("2 lt → ml") << j(R"({"miktar": 2, "birim": "lt", "stokBirim": "ml"})") << "2000";
    QTest::newRow("2 koli of 12")
        << j(R"({"miktar": 2, "birim": "koli", "stokBirim": "adet", "koliIci": 12})") << "24";
    // Without the number of pieces in a case the quantity is taken as it is: 2 stays 2, where the
    // row above gives 2 * 12 = 24.
    QTest::newRow("2 koli, no koliIci") << j(R"({"miktar": 2, "birim": "koli", "stokBirim": "adet"})") << "2";
    QTest::newRow("3 kasa in adet") << j(R"({"miktar": 3, "birim": "kasa", "stokBirim": "adet"})") << "3";
    // Between units with no known ratio the number passes unchanged.
    QTest::newRow("kg kept as paket") << j(R"({"miktar": 4, "birim": "kg", "stokBirim": "paket"})") << "4";
    QTest::newRow("no quantity") << j(R"({"miktar": null, "birim": "kg", "stokBirim": "kg"})") << "";
    // A written zero counts as no quantity, unlike the 0.4 gr row, where a real quantity only
    // becomes zero by rounding.
    QTest::newRow("zero") << j(R"({"miktar": 0, "birim": "kg", "stokBirim": "kg"})") << "";
    QTest::newRow("text that is no number") << j(R"({"miktar": "çok", "birim": "kg"})") << "";
  }
  void stogaGirecek() {
    QFETCH(Json, satir);
    QFETCH(QString, miktar);
    const std::optional<double> m = stok_telefon::stogaGirecek(satir);
    // Compared before the value, so a missing amount and an amount of 0 can't be mistaken for each
    // other.
    QCOMPARE(m.has_value(), !miktar.isEmpty());
    if (m) QCOMPARE(*m, miktar.toDouble());
  }

  void satirSonucu_data() {
    QTest::addColumn<Json>("satir");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("metin");
    // The rows also fix the order of the rules. Here the line is processed and has no item: being
    // processed wins, so it isn't asked to be matched. The amount shown is the one recorded in
    // "eklenen".
    QTest::newRow("processed, arrived")
        << j(R"({"islendi": true, "durum": "geldi", "eklenen": 0.5, "stokBirim": "kg", "stokId": null})")
        << "giris"
        << "✓ işlendi (+0,5 kg)";
    QTest::newRow("processed, wrong") << j(R"({"islendi": true, "durum": "yanlis", "stokId": 3})") << "not"
                                      << "✓ işlendi";
    // A missing item is asked for before the status is looked at: a short line that would
    // otherwise be a mere note still waits until it is matched.
    QTest::newRow("unmatched and short")
        << j(R"({"durum": "eksik", "miktar": 2, "stokId": null})") << "bekler"
        << "bekler: kalem seçin";
    QTest::newRow("unclear") << j(R"({"durum": "bilinmiyor", "miktar": 2, "stokId": 3})") << "bekler"
                             << "bekler: durum seçin";
    // A short line adds nothing to the stock, so it needs no quantity and doesn't hold up the
    // record. An arrived line with the same empty quantity, in the next row, does wait.
    QTest::newRow("short, a note") << j(R"({"durum": "eksik", "miktar": null, "stokId": 3})") << "not"
                                   << "stoğa girmez, raporda";
    QTest::newRow("arrived without quantity")
        << j(R"({"durum": "geldi", "miktar": null, "stokId": 3})") << "bekler"
        << "bekler: miktar yazın";
    // Goods beyond the order enter the stock like arrived ones, in the unit of the stock: 1500 gr
    // is 1,5 kg.
    QTest::newRow("too much in gr to kg")
        << j(R"({"durum": "fazla", "miktar": 1500, "birim": "gr", "stokBirim": "kg", "stokId": 3})")
        << "giris"
        << "stoğa +1,5 kg";
    QTest::newRow("0,4 gr to kg, a zero amount")
        << j(R"({"durum": "geldi", "miktar": 0.4, "birim": "gr", "stokBirim": "kg", "stokId": 3})") << "giris"
        << "stoğa +0 kg";
    // A status the table doesn't know is handled as arrived goods and enters the stock; it is not
    // put on hold.
    QTest::newRow("status outside the table")
        << j(R"({"durum": "garip", "miktar": 1, "birim": "adet", "stokBirim": "adet", "stokId": 3})")
        << "giris"
        << "stoğa +1 adet";
  }
  void satirSonucu() {
    QFETCH(Json, satir);
    QFETCH(QString, tur);
    QFETCH(QString, metin);
    // The kind and the text come from two functions that must agree on the same line, so both are
    // checked on each row.
    QCOMPARE(stok_telefon::satirSonucu(satir).tur, tur);
    QCOMPARE(stok_telefon::sonucMetni(satir), metin);
  }

  void mesajlar_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("all") << j(R"({"islenen": 4, "kalan": 0})") << "4 satır işlendi.";
    QTest::newRow("one waiting") << j(R"({"islenen": 3, "kalan": 1})")
                                 << "3 satır işlendi, 1 satır bekliyor (kırmızılar).";
    // The count left comes as text here and must still be read as zero, so the part about waiting
    // lines is left out. The sentence about the order is added because "siparisTeslim" is there.
    QTest::newRow("order arrived")
        << j(R"({"islenen": 2, "kalan": "0", "siparisTeslim": {"id": 6}})")
        << "2 satır işlendi. Satın alma siparişinin hepsi geldi: teslim alındı, tedarikçiye gider yazıldı.";
  }
  void mesajlar() {
    QFETCH(Json, cevap);
    QFETCH(QString, mesaj);
    QCOMPARE(stok_telefon::islemeMesaji(cevap), mesaj);
  }

  void yeniKalemBirimi_data() {
    QTest::addColumn<Json>("satir");
    QTest::addColumn<QString>("birim");
    // A new item isn't created in cases: a line in "koli", or one with no unit, proposes "adet",
    // while a unit such as kg is kept.
    QTest::newRow("koli") << j(R"({"birim": "koli"})") << "adet";
    QTest::newRow("kg") << j(R"({"birim": "kg"})") << "kg";
    QTest::newRow("none") << j(R"({})") << "adet";
  }
  void yeniKalemBirimi() {
    QFETCH(Json, satir);
    QFETCH(QString, birim);
    QCOMPARE(stok_telefon::yeniKalemBirimi(satir), birim);
  }

  void miktarKutusu_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("verilen");  // "-" for nothing
    QTest::newRow("2,5") << "2,5"
                         << "2.5";
    QTest::newRow("blanks around 3") << " 3 "
                                     << "3";
    QTest::newRow("empty") << ""
                           << "-";
    QTest::newRow("letters") << "abc"
                             << "-";
  }
  void miktarKutusu() {
    QFETCH(QString, yazilan);
    QFETCH(QString, verilen);
    QWidget kap;
    // Holds optional values, so that leaving the box with unreadable text counts as one delivery
    // with nothing in it and not as silence.
    QList<std::optional<double>> gelen;
    auto *m = new stok_telefon::MiktarKutusu(
        QStringLiteral("1"), false, false, [&gelen](std::optional<double> d) { gelen << d; }, &kap);
    auto *baska = new QLineEdit(&kap);
    auto *y = new QVBoxLayout(&kap);
    y->addWidget(m);
    y->addWidget(baska);
    kap.show();
    // Only a widget in the active window gets the keyboard focus; without this wait the focus
    // checks below would depend on the window system's timing.
    QVERIFY(QTest::qWaitForWindowActive(&kap));
    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    m->setText(yazilan);
    // Typing alone hands nothing over. The value goes out when the box is left.
    QVERIFY(gelen.isEmpty());
    // Enter leaves the box with the same effect as leaving it.
    QTest::keyClick(m, Qt::Key_Return);
    QTRY_COMPARE(gelen.size(), 1);
    // The number is handed over, but the text in the box stays just as typed, blanks included.
    QCOMPARE(gelen[0] ? QString::number(*gelen[0]) : QStringLiteral("-"), verilen);
    QCOMPARE(m->text(), yazilan);
    // Focus taken by another field: once more.
    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    baska->setFocus();
    QTRY_COMPARE(gelen.size(), 2);
    // Hidden while focused (a card drawn anew): nothing is handed over.
    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    // Hiding also takes the focus away, yet it must not count as leaving. Otherwise each redraw of
    // a card would send its quantity once more.
    m->hide();
    QVERIFY(!m->hasFocus());
    QCOMPARE(gelen.size(), 2);
  }

  // ---------------------------------------------------------------- the screen

  void kayitlarVeKartlar() {
    AcikTelefon t;
    // Checked before the event loop runs again, while no answer can have been handled yet.
    QVERIFY(t->listeMetinleri().contains(QStringLiteral("Yükleniyor...")));
    QTRY_COMPARE(t->kartlar().size(), 2);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")), 0),
             QStringLiteral(R"({"f":"T1","hepsi":false})"));
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("satin_almalarim")), 0),
             QStringLiteral(R"({"f":"T1"})"));
    // Counts how often the whole list was built. The number is part of each card's name, so "11-1"
    // is the card of record 11 from the first build.
    QCOMPARE(t->yenidenSayaci(), 1);
    KayitKarti *k = t->kart(11);
    QCOMPARE(k->objectName(), QStringLiteral("11-1"));
    QCOMPARE(k->rozetler(),
             (QStringList{QStringLiteral("📱 telefondan"), QStringLiteral("1 satır eşleşmedi")}));
    QCOMPARE(t->kart(12)->rozetler(), QStringList{QStringLiteral("💻 webden")});
    // The linked order is offered although it is no longer "sent"; a draft is not.
    QComboBox *sa = k->siparisSecimi();
    // Three entries: no order, order 5 because this record is linked to it, and order 6 because it
    // is sent. Order 7 is a draft and is left out.
    QCOMPARE(sa->count(), 3);
    QCOMPARE(sa->itemText(0), QStringLiteral("bağlı değil"));
    // The beginning and the end of the entry are compared; what stands between the name and the
    // number is not.
    QVERIFY(sa->itemText(1).startsWith(QStringLiteral("Anadolu Süt · ")));
    QVERIFY(sa->itemText(1).endsWith(QStringLiteral(" (#5)")));
    QVERIFY(sa->itemText(2).endsWith(QStringLiteral(" (#6)")));
    QCOMPARE(sa->currentIndex(), 1);
    QCOMPARE(t->kart(12)->siparisSecimi()->currentIndex(), 0);
    // The lines.
    QCOMPARE(k->satirSayisi(), 4);
    // Lines are looked up by their "sira", which starts at 1, not by their position in the array.
    QCOMPARE(k->sonucEtiketi(1)->text(), QStringLiteral("stoğa +10 kg"));
    QCOMPARE(k->sonucEtiketi(2)->text(), QStringLiteral("bekler: kalem seçin"));
    QCOMPARE(k->sonucEtiketi(3)->text(), QStringLiteral("bekler: miktar yazın"));
    QVERIFY(k->miktarKutusu(3)->uyari());
    QVERIFY(!k->miktarKutusu(2)->uyari());
    QCOMPARE(k->miktarKutusu(1)->text(), QStringLiteral("10"));
    QCOMPARE(k->birimSecimi(3)->currentText(), QStringLiteral("koli"));
    // The first entry is the unit of the matched stock item, in brackets; choosing it means using
    // that unit.
    QCOMPARE(k->birimSecimi(3)->itemText(0), QStringLiteral("(lt)"));
    QCOMPARE(k->durumSecimi(2)->currentText(), QStringLiteral("Eksik"));
    QCOMPARE(k->kalemSecici(2)->kutu()->text(), QStringLiteral("Eşleşmedi — kalem seçin"));
    QCOMPARE(k->kalemSecici(1)->kutu()->text(), QStringLiteral("Domates"));
    // A processed line: everything off, no delete button.
    QCOMPARE(k->sonucEtiketi(4)->text(), QStringLiteral("✓ işlendi"));
    QVERIFY(!k->kalemSecici(4)->kutu()->isEnabled());
    QVERIFY(!k->miktarKutusu(4)->isEnabled());
    QVERIFY(!k->birimSecimi(4)->isEnabled());
    QVERIFY(!k->durumSecimi(4)->isEnabled());
    QVERIFY(!k->satirSilDugmesi(4));
    QVERIFY(k->satirSilDugmesi(1));
    // Asks whether the button would show if the card did, so the answer doesn't depend on how far
    // the list is scrolled.
    QVERIFY(k->isleDugmesi()->isVisibleTo(k));
    // A developer's look at what is drawn.
    if (const QString d = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !d.isEmpty()) {
      k->kalemSecici(2)->kutu()->click();
      QTRY_COMPARE(k->kalemSecici(2)->sonuclar().size(), qsizetype(2));
      QTRY_VERIFY(!k->kalemSecici(2)->satirlar().isEmpty() && k->kalemSecici(2)->satirlar()[0]->isVisible());
      t->grab().save(d + QStringLiteral("/stok_telefon.png"));
      k->kalemSecici(2)->kapat();
    }

    // The tick box: the processed ones too, all cards built anew.
    t->hepsiKutusu()->setChecked(true);
    QTRY_COMPARE(t->kartlar().size(), 3);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")), 1),
             QStringLiteral(R"({"f":"T1","hepsi":true})"));
    // The second build made new cards. A pointer from the first build, like k, must not be used
    // from here on; the card is looked up again.
    QCOMPARE(t->kart(11)->objectName(), QStringLiteral("11-2"));
    KayitKarti *islenmis = t->kart(13);
    QCOMPARE(islenmis->rozetler(), (QStringList{QStringLiteral("📱 telefondan"), QStringLiteral("İşlendi")}));
    QVERIFY(!islenmis->isleDugmesi()->isVisibleTo(islenmis));
    // The amount comes from "eklenen", not from a new calculation of the line.
    QCOMPARE(islenmis->sonucEtiketi(1)->text(), QStringLiteral("✓ işlendi (+2 kg)"));
  }

  void okumaHatalari() {
    // Both first reads fail, and each only once ("adet": 1), so the next read of the records gets
    // the scenario's answer.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "satin_almalarim"}, {"adet", 1}, {"hata", {{"message", "x"}}}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_telefon_kayitlarim"},
                                  {"adet", 1},
                                  {"hata", {{"message", "STOK: Kayıtlar okunamadı"}}}});
    AcikTelefon t;
    // The first list's failure stands in the list's place, never
    // "Yükleniyor..."; the message strip does not say it again.
    QTRY_VERIFY(t->listeMetinleri().contains(QStringLiteral("Kayıtlar okunamadı")));
    QVERIFY(!t->listeMetinleri().contains(QStringLiteral("Yükleniyor...")));
    QCOMPARE(t->mesaj(), QString());
    // No value means the records were not read; a read that found none would give an empty list
    // instead.
    QVERIFY(!t->kayitlar());
    // Again: the orders fail silently, the choice offers "bağlı değil" only.
    t->hepsiKutusu()->setChecked(true);
    QTRY_COMPARE(t->kartlar().size(), 3);
    // Record 11 is linked to order 5, but with no orders read its choice has nothing beyond the
    // entry for no order.
    QCOMPARE(t->kart(11)->siparisSecimi()->count(), 1);
    QVERIFY(!t->listeMetinleri().contains(QStringLiteral("Kayıtlar okunamadı")));
    // A later failed read keeps the cards under the message.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_telefon_kayitlarim"},
                                  {"adet", 1},
                                  {"hata", {{"message", "STOK: Kayıtlar okunamadı"}}}});
    t->hepsiKutusu()->setChecked(false);
    // Once cards are there, a failed read goes to the message strip instead of the list's place.
    // The three cards stay although the tick was just taken off, so the user keeps the last good
    // list.
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Kayıtlar okunamadı"));
    QVERIFY(t->mesajHataMi());
    QCOMPARE(t->kartlar().size(), 3);
  }

  // A list of records that comes as no list is a failed read, never "no
  // records": first in the list's place, later under the cards it keeps.
  void bozukKayitListesi_data() {
    QTest::addColumn<Json>("cevap");
    // The calls succeed here; only the shape of the answer is wrong, once as a map, once as a text
    // and once as a number.
    QTest::newRow("harita") << Json{{"satirlar", Json::array()}};
    QTest::newRow("yazi") << Json("x");
    QTest::newRow("sayi") << Json(3);
  }
  void bozukKayitListesi() {
    QFETCH(Json, cevap);
    const Json bozuk{{"tur", "rpc"}, {"ad", "stok_telefon_kayitlarim"}, {"adet", 1}, {"cevap", cevap}};
    ortam.arka().cevapAyarla(bozuk);
    AcikTelefon t;
    // The search is repeated inside the wait because the widget may appear, or be replaced, only
    // when the answer is handled. The assignment leaves the last one found in d for the checks
    // below.
    OkumaDurumu *d = nullptr;
    QTRY_VERIFY((d = t->findChild<OkumaDurumu *>(QStringLiteral("kayitOkumasi"))) &&
                d->durum() == OkumaDurumu::Durum::Hata);
    // The server sent no error text in this case, so the screen's own sentence is shown.
    QCOMPARE(d->metin(), QStringLiteral("Telefon kayıtları okunamadı."));
    QVERIFY(!t->kayitlar());
    // The bad answer was good for one call, so the retry gets the normal list. It has to be set
    // again below for the second failure.
    d->yenidenDugmesi()->click();
    QTRY_COMPARE(t->kartlar().size(), 2);
    ortam.arka().cevapAyarla(bozuk);
    t->hepsiKutusu()->setChecked(true);
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Telefon kayıtları okunamadı."));
    QVERIFY(t->mesajHataMi());
    // Still the two cards of the last good read, not the three that the tick asked for.
    QCOMPARE(t->kartlar().size(), 2);
  }

  // A failed first read shows its text with "Yeniden dene", which brings
  // the records.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    // The rows come from OturumluOrtam, shared with other screens; they must provide a bool column
    // of this name.
    QFETCH(bool, kopma);
    // A dropped connection gives no answer from the server at all, so the fault is tied to the
    // first request whose path contains this call. The other rows get an error answer.
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", "rpc/stok_telefon_kayitlarim"}});
    else
      ortam.okumaHatasiKur("stok_telefon_kayitlarim", 1);
    AcikTelefon t;
    OkumaDurumu *d = nullptr;
    QTRY_VERIFY((d = t->findChild<OkumaDurumu *>(QStringLiteral("kayitOkumasi"))) &&
                d->durum() == OkumaDurumu::Durum::Hata);
    // The text must be neither the one for loading nor the one for an empty list: a user must not
    // take a failed read for "nothing is waiting".
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor..."));
    QVERIFY(d->metin() != QStringLiteral("Bekleyen telefon kaydı yok."));
    QVERIFY(!t->kayitlar());
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    // Takes the faults away so that the retry succeeds. The screen itself doesn't change by this,
    // so the error is still there to be clicked.
    ortam.sifirla();
    QVERIFY((d = t->findChild<OkumaDurumu *>(QStringLiteral("kayitOkumasi"))));
    d->yenidenDugmesi()->click();
    QTRY_COMPARE(t->kartlar().size(), 2);
    // After a good read the whole status widget is gone, not just emptied.
    QVERIFY(!t->findChild<OkumaDurumu *>(QStringLiteral("kayitOkumasi")));
    QCOMPARE(t->mesaj(), QString());
  }

  void yeniKayitOnizleVeKaydet() {
    AcikTelefon t;
    QTRY_COMPARE(t->kartlar().size(), 2);
    QVERIFY(!t->cozDugmesi()->isEnabled());
    QVERIFY(!t->kaydetDugmesi()->isEnabled());
    // Blanks and line breaks count as no text, so neither button is turned on by them.
    t->metinKutusu()->setPlainText(QStringLiteral("   \n "));
    QVERIFY(!t->cozDugmesi()->isEnabled());
    QVERIFY(!t->kaydetDugmesi()->isEnabled());
    t->metinKutusu()->setPlainText(QStringLiteral("hiç"));
    t->cozDugmesi()->click();
    QTRY_COMPARE(t->onizlemeMetinleri(), QStringList{QStringLiteral("Satır çıkmadı.")});
    const QString metin = QStringLiteral(" 10,5 kilo domates geldi, 2 kasa elma eksik ");
    t->metinKutusu()->setPlainText(metin);
    // Changing the text throws the preview away at once; otherwise lines of the former text would
    // stand beside the new one.
    QVERIFY(!t->onizleme());
    t->cozDugmesi()->click();
    QTRY_VERIFY(t->onizleme());
    // Each line gives four labels: status, quantity with unit and name, an arrow, and the matched
    // item or "eşleşmedi". The quantity 10.5 is shown with a decimal comma.
    QTRY_COMPARE(
        t->onizlemeMetinleri(),
        (QStringList{QStringLiteral("Geldi"), QStringLiteral("10,5 kg domates"), QStringLiteral("→ "),
                     QStringLiteral("Domates"), QStringLiteral("Eksik"), QStringLiteral("2 kasa elma"),
                     QStringLiteral("→ "), QStringLiteral("eşleşmedi")}));
    // The text is sent just as typed, with the blanks at both ends; trimming serves only to decide
    // whether there is any text.
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("stok_telefon_onizle")).back()["govde"]["metin"]),
             metin);
    // The delay set below falls on the next request, whichever that is. Waiting until nothing is
    // under way makes sure that it meets the save.
    QVERIFY(bekleYanitlar());

    // Off until the answer: a double press records one receipt.
    const size_t okumalar = ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")).size();
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    t->kaydetDugmesi()->click();
    QVERIFY(!t->kaydetDugmesi()->isEnabled());
    // The button is disabled by now, so this click does nothing; the count of calls below proves
    // that one receipt was sent.
    t->kaydetDugmesi()->click();
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Kaydedildi; aşağıda düzenleyip işleyin."));
    QVERIFY(!t->mesajHataMi());
    const Json c = ortam.cagrilar(QStringLiteral("stok_telefon_kaydet"));
    QCOMPARE(c.size(), size_t(1));
    // The lines go as null even though a preview was made: the preview isn't sent along with the
    // text.
    QCOMPARE(
        telefonGovde(c, 0),
        QStringLiteral(R"({"f":"T1","metin":" 10,5 kilo domates geldi, 2 kasa elma eksik ","satirlar":null,)"
                       R"("satin_alma":null,"kaynak":"web"})"));
    QCOMPARE(t->metinKutusu()->toPlainText(), QString());
    QVERIFY(!t->onizleme());
    // A saved receipt brings one new read of the records, and with it a second build of the cards.
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")).size(), okumalar + 1);
    QTRY_COMPARE(t->yenidenSayaci(), 2);

    // A failed save keeps the text.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_telefon_kaydet"},
                                  {"adet", 1},
                                  {"hata", {{"message", "STOK: Metin boş olamaz"}}}});
    // No preview is needed for saving: the text alone turns the button on.
    t->metinKutusu()->setPlainText(QStringLiteral("x geldi"));
    t->kaydetDugmesi()->click();
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Metin boş olamaz"));
    QVERIFY(t->mesajHataMi());
    QCOMPARE(t->metinKutusu()->toPlainText(), QStringLiteral("x geldi"));
    QVERIFY(t->kaydetDugmesi()->isEnabled());
  }

  void satirDuzeltmeleri() {
    AcikTelefon t;
    QTRY_COMPARE(t->kartlar().size(), 2);
    KayitKarti *k = t->kart(11);
    QVERIFY(bekleYanitlar());
    // A status chosen.
    Q_EMIT k->durumSecimi(2)->activated(0);
    // Counts the answers drawn on this card. Unlike a reload of the list, a changed line keeps the
    // card itself, so k stays usable through all the steps.
    QTRY_COMPARE(k->degisimSayaci(), 1);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 0),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":2,"durum":"geldi"})"));
    // The first unit entry is the stock unit: "".
    Q_EMIT k->birimSecimi(3)->activated(0);
    QTRY_COMPARE(k->degisimSayaci(), 2);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 1),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":3,"birim":""})"));
    // A quantity left: sent once it differs; the box is made anew per answer.
    QCOMPARE(k->miktarKutusu(3)->objectName(), QStringLiteral("m2-3"));
    MiktarKutusuAyarla(k->miktarKutusu(3), QStringLiteral("2,5"));
    QTRY_COMPARE(k->degisimSayaci(), 3);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 2),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":3,"miktar":2.5})"));
    QCOMPARE(k->miktarKutusu(3)->objectName(), QStringLiteral("m3-3"));
    // The same quantity, or letters, send nothing.
    MiktarKutusuAyarla(k->miktarKutusu(1), QStringLiteral("10"));
    MiktarKutusuAyarla(k->miktarKutusu(2), QStringLiteral("iki"));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")).size(), size_t(3));
    // The row's delete button.
    k->satirSilDugmesi(2)->click();
    QTRY_COMPARE(k->degisimSayaci(), 4);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 3),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":2,"sil":true})"));
    // "+ Satır" is off until its answer: a double press adds one line.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    k->satirEkleDugmesi()->click();
    QVERIFY(!k->satirEkleDugmesi()->isEnabled());
    k->satirEkleDugmesi()->click();
    // The fifth line comes from the server's answer; the card doesn't add one of its own
    // beforehand.
    QTRY_COMPARE(k->satirSayisi(), 5);
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt"));
    QCOMPARE(c.size(), size_t(5));
    // A null "sira" asks for a new line. Its status is sent as arrived.
    QCOMPARE(telefonGovde(c, 4), QStringLiteral(R"({"f":"T1","kayit":11,"sira":null,"durum":"geldi"})"));
    QVERIFY(k->satirEkleDugmesi()->isEnabled());
    // The new line lacks both an item and a quantity, and the item is asked for first.
    QCOMPARE(k->sonucEtiketi(5)->text(), QStringLiteral("bekler: kalem seçin"));
    // A failed change shows the stock error text and changes nothing.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_telefon_satir_duzelt"},
                                  {"adet", 1},
                                  {"hata", {{"message", "STOK: Satır bulunamadı"}}}});
    // The count is taken before the failing request, to show that an error leaves the card
    // undrawn.
    const int sayac = k->degisimSayaci();
    k->satirSilDugmesi(1)->click();
    QTRY_COMPARE(t->mesaj(), QStringLiteral("Satır bulunamadı"));
    QVERIFY(t->mesajHataMi());
    QCOMPARE(k->degisimSayaci(), sayac);
    QCOMPARE(k->satirSayisi(), 5);
  }

  void kalemSecici() {
    AcikTelefon t;
    QTRY_COMPARE(t->kartlar().size(), 2);
    KayitKarti *k = t->kart(11);
    stok_telefon::KalemSec *s = k->kalemSecici(2);
    QVERIFY(bekleYanitlar());
    // Opening searches for the line's name once typing pauses.
    s->kutu()->click();
    QVERIFY(s->acik());
    // The search starts with the name read from the receipt, so a likely match needs no typing.
    QCOMPARE(s->aramaAlani()->text(), QStringLiteral("elma"));
    // Checked right after opening, before the pause of 250 ms is over: each change of the text has
    // to wait it out, so fast typing doesn't send a request per letter.
    QVERIFY(s->zamanlayici()->isActive());
    QCOMPARE(s->zamanlayici()->interval(), 250);
    QTRY_COMPARE(s->sonuclar().size(), qsizetype(2));
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_ara")), 0),
             QStringLiteral(R"({"f":"T1","q":"elma","raf":null,"azalan":false,"sayfa":0})"));
    QStringList satirlar;
    for (auto *b : s->satirlar()) satirlar << b->accessibleName();
    // Two results, then the new-item row with the searched name, then the close row. A result
    // shows its barcode only if it has one, as the second doesn't.
    QCOMPARE(satirlar, (QStringList{QStringLiteral("Elma kg · 869111"), QStringLiteral("Elma suyu lt"),
                                    QStringLiteral("+ Yeni kalem: “elma”"), QStringLiteral("Kapat")}));
    // An empty search: q null, no new-item row, at most 8 results.
    s->aramaAlani()->setText(QStringLiteral("  "));
    // The server gives nine items and a bare 5 that is no item. The picker cuts the list to eight
    // and must not stumble over the 5.
    QTRY_COMPARE(s->sonuclar().size(), qsizetype(8));
    QVERIFY(ortam.cagrilar(QStringLiteral("stok_ara")).back()["govde"]["q"].is_null());
    satirlar.clear();
    for (auto *b : s->satirlar()) satirlar << b->accessibleName();
    // Eight results and "Kapat". With blanks only there is no name from which a new item could be
    // made.
    QCOMPARE(satirlar.size(), 9);
    QCOMPARE(satirlar.last(), QStringLiteral("Kapat"));
    // "Kapat" keeps the search for the next opening.
    s->satirlar().last()->click();
    QVERIFY(!s->acik());
    s->aramaAlani()->setText(QStringLiteral("elma"));
    s->kutu()->click();
    QTRY_COMPARE(s->sonuclar().size(), qsizetype(2));
    // A found item is sent as the line's item; the answer matches it.
    s->satirlar().first()->click();
    QVERIFY(!s->acik());
    QTRY_COMPARE(k->degisimSayaci(), 1);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 0),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":2,"stok":8})"));
    // The picker outlives the answer, unlike the quantity box, so s may still be used here.
    QCOMPARE(k->kalemSecici(2), s);
    QCOMPARE(s->kutu()->text(), QStringLiteral("Elma"));
    QCOMPARE(k->rozetler(), QStringList{QStringLiteral("📱 telefondan")});

    // "Eşleşmeyi kaldır" on a matched line gives 0.
    stok_telefon::KalemSec *d = k->kalemSecici(1);
    d->kutu()->click();
    QTRY_COMPARE(d->sonuclar().size(), qsizetype(8));
    QPushButton *kaldir = nullptr;
    // Found by its name, since its position depends on how many results stand above it.
    for (auto *b : d->satirlar())
      if (b->accessibleName() == QStringLiteral("Eşleşmeyi kaldır")) kaldir = b;
    QVERIFY(kaldir);
    kaldir->click();
    QTRY_COMPARE(k->degisimSayaci(), 2);
    // 0 stands for "no item" in this call. A null wouldn't do as well, since fields that don't
    // change are simply left out of the body.
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 1),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":1,"stok":0})"));

    // A new item for a line in "koli" is made in "adet"; a failure stays open.
    stok_telefon::KalemSec *y = k->kalemSecici(3);
    y->kutu()->click();
    QCOMPARE(y->aramaAlani()->text(), QStringLiteral("süt"));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_barkodlu_kaydet"},
                                  {"adet", 1},
                                  {"hata", {{"message", "STOK: Bu ad zaten var"}}}});
    y->satirlar()[y->satirlar().size() - 3]->click();
    // The error is shown inside the picker, which stays open with its text so that the user can
    // try again.
    QTRY_COMPARE(y->hata(), QStringLiteral("Bu ad zaten var"));
    QVERIFY(y->acik());
    QTRY_VERIFY(y->hataEtiketi() && y->hataEtiketi()->isVisibleTo(y));
    QPushButton *yeni = nullptr;
    // The rows are read anew and searched by name: results may have come in since the first click,
    // and pointers or positions from before can't be relied on.
    for (auto *b : y->satirlar())
      if (b->accessibleName().startsWith(QLatin1String("+ Yeni kalem"))) yeni = b;
    QVERIFY(yeni);
    yeni->click();
    QTRY_COMPARE(k->degisimSayaci(), 3);
    const Json c = ortam.cagrilar(QStringLiteral("stok_barkodlu_kaydet"));
    // Index 1, because the failed attempt was recorded as call 0. The unit is "adet" although the
    // line says "koli", as yeniKalemBirimi decides.
    QCOMPARE(telefonGovde(c, 1),
             QStringLiteral(R"({"f":"T1","id":null,"barkod":null,"ad":"süt","birim":"adet"})"));
    // Making an item takes two calls in a row: the first answers its id, 91, and the second sets
    // that id on the line.
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_satir_duzelt")), 2),
             QStringLiteral(R"({"f":"T1","kayit":11,"sira":3,"stok":91})"));
  }

  void isleVeBagla() {
    AcikTelefon t;
    QTRY_COMPARE(t->kartlar().size(), 2);
    KayitKarti *k = t->kart(11);
    QVERIFY(bekleYanitlar());
    // Kept for two checks: processing in part must not read the list again, processing whole must
    // do so once.
    const size_t okumalar = ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")).size();
    // Off until the answer: a double press processes once; one line waits,
    // the card stays.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    k->isleDugmesi()->click();
    QVERIFY(!k->isleDugmesi()->isEnabled());
    k->isleDugmesi()->click();
    QTRY_COMPARE(t->mesaj(), QStringLiteral("3 satır işlendi, 1 satır bekliyor (kırmızılar)."));
    QVERIFY(!t->mesajHataMi());
    QCOMPARE(ortam.cagrilar(QStringLiteral("stok_telefon_isle")).size(), size_t(1));
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_isle")), 0),
             QStringLiteral(R"({"f":"T1","kayit":11})"));
    // The very same card: the record in the answer is drawn into it, without building the list
    // again.
    QCOMPARE(t->kart(11), k);
    QCOMPARE(k->sonucEtiketi(1)->text(), QStringLiteral("✓ işlendi (+10 kg)"));
    QCOMPARE(k->sonucEtiketi(3)->text(), QStringLiteral("bekler: miktar yazın"));
    QVERIFY(k->isleDugmesi()->isEnabled());
    QVERIFY(bekleYanitlar());
    // Compared after all answers have come, so a read sent late would show up here.
    QCOMPARE(ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")).size(), okumalar);

    // Linking another order takes the answered record.
    KayitKarti *e = t->kart(12);
    // On this card entry 1 is order 6. Order 5 is no longer merely sent and isn't linked to record
    // 12, so it is offered only on card 11.
    Q_EMIT e->siparisSecimi()->activated(1);
    // The id is read from the record the card now holds, which was replaced by the server's
    // answer, not from the choice in the box.
    QTRY_COMPARE(json::tamSayi(json::uye(json::uye(e->kayit(), "satinAlma"), "id")), 6);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_kaydi_bagla")), 0),
             QStringLiteral(R"({"f":"T1","kayit":12,"satin_alma":6})"));
    QCOMPARE(e->siparisSecimi()->currentIndex(), 1);
    QVERIFY(e->isleDugmesi()->isVisibleTo(e));

    // Processing that leaves nothing waiting reloads the list.
    e->isleDugmesi()->click();
    // The reload builds new cards, so k and e must not be touched after this.
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_telefon_kayitlarim")).size(), okumalar + 1);
    QTRY_COMPARE(t->yenidenSayaci(), 2);
    // The message outlasts the reload that follows the processing; the user would otherwise miss
    // it.
    QCOMPARE(t->mesaj(),
             QStringLiteral(
                 "1 satır işlendi. Satın alma siparişinin hepsi geldi: teslim alındı, tedarikçiye gider "
                 "yazıldı."));
  }

  void yenidenCozVeSil() {
    AcikTelefon t;
    QTRY_COMPARE(t->kartlar().size(), 2);
    KayitKarti *k = t->kart(12);
    QCOMPARE(k->metinEtiketi()->text(), QStringLiteral("“ekmek geldi”"));
    k->duzeltBaglantisi()->click();
    QVERIFY(k->duzenleniyor());
    QCOMPARE(k->metinKutusu()->toPlainText(), QStringLiteral("ekmek geldi"));
    k->metinKutusu()->setPlainText(QStringLiteral("yanlış"));
    // Cancelling ends the editing and puts the record's text back into the box, so the next
    // opening doesn't start from the discarded words.
    k->vazgecBaglantisi()->click();
    QVERIFY(!k->duzenleniyor());
    QCOMPARE(k->metinKutusu()->toPlainText(), QStringLiteral("ekmek geldi"));
    k->duzeltBaglantisi()->click();
    k->metinKutusu()->setPlainText(QStringLiteral("ekmek ve simit geldi"));
    k->yenidenCozDugmesi()->click();
    // The editor closes only when the answer has come, hence the wait.
    QTRY_VERIFY(!k->duzenleniyor());
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_yeniden_coz")), 0),
             QStringLiteral(R"({"f":"T1","kayit":12,"metin":"ekmek ve simit geldi"})"));
    QCOMPARE(k->satirSayisi(), 2);
    // Reading the text anew counts as one change on the same card, however many lines it alters.
    QCOMPARE(k->degisimSayaci(), 1);
    QCOMPARE(k->metinEtiketi()->text(), QStringLiteral("“ekmek ve simit geldi”"));
    QCOMPARE(k->rozetler().last(), QStringLiteral("1 satır eşleşmedi"));

    // Deleting is asked first; "Vazgeç" sends nothing.
    {
      // Set up before the click because the question opens in answer to it. The block ends its
      // life before a second watcher for the same dialog is made.
      const auto bekci = diyalogda(QStringLiteral("onayIste"), [](QDialog *s) { s->reject(); });
      k->silDugmesi()->click();
      QTRY_VERIFY(bekci->yapildi());
    }
    // Lets a request that was sent in spite of the refusal arrive before the empty record of calls
    // is taken as proof.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("stok_telefon_kaydi_sil")).empty());
    QString soru;
    {
      const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *s) {
        // The texts of all labels are joined, so the check doesn't depend on which label of the
        // dialog holds the question.
        for (auto *l : s->findChildren<QLabel *>()) soru += l->text();
        s->findChild<QPushButton *>(QStringLiteral("evet"))->click();
      });
      k->silDugmesi()->click();
      QTRY_VERIFY(bekci->yapildi());
    }
    QVERIFY(
        soru.contains(QStringLiteral("Bu telefon kaydı silinsin mi? (Stoğa geçmiş satırlar geri alınmaz.)")));
    // A deletion brings a new read and a second build, so k is no longer valid from here on.
    QTRY_COMPARE(t->yenidenSayaci(), 2);
    QCOMPARE(telefonGovde(ortam.cagrilar(QStringLiteral("stok_telefon_kaydi_sil")), 0),
             QStringLiteral(R"({"f":"T1","kayit":12})"));
  }

 private:
  // Types into a quantity box and leaves it with Enter.
  static void MiktarKutusuAyarla(stok_telefon::MiktarKutusu *m, const QString &metin) {
    // The box hands its value over only when it has had the focus, and for that its window must be
    // active. A check that fails in here leaves only this helper: the calling test is marked as
    // failed but goes on.
    m->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m->window()));
    m->setFocus();
    QTRY_VERIFY(m->hasFocus());
    m->setText(metin);
    // The answer to the change may replace the box, so callers fetch it again from the card
    // instead of using m afterwards.
    QTest::keyClick(m, Qt::Key_Return);
  }
};

QTEST_MAIN(TstStokTelefon)
#include "tst_stok_telefon.moc"
