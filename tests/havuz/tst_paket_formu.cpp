// The pool's package forms and attachments against the stand-in: the new
// package's field map and its write read back from the tree, the address
// suggestions against a loopback web server, the product picker's sums, the
// broker's package, the edit dialog's two widths, the tracking link on the
// real clipboard, the open returns, the orders badge and the checklist.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>
#include <ctime>

#include "diyalog.h"
#include "havuz/paket_formu.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/ogeler/rol.h"
#include "ortak/paket/paket_ekleri.h"
#include "oturumlu_ortam.h"
#include "siparis/siparis_girisi.h"
#include "tikla.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/osm_arama.h"
#include "veri/paketler_islem.h"
#include "yol_sunucusu.h"

using destek::j;

namespace {

// Where an rpc has a list of answers, "arguman" picks the entry by the call's arguments and the
// entry without it serves the rest. F1's products hold inactive and malformed entries on purpose,
// F2's are well formed, and another firm gets none. The package ids p1, p2, s1, h1 and l1 each
// stand for one outcome of a look-up.
Json formSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "form@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"havuz": {}}}},
    "rpc": {
      "firma_urunleri": [{"arguman": {"f": "F1"}, "cevap": [
          {"kategori": "İçecek", "urunler": [{"id": 1, "ad": "Ayran", "fiyat": 12.5},
                                             {"id": 2, "ad": "Su", "aktif": true},
                                             {"id": 9, "ad": "Eski", "fiyat": 5, "aktif": false}]},
          {"kategori": "Pasif", "urunler": [{"id": 8, "ad": "Kola", "aktif": false}]},
          "bozuk",
          {"kategori": "", "urunler": [{"id": 3, "ad": "DÖNER", "fiyat": 30}, "x"]}]},
        {"arguman": {"f": "F2"}, "cevap": [
          {"kategori": "İçecek", "urunler": [{"id": 1, "ad": "Ayran", "fiyat": 12.5}, {"id": 2, "ad": "Su", "fiyat": 5}]}]},
        {"cevap": []}],
      "takip_baglantisi": [{"arguman": {"havuz_id": "p1"}, "cevap": "tok-1"},
                           {"arguman": {"havuz_id": "p2"}, "hata": {"message": "ERR_X: TAKIP:   paket yok"}}],
      "acik_iadeler": {"cevap": [
          {"id": 5, "tur": "iade", "kaynak": {"musteriAdi": "", "adres": "Kadıköy"},
           "alinacak": [{"adet": 2, "ad": "Ayran"}, {"adet": 1, "ad": "Su"}], "kuryeTeslim": 1000},
          {"id": 6, "tur": "degisim", "kaynak": {"musteriAdi": "Ali"}, "kapanis": 1, "kod": "K9"}]},
      "iade_yonetici_teslim": {"bos": true},
      "siparislerim": {"cevap": [{"durum": "bekliyor"}, {"durum": "onaylandi"}, {"durum": "hazir"}, "x"]},
      "paket_alim_durumu": {"cevap": {"gerekli": true, "merkez": true, "levha": true, "onay": "bekliyor"}},
      "araci_bagli_firmalar": [{"arguman": {"f": "K1"}, "cevap": [{"kod": "B1", "ad": "Büfe", "adres": "Moda 3"}, 7]},
                               {"arguman": {"f": "K2"}, "cevap": null},
                               {"cevap": [{"kod": "B1", "ad": "Büfe"}, {"kod": "B2", "ad": "Fırın"}]}],
      "araci_paket_ekle": {"bos": true},
      "havuz_paketi_siparisi": [{"arguman": {"havuz": "s1"}, "cevap": {"id": 41, "kalemler": [{"urunId": 1, "adet": 2}]}},
                                {"arguman": {"havuz": "h1"}, "hata": {"message": "ERR_X: sipariş okunamadı"}},
                                {"arguman": {"havuz": "l1"}, "cevap": [{"id": 41}]},
                                {"cevap": null}],
      "havuz_paketi_duzenle": {"bos": true},
      "siparis_kalemleri_degistir": {"cevap": {"id": 41}}
    }})");
  return s;
}

// Fixes the time zone for the process, so local times come out the same on each machine. tzset()
// makes the C library read the changed variable.
void formSaatDilimi() {
  qputenv("TZ", "Europe/Istanbul");
  tzset();
}

// Searches the whole tree below the widget and returns hidden buttons too, so a count taken from
// it is not a count of what is on screen.
QList<QPushButton *> dugmeler(QWidget *w, const QString &ad) { return w->findChildren<QPushButton *>(ad); }

}  // namespace

class TstPaketFormu : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Serves the address search and also gives the base of the tracking links. Its address is handed
  // over through an environment variable in initTestCase().
  YolSunucusu web_;

  // The bodies sent to one rpc, in order of arrival. With no call recorded the result is an empty
  // array and not null, so size() and empty() can be used directly.
  Json gonderilen(const QString &yordam) {
    const Json l = ortam_.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/") + yordam);
    return l.is_array() ? l : Json::array();
  }
  // A shown form for firm F1 with fixed payment and platform choices. No profile stands for one
  // that has not been read, which is a different case from an empty one. The callback runs once a
  // package has been added, and the tests count its calls.
  std::unique_ptr<YeniPaketFormu> form(std::optional<Json> profil = std::nullopt, bool genel = false,
                                       std::function<void()> eklendi = {}) {
    YeniPaketFormu::Girdi g;
    g.kod = QStringLiteral("F1");
    g.secimler.odeme = {QStringLiteral("Nakit"), QStringLiteral("Online Ödeme"), QStringLiteral("Multinet")};
    g.secimler.platform = {QStringLiteral("Yemeksepeti"), QStringLiteral("Getir")};
    g.merkez = Konum{41.0, 29.0};
    // The profile and the callback are moved in here and then with the whole input into the form,
    // so neither may be used after this in the helper.
    g.profil = std::move(profil);
    g.genelHavuz = genel;
    g.eklendi = std::move(eklendi);
    auto f = std::make_unique<YeniPaketFormu>(std::move(g));
    f->resize(700, 900);
    f->show();
    return f;
  }
  // Chooses by the label the user reads, so a renamed choice fails with its text in the message
  // instead of quietly selecting nothing.
  static void sec(QComboBox *c, const QString &metin) {
    const int i = c->findText(metin);
    QVERIFY2(i >= 0, qPrintable(metin));
    c->setCurrentIndex(i);
  }

 private Q_SLOTS:
  void initTestCase() {
    // The time zone comes first, before the environment starts and anything formats a local time.
    formSaatDilimi();
    ortam_.kur(formSenaryosu(), QStringLiteral("form@t.test"));
    qputenv("VELNORA_WEB_ADRESI", web_.adres().toUtf8());
    // The pause after the last key before a search is sent, in ms. It is short enough to keep the
    // tests quick, yet keys typed in one go still fall within it.
    AdresOnerili::beklemeAyarla(50);
  }
  void init() {
    ortam_.hazirla();
    // Drops the answers and requests of the test before; the request counts below start from zero
    // because of it.
    web_.temizle();
  }
  // Puts back the program-wide search limits and the 2500 ms reset of the copy button, which
  // single tests shorten or change, and then removes dialogs a failed test may have left open.
  void cleanup() {
    osm_arama::sinirlarAyarla({});
    TakipBaglantisiDugmesi::sifirlamaSuresiAyarla(2500);
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog *>(w)) w->deleteLater();
    // Runs the posted deletions now, before the environment the dialogs work with is ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // ------------------------------------------------------------ field map
  void alanHaritasi_data() {
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("beklenenTutar");  // as JSON
    QTest::addColumn<QString>("beklenenOdeme");
    // Online payment puts "Online" before the chosen kind, so Nakit is stored as Online Nakit.
    // With nothing chosen it becomes Online Ödeme, and a kind that already says online, in either
    // letter case, is left as it is.
    QTest::newRow("12,5 nakit online") << "12,5"
                                       << "Nakit" << true << "12.5"
                                       << "Online Nakit";
    QTest::newRow("12 bos online") << "12"
                                   << "" << true << "12"
                                   << "Online Ödeme";
    QTest::newRow("bos online odeme") << ""
                                      << "Online Ödeme" << true << "0"
                                      << "Online Ödeme";
    QTest::newRow("harf bos") << "abc"
                              << "" << false << "0"
                              << "";
    // A thousands point with a decimal comma is not read as a number and gives 0 here. The field
    // map reports no error; the form's own check on the amount stops such a text before it gets
    // this far.
    QTest::newRow("binlik") << "1.250,5"
                            << "Multinet" << false << "0"
                            << "Multinet";
    // A number typed with a decimal point keeps its decimal form, 55.0, while a plain 12 in the
    // row above stays a whole number.
    QTest::newRow("ondalik") << "55.0"
                             << "ONLINE kart" << true << "55.0"
                             << "ONLINE kart";
  }
  void alanHaritasi() {
    QFETCH(QString, tutar);
    QFETCH(QString, odeme);
    QFETCH(bool, online);
    QFETCH(QString, beklenenTutar);
    QFETCH(QString, beklenenOdeme);
    paket_formu::YeniPaketGirdisi g;
    // The blanks around the address are there to show that texts are trimmed.
    g.metinler.insert(QStringLiteral("adres"), QStringLiteral("  Moda 1 "));
    g.tutar = tutar;
    g.odeme = odeme;
    g.online = online;
    const Json m = paket_formu::alanHaritasi(g);
    // Compared as JSON text, since 12 and 12.0 are equal as numbers and only the text tells them
    // apart.
    QCOMPARE(QString::fromStdString(m["genelToplam"].dump()), beklenenTutar);
    QCOMPARE(QString::fromStdString(m["odemeTuru"].get<std::string>()), beklenenOdeme);
    QCOMPARE(m["adres"], Json("Moda 1"));
    QStringList anahtarlar;
    for (auto it = m.begin(); it != m.end(); ++it) anahtarlar << QString::fromStdString(it.key());
    // Fixes both the set of keys and their order. Fields left empty are still present, while the
    // pick-up address and its companions are absent because none was given.
    QCOMPARE(anahtarlar.join(','),
             QStringLiteral("adisyonNo,musteriAdi,telefon,platform,adres,urunler,aciklama,"
                            "genelToplam,odemeTuru,esya,aracGerekli"));
  }

  void onlineEkiVeAlimTurleri() {
    // The note beside the online box repeats the rule of the field map: with a kind chosen it
    // names the text that will be stored, without one it only says that nothing is collected at
    // the door, and with the box off it is empty.
    QCOMPARE(paket_formu::onlineEki(true, QStringLiteral("Nakit")),
             QStringLiteral(" (Online Nakit olarak kaydedilir; kapıda tahsil edilmez)"));
    QCOMPARE(paket_formu::onlineEki(true, QString()), QStringLiteral(" (kapıda tahsil edilmez)"));
    QCOMPARE(paket_formu::onlineEki(false, QStringLiteral("Nakit")), QString());
    // Joins the labels into one line, so a single comparison covers which kinds are offered and in
    // what order.
    auto etiketler = [](const std::optional<Json> &p) {
      QStringList l;
      for (const auto &[k, e] : paket_formu::alimTurleri(p)) l << e;
      return l.join(QLatin1Char('|'));
    };
    const QString hepsi = QStringLiteral(
        "Alım · İade|Alım · İptal|Alım · Değişiklik|Alım · Hizmet|Alım · Kargo|"
        "Alım · Depozito");
    QCOMPARE(etiketler(std::nullopt), hepsi);
    QCOMPARE(etiketler(j(R"({"profil": "restoran"})")), hepsi);
    // İade, İptal and Değişiklik are offered in each case here. The profile's "alim" list adds to
    // them, so ["kargo"] gives four and an empty list gives three, while a profile without the
    // list gives all six.
    QCOMPARE(etiketler(j(R"({"alim": ["kargo"]})")),
             QStringLiteral("Alım · İade|Alım · İptal|Alım · Değişiklik|Alım · Kargo"));
    QCOMPARE(etiketler(j(R"({"alim": []})")), QStringLiteral("Alım · İade|Alım · İptal|Alım · Değişiklik"));
    QCOMPARE(paket_formu::alimCipi(QStringLiteral("Alım · İade")), QStringLiteral("Alım: İade"));
  }

  // The kind chips follow the platform text; "Teslimat" empties only a
  // pick-up kind.
  void turCipleri() {
    auto f = form(j(R"({"alim": ["kargo"]})"));
    // Teslimat, the three fixed pick-up kinds and kargo from the profile make five chips.
    QCOMPARE(f->cipler().size(), 5);
    auto *p = f->alan(QStringLiteral("platform"));
    QTest::keyClicks(p, QStringLiteral("Yemeksepeti"));
    // Yemeksepeti is no pick-up kind, so choosing Teslimat leaves the typed platform alone. After
    // a pick-up chip the same press empties the field, as the last part of the test shows.
    f->cipSec(QStringLiteral("Teslimat"));
    QCOMPARE(p->text(), QStringLiteral("Yemeksepeti"));
    f->cipSec(QStringLiteral("Alım · İade"));
    QCOMPARE(p->text(), QStringLiteral("Alım · İade"));
    // The object name holds the full label, while the chip itself shows the shorter form with a
    // colon.
    const auto cipler = dugmeler(f.get(), QStringLiteral("tur:Alım · İade"));
    QCOMPARE(cipler.size(), 1);
    auto *cip = cipler.first();
    QVERIFY(cip->isChecked());
    QCOMPARE(cip->text(), QStringLiteral("Alım: İade"));
    QVERIFY(f->findChild<QLabel *>(QStringLiteral("alimIpucu"))->isVisible());
    f->cipSec(QStringLiteral("Teslimat"));
    QCOMPARE(p->text(), QString());
    QVERIFY(dugmeler(f.get(), QStringLiteral("tur:Teslimat")).first()->isChecked());
  }

  void notSayaci_data() {
    QTest::addColumn<int>("uzunluk");
    QTest::addColumn<QString>("rol");
    // The colour changes 20 characters before the limit: 479 is still the secondary role, 480 is
    // the error role.
    QTest::newRow("479") << 479 << "ikincil";
    QTest::newRow("480") << 480 << "hata";
    QTest::newRow("500") << 500 << "hata";
  }
  void notSayaci() {
    QFETCH(int, uzunluk);
    QFETCH(QString, rol);
    auto f = form();
    // An empty note shows no counter; it appears with the text.
    QVERIFY(!f->sayac()->isVisible());
    auto *n = f->alan(QStringLiteral("aciklama"));
    n->setText(QString(uzunluk + 1, QLatin1Char('a')).left(uzunluk));
    QVERIFY(f->sayac()->isVisible());
    QCOMPARE(f->sayac()->text(),
             QString::number(uzunluk) + QStringLiteral(" / 500 (paket ilanına da bu not gider)"));
    QCOMPARE(ogeler::rolu(f->sayac()), rol);
    // The field cuts longer text itself, so 501 characters leave 500 and the form never holds a
    // note over the limit.
    n->setText(QString(501, QLatin1Char('b')));
    QCOMPARE(n->text().size(), 500);
  }

  // Errors before writing: blank address, the pick-up address without its
  // confirmation; unticking empties the pick-up fields and leaves their keys out.
  void eksikAdresVeAlis() {
    // Only the nakliye profile, of those tried here, offers a separate pick-up address; the last
    // lines check that other forms have neither the box nor the note.
    auto f = form(j(R"({"profil": "nakliye"})"));
    f->adres()->metinAyarla(QStringLiteral("   "));
    // Both refusals are decided before the first wait, so the message can be read right after the
    // call.
    f->_ekle();
    QCOMPARE(f->hata()->text(), QStringLiteral("Adres yazın."));
    f->adres()->metinAyarla(QStringLiteral("Moda 1"));
    auto *ayri = f->findChild<QCheckBox *>(QStringLiteral("ayriAlis"));
    QVERIFY(ayri);
    ayri->setChecked(true);
    f->alisAdresi()->metinAyarla(QStringLiteral("Depo 4"));
    f->alan(QStringLiteral("alisTelefon"))->setText(QStringLiteral("555"));
    f->_ekle();
    QCOMPARE(f->hata()->text(), QStringLiteral("Alış adresini yazın ve yük sorumluluğunu onaylayın."));
    // The field map sets icerikSorumlulugu as soon as there is a pick-up address, although the box
    // is not ticked yet. The confirmation is therefore enforced by _ekle() and not by the map.
    Json m = paket_formu::alanHaritasi(f->girdi());
    QCOMPARE(m["alisAdresi"], Json("Depo 4"));
    QCOMPARE(m["icerikSorumlulugu"], Json(true));
    // Ticked first, so that the check below can see it cleared when the separate pick-up is
    // switched off.
    f->findChild<QCheckBox *>(QStringLiteral("sorumluluk"))->setChecked(true);
    ayri->setChecked(false);
    QCOMPARE(f->alisAdresi()->metin(), QString());
    QCOMPARE(f->alan(QStringLiteral("alisTelefon"))->text(), QString());
    QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("sorumluluk"))->isChecked());
    m = paket_formu::alanHaritasi(f->girdi());
    QVERIFY(!m.contains("alisAdresi") && !m.contains("alisTelefon") && !m.contains("icerikSorumlulugu"));
    const Json bos = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    // An emptied branch may read as null or as an empty object; either means that none of the
    // refused attempts wrote anything.
    QVERIFY(bos.is_null() || bos.empty());
    // Profiles and the responsibility note.
    QVERIFY(f->findChild<QLabel *>(QStringLiteral("sorumlulukNotu")));
    QVERIFY(!form(j(R"({"profil": "restoran"})"))->findChild<QLabel *>(QStringLiteral("sorumlulukNotu")));
    QVERIFY(!form()->findChild<QLabel *>(QStringLiteral("sorumlulukNotu")));
    QVERIFY(!form()->findChild<QCheckBox *>(QStringLiteral("ayriAlis")));
  }

  // ------------------------------------------------------------ product picker
  void urunSecici() {
    // The picker reports each change through its callback with the product text, the total and a
    // flag that is true when the choice was cleared. The test keeps the latest three values and
    // compares them after each press.
    QString metin;
    double toplam = -1;
    bool temiz = false;
    paket_formu::UrunSecici s(QStringLiteral("F1"), [&](const QString &m, double t, bool z) {
      metin = m;
      toplam = t;
      temiz = z;
    });
    s.show();
    // Loading is awaited here, so the buttons exist when the checks begin.
    bekle(s.yukle());
    QVERIFY(s.isVisible());
    // The inactive product and the group with only inactive ones are gone.
    QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("urun_9")));
    QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("urun_8")));
    // Products 1, 2 and 3 remain. The malformed entries among the groups and among the products
    // are skipped without spoiling the rest of the list.
    QCOMPARE(s.findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^urun_"))).size(), 3);
    auto *ayran = s.findChild<QPushButton *>(QStringLiteral("urun_1"));
    QCOMPARE(ayran->text(), QStringLiteral("Ayran 12.5 ₺"));
    QTest::mouseClick(ayran, Qt::LeftButton);
    QTest::mouseClick(ayran, Qt::LeftButton);
    QTest::mouseClick(s.findChild<QPushButton *>(QStringLiteral("urun_3")), Qt::LeftButton);
    QCOMPARE(metin, QStringLiteral("2× Ayran, 1× DÖNER"));
    // 2 x 12.5 for the Ayran and 30 for the DÖNER make 55.
    QCOMPARE(toplam, 55.0);
    QCOMPARE(ayran->text(), QStringLiteral("Ayran 12.5 ₺ ×2"));
    // No price: listed, adds nothing.
    QTest::mouseClick(s.findChild<QPushButton *>(QStringLiteral("urun_2")), Qt::LeftButton);
    // The text follows the order of the product list and not of the presses: Su was pressed last
    // and stands second.
    QCOMPARE(metin, QStringLiteral("2× Ayran, 1× Su, 1× DÖNER"));
    QCOMPARE(toplam, 55.0);
    QTest::mouseClick(s.findChild<QPushButton *>(QStringLiteral("azalt_2")), Qt::LeftButton);
    // Taking away the last piece removes the product from the counts altogether instead of leaving
    // a 0, and its minus button goes with it.
    QVERIFY(!s.adetler().contains(2));
    QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("azalt_2"))->isVisible());
    // The search lower-cases by the Unicode rules: "döner" finds "DÖNER".
    s.aramaYaz(QStringLiteral(" döner "));
    // The search text is trimmed first. Group 0 is İçecek and group 1 the one without a name,
    // since groups that were dropped while loading take no number.
    QVERIFY(!s.grubuGorunur(0));
    QVERIFY(s.grubuGorunur(1));
    s.aramaYaz(QStringLiteral("zzz"));
    QVERIFY(!s.grubuGorunur(0) && !s.grubuGorunur(1));
    QTest::mouseClick(s.findChild<QPushButton *>(QStringLiteral("temizle")), Qt::LeftButton);
    QCOMPARE(metin, QString());
    QCOMPARE(toplam, 0.0);
    // Clearing reports an empty text and a total of 0 together with the flag, so the receiver can
    // tell it from a choice that merely adds up to nothing.
    QVERIFY(temiz);
    // Halves round away from zero: 0.375 becomes 0.38 and -0.005 becomes -0.01, although the
    // latter has no exact binary form.
    QCOMPARE(paket_formu::kurusaYuvarla(0.125 * 3), 0.38);
    QCOMPARE(paket_formu::kurusaYuvarla(-0.005), -0.01);
    // A whole amount keeps one decimal, so the amount field shows 55.0 and not 55.
    QCOMPARE(paket_formu::tutarMetni(55), QStringLiteral("55.0"));
    QCOMPARE(paket_formu::tutarMetni(12.25), QStringLiteral("12.25"));
    // Nothing active for a business: no picker at all.
    paket_formu::UrunSecici bos(QStringLiteral("F9"), {});
    bos.show();
    bekle(bos.yukle());
    QVERIFY(!bos.isVisible());
  }

  // ------------------------------------------------------------ address suggestions
  void adresOnerileri_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QString>("beklenen");
    // Entries that are not objects or have no "adres" are skipped, and the two good ones are still
    // offered.
    QTest::newRow("liste") << 200
                           << QByteArray(
                                  R"([{"adres": "Moda Cd. 1"}, 5, {"ad": "x"}, {"adres": "Moda Cd. 2"}])")
                           << "Moda Cd. 1|Moda Cd. 2";
    // A successful empty list and a failure have different texts. An error status, a body that is
    // not JSON and JSON that is not a list all count as failures.
    QTest::newRow("bos") << 200 << QByteArray("[]") << "Öneri bulunamadı; adresi elle yazabilirsiniz.";
    QTest::newRow("404") << 404 << QByteArray("[]") << "Öneriler alınamadı; adresi elle yazabilirsiniz.";
    QTest::newRow("500") << 500 << QByteArray("{}") << "Öneriler alınamadı; adresi elle yazabilirsiniz.";
    QTest::newRow("json degil") << 200 << QByteArray("<html>")
                                << "Öneriler alınamadı; adresi elle yazabilirsiniz.";
    QTest::newRow("liste degil") << 200 << QByteArray("{}")
                                 << "Öneriler alınamadı; adresi elle yazabilirsiniz.";
  }
  void adresOnerileri() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(QString, beklenen);
    web_.yanitla(QStringLiteral("/api/osm-ara"), YolYaniti{durum, govde, false});
    AdresOnerili a(QStringLiteral("Adres *"), Konum{41.5, 29.25});
    a.show();
    // The word is typed in two parts within the pause, and one request with the whole word is
    // expected: each key starts the wait anew.
    QTest::keyClicks(a.alan(), QStringLiteral("Mo"));
    QTest::keyClicks(a.alan(), QStringLiteral("da"));
    QTRY_COMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).size(), 1);
    const QString yol = web_.istekler(QStringLiteral("/api/osm-ara")).first().yol;
    // The centre given to the field goes along as lat and lng.
    QCOMPARE(yol, QStringLiteral("/api/osm-ara?tur=adres&q=Moda&lat=41.5&lng=29.25"));
    // The request's arrival at the server comes before its answer reaches the field, so the end of
    // the search is waited for separately.
    QTRY_VERIFY(a.durum() != QLatin1String("araniyor"));
    if (beklenen.contains(QLatin1Char('|'))) {
      QCOMPARE(a.oneriler().join(QLatin1Char('|')), beklenen);
      // Choosing one fills the field, closes the box and asks nothing more.
      a.sec(1);
      QCOMPARE(a.metin(), QStringLiteral("Moda Cd. 2"));
      QVERIFY(a.oneriler().isEmpty());
      QVERIFY(!a.findChild<QFrame *>(QStringLiteral("oneriKutusu"))->isVisible());
    } else {
      QCOMPARE(a.findChild<QLabel *>(QStringLiteral("oneriDurumu"))->text(), beklenen);
      QVERIFY(a.oneriler().isEmpty());
    }
    // Two characters after blanks: nothing sent, the box hidden.
    a.alan()->clear();
    QTest::keyClicks(a.alan(), QStringLiteral("   ab"));
    // The blanks do not count towards the length: only "ab" remains, which is too short for a
    // search.
    QVERIFY(a.durum().isEmpty() && a.oneriler().isEmpty());
    QVERIFY(!a.findChild<QFrame *>(QStringLiteral("oneriKutusu"))->isVisible());
    // A later marker: one more search shows what came before it.
    QTest::keyClicks(a.alan(), QStringLiteral("c"));
    QTRY_COMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).size(), 2);
    // The query is sent trimmed, as abc without the blanks typed before it.
    QCOMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).last().yol,
             QStringLiteral("/api/osm-ara?tur=adres&q=abc&lat=41.5&lng=29.25"));
  }

  // Only the newest request's answer applies; a held answer times out into
  // the failure line; without a centre only `tur` and `q` go.
  void adresSiraVeZamanAsimi() {
    // Sets the limits of the address search for this test, so that an unanswered request fails
    // while the test waits; cleanup() puts the defaults back.
    osm_arama::sinirlarAyarla({2000, 1500});
    web_.yanitla(QStringLiteral("/api/osm-ara"), [](const YolIstegi &i) {
      // The last field holds the answer back: the connection stays open and nothing is sent, which
      // leaves the search to its own time limit.
      if (i.yol.contains(QStringLiteral("q=eski"))) return YolYaniti{200, {}, true};
      return YolYaniti{200, QByteArray(R"([{"adres": "Yeni 1"}])"), false};
    });
    AdresOnerili a(QStringLiteral("Adres *"), std::nullopt);
    a.show();
    QTest::keyClicks(a.alan(), QStringLiteral("eski"));
    QTRY_COMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).size(), 1);
    QCOMPARE(web_.istekler().first().yol, QStringLiteral("/api/osm-ara?tur=adres&q=eski"));
    // The first search is still open at this point. Clearing the field and typing a new word makes
    // its request an old one, and only the newer may change the list.
    a.alan()->clear();
    QTest::keyClicks(a.alan(), QStringLiteral("yeni"));
    QTRY_COMPARE(a.oneriler(), QStringList{QStringLiteral("Yeni 1")});
    // The held answer's time-out, arriving later, is dropped.
    AdresOnerili b(QStringLiteral("Adres *"), std::nullopt);
    b.show();
    QTest::keyClicks(b.alan(), QStringLiteral("eski"));
    // The second field sends its request after the first field's held one, so by the time it
    // reports failure the other has run out too. That gives the two checks on the first field
    // their meaning: the late failure has had its chance and changed nothing.
    QTRY_COMPARE(b.durum(), QStringLiteral("hata"));
    QCOMPARE(a.oneriler(), QStringList{QStringLiteral("Yeni 1")});
    QCOMPARE(a.durum(), QString());
  }

  // ------------------------------------------------------------ the new package, end to end
  void yeniPaketYolu() {
    // The whole way of a package is followed here: address chosen from the suggestions, products
    // picked, fields filled, and the record read back from the tree.
    web_.yanitla(QStringLiteral("/api/osm-ara"),
                 YolYaniti{200, QByteArray(R"([{"adres": "Moda Cd. 12, Kadıköy"}])"), false});
    int eklendi = 0;
    auto f = form(j(R"({"profil": "restoran"})"), true, [&] { ++eklendi; });
    QTest::keyClicks(f->adres()->alan(), QStringLiteral("Moda"));
    QTRY_COMPARE(f->adres()->oneriler().size(), 1);
    auto *liste = f->adres()->findChild<QListWidget *>(QStringLiteral("oneriler"));
    // The rows of a list widget are not widgets themselves, so the click goes to the viewport at
    // the middle of the first row.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    QCOMPARE(f->adres()->metin(), QStringLiteral("Moda Cd. 12, Kadıköy"));
    // The picker shows itself only after its products have loaded.
    QTRY_VERIFY(f->secici()->isVisible());
    QTest::mouseClick(f->secici()->findChild<QPushButton *>(QStringLiteral("urun_1")), Qt::LeftButton);
    QTest::mouseClick(f->secici()->findChild<QPushButton *>(QStringLiteral("urun_3")), Qt::LeftButton);
    QCOMPARE(f->alan(QStringLiteral("urunler"))->text(), QStringLiteral("1× Ayran, 1× DÖNER"));
    // 12.5 + 30, written into the amount field by the picker without typing.
    QCOMPARE(f->tutar()->text(), QStringLiteral("42.5"));
    f->alan(QStringLiteral("musteriAdi"))->setText(QStringLiteral(" Ayşe "));
    sec(f->findChild<QComboBox *>(QStringLiteral("odeme")), QStringLiteral("Nakit"));
    f->findChild<QCheckBox *>(QStringLiteral("online"))->setChecked(true);
    QCOMPARE(f->findChild<QLabel *>(QStringLiteral("onlineEki"))->text(),
             QStringLiteral(" (Online Nakit olarak kaydedilir; kapıda tahsil edilmez)"));
    sec(f->findChild<QComboBox *>(QStringLiteral("arac")), QStringLiteral("Kamyon gerekli"));
    f->findChild<QCheckBox *>(QStringLiteral("esya"))->setChecked(true);
    f->findChild<QCheckBox *>(QStringLiteral("hazir"))->setChecked(true);
    QTest::mouseClick(f->ekleDugmesi(), Qt::LeftButton);
    // The button is off while the write is under way, so a second press cannot add the package
    // twice. It comes back once the package is stored.
    QVERIFY(!f->ekleDugmesi()->isEnabled());
    QTRY_COMPARE(eklendi, 1);
    QVERIFY(f->ekleDugmesi()->isEnabled());
    const Json havuz = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    QVERIFY(havuz.is_object());
    QCOMPARE(havuz.size(), 1u);
    // The key is made when the package is written and is not known beforehand, so the only entry
    // is taken by position.
    const Json &k = havuz.begin().value();
    QVERIFY(havuz.begin().key().size() >= 10);  // a push key
    QStringList anahtarlar;
    for (auto it = k.begin(); it != k.end(); ++it) anahtarlar << QString::fromStdString(it.key());
    // The record holds the field map followed by the fields added at writing, with hazirZamani in
    // front because the package was marked ready. The order is part of the comparison, so a new
    // field needs its place here.
    QCOMPARE(
        anahtarlar.join(','),
        QStringLiteral("hazirZamani,adisyonNo,musteriAdi,telefon,platform,adres,urunler,aciklama,genelToplam,"
                       "odemeTuru,esya,aracGerekli,siparisNo,fisNo,durum,zaman,ekleyen,ekleyenUid,"
                       "kaynakFirmaKodu"));
    QCOMPARE(k["musteriAdi"], Json("Ayşe"));
    QCOMPARE(k["adres"], Json("Moda Cd. 12, Kadıköy"));
    QCOMPARE(k["genelToplam"], Json(42.5));
    QCOMPARE(k["odemeTuru"], Json("Online Nakit"));
    QCOMPARE(k["esya"], Json(true));
    QCOMPARE(k["aracGerekli"], Json("kamyon"));
    QCOMPARE(k["durum"], Json("hazir"));
    // A package added as ready gets the same moment for both times; two separate clock readings
    // could differ by a few ms.
    QCOMPARE(k["hazirZamani"], k["zaman"]);
    QCOMPARE(k["kaynakFirmaKodu"], Json("F1"));
  }

  // The amount typed as no amount in TL: named under the field as it is
  // typed, kept, and no package is added; mended, the package is added with
  // it.
  void tutarDenetimi_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<double>("kaydedilen");
    const QString rakam = QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    QTest::newRow("harf") << "abc" << rakam << "12,5" << 12.5;
    // The grouped form 1.250,5 could be misread, so it is refused and only 1250,5 is taken.
    QTest::newRow("binlik gruplu") << "1.250,5" << rakam << "1250,5" << 1250.5;
    QTest::newRow("lira işaretli") << "85 TL" << rakam << "85" << 85.0;
    // The number is readable but above the limit of ten million, hence a message of its own. The
    // value that mends it lies just below the limit.
    QTest::newRow("sınır üstü") << "99999999999"
                                << "En fazla 10.000.000 TL olabilir."
                                << "9999999" << 9999999.0;
    QTest::newRow("eksi") << "-40"
                          << "Eksi olamaz."
                          << "40" << 40.0;
  }
  void tutarDenetimi() {
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(double, kaydedilen);
    int eklendi = 0;
    auto f = form(j(R"({"profil": "restoran"})"), false, [&] { ++eklendi; });
    // The address is filled in, so the amount is the only thing that can hold the package back.
    f->adres()->metinAyarla(QStringLiteral("Moda Cd. 12"));
    QLineEdit *t = f->tutar();
    t->setFocus();
    t->selectAll();
    QTest::keyClicks(t, yanlis);
    // The message stands after the keys alone, before the add button is pressed.
    QCOMPARE(AlanDenetimi::mesaj(t), mesaj);
    QLabel *l = AlanDenetimi::hataEtiketi(t);
    QVERIFY(l && l->isVisible());
    // Both positions are turned into the form's coordinates: the message's top must not be above
    // the field's bottom edge.
    QVERIFY(l->mapTo(f.get(), QPoint(0, 0)).y() >= t->mapTo(f.get(), QPoint(0, t->height())).y());
    QTest::mouseClick(f->ekleDugmesi(), Qt::LeftButton);
    // Lets anything wrongly sent come back first; without this wait a count of 0 would prove
    // little.
    QVERIFY(bekleYanitlar());
    QCOMPARE(eklendi, 0);
    QCOMPARE(t->text(), yanlis);
    QCOMPARE(AlanDenetimi::mesaj(t), mesaj);
    const Json bos = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    // The tree itself is checked as well as the callback, so a write that goes through without
    // reporting would be noticed.
    QVERIFY(bos.is_null() || bos.empty());

    // Everything is selected so that the new keys replace the refused text, as a user would do it.
    t->selectAll();
    QTest::keyClicks(t, dogru);
    QCOMPARE(AlanDenetimi::mesaj(t), QString());
    QTest::mouseClick(f->ekleDugmesi(), Qt::LeftButton);
    QTRY_COMPARE(eklendi, 1);
    const Json havuz = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    QCOMPARE(havuz.size(), 1u);
    // Read as a real number, because an amount such as 85 may be stored without a decimal part.
    QCOMPARE(json::gercek(havuz.begin().value()["genelToplam"]), kaydedilen);
  }

  // A pick-up job: the kind's label as the platform, not ready, no vehicle
  // and no goods flag stored.
  void alimIsi() {
    int eklendi = 0;
    // Neither a profile nor the general pool is given here; a pick-up job does not depend on them.
    auto f = form(std::nullopt, false, [&] { ++eklendi; });
    f->cipSec(QStringLiteral("Alım · İade"));
    f->adres()->metinAyarla(QStringLiteral("Bağdat Cd. 5"));
    QTest::keyClicks(f->tutar(), QStringLiteral("abc"));
    // An amount of letters is not taken as 0: it is named and nothing goes.
    QTest::mouseClick(f->ekleDugmesi(), Qt::LeftButton);
    QCOMPARE(AlanDenetimi::mesaj(f->tutar()), QStringLiteral("Tutarı rakamla yazın (ör. 1250,50)."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(eklendi, 0);
    // An empty amount is allowed, unlike letters, and is stored as 0.
    f->tutar()->selectAll();
    QTest::keyClick(f->tutar(), Qt::Key_Backspace);
    QTest::mouseClick(f->ekleDugmesi(), Qt::LeftButton);
    QTRY_COMPARE(eklendi, 1);
    const Json havuz = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    QCOMPARE(havuz.size(), 1u);
    const Json &k = havuz.begin().value();
    QCOMPARE(k["platform"], Json("Alım · İade"));
    // The ready box was not ticked, so the job starts as being prepared.
    QCOMPARE(k["durum"], Json("hazirlaniyor"));
    QCOMPARE(k["genelToplam"], Json(0));
    // The keys are absent and not false, so a reader of the record must treat absence as no.
    QVERIFY(!k.contains("hazirZamani") && !k.contains("esya") && !k.contains("aracGerekli"));
  }

  // ------------------------------------------------------------ broker package
  void araciPaketi() {
    // One connected firm: chosen at once; the direction relabels the field.
    ortam_.arka().istekleriTemizle();
    // The watcher has to be set before the dialog is opened: the call below does not come back
    // until the dialog closes, so the checks and the closing press are done from inside it.
    const auto bekci = diyalogda(QStringLiteral("araciPaketFormu"), [](QDialog *d) {
      auto *ekle = d->findChild<QPushButton *>(QStringLiteral("havuzaEkle"));
      auto *adres = d->findChild<QPlainTextEdit *>(QStringLiteral("adres"));
      auto *satir = d->findChild<QLabel *>(QStringLiteral("firmaSatiri"));
      QVERIFY(ekle && adres && satir);
      // With a single connected firm there is nothing to choose, and the box already names it.
      QCOMPARE(d->findChild<QComboBox *>(QStringLiteral("firma"))->currentText(), QStringLiteral("Büfe"));
      QCOMPARE(satir->text(), QStringLiteral("Alış: Moda 3"));
      QCOMPARE(d->findChild<QLabel *>(QStringLiteral("adresEtiketi"))->text(),
               QStringLiteral("Teslim adresi (müşteri) *"));
      adres->setPlainText(QStringLiteral("   "));
      // Blanks alone are no address, so the button stays off.
      QVERIFY(!ekle->isEnabled());
      QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("firmaya")), Qt::LeftButton);
      // Turning the direction swaps the two ends: the firm becomes the place of delivery and the
      // address typed by the user the place of pick-up.
      QCOMPARE(satir->text(), QStringLiteral("Teslim: Moda 3"));
      QCOMPARE(d->findChild<QLabel *>(QStringLiteral("adresEtiketi"))->text(),
               QStringLiteral("Alış adresi (müşteri) *"));
      QVERIFY(d->findChild<QLabel *>(QStringLiteral("firmaNotu"))
                  ->text()
                  .startsWith(QStringLiteral("Paket Büfe paketidir")));
      adres->setPlainText(QStringLiteral(" Kadıköy 7 "));
      d->findChild<QLineEdit *>(QStringLiteral("tutar"))->setText(QStringLiteral("12,5"));
      d->findChild<QLineEdit *>(QStringLiteral("musteri"))->setText(QStringLiteral(" Can"));
      QVERIFY(ekle->isEnabled());
      QTest::mouseClick(ekle, Qt::LeftButton);
    });
    QWidget baglam;
    bekle(paket_formu::araciPaketFormu(&baglam, QStringLiteral("K1")));
    // Shows that the watcher really met its dialog; otherwise the checks inside it would have been
    // skipped without a failure.
    QVERIFY(bekci->yapildi());
    const Json g = gonderilen(QStringLiteral("araci_paket_ekle"));
    QCOMPARE(g.size(), 1u);
    // The texts go out as they were typed, with their blanks, and empty fields as empty texts.
    // Only the amount is converted, from 12,5 to the number 12.5.
    QCOMPARE(g[0]["govde"], j(R"({"f": "K1", "firma": "B1", "yon": "firmaya", "adres": " Kadıköy 7 ",
      "telefon": "", "musteri_adi": " Can", "notu": "", "tutar": 12.5})"));
  }

  // The broker package's phone and amount: what is typed in them is a phone
  // and an amount in TL, or it is named under its field, kept, and nothing is
  // sent; mended, the package goes with it.
  void araciPaketAlanlari_data() {
    // The first column is both the name of the field to type in and part of the row's meaning,
    // while the key under which the value is sent has a column of its own.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("beklenen");  // as JSON
    // The phone is sent with the blanks as typed, so the check accepts the grouped form without
    // rewriting it.
    QTest::newRow("telefon yazısı") << "telefon"
                                    << "telefon"
                                    << "Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33)."
                                    << "0532 111 22 33"
                                    << "telefon"
                                    << R"("0532 111 22 33")";
    QTest::newRow("tutar harfle") << "tutar"
                                  << "abc"
                                  << "Tutarı rakamla yazın (ör. 1250,50)."
                                  << "12,5"
                                  << "tutar"
                                  << "12.5";
    QTest::newRow("tutar sınır üstü") << "tutar"
                                      << "99999999999"
                                      << "En fazla 10.000.000 TL olabilir."
                                      << "250"
                                      << "tutar"
                                      << "250";
  }
  void araciPaketAlanlari() {
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(QString, anahtar);
    QFETCH(QString, beklenen);
    ortam_.arka().istekleriTemizle();
    // Starts at -1, which no count can give. If the dialog's part stops early the comparison with
    // 0 fails instead of passing by accident.
    int gonderimOncesi = -1;
    const auto bekci = diyalogda(QStringLiteral("araciPaketFormu"), [&](QDialog *d) {
      auto *ekle = d->findChild<QPushButton *>(QStringLiteral("havuzaEkle"));
      auto *e = d->findChild<QLineEdit *>(alan);
      QVERIFY(ekle && e);
      // Everything else the dialog needs is filled in, so the field under test alone decides
      // whether the package is sent.
      d->findChild<QPlainTextEdit *>(QStringLiteral("adres"))->setPlainText(QStringLiteral("Kadıköy 7"));
      e->setFocus();
      QTest::keyClicks(e, yanlis);
      QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
      QTest::mouseClick(ekle, Qt::LeftButton);
      // The press on the button must not close the dialog while the field is wrong; the typed text
      // and its message stay as well.
      QVERIFY(d->isVisible());
      QCOMPARE(e->text(), yanlis);
      QCOMPARE(AlanDenetimi::mesaj(e), mesaj);
      // Counted between the refused press and the mended one, since afterwards the two could no
      // longer be told apart.
      gonderimOncesi = int(gonderilen(QStringLiteral("araci_paket_ekle")).size());
      e->selectAll();
      QTest::keyClicks(e, dogru);
      QCOMPARE(AlanDenetimi::mesaj(e), QString());
      QTest::mouseClick(ekle, Qt::LeftButton);
    });
    QWidget baglam;
    bekle(paket_formu::araciPaketFormu(&baglam, QStringLiteral("K1")));
    QVERIFY(bekci->yapildi());
    QCOMPARE(gonderimOncesi, 0);
    const Json g = gonderilen(QStringLiteral("araci_paket_ekle"));
    QCOMPARE(g.size(), 1u);
    QCOMPARE(g[0]["govde"][json::ss(anahtar)], j(beklenen.toUtf8().constData()));
  }

  void araciBosVeCokFirma() {
    // A null list reads as an empty one: the message and no action.
    {
      // The braces end this watcher before the next one is set for a dialog of the same name.
      const auto bekci = diyalogda(QStringLiteral("araciPaketFormu"), [](QDialog *d) {
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("bosListe")));
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("havuzaEkle")));
        // Nothing else closes the dialog in this case, and the waiting call below would not end
        // without it.
        d->reject();
      });
      QWidget baglam;
      bekle(paket_formu::araciPaketFormu(&baglam, QStringLiteral("K2")));
      QVERIFY(bekci->yapildi());
    }
    // Two firms: none chosen, "Havuza ekle" off until one is.
    const auto bekci = diyalogda(QStringLiteral("araciPaketFormu"), [](QDialog *d) {
      auto *ekle = d->findChild<QPushButton *>(QStringLiteral("havuzaEkle"));
      auto *firma = d->findChild<QComboBox *>(QStringLiteral("firma"));
      // With more than one firm, -1 means that the user still has to choose; an address alone does
      // not switch the button on.
      QCOMPARE(firma->currentIndex(), -1);
      d->findChild<QPlainTextEdit *>(QStringLiteral("adres"))->setPlainText(QStringLiteral("Moda"));
      QVERIFY(!ekle->isEnabled());
      QVERIFY(d->findChild<QLabel *>(QStringLiteral("firmaNotu"))
                  ->text()
                  .startsWith(QStringLiteral("Paket firmanın paketidir")));
      // The second entry is Fırın with code B2, the code expected in the sent body below.
      firma->setCurrentIndex(1);
      QVERIFY(ekle->isEnabled());
      QTest::mouseClick(ekle, Qt::LeftButton);
    });
    QWidget baglam;
    // K3 has no entry of its own in the scenario and gets the general answer with two firms.
    bekle(paket_formu::araciPaketFormu(&baglam, QStringLiteral("K3")));
    QVERIFY(bekci->yapildi());
    const Json g = gonderilen(QStringLiteral("araci_paket_ekle"));
    QCOMPARE(g.size(), 1u);
    QCOMPARE(g[0]["govde"]["firma"], Json("B2"));
    QCOMPARE(g[0]["govde"]["tutar"], Json(0));
  }

  // ------------------------------------------------------------ edit dialog
  // The order behind the package decides the mode: order entry in a wide
  // dialog only when the order and its products load; a failed or odd
  // look-up opens the plain form, with no message.
  void paketDuzenleKipleri_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("havuz");
    QTest::addColumn<bool>("siparisGirisi");
    QTest::addColumn<bool>("tutarAlani");
    QTest::addColumn<QString>("dugme");
    // s1 has an order, and F2's products are well formed, so the lines can be edited. The amount
    // field is absent, as the total then belongs to the order.
    QTest::newRow("siparisten") << "F2"
                                << "s1" << true << false << "Müşteri bilgisini kaydet";
    // The same package under F1, where the products do not open the order entry. An order still
    // stands behind it, so the amount and product fields stay away although the dialog is the
    // narrow one.
    QTest::newRow("urunler okunamadi") << "F1"
                                       << "s1" << false << false << "Müşteri bilgisini kaydet";
    QTest::newRow("siparis yok") << "F1"
                                 << "d1" << false << true << "Kaydet";
    // h1 answers with an error and l1 with a list instead of an object. Both are treated like a
    // package without an order and get all the fields.
    QTest::newRow("siparis okunamadi") << "F1"
                                       << "h1" << false << true << "Kaydet";
    QTest::newRow("harita degil") << "F1"
                                  << "l1" << false << true << "Kaydet";
  }
  void paketDuzenleKipleri() {
    QFETCH(QString, kod);
    QFETCH(QString, havuz);
    QFETCH(bool, siparisGirisi);
    QFETCH(bool, tutarAlani);
    QFETCH(QString, dugme);
    QWidget baglam;
    baglam.resize(400, 300);
    baglam.show();
    const auto bekci = diyalogda(QStringLiteral("paketDuzenle"), [&](QDialog *d) {
      auto *giris = d->findChild<SiparisGirisi *>(QStringLiteral("siparisGirisi"));
      QCOMPARE(giris != nullptr, siparisGirisi);
      // The mode also decides the width limit: 1400 for order entry, 680 for the plain form.
      QCOMPARE(d->maximumWidth(), siparisGirisi ? 1400 : 680);
      if (giris) {
        // wide as the screen allows, order entry shown in its edit mode
        QVERIFY(d->width() > 680);
        // On a screen narrower than 1400 the dialog takes the available width, so the expected
        // value is worked out from the screen it stands on.
        QCOMPARE(d->width(), std::min(1400, d->screen()->availableGeometry().width()));
        QTRY_VERIFY(giris->isVisible());
        QCOMPARE(giris->kaydetDugmesi()->text(), QStringLiteral("Değişikliği kaydet"));
      }
      QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("tutar")) != nullptr, tutarAlani);
      QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("urunler")) != nullptr, tutarAlani);
      QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("kaydet"))->text(), dugme);
      d->reject();
    });
    QString bildirilen;
    HavuzPaketi p(havuz, hamKayit(j(R"({"adisyonNo": "A-1", "musteriAdi": "Ayşe", "genelToplam": 40})")));
    bekle(paket_formu::paketDuzenle(&baglam, kod, p, [&](QString m) { bildirilen = m; }));
    QVERIFY(bekci->yapildi());
    // The dialog was dismissed, so nothing is reported as saved, and no notice about a failed
    // look-up is left on the parent either.
    QCOMPARE(bildirilen, QString());
    QVERIFY(!bilesenler::gosterilenBildirim(&baglam));
    // One look-up decides the mode; the dialog does not ask a second time.
    QCOMPARE(gonderilen(QStringLiteral("havuz_paketi_siparisi")).size(), 1u);
    QCOMPARE(gonderilen(QStringLiteral("havuz_paketi_siparisi"))[0]["govde"],
             j(qPrintable(QStringLiteral(R"({"f": "%1", "havuz": "%2"})").arg(kod, havuz))));
  }

  // The order's lines saved in the order entry below the customer fields.
  void paketDuzenleSiparisKalemleri() {
    // the main device: order entry's save is open
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    // The permission is shared by the program. The guard takes it back even when a check leaves
    // the function early.
    const auto yetkiyiBirak = qScopeGuard([] { cihaz_yetkisi::cihazYetkisi().ayarla(std::nullopt); });
    QWidget baglam;
    const auto bekci = diyalogda(QStringLiteral("paketDuzenle"), [](QDialog *d) {
      bool kaydetti = false;
      // a failed check closes the dialog, so the opening task ends
      const auto kapat = qScopeGuard([&] {
        if (!kaydetti) d->reject();
      });
      auto *giris = d->findChild<SiparisGirisi *>(QStringLiteral("siparisGirisi"));
      QVERIFY(giris);
      // Order entry loads its own data after the dialog is shown, and its longer wait allows for a
      // slow machine.
      QTRY_VERIFY_WITH_TIMEOUT(giris->hazirMi(), 30000);
      // the order's line, its count typed anew
      QTRY_VERIFY(giris->kalemListesi()->findChild<QLineEdit *>(QStringLiteral("adet")));
      auto *adet = giris->kalemListesi()->findChild<QLineEdit *>(QStringLiteral("adet"));
      // The count 2 comes from the order behind s1, which shows that the lines were filled from
      // it.
      QCOMPARE(adet->text(), QStringLiteral("2"));
      adet->selectAll();
      QTest::keyClicks(adet, QStringLiteral("3"));
      // The typed count reaches the order's state with the key itself, before anything is saved.
      QCOMPARE(giris->durum().kalemler.first().adet, 3);
      QTRY_VERIFY(giris->kaydetDugmesi()->isEnabled());
      QCOMPARE(giris->kaydetDugmesi()->text(), QStringLiteral("Değişikliği kaydet"));
      // Set before the press: from here on saving closes the dialog, and the guard must not reject
      // it as well.
      kaydetti = true;
      tikla(giris->kaydetDugmesi());
    });
    QString bildirilen;
    HavuzPaketi p(QStringLiteral("s1"), hamKayit(j(R"({"adisyonNo": "A-1"})")));
    bekle(paket_formu::paketDuzenle(&baglam, QStringLiteral("F2"), p, [&](QString m) { bildirilen = m; }));
    QVERIFY(bekci->yapildi());
    QCOMPARE(bildirilen, QStringLiteral("Paketin ürünleri değiştirildi."));
    const Json g = gonderilen(QStringLiteral("siparis_kalemleri_degistir"));
    QCOMPARE(g.size(), 1u);
    // The order is named by its own number 41 and not by the package, and its lines are sent with
    // the new count.
    QCOMPARE(g[0]["govde"], j(R"({"f": "F2", "siparis": 41, "kalemler": [{"urunId": 1, "adet": 3}]})"));
    // Saving the lines leaves the customer fields alone; they have their own button and their own
    // call.
    QVERIFY(gonderilen(QStringLiteral("havuz_paketi_duzenle")).empty());
  }

  // Without an order: a total of 0 opens empty and is sent as 0.
  void paketDuzenleKaydet() {
    // The sentence handed to the callback is the only report of success the caller gets, so the
    // test keeps it for comparison.
    QString bildirilen;
    const auto bekci = diyalogda(QStringLiteral("paketDuzenle"), [](QDialog *d) {
      QCOMPARE(d->maximumWidth(), 680);
      QVERIFY(!d->findChild<QWidget *>(QStringLiteral("siparisGirisi")));
      // A total of 0 is shown as an empty field, and the empty field goes back as 0, so opening
      // and saving does not change the amount.
      QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("tutar"))->text(), QString());
      QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
    });
    QWidget baglam;
    HavuzPaketi p(QStringLiteral("d1"),
                  hamKayit(j(R"({"musteriAdi": " Can ", "genelToplam": 0, "odemeTuru": "Havale"})")));
    bekle(paket_formu::paketDuzenle(&baglam, QStringLiteral("F1"), p, [&](QString m) { bildirilen = m; }));
    QVERIFY(bekci->yapildi());
    QCOMPARE(bildirilen, QStringLiteral("Paket bilgileri kaydedildi."));
    const Json g = gonderilen(QStringLiteral("havuz_paketi_duzenle"));
    QCOMPARE(g.size(), 1u);
    // The name keeps its blanks on this way, unlike in the form for a new package, which trims
    // them.
    QCOMPARE(g[0]["govde"]["d"]["musteriAdi"], Json(" Can "));
    QCOMPARE(g[0]["govde"]["d"]["genelToplam"], Json(0));
    // The stored payment kind is sent back unchanged when the user does not touch it.
    QCOMPARE(g[0]["govde"]["d"]["odemeTuru"], Json("Havale"));
  }

  // ------------------------------------------------------------ tracking link
  void takipTemizleme_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("sonuc");
    // What stands before and including the first marker is cut off, then the blanks after it. A
    // text without the marker is kept whole.
    QTest::newRow("bitisik") << "ERR_X: TAKIP:paket yok"
                             << "paket yok";
    QTest::newRow("bosluklu") << "TAKIP:   paket yok"
                              << "paket yok";
    QTest::newRow("yok") << "Bağlantı yok"
                         << "Bağlantı yok";
    // Only the first marker counts; a second one belongs to the message.
    QTest::newRow("iki") << "a TAKIP: b TAKIP: c"
                         << "b TAKIP: c";
  }
  void takipTemizleme() {
    QFETCH(QString, metin);
    QFETCH(QString, sonuc);
    QCOMPARE(TakipBaglantisiDugmesi::hataTemizle(metin), sonuc);
  }

  // Copy twice: the clipboard holds the link, "✓ Kopyalandı" stays until the
  // reset after the last press; a failure shows the cleaned text.
  void takipKopyala() {
    // The shorter reset lets the test see the button return to its first state; cleanup() sets the
    // usual 2500 ms again.
    TakipBaglantisiDugmesi::sifirlamaSuresiAyarla(400);
    // A known text is put on the clipboard first, so its replacement can only come from the
    // button.
    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    TakipBaglantisiDugmesi d(QStringLiteral("F1"), QStringLiteral("p1"));
    d.show();
    QCOMPARE(d.dugme()->text(), QStringLiteral("🔗 Takip bağlantısını kopyala"));
    QTest::mouseClick(d.dugme(), Qt::LeftButton);
    // The state changes within the press itself, and the button is off until the answer is in.
    QCOMPARE(d.durum(), QStringLiteral("bekle"));
    QVERIFY(!d.dugme()->isEnabled());
    QTRY_COMPARE(d.durum(), QStringLiteral("tamam"));
    // The link is the web address, /t/ and the token from the answer, tok-1.
    QCOMPARE(QGuiApplication::clipboard()->text(), web_.adres() + QStringLiteral("/t/tok-1"));
    QCOMPARE(d.dugme()->text(), QStringLiteral("✓ Kopyalandı"));
    QTRY_COMPARE(d.durum(), QString());
    QTest::mouseClick(d.dugme(), Qt::LeftButton);
    QTRY_COMPARE(d.durum(), QStringLiteral("tamam"));
    // The token is asked for at each press and not kept from the first one.
    QCOMPARE(gonderilen(QStringLiteral("takip_baglantisi")).size(), 2u);
    QTRY_COMPARE(d.dugme()->text(), QStringLiteral("🔗 Takip bağlantısını kopyala"));

    QGuiApplication::clipboard()->setText(QStringLiteral("-"));
    // The scenario refuses p2 with a message that carries the marker and extra blanks.
    TakipBaglantisiDugmesi h(QStringLiteral("F1"), QStringLiteral("p2"));
    h.show();
    QTest::mouseClick(h.dugme(), Qt::LeftButton);
    // In case of failure the state holds the cleaned message itself, the same text that the label
    // shows.
    QTRY_COMPARE(h.durum(), QStringLiteral("paket yok"));
    QCOMPARE(h.findChild<QLabel *>(QStringLiteral("takipHatasi"))->text(), QStringLiteral("paket yok"));
    // A failed request leaves the clipboard as the user had it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("-"));
    // The error goes away after the same delay as the success mark.
    QTRY_COMPARE(h.durum(), QString());
    QVERIFY(!h.findChild<QLabel *>(QStringLiteral("takipHatasi"))->isVisible());
  }

  // ------------------------------------------------------------ returns, badge, checklist
  void acikIadeler() {
    // All three marks are set, and the text still begins with the courier's taking from the
    // customer.
    QVERIFY(paket_ekleri::iadeDurumu(j(R"({"kuryeAldi": 1000, "kuryeTeslim": 1, "yoneticiTeslim": 1})"))
                .startsWith(QStringLiteral("Kurye müşteriden aldı (")));
    AcikIadelerKarti k(QStringLiteral("F1"));
    k.show();
    QTRY_COMPARE(k.iadeler().size(), 2);
    QVERIFY(k.isVisible());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("İade / değişim (2)"));
    const auto basliklar = k.findChildren<QLabel *>(QStringLiteral("iadeBasligi"));
    // The first return has an empty customer name, so its heading falls back on the address; the
    // second is headed by the name.
    QCOMPARE(basliklar.first()->text(), QStringLiteral("İade · Kadıköy"));
    QCOMPARE(basliklar.last()->text(), QStringLiteral("Değişim · Ali"));
    QCOMPARE(k.findChildren<QLabel *>(QStringLiteral("iadeMallari")).first()->text(),
             QStringLiteral("2x Ayran, 1x Su"));
    QCOMPARE(k.findChildren<QLabel *>(QStringLiteral("iadeDurumu")).last()->text(),
             QStringLiteral("Kapandı · K9"));
    // Only the open one has the key.
    QCOMPARE(dugmeler(&k, QStringLiteral("teslimAldim")).size(), 1);
    ortam_.arka().istekleriTemizle();
    // The list is emptied on the backend before the press, so the card can become empty only by
    // reading again after the delivery call.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "acik_iadeler", "cevap": []})"));
    QTest::mouseClick(dugmeler(&k, QStringLiteral("teslimAldim")).first(), Qt::LeftButton);
    // Off at once, which keeps a second press from reporting the same return twice.
    QVERIFY(!dugmeler(&k, QStringLiteral("teslimAldim")).first()->isEnabled());
    QTRY_VERIFY(k.iadeler().isEmpty());
    QVERIFY(!k.isVisible());
    const Json g = gonderilen(QStringLiteral("iade_yonetici_teslim"));
    QCOMPARE(g.size(), 1u);
    QCOMPARE(g[0]["govde"]["f"], Json("F1"));
    QCOMPARE(g[0]["govde"]["iid"], Json(5));
    // A failed read keeps the last list (here the empty one, hidden).
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "acik_iadeler", "hata": {"message": "x"}})"));
    // Awaited directly, so the failed read is over before the list is looked at.
    bekle(k._oku());
    QVERIFY(k.iadeler().isEmpty());
  }

  void siparisRozeti() {
    SiparisRozeti r(QStringLiteral("F1"));
    r.show();
    // Of the four entries only the one in state "bekliyor" is counted; the malformed "x" is passed
    // over.
    QTRY_COMPARE(r.sayi(), 1);
    QVERIFY(r.isVisible());
    QCOMPARE(r.text(), QStringLiteral("1 sipariş onay bekliyor →"));
    // The panel is set to another page first, so the change seen below comes from the press.
    panel::panelSayfasi().ayarla(Sayfa::havuz);
    QTest::mouseClick(&r, Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::siparisler);
    // A failure keeps the number; an empty answer hides the badge.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "siparislerim", "hata": {"message": "x"}})"));
    bekle(r._oku());
    // A number already shown is not thrown away because one read failed. Only a good answer
    // changes it, as the next step does with an empty list.
    QCOMPARE(r.sayi(), 1);
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "siparislerim", "cevap": []})"));
    bekle(r._oku());
    QCOMPARE(r.sayi(), 0);
    QVERIFY(!r.isVisible());
  }

  void alimMaddeleri_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("beklenen");  // "-" none; else "1|0|…" then the third text
    QTest::newRow("gerekli degil") << R"({"gerekli": false, "merkez": false})"
                                   << "-";
    // With the location set and the sign approved nothing is left to do and there is no list, even
    // though "levha" is not in the record.
    QTest::newRow("hazir") << R"({"gerekli": true, "merkez": true, "onay": "onayli"})"
                           << "-";
    QTest::newRow("inceleniyor") << R"({"gerekli": true, "merkez": true, "levha": true, "onay": "bekliyor"})"
                                 << "110|Levhanız inceleniyor; onaylanınca bildirim gelir.";
    // Approved but without a location: the list stays. The sign's own item is open while the
    // approval item is done, because each digit is read from its own field.
    QTest::newRow("onayli konumsuz") << R"({"gerekli": true, "onay": "onayli"})"
                                     << "001|Levha yüklenince kontrol edip onaylıyoruz.";
    QTest::newRow("red") << R"({"gerekli": true, "levha": true, "onay": "red", "notu": "bulanık"})"
                         << "010|Levhanız onaylanmadı: bulanık. Yeniden yükleyin.";
    // Without a note the sentence is built with an empty place where the reason would stand.
    QTest::newRow("red notsuz") << R"({"gerekli": true, "onay": "red"})"
                                << "000|Levhanız onaylanmadı: . Yeniden yükleyin.";
  }
  void alimMaddeleri() {
    QFETCH(QString, kayit);
    QFETCH(QString, beklenen);
    const auto l = PaketAlimDurumuKarti::maddeler(j(kayit.toStdString().c_str()));
    if (beklenen == QLatin1String("-")) {
      QVERIFY(!l);
      return;
    }
    QVERIFY(l && l->size() == 3);
    QString s;
    // One digit per item in order: location, sign, approval. "110" means that only the approval is
    // still open.
    for (const auto &m : *l) s += m.tamam ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(s + QLatin1Char('|') + l->at(2).metin, beklenen);
    // The first two items can be settled in the settings and lead there; the approval is waited
    // for and leads nowhere.
    QVERIFY(l->at(0).ayarlaraGider && l->at(1).ayarlaraGider && !l->at(2).ayarlaraGider);
    QVERIFY(!PaketAlimDurumuKarti::maddeler(std::nullopt));
  }

  void alimKarti() {
    PaketAlimDurumuKarti k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.isVisible());
    // Location and sign are done in the scenario's record while the approval is pending, which
    // gives two finished items and one open.
    QTRY_COMPARE(dugmeler(&k, QStringLiteral("maddeTamam")).size(), 2);
    const auto tamam = dugmeler(&k, QStringLiteral("maddeTamam"));
    QCOMPARE(tamam.size(), 2);
    QVERIFY(tamam.first()->text().startsWith(QStringLiteral("✓ İşletme konumunu")));
    // Starts from another page, so arriving at the settings is due to the press on the item.
    panel::panelSayfasi().ayarla(Sayfa::havuz);
    QTest::mouseClick(tamam.first(), Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);
    QCOMPARE(dugmeler(&k, QStringLiteral("maddeEksik")).first()->text(),
             QStringLiteral("○ Levhanız inceleniyor; onaylanınca bildirim gelir."));
  }
};

QTEST_MAIN(TstPaketFormu)
#include "tst_paket_formu.moc"
