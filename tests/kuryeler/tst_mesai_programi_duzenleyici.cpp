// The weekly program editor of one courier against the stand-in: the
// program lives in its real tree and is written through the real "web_yaz",
// whose scenario answers play a backend that cuts a day or refuses it; the
// drafts live in the device's preferences. Dialogs are answered offscreen.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>
#include <ctime>

#include "diyalog.h"
#include "kuryeler/mesai_programi_duzenleyici.h"
#include "ortak/ekip/ekip_ek_mesai.h"
#include "ortak/mesai/mesai_programi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "oturumlu_ortam.h"
#include "veri/mesai_program_taslagi.h"
#include "zemvar/agac.h"

using namespace destek;

namespace {

constexpr qint64 kCarsamba10 = 1773212400000;      // Wednesday 2026-03-11 10:00 Turkey time
constexpr qint64 kPersembeGecesi = 1773271800000;  // Wednesday 2026-03-11 23:30 UTC: Thursday 02:30 in Turkey
// The tree path of the one courier the tests edit. It serves both as the key of tree writes that
// prepare a program and as the key under which a sent program is found in a recorded "web_yaz"
// step.
const QString kYol = QStringLiteral("firmalar/F1/kuryeler/5550001/mesaiProgrami");

Json gunProgrami(const char *bas, const char *bit) { return Json{{"baslangic", bas}, {"bitis", bit}}; }

// The program most tests start from: Monday to Friday 09:00-18:00, the weekend off. An off day is
// stored with the word "izin" in place of both hours, not as a missing day.
Json haftaIciProgrami() {
  Json p = Json::object();
  for (const char *g : {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma"})
    p[g] = gunProgrami("09:00", "18:00");
  for (const char *g : {"Cumartesi", "Pazar"}) p[g] = gunProgrami("izin", "izin");
  return p;
}

// The answers given unless a test replaces one with cevapAyarla. An empty "kurye_mesai_durumu"
// names no first firm, and the firm list holds FX and F9, so a test that makes FX the first firm
// can see it drop out of the offers.
Json duzenleyiciSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kurye_mesai_durumu": {"cevap": {}},
      "sureli_calisma_yaz": {"bos": true},
      "gecici_calisma_uzat": {"bos": true},
      "gecici_calisma_kaldir": {"bos": true},
      "firma_listem": {"cevap": [
        {"durum": "bagli", "kod": "FX", "ad": "Kardeş Büfe"},
        {"durum": "bagli", "kod": "F9", "ad": "Köşe Pide"}
      ]},
      "kurye_ikinci_mesai": {"bos": true}
    }
  })");
  // The same node as kYol, built here rather than in the text above so that it shares
  // haftaIciProgrami() with the tests that write their own variant of it.
  s["agac"]["firmalar"]["F1"]["kuryeler"]["5550001"] = {{"adSoyad", "Ali"},
                                                        {"mesaiProgrami", haftaIciProgrami()}};
  return s;
}

// The first firm of a courier firm's courier, and his night there on Mondays.
void ilkFirmaAyarla(YerelArkaUc &arka) {
  // Both callers run this before editor(), so the answers are in place when the editor starts to
  // ask.
  arka.cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_mesai_durumu", "cevap":
      {"kuryeFirmasi": true, "gorev": {"tur": "firma", "kod": "FX", "ad": "Kardeş Büfe"}}})"));
  // Three shapes of a day: one that runs past midnight into Tuesday, one that is off, and one with
  // a start but no end. The overlap check has to cope with all of them.
  arka.cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_firma_programi", "cevap": {
      "Pazartesi": {"baslangic": "22:00", "bitis": "06:00"},
      "Salı": {"baslangic": "izin", "bitis": "izin"},
      "Çarşamba": {"baslangic": "08:00"}}})"));
}

// A developer's look at what is drawn, when VELNORA_CIZIM_GORUNTU names a folder.
void goruntuKaydet(QWidget *w, const QString &ad) {
  // With the variable unset or empty nothing is written. The folder must already exist:
  // QPixmap::save does not create it, and its result is not looked at, so a failed save fails no
  // test.
  const QString dizin = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU");
  if (!dizin.isEmpty()) w->grab().save(dizin + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

// Gives nullptr for a missing button as well as a missing parent, which lets tests assert that a
// button is absent. Names such as "sec" or "bas" repeat in each day row, so pass the row from
// gunSatiri() for those and the editor for the rest.
QPushButton *dugmesi(QWidget *w, const QString &ad) { return w ? w->findChild<QPushButton *>(ad) : nullptr; }

// Rows are numbered from Monday: 0 is Pazartesi, 1 Salı, 3 Perşembe, 6 Pazar.
QWidget *gunSatiri(MesaiProgramiDuzenleyici *e, int i) {
  return e->findChild<QWidget *>(QStringLiteral("gun_%1").arg(i));
}

// Collects every label of that name at any depth, so comparing with a one-element list also proves
// that the text is drawn exactly once.
QStringList etiketler(QWidget *w, const QString &ad) {
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>(ad)) l << e->text();
  return l;
}

// The time picker: types the time and confirms.
[[nodiscard]] std::unique_ptr<DiyalogBekcisi> saatSecilir(QTime t) {
  // The time is captured by value because the handler runs after this function has returned.
  // Callers keep the returned guard, open the picker and then poll yapildi().
  return diyalogda(QStringLiteral("saatSec"), [t](QDialog *d) {
    d->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(t);
    d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
  });
}

}  // namespace

// Each test, and each data row, gets its own editor and window, but the clock, the TZ variable,
// the saved drafts and the backend answers are shared by the whole process. init() and cleanup()
// reset them, so a test may change them freely and may return early from a failed check.
class TstMesaiProgramiDuzenleyici : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the editor through Qt's parent link. A pointer returned by editor() is valid until
  // cleanup() or the next editor() call.
  std::unique_ptr<QWidget> pencere;

  // Fills in the firm and the courier over whatever the caller passed, and the title only when it
  // is empty. Stored programs, drafts, answers and the clock must be prepared before this call if
  // the editor is to load with them.
  MesaiProgramiDuzenleyici *editor(MesaiProgramiDuzenleyici::Girdi g = {}) {
    pencere = std::make_unique<QWidget>();
    g.firmaKodu = QStringLiteral("F1");
    g.tel = QStringLiteral("5550001");
    if (g.baslik.isEmpty()) g.baslik = QStringLiteral("Sürekli çalışma düzeni oluştur");
    auto *e = new MesaiProgramiDuzenleyici(std::move(g), pencere.get());
    e->setGeometry(0, 0, 900, 1200);
    pencere->resize(900, 1200);
    // The window has to be shown: isVisible() on a field or an error label is false while any
    // ancestor is hidden.
    pencere->show();
    return e;
  }
  // Loaded, with every read answered.
  static bool hazir(MesaiProgramiDuzenleyici *e) {
    // Waits for the program first, then for the other reads. Details such as the first firm are
    // still polled for separately by the tests that need them.
    return bekleKosul([e] { return e->program().has_value(); }) && bekleYanitlar();
  }
  static bool taslakVar() {
    // Reads the saved preferences instead of asking the editor, so it proves that a draft was
    // really stored or deleted and not just that the editor thinks so.
    return taslakGunleri(ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1")),
                         QStringLiteral("5550001"))
        .has_value();
  }

 private Q_SLOTS:
  void initTestCase() {
    // Sign-in and the scenario are set up once for the class; hazirla() and bitir() then bracket
    // each test.
    ortam.kur(duzenleyiciSenaryosu(), QStringLiteral("sahip@t.test"));
    bekle(ProgramTaslagi::baslat());
  }
  void init() {
    ortam.hazirla();
    // Empties the drafts of the firm. Some tests end with one on purpose, reddedilenYazma for
    // example, and it would otherwise open in the next editor in place of the stored program.
    bekle(ProgramTaslagi::yaz(QStringLiteral("firmalar"), QStringLiteral("F1"), {}));
    // Fixes "today" at 11 March 2026, on which the literal dates in the tests depend: 8 March is
    // past, 20 March is still to come. It has to be set before an editor is built.
    MesaiProgramiDuzenleyici::saatAyarla([] { return kCarsamba10; });
  }
  void cleanup() {
    // The editor goes first, so that it is not alive when the clock is reset and the environment
    // is closed.
    pencere.reset();
    qunsetenv("TZ");
    // The C library keeps the zone it has read, so changing TZ takes effect reliably only after
    // tzset(). Done here and not in sureliGonder(), because a failed check there returns before
    // its last line.
    tzset();
    MesaiProgramiDuzenleyici::saatAyarla({});
    ortam.bitir();
  }

  // Which check stops a send first; nothing goes to the backend.
  void gonderimDenetimleri_data() {
    QTest::addColumn<bool>("sureli");
    QTest::addColumn<QStringList>("gunler");
    QTest::addColumn<int>("bas");  // days from today
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("mesaj");
    // The early rows break more than one rule, which pins the order of the checks: days before
    // dates, then the start before the end. Here the start is 10 March and the end 8 March, yet
    // only the missing day is named.
    QTest::newRow("gün yok, tarihler de yanlış")
        << true << QStringList() << -1 << -3 << QStringLiteral("En az bir gün seçin.");
    QTest::newRow("başlangıç dün, bitiş de önce") << true << QStringList{QStringLiteral("Salı")} << -1 << -3
                                                  << QStringLiteral("Başlangıç bugünden önce olamaz.");
    // 13 March to 12 March: both lie after today, so only the order of the two dates is wrong.
    QTest::newRow("bitiş başlangıçtan önce") << true << QStringList{QStringLiteral("Salı")} << 2 << 1
                                             << QStringLiteral("Bitiş, başlangıçtan önce olamaz.");
    // The two offsets are not used in weekly mode; they only fill the columns.
    QTest::newRow("haftalık, bütün günler izinli")
        << false << QStringList() << 0 << 0
        << QStringLiteral("En az bir gün için çalışma saati girin (bütün günler izinli).");
  }
  void gonderimDenetimleri() {
    QFETCH(bool, sureli);
    QFETCH(QStringList, gunler);
    QFETCH(int, bas);
    QFETCH(int, bit);
    QFETCH(QString, mesaj);
    MesaiProgramiDuzenleyici::Girdi g;
    g.sureli = sureli;
    auto *e = editor(g);
    QVERIFY(hazir(e));
    QCOMPARE(e->mod(), sureli ? QStringLiteral("sureli") : QStringLiteral("haftalik"));
    if (sureli) {
      for (const QString &gun : gunler)
        dugmesi(gunSatiri(e, int(mesai::gunAdlari().indexOf(gun))), QStringLiteral("sec"))->click();
      // The offsets are counted in Turkey's days from the fixed clock: -1 gives 2026-03-10, 2
      // gives 2026-03-13.
      e->basAyarla(mesai::turkiyeGunuAn(kCarsamba10, bas));
      e->bitAyarla(mesai::turkiyeGunuAn(kCarsamba10, bit));
    } else {
      for (int i = 0; i < 7; ++i) {
        auto *c = gunSatiri(e, i)->findChild<QCheckBox *>(QStringLiteral("izin"));
        // A click toggles, and the weekend is already off. Clicking it blindly would turn Saturday
        // and Sunday into working days, and the program would pass the check.
        if (!c->isChecked()) c->click();
      }
    }
    // Drops the requests made while loading, so the checks below see only what the send caused.
    ortam.arka().istekleriTemizle();
    dugmesi(e, QStringLiteral("gonder"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(e->mesaj(), mesaj, 60000);
    QCOMPARE(etiketler(e, QStringLiteral("mesaj")), QStringList{mesaj});
    // Without this wait a request sent late would be missed, and the two emptiness checks would
    // pass for the wrong reason.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("sureli_calisma_yaz")).empty());
    QVERIFY(ortam.cagrilar(QStringLiteral("web_yaz")).empty());
    // The draft holds what was edited, and only an edit makes one.
    QCOMPARE(taslakVar(), !sureli || !gunler.isEmpty());
  }

  // The road of a new user: a changed Tuesday is sent, the backend keeps only
  // its afternoon, and the editor says so.
  void haftalikGonderKirpilanGun() {
    auto *e = editor();
    QVERIFY(hazir(e));
    QCOMPARE(dugmesi(e, QStringLiteral("gonder"))->text(), QStringLiteral("Kuryeye bildir"));
    QVERIFY(!dugmesi(e, QStringLiteral("ekMesai")));
    Json kirpilmis = haftaIciProgrami();
    // The cut day as the backend stores it: the hours kept, and beside them what was asked for and
    // whom it clashed with. The firm's name is empty, so the texts below must fall back to its
    // code, FX.
    kirpilmis["Salı"] = {{"baslangic", "12:00"},
                         {"bitis", "18:00"},
                         {"cakisma", {{"firmaAdi", ""}, {"firmaKodu", "FX"}, {"istenen", "07:00-18:00"}}}};
    Json adim = Json::object();
    adim[json::ss(kYol)] = kirpilmis;
    // The call itself answers with nothing; the cut program is put into the tree afterwards. The
    // editor can therefore learn of the cut only from the stored program, not from the reply.
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "web_yaz"}, {"bos", true}, {"sonra", {{"agac_yaz", Json::array({adim})}}}});
    {
      const auto secim = saatSecilir(QTime(7, 0));
      dugmesi(gunSatiri(e, 1), QStringLiteral("bas"))->click();
      QTRY_VERIFY_WITH_TIMEOUT(secim->yapildi(), 60000);
    }
    // The picker being answered does not yet mean that the program has taken the time, so the
    // value is polled.
    QTRY_COMPARE_WITH_TIMEOUT(e->program()->value(QStringLiteral("Salı")).baslangic, QStringLiteral("07:00"),
                              60000);
    QVERIFY(e->gonderilmemis());
    QVERIFY(taslakVar());
    QVERIFY(e->findChild<QLabel *>(QStringLiteral("taslakNotu")));
    // Taken before the send, because the counter is shared by the whole process and only its
    // change means anything.
    const int kayit = mesai_programi::programKaydedildi().deger();
    QStringList satirlar;
    QString baslik;
    // The handler only copies texts, and does so before it closes the dialog. The comparisons stay
    // outside: a failed QCOMPARE returns from the function it stands in, which here would be just
    // the lambda.
    const auto uyari = diyalogda(QStringLiteral("uyari"), [&](QDialog *d) {
      baslik = d->findChild<QLabel *>(QStringLiteral("uyariBasligi"))->text();
      satirlar = etiketler(d, QStringLiteral("uyariSatiri"));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    dugmesi(e, QStringLiteral("gonder"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(uyari->yapildi(), 60000);
    QCOMPARE(baslik, QStringLiteral("Mesailer çakışıyor"));
    QCOMPARE(satirlar,
             (QStringList{
                 QStringLiteral("Salı: 07:00-18:00 istendi, FX mesaisiyle çakıştı; 12:00-18:00 olarak "
                                "kaydedildi."),
                 QStringLiteral("Kuryeye \"yöneticinizi uyarın, mesailer çakışıyor\" bildirimi gitti.")}));
    // What was sent is the edited program, all seven days.
    const Json yazilan =
        ortam.cagrilar(QStringLiteral("web_yaz")).back()["govde"]["adimlar"][0][json::ss(kYol)];
    // The sent Tuesday still starts at 07:00 although 12:00 was kept: the cut is the backend's
    // doing, not the editor's.
    QCOMPARE(yazilan["Salı"], gunProgrami("07:00", "18:00"));
    QCOMPARE(yazilan["Pazar"], gunProgrami("izin", "izin"));
    QCOMPARE(yazilan.size(), size_t(7));
    // A cut day still counts as a successful save: the success text appears, the draft goes and
    // the saved counter rises by one.
    QCOMPARE(e->mesaj(), QStringLiteral("Mesai programı kuryeye bildirildi."));
    QVERIFY(!e->gonderilmemis());
    QVERIFY(!taslakVar());
    QCOMPARE(mesai_programi::programKaydedildi().deger(), kayit + 1);
    // After the send the editor shows what was stored, not what was typed.
    QCOMPARE(e->program()->value(QStringLiteral("Salı")).baslangic, QStringLiteral("12:00"));
    QCOMPARE(etiketler(gunSatiri(e, 1), QStringLiteral("cakisma")),
             QStringList{QStringLiteral("07:00-18:00 istendi; FX mesaisiyle çakıştığı için kırpıldı")});
    QVERIFY(!e->findChild<QLabel *>(QStringLiteral("taslakNotu")));
    goruntuKaydet(e, QStringLiteral("mesai_programi_haftalik"));
  }

  // A refused write: its text in the dialog or in the message line; the
  // draft stays, so nothing typed is lost.
  void reddedilenYazma_data() {
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("diyalog");
    QTest::addColumn<QString>("mesaj");
    // Only this code opens the dialog. The code with its colon is removed and the spaces around
    // the rest are trimmed; the message line stays empty so the text is not shown twice.
    QTest::newRow("mesai çakışması") << QStringLiteral(
                                            "MESAI_CAKISMASI:  Pazartesi Kardeş Büfe ile çakışıyor  ")
                                     << QStringLiteral("Pazartesi Kardeş Büfe ile çakışıyor") << QString();
    // Any other code in this table goes to the message line, again without its prefix, and opens
    // no dialog.
    QTest::newRow("kodlu hata") << QStringLiteral("PROGRAM_YAZ: Kayıt reddedildi") << QString()
                                << QStringLiteral("Kayıt reddedildi");
  }
  void reddedilenYazma() {
    QFETCH(QString, hata);
    QFETCH(QString, diyalog);
    QFETCH(QString, mesaj);
    auto *e = editor();
    QVERIFY(hazir(e));
    // An edit is needed first: without one there would be no draft whose survival could be
    // checked.
    e->izinAyarla(QStringLiteral("Pazartesi"), true);
    QVERIFY(taslakVar());
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "web_yaz"}, {"hata", {{"message", json::ss(hata)}}}});
    // The guard below only tells that a dialog was answered. The spy's count is what shows that
    // none was opened in the row that expects the message line.
    QSignalSpy uyarilar(e, &MesaiProgramiDuzenleyici::uyariAcildi);
    QStringList satirlar;
    const auto uyari = diyalogda(QStringLiteral("uyari"), [&](QDialog *d) {
      satirlar = etiketler(d, QStringLiteral("uyariSatiri"));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const int kayit = mesai_programi::programKaydedildi().deger();
    // Awaits the send itself instead of clicking the button. It is over only once any warning has
    // been dealt with, so the results can be compared directly, without polling.
    bekle(e->gonder());
    QVERIFY(!e->mesgul());
    QCOMPARE(e->mesaj(), mesaj);
    if (diyalog.isEmpty()) {
      QCOMPARE(uyarilar.count(), 0);
    } else {
      QVERIFY(uyari->yapildi());
      QCOMPARE(satirlar, QStringList{diyalog});
    }
    QVERIFY(e->gonderilmemis());
    QVERIFY(taslakVar());
    // The counter must stay put on a refusal, since nothing was saved that its listeners would
    // have to read again.
    QCOMPARE(mesai_programi::programKaydedildi().deger(), kayit);
    // Together with mesgul() being false, this shows that the user can try again after a refusal.
    QVERIFY(dugmesi(e, QStringLiteral("gonder"))->isEnabled());
  }

  // A draft opens with its hours; "İzin" drops the day from it; "Taslağı sil"
  // brings the stored program back.
  void taslakYolu() {
    TaslakGunleri gunler;
    // Only two days, both with hours that differ from the stored 09:00-18:00, so it is clear which
    // source each value comes from.
    gunler.insert(QStringLiteral("Pazartesi"), {QStringLiteral("07:30"), QStringLiteral("15:00")});
    gunler.insert(QStringLiteral("Salı"), {QStringLiteral("10:00"), QStringLiteral("20:00")});
    bekle(ProgramTaslagi::kuryeYaz(QStringLiteral("firmalar"), QStringLiteral("F1"),
                                   QStringLiteral("5550001"), gunler));
    auto *e = editor();
    QVERIFY(hazir(e));
    QVERIFY(e->gonderilmemis());
    QCOMPARE(e->program()->value(QStringLiteral("Pazartesi")).baslangic, QStringLiteral("07:30"));
    // Days missing from a draft are off, though the stored program works them.
    QVERIFY(e->program()->value(QStringLiteral("Çarşamba")).izin);
    QVERIFY(e->findChild<QLabel *>(QStringLiteral("taslakNotu")));
    // Row 1 is Salı, one of the two days in the draft.
    gunSatiri(e, 1)->findChild<QCheckBox *>(QStringLiteral("izin"))->click();
    const auto taslak = taslakGunleri(ProgramTaslagi::oku(QStringLiteral("firmalar"), QStringLiteral("F1")),
                                      QStringLiteral("5550001"));
    QVERIFY(taslak);
    QCOMPARE(taslak->keys(), QStringList{QStringLiteral("Pazartesi")});
    const MesaiGunu sali = e->program()->value(QStringLiteral("Salı"));
    QVERIFY(sali.izin);
    // Both hours are checked in one string. The day is off but still carries hours, and they are
    // 09:00-18:00, not the 10:00-20:00 of the draft.
    QCOMPARE(sali.baslangic + sali.bitis, QStringLiteral("09:0018:00"));
    dugmesi(e, QStringLiteral("taslakSil"))->click();
    // The stored program returns asynchronously. Çarşamba is the telling day: it was off under the
    // draft and works from 09:00 in the stored program, so all parts are awaited in one condition.
    QTRY_VERIFY_WITH_TIMEOUT(
        !e->gonderilmemis() &&
            e->program()->value(QStringLiteral("Çarşamba")).baslangic == QStringLiteral("09:00") &&
            !e->program()->value(QStringLiteral("Çarşamba")).izin,
        60000);
    QVERIFY(!taslakVar());
    QVERIFY(!e->findChild<QLabel *>(QStringLiteral("taslakNotu")));
  }

  // Time-limited work: the days chosen, the first day through the calendar,
  // the pay terms typed; a UTC computer late in the evening still counts
  // Turkey's day.
  void sureliGonder_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("İstanbul") << QByteArray("Europe/Istanbul");
  }
  void sureliGonder() {
    QFETCH(QByteArray, tz);
    // Set before the editor is built. At the fixed moment a UTC computer has 11 March and an
    // Istanbul one 12 March, and both rows must give the same result.
    qputenv("TZ", tz);
    tzset();
    MesaiProgramiDuzenleyici::saatAyarla([] { return kPersembeGecesi; });
    MesaiProgramiDuzenleyici::Girdi g;
    g.sureli = true;
    // One day long, so the end date equals the start date.
    g.gunSayisi = 1;
    auto *e = editor(g);
    QVERIFY(hazir(e));
    QCOMPARE(e->bas(), QStringLiteral("2026-03-12"));
    QCOMPARE(e->bit(), QStringLiteral("2026-03-12"));
    // Thursday is chosen before Tuesday on purpose: an order taken from the week would differ from
    // the order of choosing.
    dugmesi(gunSatiri(e, 3), QStringLiteral("sec"))->click();  // Perşembe
    dugmesi(gunSatiri(e, 1), QStringLiteral("sec"))->click();  // Salı
    QCOMPARE(e->seciliGunler(), (QStringList{QStringLiteral("Perşembe"), QStringLiteral("Salı")}));
    QCOMPARE(dugmesi(gunSatiri(e, 3), QStringLiteral("sec"))->text(), QStringLiteral("Seçili"));
    // The computer's Wednesday is yesterday in Turkey.
    {
      const auto secim = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
        // The calendar accepts yesterday; it is the send that refuses it.
        d->findChild<QCalendarWidget *>(QStringLiteral("takvim"))->setSelectedDate(QDate(2026, 3, 11));
        d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
      });
      dugmesi(e, QStringLiteral("basTarihi"))->click();
      QTRY_VERIFY_WITH_TIMEOUT(secim->yapildi(), 60000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(e->bas(), QStringLiteral("2026-03-11"), 60000);
    QCOMPARE(dugmesi(e, QStringLiteral("basTarihi"))->text(), QStringLiteral("11.03"));
    bekle(e->gonder());
    QCOMPARE(e->mesaj(), QStringLiteral("Başlangıç bugünden önce olamaz."));
    e->basAyarla(QStringLiteral("2026-03-12"));
    e->bitAyarla(QStringLiteral("2026-03-20"));
    e->findChild<QRadioButton *>(QStringLiteral("hakedis_saatlikPaketKm"))->click();
    // Typed with a decimal comma, sent as the number 150.5. The package amount is left untouched
    // and goes out as 0.
    e->tutarAlani(QStringLiteral("saatlik"))->setText(QStringLiteral("150,5"));
    e->findChild<QCheckBox *>(QStringLiteral("iptalDahil"))->click();
    // Clears the record after the refused attempt, so the single call counted below belongs to the
    // valid send.
    ortam.arka().istekleriTemizle();
    bekle(e->gonder());
    QCOMPARE(e->mesaj(), QStringLiteral("Süreli çalışma kuryeye bildirildi."));
    const Json c = ortam.cagrilar(QStringLiteral("sureli_calisma_yaz"));
    QCOMPARE(c.size(), size_t(1));
    const Json &a = c[0]["govde"];
    QCOMPARE(a["bas_gun"], Json("2026-03-12"));
    QCOMPARE(a["bit_gun"], Json("2026-03-20"));
    // In the order they were chosen, with the shown hours.
    QCOMPARE(
        a["program"].dump(),
        Json({{"Perşembe", gunProgrami("09:00", "18:00")}, {"Salı", gunProgrami("09:00", "18:00")}}).dump());
    QCOMPARE(a["hakedis"], j(R"({"tur": "saatlikPaketKm", "saatlikUcret": 150.5, "paketBasiUcret": 0.0,
                                 "iptalDahil": true})"));
    // The editor holds the new time-limited work right after the send, and the draft made by
    // choosing the days is gone.
    QVERIFY(e->sureliIs());
    QCOMPARE(e->sureliIs()->bas, QStringLiteral("2026-03-12"));
    QVERIFY(!taslakVar());
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("sureliEtiketi"))->text(),
             QStringLiteral("Süreli 12.03–20.03"));
    goruntuKaydet(e, QStringLiteral("mesai_programi_sureli"));
  }

  // A pay amount of the chosen kind that is no amount: named under its field
  // as it is typed, kept, and the time-limited work is not sent; mended, it
  // goes as the number typed.
  void sureliHakedisTutari_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("yanlis");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("dogru");
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<double>("gonderilen");
    const QString tutar = QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    QTest::newRow("günlük ücret yazıyla") << "gunluk"
                                          << "gunluk"
                                          << "on iki" << tutar << "1200"
                                          << "gunlukUcret" << 1200.0;
    QTest::newRow("saatlik iki virgül") << "saatlikPaketKm"
                                        << "saatlik"
                                        << "1,2,3" << tutar << "150,5"
                                        << "saatlikUcret" << 150.5;
    // This row and the next end in the same key, "paketBasiUcret", but type into different fields:
    // each kind of pay has its own package field, and only that of the chosen kind is sent.
    QTest::newRow("paket başı sınır üstü") << "sadecePaketBasi"
                                           << "paketSadece"
                                           << "99999999999"
                                           << "En fazla 10.000.000 TL olabilir."
                                           << "45"
                                           << "paketBasiUcret" << 45.0;
    QTest::newRow("paket başı eksi") << "saatlikPaketKm"
                                     << "paketSaatlik"
                                     << "-5"
                                     << "Eksi olamaz."
                                     << "5"
                                     << "paketBasiUcret" << 5.0;
  }
  void sureliHakedisTutari() {
    QFETCH(QString, tur);
    QFETCH(QString, alan);
    QFETCH(QString, yanlis);
    QFETCH(QString, mesaj);
    QFETCH(QString, dogru);
    QFETCH(QString, anahtar);
    QFETCH(double, gonderilen);
    MesaiProgramiDuzenleyici::Girdi g;
    g.sureli = true;
    g.gunSayisi = 1;
    auto *e = editor(g);
    QVERIFY(hazir(e));
    // A day must be chosen, or the send would stop at the missing day and the amount would not be
    // what holds it back.
    dugmesi(gunSatiri(e, 2), QStringLiteral("sec"))->click();  // Çarşamba, today
    e->findChild<QRadioButton *>(QStringLiteral("hakedis_") + tur)->click();
    QLineEdit *t = e->tutarAlani(alan);
    QVERIFY(t);
    QTRY_VERIFY(t->isVisible());
    t->setFocus();
    // Typed key by key, not with setText, because the message has to appear while the user is
    // typing, before any send.
    QTest::keyClicks(t, yanlis);
    QCOMPARE(AlanDenetimi::mesaj(t), mesaj);
    ortam.arka().istekleriTemizle();
    bekle(e->gonder());
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("sureli_calisma_yaz")).empty());
    // The refused send must leave the same field object in place. If the form were rebuilt, the
    // typed text would be lost and t would no longer point at the shown field.
    QCOMPARE(e->tutarAlani(alan), t);
    QCOMPARE(t->text(), yanlis);
    QVERIFY(t->isVisible());
    QCOMPARE(AlanDenetimi::mesaj(t), mesaj);
    QLabel *l = AlanDenetimi::hataEtiketi(t);
    QVERIFY(l && l->isVisible());
    // The label's top edge may not lie above the field's bottom edge. Both points are mapped to
    // the editor, since positions of widgets with different parents cannot be compared directly.
    QVERIFY(l->mapTo(e, QPoint(0, 0)).y() >= t->mapTo(e, QPoint(0, t->height())).y());
    // The error is named at the field only, not repeated in the message line.
    QCOMPARE(e->mesaj(), QString());

    t->selectAll();
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClicks(t, dogru);
    QCOMPARE(AlanDenetimi::mesaj(t), QString());
    bekle(e->gonder());
    QCOMPARE(e->mesaj(), QStringLiteral("Süreli çalışma kuryeye bildirildi."));
    const Json c = ortam.cagrilar(QStringLiteral("sureli_calisma_yaz"));
    QCOMPARE(c.size(), size_t(1));
    const Json &h = c[0]["govde"]["hakedis"];
    QCOMPARE(h["tur"], Json(json::ss(tur)));
    QCOMPARE(json::gercek(h[json::ss(anahtar)]), gonderilen);
  }

  void sayi_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("sayi");
    // Spaces around the text are ignored, and both comma and dot serve as the decimal mark.
    // Whatever is not a finite number gives 0, with no sign of an error.
    QTest::newRow("boş") << QStringLiteral("  ") << 0.0;
    QTest::newRow("virgül") << QStringLiteral(" 12,5 ") << 12.5;
    QTest::newRow("nokta") << QStringLiteral("7.25") << 7.25;
    QTest::newRow("yazı") << QStringLiteral("on iki") << 0.0;
    QTest::newRow("iki virgül") << QStringLiteral("1,2,3") << 0.0;
    // Read as numbers by the parser, but no amount a pay term can carry.
    QTest::newRow("nan") << QStringLiteral("nan") << 0.0;
    QTest::newRow("sonsuz") << QStringLiteral("inf") << 0.0;
  }
  void sayi() {
    QFETCH(QString, metin);
    QFETCH(double, sayi);
    // Because a mistyped amount comes back as a plain 0, this function cannot stop a wrong send;
    // the field check tried in sureliHakedisTutari() does that.
    QCOMPARE(MesaiProgramiDuzenleyici::_sayi(metin), sayi);
  }

  // Stored time-limited work that ran out: the box, extending and removing.
  void suresiDolan() {
    Json p = haftaIciProgrami();
    // The time-limited work sits beside the day names in the same object. Its last day, 8 March,
    // lies before the fixed 11 March, so it has run out.
    p["gecici"] = {{"bas", "2026-03-01"},
                   {"bit", "2026-03-08"},
                   {"hakedis", {{"tur", "sadecePaketBasi"}, {"paketBasiUcret", 40}, {"iptalDahil", true}}}};
    Json adim = Json::object();
    adim[json::ss(kYol)] = p;
    // Written to the tree before the editor is built, so that it loads as stored data.
    bekle(Agac::yaz(adim));
    auto *e = editor();
    QVERIFY(hazir(e));
    QTRY_VERIFY_WITH_TIMEOUT(e->sureliIs().has_value(), 60000);
    // Past work leaves the mode the host asked for.
    QCOMPARE(e->mod(), QStringLiteral("haftalik"));
    QVERIFY(e->findChild<QWidget *>(QStringLiteral("sureDolduKutusu")));
    QVERIFY(dugmesi(e, QStringLiteral("kaldirKutuda")));
    QVERIFY(dugmesi(e, QStringLiteral("kaldir")));
    dugmesi(e, QStringLiteral("uzat"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(e->mesaj(), QStringLiteral("Bir gün uzatıldı."), 60000);
    // One press asks for one more day, and the backend is given the number of days, not a new end
    // date.
    QCOMPARE(ortam.cagrilar(QStringLiteral("gecici_calisma_uzat"))[0]["govde"],
             j(R"({"f": "F1", "t": "5550001", "gun": 1})"));
    // The last day is still past until the editor loads again.
    QVERIFY(e->findChild<QWidget *>(QStringLiteral("sureDolduKutusu")));
    dugmesi(e, QStringLiteral("kaldir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(e->mesaj(), QStringLiteral("Süreli çalışma kaldırıldı."), 60000);
    // Unlike extending, removing takes effect in the editor at once: the work and its box are gone
    // without a new load.
    QVERIFY(!e->sureliIs());
    QVERIFY(!e->findChild<QWidget *>(QStringLiteral("sureDolduKutusu")));
    QCOMPARE(ortam.cagrilar(QStringLiteral("gecici_calisma_kaldir")).size(), size_t(1));
  }

  // Running time-limited work opens in its mode with its days and pay terms.
  void suren() {
    Json p = haftaIciProgrami();
    // 10 to 20 March contains the fixed 11 March, so the work is running and the editor changes to
    // time-limited mode although Girdi did not ask for it.
    p["gecici"] = {{"bas", "2026-03-10"},
                   {"bit", "2026-03-20"},
                   {"hakedis", {{"tur", "sadecePaketBasi"}, {"paketBasiUcret", 40}, {"iptalDahil", true}}}};
    Json adim = Json::object();
    adim[json::ss(kYol)] = p;
    bekle(Agac::yaz(adim));
    auto *e = editor();
    QVERIFY(hazir(e));
    QTRY_COMPARE_WITH_TIMEOUT(e->mod(), QStringLiteral("sureli"), 60000);
    QCOMPARE(e->bas(), QStringLiteral("2026-03-10"));
    // The stored work names no days of its own, and all seven come up selected, the weekend
    // included.
    QCOMPARE(e->seciliGunler().size(), 7);
    QCOMPARE(e->hakedisTuru(), QStringLiteral("sadecePaketBasi"));
    QCOMPARE(e->tutarAlani(QStringLiteral("paketSadece"))->text(), QStringLiteral("40"));
    QVERIFY(e->iptalDahil());
    QVERIFY(!e->findChild<QWidget *>(QStringLiteral("sureDolduKutusu")));
  }

  // The second shift against the first firm's night 22:00–06:00 on Mondays.
  void ekMesaiCakismasi_data() {
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<bool>("izin");
    QTest::addColumn<bool>("cakisir");
    // 23:00-01:00 lies wholly inside the night 22:00-06:00 and itself crosses midnight, so
    // comparing the clock times as plain numbers would not do.
    QTest::newRow("gece yarısını aşan")
        << QStringLiteral("23:00") << QStringLiteral("01:00") << false << true;
    // Shares only the hour from 22:00 to 23:00.
    QTest::newRow("akşam, geceye değen")
        << QStringLiteral("18:00") << QStringLiteral("23:00") << false << true;
    // Ending at the very minute the other shift begins is no overlap.
    QTest::newRow("22:00'de biten") << QStringLiteral("18:00") << QStringLiteral("22:00") << false << false;
    QTest::newRow("gündüz") << QStringLiteral("10:00") << QStringLiteral("18:00") << false << false;
    // The same hours as in the first row, but an off day is left out of the comparison.
    QTest::newRow("izinli gün") << QStringLiteral("23:00") << QStringLiteral("01:00") << true << false;
  }
  void ekMesaiCakismasi() {
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(bool, izin);
    QFETCH(bool, cakisir);
    ilkFirmaAyarla(ortam.arka());
    MesaiProgramiDuzenleyici::Girdi g;
    // A handler that does nothing is enough: this test reads the label of "gonder" but presses
    // only "ekMesai".
    g.programGonder = [](mesai::HaftalikProgram) -> QCoro::Task<> { co_return; };
    auto *e = editor(g);
    QVERIFY(hazir(e));
    // The first firm can arrive after the program, and without it there would be nothing to
    // compare the hours with.
    QTRY_VERIFY_WITH_TIMEOUT(e->ilkFirma().has_value(), 60000);
    QCOMPARE(dugmesi(e, QStringLiteral("gonder"))->text(),
             QStringLiteral("Kardeş Büfe firmasından talep et"));
    mesai::HaftalikProgram p = *e->program();
    p[QStringLiteral("Pazartesi")] = MesaiGunu{bas, bit, izin, std::nullopt};
    // Puts the whole program in at once, sparing the test two time pickers for each row.
    e->_degistir(p);
    QString serit;
    const auto pencereAcilir = diyalogda(QStringLiteral("EkMesaiPenceresi"), [&](QDialog *d) {
      serit = d->findChild<QLabel *>(QStringLiteral("serit"))->text();
      d->reject();
    });
    dugmesi(e, QStringLiteral("ekMesai"))->click();
    if (cakisir) {
      QCOMPARE(e->mesaj(), QStringLiteral("İlk firmadaki mesaiyle çakışıyor: Pazartesi (orada 22:00–06:00). "
                                          "Saatleri değiştirin."));
      // Lets queued work run before claiming that no window opened; one that was merely late would
      // otherwise go unnoticed.
      QVERIFY(bekleSiradakiler());
      QVERIFY(!pencereAcilir->yapildi());
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(pencereAcilir->yapildi(), 60000);
      QVERIFY(serit.startsWith(QStringLiteral("Düzenli: her hafta · ")));
      QVERIFY(e->mesaj().isEmpty());
      // Tuesday is off at the first firm, Wednesday has no end there: no overlap.
      QVERIFY(serit.contains(QStringLiteral("Sal 09:00–18:00, Çar 09:00–18:00")));
    }
  }

  // A second shift placed on the package listings, from the courier's page
  // as a new user would: the button, the window, the choice, the send.
  void ekMesaiPaketIlanlarina() {
    ilkFirmaAyarla(ortam.arka());
    // This read fails on purpose: the window must still offer its firms and the listings.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kurye_firmasi_durumu"}, {"hata", {{"message", "x"}}}});
    MesaiProgramiDuzenleyici::Girdi g;
    g.programGonder = [](mesai::HaftalikProgram) -> QCoro::Task<> { co_return; };
    auto *e = editor(g);
    QVERIFY(hazir(e));
    QTRY_VERIFY_WITH_TIMEOUT(dugmesi(e, QStringLiteral("ekMesai")), 60000);
    // Gives the program one off day, whose form in the sent data is checked at the end.
    e->izinAyarla(QStringLiteral("Pazartesi"), true);
    // The handler only remembers the window and leaves it open for the steps below. The QPointer
    // turns null if the window is destroyed, so the waits do not touch a dead object.
    QPointer<EkMesaiPenceresi> w;
    const auto acilir = diyalogda(QStringLiteral("EkMesaiPenceresi"),
                                  [&](QDialog *d) { w = qobject_cast<EkMesaiPenceresi *>(d); });
    dugmesi(e, QStringLiteral("ekMesai"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(acilir->yapildi() && w, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(w->firmalar().has_value() && !w->havuzlar().isEmpty(), 60000);
    // The first firm is not offered again.
    QCOMPARE(w->firmalar()->size(), 1);
    QCOMPARE(w->havuzlar().size(), 1);
    QCOMPARE(dugmesi(w, QStringLiteral("gonder"))->text(), QStringLiteral("Firma ya da havuz seçin"));
    QVERIFY(!dugmesi(w, QStringLiteral("gonder"))->isEnabled());
    // The button's object name is also the value secim() reports; in the request the same choice
    // is written "havuz:ILAN".
    dugmesi(w, QStringLiteral("h:ILAN"))->click();
    QCOMPARE(dugmesi(w, QStringLiteral("gonder"))->text(), QStringLiteral("Paket ilanları ekle"));
    dugmesi(w, QStringLiteral("gonder"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!w->mesaj().isEmpty(), 60000);
    QVERIFY(w->mesaj().startsWith(QStringLiteral("Paket ilanları eklendi; ")));
    const Json c = ortam.cagrilar(QStringLiteral("kurye_ikinci_mesai"));
    QCOMPARE(c.size(), size_t(1));
    const Json &a = c[0]["govde"];
    QCOMPARE(a["h"], Json("havuz:ILAN"));
    QCOMPARE(a["f"], Json("F1"));
    QCOMPARE(a["t"], Json("5550001"));
    QCOMPARE(a["tur"], Json("mesaiProgrami"));
    // Here an off day keeps its hours and carries a separate flag, unlike the "web_yaz" form,
    // which writes "izin" in place of both hours.
    QCOMPARE(a["veri"]["program"]["Pazartesi"],
             j(R"({"baslangic": "09:00", "bitis": "18:00", "izin": true})"));
    QCOMPARE(a["veri"]["program"]["Salı"], j(R"({"baslangic": "09:00", "bitis": "18:00", "izin": false})"));
    QCOMPARE(w->secim(), QStringLiteral("h:ILAN"));
    // The window stays open after a successful send, with its choice and message, so the test
    // closes it itself.
    w->reject();
  }
};

QTEST_MAIN(TstMesaiProgramiDuzenleyici)
#include "tst_mesai_programi_duzenleyici.moc"
