// The staff road: an employee added through the staff page's form is listed
// when the page is opened again, at each demo business.
#include <QDialog>
#include <QtTest>

#include "ekip/calisan_formu.h"
#include "ekip/calisanlar_sayfasi.h"
#include "ekip/gorev_listesi.h"
#include "stok_ekip_yolu.h"

using stok_ekip_yolu::Yol;

namespace {
// The question of a deletion, while it is open.
QDialog *onaySorusu() {
  // A dialog is a window of its own, so the application's windows are walked rather than the
  // page's children. Null means that no such question is visible now, which lets a caller poll
  // this until one opens.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w);
        d && d->objectName() == QLatin1String("onayIste") && d->isVisible())
      return d;
  return nullptr;
}

// The names of the listed employees, as their rows show them.
QStringList listelenenler(QWidget *sayfa) {
  QStringList l;
  // A row without an "ad" button is passed over. The text is taken with its trailing arrow, so a
  // caller looks for "Deniz Ak ›" and not for "Deniz Ak".
  for (QWidget *s : sayfa->findChildren<QWidget *>(QStringLiteral("calisanSatiri")))
    if (auto *ad = s->findChild<QPushButton *>(QStringLiteral("ad"))) l << ad->text();
  return l;
}

}  // namespace

// The tests share one Yol. The stand behind it is set up once, while cleanup() closes the road
// after each data row, so every row signs in for itself and opens its own page.
class TstYolCalisanlar : public QObject {
  Q_OBJECT
  Yol yol;

  // The staff page, opened fresh, once its list shows.
  CalisanlarSayfasi *ac() {
    QWidget *govde = yol.ac(Sayfa::calisanlar);
    CalisanlarSayfasi *s = nullptr;
    // The page is looked up again on each poll, since it may not be under the body yet. A listed
    // name is the sign that the read is in, so a business with no employees would run into the
    // timeout and give null.
    if (!QTest::qWaitFor(
            [&] { return (s = Yol::bul<CalisanlarSayfasi>(govde)) && !listelenenler(s).isEmpty(); }, kBekle))
      return nullptr;
    return s;
  }

 private Q_SLOTS:
  void initTestCase() { yol.ortam.kur(); }
  void cleanup() { yol.kapat(); }
  void cleanupTestCase() { yol.ortam.bitir(); }

  void yeniCalisanKalir_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("telefon");
    QTest::newRow("Demo Restoran") << "demo@velnora.test"
                                   << "demo1234"
                                   << "Deniz Ak"
                                   << "05320001122";
    QTest::newRow("Demo Market") << "market@velnora.test"
                                 << "market1234"
                                 << "Gül Tan"
                                 << "05430002233";
  }
  void yeniCalisanKalir() {
    QFETCH(QString, email);
    QFETCH(QString, parola);
    QFETCH(QString, ad);
    QFETCH(QString, telefon);
    QVERIFY(yol.girisYap(email, parola));
    // A QPointer, because the page is deleted when another one is opened; the wait further down
    // relies on it turning null.
    QPointer<CalisanlarSayfasi> s = ac();
    QVERIFY(s);
    const QString satir = ad + QStringLiteral(" ›");
    // Without this check an employee who was there from the start would let the test pass with no
    // save at all.
    QVERIFY(!listelenenler(s).contains(satir));
    yol.ortam.arka().istekleriTemizle();

    auto *yeni = s->findChild<QPushButton *>(QStringLiteral("yeniCalisan"));
    QVERIFY(yeni);
    QVERIFY(tikla(yeni));
    CalisanFormu *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = s->findChild<CalisanFormu *>()) && form->isVisible(), kBekle);
    // The page's own reads may still draw it anew: the form is filled once they are in.
    QVERIFY(bekleYanitlar(kBekle));
    // Looked up a second time because a redraw during the wait may have replaced the form, which
    // would leave the first pointer dangling.
    form = s->findChild<CalisanFormu *>();
    QVERIFY(form && form->isVisible());
    auto *adAlani = form->findChild<QLineEdit *>(QStringLiteral("adSoyad"));
    auto *telAlani = form->findChild<QLineEdit *>(QStringLiteral("telefon"));
    QVERIFY(adAlani && telAlani);
    stok_ekip_yolu::yaz(adAlani, ad);
    stok_ekip_yolu::yaz(telAlani, telefon);
    // The typed text must stand in the fields unchanged before the save, so that a failure later
    // on points to the save and not to the typing.
    QCOMPARE(adAlani->text(), ad);
    QCOMPARE(telAlani->text(), telefon);
    QVERIFY(tikla(form->findChild<QPushButton *>(QStringLiteral("kaydet"))));
    // The save answers the fresh list, which shows at once.
    QTRY_VERIFY_WITH_TIMEOUT(listelenenler(s).contains(satir), kBekle);

    // Another page is opened and the old one's deletion awaited before ac() runs again. Otherwise
    // ac() could find the old page, whose list already has the name, and prove nothing about what
    // was kept.
    QVERIFY(yol.ac(Sayfa::ozet));
    QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), kBekle);
    s = ac();
    QVERIFY(s);
    QVERIFY2(listelenenler(s).contains(satir), qPrintable(listelenenler(s).join(u'\n')));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }

  // The staff page's task list, once it is read.
  GorevListesi *gorevleriAc() {
    CalisanlarSayfasi *s = ac();
    GorevListesi *g = nullptr;
    // The list widget can exist before its answer has come, so both are awaited. The && also keeps
    // cevap() from being called on a null list.
    if (!s || !QTest::qWaitFor([&] { return (g = s->findChild<GorevListesi *>()) && g->cevap(); }, kBekle))
      return nullptr;
    // The card opens on its header.
    QPushButton *bas = nullptr;
    if (!QTest::qWaitFor([&] { return (bas = gorunenDugme(g, QStringLiteral("gorevBasligi"))); }, kBekle))
      return nullptr;
    // The click unfolds the card. The visible "gorevEkle" button awaited next shows that it did,
    // so a caller gets a list whose buttons can be clicked.
    if (!tikla(bas)) return nullptr;
    if (!QTest::qWaitFor([&] { return gorunenDugme(g, QStringLiteral("gorevEkle")); }, kBekle))
      return nullptr;
    return g;
  }

  // The names of the task templates the list shows.
  static QStringList sablonAdlari(const GorevListesi &g) {
    QStringList l;
    // The names come from the answer the list holds, not from its labels. With no answer yet the
    // result is empty, just as for a list without templates, so gorevleriAc() has to succeed
    // first.
    if (g.cevap())
      for (const ekip_arka::GorevSablonu &t : g.cevap()->sablonlar) l << t.ad;
    return l;
  }

  // A task added through its form, or one deleted after its question: the
  // task list of the page opened again is so.
  void gorevSablonuKalir_data() {
    QTest::addColumn<QString>("ad");
    // The flag picks the action and is also the expected end state: true starts with the name
    // absent and ends with it present, false the other way round.
    QTest::addColumn<bool>("ekle");
    QTest::newRow("ekle") << QStringLiteral("Buzdolabı ısı kontrolü") << true;
    QTest::newRow("sil") << QStringLiteral("Yangın tüpü kontrolü") << false;
  }
  void gorevSablonuKalir() {
    QFETCH(QString, ad);
    QFETCH(bool, ekle);
    QVERIFY(yol.girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234")));
    GorevListesi *g = gorevleriAc();
    QVERIFY(g);
    // For "ekle" the name must be absent (contains is false, !true is false); for "sil" it must be
    // present. The final comparison would mean little without this start.
    QCOMPARE(sablonAdlari(*g).contains(ad), !ekle);
    QVERIFY(bekleYanitlar(kBekle));
    yol.ortam.arka().istekleriTemizle();
    if (ekle) {
      QPushButton *d = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((d = gorunenDugme(g, QStringLiteral("gorevEkle"))), kBekle);
      QVERIFY(tikla(d));
      QLineEdit *adAlani = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((adAlani = gorunen<QLineEdit>(g, QStringLiteral("gorevAdi"))), kBekle);
      stok_ekip_yolu::yaz(adAlani, ad);
      stok_ekip_yolu::yaz(gorunen<QLineEdit>(g, QStringLiteral("gorevAlani")), QStringLiteral("Mutfak"));
      stok_ekip_yolu::yaz(gorunen<QLineEdit>(g, QStringLiteral("gorevSaatleri")),
                          QStringLiteral("08:00, 20:00"));
      QTRY_VERIFY_WITH_TIMEOUT((d = gorunenDugme(g, QStringLiteral("kaydet"))), kBekle);
      QVERIFY(tikla(d));
    } else {
      QPushButton *sil = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            // Several templates have a "sil" button of the same name, so the right one is found
            // through the "ad" label of its own card. The lambda is called in place and runs anew
            // on each poll, until the card with the name shows its button.
            for (QWidget *w : g->findChildren<QWidget *>(QStringLiteral("sablon")))
              if (gorunen<QLabel>(w, QStringLiteral("ad")) &&
                  gorunen<QLabel>(w, QStringLiteral("ad"))->text() == ad)
                sil = gorunenDugme(w, QStringLiteral("sil"));
            return sil != nullptr;
          }(),
          kBekle);
      QVERIFY(tikla(sil));
      QDialog *o = nullptr;
      // The question opens after the click and is no child to be searched for in the list, so it
      // is polled for among the windows; the deletion goes on once "evet" is clicked.
      QTRY_VERIFY_WITH_TIMEOUT((o = onaySorusu()), kBekle);
      QVERIFY(tikla(o->findChild<QPushButton *>(QStringLiteral("evet"))));
    }
    QTRY_COMPARE_WITH_TIMEOUT(sablonAdlari(*g).contains(ad), ekle, kBekle);

    QVERIFY(yol.ac(Sayfa::ozet));
    g = gorevleriAc();
    QVERIFY(g);
    QVERIFY2(sablonAdlari(*g).contains(ad) == ekle, qPrintable(sablonAdlari(*g).join(u',')));
    // A template that neither row touches must still be listed. In the "sil" row this tells a
    // single deletion from a list that came back empty.
    QVERIFY(sablonAdlari(*g).contains(QStringLiteral("Tuvalet temizliği")));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }
};

QTEST_MAIN(TstYolCalisanlar)
#include "tst_yol_calisanlar.moc"
