// The market register's road beyond the cash sale: signed in to "Demo
// Market", a sale by card, and a sale taken back with "Son satışı iptal",
// each through the register's keys. The shift bar above the register adds
// up what the shift took; it follows the write at once and shows the same
// once the register is opened again; the shift closes with its Z report and
// the next one opens, with no answer of 400 or above on the
// way.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "yol_ortami.h"
#include "zemvar/para.h"

namespace {
// "Tahsilat 1.234,50 ₺" → 1234.5; nan for a text without an amount.
double tutar(QString metin) {
  static const QRegularExpression sayi(QStringLiteral("(-?[0-9.]+,[0-9]{2})"));
  const auto e = sayi.match(metin);
  if (!e.hasMatch()) return std::numeric_limits<double>::quiet_NaN();
  return e.captured(1).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
}  // namespace

class TstYolKasa : public YolTesti {
  Q_OBJECT

  // Signed in once for the whole road, at business DEMO02.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap(QStringLiteral("market@velnora.test"), QStringLiteral("market1234"));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("DEMO02"));
  }

  bool ac(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return false;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    return QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                           kBekle);
  }

  // The register on screen, once its products are in.
  KasaEkrani *kasa() const {
    auto *k = kok_ ? kok_->findChild<KasaEkrani *>() : nullptr;
    if (!k || !k->isVisible()) return nullptr;
    auto *izgara = k->findChild<kasa_ekrani::UrunIzgarasi *>();
    return izgara && izgara->modeli()->urunSayisi() > 0 ? k : nullptr;
  }

  // The key on screen that can be pressed (a redrawn pane leaves its old
  // keys until the next loop).
  KasaTusu *tus(const QString &ad) const {
    KasaEkrani *k = kasa();
    if (!k) return nullptr;
    for (KasaTusu *t : k->findChildren<KasaTusu *>(ad))
      if (t->isVisibleTo(k) && t->etkin()) return t;
    return nullptr;
  }
  bool bas(const QString &ad) {
    KasaTusu *t = tus(ad);
    if (t) t->click();
    return t != nullptr;
  }

  // An amount of the shift bar ("nakit", "tahsilat"), nan while not shown.
  double serit(const QString &ad) const {
    KasaEkrani *k = kasa();
    if (!k) return std::numeric_limits<double>::quiet_NaN();
    for (QLabel *e : k->findChildren<QLabel *>(ad))
      if (e->isVisibleTo(k)) return tutar(e->text());
    return std::numeric_limits<double>::quiet_NaN();
  }

  QString mesaj() const {
    auto *m = kasa() ? kasa()->findChild<QLabel *>(QStringLiteral("mesaj")) : nullptr;
    return m ? m->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // A product by barcode, paid in the row's way; with `iptal` the sale is
  // then taken back. The shift's takings and cash move by what stays sold.
  void vardiyaSatisiTutar_data() {
    QTest::addColumn<QString>("barkod");
    QTest::addColumn<QString>("odeme");
    QTest::addColumn<QString>("satisMesaji");
    QTest::addColumn<bool>("iptal");
    QTest::addColumn<double>("tahsilatFarki");
    QTest::addColumn<double>("nakitFarki");
    QTest::newRow("kart") << QStringLiteral("8690504012352") << QStringLiteral("Kart")
                          << QStringLiteral(" · 14,00 ₺ · Kart") << false << 14.0 << 0.0;
    QTest::newRow("nakit_iptal") << QStringLiteral("8697700100028") << QStringLiteral("Nakit")
                                 << QStringLiteral(" · 17,50 ₺ · Nakit") << true << 0.0 << 0.0;
  }
  void vardiyaSatisiTutar() {
    QFETCH(QString, barkod);
    QFETCH(QString, odeme);
    QFETCH(QString, satisMesaji);
    QFETCH(bool, iptal);
    QFETCH(double, tahsilatFarki);
    QFETCH(double, nakitFarki);
    girisYap();
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && !std::isnan(serit(QStringLiteral("tahsilat"))), kBekle);
    const double tahsilat = serit(QStringLiteral("tahsilat")), nakit = serit(QStringLiteral("nakit"));

    QVERIFY(bas(QStringLiteral("buyut")));
    for (const QChar c : barkod) QVERIFY(bas(QStringLiteral("pad_") + c));
    QVERIFY(bas(QStringLiteral("pad_Barkod")));
    QTRY_VERIFY2_WITH_TIMEOUT(tus(QStringLiteral("odeme_") + odeme), qPrintable(mesaj()), kBekle);
    QVERIFY(bas(QStringLiteral("odeme_") + odeme));
    QTRY_VERIFY2_WITH_TIMEOUT(mesaj().startsWith(QStringLiteral("Satış #")) && mesaj().endsWith(satisMesaji),
                              qPrintable(mesaj()), kBekle);
    if (iptal) {
      // The sale's amount shows in the bar before it is taken back.
      QTRY_COMPARE_WITH_TIMEOUT(serit(QStringLiteral("tahsilat")), tahsilat + 17.5, kBekle);
      QTRY_VERIFY_WITH_TIMEOUT(tus(QStringLiteral("sonIptal")), kBekle);
      QVERIFY(bas(QStringLiteral("sonIptal")));
      QTRY_VERIFY2_WITH_TIMEOUT(mesaj().endsWith(QStringLiteral(" iptal edildi; stok geri girdi.")),
                                qPrintable(mesaj()), kBekle);
    }
    QTRY_COMPARE_WITH_TIMEOUT(serit(QStringLiteral("tahsilat")), tahsilat + tahsilatFarki, kBekle);
    QCOMPARE(serit(QStringLiteral("nakit")), nakit + nakitFarki);

    // Another page, then the register again: the bar is read anew.
    QVERIFY(ac(Sayfa::ayarlar));
    QTRY_VERIFY_WITH_TIMEOUT(!kasa(), kBekle);
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && !std::isnan(serit(QStringLiteral("tahsilat"))), kBekle);
    QCOMPARE(serit(QStringLiteral("tahsilat")), tahsilat + tahsilatFarki);
    QCOMPARE(serit(QStringLiteral("nakit")), nakit + nakitFarki);
    const QStringList hatalar = hataliCevaplar();
    QVERIFY2(hatalar.isEmpty(), qPrintable(hatalar.join(QLatin1Char('\n'))));
  }

  // The shift closed from the bar with the counted cash: the Z report shows
  // the backend's difference; the register then stands closed and asks for
  // the next shift, which opens with its own opening cash and stays open
  // when the register is opened again.
  void vardiyaKapanirVeAcilir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && !std::isnan(serit(QStringLiteral("nakit"))), kBekle);
    const double beklenen = serit(QStringLiteral("nakit"));
    auto *kapat = kasa()->findChild<QPushButton *>(QStringLiteral("kasayiKapat"));
    QVERIFY(kapat);
    kapat->click();
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("kasaKapatPenceresi"))), kBekle);
    auto *sayilan = d->findChild<QLineEdit *>(QStringLiteral("sayilanNakit"));
    QVERIFY(sayilan);
    QTest::keyClicks(sayilan, para::sayiTr(beklenen - 20));
    d->findChild<QPushButton *>(QStringLiteral("kapatZ"))->click();
    QDialog *z = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((z = acikDiyalog(QStringLiteral("zRaporu"))), kBekle);
    QStringList satirlar;
    for (QLabel *e : z->findChildren<QLabel *>()) satirlar << e->text();
    QVERIFY2(satirlar.join(u'|').contains(QStringLiteral("-20,00 ₺")), qPrintable(satirlar.join(u'|')));
    // The close's change on the feed redraws the bar as closed while the
    // report is still read; the next shift is not asked for over it.
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && kasa()->findChild<QLabel *>(QStringLiteral("kapali")), kBekle);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QVERIFY(z->isVisible());
    QVERIFY(!acikDiyalog(QStringLiteral("kasaAcPenceresi")));
    z->findChild<QPushButton *>(QStringLiteral("tamam"))->click();

    // Closed now: the bar says so and the open dialog asks for the next shift.
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && kasa()->findChild<QLabel *>(QStringLiteral("kapali")), kBekle);
    QDialog *a = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((a = acikDiyalog(QStringLiteral("kasaAcPenceresi"))), kBekle);
    QTest::keyClicks(a->findChild<QLineEdit *>(QStringLiteral("acilisNakdi")), QStringLiteral("200"));
    a->findChild<QPushButton *>(QStringLiteral("kasayiAc"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(serit(QStringLiteral("nakit")), 200.0, kBekle);

    QVERIFY(ac(Sayfa::ayarlar));
    QTRY_VERIFY_WITH_TIMEOUT(!kasa(), kBekle);
    QVERIFY(ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(kasa() && !std::isnan(serit(QStringLiteral("nakit"))), kBekle);
    QCOMPARE(serit(QStringLiteral("nakit")), 200.0);
    QVERIFY(!acikDiyalog(QStringLiteral("kasaAcPenceresi")));
    QVERIFY(bekleYanitlar(kBekle));
    const QStringList h = hataliCevaplar();
    QVERIFY2(h.isEmpty(), qPrintable(h.join(u'\n')));
  }
};

QTEST_MAIN(TstYolKasa)
#include "tst_yol_kasa.moc"
