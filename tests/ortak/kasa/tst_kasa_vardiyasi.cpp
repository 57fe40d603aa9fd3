// The cash shift: amount reading and money text, the Z report, and the bar
// with its open and close dialogs against the stand-in.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>

#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/kasa/kasa_vardiyasi.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"
#include "zemvar/metin.h"
#include "zemvar/para.h"

using namespace destek;
namespace kv = kasa_vardiyasi::detail;

namespace {

constexpr qint64 kAcilis = 1773140400000;  // 2026-03-10 11:00 UTC

// The null "oturum" is what makes the register closed, and "pinli" is what gives the opening
// dialog its PIN field; acmadanBak leaves "pinli" out and finds no such field.
Json kasaVardiyasiKapali() { return j(R"({"kasaNo": 1, "pinli": true, "oturum": null})"); }
// Cash comes as text and the total as a number, so both forms pass through the bar. The bar shows
// opening cash plus cash taken: 100 + 12.5 gives "Nakit 112,50 ₺" in vardiyaYolu.
Json kasaVardiyasiAcik() {
  Json d = j(R"({"kasaNo": 1, "pinli": true, "oturum": {"kasaNo": 1, "kasiyer": "Ayşe", "acilisNakit": 100,
                 "ozet": {"nakit": "12.5", "toplam": 1250.5}}})");
  d["oturum"]["acilis"] = kAcilis;
  return d;
}
// The figures agree with each other: 12.5 + 1238 + 0 makes the total of 1250.5, and 100 counted
// less 112.5 expected makes the difference of -12.5. Change one and the expected rows in
// zRaporuSatirlari change too. There is no "kapanis", so the closing time has to read "açık".
Json zRaporu() {
  Json z =
      j(R"({"kasaNo": 1, "kasiyer": "Ayşe", "acilisNakit": 100, "beklenenNakit": 112.5, "sayilanNakit": 100,
                 "fark": -12.5, "notu": "",
                 "ozet": {"odemeler": {"Nakit": 12.5, "Kart": 1238, "Havale": 0}, "toplam": 1250.5,
                          "satis": 5, "iptal": 2, "siparis": 3, "masa": 1}})");
  z["acilis"] = kAcilis;
  return z;
}

// Holds the answers a test starts from: a closed register, an opening refused for PIN "0000" and
// accepted otherwise, and a close that returns the Z report. Tests that need another register
// state replace the "kasa_durumum" answer through durum().
Json kasaVardiyasiSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
                 "tablolar": {"firma_degisiklikleri": []}, "rpc": {}})");
  s["rpc"]["kasa_durumum"] = {{"cevap", kasaVardiyasiKapali()}};
  s["rpc"]["kasa_ac"] = Json::array(
      {Json{{"arguman", {{"pin", "0000"}}}, {"hata", {{"code", "P0001"}, {"message", "KASA: PIN hatalı"}}}},
       Json{{"cevap", kasaVardiyasiAcik()}}});
  s["rpc"]["kasa_kapat"] = {{"cevap", zRaporu()}};
  return s;
}

}  // namespace

// The data-driven tests check the pure text and number functions row by row; the later ones show
// the report alone or the whole bar in a window. A bar test sets the answer with durum(), builds
// the bar with bar(), and waits with bekleKosul until a label or dialog shows the result, because
// answers arrive through the event loop. To provoke another read it changes the answer first and
// then sends a change with degisiklik().
class TstKasaVardiyasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the bar and, through it, the dialogs found below it; resetting it destroys them all.
  std::unique_ptr<QWidget> pencere;
  // Goes on counting through the whole run, since one test object serves all the tests, so no two
  // change rows share an id.
  int satirNo = 0;

  // Builds a new window with the bar in it and drops the one before, so pointers from an earlier
  // call are dead. The window has to be shown because the dialog finders accept visible dialogs
  // only. Call durum() first when the first read should get something other than the closed
  // register.
  KasaVardiyasi *bar() {
    pencere = std::make_unique<QWidget>();
    auto *b = new KasaVardiyasi(QStringLiteral("F1"), pencere.get());
    b->setGeometry(0, 0, 800, 40);
    pencere->resize(800, 300);
    pencere->show();
    return b;
  }
  // Searches by visibility and not mere existence, so a dialog that is closed but not yet deleted
  // counts as gone. The two finders below follow the same rule.
  static kv::AcmaPenceresi *acma(KasaVardiyasi *b) {
    for (auto *d : b->findChildren<kv::AcmaPenceresi *>())
      if (d->isVisible()) return d;
    return nullptr;
  }
  static kv::KapanisPenceresi *kapanis(KasaVardiyasi *b) {
    for (auto *d : b->findChildren<kv::KapanisPenceresi *>())
      if (d->isVisible()) return d;
    return nullptr;
  }
  static QDialog *rapor(KasaVardiyasi *b) {
    for (auto *d : b->findChildren<QDialog *>(QStringLiteral("zRaporu")))
      if (d->isVisible()) return d;
    return nullptr;
  }
  // A missing label gives the same empty text as an empty one, which lets tests poll before the
  // label exists. The label may also be hidden: this reads text and does not prove that it is on
  // screen.
  static QString yazi(QWidget *b, const char *ad) {
    auto *l = b->findChild<QLabel *>(QLatin1String(ad));
    return l ? l->text() : QString();
  }
  // Counts the state reads made so far; tests compare it with an earlier count instead of
  // expecting a fixed number.
  size_t okumalar() { return ortam.cagrilar(QStringLiteral("kasa_durumum")).size(); }
  // Only sets what the next reads will get. A bar that is already showing does not notice until
  // something makes it read, such as degisiklik().
  void durum(const Json &cevap) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kasa_durumum"}, {"cevap", cevap}});
  }
  // Adds a row to the change feed as another device would. Tests wait for kanallarKatildi() before
  // calling this, so that the subscription is there to receive it.
  void degisiklik(const char *kanal) {
    ortam.arka().gercekZamanliEkle(
        Json{{"tablo", Canli::tablo},
             {"tur", "INSERT"},
             {"kayit", {{"id", ++satirNo}, {"firma_kod", "F1"}, {"kanal", kanal}}}});
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(kasaVardiyasiSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    // Every style of the window is one Qt's style sheets can read.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse stylesheet|Unknown property")));
    // Runs before every test and every data row. The warning rule above has to be set each time as
    // well, because Qt Test drops it when a test function ends.
    ortam.hazirla();
  }
  void cleanup() {
    // The window goes before the environment is wound up, so the bar is destroyed while what it
    // talks to still stands.
    pencere.reset();
    ortam.bitir();
  }

  void tutarOku_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("beklenen");  // NaN: unreadable
    const double yok = std::nan("");
    QTest::newRow("plain") << "500" << 500.0;
    QTest::newRow("point") << "12.5" << 12.5;
    QTest::newRow("comma") << "12,50" << 12.5;
    // A point followed by exactly three digits groups thousands, so "1.250" is 1250, while "1.25"
    // further down stays 1.25.
    QTest::newRow("grouped") << "1.250" << 1250.0;
    QTest::newRow("grouped twice") << "1.250.000" << 1250000.0;
    QTest::newRow("grouped with comma") << "1.250,50" << 1250.5;
    QTest::newRow("lira sign and blanks") << " ₺ 1 250,5 " << 1250.5;
    QTest::newRow("trailing TL any case") << "75,25 tl" << 75.25;
    QTest::newRow("TL") << "40TL" << 40.0;
    // The reader itself accepts negative amounts; turning them down is left to the opening dialog,
    // which vardiyaYolu checks with "-5".
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("negative grouped") << "-1.250" << -1250.0;
    QTest::newRow("point not a group") << "1.25" << 1.25;
    QTest::newRow("empty") << "" << yok;
    QTest::newRow("only sign") << "₺" << yok;
    QTest::newRow("letters") << "abc" << yok;
    QTest::newRow("two points") << "1.2.3" << yok;
    QTest::newRow("trailing junk") << "12x" << yok;
  }
  void tutarOku() {
    QFETCH(QString, metin);
    QFETCH(double, beklenen);
    const double d = isletme_ayar_odeme_ortak::tutarOku(metin);
    // NaN is not equal even to itself under ==, so unreadable rows are tested with isnan. On
    // failure the message gives the number that was read instead.
    if (std::isnan(beklenen))
      QVERIFY2(std::isnan(d), qPrintable(QString::number(d)));
    else
      QCOMPARE(d, beklenen);
  }

  void nVeTl_data() {
    // The value is kept as JSON source so that a row can choose its type: number, text, null or
    // boolean.
    QTest::addColumn<QString>("deger");  // JSON
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("tl");
    QTest::newRow("decimal") << "1200.5" << 1200.5 << "1.200,50 ₺";
    QTest::newRow("negative") << "-5" << -5.0 << "-5,00 ₺";
    QTest::newRow("tiny negative keeps the sign") << "-0.001" << -0.001 << "-0,00 ₺";
    // Negative zero loses its sign, while -0.001 above keeps it although both round to 0,00.
    QTest::newRow("negative zero") << "-0.0" << 0.0 << "0,00 ₺";
    QTest::newRow("zero") << "0" << 0.0 << "0,00 ₺";
    QTest::newRow("null") << "null" << 0.0 << "0,00 ₺";
    QTest::newRow("text") << "\"12.5\"" << 12.5 << "12,50 ₺";
    QTest::newRow("text with blanks and exponent") << "\" 1e3 \"" << 1000.0 << "1.000,00 ₺";
    // Stored amounts take a point only. The same kind of text typed by a user, such as "12,50", is
    // readable to tutarOku; here a comma makes the value 0.
    QTest::newRow("text with comma is unreadable") << "\"12,5\"" << 0.0 << "0,00 ₺";
    QTest::newRow("letters") << "\"abc\"" << 0.0 << "0,00 ₺";
    QTest::newRow("boolean") << "true" << 0.0 << "0,00 ₺";
    QTest::newRow("millions rounded") << "1234567.895" << 1234567.895 << "1.234.567,90 ₺";
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0,12.
    QTest::newRow("half cent away from zero") << "0.125" << 0.125 << "0,13 ₺";
  }
  void nVeTl() {
    QFETCH(QString, deger);
    QFETCH(double, n);
    QFETCH(QString, tl);
    const Json d = Json::parse(deger.toStdString());
    // The number comparison cannot tell -0.0 from 0.0, so the sign of zero is caught only by the
    // text on the next line.
    QCOMPARE(kasa_kayitlari::vardiyaTutari(d), n);
    QCOMPARE(para::metin(kasa_kayitlari::vardiyaTutari(d)), tl);
  }

  // An opening time no date can hold reads as still open, never as a wrapped
  // instant.
  void zamanOkunamaz_data() {
    QTest::addColumn<double>("ms");
    QTest::newRow("huge") << 1e300;
    QTest::newRow("huge negative") << -1e300;
    // One more than the largest qint64, 9223372036854775807, and so the first positive value whose
    // conversion would overflow.
    QTest::newRow("2^63") << 9223372036854775808.0;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
  }
  void zamanOkunamaz() {
    QFETCH(double, ms);
    QCOMPARE(kv::zaman(json::msMi(Json(ms))), QStringLiteral("açık"));
  }

  void fark_data() {
    QTest::addColumn<QString>("fark");
    QTest::addColumn<QString>("metin");
    // The colour role travels as an int and is cast back for the comparison, which spares the enum
    // a place in the test data.
    QTest::addColumn<int>("rol");
    QTest::newRow("zero") << "0"
                          << "0,00 ₺" << int(tema::Rol::basariKoyu);
    QTest::newRow("missing") << "null"
                             << "0,00 ₺" << int(tema::Rol::basariKoyu);
    QTest::newRow("over") << "3"
                          << "+3,00 ₺" << int(tema::Rol::uyariKoyu);
    QTest::newRow("short") << "-12.5"
                           << "-12,50 ₺" << int(tema::Rol::hataKoyu);
    QTest::newRow("text") << "\"7.25\""
                          << "+7,25 ₺" << int(tema::Rol::uyariKoyu);
  }
  // Goes from JSON to amount to text and colour, so a missing difference counts as an exact match:
  // 0, without a sign, in the success colour. A surplus gets an explicit plus.
  void fark() {
    QFETCH(QString, fark);
    QFETCH(QString, metin);
    QFETCH(int, rol);
    const double f = kasa_kayitlari::vardiyaTutari(Json::parse(fark.toStdString()));
    QCOMPARE(kv::farkMetni(f), metin);
    QCOMPARE(int(kv::farkRengi(f)), rol);
  }

  void altBilgi_data() {
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QString>("metin");
    QTest::newRow("cancellations and note")
        << R"({"notu": "kasa eksik", "ozet": {"satis": 5, "iptal": 2, "siparis": 3, "masa": 1}})"
        << "5 kasa satışı (2 iptal) · 3 sipariş · 1 masa · Not: kasa eksik";
    // A count of zero removes the cancellation bracket and an empty note removes its whole part,
    // but zero orders are still written out.
    QTest::newRow("no cancellations, empty note")
        << R"({"notu": "", "ozet": {"satis": 5, "iptal": 0, "siparis": 0, "masa": 2}})"
        << "5 kasa satışı · 0 sipariş · 2 masa";
    // Counts are printed in the form they came: the text "7" without quotes and 2.0 with its
    // decimal. The absent "masa" becomes 0.
    QTest::newRow("counts as sent") << R"({"ozet": {"satis": "7", "iptal": "1", "siparis": 2.0}})"
                                    << "7 kasa satışı (1 iptal) · 2.0 sipariş · 0 masa";
    QTest::newRow("nothing") << "{}"
                             << "0 kasa satışı · 0 sipariş · 0 masa";
  }
  void altBilgi() {
    QFETCH(QString, rapor);
    QFETCH(QString, metin);
    QCOMPARE(kv::altBilgi(kasa_kayitlari::zRaporu(Json::parse(rapor.toStdString()))), metin);
  }

  // The report's lines in order: payment kinds as received, the total, the
  // cash lines and the signed, coloured difference; "açık" for a missing close.
  void zRaporuSatirlari() {
    QWidget sahip;
    // The returned task is held until the end of the test; the dialog appears later, through the
    // event loop, hence the wait below.
    auto is = kasa_vardiyasi::zRaporuGoster(&sahip, kasa_kayitlari::zRaporu(zRaporu()));
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] {
      d = sahip.findChild<QDialog *>(QStringLiteral("zRaporu"));
      return d && d->isVisible();
    }));
    QStringList satirlar;
    for (auto *s : d->findChildren<QWidget *>(QStringLiteral("zSatir")))
      satirlar << s->property("etiket").toString() + QLatin1Char('=') + s->property("deger").toString();
    QCOMPARE(satirlar, (QStringList{"Nakit=12,50 ₺", "Kart=1.238,00 ₺", "Havale=0,00 ₺",
                                    "Toplam tahsilat=1.250,50 ₺", "Açılış nakdi=100,00 ₺",
                                    "Beklenen nakit=112,50 ₺", "Sayılan nakit=100,00 ₺", "Fark=-12,50 ₺"}));
    // The difference is the last row, and -12.5 is a shortage, so it must carry the error colour.
    const auto tumu = d->findChildren<QWidget *>(QStringLiteral("zSatir"));
    QCOMPARE(tumu.last()->property("renk").value<QColor>(), tema::renk(tema::Rol::hataKoyu));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("zBaslik"))->text(), QStringLiteral("Z raporu · Kasa 1"));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("zAltSatir"))->text(),
             QStringLiteral("Ayşe · ") + kv::zaman(kAcilis) + QStringLiteral(" – açık"));
    QCOMPARE(kv::zaman(kAcilis), tema::tarihMetni(kAcilis) + QLatin1Char(' ') + tema::saatMetni(kAcilis));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("zAltBilgi"))->text(),
             QStringLiteral("5 kasa satışı (2 iptal) · 3 sipariş · 1 masa"));
    // The dialog is closed first so that the task has an end to wait for.
    d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    bekle(std::move(is));
  }

  void zRaporuOdemesiz() {
    QWidget sahip;
    // With no payments the rows start at the total, and the missing amounts make a difference of
    // 0. "dün" is no instant, so the closing time reads "açık" just like the absent opening time,
    // and the absent cashier leaves the separator standing at the front.
    auto is = kasa_vardiyasi::zRaporuGoster(
        &sahip, kasa_kayitlari::zRaporu(j(R"({"kasaNo": "A", "kapanis": "dün"})")));
    QDialog *d = nullptr;
    QVERIFY(bekleKosul(
        [&] { return (d = sahip.findChild<QDialog *>(QStringLiteral("zRaporu"))) && d->isVisible(); }));
    const auto satirlar = d->findChildren<QWidget *>(QStringLiteral("zSatir"));
    QCOMPARE(satirlar.first()->property("etiket").toString(), QStringLiteral("Toplam tahsilat"));
    QCOMPARE(satirlar.last()->property("deger").toString(), QStringLiteral("0,00 ₺"));
    QCOMPARE(satirlar.last()->property("renk").value<QColor>(), tema::renk(tema::Rol::basariKoyu));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("zAltSatir"))->text(), QStringLiteral(" · açık – açık"));
    d->reject();
    bekle(std::move(is));
  }

  // A device without a register shows nothing and never prompts.
  void kasasizCihaz() {
    durum(j(R"({"kasaNo": null, "oturum": null})"));
    auto *b = bar();
    // Waits for the first answer; before it, the absence of a dialog would prove nothing. The
    // event round after it gives a queued prompt the chance to appear.
    QVERIFY(bekleKosul([&] { return b->durum().has_value(); }));
    QCoreApplication::processEvents();
    // Either sign of an invisible bar will do: no height at all, or a hidden strip.
    QCOMPARE(
        b->sizeHint().height() <= 0 || !b->findChild<QWidget *>(QStringLiteral("vardiyaSeridi"))->isVisible(),
        true);
    QVERIFY(!acma(b));
  }

  // The road of a shift: the closed register prompts; PIN rules and amount
  // refusals; open with a PIN; a "kasa" change re-reads; close with counted
  // cash; the Z report comes before the next read, which prompts again.
  void vardiyaYolu() {
    auto *b = bar();
    QVERIFY(bekleKosul([&] { return acma(b) != nullptr; }));
    QCOMPARE(yazi(b, "kapali"), QStringLiteral("Kasa 1 kapalı: satış yapılamaz. <u>Kasayı aç</u>"));
    auto *d = acma(b);
    auto *pin = d->findChild<QLineEdit *>(QStringLiteral("pin"));
    auto *nakit = d->findChild<QLineEdit *>(QStringLiteral("acilisNakdi"));
    auto *ac = d->findChild<QPushButton *>(QStringLiteral("kasayiAc"));
    auto *hata = d->findChild<QLabel *>(QStringLiteral("hata"));
    // Three digits are too few, and Return in the cash field must not get round the disabled
    // button. Typing "4567" after them makes seven digits, of which the field keeps six.
    QTest::keyClicks(pin, QStringLiteral("123"));
    QVERIFY(!ac->isEnabled());
    nakit->setText(QStringLiteral("50"));
    QTest::keyClick(nakit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(ortam.cagrilar(QStringLiteral("kasa_ac")).size(), size_t(0));
    QTest::keyClicks(pin, QStringLiteral("4567"));
    QCOMPARE(pin->text(), QStringLiteral("123456"));
    QVERIFY(ac->isEnabled());
    // "abc" is unreadable and "-5" is readable but negative; both get the same message and neither
    // may reach the server, as the call count after the loop shows.
    for (const char *kotu : {"abc", "-5"}) {
      nakit->setText(QString::fromLatin1(kotu));
      ac->click();
      QCOMPARE(hata->text(), QStringLiteral("Açılış nakdini rakamla yazın (ör. 500 ya da 1.250,50)."));
    }
    QCoreApplication::processEvents();
    QCOMPARE(ortam.cagrilar(QStringLiteral("kasa_ac")).size(), size_t(0));
    // A refusal stays in the dialog without its code; what was typed stays.
    pin->setText(QStringLiteral("0000"));
    nakit->setText(QStringLiteral("12,50"));
    // The refusal arrives as "KASA: PIN hatalı" and is shown without the prefix. The button must
    // come back to life for a second try.
    ac->click();
    QVERIFY(bekleKosul([&] { return hata->text() == QStringLiteral("PIN hatalı"); }));
    QVERIFY(ac->isEnabled());
    QCOMPARE(nakit->text(), QStringLiteral("12,50"));
    // Set before the click, because the bar reads the state again after a successful opening and
    // would otherwise still find the register closed.
    durum(kasaVardiyasiAcik());
    pin->setText(QStringLiteral("1234"));
    ac->click();
    QVERIFY(bekleKosul([&] { return yazi(b, "nakit") == QStringLiteral("Nakit 112,50 ₺"); }));
    // Takes the last call, as the refused one with "0000" comes before it. The typed "12,50" goes
    // out as the number 12.5.
    const Json istek = ortam.cagrilar(QStringLiteral("kasa_ac")).back()["govde"];
    JSON_ESIT(istek, j(R"({"f": "F1", "pin": "1234", "acilis_nakit": 12.5})"));
    QCOMPARE(yazi(b, "kasaNo"), QStringLiteral("Kasa 1"));
    QCOMPARE(yazi(b, "kasiyer"), QStringLiteral("Ayşe · ") + tema::saatMetni(kAcilis) +
                                     metin::ayrilmaEki(tema::saatMetni(kAcilis)) + QStringLiteral(" beri"));
    QCOMPARE(yazi(b, "tahsilat"), QStringLiteral("Tahsilat 1.250,50 ₺"));
    QVERIFY(!acma(b));

    // A change on "kasa" reads again.
    QVERIFY(ortam.kanallarKatildi());
    // Taken before the change is sent, so that the new total can be tied to an additional read.
    const size_t once = okumalar();
    Json degisen = kasaVardiyasiAcik();
    degisen["oturum"]["ozet"]["toplam"] = 2000;
    durum(degisen);
    degisiklik("kasa");
    QVERIFY(bekleKosul([&] { return yazi(b, "tahsilat") == QStringLiteral("Tahsilat 2.000,00 ₺"); }));
    QVERIFY(okumalar() > once);

    // Close: counted cash of 0 is accepted; a blank note goes as null.
    durum(kasaVardiyasiKapali());
    b->findChild<QPushButton *>(QStringLiteral("kasayiKapat"))->click();
    QVERIFY(bekleKosul([&] { return kapanis(b) != nullptr; }));
    auto *k = kapanis(b);
    auto *kapat = k->findChild<QPushButton *>(QStringLiteral("kapatZ"));
    // The button stays off while the counted cash is empty; unreadable text switches it on but is
    // refused on the click.
    QVERIFY(!kapat->isEnabled());
    k->findChild<QLineEdit *>(QStringLiteral("not"))->setText(QStringLiteral("   "));
    k->findChild<QLineEdit *>(QStringLiteral("sayilanNakit"))->setText(QStringLiteral("abc"));
    kapat->click();
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("hata"))->text(),
             QStringLiteral("Sayılan nakdi rakamla yazın (ör. 500 ya da 1.250,50)."));
    k->findChild<QLineEdit *>(QStringLiteral("sayilanNakit"))->setText(QStringLiteral("0"));
    // Counted just before the click, so that any read made ahead of the report would show up in
    // the comparison below.
    const size_t kapanmadan = okumalar();
    kapat->click();
    QVERIFY(bekleKosul([&] { return rapor(b) != nullptr; }));
    JSON_ESIT(ortam.cagrilar(QStringLiteral("kasa_kapat")).back()["govde"],
              j(R"({"f": "F1", "sayilan_nakit": 0.0, "notu": null})"));
    QCOMPARE(okumalar(), kapanmadan);  // the report comes before the next read
    rapor(b)->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    QVERIFY(bekleKosul([&] { return acma(b) != nullptr; }));
    QCOMPARE(yazi(b, "kapali"), QStringLiteral("Kasa 1 kapalı: satış yapılamaz. <u>Kasayı aç</u>"));
    QVERIFY(okumalar() > kapanmadan);
  }

  // "Açmadan bak": change-feed reads do not prompt again, a tap on the amber
  // strip does; at most one open dialog at a time.
  void acmadanBak() {
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kasa_durumum"}, {"cevap", j(R"({"kasaNo": 1, "oturum": null})")}});
    auto *b = bar();
    QVERIFY(bekleKosul([&] { return acma(b) != nullptr; }));
    QVERIFY(!acma(b)->findChild<QLineEdit *>(QStringLiteral("pin")));
    // Another read while the dialog shows opens no second one.
    QVERIFY(ortam.kanallarKatildi());
    // The register number serves as a marker: once the strip says 3, the second read has certainly
    // been handled. Number 4 does the same after the dialog is dismissed.
    durum(j(R"({"kasaNo": 3, "oturum": null})"));
    degisiklik("siparis");
    QVERIFY(bekleKosul([&] { return yazi(b, "kapali").startsWith(QStringLiteral("Kasa 3 ")); }));
    QCoreApplication::processEvents();
    // Counts hidden dialogs too, so a second one that was created but never shown would also fail
    // here.
    QCOMPARE(b->findChildren<kv::AcmaPenceresi *>().size(), 1);
    acma(b)->findChild<QPushButton *>(QStringLiteral("acmadanBak"))->click();
    QVERIFY(bekleKosul([&] { return !acma(b); }));
    durum(j(R"({"kasaNo": 4, "oturum": null})"));
    degisiklik("masa");
    QVERIFY(bekleKosul([&] { return yazi(b, "kapali").startsWith(QStringLiteral("Kasa 4 ")); }));
    // The strip's text may change before a queued prompt gets to open, so events are run further
    // before checking that there is none.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!acma(b));
    // Without a PIN the call carries the empty PIN; an empty amount sends 0.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 10));
    QVERIFY(bekleKosul([&] { return acma(b) != nullptr; }));
    acma(b)->findChild<QPushButton *>(QStringLiteral("kasayiAc"))->click();
    QVERIFY(bekleKosul([&] { return !ortam.cagrilar(QStringLiteral("kasa_ac")).empty(); }));
    JSON_ESIT(ortam.cagrilar(QStringLiteral("kasa_ac")).back()["govde"],
              j(R"({"f": "F1", "pin": "", "acilis_nakit": 0.0})"));
  }

  // Closing the register while its dialog shows ends the dialog with it.
  void diyalogluKapanis() {
    auto *b = bar();
    QVERIFY(bekleKosul([&] { return acma(b) != nullptr; }));
    // Destroys window, bar and open dialog together, then runs the events still queued. Nothing is
    // compared: the test passes if this teardown and what follows it go through without a crash.
    pencere.reset();
    QCoreApplication::processEvents();
  }

  // An open shift without a summary: the opening cash alone, no takings.
  void ozetsizVardiya() {
    Json d = kasaVardiyasiAcik();
    // Without the summary there is no cash taken to add, so the bar shows the opening 100 alone.
    d["oturum"].erase("ozet");
    // An unreadable opening time gives an empty clock text, and the label keeps only the suffix,
    // as in "'den beri".
    d["oturum"]["acilis"] = "?";
    durum(d);
    auto *b = bar();
    QVERIFY(bekleKosul([&] { return !yazi(b, "nakit").isEmpty(); }));
    QCOMPARE(yazi(b, "nakit"), QStringLiteral("Nakit 100,00 ₺"));
    QCOMPARE(yazi(b, "tahsilat"), QStringLiteral("Tahsilat 0,00 ₺"));
    QCOMPARE(yazi(b, "kasiyer"), QStringLiteral("Ayşe · 'den beri"));
  }
};

QTEST_MAIN(TstKasaVardiyasi)
#include "tst_kasa_vardiyasi.moc"
