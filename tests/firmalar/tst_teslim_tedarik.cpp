// Suppliers and purchasing against the stand-in and a loopback web site of
// the tests' own: the WhatsApp number, link encoding and received
// quantities, the e-mail request (path, body, headers, every kind of
// answer), the dispatch channels with the links they open, the supplier
// cards' texts, the purchasing screen's reads and argument maps, an order's
// buttons while its call runs, cancelling on either screen, and the roads a
// user takes through both.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <ctime>
#include <memory>

#include "elle_saat.h"
#include "firmalar/teslim_satin_alma.h"
#include "firmalar/teslim_tedarik.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "veri/tedarik_eposta.h"
#include "yol_sunucusu.h"

using namespace destek;

// Receiver for QDesktopServices::setUrlHandler: links the screens open land in a list instead of a
// browser or mail program. Qt calls the handler by its name, so `ac` has to stay a slot that takes
// a QUrl.
class TedarikBaglantilari : public QObject {
  Q_OBJECT
 public:
  // Links in the order they were opened; init() empties the list, so indexes count from the start
  // of the running test or data row.
  QStringList acilanlar;
 public Q_SLOTS:
  // FullyEncoded keeps escapes such as %20 and %C5%9F in the text. With Qt's default formatting
  // some would be decoded, and the comparisons with encoded links would fail.
  void ac(const QUrl &u) { acilanlar << u.toString(QUrl::FullyEncoded); }
};

namespace {

// Four suppliers, one for each case of contact: e-mail with a draft (501) and a sent order (502),
// a platform supplier with a received and two tracked orders, one with just a web site, and one
// with an unknown channel and a phone without digits. Some numbers are written as text on purpose
// of coverage ("gonderim", "benimYildiz"), so the screens must read both forms. Changing an id
// here breaks the tests that name it.
const char *kartlarJson = R"([
  {"id": 1, "ad": "Anadolu Toptan", "kanal": "eposta", "telefon": "0532 111 22 33", "eposta": "satis@anadolu.test",
   "teslimGun": 2, "siparisler": [
     {"id": 501, "durum": "taslak", "kaynak": "oneri", "toplam": 1250, "olusturma": 1741946400000,
      "kalemler": [{"id": 9001, "ad": "Un", "miktar": 2.5, "birim": "çuval"}, {"id": 9002, "ad": "Şeker", "miktar": 10}]},
     {"id": 502, "durum": "gonderildi", "toplam": 300, "gonderim": "1741950000000",
      "kalemler": [{"id": 9003, "ad": "Yağ", "miktar": 4, "birim": "teneke"}, {"id": 9004, "ad": "Tuz", "miktar": 6, "birim": "paket"}]}]},
  {"id": 2, "ad": "Kuzey Gıda", "kanal": "sistem", "bagliFirma": "K7", "telefon": "05320000000",
   "puan": {"ort": 4.5, "sayi": 12}, "benimYildiz": "3", "teslimGun": 1, "siparisler": [
     {"id": 601, "durum": "teslim", "toplam": 90, "teslim": 1741960000000, "kalemler": []},
     {"id": 602, "durum": "gonderildi", "toplam": 40, "kaynak": "otomatik", "takip": {"asama": "kuryede", "kalanDk": 12},
      "epostaGonderim": 1741950000000, "kalemler": []},
     {"id": 603, "durum": "gonderildi", "toplam": 40, "takip": {"asama": "hazirlaniyor", "kalanDk": 30}, "kalemler": []}]},
  {"id": 3, "ad": "Site Market", "kanal": "site", "site": "sitemarket.test", "teslimGun": 3, "siparisler": [
     {"id": 701, "durum": "taslak", "toplam": 10, "kalemler": []}]},
  {"id": 4, "ad": "Tuhaf", "kanal": "faks", "telefon": "yok", "teslimGun": 5, "siparisler": []}
])";

// Builds the backend's user and the answer for each call. The answers are fixed: a write does not
// change what a later read returns. After a save the reload therefore brings the same orders and
// settings back, and the tests rely on it, as when the mode returns to "tam".
Json tedarikSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "satin_alma_gonder": {"cevap": {"kanal": "eposta", "metin": "Un 2,5 çuval & Şeker", "telefon": "0532 999 88 77"}},
      "satin_alma_kabul": {"bos": true},
      "satin_alma_iptal": {"bos": true},
      "satin_alma_olustur": {"bos": true},
      "tedarikci_degerlendir": {"bos": true},
      "tedarikci_site_kaydet": {"bos": true},
      "tedarikci_kaydet": {"bos": true},
      "stok_tedarikci_ata": {"bos": true},
      "tedarik_ayari_kaydet": {"bos": true},
      "tedarikciler": {"cevap": [
        {"id": 1, "ad": "Anadolu Toptan", "telefon": "0532 111 22 33", "teslimGun": 2, "kalemSayisi": 4, "siparisSayisi": 2},
        {"id": 2, "ad": "Kuzey Gıda", "bagliFirma": "4412", "bagliAd": "Kuzey Gıda A.Ş.", "teslimGun": 1,
         "enAzTutar": 500, "kalemSayisi": 1, "siparisSayisi": 3}]},
      "stok_siparis_onerileri": {"cevap": [
        {"cari": 1, "cariAd": "Anadolu Toptan", "tahmini": "1250", "kalemler": [
          {"stokId": 11, "ad": "Un", "mevcut": 1, "birim": "çuval", "gunluk": 0.5, "miktar": 2.5, "fiyat": 400}]},
        {"tahmini": 0, "kalemler": [{"stokId": 12, "ad": "Peçete", "mevcut": 0, "birim": "koli", "gunluk": 0, "miktar": 3}]}]},
      "satin_almalarim": {"cevap": [
        {"id": 801, "cariAd": "Anadolu Toptan", "durum": "taslak", "kaynak": "oneri", "toplam": 1000,
         "olusturma": 1741946400000, "kalemler": [{"id": 1, "ad": "Un", "miktar": 2.5, "birim": "çuval", "fiyat": 400}]},
        {"id": 802, "cariAd": "Kuzey Gıda", "durum": "gonderildi", "platform": true, "tedarikciDurumu": "pakette",
         "toplam": 300, "kalemler": [{"id": 2, "ad": "Yağ", "miktar": 4}, {"id": 3, "ad": "Tuz", "miktar": 6, "gelen": 6}]},
        {"id": 803, "cariAd": "Eski", "durum": "iptal", "toplam": 5, "kalemler": []}]},
      "tedarik_ayarim": {"cevap": {"kip": "tam", "siparisTavani": 2500, "gunlukTavan": "5000.5"}},
      "stok_ara": {"cevap": {"kalemler": [{"id": 21, "ad": "Un", "barkod": "869"}, {"id": 22, "ad": "Unlu mamul", "barkod": ""}]}}
    }
  })");
  // The cards are kept in their own literal and joined here, because the scenario wraps each reply
  // in an object under "cevap".
  s["rpc"]["tedarikci_kartlari"] = Json{{"cevap", j(kartlarJson)}};
  return s;
}

// isHidden() asks about the label's own flag, so labels count on a screen that was never shown,
// where isVisible() would be false. A label inside a hidden box still counts, since its own flag
// is not set.
QStringList etiketler(QWidget *k) {
  QStringList l;
  for (auto *e : k->findChildren<QLabel *>())
    if (!e->isHidden()) l << e->text();
  return l;
}
// Looks for the text within a single label; a sentence spread over two labels is not found, so the
// expected pieces must follow the way the screen splits its lines.
bool yaziVar(QWidget *k, const QString &m) {
  for (const QString &s : etiketler(k))
    if (s.contains(m)) return true;
  return false;
}
// Finds the card by its dynamic property "tedarikci", compared as text, so the numeric id 1
// matches "1". Gives nullptr when no card has the id, for example before the first read has
// arrived.
QWidget *tedarikciKarti(Tedarikciler &t, const char *id) {
  for (auto *w : t.findChildren<QWidget *>())
    if (w->property("tedarikci").toString() == QLatin1String(id)) return w;
  return nullptr;
}
// A null card gives an empty list, the same as a card without such a button. Callers that take
// element [0] therefore need both the card and the button to be there.
QList<QPushButton *> dugmeler(QWidget *k, const char *ad) {
  return k ? k->findChildren<QPushButton *>(QString::fromLatin1(ad)) : QList<QPushButton *>();
}

}  // namespace

// One signed-in environment, one web site, one link recorder and one hand-driven clock serve every
// test here. init() resets them before each test function and data row, so counts of calls and
// links start from zero; a test that sets an answer or a delay must not count on it in the next.
class TstTeslimTedarik : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Answers the e-mail route and records its requests; the code under test learns its address from
  // the environment variable set in initTestCase().
  YolSunucusu web;
  TedarikBaglantilari baglantilar;
  // Time moves only when a test calls ilerlet(), so the cards' reload after 60000 ms happens at a
  // known step and not in the middle of a check.
  ElleSaat saat;

  Json cagri(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  // Body of the i-th recorded call of `ad`, counted from 0. The call must already have been made,
  // so tests wait for its visible result first, and a second call needs i = 1.
  Json govde(const char *ad, size_t i = 0) { return cagri(ad)[i]["govde"]; }
  // Sets the answer of the e-mail route until it is set again. With `beklet` the request is held
  // open without an answer, which is what the timeout row needs.
  void eposta(int durum, QByteArray beden = {}, bool beklet = false) {
    web.yanitla(QStringLiteral("/api/tedarik-eposta"), YolYaniti{durum, std::move(beden), beklet});
  }

 private Q_SLOTS:
  void initTestCase() {
    // Order times are shown in local time, so the zone is fixed here; tzset() makes the C library
    // take up the new TZ value.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    ortam.kur(tedarikSenaryosu(), QStringLiteral("sahip@t.test"));
    qputenv("VELNORA_WEB_ADRESI", web.adres().toUtf8());
    // The handlers are registered for these three schemes alone. A link with another scheme would
    // not reach the recorder, so a new kind of link needs its scheme here and in
    // cleanupTestCase().
    for (const char *sema : {"http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(sema), &baglantilar, "ac");
    Tedarikciler::saatAyarla(&saat);
  }
  // QtTest runs this before every data row too, not just once for a function, so rows do not see
  // each other's calls, links or clipboard.
  void init() {
    saat.sifirla();
    ortam.hazirla();
    web.temizle();
    baglantilar.acilanlar.clear();
    QApplication::clipboard()->clear();
  }
  // Runs after a failed test as well. The timeout is a setting shared by all requests and
  // epostaIstegi lowers it to 300 ms for one row, so it is put back here and not at the end of
  // that test, which a failing check would skip.
  void cleanup() {
    tedarik_eposta::zamanAsimiAyarla(30000);
    ortam.bitir();
  }
  // The clock and the link handlers are held outside this object but point to its members, so they
  // are detached before the object goes.
  void cleanupTestCase() {
    Tedarikciler::saatAyarla(nullptr);
    for (const char *sema : {"http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(sema));
  }

  // ------------------------------------------------------------ helpers

  void waNo_data() {
    // `tel` holds JSON text and not the bare number: that way one column can carry a string, a
    // number and null.
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("no");
    // Non-digits are dropped first, giving 05321234567; the leading 0 then becomes 90, so the
    // result is 905321234567.
    QTest::newRow("sifirli") << R"("0532 123 45 67")"
                             << "905321234567";
    QTest::newRow("ulke kodlu") << R"("+90 (532) 123-45-67")"
                                << "905321234567";
    // Ten digits without a leading 0 stay as they are: no country code is added, unlike in the
    // first row.
    QTest::newRow("on haneli") << R"("5321234567")"
                               << "5321234567";
    QTest::newRow("harf") << R"("abc")"
                          << "";
    QTest::newRow("yok") << "null"
                         << "";
    QTest::newRow("sayi") << "5321234567"
                          << "5321234567";
  }
  void waNo() {
    QFETCH(QString, tel);
    QFETCH(QString, no);
    QCOMPARE(teslim_tedarik::waNo(j(tel.toUtf8())), no);
  }

  void kodlama() {
    QCOMPARE(teslim_tedarik::kodla(QStringLiteral("Un 2,5 & çay=1 !*'()~-_.?/#")),
             QStringLiteral("Un%202%2C5%20%26%20%C3%A7ay%3D1%20!*'()~-_.%3F%2F%23"));
    QCOMPARE(teslim_tedarik::kendiEpostaLinki(QStringLiteral("a@b.test"), QStringLiteral("Kafe"),
                                              QStringLiteral("x y")),
             QStringLiteral("mailto:a@b.test?subject=Kafe%20sipari%C5%9F&body=x%20y"));
    QCOMPARE(teslim_tedarik::siteLinki(QStringLiteral("site.test")), QStringLiteral("https://site.test"));
    QCOMPARE(teslim_tedarik::siteLinki(QStringLiteral("http://site.test")),
             QStringLiteral("http://site.test"));
  }

  // Received quantities in both screens: the cards trim and leave blanks
  // out, the purchasing list sends blanks as 0.
  void gelenMiktarlar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("liste");
    // An empty field is left out by both screens; they part ways at the next row, where the field
    // holds nothing but spaces.
    QTest::newRow("bos") << ""
                         << "[]"
                         << "[]";
    QTest::newRow("bosluk") << "   "
                            << "[]"
                            << R"([{"kalemId":9,"gelen":0}])";
    QTest::newRow("virgul") << " 2,5 "
                            << R"([{"kalemId":9,"gelen":2.5}])"
                            << R"([{"kalemId":9,"gelen":2.5}])";
    // Text that is no number is not left out but sent as 0, on both screens.
    QTest::newRow("harf") << "iki"
                          << R"([{"kalemId":9,"gelen":0}])"
                          << R"([{"kalemId":9,"gelen":0}])";
    QTest::newRow("tam") << "3"
                         << R"([{"kalemId":9,"gelen":3}])"
                         << R"([{"kalemId":9,"gelen":3}])";
  }
  void gelenMiktarlar() {
    QFETCH(QString, metin);
    QFETCH(QString, kart);
    QFETCH(QString, liste);
    const Json siparis = j(R"({"id":5,"kalemler":[{"id":9,"ad":"Un","miktar":2}]})");
    // SatinAlma gets the typed texts as a map keyed by the item id in text form, so the numeric id
    // 9 in the order is found under "9". Tedarikciler reads its own input fields instead.
    QHash<QString, QString> m{{QStringLiteral("9"), metin}};
    QCOMPARE(SatinAlma::gelenler(siparis, m), j(liste.toUtf8()));
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    // Item 9 is on none of the loaded cards, yet gelenAlani() gives a field for it: the fields are
    // kept by item id, independent of the cards.
    t.gelenAlani(Json(9))->setText(metin);
    QCOMPARE(t.gelenler(siparis), j(kart.toUtf8()));
    // Building `t` starts a read of the cards. It is waited for here so that its answer does not
    // fall into the next row.
    QVERIFY(bekleYanitlar());
  }

  void ayarArgumanlari_data() {
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("virgul")
        << QStringList{"oneri", "1500,5", "3000", "2"}
        << R"({"kip":"oneri","siparis_tavani":1500.5,"gunluk_tavan":3000,"onayli_ilk":2})";
    // A dot as thousands separator is not understood: 1.250,5 gives 0, not 1250.5. The last field
    // is a count, so 2,5 is no valid value there and gives 0 as well.
    QTest::newRow("yazi ve kesir") << QStringList{"", "abc", "1.250,5", "2,5"}
                                   << R"({"kip":"","siparis_tavani":0,"gunluk_tavan":0,"onayli_ilk":0})";
    // The count is read as a whole or not at all: 3a gives 0, not 3.
    QTest::newRow("harfli adet") << QStringList{"tam", "0", "", "3a"}
                                 << R"({"kip":"tam","siparis_tavani":0,"gunluk_tavan":0,"onayli_ilk":0})";
  }
  void ayarArgumanlari() {
    QFETCH(QStringList, alanlar);
    QFETCH(QString, beklenen);
    QCOMPARE(SatinAlma::ayarArgumanlari(alanlar[0], alanlar[1], alanlar[2], alanlar[3]),
             j(beklenen.toUtf8()));
  }

  void tedarikciArgumanlari_data() {
    QTest::addColumn<QStringList>("alanlar");  // ad, telefon, eposta, teslimGun, enAzTutar, bagliFirma
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("beklenen");
    // The name is sent with its spaces, while a linked firm made of spaces counts as none and goes
    // as null. An empty minimum amount is null too, but an empty phone or e-mail stays an empty
    // string.
    QTest::newRow("yeni") << QStringList{" Un A.Ş. ", "0532", "", "1", "", "   "} << "null"
                          << R"({"id":null,"ad":" Un A.Ş. ","telefon":"0532","eposta":"","teslim_gun":1,
                                 "en_az_tutar":null,"bagli_firma":null})";
    QTest::newRow("duzenle") << QStringList{"Un", "", "a@b.test", "2,5", "250,5", " 4412 "} << "7"
                             << R"({"id":7,"ad":"Un","telefon":"","eposta":"a@b.test","teslim_gun":0,
                                    "en_az_tutar":250.5,"bagli_firma":"4412"})";
    // Empty and unreadable are told apart for the minimum amount: an empty field gives null,
    // whereas 1.250,5 cannot be read and gives 0. The delivery days "x" give 0 as well.
    QTest::newRow("binlik") << QStringList{"Un", "", "", "x", "1.250,5", ""} << "8"
                            << R"({"id":8,"ad":"Un","telefon":"","eposta":"","teslim_gun":0,
                                   "en_az_tutar":0,"bagli_firma":null})";
  }
  void tedarikciArgumanlari() {
    QFETCH(QStringList, alanlar);
    QFETCH(QString, id);
    QFETCH(QString, beklenen);
    QHash<QString, QString> h;
    // Pairs the row's texts with formAlanlari by position, so the rows must list their values in
    // the order of that list; reordering the list without the rows would put values under the
    // wrong names.
    for (int i = 0; i < SatinAlma::formAlanlari.size(); ++i) h.insert(SatinAlma::formAlanlari[i], alanlar[i]);
    QCOMPARE(SatinAlma::tedarikciArgumanlari(h, j(id.toUtf8())), j(beklenen.toUtf8()));
  }

  // ------------------------------------------------------------ the e-mail request

  void epostaIstegi_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beden");
    QTest::addColumn<bool>("beklet");
    QTest::addColumn<bool>("tamam");
    QTest::addColumn<QString>("hata");
    QTest::newRow("200") << 200 << QByteArray(R"({"tamam":true})") << false << true << "";
    // An empty body with a 2xx status is a success: the status decides, and the body is not needed
    // for it.
    QTest::newRow("204") << 204 << QByteArray() << false << true << "";
    QTest::newRow("400 hata") << 400 << QByteArray(R"({"hata":"Tedarikçinin adresi geçersiz."})") << false
                              << false << "Tedarikçinin adresi geçersiz.";
    // Valid JSON but without "hata", so the general message is used. The status here is 422, which
    // shows that the handling is not tied to 400.
    QTest::newRow("400 hatasiz") << 422 << QByteArray(R"({"x":1})") << false << false
                                 << "E-posta gönderilemedi.";
    QTest::newRow("500 html") << 500 << QByteArray("<html><body>Hata</body></html>") << false << false
                              << "E-posta gönderilemedi.";
    // The bytes ff and fe never occur in UTF-8, so the body cannot be read as JSON; the general
    // message must appear and not a damaged text.
    QTest::newRow("bozuk utf8") << 400 << QByteArray("{\"hata\":\"\xff\xfe\"}") << false << false
                                << "E-posta gönderilemedi.";
    QTest::newRow("zaman asimi") << 200 << QByteArray() << true << false << "E-posta gönderilemedi.";
  }
  void epostaIstegi() {
    QFETCH(int, durum);
    QFETCH(QByteArray, beden);
    QFETCH(bool, beklet);
    QFETCH(bool, tamam);
    QFETCH(QString, hata);
    eposta(durum, beden, beklet);
    // The held request would otherwise last the usual 30000 ms; cleanup() puts that value back.
    if (beklet) tedarik_eposta::zamanAsimiAyarla(300);
    // The order id is passed as JSON, so its type is kept: 501 arrives in the body as a number,
    // and epostaOturumsuz sends a string id the same way.
    const auto sonuc = bekle(tedarik_eposta::gonder(QStringLiteral("B1"), Json(501)));
    QCOMPARE(sonuc.tamam, tamam);
    QCOMPARE(sonuc.hata, hata);
    const auto istekler = web.istekler(QStringLiteral("/api/tedarik-eposta"));
    QCOMPARE(istekler.size(), 1);
    const YolIstegi &i = istekler[0];
    QCOMPARE(i.yontem, QByteArray("POST"));
    QCOMPARE(j(i.govde), j(R"({"firma":"B1","siparis":501})"));
    // The token is read from the session after the call and compared with the header the site
    // received, so the test fails if the request went out with anything but the user's own access
    // token.
    const auto jeton = bekle(Oturum::tazeJetonlar());
    QVERIFY(jeton.has_value());
    QCOMPARE(i.basliklar.value("authorization"), "Bearer " + jeton->erisim.toUtf8());
    QVERIFY(i.basliklar.value("content-type").startsWith("application/json"));
    QVERIFY(i.basliklar.value("content-type").contains("charset=utf-8"));
    QVERIFY(!i.basliklar.contains("x-cihaz"));
  }

  // Signed out, the request is still sent, with an empty token; whether to accept it is left to
  // the server, and here its 204 counts as success.
  void epostaOturumsuz() {
    ortam.cikis();
    eposta(204);
    QVERIFY(bekle(tedarik_eposta::gonder(QStringLiteral("B1"), Json("s-1"))).tamam);
    // "Bearer " and nothing after it (the server reads header values trimmed)
    QCOMPARE(web.istekler(QStringLiteral("/api/tedarik-eposta"))[0].basliklar.value("authorization"),
             QByteArray("Bearer"));
  }

  // ------------------------------------------------------------ dispatch channels

  void kanalSecimi_data() {
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("kendi");
    QTest::addColumn<int>("epostaDurumu");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("pano");
    QTest::addColumn<QString>("bilgi");
    // A supplier with both an e-mail address and a phone, so the rows that use it also show that
    // e-mail comes before WhatsApp.
    const QString eposta = R"({"ad":"Anadolu","eposta":"s@a.test","telefon":"0532 111 22 33"})";
    const QString kendiLink = "mailto:s@a.test?subject=Kafe%20sipari%C5%9F&body=Un%20%26%20%C5%9Feker";
    // With the "platform" channel in the reply nothing else is done: no mail request and no link,
    // although the supplier has an address.
    QTest::newRow("platform") << eposta << R"({"kanal":"platform","metin":"Un"})" << false << 0 << ""
                              << ""
                              << "Anadolu siparişi aldı; onaylayınca yolunu buradan izleyebilirsiniz.";
    QTest::newRow("kendi e-postam") << eposta << R"({"metin":"Un & şeker"})" << true << 0 << kendiLink << ""
                                    << "Kendi e-posta programınızda sipariş hazırlandı; gönderin.";
    QTest::newRow("e-posta kabul")
        << eposta << R"({"metin":"Un & şeker"})" << false << 204 << ""
        << ""
        << "E-posta s@a.test adresine gönderildi; yanıtlar sizin e-postanıza gelir.";
    // A refused mail does not end the dispatch: the same mailto link opens as in the "kendi
    // e-postam" row, and the message is the same too.
    QTest::newRow("e-posta red") << eposta << R"({"metin":"Un & şeker"})" << false << 403 << kendiLink << ""
                                 << "Kendi e-posta programınızda sipariş hazırlandı; gönderin.";
    // No e-mail address, so the phone is next: 0532 111 22 33 turns into 905321112233 and the
    // order text becomes the encoded `text` parameter.
    QTest::newRow("whatsapp") << R"({"ad":"A","telefon":"0532 111 22 33"})"
                              << R"({"metin":"Un & şeker"})" << false << 0
                              << "https://wa.me/905321112233?text=Un%20%26%20%C5%9Feker"
                              << ""
                              << "WhatsApp açıldı; mesajı gönderin.";
    // "yok" has no digits, so waNo gives an empty number and WhatsApp is passed over in favour of
    // the site. A site link cannot carry the order, so the list goes to the clipboard.
    QTest::newRow("site") << R"({"ad":"A","telefon":"yok","site":"market.test"})"
                          << R"({"metin":"liste"})" << false << 0 << "https://market.test"
                          << "liste"
                          << "Tedarikçinin sitesi açıldı; sipariş listesi panoya kopyalandı.";
    // The reply is a string and not an object, so it has no "metin" and the copied list is empty;
    // the earlier clipboard content is still replaced.
    QTest::newRow("hicbiri") << R"({"ad":"A"})"
                             << R"("metin degil")" << false << 0 << ""
                             << ""
                             << "Sipariş listesi panoya kopyalandı.";
  }
  void kanalSecimi() {
    QFETCH(QString, kart);
    QFETCH(QString, cevap);
    QFETCH(bool, kendi);
    QFETCH(int, epostaDurumu);
    QFETCH(QString, link);
    QFETCH(QString, pano);
    QFETCH(QString, bilgi);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "satin_alma_gonder"}, {"cevap", j(cevap.toUtf8())}});
    // 0 in epostaDurumu means that no mail request is expected; the route is then left without an
    // answer and the request count below must be 0.
    if (epostaDurumu) eposta(epostaDurumu, QByteArrayLiteral(R"({"hata":"Gönderim kapalı"})"));
    // A known text on the clipboard tells "nothing copied" from "an empty list copied", which
    // would look the same with an empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("önceki"));
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    // The first read must be over before the order is sent. The count of two reads at the end is
    // then this one plus the reload after the dispatch.
    QTRY_VERIFY(t.kartlar().has_value());
    bekle(t.gonder(j(kart.toUtf8()), j(R"({"id":501})"), kendi));
    QCOMPARE(govde("satin_alma_gonder"), j(R"({"f":"B1","id":501})"));
    QCOMPARE(web.istekler(QStringLiteral("/api/tedarik-eposta")).size(), epostaDurumu ? 1 : 0);
    QTRY_COMPARE(baglantilar.acilanlar, link.isEmpty() ? QStringList() : QStringList{link});
    if (!pano.isEmpty() || bilgi.contains(QStringLiteral("panoya")))
      QCOMPARE(QApplication::clipboard()->text(), pano);
    else
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("önceki"));
    // only the green line stays (a refused mail's red line goes with the reload)
    QCOMPARE(t.sonBilgi(), bilgi);
    QCOMPARE(t.sonHata(), QString());
    QCOMPARE(cagri("tedarikci_kartlari").size(), size_t(2));
  }

  // "E-postayı gönder": no fallback on a refusal.
  void yalnizEposta() {
    // The button sends the mail and nothing else. A refusal shows the server's own text, opens no
    // mail program and does not reload the cards (still one read); the later success does reload
    // them, giving two.
    eposta(400, QByteArrayLiteral(R"({"hata":"Kota doldu"})"));
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    QTRY_VERIFY(t.kartlar().has_value());
    dugmeler(tedarikciKarti(t, "1"), "epostayiGonder")[0]->click();
    QTRY_COMPARE(t.sonHata(), QStringLiteral("Kota doldu"));
    QVERIFY(baglantilar.acilanlar.isEmpty());
    QCOMPARE(cagri("tedarikci_kartlari").size(), size_t(1));
    eposta(200);
    dugmeler(tedarikciKarti(t, "1"), "epostayiGonder")[0]->click();
    QTRY_COMPARE(t.sonBilgi(), QStringLiteral("E-posta gönderildi."));
    QTRY_COMPARE(cagri("tedarikci_kartlari").size(), size_t(2));
  }

  // ------------------------------------------------------------ cards

  void kartlar() {
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    // The loading line is there as soon as the constructor returns, before any answer can have
    // arrived.
    QVERIFY(t.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QTRY_COMPARE(t.kartlar()->size(), size_t(4));
    QCOMPARE(govde("tedarikci_kartlari"), j(R"({"f":"B1"})"));
    QWidget *eposta = tedarikciKarti(t, "1");
    QWidget *sistem = tedarikciKarti(t, "2");
    QWidget *site = tedarikciKarti(t, "3");
    QWidget *tuhaf = tedarikciKarti(t, "4");
    QCOMPARE(tuhaf->findChild<QLabel *>(QStringLiteral("kanal"))->text(),
             QStringLiteral("İletişim bilgisi yok"));
    QVERIFY(yaziVar(tuhaf, QStringLiteral("Son 30 günde sipariş yok.")));
    // stars only for the platform supplier with a received order; average always
    QCOMPARE(sistem->findChild<QLabel *>(QStringLiteral("ortalama"))->text(), QStringLiteral("★ 4,5 (12)  "));
    QVERIFY(dugmeler(sistem, "yildiz5").size() == 1);
    // The e-mail supplier has no stars because it is not on the platform; its orders are a draft
    // and a sent one, so none is received either.
    QVERIFY(dugmeler(eposta, "yildiz1").isEmpty());
    QVERIFY(!sistem->findChild<QWidget *>(QStringLiteral("puan"))->toolTip().isEmpty());
    // the invitation: not for a platform supplier, not for a site-only one
    QCOMPARE(dugmeler(eposta, "davet").size(), 1);
    QVERIFY(dugmeler(sistem, "davet").isEmpty());
    QVERIFY(dugmeler(site, "davet").isEmpty());
    QVERIFY(dugmeler(site, "whatsapp").isEmpty() && dugmeler(site, "eposta").isEmpty());
    QVERIFY(yaziVar(site, QStringLiteral("Gönder'e basınca site açılır")));
    // the orders' buttons by state and channel
    QCOMPARE(dugmeler(eposta, "kendiEpostam").size(), 1);
    QCOMPARE(dugmeler(eposta, "epostayiGonder").size(), 1);
    QVERIFY(dugmeler(sistem, "epostayiGonder").isEmpty());
    QVERIFY(dugmeler(site, "kendiEpostam").isEmpty());
    // Both the draft 501 and the sent order 502 can be cancelled, hence two buttons on one card.
    QCOMPARE(dugmeler(eposta, "siparisIptal").size(), 2);
    // Şeker has no unit in the data, so "adet" is filled in: 10 becomes "10 adet", while Un keeps
    // its own "çuval".
    QVERIFY(yaziVar(eposta, QStringLiteral("Un 2,5 çuval · Şeker 10 adet")));
    QVERIFY(yaziVar(eposta, QStringLiteral("2 kalem · ")));
    // tracking: minutes only while on its way
    QStringList takip;
    for (auto *l : sistem->findChildren<QLabel *>(QStringLiteral("takip"))) takip << l->text();
    // Order 602 is "kuryede" and shows its 12 minutes; 603 is still "hazirlaniyor", so its 30
    // minutes are held back.
    QCOMPARE(takip, QStringList({"Kuryede, yola çıkmak üzere · ~12 dk", "Tedarikçi hazırlıyor"}));
    // One label of each sort over three orders: 602 is the order with "otomatik" as its source and
    // with an e-mail time, and 601 is the one with a delivery time.
    QCOMPARE(sistem->findChildren<QLabel *>(QStringLiteral("otomatik")).size(), 1);
    QCOMPARE(sistem->findChildren<QLabel *>(QStringLiteral("epostaZamani")).size(), 1);
    QCOMPARE(sistem->findChildren<QLabel *>(QStringLiteral("zaman")).size(), 1);
    // contacts and the invitation's link
    dugmeler(eposta, "davet")[0]->click();
    QCOMPARE(baglantilar.acilanlar.size(), 1);
    QVERIFY(baglantilar.acilanlar[0].startsWith(
        QStringLiteral("https://wa.me/905321112233?text=Merhaba%2C%20Kafe%20olarak")));
    // The invitation ends with the sign-up address of the configured web site, encoded like the
    // rest of the text, so an & or / in it cannot cut the message short.
    QVERIFY(baglantilar.acilanlar[0].endsWith(teslim_tedarik::kodla(web.adres() + QStringLiteral("/kayit"))));
    dugmeler(site, "sitesi")[0]->click();
    QCOMPARE(baglantilar.acilanlar.value(1), QStringLiteral("https://sitemarket.test"));
    // the minute's reload
    saat.ilerlet(60000);
    QTRY_COMPARE(cagri("tedarikci_kartlari").size(), size_t(2));
  }

  // A failed first read of the cards shows its failure with "Yeniden dene",
  // never "Yükleniyor…"; pressed once the backend answers again, it brings
  // the cards.
  void kartOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void kartOkumaHatasi() {
    // Sets up the failing read described by the current row of okumaHatasiSatirlari(); sifirla()
    // below lifts it before the retry button is pressed.
    ortam.okumaHatasiKur("tedarikci_kartlari", 1);
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    t.show();
    // The status widget is looked up afresh on each use instead of keeping a pointer, so the check
    // does not depend on the same widget surviving a redraw.
    auto durum = [&] { return t.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    // A failed read leaves kartlar() without a value, which differs from an empty list: "not read"
    // and "no suppliers" must not look alike.
    QVERIFY(!t.kartlar());
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY(t.kartlar().has_value());
    QCOMPARE(t.kartlar()->size(), size_t(4));
    QVERIFY(tedarikciKarti(t, "1"));
  }

  // One acceptance panel and one site editor; typed values survive reloads.
  void panellerVeSite() {
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    QTRY_VERIFY(t.kartlar().has_value());
    // The first acceptance button on card 1 belongs to the sent order 502; the draft 501 has
    // nothing to receive yet.
    dugmeler(tedarikciKarti(t, "1"), "malKabul")[0]->click();
    QCOMPARE(t.acikKabul(), std::optional<QString>(QStringLiteral("502")));
    t.gelenAlani(Json(9003))->setText(QStringLiteral("3,5"));
    // The ordered amount, 6, appears as placeholder and not as text, so a line nobody typed in
    // stays empty and is left out of the record.
    QCOMPARE(t.gelenAlani(Json(9004))->placeholderText(), QStringLiteral("6"));
    // Triggers the timed reload while the panel is open and a value is typed; the panel and the
    // 3,5 must both still be there after the new cards are drawn.
    saat.ilerlet(60000);
    QTRY_COMPARE(cagri("tedarikci_kartlari").size(), size_t(2));
    QVERIFY(bekleYanitlar());
    QCOMPARE(t.gelenAlani(Json(9003))->text(), QStringLiteral("3,5"));
    QVERIFY(t.findChild<QWidget *>(QStringLiteral("kabulPaneli")));
    // Opening the panel of order 602 closes the one of 502, even though the two orders sit on
    // different cards.
    dugmeler(tedarikciKarti(t, "2"), "malKabul")[0]->click();
    QCOMPARE(t.acikKabul(), std::optional<QString>(QStringLiteral("602")));
    QCOMPARE(t.findChildren<QWidget *>(QStringLiteral("kabulPaneli")).size(), 1);
    // the site editor
    dugmeler(tedarikciKarti(t, "3"), "siteAdresi")[0]->click();
    QCOMPARE(t.siteAlani()->text(), QStringLiteral("sitemarket.test"));
    // The editor moves from card 3 to card 1. A single field serves whichever supplier is open, so
    // the save below must go out with id 1 and not 3.
    dugmeler(tedarikciKarti(t, "1"), "siteAdresi")[0]->click();
    QCOMPARE(t.acikSite(), std::optional<QString>(QStringLiteral("1")));
    QCOMPARE(t.findChildren<QLineEdit *>(QStringLiteral("siteAlani")).size(), 1);
    t.siteAlani()->setText(QStringLiteral("anadolu.test"));
    t.findChild<QPushButton *>(QStringLiteral("siteKaydet"))->click();
    QTRY_COMPARE(t.sonBilgi(), QStringLiteral("Site adresi kaydedildi."));
    QCOMPARE(govde("tedarikci_site_kaydet"), j(R"({"f":"B1","id":1,"site":"anadolu.test"})"));
    QTRY_VERIFY(!t.acikSite().has_value());
  }

  // A second tap while an order's call runs sends nothing more.
  void ikinciDokunus() {
    // One delayed answer of 800 ms keeps the call open long enough to check the busy state and try
    // a second dispatch before it ends.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":800,"adet":1,"icerir":"satin_alma_gonder"})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"satin_alma_gonder","cevap":{"kanal":"platform"}})"));
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    QTRY_VERIFY(t.kartlar().has_value());
    QPushButton *g = dugmeler(tedarikciKarti(t, "1"), "siparisGonder")[0];
    g->click();
    QVERIFY(t.mesgul(Json(501)));
    // The button is looked up again after the click, because the screen may have been redrawn with
    // the new state and `g` need not be the one shown.
    QPushButton *g2 = dugmeler(tedarikciKarti(t, "1"), "siparisGonder")[0];
    QVERIFY(!g2->isEnabled());
    QVERIFY(!dugmeler(tedarikciKarti(t, "1"), "kendiEpostam")[0]->isEnabled());
    // Busy is kept per order: this button belongs to 502 and stays usable while 501 is being sent.
    QVERIFY(dugmeler(tedarikciKarti(t, "1"), "malKabul")[0]->isEnabled());
    g2->click();
    // Calls gonder() directly, past the disabled button. The guard must therefore sit in gonder()
    // too; the single recorded call below proves it.
    bekle(t.gonder(t.kartlar()->at(0), j(R"({"id":501})"), false));
    QTRY_VERIFY(!t.mesgul(Json(501)));
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagri("satin_alma_gonder").size(), size_t(1));
    QVERIFY(dugmeler(tedarikciKarti(t, "1"), "siparisGonder")[0]->isEnabled());

    // The first delay was set for one call and has been used up, so the purchasing screen needs a
    // new one.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":800,"adet":1,"icerir":"satin_alma_gonder"})"));
    SatinAlma s(QStringLiteral("B1"));
    QTRY_VERIFY(s.ayar().has_value());
    QPushButton *sg = s.findChild<QPushButton *>(QStringLiteral("siparisGonder"));
    sg->click();
    QVERIFY(s.mesgul(Json(801)));
    QVERIFY(!s.findChild<QPushButton *>(QStringLiteral("siparisGonder"))->isEnabled());
    bekle(s.gonder(s.siparisler()[0]));
    QTRY_VERIFY(!s.mesgul(Json(801)));
    QVERIFY(bekleYanitlar());
    // Two calls in total, one from each screen; neither the second tap nor the direct calls added
    // any.
    QCOMPARE(cagri("satin_alma_gonder").size(), size_t(2));
  }

  // "İptal" on either order screen: asked for again while its call runs it
  // sends nothing more; then its message, the screen read again and the
  // order's buttons free.
  void iptal_data() {
    QTest::addColumn<bool>("satinAlma");
    QTest::addColumn<int>("siparis");
    QTest::addColumn<QString>("okuma");
    QTest::newRow("tedarikciler") << false << 501 << QStringLiteral("tedarikci_kartlari");
    QTest::newRow("satin alma") << true << 801 << QStringLiteral("satin_almalarim");
  }
  void iptal() {
    QFETCH(bool, satinAlma);
    QFETCH(int, siparis);
    QFETCH(QString, okuma);
    ortam.arka().aksaklik(j(R"({"gecikme_ms":800,"adet":1,"icerir":"satin_alma_iptal"})"));
    // The shared base class offers mesgul(), iptal() and the messages, so one test body covers
    // both screens.
    std::unique_ptr<teslim_tedarik::SiparisEkrani> e;
    if (satinAlma)
      e = std::make_unique<SatinAlma>(QStringLiteral("B1"));
    else
      e = std::make_unique<Tedarikciler>(QStringLiteral("B1"), QStringLiteral("Kafe"));
    // The button exists once the orders are drawn. The other reads may still be running then, so
    // they are waited for before the count is taken; otherwise a late first read would look like
    // the reload.
    QTRY_VERIFY(e->findChild<QPushButton *>(QStringLiteral("siparisIptal")));
    QVERIFY(bekleYanitlar());
    const size_t okumalar = ortam.cagrilar(okuma).size();
    // findChild takes the first match, which is the order named in the row: 501 on the cards, 801
    // in the purchasing list.
    e->findChild<QPushButton *>(QStringLiteral("siparisIptal"))->click();
    QVERIFY(e->mesgul(Json(siparis)));
    // The order here has nothing but its id, which is enough for the busy check to recognise it;
    // this second request must end without reaching the backend.
    bekle(e->iptal(Json{{"id", siparis}}));
    QTRY_VERIFY(!e->mesgul(Json(siparis)));
    QCOMPARE(e->sonBilgi(), QStringLiteral("İptal edildi."));
    QCOMPARE(e->sonHata(), QString());
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagri("satin_alma_iptal").size(), size_t(1));
    QCOMPARE(govde("satin_alma_iptal"), (Json{{"f", "B1"}, {"id", siparis}}));
    QCOMPARE(ortam.cagrilar(okuma).size(), okumalar + 1);
  }

  // The road through "Tedarikçiler": a draft from a suggestion, sent to an
  // e-mail supplier (accepted, then refused), received with one line typed
  // and one empty, and the supplier rated.
  void tedarikYolu() {
    SatinAlma s(QStringLiteral("B1"));
    Tedarikciler t(QStringLiteral("B1"), QStringLiteral("Kafe"));
    QTRY_VERIFY(s.ayar().has_value() && t.kartlar().has_value());
    // There are two suggestions but one button: the second has no supplier ("cari"), so it shows
    // the request to choose one and cannot become a draft. Its estimate of 0 is not shown either.
    QCOMPARE(s.findChildren<QPushButton *>(QStringLiteral("taslakHazirla")).size(), 1);
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("tedarikciSecin")));
    QVERIFY(yaziVar(&s, QStringLiteral("Tedarikçisi seçilmemiş kalemler")));
    QCOMPARE(s.findChildren<QLabel *>(QStringLiteral("tahmini")).size(), 1);
    s.findChild<QPushButton *>(QStringLiteral("taslakHazirla"))->click();
    QTRY_COMPARE(s.sonBilgi(), QStringLiteral("Taslak hazırlandı; aşağıdan gönderin."));
    QCOMPARE(govde("satin_alma_olustur"),
             j(R"({"f":"B1","cari":1,"kalemler":[{"stokId":11,"miktar":2.5,"fiyat":400}]})"));
    // Wait for the list to be read again after the draft was created, so that this reload does not
    // overlap with the steps below.
    QTRY_COMPARE(cagri("satin_almalarim").size(), size_t(2));
    // sent by e-mail: accepted, then refused
    eposta(200);
    dugmeler(tedarikciKarti(t, "1"), "siparisGonder")[0]->click();
    QTRY_COMPARE(
        t.sonBilgi(),
        QStringLiteral("E-posta satis@anadolu.test adresine gönderildi; yanıtlar sizin e-postanıza gelir."));
    QVERIFY(baglantilar.acilanlar.isEmpty());
    // The message can appear before the order is free again. Without this wait the next click
    // could meet a disabled button and send nothing.
    QTRY_VERIFY(!t.mesgul(Json(501)));
    eposta(500, QByteArrayLiteral("<html>Bad gateway</html>"));
    dugmeler(tedarikciKarti(t, "1"), "siparisGonder")[0]->click();
    QTRY_COMPARE(t.sonBilgi(), QStringLiteral("Kendi e-posta programınızda sipariş hazırlandı; gönderin."));
    QTRY_VERIFY(!t.mesgul(Json(501)));
    // The refused mail's error must be gone once the mail program has opened, since the user still
    // has a way to send the order.
    QCOMPARE(t.sonHata(), QString());
    QCOMPARE(baglantilar.acilanlar.size(), 1);
    QVERIFY(baglantilar.acilanlar[0].startsWith(
        QStringLiteral("mailto:satis@anadolu.test?subject=Kafe%20sipari%C5%9F&body=Un%202%2C5")));
    // received: one line typed, one empty
    dugmeler(tedarikciKarti(t, "1"), "malKabul")[0]->click();
    // 9003 is trimmed and read as 3.5. 9004 stays untouched and is missing from the record, not
    // sent as 0.
    t.gelenAlani(Json(9003))->setText(QStringLiteral(" 3,5 "));
    t.findChild<QPushButton *>(QStringLiteral("malKabulEt"))->click();
    QTRY_COMPARE(t.sonBilgi(), QStringLiteral("Mal kabul edildi: stok arttı, tedarikçiye gider yazıldı."));
    QCOMPARE(govde("satin_alma_kabul"),
             j(R"({"f":"B1","id":502,"gelenler":[{"kalemId":9003,"gelen":3.5}]})"));
    QTRY_VERIFY(!t.acikKabul().has_value());
    // Accepting closes the panel but leaves the typed text in its field, spaces included.
    QCOMPARE(t.gelenAlani(Json(9003))->text(), QStringLiteral(" 3,5 "));
    // in the purchasing list the same
    s.gelenAlani(Json(2))->setText(QStringLiteral("4"));
    // Spaces, not an empty text: in this list they count as 0, so item 3 is part of the record.
    s.gelenAlani(Json(3))->setText(QStringLiteral("  "));
    s.findChild<QPushButton *>(QStringLiteral("teslimAl"))->click();
    QTRY_COMPARE(cagri("satin_alma_kabul").size(), size_t(2));
    QCOMPARE(govde("satin_alma_kabul", 1),
             j(R"({"f":"B1","id":802,"gelenler":[{"kalemId":2,"gelen":4},{"kalemId":3,"gelen":0}]})"));
    // rated
    QVERIFY(bekleYanitlar());
    // The rating goes to the linked firm "K7" and not to the supplier's id 2 in the user's own
    // list.
    dugmeler(tedarikciKarti(t, "2"), "yildiz4")[0]->click();
    QTRY_COMPARE(t.sonBilgi(), QStringLiteral("Puanınız kaydedildi."));
    QCOMPARE(govde("tedarikci_degerlendir"), j(R"({"f":"B1","satici":"K7","yildiz":4})"));
  }

  // ------------------------------------------------------------ purchasing

  void satinAlma() {
    SatinAlma s(QStringLiteral("B1"));
    // The settings are used as the sign that loading is over: once they have a value, the
    // suppliers, suggestions and orders are in place too.
    QTRY_VERIFY(s.ayar().has_value());
    for (const char *y : {"tedarikciler", "stok_siparis_onerileri", "satin_almalarim", "tedarik_ayarim"})
      QCOMPARE(govde(y), j(R"({"f":"B1"})"));
    // The caps are shown alike whether the backend sent a number (2500) or a text ("5000.5"). The
    // count missing from the reply appears as 0.
    QCOMPARE(s.ayarAlani(0)->text(), QStringLiteral("2500"));
    QCOMPARE(s.ayarAlani(1)->text(), QStringLiteral("5000.5"));
    QCOMPARE(s.ayarAlani(2)->text(), QStringLiteral("0"));
    QVERIFY(!s.ayarAlani(0)->isHidden());
    QVERIFY(yaziVar(&s, QStringLiteral("tedarikçide: hazırlandı")));
    QVERIFY(yaziVar(&s, QStringLiteral("Un: 2,5 çuval × ")));
    // Tuz has no unit, so the space for it stays empty; this list does not fill in "adet" as the
    // cards do.
    QVERIFY(yaziVar(&s, QStringLiteral("Tuz: 6  · gelen 6")));
    QCOMPARE(s.gelenAlani(Json(2))->placeholderText(), QStringLiteral("gelen (4)"));
    // The third order is the cancelled one, and the graphics effect sets it apart from the other
    // two.
    QVERIFY(s.findChildren<QWidget *>(QStringLiteral("siparisKarti"))[2]->graphicsEffect());
    // a chip changes the mode only here; the numbers go in every mode
    s.findChild<QPushButton *>(QStringLiteral("kip_kapali"))->click();
    QCOMPARE(s.kip(), QStringLiteral("kapali"));
    QVERIFY(!s.findChild<QWidget *>(QStringLiteral("oneriKutusu")));
    // The number fields are hidden in this mode but keep their values; the save below still sends
    // them, with 5000.5 coming from a field nobody touched.
    QVERIFY(s.ayarAlani(0)->isHidden());
    s.ayarAlani(0)->setText(QStringLiteral("100,5"));
    s.findChild<QPushButton *>(QStringLiteral("ayarKaydet"))->click();
    QTRY_COMPARE(s.sonBilgi(), QStringLiteral("Kaydedildi."));
    QCOMPARE(govde("tedarik_ayari_kaydet"),
             j(R"({"f":"B1","kip":"kapali","siparis_tavani":100.5,"gunluk_tavan":5000.5,"onayli_ilk":0})"));
    // the reload brings the stored values back
    QTRY_COMPARE(s.kip(), QStringLiteral("tam"));
    // The typed 100,5 is replaced by the backend's 2500: after a save the fields follow the reload
    // and not what was typed.
    QCOMPARE(s.ayarAlani(0)->text(), QStringLiteral("2500"));
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("oneriKutusu")));
  }

  // Two of the four reads fail. The message is that of the orders, not of the settings, and
  // nothing is taken over: the supplier list stays empty although its own read succeeded, so the
  // screen never shows a half-loaded state.
  void satinAlmaHatasi() {
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"satin_almalarim","hata":{"message":"Siparişler okunamadı"}})"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"tedarik_ayarim","hata":{"message":"Ayar okunamadı"}})"));
    SatinAlma s(QStringLiteral("B1"));
    QTRY_COMPARE(s.sonHata(), QStringLiteral("Siparişler okunamadı"));
    QVERIFY(!s.ayar().has_value());
    QVERIFY(!s.findChild<QWidget *>(QStringLiteral("ayarKutusu")));
    QVERIFY(s.tedarikciler().empty());
  }

  void kipsiz() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"tedarik_ayarim","cevap":[1]})"));
    SatinAlma s(QStringLiteral("B1"));
    QTRY_VERIFY(s.ayar().has_value());
    // An array is not a usable settings reply, so it is treated as an empty object: the settings
    // count as read, yet no mode is known and none of the mode buttons is checked.
    QCOMPARE(*s.ayar(), Json::object());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("oneriKutusu")));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("kipIpucu"))->text(),
             QStringLiteral("Öneri ve otomatik sipariş kapalı."));
    for (auto *c : s.findChildren<QPushButton *>())
      if (c->objectName().startsWith(QStringLiteral("kip_"))) QVERIFY(!c->isChecked());
  }

  // Register a supplier and assign two items.
  void tedarikciVeAtama() {
    SatinAlma s(QStringLiteral("B1"));
    QTRY_VERIFY(s.ayar().has_value());
    QVERIFY(yaziVar(&s, QStringLiteral(" · sistemde: Kuzey Gıda A.Ş.")));
    QVERIFY(yaziVar(&s, QStringLiteral("en az ")));
    s.findChild<QPushButton *>(QStringLiteral("yeniTedarikci"))->click();
    QVERIFY(s.formAcik());
    // A new supplier starts with one delivery day, and the save below sends that 1 although nobody
    // typed it.
    QCOMPARE(s.formAlani(QStringLiteral("teslimGun"))->text(), QStringLiteral("1"));
    QVERIFY(s.formAlani(QStringLiteral("ad"))->text().isEmpty());
    // The trailing space is sent along unchanged, as in the "yeni" row of tedarikciArgumanlari.
    s.formAlani(QStringLiteral("ad"))->setText(QStringLiteral("Ege Toptan "));
    s.formAlani(QStringLiteral("enAzTutar"))->setText(QStringLiteral("250,5"));
    s.findChild<QPushButton *>(QStringLiteral("tedKaydet"))->click();
    QTRY_COMPARE(s.sonBilgi(), QStringLiteral("Tedarikçi kaydedildi."));
    QCOMPARE(govde("tedarikci_kaydet"), j(R"({"f":"B1","id":null,"ad":"Ege Toptan ","telefon":"","eposta":"",
      "teslim_gun":1,"en_az_tutar":250.5,"bagli_firma":null})"));
    QTRY_VERIFY(!s.formAcik());
    // editing keeps the id
    s.findChildren<QPushButton *>(QStringLiteral("duzenle"))[1]->click();
    // The second edit button belongs to the supplier with id 2; the form must be filled from that
    // entry, replacing what was typed for the new one.
    QCOMPARE(s.formAlani(QStringLiteral("bagliFirma"))->text(), QStringLiteral("4412"));
    QCOMPARE(s.formAlani(QStringLiteral("enAzTutar"))->text(), QStringLiteral("500"));
    // the search: empty text sends null; results ticked in order
    bekle(s.ara());
    QCOMPARE(govde("stok_ara"), j(R"({"f":"B1","q":null,"raf":null,"azalan":false,"sayfa":0})"));
    QCOMPARE(s.sonuclar().size(), size_t(2));
    // Nothing is ticked yet, so there is nothing to assign and the supplier buttons are disabled.
    for (auto *c : s.findChildren<QPushButton *>(QStringLiteral("ataCip"))) QVERIFY(!c->isEnabled());
    // Ticked from bottom to top on purpose: the ids must come as [22,21], in the order of ticking
    // and not of the list.
    s.findChildren<QCheckBox *>(QStringLiteral("sonuc"))[1]->click();
    s.findChildren<QCheckBox *>(QStringLiteral("sonuc"))[0]->click();
    QCOMPARE(s.secilenStoklar(), j("[22,21]"));
    s.findChildren<QPushButton *>(QStringLiteral("ataCip"))[0]->click();
    QTRY_COMPARE(s.sonBilgi(), QStringLiteral("2 kalem Anadolu Toptan tedarikçisine bağlandı."));
    QCOMPARE(govde("stok_tedarikci_ata"), j(R"({"f":"B1","stoklar":[22,21],"cari":1})"));
    QTRY_VERIFY(s.secilenStoklar().empty());
    // A successful assignment clears the ticks but keeps the search results, so more items can be
    // assigned without searching again.
    QCOMPARE(s.sonuclar().size(), size_t(2));
    // a failed assignment clears the chosen ids too
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"stok_tedarikci_ata","hata":{"message":"Olmadı"}})"));
    s.findChildren<QCheckBox *>(QStringLiteral("sonuc"))[0]->click();
    s.findChildren<QPushButton *>(QStringLiteral("ataCip"))[1]->click();
    // The error is waited for before the ids are checked, so the empty list below is the result of
    // the failed call and not a state from before it.
    QTRY_COMPARE(s.sonHata(), QStringLiteral("Olmadı"));
    QTRY_VERIFY(s.secilenStoklar().empty());
    // more than 50 matches: the first 50
    Json cok = Json::array();
    // 60 matches against a limit of 50: the screen cuts the list itself, since the backend's reply
    // here holds all 60.
    for (int i = 0; i < 60; ++i) cok.push_back({{"id", i}, {"ad", "Kalem"}});
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "stok_ara"}, {"cevap", {{"kalemler", cok}}}});
    s.aramaAlani()->setText(QStringLiteral("Kalem"));
    bekle(s.ara());
    QCOMPARE(s.sonuclar().size(), size_t(50));
    QCOMPARE(govde("stok_ara", 1)["q"], Json("Kalem"));
  }
};

// Provides main() with a QApplication, which the widgets and the clipboard need. The class is
// declared in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(TstTeslimTedarik)
#include "tst_teslim_tedarik.moc"
