// The own fleet against the stand-in: the own couriers as drivers, a vehicle
// added with its plate in capitals and saved once, an edit that keeps a
// driver who left and shows a reading of 0, the records of a vehicle with
// their receipt links, the way to the couriers' map; the card texts. The
// records: the record form saved once with all its keys, a receipt photo
// shrunk, stored and read into the form, refused photos, deleting a record,
// the monthly report. The rental box: its starting range in two time zones,
// the offers' texts, an older reading's answer dropped, one request per
// press.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "kiralama/araclar_sayfasi.h"
#include "kiralama/kiralik_araclar.h"
#include "kiralama/makineler_sayfasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rozet.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"
#include "zemvar/agac.h"

using namespace destek;

namespace {

// Builds the test server's data: one login, the tree of firm F1, the storage bucket, and an answer
// per remote call. The values are uneven on purpose of the checks below: numbers come as numbers
// and as strings, vehicle 61 carries zeros and a driver missing from kuryeler, vehicle 62 has kind
// and fuel codes the page does not know, and the report list ends in an element that is no object.
// Changing a value here shifts expected texts in several tests.
Json aracSenaryosu() {
  return j(
      R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"kuryeler": {"905551112233": {"adSoyad": "Veli Sürücü"}},
                                 "yanKuryeler": {"905559998877": {"adSoyad": "Başka Firma"}}}}},
    "depolar": [{"ad": "arac-fisleri", "acik": false}],
    "fonksiyonlar": {"yz-asistan": {"cevap": {}}},
    "rpc": {
      "bolumlerim": {"cevap": [{"bolum": "araclar", "ad": "Araçlar", "acik": true}]},
      "arac_kaydi_ekle": {"cevap": {"id": 9}},
      "arac_kaydi_sil": {"bos": true},
      "arac_raporu": {"cevap": [
        {"plaka": "34 DMR 061", "km": 8, "litre": 42.5, "turler": {"yakit": 1800, "bakim": "450", "ceza": "100",
         "hgs": 35.5, "bos": "abc"}, "toplam": 1},
        {"plaka": "34 DMR 062", "km": 0, "turler": {"yakit": 10}, "toplam": 10}, "bozuk"]},
      "kiralik_araclar": {"cevap": [
        {"id": 7, "firmaKod": "K1", "firmaAdi": "Demo Oto", "marka": "Renault", "model": "Clio",
         "tur": "otomobil", "yil": 2023, "yakit": "benzin", "gunluk": 1250, "teklif": {"tutar": "2500"},
         "depozito": 0},
        {"id": 8, "firmaKod": "K1", "firmaAdi": "Demo Oto", "tur": "kamyonet", "gunluk": 99.5, "dolu": true}]},
      "arac_talebi_iste": {"bos": true},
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

// Opens the vehicles page for firm F1 the way the program does, through sayfaGovdesi, and owns it
// until the test function ends. It has to be shown, because many checks ask isVisible, which is
// false for the children of a hidden window.
struct AcikAraclar {
  std::unique_ptr<QWidget> w;
  AcikAraclar() {
    Isletme i(QStringLiteral("F1"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::araclar, i));
    w->resize(1200, 900);
    w->show();
  }
  // The cast gives null if sayfaGovdesi returns another kind of page for Sayfa::araclar, so a
  // wrong mapping there crashes the tests at their first use of the page.
  AraclarSayfasi *operator->() const { return qobject_cast<AraclarSayfasi *>(w.get()); }
};

// The process's time zone for one test; the old one back afterwards.
class AracSaatDilimi {
 public:
  // Both members read the environment before the body overwrites TZ. The separate flag is needed
  // because qgetenv gives an empty array for an unset variable as well as for one set to an empty
  // text.
  explicit AracSaatDilimi(const QByteArray &tz)
      : eski_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    // The C library keeps the zone it worked out earlier; tzset makes it read the new TZ.
    tzset();
  }
  // Runs on an early return too, so a failed QCOMPARE, which leaves the test function at once,
  // does not carry the zone into the following tests.
  ~AracSaatDilimi() {
    if (vardi_)
      qputenv("TZ", eski_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray eski_;
  bool vardi_;
};

// A picture file of the given kind in `dizin`.
QString aracResmi(const QTemporaryDir &dizin, const QString &ad) {
  // The format is passed to save explicitly, so the content is PNG whatever ending the name has.
  QImage r(320, 200, QImage::Format_RGB32);
  r.fill(Qt::darkCyan);
  const QString yol = dizin.filePath(ad);
  r.save(yol, "PNG");
  return yol;
}

// Waits for a button that may appear late or be rebuilt. The search is repeated on each poll,
// since a redraw can replace the widget and leave an earlier pointer dangling. If the wait runs
// out, the result is null or a button that is still hidden.
QPushButton *aracDugmesi(QWidget *w, const char *ad) {
  QPushButton *d = nullptr;
  bekleKosul([&] {
    d = w->findChild<QPushButton *>(QString::fromLatin1(ad));
    return d && d->isVisible();
  });
  return d;
}

// Whether the record form's chip of the kind is drawn as the chosen one.
bool hapSecili(QWidget *govde, const char *tur) {
  // The chips are named kayitTuru_ plus the code of the kind, so "bakim" looks for
  // kayitTuru_bakim. A missing chip gives false, which lets callers poll this while the form is
  // being drawn.
  auto *h = govde->findChild<stok_ortak::HapDugme *>(QStringLiteral("kayitTuru_") + QString::fromLatin1(tur));
  return h && h->secili() && h->isVisible();
}

// Lists the keys in the order the object holds them. The lists compared with it are not
// alphabetical, so these checks pin the order of the sent keys as well as their names. A value
// that is no object gives an empty list.
QStringList aracAnahtarlari(const Json &m) {
  QStringList l;
  for (auto it = m.begin(); m.is_object() && it != m.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

}  // namespace

// QtTest runs the private slots in the order they are declared, and calls a slot once per row of
// the slot with the same name plus _data. Most page tests first wait until the vehicles and the
// one driver have arrived and then let open answers finish, because a redraw in between would
// replace the buttons they are about to press.
class TstAraclar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  // The environment is set up once for the class, while init and cleanup surround each data row
  // too. The tests count calls and read them from index 0, so they depend on a row starting
  // without the calls of the row before.
  void initTestCase() { ortam.kur(aracSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // Rows for the summary line of a vehicle card: a name part, the fuel and the driver, joined by a
  // middle dot.
  void ozet_data() {
    QTest::addColumn<QString>("arac");
    QTest::addColumn<QString>("ozet");
    QTest::newRow("marka model yil") << R"({"marka": "Fiat", "model": "Doblo", "yil": 2021, "yakit": "dizel",
                                          "surucuAd": "Ali"})"
                                     << "Fiat Doblo 2021 · Dizel · Ali";
    // Without make and model the kind's name takes the first place, and a missing driver leaves no
    // trailing separator.
    QTest::newRow("yalniz tur") << R"({"tur": "motosiklet", "yakit": "benzin"})"
                                << "Motosiklet · Benzin";
    // Codes the page does not know give empty texts, yet the separator between name and fuel
    // stays, so the expected line is the bare " · ".
    QTest::newRow("bilinmeyen tur") << R"({"tur": "tekne", "yakit": "hidrojen"})"
                                    << " · ";
  }
  void ozet() {
    QFETCH(QString, arac);
    QFETCH(QString, ozet);
    QCOMPARE(stok_araclar::ozetSatiri(kiralama_arka::arac(Json::parse(arac.toStdString()))), ozet);
    // Both the dotted i and the dotless ı become a plain I: "34 abc iı" gives "34 ABC II", with no
    // dotted capital İ.
    QCOMPARE(stok_araclar::plakaYazisi(QStringLiteral("34 abc iı")), QStringLiteral("34 ABC II"));
  }

  void aracEkle() {
    AcikAraclar s;
    // The firm has two couriers in the tree, one under kuryeler and one under yanKuryeler. A size
    // of 1 shows that the second group is not offered as drivers.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QCOMPARE(s->suruculer().first().adSoyad(), QStringLiteral("Veli Sürücü"));
    const auto kutucuklar = s->govde()->findChildren<QLabel *>(QStringLiteral("kutucuk"));
    // Two vehicles give six tiles, so index 3 is the first tile of the second card. The zero
    // ortTuketim of vehicle 61 and its absent spending show a dash, while the km of vehicle 62
    // arrives as the string "23100" and is still grouped as 23.100.
    QCOMPARE(kutucuklar.size(), 6);
    QCOMPARE(kutucuklar[1]->text(), QStringLiteral("—"));
    QCOMPARE(kutucuklar[2]->text(), QStringLiteral("—"));
    QCOMPARE(kutucuklar[3]->text(), QStringLiteral("23.100"));
    QCOMPARE(kutucuklar[4]->text(), QStringLiteral("3,2 L/100"));
    QCOMPARE(s->govde()->findChild<QLabel *>(QStringLiteral("acilUyari"))->text(),
             QStringLiteral("34 DMR 061: Muayene geçti"));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("aracEkle")));
    QLineEdit *plaka = s->alan(QStringLiteral("plaka"));
    QVERIFY(bekleKosul([&] { return plaka->isVisible(); }));
    // The letters are typed as key presses in lower case, so the next check covers the conversion
    // while typing and not one made at saving.
    QTest::keyClicks(plaka, QStringLiteral("34abc123"));
    QCOMPARE(plaka->text(), QStringLiteral("34ABC123"));
    s->secimAyarla(QStringLiteral("surucuTel"), QStringLiteral("905551112233"));
    QVERIFY(bekleKosul([&] { return s->kaydetDugmesi() && s->kaydetDugmesi()->isVisible(); }));
    // Holds back the answer of one arac_kaydet call for 400 ms, which keeps the first save running
    // while the second one below is started.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "arac_kaydet"}});
    tikla(s->kaydetDugmesi());
    // Starts the save directly instead of pressing the button again. That way the guard against a
    // double save has to be in kaydet itself; a disabled button alone would not pass this test.
    bilesenler::arkada(s->kaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return s->bilgiMetni() == QStringLiteral("Araç kaydedildi."); }));
    // Lets open requests finish before counting, otherwise a second save still on its way would be
    // missed.
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("arac_kaydet"));
    QCOMPARE(c.size(), size_t(1));
    // A null id marks a new vehicle; the edit test below sends 61 in the same place.
    QCOMPARE(c[0]["govde"]["id"], Json(nullptr));
    const Json &v = c[0]["govde"]["v"];
    // The full set of keys is sent although just the plate and the driver were filled in. Adding
    // or dropping a form field means changing this list.
    QCOMPARE(aracAnahtarlari(v),
             (QStringList{"tur", "yakit", "sahiplik", "surucuTel", "durum", "muayene", "sigorta", "kasko",
                          "egzoz", "sonBakimTarih", "plaka", "marka", "model", "yil", "km", "bakimKm",
                          "bakimAy", "sonBakimKm", "notu"}));
    // The expected value is JSON text, so its quotes also check that the plate travels as a
    // string.
    QCOMPARE(yazi(v["plaka"]), QStringLiteral(R"("34ABC123")"));
    QCOMPARE(yazi(v["surucuTel"]), QStringLiteral(R"("905551112233")"));
    // The kind was not touched in the form, so this is its starting value.
    QCOMPARE(yazi(v["tur"]), QStringLiteral(R"("otomobil")"));
  }

  void duzenleVeKayitlar() {
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives: press after it.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    // findChild returns the first match, which is the button on the card of vehicle 61. The id and
    // driver checks below rest on that.
    QVERIFY(tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("aracDuzenle"))));
    QVERIFY(bekleKosul([&] { return s->alan(QStringLiteral("km")) != nullptr; }));
    // A km of 0 is a real reading and is written out, while 0 as a year or as a service interval
    // counts as not given and leaves the field empty.
    QCOMPARE(s->alan(QStringLiteral("km"))->text(), QStringLiteral("0"));
    QCOMPARE(s->alan(QStringLiteral("yil"))->text(), QString());
    QCOMPARE(s->alan(QStringLiteral("bakimKm"))->text(), QString());
    // A driver who is no longer an own courier stays and is saved.
    QCOMPARE(s->secim(QStringLiteral("surucuTel")), QStringLiteral("905000000000"));
    // Nothing was edited, so this save shows what merely opening and saving the form does to a
    // vehicle: the driver's number must come back unchanged.
    tikla(s->kaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->bilgiMetni().isEmpty(); }));
    const Json c = ortam.cagrilar(QStringLiteral("arac_kaydet"));
    QCOMPARE(c[0]["govde"]["id"], Json(61));
    QCOMPARE(yazi(c[0]["govde"]["v"]["surucuTel"]), QStringLiteral(R"("905000000000")"));
    QVERIFY(bekleYanitlar());
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitlar")));
    QVERIFY(bekleKosul(
        [&] { return s->govde()->findChildren<QLabel *>(QStringLiteral("kayitSatiri")).size() == 2; }));
    // The records are asked for by vehicle with a span of 365 days.
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_kayitlari"))[0]["govde"]),
             QStringLiteral(R"({"arac":61,"gun":365})"));
    const auto satirlar = s->govde()->findChildren<QLabel *>(QStringLiteral("kayitSatiri"));
    // Parts without a value drop out of the line: the first record has km and litres, the second
    // has neither but carries a description. Dates are read with or without a time part. Amounts
    // use the Turkish form, 1.800,5, while litres keep the point, 42.5.
    QCOMPARE(satirlar[0]->text(), QStringLiteral("Yakıt · 01.12.2026 · 84.250 km · 42.5 L · 1.800,5 TL"));
    QCOMPARE(satirlar[1]->text(), QStringLiteral("Ceza · 02.12.2026 · 994 TL · Hız"));
    // Record 2 has an empty fis, so the two records give a single receipt button.
    QCOMPARE(s->govde()->findChildren<QPushButton *>(QStringLiteral("fis")).size(), 1);
    // The panel is first put on the vehicles page, so that the value found after the press can
    // have come from the press alone.
    panel::panelSayfasi().ayarla(Sayfa::araclar);
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("haritadaGoster")));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::kuryeler);
  }

  // ---- records

  // A record whose km or amount is no number (or an amount past what a
  // person expects) is named under the field and not booked; mended, it is.
  void kayitYanlisSayi_data() {
    // alan names the field that gets the wrong text, and mesaj is the exact text expected under
    // that field.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("km abc") << "km"
                            << "abc"
                            << "Tam sayı yazın (ör. 12).";
    QTest::newRow("tutar çok büyük") << "tutar"
                                     << "99999999999"
                                     << "En fazla 10.000.000 TL olabilir.";
    QTest::newRow("litre harf") << "litre"
                                << "kırk"
                                << "Miktarı rakamla yazın (ör. 2,5).";
  }
  void kayitYanlisSayi() {
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    AcikAraclar s;
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    s->kayitAc(s->araclar()->at(0));
    QVERIFY(bekleKosul([&] { return s->kayitFormuAcik() && s->kayitAlani(alan)->isVisible(); }));
    // A valid km goes in first, so in the tutar and litre rows the field under test is the one at
    // fault. In the km row the next line overwrites it.
    s->kayitAlani(QStringLiteral("km"))->setText(QStringLiteral("84300"));
    s->kayitAlani(alan)->setText(yanlis);
    tikla(s->kayitKaydetDugmesi());
    // The message is compared right after the press without waiting, so the check of the fields
    // has to run before the save does anything asynchronous.
    QCOMPARE(AlanDenetimi::mesaj(s->kayitAlani(alan)), mesaj);
    // Waiting first gives a wrongly sent request time to show up; an immediate look at the calls
    // could pass too early.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("arac_kaydi_ekle")).empty());
    QVERIFY(s->kayitFormuAcik());
    QCOMPARE(s->kayitAlani(alan)->text(), yanlis);
    // 40 is valid as km, as litres and as an amount, so one value mends every row. The single call
    // counted afterwards shows that the refused press did not leave a save behind.
    s->kayitAlani(alan)->setText(QStringLiteral("40"));
    tikla(s->kayitKaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->kayitFormuAcik(); }));
    QCOMPARE(ortam.cagrilar(QStringLiteral("arac_kaydi_ekle")).size(), size_t(1));
  }

  // A row gives the kind, the typed litres and amount, the server's answer, the resulting message,
  // and the fields that the kind shows.
  void kayitKaydet_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("litre");
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("alanlar");
    // The fuel message takes its consumption from the answer: tuketim 7.4 becomes "7,4 L/100 km".
    // The bookkeeping part appears because the amount is above zero.
    QTest::newRow("yakit tuketimli") << "yakit"
                                     << "42,5"
                                     << "1800,5"
                                     << R"({"tuketim": 7.4})"
                                     << "Yakıt kaydedildi (bu dolum 7,4 L/100 km); muhasebeye gider yazıldı."
                                     << "km litre tutar aciklama";
    // A km record has neither litres nor an amount field, so its message says nothing of an
    // expense.
    QTest::newRow("km tutarsiz") << "km"
                                 << ""
                                 << ""
                                 << R"({"id": 3})"
                                 << "Km kaydedildi."
                                 << "km aciklama";
    // An amount of 0 is saved but not announced as an expense. The null answer checks that the
    // save does not need an object back.
    QTest::newRow("ceza sifir") << "ceza"
                                << ""
                                << "0"
                                << "null"
                                << "Ceza kaydedildi."
                                << "km tutar aciklama";
    // The amount has spaces around it: it still counts as 35 for the message, and the list answer
    // is accepted like an object.
    QTest::newRow("hgs bosluklu") << "hgs"
                                  << ""
                                  << " 35 "
                                  << R"([1])"
                                  << "HGS / OGS kaydedildi; muhasebeye gider yazıldı."
                                  << "km tutar aciklama";
  }
  void kayitKaydet() {
    QFETCH(QString, tur);
    QFETCH(QString, litre);
    QFETCH(QString, tutar);
    QFETCH(QString, cevap);
    QFETCH(QString, mesaj);
    QFETCH(QString, alanlar);
    // Replaces the scenario's answer for this call before the page opens, so the save further down
    // receives the row's own answer.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "arac_kaydi_ekle"}, {"cevap", Json::parse(cevap.toStdString())}});
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    // The last form's kind and texts do not carry over.
    s->kayitAc(s->araclar()->at(0));
    s->kayitTuruSec(QStringLiteral("bakim"));
    s->kayitAlani(QStringLiteral("aciklama"))->setText(QStringLiteral("eski"));
    QVERIFY(bekleKosul([&] { return hapSecili(s->govde(), "bakim"); }));
    // first() is the button on the card of vehicle 61, the same vehicle for which the form was
    // opened above, so a cleared form cannot be explained by a change of vehicle.
    tikla(s->govde()->findChildren<QPushButton *>(QStringLiteral("kayitEkle")).first());
    QVERIFY(
        bekleKosul([&] { return s->kayitFormuAcik() && s->kayitAlani(QStringLiteral("km"))->isVisible(); }));
    QCOMPARE(s->kayitTuru(), QStringLiteral("yakit"));
    QCOMPARE(s->kayitAlani(QStringLiteral("aciklama"))->text(), QString());
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitTuru_") + tur));
    QVERIFY(bekleKosul([&] { return hapSecili(s->govde(), tur.toLatin1().constData()); }));
    QVERIFY(bekleKosul([&] { return s->kayitAlani(QStringLiteral("km"))->isVisible(); }));
    // Collects the fields shown, in a fixed order, and compares them as one text; the litre field,
    // for example, belongs to fuel alone among these rows.
    QStringList gorunen;
    for (const QString &k : QStringList{"km", "litre", "tutar", "aciklama"})
      if (s->kayitAlani(k)->isVisible()) gorunen << k;
    QCOMPARE(gorunen.join(QLatin1Char(' ')), alanlar);
    QCOMPARE(
        s->kayitAlani(QStringLiteral("aciklama"))->placeholderText(),
        tur == QLatin1String("ceza") ? QStringLiteral("ör. hız cezası") : QStringLiteral("ör. istasyon"));
    s->kayitAlani(QStringLiteral("km"))->setText(QStringLiteral("84300"));
    s->kayitAlani(QStringLiteral("litre"))->setText(litre);
    s->kayitAlani(QStringLiteral("tutar"))->setText(tutar);
    // A second press while the save runs books nothing more.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "arac_kaydi_ekle"}});
    QPushButton *kaydet = s->kayitKaydetDugmesi();
    tikla(kaydet);
    // A direct second start while the first answer is held back; as in aracEkle, kayitKaydet
    // itself has to refuse it.
    bilesenler::arkada(s->kayitKaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return s->bilgiMetni() == mesaj; }));
    QVERIFY(!s->kayitFormuAcik());
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("arac_kaydi_ekle"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(c[0]["govde"]["arac"], Json(61));
    const Json &v = c[0]["govde"]["v"];
    // The same seven keys go out whatever the kind, with empty texts for fields that the kind
    // hides.
    QCOMPARE(aracAnahtarlari(v), (QStringList{"tur", "tarih", "km", "litre", "tutar", "aciklama", "fis"}));
    QCOMPARE(yazi(v["tur"]), yazi(Json(tur.toStdString())));
    // No date was set in the form, so the record is sent with today's date.
    QCOMPARE(yazi(v["tarih"]), yazi(Json(stok_ortak::gunMetni(QDate::currentDate()).toStdString())));
    // Copies, because replace changes the string in place. The texts are sent as strings with the
    // comma turned into a point and otherwise as typed: "42,5" goes out as "42.5", and " 35 "
    // keeps its spaces.
    QString l = litre, t = tutar;
    QCOMPARE(yazi(v["litre"]), yazi(Json(l.replace(',', '.').toStdString())));
    QCOMPARE(yazi(v["tutar"]), yazi(Json(t.replace(',', '.').toStdString())));
    QCOMPARE(yazi(v["fis"]), QStringLiteral(R"("")"));
    // The vehicles are read again after the save.
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("araclarim")).size() == 2; }));
  }

  // alanlar joins km, litre, tutar and aciklama with a bar. "elle" is typed into the description
  // before the photo is chosen, so it stands at the end of each row and shows that a read station
  // name does not replace the user's text.
  void fisOku_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("alanlar");
    QTest::addColumn<QString>("tarih");
    const QString okundu = QStringLiteral("Fiş okundu; bilgileri kontrol edip kaydedin.");
    // The read values are put into the fields as they came: the number 40.2 keeps its point and
    // the string "1750,00" keeps its comma.
    QTest::newRow("fis") << R"({"fis": {"tur": "yakit", "tarih": "2026-12-10", "km": 84300, "litre": 40.2,
                            "tutar": "1750,00", "istasyon": "Opet"}})"
                         << 200 << okundu << "yakit"
                         << "84300|40.2|1750,00|elle"
                         << "2026-12-10";
    // Kind km switches the chip and has its own message. The station "x" is ignored because the
    // description is already filled.
    QTest::newRow("gosterge") << R"({"fis": {"km": "84.310", "tur": "km", "istasyon": "x"}})" << 200
                              << "Gösterge okundu; km'yi kontrol edip kaydedin."
                              << "km"
                              << "84.310|||elle"
                              << "";
    // An unknown kind leaves the form on yakit, but the amount beside it is still used.
    QTest::newRow("bilinmeyen tur") << R"({"fis": {"tur": "tekne", "tutar": 50}})" << 200 << okundu << "yakit"
                                    << "||50|elle"
                                    << "";
    // An answer with neither fis nor hata is no failure: the photo counts as uploaded and the
    // fields stay as they were.
    QTest::newRow("bos cevap") << "{}" << 200 << "Fotoğraf yüklendi."
                               << "yakit"
                               << "|||elle"
                               << "";
    QTest::newRow("servis hatasi") << R"({"hata": "Fotoğraf bulanık."})" << 200 << "Fotoğraf bulanık."
                                   << "yakit"
                                   << "|||elle"
                                   << "";
    // A fis that is no object gives the general message even though a hata text stands beside it;
    // hata is shown when there is no fis and it is a text.
    QTest::newRow("bicimsiz fis") << R"({"fis": "x", "hata": "y"})" << 200
                                  << "Fiş okunamadı; bilgileri elle yazın."
                                  << "yakit"
                                  << "|||elle"
                                  << "";
    QTest::newRow("bicimsiz hata") << R"({"hata": 5})" << 200 << "Fiş okunamadı; bilgileri elle yazın."
                                   << "yakit"
                                   << "|||elle"
                                   << "";
    // A failed call takes the same path as an unreadable receipt, so the photo stays attached and
    // the user can fill in the rest.
    QTest::newRow("cagri basarisiz") << R"({"error": "x"})" << 500 << "Fiş okunamadı; bilgileri elle yazın."
                                     << "yakit"
                                     << "|||elle"
                                     << "";
  }
  void fisOku() {
    QFETCH(QString, cevap);
    QFETCH(int, durum);
    QFETCH(QString, mesaj);
    QFETCH(QString, tur);
    QFETCH(QString, alanlar);
    QFETCH(QString, tarih);
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "yz-asistan"},
                                  {"durum", durum},
                                  {"cevap", Json::parse(cevap.toStdString())}});
    QTemporaryDir dizin;
    const QString dosya = aracResmi(dizin, QStringLiteral("fis.png"));
    // Takes the place of the file dialog, which a test could not operate. It is set on the class
    // and not on a page, so it outlives this function; the path is therefore captured by value.
    AraclarSayfasi::fisSeciciAyarla([dosya](QWidget *) { return dosya; });
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    s->kayitAc(s->araclar()->at(0));
    s->kayitAlani(QStringLiteral("aciklama"))->setText(QStringLiteral("elle"));
    tikla(aracDugmesi(s.w.get(), "fisKutusu"));
    // Both conditions are needed: okunuyor is also false before the work begins, and the path may
    // be known while the reading is still running.
    QVERIFY(bekleKosul([&] { return !s->okunuyor() && !s->fisYolu().isEmpty(); }));
    QCOMPARE(s->bilgiMetni(), mesaj);
    // Reading problems are told as information, not as an error, since the photo itself was stored
    // in each of these rows.
    QCOMPARE(s->hataMetni(), QString());
    QCOMPARE(s->kayitTuru(), tur);
    QCOMPARE(s->kayitTarihi(), tarih);
    QStringList l;
    for (const QString &k : QStringList{"km", "litre", "tutar", "aciklama"}) l << s->kayitAlani(k)->text();
    QCOMPARE(l.join(QLatin1Char('|')), alanlar);
    // The path starts with the firm and the vehicle, F1/61-, and ends in .jpg although a PNG was
    // chosen, because the shrunk copy is what gets stored.
    QVERIFY(s->fisYolu().startsWith(QStringLiteral("F1/61-")) &&
            s->fisYolu().endsWith(QStringLiteral(".jpg")));
    QCOMPARE(aracDugmesi(s.w.get(), "fisKutusu")->text(),
             QStringLiteral("Fotoğraf eklendi ✓ (değiştirmek için dokunun)"));
    // The shrunk JPEG is stored and sent for reading as it is.
    const Json istek = ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    QCOMPARE(istek.size(), size_t(1));
    const Json &fisOku = istek[0]["govde"]["fisOku"];
    QCOMPARE(aracAnahtarlari(fisOku), (QStringList{"arac", "medya", "veri"}));
    QCOMPARE(fisOku["arac"], Json(61));
    QCOMPARE(yazi(fisOku["medya"]), QStringLiteral(R"("image/jpeg")"));
    // Downloads the stored file to compare its bytes with the ones sent for reading. FF D8 is the
    // marker that opens a JPEG, so this checks the content and not just the declared type.
    const QByteArray saklanan = bekle(Agac::dosyaIndir(QStringLiteral("arac-fisleri"), s->fisYolu()));
    QVERIFY(saklanan.startsWith("\xFF\xD8"));
    QCOMPARE(QByteArray::fromStdString(fisOku["veri"].get<std::string>()), saklanan.toBase64());
    const Json yukleme = ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/arac-fisleri/"));
    QCOMPARE(yukleme.size(), size_t(1));
    QCOMPARE(yazi(yukleme[0]["basliklar"]["content-type"]), QStringLiteral(R"("image/jpeg")"));
    // With x-upsert set to true the storage would replace a file already lying at that path.
    QVERIFY(yazi(yukleme[0]["basliklar"]["x-upsert"]) != QStringLiteral(R"("true")"));
    // The path is saved with the record.
    s->kayitAlani(QStringLiteral("tutar"))->setText(QStringLiteral("10"));
    bilesenler::arkada(s->kayitKaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return !s->kayitFormuAcik(); }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_kaydi_ekle"))[0]["govde"]["v"]["fis"]),
             yazi(Json(json::ss(s->fisYolu()))));
    QVERIFY(bekleYanitlar());
  }

  void fisReddi_data() {
    QTest::addColumn<int>("bayt");
    QTest::addColumn<QString>("hata");
    // The limit itself is still accepted and one byte more is refused. KB means 1000 bytes here,
    // so 600 KB is 600000. No error comes back as an empty optional, which the test turns into an
    // empty text.
    QTest::newRow("600000") << 600000 << "";
    QTest::newRow("600001") << 600001 << "Fotoğraf küçültülemedi (en çok 600 KB).";
  }
  void fisReddi() {
    QFETCH(int, bayt);
    QFETCH(QString, hata);
    QCOMPARE(stok_araclar::fisBoyutHatasi(bayt).value_or(QString()), hata);
  }

  void fisIslenemedi() {
    // A photo the decoder cannot read (HEIC without a decoder) is neither
    // stored nor read, and the form keeps what it held.
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("fis.heic"));
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length 16 is passed because the data holds zero bytes, at which a plain C string would
    // end: 4 size bytes, 8 letters, 4 zeros. The literal is split after \x18 because the f of ftyp
    // is a hex digit and would be read as part of the escape.
    f.write(
        QByteArray("\x00\x00\x00\x18"
                   "ftypheic"
                   "\x00\x00\x00\x00",
                   16));
    // Closing writes the buffered bytes to disk before the page opens the same file.
    f.close();
    AraclarSayfasi::fisSeciciAyarla([dosya](QWidget *) { return dosya; });
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    s->kayitAc(s->araclar()->at(0));
    s->kayitAlani(QStringLiteral("km"))->setText(QStringLiteral("5"));
    tikla(aracDugmesi(s.w.get(), "fisKutusu"));
    QVERIFY(bekleKosul([&] { return s->hataMetni() == QStringLiteral("Fotoğraf işlenemedi."); }));
    // The error text can appear before the reading state is cleared, so its end is awaited
    // separately before the form is examined.
    QVERIFY(bekleKosul([&] { return !s->okunuyor(); }));
    QCOMPARE(s->fisYolu(), QString());
    QCOMPARE(s->kayitAlani(QStringLiteral("km"))->text(), QStringLiteral("5"));
    // Checks the whole storage and function paths, so neither an upload nor a reading was
    // attempted.
    QCOMPARE(ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/")).size(), size_t(0));
    QCOMPARE(ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/")).size(), size_t(0));
  }

  void kayitSilVeRapor() {
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitlar")));
    QVERIFY(bekleKosul(
        [&] { return s->govde()->findChildren<QPushButton *>(QStringLiteral("kayitSil")).size() == 2; }));
    QVERIFY(bekleYanitlar());
    // Index 1 is the second record of the list, which has id 2; the sent body below confirms it.
    tikla(s->govde()->findChildren<QPushButton *>(QStringLiteral("kayitSil"))[1]);
    // Deleting reads both the vehicles and the open record list again, since a deleted record can
    // change the figures on the card. Hence two calls of each.
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("araclarim")).size() == 2; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_kaydi_sil"))[0]["govde"]),
             QStringLiteral(R"({"id":2})"));
    QCOMPARE(ortam.cagrilar(QStringLiteral("arac_kayitlari")).size(), size_t(2));
    QVERIFY(bekleYanitlar());

    tikla(s.w->findChild<QPushButton *>(QStringLiteral("aylikRapor")));
    QVERIFY(bekleKosul([&] { return s->rapor().has_value(); }));
    // The month is the first seven characters of today's date: 2026-12-17 gives 2026-12.
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_raporu"))[0]["govde"]),
             yazi(Json{{"f", "F1"}, {"ay", json::ss(stok_ortak::gunMetni(QDate::currentDate()).left(7))}}));
    // The answer has three elements; the text "bozuk" is no object and is dropped.
    QCOMPARE(s->rapor()->size(), qsizetype(2));
    QStringList hucreler;
    for (auto *l : s->govde()->findChildren<QLabel *>(QStringLiteral("raporHucresi"))) hucreler << l->text();
    // Seven cells a vehicle: km, litres, fuel, maintenance, other costs, total, cost per km. Other
    // costs add the remaining kinds, 100 + 35.5 = 135,5, and "abc" adds nothing. The total is the
    // server's own toplam, 1, and not a sum made here; 1 / 8 km = 0.125 shows as 0,13. The second
    // vehicle has 0 km, so its cost per km is a dash and not a division by zero.
    QCOMPARE(hucreler, (QStringList{"8", "42.5", "1.800 TL", "450 TL", "135,5 TL", "1 TL", "0,13 TL",  //
                                    "0", "—", "10 TL", "—", "—", "10 TL", "—"}));
    auto *ay = s->govde()->findChild<QComboBox *>(QStringLiteral("aracRaporAyi"));
    QCOMPARE(ay->count(), 24);
    ay->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
    // the test emits it to set off the new report.
    emit ay->activated(3);
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("arac_raporu")).size() == 2; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_raporu"))[1]["govde"]["ay"]),
             yazi(Json(json::ss(stok_makineler::aylar(QDate::currentDate())[3]))));
    QVERIFY(bekleYanitlar());
    tikla(aracDugmesi(s.w.get(), "raporuKapat"));
    QVERIFY(bekleKosul([&] { return !s->rapor().has_value(); }));
  }

  // ---- the rental box

  void kiralikAralik_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QDateTime>("simdi");
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    // The pick-up is one day ahead with the minutes cut off: 17 December 14:35 gives the 18th at
    // 14:00, which is 11:00 UTC at +3. The return lies two days later.
    QTest::newRow("istanbul 14:35") << QByteArray("Europe/Istanbul")
                                    << QDateTime(QDate(2026, 12, 17), QTime(14, 35))
                                    << "2026-12-18T11:00:00.000Z"
                                    << "2026-12-20T11:00:00.000Z";
    // The clocks go forward on 29 March 2026, between pick-up and return. The 28th at 14:00 is
    // 13:00 UTC at +1, and the return is exactly 48 hours later, which is 15:00 on a Berlin clock.
    // Keeping the local hour would give 12:00 UTC instead. The seconds and milliseconds of the
    // start are cut as well.
    QTest::newRow("berlin yaz saatine gecis")
        << QByteArray("Europe/Berlin") << QDateTime(QDate(2026, 3, 27), QTime(14, 35, 59, 999))
        << "2026-03-28T13:00:00.000Z"
        << "2026-03-30T13:00:00.000Z";
    // Summer time is +2, so the 11th at 23:00 is 21:00 UTC.
    QTest::newRow("berlin yaz") << QByteArray("Europe/Berlin") << QDateTime(QDate(2026, 7, 10), QTime(23, 5))
                                << "2026-07-11T21:00:00.000Z"
                                << "2026-07-13T21:00:00.000Z";
  }
  void kiralikAralik() {
    QFETCH(QByteArray, tz);
    QFETCH(QDateTime, simdi);
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    // Has to stand before the local times below are built, since they are converted with the zone
    // in force at that moment.
    AracSaatDilimi dilim(tz);
    // The row's local time, read in the zone of this row.
    const QDateTime an(simdi.date(), simdi.time());
    // The box is made without the page and with a given time, and it starts its first reading by
    // itself; nothing here asks for it.
    KiralikAraclar k(QStringLiteral("F1"), an);
    QCOMPARE(stok_araclar::utcMetni(k.alis()), bas);
    QCOMPARE(stok_araclar::utcMetni(k.donus()), bit);
    QCOMPARE(k.alis().time().minute(), 0);
    QVERIFY(bekleKosul([&] { return k.teklifler().has_value(); }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralik_araclar"))[0]["govde"]),
             yazi(Json{{"f", "F1"}, {"bas", json::ss(bas)}, {"bit_", json::ss(bit)}}));
  }

  void teklifMetinleri_data() {
    QTest::addColumn<QString>("teklif");
    // The five texts joined by a bar: title, second line, daily price, total, deposit. A text with
    // nothing to say is empty but keeps its place.
    QTest::addColumn<QString>("metinler");
    QTest::newRow("tam")
        << R"({"marka": "Renault", "model": "Clio", "tur": "otomobil", "yil": 2023,
                              "yakit": "dizel", "gunluk": 1250, "teklif": {"tutar": "2500.5"}, "depozito": "3000"})"
        << "Renault Clio|Otomobil · 2023 · Dizel|1.250 TL / gün|Toplam 2.500,5 TL|Depozito 3.000 TL";
    // An empty make and no model put the kind's name in the title, and it is repeated in the
    // second line. A teklif that is no object gives no total.
    QTest::newRow("yalniz tur") << R"({"marka": "", "tur": "kamyonet", "gunluk": 99.5, "teklif": 5})"
                                << "Kamyonet / panelvan|Kamyonet / panelvan|99,5 TL / gün||";
    // Unlike the own vehicles' summary, unknown kind and fuel codes are shown as they came. A
    // missing daily price reads as 0, while a deposit of 0 is left out.
    QTest::newRow("bilinmeyen tur") << R"({"tur": "tekne", "yil": 2020, "yakit": "hidrojen", "depozito": 0})"
                                    << "tekne|tekne · 2020 · hidrojen|0 TL / gün||";
    // Amounts are rounded to two decimals: 12.345 becomes 12,35.
    QTest::newRow("yilsiz") << R"({"model": "Doblo", "tur": "kamyonet", "teklif": {"tutar": 12.345}})"
                            << "Doblo|Kamyonet / panelvan|0 TL / gün|Toplam 12,35 TL|";
  }
  void teklifMetinleri() {
    QFETCH(QString, teklif);
    QFETCH(QString, metinler);
    const auto m =
        stok_araclar::teklifMetinleri(kiralama_arka::kiralikTeklif(Json::parse(teklif.toStdString())));
    QCOMPARE(QStringList({m.baslik, m.alt, m.gunluk, m.toplam, m.depozito}).join(QLatin1Char('|')), metinler);
  }

  void kiralikOkumaVeTalep() {
    AcikAraclar s;
    // The drivers' list redraws the cards when it arrives.
    QVERIFY(bekleKosul([&] { return s->araclar().has_value() && s->suruculer().size() == 1; }));
    QVERIFY(bekleYanitlar());
    // The first reading answers last: its offers belong to a range no
    // longer shown.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 800}, {"adet", 1}, {"icerir", "kiralik_araclar"}});
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("kiralikAraclarDugmesi")));
    QVERIFY(s->kiralikAcik());
    QCOMPARE(s.w->findChild<QPushButton *>(QStringLiteral("kiralikAraclarDugmesi"))->text(),
             QStringLiteral("Kiralık araçlar ▴"));
    auto *k = s.w->findChild<KiralikAraclar *>();
    QVERIFY(k);
    // The first call must have gone out before the range changes, because the delay applies to one
    // call and has to catch this one.
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("kiralik_araclar")).size() == 1; }));
    const QDateTime yeniBit = k->donus().addDays(1);
    // The arguman part ties this answer to the new return time. Other ranges still get the
    // scenario's two offers, so the number of offers tells which reading is on screen.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kiralik_araclar"},
                                  {"arguman", {{"bit_", json::ss(stok_araclar::utcMetni(yeniBit))}}},
                                  {"cevap", j(R"([{"id": 9, "firmaKod": "K2", "firmaAdi": "Yeni Oto",
                                                   "marka": "Fiat", "gunluk": 900}])")}});
    k->donusAyarla(yeniBit);
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("kiralik_araclar")).size() == 2; }));
    // Also waits for the first answer, held back for 800 ms. Without this the checks below would
    // pass before the outdated offers had a chance to overwrite the new ones.
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleKosul([&] { return k->teklifler().has_value(); }));
    QCOMPARE(k->teklifler()->size(), qsizetype(1));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("teklifBasligi"))->text(), QStringLiteral("Fiat"));

    // A return at or before the pick-up empties the list without a call.
    k->donusAyarla(k->alis());
    QVERIFY(bekleKosul([&] { return k->findChild<QLabel *>(QStringLiteral("kiralikYok")) != nullptr; }));
    QCOMPARE(ortam.cagrilar(QStringLiteral("kiralik_araclar")).size(), size_t(2));
    // Two days is again the starting range, not the three days of the special answer, so the
    // scenario's two offers return.
    k->donusAyarla(k->alis().addDays(2));
    QVERIFY(
        bekleKosul([&] { return k->findChildren<QWidget *>(QStringLiteral("teklifSatiri")).size() == 2; }));
    QVERIFY(bekleYanitlar());
    // Offer 8 is marked dolu and shows a badge in place of the button, which leaves one "iste"
    // button for the two rows.
    QCOMPARE(k->findChildren<ogeler::Rozet *>(QStringLiteral("dolu")).size(), 1);
    QCOMPARE(k->findChildren<QPushButton *>(QStringLiteral("iste")).size(), 1);

    // One request per offer while it runs, however often "İste" is pressed.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "arac_talebi_iste"}});
    QPushButton *iste = k->findChild<QPushButton *>(QStringLiteral("iste"));
    tikla(iste);
    // Looks the button up again on each poll, as the list may be redrawn when the request starts.
    QVERIFY(bekleKosul([&] {
      auto *d = k->findChild<QPushButton *>(QStringLiteral("iste"));
      return d && !d->isEnabled();
    }));
    // Goes past the disabled button, so iste itself has to notice that a request for this offer is
    // running.
    bilesenler::arkada(k->iste(k->teklifler()->at(0)), k);
    QVERIFY(bekleKosul([&] { return k->durumMesaji().has_value(); }));
    // The second part of the pair tells whether the message is an error.
    QCOMPARE(*k->durumMesaji(), qMakePair(QStringLiteral("Talep Demo Oto firmasına gönderildi."), false));
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("arac_talebi_iste"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(aracAnahtarlari(c[0]["govde"]), (QStringList{"f", "h", "arac", "bas", "bit_"}));
    // h is the renting firm's code, taken from the offer, while f is the own firm.
    QCOMPARE(yazi(c[0]["govde"]["h"]), QStringLiteral(R"("K1")"));
    QCOMPARE(c[0]["govde"]["arac"], Json(7));
    QCOMPARE(yazi(c[0]["govde"]["bit_"]), yazi(Json(json::ss(stok_araclar::utcMetni(k->donus())))));
    QVERIFY(k->findChild<QPushButton *>(QStringLiteral("iste"))->isEnabled());

    // A refused request shows the firm's text without its area tag.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "arac_talebi_iste"},
                                  {"hata", {{"message", "KIRALAMA: Bu araç için bekleyen talebiniz var."}}}});
    tikla(k->findChild<QPushButton *>(QStringLiteral("iste")));
    // Waits for the error flag and not just for a message, because the text of the successful
    // request is still set at this point.
    QVERIFY(bekleKosul([&] { return k->durumMesaji() && k->durumMesaji()->second; }));
    QCOMPARE(k->durumMesaji()->first, QStringLiteral("Bu araç için bekleyen talebiniz var."));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("kiralikAraclarDugmesi")));
    QVERIFY(!s->kiralikAcik());
    QVERIFY(bekleYanitlar());
  }
};

// Supplies a main with a QApplication, which widgets need. The class is declared in a source file,
// so its moc output has to be included after it.
QTEST_MAIN(TstAraclar)
#include "tst_araclar.moc"
