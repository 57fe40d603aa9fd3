// The AI's WhatsApp conversations against the stand-in: the card's rows, a
// conversation opened, written to (a refusal shown without its code), handed
// back with "İptal et" (exactly one "wa_birak"), or closed without a choice
// ("devam"); the card reads again after each dialog.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "asistan/yz_whatsapp.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

// The conversation has six messages, and their order matters to the checks by index: 0 is the
// customer's, 1 to 3 are waiting ones from "yz", 4 is a waiting one from "patron" and 5 is a
// failed one. The second row of the list leaves out the name, "devralmada" and "bekleyen", and has
// a text where the first has a time, to cover absent and odd fields.
Json waSenaryosu() {
  Json s = j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "wa_konusmalar":{"cevap":[
        {"ad":"Ayşe","telefon":"905321112233","devralmada":true,"bekleyen":3,"sonMetin":"Siparişim nerede?","son":1767000000000},
        {"telefon":"905339998877","sonMetin":"Teşekkürler","son":"dün"}]},
      "wa_patron_yaz":{"bos":true},
      "wa_birak":{"bos":true}
    }
  })");
  Json m = Json::array();
  m.push_back(Json{{"yon", "gelen"}, {"metin", "Siparişim nerede?"}, {"zaman", 1767000000000LL}});
  for (int i = 0; i < 3; ++i)
    m.push_back(Json{{"yon", "giden"}, {"kaynak", "yz"}, {"durum", "bekliyor"}, {"metin", "Yolda"}});
  m.push_back(Json{{"yon", "giden"}, {"kaynak", "patron"}, {"durum", "bekliyor"}, {"metin", "Geliyor"}});
  m.push_back(Json{{"yon", "giden"}, {"kaynak", "patron"}, {"durum", "hata"}, {"metin", "Gitmedi"}});
  s["rpc"]["wa_konusma"] = Json{{"cevap", m}};
  return s;
}

}  // namespace

class TstYzWhatsapp : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the card through Qt's parent chain; kart() replaces it for each test.
  std::unique_ptr<QWidget> pencere;

  // QVERIFY returns from the function it stands in without a value, which a function returning a
  // pointer cannot do, hence the lambda called on the spot. A failure there is recorded, but the
  // caller still gets the card and goes on.
  WaKonusmalarKarti *kart() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(800, 700);
    auto *l = new QVBoxLayout(pencere.get());
    auto *k = new WaKonusmalarKarti(QStringLiteral("F1"), pencere.get());
    l->addWidget(k);
    l->addStretch();
    pencere->show();
    [&] { QVERIFY(bekleKosul([k] { return !k->konusmalar().isEmpty(); })); }();
    return k;
  }
  // The dialog appears some time after the press, so the pointer is taken inside the condition,
  // and the wait ends only when its messages are loaded too. After a timeout the result can be
  // null.
  YzWaKonusma *ac(WaKonusmalarKarti *k) {
    tikla(k->satir(QStringLiteral("905321112233")));
    YzWaKonusma *d = nullptr;
    [&] { QVERIFY(bekleKosul([&] { return (d = k->acikKonusma()) && !d->mesajlar().isEmpty(); })); }();
    return d;
  }
  // The tests compare this with exactly 1, so they rely on the record of calls starting afresh for
  // each test and each data row.
  int birakSayisi() { return int(ortam.cagrilar(QStringLiteral("wa_birak")).size()); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(waSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  void kurallar() {
    // A number in quotes is not taken as a time; it gives an empty text, as null does.
    QCOMPARE(yz_whatsapp::saat(j("\"12\"")), QString());
    QCOMPARE(yz_whatsapp::saat(Json()), QString());
    // The expected text is worked out in local time as well, so the check holds in every time
    // zone.
    QCOMPARE(yz_whatsapp::saat(j("1767000000000")),
             QDateTime::fromMSecsSinceEpoch(1767000000000LL).toString(QStringLiteral("HH:mm")));
    // Everything up to "WA:" and the spaces after it is cut off; a message without that mark, as
    // in the next check, stays whole.
    QCOMPARE(yz_whatsapp::hataYazisi(QStringLiteral("P0001: WA:  Pencere kapandı")),
             QStringLiteral("Pencere kapandı"));
    QCOMPARE(yz_whatsapp::hataYazisi(QStringLiteral("Ağ yok")), QStringLiteral("Ağ yok"));
  }

  // The rows: a name or "+" and the number, "sizde", the held-back count.
  void satirlar() {
    auto *k = kart();
    QWidget *a = k->satir(QStringLiteral("905321112233"));
    QCOMPARE(a->findChild<QLabel *>(QStringLiteral("waAd"))->text(), QStringLiteral("Ayşe"));
    QVERIFY(a->findChild<QLabel *>(QStringLiteral("sizde")));
    QCOMPARE(a->findChild<QLabel *>(QStringLiteral("bekleyen"))->text(), QStringLiteral("3 bekleyen"));
    QWidget *b = k->satir(QStringLiteral("905339998877"));
    QCOMPARE(b->findChild<QLabel *>(QStringLiteral("waAd"))->text(), QStringLiteral("+905339998877"));
    QVERIFY(!b->findChild<QLabel *>(QStringLiteral("sizde")));
    QVERIFY(!b->findChild<QLabel *>(QStringLiteral("bekleyen")));
  }

  // Writing: spaces send nothing, a refusal shows its text without "WA:",
  // a text goes as typed; "İptal et" closes with one "wa_birak" "iptal" and
  // the card reads again.
  void yazVeIptal() {
    auto *k = kart();
    auto *d = ac(k);
    QVERIFY(d->serit()->isVisible());
    // Three and not four: the waiting message from "patron" is not among those the AI left
    // unfinished.
    QVERIFY(d->findChild<QLabel *>(QStringLiteral("bekleyenMetni"))
                ->text()
                .contains(QStringLiteral("yarıda kalan 3 mesajı var")));
    QStringList altlar;
    for (QLabel *b : d->baloncuklar()->findChildren<QLabel *>(QStringLiteral("baloncuk")))
      altlar << b->property("alt").toString();
    QCOMPARE(altlar.size(), 6);
    // Messages 1 and 4 have the same state, "bekliyor", but only the one from "yz" is shown as
    // held back.
    QVERIFY(altlar[1].endsWith(QStringLiteral(" · bekletiliyor")));
    QVERIFY(!altlar[4].contains(QStringLiteral("bekletiliyor")));
    QVERIFY(altlar[5].endsWith(QStringLiteral(" · gitmedi")));
    QVERIFY(altlar[0].startsWith(QStringLiteral("Müşteri · ")));

    // No wait follows this key press. The count of two "wa_patron_yaz" calls further down shows
    // that it sent nothing, since a sent blank would make it three.
    d->girdi()->setText(QStringLiteral("   "));
    QTest::keyClick(d->girdi(), Qt::Key_Return);
    // Holds for one call only ("adet" 1), so the first press is refused and the second gets the
    // scenario's normal answer.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "wa_patron_yaz"},
                                  {"adet", 1},
                                  {"hata", {{"message", "WA: Müşterinin 24 saatlik penceresi kapandı"}}}});
    d->girdi()->setText(QStringLiteral(" Kapıdayız "));
    tikla(d->findChild<QPushButton *>(QStringLiteral("waGonder")));
    QVERIFY(bekleKosul([d] { return bilesenler::gosterilenBildirim(d) != nullptr; }));
    QCOMPARE(bilesenler::gosterilenBildirim(d)->text(),
             QStringLiteral("Müşterinin 24 saatlik penceresi kapandı"));
    // After a refusal the typed text stays in the field, which lets the second press send the same
    // words.
    QCOMPARE(d->girdi()->text(), QStringLiteral(" Kapıdayız "));
    tikla(d->findChild<QPushButton *>(QStringLiteral("waGonder")));
    // The field empties only once the message has been accepted, so this marks the end of the
    // sending.
    QVERIFY(bekleKosul([d] { return d->girdi()->text().isEmpty(); }));
    const Json yaz = ortam.cagrilar(QStringLiteral("wa_patron_yaz"));
    QCOMPARE(int(yaz.size()), 2);
    QCOMPARE(json::metin(yaz[1]["govde"]["metin"]), QStringLiteral(" Kapıdayız "));
    QCOMPARE(json::metin(yaz[1]["govde"]["tel"]), QStringLiteral("905321112233"));

    // Taken before the press, so that a larger number later can only come from a new reading of
    // the list.
    const int okuma = int(ortam.cagrilar(QStringLiteral("wa_konusmalar")).size());
    tikla(d->iptalDugmesi());
    QVERIFY(bekleKosul([k] { return !k->acikKonusma(); }));
    QVERIFY(bekleKosul([&] { return int(ortam.cagrilar(QStringLiteral("wa_konusmalar")).size()) > okuma; }));
    // Lets every request still under way be answered, so that a second "wa_birak" would be on
    // record before the count.
    QVERIFY(bekleYanitlar());
    QCOMPARE(birakSayisi(), 1);
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("wa_birak"))[0]["govde"]["karar"]),
             QStringLiteral("iptal"));
  }

  // Closed with "Kapat" or Escape, without a choice: one "devam".
  void secimsizKapanir_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Kapat") << false;
    QTest::newRow("Escape") << true;
  }
  void secimsizKapanir() {
    QFETCH(bool, escape);
    auto *k = kart();
    auto *d = ac(k);
    // Both ways of closing must lead to the same single call, so the rest of the test is shared.
    if (escape)
      QTest::keyClick(d, Qt::Key_Escape);
    else
      tikla(d->kapatDugmesi());
    QVERIFY(bekleKosul([k] { return !k->acikKonusma(); }));
    // This wait catches a call that never comes; the same comparison after bekleYanitlar catches a
    // second one that comes late.
    QVERIFY(bekleKosul([this] { return birakSayisi() == 1; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(birakSayisi(), 1);
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("wa_birak"))[0]["govde"]["karar"]),
             QStringLiteral("devam"));
  }
};

QTEST_MAIN(TstYzWhatsapp)
#include "tst_yz_whatsapp.moc"
