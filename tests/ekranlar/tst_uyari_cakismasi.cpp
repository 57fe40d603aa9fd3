// The panel's notices against the page: for each demo account, signed in
// through the sign-in screen with the demo scenario, once the notices the
// demo sends have arrived (the return waiting, the reservation calls, the
// delays, the disk archive), every page of the menu at 1600×900 and 1280×720:
// no visible notice (a strip, toast, badge or reminder card) lies over a
// visible enabled control of the window (a button, a tab, a text field, a
// combo box, a list or table; another notice's buttons too) nor over another
// notice, the notices take at most a fifth of the
// window's height, and no tab or button of the window is drawn with its name
// cut. The notice area shows a few at once and a count for the rest, which
// opens them in a scroll of its own.
#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include "../yollar/yol_ortami.h"
#include "cizim_denetimi.h"
#include "ortak/isletme_panel/isletme_panel_bildirimleri.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi_oturumu.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/ogeler/kisaltan_etiket.h"

namespace {

// A notice: marked so, or one of the notices of the panel by name (the
// return strip, the reservation cards, the delay strip and badge, the
// operation-log notices, the assistant's mark, the disk archive line).
bool bildirimMi(const QWidget *w) {
  if (bildirim_alani::bildirimMi(w)) return true;
  static const QStringList adlar = {QStringLiteral("iadeSeridi"),      QStringLiteral("gecikmeSeridi"),
                                    QStringLiteral("gecikmeRozeti"),   QStringLiteral("kucukIsaret"),
                                    QStringLiteral("buyukIsaret"),     QStringLiteral("diskArsiviSeridi"),
                                    QStringLiteral("gecikmeSeridiIzi")};
  static const QRegularExpression kart(QStringLiteral("^arama\\d+$"));
  const QString ad = w->objectName();
  if (adlar.contains(ad) || kart.match(ad).hasMatch()) return true;
  return ad == QLatin1String("not") && w->parentWidget() &&
         w->parentWidget()->objectName() == QLatin1String("notSutunu");
}

bool bildirimde(const QWidget *w) {
  for (const QWidget *u = w; u; u = u->parentWidget())
    if (bildirimMi(u)) return true;
  return false;
}

// The outermost notice that `w` lies in (itself included); none outside one.
const QWidget *sahipBildirim(const QWidget *w) {
  const QWidget *sahip = nullptr;
  for (const QWidget *u = w; u; u = u->parentWidget())
    if (bildirimMi(u)) sahip = u;
  return sahip;
}

bool denetim(const QWidget *w) {
  return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
         qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
         qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
         qobject_cast<const QTextEdit *>(w);
}

// What of `r` (in `w`'s coordinates) is on screen: cut by every ancestor up
// to the window, in window coordinates.
QRect gorunurAlan(const QWidget *w, const QWidget *pencere, QRect r) {
  r.moveTopLeft(w->mapTo(pencere, r.topLeft()));
  for (const QWidget *u = w->parentWidget(); u && u != pencere; u = u->parentWidget())
    r &= QRect(u->mapTo(pencere, QPoint(0, 0)), u->size());
  return r;
}

QString yer(const QWidget *w) {
  QStringList l;
  for (const QWidget *u = w; u && !u->isWindow(); u = u->parentWidget())
    l.prepend(u->objectName().isEmpty() ? QString::fromLatin1(u->metaObject()->className())
                                        : u->objectName());
  return l.mid(qMax(0, l.size() - 4)).join(u'/');
}

QString ad(const QWidget *w) {
  QString metin;
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) metin = b->text();
  return metin.isEmpty() ? yer(w) : yer(w) + QStringLiteral(" \"") + metin + u'"';
}

struct Denetim {
  QString ad;
  QRect alan;
  const QWidget *w;
  const QWidget *sahip;  // the notice it belongs to, if any
};

// Every visible notice over a visible enabled control, the controls of
// another notice included, and every two visible notices over each other,
// one line each.
QStringList cakismalar(QWidget *pencere) {
  QList<const QWidget *> bildirimler;
  QList<Denetim> denetimler;
  for (QWidget *w : pencere->findChildren<QWidget *>()) {
    if (w->window() != pencere || !w->isVisible()) continue;
    if (bildirimMi(w)) {
      bildirimler << w;
      if (!denetim(w)) continue;
    }
    if (!w->isEnabled()) continue;
    const QWidget *sahip = sahipBildirim(w);
    if (auto *t = qobject_cast<QTabBar *>(w)) {
      for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i) && t->isTabEnabled(i))
          denetimler << Denetim{yer(t) + QStringLiteral(" sekme \"") + t->tabText(i) + u'"',
                                gorunurAlan(t, pencere, t->tabRect(i)), t, sahip};
    } else if (denetim(w)) {
      denetimler << Denetim{ad(w), gorunurAlan(w, pencere, w->rect()), w, sahip};
    }
  }
  QStringList l;
  for (const QWidget *b : std::as_const(bildirimler)) {
    const QRect r = gorunurAlan(b, pencere, b->rect());
    if (r.isEmpty()) continue;
    const QWidget *sahip = sahipBildirim(b);
    for (const Denetim &d : std::as_const(denetimler)) {
      if (d.alan.isEmpty() || d.sahip == sahip || b->isAncestorOf(d.w) || d.w->isAncestorOf(b)) continue;
      if (r.intersects(d.alan)) l << yer(b) + QStringLiteral(" üstünde: ") + d.ad;
    }
    // Two notices of their own over each other (each pair once).
    for (const QWidget *o : std::as_const(bildirimler)) {
      if (o <= b || sahipBildirim(o) == sahip || o->isAncestorOf(b) || b->isAncestorOf(o)) continue;
      if (o != sahipBildirim(o) || b != sahip) continue;
      if (r.intersects(gorunurAlan(o, pencere, o->rect())))
        l << yer(b) + QStringLiteral(" ile ") + yer(o) + QStringLiteral(" üst üste");
    }
  }
  return l;
}

// The height the visible notices take together, from the top of the first
// to the bottom of the last (the notice area with its margins included).
int bildirimYuksekligi(QWidget *pencere) {
  QRect birlesik;
  for (QWidget *w : pencere->findChildren<QWidget *>()) {
    if (w->window() != pencere || !w->isVisible()) continue;
    if (qobject_cast<BildirimAlani *>(w) || bildirimMi(w)) birlesik |= gorunurAlan(w, pencere, w->rect());
  }
  return birlesik.height();
}

// The widest line of a button's text as drawn, without the mnemonic mark.
int metinGenisligi(const QWidget *w, QString metin) {
  metin.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  int en = 0;
  for (const QString &satir : metin.split(u'\n')) en = qMax(en, w->fontMetrics().horizontalAdvance(satir));
  return en;
}

// Every visible tab and button of the window whose name is drawn cut: a tab
// or a button narrower than its text, a cutting label inside a button that
// cuts.
QStringList kesikler(QWidget *pencere) {
  QStringList l;
  for (QWidget *w : pencere->findChildren<QWidget *>()) {
    if (w->window() != pencere || !w->isVisible()) continue;
    if (auto *t = qobject_cast<QTabBar *>(w)) {
      for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i)) continue;
        const int gereken =
            metinGenisligi(t, t->tabText(i)) + (t->tabIcon(i).isNull() ? 0 : t->iconSize().width());
        if (t->tabRect(i).width() < gereken + 4)
          l << yer(t) + QStringLiteral(" sekme \"") + t->tabText(i) + u'"';
      }
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
      if (b->text().isEmpty()) continue;
      const int gereken = metinGenisligi(b, b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width());
      if (b->width() < gereken) l << ad(b);
    } else if (auto *k = qobject_cast<KisaltanEtiket *>(w)) {
      for (QWidget *u = k->parentWidget(); u && u != pencere; u = u->parentWidget())
        if (auto *d = qobject_cast<QAbstractButton *>(u)) {
          if (k->kisaltildi()) l << yer(d) + QStringLiteral(" \"") + k->text() + u'"';
          break;
        }
    }
  }
  return l;
}

using cizim_denetimi::duzenOturdu;

// A notice of the test: a strip with a button, as the panel's notices are.
QWidget *ornekBildirim(int i) {
  auto *w = new QPushButton(QStringLiteral("Bildirim %1").arg(i));
  w->setObjectName(QStringLiteral("ornek%1").arg(i));
  w->setMinimumHeight(36);
  bildirim_alani::isaretle(w);
  return w;
}

}  // namespace

class TstUyariCakismasi : public YolTesti {
  Q_OBJECT

  QMap<QString, QStringList> bulgular_;

  // Both sizes over what the window shows now.
  void bak(const QString &nerede) {
    if (!bekleYanitlar(kBekle)) {
      bulgular_[QStringLiteral("istekler durulmadı")] << nerede;
      return;
    }
    for (const QSize boyut : {QSize(1600, 900), QSize(1280, 720)}) {
      kok_->resize(boyut);
      const QString yeri = QStringLiteral("%1 %2×%3").arg(nerede).arg(boyut.width()).arg(boyut.height());
      if (!duzenOturdu(kok_.get())) {
        bulgular_[QStringLiteral("yerleşim oturmadı")] << yeri;
        continue;
      }
      // A developer's look at what was drawn: VELNORA_CIZIM_GORUNTU names a folder for the pictures.
      if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
        kok_->grab().save(klasor + QLatin1Char('/') +
                          QString(yeri).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
      for (const QString &b : cakismalar(kok_.get())) bulgular_[b] << yeri;
      for (const QString &k : kesikler(kok_.get())) bulgular_[k + QStringLiteral(" kesik çizilmiş")] << yeri;
      if (const int boy = bildirimYuksekligi(kok_.get()); boy > boyut.height() / BildirimAlani::pay)
        bulgular_[QStringLiteral("bildirimler %1 piksel").arg(boy)] << yeri;
    }
  }

  // The menu's entries: the pages of a business, the tabs of a headquarters.
  QStringList menuGirisleri() {
    QStringList l;
    Panel *p = panelBul();
    if (!p) return l;
    for (QPushButton *b : p->solSutun()->findChildren<QPushButton *>()) {
      const QString ad = b->objectName();
      if ((ad.startsWith(QLatin1String("menu:")) || ad.startsWith(QLatin1String("sekme:"))) &&
          !l.contains(ad))
        l << ad;
    }
    return l;
  }

  // The entry clicked as a person does, then its page built.
  bool girisiAc(const QString &giris) {
    Panel *p = panelBul();
    QPushButton *b = nullptr;
    if (!bekleKosul(
            [&] {
              b = p->solSutun()->findChild<QPushButton *>(giris);
              return b && b->isVisible() && b->isEnabled();
            },
            kBekle))
      return false;
    const QString once = p->sayfaGovdesi() ? p->sayfaGovdesi()->objectName() : QString();
    const int sayi = p->cizimSayisi();
    b->click();
    if (giris.startsWith(QLatin1String("sekme:")))
      return bekleKosul(
          [&] {
            return p->sayfaGovdesi() &&
                   p->sayfaGovdesi()->objectName() == QStringLiteral("merkez-") + giris.mid(6);
          },
          kBekle);
    for (Sayfa s : panel::tumSayfalar())
      if (QStringLiteral("menu:") + panel::webYolu(s) == giris) {
        // A page that the open one shows in itself (the register's orders
        // tab for "Siparişler"): the open page stays, showing it.
        if (panel::panelSayfasi().deger() != s)
          return bekleYanitlar(kBekle) && p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == once;
        const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
        return bekleKosul(
            [&] {
              return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar &&
                     (anahtar != once || p->cizimSayisi() > sayi);
            },
            kBekle);
      }
    return false;
  }

 private Q_SLOTS:
  void initTestCase() {
    // Under CTest each account is a part of its own (tests/ekranlar/CMakeLists.txt).
    ortam.kur();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // The notice area: at most two shown, a count of the rest that opens them
  // in a scroll no taller than a fifth of the window and closes them again;
  // the area is as tall as what it shows, and gone with nothing to show.
  void fazlasiSayilir_data() {
    QTest::addColumn<int>("istenen");
    QTest::addColumn<int>("gizli");  // wanted by the source, then withdrawn
    QTest::addColumn<int>("gorunen");
    QTest::addColumn<QString>("sayac");
    QTest::newRow("hiç") << 0 << 0 << 0 << QString();
    QTest::newRow("bir") << 1 << 0 << 1 << QString();
    QTest::newRow("iki") << 2 << 0 << 2 << QString();
    QTest::newRow("üç") << 3 << 0 << 2 << QStringLiteral("+1 bildirim daha");
    QTest::newRow("beş") << 5 << 0 << 2 << QStringLiteral("+3 bildirim daha");
    QTest::newRow("beşten üçü geri") << 5 << 3 << 2 << QString();
    QTest::newRow("dokuz") << 9 << 1 << 2 << QStringLiteral("+6 bildirim daha");
  }
  void fazlasiSayilir() {
    QFETCH(int, istenen);
    QFETCH(int, gizli);
    QFETCH(int, gorunen);
    QFETCH(QString, sayac);
    QWidget pencere;
    auto *v = new QVBoxLayout(&pencere);
    auto *alan = new BildirimAlani(&pencere);
    v->addWidget(alan);
    auto *sayfa = new QPushButton(QStringLiteral("Sayfa"), &pencere);
    sayfa->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    v->addWidget(sayfa, 1);
    pencere.resize(900, 700);
    QList<QWidget *> ogeler;
    // Two sources, in slot order.
    for (int i = 0; i < istenen; ++i) {
      QWidget *w = ornekBildirim(i);
      alan->yuvaDuzeni(i % 2 ? QStringLiteral("ikinci") : QStringLiteral("birinci"))->addWidget(w);
      ogeler << w;
    }
    alan->diz();
    for (int i = 0; i < gizli; ++i) bildirim_alani::goster(ogeler[i], false);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    QVERIFY(duzenOturdu(&pencere));
    QCOMPARE(alan->gorunenler().size(), gorunen);
    QCOMPARE(alan->isVisible(), gorunen > 0);
    QCOMPARE(alan->dahaDugmesi()->isVisible(), !sayac.isEmpty());
    if (!sayac.isEmpty()) QCOMPARE(alan->dahaDugmesi()->text(), sayac);
    for (QWidget *w : alan->gorunenler()) QVERIFY(bildirim_alani::istenen(w));
    QVERIFY2(cakismalar(&pencere).isEmpty(), qPrintable(cakismalar(&pencere).join(u'\n')));
    // the page lies below the area, and the area shows its notices whole
    if (alan->isVisible()) QVERIFY(sayfa->geometry().top() > alan->geometry().bottom());
    for (QWidget *w : alan->gorunenler()) QCOMPARE(gorunurAlan(w, &pencere, w->rect()).height(), w->height());
    QVERIFY(bildirimYuksekligi(&pencere) <= pencere.height() / BildirimAlani::pay);
    if (sayac.isEmpty()) return;
    // The count opens the rest, in a scroll of its own as tall as a fifth of
    // the window at most, and closes them again.
    QTest::mouseClick(alan->dahaDugmesi(), Qt::LeftButton);
    QVERIFY(duzenOturdu(&pencere));
    QCOMPARE(alan->gorunenler().size(), istenen - gizli);
    QCOMPARE(alan->dahaDugmesi()->text(), QStringLiteral("Daha az göster"));
    QVERIFY2(cakismalar(&pencere).isEmpty(), qPrintable(cakismalar(&pencere).join(u'\n')));
    QVERIFY(bildirimYuksekligi(&pencere) <= pencere.height() / BildirimAlani::pay);
    // the last one is reached by the area's own scroll
    QWidget *son = alan->gorunenler().last();
    alan->kaydirma()->ensureWidgetVisible(son, 0, 0);
    QVERIFY(duzenOturdu(&pencere));
    QCOMPARE(gorunurAlan(son, &pencere, son->rect()).height(), son->height());
    QTest::mouseClick(alan->dahaDugmesi(), Qt::LeftButton);
    QVERIFY(duzenOturdu(&pencere));
    QCOMPARE(alan->gorunenler().size(), gorunen);
    QCOMPARE(alan->dahaDugmesi()->text(), sayac);
  }

  // The check itself: a notice laid over another notice's button, or over
  // another notice, is found; a notice's own buttons are not.
  void bildirimUstUsteBulunur_data() {
    QTest::addColumn<QPoint>("yer");  // where the floating mark lies
    QTest::addColumn<bool>("bulunur");
    QTest::newRow("düğmenin üstünde") << QPoint(300, 10) << true;
    QTest::newRow("şeridin üstünde") << QPoint(20, 10) << true;
    QTest::newRow("ayrı") << QPoint(20, 200) << false;
  }
  void bildirimUstUsteBulunur() {
    QFETCH(QPoint, yer);
    QFETCH(bool, bulunur);
    QWidget pencere;
    pencere.resize(500, 400);
    auto *serit = new QWidget(&pencere);
    serit->setObjectName(QStringLiteral("ornekSerit"));
    bildirim_alani::isaretle(serit);
    serit->setGeometry(0, 0, 400, 48);
    auto *reddet = new QPushButton(QStringLiteral("Reddet"), serit);
    reddet->setGeometry(300, 8, 90, 32);
    auto *isaret = new QPushButton(QStringLiteral("◆ 3"), &pencere);
    isaret->setObjectName(QStringLiteral("kucukIsaret"));
    isaret->setGeometry(QRect(yer, QSize(60, 32)));
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    const QStringList l = cakismalar(&pencere);
    QVERIFY2(l.isEmpty() != bulunur, qPrintable(l.join(u'\n')));
  }

  // Every account, every page of its menu, both sizes.
  void bildirimlerSayfayiOrtmez_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QStringList>("beklenen");  // the notices the demo sends this account
    QTest::addColumn<bool>("gecikme");          // and whether it tells of a delay
    QTest::newRow("restoran") << QStringLiteral("demo@velnora.test") << QStringLiteral("demo1234")
                              << QStringList{QStringLiteral("iadeSeridi"), QStringLiteral("arama0"),
                                             QStringLiteral("arama1"), QStringLiteral("cihaz0")}
                              << true;
    QTest::newRow("market") << QStringLiteral("market@velnora.test") << QStringLiteral("market1234")
                            << QStringList{} << false;
    QTest::newRow("kuryefirma") << QStringLiteral("kuryefirma@velnora.test")
                                << QStringLiteral("kuryefirma1234") << QStringList{} << false;
    QTest::newRow("kiralama") << QStringLiteral("kiralama@velnora.test") << QStringLiteral("kiralama1234")
                              << QStringList{} << false;
    QTest::newRow("merkez") << QStringLiteral("merkez@velnora.test") << QStringLiteral("merkez1234")
                            << QStringList{} << false;
  }
  void bildirimlerSayfayiOrtmez() {
    QFETCH(QString, email);
    QFETCH(QString, parola);
    QFETCH(QStringList, beklenen);
    QFETCH(bool, gecikme);
    hesabaGir(email, parola);
    Panel *p = panelBul();
    QVERIFY(p);
    if (gecikme) {
      auto *b = p->findChild<IsletmePanelBildirimleri *>();
      QVERIFY(b);
      QVERIFY(bekleKosul([&] { return !b->gecikmeler().isEmpty(); }, kBekle));
    }
    // The notices have arrived (the disk archive's line has read its state).
    for (const QString &ad : std::as_const(beklenen))
      QVERIFY2(bekleKosul([&] { return kok_->findChild<QWidget *>(ad) != nullptr; }, kBekle), qPrintable(ad));
    auto *arsiv = p->findChild<DiskArsiviOturumu *>();
    QVERIFY(arsiv);
    QVERIFY(bekleKosul([&] { return arsiv->durum().has_value(); }, kBekle));
    bulgular_.clear();
    // The menu as the profile and the headquarters leave it.
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(duzenOturdu(kok_.get()));
    const QStringList girisler = menuGirisleri();
    QVERIFY2(girisler.size() >= 5, qPrintable(girisler.join(u' ')));
    bool ilk = true;
    for (const QString &giris : girisler) {
      QVERIFY2(girisiAc(giris), qPrintable(giris));
      bak(giris);
      // With the rest of the notices opened too, on the first page.
      auto *alan = p->findChild<BildirimAlani *>();
      if (ilk && alan && alan->dahaDugmesi()->isVisible()) {
        alan->dahaDugmesi()->click();
        bak(giris + QStringLiteral(" (hepsi açık)"));
        alan->dahaDugmesi()->click();
      }
      ilk = false;
    }
    for (auto it = bulgular_.cbegin(); it != bulgular_.cend(); ++it)
      qWarning("%s — %s%s", qPrintable(it.key()), qPrintable(it.value().first()),
               it.value().size() > 1 ? qPrintable(QStringLiteral(" (+%1)").arg(it.value().size() - 1)) : "");
    QVERIFY2(bulgular_.isEmpty(), qPrintable(QStringLiteral("%1 çakışma").arg(bulgular_.size())));
  }
};

QTEST_MAIN(TstUyariCakismasi)
#include "tst_uyari_cakismasi.moc"
