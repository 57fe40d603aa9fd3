// The earnings rule card: its checks and the records it sends, the fields
// each kind keeps, the busy flag and the confirmations. No backend: the
// card hands its record to the caller's save.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "bekle.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "json_degeri.h"
#include "servis/konusma_bekleme.h"

using namespace destek;

namespace {

// A save that answers when the test says so.
struct HakedisKaydi {
  // Records in the order the card handed them to its save; the size doubles as the number of
  // saves, so an empty list proves that a rejected entry went no further.
  QList<Json> gelen;
  bool cevap = true;
};

// Answers true once the test completes `t`.
QCoro::Task<bool> hakedisBekle(TamamlanmaP t) {
  // The coroutine stays suspended here until the test calls tamamla(). `t` is taken by value, so
  // the coroutine frame keeps its own handle while the save is open.
  co_await bekle(t, -1);
  co_return true;
}

}  // namespace

// Drives the card through its widgets: radio buttons are found by the object name "tur_" plus the
// kind, field groups by "alanlar_" plus the kind, and single fields through alan(). Renaming a
// kind or a field in the card breaks these lookups.
class TstTeslimHakedisDuzeni : public QObject {
  Q_OBJECT

  std::unique_ptr<HakedisDuzeniKarti> kart(const Json &mevcut, HakedisKaydi *k,
                                           const QString &dugme = QStringLiteral("Kaydet"),
                                           bool ayarda = false, bool donVar = false) {
    HakedisDuzeniKarti::Secenekler s;
    s.baslik = QStringLiteral("Sigortalı");
    s.mevcut = mevcut;
    s.dugmeYazisi = dugme;
    s.ayarlardaki = ayarda;
    // The save keeps the raw pointer `k`, so the HakedisKaydi must outlive the card. The tests
    // declare it before the card, and locals are destroyed in reverse order.
    s.kaydet = [k](Json d) -> QCoro::Task<bool> {
      k->gelen << d;
      co_return k->cevap;
    };
    // Without donVar the callback stays empty, which is how a caller says that there is no way
    // back to the settings' fee; the card then shows no button for it.
    if (donVar) s.ayarlardakineDon = []() -> QCoro::Task<bool> { co_return true; };
    auto c = std::make_unique<HakedisDuzeniKarti>(std::move(s));
    // turDegisimi checks isVisible(), which is true for a child only once its window has been
    // shown.
    c->show();
    return c;
  }

 private Q_SLOTS:
  // Each row: the kind, field texts, and the record sent or the message.
  void kayitlar_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<QString>("beklenen");
    // The decimal comma is read as a point, 25,5 giving 25.5, and the untouched kmBasinaPaket goes
    // out as 0 instead of blocking the save.
    QTest::newRow("saatlik bos bonus")
        << "saatlikPaketKm" << QStringList{"saatlikUcret=150", "paketBasiSaatlik=25,5"}
        << R"({"tur":"saatlikPaketKm","saatlikUcret":150,"paketBasiUcret":25.5,)"
           R"("kmBasinaPaket":0,"iptalDahil":false})";
    QTest::newRow("saatlik eksik") << "saatlikPaketKm" << QStringList{"saatlikUcret=150"}
                                   << "Saatlik ve paket başı ücreti girin.";
    QTest::newRow("paket eksi bos sayilir")
        << "sadecePaketBasi" << QStringList{"paketBasiSadece=-1"} << "Paket başı ücreti girin.";
    QTest::newRow("paket") << "sadecePaketBasi" << QStringList{"paketBasiSadece= 30 "}
                           << R"({"tur":"sadecePaketBasi","paketBasiUcret":30,"iptalDahil":false})";
    const QString aylikMesaj = "Sıfırlama günü 1-31 arası olmalı, paket başı ücreti girin.";
    // 0 and 32 lie just outside the range, 7.5 is no whole day, and the rest are negative, not a
    // number or empty. The package fee is valid in these rows, so the day alone causes the
    // message.
    for (const char *g : {"0", "32", "7.5", "-1", "abc", ""})
      QTest::newRow(qPrintable(QStringLiteral("aylik gun ") + g))
          << "aylikPaketBasi" << QStringList{QStringLiteral("sifirlamaGunu=") + g, "paketBasiAylik=10"}
          << aylikMesaj;
    // 15,0 passes where 7.5 fails: the day may be written with decimals as long as its value is
    // whole. The salary left blank is sent as 0.
    QTest::newRow("aylik 15,0 bos maas")
        << "aylikPaketBasi" << QStringList{"sifirlamaGunu=15,0", "paketBasiAylik=10"}
        << R"({"tur":"aylikPaketBasi","sifirlamaGunu":15,"paketBasiUcret":10,"maas":0,"iptalDahil":false})";
    QTest::newRow("aylik paket yok") << "aylikPaketBasi" << QStringList{"sifirlamaGunu=5"} << aylikMesaj;
    QTest::newRow("secim yok") << "" << QStringList{} << "Bir seçenek işaretleyin.";
  }
  void kayitlar() {
    QFETCH(QString, tur);
    QFETCH(QStringList, alanlar);
    QFETCH(QString, beklenen);
    HakedisKaydi k;
    auto c = kart(nullptr, &k);
    if (!tur.isEmpty()) c->findChild<QRadioButton *>("tur_" + tur)->click();
    // The text is split at the first '=': the part before it names the field and the rest is typed
    // as it stands, so "paketBasiSadece= 30 " keeps its spaces and tests the trimming.
    for (const QString &a : alanlar) c->alan(a.section('=', 0, 0))->setText(a.section('=', 1));
    c->anaDugme()->click();
    if (beklenen.startsWith('{')) {
      QTRY_COMPARE(k.gelen.size(), 1);
      // The dumped text is compared, not the parsed value, so the order of the keys and the form
      // of the numbers (30, not 30.0) count as well.
      QCOMPARE(QString::fromStdString(k.gelen[0].dump()), beklenen);
      QTRY_COMPARE(c->mesaj(), QStringLiteral("Kaydedildi."));
    } else {
      // No waiting here: the card checks its fields within the click itself, so the message must
      // already stand when click() returns.
      QCOMPARE(c->mesaj(), beklenen);
      QVERIFY(k.gelen.isEmpty());
      QVERIFY(!c->mesgul());
    }
  }

  // The fields start from the rule's own kind only; each kind keeps its own
  // per-package field across switches; the check box from an exact true.
  void ilkAlanlar_data() {
    QTest::addColumn<QString>("mevcut");
    QTest::addColumn<QStringList>("alanlar");
    QTest::addColumn<bool>("iptal");
    QTest::newRow("saatlik km yok") << R"({"tur":"saatlikPaketKm","saatlikUcret":150,"paketBasiUcret":25.5,
        "iptalDahil":true})" << QStringList{"saatlikUcret=150", "paketBasiSaatlik=25.5", "kmBasinaPaket=0",
                                            "paketBasiSadece=", "sifirlamaGunu=",        "maas="}
                                    << true;
    // Missing values start differently: the day at 1, the salary blank. A fee stored as the text
    // "12" still fills its field, while "true" as text leaves the box unticked.
    QTest::newRow("aylik gun yok") << R"({"tur":"aylikPaketBasi","paketBasiUcret":"12","iptalDahil":"true"})"
                                   << QStringList{"sifirlamaGunu=1", "maas=", "paketBasiAylik=12",
                                                  "saatlikUcret=", "kmBasinaPaket="}
                                   << false;
    // The kind is not one the card knows, so its fee of 5 must not turn up in a field.
    QTest::newRow("gecersiz tur") << R"({"tur":"gunluk","paketBasiUcret":5})"
                                  << QStringList{"paketBasiSadece=", "sifirlamaGunu="} << false;
  }
  void ilkAlanlar() {
    QFETCH(QString, mevcut);
    QFETCH(QStringList, alanlar);
    QFETCH(bool, iptal);
    HakedisKaydi k;
    auto c = kart(Json::parse(mevcut.toStdString()), &k);
    for (const QString &a : alanlar) QCOMPARE(c->alan(a.section('=', 0, 0))->text(), a.section('=', 1));
    QCOMPARE(c->iptalKutusu()->isChecked(), iptal);
  }

  void turDegisimi() {
    HakedisKaydi k;
    auto c = kart(j(R"({"tur":"sadecePaketBasi","paketBasiUcret":20})"), &k);
    QVERIFY(c->findChild<QWidget *>("alanlar_sadecePaketBasi")->isVisible());
    QVERIFY(!c->findChild<QWidget *>("alanlar_saatlikPaketKm")->isVisible());
    c->findChild<QRadioButton *>("tur_saatlikPaketKm")->click();
    c->alan("paketBasiSaatlik")->setText("33");
    c->findChild<QRadioButton *>("tur_sadecePaketBasi")->click();
    QCOMPARE(c->alan("paketBasiSadece")->text(), QStringLiteral("20"));
    c->findChild<QRadioButton *>("tur_saatlikPaketKm")->click();
    QCOMPARE(c->alan("paketBasiSaatlik")->text(), QStringLiteral("33"));
    QVERIFY(c->findChild<QRadioButton *>("tur_saatlikPaketKm")->isChecked());
    QVERIFY(!c->findChild<QRadioButton *>("tur_sadecePaketBasi")->isChecked());
  }

  // The main button is disabled while a save waits; a refused save clears
  // busy without a message; "Öner" confirms "Gönderildi.".
  void mesgul() {
    TamamlanmaP acik = yeniTamamlanma();
    int cagrilar = 0;
    HakedisDuzeniKarti::Secenekler s;
    s.baslik = QStringLiteral("Firmadan istenen ücret (KDV dahil)");
    s.mevcut = j(R"({"tur":"sadecePaketBasi","paketBasiUcret":20})");
    s.dugmeYazisi = QStringLiteral("Öner");
    // `acik` is captured by copy and the counter by reference; the counter therefore has to
    // outlive the card declared below it.
    s.kaydet = [acik, &cagrilar](Json) -> QCoro::Task<bool> {
      ++cagrilar;
      co_return co_await hakedisBekle(acik);
    };
    HakedisDuzeniKarti c(std::move(s));
    c.show();
    c.anaDugme()->click();
    // The click runs the save up to its first suspension before it returns, so busy can be checked
    // at once without waiting.
    QVERIFY(c.mesgul());
    QVERIFY(!c.anaDugme()->isEnabled());
    // QAbstractButton::click() does nothing on a disabled button, so the counter must still be 1
    // after the save completes.
    c.anaDugme()->click();
    acik->tamamla();
    QTRY_VERIFY(!c.mesgul());
    QCOMPARE(cagrilar, 1);
    QCOMPARE(c.mesaj(), QStringLiteral("Gönderildi."));
    QVERIFY(c.anaDugme()->isEnabled());

    HakedisKaydi red;
    red.cevap = false;
    auto r = kart(j(R"({"tur":"sadecePaketBasi","paketBasiUcret":20})"), &red);
    r->anaDugme()->click();
    // Wait for the record first: a card whose save had not started would also be "not busy", and
    // the next check would pass too early.
    QTRY_COMPARE(red.gelen.size(), 1);
    QTRY_VERIFY(!r->mesgul());
    QCOMPARE(r->mesaj(), QString());
  }

  void ayarlardaki_data() {
    QTest::addColumn<bool>("ayarda");
    QTest::addColumn<bool>("donVar");
    QTest::addColumn<bool>("rozet");
    QTest::addColumn<bool>("dugme");
    // The badge follows ayarda alone. The button needs both a callback and a fee of the supplier's
    // own, since a card already on the settings' fee has nothing to return to.
    QTest::newRow("ayarda, don verilmis") << true << true << true << false;
    QTest::newRow("kendi, don verilmis") << false << true << false << true;
    QTest::newRow("kendi, don yok") << false << false << false << false;
  }
  void ayarlardaki() {
    QFETCH(bool, ayarda);
    QFETCH(bool, donVar);
    QFETCH(bool, rozet);
    QFETCH(bool, dugme);
    HakedisKaydi k;
    auto c = kart(nullptr, &k, QStringLiteral("Kaydet"), ayarda, donVar);
    QCOMPARE(c->findChild<QLabel *>("ayarlardakiRozeti") != nullptr, rozet);
    QCOMPARE(c->donDugmesi() != nullptr, dugme);
    // No kind chosen: empty fields, the check box off.
    QVERIFY(!c->tur());
    QVERIFY(!c->iptalKutusu()->isChecked());
    if (dugme) {
      c->donDugmesi()->click();
      QTRY_COMPARE(c->mesaj(), QStringLiteral("Ayarlardaki ücrete dönüldü."));
    }
  }
};

QTEST_MAIN(TstTeslimHakedisDuzeni)
#include "tst_teslim_hakedis_duzeni.moc"
