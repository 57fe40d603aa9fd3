// The warning strips against the stand-in: the poller over the lifecycle
// source, the device approval strip, important warnings, location
// requests, the emergency alarm, returns waiting and reservation calls.
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "ekranlar/ana_panel.h"
#include "ekranlar/kod_kapisi.h"
#include "elle_saat.h"
#include "ortak/isletme_panel/isletme_panel_bildirimleri.h"
#include "ortak/isletme_panel/isletme_panel_disk_arsivi_oturumu.h"
#include "ortak/isletme_panel/isletme_panel_sihirbaz.h"
#include "ortak/isletme_panel/isletme_panel_uyarilar.h"
#include "oturumlu_ortam.h"
#include "platform/json_haritalari.h"
#include "platform/tercihler.h"
#include "platform/yasam_dongusu.h"
#include "servis/bildirim.h"
#include "servis/ses.h"
#include "tema/panel_uyari_renkleri.h"
#include "tema/tema.h"

using namespace destek;

namespace {

// Start instant of every test, in milliseconds since the epoch. Several JSON answers below spell
// out 1765000000000 as a literal, so a change here has to be made there too, or the ages worked
// out from them shift.
constexpr qint64 uyariTabani = 1765000000000LL;
// The scheme has to stay http: the catcher is registered for that scheme alone, and another one
// would go to the desktop's own handler.
constexpr const char *kameraAdresi = "http://kamera.test/1";

// One user and an empty tree. The address must be the one initTestCase hands to ortam.kur.
Json uyariSenaryosu() {
  return j(R"({"kullanicilar":[{"id":"u-2","email":"uyari@t.test","sifre":"sifre123","app_metadata":{}}],
               "agac":{}})");
}

// Collects the texts of the labels with that object name at any depth below w. With no match the
// list is empty, so a caller that uses first() needs at least one label to be there.
QStringList etiketler(QWidget *w, const QString &ad) {
  QStringList l;
  for (auto *e : w->findChildren<QLabel *>(ad)) l << e->text();
  return l;
}

}  // namespace

// Catches the addresses the alarm opens.
class AdresYakalayici : public QObject {
  Q_OBJECT
 public:
  // Grows over the whole run; init does not empty it. acilAlarm compares the full list, so a
  // second test that opens an address would have to clear it first.
  QList<QUrl> acilan;
 public Q_SLOTS:
  // Looked up by its name through the meta-object, so it must stay a slot called "ac" that takes a
  // QUrl.
  void ac(const QUrl &u) { acilan << u; }
};

// Drives each strip from the outside: a test sets the answers of the backend, builds the strip in
// a window, moves the hand-driven clock and then checks widgets, notifications and recorded calls.
// Answers arrive through the event loop, hence the QTRY waits; their 20000 is a limit in real
// milliseconds and has nothing to do with the hand-driven clock.
class TstIsletmePanelUyarilari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Moves only when a test calls ilerlet, so a read that happens without such a call was not
  // caused by a timer.
  ElleSaat saat;
  // The instant at which the clock stands at zero; "now" is this plus the elapsed time. Tests that
  // need another start set it before they build the strip.
  qint64 taban = uyariTabani;
  // Owns the strip under test as its parent, so raw pointers to a strip or its children die with
  // it.
  std::unique_ptr<QWidget> pencere;
  // Title and text of each notification in the order shown, filled by the lambda set in
  // initTestCase.
  QList<QPair<QString, QString>> bildirimler;
  AdresYakalayici adresler;

  // Builds a strip in a new 1000 x 700 window and shows it. The window goes in as the last
  // constructor argument, the parent, after the caller's own arguments. Assigning the new window
  // destroys the former one with its strip. Answers have to be set before this call, since the
  // strip may read as soon as it is there.
  template <typename T, typename... A>
  T *serit(A &&...a) {
    pencere = std::make_unique<QWidget>();
    pencere->resize(1000, 700);
    auto *s = new T(std::forward<A>(a)..., pencere.get());
    pencere->show();
    return s;
  }
  // Sets the answer to the rpc of that name. A later call for the same name takes over from the
  // earlier one, which the tests use to change the backend's state midway.
  void cevap(const char *ad, const Json &c) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", c}});
  }
  // The recorded calls of one rpc, oldest first; the body that was sent lies under "govde".
  Json cagrilar(const char *ad) { return ortam.cagrilar(QString::fromLatin1(ad)); }
  std::size_t sayi(const char *ad) { return cagrilar(ad).size(); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(uyariSenaryosu(), QStringLiteral("uyari@t.test"));
    // Timers and "now" hang on the same clock: with a start 9 minutes after the base, moving it by
    // 60000 gives 10 minutes after the base and fires what falls due in between.
    isletme_panel_saati::ayarla(&saat, [this] { return taban + saat.simdi(); });
    Bildirim::gostericiAyarla(
        [this](quint32, const QString &b, const QString &m) {
          bildirimler.append({b, m});
          return true;
        },
        [] { return true; });
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &adresler, "ac");
  }
  // Undoes what the test before may have left: a moved clock, another start instant, notifications
  // and the hidden state of yasamDongusu. The active state is forced, so that reads do not depend
  // on whether the test window has the focus.
  void init() {
    ortam.hazirla();
    saat.sifirla();
    taban = uyariTabani;
    bildirimler.clear();
    YasamDongusu::ortak().durumAyarla(Qt::ApplicationActive);
  }
  // The window goes first, so that no strip is left to read or answer once the environment is
  // finished. This also runs after a test that failed halfway.
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }
  // The clock, the lambda and the address catcher are members of this object but were handed to
  // process-wide registries, so they are withdrawn before the object dies. nullopt ends the forced
  // lifecycle state.
  void cleanupTestCase() {
    isletme_panel_saati::ayarla(nullptr, {});
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    YasamDongusu::ortak().durumAyarla(std::nullopt);
  }

  // haritalar keeps only the objects of an array, in their order, and gives an empty list for
  // anything that is not an array. A time is read from a number alone: 2.9 is cut to 2, while the
  // text "12" counts as no time.
  void yardimcilar() {
    const auto l = json::haritalar(j(R"([{"a":1},null,3,{"b":2},"x"])"));
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[1], j(R"({"b":2})"));
    QVERIFY(json::haritalar(j(R"({"a":1})")).isEmpty());
    QVERIFY(json::haritalar(Json()).isEmpty());
    QCOMPARE(panel_uyarilari::onemliUyari(j(R"({"zaman":2.9})")).zaman, std::optional<qint64>(2));
    QCOMPARE(panel_uyarilari::onemliUyari(j(R"({"zaman":"12"})")).zaman, std::optional<qint64>());
  }

  void cihazBasi_data() {
    QTest::addColumn<Json>("cihaz");
    QTest::addColumn<QString>("bas");
    QTest::newRow("buyuk harf") << j(R"({"kullanimAd":"DIŞ SİPARİŞ"})")
                                << QStringLiteral("Cihaz dış sipariş olarak bağlanmak istiyor:");
    // An empty name and a missing one both lead to the general heading.
    QTest::newRow("bos") << j(R"({"kullanimAd":""})") << QStringLiteral("Yeni cihaz giriş yapmak istiyor:");
    QTest::newRow("yok") << j(R"({})") << QStringLiteral("Yeni cihaz giriş yapmak istiyor:");
  }
  void cihazBasi() {
    QFETCH(Json, cihaz);
    QFETCH(QString, bas);
    QCOMPARE(IsletmeCihazUyarisi::_bas(panel_uyarilari::bekleyenCihaz(cihaz)), bas);
  }

  // The main device approves a computer; the band goes with the next read.
  void cihazOnayi() {
    // Of the three entries only c-2 is waiting: c-3 is approved and the 5 is no object. c-2 has no
    // name either, which brings the "Bir cihaz" wording checked below.
    cevap("cihazlarim", j(R"({"buAna":true,"cihazlar":[{"cihaz":"c-2","durum":"bekliyor"},
                                                       {"cihaz":"c-3","ad":"Ofis","durum":"onayli"},5]})"));
    // "sonra" swaps the device list once cihaz_islemi has been answered. The clock stands still in
    // this test, so the band can only go if the click itself leads to a new read.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"cihaz_islemi","cevap":null,"sonra":{"cevaplar":[
        {"tur":"rpc","ad":"cihazlarim","cevap":{"buAna":true,"cihazlar":[{"cihaz":"c-2","durum":"onayli"}]}}]}})"));
    auto *s = serit<IsletmeCihazUyarisi>();
    QTRY_VERIFY_WITH_TIMEOUT(s->isVisible(), 20000);
    QCOMPARE(s->bekleyenler().size(), 1);
    const QString satir = s->findChild<QLabel *>(QStringLiteral("metin"))->text();
    QVERIFY2(satir.contains(QStringLiteral("Bir cihaz. Sizin değilse reddedin ve şifrenizi değiştirin.")),
             qPrintable(satir));
    // A read that brings the same device leaves its row as it is.
    const QPointer<QWidget> ilk = s->findChild<QWidget *>(QStringLiteral("cihaz0"));
    bekle(s->yokla());
    // Widgets given up with deleteLater live on until this event is delivered. Without it a
    // replaced row could still be found under the old pointer, and the check would pass wrongly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ilk && s->findChild<QWidget *>(QStringLiteral("cihaz0")) == ilk.data());
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("ekle")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    const Json c = cagrilar("cihaz_islemi");
    QCOMPARE(c.size(), std::size_t(1));
    QCOMPARE(json::metin(c[0]["govde"]["hedef"]), QStringLiteral("c-2"));
    QCOMPARE(json::metin(c[0]["govde"]["islem"]), QStringLiteral("ekle"));
  }

  // The backend's message is shown without its "CIHAZ: " prefix and without the blank at its end,
  // and the band stays, so the user can try again.
  void cihazOnayiHatasiVeAnaOlmayan() {
    cevap("cihazlarim", j(R"({"buAna":true,"cihazlar":[{"cihaz":"c-2","ad":"Kasa 2","durum":"bekliyor"}]})"));
    ortam.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"cihaz_islemi","hata":{"message":"CIHAZ: Cihaz sınırı doldu "}})"));
    auto *s = serit<IsletmeCihazUyarisi>();
    QTRY_VERIFY_WITH_TIMEOUT(s->isVisible(), 20000);
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("reddet")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(s->hata(), QStringLiteral("Cihaz sınırı doldu"), 20000);
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("hata")));
    QCOMPARE(json::metin(cagrilar("cihaz_islemi")[0]["govde"]["islem"]), QStringLiteral("reddet"));
    // On a device that is not the main one the band never shows.
    cevap("cihazlarim", j(R"({"buAna":false,"cihazlar":[{"cihaz":"c-2","durum":"bekliyor"}]})"));
    // The count is taken before the clock moves. The wait then asks for a further call and for its
    // result, because the call is recorded before its answer has reached the strip. The device is
    // still listed as waiting, so buAna alone is what hides the band.
    const std::size_t once = sayi("cihazlarim");
    saat.ilerlet(IsletmeCihazUyarisi::aralik);
    QTRY_VERIFY_WITH_TIMEOUT(sayi("cihazlarim") > once && !s->buAna(), 20000);
    QVERIFY(!s->isVisible());
  }

  // Hidden: the warnings and location requests read nothing, the others go
  // on; on resume all read at once. A tick during a read is dropped.
  void yasamDongusu() {
    // Set before the strips are built, so that even their first read falls into the hidden state.
    YasamDongusu::ortak().durumAyarla(Qt::ApplicationHidden);
    cevap("acik_iadeler", Json::array());
    pencere = std::make_unique<QWidget>();
    auto *onemli = new OnemliUyarilar(QStringLiteral("F1"), pencere.get());
    auto *konum = new KonumTalepleri(QStringLiteral("F1"), pencere.get());
    auto *iade = new IadeUyarilari(QStringLiteral("F1"), pencere.get());
    pencere->show();
    QTRY_COMPARE_WITH_TIMEOUT(sayi("acik_iadeler"), std::size_t(1), 20000);
    // Delays one answer by 1500 ms. The first tick starts that read and the second falls into it,
    // so the count goes from 1 to 2 and not to 3. The read time is two intervals after the start,
    // as it is taken when the answer arrives and not when the read begins.
    ortam.arka().aksaklik(j(R"({"gecikme_ms":1500,"adet":1})"));
    saat.ilerlet(IadeUyarilari::aralik);
    saat.ilerlet(IadeUyarilari::aralik);
    QTRY_COMPARE_WITH_TIMEOUT(iade->okumaZamani(), taban + 2 * IadeUyarilari::aralik, 20000);
    QCOMPARE(sayi("acik_iadeler"), std::size_t(2));
    // Checked only after the return strip has made two reads, so the two silent strips had the
    // same time to send something.
    QCOMPARE(sayi("onemli_uyarilarim"), std::size_t(0));
    QCOMPARE(sayi("konum_taleplerim"), std::size_t(0));
    YasamDongusu::ortak().durumAyarla(Qt::ApplicationActive);
    // The clock is not moved here, so these reads come from the resume itself. The returns reach
    // 3: the first read, the one tick that counted and this one.
    QTRY_VERIFY_WITH_TIMEOUT(
        sayi("onemli_uyarilarim") == 1 && sayi("konum_taleplerim") == 1 && sayi("acik_iadeler") == 3, 20000);
    QVERIFY(ayniGovde(cagrilar("onemli_uyarilarim")[0]["govde"], R"({"alici_turu":"yonetici","a":"F1"})"));
    QVERIFY(!onemli->isVisible());
    QVERIFY(!konum->isVisible());
  }

  void onemliUyarilar() {
    // Mixed on purpose: a time with a fraction, entries without time or text, a text id and a
    // number where the text belongs. None of them may drop an entry, so the strip is expected to
    // hold all three.
    cevap("onemli_uyarilarim",
          j(R"([{"id":1,"baslik":"Sipariş iptal","metin":"No 12","tur":"iptal","zaman":1765000000000.7},
                                     {"id":2,"baslik":"Paket reddedildi","tur":"paketRed"},
                                     {"id":"u3","baslik":"Bilgi","metin":5}])"));
    cevap("onemli_uyari_okundu", nullptr);
    auto *s = serit<OnemliUyarilar>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->uyarilar().size(), 3, 20000);
    QVERIFY(s->isVisible());
    // The cards have labels of the same name, so the search has to meet the window's own heading
    // before theirs. With several alerts that heading gives their number and stays dark; the red
    // is left to the cards of the kinds "iptal" and "paketRed".
    auto *baslik = s->findChild<QLabel *>(QStringLiteral("baslik"));
    QCOMPARE(baslik->text(), QStringLiteral("3 önemli uyarı"));
    QVERIFY(baslik->styleSheet().contains(QStringLiteral("#18181b")));
    auto *kutu0 = s->findChild<QWidget *>(QStringLiteral("uyari0"));
    QVERIFY(kutu0->findChild<QLabel *>(QStringLiteral("baslik"))
                ->styleSheet()
                .contains(QStringLiteral("#dc2626")));
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("uyari2"))
                 ->findChild<QLabel *>(QStringLiteral("baslik"))
                 ->styleSheet()
                 .contains(QStringLiteral("#dc2626")));
    // The fraction is cut, not rounded: 1765000000000.7 gives the text of 1765000000000. Without a
    // time the text is empty.
    QCOMPARE(OnemliUyarilar::_saat(panel_uyarilari::onemliUyari(j(R"({"zaman":1765000000000.7})")).zaman),
             QDateTime::fromMSecsSinceEpoch(1765000000000).toString(QStringLiteral("dd.MM HH:mm")));
    QCOMPARE(OnemliUyarilar::_saat(std::nullopt), QString());
    // The whole panel is blocked while the window is open.
    QVERIFY(pencere->childAt(QPoint(5, 5)));
    // One click acknowledges all the alerts in a single call, and each id goes back in the type it
    // came in: 1 and 2 as numbers, "u3" as text.
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("tamam")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    QVERIFY(ayniGovde(cagrilar("onemli_uyari_okundu")[0]["govde"], R"({"idler":[1,2,"u3"]})"));
  }

  // A single alert is shown without cards: its own title becomes the heading and takes the red of
  // its kind. When the acknowledgement fails, the window stays open with its button enabled.
  void tekOnemliUyari() {
    cevap("onemli_uyarilarim",
          j(R"([{"id":9,"baslik":"Paket reddedildi","metin":"Kurye almadı","tur":"paketRed"}])"));
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"onemli_uyari_okundu","hata":{"message":"x"}})"));
    auto *s = serit<OnemliUyarilar>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->uyarilar().size(), 1, 20000);
    auto *baslik = s->findChild<QLabel *>(QStringLiteral("baslik"));
    QCOMPARE(baslik->text(), QStringLiteral("Paket reddedildi"));
    QVERIFY(baslik->styleSheet().contains(QStringLiteral("#dc2626")));
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("uyari0")));
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("tamam")), Qt::LeftButton);
    // The call is awaited first and the end of the busy state after it; mesgul alone could still
    // be false before the request has begun.
    QTRY_COMPARE_WITH_TIMEOUT(sayi("onemli_uyari_okundu"), std::size_t(1), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!s->mesgul(), 20000);
    QVERIFY(s->isVisible());
    QVERIFY(s->findChild<QPushButton *>(QStringLiteral("tamam"))->isEnabled());
  }

  void konumSatiri_data() {
    QTest::addColumn<Json>("talep");
    QTest::addColumn<QString>("satir");
    QTest::newRow("mesafe ve gps")
        << j(R"({"mesafe":850,"dogruluk":35})")
        << QStringLiteral("Mesaiye başlamak istiyor ama konumu merkezden ~850 m görünüyor (GPS ±35 m).");
    // A distance sent as text is not read as a number, so the line falls back to "uzak"; without
    // an accuracy the GPS part is left out.
    QTest::newRow("yok") << j(R"({"mesafe":"850"})")
                         << QStringLiteral("Mesaiye başlamak istiyor ama konumu merkezden uzak görünüyor.");
  }
  void konumSatiri() {
    QFETCH(Json, talep);
    QFETCH(QString, satir);
    QCOMPARE(KonumTalepleri::_satir(panel_uyarilari::konumTalebi(talep)), satir);
  }

  void konumTalepleri() {
    // Only the first request carries baslatabilir, so only its row offers the start button; a
    // missing flag counts as no.
    cevap("konum_taleplerim",
          j(R"([{"id":4,"ad":"Ali","zaman":1765000000000,"mesafe":850,"baslatabilir":true},
                                    {"id":5,"ad":"Veli"}])"));
    // The reply to an answered request is itself the list of those that remain. konum_taleplerim
    // goes on listing two here, so the strip can hide only by taking over this empty reply.
    cevap("konum_talebi_yanitla", Json::array());
    // Put first: the first answer fails.
    ortam.arka().cevapAyarla(j(
        R"({"tur":"rpc","ad":"konum_talebi_yanitla","adet":1,"hata":{"message":"KONUM: Kurye çevrimdışı"}})"));
    auto *s = serit<KonumTalepleri>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->talepler().size(), 2, 20000);
    QVERIFY(s->findChild<QWidget *>(QStringLiteral("talep0"))
                ->findChild<QPushButton *>(QStringLiteral("baslat")));
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("talep1"))
                 ->findChild<QPushButton *>(QStringLiteral("baslat")));
    // No colour name of the notices' styles is left unfilled, in a text or
    // in a style: Ali's line has its time in grey.
    static const QRegularExpression yer(QStringLiteral("\\$[A-Za-z]"));
    for (QWidget *w : s->findChildren<QWidget *>()) {
      QVERIFY2(!w->styleSheet().contains(yer),
               qPrintable(w->objectName() + QStringLiteral(": ") + w->styleSheet()));
      if (auto *l = qobject_cast<QLabel *>(w))
        QVERIFY2(!l->text().contains(yer), qPrintable(w->objectName() + QStringLiteral(": ") + l->text()));
    }
    const QString ad =
        s->findChild<QWidget *>(QStringLiteral("talep0"))->findChild<QLabel *>(QStringLiteral("ad"))->text();
    QVERIFY2(ad.contains(QStringLiteral("color:") + panel_uyari_renkleri::renk(QStringLiteral("gri")).name()),
             qPrintable(ad));
    // The second row is answered first, which is why the first recorded body has id 5 and the next
    // one id 4. The failed call must leave both rows in place, or talep0 could not be clicked
    // afterwards.
    QTest::mouseClick(
        s->findChild<QWidget *>(QStringLiteral("talep1"))->findChild<QPushButton *>(QStringLiteral("kapat")),
        Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(s->hata(), QStringLiteral("Kurye çevrimdışı"), 20000);
    QVERIFY(s->isVisible());
    QTest::mouseClick(s->findChild<QWidget *>(QStringLiteral("talep0"))
                          ->findChild<QPushButton *>(QStringLiteral("sifirla")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    const Json c = cagrilar("konum_talebi_yanitla");
    QVERIFY(ayniGovde(c[0]["govde"], R"({"f":"F1","talep":5,"islem":"kapat"})"));
    QVERIFY(ayniGovde(c[1]["govde"], R"({"f":"F1","talep":4,"islem":"sifirla"})"));
  }

  void acilSatiri_data() {
    QTest::addColumn<Json>("uyari");
    QTest::addColumn<QString>("satir");
    QTest::newRow("tekrar") << j(R"({"metin":"Kapı açıldı","tekrar":3})")
                            << QStringLiteral("Kapı açıldı (3 kez) · -");
    // A count of 0 adds no "(... kez)". The expected time is built with the theme's own functions,
    // so the row holds in any time zone.
    QTest::newRow("sifir") << j(R"({"metin":"Kapı","tekrar":0,"zaman":1765000000000})")
                           << QStringLiteral("Kapı · ") + tema::tarihMetni(1765000000000) + u' ' +
                                  tema::saatMetni(1765000000000);
  }
  void acilSatiri() {
    QFETCH(Json, uyari);
    QFETCH(QString, satir);
    QCOMPARE(AcilUyariSeridi::_satir(panel_uyarilari::acilUyari(uyari)), satir);
  }

  // Two alerts sound until both are seen; one notification per alert.
  void acilAlarm() {
    // The second alert's "kamera" is a number and not an address, so it gets no camera button; the
    // count of 1 below rests on that.
    Json uyarilar = j(R"([{"id":1,"baslik":"Yangın","isletme":"Bir","metin":"Mutfak"},
                          {"id":2,"baslik":"Hırsız","metin":"Depo","kamera":5}])");
    uyarilar[0]["kamera"] = kameraAdresi;
    cevap("acil_uyarilarim", uyarilar);
    auto *s = serit<AcilUyariSeridi>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->uyarilar().size(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 2, 20000);
    QCOMPARE(bildirimler[0], qMakePair(QStringLiteral("Yangın — Bir"), QStringLiteral("Mutfak")));
    // A missing business name leaves the dash and the blank after it in the title.
    QCOMPARE(bildirimler[1], qMakePair(QStringLiteral("Hırsız — "), QStringLiteral("Depo")));
    QVERIFY(s->caliyor());
    QVERIFY(s->nabizAtiyor());
    // The counter covers the whole process, so the test looks at the growth from here and not at
    // the number itself.
    const int n0 = Ses::_calinanSayisi();
    saat.ilerlet(AcilUyariSeridi::sesAraligi);
    QTRY_VERIFY_WITH_TIMEOUT(Ses::_calinanSayisi() >= n0 + 1, 20000);
    QCOMPARE(s->findChildren<QPushButton *>(QStringLiteral("kamera")).size(), 1);
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("kamera")), Qt::LeftButton);
    QCOMPARE(adresler.acilan, (QList<QUrl>{QUrl(QString::fromLatin1(kameraAdresi))}));
    QTest::mouseClick(
        s->findChild<QWidget *>(QStringLiteral("acil0"))->findChild<QPushButton *>(QStringLiteral("gordum")),
        Qt::LeftButton);
    // There is no wait: the click takes the alert away at once, before the backend has answered.
    // The one left moves up and becomes acil0, so the next click uses the same name.
    QCOMPARE(s->uyarilar().size(), 1);
    QVERIFY(s->caliyor());
    QTest::mouseClick(
        s->findChild<QWidget *>(QStringLiteral("acil0"))->findChild<QPushButton *>(QStringLiteral("gordum")),
        Qt::LeftButton);
    QVERIFY(!s->caliyor());
    QVERIFY(!s->nabizAtiyor());
    QVERIFY(!s->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(sayi("acil_uyari_onayla"), std::size_t(2), 20000);
    QVERIFY(ayniGovde(cagrilar("acil_uyari_onayla")[0]["govde"], R"({"f":"F1","olay":1,"ad":null})"));
    // The backend still lists them: the alarm sounds again, without a second notification.
    saat.ilerlet(AcilUyariSeridi::aralik);
    QTRY_VERIFY_WITH_TIMEOUT(s->caliyor(), 20000);
    QCOMPARE(bildirimler.size(), 2);
    // Only an empty answer from the backend silences the alarm for good.
    cevap("acil_uyarilarim", Json::array());
    saat.ilerlet(AcilUyariSeridi::aralik);
    QTRY_VERIFY_WITH_TIMEOUT(!s->caliyor(), 20000);
  }

  // A return handed over at 9, 10, 13 and 15 minutes before the reads.
  void iadeHatirlatmalari() {
    const qint64 dk = 60000;
    taban = uyariTabani + 9 * dk;
    // The customer's name is empty, so the strip's line begins with the address instead.
    cevap("acik_iadeler", Json::array({Json{{"id", 7},
                                            {"kaynak", {{"musteriAdi", ""}, {"adres", "Gül Sk. 3"}}},
                                            {"kuryeTeslim", uyariTabani}}}));
    auto *s = serit<IadeUyarilari>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->iadeler().size(), 1, 20000);
    // At 9 minutes the return is known but not yet counted as waiting; at 10 it is.
    QVERIFY(s->_bekleyen().isEmpty());
    QVERIFY(!s->isVisible());
    // Moves one interval at a time and waits for each read, because a tick that falls into a
    // running read is dropped and several steps at once would lose reads. A failed wait leaves
    // only this lambda, not the test around it.
    auto oku = [&](int n) {
      for (int i = 0; i < n; ++i) {
        const qint64 hedef = s->okumaZamani() + IadeUyarilari::aralik;
        saat.ilerlet(IadeUyarilari::aralik);
        QTRY_COMPARE_WITH_TIMEOUT(s->okumaZamani(), hedef, 20000);
      }
    };
    oku(1);  // 10 min
    QCOMPARE(s->_bekleyen().size(), 1);
    QVERIFY(s->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 1, 20000);
    QCOMPARE(
        bildirimler[0],
        qMakePair(QStringLiteral("İade bekliyor"),
                  QStringLiteral("1 iade / değişim kuryeden geldi; Dağıtım'da \"Teslim aldım\" deyin.")));
    QVERIFY(etiketler(s, QStringLiteral("iade0")).first().startsWith(QStringLiteral("Gül Sk. 3 (")));
    // Reads that bring the same return leave the strip as it is.
    const QPointer<QWidget> ilk = s->serit();
    oku(3);  // 13 min
    // The reminder repeats after five minutes: one at 10, none at 13, the second at 15.
    QCOMPARE(bildirimler.size(), 1);
    QVERIFY(ilk && s->serit() == ilk.data());
    oku(2);  // 15 min
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 2, 20000);
    // Received: the strip goes with the read that follows.
    ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"iade_yonetici_teslim","cevap":null,"sonra":{"cevaplar":[
        {"tur":"rpc","ad":"acik_iadeler","cevap":[{"id":7,"kuryeTeslim":1765000000000,"yoneticiTeslim":1}]}]}})"));
    auto *d = s->findChild<QPushButton *>(QStringLiteral("teslimAldim0"));
    QTest::mouseClick(d, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 20000);
    QVERIFY(ayniGovde(cagrilar("iade_yonetici_teslim")[0]["govde"], R"({"f":"F1","iid":7})"));
  }

  void kapaliIade() {
    taban = uyariTabani + 20 * 60000;
    // Twenty minutes after the base only the first entry counts: the second has its time as text
    // and the third has none. A closed return is still listed as waiting, but without the button
    // to receive it.
    cevap("acik_iadeler",
          j(R"([{"id":1,"kaynak":{"musteriAdi":"Ayşe"},"kuryeTeslim":1765000000000,"kapanis":5},
                                {"id":2,"kuryeTeslim":"1765000000000"},{"id":3}])"));
    auto *s = serit<IadeUyarilari>(QStringLiteral("F1"));
    QTRY_VERIFY_WITH_TIMEOUT(s->isVisible(), 20000);
    QCOMPARE(s->_bekleyen().size(), 1);
    QVERIFY(!s->findChild<QPushButton *>(QStringLiteral("teslimAldim0")));
    QVERIFY(etiketler(s, QStringLiteral("iade0")).first().startsWith(QStringLiteral("Ayşe (")));
  }

  // The rows stand on both sides of each limit. A plain reservation is due from 15 minutes before
  // its time, that minute included, up to but not including 30 minutes after. With a pre-order the
  // start is the preparation time plus 5: 25 + 5 = 30 minutes before, or 15 + 5 = 20 when the
  // setting cannot be read.
  void rezervasyonPenceresi_data() {
    QTest::addColumn<QString>("onSiparis");
    QTest::addColumn<int>("hazirlik");  // -1: the setting cannot be read
    QTest::addColumn<int>("dakika");    // minutes after the reservation time (negative: before)
    QTest::addColumn<bool>("gelen");
    QTest::newRow("19:44") << "" << -1 << -16 << false;
    QTest::newRow("19:45") << "" << -1 << -15 << true;
    QTest::newRow("20:29") << "" << -1 << 29 << true;
    QTest::newRow("20:30") << "" << -1 << 30 << false;
    QTest::newRow("on siparis 25 dk, 19:30") << "Pide" << 25 << -30 << true;
    QTest::newRow("on siparis 25 dk, 19:29") << "Pide" << 25 << -31 << false;
    QTest::newRow("on siparis varsayilan, 19:40") << "Pide" << -1 << -20 << true;
    QTest::newRow("on siparis varsayilan, 19:39") << "Pide" << -1 << -21 << false;
  }
  void rezervasyonPenceresi() {
    QFETCH(QString, onSiparis);
    QFETCH(int, hazirlik);
    QFETCH(int, dakika);
    QFETCH(bool, gelen);
    const qint64 rezervasyon = uyariTabani;  // 20:00
    taban = rezervasyon + qint64(dakika) * 60000;
    // This set of announced reservations is static and outlives the strip. Every row uses id 31,
    // so without the clearing a later row that is due would announce nothing.
    RezervasyonArama::_bildirilen().clear();
    Json r{{"id", 31}, {"masa", "4"}, {"zaman", rezervasyon}, {"ad", "Ayşe"}, {"kisi", 2}};
    if (!onSiparis.isEmpty()) r["onSiparis"] = json::ss(onSiparis);
    cevap("rezerve_listesi", Json::array({r}));
    if (hazirlik >= 0)
      cevap("hazirlik_ayari", Json{{"hazirlikDk", hazirlik}});
    else
      ortam.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"hazirlik_ayari","hata":{"message":"x"}})"));
    auto *s = serit<RezervasyonArama>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->rezervasyonlar().size(), 1, 20000);
    // 15 is what the strip falls back to when reading the setting fails.
    QCOMPARE(s->hazirlikDk(), hazirlik >= 0 ? hazirlik : 15);
    QCOMPARE(s->_gelenler().size(), gelen ? 1 : 0);
    QCOMPARE(s->isVisible(), gelen);
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), gelen ? 1 : 0, 20000);
  }

  // A time or an id no instant can be (past the 64-bit range, a text) is
  // never due: the reservation beside it still gets its card.
  void rezervasyonOkunamayanZaman() {
    RezervasyonArama::_bildirilen().clear();
    taban = uyariTabani;
    // 1e19 lies above the largest 64-bit value, about 9.22e18, and converting such a double to an
    // integer is undefined in C++. All four entries stay in the list; only the last has a usable
    // time, set to "now" below.
    Json liste = j(R"([{"id":41,"masa":"1","zaman":1e19,"ad":"Uzak"},
                       {"id":42,"masa":"2","zaman":"1765000000000","ad":"Metin"},
                       {"id":1e30,"masa":"3","zaman":-1e19,"ad":"Eksi"},
                       {"id":43,"masa":"4","ad":"Ayşe","kisi":2}])");
    liste[3]["zaman"] = uyariTabani;
    cevap("rezerve_listesi", liste);
    cevap("hazirlik_ayari", j(R"({"hazirlikDk":20})"));
    auto *s = serit<RezervasyonArama>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->rezervasyonlar().size(), 4, 20000);
    QCOMPARE(s->_gelenler().size(), 1);
    QCOMPARE(s->_gelenler().first().id, std::optional<qint64>(43));
    QVERIFY(s->isVisible());
  }

  // "Arandı" hides the card for good, also after a restart; a reservation
  // that comes due between reads is found by the 30 s check.
  void rezervasyonArandi() {
    // Removes marks that may be stored already; it has to happen before the strip is built and
    // reads them.
    Tercihler::ortak().sil(QStringLiteral("rezervasyonArandi"));
    RezervasyonArama::_bildirilen().clear();
    const qint64 rezervasyon = uyariTabani;
    // 15 minutes 20 seconds ahead: 20 seconds too early for a card. The 20 minutes of preparation
    // set below would make it 25 if they counted, but without a pre-order they do not. One check
    // of 30 s later it is 14 minutes 50 seconds and the card is due.
    taban = rezervasyon - 15 * 60000 - 20000;
    cevap("rezerve_listesi", Json::array({Json{{"id", 32},
                                               {"masa", "4"},
                                               {"zaman", rezervasyon},
                                               {"ad", "Ayşe"},
                                               {"kisi", 3},
                                               {"telefon", "0555 111 22 33"}}}));
    cevap("hazirlik_ayari", j(R"({"hazirlikDk":20})"));
    auto *s = serit<RezervasyonArama>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(s->rezervasyonlar().size(), 1, 20000);
    QVERIFY(!s->isVisible());
    saat.ilerlet(RezervasyonArama::denetimAraligi);
    // Checked without waiting: the check works on the list already read and needs no answer from
    // the backend.
    QVERIFY(s->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(bildirimler.size(), 1, 20000);
    QCOMPARE(bildirimler[0], qMakePair(QStringLiteral("Rezervasyon: müşteriyi arayın"),
                                       QStringLiteral("Masa 4 · Ayşe · 0555 111 22 33")));
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("telefon")));
    // The next check and a read that bring the same card leave it as it is.
    const QPointer<QWidget> ilk = s->kartlar();
    saat.ilerlet(RezervasyonArama::denetimAraligi);
    // The growth by one shows that a read really took place, so the unchanged card is not just the
    // result of nothing having happened.
    const std::size_t okunan = sayi("rezerve_listesi");
    bekle(s->yokla());
    QCOMPARE(sayi("rezerve_listesi"), okunan + 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ilk && s->kartlar() == ilk.data());
    // Only the cards take clicks.
    QVERIFY(!pencere->childAt(QPoint(5, 600)));
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("arandi")), Qt::LeftButton);
    QVERIFY(!s->isVisible());
    // The marks are stored as a text that holds JSON, so the expected value is the string "[32]"
    // and not an array.
    QCOMPARE(Tercihler::ortak().deger(QStringLiteral("rezervasyonArandi")), Json("[32]"));
    // A new run: the mark holds, nothing is announced.
    pencere.reset();
    RezervasyonArama::_bildirilen().clear();
    auto *yeni = serit<RezervasyonArama>(QStringLiteral("F1"));
    QTRY_COMPARE_WITH_TIMEOUT(yeni->rezervasyonlar().size(), 1, 20000);
    QCOMPARE(yeni->arananlar(), (QList<qint64>{32}));
    QVERIFY(yeni->_gelenler().isEmpty());
    QVERIFY(!yeni->isVisible());
    QCOMPARE(bildirimler.size(), 1);
    // The 201st mark drops the oldest.
    for (qint64 i = 1; i < 200; ++i) yeni->_kapat(1000 + i);
    QCOMPARE(yeni->arananlar().size(), 200);
    yeni->_kapat(5000);
    QCOMPARE(yeni->arananlar().size(), 200);
    QCOMPARE(yeni->arananlar().first(), qint64(1001));
    QCOMPARE(yeni->arananlar().last(), qint64(5000));
  }

  // The reservation is due at this very moment, so only the profile's switch can keep the card and
  // the notification away.
  void rezervasyonKapali() {
    RezervasyonArama::_bildirilen().clear();
    taban = uyariTabani;
    cevap("isletme_profilim", j(R"({"profil":"restoran","rezervasyon":false})"));
    cevap("rezerve_listesi", Json::array({Json{{"id", 33}, {"masa", "1"}, {"zaman", uyariTabani}}}));
    auto *s = serit<RezervasyonArama>(QStringLiteral("F1"));
    // Waits for both reads; before they arrive the strip is hidden anyway and the check would
    // prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(s->kapali() && s->rezervasyonlar().size() == 1, 20000);
    QVERIFY(!s->isVisible());
    QCOMPARE(bildirimler.size(), 0);
  }

  // The main panel hosts every strip where it belongs: the device band and
  // the disk archive's line in the notice area, three layers over the page whose notices lie in the
  // notice area above it, three over the whole panel below the code gate,
  // the profile wizard beneath them.
  void paneldeYerleri() {
    Panel panel(Isletme(QStringLiteral("F1")));
    auto *cihaz = panel.findChild<IsletmeCihazUyarisi *>();
    QVERIFY(cihaz);
    // The search by object name must find the real strip and not a BosKatman under the same name.
    QVERIFY(!panel.findChild<QWidget *>(QStringLiteral("IsletmeCihazUyarisi"))->inherits("BosKatman"));
    QWidget *sayfaAlani = panel.findChild<QWidget *>(QStringLiteral("sayfaAlani"));
    QVERIFY(sayfaAlani);
    const QObjectList sayfadakiler = sayfaAlani->children();
    // Gives the position among the direct children, or -1 when absent. Qt stacks siblings in this
    // order, the later ones on top, so a smaller index means further below.
    const auto sira = [&](const char *ad) {
      QWidget *w = sayfaAlani->findChild<QWidget *>(QString::fromLatin1(ad), Qt::FindDirectChildrenOnly);
      return w ? sayfadakiler.indexOf(w) : -1;
    };
    // Needed before the comparisons: an absent layer gives -1, which would pass as "below" any
    // other.
    QVERIFY(sira("RezervasyonArama") >= 0);
    QVERIFY(sira("RezervasyonArama") < sira("IadeUyarilari"));
    QVERIFY(sira("IadeUyarilari") < sira("IsletmePanelBildirimleri"));
    QVERIFY(qobject_cast<IsletmePanelBildirimleri *>(
        sayfaAlani->findChild<QWidget *>(QStringLiteral("IsletmePanelBildirimleri"))));
    auto *alan = panel.findChild<BildirimAlani *>();
    // The area is a sibling of the page area, so the notices take their own room and do not cover
    // the page.
    QVERIFY(alan && !sayfaAlani->isAncestorOf(alan) && alan->parentWidget() == sayfaAlani->parentWidget());
    QStringList yuvalar;
    for (QWidget *y : alan->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^yuva:"))))
      yuvalar << y->objectName().mid(5);
    QCOMPARE(yuvalar, (QStringList{"cihaz", "iade", "rezervasyon", "asistan", "bildirimler", "disk"}));
    // the device band and the disk archive's line are notices of the area
    QCOMPARE(bildirim_alani::alanBul(cihaz), alan);
    QCOMPARE(bildirim_alani::alanBul(panel.findChild<DiskArsiviOturumu *>()), alan);
    const QObjectList ustte = panel.children();
    const auto ustSira = [&](QObject *o) { return o ? ustte.indexOf(o) : -1; };
    // Only direct children of the panel count, since stacking indices can be compared only between
    // siblings.
    auto *kapi = panel.findChild<KodKapisi *>(QString(), Qt::FindDirectChildrenOnly);
    auto *konum = panel.findChild<KonumTalepleri *>(QString(), Qt::FindDirectChildrenOnly);
    auto *onemli = panel.findChild<OnemliUyarilar *>(QString(), Qt::FindDirectChildrenOnly);
    auto *acil = panel.findChild<AcilUyariSeridi *>(QString(), Qt::FindDirectChildrenOnly);
    auto *sihirbaz = panel.findChild<IsProfiliSihirbazi *>(QString(), Qt::FindDirectChildrenOnly);
    // The null checks come first, as ustSira gives -1 for a missing widget and the order checks
    // could then pass.
    QVERIFY(konum && onemli && acil && kapi && sihirbaz);
    QVERIFY(!panel.findChild<QWidget *>(QStringLiteral("IsProfiliSihirbazi"))->inherits("BosKatman"));
    QVERIFY(ustSira(sihirbaz) < ustSira(konum));
    QVERIFY(ustSira(konum) < ustSira(onemli));
    QVERIFY(ustSira(onemli) < ustSira(acil));
    QVERIFY(ustSira(acil) < ustSira(kapi));
  }

 private:
  // Compares parsed values instead of text, and a surplus or missing key makes them differ. The
  // body is logged on a mismatch because QVERIFY would report only the expression.
  static bool ayniGovde(const Json &a, const char *b) {
    const bool e = a == Json::parse(b);
    if (!e) qWarning() << "govde:" << QString::fromStdString(a.dump());
    return e;
  }
};

// The moc include after it is needed because the classes with Q_OBJECT are declared in this source
// file and not in a header.
QTEST_MAIN(TstIsletmePanelUyarilari)
#include "tst_isletme_panel_uyarilar.moc"
