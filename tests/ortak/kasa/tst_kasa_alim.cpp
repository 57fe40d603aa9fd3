// The purchase form: example texts, the WhatsApp number, offered kinds, the
// main keys' labels; and the roads of a shelf shop's counter return with its
// receipt, a courier purchase, and a firm purchase whose pool write fails once.
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTextEdit>
#include <QtTest>

#include "kasa_test_ortak.h"
#include "ortak/kasa/kasa_alim.h"
#include "ortak/kasa/kasa_dugmeleri.h"
#include "ortak/kasa/kasa_iade_kasada.h"
#include "oturumlu_ortam.h"
#include "servis/fis.h"
#include "tst_yazici_cupsd.h"

using destek::j;
using namespace kasa_test;
using namespace kasa_alim::detail;

// Catches the click-to-chat address instead of a browser.
class AdresYakalayici : public QObject {
  Q_OBJECT
 public:
  // Kept in order of arrival, so a test can check both how many links were opened and the exact
  // text of each.
  QList<QUrl> adresler;
 public Q_SLOTS:
  // QDesktopServices finds this slot by the name given to setUrlHandler, at run time. Renaming it
  // or changing its QUrl parameter still compiles but stops the links from arriving.
  void ac(const QUrl &u) { adresler << u; }
};

// One environment serves the whole run. QtTest calls init() and cleanup() around each test and
// also around each data row, while the print setup is made once and stays. Tests that change a
// backend answer do it in their own body, and the others count on the answers of senaryo().
class TstKasaAlim : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  OzelCups cups_;
  // Turns true only at the end of a full print setup. While it is false the return test still runs
  // but skips its receipt checks.
  bool cupsVar_ = false;
  SoketYazici alici_;

  // Default backend answers. Several tests lean on details here: the customer has no phone, the
  // firm is marked "bagli", the profile lists "kargo" before "hizmet", and the product list ends
  // in a bare string that is no product object.
  static Json senaryo() {
    return j(R"({
      "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "rpc": {
        "isletme_profilim": {"cevap": {"profil": "restoran", "alim": ["kargo", "hizmet"]}},
        "kasa_urunleri": {"cevap": [{"id": 7, "ad": "Süt 1L", "fiyat": 32.5, "barkod": "8690001"},
                                    {"id": 8, "ad": "Sütlaç", "fiyat": 45, "barkod": "8690002"}, "bozuk"]},
        "kasa_urun_ara": {"cevap": []},
        "kasa_iadesi": {"cevap": {"id": 501, "zaman": 1700000000000,
                                  "kalemler": [{"ad": "Süt 1L", "adet": 2, "fiyat": 32.5}], "toplam": 65}},
        "alim_firma_ara": {"cevap": [{"id": 12, "ad": "Tedarikçi A.Ş.", "telefon": "0532 111 22 33",
                                      "adres": "Sanayi Sitesi 4", "bagli": true}]},
        "musteri_ara": {"cevap": [{"ad": "Ece Kaya", "adres": "Moda Cd. 8"}]},
        "firmadan_alim": {"cevap": {"gonderildi": false, "bildirildi": false, "telefon": "0532 111 22 33",
                                    "whatsapp": "Merhaba, liste: 10 koli su & 2 çuval un"}}
      }
    })");
  }

  // Gives the packages in the pool as an array without their keys. A path that holds no object
  // yields an empty array, so size() is 0 rather than an error. Callers check the size before they
  // index.
  Json havuz() {
    const Json h = ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz"));
    Json l = Json::array();
    if (h.is_object())
      for (const auto &[k, v] : h.items()) l.push_back(v);
    return l;
  }

  // The flag is set only once the awaited form has ended, so a test waiting on it proves that
  // closing the dialog lets the caller go on. The flag must outlive the coroutine, which is why
  // tests wait for it before their locals go away.
  static QCoro::Task<> formuAc(QWidget *k, bool *b) {
    co_await kasa_alim::alimFormuAc(k, QStringLiteral("F1"), QStringLiteral("Demo Market"));
    *b = true;
  }

 private Q_SLOTS:
  void initTestCase() {
    // Comes before the early return below, because the backend is needed with or without a print
    // service.
    ortam_.kur(senaryo(), QStringLiteral("sahip@t.test"));
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    // The listener must already be running, since its address becomes the device of the queue. The
    // "raw" model passes the bytes through unfiltered, which lets the receipt test compare them
    // directly; -E after -p enables the queue and makes it accept jobs.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"),
                            {"-p", "TM-T20", "-E", "-v", alici_.aygit(), "-m", "raw"}));
    fis::FisAyariDegisikligi a;
    a.yazici = QStringLiteral("TM-T20");
    fis::fisAyariKaydet(a);
    // Stays last: a failed QVERIFY returns from the function at once, so this line is reached only
    // when the service and the listener are up.
    cupsVar_ = true;
  }
  // Also runs where no print service was started, so durdur() gets called without an earlier
  // baslat().
  void cleanupTestCase() { cups_.durdur(); }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  // A "-" in the first column stands for no business kind at all, which differs from the empty
  // string of the "kargo" row, a kind that is present but blank.
  void ornek_data() {
    QTest::addColumn<QString>("isletme");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("metin");
    QTest::newRow("restoran iade") << "restoran"
                                   << "iade"
                                   << "yanlış gelen 1 içecek";
    QTest::newRow("raf iade") << "market"
                              << "iade"
                              << "bozuk çıkan 1 ürün";
    QTest::newRow("hirdavat hizmet") << "hirdavat"
                                     << "hizmet"
                                     << "bozuk matkap";
    QTest::newRow("raf hizmet genel") << "market"
                                      << "hizmet"
                                      << "2 pantolon paça, bozuk ayakkabı";
    QTest::newRow("market depozito") << "market"
                                     << "depozito"
                                     << "3 boş damacana";
    // The same deposit kind gives a longer text here than for "market", so the business kind
    // matters for deposits as well as for returns.
    QTest::newRow("su_tup depozito") << "su_tup"
                                     << "depozito"
                                     << "3 boş damacana, 1 boş tüp";
    QTest::newRow("kargo") << ""
                           << "kargo"
                           << "1 koli, 2 zarf";
    // A kind the table doesn't know falls back to the return example of the business: "hizmet"
    // with "yok" gives the text about the jacket.
    QTest::newRow("bilinmeyen tur iade satiri") << "hizmet"
                                                << "yok"
                                                << "düzeltilecek 1 ceket";
    QTest::newRow("profilsiz") << "-"
                               << "iade"
                               << "değişecek 1 ürün";
  }
  void ornek() {
    QFETCH(QString, isletme);
    QFETCH(QString, tur);
    QFETCH(QString, metin);
    // The full qualification is needed: inside the class a bare ornek would name this test slot
    // and hide the function under test.
    QCOMPARE(
        kasa_alim::detail::ornek(isletme == QLatin1String("-") ? std::nullopt : std::optional(isletme), tur),
        metin);
  }

  void whatsapp_data() {
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("numara");
    // The leading 0 gives way to the country code: 0532 111 22 33 loses its spaces and its 0 and
    // gets 90 in front, which makes 905321112233.
    QTest::newRow("bastaki sifir") << "0532 111 22 33"
                                   << "905321112233";
    QTest::newRow("artili") << "+90 (532) 111-22-33"
                            << "905321112233";
    // Without a leading 0 nothing is put in front, so the ten digits come back as they are.
    QTest::newRow("yalin") << "5321112233"
                           << "5321112233";
    QTest::newRow("bos") << ""
                         << "";
  }
  void whatsapp() {
    QFETCH(QString, telefon);
    QFETCH(QString, numara);
    QCOMPARE(whatsappNumarasi(telefon), numara);
  }

  void sunulanTurler_data() {
    QTest::addColumn<QString>("profil");
    QTest::addColumn<QString>("turler");
    // The order comes from the table of kinds and not from the profile: "kargo","hizmet" goes in
    // and Hizmet,Kargo comes out.
    QTest::newRow("tablo sirasi") << R"({"alim":["kargo","hizmet"]})"
                                  << "Hizmet,Kargo";
    // A missing list and an empty list mean different things. Without "alim" all four kinds are
    // offered; with an empty one, as in the next row, none is.
    QTest::newRow("listesiz hepsi") << R"({"profil":"restoran"})"
                                    << "İade,Hizmet,Kargo,Depozito";
    QTest::newRow("bos liste") << R"({"alim":[]})"
                               << "";
    QTest::newRow("bilinmeyen atlanir") << R"({"alim":["kargo","uzay"]})"
                                        << "Kargo";
  }
  void sunulanTurler() {
    QFETCH(QString, profil);
    QFETCH(QString, turler);
    QStringList e;
    // Qualified for the same reason as in ornek(): the slot of the same name would hide the
    // function. Joining the labels checks both the choice of kinds and their order.
    for (const auto &t : kasa_alim::detail::sunulanTurler(j(profil.toUtf8().constData()))) e << t.etiket;
    QCOMPARE(e.join(QLatin1Char(',')), turler);
    // Does not depend on the row: with no profile, no choice made and nothing offered, the
    // selected kind still falls back to "iade".
    QCOMPARE(seciliTur(std::nullopt, QString(), {}), QStringLiteral("iade"));
  }

  // The meaning of "alanlar" depends on the form. For "kurye" it is address and product; for
  // "firma" it is name, list, address and who fetches. The label names the first thing still
  // missing, in the order the rows show.
  void anaTuslar_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QString>("etiket");
    // The spaces around the address don't count: " Moda " is six characters long but only four
    // after trimming, which is too short, while "Moda 1" with six real characters passes.
    QTest::newRow("kurye 4 harf adres") << "kurye" << QStringList{" Moda ", "1 koli"} << "Adresi yazın";
    QTest::newRow("kurye urunsuz") << "kurye" << QStringList{"Moda 1", "  "} << "Alınacak ürünü yazın";
    QTest::newRow("kurye tamam") << "kurye" << QStringList{"Moda 1", "1 koli"} << "Kurye göndersin";
    QTest::newRow("firma adsiz") << "firma" << QStringList{" ", "su", "", "biz"} << "Firma adını yazın";
    QTest::newRow("firma listesiz") << "firma" << QStringList{"A", "", "", "biz"} << "Alınacakları yazın";
    QTest::newRow("firma biz kisa adres")
        << "firma" << QStringList{"A", "su", "Moda", "biz"} << "Firmanın adresini yazın";
    QTest::newRow("firma biz") << "firma" << QStringList{"A", "su", "Moda 1", "biz"}
                               << "Siparişi ver, kurye alsın";
    // With the firm's own courier the address isn't asked for, so the same empty address that
    // would block "biz" is accepted here.
    QTest::newRow("firma kendi kuryesi adressiz")
        << "firma" << QStringList{"A", "su", "", "firma"} << "Siparişi gönder";
  }
  void anaTuslar() {
    QFETCH(QString, form);
    QFETCH(QStringList, alanlar);
    QFETCH(QString, etiket);
    // The indexes are fixed, so a "kurye" row needs at least two fields and a "firma" row four; a
    // shorter row would read past the list.
    if (form == QLatin1String("kurye"))
      QCOMPARE(kuryeTusEtiketi(alanlar[0], alanlar[1]), etiket);
    else
      QCOMPARE(firmaTusEtiketi(alanlar[0], alanlar[1], alanlar[2], alanlar[3]), etiket);
  }

  // The marker is cut together with whatever stands before it and the spaces after it: "Hata ALIM:
  // x" becomes "x". A message without the marker comes back unchanged.
  void alimKodu() {
    QCOMPARE(alimKodunuAt(QStringLiteral("ALIM:  Firma kapalı")), QStringLiteral("Firma kapalı"));
    QCOMPARE(alimKodunuAt(QStringLiteral("Hata ALIM: x")), QStringLiteral("x"));
    QCOMPARE(alimKodunuAt(QStringLiteral("Firma kapalı")), QStringLiteral("Firma kapalı"));
  }

  // A product whose price comes as text is paid back at that price, as the
  // register sells it, not at 0.
  void kasadaIadeMetinFiyat() {
    // Set before the dialog exists, so that its product load gets this answer and not the one in
    // senaryo().
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kasa_urunleri",
                                    "cevap": [{"id": 9, "ad": "Ayran", "fiyat": "12.5", "barkod": "8690009"}]})"));
    kasa_iade::detail::KasadaIade d(QStringLiteral("F1"), QStringLiteral("Demo Market"));
    d.show();
    // Waits for the loaded list itself, because a code typed earlier would have no product to
    // match.
    QTRY_COMPARE(d.urunler_.size(), 1);
    auto *girdi = ogesi<QLineEdit>(&d, QStringLiteral("iadeGirdi"));
    // Acts like a barcode scanner, which types the digits and ends with Enter.
    QTest::keyClicks(girdi, QStringLiteral("8690009"));
    QTest::keyClick(girdi, Qt::Key_Return);
    QTRY_COMPARE(yazisi(&d, QStringLiteral("miktar")), QStringLiteral("1 × 12,50 ₺"));
    QCOMPARE(yazisi(&d, QStringLiteral("toplam")), QStringLiteral("Geri verilecek: 12,50 ₺"));
  }

  // A shelf shop: "↩ Alım" opens "İade / depozito"; two scans, a card refund,
  // the recorded return, the receipt and the done text; "Tamam" closes.
  void rafKasadaIade() {
    // This profile has no "alim" list and a shelf business kind, which turns the dialog into the
    // return and deposit form checked below.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"isletme_profilim","cevap":{"profil":"market"}})"));
    QWidget kasa;
    // The parent widget owns the button and deletes it, so it must not be deleted by hand.
    auto *alim = new AlimDugmesi(QStringLiteral("F1"), QStringLiteral("Demo Market"), &kasa);
    kasa.show();
    QCOMPARE(alim->text(), QStringLiteral("↩ Alım"));
    alim->click();
    QDialog *d = nullptr;
    // The assignment runs again on each retry, so d ends up holding the dialog as soon as it is
    // visible.
    QTRY_VERIFY((d = diyalog(QStringLiteral("alimDiyalogu"))));
    QTRY_COMPARE(yazisi(d, QStringLiteral("baslik")), QStringLiteral("İade / depozito"));
    QVERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_alim"))->text() ==
            QStringLiteral("İade / depozito"));
    QVERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_iade"))->property("secili").toBool());
    QLineEdit *girdi = nullptr;
    QTRY_VERIFY((girdi = ogesi<QLineEdit>(d, QStringLiteral("iadeGirdi"))));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kasa_urunleri")).size(), 1u);
    // With nothing scanned there is nothing to pay back, so the refund key must be off.
    QVERIFY(!dugme(d, QStringLiteral("Kart iade"))->isEnabled());
    // Enter on a blank field asks nothing.
    QTest::keyClicks(girdi, QStringLiteral("  "));
    QTest::keyClick(girdi, Qt::Key_Return);
    QTRY_VERIFY(etiketVar(d, QStringLiteral("İade edilecek ürünü okutun")));
    girdi->clear();
    // An unknown code goes to the backend search and ends in the not-found text.
    QTest::keyClicks(girdi, QStringLiteral("xyz"));
    QTest::keyClick(girdi, Qt::Key_Return);
    QTRY_COMPARE(yazisi(d, QStringLiteral("mesaj")), QStringLiteral("\"xyz\" bulunamadı."));
    QCOMPARE(destek::yazi(ortam_.cagrilar(QStringLiteral("kasa_urun_ara"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","metin":"xyz"})"));
    girdi->clear();
    // The second scan raises the quantity of the existing row instead of adding one. The loop
    // never clears the field itself; it relies on the dialog being ready for the next code after
    // each scan. Two times 32,50 gives the 65,00 checked below.
    for (int i = 0; i < 2; ++i) {
      QTest::keyClicks(girdi, QStringLiteral("8690001"));
      QTest::keyClick(girdi, Qt::Key_Return);
      QTRY_COMPARE(yazisi(d, QStringLiteral("miktar")),
                   QString::number(i + 1) + QStringLiteral(" × 32,50 ₺"));
    }
    QCOMPARE(d->findChildren<QWidget *>(QStringLiteral("iadeSatiri")).size(), 1);
    QCOMPARE(yazisi(d, QStringLiteral("toplam")), QStringLiteral("Geri verilecek: 65,00 ₺"));
    // A name matching two products waits for a tap on the list.
    girdi->setText(QStringLiteral("süt"));
    // The match ignores case: "süt" finds both "Süt 1L" and "Sütlaç". Clearing the field without a
    // tap leaves the basket as it was, which the later total of 65,00 confirms.
    QTRY_COMPARE(d->findChildren<QPushButton *>(QStringLiteral("eslesen")).size(), 2);
    girdi->clear();

    // Emptied before the refund so that the byte checks below see only this receipt.
    alici_.gelen.clear();
    // The spy must exist before the click, or a result that comes quickly would be missed.
    QSignalSpy basildi(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti);
    dugme(d, QStringLiteral("Kart iade"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("tamamMetni")));
    QCOMPARE(yazisi(d, QStringLiteral("tamamMetni")),
             QStringLiteral("✓ İade #501 · 65,00 ₺ Kart olarak geri verildi; ürünler stoka girdi."));
    // The request carries the product id and the quantity but no price.
    QCOMPARE(destek::yazi(ortam_.cagrilar(QStringLiteral("kasa_iadesi"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","kalemler":[{"urunId":7,"adet":2}],"odeme":"Kart"})"));
    if (cupsVar_) {
      // The long limit leaves time for the job to pass through the print service. The signal only
      // says that a result came; the next check asks whether it was a good one.
      QTRY_VERIFY_WITH_TIMEOUT(basildi.size() >= 1, 30000);
      QVERIFY2(fis::FisOlaylari::ortak().sonuc()->tamam,
               qPrintable(fis::FisOlaylari::ortak().sonuc()->hata.value_or(QString())));
      // The title, the source "İADE" (İ in the Turkish code page) and the paid-back total.
      QTRY_VERIFY2_WITH_TIMEOUT(QRegularExpression(QStringLiteral("TOPLAM +65,00 TL"))
                                    .match(QString::fromLatin1(alici_.gelen))
                                    .hasMatch(),
                                alici_.gelen.toHex(' ').constData(), 30000);
      // The literal is split on purpose: A, D and E are hex digits, so in one piece they would be
      // read as part of the \x escape.
      QVERIFY(
          alici_.gelen.contains("\x98"
                                "ADE\n"));
      QVERIFY(alici_.gelen.contains("Demo Market"));
      QVERIFY(alici_.gelen.contains("501"));
      // The payment line names the card refund ("Ödeme", Ö in the code page).
      QVERIFY(QRegularExpression(QStringLiteral("\\x{99}deme +Kart iade\n"))
                  .match(QString::fromLatin1(alici_.gelen))
                  .hasMatch());
    }
    dugme(d, QStringLiteral("Tamam"))->click();
    QTRY_VERIFY(!diyalog(QStringLiteral("alimDiyalogu")));
  }

  // A courier purchase with the kinds of the profile; switching tabs away
  // and back gives a fresh, empty form.
  void kuryeAlimi() {
    QWidget kasa;
    kasa.show();
    bool bitti = false;
    auto is = formuAc(&kasa, &bitti);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("alimDiyalogu"))));
    QTRY_COMPARE(yazisi(d, QStringLiteral("baslik")), QStringLiteral("Müşteriden alım"));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_hizmet")));
    QVERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_kargo")));
    // The profile lists only "kargo" and "hizmet", so the return kind must not appear.
    QVERIFY(!ogesi<QAbstractButton>(d, QStringLiteral("secim_iade")));
    // "Hizmet" is preselected although the profile names "kargo" first, since the first offered
    // kind follows the table order.
    QVERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_hizmet"))->property("secili").toBool());
    ogesi<QAbstractButton>(d, QStringLiteral("secim_kargo"))->click();
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_kargo"))->property("secili").toBool());
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("urun"))->placeholderText(),
             QStringLiteral("Alınacak ürün (ör. 1 koli, 2 zarf)"));
    QCOMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(), QStringLiteral("Adresi yazın"));
    // A suggested customer without a phone empties the typed phone.
    ogesi<QLineEdit>(d, QStringLiteral("telefon"))->setText(QStringLiteral("0555"));
    // Typed key by key, which makes the field emit textEdited as real input does; setText would
    // not emit it.
    QTest::keyClicks(ogesi<QLineEdit>(d, QStringLiteral("ad")), QStringLiteral("Ece"));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("oneri")));
    // Typing may start more than one search, so only the last one is checked; it must carry the
    // whole text.
    QCOMPARE(destek::yazi(ortam_.cagrilar(QStringLiteral("musteri_ara")).back()["govde"]),
             QStringLiteral(R"({"f":"F1","q":"Ece","n":5})"));
    ogesi<QAbstractButton>(d, QStringLiteral("oneri"))->click();
    QTRY_COMPARE(ogesi<QLineEdit>(d, QStringLiteral("ad"))->text(), QStringLiteral("Ece Kaya"));
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("telefon"))->text(), QString());
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("adres"))->text(), QStringLiteral("Moda Cd. 8"));
    // The suggestion filled in an address that is long enough, so the key moves on to the next
    // missing thing, the product.
    QTRY_COMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(),
                 QStringLiteral("Alınacak ürünü yazın"));
    QVERIFY(!ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->isEnabled());
    ogesi<QLineEdit>(d, QStringLiteral("urun"))->setText(QStringLiteral(" 1 koli "));
    QTRY_COMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(),
                 QStringLiteral("Kurye göndersin"));
    ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("tamamMetni")));
    // The package gets the trimmed product text, so " 1 koli " is stored as "1 koli", and the
    // chosen kind shows up in its "platform".
    const Json h = havuz();
    QCOMPARE(h.size(), 1u);
    QCOMPARE(h[0]["platform"], Json("Alım · Kargo"));
    QCOMPARE(h[0]["aciklama"], Json("1 koli"));
    QCOMPARE(h[0]["urunler"], Json("1 koli"));
    QCOMPARE(h[0]["musteriAdi"], Json("Ece Kaya"));
    QCOMPARE(h[0]["durum"], Json("hazir"));
    QCOMPARE(h[0]["genelToplam"], Json(0));
    // Away and back: a new, empty courier form.
    ogesi<QAbstractButton>(d, QStringLiteral("secim_firma"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("firmadanAlim")));
    ogesi<QAbstractButton>(d, QStringLiteral("secim_alim"))->click();
    QTRY_VERIFY(ogesi<QLineEdit>(d, QStringLiteral("urun")));
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("urun"))->text(), QString());
    ogesi<QAbstractButton>(d, QStringLiteral("kapat"))->click();
    // Closing the form must end the coroutine, and it has to end here because it writes to the
    // local flag.
    QTRY_VERIFY(bitti);
  }

  // Our courier fetches from a chosen firm; the pool write fails once: the
  // retry writes only the package, so "firmadan_alim" goes once in all.
  void firmadanAlimHavuzBirKezDuser() {
    AdresYakalayici yakala;
    // Only https links are redirected. The catcher is a local object, so the handler is taken off
    // again before the test ends.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &yakala, "ac");
    QWidget kasa;
    kasa.show();
    bool bitti = false;
    auto is = formuAc(&kasa, &bitti);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("alimDiyalogu"))));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_firma")));
    ogesi<QAbstractButton>(d, QStringLiteral("secim_firma"))->click();
    QLineEdit *ad = nullptr;
    QTRY_VERIFY((ad = ogesi<QLineEdit>(d, QStringLiteral("ad"))));
    QCOMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(),
             QStringLiteral("Firma adını yazın"));
    // A phone typed beforehand, to show that choosing the firm replaces it.
    ogesi<QLineEdit>(d, QStringLiteral("telefon"))->setText(QStringLiteral("0212 000 00 00"));
    QTest::keyClicks(ad, QStringLiteral("Ted"));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("oneri")));
    // The word comes from "bagli": true in the firm's search answer.
    QVERIFY(ogesi<QAbstractButton>(d, QStringLiteral("oneri"))
                ->findChild<QLabel *>()
                ->text()
                .contains(QStringLiteral("sistemde")));
    ogesi<QAbstractButton>(d, QStringLiteral("oneri"))->click();
    QTRY_COMPARE(ad->text(), QStringLiteral("Tedarikçi A.Ş."));
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("telefon"))->text(), QStringLiteral("0532 111 22 33"));
    QCOMPARE(ogesi<QLineEdit>(d, QStringLiteral("adres"))->text(), QStringLiteral("Sanayi Sitesi 4"));
    ogesi<QTextEdit>(d, QStringLiteral("liste"))->setPlainText(QStringLiteral("10 koli su\n2 çuval un "));
    QTRY_COMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(),
                 QStringLiteral("Siparişi ver, kurye alsın"));

    // With "adet" at 1 the error is used up by the first pool write, so the second press goes
    // through.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"web_yaz","adet":1,"hata":{"message":"Yazma reddedildi"}})"));
    ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("hata")));
    QCOMPARE(yazisi(d, QStringLiteral("hata")),
             QStringLiteral("Alım paketi kaydedilemedi: Yazma reddedildi"));
    // The key has to come back on after the failure, since pressing it again is the way to retry.
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->isEnabled());
    QCOMPARE(havuz().size(), 0u);
    ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("tamamMetni")));
    QCOMPARE(yazisi(d, QStringLiteral("tamamMetni")),
             QStringLiteral("✓ Alım paketi Havuz'a düştü; kuryeye atayın. Firma sistemde değil; listeyi "
                            "WhatsApp'tan gönderin."));
    const Json c = ortam_.cagrilar(QStringLiteral("firmadan_alim"));
    QCOMPARE(c.size(), 1u);
    // The expected text is parsed and written out again by the same helper, so the line break and
    // spacing in the literal don't matter. The list keeps its trailing space in this request,
    // while the pool package below has it trimmed.
    QCOMPARE(destek::yazi(c[0]["govde"]), destek::yazi(j(R"({"f":"F1","cari":12,"ad":"Tedarikçi A.Ş.",
      "telefon":"0532 111 22 33","adres":"Sanayi Sitesi 4","liste":"10 koli su\n2 çuval un ","getiren":"biz"})")));
    const Json h = havuz();
    QCOMPARE(h.size(), 1u);
    QCOMPARE(h[0]["platform"], Json("Alım · Firmadan"));
    QCOMPARE(h[0]["urunler"], Json("10 koli su\n2 çuval un"));
    QCOMPARE(h[0]["musteriAdi"], Json("Tedarikçi A.Ş."));
    dugme(d, QStringLiteral("WhatsApp'tan gönder"))->click();
    QCOMPARE(yakala.adresler.size(), 1);
    // FullyEncoded keeps the escapes visible. The "&" of the message must arrive as %26, or it
    // would end the text parameter and cut off the rest of the list.
    QCOMPARE(yakala.adresler[0].toString(QUrl::FullyEncoded),
             QStringLiteral(
                 "https://wa.me/"
                 "905321112233?text=Merhaba%2C%20liste%3A%2010%20koli%20su%20%26%202%20%C3%A7uval%20un"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    dugme(d, QStringLiteral("Tamam"))->click();
    QTRY_VERIFY(bitti);
  }

  // Editing a chosen firm's name drops it: "cari" goes as null; the firm's
  // own courier needs no address and makes no pool package.
  void firmaKendiKuryesi() {
    QWidget kasa;
    kasa.show();
    bool bitti = false;
    auto is = formuAc(&kasa, &bitti);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("alimDiyalogu"))));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("secim_firma")));
    ogesi<QAbstractButton>(d, QStringLiteral("secim_firma"))->click();
    QLineEdit *ad = nullptr;
    QTRY_VERIFY((ad = ogesi<QLineEdit>(d, QStringLiteral("ad"))));
    QTest::keyClicks(ad, QStringLiteral("Ted"));
    QTRY_VERIFY(ogesi<QAbstractButton>(d, QStringLiteral("oneri")));
    ogesi<QAbstractButton>(d, QStringLiteral("oneri"))->click();
    QTRY_COMPARE(ad->text(), QStringLiteral("Tedarikçi A.Ş."));
    // One deleted character is enough to break the link with the chosen firm, though its other
    // details stay in the form.
    QTest::keyClick(ad, Qt::Key_Backspace);
    // Emptied to prove that the address isn't needed once the firm brings the goods itself.
    ogesi<QLineEdit>(d, QStringLiteral("adres"))->clear();
    ogesi<QTextEdit>(d, QStringLiteral("liste"))->setPlainText(QStringLiteral("su"));
    ogesi<QAbstractButton>(d, QStringLiteral("getiren_firma"))->click();
    QTRY_COMPARE(ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->text(),
                 QStringLiteral("Siparişi gönder"));
    ogesi<QAbstractButton>(d, QStringLiteral("anaTus"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("tamamMetni")));
    const Json c = ortam_.cagrilar(QStringLiteral("firmadan_alim"));
    QCOMPARE(c[0]["govde"]["cari"], Json(nullptr));
    QCOMPARE(c[0]["govde"]["getiren"], Json("firma"));
    QCOMPARE(havuz().size(), 0u);
    // The done text must not mention the pool either, as no package was made for a courier.
    QVERIFY(!yazisi(d, QStringLiteral("tamamMetni")).contains(QStringLiteral("Havuz")));
    ogesi<QAbstractButton>(d, QStringLiteral("kapat"))->click();
    QTRY_VERIFY(bitti);
  }
};

// Creates the QApplication that the widgets need before any test runs. The moc file is included
// afterwards because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TstKasaAlim)
#include "tst_kasa_alim.moc"
