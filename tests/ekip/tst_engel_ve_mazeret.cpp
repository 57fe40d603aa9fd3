// Courier and business blocks, the block strip and the late shift starts,
// against the stand-in: the failure texts, the messages, the form's rules,
// penalising a courier and lifting it, blocking a business in the settings,
// and accepting an excuse and withdrawing it.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/engelli_kuryeler.h"
#include "ortak/ekip/engel_ve_mazeret.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"

using destek::j;

namespace {

// An entry with "arguman" answers calls whose body holds those values, other keys in the body
// notwithstanding; the entry without it answers the rest. Some data is malformed on purpose:
// "bozuk" and 5 are no objects, e2 has no hedefTur and a number as its reason, and o2 has no time.
Json engelSenaryosu() {
  return j(R"({"rpc": {
    "firma_engelledikleri": [
      {"arguman": {"t": "5551"}, "cevap": []},
      {"arguman": {"t": "5552"}, "cevap": [
        {"id": 7, "tur": "ceza", "hedefTur": "kurye", "tel": "5552", "bitis": 1800000000000, "sebep": "Geç"}]},
      {"cevap": [
        {"id": "e1", "tur": "engel", "hedefTur": "kurye", "ad": "Ali Veli", "tel": "5551", "sebep": "Kaba"},
        {"id": "e2", "tur": "ceza", "tel": "5553", "bitis": 1700086400000, "sebep": 12},
        {"id": "e3", "tur": "engel", "hedefTur": "isletme", "ad": "Köşe Büfe", "sebep": "Çağırdı"},
        "bozuk"]}
    ],
    "firma_kurye_engelle": {"cevap": {"donduruldu": true}},
    "firma_kurye_engeli_kaldir": {"bos": true},
    "firma_isletme_engelle": {"cevap": {"ad": "Yeni Büfe"}},
    "isletme_engel_durumum": [
      {"arguman": {"kod": "ENG"}, "cevap": {"engelli": true, "mesaj": "İşletmeniz engellendi."}},
      {"arguman": {"kod": "BOS"}, "cevap": {"engelli": true}},
      {"cevap": {"engelli": false, "mesaj": "görünmez"}}
    ],
    "kurye_mesai_gecikmeleri": [
      {"arguman": {"t": "5551"}, "cevap": [
        {"olay": 41, "zaman": 1700000000000, "tur": "gec", "dk": 7, "yer": {"kod": "F1", "no": 2}, "yerAdi": "Merkez", "durum": "yok"},
        {"olay": "o2", "tur": "mesaiGelmedi", "yer": "F1", "durum": "otomatik"},
        {"olay": "o3", "zaman": 1700000000000, "tur": "gec", "dk": 3, "yer": null, "durum": "kabul"},
        5]},
      {"cevap": []}
    ],
    "gecikme_mazereti": {"bos": true}
  }})");
}

// Gives null when there is no such child, which the tests use to check that a form or button is
// absent.
template <class T>
T *bul(QWidget *w, const QString &ad) {
  return w->findChild<T *>(ad);
}

// Collects the texts of labels not hidden inside w. isVisibleTo asks whether a label would show if
// w did, so the result does not depend on w itself being on screen.
QStringList etiketler(QWidget *w) {
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>())
    if (e->isVisibleTo(w)) l << e->text();
  return l;
}

// Gives an empty string while no notice is up, so QTRY_COMPARE can poll it from before the notice
// appears.
QString bildirim(QWidget *w) {
  QLabel *l = bilesenler::gosterilenBildirim(w);
  return l ? l->text() : QString();
}

// Wraps the message in the exception type of a refused call, as a pointer, because hata takes an
// exception_ptr.
std::exception_ptr arkaUcHatasi(const QString &m) {
  return std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), m));
}

}  // namespace

class TstEngelVeMazeret : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(engelSenaryosu()); }
  // Runs before every data row. Some tests lay down answers with no "adet", and serit expects
  // exactly one recorded call in each row, so neither answers nor calls may carry over.
  void init() { ortam_.sifirla(); }

  void hataMetni_data() {
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<bool>("arkaUc");
    QTest::addColumn<QString>("beklenen");
    // Everything up to and including "ENGEL:" goes and the rest is trimmed, so the double blank
    // and the trailing one disappear too.
    QTest::newRow("engel kodu kirpilir") << "ENGEL:  Kurye meşgul " << true << "Kurye meşgul";
    // The cut is made at the first "ENGEL:": the "X " before it is lost and the second marker
    // stays in the text.
    QTest::newRow("ilk engelden sonrasi") << "X ENGEL: a ENGEL: b" << true << "a ENGEL: b";
    QTest::newRow("baska kod kalir") << "KASA: x" << true << "KASA: x";
    // An exception that is no backend error keeps its own text, prefix included.
    QTest::newRow("exception kalir") << "Exception: kapali" << false << "Exception: kapali";
  }
  void hataMetni() {
    QFETCH(QString, mesaj);
    QFETCH(bool, arkaUc);
    QFETCH(QString, beklenen);
    const std::exception_ptr e =
        arkaUc ? arkaUcHatasi(mesaj) : std::make_exception_ptr(std::runtime_error(mesaj.toStdString()));
    QCOMPARE(engel_ve_mazeret::hata(e), beklenen);
  }

  void mesajlar_data() {
    QTest::addColumn<int>("gun");  // 0: a block
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("donduruldu") << 0 << R"({"donduruldu": true})"
                                << "Kurye engellendi ve listenizden kalktı.";
    // Only the JSON value true counts as frozen. The text "true" does not, so the message says the
    // courier leaves the list later.
    QTest::newRow("donmadi") << 0 << R"({"donduruldu": "true"})"
                             << "Kurye engellendi; üzerindeki paket bitince listenizden kalkacak.";
    // A null answer is read as not frozen; it must not throw, since the block itself has gone
    // through.
    QTest::newRow("harita degil") << 0 << "null"
                                  << "Kurye engellendi; üzerindeki paket bitince listenizden kalkacak.";
    QTest::newRow("bir gun") << 1 << "{}"
                             << "Kurye 1 gün cezalandırıldı.";
    QTest::newRow("uc gun") << 3 << "{}"
                            << "Kurye 3 gün cezalandırıldı.";
    // Seven days are worded as one week. With a length given, the frozen flag does not change the
    // text.
    QTest::newRow("hafta") << 7 << R"({"donduruldu": true})"
                           << "Kurye 1 hafta cezalandırıldı.";
  }
  void mesajlar() {
    QFETCH(int, gun);
    QFETCH(QString, cevap);
    QFETCH(QString, beklenen);
    // The column holds a plain int, so 0 is turned into "no length" here, which means a block
    // until lifted.
    const std::optional<int> g = gun ? std::optional<int>(gun) : std::nullopt;
    QCOMPARE(
        engel_ve_mazeret::uygulamaMesaji(g, calisan_engelleri::donduruldu(Json::parse(cevap.toStdString()))),
        beklenen);
  }

  void yardimcilar() {
    QCOMPARE(engel_ve_mazeret::tarih(std::nullopt), QString());
    // Built in local time, as tarih prints it, so the expected text holds in whichever time zone
    // the test runs.
    const qint64 t = QDateTime(QDate(2026, 3, 12), QTime(9, 14)).toMSecsSinceEpoch();
    QCOMPARE(engel_ve_mazeret::tarih(t), QStringLiteral("12.03.2026 09:14"));
    // Keeps the objects and drops the rest: of five entries {"a":1} and {"b":2} remain. Something
    // that is no list gives an empty result.
    const QList<Json> l = calisan_engelleri::liste(j(R"([{"a":1}, 2, "x", {"b":2}, null])"));
    QCOMPARE(l.size(), 2);
    QCOMPARE(calisan_engelleri::liste(j(R"({"a":{}})")).size(), 0);
    // Without a name the phone stands in, and a numeric phone is turned into text.
    QCOMPARE(calisan_engelleri::kim(j(R"({"tel": 5552})")), QStringLiteral("5552"));
  }

  // The couriers page lists the courier entries, those without a target
  // kind included, and asks with "t" null.
  void kuryelerSayfasi() {
    // No courier is given, which makes the widget a list over the whole firm instead of a form for
    // one courier.
    KuryeEngeli k(QStringLiteral("F1"), std::nullopt);
    k.show();
    QTRY_VERIFY(k.kayitlar().has_value());
    QVERIFY(k.isVisible());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri"))[0]["govde"],
             j(R"({"sahip": "F1", "t": null})"));
    // Four entries come in: e1 and e2 stay, e3 is a business and "bozuk" is no object.
    QCOMPARE(k.kayitlar()->size(), 2);
    const QStringList e = etiketler(&k);
    QVERIFY(e.contains(QStringLiteral("Engellediğiniz ve cezalı kuryeler")));
    QVERIFY(e.contains(QStringLiteral("Ali Veli")));
    QVERIFY(e.contains(QStringLiteral("5553")));
    QVERIFY(e.contains(QStringLiteral("Engelli")));
    QVERIFY(e.contains(QStringLiteral("Ceza · ") + engel_ve_mazeret::tarih(1700086400000) +
                       QStringLiteral(" bitiyor")));
    // The reason of e2 is the number 12 and is shown as text instead of being dropped.
    QVERIFY(e.contains(QStringLiteral("12")));
    QVERIFY(!e.contains(QStringLiteral("Köşe Büfe")));
    // No form on the couriers page.
    QVERIFY(!bul<QPushButton>(&k, QStringLiteral("uygula")));
  }

  // With nothing to list the page hides itself. The wait is for has_value, because an empty answer
  // that has arrived and one still on its way are different states.
  void bosKuryelerSayfasi() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "firma_engelledikleri", "cevap": []})"));
    KuryeEngeli k(QStringLiteral("F1"), std::nullopt);
    k.show();
    QTRY_VERIFY(k.kayitlar().has_value());
    QVERIFY(!k.isVisible());
  }

  // The form's button wants three characters after trimming.
  void sebepUzunlugu_data() {
    QTest::addColumn<QString>("sebep");
    QTest::addColumn<bool>("acik");
    // Six characters as typed but two after trimming, so the button stays off; " abc " leaves
    // three and turns it on.
    QTest::newRow("iki") << "  ab  " << false;
    QTest::newRow("uc") << " abc " << true;
  }
  void sebepUzunlugu() {
    QFETCH(QString, sebep);
    QFETCH(bool, acik);
    // The scenario answers courier 5551 with an empty list, and it is the lack of an entry that
    // brings up the form.
    KuryeEngeli k(QStringLiteral("F1"), QStringLiteral("5551"));
    k.show();
    QTRY_VERIFY(bul<QPushButton>(&k, QStringLiteral("uygula")));
    QVERIFY(etiketler(&k).contains(QStringLiteral("Engel / ceza")));
    QVERIFY(!bul<QPushButton>(&k, QStringLiteral("uygula"))->isEnabled());
    k.sebepAlani()->setText(sebep);
    QCOMPARE(bul<QPushButton>(&k, QStringLiteral("uygula"))->isEnabled(), acik);

    IsletmeEngeli i(QStringLiteral("F1"));
    // A target of blanks keeps the button off however long the reason is; both fields are judged
    // after trimming.
    i.hedefAlani()->setText(QStringLiteral("  "));
    i.sebepAlani()->setText(sebep);
    QVERIFY(!i.engelleDugmesi()->isEnabled());
    i.hedefAlani()->setText(QStringLiteral(" 1234 "));
    QCOMPARE(i.engelleDugmesi()->isEnabled(), acik);
  }

  // Penalising a courier for a week as a user does it: the form, the entry
  // that replaces it, and lifting the entry brings the form back.
  void haftalikCezaVeKaldirma() {
    KuryeEngeli k(QStringLiteral("F1"), QStringLiteral("5551"));
    k.show();
    QTRY_VERIFY(bul<QPushButton>(&k, QStringLiteral("uygula")));
    ortam_.arka().istekleriTemizle();
    const Json ceza = j(
        R"([{"id": 9, "tur": "ceza", "hedefTur": "kurye", "tel": "5551", "bitis": 1800000000000, "sebep": "Geç kaldı"}])");
    // Valid for one read, the one after the penalty. The read after lifting it falls back to the
    // scenario's empty list for 5551, and that brings the form back.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_engelledikleri"},
                                   {"arguman", {{"t", "5551"}}},
                                   {"adet", 1},
                                   {"cevap", ceza}});
    QComboBox *sure = k.sureSecimi();
    sure->setCurrentIndex(sure->findText(QStringLiteral("1 hafta ceza")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand for the widget to take the length over.
    Q_EMIT sure->activated(sure->currentIndex());
    QCOMPARE(k.secilenGun(), std::optional<int>(7));
    k.sebepAlani()->setText(QStringLiteral("  Geç kaldı  "));
    bul<QPushButton>(&k, QStringLiteral("uygula"))->click();
    QTRY_COMPARE(bildirim(&k), QStringLiteral("Kurye 1 hafta cezalandırıldı."));
    // The reason goes out trimmed, and the week as the number 7.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_kurye_engelle"))[0]["govde"],
             j(R"({"sahip": "F1", "t": "5551", "sebep": "Geç kaldı", "gun": 7})"));
    // The form gives way when the list has been read again, which can come after the notice, so
    // the form and the busy flag are waited for separately.
    QTRY_VERIFY(!bul<QPushButton>(&k, QStringLiteral("uygula")));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(k.kayitlar()->size(), 1);
    // Success clears the form: the reason is empty and the length is back to a block without an
    // end. Otherwise the next use would start with the old penalty.
    QVERIFY(k.sebepAlani()->text().isEmpty());
    QVERIFY(!k.secilenGun());
    QVERIFY(etiketler(&k).contains(QStringLiteral("Ceza · ") + engel_ve_mazeret::tarih(1800000000000) +
                                   QStringLiteral(" bitiyor")));

    QString soru;
    // Has to be in place before the click that opens the question. It collects the question's text
    // for the later check and then answers yes.
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    bul<QPushButton>(&k, QStringLiteral("kaldir"))->click();
    QTRY_COMPARE(bildirim(&k), QStringLiteral("Kaldırıldı."));
    QTRY_VERIFY(bul<QPushButton>(&k, QStringLiteral("uygula")));
    QVERIFY(soru.contains(QStringLiteral("5551 için ceza kaldırılsın mı?")));
    // The entry is named by its own id, sent back as the number 9 that the list gave, not by the
    // courier's phone.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_kurye_engeli_kaldir"))[0]["govde"],
             j(R"({"sahip": "F1", "engel": 9})"));
    QCOMPARE(k.sureSecimi()->currentText(), QStringLiteral("Engelle (kaldırana kadar)"));
  }

  // A refused block keeps the reason and the length, and shows the text
  // after "ENGEL:".
  void reddedilenEngel() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "firma_kurye_engelle", "hata": {"message": "ENGEL:  Kurye meşgul "}})"));
    KuryeEngeli k(QStringLiteral("F1"), QStringLiteral("5551"));
    k.show();
    QTRY_VERIFY(bul<QPushButton>(&k, QStringLiteral("uygula")));
    // Index 2 is the three-day penalty, as secilenGun shows below. The signal is again emitted by
    // hand.
    k.sureSecimi()->setCurrentIndex(2);
    Q_EMIT k.sureSecimi()->activated(2);
    k.sebepAlani()->setText(QStringLiteral("Sebep"));
    bul<QPushButton>(&k, QStringLiteral("uygula"))->click();
    QTRY_COMPARE(bildirim(&k), QStringLiteral("Kurye meşgul"));
    QTRY_VERIFY(!k.mesgul());
    // After a refusal nothing is cleared and the button is on again, so the user can send once
    // more without typing.
    QCOMPARE(k.sebepAlani()->text(), QStringLiteral("Sebep"));
    QCOMPARE(k.secilenGun(), std::optional<int>(3));
    QVERIFY(bul<QPushButton>(&k, QStringLiteral("uygula"))->isEnabled());
  }

  // Blocking a business in the settings' card, as a user does.
  void isletmeEngelleAyarlarda() {
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    auto *ie = kart.findChild<IsletmeEngeli *>(QStringLiteral("IsletmeEngeli"));
    QVERIFY(ie);
    // The entry without a kind is listed here as well as on the couriers page, so it is not lost
    // from either; e1 is a courier and is left out.
    QTRY_COMPARE(ie->kayitlar().size(), 2);  // the business and the entry without a kind
    QVERIFY(etiketler(ie).contains(QStringLiteral("Köşe Büfe")));
    QVERIFY(etiketler(ie).contains(QStringLiteral("5553")));
    // Drops the call made when the card opened, so that the count of reads below covers just the
    // one that follows the block.
    ortam_.arka().istekleriTemizle();
    ie->hedefAlani()->setText(QStringLiteral(" 4321 "));
    ie->sebepAlani()->setText(QStringLiteral(" Kurye çaldı "));
    ie->engelleDugmesi()->click();
    QTRY_COMPARE(bildirim(ie), QStringLiteral("Yeni Büfe engellendi; varsa bağınız kaldırıldı."));
    // Code and reason both go out trimmed.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_isletme_engelle"))[0]["govde"],
             j(R"({"sahip": "F1", "hedef": "4321", "sebep": "Kurye çaldı"})"));
    QTRY_VERIFY(!ie->mesgul());
    QVERIFY(ie->hedefAlani()->text().isEmpty());
    QVERIFY(ie->sebepAlani()->text().isEmpty());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri")).size(), 1u);
    // This card sends no "t" at all, whereas the couriers page sends it as null.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri"))[0]["govde"], j(R"({"sahip": "F1"})"));
  }

  // The answer [1] is no object and so has no name; the message then says "İşletme" in its place.
  void isletmeAdsizCevap() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "firma_isletme_engelle", "cevap": [1]})"));
    IsletmeEngeli ie(QStringLiteral("F1"));
    ie.show();
    ie.hedefAlani()->setText(QStringLiteral("4321"));
    ie.sebepAlani()->setText(QStringLiteral("abc"));
    ie.engelleDugmesi()->click();
    QTRY_COMPARE(bildirim(&ie), QStringLiteral("İşletme engellendi; varsa bağınız kaldırıldı."));
  }

  void serit_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("engelli") << "ENG"
                             << "İşletmeniz engellendi.";
    // Blocked but without a text: the strip has nothing to say and stays hidden.
    QTest::newRow("mesajsiz") << "BOS"
                              << "";
    // F1 has no entry of its own and gets the general answer. That one carries a text, but engelli
    // is false, so the text must not show.
    QTest::newRow("engelsiz") << "F1"
                              << "";
  }
  void serit() {
    QFETCH(QString, kod);
    QFETCH(QString, mesaj);
    EngelSeridi s(kod);
    // Connected before show, so that a signal sent once the strip is up is not missed.
    QSignalSpy soruldu(&s, &EngelSeridi::soruldu);
    s.show();
    QVERIFY(soruldu.wait(20000));
    QCOMPARE(s.mesaj(), mesaj);
    // Visibility follows the text alone: hidden when the message is empty, for whichever of the
    // two reasons.
    QCOMPARE(s.isVisible(), !mesaj.isEmpty());
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_engel_durumum")).size(), 1u);
    const Json beklenen = Json{{"kod", kod.toStdString()}};
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_engel_durumum"))[0]["govde"], beklenen);
  }

  // Courier 5559 has no entry of its own in the scenario and gets the empty list; the widget then
  // hides itself.
  void gecikmelerBos() {
    MesaiGecikmeleri g(QStringLiteral("F1"), QStringLiteral("5559"));
    g.show();
    QTRY_VERIFY(g.olaylar().has_value());
    QVERIFY(!g.isVisible());
  }

  void gecikmeSatirlari() {
    MesaiGecikmeleri g(QStringLiteral("F1"), QStringLiteral("5551"));
    g.show();
    // The fourth entry, 5, is no object and is dropped, which leaves three.
    QTRY_VERIFY(g.olaylar() && g.olaylar()->size() == 3);
    QVERIFY(g.isVisible());
    const QStringList e = etiketler(&g);
    QVERIFY(e.contains(QStringLiteral("Mesaiye geç kalma / girmeme (son 90 gün)")));
    QVERIFY(e.contains(engel_ve_mazeret::tarih(1700000000000) + QStringLiteral("  7 dk geç · Merkez  ")));
    // This entry has neither a time nor a place name. Both parts stay empty and the blanks around
    // them remain, hence the text begins and ends with two.
    QVERIFY(e.contains(QStringLiteral("  Mesaiye girmedi  ")));
    // The three lines come from "durum": "yok" costs points, "otomatik" is excused with the remote
    // start as its reason, and "kabul" is excused without an addition.
    QVERIFY(e.contains(QStringLiteral("Puandan düşer")));
    QVERIFY(e.contains(QStringLiteral("Mazeretli, puandan düşmez (uzaktan başlatma istenmişti)")));
    QVERIFY(e.contains(QStringLiteral("Mazeretli, puandan düşmez")));
    // Rows are named "olay:" plus the id, whether that came as the number 41 or as the text "o2".
    auto dugme = [&g](const char *olay) {
      return g.findChild<QWidget *>(QString::fromLatin1(olay))
          ->findChild<QPushButton *>(QStringLiteral("karar"));
    };
    // The button offers the opposite of the present state: accept where the points are lost,
    // penalise where the event is excused, automatically or by decision.
    QCOMPARE(dugme("olay:41")->text(), QStringLiteral("Mazeret kabul"));
    QCOMPARE(dugme("olay:o2")->text(), QStringLiteral("Ceza uygula"));
    QCOMPARE(dugme("olay:o3")->text(), QStringLiteral("Ceza uygula"));
  }

  // Accepting an excuse, then withdrawing it: the decisions go out with
  // "olay" and "yer" as received, and the list is read again each time.
  void mazeretKabulVeGeriAl() {
    MesaiGecikmeleri g(QStringLiteral("F1"), QStringLiteral("5551"));
    g.show();
    QTRY_VERIFY(g.olaylar() && !g.olaylar()->isEmpty());
    ortam_.arka().istekleriTemizle();
    Json yeni = j(
        R"([{"olay": 41, "zaman": 1700000000000, "tur": "gec", "dk": 7, "yer": {"kod": "F1", "no": 2}, "durum": "kabul"}])");
    // Used up by the read after the first decision. The read after the second one gets the
    // scenario's three entries, where 41 is "yok" again.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kurye_mesai_gecikmeleri"}, {"adet", 1}, {"cevap", yeni}});
    // Fetches the button anew each time, since reading the list again may rebuild the rows and
    // leave an old pointer dangling.
    auto dugme = [&g] {
      return g.findChild<QWidget *>(QStringLiteral("olay:41"))
          ->findChild<QPushButton *>(QStringLiteral("karar"));
    };
    dugme()->click();
    // Checked before events run: the click itself must switch the button off and put the event's
    // id into suren, or a second click could send the decision twice.
    QVERIFY(!dugme()->isEnabled());
    QCOMPARE(g.suren(), QStringLiteral("41"));
    QTRY_VERIFY(g.suren().isEmpty());
    QCOMPARE(dugme()->text(), QStringLiteral("Ceza uygula"));
    QVERIFY(dugme()->isEnabled());
    // The place goes back as the whole object it came as, and the event as a number, so the
    // backend gets its own values unchanged.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("gecikme_mazereti"))[0]["govde"],
             j(R"({"sahip": "F1", "olay": 41, "karar": "kabul", "yer": {"kod": "F1", "no": 2}})"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_mesai_gecikmeleri")).size(), 1u);
    // The backend's answer is the original list again: the excuse withdrawn.
    dugme()->click();
    // The size tells the two lists apart: one entry after the first decision, three once the
    // second read is in.
    QTRY_VERIFY(g.suren().isEmpty() && g.olaylar()->size() == 3);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("gecikme_mazereti"))[1]["govde"],
             j(R"({"sahip": "F1", "olay": 41, "karar": "ret", "yer": {"kod": "F1", "no": 2}})"));
    QCOMPARE(dugme()->text(), QStringLiteral("Mazeret kabul"));
  }

  void kararHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "gecikme_mazereti", "hata": {"message": "ENGEL: Süre geçti"}})"));
    MesaiGecikmeleri g(QStringLiteral("F1"), QStringLiteral("5551"));
    g.show();
    QTRY_VERIFY(g.olaylar() && !g.olaylar()->isEmpty());
    // Forgets the read made on opening, so the zero below means that no new read followed the
    // refused decision.
    ortam_.arka().istekleriTemizle();
    g.findChild<QWidget *>(QStringLiteral("olay:o3"))
        ->findChild<QPushButton *>(QStringLiteral("karar"))
        ->click();
    QTRY_COMPARE(bildirim(&g), QStringLiteral("Süre geçti"));
    QTRY_VERIFY(g.suren().isEmpty());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("gecikme_mazereti"))[0]["govde"]["yer"], Json(nullptr));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_mesai_gecikmeleri")).size(), 0u);
    // A refused decision leaves the rows as they were; only the notice and the cleared suren tell
    // that it is over.
    QCOMPARE(g.olaylar()->size(), 3);
  }
};

QTEST_MAIN(TstEngelVeMazeret)
#include "tst_engel_ve_mazeret.moc"
