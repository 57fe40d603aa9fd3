// The shared pools screen against the stand-in: the main view's boxes (kept
// under their failure when a read cannot be read), an invitation accepted or
// refused, a nearby pool asked to join, a pool founded
// (a double click sends one call) and edited (saving in two calls, deleting
// with the inline question), the pool card (inviting, removing a member, a
// join request, leaving), the border requests (an accepted area merged and
// cut, a rejection) and the pools page with its tabs.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "kurallar/teslim_geometri.h"
#include "kurallar/teslim_havuz_alan.h"
#include "ortak/harita/harita.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/teslim_alan_arama.h"
#include "ortak/teslim/teslim_firma_havuz_haritasi.h"
#include "ortak/teslim/teslim_isletme_no.h"
#include "ortak/teslim/teslim_ortak_havuz.h"
#include "ortak/teslim/teslim_sinir_istekleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "sayfalar/teslim_havuzlar/yogunluk_haritasi.h"

using destek::j;
using teslim_havuz_alan::Cokgen;

namespace ortak_havuz_testi {

// A mouse event on the map as the pointer makes it.
void haritaFaresi(QWidget *w, QEvent::Type tur, QPointF yer, Qt::MouseButtons basili) {
  // The button argument stays the left one, while basili gives the buttons held at that moment:
  // left during the press and the moves, none on release. sendEvent runs the handlers before it
  // returns, so a check right after it sees their result, and the event may live on the stack.
  QMouseEvent e(tur, yer, w->mapToGlobal(yer), Qt::LeftButton, basili, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// A square with side k in degrees whose south-west corner is (lat, lng). The corners run
// south-west, south-east, north-east, north-west, and the first is not repeated at the end; index
// 2 is the north-east corner that alanArama drags.
Cokgen kare(double lat, double lng, double k) {
  return {{lat, lng}, {lat, lng + k}, {lat + k, lng + k}, {lat + k, lng}};
}
Json cizgi(const Cokgen &c) { return teslim_havuz_alan::koseleriYaz(c); }

// The pool that F1 founded: F1 and F2 are members, F3 asks to join and F4 is invited. The limits 8
// and 30 stand at the top level; the separate sinirlar object is added only when sinirli is true.
// The scenario passes false, and duzenSinirlari depends on that.
Json kurulan(bool sinirli) {
  Json u = j(R"({"havuz":"OH1","ad":"Kadıköy Ortak","durum":"uye","sahip":true,"kategori":"siparis",
      "gorunurluk":"davet","kurallar":{"turler":["restoran"],"paket":"secmeli"},"turAdlari":["Restoran"],
      "firmaSiniri":8,"kuryeSiniri":30,
      "uyeler":[{"firma":"F1","ad":"Biz","kuran":true,"kurye":3},
                {"firma":"F2","ad":"Moda Burger","kurye":2,"ayar":{"mod":"oncele","dolu":true,"dk":5}}],
      "bekleyenler":[{"firma":"F3","ad":"Fener Pide","durum":"istek"},{"firma":"F4","ad":"Cafe","durum":"davet"}]})");
  if (sinirli) u["sinirlar"] = j(R"({"firma":8,"kurye":30})");
  return u;
}
// F1 only belongs to this pool: there is no sahip, and the rule is "serbest", which is what gives
// the member's card its routing editor in uyeKarti.
Json uyeOlunan() {
  return j(
      R"({"havuz":"OH2","ad":"Üsküdar Sahil","durum":"uye","kategori":"siparis","kuranAd":"Üsküdar Kebap",
      "kurallar":{"paket":"serbest","enCokDk":20},"uyeler":[],"bekleyenler":[]})");
}
Json davet() {
  return j(
      R"({"havuz":"OH3","ad":"Ataşehir","durum":"davet","kuranAd":"Ataşehir Döner","kurallar":{"paket":"mecburi"}})");
}
// sayi is handed in apart from the list because the two may differ: the scenario lists three
// entries, one of them an invitation, and counts 2. Y1 has yer "icinde", Y2 has "etki" and the
// category "kargo", so the filter and the refusal each have a row to act on.
Json veri(Json uyelikler, int sayi) {
  Json v = Json::object();
  v["uyelikler"] = std::move(uyelikler);
  v["uyelikSayisi"] = sayi;
  v["profil"] = "restoran";
  v["yakindakiler"] = j(
      R"([{"havuz":"Y1","ad":"Moda Lezzet","kategori":"siparis","uye":4,"kuryeSayisi":9,"km":2.5,"yer":"icinde"},
                           {"havuz":"Y2","ad":"Kargo Hattı","kategori":"kargo","uye":3,"yer":"etki"}])");
  return v;
}
// An answer in the form cevapAyarla takes. The same form goes into the sonra lists, where an
// answered call changes what a later read returns.
Json rpcCevabi(const char *ad, Json cevap) {
  return Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", std::move(cevap)}};
}

// The pool's regions for the border requests: A covers the west of the
// request, B (larger share) the east.
const Cokgen bolgeA = kare(41.0, 29.0, 0.01);
// The request spans longitudes 29.008 to 29.020, a width of 0.012. A ends at 29.010 and covers
// 0.002 of it; B runs from 29.012 to 29.024 and covers 0.008. Both reach beyond the request's
// latitudes, so B holds two thirds of it and A one sixth, which decides the region that is merged
// and the one that cuts.
const Cokgen bolgeB = kare(41.0, 29.012, 0.012);
const Cokgen istekAlani = {{41.002, 29.008}, {41.002, 29.02}, {41.008, 29.02}, {41.008, 29.008}};

// The base answers; single tests lay their own over them with cevapAyarla. The sonra entries give
// founding, deleting and leaving an effect: the next ortak_havuzlarim answer differs, so the
// screens are judged by what they read back. Calls with only bos leave the data as it was.
Json senaryo() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"is_profili_katalogu": {"cevap": [{"profil":"restoran","ad":"Restoran"},{"profil":"market","ad":"Market"},
                                              {"profil":"kurye_firma","ad":"Kurye firması"}]},
            "ortak_havuz_sinir_talep_sayisi": {"cevap": 2},
            "ortak_havuz_kurye_durumu": {"cevap": {"OH2": {"yogunluk":"kirmizi","yazili":6,"mesaide":4,"dolu":2}}},
            "firma_havuz_durumu": {"cevap": {"durum": "yok"}},
            "isletme_numaralari": {"cevap": {"F2": "100311", "F3": "100402"}},
            "kurye_firmasi_kurumu": {"cevap": {"kod": "K1"}},
            "araci_havuzlari_listesi": {"cevap": []},
            "ortak_havuz_sinir_talepleri_listesi": {"cevap": []},
            "ortak_havuz_daveti_yanitla": {"bos": true},
            "ortak_havuza_katil": {"bos": true},
            "ortak_havuz_ayarla": {"bos": true},
            "ortak_havuz_kurallari": {"bos": true},
            "ortak_havuz_davet": {"hata": {"message": "DAVET: Bu numarada işletme yok."}},
            "ortak_havuzdan_cikar": {"bos": true},
            "ortak_havuz_istek_karar": {"bos": true},
            "ortak_havuz_sinir_karar": {"bos": true},
            "araci_havuzu_bolge_yaz": {"cevap": 2},
            "ortak_havuz_haritalari": {"cevap": []}}
  })");
  s["rpc"]["ortak_havuzlarim"] =
      Json{{"cevap", veri(Json::array({kurulan(false), uyeOlunan(), davet()}), 2)}};
  // The two regions differ in id, name and kind, so sinirIstekleri notices if the write goes to
  // region 1 or carries its fields instead of those of region 2.
  Json durum = Json::object();
  durum["bolgeler"] =
      Json::array({Json{{"id", 1}, {"ad", "Batı"}, {"cizgi", cizgi(bolgeA)}, {"tur", "ilce"}},
                   Json{{"id", 2}, {"ad", "Doğu"}, {"cizgi", cizgi(bolgeB)}, {"tur", "cizim"}}});
  s["rpc"]["araci_havuzu_durumu"] = Json{{"cevap", durum}};
  // founding answers the new code, and the next read holds the pool
  s["rpc"]["ortak_havuz_kur_sartli"] = Json{
      {"cevap", "OH9"},
      {"sonra",
       {{"cevaplar", Json::array({rpcCevabi(
                         "ortak_havuzlarim",
                         veri(Json::array({j(R"({"havuz":"OH9","ad":"Yeni Havuz","durum":"uye","sahip":true,
                                                             "uyeler":[],"bekleyenler":[]})")}),
                              1))})}}}};
  s["rpc"]["ortak_havuzu_sil"] =
      Json{{"bos", true},
           {"sonra", {{"cevaplar", Json::array({rpcCevabi("ortak_havuzlarim", veri(Json::array(), 0))})}}}};
  // The list after leaving lacks OH2 but keeps OH1, so the card of OH2 loses its pool while the
  // main view still has one to show.
  s["rpc"]["ortak_havuzdan_ayril"] = Json{
      {"bos", true},
      {"sonra",
       {{"cevaplar", Json::array({rpcCevabi("ortak_havuzlarim", veri(Json::array({kurulan(false)}), 1))})}}}};
  return s;
}

}  // namespace ortak_havuz_testi
using namespace ortak_havuz_testi;

// Each test starts from a loaded TeslimFirmaOrtakHavuzu of firm F1, made anew in init. Its dialogs
// are fetched by kind through pencere, and widgets are mostly looked up again at each use, because
// a read or a choice may redraw rows and dialogs and leave a kept pointer dangling.
class TstOrtakHavuz : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  KaroSunucusu karolar_;
  std::unique_ptr<TeslimFirmaOrtakHavuzu> e;

  // Shown, or placed in a shown window and not hidden (a widget added to a
  // laid-out parent is shown on the next turn of the event loop).
  static bool havuzdaGorunur(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget()) {
      // A new widget carries the Hidden flag until its layout shows it, so that flag alone proves
      // nothing. Together with ExplicitShowHide it means that the widget was hidden by a call. An
      // ancestor hidden this way hides w too, hence the walk up to the window.
      if (p->testAttribute(Qt::WA_WState_ExplicitShowHide) && p->testAttribute(Qt::WA_WState_Hidden))
        return false;
      if (p->isWindow()) return p->isVisible();
    }
    return false;
  }
  // Compares the whole text and takes the first match that can be seen. A null root gives null, so
  // the result of a failed findChild can be passed in directly.
  template <class W = QPushButton>
  static W *bul(QWidget *kok, const QString &metin) {
    if (!kok) return nullptr;
    for (auto *d : kok->findChildren<W *>())
      if (d->text() == metin && havuzdaGorunur(d)) return d;
    return nullptr;
  }
  // Waits until the button exists and is enabled, then finds it anew for the click, since the wait
  // gives back only a yes or no. On a timeout it prints the text it looked for and returns false,
  // so the QVERIFY around it fails at the caller's line and not through a null pointer.
  bool tikla(QWidget *kok, const QString &metin) {
    if (!bekleKosul([&] { return bul(kok, metin) && bul(kok, metin)->isEnabled(); })) {
      qWarning("düğme yok: %s", qPrintable(metin));
      return false;
    }
    bul(kok, metin)->click();
    return true;
  }
  Json cagrilar(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  // The message must be stored and also drawn as a visible label; checking the stored text alone
  // would pass a screen that forgets to redraw.
  bool mesajVar(const QString &m) {
    return bekleKosul([&] { return e->mesaj() == m && bul<QLabel>(e.get(), m); });
  }
  OrtakHavuzPenceresi *pencere(const char *tur) { return e->pencere(QString::fromLatin1(tur)); }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
    ortam.kur(senaryo(), QStringLiteral("sahip@t.test"));
  }
  void init() {
    ortam.hazirla();
    teslim_ortak::detail::bilinenNolariUnut();
    e = std::make_unique<TeslimFirmaOrtakHavuzu>(QStringLiteral("F1"));
    e->resize(900, 1400);
    e->show();
    QVERIFY(bekleKosul([&] { return e->veri().has_value() && e->genelHavuz().has_value() == false; }));
    // The number of border requests and the courier states come from calls of their own, so having
    // the pools is not enough. Without this wait a test could look for badges that are not drawn
    // yet.
    QVERIFY(bekleKosul([&] { return e->sinirIstekSayisi() == 2 && e->kuryeDurumlari().contains("OH2"); }));
  }
  void cleanup() {
    // The screen goes first, so that it is no longer there to send reads when the session ends.
    e.reset();
    ortam.bitir();
  }

  // The rows of the member pools, the invitation card and the nearby box.
  void anaGorunum() {
    auto *kurulanSatir = e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH1"));
    auto *uyeSatir = e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH2"));
    QVERIFY(kurulanSatir && uyeSatir);
    QVERIFY(bul<QLabel>(kurulanSatir, QStringLiteral("Kurucu")));
    QVERIFY(bul<QLabel>(kurulanSatir, QStringLiteral("Katılma isteği")));
    // The 2 comes from ortak_havuz_sinir_talep_sayisi. The row of OH2 must not show it, as F1 is
    // not the founder there.
    QVERIFY(bul<QLabel>(kurulanSatir, QStringLiteral("2 sınır isteği")));
    QVERIFY(bul<QLabel>(uyeSatir, QStringLiteral("Katıldın")));
    QVERIFY(!bul<QLabel>(uyeSatir, QStringLiteral("2 sınır isteği")));
    auto *rozet = uyeSatir->findChild<QWidget *>(QStringLiteral("kuryeRozeti"));
    QVERIFY(rozet);
    QCOMPARE(rozet->toolTip(), QStringLiteral("Havuza yazılı 6 kurye, şu an mesaide 4, elinde paket olan 2"));
    QVERIFY(rozet->findChild<QWidget *>(QStringLiteral("yogunluk_kirmizi")));
    bool davetSatiri = false;
    // text() gives back the markup as well, so the bold marks are part of the comparison. The two
    // names are kuranAd and ad of the invitation.
    for (auto *l : e->findChildren<QLabel *>())
      davetSatiri |=
          l->text() == QStringLiteral("<b>Ataşehir Döner</b> sizi <b>Ataşehir</b> havuzuna davet etti.");
    QVERIFY(davetSatiri);
    // the nearby list: the place tags and the category refusal
    auto *y2 = e->findChild<QWidget *>(QStringLiteral("yakin_Y2"));
    QVERIFY(y2);
    // The record's profil is "restoran", so a pool of the category "kargo" is listed with the
    // reason why it cannot be joined.
    QCOMPARE(y2->findChild<QLabel *>(QStringLiteral("sebep"))->text(),
             QStringLiteral("Kargo havuzu; giremezsiniz"));
    auto *y1 = e->findChild<QWidget *>(QStringLiteral("yakin_Y1"));
    QVERIFY(bul(y1, QStringLiteral("Katılmak iste")));
    // Each number stays with its unit when the row wraps.
    QCOMPARE(y1->findChild<QLabel *>(QStringLiteral("ayrinti"))->text(),
             QStringLiteral("İşletme · 4\u00A0işletme · 9\u00A0kurye · 2,5\u00A0km"));
    // The 2 follows uyelikSayisi; the list itself has three entries, because the invitation is
    // among them.
    QCOMPARE(e->findChild<QLabel *>(QStringLiteral("uyelikSayaci"))->text(), QStringLiteral("2 / 5"));
    // four chips without ratios; a tap filters
    QVERIFY(!e->findChild<QPushButton *>(QStringLiteral("suzgec_uyan")));
    auto *etki = e->findChild<QPushButton *>(QStringLiteral("suzgec_etki"));
    QCOMPARE(etki->text(), QStringLiteral("Etki alanında olduklarım (1)"));
    etki->click();
    QTRY_COMPARE(e->suzgec(), QStringLiteral("etki"));
    QVERIFY(!e->findChild<QWidget *>(QStringLiteral("yakin_Y1")));
    QVERIFY(e->findChild<QWidget *>(QStringLiteral("yakin_Y2")));
  }

  // Courier counts that cannot be read as counts (a map, a list, a boolean,
  // ±2^63, a text that is no number) show as missing on the badge and its
  // tooltip, never as JSON, "true" or a 19-digit number.
  void bozukKuryeSayilari_data() {
    // yazili holds JSON source, not a value: the body parses it, so "[6]" becomes a list and a
    // quoted 6 becomes a text.
    QTest::addColumn<QString>("yazili");
    QTest::addColumn<QString>("rozet");
    QTest::newRow("nesne") << R"({"deger":6})"
                           << "🛵 — / 4";
    QTest::newRow("sayı anahtarlı nesne") << R"({"0":1})"
                                          << "🛵 — / 4";
    QTest::newRow("liste") << "[6]"
                           << "🛵 — / 4";
    QTest::newRow("doğru") << "true"
                           << "🛵 — / 4";
    // Both ends count as unreadable: 2^63 is one above the largest signed 64-bit number, and
    // -2^63, though it would fit, is refused as well.
    QTest::newRow("2^63") << "9223372036854775808"
                          << "🛵 — / 4";
    QTest::newRow("-2^63") << "-9223372036854775808"
                           << "🛵 — / 4";
    QTest::newRow("NaN metni") << R"("NaN")"
                               << "🛵 — / 4";
    // A fraction is not rounded to 6 or 7, while a text that spells a whole number, as in the last
    // row, is read as 6.
    QTest::newRow("kesirli") << "6.5"
                             << "🛵 — / 4";
    QTest::newRow("sayı") << "6"
                          << "🛵 6 / 4";
    QTest::newRow("sayı yazan metin") << R"("6")"
                                      << "🛵 6 / 4";
  }
  void bozukKuryeSayilari() {
    QFETCH(QString, yazili);
    QFETCH(QString, rozet);
    Json cevap = j(R"({"tur":"rpc","ad":"ortak_havuz_kurye_durumu",
        "cevap":{"OH2":{"yogunluk":"kirmizi","mesaide":4,"dolu":2}}})");
    // mesaide and dolu stay 4 and 2 in each row, so the rest of the badge and tooltip shows that
    // one bad count does not spoil the others.
    cevap["cevap"]["OH2"]["yazili"] = j(yazili.toUtf8().constData());
    ortam.arka().cevapAyarla(cevap);
    // The screen from init has already read the good counts, so a new one is made after the answer
    // is changed. It is built before the assignment destroys the old one.
    e = std::make_unique<TeslimFirmaOrtakHavuzu>(QStringLiteral("F1"));
    e->resize(900, 1400);
    e->show();
    QWidget *r = nullptr;
    QVERIFY(bekleKosul([&] {
      // Found anew on each try, because the rows may be rebuilt between two tries; r keeps the
      // badge of the last one.
      auto *satir = e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH2"));
      r = satir ? satir->findChild<QWidget *>(QStringLiteral("kuryeRozeti")) : nullptr;
      return r && e->kuryeDurumlari().contains("OH2");
    }));
    QStringList yazilar;
    for (auto *l : r->findChildren<QLabel *>())
      if (!l->text().isEmpty()) yazilar << l->text();
    QCOMPARE(yazilar, QStringList{rozet});
    // Takes the second field between blanks: "🛵 — / 4" gives "—" and "🛵 6 / 4" gives "6". The
    // tooltip must then show the same count as the badge.
    const QString sayi = rozet.section(u' ', 1, 1);
    QCOMPARE(r->toolTip(), QStringLiteral("Havuza yazılı ") + sayi +
                               QStringLiteral(" kurye, şu an mesaide 4, elinde paket olan 2"));
  }

  // A read of the pools whose answer is no map keeps the pools shown before
  // under "Ortak havuzlar okunamadı." instead of emptying the screen.
  void bozukHavuzCevabi_data() {
    QTest::addColumn<QString>("cevap");
    QTest::newRow("metin") << R"("bozuk")";
    QTest::newRow("liste") << R"([{"havuz":"OH1"}])";
    QTest::newRow("sayı") << "7";
  }
  void bozukHavuzCevabi() {
    QFETCH(QString, cevap);
    Json c = j(R"({"tur":"rpc","ad":"ortak_havuzlarim"})");
    c["cevap"] = j(cevap.toUtf8().constData());
    ortam.arka().cevapAyarla(c);
    // The press is only a means: asking to join succeeds and is followed by a new read of the
    // pools, which gets the wrong answer.
    QVERIFY(tikla(e.get(), QStringLiteral("Katılmak iste")));
    const QString metin = QStringLiteral("Ortak havuzlar okunamadı.");
    QVERIFY(bekleKosul([&] { return e->hata() == metin && bul<QLabel>(e.get(), metin); }));
    QVERIFY(e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH1")));
    QVERIFY(e->findChild<QWidget *>(QStringLiteral("yakin_Y1")));
    QCOMPARE(e->uyelikler().size(), size_t(3));
  }

  void davetKabul() {
    QVERIFY(tikla(e.get(), QStringLiteral("Katıl")));
    QVERIFY(mesajVar(QStringLiteral("Havuza katıldınız.")));
    const Json c = cagrilar("ortak_havuz_daveti_yanitla");
    QCOMPARE(c.size(), size_t(1));
    // The body is compared as text, which pins the order of the keys as well as their values.
    QCOMPARE(destek::yazi(c[0]["govde"]), QStringLiteral(R"({"f":"F1","h":"OH3","kabul":true})"));
    // the action read the data again
    QTRY_COMPARE(cagrilar("ortak_havuzlarim").size(), size_t(2));
  }

  // The other answers of the main view: refusing the invitation and asking a
  // nearby pool to join, each with "f" first, its message and a new read.
  void uyelikYanitlari_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("mesaj");
    // The refusal goes to the same procedure as davetKabul and differs in kabul alone.
    QTest::newRow("davet reddi") << QStringLiteral("Reddet") << QStringLiteral("ortak_havuz_daveti_yanitla")
                                 << QStringLiteral(R"({"f":"F1","h":"OH3","kabul":false})")
                                 << QStringLiteral("Davet reddedildi.");
    QTest::newRow("katilma istegi") << QStringLiteral("Katılmak iste") << QStringLiteral("ortak_havuza_katil")
                                    << QStringLiteral(R"({"f":"F1","h":"Y1"})")
                                    << QStringLiteral("Katılma isteği gönderildi.");
  }
  void uyelikYanitlari() {
    QFETCH(QString, dugme);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(QString, mesaj);
    QVERIFY(tikla(e.get(), dugme));
    QVERIFY(mesajVar(mesaj));
    const Json c = ortam.cagrilar(yordam);
    QCOMPARE(c.size(), size_t(1));
    QCOMPARE(destek::yazi(c[0]["govde"]), govde);
    QTRY_COMPARE(cagrilar("ortak_havuzlarim").size(), size_t(2));
  }

  // A double click sends one founding; the edit dialog follows; saving is
  // two calls, then "Havuzu sil" and "Evet, sil" close it.
  void kurmaVeDuzenleme() {
    QVERIFY(tikla(e.get(), QStringLiteral("Yeni havuz kur")));
    QVERIFY(bekleKosul([&] { return pencere("kur") && e->kurSarti(); }));
    auto *kur = pencere("kur");
    auto *ad = kur->findChild<QLineEdit *>(QStringLiteral("havuzAdi"));
    QTest::keyClicks(ad, QStringLiteral("Yeni Havuz"));
    // the kinds: only the order category, starting with the own profile
    kur->findChild<QRadioButton *>(QStringLiteral("yalnizTur"))->click();
    QTRY_VERIFY(e->kurSarti()->turler.has_value());
    QCOMPARE(*e->kurSarti()->turler, QStringList{QStringLiteral("restoran")});
    QVERIFY(
        bekleKosul([&] { return pencere("kur")->findChild<QPushButton *>(QStringLiteral("tur_market")); }));
    // kurye_firma is in the scenario's catalogue too, so its absence shows that the form filters
    // what it offers.
    QVERIFY(!pencere("kur")->findChild<QPushButton *>(QStringLiteral("tur_kurye_firma")));
    // typed text survives the redraw
    QCOMPARE(pencere("kur")->findChild<QLineEdit *>(QStringLiteral("havuzAdi"))->text(),
             QStringLiteral("Yeni Havuz"));
    auto *dugme = pencere("kur")->findChild<QPushButton *>(QStringLiteral("havuzuKur"));
    dugme->click();
    // The first press may already have closed the dialog or drawn it anew, so both dialog and
    // button are looked up again, and the second press is made only if a button is left. The count
    // of one call must hold either way.
    dugme = pencere("kur") ? pencere("kur")->findChild<QPushButton *>(QStringLiteral("havuzuKur")) : nullptr;
    if (dugme) dugme->click();
    QVERIFY(bekleKosul([&] { return pencere("duzen") && !pencere("kur"); }));
    QCOMPARE(cagrilar("ortak_havuz_kur_sartli").size(), size_t(1));
    // Untouched fields go out with their starting values: visibility "acik", package rule
    // "serbest" and both limits as null. A null limit is written out, not omitted.
    QCOMPARE(destek::yazi(cagrilar("ortak_havuz_kur_sartli")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","ad":"Yeni Havuz","gorunurluk":"acik","k":{"turler":["restoran"],)"
                            R"("paket":"serbest","firmaSiniri":null,"kuryeSiniri":null}})"));
    QCOMPARE(e->mesaj(), QStringLiteral("Havuz kuruldu."));
    QCOMPARE(e->duzenKodu(), QStringLiteral("OH9"));
    auto *d = pencere("duzen");
    QCOMPARE(d->windowTitle(), QStringLiteral("Havuzu düzenle · Yeni Havuz"));
    // the zones panel and the border requests are hosted
    QVERIFY(bekleKosul([&] {
      return d->findChild<TeslimFirmaHavuzHaritasi *>() && d->findChild<TeslimSinirIstekleri *>();
    }));
    // The panel is there before its data, so its own read is waited for before anything in it is
    // checked.
    QVERIFY(bekleKosul([&] { return d->findChild<TeslimFirmaHavuzHaritasi *>()->havuz().has_value(); }));
    auto *panel = d->findChild<TeslimFirmaHavuzHaritasi *>();
    QCOMPARE(panel->kurumKodu(), QStringLiteral("K1"));
    // saving: two calls, then the dialog closes
    d->findChild<QPushButton *>(QStringLiteral("havuzKaydet"))->click();
    QVERIFY(bekleKosul([&] { return !pencere("duzen"); }));
    QCOMPARE(cagrilar("ortak_havuz_ayarla").size(), size_t(1));
    QCOMPARE(destek::yazi(cagrilar("ortak_havuz_ayarla")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","h":"OH9","ad":"Yeni Havuz","gorunurluk":"acik"})"));
    // The second of the two calls carries the rules. The pool as read back after founding has no
    // kurallar, so "restoran" here shows that the kinds chosen at founding were not lost on the
    // way into the edit form.
    QCOMPARE(cagrilar("ortak_havuz_kurallari")[0]["govde"]["k"]["turler"], j(R"(["restoran"])"));
    QVERIFY(mesajVar(QStringLiteral("Kaydedildi.")));
    // the card leads to the edit dialog; deleting asks inline
    QVERIFY(bekleKosul([&] { return e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH9")); }));
    e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH9"))
        ->findChild<QPushButton *>(QStringLiteral("disli"))
        ->click();
    QVERIFY(bekleKosul([&] { return pencere("disli"); }));
    QVERIFY(tikla(pencere("disli"), QStringLiteral("Havuzu düzenle")));
    QVERIFY(bekleKosul([&] { return pencere("duzen"); }));
    QVERIFY(tikla(pencere("duzen"), QStringLiteral("Havuzu sil")));
    // Backing out must leave the pool alone and bring the first button back. The question is then
    // opened a second time, and the single delete call counted below includes this detour.
    QVERIFY(tikla(pencere("duzen"), QStringLiteral("Vazgeç")));
    QVERIFY(tikla(pencere("duzen"), QStringLiteral("Havuzu sil")));
    QVERIFY(tikla(pencere("duzen"), QStringLiteral("Evet, sil")));
    // The card from which the editing was opened has to go as well, since the read after the
    // deletion no longer holds its pool.
    QVERIFY(bekleKosul([&] { return !pencere("duzen") && !pencere("disli"); }));
    QCOMPARE(cagrilar("ortak_havuzu_sil").size(), size_t(1));
    QVERIFY(mesajVar(QStringLiteral("Havuz silindi.")));
  }

  // A membership without "sinirlar" keeps the pool's limits in the form.
  void duzenSinirlari() {
    e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH1"))
        ->findChild<QPushButton *>(QStringLiteral("disli"))
        ->click();
    QVERIFY(bekleKosul([&] { return pencere("disli"); }));
    QVERIFY(tikla(pencere("disli"), QStringLiteral("2 sınır isteği")));
    QVERIFY(bekleKosul([&] { return pencere("duzen"); }));
    // The form holds the limits as text; saving turns them back into the numbers 8 and 30.
    QCOMPARE(e->duzenSarti()->firmaSiniri, QStringLiteral("8"));
    QCOMPARE(e->duzenSarti()->gorunurluk, QStringLiteral("davet"));
    QCOMPARE(pencere("duzen")->findChild<QLineEdit *>(QStringLiteral("kuryeSiniri"))->text(),
             QStringLiteral("30"));
    QVERIFY(bul<QLabel>(pencere("duzen"), QStringLiteral("Sınır istekleri (2)")));
    pencere("duzen")->findChild<QPushButton *>(QStringLiteral("havuzKaydet"))->click();
    QVERIFY(bekleKosul([&] { return cagrilar("ortak_havuz_kurallari").size() == 1; }));
    // Saving without touching a field must give the stored rules back. Had the form missed the
    // limits, they would go out as null, as they do for an empty form at founding, and the pool's
    // own limits would not be kept.
    QCOMPARE(destek::yazi(cagrilar("ortak_havuz_kurallari")[0]["govde"]["k"]),
             QStringLiteral(R"({"turler":["restoran"],"paket":"secmeli","firmaSiniri":8,"kuryeSiniri":30})"));
  }

  // The founder's card: inviting (the field is cleared also on failure),
  // removing a member, accepting a join request.
  void kurucuKarti() {
    e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH1"))
        ->findChild<QPushButton *>(QStringLiteral("disli"))
        ->click();
    QVERIFY(bekleKosul([&] { return pencere("disli"); }));
    auto *k = pencere("disli");
    QCOMPARE(k->windowTitle(), QStringLiteral("⚙ Kadıköy Ortak"));
    // the own entry is not listed; the member's number and summary
    QVERIFY(!k->findChild<QWidget *>(QStringLiteral("uye_F1")));
    auto *f2 = k->findChild<QWidget *>(QStringLiteral("uye_F2"));
    QVERIFY(f2);
    // The number comes from the separate answer of isletme_numaralari and may arrive after the
    // card is drawn, so it is waited for.
    QVERIFY(
        bekleKosul([&] { return f2->findChild<TeslimIsletmeNo *>()->text() == QStringLiteral("100311"); }));
    // Three parts from one ayar: mod "oncele" gives the first, dolu true the second and dk 5 the
    // third.
    QCOMPARE(f2->findChild<QLabel *>(QStringLiteral("ayarOzeti"))->text(),
             QStringLiteral("Önce kendi kuryeleri · hepsi doluysa havuza · 5 dk içinde almazsa havuza"));
    auto *alan = k->findChild<QLineEdit *>(QStringLiteral("davetAlani"));
    auto *davet = k->findChild<QPushButton *>(QStringLiteral("davetEt"));
    QVERIFY(!davet->isEnabled());
    // keyClicks adds to what is there, so after the next call the field holds three blanks, 100999
    // and one more blank. The blanks do not count for the button and are cut off before sending,
    // as the body below shows.
    QTest::keyClicks(alan, QStringLiteral("   "));
    QVERIFY(!davet->isEnabled());
    QTest::keyClicks(alan, QStringLiteral("100999 "));
    QVERIFY(davet->isEnabled());
    davet->click();
    // The backend's message is "DAVET: Bu numarada işletme yok."; the mark in front of the colon
    // must not reach the user.
    QVERIFY(bekleKosul([&] { return e->hata() == QStringLiteral("Bu numarada işletme yok."); }));
    QVERIFY(bekleKosul([&] {
      return pencere("disli")->findChild<QLineEdit *>(QStringLiteral("davetAlani"))->text().isEmpty();
    }));
    QCOMPARE(cagrilar("ortak_havuz_davet")[0]["govde"]["numara"], "100999");
    QVERIFY(bekleKosul(
        [&] { return bul<QLabel>(pencere("disli"), QStringLiteral("Bu numarada işletme yok.")); }));
    // removing a member
    QVERIFY(tikla(pencere("disli")->findChild<QWidget *>(QStringLiteral("uye_F2")), QStringLiteral("Çıkar")));
    // The scenario answers this call with bos alone, so the data read afterwards is the same as
    // before, and the steps below can still find F3 and F4 on the card.
    QVERIFY(mesajVar(QStringLiteral("İşletme havuzdan çıkarıldı.")));
    QCOMPARE(destek::yazi(cagrilar("ortak_havuzdan_cikar")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","h":"OH1","firma":"F2"})"));
    // a join request
    QVERIFY(tikla(pencere("disli")->findChild<QWidget *>(QStringLiteral("bekleyen_F3")),
                  QStringLiteral("Kabul et")));
    QVERIFY(mesajVar(QStringLiteral("İşletme havuza alındı.")));
    QCOMPARE(destek::yazi(cagrilar("ortak_havuz_istek_karar")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","h":"OH1","firma":"F3","onay":true})"));
    // F4 was invited and has not answered, so its row offers to take the invitation back, unlike
    // F3, which asked by itself and can be accepted.
    QVERIFY(bul(pencere("disli")->findChild<QWidget *>(QStringLiteral("bekleyen_F4")),
                QStringLiteral("Geri al")));
  }

  // A member's card: the routing editor of a "serbest" pool, the package
  // view choice, leaving (the reload closes the card).
  void uyeKarti() {
    e->findChild<QWidget *>(QStringLiteral("uyeHavuz_OH2"))
        ->findChild<QPushButton *>(QStringLiteral("disli"))
        ->click();
    QVERIFY(bekleKosul([&] { return pencere("disli"); }));
    auto *k = pencere("disli");
    QVERIFY(k->findChild<teslim_ortak_havuz::detail::HavuzIstegiDuzenle *>());
    QVERIFY(k->findChild<QRadioButton *>(QStringLiteral("secim_sinirli"))->isChecked());
    QVERIFY(bul<QLabel>(k, QStringLiteral("Kuran: Üsküdar Kebap")));
    QVERIFY(tikla(k, QStringLiteral("Havuzdan ayrıl")));
    QVERIFY(bekleKosul([&] { return !pencere("disli"); }));
    QCOMPARE(destek::yazi(cagrilar("ortak_havuzdan_ayril")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","h":"OH2"})"));
    QVERIFY(mesajVar(QStringLiteral("Havuzdan ayrıldınız.")));
  }

  // Accepting a request that overlaps two regions merges it into the one
  // that covers more of it and cuts the other away; rejecting sends only
  // the decision.
  void sinirIstekleri() {
    Json istekler = Json::array();
    // Both requests share one outline. 7 has a firm name and a note; 8 has an empty name and no
    // note, and its row must show "İşletme" instead, as the last check asks.
    istekler.push_back(Json{{"id", 7},
                            {"firmaAd", "Moda Burger"},
                            {"zaman", 1700000000000LL},
                            {"notu", "Lütfen"},
                            {"cizgi", cizgi(istekAlani)}});
    istekler.push_back(
        Json{{"id", 8}, {"firmaAd", ""}, {"zaman", 1700000000000LL}, {"cizgi", cizgi(istekAlani)}});
    ortam.arka().cevapAyarla(rpcCevabi("ortak_havuz_sinir_talepleri_listesi", istekler));
    // Declared before s, whose callback refers to it, so it outlives the widget. It counts
    // finished decisions: one after accepting, two after rejecting.
    int degisti = 0;
    TeslimSinirIstekleri s(QStringLiteral("F1"), QStringLiteral("OH1"), [&] { ++degisti; });
    s.resize(800, 900);
    s.show();
    // The regions are waited for as well, because accepting computes the new border from them.
    QVERIFY(bekleKosul([&] { return s.istekler() && s.bolgeler().size() == 2; }));
    auto *satir = s.findChild<QWidget *>(QStringLiteral("istek_7"));
    QVERIFY(bul<QLabel>(satir, QStringLiteral("“Lütfen”")));
    QVERIFY(tikla(satir, QStringLiteral("Haritada gör")));
    QVERIFY(bekleKosul([&] { return s.findChild<TeslimHavuzHaritasi *>(QStringLiteral("istekHaritasi")); }));
    QCOMPARE(s.acikIstek(), std::optional<long long>(7));
    // a double click writes once
    auto *kabul = bul(s.findChild<QWidget *>(QStringLiteral("istek_7")), QStringLiteral("Kabul et"));
    kabul->click();
    // Checked before the event loop runs again, so the running state must be set within the press
    // itself.
    QVERIFY(s.kararVeriliyor());
    // The first press may have redrawn the row, so the button is looked up again. If it is gone
    // there is nothing to press; if it is there it must be off.
    if (auto *ikinci = bul(s.findChild<QWidget *>(QStringLiteral("istek_7")), QStringLiteral("Kabul et"))) {
      QVERIFY(!ikinci->isEnabled());
      ikinci->click();
    }
    QVERIFY(bekleKosul([&] { return degisti == 1; }));
    QCOMPARE(s.bilgi(), QStringLiteral("Moda Burger isteği kabul edildi; sınır güncellendi."));
    const Json yaz = cagrilar("araci_havuzu_bolge_yaz");
    QCOMPARE(yaz.size(), size_t(1));
    // Region 2 covers two thirds of the request against one sixth for region 1, so it takes the
    // area in. Its name and kind are sent along unchanged, so growing the border does not rename
    // it.
    QCOMPARE(yaz[0]["govde"]["bolge"], 2);
    QCOMPARE(yaz[0]["govde"]["ad"], "Doğu");
    QCOMPARE(yaz[0]["govde"]["tur"], "cizim");
    QCOMPARE(yaz[0]["govde"]["kurum"], "OH1");
    // The expected border is computed in two steps: B and the request are joined, then A is cut
    // out of the result. The request's strip from 29.008 to 29.010 lies inside A and is removed
    // again, so the two regions do not end up overlapping.
    const Cokgen beklenen =
        *teslim_geometri::digerlerineUydur(*teslim_geometri::alanlariBirlestir(bolgeB, istekAlani), {bolgeA});
    QCOMPARE(destek::yazi(yaz[0]["govde"]["cizgi"]), destek::yazi(cizgi(beklenen)));
    QCOMPARE(destek::yazi(cagrilar("ortak_havuz_sinir_karar")[0]["govde"]),
             QStringLiteral(R"({"f":"F1","h":"OH1","id":7,"kabul":true})"));
    QVERIFY(!s.acikIstek());
    // rejecting: only the decision
    ortam.arka().istekleriTemizle();
    // The recorded calls were cleared just before, so the counts and the [0] below speak of the
    // rejection and not of the acceptance.
    QVERIFY(tikla(s.findChild<QWidget *>(QStringLiteral("istek_8")), QStringLiteral("Reddet")));
    QVERIFY(bekleKosul([&] { return degisti == 2; }));
    QCOMPARE(s.bilgi(), QStringLiteral("İstek reddedildi."));
    QCOMPARE(cagrilar("araci_havuzu_bolge_yaz").size(), size_t(0));
    QCOMPARE(cagrilar("ortak_havuz_sinir_karar")[0]["govde"]["kabul"], false);
    QVERIFY(bul<QLabel>(s.findChild<QWidget *>(QStringLiteral("istek_8")), QStringLiteral("İşletme")));
  }

  // A failed first read of the shared pools or of the border requests shows
  // its failure with "Yeniden dene", never "Yükleniyor…"; pressed once the
  // backend answers again, it brings the screen's content.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  // kopma picks between a dropped connection and a failing answer. For the drop, icerir names the
  // request that is hit and adet limits it to one, so the reads sent beside it go through.
  void ilkOkumaHatasi() {
    QFETCH(bool, kopma);
    // Only the pools' read fails: the catalogue is read beside it.
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", "ortak_havuzlarim"}});
    else
      ortam.okumaHatasiKur("ortak_havuzlarim", 1);
    // A screen of its own, since e has already read its data in init. It is made after the failure
    // is in place, so its first read meets it.
    TeslimFirmaOrtakHavuzu h(QStringLiteral("F1"));
    h.resize(900, 1400);
    h.show();
    auto durum = [&] { return h.findChild<OkumaDurumu *>(QStringLiteral("havuzOkumasi")); };
    QVERIFY(bekleKosul([&] { return durum() && durum()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!h.veri());
    ortam.sifirla();
    durum()->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return h.veri().has_value(); }));
    QVERIFY(bekleKosul([&] { return h.findChild<QWidget *>(QStringLiteral("uyeHavuz_OH1")); }));

    if (kopma)
      ortam.arka().aksaklik(
          Json{{"kopar", true}, {"adet", 1}, {"icerir", "ortak_havuz_sinir_talepleri_listesi"}});
    else
      ortam.okumaHatasiKur("ortak_havuz_sinir_talepleri_listesi", 1);
    TeslimSinirIstekleri s(QStringLiteral("F1"), QStringLiteral("OH1"), {});
    s.show();
    auto istekDurumu = [&] { return s.findChild<OkumaDurumu *>(QStringLiteral("istekOkumasi")); };
    QVERIFY(bekleKosul([&] { return istekDurumu() && istekDurumu()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!istekDurumu()->metin().isEmpty());
    // No value after a failure, which is different from the empty list that the retry brings; only
    // the latter may say that no request is waiting.
    QVERIFY(!s.istekler());
    ortam.sifirla();
    istekDurumu()->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return s.istekler().has_value(); }));
    QVERIFY(bekleKosul([&] { return bul<QLabel>(&s, QStringLiteral("Bekleyen sınır isteği yok.")); }));
  }

  // A request wholly inside other regions sends nothing.
  void sinirIstegiIcerde() {
    Json istekler = Json::array();
    istekler.push_back(Json{{"id", 9}, {"firmaAd", "X"}, {"cizgi", cizgi(kare(41.002, 29.002, 0.004))}});
    istekler.push_back(Json{{"id", 10}, {"firmaAd", "Y"}, {"cizgi", Json::array()}});
    ortam.arka().cevapAyarla(rpcCevabi("ortak_havuz_sinir_talepleri_listesi", istekler));
    TeslimSinirIstekleri s(QStringLiteral("F1"), QStringLiteral("OH1"), {});
    s.show();
    QVERIFY(bekleKosul([&] { return s.istekler() && s.bolgeler().size() == 2; }));
    // Request 10 has an outline without corners. Accepting it ends in the error, and neither a
    // region nor a decision is sent.
    QVERIFY(tikla(s.findChild<QWidget *>(QStringLiteral("istek_10")), QStringLiteral("Kabul et")));
    QVERIFY(bekleKosul(
        [&] { return s.hata() == QStringLiteral("İstenen alan tamamen öbür bölgelerin içinde."); }));
    QCOMPARE(cagrilar("araci_havuzu_bolge_yaz").size(), size_t(0));
    QCOMPARE(cagrilar("ortak_havuz_sinir_karar").size(), size_t(0));
  }

  // The area search from the nearby box: corners tapped on the map, the
  // matching pools with their badges, the area saved, a border request
  // and its waiting line, "Listede göster" switching the list to "uyan".
  void alanArama() {
    // The area drawn further down spans latitudes 41.005 to 41.015 and longitudes 29.004 to
    // 29.014. This square reaches 41.02 and 29.02 and so covers it fully.
    const Cokgen tam = kare(41.0, 29.0, 0.02);
    // Ends at longitude 29.0138, so it covers 0.0098 of the drawn width of 0.010, about 98
    // percent: a match, but not a full one.
    const Cokgen dokuzda = {{41.0, 29.0}, {41.0, 29.0138}, {41.03, 29.0138}, {41.03, 29.0}};
    Json haritalar = Json::array();
    const auto havuz = [&](const char *kod, const char *ad, const Cokgen &b, bool bekleyen) {
      Json bolge = Json::object();
      bolge["ad"] = "Bölge";
      bolge["cizgi"] = cizgi(b);
      return Json{
          {"havuz", kod}, {"ad", ad}, {"bolgeler", Json::array({bolge})}, {"bekleyenTalep", bekleyen}};
    };
    haritalar.push_back(havuz("Y1", "Moda Lezzet", tam, false));
    haritalar.push_back(havuz("Y2", "Kargo Hattı", dokuzda, false));
    haritalar.push_back(havuz("Y3", "Uzak", kare(41.2, 29.2, 0.01), false));
    ortam.arka().cevapAyarla(rpcCevabi("ortak_havuz_haritalari", haritalar));
    Json sonra = haritalar;
    // Index 1 is Y2. The changed list is handed out only after the border request was answered, so
    // the waiting line must come from a new read of the maps.
    sonra[1]["bekleyenTalep"] = true;
    Json talep = Json{{"tur", "rpc"}, {"ad", "ortak_havuz_sinir_talep"}, {"bos", true}};
    talep["sonra"] = Json{{"cevaplar", Json::array({rpcCevabi("ortak_havuz_haritalari", sonra)})}};
    ortam.arka().cevapAyarla(talep);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_calisma_alani_kaydet"}, {"bos", true}});

    QVERIFY(tikla(e.get(), QStringLiteral("Alanımı çizerek ara")));
    teslim_havuz_alan::AlanimlaAra *d = nullptr;
    QVERIFY(bekleKosul([&] {
      // The search is a window of its own, so it is looked for among the top-level widgets. Hidden
      // ones are passed over, and the wait goes on until the region maps have been read as well.
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<teslim_havuz_alan::AlanimlaAra *>(w); a && a->isVisible()) d = a;
      return d && d->havuzlar();
    }));
    TemelHarita *t = d->harita()->harita();
    // Waits until the map has fitted its view, because the taps are placed with the view of that
    // moment; a later fit would put them elsewhere on the ground.
    QVERIFY(bekleKosul([&] { return t->sonSigdirilanAnahtar() == QStringLiteral("alanim"); }));
    const Cokgen alan = kare(41.005, 29.004, 0.01);
    const auto dokun = [&](size_t i) {
      // toPoint rounds to whole pixels, so a corner lands close to alan[i] but not exactly on it.
      // The drag below therefore compares with the corners the dialog holds, not with alan.
      QTest::mouseClick(t->karoHaritasi(), Qt::LeftButton, {}, t->ekranNoktasi(alan[i]).toPoint());
    };
    dokun(0);
    dokun(1);
    QVERIFY(bekleKosul([&] { return d->alan().size() == 2; }));
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("koseSayisi"))->text(), QStringLiteral("2 köşe"));
    // Two corners enclose no area, so nothing can match yet and the list button is off.
    QVERIFY(bul(d, QStringLiteral("Listede göster (0)")));
    QVERIFY(!bul(d, QStringLiteral("Listede göster (0)"))->isEnabled());
    QVERIFY(!d->findChild<QWidget *>(QStringLiteral("uyanHavuzlar")));
    dokun(2);
    dokun(3);
    QVERIFY(bekleKosul([&] { return d->alan().size() == 4; }));
    // A corner dragged out and back moves with the pointer each time; the map
    // neither pans nor zooms, no corner is added and the others stay.
    {
      QWidget *k = t->karoHaritasi();
      // Taken before the drag, because the checks compare centre and zoom exactly; a drag that
      // also moved the map a little would fail.
      const KonumNoktasi merkez = t->denetleyici()->merkez();
      const double zoom = t->denetleyici()->zoom();
      const Cokgen once = d->alan();
      const QPointF bas = t->ekranNoktasi(once[2]);
      // Two passes: out by 30 and 20 pixels, then back to the start. The second begins where the
      // first ended, so it can grab the corner only if the corner really moved there.
      for (const auto &[nereden, nereye] :
           {std::pair{bas, bas + QPointF(30, 20)}, std::pair{bas + QPointF(30, 20), bas}}) {
        haritaFaresi(k, QEvent::MouseButtonPress, nereden, Qt::LeftButton);
        // Five moves of 6 and 4 pixels in place of one jump, so the corner has to follow a pointer
        // on its way.
        for (int i = 1; i <= 5; ++i)
          haritaFaresi(k, QEvent::MouseMove, nereden + (nereye - nereden) * (i / 5.0), Qt::LeftButton);
        QCOMPARE(t->suruklenenTutamac(), QStringLiteral("kose2"));
        haritaFaresi(k, QEvent::MouseButtonRelease, nereye, Qt::NoButton);
        // A distance below one pixel is accepted, since the position goes from the screen to map
        // coordinates and back and need not return to the same fraction.
        QVERIFY(bekleKosul([&] { return (t->ekranNoktasi(d->alan()[2]) - nereye).manhattanLength() < 1; }));
        QCOMPARE(d->alan().size(), size_t(4));
        for (size_t i : {size_t(0), size_t(1), size_t(3)}) QCOMPARE(d->alan()[i], once[i]);
        QCOMPARE(t->denetleyici()->merkez().lat, merkez.lat);
        QCOMPARE(t->denetleyici()->merkez().lng, merkez.lng);
        QCOMPARE(t->denetleyici()->zoom(), zoom);
      }
    }
    QVERIFY(
        d->findChild<QLabel *>(QStringLiteral("koseSayisi"))->text().contains(QStringLiteral("4 köşe · ")));
    // Y1 and Y2 match; Y3 starts at 41.2 and 29.2 and shares no ground with the area.
    QCOMPARE(d->uyanlar().size(), size_t(2));
    auto *y1 = d->findChild<QWidget *>(QStringLiteral("uyan_Y1"));
    auto *y2 = d->findChild<QWidget *>(QStringLiteral("uyan_Y2"));
    QVERIFY(y1 && y2 && !d->findChild<QWidget *>(QStringLiteral("uyan_Y3")));
    QCOMPARE(y1->findChild<QLabel *>(QStringLiteral("rozet"))->text(),
             QStringLiteral("Alanınızı tam kapsıyor"));
    // Y1 already covers the whole area, so a request for a wider border would add nothing and is
    // not offered.
    QVERIFY(!y1->findChild<QPushButton *>(QStringLiteral("sinirIste")));
    QVERIFY(y2->findChild<QLabel *>(QStringLiteral("rozet"))->text().endsWith(QStringLiteral(" uyuşuyor")));
    // saving the area as the business's own
    QVERIFY(tikla(d, QStringLiteral("Sınırlarım olarak kaydet")));
    QVERIFY(bekleKosul(
        [&] { return d->bilgi() == QStringLiteral("Sınırlarınız kaydedildi (Ayarlar › Sınırlarım)."); }));
    QCOMPARE(cagrilar("firma_calisma_alani_kaydet")[0]["govde"]["cizgi"].size(), size_t(4));
    // a border request with its note
    d->notAlani(QStringLiteral("Y2"))->setText(QStringLiteral("Doğuya da"));
    d->findChild<QWidget *>(QStringLiteral("uyan_Y2"))
        ->findChild<QPushButton *>(QStringLiteral("sinirIste"))
        ->click();
    QVERIFY(bekleKosul([&] {
      // Found again on each try, because the row is drawn anew when the maps read after the
      // request arrive.
      auto *s = d->findChild<QWidget *>(QStringLiteral("uyan_Y2"));
      return s && bul<QLabel>(s, QStringLiteral("Sınır isteğiniz bekliyor"));
    }));
    QCOMPARE(d->bilgi(), QStringLiteral("\"Kargo Hattı\" kurucusuna sınır isteği gönderildi."));
    // the path also begins the count's ("ortak_havuz_sinir_talep_sayisi")
    Json g;
    for (const Json &c : cagrilar("ortak_havuz_sinir_talep"))
      if (c["govde"].contains("h")) g = c["govde"];
    QCOMPARE(g["h"], "Y2");
    QCOMPARE(g["notu"], "Doğuya da");
    QCOMPARE(g["cizgi"].size(), size_t(4));
    // handing the area back: the list shows the matching pools
    QPointer<teslim_havuz_alan::AlanimlaAra> kapanan(d);
    QVERIFY(tikla(d, QStringLiteral("Listede göster (2)")));
    // The dialog may be destroyed or merely hidden when the check runs. Both count as closed, and
    // QPointer keeps the first case from touching freed memory.
    QVERIFY(bekleKosul([&] { return !kapanan || !kapanan->isVisible(); }));
    QVERIFY(bekleKosul([&] { return e->suzgec() == QStringLiteral("uyan"); }));
    QVERIFY(!e->kendiSinirim());
    auto *cip = e->findChild<QPushButton *>(QStringLiteral("suzgec_uyan"));
    // The chip exists now that an area has been drawn; anaGorunum checks that it is missing
    // before.
    QVERIFY(cip);
    QCOMPARE(cip->text(), QStringLiteral("Çizdiğim alana uyanlar (2)"));
    QVERIFY(
        e->findChild<QWidget *>(QStringLiteral("yakin_Y1"))->findChild<QLabel *>(QStringLiteral("ortusme")));
    QVERIFY(bul(e.get(), QStringLiteral("Çizdiğim alanı değiştir")));
  }

  // Region maps that are no list are no empty map: the search says it could
  // not read them and offers no pool.
  void alanAramaBozukHaritalar_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("harita") << QByteArray(R"({"havuz":"Y1","bolgeler":[]})");
    QTest::newRow("sayi") << QByteArray("7");
    QTest::newRow("metin") << QByteArray(R"("Y1")");
  }
  void alanAramaBozukHaritalar() {
    QFETCH(QByteArray, cevap);
    ortam.arka().cevapAyarla(rpcCevabi("ortak_havuz_haritalari", Json::parse(cevap.constData())));
    teslim_havuz_alan::AlanimlaAra d(QStringLiteral("F1"), std::nullopt, {}, {});
    d.show();
    // Waits for some error first and compares the text afterwards, so a wrong text is reported
    // with both versions and not as a bare timeout.
    QVERIFY(bekleKosul([&] { return !d.hata().isEmpty(); }));
    QCOMPARE(d.hata(), QStringLiteral("Havuz haritaları okunamadı."));
    // No value, as opposed to an empty list, which would mean that the maps were read and there
    // are none.
    QVERIFY(!d.havuzlar());
  }

  // The pools page: "ortak" first, the other tabs' places, a tab change
  // makes the content anew.
  void sayfa() {
    // The page makes a screen of its own; the one from init is closed first so that the two do not
    // read side by side.
    e.reset();
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(Sayfa::havuzlar, Isletme(QStringLiteral("F1"))));
    auto *s = qobject_cast<HavuzlarSayfasi *>(w.get());
    QVERIFY(s);
    QCOMPARE(s->objectName(), QStringLiteral("havuzlarF1"));
    s->show();
    QCOMPARE(s->sekme(), QStringLiteral("ortak"));
    QVERIFY(qobject_cast<TeslimFirmaOrtakHavuzu *>(s->icerik()));
    // Watches the first content, to prove that a change of tab destroys it and does not only hide
    // it. The deletion may need a turn of the event loop, hence the QTRY below.
    QPointer<QWidget> ilk = s->icerik();
    s->findChild<QPushButton *>(QStringLiteral("sekme_yogunluk"))->click();
    QTRY_COMPARE(s->sekme(), QStringLiteral("yogunluk"));
    QVERIFY(qobject_cast<TeslimYogunlukHaritasi *>(s->icerik()));
    QTRY_VERIFY(!ilk);
    s->findChild<QPushButton *>(QStringLiteral("sekme_ortak"))->click();
    QTRY_VERIFY(qobject_cast<TeslimFirmaOrtakHavuzu *>(s->icerik()));
    // The screen is a new one without the earlier record, so it has to read the pools again by
    // itself.
    QVERIFY(
        bekleKosul([&] { return static_cast<TeslimFirmaOrtakHavuzu *>(s->icerik())->veri().has_value(); }));
  }
};

QTEST_MAIN(TstOrtakHavuz)
#include "tst_ortak_havuz.moc"
