// Every page of the panel is within a person's reach in the demo: signed in
// to each demo account through the sign-in screen, the pages its menu offers,
// together with the ones the menu's foot and the account box open, cover
// every page of the program (the headquarters' messages are reached from the
// strip a branch shows, the package listings from the pools page). A page that no demo account offers is
// named, and so is a page of a section its business has on that an
// account's menu lacks (or one of a section it has off that the menu shows).
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "merkez/merkezden.h"
#include "yol_ortami.h"
#include "zemvar/oturum.h"

class TstYolSayfalar : public YolTesti {
  Q_OBJECT

  // The pages whose menu button the panel shows once signed in as `email`.
  QSet<Sayfa> menudekiler(const QString &email, const QString &parola) {
    QSet<Sayfa> l;
    ortam.arka().istekleriTemizle();
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1400, 900);
    kok_->show();
    if (!QTest::qWaitFor([&] { return kok_->girisEkrani() != nullptr; }, kBekle)) return l;
    auto *g = kok_->girisEkrani();
    g->findChild<QLineEdit *>(QStringLiteral("kimlik"))->setText(email);
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    sifre->setText(parola);
    QTest::keyClick(sifre, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(); },
                         kBekle)) {
      qWarning("%s: panel açılmadı", qPrintable(email));
      return l;
    }
    // The menu is complete once the sections, the profile and the rights
    // have been answered and it has stayed the same for a second.
    for (const char *yol : {"/rpc/bolumlerim", "/rpc/isletme_profilim", "/rpc/cihaz_yetkim"})
      QTest::qWaitFor([&] { return !ortam.arka().isteklerYolu(QString::fromLatin1(yol)).empty(); }, kBekle);
    const auto say = [&] {
      int n = 0;
      for (Sayfa s : panel::tumSayfalar())
        if (panelBul() &&
            panelBul()->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s)))
          ++n;
      return n;
    };
    int once = -1, ayni = 0;
    QTest::qWaitFor(
        [&] {
          const int n = say();
          ayni = n > 0 && n == once ? ayni + 1 : 0;
          once = n;
          if (ayni < 4) QTest::qWait(250);
          return ayni >= 4;
        },
        kBekle);
    for (Sayfa s : panel::tumSayfalar())
      if (panelBul()->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s)))
        l << s;
    // A branch reaches its headquarters' messages from the strip above the
    // page, drawn once its messages have been read.
    if (auto *m = panelBul()->findChild<MerkezdenSeridi *>()) {
      QTest::qWaitFor(
          [&] { return !ortam.arka().isteklerYolu(QStringLiteral("/rpc/merkezden_gelenler")).empty(); },
          kBekle);
      if (QTest::qWaitFor([m] { return m->findChild<QWidget *>(QStringLiteral("serit")) != nullptr; }, 10000))
        l << Sayfa::merkezden;
    }
    // The package listings are opened from the pools page.
    if (l.contains(Sayfa::havuzlar)) {
      panel::panelSayfasi().ayarla(Sayfa::havuzlar);
      const auto dugme = [&] {
        return panelBul()->findChild<QPushButton *>(QStringLiteral("paketIlanlarinaGit"));
      };
      if (QTest::qWaitFor([&] { return dugme() && dugme()->isVisible(); }, kBekle)) {
        dugme()->click();
        if (QTest::qWaitFor([] { return panel::panelSayfasi().deger() == Sayfa::paketIlanlari; }, 10000))
          l << Sayfa::paketIlanlari;
      }
      panel::panelSayfasi().ayarla(Sayfa::ozet);
    }
    bekle(Oturum::cikis());
    kok_.reset();
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void herSayfaBirMenude() {
    const Json demo = BaslangicOrtami::demoSenaryosu();
    QSet<Sayfa> ulasilan{Sayfa::ayarlar, Sayfa::izinler,
                         Sayfa::hesabim};  // the menu's foot and the account box
    // Each kind's own pages, from the sections its demo business has on, are
    // in that account's menu; the pages of sections it has off are not.
    struct Tur {
      QList<Sayfa> var, yok;
    };
    const QHash<QString, Tur> turler{
        {QStringLiteral("demo@velnora.test"),
         {{Sayfa::masalar, Sayfa::siparisler, Sayfa::mutfak, Sayfa::stok, Sayfa::urunler, Sayfa::muhasebe,
           Sayfa::whatsapp, Sayfa::calisanlar, Sayfa::kiralama, Sayfa::makineler, Sayfa::araclar},
          {}}},
        {QStringLiteral("market@velnora.test"),
         {{Sayfa::siparisler, Sayfa::mutfak, Sayfa::urunler, Sayfa::stok, Sayfa::muhasebe, Sayfa::calisanlar},
          {Sayfa::masalar, Sayfa::whatsapp, Sayfa::araclar}}},
        {QStringLiteral("kuryefirma@velnora.test"),
         {{Sayfa::kuryeler, Sayfa::havuz, Sayfa::dagitim, Sayfa::calisanlar, Sayfa::muhasebe, Sayfa::araclar},
          {Sayfa::masalar, Sayfa::siparisler, Sayfa::stok, Sayfa::urunler}}},
        {QStringLiteral("kiralama@velnora.test"),
         {{Sayfa::kiralama, Sayfa::makineler, Sayfa::araclar, Sayfa::calisanlar, Sayfa::muhasebe},
          {Sayfa::masalar, Sayfa::siparisler, Sayfa::stok}}},
    };
    QStringList yanlis;
    int hesap = 0;
    for (const Json &k : demo["kullanicilar"]) {
      const QString email = json::metin(k.value("email", Json()));
      const QString sifre = json::metin(k.value("sifre", Json()));
      if (email.isEmpty() || sifre.isEmpty()) continue;
      ++hesap;
      const QSet<Sayfa> menu = menudekiler(email, sifre);
      ulasilan |= menu;
      const Tur t = turler.value(email);
      for (Sayfa s : t.var)
        if (!menu.contains(s)) yanlis << email + QStringLiteral(": menüde yok ") + panel::webYolu(s);
      for (Sayfa s : t.yok)
        if (menu.contains(s)) yanlis << email + QStringLiteral(": menüde olmamalı ") + panel::webYolu(s);
    }
    QVERIFY2(yanlis.isEmpty(), qPrintable(yanlis.join(u'\n')));
    QVERIFY2(hesap >= 5, "demoda beş hesap bekleniyordu");
    QStringList eksik;
    for (Sayfa s : panel::tumSayfalar())
      if (!ulasilan.contains(s)) eksik << panel::webYolu(s);
    QVERIFY2(eksik.isEmpty(), qPrintable(QStringLiteral("hiçbir demo hesabının menüsünde yok: ") +
                                         eksik.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(TstYolSayfalar)
#include "tst_yol_sayfalar.moc"
