// The register's day on the real register against the stand-in, as a
// cashier goes through it: the amber bar prompts, the shift opens with the
// PIN, a sale and a change re-read the bar, a sale without a connection
// waits in the chip until the network is back, the shift closes with the
// Z report and the next prompt. Full screen on a real main window, with the
// cart kept while the content moves; the purchase and invoice keys.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_kaplama.h"
#include "ortak/kasa/kasa_tam_ekran.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kasa_vardiyasi.h"
#include "ortak/kasa/kuyruk_cipi.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "tema/yazi_tipi.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/canli.h"

using namespace destek;
using namespace std::chrono_literals;
namespace kte = kasa_tam_ekran;
namespace kv = kasa_vardiyasi::detail;

namespace {

Json kasaEkraniGunKapali() { return j(R"({"kasaNo": 2, "pinli": true, "oturum": null})"); }
Json kasaEkraniGunAcik(double nakit, double toplam) {
  Json d = j(R"({"kasaNo": 2, "pinli": true, "oturum": {"kasaNo": 2, "kasiyer": "Ayşe", "acilisNakit": 100,
                 "acilis": 1773140400000}})");
  d["oturum"]["ozet"] = {{"nakit", nakit}, {"toplam", toplam}};
  return d;
}

Json kasaEkraniGunSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "11111111-1111-4111-8111-111111111111", "email": "kasa@t.test", "sifre": "sifre123",
                      "app_metadata": {}}],
    "tablolar": {"firma_degisiklikleri": []},
    "rpc": {
      "kasa_urunleri": {"cevap": [{"id": 1, "ad": "Süt 1 L", "fiyat": 20, "barkod": "8690000000012"}]},
      "kasa_satisi_tekil": {"cevap": {"id": 501, "toplam": 20, "kalemler": [{"ad": "Süt 1 L", "adet": 1, "fiyat": 20}]}},
      "kasa_kapat": {"cevap": {"kasaNo": 2, "kasiyer": "Ayşe", "acilisNakit": 100, "beklenenNakit": 120,
                               "sayilanNakit": 115, "fark": -5, "notu": "",
                               "ozet": {"odemeler": {"Nakit": 20}, "toplam": 20, "satis": 2, "siparis": 0, "masa": 0}}},
      "isletme_profilim": {"cevap": {"profil": "market"}},
      "e_belge_ayari": {"cevap": {"bagli": false}}
    }
  })");
  s["rpc"]["kasa_durumum"] = {{"cevap", kasaEkraniGunKapali()}};
  s["rpc"]["kasa_ac"] = {{"cevap", kasaEkraniGunAcik(0, 0)}};
  return s;
}

}  // namespace

class TstKasaEkraniGun : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<QMainWindow> ana_;
  QPointer<KasaEkrani> ekran_;
  int satirNo_ = 0;

  // The register on a main window beside a stand-in for the app's menu.
  KasaEkrani *ac(bool buyuk = false, int genislik = 1100) {
    ana_ = std::make_unique<QMainWindow>();
    auto *govde = new QWidget;
    auto *yatay = new QHBoxLayout(govde);
    auto *menu = new QWidget(govde);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setFixedWidth(120);
    yatay->addWidget(menu);
    ekran_ = new KasaEkrani(
        QStringLiteral("M1"), QStringLiteral("Demo Market"), [this] { ekran_->deleteLater(); }, govde);
    yatay->addWidget(ekran_, 1);
    ana_->setCentralWidget(govde);
    ana_->setGeometry(60, 70, genislik, 760);
    if (buyuk)
      ana_->showMaximized();
    else
      ana_->show();
    if (!QTest::qWaitForWindowExposed(ana_.get())) qWarning("window not shown");
    QApplication::setActiveWindow(ana_.get());
    if (!bekleKosul([this] { return ekran_->urunler_.has_value(); })) qWarning("products not loaded");
    return ekran_;
  }
  QWidget *icerik() const { return ekran_->icerik_; }
  template <typename T>
  T *gorunen(const QString &ad = {}) const {
    if (!ekran_) return nullptr;
    for (T *t : icerik()->findChildren<T *>(ad))
      if (t->isVisible()) return t;
    return nullptr;
  }
  template <typename T>
  T *diyalog() const {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  QDialog *adliDiyalog(const QString &ad) const {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && d->objectName() == ad) return d;
    return nullptr;
  }
  QString bar(const char *ad) const {
    auto *l = ekran_->vardiya_->findChild<QLabel *>(QLatin1String(ad));
    return l && l->isVisible() ? l->text() : QString();
  }
  void bas(const QString &ad) {
    KasaTusu *t = gorunen<KasaTusu>(ad);
    QVERIFY2(t && t->etkin(), qPrintable(ad));
    t->click();
  }
  QString mesaj() const { return ekran_->mesaj_ ? ekran_->mesaj_->metin : QString(); }
  void sat() {
    ekran_->ekle(ekran_->urunler_->at(0));
    bas(QStringLiteral("odeme_Nakit"));
  }
  void durum(const Json &cevap) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kasa_durumum"}, {"cevap", cevap}});
  }
  void degisiklik(const char *kanal) {
    ortam_.arka().gercekZamanliEkle(
        Json{{"tablo", Canli::tablo},
             {"tur", "INSERT"},
             {"kayit", {{"id", ++satirNo_}, {"firma_kod", "M1"}, {"kanal", kanal}}}});
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kasaEkraniGunSenaryosu(), QStringLiteral("kasa@t.test"));
    cevrimdisi_kuyruk::zamanlariAyarla(1h, 25s);  // the queue sends only when asked
  }
  void init() {
    ortam_.hazirla();
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    Tercihler::ortak().yaz(QStringLiteral("fisOtomatik"), false);
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), false);
  }
  void cleanup() {
    ana_.reset();
    kte::kasaMenuGizli().ayarla(false);
    kte::kasaTamEkran().ayarla(false);
    for (const Json &k : cevrimdisi_kuyruk::kayitlar())
      bekle(cevrimdisi_kuyruk::hataliKaydiSil(json::metin(k["id"])));
    cevrimdisi_kuyruk::kuyrukDurumu().ayarla({});
    ortam_.bitir();
  }

  void vardiyaGunu() {
    KasaEkrani *e = ac();
    // Closed till: the amber bar and the prompt; the chip takes no room.
    QVERIFY(bekleKosul([&] { return diyalog<kv::AcmaPenceresi>() != nullptr; }));
    QCOMPARE(bar("kapali"), QStringLiteral("Kasa 2 kapalı: satış yapılamaz. <u>Kasayı aç</u>"));
    QVERIFY(!e->kuyruk_->isVisible());
    auto *d = diyalog<kv::AcmaPenceresi>();
    QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("pin")), QStringLiteral("1234"));
    d->findChild<QLineEdit *>(QStringLiteral("acilisNakdi"))->setText(QStringLiteral("100"));
    durum(kasaEkraniGunAcik(0, 0));
    d->findChild<QPushButton *>(QStringLiteral("kasayiAc"))->click();
    QVERIFY(bekleKosul([&] { return bar("nakit") == QStringLiteral("Nakit 100,00 ₺"); }));
    // Read before the control call below: it runs the event loop, in which a
    // later read may draw the bar anew (new labels show one turn later).
    QCOMPARE(bar("tahsilat"), QStringLiteral("Tahsilat 0,00 ₺"));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("kasa_ac")).back()["govde"],
              j(R"({"f": "M1", "pin": "1234", "acilis_nakit": 100.0})"));

    // A sale; the backend books it and the "kasa" change reads the bar again.
    sat();
    QVERIFY(bekleKosul([&] { return mesaj().startsWith(QStringLiteral("Satış #501")); }));
    QVERIFY(ortam_.kanallarKatildi());
    durum(kasaEkraniGunAcik(20, 20));
    degisiklik("kasa");
    QVERIFY(bekleKosul([&] { return bar("nakit") == QStringLiteral("Nakit 120,00 ₺"); }));
    QCOMPARE(bar("tahsilat"), QStringLiteral("Tahsilat 20,00 ₺"));

    // Without a connection the sale waits in the chip above the panels.
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "<html>Bad gateway</html>", "adet": 1})"));
    sat();
    QVERIFY(
        bekleKosul([&] { return mesaj().startsWith(QStringLiteral("İnternet yok: satış sıraya alındı")); }));
    auto *cip = e->kuyruk_->findChild<QPushButton *>(QStringLiteral("bekleyenCip"));
    QVERIFY(bekleKosul([&] { return cip->isVisible(); }));
    QCOMPARE(cip->text(), QStringLiteral("⏳ 1 işlem sırada · internet bekleniyor"));
    // The network is back: a tap sends it and the chip goes.
    const size_t satislar = ortam_.cagrilar(QStringLiteral("kasa_satisi_tekil")).size();
    cip->click();
    QVERIFY(bekleKosul([&] { return !e->kuyruk_->isVisible(); }));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kasa_satisi_tekil")).size(), satislar + 1);
    QVERIFY(cevrimdisi_kuyruk::kuyrukDurumu().deger().bekleyen.isEmpty());

    // Close with the counted cash: the Z report, then the next prompt.
    durum(kasaEkraniGunKapali());
    gorunen<QPushButton>(QStringLiteral("kasayiKapat"))->click();
    QVERIFY(bekleKosul([&] { return diyalog<kv::KapanisPenceresi>() != nullptr; }));
    auto *k = diyalog<kv::KapanisPenceresi>();
    k->findChild<QLineEdit *>(QStringLiteral("sayilanNakit"))->setText(QStringLiteral("115"));
    k->findChild<QPushButton *>(QStringLiteral("kapatZ"))->click();
    QDialog *z = nullptr;
    QVERIFY(bekleKosul([&] { return (z = adliDiyalog(QStringLiteral("zRaporu"))) != nullptr; }));
    QString fark;
    for (QWidget *s : z->findChildren<QWidget *>(QStringLiteral("zSatir")))
      if (s->property("etiket").toString() == QStringLiteral("Fark")) fark = s->property("deger").toString();
    QCOMPARE(fark, QStringLiteral("-5,00 ₺"));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("kasa_kapat")).back()["govde"],
              j(R"({"f": "M1", "sayilan_nakit": 115.0, "notu": null})"));
    z->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    QVERIFY(bekleKosul([&] { return diyalog<kv::AcmaPenceresi>() != nullptr; }));
    QVERIFY(bekleKosul([&] { return !bar("kapali").isEmpty(); }));
    diyalog<kv::AcmaPenceresi>()->reject();
  }

  // F11 on the real window and back, Esc under a dialog, the menu key: the
  // same register with its cart, over the whole window or in its place.
  void tamEkran_data() {
    QTest::addColumn<bool>("buyuk");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
  }
  void tamEkran() {
    QFETCH(bool, buyuk);
    KasaEkrani *e = ac(buyuk);
    QVERIFY(bekleKosul([&] { return diyalog<kv::AcmaPenceresi>() != nullptr; }));
    diyalog<kv::AcmaPenceresi>()->reject();  // "Açmadan bak"
    QTRY_COMPARE(ana_->isMaximized(), buyuk);
    const QRect once = ana_->geometry();
    e->ekle(e->urunler_->at(0));
    e->sayiTusu(QStringLiteral("3"));
    QWidget *odak = gorunen<QLineEdit>(QStringLiteral("arama"));
    odak->setFocus();

    // The menu key first on the left, the full-screen key over the right pane.
    auto *menu = gorunen<KasaMenuDugmesi>();
    auto *tam = gorunen<KasaTamEkranDugmesi>();
    QVERIFY(menu && tam);
    QVERIFY(e->sol_->isAncestorOf(menu) && e->sag_->isAncestorOf(tam));
    QCOMPARE(tam->text(), yazi_tipi::yedekli(QStringLiteral("⛶"), QStringLiteral("⤢")));

    QTest::keyClick(odak, Qt::Key_F11);
    QVERIFY(kte::kasaTamEkran().deger() && kte::kasaMenuGizli().deger());
    QTRY_VERIFY(ana_->isFullScreen());
    QTRY_COMPARE(ana_->geometry(), ana_->screen()->geometry());
    // Over the whole window, 28 free at the top, the same cart and pad.
    QVERIFY(e->kaplama_->katman());
    QTRY_COMPARE(icerik()->window(), ana_.get());
    QVERIFY(!e->isAncestorOf(icerik()));
    QTRY_COMPARE(e->kaplama_->katman()->geometry(), ana_->rect());
    QCOMPARE(icerik()->parentWidget()->layout()->contentsMargins().top(), KasaKaplama::ustBosluk);
    QCOMPARE(e->sepet_.satirlar.size(), 1);
    QCOMPARE(e->sepet_.pad, QStringLiteral("3"));
    QCOMPARE(tam->text(), QStringLiteral("⤡"));

    // Esc under the purchase dialog closes only the dialog.
    bas(QStringLiteral("alimDugmesi"));
    QDialog *alim = nullptr;
    QVERIFY(bekleKosul([&] { return (alim = adliDiyalog(QStringLiteral("alimDiyalogu"))) != nullptr; }));
    QTest::keyClick(alim, Qt::Key_Escape);
    QTRY_VERIFY(!adliDiyalog(QStringLiteral("alimDiyalogu")));
    QVERIFY(kte::kasaTamEkran().deger());
    QVERIFY(ana_->isFullScreen());

    // Esc on the register leaves full screen; the menu stays hidden.
    QTest::keyClick(odak, Qt::Key_Escape);
    QVERIFY(!kte::kasaTamEkran().deger());
    QTRY_VERIFY(!ana_->isFullScreen());
    QTRY_COMPARE(ana_->isMaximized(), buyuk);
    if (!buyuk) QTRY_COMPARE(ana_->geometry(), once);
    QVERIFY(kte::kasaMenuGizli().deger());
    QCOMPARE(icerik()->parentWidget()->layout()->contentsMargins().top(), 0);
    QCOMPARE(icerik()->window(), ana_.get());
    QVERIFY(!e->isAncestorOf(icerik()));

    // The menu key puts the register back in its place, cart and all.
    menu->click();
    QVERIFY(!kte::kasaMenuGizli().deger());
    QVERIFY(e->isAncestorOf(icerik()));
    QVERIFY(!e->kaplama_->katman());
    QCOMPARE(e->sepet_.satirlar.size(), 1);
    QCOMPARE(e->sepet_.pad, QStringLiteral("3"));
    // Keys still reach the register in its place.
    odak->clearFocus();
    QTest::keyClick(ana_.get(), Qt::Key_5);
    QCOMPARE(e->sepet_.pad, QStringLiteral("35"));
  }

  // A register opened while the menu is hidden covers the window at once,
  // and its panes follow the window's width, not the page's: 900 wide is
  // side by side although the page beside the menu is narrower than 768.
  void menuGizliAcilir() {
    kte::kasaMenuGizli().ayarla(true);
    KasaEkrani *e = ac(false, 900);
    QVERIFY(e->width() < 768);
    QTRY_COMPARE(icerik()->window(), ana_.get());
    QVERIFY(!e->isAncestorOf(icerik()));
    QTRY_COMPARE(e->kaplama_->katman()->geometry(), ana_->rect());
    QTRY_VERIFY(icerik()->width() >= 768);
    QTRY_COMPARE(e->sol_->y(), e->sagKaydirma_->y());
    QCOMPARE(e->sagKaydirma_->width(), 416);
  }

  // "Özet" while in full screen closes the register and restores the window.
  void ozetTamEkrandan() {
    KasaEkrani *e = ac();
    QVERIFY(bekleKosul([&] { return diyalog<kv::AcmaPenceresi>() != nullptr; }));
    diyalog<kv::AcmaPenceresi>()->reject();
    const QRect once = ana_->geometry();
    gorunen<KasaTamEkranDugmesi>()->click();
    QTRY_VERIFY(ana_->isFullScreen());
    bas(QStringLiteral("ozetTusu"));
    QTRY_VERIFY(!ekran_);
    QVERIFY(!kte::kasaTamEkran().deger());
    QTRY_VERIFY(!ana_->isFullScreen());
    QTRY_COMPARE(ana_->geometry(), once);
    QVERIFY(!ana_->findChild<QWidget *>(QStringLiteral("kasaKatmani")));
    Q_UNUSED(e);
  }

  // The purchase key and, after a sale, the invoice key open their dialogs.
  void dugmeler_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<bool>("satisla");
    QTest::addColumn<QString>("pencere");
    QTest::addColumn<QString>("okuma");
    QTest::newRow("purchase") << "alimDugmesi" << false << "alimDiyalogu"
                              << "isletme_profilim";
    QTest::newRow("invoice") << "faturaKesDugmesi" << true << "faturaDiyalogu"
                             << "e_belge_ayari";
  }
  void dugmeler() {
    QFETCH(QString, dugme);
    QFETCH(bool, satisla);
    QFETCH(QString, pencere);
    QFETCH(QString, okuma);
    ac();
    QVERIFY(bekleKosul([&] { return diyalog<kv::AcmaPenceresi>() != nullptr; }));
    diyalog<kv::AcmaPenceresi>()->reject();
    if (satisla) {
      auto *f = gorunen<QPushButton>(dugme);
      QVERIFY(f);
      QVERIFY(!f->isEnabled());  // no sale yet
      sat();
      QVERIFY(bekleKosul([&] { return mesaj().startsWith(QStringLiteral("Satış #501")); }));
    }
    QAbstractButton *b = nullptr;
    QVERIFY(bekleKosul([&] { return (b = gorunen<QAbstractButton>(dugme)) && b->isEnabled(); }));
    b->click();
    QDialog *d = nullptr;
    QVERIFY(bekleKosul([&] { return (d = adliDiyalog(pencere)) != nullptr; }));
    QVERIFY(bekleKosul([&] { return !ortam_.cagrilar(okuma).empty(); }));
    QCOMPARE(ortam_.cagrilar(okuma).back()["govde"]["f"], Json("M1"));
    d->reject();
  }
};

QTEST_MAIN(TstKasaEkraniGun)
#include "tst_kasa_ekrani_gun.moc"
