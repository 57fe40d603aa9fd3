// The courier firm's road on the demo: "Hızlı Kurye" signs in, its couriers'
// panel shows its couriers on shift, and a support courier sent to a client
// firm from "Destek kurye gönder" is among the sent jobs when the page is
// opened again; its pool, distribution and reserved pages hold the packages
// of its client firms (a ready one given to the courier in its queue stays
// given), and its device strip no other business's device. No
// answer of 400 or above.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "havuz_kartlari.h"
#include "kuryeler/teslim_kurye_firmasi.h"
#include "ortak/isletme_panel/isletme_panel_uyarilar.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "ortak/teslim/teslim_kurye_talebi.h"
#include "tikla.h"
#include "yol_ortami.h"

class TstYolKuryeFirmasi : public YolTesti {
  Q_OBJECT

  // The support form of the couriers' panel once its status is read.
  TeslimAraciDestekGonder *destekFormu() {
    TeslimAraciDestekGonder *g = nullptr;
    [&] {
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            auto *kf = panelBul()->findChild<TeslimKuryeFirmasiKuryeleri *>();
            QWidget *kart =
                kf && kf->durum() ? kf->findChild<QWidget *>(QStringLiteral("destekKarti")) : nullptr;
            g = kart ? kart->findChild<TeslimAraciDestekGonder *>() : nullptr;
            return g && g->durum();
          }(),
          kBekle);
    }();
    return g;
  }

  // The texts of the sent jobs' lines, in order.
  static QStringList gonderilenler(TeslimAraciDestekGonder *g) {
    QStringList l;
    for (QWidget *s : g->findChildren<QWidget *>(QStringLiteral("gonderilenIs"))) {
      QString m;
      for (QLabel *e : s->findChildren<QLabel *>()) m += e->text();
      l << m;
    }
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void destekKuryesiGonderilirVeKalir() {
    girisYap(QStringLiteral("kuryefirma@velnora.test"), QStringLiteral("kuryefirma1234"));
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("HIZLI01"));
    ortam.arka().istekleriTemizle();
    QVERIFY(sayfaAc(Sayfa::kuryeler));
    TeslimAraciDestekGonder *g = destekFormu();
    QVERIFY(g);
    auto *kf = panelBul()->findChild<TeslimKuryeFirmasiKuryeleri *>();
    QCOMPARE(kf->durum()->kuryeler.size(), 4);
    QCOMPARE(kf->satirlar().size(), 4);
    const QStringList once = gonderilenler(g);
    QCOMPARE(once.size(), 1);

    // Kerem Şahin to Demo Restoran tomorrow evening.
    auto *kurye = g->findChild<teslim_firma::AcilirSecimTabani *>(QStringLiteral("destekKurye"));
    auto *firma = g->findChild<teslim_firma::AcilirSecimTabani *>(QStringLiteral("destekFirma"));
    QVERIFY(kurye && firma);
    QCOMPARE(kurye->kutu()->itemText(1), QStringLiteral("Kerem Şahin (sigortalı)"));
    QCOMPARE(firma->kutu()->itemText(1), QStringLiteral("Demo Restoran"));
    QMetaObject::invokeMethod(kurye->kutu(), "activated", Q_ARG(int, 1));
    QMetaObject::invokeMethod(firma->kutu(), "activated", Q_ARG(int, 1));
    const QString yarin = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    g->gunSec(yarin);
    g->saatSec(true, QStringLiteral("18:00"));
    g->saatSec(false, QStringLiteral("23:00"));
    auto *gonder = g->findChild<QPushButton *>(QStringLiteral("destekGonder"));
    QVERIFY(gonder && gonder->isEnabled());
    QVERIFY(tikla(gonder));
    QTRY_COMPARE_WITH_TIMEOUT(g->bilgi(), QStringLiteral("Gönderildi; firma kabul edince kesinleşir."),
                              kBekle);

    // Another page and back: the panel reads the job it sent.
    QVERIFY(sayfaAc(Sayfa::ozet));
    QVERIFY(sayfaAc(Sayfa::kuryeler));
    g = destekFormu();
    QVERIFY(g);
    const QStringList sonra = gonderilenler(g);
    QCOMPARE(sonra.size(), once.size() + 1);
    QVERIFY2(sonra.first().contains(QStringLiteral("18:00–23:00 · Kerem Şahin → Demo Restoran · ")),
             qPrintable(sonra.first()));
    QVERIFY(sonra.first().contains(QStringLiteral("firmanın onayında")));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }

  // The firm's own packages: the pool holds its client firms' packages (the
  // ready one under "Hazır"), with no checklist over it since the firm may
  // receive packages; the distribution page the one out with Kerem Şahin; the
  // reserved page the afternoon's. No device of another business waits on
  // the strip (the restaurant's waiter tablet is the restaurant's).
  void kendiPaketleriGorunur() {
    ortam.arka().istekleriTemizle();
    QVERIFY(sayfaAc(Sayfa::havuz));
    auto *h = panelBul()->findChild<HavuzSayfasi *>();
    QTRY_VERIFY_WITH_TIMEOUT(
        havuz_kartlari::sutunda(h, QStringLiteral("Hazır"), QStringLiteral("-HkPaket01")), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(
        havuz_kartlari::sutunda(h, QStringLiteral("Havuz"), QStringLiteral("-HkPaket02")), kBekle);
    QVERIFY(havuz_kartlari::kart(h, QStringLiteral("-HkPaket03")));
    // The courier in the firm's queue takes the ready package; the pool page
    // opened again shows the assignment the backend kept.
    QVERIFY(havuz_kartlari::kuryeyeAta(h, QStringLiteral("-HkPaket01"), QStringLiteral("905551230012")));
    QTRY_VERIFY_WITH_TIMEOUT(
        !ortam.arka().agac(QStringLiteral("firmalar/HIZLI01/canliTeslimatlar/-HkPaket01")).is_null(), kBekle);
    QVERIFY(sayfaAc(Sayfa::kuryeler));
    QVERIFY(sayfaAc(Sayfa::havuz));
    h = panelBul()->findChild<HavuzSayfasi *>();
    const auto kuryeSatiri = [&] {
      QWidget *k = havuz_kartlari::kart(h, QStringLiteral("-HkPaket01"));
      auto *l = k ? k->findChild<QLabel *>(QStringLiteral("kurye")) : nullptr;
      return l ? l->text() : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(kuryeSatiri().startsWith(QStringLiteral("Kurye: Cem Öztürk")), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.arka().isteklerYolu(QStringLiteral("/rpc/paket_alim_durumu")).empty(),
                             kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    for (auto *d : panelBul()->findChildren<QWidget *>(QStringLiteral("PaketAlimDurumu")))
      QVERIFY2(!d->isVisible(), "paket alımı onaylı firmada kontrol listesi görünüyor");

    const auto sayfadaYazi = [&](const QString &aranan) {
      QWidget *g = panelBul()->sayfaGovdesi();
      if (!g) return false;
      for (auto *l : g->findChildren<QLabel *>())
        if (l->isVisible() && l->text().contains(aranan)) return true;
      return false;
    };
    QVERIFY(sayfaAc(Sayfa::dagitim));
    QTRY_VERIFY_WITH_TIMEOUT(sayfadaYazi(QStringLiteral("1049")), kBekle);
    QVERIFY(panelBul()->sayfaGovdesi()->findChild<QWidget *>(QStringLiteral("grup_905551230011")));
    QVERIFY(sayfaAc(Sayfa::rezerve));
    QTRY_VERIFY_WITH_TIMEOUT(
        panelBul()->sayfaGovdesi()->findChild<QWidget *>(QStringLiteral("paket_-HkPaket04")), kBekle);

    QTRY_VERIFY_WITH_TIMEOUT(!ortam.arka().isteklerYolu(QStringLiteral("/rpc/cihazlarim")).empty(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    auto *cihaz = panelBul()->findChild<IsletmeCihazUyarisi *>();
    QVERIFY(cihaz);
    QVERIFY2(!cihaz->isVisible(), "kurye firmasında başka işletmenin cihazı onay bekliyor");
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(u'\n')));
  }

  // Every page of the account's menu opens with no answer of 400 or above.
  void menudekiSayfalarHatasiz() { menudekiSayfalarHatasizAcilir(); }
};

QTEST_MAIN(TstYolKuryeFirmasi)
#include "tst_yol_kurye_firmasi.moc"
