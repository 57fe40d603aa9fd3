// The table service against the stand-in: the table panel's road (products
// to the kitchen, a bill line removed, the bill closed by card), its
// reservations with the pickers and the arrival, the questions of the
// reservation module, the shelf panel, the calls strip, the QR card with its
// codes decoded back by zbarimg and its print sheet, and the closed bills
// kept on this computer, also over a corrupt store.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>
#include <QUrl>
#include <QtTest>
#include <ctime>
#include <limits>
#include <memory>

#include "diyalog.h"
#include "masalar/masa_cagrilari.h"
#include "masalar/masa_paneli.h"
#include "masalar/masa_qr.h"
#include "masalar/masa_rezervasyonlari.h"
#include "masalar/masalar_sayfasi.h"
#include "masalar/raf_paneli.h"
#include "ortak/masa/rezervasyon.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "platform/qr_kod.h"
#include "platform/tercihler.h"
#include "siparis/hazir_dugmesi.h"

using destek::j;

namespace {

// Fixed instead of the current time, so texts built from it have one expected value in each zone.
// It serves as the opening of the bill, the start of a reservation and "now" in the question and
// pruning tests.
const qint64 acilisMs = 1718382600000;  // a Friday, 14 June 2024, 16:30 UTC

// Three tables for three states: table 1 is free, table 2 has an open bill and table 3 has
// reservations only. The bill's total of 120 does not follow from its lines, so a label showing
// 120 can only have taken it from the bill itself.
Json panelPlani() {
  Json p = j(R"({
  "masalar": [
    {"id": 1, "ad": "1", "alan": "Salon", "x": 20, "y": 20, "kisi": 2},
    {"id": 2, "ad": "2", "alan": "Salon", "x": 50, "y": 20, "kisi": 8, "grup": "Pencere",
     "hesap": {"id": 7002, "toplam": 120, "kalemler": [{"adet": "2", "ad": "Çay", "fiyat": "12.5"},
                                                       {"adet": 1, "ad": "Tost", "fiyat": "x"}]}},
    {"id": 3, "ad": "3", "alan": "Salon", "x": 80, "y": 20, "kisi": 4,
     "rezervasyonlar": [{"id": 601, "ad": "Ayşe", "kisi": 4, "sureDk": 90, "durum": "geldi"},
                        {"id": 602, "ad": "Can", "kisi": 2, "sureDk": 60, "durum": "bekliyor",
                         "telefon": "0532 000 00 00", "notu": "cam kenarı"}]}
  ],
  "alanlar": ["Salon"], "alanTurleri": {"Salon": "masa"}, "bugun": {"kapanan": 1, "ciro": 50}})");
  // The times are put in after parsing, as the raw text cannot name the constant. The indexes are
  // positions, not ids: [1] is table 2 and [2] is table 3, so a table inserted before them would
  // move the times to the wrong one.
  p["masalar"][1]["hesap"]["acilis"] = acilisMs;
  p["masalar"][2]["rezervasyonlar"][0]["zaman"] = acilisMs;
  p["masalar"][2]["rezervasyonlar"][1]["zaman"] = acilisMs + 3600000;
  return p;
}

// The scripted answers that the tests share. The calls hold two for table 2 and one for table 99,
// which the plan does not have; the answer to closing a call leaves only that of table 99. One
// product has no price and one shelf item has no unit, so these gaps are met too.
Json panelSenaryosu() {
  Json s = j(
      R"({"kullanicilar": [{"id": "u-1", "email": "garson@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "tablolar": {"firma_degisiklikleri": []},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "masa_gecikenler": {"cevap": []},
      "firma_urunleri": {"cevap": [{"kategori": "İçecek", "urunler": [
          {"id": 101, "ad": "Çay", "fiyat": 40, "aktif": true, "icerikler": [], "ekstralar": []},
          {"id": 102, "ad": "Su", "aktif": true, "icerikler": [], "ekstralar": []}]}]},
      "rezervasyon_durumu": {"bos": true},
      "rezervasyon_mutfaga": {"bos": true},
      "masa_cagrilarim": {"cevap": [{"masa": 2, "tur": "garson"}, {"masa": 2, "tur": "hesap"}, {"masa": 99, "tur": "hesap"}]},
      "masa_cagrisi_kapat": {"cevap": [{"masa": 99, "tur": "hesap"}]},
      "masa_qr_listesi": {"cevap": [{"id": 1, "ad": "1", "qr": "tok-bir"}, {"id": 2, "ad": "<b>2", "qr": "tok-iki"}]},
      "masa_qr_yenile": {"cevap": [{"id": 1, "ad": "1", "qr": "tok-bir"}, {"id": 2, "ad": "<b>2", "qr": "tok-yeni"}]},
      "raf_icerigi": {"cevap": {"kalemler": [
          {"ad": "Süt", "barkod": "869000", "miktar": 12, "birim": "adet"},
          {"ad": "Peynir", "miktar": "2.5", "birim": "kg", "azaldi": true},
          {"ad": "Tuz", "miktar": 0.333}]}},
      "masa_kapananlar_yeni": {"cevap": []}
    }})");
  // Reads and writes alike answer with the whole, unchanged plan. A line removed or a bill closed
  // is therefore still in the next plan, and tests look at the request sent; those that need
  // another plan set their own answer.
  for (const char *ad :
       {"masa_plani_oku", "masa_siparisi", "masa_kalemi_sil", "masa_hesabi_kapat", "rezervasyon_kaydet"})
    s["rpc"][ad] = Json{{"cevap", panelPlani()}};
  return s;
}

// The time zone of the process for one row of a table (tzset reads TZ).
class SaatDilimi {
 public:
  // The old value and the fact that there was one are both taken before the body overwrites TZ.
  // The flag is kept apart because an unset variable and an empty one both come back as an empty
  // QByteArray.
  explicit SaatDilimi(const QByteArray &tz) : eski_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    tzset();
  }
  // Restoring on destruction brings the zone back even when a failed check leaves the test
  // function early, so the next row does not run in the wrong zone.
  ~SaatDilimi() {
    // A TZ that was not set is removed again and not set to empty text, because the C library
    // reads an empty TZ as UTC and not as the system's zone.
    if (vardi_)
      qputenv("TZ", eski_);
    else
      qunsetenv("TZ");
    // The C library keeps the zone it read last, so changing the variable back needs this second
    // call to take effect.
    tzset();
  }

 private:
  QByteArray eski_;
  bool vardi_;
};

// The text a QR image holds, read by zbarimg from a copy on white with a
// quiet zone around it (the screen tile and the sheet have none of their own).
QString qrOku(const QImage &resim) {
  // 80 more pixels each way, with the picture drawn at 40, leave a 40 pixel white margin on every
  // side. The format has no alpha, so transparent parts of the picture come out white.
  QImage beyaz(resim.width() + 80, resim.height() + 80, QImage::Format_RGB32);
  beyaz.fill(Qt::white);
  QPainter p(&beyaz);
  p.drawImage(40, 40, resim);
  // The painter has to let go of the image before it is saved.
  p.end();
  // The folder and the copy in it are deleted when the function returns, whichever way it does.
  QTemporaryDir d;
  const QString yol = d.filePath(QStringLiteral("qr.png"));
  if (!beyaz.save(yol)) return {};
  QProcess z;
  z.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), yol});
  // A program that cannot be started or runs longer than 20 seconds gives an empty text, as does a
  // picture without a readable code. The caller's comparison then fails instead of the test
  // hanging.
  if (!z.waitForFinished(20000)) return {};
  return QString::fromUtf8(z.readAllStandardOutput()).trimmed();
}

}  // namespace

// Opened addresses and files, caught on the way to the default handler.
class AcilanAdresler : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresler;
 public Q_SLOTS:
  // The handler is registered by the name "ac" as text, so renaming this slot compiles but no
  // longer catches anything.
  void ac(const QUrl &u) { adresler << u; }
};

// One signed-in environment serves the whole run, while the page is built anew by each test that
// needs it. Most tests press a real button and then compare the body of the last request with the
// exact JSON expected; the widgets are found by their object names.
class TstMasaPaneli : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<MasalarSayfasi> sayfa_;
  AcilanAdresler acilan_;

  // The body of the latest call to a procedure, or null while there has been none. Null makes it
  // usable inside QTRY_COMPARE, which asks again until the request has gone out.
  Json son(const char *yordam) {
    const Json c = ortam_.cagrilar(QString::fromLatin1(yordam));
    return c.empty() ? Json() : c.back()["govde"];
  }
  // Opens the page and waits for both the plan and the products, since the bill tab's product box
  // is of no use without them. It returns null when the wait runs out, so callers wrap it in
  // QVERIFY.
  MasalarSayfasi *ac() {
    sayfa_ = std::make_unique<MasalarSayfasi>(QStringLiteral("F1"), false);
    sayfa_->resize(1200, 900);
    sayfa_->show();
    if (!bekleKosul([&] { return sayfa_->yuklendi() && !sayfa_->urunler_.isEmpty(); })) return nullptr;
    return sayfa_.get();
  }
  // Asks the page for the table's panel and waits until it is among the page's children. The
  // result of the wait is not needed: p stays null when the panel does not come. ac() must have
  // succeeded first.
  masalar::MasaPaneli *paneliAc(qint64 id) {
    sayfa_->masaAc(id);
    masalar::MasaPaneli *p = nullptr;
    bekleKosul([&] { return (p = sayfa_->findChild<masalar::MasaPaneli *>()) != nullptr; });
    return p;
  }
  // Finds a descendant by type and object name, a push button unless told otherwise. A missing one
  // gives null, which the tests also use to show that a button or label is absent.
  template <typename T = QPushButton>
  static T *bul(QWidget *w, const char *ad) {
    return w->findChild<T *>(QString::fromLatin1(ad));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(panelSenaryosu(), QStringLiteral("garson@t.test"));
    // An hour between reads keeps the timers of page and strip silent during a test. Otherwise a
    // poll of their own could add to the calls that the tests count.
    MasalarSayfasi::yenilemeAraligiAyarla(3600 * 1000);
    masalar::MasaCagrilari::aralikAyarla(3600 * 1000);
    // With these handlers, opening an address calls the slot at once and starts no browser, so the
    // address can be compared right after the click.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan_, "ac");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &acilan_, "ac");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &acilan_, "ac");
  }
  void cleanupTestCase() {
    for (const char *s : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
  }
  // Runs before every data row too, not just once for each function. The caught addresses are
  // emptied because the QR test reads the first and the last of them.
  void init() {
    ortam_.hazirla();
    acilan_.adresler.clear();
  }
  // The order matters: the page goes first, then any top-level window left over, and the
  // environment last, when no widget is there to use it.
  void cleanup() {
    sayfa_.reset();
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater only posts an event, which would wait for an event loop. Sending it here deletes
    // the windows before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // The quantity as typed, and the 99 cap of a merged line.
  void adet_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("adet");
    QTest::newRow("harf") << "abc" << 1;
    QTest::newRow("sıfır") << "0" << 1;
    // Too large a number is cut to 99, whereas text that is no whole number falls back to 1: "2.5"
    // gives 1 and not 2.
    QTest::newRow("fazla") << "250" << 99;
    QTest::newRow("yedi") << "7" << 7;
    QTest::newRow("ondalık") << "2.5" << 1;
  }
  void adet() {
    QFETCH(QString, metin);
    QFETCH(int, adet);
    QCOMPARE(masalar::MasaPaneli::adetOku(metin), adet);
  }

  // The reservation's start as sent, and the day-and-time texts, in two zones.
  void zamanlar_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("gonderilen");
    QTest::addColumn<QString>("aralik");
    // Istanbul is three hours ahead of UTC. A local 19:30 is therefore sent as 16:30Z there and as
    // 19:30Z in the UTC row, while the fixed instant reads as 19:30 in the first and 16:30 in the
    // second.
    QTest::newRow("istanbul") << QByteArray("Europe/Istanbul") << "2024-06-14T16:30:00.000Z"
                              << "Cum 14 Haz 19:30–21:00";
    QTest::newRow("utc") << QByteArray("UTC") << "2024-06-14T19:30:00.000Z"
                         << "Cum 14 Haz 16:30–18:00";
  }
  void zamanlar() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, gonderilen);
    QFETCH(QString, aralik);
    // Must stand before the QDateTime below, which is a local time and takes its meaning from the
    // zone in force.
    SaatDilimi dilim(tz);
    QCOMPARE(masalar::MasaPaneli::zamanMetni(QDateTime(QDate(2024, 6, 14), QTime(19, 30))), gonderilen);
    // From 16:30 UTC, 90 minutes lead to 18:00 and 600 minutes to 02:30 the next day. In Istanbul
    // the same instants are 21:00 and 05:30.
    QCOMPARE(MasaRezervasyonlari::zamanAraligi(acilisMs, 90), aralik);
    // Ending after midnight: only the next day's time.
    QCOMPARE(MasaRezervasyonlari::zamanAraligi(acilisMs, 600).section(QStringLiteral("–"), 1),
             tz == "UTC" ? QStringLiteral("02:30") : QStringLiteral("05:30"));
    // Without a length only the start: never "19:30–19:30".
    const QString bas = aralik.section(QStringLiteral("–"), 0, 0);
    // Zero, a negative length, less than a minute, NaN and infinity all count as no length. The
    // last two need rows of their own: NaN fails every comparison, and infinity has no integer
    // value to convert to.
    for (double sure :
         {0.0, -5.0, 0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
      QCOMPARE(MasaRezervasyonlari::zamanAraligi(acilisMs, sure), bas);
  }

  // The questions before a state change.
  void onayMetni_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<qint64>("erkenDk");
    QTest::addColumn<QStringList>("icerir");
    QTest::addColumn<QStringList>("icermez");
    // 25 minutes early brings the note into the question, and the row below shows that 10 minutes
    // do not. That row has no table either, so "Masa " must be missing as well.
    QTest::newRow("25 dk erken") << R"({"id":1,"ad":"Ayşe","kisi":4,"masa":"B2"})"
                                 << "geldi" << qint64(25)
                                 << QStringList{"(25 dk erken).", "Masa B2 · Ayşe (",
                                                ", 4 kişi) geldi olarak"}
                                 << QStringList{"Ön sipariş"};
    QTest::newRow("10 dk erken") << R"({"id":1,"ad":"Ayşe","kisi":4})"
                                 << "geldi" << qint64(10) << QStringList{"Ayşe ("}
                                 << QStringList{"Erken geldi", "Masa "};
    QTest::newRow("ön sipariş verilmedi")
        << R"({"id":1,"ad":"A","kisi":2,"onSiparis":"2 Pizza"})"
        << "geldi" << qint64(0)
        << QStringList{"\n\nÖn sipariş (2 Pizza) hemen mutfağa verilir ve masaya eklenir."} << QStringList{};
    // The order's id decides here. The same pre-order text without an id promises to send it to
    // the kitchen now; with an id it is said to be there already.
    QTest::newRow("ön sipariş mutfakta")
        << R"({"id":1,"ad":"A","kisi":2,"onSiparis":"2 Pizza","siparisId":9})"
        << "geldi" << qint64(0) << QStringList{"\n\nÖn sipariş zaten mutfakta."}
        << QStringList{"hemen mutfağa"};
    // With a phone number on record, the question whether the guest was called comes first, with
    // the number in it.
    QTest::newRow("gelmedi") << R"({"id":1,"ad":"A","kisi":2,"telefon":"0555"})"
                             << "gelmedi" << qint64(0)
                             << QStringList{"Müşteriyi aradınız mı? (0555)\n\nA (",
                                            " gelmedi olarak işaretlensin mi? Masa boşa çıkar."}
                             << QStringList{};
    QTest::newRow("iptal siparişli")
        << R"({"id":1,"ad":"A","kisi":2,"siparisId":9})"
        << "iptal" << qint64(0)
        << QStringList{" rezervasyonu iptal edilsin mi?\n\nMutfağa verilmiş ön sipariş"} << QStringList{};
    // For a cancellation the pre-order's text alone does not bring the kitchen warning; only the
    // order's id in the row above does.
    QTest::newRow("iptal siparişsiz")
        << R"({"id":1,"ad":"A","kisi":2,"onSiparis":"x"})"
        << "iptal" << qint64(0) << QStringList{" rezervasyonu iptal edilsin mi?"}
        << QStringList{"Mutfağa verilmiş"};
  }
  void onayMetni() {
    QFETCH(QString, kayit);
    QFETCH(QString, durum);
    QFETCH(qint64, erkenDk);
    QFETCH(QStringList, icerir);
    QFETCH(QStringList, icermez);
    Json r = j(kayit.toUtf8().constData());
    // For 25 minutes the gap is 1,500,000 - 1,500 = 1,498,500 ms, or 24.975 minutes, which cutting
    // off would show as 24. For 0 the start lies 1.5 seconds in the past, so it is not early.
    const qint64 simdi = acilisMs;
    // A little short of the full minutes: the note rounds to the nearest.
    r["zaman"] = simdi + erkenDk * 60000 - 1500;
    const QString m =
        rezervasyon::rezervasyonOnayMetni(rezervasyonlar::rezervasyon(r), durum, std::nullopt, simdi);
    // Only fragments are compared. What stands between "Ayşe (" and ", 4 kişi)" is left open, as
    // this test sets no time zone. A failure prints the whole text.
    for (const QString &s : icerir) QVERIFY2(m.contains(s), qPrintable(m));
    for (const QString &s : icermez) QVERIFY2(!m.contains(s), qPrintable(m));
  }

  // A free table opens on the bill tab: one product three times at 40 is one
  // line of 99; it goes to the kitchen in one request, and the line empties.
  void mutfagaGonder() {
    QVERIFY(ac());
    auto *p = paneliAc(1);
    QVERIFY(p);
    QCOMPARE(p->sekme_, QStringLiteral("hesap"));
    QVERIFY(bul<QLabel>(p, "masaBos"));
    QCOMPARE(p->kisi_, 2);
    // Three times 40 would be 120; the merged line stops at 99. The fields are looked up again in
    // each round instead of being kept across the click on "ekle".
    for (int i = 0; i < 3; ++i) {
      auto *adet = bul<QLineEdit>(p, "adet");
      // The field already holds "1", so it is emptied first; otherwise the digits would be typed
      // next to it.
      adet->clear();
      QTest::keyClicks(adet, QStringLiteral("40"));
      auto *urun = bul<QComboBox>(p, "urun");
      urun->setCurrentIndex(urun->findData(101));
      // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user. The
      // signal is sent by hand so the panel learns of the product.
      Q_EMIT urun->activated(urun->currentIndex());
      bul(p, "ekle")->click();
      QCOMPARE(bul<QLineEdit>(p, "adet")->text(), QStringLiteral("1"));
    }
    QCOMPARE(p->bekleyenler_.size(), 1);
    QCOMPARE(p->bekleyenler_[0].adet, 99);
    auto *gonder = bul(p, "gonder");
    // 99 at 40 each make 3960.
    QCOMPARE(gonder->text(), QStringLiteral("Mutfağa gönder (99 ürün · 3960 TL)"));
    gonder->click();
    // Checked before the event loop runs again, so the answer cannot have arrived yet: while the
    // request is on its way a second click must not send the order twice.
    QVERIFY(!bul(p, "gonder")->isEnabled());
    QTRY_VERIFY(p->bekleyenler_.isEmpty());
    QCOMPARE(son("masa_siparisi"), j(R"({"f":"F1","masa":1,"kalemler":[{"urunId":101,"adet":99}]})"));
    QVERIFY(!p->gonderiliyor_);
  }

  // A bill line goes by its position; the bill's figures read tolerantly; a
  // card close asks with "kart", runs the terminal dialog and sends "Kart".
  void hesapVeKartlaKapat() {
    QVERIFY(ac());
    auto *p = paneliAc(2);
    QVERIFY(p);
    QCOMPARE(bul<QLabel>(p, "masaBilgisi")->text(), QStringLiteral("Salon · 8 kişilik · Pencere"));
    // The number of persons starts at 4 here although the table seats 8, while table 1, which
    // seats 2, starts at 2.
    QCOMPARE(p->kisi_, 4);
    // Quantity "2" and price "12.5" are texts and still give 25. The price "x" is no number and
    // counts as 0, without taking the line off the bill.
    const auto tutarlar = p->findChildren<QLabel *>(QStringLiteral("kalemTutar"));
    QCOMPARE(tutarlar.size(), 2);
    QCOMPARE(tutarlar[0]->text(), QStringLiteral("25 TL"));
    QCOMPARE(tutarlar[1]->text(), QStringLiteral("0 TL"));
    QCOMPARE(bul<QLabel>(p, "toplam")->text(), QStringLiteral("Toplam 120 TL"));
    // The second line's button sends "sira" 1, so positions count from zero. The answer is the
    // unchanged plan, which is why the bill can still be closed at 120 below.
    p->findChildren<QPushButton *>(QStringLiteral("kalemCikar"))[1]->click();
    QTRY_COMPARE(son("masa_kalemi_sil"), j(R"({"f":"F1","hesap":7002,"sira":1})"));

    QString soru;
    // Both dialogs get their handler before the click that brings them up. The question is stored
    // here and compared afterwards, outside the dialog.
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      soru = d->findChild<QLabel *>()->text();
      QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("evet"))->text(), QStringLiteral("Kart ile kapat"));
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    const auto pos = diyalogda(QStringLiteral("posOnayi"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click();
    });
    // The panel is looked up again and not taken from p, which was fetched before the answer to
    // the removal came in.
    bul(findPanel(), "kapatKart")->click();
    QTRY_VERIFY(pos->yapildi());
    QCOMPARE(soru, QStringLiteral("2 hesabı 120 TL kart ile kapatılsın mı?"));
    QTRY_COMPARE(son("masa_hesabi_kapat"), j(R"({"f":"F1","hesap":7002,"odeme":"Kart"})"));
  }

  // A declined card closes nothing.
  void kartReddedildi() {
    QVERIFY(ac());
    auto *p = paneliAc(2);
    QVERIFY(p);
    const auto onay = onayla();
    const auto pos = diyalogda(QStringLiteral("posOnayi"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("reddedildi"))->click();
    });
    bul(p, "kapatKart")->click();
    QTRY_VERIFY(pos->yapildi());
    // That nothing was sent can only be shown once traffic has settled; checked straight after the
    // dialog, a wrong request could still be on its way.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("masa_hesabi_kapat")).empty());
  }

  // A table with reservations only opens on them; an arrived one shows its
  // tag without "Geldi"; marking one arrived asks, sends and reads the plan.
  void rezervasyonlar() {
    QVERIFY(ac());
    auto *p = paneliAc(3);
    QVERIFY(p);
    QCOMPARE(p->sekme_, QStringLiteral("rezervasyon"));
    const auto kartlar = p->findChildren<QFrame *>(QStringLiteral("rezervasyon"));
    QCOMPARE(kartlar.size(), 2);
    QVERIFY(bul<QLabel>(kartlar[0], "geldiEtiketi"));
    QVERIFY(!bul(kartlar[0], "rez_geldi"));
    QVERIFY(bul(kartlar[1], "rez_geldi"));
    // The plan has already been read when the page opened, so only a count above this one proves a
    // new read after the arrival.
    const std::size_t n = ortam_.cagrilar(QStringLiteral("masa_plani_oku")).size();
    QString soru;
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      soru = d->findChild<QLabel *>()->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    bul(kartlar[1], "rez_geldi")->click();
    QTRY_COMPARE(son("rezervasyon_durumu"), j(R"({"f":"F1","id":602,"durum":"geldi"})"));
    QVERIFY(soru.startsWith(QStringLiteral("Masa 3 · Can (")));
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("masa_plani_oku")).size() > n);
  }

  // The plan read after a state change goes through the page's write path:
  // the panel then shows the table as the answer has it, or keeps the table
  // and shows the read's failure, as the page does.
  void rezervasyonSonrasiPlan_data() {
    QTest::addColumn<bool>("okundu");
    QTest::newRow("yeni plan") << true;
    QTest::newRow("okunamadı") << false;
  }
  void rezervasyonSonrasiPlan() {
    QFETCH(bool, okundu);
    QVERIFY(ac());
    auto *p = paneliAc(3);
    QVERIFY(p);
    // The later answer, in which the second guest has arrived as well. It is set after the panel
    // is open, so the panel starts from the old state with one tag and one button.
    Json plan = panelPlani();
    plan["masalar"][2]["rezervasyonlar"][1]["durum"] = "geldi";
    if (okundu)
      ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "masa_plani_oku"}, {"cevap", plan}});
    else
      ortam_.arka().cevapAyarla(Json{
          {"tur", "rpc"}, {"ad", "masa_plani_oku"}, {"adet", 1}, {"hata", {{"message", "Plan okunamadı"}}}});
    const auto onay = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    bul(p->findChildren<QFrame *>(QStringLiteral("rezervasyon"))[1], "rez_geldi")->click();
    QTRY_VERIFY(onay->yapildi());
    if (okundu) {
      // Two tags and no arrival button left show that the new plan has reached the panel, and that
      // no failure is reported there or on the page.
      QTRY_COMPARE(p->findChildren<QLabel *>(QStringLiteral("geldiEtiketi")).size(), qsizetype(2));
      QVERIFY(!bul(p, "rez_geldi"));
      QVERIFY(!bul<QLabel>(p, "hata"));
      QCOMPARE(sayfa_->hata(), QString());
    } else {
      // After the failed read the old table stays: one tag, and the arrival button still there.
      // The same message has to appear on the panel and on the page.
      QTRY_VERIFY(bul<QLabel>(p, "hata"));
      QCOMPARE(bul<QLabel>(p, "hata")->text(), QStringLiteral("Plan okunamadı"));
      QCOMPARE(sayfa_->hata(), QStringLiteral("Plan okunamadı"));
      QCOMPARE(p->findChildren<QLabel *>(QStringLiteral("geldiEtiketi")).size(), qsizetype(1));
      QVERIFY(bul(p, "rez_geldi"));
    }
  }

  // A phone that is no phone is named under the field and the reservation
  // is not sent; the typed name, phone and time stay. A real one is sent.
  void rezervasyonTelefonu_data() {
    QTest::addColumn<QString>("yanlis");
    QTest::newRow("harf") << QStringLiteral("abcdef");
    // Nine digits where eleven are wanted: this one fails by its length and the row above by its
    // letters.
    QTest::newRow("eksik hane") << QStringLiteral("0532 111 22");
  }
  void rezervasyonTelefonu() {
    QFETCH(QString, yanlis);
    QVERIFY(ac());
    auto *p = paneliAc(1);
    QVERIFY(p);
    bul(p, "sekme_rezervasyon")->click();
    QTest::keyClicks(bul<QLineEdit>(p, "rezAd"), QStringLiteral("Deniz"));
    auto *tel = bul<QLineEdit>(p, "rezTelefon");
    QTest::keyClicks(tel, yanlis);
    const QString mesaj = QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33).");
    // The message is there while typing, before anything is saved.
    QCOMPARE(AlanDenetimi::mesaj(tel), mesaj);
    const auto tarih = diyalogda(QStringLiteral("tarihSecici"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>(QStringLiteral("takvim"))
          ->setSelectedDate(QDate::currentDate().addDays(2));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const auto saat = diyalogda(QStringLiteral("saatSecici"), [](QDialog *d) {
      d->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(QTime(19, 30));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    bul(p, "zaman")->click();
    QTRY_VERIFY(p->zaman_.has_value());
    // Counted before the save, so the checks below can tell no new request from exactly one.
    const auto once = ortam_.cagrilar(QStringLiteral("rezervasyon_kaydet")).size();
    bul(p, "rezKaydet")->click();
    // The field is searched for on every try, and tel is fetched again below, so the test does not
    // lean on a pointer from before the save in case the form was built anew.
    QVERIFY(bekleKosul([&] { return AlanDenetimi::mesaj(bul<QLineEdit>(p, "rezTelefon")) == mesaj; }));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("rezervasyon_kaydet")).size(), once);
    tel = bul<QLineEdit>(p, "rezTelefon");
    QCOMPARE(tel->text(), yanlis);
    QCOMPARE(bul<QLineEdit>(p, "rezAd")->text(), QStringLiteral("Deniz"));
    QVERIFY(p->zaman_.has_value());

    // With the whole text selected, typing replaces the wrong number instead of adding to it. The
    // number then goes out as typed, blanks included.
    tel->selectAll();
    QTest::keyClicks(tel, QStringLiteral("0532 111 22 33"));
    QCOMPARE(AlanDenetimi::mesaj(tel), QString());
    bul(p, "rezKaydet")->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("rezervasyon_kaydet")).size(), once + 1);
    QCOMPARE(son("rezervasyon_kaydet")["telefon"], Json("0532 111 22 33"));
  }

  // A new reservation through the two pickers, sent in UTC; the form then
  // empties, persons and duration stay.
  void rezervasyonKaydet() {
    // A zone other than UTC is needed here: under UTC a time sent without conversion would look
    // right. 20:15 in Istanbul must go out as 17:15Z.
    SaatDilimi dilim("Europe/Istanbul");
    QVERIFY(ac());
    auto *p = paneliAc(1);
    QVERIFY(p);
    bul(p, "sekme_rezervasyon")->click();
    auto *kaydet = bul(p, "rezKaydet");
    QVERIFY(!kaydet->isEnabled());
    QTest::keyClicks(bul<QLineEdit>(p, "rezAd"), QStringLiteral("   "));
    const QDate gun = QDate::currentDate().addDays(3);
    const auto tarih = diyalogda(QStringLiteral("tarihSecici"), [gun](QDialog *d) {
      auto *t = d->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
      // The calendar reaches from yesterday to 365 days ahead.
      QCOMPARE(t->minimumDate(), QDate::currentDate().addDays(-1));
      QCOMPARE(t->maximumDate(), QDate::currentDate().addDays(365));
      t->setSelectedDate(gun);
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const auto saat = diyalogda(QStringLiteral("saatSecici"), [](QDialog *d) {
      d->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(QTime(20, 15));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    bul(p, "zaman")->click();
    QTRY_VERIFY(p->zaman_.has_value());
    QVERIFY(!bul(p, "rezKaydet")->isEnabled());  // blanks only
    bul<QLineEdit>(p, "rezAd")->setText(QStringLiteral("Deniz"));
    auto *kisi = bul<QComboBox>(p, "kisi");
    // The entries start at one person, so index 5 is six persons. As with the product, activated
    // has to be sent by hand.
    kisi->setCurrentIndex(5);
    Q_EMIT kisi->activated(5);
    QVERIFY(bul(p, "rezKaydet")->isEnabled());
    bul(p, "rezKaydet")->click();
    QTRY_VERIFY(!son("rezervasyon_kaydet").is_null());
    const Json g = son("rezervasyon_kaydet");
    QCOMPARE(
        g["zaman"],
        Json(json::ss(
            QDateTime(gun, QTime(20, 15)).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")))));
    QCOMPARE(g["ad"], Json("Deniz"));
    QCOMPARE(g["kisi"], Json(6));
    // The duration was not touched, so 90 minutes is what the form starts with. The null id below
    // goes with a reservation that does not exist yet.
    QCOMPARE(g["sure_dk"], Json(90));
    QCOMPARE(g["telefon"], Json(""));
    QVERIFY(g["id"].is_null());
    QTRY_VERIFY(!p->zaman_.has_value());
    QCOMPARE(bul<QLineEdit>(p, "rezAd")->text(), QString());
    QCOMPARE(p->kisi_, 6);
  }

  // The order board's reservation row carries the buttons; an arrival read
  // the board again.
  void siparisSatiri() {
    // The row is tried without the board around it; the counter stands in for the board's reading
    // again and must end at exactly one.
    int yenilendi = 0;
    Json r = j(R"({"id":603,"ad":"Ece","kisi":2,"masa":"S5","onSiparis":"Meze"})");
    // Starting now, so the guest is not early. A pre-order without an order id is what the button
    // for sending it to the kitchen is checked with.
    r["zaman"] = QDateTime::currentMSecsSinceEpoch();
    siparisler::detail::RezervasyonSatiri satir(QStringLiteral("F1"), r, QDateTime::currentMSecsSinceEpoch(),
                                                [&yenilendi] { ++yenilendi; });
    satir.show();
    QVERIFY(bul(&satir, "mutfagaVer"));
    const auto onay = onayla();
    bul(&satir, "geldi")->click();
    QTRY_COMPARE(yenilendi, 1);
    QCOMPARE(son("rezervasyon_durumu"), j(R"({"f":"F1","id":603,"durum":"geldi"})"));
  }

  // The shelf's quantities, its count line and the way to the stock page.
  void rafMiktari_data() {
    QTest::addColumn<double>("miktar");
    QTest::addColumn<QString>("metin");
    // Whole amounts have no decimals; others get two with a comma, so 2.5 becomes "2,50" and 0.333
    // is rounded to "0,33".
    QTest::newRow("tam") << 12.0 << "12";
    QTest::newRow("buçuk") << 2.5 << "2,50";
    QTest::newRow("üçte bir") << 0.333 << "0,33";
  }
  void rafMiktari() {
    QFETCH(double, miktar);
    QFETCH(QString, metin);
    QCOMPARE(masalar::RafPaneli::miktarMetni(miktar), metin);
  }
  void rafPaneli() {
    int kapandi = 0;
    masalar::RafPaneli p(QStringLiteral("F1"), j(R"({"id": 40, "ad": "A1", "alan": "Reyon"})"),
                         [&kapandi] { ++kapandi; });
    // Right after construction no event has been handled, so the panel must still show that it is
    // loading.
    QCOMPARE(bul<OkumaDurumu>(&p, "okumaDurumu")->durum(), OkumaDurumu::Durum::Yukleniyor);
    QTRY_VERIFY(p.okundu());
    QCOMPARE(son("raf_icerigi"), j(R"({"f":"F1","raf":40})"));
    QCOMPARE(bul<QLabel>(&p, "sayim")->text(), QStringLiteral("3 ürün · 1 azalan"));
    QStringList m;
    for (auto *l : p.findChildren<QLabel *>(QStringLiteral("miktar"))) m << l->text();
    // The amount "2.5" came as text and is read as a number. The last item has no unit, which
    // leaves the blank after "0,33" at the end.
    QCOMPARE(m, (QStringList{"12 adet", "2,50 kg", "0,33 "}));
    // Set to another page first, so that finding the stock page afterwards proves the button
    // switched it.
    panel::panelSayfasi().ayarla(Sayfa::masalar);
    bul(&p, "stokAc")->click();
    QCOMPARE(kapandi, 1);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::stok);
  }

  // Calls name their tables (or "Masa " and the id); a tick closes that
  // table's calls and shows the list answered; the next poll reads again.
  void cagrilar() {
    // The short interval is for this strip alone: it is set just before the strip is built and put
    // back to an hour right after, so strips built later do not poll at this pace.
    masalar::MasaCagrilari::aralikAyarla(200);
    masalar::MasaCagrilari c(QStringLiteral("F1"), panelPlani()["masalar"]);
    masalar::MasaCagrilari::aralikAyarla(3600 * 1000);
    c.show();
    QTRY_COMPARE(c.cagrilar().size(), std::size_t(3));
    QStringList etiketler;
    for (auto *l : c.findChildren<QLabel *>(QStringLiteral("etiket"))) etiketler << l->text();
    QCOMPARE(etiketler,
             (QStringList{"2: 🙋 garson çağırıyor", "2: 🧾 hesap istiyor", "Masa 99: 🧾 hesap istiyor"}));
    // The first tick belongs to table 2 and takes away both of its calls, leaving that of table
    // 99. The scripted poll still answers with three, so the single call shows only until the next
    // poll.
    c.findChildren<QToolButton *>(QStringLiteral("tamam"))[0]->click();
    QTRY_COMPARE(c.cagrilar().size(), std::size_t(1));
    QCOMPARE(son("masa_cagrisi_kapat"), j(R"({"f":"F1","masa":2})"));
    const std::size_t n = ortam_.cagrilar(QStringLiteral("masa_cagrilarim")).size();
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("masa_cagrilarim")).size() > n);
  }

  // The tiles decode to the tables' addresses; renewing asks and shows the
  // new code; the sheet lies in a folder only this user can open, escapes
  // "<" and its pictures decode too; the addresses open by the handler.
  void qrKodlari() {
    masalar::MasaQrKodlari k(QStringLiteral("F1"));
    k.show();
    QTRY_COMPARE(k.liste().size(), std::size_t(2));
    // Finds the label anew at each use, so after a renewal it reads the picture now on the screen.
    auto tasKodu = [&k](int i) {
      auto *l = k.findChildren<QLabel *>(QStringLiteral("qr"))[i];
      return qrOku(l->pixmap().toImage());
    };
    const QString iki = masalar::MasaQrKodlari::adres(QStringLiteral("tok-iki"));
    QVERIFY(iki.endsWith(QStringLiteral("/m/tok-iki")));
    QCOMPARE(tasKodu(1), iki);
    k.findChildren<QPushButton *>(QStringLiteral("ac"))[1]->click();
    // value(0) gives an empty address when nothing was caught, so the check fails instead of
    // reading past the end of the list.
    QCOMPARE(acilan_.adresler.value(0), QUrl(iki));

    QString soru;
    const auto onay = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      soru = d->findChild<QLabel *>()->text();
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    k.findChildren<QPushButton *>(QStringLiteral("yenile"))[1]->click();
    QTRY_COMPARE(son("masa_qr_yenile"), j(R"({"f":"F1","masa":2})"));
    // The table's name appears in the question as it is, "<b>" included, and is not taken as
    // markup.
    QCOMPARE(soru, QStringLiteral(
                       "<b>2 için yeni QR üretilsin mi? Eski QR çalışmaz; yenisini yazdırıp masaya koyun."));
    QTRY_COMPARE(tasKodu(1), masalar::MasaQrKodlari::adres(QStringLiteral("tok-yeni")));
    // Only the second table was renewed; the first must keep its code, as its printed card stays
    // in use.
    QCOMPARE(tasKodu(0), masalar::MasaQrKodlari::adres(QStringLiteral("tok-bir")));

    bul(&k, "yazdir")->click();
    const QString yol = masalar::MasaQrKodlari::sayfaYolu();
    QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("velnora_masa_qr.html"));
    QCOMPARE(acilan_.adresler.last(), QUrl::fromLocalFile(yol));
    // The sheet must not lie under a fixed, guessable name in the shared temporary folder. The
    // rights checked next are those of the folder that holds it: readable by its owner, with
    // nothing for group or others.
    QVERIFY(!QFileInfo(yol).absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/velnora_")));
    const auto izin = QFileInfo(QFileInfo(yol).absolutePath()).permissions();
    QVERIFY(izin & QFile::ReadOwner);
    QVERIFY(!(izin & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther |
                      QFile::ExeGroup | QFile::ExeOther)));
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString sayfa = QString::fromUtf8(f.readAll());
    QVERIFY(sayfa.contains(QStringLiteral("<div class=\"ad\">&lt;b>2</div>")));
    QVERIFY(sayfa.contains(QStringLiteral("onload=\"window.print()\"")));
    // "base64," has seven characters, so the data starts 7 after its place and runs to the closing
    // quote. The first picture on the sheet is that of table 1.
    const qsizetype bas = sayfa.indexOf(QStringLiteral("base64,")) + 7;
    const QByteArray png =
        QByteArray::fromBase64(sayfa.mid(bas, sayfa.indexOf(QLatin1Char('"'), bas) - bas).toLatin1());
    QImage resim;
    QVERIFY(resim.loadFromData(png, "PNG"));
    QCOMPARE(resim.size(), QSize(240, 240));
    // The picture on the sheet has an alpha channel, so it is read through qrOku, which puts white
    // behind it.
    QVERIFY(resim.hasAlphaChannel());
    QCOMPARE(qrOku(resim), masalar::MasaQrKodlari::adres(QStringLiteral("tok-bir")));
  }

  // "Hepsini yazdır" with nothing on this computer to open the sheet in: the
  // person is told why, in a failure's colour, and where the sheet was
  // written, which holds every table's code.
  void qrYazdirilamaz() {
    masalar::MasaQrKodlari k(QStringLiteral("F1"));
    k.resize(700, 500);
    k.show();
    QTRY_COMPARE(k.liste().size(), std::size_t(2));
    // Without the handler, opening the sheet goes to the system's own way, which must find nothing
    // here. The handler is put back straight after the click, so later tests still catch their
    // files.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    bul(&k, "yazdir")->click();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan_, "ac");
    QVERIFY(acilan_.adresler.isEmpty());
    const QString yol = masalar::MasaQrKodlari::sayfaYolu();
    QLabel *b = nullptr;
    // The notice is fetched on each try, and only counts once it is visible.
    QTRY_VERIFY((b = bilesenler::gosterilenBildirim(&k)) && b->isVisible());
    QVERIFY(b->text().startsWith(QStringLiteral(
        "Yazdırma sayfası açılamadı: bu bilgisayarda sayfayı açacak bir tarayıcı bulunamadı.")));
    QVERIFY(b->text().endsWith(QDir::toNativeSeparators(yol)));
    QVERIFY(b->property("hata").toBool());
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString sayfa = QString::fromUtf8(f.readAll());
    // The sheet is complete although it could not be opened: one card for each of the two tables.
    QCOMPARE(sayfa.count(QStringLiteral("<div class=\"kart\">")), 2);
  }

  // Pruning: exactly seven days ago goes, a record without "kapanis" goes.
  void kapananBudama() {
    const qint64 simdi = acilisMs;
    const Json saklanan = j(R"([{"id": 1, "kapanis": 0}, {"id": 2}, {"id": 3}])");
    Json s = saklanan;
    // Seven days are 7 × 86,400,000 = 604,800,000 ms. Bill 1 is exactly that old and goes; bill 3
    // is one millisecond younger and stays.
    s[0]["kapanis"] = simdi - 604800000;
    s[2]["kapanis"] = simdi - 604799999;
    const Json yeni = j(R"([{"id": 4, "kapanis": 5}, 7])");
    Json y = yeni;
    y[0]["kapanis"] = simdi;
    // What is left is bill 3 from the store, then bill 4 from the answer. Bill 2 has no closing
    // time, and the bare 7 is no record at all.
    const Json k = MasalarSayfasi::kapananlariBirlestir(s, y, simdi);
    QCOMPARE(k.size(), std::size_t(2));
    QCOMPARE(k[0]["id"], Json(3));
    QCOMPARE(k[1]["id"], Json(4));
    // The highest numeric id wins wherever it stands in the list; the text "x" is passed over.
    QCOMPARE(MasalarSayfasi::sonKapanan(j(R"([{"id": "x"}, {"id": 4}, {"id": 2.7}])")), 4);
    // Stored text that is an object or cannot be parsed gives an empty list. From a list that can
    // be read, only the objects are kept.
    QCOMPARE(MasalarSayfasi::kapananMetni(QStringLiteral("{\"a\":1}")), Json::array());
    QCOMPARE(MasalarSayfasi::kapananMetni(QStringLiteral("bozuk")), Json::array());
    QCOMPARE(MasalarSayfasi::kapananMetni(QStringLiteral("[1, {\"id\": 5}, \"x\"]")), j(R"([{"id": 5}])"));
  }

  // A corrupt store does not stop the read: the answer's bills are kept, the
  // store is written anew, and "Bugün" shows them newest first.
  void kapananlarBozukDepo() {
    // Real times are needed, because the fixed instant is more than seven days old and such bills
    // would be pruned.
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    Json kayit = j(R"([{"masa": "2", "alan": "Salon", "toplam": 12.5, "odeme": "Nakit",
                        "kalemler": [{"adet": 2, "ad": "Çay"}, {"adet": 1, "ad": "Su"}]},
                       {"masa": "3", "toplam": 250, "kalemler": []}])");
    kayit[0]["id"] = 8;
    kayit[0]["acilis"] = simdi - 3600000;
    kayit[0]["kapanis"] = simdi - 60000;
    kayit[1]["id"] = 9;
    kayit[1]["acilis"] = simdi - 600000;
    kayit[1]["kapanis"] = simdi - 30000;
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "masa_kapananlar_yeni"}, {"cevap", kayit}});
    const QString anahtar = MasalarSayfasi::kapAnahtar(QStringLiteral("F1"));
    // The stored text breaks off before its closing bracket, so it cannot be parsed. It has to be
    // there before the page opens and reads it.
    QVERIFY(Tercihler::ortak().yaz(anahtar, Json("[{\"id\": \"on\", \"kapanis\": 1}, 5")));
    QVERIFY(ac());
    QTRY_COMPARE(sayfa_->kapananlar().size(), std::size_t(2));
    // With nothing usable in the store the page asks from 0, that is, for all bills, and does not
    // take an id from the broken text.
    QCOMPARE(son("masa_kapananlar_yeni")["sonra"], Json(0));
    const Json depo = json::ayristir(Tercihler::ortak().metin(anahtar).toUtf8());
    QCOMPARE(depo, sayfa_->kapananlar());
    QString masa, kalemler, tutar;
    const auto d = diyalogda(QStringLiteral("kapananHesaplar"), [&](QDialog *d) {
      const auto kartlar = d->findChildren<QFrame *>(QStringLiteral("kapanan"));
      QCOMPARE(kartlar.size(), 2);
      // Bill 9 closed 30 seconds ago and bill 8 a minute ago, so 9 comes first although the answer
      // lists it second. It has no payment kind, so its amount stands alone.
      tutar = kartlar[0]->findChild<QLabel *>(QStringLiteral("tutar"))->text() + QLatin1Char('|') +
              kartlar[1]->findChild<QLabel *>(QStringLiteral("tutar"))->text();
      kalemler = kartlar[1]->findChild<QLabel *>(QStringLiteral("kalemler"))->text();
      masa = kartlar[0]->findChild<QLabel *>(QStringLiteral("zaman"))->text();
      d->accept();
    });
    bul(sayfa_.get(), "bugun")->click();
    QTRY_VERIFY(d->yapildi());
    QCOMPARE(tutar, QStringLiteral("250 TL|12,50 TL · Nakit"));
    QCOMPARE(kalemler, QStringLiteral("2 × Çay, 1 × Su"));
    // The first card's bill has no area, and its line begins with two blanks.
    QVERIFY(masa.startsWith(QStringLiteral("  ")));
  }

  // Outside edit mode a shelf of a shelf plan opens the shelf panel.
  void rafPlani() {
    // The area's kind "raf" is what makes this a shelf plan. The answer must be set before ac(),
    // which reads the plan.
    Json plan = j(R"({"masalar": [{"id": 40, "ad": "A1", "alan": "Reyon", "x": 30, "y": 30}],
                     "alanlar": ["Reyon"], "alanTurleri": {"Reyon": "raf"}})");
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "masa_plani_oku"}, {"cevap", plan}});
    QVERIFY(ac());
    QVERIFY(sayfa_->raf());
    sayfa_->masaAc(40);
    masalar::RafPaneli *r = nullptr;
    QTRY_VERIFY((r = sayfa_->findChild<masalar::RafPaneli *>()) != nullptr);
    QTRY_VERIFY(r->okundu());
    QVERIFY(!sayfa_->findChild<masalar::MasaPaneli *>());
    // The strip of calls exists on a shelf plan too but stays hidden.
    QVERIFY(sayfa_->cagrilar_ && sayfa_->cagrilar_->isHidden());
  }

  // The header's strip of calls and the QR switch's card on the page.
  void sayfaEkleri() {
    QVERIFY(ac());
    QTRY_VERIFY(sayfa_->cagrilar_ && sayfa_->cagrilar_->isVisible());
    // The card does not exist until the switch is pressed; the second press removes it and does
    // not just hide it.
    QVERIFY(!sayfa_->qrKart_);
    bul(sayfa_.get(), "qr")->click();
    QTRY_VERIFY(sayfa_->qrKart_ && sayfa_->qrKart_->isVisible());
    bul(sayfa_.get(), "qr")->click();
    QTRY_VERIFY(!sayfa_->qrKart_);
  }

 private:
  // The panel now on the page, or null when none is open.
  masalar::MasaPaneli *findPanel() { return sayfa_->findChild<masalar::MasaPaneli *>(); }
};

// Supplies main with a QApplication, which the widgets need. The moc file has to be included below
// because the classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(TstMasaPaneli)
#include "tst_masa_paneli.moc"
