// A reservation of "Demo Restoran" taken in the panel of table "S6": a phone
// typed as letters is named beside its field and nothing is sent; a real one
// is saved, and the reserved page, opened afterwards, lists the guest with
// that phone. No request of the road is answered with an error.
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QtTest>

#include "diyalog.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "yol_ortami.h"

class TstYolRezervasyon : public YolTesti {
  Q_OBJECT

  // The tables page opened afresh, its plan read and laid out.
  MasalarSayfasi *masalariAc() {
    if (!sayfaAc(Sayfa::ozet)) return nullptr;
    auto *s = qobject_cast<MasalarSayfasi *>(sayfaAc(Sayfa::masalar));
    if (!s) return nullptr;
    const bool hazir = bekleKosul(
        [&] {
          const auto g = s->girdi();
          const bool yerlesti =
              qAbs(g.s * g.w - s->gorunum()->width()) < 0.5 || qAbs(g.s * g.h - s->gorunum()->height()) < 0.5;
          return s->yuklendi() && s->gorunum()->isVisible() && yerlesti && bekleYanitlar(kBekle);
        },
        kBekle);
    return hazir ? s : nullptr;
  }

  // A press on the point of the active area at `x`, `y` centimetres.
  static void tikla(MasalarSayfasi *s, double x, double y) {
    const auto g = s->girdi();
    const QPointF p(g.panX + g.s * x, g.panY + g.s * y);
    QWidget *w = s->gorunum();
    for (const auto tur : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(tur, p, w->mapToGlobal(p), Qt::LeftButton,
                    tur == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
  }

  // The guests the reserved page lists.
  QStringList rezerveListesi() {
    QWidget *r = sayfaAc(Sayfa::rezerve);
    QStringList l;
    if (!r || !bekleYanitlar(kBekle)) return l;
    for (QLabel *k : r->findChildren<QLabel *>(QStringLiteral("kim")))
      if (k->isVisibleTo(r)) l << k->text();
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur();
    girisYap();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void telefon_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("mesaj");  // beside the phone; empty: the reservation is kept
    QTest::newRow("harfler") << QStringLiteral("Selin Koç") << QStringLiteral("abcdef")
                             << QStringLiteral("Telefonu 0 ile 11 hane yazın (ör. 0532 111 22 33).");
    QTest::newRow("cep") << QStringLiteral("Ege Polat") << QStringLiteral("0532 444 55 66") << QString();
  }
  void telefon() {
    QFETCH(QString, ad);
    QFETCH(QString, telefon);
    QFETCH(QString, mesaj);
    MasalarSayfasi *s = masalariAc();
    QVERIFY(s);
    ortam.arka().istekleriTemizle();
    // "S6" stands at 35 % and 65 % of the hall: 560 cm and 650 cm.
    tikla(s, 560, 650);
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("masaDiyalogu"))), kBekle);
    QTRY_VERIFY(bul<QPushButton>(d, "sekme_rezervasyon"));
    bul<QPushButton>(d, "sekme_rezervasyon")->click();
    QLineEdit *adAlani = nullptr;
    QTRY_VERIFY((adAlani = bul<QLineEdit>(d, "rezAd")));
    adAlani->setFocus();
    yaz(adAlani, ad);
    QLineEdit *tel = bul<QLineEdit>(d, "rezTelefon");
    QVERIFY(tel);
    tel->setFocus();
    QTest::keyClicks(tel, telefon);
    const QDate gun = QDate::currentDate().addDays(2);
    const auto tarih = diyalogda(QStringLiteral("tarihSecici"), [gun](QDialog *t) {
      t->findChild<QCalendarWidget *>(QStringLiteral("takvim"))->setSelectedDate(gun);
      t->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    const auto saat = diyalogda(QStringLiteral("saatSecici"), [](QDialog *t) {
      t->findChild<QTimeEdit *>(QStringLiteral("saat"))->setTime(QTime(19, 30));
      t->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    bul<QPushButton>(d, "zaman")->click();
    QTRY_VERIFY(tarih->yapildi() && saat->yapildi());
    QTRY_VERIFY(bul<QPushButton>(d, "rezKaydet") && bul<QPushButton>(d, "rezKaydet")->isEnabled());
    const QPointer<QLineEdit> telKaldi(tel);
    bul<QPushButton>(d, "rezKaydet")->click();
    if (!mesaj.isEmpty()) {
      // Named beside the field at once, what was typed kept, nothing sent.
      QVERIFY(telKaldi);
      QCOMPARE(AlanDenetimi::mesaj(tel), mesaj);
      QLabel *m = AlanDenetimi::hataEtiketi(tel);
      QVERIFY(m && m->isVisible());
      QCOMPARE(tel->text(), telefon);
      QCOMPARE(bul<QLineEdit>(d, "rezAd")->text(), ad);
      QVERIFY(bekleYanitlar(kBekle));
      QVERIFY(cagrilar(QStringLiteral("rezervasyon_kaydet")).isEmpty());
      d->reject();
      for (const QString &k : rezerveListesi()) QVERIFY2(!k.startsWith(ad), qPrintable(k));
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(cagrilar(QStringLiteral("rezervasyon_kaydet")).size(), 1, kBekle);
      QTRY_VERIFY(bul<QLineEdit>(d, "rezAd") && bul<QLineEdit>(d, "rezAd")->text().isEmpty());
      d->reject();
      // The reserved page, opened afterwards, lists the guest with the phone.
      const QStringList l = rezerveListesi();
      QVERIFY2(std::any_of(l.cbegin(), l.cend(),
                           [&](const QString &k) {
                             return k.startsWith(ad + QStringLiteral(" · ")) && k.contains(telefon);
                           }),
               qPrintable(l.join(u'\n')));
    }
    QVERIFY(cevaplarTemiz("rezervasyon"));
  }
};

QTEST_MAIN(TstYolRezervasyon)
#include "tst_yol_rezervasyon.moc"
