// The assistant's two web-site panels against the stand-in: the own web shop
// card (an address checked, a refused key, then keys saved and linked; the
// kinds without steps; the help message by WhatsApp and the clipboard) and
// the AI-built site panel's rules and the parts that need no preview (the
// flags, the unpublish question, hiding the phone, the lower-casing address
// field, a failed ready-made draft, a re-read over typed text).
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "asistan/isletme_yz_site.h"
#include "asistan/yz_kontrol.h"
#include "diyalog.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/satis/satis_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "tikla.h"

using namespace destek;

namespace {

// Default answers for the tests, which replace single ones through cevapAyarla. The null
// kendi_sitem opens the shop card on its address form. The firma_sitem record has equal taslak and
// yayinda, so that panel starts published with nothing left to publish. firma_sitesi_hazir_kur
// fails from the start.
Json yzSiteSenaryosu() {
  return j(R"({
    "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
    "agac":{},
    "rpc":{
      "kendi_sitem":{"cevap":null},
      "kendi_site_anahtarlari":{"bos":true},
      "kendi_site_kaldir":{"bos":true},
      "isletme_profilim":{"cevap":{"profil":"restoran"}},
      "firma_sitem":{"cevap":{"adres":"demo","iletisim":{"telefon":"0212 1","whatsapp":"905"},
        "taslak":{"a":1,"b":2},"yayinda":{"a":1,"b":2},"yayinZamani":0}},
      "firma_sitesi_yayinla":{"cevap":{"adres":"demo","taslak":{"a":1},"yayinda":null}},
      "firma_sitesi_ayarla":{"cevap":{"adres":"yeni","iletisim":{"telefon":"1","whatsapp":"2"},"taslak":{}}},
      "firma_sitesi_hazir_kur":{"hata":{"message":"Adres eksik"}}
    },
    "fonksiyonlar":{"baglanti":{"cevap":{}}}
  })");
}

// Searches the whole tree under w by object name and gives null when nothing matches. The tests
// rely on both results: a null proves that a part was not built. Hidden widgets are found too, so
// visibility needs its own check.
template <typename T>
T *yzSiteBul(QWidget *w, const char *ad) {
  return w->findChild<T *>(QLatin1String(ad));
}

}  // namespace

// Outside links, byte for byte.
class YzSiteAdresleri : public QObject {
  Q_OBJECT
 public:
  // Grows by one for each opened link and is emptied in init, so counts and indexes hold for a
  // single test.
  QList<QByteArray> acilan;
 public Q_SLOTS:
  // QDesktopServices calls this slot by its name, so the name must match the "ac" given to
  // setUrlHandler. toEncoded keeps percent escapes as they are, which lets a test compare the
  // exact encoding of a message.
  void ac(const QUrl &u) { acilan << u.toEncoded(); }
};

// Qt Test runs the private slots as tests, with init and cleanup around each data row as well as
// around each plain test. Most widget tests follow one path: set the answers, build the panel,
// place it with yerlestir, wait for its first read, then click and compare both the widgets and
// the recorded calls.
class TstYzSite : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the window and, through Qt's parent chain, the panel placed in it. That is why the tests
  // create panels with a bare new and never delete them.
  std::unique_ptr<QWidget> pencere;
  YzSiteAdresleri adresler;

  // The widget in a shown window of its own.
  void yerlestir(QWidget *w) {
    // Assigning a new window destroys the earlier one with the panel in it, so pointers into a
    // previously placed panel are dead after this.
    pencere = std::make_unique<QWidget>();
    pencere->resize(760, 700);
    auto *l = new QVBoxLayout(pencere.get());
    // The layout already belongs to the window, so adding the widget makes the window its parent
    // and therefore its owner.
    l->addWidget(w);
    l->addStretch();
    // Without a shown window isVisible would be false for every child, and the visibility checks
    // in the tests would fail.
    pencere->show();
  }

  // Collects the bodies of the calls to the baglanti function that carry the given flag, in the
  // order recorded; the array is empty when there were none. The query is split at "&" and whole
  // parts are compared: "a=2&dene=1" gives "a=2" and "dene=1", so it matches "dene" but would not
  // match "ene".
  Json fonksiyonGovdeleri(const char *sorgu) {
    Json l = Json::array();
    for (const Json &i : ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti")))
      if (json::metin(json::uye(i, "sorgu"))
              .split(QLatin1Char('&'))
              .contains(QString::fromLatin1(sorgu) + QStringLiteral("=1")))
        l.push_back(i["govde"]);
    return l;
  }

  // Looks from the window, not from the panel, and turns "no notice shown" into an empty string,
  // so a missing notice fails the comparison instead of crashing the test.
  QString bildirim() {
    QLabel *l = bilesenler::gosterilenBildirim(pencere.get());
    return l ? l->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() {
    // The e-mail has to be that of the user listed in the scenario.
    ortam.kur(yzSiteSenaryosu(), QStringLiteral("sahip@t.test"));
    // Both schemes are routed to the recorder, so a click on a link adds an entry to the list
    // instead of starting a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &adresler, "ac");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &adresler, "ac");
  }
  void cleanupTestCase() {
    // The handlers hold a pointer to adresler, a member of this object, so they are removed before
    // it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
  }
  void init() {
    ortam.hazirla();
    adresler.acilan.clear();
  }
  void cleanup() {
    // The window goes first, so no panel outlives the environment it was working with.
    pencere.reset();
    ortam.bitir();
  }

  // ---------------------------------------------------------- rules

  void ornekKampanya_data() {
    // The column holds plain strings, so "-" marks the missing profile. This keeps "no profile"
    // apart from a profile whose name is unknown, which has a row of its own at the end.
    QTest::addColumn<QString>("profil");  // "-": none
    QTest::addColumn<QString>("metin");
    QTest::newRow("yok") << "-"
                         << "bu hafta %10 indirim";
    QTest::newRow("genel") << "genel"
                           << "bu hafta %10 indirim";
    QTest::newRow("restoran") << "restoran"
                              << "Salı 2 dürüm 150 TL";
    // A kind with its own example text, unlike the two shelf kinds below, which share one.
    QTest::newRow("hirdavat kendi satırı") << "hirdavat"
                                           << "boyalarda %15 indirim";
    QTest::newRow("su_tup") << "su_tup"
                            << "3 damacana alana 1 bedava";
    QTest::newRow("raf türü eczane") << "eczane"
                                     << "hafta sonu sütte %10 indirim";
    QTest::newRow("raf türü market") << "market"
                                     << "hafta sonu sütte %10 indirim";
    QTest::newRow("hizmet") << "hizmet"
                            << "paça 100 TL";
    // A kind without an example gets the same text as "genel" and as no profile at all.
    QTest::newRow("bilinmeyen") << "kurye_firma"
                                << "bu hafta %10 indirim";
  }
  void ornekKampanya() {
    QFETCH(QString, profil);
    // Both branches become std::optional<QString>; the marker turns into an empty optional and
    // anything else is passed on unchanged.
    const std::optional<QString> p = profil == QLatin1String("-") ? std::nullopt : std::optional(profil);
    QTEST(isletme_yz_site::ornekKampanya(p), "metin");
  }

  // Three flags read from one record. A draft counts as missing when the key is absent, null or an
  // empty object. The record is published when yayinda holds a value. It is changed when taslak
  // and yayinda differ, and an absent key compares like null.
  void esitVeBayraklar_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<bool>("taslakYok");
    QTest::addColumn<bool>("yayinda");
    QTest::addColumn<bool>("degisik");
    QTest::newRow("boş kayıt") << "{}" << true << false << false;
    // An empty object is not equal to null, so this record has no draft and still counts as
    // changed.
    QTest::newRow("boş taslak") << R"({"taslak":{},"yayinda":null})" << true << false << true;
    QTest::newRow("null taslak") << R"({"taslak":null})" << true << false << false;
    QTest::newRow("yayında aynı") << R"({"taslak":{"a":1,"b":[2]},"yayinda":{"a":1,"b":[2]}})" << false
                                  << true << false;
    // The comparison follows the order of the keys: the same pairs written in another order count
    // as a change.
    QTest::newRow("anahtar sırası başka")
        << R"({"taslak":{"a":1,"b":2},"yayinda":{"b":2,"a":1}})" << false << true << true;
    // The kind of number counts as well: the integer 5 and the fractional 5.0 differ although
    // their values are equal.
    QTest::newRow("5 ile 5.0") << R"({"taslak":{"a":5},"yayinda":{"a":5.0}})" << false << true << true;
    // A draft that was never published differs from the absent yayinda, so there is something to
    // publish.
    QTest::newRow("yayında değil") << R"({"taslak":{"a":1}})" << false << false << true;
  }
  void esitVeBayraklar() {
    QFETCH(QString, kayit);
    const Json k = j(kayit.toUtf8().constData());
    QTEST(isletme_yz_site::taslakYok(k), "taslakYok");
    QTEST(isletme_yz_site::yayinda(k), "yayinda");
    QTEST(isletme_yz_site::degisiklikVar(k), "degisik");
    // The one comparison both site panels use.
    QCOMPARE(satis_ortak::jsonEsit(json::uye(k, "taslak"), json::uye(k, "yayinda")),
             !isletme_yz_site::degisiklikVar(k));
  }

  // How the two text fields become the object sent to the backend. The kind decides the names:
  // anahtar and sir for woocommerce, jeton and magaza for shopify.
  void anahtarlar_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("ilk");
    QTest::addColumn<QString>("ikinci");
    QTest::addColumn<QString>("degerler");
    // Nothing is trimmed or dropped for this kind: the leading blank stays and the empty second
    // field is sent as an empty string.
    QTest::newRow("woo, yazıldığı gibi") << "woocommerce"
                                         << " ck_1"
                                         << ""
                                         << R"({"anahtar":" ck_1","sir":""})";
    QTest::newRow("shopify mağazalı") << "shopify"
                                      << "shpat_9"
                                      << "m.myshopify.com"
                                      << R"({"jeton":"shpat_9","magaza":"m.myshopify.com"})";
    // A shop name made of blanks counts as not given, and its key is left out of the object
    // altogether.
    QTest::newRow("shopify boş mağaza") << "shopify"
                                        << "shpat_9"
                                        << "  "
                                        << R"({"jeton":"shpat_9"})";
  }
  void anahtarlar() {
    QFETCH(QString, tur);
    QFETCH(QString, ilk);
    QFETCH(QString, ikinci);
    QFETCH(QString, degerler);
    // The comparison is made on the written JSON, so the order of the keys is part of what is
    // expected.
    QCOMPARE(yazi(yz_kontrol::anahtarDegerleri(tur, ilk, ikinci)), degerler);
  }

  // The readable part of an error is what follows the first "BAGLANTI:", with the blanks after it
  // removed. Without that code only the leading "Exception: " is taken off.
  void hataMetinleri_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("cikti");
    QTest::newRow("bağlantı kodu") << "Exception: x BAGLANTI:   anahtar yanlış"
                                   << "anahtar yanlış";
    QTest::newRow("kodsuz") << "Exception: zaman aşımı"
                            << "zaman aşımı";
    // Only the first code cuts the text; a second one stays in the message as ordinary words.
    QTest::newRow("iki kod, ilki") << "BAGLANTI: a BAGLANTI: b"
                                   << "a BAGLANTI: b";
  }
  void hataMetinleri() {
    QFETCH(QString, girdi);
    QTEST(yz_kontrol::baglantiHatasi(girdi), "cikti");
  }

  void reddetme() {
    // Only the first "Site reddetti" is reworded; the second one in the same text stays as it
    // came.
    QCOMPARE(asistan_arka::reddetmeMetni(j(R"({"hata":"Site reddetti: 401. Site reddetti: 2"})")),
             QStringLiteral("Site anahtarı kabul etmedi: 401. Site reddetti: 2"));
    // An answer without a "hata" text gives the general sentence, even though its durum says the
    // attempt failed.
    QCOMPARE(asistan_arka::reddetmeMetni(j(R"({"durum":"hata"})")), QStringLiteral("Bağlanamadı."));
  }

  void adimlarVeMesaj() {
    // This kind has no steps, and the card then shows neither steps nor key fields, as
    // baglanamayanSite checks.
    QCOMPARE(yz_kontrol::siteAdimlari(QStringLiteral("kendi_site")), QStringList());
    const QStringList woo = yz_kontrol::siteAdimlari(QStringLiteral("woocommerce"));
    // The size is compared first because QCOMPARE leaves the test on a mismatch, so the indexes
    // below cannot run past the list.
    QCOMPARE(woo.size(), 3);
    QCOMPARE(woo[1],
             QStringLiteral("WooCommerce › Ayarlar › Gelişmiş › REST API › \"Anahtar ekle\". Açıklama: "
                            "Velnora, izin: Okuma/Yazma. \"API anahtarı oluştur\"."));
    QCOMPARE(woo[2], QStringLiteral("Çıkan iki anahtarı (ck_… ve cs_…) buraya yapıştırın."));
    QCOMPARE(yz_kontrol::siteAdimlari(QStringLiteral("shopify"))[2],
             QStringLiteral("\"Admin API erişim jetonu\"nu (shpat_…) buraya yapıştırın."));
    // The message is assembled from the same step list the card shows: the address in brackets,
    // the steps numbered from 1, then the request to send the keys back.
    QCOMPARE(yz_kontrol::yardimMesaji(QStringLiteral("woocommerce"), QStringLiteral("https://d.example")),
             QStringLiteral("Merhaba, sitemizi (https://d.example) Velnora'ya bağlamak için şunu yapabilir "
                            "misiniz?\n1. ") +
                 woo[0] + QStringLiteral("\n2. ") + woo[1] + QStringLiteral("\n3. ") + woo[2] +
                 QStringLiteral("\nÇıkan anahtar(lar)ı bana gönderin."));
  }

  // ---------------------------------------------------------- own web shop

  // A new owner types their shop's address, has it checked, pastes keys the
  // shop refuses, then the right ones: linked, fields emptied, read again.
  void kendiSiteBaglanir() {
    auto *k = new yz_kontrol::KendiSiteKarti(QStringLiteral("F1"));
    yerlestir(k);
    // The card reads its record by itself after it is built; its view means something only once
    // that read has ended.
    QVERIFY(bekleKosul([k] { return k->yuklendi(); }));
    QCOMPARE(k->gorunum(), QStringLiteral("form"));
    auto *alan = yzSiteBul<QLineEdit>(k, "siteAdresi");
    QVERIFY(alan);
    // Blanks only: nothing is asked.
    QTest::keyClicks(alan, QStringLiteral("   "));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "sitemeBak")));
    // Waiting for outstanding answers gives a call sent by mistake the time to be recorded;
    // counting at once could miss it.
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(fonksiyonGovdeleri("sitebul").size()), 0);

    const Json site{{"tur", "woocommerce"},
                    {"bagli", false},
                    {"adres", "https://dukkan.example"},
                    {"sonHata", nullptr},
                    {"anahtarVar", false}};
    // The backend records the site: the next read returns it.
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "baglanti"},
                                  {"sorgu", {{"sitebul", "1"}}},
                                  {"cevap", {{"tur", "woocommerce"}}}});
    // Set before the address is sent, because the card reads kendi_sitem again after the check and
    // must find the new site there.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_sitem"}, {"cevap", site}});
    // The field is looked up again here, and the key fields further down too, so the test does not
    // depend on the card keeping the same widgets between steps.
    alan = yzSiteBul<QLineEdit>(k, "siteAdresi");
    alan->clear();
    QTest::keyClicks(alan, QStringLiteral("https://dukkan.example"));
    QTest::keyClick(alan, Qt::Key_Return);
    // The busy state is checked before any waiting, so it has to be set within the key press
    // itself. The disabled button keeps a second check from being started meanwhile.
    QVERIFY(k->mesgul());
    QVERIFY(!yzSiteBul<QPushButton>(k, "sitemeBak")->isEnabled());
    QCOMPARE(yzSiteBul<QPushButton>(k, "sitemeBak")->text(), QStringLiteral("Bakılıyor…"));
    QVERIFY(bekleKosul([k] { return k->gorunum() == QLatin1String("site") && !k->mesgul(); }));
    // Exactly one body is expected: the attempt with blanks sent nothing, and the Return key did
    // the same work as the button.
    QCOMPARE(yazi(fonksiyonGovdeleri("sitebul")),
             yazi(Json::array({Json{{"firma", "F1"}, {"adres", "https://dukkan.example"}}})));
    QCOMPARE(yzSiteBul<QLabel>(k, "siteBasligi")->text(),
             QStringLiteral("Kendi siteniz · bağlanmayı bekliyor"));
    QCOMPARE(k->findChildren<QLabel *>(QStringLiteral("adim")).size(), 3);

    // Both key fields mask what they hold.
    auto *ilk = yzSiteBul<QLineEdit>(k, "ilkAnahtar");
    auto *ikinci = yzSiteBul<QLineEdit>(k, "ikinciAnahtar");
    QVERIFY(ilk && ikinci);
    QCOMPARE(ilk->echoMode(), QLineEdit::Password);
    QCOMPARE(ikinci->echoMode(), QLineEdit::Password);
    QTest::keyClicks(ilk, QStringLiteral("ck_yanlis"));
    QTest::keyClicks(ikinci, QStringLiteral("cs_yanlis"));
    // The refusal is a successful call whose answer says "hata", not a failed call. Its text
    // therefore goes through the rewording tested in reddetme: "Site reddetti: 401" is shown as
    // "Site anahtarı kabul etmedi: 401".
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "baglanti"},
                                  {"sorgu", {{"dene", "1"}}},
                                  {"adet", 1},
                                  {"cevap", {{"durum", "hata"}, {"hata", "Site reddetti: 401"}}}});
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "kaydetVeBagla")));
    QVERIFY(bekleKosul([k] { return !k->mesgul(); }));
    QCOMPARE(bildirim(), QStringLiteral("Site anahtarı kabul etmedi: 401"));
    // The refused keys stay in their fields.
    QCOMPARE(yzSiteBul<QLineEdit>(k, "ilkAnahtar")->text(), QStringLiteral("ck_yanlis"));

    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "baglanti"},
                                  {"sorgu", {{"dene", "1"}}},
                                  {"cevap", {{"durum", "bagli"}}}});
    // A copy that differs in one flag, so the later read changes the link state and leaves the
    // address and kind alone.
    Json bagli = site;
    bagli["bagli"] = true;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_sitem"}, {"cevap", bagli}});
    ilk = yzSiteBul<QLineEdit>(k, "ilkAnahtar");
    ilk->clear();
    QTest::keyClicks(ilk, QStringLiteral("ck_dogru"));
    ikinci = yzSiteBul<QLineEdit>(k, "ikinciAnahtar");
    ikinci->clear();
    QTest::keyClicks(ikinci, QStringLiteral("cs_dogru"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "kaydetVeBagla")));
    // Waiting for the linked record, not just for the end of the busy state, makes sure the card
    // has read the site again.
    QVERIFY(bekleKosul([k] { return !k->mesgul() && k->site()->bagli; }));
    QCOMPARE(k->notMetni(),
             QStringLiteral(
                 "Siteniz bağlandı. Yapay zekâ artık ürün ve fiyatları onayınızla orada da değiştirir."));
    QCOMPARE(yzSiteBul<QLabel>(k, "siteBasligi")->text(), QStringLiteral("Kendi siteniz · bağlı ✓"));
    QVERIFY(!yzSiteBul<QLineEdit>(k, "ilkAnahtar"));
    // The keys went in their own call, the test after it with the kind only.
    const Json anahtar = ortam.cagrilar(QStringLiteral("kendi_site_anahtarlari"));
    // Two saves, the refused pair and the right one; index 1 is the second.
    QCOMPARE(int(anahtar.size()), 2);
    QCOMPARE(yazi(anahtar[1]["govde"]),
             QStringLiteral(R"({"f":"F1","degerler":{"anahtar":"ck_dogru","sir":"cs_dogru"}})"));
    // Both attempts ran the test call, and neither body holds a key.
    QCOMPARE(yazi(fonksiyonGovdeleri("dene")),
             QStringLiteral(R"([{"firma":"F1","tur":"woocommerce"},{"firma":"F1","tur":"woocommerce"}])"));
  }

  // A failure of the key save shows the text after "BAGLANTI:" and runs no test.
  void anahtarKaydiReddedilir() {
    // A site with history: sonHata appears in the prompt, anahtarVar brings up the label about a
    // saved key, and the known magaza removes the second field.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "kendi_sitem"},
                                  {"cevap",
                                   {{"tur", "shopify"},
                                    {"bagli", false},
                                    {"adres", "https://s.example"},
                                    {"sonHata", "eski ret"},
                                    {"anahtarVar", true},
                                    {"magaza", "s.myshopify.com"}}}});
    // This time the call itself fails. The two blanks after the code check that the notice starts
    // at the first word.
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"kendi_site_anahtarlari","hata":{"message":"x BAGLANTI:  Jeton biçimi yanlış"}})"));
    auto *k = new yz_kontrol::KendiSiteKarti(QStringLiteral("F1"));
    yerlestir(k);
    QVERIFY(bekleKosul([k] { return k->yuklendi(); }));
    QCOMPARE(
        yzSiteBul<QLabel>(k, "anahtarGerekli")->text(),
        QStringLiteral("Sitenizin bağlanması için bir kez izin anahtarı gerekiyor (son deneme: eski ret):"));
    QVERIFY(yzSiteBul<QLabel>(k, "anahtarKayitli"));
    // The shop is known: the token alone, masked.
    QVERIFY(!yzSiteBul<QLineEdit>(k, "ikinciAnahtar"));
    QCOMPARE(yzSiteBul<QLineEdit>(k, "ilkAnahtar")->echoMode(), QLineEdit::Password);
    // The token field is still empty. The card sends it anyway and leaves the judgement to the
    // backend, so the body below holds an empty jeton and no magaza.
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "kaydetVeBagla")));
    QVERIFY(bekleKosul([k] { return !k->mesgul(); }));
    QCOMPARE(bildirim(), QStringLiteral("Jeton biçimi yanlış"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kendi_site_anahtarlari"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","degerler":{"jeton":""}})"));
    QCOMPARE(int(fonksiyonGovdeleri("dene").size()), 0);

    // The steps leave by WhatsApp, encoded, and by the clipboard.
    const QString mesaj =
        yz_kontrol::yardimMesaji(QStringLiteral("shopify"), QStringLiteral("https://s.example"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "whatsapptanGonder")));
    QCOMPARE(adresler.acilan.size(), 1);
    // Qt leaves letters, digits and "-._~" unescaped; the extra list adds "!*'()", which gives the
    // same set as JavaScript's encodeURIComponent. A blank becomes %20 and a line break %0A.
    QCOMPARE(adresler.acilan[0], (ayarlar::whatsappSohbetAdresi() + QStringLiteral("?text=")).toUtf8() +
                                     QUrl::toPercentEncoding(mesaj, QByteArrayLiteral("!~*'()")));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "adimlariKopyala")));
    QCOMPARE(QGuiApplication::clipboard()->text(), mesaj);
    QCOMPARE(bildirim(), QStringLiteral("Adımlar kopyalandı."));
  }

  // A site of another kind: no steps, no fields, the grey line; changing the
  // address and going back keeps the view; removing reads again.
  void baglanamayanSite() {
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "kendi_sitem"},
             {"cevap", {{"tur", "kendi_site"}, {"bagli", false}, {"adres", "https://w.example"}}}});
    auto *k = new yz_kontrol::KendiSiteKarti(QStringLiteral("F1"));
    yerlestir(k);
    QVERIFY(bekleKosul([k] { return k->yuklendi(); }));
    QVERIFY(!yzSiteBul<QLineEdit>(k, "ilkAnahtar"));
    QVERIFY(!yzSiteBul<QPushButton>(k, "whatsapptanGonder"));
    QCOMPARE(k->findChildren<QLabel *>(QStringLiteral("adim")).size(), 0);
    QCOMPARE(yzSiteBul<QLabel>(k, "baglanamaz")->text(),
             QStringLiteral("Siteniz bağlanabilen bir altyapıda değil. Ürün ya da fiyat değişince sitenizde "
                            "yapılacaklar Asistan'da liste olarak gelir."));
    // For a kind that cannot be linked the heading leaves out the link state, since "waiting to be
    // linked" would promise something that cannot happen.
    QCOMPARE(yzSiteBul<QLabel>(k, "siteBasligi")->text(), QStringLiteral("Kendi siteniz"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "adresiDegistir")));
    QCOMPARE(k->gorunum(), QStringLiteral("form"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "vazgec")));
    QCOMPARE(k->gorunum(), QStringLiteral("site"));
    // Set before the removal, because the card returns to its form only when the read that follows
    // brings no site.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"kendi_sitem","cevap":null})"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(k, "kaldir")));
    QVERIFY(bekleKosul([k] { return k->gorunum() == QLatin1String("form"); }));
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("kendi_site_kaldir")).size()), 1);
  }

  // ---------------------------------------------------------- AI-built site

  // Published with the draft equal: no amber badge, "Yayınla" off, the
  // address link opens "/s/"; a cancelled unpublish calls nothing, a
  // confirmed one sends "yayinla" false and takes the answer.
  void yayindanKaldirilir() {
    // Counts the runs of the callback given to the panel, which the link in the hint must trigger.
    int urunler = 0;
    auto *p =
        new isletme_yz_site::FirmaSitesiPaneli(QStringLiteral("F1"), 2, false, [&urunler] { ++urunler; });
    yerlestir(p);
    // The record and the profile come from two separate calls, and the hint below needs the
    // profile, so both are awaited.
    QVERIFY(bekleKosul([p] { return p->kayit() && p->profil(); }));
    QVERIFY(p->isVisible());
    // The stored yayinZamani is 0, which is shown as "-" instead of a date.
    QCOMPARE(yzSiteBul<QLabel>(p, "yayinEtiketi")->text(), QStringLiteral("Yayında · -"));
    QVERIFY(!yzSiteBul<QLabel>(p, "degisiklikEtiketi"));
    QVERIFY(!yzSiteBul<QPushButton>(p, "yayinla")->isEnabled());
    // The field is built but hidden, so it is asked for its visibility and not for its absence.
    QVERIFY(!yzSiteBul<QWidget>(p, "whatsapp")->isVisibleTo(p));
    QVERIFY(yzSiteBul<QLabel>(p, "ipucu")->text().contains(QStringLiteral("Salı 2 dürüm 150 TL")));
    // The signal is raised by hand, because a real click would have to hit the link's position
    // inside the label's text.
    yzSiteBul<QLabel>(p, "ipucu")->linkActivated(QStringLiteral("urunler"));
    QCOMPARE(urunler, 1);
    QCOMPARE(yzSiteBul<QPushButton>(p, "siteAdresi")->text(),
             ayarlar::webAdresi() + QStringLiteral("/s/demo"));
    QVERIFY(tikla(yzSiteBul<QPushButton>(p, "siteAdresi")));
    QCOMPARE(adresler.acilan, QList<QByteArray>{(ayarlar::webAdresi() + QStringLiteral("/s/demo")).toUtf8()});

    {
      // The answer is prepared before the click that opens the question. The inner block ends this
      // helper's life before the one that confirms is made.
      const auto vaz = onayla("vazgec");
      QVERIFY(tikla(yzSiteBul<QPushButton>(p, "yayindanKaldir")));
      QVERIFY(bekleKosul([&vaz] { return vaz->yapildi(); }));
    }
    // As with the blank address, a call sent in spite of the cancel gets time to show up before
    // the count.
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("firma_sitesi_yayinla")).size()), 0);
    const auto evet = onayla("evet");
    QVERIFY(tikla(yzSiteBul<QPushButton>(p, "yayindanKaldir")));
    // The answer carries a null yayinda, and the panel takes it as its new record. The draft now
    // differs from what is published, so "Yayınla" is enabled again.
    QVERIFY(bekleKosul([p] { return p->kayit() && !isletme_yz_site::yayinda(*p->kayit()); }));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("firma_sitesi_yayinla"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","yayinla":false})"));
    QCOMPARE(yzSiteBul<QLabel>(p, "yayinEtiketi")->text(), QStringLiteral("Yayında değil"));
    QVERIFY(!yzSiteBul<QPushButton>(p, "yayindanKaldir"));
    QVERIFY(yzSiteBul<QPushButton>(p, "yayinla")->isEnabled());
  }

  // Hiding the phone sends the opposite of the stored state with the
  // business first; the box shows the stored state until an answer brings a
  // record, and a refusal is the panel's error line.
  void telefonGizlenir_data() {
    // Each row gives the backend's answer, the state the box must end in, and the error line,
    // where an empty text means the line is hidden.
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<bool>("gizliGorunur");
    QTest::addColumn<QString>("hata");
    QTest::newRow("kayıt")
        << j(R"({"cevap":{"adres":"demo","telefonGizli":true,"taslak":{"a":1},"yayinda":{"a":1}}})") << true
        << QString();
    QTest::newRow("ret") << j(R"({"hata":{"message":"Telefon gizlenemedi"}})") << false
                         << QStringLiteral("Telefon gizlenemedi");
  }
  void telefonGizlenir() {
    QFETCH(Json, cevap);
    QFETCH(bool, gizliGorunur);
    QFETCH(QString, hata);
    // The rows hold only the answer or the failure; the fields that tie it to the call are the
    // same for both and are added here.
    cevap["tur"] = "rpc";
    cevap["ad"] = "site_telefon_gizle";
    ortam.arka().cevapAyarla(cevap);
    auto *p = new isletme_yz_site::FirmaSitesiPaneli(QStringLiteral("F1"), 0, false, {});
    yerlestir(p);
    QVERIFY(bekleKosul([p] { return p->kayit().has_value(); }));
    auto *kutu = yzSiteBul<QCheckBox>(p, "telefonGizli");
    QVERIFY(!kutu->isChecked());
    kutu->click();
    // click() would tick the box by itself, so finding it unticked shows that the panel put the
    // stored state back at once.
    QVERIFY(!kutu->isChecked());
    QVERIFY(p->mesgul());
    QVERIFY(!yzSiteBul<QPushButton>(p, "kaydet")->isEnabled());
    QVERIFY(bekleKosul([p] { return !p->mesgul(); }));
    const Json c = ortam.cagrilar(QStringLiteral("site_telefon_gizle"));
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"f":"F1","gizli":true})"));
    // In the first row the answer's record has telefonGizli true and the box becomes ticked; in
    // the second the refusal brings no record and the box stays as it was.
    QCOMPARE(kutu->isChecked(), gizliGorunur);
    QCOMPARE(p->hata(), hata);
    QCOMPARE(yzSiteBul<QLabel>(p, "hata")->isVisible(), !hata.isEmpty());
  }

  // Upper case typed into the address turns lower at once, the cursor kept;
  // "Kaydet" sends the three texts, WhatsApp's too while hidden; a new chat
  // message reads the record again over typed text; a failed ready-made
  // draft shows its failure and opens no preview.
  void alanlarVeHata() {
    auto *p = new isletme_yz_site::FirmaSitesiPaneli(QStringLiteral("F1"), 0, false, {});
    yerlestir(p);
    QVERIFY(bekleKosul([p] { return p->kayit().has_value(); }));
    auto *adres = yzSiteBul<QLineEdit>(p, "adres");
    QCOMPARE(adres->text(), QStringLiteral("demo"));
    // The cursor stands after "de", so the typed letters land in the middle: "de" + "xy" + "mo".
    // Replacing the text of a QLineEdit moves the cursor to the end, here 6, so the expected 4
    // shows that the field restores it.
    adres->setCursorPosition(2);
    QTest::keyClicks(adres, QStringLiteral("XY"));
    QCOMPARE(adres->text(), QStringLiteral("dexymo"));
    QCOMPARE(adres->cursorPosition(), 4);
    QVERIFY(tikla(yzSiteBul<QPushButton>(p, "kaydet")));
    QVERIFY(bekleKosul([p] { return !p->mesgul(); }));
    // WhatsApp's number goes along unchanged from the record although its field is hidden; leaving
    // it out would change what the call sends.
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("firma_sitesi_ayarla"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","telefon":"0212 1","whatsapp":"905","adres":"dexymo"})"));
    // The fields follow the answer, not what was typed: the backend returned "yeni" for the
    // address. Its empty taslak also means there is no draft, so the preview is switched off.
    QCOMPARE(adres->text(), QStringLiteral("yeni"));
    QVERIFY(yzSiteBul<QLabel>(p, "taslakYok"));
    QVERIFY(!yzSiteBul<QPushButton>(p, "onizle")->isEnabled());

    auto *tel = yzSiteBul<QLineEdit>(p, "telefon");
    QTest::keyClicks(tel, QStringLiteral("555"));
    // Taken before the message count changes, so that exactly one further read can be waited for.
    const int sayac = p->kayitSayaci();
    p->mesajSayisiAyarla(3);
    QVERIFY(bekleKosul([p, sayac] { return p->kayitSayaci() == sayac + 1; }));
    // The save's answer had set the phone to "1" and the typing made it "1555"; the new read
    // brings the stored number back over both.
    QCOMPARE(tel->text(), QStringLiteral("0212 1"));

    // The scenario makes this call fail, and the failure must end the busy state, fill the error
    // line and leave the preview unopened and not even created.
    QVERIFY(tikla(yzSiteBul<QPushButton>(p, "hazirKur")));
    QVERIFY(bekleKosul([p] { return !p->mesgul(); }));
    QCOMPARE(p->hata(), QStringLiteral("Adres eksik"));
    QVERIFY(yzSiteBul<QLabel>(p, "hata")->isVisible());
    QVERIFY(!p->onizlemeAcik());
    QVERIFY(!p->onizleme());
  }
};

// QTEST_MAIN sets up the application object that widgets need before any test runs. The moc
// include below it is required because classes with Q_OBJECT are declared in this source file and
// not in a header.
QTEST_MAIN(TstYzSite)
#include "tst_yz_site.moc"
