// The purchasing road at "Demo Restoran": "Taslak hazırla" on the stock
// suggestion makes a draft priced as quantity × price of its lines; the
// draft sent or cancelled keeps its state, in the purchase list and on the
// supplier's card, when the firms page is opened again; a supplier saved in
// the register's form is listed there.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "firmalar/teslim_satin_alma.h"
#include "firmalar/teslim_tedarik.h"
#include "yol_ortami.h"

namespace {

// The order of the list with this id, or null.
Json siparisBul(const Json &liste, const Json &id) {
  for (const Json &s : json::liste(liste))
    if (json::uye(s, "id") == id) return s;
  return nullptr;
}

// The supplier's card's order with this id, or null.
Json karttakiSiparis(const Tedarikciler &t, const QString &tedarikci, const Json &id) {
  for (const Json &k : t.kartlar().value_or(Json::array()))
    if (json::metin(json::uye(k, "ad")) == tedarikci) return siparisBul(json::uye(k, "siparisler"), id);
  return nullptr;
}

}  // namespace

class TstYolSatinAlma : public YolTesti {
  Q_OBJECT

  // The firms page opened afresh on "Bölgedeki firmalar" › "Tedarikçiler",
  // once the purchase list and the cards are read.
  QWidget *tedarikAc() {
    if (!sayfaAc(Sayfa::kuryeler)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::firmalar);
    QPushButton *c = nullptr;
    for (const QString &ad : {QStringLiteral("gorunum_bolge"), QStringLiteral("kapsam_tedarik")}) {
      if (!s || !bekleKosul([&] { return (c = gorunenDugme(s, ad)); }, kBekle)) return nullptr;
      if (!tikla(c)) return nullptr;
    }
    if (!bekleKosul(
            [&] {
              auto *sa = s->findChild<SatinAlma *>();
              auto *t = s->findChild<Tedarikciler *>();
              return sa && t && !sa->siparisler().empty() && !sa->oneriler().empty() && t->kartlar();
            },
            kBekle))
      return nullptr;
    return s;
  }

  // The newest draft of the list.
  static Json yeniTaslak(const SatinAlma &sa) {
    Json en;
    for (const Json &s : json::liste(sa.siparisler()))
      if (json::metin(json::uye(s, "durum")) == QLatin1String("taslak") &&
          (en.is_null() || json::uye(s, "id").get<qint64>() > json::uye(en, "id").get<qint64>()))
        en = s;
    return en;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    if (!kok_ || !panelBul()) girisYap();
    ortam.arka().istekleriTemizle();
  }

  void taslakGonderilirYaDaIptalEdilir_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("durum");
    QTest::newRow("gönder") << QStringLiteral("siparisGonder") << QStringLiteral("gonderildi");
    QTest::newRow("iptal") << QStringLiteral("siparisIptal") << QStringLiteral("iptal");
  }

  // The suggestion's draft is listed with its lines and total; the draft's
  // button (the newest order's, so the first of its name) changes its state.
  void taslakGonderilirYaDaIptalEdilir() {
    QFETCH(QString, dugme);
    QFETCH(QString, durum);
    QWidget *s = tedarikAc();
    QVERIFY(s);
    auto *sa = s->findChild<SatinAlma *>();
    const Json onceki = yeniTaslak(*sa);
    QPushButton *hazirla = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hazirla = gorunenDugme(sa, QStringLiteral("taslakHazirla"))), kBekle);
    QVERIFY(tikla(hazirla));
    QTRY_VERIFY_WITH_TIMEOUT(yeniTaslak(*sa) != onceki, kBekle);
    const Json taslak = yeniTaslak(*sa);
    QCOMPARE(json::metin(json::uye(taslak, "cariAd")), QStringLiteral("Anadolu Süt Ürünleri"));
    // The restaurant's items below their level: Mozzarella 3,2 of 4 kg and
    // Kola 330 ml 18 of 24, each up to twice its level at its unit price.
    QCOMPARE(json::uye(taslak, "toplam"), Json(2118));  // 4,8 × 310 + 30 × 21
    const Json id = json::uye(taslak, "id");

    s = tedarikAc();
    QVERIFY(s);
    sa = s->findChild<SatinAlma *>();
    QCOMPARE(json::metin(json::uye(siparisBul(sa->siparisler(), id), "durum")), QStringLiteral("taslak"));
    QStringList kalemler;
    for (auto *l : sa->findChildren<QLabel *>(QStringLiteral("siparisKalemi"))) kalemler << l->text();
    QVERIFY2(!kalemler.filter(QStringLiteral("Mozzarella: 4,8 kg")).isEmpty() &&
                 !kalemler.filter(QStringLiteral("Kola 330 ml: 30 adet")).isEmpty(),
             qPrintable(kalemler.join(u'\n')));
    QVERIFY(!karttakiSiparis(*s->findChild<Tedarikciler *>(), QStringLiteral("Anadolu Süt Ürünleri"), id)
                 .is_null());

    QPushButton *b = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((b = gorunenDugme(sa, dugme)), kBekle);
    QVERIFY(tikla(b));
    QTRY_COMPARE_WITH_TIMEOUT(json::metin(json::uye(siparisBul(sa->siparisler(), id), "durum")), durum,
                              kBekle);

    s = tedarikAc();
    QVERIFY(s);
    sa = s->findChild<SatinAlma *>();
    QCOMPARE(json::metin(json::uye(siparisBul(sa->siparisler(), id), "durum")), durum);
    const Json kartta =
        karttakiSiparis(*s->findChild<Tedarikciler *>(), QStringLiteral("Anadolu Süt Ürünleri"), id);
    QCOMPARE(json::metin(json::uye(kartta, "durum")), durum);
    QVERIFY2(cevaplarTemiz("satın alma yolu"), "400 ya da üstü cevap");
  }

  void tedarikciKaydedilir_data() {
    QTest::addColumn<QString>("duzenlenen");  // empty: "+ Tedarikçi"
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("telefon");
    QTest::addColumn<QString>("bagli");    // the business number typed; empty: none
    QTest::addColumn<QString>("bagliAd");  // the name shown for it; empty: none
    QTest::addColumn<QString>("kanal");    // how its card sends an order
    QTest::newRow("yeni") << QString() << QStringLiteral("Ege Toptan") << QStringLiteral("0232 411 22 33")
                          << QString() << QString() << QStringLiteral("whatsapp");
    QTest::newRow("düzenle, firmaya bağlanır")
        << QStringLiteral("Hal Manav") << QStringLiteral("Hal Manav") << QStringLiteral("0532 555 44 00")
        << QStringLiteral("100455") << QStringLiteral("Üsküdar Kebap") << QStringLiteral("sistem");
    QTest::newRow("bağlı firma silinir")
        << QStringLiteral("Anadolu Süt Ürünleri") << QStringLiteral("Anadolu Süt Ürünleri")
        << QStringLiteral("0216 444 11 22") << QString() << QString() << QStringLiteral("whatsapp");
  }

  // The supplier form saves a new supplier, a changed phone and the business
  // it is linked to on the platform; the register shows it, with the name of
  // the linked business or without one when the link was cleared, when the
  // firms page is opened again, and its card sends orders on the platform
  // only while it is linked.
  void tedarikciKaydedilir() {
    QFETCH(QString, duzenlenen);
    QFETCH(QString, ad);
    QFETCH(QString, telefon);
    QFETCH(QString, bagli);
    QFETCH(QString, bagliAd);
    QFETCH(QString, kanal);
    QWidget *s = tedarikAc();
    QVERIFY(s);
    auto *sa = s->findChild<SatinAlma *>();
    const auto tedarikci = [](const SatinAlma &sa, const QString &ad) -> Json {
      for (const Json &t : json::liste(sa.tedarikciler()))
        if (json::metin(json::uye(t, "ad")) == ad) return t;
      return nullptr;
    };
    if (duzenlenen.isEmpty()) {
      QVERIFY(tedarikci(*sa, ad).is_null());
      QPushButton *yeni = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((yeni = gorunenDugme(sa, QStringLiteral("yeniTedarikci"))), kBekle);
      QVERIFY(tikla(yeni));
    } else {
      QPushButton *duzenle = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            for (auto *satir : sa->findChildren<QWidget *>(QStringLiteral("tedarikci")))
              for (auto *l : satir->findChildren<QLabel *>())
                if (satir->isVisible() && l->text() == duzenlenen)
                  return (duzenle = satir->findChild<QPushButton *>(QStringLiteral("duzenle"))) != nullptr;
            return false;
          }(),
          kBekle);
      QVERIFY(tikla(duzenle));
    }
    QTRY_VERIFY_WITH_TIMEOUT(sa->formAcik() && sa->formAlani(QStringLiteral("ad"))->isVisible(), kBekle);
    QCOMPARE(sa->formAlani(QStringLiteral("ad"))->text(), duzenlenen);
    for (const auto &[alan, yazi] : {std::pair{"ad", ad}, {"telefon", telefon}, {"bagliFirma", bagli}}) {
      QLineEdit *l = sa->formAlani(QString::fromLatin1(alan));
      QVERIFY(l);
      l->selectAll();
      QTest::keyClick(l, Qt::Key_Delete);
      yaz(l, yazi);
    }
    QVERIFY(tikla(gorunenDugme(sa, QStringLiteral("tedKaydet"))));
    QTRY_VERIFY_WITH_TIMEOUT(!sa->formAcik(), kBekle);
    QCOMPARE(sa->sonBilgi(), QStringLiteral("Tedarikçi kaydedildi."));

    s = tedarikAc();
    QVERIFY(s);
    sa = s->findChild<SatinAlma *>();
    const Json kayit = tedarikci(*sa, ad);
    QVERIFY2(!kayit.is_null(), qPrintable(QString::fromStdString(sa->tedarikciler().dump())));
    QCOMPARE(json::metin(json::uye(kayit, "telefon")), telefon);
    QCOMPARE(json::metin(json::uye(kayit, "bagliFirma")), bagli);
    QCOMPARE(json::metin(json::uye(kayit, "bagliAd")), bagliAd);
    // The row names the linked business, else the phone.
    const auto ek = [&] {
      for (auto *satir : sa->findChildren<QWidget *>(QStringLiteral("tedarikci")))
        for (auto *l : satir->findChildren<QLabel *>())
          if (satir->isVisibleTo(sa->window()) && l->text() == ad)
            if (auto *e = satir->findChild<QLabel *>(QStringLiteral("ek"))) return e->text();
      return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        ek(), bagliAd.isEmpty() ? QStringLiteral(" · ") + telefon : QStringLiteral(" · sistemde: ") + bagliAd,
        kBekle);
    Json kart;
    for (const Json &k : s->findChild<Tedarikciler *>()->kartlar().value_or(Json::array()))
      if (json::metin(json::uye(k, "ad")) == ad) kart = k;
    QCOMPARE(json::metin(json::uye(kart, "kanal")), kanal);
    QCOMPARE(json::uye(kart, "bagliFirma").is_null(), bagli.isEmpty());
    QVERIFY2(cevaplarTemiz("tedarikçi yolu"), "400 ya da üstü cevap");
  }
};

QTEST_MAIN(TstYolSatinAlma)
#include "tst_yol_satin_alma.moc"
