// What a newcomer sees of the demo, as drawn: signed in once with the demo
// scenario through the real screens, every page of the menu, every settings
// tab and every tab of the restaurant register, at 1280×720 and 1600×900 and
// in each of the four themes. Over the visible widgets of the window:
// - a label, button or tab is at least as wide as the text it draws, unless
//   it cuts the text on purpose (a KisaltanEtiket, or "…" at the end with the
//   full text as tooltip) and the full text would not have fitted;
// - nothing visible lies outside its parent (a scrolling view's content may);
// - no two visible sibling controls cover each other, and no control is
//   smaller than the least size it draws in;
// - what a scrolling view holds beyond its edge has a scroll bar to reach
//   it, only a strip made for it scrolls sideways, and the tables plan lies
//   inside its view;
// - every character of a visible text is in the fonts the program uses,
//   and a label is at least as tall as its lines in its font;
// - text fields that a form grid puts side by side on one row share it
//   evenly, none squeezed to a sliver beside a wide one;
// - a page's content keeps a margin from the edge of its body and from the
//   window's right edge;
// - no widget drawn through a graphics effect lies inside another one
//   (Qt draws the inner one out of its place).
// The program's dialogs and the panels a page opens are looked at the same
// way, each opened from its page as a person opens it; a dialog also opens
// at least at the size its content asks for, with nothing beside its edge,
// and not far taller: no wide empty band under its last control, and its
// rows not spread apart by height they do not ask for at the width the
// dialog has, nor a scrolling part's view far taller than what it holds
// while the dialog could be shorter.
#include <QAbstractAnimation>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "asistan/yz_kilit.h"
#include "baslangic_ortami.h"
#include "bekle.h"
#include "cizim_denetimi.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "masalar/masalar_parcalari.h"
#include "masalar/masalar_sayfasi.h"
#include "mesai_plani/mesai_plani_tablo.h"
#include "ortak/harita/etiket_katmani.h"
#include "ortak/harita/firma_haritasi.h"
#include "ortak/harita/harita.h"
#include "ortak/isletme_panel/isletme_panel_katman.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "servis/terazi_seri.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_dis_penceresi.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"
#include "tikla.h"
#include "urunler/urunler_sayfasi.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/mesai_plani.h"

class TstCizim : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;
  QString hesap_ = QStringLiteral("demo");  // the demo account signed in
  // each finding with the places (page, size, theme) it was seen at
  QMap<QString, QStringList> bulgular_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  QWidget *sayfaAc(Sayfa s) { return cizim_denetimi::sayfaAc(panelBul(), s); }

  // The shown and enabled button of `w` named `ad` (a redraw leaves its old
  // buttons hidden until they go).
  static QPushButton *dugme(QWidget *w, const QString &ad) {
    if (!w) return nullptr;
    for (auto *b : w->findChildren<QPushButton *>(ad))
      if (b->isVisibleTo(w->window()) && b->isEnabled()) return b;
    return nullptr;
  }

  // The shown and enabled control of `w` that a person presses as `ad`: by
  // its name, its kind (a control class of its own) or the text it draws.
  static QWidget *acanDugme(QWidget *w, const QString &ad) {
    if (!w) return nullptr;
    for (auto *b : w->findChildren<QWidget *>()) {
      if (!b->isVisibleTo(w->window()) || !b->isEnabled()) continue;
      auto *d = qobject_cast<QAbstractButton *>(b);
      if (b->objectName() == ad || QLatin1String(b->metaObject()->className()) == ad ||
          (d && cizim_denetimi::cizilenMetin(d->text()) == ad))
        return b;
    }
    return nullptr;
  }

  // Signed in as demo account `hesap` ("demo", "market", …; its password is
  // the name with "1234"), anew only when another one was signed in.
  bool hesabaGec(const QString &hesap) {
    if (hesap == hesap_ && panelBul()) return true;
    kok_.reset();
    ortam.cikis();
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
    if (!QTest::qWaitFor([&] { return kok_->girisEkrani() != nullptr; }, cizim_denetimi::kBekle))
      return false;
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    if (!kimlik || !sifre) return false;
    kimlik->setText(hesap + QStringLiteral("@velnora.test"));
    sifre->setText(hesap + QStringLiteral("1234"));
    QTest::keyClick(sifre, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(); },
                         cizim_denetimi::kBekle))
      return false;
    hesap_ = hesap;
    return true;
  }

  // A press where a person sees `w`: it goes to whatever the window shows
  // there, so that a control lying over `w` takes it instead.
  static bool bas(QWidget *w) {
    if (!w) return false;
    QWidget *pencere = w->window();
    const QPoint orta = w->mapTo(pencere, w->rect().center());
    QWidget *hedef = pencere->childAt(orta);
    if (!hedef) return false;
    QTest::mouseClick(hedef, Qt::LeftButton, {}, hedef->mapFrom(pencere, orta));
    return true;
  }

  // The program's window moved onto screen `e`, with the dialogs it opens.
  void ekranaTasi(QScreen *e) {
    if (!e || !kok_->windowHandle()) return;
    kok_->windowHandle()->setScreen(e);
    kok_->move(e->geometry().topLeft());
    QTest::qWaitFor([&] { return kok_->screen() == e; }, cizim_denetimi::kBekle);
  }

  // The restaurant register's new-order tab with "Kola" in the cart and its
  // record buttons open, as a person leaves it before "Rezerve" or "Dış
  // sipariş"; the table list closed.
  SiparisGirisi *kasaSepetiDolu() {
    using siparis_girisi::detail::UrunHucresi;
    const int kBekle = cizim_denetimi::kBekle;
    if (!sayfaAc(Sayfa::siparisler)) return nullptr;
    RestoranKasa *kasa = nullptr;
    if (!QTest::qWaitFor([&] { return (kasa = kok_->findChild<RestoranKasa *>()) && kasa->form(); }, kBekle))
      return nullptr;
    auto *b = kasa->findChild<QPushButton *>(QStringLiteral("sekme_yeni"));
    if (!b) return nullptr;
    b->click();
    SiparisGirisi *form = nullptr;
    if (!QTest::qWaitFor([&] { return (form = kasa->form()) && form->kasaDuzeni(); }, kBekle)) return nullptr;
    auto *duzen = form->kasaDuzeni();
    const auto hucre = [duzen](const QString &ad) {
      const auto &h = duzen->izgara()->hucreler();
      for (int i = 0; i < h.size(); ++i)
        if (h.at(i).tur == UrunHucresi::Urun && h.at(i).ad == ad) return i;
      return -1;
    };
    if (!dugme(form, QStringLiteral("kayitAc"))) {
      if (!QTest::qWaitFor([&] { return hucre(QStringLiteral("Kola")) >= 0; }, kBekle)) return nullptr;
      duzen->izgara()->tikla(hucre(QStringLiteral("Kola")));
    }
    if (!QTest::qWaitFor([&] { return dugme(form, QStringLiteral("kayitAc")); }, kBekle)) return nullptr;
    if (!dugme(form, QStringLiteral("kayitMasaya")) && !tikla(dugme(form, QStringLiteral("kayitAc"))))
      return nullptr;
    if (!QTest::qWaitFor([&] { return dugme(form, QStringLiteral("kayitRezerve")); }, kBekle)) return nullptr;
    auto *liste = form->findChild<QScrollArea *>(QStringLiteral("masaListesi"));
    if (liste && liste->isVisibleTo(kok_.get())) tikla(dugme(form, QStringLiteral("kayitMasaya")));
    if (!bekleYanitlar(kBekle)) return nullptr;
    return form;
  }

  // One look at dialog `d` as it opened.
  void pencereyeBak(QDialog *d, const QString &nerede) {
    using namespace cizim_denetimi;
    if (!bekleYanitlar(kBekle)) {
      bulgular_[QStringLiteral("istekler durulmadı")] << nerede;
      return;
    }
    if (!duzenOturdu(d)) {
      bulgular_[QStringLiteral("yerleşim oturmadı")] << nerede;
      return;
    }
    if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
      d->grab().save(klasor + QLatin1Char('/') + QString(nerede).replace(QLatin1Char('/'), QLatin1Char('_')) +
                     QStringLiteral(".png"));
    for (const QString &b : diyaloguDenetle(d)) bulgular_[b] << nerede;
  }

  // Closes dialog `d` with its own "Vazgeç" (by name or text) and waits
  // until it is gone.
  static bool kapat(QDialog *d) {
    QPointer<QDialog> k(d);
    QWidget *v = k ? dugme(k, QStringLiteral("vazgec")) : nullptr;
    if (!v && k) v = acanDugme(k, QStringLiteral("Vazgeç"));
    if (auto *b = qobject_cast<QAbstractButton *>(v))
      b->click();
    else if (k)
      k->reject();
    return QTest::qWaitFor([&] { return !k || !k->isVisible(); }, cizim_denetimi::kBekle);
  }

  // The page walks: the restaurant in every theme, each other demo account
  // in the first and the last (a theme changes colours, not sizes). A
  // restaurant row is named by its theme, another by account and theme.
  struct SayfaSatiri {
    QString ad, hesap, tema;
  };
  static QList<SayfaSatiri> sayfaSatirlari() {
    QList<SayfaSatiri> l;
    for (const tema::Tema &t : tema::temalar()) l << SayfaSatiri{t.ad, QStringLiteral("demo"), t.ad};
    for (const char *h : {"market", "kuryefirma", "kiralama", "merkez"})
      for (const tema::Tema *t : {&tema::temalar().first(), &tema::temalar().last()})
        l << SayfaSatiri{QLatin1String(h) + u'-' + t->ad, QLatin1String(h), t->ad};
    return l;
  }

  // The tab buttons of a page body (named "sekme:…" or "sekme_…") that are
  // shown, the register's own left out (its walk is its own).
  static QStringList sekmeAdlari(QWidget *govde) {
    QStringList l;
    if (!govde || govde->findChild<RestoranKasa *>()) return l;
    static const QRegularExpression ad(QStringLiteral("^sekme[:_].+"));
    for (QPushButton *b : govde->findChildren<QPushButton *>(ad))
      if (b->isVisibleTo(govde->window()) && b->isEnabled() && !l.contains(b->objectName()))
        l << b->objectName();
    return l;
  }

  void bulgulariBildir(const QString &ne) {
    for (auto it = bulgular_.cbegin(); it != bulgular_.cend(); ++it)
      qWarning("%s — %s%s", qPrintable(it.key()), qPrintable(it.value().first()),
               it.value().size() > 1 ? qPrintable(QStringLiteral(" (+%1)").arg(it.value().size() - 1)) : "");
    QVERIFY2(bulgular_.isEmpty(),
             qPrintable(QStringLiteral("%1: %2 çizim bulgusu").arg(ne).arg(bulgular_.size())));
  }

  // One look: both sizes over what the window shows now, in the theme set.
  void bak(const QString &nerede) {
    using namespace cizim_denetimi;
    if (!bekleYanitlar(kBekle)) {
      bulgular_[QStringLiteral("istekler durulmadı")] << nerede;
      return;
    }
    for (const QSize boyut : {QSize(1280, 720), QSize(1600, 900)}) {
      kok_->resize(boyut);
      const QString ad = QStringLiteral("%1 %2×%3 %4")
                             .arg(nerede)
                             .arg(boyut.width())
                             .arg(boyut.height())
                             .arg(tema::seciliTema().deger().ad);
      if (!duzenOturdu(kok_.get())) {
        bulgular_[QStringLiteral("yerleşim oturmadı")] << ad;
        continue;
      }
      if (kok_->size() != boyut) bulgular_[QStringLiteral("pencere bu boyuta gelmedi")] << ad;
      // A developer's look at what was drawn: VELNORA_CIZIM_GORUNTU names a folder for the pictures.
      if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
        kok_->grab().save(klasor + QLatin1Char('/') +
                          QString(ad).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
      for (const QString &b : denetle(kok_.get())) bulgular_[b] << ad;
      if (Panel *p = panelBul())
        for (const QString &b : sayfaKenariniDenetle(p->sayfaGovdesi())) bulgular_[b] << ad;
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    // Under CTest each theme is a part of its own (tests/ekranlar/CMakeLists.txt):
    // a theme that no part names would never be looked at.
    if (const QString parcalar = qEnvironmentVariable("VELNORA_PARCALAR"); !parcalar.isEmpty()) {
      const QStringList adlar = parcalar.split(QLatin1Char(','));
      for (const SayfaSatiri &s : sayfaSatirlari())
        QVERIFY2(adlar.contains(QStringLiteral("herSayfaCizilir:") + s.ad),
                 qPrintable(QStringLiteral("%1 CTest parçalarında yok").arg(s.ad)));
    }
    ortam.kur();
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
    QVERIFY(cizim_denetimi::demoyaGir(*kok_));
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(),
                             cizim_denetimi::kBekle);
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Every page, settings tab and register tab, as drawn, once per theme (a
  // theme change restyles every widget alive, so the pages are walked in a
  // theme rather than the themes on every page). The findings of all of them
  // are reported together.
  void herSayfaCizilir_data() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("tema");
    for (const SayfaSatiri &s : sayfaSatirlari()) QTest::newRow(qPrintable(s.ad)) << s.hesap << s.tema;
  }
  void herSayfaCizilir() {
    QFETCH(QString, hesap);
    QFETCH(QString, tema);
    QVERIFY2(hesabaGec(hesap), qPrintable(hesap));
    Panel *p = panelBul();
    QVERIFY(p);
    kok_->resize(1280, 720);
    tema::seciliTema().ayarla(*tema::temaBul(tema));
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    bulgular_.clear();
    QElapsedTimer sure;
    sure.start();
    // the places of another account's findings start with its name
    const QString on = hesap == QLatin1String("demo") ? QString() : hesap + u'/';
    bak(on + QStringLiteral("panel"));

    QList<Sayfa> sayfalar;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) sayfalar << s;
    // The headquarters' menu opens the tabs of its one page.
    if (sayfalar.isEmpty()) {
      const QStringList sekmeler = sekmeAdlari(p->solSutun());
      QVERIFY2(!sekmeler.isEmpty(), "menüde sayfa yok");
      for (const QString &ad : sekmeler) {
        QPushButton *b = dugme(p->solSutun(), ad);
        if (!b) continue;
        b->click();
        bak(on + ad);
      }
      qInfo("%s%s: %lld ms", qPrintable(on), qPrintable(tema), sure.elapsed());
      bulgulariBildir(on + tema);
      return;
    }
    // A business's menu also reaches its settings, permissions and account;
    // the headquarters' menu has its own.
    if (p->findChild<QWidget *>(QStringLiteral("isletmeKarti")))
      for (Sayfa s : {Sayfa::ayarlar, Sayfa::izinler, Sayfa::hesabim})
        if (!sayfalar.contains(s)) sayfalar << s;

    for (Sayfa s : sayfalar) {
      panel::panelSayfasi().ayarla(s);
      const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
      QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar,
                               cizim_denetimi::kBekle);
      bak(on + sayfaAdi(s));
      if (auto *kasa = p->sayfaGovdesi()->findChild<RestoranKasa *>()) {
        // the register's own tabs; "Masalar" opens a menu, not a view
        for (const char *sekme : {"yeni", "rezerve", "mutfak", "acik"}) {
          auto *b = kasa->findChild<QPushButton *>(QStringLiteral("sekme_") + QLatin1String(sekme));
          QVERIFY(b);
          b->click();
          bak(on + sayfaAdi(s) + QStringLiteral("/") + QLatin1String(sekme));
        }
      }
      if (s != Sayfa::ayarlar) {
        // the page's own tabs, each as a person opens it
        for (const QString &ad : sekmeAdlari(p->sayfaGovdesi())) {
          QPointer<QWidget> g = p->sayfaGovdesi();
          QPushButton *b = g ? dugme(g, ad) : nullptr;
          if (!b) continue;
          b->click();
          bak(on + sayfaAdi(s) + QStringLiteral("/") + ad);
        }
        continue;
      }
      auto *ayar = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi());
      QVERIFY(ayar);
      for (const ayarlar::Sekme &sekme : ayarlar::sekmeler()) {
        ayar->_sekmeSec(sekme.anahtar);
        QCOMPARE(ayar->gecerliSekme(), sekme.anahtar);
        bak(on + QStringLiteral("ayarlar/") + sekme.anahtar);
      }
    }
    qInfo("%s%s: %lld ms", qPrintable(on), qPrintable(tema), sure.elapsed());
    bulgulariBildir(on + tema);
  }

  // The restaurant register's record row at 1280×720 with all the notices
  // opened above the page: a product in the cart, "Kayıt aç", and then the
  // table list under "Masaya". The three record buttons draw their texts
  // whole, and the list shows its "no table" button and the first row of
  // tables without a scroll, with nothing of the column cut. "Rezerve" opens
  // the order window on a table's reservation, whose time, length, guests,
  // name and phone row and its note are drawn whole; "Dış sipariş" its
  // window for the customer and the address.
  void kasaKaydiCizilir_data() {
    QTest::addColumn<bool>("masaListesi");
    QTest::addColumn<QString>("pencere");  // the record button whose window is looked at
    QTest::newRow("kayıt düğmeleri") << false << QString();
    QTest::newRow("masa listesi") << true << QString();
    QTest::newRow("rezerve penceresi") << false << QStringLiteral("kayitRezerve");
    QTest::newRow("dış sipariş penceresi") << false << QStringLiteral("kayitDis");
  }
  void kasaKaydiCizilir() {
    QFETCH(bool, masaListesi);
    QFETCH(QString, pencere);
    using namespace cizim_denetimi;
    using siparis_girisi::detail::UrunHucresi;
    QVERIFY(hesabaGec(QStringLiteral("demo")));
    tema::seciliTema().ayarla(tema::temalar().first());
    kok_->resize(1280, 720);
    bulgular_.clear();
    QVERIFY(sayfaAc(Sayfa::siparisler));
    RestoranKasa *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = kok_->findChild<RestoranKasa *>()) && kasa->form(), kBekle);
    auto *b = kasa->findChild<QPushButton *>(QStringLiteral("sekme_yeni"));
    QVERIFY(b);
    b->click();
    SiparisGirisi *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = kasa->form()) && form->kasaDuzeni(), kBekle);
    auto *duzen = form->kasaDuzeni();
    const auto hucre = [duzen](const QString &ad) {
      const auto &h = duzen->izgara()->hucreler();
      for (int i = 0; i < h.size(); ++i)
        if (h.at(i).tur == UrunHucresi::Urun && h.at(i).ad == ad) return i;
      return -1;
    };
    if (!dugme(form, QStringLiteral("kayitAc"))) {
      QTRY_VERIFY_WITH_TIMEOUT(hucre(QStringLiteral("Kola")) >= 0, kBekle);
      duzen->izgara()->tikla(hucre(QStringLiteral("Kola")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(dugme(form, QStringLiteral("kayitAc")), kBekle);
    if (!dugme(form, QStringLiteral("kayitMasaya"))) QVERIFY(tikla(dugme(form, QStringLiteral("kayitAc"))));
    QTRY_VERIFY_WITH_TIMEOUT(dugme(form, QStringLiteral("kayitMasaya")), kBekle);
    auto *liste = form->findChild<QScrollArea *>(QStringLiteral("masaListesi"));
    QVERIFY(liste);
    if (masaListesi != liste->isVisibleTo(kok_.get()))
      QVERIFY(tikla(dugme(form, QStringLiteral("kayitMasaya"))));
    QTRY_COMPARE_WITH_TIMEOUT(liste->isVisibleTo(kok_.get()), masaListesi, kBekle);
    // every notice the demo sends, opened
    auto *alan = panelBul()->findChild<BildirimAlani *>();
    QVERIFY(alan);
    QTRY_VERIFY_WITH_TIMEOUT(alan->dahaDugmesi()->isVisible(), kBekle);
    if (alan->dahaDugmesi()->text() != QStringLiteral("Daha az göster")) alan->dahaDugmesi()->click();
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(duzenOturdu(kok_.get()));
    if (pencere == QLatin1String("kayitRezerve")) {
      QVERIFY(tikla(dugme(form, pencere)));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(d = acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
      QFrame *kutu = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((kutu = d->findChild<QFrame *>(QStringLiteral("rezerveKutusu"))) &&
                                   kutu->isVisibleTo(d) &&
                                   d->findChild<QLineEdit *>(QStringLiteral("rezerveKisi")) &&
                                   d->findChild<QLineEdit *>(QStringLiteral("rezerveKisi"))->isVisibleTo(d),
                               kBekle);
      QVERIFY(bekleYanitlar(kBekle));
      QVERIFY(duzenOturdu(d));
      for (const QString &bulgu : denetle(d) + diyaloguDenetle(d))
        bulgular_[bulgu] << QStringLiteral("kasa/rezerve");
      d->reject();
      QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
      alan->dahaDugmesi()->click();
      bulgulariBildir(QStringLiteral("kasa/rezerve"));
      return;
    }
    if (pencere == QLatin1String("kayitDis")) {
      QVERIFY(tikla(dugme(form, pencere)));
      siparis_girisi::detail::DisPenceresi *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto *p : kok_->findChildren<siparis_girisi::detail::DisPenceresi *>())
              if (p->isVisible()) return (d = p) != nullptr;
            return false;
          }(),
          kBekle);
      QVERIFY(bekleYanitlar(kBekle));
      QVERIFY(duzenOturdu(d));
      for (const QString &bulgu : denetle(d) + diyaloguDenetle(d))
        bulgular_[bulgu] << QStringLiteral("kasa/dış");
      d->reject();
      alan->dahaDugmesi()->click();
      bulgulariBildir(QStringLiteral("kasa/dış"));
      return;
    }
    const QString nerede = masaListesi ? QStringLiteral("kasa/masa listesi") : QStringLiteral("kasa/kayıt");
    if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
      kok_->grab().save(klasor + QLatin1Char('/') +
                        QString(nerede).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
    for (const QString &bulgu : denetle(kok_.get())) bulgular_[bulgu] << nerede;
    if (masaListesi) {
      // the first row of the first area's tables lies wholly in the list's
      // view as it opens
      QWidget *v = liste->viewport();
      QWidget *ilk = nullptr;
      const QList<QPushButton *> tuslar = liste->findChildren<QPushButton *>(QStringLiteral("masaTusu"));
      for (auto *t : tuslar)
        if (t->isVisibleTo(v) && (!ilk || t->mapTo(v, QPoint()).y() < ilk->mapTo(v, QPoint()).y())) ilk = t;
      QVERIFY(ilk);
      for (auto *t : tuslar) {
        if (t->parentWidget() != ilk->parentWidget() || !t->isVisibleTo(v) || t->y() != ilk->y()) continue;
        const QRect r(t->mapTo(v, QPoint()), t->size());
        if (!v->rect().contains(r))
          bulgular_[QStringLiteral("masa listesi %1 px yükseklikte, ilk alanın masası %2–%3 px arasında")
                        .arg(v->height())
                        .arg(r.top())
                        .arg(r.bottom())]
              << nerede;
      }
    }
    alan->dahaDugmesi()->click();
    bulgulariBildir(nerede);
  }

  // The order window in each of its modes, opened from the register as a
  // person opens it: a product in the cart, "Kayıt aç", "Rezerve" (the
  // window opens on a reservation), then the kind pressed in its title row
  // and, for an order for now, "Rezerve" pressed again: a take-away or a
  // package for now, a package reserved for later (its day and time), a
  // table's reservation. The register's outside-order window
  // in its take-away mode likewise. Each at both window sizes, on a screen
  // of that size where the run has one (tests/ekranlar/CMakeLists.txt): the
  // order window takes the program's size within the screen's room. A
  // reserved package's day and time picker too.
  void siparisPenceresiKipleriCizilir_data() {
    QTest::addColumn<QString>("pencere");  // the record button whose window is looked at
    QTest::addColumn<QString>("tur");      // pressed in the window
    QTest::addColumn<bool>("rezerve");     // the order window stays on a reservation
    QTest::addColumn<QSize>("boyut");
    for (const QSize b : {QSize(1280, 720), QSize(1600, 900)}) {
      const QString o = QStringLiteral(" %1×%2").arg(b.width()).arg(b.height());
      const auto satir = [&o, b](const char *ad, const char *pencere, const char *tur, bool rezerve) {
        QTest::newRow(qPrintable(QString::fromUtf8(ad) + o))
            << QString::fromLatin1(pencere) << QString::fromUtf8(tur) << rezerve << b;
      };
      satir("gel-al", "kayitRezerve", "🥡 Gel-Al", false);
      satir("paket", "kayitRezerve", "🛵 Dış sipariş", false);
      satir("paket rezervesi", "kayitRezerve", "🛵 Dış sipariş", true);
      satir("masa rezervesi", "kayitRezerve", "🍽 Masa", true);
      satir("dış sipariş penceresi: gel-al", "kayitDis", "🥡 Gel-Al (gelip alır)", false);
    }
  }
  void siparisPenceresiKipleriCizilir() {
    QFETCH(QString, pencere);
    QFETCH(QString, tur);
    QFETCH(bool, rezerve);
    QFETCH(QSize, boyut);
    using namespace cizim_denetimi;
    QVERIFY(hesabaGec(QStringLiteral("demo")));
    tema::seciliTema().ayarla(tema::temalar().first());
    kok_->resize(boyut);
    // on a screen of that size, where the run has one: the window takes its
    // size from the screen's room as much as from the program's
    QScreen *const ilkEkran = kok_->screen();
    const auto geriTasi = qScopeGuard([this, ilkEkran] { ekranaTasi(ilkEkran); });
    for (QScreen *e : QGuiApplication::screens())
      if (e->geometry().size() == boyut) ekranaTasi(e);
    bulgular_.clear();
    // a row that failed may have left its window open
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *u = qobject_cast<QDialog *>(w); u && u->isVisible()) QVERIFY(kapat(u));
    SiparisGirisi *form = kasaSepetiDolu();
    QVERIFY(form);
    QVERIFY(duzenOturdu(kok_.get()));
    QVERIFY(tikla(dugme(form, pencere)));
    const QString nerede = QStringLiteral("kasa/") + QString::fromUtf8(QTest::currentDataTag());
    if (pencere == QLatin1String("kayitDis")) {
      siparis_girisi::detail::DisPenceresi *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto *p : kok_->findChildren<siparis_girisi::detail::DisPenceresi *>())
              if (p->isVisible()) return (d = p) != nullptr;
            return false;
          }(),
          kBekle);
      QVERIFY(bas(acanDugme(d, tur)));
      QTRY_VERIFY_WITH_TIMEOUT(d->gelal() && !d->adresAlani()->isVisibleTo(d), kBekle);
      pencereyeBak(d, nerede);
      QVERIFY(kapat(d));
      bulgulariBildir(nerede);
      return;
    }
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(d = acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
    auto *g = d->findChild<SiparisGirisi *>();
    QVERIFY(g);
    QTRY_VERIFY_WITH_TIMEOUT(acanDugme(g, tur), kBekle);
    QVERIFY(bas(acanDugme(g, tur)));
    auto *kutu = d->findChild<QFrame *>(QStringLiteral("rezerveKutusu"));
    QVERIFY(kutu);
    if (!rezerve) {
      QTRY_VERIFY_WITH_TIMEOUT(kutu->isVisibleTo(d) && acanDugme(g, QStringLiteral("📅 Rezerve")), kBekle);
      QVERIFY(bas(acanDugme(g, QStringLiteral("📅 Rezerve"))));
    }
    // only a table's reservation asks its guests
    auto *kisi = d->findChild<QLineEdit *>(QStringLiteral("rezerveKisi"));
    QVERIFY(kisi);
    const bool masa = tur == QStringLiteral("🍽 Masa");
    QTRY_VERIFY_WITH_TIMEOUT(kutu->isVisibleTo(d) == rezerve && kisi->isVisibleTo(d) == (masa && rezerve),
                             kBekle);
    pencereyeBak(d, nerede);
    if (rezerve && !masa) {
      // the reservation's day and time, from its button in the box
      QPushButton *saat = nullptr;
      for (auto *b : kutu->findChildren<QPushButton *>())
        if (!saat && b->isVisibleTo(d) && b->text().startsWith(QStringLiteral("📅"))) saat = b;
      QVERIFY(bas(saat));
      QDialog *z = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
              if (auto *u = qobject_cast<QDialog *>(w);
                  u && u->isVisible() && u->windowTitle() == QStringLiteral("Rezerve saati"))
                return (z = u) != nullptr;
            return false;
          }(),
          kBekle);
      pencereyeBak(z, nerede + QStringLiteral("/rezerve saati"));
      QVERIFY(kapat(z));
    }
    d->reject();
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("siparisPenceresi")), kBekle);
    bulgulariBildir(nerede);
  }

  // The dialogs and the panels that pages open with the demo's data, each
  // reached as a person reaches it with the demo account that has it, in
  // the first and the last theme: the restaurant's pages in one part, its
  // settings and the other accounts in another (tests/ekranlar/CMakeLists.txt).
  // A row with a page: its buttons `acan` (names, kinds or texts, " > "
  // between them; "ad=metin" types into the field of that name) pressed in
  // turn, the last one opens the dialog of that name.
  void herPencereCizilir_data() { pencereSatirlari(PencereParcasi::havuzVeFirmalar); }
  void herPencereCizilir() { pencereyeBakilir(); }
  void kuryeVeHavuzPencereleriCizilir_data() { pencereSatirlari(PencereParcasi::kuryeVeHavuzlar); }
  void kuryeVeHavuzPencereleriCizilir() { pencereyeBakilir(); }
  void kasaVePanelPencereleriCizilir_data() { pencereSatirlari(PencereParcasi::kasaVePanel); }
  void kasaVePanelPencereleriCizilir() { pencereyeBakilir(); }
  void ayarVeHesapPencereleriCizilir_data() { pencereSatirlari(PencereParcasi::ayarVeHesaplar); }
  void ayarVeHesapPencereleriCizilir() { pencereyeBakilir(); }
  // The rest of the program's dialogs: the pickers, confirmations and
  // windows that a page opens on the way of its work; the registers' own in
  // a part of their own, the restaurant's closing (its Z report) last.
  void kalanPencerelerCizilir_data() { kalanSatirlar(false); }
  void kalanPencerelerCizilir() { pencereyeBakilir(); }
  void kasaPencereleriCizilir_data() { kalanSatirlar(true); }
  void kasaPencereleriCizilir() { pencereyeBakilir(); }
  void ekPencerelerCizilir_data() { ekSatirlar(); }
  void ekPencerelerCizilir() { pencereyeBakilir(); }

 private:
  // The restaurant register's and the market register's in one part, the
  // rest in another.
  void kalanSatirlar(bool kasa) {
    pencereSutunlari();
    const auto satir = [](const char *ad, const char *hesap, Sayfa s, const char *acan, const char *diyalog) {
      QTest::newRow(ad) << QString::fromLatin1(hesap) << QStringLiteral("dugme") << int(s)
                        << QString::fromUtf8(acan) << QString::fromUtf8(diyalog);
    };
    if (kasa) {
      // the order window of the table order 9002: its "Sil" asks the reason
      QTest::newRow("siparişler: iptal sebebi")
          << QStringLiteral("demo") << QStringLiteral("siparisIptali") << int(Sayfa::siparisler)
          << QStringLiteral("sil") << QStringLiteral("sebepSor");
      satir("siparişler: ret sebebi", "demo", Sayfa::siparisler, "sekme_acik > reddet", "sebepSor");
      // the order window itself, as the board's row opens it
      QTest::newRow("siparişler: sipariş penceresi")
          << QStringLiteral("demo") << QStringLiteral("siparisIptali") << int(Sayfa::siparisler) << QString()
          << QStringLiteral("siparisEkrani");
      // a counter sale the backend refused after it waited in the queue
      QTest::newRow("kasa: gönderilemeyen işlemler")
          << QStringLiteral("demo") << QStringLiteral("reddedilenSatis") << int(Sayfa::siparisler)
          << QStringLiteral("hataliCip") << QStringLiteral("gonderilemeyenler");
      // the register closed with its cashier's PIN asked: opening its page
      // asks for the shift
      QTest::newRow("kasa: kasayı aç, kasiyer PIN'i")
          << QStringLiteral("demo") << QStringLiteral("kasaAcilisi") << int(Sayfa::siparisler) << QString()
          << QStringLiteral("kasaAcPenceresi");
      satir("kasa: hızlı satış", "demo", Sayfa::siparisler, "sekme_acik > kasaNumDugmesi", "kasaNum");
      satir("kasa: hızlı satışın POS onayı", "demo", Sayfa::siparisler,
            "sekme_acik > kasaNumDugmesi > tus:5 > tus:0 > sekil:Kredi Kartı > odemeAl", "posOnayi");
      QTest::newRow("kasa: Z raporu")
          << QStringLiteral("demo") << QStringLiteral("zRaporu") << int(Sayfa::siparisler)
          << QStringLiteral("kasayiKapat > sayilanNakit=500 > kapatZ") << QStringLiteral("zRaporu");
      satir("market kasası: POS onayı", "market", Sayfa::ozet,
            "buyut > pad_8 > pad_6 > pad_9 > pad_0 > pad_5 > pad_0 > pad_4 > pad_0 > pad_1 > pad_2 > pad_3 > "
            "pad_4 > pad_5 > pad_Barkod > odeme_POS / fiş",
            "posOnayi");
      return;
    }
    // the market's first, from a fresh sign-in
    satir("market stoku: depo terminalleri", "market", Sayfa::stok, "📦 Depo terminali", "depoTerminalleri");
    // the restaurant
    satir("çalışanlar: kasa PIN'i", "demo", Sayfa::calisanlar, "Ayşe Kaya › > kasaPinDugmesi", "kasaPin");
    QTest::newRow("mesai planı: bir saatin kişileri")
        << QStringLiteral("demo") << QStringLiteral("mesaiHucresi") << -1 << QString() << QString();
    satir("ayarlar: kuponun başlangıç günü", "demo", Sayfa::ayarlar, "sekme:kasa > yeniKupon > baslangic",
          "tarihSecici");
    satir("ayarlar: kuponun başlangıç saati", "demo", Sayfa::ayarlar,
          "sekme:kasa > yeniKupon > baslangic > OK", "saatSecici");
    satir("ayarlar: iş türü sihirbazı", "demo", Sayfa::ayarlar, "sekme:isletme > turDegistir",
          "isProfiliSihirbazi");
    satir("ilan: paylaş", "demo", Sayfa::ilan, "paylas", "ilanPaylas");
    satir("ilan: özgeçmiş", "demo", Sayfa::ilan, "basvurular > ozgecmis", "ozgecmis");
    satir("hareketler: başlangıç günü", "demo", Sayfa::hareketler, "basGunu", "tarihSecici");
    satir("hareketler: bitiş günü", "demo", Sayfa::hareketler, "bitGunu", "tarihSecici");
    satir("asistan: günlüğün günü", "demo", Sayfa::asistan, "gunlukBasligi > gunDugmesi", "gunSecici");
    satir("muhasebe: gider silme sorusu", "demo", Sayfa::muhasebe, "sekme_gider > sil", "onayIste");
    // the kitchen: a small card opens the order's full card, whose "✕" asks
    // what is missing
    satir("mutfak: eksik ürün", "demo", Sayfa::siparisler, "sekme_mutfak > d9002 > eksik1", "EksikPenceresi");
    // the full card itself (Masa S1, with its open warning blinking), and
    // its warning strip pressed: the order's warnings
    satir("mutfak: siparişin kartı", "demo", Sayfa::siparisler, "sekme_mutfak > d9002",
          "mutfakKartPenceresi");
    satir("mutfak: siparişin uyarıları", "demo", Sayfa::siparisler, "sekme_mutfak > d9002 > uyariSeridi",
          "mutfakUyariPenceresi");
    QTest::newRow("mesai planı: aracıdan kurye talebi")
        << QStringLiteral("demo") << QStringLiteral("kuryeAcigi") << int(Sayfa::mesaiPlani)
        << QStringLiteral("tur_kurye > oneriDugmesi > talepEt") << QStringLiteral("talepPenceresi");
    // the side courier's page: its firm's overtime hours and its location
    // history's day
    QTest::newRow("kurye ayrıntısı: ek mesainin saati")
        << QStringLiteral("demo") << QStringLiteral("yanKurye") << int(Sayfa::kuryeler)
        << QStringLiteral("basSec") << QStringLiteral("saatSecici");
    // the programme sent while another firm's shift takes those hours: the
    // editor's warning
    QTest::newRow("kurye ayrıntısı: mesailer çakışıyor")
        << QStringLiteral("demo") << QStringLiteral("programCakismasi") << int(Sayfa::kuryeler)
        << QStringLiteral("mesaiBasligi > gonder") << QStringLiteral("uyari");
    QTest::newRow("kurye ayrıntısı: konum geçmişinin günü")
        << QStringLiteral("demo") << QStringLiteral("yanKurye") << int(Sayfa::kuryeler)
        << QStringLiteral("Konum geçmişi  ▾ > gunDugmesi") << QStringLiteral("gunSecici");
  }

  // The columns of a dialog row: the account, how the dialog is reached,
  // the page, the control that opens it and the dialog's name.
  static void pencereSutunlari() {
    QTest::addColumn<QString>("hesap");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("acan");
    QTest::addColumn<QString>("diyalog");
  }

  // The dialogs that the parts above do not reach: the assistant's, the
  // couriers' requests, the tables plan's, a package's map, the history's
  // spellings, the kitchen's full screen and the ones before the panel (each
  // from a sign-in of its own).
  void ekSatirlar() {
    pencereSutunlari();
    const QString demo = QStringLiteral("demo");
    const auto satir = [&demo](const char *ad, Sayfa s, const char *acan, const char *diyalog) {
      QTest::newRow(ad) << demo << QStringLiteral("dugme") << int(s) << QString::fromUtf8(acan)
                        << QString::fromUtf8(diyalog);
    };
    // full control locks the screen; a press on the lock shows what the
    // assistant did meanwhile
    QTest::newRow("asistan: siz yokken özeti")
        << demo << QStringLiteral("yzOzeti") << -1 << QString() << QString();
    satir("whatsapp: müşteriyle konuşma", Sayfa::whatsapp, "wa_905321112233", "YzWaKonusma");
    satir("ilan: il seçimi", Sayfa::ilan, "yeniIlan > secim", "aramaliListe");
    // a courier's request to join: its profile, and blocking the courier
    satir("kuryeler: katılım isteği", Sayfa::kuryeler, "talepSatiri", "basvuruProfili");
    satir("kuryeler: katılım isteğini engelle", Sayfa::kuryeler, "talepSatiri > engelle", "kuryeEngelle");
    // the tables plan: a table pressed opens its panel; in the plan's
    // editor a table's settings and a plan object's
    QTest::newRow("masalar: masanın paneli") << demo << QStringLiteral("masaPlani") << -1
                                             << QStringLiteral("masa") << QStringLiteral("masaDiyalogu");
    QTest::newRow("masalar: masanın ayarları")
        << demo << QStringLiteral("masaPlani") << -1 << QStringLiteral("duzen > masa > ayarlar")
        << QStringLiteral("masaDiyalogu");
    QTest::newRow("masalar: nesnenin ayarları")
        << demo << QStringLiteral("masaPlani") << -1 << QStringLiteral("duzen > nesne")
        << QStringLiteral("nesneDiyalogu");
    // and the name it asks for an area
    QTest::newRow("masalar: alanın adı") << demo << QStringLiteral("masaPlani") << -1
                                         << QStringLiteral("duzen > alanAdi") << QStringLiteral("yaziSor");
    // the delivery board: a package's address opens its map
    satir("dağıtım: paketin haritası", Sayfa::dagitim, "adresBaglantisi", "PaketHaritasi");
    // the couriers' map: a courier's trip package pressed
    QTest::newRow("kuryeler: haritada paketin ayrıntısı")
        << demo << QStringLiteral("haritaPaketi") << int(Sayfa::kuryeler) << QString()
        << QStringLiteral("paketAyrintisi");
    // the history's filters: the platform's spellings, from its chip in the
    // edit mode
    satir("geçmiş: platformun yazımları", Sayfa::gecmis, "filtreBasligi > modDuzenle > Yemeksepeti ▾",
          "cokluSecimDuzenle");
    // the kitchen's full screen over the window
    QTest::newRow("mutfak: tam ekran")
        << demo << QStringLiteral("mutfakTamEkran") << -1 << QString() << QString();
    // a courier's shift started from the business while the backend asks
    // for its end or for a programme first
    QTest::newRow("kurye ayrıntısı: mesainin bitişi")
        << demo << QStringLiteral("mesaiHatasi") << int(Sayfa::kuryeler)
        << QStringLiteral("baslatDugmesi > evet") << QStringLiteral("surePenceresi");
    QTest::newRow("kurye ayrıntısı: mesai programı yok")
        << demo << QStringLiteral("mesaiHatasi") << int(Sayfa::kuryeler)
        << QStringLiteral("baslatDugmesi > evet") << QStringLiteral("programYok");
    // before the panel: the terms to accept at sign-in, and the request of a
    // device that is not the account's main one
    QTest::newRow("giriş: kullanım koşulları")
        << demo << QStringLiteral("girisKapisi") << -1 << QString() << QStringLiteral("KosulDiyalogu");
    QTest::newRow("giriş: ana cihaza ulaşamıyorum")
        << demo << QStringLiteral("girisKapisi") << -1 << QStringLiteral("ulasamiyorum")
        << QStringLiteral("talepDiyalogu");
  }

  // The dialog rows come in four parts, each a test of its own (a part
  // takes minutes on a loaded machine): the pool, the firms and the tables;
  // the couriers and the shared pools; the register, the panel and the
  // other pages; the settings and the other accounts.
  enum class PencereParcasi { havuzVeFirmalar, kuryeVeHavuzlar, kasaVePanel, ayarVeHesaplar };
  void pencereSatirlari(PencereParcasi parca) {
    pencereSutunlari();
    const QString demo = QStringLiteral("demo");
    const auto satir = [](const char *ad, const QString &hesap, Sayfa s, const char *acan,
                          const char *diyalog) {
      QTest::newRow(ad) << hesap << QStringLiteral("dugme") << int(s) << QString::fromUtf8(acan)
                        << QString::fromUtf8(diyalog);
    };
    if (parca == PencereParcasi::havuzVeFirmalar) {
      QTest::newRow("ilan başvurusu: gün seçici")
          << demo << QStringLiteral("ilanGunu") << -1 << QString() << QString();
      QTest::newRow("ilan başvurusu: saat seçici")
          << demo << QStringLiteral("ilanSaati") << -1 << QString() << QString();
      QTest::newRow("havuz: kurye atama")
          << demo << QStringLiteral("kuryeAtama") << -1 << QString() << QString();
      QTest::newRow("firmalar: bağlı firmanın paneli")
          << demo << QStringLiteral("firmaPaneli") << -1 << QString() << QString();
      // its parts that a button opens in place: a working-hours request's
      // details, the form that sends couriers, the price proposal's editor,
      // the payment day's editor
      QTest::newRow("firmalar: bağlı firmanın paneli, açılanlar")
          << demo << QStringLiteral("firmaPaneli") << -1
          << QStringLiteral("istekAc > kuryeGonder > oneriDuzenle > odemeGunuAc") << QString();
      QTest::newRow("firmalar: satın alma siparişleri")
          << demo << QStringLiteral("satinAlma") << -1 << QString() << QString();
      // the pool's cards: a package without applicants offers its couriers,
      // its editor, and the question before it goes
      satir("havuz: kurye ata", demo, Sayfa::havuz, "kuryeAta", "kuryeAtamaDiyalogu");
      satir("havuz: paketi düzenle", demo, Sayfa::havuz, "duzenle", "paketDuzenle");
      satir("havuz: paket silme sorusu", demo, Sayfa::havuz, "sil", "onayIste");
      satir("masalar: kapanan hesaplar", demo, Sayfa::masalar, "bugun", "kapananHesaplar");
      satir("rezerve: paket silme sorusu", demo, Sayfa::rezerve, "sil", "onayIste");
      // a package without an order behind it: its editor offers the products to pick
      satir("rezerve: paketi düzenle", demo, Sayfa::rezerve, "duzenle", "paketDuzenle");
      satir("rezerve: çıkış günü", demo, Sayfa::rezerve, "zamanSec", "tarihSecici");
      // the staff page's task list opened: a task done with a photo shows it
      satir("çalışanlar: görevin fotoğrafı", demo, Sayfa::calisanlar, "gorevBasligi > foto", "fotograf");
      // the market register's scale: with the ports this machine has, with
      // none, and with two, between which it asks (`acan`: the ports, "-"
      // for none, empty for the machine's)
      const QString market = QStringLiteral("market"), terazi = QStringLiteral("terazi");
      QTest::newRow("market kasası: terazi, makinenin kapıları")
          << market << terazi << int(Sayfa::ozet) << QString() << QString();
      QTest::newRow("market kasası: terazi, kapı yok")
          << market << terazi << int(Sayfa::ozet) << QStringLiteral("-") << QString();
      QTest::newRow("market kasası: terazinin kapısı")
          << market << terazi << int(Sayfa::ozet) << QStringLiteral("/dev/ttyUSB0,/dev/ttyUSB1")
          << QStringLiteral("kapiSecimi");
      return;
    }
    if (parca == PencereParcasi::kuryeVeHavuzlar) {
      satir("kuryeler: mesaj", demo, Sayfa::kuryeler, "mesajDugmesi", "kuryeMesaji");
      satir("kuryeler: kurye profili", demo, Sayfa::kuryeler, "kuryeAdi", "kuryeProfiliPenceresi");
      satir("havuzlar: alanımı çizerek ara", demo, Sayfa::havuzlar, "alanimlaAra", "alanimlaAra");
      // the shared pools: founding one, and the settings of one it is in
      satir("havuzlar: yeni havuz", demo, Sayfa::havuzlar, "Yeni havuz kur", "ortakHavuz_kur");
      satir("havuzlar: havuzun ayarları", demo, Sayfa::havuzlar, "disli", "ortakHavuz_disli");
      // the pool: the courier firm of an applicant to the listed package
      satir("havuz: başvuranın kurye firması", demo, Sayfa::havuz, "talepler > araciKartiDugmesi",
            "araciKartiDiyalogu");
      // the pool asks once who picks a listing's courier
      QTest::newRow("havuz: ilanın seçim sorusu")
          << demo << QStringLiteral("ilanSorusu") << -1 << QString() << QString();
      // a courier's licence picture, from his profile
      QTest::newRow("kuryeler: kurye profilinin belgesi")
          << demo << QStringLiteral("kuryeBelgesi") << int(Sayfa::kuryeler)
          << QStringLiteral("kuryeAdi > gorselAc") << QStringLiteral("gorselPenceresi");
      // the courier firm: a courier's second shift at another firm, from
      // the programme of Cem Öztürk, who works for a first firm
      QTest::newRow("kurye firması: 2. mesai nerede")
          << QStringLiteral("kuryefirma") << QStringLiteral("cemOzturk") << int(Sayfa::kuryeler)
          << QStringLiteral("mesaiBasligi > ekMesai") << QStringLiteral("EkMesaiPenceresi");
      // and his first task changed and saved: the two confirmations
      QTest::newRow("kurye firması: görevin 1. onayı")
          << QStringLiteral("kuryefirma") << QStringLiteral("gorevDegisti") << int(Sayfa::kuryeler)
          << QStringLiteral("gorevKaydet") << QStringLiteral("gorevOnayi1");
      QTest::newRow("kurye firması: görevin 2. onayı")
          << QStringLiteral("kuryefirma") << QStringLiteral("gorevDegisti") << int(Sayfa::kuryeler)
          << QStringLiteral("gorevKaydet > Onayla") << QStringLiteral("gorevOnayi2");
      return;
    }
    if (parca == PencereParcasi::kasaVePanel) {
      // the restaurant
      satir("kasa: sesler", demo, Sayfa::siparisler, "KasaSesDugmesi", "sesPenceresi");
      satir("kasa: fiş yazıcısı", demo, Sayfa::siparisler, "yaziciDugmesi", "yaziciAyariPenceresi");
      satir("kasa: kasayı kapat", demo, Sayfa::siparisler, "kasayiKapat", "kasaKapatPenceresi");
      satir("kasa: alım", demo, Sayfa::siparisler, "sekme_acik > alim", "alimDiyalogu");
      satir("kasa: müşteriler", demo, Sayfa::siparisler, "sekme_acik > musteriler", "musteriListesi");
      satir("panel: bu bilgisayar", demo, Sayfa::ozet, "buBilgisayar", "buBilgisayarDiyalogu");
      // a product's editor, from its card
      QTest::newRow("ürünler: ürün düzenleme")
          << demo << QStringLiteral("urunDuzenle") << -1 << QString() << QString();
      // the history: a delivered package's return or exchange
      QTest::newRow("geçmiş: iade / değişim")
          << demo << QStringLiteral("iade") << -1 << QString() << QString();
      satir("asistan: yapay zekâ seçimi", demo, Sayfa::asistan, "saglayiciCipi", "YzSecimPenceresi");
      return;
    }
    satir("ayarlar: dijital ekranlar", demo, Sayfa::ayarlar, "sekme:guvenlik > DijitalEkranlarDugmesi",
          "dijitalEkranlarPenceresi");
    satir("ayarlar: el terminalleri", demo, Sayfa::ayarlar, "sekme:guvenlik > ElTerminalleriDugmesi",
          "elTerminalleri");
    satir("ayarlar: çalışma alanı", demo, Sayfa::ayarlar, "sekme:isletme > alanAc", "CalismaAlaniPenceresi");
    satir("ayarlar: işletmenin konumu", demo, Sayfa::ayarlar, "sekme:isletme > konumAc", "MerkezPenceresi");
    satir("ayarlar: şirket cihazının adı", demo, Sayfa::ayarlar, "sekme:guvenlik > adDegistir", "adDegistir");
    // the market
    const QString market = QStringLiteral("market");
    satir("market kasası: fiş yazıcısı", market, Sayfa::ozet, "yaziciTusu", "fisYaziciAyari");
    satir("market kasası: alım", market, Sayfa::ozet, "alimDugmesi", "alimDiyalogu");
    satir("market kasası: sesler", market, Sayfa::ozet, "KasaSesDugmesi", "sesPenceresi");
    // a cash sale, then its invoice (the register's keypad opened here
    // first: the registers' part opens it for its own sale)
    satir("market kasası: fatura kes", market, Sayfa::ozet,
          "buyut > pad_8 > pad_6 > pad_9 > pad_0 > pad_5 > pad_0 > pad_4 > pad_0 > pad_1 > pad_2 > pad_3 > "
          "pad_4 > pad_5 > pad_Barkod > odeme_Nakit > faturaKesDugmesi",
          "faturaDiyalogu");
    // the courier firm
    const QString kurye = QStringLiteral("kuryefirma");
    satir("kurye firması: başlarken", kurye, Sayfa::ozet, "BaslarkenDugmesi", "baslarkenListesi");
    satir("kurye firması: görev kuralları", kurye, Sayfa::kuryeler, "GorevKurallariDugmesi",
          "gorevKurallari");
    satir("kurye firması: bağlı firma için paket", kurye, Sayfa::havuz, "araciPaket", "araciPaketFormu");
    // the headquarters
    const QString merkez = QStringLiteral("merkez");
    const auto sekme = [&merkez](const char *ad, const char *acan, const char *diyalog) {
      QTest::newRow(ad) << merkez << QStringLiteral("dugme") << -1 << QString::fromUtf8(acan)
                        << QString::fromUtf8(diyalog);
    };
    sekme("merkez: özetin günü", "sekme:ozet > gun", "tarihSec");
    sekme("merkez: müdürü taşı", "sekme:ozet > tasi", "mudurTasi");
  }

  void pencereyeBakilir() {
    QFETCH(QString, hesap);
    QFETCH(QString, yol);
    QFETCH(int, sayfa);
    QFETCH(QString, acan);
    QFETCH(QString, diyalog);
    QVERIFY2(hesabaGec(hesap), qPrintable(hesap));
    QVERIFY(panelBul());
    tema::seciliTema().ayarla(tema::temalar().first());
    kok_->resize(1280, 720);
    bulgular_.clear();
    const int kBekle = cizim_denetimi::kBekle;
    // set by a row that opened its page and a window over it already
    bool sayfadaAcik = false;
    // Each row starts where a person starts: no courier's page chosen.
    kuryeler::seciliKurye().ayarla(std::nullopt);

    // The address look-ups a row points at the stand-in's own site, as the
    // demo program has them, given back when the row ends.
    QList<std::pair<const char *, QByteArray>> adresServisleri;
    const auto servisleriBirak = qScopeGuard([&adresServisleri] {
      for (const auto &[ad, onceki] : adresServisleri)
        if (onceki.isNull())
          qunsetenv(ad);
        else
          qputenv(ad, onceki);
    });

    if (yol == QLatin1String("zRaporu")) {
      // The register's closing answers with the shift's report; the demo
      // closes no register, so the stand-in answers this one with a day of it
      // (once: a row after it meets the demo's own answer).
      ortam.arka().cevapAyarla(Json::parse(R"({"tur": "rpc", "ad": "kasa_kapat", "adet": 1, "cevap": {
        "kasaNo": "1", "kasiyer": "Demo Kasiyer", "acilis": 1766210400000, "kapanis": 1766250000000,
        "acilisNakit": 500, "beklenenNakit": 1740.5, "sayilanNakit": 1735, "fark": -5.5,
        "ozet": {"toplam": 4820.5, "adet": 37, "odemeler": {"Nakit": 1240.5, "Kredi Kartı": 3580}}}})"));
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("yanKurye")) {
      // The side courier's own page, as the couriers page opens it.
      QVERIFY(sayfaAc(Sayfa::kuryeler));
      sayfalar::kuryeyeGit(QStringLiteral("yan"), QStringLiteral("905449990011"));
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("cemOzturk") || yol == QLatin1String("gorevDegisti")) {
      // Kuryeler → "Tam liste" → Cem Öztürk's card: his own page.
      QVERIFY(sayfaAc(Sayfa::kuryeler));
      sayfalar::kuryeyeGit(QStringLiteral("ana"), QStringLiteral("905551230012"));
      if (yol == QLatin1String("gorevDegisti")) {
        // his first task's list: another task chosen, as a person picks it
        QComboBox *liste = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (liste = qobject_cast<QComboBox *>(acanDugme(kok_.get(), QStringLiteral("yuvaListesi")))) &&
                bekleYanitlar(kBekle),
            kBekle);
        liste = qobject_cast<QComboBox *>(acanDugme(kok_.get(), QStringLiteral("yuvaListesi")));
        QVERIFY(liste);
        const auto *model = qobject_cast<const QStandardItemModel *>(liste->model());
        int baska = -1;
        for (int i = 0; i < liste->count() && baska < 0; ++i)
          if (i != liste->currentIndex() && !liste->itemData(i).toString().isEmpty() &&
              (!model || (model->item(i)->flags() & Qt::ItemIsEnabled)))
            baska = i;
        QVERIFY2(baska >= 0, "görev listesinde başka görev yok");
        liste->setCurrentIndex(baska);
        Q_EMIT liste->activated(baska);
      }
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("mesaiHatasi")) {
      // Burak Çelik, off shift, on his own page: "Mesaiyi başlat" and its
      // question answered, the backend asks first for the shift's end, or
      // for a working programme (once: a row after it meets the demo's own
      // answer).
      const std::string hata = diyalog == QLatin1String("surePenceresi")
                                   ? "MESAI_SURE_GEREKLI:{}"
                                   : "MESAI_PROGRAM_YOK: Kuryenin bugün için mesai programı yok.";
      ortam.arka().cevapAyarla(
          Json{{"tur", "rpc"}, {"ad", "mesai_baslat"}, {"adet", 1}, {"hata", {{"message", hata}}}});
      QVERIFY(sayfaAc(Sayfa::kuryeler));
      sayfalar::kuryeyeGit(QStringLiteral("ana"), QStringLiteral("905321110003"));
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("kasaAcilisi")) {
      // The register is closed and asks its cashier's PIN (for the read of
      // the page opened next, once: a row after it meets the demo's open
      // register); the page is left first, so that it reads anew.
      QVERIFY(sayfaAc(Sayfa::ozet));
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "kasa_durumum"},
                                    {"adet", 1},
                                    {"cevap", {{"kasaNo", "1"}, {"pinli", true}, {"oturum", nullptr}}}});
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("programCakismasi")) {
      // Burak Çelik's programme sent, the backend refuses it for a shift of
      // another firm at those hours (once).
      ortam.arka().cevapAyarla(
          Json{{"tur", "rpc"},
               {"ad", "web_yaz"},
               {"adet", 1},
               {"hata",
                {{"message", "MESAI_CAKISMASI: Salı 18:00–23:00 Moda Burger'deki mesaisiyle çakışıyor."}}}});
      QVERIFY(sayfaAc(Sayfa::kuryeler));
      sayfalar::kuryeyeGit(QStringLiteral("ana"), QStringLiteral("905321110003"));
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("kuryeAcigi")) {
      // A week busier than the restaurant's couriers: the planner suggests
      // the missing hours, each with a request to the linked courier agency.
      // The courier planner reads its load from the packages of the last
      // weeks and its need per courier from the staff load's courier
      // settings; both are laid here, for one read each, so that the demo's
      // kept deliveries (fewer early in the day) do not decide the row. The
      // reads an earlier row kept are dropped first.
      Json yuk = Json::object();
      for (int gun = 1; gun <= 7; ++gun)
        for (int saat = 11; saat <= 22; ++saat) yuk[std::to_string(gun)][std::to_string(saat)] = 30;
      MesaiPlaniVerisi::_temizle();
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "paket_yogunlugu"},
                                    {"arguman", {{"f", "DEMO01"}}},
                                    {"adet", 1},
                                    {"cevap", yuk}});
      ortam.arka().cevapAyarla(
          Json{{"tur", "rpc"},
               {"ad", "calisan_yogunlugu"},
               {"arguman", {{"f", "DEMO01"}}},
               {"adet", 1},
               {"cevap",
                {{"gruplar", {{"kurye", {{"ad", "paket"}, {"birim", "paket/saat"}, {"yuk", "kurye"}}}}},
                 {"ayarlar", {{"kurye", {{"kapasite", 3}, {"enAz", 1}, {"carpanlar", Json::array()}}}}},
                 {"kurye", yuk}}}});
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("reddedilenSatis")) {
      // A counter sale made while the backend is out of reach waits in the
      // queue; the backend refuses it on the replay, and the register's chip
      // offers it among the refused.
      QVERIFY(sayfaAc(Sayfa::siparisler));
      ortam.arka().aksaklik(Json{{"durum", 502},
                                 {"govde", "<html>Bad Gateway</html>"},
                                 {"adet", 1},
                                 {"icerir", "kasa_satisi_tekil"}});
      const Json satis = {{"f", "DEMO01"}, {"kalemler", Json::array()}, {"toplam", 50}, {"odeme", "Nakit"}};
      const cevrimdisi_kuyruk::KuyrukSonucu sonuc =
          bekle(cevrimdisi_kuyruk::kasaSatisi(satis, QStringLiteral("Hızlı satış 50,00 ₺"), Json(50)));
      QVERIFY2(sonuc.kuyrukta, "satış sıraya girmedi");
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "kasa_satisi_tekil"},
                                    {"adet", 1},
                                    {"hata", {{"message", "KASA: Kasa kapalı."}}}});
      bekle(cevrimdisi_kuyruk::kuyruguGonder());
      QTRY_VERIFY_WITH_TIMEOUT(!cevrimdisi_kuyruk::kuyrukDurumu().deger().hatali.isEmpty(), kBekle);
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("siparisIptali")) {
      // Siparişler → "Kasa" → the row of order 9002 opens its window. The
      // board's rows share one name, and its first is a waiting order,
      // whose row opens nothing (it is answered on its card): the row is
      // the order's by its number.
      QVERIFY(sayfaAc(Sayfa::siparisler));
      // the register's tabs and its board, in the window as a person sees them
      QWidget *s = kok_.get();
      QTRY_VERIFY_WITH_TIMEOUT(acanDugme(s, QStringLiteral("sekme_acik")), kBekle);
      QVERIFY(tikla(acanDugme(s, QStringLiteral("sekme_acik"))));
      const auto satir9002 = [s]() -> QWidget * {
        for (QWidget *w : s->findChildren<QWidget *>(QStringLiteral("siparisSatiri")))
          if (w->isVisibleTo(s->window()) && w->property("siparis").toLongLong() == 9002) return w;
        return nullptr;
      };
      QTRY_VERIFY_WITH_TIMEOUT(satir9002() && bekleYanitlar(kBekle), kBekle);
      QVERIFY(tikla(satir9002()));
      QTRY_VERIFY_WITH_TIMEOUT(cizim_denetimi::acikDiyalog(QStringLiteral("siparisEkrani")), kBekle);
      QVERIFY(bekleYanitlar(kBekle));
      // its steps go on in the window over the page as it is, without
      // choosing the page again (the window did not outlive that)
      sayfadaAcik = true;
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("kuryeBelgesi")) {
      // The demo's couriers have sent no pictures of their papers: the
      // profile read names a licence picture (for the reads of this row),
      // and the picture is a small one.
      Json profil = {{"adSoyad", "Mehmet Yılmaz"},
                     {"telefon", "0532 111 00 01"},
                     {"tel", "905321110001"},
                     {"adres", "Caferağa Mah. Moda Cad. 12/3, Kadıköy"},
                     {"arac", {{"tur", "motor"}, {"plaka", "34 MY 101"}}},
                     {"gorseller", {"ehliyet"}}};
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "profil_ozetli"},
                                    {"arguman", {{"tur", "kurye_profili"}}},
                                    {"adet", 4},
                                    {"cevap", {{"veri", profil}, {"ozet", "belgeli"}}}});
      ortam.arka().cevapAyarla(Json{
          {"tur", "rpc"},
          {"ad", "kurye_gorseli"},
          {"arguman", {{"ad", "ehliyet"}}},
          {"adet", 1},
          {"cevap",
           "iVBORw0KGgoAAAANSUhEUgAAADAAAAAgCAIAAADbtmxLAAAAUUlEQVR4nGM4cecSVnTn9UOsiNbqGUYdNOqgUQeNOAcNlMW41"
           "I86aOg5SC7KZlChUQeNOmjUQSPPQYOuch110JBz0KCrXEcdNOqgUQeNNAcBAAhDkjVkoruZAAAAAElFTkSuQmCC"}});
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("haritaPaketi")) {
      // The couriers' map: Mehmet Yılmaz's label pressed draws his trip, and
      // the label of his package on the road opens its details, as a person
      // taps them (the labels are drawn on the map, no widgets of their own).
      for (const auto &[ad, yolu] : {std::pair{"VELNORA_NOMINATIM_ADRESI", "/nominatim"},
                                     std::pair{"VELNORA_PHOTON_ADRESI", "/photon"}}) {
        adresServisleri.push_back({ad, qgetenv(ad)});
        qputenv(ad, (ortam.arka().web() + QLatin1String(yolu)).toUtf8());
      }
      QVERIFY(sayfaAc(static_cast<Sayfa>(sayfa)));
      sayfadaAcik = true;
      const auto etiket = [this](const QString &onek) -> std::function<void()> {
        for (auto *h : kok_->findChildren<FirmaHaritasi *>())
          if (h->isVisible())
            for (const auto &k : h->haritaOgesi()->karoHaritasi()->katmanlar())
              if (auto e = std::dynamic_pointer_cast<harita::detail::EtiketKatmani>(k))
                for (const auto &t : e->etiketler())
                  if (t.anahtar.startsWith(onek) && t.tikla) return t.tikla;
        return {};
      };
      // the page opens with its map folded: "🗺 Kurye ve harita" unfolds it
      QTRY_VERIFY_WITH_TIMEOUT(
          acanDugme(kok_.get(), QStringLiteral("haritaSekmesi")) && bekleYanitlar(kBekle), kBekle);
      if (!kok_->findChild<FirmaHaritasi *>() || !kok_->findChild<FirmaHaritasi *>()->isVisible())
        QVERIFY(tikla(acanDugme(kok_.get(), QStringLiteral("haritaSekmesi"))));
      QTRY_VERIFY_WITH_TIMEOUT(etiket(QStringLiteral("k-905321110001")) && bekleYanitlar(kBekle), kBekle);
      etiket(QStringLiteral("k-905321110001"))();
      // his package on the road ("y-"), else one he delivered today ("t-")
      const auto paket = [&etiket] {
        const auto yolda = etiket(QStringLiteral("y-"));
        return yolda ? yolda : etiket(QStringLiteral("t-"));
      };
      QTRY_VERIFY_WITH_TIMEOUT(paket() && bekleYanitlar(kBekle), kBekle);
      paket()();
      yol = QStringLiteral("dugme");
    }
    if (yol == QLatin1String("dugme")) {
      // A headquarters has tabs instead of pages: its row starts at a tab.
      if (sayfa >= 0 && !sayfadaAcik)
        QVERIFY2(
            sayfaAc(static_cast<Sayfa>(sayfa)),
            qPrintable(QStringLiteral("sayfa açılmadı, gövde: ") +
                       (panelBul() && panelBul()->sayfaGovdesi() ? panelBul()->sayfaGovdesi()->objectName()
                                                                 : QString())));
      const QStringList adimlar = acan.split(QStringLiteral(" > "), Qt::SkipEmptyParts);
      for (const QString &adim : adimlar) {
        // in the dialog an earlier step opened, on the page, or elsewhere in
        // the window (the panel's own row)
        const auto bul = [&] {
          QWidget *b = nullptr;
          for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && !b) b = acanDugme(d, adim);
          if (!b) b = acanDugme(panelBul() ? panelBul()->sayfaGovdesi() : nullptr, adim);
          return b ? b : acanDugme(kok_.get(), adim);
        };
        // "ad=metin": typed into the field of that name, as a person types
        if (const qsizetype esit = adim.indexOf(u'='); esit > 0) {
          const QString ad = adim.left(esit);
          const auto alan = [&]() -> QLineEdit * {
            for (QWidget *w : QApplication::topLevelWidgets())
              for (auto *e : w->findChildren<QLineEdit *>(ad))
                if (e->isVisible() && e->isEnabled()) return e;
            return nullptr;
          };
          QTRY_VERIFY2_WITH_TIMEOUT(alan(), qPrintable(adim), kBekle);
          QTest::keyClicks(alan(), adim.mid(esit + 1));
          continue;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(bul(), qPrintable(adim), kBekle);
        QVERIFY(bekleYanitlar(kBekle));
        // the answers may have drawn it anew: the one shown now
        QTRY_VERIFY2_WITH_TIMEOUT(bul(), qPrintable(adim), kBekle);
        QVERIFY2(tikla(bul()), qPrintable(adim));
      }
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(diyalog)), kBekle);
      const QString nerede = hesap + u'/' +
                             (sayfa >= 0 ? sayfaAdi(static_cast<Sayfa>(sayfa)) : acan.section(u' ', 0, 0)) +
                             u'/' + diyalog;
      pencereyeBak(d, nerede + u' ' + tema::seciliTema().deger().ad);
      // a theme change restyles the open dialog too
      tema::seciliTema().ayarla(tema::temalar().last());
      pencereyeBak(d, nerede + u' ' + tema::seciliTema().deger().ad);
      tema::seciliTema().ayarla(tema::temalar().first());
      QVERIFY(kapat(d));
      // the dialogs it was opened from close too
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *u = qobject_cast<QDialog *>(w); u && u->isVisible()) QVERIFY(kapat(u));
      // what the row set up goes with it: the refused entries, the chosen
      // courier, the planner's load kept from the laid week
      for (const Json &k : cevrimdisi_kuyruk::kuyrukDurumu().deger().hatali)
        bekle(cevrimdisi_kuyruk::hataliKaydiSil(json::metin(json::uye(k, "id"))));
      kuryeler::seciliKurye().ayarla(std::nullopt);
      MesaiPlaniVerisi::_temizle();
    } else if (yol == QLatin1String("terazi")) {
      // The market register's "⚖ Terazi" with the ports this machine has,
      // with none (the register says so), or with the ports `acan` names:
      // the choice between them.
      const auto geri = qScopeGuard([] { kasa_ekrani::kapiListesi() = &terazi_seri::seriKapilar; });
      if (!acan.isEmpty()) {
        const QStringList adlar = acan == u'-' ? QStringList() : acan.split(u',');
        kasa_ekrani::kapiListesi() = [adlar] { return adlar; };
      }
      const QStringList kapilar = kasa_ekrani::kapiListesi()();
      if (kapilar.size() == 1) QSKIP("bu makinenin tek seri kapısı var: terazi sormadan ona bağlanır");
      QVERIFY(sayfaAc(Sayfa::ozet));
      // the register opens with its keypad folded: "Num" opens it, with the scale's key over it
      QTRY_VERIFY_WITH_TIMEOUT(acanDugme(kok_.get(), QStringLiteral("buyut")) && bekleYanitlar(kBekle),
                               kBekle);
      if (!acanDugme(kok_.get(), QStringLiteral("terazi")))
        QVERIFY(tikla(acanDugme(kok_.get(), QStringLiteral("buyut"))));
      QTRY_VERIFY_WITH_TIMEOUT(acanDugme(kok_.get(), QStringLiteral("terazi")), kBekle);
      QVERIFY(tikla(acanDugme(kok_.get(), QStringLiteral("terazi"))));
      const auto mesaj = [this](const QString &metin) -> QLabel * {
        for (auto *e : kok_->findChildren<QLabel *>(QStringLiteral("mesaj")))
          if (e->isVisible() && e->text() == metin) return e;
        return nullptr;
      };
      if (kapilar.isEmpty()) {
        // the register says why, in full, and its column with the keypad
        // open fits the window's height, the message under it included
        QTRY_VERIFY_WITH_TIMEOUT(
            mesaj(QStringLiteral("Terazi bulunamadı: teraziyi USB / seri kabloyla bağlayın.")), kBekle);
        QVERIFY(cizim_denetimi::duzenOturdu(kok_.get()));
        for (const QString &bulgu : cizim_denetimi::denetle(kok_.get()))
          bulgular_[bulgu] << QStringLiteral("market/terazi yok");
        // the payment keys and "Fatura kes" in view with the keypad open,
        // without a scroll
        for (const char *ad : {"odeme_Nakit", "odeme_Kart", "odeme_POS / fiş", "faturaKesDugmesi"}) {
          QWidget *tus = acanDugme(kok_.get(), QString::fromUtf8(ad));
          if (!tus)
            for (auto *w : kok_->findChildren<QWidget *>(QString::fromUtf8(ad)))
              if (w->isVisible()) tus = w;
          QVERIFY2(tus, ad);
          if (!cizim_denetimi::kaydirmadanGorunur(tus))
            bulgular_[QStringLiteral("%1 kaydırmadan görünmüyor").arg(cizim_denetimi::yer(tus))]
                << QStringLiteral("market/terazi yok");
        }
      } else {
        QDialog *d = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("kapiSecimi"))), kBekle);
        for (const QString &k : kapilar) QVERIFY2(dugme(d, QStringLiteral("kapi_") + k), qPrintable(k));
        pencereyeBak(d, QStringLiteral("market/kapiSecimi"));
        QVERIFY(kapat(d));
        QTRY_VERIFY_WITH_TIMEOUT(mesaj(QStringLiteral("Terazi seçilmedi.")), kBekle);
      }
    } else if (yol == QLatin1String("ilanGunu") || yol == QLatin1String("ilanSaati")) {
      // İlan → "Başvuruları gör" → "Kabul et" → the first shift's start.
      QWidget *s = sayfaAc(Sayfa::ilan);
      QVERIFY(s);
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("basvurular")), kBekle);
      // The page keeps the applications (and an editor) opened on an
      // earlier visit; the button would close them.
      if (!dugme(s, QStringLiteral("kabulEt")) && !dugme(s, QStringLiteral("basSec")))
        QVERIFY(tikla(dugme(s, QStringLiteral("basvurular"))));
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("kabulEt")) || dugme(s, QStringLiteral("basSec")),
                               kBekle);
      if (!dugme(s, QStringLiteral("basSec"))) QVERIFY(tikla(dugme(s, QStringLiteral("kabulEt"))));
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("basSec")), kBekle);
      QVERIFY(tikla(dugme(s, QStringLiteral("basSec"))));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("tarihSec"))), kBekle);
      if (yol == QLatin1String("ilanGunu")) {
        pencereyeBak(d, QStringLiteral("ilan/tarihSec"));
        QVERIFY(kapat(d));
        QVERIFY(tikla(dugme(s, QStringLiteral("editoruKapat"))));
      } else {
        auto *takvim = d->findChild<QCalendarWidget *>(QStringLiteral("takvim"));
        QVERIFY(takvim);
        const QDate gun = takvim->selectedDate();
        QVERIFY(bas(d->findChild<QPushButton *>(QStringLiteral("tamam"))));
        QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("saatSec"))), kBekle);
        pencereyeBak(d, QStringLiteral("ilan/saatSec"));
        // The time typed into the box is the one the row takes: a press on
        // the box reaches the box (not a button over it), "Tamam" keeps it.
        auto *saat = d->findChild<QTimeEdit *>(QStringLiteral("saat"));
        QVERIFY(saat);
        QVERIFY(bas(saat));
        QVERIFY2(d->isVisible(), "saat kutusuna basınca pencere kapandı");
        saat->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(saat, QStringLiteral("14"));
        saat->setSelectedSection(QDateTimeEdit::MinuteSection);
        QTest::keyClicks(saat, QStringLiteral("35"));
        QCOMPARE(saat->time(), QTime(14, 35));
        QVERIFY(bas(d->findChild<QPushButton *>(QStringLiteral("tamam"))));
        const QString beklenen = gun.toString(QStringLiteral("dd.MM")) + QStringLiteral(" 14:35");
        QTRY_COMPARE_WITH_TIMEOUT(
            dugme(s, QStringLiteral("basSec")) ? dugme(s, QStringLiteral("basSec"))->text() : QString(),
            beklenen, kBekle);
        QVERIFY(tikla(dugme(s, QStringLiteral("editoruKapat"))));
      }
    } else if (yol == QLatin1String("mesaiHucresi")) {
      // Mesai planı → a half hour of the grid with people in it.
      QWidget *s = sayfaAc(Sayfa::mesaiPlani);
      QVERIFY(s);
      // the grid of the group shown
      const auto tablo = [s]() -> mesai_plani::PlanTablosu * {
        for (auto *t : s->findChildren<mesai_plani::PlanTablosu *>())
          if (t->isVisible() && t->satirSayisi() > 0) return t;
        return nullptr;
      };
      mesai_plani::PlanTablosu *t = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((t = tablo()) && bekleYanitlar(kBekle), kBekle);
      // the grid's columns fill its width: a column past the last lies beyond it
      QRect hucre = t->hucreAlani(0, 0);
      bool dolu = false;
      for (int i = 0; i < t->satirSayisi() && !dolu; ++i)
        for (int c = 0; t->hucreAlani(i, c).right() < t->width() && !dolu; ++c)
          if (!t->mevcutListesi(i, c).isEmpty()) {
            hucre = t->hucreAlani(i, c);
            dolu = true;
          }
      QTest::mouseClick(t, Qt::LeftButton, {}, hucre.center());
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("hucrePenceresi"))), kBekle);
      pencereyeBak(d, QStringLiteral("mesaiPlani/hucrePenceresi"));
      QVERIFY(kapat(d));
    } else if (yol == QLatin1String("kuryeAtama")) {
      // Havuz → "Talepleri gör (2)" on the listed package: the courier
      // assignment with the listing's two applicants.
      QWidget *s = sayfaAc(Sayfa::havuz);
      QVERIFY(s);
      const auto kart = [s]() -> QWidget * {
        for (auto *k : s->findChildren<QWidget *>(QStringLiteral("kart--DemoIlan0001")))
          if (k->isVisibleTo(s)) return k;
        return nullptr;
      };
      QTRY_VERIFY_WITH_TIMEOUT(dugme(kart(), QStringLiteral("talepler")), kBekle);
      QVERIFY(tikla(dugme(kart(), QStringLiteral("talepler"))));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("kuryeAtamaDiyalogu"))),
                               kBekle);
      QVERIFY(d->findChild<QPushButton *>(QStringLiteral("basvuruSec")));
      pencereyeBak(d, QStringLiteral("havuz/kuryeAtama"));
      QVERIFY(kapat(d));
    } else if (yol == QLatin1String("firmaPaneli")) {
      // Firmalar → "Moda Burger", whose panel shares couriers both ways.
      QWidget *s = sayfaAc(Sayfa::firmalar);
      QVERIFY(s);
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("cip_MODA-BURGER")), kBekle);
      // a panel an earlier row opened stays open (the chip would close it)
      if (!s->findChild<QWidget *>(QStringLiteral("TeslimFirmaKuryeTalebi")))
        QVERIFY(tikla(dugme(s, QStringLiteral("cip_MODA-BURGER"))));
      QTRY_VERIFY_WITH_TIMEOUT(s->findChild<QWidget *>(QStringLiteral("TeslimFirmaKuryeTalebi")) &&
                                   s->findChild<QWidget *>(QStringLiteral("mesaiBasligi")) &&
                                   bekleYanitlar(kBekle),
                               kBekle);
      // Each hour range names its start and its end.
      for (QWidget *satir : s->findChildren<QWidget *>(QStringLiteral("aralikSatiri"))) {
        if (!satir->isVisibleTo(s)) continue;
        QStringList adlar;
        for (auto *k : satir->findChildren<QPushButton *>(QStringLiteral("seciciKutu")))
          adlar << k->accessibleName();
        QCOMPARE(adlar, (QStringList{QStringLiteral("Başlangıç"), QStringLiteral("Bitiş")}));
      }
      // A labelled field shows its field under its label, also after the
      // panel drew its sections again (the collection's amount and note).
      for (QWidget *alan : s->findChildren<QWidget *>(QStringLiteral("etiketliAlan"))) {
        if (!alan->isVisibleTo(s)) continue;
        for (auto *e : alan->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
          QVERIFY2(e->isVisibleTo(s), qPrintable(QStringLiteral("\"%1\" alanı görünmüyor: %2")
                                                     .arg(e->accessibleName(), cizim_denetimi::yer(e))));
      }
      // A section's title goes on to a second line only when its row has
      // no room for it on one.
      for (QLabel *b : s->findChildren<QLabel *>(QStringLiteral("baslikYazi"))) {
        if (!b->isVisibleTo(s) || !b->parentWidget()) continue;
        const QFontMetrics fm(b->font());
        if (fm.horizontalAdvance(b->text()) < b->parentWidget()->width() / 2)
          QVERIFY2(b->height() < 2 * fm.lineSpacing(),
                   qPrintable(QStringLiteral("\"%1\" %2 px genişlikte iki satıra bölünmüş: %3")
                                  .arg(b->text())
                                  .arg(b->width())
                                  .arg(cizim_denetimi::yer(b))));
      }
      // the row's buttons of the panel pressed in turn, each opening a part
      // of it in place
      if (!acan.isEmpty()) {
        for (const QString &adim : acan.split(QStringLiteral(" > "))) {
          QTRY_VERIFY2_WITH_TIMEOUT(dugme(s, adim), qPrintable(adim), kBekle);
          QVERIFY2(tikla(dugme(s, adim)), qPrintable(adim));
          QVERIFY(bekleYanitlar(kBekle));
        }
      }
      bak(QStringLiteral("firmalar/MODA-BURGER") + (acan.isEmpty() ? QString() : QStringLiteral(" açık")));
    } else if (yol == QLatin1String("ilanSorusu")) {
      // The business has listings and has not chosen who picks their
      // courier: the pool asks as it opens (once: a row after it meets the
      // demo's own answer). The question has no way out but its answer.
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                    {"ad", "paket_ilani_secim_modu"},
                                    {"adet", 1},
                                    {"cevap", {{"mod", nullptr}, {"ilanVar", true}}}});
      QVERIFY(sayfaAc(Sayfa::ozet));
      QVERIFY(sayfaAc(Sayfa::havuz));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("ilanSecimIlkSorgu"))),
                               kBekle);
      pencereyeBak(d, QStringLiteral("havuz/ilanSecimIlkSorgu"));
      QPointer<QDialog> k(d);
      d->done(QDialog::Accepted);
      QTRY_VERIFY_WITH_TIMEOUT(!k || !k->isVisible(), kBekle);
    } else if (yol == QLatin1String("iade")) {
      // Geçmiş → the first package delivered to an address, opened: its
      // "↩ İade / değişim" and "Evet, aç".
      QWidget *s = sayfaAc(Sayfa::gecmis);
      QVERIFY(s);
      const auto teslimler = [s] {
        QList<QWidget *> l;
        for (QWidget *k : s->findChildren<QWidget *>(QStringLiteral("satirKabi")))
          if (k->isVisibleTo(s) && k->property("durum").toString().endsWith(QStringLiteral(" Teslim")))
            l << k;
        return l;
      };
      QTRY_VERIFY_WITH_TIMEOUT(!teslimler().isEmpty() && bekleYanitlar(kBekle), kBekle);
      QPushButton *iade = nullptr;
      for (int i = 0; i < teslimler().size() && !iade; ++i) {
        const QString anahtar =
            teslimler().at(i)->findChild<QWidget *>(QStringLiteral("satir"))->property("anahtar").toString();
        const auto kap = [&]() -> QWidget * {
          for (QWidget *k : teslimler())
            if (auto *c = k->findChild<QWidget *>(QStringLiteral("satir"));
                c && c->property("anahtar").toString() == anahtar)
              return k;
          return nullptr;
        };
        QVERIFY(tikla(kap()->findChild<QWidget *>(QStringLiteral("satir"))));
        QTRY_VERIFY_WITH_TIMEOUT(
            kap() && kap()->findChild<QWidget *>(QStringLiteral("ayrinti")) && bekleYanitlar(kBekle), kBekle);
        iade = dugme(kap(), QStringLiteral("iadeDegisim"));
      }
      QVERIFY2(iade, "iadesi açılabilen teslim yok");
      QVERIFY(tikla(iade));
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("evetAc")), kBekle);
      QVERIFY(tikla(dugme(s, QStringLiteral("evetAc"))));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("iadeDiyalogu"))), kBekle);
      pencereyeBak(d, QStringLiteral("gecmis/iadeDiyalogu"));
      QPointer<QDialog> k(d);
      d->reject();
      QTRY_VERIFY_WITH_TIMEOUT(!k || !k->isVisible(), kBekle);
    } else if (yol == QLatin1String("urunDuzenle")) {
      // Ürünler → the pencil of "Klasik Burger", with its contents and extras.
      using urunler_sayfasi::detail::UrunListesi;
      QWidget *s = sayfaAc(Sayfa::urunler);
      QVERIFY(s);
      UrunListesi *liste = nullptr;
      QRect r;
      QTRY_VERIFY_WITH_TIMEOUT((liste = s->findChild<UrunListesi *>()) &&
                                   !(r = liste->bolge(121, UrunListesi::Bolge::duzenle)).isEmpty() &&
                                   bekleYanitlar(kBekle),
                               kBekle);
      QTest::mouseClick(liste, Qt::LeftButton, {}, r.center());
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("urunDuzenleme"))), kBekle);
      pencereyeBak(d, QStringLiteral("urunler/urunDuzenleme"));
      QVERIFY(kapat(d));
    } else if (yol == QLatin1String("satinAlma")) {
      // Firmalar → "Bölgedeki firmalar" → "Tedarikçiler": the purchase orders.
      QWidget *s = sayfaAc(Sayfa::firmalar);
      QVERIFY(s);
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("gorunum_bolge")), kBekle);
      QVERIFY(tikla(dugme(s, QStringLiteral("gorunum_bolge"))));
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("kapsam_tedarik")), kBekle);
      QVERIFY(tikla(dugme(s, QStringLiteral("kapsam_tedarik"))));
      QTRY_VERIFY_WITH_TIMEOUT(
          s->findChild<QWidget *>(QStringLiteral("siparisKarti")) && bekleYanitlar(kBekle), kBekle);
      bak(QStringLiteral("firmalar/satinAlma"));
    } else if (yol == QLatin1String("yzOzeti")) {
      // Asistan → "Tam kontrol": the screen locks; a press on the lock
      // (once its guard after drawing is over) opens the summary, which
      // only its own buttons close: "Kapat, ben devralıyorum" leaves the
      // assistant off again for the rows after, "Tamam" when it is off.
      QWidget *s = sayfaAc(Sayfa::asistan);
      QVERIFY(s);
      YzKilitEkrani::korumaMs() = 0;
      QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("seviye_tam")) && bekleYanitlar(kBekle), kBekle);
      QVERIFY(tikla(dugme(s, QStringLiteral("seviye_tam"))));
      YzKilitEkrani *kilit = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((kilit = kok_->findChild<YzKilitEkrani *>()) && kilit->isVisible(), kBekle);
      QVERIFY(tikla(kilit));
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(QStringLiteral("yzOzeti"))), kBekle);
      pencereyeBak(d, QStringLiteral("asistan/yzOzeti"));
      // its way out: "Tamam" once the mode is over
      QPointer<QDialog> k(d);
      QPushButton *cikis = dugme(d, QStringLiteral("devral"));
      if (!cikis) cikis = dugme(d, QStringLiteral("tamam"));
      QVERIFY(tikla(cikis));
      QTRY_VERIFY_WITH_TIMEOUT(!k || !k->isVisible(), kBekle);
    } else if (yol == QLatin1String("masaPlani")) {
      // Masalar → the plan of "Salon" (16 × 10 m): "S6" stands at 560 cm and
      // 650 cm, the bar at 1360 cm and 750 cm. `acan` is the way: "duzen"
      // opens the plan's editor, "masa" and "nesne" press those, any other
      // step the control of that name ("ayarlar": the editor's "⚙ Ad, alan,
      // sil" of the table chosen; "alanAdi": the area's "adını değiştir").
      QVERIFY(sayfaAc(Sayfa::ozet));
      auto *s = qobject_cast<MasalarSayfasi *>(sayfaAc(Sayfa::masalar));
      QVERIFY(s);
      QTRY_VERIFY_WITH_TIMEOUT(s->yuklendi() && s->gorunum()->isVisible() && bekleYanitlar(kBekle) &&
                                   cizim_denetimi::duzenOturdu(kok_.get()),
                               kBekle);
      const auto bas = [s](double x, double y) {
        const masalar::PlanGirdisi g = s->girdi();
        const QPoint p = QPointF(g.panX + g.s * x, g.panY + g.s * y).toPoint();
        QTest::mousePress(s->gorunum(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(s->gorunum(), Qt::LeftButton, {}, p);
      };
      bool duzen = false;
      for (const QString &adim : acan.split(QStringLiteral(" > "))) {
        if (adim == QLatin1String("duzen")) {
          QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("duzenle")), kBekle);
          QVERIFY(tikla(dugme(s, QStringLiteral("duzenle"))));
          QTRY_VERIFY_WITH_TIMEOUT(s->girdi().duzen && cizim_denetimi::duzenOturdu(kok_.get()), kBekle);
          duzen = true;
        } else if (adim == QLatin1String("masa")) {
          bas(560, 650);
        } else if (adim == QLatin1String("nesne")) {
          bas(1360, 750);
        } else {
          QTRY_VERIFY2_WITH_TIMEOUT(acanDugme(s, adim), qPrintable(adim), kBekle);
          QVERIFY(tikla(acanDugme(s, adim)));
        }
      }
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(diyalog)), kBekle);
      pencereyeBak(d, QStringLiteral("masalar/") + acan + u'/' + diyalog);
      QVERIFY(kapat(d));
      if (duzen) {
        QTRY_VERIFY_WITH_TIMEOUT(dugme(s, QStringLiteral("duzenle")), kBekle);
        QVERIFY(tikla(dugme(s, QStringLiteral("duzenle"))));
        QTRY_VERIFY_WITH_TIMEOUT(!s->girdi().duzen, kBekle);
      }
    } else if (yol == QLatin1String("mutfakTamEkran")) {
      // Siparişler → "Mutfak" → "⛶": the kitchen over the whole window, at
      // both sizes; its "⤡" closes it.
      QVERIFY(sayfaAc(Sayfa::siparisler));
      QTRY_VERIFY_WITH_TIMEOUT(acanDugme(kok_.get(), QStringLiteral("sekme_mutfak")), kBekle);
      QVERIFY(tikla(acanDugme(kok_.get(), QStringLiteral("sekme_mutfak"))));
      QTRY_VERIFY_WITH_TIMEOUT(acanDugme(kok_.get(), QStringLiteral("tamEkran")) && bekleYanitlar(kBekle),
                               kBekle);
      QVERIFY(tikla(acanDugme(kok_.get(), QStringLiteral("tamEkran"))));
      QPointer<QWidget> tam;
      QTRY_VERIFY_WITH_TIMEOUT((tam = kok_->findChild<QWidget *>(QStringLiteral("mutfakTamEkran"))) &&
                                   tam->isVisible() && acanDugme(tam, QStringLiteral("tamEkran")),
                               kBekle);
      bak(QStringLiteral("siparisler/mutfakTamEkran"));
      kok_->resize(1280, 720);
      QVERIFY(tikla(acanDugme(tam, QStringLiteral("tamEkran"))));
      QTRY_VERIFY_WITH_TIMEOUT(!tam, kBekle);
    } else if (yol == QLatin1String("girisKapisi")) {
      // A sign-in anew that the stand-in answers once otherwise: the terms
      // are to be accepted, or this device waits for the account's main
      // one, whose "Ana cihazıma ulaşamıyorum" (`acan`) opens the request.
      // The rows after sign in anew too.
      if (diyalog == QLatin1String("KosulDiyalogu"))
        ortam.arka().cevapAyarla(
            Json{{"tur", "rpc"}, {"ad", "kosul_durumum"}, {"adet", 1}, {"cevap", {{"gerekli", true}}}});
      else
        ortam.arka().cevapAyarla(
            Json{{"tur", "rpc"},
                 {"ad", "cihaz_giris"},
                 {"adet", 1},
                 {"cevap", {{"durum", "bekliyor"}, {"anaAd", "Kasa PC"}, {"kullanimlar", {"kasa"}}}}});
      const auto yeniOturum = qScopeGuard([this] {
        kok_.reset();
        ortam.cikis();
      });
      kok_.reset();
      ortam.cikis();
      kok_ = std::make_unique<YoneticiUygulamasi>();
      kok_->resize(1280, 720);
      kok_->show();
      QVERIFY(cizim_denetimi::demoyaGir(*kok_));
      if (!acan.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(kapi() && dugme(kapi(), acan), kBekle);
        QVERIFY(tikla(dugme(kapi(), acan)));
      }
      QDialog *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = cizim_denetimi::acikDiyalog(diyalog)), kBekle);
      pencereyeBak(d, QStringLiteral("giris/") + diyalog);
    } else {
      QFAIL(qPrintable(QStringLiteral("bilinmeyen yol: ") + yol));
    }
    bulgulariBildir(yol);
  }
};

QTEST_MAIN(TstCizim)
#include "tst_cizim.moc"
