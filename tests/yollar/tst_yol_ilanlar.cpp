// The package listings road of "Demo Restoran": the listings page reached
// as a person reaches it (the menu's "Havuzlar", then its button), a package
// whose listing ran out put up again from the pool page's courier dialog,
// and the listings page opened again shows the new open listing; an open
// listing's applicant chosen there and the listing shown chosen; no request
// of the road was answered with an error.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "havuz/havuz_sayfasi.h"
#include "sayfalar/paket_ilanlari/paket_ilanlari_sayfasi.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "tikla.h"
#include "yol_ortami.h"

namespace {
// The card of a listing on the listings page: its number, state and fee.
struct IlanKarti {
  QString no, durum, ucret;
};

QList<IlanKarti> ilanKartlari(PaketIlanlariSayfasi *s) {
  QList<IlanKarti> l;
  if (!s) return l;
  for (int i = 0;; ++i) {
    auto *k = s->findChild<QWidget *>(QStringLiteral("ilan-%1").arg(i));
    if (!k) break;
    auto metin = [k](const char *ad) {
      auto *e = k->findChild<QLabel *>(QString::fromLatin1(ad));
      return e ? e->text() : QString();
    };
    l.append({metin("no"), metin("durumEtiketi"), metin("ucret")});
  }
  return l;
}

std::optional<IlanKarti> ilanBul(PaketIlanlariSayfasi *s, const QString &no) {
  for (const auto &k : ilanKartlari(s))
    if (k.no == no) return k;
  return std::nullopt;
}

// The widget of that name on screen: one drawn anew leaves the old one
// hidden until it is deleted.
QWidget *gorunen(QWidget *ust, const QString &ad) {
  if (!ust) return nullptr;
  for (auto *w : ust->findChildren<QWidget *>(ad))
    if (!w->isHidden() && w->isVisibleTo(ust)) return w;
  return nullptr;
}

}  // namespace

class TstYolIlanlar : public YolTesti {
  Q_OBJECT

 public:
  TstYolIlanlar() : YolTesti(1600) {}

 private:
  // Signed in once for the whole road, at business DEMO01.
  void girisYap() {
    if (kok_ && panelBul()) return;
    YolTesti::girisYap();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(panelBul()->isletme().kod, QStringLiteral("DEMO01"));
  }

  template <class T>
  T *govdeBekle(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    if (!QTest::qWaitFor([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; },
                         kBekle))
      return nullptr;
    return qobject_cast<T *>(p->sayfaGovdesi());
  }

  // From the menu to the pools page, then its button to the listings page.
  PaketIlanlariSayfasi *ilanlaraGit() {
    Panel *p = panelBul();
    if (!p) return nullptr;
    QPushButton *menu = nullptr;
    // The menu follows the business profile, which arrives after sign-in.
    if (!QTest::qWaitFor(
            [&] {
              return (menu = p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:/panel/havuzlar")));
            },
            kBekle) ||
        !tikla(menu))
      return nullptr;
    auto *havuzlar = govdeBekle<HavuzlarSayfasi>(Sayfa::havuzlar);
    if (!havuzlar) return nullptr;
    QPushButton *git = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (git = gorunenDugme(havuzlar, QStringLiteral("paketIlanlarinaGit"))) != nullptr; },
            kBekle) ||
        !tikla(git))
      return nullptr;
    return govdeBekle<PaketIlanlariSayfasi>(Sayfa::paketIlanlari);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void ilanYenidenAcilir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    auto *ilanlar = ilanlaraGit();
    QVERIFY(ilanlar);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::paketIlanlari);
    QTRY_VERIFY_WITH_TIMEOUT(ilanBul(ilanlar, QStringLiteral("İlan 3104")), kBekle);
    QCOMPARE(ilanBul(ilanlar, QStringLiteral("İlan 3104"))->durum, QStringLiteral("Süresi doldu"));
    QVERIFY(!ilanBul(ilanlar, QStringLiteral("İlan 3108")));

    // "Havuz" of the listings page; the package of the expired listing
    // offers its listing form in the courier dialog.
    QVERIFY(tikla(gorunenDugme(ilanlar, QStringLiteral("havuzaGit"))));
    auto *havuz = govdeBekle<HavuzSayfasi>(Sayfa::havuz);
    QVERIFY(havuz);
    const QString kart = QStringLiteral("kart--DemoHavuz0209");
    QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(gorunen(havuz, kart), QStringLiteral("kuryeAta")), kBekle);
    QVERIFY(tikla(gorunenDugme(gorunen(havuz, kart), QStringLiteral("kuryeAta"))));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = atamaDiyalogu()) != nullptr, kBekle);
    QLineEdit *ucret = nullptr;
    // The fee comes from the backend's fee for this package.
    QTRY_VERIFY_WITH_TIMEOUT(
        (ucret = d->findChild<QLineEdit *>(QStringLiteral("ucret"))) && ucret->text() == QLatin1String("65"),
        kBekle);
    ucret->clear();
    QTest::keyClicks(ucret, QStringLiteral("70"));
    QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(d, QStringLiteral("ilanaGonder")), kBekle);
    QPointer<QDialog> kapanan(d);
    QVERIFY(tikla(gorunenDugme(d, QStringLiteral("ilanaGonder"))));
    QTRY_VERIFY_WITH_TIMEOUT(!kapanan || !kapanan->isVisible(), kBekle);
    // The package's card carries the running listing.
    const auto rozet = [havuz, kart]() -> QString {
      auto *k = gorunen(havuz, kart);
      auto *r = k ? k->findChild<QLabel *>(QStringLiteral("ilanRozeti")) : nullptr;
      return r && !r->isHidden() ? r->text() : QString();
    };
    // The fee as the form sent it (a real number, shown "70.0").
    QTRY_VERIFY_WITH_TIMEOUT(rozet().startsWith(QStringLiteral("İlanda · 70")), kBekle);
    QVERIFY2(rozet().contains(QStringLiteral(" TL · ")), qPrintable(rozet()));

    // The listings page, reached again the same way, reads the new listing.
    ilanlar = ilanlaraGit();
    QVERIFY(ilanlar);
    QTRY_VERIFY_WITH_TIMEOUT(ilanBul(ilanlar, QStringLiteral("İlan 3108")), kBekle);
    const IlanKarti yeni = *ilanBul(ilanlar, QStringLiteral("İlan 3108"));
    QCOMPARE(yeni.durum, QStringLiteral("Açık"));
    QCOMPARE(yeni.ucret, QStringLiteral("70 TL · teslimde"));
    // The newest first.
    QCOMPARE(ilanKartlari(ilanlar).first().no, QStringLiteral("İlan 3108"));
    const QStringList hatali = hataliCevaplar();
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(QStringLiteral(", "))));
  }

  // An applicant of an open listing chosen from the pool page's courier
  // dialog: the listing is no longer open, its requests leave the package's
  // card, and the listings page shows it with its courier chosen.
  void basvuruSecilir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    auto *ilanlar = ilanlaraGit();
    QVERIFY(ilanlar);
    QTRY_VERIFY_WITH_TIMEOUT(ilanBul(ilanlar, QStringLiteral("İlan 3107")), kBekle);
    QCOMPARE(ilanBul(ilanlar, QStringLiteral("İlan 3107"))->durum, QStringLiteral("Açık"));
    QVERIFY(tikla(gorunenDugme(ilanlar, QStringLiteral("havuzaGit"))));
    auto *havuz = govdeBekle<HavuzSayfasi>(Sayfa::havuz);
    QVERIFY(havuz);
    const QString kart = QStringLiteral("kart--DemoIlan0001");
    QTRY_VERIFY_WITH_TIMEOUT(gorunenDugme(gorunen(havuz, kart), QStringLiteral("talepler")), kBekle);
    QVERIFY(tikla(gorunenDugme(gorunen(havuz, kart), QStringLiteral("talepler"))));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = atamaDiyalogu()) != nullptr, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(d->findChild<QWidget *>(QStringLiteral("basvuru-1")), kBekle);
    auto *onay = d->findChild<QCheckBox *>(QStringLiteral("sorumluluk"));
    QVERIFY(onay);
    if (!onay->isChecked()) onay->click();
    auto *sec = d->findChild<QWidget *>(QStringLiteral("basvuru-1"))
                    ->findChild<QPushButton *>(QStringLiteral("basvuruSec"));
    QVERIFY(sec);
    QTRY_VERIFY_WITH_TIMEOUT(sec->isEnabled(), kBekle);
    QPointer<QDialog> kapanan(d);
    QVERIFY(tikla(sec));
    QTRY_VERIFY_WITH_TIMEOUT(!kapanan || !kapanan->isVisible(), kBekle);
    const auto secimler = [this] {
      int n = 0;
      for (const Json &i : ortam.arka().istekler())
        if (json::metin(i.value("yol", Json())) == QLatin1String("/rest/v1/rpc/paket_ilani_sec")) ++n;
      return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(secimler(), 1, kBekle);
    // The chosen listing offers no requests any more, and its package is the
    // chosen courier's: the card offers to take the assignment back.
    QTRY_VERIFY_WITH_TIMEOUT(!gorunenDugme(gorunen(havuz, kart), QStringLiteral("talepler")) &&
                                 gorunenDugme(gorunen(havuz, kart), QStringLiteral("atamayiKaldir")),
                             kBekle);

    ilanlar = ilanlaraGit();
    QVERIFY(ilanlar);
    QTRY_VERIFY_WITH_TIMEOUT(
        ilanBul(ilanlar, QStringLiteral("İlan 3107")) &&
            ilanBul(ilanlar, QStringLiteral("İlan 3107"))->durum == QStringLiteral("Kurye seçildi"),
        kBekle);
    const QStringList hatali = hataliCevaplar();
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(TstYolIlanlar)
#include "tst_yol_ilanlar.moc"
