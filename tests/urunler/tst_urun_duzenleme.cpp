// The product editor and its preparation times against the stand-in: the
// editing road of a restaurant (a content's az/bol prices, a content by
// count, an extra, a station, "ortalamayı yaz") saved in four calls in order,
// a failing third call that keeps the dialog, the fields of other business
// kinds; beside them the editor's tables.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "oturumlu_ortam.h"
#include "urunler/urun_duzenleme.h"
#include "urunler/urunler_arka.h"
#include "urunler/urunler_ortak.h"

using namespace destek;
using namespace urunler_sayfasi::detail;
using namespace urunler_arka;

namespace {

Json duzenlemeSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"firma_urunu_kaydet": {"bos": true}, "urun_hazirlik_yaz": {"bos": true},
            "urun_istasyonu_ayarla": {"bos": true}, "urun_icerik_kaydet": {"bos": true},
            "urun_hazirlik_ortalamasi": [
              {"arguman": {"gun": 30}, "cevap": {"ortalama": 20, "adet": 0, "saatler": []}},
              {"cevap": {"ortalama": 12.5, "adet": 4, "saatler": [
                 {"saat": 9, "ortalama": 8, "adet": 1}, {"saat": 13, "ortalama": 12.5, "adet": 2},
                 {"saat": 19, "ortalama": 16, "adet": 1}]}}]}})");
}

// Builds the dialog's input for one stored product. Its single content has the option "az" without
// a price and its extra keeps the price as the text "7.5", so the tests start from both shapes.
// Passing another profile changes which fields the dialog offers.
DuzenlemeGirdisi duzenlemeGirdisi(const std::optional<QString> &profil = QStringLiteral("restoran")) {
  DuzenlemeGirdisi g;
  g.kod = QStringLiteral("F1");
  g.urun =
      j(R"({"id": 101, "ad": "Tavuk Dürüm", "fiyat": 12.5, "aciklama": "eski açıklama", "istasyon": "Izgara",
    "icerikler": [{"ad": "Tavuk", "miktar": "100 gr", "tur": null, "secenekler": [{"ad": "az", "fiyat": null}]}],
    "ekstralar": [{"ad": "Mayonez", "fiyat": "7.5"}]})");
  g.kategori = QStringLiteral("Dürümler");
  g.kategoriler = {QStringLiteral("Dürümler"), QStringLiteral("İçecekler")};
  g.profil = profil;
  g.istasyonlar = {QStringLiteral("Izgara"), QStringLiteral("Soğuk")};
  return g;
}

// Finds the i-th content block below the dialog. An index past the end gives nullptr through
// QList::value, so callers check the result before they use it.
QWidget *blok(UrunDuzenleme &d, int i) {
  const auto bloklar = d.findChildren<QFrame *>(QStringLiteral("icerikBlogu"));
  QList<QFrame *> gorunen;
  for (QFrame *f : bloklar)
    if (f->parentWidget()) gorunen << f;
  return gorunen.value(i);
}

// Replaces a field's text by simulated key presses. Unlike setText, typing also emits textEdited,
// so handlers tied to the user's own editing run as well.
void yaz(QLineEdit *a, const QString &m) {
  a->clear();
  QTest::keyClicks(a, m);
}

}  // namespace

// Signs in once in initTestCase, then prepares and finishes the shared environment around every
// test. The call counts below start from an empty request log in each test, so calls left over
// from an earlier dialog would break them.
class TstUrunDuzenleme : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(duzenlemeSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // ---------------------------------------------------------------- tables

  void fiyatYazilari() {
    // A price may be stored as a number or as text with a point; both come out with a decimal
    // comma, and 12 gets no fraction. Empty text and null both give an empty field.
    QCOMPARE(fiyatYazi(Json(12)), QStringLiteral("12"));
    QCOMPARE(fiyatYazi(Json(12.5)), QStringLiteral("12,5"));
    QCOMPARE(fiyatYazi(Json("7.5")), QStringLiteral("7,5"));
    QCOMPARE(fiyatYazi(Json("")), QString());
    QCOMPARE(fiyatYazi(Json()), QString());
  }

  // A business without a known kind gets all three fields. hizmet and cicekci keep the preparation
  // time alone, and market has none of the three.
  void alanlar_data() {
    QTest::addColumn<QString>("profil");  // "-" for none
    QTest::addColumn<bool>("hazirlik");
    QTest::addColumn<bool>("icerik");
    QTest::addColumn<bool>("istasyon");
    QTest::newRow("yok") << "-" << true << true << true;
    QTest::newRow("restoran") << "restoran" << true << true << true;
    QTest::newRow("hizmet") << "hizmet" << true << false << false;
    QTest::newRow("cicekci") << "cicekci" << true << false << false;
    QTest::newRow("market") << "market" << false << false << false;
  }
  void alanlar() {
    QFETCH(QString, profil);
    QFETCH(bool, hazirlik);
    QFETCH(bool, icerik);
    QFETCH(bool, istasyon);
    // The table cannot hold an absent value in a QString column, so "-" is turned into nullopt
    // here.
    const Alanlar a =
        urunAlanlari(profil == QLatin1String("-") ? std::nullopt : std::optional<QString>(profil));
    QCOMPARE(a.hazirlik, hazirlik);
    QCOMPARE(a.icerik, icerik);
    QCOMPARE(a.istasyon, istasyon);
  }

  // Follows stored lists through reading, the summary text and writing. An extra with a blank name
  // appears in neither the summary nor the written list, while an option with an empty name is
  // kept together with its price.
  void saklananListeler() {
    QList<IcerikP> ic = icerikleriOku(j(R"([{"ad": "Tavuk", "miktar": "100 gr"},
        {"ad": "Sos", "tur": "adet", "secenekler": [{"ad": "1 adet", "fiyat": 5}, {"ad": "", "fiyat": "2.5"}]}])"));
    QList<SecenekP> ek = ekstralariOku(j(R"([{"ad": "Mayonez", "fiyat": 7.5}, {"ad": "  ", "fiyat": 1}])"));
    QCOMPARE(ic.size(), 2);
    // In memory a price has the comma the user sees; the written JSON further down has "2.5"
    // again.
    QCOMPARE(ic[1]->secenekler[1]->fiyat, QStringLiteral("2,5"));
    // This content is added after reading, so its absence from the results below shows that the
    // summary and the writer leave out blank names themselves.
    ic << std::make_shared<Icerik>(Icerik{QStringLiteral("   "), {}, {}, {}});
    QCOMPARE(icerikMetni(ic, ek), QStringLiteral("Tavuk 100 gr, Sos · ekstra: Mayonez"));
    // The comparison is on the dumped text, so the order of the keys counts too. A missing miktar
    // is written as an empty string, a missing tur as null, and the number 5 becomes the text "5".
    QCOMPARE(
        QString::fromStdString(icerikleriYaz(ic).dump()),
        QStringLiteral(
            R"([{"ad":"Tavuk","miktar":"100 gr","tur":null,"secenekler":[]},)"
            R"({"ad":"Sos","miktar":"","tur":"adet","secenekler":[{"ad":"1 adet","fiyat":"5"},{"ad":"","fiyat":"2.5"}]}])"));
    QCOMPARE(QString::fromStdString(ekstralariYaz(ek).dump()),
             QStringLiteral(R"([{"ad":"Mayonez","fiyat":"7.5"}])"));
    QCOMPARE(icerikMetni({}, {}), QString());
  }

  // turSec reports whether the kind really changed: choosing none when there is none returns
  // false. A real change replaces the options with a suggested pair for the new kind.
  void turDegisimi() {
    Icerik c{QStringLiteral("Et"), QStringLiteral("120 gr"), std::nullopt, {}};
    QVERIFY(!turSec(c, std::nullopt));
    QVERIFY(turSec(c, QStringLiteral("adet")));
    QCOMPARE(c.secenekler.size(), 2);
    QCOMPARE(c.secenekler[1]->ad, QStringLiteral("2 adet"));
    c.secenekler[0]->fiyat = QStringLiteral("9");
    // The switch makes new options, so the 9 entered for "1 adet" must not reappear as the price
    // of a weight. The first weight comes from the content's amount, 120 gr, and the second is 30
    // gr more.
    QVERIFY(turSec(c, QStringLiteral("gramaj")));
    QCOMPARE(c.secenekler[0]->ad, QStringLiteral("120 gr"));
    QCOMPARE(c.secenekler[1]->ad, QStringLiteral("150 gr"));
    QCOMPARE(c.secenekler[0]->fiyat, QString());
    // Without an amount to start from, the weights begin at 100 gr. The kind goes back to none
    // first, so that choosing gramaj is a change again.
    c.miktar.clear();
    QVERIFY(turSec(c, std::nullopt));
    QVERIFY(turSec(c, QStringLiteral("gramaj")));
    QCOMPARE(c.secenekler[0]->ad, QStringLiteral("100 gr"));
  }

  // Three texts for each row: what is typed, what the field shows and what is handed to the
  // caller. For "1234" the field keeps four digits while the caller gets "123".
  void dakikalar_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("verilen");
    QTest::newRow("harfli") << "12a5"
                            << "125"
                            << "125";
    QTest::newRow("dort basamak") << "1234"
                                  << "1234"
                                  << "123";
    QTest::newRow("bos") << ""
                         << ""
                         << "";
  }
  void dakikalar() {
    QFETCH(QString, yazilan);
    QFETCH(QString, alan);
    QFETCH(QString, verilen);
    const Dakika d = dakikaTemizle(yazilan);
    QCOMPARE(d.alan, alan);
    QCOMPARE(d.verilen, verilen);
    // Halves are rounded away from zero: 12.5 gives 13 and -2.5 gives -3. These checks do not
    // depend on the row.
    QCOMPARE(ortalamaYazisi(12.5), QStringLiteral("13"));
    QCOMPARE(ortalamaYazisi(-2.5), QStringLiteral("-3"));
    // No minutes become JSON null rather than 0; other text is trimmed and sent as a number.
    QVERIFY(dakikaDegeri(QString()).is_null());
    QCOMPARE(dakikaDegeri(QStringLiteral(" 15 ")), Json(15));
  }

  // ---------------------------------------------------------------- roads

  void duzenlerVeKaydeder() {
    // Walks through one long editing session. The order matters: the payloads compared at the end
    // contain what was typed in the steps before them.
    UrunDuzenleme d(duzenlemeGirdisi());
    d.show();
    QCOMPARE(d.fiyatAlani()->text(), QStringLiteral("12,5"));
    QVERIFY(d.satistaKutusu()->isChecked());
    QCOMPARE(d.istasyonAlani()->text(), QStringLiteral("Izgara"));
    QCOMPARE(d.istasyonAlani()->placeholderText(), QStringLiteral("ör. Izgara, Soğuk, Tatlı, İçecek"));
    // A restaurant has no description field; the text sent as aciklama is made from the contents
    // and extras, as the first saved call shows.
    QVERIFY(!d.aciklamaAlani());
    // Clearing the name disables saving at once.
    yaz(d.adAlani(), QStringLiteral("  "));
    // Two spaces count as no name, so the check is made on the trimmed text.
    QVERIFY(!d.kaydetDugmesi()->isEnabled());
    yaz(d.adAlani(), QStringLiteral("Tavuk Durum Buyuk"));
    QVERIFY(d.kaydetDugmesi()->isEnabled());
    yaz(d.fiyatAlani(), QStringLiteral("12"));

    // The averages arrive; "ortalamayı yaz" rounds 12.5 up to 13.
    HazirlikSuresi *h = d.hazirlikSuresi();
    // The averages come from a separate request after the dialog is shown. The labels and bars
    // below have nothing to show until this result is there.
    QTRY_VERIFY(h->sonuc().has_value());
    QCOMPARE(h->ortalamaEtiketi()->text(), QStringLiteral("12,5 dk"));
    QCOMPARE(h->adetEtiketi()->text(), QStringLiteral("(4 sipariş)"));
    QCOMPARE(h->cubuklar().size(), 3);
    // The bar's label is rounded, 12.5 to 13, while its tooltip keeps 12.5. Hours get two digits,
    // so 9 becomes "09", and the bar with the largest average, 16, is 36 high.
    QCOMPARE(h->cubuklar()[1].ust, QStringLiteral("13"));
    QCOMPARE(h->cubuklar()[0].alt, QStringLiteral("09"));
    QCOMPARE(h->cubuklar()[2].yukseklik, 36);
    QCOMPARE(h->cubuklar()[1].ipucu, QStringLiteral("13:00 · ort. 12.5 dk · 2 sipariş"));
    // While no preparation time is entered, not even the highest bar is marked as exceeding it.
    QVERIFY(!h->cubuklar()[2].asiyor);
    QVERIFY(h->ortalamayiYazDugmesi()->isVisible());
    h->ortalamayiYazDugmesi()->click();
    QCOMPARE(h->alan()->text(), QStringLiteral("13"));
    QCOMPARE(d.hazirlik(), QStringLiteral("13"));
    // With 13 entered the bars are judged again: 16 lies above it, and 12.5 does not, although its
    // label also reads 13. The comparison uses the unrounded average.
    QVERIFY(h->cubuklar()[2].asiyor);
    QVERIFY(!h->cubuklar()[1].asiyor);

    // The stored content: "5" then "50" into "az" leaves one option "az".
    QWidget *b0 = blok(d, 0);
    QVERIFY(b0);
    auto *az = b0->findChild<QLineEdit *>(QStringLiteral("fiyat_az"));
    QTest::keyClicks(az, QStringLiteral("5"));
    QTest::keyClicks(az, QStringLiteral("0"));
    // The stored content has no "bol" option; typing its price adds one after "az". The typed
    // "7,5" is sent as "7.5".
    QTest::keyClicks(b0->findChild<QLineEdit *>(QStringLiteral("fiyat_bol")), QStringLiteral("7,5"));
    // A new content by count, its second price typed.
    d.findChild<QPushButton *>(QStringLiteral("icerikEkle"))->click();
    QWidget *b1 = blok(d, 1);
    QVERIFY(b1);
    QTest::keyClicks(b1->findChild<QLineEdit *>(QStringLiteral("icerikAdi")), QStringLiteral("Sos"));
    b1->findChild<QToolButton *>(QStringLiteral("tur_adet"))->click();
    // The block is looked up again after the kind is chosen, so the price fields are taken from
    // the block that is in the dialog now and not through an older pointer.
    b1 = blok(d, 1);
    const auto fiyatlar = b1->findChildren<QLineEdit *>(QStringLiteral("secenekFiyati"));
    QCOMPARE(fiyatlar.size(), 2);
    // The first option's price stays empty on purpose: it must be saved as null beside the typed
    // "4", and the option itself must not be dropped.
    QTest::keyClicks(fiyatlar[1], QStringLiteral("4"));
    // An extra, and the old one removed: the remaining field keeps its own item.
    d.findChild<QPushButton *>(QStringLiteral("ekstraEkle"))->click();
    auto satirlar = d.findChildren<QWidget *>(QStringLiteral("ekstraSatiri"));
    QList<QWidget *> gorunen;
    for (QWidget *w : satirlar)
      if (w->parentWidget()) gorunen << w;
    QCOMPARE(gorunen.size(), 2);
    QTest::keyClicks(gorunen[1]->findChild<QLineEdit *>(QStringLiteral("ekstraAdi")),
                     QStringLiteral("Aci sos"));
    QTest::keyClicks(gorunen[1]->findChild<QLineEdit *>(QStringLiteral("ekstraFiyati")), QStringLiteral("3"));
    gorunen[0]->findChild<QToolButton *>(QStringLiteral("ekstraSil"))->click();
    // The list still points at the row that was just removed, so it is emptied and filled from the
    // dialog again before anything is read through it.
    gorunen.clear();
    for (QWidget *w : d.findChildren<QWidget *>(QStringLiteral("ekstraSatiri")))
      if (w->parentWidget()) gorunen << w;
    QCOMPARE(gorunen.size(), 1);
    QCOMPARE(gorunen[0]->findChild<QLineEdit *>(QStringLiteral("ekstraAdi"))->text(),
             QStringLiteral("Aci sos"));
    // The preview names contents with their amounts and extras without prices. "Sos" has no
    // amount, so its name stands alone.
    QCOMPARE(d.onizleme()->text(), QStringLiteral("Tavuk 100 gr, Sos · ekstra: Aci sos"));
    yaz(d.istasyonAlani(), QStringLiteral(" Soguk "));

    d.kaydetDugmesi()->click();
    // A QDialog's result starts at 0, so Accepted shows that the dialog closed itself once the
    // saving was over.
    QTRY_COMPARE(d.result(), int(QDialog::Accepted));
    const Json istekler = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/"));
    QStringList sira;
    for (const Json &i : istekler) {
      const QString y = json::metin(i["yol"]).section(QLatin1Char('/'), -1);
      // Reads of the averages are left out, because they are not part of the saving and would
      // disturb the order being compared.
      if (y != QLatin1String("urun_hazirlik_ortalamasi")) sira << y;
    }
    QCOMPARE(sira,
             (QStringList{QStringLiteral("firma_urunu_kaydet"), QStringLiteral("urun_hazirlik_yaz"),
                          QStringLiteral("urun_istasyonu_ayarla"), QStringLiteral("urun_icerik_kaydet")}));
    // The price typed as "12" goes out as a number, and aciklama equals the preview text checked
    // above.
    QCOMPARE(
        QString::fromStdString(ortam.cagrilar(QStringLiteral("firma_urunu_kaydet"))[0]["govde"].dump()),
        QStringLiteral(R"({"f":"F1","urun":101,"kategori":"Dürümler","ad":"Tavuk Durum Buyuk","fiyat":12,)"
                       R"("aciklama":"Tavuk 100 gr, Sos · ekstra: Aci sos","aktif":true})"));
    QCOMPARE(QString::fromStdString(ortam.cagrilar(QStringLiteral("urun_hazirlik_yaz"))[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","urun":101,"dk":13})"));
    // The station was typed with a space on both sides and is sent trimmed.
    QCOMPARE(
        QString::fromStdString(ortam.cagrilar(QStringLiteral("urun_istasyonu_ayarla"))[0]["govde"].dump()),
        QStringLiteral(R"({"f":"F1","urun":101,"ist":"Soguk"})"));
    // Prices of options and extras travel as text with a point, or as null when empty. A single
    // "az" with "50" shows that both key presses changed the same stored option.
    QCOMPARE(
        QString::fromStdString(ortam.cagrilar(QStringLiteral("urun_icerik_kaydet"))[0]["govde"].dump()),
        QStringLiteral(R"({"f":"F1","urun":101,"icerikler":[{"ad":"Tavuk","miktar":"100 gr","tur":null,)"
                       R"("secenekler":[{"ad":"az","fiyat":"50"},{"ad":"bol","fiyat":"7.5"}]},)"
                       R"({"ad":"Sos","miktar":"","tur":"adet","secenekler":[{"ad":"1 adet","fiyat":null},)"
                       R"({"ad":"2 adet","fiyat":"4"}]}],"ekstralar":[{"ad":"Aci sos","fiyat":"3"}]})"));
  }

  // The four saves run one after another, and a refusal stops the rest. What the first two calls
  // stored is not taken back, and the contents are not sent.
  void ucuncuCagriOlmazsaAcikKalir() {
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "urun_istasyonu_ayarla", "hata": {"message": "İstasyon kaydedilemedi"}})"));
    UrunDuzenleme d(duzenlemeGirdisi());
    d.show();
    d.kaydetDugmesi()->click();
    QTRY_COMPARE(d.hata(), QStringLiteral("İstasyon kaydedilemedi"));
    // The message and the end of saving are waited for separately, because the button is checked
    // right afterwards and must be usable for another attempt.
    QTRY_VERIFY(!d.kaydediliyor());
    QVERIFY(d.isVisible());
    QVERIFY(d.kaydetDugmesi()->isEnabled());
    // Waiting for the replies comes before the counts; otherwise a fourth call that was merely
    // late would pass as one that was not sent.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam.cagrilar(QStringLiteral("firma_urunu_kaydet")).size(), size_t(1));
    QCOMPARE(ortam.cagrilar(QStringLiteral("urun_hazirlik_yaz")).size(), size_t(1));
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_icerik_kaydet")).empty());
  }

  // A price with a thousands separator is refused instead of being guessed as 1.25 or 1250. The
  // check comes before the first call, so nothing has been saved when the message appears.
  void fiyatSayiDegilse() {
    UrunDuzenleme d(duzenlemeGirdisi());
    d.show();
    yaz(d.fiyatAlani(), QStringLiteral("1.250,00"));
    d.kaydetDugmesi()->click();
    QTRY_COMPARE(d.hata(), QStringLiteral("Fiyat sayı olmalı."));
    QVERIFY(!d.kaydediliyor());
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("firma_urunu_kaydet")).empty());
  }

  // For hizmet the accessors of absent fields return null: there is no station and no preview. In
  // their place the dialog has a description field that the user fills in.
  void hizmetAciklamaYazar() {
    UrunDuzenleme d(duzenlemeGirdisi(QStringLiteral("hizmet")));
    d.show();
    QVERIFY(d.hazirlikSuresi());
    QVERIFY(!d.istasyonAlani());
    QVERIFY(!d.onizleme());
    QVERIFY(d.aciklamaAlani());
    QCOMPARE(d.aciklamaAlani()->placeholderText(), QStringLiteral("ör. Astar, Fermuar"));
    // The spaces around the word are deliberate: the description is sent exactly as typed, unlike
    // the station.
    d.aciklamaAlani()->setPlainText(QStringLiteral(" paça  "));
    // The minutes: digits only, the first three handed over; empty is no time.
    auto *dk = d.hazirlikSuresi()->alan();
    QTest::keyClicks(dk, QStringLiteral("12a5"));
    QCOMPARE(dk->text(), QStringLiteral("125"));
    QCOMPARE(d.hazirlik(), QStringLiteral("125"));
    QTest::keyClicks(dk, QStringLiteral("4"));
    QCOMPARE(dk->text(), QStringLiteral("1254"));
    QCOMPARE(d.hazirlik(), QStringLiteral("125"));
    dk->selectAll();
    QTest::keyClick(dk, Qt::Key_Backspace);
    QCOMPARE(d.hazirlik(), QString());
    d.kaydetDugmesi()->click();
    QTRY_COMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("firma_urunu_kaydet"))[0]["govde"]["aciklama"]),
             QStringLiteral(" paça  "));
    // An emptied time is still sent, as null, so the call is not skipped. The station and content
    // calls are skipped, because this kind of business has no such fields.
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_hazirlik_yaz"))[0]["govde"]["dk"].is_null());
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_istasyonu_ayarla")).empty());
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_icerik_kaydet")).empty());
  }

  // Tries the preparation time widget on its own, without the dialog; the callback that would
  // receive the minutes does nothing here.
  void aylikOlcumYok() {
    HazirlikSuresi h(QStringLiteral("F1"), 101, QString(), [](QString) {});
    h.show();
    QTRY_VERIFY(h.sonuc().has_value());
    h.cip(30)->click();
    // The first result had 4 orders, so the changed count proves that the reply for 30 days has
    // arrived. With 0 orders the empty label replaces the average, and no bars remain.
    QTRY_COMPARE(h.adetEtiketi()->text(), QStringLiteral("(0 sipariş)"));
    QVERIFY(h.cip(30)->isChecked());
    QVERIFY(h.bosEtiketi()->isVisible());
    QVERIFY(!h.ortalamaEtiketi()->isVisible());
    QVERIFY(h.cubuklar().isEmpty());
    // A failed read leaves no result; the chips stay usable.
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "urun_hazirlik_ortalamasi", "hata": {"message": "x"}})"));
    h.cip(7)->click();
    // The result of the 30 days was still present before this click, so the wait is for it to be
    // dropped, not for a first value.
    QTRY_VERIFY(!h.sonuc().has_value());
    QVERIFY(!h.adetEtiketi()->isVisible());
    QVERIFY(!h.ortalamayiYazDugmesi()->isVisible());
    QVERIFY(h.cip(30)->isEnabled());
  }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(TstUrunDuzenleme)
#include "tst_urun_duzenleme.moc"
