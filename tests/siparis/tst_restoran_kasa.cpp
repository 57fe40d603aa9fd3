// The restaurant register against the stand-in: a restaurant lands in it at
// "/panel", a save shows the notice, the invoice strip and the receipt and
// brings a fresh form, "📅 Rezerve" saves the cart as a table reservation,
// and the badges follow the periodic reads and the "siparis" feed.
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>

#include "elle_saat.h"
#include "ortak/kasa/kasa_gosterge.h"
#include "ortak/kasa/vergi_takvimi.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/ozet.h"
#include "sayfalar/sayfa_govdesi.h"
#include "servis/fis.h"
#include "servis/yazici.h"
#include "siparis/restoran_kasa.h"
#include "siparis/siparis_girisi.h"
#include "siparis/siparis_girisi_durum.h"
#include "siparis/siparis_musteri.h"
#include "siparis/siparis_restoran_kasa.h"
#include "tst_yazici_cupsd.h"
#include "zemvar/canli.h"

using namespace destek;

class TstRestoranKasa : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  ElleSaat saat_;
  OzelCups cups_;
  SoketYazici alici_;
  bool cupsVar_ = false;
  int degisiklikNo_ = 0;

  std::unique_ptr<RestoranKasa> kasa() {
    auto k = std::make_unique<RestoranKasa>(QStringLiteral("R1"), QStringLiteral("Demo Restoran"), nullptr);
    k->resize(1280, 800);
    k->show();
    [&] { QTRY_VERIFY(k->form() && !k->form()->durum().girdi().urunler.isEmpty()); }();
    return k;
  }
  static QString rozet(RestoranKasa &k, const char *sekme) {
    auto *b = k.findChild<QPushButton *>(QStringLiteral("sekme_") + QLatin1String(sekme));
    auto *r = b ? b->findChild<QLabel *>(QStringLiteral("rozet")) : nullptr;
    return r && r->isVisibleTo(&k) ? r->text() : QString();
  }
  void cevap(const char *yordam, const char *deger) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", yordam}, {"cevap", Json::parse(deger)}});
  }
  void degisiklik(const char *kanal) {
    ortam_.arka().gercekZamanliEkle(
        Json{{"tablo", Canli::tablo},
             {"tur", "INSERT"},
             {"kayit", {{"id", ++degisiklikNo_}, {"firma_kod", "R1"}, {"kanal", kanal}}}});
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(j(R"({
      "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "tablolar": {"firma_degisiklikleri": []},
      "rpc": {
        "isletme_profilim": {"cevap": {"profil": "restoran"}},
        "firma_urunleri": {"cevap": [{"kategori": "Ana", "urunler": [
          {"id": 1, "ad": "Köfte", "fiyat": 120}, {"id": 2, "ad": "Ayran", "fiyat": 25}]}]},
        "kasa_urunleri": {"cevap": [{"id": 1, "satis": 40}]},
        "masalarim": {"cevap": {"masalar": [{"id": 3, "ad": "Masa 3", "alan": "Bahçe"},
                                            {"id": 4, "ad": "Masa 4", "hesap": {"toplam": 240.5}}]}},
        "siparislerim": {"cevap": [{"id": 1, "durum": "bekliyor"}, {"id": 2, "durum": "bekliyor"},
                                   {"id": 3, "durum": "masada"}]},
        "mutfak_uyarilari": {"cevap": [{"id": 1}, {"id": 2}, {"id": 3}]},
        "siparis_gir_tekil": {"cevap": {"siparis": {"id": 41, "toplam": 145}}},
        "rezerve_masa": {"cevap": {"id": 9}}
      }
    })"),
               QStringLiteral("kasa@t.test"));
    RestoranKasa::saatAyarla(&saat_);
    if (OzelCups::kurulu()) {
      QVERIFY(cups_.baslat());
      QVERIFY(alici_.dinle());
      const QString aygit = alici_.aygit();
      QVERIFY(OzelCups::komut("lpadmin", {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
      QVERIFY(OzelCups::komut("lpadmin", {"-d", "TM-T20"}));
      cupsVar_ = true;
    }
    Tercihler::ortak().yaz(QStringLiteral("fisYolu"), "escpos");
  }
  void cleanupTestCase() { RestoranKasa::saatAyarla(nullptr); }
  void init() {
    ortam_.hazirla();
    alici_.gelen.clear();
  }
  void cleanup() { ortam_.bitir(); }

  // Signed in, the panel's first page at "/panel" is the register; "Özet"
  // shows the day with the dashboard, "🧾 Kasaya git ›" a fresh register.
  void paneldeKasa() {
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ozet);
    std::unique_ptr<QWidget> sayfa(
        sayfalar::sayfaGovdesi(Sayfa::ozet, Isletme(QStringLiteral("R1"), QStringLiteral("Demo Restoran"))));
    sayfa->resize(1280, 800);
    sayfa->show();
    QTRY_VERIFY(sayfa->findChild<RestoranKasa *>());
    QPointer<RestoranKasa> ilk = sayfa->findChild<RestoranKasa *>();
    QTRY_VERIFY(ilk->form());
    QCOMPARE(ilk->sekme(), QStringLiteral("yeni"));
    QVERIFY(ilk->form()->durum().kasaDuzeni());
    QTRY_COMPARE(rozet(*ilk, "acik"), QStringLiteral("2"));

    ilk->findChild<QPushButton *>(QStringLiteral("ozetTusu"))->click();
    QTRY_VERIFY(!ilk);
    auto *ozet = sayfa->findChild<QWidget *>(QStringLiteral("gununOzeti"));
    QVERIFY(ozet);
    QCOMPARE(ozet->findChild<QLabel *>(QStringLiteral("baslik"))->text(), QStringLiteral("Günün özeti"));
    QVERIFY(ozet->findChild<IsletmeGostergesi *>());
    QVERIFY(ozet->findChild<VergiTakvimi *>());
    auto *git = ozet->findChild<QAbstractButton *>(QStringLiteral("kasayaGit"));
    QCOMPARE(git->text(), QStringLiteral("🧾 Kasaya git ›"));
    git->click();
    QTRY_VERIFY(sayfa->findChild<RestoranKasa *>());
    QTRY_VERIFY(sayfa->findChild<RestoranKasa *>()->form());
  }

  void kayit_data() {
    QTest::addColumn<QString>("siparis");
    QTest::addColumn<QString>("notu");
    QTest::addColumn<QString>("serit");
    QTest::newRow("masasiz") << R"({"id": 41, "toplam": 145})"
                             << "Kayıt açıldı · 145 ₺; Kasa sekmesinde görünür."
                             << "Sipariş #41";
    QTest::newRow("kesirli-metin-id") << R"({"id": "77", "toplam": 45.5})"
                                      << "Kayıt açıldı · 45,50 ₺; Kasa sekmesinde görünür."
                                      << "Sipariş #77";
    QTest::newRow("toplam-0") << R"({"id": 42, "toplam": 0})"
                              << "Kayıt açıldı; Kasa sekmesinde görünür."
                              << "Sipariş #42";
    QTest::newRow("masali") << R"({"id": 43, "toplam": 90, "masa": "Masa 3"})"
                            << "Kayıt açıldı · 90 ₺; Kasa sekmesinde görünür."
                            << "";
    QTest::newRow("toplamsiz") << R"({"id": 44})"
                               << "Kayıt açıldı; Kasa sekmesinde görünür."
                               << "Sipariş #44";
    QTest::newRow("kuyruk-no") << R"({"id": "Ç-3F2A", "toplam": 145})"
                               << "Kayıt açıldı · 145 ₺; Kasa sekmesinde görünür."
                               << "";
  }
  // A save through the register's form: the cart store emptied, the notice,
  // the invoice strip only for an order without a table with a whole-number
  // id, the receipt on the printer and a fresh form with the tab kept.
  void kayit() {
    QFETCH(QString, siparis);
    QFETCH(QString, notu);
    QFETCH(QString, serit);
    const Json s = Json::parse(siparis.toStdString());
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "siparis_gir_tekil"}, {"cevap", {{"siparis", s}}}});
    auto k = kasa();
    const QString anahtar = QStringLiteral("kasa-sepeti:R1");
    Tercihler::ortak().yaz(anahtar, Json(R"({"kalemler": [{"urunId": 1, "adet": 1}], "ekUcret": 0})"));
    QPointer<SiparisGirisi> eski = k->form();
    auto &d = eski->durum();
    d.urunEkle(d.girdi().urunler.at(0));
    // An order without "zaman" prints the minute of its receipt: the one
    // before the save or, across a minute's turn, the one after.
    const auto fisBaytlari = [&s] {
      return ses_yazici::escpos(fis::fisSatirlari(s, QStringLiteral("Demo Restoran"), 80));
    };
    const QByteArray onceki = fisBaytlari();
    bekle(d.kaydet());
    QTRY_COMPARE(k->notEtiketi_->text(), QStringLiteral("✓ ") + notu);
    QVERIFY(k->notEtiketi_->isVisibleTo(k.get()));
    QVERIFY(!Tercihler::ortak().varMi(anahtar));
    auto *e = k->findChild<QLabel *>(QStringLiteral("faturaEtiketi"));
    QCOMPARE(k->faturaSeridi_->isVisibleTo(k.get()), !serit.isEmpty());
    QCOMPARE(e ? e->text() : QString(), serit);
    QTRY_VERIFY(k->form() && k->form() != eski.data());
    QCOMPARE(k->sekme(), QStringLiteral("yeni"));
    QCOMPARE(ortam_.cagrilar("masalarim").size(), 2u);  // read again for the new form
    if (cupsVar_) {
      QTRY_COMPARE_WITH_TIMEOUT(alici_.gelen.size(), onceki.size(), 30000);
      const QByteArray sonraki = fisBaytlari();
      QVERIFY2(alici_.gelen == onceki || alici_.gelen == sonraki, alici_.gelen.toHex(' ').constData());
    }
  }

  // The notice stays 6 s from the latest save; a table order leaves the
  // strip of an earlier order; "×" removes it.
  void notVeSerit() {
    auto k = kasa();
    bekle(k->girildi(j(R"({"id": 50, "toplam": 10})")));
    saat_.ilerlet(4000);
    bekle(k->girildi(j(R"({"id": 51, "toplam": 20, "masa": "Masa 3"})")));
    QCOMPARE(k->notEtiketi_->text(), QStringLiteral("✓ Kayıt açıldı · 20 ₺; Kasa sekmesinde görünür."));
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("faturaEtiketi"))->text(), QStringLiteral("Sipariş #50"));
    saat_.ilerlet(RestoranKasa::notSuresi - 1);
    QVERIFY(k->notEtiketi_->isVisibleTo(k.get()));
    saat_.ilerlet(1);
    QVERIFY(!k->notEtiketi_->isVisibleTo(k.get()));
    k->findChild<QToolButton *>(QStringLiteral("faturaKapat"))->click();
    QVERIFY(!k->faturaSeridi_->isVisibleTo(k.get()));
    QVERIFY(!k->findChild<QLabel *>(QStringLiteral("faturaEtiketi")) ||
            !k->findChild<QLabel *>(QStringLiteral("faturaEtiketi"))->isVisibleTo(k.get()));
  }

  // "📅 Rezerve": the wide dialog with a full-window form on the selected
  // table in reservation mode with the cart's lines; its save closes the
  // dialog, and the register says where the reservation shows.
  void rezerve() {
    auto k = kasa();
    const auto &ayar = *k->form()->durum().girdi().kasa;
    ayar.masaSec(3);
    siparis_girisi::FormKalemi kalem;
    kalem.urunId = 2;
    kalem.ad = QStringLiteral("Ayran");
    kalem.adet = 2;
    kalem.fiyat = 25;
    ayar.sepet({kalem});
    ayar.rezerve();
    QDialog *pencere = nullptr;
    QTRY_VERIFY((pencere = k->window()->findChild<QDialog *>(QStringLiteral("siparisPenceresi"))));
    QCOMPARE(pencere->windowTitle(), QStringLiteral("Yeni sipariş"));
    auto *f = pencere->findChild<SiparisGirisi *>();
    QVERIFY(f);
    auto &d = f->durum();
    QVERIFY(d.girdi().tamPencere);
    QVERIFY(!d.kasaDuzeni());
    QVERIFY(d.masaRezerve());
    QCOMPARE(d.masa(), std::optional<qint64>(3));
    QCOMPARE(d.kalemler.size(), 1);
    QCOMPARE(d.kalemler[0].urunId, 2);
    d.ad = QStringLiteral("Deniz");
    QPointer<QDialog> p(pencere);
    bekle(d.kaydet());
    QTRY_VERIFY(!p || !p->isVisible());
    QTRY_COMPARE(k->notEtiketi_->text(),
                 QStringLiteral("✓ Masa rezerve edildi; Rezerve sayfasında görünür."));
    const Json r = ortam_.cagrilar("rezerve_masa")[0]["govde"];
    QCOMPARE(r["masa"], Json(3));
    QCOMPARE(r["ad"], Json("Deniz"));
    QVERIFY(!k->faturaSeridi_->isVisibleTo(k.get()));
    QVERIFY(!k->seciliMasa_);  // the fresh form starts without a table
  }

  // The badges: the first reads, the 20 s and 10 s reads, and a change on
  // "siparis" that reads both again; a count of 0 shows no badge.
  void rozetler() {
    auto k = kasa();
    QTRY_COMPARE(rozet(*k, "acik"), QStringLiteral("2"));
    QTRY_COMPARE(rozet(*k, "mutfak"), QStringLiteral("(3)"));
    const auto siparis = ortam_.cagrilar("siparislerim").size();
    const auto mutfak = ortam_.cagrilar("mutfak_uyarilari").size();

    cevap("mutfak_uyarilari", "[]");
    saat_.ilerlet(RestoranKasa::mutfakAraligi);
    QTRY_COMPARE(rozet(*k, "mutfak"), QString());
    QCOMPARE(ortam_.cagrilar("siparislerim").size(), siparis);
    cevap("siparislerim", R"([{"durum": "bekliyor"}])");
    saat_.ilerlet(RestoranKasa::bekleyenAraligi - RestoranKasa::mutfakAraligi);
    QTRY_COMPARE(rozet(*k, "acik"), QStringLiteral("1"));
    QTRY_COMPARE(ortam_.cagrilar("mutfak_uyarilari").size(), mutfak + 2);

    // an answer that is no list keeps the count
    cevap("siparislerim", R"({"hata": "yok"})");
    saat_.ilerlet(RestoranKasa::bekleyenAraligi);
    QTRY_COMPARE(ortam_.cagrilar("siparislerim").size(), siparis + 2);
    QCOMPARE(rozet(*k, "acik"), QStringLiteral("1"));

    QVERIFY(ortam_.kanallarKatildi());
    cevap("siparislerim", R"([{"durum": "bekliyor"}, {"durum": "bekliyor"}, {"durum": "bekliyor"}])");
    cevap("mutfak_uyarilari", R"([{"id": 9}])");
    degisiklik("siparis");
    QTRY_COMPARE(rozet(*k, "acik"), QStringLiteral("3"));
    QTRY_COMPARE(rozet(*k, "mutfak"), QStringLiteral("(1)"));

    // closing the register stops both periodic reads
    QCOMPARE(saat_.bekleyen(RestoranKasa::bekleyenAraligi), 1);
    k.reset();
    QCOMPARE(saat_.bekleyen(RestoranKasa::bekleyenAraligi), 0);
    QCOMPARE(saat_.bekleyen(RestoranKasa::mutfakAraligi), 0);
  }

  // Tabs: a request through kasaSekmesi, the table menu, a table with an open
  // bill opening the board for it, and a free table going to the form.
  void sekmeler() {
    siparis_restoran_kasa::kasaSekmesi().ayarla(QStringLiteral("mutfak"));
    auto k = kasa();
    QCOMPARE(k->sekme(), QStringLiteral("mutfak"));
    QVERIFY(siparis_restoran_kasa::kasaSekmesi().deger().isEmpty());
    QVERIFY(!k->form()->isVisibleTo(k.get()));

    k->masalarDugmesi_->click();
    QCOMPARE(k->sekme(), QStringLiteral("masalar"));
    QVERIFY(k->menu_);
    QList<QPushButton *> ogeler = k->menu_->findChildren<QPushButton *>(QStringLiteral("masaOgesi"));
    QCOMPARE(ogeler.size(), 2);
    QCOMPARE(ogeler[0]->findChild<QLabel *>(QStringLiteral("masaAdi"))->text(),
             QStringLiteral("Masa 3  Bahçe"));
    QCOMPARE(ogeler[0]->findChild<QLabel *>(QStringLiteral("masaDurumu"))->text(), QStringLiteral("boş"));
    QCOMPARE(ogeler[1]->findChild<QLabel *>(QStringLiteral("masaDurumu"))->text(),
             QStringLiteral("dolu · 240,50 ₺"));
    ogeler[1]->click();
    QCOMPARE(k->sekme(), QStringLiteral("acik"));
    QCOMPARE(k->gorunumAnahtari_, QStringLiteral("acik0-1"));
    QPointer<QWidget> pano = k->gorunum_.data();
    k->masayiAc(4);  // the same table again: a fresh board
    QCOMPARE(k->gorunumAnahtari_, QStringLiteral("acik0-2"));
    QTRY_VERIFY(!pano);
    k->findChild<QPushButton *>(QStringLiteral("sekme_acik"))->click();
    QCOMPARE(k->gorunumAnahtari_, QStringLiteral("acik0-0"));
    // the embedded board's "👥 Müşteriler" and "↩ Alım" open their dialogs
    QPushButton *musteriler = nullptr;
    QTRY_VERIFY((musteriler = k->gorunum_->findChild<QPushButton *>(QStringLiteral("musteriler"))));
    musteriler->click();
    QTRY_VERIFY(k->findChild<siparis_musteri::detail::MusteriListesi *>());
    k->findChild<siparis_musteri::detail::MusteriListesi *>()->reject();
    k->gorunum_->findChild<QPushButton *>(QStringLiteral("alim"))->click();
    QTRY_VERIFY(k->findChild<QDialog *>(QStringLiteral("alimDiyalogu")));
    k->findChild<QDialog *>(QStringLiteral("alimDiyalogu"))->reject();

    k->masalarDugmesi_->click();
    k->menu_->findChildren<QPushButton *>(QStringLiteral("masaOgesi"))[0]->click();
    QCOMPARE(k->sekme(), QStringLiteral("yeni"));
    QCOMPARE(k->form()->durum().masa(), std::optional<qint64>(3));
    QVERIFY(k->form()->isVisibleTo(k.get()));

    siparis_restoran_kasa::kasaSekmesi().ayarla(QStringLiteral("baska"));
    QCOMPARE(k->sekme(), QStringLiteral("baska"));
    QVERIFY(k->form()->isVisibleTo(k.get()));
    for (auto *b : k->sekmeler_) QVERIFY(!b->property("secili").toBool());
  }

  // No tables: one disabled item, and the table plan stays.
  void masasiz() {
    cevap("masalarim", R"({"masalar": []})");
    auto k = kasa();
    k->masalarDugmesi_->click();
    const auto eylemler = k->menu_->actions();
    QCOMPARE(eylemler.size(), 1);
    QCOMPARE(eylemler[0]->text(), QStringLiteral("Masa yok; Masalar sayfasından ekleyin."));
    QVERIFY(!eylemler[0]->isEnabled());
    k->menu_->close();
    QCOMPARE(k->sekme(), QStringLiteral("masalar"));
  }
};

QTEST_MAIN(TstRestoranKasa)
#include "tst_restoran_kasa.moc"
