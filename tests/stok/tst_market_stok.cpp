// The shelf stock against the stand-in, tried as a shop's owner would: a
// search whose older answer comes last, "Daha fazla göster" at 50, goods
// received in cases with the buttons off while the call runs, shelves, the
// form for a new and an edited item; beside them the value helpers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "stok/depo_terminalleri.h"
#include "stok/market_stok.h"
#include "stok/stok_arka.h"

using namespace destek;

namespace {

// The quantity equals the id, so urun(7, ...) is an item with 7 in stock, and the barcode is an
// explicit null rather than a missing key.
Json urun(int id, const QString &ad) {
  return Json{{"id", id}, {"ad", json::ss(ad)}, {"birim", "adet"}, {"miktar", id}, {"barkod", nullptr}};
}

// Ids run from bas to bas + adet - 1, while toplam is passed separately and not derived from the
// rows. That allows sayfa(51, 0, 50): an empty page that still reports a total of 50. The fixed
// azalan of 3 is where the summary "50 ürün · 3 azalan" comes from.
Json sayfa(int bas, int adet, int toplam) {
  Json l = Json::array();
  for (int i = bas; i < bas + adet; ++i) l.push_back(urun(i, QStringLiteral("Ürün %1").arg(i)));
  return Json{{"toplam", toplam}, {"azalan", 3}, {"kalemler", l}};
}

// Builds the answers by procedure name. An entry under "rpc" is either one fixed answer or a list
// of cases, where "arguman" names the arguments a case is for and the case without it serves the
// other calls. The answers are canned: nothing is computed from what a test sends, so an expected
// text such as "36 adet" has to match the numbers written here.
Json marketSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "raflarim": {"cevap": [{"id": 7, "ad": "Raf 1", "reyon": "İçecek", "kalem": 12}, {"id": 8, "ad": "Kasa önü"}]},
      "stok_islem": {"cevap": {"id": 2, "ad": "Süt 1 L", "birim": "adet", "miktar": 36, "koliIci": 12,
                               "raf": "Raf 1", "reyon": "İçecek", "rafId": 7, "azaldi": false}},
      "stok_barkodlu_kaydet": {"cevap": {"id": 77}},
      "el_terminallerim": {"cevap": [{"id": 1, "ad": "Garson 1", "tur": "garson", "anahtar": "g1"},
                                     {"id": 2, "ad": "Depo 1", "tur": "depo", "anahtar": "d1", "sonGorulme": 0},
                                     {"id": 3, "ad": "Eski"}]},
      "depo_terminali_ekle": {"cevap": [{"id": 2, "ad": "Depo 1", "tur": "depo", "anahtar": "d1"},
                                        {"id": 4, "ad": " Depo 2 ", "tur": "depo", "anahtar": "k-4"}]},
      "el_terminali_sil": {"cevap": [{"id": 4, "ad": " Depo 2 ", "tur": "depo", "anahtar": "k-4"}]}}})");
  // The two "süt" items differ on purpose. Item 2 has category, barcode, critical level, case size
  // and price. Item 3 lacks them and carries the unit "kutu" and the shelf id "x", which the row,
  // case box and form tests use for their fallbacks.
  Json ara = Json::array();
  ara.push_back(
      Json{{"arguman", {{"q", "süt"}}},
           {"cevap",
            {{"toplam", 2},
             {"azalan", 1},
             {"kalemler",
              j(R"([{"id": 2, "ad": "Süt 1 L", "kategori": "Süt", "barkod": "8690000000012", "birim": "adet",
                               "miktar": 12, "kritik": 6, "azaldi": true, "koliIci": 12, "satisFiyati": 32.5},
                              {"id": 3, "ad": "Süt 500 ml", "birim": "kutu", "miktar": 4, "rafId": "x"}])")}}}});
  // One row only, against two for "süt", so the row count alone tells which of the two searches
  // the list is showing.
  ara.push_back(Json{{"arguman", {{"q", "su"}}}, {"cevap", sayfa(900, 1, 1)}});
  ara.push_back(Json{{"arguman", {{"sayfa", 1}}}, {"cevap", sayfa(51, 0, 50)}});
  ara.push_back(Json{{"cevap", sayfa(1, 50, 50)}});
  s["rpc"]["stok_ara"] = ara;
  // Three outcomes of a barcode lookup: an item the business already has ("kalem"), a product only
  // the catalogue knows ("katalog"), and null for any other code.
  s["rpc"]["barkod_bilgisi"] = j(R"([
    {"arguman": {"barkod": "8690000000012"}, "cevap": {"kalem": {"id": 2, "ad": "Süt 1 L", "birim": "adet",
                                                                  "barkod": "8690000000012", "miktar": 12}}},
    {"arguman": {"barkod": "8691234567890"}, "cevap": {"katalog": {"ad": "Ayran 1 L", "birim": "lt",
                                                                    "kategori": "İçecek"}}},
    {"cevap": null}])");
  return s;
}

// The text of a QR image, read by zbarimg from a copy on white with a quiet
// zone around it.
QString qrOku(const QImage &resim) {
  // The 80 extra pixels are 40 on each side, so a 208 pixel code is drawn into a 288 pixel square.
  QImage beyaz(resim.width() + 80, resim.height() + 80, QImage::Format_RGB32);
  beyaz.fill(Qt::white);
  QPainter p(&beyaz);
  p.drawImage(40, 40, resim);
  p.end();
  // The directory and the image in it are deleted when d goes out of scope, so the reader has to
  // finish before this function returns.
  QTemporaryDir d;
  const QString yol = d.filePath(QStringLiteral("qr.png"));
  if (!beyaz.save(yol)) return {};
  QProcess z;
  z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), yol});
  // False covers a reader that could not be started as well as one still running after 20 seconds.
  // Both give an empty string, so the caller's comparison fails instead of hanging. trimmed()
  // drops the line end that follows the decoded text.
  if (!z.waitForFinished(20000)) return {};
  return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
}

// Gives the body of the i-th recorded call, counted from 0, as text. Tests compare the whole
// string, so the order of the keys, the nulls for unset fields and the absence of extra fields are
// all checked together.
QString marketGovde(const Json &c, size_t i) { return yazi(c.at(i)["govde"]); }

// The row's failure for one procedure only: a server error, or the
// connection dropped on its next call.
void marketHataKur(OturumluOrtam &o, const char *yordam) {
  // QFETCH reads the current data row, so this helper works only in a test whose _data function
  // adds a bool column "kopma"; here okumaHatasiSatirlari() fills the rows. It has to run before
  // the widget is built, because the first read is the one that must fail.
  QFETCH(bool, kopma);
  if (kopma)
    o.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
  else
    o.okumaHatasiKur(yordam, 1);
}

}  // namespace

// One signed-in environment serves the whole class: it is set up once, then prepared and closed
// around each test and each data row. A test builds its own widget on the stack, drives it through
// its accessors and waits with QTRY_ macros, since answers arrive through the event loop.
// Afterwards it compares the recorded calls with what the widget shows.
class TstMarketStok : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() {
    // A code nobody here knows would be looked up outside: never the internet.
    for (const char *ad :
         {"VELNORA_ACIK_GIDA_ADRESI", "VELNORA_ACIK_KOZMETIK_ADRESI", "VELNORA_ACIK_URUN_ADRESI"})
      qputenv(ad, "http://127.0.0.1:9");
    // The address has to match the user entry in marketSenaryosu(), which is the only account the
    // scenario defines.
    ortam.kur(marketSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  // Tests read recorded calls from index 0 and replace canned answers with cevapAyarla(), so each
  // one depends on starting from a fresh state here.
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void degerler() {
    // An absent number prints as nothing, not as 0.
    QCOMPARE(stok_market::sayi(std::nullopt), QString());
    QCOMPARE(stok_market::sayi(1234.5), QStringLiteral("1.234,5"));
    // The quantity arrives as a JSON string here: "2.25" is still read as a number and then
    // printed with a decimal comma.
    QCOMPARE(stok_market::sayi(stok_arka::marketKalemi(j(R"({"miktar": "2.25"})")).miktar),
             QStringLiteral("2,25"));
    // Typed numbers go the other way: surrounding blanks are dropped and the comma becomes the
    // decimal point, so " 2,5 " gives 2.5. Empty or non-numeric text gives JSON null, which the
    // form sends for a field left blank.
    QCOMPARE(stok_arka::yazilanSayi(QStringLiteral(" 2,5 ")), Json(2.5));
    QCOMPARE(stok_arka::yazilanSayi(QStringLiteral("")), Json());
    QCOMPARE(stok_arka::yazilanSayi(QStringLiteral("abc")), Json());
    // Three elements give two shelves: the bare 5 is no object and is skipped, while an entry
    // without id, reyon or kalem is kept. Without a reyon the label is the name alone, with no
    // separator.
    const QList<stok_arka::MarketRafi> raflar = stok_arka::marketRaflari(
        j(R"([{"id": 7, "ad": "Raf 1", "reyon": "İçecek", "kalem": 3}, 5, {"ad": "Kasa önü"}])"));
    QCOMPARE(raflar.size(), 2);
    QCOMPARE(stok_market::rafAdi(raflar[0]), QStringLiteral("İçecek · Raf 1"));
    QCOMPARE(stok_market::rafAdi(raflar[1]), QStringLiteral("Kasa önü"));
    const stok_arka::MarketKalemi k =
        stok_arka::marketKalemi(j(R"({"ad": "Süt", "miktar": 36, "birim": "adet", "raf": "Raf 1"})"));
    // The operation picks the wording: "giris" reports the new stock with its unit, "raf" reports
    // the shelf and leaves the quantity out.
    QCOMPARE(stok_market::islemMesaji(k, QStringLiteral("giris")), QStringLiteral("Süt: stok 36 adet"));
    QCOMPARE(stok_market::islemMesaji(k, QStringLiteral("raf")), QStringLiteral("Süt → Raf 1"));
  }

  // The calls to stok_ara are counted through the whole test: index 0 is the first load, 1 the
  // next page, 2 the shelf filter and 3 the running-low box. An extra load anywhere would shift
  // the later indexes.
  void sayfalarVeDahaFazla() {
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    QTRY_COMPARE(m.kalemler().size(), qsizetype(50));
    QCOMPARE(m.ozetEtiketi()->text(), QStringLiteral("50 ürün · 3 azalan"));
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("stok_ara")), 0),
             QStringLiteral(R"({"f":"M1","q":null,"raf":null,"azalan":false,"sayfa":0})"));
    QTRY_COMPARE(m.raflar().size(), qsizetype(2));
    QVERIFY(!m.rafNotu()->isVisibleTo(&m));
    // Index 1 is the first shelf, so one entry stands ahead of the shelves in this box. The second
    // shelf has no "kalem" in the scenario and is counted as 0.
    QCOMPARE(m.rafFiltresi()->itemText(1), QStringLiteral("İçecek · Raf 1 (12)"));
    QCOMPARE(m.rafFiltresi()->itemText(2), QStringLiteral("Kasa önü (0)"));
    QVERIFY(m.dahaDugmesi()->isVisibleTo(&m));
    m.dahaDugmesi()->click();
    QTRY_COMPARE(m.sonSayfa(), 1);
    // The next page came back empty: still 50, the button stays.
    QCOMPARE(m.kalemler().size(), qsizetype(50));
    QVERIFY(m.dahaDugmesi()->isVisibleTo(&m));
    QCOMPARE(m.satirlar().size(), 50);
    // The shelf filter and the running-low box load page 0 at once.
    m.rafFiltresi()->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so the
    // test has to emit it itself. The form's boxes below need the same pair of calls.
    Q_EMIT m.rafFiltresi()->activated(1);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_ara")).size(), size_t(3));
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("stok_ara")), 2),
             QStringLiteral(R"({"f":"M1","q":null,"raf":7,"azalan":false,"sayfa":0})"));
    // The filters add up: the body now carries shelf 7 together with azalan true, and the page is
    // 0 again.
    m.azalanKutusu()->setChecked(true);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_ara")).size(), size_t(4));
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("stok_ara")), 3),
             QStringLiteral(R"({"f":"M1","q":null,"raf":7,"azalan":true,"sayfa":0})"));
    m.aktarDugmesi()->click();
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);
    // "📦 Depo terminali" opens the terminals of this business.
    m.terminalDugmesi()->click();
    DepoTerminalleri *d = nullptr;
    // The pointer is assigned inside the condition, so each retry looks the dialog up again until
    // it exists and is visible. After reject() the wait is for it to vanish from the children,
    // which shows that closed dialogs do not pile up under the widget.
    QTRY_VERIFY((d = m.findChild<DepoTerminalleri *>()) && d->isVisible());
    QTRY_VERIFY(d->terminaller());
    d->reject();
    QTRY_VERIFY(!m.findChild<DepoTerminalleri *>());
  }

  void eskiAramaSonGelir() {
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    QTRY_COMPARE(m.kalemler().size(), qsizetype(50));
    // The delay set next hits whichever call comes first, as it names no procedure. Any call still
    // open from the start has to finish here, so that the delay falls on the search.
    QVERIFY(bekleYanitlar());
    // The first search is held back; the second one answers first.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    m.aramaAlani()->setText(QStringLiteral("su"));
    QVERIFY(m.aramaZamanlayici()->isActive());
    QCOMPARE(m.aramaZamanlayici()->interval(), 300);
    // The 300 ms timer has to run out before the second text is typed. Otherwise the "su" search
    // might never be sent and there would be no late answer to ignore.
    QTRY_VERIFY(!m.aramaZamanlayici()->isActive());
    m.aramaAlani()->setText(QStringLiteral("süt"));
    QTRY_COMPARE(m.kalemler().size(), qsizetype(2));
    // Waits for the answer held back for 1500 ms. Without this the checks below would run before
    // the late answer arrived and would prove nothing.
    QVERIFY(bekleYanitlar());
    // The older answer arrived last and changed nothing.
    QCOMPARE(m.kalemler().size(), qsizetype(2));
    QCOMPARE(m.kalemler()[0].ad, QStringLiteral("Süt 1 L"));
    const Json c = ortam.cagrilar(QStringLiteral("stok_ara"));
    QCOMPARE(json::metin(c[c.size() - 1]["govde"]["q"]), QStringLiteral("süt"));
    // Two rows hide the button, while a full page of 50 keeps it even when the reported total is
    // also 50, as sayfalarVeDahaFazla() shows.
    QVERIFY(!m.dahaDugmesi()->isVisibleTo(&m));
    // Rows: monospace barcode, shelf, stock in red while running low.
    const QStringList satir = m.satir(2)->metinler();
    QCOMPARE(satir,
             (QStringList{QStringLiteral("Süt 1 L"), QStringLiteral("Süt"), QStringLiteral("8690000000012"),
                          QStringLiteral("—"), QStringLiteral("12 adet"), QStringLiteral("32,5 TL")}));
    QCOMPARE(ogeler::rolu(m.satir(2)->stokEtiketi()), QString(tema::rolAdi(ogeler::Rol::hata)));
    // satir() takes the item id, not the position. Item 3 has neither barcode nor price, and both
    // columns show a dash instead of an empty cell.
    QCOMPARE(m.satir(3)->metinler()[2], QStringLiteral("—"));
    QCOMPARE(m.satir(3)->metinler()[5], QStringLiteral("—"));
  }

  void malKabulKoliyle() {
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    m.aramaAlani()->setText(QStringLiteral("süt"));
    QTRY_COMPARE(m.kalemler().size(), qsizetype(2));
    // The shelves come from a separate call, so the box used further down for placing the item has
    // to be filled before it is activated.
    QTRY_COMPARE(m.raflar().size(), qsizetype(2));
    QTest::mouseClick(m.satir(2), Qt::LeftButton);
    QVERIFY(m.secili());
    QVERIFY(m.satir(2)->secili());
    QCOMPARE(m.seciliStokEtiketi()->text(), QStringLiteral("stok 12 adet · kritik 6"));
    QVERIFY(m.koliKutusu()->isVisibleTo(&m));
    QCOMPARE(m.koliKutusu()->text(), QStringLiteral("koli (12)"));
    QPushButton *kabul = m.islemDugmesi(QStringLiteral("giris"));
    QVERIFY(!kabul->isEnabled());
    m.miktarAlani()->setText(QStringLiteral("3"));
    m.koliKutusu()->setChecked(true);
    QVERIFY(kabul->isEnabled());
    // Off while the call runs: a double press receives the goods once.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    kabul->click();
    QVERIFY(!kabul->isEnabled());
    QVERIFY(!m.rafaYerlestir()->isEnabled());
    // click() does nothing on a disabled button, so the single recorded call below proves that the
    // button was off while the answer was pending.
    kabul->click();
    QTRY_COMPARE(m.mesaj(), QStringLiteral("Süt 1 L: stok 36 adet"));
    const Json c = ortam.cagrilar(QStringLiteral("stok_islem"));
    QCOMPARE(c.size(), size_t(1));
    // The quantity goes out as typed, 3 with koli true, and is not multiplied by the case size of
    // 12 on this side. The new stock of 36 is taken from the answer.
    QCOMPARE(marketGovde(c, 0),
             QStringLiteral(R"({"f":"M1","kalem":2,"tur":"giris","miktar":3,"koli":true,"raf":null})"));
    QCOMPARE(m.miktarAlani()->text(), QString());
    QVERIFY(!m.koliKutusu()->isChecked());
    // The search answer still says 12 and names no shelf, so these two values can only have come
    // from the operation's answer being written into the shown row.
    QCOMPARE(m.satir(2)->metinler()[4], QStringLiteral("36 adet"));
    QCOMPARE(m.satir(2)->metinler()[3], QStringLiteral("İçecek · Raf 1"));
    // Onto a shelf without a quantity.
    QTRY_VERIFY(m.rafaYerlestir()->isEnabled());
    Q_EMIT m.rafaYerlestir()->activated(1);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("stok_islem")).size(), size_t(2));
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("stok_islem")), 1),
             QStringLiteral(R"({"f":"M1","kalem":2,"tur":"raf","miktar":null,"koli":false,"raf":8})"));
    // Shelf 8 was asked for, but the canned answer names "Raf 1": the message is built from the
    // answer, not from the entry chosen in the box.
    QTRY_COMPARE(m.mesaj(), QStringLiteral("Süt 1 L → Raf 1"));
    // Another item switches the case flag off and hides it.
    QTest::mouseClick(m.satir(3), Qt::LeftButton);
    // Item 3 has no case size, so there is nothing a case could be counted in.
    QVERIFY(!m.koliKutusu()->isVisibleTo(&m));
    m.kapatDugmesi()->click();
    QVERIFY(!m.secili());
  }

  void form() {
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    m.aramaAlani()->setText(QStringLiteral("süt"));
    QTRY_COMPARE(m.kalemler().size(), qsizetype(2));
    QTRY_COMPARE(m.raflar().size(), qsizetype(2));
    m.ekleDugmesi()->click();
    QVERIFY(m.formAcik());
    QCOMPARE(m.formBasligi()->text(), QStringLiteral("Yeni ürün"));
    QVERIFY(m.formAlani(QStringLiteral("baslangic"))->isVisibleTo(&m));
    QVERIFY(!m.formKaydet()->isEnabled());
    // A name of blanks alone does not enable saving, although the field is not empty.
    m.formAlani(QStringLiteral("ad"))->setText(QStringLiteral("   "));
    QVERIFY(!m.formKaydet()->isEnabled());
    m.formAlani(QStringLiteral("ad"))->setText(QStringLiteral(" Ayran 200 ml "));
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral(" 8690000000099 "));
    m.formAlani(QStringLiteral("koli"))->setText(QStringLiteral("24"));
    m.formAlani(QStringLiteral("satis"))->setText(QStringLiteral("12,5"));
    m.formAlani(QStringLiteral("baslangic"))->setText(QStringLiteral("48"));
    m.formRafi()->setCurrentIndex(1);
    Q_EMIT m.formRafi()->activated(1);
    m.formBirimi()->setCurrentIndex(1);
    Q_EMIT m.formBirimi()->activated(1);
    m.formKaydet()->click();
    QVERIFY(!m.formKaydet()->isEnabled());
    QTRY_COMPARE(m.mesaj(), QStringLiteral("Ürün eklendi."));
    QVERIFY(!m.formAcik());
    // The name keeps its blanks while the barcode is trimmed, "12,5" becomes the number 12.5, and
    // fields left empty go out as null. Index 1 of the two boxes gives shelf 7 and the unit
    // "paket".
    QCOMPARE(
        marketGovde(ortam.cagrilar(QStringLiteral("stok_barkodlu_kaydet")), 0),
        QStringLiteral(
            R"({"f":"M1","id":null,"barkod":"8690000000099","ad":" Ayran 200 ml ","birim":"paket","kritik":null,"kategori":null,"raf":7,"koli_ici":24,"alis_fiyati":null,"satis_fiyati":12.5,"baslangic":48})"));

    // Editing: a unit outside the seven opens as "adet", a shelf id that is
    // no number as "Raf yok"; the opening stock is not offered.
    QTest::mouseClick(m.satir(3), Qt::LeftButton);
    m.duzenleDugmesi()->click();
    QCOMPARE(m.formBasligi()->text(), QStringLiteral("Ürünü düzenle"));
    QCOMPARE(m.formBirimi()->currentText(), QStringLiteral("adet"));
    QCOMPARE(m.formRafi()->currentText(), QStringLiteral("Raf yok"));
    QCOMPARE(m.formAlani(QStringLiteral("kritik"))->text(), QString());
    QVERIFY(!m.formAlani(QStringLiteral("baslangic"))->isVisibleTo(&m));
    m.formKaydet()->click();
    QTRY_COMPARE(m.mesaj(), QStringLiteral("Ürün güncellendi."));
    const Json c = ortam.cagrilar(QStringLiteral("stok_barkodlu_kaydet"));
    // The id tells an edit from a new item: 3 here, null in the first save. The opening stock is
    // sent as null, so an edit carries no quantity.
    QCOMPARE(json::tamSayi(c[1]["govde"]["id"]), 3);
    QVERIFY(c[1]["govde"]["baslangic"].is_null());

    // A failed save keeps the form with what was typed.
    QTest::mouseClick(m.satir(2), Qt::LeftButton);
    m.duzenleDugmesi()->click();
    QCOMPARE(m.formAlani(QStringLiteral("kritik"))->text(), QStringLiteral("6"));
    QCOMPARE(m.formAlani(QStringLiteral("koli"))->text(), QStringLiteral("12"));
    // Replaces the answer only now, because the two saves above needed the successful one. The
    // "STOK: " prefix of the server's message is cut before it is shown.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "stok_barkodlu_kaydet"},
                                  {"hata", {{"message", "STOK: Bu barkod başka üründe"}}}});
    m.formKaydet()->click();
    QTRY_COMPARE(m.hata(), QStringLiteral("Bu barkod başka üründe"));
    QVERIFY(m.formAcik());
    QVERIFY(m.formKaydet()->isEnabled());
    m.formVazgec()->click();
    QVERIFY(!m.formAcik());
  }

  // An empty expected unit means that none was recognised. Case and the blank before the unit do
  // not matter, centilitres map to "ml", and a count such as "12 adet" gives no unit.
  void birimler_data() {
    QTest::addColumn<QString>("miktar");
    QTest::addColumn<QString>("birim");
    QTest::newRow("1,5 L") << "1,5 L"
                           << "lt";
    QTest::newRow("330ml") << "330ml"
                           << "ml";
    QTest::newRow("33 cl") << "33 cl"
                           << "ml";
    QTest::newRow("500 G") << "500 G"
                           << "gr";
    QTest::newRow("1kg") << "1kg"
                         << "kg";
    QTest::newRow("12 adet") << "12 adet"
                             << "";
    QTest::newRow("bos") << ""
                         << "";
  }
  void birimler() {
    QFETCH(QString, miktar);
    QFETCH(QString, birim);
    QCOMPARE(stok_arka::birimBul(miktar).value_or(QString()), birim);
  }

  void oneriler() {
    // The brand is already part of the name, so it is not put in front a second time; only the
    // amount is added.
    QCOMPARE(
        stok_arka::onerilenAd(QStringLiteral("Pınar Süt"), QStringLiteral("Pınar"), QStringLiteral("1 L")),
        QStringLiteral("Pınar Süt 1 L"));
    // Of several brands separated by commas only the first is used, with its blanks removed, and a
    // missing amount adds nothing.
    QCOMPARE(stok_arka::onerilenAd(QStringLiteral("Ayran"), QStringLiteral(" Sütaş , Yörsan"), std::nullopt),
             QStringLiteral("Sütaş Ayran"));
    // Brand, name and amount together would be 2 + 60 + 5 = 67 characters, so this checks the
    // limit of 60.
    QCOMPARE(stok_arka::onerilenAd(QString(60, QLatin1Char('a')), QStringLiteral("B"), QStringLiteral("1 kg"))
                 .size(),
             60);
    // The last entry of the comma list wins and its language prefix is cut: "en:mineral-waters"
    // becomes "mineral-waters". Text with neither comma nor prefix comes back unchanged.
    QCOMPARE(stok_arka::onerilenKategori(QStringLiteral("Beverages,en:mineral-waters")).value_or(QString()),
             QStringLiteral("mineral-waters"));
    QCOMPARE(stok_arka::onerilenKategori(QStringLiteral("Süt ürünleri")).value_or(QString()),
             QStringLiteral("Süt ürünleri"));
    QVERIFY(!stok_arka::onerilenKategori(QString()));
    QCOMPARE(stok_market::barkodRakamlari(QStringLiteral("12 34-5678")), QStringLiteral("12345678"));
  }

  void barkodlaUrunEkle() {
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    QTRY_VERIFY(m.cevap());
    QVERIFY(bekleYanitlar());
    // A barcode the business keeps switches the form to that item.
    m.ekleDugmesi()->click();
    // Twelve digits already count as a code and are looked up, but nobody knows this one. The
    // thirteenth digit completes the barcode of item 2, and that answer turns the new-item form
    // into an edit of it.
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("869000000001"));
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("8690000000012"));
    QTRY_COMPARE(m.duzenlenen(), std::optional<qint64>(2));
    QCOMPARE(m.formBasligi()->text(), QStringLiteral("Ürünü düzenle"));
    QCOMPARE(m.formAlani(QStringLiteral("ad"))->text(), QStringLiteral("Süt 1 L"));
    QVERIFY(bekleYanitlar());
    // Editing asks nothing; seven digits ask nothing.
    const int sorgu = m.barkodSorgusu();
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("8691234567890"));
    m.formVazgec()->click();
    m.ekleDugmesi()->click();
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("12 34-567"));
    QCOMPARE(m.barkodSorgusu(), sorgu);
    // One only the catalogue knows fills the empty fields.
    m.formAlani(QStringLiteral("ad"))->setText(QStringLiteral("Kendi adım"));
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("869 1234-567890"));
    QTRY_COMPARE(m.formAlani(QStringLiteral("kategori"))->text(), QStringLiteral("İçecek"));
    QCOMPARE(m.formAlani(QStringLiteral("ad"))->text(), QStringLiteral("Kendi adım"));
    QCOMPARE(m.formBirimi()->currentText(), QStringLiteral("lt"));
    QVERIFY(!m.duzenlenen());
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("barkod_bilgisi")).back()["govde"]["barkod"]),
             QStringLiteral("8691234567890"));
    QVERIFY(bekleYanitlar());

    // A scanner's earlier code answered late no longer switches the form.
    m.formVazgec()->click();
    m.ekleDugmesi()->click();
    // Holds back the lookup of item 2 for 800 ms while the longer code, which gets null, overtakes
    // it. The wait above makes sure that no other call uses up the delay.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 800}, {"adet", 1}});
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("8690000000012"));
    m.formAlani(QStringLiteral("barkod"))->setText(QStringLiteral("86900000000123"));
    // Five lookups are two at the start, one for the catalogue product and two here. Both must
    // have been sent before waiting for the answers means anything.
    QTRY_VERIFY(ortam.cagrilar(QStringLiteral("barkod_bilgisi")).size() >= 5);
    QVERIFY(bekleYanitlar());
    QVERIFY(!m.duzenlenen());
    QCOMPARE(m.formBasligi()->text(), QStringLiteral("Yeni ürün"));
  }

  // A failed first read shows its text with "Yeniden dene" in place of the
  // rows, never "Yükleniyor…" nor the empty text; pressed, the rows come.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    marketHataKur(ortam, "stok_ara");
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    OkumaDurumu *d = m.okumaDurumu();
    QTRY_COMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!d->metin().startsWith(QStringLiteral("Ürün yok.")));
    QVERIFY(d->isVisibleTo(&m));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    // The failure is said once, not again on the error line.
    QCOMPARE(m.hata(), QString());
    QVERIFY(!m.cevap());
    // Clears the fault set up at the start, so the retry gets the scenario's normal page of 50.
    ortam.sifirla();
    QVERIFY((d = m.okumaDurumu()));
    d->yenidenDugmesi()->click();
    QTRY_COMPARE(m.kalemler().size(), qsizetype(50));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(!d->isVisibleTo(&m));
    QCOMPARE(m.satirlar().size(), 50);
  }

  // A page that cannot be read is a failed load, never "Ürün yok.": before
  // the first answer the list's read state says so, after it the rows shown
  // stay under the error line.
  void bozukSayfa_data() {
    QTest::addColumn<QString>("cevap");
    QTest::newRow("metin") << R"("tamam")";
    QTest::newRow("liste") << R"([{"id": 1, "ad": "Süt", "miktar": 3}])";
    QTest::newRow("kalemler metin") << R"({"toplam": 1, "azalan": 0, "kalemler": "Süt"})";
  }
  // The column holds JSON source, so the row "metin" is a JSON string and not bare text. The first
  // half breaks each search before anything was loaded; the second half breaks only the search for
  // "bozuk", so a good page is on screen when the failure comes.
  void bozukSayfa() {
    QFETCH(QString, cevap);
    const Json bozuk = j(qPrintable(cevap));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_ara"}, {"cevap", bozuk}});
    {
      // The inner block destroys this widget before the answers are reset, so it cannot take part
      // in the second half.
      MarketStok m(QStringLiteral("M1"));
      m.resize(1200, 900);
      m.show();
      OkumaDurumu *d = m.okumaDurumu();
      QTRY_COMPARE(d->durum(), OkumaDurumu::Durum::Hata);
      QCOMPARE(d->metin(), QStringLiteral("Ürün listesi okunamadı."));
      QVERIFY(!m.cevap());
    }
    ortam.sifirla();
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "stok_ara"}, {"arguman", {{"q", "bozuk"}}}, {"cevap", bozuk}});
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    QTRY_COMPARE(m.kalemler().size(), qsizetype(50));
    m.aramaAlani()->setText(QStringLiteral("bozuk"));
    QTRY_COMPARE(m.hata(), QStringLiteral("Ürün listesi okunamadı."));
    QCOMPARE(m.kalemler().size(), qsizetype(50));
    QCOMPARE(m.satirlar().size(), 50);
    QCOMPARE(m.ozetEtiketi()->text(), QStringLiteral("50 ürün · 3 azalan"));
    QCOMPARE(m.okumaDurumu()->durum(), OkumaDurumu::Durum::Icerik);
  }

  // An operation whose answer is no item says so and keeps the item as it
  // was shown, instead of a nameless item with no stock.
  void bozukIslemCevabi() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_islem"}, {"cevap", "tamam"}});
    MarketStok m(QStringLiteral("M1"));
    m.resize(1200, 900);
    m.show();
    m.aramaAlani()->setText(QStringLiteral("süt"));
    QTRY_COMPARE(m.kalemler().size(), qsizetype(2));
    QTest::mouseClick(m.satir(2), Qt::LeftButton);
    m.miktarAlani()->setText(QStringLiteral("3"));
    m.islemDugmesi(QStringLiteral("giris"))->click();
    QTRY_COMPARE(m.hata(), QStringLiteral("Stok işleminin cevabı okunamadı."));
    QCOMPARE(m.mesaj(), QString());
    QVERIFY(m.secili());
    QCOMPARE(m.secili()->ad, QStringLiteral("Süt 1 L"));
    QCOMPARE(m.seciliStokEtiketi()->text(), QStringLiteral("stok 12 adet · kritik 6"));
    QCOMPARE(m.satir(2)->metinler()[4], QStringLiteral("12 adet"));
    // The button is off while the quantity field is empty, as malKabulKoliyle() shows, so being
    // enabled here also means the typed 3 was kept for another try.
    QVERIFY(m.islemDugmesi(QStringLiteral("giris"))->isEnabled());
  }

  // The terminals' list: a failed first read is no empty list.
  void terminalOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void terminalOkumaHatasi() {
    marketHataKur(ortam, "el_terminallerim");
    DepoTerminalleri t(QStringLiteral("M1"));
    t.show();
    OkumaDurumu *d = t.okumaDurumu();
    QTRY_COMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(d->metin() != QStringLiteral("Henüz el terminali yok."));
    // No value means the list was never read, which is different from a list that was read and is
    // empty; only the latter may show "Henüz el terminali yok."
    QVERIFY(!t.terminaller());
    QVERIFY(t.satirMetinleri().isEmpty());
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    ortam.sifirla();
    QVERIFY((d = t.okumaDurumu()));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY(t.terminaller());
    // The scenario returns three terminals, but the "garson" one and the one without a "tur" are
    // filtered out.
    QCOMPARE(t.terminaller()->size(), 1);
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Icerik);
    QCOMPARE(t.satirMetinleri().size(), 1);
    QVERIFY(t.satirMetinleri()[0].startsWith(QStringLiteral("Depo 1|")));
  }

  void terminalSuzgeci() {
    // Only objects whose "tur" is "depo" pass, so of the five elements ids 1 and 6 remain, in
    // their order. A null answer gives an empty list.
    const QList<stok_arka::DepoTerminali> l = stok_arka::depoTerminalleri(j(
        R"([{"tur": "depo", "id": 1}, {"tur": "garson", "id": 2}, {"id": 3}, 5, {"tur": "depo", "id": 6}])"));
    QCOMPARE(l.size(), 2);
    QCOMPARE(json::tamSayi(l[1].id), 6);
    QVERIFY(stok_arka::depoTerminalleri(Json()).isEmpty());
    QCOMPARE(stok_arka::depoAdresi(stok_arka::depoTerminali(j(R"({"anahtar": "abc"})"))),
             ayarlar::webAdresi() + QStringLiteral("/depo/abc"));
  }

  void terminalEsle() {
    DepoTerminalleri d(QStringLiteral("M1"));
    d.show();
    QTRY_VERIFY(d.terminaller());
    QCOMPARE(d.terminaller()->size(), 1);
    QCOMPARE(d.satirMetinleri().size(), 1);
    // Its "sonGorulme" is 0, and a present 0 still counts as a time of use. Only a terminal
    // without the field reads "henüz bağlanmadı", as the added one does below.
    QVERIFY(d.satirMetinleri()[0].startsWith(QStringLiteral("Depo 1|son kullanım ")));
    QVERIFY(!d.ekleDugmesi()->isEnabled());
    d.adAlani()->setText(QStringLiteral("  "));
    QVERIFY(!d.ekleDugmesi()->isEnabled());
    d.adAlani()->setText(QStringLiteral(" Depo 2 "));
    QVERIFY(d.ekleDugmesi()->isEnabled());
    // Return in the name field adds the terminal just as the button would. The name is sent with
    // its blanks, though blanks alone leave the button off.
    QTest::keyClick(d.adAlani(), Qt::Key_Return);
    QTRY_VERIFY(d.kart());
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("depo_terminali_ekle")), 0),
             QStringLiteral(R"({"f":"M1","ad":" Depo 2 "})"));
    // The key "k-4" belongs to the terminal that the answer added to the list, so the card has to
    // pick out the new entry and not the first one.
    const QString adres = ayarlar::webAdresi() + QStringLiteral("/depo/k-4");
    QCOMPARE(d.kart()->second, adres);
    QCOMPARE(d.adresEtiketi()->text(), adres);
    QCOMPARE(d.adAlani()->text(), QString());
    QCOMPARE(d.satirMetinleri()[1], QStringLiteral(" Depo 2 |henüz bağlanmadı"));
    const QImage qr = d.qrResmi()->pixmap().toImage();
    QCOMPARE(qr.size(), QSize(208, 208));
    // Decoding the picture with an outside program checks what a device would scan, not merely
    // that an image is there. The test therefore needs zbarimg installed.
    QCOMPARE(qrOku(qr), adres);
    // "QR" of the first row shows its card; removing the terminal of the
    // card's name hides it.
    d.satirDugmesi(0, QStringLiteral("QR"))->click();
    QCOMPARE(d.kart()->first, QStringLiteral("Depo 1"));
    // Brings the card back to the terminal about to be removed, since the step before left it on
    // "Depo 1".
    d.satirDugmesi(1, QStringLiteral("QR"))->click();
    QString soru;
    {
      // The watcher has to be in place before the click that opens the question. It gathers the
      // label texts into soru, which is declared outside the block so that it can be checked after
      // the dialog has gone, and then presses "evet".
      const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *s) {
        for (auto *l : s->findChildren<QLabel *>()) soru += l->text();
        s->findChild<QPushButton *>(QStringLiteral("evet"))->click();
      });
      d.satirDugmesi(1, QStringLiteral("Kaldır"))->click();
      QTRY_VERIFY(bekci->yapildi());
    }
    QVERIFY(soru.contains(QStringLiteral(
        " Depo 2  el terminalinin bağlantısı kaldırılsın mı? O cihaz artık sipariş giremez.")));
    QTRY_VERIFY(!d.kart());
    QCOMPARE(marketGovde(ortam.cagrilar(QStringLiteral("el_terminali_sil")), 0),
             QStringLiteral(R"({"f":"M1","id":4})"));
    QCOMPARE(d.terminaller()->size(), 1);
  }
};

// Creates a QApplication, which the widgets need, and runs the private slots. The .moc include
// after it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstMarketStok)
#include "tst_market_stok.moc"
