// The staff page against the stand-in: the list with today's plan and open
// shifts, the person-number field, the employee form and the record it hands
// over, saving with a new kind and a program clash, shifts from the row, the
// detail screen with its shift lines, the till PIN and the password reset,
// and the monthly pay report.
#include <time.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "diyalog.h"
#include "ekip/aylik_rapor.h"
#include "ekip/calisan_formu.h"
#include "ekip/calisanlar_sayfasi.h"
#include "ekip/gorev_listesi.h"
#include "ortak/ekip/ekip_ortak.h"
#include "ortak/ekip/kadro.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ogeleri.h"
#include "oturumlu_ortam.h"
#include "zemvar/para.h"

using namespace destek;

namespace {

// Changes the zone of the whole process. tzset() makes the C library take up the new variable,
// which a reentrant conversion need not do by itself. Call it before computing local times;
// cleanup() goes back to UTC, so a zone does not leak into the next test.
void saatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// 09:05 on 7 March 2025 in the computer's local time.
qint64 yediMartDokuzBes() { return QDateTime(QDate(2025, 3, 7), QTime(9, 5)).toMSecsSinceEpoch(); }

// The staff list most tests start from. Employee 1 has an open shift that began at 1741327500000,
// which is 06:05 UTC on 7 March 2025; employee 2 is off today and has his number as a string;
// employee 3 left in 2024. The last entry is no object and must be skipped. "ozel", "mola" and "n"
// are extra keys with which kayitTablosu checks what the form keeps and what it drops.
Json liste() {
  return j(R"({"turler": ["Garson", "Aşçı"],
    "calisanlar": [
      {"id": 1, "no": 123456, "adSoyad": "Ayşe Kaya", "tur": "Garson", "telefon": "5551112233",
       "iseBaslama": "2024-05-01", "ayrilma": null, "bugun": {"bas": "09:00", "bit": "18:00"},
       "mesai": {"baslangic": 1741327500000, "dk": 135, "gecDk": 5, "ekDk": 0}, "ozel": {"x": 1},
       "program": {"Pazartesi": {"bas": "09:00", "bit": "18:00", "mola": 30}, "Tatil": {"bas": "10:00", "bit": "11:00", "n": 1}}},
      {"id": 2, "no": "654321", "adSoyad": "Mehmet Demir", "tur": "Aşçı", "telefon": "5552223344",
       "ayrilma": null, "bugun": null, "mesai": null},
      {"id": 3, "no": 777777, "adSoyad": "Eski Çalışan", "tur": "Kurye", "telefon": "5553334455",
       "ayrilma": "2024-12-31", "bugun": null, "mesai": null},
      "bozuk"
    ]})");
}

// The default answers of the procedures. The null ones double as the case of an answer that is no
// map, and the blank "salon" name tests the fallback to the built-in name. "calisan_ayrinti" and
// "calisan_katilim_karar" have no default here, so a test that depends on their answer sets it
// itself.
Json senaryo() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "calisan_bolum_adlari": {"cevap": {"mutfak": "Arka mutfak", "salon": " "}},
      "acik_mudur_vardiyalari": {"cevap": []},
      "bolumlerim": {"cevap": [{"bolum": "calisanlar", "ad": "Çalışanlar", "acik": true}]},
      "calisan_mesai": {"cevap": null},
      "calisan_no_ile_ekle": {"cevap": null},
      "calisan_turu_ayarla": {"cevap": ["liste değil"]},
      "calisan_program_cakismalari": {"cevap": []},
      "calisan_kaydet": {"cevap": null},
      "calisan_kasa_pin": {"cevap": null},
      "calisan_vardiya_sifre_sifirla": {"cevap": null},
      "calisan_raporu": {"cevap": []},
      "calisan_katilim_talepleri": {"cevap": []},
      "kadro_listesi": {"cevap": {"yerler": [], "kisiler": []}},
      "kadro_ekle": {"cevap": {"yerler": [{"id": 9, "ad": "Kasa", "kim": null}], "kisiler": []}},
      "kadro_ata": {"cevap": null},
      "kadro_sil": {"cevap": null},
      "mudur_ata": {"cevap": null},
      "gorev_listesi": {"cevap": {"gun": "2025-03-07", "bugun": "2025-03-07", "gorevler": [], "sablonlar": []}}
    }})");
  s["rpc"]["calisanlarim"] = Json{{"cevap", liste()}};
  return s;
}

// Finds hidden buttons as well, and gives null for a null widget. A check that a button is absent
// would therefore also pass on a missing row: verify the row first, as listeSatirlari does for the
// departed employee.
QPushButton *dugme(QWidget *w, const QString &ad) {
  if (!w) return nullptr;
  return w->findChild<QPushButton *>(ad);
}

// The rows and texts shown now: what the last redraw queued runs first.
void siradakiler() { QCoreApplication::sendPostedEvents(); }

// The names of the rows in list order. isVisibleTo() leaves out rows hidden inside the page
// without asking whether the window itself is on the screen.
QStringList satirAdlari(QWidget *s) {
  siradakiler();
  QStringList l;
  for (auto *r : s->findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    if (r->isVisibleTo(s))
      if (auto *b = r->findChild<QPushButton *>(QStringLiteral("ad"))) l << b->text();
  return l;
}

// Finds a row by the employee id in its "calisan" property. A redraw may replace the rows, so look
// the row up again after a change instead of keeping the pointer; the waiting checks call this on
// each try for that reason.
QWidget *satiri(QWidget *s, qint64 id) {
  siradakiler();
  for (auto *r : s->findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    if (r->isVisibleTo(s) && r->property("calisan").toLongLong() == id) return r;
  return nullptr;
}

// The first visible label of that name. An empty result means that no such label is shown, or that
// it is blank, so comparing with QString() checks that a text is absent. Unlike dugme(), it needs
// a widget that is not null.
QString etiket(QWidget *w, const QString &ad) {
  siradakiler();
  for (auto *l : w->findChildren<QLabel *>(ad))
    if (l->isVisibleTo(w->window())) return l->text();
  return {};
}

// The row's failure for one procedure only: a server error, or the
// connection dropped on its next call.
void calisanHataKur(OturumluOrtam &o, const char *yordam) {
  // Reads the column of the running test's data row, so this helper works only in a test whose
  // table has a bool column "kopma", here filled by okumaHatasiSatirlari().
  QFETCH(bool, kopma);
  if (kopma)
    o.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
  else
    o.okumaHatasiKur(yordam, 1);
}

// The shown read state that says a failure.
OkumaDurumu *okumaHatasi(QWidget *w) {
  // Both conditions count: several read states can exist in one page, and one may be hidden or
  // still loading. Null means that no failure is shown yet, which lets the callers use the call
  // itself as a waiting condition.
  siradakiler();
  for (auto *d : w->findChildren<OkumaDurumu *>(QStringLiteral("yukleniyor")))
    if (d->isVisibleTo(w) && d->durum() == OkumaDurumu::Durum::Hata) return d;
  return nullptr;
}

}  // namespace

class TstCalisanlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The body of the newest recorded call of a procedure, or null when there was none, so a missing
  // call shows up as a failed comparison. Older calls do not matter here; a test that needs to
  // know that a call is new clears the records first.
  Json sonArgumanlar(const char *yordam) {
    const Json c = ortam.cagrilar(QString::fromLatin1(yordam));
    if (c.empty()) return nullptr;
    return c.back()["govde"];
  }
  // The names of the called procedures in the order of the records: "/rest/v1/rpc/kadro_ata"
  // becomes "kadro_ata". The records reach back to the last istekleriTemizle(), so clear them
  // first when the exact order is compared.
  QStringList yordamSirasi() {
    QStringList l;
    for (const Json &i : ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/")))
      l << QString::fromStdString(i["yol"].get<std::string>()).section(QLatin1Char('/'), -1);
    return l;
  }
  // Builds the page for business "F1" and returns it once its list has been read. Answers and
  // faults meant for the first reads must be set before this call; those meant for a later step
  // are set after it.
  std::unique_ptr<CalisanlarSayfasi> sayfa() {
    auto s = std::make_unique<CalisanlarSayfasi>(QStringLiteral("F1"));
    s->resize(1100, 800);
    s->show();
    // The check macros leave the enclosing function with a plain return, which a function with a
    // result cannot have; the void lambda gives them one. After a failure the page is still
    // returned. Waiting for the open answers keeps late first reads out of the records a test
    // clears afterwards.
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT(s->listeVerisi().has_value(), 30000);
      QVERIFY(bekleYanitlar());
    }();
    return s;
  }

 private Q_SLOTS:
  void initTestCase() {
    // Set before the first page is built. Several tests compare exact call lists, which an extra
    // timed read in between would upset.
    CalisanlarSayfasi::aralikAyarla(3600 * 1000);
    ortam.kur(senaryo(), QStringLiteral("sahip@t.test"));
  }
  void init() {
    ortam.hazirla();
    // The section names outlive a page, so they are forgotten here and a test reads them from its
    // own answers.
    ekip_ortak::bolumAdlariniUnut();
  }
  void cleanup() {
    // Undone here and not in the tests, because a failed check leaves the test function at once
    // and would skip a reset at its end.
    saatDilimi("UTC");
    ortam.bitir();
  }

  // ------------------------------------------------------------ text helpers
  void sure_data() {
    QTest::addColumn<double>("dk");
    QTest::addColumn<QString>("metin");
    QTest::newRow("135") << 135.0 << QStringLiteral("2 sa 15 dk");
    QTest::newRow("0") << 0.0 << QStringLiteral("0 sa 0 dk");
    // The fraction is cut, not rounded: 59.6 minutes stay 59 and do not become a full hour.
    QTest::newRow("59.6") << 59.6 << QStringLiteral("0 sa 59 dk");
    // The sign is dropped, so -30 reads like 30 minutes.
    QTest::newRow("eksi") << -30.0 << QStringLiteral("0 sa 30 dk");
    // Past what a count holds: as a missing duration.
    QTest::newRow("kocaman") << 1e300 << QStringLiteral("0 sa 0 dk");
    QTest::newRow("eksi kocaman") << -1e300 << QStringLiteral("0 sa 0 dk");
  }
  void sure() {
    QFETCH(double, dk);
    QFETCH(QString, metin);
    QCOMPARE(calisanlar::sure(dk), metin);
  }

  void metinYardimcilari() {
    QCOMPARE(calisanlar::gun(QDate(2025, 3, 7)), QStringLiteral("2025-03-07"));
    // Minutes since midnight: 9 * 60 + 5 = 545, and the last valid time is 23 * 60 + 59 = 1439.
    QCOMPARE(ekip_ortak::saatDakika(QStringLiteral("9:05")), std::optional<int>(545));
    QCOMPARE(ekip_ortak::saatDakika(QStringLiteral("23:59")), std::optional<int>(1439));
    // The hour may have one digit but the minutes need two, and 24:00 is out of range. Both cases
    // give no value instead of a nearby time.
    QCOMPARE(ekip_ortak::saatDakika(QStringLiteral("24:00")), std::nullopt);
    QCOMPARE(ekip_ortak::saatDakika(QStringLiteral("12:5")), std::nullopt);
    // Turkish form: a point between the thousands, a comma before two decimals, and the sign in
    // front.
    QCOMPARE(para::metin(1234.5), QStringLiteral("1.234,50 ₺"));
    QCOMPARE(para::metin(-12), QStringLiteral("-12,00 ₺"));
    QCOMPARE(aylik_rapor::ayAnahtari(QDate(2025, 12, 1)), QStringLiteral("2025-12"));
    QCOMPARE(aylik_rapor::ayAdi(QDate(2025, 2, 1)), QStringLiteral("Şubat 2025"));
    // The report's numbers may arrive as strings: blanks around them are ignored, and a text that
    // is no number counts as 0.
    QCOMPARE(aylik_rapor::sayi(Json(" 1500 ")), 1500.0);
    QCOMPARE(aylik_rapor::sayi(Json("abc")), 0.0);
  }

  void saatYerelSaatle_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Istanbul") << QByteArray("Europe/Istanbul");
  }
  void saatYerelSaatle() {
    QFETCH(QByteArray, tz);
    saatDilimi(tz);
    // The moment is computed after the zone is set, so it is 09:05 local in both rows although the
    // two instants lie three hours apart. The added 0.9 is a fraction of a millisecond, as a JSON
    // number may carry, and must not change the minute.
    QCOMPARE(calisanlar::saat(double(yediMartDokuzBes()) + 0.9), QStringLiteral("09:05"));
  }

  // ------------------------------------------------------------ form record
  void kayitTablosu_data() {
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<QString>("ucretTuru");
    QTest::addColumn<Json>("beklenenUcret");
    // A decimal comma gives a floating-point number, a whole amount stays an integer even with
    // blanks around it, and an empty field is stored as 0. The pay kinds of the three rows cover
    // the hourly, the monthly and an unknown one.
    QTest::newRow("virgul") << QStringLiteral("12,5") << QStringLiteral("saatlik") << Json(12.5);
    QTest::newRow("tam") << QStringLiteral(" 1500 ") << QStringLiteral("aylik") << Json(1500);
    QTest::newRow("boş") << QStringLiteral("") << QStringLiteral("gunluk") << Json(0);
  }
  void kayitTablosu() {
    QFETCH(QString, ucret);
    QFETCH(QString, ucretTuru);
    QFETCH(Json, beklenenUcret);
    // Starts from employee 1, whose extra keys show what a save keeps. The note has outer blanks
    // and the record already has a way of working, so that both the untouched and the removed
    // value can be seen afterwards.
    Json kayit = liste()["calisanlar"][0];
    kayit["ucretTuru"] = json::ss(ucretTuru);
    kayit["notlar"] = "  not  ";
    kayit["calisma"] = "esnaf";
    Json verilen;
    // Starts with a value, so that finding nullopt after the save proves that the callback ran and
    // passed no section.
    std::optional<QString> bolum = QStringLiteral("yok");
    CalisanFormu f(
        ekip_arka::calisan(kayit), {QStringLiteral("Garson"), QStringLiteral("Aşçı")}, {}, [] {},
        [&](Json k, std::optional<QString> b) {
          verilen = std::move(k);
          bolum = b;
        },
        {});
    f.resize(800, 900);
    f.show();
    f.findChild<QLineEdit *>(QStringLiteral("ucret"))->setText(ucret);
    // Pazartesi unticked and ticked again: the default times, not the old ones.
    auto gunKutusu = [&f](const char *gun) {
      return f.findChild<QWidget *>(QStringLiteral("gun_") + QString::fromUtf8(gun))
          ->findChild<QCheckBox *>();
    };
    gunKutusu("Pazartesi")->click();
    gunKutusu("Pazartesi")->click();
    // Tuesday was not in the program: ticked and unticked, it must leave no entry behind.
    gunKutusu("Salı")->click();
    gunKutusu("Salı")->click();
    // "Seçin…" leaves the way of working out.
    auto *c = f.findChild<QComboBox *>(QStringLiteral("calisma"));
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user.
    // The signal is sent by hand so that the form reacts as it does to a real choice.
    c->setCurrentIndex(0);
    emit c->activated(0);
    dugme(&f, QStringLiteral("kaydet"))->click();
    QVERIFY(verilen.is_object());
    QCOMPARE(bolum, std::nullopt);
    JSON_ESIT(verilen["ucret"], beklenenUcret);
    // The type is compared as well, because the JSON library treats 1500 and 1500.0 as equal and
    // the value check alone would not tell them apart.
    QCOMPARE(verilen["ucret"].type(), beklenenUcret.type());
    // Only "saatlik" is kept as it is; the "gunluk" of the third row is saved as "aylik".
    JSON_ESIT(verilen["ucretTuru"], Json(ucretTuru == QLatin1String("saatlik") ? "saatlik" : "aylik"));
    // Pazartesi and Tatil remain. Monday lost its "mola" when it was ticked again with the default
    // times, and Tatil, which was not touched, lost its "n": a saved day has just "bas" and "bit".
    QCOMPARE(verilen["program"].size(), std::size_t(2));
    JSON_ESIT(verilen["program"]["Pazartesi"], j(R"({"bas": "09:00", "bit": "18:00"})"));
    JSON_ESIT(verilen["program"]["Tatil"], j(R"({"bas": "10:00", "bit": "11:00"})"));
    JSON_ESIT(verilen["notlar"], Json("  not  "));
    QVERIFY(!verilen.contains("calisma"));
    // Every other key of the item travels back unchanged.
    JSON_ESIT(verilen["ozel"], j(R"({"x": 1})"));
    JSON_ESIT(verilen["id"], Json(1));
    JSON_ESIT(verilen["mesai"], liste()["calisanlar"][0]["mesai"]);
  }

  // A pay that cannot be stored as typed is named under the field and
  // nothing is handed to the host; the typed text stays.
  void yanlisUcretKaydedilmez_data() {
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("harf") << QStringLiteral("abc") << QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    // A comma is the decimal sign here, so several of them make no number. The text is refused
    // instead of being read with its commas left out.
    QTest::newRow("virgülle gruplu") << QStringLiteral("99,999,999,999,999")
                                     << QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    QTest::newRow("sınır üstü") << QStringLiteral("99999999999999")
                                << QStringLiteral("En fazla 10.000.000 TL olabilir.");
    QTest::newRow("eksi") << QStringLiteral("-100") << QStringLiteral("Eksi olamaz.");
  }
  void yanlisUcretKaydedilmez() {
    QFETCH(QString, ucret);
    QFETCH(QString, mesaj);
    // Counts the records handed over. It must stay 0 while the pay is refused, and reach exactly 1
    // after the correction.
    int kac = 0;
    CalisanFormu f(
        ekip_arka::calisan(liste()["calisanlar"][0]), {QStringLiteral("Garson")}, {}, [] {},
        [&](Json, std::optional<QString>) { ++kac; }, {});
    f.resize(800, 900);
    f.show();
    auto *alan = f.findChild<QLineEdit *>(QStringLiteral("ucret"));
    alan->setText(ucret);
    dugme(&f, QStringLiteral("kaydet"))->click();
    QCOMPARE(kac, 0);
    QCOMPARE(AlanDenetimi::mesaj(alan), mesaj);
    QCOMPARE(alan->text(), ucret);
    // The same form goes on after the refusal: a valid amount is handed over at the next press and
    // the message under the field is gone.
    alan->setText(QStringLiteral("28500"));
    dugme(&f, QStringLiteral("kaydet"))->click();
    QCOMPARE(kac, 1);
    QCOMPARE(AlanDenetimi::mesaj(alan), QString());
  }

  void formZorunlularVeTurler() {
    Json verilen;
    int kac = 0;
    auto kaydet = [&](Json k, std::optional<QString> b) {
      ++kac;
      // The optional section is stored as a string or null, so both values of the callback can be
      // compared as JSON.
      verilen = Json{{"k", k}, {"b", b ? Json(json::ss(*b)) : Json(nullptr)}};
    };
    // No known kinds: free mode with "Garson"; the section stays "salon".
    CalisanFormu f(ekip_arka::calisan(j(R"({"adSoyad": "", "telefon": "", "tur": "Garson", "program": {}})")),
                   {}, {}, [] {}, kaydet, {});
    f.resize(500, 900);
    f.show();
    QVERIFY(!f.ikiSutunlu());
    QCOMPARE(f.findChild<QLabel *>(QStringLiteral("formBasligi"))->text(), QStringLiteral("Yeni çalışan"));
    QCOMPARE(f.findChild<QLineEdit *>(QStringLiteral("serbestTur"))->text(), QStringLiteral("Garson"));
    // The record has no id and counts as a new employee, for whom there is nothing to mark as
    // departed.
    QVERIFY(!dugme(&f, QStringLiteral("ayrildi")));
    dugme(&f, QStringLiteral("kaydet"))->click();
    QCOMPARE(kac, 0);  // name and phone missing
    f.findChild<QLineEdit *>(QStringLiteral("adSoyad"))->setText(QStringLiteral("  Ali  "));
    auto *tel = f.findChild<QLineEdit *>(QStringLiteral("telefon"));
    tel->setText(QStringLiteral(" 555 "));
    dugme(&f, QStringLiteral("kaydet"))->click();
    QCOMPARE(kac, 0);  // no phone
    QCOMPARE(AlanDenetimi::mesaj(tel), QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33)."));
    // Blanks inside and around the number do not matter: " 0555 111 22 33 " has the 11 digits the
    // message asks for, while " 555 " has three and is refused.
    tel->setText(QStringLiteral(" 0555 111 22 33 "));
    dugme(&f, QStringLiteral("kaydet"))->click();
    QCOMPARE(kac, 1);
    JSON_ESIT(verilen["k"]["adSoyad"], Json("Ali"));
    JSON_ESIT(verilen["k"]["tur"], Json("Garson"));
    JSON_ESIT(verilen["b"], Json("salon"));
    // Widths on both sides of 600.
    f.resize(600, 900);
    // 600 is the first width with two columns and 599 the last with one. The check waits, because
    // the form may take up its new size only when the event loop runs.
    QTRY_VERIFY(f.ikiSutunlu());
    f.resize(599, 900);
    QTRY_VERIFY(!f.ikiSutunlu());
  }

  // ------------------------------------------------------------ the list
  void listeSatirlari() {
    // Set before the page is built, since the "06:05" in the row is the shift's start in local
    // time.
    saatDilimi("UTC");
    auto s = sayfa();
    // Two of the four entries appear: the departed employee is held back until asked for, and the
    // entry that is no object is skipped.
    QCOMPARE(satirAdlari(s.get()),
             (QStringList{QStringLiteral("Ayşe Kaya ›"), QStringLiteral("Mehmet Demir ›")}));
    QWidget *ayse = satiri(s.get(), 1);
    QCOMPARE(etiket(ayse, QStringLiteral("gunDurumu")), QStringLiteral("bugün 09:00–18:00"));
    // The duration comes from the record's "dk", not from the clock: 135 minutes are 2 hours 15.
    // That keeps the text the same on whatever day the test runs.
    QCOMPARE(etiket(ayse, QStringLiteral("mesaide")), QStringLiteral("mesaide 06:05'ten beri · 2 sa 15 dk"));
    QCOMPARE(etiket(ayse, QStringLiteral("gec")), QStringLiteral(" · 5 dk geç"));
    // An "ekDk" of 0 gives no text at all, where a late arrival of 5 minutes does.
    QCOMPARE(etiket(ayse, QStringLiteral("ekMesai")), QString());
    QCOMPARE(dugme(ayse, QStringLiteral("mesaiDugmesi"))->text(), QStringLiteral("Mesaiyi bitir"));
    QWidget *mehmet = satiri(s.get(), 2);
    QCOMPARE(etiket(mehmet, QStringLiteral("gunDurumu")), QStringLiteral("bugün izinli"));
    QCOMPARE(dugme(mehmet, QStringLiteral("mesaiDugmesi"))->text(), QStringLiteral("Mesai başlat"));

    // The departed one only on request, faded, without a shift button.
    s->findChild<QCheckBox *>(QStringLiteral("ayrilanlar"))->click();
    QWidget *eski = satiri(s.get(), 3);
    QVERIFY(eski);
    QCOMPARE(etiket(eski, QStringLiteral("gunDurumu")), QStringLiteral("ayrıldı 2024-12-31"));
    QVERIFY(!dugme(eski, QStringLiteral("mesaiDugmesi")));
    QVERIFY(eski->graphicsEffect());

    // Kind pills: two chosen list the employees of either kind.
    auto hap = [&s](const QString &t) {
      for (auto *h : s->findChildren<QPushButton *>(QStringLiteral("turHapi")))
        if (h->isVisibleTo(s.get()) && h->text() == t) return h;
      // The cast gives both return statements the same type, which a lambda without a stated
      // result type requires.
      return static_cast<QPushButton *>(nullptr);
    };
    // "Kurye" is not among the list's "turler"; it is the kind of employee 3, who is shown since
    // the box above was ticked.
    QVERIFY(hap(QStringLiteral("Kurye")));
    hap(QStringLiteral("Aşçı"))->click();
    QCOMPARE(satirAdlari(s.get()), QStringList{QStringLiteral("Mehmet Demir ›")});
    hap(QStringLiteral("Kurye"))->click();
    // Mehmet Demir and the departed courier. A second pill adds to the choice and does not replace
    // the first.
    QCOMPARE(satirAdlari(s.get()).size(), 2);
  }

  void mesaiSatirdan() {
    auto s = sayfa();
    Json yeni = liste();
    // Index 1 is the employee with id 2. The answer to the start of a shift is a whole staff list,
    // and the page shows it in place of the one it has.
    yeni["calisanlar"][1]["mesai"] = Json{{"baslangic", 1741327500000}, {"dk", 0}};
    // Bound to "baslat", so the later "bitir" is not matched by it and gets the scenario's null,
    // which is the case of an answer that is no map.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "calisan_mesai"}, {"arguman", {{"islem", "baslat"}}}, {"cevap", yeni}});
    dugme(satiri(s.get(), 2), QStringLiteral("mesaiDugmesi"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        dugme(satiri(s.get(), 2), QStringLiteral("mesaiDugmesi"))->text() == QStringLiteral("Mesaiyi bitir"),
        30000);
    JSON_ESIT(sonArgumanlar("calisan_mesai"), j(R"({"f": "F1", "calisan": 2, "islem": "baslat"})"));
    // An answer that is no map leaves the list as it is.
    dugme(satiri(s.get(), 1), QStringLiteral("mesaiDugmesi"))->click();
    QVERIFY(bekleYanitlar());
    JSON_ESIT(sonArgumanlar("calisan_mesai"), j(R"({"f": "F1", "calisan": 1, "islem": "bitir"})"));
    QCOMPARE(dugme(satiri(s.get(), 2), QStringLiteral("mesaiDugmesi"))->text(),
             QStringLiteral("Mesaiyi bitir"));
    // A refusal shows its text without the code.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisan_mesai"},
                                  {"hata", {{"message", "MESAI_CAKISMASI: Başka işletmede mesaide."}}}});
    // The answer set last has no "arguman" and so also fits this "bitir". From "CODE: text" the
    // part after the code is shown.
    dugme(satiri(s.get(), 1), QStringLiteral("mesaiDugmesi"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(etiket(s.get(), QStringLiteral("hata")),
                              QStringLiteral("Başka işletmede mesaide."), 30000);
  }

  void kisiNo_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("acik");
    QTest::newRow("5 rakam") << QStringLiteral("12345") << false;
    QTest::newRow("6 rakam") << QStringLiteral("123456") << true;
    QTest::newRow("bosluklu") << QStringLiteral("12 34 56") << true;
  }
  void kisiNo() {
    QFETCH(QString, yazilan);
    QFETCH(bool, acik);
    auto s = sayfa();
    auto *alan = s->findChild<QLineEdit *>(QStringLiteral("kisiNo"));
    // Typed key by key, as a user would, to reach the length limit: "12345" and seven nines make
    // exactly 12 characters, while "12 34 56" and seven nines make 15 and are cut to 12. setText()
    // then puts the row's own text back.
    QTest::keyClicks(alan, yazilan + QStringLiteral("9999999"));
    QCOMPARE(alan->text().size(), 12);
    alan->setText(yazilan);
    auto *ekle = dugme(s.get(), QStringLiteral("kisiNoIleEkle"));
    // Digits are counted without the blanks: "12 34 56" has six and opens the button, "12345" has
    // five and does not.
    QCOMPARE(ekle->isEnabled(), acik);
    if (!acik) return;
    ortam.arka().istekleriTemizle();
    ekle->click();
    QTRY_VERIFY_WITH_TIMEOUT(alan->text().isEmpty(), 30000);
    // The number is sent as it was typed, blanks included. The field is emptied after the answer,
    // which is the sign waited for above.
    JSON_ESIT(sonArgumanlar("calisan_no_ile_ekle"), (Json{{"f", "F1"}, {"no", json::ss(yazilan)}}));
    QTRY_VERIFY_WITH_TIMEOUT(yordamSirasi().contains(QStringLiteral("calisanlarim")), 30000);
  }

  // A new employee with a new kitchen kind whose program clashes: the kind,
  // the clash check, the question, then the save; a second press adds nothing.
  void yeniCalisanYeniTurVeCakisma() {
    auto s = sayfa();
    // The clash list also holds a bare 5, which is no clash and must not appear in the question.
    // The answer is set after the page was built, as the check is first made on saving.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "calisan_program_cakismalari"},
             {"cevap", j(R"([{"gun": "Pazartesi", "bas": "10:00", "bit": "14:00"}, 5])")}});
    dugme(s.get(), QStringLiteral("yeniCalisan"))->click();
    auto *f = s->findChild<CalisanFormu *>();
    QVERIFY(f);
    QCOMPARE(f->objectName(), QStringLiteral("form1"));
    f->findChild<QLineEdit *>(QStringLiteral("adSoyad"))->setText(QStringLiteral("Zeynep Ak"));
    f->findChild<QLineEdit *>(QStringLiteral("telefon"))->setText(QStringLiteral("5559990000"));
    auto *tur = f->findChild<QComboBox *>(QStringLiteral("turSecimi"));
    QCOMPARE(tur->currentText(), QStringLiteral("Garson"));
    // The last item of the list opens the free text field and the section choice. As elsewhere,
    // activated() has to be sent by hand after setCurrentIndex().
    tur->setCurrentIndex(tur->count() - 1);
    emit tur->activated(tur->count() - 1);
    f->findChild<QLineEdit *>(QStringLiteral("serbestTur"))->setText(QStringLiteral(" Bulaşık "));
    auto *bolum = f->findChild<QComboBox *>(QStringLiteral("turBolumu"));
    QCOMPARE(bolum->itemText(0), QStringLiteral("Salon"));  // a blank name falls back
    QCOMPARE(bolum->itemText(1), QStringLiteral("Arka mutfak"));
    bolum->setCurrentIndex(1);
    emit bolum->activated(1);
    // One click ticks Monday with the default times. Without a working day the clash check would
    // not be made at all, as kaydetmeHatasiFormuTutar shows.
    f->findChild<QWidget *>(QStringLiteral("gun_Pazartesi"))->findChild<QCheckBox *>()->click();
    ortam.arka().istekleriTemizle();
    QString soruMetni;
    // Put in place before the save is pressed, because the question opens while the save is under
    // way and would otherwise wait for an answer. The text is kept for a later check, since the
    // dialog is gone by then.
    const auto soru = diyalogda(QStringLiteral("onayIste"), [&soruMetni](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("çakışıyor"))) soruMetni = l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    auto *kaydet = dugme(f, QStringLiteral("kaydet"));
    kaydet->click();
    kaydet->click();  // the double press
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_kaydet")).empty(), 30000);
    QVERIFY(soru->yapildi());
    QTRY_VERIFY_WITH_TIMEOUT(!s->findChild<CalisanFormu *>(), 30000);
    QCOMPARE(soruMetni, QStringLiteral("Bu kişi başka bir işletmede de çalışıyor; program çakışıyor:\n"
                                       "Pazartesi 10:00–14:00\n\nAynı saatte iki işletmede mesai açılamaz. "
                                       "Yine de kaydedilsin mi?"));
    QVERIFY(bekleYanitlar());
    QStringList sira = yordamSirasi();
    // Reads that the page makes on its own, at moments the test does not fix, are taken out. What
    // remains is the order that matters: the kind must exist before the check and the save that
    // follow.
    for (const char *baska :
         {"bolumlerim", "calisanlarim", "acik_mudur_vardiyalari", "calisan_katilim_talepleri"})
      sira.removeAll(QString::fromLatin1(baska));
    QCOMPARE(sira,
             (QStringList{QStringLiteral("calisan_turu_ayarla"),
                          QStringLiteral("calisan_program_cakismalari"), QStringLiteral("calisan_kaydet")}));
    // The kind is sent without its outer blanks, and the section by its key "mutfak", not by the
    // name "Arka mutfak" shown in the list.
    JSON_ESIT(sonArgumanlar("calisan_turu_ayarla"), j(R"({"f": "F1", "tur": "Bulaşık", "bolum": "mutfak"})"));
    JSON_ESIT(
        sonArgumanlar("calisan_program_cakismalari"),
        j(R"({"f": "F1", "telefon": "5559990000", "prg": {"Pazartesi": {"bas": "09:00", "bit": "18:00"}}})"));
    const Json c = sonArgumanlar("calisan_kaydet")["c"];
    // The whole record is compared, so an added or missing key fails here. A new employee is sent
    // without an id, and with the untouched pay as 0 per month.
    JSON_ESIT(c, j(R"({"adSoyad": "Zeynep Ak", "telefon": "5559990000", "tc": "", "tur": "Bulaşık",
                      "ucretTuru": "aylik", "ucret": 0, "program": {"Pazartesi": {"bas": "09:00", "bit": "18:00"}},
                      "notlar": ""})"));
    QVERIFY(!ortam.cagrilar(QStringLiteral("bolumlerim")).empty());
  }

  // A refused save must not cost the user his typing: the form stays open with its text, the
  // message stands on the page without its code, and the button works again for another try.
  void kaydetmeHatasiFormuTutar() {
    auto s = sayfa();
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "calisan_kaydet"}, {"hata", {{"message", "KAYIT: Telefon başka kayıtta."}}}});
    dugme(s.get(), QStringLiteral("yeniCalisan"))->click();
    auto *f = s->findChild<CalisanFormu *>();
    f->findChild<QLineEdit *>(QStringLiteral("adSoyad"))->setText(QStringLiteral("Zeynep Ak"));
    f->findChild<QLineEdit *>(QStringLiteral("telefon"))->setText(QStringLiteral("5559990000"));
    dugme(f, QStringLiteral("kaydet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(etiket(s.get(), QStringLiteral("hata")),
                              QStringLiteral("Telefon başka kayıtta."), 30000);
    QVERIFY(f->isVisibleTo(s.get()));
    QCOMPARE(f->findChild<QLineEdit *>(QStringLiteral("adSoyad"))->text(), QStringLiteral("Zeynep Ak"));
    QVERIFY(dugme(f, QStringLiteral("kaydet"))->isEnabled());
    QVERIFY(ortam.cagrilar(QStringLiteral("calisan_program_cakismalari")).empty());  // empty program
  }

  // ------------------------------------------------------------ detail
  void ayrintiSatirlari_data() { saatYerelSaatle_data(); }
  void ayrintiSatirlari() {
    QFETCH(QByteArray, tz);
    // Set before the shift times are computed, so that 09:05 is the local time in both zones.
    saatDilimi(tz);
    const qint64 b = yediMartDokuzBes();
    Json mesailer = Json::array();
    mesailer.push_back(Json{{"baslangic", b}, {"dk", 125}, {"gecDk", 0}});
    // The end lies 125 minutes after 09:05, at 11:10. Here "gecDk" is null and gives no text,
    // whereas the 0 of the shift before it is shown as "0 dk geç"; the 9 minutes of "ekDk" do not
    // appear in this list.
    mesailer.push_back(
        Json{{"baslangic", b}, {"bitis", b + 125 * 60000}, {"dk", 125}, {"gecDk", nullptr}, {"ekDk", 9}});
    mesailer.push_back("bozuk");
    // A start and a duration no date or count holds read as missing ones.
    mesailer.push_back(Json{{"baslangic", 1e300}, {"dk", 1e300}});
    // The answers are tied to the employee's id, so that the two detail screens opened one after
    // the other show different records.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisan_ayrinti"},
                                  {"arguman", {{"calisan", 1}}},
                                  {"cevap",
                                   {{"mesailer", mesailer},
                                    {"ayDk", 135},
                                    {"gorevYeri", "Kadıköy şube"},
                                    {"sifre", true},
                                    {"kilitli", true},
                                    {"kasada", true},
                                    {"kasaPin", false}}}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "calisan_ayrinti"},
             {"arguman", {{"calisan", 3}}},
             {"cevap", {{"mesailer", Json::array()}, {"sifre", true}, {"kasada", true}}}});
    auto s = sayfa();
    dugme(satiri(s.get(), 1), QStringLiteral("ad"))->click();
    // The choice takes effect at once, from the row already in the list; the detail follows with
    // its own answer, which is waited for next.
    QCOMPARE(s->secili(), std::optional<qint64>(1));
    QTRY_VERIFY_WITH_TIMEOUT(s->ayrinti().has_value(), 30000);
    QCOMPARE(etiket(s.get(), QStringLiteral("ayrintiAdi")), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(etiket(s.get(), QStringLiteral("gorevYeri")), QStringLiteral("Görev yeri: Kadıköy şube"));
    QCOMPARE(etiket(s.get(), QStringLiteral("kimlik")),
             QStringLiteral("No 123456 · 5551112233 · işe başlama 2024-05-01"));
    QCOMPARE(etiket(s.get(), QStringLiteral("bugun")), QStringLiteral("Bugün 09:00–18:00"));
    QCOMPARE(etiket(s.get(), QStringLiteral("buAy")), QStringLiteral("Bu ay 2 sa 15 dk çalıştı."));
    QStringList satirlar;
    for (auto *l : s->findChildren<QLabel *>(QStringLiteral("mesaiSatiri")))
      if (l->isVisibleTo(s.get())) satirlar << l->text();
    // A start that cannot be read counts as moment 0, shown in local time. Istanbul was two hours
    // ahead of UTC in January 1970, not three as in 2025, hence 02:00.
    const QString sifirAni = tz == "UTC" ? QStringLiteral("00:00") : QStringLiteral("02:00");
    QCOMPARE(satirlar,
             (QStringList{QStringLiteral("07.03  09:05–sürüyor  ·  2 sa 5 dk  ·  0 dk geç"),
                          QStringLiteral("07.03  09:05–11:10  ·  2 sa 5 dk"),
                          QStringLiteral("01.01  ") + sifirAni + QStringLiteral("–sürüyor  ·  0 sa 0 dk")}));
    QCOMPARE(dugme(s.get(), QStringLiteral("sifreSifirla"))->text(),
             QStringLiteral("Ortak cihaz şifresini sıfırla (kilitli)"));
    // "kasada" brings the button up, and "kasaPin" decides about the "(var)" after its text, which
    // kasaPin() checks for the other value.
    QCOMPARE(dugme(s.get(), QStringLiteral("kasaPinDugmesi"))->text(), QStringLiteral("🔑 Kasa PIN"));

    // Back to the list, then the departed one: only "Bilgileri düzenle".
    dugme(s.get(), QStringLiteral("geri"))->click();
    QVERIFY(!s->secili());
    s->findChild<QCheckBox *>(QStringLiteral("ayrilanlar"))->click();
    dugme(satiri(s.get(), 3), QStringLiteral("ad"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(s->ayrinti().has_value(), 30000);
    QVERIFY(etiket(s.get(), QStringLiteral("kimlik")).endsWith(QStringLiteral(" · ayrıldı 2024-12-31")));
    // The detail answer of employee 3 does say "sifre" and "kasada", so the missing buttons come
    // from his departure and not from the answer.
    QVERIFY(!dugme(s.get(), QStringLiteral("mesaiDugmesi")));
    QVERIFY(!dugme(s.get(), QStringLiteral("sifreSifirla")));
    QVERIFY(!dugme(s.get(), QStringLiteral("kasaPinDugmesi")));
    QCOMPARE(etiket(s.get(), QStringLiteral("kayitYok")), QStringLiteral("Kayıt yok."));
    dugme(s.get(), QStringLiteral("duzenle"))->click();
    QVERIFY(dugme(s.get(), QStringLiteral("geriAl")));
    ortam.arka().istekleriTemizle();
    dugme(s.get(), QStringLiteral("geriAl"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_ayrilma")).empty(), 30000);
    // Taking back a departure uses the same procedure as setting one, with null as the date.
    JSON_ESIT(sonArgumanlar("calisan_ayrilma"), j(R"({"f": "F1", "calisan": 3, "tarih": null})"));
  }

  // A failed first read of the list shows its text with "Yeniden dene",
  // never "Yükleniyor…" for ever; pressed, the list comes.
  void listeOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void listeOkumaHatasi() {
    // Set before the page exists, because the first read starts with it. sayfa() is no use here:
    // it waits for a list that does not come.
    calisanHataKur(ortam, "calisanlarim");
    CalisanlarSayfasi s(QStringLiteral("F1"));
    s.resize(1100, 800);
    s.show();
    OkumaDurumu *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = okumaHatasi(&s)), 30000);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!d->yenidenDugmesi()->isHidden());
    // A failed read leaves no value, which keeps it apart from a staff list that was read and is
    // empty.
    QVERIFY(!s.listeVerisi());
    ortam.sifirla();
    // The page may have drawn its read state again meanwhile (another read
    // answered): press the one shown now.
    QVERIFY((d = okumaHatasi(&s)));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(s.listeVerisi().has_value(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(satirAdlari(&s).contains(QStringLiteral("Ayşe Kaya ›")), 30000);
    QVERIFY(!okumaHatasi(&s));
  }

  // An answer the page cannot read as a staff list: a "calisanlar" that is no
  // list is a failed read (not an empty staff), and an employee without a
  // whole-number id is left out with a word, since his buttons would write to
  // nobody; the readable ones stay.
  void bozukListe_data() {
    // A row with a failure text describes a refused answer; a row without one describes an answer
    // that is shown in part, with its rows and the count of those left out.
    QTest::addColumn<Json>("calisanlar");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QStringList>("satirlar");
    QTest::addColumn<QString>("uyari");
    QTest::newRow("liste değil") << Json("bozuk") << QStringLiteral("Çalışan listesi okunamadı.")
                                 << QStringList() << QString();
    // An id of "x" is no number and 1.5 is no whole one, so two of the three records are left out
    // and the notice says 2.
    QTest::newRow("kimliksiz") << j(R"([{"id": "x", "no": 5, "adSoyad": "Kimliksiz", "tur": "Garson",
                                        "ayrilma": null, "bugun": null, "mesai": null},
                                       {"id": 1.5, "no": 6, "adSoyad": "Kesirli", "tur": "Garson",
                                        "ayrilma": null, "bugun": null, "mesai": null},
                                       {"id": 1, "no": 7, "adSoyad": "Ayşe Kaya", "tur": "Garson",
                                        "ayrilma": null, "bugun": null, "mesai": null}])")
                               << QString() << QStringList{QStringLiteral("Ayşe Kaya ›")}
                               << QStringLiteral("2 çalışan kaydı okunamadı; listede gösterilmiyor.");
  }
  void bozukListe() {
    QFETCH(Json, calisanlar);
    QFETCH(QString, hata);
    QFETCH(QStringList, satirlar);
    QFETCH(QString, uyari);
    // "adet" 1 limits the broken answer to one read, after which the scenario's own list is served
    // again. The retry below depends on that.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisanlarim"},
                                  {"cevap", {{"turler", {"Garson"}}, {"calisanlar", calisanlar}}},
                                  {"adet", 1}});
    CalisanlarSayfasi s(QStringLiteral("F1"));
    s.resize(1100, 800);
    s.show();
    if (!hata.isEmpty()) {
      OkumaDurumu *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = okumaHatasi(&s)), 30000);
      QCOMPARE(d->metin(), hata);
      // The label for an empty staff must not stand beside the failure, or the user would take the
      // unread list for an empty one.
      QVERIFY(!s.findChild<QLabel *>(QStringLiteral("bos")));
      // The next read answers as usual: the list comes.
      d->yenidenDugmesi()->click();
      QTRY_VERIFY_WITH_TIMEOUT(satirAdlari(&s).contains(QStringLiteral("Ayşe Kaya ›")), 30000);
      return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!satirAdlari(&s).isEmpty(), 30000);
    QCOMPARE(satirAdlari(&s), satirlar);
    QCOMPARE(etiket(&s, QStringLiteral("okunamayan")), uyari);
  }

  // The open employee's first detail read fails: the recent shifts say so
  // with "Yeniden dene" under the row's own fields; pressed, they come.
  void ayrintiOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ayrintiOkumaHatasi() {
    const Json ayrinti{{"tur", "rpc"}, {"ad", "calisan_ayrinti"}, {"cevap", {{"mesailer", Json::array()}}}};
    ortam.arka().cevapAyarla(ayrinti);
    auto s = sayfa();
    // Set after the page has read its list, so that the failure meets the detail read alone.
    calisanHataKur(ortam, "calisan_ayrinti");
    dugme(satiri(s.get(), 1), QStringLiteral("ad"))->click();
    OkumaDurumu *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = okumaHatasi(s.get())), 30000);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!s->ayrinti());
    QCOMPARE(etiket(s.get(), QStringLiteral("ayrintiAdi")), QStringLiteral("Ayşe Kaya"));
    // "Kayıt yok." would claim that the shifts were read and that there are none.
    QCOMPARE(etiket(s.get(), QStringLiteral("kayitYok")), QString());
    ortam.sifirla();
    // Given again after sifirla(), so that the retry finds a detail answer when the failure is
    // lifted.
    ortam.arka().cevapAyarla(ayrinti);
    QVERIFY((d = okumaHatasi(s.get())));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(s->ayrinti().has_value(), 30000);
    QCOMPARE(etiket(s.get(), QStringLiteral("kayitYok")), QStringLiteral("Kayıt yok."));
    QVERIFY(!okumaHatasi(s.get()));
  }

  // A detail answer that arrives after the employee was left is dropped.
  void gecAyrintiDusurulur() {
    auto s = sayfa();
    // The delay holds the detail back for 400 ms, long enough for "geri" to be pressed first.
    // Waiting for the open answers afterwards makes sure that the late one had its chance to be
    // taken.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}});
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "calisan_ayrinti"}, {"cevap", {{"mesailer", Json::array()}, {"ayDk", 5}}}});
    dugme(satiri(s.get(), 1), QStringLiteral("ad"))->click();
    dugme(s.get(), QStringLiteral("geri"))->click();
    QVERIFY(bekleYanitlar());
    QVERIFY(!s->ayrinti());
  }

  void kasaPin_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<bool>("kaydet");
    QTest::addColumn<QString>("giden");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("kaydet") << QStringLiteral(" 1234 ") << true << QStringLiteral("1234")
                            << QStringLiteral("Kasa PIN'i kaydedildi.");
    QTest::newRow("sil") << QString() << true << QString() << QStringLiteral("Kasa PIN'i silindi.");
    QTest::newRow("vazgec") << QStringLiteral("1234") << false << QString() << QString();
  }
  void kasaPin() {
    QFETCH(QString, yazilan);
    QFETCH(bool, kaydet);
    QFETCH(QString, giden);
    QFETCH(QString, mesaj);
    // Without an "arguman" the answer fits whichever employee is opened. "kasaPin" is true here,
    // so the button says that a PIN exists.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "calisan_ayrinti"}, {"cevap", {{"kasada", true}, {"kasaPin", true}}}});
    auto s = sayfa();
    dugme(satiri(s.get(), 2), QStringLiteral("ad"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dugme(s.get(), QStringLiteral("kasaPinDugmesi")), 30000);
    QCOMPARE(dugme(s.get(), QStringLiteral("kasaPinDugmesi"))->text(), QStringLiteral("🔑 Kasa PIN (var)"));
    ortam.arka().istekleriTemizle();
    // Both start with values that fail the checks below, should the dialog's function not run.
    int uzunluk = -1;
    bool gizli = false;
    const auto pencere = diyalogda(QStringLiteral("kasaPin"), [&](QDialog *d) {
      auto *alan = d->findChild<QLineEdit *>(QStringLiteral("pin"));
      // The seven nines overrun the limit in each row, even where nothing else is typed, so 6 is
      // the length the field allows. The row's own text then replaces them.
      QTest::keyClicks(alan, yazilan + QStringLiteral("9999999"));
      uzunluk = int(alan->text().size());
      alan->setText(yazilan);
      gizli = alan->echoMode() == QLineEdit::Password;
      d->findChild<QPushButton *>(kaydet ? QStringLiteral("kaydet") : QStringLiteral("vazgec"))->click();
    });
    dugme(s.get(), QStringLiteral("kasaPinDugmesi"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(pencere->yapildi(), 30000);
    QCOMPARE(uzunluk, 6);
    QVERIFY(gizli);
    // The detail is read again whatever the choice.
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_ayrinti")).empty(), 30000);
    QVERIFY(bekleYanitlar());
    // Cancelling sends no PIN. The check comes after the detail was read again and the open
    // answers are in, since earlier a missing call would prove nothing.
    if (!kaydet) {
      QVERIFY(ortam.cagrilar(QStringLiteral("calisan_kasa_pin")).empty());
      return;
    }
    // The PIN goes out without its outer blanks, so " 1234 " is sent as "1234". An empty text is
    // sent as well: it removes the PIN, as the message "silindi" says.
    JSON_ESIT(sonArgumanlar("calisan_kasa_pin"),
              (Json{{"f", "F1"}, {"calisan", 2}, {"pin", json::ss(giden)}}));
    QLabel *b = bilesenler::gosterilenBildirim(s.get());
    QVERIFY(b);
    QCOMPARE(b->text(), mesaj);
  }

  void sifreSifirlama() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "calisan_ayrinti"}, {"cevap", {{"sifre", true}}}});
    auto s = sayfa();
    dugme(satiri(s.get(), 2), QStringLiteral("ad"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dugme(s.get(), QStringLiteral("sifreSifirla")), 30000);
    ortam.arka().istekleriTemizle();
    {
      // The block ends the first answer to the question before the second one is set up, so the
      // two presses do not share it.
      const auto soru = onayla("vazgec");
      dugme(s.get(), QStringLiteral("sifreSifirla"))->click();
      QTRY_VERIFY_WITH_TIMEOUT(soru->yapildi(), 30000);
      // The detail is read again after a refusal too. That read marks the end of the action, and
      // from then on the missing reset call means something.
      QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_ayrinti")).empty(), 30000);
      QVERIFY(ortam.cagrilar(QStringLiteral("calisan_vardiya_sifre_sifirla")).empty());
    }
    const auto soru = onayla();
    dugme(s.get(), QStringLiteral("sifreSifirla"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_vardiya_sifre_sifirla")).empty(), 30000);
    JSON_ESIT(sonArgumanlar("calisan_vardiya_sifre_sifirla"), j(R"({"f": "F1", "calisan": 2})"));
    QTRY_VERIFY_WITH_TIMEOUT(
        bilesenler::gosterilenBildirim(s.get()) &&
            bilesenler::gosterilenBildirim(s.get())->text() == QStringLiteral("Şifre sıfırlandı."),
        30000);
  }

  // The task list stands below the staff positions, folded, read for today.
  void gorevListesiKadronunAltinda() {
    auto s = sayfa();
    auto *kadro = s->findChild<Kadro *>();
    auto *gorev = s->findChild<GorevListesi *>();
    QVERIFY(kadro && gorev);
    QCOMPARE(gorev->parentWidget(), kadro->parentWidget());
    auto *l = kadro->parentWidget()->layout();
    // Both widgets sit in the same layout, so the higher index is the lower place on the page.
    QVERIFY(l->indexOf(gorev) > l->indexOf(kadro));
    QTRY_VERIFY_WITH_TIMEOUT(gorev->cevap().has_value(), 30000);
    QVERIFY(!gorev->acik());
    JSON_ESIT(sonArgumanlar("gorev_listesi"), j(R"({"f": "F1", "gun": null})"));
  }

  // ------------------------------------------------------------ join requests
  void katilimIstekleri() {
    // Three kinds of entry: a full request, one with just an id, and a 3 that is no request and is
    // skipped. The second shows the fallbacks: "Kişi" for the name, nothing for the number and the
    // telephone, and moment 0 for the time, which reads 01.01.1970.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "calisan_katilim_talepleri"},
             {"cevap", j(R"([{"id": 7, "ad": "Deniz", "no": 4455, "telefon": "5301112233",
                                                   "zaman": 1741327500000}, {"id": 8}, 3])")}});
    // The newest answer is tried first: the general one goes in before the particular one.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "calisan_katilim_karar"}, {"cevap", Json::array()}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "calisan_katilim_karar"},
             {"arguman", {{"kabul", false}}},
             {"cevap", j(R"([{"id": 7, "ad": "Deniz", "no": 4455, "telefon": "5301112233"}])")}});
    saatDilimi("UTC");
    // Counts the calls with which the card asks its host to read the staff list again.
    int degisti = 0;
    KatilimIstekleri k(QStringLiteral("F1"), [&degisti] { ++degisti; });
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(k.istekler().size() == 2, 30000);
    QVERIFY(k.isVisible());
    auto satirlar = k.findChildren<QWidget *>(QStringLiteral("istek"));
    QCOMPARE(satirlar.size(), 2);
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("ayrinti"))->text(),
             QStringLiteral("Kişi No 4455 · 5301112233 · 07.03.2025"));
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("ad"))->text(), QStringLiteral("Kişi"));
    QCOMPARE(satirlar[1]->findChild<QLabel *>(QStringLiteral("ayrinti"))->text(),
             QStringLiteral(" · 01.01.1970"));
    // The assignment as manager is sent with a telephone number, and this request has none.
    QVERIFY(!dugme(satirlar[1], QStringLiteral("mudurKabul")));
    // "Reddet": one call, no re-read of the staff list.
    ortam.arka().istekleriTemizle();
    dugme(satirlar[1], QStringLiteral("reddet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(k.istekler().size() == 1, 30000);
    JSON_ESIT(sonArgumanlar("calisan_katilim_karar"), j(R"({"f": "F1", "id": 8, "kabul": false})"));
    // A refused request changes nobody on the staff list, so the host is not told.
    QCOMPARE(degisti, 0);
    // As manager: the decision, then the assignment, then one re-read.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "mudur_ata"},
                                  {"adet", 1},
                                  {"hata", {{"message", "MUDUR: Telefon kayıtlı değil."}}}});
    dugme(k.findChild<QWidget *>(QStringLiteral("istek")), QStringLiteral("mudurKabul"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(degisti, 1, 30000);
    QStringList sira = yordamSirasi();
    // The records were not cleared after "Reddet", so its decision is the first of the two. The
    // assignment follows the decision on the accepted request.
    QCOMPARE(sira, (QStringList{QStringLiteral("calisan_katilim_karar"),
                                QStringLiteral("calisan_katilim_karar"), QStringLiteral("mudur_ata")}));
    JSON_ESIT(sonArgumanlar("calisan_katilim_karar"), j(R"({"f": "F1", "id": 7, "kabul": true})"));
    JSON_ESIT(sonArgumanlar("mudur_ata"), j(R"({"f": "F1", "tel": "5301112233"})"));
    // The two steps can succeed separately: the person is already an employee when the assignment
    // fails. The message says both, and the host was told once, because the staff did change.
    QCOMPARE(k.hata(),
             QStringLiteral("Çalışan olarak kabul edildi; müdür ataması yapılamadı: Telefon kayıtlı değil."));
    QVERIFY(!k.isVisible());  // no request left
  }

  // Accepted as manager and the page left at once: the assignment still goes out.
  void mudurAtamasiSayfaKapansaDaGider() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisan_katilim_talepleri"},
                                  {"cevap", j(R"([{"id": 7, "ad": "Deniz", "telefon": "5301112233"}])")}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "calisan_katilim_karar"}, {"cevap", Json::array()}});
    auto s = sayfa();
    QTRY_VERIFY_WITH_TIMEOUT(s->findChild<QPushButton *>(QStringLiteral("mudurKabul")), 30000);
    // The first reads must be over before the records are cleared and the delay is set; otherwise
    // one of them could use up the delay meant for the decision.
    QVERIFY(bekleYanitlar());
    ortam.arka().istekleriTemizle();
    // Holds the decision's answer back for 300 ms, so the page is destroyed before the assignment
    // is sent.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    s->findChild<QPushButton *>(QStringLiteral("mudurKabul"))->click();
    s.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("mudur_ata")).empty(), 30000);
    JSON_ESIT(sonArgumanlar("mudur_ata"), j(R"({"f": "F1", "tel": "5301112233"})"));
    QVERIFY(bekleYanitlar());
    // The page that would show the list is gone, so nothing reads it again.
    QVERIFY(ortam.cagrilar(QStringLiteral("calisanlarim")).empty());
  }

  // ------------------------------------------------------------ positions
  // Three changes, the second refused: the first is saved and shows, every
  // change is kept, no success message; then all three go through.
  void kadroKaydetBildir() {
    // One empty position, one with a pending offer to an employee, one held by a courier.
    // Employees are known by "calisan" and couriers by their telephone, which is why an assignment
    // has a field for each.
    const Json liste = j(R"({"yerler": [
        {"id": 1, "ad": "Müdür", "kim": null},
        {"id": 2, "ad": "Kasa", "kim": "Can", "calisan": 5, "durum": "teklif", "sigortali": true},
        {"id": 3, "ad": "Kurye", "kim": "Veli", "kurye": "5309998877"}],
      "kisiler": [{"tur": "calisan", "id": 5, "ad": "Can", "yer": "Kasa"},
                  {"tur": "kurye", "tel": "5309998877", "ad": "Veli", "yer": "Kurye"}]})");
    Json sonra = liste;
    sonra["yerler"][0]["kim"] = "Can";
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kadro_listesi"}, {"cevap", liste}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kadro_ata"}, {"cevap", sonra}});
    // Set last and so tried first, but it fits position 2 alone and only once: the first run is
    // refused there, and the second one gets the general answer.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kadro_ata"},
                                  {"arguman", {{"id", 2}}},
                                  {"adet", 1},
                                  {"hata", {{"message", "KADRO: Ana cihaz gerekli."}}}});
    int degisti = 0;
    Kadro k(QStringLiteral("F1"), [&degisti] { ++degisti; });
    k.resize(1100, 800);
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(k.liste().has_value(), 30000);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("sayim"))->text(), QStringLiteral("3 yer · 1 boş"));
    // Looks the card up anew at each call, because a click redraws the cards and an earlier
    // pointer may be out of date.
    auto yerKarti = [&k](qint64 id) -> QWidget * {
      siradakiler();
      for (auto *w : k.findChildren<QWidget *>(QStringLiteral("yer")))
        if (w->isVisibleTo(&k) && w->property("yer").toLongLong() == id) return w;
      return nullptr;
    };
    auto altYazi = [&](qint64 id) {
      return yerKarti(id)->findChild<QLabel *>(QStringLiteral("altYazi"))->text();
    };
    QCOMPARE(altYazi(2), QStringLiteral("Can · kabul bekleniyor · sigortalı"));
    // Position 1 gets Can, position 2 the courier, position 3 is vacated.
    dugme(yerKarti(1), QStringLiteral("yerBasi"))->click();
    QStringList cipler;
    for (auto *c : yerKarti(1)->findChildren<QPushButton *>(QStringLiteral("cip"))) cipler << c->text();
    QCOMPARE(cipler, (QStringList{QStringLiteral("Can (Kasa)"), QStringLiteral("🛵 Veli (Kurye)")}));
    yerKarti(1)->findChildren<QPushButton *>(QStringLiteral("cip"))[0]->click();
    QCOMPARE(altYazi(1), QStringLiteral("→ Can (kaydedilmedi)"));
    dugme(yerKarti(2), QStringLiteral("yerBasi"))->click();
    // Opening the second card closes the first one, and its chips go with it.
    QVERIFY(!yerKarti(1)->findChild<QPushButton *>(QStringLiteral("cip")));  // one open card only
    yerKarti(2)->findChildren<QPushButton *>(QStringLiteral("cip"))[1]->click();
    dugme(yerKarti(3), QStringLiteral("yerBasi"))->click();
    // The holder of a position is among its chips too, without the position's name in brackets and
    // marked by the property "sahibi".
    auto *sahibi = yerKarti(3)->findChildren<QPushButton *>(QStringLiteral("cip"))[1];
    QCOMPARE(sahibi->text(), QStringLiteral("🛵 Veli"));
    QVERIFY(sahibi->property("sahibi").toBool());
    dugme(yerKarti(3), QStringLiteral("bosalt"))->click();
    QCOMPARE(altYazi(3), QStringLiteral("→ boşaltılacak (kaydedilmedi)"));
    QCOMPARE(k.degisiklikler().size(), 3);
    ortam.arka().istekleriTemizle();
    dugme(&k, QStringLiteral("kaydetBildir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(k.hata(), QStringLiteral("Ana cihaz gerekli."), 30000);
    QVERIFY(bekleYanitlar());
    // Position 1 went through and position 2 was refused; position 3 is not tried after that.
    QCOMPARE(ortam.cagrilar(QStringLiteral("kadro_ata")).size(), std::size_t(2));
    // The first change stays in the list although it was saved, so the next press sends it once
    // more and the count in the card remains 3.
    QCOMPARE(k.degisiklikler().size(), 3);
    QVERIFY(k.mesaj().isEmpty());
    QCOMPARE(degisti, 1);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("degisiklikSayisi"))->text(),
             QStringLiteral("3 görev değişikliği kaydedilmedi."));
    // Again: all three, in their order.
    ortam.arka().istekleriTemizle();
    dugme(&k, QStringLiteral("kaydetBildir"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!k.mesaj().isEmpty(), 30000);
    QVERIFY(k.mesaj().startsWith(QStringLiteral("3 görev kaydedildi")));
    QVERIFY(k.degisiklikler().isEmpty());
    const Json atamalar = ortam.cagrilar(QStringLiteral("kadro_ata"));
    QCOMPARE(atamalar.size(), std::size_t(3));
    // One of the two person fields is set and the other is null; with both null the position is
    // vacated, as in the third call.
    JSON_ESIT(atamalar[0]["govde"], j(R"({"f": "F1", "id": 1, "calisan": 5, "kurye": null})"));
    JSON_ESIT(atamalar[1]["govde"], j(R"({"f": "F1", "id": 2, "calisan": null, "kurye": "5309998877"})"));
    JSON_ESIT(atamalar[2]["govde"], j(R"({"f": "F1", "id": 3, "calisan": null, "kurye": null})"));
    // One call for the change saved in the first run and three for the second.
    QCOMPARE(degisti, 4);
  }

  // A positions answer that is no map says so in the card, which would
  // otherwise stay hidden without a word.
  void kadroOkunamadi_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"id": 1, "ad": "Müdür"}])");
    QTest::newRow("metin") << QByteArray(R"("yerler")");
    QTest::newRow("sayı") << QByteArray("7");
  }
  void kadroOkunamadi() {
    QFETCH(QByteArray, cevap);
    // The table holds JSON text and j() reads it here: a list, a string and a number, none of
    // which is the expected map.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kadro_listesi"}, {"cevap", j(cevap.constData())}});
    Kadro k(QStringLiteral("F1"), [] {});
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(!k.hata().isEmpty(), 30000);
    QCOMPARE(k.hata(), QStringLiteral("Görev yerleri okunamadı."));
    // The broken answer is not kept as a list, yet the card is visible, for without that the
    // failure text would have no place.
    QVERIFY(!k.liste());
    QVERIFY(k.isVisible());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("hata"))->text(),
             QStringLiteral("Görev yerleri okunamadı."));
  }

  // "＋ Ekle" waits for its answer: a double press adds one place.
  void kadroEkleBirKez() {
    Kadro k(QStringLiteral("F1"), [] {});
    k.show();
    QTRY_VERIFY_WITH_TIMEOUT(k.liste().has_value(), 30000);
    QCOMPARE(
        k.findChild<QLabel *>(QStringLiteral("yerYok"))->text(),
        QStringLiteral("Henüz görev yeri yok. Önce yukarıdan işletmenize lazım olan görevleri ekleyin."));
    auto *alan = k.findChild<QLineEdit *>(QStringLiteral("yeniYer"));
    // Blanks alone do not make a name, so the button stays closed.
    alan->setText(QStringLiteral("   "));
    QVERIFY(!dugme(&k, QStringLiteral("ekle"))->isEnabled());
    QTest::keyClicks(alan, QString(40, QLatin1Char('x')));
    // The three blanks are still in the field: with the 40 letters that would be 43 characters, of
    // which 36 are taken.
    QCOMPARE(alan->text().size(), 36);
    alan->setText(QStringLiteral(" Kasa "));
    // Keeps the first call open for 300 ms, so that the second click and the Return key fall into
    // the time before its answer.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    dugme(&k, QStringLiteral("ekle"))->click();
    dugme(&k, QStringLiteral("ekle"))->click();
    QTest::keyClick(alan, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(alan->text().isEmpty(), 30000);
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("kadro_ekle"));
    QCOMPARE(c.size(), std::size_t(1));
    // The blank check looks at the trimmed text, but the name is sent as it was typed.
    JSON_ESIT(c[0]["govde"], j(R"({"f": "F1", "ad": " Kasa "})"));
  }

  void izgaraSutunlari_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    // Each limit is tested from both sides: two columns begin at 640 and three at 1024.
    QTest::newRow("639") << 639 << 1;
    QTest::newRow("640") << 640 << 2;
    QTest::newRow("1023") << 1023 << 2;
    QTest::newRow("1024") << 1024 << 3;
  }
  void izgaraSutunlari() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QCOMPARE(stok_ortak::izgaraSutunu(genislik, 3, 2), sutun);
  }

  // ------------------------------------------------------------ report
  void raporSekmesiVeMuhasebe() {
    auto s = sayfa();
    QVERIFY(dugme(s.get(), QStringLiteral("raporSekmesi")));
    dugme(s.get(), QStringLiteral("raporSekmesi"))->click();
    QVERIFY(s->findChild<AylikRapor *>());
    QVERIFY(!dugme(s.get(), QStringLiteral("yeniCalisan")));
    QVERIFY(!s->findChild<QLineEdit *>(QStringLiteral("kisiNo"))->isVisibleTo(s.get()));
    const QDate bugun = QDate::currentDate();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("calisan_raporu")).empty(), 30000);
    JSON_ESIT(sonArgumanlar("calisan_raporu")["ay"], Json(json::ss(aylik_rapor::ayAnahtari(bugun))));
    // Accounting switched on: no report tab, the list shows.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "bolumlerim"},
             {"cevap", j(R"([{"bolum": "muhasebe", "ad": "Muhasebe", "acik": true}])")}});
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
    // The page hears of the new sections after the read has ended, so the check waits for its
    // redraw.
    QTRY_VERIFY(!dugme(s.get(), QStringLiteral("raporSekmesi")));
    QVERIFY(dugme(s.get(), QStringLiteral("calisanlarSekmesi"))->isChecked());
    QVERIFY(dugme(s.get(), QStringLiteral("yeniCalisan")));
    // The sections are kept outside the page, so accounting is taken out again; otherwise the next
    // test would start without the report tab.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", Json::array()}});
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
  }

  void raporHucreleri() {
    saatDilimi("UTC");
    // Pay and earnings come partly as strings, one with blanks, to check that they are read as
    // numbers. The last entry of the list and the 4 among the shifts are no records and are
    // skipped.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "calisan_raporu"}, {"arguman", {{"ay", "2025-01"}}}, {"cevap", j(R"([
      {"id": 1, "no": 12, "adSoyad": "Ayşe", "tur": "Garson", "mesai": 3, "dk": 135, "gec": 2, "gecDk": 12,
       "ekDk": 30, "ucret": "85.5", "ucretTuru": "saatlik", "hakedis": " 1234.5 ",
       "mesailer": [{"baslangic": 1736240700000, "dk": 60, "gecDk": 7, "ekDk": 3},
                    {"baslangic": 1736240700000, "bitis": 1736244300000, "dk": 60}, 4]},
      {"id": 2, "no": "13", "adSoyad": "Mehmet", "tur": "Aşçı", "mesai": 0, "gec": 0, "ekDk": null,
       "ucret": 30000, "ucretTuru": "gunluk", "hakedis": 1000, "mesailer": []},
      "bozuk"])")}});
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "calisan_raporu"},
             {"arguman", {{"ay", "2024-12"}}},
             {"cevap", j(R"([{"id": 1, "adSoyad": "Ayşe", "hakedis": 10, "mesailer": []}])")}});
    AylikRapor r(QStringLiteral("F1"));
    r.resize(1000, 600);
    r.show();
    // The report first reads the current month by itself. Its answer must be in before the month
    // is set by hand, so that it cannot mix with the ones tested here.
    QVERIFY(bekleYanitlar());
    // From January back to December of the year before, and the same
    // employee's shifts stay open.
    r.ay_ = QDate(2025, 2, 1);
    // The month is set to February 2025 and moved back by one, so the result does not depend on
    // the day the test runs.
    r.ayDegistir(-1);
    QTRY_VERIFY_WITH_TIMEOUT(r.satirlar() && r.satirlar()->size() == 2, 30000);
    // `satir` is the employee's id, not a row number. The nine labels "hucre0" to "hucre8" are
    // returned from left to right; an empty list means that the row is not shown.
    auto hucreler = [&r](int satir) {
      siradakiler();
      QStringList l;
      auto satirlar = r.findChildren<QWidget *>(QStringLiteral("raporSatiri"));
      QWidget *w = nullptr;
      for (auto *s : satirlar)
        if (s->isVisibleTo(&r) && s->property("calisan").toString() == QString::number(satir)) w = s;
      if (!w) return l;
      for (int i = 0; i < 9; ++i) l << w->findChild<QLabel *>(QStringLiteral("hucre%1").arg(i))->text();
      return l;
    };
    QCOMPARE(hucreler(1),
             QStringLiteral("12|Ayşe|Garson|3|2 sa 15 dk|2 kez · 12 dk|0 sa 30 dk|85,50 ₺ / saat|1.234,50 ₺")
                 .split(QLatin1Char('|')));
    // The fallbacks in one row: a missing "dk" reads as no time worked, zero late arrivals and a
    // null "ekDk" give a dash, and the pay kind "gunluk" is shown as monthly.
    QCOMPARE(
        hucreler(2),
        QStringLiteral("13|Mehmet|Aşçı|0|0 sa 0 dk|-|-|30.000,00 ₺ / ay|1.000,00 ₺").split(QLatin1Char('|')));
    // 1234.5 + 1000 = 2234.5; the earnings given as a string are part of the sum.
    QCOMPARE(r.findChild<QLabel *>(QStringLiteral("toplam"))->text(),
             QStringLiteral("Toplam hakediş: 2.234,50 ₺"));
    for (auto *s : r.findChildren<QWidget *>(QStringLiteral("raporSatiri")))
      if (s->isVisibleTo(&r) && s->property("calisan").toString() == QLatin1String("1")) {
        // A click on a row opens its shifts. The loop ends right after it, because the redraw may
        // replace the rows still in the list.
        QTest::mouseClick(s, Qt::LeftButton);
        break;
      }
    QStringList mesailer;
    for (auto *l : r.findChildren<QLabel *>(QStringLiteral("raporMesaisi")))
      if (l->isVisibleTo(&r)) mesailer << l->property("metin").toString();
    // 1736240700000 is 09:05 UTC on 7 January 2025, and the end of the second shift is an hour
    // later. Without "bitis" a shift counts as still running, and minutes that are missing from
    // the record leave no text.
    QCOMPARE(
        mesailer,
        (QStringList{QStringLiteral("07.01.2025 09:05 – devam ediyor · 1 sa 0 dk · 7 dk geç · ek mesai 3 dk"),
                     QStringLiteral("07.01.2025 09:05 – 10:05 · 1 sa 0 dk")}));
    // One month back from January also changes the year. The opened employee is in this month's
    // answer as well, with no shifts, so his open part shows the label for that.
    r.ayDegistir(-1);
    QTRY_COMPARE_WITH_TIMEOUT(r.findChild<QLabel *>(QStringLiteral("ayAdi"))->text(),
                              QStringLiteral("Aralık 2024"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(r.satirlar() && r.satirlar()->size() == 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(r.findChild<QLabel *>(QStringLiteral("mesaiYok")) &&
                                 r.findChild<QLabel *>(QStringLiteral("mesaiYok"))->isVisibleTo(&r),
                             30000);
    JSON_ESIT(sonArgumanlar("calisan_raporu")["ay"], Json("2024-12"));
  }

  // A failed read of the month is no empty table: its text with "Yeniden
  // dene", which reads the month again.
  void raporOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void raporOkumaHatasi() {
    // Set before the report is built, because its first read has to be the one that fails.
    calisanHataKur(ortam, "calisan_raporu");
    AylikRapor r(QStringLiteral("F1"));
    r.resize(1000, 600);
    r.show();
    OkumaDurumu *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = okumaHatasi(&r)), 30000);
    QVERIFY(!d->metin().isEmpty());
    QVERIFY(d->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!r.satirlar());
    // An empty table would look like a month without pay, so no table stands beside the failure.
    QVERIFY(!r.findChild<QWidget *>(QStringLiteral("raporTablosu")));
    ortam.sifirla();
    QVERIFY((d = okumaHatasi(&r)));
    d->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(r.satirlar().has_value(), 30000);
    QVERIFY(r.findChild<QWidget *>(QStringLiteral("raporTablosu")));
    QVERIFY(!okumaHatasi(&r));
  }

  // Months changed faster than the backend answers: only the last one counts.
  void raporGecCevap() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisan_raporu"},
                                  {"arguman", {{"ay", "2025-01"}}},
                                  {"cevap", j(R"([{"id": 1, "adSoyad": "Ocak", "hakedis": 1}])")}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "calisan_raporu"},
                                  {"arguman", {{"ay", "2025-02"}}},
                                  {"cevap", j(R"([{"id": 2, "adSoyad": "Şubat", "hakedis": 2}])")}});
    AylikRapor r(QStringLiteral("F1"));
    r.show();
    QVERIFY(bekleYanitlar());
    // Starts from February, so that the two steps ask for January and then February again. Each
    // month has its own answer, and the name in it tells which one was kept.
    r.ay_ = QDate(2025, 2, 1);
    // The delay meets one call, the one for January. February's answer therefore comes first and
    // the outdated one 600 ms later, when it must not replace the rows.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 600}, {"adet", 1}});
    r.ayDegistir(-1);  // January, delayed
    r.ayDegistir(1);   // February, at once
    // Both answers have to be in before the check, or it would pass before January had arrived.
    QVERIFY(bekleYanitlar());
    QVERIFY(r.satirlar());
    QCOMPARE(r.satirlar()->size(), 1);
    QCOMPARE((*r.satirlar())[0].adSoyad, QStringLiteral("Şubat"));
  }
};

QTEST_MAIN(TstCalisanlar)
#include "tst_calisanlar.moc"
