// Full-screen register mode on a real main window: F11 there and back with
// the window's state and geometry restored, Esc under a dialog, the menu
// key moving the same register over the whole window, and closing the
// wrapper in full screen.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "ortak/kasa/kasa_kaplama.h"
#include "ortak/kasa/kasa_tam_ekran.h"
#include "tema/yazi_tipi.h"

namespace kte = kasa_tam_ekran;

class TstKasaTamEkran : public QObject {
  Q_OBJECT
  std::unique_ptr<QMainWindow> ana;
  QPointer<KasaKaplama> kaplama;
  QPointer<QLineEdit> sepet;  // stands for the register's state

  void kur(bool buyuk) {
    ana = std::make_unique<QMainWindow>();
    auto *govde = new QWidget;
    auto *yerlesim = new QHBoxLayout(govde);
    auto *menu = new QWidget(govde);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setFixedWidth(120);
    yerlesim->addWidget(menu);
    auto *kasa = new QWidget;
    auto *kasaDuzeni = new QVBoxLayout(kasa);
    sepet = new QLineEdit(kasa);
    kasaDuzeni->addWidget(sepet);
    kasaDuzeni->addWidget(new KasaMenuDugmesi(kasa));
    kasaDuzeni->addWidget(new KasaTamEkranDugmesi(kasa));
    kaplama = new KasaKaplama(kasa, govde);
    yerlesim->addWidget(kaplama, 1);
    ana->setCentralWidget(govde);
    ana->setGeometry(60, 70, 500, 400);
    if (buyuk)
      ana->showMaximized();
    else
      ana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ana.get()));
    QApplication::setActiveWindow(ana.get());
    sepet->setFocus();
  }

 private Q_SLOTS:
  void cleanup() {
    ana.reset();
    kte::kasaMenuGizli().ayarla(false);
    kte::kasaTamEkran().ayarla(false);
  }

  void f11IkiKez_data() {
    QTest::addColumn<bool>("buyuk");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
  }
  void f11IkiKez() {
    QFETCH(bool, buyuk);
    kur(buyuk);
    QTRY_COMPARE(ana->isMaximized(), buyuk);
    const QRect once = ana->geometry();
    auto *tus = ana->findChild<KasaTamEkranDugmesi *>();
    QCOMPARE(tus->text(), yazi_tipi::yedekli(QStringLiteral("⛶"), QStringLiteral("⤢")));
    QCOMPARE(tus->toolTip(), QStringLiteral("Tam ekran (F11)"));
    QTest::keyClick(sepet, Qt::Key_F11);
    QVERIFY(kte::kasaTamEkran().deger());
    QVERIFY(kte::kasaMenuGizli().deger());
    QTRY_VERIFY(ana->isFullScreen());
    QTRY_COMPARE(ana->geometry(), ana->screen()->geometry());
    QCOMPARE(tus->text(), QStringLiteral("⤡"));
    QCOMPARE(tus->toolTip(), QStringLiteral("Tam ekrandan çık (Esc)"));
    QCOMPARE(kaplama->icerik()->parentWidget()->layout()->contentsMargins().top(), KasaKaplama::ustBosluk);
    QTest::keyClick(sepet, Qt::Key_F11);
    QVERIFY(!kte::kasaTamEkran().deger());
    QVERIFY(kte::kasaMenuGizli().deger());  // still over the whole window
    QTRY_VERIFY(!ana->isFullScreen());
    QTRY_COMPARE(ana->isMaximized(), buyuk);
    QTRY_COMPARE(ana->geometry(), once);
    QCOMPARE(kaplama->icerik()->parentWidget()->layout()->contentsMargins().top(), 0);
  }

  // Esc with a dialog open closes only the dialog; then it leaves full screen.
  void escDiyalogla() {
    kur(false);
    QTest::keyClick(sepet, Qt::Key_F11);
    QTRY_VERIFY(ana->isFullScreen());
    auto *d = new QDialog(ana.get());
    auto *alan = new QLineEdit(d);
    d->setModal(true);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QApplication::setActiveWindow(d);
    alan->setFocus();
    QTest::keyClick(alan, Qt::Key_Escape);
    QTRY_VERIFY(!d->isVisible());
    QVERIFY(kte::kasaTamEkran().deger());
    QVERIFY(ana->isFullScreen());
    // F11 works over a dialog too.
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::keyClick(alan, Qt::Key_F11);
    QVERIFY(!kte::kasaTamEkran().deger());
    QVERIFY(d->isVisible());
    d->hide();
    QTest::keyClick(sepet, Qt::Key_F11);
    QVERIFY(kte::kasaTamEkran().deger());
    QApplication::setActiveWindow(ana.get());
    sepet->setFocus();
    QTest::keyClick(sepet, Qt::Key_Escape);
    QVERIFY(!kte::kasaTamEkran().deger());
    QTRY_VERIFY(!ana->isFullScreen());
    // Out of full screen Esc is left alone.
    QTest::keyClick(sepet, Qt::Key_Escape);
    QVERIFY(!kte::kasaTamEkran().deger());
    delete d;
  }

  // The menu key moves the very same register over the whole window and
  // back, with what was typed in it.
  void menuGizleAyniKasa() {
    kur(false);
    QTest::keyClicks(sepet, QStringLiteral("3 x cay"));
    QWidget *icerik = kaplama->icerik();
    auto *menuTusu = ana->findChild<KasaMenuDugmesi *>();
    QCOMPARE(menuTusu->toolTip(), QStringLiteral("Menüyü aç / gizle"));
    menuTusu->click();
    QVERIFY(kte::kasaMenuGizli().deger());
    QVERIFY(kaplama->katman());
    QCOMPARE(kaplama->katman()->geometry(), ana->rect());
    QVERIFY(kaplama->katman()->isAncestorOf(icerik));
    QCOMPARE(kaplama->icerik(), icerik);
    QCOMPARE(sepet->text(), QStringLiteral("3 x cay"));
    QTRY_VERIFY(icerik->isVisible());
    ana->resize(620, 480);
    QTRY_COMPARE(kaplama->katman()->geometry(), ana->rect());
    // Another page in the wrapper's place takes the layer away with it.
    kaplama->hide();
    QVERIFY(!kaplama->katman()->isVisible());
    kaplama->show();
    QVERIFY(kaplama->katman()->isVisible());
    ana->findChild<KasaMenuDugmesi *>()->click();
    QVERIFY(!kte::kasaMenuGizli().deger());
    QVERIFY(!kaplama->katman());
    QVERIFY(kaplama->isAncestorOf(icerik));
    QCOMPARE(sepet->text(), QStringLiteral("3 x cay"));
    QTRY_VERIFY(icerik->isVisible());
  }

  // Closing the register in full screen restores the window; the menu stays hidden.
  void kapanincaCikar() {
    kur(false);
    const QRect once = ana->geometry();
    QTest::keyClick(sepet, Qt::Key_F11);
    QTRY_VERIFY(ana->isFullScreen());
    delete kaplama.data();
    QVERIFY(!kte::kasaTamEkran().deger());
    QVERIFY(kte::kasaMenuGizli().deger());
    QTRY_VERIFY(!ana->isFullScreen());
    QTRY_COMPARE(ana->geometry(), once);
    QVERIFY(!sepet);  // went with the wrapper, from the overlay too
  }
};

QTEST_MAIN(TstKasaTamEkran)
#include "tst_kasa_tam_ekran.moc"
