// The tables road on the demo, as a newcomer takes it: signed in to "Demo
// Restoran", the tables page's plan editor moves a table, places a new one
// and adds an area; a table's panel takes a reservation and the reserved
// page's block marks one "Geldi". The page opened again shows each of them,
// its closed bills do not grow when it reads again, and no answer on the way
// is 400 or above.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>
#include <QtTest>

#include "diyalog.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "yol_ortami.h"

namespace {
void gonder(QWidget *w, QEvent::Type tur, QPointF yer, Qt::MouseButton dugme, Qt::MouseButtons basili) {
  QMouseEvent e(tur, yer, w->mapToGlobal(yer), dugme, basili, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The table `id` of a plan, null when it has none.
Json masaBul(const Json &plan, qint64 id) {
  for (const Json &m : plan.value("masalar", Json::array()))
    if (m.value("id", Json()) == Json(id)) return m;
  return nullptr;
}

}  // namespace

class TstYolMasalar : public YolTesti {
  Q_OBJECT

  // Signed in once for the whole road.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
  }

  // The tables page opened afresh (the summary first, so that it is a new
  // page that reads from the stand-in), its plan read and laid out, and its
  // closed bills read.
  MasalarSayfasi *masalariAc() {
    const std::size_t once = cagrilar("masa_kapananlar_yeni").size();
    if (!sayfaAc(Sayfa::ozet)) return nullptr;
    auto *s = qobject_cast<MasalarSayfasi *>(sayfaAc(Sayfa::masalar));
    if (!s) return nullptr;
    const bool hazir = bekleKosul(
        [&] {
          const auto g = s->girdi();
          // laid out: at zoom 1 the area fits the view across or down
          const bool yerlesti =
              qAbs(g.s * g.w - s->gorunum()->width()) < 0.5 || qAbs(g.s * g.h - s->gorunum()->height()) < 0.5;
          return s->yuklendi() && s->gorunum()->isVisible() && yerlesti &&
                 cagrilar("masa_kapananlar_yeni").size() > once;
        },
        kBekle);
    return hazir ? s : nullptr;
  }

  // The screen point of a point of the active area, in centimetres.
  static QPointF ekran(MasalarSayfasi *s, double x, double y) {
    const auto g = s->girdi();
    return {g.panX + g.s * x, g.panY + g.s * y};
  }
  static void tikla(MasalarSayfasi *s, QPointF p) {
    gonder(s->gorunum(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  }
  static void surukle(MasalarSayfasi *s, QPointF a, QPointF b) {
    gonder(s->gorunum(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseMove, (a + b) / 2, Qt::NoButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
    gonder(s->gorunum(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
  }

  // The last call of `ad` has been answered with `durum`.
  bool cevaplandi(const char *ad, std::size_t adet, int durum) {
    const QList<Json> l = cagrilar(ad);
    return std::size_t(l.size()) >= adet && l.back().value("durum", 0) == durum;
  }

  // The reservations of today that the page's "Bugün" button counts.
  static int bugunkuRezervasyon(MasalarSayfasi *s) {
    auto *b = s->findChild<QPushButton *>(QStringLiteral("bugun"));
    if (!b) return -1;
    const auto m = QRegularExpression(QStringLiteral("(\\d+) rezervasyon")).match(b->text());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

 private Q_SLOTS:
  void initTestCase() {
    MasalarSayfasi::yenilemeAraligiAyarla(3600 * 1000);
    ortam.kur();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    girisYap();
    ortam.arka().istekleriTemizle();
  }

  // In the plan editor: "S2" dragged to the middle of the hall, a new table
  // placed near the bar, an area "Teras" added. Opened again, the page shows
  // all three, and the moved table is the one the order entry reads.
  void planDuzenlemesiKalir() {
    MasalarSayfasi *s = masalariAc();
    QVERIFY(s);
    QCOMPARE(s->plan()->value("alanlar", Json()), Json::parse(R"(["Salon", "Bahçe"])"));
    const std::size_t masaSayisi = s->plan()->value("masalar", Json::array()).size();
    const Json s2 = masaBul(*s->plan(), 2);
    QCOMPARE(s2.value("ad", Json()), Json("S2"));
    QCOMPARE(s2.value("alan", Json()), Json("Salon"));
    const auto g = s->girdi();
    QCOMPARE(g.w, 1600.0);  // "Salon" is 16 m by 10 m
    QCOMPARE(g.h, 1000.0);
    bul<QPushButton>(s, "duzenle")->click();

    // S2 stands at 35 % and 25 %: 560 cm and 250 cm.
    surukle(s, ekran(s, 560, 250), ekran(s, 800, 500));
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("masa_tasi", 1, 204), kBekle);
    QCOMPARE(cagrilar("masa_tasi").back()["govde"],
             Json::parse(R"({"f": "DEMO01", "masa": 2, "x": 50.0, "y": 50.0})"));

    QTest::keyClick(s->gorunum(), Qt::Key_M);
    tikla(s, ekran(s, 1000, 850));
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("masa_plan_kaydet", 1, 200), kBekle);
    QVERIFY(cagrilar("masa_plan_kaydet").back()["govde"]["masa"].is_null());
    QTRY_COMPARE_WITH_TIMEOUT(s->plan()->value("masalar", Json::array()).size(), masaSayisi + 1, kBekle);
    QTest::keyClick(s->gorunum(), Qt::Key_Escape);

    {
      const auto soru = diyalogda(QStringLiteral("yaziSor"), [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("metin"))->setText(QStringLiteral(" Teras "));
        d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
      });
      QPushButton *ekle = nullptr;
      QTRY_VERIFY((ekle = bul<QPushButton>(s, "alanEkle")));
      ekle->click();
      QTRY_VERIFY(soru->yapildi());
    }
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("masa_alan_kaydet", 1, 200), kBekle);
    QVERIFY(cevaplarTemiz("plan düzenlemesi"));

    // Opened again: what the editor wrote is the plan.
    s = masalariAc();
    QVERIFY(s);
    const Json plan = *s->plan();
    QCOMPARE(plan.value("alanlar", Json()), Json::parse(R"(["Salon", "Bahçe", "Teras"])"));
    const Json tasinan = masaBul(plan, 2);
    QVERIFY(tasinan.is_object());
    QCOMPARE(tasinan["x"], Json(50.0));
    QCOMPARE(tasinan["y"], Json(50.0));
    QCOMPARE(tasinan["ad"], Json("S2"));
    const Json &masalar = plan["masalar"];
    QCOMPARE(masalar.size(), masaSayisi + 1);
    const Json yeni = masalar.back();
    QCOMPARE(yeni["alan"], Json("Salon"));
    QCOMPARE(yeni["x"], Json(62.5));
    QCOMPARE(yeni["y"], Json(85.0));
    QVERIFY(yeni["id"].is_number_integer());

    // The order road's tables are the plan's.
    bool bulundu = false;
    for (const Json &m : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=masalar")))
      if (m.value("firma", "") == "DEMO01" && m.value("id", Json()) == Json(2)) {
        QCOMPARE(m["x"], Json(50.0));
        bulundu = true;
      }
    QVERIFY(bulundu);
    QVERIFY(cevaplarTemiz("plan yeniden açıldı"));
  }

  // A reservation taken in the panel of "S6" counts among today's on the
  // page opened again and is listed on the reserved page, where "Geldi"
  // marks it: the page then counts one fewer waiting.
  void rezervasyonAlinirVeGeldi() {
    MasalarSayfasi *s = masalariAc();
    QVERIFY(s);
    const int once = bugunkuRezervasyon(s);
    QVERIFY(once > 0);

    // "S6" stands at 35 % and 65 % of the hall: 560 cm and 650 cm.
    tikla(s, ekran(s, 560, 650));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("masaDiyalogu"))), kBekle);
    QTRY_VERIFY(bul<QPushButton>(d, "sekme_rezervasyon"));
    bul<QPushButton>(d, "sekme_rezervasyon")->click();
    QLineEdit *ad = nullptr;
    QTRY_VERIFY((ad = bul<QLineEdit>(d, "rezAd")));
    ad->setText(QStringLiteral("Deniz Yıldız"));
    const QDate gun = QDate::currentDate().addDays(1);
    const auto tarih = diyalogda(QStringLiteral("tarihSecici"), [gun](QDialog *t) {
      t->findChild<QCalendarWidget *>(QStringLiteral("takvim"))->setSelectedDate(gun);
      t->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const auto saat = diyalogda(QStringLiteral("saatSecici"), [](QDialog *t) {
      t->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(QTime(20, 0));
      t->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    bul<QPushButton>(d, "zaman")->click();
    QTRY_VERIFY(tarih->yapildi() && saat->yapildi());
    QTRY_VERIFY(bul<QPushButton>(d, "rezKaydet") && bul<QPushButton>(d, "rezKaydet")->isEnabled());
    bul<QPushButton>(d, "rezKaydet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("rezervasyon_kaydet", 1, 200), kBekle);
    QCOMPARE(cagrilar("rezervasyon_kaydet").back()["govde"]["masa"], Json(6));
    QTRY_VERIFY(bul<QLineEdit>(d, "rezAd") && bul<QLineEdit>(d, "rezAd")->text().isEmpty());
    d->reject();

    s = masalariAc();
    QVERIFY(s);
    QTRY_COMPARE_WITH_TIMEOUT(bugunkuRezervasyon(s), once + 1, kBekle);

    // The reserved page's block lists it; "Geldi" there marks it.
    QWidget *rezerve = sayfaAc(Sayfa::rezerve);
    QVERIFY(rezerve);
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (QLabel *k : rezerve->findChildren<QLabel *>(QStringLiteral("kim")))
            if (k->isVisibleTo(rezerve) && k->text().startsWith(QStringLiteral("Deniz Yıldız · ")))
              satir = k->parentWidget();
          return satir != nullptr;
        }(),
        kBekle);
    const auto onay = diyalogda(QStringLiteral("onayIste"), [](QDialog *o) {
      o->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    QPushButton *geldi = bul<QPushButton>(satir, "geldi");
    QVERIFY(geldi);
    geldi->click();
    QTRY_VERIFY(onay->yapildi());
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("rezervasyon_durumu", 1, 204), kBekle);

    Json kayit;
    for (const Json &r : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=rezervasyonlar")))
      if (r.value("ad", "") == "Deniz Yıldız") kayit = r;
    QCOMPARE(kayit.value("durum", ""), std::string("geldi"));
    QCOMPARE(kayit.value("masaId", Json()), Json(6));

    s = masalariAc();
    QVERIFY(s);
    QTRY_COMPARE_WITH_TIMEOUT(bugunkuRezervasyon(s), once, kBekle);
    QVERIFY(cevaplarTemiz("rezervasyon"));
  }

  // The page asks only for the bills closed after the last one it keeps:
  // read again, its list stays the three bills of the day.
  void kapananlarBuyumez() {
    MasalarSayfasi *s = masalariAc();
    QVERIFY(s);
    QTRY_COMPARE_WITH_TIMEOUT(s->kapananlar().size(), std::size_t(3), kBekle);
    for (int tur = 0; tur < 2; ++tur) {
      s = masalariAc();
      QVERIFY(s);
      const Json son = cagrilar("masa_kapananlar_yeni").back();
      QCOMPARE(son["govde"]["sonra"], Json(4103));
      QCOMPARE(son.value("durum", 0), 200);
      QTRY_COMPARE_WITH_TIMEOUT(s->kapananlar().size(), std::size_t(3), kBekle);
    }
    QStringList idler;
    for (const Json &k : s->kapananlar()) idler << QString::number(k.value("id", 0));
    QCOMPARE(idler, (QStringList{"4101", "4102", "4103"}));
    QVERIFY(cevaplarTemiz("kapanan hesaplar"));
  }

  // The bill panel of the free table "S6": two products sent to the kitchen
  // one after the other, the first line taken off, the bill closed in cash.
  // Opened again, the page shows the table free and the closed bill, with
  // its line and amount, last in its list of closed bills.
  void hesapPaneliKapanir() {
    MasalarSayfasi *s = masalariAc();
    QVERIFY(s);
    QVERIFY(!masaBul(*s->plan(), 6).contains("hesap"));
    QTRY_VERIFY_WITH_TIMEOUT(!s->kapananlar().empty(), kBekle);
    const std::size_t kapananOnce = s->kapananlar().size();

    // "S6" stands at 35 % and 65 % of the hall: 560 cm and 650 cm.
    tikla(s, ekran(s, 560, 650));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("masaDiyalogu"))), kBekle);
    QTRY_VERIFY(bul<QPushButton>(d, "sekme_hesap"));
    bul<QPushButton>(d, "sekme_hesap")->click();
    const auto kalemler = [&] {
      QStringList l;
      for (QLabel *k : d->findChildren<QLabel *>(QStringLiteral("kalem")))
        if (k->isVisibleTo(d)) l << k->text();
      return l;
    };
    const auto gonder = [&](const QString &urun, int beklenen) {
      QComboBox *secim = nullptr;
      QTRY_VERIFY((secim = bul<QComboBox>(d, "urun")));
      const int i = secim->findText(urun, Qt::MatchContains);
      QVERIFY2(i >= 0, qPrintable(urun));
      secim->setCurrentIndex(i);
      Q_EMIT secim->activated(i);
      QTRY_VERIFY(bul<QPushButton>(d, "ekle") && bul<QPushButton>(d, "ekle")->isEnabled());
      bul<QPushButton>(d, "ekle")->click();
      QTRY_VERIFY(bul<QPushButton>(d, "gonder"));
      bul<QPushButton>(d, "gonder")->click();
      QTRY_COMPARE_WITH_TIMEOUT(kalemler().size(), beklenen, kBekle);
    };
    gonder(QStringLiteral("Margarita Pizza"), 1);
    if (QTest::currentTestFailed()) return;
    gonder(QStringLiteral("Ayran"), 2);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(cagrilar("masa_siparisi").back()["govde"]["masa"], Json(6));
    QVERIFY(kalemler()[0].endsWith(QStringLiteral("Margarita Pizza")));

    QTRY_VERIFY(bul<QPushButton>(d, "kalemCikar"));
    bul<QPushButton>(d, "kalemCikar")->click();
    QTRY_COMPARE_WITH_TIMEOUT(kalemler().size(), 1, kBekle);
    QVERIFY(kalemler()[0].endsWith(QStringLiteral("Ayran")));
    QCOMPARE(cagrilar("masa_kalemi_sil").back()["govde"],
             Json::parse(R"({"f": "DEMO01", "hesap": 7006, "sira": 0})"));
    QTRY_VERIFY(bul<QLabel>(d, "toplam"));
    const QString toplam = bul<QLabel>(d, "toplam")->text();

    const auto onay = diyalogda(QStringLiteral("onayIste"), [](QDialog *o) {
      o->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    QTRY_VERIFY(bul<QPushButton>(d, "kapatNakit"));
    bul<QPushButton>(d, "kapatNakit")->click();
    QTRY_VERIFY(onay->yapildi());
    QTRY_VERIFY_WITH_TIMEOUT(cevaplandi("masa_hesabi_kapat", 1, 200), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(bul<QLabel>(d, "masaBos"), kBekle);
    d->reject();

    s = masalariAc();
    QVERIFY(s);
    QVERIFY(!masaBul(*s->plan(), 6).contains("hesap"));
    QTRY_COMPARE_WITH_TIMEOUT(s->kapananlar().size(), kapananOnce + 1, kBekle);
    const Json son = s->kapananlar().back();
    QCOMPARE(son["masa"], Json("S6"));
    QCOMPARE(son["odeme"], Json("Nakit"));
    QCOMPARE(son["kalemler"], Json::parse(R"([{"adet": 1, "ad": "Ayran"}])"));
    QCOMPARE(son["toplam"], Json(35));  // one Ayran
    QVERIFY2(toplam.contains(QStringLiteral("35")), qPrintable(toplam));
    QVERIFY(cevaplarTemiz("hesap paneli"));
  }
};

QTEST_MAIN(TstYolMasalar)
#include "tst_yol_masalar.moc"
