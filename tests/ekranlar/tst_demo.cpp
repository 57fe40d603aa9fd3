// The demo as a newcomer sees it: signed in with the demo scenario through
// the real screens, every page of the menu and every settings tab opens
// without an error. A page fails when the stand-in answered any request of
// it with an error status, or when an error line, an error message or a
// dialog is on screen once its reads have settled.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "veri/oturum_durumu.h"
#include "zemvar/oturum.h"

namespace {

const int kDemoBekle = 30000;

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
      if (hataSatiriAdi(e->objectName()) || hataBicimi().match(e->text()).hasMatch() ||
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

  // Settles, then fails with every error found, naming where it was.
  bool temizMi(const QString &nerede) {
    if (!sakinlesmeyiBekle()) {
      qWarning("%s: istekler durulmadı", qPrintable(nerede));
      return false;
    }
    QStringList hatalar = hataliCevaplar();
    hatalar << ekrandakiHatalar();
    for (const QString &h : hatalar) qWarning("%s: %s", qPrintable(nerede), qPrintable(h));
    return hatalar.isEmpty();
  }

  // Signs in through the sign-in screen as a newcomer would, unless the
  // window is already on the panel.
  void girisYap() {
    if (kok_ && panelBul()) return;
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1400, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kDemoBekle);
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    QVERIFY(kimlik && sifre);
    kimlik->setText(QStringLiteral("demo@velnora.test"));
    sifre->setText(QStringLiteral("demo1234"));
    QTest::keyClick(sifre, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(), kDemoBekle);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  // Every page's styles are ones Qt's style sheets can read.
  void init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Could not parse stylesheet|Unknown property")));
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Sign-in as a newcomer would, then every page of the menu and every
  // settings tab, each checked on its own.
  void herSayfaHatasizAcilir() {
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

    for (Sayfa s : sayfalar) {
      ortam.arka().istekleriTemizle();
      panel::panelSayfasi().ayarla(s);
      const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
      QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kDemoBekle);
      if (!temizMi(sayfaAdi(s))) hatali << sayfaAdi(s);
      if (s != Sayfa::ayarlar) continue;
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
  }
};

QTEST_MAIN(TstDemo)
#include "tst_demo.moc"
