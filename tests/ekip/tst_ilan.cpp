// The job postings page against the stand-in, as a new user would go: the
// form filled from the own address, the phone and the newest ad; publishing a
// courier ad that comes back through the live list; the limit of three active
// ads with closing one; the AI review asked once; a draft with its banner; a
// business without courier work; the applications with their links, the CV
// with photo and attachment, accepting with a first shift past midnight and
// rejecting; sharing to a saved place.
#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

#include "diyalog.h"
#include "ekip/basvuru_kabul.h"
#include "ekip/ilan_ortak.h"
#include "ekip/ilan_paylas.h"
#include "ekip/ilan_sayfasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/sayfa_govdesi.h"
#include "veri/isletme_profili.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

// Twice as wide as high on purpose: the CV window must cut it to a square of 112 × 112, which a
// square picture wouldn't show.
QString ilanFotosu() {
  QImage r(40, 20, QImage::Format_RGB32);
  r.fill(0);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, "PNG");
  return QString::fromLatin1(b.toBase64());
}

// F1 is a restaurant with couriers, an address and a map position; F2 is a market without courier
// work that has two phones. Entries with "arguman" answer matching requests, the last one the
// rest. What stands under "sonra" is written into the tree after the answer, which is how a review
// or a reply to an application reaches the live list.
Json ilanSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "ilan@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {
      "F1": {"firmaAdi": "Lezzet", "merkez": {"lat": 41.0, "lng": 29.0},
             "adres": "Caferağa Mah. Moda Cad. No:5 Kadıköy/İSTANBUL", "patronTelefon": "(0532) 111-22 33"},
      "F2": {"firmaAdi": "Market", "patronTelefon": "0555 000 00 00"}},
      "araciKurumlar": {"F2": {"yetkiliTelefon": "0216 555 00 77"}}},
    "rpc": {
      "isletme_profilim": [{"arguman": {"f": "F2"}, "cevap": {"profil": "market", "kurye": false, "ad": "Market"}},
                           {"cevap": {"profil": "restoran", "kurye": true, "ad": "Restoran"}}],
      "ilan_basvuru_ozgecmisi": [
        {"arguman": {"dosya": true}, "cevap": {"veri": "JVBERi0xLjQgdGVzdA==", "ad": "../../belgeler\\cv.pdf"}},
        {"cevap": {"veri": {"adSoyad": "Ali Veli", "deneyimYil": 3, "hakkimda": ""}, "dosyaAd": "cv.pdf"}}],
      "ilan_basvurusu_yanitla": [
        {"arguman": {"t": "905551110001", "kabul": true}, "bos": true,
         "sonra": {"agac_yaz": [{"ilanlar/I1/basvurular/905551110001/durum": "firmaKabul",
                                 "ilanlar/I1/basvurular/905551110001/ilkMesai": {"bas": 1766257200000, "bit": 1766286000000}}]}},
        {"arguman": {"t": "905551110002", "kabul": false}, "bos": true,
         "sonra": {"agac_yaz": [{"ilanlar/I1/basvurular/905551110002/durum": "firmaRed"}]}}]
    },
    "fonksiyonlar": {"yz-asistan": {"cevap": {"tamam": true},
                     "sonra": {"agac_yaz": [{"ilanlar/IYZ/denetim": {"durum": "onaylandi", "kararNotu": "uygun"}}]}}}})");
  // Puts the picture into the second CV answer, the one without "dosya". The index depends on the
  // order in the text above: [0] is the attachment, [1] the CV itself.
  s["rpc"]["ilan_basvuru_ozgecmisi"][1]["cevap"]["foto"] = ilanFotosu().toStdString();
  return s;
}

// An ad with Ankara, Sunday and a pay of 90. The place differs from F1's own address and the other
// values differ from what the tests set, so the form shows which source filled a field. zaman
// decides the order, newest first.
Json eskiIlan(const char *firma, qint64 zaman, bool aktif) {
  return Json{{"firmaKodu", firma},
              {"ilanMetni", "Eski ilan"},
              {"ucret", "90"},
              {"il", "Ankara"},
              {"ilceler", Json::array({"Çankaya"})},
              {"gunler", Json::array({"Pazar"})},
              {"zaman", zaman},
              {"aktif", aktif}};
}

}  // namespace

// Receives the addresses the page opens (https, tel, file).
class IlanAdresleri : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresler;
  // The content of the last opened local file. It stays empty until one has been read, which the
  // CV test uses as its signal to go on.
  QByteArray dosya;
 public Q_SLOTS:
  // Called by QDesktopServices by its name, so it has to remain a slot named "ac" that takes a
  // QUrl. The file is read right away, so its content can be checked later.
  void ac(const QUrl &u) {
    adresler << u;
    if (u.isLocalFile()) {
      QFile f(u.toLocalFile());
      if (f.open(QIODevice::ReadOnly)) dosya = f.readAll();
    }
  }
};

// Holds the page as a member so that the helpers can search it, and cleanup() destroys it after
// each test. Widgets are looked up by object name at the moment of use, because a change of the
// ads redraws the cards and pointers kept from before may dangle.
class TstIlan : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<IlanSayfasi> sayfa_;
  // Registered once as the handler for the whole run, so it must outlive the tests; init() empties
  // it between them.
  IlanAdresleri adresler_;

  // Opens the page for a business and returns it once the ads and the phone are there and no
  // answer is outstanding, or nullptr on a timeout, which is why callers check the result. A
  // business without a phone would wait in vain. Ads a test wants to find at opening are written
  // before this call.
  IlanSayfasi *ac(const QString &kod = QStringLiteral("F1")) {
    // Only the page's own requests count from here on.
    ortam_.arka().istekleriTemizle();
    sayfa_ = std::make_unique<IlanSayfasi>(Isletme(kod, QStringLiteral("Lezzet")));
    sayfa_->resize(900, 900);
    sayfa_->show();
    if (!bekleKosul([&] { return sayfa_->ilanlar() && !sayfa_->telefon().isEmpty(); })) return nullptr;
    if (!bekleYanitlar()) return nullptr;
    return sayfa_.get();
  }
  // Finds the card of one ad by its id. The result is good until the next redraw, so callers ask
  // again instead of keeping it.
  QWidget *kart(const QString &id) { return sayfa_->findChild<QWidget *>(QStringLiteral("ilan_") + id); }
  // Accepts a null parent, so it can be chained to kart() or to a row that may not exist.
  QPushButton *dugme(QWidget *ust, const char *ad) {
    return ust ? ust->findChild<QPushButton *>(QString::fromLatin1(ad)) : nullptr;
  }
  // Writes one value at a path of the tree and waits for it. The whole path is a single key, so
  // "ilanlar/A1/aktif" changes that field and leaves the rest of the ad alone.
  void yaz(const QString &yol, const Json &deger) {
    Json adim = Json::object();
    adim[yol.toStdString()] = deger;
    bekle(Agac::yaz(adim));
  }
  // Makes the form valid except for what a test takes away again.
  void gecerliForm() {
    // Place and schedule go straight into form_, past the widgets; the pay goes through its field,
    // where it is checked. Call this after the newest ad has filled the form, or the filling could
    // change these values again.
    sayfa_->form_.il = QStringLiteral("İstanbul");
    sayfa_->form_.ilceler = {QStringLiteral("Kadıköy")};
    sayfa_->form_.surekli = true;
    sayfa_->ucretAlani_->setText(QStringLiteral("100"));
  }
  // Counts by the full path of the request, while cagrilar() looks up calls by the name of the
  // function.
  int cagriSayisi(const char *yol) {
    return int(ortam_.arka().isteklerYolu(QString::fromLatin1(yol)).size());
  }

 private Q_SLOTS:
  void initTestCase() {
    // Map and sharing links are built on test hosts, so the expected addresses are fixed. They are
    // set before any page is made.
    qputenv("VELNORA_HARITA_BAGLANTI_ADRESI", "https://harita.test");
    qputenv("VELNORA_WHATSAPP_SOHBET_ADRESI", "https://wa.test/");
    qputenv("VELNORA_TELEGRAM_PAYLASIM_ADRESI", "https://tg.test");
    ortam_.kur(ilanSenaryosu(), QStringLiteral("ilan@t.test"));
    // Web, phone and file links go to adresler_ instead of opening a browser, a dialler or a
    // viewer. cleanupTestCase() takes the handlers away again.
    for (const char *s : {"https", "tel", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(s), &adresler_, "ac");
  }
  void init() {
    ortam_.hazirla();
    // The business profiles and the copies of the tree are held outside the page, so without this
    // a test could see what an earlier one had read.
    isletme_profili::profiller().temizle();
    Agac::kopyalariSil();
    adresler_.adresler.clear();
    adresler_.dosya.clear();
  }
  void cleanup() {
    // Undoes the pinned clock and a draft that wasn't used up, both of which are set for the
    // process and not for a page.
    ilan::saatAyarla(nullptr);
    ilan::ilanTaslagi().ayarla(std::nullopt);
    sayfa_.reset();
    // Takes away windows that a failed test may have left open. deleteLater() just queues the
    // deletion, so the next line sends those events at once, before the environment is ended.
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }
  void cleanupTestCase() {
    for (const char *s : {"https", "tel", "file"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
  }

  // The panel's page, keyed by the business.
  void panelSayfasi() {
    // The page is made through the panel's own function; its object name is "ilan" followed by the
    // business code.
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(Sayfa::ilan, Isletme(QStringLiteral("F1")), nullptr));
    QCOMPARE(w->objectName(), QStringLiteral("ilanF1"));
    QVERIFY(qobject_cast<IlanSayfasi *>(w.get()));
  }

  // A failed first read of the ads shows its failure with "Yeniden dene",
  // never "Yükleniyor…"; pressed once the backend answers again, it brings
  // the list.
  void ilkOkumaHatasi() {
    // A thousand failures, so that repeated attempts fail as well, and just for requests that
    // contain "ilanlar" in quotes. ac() can't be used here, as it waits for a list that doesn't
    // come.
    ortam_.arka().aksaklik(Json{
        {"durum", 502}, {"govde", "<html>bad gateway</html>"}, {"adet", 1000}, {"icerir", "\"ilanlar\""}});
    sayfa_ = std::make_unique<IlanSayfasi>(Isletme(QStringLiteral("F1"), QStringLiteral("Lezzet")));
    sayfa_->resize(900, 900);
    sayfa_->show();
    // Looks the widget up on each call, since the page may replace it between two polls.
    auto durum = [&] { return sayfa_->findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 60000);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    // After a failure the list has no value at all, which differs from a list that was read and is
    // empty.
    QVERIFY(!sayfa_->ilanlar());
    // Lifts the failure, so that the press of the button below is answered.
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(sayfa_->ilanlar().has_value(), 60000);
    QVERIFY(bekleYanitlar());
  }

  // The own address, the owner's phone and the newest ad fill the form; a
  // courier ad is published and comes back through the live list.
  void kuryeIlaniYayinla() {
    // A closed ad, which still counts as the newest one for filling the form.
    yaz(QStringLiteral("ilanlar/ESKI"), eskiIlan("F1", 1000, false));
    IlanSayfasi *s = ac();
    QVERIFY(s);
    // Brackets, dash and blanks are dropped from "(0532) 111-22 33".
    QCOMPARE(s->telefon(), QStringLiteral("05321112233"));
    QTRY_VERIFY_WITH_TIMEOUT(s->form().mahalleler == QStringList{QStringLiteral("Caferağa Mah")}, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(s->sonIlanDoldu_, 60000);
    // The own address wins over the ad: the ad says Ankara and Çankaya, the form İstanbul and
    // Kadıköy. Days and pay, which the address can't give, come from the ad.
    QCOMPARE(s->form().il, QStringLiteral("İstanbul"));
    QCOMPARE(s->form().ilceler, QStringList{QStringLiteral("Kadıköy")});
    QCOMPARE(s->form().gunler, QStringList{QStringLiteral("Pazar")});
    QCOMPARE(s->ucretAlani_->text(), QStringLiteral("90"));
    QVERIFY(kart(QStringLiteral("ESKI"))
                ->findChild<QLabel *>(QStringLiteral("ilanMetni"))
                ->text()
                .endsWith(QStringLiteral("(Kapatıldı)")));

    s->ucretAlani_->setText(QStringLiteral("85"));
    s->findChild<QCheckBox *>(QStringLiteral("kutu_Motor"))->click();
    s->findChild<QCheckBox *>(QStringLiteral("kutu_Cuma"))->click();
    // Sunday came from the old ad and stays; the ticked Friday is added after it.
    QCOMPARE(s->form().gunler, QStringList({"Pazar", "Cuma"}));
    dugme(s, "yayinla")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s->ilanlar()->size() == 2, 60000);
    QCOMPARE(s->mesaj(),
             QStringLiteral("İlan yayınlandı. Aşağıdan WhatsApp ve diğer yerlerde de paylaşabilirsiniz."));
    // Publishing sets the form back to its defaults: courier, paid by the packet, from 09:00, with
    // place and pay empty. A second press therefore can't publish the same ad again unnoticed.
    QCOMPARE(s->form().meslek, QStringLiteral("Kurye"));
    QCOMPARE(s->form().hakedisTuru, QStringLiteral("paketBasi"));
    QCOMPARE(s->form().baslangicSaati, QStringLiteral("09:00"));
    QVERIFY(s->form().il.isEmpty());
    QVERIFY(s->ucretAlani_->text().isEmpty());
    // The newest ad comes first, so front() is the one just published and not ESKI.
    const Json yeni = s->ilanlar()->front().kayit;
    QVERIFY(yeni["firmaAdi"] == Json("Lezzet"));
    QVERIFY(yeni["telefon"] == Json("05321112233"));
    QCOMPARE(yeni["merkezLat"].get<double>(), 41.0);
    QVERIFY(yeni["aracTurleri"] == Json::array({"Motor"}));
    QVERIFY(yeni["mahalleler"] == Json::array({"Caferağa Mah"}));
    const QString metin = QString::fromStdString(yeni["ilanMetni"].get<std::string>());
    // The position is written as "41.0,29.0", with the decimals kept for whole numbers.
    QVERIFY2(metin.contains(QStringLiteral("\nHaritada Konum: https://harita.test/?q=41.0,29.0")),
             qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("Çalışma: Pazar, Cuma (09:00-18:00)")));
    QWidget *k = kart(QString::fromStdString(yeni["_id"].get<std::string>()));
    QVERIFY(k);
    // A new ad is active, so its button offers to close it and sharing is possible.
    QCOMPARE(dugme(k, "acKapat")->text(), QStringLiteral("İlanı kapat"));
    QVERIFY(dugme(k, "paylas"));
  }

  // A pay that is no amount is named under its field and nothing is
  // published; the typed text stays, and a real amount is published.
  void yanlisUcretYayinlanmaz_data() {
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    QTest::newRow("abc ₺") << QStringLiteral("abc ₺")
                           << QStringLiteral("Tutarı rakamla yazın (ör. 1250,50).");
    // The text is a proper number but lies above the limit of 10.000.000, so it gets a message of
    // its own.
    QTest::newRow("sınır üstü") << QStringLiteral("99999999999")
                                << QStringLiteral("En fazla 10.000.000 TL olabilir.");
  }
  void yanlisUcretYayinlanmaz() {
    QFETCH(QString, ucret);
    QFETCH(QString, mesaj);
    IlanSayfasi *s = ac();
    QVERIFY(s);
    QVERIFY(bekleYanitlar());
    // With the rest of the form valid, the pay is the one thing that can hold the ad back.
    gecerliForm();
    s->ucretAlani_->setText(ucret);
    // The number of writes before the press; the refused press must leave it unchanged and the
    // accepted one raises it by exactly one.
    const int once = cagriSayisi("/rest/v1/rpc/web_yaz");
    dugme(s, "yayinla")->click();
    // Checked without waiting: the message is there as soon as the click returns.
    QCOMPARE(AlanDenetimi::mesaj(s->ucretAlani_), mesaj);
    QVERIFY(bekleYanitlar());
    QCOMPARE(cagriSayisi("/rest/v1/rpc/web_yaz"), once);
    QCOMPARE(s->ucretAlani_->text(), ucret);
    s->ucretAlani_->setText(QStringLiteral("150"));
    dugme(s, "yayinla")->click();
    QTRY_COMPARE_WITH_TIMEOUT(cagriSayisi("/rest/v1/rpc/web_yaz"), once + 1, 60000);
    // The message under the field goes away once the pay is accepted.
    QCOMPARE(AlanDenetimi::mesaj(s->ucretAlani_), QString());
  }

  // Three active ads refuse a fourth (after the form's own check); closing
  // one lets it through.
  void ucAktifSiniri() {
    // The times are 1001, 1002 and 1003, so in the list, newest first, A3 comes at index 0 and A1
    // at index 2.
    for (int i = 1; i <= 3; ++i) yaz(QStringLiteral("ilanlar/A%1").arg(i), eskiIlan("F1", 1000 + i, true));
    // The newest and active ad belongs to another business. It must neither be listed nor counted
    // towards the limit.
    yaz(QStringLiteral("ilanlar/BASKA"), eskiIlan("F9", 9999, true));
    IlanSayfasi *s = ac();
    QVERIFY(s);
    QCOMPARE(s->ilanlar()->size(), size_t(3));
    QCOMPARE(s->findChild<Bolum *>(QStringLiteral("yeniIlan"))->rozetEtiketi()->text(), QStringLiteral("3"));
    // The newest ad has to be in the form first; otherwise its values could overwrite those of
    // gecerliForm().
    QTRY_VERIFY_WITH_TIMEOUT(s->sonIlanDoldu_, 60000);
    gecerliForm();
    s->ucretAlani_->clear();
    dugme(s, "yayinla")->click();
    // An empty pay is reported before the limit, although three ads are active already.
    QCOMPARE(AlanDenetimi::mesaj(s->ucretAlani_), QStringLiteral("Bu alan boş bırakılamaz."));
    s->ucretAlani_->setText(QStringLiteral("100"));
    dugme(s, "yayinla")->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        s->mesaj(), QStringLiteral("En fazla 3 aktif ilan yayınlayabilirsiniz. Önce birini kapatın."), 60000);
    QVERIFY(bekleYanitlar());
    // The refusal comes before anything is written.
    QCOMPARE(cagriSayisi("/rest/v1/rpc/web_yaz"), 0);

    // Closing: one write of "aktif", the button off while it runs, a second
    // run of the same key refused.
    QPushButton *kapat = dugme(kart(QStringLiteral("A1")), "acKapat");
    kapat->click();
    // The ad counts as busy as soon as the click returns, before the write has been answered.
    QVERIFY(s->mesgulMu(QStringLiteral("A1")));
    QVERIFY(!dugme(kart(QStringLiteral("A1")), "acKapat")->isEnabled());
    bool kosti = false;
    // calistir() refuses a key that is already running: it gives false and doesn't start the
    // function, so a double click can't send two writes.
    QVERIFY(!bekle(s->calistir(QStringLiteral("A1"), [&kosti]() -> QCoro::Task<> {
      kosti = true;
      co_return;
    })));
    QVERIFY(!kosti);
    // Index 2 is A1, the oldest of the three.
    QTRY_VERIFY_WITH_TIMEOUT(!ilan::aktifMi((*s->ilanlar())[2]), 60000);
    QCOMPARE(dugme(kart(QStringLiteral("A1")), "acKapat")->text(), QStringLiteral("İlanı aç"));
    // A closed ad can't be shared.
    QVERIFY(!dugme(kart(QStringLiteral("A1")), "paylas"));
    // Closing writes the single path "ilanlar/A1/aktif" and not the whole ad, so other fields
    // changed meanwhile aren't overwritten.
    const Json yazilan = ortam_.cagrilar(QStringLiteral("web_yaz")).back()["govde"]["adimlar"][0];
    QCOMPARE(destek::yazi(yazilan), QStringLiteral(R"({"ilanlar/A1/aktif":false})"));
    dugme(s, "yayinla")->click();
    // Two ads are still active after the closing, so the new one is the third. The list has four
    // entries because closed ads stay in it.
    QTRY_VERIFY_WITH_TIMEOUT(s->ilanlar()->size() == 4, 60000);
  }

  // A failed close shows the error beside the publish button.
  void kapatmaHatasi() {
    yaz(QStringLiteral("ilanlar/A1"), eskiIlan("F1", 1000, true));
    IlanSayfasi *s = ac();
    QVERIFY(s);
    // Refuses one write. It is set after the ad is stored and the page is open, so that the
    // refusal meets the close and nothing before it.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "web_yaz"}, {"adet", 1}, {"hata", {{"message", "Yetkiniz yok"}}}});
    dugme(kart(QStringLiteral("A1")), "acKapat")->click();
    QTRY_COMPARE_WITH_TIMEOUT(s->mesaj(), QStringLiteral("Yetkiniz yok"), 60000);
    // The failure releases the busy key, so the close can be tried again, and the ad is still
    // active.
    QVERIFY(dugme(kart(QStringLiteral("A1")), "acKapat")->isEnabled());
    QVERIFY(ilan::aktifMi(s->ilanlar()->front()));
  }

  // An ad waiting for the AI review is sent once, however often the list
  // comes; the review's answer arrives as the badge.
  void yzDenetimi() {
    // With a time of 5000 this ad comes before A1, which puts A1 at index 1 for the check below.
    Json bekleyen = eskiIlan("F1", 5000, true);
    bekleyen["denetim"] = Json{{"durum", "yz_bekliyor"}};
    yaz(QStringLiteral("ilanlar/IYZ"), bekleyen);
    yaz(QStringLiteral("ilanlar/A1"), eskiIlan("F1", 1000, true));
    IlanSayfasi *s = ac();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(kart(QStringLiteral("IYZ"))->findChild<QLabel *>(QStringLiteral("denetim")),
                             60000);
    QCOMPARE(kart(QStringLiteral("IYZ"))->findChild<QLabel *>(QStringLiteral("denetim"))->text(),
             QStringLiteral("Yönetici onayladı · uygun"));
    // Puts the same ad back to waiting. The badge disappears, but the ad was already sent from
    // this page and must not be sent again.
    yaz(QStringLiteral("ilanlar/IYZ/denetim"), Json{{"durum", "yz_bekliyor"}});
    QTRY_VERIFY_WITH_TIMEOUT(!kart(QStringLiteral("IYZ"))->findChild<QLabel *>(QStringLiteral("denetim")),
                             60000);
    // A change of another ad brings the list once more while IYZ is still waiting, one more chance
    // for a wrong second request.
    yaz(QStringLiteral("ilanlar/A1/aktif"), false);
    QTRY_VERIFY_WITH_TIMEOUT(!ilan::aktifMi((*s->ilanlar())[1]), 60000);
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    // Counted after the outstanding answers are in, so that a late second request would be seen.
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(destek::yazi(c[0]["govde"]), QStringLiteral(R"({"firma":"F1","ilanDenetle":"IYZ"})"));
  }

  // A draft fills the form and the banner once; the newest ad then keeps
  // the schedule and the profession.
  void taslak() {
    yaz(QStringLiteral("ilanlar/ESKI"), eskiIlan("F1", 1000, true));
    IlanTaslagi t;
    // A Tuesday, so the form must tick "Salı".
    t.tarih = QDate(2026, 12, 15);
    t.baslangic = QStringLiteral("17:00");
    t.bitis = QStringLiteral("23:00");
    t.kisi = 3;
    t.kaynak = QStringLiteral("mesaiPlani");
    // Left for the page before it is made, as the page picks it up on opening.
    ilan::ilanTaslagi().ayarla(t);
    IlanSayfasi *s = ac();
    QVERIFY(s);
    // The page takes the draft out of the shared place, so a second page finds nothing there.
    QVERIFY(!ilan::ilanTaslagi().deger());
    QTRY_VERIFY_WITH_TIMEOUT(s->sonIlanDoldu_, 60000);
    // The newest ad says Sunday, but the day from the draft stays. Its pay of 90 is taken over,
    // because the draft has none.
    QCOMPARE(s->form().gunler, QStringList{QStringLiteral("Salı")});
    QVERIFY(s->form().gunlukIs);
    QCOMPARE(s->form().baslangicSaati, QStringLiteral("17:00"));
    QCOMPARE(s->aciklamaAlani_->toPlainText(), QStringLiteral("3 kurye aranıyor."));
    QCOMPARE(s->ucretAlani_->text(), QStringLiteral("90"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("bant"))->text(),
             QStringLiteral("Mesai planından dolduruldu: 15.12.2026 17:00–23:00 · 3 kurye gerekiyor."));
    // A page opened later shows no banner, which proves that the draft is used once.
    IlanSayfasi ikinci(Isletme(QStringLiteral("F1")));
    QVERIFY(!ikinci.findChild<QLabel *>(QStringLiteral("bant")));
    QVERIFY(!ikinci.taslak());
  }

  // Without courier work: no courier fields, the profession asked for, the
  // agency's phone first; publishing stores "Kurye" paid hourly.
  void kuryesizIsletme() {
    IlanSayfasi *s = ac(QStringLiteral("F2"));
    QVERIFY(s);
    // F2 has two phones: the agency's 0216 number goes before the owner's 0555 number.
    QCOMPARE(s->telefon(), QStringLiteral("02165550077"));
    // The profile comes in a read of its own, and the fields depend on it, so the checks have to
    // wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(s->profil_.has_value(), 60000);
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("kuryeKapali")));
    auto *meslek = s->findChild<QComboBox *>(QStringLiteral("meslekSecimi"));
    QCOMPARE(meslek->currentText(), QStringLiteral("Meslek seçin"));
    QCOMPARE(meslek->itemText(1), QStringLiteral("Market meslekleri"));
    // Index 0 is the prompt and index 1 a heading, so a real profession is found further down.
    // "Kurye" gives -1, that is, it isn't offered.
    QVERIFY(meslek->findData(QStringLiteral("Kasiyer"), Qt::UserRole) > 0);
    QCOMPARE(meslek->findData(QStringLiteral("Kurye"), Qt::UserRole), -1);
    auto *odeme = s->findChild<QComboBox *>(QStringLiteral("odemeTuru"));
    QCOMPARE(odeme->findData(QStringLiteral("paketBasi")), -1);
    QCOMPARE(odeme->currentData().toString(), QStringLiteral("saatlik"));
    QVERIFY(!s->findChild<QCheckBox *>(QStringLiteral("kutu_Motor")));
    QVERIFY(!s->findChild<QComboBox *>(QStringLiteral("aracSahipligi")));
    // Checks isVisible() and not the mere existence, as this field stays in the page and is just
    // hidden.
    QVERIFY(!s->kmAlani_->isVisible());
    gecerliForm();
    // Puts a vehicle into the form past the missing checkboxes. The published ad must have an
    // empty list nevertheless, since the business has no courier work.
    s->form_.aracTurleri = {QStringLiteral("Motor")};
    dugme(s, "yayinla")->click();
    QTRY_VERIFY_WITH_TIMEOUT(s->ilanlar()->size() == 1, 60000);
    const Json k = s->ilanlar()->front().kayit;
    // No profession was chosen, and the ad is stored with "Kurye".
    QVERIFY(k["meslek"] == Json("Kurye"));
    QVERIFY(k["hakedisTuru"] == Json("saatlik"));
    QVERIFY(k["aracTurleri"] == Json::array());
    // An added profession is chosen at once and kept on this computer.
    s->meslekAlani_->setText(QStringLiteral("Kuaför kalfası yardımcısı ve çırağı"));
    dugme(s, "meslekEkle")->click();
    // The added name is cut to 30 characters: "Kuaför kalfası yardımcısı ve " has 29, so just the
    // "ç" of the last word remains.
    QCOMPARE(s->form().meslek, QStringLiteral("Kuaför kalfası yardımcısı ve ç"));
    // A second page finds the added name under its own heading, so it wasn't held by the first
    // page alone.
    IlanSayfasi yine(Isletme(QStringLiteral("F2")));
    auto *m2 = yine.findChild<QComboBox *>(QStringLiteral("meslekSecimi"));
    QVERIFY(m2->findText(QStringLiteral("Eklediklerim")) > 0);
    QVERIFY(m2->findData(QStringLiteral("Kuaför kalfası yardımcısı ve ç"), Qt::UserRole) > 0);
  }

  // Applications: links, the CV with photo and attachment, accepting with a
  // first shift past midnight and rejecting.
  void basvurular() {
    Json a = eskiIlan("F1", 1000, true);
    // The first application is complete. The second has a number as its name, an empty phone and a
    // latitude given as text, and the third isn't an object; the page must cope with all of them.
    a["basvurular"] = j(R"({"905551110001": {"kuryeAd": "Ali", "telefon": "0555 111 00 01", "konumLat": 41,
                                              "konumLng": 29.5},
                             "905551110002": {"kuryeAd": 5, "telefon": "", "konumLat": "41", "konumLng": 29},
                             "bozuk": 3})");
    yaz(QStringLiteral("ilanlar/I1"), a);
    // Pins the page's clock to noon on 20 December 2026; the limits of the date picker are derived
    // from it.
    ilan::saatAyarla([] { return QDateTime(QDate(2026, 12, 20), QTime(12, 0)); });
    IlanSayfasi *s = ac();
    QVERIFY(s);
    dugme(kart(QStringLiteral("I1")), "basvurular")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        kart(QStringLiteral("I1"))->findChild<QWidget *>(QStringLiteral("basvuru_905551110002")), 60000);
    // Counts the reads of this ad's applications. The count is compared before and after a reply
    // to see that the list was read anew.
    const auto basvuruOkumasi = [this] {
      int n = 0;
      for (const Json &c : ortam_.cagrilar(QStringLiteral("yoldan_oku_ozetli")))
        if (c["govde"]["yol"] == Json("ilanlar/I1/basvurular")) ++n;
      return n;
    };
    // Asks the tree itself until the state is there, independent of what the page shows.
    const auto durumBekle = [](const char *tel, const char *durum) {
      const QString yol =
          QStringLiteral("ilanlar/I1/basvurular/") + QLatin1String(tel) + QStringLiteral("/durum");
      return bekleKosul([&] { return bekle(Agac::oku(yol)) == Json(durum); });
    };
    // Closed and opened again: read afresh.
    const auto yenidenAc = [this] {
      dugme(kart(QStringLiteral("I1")), "basvurular")->click();
      // Waits until the page has let go of the list; a second click before that might not open it
      // again.
      QVERIFY(bekleKosul([this] { return !sayfa_->basvurular_; }));
      dugme(kart(QStringLiteral("I1")), "basvurular")->click();
    };
    // The rows as drawn now: a redraw of the page replaces them.
    const auto satir = [this](const char *tel) -> QWidget * {
      QWidget *k = kart(QStringLiteral("I1"));
      return k ? k->findChild<QWidget *>(QStringLiteral("basvuru_") + QLatin1String(tel)) : nullptr;
    };
    QCOMPARE(satir("905551110001")->findChild<QLabel *>(QStringLiteral("kimlik"))->text(),
             QStringLiteral("Ali — 0555 111 00 01"));
    // A name that isn't text becomes "?" and an empty phone "-".
    QCOMPARE(satir("905551110002")->findChild<QLabel *>(QStringLiteral("kimlik"))->text(),
             QStringLiteral("? — -"));
    QVERIFY(!dugme(satir("905551110002"), "ara"));
    // A latitude given as text isn't accepted as a position, so the row says so instead of
    // offering a map link. Without a phone there is no call button either.
    QVERIFY(satir("905551110002")->findChild<QLabel *>(QStringLiteral("konumYok")));
    dugme(satir("905551110001"), "ara")->click();
    dugme(satir("905551110001"), "konum")->click();
    QCOMPARE(adresler_.adresler.value(0).toString(), QStringLiteral("tel:05551110001"));
    // Whole numbers stored without decimals stay that way: "41,29.5", unlike the "41.0" of the
    // ad's own text.
    QCOMPARE(adresler_.adresler.value(1).toString(), QStringLiteral("https://harita.test/?q=41,29.5"));
    QCOMPARE(dugme(satir("905551110001"), "kabulEt")->text(), QStringLiteral("Kabul et"));

    // The CV: its rows, the photo cut to 112 × 112, the attachment saved in
    // the private folder under its last name and opened.
    const auto cv = diyalogda(QStringLiteral("ozgecmis"), [this](QDialog *d) {
      QCOMPARE(d->findChild<QLabel *>(QStringLiteral("cv_adSoyad"))->text(), QStringLiteral("Ali Veli"));
      QCOMPARE(d->findChild<QLabel *>(QStringLiteral("cv_deneyimYil"))->text(), QStringLiteral("3"));
      // An empty value in the CV gets no row.
      QVERIFY(!d->findChild<QLabel *>(QStringLiteral("cv_hakkimda")));
      QCOMPARE(d->findChild<QLabel *>(QStringLiteral("foto"))->pixmap().size(), QSize(112, 112));
      d->findChild<QPushButton *>(QStringLiteral("ek"))->click();
      // The attachment is fetched and stored after the click, so the dialog is kept open until
      // adresler_ has read the file.
      QVERIFY(QTest::qWaitFor([this] { return !adresler_.dosya.isEmpty(); }, 60000));
      d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    });
    dugme(satir("905551110001"), "ozgecmis")->click();
    QTRY_VERIFY_WITH_TIMEOUT(cv->yapildi(), 60000);
    QCOMPARE(adresler_.dosya, QByteArray("%PDF-1.4 test"));
    // The name sent contains "..", a slash and a backslash. Just the part after the last separator
    // is used, so the file ends up inside the folder of the attachments.
    QCOMPARE(adresler_.adresler.last().toLocalFile(), ilan::ekKlasoru() + QStringLiteral("/cv.pdf"));

    // Accepting: the start from the pickers, the end typed; 22:00 to 06:00
    // ends the next morning.
    dugme(satir("905551110001"), "kabulEt")->click();
    dugme(satir("905551110001"), "kabulSor")->click();
    // Accepting without a chosen start shows an error in the row and sends nothing: later exactly
    // one reply is counted.
    QTRY_VERIFY_WITH_TIMEOUT(satir("905551110001")->findChild<QLabel *>(QStringLiteral("hata")), 60000);
    // The pickers belong to the window: a redraw of the page (a change of
    // the ads it listens to) that replaces the row meanwhile closes nothing,
    // and the choice reaches the row shown then.
    QVERIFY(bekleYanitlar());
    // Both handlers are registered before the click, as the time picker follows the date picker.
    const auto tarih = diyalogda(QStringLiteral("tarihSec"), [&](QDialog *d) {
      // A change of the ad while the picker is open draws the rows anew.
      QPointer<QWidget> acan = satir("905551110001");
      yaz(QStringLiteral("ilanlar/I1/aciklama"), Json("Akşam vardiyası"));
      QTRY_VERIFY_WITH_TIMEOUT(!acan && satir("905551110001"), 60000);
      auto *t = d->findChild<QCalendarWidget *>();
      // From the day before the pinned date to one year after it.
      QCOMPARE(t->minimumDate(), QDate(2026, 12, 19));
      QCOMPARE(t->maximumDate(), QDate(2027, 12, 20));
      t->setSelectedDate(QDate(2026, 12, 21));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const auto saat = diyalogda(QStringLiteral("saatSec"), [](QDialog *d) {
      d->findChild<QTimeEdit *>()->setTime(QTime(22, 0));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    dugme(satir("905551110001"), "basSec")->click();
    QTRY_VERIFY_WITH_TIMEOUT(saat->yapildi() && tarih->yapildi(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(dugme(satir("905551110001"), "basSec")->text(), QStringLiteral("21.12 22:00"),
                              60000);
    QCOMPARE(dugme(satir("905551110001"), "basSec")->text(), QStringLiteral("21.12 22:00"));
    // "Vazgeç" keeps the choice for the next opening.
    dugme(satir("905551110001"), "editoruKapat")->click();
    dugme(satir("905551110001"), "kabulEt")->click();
    QCOMPARE(dugme(satir("905551110001"), "basSec")->text(), QStringLiteral("21.12 22:00"));
    // Typed as four digits; the field adds the colon.
    QTest::keyClicks(satir("905551110001")->findChild<QLineEdit *>(QStringLiteral("bitis")),
                     QStringLiteral("0600"));
    QCOMPARE(satir("905551110001")->findChild<QLineEdit *>(QStringLiteral("bitis"))->text(),
             QStringLiteral("06:00"));
    const int okumalar = basvuruOkumasi();
    // The answer is held while a change of the ad draws the rows anew: the
    // row that sent it is gone when it arrives, and the list is still read again.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 3000, "adet": 1, "icerir": "ilan_basvurusu_yanitla"})"));
    QPointer<QWidget> gonderen = satir("905551110001");
    dugme(satir("905551110001"), "kabulSor")->click();
    yaz(QStringLiteral("ilanlar/I1/aciklama"), Json("Gece vardiyası"));
    QTRY_VERIFY_WITH_TIMEOUT(!gonderen && satir("905551110001"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("ilan_basvurusu_yanitla")).size() == 1, 60000);
    const Json kabul = ortam_.cagrilar(QStringLiteral("ilan_basvurusu_yanitla"))[0]["govde"];
    // Built in local time, as the pickers are, so the comparison holds in whatever zone the test
    // runs.
    const qint64 bas = QDateTime(QDate(2026, 12, 21), QTime(22, 0)).toMSecsSinceEpoch();
    QCOMPARE(kabul["ilk_bas"].get<qint64>(), bas);
    // The end, 06:00, is earlier in the day than the start, 22:00, so it falls on 22 December: 8
    // hours, or 28,800,000 ms.
    QCOMPARE(kabul["ilk_bit"].get<qint64>() - bas, qint64(8 * 3600000));
    QVERIFY(kabul["kabul"] == Json(true));
    // The row asks the card to read the applications again; the stand-in
    // writes the answer's state only after answering, so the list is opened
    // anew once the tree holds it.
    QTRY_VERIFY_WITH_TIMEOUT(basvuruOkumasi() > okumalar, 60000);
    QVERIFY(durumBekle("905551110001", "firmaKabul"));
    yenidenAc();
    QTRY_VERIFY_WITH_TIMEOUT(
        satir("905551110001") && satir("905551110001")->findChild<QLabel *>(QStringLiteral("durumRozeti")),
        60000);
    QVERIFY(satir("905551110001")
                ->findChild<QLabel *>(QStringLiteral("durumRozeti"))
                ->text()
                .startsWith(QStringLiteral("Kabul edildi · kuryenin onayı bekleniyor · ilk mesai ")));
    // Once accepted, the same button serves to change the first shift.
    QCOMPARE(dugme(satir("905551110001"), "kabulEt")->text(), QStringLiteral("İlk mesaiyi değiştir"));

    // Rejecting at once, with null times.
    dugme(satir("905551110002"), "reddet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ortam_.cagrilar(QStringLiteral("ilan_basvurusu_yanitla")).size() == 2, 60000);
    const Json red = ortam_.cagrilar(QStringLiteral("ilan_basvurusu_yanitla"))[1]["govde"];
    // Compared as text, which also fixes the order of the keys and that both times are sent as
    // null and not left out.
    QCOMPARE(destek::yazi(red), QStringLiteral(R"({"f":"F1","ilan":"I1","t":"905551110002","kabul":false,)"
                                               R"("ilk_bas":null,"ilk_bit":null})"));
    QVERIFY(durumBekle("905551110002", "firmaRed"));
    yenidenAc();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          QWidget *b =
              kart(QStringLiteral("I1"))->findChild<QWidget *>(QStringLiteral("basvuru_905551110002"));
          auto *r = b ? b->findChild<QLabel *>(QStringLiteral("durumRozeti")) : nullptr;
          return r && r->text() == QStringLiteral("Reddedildi");
        }(),
        60000);
    // A rejected application can't be rejected again, but it can still be accepted.
    QVERIFY(!dugme(satir("905551110002"), "reddet"));
    QCOMPARE(dugme(satir("905551110002"), "kabulEt")->text(), QStringLiteral("Kabul et"));
    // Pressed again, the list closes.
    dugme(kart(QStringLiteral("I1")), "basvurular")->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        !kart(QStringLiteral("I1"))->findChild<QWidget *>(QStringLiteral("basvuru_905551110002")), 60000);
  }

  // Sharing: WhatsApp, Telegram, the clipboard, and a saved place added,
  // used and deleted.
  void paylasim() {
    yaz(QStringLiteral("ilanlar/A1"), eskiIlan("F1", 1000, true));
    IlanSayfasi *s = ac();
    QVERIFY(s);
    // Shortens the time for which "Kopyalandı ✓" stays on the button to 50 ms, so the test can see
    // it change back.
    ilan::IlanPaylas::kopyaSuresiAyarla(50);
    const auto d = diyalogda(QStringLiteral("ilanPaylas"), [this](QDialog *d) {
      QVERIFY(d->findChild<QLabel *>(QStringLiteral("ipucu"))->isVisible());
      d->findChild<QPushButton *>(QStringLiteral("whatsapp"))->click();
      d->findChild<QPushButton *>(QStringLiteral("telegram"))->click();
      auto *kopya = d->findChild<QPushButton *>(QStringLiteral("kopyala"));
      kopya->click();
      QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Eski ilan"));
      QCOMPARE(kopya->text(), QStringLiteral("Kopyalandı ✓"));
      QVERIFY(QTest::qWaitFor([kopya] { return kopya->text() != QStringLiteral("Kopyalandı ✓"); }, 60000));
      auto *ad = d->findChild<QLineEdit *>(QStringLiteral("yerAdi"));
      auto *tel = d->findChild<QLineEdit *>(QStringLiteral("yerTel"));
      ad->setText(QStringLiteral("Grup"));
      // Nine digits are too few for a phone, so nothing is added.
      tel->setText(QStringLiteral("532 111 22 3"));
      d->findChild<QPushButton *>(QStringLiteral("ekle"))->click();
      QCOMPARE(d->findChildren<QFrame *>(QStringLiteral("yer")).size(), 0);
      // Blanks around the number are trimmed, while its brackets and dashes are kept as typed.
      tel->setText(QStringLiteral(" (0532) 111-22-33 "));
      d->findChild<QPushButton *>(QStringLiteral("ekle"))->click();
      // The same place once more: duplicates aren't merged, so two rows follow.
      ad->setText(QStringLiteral("Grup"));
      tel->setText(QStringLiteral("(0532) 111-22-33"));
      d->findChild<QPushButton *>(QStringLiteral("ekle"))->click();
      QVERIFY(ad->text().isEmpty());
      // The places are stored as JSON text under a key with the business code, so each business
      // has its own list.
      QCOMPARE(QString::fromStdString(
                   Tercihler::ortak().deger(QStringLiteral("ilanPaylasimYerleri:F1")).get<std::string>()),
               QStringLiteral(
                   R"([{"ad":"Grup","tel":"(0532) 111-22-33"},{"ad":"Grup","tel":"(0532) 111-22-33"}])"));
      QTRY_COMPARE(d->findChildren<QFrame *>(QStringLiteral("yer")).size(), 2);
      // Using the first place opens a chat, the third address below; deleting the second leaves
      // one in the list.
      d->findChildren<QFrame *>(QStringLiteral("yer"))[0]->findChild<QPushButton *>()->click();
      d->findChildren<QFrame *>(QStringLiteral("yer"))[1]
          ->findChild<QToolButton *>(QStringLiteral("sil"))
          ->click();
      QCOMPARE(static_cast<ilan::IlanPaylas *>(d)->yerler().size(), 1);
      d->findChild<QPushButton *>(QStringLiteral("kapat"))->click();
    });
    dugme(kart(QStringLiteral("A1")), "paylas")->click();
    QTRY_VERIFY_WITH_TIMEOUT(d->yapildi(), 60000);
    // WhatsApp, Telegram and the saved place; copying opens no address.
    QCOMPARE(adresler_.adresler.size(), 3);
    // The base address was set with a slash at its end and must not give a double one.
    QCOMPARE(adresler_.adresler[0].toString(QUrl::FullyEncoded),
             QStringLiteral("https://wa.test/?text=Eski%20ilan"));
    QCOMPARE(adresler_.adresler[1].toString(QUrl::FullyEncoded),
             QStringLiteral("https://tg.test/share/url?url=Eski%20ilan"));
    // The phone is brought into international form: the leading 0 of 0532 gives way to the country
    // code 90, and the signs between the digits go.
    QCOMPARE(adresler_.adresler[2].toString(QUrl::FullyEncoded),
             QStringLiteral("https://wa.test/905321112233?text=Eski%20ilan"));
    // The deletion has reached the stored settings too, not just the rows of the window.
    QCOMPARE(ilan::yerleriOku(Tercihler::ortak().deger(QStringLiteral("ilanPaylasimYerleri:F1"))).size(), 1);
  }
};

QTEST_MAIN(TstIlan)
#include "tst_ilan.moc"
