// The firm screens' calls, readers, text helpers and kit: the calls and the
// stored position against the stand-in, the pickers through their dialogs.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>
#include <memory>

#include "diyalog.h"
#include "firmalar/teslim_hakedis_duzeni.h"
#include "ortak/ogeler/kart.h"
#include "ortak/teslim/teslim_firma_ortak.h"
#include "oturumlu_ortam.h"
#include "zemvar/agac.h"

using namespace destek;
using namespace teslim_firma;

namespace {

// The firm records each give the centre another shape: whole numbers, a text latitude, a list, a
// missing longitude and fractions. The rpc entries are found by name from the data rows below, so
// a renamed entry turns its rows into calls of an unknown procedure.
Json firmaOrtakSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {
      "F1": {"merkez": {"lat": 41, "lng": 29}},
      "F2": {"merkez": {"lat": "41.0", "lng": 29.5}},
      "F3": {"merkez": [41, 29]},
      "F4": {"merkez": {"lat": 40.5}},
      "F5": {"merkez": {"lat": 40.25, "lng": 29.125}}
    }},
    "rpc": {
      "firma_bos": {"bos": true},
      "firma_null": {"cevap": null},
      "firma_liste": {"cevap": [{"kod": "A"}, 3, {"kod": "B"}]},
      "firma_red": {"hata": {"code": "P0001", "message": "FIRMA_YOK: Böyle bir firma yok."}},
      "firma_sadece_kod": {"hata": {"code": "P0001", "message": "FIRMA_YOK: "}},
      "firma_bos_hata": {"hata": {"code": "P0001", "message": ""}}
    }
  })");
}

// A screen that mixes the call state in, as the firm screens do.
class DenemeEkrani : public QWidget, public RpcDurumu {
 public:
  // The code given here is what the calls send as f when the caller gives none; see fIlkSirada.
  explicit DenemeEkrani(QString kod) : RpcDurumu(std::move(kod)) {
    auto *y = new QVBoxLayout(this);
    y->addWidget(mesajAlani(this));
  }
  int cizim = 0;
  // Gives the shown message lines as "objectName:text". isVisibleTo(this) asks whether a label
  // would show if the screen itself were shown, so this also works for a screen that was never
  // opened. The order is that of findChildren, and the expected lists rely on it: red before
  // green.
  QStringList gorunenler() const {
    QStringList l;
    for (auto *k : findChildren<QLabel *>())
      if (k->isVisibleTo(this) && (k->objectName() == "hataSatiri" || k->objectName() == "bilgiSatiri"))
        l << k->objectName() + ":" + k->text();
    return l;
  }

 protected:
  void mesajlarDegisti() override { ++cizim; }
};

// The calls take a procedure of a backend file; here one that calls the
// stand-in's procedure named last in `foCagriAdi`.
QString foCagriAdi;
// The name is copied out of the shared variable before the first wait, so a later foYordam can set
// another name while this call is still under way.
QCoro::Task<Json> foAdiyla(Json a) {
  const QString ad = foCagriAdi;
  co_return co_await Agac::rpc(ad, std::move(a));
}
// The procedure receives only its arguments, so the name travels through the shared variable.
// Start the returned procedure before asking for another one: two taken in a row would both call
// the name given last.
Yordam foYordam(const QString &ad) {
  foCagriAdi = ad;
  return &foAdiyla;
}

// The name, arguments and success text are taken by value, so they live in the coroutine and
// temporaries of the caller may end while it waits. The screen is a bare pointer and stays owned
// by the test.
QCoro::Task<std::optional<CagriSonucu>> cagirSar(DenemeEkrani *e, QString ad, Json a,
                                                 std::optional<QString> bilgi) {
  co_return co_await e->cagir(foYordam(ad), std::move(a), std::move(bilgi));
}

}  // namespace

// One environment serves the whole run. It is set up once with the scenario, then prepared and
// closed around each data row, since QtTest runs init and cleanup per row and not per function.
// The tests that expect exactly one recorded call depend on no calls being carried over from
// earlier rows.
class TstTeslimFirmaOrtak : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  // The address must be that of the user listed in the scenario.
  void initTestCase() { ortam.kur(firmaOrtakSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // ---- rpcDene

  void rpcDeneSonuclari_data() {
    QTest::addColumn<QString>("ad");
    // An empty error text means the call must succeed, "*" accepts whatever non-empty text comes,
    // and other values must match exactly.
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("veri");
    QTest::newRow("bos cevap basari") << "firma_bos" << QString() << "null";
    QTest::newRow("null cevap basari") << "firma_null" << QString() << "null";
    QTest::newRow("liste") << "firma_liste" << QString() << R"([{"kod":"A"},3,{"kod":"B"}])";
    // The message arrives as "FIRMA_YOK: Böyle bir firma yok."; the leading code and its colon are
    // cut off and only the sentence reaches the screen.
    QTest::newRow("kod atilir") << "firma_red"
                                << "Böyle bir firma yok."
                                << "null";
    // Here nothing is left once the code is cut off, so a general sentence takes the place of an
    // empty line.
    QTest::newRow("koddan baska yok") << "firma_sadece_kod"
                                      << "İşlem yapılamadı."
                                      << "null";
    QTest::newRow("bos mesaj") << "firma_bos_hata"
                               << "*"
                               << "null";
    QTest::newRow("olmayan yordam") << "firma_yok_boyle"
                                    << "*"
                                    << "null";
  }
  void rpcDeneSonuclari() {
    QFETCH(QString, ad);
    QFETCH(QString, hata);
    QFETCH(QString, veri);
    const RpcSonucu s = bekle(rpcDene(foYordam(ad), json::nesne("x", 1)));
    if (hata.isEmpty()) {
      QVERIFY(!s.hata);
    } else {
      QVERIFY(s.hata);
      QVERIFY(!s.hata->isEmpty());
      if (hata != "*") QCOMPARE(*s.hata, hata);
    }
    // A failed call must leave the data null, so old or partial data cannot be taken for an
    // answer.
    QCOMPARE(QString::fromStdString(s.veri.dump()), veri);
    // Sent exactly as given: nothing added.
    const Json c = ortam.cagrilar(ad);
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(c[0]["govde"], j(R"({"x": 1})"));
  }

  // A dropped connection is a text too, never an exception.
  void rpcDeneBaglantiKopar() {
    ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 2}});
    const RpcSonucu s = bekle(rpcDene(foYordam(QStringLiteral("firma_null"))));
    QVERIFY(s.hata);
    QVERIFY(!s.hata->isEmpty());
    // Null data alone does not mean failure, as firma_bos and firma_null succeed with it too.
    // Callers have to look at hata.
    QVERIFY(s.veri.is_null());
  }

  // ---- cagir

  void fIlkSirada_data() {
    QTest::addColumn<QString>("verilen");
    QTest::addColumn<QString>("giden");
    QTest::newRow("f eklenir") << R"({"h": "B2", "n": 3})"
                               << R"({"f":"F1","h":"B2","n":3})";
    // The screen's own code only fills a gap: a caller that names X9 gets X9 sent, not F1.
    QTest::newRow("verilen f yerinde kalir") << R"({"h": "B2", "f": "X9"})"
                                             << R"({"f":"X9","h":"B2"})";
    QTest::newRow("bos") << "{}"
                         << R"({"f":"F1"})";
  }
  void fIlkSirada() {
    QFETCH(QString, verilen);
    QFETCH(QString, giden);
    DenemeEkrani e(QStringLiteral("F1"));
    const auto s =
        bekle(cagirSar(&e, QStringLiteral("firma_null"), Json::parse(verilen.toStdString()), std::nullopt));
    // A null answer is still a success: the optional holds a result whose data is null. Only a
    // failed or dropped call gives an empty optional.
    QVERIFY(s);
    QVERIFY(s->veri.is_null());
    const Json c = ortam.cagrilar(QStringLiteral("firma_null"));
    QCOMPARE(c.size(), size_t(1));
    // Recorded in the order sent.
    QCOMPARE(QString::fromStdString(c[0]["govde"].dump()), giden);
  }

  // The red and green lines through a run of calls: each step is (procedure,
  // success text or "-" for none) and the lines shown after it.
  void mesajKurallari_data() {
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QStringList>("sonra");
    const QString hata = "hataSatiri:Böyle bir firma yok.";
    QTest::newRow("basari metni") << QStringList{"firma_null|Tamam."} << QStringList{"bilgiSatiri:Tamam."};
    // Without a success text the call has no say over the green line, so the text of the earlier
    // call stays.
    QTest::newRow("metinsiz cagri yesili birakir")
        << QStringList{"firma_null|Tamam.", "firma_bos|-"} << QStringList{"bilgiSatiri:Tamam."};
    // Both lines can be shown together: the failed call sets the red one and, having no success
    // text of its own, leaves the green one alone.
    QTest::newRow("metinsiz hata: kirmizi once, yesil kalir")
        << QStringList{"firma_null|Tamam.", "firma_red|-"} << QStringList{hata, "bilgiSatiri:Tamam."};
    // A call that brings a success text clears the old green line even when it fails, and its own
    // text is then not shown.
    QTest::newRow("metinli hata yesili siler")
        << QStringList{"firma_null|Tamam.", "firma_red|Olmadı."} << QStringList{hata};
    // An empty text differs from none: it replaces "Tamam." with nothing, so no line is left,
    // whereas "-" would have kept it.
    QTest::newRow("bos metin verilmis sayilir")
        << QStringList{"firma_null|Tamam.", "firma_null|"} << QStringList{};
    QTest::newRow("basari kirmiziyi siler") << QStringList{"firma_red|-", "firma_null|-"} << QStringList{};
  }
  void mesajKurallari() {
    QFETCH(QStringList, adimlar);
    QFETCH(QStringList, sonra);
    // One screen is used for all the steps, because the rules concern what a call does to the
    // lines left by the call before it.
    DenemeEkrani e(QStringLiteral("F1"));
    e.show();
    for (const QString &a : adimlar) {
      const QString ad = a.section('|', 0, 0);
      // Takes everything after the first bar, so "firma_null|" gives an empty text and
      // "firma_bos|-" gives the mark that becomes nullopt on the next line.
      const QString metin = a.section('|', 1);
      const std::optional<QString> bilgi = metin == "-" ? std::nullopt : std::optional<QString>(metin);
      const auto s = bekle(cagirSar(&e, ad, Json::object(), bilgi));
      // firma_red is the only failing procedure in these rows; a new row with another failing one
      // needs this condition widened.
      QCOMPARE(bool(s), ad != "firma_red");
    }
    QCOMPARE(e.gorunenler(), sonra);
    QCOMPARE(e.mesajSatirlari().size(), sonra.size());
    for (QWidget *w : e.mesajSatirlari()) delete w;
  }

  // The start of a call empties the red line before the answer comes.
  void baslangictaKirmiziSilinir() {
    DenemeEkrani e(QStringLiteral("F1"));
    QVERIFY(!bekle(cagirSar(&e, QStringLiteral("firma_red"), Json::object(), std::nullopt)));
    QCOMPARE(e.sonHata(), QStringLiteral("Böyle bir firma yok."));
    // The delay holds the answer back long enough for the checks below to run while the call is
    // still open.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    // The task is started but not waited for. It runs up to its first wait within this statement,
    // so the red line must already be empty on the next one.
    auto t = e.cagir(foYordam(QStringLiteral("firma_null")));
    QCOMPARE(e.sonHata(), QString());
    QVERIFY(e.gorunenler().isEmpty());
    // The call is brought to its end before the screen goes out of scope.
    QVERIFY(bekle(std::move(t)));
  }

  // An answer after the screen is gone changes nothing and gives none.
  void gecCevapDusurulur() {
    // Held by pointer so that the screen can be destroyed in the middle of a call.
    auto e = std::make_unique<DenemeEkrani>(QStringLiteral("F1"));
    ortam.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    auto t = e->cagir(foYordam(QStringLiteral("firma_red")), Json::object(), QStringLiteral("Tamam."));
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("firma_red")).size() == 1; }));
    e.reset();
    // The task still has to finish after its screen is gone, and it gives the same empty optional
    // as a failed call. Code that runs after the wait must therefore not touch the screen without
    // checking that it exists.
    QCOMPARE(bekle(std::move(t)).has_value(), false);
  }

  // ---- readers

  void listeVeHarita_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("harita");
    // The list reader keeps the objects in their order and leaves out the 7. The map reader does
    // not pick an object out of a list; it gives an empty one.
    QTest::newRow("iki harita ve sayi") << R"([{"a":1},7,{"b":2}])"
                                        << R"([{"a":1},{"b":2}])"
                                        << "{}";
    QTest::newRow("harita") << R"({"a":1})"
                            << "[]"
                            << R"({"a":1})";
    QTest::newRow("metin") << R"("x")"
                           << "[]"
                           << "{}";
    QTest::newRow("sayi") << "3"
                          << "[]"
                          << "{}";
    QTest::newRow("null") << "null"
                          << "[]"
                          << "{}";
    // The inner list [1] is dropped like a number would be; it is not opened and searched.
    QTest::newRow("liste icinde liste") << "[[1],{\"c\":3}]"
                                        << R"([{"c":3}])"
                                        << "{}";
  }
  void listeVeHarita() {
    QFETCH(QString, deger);
    QFETCH(QString, liste);
    QFETCH(QString, harita);
    const Json d = Json::parse(deger.toStdString());
    // The namespace is written out because the local strings liste and harita hide the functions
    // of the same name.
    QCOMPARE(QString::fromStdString(teslim_firma::liste(d).dump()), liste);
    QCOMPARE(QString::fromStdString(teslim_firma::harita(d).dump()), harita);
  }

  void merkez_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<bool>("var");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    // Whole numbers in the record count as coordinates and come back as doubles.
    QTest::newRow("tam sayilar") << "F1" << true << 41.0 << 29.0;
    // A latitude stored as the text "41.0" is not converted. One unusable coordinate means no
    // centre at all, although the longitude is a number.
    QTest::newRow("metin enlem") << "F2" << false << 0.0 << 0.0;
    QTest::newRow("liste") << "F3" << false << 0.0 << 0.0;
    QTest::newRow("boylam yok") << "F4" << false << 0.0 << 0.0;
    QTest::newRow("ondalik") << "F5" << true << 40.25 << 29.125;
    // The scenario has no F9, so a missing record gives the same empty result as a malformed
    // centre.
    QTest::newRow("kayit yok") << "F9" << false << 0.0 << 0.0;
  }
  void merkez() {
    QFETCH(QString, kod);
    QFETCH(bool, var);
    QFETCH(double, lat);
    QFETCH(double, lng);
    const auto m = bekle(merkezGetir(kod));
    QCOMPARE(m.has_value(), var);
    // The zeros in the rows without a centre are only fillers. The optional may be read only when
    // it holds a value.
    if (var) {
      QCOMPARE(m->lat, lat);
      QCOMPARE(m->lng, lng);
    }
  }

  void merkezOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void merkezOkumaHatasi() {
    ortam.okumaHatasiKur("yoldan_oku_ozetli", 2);
    // A failed read ends as "no centre", so the caller cannot tell it from a firm that has none.
    QCOMPARE(bekle(merkezGetir(QStringLiteral("F1"))).has_value(), false);
  }

  // ---- text

  void yazilar_data() {
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kucuk") << "kucuk"
                           << "IŞIK İzmir"
                           << "ışık izmir";
    QTest::newRow("kucuk karisik") << "kucuk"
                                   << "İSTANBUL ılık"
                                   << "istanbul ılık";
    QTest::newRow("gun") << "gunYazisi"
                         << "2025-03-14"
                         << "14.03";
    // Both day rows give the last two parts in reverse: 2025-03-14 becomes 14.03, and 2025-03,
    // having no day, becomes 03.2025.
    QTest::newRow("gun iki parca") << "gunYazisi"
                                   << "2025-03"
                                   << "03.2025";
    QTest::newRow("ay") << "ayYazi"
                        << "2025-03"
                        << "Mart 2025";
    QTest::newRow("ay gunlu") << "ayYazi"
                              << "2025-03-14"
                              << "Mart 2025";
    QTest::newRow("ay aralik") << "ayYazi"
                               << "2024-12"
                               << "Aralık 2024";
    QTest::newRow("ay tek parca") << "ayYazi"
                                  << "2025"
                                  << "2025";
    // A month outside 1 to 12, or one that is not a number, gives the input back unchanged. This
    // keeps a bad value from reaching past the month names.
    QTest::newRow("ay 13") << "ayYazi"
                           << "2025-13"
                           << "2025-13";
    QTest::newRow("ay 0") << "ayYazi"
                          << "2025-00"
                          << "2025-00";
    QTest::newRow("ay harf") << "ayYazi"
                             << "2025-ab"
                             << "2025-ab";
  }
  void yazilar() {
    QFETCH(QString, islem);
    QFETCH(QString, girdi);
    QFETCH(QString, beklenen);
    // Every name other than the first two ends in ayYazi, so a misspelt islem in a row would
    // quietly test the wrong function.
    const QString sonuc = islem == "kucuk"       ? kucuk(girdi)
                          : islem == "gunYazisi" ? gunYazisi(girdi)
                                                 : ayYazi(girdi);
    QCOMPARE(sonuc, beklenen);
  }

  void sayiOkuma_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("json");
    QTest::newRow("virgul") << "12,5"
                            << "12.5";
    QTest::newRow("tam") << "12"
                         << "12";
    QTest::newRow("bosluklu") << "  7,25 "
                              << "7.25";
    QTest::newRow("eksi") << "-3"
                          << "-3";
    // The exponent form is read, but as a fraction type: the result is 1000.0 and not the integer
    // 1000.
    QTest::newRow("us") << "1e3"
                        << "1000.0";
    QTest::newRow("bos") << ""
                         << "0";
    QTest::newRow("harf") << "abc"
                          << "0";
    // The thousands dot is not understood on input, so "1.234,5" gives 0 and not 1234.5. Amounts
    // written by tlYaz can therefore not be fed back through sayi.
    QTest::newRow("binlik nokta") << "1.234,5"
                                  << "0";
    QTest::newRow("nokta") << "2.5"
                           << "2.5";
    // Trailing text spoils the whole number; the leading 12 is not kept.
    QTest::newRow("on ek") << "12 TL"
                           << "0";
  }
  void sayiOkuma() {
    QFETCH(QString, girdi);
    QFETCH(QString, json);
    const Json s = sayi(girdi);
    QCOMPARE(QString::fromStdString(s.dump()), json);
    // Whole input must stay a JSON integer, so that 12 is sent as 12 and not 12.0. The expected
    // type is told from whether the expected text has a point.
    QCOMPARE(s.is_number_integer(), !json.contains('.'));
  }

  void tlYazisi_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("milyon") << "1234567"
                            << "1.234.567 TL";
    QTest::newRow("kesirli") << "1234.5"
                             << "1.234,5 TL";
    QTest::newRow("ceyrek") << "0.25"
                            << "0,25 TL";
    QTest::newRow("eksi") << "-1500"
                          << "-1.500 TL";
    QTest::newRow("sayi olmayan metin") << R"("abc")"
                                        << "0 TL";
    // Unlike sayi, which reads typed text, this one takes stored values: a text counts only with a
    // decimal point, so "12,5" is no number here while "1500" is.
    QTest::newRow("virgullu metin") << R"("12,5")"
                                    << "0 TL";
    QTest::newRow("metin") << R"("1500")"
                           << "1.500 TL";
    // Amounts are rounded to two decimals and trailing zeros are then dropped: 2.999 becomes 3.00
    // and shows as 3, and 7.10 shows as 7,1.
    QTest::newRow("yuvarlanir") << "2.999"
                                << "3 TL";
    QTest::newRow("asagi") << "5.001"
                           << "5 TL";
    QTest::newRow("sifir atilir") << "7.10"
                                  << "7,1 TL";
    QTest::newRow("eksi yarim") << "-0.5"
                                << "-0,5 TL";
    QTest::newRow("null") << "null"
                          << "0 TL";
    // A boolean is not taken as 1.
    QTest::newRow("dogru") << "true"
                           << "0 TL";
    QTest::newRow("ondalik metin") << R"(" 25.5 ")"
                                   << "25,5 TL";
  }
  void tlYazisi() {
    QFETCH(QString, deger);
    QFETCH(QString, beklenen);
    QCOMPARE(teslim_hakedis_duzeni::tlYaz(Json::parse(deger.toStdString())), beklenen);
  }

  void duzenYazisi_data() {
    QTest::addColumn<QString>("duzen");
    QTest::addColumn<bool>("gecerli");
    QTest::addColumn<QString>("beklenen");
    // The kilometre figure is part of the arrangement but not of its text. The note on
    // cancellations is added because iptalDahil is true.
    QTest::newRow("saatlik") << R"({"tur":"saatlikPaketKm","saatlikUcret":150,"paketBasiUcret":25.5,
        "kmBasinaPaket":3,"iptalDahil":true})"
                             << true << "saatlik 150 TL + paket başı 25,5 TL · iptal dahil";
    QTest::newRow("aylik") << R"({"tur":"aylikPaketBasi","maas":20000,"paketBasiUcret":10,"sifirlamaGunu":5})"
                           << true << "aylık 20.000 TL + paket başı 10 TL";
    // A known tur is enough to be valid; a missing amount is written as 0 TL.
    QTest::newRow("paket basi eksik") << R"({"tur":"sadecePaketBasi"})" << true << "paket başı 0 TL";
    // Amounts may be stored as text, so "30" counts, but the flag must be a real boolean: the text
    // "true" adds no note.
    QTest::newRow("metin tutar") << R"({"tur":"sadecePaketBasi","paketBasiUcret":"30","iptalDahil":"true"})"
                                 << true << "paket başı 30 TL";
    QTest::newRow("null") << "null" << false << "—";
    QTest::newRow("liste") << R"([{"tur":"sadecePaketBasi"}])" << false << "—";
    QTest::newRow("tur yok") << R"({"paketBasiUcret":5})" << false << "—";
    // An unknown tur makes the arrangement invalid even though an amount is there, and an invalid
    // one is written as a dash.
    QTest::newRow("gunluk") << R"({"tur":"gunluk","paketBasiUcret":5})" << false << "—";
  }
  void duzenYazisi() {
    QFETCH(QString, duzen);
    QFETCH(bool, gecerli);
    QFETCH(QString, beklenen);
    const Json d = Json::parse(duzen.toStdString());
    QCOMPARE(teslim_hakedis_duzeni::duzenGecerli(d), gecerli);
    QCOMPARE(teslim_hakedis_duzeni::duzenYazi(d), beklenen);
  }

  // ---- kit

  void dugmeler_data() {
    QTest::addColumn<bool>("marka");
    QTest::addColumn<bool>("eylemli");
    QTest::newRow("marka eylemsiz") << true << false;
    QTest::newRow("marka eylemli") << true << true;
    QTest::newRow("cerceve eylemsiz") << false << false;
    QTest::newRow("cerceve eylemli") << false << true;
  }
  void dugmeler() {
    QFETCH(bool, marka);
    QFETCH(bool, eylemli);
    QWidget ekran;
    int basildi = 0;
    // Left empty when the row has no action. An empty function is what makes the button disabled,
    // so callers need no separate switch.
    std::function<void()> eylem;
    if (eylemli) eylem = [&] { ++basildi; };
    QPushButton *d = marka ? markaDugme("Ekle", eylem, false, std::nullopt, &ekran)
                           : cerceveDugme("Reddet", eylem, true, ogeler::Rol::hataKoyuCizgiTusu, &ekran);
    ekran.show();
    QCOMPARE(d->isEnabled(), eylemli);
    // The click is also sent to the disabled button, which must swallow it and leave the count at
    // 0.
    QTest::mouseClick(d, Qt::LeftButton);
    QCOMPARE(basildi, eylemli ? 1 : 0);
  }

  void acilirSecim_data() {
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<int>("deger");
    // This is the position in the list and not the value: 3 stands second, so its index is 1.
    QTest::addColumn<int>("secili");
    QTest::newRow("bilinen deger") << "Gün" << 3 << 1;
    // A value that is not among the choices selects nothing; it does not fall back to the first
    // entry.
    QTest::newRow("bilinmeyen deger") << "Gün" << 9 << -1;
    QTest::newRow("etiketsiz") << "" << 5 << 2;
  }
  void acilirSecim() {
    QFETCH(QString, etiket);
    QFETCH(int, deger);
    QFETCH(int, secili);
    QWidget ekran;
    QList<int> gelen;
    auto *s = new AcilirSecim<int>(
        etiket, deger, {{1, "Pazartesi"}, {3, "Çarşamba"}, {5, "Cuma"}}, [&](int v) { gelen << v; }, &ekran);
    ekran.show();
    QCOMPARE(s->kutu()->currentIndex(), secili);
    QCOMPARE(s->etiket() != nullptr, !etiket.isEmpty());
    // Building the picker with its starting value must not report that value as a choice.
    QVERIFY(gelen.isEmpty());
    // A person's choice reports its value.
    s->kutu()->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a person's choice.
    // Listening to currentIndexChanged instead would report here.
    QVERIFY(gelen.isEmpty());
    // Raises the signal by hand in place of a person's choice. Index 2 must come out as its value,
    // 5.
    QMetaObject::invokeMethod(s->kutu(), "activated", Q_ARG(int, 2));
    QCOMPARE(gelen, QList<int>{5});
  }

  void kutular() {
    QWidget ekran;
    auto *y = new QVBoxLayout(&ekran);
    auto *kutu =
        beyazKutu({baslikYazi("Başlık"), bilgiYazi("Tamam"), hataYazi("Olmadı")}, 8, tema::Rol::marka);
    auto *liste =
        cizgiliListe({satir(new QLabel("bir")), satir(new QLabel("iki")), satir(new QLabel("üç"))}, 60);
    y->addWidget(kutu);
    y->addWidget(cerceveliKart({kucukRozet("Bağlı", ogeler::Rol::onayMetinSeridi)}));
    y->addWidget(liste);
    ekran.resize(400, 400);
    ekran.show();
    // Heights are settled only once the window is laid out and shown, so the height check below
    // needs this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&ekran));
    // Two dividers between three rows; the list stays within its height.
    QCOMPARE(liste->findChildren<QFrame *>("cizgiliListeCizgisi").size(), 2);
    QVERIFY(liste->height() <= 60);
    // The shadow is painted by the box itself (the settings card), not an effect.
    QVERIFY(qobject_cast<GolgeliKart *>(kutu) && !kutu->graphicsEffect());
    QCOMPARE(kutu->findChild<QLabel *>("baslikYazi")->text(), QStringLiteral("Başlık"));
  }

  void alanlar() {
    QWidget ekran;
    QStringList aramalar, girilen;
    auto *ara = araKutusu(
        nullptr, [&](const QString &m) { aramalar << m; }, 180, "Firma ara", &ekran);
    auto *alan = new EtiketliAlan(
        "Tutar", nullptr, 120, true, [&](const QString &m) { girilen << m; }, &ekran);
    ekran.show();
    QCOMPARE(ara->placeholderText(), QStringLiteral("Firma ara"));
    QCOMPARE(ara->width(), 180);
    QTest::keyClicks(ara, "ab");
    // Each keystroke reports the whole text so far, not just the new letter.
    QCOMPARE(aramalar, (QStringList{"a", "ab"}));
    // The hint only suggests a number keyboard to the platform; it does not stop other characters,
    // which is why the typed text still goes through a reader such as sayi.
    QVERIFY(alan->alan()->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
    QTest::keyClicks(alan->alan(), "5");
    QCOMPARE(girilen, QStringList{"5"});
  }

  // The day picker's first day: the value, else today, never before the
  // earliest day.
  void gunBaslangici_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QDate>("bugun");
    QTest::addColumn<QDate>("enErken");
    QTest::addColumn<QDate>("beklenen");
    // An invalid date stands for "no earliest day" in the rows and is turned into nullopt before
    // the call.
    const QDate yok;
    QTest::newRow("deger") << "2025-03-14" << QDate(2026, 1, 1) << yok << QDate(2025, 3, 14);
    QTest::newRow("bos bugun") << "" << QDate(2026, 5, 2) << yok << QDate(2026, 5, 2);
    QTest::newRow("okunmaz bugun") << "14.03.2025" << QDate(2026, 5, 2) << yok << QDate(2026, 5, 2);
    QTest::newRow("bugun en erkenden once")
        << "" << QDate(2026, 5, 2) << QDate(2026, 6, 1) << QDate(2026, 6, 1);
    // With no earliest day given, the first of January 2024 is the floor, so a value one day
    // before it is raised to it.
    QTest::newRow("deger 2024 oncesi") << "2023-12-31" << QDate(2026, 5, 2) << yok << QDate(2024, 1, 1);
  }
  void gunBaslangici() {
    QFETCH(QString, deger);
    QFETCH(QDate, bugun);
    QFETCH(QDate, enErken);
    QFETCH(QDate, beklenen);
    QCOMPARE(GunSecici::baslangic(deger, bugun, enErken.isValid() ? std::optional(enErken) : std::nullopt),
             beklenen);
  }

  void saatBaslangici_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QTime>("beklenen");
    // Nine o'clock is the fallback for an empty or unreadable value; an hour without minutes is
    // still readable and gets minute 0.
    QTest::newRow("bos") << "" << QTime(9, 0);
    QTest::newRow("yalniz saat") << "7" << QTime(7, 0);
    QTest::newRow("7:5") << "7:5" << QTime(7, 5);
    QTest::newRow("tam") << "18:45" << QTime(18, 45);
    QTest::newRow("harf") << "ab:cd" << QTime(9, 0);
  }
  void saatBaslangici() {
    QFETCH(QString, deger);
    QFETCH(QTime, beklenen);
    QCOMPARE(SaatSecici::baslangic(deger), beklenen);
  }

  // Through the dialogs: "7:5" opens at 07:05 and reports "07:05"; the
  // day picker keeps to its range and reports the day; cancelling reports
  // nothing.
  void seciciler_data() {
    QTest::addColumn<bool>("tamam");
    QTest::newRow("secildi") << true;
    QTest::newRow("vazgecildi") << false;
  }
  void seciciler() {
    QFETCH(bool, tamam);
    const QString dugme = tamam ? QStringLiteral("tamam") : QStringLiteral("vazgec");
    QWidget ekran;
    auto *y = new QVBoxLayout(&ekran);
    QStringList saatler, gunler;
    auto *saat = new SaatSecici("Başlangıç", "7:5", [&](const QString &s) { saatler << s; });
    auto *gun = new GunSecici(
        "Gün", "", [&](const QString &g) { gunler << g; }, QDate(2030, 2, 1));
    y->addWidget(saat);
    y->addWidget(gun);
    ekran.show();
    // The box shows the given text as it stands. The two-digit form appears only in what the
    // dialog reports.
    QCOMPARE(saat->kutu()->text(), QStringLiteral("7:5"));
    QCOMPARE(gun->kutu()->text(), QStringLiteral("gg.aa.yyyy"));
    QTime acilan;
    // The handler is set up before the click, so it is ready when the dialog opens. It notes the
    // opening time first, then presses the button that closes the dialog.
    const auto s = diyalogda(QStringLiteral("saatSec"), [&](QDialog *d) {
      acilan = d->findChild<QTimeEdit *>()->time();
      d->findChild<QPushButton *>(dugme)->click();
    });
    saat->kutu()->click();
    QTRY_VERIFY_WITH_TIMEOUT(s->yapildi(), 60000);
    QCOMPARE(acilan, QTime(7, 5));
    // The report may come a little after the handler has run, so it is waited for and not read at
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(saatler, tamam ? QStringList{"07:05"} : QStringList{}, 60000);
    QDate ilk, enAz, enCok;
    const auto g = diyalogda(QStringLiteral("tarihSec"), [&](QDialog *d) {
      auto *t = d->findChild<QCalendarWidget *>();
      ilk = t->selectedDate();
      enAz = t->minimumDate();
      enCok = t->maximumDate();
      t->setSelectedDate(QDate(2031, 7, 4));
      d->findChild<QPushButton *>(dugme)->click();
    });
    gun->kutu()->click();
    QTRY_VERIFY_WITH_TIMEOUT(g->yapildi(), 60000);
    // With no value, the picker opens on today or on the earliest day, whichever is later. Using
    // max keeps the expectation right once today is past February 2030.
    QCOMPARE(ilk, std::max(QDate::currentDate(), QDate(2030, 2, 1)));
    QCOMPARE(enAz, QDate(2030, 2, 1));
    // The upper end is the picker's own limit, as only the earliest day was passed in.
    QCOMPARE(enCok, QDate(2035, 1, 1));
    QTRY_COMPARE_WITH_TIMEOUT(gunler, tamam ? QStringList{"2031-07-04"} : QStringList{}, 60000);
  }

  void tarihSaat() {
    QWidget ekran;
    auto *y = new QVBoxLayout(&ekran);
    QList<QDateTime> gelen;
    auto *ts = new TarihSaatSecici("Bitiş", QDateTime(QDate(2026, 3, 4), QTime(8, 5)),
                                   [&](const QDateTime &d) { gelen << d; });
    y->addWidget(ts);
    ekran.show();
    QCOMPARE(ts->kutu()->text(), QStringLiteral("04.03.2026 08:05"));
    QTime acilan;
    // One click leads through two dialogs, the day and then the time, so both handlers must be in
    // place before it.
    const auto g = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 3, 9));
      d->findChild<QPushButton *>("tamam")->click();
    });
    const auto s = diyalogda(QStringLiteral("saatSec"), [&](QDialog *d) {
      acilan = d->findChild<QTimeEdit *>()->time();
      d->findChild<QTimeEdit *>()->setTime(QTime(17, 30, 40));
      d->findChild<QPushButton *>("tamam")->click();
    });
    ts->kutu()->click();
    // The two dialogs together give a single report, made once the time is accepted.
    QTRY_COMPARE_WITH_TIMEOUT(gelen.size(), 1, 60000);
    // Choosing another day must not reset the time: the second dialog still opens at the 08:05
    // given at the start.
    QCOMPARE(acilan, QTime(8, 5));
    // The seconds are cut off, not rounded: 17:30:40 is reported as 17:30:00.
    QCOMPARE(gelen[0], QDateTime(QDate(2026, 3, 9), QTime(17, 30, 0)));
  }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included below, after the class.
QTEST_MAIN(TstTeslimFirmaOrtak)
#include "tst_teslim_firma_ortak.moc"
