// The rental page against the stand-in, tried as a rental firm would: the
// four loads and a failed one, the week that the newest load names, a tariff
// set on "Fiyatlar", a free day tapped, a renter added there and the booking
// saved once; a quote for an older form dropped and a conflict that blocks
// saving; a cancel; fines and tolls charged with refusals; the handover with
// a photo and a signature, the return with new damage; the contract of a
// rental that is gone.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "kiralama/fiyatlar.h"
#include "kiralama/kiralama_sayfasi.h"
#include "kiralama/kiralama_takvimi.h"
#include "kiralama/tutanak_formu.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/stok/stok_ogeleri.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

using namespace destek;
using stok_kiralama::TutanakFormu;

namespace {

// The answers here fit together, and the tests count on it: car 5 has a tariff and the reserved
// rental 1, car 6 has no tariff and rental 2, which is out on rent. Dates are offsets in
// milliseconds from now, so 432000000 is five days ahead (5 × 86400000). Where a call has a list
// of answers, the entry with "arguman" serves matching requests and the plain one after it the
// rest: a quote for car 6 is a conflict, a quote for car 5 a price. Changing an id, a count or an
// offset moves expected values in several tests.
Json kiralamaSenaryosu() {
  return j(
      R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "depolar": [{"ad": "kiralama-belgeleri", "acik": false}],
    "rpc": {
      "bolumlerim": {"cevap": [{"bolum": "kiralama", "ad": "Araç kiralama", "acik": true}]},
      "kiralama_takvimi": {"cevap": [
        {"id": 5, "plaka": "34 ABC 12", "ad": "Clio", "fiyatVar": true, "gunluk": 1500,
         "kiralamalar": [{"bas": {"$simdi": 432000000}, "bit": {"$simdi": 518400000}, "musteri": "Ayşe Kaya",
                          "durum": "rezerve"}]},
        {"id": 6, "plaka": "34 XYZ 34", "fiyatVar": false, "kiralamalar": []}]},
      "kiralamalarim": {"cevap": [
        {"id": 1, "arac": 5, "musteri": 3, "plaka": "34 ABC 12", "musteriAd": "Ayşe Kaya", "musteriTel": "5321112233",
         "durum": "rezerve", "toplam": 3000, "baslangic": {"$simdi": 432000000}, "bitis": {"$simdi": 518400000},
         "gun": 1, "fiyat": 1500, "fiyatAciklama": "günlük", "depozito": 0, "ekstralar": [], "farklar": []},
        {"id": 2, "arac": 6, "musteri": 4, "plaka": "34 XYZ 34", "musteriAd": "Mehmet Demir", "durum": "teslim",
         "toplam": 4000, "baslangic": {"$simdi": -86400000}, "bitis": {"$simdi": 86400000}, "gun": 2,
         "fiyat": 4000, "fiyatAciklama": "elle", "depozito": 1000, "kmLimit": 500,
         "cikis": {"km": 12500, "yakit": 6, "hasar": [{"bolge": "sol", "not": "çizik"}, {"bolge": "arka"}]},
         "farklar": [{"aciklama": "Trafik cezası", "tutar": 900, "kayit": 5}]}]},
      "kiralama_musterileri": {"cevap": [
        {"id": 3, "ad": "Ayşe Kaya", "telefon": "5321112233", "ehliyetSinif": "B", "kiralamaSayisi": 2},
        {"id": 4, "ad": "Mehmet Demir"}]},
      "kiralama_fiyatlarim": {"cevap": {"5": {"gunluk": 1500, "depozito": 2000}}},
      "kiralama_teklif": [{"arguman": {"arac": 6}, "cevap": {"cakisma": "Bu araç o tarihte kirada"}},
                          {"cevap": {"gun": 1, "fiyat": {"tutar": 1500, "aciklama": "1 × günlük"},
                                     "depozito": 2000}}],
      "kiralama_kaydet": {"cevap": 42},
      "kiralama_musteri_kaydet": {"cevap": 9},
      "kiralama_iptal": {"bos": true},
      "kiralama_fiyat_kaydet": {"bos": true},
      "arac_kayitlari": {"cevap": [{"id": 1, "tur": "ceza"}, {"id": 2, "tur": "hgs"}, {"id": 3, "tur": "yakit"},
                                   {"id": 4, "tur": "ceza"}, {"id": 5, "tur": "ceza"}]},
      "kiralama_ceza_yansit": {"bos": true},
      "kiralama_tutanak": [{"arguman": {"asama": "iade"},
                            "cevap": {"farklar": [{"aciklama": "Fazla km", "tutar": 300},
                                                  {"aciklama": "ayna", "tutar": 250.5}]}},
                           {"cevap": null}],
      "kiralama_getir": {"durum": 404, "hata": {"message": "yok"}}}})J");
}

// Owns one shown page for business F1 and takes it down at the end of the test's scope. Showing it
// matters, since the tests check isVisible() and tap real widgets. Building it also starts the
// first load, so a test normally calls yuklendi() before it reads anything.
struct AcikKiralama {
  std::unique_ptr<QWidget> w;
  AcikKiralama() {
    Isletme i(QStringLiteral("F1"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::kiralama, i));
    w->resize(1200, 900);
    w->show();
  }
  // The cast gives null if sayfaGovdesi() returned some other widget for this page, so a wrong
  // page type ends in a crash at the first use and not in a failed comparison.
  KiralamaSayfasi *operator->() const { return qobject_cast<KiralamaSayfasi *>(w.get()); }
  KiralamaSayfasi *sayfa() const { return qobject_cast<KiralamaSayfasi *>(w.get()); }
};

// Returns the keys in the order the object holds them, so a comparison with a list checks order as
// well as presence. Anything that is not an object gives an empty list, because the loop condition
// tests is_object() before it goes on.
QStringList anahtarlar(const Json &m) {
  QStringList l;
  for (auto it = m.begin(); m.is_object() && it != m.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

// Looks the cards up anew on each call, so a test can ask again after a reload without holding old
// pointers. kart counts from 0 in the order findChildren() gives. A null result means either too
// few cards or no such button on the card, which is how iptal() checks that a button is absent.
QPushButton *kartDugmesi(KiralamaSayfasi *s, int kart, const QString &ad) {
  const auto kartlar = s->listeKutusu()->findChildren<stok_ortak::SKart *>(QStringLiteral("kiralamaKarti"));
  if (kart >= kartlar.size()) return nullptr;
  return kartlar[kart]->findChild<QPushButton *>(ad);
}

// Writes a real 40 × 30 picture, so the form's image handling has something to decode. The file
// lives as long as the temporary directory, which therefore has to outlast the upload.
QString pngDosyasi(QTemporaryDir &d, const QString &ad) {
  QImage r(40, 30, QImage::Format_RGB32);
  r.fill(Qt::darkCyan);
  const QString yol = d.filePath(ad);
  r.save(yol, "PNG");
  return yol;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot with the suffix
// _data first to get the rows of its test. yuklendi() stands outside the slots so that it is not
// run as a test. The session in ortam is shared by all tests, while init() and cleanup() wrap
// every test and every data row.
class TstKiralamaSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // Waits for two things in turn: until the page has applied at least adet loads, then until no
  // answer is outstanding. The second wait keeps late answers of the load from mixing with what
  // the test does next. If the first wait fails, the second is not tried.
  bool yuklendi(AcikKiralama &s, int adet = 1) {
    return bekleKosul([&] { return s->uygulananYukleme() >= adet; }) && bekleYanitlar();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(kiralamaSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    // The photo picker is static and outlives a test. Resetting it to one that picks nothing keeps
    // the files of an earlier test, whose directory is gone, out of the next one.
    TutanakFormu::fotoSeciciAyarla([](QWidget *) { return QStringList(); });
  }
  void cleanup() { ortam.bitir(); }

  void yukleme() {
    AcikKiralama s;
    QCOMPARE(s.w->objectName(), QStringLiteral("kiralamaF1"));
    QVERIFY(yuklendi(s));
    const QString bugun = stok_ortak::gunMetni(QDate::currentDate());
    const Json t = ortam.cagrilar(QStringLiteral("kiralama_takvimi"));
    QCOMPARE(t.size(), size_t(1));
    QCOMPARE(anahtarlar(t[0]["govde"]), (QStringList{"f", "bas", "gun"}));
    // The whole body is compared as text, so key order counts too. The calendar is asked for 14
    // days starting today.
    QCOMPARE(yazi(t[0]["govde"]), QStringLiteral(R"({"f":"F1","bas":"%1","gun":14})").arg(bugun));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralamalarim"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","gun":60})"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralama_musterileri"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","q":""})"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralama_fiyatlarim"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1"})"));
    QCOMPARE(s->takvim()->aracSayisi(), 2);
    QCOMPARE(s->takvim()->fiyatMetni(0), QStringLiteral("1.500 TL/gün"));
    QCOMPARE(s->takvim()->fiyatMetni(1), QStringLiteral("fiyat yok"));
    // Row 0 is car 5 and column 5 is five days from today, where the scenario's reservation
    // starts.
    QCOMPARE(s->takvim()->hucre(0, 5).musteri, QStringLiteral("Ayşe Kaya"));
    // A narrow page scrolls the grid sideways.
    s.w->resize(600, 900);
    // The scroll range follows from layout, which settles after the resize, hence the wait. At 600
    // pixels the grid keeps its minimum width and the rest has to be scrolled to.
    QVERIFY(bekleKosul([&] { return s->takvimKaydirma()->horizontalScrollBar()->maximum() > 0; }));
    QVERIFY(s->takvim()->width() >= stok_kiralama::KiralamaTakvimi::enAzGenislik);
  }

  void yuklemeHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  // The failure is set up after a good first load, so there is something on the page that a
  // half-applied second load could overwrite. The rows with the kinds of failure come from
  // OturumluOrtam.
  void yuklemeHatasi() {
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    ortam.okumaHatasiKur("kiralamalarim", 2);
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sonrakiHafta")));
    QVERIFY(bekleKosul([&] { return !s->hataMetni().isEmpty(); }));
    QVERIFY(bekleYanitlar());
    // Nothing is replaced, also not the calendar that did answer.
    QCOMPARE(s->uygulananYukleme(), 1);
    QCOMPARE(s->kiralamalar().size(), qsizetype(2));
    QCOMPARE(s->takvim()->aracSayisi(), 2);
    QVERIFY(s->hataSeridi()->isVisible());
  }

  void sonYuklemeKazanir() {
    // The first week's calendar answers last: the page still shows the week
    // its range names.
    const QString bugun = stok_ortak::gunMetni(QDate::currentDate());
    // Gives today's week a calendar of its own, with one car that the scenario does not have. Its
    // plate would show up on the page if the old answer were applied.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kiralama_takvimi"},
                                  {"arguman", {{"bas", json::ss(bugun)}}},
                                  {"cevap", Json::array({Json{{"id", 7}, {"plaka", "ESKİ HAFTA"}}})}});
    // Holds back one request that contains today's date for 1.5 seconds, long enough for the
    // second load to finish first.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}, {"icerir", json::ss(bugun)}});
    AcikKiralama s;
    // Called without waiting for the first load, so both loads are under way at the same time.
    s->haftaKaydir(7);
    QVERIFY(bekleKosul([&] { return s->uygulananYukleme() == 1; }));
    // Makes sure the first week was really asked for; otherwise the test could pass without any
    // race.
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("kiralama_takvimi")).size() == 2; }));
    QVERIFY(bekleYanitlar());
    // Still 1 after the late answer has arrived, so that load was dropped and not counted.
    QCOMPARE(s->uygulananYukleme(), 1);
    QCOMPARE(s->takvim()->plaka(0), QStringLiteral("34 ABC 12"));
    QCOMPARE(s->aralikEtiketi()->text(), stok_kiralama::aralikMetni(QDate::currentDate().addDays(7)));
  }

  void yol() {
    // A tariff, a free day, a renter added there, the booking.
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_fiyat")));
    // The tariff tab does not exist until it is opened, so its pointer has to be awaited before a
    // field is asked for.
    QVERIFY(bekleKosul([&] { return s->fiyatSekmesi() != nullptr; }));
    QLineEdit *gunluk = s->fiyatSekmesi()->alan(6, QStringLiteral("gunluk"));
    QVERIFY(bekleKosul([&] { return gunluk->isVisible(); }));
    QCOMPARE(s->fiyatSekmesi()->alan(5, QStringLiteral("depozito"))->text(), QStringLiteral("2000"));
    gunluk->setText(QStringLiteral("1250,50"));
    const auto kaydetler = s->fiyatSekmesi()->findChildren<QPushButton *>(QStringLiteral("fiyatKaydet"));
    QCOMPARE(kaydetler.size(), 2);
    // One save button per car, in calendar order: index 1 belongs to car 6, whose field was filled
    // above.
    tikla(kaydetler[1]);
    // The second applied load shows that saving a tariff reloads the page.
    QVERIFY(bekleKosul([&] { return s->uygulananYukleme() == 2; }));
    const Json f = ortam.cagrilar(QStringLiteral("kiralama_fiyat_kaydet"));
    QCOMPARE(f.size(), size_t(1));
    // The decimal comma becomes a point but the value stays text: "1250,50" is sent as "1250.50".
    // Fields left blank go out as empty strings and are not left out.
    QCOMPARE(yazi(f[0]["govde"]),
             QStringLiteral(
                 R"({"f":"F1","arac":6,"v":{"gunluk":"1250.50","haftalik":"","aylik":"","kmLimitGun":"",)"
                 R"("fazlaKm":"","depozito":"","yakitKademe":"","gecikmeTolerans":""}})"));
    QCOMPARE(s->fiyatSekmesi()->mesaj(), QStringLiteral("Fiyat kaydedildi."));
    // A field typed stays as typed after the reload.
    QCOMPARE(gunluk->text(), QStringLiteral("1250,50"));

    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_takvim")));
    QVERIFY(bekleKosul([&] { return s->takvim()->isVisible(); }));
    // Row 1, column 2 is car 6 on the day after tomorrow. The scenario's calendar has no rental
    // for that car, so the cell is free, although the quote for it will report a conflict.
    tikla(s->takvim(), Qt::LeftButton, {}, s->takvim()->hucreMerkezi(1, 2));
    QVERIFY(s->form().has_value());
    QCOMPARE(s->form()->arac, QStringLiteral("6"));
    const QDate gun = QDate::currentDate().addDays(2);
    // A tapped day becomes a rental of one day, from 10:00 to 10:00 on the next day, in local
    // time.
    QCOMPARE(s->form()->bas, QDateTime(gun, QTime(10, 0), Qt::LocalTime));
    QCOMPARE(s->form()->bit, QDateTime(gun.addDays(1), QTime(10, 0), Qt::LocalTime));
    QCOMPARE(s->sekme(), QStringLiteral("liste"));
    QVERIFY(bekleKosul([&] { return s->teklif().has_value(); }));
    const Json t = ortam.cagrilar(QStringLiteral("kiralama_teklif"));
    // Opening the form sets car and both dates, yet asks for a single quote.
    QCOMPARE(t.size(), size_t(1));
    QCOMPARE(anahtarlar(t[0]["govde"]), (QStringList{"f", "arac", "bas", "bit_", "haric"}));
    QCOMPARE(t[0]["govde"]["arac"], Json(6));
    // Null because the form is a new booking and has no rental of its own to leave out.
    QCOMPARE(t[0]["govde"]["haric"], Json(nullptr));
    QCOMPARE(json::metin(t[0]["govde"]["bas"]), stok_kiralama::iso(s->form()->bas));
    // A conflict blocks saving; another car's quote frees it again.
    QVERIFY(!s->kaydetDugmesi()->isEnabled());
    QCOMPARE(s->teklifKutusu()->text(), QStringLiteral("Bu araç o tarihte kirada"));
    s->aracSec(QStringLiteral("5"));
    // Waits for a price and not just for a quote, because the conflict answer for car 6 is a quote
    // as well and might still be in place.
    QVERIFY(bekleKosul([&] { return s->teklif() && s->teklif()->fiyat.has_value(); }));
    QVERIFY(s->kaydetDugmesi()->isEnabled());
    // The quoted price appears as a placeholder and the field itself stays empty. That is why the
    // booking further down sends a null price.
    QCOMPARE(s->fiyatAlani()->placeholderText(), QStringLiteral("1500"));

    // A renter added from the form becomes its renter.
    tikla(s->formKarti()->findChild<QPushButton *>(QStringLiteral("yeniMusteriEkle")));
    QVERIFY(s->musteriFormuAcik());
    s->musteriAlani(QStringLiteral("ad"))->setText(QStringLiteral(" Zeynep Ak "));
    s->musteriAlani(QStringLiteral("telefon"))->setText(QStringLiteral("5051234567"));
    tikla(s->musteriKaydetDugmesi());
    // 9 is the id that the scenario answers to saving a renter. The form is tested first because
    // it is optional.
    QVERIFY(bekleKosul([&] { return s->form() && s->form()->musteri == QLatin1String("9"); }));
    QVERIFY(!s->musteriFormuAcik());
    const Json m = ortam.cagrilar(QStringLiteral("kiralama_musteri_kaydet"));
    QCOMPARE(m.size(), size_t(1));
    QCOMPARE(
        yazi(m[0]["govde"]),
        QStringLiteral(R"({"f":"F1","id":null,"v":{"ad":" Zeynep Ak ","telefon":"5051234567","kimlik":"",)"
                       R"("ehliyetNo":"","ehliyetSinif":"","dogumYili":"","adres":"","ehliyetTarih":""}})"));

    // Two presses while the save runs book once.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "kiralama_kaydet"}});
    s->ekstraEkle(QStringLiteral("Bebek koltuğu"), QStringLiteral("12,5"));
    s->notAlani()->setText(QStringLiteral("Havalimanı teslim"));
    tikla(s->kaydetDugmesi());
    QVERIFY(!s->kaydetDugmesi()->isEnabled());
    // A disabled button ignores taps, so the second try calls the save directly. This checks the
    // guard inside kiralamaKaydet() and not just the state of the button.
    bilesenler::arkada(s->kiralamaKaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return !s->bildirimMetni().isEmpty(); }));
    QVERIFY(bekleYanitlar());
    const Json k = ortam.cagrilar(QStringLiteral("kiralama_kaydet"));
    QCOMPARE(k.size(), size_t(1));
    const Json &v = k[0]["govde"]["v"];
    QCOMPARE(anahtarlar(k[0]["govde"]), (QStringList{"f", "id", "v"}));
    QCOMPARE(anahtarlar(v), (QStringList{"arac", "musteri", "baslangic", "bitis", "fiyat", "depozito", "notu",
                                         "ekstralar"}));
    // Car and renter go out as text here, while the quote sent the car as a number.
    QCOMPARE(yazi(v["arac"]), QStringLiteral(R"("5")"));
    QCOMPARE(yazi(v["musteri"]), QStringLiteral(R"("9")"));
    QCOMPARE(v["fiyat"], Json(nullptr));
    // The amount of an extra is parsed, so "12,5" arrives as the number 12.5 and not as text as in
    // the tariff.
    QCOMPARE(yazi(v["ekstralar"]), QStringLiteral(R"([{"ad":"Bebek koltuğu","tutar":12.5}])"));
    QCOMPARE(s->bildirimMetni(),
             QStringLiteral("Kiralama 42 kaydedildi. Teslimde \"Teslim et\" ile tutanak ve imza alın."));
    QVERIFY(!s->form().has_value());
  }

  void eskiTeklifDusurulur() {
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    // "bit_" is an argument name of the quote call, so the delay hits the quote and leaves the
    // page's loads alone.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 600}, {"adet", 1}, {"icerir", "bit_"}});
    s->yeniAc(5, QDate::currentDate());
    QVERIFY(s->teklifZamanlayicisi()->isActive());
    // The quote waits behind a timer so that quick changes do not each ask. Once the timer has
    // stopped, the request is out, and the change below falls between question and answer.
    QVERIFY(bekleKosul([&] { return !s->teklifZamanlayicisi()->isActive(); }));
    // The renter changes while the quote is on its way: that answer is dropped.
    s->musteriSec(QStringLiteral("3"));
    QVERIFY(bekleYanitlar());
    QVERIFY(!s->teklif().has_value());
    // "Seçin" asks nothing.
    s->aracSec(QString());
    QVERIFY(!s->teklifZamanlayicisi()->isActive());
  }

  void musteriDuzenle() {
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_musteri")));
    const auto satirlar = s->musteriListesiKutusu()->findChildren<QWidget *>(QStringLiteral("musteriSatiri"));
    QCOMPARE(satirlar.size(), 2);
    // The second renter has just an id and a name in the scenario, which gives the texts for a
    // missing licence class and a missing count: "ehliyet yok · 0 kiralama".
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("musteriNotu"))->text(),
             QStringLiteral("Ehliyet B · 2 kiralama"));
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("musteriNotu"))->text(),
             QStringLiteral("ehliyet yok · 0 kiralama"));
    tikla(satirlar[0]->findChild<QPushButton *>(QStringLiteral("musteriDuzenle")));
    QCOMPARE(s->musteriAlani(QStringLiteral("ad"))->text(), QStringLiteral("Ayşe Kaya"));
    // Refuses one save. With "adet" at 1, the second press gets the scenario's normal answer
    // again.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kiralama_musteri_kaydet"},
                                  {"adet", 1},
                                  {"hata", {{"message", "KIRALAMA: Kimlik numarası geçersiz"}}}});
    tikla(s->musteriKaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->hataMetni().isEmpty(); }));
    // The marker "KIRALAMA: " in front of the server's message is cut off before the user sees it.
    QCOMPARE(s->hataMetni(), QStringLiteral("Kimlik numarası geçersiz"));
    // A refused save leaves the form open with its fields, so the same button can simply be
    // pressed again.
    QVERIFY(s->musteriFormuAcik());
    tikla(s->musteriKaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->musteriFormuAcik(); }));
    const Json m = ortam.cagrilar(QStringLiteral("kiralama_musteri_kaydet"));
    QCOMPARE(m.size(), size_t(2));
    // The id goes out twice when a renter is edited: as the number 3 beside "v" and as the text
    // "3" inside it. For a new renter the outer id is null and "v" has none.
    QCOMPARE(m[1]["govde"]["id"], Json(3));
    QCOMPARE(yazi(m[1]["govde"]["v"]["id"]), QStringLiteral(R"("3")"));
    QCOMPARE(anahtarlar(m[1]["govde"]["v"]).first(), QStringLiteral("id"));
  }

  void iptal() {
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_liste")));
    tikla(kartDugmesi(s.sayfa(), 0, QStringLiteral("iptal")));
    QVERIFY(bekleKosul([&] { return s->uygulananYukleme() == 2; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralama_iptal"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","id":1})"));
    QCOMPARE(s->bildirimMetni(), QStringLiteral("Rezervasyon iptal edildi."));
    // The card buttons by status: on rent, and cancelled ones print nothing.
    QVERIFY(kartDugmesi(s.sayfa(), 1, QStringLiteral("iadeAl")));
    QVERIFY(!kartDugmesi(s.sayfa(), 1, QStringLiteral("teslimEt")));
    QVERIFY(kartDugmesi(s.sayfa(), 1, QStringLiteral("sozlesme")));
  }

  // Car 6 has five records. Record 3 is fuel and record 5 is already among the differences of
  // rental 2, so 1, 2 and 4 are left to charge. Record 2 gets the refusal: the first two messages
  // skip it and go on to 4, any other ends the run at 2.
  void cezaYansit_data() {
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QList<int>>("giden");
    QTest::addColumn<QString>("bildirim");
    QTest::addColumn<QString>("hataMetni");
    const QString tamam = QStringLiteral("O tarihlerdeki ceza / HGS kayıtları kiralamaya yansıtıldı.");
    QTest::newRow("kirada degil atlanir")
        << "KIRALAMA: Araç o tarihte kirada değil" << QList<int>{1, 2, 4} << tamam << "";
    QTest::newRow("zaten atlanir") << "Kayıt zaten yansıtılmış" << QList<int>{1, 2, 4} << tamam << "";
    QTest::newRow("baska hata durdurur") << "KIRALAMA: Kiralama kilitli" << QList<int>{1, 2} << ""
                                         << "Kiralama kilitli";
  }
  void cezaYansit() {
    QFETCH(QString, hata);
    QFETCH(QList<int>, giden);
    QFETCH(QString, bildirim);
    QFETCH(QString, hataMetni);
    // The refusal is tied to record 2, so that one success comes before it and one record is left
    // after it to show whether the run went on.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kiralama_ceza_yansit"},
                                  {"arguman", {{"kayit", 2}}},
                                  {"hata", {{"message", json::ss(hata)}}}});
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_liste")));
    tikla(kartDugmesi(s.sayfa(), 1, QStringLiteral("cezaYansit")));
    // Waits for either outcome, because the rows end in a notice or in an error but not in both.
    QVERIFY(bekleKosul([&] { return !s->bildirimMetni().isEmpty() || !s->hataMetni().isEmpty(); }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("arac_kayitlari"))[0]["govde"]),
             QStringLiteral(R"({"arac":6,"gun":365})"));
    const Json c = ortam.cagrilar(QStringLiteral("kiralama_ceza_yansit"));
    QList<int> gercek;
    // Collects the ids in the order of the calls, so the comparison covers the sequence as well as
    // the choice of records.
    for (const Json &i : c) gercek << int(json::tamSayi(i["govde"]["kayit"]));
    QCOMPARE(gercek, giden);
    QCOMPARE(s->bildirimMetni(), bildirim);
    QCOMPARE(s->hataMetni(), hataMetni);
    // The page reloads after a finished run, giving 2, and stays at the first load when an error
    // stopped it.
    QCOMPARE(s->uygulananYukleme(), bildirim.isEmpty() ? 1 : 2);
  }

  void teslimVeIade() {
    QTemporaryDir d;
    const QString foto = pngDosyasi(d, QStringLiteral("on.png"));
    // Captures the path by value because the picker is static and is still set when this function
    // has returned.
    TutanakFormu::fotoSeciciAyarla([foto](QWidget *) { return QStringList{foto}; });
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_liste")));
    tikla(kartDugmesi(s.sayfa(), 0, QStringLiteral("teslimEt")));
    QVERIFY(s->tutanak());
    TutanakFormu *t = s->tutanak();
    QCOMPARE(t->objectName(), QStringLiteral("1teslim"));
    // Rental 1 has no handover data yet, so the fuel level starts at 8. The return below starts
    // from the level stored at the handover instead.
    QCOMPARE(t->yakit(), 8.0);
    // One tap on the pad is no signature.
    tikla(t->imza(), Qt::LeftButton, {}, QPoint(40, 40));
    tikla(t->kaydetDugmesi());
    QCOMPARE(t->hata(), QStringLiteral("Müşteriye imzalatın."));
    QTest::mousePress(t->imza(), Qt::LeftButton, {}, QPoint(20, 30));
    // Draws the stroke with ten moves. The height is whole-number arithmetic: x = 30 gives 30 + 7
    // = 37 and x = 120 gives 60, which is the point of release. The events are built by hand so
    // that they carry the pressed left button, as in a real drag.
    for (int x = 30; x <= 120; x += 10) {
      QMouseEvent e(QEvent::MouseMove, QPointF(x, 30 + x / 4), t->imza()->mapToGlobal(QPointF(x, 30 + x / 4)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(t->imza(), &e);
    }
    QTest::mouseRelease(t->imza(), Qt::LeftButton, {}, QPoint(120, 60));
    tikla(t->fotoDugmesi());
    // The file name is not enough to wait for: the upload runs on for a while, and mesgul() tells
    // when the form is ready to be saved.
    QVERIFY(bekleKosul([&] { return t->fotograflar().size() == 1 && !t->mesgul(); }));
    // The stored path is made of the business, the rental id, the stage and the position of the
    // photo, counted from 0.
    QVERIFY(t->fotograflar()[0].startsWith(QStringLiteral("F1/1-teslim-0-")));
    t->bolgeDegis(QStringLiteral("on"));
    t->kmAlani()->setText(QStringLiteral("12500"));
    tikla(t->kaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->bildirimMetni().isEmpty(); }));
    QCOMPARE(s->bildirimMetni(), QStringLiteral("Araç teslim edildi; tutanak ve imza kaydedildi."));
    // The form closes after the save, so t must not be used from here on.
    QVERIFY(bekleKosul([&] { return !s->tutanak(); }));
    const Json c = ortam.cagrilar(QStringLiteral("kiralama_tutanak"));
    // One call, although save was pressed twice: the press without a signature was stopped in the
    // form.
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(anahtarlar(c[0]["govde"]), (QStringList{"f", "id", "asama", "v"}));
    const Json &v = c[0]["govde"]["v"];
    QCOMPARE(anahtarlar(v),
             (QStringList{"km", "yakit", "hasar", "fotograflar", "imza", "notu", "ekFarklar"}));
    // A damaged area without a note is sent without the "not" key.
    QCOMPARE(yazi(v["hasar"]), QStringLiteral(R"([{"bolge":"on"}])"));
    // The signature is uploaded like a photo, and the record carries its path and not the picture
    // itself.
    QVERIFY(json::metin(v["imza"]).startsWith(QStringLiteral("F1/1-imza-0-")));
    QVERIFY(json::metin(v["imza"]).endsWith(QStringLiteral(".png")));
    QCOMPARE(v["yakit"], Json(8));
    const Json yuklenen =
        ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/kiralama-belgeleri/F1/"));
    // One upload for the photo and one for the signature.
    QCOMPARE(yuklenen.size(), size_t(2));

    // The return: the handover damage yellow, "sol" gone, "on" new.
    tikla(kartDugmesi(s.sayfa(), 1, QStringLiteral("iadeAl")));
    QVERIFY(s->tutanak());
    TutanakFormu *r = s->tutanak();
    QCOMPARE(r->yakit(), 6.0);
    // The areas damaged at the handover are kept apart in onceki(), while hasar() starts with the
    // same two and can be edited.
    QCOMPARE(r->onceki(), (QSet<QString>{QStringLiteral("sol"), QStringLiteral("arka")}));
    QCOMPARE(r->hasar().size(), 2);
    QCOMPARE(r->hasar()[0].second->text(), QStringLiteral("çizik"));
    QCOMPARE(r->cikisKmNotu()->text(), QStringLiteral(" · çıkış 12.500, sınır 500 km"));
    // The first point lies on "sol", which is marked and so gets cleared; the second lies on "on",
    // which gets added. The record below therefore has "arka" first and "on" last.
    tikla(r->sema(), Qt::LeftButton, {}, QPoint(20, 112));
    tikla(r->sema(), Qt::LeftButton, {}, QPoint(56, 20));
    r->ucretEkle();
    r->ucretEkle();
    r->ucretEkle();
    // Three rows for three cases: an amount with the description left as it was, a description
    // without an amount, and an amount with a thousands point. Just the first is sent, with
    // "Hasar" as its text and 250.5 as its amount.
    r->ucretler()[0].second->setText(QStringLiteral("250,5"));
    r->ucretler()[1].first->setText(QStringLiteral("Boş tutar"));
    r->ucretler()[2].second->setText(QStringLiteral("1.250,5"));
    tikla(r->kaydetDugmesi());
    // The notice of the handover may still be standing, so waiting for any text would end too
    // early.
    QVERIFY(bekleKosul([&] { return s->bildirimMetni().startsWith(QStringLiteral("İade")); }));
    // The differences come from the server's answer and not from the typed rows, which is why
    // "ayna" appears here and "Hasar" does not.
    QCOMPARE(s->bildirimMetni(), QStringLiteral("İade alındı. Fark: Fazla km 300 TL, ayna 250,5 TL"));
    const Json tutanaklar = ortam.cagrilar(QStringLiteral("kiralama_tutanak"));
    const Json &iv = tutanaklar[1]["govde"]["v"];
    QCOMPARE(yazi(iv["hasar"]), QStringLiteral(R"([{"bolge":"arka"},{"bolge":"on"}])"));
    QCOMPARE(yazi(iv["ekFarklar"]), QStringLiteral(R"([{"aciklama":"Hasar","tutar":250.5}])"));
    // A return is accepted without a signature and sends null for it, unlike the handover above.
    QCOMPARE(iv["imza"], Json(nullptr));
    QCOMPARE(iv["yakit"], Json(6));
  }

  // The first row picks more photos than the form takes and ends with 8. In the second, one bad
  // file out of three means that none is kept, not even the good ones.
  void fotograflar_data() {
    QTest::addColumn<int>("adet");
    QTest::addColumn<bool>("bozuk");
    QTest::addColumn<int>("eklenen");
    QTest::newRow("on iki") << 12 << false << 8;
    QTest::newRow("biri bozuk") << 3 << true << 0;
  }
  void fotograflar() {
    QFETCH(int, adet);
    QFETCH(bool, bozuk);
    QFETCH(int, eklenen);
    QTemporaryDir d;
    QStringList dosyalar;
    for (int i = 0; i < adet; ++i) dosyalar << pngDosyasi(d, QStringLiteral("f%1.png").arg(i));
    if (bozuk) {
      // Opening for writing empties the file, so the name still ends in .png but the content
      // cannot be decoded.
      QFile f(dosyalar[1]);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("resim degil");
    }
    TutanakFormu::fotoSeciciAyarla([dosyalar](QWidget *) { return dosyalar; });
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    s->tutanakAc(QStringLiteral("teslim"), s->kiralamalar()[0]);
    TutanakFormu *t = s->tutanak();
    tikla(t->fotoDugmesi());
    QVERIFY(bekleKosul([&] { return !t->mesgul(); }));
    QCOMPARE(t->fotograflar().size(), eklenen);
    for (int i = 0; i < eklenen; ++i)
      QVERIFY(t->fotograflar()[i].startsWith(QStringLiteral("F1/1-teslim-%1-").arg(i)));
    QCOMPARE(t->hata(), bozuk ? QStringLiteral("Fotoğraf işlenemedi.") : QString());
    // The button counts the photos that were kept, not those that were picked.
    QCOMPARE(t->fotoDugmesi()->text(), QStringLiteral("Fotoğraf ekle (%1)").arg(eklenen));
  }

  void imzaResmiYok() {
    // A pad that gives no picture stores no handover as signed.
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    s->tutanakAc(QStringLiteral("teslim"), s->kiralamalar()[0]);
    TutanakFormu *t = s->tutanak();
    QVERIFY(bekleKosul([&] { return t->imza()->isVisible(); }));
    // A full press, move and release, so the pad counts as signed and the save gets past the check
    // for a missing signature.
    QTest::mousePress(t->imza(), Qt::LeftButton, {}, QPoint(20, 30));
    QMouseEvent e(QEvent::MouseMove, QPointF(80, 60), t->imza()->mapToGlobal(QPointF(80, 60)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t->imza(), &e);
    QTest::mouseRelease(t->imza(), Qt::LeftButton, {}, QPoint(80, 60));
    t->imza()->setMinimumWidth(0);
    // A pad without width has no pixels to turn into a picture, although its stroke is still
    // there.
    t->imza()->setFixedWidth(0);
    QVERIFY(bekleKosul([&] { return t->imza()->width() == 0; }));
    tikla(t->kaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !t->hata().isEmpty() && !t->mesgul(); }));
    QCOMPARE(t->hata(), QStringLiteral("İmza resmi oluşturulamadı; tekrar deneyin."));
    QVERIFY(bekleYanitlar());
    // The save stops before the record is sent, so the rental keeps its status on the server.
    QVERIFY(ortam.cagrilar(QStringLiteral("kiralama_tutanak")).empty());
    // The button has to come back to life, since the message asks the user to try again.
    QVERIFY(t->kaydetDugmesi()->isEnabled());
  }

  void sozlesmeYok() {
    AcikKiralama s;
    QVERIFY(yuklendi(s));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("sekme_liste")));
    tikla(kartDugmesi(s.sayfa(), 0, QStringLiteral("sozlesme")));
    // The notice appears after the answer does, and until then there may be no label, hence the
    // null check. The user sees the page's own sentence and not the server's "yok".
    QVERIFY(bekleKosul([&] {
      QLabel *b = bilesenler::gosterilenBildirim(s.w.get());
      return b && b->text() == QStringLiteral("Kiralama bulunamadı.");
    }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kiralama_getir"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","id":1})"));
  }
};

// Supplies main() with an application object, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstKiralamaSayfasi)
#include "tst_kiralama_sayfasi.moc"
