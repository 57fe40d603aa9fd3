// The managers card against the stand-in: the chooser's entries, the profile
// of the last choice only, the code text, the code obligation and the weekly
// plan saved through "mudur_ayarla", and the candidates box with its
// assignment.
#include <time.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ekip/mudurler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/stok/stok_ogeleri.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// The C library keeps the zone it has read, so tzset must follow the change of TZ. The setting
// holds for the whole process, which is why cleanup puts UTC back.
void mudurSaatDilimi(const QByteArray &tz) {
  qputenv("TZ", tz);
  tzset();
}

// Ids 11 and 12 have profiles, picked by the id in the request: one filled in with some broken
// parts, one invited and nearly empty. "mudur_ayarla" gives the same answer whatever is sent, with
// id 11, the obligation off and no plan, so a test can tell what the card takes from the answer
// and what it keeps of its own.
Json mudurSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_kullanicilarim": {"cevap": {"liste": [
        {"id": 11, "ad": "Ayşe Kaya", "durum": "aktif"},
        {"id": 12, "ad": "Mehmet Demir", "durum": "davet"},
        {"id": 13, "ad": "Merkez Hesabı", "durum": "aktif", "merkezHesabi": true},
        {"id": 14, "ad": "Zeynep Ak", "durum": "askida"},
        "bozuk"]}},
      "mudur_profili": [
        {"arguman": {"id": 11}, "cevap": {"id": 11, "ad": "Ayşe", "eposta": "ayse@t.test", "durum": "aktif",
          "kabul": 1741338300000, "kodZorunlu": true, "gunKodu": "482913",
          "sonVardiyalar": [{"baslangic": 1741338300000, "bitis": 1741366800000, "cihaz": "Kasa 1"}, 7,
                            {"baslangic": 1741424700000, "bitis": null}],
          "vardiya": {"pzt": {"bas": "08:30"}, "xyz": {"bas": "10:00", "bit": "11:00"}, "sal": "bozuk"},
          "hesap": {"adSoyad": "Ayşe Kaya", "eposta": "", "telefon": null}}},
        {"arguman": {"id": 12}, "cevap": {"id": 12, "ad": "Mehmet Demir", "durum": "davet", "kodZorunlu": true,
          "gunKodu": null, "hesap": "bozuk"}}
      ],
      "mudur_ayarla": {"cevap": {"id": 11, "ad": "Ayşe", "durum": "aktif", "kodZorunlu": false,
        "gunKodu": "482913"}},
      "mudur_adaylari": {"cevap": [
        {"ad": "Ali Veli", "tur": "Garson", "mudur": "yok", "hesap": true, "tel": 5321112233},
        {"ad": "Can", "tur": null, "mudur": "aktif", "hesap": true, "tel": "1"},
        {"ad": "Ece", "tur": "Aşçı", "mudur": "davet", "hesap": true, "tel": "2"},
        {"ad": "Fuat", "tur": "Komi", "mudur": "yok", "hesap": false, "tel": "3"}]},
      "mudur_ata": {"cevap": null}
    }})");
  return s;
}

// Gives the text of the first visible read notice of that name, else of the first visible label,
// else an empty string. Queued events are delivered first, so work the card has put off is done
// before the search. The widget must not be null.
QString mudurYazi(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *o : w->findChildren<OkumaDurumu *>(ad))
    if (o->isVisibleTo(w)) return o->metin();
  for (auto *l : w->findChildren<QLabel *>(ad))
    if (l->isVisibleTo(w)) return l->text();
  return {};
}

// Gives null when no child of that name and type is visible, which the tests also use to prove
// something is gone. isVisibleTo asks about the state inside w, so w itself need not be on screen.
// Look a widget up again after a change of the card instead of keeping the pointer.
template <typename T>
T *mudurGorunen(QWidget *w, const QString &ad) {
  QCoreApplication::sendPostedEvents();
  for (auto *c : w->findChildren<T *>(ad))
    if (c->isVisibleTo(w)) return c;
  return nullptr;
}

}  // namespace

class TstMudurler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  Json cagrilar(const char *y) { return ortam.cagrilar(QString::fromLatin1(y)); }

  // Returns once the users are read, so the chooser is filled. The caller owns the card, and it
  // dies at the end of the test, before cleanup ends the session.
  std::unique_ptr<Mudurler> kart() {
    auto k = std::make_unique<Mudurler>(QStringLiteral("F1"));
    k->resize(900, 700);
    k->show();
    // On a timeout the macro runs a bare return, which a function with a result can't hold; inside
    // the lambda it is allowed. The failure is recorded, but kart still returns the card and the
    // test goes on.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(k->kullanicilar().has_value(), 30000); }();
    return k;
  }
  // Acts as a user choosing a manager. A failed check here leaves this helper only, not the test
  // that called it.
  void sec(Mudurler *k, qint64 id) {
    auto *c = mudurGorunen<QComboBox>(k, QStringLiteral("mudurSec"));
    QVERIFY(c);
    const int i = c->findData(QVariant(qlonglong(id)));
    // Index 0 is the "Müdür seçin…" entry and -1 means not found, so a manager has to be above
    // both.
    QVERIFY(i > 0);
    c->setCurrentIndex(i);
    // QComboBox sends activated for a user's choice only, not for setCurrentIndex, so it is sent
    // by hand.
    emit c->activated(i);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(mudurSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  // Runs after each test and data row, failed ones too, so a zone set in the middle of a test
  // can't reach the next.
  void cleanup() {
    mudurSaatDilimi("UTC");
    ortam.bitir();
  }

  // One moment in two zones: 09:05 in UTC is 12:05 in Istanbul, three hours ahead. Zero is a real
  // time, the first minute of 1970, and not a missing value. March, January and August check the
  // Turkish short names of the months.
  void saat_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("metin");
    // 7 March 2025 09:05 UTC.
    QTest::newRow("UTC") << QByteArray("UTC") << qint64(1741338300000) << QStringLiteral("7 Mar 09:05");
    QTest::newRow("Istanbul") << QByteArray("Europe/Istanbul") << qint64(1741338300000)
                              << QStringLiteral("7 Mar 12:05");
    QTest::newRow("sifir") << QByteArray("UTC") << qint64(0) << QStringLiteral("1 Oca 00:00");
    QTest::newRow("agustos") << QByteArray("UTC") << qint64(1754006400000) << QStringLiteral("1 Ağu 00:00");
  }
  void saat() {
    QFETCH(QByteArray, tz);
    QFETCH(qint64, ms);
    QFETCH(QString, metin);
    mudurSaatDilimi(tz);
    QCOMPARE(mudurler::saat(ms), metin);
  }

  // The obligation is looked at first: when it is off the text is "kapalı", even with a code at
  // hand. When it is on, the code shows if there is one; without one an invited manager gets the
  // sentence about the invitation and an active one a dash. The text "true" is not the boolean and
  // counts as off.
  void kodMetni_data() {
    QTest::addColumn<Json>("profil");
    QTest::addColumn<QString>("metin");
    QTest::newRow("zorunlu kodlu") << j(R"({"kodZorunlu": true, "gunKodu": "123456", "durum": "aktif"})")
                                   << QStringLiteral("123456");
    QTest::newRow("aktif kodsuz") << j(R"({"kodZorunlu": true, "gunKodu": null, "durum": "aktif"})")
                                  << QStringLiteral("—");
    QTest::newRow("davetli kodsuz") << j(R"({"kodZorunlu": true, "durum": "davet"})")
                                    << QStringLiteral("davet kabul edilince");
    QTest::newRow("kapali kodlu") << j(R"({"kodZorunlu": false, "gunKodu": "123456", "durum": "aktif"})")
                                  << QStringLiteral("kapalı");
    QTest::newRow("zorunlu metin") << j(R"({"kodZorunlu": "true", "gunKodu": "1"})")
                                   << QStringLiteral("kapalı");
  }
  void kodMetni() {
    QFETCH(Json, profil);
    QFETCH(QString, metin);
    // The rows hold no id or name, so profilOku has to accept a profile without them.
    QCOMPARE(mudurler::kodMetni(*mudur_kayitlari::profilOku(profil)), metin);
  }

  void planOku() {
    // A day that is an object is kept and its gaps are filled with 09:00 and 17:00, so "y" gets
    // both though it is no day of the week. The number 18 becomes the text "18", not "18:00". The
    // 3 under "x" is no object and the key is dropped.
    const Json p = mudur_kayitlari::planJson(
        mudur_kayitlari::planOku(j(R"({"pzt": {"bas": "08:30"}, "cmt": {"bit": 18}, "x": 3, "y": {}})")));
    JSON_ESIT(p, j(R"({"pzt": {"bas": "08:30", "bit": "17:00"}, "cmt": {"bas": "09:00", "bit": "18"},
                       "y": {"bas": "09:00", "bit": "17:00"}})"));
    // A plan that is no object at all reads as an empty one.
    JSON_ESIT(mudur_kayitlari::planJson(mudur_kayitlari::planOku(Json("bozuk"))), Json::object());
  }

  void secicininGirdileri() {
    auto k = kart();
    auto *c = mudurGorunen<QComboBox>(k.get(), QStringLiteral("mudurSec"));
    QVERIFY(c);
    QCOMPARE(c->accessibleName(), QStringLiteral("Müdür seç"));
    QStringList girdiler;
    for (int i = 0; i < c->count(); ++i) girdiler << c->itemText(i);
    // Three of the five entries make it into the chooser: the account marked "merkezHesabi" and
    // the bare text are left out. An active manager stands by name alone, the others have their
    // state in brackets.
    QCOMPARE(girdiler, (QStringList{QStringLiteral("Müdür seçin…"), QStringLiteral("Ayşe Kaya"),
                                    QStringLiteral("Mehmet Demir (davet gönderildi)"),
                                    QStringLiteral("Zeynep Ak (askida)")}));
    // The first read is quiet and sends the business code only.
    JSON_ESIT(cagrilar("isletme_kullanicilarim")[0]["govde"], j(R"({"f": "F1"})"));
  }

  void ilkOkumaBasarisizsaKartBos() {
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "isletme_kullanicilarim"}, {"hata", {{"message", "yetki yok"}}}});
    QWidget ev;
    // Built by hand because kart() waits for users, who never come here. The parent window lets
    // the test see that the card hides itself; the window owns it.
    auto *k = new Mudurler(QStringLiteral("F1"), &ev);
    ev.show();
    QVERIFY(bekleYanitlar());
    QVERIFY(!k->kullanicilar());
    QVERIFY(!k->isVisibleTo(&ev));
    // The failure stays quiet: no users, no card and no message either.
    QCOMPARE(k->hata(), QString());
  }

  // Manager A chosen, then B before A's profile has come: only B's shows, also
  // once A's late answer has arrived.
  void sonSecimProfili() {
    auto k = kart();
    // The delay is set after the card's first read and covers one request, so it falls on manager
    // 11's profile; the one for 12 is answered at once and overtakes it.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 1500}, {"adet", 1}});
    sec(k.get(), 11);
    sec(k.get(), 12);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    // The profile seen so far is B's. Only after the late answer is in do the checks below show
    // that it was thrown away.
    QVERIFY(bekleYanitlar());
    QCoreApplication::sendPostedEvents();
    // Both reads did go out, so the second choice did not simply cancel the first before it was
    // sent.
    QCOMPARE(cagrilar("mudur_profili").size(), std::size_t(2));
    JSON_ESIT(k->profil()->id, Json(12));
    QCOMPARE(k->secili(), std::optional<qint64>(12));
    // Mehmet must use a code but has none and is still invited, hence this sentence.
    QCOMPARE(mudurYazi(k.get(), QStringLiteral("kod")), QStringLiteral("davet kabul edilince"));
    // A "hesap" that is no map: the profile's own name, no phone.
    QCOMPARE(mudurYazi(mudurGorunen<QWidget>(k.get(), QStringLiteral("alanAd")), QStringLiteral("deger")),
             QStringLiteral("Mehmet Demir"));
    QCOMPARE(
        mudurYazi(mudurGorunen<QWidget>(k.get(), QStringLiteral("alanTelefon")), QStringLiteral("deger")),
        QStringLiteral("—"));
    // "Müdür seçin…" leaves no profile.
    auto *c = mudurGorunen<QComboBox>(k.get(), QStringLiteral("mudurSec"));
    c->setCurrentIndex(0);
    emit c->activated(0);
    // No wait: going back to the first entry drops the profile at once, without asking the
    // backend.
    QVERIFY(!k->profil());
    QVERIFY(!mudurGorunen<QWidget>(k.get(), QStringLiteral("profil")));
  }

  void profilPaneli() {
    // Set before the card exists, so its times are written in this zone from the start: 09:05 UTC
    // shows as 12:05.
    mudurSaatDilimi("Europe/Istanbul");
    auto k = kart();
    sec(k.get(), 11);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    JSON_ESIT(cagrilar("mudur_profili")[0]["govde"], j(R"({"f": "F1", "id": 11})"));
    auto alan = [&](const char *ad) {
      return mudurYazi(mudurGorunen<QWidget>(k.get(), QString::fromLatin1(ad)), QStringLiteral("deger"));
    };
    // The account's "adSoyad" wins over the profile's own "ad", which is just "Ayşe".
    QCOMPARE(alan("alanAd"), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(alan("alanDurum"), QStringLiteral("aktif · 7 Mar 12:05'ten beri"));
    QCOMPARE(alan("alanEposta"), QStringLiteral("ayse@t.test"));
    // A phone that is null shows as a dash.
    QCOMPARE(alan("alanTelefon"), QStringLiteral("—"));
    QCOMPARE(mudurYazi(k.get(), QStringLiteral("kod")), QStringLiteral("482913"));
    QVERIFY(mudurGorunen<QCheckBox>(k.get(), QStringLiteral("kodZorunlu"))->isChecked());
    QStringList sonlar;
    for (auto *l : k->findChildren<QLabel *>(QStringLiteral("sonVardiya")))
      if (l->isVisibleTo(k.get())) sonlar << l->text();
    // The 7 between the shifts is skipped. The first ends at 17:00 UTC, so 20:00 here; the second
    // has no end and reads "sürüyor", and without a device the part after the dot is missing too.
    QCOMPARE(sonlar, (QStringList{QStringLiteral("7 Mar 12:05 – 7 Mar 20:00 · Kasa 1"),
                                  QStringLiteral("8 Mar 12:05 – sürüyor")}));
    // Monday with only a start: the end 17:00; Tuesday's broken entry is a day off.
    auto *pzt = mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:pzt"));
    QCOMPARE(pzt->findChild<QPushButton *>(QStringLiteral("baslangic"))->text(), QStringLiteral("08:30"));
    QCOMPARE(pzt->findChild<QPushButton *>(QStringLiteral("bitis"))->text(), QStringLiteral("17:00"));
    QCOMPARE(pzt->findChild<QPushButton *>(QStringLiteral("bitis"))->accessibleName(),
             QStringLiteral("Pazartesi bitiş"));
    QVERIFY(mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:sal"))
                ->findChild<QLabel *>(QStringLiteral("izinli")));
  }

  // The widths lie on both sides of the 640 boundary that the test checks at its end.
  void hesapAlanlariGenislikle_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("ikiSutun");
    QTest::newRow("dar") << 560 << false;
    QTest::newRow("genis") << 900 << true;
  }
  void hesapAlanlariGenislikle() {
    QFETCH(int, genislik);
    QFETCH(bool, ikiSutun);
    auto k = kart();
    k->resize(genislik, 800);
    sec(k.get(), 11);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    auto *ad = mudurGorunen<QWidget>(k.get(), QStringLiteral("alanAd"));
    auto *durum = mudurGorunen<QWidget>(k.get(), QStringLiteral("alanDurum"));
    // Before the layout has run, both fields can sit at the same y and look like one row; a width
    // above zero shows that it has placed them.
    QTRY_VERIFY_WITH_TIMEOUT(ad->width() > 0, 10000);
    // Equal y means side by side, so two columns; in one column the state stands below the name.
    QTRY_COMPARE_WITH_TIMEOUT(ad->y() == durum->y(), ikiSutun, 10000);
    // The boundary itself: 639 one column, 640 two.
    QCOMPARE(stok_ortak::izgaraSutunu(639, 2, 2), 1);
    QCOMPARE(stok_ortak::izgaraSutunu(640, 2, 2), 2);
  }

  // "Kod zorunlu" ticked: the obligation alone, then the message and a re-read
  // of the users; the box follows the answer, which says false here.
  void kodZorunlu() {
    auto k = kart();
    sec(k.get(), 12);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    // Clears the reads of the setup, so index 0 and the counts below refer to this test's own
    // clicks.
    ortam.arka().istekleriTemizle();
    auto *kutu = mudurGorunen<QCheckBox>(k.get(), QStringLiteral("kodZorunlu"));
    QVERIFY(kutu->isChecked());
    kutu->click();  // unticked: false
    // The users are read again after the answer to "mudur_ayarla", so this call shows that the
    // save is through. Waiting for the save itself could look at the card too early.
    QTRY_VERIFY_WITH_TIMEOUT(!cagrilar("isletme_kullanicilarim").empty(), 30000);
    const Json g = cagrilar("mudur_ayarla")[0]["govde"];
    JSON_ESIT(g, j(R"({"f": "F1", "id": 12, "kod_zorunlu": false, "vardiya": null})"));
    QCOMPARE(k->mesaj(), QStringLiteral("Kod kapatıldı: bu müdür kod yazmadan girer."));
    auto *m = mudurGorunen<QWidget>(k.get(), QStringLiteral("mesaj"));
    QVERIFY(m);
    QCOMPARE(m->findChild<QLabel *>()->text(),
             QStringLiteral("✓ Kod kapatıldı: bu müdür kod yazmadan girer."));
    QVERIFY(!mudurGorunen<QCheckBox>(k.get(), QStringLiteral("kodZorunlu"))->isChecked());
    // The answer does bring a code, but with the obligation off the panel shows "kapalı" instead.
    QCOMPARE(mudurYazi(k.get(), QStringLiteral("kod")), QStringLiteral("kapalı"));

    // Ticked again: true is sent; the answer still says false, so the box stays.
    mudurGorunen<QCheckBox>(k.get(), QStringLiteral("kodZorunlu"))->click();
    // Counted from the clearing above: one re-read for each of the two clicks.
    QTRY_COMPARE_WITH_TIMEOUT(cagrilar("isletme_kullanicilarim").size(), std::size_t(2), 30000);
    JSON_ESIT(cagrilar("mudur_ayarla")[1]["govde"]["kod_zorunlu"], Json(true));
    // The message goes by what was sent, true, while the box goes by what came back, false.
    QCOMPARE(k->mesaj(), QStringLiteral("Kod zorunlu: bu müdür her girişte kodunu yazar."));
    QVERIFY(!mudurGorunen<QCheckBox>(k.get(), QStringLiteral("kodZorunlu"))->isChecked());
  }

  // A plan saved: Monday from the profile, Wednesday ticked (09:00–17:00) with
  // its end chosen in the time picker, Monday unticked and ticked again, the
  // unknown key sent back; the edited plan survives the answer.
  void planKaydet() {
    auto k = kart();
    sec(k.get(), 11);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    // Looks the day up afresh on each call, since a click can change what the row holds.
    auto gunKutusu = [&](const char *g) {
      return mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:") + QString::fromLatin1(g))
          ->findChild<QCheckBox *>(QStringLiteral("gunKutusu"));
    };
    gunKutusu("car")->click();
    auto *car = mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:car"));
    QCOMPARE(car->findChild<QPushButton *>(QStringLiteral("baslangic"))->text(), QStringLiteral("09:00"));
    // Set up before the click, because the picker opens from it and the handler has to be ready by
    // then. It finds the end that ticking the day filled in, 17:00, and changes it to 07:45.
    const auto secici = diyalogda(QStringLiteral("saatSec"), [](QDialog *d) {
      auto *s = d->findChild<QTimeEdit *>(QStringLiteral("saat"));
      QCOMPARE(s->time(), QTime(17, 0));
      s->setTime(QTime(7, 45));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    car->findChild<QPushButton *>(QStringLiteral("bitis"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(secici->yapildi(), 30000);
    // The row is looked up again here: the new time shows only after the dialog has closed.
    QTRY_COMPARE_WITH_TIMEOUT(mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:car"))
                                  ->findChild<QPushButton *>(QStringLiteral("bitis"))
                                  ->text(),
                              QStringLiteral("07:45"), 30000);
    // A cancelled picker changes nothing.
    const auto vazgec = diyalogda(QStringLiteral("saatSec"), [](QDialog *d) {
      d->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(QTime(1, 0));
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:car"))
        ->findChild<QPushButton *>(QStringLiteral("baslangic"))
        ->click();
    QTRY_VERIFY_WITH_TIMEOUT(vazgec->yapildi(), 30000);
    // Unticking removes Monday's hours and ticking gives the standard ones, so its start goes from
    // 08:30 to 09:00. The plan sent below shows that the old start is not remembered.
    gunKutusu("pzt")->click();
    QVERIFY(mudurGorunen<QWidget>(k.get(), QStringLiteral("gun:pzt"))
                ->findChild<QLabel *>(QStringLiteral("izinli")));
    gunKutusu("pzt")->click();
    mudurGorunen<QPushButton>(k.get(), QStringLiteral("vardiyaKaydet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!cagrilar("mudur_ayarla").empty(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(k->mesaj(), QStringLiteral("Vardiya planı kaydedildi."), 30000);
    const Json g = cagrilar("mudur_ayarla")[0]["govde"];
    JSON_ESIT(g["kod_zorunlu"], Json(nullptr));
    JSON_ESIT(g["id"], Json(11));
    // "xyz" is no weekday and has no use in the panel, yet it must survive a save. Tuesday is
    // missing because its broken entry was never taken over. Wednesday ends at 07:45, before its
    // start at 09:00, and goes out as chosen; the cancelled picker left that start alone.
    JSON_ESIT(g["vardiya"], j(R"({"xyz": {"bas": "10:00", "bit": "11:00"},
                                  "car": {"bas": "09:00", "bit": "07:45"},
                                  "pzt": {"bas": "09:00", "bit": "17:00"}})"));
    // The answer replaced the profile but not the plan being edited.
    JSON_ESIT(Json(k->profil()->kodZorunlu), Json(false));
    // "xyz", "car" and "pzt". The answer has no plan, so taking the plan from it would have left
    // none.
    QCOMPARE(k->plan().size(), std::size_t(3));
  }

  void ayarHatasi() {
    auto k = kart();
    sec(k.get(), 11);
    QTRY_VERIFY_WITH_TIMEOUT(k->profil().has_value(), 30000);
    // Set after the profile has come, so only the save fails.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "mudur_ayarla"}, {"hata", {{"message", "MUDUR: Plan kaydedilemedi"}}}});
    mudurGorunen<QPushButton>(k.get(), QStringLiteral("vardiyaKaydet"))->click();
    // The code before the colon is cut off, and the error is found both in the card's state and on
    // the screen.
    QTRY_COMPARE_WITH_TIMEOUT(k->hata(), QStringLiteral("Plan kaydedilemedi"), 30000);
    QCOMPARE(mudurYazi(k.get(), QStringLiteral("hata")), QStringLiteral("Plan kaydedilemedi"));
    QCOMPARE(k->mesaj(), QString());
    // A failed save keeps the profile, so the manager stays open and the save can be tried again.
    QVERIFY(k->profil());
  }

  void adaylarVeAtama() {
    auto k = kart();
    mudurGorunen<QPushButton>(k.get(), QStringLiteral("adaylar"))->click();
    // The box opens with the click and does not wait for the candidates.
    QVERIFY(mudurGorunen<QWidget>(k.get(), QStringLiteral("adayKutusu")));
    QTRY_VERIFY_WITH_TIMEOUT(k->findChildren<QWidget *>(QStringLiteral("aday")).size() == 4, 30000);
    QStringList durumlar;
    for (auto *a : k->findChildren<QWidget *>(QStringLiteral("aday"))) {
      auto *d = a->findChild<QWidget *>(QStringLiteral("durum"));
      // "durum" is a plain label when there is nothing to do and a button when the candidate can
      // be assigned, so the type has to be asked first.
      if (auto *l = qobject_cast<QLabel *>(d))
        durumlar << l->text();
      else
        durumlar << qobject_cast<QPushButton *>(d)->text();
    }
    // One candidate for each case: only one with an account who is not yet a manager gets the
    // button. An active manager, an open invitation and a missing account each have their own
    // text.
    QCOMPARE(durumlar,
             (QStringList{QStringLiteral("Müdür ata"), QStringLiteral("müdür"),
                          QStringLiteral("kabul bekleniyor"), QStringLiteral("Velnora'ya henüz girmemiş")}));
    ortam.arka().istekleriTemizle();
    k->findChildren<QWidget *>(QStringLiteral("aday"))[0]
        ->findChild<QPushButton *>(QStringLiteral("durum"))
        ->click();
    // The users are read again after a successful assignment, and the null answer of "mudur_ata"
    // counts as one.
    QTRY_VERIFY_WITH_TIMEOUT(!cagrilar("isletme_kullanicilarim").empty(), 30000);
    // The phone goes as text.
    JSON_ESIT(cagrilar("mudur_ata")[0]["govde"], j(R"({"f": "F1", "tel": "5321112233"})"));
    QCOMPARE(k->mesaj(),
             QStringLiteral("Ali Veli kişisine \"müdür olarak atandınız\" mesajı gitti. Velnora'da "
                            "Kabul et deyince müdür olur ve kodu burada görünür."));
    // The assignment closes the box, so the list in it can't go on offering a candidate who has
    // just been invited.
    QVERIFY(!mudurGorunen<QWidget>(k.get(), QStringLiteral("adayKutusu")));
  }

  // A failed read of the candidates shows its failure in their box with
  // "Yeniden dene", never "Yükleniyor…" for ever; pressed once the backend
  // answers again, it brings the candidates.
  void adayOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void adayOkumaHatasi() {
    auto k = kart();
    // Placed after kart(), whose own read must succeed first; from here on it is the candidates'
    // read that fails.
    ortam.okumaHatasiKur("mudur_adaylari", 1);
    mudurGorunen<QPushButton>(k.get(), QStringLiteral("adaylar"))->click();
    // Looks the notice up at each use and gives null once it is gone, which the last check needs.
    auto durum = [&] { return mudurGorunen<OkumaDurumu>(k.get(), QStringLiteral("adayYok")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(durum()->yenidenDugmesi()->isVisibleTo(k.get()));
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(k->findChildren<QWidget *>(QStringLiteral("aday")).size() == 4, 30000);
    QVERIFY(!durum());
  }

  void bosAdayListesi() {
    // Text instead of a list is read as no candidates: the box ends on the hint to add staff, not
    // on an error.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "mudur_adaylari"}, {"cevap", "liste değil"}});
    auto k = kart();
    // Holds back the candidates' answer for 800 ms so that the loading text can be seen. Set
    // before kart(), the delay would be used up by the read of the users.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 800}, {"adet", 1}});
    mudurGorunen<QPushButton>(k.get(), QStringLiteral("adaylar"))->click();
    QCOMPARE(mudurYazi(k.get(), QStringLiteral("adayYok")), QStringLiteral("Yükleniyor…"));
    // Both texts are found under the same name, so the wait ends when the loading text has given
    // way to the hint.
    QTRY_COMPARE_WITH_TIMEOUT(
        mudurYazi(k.get(), QStringLiteral("adayYok")),
        QStringLiteral("Kayıtlı çalışan yok; önce Çalışanlar ya da Kuryeler'den ekleyin."), 30000);
  }
};

QTEST_MAIN(TstMudurler)
#include "tst_mudurler.moc"
