// The sound settings screens: which units and events are listed, what the
// volume slider, the mute switch and the event rows store and play.
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "bekle.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ses/ses_ayarlari.h"
#include "platform/tercihler.h"
#include "servis/ses.h"

namespace {
// Collects the key of each unit that sesBirimleri() returns, in its order. A SesListesi built from
// it has a row for every sound event, which the "hepsi" row of birimler checks.
QStringList hepsi() {
  QStringList l;
  for (const SesBirimi &b : ses_ayarlari::sesBirimleri()) l << b.birim;
  return l;
}
}  // namespace

// Ses is static state shared by all the widgets here: a store set through _depoAyarla, plus a play
// count and the key of the last sound played. The tests act on a widget and then read the result
// back from Ses. Saves may finish after the click returns, hence the QTRY macros, and plays are
// measured as the difference from a count taken just before the action.
class TstSesAyarlari : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  // Owns the store that Ses is handed as a raw pointer, so it must stay alive while Ses is in use.
  std::unique_ptr<Tercihler> depo_;

 private Q_SLOTS:
  // Qt Test runs this before each test function and each data row, so a saved sound, level or mute
  // never carries over to the next one.
  void init() {
    depo_ = std::make_unique<Tercihler>(
        dizin_.filePath(QStringLiteral("t%1.json").arg(QRandomGenerator::global()->generate())));
    // The assignment above destroyed the previous store, so Ses has to be pointed at the new one
    // before any widget is built.
    Ses::_depoAyarla(depo_.get());
  }

  // A row count of -1 means that only the match between events and units is checked. Headings are
  // expected for the full list alone; two or three units show none.
  void birimler_data() {
    QTest::addColumn<QStringList>("birimler");
    QTest::addColumn<QStringList>("basliklar");
    QTest::addColumn<int>("satirSayisi");
    QTest::newRow("iki birim") << QStringList{"telefon", "siparis"} << QStringList{} << -1;
    QTest::newRow("üç birim") << QStringList{"kasa", "siparis", "mutfak"} << QStringList{} << -1;
    QTest::newRow("hepsi") << hepsi() << QStringList{"Siparişler",     "Kasa",    "Mutfak",
                                                     "Paket ve kurye", "Telefon", "Güvenlik (acil uyarı)"}
                           << int(Ses::sesOlaylari().size());
    // An unknown unit is no error: the list is simply empty, with no rows and no headings.
    QTest::newRow("bilinmeyen birim") << QStringList{"yok"} << QStringList{} << 0;
  }
  void birimler() {
    QFETCH(QStringList, birimler);
    QFETCH(QStringList, basliklar);
    QFETCH(int, satirSayisi);
    SesListesi l(birimler);
    QStringList gorulen;
    for (QLabel *b : l.basliklar()) gorulen << b->text();
    QCOMPARE(gorulen, basliklar);
    // Every event of a listed unit has a row; the others have none.
    int satir = 0;
    for (const SesOlayi &o : Ses::sesOlaylari()) {
      // secim() returns null for an event without a row, so the pointer doubles as the presence
      // test.
      const bool var = l.secim(o.olay) != nullptr;
      QCOMPARE(var, birimler.contains(o.birim));
      satir += var;
    }
    if (satirSayisi >= 0) QCOMPARE(satir, satirSayisi);
  }

  void secenekler() {
    SesListesi l(hepsi());
    const int hepsiSayisi = int(Ses::sesSecenekleri().size());
    QComboBox *acil = l.secim(QStringLiteral("acil"));
    QCOMPARE(acil->count(), hepsiSayisi - 1);
    // Together with the line above, this fixes the full choice at 10 sounds: the emergency event
    // offers all but "Sessiz", so it can't be silenced from its row.
    QCOMPARE(acil->count(), 9);
    QCOMPARE(acil->findText(QStringLiteral("Sessiz")), -1);
    QComboBox *yeni = l.secim(QStringLiteral("yeniSiparis"));
    QCOMPARE(yeni->count(), hepsiSayisi);
    QVERIFY(yeni->findText(QStringLiteral("Sessiz")) >= 0);
    QCOMPARE(yeni->currentData().toString(), Ses::secili(QStringLiteral("yeniSiparis")));
  }

  void secimKaydedilirVeCalar() {
    SesListesi l(hepsi());
    QComboBox *c = l.secim(QStringLiteral("yeniSiparis"));
    const int once = Ses::_calinanSayisi();
    const int i = c->findData(QStringLiteral("kapi"));
    QVERIFY(i >= 0);
    c->setCurrentIndex(i);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    Q_EMIT c->activated(i);
    QTRY_COMPARE(Ses::secili(QStringLiteral("yeniSiparis")), QStringLiteral("kapi"));
    QTRY_COMPARE(Ses::_calinanSayisi(), once + 1);
    QVERIFY(Ses::_sonAnahtar().startsWith(QStringLiteral("kapi|")));
  }

  void sessizOlay() {
    SesListesi l(hepsi());
    QPushButton *cal = l.calDugmesi(QStringLiteral("yeniSiparis"));
    QVERIFY(cal->isEnabled());
    // Saved through Ses and not through the row, so the row has to follow a change made outside
    // it: its play button goes off and its box shows the new choice.
    bekle(Ses::kaydet(QString::fromUtf8("yeniSiparis"), QString::fromUtf8("sessiz")));
    QVERIFY(!cal->isEnabled());
    QCOMPARE(l.secim(QStringLiteral("yeniSiparis"))->currentText(), QStringLiteral("Sessiz"));
  }

  void kaydirici() {
    SesListesi l({QStringLiteral("siparis")});
    l.show();
    QSlider *k = l.kaydirici();
    QCOMPARE(k->value(), Ses::duzey());
    const int once = Ses::_calinanSayisi();
    // Stands for pressing the handle; while it is down, setSliderPosition counts as dragging.
    // Setting it up again is the release that saves.
    k->setSliderDown(true);
    k->setSliderPosition(37);  // between steps: the step of 5 nearest to it
    // 37 / 5 = 7.4, which rounds to 7 steps, so 35 is held and shown while the stored level is
    // still 80.
    QCOMPARE(l.tutulan(), std::optional<int>(35));
    QCOMPARE(l.duzeyEtiketi()->text(), QStringLiteral("%35"));
    QCOMPARE(Ses::duzey(), 80);  // dragging only holds the value
    QCOMPARE(Ses::_calinanSayisi(), once);
    k->setSliderDown(false);
    QTRY_COMPARE(Ses::duzey(), 35);
    QTRY_COMPARE(Ses::_calinanSayisi(), once + 1);
    QCOMPARE(Ses::_sonAnahtar(), QStringLiteral("bip|105"));
    // Once the level is stored nothing is held any more, and the label keeps showing 35 from the
    // store.
    QCOMPARE(l.tutulan(), std::nullopt);
    QCOMPARE(l.duzeyEtiketi()->text(), QStringLiteral("%35"));
  }

  // A save that fails (the store's folder cannot be made) is shown as an
  // error, not as saved, and nothing is played for it.
  void kaydetmeHatasi_data() {
    QTest::addColumn<QString>("eylem");
    QTest::newRow("kapat") << QStringLiteral("kapat");
    QTest::newRow("duzey") << QStringLiteral("duzey");
    QTest::newRow("secim") << QStringLiteral("secim");
  }
  void kaydetmeHatasi() {
    QFETCH(QString, eylem);
    // A regular file where the store's folder should be.
    QFile engel(dizin_.filePath(QStringLiteral("dosya%1").arg(QRandomGenerator::global()->generate())));
    QVERIFY(engel.open(QIODevice::WriteOnly));
    engel.close();
    auto bozuk = std::make_unique<Tercihler>(engel.fileName() + QStringLiteral("/t.json"));
    Ses::_depoAyarla(bozuk.get());
    SesListesi l(hepsi());
    l.show();
    // No message may be showing yet, so the one awaited below can only come from the failed save.
    QVERIFY(!bilesenler::gosterilenBildirim(&l));
    const int once = Ses::_calinanSayisi();
    if (eylem == QLatin1String("kapat")) {
      l.kapaliKutusu()->click();
    } else if (eylem == QLatin1String("duzey")) {
      l.kaydirici()->setSliderDown(true);
      l.kaydirici()->setSliderPosition(40);
      l.kaydirici()->setSliderDown(false);
    } else {
      QComboBox *c = l.secim(QStringLiteral("yeniSiparis"));
      const int i = c->findData(QStringLiteral("kapi"));
      QVERIFY(i >= 0);
      c->setCurrentIndex(i);
      Q_EMIT c->activated(i);
    }
    QTRY_VERIFY(bilesenler::gosterilenBildirim(&l));
    QCOMPARE(bilesenler::gosterilenBildirim(&l)->text(), QStringLiteral("Ses ayarı kaydedilemedi."));
    QCOMPARE(Ses::_calinanSayisi(), once);
    // bozuk is destroyed when this function returns, so Ses gets the working store back first.
    Ses::_depoAyarla(depo_.get());
  }

  void kapaliyken() {
    SesListesi l(hepsi());
    l.show();
    l.kapaliKutusu()->click();
    QTRY_VERIFY(Ses::kapali());
    const int once = Ses::_calinanSayisi();
    // This number grows with a change in Ses; waiting for it to pass the old value shows that the
    // release was stored.
    const int kayit = Ses::degisti()->deger();
    l.kaydirici()->setSliderDown(true);
    l.kaydirici()->setSliderPosition(50);
    l.kaydirici()->setSliderDown(false);
    // The level is stored, and the sample that follows the store stays silent.
    QTRY_VERIFY(Ses::degisti()->deger() > kayit);
    QCOMPARE(Ses::duzey(), 50);
    QCOMPARE(Ses::_calinanSayisi(), once);
    // The emergency row still plays.
    l.calDugmesi(QStringLiteral("acil"))->click();
    // Exactly one more than before the drag, so the muted slider sample has not been counted late
    // either.
    QCOMPARE(Ses::_calinanSayisi(), once + 1);
    // A tap on the label turns the switch back.
    QTest::mouseClick(l.kapaliEtiketi(), Qt::LeftButton);
    QTRY_VERIFY(!Ses::kapali());
    QVERIFY(!l.kapaliKutusu()->isChecked());
  }

  void ikiListeBirlikte() {
    SesListesi a(hepsi()), b({QStringLiteral("siparis"), QStringLiteral("telefon")});
    QComboBox *c = a.secim(QStringLiteral("yeniSiparis"));
    const int i = c->findData(QStringLiteral("can"));
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
    // List b was never touched; it picks the change up through the shared Ses.
    QTRY_COMPARE(b.secim(QStringLiteral("yeniSiparis"))->currentData().toString(), QStringLiteral("can"));
    a.kapaliKutusu()->click();
    QTRY_VERIFY(b.kapaliKutusu()->isChecked());
  }

  void satirDuzeni_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("yanYana");
    QTest::newRow("geniş") << 600 << true;
    QTest::newRow("sınırda") << 420 << true;
    QTest::newRow("dar") << 300 << false;
  }
  void satirDuzeni() {
    QFETCH(int, genislik);
    QFETCH(bool, yanYana);
    SesListesi l({QStringLiteral("siparis")});
    l.resize(genislik, 600);
    l.show();
    QWidget *s = l.satir(QStringLiteral("yeniSiparis"));
    // The direction depends on the width, so the row must have been laid out at its final width
    // before it is read.
    QTRY_COMPARE(s->width(), genislik);
    auto *y = qobject_cast<QBoxLayout *>(s->layout());
    QCOMPARE(y->direction() == QBoxLayout::LeftToRight, yanYana);
  }

  void ayarlarBolumu() {
    SesAyarlari a;
    auto *b = a.findChild<Bolum *>();
    QVERIFY(b);
    QCOMPARE(b->baslikEtiketi()->text(), QStringLiteral("Bildirim ve uygulama sesleri"));
    bool aciklama = false;
    for (QLabel *l : a.findChildren<QLabel *>())
      aciklama |= l->text().startsWith(QStringLiteral("Bu cihazda (bu bilgisayarda) çalan bütün sesler:"));
    QVERIFY(aciklama);
    QCOMPARE(a.liste()->basliklar().size(), 6);
  }

  void ziller() {
    QWidget ust;
    ust.show();
    // The parent ust owns both buttons and deletes them, so they are created with new and never
    // freed here.
    auto *birim = new BirimSesDugmesi({QStringLiteral("siparis"), QStringLiteral("telefon")}, 44, &ust);
    QCOMPARE(birim->size(), QSize(44, 44));
    QCOMPARE(birim->text(), QStringLiteral("🔔"));
    QCOMPARE(birim->toolTip(), QStringLiteral("Bu cihazın sesleri"));
    auto *kasa = new KasaSesDugmesi({QStringLiteral("kasa"), QStringLiteral("siparis")}, 56, 56, &ust);
    QCOMPARE(kasa->size(), QSize(56, 56));
    QCOMPARE(kasa->toolTip(), QStringLiteral("Bu cihazın sesleri"));
    birim->click();
    QDialog *d = nullptr;
    // The inner parentheses hold an assignment that is repeated on each try, until the dialog
    // exists under ust.
    QTRY_VERIFY((d = ust.findChild<QDialog *>(QStringLiteral("sesPenceresi"))));
    auto *liste = d->findChild<SesListesi *>();
    QVERIFY(liste);
    QCOMPARE(liste->width(), 416);
    QVERIFY(liste->secim(QStringLiteral("yeniSiparis")));
    // The dialog lists only the units given to its button, so the emergency event has no row.
    QVERIFY(!liste->secim(QStringLiteral("acil")));
    QVERIFY(liste->basliklar().isEmpty());
    QPushButton *kapat = nullptr;
    for (QPushButton *p : d->findChildren<QPushButton *>())
      if (p->text() == QStringLiteral("Kapat")) kapat = p;
    QVERIFY(kapat);
    // QPointer turns null when the dialog is destroyed, so the last check proves that closing
    // deletes it and does not merely hide it.
    QPointer<QDialog> dp(d);
    kapat->click();
    QTRY_VERIFY(!dp);
  }
};

QTEST_MAIN(TstSesAyarlari)
#include "tst_ses_ayarlari.moc"
