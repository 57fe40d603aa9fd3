// The products page against the stand-in, tried as a new user would: adding a
// product and finding it in the chosen view after reopening, deleting,
// adding and removing a photo (checked in storage), the sample menu, costs
// and the headquarters mode; beside them the page's tables.
#include <QBuffer>
#include <QCheckBox>
#include <QCompleter>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/sayfa_govdesi.h"
#include "urunler/urunler_arka.h"
#include "urunler/urunler_ortak.h"
#include "urunler/urunler_sayfasi.h"
#include "veri/isletme_profili.h"

using namespace destek;
using namespace urunler_sayfasi::detail;
using namespace urunler_arka;
using Bolge = UrunListesi::Bolge;

namespace {

// Encodes a generated picture in the given format. If Qt has no writer for that format, saving
// fails and the array stays empty, which the WebP test checks before using it.
QByteArray urunResmi(int g, int y, const char *bicim = "PNG") {
  QImage r(g, y, QImage::Format_RGB32);
  // Every pixel set: the same picture, and so the same JPEG, at every call.
  r.fill(Qt::black);
  // Colours every seventh column over the black ground, so a row of 3000 pixels needs 429 calls of
  // setPixel.
  for (int i = 0; i < y; ++i)
    for (int k = 0; k < g; k += 7) r.setPixel(k, i, qRgb((k * 13) % 256, (i * 7) % 256, ((k + i) * 3) % 256));
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, bicim);
  return b;
}

// Makes the page's groups with adet products in the first one. Two are fixed, and further ones are
// copies with id 200 and a price that is not a number: adet 5 gives 101, 102 and three times 200.
// Values below 2 still give two. The second group has neither a category nor a product list.
Json urunGruplari(int adet = 2) {
  Json urunler = Json::array();
  urunler.push_back(
      j(R"({"id": 101, "ad": "Tavuk Dürüm", "fiyat": 180, "aktif": true, "gorsel": "F1/101-1.jpg",
      "icerikler": [{"ad": "Tavuk", "miktar": "100 gr"}, {"ad": "Patates", "miktar": null}],
      "ekstralar": [{"ad": "Mayonez", "fiyat": 7.5}, {"ad": "Ketçap", "fiyat": null}]})"));
  urunler.push_back(j(R"({"id": 102, "ad": "Ayran", "fiyat": 12.5, "aktif": false, "gorsel": null,
      "aciklama": "Yayık", "merkezden": true})"));
  for (int i = 2; i < adet; ++i) urunler.push_back(j(R"({"id": 200, "ad": "Su", "fiyat": "yok"})"));
  Json g = Json::array();
  g.push_back(Json{{"kategori", "Dürümler"}, {"urunler", urunler}});
  g.push_back(j(R"({"kategori": null, "urunler": null})"));
  return g;
}

// Answers for the products page. M1 is a market and any other code a restaurant. The storage
// already holds the file that product 101 points to, so the photo tests can see whether it is
// deleted or kept.
Json urunlerSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "nesneler": [{"kova": "urun-gorselleri", "yol": "F1/101-1.jpg", "tur": "image/jpeg", "metin": "eski"}],
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "M1"}, "cevap": {"profil": "market"}}, {"cevap": {"profil": "restoran"}}],
      "bolumlerim": {"cevap": [{"bolum": "stok", "ad": "Stok", "acik": true, "kanalAcik": true}]},
      "urun_maliyetleri": {"cevap": [{"urunId": 101, "maliyet": 60.5, "oran": 24.9, "eksik": true},
                                    {"urunId": 102, "maliyet": 14, "oran": -3}]},
      "firma_urunu_kaydet": {"bos": true}, "firma_urunu_sil": {"bos": true},
      "urun_gorseli_kaydet": {"bos": true}, "ice_aktar": {"bos": true},
      "urun_hazirlik_ortalamasi": {"cevap": null}}})");
  // Added in code rather than in the text above, so the page and the table tests work on the same
  // groups.
  s["rpc"]["firma_urunleri"] = Json{{"cevap", urunGruplari()}};
  return s;
}

// Replaces the reply for later reads of the products. A page that is already open shows it after
// its next read, so tests set it before the action that reloads the list.
void urunleriCevapla(YerelArkaUc &a, const Json &gruplar) {
  a.cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_urunleri"}, {"cevap", gruplar}});
}

// Owns one shown page and destroys it at the end of the scope, which is how a test closes a page
// and opens another. The arrow reaches the page itself; s.s.get() gives the raw pointer for
// helpers.
struct AcikSayfa {
  std::unique_ptr<UrunlerSayfasi> s;
  explicit AcikSayfa(const QString &kod = QStringLiteral("F1"), bool merkez = false)
      : s(std::make_unique<UrunlerSayfasi>(kod, merkez)) {
    // A fixed size makes the drawn regions and the number of columns the same in each run.
    s->resize(1100, 900);
    s->show();
  }
  UrunlerSayfasi *operator->() const { return s.get(); }
};

// The products are drawn regions of the list and not widgets, so a click goes to the centre of the
// region within the list. An empty region means that the part is not drawn. A failed check returns
// from this helper and marks the test as failed.
void urunTikla(UrunlerSayfasi *s, qint64 id, Bolge b) {
  const QRect r = s->liste()->bolge(id, b);
  QVERIFY2(!r.isEmpty(), "bölge çizilmedi");
  QTest::mouseClick(s->liste(), Qt::LeftButton, {}, r.center());
}

}  // namespace

// All tests share one signed-in environment. State that outlives a page, such as the remembered
// profiles, the stored view and the file chooser, is put back in init, so the tests do not depend
// on their order.
class TstUrunler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(urunlerSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    // A profile remembered from an earlier test would spare the page its own request and hide what
    // that request does.
    isletme_profili::profiller().temizle();
    Tercihler::ortak().sil(QStringLiteral("urunlerBoyut"));
    // Stands in for the file dialog, which a test could not operate: it hands over a picture of
    // 3000 x 2000 at once. A test that sets its own chooser needs no clean-up, because this runs
    // before the next one.
    UrunlerSayfasi::dosyaSeciciAyarla(
        [](QWidget *) -> QCoro::Task<std::optional<QByteArray>> { co_return urunResmi(3000, 2000); });
  }
  void cleanup() { ortam.bitir(); }

  // ---------------------------------------------------------------- tables

  void fiyatlar() {
    // Whole prices are shown without decimals, others with two and a comma, and thousands are not
    // grouped. Null and text both give the dash, even when the text is "12".
    QCOMPARE(fiyatMetni(Json(250)), QStringLiteral("250 TL"));
    QCOMPARE(fiyatMetni(Json(12.5)), QStringLiteral("12,50 TL"));
    QCOMPARE(fiyatMetni(Json(1250)), QStringLiteral("1250 TL"));
    QCOMPARE(fiyatMetni(Json()), QStringLiteral("—"));
    QCOMPARE(fiyatMetni(Json("12")), QStringLiteral("—"));
  }

  // The second column is the JSON to be sent. An empty field is a valid price and gives "null";
  // "yok" stands for input that must be refused.
  void yazilanFiyat_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("gonderilen");  // JSON, or "yok" for refused
    QTest::newRow("virgul") << "12,5"
                            << "12.5";
    QTest::newRow("tam") << "12"
                         << "12";
    QTest::newRow("bos") << ""
                         << "null";
    QTest::newRow("birimli") << "12,5 TL"
                             << "yok";
    QTest::newRow("gruplu") << "1.250,00"
                            << "yok";
    QTest::newRow("harf") << "abc"
                          << "yok";
    QTest::newRow("eksi") << " -3 "
                          << "-3";
  }
  void yazilanFiyat() {
    QFETCH(QString, yazilan);
    QFETCH(QString, gonderilen);
    // Two kinds of nothing must be kept apart here: nullopt means the text is no number, while an
    // optional holding JSON null means that no price was entered.
    const auto f = fiyatOku(yazilan);
    if (gonderilen == QLatin1String("yok")) {
      QCOMPARE(f, std::nullopt);
    } else {
      QVERIFY(f);
      QCOMPARE(QString::fromStdString(f->dump()), gonderilen);
    }
  }

  // The rate decides the state: -3 is a loss and is shown bold, 24.9 is low, and without a rate
  // the state is good and the text has no profit part. No cost record at all gives no text.
  void maliyetler() {
    const Json zarar = j(R"({"urunId": 1, "maliyet": 40, "oran": -3})");
    auto y = maliyetYazi(&zarar);
    QCOMPARE(y->metin, QStringLiteral("Maliyet 40 TL · ZARARINA"));
    QCOMPARE(y->durum, MaliyetYazisi::Durum::zarar);
    QVERIFY(y->kalin);
    // eksik adds the remark about items without a price and leaves the figures as they are.
    const Json dusuk = j(R"({"urunId": 1, "maliyet": 12.5, "oran": 24.9, "eksik": true})");
    y = maliyetYazi(&dusuk);
    QCOMPARE(y->metin, QStringLiteral("Maliyet 12,50 TL · kâr %24,9 · bazı kalemlerin fiyatı yok"));
    QCOMPARE(y->durum, MaliyetYazisi::Durum::dusuk);
    const Json oransiz = j(R"({"urunId": 1, "maliyet": 9})");
    y = maliyetYazi(&oransiz);
    QCOMPARE(y->metin, QStringLiteral("Maliyet 9 TL"));
    QCOMPARE(y->durum, MaliyetYazisi::Durum::iyi);
    QVERIFY(!maliyetYazi(nullptr));
  }

  void ozetVeGruplar() {
    const QList<Json> g = gruplariOku(urunGruplari());
    // A null amount or a null extra price leaves the bare name. The extra's price keeps its point
    // here, +7.5, unlike the prices made by fiyatMetni.
    QCOMPARE(ozet(json::liste(json::uye(g[0], "urunler"))[0]),
             QStringLiteral("Tavuk 100 gr · Patates · ekstra: Mayonez +7.5 TL, Ketçap"));
    // The group without a category is not offered as a category but still gets a heading of its
    // own. Its null product list counts as no products, so the total stays 2.
    QCOMPARE(kategoriler(g), QStringList{QStringLiteral("Dürümler")});
    QCOMPARE(grupBasligi(g[1]), QStringLiteral("Kategorisiz"));
    QCOMPARE(urunSayisi(g), 2);
    QCOMPARE(gruplariOku(Json()).size(), 0);
  }

  // Columns are the width divided by the smallest card width, held between 1 and 10: 100 / 230
  // would be 0 and becomes 1, and 5000 / 130 would be 38 and becomes 10. Ten columns have nine
  // gaps of 10, so (5000 - 90) / 10 leaves 491 for a card.
  void izgara() {
    QCOMPARE(sutunSayisi(100, 230), 1);
    QCOMPARE(sutunSayisi(5000, 130), 10);
    QCOMPARE(sutunSayisi(460, 230), 2);
    QCOMPARE(kartGenisligi(5000, 10), (5000 - 90) / 10.0);
  }

  // Checks the rows of the sample menu, when it is offered, and how a message loses its tag.
  void ornekMenuSatirlari() {
    const Json &m = ornekMenu();
    QCOMPARE(m.size(), size_t(19));
    QCOMPARE(
        QString::fromStdString(m[0].dump()),
        QStringLiteral(
            R"({"kategori":"Et Döner","ad":"Et Döner Dürüm","fiyat":250,"aciklama":"Lavaş, domates, soğan, maydanoz"})"));
    // Integer prices matter because the rows are sent as they are; 250.0 would be a different JSON
    // text.
    for (const Json &r : m) QVERIFY(r["fiyat"].is_number_integer());
    QCOMPARE(json::metin(m[18]["ad"]), QStringLiteral("Sütlaç"));
    // Four products are the most at which the sample is still offered. It needs a profile known to
    // be a restaurant, so an absent profile refuses it too.
    QVERIFY(ornekSunulur(true, 4, QStringLiteral("restoran")));
    QVERIFY(!ornekSunulur(true, 5, QStringLiteral("restoran")));
    QVERIFY(!ornekSunulur(false, 0, QStringLiteral("restoran")));
    QVERIFY(!ornekSunulur(true, 0, QStringLiteral("market")));
    QVERIFY(!ornekSunulur(true, 0, std::nullopt));
    QCOMPARE(etiketiKes(QStringLiteral("AKTAR: Dosya bozuk"), QStringLiteral("AKTAR:")),
             QStringLiteral("Dosya bozuk"));
    // The cut takes away the tag, whatever stands before it on the same line and the spaces after
    // it. A tag that comes after a line break leaves the whole message unchanged.
    QCOMPARE(etiketiKes(QStringLiteral("Hata URUN:  yok"), QStringLiteral("URUN:")), QStringLiteral("yok"));
    QCOMPARE(etiketiKes(QStringLiteral("düz\nURUN: x"), QStringLiteral("URUN:")),
             QStringLiteral("düz\nURUN: x"));
  }

  // The longer side is brought down to 800 and the other follows: 3000 x 2000 gives 800 x 533, and
  // 1000 x 3000 gives 267 x 800. A picture that already fits is not enlarged.
  void fotografBoyutlari_data() {
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("y");
    QTest::addColumn<QSize>("beklenen");
    QTest::newRow("3000x2000") << 3000 << 2000 << QSize(800, 533);
    QTest::newRow("1000x3000") << 1000 << 3000 << QSize(267, 800);
    QTest::newRow("2000x2000") << 2000 << 2000 << QSize(800, 800);
    QTest::newRow("800x800") << 800 << 800 << QSize(800, 800);
    QTest::newRow("640x480") << 640 << 480 << QSize(640, 480);
  }
  void fotografBoyutlari() {
    QFETCH(int, g);
    QFETCH(int, y);
    QFETCH(QSize, beklenen);
    // Naming the format makes the decoding fail for anything that is not a JPEG; the width would
    // then be 0 and the comparison below would fail.
    const QImage r = QImage::fromData(fotografHazirla(urunResmi(g, y)), "JPEG");
    // One pixel of tolerance allows for rounding, since 1000 x 800 / 3000 is 266.67.
    QVERIFY(qAbs(r.width() - beklenen.width()) <= 1);
    QVERIFY(qAbs(r.height() - beklenen.height()) <= 1);
  }
  void fotografBicimleri() {
    // WebP is read by its content, whatever the file is called.
    const QByteArray webp = urunResmi(1200, 600, "WEBP");
    // Writing WebP depends on an image plugin of Qt. Without it the test stops here, and not later
    // with a misleading message about an unreadable photo.
    QVERIFY(!webp.isEmpty());
    QCOMPARE(QImage::fromData(fotografHazirla(webp), "JPEG").width(), 800);
    // Stays empty when nothing is thrown, so accepting the text as a picture would fail the
    // comparison below.
    QString mesaj;
    try {
      (void)fotografHazirla(QByteArrayLiteral("bu bir metin, adı resim.jpg"));
    } catch (const std::exception &e) {
      mesaj = QString::fromUtf8(e.what());
    }
    QCOMPARE(mesaj, QStringLiteral("Fotoğraf okunamadı."));
    // The limit holds at exactly its size and refuses one byte more.
    const QByteArray hazir = fotografHazirla(urunResmi(640, 480));
    QCOMPARE(fotografHazirla(urunResmi(640, 480), hazir.size()).size(), hazir.size());
    try {
      (void)fotografHazirla(urunResmi(640, 480), hazir.size() - 1);
      mesaj.clear();
    } catch (const std::exception &e) {
      mesaj = QString::fromUtf8(e.what());
    }
    // The message names 400 KB although the limit passed here was far from a fixed figure: its
    // text does not follow the argument.
    QCOMPARE(mesaj, QStringLiteral("Fotoğraf küçültülemedi (en çok 400 KB)."));
    // The path is the business code, a slash, the product id, a hyphen and the time in
    // milliseconds. A new photo therefore gets a new path instead of replacing the old file.
    QCOMPARE(fotografYolu(QStringLiteral("F1"), 101, 1700000000123),
             QStringLiteral("F1/101-1700000000123.jpg"));
  }

  // ---------------------------------------------------------------- roads

  void panelGosterir() {
    // Asks for the page in the way the panel does. The body is created without a parent, so the
    // unique_ptr must own it.
    Isletme i;
    i.kod = QStringLiteral("F1");
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(Sayfa::urunler, i));
    QVERIFY(qobject_cast<UrunlerSayfasi *>(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("urunlerF1"));
  }

  // Goes from a refused entry to a saved one, then closes the page and opens a new one, to show
  // that both the view and the product are read back.
  void urunEklerVeListedeBulur() {
    {
      AcikSayfa s;
      QTRY_VERIFY(s->gruplar().has_value());
      QCOMPARE(s->baslik()->text(), QStringLiteral("Ürünler"));
      QCOMPARE(s->gorunum(), QStringLiteral("buyuk"));
      // The hint depends on the profile, which arrives by a request of its own, so loaded groups
      // do not yet mean that it is there.
      QTRY_COMPARE(s->kategoriAlani()->placeholderText(), QStringLiteral("Kategori (ör. Dürümler)"));
      QVERIFY(!s->ekleDugmesi()->isEnabled());
      s->adAlani()->setText(QStringLiteral("   "));
      QVERIFY(!s->ekleDugmesi()->isEnabled());
      // The wrong price is refused before anything is sent.
      QTest::keyClicks(s->adAlani(), QStringLiteral("Limonata"));
      s->fiyatAlani()->setText(QStringLiteral("12,5 TL"));
      s->ekleDugmesi()->click();
      QTRY_COMPARE(s->hataEtiketi()->text(), QStringLiteral("Fiyat sayı olmalı."));
      // Waits before the log is checked, so that a request still on its way would be noticed.
      QVERIFY(bekleYanitlar());
      QVERIFY(ortam.cagrilar(QStringLiteral("firma_urunu_kaydet")).empty());

      Json yeni = urunGruplari();
      yeni[0]["urunler"].push_back(j(R"({"id": 150, "ad": "Limonata", "fiyat": 12.5})"));
      // Set before the click, because the page reads the list again after saving and the new
      // product must be in that reply.
      urunleriCevapla(ortam.arka(), yeni);
      s->kategoriAlani()->setText(QStringLiteral("Dürümler"));
      s->adAlani()->setText(QStringLiteral("  Limonata "));
      s->fiyatAlani()->setText(QStringLiteral("12,5"));
      s->ekleDugmesi()->click();
      QTRY_VERIFY(!s->liste()->metinler(150).isEmpty());
      // The product can be drawn while the adding is still finishing; the fields are compared
      // after it has ended.
      QTRY_VERIFY(!s->mesgul());
      const Json c = ortam.cagrilar(QStringLiteral("firma_urunu_kaydet"));
      QCOMPARE(c.size(), size_t(1));
      // A null urun marks a new product. The name was entered with spaces around it and is sent
      // trimmed, and the price goes as the number 12.5.
      QCOMPARE(
          QString::fromStdString(c[0]["govde"].dump()),
          QStringLiteral(
              R"({"f":"F1","urun":null,"kategori":"Dürümler","ad":"Limonata","fiyat":12.5,"aciklama":"","aktif":true})"));
      QCOMPARE(s->adAlani()->text(), QString());
      QCOMPARE(s->fiyatAlani()->text(), QString());
      // The category stays in its field while name and price are emptied, so several products can
      // be added to one category in a row.
      QCOMPARE(s->kategoriAlani()->text(), QStringLiteral("Dürümler"));
      QCOMPARE(s->hata(), QString());
      QVERIFY(bekleYanitlar());
      QVERIFY(!ortam.cagrilar(QStringLiteral("bolumlerim")).empty());
      s->gorunumDugmesi(QStringLiteral("liste"))->click();
      QCOMPARE(s->gorunum(), QStringLiteral("liste"));
    }
    // Reopened: the chosen view and the new product.
    AcikSayfa s;
    // Compared without waiting: the view comes from the local preferences as the page is built,
    // unlike the products, which have to be fetched.
    QCOMPARE(s->gorunum(), QStringLiteral("liste"));
    QVERIFY(s->gorunumDugmesi(QStringLiteral("liste"))->isChecked());
    QTRY_VERIFY(!s->liste()->metinler(150).isEmpty());
    QCOMPARE(s->liste()->metinler(150).mid(0, 2),
             (QStringList{QStringLiteral("Limonata"), QStringLiteral("12,50 TL")}));
    // List rows are 40 px photo boxes.
    QCOMPARE(s->liste()->bolge(150, Bolge::resim).size(), QSize(40, 40));
  }

  void urunlerGorunur() {
    // The sections are read before the page opens, so that it already knows that stock is open for
    // this business and asks for the costs.
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(101).isEmpty());
    // Costs come in a separate reply, so the product can be listed for a while without its cost
    // line.
    QTRY_VERIFY(s->liste()->metinler(101).contains(
        QStringLiteral("Maliyet 60,50 TL · kâr %24,9 · bazı kalemlerin fiyatı yok")));
    // Product 102 carries the special cases together: a loss, not on sale, from the headquarters
    // menu and without a photo.
    const QStringList ayran = s->liste()->metinler(102);
    QVERIFY(ayran.contains(QStringLiteral("Maliyet 14 TL · ZARARINA")));
    QVERIFY(ayran.contains(QStringLiteral("satışta değil")));
    QVERIFY(ayran.contains(QStringLiteral("🏛 merkez menüsü")));
    QVERIFY(ayran.contains(QStringLiteral("📷 ekle")));
    // A product that is not on sale is drawn at half strength.
    QCOMPARE(s->liste()->opaklik(102), 0.5);
    QCOMPARE(s->liste()->opaklik(101), 1.0);
    QCOMPARE(s->liste()->ipucu(s->liste()->bolge(102, Bolge::resim).center()),
             QStringLiteral("Fotoğraf ekle"));
    QCOMPARE(s->liste()->ipucu(s->liste()->bolge(101, Bolge::resim).center()),
             QStringLiteral("Fotoğrafı değiştir"));
    // The region for removing a photo exists only where there is a photo.
    QVERIFY(s->liste()->bolge(102, Bolge::kaldir).isEmpty());
    QVERIFY(!s->liste()->bolge(101, Bolge::kaldir).isEmpty());
    QCOMPARE(s->liste()->bolge(101, Bolge::resim).height(), 96);
    QCOMPARE(static_cast<QStringListModel *>(s->kategoriOnerileri()->model())->stringList(),
             QStringList{QStringLiteral("Dürümler")});
    // The grid follows the width: (available − 10 × (columns − 1)) / columns.
    const int genislik = s->liste()->width() - 32;
    QCOMPARE(s->liste()->sutunSayisi(0), std::clamp(genislik / 230, 1, 10));
    s->gorunumDugmesi(QStringLiteral("kucuk"))->click();
    QCOMPARE(s->liste()->sutunSayisi(0), std::clamp(genislik / 130, 1, 10));
    QCOMPARE(s->liste()->bolge(101, Bolge::resim).height(), 48);
    // The small cards leave out the summary of contents and extras; the medium ones have it again,
    // which shows that the view hides the text and does not lose it.
    QVERIFY(!s->liste()->metinler(101).contains(
        QStringLiteral("Tavuk 100 gr · Patates · ekstra: Mayonez +7.5 TL, Ketçap")));
    s->gorunumDugmesi(QStringLiteral("orta"))->click();
    QVERIFY(s->liste()->metinler(101).contains(
        QStringLiteral("Tavuk 100 gr · Patates · ekstra: Mayonez +7.5 TL, Ketçap")));
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("urunlerBoyut")), QStringLiteral("orta"));
  }

  void merkezModundaMaliyetYok() {
    // The sections are loaded here as well, so it is the headquarters mode, and not an unknown
    // stock section, that keeps the costs from being requested.
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
    AcikSayfa s(QStringLiteral("F1"), true);
    QCOMPARE(s->baslik()->text(), QStringLiteral("Merkez menüsü"));
    QTRY_VERIFY(!s->liste()->metinler(101).isEmpty());
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_maliyetleri")).empty());
    for (const QString &m : s->liste()->metinler(101)) QVERIFY(!m.startsWith(QStringLiteral("Maliyet")));
  }

  // A closed group draws none of its products, so metinler returns nothing for them. Reading the
  // list again must not open the group; a second click on its heading does.
  void grupKapaliKalir() {
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(101).isEmpty());
    QTest::mouseClick(s->liste(), Qt::LeftButton, {}, s->liste()->grupBasligi(0).center());
    QVERIFY(s->liste()->metinler(101).isEmpty());
    bekle(s->oku());
    QVERIFY(s->liste()->metinler(101).isEmpty());
    QTest::mouseClick(s->liste(), Qt::LeftButton, {}, s->liste()->grupBasligi(0).center());
    QVERIFY(!s->liste()->metinler(101).isEmpty());
  }

  // The list on screen is replaced by a successful read alone. After a failed one the message
  // appears and the earlier products remain.
  void okumaHatasiListeyiKorur() {
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(101).isEmpty());
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "firma_urunleri", "adet": 1, "hata": {"message": "Okunamadı"}})"));
    bekle(s->oku());
    QCOMPARE(s->hata(), QStringLiteral("Okunamadı"));
    QVERIFY(s->hataEtiketi()->isVisible());
    QVERIFY(!s->liste()->metinler(101).isEmpty());
  }

  void siler() {
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(102).isEmpty());
    // The number of reads so far is taken as a base, so the test depends on the one read after the
    // deletion and not on how many the opening needed.
    const int okumalar = int(ortam.cagrilar(QStringLiteral("firma_urunleri")).size());
    QString soru;
    // Prepared before the click that opens the confirmation. The texts of all labels are gathered,
    // so the check of the question does not depend on which label holds it.
    const auto evet = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    urunTikla(s.s.get(), 102, Bolge::sil);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("firma_urunu_sil")).size(), size_t(1));
    QVERIFY(soru.contains(QStringLiteral("\"Ayran\" silinsin mi?")));
    QCOMPARE(QString::fromStdString(ortam.cagrilar(QStringLiteral("firma_urunu_sil"))[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","urun":102})"));
    // The page reads the list again after a successful deletion, which makes exactly one more
    // request.
    QTRY_COMPARE(int(ortam.cagrilar(QStringLiteral("firma_urunleri")).size()), okumalar + 1);
    // A refused deletion: a red message, no reload.
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "firma_urunu_sil", "hata": {"message": "Ürün siparişte"}})"));
    const auto evet2 = onayla();
    urunTikla(s.s.get(), 102, Bolge::sil);
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.s.get()));
    QTRY_COMPARE(bilesenler::gosterilenBildirim(s.s.get())->text(), QStringLiteral("Ürün siparişte"));
    QVERIFY(bekleYanitlar());
    // The count still includes just the reload of the first deletion, so the refused one has not
    // caused another.
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("firma_urunleri")).size()), okumalar + 1);
  }

  // Follows a photo from the chosen file to the storage and back out. The order protects the
  // product: upload, record, then deletion of the old file, so the record does not point to a file
  // that is already gone.
  void fotografEklerVeKaldirir() {
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(101).isEmpty());
    // Taken before the click as the lower bound for the time contained in the new file's name.
    const qint64 once = QDateTime::currentMSecsSinceEpoch();
    urunTikla(s.s.get(), 101, Bolge::resim);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet")).size(), size_t(1));
    // The recording call is not the last step, since the old file is deleted after it. The page
    // clears this id when the whole task is done.
    QTRY_VERIFY(!s->fotografId());
    const Json kayit = ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet"))[0]["govde"];
    const QString yol = json::metin(kayit["yol"]);
    QVERIFY(yol.startsWith(QStringLiteral("F1/101-")));
    QVERIFY(yol.endsWith(QStringLiteral(".jpg")));
    // mid(7) skips "F1/101-" and chopped(4) removes ".jpg"; what is left is the time in
    // milliseconds.
    QVERIFY(yol.mid(7).chopped(4).toLongLong() >= once);
    QVERIFY(kayit["urun"].is_number_integer());
    // Stored as a JPEG of 800 px with a year's cache time, not overwriting.
    const Json yukleme =
        ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/") + yol);
    QCOMPARE(json::metin(yukleme[0]["yontem"]), QStringLiteral("POST"));
    const Json &b = yukleme[0]["basliklar"];
    QCOMPARE(json::metin(json::uye(b, "content-type")), QStringLiteral("image/jpeg"));
    QVERIFY(json::metin(json::uye(b, "cache-control")).contains(QStringLiteral("31536000")));
    // Overwriting is not requested: a file already at this path would have to be refused and not
    // replaced.
    QVERIFY(json::metin(json::uye(b, "x-upsert")) != QStringLiteral("true"));
    const HttpYaniti dosya =
        ortam.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + yol);
    QCOMPARE(dosya.durum, 200);
    // The picture from the chooser was 3000 wide, so the stored file is the reduced one and not
    // the original.
    QCOMPARE(QImage::fromData(dosya.govde).width(), 800);
    // The old file went after the record changed.
    QCOMPARE(ortam.arka()
                 .iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/F1/101-1.jpg"))
                 .durum,
             400);

    // Removing: the record first, then the file it pointed to.
    Json yeni = urunGruplari();
    yeni[0]["urunler"][0]["gorsel"] = json::ss(yol);
    urunleriCevapla(ortam.arka(), yeni);
    bekle(s->oku());
    urunTikla(s.s.get(), 101, Bolge::kaldir);
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet")).size(), size_t(2));
    // A null path is what removes the photo from the record.
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet"))[1]["govde"]["yol"].is_null());
    QTRY_COMPARE(
        ortam.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + yol).durum,
        400);
  }

  // When the record is refused after a successful upload, the new file would belong to no product.
  // The page deletes it and shows the message without its "URUN:" tag.
  void fotografKaydiOlmazsaYuklenenSilinir() {
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "urun_gorseli_kaydet", "hata": {"message": "URUN: Ürün bulunamadı"}})"));
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(102).isEmpty());
    urunTikla(s.s.get(), 102, Bolge::resim);
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.s.get()));
    QCOMPARE(bilesenler::gosterilenBildirim(s.s.get())->text(), QStringLiteral("Ürün bulunamadı"));
    // The message can appear before the task has ended; the storage is examined afterwards.
    QTRY_VERIFY(!s->fotografId());
    QVERIFY(bekleYanitlar());
    const Json yukleme =
        ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/F1/102-"));
    QCOMPARE(yukleme.size(), size_t(1));
    // Takes the part of the request path after the bucket name, F1/102- with its time and ending,
    // to ask for the same file at the public address.
    const QString yol = json::metin(yukleme[0]["yol"]).section(QStringLiteral("urun-gorselleri/"), 1);
    QCOMPARE(
        ortam.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + yol).durum,
        400);
    // The old photo stays.
    QCOMPARE(ortam.arka()
                 .iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/F1/101-1.jpg"))
                 .durum,
             200);
  }

  // The photo is prepared before the upload, so a file that is no picture ends with a message and
  // without a request to the storage.
  void resimOlmayanDosya() {
    UrunlerSayfasi::dosyaSeciciAyarla([](QWidget *) -> QCoro::Task<std::optional<QByteArray>> {
      co_return QByteArrayLiteral("adı .jpg ama metin");
    });
    AcikSayfa s;
    QTRY_VERIFY(!s->liste()->metinler(102).isEmpty());
    urunTikla(s.s.get(), 102, Bolge::resim);
    QTRY_VERIFY(bilesenler::gosterilenBildirim(s.s.get()));
    QCOMPARE(bilesenler::gosterilenBildirim(s.s.get())->text(), QStringLiteral("Fotoğraf okunamadı."));
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/F1/102-")).empty());
  }

  void ornekMenuYeniRestorana() {
    // Four products are the largest number at which the sample menu is still offered.
    Json az = urunGruplari(4);
    urunleriCevapla(ortam.arka(), az);
    AcikSayfa s;
    // The button needs both the number of products and the profile, which arrive separately, so
    // its appearance is waited for.
    QTRY_VERIFY(s->ornekDugmesi()->isVisible());
    Json dolu = Json::array();
    dolu.push_back(Json{{"kategori", "Et Döner"}, {"urunler", Json::array()}});
    for (int i = 0; i < 19; ++i) dolu[0]["urunler"].push_back(Json{{"id", 300 + i}, {"ad", "x"}});
    // The longer list must be in place before the click, since the page reads it after the import.
    // With 19 products the limit of four is passed and the button goes away.
    urunleriCevapla(ortam.arka(), dolu);
    const auto evet = onayla();
    s->ornekDugmesi()->click();
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("ice_aktar")).size(), size_t(1));
    const Json g = ortam.cagrilar(QStringLiteral("ice_aktar"))[0]["govde"];
    QCOMPARE(json::metin(g["tur"]), QStringLiteral("urunler"));
    // The rows sent are the whole sample menu, unchanged and in order.
    QCOMPARE(g["satirlar"], ornekMenu());
    QVERIFY(g["aktarim"].is_null());
    QCOMPARE(json::metin(g["dosya"]), QStringLiteral("örnek döner menüsü"));
    QCOMPARE(g["musteri"], Json(false));
    QTRY_VERIFY(!s->ornekDugmesi()->isVisible());
    QTRY_VERIFY(!s->mesgul());
  }

  void ornekMenuHatasi() {
    urunleriCevapla(ortam.arka(), urunGruplari(2));
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "ice_aktar", "hata": {"message": "AKTAR: Dosya bozuk"}})"));
    AcikSayfa s;
    QTRY_VERIFY(s->ornekDugmesi()->isVisible());
    const auto evet = onayla();
    s->ornekDugmesi()->click();
    QTRY_COMPARE(s->hata(), QStringLiteral("Dosya bozuk"));
    // The failed import leaves the list at two products, so the offer stands. The button becomes
    // usable again for another try.
    QVERIFY(s->ornekDugmesi()->isVisible());
    QTRY_VERIFY(s->ornekDugmesi()->isEnabled());
  }

  void ornekMenuSunulmaz() {
    urunleriCevapla(ortam.arka(), urunGruplari(5));
    AcikSayfa s;
    // The button is hidden before the replies arrive as well, so both the groups and the profile
    // must be present before its absence means anything.
    QTRY_VERIFY(s->gruplar().has_value());
    QTRY_VERIFY(s->profil().has_value());
    QVERIFY(!s->ornekDugmesi()->isVisible());
    AcikSayfa market(QStringLiteral("M1"));
    QTRY_VERIFY(market->profil().has_value());
    QTRY_VERIFY(market->gruplar().has_value());
    QVERIFY(!market->ornekDugmesi()->isVisible());
  }
};

// As the class with Q_OBJECT is defined in this source file, its moc output is included at the
// end, after the definition.
QTEST_MAIN(TstUrunler)
#include "tst_urunler.moc"
