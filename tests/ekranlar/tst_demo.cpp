// The demo as a newcomer sees it: signed in with the demo scenario through
// the real screens, every page of the menu and every settings tab opens
// without an error. A page fails when the stand-in answered any request of
// it with an error status, or when an error line, an error message or a
// dialog is on screen once its reads have settled. Then the main road of
// both demo businesses: a table order through the board, the kitchen and a
// split payment that closes the table at "Demo Restoran", and a sale by
// barcode at "Demo Market", with no answer of 400 or above on the way.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "diyalog.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "elle_saat.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "siparis/siparis_mutfak.h"
#include "tema/tema.h"
#include "veri/oturum_durumu.h"
#include "yol_sunucusu.h"
#include "zemvar/canli.h"
#include "zemvar/oturum.h"

namespace {

// How long a page may take to settle: its first reads under the sanitizers
// took over 30 s on a machine loaded five times over.
const int kDemoBekle = 90000;

// What backend errors and raw exceptions look like when they reach a label.
const QRegularExpression &hataBicimi() {
  static const QRegularExpression r(
      QStringLiteral("schema cache|Could not find|PGRST\\d|JWT|Exception|not found|violates|"
                     "syntax error|permission denied|internal error|beklenmeyen bir cevap"),
      QRegularExpression::CaseInsensitiveOption);
  return r;
}

// A backend message that still carries its area code ("KASA: ..."): capitals
// only, so a caption such as "Garson: Mehmet" or "Not: ..." is no error.
const QRegularExpression &alanKoduBicimi() {
  static const QRegularExpression r(QStringLiteral("^[A-Z][A-Z_]{2,}: "));
  return r;
}

// Object names that the screens give their error lines and boxes.
bool hataSatiriAdi(const QString &ad) {
  return ad == QLatin1String("hata") || ad == QLatin1String("hataKutusu") ||
         ad == QLatin1String("seritHatasi");
}

}  // namespace

class TstDemo : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  // The restaurant register's re-reads (every 6 to 20 s) run only when this
  // clock is moved: on a loaded machine they overlapped so that the page
  // never had a moment with every request answered.
  ElleSaat restoranSaati_;
  // The platform's site for the in-app guide, which the settings read from
  // there: the tests' web address answers nothing.
  YolSunucusu site_;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  // Waits until the page's reads have been answered and what their answers
  // started in turn: no request of the program is left unanswered.
  bool sakinlesmeyiBekle() { return bekleYanitlar(kDemoBekle); }

  // The error answers of the stand-in since the last clean-up, one line each.
  QStringList hataliCevaplar() {
    QStringList l;
    for (const Json &i : ortam.arka().istekler()) {
      const int durum = i.value("durum", 0);
      if (durum < 400) continue;
      const Json govde = i.value("govde", Json());
      const QString ad = govde.is_object() && govde.contains("tur")
                             ? QStringLiteral(" ") + json::metin(govde["tur"])
                             : QString();
      l << QStringLiteral("%1 %2%3 → %4")
               .arg(json::metin(i.value("yontem", Json())), json::metin(i.value("yol", Json())), ad)
               .arg(durum);
    }
    return l;
  }

  // Error texts on screen: error lines and boxes, labels that carry a
  // backend error, the floating error message, and any dialog.
  QStringList ekrandakiHatalar() {
    QStringList l;
    QWidget *pencere = kok_.get();
    for (QLabel *e : pencere->findChildren<QLabel *>()) {
      if (!e->isVisibleTo(pencere) || e->text().trimmed().isEmpty()) continue;
      // The shared read state marks its text when it shows a failure.
      const bool okumaHatasi = e->objectName() == QLatin1String("okumaMetni") && e->property("hata").toBool();
      if (hataSatiriAdi(e->objectName()) || okumaHatasi || hataBicimi().match(e->text()).hasMatch() ||
          alanKoduBicimi().match(e->text()).hasMatch())
        l << QStringLiteral("%1: %2").arg(e->objectName(), e->text());
    }
    if (QLabel *b = bilesenler::gosterilenBildirim(pencere); b && b->property("hata").toBool())
      l << QStringLiteral("bildirim: ") + b->text();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
        l << QStringLiteral("diyalog: ") + d->objectName() + u' ' + d->windowTitle();
    return l;
  }

  // Settles, then fails with every error found, naming where it was. With
  // VELNORA_DEMO_GORUNTU set to a folder, a picture of the window as it
  // stands then goes there (a developer's look at every page, "ayarlar_x.png"
  // for a settings tab).
  bool temizMi(const QString &nerede) {
    if (!sakinlesmeyiBekle()) {
      qWarning("%s: istekler durulmadı", qPrintable(nerede));
      return false;
    }
    if (const QString klasor = qEnvironmentVariable("VELNORA_DEMO_GORUNTU"); !klasor.isEmpty()) {
      QString ad = nerede;
      ad.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
      kok_->grab().save(klasor + u'/' + ad + QStringLiteral(".png"));
    }
    QStringList hatalar = hataliCevaplar();
    hatalar << ekrandakiHatalar();
    for (const QString &h : hatalar) qWarning("%s: %s", qPrintable(nerede), qPrintable(h));
    return hatalar.isEmpty();
  }

  // The recorded calls of procedure `ad` since the last clean-up.
  QList<Json> cagrilar(const char *ad) {
    QList<Json> l;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QLatin1String("/rpc/") + QLatin1String(ad))) l << i;
    return l;
  }

  // Fails the test with every answer of 400 or above so far.
  bool cevaplarTemiz(const char *nerede) {
    const QStringList h = hataliCevaplar();
    for (const QString &e : h) qWarning("%s: %s", nerede, qPrintable(e));
    return h.isEmpty();
  }

  // A press and release delivered to `w` itself.
  static void tikla(QWidget *w) {
    const QPointF yer(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent bas(QEvent::MouseButtonPress, yer, w->mapToGlobal(yer), Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(w, &bas);
    QMouseEvent birak(QEvent::MouseButtonRelease, yer, w->mapToGlobal(yer), Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w, &birak);
  }

  // The visible dialog named `ad`.
  static QDialog *acikDiyalog(const QString &ad) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
    return nullptr;
  }

  // The visible widget of `kok` named `ad` whose property `ozellik` is `deger`.
  template <typename T = QWidget>
  static T *bul(QWidget *kok, const char *ad, const char *ozellik = nullptr, const QVariant &deger = {}) {
    for (T *w : kok->findChildren<T *>(QLatin1String(ad)))
      if (w->isVisibleTo(kok->window()) && (!ozellik || w->property(ozellik) == deger)) return w;
    return nullptr;
  }

  // Switches to the theme and finds what did not follow it: a sheet given
  // through the theme that was not given again, or a primary button or
  // badge that is not drawn in the new brand colour.
  QStringList temayaUymayanlar(const QString &temaAdi) {
    tema::seciliTema().ayarla(*tema::temaBul(temaAdi));
    QStringList l;
    QWidgetList hepsi = kok_->findChildren<QWidget *>();
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w != kok_.get() && w->isVisible()) hepsi << w << w->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(hepsi)) {
      // The template and the sheet made from it (tema::stilVer).
      const QVariant sablon = w->property("temaStili");
      if (sablon.isValid() && w->styleSheet() != tema::stil(sablon.toString()))
        l << QStringLiteral("%1 (%2): %3")
                 .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                      w->styleSheet().left(120));
      const QString rol = w->property("rol").toString();
      if ((rol == QLatin1String("birincil") || rol == QLatin1String("rozet")) && w->isEnabled() &&
          w->isVisibleTo(kok_.get()) && w->width() > 8 && w->height() > 8) {
        const QColor c = w->grab().toImage().pixelColor(3, w->height() / 2);
        const QColor m = tema::marka();
        if (qAbs(c.red() - m.red()) > 3 || qAbs(c.green() - m.green()) > 3 || qAbs(c.blue() - m.blue()) > 3)
          l << QStringLiteral("%1 %2: %3").arg(rol, w->objectName(), c.name());
      }
    }
    return l;
  }

  // Signs in through the sign-in screen as a newcomer would, unless the
  // window is already on the panel.
  void girisYap(const QString &email = QStringLiteral("demo@velnora.test"),
                const QString &parola = QStringLiteral("demo1234")) {
    if (kok_ && panelBul()) return;
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1400, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kDemoBekle);
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    QVERIFY(kimlik && sifre);
    kimlik->setText(email);
    sifre->setText(parola);
    QTest::keyClick(sifre, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(), kDemoBekle);
  }

 private Q_SLOTS:
  // Every page's styles are ones Qt's style sheets can read.
  void init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse stylesheet|Unknown property")));
  }

  void cleanupTestCase() {
    kok_.reset();
    RestoranKasa::saatAyarla(nullptr);
    ortam.bitir();
  }

  // Under CTest the test runs in parts side by side (tests/ekranlar/CMakeLists.txt):
  // a test function or a data row that no part names would never run.
  void initTestCase() {
    RestoranKasa::saatAyarla(&restoranSaati_);
    if (const QString parcalar = qEnvironmentVariable("VELNORA_PARCALAR"); !parcalar.isEmpty()) {
      const QStringList adlar = parcalar.split(QLatin1Char(','));
      const QMetaObject *m = metaObject();
      for (int i = m->methodOffset(); i < m->methodCount(); ++i) {
        const QMetaMethod y = m->method(i);
        const QString ad = QString::fromLatin1(y.name());
        if (y.methodType() != QMetaMethod::Slot || y.parameterCount() ||
            ad.endsWith(QLatin1String("_data")) || ad.startsWith(QLatin1String("init")) ||
            ad.startsWith(QLatin1String("cleanup")))
          continue;
        if (ad == QLatin1String("herSayfaHatasizAcilir")) {
          for (const char *satir : {"ilk", "son", "ayarlar"})
            QVERIFY2(adlar.contains(ad + QLatin1Char(':') + QLatin1String(satir)),
                     qPrintable(ad + QStringLiteral(":") + QLatin1String(satir) +
                                QStringLiteral(" CTest parçalarında yok")));
        } else {
          QVERIFY2(adlar.contains(ad), qPrintable(ad + QStringLiteral(" CTest parçalarında yok")));
        }
      }
    }
    site_.yanitla(
        QStringLiteral("/rehber/"),
        YolYaniti{200, QByteArrayLiteral("Velnora rehberi\n# Başlarken\nPanel soldaki menüden açılır.\n")});
    qputenv("VELNORA_WEB_ADRESI", site_.adres().toUtf8());
    ortam.kur();
  }

  // Sign-in as a newcomer would, then every page of the menu and every
  // settings tab, each checked on its own: the first half of the pages, the
  // second half, and the settings tabs.
  void herSayfaHatasizAcilir_data() {
    QTest::addColumn<QString>("bolum");
    QTest::newRow("ilk") << QStringLiteral("ilk");
    QTest::newRow("son") << QStringLiteral("son");
    QTest::newRow("ayarlar") << QStringLiteral("ayarlar");
  }
  void herSayfaHatasizAcilir() {
    QFETCH(QString, bolum);
    girisYap();
    Panel *p = panelBul();
    QVERIFY(p);
    QCOMPARE(p->isletme().kod, QStringLiteral("DEMO01"));
    QStringList hatali;
    if (!temizMi(QStringLiteral("panel"))) hatali << QStringLiteral("panel");

    // The pages of the menu as the panel shows them now, plus the pages
    // reached from the menu's foot and the account box.
    QList<Sayfa> sayfalar;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) sayfalar << s;
    QVERIFY2(sayfalar.size() >= 5, "menüde beklenen sayfalar yok");
    for (Sayfa s : {Sayfa::ayarlar, Sayfa::izinler, Sayfa::hesabim})
      if (!sayfalar.contains(s)) sayfalar << s;

    // Each page is seen in the next of the four themes (by its place in the
    // whole list, whichever part opens it), so every theme meets pages built
    // in another one.
    const QStringList temaSirasi = {QStringLiteral("mavi"), QStringLiteral("mor"), QStringLiteral("turuncu"),
                                    QStringLiteral("yesil")};
    const qsizetype yari = sayfalar.size() / 2;
    QSet<QString> gorulenTemalar;
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
      const Sayfa s = sayfalar[i];
      if (bolum == QLatin1String("ilk") && i >= yari) break;
      if (bolum == QLatin1String("son") && i < yari) continue;
      if (bolum == QLatin1String("ayarlar") && s != Sayfa::ayarlar) continue;
      ortam.arka().istekleriTemizle();
      panel::panelSayfasi().ayarla(s);
      const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
      QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kDemoBekle);
      if (!temizMi(sayfaAdi(s))) hatali << sayfaAdi(s);
      if (bolum != QLatin1String("ayarlar")) {
        const QString temaAdi = temaSirasi[i % temaSirasi.size()];
        gorulenTemalar << temaAdi;
        for (const QString &u : temayaUymayanlar(temaAdi)) {
          qWarning("%s, %s: temaya uymuyor: %s", qPrintable(sayfaAdi(s)), qPrintable(temaAdi), qPrintable(u));
          hatali << sayfaAdi(s) + QStringLiteral(" (tema)");
        }
        continue;
      }
      auto *ayar = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi());
      QVERIFY(ayar);
      for (const ayarlar::Sekme &sekme : ayarlar::sekmeler()) {
        ortam.arka().istekleriTemizle();
        ayar->_sekmeSec(sekme.anahtar);
        QCOMPARE(ayar->gecerliSekme(), sekme.anahtar);
        if (!temizMi(QStringLiteral("ayarlar/") + sekme.anahtar))
          hatali << QStringLiteral("ayarlar/") + sekme.anahtar;
      }
    }
    QVERIFY2(hatali.isEmpty(), qPrintable(QStringLiteral("hatalı: ") + hatali.join(QStringLiteral(", "))));
    if (bolum != QLatin1String("ayarlar")) QCOMPARE(gorulenTemalar.size(), temaSirasi.size());
    tema::seciliTema().ayarla(tema::temalar().first());
  }

  // The account's second business, a shelf shop: switched to as the
  // business choice does it, it opens at "/panel" in the register with its
  // own products.
  void rafIsletmesiKasadaAcilir() {
    girisYap();
    QVERIFY(panelBul());
    const auto uid = Oturum::uid();
    QVERIFY(uid);
    ortam.arka().istekleriTemizle();
    oturum_durumu::aktifIsletmeyiYaz(*uid, QStringLiteral("DEMO02"));
    oturum_durumu::oturumuYenile().artir();
    QTRY_VERIFY_WITH_TIMEOUT(panelBul() && panelBul()->isletme().kod == QLatin1String("DEMO02"), kDemoBekle);
    QCOMPARE(panelBul()->isletme().ad, QStringLiteral("Demo Market"));
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    KasaEkrani *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = kok_->findChild<KasaEkrani *>()) && kasa->isVisible(), kDemoBekle);
    QTRY_VERIFY_WITH_TIMEOUT(kasa->findChild<QWidget *>(QStringLiteral("arama"))->isVisible(), kDemoBekle);
    QVERIFY(temizMi(QStringLiteral("DEMO02 kasa")));
    auto *izgara = kasa->findChild<kasa_ekrani::UrunIzgarasi *>();
    QVERIFY(izgara);
    QCOMPARE(izgara->modeli()->urunSayisi(), 14);
    // The register asked for this business's products and got the shelf shop's.
    bool urunler = false;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QLatin1String("/rpc/kasa_urunleri")) &&
          i.value("govde", Json()).value("f", "") == "DEMO02")
        urunler = true;
    QVERIFY(urunler);
    oturum_durumu::aktifIsletmeyiYaz(*uid, QStringLiteral("DEMO01"));
    kok_.reset();
    ortam.cikis();
  }

  // Signs in to Demo Restoran, opens the register and puts two Kola and a
  // Sütlaç into its basket; `kasa` is the register on success.
  void kolaKolaSutlac(RestoranKasa *&kasa) {
    using siparis_girisi::detail::UrunHucresi;
    girisYap();
    QVERIFY(panelBul());
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("DEMO01"));
    ortam.arka().istekleriTemizle();
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    QTRY_VERIFY_WITH_TIMEOUT((kasa = kok_->findChild<RestoranKasa *>()) && kasa->form(), kDemoBekle);
    auto *duzen = kasa->form()->kasaDuzeni();
    QVERIFY(duzen);
    const auto hucre = [duzen](const QString &ad) {
      const auto &h = duzen->izgara()->hucreler();
      for (int i = 0; i < h.size(); ++i)
        if (h.at(i).tur == UrunHucresi::Urun && h.at(i).ad == ad) return i;
      return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(hucre(QStringLiteral("Sütlaç")) >= 0, kDemoBekle);
    duzen->izgara()->tikla(hucre(QStringLiteral("Kola")));
    duzen->izgara()->tikla(hucre(QStringLiteral("Kola")));
    duzen->izgara()->tikla(hucre(QStringLiteral("Sütlaç")));
  }

  // The restaurant's road: two Kola and a Sütlaç to table S5 from the
  // register; the new order (a fresh number, its lines and total) on the
  // board and in the kitchen; "Hazır" in the kitchen; on the board a split
  // payment of the whole table, cash and card; the table closed.
  void restoranAnaYolu() {
    RestoranKasa *kasa = nullptr;
    kolaKolaSutlac(kasa);
    if (QTest::currentTestFailed()) return;
    SiparisGirisi *form = kasa->form();
    // The change feed of the business, as the board and the kitchen hear it.
    int degisiklikler = 0;
    const CanliAbonelik dinleyici = Canli::dinle(QStringLiteral("DEMO01"), {QStringLiteral("siparis")},
                                                 [&degisiklikler] { ++degisiklikler; });
    QTest::mouseClick(bul<QPushButton>(form, "kayitAc"), Qt::LeftButton);
    QTest::mouseClick(bul<QPushButton>(form, "kayitMasaya"), Qt::LeftButton);
    QPushButton *masa = nullptr;
    QTRY_VERIFY((masa = bul<QPushButton>(form, "masaTusu", "masaId", 5)));
    QTest::mouseClick(masa, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("siparis_gir_tekil").size() == 1 &&
                                 cagrilar("siparis_gir_tekil")[0].value("durum", 0) == 200,
                             kDemoBekle);
    // The order as the backend keeps it now.
    Json siparis;
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      if (s.value("masaId", 0) == 5) siparis = s;
    QVERIFY(siparis.is_object());
    const qint64 no = siparis.value("id", 0);
    QVERIFY2(no > 9104, "yeni sipariş demo siparişlerinin numarasını aldı");
    QCOMPARE(siparis["toplam"], Json(170));
    QCOMPARE(siparis["kalemler"].size(), size_t(2));
    QCOMPARE(siparis["masa"], Json("S5"));
    QVERIFY(cevaplarTemiz("sipariş"));
    QTRY_VERIFY_WITH_TIMEOUT(degisiklikler > 0, kDemoBekle);

    // The board shows it.
    bul<QPushButton>(kasa, "sekme_acik")->click();
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((satir = bul(kasa, "siparisSatiri", "siparis", QVariant::fromValue(no))),
                             kDemoBekle);

    // The kitchen shows it and marks it ready.
    bul<QPushButton>(kasa, "sekme_mutfak")->click();
    QWidget *kart = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kart = bul(kasa, qPrintable(QStringLiteral("d%1").arg(no)))), kDemoBekle);
    tikla(kart);
    QDialog *kartPenceresi = nullptr;
    QTRY_VERIFY((kartPenceresi = acikDiyalog(QStringLiteral("mutfakKartPenceresi"))));
    QPushButton *hazir = nullptr;
    QTRY_VERIFY((hazir = bul<QPushButton>(kartPenceresi, "hazir")));
    hazir->click();
    QTRY_VERIFY_WITH_TIMEOUT(bul<QPushButton>(kartPenceresi, "geriAl"), kDemoBekle);
    kartPenceresi->reject();
    QVERIFY(cevaplarTemiz("mutfak"));

    // On the board: the whole table, split over cash and card.
    bul<QPushButton>(kasa, "sekme_acik")->click();
    // Once laid out: a row of no height takes no tap.
    QTRY_VERIFY_WITH_TIMEOUT(
        (satir = bul(kasa, "siparisSatiri", "siparis", QVariant::fromValue(no))) && !satir->rect().isEmpty(),
        kDemoBekle);
    // A tap on the row itself, wherever the list has scrolled it to.
    tikla(satir);
    QDialog *pencere = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((pencere = acikDiyalog(QStringLiteral("siparisEkrani"))), kDemoBekle);
    QWidget *odeme = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((odeme = bul(pencere, "odemeAl")), kDemoBekle);
    QTRY_VERIFY(bul<QPushButton>(odeme, "masaTumu"));
    bul<QPushButton>(odeme, "masaTumu")->click();
    bul<QPushButton>(odeme, "parcali")->click();
    QList<QLineEdit *> tutarlar;
    QTRY_COMPARE((tutarlar = odeme->findChildren<QLineEdit *>(QStringLiteral("tutar"))).size(), 2);
    tutarlar[0]->setText(QStringLiteral("100"));
    odeme->findChild<QWidget *>(QStringLiteral("parca:1"))
        ->findChild<QPushButton *>(QStringLiteral("kalaniYaz"))
        ->click();
    QCOMPARE(tutarlar[1]->text().toDouble(), 70.0);
    const auto kart_ = diyalogda(QStringLiteral("posOnayi"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("onaylandi"))->click();
    });
    odeme->findChild<QPushButton *>(QStringLiteral("odemeAl"))->click();
    QTRY_VERIFY(kart_->yapildi());
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("siparis_odeme_al_ayrintili_tekil").size() == 1, kDemoBekle);
    const Json istek = cagrilar("siparis_odeme_al_ayrintili_tekil")[0]["govde"];
    QCOMPARE(istek["masa_kapat"], Json(true));
    QCOMPARE(istek["odemeler"].size(), size_t(2));
    // The paid face once the board has read again, and the table is free.
    QTRY_VERIFY_WITH_TIMEOUT(acikDiyalog(QStringLiteral("siparisEkrani")) &&
                                 bul(acikDiyalog(QStringLiteral("siparisEkrani")), "odenmis"),
                             kDemoBekle);
    QVERIFY(sakinlesmeyiBekle());
    acikDiyalog(QStringLiteral("siparisEkrani"))->reject();
    bool bos = false;
    const Json masalar = ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler"));
    for (const Json &s : masalar)
      if (s.value("id", 0) == no) bos = s.contains("odendi") && s.value("odeme", "") == "Nakit + Kredi Kartı";
    QVERIFY2(bos, "masa kapanmadı");
    QVERIFY(temizMi(QStringLiteral("restoran ana yolu")));
  }

  // A table paid line by line with "☑ Ayrı ayrı öde": one of two Kola
  // first, then the rest. The stand-in's bill shrinks by what was paid, the
  // last payment closes the table, and the order screen and the board redraw
  // the paid order over the box that paid it.
  void restoranAyriAyriOdeme() {
    RestoranKasa *kasa = nullptr;
    kolaKolaSutlac(kasa);
    if (QTest::currentTestFailed()) return;
    SiparisGirisi *form = kasa->form();
    // The road before left the register on the board: back to the entry.
    if (!bul<QPushButton>(form, "kayitAc")) bul<QPushButton>(kasa, "sekme_yeni")->click();
    QTRY_VERIFY(bul<QPushButton>(form, "kayitAc"));
    QTest::mouseClick(bul<QPushButton>(form, "kayitAc"), Qt::LeftButton);
    QTest::mouseClick(bul<QPushButton>(form, "kayitMasaya"), Qt::LeftButton);
    QPushButton *masa = nullptr;
    QTRY_VERIFY((masa = bul<QPushButton>(form, "masaTusu", "masaId", 5)));
    QTest::mouseClick(masa, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("siparis_gir_tekil").size() == 1 &&
                                 cagrilar("siparis_gir_tekil")[0].value("durum", 0) == 200,
                             kDemoBekle);
    const auto kayit = [this](qint64 id) {
      for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler")))
        if (s.value("id", 0) == id) return s;
      return Json();
    };
    qint64 no = 0;
    for (const Json &s : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      if (s.value("masaId", 0) == 5) no = std::max<qint64>(no, s.value("id", 0));
    QVERIFY(no > 0);
    QVERIFY(!kayit(no).contains("odendi"));
    QVERIFY(cevaplarTemiz("sipariş"));

    bul<QPushButton>(kasa, "sekme_acik")->click();
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (satir = bul(kasa, "siparisSatiri", "siparis", QVariant::fromValue(no))) && !satir->rect().isEmpty(),
        kDemoBekle);
    tikla(satir);
    QDialog *pencere = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((pencere = acikDiyalog(QStringLiteral("siparisEkrani"))), kDemoBekle);
    QPushButton *ayriOde = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayriOde = bul<QPushButton>(pencere, "ayriOde")), kDemoBekle);
    ayriOde->click();
    QWidget *ayri = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayri = bul(pencere, "masaAyriOdeme")) && bul(ayri, "kalem:1"), kDemoBekle);
    QVERIFY(sakinlesmeyiBekle());
    // The payment kind chip of this box: the payment box beside it has one
    // of the same name.
    const auto nakit = [&ayri]() -> QPushButton * {
      for (QPushButton *b : ayri->findChildren<QPushButton *>(QStringLiteral("sekil:Nakit")))
        if (b->isVisibleTo(ayri->window())) return b;
      return nullptr;
    };

    // One Kola of two, in cash.
    QCheckBox *sec = nullptr;
    QTRY_VERIFY((sec = bul<QCheckBox>(bul(ayri, "kalem:0"), "sec")));
    QVERIFY2(sec->text().contains(QStringLiteral("2 × Kola")), qPrintable(sec->text()));
    sec->click();
    QComboBox *adet = nullptr;
    QTRY_VERIFY((adet = bul<QComboBox>(ayri, "adet")));
    adet->setCurrentIndex(0);
    emit adet->activated(0);
    QTRY_VERIFY(nakit());
    nakit()->click();
    QPushButton *ode = nullptr;
    QTRY_VERIFY((ode = bul<QPushButton>(ayri, "ode")) && ode->isEnabled() &&
                ode->text().startsWith(QStringLiteral("Seçilileri öde")));
    ode->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        cagrilar("masa_kalem_ode").size() == 1 && cagrilar("masa_kalem_ode")[0].value("durum", 0) == 200,
        kDemoBekle);
    Json beklenen = Json::object();
    beklenen["i"] = 0;
    beklenen["urunId"] = kayit(no)["kalemler"][0]["urunId"];
    beklenen["adet"] = 1;
    QCOMPARE(cagrilar("masa_kalem_ode")[0]["govde"]["secilen"], Json::array({beklenen}));
    QCOMPARE(kayit(no)["kalemler"][0].value("ayriOdenen", 0), 1);
    QVERIFY(!kayit(no).contains("odendi"));
    // The remaining bill: one Kola and the Sütlaç.
    QTRY_VERIFY_WITH_TIMEOUT((ayri = bul(pencere, "masaAyriOdeme")) &&
                                 (sec = bul<QCheckBox>(bul(ayri, "kalem:0"), "sec")) &&
                                 sec->text().contains(QStringLiteral("1 × Kola")),
                             kDemoBekle);
    QVERIFY(sakinlesmeyiBekle());

    // The rest, in cash: the table closes.
    QTRY_VERIFY((ayri = bul(pencere, "masaAyriOdeme")) && nakit());
    nakit()->click();
    QTRY_VERIFY((ode = bul<QPushButton>(ayri, "ode")) && ode->isEnabled() &&
                ode->text().startsWith(QStringLiteral("Son öde")));
    ode->click();
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("masa_kalem_ode").size() == 2, kDemoBekle);
    QCOMPARE(cagrilar("masa_kalem_ode")[1].value("durum", 0), 200);
    QLabel *durum = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        acikDiyalog(QStringLiteral("siparisEkrani")) &&
            (ayri = bul(acikDiyalog(QStringLiteral("siparisEkrani")), "masaAyriOdeme")) &&
            (durum = bul<QLabel>(ayri, "durum")) &&
            durum->text().startsWith(QStringLiteral("✓ Masanın ödemesi bitti")),
        kDemoBekle);
    QVERIFY(sakinlesmeyiBekle());
    const Json odenen = kayit(no);
    QVERIFY2(odenen.contains("odendi") && odenen.value("odeme", "") == "Nakit", odenen.dump().c_str());
    // The table has no open bill any more.
    Json acik = nullptr;
    for (const Json &m : ortam.arka().denetim("GET", QStringLiteral("tablo?ad=masalar")))
      if (m.value("id", 0) == 5) acik = m;
    QVERIFY(acik.is_object());
    // The box closes; the screen redraws the paid order.
    QTRY_VERIFY(bul<QPushButton>(ayri, "kapat"));
    bul<QPushButton>(ayri, "kapat")->click();
    QTRY_VERIFY_WITH_TIMEOUT(acikDiyalog(QStringLiteral("siparisEkrani")) &&
                                 !bul(acikDiyalog(QStringLiteral("siparisEkrani")), "masaAyriOdeme") &&
                                 bul(acikDiyalog(QStringLiteral("siparisEkrani")), "odenmis"),
                             kDemoBekle);
    QVERIFY(sakinlesmeyiBekle());
    acikDiyalog(QStringLiteral("siparisEkrani"))->reject();
    QVERIFY(temizMi(QStringLiteral("ayrı ayrı ödeme")));
  }

  // The shelf shop's road: the second demo account signs in to "Demo
  // Market"; a product read by its barcode on the pad is sold for cash.
  void marketSatisi() {
    kok_.reset();
    ortam.cikis();
    girisYap(QStringLiteral("market@velnora.test"), QStringLiteral("market1234"));
    QVERIFY(panelBul());
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("DEMO02"));
    QCOMPARE(panelBul()->isletme().ad, QStringLiteral("Demo Market"));
    ortam.arka().istekleriTemizle();
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    KasaEkrani *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = kok_->findChild<KasaEkrani *>()) && kasa->isVisible(), kDemoBekle);
    QTRY_VERIFY_WITH_TIMEOUT(kasa->findChild<kasa_ekrani::UrunIzgarasi *>() &&
                                 kasa->findChild<kasa_ekrani::UrunIzgarasi *>()->modeli()->urunSayisi() == 14,
                             kDemoBekle);
    // The key on screen (a redrawn pane leaves its old keys until the next
    // loop), pressed once: QTRY_* evaluate their condition more than once.
    const auto tus = [kasa](const QString &ad) -> KasaTusu * {
      for (KasaTusu *t : kasa->findChildren<KasaTusu *>(ad))
        if (t->isVisibleTo(kasa) && t->etkin()) return t;
      return nullptr;
    };
    const auto bas = [&tus](const QString &ad) {
      KasaTusu *t = tus(ad);
      if (t) t->click();
      return t != nullptr;
    };
    const auto padYazisi = [kasa] {
      QStringList l;
      for (QLabel *e : kasa->findChildren<QLabel *>(QStringLiteral("padEkrani")))
        if (e->isVisibleTo(kasa)) l << e->text();
      return l.join(QLatin1Char('|'));
    };
    QVERIFY(bas(QStringLiteral("buyut")));
    for (const QChar c : QStringLiteral("8690504012345")) QVERIFY(bas(QStringLiteral("pad_") + c));
    QVERIFY2(padYazisi().contains(QStringLiteral("8690504012345")), qPrintable(padYazisi()));
    QVERIFY(bas(QStringLiteral("pad_Barkod")));
    auto *mesaj = kasa->findChild<QLabel *>(QStringLiteral("mesaj"));
    QVERIFY(mesaj);
    QTRY_VERIFY2_WITH_TIMEOUT(tus(QStringLiteral("odeme_Nakit")),
                              qPrintable(mesaj->text() + u' ' + padYazisi()), kDemoBekle);
    QVERIFY(bas(QStringLiteral("odeme_Nakit")));
    QTRY_VERIFY_WITH_TIMEOUT(cagrilar("kasa_satisi_tekil").size() == 1, kDemoBekle);
    QTRY_COMPARE_WITH_TIMEOUT(mesaj->text(), QStringLiteral("Satış #5001 · 32,50 ₺ · Nakit"), kDemoBekle);
    const Json istek = cagrilar("kasa_satisi_tekil")[0]["govde"];
    QCOMPARE(istek["kalemler"], Json::parse(R"([{"urunId": 2001, "adet": 1}])"));
    QVERIFY(temizMi(QStringLiteral("market satışı")));
    kok_.reset();
    ortam.cikis();
  }
};

QTEST_MAIN(TstDemo)
#include "tst_demo.moc"
