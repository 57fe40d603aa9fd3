// The AI suggestions list against the stand-in: what it reads (30 days, this
// business, pending), the detail lines per kind, the risk box, an import
// whose decision failed approved again (one run), a courier key or day that
// is no tree key (nothing touched), a refused decision, and a job ad.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include "asistan/isletme_yz_ortak.h"
#include "asistan/yz_oneriler.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

// The starting scenario: one owner and an empty "yz_oneriler" table. tabloKur takes a fresh copy
// for a test and puts that test's rows in the table.
Json oneriSenaryosu() {
  return j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "tablolar":{"yz_oneriler":[]},
    "rpc":{"kendi_sitem":{"cevap":{"bagli":false,"adres":"https:\/\/ornek.test"}}}
  })");
}

// One pending suggestion row. "yas" is an offset from now in milliseconds, so the default -3600000
// means created an hour ago; a test that needs another business or an old row passes "firma" and
// "yas".
Json oneri(int id, const char *tur, const Json &veri, const char *firma = "F1", qint64 yas = -3600000) {
  return Json{{"id", id},
              {"firma_kod", firma},
              {"durum", "bekliyor"},
              {"tur", tur},
              {"veri", veri},
              {"gerekce", "G"},
              {"olusturma", {{"$simdiIso", yas}}}};
}

// The label holds rich text, so it goes through a QTextDocument to drop the markup. No-break
// spaces come out as plain ones, which lets the expected strings be typed normally.
QString duz(const QLabel *l) {
  QTextDocument d;
  d.setHtml(l->text());
  return d.toPlainText().replace(QChar(0x00a0), QLatin1Char(' '));
}

}  // namespace

// A test loads its rows with tabloKur, sets special answers with cevapAyarla where it needs them,
// then opens the list with liste() and acts on cards by suggestion id. Rows must be in place
// before liste(), because it returns a list that has already read them.
class TstYzOneriler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the list and its cards. Pointers got from liste() or kart() are dead once cleanup()
  // resets it.
  std::unique_ptr<QWidget> pencere;
  // Job ad drafts handed over by the list's callback, in order of arrival; init() empties it so
  // one test doesn't see another's draft.
  QList<IlanTaslagi> ilanlar;

  // Loads the rows first and signs in after, so the session begins with the test's own table.
  void tabloKur(const Json &satirlar) {
    Json s = oneriSenaryosu();
    s["tablolar"]["yz_oneriler"] = satirlar;
    ortam.arka().senaryoYukle(s);
    ortam.giris(QStringLiteral("sahip@t.test"));
  }

  YzOnerileri *liste() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(700, 900);
    auto *l = new QVBoxLayout(pencere.get());
    auto *o = new YzOnerileri(
        QStringLiteral("F1"), [this](const IlanTaslagi &t) { ilanlar << t; }, pencere.get());
    l->addWidget(o);
    pencere->show();
    // QVERIFY leaves its function with a bare "return", which doesn't compile in one that returns
    // a pointer; the void lambda takes that return. After a failed wait the list is therefore
    // still returned, with the failure recorded.
    [&] { QVERIFY(bekleKosul([o] { return o->yuklendi(); })); }();
    return o;
  }

  // The detail lines of one card as plain text, top line first. The card must be on the list:
  // neither it nor its "ayrinti" child is checked for null.
  QStringList satirlar(YzOnerileri *o, qint64 id) {
    QStringList l;
    auto *a = o->kart(id)->findChild<QWidget *>(QStringLiteral("ayrinti"));
    for (auto *e : a->findChildren<QLabel *>(QStringLiteral("ayrintiSatiri"))) l << duz(e);
    return l;
  }

 private Q_SLOTS:
  // No sign-in here: tabloKur signs in for each test once its rows are loaded.
  void initTestCase() { ortam.kur(oneriSenaryosu()); }
  void init() { ilanlar.clear(); }
  void cleanup() {
    // The widgets go before the sign-out, so no live list is left to react to the session ending.
    pencere.reset();
    ortam.cikis();
  }

  void okunanlar() {
    // Of the four rows, 1 and 4 should remain: 2 belongs to F2 and 3 is 31 days old, past the
    // 30-day limit. The LL is needed because 31 × 86400000 = 2678400000 doesn't fit a 32-bit int.
    tabloKur(Json::array({oneri(1, "ilan", j("{}")), oneri(2, "ilan", j("{}"), "F2"),
                          oneri(3, "ilan", j("{}"), "F1", -31LL * 86400000), oneri(4, "gider", j("{}"))}));
    auto *o = liste();
    QCOMPARE(int(o->oneriler().size()), 2);
    const Json c = ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/yz_oneriler"));
    // back() is the latest read of the table; it must ask for the newest first, with rows lacking
    // a date at the end.
    QVERIFY(json::metin(c.back()["sorgu"]).contains(QStringLiteral("order=olusturma.desc.nullslast")));
  }

  void ayrinti_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<Json>("veri");
    QTest::addColumn<QStringList>("satirlar");
    QTest::newRow("ilan")
        << "ilan" << j(R"({"gunler":["Pazartesi","Salı"],"baslangic":"09:00","bitis":"18:00","adet":2})")
        << QStringList{
               "Pazartesi, Salı · 09:00–18:00 · 2 kurye (onaylayınca ilan formu bu bilgilerle "
               "açılır; il, ilçe ve ücreti siz tamamlarsınız)"};
    // Seats add up as 4 + 2 + 0: a table without "kisi" still counts as a table but brings no
    // seats. With no shapes, the shape part is left out.
    QTest::newRow("masa sekilsiz")
        << "masa_plani" << j(R"({"alan":"Bahçe","masalar":[{"kisi":4},{"kisi":2},{}],"nesneler":[]})")
        << QStringList{"Bahçe: 3 masa (6 kişilik)"};
    QTest::newRow("masa temizle")
        << "masa_plani" << j(R"({"alan":"Salon","masalar":[],"nesneler":[1,2],"temizle":true})")
        << QStringList{
               "Salon: 0 masa (0 kişilik), 2 şekil · alandaki eski plan silinir (açık "
               "hesaplı / rezervasyonlu masa kalır)"};
    // An empty multiplier list is itself a change, so it gets its own line instead of showing
    // nothing.
    QTest::newRow("carpansiz") << "yogunluk_ayari" << j(R"({"bolum":"talep","carpanlar":[]})")
                               << QStringList{"Gelen iş (ön büro)", "  • Bütün çarpanlar kaldırılır"};
    // Days count from 0 = Monday. Day 9 is held to the last one, Sunday, and isn't wrapped round
    // (9 mod 7 would give Wednesday); a missing day means every day.
    QTest::newRow("carpan gunleri")
        << "yogunluk_ayari"
        << j(R"({"bolum":"kurye","kapasite":3,"enAz":1,"carpanlar":[{"carpan":1.5,"gun":0,"bas":11,"bit":14},
              {"carpan":2,"gun":9,"bas":18,"bit":22,"neden":"maç","bitis":"2026-12-31"},{"carpan":1.2,"bas":8,"bit":9}]})")
        << QStringList{"Kurye · kişi başı kapasite 3 · en az 1", "  • ×1.5 · Pzt 11:00–14:00",
                       "  • ×2 · Paz 18:00–22:00 · maç · 2026-12-31 tarihine kadar",
                       "  • ×1.2 · her gün 8:00–9:00"};
    // A zero VAT and an unreadable date are dropped from the line, not shown as they came.
    QTest::newRow("gider sade") << "gider" << j(R"({"kategori":"Yakıt","tutar":120,"kdv":0,"tarih":"x"})")
                                << QStringList{"Yakıt · 120 TL"};
    // A broken amount gets two decimals with a comma (12.5 becomes 12,50) while a whole one gets
    // none (2 stays 2).
    QTest::newRow("gider tam")
        << "gider"
        << j(R"({"kategori":"Yakıt","tutar":12.5,"kdv":2,"tarih":"2026-03-05","firma":"Opet","belgeNo":"A1","notu":"n"})")
        << QStringList{"Yakıt · 12,50 TL (KDV 2 TL) · 05.03.2026 · Opet · No A1 · n"};
    // The contract warning comes first even when no platform is listed, and a channel set to false
    // counts as closed, hence "açık: yok".
    QTest::newRow("kanal kapali") << "kanal_secimi"
                                  << j(R"({"seviye":"ozel","kanallar":{"site":false},"platformlar":[]})")
                                  << QStringList{
                                         "Önemli: Büyük yemek platformlarıyla yaptığınız anlaşma kendi "
                                         "sitenizden ya da WhatsApp'tan sipariş "
                                         "almanızı, farklı fiyat vermenizi kısıtlayabilir; kurala uymamak "
                                         "anlaşmanın feshine yol açabilir. "
                                         "Kesin kural sözleşmenizdedir. Uyarı gelirse asistana \"platformdan "
                                         "uyarı aldım\" demeniz yeterli, "
                                         "kendi kanallarınız hemen kapanır.",
                                         "Özel · açık: yok"};
    QTest::newRow("sikayet telefonsuz")
        << "sikayet" << j(R"({"metin":"Eksik","kanal":"mahalle","musteri":"Ali"})")
        << QStringList{"\"Eksik\"", "Velnora · Ali",
                       "Müşteriye özür mesajı gitti. Eksiği gönderirseniz ücretsiz yeni sipariş açılır; "
                       "Siparişler'de "
                       "ürünleri düzeltip onaylarsınız."};
    QTest::newRow("atama") << "atama_kurali" << j(R"({"maxPaketSayisi":3})")
                           << QStringList{"Kurye başına en çok 3 paket"};
    // A kind the list doesn't know gives no detail lines but still gets a card; ayrinti() checks
    // its title and buttons.
    QTest::newRow("bilinmeyen") << "yeni_tur" << j(R"({"a":1})") << QStringList{};
  }
  void ayrinti() {
    QFETCH(QString, tur);
    QFETCH(Json, veri);
    // The temporary from toUtf8() lives to the end of this whole statement, by which time oneri()
    // has copied the text into the row.
    tabloKur(Json::array({oneri(5, tur.toUtf8().constData(), veri)}));
    auto *o = liste();
    // QTEST compares with the "satirlar" column of the current data row; the call beside it is the
    // helper of the same name.
    QTEST(satirlar(o, 5), "satirlar");
    // The raw kind stands in as the title, and both buttons carry their general wording.
    if (tur == QLatin1String("yeni_tur")) {
      QVERIFY(duz(o->kart(5)->findChild<QLabel *>(QStringLiteral("oneriBasligi")))
                  .startsWith(QStringLiteral("yeni_tur  #5 · ")));
      QCOMPARE(o->kart(5)->findChild<QPushButton *>(QStringLiteral("onayla"))->text(),
               QStringLiteral("Onayla ve uygula"));
      QCOMPARE(o->kart(5)->findChild<QPushButton *>(QStringLiteral("reddet"))->text(),
               QStringLiteral("Reddet"));
    }
  }

  void aktarimSatirlari() {
    // Nine fields, the sixth of them null: the preview line must stop after six and show the null
    // as an empty value.
    Json satir = j(R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":null,"g":7,"h":8,"i":9})");
    Json l = Json::array();
    for (int i = 0; i < 25; ++i) l.push_back(satir);
    tabloKur(Json::array(
        {oneri(6, "ice_aktarim", Json{{"tur", "urunler"}, {"satirlar", l}, {"dosya", "m.csv"}})}));
    auto *o = liste();
    const QStringList s = satirlar(o, 6);
    QCOMPARE(s.value(0), QStringLiteral("25 satır · ürün listesine · m.csv"));
    // 25 rows less the 20 previewed leaves 5. The preview labels have their own object name, so
    // satirlar() doesn't pick them up.
    QCOMPARE(s.value(1), QStringLiteral("… ve 5 satır daha"));
    const auto gosterilen = o->kart(6)->findChildren<QLabel *>(QStringLiteral("aktarimSatiri"));
    QCOMPARE(gosterilen.size(), 20);
    QCOMPARE(duz(gosterilen[0]), QStringLiteral("a: 1   b: 2   c: 3   d: 4   e: 5   f: "));
  }

  // A channel choice that keeps platforms waits for the risk box.
  void riskKutusu() {
    tabloKur(Json::array({oneri(
        7, "kanal_secimi",
        j(R"({"seviye":"bagimsiz","kanallar":{"site":true,"api":true},"platformlar":[{"ad":"Getir"}]})"))}));
    auto *o = liste();
    // Looks the button up afresh at each call, so the checks don't rest on a pointer from before
    // the box was toggled.
    auto onay = [o] { return o->kart(7)->findChild<QPushButton *>(QStringLiteral("onayla")); };
    QVERIFY(!onay()->isEnabled());
    // The summary is the last line because the contract warning stands above it.
    QCOMPARE(satirlar(o, 7).last(),
             QStringLiteral("Bağımsız (hepsi açık) · açık: site, Paket API · platformlar: Getir"));
    tikla(o->kart(7)->findChild<QCheckBox *>(QStringLiteral("riskKutusu")));
    QVERIFY(onay()->isEnabled());
    tikla(o->kart(7)->findChild<QCheckBox *>(QStringLiteral("riskKutusu")));
    QVERIFY(!onay()->isEnabled());
  }

  // The import ran, its decision did not: approving again records the
  // decision alone, so the rows are imported once.
  void aktarimBirKez() {
    tabloKur(Json::array(
        {oneri(8, "ice_aktarim", j(R"({"tur":"urunler","satirlar":[{"ad":"Pide"}],"dosya":"menu.csv"})"))}));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"ice_aktar","cevap":{"eklenen":1,"atlanan":0}})"));
    // The lasting answer: the decision succeeds and a realtime update marks row 8 as approved. The
    // failure set next has "adet" 1, so it takes the first decision only and this one serves the
    // second.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"yz_oneri_karari","gercek_zamanli":[{"tablo":"yz_oneriler","tur":"UPDATE",
      "kayit":{"id":8,"firma_kod":"F1","durum":"onaylandi"},"eski":{"id":8}}],"bos":true})"));
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"yz_oneri_karari","adet":1,"hata":{"message":"ERR: YZ: karar kaydedilemedi"}})"));
    auto *o = liste();
    // Taken before the first approval, so the check at the end covers both: the failed decision
    // must not raise the counter, the successful one raises it once.
    const int sayac = isletme_yz_ortak::yzOneriDegisti().deger();
    tikla(o->kart(8)->findChild<QPushButton *>(QStringLiteral("onayla")));
    // Not being busy is also true before the click takes effect, so the wait asks for a result
    // text too.
    QVERIFY(bekleKosul([o] { return o->mesgulAnahtar().isEmpty() && !o->sonuc().isEmpty(); }));
    // The "ERR: YZ: " prefix is for the program and is cut from what the owner reads.
    QCOMPARE(o->sonuc(), QStringLiteral("karar kaydedilemedi"));
    // The card must survive the failed decision, or there would be nothing to approve again.
    QCOMPARE(int(o->oneriler().size()), 1);
    tikla(o->kart(8)->findChild<QPushButton *>(QStringLiteral("onayla")));
    // The first message may still be standing, so this wait looks for the emptied list instead of
    // a result text.
    QVERIFY(bekleKosul([o] { return o->mesgulAnahtar().isEmpty() && o->oneriler().isEmpty(); }));
    QCOMPARE(o->sonuc(), QStringLiteral("1 satır eklendi. Geri almak için Ayarlar › Başka sistemden aktar."));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("ice_aktar")).size()), 1);
    // Compared as text, so key order counts as well. The file name goes out with "asistan: " in
    // front, which marks where the import came from.
    QCOMPARE(
        yazi(ortam.cagrilar(QStringLiteral("ice_aktar"))[0]["govde"]),
        QStringLiteral(
            R"({"f":"F1","tur":"urunler","satirlar":[{"ad":"Pide"}],"aktarim":null,"dosya":"asistan: menu.csv","musteri":false})"));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("yz_oneri_karari")).size()), 2);
    QCOMPARE(isletme_yz_ortak::yzOneriDegisti().deger(), sayac + 1);
    // With its last suggestion gone the list hides itself.
    QVERIFY(!o->isVisible());
  }

  // A courier key or day from the AI that is no tree key: a plain message,
  // nothing read or written, no decision.
  void gecersizAnahtar_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("gun");
    // Each row spoils one of the two values with slashes and leaves the other plain, so both
    // checks are exercised separately.
    QTest::newRow("yol tel") << "555/../../firmalar"
                             << "Salı";
    QTest::newRow("yol gun") << "555"
                             << "Salı/../x";
  }
  void gecersizAnahtar() {
    QFETCH(QString, tel);
    QFETCH(QString, gun);
    tabloKur(Json::array({oneri(9, "mesai_programi",
                                Json{{"tel", tel.toStdString()},
                                     {"gun", gun.toStdString()},
                                     {"baslangic", "10:00"},
                                     {"bitis", "12:00"},
                                     {"kuryeNo", 4}})}));
    auto *o = liste();
    QCOMPARE(o->simdikiProgram(9), QStringLiteral("kayıtlı program yok"));
    // Forgets what opening the list sent; the counts below then cover the approval alone.
    ortam.arka().istekleriTemizle();
    tikla(o->kart(9)->findChild<QPushButton *>(QStringLiteral("onayla")));
    QVERIFY(bekleKosul([o] { return o->mesgulAnahtar().isEmpty() && !o->sonuc().isEmpty(); }));
    QVERIFY(o->sonuc().contains(QStringLiteral("geçersiz; işlem yapılmadı.")));
    // A count of zero means something only once outstanding replies are in; a request still on its
    // way would be missed.
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("yoldan_oku_ozetli")).size()), 0);
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("web_yaz")).size()), 0);
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("yz_oneri_karari")).size()), 0);
  }

  // An own courier's day: the week read, the day replaced, the whole week saved.
  void mesaiProgrami() {
    tabloKur(Json::array(
        {oneri(10, "mesai_programi", j(R"({"tel":"905550000001","gun":"Salı","izin":true,"kuryeNo":4})"))}));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"yz_oneri_karari","bos":true})"));
    auto *o = liste();
    QCOMPARE(o->simdikiProgram(10), QStringLiteral("kayıtlı program yok"));
    tikla(o->kart(10)->findChild<QPushButton *>(QStringLiteral("onayla")));
    QVERIFY(bekleKosul([o] { return o->mesgulAnahtar().isEmpty() && !o->sonuc().isEmpty(); }));
    QCOMPARE(o->sonuc(), QStringLiteral("Kurye No 4: Salı programı kaydedildi, kuryeye bildirildi."));
    const Json p = ortam.arka().agac(QStringLiteral("firmalar/F1/kuryeler/905550000001/mesaiProgrami"));
    // A day off is stored as the word "izin" in both the start and the end.
    QCOMPARE(yazi(p["Salı"]), QStringLiteral(R"({"baslangic":"izin","bitis":"izin"})"));
    // The tree held no program, so the days the suggestion doesn't name are filled in as days off
    // too.
    QCOMPARE(yazi(p["Pazartesi"]), QStringLiteral(R"({"baslangic":"izin","bitis":"izin"})"));
  }

  void ilanTaslagi() {
    tabloKur(
        Json::array({oneri(11, "ilan", j(R"({"gunler":["Cuma"],"baslangic":"18:00","bitis":"23:00"})"))}));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"yz_oneri_karari","bos":true})"));
    auto *o = liste();
    QCOMPARE(o->kart(11)->findChild<QPushButton *>(QStringLiteral("onayla"))->text(),
             QStringLiteral("Onayla, ilan formunu aç"));
    tikla(o->kart(11)->findChild<QPushButton *>(QStringLiteral("onayla")));
    // The draft arriving through the callback is the sign that the approval went through.
    QVERIFY(bekleKosul([this] { return !ilanlar.isEmpty(); }));
    QCOMPARE(ilanlar[0].gunler, QStringList{QStringLiteral("Cuma")});
    QCOMPARE(ilanlar[0].baslangic, QStringLiteral("18:00"));
    // The suggestion has no "adet", so the head count stays unset for the owner to fill in, not
    // zero.
    QVERIFY(!ilanlar[0].kisi);
    QCOMPARE(ilanlar[0].kaynak, QStringLiteral("asistan"));
  }
};

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after it; without
// that the meta-object is missing at link time.
QTEST_MAIN(TstYzOneriler)
#include "tst_yz_oneriler.moc"
