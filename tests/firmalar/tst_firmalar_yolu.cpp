// The firm network as a new user tries it, on the demo scenario from the
// program's start: "Firmalar" from the side menu, a refused firm number and
// "Vazgeç", accepting an incoming link, answering a sharing request with
// "Kuryeye sor", a fixed courier request and a support courier asked of the
// courier organisation, sent by the organisation and accepted by the
// business, and the courier account's payment and payment day.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "firmalar/firmalar_sayfasi.h"
#include "firmalar/teslim_firma_hesap.h"
#include "firmalar/teslim_firma_paneli.h"
#include "ortak/ogeler/panel.h"
#include "ortak/teslim/teslim_kurye_paylasimi.h"
#include "ortak/teslim/teslim_kurye_talebi.h"

namespace {
const int kYolBekle = 60000;
}

class TstFirmalarYolu : public QObject {
  Q_OBJECT
  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  Panel *panelBul() const {
    auto *k = kok_ ? kok_->oturumKapisi() : nullptr;
    return k ? qobject_cast<Panel *>(k->icerik()) : nullptr;
  }
  Json cagri(const char *ad) { return ortam.arka().isteklerYolu(QStringLiteral("/rest/v1/rpc/") + ad); }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanup() {
    kok_.reset();
    ortam.cikis();
  }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void yol() {
    // The support jobs the business answers further down (the demo lists none).
    ortam.arka().cevapAyarla(Json::parse(
        R"J({"tur": "rpc", "ad": "firma_destek_isleri", "cevap": [{"id": "d-81", "ad": "Kerem Şahin", "tur": "sigortali", "kaynak": "MODA-BURGER", "kaynakAdi": "Moda Burger", "gun": "2026-12-19", "bas": "18:00", "bit": "23:00", "durum": "bekliyor"}, {"id": "d-77", "ad": "Deniz Arslan", "tur": "sigortali", "kaynak": "", "gun": "", "durum": "basvuru"}, {"id": "d-70", "ad": "Cem Öztürk", "tur": "esnaf", "kaynak": "MODA-BURGER", "kaynakAdi": "Moda Burger", "gun": "2026-12-12", "bas": "12:00", "bit": "20:00", "durum": "onaylandi"}]})J"));
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1400, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kYolBekle);
    auto *g = kok_->girisEkrani();
    g->findChild<QLineEdit *>("kimlik")->setText(QStringLiteral("demo@velnora.test"));
    auto *s = g->findChild<QLineEdit *>("sifre");
    s->setText(QStringLiteral("demo1234"));
    QTest::keyClick(s, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(panelBul(), kYolBekle);
    const QString yol = QStringLiteral("menu:") + panel::webYolu(Sayfa::firmalar);
    QTRY_VERIFY_WITH_TIMEOUT(panelBul()->solSutun()->findChild<QPushButton *>(yol), kYolBekle);
    panelBul()->solSutun()->findChild<QPushButton *>(yol)->click();
    QTRY_VERIFY_WITH_TIMEOUT(panelBul()->findChild<FirmalarSayfasi *>(), kYolBekle);
    auto *f = panelBul()->findChild<FirmalarSayfasi *>();
    QTRY_VERIFY_WITH_TIMEOUT(f->findChild<QPushButton *>("cip_CADDE-MARKET"), kYolBekle);
    QVERIFY(f->findChild<QPushButton *>("cip_DEMO02"));

    // A firm number that is not known, then "Vazgeç".
    f->findChild<QPushButton *>("gorunum_bolge")->click();
    f->findChild<QPushButton *>("firmaEkleAc")->click();
    QTest::keyClicks(f->findChild<QLineEdit *>("firmaNo"), "123456");
    f->findChild<QPushButton *>("firmaEkle")->click();
    QTRY_COMPARE_WITH_TIMEOUT(f->sayfaHatasi(), QStringLiteral("Bu numarayla kayıtlı bir firma bulunamadı."),
                              kYolBekle);
    f->findChild<QToolButton *>("firmaEkleVazgec")->click();
    QCOMPARE(f->sayfaHatasi(), QString());

    // The incoming link, accepted: its card and sections follow.
    f->findChild<QPushButton *>("cip_CADDE-MARKET")->click();
    QVERIFY(f->panel());
    f->panel()->findChild<QPushButton *>("kabulEt")->click();
    QTRY_VERIFY_WITH_TIMEOUT(f->panel() && f->panel()->findChild<QWidget *>("FirmaKunyesi"), kYolBekle);
    QCOMPARE(f->panel()->sonBilgi(), QStringLiteral("Bağlantı kuruldu."));

    // Moda Burger asks for two couriers: both chosen, put to them first.
    f->findChild<QPushButton *>("cip_MODA-BURGER")->click();
    auto *p = f->panel();
    QTRY_VERIFY_WITH_TIMEOUT(p->findChild<QPushButton *>("kuryeCipi_905321110001"), kYolBekle);
    p->findChild<QPushButton *>("kuryeCipi_905321110001")->click();
    p->findChild<QPushButton *>("kuryeCipi_905321110002")->click();
    QVERIFY(!p->findChild<QPushButton *>("kuryeCipi_905321110003")->isEnabled());
    p->findChild<QCheckBox *>("kuryeyeSor")->click();
    p->findChild<QPushButton *>("paylasimOnayla")->click();
    auto *paylasim = p->findChild<TeslimKuryePaylasimi *>();
    QTRY_COMPARE_WITH_TIMEOUT(paylasim->bilgi(), QStringLiteral("Kuryelere soruldu."), kYolBekle);
    QCOMPARE(QString::fromStdString(cagri("kurye_paylasim_karar")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"DEMO01","id":501,"onay":true,"teller":["905321110001","905321110002"],)"
                            R"("sor":true})"));

    // The fixed request saved, then a support courier asked for: a double
    // tap on "Talep et" opens one request.
    auto *talep = paylasim->findChild<TeslimFirmaKuryeTalebi *>();
    QVERIFY(talep);
    QTRY_VERIFY_WITH_TIMEOUT(talep->veri(), kYolBekle);
    QCOMPARE(talep->toplamAlani()->text(), QStringLiteral("4"));
    talep->toplamAlani()->setText(QStringLiteral("5"));
    talep->findChild<QPushButton *>("talebiKaydet")->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        talep->bilgi(), QStringLiteral("Talep kaydedildi; kurye yönetim kurumuna bildirildi."), kYolBekle);
    QCOMPARE(
        QString::fromStdString(cagri("sabit_kurye_talebi_yaz")[0]["govde"].dump()),
        QStringLiteral(R"({"f":"DEMO01","a":"MODA-BURGER","toplam":5,"araliklar":[)"
                       R"({"bas":"11:00","bit":"16:00","sayi":2},{"bas":"17:00","bit":"23:00","sayi":2}]})"));
    // the reload after the save draws the form anew: its button is taken after it
    QVERIFY(bekleYanitlar(kYolBekle));
    talep->destekGunu(QStringLiteral("2026-12-20"));
    QPointer<QPushButton> talepEt = talep->findChild<QPushButton *>("talepEt");
    QTRY_VERIFY_WITH_TIMEOUT(talepEt && talepEt->isVisible(), kYolBekle);
    QTest::mouseDClick(talepEt, Qt::LeftButton);
    if (talepEt) talepEt->click();
    QTRY_COMPARE_WITH_TIMEOUT(talep->bilgi(), QStringLiteral("Destek talebi gönderildi."), kYolBekle);
    QCOMPARE(cagri("destek_kurye_talebi_ac").size(), size_t(1));

    // The organisation answers the request just sent with a support courier.
    {
      TeslimAraciFirmaTalepleri kurum(QStringLiteral("MODA-BURGER"));
      kurum.show();
      QTRY_VERIFY_WITH_TIMEOUT(kurum.findChild<QPushButton *>("destekGonderAc"), kYolBekle);
      kurum.findChild<QPushButton *>("destekGonderAc")->click();
      QTRY_VERIFY_WITH_TIMEOUT(kurum.form() && kurum.form()->durum(), kYolBekle);
      auto *kurye = kurum.form()->findChild<teslim_firma::AcilirSecimTabani *>("destekKurye");
      QMetaObject::invokeMethod(kurye->kutu(), "activated", Q_ARG(int, 1));
      kurum.form()->findChild<QPushButton *>("destekGonder")->click();
      QTRY_VERIFY_WITH_TIMEOUT(!kurum.acikForm(), kYolBekle);
      QCOMPARE(QString::fromStdString(cagri("araci_destek_gonder")[0]["govde"].dump()),
               QStringLiteral(R"({"a":"MODA-BURGER","t":"905551230011","firma":"DEMO01","gun":"2026-12-20",)"
                              R"("p_bas":"09:00","p_bit":"17:00","talep":100})"));
    }

    // The business accepts the support job at the top of the page.
    auto *isler = f->findChild<TeslimFirmaDestekIsleri *>();
    QTRY_VERIFY_WITH_TIMEOUT(isler && isler->findChild<QPushButton *>("isKabul"), kYolBekle);
    isler->findChildren<QWidget *>("destekIsi")[0]->findChild<QPushButton *>("isKabul")->click();
    QTRY_COMPARE_WITH_TIMEOUT(cagri("firma_destek_yanitla").size(), size_t(1), kYolBekle);
    QCOMPARE(QString::fromStdString(cagri("firma_destek_yanitla")[0]["govde"].dump()),
             QStringLiteral(R"({"f":"DEMO01","iid":"d-81","kabul":true,"gun":null,"p_bas":null,"p_bit":null,)"
                            R"("sigorta":false})"));

    // The courier account: a double tap on "Ekle" records one payment; it
    // is deleted; the payment day waiting for this business is approved.
    auto *h = p->findChild<KuryeHesabi *>();
    QTRY_VERIFY_WITH_TIMEOUT(h->findChild<QPushButton *>("tahsilatEkle"), kYolBekle);
    h->tutarAlani()->setText(QStringLiteral("1.500"));
    auto *ekle = h->findChild<QPushButton *>("tahsilatEkle");
    QTest::mouseDClick(ekle, Qt::LeftButton);
    ekle->click();
    QTRY_COMPARE_WITH_TIMEOUT(h->sonBilgi(), QStringLiteral("Tahsilat kaydedildi."), kYolBekle);
    QCOMPARE(cagri("firma_kurye_tahsilat").size(), size_t(1));
    QCOMPARE(cagri("firma_kurye_tahsilat")[0]["govde"]["tutar"], Json(1500.0));
    QTRY_VERIFY_WITH_TIMEOUT(h->findChild<QPushButton *>("tahsilatSil"), kYolBekle);
    h->findChild<QPushButton *>("tahsilatSil")->click();
    QTRY_COMPARE_WITH_TIMEOUT(h->sonBilgi(), QStringLiteral("Silindi."), kYolBekle);
    auto *gun = h->findChild<OdemeGunu *>();
    QTRY_VERIFY_WITH_TIMEOUT(gun->findChild<QPushButton *>("odemeGunuOnayla"), kYolBekle);
    gun->findChild<QPushButton *>("odemeGunuOnayla")->click();
    QTRY_VERIFY_WITH_TIMEOUT(gun->findChild<QLabel *>("onayliRozeti"), kYolBekle);
    // The agreed Friday is the next payment day (today on a Friday).
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date();
    const QDate cuma = bugun.addDays((5 - bugun.dayOfWeek() + 7) % 7);
    QCOMPARE(gun->findChild<QLabel *>("onayliRozeti")->text(),
             QStringLiteral("Onaylı · sonraki ") + cuma.toString(QStringLiteral("dd.MM.yyyy")));
  }
};

QTEST_MAIN(TstFirmalarYolu)
#include "tst_firmalar_yolu.moc"
