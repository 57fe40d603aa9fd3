// The program's main road, driven through the real widgets (offscreen)
// against the stand-in backend with the demo scenario: start-up, sign-in,
// the gate and its screens, the panel with its menus, pages, F5 and sign-out.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/kayit_ekrani.h"
#include "ekranlar/kosul_onayi.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"
#include "zemvar/agac.h"
#include "zemvar/kalici_durum.h"
#include "zemvar/oturum.h"

namespace {

const int kAnaYolBekle = 20000;

template <class T>
T *bul(QWidget *kok, const QString &ad) {
  return kok ? kok->findChild<T *>(ad) : nullptr;
}

}  // namespace

class TstAnaYol : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  void yeniKok() {
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
  }

  void girisYap(const QString &kimlik = QStringLiteral("demo@velnora.test"),
                const QString &sifre = QStringLiteral("demo1234")) {
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kAnaYolBekle);
    auto *g = kok_->girisEkrani();
    auto *k = bul<QLineEdit>(g, "kimlik");
    auto *s = bul<QLineEdit>(g, "sifre");
    QVERIFY(k && s);
    k->setText(kimlik);
    s->setText(sifre);
    QTest::keyClick(s, Qt::Key_Return);
  }

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  bool gorunumBekle(const QString &ad) {
    if (bekleKosul([&] { return kapi() && kapi()->gorunum() == ad; }, kAnaYolBekle)) return true;
    qWarning("beklenen görünüm %s, şu an %s", qPrintable(ad),
             kapi() ? qPrintable(kapi()->gorunum()) : "kapı yok");
    return false;
  }

  // The menu's pages and groups, for a failure's message.
  QString menuYollari() {
    QStringList l;
    if (auto *p = panelBul())
      for (auto *w : p->solSutun()->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("menu:")) ||
            w->objectName().startsWith(QLatin1String("grup:")))
          l << w->objectName();
    return l.join(QLatin1Char(' '));
  }

  // The demo restaurant's sections as "bolumlerim" lists them.
  static Json demoBolumleri() {
    return BaslangicOrtami::demoSenaryosu()["kayitlar"]["bolumler"]["satirlar"]["DEMO01"];
  }

  QPushButton *menuDugmesi(const QString &yol) {
    auto *p = panelBul();
    return p ? p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + yol) : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() {
    Panel::yenilemeAraligiAyarla(300);
    ortam.kur();
  }

  void init() {
    ortam.arka().senaryoYukle(BaslangicOrtami::demoSenaryosu());
    ortam.arka().istekleriTemizle();
    panel::panelSayfasi().ayarla(Sayfa::ozet);
  }

  void cleanup() {
    kok_.reset();
    ortam.cikis();
    oturumHatasi().ayarla(std::nullopt);
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void anaYol() {
    yeniKok();
    QVERIFY(kok_->girisEkrani());
    QVERIFY(!kapi());
    QCOMPARE(kok_->windowTitle(), QStringLiteral("Velnora İşletme"));

    // Enter twice quickly starts one sign-in.
    auto *g = kok_->girisEkrani();
    bul<QLineEdit>(g, "kimlik")->setText(QStringLiteral("  demo@velnora.test "));
    auto *s = bul<QLineEdit>(g, "sifre");
    s->setText(QStringLiteral("demo1234"));
    QTest::keyClick(s, Qt::Key_Return);
    QTest::keyClick(s, Qt::Key_Return);
    QCOMPARE(bul<QPushButton>(g, "girisDugmesi")->text(), QStringLiteral("Giriş yapılıyor..."));
    QVERIFY(!bul<QPushButton>(g, "girisDugmesi")->isEnabled());

    QVERIFY(gorunumBekle("panel"));
    QCOMPARE(ortam.arka().isteklerYolu("/auth/v1/token").size(), size_t(1));
    Panel *p = panelBul();
    QCOMPARE(p->isletme().kod, QStringLiteral("DEMO01"));

    // The side menu follows the sections and the profile: a restaurant's
    // summary is "Kasa"; the demo business works with the order board.
    QTRY_VERIFY_WITH_TIMEOUT(menuDugmesi("/panel/masalar"), kAnaYolBekle);
    QTRY_COMPARE_WITH_TIMEOUT(menuDugmesi("/panel")->accessibleName(), QStringLiteral("Kasa"), kAnaYolBekle);
    QVERIFY(menuDugmesi("/panel/stok"));
    QVERIFY(menuDugmesi("/panel/kuryeler"));
    QVERIFY(menuDugmesi("/panel/ayarlar"));
    QVERIFY(menuDugmesi("/panel/siparisler"));
    QVERIFY(menuDugmesi("/panel/urunler"));
    QVERIFY(menuDugmesi("/panel/muhasebe"));
    QVERIFY(!menuDugmesi("/panel/paket-ilanlari"));
    // Badges of the package streams: the demo pool holds five waiting
    // packages (the reserved ones are not counted) and one courier is out
    // with a delivery.
    auto rozet = [this](const QString &yol) -> QString {
      auto *b = menuDugmesi(yol);
      auto *r = b ? b->findChild<QLabel *>("rozet") : nullptr;
      return r ? r->text() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(rozet("/panel/dagitim"), QStringLiteral("1"), kAnaYolBekle);
    QTRY_COMPARE_WITH_TIMEOUT(rozet("/panel/paketler"), QStringLiteral("5"), kAnaYolBekle);
    QCOMPARE(rozet("/panel/stok"), QString());
    auto firmaNo = [p] {
      auto *l = p->solSutun()->findChild<QLabel *>("firmaNo");
      return l ? l->text() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firmaNo(), QStringLiteral("Firma No: 100245"), kAnaYolBekle);

    // Choosing a page from the menu.
    QTest::mouseClick(menuDugmesi("/panel/stok"), Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::stok);
    QTRY_COMPARE_WITH_TIMEOUT(p->sayfaGovdesi()->objectName(), QStringLiteral("stokDEMO01"), kAnaYolBekle);
    QVERIFY(!p->sayfaGovdesi()->inherits("YerTutucuSayfa"));  // the stock page itself
    QTRY_VERIFY_WITH_TIMEOUT(
        menuDugmesi("/panel/stok") && menuDugmesi("/panel/stok")->property("secili").toBool(), kAnaYolBekle);

    // The shared pools from the menu: the pools page itself, with its tabs.
    QTest::mouseClick(menuDugmesi("/panel/havuzlar"), Qt::LeftButton);
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::havuzlar);
    QTRY_COMPARE_WITH_TIMEOUT(p->sayfaGovdesi()->objectName(),
                              sayfalar::sayfaAnahtari(Sayfa::havuzlar, p->isletme()), kAnaYolBekle);
    QVERIFY(qobject_cast<HavuzlarSayfasi *>(p->sayfaGovdesi()));

    // The settings page is a page of its own, keyed by the business.
    panel::webYoluylaGit(QStringLiteral("/panel/ayarlar"));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi()), kAnaYolBekle);
    QCOMPARE(p->sayfaGovdesi()->objectName(), QStringLiteral("ayarlarDEMO01"));

    // By web path.
    panel::webYoluylaGit(QStringLiteral("/panel/paketler"));
    QTRY_COMPARE_WITH_TIMEOUT(p->sayfaGovdesi()->objectName(), QStringLiteral("havuzDEMO01"), kAnaYolBekle);

    // F5 throws the page away and builds it anew.
    QPointer<QWidget> eski = p->sayfaGovdesi();
    QTest::keyClick(p, Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(eski.isNull(), kAnaYolBekle);
    QCOMPARE(p->yenilemeSayaci(), 1);
    QCOMPARE(p->sayfaGovdesi()->objectName(), QStringLiteral("havuzDEMO01"));
    auto *yenile = p->solSutun()->findChild<QPushButton *>("yenile");
    QCOMPARE(yenile->text(), QStringLiteral("Yenile (F5)"));
    eski = p->sayfaGovdesi();
    QTest::mouseClick(yenile, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(eski.isNull(), kAnaYolBekle);
    QCOMPARE(p->yenilemeSayaci(), 2);

    // The periodic redraw runs without any event.
    const int once = p->cizimSayisi();
    QTRY_VERIFY_WITH_TIMEOUT(p->cizimSayisi() >= once + 2, kAnaYolBekle);

    // Sign-out from the menu's foot: back to the sign-in screen, and the
    // tree store's read cache is empty.
    const QString uid = Oturum::uid().value_or(QString());
    Json sorgu = Json::object();
    sorgu["alan"] = "uid";
    sorgu["esit"] = json::ss(uid);
    const QString kopya = Agac::_kopyaAnahtari(Agac::_temiz(QStringLiteral("basvurular")), sorgu);
    QVERIFY(Agac::_kopya(kopya).has_value());
    QTest::mouseClick(p->solSutun()->findChild<QPushButton *>("cikisYap"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kAnaYolBekle);
    QVERIFY(!Oturum::acik());
    QVERIFY(!Agac::_kopya(kopya).has_value());
    QVERIFY(!kok_->girisEkrani()->ilkHata().has_value());
  }

  void kayitliOturumIlkKaredeKapi() {
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    kok_.reset();
    // A second root while signed in shows the gate at once.
    yeniKok();
    QVERIFY(kapi());
    QVERIFY(!kok_->girisEkrani());
  }

  void bekleyenCihaz() {
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_giris"},
         {"cevap", {{"durum", "bekliyor"}, {"anaAd", "Kasa PC"}, {"kullanimlar", {"kasa"}}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihaz_sifirlama_iste"}, {"bos", true}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("cihazBekliyor"));
    auto *metin = bul<QLabel>(kapi(), "metin");
    QVERIFY(metin->text().startsWith(QStringLiteral("Hesabınız başka bir cihazda (Kasa PC) kayıtlı.")));

    // The reset request.
    QTest::mouseClick(bul<QPushButton>(kapi(), "ulasamiyorum"), Qt::LeftButton);
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = kok_->findChild<QDialog *>("talepDiyalogu")) && d->isVisible(),
                             kAnaYolBekle);
    d->findChild<QPlainTextEdit *>("aciklama")->setPlainText(QStringLiteral("telefonum kayboldu"));
    QTest::mouseClick(d->findChild<QPushButton *>("talebiGonder"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        bilesenler::gosterilenBildirim(kok_.get()) &&
            bilesenler::gosterilenBildirim(kok_.get())->text() == QStringLiteral("Talebiniz admine iletildi"),
        kAnaYolBekle);
    const Json istek = ortam.arka().isteklerYolu("/rpc/cihaz_sifirlama_iste");
    QCOMPARE(istek.size(), size_t(1));
    QCOMPARE(istek[0]["govde"]["aciklama"], Json("telefonum kayboldu"));
    QCOMPARE(kapi()->gorunum(), QStringLiteral("cihazBekliyor"));
  }

  void ekranSecimiSonraBekleme() {
    ortam.arka().cevapAyarla({{"tur", "rpc"},
                              {"ad", "cihaz_giris"},
                              {"cevap", {{"durum", "bekliyor"}, {"kullanimlar", Json::array()}}}});
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_ekran_secenekleri"},
         {"cevap",
          {{{"anahtar", "kasa"}, {"ad", "Kasa"}}, {{"anahtar", "mutfak"}, {"ad", "Mutfak ekranı"}}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihaz_kullanim_sec"}, {"bos", true}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("ekranSecimi"));
    QCheckBox *kasa = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((kasa = bul<QCheckBox>(kapi(), "secenek_kasa")), kAnaYolBekle);
    auto *gonder = bul<QPushButton>(kapi(), "gonder");
    QVERIFY(!gonder->isEnabled());
    kasa->setChecked(true);
    QVERIFY(gonder->isEnabled());
    // After the choice the backend knows the usage; no main device name.
    ortam.arka().cevapAyarla({{"tur", "rpc"},
                              {"ad", "cihaz_giris"},
                              {"cevap", {{"durum", "bekliyor"}, {"kullanimlar", {"kasa"}}}}});
    QTest::mouseClick(gonder, Qt::LeftButton);
    QVERIFY(gorunumBekle("cihazBekliyor"));
    QVERIFY(bul<QLabel>(kapi(), "metin")->text().contains(QStringLiteral("(ana cihaz)")));
    const Json istek = ortam.arka().isteklerYolu("/rpc/cihaz_kullanim_sec");
    QCOMPARE(istek.size(), size_t(1));
    QCOMPARE(istek[0]["govde"]["kullanimlar"], Json({"kasa"}));
  }

  // A failed read of the usage options is no empty list: the screen stays
  // with the reason under the options, and the gate is not asked again.
  void ekranSecenekleriOkunamaz() {
    ortam.arka().cevapAyarla({{"tur", "rpc"},
                              {"ad", "cihaz_giris"},
                              {"cevap", {{"durum", "bekliyor"}, {"kullanimlar", Json::array()}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"},
                              {"ad", "cihaz_ekran_secenekleri"},
                              {"hata", {{"message", "CIHAZ: Cihaz bulunamadı"}}}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("ekranSecimi"));
    QLabel *hata = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hata = bul<QLabel>(kapi(), "hata")) && hata->isVisible(), kAnaYolBekle);
    QCOMPARE(hata->text(), QStringLiteral("Cihaz bulunamadı"));
    const size_t denetimler = ortam.arka().isteklerYolu("/rpc/cihaz_giris").size();
    QVERIFY(bekleYanitlar());
    QCOMPARE(kapi()->gorunum(), QStringLiteral("ekranSecimi"));
    QCOMPARE(ortam.arka().isteklerYolu("/rpc/cihaz_giris").size(), denetimler);
  }

  void seceneksizCihazDonmez() {
    // No usage offered: the choice hands over to the waiting screen once,
    // instead of asking and checking again without end.
    ortam.arka().cevapAyarla({{"tur", "rpc"},
                              {"ad", "cihaz_giris"},
                              {"cevap", {{"durum", "bekliyor"}, {"kullanimlar", Json::array()}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihaz_ekran_secenekleri"}, {"cevap", Json::array()}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("cihazBekliyor"));
    // A check asked for again from the waiting screen is the later event: it
    // goes through the gate once more and lands on the same screen, and the
    // options have still been asked for once.
    const size_t denetimler = ortam.arka().isteklerYolu("/rpc/cihaz_giris").size();
    QPointer<QWidget> ekran = kapi()->icerik();
    QTest::mouseClick(bul<QPushButton>(kapi(), "yenidenDene"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ekran.isNull(), kAnaYolBekle);
    QVERIFY(gorunumBekle("cihazBekliyor"));
    QVERIFY(ortam.arka().isteklerYolu("/rpc/cihaz_giris").size() > denetimler);
    QCOMPARE(ortam.arka().isteklerYolu("/rpc/cihaz_ekran_secenekleri").size(), size_t(1));
  }

  void ayarlanmamisCihaz() {
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "cihaz_yetkim"}, {"cevap", {{"ayarlanmadi", true}, {"ad", "Mutfak PC"}}}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("ayarlanmadi"));
    QVERIFY(bul<QLabel>(kapi(), "metin")
                ->text()
                .startsWith(QStringLiteral("Mutfak PC: Ana cihazda Ayarlar › Cihazlar'dan")));
    // "Yenile" checks again; the backend has set the device up meanwhile.
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "cihaz_yetkim"}, {"cevap", {{"ana", true}, {"ad", "Mutfak PC"}}}});
    QTest::mouseClick(bul<QPushButton>(kapi(), "yenile"), Qt::LeftButton);
    QVERIFY(gorunumBekle("panel"));
  }

  void reddedilenHesap() {
    Json s = BaslangicOrtami::demoSenaryosu();
    s["agac"]["basvurular"]["7d1f3c2a-5b8e-4a61-9c3d-2e4f6a8b0c11"].erase("onayDurumu");
    ortam.arka().senaryoYukle(s);
    yeniKok();
    girisYap();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani() && kok_->girisEkrani()->ilkHata().has_value(), kAnaYolBekle);
    QVERIFY(!Oturum::acik());
    QPointer<GirisEkrani> ilk = kok_->girisEkrani();
    QCOMPARE(*ilk->ilkHata(), QStringLiteral("Hesabınız onay bekliyor."));
    auto *hata = bul<QLabel>(ilk, "hata");
    QCOMPARE(hata->text(), QStringLiteral("Hesabınız onay bekliyor."));
    QVERIFY(bul<QLineEdit>(ilk, "kimlik")->text().isEmpty());
    // The same refusal again keeps the same sign-in screen.
    girisYap();
    QTRY_VERIFY_WITH_TIMEOUT(!Oturum::acik() && kok_->girisEkrani() && !kok_->girisEkrani()->mesgul() &&
                                 ortam.arka().isteklerYolu("/auth/v1/token").size() == 2,
                             kAnaYolBekle);
    QCOMPARE(bul<QLabel>(kok_->girisEkrani(), "hata")->text(), QStringLiteral("Hesabınız onay bekliyor."));
    QVERIFY(bul<QLineEdit>(kok_->girisEkrani(), "sifre")->text().isEmpty());
  }

  void yanlisSifre() {
    yeniKok();
    girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("yanlis"));
    auto *g = kok_->girisEkrani();
    QTRY_VERIFY_WITH_TIMEOUT(!g->mesgul() && !bul<QLabel>(g, "hata")->text().isEmpty(), kAnaYolBekle);
    QCOMPARE(bul<QLineEdit>(g, "sifre")->text(), QStringLiteral("yanlis"));
    QCOMPARE(bul<QPushButton>(g, "girisDugmesi")->text(), QStringLiteral("Giriş yap"));
    QVERIFY(!Oturum::acik());
  }

  void sifremiUnuttumBosKimlik() {
    yeniKok();
    auto *g = kok_->girisEkrani();
    bul<QLineEdit>(g, "kimlik")->setText(QStringLiteral("   "));
    emit bul<QLabel>(g, "sifremiUnuttum")->linkActivated(QStringLiteral("#"));
    QCOMPARE(bul<QLabel>(g, "hata")->text(),
             QStringLiteral("Önce telefon numaranızı (ya da e-postanızı) yazın."));
    // The same request with an address is the later event: once its answer is
    // on screen, it is the only request that was sent.
    bul<QLineEdit>(g, "kimlik")->setText(QStringLiteral("demo@velnora.test"));
    emit bul<QLabel>(g, "sifremiUnuttum")->linkActivated(QStringLiteral("#"));
    QTRY_VERIFY_WITH_TIMEOUT(
        !bul<QLabel>(g, "bilgi")->text().isEmpty() || !bul<QLabel>(g, "hata")->text().isEmpty(),
        kAnaYolBekle);
    QCOMPARE(ortam.arka().isteklerYolu("/functions/v1/giris").size(), size_t(1));
  }

  void baglantiKopunca() {
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    // Let the panel's own first reads finish: the failure below is for the check.
    QTRY_VERIFY_WITH_TIMEOUT(ortam.arka().isteklerYolu("/rpc/kosul_durumum").size() == 1, kAnaYolBekle);
    QVERIFY(bekleYanitlar());
    // The next check finds no backend: shown as such, with a retry. Only the
    // check's read of the account fails: the panel's periodic reads may run
    // in between.
    ortam.arka().aksaklik(
        {{"durum", 503}, {"govde", "<html>bakımda</html>"}, {"adet", 1}, {"icerir", "basvurular"}});
    oturum_durumu::oturumuYenile().artir();
    QVERIFY(gorunumBekle("baglantiHatasi"));
    QVERIFY(Oturum::acik());
    QTest::mouseClick(bul<QPushButton>(kapi(), "yenidenDene"), Qt::LeftButton);
    QVERIFY(gorunumBekle("panel"));
  }

  // An account read that answers something unreadable is a failed read with
  // a retry, never a statement about the account ("Bu hesap bir firmanın
  // sahibi olarak kayıtlı değil."), and the user stays signed in.
  void bozukCevapOkumaHatasidir_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("liste") << 200 << QByteArray(R"(["bozuk"])");
    QTest::newRow("json değil") << 200 << QByteArray("<html>ara sunucu</html>");
    QTest::newRow("400") << 400 << QByteArray(R"({"code":"PGRST100","message":"bozuk sorgu"})");
  }
  void bozukCevapOkumaHatasidir() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    QTRY_VERIFY_WITH_TIMEOUT(ortam.arka().isteklerYolu("/rpc/kosul_durumum").size() == 1, kAnaYolBekle);
    QVERIFY(bekleYanitlar());
    ortam.arka().aksaklik(
        {{"durum", durum}, {"govde", govde.toStdString()}, {"adet", 1}, {"icerir", "basvurular"}});
    oturum_durumu::oturumuYenile().artir();
    QVERIFY(gorunumBekle("baglantiHatasi"));
    QVERIFY(Oturum::acik());
    QTest::mouseClick(bul<QPushButton>(kapi(), "yenidenDene"), Qt::LeftButton);
    QVERIFY(gorunumBekle("panel"));
  }

  // A read of the check that fails or cannot be read (here the owner of the
  // business, or the application) is shown as a read error in words, with a
  // retry that opens the panel once the backend answers again; a value that
  // is really missing keeps its refusal on the sign-in screen.
  void okumaHatasiTekrarDenenir_data() {
    QTest::addColumn<Json>("aksaklik");  // for the stand-in's next answers, or null
    QTest::addColumn<Json>("cevap");     // one tree read's answer, {"yol", "veri"}, or null
    QTest::addColumn<QString>("mesaj");  // the read error, empty for a refusal
    QTest::addColumn<QString>("ret");    // the refusal on the sign-in screen

    const QString sunucu = QStringLiteral("Sunucu şu an yanıt vermiyor. Biraz sonra yeniden deneyin.");
    const QString okunamadi = QStringLiteral("Hesap bilgileri okunamadı. Yeniden deneyin.");
    const QString baglanti =
        QStringLiteral("Sunucuya bağlanılamadı. İnternet bağlantınızı kontrol edip yeniden deneyin.");
    const QString sahip = QStringLiteral("firmalar/DEMO01/patronUid");
    QTest::newRow("sahip 500") << Json{{"durum", 500},
                                       {"govde", "<html>hata</html>"},
                                       {"adet", 1},
                                       {"icerir", "DEMO01/patronUid"}}
                               << Json() << sunucu << QString();
    QTest::newRow("sahip bağlantı koptu")
        << Json{{"kopar", true}, {"adet", 2}, {"icerir", "DEMO01/patronUid"}} << Json() << baglanti
        << QString();
    QTest::newRow("sahip harita") << Json() << Json{{"yol", sahip.toStdString()}, {"veri", {{"uid", "x"}}}}
                                  << okunamadi << QString();
    QTest::newRow("başvurular harita değil")
        << Json() << Json{{"yol", "basvurular"}, {"veri", Json::array({"kayit"})}} << okunamadi << QString();
    QTest::newRow("sahip yok") << Json() << Json{{"yol", sahip.toStdString()}, {"veri", nullptr}} << QString()
                               << QStringLiteral("Bu hesap bir firmanın sahibi olarak kayıtlı değil.");
  }
  void okumaHatasiTekrarDenenir() {
    QFETCH(Json, aksaklik);
    QFETCH(Json, cevap);
    QFETCH(QString, mesaj);
    QFETCH(QString, ret);
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    QTRY_VERIFY_WITH_TIMEOUT(ortam.arka().isteklerYolu("/rpc/kosul_durumum").size() == 1, kAnaYolBekle);
    QVERIFY(bekleYanitlar());
    if (!cevap.is_null())
      ortam.arka().cevapAyarla({{"tur", "rpc"},
                                {"ad", "yoldan_oku_ozetli"},
                                {"adet", 1},
                                {"arguman", {{"yol", cevap["yol"]}}},
                                {"cevap", {{"veri", cevap["veri"]}}}});
    if (!aksaklik.is_null()) ortam.arka().aksaklik(aksaklik);
    oturum_durumu::oturumuYenile().artir();
    if (!ret.isEmpty()) {
      QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani() && kok_->girisEkrani()->ilkHata().has_value(),
                               kAnaYolBekle);
      QCOMPARE(*kok_->girisEkrani()->ilkHata(), ret);
      QCOMPARE(bul<QLabel>(kok_->girisEkrani(), "hata")->text(), ret);
      QVERIFY(!Oturum::acik());
      return;
    }
    QVERIFY(gorunumBekle("baglantiHatasi"));
    QCOMPARE(bul<QLabel>(kapi(), "mesaj")->text(), mesaj);
    QVERIFY(Oturum::acik());
    // The backend answers again: the owner's read goes through (a dropped
    // connection that Qt did not send again is used up here).
    bool okundu = false;
    for (int i = 0; i < 3 && !okundu; ++i) {
      try {
        bekle(Agac::oku(QStringLiteral("firmalar/DEMO01/patronUid")));
        okundu = true;
      } catch (...) {
      }
    }
    QVERIFY(okundu);
    auto *yeniden = bul<QPushButton>(kapi(), "yenidenDene");
    QVERIFY(yeniden && yeniden->isVisible() && yeniden->isEnabled());
    QTest::mouseClick(yeniden, Qt::LeftButton);
    QVERIFY(gorunumBekle("panel"));
  }

  void bolumKapaliSayfasiniGizler() {
    Json b = demoBolumleri();
    for (auto &x : b)
      if (x["bolum"] == "masa") x["acik"] = false;
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", b}});
    panel::panelSayfasi().ayarla(Sayfa::masalar);
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    // Until the reload for this panel arrives, the earlier list answers.
    QTRY_VERIFY_WITH_TIMEOUT(ortam.arka().isteklerYolu("/rpc/bolumlerim").size() == 1 &&
                                 menuDugmesi("/panel/stok") && !menuDugmesi("/panel/masalar"),
                             kAnaYolBekle);
    // The open page stays on screen once every read has been answered; only
    // its button is missing.
    QVERIFY(bekleYanitlar());
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::masalar);
    QCOMPARE(panelBul()->sayfaGovdesi()->objectName(), QStringLiteral("masalarDEMO01"));
  }

  void seritler_data() {
    QTest::addColumn<QString>("yetki");
    QTest::addColumn<bool>("izliyor");
    QTest::addColumn<QString>("seritler");  // visible strips
    QTest::addColumn<int>("sarma");         // 0 none, 1 approvals allowed, 2 read-only
    QTest::newRow("ana cihaz") << R"({"ana":true})" << false << "" << 0;
    QTest::newRow("yalniz onay") << R"({"yalnizOnay":true,"ad":"Kasa 2"})" << false << "yalnizOnaySeridi"
                                 << 1;
    QTest::newRow("yalniz onay ana") << R"({"yalnizOnay":true,"ana":true})" << false << "" << 0;
    QTest::newRow("salt okunur") << R"({"saltOkunur":true,"ad":"Ofis"})" << false << "saltOkunurSeridi" << 2;
    QTest::newRow("salt ve onay") << R"({"saltOkunur":true,"yalnizOnay":true})" << false << "yalnizOnaySeridi"
                                  << 1;
    QTest::newRow("merkez izliyor") << R"({"ana":true,"saltOkunur":true})" << true << "merkezIzlemeSeridi"
                                    << 2;
  }
  void seritler() {
    QFETCH(QString, yetki);
    QFETCH(bool, izliyor);
    QFETCH(QString, seritler);
    QFETCH(int, sarma);
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"}, {"ad", "cihaz_yetkim"}, {"cevap", Json::parse(yetki.toStdString())}});
    if (izliyor) {
      // A headquarters owner watching a dealer, with the business mode open.
      ortam.arka().cevapAyarla(
          {{"tur", "rpc"},
           {"ad", "merkez_durumum"},
           {"cevap", {{"acik", true}, {"rol", "sahip"}, {"isletmeler", Json::array()}}}});
      ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "merkez_izliyor_muyum"}, {"cevap", true}});
    }
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    Panel *p = panelBul();
    if (izliyor) {
      QTRY_VERIFY_WITH_TIMEOUT(p->merkezde(), kAnaYolBekle);
      merkez::merkezModu().ayarla(false);
      QTRY_VERIFY_WITH_TIMEOUT(p->merkezIzliyor() && !p->merkezde(), kAnaYolBekle);
    }
    const QStringList hepsi{"yalnizOnaySeridi", "merkezIzlemeSeridi", "saltOkunurSeridi"};
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const auto &ad : hepsi)
            if (p->findChild<QLabel *>(ad)->isVisible() != (ad == seritler)) return false;
          return true;
        }(),
        kAnaYolBekle);
    if (seritler == "yalnizOnaySeridi" && yetki.contains("Kasa 2"))
      QVERIFY(p->findChild<QLabel *>(seritler)->text().startsWith(
          QStringLiteral("✅ Bu cihaz yalnız onay verir (Kasa 2): ")));
    if (seritler == "saltOkunurSeridi")
      QVERIFY(p->findChild<QLabel *>(seritler)->text().startsWith(
          QStringLiteral("👁 Bu cihaz salt okunur (Ofis): ")));
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi(), kAnaYolBekle);
    auto *alan = qobject_cast<SaltOkunurAlan *>(p->sayfaGovdesi());
    QCOMPARE(alan ? (alan->onaylarAcik() ? 1 : 2) : 0, sarma);
    if (izliyor) merkez::merkezModu().ayarla(false);
  }

  void merkezMenusu() {
    ortam.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "merkez_durumum"},
         {"cevap",
          {{"acik", true},
           {"rol", "sahip"},
           {"merkezAd", "Demo Merkez"},
           {"buCihaz", true},
           {"isletmeler", {{{"kod", "DEMO01"}}, {{"kod", "SUBE2"}}}},
           {"dugumler", {{{"tur", "isletme"}, {"iliski", "bayi"}, {"firma", "SUBE2"}}}}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "merkez_izliyor_muyum"}, {"cevap", false}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    Panel *p = panelBul();
    // The first opening in a run goes to the headquarters; a later one (an
    // earlier test signed this user in) shows the way back to it.
    QTRY_VERIFY_WITH_TIMEOUT(p->merkezde() || p->solSutun()->findChild<QPushButton *>("merkezeDon"),
                             kAnaYolBekle);
    if (!p->merkezde()) {
      auto *geri = p->solSutun()->findChild<QPushButton *>("merkezeDon");
      QCOMPARE(geri->toolTip(), QStringLiteral("Merkez menüsüne dön"));
      QTest::mouseClick(geri, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(p->merkezde() && p->solSutun()->findChild<QPushButton *>("sekme:ozet"),
                             kAnaYolBekle);
    auto *sol = p->solSutun();
    QVERIFY(sol->findChild<QPushButton *>("sekme:ozet")->property("secili").toBool());
    QVERIFY(sol->findChild<QPushButton *>("sekme:ayar"));
    QVERIFY(!sol->findChild<QPushButton *>("sekme:farkli"));
    QCOMPARE(sol->findChild<QLabel *>("rolSatiri")->text(), QStringLiteral("2 işletme"));
    QCOMPARE(sol->findChild<QPushButton *>("sekme:bayiler")->findChild<QLabel *>("sayi")->text(),
             QStringLiteral("1"));
    QVERIFY(sol->findChild<QPushButton *>("yenile"));
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi()->objectName() == QStringLiteral("merkez-ozet"), kAnaYolBekle);
    QTest::mouseClick(sol->findChild<QPushButton *>("sekme:subeler"), Qt::LeftButton);
    QCOMPARE(merkez::merkezSekmesi().deger(), QStringLiteral("subeler"));
    QTRY_COMPARE_WITH_TIMEOUT(p->sayfaGovdesi()->objectName(), QStringLiteral("merkez-subeler"),
                              kAnaYolBekle);
    merkez::merkezSekmesi().ayarla(QStringLiteral("ozet"));
    merkez::merkezModu().ayarla(false);
  }

  // Both window sizes keep the essential controls inside the window. With
  // VELNORA_EKRAN_GORUNTUSU set to a folder, the screens are saved there.
  void pencereBoyutlari_data() {
    QTest::addColumn<QSize>("boyut");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void pencereBoyutlari() {
    QFETCH(QSize, boyut);
    const QString klasor = qEnvironmentVariable("VELNORA_EKRAN_GORUNTUSU");
    auto icinde = [this](QWidget *w) {
      if (!w || !w->isVisible()) return false;
      const QRect r(w->mapTo(kok_.get(), QPoint(0, 0)), w->size());
      return kok_->rect().contains(r);
    };
    auto kaydet = [&](const QString &ad) {
      if (klasor.isEmpty()) return;
      kok_->grab().save(klasor +
                        QStringLiteral("/%1-%2x%3.png").arg(ad).arg(boyut.width()).arg(boyut.height()));
    };
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(boyut);
    kok_->show();
    QVERIFY(QTest::qWaitForWindowExposed(kok_.get()));
    QCoreApplication::sendPostedEvents();  // the layouts
    auto *g = kok_->girisEkrani();
    QVERIFY(icinde(bul<QPushButton>(g, "girisDugmesi")));
    QVERIFY(icinde(bul<QLineEdit>(g, "kimlik")));
    kaydet(QStringLiteral("giris"));
    QTest::mouseClick(bul<QPushButton>(g, "kayitOl"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    auto *k = qobject_cast<KayitEkrani *>(kok_->gezgin()->currentWidget());
    QVERIFY(k);
    kaydet(QStringLiteral("kayit"));
    kok_->gezgin()->geriAl();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    Panel *p = panelBul();
    QTRY_VERIFY_WITH_TIMEOUT(menuDugmesi("/panel/masalar"), kAnaYolBekle);
    QVERIFY(bekleYanitlar());  // the panel's reads drawn and laid out
    kaydet(QStringLiteral("panel"));
    QVERIFY(icinde(p->solSutun()->findChild<QPushButton *>("cikisYap")));
    QVERIFY(icinde(menuDugmesi("/panel")));
    QVERIFY(icinde(p->solSutun()->findChild<QWidget *>("isletmeKarti")));
    QVERIFY(icinde(p->sayfaGovdesi()));
  }

  void menuGruplari() {
    // The demo's business has its accounting, rental, machine and vehicle
    // sections open, which puts five pages in the stock group; closed,
    // "/panel/stok" is the only page the group shows.
    Json b = demoBolumleri();
    for (auto &x : b)
      if (x["bolum"] == "muhasebe" || x["bolum"] == "kiralama" || x["bolum"] == "makineler" ||
          x["bolum"] == "araclar")
        x["acik"] = false;
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", b}});
    KaliciDurum::yaz(QStringLiteral("panelMenuKapali.teslimat"), false);
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    // Until this panel's sections read is answered the list of the previous
    // panel stands (with the three sections open).
    QTRY_VERIFY_WITH_TIMEOUT(ortam.arka().isteklerYolu("/rpc/bolumlerim").size() >= 1, kAnaYolBekle);
    QVERIFY(bekleYanitlar());
    Panel *p = panelBul();
    QTRY_VERIFY_WITH_TIMEOUT(menuDugmesi("/panel/dagitim"), kAnaYolBekle);
    auto grup = [p](const QString &a) {
      return p->solSutun()->findChild<QFrame *>(QStringLiteral("grup:") + a);
    };
    QVERIFY(grup("teslimat"));
    // Collapsing a group hides its pages and is kept on this computer.
    QTest::mouseClick(grup("teslimat"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        !menuDugmesi("/panel/dagitim") && grup("teslimat") && grup("teslimat")->property("kapali").toBool(),
        kAnaYolBekle);
    QVERIFY(KaliciDurum::oku(QStringLiteral("panelMenuKapali.teslimat")));
    QTRY_VERIFY2_WITH_TIMEOUT(menuDugmesi("/panel/stok"), qPrintable(menuYollari()), kAnaYolBekle);
    // Going to one of its pages from elsewhere opens it again.
    panel::webYoluylaGit(QStringLiteral("/panel/dagitim"));
    QTRY_VERIFY_WITH_TIMEOUT(menuDugmesi("/panel/dagitim"), kAnaYolBekle);
    QVERIFY(!KaliciDurum::oku(QStringLiteral("panelMenuKapali.teslimat")));
    // A group with one visible page has no header and never collapses.
    QTRY_VERIFY2_WITH_TIMEOUT(!grup("stok"), qPrintable(menuYollari()), kAnaYolBekle);
    KaliciDurum::yaz(QStringLiteral("panelMenuKapali.stok"), true);
    const int cizim = p->cizimSayisi();
    p->_yenile();
    QTRY_VERIFY_WITH_TIMEOUT(p->cizimSayisi() > cizim, kAnaYolBekle);
    QVERIFY(menuDugmesi("/panel/stok"));
    KaliciDurum::yaz(QStringLiteral("panelMenuKapali.stok"), false);
  }

  void kosullarKabulEdilir() {
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "kosul_durumum"}, {"cevap", {{"gerekli", true}}}});
    ortam.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "kosullari_onayla"}, {"bos", true}});
    yeniKok();
    girisYap();
    QVERIFY(gorunumBekle("panel"));
    KosulDiyalogu *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = kok_->findChild<KosulDiyalogu *>()) && d->isVisible(), kAnaYolBekle);
    QCOMPARE(d->findChild<QLabel *>("baslik")->text(), QStringLiteral("Kullanım koşulları"));
    QCOMPARE(d->findChild<QCheckBox *>("kabul")->text(), QStringLiteral("Okudum ve kabul ediyorum."));
    QVERIFY(d->findChildren<QLabel *>("madde").isEmpty());
    auto *devam = d->findChild<QPushButton *>("devam");
    QVERIFY(!devam->isEnabled());
    QTest::keyClick(d, Qt::Key_Escape);
    d->close();
    QVERIFY(d->isVisible());
    d->findChild<QCheckBox *>("kabul")->setChecked(true);
    QVERIFY(devam->isEnabled());
    QPointer<KosulDiyalogu> izle(d);
    QTest::mouseClick(devam, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(izle.isNull() || !izle->isVisible(), kAnaYolBekle);
    const Json istek = ortam.arka().isteklerYolu("/rpc/kosullari_onayla");
    QCOMPARE(istek.size(), size_t(1));
    QCOMPARE(istek[0]["govde"], Json({{"rol", "isletme"}}));
  }
};

QTEST_MAIN(TstAnaYol)
#include "tst_ana_yol.moc"
