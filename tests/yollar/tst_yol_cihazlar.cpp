// The devices road, signed in to the demo over real sockets: a computer of
// the account configured in the devices box of the settings (its name, its
// register number, its set-up, approval-only mode) shows the change when the
// settings are opened again; a shared terminal added there is still listed.
// No answer of 400 or above on the way.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/isletme_ayar/cihazlarim.h"
#include "ortak/isletme_ayar/el_terminalleri.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "zemvar/oturum.h"

namespace {

// The first reads of a page under the sanitizers on a loaded machine (a
// failing wait takes three times as long, which must stay within the
// function time limit).
const int kBekle = 90000;

// The shown child of that name: a redrawn box leaves its old widgets to be
// deleted later, hidden.
template <class T = QWidget>
T *gorunen(QWidget *kok, const QString &ad) {
  if (!kok) return nullptr;
  for (T *w : kok->findChildren<T *>(ad))
    if (w->isVisible()) return w;
  return nullptr;
}

QString yazi(QWidget *kok, const QString &ad) {
  auto *l = gorunen<QLabel>(kok, ad);
  return l ? l->text() : QString();
}

}  // namespace

class TstYolCihazlar : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  void girisYap() {
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1600, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kBekle);
    auto *g = kok_->girisEkrani();
    g->findChild<QLineEdit *>(QStringLiteral("kimlik"))->setText(QStringLiteral("demo@velnora.test"));
    auto *s = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    s->setText(QStringLiteral("demo1234"));
    QTest::keyClick(s, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(), kBekle);
  }

  // The devices box of the settings, on a settings page built anew (another
  // page first, so that the box reads the list again).
  CihazlarimKutusu *cihazKutusu() {
    Panel *p = panelBul();
    if (!p) return nullptr;
    QPointer<QWidget> eski = p->sayfaGovdesi();
    if (qobject_cast<AyarlarSayfasi *>(eski.data())) {
      panel::panelSayfasi().ayarla(Sayfa::gecmis);
      if (!bekleKosul([&] { return eski.isNull(); }, kBekle)) return nullptr;
    }
    panel::panelSayfasi().ayarla(Sayfa::ayarlar);
    AyarlarSayfasi *a = nullptr;
    if (!bekleKosul([&] { return (a = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi())) != nullptr; },
                    kBekle))
      return nullptr;
    auto *d = a->findChild<QPushButton *>(QStringLiteral("sekme:guvenlik"));
    if (!d) return nullptr;
    QTest::mouseClick(d, Qt::LeftButton);
    CihazlarimKutusu *k = nullptr;
    if (!bekleKosul([&] { return (k = gorunen<CihazlarimKutusu>(a, QStringLiteral("CihazlarimKutusu"))); },
                    kBekle))
      return nullptr;
    return k;
  }

  QStringList hataliCevaplar() {
    QStringList l;
    for (const Json &i : ortam.arka().istekler())
      if (i.value("durum", 0) >= 400)
        l << json::metin(i.value("yol", Json())) + QStringLiteral(" → ") +
                 QString::number(i.value("durum", 0));
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void init() {
    ortam.arka().senaryoYukle(BaslangicOrtami::demoSenaryosu());
    ortam.arka().istekleriTemizle();
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }

  void cleanup() {
    kok_.reset();
    ortam.cikis();
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // One change of a computer in its detail; the card's two lines after the
  // settings were opened again.
  void cihazAyariKalir_data() {
    QTest::addColumn<QString>("cihaz");
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("onceki");
    QTest::addColumn<QString>("ilkSatir");
    QTest::addColumn<QString>("ikinciSatir");
    QTest::newRow("ad") << QStringLiteral("demo-kasa-2") << QStringLiteral("ad")
                        << QStringLiteral("Onaylı · Kasa 2 · Kasa") << QStringLiteral("Teras kasa")
                        << QStringLiteral("Onaylı · Kasa 2 · Kasa");
    QTest::newRow("kasa no") << QStringLiteral("demo-mutfak") << QStringLiteral("kasaNo")
                             << QStringLiteral("Onaylı · Mutfak ekranı · 1 bölüm")
                             << QStringLiteral("Mutfak ekranı")
                             << QStringLiteral("Onaylı · Kasa 1 · Mutfak ekranı · 1 bölüm");
    QTest::newRow("cihazı aç") << QStringLiteral("demo-salon-tableti") << QStringLiteral("cihaziAc")
                               << QStringLiteral("Onay bekliyor · ayarlanmadı · Garson")
                               << QStringLiteral("Salon tableti") << QStringLiteral("Onay bekliyor · Garson");
    QTest::newRow("yalnız onay") << QStringLiteral("demo-kasa-2") << QStringLiteral("yalnizOnay")
                                 << QStringLiteral("Onaylı · Kasa 2 · Kasa") << QStringLiteral("Kasa 2")
                                 << QStringLiteral("Onaylı · Kasa 2 · yalnız onay · Kasa");
  }
  void cihazAyariKalir() {
    QFETCH(QString, cihaz);
    QFETCH(QString, islem);
    QFETCH(QString, onceki);
    QFETCH(QString, ilkSatir);
    QFETCH(QString, ikinciSatir);
    girisYap();
    CihazlarimKutusu *k = cihazKutusu();
    QVERIFY(k);
    const QString kart = QStringLiteral("cihaz:") + cihaz;
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, kart), kBekle);
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")), onceki);
    QTest::mouseClick(gorunen(k, kart), Qt::LeftButton);
    QWidget *ayrinti = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = gorunen(k, QStringLiteral("ayrinti"))), kBekle);
    if (islem == QLatin1String("ad")) {
      auto *ad = gorunen<QLineEdit>(ayrinti, QStringLiteral("cihazAdi"));
      QVERIFY(ad);
      ad->clear();
      QTest::keyClicks(ad, ilkSatir);
      QTest::mouseClick(gorunen<QPushButton>(ayrinti, QStringLiteral("kaydet")), Qt::LeftButton);
    } else if (islem == QLatin1String("kasaNo")) {
      auto *no = gorunen<QComboBox>(ayrinti, QStringLiteral("kasaNo"));
      QVERIFY(no);
      QCOMPARE(no->currentText(), QStringLiteral("Kasa değil"));
      QTest::keyClick(no, Qt::Key_Down);
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(gorunen<QPushButton>(ayrinti, islem), kBekle);
      QTest::mouseClick(gorunen<QPushButton>(ayrinti, islem), Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, QStringLiteral("mesaj")), kBekle);
    QVERIFY(yazi(k, QStringLiteral("hata")).isEmpty());

    k = cihazKutusu();
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen(k, kart), kBekle);
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ilkSatir")), ilkSatir);
    QCOMPARE(yazi(gorunen(k, kart), QStringLiteral("ikinciSatir")), ikinciSatir);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A waiter terminal added from the shared devices is listed when the
  // window is opened again from a settings page built anew.
  void ortakTerminalKalir() {
    girisYap();
    CihazlarimKutusu *k = cihazKutusu();
    QVERIFY(k);
    ElTerminalleriDugmesi *d = nullptr;
    auto garsonDugmesi = [&] { return gorunen<ElTerminalleriDugmesi>(k, QStringLiteral("terminal:garson")); };
    auto sayi = [&](ElTerminalleriPenceresi *p) {
      return p->terminaller() ? int(p->terminaller()->size()) : -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT((d = garsonDugmesi()), kBekle);
    QTest::mouseClick(d, Qt::LeftButton);
    ElTerminalleriPenceresi *p = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((p = d->pencere()) && p->isVisible(), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 2, kBekle);
    QTest::keyClicks(p->adAlani(), QStringLiteral("Teras garsonu"));
    QTest::mouseClick(p->ekleDugmesi(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 3, kBekle);
    p->reject();

    k = cihazKutusu();
    QVERIFY(k);
    QTRY_VERIFY_WITH_TIMEOUT((d = garsonDugmesi()), kBekle);
    QTest::mouseClick(d, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT((p = d->pencere()) && p->isVisible(), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(sayi(p), 3, kBekle);
    QStringList adlar;
    for (const Json &t : *p->terminaller()) adlar << json::metin(t.value("ad", Json()));
    QVERIFY2(adlar.contains(QStringLiteral("Teras garsonu")), qPrintable(adlar.join(QLatin1Char(','))));
    p->reject();
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolCihazlar)
#include "tst_yol_cihazlar.moc"
