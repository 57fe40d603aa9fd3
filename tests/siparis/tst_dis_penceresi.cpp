// The register's outside-order dialog against the stand-in: the request key
// by key and in order for the fields typed, the refused short address, the
// offline copy, a refusal, closing without saving, and a save that ends
// after its dialog was closed.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <chrono>

#include "oturumlu_ortam.h"
#include "servis/ses.h"
#include "siparis/siparis_dis_penceresi.h"
#include "siparis/siparis_girisi_durum.h"
#include "siparis_kayit_ortami.h"
#include "veri/cevrimdisi_kuyruk.h"

using namespace destek;
using namespace std::chrono_literals;
using namespace siparis_girisi;
using siparis_girisi::detail::DisPenceresi;
using siparis_girisi::detail::SiparisGirisiDurumu;

namespace {

Json disPenceresiSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"siparis_gir_tekil": {"cevap": {"siparis": {"id": 501, "durum": "bekliyor"}}}}
  })");
}

GirisUrunu disPenceresiUrunu(qint64 id, double fiyat) {
  GirisUrunu u;
  u.id = id;
  u.ad = QStringLiteral("Ürün %1").arg(id);
  u.fiyat = fiyat;
  return u;
}

// A body without the queue's "istemci_id".
Json istemcisiz(Json g) {
  g.erase("istemci_id");
  return g;
}

}  // namespace

class TstDisPenceresi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> kasa;  // the register window the dialog covers
  std::unique_ptr<SiparisGirisiDurumu> durum;
  std::optional<qint64> seciliMasa;
  std::optional<std::optional<Json>> gelen;  // what the saved callback received
  int kapanan = 0;                           // dialogs whose wait has ended

  // A register form with two of product 1 (40) in the cart and table 4 selected.
  void formKur() {
    SiparisGirisiGirdisi g;
    g.kod = QStringLiteral("F1");
    g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})")};
    g.urunler = {disPenceresiUrunu(1, 40)};
    g.kaydedildi = [this](const std::optional<Json> &s) { gelen = s; };
    g.kasa =
        KasaAyari{[this] { return seciliMasa; }, [this](std::optional<qint64> m) { seciliMasa = m; }, {}, {}};
    durum = std::make_unique<SiparisGirisiDurumu>(g);
    durum->urunEkle(durum->girdi().urunler.at(0));
    durum->urunEkle(durum->girdi().urunler.at(0));
  }

  // Opens the dialog and returns it; `kapanan` counts the ends of the waits.
  DisPenceresi *ac() {
    [](QCoro::Task<> t, int *sayac) -> QCoro::Task<> {
      co_await std::move(t);
      ++*sayac;
    }(disPenceresi(durum.get(), kasa.get()), &kapanan);
    DisPenceresi *p = nullptr;
    for (auto *d : kasa->findChildren<DisPenceresi *>())
      if (d->isVisible()) p = d;
    return p;
  }

  QList<Json> govdeler() {
    QList<Json> l;
    for (const auto &c : ortam.cagrilar(QStringLiteral("siparis_gir_tekil"))) l << c["govde"];
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    siparisKayitOrtami(ortam, disPenceresiSenaryosu(), QStringLiteral("sahip@t.test"), true);
  }
  void init() {
    ortam.hazirla();
    gelen.reset();
    kapanan = 0;
    seciliMasa = 4;
    kasa = std::make_unique<QWidget>();
    kasa->resize(900, 700);
    kasa->show();
    formKur();
  }
  void cleanup() {
    durum.reset();
    kasa.reset();
    ortam.bitir();
  }

  // What is typed and chosen goes out in the request; a short delivery
  // address is refused before anything is sent.
  void istek_data() {
    QTest::addColumn<bool>("gelal");
    QTest::addColumn<QString>("adres");
    QTest::addColumn<QString>("notu");
    QTest::addColumn<QString>("aciklama");
    QTest::addColumn<QStringList>("odemeler");
    QTest::addColumn<QString>("ekler");  // a coupon and an extra charge: "kupon,ek"
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("beklenen");

    const QStringList iki = {QStringLiteral("Nakit"), QStringLiteral("Kapıda kart")};
    QTest::newRow("iki harfli adres") << false << "Ev"
                                      << ""
                                      << "" << iki << ""
                                      << "Adresi ayrıntılı yazın."
                                      << "";
    QTest::newRow("bes harfli adres")
        << false << " Cad.1 "
        << ""
        << "" << iki << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"Cad.1","not":""},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0})";
    QTest::newRow("gel-al")
        << true << "Eski Cad. 5"
        << ""
        << "" << iki << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"","not":""},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"gelal":true})";
    QTest::newRow("iki not")
        << false << "Cad. 12"
        << " acısız "
        << "zil bozuk " << iki << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"Cad. 12","not":"acısız · zil bozuk"},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0})";
    QTest::newRow("yalniz kasa notu")
        << true << ""
        << "acısız"
        << "  " << iki << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"","not":"acısız"},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"gelal":true})";
    QTest::newRow("yalniz aciklama")
        << true << ""
        << ""
        << "zil bozuk" << iki << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"","not":"zil bozuk"},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"gelal":true})";
    QTest::newRow("odeme listesi bos")
        << true << ""
        << ""
        << "" << QStringList() << ""
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"","not":""},"masa":null,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"gelal":true})";
    QTest::newRow("ek ucret ve kupon")
        << false << "Cad. 12"
        << ""
        << "" << QStringList{QStringLiteral("Multinet"), QStringLiteral("Nakit")} << "K1,3"
        << ""
        << R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"ad":"Ayşe","telefon":"0532","adres":"Cad. 12","not":""},"masa":null,"odeme":"Multinet","kaynak":"elle","yz":false,"teslim_ucreti":0,"ek_ucret":3.0,"kupon":"K1"})";
  }
  void istek() {
    QFETCH(bool, gelal);
    QFETCH(QString, adres);
    QFETCH(QString, notu);
    QFETCH(QString, aciklama);
    QFETCH(QStringList, odemeler);
    QFETCH(QString, ekler);
    QFETCH(QString, hata);
    QFETCH(QString, beklenen);
    durum->notu = notu;
    durum->odemeler = odemeler;
    if (!ekler.isEmpty()) {
      durum->sadakat.kupon = ekler.section(QLatin1Char(','), 0, 0);
      durum->ekUcret = ekler.section(QLatin1Char(','), 1, 1).toDouble();
    }
    const int sesler = Ses::_calinanSayisi();
    DisPenceresi *p = ac();
    QVERIFY(p);
    QCOMPARE(p->width(), 440);
    QCOMPARE(p->odemeKutusu()->count(), odemeler.size());
    QCOMPARE(p->odemeKutusu()->currentText(), odemeler.value(0));
    QVERIFY(p->adresAlani()->isVisible());
    p->adAlani()->setText(QStringLiteral(" Ayşe "));
    p->telefonAlani()->setText(QStringLiteral("0532 "));
    p->adresAlani()->setPlainText(adres);
    p->aciklamaAlani()->setPlainText(aciklama);
    if (gelal) {
      QTest::mouseClick(p->gelalDugmesi(), Qt::LeftButton);
      QVERIFY(!p->adresAlani()->isVisible());
    }
    const double toplam = durum->toplam();
    QCOMPARE(p->baslikEtiketi()->text(),
             (gelal ? QStringLiteral("🥡 Gel-Al · ") : QStringLiteral("🛵 Dış sipariş · ")) +
                 (toplam == 83 ? QStringLiteral("83 TL") : QStringLiteral("80 TL")));
    QCOMPARE(p->kaydetDugmesi()->text(),
             gelal ? QStringLiteral("🥡 Gel-Al kaydet") : QStringLiteral("Havuza gönder"));
    QTest::mouseClick(p->kaydetDugmesi(), Qt::LeftButton);
    if (!hata.isEmpty()) {
      QCOMPARE(p->hata(), hata);
      QVERIFY(p->hataEtiketi()->isVisible());
      QVERIFY(p->isVisible());
      QVERIFY(p->kaydetDugmesi()->isEnabled());
      QCOMPARE(durum->kalemler.size(), 1);
      QVERIFY(ortam.cagrilar(QStringLiteral("siparis_gir_tekil")).empty());
      return;
    }
    QTRY_COMPARE(kapanan, 1);
    const auto g = govdeler();
    QCOMPARE(g.size(), 1);
    QCOMPARE(yazi(istemcisiz(g.first())), yazi(j(beklenen.toUtf8().constData())));
    QVERIFY(gelen && *gelen);
    QCOMPARE(yazi(**gelen), QStringLiteral(R"({"id":501,"durum":"bekliyor"})"));
    QVERIFY(durum->kalemler.isEmpty());
    QCOMPARE(durum->ekUcret, 0.0);
    QVERIFY(!durum->sadakat.etkin());
    QCOMPARE(durum->masa(), std::optional<qint64>(4));
    QCOMPARE(Ses::_calinanSayisi(), sesler + 1);
  }

  // With the network down the order waits in the queue: the dialog closes,
  // the cart empties, the sound plays and the register gets the offline copy.
  void cevrimdisi() {
    const auto bekleyenler = cevrimdisi_kuyruk::kayitlar().size();
    const int sesler = Ses::_calinanSayisi();
    DisPenceresi *p = ac();
    QVERIFY(p);
    p->adAlani()->setText(QStringLiteral("Ayşe"));
    p->adresAlani()->setPlainText(QStringLiteral("Cad. 12"));
    ortam.arka().aksaklik(j(R"({"adet": 1, "durum": 502, "govde": "<html>bad gateway</html>"})"));
    QTest::mouseClick(p->kaydetDugmesi(), Qt::LeftButton);
    QTRY_COMPARE(kapanan, 1);
    QVERIFY(gelen && *gelen);
    const Json &c = **gelen;
    QVERIFY(QString::fromStdString(c["id"].get<std::string>()).startsWith(QStringLiteral("Ç-")));
    QCOMPARE(c["cevrimdisi"], Json(true));
    QVERIFY(!c.contains("masa"));
    QCOMPARE(c["kaynak"], Json("elle"));
    QCOMPARE(yazi(c["musteri"]), QStringLiteral(R"({"ad":"Ayşe","telefon":"","adres":"Cad. 12","not":""})"));
    QCOMPARE(c["odeme"], Json("Nakit"));
    QCOMPARE(c["toplam"], Json(80.0));
    QCOMPARE(yazi(c["kalemler"]), QStringLiteral(R"([{"urunId":1,"ad":"Ürün 1","adet":2,"fiyat":40.0}])"));
    const auto bekleyen = cevrimdisi_kuyruk::kayitlar();
    QCOMPARE(bekleyen.size(), bekleyenler + 1);
    QCOMPARE(bekleyen.last()["ozet"], Json("Dış · Ayşe · 80 TL"));
    QCOMPARE(c["zaman"], bekleyen.last()["zaman"]);
    QVERIFY(durum->kalemler.isEmpty());
    QCOMPARE(Ses::_calinanSayisi(), sesler + 1);
  }

  // A refusal keeps the dialog open with what was typed and the cart full.
  void ret() {
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "siparis_gir_tekil", "hata": {"message": "Ürün satışta değil."}})"));
    const int sesler = Ses::_calinanSayisi();
    DisPenceresi *p = ac();
    QVERIFY(p);
    p->telefonAlani()->setText(QStringLiteral("0532"));
    QTest::mouseClick(p->gelalDugmesi(), Qt::LeftButton);
    QTest::mouseClick(p->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(!p->mesgul());
    QVERIFY(p->hata().contains(QStringLiteral("Ürün satışta değil.")));
    QVERIFY(p->hataEtiketi()->isVisible());
    QVERIFY(p->isVisible());
    QCOMPARE(p->telefonAlani()->text(), QStringLiteral("0532"));
    QVERIFY(p->gelal());
    QCOMPARE(durum->kalemler.size(), 1);
    QVERIFY(!gelen);
    QCOMPARE(Ses::_calinanSayisi(), sesler);
    QCOMPARE(kapanan, 0);
  }

  // The close button and a tap outside close without saving.
  void kapat_data() {
    QTest::addColumn<bool>("disari");
    QTest::newRow("kapat dugmesi") << false;
    QTest::newRow("disari dokunma") << true;
  }
  void kapat() {
    QFETCH(bool, disari);
    DisPenceresi *p = ac();
    QVERIFY(p);
    QCOMPARE(p->kapatDugmesi()->toolTip(), QStringLiteral("Kapat"));
    p->adresAlani()->setPlainText(QStringLiteral("Cad. 12"));
    if (disari) {
      auto *ortu = kasa->findChild<QWidget *>(QStringLiteral("disOrtu"));
      QVERIFY(ortu);
      QTest::mouseClick(ortu, Qt::LeftButton, {}, QPoint(5, 5));
    } else {
      QTest::mouseClick(p->kapatDugmesi(), Qt::LeftButton);
    }
    QTRY_COMPARE(kapanan, 1);
    QTRY_VERIFY(kasa->findChildren<DisPenceresi *>().isEmpty());
    QCOMPARE(durum->kalemler.size(), 1);
    QCOMPARE(durum->kalemler.first().adet, 2);
    QVERIFY(!gelen);
    QVERIFY(ortam.cagrilar(QStringLiteral("siparis_gir_tekil")).empty());
  }

  // A save that ends after its dialog was closed still clears the cart,
  // plays the sound and reaches the register; a dialog opened again
  // meanwhile waits for it and sends nothing of its own. When the form
  // itself is gone by then, nothing more happens.
  void kapandiktanSonra_data() {
    QTest::addColumn<bool>("formKapanir");
    QTest::newRow("form acik") << false;
    QTest::newRow("form kapandi") << true;
  }
  void kapandiktanSonra() {
    QFETCH(bool, formKapanir);
    const auto bekleyenler = cevrimdisi_kuyruk::kayitlar().size();
    const int sesler = Ses::_calinanSayisi();
    DisPenceresi *p = ac();
    QVERIFY(p);
    p->adAlani()->setText(QStringLiteral("Ayşe"));
    p->adresAlani()->setPlainText(QStringLiteral("Cad. 12"));
    // Held long enough to close the dialog while it runs; the form-closed
    // row is answered as a network failure, so its end shows in the queue.
    if (formKapanir)
      ortam.arka().aksaklik(
          j(R"({"adet": 1, "gecikme_ms": 1500, "durum": 502, "govde": "<html>bad gateway</html>"})"));
    else
      ortam.arka().aksaklik(j(R"({"adet": 1, "gecikme_ms": 1500})"));
    QTest::mouseClick(p->kaydetDugmesi(), Qt::LeftButton);
    QVERIFY(p->mesgul());
    QVERIFY(!p->kaydetDugmesi()->isEnabled());
    // The form is busy too: its own save keys wait for this one.
    QVERIFY(!durum->kaydedilebilir());
    QTRY_COMPARE(ortam.cagrilar(QStringLiteral("siparis_gir_tekil")).size(), size_t(1));
    QTest::mouseClick(p->kapatDugmesi(), Qt::LeftButton);
    QTRY_COMPARE(kapanan, 1);
    QCOMPARE(durum->kalemler.size(), 1);  // not yet saved
    if (formKapanir) {
      durum.reset();
      QTRY_COMPARE(cevrimdisi_kuyruk::kayitlar().size(), bekleyenler + 1);
      QVERIFY(!gelen);
      QCOMPARE(Ses::_calinanSayisi(), sesler);
      return;
    }
    DisPenceresi *yeni = ac();
    QVERIFY(yeni);
    QVERIFY(yeni->mesgul());
    QVERIFY(!yeni->kaydetDugmesi()->isEnabled());
    QTest::mouseClick(yeni->kaydetDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(durum->kalemler.isEmpty());
    QVERIFY(gelen && *gelen);
    QCOMPARE((**gelen)["id"], Json(501));
    QCOMPARE(Ses::_calinanSayisi(), sesler + 1);
    QTRY_COMPARE(kapanan, 2);  // the second dialog closes with the save
    QVERIFY(!durum->mesgul);
    QCOMPARE(ortam.cagrilar(QStringLiteral("siparis_gir_tekil")).size(), size_t(1));
  }
};

QTEST_MAIN(TstDisPenceresi)
#include "tst_dis_penceresi.moc"
