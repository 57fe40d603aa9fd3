// The sections card against the stand-in: the rows, switching a section, and
// opening a sales channel without closing the others.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/bolum_ayarlari.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "oturumlu_ortam.h"

using destek::j;

namespace {

// The sections each stand for a different case: "masa" is on and usable, "site" is off with a
// closed channel, "stok" is the same but names no channel, "whatsapp" is on with a closed channel,
// "kurye_firmasi" is on but gets no row, and "kiralama" is marked unfit. Tests vary the channel
// map through `kanallar`.
Json bolumAyarlariSenaryosu(const Json &kanallar) {
  Json s = j(R"({"rpc": {
    "bolumlerim": {"cevap": [
      {"bolum": "masa", "ad": "Masalar", "acik": true, "kanal": "masa"},
      {"bolum": "site", "ad": "Siteniz", "acik": false, "kanalAcik": false, "kanal": "site"},
      {"bolum": "stok", "ad": "Stok", "acik": false, "kanalAcik": false},
      {"bolum": "whatsapp", "ad": "WhatsApp", "acik": true, "kanalAcik": false, "kanal": "whatsapp"},
      {"bolum": "kurye_firmasi", "ad": "Kurye firması", "acik": true},
      {"bolum": "kiralama", "ad": "Kiralama", "uygun": false}
    ]},
    "isletme_profilim": {"cevap": {"kurye": false}},
    "bolum_ayarla": {"bos": true},
    "kanal_secimi_kaydet": {"bos": true},
    "isletme_kurye_ayarla": {"bos": true}
  }})");
  s["rpc"]["kanallarim"] = {{"cevap", kanallar}};
  return s;
}

}  // namespace

// Each test builds its own card for "F1" and waits for its rows before pressing anything, because
// the lists arrive after show(). Tests that count calls clear the recorded requests once loading
// is over, so the counts cover just what the click caused.
class TstBolumAyarlari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() { ortam_.kur(bolumAyarlariSenaryosu(j("{}"))); }
  void init() { ortam_.sifirla(); }

  void satirlar() {
    BolumAyarlariKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QCheckBox *>(QStringLiteral("bolum:masa")));
    // The courier state belongs to "isletme_profilim" and not to "bolumlerim", so the first row
    // being there says nothing about it and it is awaited separately.
    QTRY_VERIFY(!kart.kuryeAcik());
    QVERIFY(!kart.findChild<QCheckBox *>(QStringLiteral("bolum:kurye"))->isChecked());
    QVERIFY(!kart.findChild<QCheckBox *>(QStringLiteral("bolum:kurye_firmasi")));
    QVERIFY(!kart.findChild<QCheckBox *>(QStringLiteral("bolum:kiralama")));
    // An off section with a closed channel cannot be switched on. "stok" names no "kanal", so
    // there is nothing to open for it and no button either, unlike "site".
    QVERIFY(!kart.findChild<QCheckBox *>(QStringLiteral("bolum:stok"))->isEnabled());
    QVERIFY(!kart.findChild<QPushButton *>(QStringLiteral("satisaAc:stok")));
    // On with a closed channel: can be switched off, and offers the channel.
    QVERIFY(kart.findChild<QCheckBox *>(QStringLiteral("bolum:whatsapp"))->isEnabled());
    QVERIFY(kart.findChild<QPushButton *>(QStringLiteral("satisaAc:whatsapp")));
    QVERIFY(kart.findChild<QPushButton *>(QStringLiteral("satisaAc:site")));
  }

  void bolumDegistir() {
    BolumAyarlariKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QCheckBox *>(QStringLiteral("bolum:masa")));
    // The card's own first reload must be over before the switch.
    QTRY_VERIFY(!kart.kuryeAcik());
    // If the first read were still on its way when the requests are cleared, it could be taken for
    // the reload that follows the switch.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("bolumlerim")).size(), 1u);
    ortam_.arka().istekleriTemizle();
    kart.findChild<QCheckBox *>(QStringLiteral("bolum:masa"))->click();
    // The switch first, then the reload of the shared list.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("bolumlerim")).size(), 1u);
    QStringList yollar;
    for (const Json &i : ortam_.arka().istekler())
      yollar << QString::fromStdString(i["yol"].get<std::string>());
    // Comparing the whole list of paths fails on a swapped order as well as on an extra request.
    QCOMPARE(yollar, (QStringList{"/rest/v1/rpc/bolum_ayarla", "/rest/v1/rpc/bolumlerim"}));
    const Json c = ortam_.cagrilar(QStringLiteral("bolum_ayarla"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "bolum": "masa", "acik": false})"));
  }

  // The server's message comes with a code in front, and the card shows the text after it: "BOLUM:
  // Bu bölüm açılamaz" becomes "Bu bölüm açılamaz".
  void bolumHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "bolum_ayarla", "hata": {"message": "BOLUM: Bu bölüm açılamaz"}})"));
    BolumAyarlariKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QCheckBox *>(QStringLiteral("bolum:masa")));
    kart.findChild<QCheckBox *>(QStringLiteral("bolum:masa"))->click();
    QTRY_COMPARE(kart.hata(), QStringLiteral("Bu bölüm açılamaz"));
    QVERIFY(kart.findChild<QLabel *>(QStringLiteral("hata")));
  }

  // With a map, its entries are kept and "site" turns true. Without one, the map is built from the
  // sections that name a channel: "masa" gives true, while "whatsapp" gives false because
  // "kanalAcik" is false, although the section is on. Opening "site" adds "urunler": true; opening
  // "whatsapp" does not.
  void kanaliAc_data() {
    QTest::addColumn<Json>("kanallarim");
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<Json>("kaydedilen");
    QTest::newRow("harita var") << j(R"({"kanallar": {"masa": true, "paket": true, "site": false}})")
                                << "site"
                                << j(R"({"masa": true, "paket": true, "site": true, "urunler": true})");
    // Without a map the other channels stay as the sections report them.
    QTest::newRow("harita yok site")
        << j("{}") << "site" << j(R"({"masa": true, "site": true, "whatsapp": false, "urunler": true})");
    QTest::newRow("harita yok whatsapp")
        << j("null") << "whatsapp" << j(R"({"masa": true, "site": false, "whatsapp": true})");
  }
  void kanaliAc() {
    QFETCH(Json, kanallarim);
    QFETCH(QString, bolum);
    QFETCH(Json, kaydedilen);
    // The channel map must be in place before the card is built, since the card reads its data
    // when it is shown.
    ortam_.arka().senaryoYukle(bolumAyarlariSenaryosu(kanallarim));
    BolumAyarlariKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(kart.findChild<QPushButton *>(QStringLiteral("satisaAc:") + bolum));
    ortam_.arka().istekleriTemizle();
    // Set up before the click, so that a question raised by the button finds its answer ready.
    const auto bekci = onayla();
    kart.findChild<QPushButton *>(QStringLiteral("satisaAc:") + bolum)->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kanal_secimi_kaydet")).size(), 1u);
    const Json g = ortam_.cagrilar(QStringLiteral("kanal_secimi_kaydet"))[0]["govde"];
    QCOMPARE(g["seviye"], Json("ozel"));
    QCOMPARE(g["kaynak"], Json("form"));
    for (auto it = kaydedilen.begin(); it != kaydedilen.end(); ++it)
      QCOMPARE(g["ozel"][it.key()], it.value());
    // The loop checks the expected keys one by one; the equal size then rules out a further
    // channel being sent.
    QCOMPARE(g["ozel"].size(), kaydedilen.size());
    // The section itself is not switched on.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("bolum_ayarla")).size(), 0u);
  }

  void kuryeDegistir() {
    BolumAyarlariKarti kart(QStringLiteral("F1"));
    kart.show();
    QTRY_VERIFY(!kart.kuryeAcik());
    // The counter is compared with its own earlier value, so it does not matter how often it moved
    // before this test.
    const int once = isletme_panel_sihirbaz::isProfiliSurumu().deger();
    ortam_.arka().istekleriTemizle();
    kart.findChild<QCheckBox *>(QStringLiteral("bolum:kurye"))->click();
    QTRY_COMPARE(isletme_panel_sihirbaz::isProfiliSurumu().deger(), once + 1);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_kurye_ayarla"))[0]["govde"],
             j(R"({"f": "F1", "acik": true})"));
  }
};

QTEST_MAIN(TstBolumAyarlari)
#include "tst_bolum_ayarlari.moc"
