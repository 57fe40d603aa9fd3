// Courier sharing against the stand-in: which records are open and meant
// for the counterpart, the cards and their controls, the chosen couriers
// surviving reloads, and the writes with their bodies.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "ortak/ogeler/bilesenler.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "ortak/teslim/teslim_kurye_paylasimi.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// The one answer set of every test here. Record 9 is approved, record 10 is a waiting request with
// its end offset in the past, and the bare 3 is no record, so none of them may become a card.
// Record 8 has the same past end as 10 but is in state "firmada", which keeps it open. Record 24
// carries a state outside the known ones. kurye_paylasim_bitir chooses by argument: id 23 is
// refused with a message, while 8 and 21 fall through to the empty success.
Json paylasimSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_numaralari": {"cevap": {"B1": 4411, "B2": 4412}},
      "kurye_paylasimlarim": {"cevap": {
        "gelen": [
          {"id": 7, "durum": "bekliyor", "firma": "B1", "firmaAdi": "Kuzey Burger", "sayi": 2,
           "bas": {"$simdi": 3600000}, "bit": {"$simdi": 90000000}, "ucret": "Saatlik 150 TL", "notu": "Akşam yoğunluğu"},
          {"id": 8, "durum": "firmada", "firma": "B2", "firmaAdi": "Güney Pide", "sayi": 1,
           "bas": {"$simdi": -90000000}, "bit": {"$simdi": -3600000}, "kuryeler": [{"ad": "Ali", "tel": "905321110001"}]},
          {"id": 9, "durum": "onaylandi", "firma": "B1", "sayi": 1, "bas": 0},
          {"id": 10, "durum": "bekliyor", "firma": "B2", "sayi": 1, "bas": 0, "bit": {"$simdi": -3600000}},
          3
        ],
        "giden": [
          {"id": 21, "durum": "bekliyor", "firma": "B1", "firmaAdi": "Kuzey Burger", "sayi": 1, "bas": 0},
          {"id": 22, "durum": "firmada", "firma": "B1", "firmaAdi": "Kuzey Burger", "sayi": 1, "bas": 0,
           "kuryeler": [{"tel": "905449990011"}], "kararNotu": "Bir kurye verebildik"},
          {"id": 23, "durum": "kuryede", "firma": "B2", "sayi": 1, "bas": 0},
          {"id": 24, "durum": "tuhaf", "firma": "B1", "sayi": 1, "bas": 0}
        ],
        "kuryelerim": [
          {"tel": "905321110001", "ad": "Ali Kaya"},
          {"tel": "905321110002", "ad": "Veli Demir"},
          {"tel": "905321110003", "ad": "Cem Ak", "paylasimda": true},
          {"tel": "905321110004"}
        ]}},
      "kurye_paylasim_karar": {"bos": true},
      "kurye_teklifi_yanitla": {"bos": true},
      "kurye_paylasim_bitir": [{"arguman": {"id": 23}, "hata": {"code": "P0001", "message": "PAYLASIM: Zaten bitti."}},
                               {"bos": true}]
    }
  })");
}

// Reads the "kayit" property of each card below the box, in child order. A null box gives an empty
// list, so a box that was not built fails the comparison with the expected ids instead of crashing
// the run.
QStringList kartlar(QWidget *kutu) {
  QStringList l;
  if (!kutu) return l;
  for (auto *k : kutu->findChildren<QWidget *>("paylasimKarti")) l << k->property("kayit").toString();
  return l;
}

// Finds a button by name inside one card only, since the same button names occur in several cards.
// The box must exist. Null means either no such card or no such button, so a test that expects a
// button to be missing first compares the card list.
QPushButton *kartDugmesi(QWidget *kutu, const QString &kayit, const QString &ad) {
  for (auto *k : kutu->findChildren<QWidget *>("paylasimKarti"))
    if (k->property("kayit").toString() == kayit) return k->findChild<QPushButton *>(ad);
  return nullptr;
}

}  // namespace

class TstTeslimKuryePaylasimi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The recorded calls of one procedure, oldest first; each has its body under "govde". The tests
  // use index 0 and exact sizes, so they rely on the log being empty when a test begins.
  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(paylasimSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Qt Test runs this before every test function and again before every data row, so a row never
  // sees the calls or changed answers of the row before it.
  void init() {
    ortam.hazirla();
    // Business numbers are kept for the whole run, beyond the life of a label. Without forgetting
    // them a label could show a number from an earlier test at once, and nothing would be asked
    // here.
    teslim_ortak::detail::bilinenNolariUnut();
  }
  void cleanup() { ortam.bitir(); }

  // The rows are judged at the fixed time 1800000000000 ms: an end of 1700000000000 is past and
  // 1900000000000 is ahead. State and end are decided together, so neither alone explains a
  // result.
  void acikMi_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<bool>("acik");
    const qint64 simdi = 1'800'000'000'000;
    Q_UNUSED(simdi);
    QTest::newRow("bekliyor suresiz") << R"({"durum":"bekliyor"})" << true;
    // A closed state wins over the time: the end is still ahead, yet the record is not open.
    QTest::newRow("onaylandi") << R"({"durum":"onaylandi","bit":1900000000000})" << false;
    QTest::newRow("bitti") << R"({"durum":"bitti"})" << false;
    QTest::newRow("iptal") << R"({"durum":"iptal"})" << false;
    QTest::newRow("suresi gecmis bekliyor") << R"({"durum":"bekliyor","bit":1700000000000})" << false;
    // The exception to the time rule: an offer in state "firmada" stays open after its end, while
    // a "bekliyor" record with the same end closes.
    QTest::newRow("suresi gecmis teklif") << R"({"durum":"firmada","bit":1700000000000})" << true;
    // An end that arrives as a text of digits is read as a number; if it were ignored, the record
    // would count as endless and stay open.
    QTest::newRow("suresi gecmis metin") << R"({"durum":"kuryede","bit":"1700000000000"})" << false;
    QTest::newRow("sure ileride") << R"({"durum":"kuryede","bit":1900000000000})" << true;
    // An end that cannot be read counts as no end, so the record stays visible and does not
    // vanish.
    QTest::newRow("bit okunmaz") << R"({"durum":"bekliyor","bit":"yarın"})" << true;
  }
  void acikMi() {
    QFETCH(QString, kayit);
    QFETCH(bool, acik);
    // The time is passed in and not taken from the clock, which keeps the rows true on whatever
    // day the test runs.
    QCOMPARE(TeslimKuryePaylasimi::acik(Json::parse(kayit.toStdString()), 1'800'000'000'000), acik);
  }

  // The column holds plain texts, so "-" stands for "no counterpart" and hedef() turns it into an
  // empty optional. With no counterpart each record is meant; otherwise the record's "firma" must
  // be equal to it.
  void hedef_data() {
    QTest::addColumn<QString>("karsi");
    QTest::addColumn<bool>("beklenen");
    QTest::newRow("karsi yok") << "-" << true;
    QTest::newRow("ayni") << "B1" << true;
    QTest::newRow("baska") << "B2" << false;
  }
  void hedef() {
    QFETCH(QString, karsi);
    QFETCH(bool, beklenen);
    const std::optional<QString> k = karsi == "-" ? std::nullopt : std::optional<QString>(karsi);
    QCOMPARE(TeslimKuryePaylasimi::hedefte(j(R"({"firma":"B1"})"), k), beklenen);
  }

  // Without a counterpart: every open record, both boxes, the cards'
  // controls by side and state.
  void tumKayitlar() {
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    // gelen() stays empty until the first load has ended. Looking for boxes or cards before that
    // would find none.
    QTRY_VERIFY(p.gelen().has_value());
    QCOMPARE(cagri("kurye_paylasimlarim")[0]["govde"], j(R"({"f":"F1"})"));
    auto *gelen = p.findChild<QWidget *>("gelenKutusu");
    auto *giden = p.findChild<QWidget *>("gidenKutusu");
    // Of the five entries 7 and 8 remain: 9 is approved, 10 is a waiting request past its end, and
    // 3 is not a map.
    QCOMPARE(kartlar(gelen), (QStringList{"7", "8"}));
    // The unknown state of 24 counts as open: a record is hidden for a known closing state, not
    // for an unfamiliar one.
    QCOMPARE(kartlar(giden), (QStringList{"21", "22", "23", "24"}));
    // A lender's waiting request: the decision block, no end button.
    QVERIFY(kartDugmesi(gelen, "7", "paylasimOnayla"));
    QVERIFY(!kartDugmesi(gelen, "7", "paylasimBitir"));
    // A lender's offer: withdraw; a borrower's offer: accept and refuse.
    QVERIFY(kartDugmesi(gelen, "8", "teklifiGeriAl"));
    QVERIFY(kartDugmesi(giden, "22", "teklifKabul"));
    QVERIFY(kartDugmesi(giden, "22", "teklifReddet"));
    // A borrower's waiting request: cancel, no decision block.
    QCOMPARE(kartDugmesi(giden, "21", "paylasimBitir")->text(), QStringLiteral("İsteği iptal et"));
    // Record 21 is in the same state as 7 but on the other side. The side decides who may approve,
    // so state alone must not bring the decision block.
    QVERIFY(!kartDugmesi(giden, "21", "paylasimOnayla"));
    // The same button and the same procedure as for 21, but the text follows the state: "kuryede"
    // reads "Vazgeç", "bekliyor" reads "İsteği iptal et".
    QCOMPARE(kartDugmesi(giden, "23", "paylasimBitir")->text(), QStringLiteral("Vazgeç"));
    // A state outside the table: its own text, no action.
    for (auto *k : giden->findChildren<QWidget *>("paylasimKarti"))
      if (k->property("kayit").toString() == "24") {
        QCOMPARE(k->findChild<QLabel *>("durumRozeti")->text(), QStringLiteral("tuhaf"));
        QVERIFY(k->findChildren<QPushButton *>().isEmpty());
      }
    // Times: a record without an end is "süresiz"; the courier names.
    for (auto *k : giden->findChildren<QWidget *>("paylasimKarti"))
      if (k->property("kayit").toString() == "22") {
        QVERIFY(k->findChild<QLabel *>("sureYazisi")->text().contains(QStringLiteral("→ süresiz · 1 kurye")));
        // The courier of record 22 has no "ad", so the phone number takes the place of the name.
        QCOMPARE(k->findChild<QLabel *>("kuryelerYazisi")->text(), QStringLiteral("Kuryeler: 905449990011"));
      }
    // The other firm's number arrives in its label.
    QTRY_VERIFY(!p.findChildren<TeslimIsletmeNo *>().isEmpty() &&
                p.findChildren<TeslimIsletmeNo *>()[0]->text() != QStringLiteral("…"));
  }

  // An answer that is no map is no empty list: it says it could not be read,
  // and the lists of the last good load stay.
  void bozukCevap_data() {
    // All three rows are valid JSON, so parsing succeeds and it is the shape that must be refused.
    // The list row even holds something like a record, which must not be taken for an answer.
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"id":8}])");
    QTest::newRow("sayi") << QByteArray("3");
    QTest::newRow("metin") << QByteArray(R"("gelen")");
  }
  void bozukCevap() {
    QFETCH(QByteArray, cevap);
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    // Counted after the good load and before the answer is changed; the check at the end needs
    // this number to show that the old list was kept.
    const qsizetype gelen = p.gelen()->size();
    // The broken answer is set only after the first load has ended. Set earlier, there would be no
    // good list to keep.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kurye_paylasimlarim"}, {"cevap", Json::parse(cevap.constData())}});
    bilesenler::arkada(p.yukle(), &p);
    QTRY_COMPARE(p.hata(), QStringLiteral("Kurye paylaşımları okunamadı."));
    QCOMPARE(p.gelen()->size(), gelen);
  }

  // With a counterpart: its records only; nothing at all when none is open.
  void karsiTaraf() {
    TeslimKuryePaylasimi p(QStringLiteral("F1"), QStringLiteral("B2"), false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    // 7 and 9 belong to B1, and 10 belongs to B2 but is closed, so the counterpart filter and the
    // open rule both apply.
    QCOMPARE(kartlar(p.findChild<QWidget *>("gelenKutusu")), QStringList{"8"});
    QCOMPARE(kartlar(p.findChild<QWidget *>("gidenKutusu")), QStringList{"23"});
    TeslimKuryePaylasimi bos(QStringLiteral("F1"), QStringLiteral("B7"), false);
    bos.show();
    // This wait gives the next three checks their meaning: before the load ends there are no boxes
    // in any case.
    QTRY_VERIFY(bos.gelen().has_value());
    QVERIFY(!bos.findChild<QWidget *>("gelenKutusu"));
    QVERIFY(!bos.findChild<QWidget *>("gidenKutusu"));
    // The widget hides itself although show() was called, because no open record belongs to B7.
    QVERIFY(!bos.isVisible());
    // A courier organisation as counterpart: its request stays.
    TeslimKuryePaylasimi kurum(QStringLiteral("F1"), QStringLiteral("B7"), true);
    // Same firm and same counterpart as the widget before; only the third argument differs. So it
    // is this flag, not a record, that brings the courier request and keeps the widget visible.
    kurum.show();
    QTRY_VERIFY(kurum.gelen().has_value());
    QVERIFY(kurum.findChild<QWidget *>("TeslimFirmaKuryeTalebi"));
    QVERIFY(kurum.isVisible());
  }

  // Choosing up to N couriers, the busy courier never; the ask flag; the
  // choices survive a reload; the approval's body and text.
  void karar_data() {
    QTest::addColumn<bool>("sor");
    QTest::addColumn<QString>("bilgi");
    QTest::newRow("kuryeye sor") << true << "Kuryelere soruldu.";
    QTest::newRow("dogrudan") << false << "Onaylandı; kuryeler o süre karşı işletmede geçici yan kurye.";
  }
  // Works on record 7, which asks for two couriers. The steps build on each other: fill both
  // places, free one, give it to another courier, reload, then approve. The body sent at the end
  // must hold the choice as it stood after the swap.
  void karar() {
    QFETCH(bool, sor);
    QFETCH(QString, bilgi);
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    // This and onay look the button up anew at every use. A reload can replace the cards, so a
    // pointer kept from before it could point to a deleted button.
    auto cip = [&](const char *tel) {
      return p.findChild<QPushButton *>(QStringLiteral("kuryeCipi_") + tel);
    };
    auto onay = [&] { return p.findChild<QPushButton *>("paylasimOnayla"); };
    // Nothing is chosen yet, and an approval without couriers is not offered; refusing needs no
    // choice, see reddet().
    QVERIFY(!onay()->isEnabled());
    // The "paylasimda" mark in the answer locks this courier from the start, before any limit is
    // reached. The tooltip and the text both give the reason.
    QVERIFY(!cip("905321110003")->isEnabled());
    QCOMPARE(cip("905321110003")->toolTip(), QStringLiteral("Başka bir paylaşımda"));
    QCOMPARE(cip("905321110003")->text(), QStringLiteral("Cem Ak (paylaşımda)"));
    QCOMPARE(cip("905321110004")->text(), QStringLiteral("905321110004"));
    cip("905321110001")->click();
    cip("905321110002")->click();
    QCOMPARE(p.secili("7"), (QStringList{"905321110001", "905321110002"}));
    // N = 2 reached: the others wait.
    QVERIFY(!cip("905321110004")->isEnabled());
    // The limit locks only couriers who are not chosen. A chosen one must stay clickable, or a
    // full choice could never be changed.
    QVERIFY(cip("905321110001")->isEnabled());
    // A second click takes the courier out again, which brings the count from 2 to 1 and unlocks
    // the others.
    cip("905321110002")->click();
    QVERIFY(cip("905321110004")->isEnabled());
    cip("905321110004")->click();
    // The box starts unchecked, so one click sets it in the first row and the second row leaves it
    // alone. The approve button changes its text with it.
    if (sor) p.findChild<QCheckBox *>("kuryeyeSor")->click();
    QCOMPARE(onay()->text(), sor ? QStringLiteral("Kuryelere sor") : QStringLiteral("Onayla"));
    // A reload keeps the choices.
    [[maybe_unused]] auto t = p.yukle();
    QTRY_COMPARE(cagri("kurye_paylasimlarim").size(), size_t(2));
    // The condition is tried again and again while the cards may be rebuilt, so it must bear a
    // moment without the button.
    QTRY_VERIFY(onay() && onay()->isEnabled());
    QCOMPARE(p.secili("7"), (QStringList{"905321110001", "905321110004"}));
    QCOMPARE(p.findChild<QCheckBox *>("kuryeyeSor")->isChecked(), sor);
    onay()->click();
    QTRY_COMPARE(p.bilgi(), bilgi);
    const Json c = cagri("kurye_paylasim_karar");
    QCOMPARE(c.size(), size_t(1));
    // The body is compared as text, so the order of keys, the order of phones and the lack of
    // extra keys all count. "sor" is sent in both rows, also when it is false.
    QCOMPARE(
        QString::fromStdString(c[0]["govde"].dump()),
        QStringLiteral(R"({"f":"F1","id":7,"onay":true,"teller":["905321110001","905321110004"],"sor":%1})")
            .arg(sor ? "true" : "false"));
    // Third load: the first on show, the second asked for above, and one that follows the
    // successful write by itself.
    QTRY_COMPARE(cagri("kurye_paylasimlarim").size(), size_t(3));
    QTRY_VERIFY(p.findChild<QLabel *>("bilgiSatiri"));
  }

  // Only record 7 waits for a decision, so the search goes through the whole widget and the id in
  // the body proves the card. A refusal sends an empty "teller" and no "sor" key at all.
  void reddet() {
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    p.findChild<QPushButton *>("paylasimReddet")->click();
    QTRY_COMPARE(p.bilgi(), QStringLiteral("Reddedildi."));
    QCOMPARE(QString::fromStdString(cagri("kurye_paylasim_karar")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"F1","id":7,"onay":false,"teller":[]})"));
  }

  // The other writes: their bodies and texts; a failure shows and does not
  // reload.
  void yazimlar_data() {
    // Each row names a button by box, record and name, then the procedure, exact body and text it
    // must lead to. Withdrawing an offer and cancelling a request share kurye_paylasim_bitir with
    // the same form of body; the text shown tells them apart.
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("bilgi");
    QTest::newRow("teklif kabul") << "gidenKutusu"
                                  << "22"
                                  << "teklifKabul"
                                  << "kurye_teklifi_yanitla"
                                  << R"({"f":"F1","id":22,"kabul":true})"
                                  << "Teklif kabul edildi.";
    QTest::newRow("teklif red") << "gidenKutusu"
                                << "22"
                                << "teklifReddet"
                                << "kurye_teklifi_yanitla"
                                << R"({"f":"F1","id":22,"kabul":false})"
                                << "Teklif reddedildi.";
    QTest::newRow("teklif geri") << "gelenKutusu"
                                 << "8"
                                 << "teklifiGeriAl"
                                 << "kurye_paylasim_bitir"
                                 << R"({"f":"F1","id":8})"
                                 << "Teklif geri alındı.";
    QTest::newRow("istek iptal") << "gidenKutusu"
                                 << "21"
                                 << "paylasimBitir"
                                 << "kurye_paylasim_bitir"
                                 << R"({"f":"F1","id":21})"
                                 << "İstek iptal edildi.";
  }
  void yazimlar() {
    QFETCH(QString, kutu);
    QFETCH(QString, kayit);
    QFETCH(QString, dugme);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(QString, bilgi);
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    kartDugmesi(p.findChild<QWidget *>(kutu), kayit, dugme)->click();
    QTRY_COMPARE(p.bilgi(), bilgi);
    // The first recorded call is enough, because one click must send one write and the log starts
    // empty for each row.
    QCOMPARE(QString::fromStdString(ortam.cagrilar(yordam)[0]["govde"].dump()), govde);
    // One load on show and one after the write: success reloads the lists, so the cards follow the
    // new state.
    QTRY_COMPARE(cagri("kurye_paylasimlarim").size(), size_t(2));
  }

  void yazimHatasi() {
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    // A choice on another card, made before the failing write, so that the end of the test can
    // show it was not lost.
    p.findChild<QPushButton *>("kuryeCipi_905321110001")->click();
    kartDugmesi(p.findChild<QWidget *>("gidenKutusu"), "23", "paylasimBitir")->click();
    QTRY_COMPARE(p.hata(), QStringLiteral("Zaten bitti."));
    QCOMPARE(p.bilgi(), QString());
    // Still only the load from show(): a refused write changed nothing, so nothing is read again.
    QCOMPARE(cagri("kurye_paylasimlarim").size(), size_t(1));
    QCOMPARE(p.secili("7"), QStringList{"905321110001"});
    QVERIFY(p.findChild<QLabel *>("hataSatiri"));
  }

  // A failed load shows the error and keeps the last lists.
  void yuklemeHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void yuklemeHatasi() {
    TeslimKuryePaylasimi p(QStringLiteral("F1"), std::nullopt, false);
    p.show();
    QTRY_VERIFY(p.gelen().has_value());
    // The error is set up after the first load has succeeded, so there are lists that the failing
    // second load could wrongly clear.
    ortam.okumaHatasiKur("kurye_paylasimlarim", 2);
    [[maybe_unused]] auto t = p.yukle();
    QTRY_VERIFY(!p.hata().isEmpty());
    // Compares the cards themselves, not only the stored list, so the drawn screen must survive
    // the failure too.
    QCOMPARE(kartlar(p.findChild<QWidget *>("gelenKutusu")), (QStringList{"7", "8"}));
  }
};

QTEST_MAIN(TstTeslimKuryePaylasimi)
#include "tst_teslim_kurye_paylasimi.moc"
