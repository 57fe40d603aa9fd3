// The products road at "Demo Restoran" and "Demo Market": a product added
// through the products page's form is there when the page is opened again,
// sells at its price at the business's register (and the market takes it
// back at the counter at that price), and is still there once the stand-in
// has restarted on the same data file; a product changed in the editor or
// deleted stays so; and the day summary's best sellers are products of this
// catalogue.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "diyalog.h"
#include "kasa_satisi.h"
#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_kasa.h"
#include "siparis/siparis_girisi_parcalar.h"
#include "stok_ekip_yolu.h"
#include "urunler/urunler_sayfasi.h"

using stok_ekip_yolu::Yol;

namespace {
// "Kategori/Ad" of every product of the page's groups.
QStringList urunAdlari(const UrunlerSayfasi &s) {
  QStringList l;
  for (const Json &g : s.gruplar().value_or(QList<Json>()))
    for (const Json &u : json::liste(json::uye(g, "urunler")))
      l << json::metin(json::uye(g, "kategori")) + u'/' + json::metin(json::uye(u, "ad"));
  return l;
}

// The product of the page's groups named `ad` in category `kategori`, or null.
Json urunKaydi(const UrunlerSayfasi &s, const QString &kategori, const QString &ad) {
  for (const Json &g : s.gruplar().value_or(QList<Json>()))
    if (json::metin(json::uye(g, "kategori")) == kategori)
      for (const Json &u : json::liste(json::uye(g, "urunler")))
        if (json::metin(json::uye(u, "ad")) == ad) return u;
  return nullptr;
}

}  // namespace

class TstYolUrunler : public QObject {
  Q_OBJECT
  QTemporaryDir veri;
  Yol yol;

  // The products page, opened fresh, once its catalogue is read. The
  // restaurant's sections may leave the page out of its menu: it is opened as
  // the menu would open it.
  UrunlerSayfasi *ac() {
    if (!yol.menudeMi(Sayfa::urunler)) qInfo("\"urunler\" menüde yok; sayfa menünün açtığı gibi açılıyor");
    QWidget *govde = yol.ac(Sayfa::urunler);
    UrunlerSayfasi *s = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (s = Yol::bul<UrunlerSayfasi>(govde)) && s->gruplar().has_value() && !s->mesgul(); },
            kBekle))
      return nullptr;
    return s;
  }

  // The products page opened again from another page: a fresh page that
  // reads the catalogue anew.
  UrunlerSayfasi *yenidenAc(QPointer<UrunlerSayfasi> s) {
    if (!yol.ac(Sayfa::calisanlar)) return nullptr;
    if (!QTest::qWaitFor([&] { return s.isNull(); }, kBekle)) return nullptr;
    return ac();
  }

  // A product added through the page's form; `kayit` is its record as the
  // page shows it once opened again.
  void ekle(const QString &kategori, const QString &ad, const QString &fiyatMetni, double fiyat,
            Json &kayit) {
    QPointer<UrunlerSayfasi> s = ac();
    QVERIFY(s);
    const QString urun = kategori + u'/' + ad;
    QVERIFY(!urunAdlari(*s).contains(urun));
    yol.ortam.arka().istekleriTemizle();
    stok_ekip_yolu::yaz(s->findChild<QLineEdit *>(QStringLiteral("kategori")), kategori);
    stok_ekip_yolu::yaz(s->findChild<QLineEdit *>(QStringLiteral("ad")), ad);
    stok_ekip_yolu::yaz(s->findChild<QLineEdit *>(QStringLiteral("fiyat")), fiyatMetni);
    QVERIFY(s->findChild<QCheckBox *>(QStringLiteral("satista"))->isChecked());
    QVERIFY(tikla(s->findChild<QPushButton *>(QStringLiteral("ekle"))));
    // Saved: the name field empties, and the catalogue is read again.
    QTRY_VERIFY_WITH_TIMEOUT(yol.cagrilar(QStringLiteral("firma_urunu_kaydet")).size() == 1 &&
                                 s->findChild<QLineEdit *>(QStringLiteral("ad"))->text().isEmpty() &&
                                 !s->mesgul(),
                             kBekle);
    QCOMPARE(yol.cagrilar(QStringLiteral("firma_urunu_kaydet"))[0].value("fiyat", Json()), Json(fiyat));

    UrunlerSayfasi *yeni = yenidenAc(s);
    QVERIFY(yeni);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
    QVERIFY2(urunAdlari(*yeni).contains(urun), qPrintable(urunAdlari(*yeni).join(u'\n')));
    kayit = urunKaydi(*yeni, kategori, ad);
    QCOMPARE(kayit.value("fiyat", Json()), Json(fiyat));
    QVERIFY(kayit.value("id", Json()).is_number_integer());
  }

  // The restaurant's register: the product's tile into the basket, the
  // basket to table B2; the order the stand-in keeps has the line at the
  // product's price.
  void restoranKasasindaSat(const QString &ad, double fiyat) {
    QWidget *govde = yol.ac(Sayfa::ozet);
    QVERIFY(govde);
    RestoranKasa *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = Yol::bul<RestoranKasa>(govde)) && kasa->form(), kBekle);
    SiparisGirisi *form = kasa->form();
    masayaSat(form, ad, 12, kBekle);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY_WITH_TIMEOUT(yol.cagrilar(QStringLiteral("siparis_gir_tekil")).size() == 1, kBekle);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
    Json kalem;
    for (const Json &s : yol.ortam.arka().denetim("GET", QStringLiteral("tablo?ad=siparisler")))
      for (const Json &k : json::liste(json::uye(s, "kalemler")))
        if (json::metin(json::uye(k, "ad")) == ad) kalem = k;
    QVERIFY2(kalem.is_object(), "satılan ürün siparişte yok");
    QCOMPARE(kalem.value("fiyat", Json()), Json(fiyat));
  }

  // The market's register: the product by its code on the pad, paid in cash;
  // the register tells the sale with its amount.
  void marketKasasindaSat(const Json &urunId, const QString &satisMesaji) {
    QWidget *govde = yol.ac(Sayfa::ozet);
    QVERIFY(govde);
    KasaEkrani *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = Yol::bul<KasaEkrani>(govde)) && kasa->isVisible() &&
                                 kasa->findChild<kasa_ekrani::UrunIzgarasi *>() &&
                                 kasa->findChild<kasa_ekrani::UrunIzgarasi *>()->modeli()->urunSayisi() > 0,
                             kBekle);
    // The key on screen that can be pressed (a redrawn pane leaves its old
    // keys until the next loop).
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
    const auto mesaj = [kasa] {
      auto *m = kasa->findChild<QLabel *>(QStringLiteral("mesaj"));
      return m ? m->text() : QString();
    };
    QVERIFY(bas(QStringLiteral("buyut")));
    for (const QChar c : QString::number(urunId.get<qint64>())) QVERIFY(bas(QStringLiteral("pad_") + c));
    QVERIFY(bas(QStringLiteral("pad_Barkod")));
    QTRY_VERIFY2_WITH_TIMEOUT(tus(QStringLiteral("odeme_Nakit")), qPrintable(mesaj()), kBekle);
    QVERIFY(bas(QStringLiteral("odeme_Nakit")));
    QTRY_VERIFY2_WITH_TIMEOUT(mesaj().startsWith(QStringLiteral("Satış #")) && mesaj().endsWith(satisMesaji),
                              qPrintable(mesaj()), kBekle);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }

  // The market's return at the counter: "↩ Alım", the product by its code,
  // paid back in cash at the price it sells at.
  void marketKasasindaIadeEt(const Json &urunId, const QString &iadeMesaji) {
    KasaEkrani *kasa = yol.panel() ? Yol::bul<KasaEkrani>(yol.panel()->sayfaGovdesi()) : nullptr;
    QVERIFY(kasa);
    auto *alim = gorunur<KasaTusu>(kasa, "alimDugmesi");
    QVERIFY(alim);
    alim->click();
    const auto diyalog = [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w);
            d && d->objectName() == QLatin1String("alimDiyalogu") && d->isVisible())
          return d;
      return static_cast<QDialog *>(nullptr);
    };
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = diyalog()), kBekle);
    QLineEdit *girdi = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((girdi = gorunur<QLineEdit>(d, "iadeGirdi")), kBekle);
    QTest::keyClicks(girdi, QString::number(urunId.get<qint64>()));
    QTest::keyClick(girdi, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(gorunur<QLabel>(d, "miktar"), kBekle);
    KasaTusu *nakit = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((nakit = gorunur<KasaTusu>(d, "nakitIade")) && nakit->etkin(), kBekle);
    nakit->click();
    const auto tamam = [&] {
      auto *e = gorunur<QLabel>(d, "tamamMetni");
      auto *m = gorunur<QLabel>(d, "mesaj");
      return e ? e->text() : m ? m->text() : QString();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(tamam().startsWith(QStringLiteral("✓ İade #")) && tamam().contains(iadeMesaji),
                              qPrintable(tamam()), kBekle);
    QCOMPARE(yol.hataliCevaplar(), QStringList());
    for (KasaTusu *t : d->findChildren<KasaTusu *>())
      if (t->text() == QLatin1String("Tamam") && t->isVisibleTo(d)) {
        t->click();
        break;
      }
    QTRY_VERIFY_WITH_TIMEOUT(!diyalog(), kBekle);
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(veri.isValid());
    yol.ortam.kur(nullptr, veri.filePath(QStringLiteral("arka-uc.sqlite")));
  }
  void cleanup() { yol.kapat(); }
  void cleanupTestCase() { yol.ortam.bitir(); }

  void yeniUrunKalir_data() {
    QTest::addColumn<QString>("eposta");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QString>("kategori");
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("fiyatMetni");
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<QString>("satisMesaji");  // the market register's; empty at the restaurant
    QTest::addColumn<QString>("iadeMesaji");   // the market's return at the counter
    QTest::newRow("restoran") << QStringLiteral("demo@velnora.test") << QStringLiteral("demo1234")
                              << QStringLiteral("İçecekler") << QStringLiteral("Şalgam")
                              << QStringLiteral("40") << 40.0 << QString() << QString();
    QTest::newRow("market") << QStringLiteral("market@velnora.test") << QStringLiteral("market1234")
                            << QStringLiteral("İçecek") << QStringLiteral("Maden Suyu 6x200 ml")
                            << QStringLiteral("54,90") << 54.9 << QStringLiteral(" · 54,90 ₺ · Nakit")
                            << QStringLiteral(" · 54,90 ₺ Nakit olarak geri verildi");
  }
  void yeniUrunKalir() {
    QFETCH(QString, eposta);
    QFETCH(QString, sifre);
    QFETCH(QString, kategori);
    QFETCH(QString, ad);
    QFETCH(QString, fiyatMetni);
    QFETCH(double, fiyat);
    QFETCH(QString, satisMesaji);
    QFETCH(QString, iadeMesaji);
    QVERIFY(yol.girisYap(eposta, sifre));
    Json kayit;
    ekle(kategori, ad, fiyatMetni, fiyat, kayit);
    if (QTest::currentTestFailed()) return;
    const QString urun = kategori + u'/' + ad;

    // Sold at the register at the price it was saved with.
    yol.ortam.arka().istekleriTemizle();
    if (satisMesaji.isEmpty())
      restoranKasasindaSat(ad, fiyat);
    else
      marketKasasindaSat(kayit["id"], satisMesaji);
    if (QTest::currentTestFailed()) return;
    // Taken back at the counter at that price.
    if (!iadeMesaji.isEmpty()) marketKasasindaIadeEt(kayit["id"], iadeMesaji);
    if (QTest::currentTestFailed()) return;

    // The stand-in restarted on the same data file still has it.
    yol.ortam.arka().durdur();
    QVERIFY(yol.ortam.arka().baslat());
    UrunlerSayfasi *s = ac();
    QVERIFY(s);
    QVERIFY2(urunAdlari(*s).contains(urun), qPrintable(urunAdlari(*s).join(u'\n')));
    QCOMPARE(urunKaydi(*s, kategori, ad).value("fiyat", Json()), Json(fiyat));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }

  // A product changed in the product editor (its price and category) or
  // deleted from the page: opened again, the page shows the change, and the
  // register sells the changed product at its new price.
  void duzenlenenVeSilinenKalir_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("yeniKategori");  // empty: the product is deleted
    QTest::addColumn<QString>("yeniFiyatMetni");
    QTest::addColumn<double>("yeniFiyat");
    QTest::newRow("fiyatı ve kategorisi değişir")
        << QStringLiteral("Ayva Suyu") << QStringLiteral("Soğuk İçecekler") << QStringLiteral("45,5") << 45.5;
    QTest::newRow("silinir") << QStringLiteral("Boza") << QString() << QString() << 0.0;
  }
  void duzenlenenVeSilinenKalir() {
    using Bolge = urunler_sayfasi::detail::UrunListesi::Bolge;
    QFETCH(QString, ad);
    QFETCH(QString, yeniKategori);
    QFETCH(QString, yeniFiyatMetni);
    QFETCH(double, yeniFiyat);
    QVERIFY(yol.girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234")));
    const QString kategori = QStringLiteral("İçecekler");
    Json kayit;
    ekle(kategori, ad, QStringLiteral("30"), 30, kayit);
    if (QTest::currentTestFailed()) return;
    const qint64 id = kayit["id"].get<qint64>();
    QPointer<UrunlerSayfasi> s = ac();
    QVERIFY(s);
    yol.ortam.arka().istekleriTemizle();
    const auto dokun = [&](Bolge b) {
      QRect r;
      if (!QTest::qWaitFor([&] { return !(r = s->liste()->bolge(id, b)).isEmpty(); }, kBekle)) return false;
      QTest::mouseClick(s->liste(), Qt::LeftButton, {}, r.center());
      return true;
    };
    if (yeniKategori.isEmpty()) {
      const auto evet = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
      });
      QVERIFY(dokun(Bolge::sil));
      QTRY_VERIFY_WITH_TIMEOUT(evet->yapildi() && yol.cagrilar(QStringLiteral("firma_urunu_sil")).size() == 1,
                               kBekle);
    } else {
      QVERIFY(dokun(Bolge::duzenle));
      QPointer<QDialog> d;
      QTRY_VERIFY_WITH_TIMEOUT(
          (d = s->findChild<QDialog *>(QStringLiteral("urunDuzenleme"))) && d->isVisible(), kBekle);
      for (const auto &[alan, metin] :
           {std::pair{"fiyat", yeniFiyatMetni}, std::pair{"kategori", yeniKategori}}) {
        auto *e = d->findChild<QLineEdit *>(QLatin1String(alan));
        QVERIFY(e);
        e->selectAll();
        stok_ekip_yolu::yaz(e, metin);
        QCOMPARE(e->text(), metin);
      }
      QVERIFY(tikla(d->findChild<QPushButton *>(QStringLiteral("kaydet"))));
      QTRY_VERIFY_WITH_TIMEOUT(!d || !d->isVisible(), kBekle);
      QCOMPARE(int(yol.cagrilar(QStringLiteral("firma_urunu_kaydet")).size()), 1);
    }
    QCOMPARE(yol.hataliCevaplar(), QStringList());

    UrunlerSayfasi *yeni = yenidenAc(s);
    QVERIFY(yeni);
    QVERIFY2(!urunAdlari(*yeni).contains(kategori + u'/' + ad), qPrintable(urunAdlari(*yeni).join(u'\n')));
    if (yeniKategori.isEmpty()) return;
    QVERIFY2(urunAdlari(*yeni).contains(yeniKategori + u'/' + ad), qPrintable(urunAdlari(*yeni).join(u'\n')));
    QCOMPARE(urunKaydi(*yeni, yeniKategori, ad).value("fiyat", Json()), Json(yeniFiyat));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
    yol.ortam.arka().istekleriTemizle();
    restoranKasasindaSat(ad, yeniFiyat);
  }

  // The best sellers that the summary shows are products of the catalogue.
  void enCokSatanlarKatalogdan() {
    QVERIFY(yol.girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234")));
    UrunlerSayfasi *s = ac();
    QVERIFY(s);
    QStringList katalog;
    for (const QString &u : urunAdlari(*s)) katalog << u.section(u'/', 1);

    yol.ortam.arka().istekleriTemizle();
    QWidget *govde = yol.ac(Sayfa::ozet);
    QVERIFY(govde);
    RestoranKasa *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = Yol::bul<RestoranKasa>(govde)), kBekle);
    auto *ozetTusu = kasa->findChild<QPushButton *>(QStringLiteral("ozetTusu"));
    QTRY_VERIFY_WITH_TIMEOUT(ozetTusu && ozetTusu->isVisible(), kBekle);
    QVERIFY(tikla(ozetTusu));
    IsletmeGostergesi *g = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((g = Yol::bul<IsletmeGostergesi>(govde)) && g->ozet(), kBekle);
    const auto &enCok = g->ozet()->enCok;
    QVERIFY(!enCok.isEmpty());
    for (const auto &e : enCok) QVERIFY2(katalog.contains(e.ad), qPrintable(e.ad));
    QCOMPARE(yol.hataliCevaplar(), QStringList());
  }
};

QTEST_MAIN(TstYolUrunler)
#include "tst_yol_urunler.moc"
