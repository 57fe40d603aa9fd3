// The blocked couriers card and the blocking dialog against the stand-in:
// which rows are listed where, lifting a block, and a reason too short to
// block anybody.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/engelli_kuryeler.h"
#include "kuryeler/katilim_talepleri.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"

using destek::j;

namespace {

// The rows vary on purpose: e1 is a block with both times, e2 a penalty with no name and no
// "hedefTur", e3 a penalty whose end is 0, e4 a blocked business, and the last entry is no object
// at all. The courier list is expected to show the first three and drop the other two. The two
// write calls answer with an empty body, so a test that needs a failure sets its own answer.
Json engelliSenaryosu() {
  return j(R"({"rpc": {
    "firma_engelledikleri": {"cevap": [
      {"id": "e1", "tur": "engel", "hedefTur": "kurye", "ad": "Ali Veli", "tel": "5551", "baslangic": 1700000000000, "bitis": 1800000000000, "sebep": "Geç kaldı"},
      {"id": "e2", "tur": "ceza", "tel": "5552", "baslangic": 0, "bitis": 1700086400000, "sebep": "Paket düştü"},
      {"id": "e3", "tur": "ceza", "hedefTur": "kurye", "ad": "Can", "bitis": 0},
      {"id": "e4", "tur": "engel", "hedefTur": "isletme", "ad": "Başka İşletme"},
      "bozuk"
    ]},
    "firma_kurye_engeli_kaldir": {"bos": true},
    "firma_kurye_engelle": {"bos": true}
  }})");
}

// A label that does not exist reads as "<yok>", which lets the data rows below state "this label
// must not be there" in the same column as a text. A null row is not handled, so callers check the
// row first.
QString etiket(QWidget *satir, const char *ad) {
  auto *l = satir->findChild<QLabel *>(QString::fromLatin1(ad));
  return l ? l->text() : QStringLiteral("<yok>");
}

}  // namespace

class TstEngelli : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(engelliSenaryosu()); }
  void init() { ortam_.sifirla(); }

  void satirlar_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("kim");
    QTest::addColumn<QString>("baslangic");
    QTest::addColumn<QString>("bitis");
    // e1 has an end time, yet no end label is expected, because the end is shown for penalties
    // ("ceza") and not for blocks ("engel").
    QTest::newRow("engel bitisi gosterilmez")
        << "e1"
        << "Ali Veli" << tema::tarihMetni(1700000000000) + " " + tema::saatMetni(1700000000000) << "<yok>";
    // With no name the phone number stands in for it, and a start of 0 means unknown and shows as
    // "-".
    QTest::newRow("adsiz ceza") << "e2"
                                << "5552"
                                << "-"
                                << tema::tarihMetni(1700086400000) + " " + tema::saatMetni(1700086400000) +
                                       " bitiyor";
    // An end of 0 gives no label at all, unlike a start that is missing, which still shows "-".
    QTest::newRow("bitisi sifir ceza") << "e3"
                                       << "Can"
                                       << "-"
                                       << "<yok>";
  }
  void satirlar() {
    QFETCH(QString, id);
    QFETCH(QString, kim);
    QFETCH(QString, baslangic);
    QFETCH(QString, bitis);
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    // satirlar() stays without a value until the list has been read, so this wait separates "not
    // read yet" from "read and empty".
    QTRY_VERIFY(kart.satirlar().has_value());
    auto *satir = kart.findChild<QWidget *>(QStringLiteral("engel:") + id);
    QVERIFY(satir);
    QCOMPARE(etiket(satir, "kim"), kim);
    QCOMPARE(etiket(satir, "baslangic"), baslangic);
    QCOMPARE(etiket(satir, "bitis"), bitis);
  }

  void gruplar() {
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.satirlar().has_value());
    // The counts follow from the scenario: e1 is the one block, e2 and e3 are the two penalties,
    // and e4 and the broken entry add to neither.
    QCOMPARE(kart.findChild<QLabel *>(QStringLiteral("grup:engel"))->text(),
             QStringLiteral("Engellenen kuryeler (1)"));
    QCOMPARE(kart.findChild<QLabel *>(QStringLiteral("grup:ceza"))->text(),
             QStringLiteral("Cezalı kuryeler (2)"));
    // A business the owner blocked is not a courier row.
    QVERIFY(!kart.findChild<QWidget *>(QStringLiteral("engel:e4")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri"))[0]["govde"], j(R"({"sahip": "F1"})"));
  }

  void kaldir() {
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QWidget *>(QStringLiteral("engel:e2")));
    // The business entries at the card's foot read as well.
    QVERIFY(bekleYanitlar());
    // The record is emptied after the card has finished loading, so the single list read counted
    // below can only be the one that follows the removal.
    ortam_.arka().istekleriTemizle();
    QString soru;
    // The watcher must be in place before the click that opens the question, and it is held in a
    // variable because a temporary would be gone by then.
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    kart.findChild<QWidget *>(QStringLiteral("engel:e2"))
        ->findChild<QPushButton *>(QStringLiteral("kaldir"))
        ->click();
    // Waiting for the new read of the list also means the removal call has been answered, so the
    // checks after it need no waiting of their own.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri")).size(), 1u);
    QVERIFY(soru.contains(QStringLiteral("5552 için ceza kaldırılsın mı?")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_kurye_engeli_kaldir"))[0]["govde"],
             j(R"({"sahip": "F1", "engel": "e2"})"));
    QVERIFY(kart.hata().isEmpty());
  }

  void kaldirmaHatasi() {
    ortam_.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "firma_kurye_engeli_kaldir", "hata": {"message": "ENGEL: Bu engel kaldırılamaz"}})"));
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QWidget *>(QStringLiteral("engel:e1")));
    QVERIFY(bekleYanitlar());
    ortam_.arka().istekleriTemizle();
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    kart.findChild<QWidget *>(QStringLiteral("engel:e1"))
        ->findChild<QPushButton *>(QStringLiteral("kaldir"))
        ->click();
    QTRY_COMPARE(kart.hata(), QStringLiteral("Bu engel kaldırılamaz"));
    // The rows stay as they were and are not read again.
    QVERIFY(kart.findChild<QWidget *>(QStringLiteral("engel:e1")));
    // The record was emptied before the click, so 0 here means the failed removal did not trigger
    // a reload.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_engelledikleri")).size(), 0u);
  }

  // A failed read keeps its error on the card and never reads as an empty
  // list: a server error and a dropped connection.
  void okumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void okumaHatasi() {
    ortam_.okumaHatasiKur("firma_engelledikleri", 5);
    EngellenenlerKarti kart(QStringLiteral("F1"));
    kart.show();
    // The limit of 20 seconds replaces the macro's usual five, so a slower route to the error
    // still passes.
    QTRY_VERIFY_WITH_TIMEOUT(!kart.hata().isEmpty(), 20000);
    QVERIFY(!kart.satirlar().has_value());
    auto *hata = kart.findChild<QLabel *>(QStringLiteral("hata"));
    QVERIFY(hata);
    QCOMPARE(hata->text(), kart.hata());
    QVERIFY(!kart.findChild<QLabel *>(QStringLiteral("grup:engel")));
    for (auto *l : kart.findChildren<QLabel *>())
      QVERIFY(l->text() != QStringLiteral("Engellediğiniz kurye yok."));
  }

  // The three reasons mark the border of the length rule: two letters are too few, six blanks are
  // long enough but count as nothing once trimmed, and the last has blanks on both sides that must
  // not reach the server.
  void engelle_data() {
    QTest::addColumn<QString>("sebep");
    QTest::addColumn<bool>("gider");
    QTest::newRow("iki karakter") << "ab" << false;
    QTest::newRow("yalniz bosluk") << "      " << false;
    QTest::newRow("gecerli") << "  Kaba davrandı  " << true;
  }
  void engelle() {
    QFETCH(QString, sebep);
    QFETCH(bool, gider);
    QWidget ekran;
    ekran.show();
    const auto bekci = diyalogda(QStringLiteral("kuryeEngelle"), [sebep](QDialog *d) {
      d->findChild<QLineEdit *>(QStringLiteral("sebep"))->setText(sebep);
      d->findChild<QPushButton *>(QStringLiteral("engelle"))->click();
    });
    const bool sonuc = bekle(katilim_talepleri::kuryeyiEngelle(
        &ekran, QStringLiteral("F1"), QStringLiteral("5551"), QStringLiteral("Ali")));
    QCOMPARE(sonuc, gider);
    const Json c = ortam_.cagrilar(QStringLiteral("firma_kurye_engelle"));
    // A refused reason must give false and also send nothing, so the count is checked for both
    // outcomes.
    QCOMPARE(c.size(), gider ? 1u : 0u);
    // The reason goes out without its outer blanks, and "gun" is sent as null, not left out, when
    // no length is chosen.
    if (gider)
      QCOMPARE(c[0]["govde"], j(R"({"sahip": "F1", "t": "5551", "sebep": "Kaba davrandı", "gun": null})"));
  }

  void engellemektenVazgec() {
    QWidget ekran;
    ekran.show();
    const auto bekci = diyalogda(QStringLiteral("kuryeEngelle"), [](QDialog *d) {
      // The reason is long enough to be accepted, so the false result below comes from the cancel
      // button and not from the length rule.
      d->findChild<QLineEdit *>(QStringLiteral("sebep"))->setText(QStringLiteral("Yeterince uzun sebep"));
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    QVERIFY(!bekle(katilim_talepleri::kuryeyiEngelle(&ekran, QStringLiteral("F1"), QStringLiteral("5551"),
                                                     QStringLiteral("Ali"))));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_kurye_engelle")).size(), 0u);
  }

  void basvuruProfili() {
    QWidget ekran;
    ekran.show();
    int cagri = 0;
    const auto bekci = diyalogda(QStringLiteral("basvuruProfili"), [](QDialog *d) {
      // Two rows of actions; the one below closes through the given function.
      const auto kabul = d->findChildren<QPushButton *>(QStringLiteral("kabul"));
      // A failing QCOMPARE returns from this lambda alone, which keeps last() from running on an
      // empty list.
      QCOMPARE(kabul.size(), 2);
      kabul.last()->click();
    });
    bekle(katilim_talepleri::basvuruProfiliAc(&ekran, new QLabel(QStringLiteral("Profil")),
                                              [&cagri](std::function<void()> kapat) {
                                                // The dialog asks for its buttons once per row of
                                                // actions, hence the expected count of 2. A new
                                                // button is made at each call because a widget can
                                                // sit in one parent only.
                                                ++cagri;
                                                auto *b = new QPushButton(QStringLiteral("Kabul"));
                                                b->setObjectName(QStringLiteral("kabul"));
                                                // The button is also the connection's context
                                                // object, so the connection ends together with it.
                                                QObject::connect(b, &QPushButton::clicked, b, kapat);
                                                return QList<QPushButton *>{b};
                                              }));
    QCOMPARE(cagri, 2);
  }
};

// The class with Q_OBJECT is declared in this .cpp file, so moc's output has to be included after
// it; without that the test slots would not be found.
QTEST_MAIN(TstEngelli)
#include "tst_engelli.moc"
