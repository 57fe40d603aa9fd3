// The reserved-packages page against the stand-in: the table reservations
// above the reserved packages of the live pool tree, the remaining-time
// texts and pills, the exit-time pickers (a past time refused, a future one
// written), releasing a package to "Hazır", an arrival from the list, and
// the package editor opened without and with an order behind the package.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <ctime>
#include <memory>

#include "diyalog.h"
#include "havuz/rezerve.h"
#include "havuz/rezerve_sayfasi.h"
#include "masalar/masa_rezervasyonlari.h"
#include "ortak/ogeler/bilesenler.h"
#include "oturumlu_ortam.h"
#include "platform/takvim_adlari.h"
#include "sayfalar/ozet.h"
#include "sayfalar/sayfa_govdesi.h"
#include "servis/bildirim.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "veri/paketler_islem.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

Json rezerveSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "rez@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"havuz": {
      "p1": {"zaman": 1000, "durum": "beklemede", "adisyonNo": "A-1", "musteriAdi": "Ali", "adres": "Gül sk. 3",
             "urunler": "2 Pide", "genelToplam": 12, "platform": "Trendyol", "odemeTuru": "Nakit"},
      "p2": {"zaman": 2000, "durum": "beklemede", "adisyonNo": "", "adres": "Lale sk. 5", "genelToplam": 0,
             "odemeTuru": "Havale", "telefon": "0555"},
      "p3": {"zaman": 500, "durum": "hazir", "adisyonNo": "A-3"}}}}},
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "rezerve_listesi": {"cevap": [{"id": 701, "masa": "B2", "ad": "Ayşe", "kisi": 4, "sureDk": 90,
                                     "onSiparis": "2 Pizza", "onToplam": 370, "durum": "bekliyor"}]},
      "rezervasyon_durumu": {"bos": true},
      "havuz_paketi_siparisi": [{"arguman": {"havuz": "p1"}, "cevap": {"id": 9001, "kalemler": [
                                   {"urunId": 101, "ad": "Pide", "adet": 2, "fiyat": 90}]}},
                                {"bos": true}],
      "havuz_paketi_duzenle": {"bos": true},
      "firma_urunleri": {"cevap": [{"kategori": "Ana", "urunler": [
          {"id": 101, "ad": "Pide", "fiyat": 90, "aktif": true, "icerikler": [], "ekstralar": []}]}]}
    }})");
  // The reservation's time is set to one hour from the moment of the call, since a fixed number in
  // the literal would sooner or later lie in the past.
  s["rpc"]["rezerve_listesi"]["cevap"][0]["zaman"] = QDateTime::currentMSecsSinceEpoch() + 3600000;
  return s;
}

// The time zone of the process for one row of a table (tzset reads TZ).
class RezerveSaatDilimi {
 public:
  // The old value and whether it was set at all are kept apart, because putting back an empty TZ
  // is not the same as having none. Both members are filled before the body overwrites the
  // variable.
  explicit RezerveSaatDilimi(const QByteArray &tz)
      : eski_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    // Changing the variable alone is not enough: the C library keeps the zone it read last until
    // tzset runs again.
    tzset();
  }
  ~RezerveSaatDilimi() {
    if (vardi_)
      qputenv("TZ", eski_);
    else
      qunsetenv("TZ");
    // Read again after the restore as well, or the following rows would go on in this row's zone.
    tzset();
  }

 private:
  QByteArray eski_;
  bool vardi_;
};

}  // namespace

// The signed-in environment is built once and shared by all the tests, with init and cleanup
// around each; the page is made anew by the tests that call ac().
class TstRezerveSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<RezerveSayfasi> sayfa_;

  // The body of the last call to a procedure, or a null Json while there was none. The tests poll
  // for "not null" to learn that a request has gone out, so earlier calls must be cleared first
  // where the same procedure is used twice.
  Json son(const char *yordam) {
    const Json c = ortam_.cagrilar(QString::fromLatin1(yordam));
    return c.empty() ? Json() : c.back()["govde"];
  }
  // Returns null when the two waiting packages do not arrive in time, so callers wrap it in
  // QVERIFY and stop there instead of reaching through a missing card.
  RezerveSayfasi *ac() {
    sayfa_ = std::make_unique<RezerveSayfasi>(QStringLiteral("F1"));
    sayfa_->resize(900, 800);
    sayfa_->show();
    if (!bekleKosul([&] { return sayfa_->durum().paketler && sayfa_->durum().paketler->size() == 2; }))
      return nullptr;
    return sayfa_.get();
  }
  QFrame *kart(const char *id) {
    return sayfa_->findChild<QFrame *>(QStringLiteral("paket_") + QLatin1String(id));
  }
  // Looks the button up afresh on each call and gives null when the card or the button is missing,
  // so a polling check works on the card that stands at that moment.
  QPushButton *dugme(const char *id, const char *ad) {
    auto *k = kart(id);
    return k ? k->findChild<QPushButton *>(QString::fromLatin1(ad)) : nullptr;
  }
  // The exit-time pickers answered with a day and a time.
  auto zamanSecilir(QDate gun, QTime saat) {
    // Both answers are registered before the click that opens the first picker: the date dialog
    // comes first, the time dialog after it. The caller keeps the pair and can ask its second half
    // whether the time was really given.
    return std::make_pair(
        diyalogda(QStringLiteral("tarihSecici"),
                  [gun](QDialog *d) {
                    d->findChild<QCalendarWidget *>()->setSelectedDate(gun);
                    // the calendar names its month in Turkish
                    auto *ay = d->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
                    // A failing check leaves only this lambda, so the dialog would then stay
                    // unanswered and the test fails there as well.
                    QVERIFY(ay);
                    QCOMPARE(ay->text(), takvim_adlari::ayAdi(gun.month()));
                    d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
                  }),
        diyalogda(QStringLiteral("saatSecici"), [saat](QDialog *d) {
          d->findChild<QTimeEdit *>()->setTime(saat);
          d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
        }));
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(rezerveSenaryosu(), QStringLiteral("rez@t.test"));
    // Notifications go to functions that just report success, so no run puts one on the real
    // desktop.
    Bildirim::gostericiAyarla([](quint32, const QString &, const QString &) { return true; },
                              [] { return true; });
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    // The clock is reset here too, because a check that fails halfway through cikisZamani returns
    // before its own reset and would leave later tests three days ahead.
    Paketler::saatAyarla(nullptr);
    sayfa_.reset();
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater only posts an event. Sending the deferred deletes at once makes the leftover
    // windows go now, so the next test does not find them among the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  void kalanMetni_data() {
    QTest::addColumn<qint64>("kalanMs");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("seviye");
    // Minutes are rounded up: 130000 ms is 2 min 10 s and reads as 3. From an hour on the text has
    // hours and minutes (90 is 1 h 30), and from a day on days and hours, the minutes dropped:
    // 1505 = 1440 + 60 + 5 gives 1 day 1 hour. The level is still "sari" at 30 minutes and "marka"
    // from 31.
    QTest::newRow("2 dk 10 sn") << qint64(130000) << "3 dk kaldı"
                                << "kirmizi";
    QTest::newRow("30 dk") << qint64(30 * 60000) << "30 dk kaldı"
                           << "sari";
    QTest::newRow("31 dk") << qint64(31 * 60000) << "31 dk kaldı"
                           << "marka";
    QTest::newRow("59 dk") << qint64(59 * 60000) << "59 dk kaldı"
                           << "marka";
    QTest::newRow("90 dk") << qint64(90 * 60000) << "1 sa 30 dk kaldı"
                           << "marka";
    QTest::newRow("1505 dk") << qint64(1505 * 60000) << "1 gün 1 sa kaldı"
                             << "marka";
    QTest::newRow("geçmiş") << qint64(-60000) << "Çıkış vakti geldi"
                            << "kirmizi";
  }
  void kalanMetni() {
    QFETCH(qint64, kalanMs);
    QFETCH(QString, metin);
    QFETCH(QString, seviye);
    // A fixed present is passed in, so the expected texts do not depend on when the test runs.
    // Without any exit time the pill has a text of its own rather than being left out.
    const qint64 simdi = 1718382600000;
    std::unique_ptr<QLabel> hap(RezerveSayfasi::kalanHapi(simdi + kalanMs, simdi));
    QCOMPARE(hap->text(), metin);
    QCOMPARE(hap->property("seviye").toString(), seviye);
    std::unique_ptr<QLabel> yok(RezerveSayfasi::kalanHapi(std::nullopt, simdi));
    QCOMPARE(yok->text(), QStringLiteral("Çıkış zamanı seçilmedi"));
  }

  // The page of the panel: the reservations on top, then the packages of
  // the stream with their texts; five reminders at most.
  void sayfa() {
    // The page is taken from the panel's own factory instead of its constructor, so the link from
    // Sayfa::rezerve to this class is checked along with it.
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(
        Sayfa::rezerve, Isletme(QStringLiteral("F1"), QStringLiteral("Bir")), nullptr));
    QCOMPARE(w->objectName(), QStringLiteral("rezerveF1"));
    auto *s = qobject_cast<RezerveSayfasi *>(w.get());
    QVERIFY(s);
    w->show();
    auto *r = s->findChild<MasaRezervasyonlari *>();
    QTRY_VERIFY(r->isVisible());
    QCOMPARE(r->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Masalar (1)"));
    QCOMPARE(r->findChild<QLabel *>(QStringLiteral("onSiparis"))->text(),
             QStringLiteral("Ön sipariş: 2 Pizza (370 TL)"));
    QCOMPARE(r->findChild<QLabel *>(QStringLiteral("onSiparisDurumu"))->text(),
             QStringLiteral("mutfağa verilmedi"));
    QTRY_VERIFY(s->durum().paketler && s->durum().paketler->size() == 2);
    auto *k1 = s->findChild<QFrame *>(QStringLiteral("paket_p1"));
    QVERIFY(k1);
    QCOMPARE(k1->findChild<QLabel *>(QStringLiteral("tutar"))->text(),
             QStringLiteral("12,00 ₺ · Trendyol · Nakit"));
    auto *k2 = s->findChild<QFrame *>(QStringLiteral("paket_p2"));
    // p2 has neither a receipt number nor a customer name, and each missing part gets its own
    // placeholder.
    QCOMPARE(k2->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Adisyon yok · -"));
    QCOMPARE(k2->findChild<QPushButton *>(QStringLiteral("zamanSec"))->text(),
             QStringLiteral("🕒 Çıkış zamanı seç"));
    // Seven reminders are put straight into the page's state and drawn by hand, so the limit of
    // five is checked without waiting for messages to arrive.
    s->durum().mesajlar = QStringList{"1", "2", "3", "4", "5", "6", "7"};
    s->ciz();
    QCOMPARE(s->findChildren<QLabel *>(QStringLiteral("hatirlatma")).size(), 5);
  }

  // A failed first read shows nothing, not even the title; the block reads
  // again at its interval.
  void rezervasyonListesi() {
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "rezerve_listesi"}, {"adet", 1}, {"hata", {{"message", "x"}}}});
    // The interval is static and so shared by every block. It is shortened only around this one
    // construction and put back at once, so blocks made by later tests keep the usual interval.
    MasaRezervasyonlari::aralikAyarla(200);
    QWidget ust;
    auto *r = new MasaRezervasyonlari(QStringLiteral("F1"), &ust);
    MasaRezervasyonlari::aralikAyarla(MasaRezervasyonlari::aralik);
    ust.show();
    QVERIFY(bekleYanitlar());
    // isHidden asks about the block itself; isVisible would also be false if merely its parent
    // were not shown.
    QVERIFY(r->isHidden());
    QVERIFY(r->liste().empty());
    QTRY_COMPARE(r->liste().size(), std::size_t(1));
    QVERIFY(r->isVisible());
    QVERIFY(ortam_.cagrilar(QStringLiteral("rezerve_listesi")).size() >= 2);
  }

  // The restaurant register's "Rezerve" tab shows the page.
  void kasaSekmesi() {
    std::unique_ptr<RestoranKasa> k(ozet_sayfasi::restoranKasasi(
        QStringLiteral("F1"), QStringLiteral("Bir"), [] {}, nullptr));
    k->show();
    QPushButton *b = nullptr;
    QTRY_VERIFY((b = k->findChild<QPushButton *>(QStringLiteral("sekme_rezerve"))) != nullptr);
    b->click();
    RezerveSayfasi *s = nullptr;
    QTRY_VERIFY((s = k->findChild<RezerveSayfasi *>()) != nullptr);
    QTRY_VERIFY(s->durum().paketler && s->durum().paketler->size() == 2);
  }

  // A past time is refused and writes nothing; a future one is written and
  // the package moves before the one without an exit time.
  void cikisZamani_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::newRow("istanbul") << QByteArray("Europe/Istanbul");
    QTest::newRow("utc") << QByteArray("UTC");
  }
  void cikisZamani() {
    QFETCH(QByteArray, tz);
    RezerveSaatDilimi dilim(tz);
    QVERIFY(ac());
    const qint64 gercek = QDateTime::currentMSecsSinceEpoch();
    // The clock stands three days ahead, so today at 23:59 is past at whatever hour the test runs.
    // With the real clock the same choice would still lie in the future.
    Paketler::saatAyarla([gercek] { return gercek + 3 * 86400000LL; });
    {
      const auto secim = zamanSecilir(QDate::currentDate(), QTime(23, 59));
      dugme("p2", "zamanSec")->click();
      QTRY_VERIFY(secim.second->yapildi());
      QLabel *b = nullptr;
      QTRY_VERIFY((b = bilesenler::gosterilenBildirim(sayfa_.get())) &&
                  b->text() == QStringLiteral("Geçmiş bir zaman seçemezsiniz."));
    }
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/p2/rezerveZamani")).is_null());
    // Back on the real clock, tomorrow at 10:30 is in the future at any hour of the day.
    Paketler::saatAyarla(nullptr);
    const QDate yarin = QDate::currentDate().addDays(1);
    const auto secim = zamanSecilir(yarin, QTime(10, 30));
    dugme("p2", "zamanSec")->click();
    // The expected value is worked out in the zone of the row: 10:30 in Istanbul is 07:30 UTC, so
    // the two rows expect different milliseconds for the same picked time. A page that mixed up
    // local time and UTC would pass only the second row.
    const qint64 beklenen = QDateTime(yarin, QTime(10, 30)).toMSecsSinceEpoch();
    QTRY_COMPARE(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/p2/rezerveZamani")), Json(beklenen));
    QTRY_VERIFY(sayfa_->durum().paketler->first().id == QStringLiteral("p2"));
    const QString cikis =
        QStringLiteral("🕒 Çıkış: ") + yarin.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 10:30");
    QTRY_VERIFY(dugme("p2", "zamanSec") && dugme("p2", "zamanSec")->text() == cikis);
  }

  // The order behind a package cannot be read: a red message, no editor.
  void duzenleOkunamadi() {
    QVERIFY(ac());
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "havuz_paketi_siparisi"}, {"hata", {{"message", "Paket bulunamadı"}}}});
    dugme("p2", "duzenle")->click();
    QLabel *b = nullptr;
    QTRY_VERIFY((b = bilesenler::gosterilenBildirim(sayfa_.get())) &&
                b->text() == QStringLiteral("Paket bulunamadı"));
    for (QWidget *w : QApplication::topLevelWidgets())
      QVERIFY(w->objectName() != QStringLiteral("paketDuzenle"));
  }

  // "Hazır →" makes the package ready and it leaves the page.
  // "Sil" asks first, naming the package it deletes; "Vazgeç" keeps it.
  void silSorusuPaketiAdlandirir_data() {
    QTest::addColumn<QString>("paket");
    QTest::addColumn<QString>("soru");
    // p1 is named by number, customer and address. p2 has only an address, and the empty parts
    // vanish together with their separators instead of leaving "#" or stray dots.
    QTest::newRow("adisyonlu") << "p1"
                               << "Bu paketi silmek istediğinize emin misiniz?\n#A-1 · Ali · Gül sk. 3";
    QTest::newRow("adisyonsuz") << "p2"
                                << "Bu paketi silmek istediğinize emin misiniz?\nLale sk. 5";
  }
  void silSorusuPaketiAdlandirir() {
    QFETCH(QString, paket);
    QFETCH(QString, soru);
    QVERIFY(ac());
    QString sorulan;
    // The last label with a text wins, which is taken to be the question; the answer is "vazgec",
    // so the package must still be in the tree afterwards.
    const auto vazgec = diyalogda(QStringLiteral("onayIste"), [&sorulan](QDialog *d) {
      for (QLabel *l : d->findChildren<QLabel *>())
        if (!l->text().isEmpty()) sorulan = l->text();
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    dugme(qPrintable(paket), "sil")->click();
    QTRY_COMPARE(sorulan, soru);
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/") + paket).is_object());
  }

  void hazirYap() {
    QVERIFY(ac());
    dugme("p1", "hazir")->click();
    QTRY_COMPARE(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/p1/durum")), Json("hazir"));
    // The count falls from two to one because the page lists only waiting packages, and the write
    // carries the time of readiness along with the new state.
    QTRY_COMPARE(sayfa_->durum().paketler->size(), 1);
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/F1/havuz/p1/hazirZamani")).is_number());
  }

  // An arrival from the reservations list asks, sends and reads the list again.
  void rezervasyonGeldi() {
    QVERIFY(ac());
    auto *r = sayfa_->findChild<MasaRezervasyonlari *>();
    QTRY_VERIFY(r->isVisible());
    // The list has been read before the click, so the number of reads is kept and a larger one is
    // waited for.
    const std::size_t n = ortam_.cagrilar(QStringLiteral("rezerve_listesi")).size();
    const auto onay = onayla();
    r->findChild<QPushButton *>(QStringLiteral("geldi"))->click();
    QTRY_COMPARE(son("rezervasyon_durumu"), j(R"({"f":"F1","id":701,"durum":"geldi"})"));
    QTRY_VERIFY(ortam_.cagrilar(QStringLiteral("rezerve_listesi")).size() > n);
  }

  // Without an order: the amount typed with a comma is sent as a number and
  // the page shows the editor's text. With one: the order's lines stand in
  // the order entry, and only the customer's fields are saved.
  void duzenle() {
    QVERIFY(ac());
    const auto duzen = diyalogda(QStringLiteral("paketDuzenle"), [](QDialog *d) {
      // p2's order answer is empty, so the editor offers a plain amount field in place of the
      // order entry, and a stored total of 0 shows as an empty field, not as "0".
      QVERIFY(!d->findChild<SiparisGirisi *>());
      QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("tutar"))->text(), QString());
      auto *odeme = d->findChild<QComboBox *>(QStringLiteral("odeme"));
      QCOMPARE(odeme->itemText(0), QStringLiteral("Havale"));
      QCOMPARE(odeme->itemText(1), QStringLiteral("Nakit"));
      d->findChild<QLineEdit *>(QStringLiteral("tutar"))->setText(QStringLiteral("12,5"));
      d->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    });
    dugme("p2", "duzenle")->click();
    QTRY_VERIFY(!son("havuz_paketi_duzenle").is_null());
    const Json g = son("havuz_paketi_duzenle");
    QCOMPARE(g["havuz"], Json("p2"));
    QCOMPARE(g["d"]["genelToplam"], Json(12.5));
    QCOMPARE(g["d"]["odemeTuru"], Json("Havale"));
    QCOMPARE(g["d"]["telefon"], Json("0555"));
    QLabel *b = nullptr;
    QTRY_VERIFY((b = bilesenler::gosterilenBildirim(sayfa_.get())) &&
                b->text() == QStringLiteral("Paket bilgileri kaydedildi."));

    // Clears the recorded requests of the first half. Otherwise son() would find p2's save at once
    // and the wait below would pass before p1's editor had sent anything.
    ortam_.arka().istekleriTemizle();
    const auto siparisli = diyalogda(QStringLiteral("paketDuzenle"), [](QDialog *d) {
      QVERIFY(d->findChild<SiparisGirisi *>());
      QVERIFY(!d->findChild<QLineEdit *>(QStringLiteral("tutar")));
      auto *k = d->findChild<QPushButton *>(QStringLiteral("kaydet"));
      QCOMPARE(k->text(), QStringLiteral("Müşteri bilgisini kaydet"));
      k->click();
    });
    dugme("p1", "duzenle")->click();
    QTRY_VERIFY(!son("havuz_paketi_duzenle").is_null());
    QCOMPARE(son("havuz_paketi_siparisi"), j(R"({"f":"F1","havuz":"p1"})"));
    // The amount and the product text belong to the order behind p1, so a save of the customer's
    // fields must not carry them and overwrite what the order says.
    QVERIFY(!son("havuz_paketi_duzenle")["d"].contains("genelToplam"));
    QVERIFY(!son("havuz_paketi_duzenle")["d"].contains("urunler"));
  }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TstRezerveSayfasi)
#include "tst_rezerve_sayfasi.moc"
