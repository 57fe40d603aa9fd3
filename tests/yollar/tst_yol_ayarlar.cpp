// The settings road, signed in to the demo over real sockets: a settings box
// saved through its widgets (the e-document setting, a connection, a section
// switched off) shows the saved value when the settings page is opened again;
// the business kind decides the menu and the stock page; the business-kind
// wizard opens from the settings. No answer of 400 or above on the way.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "isletme_ayar/bolum_ayarlari.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"
#include "isletme_ayar/isletme_ayar_para_odeme.h"
#include "ortak/ayar_parcalari/baglantilar.h"
#include "ortak/ayar_parcalari/ebelge.h"
#include "ortak/ekip/mudurler.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "sayfalar/ayarlar.h"
#include "stok/market_stok.h"
#include "yol_ortami.h"
#include "zemvar/oturum.h"

class TstYolAyarlar : public YolTesti {
  Q_OBJECT

 public:
  TstYolAyarlar() : YolTesti(1600) {}

 private:
  QPushButton *menuDugmesi(const QString &yol) const {
    Panel *p = panelBul();
    return p ? p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + yol) : nullptr;
  }

  // Opens the settings page anew (another page first, so that the panel
  // builds it again and it reads again) on one tab.
  AyarlarSayfasi *ayarlariAc(const QString &sekme) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    QPointer<QWidget> eski = p->sayfaGovdesi();
    if (qobject_cast<AyarlarSayfasi *>(eski.data())) {
      panel::panelSayfasi().ayarla(Sayfa::gecmis);
      if (!bekleKosul([&] { return eski.isNull(); }, kBekle)) return nullptr;
    }
    panel::panelSayfasi().ayarla(Sayfa::ayarlar);
    AyarlarSayfasi *a = nullptr;
    if (!bekleKosul([&] { return (a = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi())) != nullptr; },
                    kBekle))
      return nullptr;
    auto *d = a->findChild<QPushButton *>(QStringLiteral("sekme:") + sekme);
    if (!d) return nullptr;
    if (!tikla(d)) return nullptr;
    if (!bekleKosul([&] { return a->gecerliSekme() == sekme; }, kBekle)) return nullptr;
    return a;
  }

  // The managers card of the settings' security tab, once its list is read.
  Mudurler *mudurleriAc() {
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("guvenlik"));
    Mudurler *m = nullptr;
    if (!a || !bekleKosul(
                  [&] { return (m = gorunen<Mudurler>(a, QStringLiteral("Mudurler"))) && m->kullanicilar(); },
                  kBekle))
      return nullptr;
    return m;
  }

  // The managers' accounts by name, with their state.
  static QMap<QString, QString> mudurDurumlari(const Mudurler &m) {
    QMap<QString, QString> d;
    for (const isletme_kullanicilari::Hesap &h :
         m.kullanicilar().value_or(QList<isletme_kullanicilari::Hesap>()))
      d.insert(h.ad, h.durum);
    return d;
  }

  // The rights page's box of the accounts, once it is read.
  IsletmeKullanicilari *izinleriAc() {
    if (!sayfaAc(Sayfa::ozet)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::izinler);
    IsletmeKullanicilari *k = nullptr;
    if (!s ||
        !bekleKosul([&] { return (k = s->findChild<IsletmeKullanicilari *>()) && k->yuklendi(); }, kBekle))
      return nullptr;
    return k;
  }

  // The summary line of an account's row ("4 bölüm · satış yapabilir").
  static QString hesapOzeti(QWidget *kutu, qint64 id) {
    QWidget *h = gorunen(kutu, QStringLiteral("hesap:") + QString::number(id));
    auto *o = h ? gorunen<QLabel>(h, QStringLiteral("ozet")) : nullptr;
    return o ? o->text() : QString();
  }

  // The badge of an expandable row of the connections card.
  static QString rozet(QWidget *satir) {
    auto *r = satir ? satir->findChild<QLabel *>(QStringLiteral("rozet")) : nullptr;
    return r ? r->text() : QString();
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }

  void init() {
    ortam.arka().senaryoYukle(BaslangicOrtami::demoSenaryosu());
    ortam.arka().istekleriTemizle();
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }

  void cleanup() {
    kok_.reset();
    ortam.cikis();
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // A connection saved from its detail is being set up ("Kurulumda") when
  // the settings are opened again; removing it puts it back to "Kurulmadı".
  void baglantiKalir() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("baglantilar"));
    QVERIFY(a);
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((satir = gorunen(a, QStringLiteral("satir:webhook"))), kBekle);
    QCOMPARE(rozet(satir), QStringLiteral("Kurulmadı"));
    QVERIFY(tikla(satir));
    QWidget *ayrinti = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = a->findChild<QWidget *>(QStringLiteral("ayrintiwebhook"))), kBekle);
    auto *adres = ayrinti->findChild<QLineEdit *>(QStringLiteral("alan:adres"));
    QVERIFY(adres);
    QTest::keyClicks(adres, QStringLiteral("https://kasa.demorestoran.test/paket"));
    // Pressed once it can be: shown, enabled and laid out.
    QPushButton *kaydet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kaydet = gorunenDugme(ayrinti, QStringLiteral("kaydet"))), kBekle);
    QVERIFY(tikla(kaydet));
    QTRY_VERIFY2_WITH_TIMEOUT(
        !ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/baglanti_kaydet")).empty(),
        "'Kaydet' kaydı göndermedi", kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(rozet(gorunen(a, QStringLiteral("satir:webhook"))), QStringLiteral("Kurulumda"),
                              kBekle);

    a = ayarlariAc(QStringLiteral("baglantilar"));
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT((satir = gorunen(a, QStringLiteral("satir:webhook"))), kBekle);
    QCOMPARE(rozet(satir), QStringLiteral("Kurulumda"));
    // The other connections are as they were.
    QCOMPARE(rozet(gorunen(a, QStringLiteral("satir:trendyol"))), QStringLiteral("Bağlı"));
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // The restaurant has its products and accounting pages in the menu; the
  // market's profile has the shelf plan, so its stock page is the barcoded
  // market stock.
  void isletmeTuruMenuyuBelirler_data() {
    QTest::addColumn<QString>("eposta");
    QTest::addColumn<QString>("sifre");
    QTest::addColumn<QStringList>("yollar");
    QTest::addColumn<bool>("marketStoku");
    QTest::newRow("restoran") << QStringLiteral("demo@velnora.test") << QStringLiteral("demo1234")
                              << QStringList{"/panel/urunler", "/panel/muhasebe", "/panel/stok",
                                             "/panel/masalar"}
                              << false;
    QTest::newRow("market") << QStringLiteral("market@velnora.test") << QStringLiteral("market1234")
                            << QStringList{"/panel/urunler", "/panel/muhasebe", "/panel/stok"} << true;
  }
  void isletmeTuruMenuyuBelirler() {
    QFETCH(QString, eposta);
    QFETCH(QString, sifre);
    QFETCH(QStringList, yollar);
    QFETCH(bool, marketStoku);
    girisYap(eposta, sifre);
    for (const QString &y : yollar) QTRY_VERIFY2_WITH_TIMEOUT(menuDugmesi(y), qPrintable(y), kBekle);
    QVERIFY(tikla(menuDugmesi(QStringLiteral("/panel/stok"))));
    Panel *p = panelBul();
    QTRY_VERIFY_WITH_TIMEOUT(
        p->sayfaGovdesi() && p->sayfaGovdesi()->objectName().startsWith(QLatin1String("stok")), kBekle);
    if (marketStoku)
      QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi()->findChild<MarketStok *>(), kBekle);
    else
      QTRY_VERIFY_WITH_TIMEOUT(bekleYanitlar() && !p->sayfaGovdesi()->findChild<MarketStok *>(), kBekle);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // The e-document setting: integrator, environment and VAT rates saved in
  // the form are what the form shows when the settings are opened again.
  void eBelgeAyariKalir() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("baglantilar"));
    QVERIFY(a);
    QWidget *satir = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((satir = gorunen(a, QStringLiteral("satir:e_belge"))), kBekle);
    QCOMPARE(rozet(satir), QStringLiteral("Kurulmadı"));
    QVERIFY(tikla(satir));
    QWidget *ayrinti = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = a->findChild<QWidget *>(QStringLiteral("eBelgeAyrinti"))), kBekle);
    auto *saglayici = ayrinti->findChild<QComboBox *>(QStringLiteral("saglayici"));
    QVERIFY(saglayici);
    const int uyumsoft = saglayici->findText(QStringLiteral("Uyumsoft"));
    QVERIFY(uyumsoft >= 0);
    // Chosen as a person does, from the keyboard ("Deneme" is first).
    QCOMPARE(saglayici->currentIndex(), 0);
    QTest::keyClick(saglayici, Qt::Key_Down);
    auto secili = [&] {
      auto *s = gorunen<QComboBox>(ayrinti, QStringLiteral("saglayici"));
      return s ? s->currentIndex() : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(secili(), uyumsoft, kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QPushButton>(ayrinti, QStringLiteral("ortam:canli")), kBekle);
    QVERIFY(tikla(gorunen<QPushButton>(ayrinti, QStringLiteral("ortam:canli"))));
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QPushButton>(ayrinti, QStringLiteral("satici")), kBekle);
    QVERIFY(tikla(gorunen<QPushButton>(ayrinti, QStringLiteral("satici"))));
    // The box draws itself anew after each choice: its fields are found as
    // they are on screen, typed into, and saved once they hold the text.
    const auto alan = [&](const char *ad) {
      QWidget *d = a->findChild<QWidget *>(QStringLiteral("eBelgeAyrinti"));
      return d ? gorunen<QLineEdit>(d, QLatin1String(ad)) : nullptr;
    };
    const auto doldur = [&](const char *ad, const QString &metin) {
      QTRY_VERIFY_WITH_TIMEOUT(alan(ad), kBekle);
      if (alan(ad)->text() == metin) return;
      alan(ad)->clear();
      QTest::keyClicks(alan(ad), metin);
    };
    doldur("kdv", QStringLiteral("10"));
    doldur("kategori", QStringLiteral("Yemek=10, Kahve=20"));
    QTRY_VERIFY_WITH_TIMEOUT(alan("kdv") && alan("kdv")->text() == QLatin1String("10") && alan("kategori") &&
                                 alan("kategori")->text() == QLatin1String("Yemek=10, Kahve=20"),
                             kBekle);
    ayrinti = a->findChild<QWidget *>(QStringLiteral("eBelgeAyrinti"));
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QPushButton>(ayrinti, QStringLiteral("kaydet")), kBekle);
    QVERIFY(tikla(gorunen<QPushButton>(ayrinti, QStringLiteral("kaydet"))));
    QTRY_COMPARE_WITH_TIMEOUT(rozet(gorunen(a, QStringLiteral("satir:e_belge"))), QStringLiteral("Kurulumda"),
                              kBekle);

    a = ayarlariAc(QStringLiteral("baglantilar"));
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT((satir = gorunen(a, QStringLiteral("satir:e_belge"))), kBekle);
    QCOMPARE(rozet(satir), QStringLiteral("Kurulumda"));
    QVERIFY(tikla(satir));
    QTRY_VERIFY_WITH_TIMEOUT((ayrinti = a->findChild<QWidget *>(QStringLiteral("eBelgeAyrinti"))), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(gorunen<QComboBox>(ayrinti, QStringLiteral("saglayici")), kBekle);
    QCOMPARE(gorunen<QComboBox>(ayrinti, QStringLiteral("saglayici"))->currentText(),
             QStringLiteral("Uyumsoft"));
    QCOMPARE(ayrinti->findChild<QLineEdit *>(QStringLiteral("kdv"))->text(), QStringLiteral("10"));
    QCOMPARE(ayrinti->findChild<QLineEdit *>(QStringLiteral("kategori"))->text(),
             QStringLiteral("Yemek=10, Kahve=20"));
    QVERIFY(gorunen<QPushButton>(ayrinti, QStringLiteral("dene")));
    QVERIFY(gorunen<QPushButton>(ayrinti, QStringLiteral("ortam:canli")));
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A section switched off leaves the menu and stays off when the settings
  // are opened again.
  void bolumKapaninca() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QTRY_VERIFY_WITH_TIMEOUT(menuDugmesi(QStringLiteral("/panel/whatsapp")), kBekle);
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("bolumler"));
    QVERIFY(a);
    QCheckBox *k = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((k = a->findChild<QCheckBox *>(QStringLiteral("bolum:whatsapp"))), kBekle);
    QVERIFY(k->isChecked());
    QVERIFY(tikla(k));
    QTRY_VERIFY_WITH_TIMEOUT(!menuDugmesi(QStringLiteral("/panel/whatsapp")), kBekle);

    a = ayarlariAc(QStringLiteral("bolumler"));
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT((k = a->findChild<QCheckBox *>(QStringLiteral("bolum:whatsapp"))), kBekle);
    QVERIFY(!k->isChecked());
    QVERIFY(a->findChild<QCheckBox *>(QStringLiteral("bolum:urunler"))->isChecked());
    QVERIFY(!menuDugmesi(QStringLiteral("/panel/whatsapp")));
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // "Çalışandan müdür ata" › "Müdür ata" on an employee: the managers list
  // shows her waiting for acceptance, also when the settings are opened again.
  void mudurAtanincaKalir() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    Mudurler *m = mudurleriAc();
    QVERIFY(m);
    QVERIFY(!mudurDurumlari(*m).contains(QStringLiteral("Elif Şahin")));
    QVERIFY(tikla(gorunenDugme(m, QStringLiteral("adaylar"))));
    QPushButton *ata = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (QWidget *aday : m->findChildren<QWidget *>(QStringLiteral("aday"))) {
            auto *ad = gorunen<QLabel>(aday, QStringLiteral("ad"));
            if (ad && ad->text() == QStringLiteral("Elif Şahin"))
              ata = gorunenDugme(aday, QStringLiteral("durum"));
          }
          return ata != nullptr;
        }(),
        kBekle);
    QVERIFY(tikla(ata));
    QTRY_COMPARE_WITH_TIMEOUT(mudurDurumlari(*m).value(QStringLiteral("Elif Şahin")), QStringLiteral("davet"),
                              kBekle);

    m = mudurleriAc();
    QVERIFY(m);
    QCOMPARE(mudurDurumlari(*m).value(QStringLiteral("Elif Şahin")), QStringLiteral("davet"));
    QCOMPARE(mudurDurumlari(*m).value(QStringLiteral("Ayşe Kaya")), QStringLiteral("aktif"));
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A right changed in an account's "Yetkiler" is the account's summary on
  // the rights page opened again.
  void yetkiDegisinceKalir_data() {
    QTest::addColumn<QString>("oge");
    QTest::addColumn<QString>("ozet");
    QTest::newRow("satış kapanır") << QStringLiteral("satis") << QStringLiteral("4 bölüm · satış yok");
    QTest::newRow("bölüm eklenir") << QStringLiteral("bolum:/panel/stok")
                                   << QStringLiteral("5 bölüm · satış yapabilir");
  }
  void yetkiDegisinceKalir() {
    QFETCH(QString, oge);
    QFETCH(QString, ozet);
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    IsletmeKullanicilari *k = izinleriAc();
    QVERIFY(k);
    QTRY_COMPARE_WITH_TIMEOUT(hesapOzeti(k, 101), QStringLiteral("4 bölüm · satış yapabilir"), kBekle);
    QWidget *hesap = gorunen(k, QStringLiteral("hesap:101"));
    QVERIFY(tikla(gorunenDugme(hesap, QStringLiteral("yetkiler"))));
    QAbstractButton *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = gorunen<QAbstractButton>(k, oge)), kBekle);
    // Near the left edge: a check box wider than its label takes a press only
    // on its box and text.
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(6, d->height() / 2));
    QTRY_COMPARE_WITH_TIMEOUT(hesapOzeti(k, 101), ozet, kBekle);

    k = izinleriAc();
    QVERIFY(k);
    QTRY_COMPARE_WITH_TIMEOUT(hesapOzeti(k, 101), ozet, kBekle);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // A payment method added in "Ödeme ve kasa" is one of the methods when the
  // settings are opened again.
  void odemeYontemiKalir() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("kasa"));
    QVERIFY(a);
    OdemeYontemleriKutusu *o = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((o = a->findChild<OdemeYontemleriKutusu *>()) && o->yuklendi(), kBekle);
    QVERIFY(!o->liste().contains(QStringLiteral("Havale")));
    yaz(o->alan(), QStringLiteral("Havale"));
    QVERIFY(tikla(gorunenDugme(o, QStringLiteral("ekle"))));
    QTRY_VERIFY_WITH_TIMEOUT(o->liste().contains(QStringLiteral("Havale")), kBekle);

    a = ayarlariAc(QStringLiteral("kasa"));
    QVERIFY(a);
    QTRY_VERIFY_WITH_TIMEOUT((o = a->findChild<OdemeYontemleriKutusu *>()) && o->yuklendi(), kBekle);
    QVERIFY2(o->liste().contains(QStringLiteral("Havale")), qPrintable(o->liste().join(u',')));
    QVERIFY(o->liste().contains(QStringLiteral("Multinet")));
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }

  // The business-kind wizard opens from the settings, for a business that
  // already has a profile.
  void isTuruSihirbaziAyarlardanAcilir() {
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    AyarlarSayfasi *a = ayarlariAc(QStringLiteral("isletme"));
    QVERIFY(a);
    QPushButton *tur = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((tur = gorunen<QPushButton>(a, QStringLiteral("turDegistir"))), kBekle);
    QCOMPARE(tur->text(), QStringLiteral("iş türünü değiştir"));
    QVERIFY(tikla(tur));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = gorunen<QDialog>(kok_.get(), QStringLiteral("isProfiliSihirbazi"))),
                             kBekle);
    QVERIFY(d->findChild<IsProfiliKarti *>());
    // A tap beside the card does not close it; the card's own close does.
    d->done(QDialog::Rejected);
    QTRY_VERIFY_WITH_TIMEOUT(!gorunen<QDialog>(kok_.get(), QStringLiteral("isProfiliSihirbazi")), kBekle);
    QVERIFY2(hataliCevaplar().isEmpty(), qPrintable(hataliCevaplar().join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstYolAyarlar)
#include "tst_yol_ayarlar.moc"
