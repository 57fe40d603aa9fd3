// The regional firm search's pieces: the number rules, the site rule, the
// rating text and the catalogue filter as tables; the contact buttons with
// the links caught (no outside application starts); the place search over
// the loopback server; against the stand-in the catalogue, the contact
// reminders, the shared couriers and the search (scopes, arguments, an
// older answer dropped); the intermediary map over the loopback tiles.
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <memory>

#include "firmalar/teslim_bolge_arama.h"
#include "firmalar/teslim_bolge_katalog.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "firmalar/teslim_urun_talebi.h"
#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/araci_haritasi.h"
#include "ortak/teslim/teslim_bolge.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "ortak/teslim/teslim_ortak_kuryeler.h"
#include "oturumlu_ortam.h"
#include "veri/bolge_firmalari.h"
#include "veri/osm_arama.h"
#include "yol_sunucusu.h"

using destek::j;

namespace teslim_bolge_testi {

// Catches every link the program asks the system to open.
class BaglantiYakalayici : public QObject {
  Q_OBJECT
 public:
  // Links in the order they were opened. Tests read them by index and compare the size, so init()
  // empties the list before each test function and data row; otherwise links from an earlier row
  // would shift the indexes.
  QList<QUrl> acilanlar;
 public Q_SLOTS:
  // QDesktopServices finds this slot at run time by the name "ac" given in initTestCase(). It must
  // stay an invokable slot taking one QUrl, and a rename has to be made in both places because the
  // compiler does not check the string.
  void ac(const QUrl &u) { acilanlar << u; }
};

Json urun(const char *ad, const char *kategori, const char *barkod, double fiyat) {
  return Json{{"ad", ad}, {"kategori", kategori}, {"barkod", barkod}, {"fiyat", fiyat}};
}

// The first two rows are fixed and the loop starts at 2, so 8 gives those two plus six filler
// rows, and a count below 2 still gives two. One name starts with a dotless "ı" and the other with
// a dotted "i", which the Turkish letter-case checks rely on.
Json katalog(int adet) {
  Json l = Json::array();
  l.push_back(urun("ırmak pirinci", "Bakliyat", "8690001", 1250.5));
  l.push_back(urun("incir", "Kuru", "8690002", 80));
  for (int i = 2; i < adet; ++i) l.push_back(urun("ürün", "", "", 10));
  return l;
}

Json bolgeSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-b", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"B1": {"merkez": {"lat": 41.0, "lng": 29.0}}}},
    "rpc": {
      "iletisim_hatirlat": {"bos": true},
      "iletisim_hatirlatmalarim": {"cevap": [
        {"id": 7, "hedefAd": "Anadolu Gıda", "kanal": "telefon", "dk": 20, "sabit": true, "telefon": "0212 123 45 67"},
        {"id": "w1", "hedefAd": "Moda Fırın", "kanal": "whatsapp", "dk": 16}]},
      "iletisim_hatirlatma_kapat": {"bos": true, "sonra": {"cevaplar": [
        {"tur": "rpc", "ad": "iletisim_hatirlatmalarim", "cevap": [
          {"id": "w1", "hedefAd": "Moda Fırın", "kanal": "whatsapp", "dk": 17}]}]}},
      "ortak_kurye_adaylari": {"cevap": [
        {"tel": "5551", "ad": "Kurye Bir", "kuryeNo": "K-1", "kaynak": "S1", "kaynakAd": "Şube 1", "hat": 2},
        {"tel": "5552", "ad": "Kurye İki", "kaynak": "S1", "hat": 3},
        {"tel": "5553", "ad": "Dolu", "kaynak": "S1"},
        {"tel": "5554", "ad": "Başka", "kaynak": "S2", "hat": 1}, "bozuk"]},
      "kuryeleri_ortak_kullan": {"cevap": {"eklenen": [{"ad": "Kurye Bir", "hat": 2}],
                                           "eklenemeyen": [{"tel": "5552", "sebep": "Kurye izinli"}]}},
      "firma_listesine_ekle": {"bos": true},
      "bolge_firma_ara": [
        {"arguman": {"q": "elma"}, "cevap": [{"kod": "E1", "ad": "Elma Dünyası", "lat": 41.01, "lng": 29.01}]},
        {"arguman": {"q": "armut"}, "cevap": [{"kod": "A1", "ad": "Armutçu", "lat": 41.02, "lng": 29.02},
                                                {"kod": "A2", "ad": "Konumsuz"}]},
        {"cevap": [{"kod": "F1", "ad": "Lezzet", "km": 2.5, "puan": {"ort": 4.5, "sayi": 12}, "durum": "bagli",
                    "tedarikci": 1, "yetenek": {"arac": true, "kurye": true, "havuz": true},
                    "urunler": [{"ad": "Pilav", "fiyat": 45}, {"ad": "Ayran", "fiyat": "12.5"}], "urunSayisi": 7,
                    "telefon": "0532 123 45 67"},
                   {"kod": "F2", "ad": "Tedarik A.Ş.", "km": 3, "urunSayisi": 3, "telefon": "02121234567",
                    "urunler": [{"ad": "Un", "fiyat": 100}]}]}]
    }
  })");
  // Added after the parse because the list is generated. Nine rows is the smallest catalogue that
  // shows the filter field, as katalog_data() pins down.
  s["rpc"]["firma_katalogu_gor"] = Json{{"cevap", katalog(9)}};
  return s;
}

// Returns the first label below the widget whose text contains the given part, or nullptr.
// isVisibleTo(w) asks whether the label would be seen if w itself were shown, so the helper also
// works on a component that was never shown, while labels hidden inside it do not count.
QLabel *etiketBul(QWidget *w, const QString &metin) {
  for (auto *l : w->findChildren<QLabel *>())
    if (l->isVisibleTo(w) && l->text().contains(metin)) return l;
  return nullptr;
}

}  // namespace teslim_bolge_testi

using namespace teslim_bolge_testi;

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function and each
// data row. The backend session, the two loopback servers and the link catcher are members, so
// they outlive all the rows and only their recorded contents are reset between them.
class TstTeslimBolge : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;
  YolSunucusu web_;
  BaglantiYakalayici yakalayici_;

 private Q_SLOTS:
  // The servers exist as members before this runs, so their addresses can be put into the
  // environment before a test builds its first component. siteKurali() depends on that: it expects
  // shop addresses to begin with the address of web_.
  void initTestCase() {
    ortam_.kur(bolgeSenaryosu(), QStringLiteral("b@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    qputenv("VELNORA_WEB_ADRESI", web_.adres().toUtf8());
    // A scheme without a handler would be passed on to the desktop and start a real browser or
    // dialler. A new kind of link in the components needs its scheme added both here and in
    // cleanupTestCase().
    for (const char *sema : {"http", "https", "tel"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(sema), &yakalayici_, "ac");
  }
  // Starts each row with no recorded calls, links or web requests. The tests rely on it when they
  // take the first recorded call by index or compare an exact number of calls.
  void init() {
    ortam_.hazirla();
    yakalayici_.acilanlar.clear();
    web_.temizle();
  }
  // The refresh interval and the search limits are not tied to one component, so a value shortened
  // by one test would carry over to the next. Restoring them here rather than at the end of the
  // test also covers a test that stops early at a failed check.
  void cleanup() {
    TeslimYenileme::aralikAyarla(std::chrono::seconds(60));
    osm_arama::sinirlarAyarla({});
    ortam_.bitir();
  }
  // The handlers refer to yakalayici_, a member of this object, so they are removed while it still
  // exists.
  void cleanupTestCase() {
    for (const char *sema : {"http", "https", "tel"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(sema));
  }

  // The expected WhatsApp form is digits only, with the country code first. "0532 123 45 67" loses
  // its spaces and leading 0 and gains 90, giving 905321234567; a number that already has 90 is
  // not prefixed twice, and ten digits just gain the prefix.
  void numaralar_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<bool>("sabit");
    QTest::addColumn<QString>("wa");
    QTest::newRow("sıfırlı cep") << QStringLiteral("0532 123 45 67") << false
                                 << QStringLiteral("905321234567");
    QTest::newRow("ülke kodlu") << QStringLiteral("+90 532 123 45 67") << false
                                << QStringLiteral("905321234567");
    QTest::newRow("on hane") << QStringLiteral("5321234567") << false << QStringLiteral("905321234567");
    // A landline still gets its digits in international form. The WhatsApp number alone therefore
    // does not say whether WhatsApp can be offered; that takes the landline test as well.
    QTest::newRow("sabit hat") << QStringLiteral("02121234567") << true << QStringLiteral("902121234567");
    QTest::newRow("ülke kodlu sabit")
        << QStringLiteral("90 (312) 123-45-67") << true << QStringLiteral("903121234567");
    // Text without digits gives an empty number and is not taken for a landline. In the next row
    // five digits come back as they are, with no country code put in front.
    QTest::newRow("rakamsız") << QStringLiteral("yok") << false << QString();
    QTest::newRow("kısa") << QStringLiteral("12345") << false << QStringLiteral("12345");
  }
  void numaralar() {
    QFETCH(QString, tel);
    QFETCH(bool, sabit);
    QFETCH(QString, wa);
    QCOMPARE(teslim_bolge::sabitHat(tel), sabit);
    QCOMPARE(teslim_bolge::waNo(tel), wa);
  }

  // Only an http or https address opens as it is; anything else stays one
  // path segment under the platform's "/s/".
  void siteKurali_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("beklenen");  // "" : under "/s/"
    QTest::newRow("https") << QStringLiteral("https://lezzet.example/menu?x=1")
                           << QStringLiteral("https://lezzet.example/menu?x=1");
    QTest::newRow("http") << QStringLiteral("http://a.example") << QStringLiteral("http://a.example");
    QTest::newRow("dükkân adı") << QStringLiteral("magaza") << QString();
    // Begins with "http" but has another scheme, so comparing only the first four letters would
    // wrongly open it as it is. "httpmagaza" below covers the same trap for a plain shop name.
    QTest::newRow("httpx") << QStringLiteral("httpx://a") << QString();
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << QString();
    // If the slashes were left as they are, the address would climb out of "/s/". The row after it
    // does the same for "?" and "#", which would otherwise cut the shop name into a query and a
    // fragment.
    QTest::newRow("eğik çizgi") << QStringLiteral("../../panel") << QString();
    QTest::newRow("soru") << QStringLiteral("a?b=1#c") << QString();
    QTest::newRow("http ile başlayan") << QStringLiteral("httpmagaza") << QString();
  }
  void siteKurali() {
    QFETCH(QString, site);
    QFETCH(QString, beklenen);
    const QString a = teslim_bolge::siteAdresi(site);
    if (!beklenen.isEmpty()) {
      QCOMPARE(a, beklenen);
      return;
    }
    const QString onek = web_.adres() + QStringLiteral("/s/");
    QVERIFY2(a.startsWith(onek), qPrintable(a));
    // Strict mode makes QUrl report a badly formed address as invalid, where the default tolerant
    // mode would repair it and hide the mistake from the next check.
    const QUrl u(a, QUrl::StrictMode);
    QVERIFY(u.isValid());
    QCOMPARE(u.host(), QStringLiteral("127.0.0.1"));
    QVERIFY(u.query().isEmpty());
    QVERIFY(u.fragment().isEmpty());
    // one segment below "/s/", giving back the text
    const QStringList yol = u.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    // "/s/x" splits into an empty part, "s" and "x", hence three. The path is read fully encoded,
    // so a slash from the site text stays "%2F" and adds no part: "../../panel" has to arrive as
    // "..%2F..%2Fpanel".
    QCOMPARE(yol.size(), 3);
    QCOMPARE(yol[1], QStringLiteral("s"));
    QVERIFY(yol[2] != QLatin1String(".") && yol[2] != QLatin1String(".."));
    // Decoding must give back exactly the text that went in, which rules out a solution that
    // merely strips or replaces the awkward characters.
    QCOMPARE(QUrl::fromPercentEncoding(yol[2].toLatin1()), site);
  }

  // A site text that is a dot segment would leave "/s/": nothing opens.
  void siteNokta_data() {
    QTest::addColumn<QString>("site");
    QTest::newRow("nokta") << QStringLiteral(".");
    QTest::newRow("iki nokta") << QStringLiteral("..");
  }
  // Dots are not changed by percent-encoding, so these two texts cannot be made into an ordinary
  // path segment the way the others are. The address is empty instead, and the buttons must follow
  // by leaving out the site button.
  void siteNokta() {
    QFETCH(QString, site);
    QCOMPARE(teslim_bolge::siteAdresi(site), QString());
    UlasmaDugmeleri::Hedef h;
    h.site = site;
    UlasmaDugmeleri d(h, {}, {}, {});
    QVERIFY(!d.findChild<QPushButton *>(QStringLiteral("sitedenSiparis")));
  }

  void yildizVeSuzgec_data() {
    QTest::addColumn<QString>("suzgec");
    QTest::addColumn<QStringList>("adlar");
    QTest::newRow("boş") << QString()
                         << QStringList{QStringLiteral("ırmak pirinci"), QStringLiteral("incir")};
    // Needs Turkish letter case: "IRMAK" becomes "ırmak" there, but "irmak" under the general
    // rules, which would find nothing. The next row is the opposite case, where "İ" has to match a
    // plain dotted "i".
    QTest::newRow("noktasız I") << QStringLiteral("IRMAK") << QStringList{QStringLiteral("ırmak pirinci")};
    QTest::newRow("noktalı İ") << QStringLiteral("İNCİR") << QStringList{QStringLiteral("incir")};
    // The spaces around the barcode are ignored, as when a number is pasted in.
    QTest::newRow("barkod") << QStringLiteral(" 8690002 ") << QStringList{QStringLiteral("incir")};
    QTest::newRow("kategori") << QStringLiteral("bakliyat") << QStringList{QStringLiteral("ırmak pirinci")};
    QTest::newRow("yok") << QStringLiteral("zzz") << QStringList{};
  }
  void yildizVeSuzgec() {
    QFETCH(QString, suzgec);
    QFETCH(QStringList, adlar);
    const QList<bolge_firmalari::Urun> u = bolge_firmalari::urunler(
        Json::array({urun("ırmak pirinci", "Bakliyat", "8690001", 1), urun("incir", "Kuru", "8690002", 2)}));
    QStringList bulunan;
    for (const bolge_firmalari::Urun &e : teslim_bolge::katalogSuz(u, suzgec)) bulunan << e.ad;
    QCOMPARE(bulunan, adlar);
    // The rating is written with a decimal comma and the number of votes in brackets. A value that
    // is not a map, such as a bare 3, gives an empty text rather than a partly filled rating.
    // These checks do not depend on the data row and simply repeat with each one.
    QCOMPARE(teslim_bolge::yildiz(j(R"({"ort":4.5,"sayi":12})")), QStringLiteral("★ 4,5 (12)"));
    QCOMPARE(teslim_bolge::yildiz(j("3")), QString());
    // A price may arrive as text: "1250.5" is read as a number and written with a point for
    // thousands and a comma for decimals. Text that is no number is written as "0 TL".
    QCOMPARE(teslim_hakedis_duzeni::tlYaz(j(R"("1250.5")")), QStringLiteral("1.250,5 TL"));
    QCOMPARE(teslim_hakedis_duzeni::tlYaz(j(R"("yok")")), QStringLiteral("0 TL"));
  }

  // WhatsApp and the call open their links outside (caught here), record a
  // reminder and report; a landline has no WhatsApp; the site rule.
  void ulasmaDugmeleri() {
    // Holds only the latest report, since each click overwrites it. It is declared before the
    // button groups because their callbacks capture it by reference.
    QString rapor;
    UlasmaDugmeleri::Hedef h;
    h.isletmeKodu = QStringLiteral("B1");
    h.isletmeAdi = QStringLiteral("Bizim Büfe");
    h.ad = QStringLiteral("Lezzet");
    h.kod = QStringLiteral("F1");
    h.telefon = QStringLiteral("0532 123 45 67");
    h.site = QStringLiteral("javascript:alert(1)");
    UlasmaDugmeleri d(h, {}, {}, [&](const QString &m) { rapor = m; });
    QVERIFY(!d.findChild<QPushButton *>(
        QStringLiteral("uygulamadanSiparis")));  // neither linked nor with products
    QVERIFY(!d.findChild<QLabel *>(QStringLiteral("iletisimYok")));
    // The report is compared right after the click without waiting, so the callback has to run
    // within the click itself and not after the backend has answered the reminder request.
    d.findChild<QPushButton *>(QStringLiteral("whatsapp"))->click();
    QCOMPARE(rapor,
             QStringLiteral("Lezzet: WhatsApp açıldı. 15 dakika içinde cevap gelmezse burada hatırlatılır."));
    d.findChild<QPushButton *>(QStringLiteral("ara"))->click();
    QCOMPARE(rapor,
             QStringLiteral(
                 "Lezzet: 0532 123 45 67. Arama bu cihazdan yapılamıyorsa numarayı telefondan çevirin."));
    d.findChild<QPushButton *>(QStringLiteral("sitedenSiparis"))->click();
    // Three clicks, three links, in click order: WhatsApp, call, site. The checks below use these
    // positions.
    QTRY_COMPARE(yakalayici_.acilanlar.size(), 3);
    const QUrl wa = yakalayici_.acilanlar[0];
    QCOMPARE(wa.host(), QStringLiteral("wa.me"));
    QCOMPARE(wa.path(), QStringLiteral("/905321234567"));
    // The greeting is compared in its encoded form, because a comma, space or Turkish letter left
    // raw in the link would not show up as a difference in decoded text.
    QCOMPARE(wa.toString(QUrl::FullyEncoded).section(QStringLiteral("?text="), 1),
             QStringLiteral(
                 "Merhaba%2C%20Bizim%20B%C3%BCfe%20olarak%20sizden%20sipari%C5%9F%20vermek%20istiyoruz."));
    QCOMPARE(yakalayici_.acilanlar[1].toString(), QStringLiteral("tel:05321234567"));
    // The site text is no web address, so it ends up as a shop name below "/s/". Only the
    // beginning is compared, because the characters after "javascript" are encoded.
    QVERIFY(yakalayici_.acilanlar[2].toString().startsWith(web_.adres() + QStringLiteral("/s/javascript")));
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(QStringLiteral("iletisim_hatirlat"));
    // Three buttons were pressed but only two reminders are recorded: opening the site asks for
    // none. The wait before this line is needed because the requests finish after the click
    // returns.
    QCOMPARE(c.size(), size_t(2));
    QCOMPARE(c[0]["govde"], j(R"({"f":"B1","hedef_kod":"F1","hedef_ad":"Lezzet","kanal":"whatsapp",
                                  "telefon":"0532 123 45 67"})"));
    QCOMPARE(c[1]["govde"]["kanal"], Json("telefon"));

    // a landline: the call button says so, no WhatsApp; an outside shop
    // records its reminder without a code
    UlasmaDugmeleri::Hedef s;
    s.isletmeKodu = QStringLiteral("B1");
    s.ad = QStringLiteral("Kırtasiye");
    s.telefon = QStringLiteral("0212 123 45 67");
    UlasmaDugmeleri sd(s, {}, {}, [&](const QString &m) { rapor = m; });
    QVERIFY(!sd.findChild<QPushButton *>(QStringLiteral("whatsapp")));
    QCOMPARE(sd.findChild<QPushButton *>(QStringLiteral("ara"))->text(), QStringLiteral("Ara · sabit hat"));
    sd.findChild<QPushButton *>(QStringLiteral("ara"))->click();
    QVERIFY(rapor.contains(QStringLiteral("(sabit hat; WhatsApp yok)")));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("iletisim_hatirlat"))[2]["govde"]["hedef_kod"], Json(""));
    // a given WhatsApp number is used even for a landline; no contact data
    UlasmaDugmeleri::Hedef w;
    // whatsappNo() gives the number back as it was entered, with its spaces and without the
    // country code.
    w.whatsapp = QStringLiteral("0212 123 45 67");
    QCOMPARE(UlasmaDugmeleri(w, {}, {}, {}).whatsappNo(), QStringLiteral("0212 123 45 67"));
    UlasmaDugmeleri::Hedef bos;
    // Linked but without phone, WhatsApp or site: the in-app order button appears, and the note
    // about missing contact data appears with it. Being linked does not count as contact data.
    bos.bagli = true;
    UlasmaDugmeleri b(
        bos, [] {}, [] {}, {});
    QVERIFY(b.findChild<QPushButton *>(QStringLiteral("uygulamadanSiparis")));
    QVERIFY(!b.findChild<QPushButton *>(QStringLiteral("baglantiIste")));  // linked
    QVERIFY(b.findChild<QLabel *>(QStringLiteral("iletisimYok")));
  }

  // The place search: a list, another status, headers later than the
  // deadline, bad UTF-8; the text and the centre in the query.
  void yerArama_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("beklet");
    QTest::addColumn<int>("adet");  // -1: none
    // Of three elements two remain: the bare 3 is dropped, while the map without a name is kept.
    // An empty list counts as an answer with 0 places, which is different from -1, where the
    // search returns no value at all.
    QTest::newRow("liste") << 200 << QByteArray(R"([{"id":"n1","ad":"Büfe"},3,{"id":"n2"}])") << false << 2;
    QTest::newRow("boş liste") << 200 << QByteArray("[]") << false << 0;
    QTest::newRow("500") << 500 << QByteArray(R"([{"id":"n1"}])") << false << -1;
    QTest::newRow("geç başlık") << 200 << QByteArray("[]") << true << -1;
    // The byte C3 opens a two-byte UTF-8 sequence and 28 cannot continue it. The whole answer is
    // refused instead of showing a name with replaced characters.
    QTest::newRow("bozuk UTF-8") << 200 << QByteArray("[{\"ad\":\"\xC3\x28\"}]") << false << -1;
    QTest::newRow("JSON değil") << 200 << QByteArray("<html>") << false << -1;
  }
  void yerArama() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    QFETCH(bool, beklet);
    QFETCH(int, adet);
    web_.yanitla(QStringLiteral("/api/osm-ara"), YolYaniti{durum, govde, beklet});
    // Only the row whose headers are held back gets the short limit of 300 ms, so it ends by the
    // deadline quickly. The other rows keep 20 seconds and cannot fail just because the machine is
    // slow.
    osm_arama::sinirlarAyarla({2000, beklet ? 300 : 20000});
    const std::optional<Json> c = bekle(osm_arama::ara(QStringLiteral("fırın & pide"), 41.5, 29.25));
    QCOMPARE(c.has_value(), adet >= 0);
    if (c) QCOMPARE(int(c->size()), adet);
    const QList<YolIstegi> l = web_.istekler(QStringLiteral("/api/osm-ara"));
    // Exactly one request in every row, the failing ones included: the search does not try again
    // by itself.
    QCOMPARE(l.size(), 1);
    // The server records only the path and query, so a dummy host is put in front to let QUrl take
    // it apart. The search text contains "&" on purpose: unencoded, it would end the "q" value
    // after "fırın ".
    const QUrl u(QStringLiteral("http://x") + l[0].yol);
    QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded),
             QStringLiteral("fırın & pide"));
    QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("lat")), QStringLiteral("41.5"));
    QCOMPARE(QUrlQuery(u).queryItemValue(QStringLiteral("lng")), QStringLiteral("29.25"));
  }

  // Nine products show the filter, eight do not; a failed load shows its
  // failure.
  void katalog_data() {
    QTest::addColumn<int>("adet");
    QTest::addColumn<bool>("suzgec");
    QTest::newRow("sekiz") << 8 << false;
    QTest::newRow("dokuz") << 9 << true;
  }
  void katalog() {
    QFETCH(int, adet);
    QFETCH(bool, suzgec);
    // The helper needs its namespace in front because, inside this class, the plain name katalog
    // means the test function.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_katalogu_gor"}, {"cevap", teslim_bolge_testi::katalog(adet)}});
    Katalog k(QStringLiteral("B1"), QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(etiketBul(&k, QStringLiteral("Ürünler yükleniyor…")));
    QTRY_VERIFY(k.urunler().has_value());
    QTRY_VERIFY(etiketBul(&k, QStringLiteral("1.250,5 TL")));
    QCOMPARE(k.suzgecAlani()->isVisible(), suzgec);
    QCOMPARE(k.satirlar().size(), adet);
    if (suzgec) {
      // Typing narrows the rows at once, without another request, so the list is compared directly
      // after setText().
      k.suzgecAlani()->setText(QStringLiteral("IRMAK"));
      QCOMPARE(k.satirlar(), QStringList{QStringLiteral("ırmak pirinci")});
      k.suzgecAlani()->setText(QStringLiteral("qqq"));
      QVERIFY(k.satirlar().isEmpty());
      QTRY_VERIFY(etiketBul(&k, QStringLiteral("Sipariş için bağlantı kurun")));
    }
    const Json arg = ortam_.cagrilar(QStringLiteral("firma_katalogu_gor"))[0]["govde"];
    QCOMPARE(arg, j(R"({"f":"B1","h":"F1"})"));
  }
  void katalogHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void katalogHatasi() {
    ortam_.okumaHatasiKur("firma_katalogu_gor", 2);
    Katalog k(QStringLiteral("B1"), QStringLiteral("F1"));
    k.show();
    // A value here means that loading has finished, not that it succeeded; the failure is told by
    // hata(). Code that looks only at the value would take a failed load for an empty catalogue,
    // which is why the "no products" text must be absent.
    QTRY_VERIFY(k.urunler().has_value());
    QVERIFY(!k.hata().isEmpty());
    QVERIFY(!etiketBul(&k, QStringLiteral("Satışta fiyatlı ürün yok.")));
    QTRY_VERIFY(etiketBul(&k, k.hata()));
  }
  // An answer that is no list is no empty catalogue: it says it could not be
  // read.
  void katalogBozukYanit_data() {
    QTest::addColumn<QByteArray>("cevap");
    // The map holds a believable product list under a key, yet it is refused like the number and
    // the text: only a list at the top level is accepted.
    QTest::newRow("harita") << QByteArray(R"({"urunler":[{"ad":"incir"}]})");
    QTest::newRow("sayi") << QByteArray("3");
    QTest::newRow("metin") << QByteArray(R"("liste")");
  }
  void katalogBozukYanit() {
    QFETCH(QByteArray, cevap);
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_katalogu_gor"}, {"cevap", j(cevap.constData())}});
    Katalog k(QStringLiteral("B1"), QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.urunler().has_value());
    QCOMPARE(k.hata(), QStringLiteral("Ürün listesi okunamadı."));
    QTRY_VERIFY(etiketBul(&k, k.hata()));
    QVERIFY(!etiketBul(&k, QStringLiteral("Satışta fiyatlı ürün yok.")));
  }

  // The strips and their buttons; a closed reminder is read again at once;
  // a closed component stops its timer.
  void hatirlatmalar() {
    // Cuts the refresh interval from 60 seconds to 50 ms so that several periodic reads happen
    // within the test; cleanup() puts it back.
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    auto *h = new IletisimHatirlatmalari(QStringLiteral("B1"));
    QVERIFY(!h->isVisibleTo(nullptr) || h->hatirlatmalar().isEmpty());
    h->show();
    QTRY_COMPARE(h->hatirlatmalar().size(), 2);
    QCOMPARE(teslim_bolge::hatirlatmaMetni(h->hatirlatmalar()[0]),
             QStringLiteral("Anadolu Gıda firmasına aradınız; 20 dakika oldu. Cevap geldi mi? (sabit hat)"));
    QCOMPARE(teslim_bolge::hatirlatmaMetni(h->hatirlatmalar()[1]),
             QStringLiteral("Moda Fırın firmasına WhatsApp'tan yazdınız; 16 dakika oldu. Cevap geldi mi?"));
    QTRY_COMPARE(h->findChildren<QPushButton *>(QStringLiteral("ara")).size(), 1);  // only with a number
    h->findChildren<QPushButton *>(QStringLiteral("ara")).first()->click();
    QTRY_COMPARE(yakalayici_.acilanlar.size(), 1);
    QCOMPARE(yakalayici_.acilanlar[0].toString(), QStringLiteral("tel:02121234567"));
    h->findChildren<QPushButton *>(QStringLiteral("cevapGeldi")).first()->click();
    QTRY_COMPARE(h->hatirlatmalar().size(), 1);
    const Json c = ortam_.cagrilar(QStringLiteral("iletisim_hatirlatma_kapat"));
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(c[0]["govde"], j(R"({"f":"B1","id":7,"durum":"cevap"})"));
    // the periodic read goes on; closing stops it
    QVERIFY(
        bekleKosul([&] { return ortam_.cagrilar(QStringLiteral("iletisim_hatirlatmalarim")).size() >= 4; }));
    // QPointer turns null when the timer is destroyed, so it has to be taken before the delete. A
    // plain pointer could not tell whether the timer is gone.
    QPointer<QTimer> saat(h->yenilemeSaati());
    delete h;
    QVERIFY(bekleKosul([&] { return saat.isNull(); }));
    // without reminders the component takes no room
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "iletisim_hatirlatmalarim"}, {"cevap", Json::array()}});
    IletisimHatirlatmalari bos(QStringLiteral("B1"));
    bos.show();
    QVERIFY(bekleYanitlar());
    // The component was shown explicitly just above, so being invisible now means it hid itself
    // after reading an empty list.
    QTRY_VERIFY(!bos.isVisible());
  }

  // With a source code only its couriers; "Hepsini seç" and back; the add
  // request's result text; a failed add keeps the choice.
  void ortakKuryeler() {
    TeslimOrtakKuryeler k(QStringLiteral("B1"), QStringLiteral("S1"));
    k.show();
    QTRY_VERIFY(k.adaylar().has_value());
    // Of the five entries in the scenario, the one from S2 and the plain text "bozuk" are dropped,
    // which leaves three. The courier without a firm line still counts as a candidate, although he
    // cannot be chosen.
    QCOMPARE(k.adaylar()->size(), 3);
    QTRY_VERIFY(etiketBul(&k, QStringLiteral("Ortak kurye")));
    k.findChild<QPushButton *>(QStringLiteral("ortakKullan"))->click();
    QVERIFY(k.acik());
    auto *hepsi = k.findChild<QPushButton *>(QStringLiteral("hepsiniSec"));
    QCOMPARE(hepsi->text(), QStringLiteral("Hepsini seç"));
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("ekle"))->isEnabled());
    hepsi->click();
    // "Hepsini seç" takes only couriers with a free line, so 5553 is left out and two chosen ones
    // already count as all. Removing one of them turns the button text back.
    QCOMPARE(k.secilenler(), (QStringList{QStringLiteral("5551"), QStringLiteral("5552")}));
    QCOMPARE(k.findChild<QPushButton *>(QStringLiteral("hepsiniSec"))->text(),
             QStringLiteral("Seçimi kaldır"));
    k.isaretle(QStringLiteral("5552"), false);
    QCOMPARE(k.findChild<QPushButton *>(QStringLiteral("hepsiniSec"))->text(), QStringLiteral("Hepsini seç"));
    k.isaretle(QStringLiteral("5553"), true);  // no firm line left
    QCOMPARE(k.secilenler(), QStringList{QStringLiteral("5551")});
    k.isaretle(QStringLiteral("5552"), true);
    k.findChild<QPushButton *>(QStringLiteral("ekle"))->click();
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("ekle"))->isEnabled());
    QTRY_COMPARE(k.sonuc(), QStringLiteral("1 kurye eklendi (Kurye Bir: 2. firma). 5552: Kurye izinli"));
    QTRY_VERIFY(!k.mesgul());
    QVERIFY(k.secilenler().isEmpty());
    QVERIFY(k.acik());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kuryeleri_ortak_kullan"))[0]["govde"],
             j(R"({"f":"B1","teller":["5551","5552"]})"));
    // One read at the start and one after the add, because adding couriers changes how many lines
    // they have left.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ortak_kurye_adaylari")).size(), size_t(2));
    // a failed request keeps the choice and shows the failure
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "kuryeleri_ortak_kullan"}, {"hata", {{"message", "ORTAK: Yetki yok"}}}});
    k.isaretle(QStringLiteral("5551"), true);
    k.findChild<QPushButton *>(QStringLiteral("ekle"))->click();
    // The message arrives as "ORTAK: Yetki yok"; the prefix is cut off before it is shown.
    QTRY_COMPARE(k.hata(), QStringLiteral("Yetki yok"));
    QTRY_VERIFY(!k.mesgul());
    QCOMPARE(k.secilenler(), QStringList{QStringLiteral("5551")});
    QVERIFY(k.sonuc().isEmpty());
    // without a source code every candidate, under its own title
    TeslimOrtakKuryeler hepsiK(QStringLiteral("B1"));
    QTRY_VERIFY(hepsiK.adaylar().has_value());
    QCOMPARE(hepsiK.adaylar()->size(), 4);
    QTRY_VERIFY(etiketBul(&hepsiK, QStringLiteral("Öbür işletmelerinizin kuryeleri")));
    // An answer of the wrong shape throws instead of being written as "nothing added", so the
    // caller cannot mistake it for a result.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, teslim_ortak_kuryeler::sonucMetni(j(R"({"eklenen":3})")));
  }

  // The scopes' first searches and their arguments.
  void aramaKapsamlari_data() {
    QTest::addColumn<QString>("kapsam");
    QTest::addColumn<Json>("arg");  // null: no call at start
    // An empty search field is sent as null, not as an empty text. The distance limit depends on
    // the scope: none for "bagli", 10 for "sistem".
    QTest::newRow("bagli") << QStringLiteral("bagli")
                           << j(R"({"f":"B1","q":null,"kapsam":"bagli","sira":"yakin","km_siniri":null})");
    QTest::newRow("sistem") << QStringLiteral("sistem")
                            << j(R"({"f":"B1","q":null,"kapsam":"sistem","sira":"yakin","km_siniri":10})");
    QTest::newRow("harita") << QStringLiteral("harita") << Json();
  }
  void aramaKapsamlari() {
    QFETCH(QString, kapsam);
    QFETCH(Json, arg);
    BolgeArama a(QStringLiteral("B1"), QStringLiteral("Bizim Büfe"), kapsam, {}, {});
    a.show();
    if (arg.is_null()) {
      QTRY_VERIFY(etiketBul(&a, QStringLiteral("Firma ya da ürün adı yazıp Ara'ya basın.")));
      QVERIFY(bekleYanitlar());
      QCOMPARE(ortam_.cagrilar(QStringLiteral("bolge_firma_ara")).size(), size_t(0));
      return;
    }
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("Yükleniyor…")));
    QTRY_VERIFY(a.sonuclar().has_value());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("bolge_firma_ara"))[0]["govde"], arg);
    QCOMPARE(a.sonuclar()->size(), 2);
    // the first card: header, badges, preview, catalogue link
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("2,5 km")));
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("★ 4,5 (12)")));
    // The firm reports 7 products and the preview names 2, so 5 are left for the "+5 ürün" part;
    // for the second firm it is 3 - 1 = 2. The price sent as the text "12.5" is written like a
    // numeric one.
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("Pilav 45 TL · Ayran 12,5 TL · +5 ürün")));
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("Un 100 TL · +2 ürün")));
    for (const char *r : {"Bağlı", "Tedarikçim", "Araç kiralama", "Kurye / şoför", "Ortak havuz"})
      QTRY_VERIFY2(etiketBul(&a, QString::fromUtf8(r)), r);
    // one catalogue at a time
    auto linkler = a.findChildren<QPushButton *>(QStringLiteral("urunleriGor"));
    QCOMPARE(linkler.size(), 2);
    QCOMPARE(linkler[0]->text(), QStringLiteral("Ürünleri gör (7)"));
    linkler[0]->click();
    QCOMPARE(a.acikKatalog(), std::optional<QString>(QStringLiteral("F1")));
    // The buttons are looked up again after each click instead of being reused from the earlier
    // list, so the test does not depend on the cards keeping the same button objects. Opening the
    // second catalogue closes the first, and a further click on the same one closes it.
    a.findChildren<QPushButton *>(QStringLiteral("urunleriGor"))[1]->click();
    QCOMPARE(a.acikKatalog(), std::optional<QString>(QStringLiteral("F2")));
    QTRY_COMPARE(a.findChildren<Katalog *>().size(), 1);
    a.findChildren<QPushButton *>(QStringLiteral("urunleriGor"))[1]->click();
    QVERIFY(!a.acikKatalog());
    // a firm not linked but with products orders in the card; a link request
    auto siparis = a.findChildren<QPushButton *>(QStringLiteral("uygulamadanSiparis"));
    // Both firms offer in-app ordering for different reasons: the first is linked, the second is
    // not but has products.
    QCOMPARE(siparis.size(), 2);
    siparis[1]->click();
    QCOMPARE(a.acikTalep(), std::optional<QString>(QStringLiteral("F2")));
    auto *yer = a.findChild<UrunTalebi *>();
    QVERIFY(yer);
    QCOMPARE(yer->firmaKodu(), QStringLiteral("F2"));
    QCOMPARE(yer->isletmeKodu(), QStringLiteral("B1"));
    a.findChild<QPushButton *>(QStringLiteral("baglantiIste"))->click();
    QTRY_COMPARE(a.basari(), QStringLiteral("Tedarik A.Ş. firmasına bağlantı isteği gönderildi."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_listesine_ekle"))[0]["govde"],
             j(R"({"f":"B1","numara":"F2"})"));
    // The second search follows the link request, so that the list can show the firm's new state.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("bolge_firma_ara")).size(), size_t(2));
  }

  // A failed first search shows its failure where the results go, with
  // "Yeniden dene", never "Yükleniyor…" or "no firm"; pressed once the
  // backend answers again, it brings the firms.
  void aramaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void aramaHatasi() {
    // Only the search fails: the centre is read beside it.
    QFETCH(bool, kopma);
    // With a cut connection only a single call whose name contains the search is affected. Without
    // that filter the cut could hit the read of the centre, and the search would succeed.
    if (kopma)
      ortam_.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", "bolge_firma_ara"}});
    else
      ortam_.okumaHatasiKur("bolge_firma_ara", 1);
    BolgeArama a(QStringLiteral("B1"), QStringLiteral("Bizim Büfe"), QStringLiteral("bagli"), {}, {});
    a.show();
    // Looked up afresh on each use, and possibly null before the status is built, so the wait
    // below tests the pointer first.
    auto durum = [&] { return a.findChild<OkumaDurumu *>(QStringLiteral("sonucDurumu")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 60000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!a.sonuclar());
    QVERIFY(!etiketBul(&a, QStringLiteral("Bağlı firma ya da sistemdeki tedarikçi yok.")));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    // The backend has to be healthy again before the button is pressed, otherwise the retry would
    // meet the same failure.
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(a.sonuclar().has_value(), 60000);
    QCOMPARE(a.sonuclar()->size(), 2);
    QTRY_VERIFY(etiketBul(&a, QStringLiteral("2,5 km")));
  }

  // An older search's answer that arrives after a newer one's is dropped;
  // the map scope asks the place search and fits both firms.
  void eskiCevap() {
    web_.yanitla(QStringLiteral("/api/osm-ara"),
                 YolYaniti{200, R"([{"id":"n1","ad":"Köşe Bakkal","tur":"bakkal",
                                                                     "telefon":"0532 999 88 77","lat":41.03,"lng":29.03}])"});
    BolgeArama a(QStringLiteral("B1"), QStringLiteral("Bizim Büfe"), QStringLiteral("harita"), {}, {});
    a.show();
    QVERIFY(bekleYanitlar());
    // Delays one call only, so it must be the first search. That is why the test waits beforehand
    // until the read of the centre is over. The "elma" answer then comes some 600 ms late, after
    // the one for "armut".
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 600}, {"adet", 1}});
    a.aramaAlani()->setText(QStringLiteral("elma"));
    a.aramaBaslat();
    a.aramaAlani()->setText(QStringLiteral("armut"));
    a.aramaBaslat();
    // Waits until both searches are sent and answered. Checking earlier would prove nothing, since
    // the late answer might still arrive and replace the newer result.
    QVERIFY(bekleKosul(
        [&] { return ortam_.cagrilar(QStringLiteral("bolge_firma_ara")).size() == 2 && bekleYanitlar(); }));
    QTRY_VERIFY(a.sonuclar().has_value());
    QCOMPARE(json::metin((*a.sonuclar())[0]["kod"]), QStringLiteral("A1"));
    QTRY_COMPARE(a.yerler().size(), 1);
    QVERIFY(a.durumSatiri().isEmpty());
    // Two searches but one place request: the search that was overtaken does not ask for places.
    QCOMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).size(), 1);
    // the centre, one firm with a position and the place: three markers
    QCOMPARE(a.harita()->isaretSayisi(), 3);
    // The second firm has no position and gets no marker, yet its code is part of the key under
    // which the map remembers its last fit.
    QTRY_COMPARE(a.harita()->temel()->sonSigdirilanAnahtar().value_or(QString()), QStringLiteral("2:1:A1A2"));
    // selecting the place shows its card with the invitation
    a.sec(QStringLiteral("osm"), a.yerler()[0]);
    QCOMPARE(a.seciliAnahtar(), std::optional<QString>(QStringLiteral("o:n1")));
    auto *davet = a.findChild<QPushButton *>(QStringLiteral("davetEt"));
    QVERIFY(davet);
    davet->click();
    QTRY_COMPARE(yakalayici_.acilanlar.size(), 1);
    // The place's number "0532 999 88 77" goes through the same rule as in numaralar(), giving
    // 905329998877. The message also has to carry the address of the registration page in encoded
    // form.
    QVERIFY(yakalayici_.acilanlar[0].toString().contains(QStringLiteral("905329998877")));
    QVERIFY(
        yakalayici_.acilanlar[0]
            .toString(QUrl::FullyEncoded)
            .contains(QString::fromLatin1(QUrl::toPercentEncoding(web_.adres() + QStringLiteral("/kayit")))));
    // one character: no call, the hint again, the places kept
    a.aramaAlani()->setText(QStringLiteral("a"));
    // Too short a text clears the firm results without a request, but leaves the places from the
    // previous search on the map.
    a.aramaBaslat();
    QVERIFY(!a.sonuclar());
    QCOMPARE(a.yerler().size(), 1);
    // the outside switch off: the places go at the next search, the status stays
    a.findChild<QCheckBox *>(QStringLiteral("disArama"))->click();
    a.aramaAlani()->setText(QStringLiteral("armut"));
    a.aramaBaslat();
    QTRY_VERIFY(a.sonuclar().has_value());
    QVERIFY(a.yerler().isEmpty());
    QCOMPARE(web_.istekler(QStringLiteral("/api/osm-ara")).size(), 1);
  }

  // A failing place search reads as unreachable.
  void yerAramasiUlasilamaz() {
    web_.yanitla(QStringLiteral("/api/osm-ara"), YolYaniti{503, "x"});
    BolgeArama a(QStringLiteral("B1"), QStringLiteral("Bizim Büfe"), QStringLiteral("harita"), {}, {});
    // Lets the reads made at construction finish before the search starts. The component is never
    // shown here; the status is read from it directly.
    QVERIFY(bekleYanitlar());
    a.aramaAlani()->setText(QStringLiteral("elma"));
    a.aramaBaslat();
    QTRY_COMPARE(a.durumSatiri(), QStringLiteral("OpenStreetMap'e şu an ulaşılamıyor."));
    QVERIFY(a.yerler().isEmpty());
  }

  // The intermediary map over the loopback tiles: a single point is centred
  // at zoom 15; a focus moves the camera once per position.
  void araciHaritasi() {
    AraciHaritasi h(300, {});
    h.resize(600, 300);
    h.show();
    h.ayarla({{QStringLiteral("Tek"), true, QStringLiteral("1"), 41.05, 29.05, QStringLiteral("kurye")}},
             std::nullopt, std::nullopt);
    // The map fits its points some time after ayarla() returns, so the camera is checked only once
    // a fit has been recorded.
    QVERIFY(bekleKosul([&] { return h.temel()->sonSigdirilanAnahtar().has_value(); }));
    HaritaDenetleyicisi *k = h.temel()->denetleyici();
    QCOMPARE(k->zoom(), 15.0);
    QCOMPARE(k->merkez(), (KonumNoktasi{41.05, 29.05}));
    QVERIFY(bekleKosul([&] { return !karolar_.istekler.isEmpty(); }));
    // the focus: applied at a rebuild, once
    const KonumNoktasi odak{41.2, 29.2};
    h.ayarla(h.noktalar(), std::nullopt, odak);
    QVERIFY(bekleKosul([&] { return k->merkez() == odak; }));
    // Stands for the user moving the map after the focus was applied. Passing the same focus again
    // must leave the camera where the user put it.
    k->tasi({41.3, 29.3}, 13);
    h.ayarla(h.noktalar(), std::nullopt, odak);
    // Lets the queued rebuild run first. Without this the camera would be compared before the
    // repeated focus had a chance to move it, and the check would always pass.
    QVERIFY(bekleSiradakiler());
    QCOMPARE(k->merkez(), (KonumNoktasi{41.3, 29.3}));
    QCOMPARE(k->zoom(), 13.0);
  }
};

// The moc output is included below because the classes with Q_OBJECT are defined in this source
// file and not in a header.
QTEST_MAIN(TstTeslimBolge)
#include "tst_teslim_bolge.moc"
