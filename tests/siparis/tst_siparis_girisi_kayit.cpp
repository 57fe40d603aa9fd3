// Saving an order against the stand-in: the request of every road, key by
// key and in order, what the caller receives, what the form keeps, the sound,
// and the failures (offline queue, refused reservation, payment error).
#include <QtTest>
#include <chrono>

#include "oturumlu_ortam.h"
#include "servis/ses.h"
#include "siparis/siparis_girisi_durum.h"
#include "siparis_kayit_ortami.h"
#include "veri/cevrimdisi_kuyruk.h"

using namespace destek;
using namespace std::chrono_literals;
using namespace siparis_girisi;
using siparis_girisi::detail::SiparisGirisiDurumu;

namespace {

Json siparisGirisiKayitSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "siparis_gir_tekil": {"cevap": {"siparis": {"id": 501, "durum": "masada"}}},
      "siparis_gir": {"cevap": {"id": 777, "durum": "bekliyor"}},
      "siparis_rezerve": {"cevap": {"tamam": true}},
      "rezerve_masa": {"cevap": {"id": 9}},
      "siparis_kalemleri_degistir": {"cevap": {"id": 42}},
      "musteri_kaydet": {"cevap": {"tamam": true}}
    }
  })");
}

// The name is built from the id, so product 2 is "Ürün 2"; the offline copy in cevrimdisi() is
// compared with that text.
GirisUrunu siparisGirisiKayitUrunu(qint64 id, double fiyat) {
  GirisUrunu u;
  u.id = id;
  u.ad = QStringLiteral("Ürün %1").arg(id);
  u.fiyat = fiyat;
  return u;
}

// The bodies of the recorded calls of one procedure.
QList<Json> siparisGirisiKayitGovdeleri(OturumluOrtam &o, const char *yordam) {
  QList<Json> l;
  for (const auto &c : o.cagrilar(QLatin1String(yordam))) l << c["govde"];
  return l;
}

// The keys of a map in order, and the map without "istemci_id".
QStringList anahtarlar(const Json &m) {
  // This shows the real sending order only because Json keeps its keys as they were inserted; with
  // a sorted map the expected lists, which begin "istemci_id", "f", "kalemler", could not match.
  QStringList l;
  for (auto it = m.begin(); it != m.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

}  // namespace

class TstSiparisGirisiKayit : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Two levels, because there are three outcomes: outer empty means the callback was not called,
  // outer set with inner empty means it was called without an order (a table reservation), and
  // both set means it brought an order. Check both levels before reading **gelen.
  std::optional<std::optional<Json>> gelen;  // what the saved callback received

  // Fills in only what the test left empty, so a test can pass its own register or edit settings
  // and still get the code "F1", tables 4 and 5, and two products: index 0 is id 1 at 40, index 1
  // is id 2 at 12.5. The saved callback is always replaced by the one that records into gelen.
  std::unique_ptr<SiparisGirisiDurumu> form(SiparisGirisiGirdisi g = {}) {
    if (g.kod.isEmpty()) g.kod = QStringLiteral("F1");
    if (g.masalar.isEmpty())
      g.masalar = {j(R"({"id": 4, "ad": "Masa 4"})"), j(R"({"id": 5, "ad": "Masa 5"})")};
    if (g.urunler.isEmpty()) g.urunler = {siparisGirisiKayitUrunu(1, 40), siparisGirisiKayitUrunu(2, 12.5)};
    g.kaydedildi = [this](const std::optional<Json> &s) { gelen = s; };
    auto d = std::make_unique<SiparisGirisiDurumu>(g);
    // The clock is frozen at one moment. Tests work out expected reservation times from d->saat()
    // before or after the save, and with a running clock the two could fall on different minutes.
    const QDateTime simdi = QDateTime::currentDateTime();
    d->saat = [simdi] { return simdi; };
    return d;
  }

  // Waits until the asynchronous save is over, so the lines after it can check the final state at
  // once. karar is the answer to the changed-record question; without it the save may stop to ask.
  void kaydet(SiparisGirisiDurumu &d, std::optional<QString> karar = std::nullopt) { bekle(d.kaydet(karar)); }

 private Q_SLOTS:
  void initTestCase() {
    siparisKayitOrtami(ortam, siparisGirisiKayitSenaryosu(), QStringLiteral("sahip@t.test"), true);
  }
  void init() {
    ortam.hazirla();
    // QtTest uses one object for all tests and calls init() before each function and data row, so
    // a leftover value here would make a later "not called" check fail.
    gelen.reset();
  }
  void cleanup() { ortam.bitir(); }

  // A table order goes through the queue with the keys in their order; the
  // caller gets the answer's order, the form is cleared but keeps type,
  // table and fee, and "siparisEklendi" plays.
  void masaSiparisi() {
    auto d = form();
    d->masaIc = 4;
    d->urunEkle(d->girdi().urunler.at(0));
    // The same product a second time raises the quantity of its line: the body below has one line
    // with "adet":2, not two lines.
    d->urunEkle(d->girdi().urunler.at(0));
    d->notu = QStringLiteral("acısız");
    d->telefon = QStringLiteral(" 0532 ");
    // A fee typed for a table order is not charged: the body carries "teslim_ucreti":0, yet the
    // text "25" is still in the field after the save.
    d->ucret = QStringLiteral("25");
    d->sadakat.kupon = QStringLiteral("K1");
    // The counter keeps running across tests, so only the difference to this starting value says
    // whether this save played a sound.
    const int sesler = Ses::_calinanSayisi();
    kaydet(*d);
    QCOMPARE(d->hata, QString());
    const auto g = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(g.size(), 1);
    QCOMPARE(anahtarlar(g.first()), QStringList({"istemci_id", "f", "kalemler", "musteri", "masa", "odeme",
                                                 "kaynak", "yz", "teslim_ucreti", "kupon"}));
    // The client id cannot be known beforehand, so it is removed before the bodies are compared;
    // its presence and first place were checked just above.
    Json beklenen = g.first();
    beklenen.erase("istemci_id");
    QCOMPARE(
        yazi(beklenen),
        yazi(j(R"({"f":"F1","kalemler":[{"urunId":1,"adet":2}],"musteri":{"not":"acısız","telefon":"0532"},
        "masa":4,"odeme":"Nakit","kaynak":"elle","yz":false,"teslim_ucreti":0,"kupon":"K1"})")));
    QVERIFY(gelen && *gelen);
    QCOMPARE(yazi(**gelen), QStringLiteral(R"({"id":501,"durum":"masada"})"));
    QVERIFY(d->kalemler.isEmpty());
    QCOMPARE(d->tur(), QStringLiteral("masa"));
    QCOMPARE(d->masa(), std::optional<qint64>(4));
    QCOMPARE(d->ucret, QStringLiteral("25"));
    QVERIFY(!d->sadakat.etkin());
    QCOMPARE(Ses::_calinanSayisi(), sesler + 1);
  }

  // With the network down the order waits in the queue: the caller gets the
  // offline copy with its queue number.
  void cevrimdisi() {
    auto d = form();
    d->masaIc = 5;
    d->urunEkle(d->girdi().urunler.at(1));
    // Three pieces of product 2 at 12.5 make the 37.5 expected as the copy's total and the "37,50
    // TL" in the queue summary.
    d->degistir(d->kalemler.first().anahtar, 3, std::nullopt, std::nullopt);
    // A 502 with an HTML body counts as an unreachable server, not as a refusal: the order is
    // queued and hata stays empty.
    ortam.arka().aksaklik(j(R"({"adet": 1, "durum": 502, "govde": "<html>bad gateway</html>"})"));
    kaydet(*d);
    QCOMPARE(d->hata, QString());
    QVERIFY(gelen && *gelen);
    const Json &c = **gelen;
    QVERIFY(QString::fromStdString(c["id"].get<std::string>()).startsWith(QStringLiteral("Ç-")));
    QCOMPARE(QString::fromStdString(c["id"].get<std::string>()).size(), 6);
    QCOMPARE(c["cevrimdisi"], Json(true));
    QCOMPARE(c["masa"], Json("Masa 5"));
    QCOMPARE(c["toplam"], Json(37.5));
    QCOMPARE(yazi(c["kalemler"]), QStringLiteral(R"([{"urunId":2,"ad":"Ürün 2","adet":3,"fiyat":12.5}])"));
    const auto bekleyen = cevrimdisi_kuyruk::kayitlar();
    QVERIFY(!bekleyen.isEmpty());
    // Looks at the newest record only, so the check does not depend on how many were waiting
    // before.
    QCOMPARE(bekleyen.last()["ozet"], Json("Masa 5 · 37,50 TL"));
    QVERIFY(d->kalemler.isEmpty());
    QCOMPARE(d->masa(), std::optional<qint64>(5));
  }

  // A delivery: the fee rounded to 2 decimals, the customer map as typed;
  // an unacceptable fee stops the save with nothing sent.
  void disSiparis() {
    // Taken before the saves, so the last check can show that a delivery which went through leaves
    // nothing behind in the queue, whatever was there already.
    const auto bekleyenler = cevrimdisi_kuyruk::kayitlar().size();
    auto d = form();
    d->turSecim = QStringLiteral("dis");
    d->urunEkle(d->girdi().urunler.at(0));
    d->ad = QStringLiteral("Ayşe ");
    d->adres = QStringLiteral("Cad. 1");
    d->ucret = QStringLiteral("abc");
    kaydet(*d);
    QCOMPARE(d->hata, QStringLiteral("Teslimat ücreti sıfır ya da daha büyük bir tutar olmalı."));
    QVERIFY(siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil").isEmpty());
    // The refused save must leave the cart as it was, since the same form is saved again below
    // with a proper fee.
    QCOMPARE(d->kalemler.size(), 1);
    // The decimal comma is accepted: "12,349" is read as 12.349 and sent as 12.35.
    d->ucret = QStringLiteral("12,349");
    kaydet(*d);
    const auto g = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(g.size(), 1);
    // A delivery sends all four customer keys, empty ones too, and keeps the trailing space of the
    // name; the take-away in odemeHatasi() trims the name and leaves empty keys out.
    QCOMPARE(yazi(g.first()["musteri"]),
             QStringLiteral(R"({"ad":"Ayşe ","telefon":"","adres":"Cad. 1","not":""})"));
    QCOMPARE(g.first()["masa"], Json(nullptr));
    QCOMPARE(g.first()["teslim_ucreti"], Json(12.35));
    QCOMPARE(cevrimdisi_kuyruk::kayitlar().size(), bekleyenler);
  }

  // A take-away in the register layout with the without-table flag: no
  // table even while one is selected, "gelal" and "masasiz".
  void masasizKayit() {
    // Both callbacks hold a reference to this variable, so it is declared before the form and
    // outlives it.
    std::optional<qint64> secili = 4;
    SiparisGirisiGirdisi g;
    g.kasa = KasaAyari{[&] { return secili; }, [&](std::optional<qint64> m) { secili = m; }, {}, {}};
    auto d = form(g);
    d->urunEkle(d->girdi().urunler.at(0));
    d->ekUcret = 3;
    // Called directly because the kaydet() helper passes on only the first argument, and the
    // without-table flag is the third.
    bekle(d->kaydet(std::nullopt, std::nullopt, true));
    const auto b = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(b.size(), 1);
    QCOMPARE(b.first()["masa"], Json(nullptr));
    QCOMPARE(b.first()["gelal"], Json(true));
    QCOMPARE(b.first()["masasiz"], Json(true));
    QCOMPARE(b.first()["ek_ucret"], Json(3.0));
  }

  // A changed address asks first and sends nothing; "Kaydetme (bir
  // defalık)" sends "kayitsiz"; "Kaydet" updates the record, then saves.
  void kayitSorusu() {
    auto d = form();
    d->turSecim = QStringLiteral("dis");
    d->musteriSec(
        j(R"({"ad": "Ayşe", "telefon": "0532 111 22 33", "adres": "Eski Cad.", "notu": "zil bozuk"})"));
    // The same number written another way: both forms come down to 532 111 22 33, so the phone
    // must not count as changed.
    d->telefon = QStringLiteral("+90 532 111 2233");
    d->urunEkle(d->girdi().urunler.at(0));
    QVERIFY(d->degisenler().isEmpty());
    d->adres = QStringLiteral("Yeni Cad.");
    kaydet(*d);
    QVERIFY(d->kayitDegisti);
    QCOMPARE(d->degisenler(), QStringList{QStringLiteral("adres")});
    QVERIFY(siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil").isEmpty());
    QVERIFY(!gelen);
    // The first attempt kept the cart and the typed address, so the same form can now be saved
    // with the answer given.
    kaydet(*d, QStringLiteral("kaydetme"));
    QVERIFY(!d->kayitDegisti);
    auto g = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(g.size(), 1);
    QCOMPARE(g.first()["musteri"]["kayitsiz"], Json(true));
    QVERIFY(siparisGirisiKayitGovdeleri(ortam, "musteri_kaydet").isEmpty());

    // Drops the requests recorded so far, so that the counts and the order of calls below belong
    // to the second save alone.
    ortam.arka().istekleriTemizle();
    // The finished save emptied the form, so customer, address and product are entered again. This
    // record has no "notu", which is why the update sends it as "".
    d->musteriSec(j(R"({"ad": "Ayşe", "telefon": "0532 111 22 33", "adres": "Eski Cad."})"));
    d->adres = QStringLiteral("Yeni Cad.");
    d->urunEkle(d->girdi().urunler.at(0));
    kaydet(*d, QStringLiteral("kaydet"));
    const auto m = siparisGirisiKayitGovdeleri(ortam, "musteri_kaydet");
    QCOMPARE(m.size(), 1);
    QCOMPARE(
        yazi(m.first()),
        QStringLiteral(
            R"({"f":"F1","eski_tel":"0532 111 22 33","tel":"0532 111 22 33","ad":"Ayşe","adres":"Yeni Cad.","notu":""})"));
    g = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(g.size(), 1);
    QVERIFY(!g.first()["musteri"].contains("kayitsiz"));
    // The record call comes first.
    const Json hepsi = ortam.arka().istekler();
    // indexOf gives -1 for a missing path, which would also pass as "earlier"; the two counts of 1
    // above rule that out.
    QStringList yollar;
    for (const auto &i : hepsi) yollar << QString::fromStdString(i["yol"].get<std::string>());
    QVERIFY(yollar.indexOf(QStringLiteral("/rest/v1/rpc/musteri_kaydet")) <
            yollar.indexOf(QStringLiteral("/rest/v1/rpc/siparis_gir_tekil")));
  }

  // When the customer update is refused, the save ends there: the order is not sent, the line
  // stays, and the form is no longer busy, so the user can correct it and try again. The message
  // is shown without its "MUSTERI: " prefix.
  void musteriKaydiReddi() {
    auto d = form();
    d->turSecim = QStringLiteral("dis");
    d->musteriSec(j(R"({"ad": "Ayşe", "telefon": "05321112233", "adres": "Eski"})"));
    d->adres = QStringLiteral("Yeni");
    d->urunEkle(d->girdi().urunler.at(0));
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "musteri_kaydet", "hata": {"message": "MUSTERI: Bu telefon başka müşteride."}})"));
    kaydet(*d, QStringLiteral("kaydet"));
    QCOMPARE(d->hata, QStringLiteral("Bu telefon başka müşteride."));
    QVERIFY(siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil").isEmpty());
    QCOMPARE(d->kalemler.size(), 1);
    QVERIFY(!d->mesgul);
  }

  // A table reservation without lines and phone: nulls, no sound, the
  // caller receives none; the loyalty choice is not sent.
  void masaRezervesi() {
    auto d = form();
    d->masaIc = 5;
    d->rezerve = true;
    d->ad = QStringLiteral("Ali");
    d->sadakat.kupon = QStringLiteral("K1");
    const int sesler = Ses::_calinanSayisi();
    kaydet(*d);
    QCOMPARE(d->hata, QString());
    const auto g = siparisGirisiKayitGovdeleri(ortam, "rezerve_masa");
    QCOMPARE(g.size(), 1);
    // The 2 persons and 90 minutes are the form's own defaults, as the test sets neither. "zaman"
    // is left empty here and filled in on the next line; assigning to an existing key keeps its
    // place, which the text comparison needs.
    Json beklenen = j(
        R"({"f":"F1","masa":5,"ad":"Ali","telefon":null,"kisi":2,"zaman":"","sure_dk":90,"notu":null,"kalemler":null})");
    beklenen["zaman"] = json::ss(zamanMetni(rezerveZamani(d->saat())));
    QCOMPARE(yazi(g.first()), yazi(beklenen));
    // Called, but with no order: a table reservation creates none.
    QVERIFY(gelen && !*gelen);
    QCOMPARE(Ses::_calinanSayisi(), sesler);
    QVERIFY(!d->rezerve);
  }

  // A time one minute before the frozen clock is refused by the form itself, before any request
  // goes out.
  void gecmisRezerve() {
    auto d = form();
    d->masaIc = 5;
    d->rezerve = true;
    d->ad = QStringLiteral("Ali");
    d->rzZamanAyarla(d->saat().addSecs(-60));
    kaydet(*d);
    QCOMPARE(d->hata, QStringLiteral("Rezerve saati ileri bir saat olmalı."));
    QVERIFY(ortam.cagrilar(QStringLiteral("rezerve_masa")).empty());
  }

  // A package reservation whose reservation is refused once: the order that
  // went in is not entered again; the next press only reserves it.
  void paketRezervesi() {
    auto d = form();
    d->turSecim = QStringLiteral("dis");
    d->rezerve = true;
    d->adres = QStringLiteral("Cad. 1");
    d->urunEkle(d->girdi().urunler.at(0));
    const QString ilkZaman = zamanMetni(d->rzZaman());
    Json ret = j(R"({"tur": "rpc", "ad": "siparis_rezerve", "hata": {"message": "SIPARIS: Bu saat dolu."}})");
    // Ties the refusal to the first chosen time. The second attempt asks for a time 1800 seconds
    // later, so it no longer matches and gets the accepting answer of the scenario.
    ret["arguman"] = {{"zaman", json::ss(ilkZaman)}};
    ortam.arka().cevapAyarla(ret);
    kaydet(*d);
    QCOMPARE(d->hata, QStringLiteral("Bu saat dolu."));
    QCOMPARE(siparisGirisiKayitGovdeleri(ortam, "siparis_gir").size(), 1);
    QVERIFY(siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil").isEmpty());
    QCOMPARE(d->kalemler.size(), 1);  // fields intact
    QVERIFY(!gelen);
    // The new time is set on the same form, which remembers that order 777 is already entered; a
    // fresh form would enter it again.
    d->rzZamanAyarla(d->rzZaman().addSecs(1800));
    kaydet(*d);
    QCOMPARE(d->hata, QString());
    QCOMPARE(siparisGirisiKayitGovdeleri(ortam, "siparis_gir").size(), 1);  // not entered twice
    const auto r = siparisGirisiKayitGovdeleri(ortam, "siparis_rezerve");
    QCOMPARE(r.size(), 2);
    QCOMPARE(r.last()["siparis"], Json(777));
    // rzZaman() is read after the save, so this also shows that the chosen time outlasts the
    // clearing of the cart.
    QCOMPARE(r.last()["zaman"], Json(json::ss(zamanMetni(d->rzZaman()))));
    QVERIFY(gelen && *gelen);
    QCOMPARE((**gelen)["id"], Json(777));
    QVERIFY(d->kalemler.isEmpty());
  }

  // Edit mode sends only the business, the order and the lines.
  void duzenleme() {
    SiparisGirisiGirdisi g;
    FormKalemi k;
    k.urunId = 1;
    k.ad = QStringLiteral("Ürün 1");
    k.adet = 2;
    // The form starts with the lines of order 42, here product 1 twice; the product added below
    // becomes a second line, and the whole list is sent, not just the change.
    g.duzenlenecek = SiparisGirisiGirdisi::Duzenlenecek{42, {k}};
    auto d = form(g);
    d->urunEkle(d->girdi().urunler.at(1));
    // Coupon and fee are set only to show that neither gets into the edit request.
    d->sadakat.kupon = QStringLiteral("K1");
    d->ucret = QStringLiteral("9");
    const int sesler = Ses::_calinanSayisi();
    kaydet(*d);
    const auto b = siparisGirisiKayitGovdeleri(ortam, "siparis_kalemleri_degistir");
    QCOMPARE(b.size(), 1);
    QCOMPARE(yazi(b.first()),
             QStringLiteral(
                 R"({"f":"F1","siparis":42,"kalemler":[{"urunId":1,"adet":2},{"urunId":2,"adet":1}]})"));
    QVERIFY(gelen && *gelen);
    QCOMPARE(d->kalemler.size(), 2);  // not cleared
    QCOMPARE(Ses::_calinanSayisi(), sesler);
  }

  // A sent order whose payment failed: saved and cleared, the error shown,
  // the caller not called; also when the failure comes without a text.
  void odemeHatasi_data() {
    QTest::addColumn<QString>("hatasi");
    QTest::addColumn<QString>("metin");
    // The first column is JSON text that is parsed into the answer, hence the inner quotes for a
    // string. Only a string is quoted in the message; a map or a plain true still counts as a
    // failed payment but gives the general sentence.
    QTest::newRow("yazı")
        << R"("POS yanıt vermedi.")"
        << "Sipariş kaydedildi, ödeme alınamadı: POS yanıt vermedi. Ödemeyi Siparişler'den alın.";
    QTest::newRow("harita") << R"({"kod": 51})"
                            << "Sipariş kaydedildi, ödeme alınamadı. Ödemeyi Siparişler'den alın.";
    QTest::newRow("doğruluk") << "true"
                              << "Sipariş kaydedildi, ödeme alınamadı. Ödemeyi Siparişler'den alın.";
  }
  // The order itself went in, so the cart is cleared and the sound plays as after any new order.
  // Keeping the lines would invite a second entry of the same order, while the uncalled callback
  // leaves the form open to show the error.
  void odemeHatasi() {
    QFETCH(QString, hatasi);
    QFETCH(QString, metin);
    Json cevap = j(R"({"tur": "rpc", "ad": "siparis_gir_tekil", "cevap": {"siparis": {"id": 3}}})");
    cevap["cevap"]["odemeHatasi"] = j(qPrintable(hatasi));
    ortam.arka().cevapAyarla(cevap);
    auto d = form();
    d->turSecim = QStringLiteral("gelal");
    d->ad = QStringLiteral(" Can ");
    d->urunEkle(d->girdi().urunler.at(0));
    const int sesler = Ses::_calinanSayisi();
    kaydet(*d);
    QCOMPARE(d->hata, metin);
    QVERIFY(!gelen);
    QVERIFY(d->kalemler.isEmpty());
    QCOMPARE(Ses::_calinanSayisi(), sesler + 1);
    const auto b = siparisGirisiKayitGovdeleri(ortam, "siparis_gir_tekil");
    QCOMPARE(yazi(b.first()["musteri"]), QStringLiteral(R"({"not":"","ad":"Can"})"));
    QCOMPARE(b.first()["gelal"], Json(true));
  }
};

// QtTest runs the private slots in the order they are declared. The class lives in a .cpp file, so
// its moc output has to be included after it or the Q_OBJECT parts would not link.
QTEST_MAIN(TstSiparisGirisiKayit)
#include "tst_siparis_girisi_kayit.moc"
