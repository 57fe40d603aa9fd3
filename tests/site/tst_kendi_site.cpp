// The own web shop card and the order button against the stand-in: linking
// a shop from its address to its keys, saying there is none, the link test
// and its refusal, removal after the question; the button's snippet, its
// copy and its WhatsApp request; which typed addresses may be opened.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrlQuery>
#include <QtTest>

#include "diyalog.h"
#include "oturumlu_ortam.h"
#include "site/satis_kendi_site.h"
#include "tikla.h"
#include "zemvar/para.h"

using destek::j;

namespace {

Json kendiSiteSenaryosu() {
  return j(
      "{\"kullanicilar\": [{\"id\": \"u-1\", \"email\": \"sahip@t.test\", \"sifre\": \"sifre123\","
      " \"app_metadata\": {}}],"
      " \"rpc\": {"
      "  \"firma_sitem\": {\"cevap\": {\"adres\": \"lezzet\", \"yayinda\": {\"baslik\": \"Lezzet\"}}},"
      "  \"kendi_sitem\": {\"cevap\": null},"
      "  \"kendi_site_sorusu\": {\"cevap\": null},"
      "  \"kendi_site_yok\": {\"bos\": true, \"sonra\": {\"cevaplar\": [{\"tur\": \"rpc\","
      "    \"ad\": \"kendi_site_sorusu\", \"cevap\": {\"yok\": true}}]}},"
      "  \"kendi_site_anahtarlari\": {\"bos\": true},"
      "  \"kendi_site_kaldir\": {\"bos\": true, \"sonra\": {\"cevaplar\": [{\"tur\": \"rpc\","
      "    \"ad\": \"kendi_sitem\", \"cevap\": null}]}}"
      " },"
      " \"fonksiyonlar\": {\"baglanti\": ["
      "  {\"sorgu\": {\"sitebul\": \"1\"}, \"cevap\": {\"tur\": \"woocommerce\"},"
      "   \"sonra\": {\"cevaplar\": [{\"tur\": \"rpc\", \"ad\": \"kendi_sitem\", \"cevap\": {\"tur\": "
      "\"woocommerce\","
      "    \"adres\": \"https://lezzetkebap.example\", \"bagli\": false, \"sonHata\": null,"
      "    \"anahtarVar\": false, \"magaza\": null}}]}},"
      "  {\"sorgu\": {\"dene\": \"1\"}, \"cevap\": {\"durum\": \"bagli\", \"urunSayisi\": 42},"
      "   \"sonra\": {\"cevaplar\": [{\"tur\": \"rpc\", \"ad\": \"kendi_sitem\", \"cevap\": {\"tur\": "
      "\"woocommerce\","
      "    \"adres\": \"https://lezzetkebap.example\", \"bagli\": true, \"anahtarVar\": true}}]}}"
      " ]}}");
}

// A shop record as kendi_sitem returns it. Leaving out magaza gives a JSON null, meaning that the
// shop's own address is not known. anahtarVar stays false even when bagli is true, so use another
// record to test stored keys.
Json kendiSiteKaydi(const char *tur, bool bagli, const Json &magaza = nullptr) {
  return Json{{"tur", tur},          {"adres", "https://lezzetkebap.example"},
              {"bagli", bagli},      {"sonHata", nullptr},
              {"anahtarVar", false}, {"magaza", magaza}};
}

// Five difference rows: a price row, one with variants, one missing in the
// shop with and one without a price, one missing here.
Json takipDurumu(bool acik) {
  // The tests reach these rows by position: 0 Adana, 1 Pide, 2 Ayran, 3 Su, 4 Künefe. Adding or
  // moving a row breaks the indexes and the counts of two in takipMetinleri and takipYolu. The
  // argument changes nothing but whether the order import is on.
  return Json{{"siparis", {{"acik", acik}, {"sayi", 3}, {"hata", nullptr}}},
              {"takip", {{"zaman", 1}, {"urunSayisi", 40}, {"hata", nullptr}}},
              {"farklar", j("[{\"ad\":\"Adana\",\"durum\":\"fiyat\",\"burada\":250,\"sitede\":240,"
                            "\"sitedeIndirimli\":199.5},"
                            "{\"ad\":\"Pide\",\"durum\":\"fiyat\",\"burada\":120,\"sitede\":110,"
                            "\"varyantli\":true},"
                            "{\"ad\":\"Ayran\",\"durum\":\"sitede_yok\",\"burada\":30},"
                            "{\"ad\":\"Su\",\"durum\":\"sitede_yok\",\"burada\":null},"
                            "{\"ad\":\"Künefe\",\"durum\":\"burada_yok\",\"sitede\":150}]")}};
}

// A recorded call's query keys, without the gateway's key.
QString kendiSorgu(const Json &istek) {
  // The remaining pairs keep their order and stay encoded, so "apikey=x&dene=1" becomes "dene=1".
  // A call whose sole key is the gateway's gives an empty string.
  QStringList l = json::metin(istek["sorgu"]).split(u'&', Qt::SkipEmptyParts);
  l.removeIf([](const QString &p) { return p.startsWith(QLatin1String("apikey=")); });
  return l.join(u'&');
}

// Looks once, without waiting, for a named child that is not hidden inside w. Null therefore means
// absent or hidden right now, which makes this the helper for checks that something is not shown.
template <class T>
T *kendiAra(QWidget *w, const QString &ad) {
  // Walking backwards picks the last match. If a rebuilt view still holds an old widget of the
  // same name that waits for its deletion, the newer sibling is the one found.
  const auto hepsi = w->findChildren<T *>(ad);
  for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it)
    if ((*it)->isVisibleTo(w) && (*it)->parent()) return *it;
  return nullptr;
}

// The waiting form of kendiAra, for widgets that appear after an answer or a rebuild. Do not use
// it to prove absence: that would cost the full 30 seconds and print a warning.
template <class T>
T *kendiBul(QWidget *w, const QString &ad) {
  T *s = nullptr;
  // qWaitFor keeps the event loop running between tries, so pending answers and deferred rebuilds
  // can take place. The lambda stores its last find in s, which is what gets returned.
  if (!QTest::qWaitFor([&] { return (s = kendiAra<T>(w, ad)) != nullptr; }, 30000)) {
    qWarning("kendiBul: %s yok", qPrintable(ad));
    return nullptr;
  }
  return s;
}

}  // namespace

// Stands in for the desktop's browser and file opener. QDesktopServices calls the slot by its name
// through the meta-object, so it needs Q_OBJECT and the name "ac" must match the string given in
// initTestCase.
class KendiSiteAdresleri : public QObject {
  Q_OBJECT
 public:
  // Addresses in the order they were opened. init empties the list, so the indexes in a test count
  // from that test's own first opening.
  QList<QUrl> acilan;
 public Q_SLOTS:
  void ac(const QUrl &u) { acilan << u; }
};

// Qt Test runs the private slots as tests in the order they are declared, feeding each row of a
// "_data" slot to the slot of the same name. The environment and the address recorder are shared
// by the whole run; the widgets belong to the single test that builds them.
class TstKendiSite : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // Must live as long as the URL handlers point to it; cleanupTestCase takes them off before this
  // object is destroyed.
  KendiSiteAdresleri adresler_;

  // The recorded calls to the one function "baglanti", oldest first. Lookup, link test, sending
  // and import switch all go to this path and differ in their query, so tests tell them apart with
  // kendiSorgu.
  Json baglantiCagrilari() { return ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti")); }

 private Q_SLOTS:
  void initTestCase() {
    // Both addresses are set before a widget exists. The expected texts are built on them: the
    // storefront link starts with the first and the WhatsApp request with the second.
    qputenv("VELNORA_WEB_ADRESI", "https://velnora.test");
    qputenv("VELNORA_WHATSAPP_SOHBET_ADRESI", "https://paylas.test/");
    ortam_.kur(kendiSiteSenaryosu(), QStringLiteral("sahip@t.test"));
    // "file" is caught too. If the card tried to open a file address, it would land in the
    // recorder and fail baglanamazVeKaldir instead of reaching the desktop.
    for (const char *s : {"http", "https", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(s), &adresler_, "ac");
  }
  void init() {
    ortam_.hazirla();
    adresler_.acilan.clear();
  }
  // Runs after the test function has returned, so widgets on its stack are already gone and what
  // is left at top level was made on the heap. The order matters: widgets go first, then the
  // answers still under way are waited for, and the environment ends last.
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater does nothing until the event loop handles it. Sending the deferred deletes here
    // removes the widgets now, before the next test can find them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bekleYanitlar();
    ortam_.bitir();
  }
  // The schemes must be the same three as in initTestCase, or a handler would be left pointing at
  // a destroyed object.
  void cleanupTestCase() {
    for (const char *s : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
  }

  // The snippet exactly, in both looks; the stored address is escaped, so a
  // quote in it cannot end the attribute.
  void dugmeKodu_data() {
    QTest::addColumn<QString>("baglanti");
    QTest::addColumn<bool>("sabit");
    QTest::addColumn<QString>("beklenen");
    // The part of the style both looks share. The fixed look puts its position, layer and shadow
    // in front of it; the in-page look uses it alone and has a longer label.
    const QString ortak = QStringLiteral(
        "background:#0f766e;color:#fff;font-family:sans-serif;font-weight:600;text-decoration:none;"
        "border-radius:999px;padding:12px 20px;display:inline-block");
    const QString bas = QStringLiteral("<!-- Velnora İşletme · Velnora düğmesi -->\n<a href=\"");
    QTest::newRow("sabit") << QStringLiteral("https://velnora.test/s/lezzet") << true
                           << bas +
                                  QStringLiteral(
                                      "https://velnora.test/s/lezzet\" target=\"_blank\" "
                                      "rel=\"noopener\" style=\"position:fixed;right:16px;"
                                      "bottom:16px;z-index:9999;box-shadow:0 4px 14px "
                                      "rgba(0,0,0,.25);") +
                                  ortak + QStringLiteral("\">🛵 Sipariş ver · Giriş yap</a>");
    QTest::newRow("sayfa ici") << QStringLiteral("https://velnora.test/s/lezzet") << false
                               << bas +
                                      QStringLiteral(
                                          "https://velnora.test/s/lezzet\" target=\"_blank\" "
                                          "rel=\"noopener\" style=\"") +
                                      ortak +
                                      QStringLiteral("\">🛵 Velnora ile sipariş ver / giriş yap</a>");
    // Traced for this row: the quote becomes &quot;, the angle brackets become &lt; and &gt;, and
    // the slashes stay as they are. The label and style are not affected.
    QTest::newRow("tirnakli adres")
        << QStringLiteral("https://velnora.test/s/a\"><script>x</script>") << false
        << bas +
               QStringLiteral(
                   "https://velnora.test/s/a&quot;&gt;&lt;script&gt;x&lt;/script&gt;\" "
                   "target=\"_blank\" rel=\"noopener\" style=\"") +
               ortak + QStringLiteral("\">🛵 Velnora ile sipariş ver / giriş yap</a>");
  }
  void dugmeKodu() {
    QFETCH(QString, baglanti);
    QFETCH(bool, sabit);
    QFETCH(QString, beklenen);
    // Compared character by character, so a change to the wording, the spacing or the style order
    // of the snippet has to be made in the rows as well.
    QCOMPARE(satis_kendi_site::dugmeKodu(baglanti, sabit), beklenen);
    // The message is a fixed text followed by a blank line and the snippet unchanged, which lets
    // the receiver copy the code from the end of it.
    const QString istek = satis_kendi_site::istekMesaji(beklenen);
    QVERIFY(istek.startsWith(QStringLiteral("Merhaba, sitemize (Velnora İşletme) Velnora düğmesi")));
    QVERIFY(istek.endsWith(QStringLiteral(" Wix: HTML göm)\n\n") + beklenen));
  }

  // The texts of the card: the refusal rewrite, the keys sent, the success
  // text with and without a product count, the step message.
  void metinler() {
    // The refusal prefix is replaced and the blanks after it shrink to one. The next case shows
    // that this happens at the start of the text alone: the same words after "Zaman aşımı." are
    // left as they are.
    QCOMPARE(satis_kendi_site::reddetmeMetni(QStringLiteral("Site reddetti:  x")),
             QStringLiteral("Site anahtarı kabul etmedi: x"));
    QCOMPARE(satis_kendi_site::reddetmeMetni(QStringLiteral("Zaman aşımı. Site reddetti: x")),
             QStringLiteral("Zaman aşımı. Site reddetti: x"));
    // Values are trimmed and a value of blanks is dropped: " ck_1 " is sent as "ck_1", while "sir"
    // with three blanks is missing from the result rather than sent empty.
    QMap<QString, QString> alanlar{{QStringLiteral("magaza"), QStringLiteral(" dukkan.myshopify.com ")},
                                   {QStringLiteral("sir"), QStringLiteral("   ")},
                                   {QStringLiteral("anahtar"), QStringLiteral(" ck_1 ")}};
    QCOMPARE(json::yaz(site_arka::anahtarDegerleri(alanlar)),
             json::yaz(j("{\"anahtar\":\"ck_1\",\"magaza\":\"dukkan.myshopify.com\"}")));
    // A known product count appears in brackets after the first sentence. Without one the brackets
    // go too, so a missing count is not shown as zero.
    QCOMPARE(satis_kendi_site::baglandiMetni(
                 site_arka::siteDenemesiOku(j("{\"durum\":\"bagli\",\"urunSayisi\":42}"))),
             QStringLiteral("Siteniz bağlandı (42 ürün). Yapay zekâ artık ürün ve fiyatları onayınızla orada "
                            "da değiştirir."));
    QCOMPARE(satis_kendi_site::baglandiMetni(site_arka::siteDenemesiOku(j("{\"durum\":\"bagli\"}"))),
             QStringLiteral("Siteniz bağlandı. Yapay zekâ artık ürün ve fiyatları onayınızla orada da "
                            "değiştirir."));
    // The message holds the shop's address, the numbered steps for its kind and a closing request
    // for the keys. For "kendi_site", which has no steps, the whole text is empty, not a greeting
    // with nothing below it.
    const QString m =
        satis_kendi_site::adimMesaji(QStringLiteral("shopify"), QStringLiteral("https://d.example"));
    QVERIFY(
        m.startsWith(QStringLiteral("Merhaba, sitemizi (https://d.example) Velnora İşletme'na bağlamak için "
                                    "şunu yapabilir misiniz?\n1. Shopify yönetimine girin:")));
    QVERIFY(m.contains(QStringLiteral("\n3. \"Admin API erişim jetonu\"nu (shpat_…) buraya yapıştırın.\n")));
    QVERIFY(m.endsWith(QStringLiteral("\nÇıkan anahtar(lar)ı bana gönderin.")));
    QVERIFY(satis_kendi_site::adimMesaji(QStringLiteral("kendi_site"), QStringLiteral("x")).isEmpty());
  }

  void once_data() {
    // The first column is how far the moment lies before now, in milliseconds. A negative value is
    // a moment in the future, as when two clocks differ, and reads as "az önce" too.
    QTest::addColumn<qint64>("once");
    QTest::addColumn<QString>("metin");
    QTest::newRow("20 sn") << qint64(20000) << QStringLiteral("az önce");
    QTest::newRow("gelecek") << qint64(-3600000) << QStringLiteral("az önce");
    // The unit is chosen from the minutes before rounding, then the number is rounded with halves
    // going up. 89 minutes is 1.48 hours and gives 1, 90 is 1.5 and gives 2, 150 is 2.5 and gives
    // 3. 1439 minutes is still below a day, so it reads 24 hours; 1440 changes to 1 day.
    for (const auto &[dk, metin] : std::initializer_list<std::pair<int, const char *>>{{59, "59 dk önce"},
                                                                                       {60, "1 saat önce"},
                                                                                       {89, "1 saat önce"},
                                                                                       {90, "2 saat önce"},
                                                                                       {150, "3 saat önce"},
                                                                                       {1439, "24 saat önce"},
                                                                                       {1440, "1 gün önce"}})
      QTest::newRow(qPrintable(QString::number(dk) + QStringLiteral(" dk")))
          << qint64(dk) * 60000 << QString::fromUtf8(metin);
  }
  void once() {
    QFETCH(qint64, once);
    QFETCH(QString, metin);
    // A fixed now, passed in as an argument, keeps the result independent of the clock of the
    // machine.
    const qint64 simdi = 1767225600000;
    QCOMPARE(satis_kendi_site::_once(simdi - once, simdi), metin);
  }

  void tl_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    // Whole amounts have no decimals, however the number was written; others get two decimals
    // after a comma, so 12.5 becomes "12,50 TL". Thousands are not grouped.
    QTest::newRow("tam") << j("12") << QStringLiteral("12 TL");
    QTest::newRow("tam kesirli yazim") << j("12.0") << QStringLiteral("12 TL");
    QTest::newRow("kesirli") << j("12.5") << QStringLiteral("12,50 TL");
    QTest::newRow("binler ayraci yok") << j("1250") << QStringLiteral("1250 TL");
    // A missing value and a number written as text both give the dash. Text is not converted, so
    // "12" in quotes does not turn into a price.
    QTest::newRow("yok") << Json() << QStringLiteral("—");
    QTest::newRow("metin") << j("\"12\"") << QStringLiteral("—");
  }
  void tl() {
    QFETCH(Json, deger);
    QFETCH(QString, metin);
    // gercekMi decides whether the JSON value counts as a number, and varsa applies the short
    // price format or falls back to the dash. The table texts in takipYolu show the same format.
    QCOMPARE(para::varsa(json::gercekMi(deger), para::tlKisa), metin);
  }

  // Only web addresses are opened; one typed without a scheme is one.
  void acilacakAdres_data() {
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("acilan");
    QTest::newRow("https") << QStringLiteral("https://lezzet.example/menu")
                           << QStringLiteral("https://lezzet.example/menu");
    QTest::newRow("http") << QStringLiteral("http://lezzet.example")
                          << QStringLiteral("http://lezzet.example");
    QTest::newRow("semasiz") << QStringLiteral("lezzet.example") << QStringLiteral("http://lezzet.example");
    // An empty expected text stands for a refusal. The schemes file and javascript are refused,
    // and so is an address made of blanks.
    QTest::newRow("dosya") << QStringLiteral("file:///etc/passwd") << QString();
    QTest::newRow("betik") << QStringLiteral("javascript:alert(1)") << QString();
    QTest::newRow("bos") << QStringLiteral("  ") << QString();
  }
  void acilacakAdres() {
    QFETCH(QString, adres);
    QFETCH(QString, acilan);
    // The result is optional, and no value is written as an empty string so that one comparison
    // covers opened and refused rows.
    const std::optional<QUrl> u = satis_kendi_site::acilacakAdres(adres);
    QCOMPARE(u ? u->toString() : QString(), acilan);
  }

  // A published storefront: the snippet of the chosen look, copied and sent
  // by WhatsApp; the help lines. Not published or without an address: the
  // hint alone.
  void mahalleDugmesi() {
    // Built on the scenario's firma_sitem answer, which has both an address and a published page.
    // Both are needed for the snippet; mahalleDugmesiYayinsiz covers their absence.
    _MahalleDugmesi d(QStringLiteral("F1"));
    d.resize(700, 600);
    d.show();
    QTRY_VERIFY(d.yuklendi());
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitem"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\"}"));
    // Made of the web address set in initTestCase, "/s/" and the stored address "lezzet".
    QCOMPARE(d.baglanti(), QStringLiteral("https://velnora.test/s/lezzet"));
    auto *kod = kendiBul<QPlainTextEdit>(&d, QStringLiteral("dugmeKodu"));
    QCOMPARE(kod->toPlainText(), satis_kendi_site::dugmeKodu(d.baglanti(), true));
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("gorunum:ic")));
    QVERIFY(!d.sabit());
    // The code field is looked up again instead of using the earlier pointer, because a change of
    // look may replace the widget.
    QCOMPARE(kendiBul<QPlainTextEdit>(&d, QStringLiteral("dugmeKodu"))->toPlainText(),
             satis_kendi_site::dugmeKodu(d.baglanti(), false));
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("kopyala")));
    // The clipboard must hold the in-page snippet, since that look was chosen just before. The
    // info text appears with it.
    QCOMPARE(QGuiApplication::clipboard()->text(), satis_kendi_site::dugmeKodu(d.baglanti(), false));
    QCOMPARE(d.bilgi(), QStringLiteral("Kod kopyalandı."));
    // The look changes; the info stays, and the request carries the look of now.
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("gorunum:sabit")));
    QCOMPARE(d.bilgi(), QStringLiteral("Kod kopyalandı."));
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("whatsapptanGonder")));
    QTRY_COMPARE(int(adresler_.acilan.size()), 1);
    const QUrl wa = adresler_.acilan[0];
    QVERIFY(wa.toString().startsWith(QStringLiteral("https://paylas.test/?text=")));
    // The snippet contains characters with a meaning of their own in a query, such as "#", "&" and
    // quotes. Decoding the whole value and comparing it shows that the message arrives uncut.
    QCOMPARE(QUrlQuery(wa).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
             satis_kendi_site::istekMesaji(satis_kendi_site::dugmeKodu(d.baglanti(), true)));
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("ornekSayfa")));
    QTRY_COMPARE(int(adresler_.acilan.size()), 2);
    QCOMPARE(adresler_.acilan[1].toString(), QStringLiteral("https://velnora.test/s/lezzet"));
    QVERIFY(!kendiAra<QLabel>(&d, QStringLiteral("yardimSatiri")));
    tikla(kendiBul<QPushButton>(&d, QStringLiteral("yardim")));
    // Counts the help lines directly with findChildren, as kendiBul would return one of them and
    // could not show that there are four.
    QTRY_COMPARE(int(d.findChildren<QLabel *>(QStringLiteral("yardimSatiri")).size()), 4);
  }

  void mahalleDugmesiYayinsiz_data() {
    QTest::addColumn<Json>("kayit");
    // Four ways to have no usable storefront: an address with nothing published, an empty address,
    // no address at all, and an answer that is a list instead of a record. The last one must end
    // as loaded with no address, not as an endless wait.
    QTest::newRow("hic yayinlanmamis") << j("{\"adres\":\"lezzet\",\"yayinda\":null}");
    QTest::newRow("adres bos") << j("{\"adres\":\"\",\"yayinda\":{\"baslik\":\"L\"}}");
    QTest::newRow("adres yok") << j("{\"yayinda\":{\"baslik\":\"L\"}}");
    QTest::newRow("kayit degil") << j("[1]");
  }
  void mahalleDugmesiYayinsiz() {
    QFETCH(Json, kayit);
    // Replaces the scenario's published answer. It has to be set before the widget is made, so
    // that its first reading already gets this row.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_sitem"}, {"cevap", kayit}});
    _MahalleDugmesi d(QStringLiteral("F1"));
    d.show();
    QTRY_VERIFY(d.yuklendi());
    QVERIFY(!d.adres());
    QVERIFY(kendiBul<QLabel>(&d, QStringLiteral("yayinIpucu")));
    QVERIFY(!kendiAra<QPlainTextEdit>(&d, QStringLiteral("dugmeKodu")));
  }

  // The tracking panel's derived texts: what is counted and sent, and the
  // results read back.
  void takipMetinleri() {
    const QList<site_arka::KendiFark> farklar = site_arka::takipDurumuOku(takipDurumu(false)).farklar;
    // Counts the rows where both sides have a price that differs: Adana and Pide. Variants do not
    // matter here, since a price can still be taken in from the shop.
    QCOMPARE(satis_kendi_site::fiyatSatirlari(farklar), 2);
    // What can be sent is a different pair: Adana as a price change and Ayran as a new product.
    // Pide drops out for its variants, Su for having no price, and Künefe because it does not
    // exist here.
    const QList<site_arka::KendiFark> g = satis_kendi_site::gonderilebilir(farklar);
    QCOMPARE(int(g.size()), 2);
    QCOMPARE(json::yaz(site_arka::degisiklikler(g)),
             json::yaz(j("[{\"islem\":\"fiyat\",\"ad\":\"Adana\",\"fiyat\":250},"
                         "{\"islem\":\"ekle\",\"ad\":\"Ayran\",\"fiyat\":30}]")));
    // Pide can be taken in but not sent, so it has the action "al" and the mark "secenekli". Su
    // has no price on either side and therefore no action.
    QCOMPARE(satis_kendi_site::satirEylemleri(farklar[1]),
             (QStringList{QStringLiteral("al"), QStringLiteral("secenekli")}));
    QVERIFY(satis_kendi_site::satirEylemleri(farklar[3]).isEmpty());
    QCOMPARE(satis_kendi_site::gonderimMetni(
                 site_arka::gonderimOku(j("[{\"tamam\":true,\"ad\":\"A\"},{\"tamam\":true,\"ad\":\"B\"}]"))),
             QStringLiteral("2 değişiklik sitenize gönderildi."));
    // Refused items are not counted as sent and are named with their note: of two results one is
    // accepted, and B follows with its reason.
    QCOMPARE(satis_kendi_site::gonderimMetni(site_arka::gonderimOku(
                 j("[{\"tamam\":true,\"ad\":\"A\"},{\"tamam\":false,\"ad\":\"B\",\"not\":\"stok yok\"}]"))),
             QStringLiteral("1 değişiklik sitenize gönderildi. Yapılamayan: B (stok yok)"));
    // The two counts are treated differently: zero added products drop the second clause, while
    // zero changed prices are still written out.
    QCOMPARE(satis_kendi_site::alimMetni(site_arka::fiyatAlimiOku(j("{\"degisen\":2,\"eklenen\":0}"))),
             QStringLiteral("2 fiyat Ürünlerinize alındı."));
    QCOMPARE(satis_kendi_site::alimMetni(site_arka::fiyatAlimiOku(j("{\"degisen\":0,\"eklenen\":1}"))),
             QStringLiteral("0 fiyat Ürünlerinize alındı, 1 ürün eklendi."));
    // Everything up to and including the code is cut, with the blanks that follow it. A text
    // without the code comes back unchanged, so messages that carry none can go through as well.
    QCOMPARE(satis_kendi_site::kodsuz(QStringLiteral("x URUN:  Ürün yok"), QStringLiteral("URUN:")),
             QStringLiteral("Ürün yok"));
    QCOMPARE(satis_kendi_site::kodsuz(QStringLiteral("Ürün yok"), QStringLiteral("URUN:")),
             QStringLiteral("Ürün yok"));
  }

  // The panel as a linked shop's owner uses it: the table's texts, all
  // prices in, one product in from a link, sending with one refusal, then a
  // Shopify import switched on with its secret.
  void takipYolu() {
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kendi_site_durumu"}, {"cevap", takipDurumu(false)}});
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kendi_site_fiyat_al"}, {"cevap", {{"degisen", 2}, {"eklenen", 0}}}});
    ortam_.arka().cevapAyarla(
        Json{{"tur", "fonksiyon"},
             {"ad", "baglanti"},
             {"sorgu", {{"dissite", "gonder"}}},
             {"cevap", j("{\"sonuc\":[{\"tamam\":true,\"ad\":\"Adana\"},"
                         "{\"tamam\":false,\"ad\":\"Ayran\",\"not\":\"kategori yok\"}]}")}});
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"kendisiparis", "1"}}},
                                   {"cevap", Json::object()}});
    // Set anew for this test, as the scenario's answer to the same query describes a WooCommerce
    // shop and changes its record. Here the test merely has to succeed.
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"dene", "1"}}},
                                   {"cevap", {{"durum", "bagli"}}}});
    _KendiSiteTakibi t(QStringLiteral("F1"), QStringLiteral("shopify"));
    t.resize(900, 800);
    t.show();
    QTRY_VERIFY(t.durum());
    KendiSiteFarklari *m = t.farklar();
    QCOMPARE(m->rowCount(), 5);
    // Column 1 is the price here, 2 the price in the shop, 3 the actions. A discounted shop price
    // is put in brackets behind the normal one, and a side where the product is missing shows
    // "yok".
    QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("240 TL (indirimde 199,50 TL)"));
    QCOMPARE(m->index(4, 1).data().toString(), QStringLiteral("yok"));
    QCOMPARE(m->index(2, 2).data().toString(), QStringLiteral("yok"));
    QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("Ürünlerime al  ·  seçenekli: sitede elle"));
    // The numbers on the two buttons agree by chance and come from different rows: the first
    // counts the price differences Adana and Pide, the second the sendable rows Adana and Ayran.
    QCOMPARE(kendiBul<QPushButton>(&t, QStringLiteral("hepsiniAl"))->text(),
             QStringLiteral("Bütün fiyatları sitedeki gibi yap (2)"));
    QCOMPARE(kendiBul<QPushButton>(&t, QStringLiteral("hepsiniGonder"))->text(),
             QStringLiteral("Ürünlerimi siteme gönder (2)"));

    tikla(kendiBul<QPushButton>(&t, QStringLiteral("hepsiniAl")));
    QTRY_COMPARE(t.bilgi(), QStringLiteral("2 fiyat Ürünlerinize alındı."));
    // The result text can appear while the panel is still busy, for instance reading its state
    // again. Waiting for both keeps the next press from meeting a busy panel.
    QTRY_VERIFY(t.mesgul().isEmpty());
    // For the button that takes in everything, adlar is null rather than a list of names, and ekle
    // is false, so no product is created by it.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_fiyat_al"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\",\"adlar\":null,\"ekle\":false}"));
    // The last row's only link, pressed in the table.
    QVERIFY(bekleYanitlar());
    QTableView *tablo = t.tablo();
    const QRect hucre = tablo->visualRect(m->index(4, 3));
    // The row must be laid out and inside the visible area first; a click at a point outside the
    // viewport would not reach the cell.
    QTRY_VERIFY(tablo->viewport()->rect().contains(hucre.center()));
    // An item view receives its mouse events on the viewport, hence the target. The point lies 12
    // pixels inside the right edge of the cell, where the link is expected, at half its height.
    QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, QPoint(hucre.right() - 12, hucre.center().y()));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kendi_site_fiyat_al")).size(), 2u);
    // A link in a row names its one product. ekle is true because Künefe is missing here and has
    // to be created, not just repriced.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_fiyat_al"))[1]["govde"]),
             QStringLiteral("{\"f\":\"F1\",\"adlar\":[\"Künefe\"],\"ekle\":true}"));
    QTRY_VERIFY(t.mesgul().isEmpty());

    tikla(kendiBul<QPushButton>(&t, QStringLiteral("hepsiniGonder")));
    QTRY_COMPARE(t.bilgi(),
                 QStringLiteral("1 değişiklik sitenize gönderildi. Yapılamayan: Ayran (kategori yok)"));
    Json c = baglantiCagrilari();
    QCOMPARE(kendiSorgu(c[0]), QStringLiteral("dissite=gonder"));
    // The body has the same two changes that takipMetinleri derives from these rows. Pide and Su
    // must not appear in it.
    QCOMPARE(json::yaz(c[0]["govde"]),
             json::yaz(j("{\"firma\":\"F1\",\"degisiklikler\":[{\"islem\":\"fiyat\",\"ad\":\"Adana\","
                         "\"fiyat\":250},{\"islem\":\"ekle\",\"ad\":\"Ayran\",\"fiyat\":30}]}")));
    QTRY_VERIFY(t.mesgul().isEmpty());

    // Shopify: the secret first, masked, then the test, then the import.
    ortam_.arka().istekleriTemizle();
    auto *sir = kendiBul<QLineEdit>(&t, QStringLiteral("istemciSir"));
    QCOMPARE(sir->echoMode(), QLineEdit::Password);
    QTest::keyClicks(sir, QStringLiteral(" gizli1 "));
    // The state with the import switched on is set before the press, so the reading that follows
    // the switch already finds it.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kendi_site_durumu"}, {"cevap", takipDurumu(true)}});
    tikla(kendiBul<QPushButton>(&t, QStringLiteral("siparisHapi")));
    QTRY_COMPARE(t.bilgi(), QStringLiteral("Açıldı: sitenizdeki yeni siparişler havuza düşecek."));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_anahtarlari"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\",\"degerler\":{\"istemciSir\":\"gizli1\"}}"));
    // One press makes three calls: the secret is stored, the link is tested and the import is
    // switched on. The record of calls was emptied before, so the two seen here are the test and
    // the switch, in that order.
    c = baglantiCagrilari();
    QCOMPARE(c.size(), 2u);
    QCOMPARE(kendiSorgu(c[0]), QStringLiteral("dene=1"));
    QCOMPARE(json::yaz(c[0]["govde"]), QStringLiteral("{\"firma\":\"F1\",\"tur\":\"shopify\"}"));
    QCOMPARE(kendiSorgu(c[1]), QStringLiteral("kendisiparis=1"));
    QCOMPARE(json::yaz(c[1]["govde"]), QStringLiteral("{\"firma\":\"F1\",\"ac\":true}"));
    // This comes from the state read again, not from the press itself. Once the import is on, the
    // field for the secret is gone.
    QTRY_VERIFY(t.durum()->siparis.acik);
    QVERIFY(kendiBul<QLabel>(&t, QStringLiteral("siparisNotu"))
                ->text()
                .endsWith(QStringLiteral(" Henüz sipariş gelmedi.")));
    QVERIFY(!kendiAra<QLineEdit>(&t, QStringLiteral("istemciSir")));
  }

  // A failed secret store: the code is cut, no import is switched.
  void takipSirHatasi() {
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kendi_site_durumu"}, {"cevap", takipDurumu(false)}});
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "kendi_site_anahtarlari"},
                                   {"durum", 400},
                                   {"hata", {{"message", "hata BAGLANTI:  Anahtar geçersiz"}}}});
    _KendiSiteTakibi t(QStringLiteral("F1"), QStringLiteral("shopify"));
    t.show();
    QTRY_VERIFY(t.durum());
    QTest::keyClicks(kendiBul<QLineEdit>(&t, QStringLiteral("istemciSir")), QStringLiteral("s"));
    tikla(kendiBul<QPushButton>(&t, QStringLiteral("siparisHapi")));
    QTRY_COMPARE(t.hata(), QStringLiteral("Anahtar geçersiz"));
    // Waits until no answer is pending before counting. Otherwise a link test sent a little later
    // would slip past the check for zero calls.
    QVERIFY(bekleYanitlar());
    QCOMPARE(baglantiCagrilari().size(), 0u);
    // The typed secret stays in the field after a failure, so the user can correct it and press
    // again.
    QCOMPARE(kendiBul<QLineEdit>(&t, QStringLiteral("istemciSir"))->text(), QStringLiteral("s"));
  }

  // An answer to reading the shop now or to sending that cannot be read:
  // said so, no success shown, the rows stay.
  void takipBozukCevap_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("sorgu");
    QTest::addColumn<Json>("cevap");
    // Each row breaks the answer in a different place: a list instead of an object, a result that
    // is text instead of a list, and an object with no result at all. The status is a success in
    // these cases, so the content alone has to be found wrong.
    QTest::newRow("okuma liste") << QStringLiteral("simdiOku") << QStringLiteral("cek") << j("[1]");
    QTest::newRow("gonderim sonucu metin")
        << QStringLiteral("hepsiniGonder") << QStringLiteral("gonder") << j("{\"sonuc\":\"tamam\"}");
    QTest::newRow("gonderim sonucsuz")
        << QStringLiteral("hepsiniGonder") << QStringLiteral("gonder") << Json::object();
  }
  void takipBozukCevap() {
    QFETCH(QString, dugme);
    QFETCH(QString, sorgu);
    QFETCH(Json, cevap);
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kendi_site_durumu"}, {"cevap", takipDurumu(false)}});
    // The button and the query value belong together in a row; with the wrong value the press
    // would not meet the broken answer.
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"dissite", json::ss(sorgu)}}},
                                   {"cevap", cevap}});
    _KendiSiteTakibi t(QStringLiteral("F1"), QStringLiteral("woocommerce"));
    t.resize(900, 800);
    t.show();
    QTRY_VERIFY(t.durum());
    tikla(kendiBul<QPushButton>(&t, dugme));
    QTRY_COMPARE(t.hata(), QStringLiteral("Sitenizin cevabı okunamadı."));
    QTRY_VERIFY(t.mesgul().isEmpty());
    // An empty info text shows that the unreadable answer was not taken for zero changes sent. The
    // five rows are still the ones read at the start.
    QVERIFY(t.bilgi().isEmpty());
    QCOMPARE(t.farklar()->rowCount(), 5);
  }

  // A new user with no shop on record: says there is none, changes their
  // mind and goes back, then links a WooCommerce shop from its address to its
  // keys (one of two filled) and sees it linked.
  void baglamaYolu() {
    // Counts how often the card reports a change to its owner. Loading reports nothing, saying
    // there is no shop brings it to 1, and the steps from there to the linked shop bring it to 3.
    // Opening the question and going back must not add to it.
    int degisti = 0;
    KendiSiteKarti k(QStringLiteral("F1"), [&degisti] { ++degisti; });
    k.resize(800, 700);
    k.show();
    // Neither a shop nor an answer to the question is on record, since both start as null in the
    // scenario. That is what leads to the question view.
    QTRY_COMPARE(k.gorunum(), QStringLiteral("soru"));
    QCOMPARE(degisti, 0);
    auto *bak = kendiBul<QPushButton>(&k, QStringLiteral("sitemeBak"));
    QVERIFY(!bak->isEnabled());
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("sitemYok")));
    // The view follows from the server: kendi_site_yok changes the answer of kendi_site_sorusu to
    // "yok", and the card has to read it.
    QTRY_COMPARE(k.gorunum(), QStringLiteral("yok"));
    QCOMPARE(degisti, 1);
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_yok"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\",\"yok\":true}"));
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("kendiSitemiEkle")));
    // Checked without waiting, because opening the question again is a local change. "sitemYok" is
    // missing this time, as that answer is already given; "vazgec" leads back instead.
    QCOMPARE(k.gorunum(), QStringLiteral("soru"));
    QVERIFY(!kendiAra<QPushButton>(&k, QStringLiteral("sitemYok")));
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("vazgec")));
    QCOMPARE(k.gorunum(), QStringLiteral("yok"));
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("kendiSitemiEkle")));

    // Blanks only: nothing to look at, Enter does nothing.
    auto *adres = kendiBul<QLineEdit>(&k, QStringLiteral("adres"));
    QTest::keyClicks(adres, QStringLiteral("   "));
    QVERIFY(!kendiBul<QPushButton>(&k, QStringLiteral("sitemeBak"))->isEnabled());
    QTest::keyClick(adres, Qt::Key_Return);
    // Lets a wrongly sent request arrive before the count, so that zero calls really means Enter
    // was ignored.
    QVERIFY(bekleYanitlar());
    QCOMPARE(baglantiCagrilari().size(), 0u);
    // The address goes as typed.
    QTest::keyClicks(adres, QStringLiteral("lezzetkebap.example "));
    QVERIFY(kendiBul<QPushButton>(&k, QStringLiteral("sitemeBak"))->isEnabled());
    QTest::keyClick(adres, Qt::Key_Return);
    QTRY_COMPARE(k.gorunum(), QStringLiteral("kayit"));
    QTRY_VERIFY(k.mesgul().isEmpty());
    Json c = baglantiCagrilari();
    QCOMPARE(c.size(), 1u);
    QCOMPARE(kendiSorgu(c[0]), QStringLiteral("sitebul=1"));
    // The three blanks typed earlier are still in the field, which is why they stand in front of
    // the address. The address is sent untrimmed, unlike the keys below.
    QCOMPARE(json::yaz(c[0]["govde"]),
             QStringLiteral("{\"firma\":\"F1\",\"adres\":\"   lezzetkebap.example \"}"));

    // Waiting: three steps, two masked key fields, nothing to save yet.
    QCOMPARE(int(k.findChildren<QLabel *>(QStringLiteral("adim")).size()), 3);
    QVERIFY(kendiBul<QLabel>(&k, QStringLiteral("baslik"))
                ->text()
                .endsWith(QStringLiteral("· bağlanmayı bekliyor")));
    auto *anahtar = kendiBul<QLineEdit>(&k, QStringLiteral("anahtar"));
    QCOMPARE(anahtar->echoMode(), QLineEdit::Password);
    QCOMPARE(kendiBul<QLineEdit>(&k, QStringLiteral("sir"))->echoMode(), QLineEdit::Password);
    QVERIFY(!kendiBul<QPushButton>(&k, QStringLiteral("kaydetVeBagla"))->isEnabled());
    // One of the two fields is enough to allow saving. The blanks around the key are dropped on
    // sending and the empty "sir" is left out, as the body checked below shows.
    QTest::keyClicks(anahtar, QStringLiteral(" ck_abc "));
    auto *kaydet = kendiBul<QPushButton>(&k, QStringLiteral("kaydetVeBagla"));
    QVERIFY(kaydet->isEnabled());
    ortam_.arka().istekleriTemizle();
    tikla(kaydet);
    // The record is missing until it has been read, so it is checked before its field. Linked
    // comes from the record that the link test changes, not from the test's answer.
    QTRY_VERIFY(k.kayit() && k.kayit()->bagli);
    QTRY_VERIFY(k.mesgul().isEmpty());
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_anahtarlari"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\",\"degerler\":{\"anahtar\":\"ck_abc\"}}"));
    c = baglantiCagrilari();
    QCOMPARE(kendiSorgu(c[0]), QStringLiteral("dene=1"));
    QCOMPARE(json::yaz(c[0]["govde"]), QStringLiteral("{\"firma\":\"F1\",\"tur\":\"woocommerce\"}"));
    // The expected text is built from a product count of 42 alone, the number the scenario's link
    // test returns.
    QCOMPARE(k.bilgi(),
             satis_kendi_site::baglandiMetni(site_arka::siteDenemesiOku(j("{\"urunSayisi\":42}"))));
    QVERIFY(kendiBul<QLabel>(&k, QStringLiteral("bagliNotu")));
    QVERIFY(!kendiAra<QLineEdit>(&k, QStringLiteral("anahtar")));
    QCOMPARE(degisti, 3);
  }

  // A refused link test: the rewrite shows, the keys stay typed; an answer
  // other than "bagli" shows no success.
  void baglantiReddi() {
    // The shop's own address is given here, so the card has no need to ask for it and shows one
    // key field instead of two.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "kendi_sitem"},
                                   {"cevap", kendiSiteKaydi("shopify", false, "d.myshopify.com")}});
    // An answer set later stands first: the refusal holds for one call.
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"dene", "1"}}},
                                   {"cevap", {{"durum", "hata"}}}});
    // Gives the first press a refusal with status 400. The second press falls through to the
    // answer above, which succeeds as a request but reports "hata" as its state.
    ortam_.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                   {"ad", "baglanti"},
                                   {"sorgu", {{"dene", "1"}}},
                                   {"adet", 1},
                                   {"durum", 400},
                                   {"cevap", {{"hata", "Site reddetti:  yetki yok"}}}});
    // No callback is given, so the card must get along without someone to tell about changes.
    KendiSiteKarti k(QStringLiteral("F1"), {});
    k.resize(800, 700);
    k.show();
    QTRY_COMPARE(k.gorunum(), QStringLiteral("kayit"));
    // The shop's address is known: the token field alone.
    QVERIFY(!kendiAra<QLineEdit>(&k, QStringLiteral("magaza")));
    auto *jeton = kendiBul<QLineEdit>(&k, QStringLiteral("jeton"));
    QCOMPARE(jeton->echoMode(), QLineEdit::Password);
    QTest::keyClicks(jeton, QStringLiteral("shpat_1"));
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("kaydetVeBagla")));
    // The server's text goes through reddetmeMetni: the prefix is rewritten and the double blank
    // shrinks to one.
    QTRY_COMPARE(k.hata(), QStringLiteral("Site anahtarı kabul etmedi: yetki yok"));
    QTRY_VERIFY(k.mesgul().isEmpty());
    QCOMPARE(kendiBul<QLineEdit>(&k, QStringLiteral("jeton"))->text(), QStringLiteral("shpat_1"));
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("kaydetVeBagla")));
    // Each press stores the keys again before it tests them, so a second stored call marks that
    // the second try is under way. After it the old refusal is gone, but no success is claimed
    // either.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kendi_site_anahtarlari")).size(), 2u);
    QTRY_VERIFY(k.mesgul().isEmpty());
    QVERIFY(k.hata().isEmpty());
    QVERIFY(k.bilgi().isEmpty());
    QCOMPARE(kendiBul<QLineEdit>(&k, QStringLiteral("jeton"))->text(), QStringLiteral("shpat_1"));
  }

  // A site that cannot be linked: the explanation, no steps or keys; its
  // address opens only as a web address; removal asks first.
  void baglanamazVeKaldir() {
    Json kayit = kendiSiteKaydi("kendi_site", false);
    kayit["adres"] = "file:///etc/passwd";
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_sitem"}, {"cevap", kayit}});
    // The question counts as answered even though a record exists. Once the record is removed the
    // card therefore shows "yok" and does not ask again.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_site_sorusu"}, {"cevap", {{"yok", true}}}});
    KendiSiteKarti k(QStringLiteral("F1"), {});
    k.resize(800, 700);
    k.show();
    QTRY_COMPARE(k.gorunum(), QStringLiteral("kayit"));
    QVERIFY(kendiBul<QLabel>(&k, QStringLiteral("baglanamaz"))
                ->text()
                .startsWith(QStringLiteral("Siteniz bağlanabilen bir altyapıda değil. Ürün ya da fiyat")));
    QVERIFY(!kendiAra<QLineEdit>(&k, QStringLiteral("jeton")));
    QVERIFY(!kendiAra<QPushButton>(&k, QStringLiteral("adimlariGonder")));
    // The order button needs no link to the shop's system, so it is still offered on a site that
    // cannot be linked.
    QVERIFY(kendiBul<_MahalleDugmesi>(&k, QStringLiteral("MahalleDugmesi")));
    // The stored address is a file address. Pressing the button must open nothing, and the
    // recorder, which also catches "file", proves it after the pending answers are in.
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("siteyeGit")));
    QVERIFY(bekleYanitlar());
    QCOMPARE(int(adresler_.acilan.size()), 0);

    QString soru;
    // The helper for the dialog is set up before the press that opens it. It collects the label
    // texts for the check below and then answers yes; the removal call depends on that answer.
    auto evet = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(kendiBul<QPushButton>(&k, QStringLiteral("kaldir")));
    QTRY_VERIFY(evet->yapildi());
    QVERIFY(soru.contains(QStringLiteral("Kendi site kaydı ve izin anahtarları silinsin mi?")));
    // Reached when the record reads as null again, which the scenario arranges as a result of
    // kendi_site_kaldir.
    QTRY_COMPARE(k.gorunum(), QStringLiteral("yok"));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("kendi_site_kaldir"))[0]["govde"]),
             QStringLiteral("{\"f\":\"F1\"}"));
  }
};

// Makes the main function with a QApplication, which the widgets need. The include after it brings
// in the meta-object code for the two Q_OBJECT classes defined in this source, without which they
// would not link.
QTEST_MAIN(TstKendiSite)
#include "tst_kendi_site.moc"
