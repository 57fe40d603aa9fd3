// What the headquarters sends to its businesses, against the stand-in: the
// menu template's targets and answer line, the managers' button template
// (working copy, the map sent, the forced re-read), and the shared settings
// (source chooser, groups, busy flag, the answer line).
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkez_sablonlar.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"
#include "urunler/urunler_sayfasi.h"
#include "veri/merkez.h"

using destek::j;
using destek::yazi;

namespace {

// Used both as the state set directly and as the backend's answer. B1 has an outside owner, so it
// can be a target but not a source for the shared settings. The button template mixes false,
// "salt", an unfamiliar key and a null to test how the working copy is made.
Json sablonDurumu() {
  return j(R"({"acik": true, "rol": "sahip", "kod": "HQ", "merkezAd": "Zincir",
    "dugmeSablonu": {"sIndirim": false, "sSil": "salt", "xOzel": false, "sFis": null},
    "dugumler": [{"id": 1, "tur": "isletme", "firma": "B1", "iliski": "bayi"}],
    "isletmeler": [{"kod": "S1", "ad": "Moda"}, {"kod": "B1", "ad": "Bayi", "disSahip": true},
                   {"kod": "S2", "ad": "Kadıköy"}]})");
}

Json sablonSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_menusu_gonder": {"cevap": [{"ad": "Moda", "kod": "S1", "urun": 12}, {"kod": "S2"}, 5]},
      "merkez_dugme_sablonu": {"bos": true},
      "merkez_ayar_kopyala": {"cevap": {"isletme": 3, "hedefler": ["Moda", "Kadıköy", 7]}},
      "urunlerim": {"cevap": []}, "firma_urunleri": {"cevap": []}
    }})");
  // A forced re-read brings back the same state that init() sets, so it does not change the
  // businesses or the role under a running test.
  s["rpc"]["merkez_durumum"] = Json{{"cevap", sablonDurumu()}};
  return s;
}

}  // namespace

class TstMerkezSablonlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam_.kur(sablonSenaryosu(), QStringLiteral("hq@t.test"));
  }
  void init() {
    ortam_.hazirla();
    // Set again before each test, because several tests put a changed role, template or list of
    // businesses into this shared state.
    merkez::merkezDurumu().ayarla(sablonDurumu());
  }
  void cleanup() { ortam_.bitir(); }

  // All businesses send null; one by one with nothing ticked disables.
  void menuGonder() {
    MenuSablonu m;
    m.show();
    QVERIFY(m.findChild<UrunlerSayfasi *>(QStringLiteral("merkez-menu-HQ")));
    auto *b = m.findChild<QPushButton *>(QStringLiteral("gonder"));
    QVERIFY(b->isEnabled());
    // An empty list and no list are different choices: the empty list means nothing is ticked and
    // blocks sending, while nullopt means all businesses and goes out as null.
    m.hedefAyarla(QStringList{});
    QVERIFY(!m.findChild<QPushButton *>(QStringLiteral("gonder"))->isEnabled());
    m.hedefAyarla(std::nullopt);
    tikla(m.findChild<QPushButton *>(QStringLiteral("gonder")));
    QTRY_VERIFY(m.sonuc());
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_menusu_gonder"))[0]["govde"]),
             QStringLiteral(R"({"hedefler":null})"));
    // The second entry has neither name nor count, so its code stands in for the name and the
    // count is 0. The entry 5 is no map and is left out.
    QCOMPARE(m.findChild<QLabel *>(QStringLiteral("sonuc"))->text(),
             QStringLiteral("✓ Gönderildi: Moda (12 ürün), S2 (0 ürün)"));
    // Sent to the group "Şubeler": their codes.
    m.hedefAyarla(QStringList{"S1", "S2"});
    bekle(m._gonder());
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_menusu_gonder"))[1]["govde"]),
             QStringLiteral(R"({"hedefler":["S1","S2"]})"));
    QVERIFY(!m.gonderiliyor());
  }

  void menuYalnizSahip() {
    Json d = sablonDurumu();
    // The role has to change before the card is built. For anyone but the owner neither the
    // product page nor the send button is created, so there is nothing hidden that could still be
    // pressed.
    d["rol"] = "genel_mudur";
    merkez::merkezDurumu().ayarla(d);
    MenuSablonu m;
    QVERIFY(m.findChild<QWidget *>(QStringLiteral("yalnizSahip")));
    QVERIFY(!m.findChild<UrunlerSayfasi *>());
    QVERIFY(!m.findChild<QPushButton *>(QStringLiteral("gonder")));
  }

  // The working copy drops nulls, keeps foreign keys, and is sent as chosen.
  void dugmeSablonu() {
    MudurDugmeSablonu s;
    s.show();
    // "sFis" is null in the template and disappears, while "xOzel" is kept, so saving does not
    // lose settings this card may not show.
    QCOMPARE(yazi(s.calisma()), QStringLiteral(R"({"sIndirim":false,"sSil":"salt","xOzel":false})"));
    // The stored false is shown as "gizli", and a button with no entry, such as sOdeme, counts as
    // "tam".
    QCOMPARE(s.findChild<QWidget *>(QStringLiteral("dugme:sIndirim"))->property("durum").toString(),
             QStringLiteral("gizli"));
    QCOMPARE(s.findChild<QWidget *>(QStringLiteral("dugme:sOdeme"))->property("durum").toString(),
             QStringLiteral("tam"));
    // Choosing "tam" removes the key, which is why sIndirim is missing from the body sent. The two
    // choices after it add new keys at the end: "salt" is stored as that text and "gizli" as
    // false.
    tikla(s.findChild<QWidget *>(QStringLiteral("dugme:sIndirim"))
              ->findChild<QPushButton *>(QStringLiteral("tam")));
    s.sec(QStringLiteral("sOdeme"), QStringLiteral("salt"));
    s.sec(QStringLiteral("sFis"), QStringLiteral("gizli"));
    // A later state leaves the working copy alone.
    Json d = sablonDurumu();
    // The new state carries an empty template. If the card took it over, the unsaved choices would
    // be lost and the body below would not hold them.
    d["dugmeSablonu"] = Json::object();
    merkez::merkezDurumu().ayarla(d);
    tikla(s.findChild<QPushButton *>(QStringLiteral("hepsine")));
    QTRY_COMPARE(s.mesaj(), QStringLiteral("Kaydedildi ve bütün müdürlere uygulandı."));
    QCOMPARE(
        yazi(ortam_.cagrilar(QStringLiteral("merkez_dugme_sablonu"))[0]["govde"]),
        QStringLiteral(
            R"({"ozellikler":{"sSil":"salt","xOzel":false,"sOdeme":"salt","sFis":false},"hepsine":true})"));
    // Saving is followed by exactly one fresh read of the headquarters state.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_dugme_sablonu","hata":{"message":"Yetki yok"}})"));
    // This failing save comes after a successful one, so it also shows that the earlier success
    // message is cleared and does not stand beside the error.
    bekle(s._kaydet(false));
    QCOMPARE(s.hata(), QStringLiteral("Yetki yok"));
    QVERIFY(s.mesaj().isEmpty());
  }

  void dugmeSablonuYok() {
    Json d = sablonDurumu();
    // A template that is no map is treated as empty, so the buttons fall back to "tam".
    d["dugmeSablonu"] = "bozuk";
    merkez::merkezDurumu().ayarla(d);
    MudurDugmeSablonu s;
    QCOMPARE(yazi(s.calisma()), QStringLiteral("{}"));
    for (auto *w : s.findChildren<QWidget *>())
      if (w->objectName().startsWith("dugme:"))
        QCOMPARE(w->property("durum").toString(), QStringLiteral("tam"));
  }

  // Source, groups and targets to the procedure; the answer line; the busy
  // flag around the call.
  void ortakAyarlar() {
    MerkezOrtakAyarlar a;
    a.show();
    // Without a choice by the owner, the first of the own businesses is the source.
    QCOMPARE(a.gonderilenKaynak(), QStringLiteral("S1"));
    QVERIFY(a.uygulanabilir());
    // Each call flips one group: in the body below "kisit" is present and "yz" is not.
    a.grupDegistir(QStringLiteral("kisit"));
    a.grupDegistir(QStringLiteral("yz"));
    a.kaynakSec(QStringLiteral("S2"));
    a.hedefAyarla(QStringList{});
    QVERIFY(!a.uygulanabilir());
    a.hedefAyarla(QStringList{"S2", "B1"});
    // Without the delay the answer could arrive before the busy state is seen, and the checks on
    // the button's text and its lock would pass or fail by chance.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 300, "icerir": "merkez_ayar_kopyala"})"));
    tikla(a.findChild<QPushButton *>(QStringLiteral("uygula")));
    QTRY_VERIFY(a.mesgul());
    QCOMPARE(a.findChild<QPushButton *>(QStringLiteral("uygula"))->text(), QStringLiteral("Uygulanıyor…"));
    QVERIFY(!a.findChild<QPushButton *>(QStringLiteral("uygula"))->isEnabled());
    QTRY_VERIFY(!a.mesgul());
    // The count comes from the answer's own field, and the numeric entry 7 is listed as text.
    QCOMPARE(a.mesaj(), QStringLiteral("3 işletmeye uygulandı: Moda, Kadıköy, 7"));
    QCOMPARE(
        yazi(ortam_.cagrilar(QStringLiteral("merkez_ayar_kopyala"))[0]["govde"]),
        QStringLiteral(
            R"({"kaynak":"S2","hedefler":["S2","B1"],"gruplar":["sadakat","calisan","bolum","kurye","kisit"]})"));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_durumum")).size(), 1u);
    // The source leaves the own businesses: the one the chooser shows goes.
    Json d = sablonDurumu();
    // Index 2 is S2, the source chosen above. With it gone, the source falls back to S1, so no
    // code is sent that the owner can no longer see.
    d["isletmeler"].erase(2);
    merkez::merkezDurumu().ayarla(d);
    QCOMPARE(a.gonderilenKaynak(), QStringLiteral("S1"));
    // An answer that is no map: the count 0 and no entries.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_ayar_kopyala","cevap":[1]})"));
    bekle(a._uygula());
    QCOMPARE(a.mesaj(), QStringLiteral("0 işletmeye uygulandı: "));
  }

  void ortakAyarlarKaynaksiz() {
    Json d = sablonDurumu();
    // The one business left has an outside owner, so there is no possible source and the button
    // stays locked.
    d["isletmeler"] = j(R"([{"kod": "B1", "ad": "Bayi", "disSahip": true}])");
    merkez::merkezDurumu().ayarla(d);
    MerkezOrtakAyarlar a;
    QVERIFY(a.gonderilenKaynak().isEmpty());
    QVERIFY(!a.findChild<QPushButton *>(QStringLiteral("uygula"))->isEnabled());
    // A business joins later: still nothing chosen until the owner picks.
    merkez::merkezDurumu().ayarla(sablonDurumu());
    // Unlike the fallback from a vanished source, a start without any source does not pick one by
    // itself when businesses appear. kaynakSec() has to be called first.
    QVERIFY(!a.uygulanabilir());
    a.kaynakSec(QStringLiteral("S1"));
    QVERIFY(a.uygulanabilir());
  }
};

QTEST_MAIN(TstMerkezSablonlar)
#include "tst_merkez_sablonlar.moc"
