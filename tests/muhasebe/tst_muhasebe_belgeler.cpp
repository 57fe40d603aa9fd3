// The accounting documents against the stand-in, tried as a new user would:
// the e-documents tab with its cancel rule, badges and buyers; cancelling a
// sent e-Arşiv and declining another; sending a queued document; the PDF
// answers without a page; cutting an invoice for an unissued sale with and
// without a connection; the courier receivables; the new-documents strip
// with a person's invoice box: a file one byte over 5 MB and one of exactly
// 5 MB, viewing (only the accepted kinds, in the private folder), saving,
// recording with a double press and deleting.
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "diyalog.h"
#include "muhasebe/kisi_faturalari.h"
#include "muhasebe/kurye_alacaklari.h"
#include "muhasebe/muhasebe_ebelge.h"
#include "muhasebe/muhasebe_fatura_penceresi.h"
#include "muhasebe/yeni_evraklar.h"
#include "okuma_bekle.h"
#include "ortak/kasa/kasa_fatura_penceresi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "zemvar/para.h"

using namespace destek;

namespace {

// Drives the accounting widgets against scripted answers and checks both what they show and the
// exact request bodies they send. One scenario holds the default answers; init and cleanup bracket
// each test row, and a test overrides single answers with cevapAyarla before the read or press
// that uses them. The widgets work asynchronously, so a test presses, waits with bekleKosul or
// bekleYanitlar, and then looks at the recorded calls by index. Expected call counts rest on that
// order: a tab's first read is call 0 and a re-read after an action is call 1.
const char *belgelerMetni = R"({"bagli": false,
  "belgeler": [
    {"id": 7, "olusturma": 1773000000000, "tur": "e_arsiv", "durum": "gonderildi", "toplam": 120, "kdv": 20,
     "alici": {"tur": "bireysel", "ad": ""}, "pdf": true},
    {"id": "a-8", "olusturma": "1773000000000", "tur": "e_fatura", "durum": "taslak", "belgeNo": "EF1",
     "toplam": "50.5", "alici": {"tur": "kurumsal", "unvan": "Kasap Ltd", "vkn": "123"}, "ortam": "test"},
    {"id": 9, "tur": "e_fatura", "durum": "kuyrukta", "hata": "Entegratör bekliyor"},
    {"id": 10, "tur": "e_adisyon", "durum": "onaylandi", "iptalIstegi": true},
    "bozuk"],
  "kesilmemis": [{"ad": "Masa 4", "zaman": 1773000000000, "toplam": 310, "kaynak": "masa_hesabi", "kaynakId": 44}]})";

// Builds the default answers for the whole run. The raw string needs its own delimiter J because
// "Ayşe (2)" contains a closing bracket followed by a quote, which would end a plain raw literal.
// Where one name needs several answers they are told apart by argument (kisi_faturasi by id 31 or
// 32) or by query (e-belge by gonder or pdf).
Json belgeSenaryosu() {
  Json s = j(
      R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "e_belge_ayari": {"cevap": {"bagli": false}},
      "e_belge_iptal": {"cevap": null},
      "e_belge_taslak_olustur": {"cevap": {"id": 901, "bagli": false, "durum": "taslak", "tur": "e_arsiv"}},
      "firma_kurye_alacaklari": {"cevap": [
        {"firmaAd": "Hızlı Kurye", "yon": "alacak", "alacak": 2000, "tahsilat": 749.5, "kalan": 1250.5},
        {"yon": "alacak", "alacak": "300", "tahsilat": 0, "kalan": "300"},
        {"firmaAd": "Tuhaf", "yon": "baska", "alacak": 10, "tahsilat": 0, "kalan": 10}]},
      "muhasebe_yeni_evrak_listesi": {"cevap": [
        {"kisiTur": "calisan", "kisi": 12, "ad": "Ayşe", "sayi": 2},
        {"kisiTur": "kurye", "kisi": "5551112233", "ad": "Mehmet", "sayi": 1},
        {"kisiTur": "calisan", "kisi": "12", "ad": "Ayşe (2)", "sayi": 1}]},
      "kisi_faturalari_listesi": {"cevap": [
        {"id": 31, "ad": "a/b:c.pdf", "medya": "application/pdf", "yeni": true, "zaman": 1773000000000,
         "yukleyen": "kurye"},
        {"id": 32, "ad": "fatura.pdf.desktop", "medya": "image/jpeg", "zaman": "1773000000000"},
        {"id": 33, "ad": "kira.png", "medya": "image/png", "kayit": {"tutar": 1234.5, "belgeNo": "K-1"}}]},
      "kisi_faturasi": [{"arguman": {"id": 31}, "cevap": {"ad": "a/b:c.pdf", "veri": "JVBERi0xLjQK"}},
                        {"arguman": {"id": 32}, "cevap": {"ad": "fatura.pdf.desktop", "veri": "W0Rlc2t0b3AgRW50cnldCg=="}}],
      "kisi_faturasi_ekle": {"cevap": null},
      "kisi_faturasi_kaydet": {"cevap": null},
      "kisi_faturasi_sil": {"cevap": null}},
    "fonksiyonlar": {"e-belge": [{"sorgu": {"gonder": "1"}, "cevap": {}},
                                 {"sorgu": {"pdf": "1"}, "cevap": {}}]}})J");
  // The document list is kept as separate text so that simdiGonder can parse the same list again
  // and change nothing but bagli. Its ids mix numbers and text, and its last entry is a bare
  // string, to exercise the reading of uneven data.
  s["rpc"]["e_belgelerim"] = Json{{"cevap", j(belgelerMetni)}};
  return s;
}

// The files the program asked the system to open.
class AcilanDosyalar : public QObject {
  Q_OBJECT
 public:
  // Kept in the order of opening. The object lives through the whole run, so init empties this
  // list; otherwise the counts of one test would leak into the next.
  QList<QUrl> adresler;
 public Q_SLOTS:
  // Has to be a slot taking one QUrl: QDesktopServices finds it by the name "ac" given in
  // initTestCase, so renaming it breaks the link at run time and not at compile time.
  void ac(const QUrl &u) { adresler << u; }
};

// The body as JSON text, so a comparison also fixes the order of the keys and the form of the
// values: "id":7 differs from "id":"7", and 40.0 from 40. Call i must already have been recorded,
// so the tests wait for the call or its result first.
QString belgeGovdesi(const Json &c, size_t i) { return yazi(c.at(i)["govde"]); }

// The window's main button once the connection is known (the form is drawn
// anew after the check, so an earlier button is gone).
QPushButton *kesDugmesi(QWidget *p) {
  // Looked up anew on each poll, because a pointer kept from before the redraw would refer to a
  // deleted button. Enabled and visible are both asked for, since the first form also has a "kes"
  // button, which stays disabled until the connection is known.
  QPushButton *b = nullptr;
  bekleKosul([&] {
    b = p->findChild<QPushButton *>(QStringLiteral("kes"));
    return b && b->isEnabled() && b->isVisible();
  });
  // After a timeout this is whatever the last poll found, null included, so a caller learns of the
  // failure from its own later checks.
  return b;
}

}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data fills the
// rows for the slot of the same name, and init and cleanup run around each row. The helpers at the
// top stand outside the private slots so that they are not taken for tests.
class TstMuhasebeBelgeler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // A member, so that it is alive from the registration in initTestCase until cleanupTestCase
  // takes the handler away.
  AcilanDosyalar acilan;

  // The recorded calls of one rpc; index 0 is the first since the test began, which is why tests
  // can compare with fixed counts.
  Json cagrilar(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  // Sending and PDF requests share this one path, so a test that cares which of them was made also
  // compares the query, "gonder=1" or "pdf=1".
  Json ebelgeCagrilari() { return ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/e-belge")); }
  // Waits for the tab's first answer.
  void ac(EBelgeler &e) {
    // The actions are pressed by real coordinates inside the table's viewport, so the window gets
    // enough room for the action cells to lie within it.
    e.resize(1200, 800);
    e.show();
    // A failing QVERIFY leaves just the function it stands in. Here that is this helper: the test
    // is marked as failed, but its remaining lines still run.
    QVERIFY(bekleKosul([&] { return e.veri().has_value(); }));
  }
  // Compares ids as text through kimlik, so the numeric 7 and the text "a-8" are found in the same
  // way. Gives -1 when the list holds no such document.
  int satirNo(EBelgeler &e, const QString &id) {
    for (int i = 0; i < e.model()->rowCount(); ++i)
      if (muhasebe_ebelge::kimlik(e.model()->belge(i)) == id) return i;
    return -1;
  }
  // Presses an action the way a user does, by the place where it is drawn. The row is found from
  // the id first, so a test does not depend on the position of a document in the list.
  void eylemeTikla(EBelgeler &e, const QString &id, const QString &eylem) {
    const int i = satirNo(e, id);
    QVERIFY(i >= 0);
    // The area of an action is empty while the table is not laid out or the row does not offer
    // that action. Without this wait the click would go to the centre of an empty rectangle.
    QVERIFY(bekleKosul([&] { return e.tablo()->isVisible() && !e.tablo()->eylemAlani(i, eylem).isEmpty(); }));
    // Sent to the viewport because a scroll area receives its mouse input there, and the rectangle
    // from eylemAlani is used in those coordinates.
    QTest::mouseClick(e.tablo()->viewport(), Qt::LeftButton, {}, e.tablo()->eylemAlani(i, eylem).center());
  }

 private Q_SLOTS:
  void initTestCase() {
    // The address has to match the one user in the scenario's kullanicilar, as this is the account
    // the session is made for.
    ortam.kur(belgeSenaryosu(), QStringLiteral("sahip@t.test"));
    // Takes over the file scheme for the whole process, so viewing an invoice records its address
    // instead of starting a program on the machine that runs the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan, "ac");
  }
  // The handler must go before the object it points to does.
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  // Runs before each data row as well as before each plain test, so answers overridden in one row
  // do not have to be undone by hand in the test itself.
  void init() {
    ortam.hazirla();
    acilan.adresler.clear();
  }
  void cleanup() { ortam.bitir(); }

  // ------------------------------------------------------------ rules

  void iptalKurali_data() {
    QTest::addColumn<QString>("belge");
    QTest::addColumn<bool>("iptal");
    // For an e-Fatura the border lies between kuyrukta and gonderildi: a draft or queued one can
    // be cancelled, a sent or approved one cannot. The e-Arşiv and e-Adisyon rows below can still
    // be cancelled after that point, at gonderildi and onaylandi.
    QTest::newRow("e-Fatura kuyrukta") << R"({"tur":"e_fatura","durum":"kuyrukta"})" << true;
    QTest::newRow("e-Fatura gonderildi") << R"({"tur":"e_fatura","durum":"gonderildi"})" << false;
    QTest::newRow("e-Fatura onaylandi") << R"({"tur":"e_fatura","durum":"onaylandi"})" << false;
    QTest::newRow("e-Arsiv gonderildi") << R"({"tur":"e_arsiv","durum":"gonderildi"})" << true;
    QTest::newRow("e-Adisyon onaylandi") << R"({"tur":"e_adisyon","durum":"onaylandi"})" << true;
    // The request key is present but null, and the expected answer is still no. The e-Adisyon row
    // above is approved too, lacks the key, and can be cancelled.
    QTest::newRow("iptal istegi onaylandi")
        << R"({"tur":"e_arsiv","durum":"onaylandi","iptalIstegi":null})" << false;
    // The end states: a document already cancelled or rejected has nothing left to cancel, even
    // for an e-Arşiv, which could be cancelled after sending.
    QTest::newRow("iptal") << R"({"tur":"e_arsiv","durum":"iptal"})" << false;
    QTest::newRow("reddedildi") << R"({"tur":"e_arsiv","durum":"reddedildi"})" << false;
    QTest::newRow("taslak") << R"({"tur":"e_fatura","durum":"taslak"})" << true;
  }
  void iptalKurali() {
    QFETCH(QString, belge);
    QFETCH(bool, iptal);
    // The text goes through eBelge first, the same reading step the other rule checks use, so the
    // rule is tried on a document as read and not on raw JSON.
    QCOMPARE(muhasebe_ebelge::iptalEdilir(muhasebe_arka::eBelge(Json::parse(belge.toStdString()))), iptal);
  }

  void rozetlerVeMetinler() {
    using muhasebe_ebelge::durumRozeti;
    QCOMPARE(durumRozeti(QStringLiteral("taslak")).metin, QStringLiteral("Taslak (bağlantı bekliyor)"));
    QCOMPARE(durumRozeti(QStringLiteral("kuyrukta")).metin, QStringLiteral("Kuyrukta"));
    QCOMPARE(durumRozeti(QStringLiteral("gonderildi")).metin, QStringLiteral("Gönderildi"));
    QCOMPARE(durumRozeti(QStringLiteral("onaylandi")).metin, QStringLiteral("Onaylandı"));
    QCOMPARE(durumRozeti(QStringLiteral("reddedildi")).metin, QStringLiteral("Reddedildi"));
    QCOMPARE(durumRozeti(QStringLiteral("iptal")).metin, QStringLiteral("İptal"));
    // A status the program does not know is shown by its raw name, so a new one on the server
    // still appears as text and not as an empty badge.
    QCOMPARE(durumRozeti(QStringLiteral("yeni_durum")).metin, QStringLiteral("yeni_durum"));
    // Compares the two backgrounds with each other and names no colour, so the palette can change
    // as long as approved and rejected stay apart.
    QVERIFY(durumRozeti(QStringLiteral("onaylandi")).zemin !=
            durumRozeti(QStringLiteral("reddedildi")).zemin);
    // Without a belgeNo the question falls back to the id behind a "#"; the next check has both,
    // and there the document number wins over the id.
    QCOMPARE(muhasebe_ebelge::iptalSorusu(muhasebe_arka::eBelge(j(R"({"id": 7, "tur": "e_arsiv"})"))),
             QStringLiteral("e-Arşiv #7 iptal edilsin mi?"));
    QCOMPARE(muhasebe_ebelge::iptalSorusu(
                 muhasebe_arka::eBelge(j(R"({"id": 7, "tur": "e_fatura", "belgeNo": "EF1"})"))),
             QStringLiteral("e-Fatura EF1 iptal edilsin mi?"));
    // An empty name and a missing buyer give the same text, so the buyer column is not left blank
    // for a sale without a named customer.
    QCOMPARE(muhasebe_ebelge::alici(muhasebe_arka::eBelge(j(R"({"alici": {"tur": "bireysel", "ad": ""}})"))),
             QStringLiteral("Nihai tüketici"));
    QCOMPARE(muhasebe_ebelge::alici(muhasebe_arka::eBelge(j(R"({})"))), QStringLiteral("Nihai tüketici"));
    QCOMPARE(muhasebe_ebelge::alici(muhasebe_arka::eBelge(
                 j(R"({"alici": {"tur": "kurumsal", "unvan": "Kasap", "vkn": "123"}})"))),
             QStringLiteral("Kasap (123)"));
    QCOMPARE(muhasebe_ebelge::turAdi(QStringLiteral("e_yeni")), QStringLiteral("e_yeni"));
  }

  void mime_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("tur");
    // The extension is compared without regard to case, and jpg and jpeg lead to the same type.
    QTest::newRow("rapor.PDF") << "rapor.PDF"
                               << "application/pdf";
    QTest::newRow("foto.JPG") << "foto.JPG"
                              << "image/jpeg";
    QTest::newRow("foto.jpeg") << "foto.jpeg"
                               << "image/jpeg";
    QTest::newRow("tarama.webp") << "tarama.webp"
                                 << "image/webp";
    QTest::newRow("kira.png") << "kira.png"
                              << "image/png";
    // A name with no dot counts as its own extension: "pdf" gives application/pdf, while "fatura"
    // in the next row matches no known kind and falls back to image/jpeg.
    QTest::newRow("noktasiz") << "pdf"
                              << "application/pdf";
    QTest::newRow("noktasiz baska") << "fatura"
                                    << "image/jpeg";
  }
  void mime() {
    QFETCH(QString, ad);
    QFETCH(QString, tur);
    QCOMPARE(stok_muhasebe_ek::mime(ad), tur);
  }

  void gorunenAdlar() {
    // The slash and the colon are replaced one for one, so a name from the server cannot name a
    // folder when it is used as a file name.
    QCOMPARE(stok_muhasebe_ek::temizAd(QStringLiteral("a/b:c.pdf")), QStringLiteral("a_b_c.pdf"));
    // Seven characters are replaced here, the backslash, star, question mark, quote, both angle
    // brackets and the bar, which gives the seven underscores. Neighbouring ones are not merged,
    // so the length of the name stays the same.
    QCOMPARE(stok_muhasebe_ek::temizAd(QStringLiteral("x\\*?\"<>|.png")), QStringLiteral("x_______.png"));
    // The time in front keeps two files of the same name apart when they are opened at different
    // times; the rest is the cleaned name from above.
    QCOMPARE(stok_muhasebe_ek::gorunenAd(1773000000000, QStringLiteral("a/b:c.pdf")),
             QStringLiteral("1773000000000-a_b_c.pdf"));
  }

  // ------------------------------------------------------------ e-documents

  void belgeTablosu() {
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    // Checked before the event loop has run, so the waiting state must be set up by the
    // constructor itself and not by the first answer.
    QVERIFY(e.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    ac(e);
    // The period given to the constructor has to reach the server unchanged, as ilk and son.
    QCOMPARE(belgeGovdesi(cagrilar("e_belgelerim"), 0),
             QStringLiteral(R"({"f":"F1","ilk":"2026-03-01","son":"2026-03-15"})"));
    // This notice follows bagli being false, and the strip below it follows the one entry in
    // kesilmemis. The second half of the test turns both around.
    QVERIFY(e.findChild<QLabel *>(QStringLiteral("baglantiYok")));
    QVERIFY(e.findChild<QWidget *>(QStringLiteral("kesilmemis")));
    auto *m = e.model();
    QCOMPARE(m->rowCount(), 4);  // the entry that is no map is left out
    // Columns read here: 0 time, 1 kind, 2 number, 3 buyer, 5 total, 6 status. The actions are in
    // column 7. Moving a column means changing these numbers and the direct index calls below.
    auto hucre = [&](int r, int c) { return m->index(r, c).data().toString(); };
    QCOMPARE(hucre(0, 1), QStringLiteral("e-Arşiv"));
    QCOMPARE(hucre(0, 2), QStringLiteral("#7"));
    QCOMPARE(hucre(0, 3), QStringLiteral("Nihai tüketici"));
    QCOMPARE(hucre(0, 5), QStringLiteral("120,00 ₺"));
    // The mark behind the kind comes from the document's ortam field; row 0 has no such field and
    // shows the plain kind.
    QCOMPARE(hucre(1, 1), QStringLiteral("e-Fatura (test)"));
    QCOMPARE(hucre(1, 2), QStringLiteral("EF1"));
    QCOMPARE(hucre(1, 3), QStringLiteral("Kasap Ltd (123)"));
    // The total arrived as the text "50.5" and still has to be read as a number and written with
    // two decimals.
    QCOMPARE(hucre(1, 5), QStringLiteral("50,50 ₺"));
    QCOMPARE(hucre(1, 0), hucre(0, 0));  // a numeric text is read as the time
    QCOMPARE(hucre(1, 6), QStringLiteral("Taslak (bağlantı bekliyor)"));
    // The reason for a delay is not in the cell text, which holds just the status, but in its
    // tooltip.
    QCOMPARE(m->index(2, 6).data(Qt::ToolTipRole).toString(), QStringLiteral("Entegratör bekliyor"));
    QVERIFY(m->index(3, 6).data(muhasebe_ebelge::BelgeModeli::IptalEdiliyorRolu).toBool());
    // The flag may be on the requested font or on the font the system resolved it to. Which of the
    // two carries it depends on the installed fonts, so either is accepted.
    QCOMPARE(m->index(1, 2).data(Qt::FontRole).value<QFont>().fixedPitch() ||
                 QFontInfo(m->index(1, 2).data(Qt::FontRole).value<QFont>()).fixedPitch(),
             true);
    using namespace muhasebe_ebelge;
    // Row 0 offers the PDF because its pdf flag is true, and the cancel because a sent e-Arşiv can
    // still be cancelled. Row 1 has no pdf flag, so the cancel stands alone.
    QCOMPARE(m->eylemler(0), (QStringList{pdfEylemi, iptalEylemi}));
    QCOMPARE(m->eylemler(1), QStringList{iptalEylemi});
    // Not connected: a queued document is not sent from here.
    QCOMPARE(m->eylemler(2), QStringList{iptalEylemi});
    // An approved e-Adisyon could be cancelled, but a cancellation has already been asked for here
    // and there is no PDF, so no action is left.
    QCOMPARE(m->eylemler(3), QStringList{});

    // No documents and no unissued sales.
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"e_belgelerim","cevap":{"bagli":true,"belgeler":[],"kesilmemis":[]}})"));
    // Waits for the whole re-read, so the checks that something is gone cannot pass or fail on the
    // old list.
    bekle(e.yenile());
    QVERIFY(!e.findChild<QLabel *>(QStringLiteral("baglantiYok")));
    QVERIFY(!e.findChild<QWidget *>(QStringLiteral("kesilmemis")));
    // Whether the label is visible is polled, since showing it may need a further turn of the
    // event loop after the answer.
    QVERIFY(bekleKosul([&] { return e.findChild<QLabel *>(QStringLiteral("belgeYok"))->isVisible(); }));
    QVERIFY(!e.tablo()->isVisible());
  }

  void okumaHatasi() {
    // With adet 1 the failure is given once; the next read gets the scenario's own list again,
    // which is what the retry at the end depends on.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belgelerim","adet":1,"durum":400,
                                  "hata":{"message":"EBELGE: Dönem okunamadı"}})"));
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    e.show();
    QVERIFY(bekleKosul([&] { return !e.mesaj().isEmpty(); }));
    // The "EBELGE: " mark in front of the server's message is taken off before the user sees it.
    // The status widget below must show the same shortened text.
    QCOMPARE(e.mesaj(), QStringLiteral("Dönem okunamadı"));
    QVERIFY(!e.veri());
    auto *d = e.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor"));
    QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(d->metin(), QStringLiteral("Dönem okunamadı"));
    bekle(e.yenile());
    // A successful read has to clear the old message as well as bring the data, otherwise an error
    // would stand above a good list.
    QVERIFY(e.veri().has_value());
    QVERIFY(e.mesaj().isEmpty());
  }

  // A failed first read says why with "Yeniden dene", never "Bu dönemde
  // e-belge yok."; the retry brings the documents.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    ortam.okumaHatasiKur("e_belgelerim", 1);
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    e.resize(1200, 800);
    e.show();
    // Gives the status widget once it shows the failure, or null when that does not happen, hence
    // the check on the next line.
    OkumaDurumu *d = basarisizOkuma(&e);
    QVERIFY(d);
    QVERIFY(!e.findChild<QLabel *>(QStringLiteral("belgeYok"))->isVisible());
    // The fault is lifted before the retry is pressed, or the retry would fail too. The failed
    // state must still be on show at that point: normal answers alone do not bring the list, the
    // press does.
    ortam.sifirla();
    QVERIFY((d = basarisizOkuma(&e)));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return e.veri().has_value(); }));
    QCOMPARE(e.model()->rowCount(), 4);
    QVERIFY(!e.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  void iptal_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("govde");
    // Whether the cancel goes on to the e-belge function. Of the three rows this holds for the
    // sent document; for the draft and the queued one the rpc alone is enough.
    QTest::addColumn<bool>("gonderilir");
    // The id column is text for finding the row, while the expected body keeps the server's own
    // type: 7 goes out as a number and "a-8" as text.
    QTest::newRow("gonderilmis e-Arsiv") << "7"
                                         << R"({"f":"F1","id":7,"neden":null})" << true;
    QTest::newRow("taslak") << "a-8"
                            << R"({"f":"F1","id":"a-8","neden":null})" << false;
    QTest::newRow("kuyrukta") << "9"
                              << R"({"f":"F1","id":9,"neden":null})" << false;
  }
  void iptal() {
    QFETCH(QString, id);
    QFETCH(QString, govde);
    QFETCH(bool, gonderilir);
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    ac(e);
    QString soru;
    // Set up before the press, because the press is what opens the question. The label texts are
    // collected here, while the dialog exists, and compared later.
    auto evet = diyalogda(QStringLiteral("onayIste"), [&](QDialog *d) {
      for (QLabel *l : d->findChildren<QLabel *>()) soru += l->text();
      QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("evet"))->text(), QStringLiteral("İptal et"));
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    eylemeTikla(e, id, muhasebe_ebelge::iptalEylemi);
    // Two reads: the first one of the tab and the one that follows the cancel. Waiting for the
    // second means the cancel itself has been answered by then.
    QVERIFY(bekleKosul([&] { return cagrilar("e_belgelerim").size() == 2; }));
    QVERIFY(bekleYanitlar());
    // The expected question is built after the re-read. That works because the scripted list does
    // not change, so the document is still found under its id.
    QVERIFY(soru.contains(muhasebe_ebelge::iptalSorusu(e.model()->belge(satirNo(e, id)))));
    QCOMPARE(cagrilar("e_belge_iptal").size(), size_t(1));
    QCOMPARE(belgeGovdesi(cagrilar("e_belge_iptal"), 0), govde);
    const Json g = ebelgeCagrilari();
    // A draft or queued document must leave no trace at the function, so zero calls is checked as
    // strictly as one.
    QCOMPARE(g.size(), size_t(gonderilir ? 1 : 0));
    if (gonderilir) {
      QCOMPARE(json::metin(g.at(0)["sorgu"]), QStringLiteral("gonder=1"));
      QCOMPARE(belgeGovdesi(g, 0), QStringLiteral(R"({"firma":"F1","id":7})"));
    }
  }

  void iptalVazgecVeHata() {
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    ac(e);
    {
      auto hayir = onayla("vazgec");
      eylemeTikla(e, QStringLiteral("7"), muhasebe_ebelge::iptalEylemi);
      // With a declined question there is no call to wait for, so the test waits for the answer to
      // the dialog and then for any pending replies before it counts zero.
      QVERIFY(bekleKosul([&] { return hayir->yapildi(); }));
      QVERIFY(bekleYanitlar());
      QCOMPARE(cagrilar("e_belge_iptal").size(), size_t(0));
      QCOMPARE(cagrilar("e_belgelerim").size(), size_t(1));
    }
    // A refused cancellation: its text, no sending, the list read again.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belge_iptal","durum":400,
                                  "hata":{"message":"EBELGE: Bu belge iptal edilemez"}})"));
    // The list read fails as well, so no new list arrives that could wipe the row's busy state.
    // The mark on document 7 has to be cleared by the end of the action itself.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belgelerim","durum":400,"hata":{"message":"x"}})"));
    auto evet = onayla();
    eylemeTikla(e, QStringLiteral("7"), muhasebe_ebelge::iptalEylemi);
    // The declined press above added no read, so two means the first read plus the one after the
    // refusal.
    QVERIFY(bekleKosul([&] { return cagrilar("e_belgelerim").size() == 2; }));
    QVERIFY(bekleYanitlar());
    // Document 7 is a sent e-Arşiv, which would go on to the function after a successful cancel. A
    // refused cancel has to stop before that.
    QCOMPARE(ebelgeCagrilari().size(), size_t(0));
    QVERIFY(!e.iptalEdiliyor(QStringLiteral("7")));
  }

  void simdiGonder() {
    Json v = j(belgelerMetni);
    // Being connected is the one difference from the default list. It makes the queued document in
    // row 2 offer sending, which belgeTablosu shows it does not do otherwise.
    v["bagli"] = true;
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "e_belgelerim"}, {"cevap", v}});
    // The function answers normally and puts its error into hata, so this tries an error within
    // the answer and not a failed request.
    ortam.arka().cevapAyarla(j(
        R"({"tur":"fonksiyon","ad":"e-belge","sorgu":{"gonder":"1"},"cevap":{"hata":"Entegratöre ulaşılamadı"}})"));
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    ac(e);
    QCOMPARE(e.model()->eylemler(2),
             (QStringList{muhasebe_ebelge::gonderEylemi, muhasebe_ebelge::iptalEylemi}));
    eylemeTikla(e, QStringLiteral("9"), muhasebe_ebelge::gonderEylemi);
    // Checked straight after the click without waiting: the mark has to be set before the call is
    // awaited, as it is what holds back the second press.
    QVERIFY(e.gonderiliyor(QStringLiteral("9")));
    // The busy role lists the running actions by name, so the table can mark the pressed one and
    // leave the others as they are.
    QVERIFY(e.model()
                ->index(2, 7)
                .data(muhasebe_ebelge::BelgeModeli::MesgulRolu)
                .toStringList()
                .contains(muhasebe_ebelge::gonderEylemi));
    // A second press while the call runs sends nothing more.
    QTest::mouseClick(e.tablo()->viewport(), Qt::LeftButton, {},
                      e.tablo()->eylemAlani(2, muhasebe_ebelge::gonderEylemi).center());
    // The list is read again even though the sending brought an error, since the document's state
    // on the server may have changed.
    QVERIFY(bekleKosul([&] { return cagrilar("e_belgelerim").size() == 2; }));
    QVERIFY(bekleYanitlar());
    const Json g = ebelgeCagrilari();
    QCOMPARE(g.size(), size_t(1));
    QCOMPARE(belgeGovdesi(g, 0), QStringLiteral(R"({"firma":"F1","id":9})"));
    QCOMPARE(json::metin(g.at(0)["sorgu"]), QStringLiteral("gonder=1"));
    QVERIFY(!e.gonderiliyor(QStringLiteral("9")));
  }

  void pdfCevaplari_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("mesaj");
    // An empty map, a map with hata, and an answer that is no map. The server's own text is shown
    // where there is one; the other two get the general message.
    QTest::newRow("bos") << "{}"
                         << "PDF alınamadı.";
    QTest::newRow("hata") << R"({"hata":"Belge henüz numaralanmadı"})"
                          << "Belge henüz numaralanmadı";
    QTest::newRow("harita degil") << "[1]"
                                  << "PDF alınamadı.";
  }
  void pdfCevaplari() {
    QFETCH(QString, cevap);
    QFETCH(QString, mesaj);
    // The template carries the query, so the override applies to pdf requests and leaves the
    // answer for gonder alone.
    Json t = j(R"({"tur":"fonksiyon","ad":"e-belge","sorgu":{"pdf":"1"}})");
    t["cevap"] = Json::parse(cevap.toStdString());
    ortam.arka().cevapAyarla(t);
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    ac(e);
    eylemeTikla(e, QStringLiteral("7"), muhasebe_ebelge::pdfEylemi);
    QVERIFY(bekleKosul([&] { return !e.mesaj().isEmpty(); }));
    QCOMPARE(e.mesaj(), mesaj);
    QCOMPARE(json::metin(ebelgeCagrilari().at(0)["sorgu"]), QStringLiteral("pdf=1"));
    QCOMPARE(cagrilar("e_belgelerim").size(), size_t(1));  // nothing read again
  }

  // ------------------------------------------------------------ invoice window

  void kesSonuclari_data() {
    QTest::addColumn<bool>("bagli");
    // Three meanings: empty for no sending at all, "hata" for a request that fails, and otherwise
    // the JSON the function answers with.
    QTest::addColumn<QString>("gonderme");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("taslak")
        << false << ""
        << "Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › e-Belgeler).";
    QTest::newRow("onaylandi numarali")
        << true << R"({"belge":{"durum":"onaylandi","belgeNo":"EA2026000001"}})"
        << "e-Arşiv kesildi: EA2026000001.";
    QTest::newRow("gonderildi numarasiz") << true << R"({"belge":{"durum":"gonderildi"}})"
                                          << "e-Arşiv kesildi.";
    // The rejection carries no reason, so the text ends after the colon and the space. The
    // expected string keeps that trailing space on purpose of an exact comparison.
    QTest::newRow("reddedildi hatasiz") << true << R"({"belge":{"durum":"reddedildi"}})"
                                        << "Entegratör reddetti: ";
    QTest::newRow("baska durum") << true << R"({"belge":{"durum":"kuyrukta"}})"
                                 << "Belge kuyrukta; birkaç dakika içinde kesilir.";
    // The draft was stored before the sending was tried, so a failed request ends with the same
    // text as having no connection.
    QTest::newRow("gonderme basarisiz")
        << true << "hata"
        << "Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › e-Belgeler).";
  }
  void kesSonuclari() {
    QFETCH(bool, bagli);
    QFETCH(QString, gonderme);
    QFETCH(QString, sonuc);
    Json t = j(
        R"({"tur":"rpc","ad":"e_belge_taslak_olustur","cevap":{"id":901,"durum":"taslak","tur":"e_arsiv"}})");
    // The connection is told twice, by the settings when the window opens and by the draft's
    // answer after the press. Both are set alike so that the row describes one consistent state.
    t["cevap"]["bagli"] = bagli;
    ortam.arka().cevapAyarla(t);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "e_belge_ayari"}, {"cevap", {{"bagli", bagli}}}});
    if (gonderme == QLatin1String("hata"))
      ortam.arka().cevapAyarla(j(R"({"tur":"fonksiyon","ad":"e-belge","durum":500,"cevap":{"error":"x"}})"));
    else if (!gonderme.isEmpty())
      ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                    {"ad", "e-belge"},
                                    {"sorgu", {{"gonder", "1"}}},
                                    {"cevap", Json::parse(gonderme.toStdString())}});
    muhasebe::FaturaPenceresi p(QStringLiteral("F1"), QStringLiteral("siparis"), QStringLiteral("S-5"));
    p.show();
    auto *kes = p.findChild<QPushButton *>(QStringLiteral("kes"));
    // Before the settings answer the button already carries the cautious wording, and it is
    // disabled, so a press cannot happen while it is unclear what it would do.
    QCOMPARE(kes->text(), QStringLiteral("Taslak kaydet"));
    QVERIFY(!kes->isEnabled());  // until the connection is known
    QVERIFY(bekleKosul([&] { return p.bagli().has_value(); }));
    // The button is searched again in each poll and not taken from kes, because the form is
    // rebuilt when the connection becomes known.
    QVERIFY(bekleKosul([&] {
      auto *k = p.findChild<QPushButton *>(QStringLiteral("kes"));
      return k && k->isEnabled() &&
             k->text() == (bagli ? QStringLiteral("Faturayı kes") : QStringLiteral("Taslak kaydet"));
    }));
    // The warning is there exactly when there is no connection, so a connected row also fails if
    // it shows up.
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("uyari")) != nullptr, !bagli);
    tikla(p.findChild<QPushButton *>(QStringLiteral("kes")));
    QVERIFY(bekleKosul([&] { return !p.sonuc().isEmpty(); }));
    QCOMPARE(p.sonuc(), sonuc);
    // Connected means one call, even in the failing row: there is no silent second try. The id 901
    // in its body is the one the draft's answer gave.
    QCOMPARE(ebelgeCagrilari().size(), size_t(bagli ? 1 : 0));
    if (bagli) QCOMPARE(belgeGovdesi(ebelgeCagrilari(), 0), QStringLiteral(R"({"firma":"F1","id":901})"));
    // Only the result and "Tamam" remain.
    QVERIFY(bekleKosul([&] { return p.findChild<QPushButton *>(QStringLiteral("tamam")) != nullptr; }));
    QVERIFY(!p.findChild<QPushButton *>(QStringLiteral("kes")));
  }

  void aliciHaritalari() {
    muhasebe::FaturaPenceresi p(QStringLiteral("F1"), QStringLiteral("siparis"), QStringLiteral("S-5"));
    p.show();
    QVERIFY(bekleKosul([&] { return p.bagli().has_value(); }));
    QVERIFY(!p.findChild<QCheckBox *>(QStringLiteral("eAdisyon")));
    // The spaces around the name are there to show that it is kept and sent as typed; the request
    // further down contains " Ali " unchanged.
    p.alan(QStringLiteral("ad"))->setText(QStringLiteral(" Ali "));
    tikla(p.findChild<QPushButton *>(QStringLiteral("tur_kurumsal")));
    QVERIFY(bekleKosul([&] { return p.alan(QStringLiteral("vkn"))->isVisible(); }));
    QVERIFY(!p.alan(QStringLiteral("ad"))->isVisible());
    p.alan(QStringLiteral("vkn"))->setText(QStringLiteral("1234567890"));
    // The map holds the fields of the chosen kind: the typed name is left out here, though its
    // field still keeps the text. The address and e-mail belong to both kinds.
    QCOMPARE(
        yazi(p.alici()),
        QStringLiteral(
            R"({"tur":"kurumsal","vkn":"1234567890","unvan":"","vergiDairesi":"","adres":"","eposta":""})"));
    tikla(p.findChild<QPushButton *>(QStringLiteral("tur_bireysel")));
    QVERIFY(bekleKosul([&] { return p.alan(QStringLiteral("ad"))->isVisible(); }));
    // Switching the kind hides fields but does not empty them, so going back and forth loses
    // nothing.
    QCOMPARE(p.alan(QStringLiteral("ad"))->text(), QStringLiteral(" Ali "));
    tikla(kesDugmesi(&p));
    QVERIFY(bekleKosul([&] { return !p.sonuc().isEmpty(); }));
    // For an order tur goes out as null, which leaves the choice of the kind to the server; the
    // answer in the scenario names e_arsiv.
    QCOMPARE(belgeGovdesi(cagrilar("e_belge_taslak_olustur"), 0),
             QStringLiteral(
                 R"({"f":"F1","kaynak":"siparis","kaynak_id":"S-5","alici":{"tur":"bireysel","tckn":"",)"
                 R"("ad":" Ali ","adres":"","eposta":""},"tur":null})"));

    // A table bill offers the e-Adisyon.
    muhasebe::FaturaPenceresi m(QStringLiteral("F1"), QStringLiteral("masa_hesabi"), QStringLiteral("44"));
    m.show();
    QVERIFY(bekleKosul([&] { return m.bagli().has_value(); }));
    // Called for its waiting alone. The box is looked up afterwards, so that it is the one of the
    // rebuilt form and the tick below is not lost with an old one.
    kesDugmesi(&m);
    auto *kutu = m.findChild<QCheckBox *>(QStringLiteral("eAdisyon"));
    QVERIFY(kutu);
    QCOMPARE(kutu->text(), QStringLiteral("e-Adisyon olarak kes"));
    kutu->setChecked(true);
    tikla(kesDugmesi(&m));
    QVERIFY(bekleKosul([&] { return !m.sonuc().isEmpty(); }));
    // Index 1, because the window for the order above made the first draft call in this same test.
    const Json g = Json::parse(belgeGovdesi(cagrilar("e_belge_taslak_olustur"), 1).toStdString());
    QCOMPARE(yazi(g["tur"]), QStringLiteral("\"e_adisyon\""));
    QCOMPARE(yazi(g["kaynak_id"]), QStringLiteral("\"44\""));
  }

  void kesmeHatasi() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belge_taslak_olustur","durum":400,
                                  "hata":{"message":"EBELGE: Satış bulunamadı"}})"));
    muhasebe::FaturaPenceresi p(QStringLiteral("F1"), QStringLiteral("siparis"), QStringLiteral("S-5"));
    p.show();
    QVERIFY(bekleKosul([&] { return p.bagli().has_value(); }));
    // Typed before the press, to have something that a redraw after the error could lose.
    p.alan(QStringLiteral("eposta"))->setText(QStringLiteral("a@b.test"));
    tikla(kesDugmesi(&p));
    QVERIFY(bekleKosul([&] { return !p.hata().isEmpty(); }));
    QCOMPARE(p.hata(), QStringLiteral("Satış bulunamadı"));
    QVERIFY(p.sonuc().isEmpty());
    QVERIFY(!p.mesgul());
    // The form must come back usable: the error text is shown and the button can be pressed again,
    // so the user can retry without reopening the window.
    QVERIFY(bekleKosul([&] {
      auto *k = p.findChild<QPushButton *>(QStringLiteral("kes"));
      return k && k->isEnabled() && p.findChild<QLabel *>(QStringLiteral("hata"));
    }));
    QCOMPARE(p.alan(QStringLiteral("eposta"))->text(), QStringLiteral("a@b.test"));
  }

  // The road: an unissued sale, cut while not connected, then connected.
  void faturaKesYolu() {
    EBelgeler e(QStringLiteral("F1"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-15"));
    ac(e);
    // The first pass runs on the scenario's own answers, without a connection. The second
    // overrides the settings, the draft and the sending before the window is opened again, since
    // the window asks for the connection when it opens.
    for (bool bagli : {false, true}) {
      if (bagli) {
        ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"e_belge_ayari","cevap":{"bagli":true}})"));
        ortam.arka().cevapAyarla(j(
            R"({"tur":"rpc","ad":"e_belge_taslak_olustur","cevap":{"id":902,"bagli":true,"durum":"taslak","tur":"e_arsiv"}})"));
        ortam.arka().cevapAyarla(j(
            R"({"tur":"fonksiyon","ad":"e-belge","sorgu":{"gonder":"1"},"cevap":{"belge":{"durum":"onaylandi","belgeNo":"EA9"}}})"));
      }
      // Counted anew in each pass, because the earlier pass has already added a read of its own.
      const size_t okuma = cagrilar("e_belgelerim").size();
      QString sonuc;
      // The whole visit to the window happens inside this handler while the press on "faturaKes"
      // has the dialog open, so it must be set up before that press.
      auto pencere = diyalogda(QStringLiteral("muhasebeFaturaDiyalogu"), [&](QDialog *d) {
        auto *p = d->findChild<muhasebe::FaturaPenceresi *>();
        QVERIFY(bekleKosul([&] { return p->bagli().has_value(); }));
        tikla(kesDugmesi(p));
        QVERIFY(bekleKosul([&] { return p->findChild<QPushButton *>(QStringLiteral("tamam")) != nullptr; }));
        // Copied before "Tamam" is pressed, as the window belongs to the dialog that this press
        // closes.
        sonuc = p->sonuc();
        tikla(p->findChild<QPushButton *>(QStringLiteral("tamam")));
      });
      tikla(e.findChild<QPushButton *>(QStringLiteral("faturaKes")));
      // Closing the window has to bring one fresh read of the list, in which a sale just cut could
      // have moved from the unissued ones to the documents.
      QVERIFY(bekleKosul([&] { return pencere->yapildi() && cagrilar("e_belgelerim").size() == okuma + 1; }));
      QCOMPARE(sonuc, bagli
                          ? QStringLiteral("e-Arşiv kesildi: EA9.")
                          : QStringLiteral("Taslak kaydedildi. Bağlantı kurulunca fatura kesilir (Muhasebe › "
                                           "e-Belgeler)."));
    }
    QVERIFY(bekleYanitlar());
    const Json k = cagrilar("e_belge_taslak_olustur");
    QCOMPARE(k.size(), size_t(2));
    // The sale's id is the number 44 in the list and goes out as the text "44", because the window
    // takes its source id as a string.
    QVERIFY(belgeGovdesi(k, 0).startsWith(
        QStringLiteral(R"({"f":"F1","kaynak":"masa_hesabi","kaynak_id":"44",)")));
  }

  // ------------------------------------------------------------ receivables

  void kuryeAlacaklari() {
    // Unlike the amounts with two fixed decimals in the document table, this form drops trailing
    // zeros: 1550.5 gives one decimal and 0 gives none. More than two are rounded, so 12.345
    // becomes 12,35.
    QCOMPARE(para::tlYazi(1550.5), QStringLiteral("1.550,5 TL"));
    QCOMPARE(para::tlYazi(0), QStringLiteral("0 TL"));
    QCOMPARE(para::tlYazi(12.345), QStringLiteral("12,35 TL"));
    int gidilen = 0;
    // The callback takes no argument, so the widget reports that a firm was pressed but not which
    // one.
    KuryeAlacaklari k(QStringLiteral("F1"), [&] { ++gidilen; });
    k.resize(900, 500);
    k.show();
    QVERIFY(k.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QVERIFY(bekleKosul([&] { return k.satirlar().has_value(); }));
    QCOMPARE(belgeGovdesi(cagrilar("firma_kurye_alacaklari"), 0), QStringLiteral(R"({"f":"F1"})"));
    // The two rows with yon "alacak" add up to 1250.5 + 300 = 1550.5, where the 300 arrived as
    // text. The third row, with yon "baska", is in neither total, which leaves the other one at 0.
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("toplam_alacak"))->text(), QStringLiteral("1.550,5 TL"));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("toplam_borc"))->text(), QStringLiteral("0 TL"));
    const auto satirlar = k.findChildren<QWidget *>(QStringLiteral("alacakSatiri"));
    QCOMPARE(satirlar.size(), 3);
    // The second row came without a firmaAd and gets this general name instead of an empty button.
    QCOMPARE(satirlar[1]->findChild<QPushButton *>(QStringLiteral("firma"))->text(),
             QStringLiteral("İşletme"));
    // The badge has two forms: a yon other than "alacak" is shown as Borç, even though this row
    // does not count towards that total.
    QCOMPARE(satirlar[2]->findChild<QLabel *>(QStringLiteral("rozet"))->text(), QStringLiteral("Borç"));
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("rozet"))->text(), QStringLiteral("Alacak"));
    QCOMPARE(satirlar[0]->findChild<QLabel *>(QStringLiteral("tahsilat"))->text(),
             QStringLiteral("749,5 TL"));
    tikla(satirlar[0]->findChild<QPushButton *>(QStringLiteral("firma")));
    QCOMPARE(gidilen, 1);
  }

  // A failed read says why with "Yeniden dene", never "Kurye ücreti yok.";
  // the retry brings the rows.
  void kuryeAlacaklariHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void kuryeAlacaklariHatasi() {
    ortam.okumaHatasiKur("firma_kurye_alacaklari", 1);
    // Built with an empty callback; the test does not press a firm, so it is not called.
    KuryeAlacaklari k(QStringLiteral("F1"), {});
    k.show();
    OkumaDurumu *d = basarisizOkuma(&k);
    QVERIFY(d);
    // A failed read must leave the rows unset and not empty, since an empty list would mean that
    // there is nothing owed.
    QVERIFY(!k.satirlar());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("bos")));
    ortam.sifirla();
    QVERIFY((d = basarisizOkuma(&k)));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return k.satirlar().has_value(); }));
    QCOMPARE(k.findChildren<QWidget *>(QStringLiteral("alacakSatiri")).size(), 3);
    QVERIFY(!k.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  // ------------------------------------------------------------ new documents

  void yeniEvrakSeridi() {
    YeniEvraklar y(QStringLiteral("F1"));
    y.resize(1000, 600);
    y.show();
    QVERIFY(bekleKosul([&] { return y.girisler().size() == 3; }));
    // The key joins the kind and the person as text, so the number 12 in the first entry and the
    // text "12" in the third give the same key.
    QCOMPARE(yeni_evrak::anahtar(y.girisler()[0]), QStringLiteral("calisan:12"));
    QCOMPARE(yeni_evrak::anahtar(y.girisler()[2]), QStringLiteral("calisan:12"));
    // Searched again at each use, so a redraw of the strip between two presses does not leave the
    // test with old buttons.
    auto hapler = [&] { return y.findChildren<QPushButton *>(QStringLiteral("hap")); };
    QVERIFY(bekleKosul([&] { return hapler().size() == 3; }));
    QCOMPARE(hapler()[0]->text(), QStringLiteral("Ayşe · 2 evrak"));
    tikla(hapler()[1]);
    QVERIFY(bekleKosul([&] { return y.kutu() != nullptr; }));
    // The box carries the key as a property, which ties it to the chosen person without relying on
    // its visible text.
    QCOMPARE(y.kutu()->property("anahtar").toString(), QStringLiteral("kurye:5551112233"));
    QVERIFY(bekleKosul([&] { return cagrilar("kisi_faturalari_listesi").size() == 1; }));
    QCOMPARE(belgeGovdesi(cagrilar("kisi_faturalari_listesi"), 0),
             QStringLiteral(R"({"f":"F1","kisi_tur":"kurye","kisi":"5551112233"})"));
    // The same key twice: both pills chosen, the box of the first.
    tikla(hapler()[2]);
    QVERIFY(bekleKosul([&] { return y.secili() == QStringLiteral("calisan:12") && y.kutu(); }));
    QVERIFY(hapler()[0]->isChecked() && hapler()[2]->isChecked() && !hapler()[1]->isChecked());
    QVERIFY(bekleKosul([&] { return cagrilar("kisi_faturalari_listesi").size() == 2; }));
    QCOMPARE(belgeGovdesi(cagrilar("kisi_faturalari_listesi"), 1),
             QStringLiteral(R"({"f":"F1","kisi_tur":"calisan","kisi":"12"})"));
    // Tapped again: closed.
    tikla(hapler()[0]);
    QVERIFY(bekleKosul([&] { return !y.secili() && !y.kutu(); }));
    // Lets the replies still under way arrive while the strip exists, before it is destroyed at
    // the end of the test.
    QVERIFY(bekleYanitlar());
  }

  void yeniEvrakYok() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"muhasebe_yeni_evrak_listesi","cevap":null})"));
    YeniEvraklar y(QStringLiteral("F1"));
    y.show();
    // With nothing to show there is no widget to wait for, so the recorded call and the end of the
    // replies mark the moment. A null answer has to count as an empty list.
    QVERIFY(bekleKosul([&] { return cagrilar("muhasebe_yeni_evrak_listesi").size() == 1; }));
    QVERIFY(bekleYanitlar());
    QVERIFY(y.girisler().isEmpty());
    QVERIFY(!y.isVisible());
  }

  // ------------------------------------------------------------ person invoices

  void kayitTutarlari_data() {
    QTest::addColumn<QString>("tutar");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("kdv");
    QTest::addColumn<QString>("govde");  // empty: nothing is sent
    // The comma is the decimal sign, so "12,5" goes out as 12.5. A number made of spaces counts as
    // not given and is sent as null.
    QTest::newRow("virgullu") << "12,5"
                              << "  "
                              << "2,25"
                              << R"({"f":"F1","id":31,"tutar":12.5,"belge_no":null,"kdv":2.25})";
    // Spaces around the amount and the number are cut off. A kdv that cannot be read becomes null
    // and does not stop the recording, unlike an unreadable amount.
    QTest::newRow("bosluklu no") << " 40 "
                                 << " A-1 "
                                 << "x"
                                 << R"({"f":"F1","id":31,"tutar":40.0,"belge_no":"A-1","kdv":null})";
    // The amount must be above zero: 0, a negative one, letters and an empty field lead to the
    // same message, and no call is made.
    QTest::newRow("sifir") << "0"
                           << ""
                           << ""
                           << "";
    QTest::newRow("eksi") << "-3"
                          << ""
                          << ""
                          << "";
    QTest::newRow("harfler") << "abc"
                             << ""
                             << ""
                             << "";
    QTest::newRow("bos") << ""
                         << ""
                         << ""
                         << "";
  }
  void kayitTutarlari() {
    QFETCH(QString, tutar);
    QFETCH(QString, no);
    QFETCH(QString, kdv);
    QFETCH(QString, govde);
    KisiFaturalari k(QStringLiteral("F1"), QStringLiteral("kurye"), QStringLiteral("5551112233"));
    k.show();
    QVERIFY(bekleKosul([&] { return k.liste().has_value(); }));
    // Opens the form for invoice 31 directly, without a press, since this test is about how the
    // fields are read and sent.
    k.formAc(Json(31));
    k.tutarAlani()->setText(tutar);
    k.noAlani()->setText(no);
    k.kdvAlani()->setText(kdv);
    bekle(k.kaydet());
    if (govde.isEmpty()) {
      QCOMPARE(k.mesaj(), QStringLiteral("Faturanın tutarını yazın."));
      // The form stays open after a refused amount so that it can be corrected; after a success,
      // in the other branch, it closes.
      QVERIFY(k.acikForm().has_value());
      QVERIFY(bekleYanitlar());
      QCOMPARE(cagrilar("kisi_faturasi_kaydet").size(), size_t(0));
    } else {
      QCOMPARE(belgeGovdesi(cagrilar("kisi_faturasi_kaydet"), 0), govde);
      QCOMPARE(k.mesaj(), QStringLiteral("Muhasebeye gelen fatura olarak işlendi."));
      QVERIFY(!k.acikForm());
    }
  }

  void faturaSatirlari() {
    KisiFaturalari k(QStringLiteral("F1"), QStringLiteral("kurye"), QStringLiteral("5551112233"));
    k.resize(900, 500);
    k.show();
    QVERIFY(bekleKosul([&] { return k.findChildren<QWidget *>(QStringLiteral("fatura")).size() == 3; }));
    const auto bloklar = k.findChildren<QWidget *>(QStringLiteral("fatura"));
    QVERIFY(bloklar[0]->findChild<QLabel *>(QStringLiteral("yeniRozeti")));
    QVERIFY(bloklar[0]->findChild<QPushButton *>(QStringLiteral("kaydet")));
    // The recorded invoice shows its amount and number from kayit. It has no "kaydet" button, so
    // it cannot be recorded a second time from here.
    QCOMPARE(bloklar[2]->findChild<QLabel *>(QStringLiteral("muhasebedeRozeti"))->text(),
             QStringLiteral("muhasebede · 1.234,50 ₺ · No K-1"));
    QVERIFY(!bloklar[2]->findChild<QPushButton *>(QStringLiteral("kaydet")));
    // The sign in front follows the medya field and not the name: the second file has "pdf" in its
    // name but is listed as image/jpeg, so it gets the picture sign.
    QVERIFY(bloklar[0]->findChild<QLabel *>(QStringLiteral("ad"))->text().startsWith(QStringLiteral("📄 ")));
    QVERIFY(
        bloklar[1]->findChild<QLabel *>(QStringLiteral("ad"))->text().startsWith(QStringLiteral("🖼 ")));
    // A second row's form closes the first one's and empties the fields.
    k.formAc(Json(31));
    k.tutarAlani()->setText(QStringLiteral("5"));
    k.formAc(Json(32));
    QCOMPARE(yazi(*k.acikForm()), QStringLiteral("32"));
    // There is one set of fields for the whole box, shared by the rows. Emptying it on a new form
    // keeps the 5 typed for invoice 31 from being recorded for 32.
    QVERIFY(k.tutarAlani()->text().isEmpty());
    QVERIFY(bekleKosul([&] { return k.findChildren<QWidget *>(QStringLiteral("form")).size() == 1; }));
    // Closed with the cross: the typed text stays until the next form.
    k.tutarAlani()->setText(QStringLiteral("7"));
    tikla(k.findChild<QWidget *>(QStringLiteral("form"))
              ->findChild<QToolButton *>(QStringLiteral("formKapat")));
    QVERIFY(bekleKosul(
        [&] { return !k.acikForm() && k.findChildren<QWidget *>(QStringLiteral("form")).isEmpty(); }));
    QCOMPARE(k.tutarAlani()->text(), QStringLiteral("7"));
  }

  void bosFaturaKutusu() {
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"kisi_faturalari_listesi","cevap":[]})"));
    KisiFaturalari k(QStringLiteral("F1"), QStringLiteral("calisan"), QStringLiteral("12"));
    k.show();
    QVERIFY(bekleKosul([&] { return k.findChild<QLabel *>(QStringLiteral("faturaYok")) != nullptr; }));
  }

  // A failed first read says why with "Yeniden dene", never "Fatura yok.";
  // the retry brings the invoices.
  void faturaOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void faturaOkumaHatasi() {
    ortam.okumaHatasiKur("kisi_faturalari_listesi", 1);
    KisiFaturalari k(QStringLiteral("F1"), QStringLiteral("kurye"), QStringLiteral("5551112233"));
    k.resize(900, 500);
    k.show();
    OkumaDurumu *d = basarisizOkuma(&k);
    QVERIFY(d);
    // The list stays unset after a failure, which keeps it apart from the empty list of the test
    // above, where "faturaYok" is the right thing to show.
    QVERIFY(!k.liste());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("faturaYok")));
    ortam.sifirla();
    QVERIFY((d = basarisizOkuma(&k)));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return k.findChildren<QWidget *>(QStringLiteral("fatura")).size() == 3; }));
    QVERIFY(!k.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  // The road: add a file over the limit and one at it, view two, save one,
  // record one with a double press, delete one.
  void kisiFaturasiYolu() {
    QTemporaryDir dizin;
    const QString buyuk = dizin.filePath(QStringLiteral("buyuk.pdf"));
    const QString tam = dizin.filePath(QStringLiteral("tarama.webp"));
    // The two files differ by one byte around the limit, so the pair fixes that the limit itself
    // is still accepted. Their content is plain filler: the kind is taken from the name.
    for (const auto &[yol, boy] : {std::pair{buyuk, stok_muhasebe_ek::enBuyukFatura + 1},
                                   std::pair{tam, stok_muhasebe_ek::enBuyukFatura}}) {
      QFile f(yol);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(int(boy), 'x'));
    }
    int degisti = 0;
    // The callback counts how often the box reports a change to its owner; the last line of the
    // test relies on that count.
    KisiFaturalari k(QStringLiteral("F1"), QStringLiteral("kurye"), QStringLiteral("5551112233"), true,
                     [&] { ++degisti; });
    k.resize(1000, 600);
    k.show();
    k.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&k));
    QVERIFY(bekleKosul([&] { return k.liste().has_value(); }));
    auto dosyaSec = [&](const QString &yol) {
      // The path is captured by value because the handler runs later, when the dialog opens, and
      // not within the call to dosyaSec.
      return diyalogda(QStringLiteral("faturaSec"), [yol](QDialog *d) {
        auto *f = qobject_cast<QFileDialog *>(d);
        QVERIFY(f->nameFilters().join(QString()).contains(QStringLiteral("Resim ya da PDF")));
        yolSec(f, yol);
        d->accept();
      });
    };
    {
      auto sec = dosyaSec(buyuk);
      tikla(k.findChild<QPushButton *>(QStringLiteral("ekle")));
      QVERIFY(bekleKosul([&] { return k.mesaj() == QStringLiteral("Dosya en çok 5 MB olabilir."); }));
      // The size is checked before anything is sent, so the file that is too large leads to no
      // call at all.
      QCOMPARE(cagrilar("kisi_faturasi_ekle").size(), size_t(0));
    }
    {
      auto sec = dosyaSec(tam);
      tikla(k.findChild<QPushButton *>(QStringLiteral("ekle")));
      // Waits for the end of the action as well as for its message, as the next press is not taken
      // while the box is busy.
      QVERIFY(bekleKosul([&] { return k.mesaj() == QStringLiteral("Eklendi.") && !k.mesgul(); }));
      const Json g = cagrilar("kisi_faturasi_ekle").at(0)["govde"];
      QCOMPARE(yazi(g["ad"]), QStringLiteral("\"tarama.webp\""));
      QCOMPARE(yazi(g["medya"]), QStringLiteral("\"image/webp\""));
      QCOMPARE(yazi(g["kisi_tur"]), QStringLiteral("\"kurye\""));
      // The decoded content has the full size, so the file was neither cut nor sent with a few
      // bytes missing at the limit.
      QCOMPARE(QByteArray::fromBase64(QByteArray::fromStdString(g["veri"].get<std::string>())).size(),
               stok_muhasebe_ek::enBuyukFatura);
      QVERIFY(bekleKosul([&] { return cagrilar("kisi_faturalari_listesi").size() == 2; }));
    }
    // The blocks' buttons are pressed with click(): the box stands at a fixed
    // size, and a lower block can lie outside it, where a mouse click lands on
    // nothing. A block is taken once the reads have answered (each answer draws the
    // list again) and the box's last action has ended (a press while it runs
    // is not taken).
    auto blok = [&](int i) -> QWidget * {
      if (!bekleYanitlar() || !bekleKosul([&] { return !k.mesgul(); })) return nullptr;
      const auto l = k.findChildren<QWidget *>(QStringLiteral("fatura"));
      // The blocks stand in the order of the answer: 0 is invoice 31, 1 is 32. Null means that the
      // waiting timed out or that there is no such block, so callers check it where the list may
      // still be changing.
      return l.size() > i ? l[i] : nullptr;
    };
    // Viewing: written into the private folder behind the time and opened.
    QVERIFY(bekleKosul([&] { return blok(0) != nullptr; }));
    blok(0)->findChild<QPushButton *>(QStringLiteral("goruntule"))->click();
    QVERIFY(bekleKosul([&] { return acilan.adresler.size() == 1; }));
    const QString acilanYol = acilan.adresler[0].toLocalFile();
    const QFileInfo bilgi(acilanYol);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+-a_b_c\\.pdf$")).match(bilgi.fileName()).hasMatch(),
             qPrintable(bilgi.fileName()));
    QCOMPARE(bilgi.dir().path(), kurye_istihdam::ozelDizin());
    // Neither the group nor others may read the folder. Both bits are masked out together, so one
    // of them being set is enough to fail.
    QCOMPARE(QFileInfo(bilgi.dir().path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
    {
      QFile f(acilanYol);
      QVERIFY(f.open(QIODevice::ReadOnly));
      // The answer's veri is Base64, so the file has to hold the decoded bytes and not the text
      // that came over the line.
      QCOMPARE(f.readAll(), QByteArray("%PDF-1.4\n"));
    }
    // A kind the box does not take is not opened.
    const size_t okumalar = cagrilar("kisi_faturasi").size();
    // The list gives image/jpeg for this invoice, but its name ends in .desktop. Its content is
    // fetched, yet the count of opened files must stay at the one from before.
    blok(1)->findChild<QPushButton *>(QStringLiteral("goruntule"))->click();
    QVERIFY(bekleKosul([&] { return cagrilar("kisi_faturasi").size() > okumalar; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(acilan.adresler.size(), 1);
    // Saving it is allowed, with the cleaned name suggested.
    QString onerilen;
    const QString hedef = dizin.filePath(QStringLiteral("indirilen"));
    {
      auto kaydet = diyalogda(QStringLiteral("faturaKaydet"), [&](QDialog *d) {
        onerilen = d->findChild<QLineEdit *>()->text();
        yolSec(d, hedef);
        d->accept();
      });
      blok(1)->findChild<QPushButton *>(QStringLiteral("indir"))->click();
      // Waits for the file itself, because the dialog closes before the content has been fetched
      // and written.
      QVERIFY(bekleKosul([&] { return kaydet->yapildi() && QFile::exists(hedef); }));
    }
    // The name contains none of the characters that are replaced, so cleaning leaves it as it was.
    QCOMPARE(onerilen, QStringLiteral("fatura.pdf.desktop"));
    QVERIFY(bekleKosul([&] {
      auto *b = bilesenler::gosterilenBildirim(&k);
      return b && b->text() == QStringLiteral("Kaydedildi: ") + hedef;
    }));
    // Recording with a double press: one call.
    k.activateWindow();
    // A field can have the focus only in an active window, and the save dialog has taken the
    // activation away. Without this the focus check below could not succeed.
    QVERIFY(QTest::qWaitForWindowActive(&k));
    blok(0)->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QVERIFY(bekleKosul([&] { return k.acikForm().has_value() && k.tutarAlani()->isVisible(); }));
    QVERIFY(bekleKosul([&] { return k.tutarAlani()->hasFocus(); }));
    k.tutarAlani()->setText(QStringLiteral("12,5"));
    auto *isle =
        k.findChild<QWidget *>(QStringLiteral("form"))->findChild<QPushButton *>(QStringLiteral("isle"));
    QVERIFY(bekleKosul([&] { return isle->isVisible(); }));
    isle->click();
    QVERIFY(k.kaydediliyor());
    // No event loop turn lies between the two clicks, so the first call cannot have ended yet. The
    // second press must be held back by the state that kaydediliyor reports.
    isle->click();
    QVERIFY(bekleKosul([&] { return degisti == 1; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagrilar("kisi_faturasi_kaydet").size(), size_t(1));
    QCOMPARE(k.mesaj(), QStringLiteral("Muhasebeye gelen fatura olarak işlendi."));
    // Deleting: asked inline.
    QVERIFY(bekleKosul([&] { return blok(1) != nullptr; }));
    // The first press changes the block and deletes nothing; the deletion needs the "silOnay"
    // button. The block is fetched again for it, as the list is redrawn in between.
    blok(1)->findChild<QPushButton *>(QStringLiteral("sil"))->click();
    QVERIFY(
        bekleKosul([&] { return blok(1) && blok(1)->findChild<QPushButton *>(QStringLiteral("silOnay")); }));
    QVERIFY(blok(1)->findChild<QPushButton *>(QStringLiteral("silOnay")));
    bool soruVar = false;
    for (QLabel *l : blok(1)->findChildren<QLabel *>())
      soruVar = soruVar || l->text() == QStringLiteral("Silinsin mi?");
    QVERIFY(soruVar);
    blok(1)->findChild<QPushButton *>(QStringLiteral("silOnay"))->click();
    QVERIFY(bekleKosul([&] { return k.mesaj() == QStringLiteral("Silindi."); }));
    QCOMPARE(belgeGovdesi(cagrilar("kisi_faturasi_sil"), 0), QStringLiteral(R"({"f":"F1","id":32})"));
    QVERIFY(bekleYanitlar());
    // The count is still one after adding, recording and deleting, so the recording alone reports
    // a change to the owner.
    QCOMPARE(degisti, 1);
  }
};

// Supplies a main with the widget application these tests need. The include after it brings in the
// generated code for the Q_OBJECT classes declared in this source file, without which the build
// would not link.
QTEST_MAIN(TstMuhasebeBelgeler)
#include "tst_muhasebe_belgeler.moc"
