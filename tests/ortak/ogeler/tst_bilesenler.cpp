// The feedback operations and shared screen elements, and the desktop
// notification service, driven through real widgets offscreen.
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "bekle.h"
#include "diyalog.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/sarilan_etiket.h"
#include "servis/bildirim.h"

class TstBilesenler : public QObject {
  Q_OBJECT

  // Completes `gorev` while pressing `dugme` (or Escape) in the question.
  static bool cevapla(QCoro::Task<bool> gorev, const QString &dugme) {
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [dugme](QDialog *d) {
      if (dugme == QLatin1String("esc"))
        QTest::keyClick(d, Qt::Key_Escape);
      else
        QTest::mouseClick(d->findChild<QPushButton *>(dugme), Qt::LeftButton);
    });
    return bekle(std::move(gorev));
  }

 private Q_SLOTS:
  void ikiBildirimArdArda() {
    QWidget pencere;
    pencere.resize(800, 600);
    pencere.show();
    bilesenler::bildir(&pencere, QStringLiteral("birinci"));
    QPointer<QLabel> ilk = bilesenler::gosterilenBildirim(&pencere);
    QVERIFY(ilk);
    QCOMPARE(ilk->width(), 360);
    bilesenler::bildir(&pencere, QStringLiteral("ikinci"), true, 400);
    // The first goes at once, not after its 3 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(ilk.isNull(), 1000);
    QLabel *ikinci = bilesenler::gosterilenBildirim(&pencere);
    QCOMPARE(ikinci->text(), QStringLiteral("ikinci"));
    QVERIFY(ikinci->property("hata").toBool());
    QVERIFY(ikinci->styleSheet().contains(QStringLiteral("#B91C1C")));
    QTRY_VERIFY_WITH_TIMEOUT(!bilesenler::gosterilenBildirim(&pencere), 3000);
  }

  void onayIste_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<bool>("sonuc");
    QTest::newRow("evet") << "evet" << true;
    QTest::newRow("vazgec") << "vazgec" << false;
    QTest::newRow("escape") << "esc" << false;
  }
  void onayIste() {
    QFETCH(QString, dugme);
    QFETCH(bool, sonuc);
    QWidget pencere;
    pencere.show();
    QCOMPARE(
        cevapla(bilesenler::onayIste(&pencere, QStringLiteral("Silinsin mi?"), QStringLiteral("Sil"), true),
                dugme),
        sonuc);
  }

  // A dialog that finishes and is destroyed before the event loop runs
  // resumes its waiter once, with the dialog's own result.
  void diyalogBitipHemenSilinir() {
    auto *d = new QDialog;
    auto gorev = bilesenler::diyalogBekle(d);
    d->accept();
    delete d;
    QCOMPARE(bekle(std::move(gorev)), int(QDialog::Accepted));
  }

  // A dialog whose body scrolls opens as tall as its content wants while the
  // screen has room, and grows when rows come in after it opened (a list
  // read later): its last row lies in view without scrolling.
  void kaydirmaliDiyalogIcerigeSigar_data() {
    QTest::addColumn<int>("acilista");
    QTest::addColumn<int>("sonradan");
    QTest::newRow("açılışta") << 12 << 0;
    QTest::newRow("sonradan okunan") << 1 << 11;
  }
  void kaydirmaliDiyalogIcerigeSigar() {
    QFETCH(int, acilista);
    QFETCH(int, sonradan);
    QWidget pencere;
    pencere.resize(900, 700);
    pencere.show();
    auto *d = new QDialog(&pencere);
    auto *dis = new QVBoxLayout(d);
    auto *kaydirma = bilesenler::kaydirmaAlani(d);
    dis->addWidget(kaydirma);
    auto *govde = new QWidget(kaydirma);
    kaydirma->setWidget(govde);
    auto *y = new QVBoxLayout(govde);
    QPushButton *son = nullptr;
    const auto satirEkle = [&](int n) {
      for (int i = 0; i < n; ++i)
        y->addWidget(son = new QPushButton(QStringLiteral("Depo %1").arg(y->count() + 1)));
    };
    satirEkle(acilista);
    auto gorev = bilesenler::diyalogBekle(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    satirEkle(sonradan);
    const auto gorunur = [&] {
      const QRect r(son->mapTo(kaydirma->viewport(), QPoint()), son->size());
      return kaydirma->viewport()->rect().contains(r) && kaydirma->verticalScrollBar()->maximum() == 0;
    };
    QVERIFY2(bekleKosul(gorunur),
             qPrintable(QStringLiteral("pencere %1 px, içerik %2 px").arg(d->height()).arg(govde->height())));
    d->reject();
    QCOMPARE(bekle(std::move(gorev)), int(QDialog::Rejected));
  }

  void tehlikeliYalnizOnayDugmesi() {
    QWidget pencere;
    pencere.show();
    bool goruldu = false;
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [&goruldu](QDialog *d) {
      auto *evet = d->findChild<QPushButton *>("evet");
      auto *vazgec = d->findChild<QPushButton *>("vazgec");
      goruldu = evet->text() == QStringLiteral("Kaldır") && evet->styleSheet().contains("#B91C1C") &&
                !vazgec->styleSheet().contains("#B91C1C") && vazgec->text() == QStringLiteral("Vazgeç") &&
                d->windowTitle().isEmpty();
      d->reject();
    });
    QVERIFY(!bekle(
        bilesenler::onayIste(&pencere, QStringLiteral("Kaldırılsın mı?"), QStringLiteral("Kaldır"), true)));
    QVERIFY(goruldu);
  }

  void saltOkunurAlan_data() {
    QTest::addColumn<bool>("onaylarAcik");
    QTest::newRow("onaylar kapali") << false;
    QTest::newRow("onaylar acik") << true;
  }
  void saltOkunurAlan() {
    QFETCH(bool, onaylarAcik);
    QWidget pencere;
    auto *l = new QVBoxLayout(&pencere);
    auto *sayfa = new QWidget;
    auto *sl = new QVBoxLayout(sayfa);
    auto *sil = new QPushButton(QStringLiteral("Sil"));
    auto *onay = new QPushButton(QStringLiteral("Onayla"));
    auto *alan = new QLineEdit;
    sl->addWidget(sil);
    sl->addWidget(new OnayDugmesi(onay));
    sl->addWidget(alan);
    auto *disari = new QLineEdit;
    l->addWidget(disari);
    l->addWidget(new SaltOkunurAlan(sayfa, onaylarAcik));
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    QSignalSpy silindi(sil, &QPushButton::clicked);
    QSignalSpy onaylandi(onay, &QPushButton::clicked);
    QTest::mouseClick(sil, Qt::LeftButton);
    QTest::mouseClick(onay, Qt::LeftButton);
    QCOMPARE(silindi.count(), 0);
    QCOMPARE(onaylandi.count(), onaylarAcik ? 1 : 0);
    // The keyboard cannot reach into the page.
    disari->setFocus();
    QTest::keyClick(disari, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : disari, Qt::Key_Tab);
    QVERIFY(!alan->hasFocus());
    QTest::keyClicks(alan, QStringLiteral("x"));
    QVERIFY(alan->text().isEmpty());
  }

  void sayfaDugmeleri() {
    QList<int> secilen;
    SayfaDugmeleri p(200, 3, [&](int s) { secilen << s; });
    QStringList etiketler;
    for (auto *b : p.findChildren<QPushButton *>()) etiketler << b->text();
    QCOMPARE(etiketler, (QStringList{"‹ Önceki", "1", "3", "4", "5", "7", "Sonraki ›"}));
    QCOMPARE(p.findChild<QLabel *>("ozet")->text(), QStringLiteral("200 kaydın 91–120 arası"));
    p.show();
    for (auto *b : p.findChildren<QPushButton *>())
      if (b->text() == "4" || b->text() == "7" || b->text() == "‹ Önceki")
        QTest::mouseClick(b, Qt::LeftButton);
    // The current page's button does nothing.
    QCOMPARE(secilen, (QList<int>{2, 6}));
    // A new total with the same buttons: the summary follows, the buttons stay.
    const QList<QPushButton *> dugmeler = p.findChildren<QPushButton *>();
    QVERIFY(p.yerindeGuncelle(205, 3));
    QCOMPARE(p.findChild<QLabel *>("ozet")->text(), QStringLiteral("205 kaydın 91–120 arası"));
    QCOMPARE(p.findChildren<QPushButton *>(), dugmeler);
    // Other buttons (another page, a last page more): the pager is left as it was.
    QVERIFY(!p.yerindeGuncelle(205, 4));
    QVERIFY(!p.yerindeGuncelle(400, 3));
    QVERIFY(!p.yerindeGuncelle(0, 0));
    QCOMPARE(p.findChild<QLabel *>("ozet")->text(), QStringLiteral("205 kaydın 91–120 arası"));
    SayfaDugmeleri bos(0, 0, {});
    QVERIFY(bos.isHidden());
  }

  void bolumVeRozet() {
    Bolum b(QStringLiteral("Bildirim ve uygulama sesleri"), new QLabel(QStringLiteral("içerik")), 3);
    QCOMPARE(b.baslikEtiketi()->text(), QStringLiteral("Bildirim ve uygulama sesleri"));
    QCOMPARE(b.rozetEtiketi()->text(), QStringLiteral("3"));
    Bolum r(QStringLiteral("Başlık"), nullptr);
    QVERIFY(!r.rozetEtiketi());
    QCOMPARE(BeklemeRozeti(QStringLiteral("Yazıcı"), true).metin(), QStringLiteral("✓ Yazıcı"));
    QCOMPARE(BeklemeRozeti(QStringLiteral("Yazıcı"), false).metin(), QStringLiteral("Yazıcı"));
  }

  // The wrapped label's remembered heights follow every change that moves
  // its text: each height is that of a plain wrapped QLabel given the same.
  void sarilanEtiketYuksekligi_data() {
    QTest::addColumn<QString>("degisim");
    for (const char *d : {"ayni", "metin", "yaziTipi", "stil", "kenar", "girinti", "zengin", "bos"})
      QTest::newRow(d) << QString::fromLatin1(d);
  }
  void sarilanEtiketYuksekligi() {
    QFETCH(QString, degisim);
    const QString metin = QStringLiteral("Kurye teslimatı bitirdi, müşteri imzası alındı ve paket kapandı.");
    ogeler::SarilanEtiket s(metin);
    QLabel q(metin);
    q.setWordWrap(true);
    const QList<int> genislikler{90, 160, 300, 600, 90};
    QList<int> once;
    for (int g : genislikler) {
      QCOMPARE(s.heightForWidth(g), q.heightForWidth(g));
      once << q.heightForWidth(g);
    }
    for (QLabel *l : {static_cast<QLabel *>(&s), &q}) {
      if (degisim == u"metin") l->setText(metin + QLatin1Char(' ') + metin);
      if (degisim == u"yaziTipi") {
        QFont f = l->font();
        f.setPixelSize(26);
        l->setFont(f);
      }
      if (degisim == u"stil") l->setStyleSheet(QStringLiteral("font-size:24px;padding:6px 10px;"));
      if (degisim == u"kenar") l->setMargin(14);
      if (degisim == u"girinti") l->setIndent(40);
      if (degisim == u"zengin") {
        l->setTextFormat(Qt::RichText);
        l->setText(QStringLiteral("<h2>") + metin + QStringLiteral("</h2>"));
      }
      if (degisim == u"bos") l->clear();
    }
    QList<int> sonra;
    for (int g : genislikler) {
      QCOMPARE(s.heightForWidth(g), q.heightForWidth(g));
      sonra << q.heightForWidth(g);
    }
    QCOMPARE(sonra == once, degisim == u"ayni");
  }

  void bildirimlerAyriNumaralarla() {
    QList<quint32> numaralar;
    int denemeler = 0;
    // The service cannot start at first: start-up goes on, the first
    // notification tries again.
    Bildirim::gostericiAyarla(
        [&](quint32 n, const QString &, const QString &) {
          numaralar << n;
          return true;
        },
        [&] { return ++denemeler > 1; });
    bekle(Bildirim::baslat());
    QVERIFY(!Bildirim::basladi());
    bekle(Bildirim::goster(QStringLiteral("Yeni sipariş"), QStringLiteral("Masa 4")));
    bekle(Bildirim::goster(QStringLiteral("Rezerve Paket Hatırlatıcı"), QStringLiteral("Adisyon 12")));
    QVERIFY(Bildirim::basladi());
    QCOMPARE(denemeler, 2);
    QCOMPARE(numaralar.size(), 2);
    QVERIFY(numaralar[0] != numaralar[1]);
    Bildirim::gostericiAyarla({});
  }
};

QTEST_MAIN(TstBilesenler)
#include "tst_bilesenler.moc"
