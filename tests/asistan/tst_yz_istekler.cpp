// Requests to the platform's team against the stand-in: the panel takes no
// room without drafts unless opened; a draft corrected and sent with a double
// press makes one request; the owner's request goes as typed; labels of the
// states with the team's note; a refused send keeps the text. The reply
// panels beside them: the sharing choices (a failed save keeps the box), the
// business rules with the staff's mark, the sections with their progress.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "asistan/yz_istekler.h"
#include "asistan/yz_paneller.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

Json isteklerSenaryosu() {
  return j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "yz_isteklerim":{"cevap":[
        {"id":3,"metin":"Masalarda QR menü","durum":"taslak"},
        {"id":2,"metin":"Kurye haritası","durum":"yapildi_firma","adminNotu":"Açtık"},
        {"id":1,"metin":"Fatura","durum":"bekletildi"}]},
      "yz_istek_gonder":{"cevap":[
        {"id":3,"metin":"Masalarda QR menü olsun","durum":"yeni"},
        {"id":2,"metin":"Kurye haritası","durum":"yapildi_firma","adminNotu":"Açtık"}]},
      "yz_istek_sil":{"cevap":[]},
      "yz_paylasim_ayarla":{"bos":true},
      "yz_gelistirme_paylasimi":{"bos":true},
      "yz_firma_kurallari":{"cevap":[{"id":1,"metin":"Kuryeye nazik ol","kaynak":"admin"},{"id":2,"metin":42}]},
      "yz_firma_kurali_sil":{"cevap":[{"id":2,"metin":42}]},
      "bolumlerim":{"cevap":[
        {"ad":"Paket","acik":true,"yol":"/panel/paket","kurulum":[{"tamam":true},{"tamam":false},{"istegeBagli":true,"tamam":true},5]},
        {"ad":"Site","acik":false,"kanalAcik":false},
        {"ad":"Masa","acik":false},
        "x"]}
    }
  })");
}

}  // namespace

class TstYzIstekler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;

  YzEkibeIstekler *panel(bool acik) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(700, 700);
    auto *l = new QVBoxLayout(pencere.get());
    auto *p = new YzEkibeIstekler(QStringLiteral("F1"), acik, pencere.get());
    l->addWidget(p);
    l->addStretch();
    pencere->show();
    [&] { QVERIFY(bekleKosul([p] { return p->okundu(); })); }();
    return p;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(isteklerSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  void etiketler_data() {
    QTest::addColumn<Json>("durum");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("taslak") << j("\"taslak\"") << "taslak";
    QTest::newRow("yeni") << j("\"yeni\"") << "ekibe gönderildi";
    QTest::newRow("inceleniyor") << j("\"inceleniyor\"") << "inceleniyor";
    QTest::newRow("genel") << j("\"yapildi_genel\"") << "yapıldı";
    QTest::newRow("firma") << j("\"yapildi_firma\"") << "size özel yapıldı";
    QTest::newRow("red") << j("\"reddedildi\"") << "yapılmayacak";
    QTest::newRow("bilinmez") << j("\"bekletildi\"") << "bekletildi";
  }
  void etiketler() {
    QFETCH(Json, durum);
    QTEST(yz_istekler::durumEtiketi(durum), "etiket");
  }

  // Read again, a draft the assistant rewrote shows its new text in the kept
  // field; a draft the owner is correcting keeps the owner's text.
  void taslakYenidenOkunur() {
    auto *p = panel(false);
    QPointer<QPlainTextEdit> alan = p->taslakAlani(3);
    QVERIFY(alan);
    QCOMPARE(alan->toPlainText(), QStringLiteral("Masalarda QR menü"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"yz_isteklerim","adet":1,"cevap":[
      {"id":3,"metin":"Masalarda QR menü ve sipariş","durum":"taslak"}]})"));
    p->yenile();
    QVERIFY(bekleKosul(
        [&alan] { return alan && alan->toPlainText() == QStringLiteral("Masalarda QR menü ve sipariş"); }));
    QCOMPARE(p->taslakAlani(3), alan.data());
    alan->setPlainText(QStringLiteral("Masalarda QR menü, garson çağırma"));
    p->yenile();
    QVERIFY(bekleYanitlar());
    QVERIFY(alan);
    QCOMPARE(alan->toPlainText(), QStringLiteral("Masalarda QR menü, garson çağırma"));
    QVERIFY(p->taslakGonderDugmesi(3)->isEnabled());
  }

  // Without drafts and not opened the panel takes no room.
  void taslaksizYerKaplamaz() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_isteklerim"}, {"cevap", Json::array()}});
    auto *p = panel(false);
    QVERIFY(!p->isVisible());
    p->acikAyarla(true);
    QVERIFY(p->isVisible());
    QVERIFY(p->yeniAlan()->isVisible());
  }

  // A draft, corrected and sent with a double press: one request, with the
  // edited text; the sent list shows it with its label once opened.
  void taslakTekIstekle() {
    auto *p = panel(false);
    QVERIFY(p->isVisible());
    QVERIFY(!p->yeniAlan()->isVisible());
    QVERIFY(p->findChildren<QLabel *>(QStringLiteral("istekMetni")).isEmpty());
    QPlainTextEdit *alan = p->taslakAlani(3);
    QVERIFY(alan);
    QCOMPARE(alan->toPlainText(), QStringLiteral("Masalarda QR menü"));
    alan->setPlainText(QStringLiteral("Masalarda QR menü olsun"));
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}, {"icerir", "yz_istek_gonder"}});
    QPointer<QPushButton> g = p->taslakGonderDugmesi(3);
    tikla(g);
    QPushButton *ikinci = p->taslakGonderDugmesi(3);
    QVERIFY(ikinci && !ikinci->isEnabled());
    ikinci->click();
    if (g) g->click();
    QVERIFY(bekleKosul([p] { return !p->taslakAlani(3) || !p->taslakGonderDugmesi(3); }));
    QVERIFY(bekleYanitlar());
    const Json c = ortam.cagrilar(QStringLiteral("yz_istek_gonder"));
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]["istek"]), QStringLiteral("3"));
    QCOMPARE(json::metin(c[0]["govde"]["metin"]), QStringLiteral("Masalarda QR menü olsun"));
    QVERIFY(!p->isVisible());
    p->acikAyarla(true);
    QStringList metinler;
    for (QLabel *l : p->findChildren<QLabel *>(QStringLiteral("istekMetni"))) metinler << l->text();
    QCOMPARE(metinler, (QStringList{QStringLiteral("Masalarda QR menü olsun · ekibe gönderildi"),
                                    QStringLiteral("Kurye haritası · size özel yapıldı")}));
    QCOMPARE(p->findChild<QLabel *>(QStringLiteral("ekipNotu"))->text(), QStringLiteral("Ekip: Açtık"));
  }

  // The owner's request: two characters keep "Gönder" off; the text goes as
  // typed; a refusal keeps it with the failure, the next call clears it.
  void kendiIstegi() {
    auto *p = panel(true);
    p->yeniAlan()->setText(QStringLiteral(" ab "));
    QVERIFY(!p->gonderDugmesi()->isEnabled());
    p->yeniAlan()->setText(QStringLiteral(" abc "));
    QVERIFY(p->gonderDugmesi()->isEnabled());
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "yz_istek_gonder"}, {"adet", 1}, {"hata", {{"message", "Çok sık istek"}}}});
    tikla(p->gonderDugmesi());
    QVERIFY(bekleKosul([p] { return !p->hata().isEmpty(); }));
    QVERIFY(p->hata().contains(QStringLiteral("Çok sık istek")));
    QCOMPARE(p->yeniAlan()->text(), QStringLiteral(" abc "));
    QCOMPARE(p->istekler().size(), 3);
    tikla(p->gonderDugmesi());
    QVERIFY(bekleKosul([p] { return p->yeniAlan()->text().isEmpty(); }));
    QVERIFY(p->hata().isEmpty());
    const Json c = ortam.cagrilar(QStringLiteral("yz_istek_gonder"));
    QCOMPARE(int(c.size()), 2);
    QCOMPARE(yazi(c[1]["govde"]), QStringLiteral(R"({"f":"F1","istek":null,"metin":" abc "})"));
  }

  // "Vazgeç" removes the draft at once; the answer without it empties the panel.
  void taslakVazgecilir() {
    auto *p = panel(false);
    tikla(p->taslakSilDugmesi(3));
    QVERIFY(bekleKosul([p] { return p->istekler().isEmpty(); }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("yz_istek_sil")).back()["govde"]),
             QStringLiteral(R"({"f":"F1","istek":3})"));
    QVERIFY(!p->isVisible());
  }

  void paylasimKurallari() {
    QVERIFY(yz_paneller::paylasimAcik(Json::object(), QStringLiteral("gelistirme")));
    QVERIFY(!yz_paneller::paylasimAcik(Json::object(), QStringLiteral("tutarlar")));
    QVERIFY(!yz_paneller::paylasimAcik(j(R"({"gelistirme":false})"), QStringLiteral("gelistirme")));
    QVERIFY(!yz_paneller::paylasimAcik(j(R"({"hakedis":"true"})"), QStringLiteral("hakedis")));
    QCOMPARE(yz_paneller::kurulum(asistan_arka::bolum(j(R"({"acik":true})"))), (QPair<int, int>(0, 0)));
  }

  // Ticking "Sipariş tutarları" sends it with the current "hakedis"; a refusal
  // keeps the box unticked with the failure; a success hands the map on.
  void paylasimSecilir() {
    pencere = std::make_unique<QWidget>();
    auto *l = new QVBoxLayout(pencere.get());
    QList<Json> verilen;
    auto *p = new YzPaylasimSecimi(
        QStringLiteral("F1"), j(R"({"hakedis":true})"), [&verilen](Json m) { verilen << m; }, pencere.get());
    l->addWidget(p);
    pencere->show();
    QVERIFY(p->kutu(QStringLiteral("gelistirme"))->isChecked());
    QVERIFY(!p->kutu(QStringLiteral("tutarlar"))->isChecked());
    ortam.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "yz_paylasim_ayarla"}, {"adet", 1}, {"hata", {{"message", "Yetki yok"}}}});
    tikla(p->kutu(QStringLiteral("tutarlar")));
    QVERIFY(bekleKosul([p] { return !p->mesgul() && !p->hata().isEmpty(); }));
    QVERIFY(!p->kutu(QStringLiteral("tutarlar"))->isChecked());
    QVERIFY(verilen.isEmpty());
    tikla(p->findChild<QWidget *>(QStringLiteral("satir_tutarlar")));
    QVERIFY(bekleKosul([&verilen] { return !verilen.isEmpty(); }));
    QVERIFY(p->hata().isEmpty());
    QVERIFY(p->kutu(QStringLiteral("tutarlar"))->isChecked());
    QCOMPARE(yazi(verilen[0]), QStringLiteral(R"({"hakedis":true,"tutarlar":true})"));
    const Json c = ortam.cagrilar(QStringLiteral("yz_paylasim_ayarla"));
    QCOMPARE(yazi(c.back()["govde"]),
             QStringLiteral(R"({"sahip":"F1","tutar_paylas":true,"hakedis_paylas":true})"));
  }

  // Rules: the staff's mark, a text that is not text shown as written, "Kaldır" at once.
  void kurallarKaldirilir() {
    pencere = std::make_unique<QWidget>();
    auto *l = new QVBoxLayout(pencere.get());
    auto *k = new YzFirmaKurallari(QStringLiteral("F1"), pencere.get());
    l->addWidget(k);
    pencere->show();
    QVERIFY(bekleKosul([k] { return k->kurallar().has_value(); }));
    QCOMPARE(k->findChildren<QWidget *>(QStringLiteral("kural")).size(), 2);
    QVERIFY(k->findChild<QLabel *>(QStringLiteral("velnoraKurali")));
    tikla(k->findChild<QPushButton *>(QStringLiteral("kuralKaldir")));
    QVERIFY(bekleKosul([k] { return k->kurallar()->size() == 1; }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("yz_firma_kurali_sil")).back()["govde"]),
             QStringLiteral(R"({"f":"F1","kural":1})"));
  }

  // Sections: one done of two required, the closed texts, non-maps dropped.
  void bolumler() {
    pencere = std::make_unique<QWidget>();
    auto *l = new QVBoxLayout(pencere.get());
    auto *b = new YzBolumlerOzeti(QStringLiteral("F1"), pencere.get());
    l->addWidget(b);
    pencere->show();
    QVERIFY(bekleKosul([b] { return b->bolumler().has_value(); }));
    QStringList durumlar;
    for (QLabel *d : b->findChildren<QLabel *>(QStringLiteral("bolumDurumu"))) durumlar << d->text();
    QCOMPARE(durumlar, (QStringList{QStringLiteral("açık · kurulum 1/2"),
                                    QStringLiteral("satış kanalı kapalı"), QStringLiteral("kapalı")}));
  }
};

QTEST_MAIN(TstYzIstekler)
#include "tst_yz_istekler.moc"
