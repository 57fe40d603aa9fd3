// The kitchen display: its rules as tables of cases (time texts and colours,
// the ticket tracking between panels, the feature rule, the grid order, the
// missing-items reasons), then the screen against the stand-in with kitchen
// tickets through a private CUPS spooler, crossing replies, and the roads a
// cook takes on a restricted kitchen device.
#include <cups/cups.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTcpSocket>
#include <QTest>
#include <QVBoxLayout>
#include <QtTest>

#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "sayfalar/mutfak.h"
#include "servis/fis.h"
#include "servis/ses.h"
#include "siparis/siparis_mutfak.h"
#include "siparis/siparis_mutfak_pencereler.h"
#include "tema/tema.h"
#include "tst_yazici_cupsd.h"
#include "veri/cihaz_yetkisi.h"
#include "zemvar/canli.h"

using destek::j;
using namespace siparis_mutfak::detail;
using siparis_arka::mutfakSiparisi;

namespace {

constexpr qint64 kSaat = 1767225600000;  // the injected clock

// The base order has two lines and was placed 600000 ms, ten minutes, before kSaat. The text ek
// must be a JSON object.
Json siparisJ(qint64 id, const char *ek = "{}") {
  Json s = j(R"({"durum": "masada", "zaman": 1767225000000, "kaynak": "masa",
                 "kalemler": [{"i": 0, "ad": "Adana", "adet": 2, "secim": "acılı"}, {"i": 1, "ad": "Ayran", "adet": 1}]})");
  s["id"] = id;
  const Json ekler = j(ek);
  // Keys are replaced whole, not merged: a "kalemler" in ek drops both default lines. It runs
  // after the id is set, so ek could replace that as well.
  for (auto &[k, v] : ekler.items()) s[k] = v;
  return s;
}

// The orders keep the sequence of the list. The stations "Izgara" and "Soğuk" are also the entries
// of the station drop-down that hatirlananIstasyon() picks by index.
Json panelJ(std::initializer_list<Json> siparisler) {
  Json p = j(
      R"({"firmaAdi": "Demo Restoran", "istasyonlar": ["Izgara", "Soğuk"], "ozet": [], "hazirlaniyor": []})");
  // Set even when no order follows, because a panel without a list of orders counts as unreadable,
  // as bozukPanel() shows.
  p["siparisler"] = Json::array();
  for (const Json &s : siparisler) p["siparisler"].push_back(s);
  return p;
}

// Reading and changing procedures answer with the same panel, since the screen takes the reply to
// an action as its new panel. The rights answer makes this a main device.
Json senaryo() {
  Json s = j(
      R"({"kullanicilar": [{"id": "u-1", "email": "mutfak@t.test", "sifre": "sifre123", "app_metadata": {}}],
                 "tablolar": {"firma_degisiklikleri": []},
                 "rpc": {"cihaz_yetkim": {"cevap": {"ana": true}}}})");
  const Json p = panelJ({siparisJ(1)});
  for (const char *ad : {"mutfak_paneli", "mutfak_paneli_basla", "mutfak_paneli_kalem", "mutfak_paneli_hazir",
                         "mutfak_paneli_kaldir", "mutfak_uyari_ekle", "mutfak_uyari_coz"})
    s["rpc"][ad] = Json{{"cevap", p}};
  return s;
}

template <class T>
T *bul(QWidget *w, const QString &ad) {
  for (T *c : w->findChildren<T *>(ad))
    if (!c->isHidden() || c->parentWidget()) return c;
  return nullptr;
}

// The newest living widget of that name (the screen draws anew each time).
template <class T>
T *sonBul(QWidget *w, const QString &ad) {
  // Searched from the end, because widgets of an earlier drawing can still be among the children
  // under the same name. isHidden() is true only for widgets hidden themselves, so one in a window
  // not yet shown is found too.
  const auto hepsi = w->findChildren<T *>(ad);
  for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it)
    if (!(*it)->isHidden()) return *it;
  return nullptr;
}

// Finds a visible dialog by name, or null. Callers repeat the call inside QTRY_VERIFY until the
// dialog has opened.
QDialog *acikDiyalog(const QString &ad) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  // A dialog embedded in another widget is not a top-level one, so all widgets are searched as a
  // second step.
  for (QWidget *w : QApplication::allWidgets())
    if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
  return nullptr;
}

// Counts the jobs of one printer for all users and in all states, so a ticket that has already
// been printed still counts. A failed query gives 0.
int isSayisi(const char *yazici) {
  cups_job_t *isler = nullptr;
  const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &isler, yazici, 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(n, isler);
  return n < 0 ? 0 : n;
}

}  // namespace

// The private slots are the tests; the static helpers above them are the way into the screen's
// inner state. The object lives for the whole run, so its fields carry over from one test to the
// next unless init() sets them.
class TstMutfak : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  OzelCups cups_;
  // Turns true only when the spooler, the receiving socket and the printer queue are all ready.
  // While it is false, fisler() is skipped and kisitliCihaz() leaves out its ticket check.
  bool cupsVar_ = false;
  // Plays the network printer: the queue made in initTestCase() sends its data to the address that
  // aygit() gives.
  SoketYazici alici_;
  // The screen gets this through a callback, so assigning a new value moves its time without
  // waiting.
  qint64 saat_ = kSaat;

  // Screen internals for the tests.
  static void isle(MutfakEkrani &e, const Json &p) { e.isle(p); }
  // Asks for the mark at the screen's own injected time, so an expired mark gives nullopt.
  static std::optional<QString> isaret(MutfakEkrani &e, qint64 id) { return e.takip_.isaret(id, e.saat_); }
  // Tests note this count before an action and wait for a higher one, which tells that a reply
  // came in even when the panel looks the same afterwards.
  static int yanitlar(MutfakEkrani &e) { return e.yanitlar_; }
  // Starts a read and drops what it returns; the caller waits on the panel or on yanitlar().
  static void oku(MutfakEkrani &e) { (void)e.oku(); }
  static void istasyonSec(MutfakEkrani &e, std::optional<QString> i) { e.istasyonSec(std::move(i)); }
  static int sutun(MutfakEkrani &e) { return e.sutun_; }
  // Sets the switch directly. The "ses" button would also play a sound at once and disturb the
  // counts in sesler().
  static void sesAc(MutfakEkrani &e) { e.sesAcik_ = true; }
  static void fisAc(MutfakEkrani &e) { e.fisAcik_ = true; }
  static void kartAc(MutfakEkrani &e, const Json &s) { e.kartAc(mutfakSiparisi(s)); }
  static EksikPenceresi *eksik(QDialog *d) { return qobject_cast<EksikPenceresi *>(d); }
  static void hazir(MutfakEkrani &e, const Json &s, bool deger) { (void)e.hazir(mutfakSiparisi(s), deger); }
  static QTimer *saatZamani(MutfakEkrani &e) { return e.saatZamani_; }

  // Changes the answer of the plain read only; the action procedures go on answering with the
  // panel of senaryo().
  void paneliAyarla(const Json &p) {
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "mutfak_paneli"}, {"cevap", p}});
  }
  void degisiklik() {
    // Static, so the ids keep growing through all tests of the run and no change repeats an
    // earlier id.
    static int no = 0;
    ortam_.arka().gercekZamanliEkle(
        Json{{"tablo", Canli::tablo},
             {"tur", "INSERT"},
             {"kayit", {{"id", ++no}, {"firma_kod", "F1"}, {"kanal", "siparis"}}}});
  }
  // Counts the reads that reached the backend, which can be more than the replies the screen has
  // received so far.
  int panelOkumalari() { return int(ortam_.cagrilar(QStringLiteral("mutfak_paneli")).size()); }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(senaryo(), QStringLiteral("mutfak@t.test"));
    // The callback reads saat_ at each call, so a later assignment in a test takes effect without
    // setting it again.
    MutfakEkrani::saatAyarla([this] { return saat_; });
    MutfakEkrani::okumaAraligiAyarla(3600 * 1000);  // the tests read by hand or by the feed
    // Leaving here is no failure: without CUPS the other tests still run.
    if (!OzelCups::kurulu()) return;
    QVERIFY(cups_.baslat());
    QVERIFY(alici_.dinle());
    const QString aygit = alici_.aygit();
    // The raw queue passes the ticket's bytes on without converting them, and -E lets it accept
    // and print jobs.
    QVERIFY(OzelCups::komut(QStringLiteral("lpadmin"), {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
    fis::FisAyariDegisikligi d;
    d.yazici = QStringLiteral("TM-T20");
    d.yol = QStringLiteral("escpos");
    fis::fisAyariKaydet(d);
    // Set last, so a failed step above leaves the printing tests off.
    cupsVar_ = true;
  }
  void cleanupTestCase() { cups_.durdur(); }
  void init() {
    ortam_.hazirla();
    saat_ = kSaat;
    // Written before each test because fisler() turns tickets off and hatirlananIstasyon() stores
    // a station; either would change the screens made later.
    Tercihler::ortak().yaz(QStringLiteral("mutfakFis"), "1");
    Tercihler::ortak().yaz(QStringLiteral("mutfakIstasyon"), "");
  }
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater() only queues the deletion, so the queued events are delivered here. The screens
    // are then gone before the backend is ended below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ortam_.bitir();
  }

  // ------------------------------------------------------------ rules

  void sureVeRenk_data() {
    QTest::addColumn<QString>("ek");
    QTest::addColumn<bool>("geriSayim");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QColor>("zemin");
    const auto hedef = [](qint64 s) { return QStringLiteral(R"({"hedef": %1})").arg(kSaat + s * 1000); };
    QTest::newRow("+90 s") << hedef(90) << true << "2 dk" << tema::renk(tema::Rol::mutfakAz);
    QTest::newRow("+210 s") << hedef(210) << true << "4 dk" << tema::renk(tema::Rol::mutfakBol);
    // The colour boundary: exactly three minutes left still has the colour mutfakAz, while 210 s
    // has mutfakBol.
    QTest::newRow("+180 s") << hedef(180) << true << "3 dk" << tema::renk(tema::Rol::mutfakAz);
    QTest::newRow("-30 s") << hedef(-30) << true << "1 dk geç" << tema::renk(tema::Rol::mutfakGec);
    QTest::newRow("-29 s") << hedef(-29) << true << "0 dk" << tema::renk(tema::Rol::mutfakAz);
    // Turning the countdown off changes the colour only; the text stays the same.
    QTest::newRow("geri sayim kapali")
        << hedef(210) << false << "4 dk" << tema::renk(tema::Rol::mutfakSayimYok);
    // Without a target the age of the order is shown. 120000 minutes are cut to 99999.
    QTest::newRow("hedefsiz 120000 dk") << QStringLiteral(R"({"zaman": %1})").arg(kSaat - 120000LL * 60000)
                                        << true << "99999 dk" << tema::renk(tema::Rol::mutfakSayimYok);
    // An order placed ten minutes ahead of the clock shows 0 and no negative age.
    QTest::newRow("hedefsiz gelecekte") << QStringLiteral(R"({"zaman": %1})").arg(kSaat + 600000) << true
                                        << "0 dk" << tema::renk(tema::Rol::mutfakSayimYok);
    // A target that is text and not a number is ignored, so the age counts: 300000 ms give "5 dk".
    QTest::newRow("hedef metin")
        << QStringLiteral(R"({"hedef": "%1", "zaman": %2})").arg(kSaat).arg(kSaat - 300000) << true << "5 dk"
        << tema::renk(tema::Rol::mutfakSayimYok);
    // Cancelled wins over ready when an order is both.
    QTest::newRow("iptal ve hazir") << QStringLiteral(R"({"durum": "iptal", "hazir": 1})") << true << "İPTAL"
                                    << tema::renk(tema::Rol::mutfakIptal);
    // Ready wins over the target, so no minutes are shown.
    QTest::newRow("hazir") << QStringLiteral(R"({"hazir": true, "hedef": %1})").arg(kSaat) << true
                           << "Hazır ✓" << tema::renk(tema::Rol::mutfakHazir);
  }
  void sureVeRenk() {
    QFETCH(QString, ek);
    QFETCH(bool, geriSayim);
    QFETCH(QString, metin);
    QFETCH(QColor, zemin);
    const auto s = mutfakSiparisi(siparisJ(1, ek.toUtf8().constData()));
    // The time is passed in, so these rows need no screen and no injected clock.
    QCOMPARE(sure(s, kSaat), metin);
    QCOMPARE(renkler(s, kSaat, geriSayim).zemin, zemin);
  }

  // The signature tells whether an order's lines changed. Name, amount and choice are part of it;
  // a line's done mark and the start of cooking are not, or else each tick by the cook would count
  // as a changed order.
  void imza() {
    const Json s = siparisJ(1);
    const auto imza = [](const Json &s) { return siparis_mutfak::imza(mutfakSiparisi(s)); };
    const QString i = imza(s);
    QCOMPARE(i, QStringLiteral("Adana|2|acılı|;Ayran|1||"));
    Json bitti = s;
    bitti["kalemler"][0]["bitti"] = true;
    bitti["basladi"] = kSaat;
    QCOMPARE(imza(bitti), i);
    Json adet = s;
    adet["kalemler"][1]["adet"] = 2;
    QVERIFY(imza(adet) != i);
    // An order without lines has an empty signature and raises no error.
    QCOMPARE(imza(j(R"({"id": 3})")), QString());
  }

  // The tracking between panels; each row is a list of panels fed in order
  // at the given clock times, and what the last one gives.
  void takip_data() {
    QTest::addColumn<QString>("paneller");       // [[ms, [orders]], ...]
    QTest::addColumn<QList<qint64>>("yazilan");  // ids printed by the last panel
    QTest::addColumn<bool>("degisti");
    QTest::addColumn<bool>("iptal");
    QTest::addColumn<QString>("isaretler");  // {"id": [ms, mark or null], ...} checked after the last panel
    // The first panel only sets the starting point: its orders are not printed and get no mark.
    QTest::newRow("ilk panel") << R"([[0, [{"id": 1, "durum": "masada"}]]])" << QList<qint64>{} << false
                               << false << R"({"1": [0, null]})";
    // Order 2 is new and the only one printed; order 1 was cancelled and gets no mark. A new order
    // raises the flag degisti as well.
    QTest::newRow("yeni ve iptal")
        << R"([[0, [{"id": 1}]], [1000, [{"id": 1, "durum": "iptal"}, {"id": 2}]]])" << QList<qint64>{2}
        << true << true << R"({"2": [1000, "yeni"], "1": [1000, null]})";
    // Lines that change together with the cancelling do not count as a change; only the cancelling
    // is reported.
    QTest::newRow("iptal ve degisik") << R"([[0, [{"id": 1, "kalemler": [{"ad": "a", "adet": 1}]}]],
                                           [1000, [{"id": 1, "durum": "iptal", "kalemler": [{"ad": "b", "adet": 1}]}]]])"
                                      << QList<qint64>{} << false << true << R"({"1": [1000, null]})";
    // An order that is already cancelled when it first appears gives neither a ticket nor a flag.
    QTest::newRow("iptal gelen") << R"([[0, []], [1000, [{"id": 5, "durum": "iptal"}]]])" << QList<qint64>{}
                                 << false << false << R"({"5": [1000, null]})";
    // The new mark lasts 15 seconds: set at 1000, it is still there at 15999 and, in the next row,
    // gone at 16000.
    QTest::newRow("yeni 15 s") << R"([[0, []], [1000, [{"id": 2}]]])" << QList<qint64>{2} << true << false
                               << R"({"2": [15999, "yeni"]})";
    QTest::newRow("yeni bitti") << R"([[0, []], [1000, [{"id": 2}]]])" << QList<qint64>{2} << true << false
                                << R"({"2": [16000, null]})";
    // The change at 11000 replaces the new mark and starts its own 60 seconds, so it still shows
    // at 70999. A changed order is not printed again.
    QTest::newRow("degisti yeniyi degistirir")
        << R"([[0, []], [1000, [{"id": 2}]], [11000, [{"id": 2, "kalemler": [{"ad": "x", "adet": 1}]}]]])"
        << QList<qint64>{} << true << false << R"({"2": [70999, "degisti"]})";
    // The end of the 60 seconds: a mark set at 1000 is gone at 61000.
    QTest::newRow("degisti 60 s") << R"([[0, [{"id": 2}]], [1000, [{"id": 2, "kalemler": [{"ad": "x"}]}]]])"
                                  << QList<qint64>{} << true << false << R"({"2": [61000, null]})";
    // The line is ticked and the cooking started, but the signature stays equal, so nothing is
    // reported.
    QTest::newRow("bitti imzayi tutar") << R"([[0, [{"id": 2, "kalemler": [{"ad": "x", "adet": 1}]}]],
               [1000, [{"id": 2, "basladi": 5, "kalemler": [{"ad": "x", "adet": 1, "bitti": true}]}]]])"
                                        << QList<qint64>{} << false << false << R"({"2": [1000, null]})";
    // An order missing from one panel is forgotten, so its return counts as new and prints again.
    QTest::newRow("gidip donen yeniden yeni")
        << R"([[0, [{"id": 2}]], [1000, []], [2000, [{"id": 2}]]])" << QList<qint64>{2} << true << false
        << R"({"2": [2000, "yeni"]})";
  }
  void takip() {
    QFETCH(QString, paneller);
    QFETCH(QList<qint64>, yazilan);
    QFETCH(bool, degisti);
    QFETCH(bool, iptal);
    QFETCH(QString, isaretler);
    PanelTakibi t;
    PanelTakibi::Sonuc son;
    const Json panelListesi = j(paneller.toUtf8().constData());
    for (const Json &p : panelListesi) {
      // The test rows hold bare lists of orders, so each is wrapped into a panel first. The result
      // is taken without a check, which needs a list that mutfakPaneli() can read.
      Json panel = {{"siparisler", p[1]}};
      // Overwritten on each pass, so only the outcome of the last panel is compared.
      son = t.isle(*siparis_arka::mutfakPaneli(panel), p[0].get<qint64>());
    }
    QList<qint64> ids;
    for (const auto &s : son.yazdirilacak) ids << s.no;
    QCOMPARE(ids, yazilan);
    QCOMPARE(son.degisti, degisti);
    QCOMPARE(son.iptal, iptal);
    const Json beklenenler = j(isaretler.toUtf8().constData());
    // JSON keys are text, so the order number is parsed back from it.
    for (auto &[id, beklenen] : beklenenler.items()) {
      const auto m = t.isaret(std::stoll(id), beklenen[0].get<qint64>());
      // "-" stands for no mark on both sides, so that plain strings can be compared.
      QCOMPARE(m.value_or(QStringLiteral("-")),
               beklenen[1].is_null() ? QStringLiteral("-") : json::qs(beklenen[1]));
    }
  }

  // A feature is on unless the map holds a real false; buyukYazi works the other way round and
  // needs a real true. Values of another type leave the default: the text "false" keeps ses on,
  // and 1 keeps buyukYazi off.
  void ozellik_data() {
    QTest::addColumn<QString>("harita");  // "yok" for no map
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<bool>("acikMi");
    QTest::newRow("harita yok, varsayilan acik") << "yok"
                                                 << "hazir" << true;
    QTest::newRow("harita yok, buyukYazi kapali") << "yok"
                                                  << "buyukYazi" << false;
    QTest::newRow("bos harita") << "{}"
                                << "ses" << true;
    QTest::newRow("acik anahtar false") << R"({"ses": false})"
                                        << "ses" << false;
    QTest::newRow("acik anahtar metin false") << R"({"ses": "false"})"
                                              << "ses" << true;
    QTest::newRow("kapali anahtar true") << R"({"buyukYazi": true})"
                                         << "buyukYazi" << true;
    QTest::newRow("kapali anahtar 1") << R"({"buyukYazi": 1})"
                                      << "buyukYazi" << false;
  }
  void ozellik() {
    QFETCH(QString, harita);
    QFETCH(QString, anahtar);
    QFETCH(bool, acikMi);
    std::optional<Json> h;
    // No map at all and an empty map are different inputs, so "yok" leaves the optional empty.
    if (harita != QLatin1String("yok")) h = j(harita.toUtf8().constData());
    QCOMPARE(siparis_arka::mutfakOzelligiAcik(h, anahtar), acikMi);
  }

  // Open orders come first by time (4 at 10, then 1 at 20), then the ready one (3), then the
  // cancelled ones, where 5 without a time stands before 2. Order 2 is both ready and cancelled
  // and goes with the cancelled: it stays when hazirKart is off and disappears when iptal is off.
  void siralama_data() {
    QTest::addColumn<QString>("ozellikler");
    QTest::addColumn<QList<qint64>>("sira");
    QTest::newRow("hepsi") << "{}" << QList<qint64>{4, 1, 3, 5, 2};
    QTest::newRow("hazir kart kapali") << R"({"hazirKart": false})" << QList<qint64>{4, 1, 5, 2};
    QTest::newRow("iptal kapali") << R"({"iptal": false})" << QList<qint64>{4, 1, 3};
  }
  void siralama() {
    QFETCH(QString, ozellikler);
    QFETCH(QList<qint64>, sira);
    // The last entry is text and not an order; it has to be left out without spoiling the others.
    const Json panel = {
        {"siparisler", j(R"([{"id": 1, "zaman": 20}, {"id": 2, "zaman": 5, "durum": "iptal", "hazir": 1},
        {"id": 3, "zaman": 1, "hazir": true}, {"id": 4, "zaman": 10}, {"id": 5, "durum": "iptal"}, "bozuk"])")}};
    const std::optional<Json> oz = j(ozellikler.toUtf8().constData());
    QList<qint64> ids;
    for (const auto &s : gosterilenler(*siparis_arka::mutfakPaneli(panel), [&](const QString &k) {
           return siparis_arka::mutfakOzelligiAcik(oz, k);
         }))
      ids << s.no;
    QCOMPARE(ids, sira);
  }

  // Checks the Json a kitchen ticket is printed from.
  void fisHaritasi() {
    const Json s = siparisJ(7, R"({"adisyon": null, "masa": 4, "not": "zil bozuk",
        "kalemler": [{"i": 0, "ad": "Adana", "adet": 2, "secim": "acılı", "ekstra": "soğan"}, {"i": 1, "ad": "Ayran", "adet": 1, "secim": ""}]})");
    const Json f = siparis_mutfak::detail::fisHaritasi(mutfakSiparisi(s));
    QStringList anahtarlar;
    for (auto it = f.begin(); it != f.end(); ++it) anahtarlar << json::qs(it.key());
    // Joining the keys checks their order as well as their presence.
    QCOMPARE(anahtarlar.join(','), QStringLiteral("id,no,zaman,kaynak,mutfak,masa,musteri,kalemler,toplam"));
    // The order has no adisyon, so its id 7 serves as the number.
    QCOMPARE(f["no"], Json(7));
    QCOMPARE(f["masa"], Json("Masa 4"));
    // Choice and extra are written into the name: "Adana" with "acılı" and "soğan" becomes "Adana
    // acılı + soğan". An empty choice adds no space.
    JSON_ESIT(f["kalemler"], j(R"([{"ad": "Adana acılı + soğan", "adet": 2}, {"ad": "Ayran", "adet": 1}])"));
    // Without a table the key is missing altogether instead of being null.
    QVERIFY(!siparis_mutfak::detail::fisHaritasi(mutfakSiparisi(siparisJ(8))).contains("masa"));
  }

  // The dialog's reasons and lists, driven through its keys.
  void eksikPenceresi() {
    const Json s = siparisJ(
        9, R"({"kalemler": [{"i": 3, "ad": "Lahmacun", "adet": 1, "icerikler": ["soğan", "maydanoz"]},
                                                {"i": 1, "ad": "Ayran", "adet": 1}]})");
    Json gelen;
    // The dialog hands its three lists to this callback; gelen stays null until then, which is
    // what the wait further down looks at.
    EksikPenceresi d(s, {3, 1}, [&gelen](Json k, Json n, Json i) -> QCoro::Task<> {
      gelen = Json{{"kalemler", k}, {"nedenler", n}, {"icerik", i}};
      co_return;
    });
    d.show();
    auto *bildir = d.findChild<QPushButton *>(QStringLiteral("kasayaBildir"));
    QVERIFY(!bildir->isEnabled());
    auto *not_ = d.findChild<QPlainTextEdit *>(QStringLiteral("not"));
    // A note of spaces alone is no reason, so reporting stays off.
    not_->setPlainText(QStringLiteral("   "));
    QVERIFY(!bildir->isEnabled());
    not_->clear();
    // The button is looked up afresh for each press, because a press can redraw the dialog;
    // processing the events lets that happen before the next one.
    auto bas = [&d](const QString &ad) {
      QPushButton *t = nullptr;
      QTRY_VERIFY((t = sonBul<QPushButton>(&d, ad)) != nullptr);
      t->click();
      QCoreApplication::processEvents();
    };
    bas(QStringLiteral("kalem3"));
    bas(QStringLiteral("neden0"));     // Usta yok
    bas(QStringLiteral("neden2"));     // Ekipman yok
    bas(QStringLiteral("neden0"));     // off
    bas(QStringLiteral("neden0"));     // on again: behind Ekipman yok
    bas(QStringLiteral("icerik3_0"));  // soğan
    bas(QStringLiteral("kalem1"));
    const QString uzun = QString(60, QLatin1Char('x'));
    not_->setPlainText(QStringLiteral(" ") + uzun);
    // The text is cut to notSiniri with the leading space counted: the space and 53 letters
    // remain.
    QCOMPARE(not_->toPlainText().size(), notSiniri);
    // The reasons are grouped: missing lines, missing ingredients, general reasons in the order
    // they were switched on, and the trimmed note last.
    QCOMPARE(d.nedenler(), (QStringList{"Lahmacun yok", "Ayran yok", "Lahmacun: soğan yok", "Ekipman yok",
                                        "Usta yok", "Not: " + QString(53, QLatin1Char('x'))}));
    QTRY_VERIFY(bildir->isEnabled());
    bildir->click();
    QTRY_VERIFY(!gelen.is_null());
    // The line numbers go out in rising order, although the dialog was given 3 before 1.
    JSON_ESIT(gelen["kalemler"], j("[1, 3]"));
    JSON_ESIT(gelen["icerik"], j(R"([{"i": 3, "ad": "soğan"}])"));
    // Two lines, one ingredient, two general reasons and the note.
    QCOMPARE(gelen["nedenler"].size(), std::size_t(6));
  }

  // A blinking widget steps between its full and half opacity, two steps a
  // second; a still one keeps its opacity; the clock stops with the last one.
  void yanipAdimlari_data() {
    QTest::addColumn<bool>("yanip");
    QTest::addColumn<double>("taban");
    QTest::addColumn<double>("parlak");
    QTest::addColumn<double>("soluk");
    // The dim step is half of the widget's own base opacity, so a base of 0.7 goes down to 0.35.
    QTest::newRow("yanip") << true << 1.0 << 1.0 << 0.5;
    QTest::newRow("yanip, hazir kart") << true << 0.7 << 0.7 << 0.35;
    QTest::newRow("durgun, hazir kart") << false << 0.7 << 0.7 << 0.7;
  }
  void yanipAdimlari() {
    QFETCH(bool, yanip);
    QFETCH(double, taban);
    QFETCH(double, parlak);
    QFETCH(double, soluk);
    // The blinking clock is shared by all widgets, so the test waits until none from before keeps
    // it running; otherwise the checks below would see that one.
    QTRY_VERIFY(!yanipCalisiyor());
    QWidget pencere;
    auto *w = new QPushButton(QStringLiteral("🔕 Sesi aç"), &pencere);
    yanipYap(w, yanip, taban);
    pencere.show();
    auto *etki = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
    QVERIFY(etki);
    QCOMPARE(yanipCalisiyor(), yanip);
    // The opacity is a computed double, hence a small tolerance instead of equality.
    auto esit = [&](double a) { return qAbs(etki->opacity() - a) < 1e-9; };
    if (yanip) {
      // Waiting for dim and then for bright shows that the clock steps in both directions and does
      // not stop at half.
      QTRY_VERIFY(esit(soluk));
      QTRY_VERIFY(esit(parlak));
    } else {
      QVERIFY(esit(parlak));
    }
    // Deleting the only blinking widget has to stop the shared clock. For the row that does not
    // blink, the clock was not running at all.
    delete w;
    QTRY_VERIFY(!yanipCalisiyor());
  }

  // The notices are listed newest first, so c, b, a, and the entry 7 is skipped because it is no
  // notice.
  void uyariSayfasi() {
    const Json s = siparisJ(4, R"({"uyarilar": [
        {"id": "a", "zaman": 1767225600000, "nedenler": ["Usta yok"], "cozuldu": 1767225900000},
        {"id": "b", "zaman": 1767225900000, "nedenler": ["Adana yok", "Not: x"], "goruldu": 1767226000000},
        {"id": "c", "zaman": 1767226200000, "nedenler": ["Gaz"], "cozuldu": 1767226300000, "cozum": "geldi"}, 7],
        "cevaplar": [{"metin": "Tamam", "zaman": 1767226000000}]})");
    QList<Json> cozulen;
    UyariSayfasi u(s, [&](Json id) { cozulen << id; }, {});
    const auto kartlar = u.findChildren<QFrame *>(QStringLiteral("uyari"));
    QCOMPARE(kartlar.size(), 3);
    // A solved notice shows its two times, and the solution in brackets when there is one; the
    // last card has none and therefore no brackets.
    QCOMPARE(kartlar[0]->findChild<QLabel *>(QStringLiteral("kucuk"))->text(),
             tema::saatMetni(1767226200000) + " · ✓ çözüldü " + tema::saatMetni(1767226300000) + " (geldi)");
    // Not solved but seen at the register, so the time it was seen is shown instead.
    QCOMPARE(kartlar[1]->findChild<QLabel *>(QStringLiteral("kucuk"))->text(),
             tema::saatMetni(1767225900000) + " · kasa gördü " + tema::saatMetni(1767226000000));
    QCOMPARE(kartlar[1]->findChild<QLabel *>(QStringLiteral("nedenler"))->text(),
             QStringLiteral("Adana yok · Not: x"));
    QCOMPARE(kartlar[2]->findChild<QLabel *>(QStringLiteral("kucuk"))->text(),
             tema::saatMetni(1767225600000) + " · ✓ çözüldü " + tema::saatMetni(1767225900000));
    // A notice that is solved has no button to take it back.
    QVERIFY(!kartlar[0]->findChild<QPushButton *>(QStringLiteral("geriAl")));
    kartlar[1]->findChild<QPushButton *>(QStringLiteral("geriAl"))->click();
    QCOMPARE(cozulen.size(), 1);
    // The callback gets the id as it stands in the order, here the text "b".
    QCOMPARE(cozulen[0], Json("b"));
    QCOMPARE(u.findChildren<QLabel *>(QStringLiteral("cevap")).size(), 1);
    // An order without notices gives an empty page, and empty callbacks are accepted when it is
    // made.
    UyariSayfasi bos(siparisJ(5), {}, {});
    QVERIFY(bos.findChildren<QFrame *>(QStringLiteral("uyari")).isEmpty());
  }

  // ------------------------------------------------------------ screen

  // Tickets: only with "mutfakFis" "1" and the feature "fis"; none for the
  // first panel and after a station change; one when replies cross; one
  // again for an order that leaves the panel and comes back.
  void fisler() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    // The count includes jobs that are done, so the test compares with the number found at its
    // start.
    const int once = isSayisi("TM-T20");
    int sonuclar = 0;
    auto baglanti =
        connect(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti, this, [&] { ++sonuclar; });
    paneliAyarla(panelJ({siparisJ(1)}));
    // Its first panel holds order 1 alone, which is known from then on and not printed.
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    QTRY_VERIFY(e.panel().has_value());
    // A new order prints one ticket.
    paneliAyarla(panelJ({siparisJ(1), siparisJ(2)}));
    oku(e);
    QTRY_COMPARE(sonuclar, 1);
    QVERIFY(fis::FisOlaylari::ortak().sonuc()->tamam);
    // Crossing replies: the slow older read (without order 3) comes back
    // after a newer one; processed, it would make order 3 new once more.
    const int y0 = yanitlar(e);
    const int r0 = panelOkumalari();
    // Delays one reply by 1.5 s, which lets the read started next be overtaken.
    ortam_.arka().aksaklik(Json{{"adet", 1}, {"gecikme_ms", 1500}});
    oku(e);
    // The slow read must have reached the backend before the panel is changed and the second read
    // starts, or the delay could fall on the wrong one.
    QTRY_COMPARE(panelOkumalari(), r0 + 1);
    paneliAyarla(panelJ({siparisJ(1), siparisJ(2), siparisJ(3)}));
    oku(e);
    // Both replies are in, the late one included, so the order in which they were handled is
    // settled.
    QTRY_COMPARE(yanitlar(e), y0 + 2);
    // A third read shows the harm a late reply would do: had it been processed, order 3 would be
    // new again here and a third ticket would follow.
    oku(e);
    QTRY_COMPARE(yanitlar(e), y0 + 3);
    // One ticket for order 2 and one for order 3.
    QTRY_COMPARE(sonuclar, 2);
    // A station change: a first panel again.
    paneliAyarla(panelJ({siparisJ(1), siparisJ(2), siparisJ(3), siparisJ(4)}));
    // Order 4 first appears in the panel read after the change, so it counts as known and gives no
    // ticket.
    istasyonSec(e, QStringLiteral("Izgara"));
    QTRY_COMPARE(yanitlar(e), y0 + 4);
    // Leaves and comes back: printed again.
    paneliAyarla(panelJ({siparisJ(1)}));
    oku(e);
    QTRY_COMPARE(yanitlar(e), y0 + 5);
    paneliAyarla(panelJ({siparisJ(1), siparisJ(2)}));
    oku(e);
    QTRY_COMPARE(yanitlar(e), y0 + 6);
    QTRY_COMPARE(sonuclar, 3);
    // The switch off: nothing printed.
    Tercihler::ortak().yaz(QStringLiteral("mutfakFis"), "0");
    MutfakEkrani kapali(QStringLiteral("F1"), std::nullopt, false);
    QTRY_VERIFY(kapali.panel().has_value());
    // Order 9 is new to this screen and would be printed if the switch were on. The panel is
    // handed over directly, so no reply has to be awaited.
    isle(kapali, panelJ({siparisJ(1), siparisJ(2), siparisJ(9)}));
    // The feature off: nothing printed either.
    Tercihler::ortak().yaz(QStringLiteral("mutfakFis"), "1");
    MutfakEkrani ozelliksiz(QStringLiteral("F1"), j(R"({"fis": false})"), false);
    QTRY_VERIFY(ozelliksiz.panel().has_value());
    isle(ozelliksiz, panelJ({siparisJ(1), siparisJ(2), siparisJ(9)}));
    // Orders 2, 3 and then 2 again make three jobs. Comparing the spooler's count with the three
    // results also covers the two screens that must not print.
    QTRY_COMPARE(isSayisi("TM-T20") - once, 3);
    QCOMPARE(sonuclar, 3);
    // The receiver of the connection is the test object, which outlives this method, while the
    // lambda refers to the local counter; it has to be cut here.
    disconnect(baglanti);
  }

  // A new panel makes again only the cards whose ticket changed: the others
  // stay the same widgets, and the changed one shows its change.
  void degismeyenKartlarKalir() {
    const Json ilk = panelJ({siparisJ(1), siparisJ(2), siparisJ(3)});
    paneliAyarla(ilk);
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    e.resize(1400, 900);
    e.show();
    QTRY_VERIFY(e.panel() == ilk);
    QVERIFY(bekleYanitlar());  // the read of the realtime join, too
    // A QPointer turns null when its card is deleted, so a card made anew cannot pass for the kept
    // one.
    QPointer<QWidget> bir = e.findChild<QWidget *>(QStringLiteral("d1"));
    QPointer<QWidget> iki = e.findChild<QWidget *>(QStringLiteral("d2"));
    QVERIFY(bir && iki);
    const Json degisen = panelJ(
        {siparisJ(1), siparisJ(2, R"({"kalemler": [{"i": 0, "ad": "Lahmacun", "adet": 3}]})"), siparisJ(3)});
    paneliAyarla(degisen);
    oku(e);
    QTRY_VERIFY(e.panel() == degisen);
    QCOMPARE(e.findChild<QWidget *>(QStringLiteral("d1")), bir.data());
    QWidget *yeniIki = nullptr;
    // The replaced card may still be a child until its deletion is carried out, so only the
    // visible one is taken.
    for (QWidget *w : e.findChildren<QWidget *>(QStringLiteral("d2")))
      if (w->isVisibleTo(&e)) yeniIki = w;
    QVERIFY(yeniIki && yeniIki != iki.data());
    // The card paints its lines and tells them to the accessibility layer.
    QAccessibleInterface *erisim = QAccessible::queryAccessibleInterface(yeniIki);
    QVERIFY(erisim);
    const QString satirlar = erisim->text(QAccessible::Description);
    QVERIFY2(satirlar.contains(QStringLiteral("3× Lahmacun")), qPrintable(satirlar));
    QCOMPARE(erisim->text(QAccessible::Name), QStringLiteral("Paket 2"));
    // An order gone from the panel takes its card with it; the others stay.
    const Json azalan = panelJ({siparisJ(1), siparisJ(3)});
    paneliAyarla(azalan);
    oku(e);
    QTRY_VERIFY(e.panel() == azalan);
    QCoreApplication::processEvents();
    // Order 1 was the same in all three panels, so its very first card must still be alive.
    QVERIFY(bir);
    QVERIFY(bir->isVisibleTo(&e));
    for (QWidget *w : e.findChildren<QWidget *>(QStringLiteral("d2"))) QVERIFY(!w->isVisibleTo(&e));
  }

  // A ticket whose card changes in its texts and colours alone (a line
  // ticked done) keeps its card, which shows the change; a ticket whose
  // lines changed comes with its mark and gets a new card.
  void degisenKartYerinde_data() {
    QTest::addColumn<QString>("kalemler");
    QTest::addColumn<bool>("ayniKart");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<bool>("soluk");
    // Ticking leaves the signature equal, so the card is kept and only its line turns pale.
    QTest::newRow("kalem bitti")
        << R"({"kalemler": [{"i": 0, "ad": "Adana", "adet": 2, "secim": "acılı", "bitti": true},
                            {"i": 1, "ad": "Ayran", "adet": 1}]})"
        << true << "2" << true;
    // The amount is part of the signature, so the order gets a change mark and with it a new card.
    QTest::newRow("adet değişti") << R"({"kalemler": [{"i": 0, "ad": "Adana", "adet": 3, "secim": "acılı"},
                                                      {"i": 1, "ad": "Ayran", "adet": 1}]})"
                                  << false << "3" << false;
  }
  void degisenKartYerinde() {
    QFETCH(QString, kalemler);
    QFETCH(bool, ayniKart);
    QFETCH(QString, adet);
    QFETCH(bool, soluk);
    const Json ilk = panelJ({siparisJ(1), siparisJ(2)});
    paneliAyarla(ilk);
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    e.resize(1400, 900);
    e.show();
    QTRY_VERIFY(e.panel() == ilk);
    QVERIFY(bekleYanitlar());  // the read of the realtime join, too
    QPointer<QWidget> iki = e.findChild<QWidget *>(QStringLiteral("d2"));
    QVERIFY(iki);
    const Json degisen = panelJ({siparisJ(1), siparisJ(2, qPrintable(kalemler))});
    paneliAyarla(degisen);
    oku(e);
    QTRY_VERIFY(e.panel() == degisen);
    QCoreApplication::processEvents();
    KucukKart *gorunen = nullptr;
    // The cast gives access to icerik(), the contents the card paints from; it is null for a
    // widget of another class.
    for (QWidget *w : e.findChildren<QWidget *>(QStringLiteral("d2")))
      if (w->isVisibleTo(&e)) gorunen = dynamic_cast<KucukKart *>(w);
    QVERIFY(gorunen);
    QCOMPARE(gorunen == iki.data(), ayniKart);
    // The mark and the new card go together: a kept card has none, a replaced one has it.
    QCOMPARE(gorunen->icerik().isaret.has_value(), !ayniKart);
    QCOMPARE(gorunen->icerik().satirlar.value(0).adet, adet);
    QCOMPARE(gorunen->icerik().satirlar.value(0).soluk, soluk);
  }

  // More tickets than the place holds: the screen stays inside its window,
  // its cards lie beside and under each other without overlapping, and the
  // last one scrolls into view; alone in a window and full screen alike.
  void kartlarKaydirilir_data() {
    QTest::addColumn<bool>("tamEkran");
    QTest::newRow("pencerede") << false;
    QTest::newRow("tam-ekran") << true;
  }
  void kartlarKaydirilir() {
    QFETCH(bool, tamEkran);
    Json p = panelJ({});
    // 30 orders need far more height than the 800 pixels of the window.
    for (int i = 1; i <= 30; ++i) p["siparisler"].push_back(siparisJ(i));
    paneliAyarla(p);
    QWidget pencere;
    pencere.resize(1280, 800);
    auto *y = new QVBoxLayout(&pencere);
    // Without margins the screen gets the whole window, so its lower edge can be compared with the
    // window's.
    y->setContentsMargins(0, 0, 0, 0);
    MutfakEkrani *e = new MutfakEkrani(QStringLiteral("F1"), std::nullopt, false, &pencere);
    y->addWidget(e);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));
    QTRY_VERIFY(e->panel() == p);
    if (tamEkran) {
      sonBul<QPushButton>(e, QStringLiteral("tamEkran"))->click();
      QTRY_VERIFY([&] {
        for (auto *m : pencere.findChildren<MutfakEkrani *>())
          if (m != e && m->panel() == p) e = m;
        return e->panel() == p && e->findChild<QWidget *>(QStringLiteral("d30"));
      }());
    }
    // The first card overlapping one before it, or none; the scrolling
    // area takes the grid's height from its next layout pass.
    auto ustUste = [&]() -> QString {
      QList<QRect> kartlar;
      for (int i = 1; i <= 30; ++i) {
        QWidget *k = sonBul<QWidget>(e, QStringLiteral("d%1").arg(i));
        if (!k) return QStringLiteral("d%1 yok").arg(i);
        // The positions are mapped to the window, so the cards compare correctly whatever widget
        // they lie in.
        const QRect r(k->mapTo(&pencere, QPoint(0, 0)), k->size());
        for (const QRect &o : kartlar)
          if (r.intersects(o)) return QStringLiteral("d%1").arg(i);
        kartlar << r;
      }
      return {};
    };
    QTRY_COMPARE(ustUste(), QString());
    // The layout could also meet the need by growing the window, so its height must still be the
    // one set at the start.
    QCOMPARE(pencere.height(), 800);
    QVERIFY(e->mapTo(&pencere, QPoint(0, e->height())).y() <= pencere.height());
    auto *alan = sonBul<QScrollArea>(e, QStringLiteral("kartAlani"));
    QVERIFY(alan);
    QWidget *son = sonBul<QWidget>(e, QStringLiteral("d30"));
    alan->ensureWidgetVisible(son);
    QApplication::processEvents();
    const QRect gorunen(alan->viewport()->mapTo(&pencere, QPoint(0, 0)), alan->viewport()->size());
    // The last card has to lie completely inside the visible part, not just touch it.
    QVERIFY(gorunen.contains(QRect(son->mapTo(&pencere, QPoint(0, 0)), son->size())));
  }

  // Sounds: at most one per panel, "mutfakYeni" before "mutfakIptal".
  void sesler() {
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    // The first panel holds order 1 and makes it known, so its cancelling below is a change and
    // not a first sight.
    QTRY_VERIFY(e.panel().has_value());
    sesAc(e);
    // The count runs on through the whole program, so the test compares differences.
    const int n0 = Ses::_calinanSayisi();
    // Order 1 is cancelled and order 2 is new in the same panel: two reasons, one sound, and the
    // new order wins.
    isle(e, panelJ({siparisJ(1, R"({"durum": "iptal"})"), siparisJ(2)}));
    QCOMPARE(Ses::_calinanSayisi(), n0 + 1);
    QVERIFY2(Ses::_sonAnahtar().contains(Ses::secili(QStringLiteral("mutfakYeni"))),
             qPrintable(Ses::_sonAnahtar()));
    // 2 newly cancelled, 3 already cancelled when it first shows: one
    // "mutfakIptal".
    const Json iptaller = panelJ({siparisJ(1, R"({"durum": "iptal"})"), siparisJ(2, R"({"durum": "iptal"})"),
                                  siparisJ(3, R"({"durum": "iptal"})")});
    isle(e, iptaller);
    QCOMPARE(Ses::_calinanSayisi(), n0 + 2);
    QVERIFY2(Ses::_sonAnahtar().contains(Ses::secili(QStringLiteral("mutfakIptal"))),
             qPrintable(Ses::_sonAnahtar()));
    // The same panel again changes nothing and stays silent.
    isle(e, iptaller);
    QCOMPARE(Ses::_calinanSayisi(), n0 + 2);
    // A changed order plays "mutfakYeni".
    isle(e, panelJ({siparisJ(1, R"({"durum": "iptal"})"), siparisJ(2, R"({"durum": "iptal"})"),
                    siparisJ(3, R"({"durum": "iptal"})"), siparisJ(4)}));
    QCOMPARE(Ses::_calinanSayisi(), n0 + 3);
  }

  // The page on a restricted kitchen device with a fixed station, as a cook
  // uses it: sound on, a new order by the feed, start, ready line by line,
  // and a missing line reported.
  void kisitliCihaz() {
    // The right ks_stok is 1 and not true, so its button must be missing, while ks_siparisler with
    // a real true gets one.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_yetkim",
        "cevap": {"ana": false, "ozellikler": {"istasyon": "Izgara", "ks_siparisler": true, "ks_stok": 1, "buyukYazi": true}}})"));
    paneliAyarla(panelJ({siparisJ(1)}));
    QWidget pencere;
    pencere.resize(1280, 900);
    auto *sayfa = new MutfakSayfasi(Isletme(QStringLiteral("F1")), &pencere);
    pencere.show();
    // The page makes its screen only after the rights were read, so ekran() is null at first.
    QTRY_VERIFY(sayfa->ekran() && sayfa->ekran()->panel().has_value());
    MutfakEkrani &e = *sayfa->ekran();
    // A station fixed by the rights is shown as a label, and the drop-down for choosing one is
    // absent.
    QVERIFY(sonBul<QLabel>(&e, QStringLiteral("sabitIstasyon")));
    QVERIFY(!sonBul<QComboBox>(&e, QStringLiteral("istasyon")));
    QVERIFY(sonBul<QPushButton>(&e, QStringLiteral("ks_siparisler")));
    QVERIFY(!sonBul<QPushButton>(&e, QStringLiteral("ks_stok")));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("mutfak_paneli")).back()["govde"],
              j(R"({"f": "F1", "ist": "Izgara"})"));
    // Sound on plays at once.
    const int n0 = Ses::_calinanSayisi();
    sonBul<QPushButton>(&e, QStringLiteral("ses"))->click();
    QCOMPARE(Ses::_calinanSayisi(), n0 + 1);
    QCOMPARE(sonBul<QPushButton>(&e, QStringLiteral("ses"))->text(), QStringLiteral("🔔 Ses açık"));
    // A new order through the change feed.
    int sonuclar = 0;
    // The connection belongs to the screen and ends with it, so it needs no disconnect.
    connect(&fis::FisOlaylari::ortak(), &fis::FisOlaylari::fisSonucuDegisti, &e, [&] { ++sonuclar; });
    // The change feed must be joined first; a change added earlier might not be delivered.
    QVERIFY(ortam_.kanallarKatildi());
    const Json yeniPanel =
        panelJ({siparisJ(1), siparisJ(2, R"({"kalemler": [{"i": 0, "ad": "Adana", "adet": 2},
        {"i": 1, "ad": "Ayran", "adet": 1, "bitti": true}, {"i": 2, "ad": "Salata", "adet": 1}]})")});
    paneliAyarla(yeniPanel);
    // The reply to an action becomes the screen's panel. With the default answers of senaryo()
    // order 2 would vanish after the first press.
    for (const char *ad : {"mutfak_paneli_basla", "mutfak_paneli_kalem", "mutfak_uyari_ekle"})
      ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", yeniPanel}});
    degisiklik();
    QTRY_VERIFY(sonBul<QFrame>(&e, QStringLiteral("d2")));
    QCOMPARE(sonBul<QFrame>(&e, QStringLiteral("d2"))->property("isaret").toString(), QStringLiteral("yeni"));
    QTRY_COMPARE(Ses::_calinanSayisi(), n0 + 2);
    // Without CUPS there is no printer to wait for, so the ticket is checked only when there is
    // one.
    if (cupsVar_) QTRY_COMPARE(sonuclar, 1);  // its kitchen ticket
    // The full card: "▶ Başla" with the station.
    kartAc(e, e.panel()->at("siparisler")[1]);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = acikDiyalog(QStringLiteral("mutfakKartPenceresi"))) != nullptr);
    sonBul<QPushButton>(d, QStringLiteral("basla"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli_basla")).size(), std::size_t(1));
    JSON_ESIT(ortam_.cagrilar(QStringLiteral("mutfak_paneli_basla"))[0]["govde"],
              j(R"({"f": "F1", "ist": "Izgara", "siparis": 2, "basla": true})"));
    // "Hazır" with a station: the open lines one by one, never the order.
    QPushButton *hazir = nullptr;
    QTRY_VERIFY((hazir = sonBul<QPushButton>(d, QStringLiteral("hazir"))) != nullptr);
    hazir->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli_kalem")).size(), std::size_t(2));
    const Json kalem = ortam_.cagrilar(QStringLiteral("mutfak_paneli_kalem"));
    QCOMPARE(kalem[0]["govde"]["i"], Json(0));
    QCOMPARE(kalem[1]["govde"]["i"], Json(2));
    QCOMPARE(kalem[1]["govde"]["bitti"], Json(true));
    QVERIFY(ortam_.cagrilar(QStringLiteral("mutfak_paneli_hazir")).empty());
    // "✕" on a line: the missing-items dialog sends its three lists.
    QPushButton *x = nullptr;
    QTRY_VERIFY((x = sonBul<QPushButton>(d, QStringLiteral("eksik0"))) != nullptr);
    x->click();
    QDialog *ed = nullptr;
    QTRY_VERIFY((ed = acikDiyalog(QStringLiteral("EksikPenceresi"))) != nullptr);
    QPushButton *t = nullptr;
    QTRY_VERIFY((t = sonBul<QPushButton>(ed, QStringLiteral("kalem0"))) != nullptr);
    t->click();
    QTRY_VERIFY((t = sonBul<QPushButton>(ed, QStringLiteral("neden1"))) != nullptr);
    t->click();
    QTRY_VERIFY(sonBul<QPushButton>(ed, QStringLiteral("kasayaBildir"))->isEnabled());
    // The dialog may delete itself when it closes, so the last check looks through a QPointer and
    // accepts either a deleted or a hidden one.
    QPointer<QDialog> edp(ed);
    sonBul<QPushButton>(ed, QStringLiteral("kasayaBildir"))->click();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("mutfak_uyari_ekle")).size(), std::size_t(1));
    // The first reason comes from the chosen line and the second from the general key neden1; no
    // ingredient was chosen, so the last list is empty.
    JSON_ESIT(
        ortam_.cagrilar(QStringLiteral("mutfak_uyari_ekle"))[0]["govde"],
        j(R"({"f": "F1", "ist": "Izgara", "siparis": 2, "kalemler": [0], "nedenler": ["Adana yok", "Elektrik/Gaz yok"], "icerik": []})"));
    QTRY_VERIFY(!edp || !edp->isVisible());
  }

  // The clock ticks only while the screen is shown: behind another page of
  // the stack, or with its window closed, it stops; shown again it shows the
  // time at once, before its next tick.
  void saatGizliyken_data() {
    QTest::addColumn<bool>("pencereKapanir");
    QTest::newRow("başka sayfa") << false;
    QTest::newRow("pencere kapandı") << true;
  }
  void saatGizliyken() {
    QFETCH(bool, pencereKapanir);
    paneliAyarla(panelJ({siparisJ(1)}));
    QStackedWidget yigin;
    auto *e = new MutfakEkrani(QStringLiteral("F1"), std::nullopt, false);
    yigin.addWidget(e);
    auto *baska = new QWidget;
    yigin.addWidget(baska);
    QVERIFY(!saatZamani(*e)->isActive());  // not shown yet
    yigin.show();
    // Checked right after show(), without waiting: showing the stack starts the clock by itself.
    QVERIFY(saatZamani(*e)->isActive());
    QTRY_VERIFY(e->panel().has_value());
    QTRY_VERIFY(sonBul<QLabel>(e, QStringLiteral("saat")));
    QCOMPARE(sonBul<QLabel>(e, QStringLiteral("saat"))->text(), tema::saatMetni(kSaat));

    if (pencereKapanir)
      yigin.hide();
    else
      yigin.setCurrentWidget(baska);
    QVERIFY(!e->isVisible());
    QVERIFY(!saatZamani(*e)->isActive());

    // Seven minutes pass while the screen is hidden, enough for the shown time to differ.
    saat_ = kSaat + 7 * 60000;
    if (pencereKapanir)
      yigin.show();
    else
      yigin.setCurrentWidget(e);
    // Compared without waiting, so the text must have been renewed by the showing itself and not
    // by a tick of the timer.
    QCOMPARE(sonBul<QLabel>(e, QStringLiteral("saat"))->text(), tema::saatMetni(saat_));
    QVERIFY(saatZamani(*e)->isActive());
  }

  // A failed read keeps the panel and shows its message in the strip (in
  // place of "Yükleniyor…" before the first panel); the next reply clears it.
  void okumaHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "mutfak_paneli", "hata": {"message": "MUTFAK: Panel okunamadı"}})"));
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    OkumaDurumu *l = nullptr;
    QTRY_VERIFY((l = sonBul<OkumaDurumu>(&e, QStringLiteral("okumaDurumu"))) != nullptr &&
                l->durum() == OkumaDurumu::Durum::Hata);
    // The code in front of the colon is cut, as in the other error texts of the backend; the
    // message without a code further down is shown whole.
    QCOMPARE(l->metin(), QStringLiteral("Panel okunamadı"));
    // Takes the failing answer back, so the next read brings the panel of senaryo().
    ortam_.sifirla();
    oku(e);
    QTRY_VERIFY(e.panel().has_value());
    QVERIFY(e.hata().isEmpty());
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "mutfak_paneli", "hata": {"message": "Bağlantı yok"}})"));
    oku(e);
    QTRY_VERIFY(sonBul<QLabel>(&e, QStringLiteral("hataSeridi")));
    QCOMPARE(sonBul<QLabel>(&e, QStringLiteral("hataSeridi"))->text(), QStringLiteral("Bağlantı yok"));
    // The card of the last good panel stays under the error strip.
    QVERIFY(sonBul<QFrame>(&e, QStringLiteral("d1")));
  }

  // A panel that cannot be read (no map, or no list of orders) says so and
  // keeps the last one: the cards stay, and the order is not new when the
  // next panel brings it again.
  void bozukPanel_data() {
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<bool>("panelVar");  // a panel was read before
    QTest::newRow("ilk okumada liste") << "[1, 2]" << false;
    QTest::newRow("metin") << R"("bozuk")" << true;
    QTest::newRow("siparisler liste degil") << R"({"firmaAdi": "Demo", "siparisler": {"id": 1}})" << true;
    QTest::newRow("siparisler yok") << R"({"firmaAdi": "Demo"})" << true;
  }
  void bozukPanel() {
    QFETCH(QString, cevap);
    QFETCH(bool, panelVar);
    const QString metin = QStringLiteral("Mutfak paneli okunamadı.");
    const Json bozuk =
        Json{{"tur", "rpc"}, {"ad", "mutfak_paneli"}, {"cevap", j(cevap.toUtf8().constData())}};
    // For the first row the broken answer must be in place before the screen is made, because its
    // opening read is the one tested.
    if (!panelVar) ortam_.arka().cevapAyarla(bozuk);
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    if (!panelVar) {
      OkumaDurumu *l = nullptr;
      QTRY_VERIFY((l = sonBul<OkumaDurumu>(&e, QStringLiteral("okumaDurumu"))) != nullptr &&
                  l->durum() == OkumaDurumu::Durum::Hata);
      QCOMPARE(l->metin(), metin);
      return;
    }
    // This equals the panel that senaryo() answers with, so no answer has to be set for the first
    // read.
    const Json ilk = panelJ({siparisJ(1)});
    QTRY_VERIFY(e.panel() == ilk);
    ortam_.arka().cevapAyarla(bozuk);
    oku(e);
    QTRY_VERIFY(sonBul<QLabel>(&e, QStringLiteral("hataSeridi")));
    QCOMPARE(sonBul<QLabel>(&e, QStringLiteral("hataSeridi"))->text(), metin);
    QVERIFY(sonBul<QFrame>(&e, QStringLiteral("d1")));
    QVERIFY(e.panel() == ilk);
    paneliAyarla(ilk);
    oku(e);
    QTRY_VERIFY(!sonBul<QLabel>(&e, QStringLiteral("hataSeridi")));
    // No mark on order 1 shows that the broken panel did not reach the tracking; an empty panel in
    // its place would have made the order new.
    QCOMPARE(isaret(e, 1), std::nullopt);
  }

  // The ready rule: with a station the open lines one by one (none when all
  // are done), without one the order; taking it back always the order.
  void hazirKurali_data() {
    QTest::addColumn<QString>("ozellikler");
    QTest::addColumn<QString>("kalemler");
    QTest::addColumn<bool>("deger");
    QTest::addColumn<int>("kalemCagrisi");
    QTest::addColumn<QString>("hazirCagrisi");  // body of "mutfak_paneli_hazir", or empty
    const QString iki = R"([{"i": 0, "ad": "a", "bitti": true}, {"i": 4, "ad": "b"}])";
    QTest::newRow("istasyonla") << R"({"istasyon": "Izgara"})" << iki << true << 1 << "";
    QTest::newRow("istasyonla hepsi bitti") << R"({"istasyon": "Izgara"})"
                                            << R"([{"i": 0, "bitti": true}])" << true << 0 << "";
    // Taking back goes to the whole order with one call, even though a station is set.
    QTest::newRow("istasyonla geri al") << R"({"istasyon": "Izgara"})" << iki << false << 0
                                        << R"({"f": "F1", "ist": "Izgara", "siparis": 7, "hazir": false})";
    QTest::newRow("istasyonsuz") << "{}" << iki << true << 0
                                 << R"({"f": "F1", "ist": null, "siparis": 7, "hazir": true})";
  }
  void hazirKurali() {
    QFETCH(QString, ozellikler);
    QFETCH(QString, kalemler);
    QFETCH(bool, deger);
    QFETCH(int, kalemCagrisi);
    QFETCH(QString, hazirCagrisi);
    MutfakEkrani e(QStringLiteral("F1"), j(ozellikler.toUtf8().constData()), false);
    QTRY_VERIFY(e.panel().has_value());
    Json s = siparisJ(7);
    s["kalemler"] = j(kalemler.toUtf8().constData());
    const int y0 = yanitlar(e);
    hazir(e, s, deger);
    // A row expects either line calls or one order call, so the larger number is the count of
    // replies to wait for: 1 and 0 give 1.
    QTRY_COMPARE(yanitlar(e), y0 + std::max(kalemCagrisi, hazirCagrisi.isEmpty() ? 0 : 1));
    const Json kalem = ortam_.cagrilar(QStringLiteral("mutfak_paneli_kalem"));
    QCOMPARE(int(kalem.size()), kalemCagrisi);
    if (kalemCagrisi)
      JSON_ESIT(kalem[0]["govde"], j(R"({"f": "F1", "ist": "Izgara", "siparis": 7, "i": 4, "bitti": true})"));
    const Json h = ortam_.cagrilar(QStringLiteral("mutfak_paneli_hazir"));
    QCOMPARE(h.size(), hazirCagrisi.isEmpty() ? std::size_t(0) : std::size_t(1));
    if (!hazirCagrisi.isEmpty()) JSON_ESIT(h[0]["govde"], j(hazirCagrisi.toUtf8().constData()));
  }

  // A remembered station the panel no longer lists: the drop-down shows all
  // stations while the reads still send it, until another one is picked.
  void hatirlananIstasyon() {
    // Written before the screen is made; the panel lists only "Izgara" and "Soğuk", so this
    // station has no entry in the drop-down.
    Tercihler::ortak().yaz(QStringLiteral("mutfakIstasyon"), "Tatlı");
    MutfakEkrani e(QStringLiteral("F1"), std::nullopt, false);
    QTRY_VERIFY(e.panel().has_value());
    auto *k = sonBul<QComboBox>(&e, QStringLiteral("istasyon"));
    QVERIFY(k);
    QCOMPARE(k->currentText(), QStringLiteral("Bütün istasyonlar"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli"))[0]["govde"]["ist"], Json("Tatlı"));
    // Entry 0 stands for all stations, so 2 is the second one of the panel. Emitting the signal
    // does not move the selection itself; the text checked below must come from the screen's own
    // drawing.
    k->activated(2);  // Soğuk
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli")).size(), std::size_t(2));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli"))[1]["govde"]["ist"], Json("Soğuk"));
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("mutfakIstasyon")), QStringLiteral("Soğuk"));
    QTRY_COMPARE(sonBul<QComboBox>(&e, QStringLiteral("istasyon"))->currentText(), QStringLiteral("Soğuk"));
    sonBul<QComboBox>(&e, QStringLiteral("istasyon"))->activated(0);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli")).size(), std::size_t(3));
    // Choosing all stations sends null and not an empty text.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("mutfak_paneli"))[2]["govde"]["ist"], Json());
  }

  // A read of the rights that fails with no rights known never gives the
  // main device's features: every kitchen feature is off.
  void yetkiOkunamadi() {
    // Forgets the rights read before, so that the failing answer set next leaves the page with
    // none.
    cihaz_yetkisi::cihazYetkisi().temizle();
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_yetkim", "hata": {"message": "yok"}})"));
    QWidget pencere;
    auto *sayfa = new MutfakSayfasi(Isletme(QStringLiteral("F1")), &pencere);
    pencere.show();
    QTRY_VERIFY(sayfa->ekran() && sayfa->ekran()->panel().has_value());
    QVERIFY(!sonBul<QPushButton>(sayfa->ekran(), QStringLiteral("ses")));
    QVERIFY(!sonBul<QPushButton>(sayfa->ekran(), QStringLiteral("tamEkran")));
    // The fallback true would be returned if the key were missing, so this shows that hazir is set
    // to false and not just absent.
    QVERIFY(!MutfakSayfasi::ozellikler(j("null"))->value("hazir", true));
    // A main device gets no map at all, even if its rights carry one, so the defaults of the
    // features apply.
    QVERIFY(!MutfakSayfasi::ozellikler(j(R"({"ana": true, "ozellikler": {"ses": false}})")));
    // A device that is not the main one and has no feature map gets an empty map, which is
    // different from none.
    JSON_ESIT(*MutfakSayfasi::ozellikler(j(R"({"ana": false})")), Json::object());
  }

  // Full screen opens a kitchen screen of its own with 5 columns.
  void tamEkran() {
    QWidget pencere;
    pencere.resize(1280, 800);
    auto *e = new MutfakEkrani(QStringLiteral("F1"), std::nullopt, false, &pencere);
    pencere.show();
    QTRY_VERIFY(e->panel().has_value());
    QCOMPARE(sutun(*e), 3);
    sonBul<QPushButton>(e, QStringLiteral("tamEkran"))->click();
    MutfakEkrani *tam = nullptr;
    // The full screen is a second MutfakEkrani under the same window with a read of its own, so
    // the test waits for its panel before looking at it.
    QTRY_VERIFY([&] {
      for (auto *m : pencere.findChildren<MutfakEkrani *>())
        if (m != e) tam = m;
      return tam && tam->panel().has_value();
    }());
    QCOMPARE(sutun(*tam), 5);
    QCOMPARE(sonBul<QPushButton>(tam, QStringLiteral("tamEkran"))->text(), QStringLiteral("⤡"));
    QVERIFY(sonBul<QWidget>(&pencere, QStringLiteral("yanListe")) == nullptr);  // nothing to prepare listed
    QPointer<MutfakEkrani> tp(tam);
    sonBul<QPushButton>(tam, QStringLiteral("tamEkran"))->click();
    // Leaving full screen deletes the second screen, while the first one still has its panel.
    QTRY_VERIFY(!tp);
    QVERIFY(e->panel().has_value());
  }
};

QTEST_MAIN(TstMutfak)
#include "tst_mutfak.moc"
