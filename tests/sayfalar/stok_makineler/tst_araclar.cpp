// The own fleet against the stand-in: the own couriers as drivers, a vehicle
// added with its plate in capitals and saved once, an edit that keeps a
// driver who left and shows a reading of 0, the records of a vehicle with
// their receipt links, the way to the couriers' map; the card texts.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "sayfalar/stok_araclar/araclar_sayfasi.h"
#include "tikla.h"

using namespace destek;

namespace {

// Vehicle 61 has zeros in its number fields and a driver whose number is not among the firm's
// couriers. Vehicle 62 has an unknown type and fuel and sends its reading as text. The second
// courier stands under yanKuryeler and must not be offered as a driver.
Json aracSenaryosu() {
  return j(
      R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"kuryeler": {"905551112233": {"adSoyad": "Veli Sürücü"}},
                                 "yanKuryeler": {"905559998877": {"adSoyad": "Başka Firma"}}}}},
    "rpc": {
      "bolumlerim": {"cevap": [{"bolum": "araclar", "ad": "Araçlar", "acik": true}]},
      "araclarim": {"cevap": [
        {"id": 61, "plaka": "34 DMR 061", "marka": "Fiat", "model": "Doblo", "yil": 0, "tur": "kamyonet",
         "yakit": "dizel", "sahiplik": "isletme", "surucuTel": "905000000000", "surucuAd": "Ayrılan Şoför",
         "durum": "kullanimda", "km": 0, "bakimKm": 0, "ortTuketim": 0,
         "uyarilar": [{"metin": "Muayene geçti", "acil": true}]},
        {"id": 62, "plaka": "34 DMR 062", "tur": "tekne", "yakit": "hidrojen", "durum": "park", "km": "23100",
         "son30Gun": 1200, "ortTuketim": 3.2}]},
      "arac_kaydet": {"bos": true},
      "arac_kayitlari": {"cevap": [
        {"id": 1, "tur": "yakit", "tarih": "2026-12-01T10:00:00", "km": "84250", "litre": 42.5, "tutar": 1800.5,
         "fis": "F1/61-fis-1.jpg"},
        {"id": 2, "tur": "ceza", "tarih": "2026-12-02", "tutar": 994, "aciklama": "Hız", "fis": ""}]}}})J");
}

// Builds the page through the same factory as the panel, shows it at a size of 1200 by 900 so that
// its parts can be visible and clicked, and deletes it at the end of the test.
struct AcikAraclar {
  std::unique_ptr<QWidget> w;
  AcikAraclar() {
    Isletme i(QStringLiteral("F1"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::araclar, i));
    w->resize(1200, 900);
    w->show();
  }
  // The cast gives null if the factory returned another kind of page, so a test using this arrow
  // relies on the factory giving an AraclarSayfasi.
  AraclarSayfasi *operator->() const { return qobject_cast<AraclarSayfasi *>(w.get()); }
};

// Returns the keys in the order the object gives them, so a comparison covers the order as well as
// the set. A value that is not an object gives an empty list.
QStringList aracAnahtarlari(const Json &m) {
  QStringList l;
  for (auto it = m.begin(); m.is_object() && it != m.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

}  // namespace

// The environment is signed in once, then prepared and closed around each run. The page tests
// press real buttons, wait until the answers are in, and then compare the recorded calls with what
// the page shows.
class TstAraclar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(aracSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void ozet_data() {
    QTest::addColumn<QString>("arac");
    QTest::addColumn<QString>("ozet");
    QTest::newRow("marka model yil") << R"({"marka": "Fiat", "model": "Doblo", "yil": 2021, "yakit": "dizel",
                                          "surucuAd": "Ali"})"
                                     << "Fiat Doblo 2021 · Dizel · Ali";
    // The type's name steps in when brand, model and year are missing. Without a driver the last
    // part is left out.
    QTest::newRow("yalniz tur") << R"({"tur": "motosiklet", "yakit": "benzin"})"
                                << "Motosiklet · Benzin";
    // Unknown codes give empty names here, not the codes themselves, so just the separator between
    // type and fuel remains.
    QTest::newRow("bilinmeyen tur") << R"({"tur": "tekne", "yakit": "hidrojen"})"
                                    << " · ";
  }
  void ozet() {
    QFETCH(QString, arac);
    QFETCH(QString, ozet);
    QCOMPARE(stok_araclar::ozetSatiri(Json::parse(arac.toStdString())), ozet);
    // Both the dotted and the dotless small i become a plain I, as plates have no dotted capital.
    // Turkish upper-casing would turn i into İ.
    QCOMPARE(stok_araclar::plakaYazisi(QStringLiteral("34 abc iı")), QStringLiteral("34 ABC II"));
  }

  void aracEkle() {
    AcikAraclar s;
    // Vehicles and drivers are both awaited, as the form needs the driver list. The size of 1 also
    // shows that the courier under yanKuryeler was left out.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QCOMPARE(s->suruculer().first().adSoyad(), QStringLiteral("Veli Sürücü"));
    const auto kutucuklar = s->govde()->findChildren<QLabel *>(QStringLiteral("kutucuk"));
    QCOMPARE(kutucuklar.size(), 6);
    QCOMPARE(kutucuklar[1]->text(), QStringLiteral("—"));
    QCOMPARE(kutucuklar[2]->text(), QStringLiteral("—"));
    // The reading that came as the text "23100" is counted as a number and shown with a thousands
    // dot.
    QCOMPARE(kutucuklar[3]->text(), QStringLiteral("23.100"));
    // Vehicle 61 has a consumption of 0, which means no value and is left out; averaged in, it
    // would give 1.6 instead of 3.2.
    QCOMPARE(kutucuklar[4]->text(), QStringLiteral("3.2 L/100"));
    QCOMPARE(s->govde()->findChild<QLabel *>(QStringLiteral("acilUyari"))->text(),
             QStringLiteral("34 DMR 061: Muayene geçti"));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("aracEkle")));
    QLineEdit *plaka = s->alan(QStringLiteral("plaka"));
    QVERIFY(bekleKosul([&] { return plaka->isVisible(); }));
    // Keys are sent one by one to the field, so the capitals come from the field's own handling of
    // typing and not from the save.
    QTest::keyClicks(plaka, QStringLiteral("34abc123"));
    QCOMPARE(plaka->text(), QStringLiteral("34ABC123"));
    s->secimAyarla(QStringLiteral("surucuTel"), QStringLiteral("905551112233"));
    QVERIFY(bekleKosul([&] { return s->kaydetDugmesi() && s->kaydetDugmesi()->isVisible(); }));
    // Holds back the answer to one save by 400 ms, so the first save is still under way when the
    // second is started below.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "arac_kaydet"}});
    tikla(s->kaydetDugmesi());
    // A second save started from code, past whatever state the button is in. The page itself has
    // to refuse it while the first is running.
    bilesenler::arkada(s->kaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return s->bilgiMetni() == QStringLiteral("Araç kaydedildi."); }));
    // Lets outstanding answers arrive before counting, so that a late second call could not be
    // missed.
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("arac_kaydet"));
    QCOMPARE(c.size(), size_t(1));
    // A null id is what marks a new vehicle; the edit test below sends 61 instead.
    QCOMPARE(c[0]["govde"]["id"], Json(nullptr));
    const Json &v = c[0]["govde"]["v"];
    QCOMPARE(aracAnahtarlari(v),
             (QStringList{"tur", "yakit", "sahiplik", "surucuTel", "durum", "muayene", "sigorta", "kasko",
                          "egzoz", "sonBakimTarih", "plaka", "marka", "model", "yil", "km", "bakimKm",
                          "bakimAy", "sonBakimKm", "notu"}));
    // The value is compared as JSON text, so the quotes also prove its type: the plate and the
    // driver's number go out as strings.
    QCOMPARE(yazi(v["plaka"]), QStringLiteral(R"("34ABC123")"));
    QCOMPARE(yazi(v["surucuTel"]), QStringLiteral(R"("905551112233")"));
    // The test never chose a type, so this is the form's starting choice.
    QCOMPARE(yazi(v["tur"]), QStringLiteral(R"("otomobil")"));
  }

  void duzenleVeKayitlar() {
    AcikAraclar s;
    QVERIFY(bekleKosul([&] { return s->araclar().has_value(); }));
    // The search returns the first matching button, which belongs to vehicle 61, as the saved id
    // confirms below.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("aracDuzenle")));
    // A reading of 0 is a real value and is shown, whereas a 0 in year or service distance means
    // not given and leaves the field empty.
    QCOMPARE(s->alan(QStringLiteral("km"))->text(), QStringLiteral("0"));
    QCOMPARE(s->alan(QStringLiteral("yil"))->text(), QString());
    QCOMPARE(s->alan(QStringLiteral("bakimKm"))->text(), QString());
    // A driver who is no longer an own courier stays and is saved.
    QCOMPARE(s->secim(QStringLiteral("surucuTel")), QStringLiteral("905000000000"));
    tikla(s->kaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->bilgiMetni().isEmpty(); }));
    const Json c = ortam.cagrilar(QStringLiteral("arac_kaydet"));
    QCOMPARE(c[0]["govde"]["id"], Json(61));
    QCOMPARE(yazi(c[0]["govde"]["v"]["surucuTel"]), QStringLiteral(R"("905000000000")"));
    // The save may be followed by further reads, so the answers are awaited before the records
    // button is looked up.
    QVERIFY(bekleYanitlar());
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitlar")));
    QVERIFY(bekleKosul(
        [&] { return s->govde()->findChildren<QLabel *>(QStringLiteral("kayitSatiri")).size() == 2; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_kayitlari"))[0]["govde"]),
             QStringLiteral(R"({"arac":61,"gun":365})"));
    const auto satirlar = s->govde()->findChildren<QLabel *>(QStringLiteral("kayitSatiri"));
    // The reading sent as text gets a thousands dot, and the amount 1800.5 is written the Turkish
    // way as 1.800,5, while the litres keep their decimal point.
    QCOMPARE(satirlar[0]->text(), QStringLiteral("Yakıt · 01.12.2026 · 84.250 km · 42.5 L · 1.800,5 TL"));
    // Fields that a record lacks, here the reading and the litres, leave no gap or separator
    // behind.
    QCOMPARE(satirlar[1]->text(), QStringLiteral("Ceza · 02.12.2026 · 994 TL · Hız"));
    // Two records but one button: an empty receipt path counts as no receipt.
    QCOMPARE(s->govde()->findChildren<QPushButton *>(QStringLiteral("fis")).size(), 1);
    // Sets the shared page to a known value first, so that the change checked below can come only
    // from the click.
    panel::panelSayfasi().ayarla(Sayfa::araclar);
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("haritadaGoster")));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::kuryeler);
  }
};

// Supplies main with the application object that the page's widgets need.
QTEST_MAIN(TstAraclar)
#include "tst_araclar.moc"
