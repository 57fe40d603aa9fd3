// The web shop page against the stand-in, as a business uses it: switching
// the section on (with its sales channel), the setup steps and their
// actions, ordering closed and opened again, the storefront panel's fields
// and publication, the draft editor with real pictures in storage, and the
// order limits and the marketplace radius.
#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "diyalog.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/satis/satis_ortak.h"
#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "site/satis_kendi_site.h"
#include "site/satis_site_duzen.h"
#include "site/satis_site_kartlari.h"
#include "site/site_sayfasi.h"
#include "tikla.h"
#include "zemvar/agac.h"

using destek::j;

namespace {

// The answers the local backend starts from; a test replaces single ones with cevapAyarla before
// it builds its widget. "bolum_ayarla" carries a "sonra" that swaps the answer of "bolumlerim", so
// the section reads as on once it was switched on. "firma_sitesi_kapat" answers true to a body
// with "kapali" true and the text "hayir" otherwise, which acKapat needs to show that a
// non-boolean does not read as closed.
Json siteSenaryosu() {
  // Several tests lean on details here: "taslak" and "yayinda" of "firma_sitem" hold the same
  // content, so nothing counts as unpublished; both name F1/site-logo-1.jpg, so replacing the logo
  // must spare that file; "toplu_durumum" has no "teslimKm", so the radius falls back to 5.
  // Changing one of these changes what those tests prove.
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "bolumlerim": {"cevap": [
        {"bolum": "whatsapp", "ad": "WhatsApp", "acik": true},
        {"bolum": "site", "ad": "Web sitesi", "aciklama": "Kendi siteniz", "acik": false, "kanalAcik": false,
         "kanal": "site"}]},
      "kanallarim": {"cevap": {"kanallar": {"api": false, "site": false, "masa": true}}},
      "kanal_secimi_kaydet": {"bos": true},
      "bolum_ayarla": {"bos": true, "sonra": {"cevaplar": [{"tur": "rpc", "ad": "bolumlerim", "cevap": [
        {"bolum": "site", "ad": "Web sitesi", "acik": true, "kanalAcik": true, "kanal": "site"}]}]}},
      "firma_sitesi_kurulum": {"cevap": {"tamam": false, "adimlar": [
        {"adim": "taslak", "durum": "tamam", "baslik": "Taslak", "metin": "Hazır"},
        {"adim": "yayin", "durum": "uyari", "baslik": "Yayın", "git": "#site"},
        {"adim": "urunler", "durum": "eksik", "baslik": "Ürünler", "eylem": "urun_kanali", "git": "/panel/urunler"},
        {"adim": "saatler", "durum": "eksik", "baslik": "Saatler", "git": "/panel/ayarlar#saatler"}]}},
      "firma_sitesi_otomatik": {"bos": true},
      "firma_sitesi_yayinla": {"bos": true},
      "site_urunlerini_ac": {"bos": true},
      "firma_sitesi_durumu": {"cevap": {"yayinda": true, "kapali": false}},
      "firma_sitesi_kapat": [{"arguman": {"kapali": true}, "cevap": true}, {"cevap": "hayir"}],
      "firma_sitem": {"cevap": {"adres": "lezzet", "iletisim": {"telefon": "0212 555 12 34", "whatsapp": "905321112233"},
        "telefonGizli": false, "yayinZamani": 1767225600000,
        "taslak": {"baslik": "Lezzet", "slogan": "Sıcak", "kampanya": "", "hakkimizda": "Biz",
                   "tema": {"hazir": "klasik", "duzen": "kutu", "boyut": "kucuk", "anaRenk": "#be185d",
                            "logo": "F1/site-logo-1.jpg"}},
        "yayinda": {"baslik": "Lezzet", "slogan": "Sıcak", "kampanya": "", "hakkimizda": "Biz",
                    "tema": {"hazir": "klasik", "duzen": "kutu", "boyut": "kucuk", "anaRenk": "#be185d",
                             "logo": "F1/site-logo-1.jpg"}}}},
      "firma_sitesi_ayarla": {"bos": true},
      "site_telefon_gizle": {"bos": true},
      "firma_sitesi_hazir_kur": {"bos": true},
      "firma_sitesi_taslak_duzenle": {"bos": true},
      "toplu_durumum": {"cevap": {"toplu": true, "buAy": 3}},
      "toplu_ayarla": {"cevap": {"toplu": true}},
      "site_siparis_siniri": {"cevap": {"saatlik": 20, "telefon": 3, "sonSaat": 2}},
      "site_siparis_siniri_kaydet": {"cevap": {"saatlik": 30, "telefon": 0, "sonSaat": 2}}
    }})");
}

// A one-colour picture g wide and y high, encoded in memory. The buffer writes straight into b and
// has to be open for writing before save() can use it.
QByteArray jpeg(int g, int y) {
  QImage r(g, y, QImage::Format_RGB32);
  r.fill(Qt::darkCyan);
  QByteArray b;
  QBuffer t(&b);
  t.open(QIODevice::WriteOnly);
  r.save(&t, "JPEG", 80);
  return b;
}

// Looks once, without waiting, and gives null when nothing fits. The matches are walked from the
// last to the first, so where an older widget of the same name is still waiting for its deletion,
// the later sibling is the one found. isHidden() looks at the widget's own flag, so one inside a
// hidden parent can still be returned.
template <class T>
T *ara(QWidget *w, const QString &ad) {
  const auto hepsi = w->findChildren<T *>(ad);
  for (auto it = hepsi.crbegin(); it != hepsi.crend(); ++it)
    if (!(*it)->isHidden() && (*it)->parent()) return *it;
  return nullptr;
}

// The same, once the widget is there (a widget built from an answer shows a
// moment later).
template <class T>
T *bul(QWidget *w, const QString &ad) {
  // qWaitFor keeps the event loop turning, for up to 30 seconds, until ara finds the widget. If it
  // is there already the answer comes without a turn of the loop. To check that a widget is absent
  // use ara, since this would wait out the whole time first.
  T *s = nullptr;
  if (!QTest::qWaitFor([&] { return (s = ara<T>(w, ad)) != nullptr; }, 30000)) {
    // Many callers use the pointer at once, so the name has to be in the log before null goes back
    // to them.
    qWarning("bul: %s yok", qPrintable(ad));
    return nullptr;
  }
  return s;
}

// The procedures called, in order, with their bodies.
QList<QPair<QString, Json>> yordamlar(YerelArkaUc &a) {
  // Reads the backend's record of requests, so it holds what came in since the last
  // istekleriTemizle(). The name is what follows the last slash: "/rest/v1/rpc/firma_sitem" gives
  // "firma_sitem". A request without a path or a body yields a null Json there instead of failing.
  QList<QPair<QString, Json>> l;
  for (const Json &i : a.isteklerYolu(QStringLiteral("/rest/v1/rpc/"))) {
    const QString yol = json::metin(i.value("yol", Json()));
    l.append({yol.mid(yol.lastIndexOf(QLatin1Char('/')) + 1), i.value("govde", Json())});
  }
  return l;
}

// Keeps the order and the repeats, so first() is the earliest call since the record was cleared.
QStringList adlar(YerelArkaUc &a) {
  QStringList l;
  for (const auto &p : yordamlar(a)) l << p.first;
  return l;
}

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in "_data" supplies the rows for the
// one named like it. The backend environment is one member shared by all tests, so whatever a test
// changes in it has to be undone between tests by init and cleanup.
class TstSite : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  // What the replaced file picker hands back; an empty optional means that no file was picked. It
  // is static because the picker set in init captures nothing and has no test object to ask.
  static inline std::optional<QString> secilenDosya;

  // The arguments are taken by value because a coroutine keeps its own copies of them while it is
  // suspended; references to the caller's temporaries could dangle by then.
  QCoro::Task<> yukle(QString yol, QByteArray b) {
    co_await Agac::dosyaYukle(QStringLiteral("urun-gorselleri"), yol, b, QStringLiteral("image/jpeg"));
  }
  // Asks the backend's storage itself rather than the widget under test, so a file counts as there
  // when it can really be fetched. The path goes in without the bucket, as in
  // "F1/site-logo-1.jpg".
  bool dosyaVar(const QString &yol) {
    const auto c =
        ortam_.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + yol);
    return c.durum == 200;
  }

 private Q_SLOTS:
  // Runs once, before the first test: the scenario is loaded here and its one user named for the
  // session.
  void initTestCase() { ortam_.kur(siteSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Runs before each test and, in a test with data, before each row. The picker is replaced
  // because a real file dialog would wait for a person.
  void init() {
    ortam_.hazirla();
    satis_ortak::dosyaSeciciAyarla([](QWidget *) -> QCoro::Task<std::optional<QString>> {
      // A copy: GCC 12 moves a named static out through co_return, and
      // the second pick then read an empty path.
      std::optional<QString> secilen = TstSite::secilenDosya;
      co_return secilen;
    });
  }
  // Runs after each test or row, also when a check failed. The order counts: widgets go first,
  // while the environment they may still call is up, and bitir() comes last.
  void cleanup() {
    for (QWidget *w : QApplication::topLevelWidgets()) w->deleteLater();
    // deleteLater() only posts an event; sending the posted deletions here makes the widgets go
    // now instead of during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    satis_ortak::dosyaSeciciAyarla({});
    ortam_.bitir();
  }

  // Switching the section on saves the channel choice with "site" and
  // "urunler" on and the other channels as they were, then the section, then
  // shows the cards under the open/close switch.
  void bolumuAc() {
    // The scenario has both the section and its channel off with a "kanal" key, which is the case
    // where switching on takes the two extra channel calls.
    SiteSayfasi s(QStringLiteral("F1"));
    s.resize(900, 700);
    s.show();
    QTRY_VERIFY(ara<QPushButton>(&s, QStringLiteral("bolumuAc")));
    auto *ac = bul<QPushButton>(&s, QStringLiteral("bolumuAc"));
    QCOMPARE(ac->text(), QStringLiteral("Web sitesi aç"));
    // Clearing after the button has appeared keeps the reads that built the closed card out of the
    // order checked below.
    ortam_.arka().istekleriTemizle();
    tikla(ac);
    QTRY_VERIFY(ara<SiteKurulumu>(&s, QStringLiteral("SiteKurulumu")));
    QVERIFY(bekleYanitlar());
    // The header's first read may still be on its way: the switch-on's own
    // calls, in their order.
    QList<QPair<QString, Json>> y;
    for (const auto &p : yordamlar(ortam_.arka()))
      if (QStringList{"kanallarim", "kanal_secimi_kaydet", "bolum_ayarla", "bolumlerim"}.contains(p.first))
        y.append(p);
    // The checks below index into y, so a shorter list has to stop the test here.
    QVERIFY(y.size() >= 4);
    QStringList sira;
    for (const auto &p : y.mid(0, 4)) sira << p.first;
    QCOMPARE(sira, (QStringList{"kanallarim", "kanal_secimi_kaydet", "bolum_ayarla", "bolumlerim"}));
    // "api" false and "masa" true come back just as "kanallarim" gave them; "site" turns from
    // false to true and "urunler" is added. A body that carried the new values alone would fail
    // here.
    QCOMPARE(
        json::yaz(y[1].second),
        json::yaz(j("{\"f\":\"F1\",\"seviye\":\"ozel\",\"ozel\":{\"api\":false,\"site\":true,\"masa\":true,"
                    "\"urunler\":true},\"kaynak\":\"form\"}")));
    QCOMPARE(json::yaz(y[2].second), json::yaz(j("{\"f\":\"F1\",\"bolum\":\"site\",\"acik\":true}")));
    QCOMPARE(bul<QLabel>(&s, QStringLiteral("bolumBasligi"))->text(), QStringLiteral("Web sitesi"));
    QVERIFY(bul<SiteAcKapat>(&s, QStringLiteral("SiteAcKapat")));
  }

  // The closed card in its other cases: a kind it does not suit, no record
  // at all, a channel that is off without a key, and a failed read, which
  // shows its failure rather than "closed".
  void kapaliKart_data() {
    // "bolumler" is the answer to "bolumlerim", "hata" replaces that answer with a status 500, and
    // "metin" is a sentence the card has to show. An empty "metin" leaves the text unchecked.
    QTest::addColumn<Json>("bolumler");
    QTest::addColumn<bool>("hata");
    QTest::addColumn<QString>("metin");
    QTest::newRow("uygun değil")
        << j("[{\"bolum\":\"site\",\"ad\":\"Web sitesi\",\"acik\":false,\"uygun\":false}]") << false
        << "İşletme türünüze uygun değil.";
    // The list has a record for "masa" but none for "site", so the page has nothing to switch on
    // and points to the assistant.
    QTest::newRow("kayıt yok") << j("[{\"bolum\":\"masa\",\"ad\":\"Masalar\",\"acik\":true}]") << false
                               << "Bu bölüm kapalı. Açmak için asistana \"bu bölümü ekle\" deyin.";
    // "kanalAcik" is false but there is no "kanal" to say which channel is meant. Switching on
    // must then skip the channel calls and go straight to "bolum_ayarla".
    QTest::newRow("kanal anahtarsız")
        << j("[{\"bolum\":\"site\",\"ad\":\"Web sitesi\",\"acik\":false,\"kanalAcik\":false}]") << false
        << "";
    QTest::newRow("okunamadı") << Json() << true << "bağlantı yok";
  }
  void kapaliKart() {
    QFETCH(Json, bolumler);
    QFETCH(bool, hata);
    QFETCH(QString, metin);
    if (hata)
      ortam_.arka().cevapAyarla(Json{
          {"tur", "rpc"}, {"ad", "bolumlerim"}, {"durum", 500}, {"hata", {{"message", "bağlantı yok"}}}});
    else
      ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "bolumlerim"}, {"cevap", bolumler}});
    SiteSayfasi s(QStringLiteral("F1"));
    s.show();
    // The texts are judged after the first read has ended, be it with an answer or with a failure;
    // earlier the page has nothing settled to show.
    QTRY_VERIFY(s.kapi() && s.kapi()->yuklendi());
    auto *kart = bul<QWidget>(&s, QStringLiteral("kapaliKart"));
    QVERIFY(kart);
    QStringList metinler;
    for (auto *l : kart->findChildren<QLabel *>())
      if (!l->isHidden()) metinler << l->text();
    if (!metin.isEmpty()) QVERIFY2(metinler.contains(metin), qPrintable(metinler.join('|')));
    QVERIFY(bul<SiteAcKapat>(&s, QStringLiteral("SiteAcKapat")));
    if (hata) {
      // A failed read says nothing about the section, so the sentence for a closed one must not
      // appear beside the error.
      QVERIFY(!metinler.contains(
          QStringLiteral("Bu bölüm kapalı. Açmak için asistana \"bu bölümü ekle\" deyin.")));
      auto *d = bul<OkumaDurumu>(&s, QStringLiteral("okumaHatasi"));
      QVERIFY(d);
      QCOMPARE(d->durum(), OkumaDurumu::Durum::Hata);
      QVERIFY(!d->yenidenDugmesi()->isHidden());
      // Once the backend answers again, "Yeniden dene" reads the sections.
      ortam_.sifirla();
      // With the scenario's own answers back, "site" is a closed section that can be opened, so a
      // successful retry ends with the switch-on button in place of the error.
      tikla(d->yenidenDugmesi());
      QVERIFY(bul<QPushButton>(&s, QStringLiteral("bolumuAc")));
      QVERIFY(!ara<OkumaDurumu>(&s, QStringLiteral("okumaHatasi")));
      return;
    }
    // ara rather than bul, because the button may rightly be missing, as with no record for the
    // section. The card is already built at this point, so there is nothing to wait for.
    auto *ac = ara<QPushButton>(&s, QStringLiteral("bolumuAc"));
    if (QTest::currentDataTag() == QByteArray("uygun değil")) {
      QVERIFY(!ac->isEnabled());
      return;
    }
    if (!ac) return;
    ortam_.arka().istekleriTemizle();
    tikla(ac);
    QTRY_VERIFY(!s.kapi()->mesgul());
    QVERIFY(bekleYanitlar());
    // Both halves are needed: the channel step was left out, and the section was still switched
    // on.
    QVERIFY(!adlar(ortam_.arka()).contains(QStringLiteral("kanallarim")));
    QVERIFY(adlar(ortam_.arka()).contains(QStringLiteral("bolum_ayarla")));
  }

  // "etiket" is the label with the count of missing steps, "yayin" the text of the publish button,
  // empty when there must be none, and "satir" the number of step rows on view.
  void kurulumMetinleri_data() {
    QTest::addColumn<Json>("kurulum");
    QTest::addColumn<bool>("platformKapali");
    QTest::addColumn<QString>("etiket");
    QTest::addColumn<QString>("yayin");
    QTest::addColumn<int>("satir");
    // "tamam" at the top wins over the steps: one of them is "eksik", yet the label says that
    // nothing is missing. The row of that step still shows.
    QTest::newRow("tamam eksik adıma bakmaz")
        << j("{\"tamam\":true,\"adimlar\":[{\"adim\":\"a\",\"durum\":\"eksik\"}]}") << false << "Eksik yok"
        << "" << 1;
    // Three steps are "eksik", and with the platforms closed the "platformlar" row is hidden. The
    // label still says 3 while 2 rows show, so the count comes from the record and not from the
    // rows.
    QTest::newRow("gizli adım da sayılır")
        << j("{\"adimlar\":[{\"adim\":\"a\",\"durum\":\"eksik\"},{\"adim\":\"platformlar\",\"durum\":"
             "\"eksik\"}, {\"adim\":\"b\",\"durum\":\"eksik\"}]}")
        << true << "3 eksik adım"
        << "" << 2;
    // "uyari" on the publishing step does not count as missing, so the label says 0, but it offers
    // the button with the wording for changes. With "eksik" the same step counts 1 and the button
    // reads "Yayınla"; with "tamam" there is no button.
    QTest::newRow("değişiklikleri yayınla") << j("{\"adimlar\":[{\"adim\":\"taslak\",\"durum\":\"tamam\"},{"
                                                 "\"adim\":\"yayin\",\"durum\":\"uyari\"}]}")
                                            << false << "0 eksik adım"
                                            << "Değişiklikleri yayınla" << 2;
    QTest::newRow("yayınla") << j("{\"adimlar\":[{\"adim\":\"taslak\",\"durum\":\"tamam\"},{\"adim\":"
                                  "\"yayin\",\"durum\":\"eksik\"}]}")
                             << false << "1 eksik adım"
                             << "Yayınla" << 2;
    QTest::newRow("yayında") << j("{\"adimlar\":[{\"adim\":\"taslak\",\"durum\":\"tamam\"},{\"adim\":"
                                  "\"yayin\",\"durum\":\"tamam\"}]}")
                             << false << "0 eksik adım"
                             << "" << 2;
    // Publishing is missing here too, but the draft is not finished, so no publish button may be
    // offered. Both steps count, which gives 2.
    QTest::newRow("taslak bitmedi") << j("{\"adimlar\":[{\"adim\":\"taslak\",\"durum\":\"eksik\"},{\"adim\":"
                                         "\"yayin\",\"durum\":\"eksik\"}]}")
                                    << false << "2 eksik adım"
                                    << "" << 2;
  }
  void kurulumMetinleri() {
    QFETCH(Json, kurulum);
    QFETCH(bool, platformKapali);
    QFETCH(QString, etiket);
    QFETCH(QString, yayin);
    QFETCH(int, satir);
    // Set before the card is built, so that its first read already gets this row's answer.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_sitesi_kurulum"}, {"cevap", kurulum}});
    SiteKurulumu k(QStringLiteral("F1"), nullptr, platformKapali, {});
    k.show();
    QTRY_VERIFY(k.kurulum());
    QCOMPARE(bul<QLabel>(&k, QStringLiteral("kurulumEtiketi"))->text(), etiket);
    auto *y = ara<QPushButton>(&k, QStringLiteral("yayinla"));
    // A missing button becomes a null string, which compares equal to the empty text in the data.
    QCOMPARE(y ? y->text() : QString(), yayin);
    int n = 0;
    for (auto *w : k.findChildren<QWidget *>())
      if (w->objectName().startsWith(QLatin1String("adim:")) && !w->isHidden()) ++n;
    QCOMPARE(n, satir);
  }

  // The three kinds of target: an anchor alone stays as it is, a path with an anchor loses the
  // anchor ("/panel/ayarlar#saatler" becomes "/panel/ayarlar"), and a plain path comes back
  // unchanged.
  void gitYolu_data() {
    QTest::addColumn<QString>("git");
    QTest::addColumn<QString>("yol");
    QTest::newRow("çapa") << "#platformlar"
                          << "#platformlar";
    QTest::newRow("yol ve çapa") << "/panel/ayarlar#saatler"
                                 << "/panel/ayarlar";
    QTest::newRow("yol") << "/panel/urunler"
                         << "/panel/urunler";
  }
  void gitYolu() {
    QFETCH(QString, git);
    QFETCH(QString, yol);
    QCOMPARE(satis_site_kartlari::gitYolu(git), yol);
  }

  // A new user's road on the setup card: "düzelt" of a panel path with an
  // anchor switches the panel; a step with the products action shows its
  // button, not "düzelt"; preparing again asks first; each action makes the
  // switch and the storefront panel read again.
  void kurulumYolu() {
    // Starts from a known page, so that the later change to Sayfa::ayarlar can only come from the
    // click.
    panel::panelSayfasi().ayarla(Sayfa::site);
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "bolumlerim"},
             {"cevap", j("[{\"bolum\":\"site\",\"ad\":\"Web sitesi\",\"acik\":true}]")}});
    SiteSayfasi s(QStringLiteral("F1"));
    s.resize(900, 2000);
    s.show();
    QTRY_VERIFY(ara<QPushButton>(&s, QStringLiteral("hazirla")));
    QTRY_VERIFY(ara<FirmaSitesiPaneli>(&s, QStringLiteral("FirmaSitesiPaneli")));
    // This step has both an "eylem" and a "git" in the scenario; the action takes precedence and
    // "düzelt" must not show as well. The "taslak" step has no "git" at all, so it has nowhere to
    // lead.
    auto *urunler = bul<QWidget>(&s, QStringLiteral("adim:urunler"));
    QVERIFY(bul<QPushButton>(urunler, QStringLiteral("urunleriGoster")));
    QVERIFY(!ara<QPushButton>(urunler, QStringLiteral("duzelt")));
    QVERIFY(!ara<QPushButton>(bul<QWidget>(&s, QStringLiteral("adim:taslak")), QStringLiteral("duzelt")));
    tikla(bul<QPushButton>(bul<QWidget>(&s, QStringLiteral("adim:saatler")), QStringLiteral("duzelt")));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);

    QVERIFY(bekleYanitlar());
    ortam_.arka().istekleriTemizle();
    // The answer to the question is arranged before the click that opens it; yapildi() turns true
    // once the dialog came up and was answered.
    const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(bul<QPushButton>(&s, QStringLiteral("hazirla")));
    QTRY_VERIFY(soru->yapildi());
    auto *kurulum = ara<SiteKurulumu>(&s, QStringLiteral("SiteKurulumu"));
    // The message alone is not enough: the card must also have left its busy state, and the reads
    // it set off must be over, before the calls are listed.
    QTRY_VERIFY(!kurulum->mesaj().isEmpty() && !kurulum->mesgul());
    QVERIFY(bekleYanitlar());
    const QStringList sira = adlar(ortam_.arka());
    QCOMPARE(sira.first(), QStringLiteral("firma_sitesi_otomatik"));
    // The set-up card reads its steps, the switch its state and the storefront panel its record. A
    // name missing from the list means that part still shows what was true before the action.
    for (const char *y : {"firma_sitesi_kurulum", "firma_sitesi_durumu", "firma_sitem"})
      QVERIFY2(sira.contains(QString::fromLatin1(y)), y);
    QCOMPARE(kurulum->mesaj(),
             QStringLiteral("Taslak hazırlandı; beğenirseniz Yayınla'ya basın, sonra \"Siteyi aç\" "
                            "ile tarayıcıda bakın."));

    // Publishing the changes.
    ortam_.arka().istekleriTemizle();
    tikla(bul<QPushButton>(kurulum, QStringLiteral("yayinla")));
    QTRY_COMPARE(kurulum->mesaj(), QStringLiteral("Siteniz yayında."));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_yayinla"))[0]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"yayinla\":true}")));
  }

  // The own e-shop card stands under its anchor: "#kendi-site" scrolls to
  // it, and a change of its record raises the page's counter.
  void kendiSiteCapasi() {
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"},
             {"ad", "bolumlerim"},
             {"cevap", j("[{\"bolum\":\"site\",\"ad\":\"Web sitesi\",\"acik\":true}]")}});
    // With null for both the record and the question the card has nothing saved to show and puts
    // its question, the view "soru", which holds the "sitemYok" button pressed below.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_sitem"}, {"cevap", nullptr}});
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_site_sorusu"}, {"cevap", nullptr}});
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kendi_site_yok"}, {"bos", true}});
    SiteSayfasi s(QStringLiteral("F1"));
    s.resize(900, 500);
    s.show();
    auto *kart = bul<KendiSiteKarti>(&s, QStringLiteral("KendiSiteKarti"));
    QVERIFY(kart);
    QTRY_COMPARE(kart->gorunum(), QStringLiteral("soru"));
    QVERIFY(bekleYanitlar());
    QScrollBar *cubuk = s.kapi()->kaydirma()->verticalScrollBar();
    // The low window makes the page longer than what is on view. Without a range to scroll, the
    // jump to the anchor would prove nothing.
    QTRY_VERIFY(cubuk->maximum() > 0);
    cubuk->setValue(cubuk->maximum());
    s.git(QStringLiteral("#kendi-site"));
    // The card's top is measured inside the scrolled content, not on the screen, so it does not
    // change with the scrolling. It is then limited to what the bar can reach: a top of 900 with a
    // maximum of 700 expects 700, and a value from 660 on passes.
    const int y = kart->mapTo(s.kapi()->kaydirma()->widget(), QPoint(0, 0)).y();
    QTRY_VERIFY(qAbs(cubuk->value() - qBound(0, y, cubuk->maximum())) <= 40);
    const int once = s.sayac().deger();
    tikla(bul<QPushButton>(kart, QStringLiteral("sitemYok")));
    // Exactly one step up: a counter raised twice for one change would fail.
    QTRY_COMPARE(s.sayac().deger(), once + 1);
  }

  // Closing ordering sends the opposite of the state shown; the state shown
  // then follows the answer exactly: only true reads as closed.
  void acKapat() {
    // The first click sends "kapali" true and is answered with true, so the title says closed. The
    // second sends false and is answered with the text "hayir"; as that is not true, the title
    // says open.
    SiteAcKapat a(QStringLiteral("F1"), nullptr);
    a.show();
    QTRY_VERIFY(ara<QPushButton>(&a, QStringLiteral("acKapat")));
    QCOMPARE(bul<QLabel>(&a, QStringLiteral("acKapatBasligi"))->text(), QStringLiteral("Siteniz açık"));
    tikla(bul<QPushButton>(&a, QStringLiteral("acKapat")));
    QTRY_COMPARE(bul<QLabel>(&a, QStringLiteral("acKapatBasligi"))->text(), QStringLiteral("Siteniz kapalı"));
    QCOMPARE(bul<QPushButton>(&a, QStringLiteral("acKapat"))->text(), QStringLiteral("Siteyi aç"));
    tikla(bul<QPushButton>(&a, QStringLiteral("acKapat")));
    QTRY_COMPARE(bul<QLabel>(&a, QStringLiteral("acKapatBasligi"))->text(), QStringLiteral("Siteniz açık"));
    const Json c = ortam_.cagrilar(QStringLiteral("firma_sitesi_kapat"));
    QCOMPARE(c.size(), 2u);
    QCOMPARE(json::yaz(c[0]["govde"]), json::yaz(j("{\"f\":\"F1\",\"kapali\":true}")));
    QCOMPARE(json::yaz(c[1]["govde"]), json::yaz(j("{\"f\":\"F1\",\"kapali\":false}")));
    // A site that is not published has no ordering to open or close, so the button is left out
    // even though the record says closed.
    ortam_.arka().cevapAyarla(Json{
        {"tur", "rpc"}, {"ad", "firma_sitesi_durumu"}, {"cevap", {{"yayinda", false}, {"kapali", true}}}});
    SiteAcKapat b(QStringLiteral("F1"), nullptr);
    b.show();
    // Absence means something only once the state has been read, hence the wait before the check.
    QVERIFY(bekleYanitlar());
    QVERIFY(!ara<QPushButton>(&b, QStringLiteral("acKapat")));
  }

  // "yok" is whether the record has no usable draft, "degisik" whether the draft differs from the
  // published copy. The two are independent, as the last two rows show.
  void taslakDurumu_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<bool>("yok");
    QTest::addColumn<bool>("degisik");
    QTest::newRow("aynı metin") << j("{\"taslak\":{\"a\":1,\"b\":\"x\"},\"yayinda\":{\"a\":1,\"b\":\"x\"}}")
                                << false << false;
    // The comparison goes by the written form: the same two pairs in another order count as a
    // change, and so does 5 against 5.0, although the numbers are equal.
    QTest::newRow("anahtar sırası")
        << j("{\"taslak\":{\"b\":\"x\",\"a\":1},\"yayinda\":{\"a\":1,\"b\":\"x\"}}") << false << true;
    QTest::newRow("5 ve 5.0") << j("{\"taslak\":{\"a\":5},\"yayinda\":{\"a\":5.0}}") << false << true;
    // An empty draft object is no draft, yet it differs from a published copy that is not there.
    // With no draft entry and a null copy in the next row there is no difference either.
    QTest::newRow("boş taslak") << j("{\"taslak\":{}}") << true << true;
    QTest::newRow("taslak yok") << j("{\"yayinda\":null}") << true << false;
  }
  void taslakDurumu() {
    QFETCH(Json, kayit);
    QFETCH(bool, yok);
    QFETCH(bool, degisik);
    QCOMPARE(satis_site_kartlari::taslakYok(kayit), yok);
    QCOMPARE(satis_site_kartlari::yayinlanmamisDegisiklik(kayit), degisik);
  }

  // The storefront panel: the address field lower-cases as typed and keeps
  // the cursor; "Kaydet" sends the texts untrimmed and the stored WhatsApp
  // number while that section is off; the same draft and copy leave
  // "Yayınla" off; withdrawing asks, and nothing goes without the answer.
  void panel() {
    FirmaSitesiPaneli p(QStringLiteral("F1"), nullptr, false, QStringLiteral("restoran"));
    p.show();
    QTRY_VERIFY(p.kayit());
    auto *adres = bul<QLineEdit>(&p, QStringLiteral("adres"));
    QCOMPARE(adres->text(), QStringLiteral("lezzet"));
    // The scenario's draft and published copy match, so there is no change label and nothing to
    // publish, while withdrawing stays possible.
    QVERIFY(!ara<QLabel>(&p, QStringLiteral("degisiklikEtiketi")));
    QVERIFY(!bul<QPushButton>(&p, QStringLiteral("yayinla"))->isEnabled());
    QVERIFY(bul<QPushButton>(&p, QStringLiteral("yayindanKaldir"))->isEnabled());
    QVERIFY(bul<QLabel>(&p, QStringLiteral("yayinEtiketi"))->text().startsWith(QStringLiteral("Yayında · ")));
    QVERIFY(
        bul<QLabel>(&p, QStringLiteral("ipucu"))->text().contains(QStringLiteral("'Salı 2 dürüm 150 TL'")));
    adres->setFocus();
    adres->setCursorPosition(3);
    QTest::keyClicks(adres, QStringLiteral("KI"));
    QCOMPARE(adres->text(), QStringLiteral("lezkizet"));
    QCOMPARE(adres->cursorPosition(), 5);
    auto *tel = bul<QLineEdit>(&p, QStringLiteral("telefon"));
    tel->setText(QStringLiteral(" 0212 "));
    ortam_.arka().istekleriTemizle();
    tikla(bul<QPushButton>(&p, QStringLiteral("kaydet")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_ayarla")).size(), 1u);
    // The spaces around the phone number arrive as typed. The WhatsApp number comes from the
    // record that was read, since the panel was built with that section off.
    QCOMPARE(
        json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_ayarla"))[0]["govde"]),
        json::yaz(
            j("{\"f\":\"F1\",\"telefon\":\" 0212 \",\"whatsapp\":\"905321112233\",\"adres\":\"lezkizet\"}")));
    QVERIFY(bekleYanitlar());

    const auto vazgec = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    ortam_.arka().istekleriTemizle();
    tikla(bul<QPushButton>(&p, QStringLiteral("yayindanKaldir")));
    QTRY_VERIFY(vazgec->yapildi());
    // The count of zero is taken after the traffic has settled, so a call sent late would still be
    // seen.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_yayinla")).size(), 0u);
    const auto evet = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
      d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
    });
    tikla(bul<QPushButton>(&p, QStringLiteral("yayindanKaldir")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_yayinla")).size(), 1u);
    // Withdrawing uses the same procedure as publishing, told apart by "yayinla" being false.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_yayinla"))[0]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"yayinla\":false}")));
  }

  // A record without a draft: preview and publish are off, the no-draft
  // text shows, the ready-made set-up stays on and, once it worked, opens
  // the preview.
  void panelTaslaksiz() {
    // The record has an empty draft and no address. The public address must then still be well
    // formed up to "/s/", with nothing after it.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_sitem"}, {"cevap", {{"taslak", Json::object()}}}});
    FirmaSitesiPaneli p(QStringLiteral("F1"), nullptr, true, std::nullopt);
    p.show();
    QTRY_VERIFY(p.kayit());
    QVERIFY(!bul<QPushButton>(&p, QStringLiteral("onizle"))->isEnabled());
    QVERIFY(!bul<QPushButton>(&p, QStringLiteral("yayinla"))->isEnabled());
    QVERIFY(bul<QLabel>(&p, QStringLiteral("taslakYok")));
    QVERIFY(bul<QLineEdit>(&p, QStringLiteral("whatsapp")));
    QCOMPARE(p.adres(), ayarlar::webAdresi() + QStringLiteral("/s/"));
    QCOMPARE(bul<QLabel>(&p, QStringLiteral("yayinEtiketi"))->text(), QStringLiteral("Yayında değil"));
    auto *hazir = bul<QPushButton>(&p, QStringLiteral("hazirKur"));
    QVERIFY(hazir->isEnabled());
    // The set-up is made to fail with a message that starts with "SITE: "; the panel shows it
    // without that prefix and must not open the preview.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_sitesi_hazir_kur"},
                                   {"durum", 400},
                                   {"hata", {{"message", "SITE: Adres eksik"}}}});
    tikla(hazir);
    QTRY_COMPARE(p.hata(), QStringLiteral("Adres eksik"));
    QVERIFY(!p.onizleme());
  }

  // The storefront panel's other writes, each with the business first:
  // hiding the phone, from the box or from its text, sends the opposite of
  // the stored state, and the box shows the stored state until an answer
  // brings a record; "Yayınla" of a changed draft publishes it. The keys are
  // off while a write runs.
  void panelYazimlari_data() {
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<Json>("kayit");  // the site record read first; null: the scenario's
    QTest::addColumn<Json>("cevap");  // the write's answer; null: an empty one
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<Json>("govde");
    QTest::addColumn<bool>("gizliGorunur");
    const Json gizli = j(R"({"adres": "lezzet", "telefonGizli": true, "taslak": {"baslik": "Lezzet"},
                             "yayinda": {"baslik": "Lezzet"}})");
    const Json degismis =
        j(R"({"adres": "lezzet", "taslak": {"baslik": "Yeni"}, "yayinda": {"baslik": "Lezzet"}})");
    // The body asks for hiding, but the answer is empty, so the box stays unticked as stored. In
    // the next row the answer is a record with "telefonGizli" true, and that ticks it.
    QTest::newRow("kutu") << "telefonGizli" << Json() << Json() << "site_telefon_gizle"
                          << j(R"({"f": "F1", "gizli": true})") << false;
    QTest::newRow("kutu, kaydı dönen") << "telefonGizli" << Json() << gizli << "site_telefon_gizle"
                                       << j(R"({"f": "F1", "gizli": true})") << true;
    QTest::newRow("yazı") << "telefonGizliYazi" << Json() << Json() << "site_telefon_gizle"
                          << j(R"({"f": "F1", "gizli": true})") << false;
    // The stored state is hidden, so the click asks for false; the empty answer brings no new
    // record and the box stays ticked.
    QTest::newRow("yazı, gizli kayıt") << "telefonGizliYazi" << gizli << Json() << "site_telefon_gizle"
                                       << j(R"({"f": "F1", "gizli": false})") << true;
    QTest::newRow("yayınla") << "yayinla" << degismis << Json() << "firma_sitesi_yayinla"
                             << j(R"({"f": "F1", "yayinla": true})") << false;
  }
  void panelYazimlari() {
    QFETCH(QString, dugme);
    QFETCH(Json, kayit);
    QFETCH(Json, cevap);
    QFETCH(QString, yordam);
    QFETCH(Json, govde);
    QFETCH(bool, gizliGorunur);
    // Null leaves the scenario's answer in place. Both answers are set before the panel exists, so
    // its first read gets the row's record.
    if (!kayit.is_null())
      ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_sitem"}, {"cevap", kayit}});
    if (!cevap.is_null())
      ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"cevap", cevap}});
    FirmaSitesiPaneli p(QStringLiteral("F1"), nullptr, false, std::nullopt);
    p.show();
    QTRY_VERIFY(p.kayit());
    QVERIFY(bekleYanitlar());
    ortam_.arka().istekleriTemizle();
    // Looked up by the common button class, since the names in the data belong to different kinds
    // of control.
    auto *d = bul<QAbstractButton>(&p, dugme);
    QVERIFY(d && d->isEnabled());
    auto *kutu = bul<QCheckBox>(&p, QStringLiteral("telefonGizli"));
    const bool onceki = kutu->isChecked();
    d->click();
    // Checked before the answer can be handled. A check box flips by itself when clicked, so this
    // holds only because the panel puts the stored state back.
    QCOMPARE(kutu->isChecked(), onceki);
    // bul finds the button without turning the event loop, so this still sees the write under way.
    // The next line waits for its end, when the key comes on again.
    QVERIFY(!bul<QPushButton>(&p, QStringLiteral("kaydet"))->isEnabled());
    QTRY_VERIFY(bul<QPushButton>(&p, QStringLiteral("kaydet"))->isEnabled());
    const Json c = ortam_.cagrilar(yordam);
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], govde);
    QCOMPARE(kutu->isChecked(), gizliGorunur);
    QVERIFY(p.hata().isEmpty());
  }

  // One text goes through both readers. The radius accepts a decimal comma and falls back to 5 for
  // an empty or unreadable text; the limit takes whole numbers, so "2,5", "" and "abc" all give 0
  // and "30" gives 30.
  void sayilar_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("km");
    QTest::addColumn<qint64>("sinir");
    QTest::newRow("virgül") << "2,5" << 2.5 << qint64(0);
    QTest::newRow("boş") << "" << 5.0 << qint64(0);
    QTest::newRow("harf") << "abc" << 5.0 << qint64(0);
    QTest::newRow("tam") << "30" << 30.0 << qint64(30);
  }
  void sayilar() {
    QFETCH(QString, metin);
    QFETCH(double, km);
    QFETCH(qint64, sinir);
    QCOMPARE(satis_site_kartlari::yaricap(metin), km);
    QCOMPARE(satis_site_kartlari::sinir(metin), sinir);
  }

  // The radius is saved when its field loses the focus while listed, with a
  // decimal comma read as a point; the pill turns the listing off with the
  // radius typed. The limits: "Kaydet" follows the fields against the
  // stored values; an emptied field is named and nothing is sent, a typed 0
  // is saved as 0.
  void siniriVeYaricap() {
    QWidget w;
    auto *y = new QVBoxLayout(&w);
    auto *t = new TopluSiteAyari(QStringLiteral("F1"), &w);
    auto *s = new SiteSiparisSiniri(QStringLiteral("F1"), &w);
    // Exists to take the focus, so that the radius field loses it and saves.
    auto *baska = new QLineEdit(&w);
    y->addWidget(t);
    y->addWidget(s);
    y->addWidget(baska);
    w.show();
    QTRY_VERIFY(t->kayit() && s->kayit());
    QCOMPARE(t->yaricapAlani()->text(), QStringLiteral("5"));
    QVERIFY(ara<QLabel>(t, QStringLiteral("aciklama"))
                ->text()
                .endsWith(QStringLiteral(" Bu ay 3 sipariş buradan geldi.")));
    QVERIFY(ara<QPushButton>(t, QStringLiteral("bolgeyiAc")));
    // Keyboard focus is given within the active window; without this the field might not get the
    // focus, and then could not lose it.
    QApplication::setActiveWindow(&w);
    t->yaricapAlani()->setFocus();
    QTRY_VERIFY(t->yaricapAlani()->hasFocus());
    t->yaricapAlani()->setText(QStringLiteral("2,5"));
    baska->setFocus();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("toplu_ayarla")).size(), 1u);
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("toplu_ayarla"))[0]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"acik\":true,\"km\":2.5}")));
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "toplu_ayarla"}, {"cevap", {{"toplu", false}}}});
    // "x" is no number, so the call that takes the listing off carries the fallback 5.0. The field
    // does not have the focus at this point, so the text set here is not saved by itself and the
    // pill's call is the second one, index 1.
    t->yaricapAlani()->setText(QStringLiteral("x"));
    tikla(bul<QPushButton>(t, QStringLiteral("listeHapi")));
    QTRY_VERIFY(!ara<QPushButton>(t, QStringLiteral("bolgeyiAc")));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("toplu_ayarla"))[1]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"acik\":false,\"km\":5.0}")));

    auto *saatlik = bul<QLineEdit>(s, QStringLiteral("saatlik"));
    auto *kaydet = bul<QPushButton>(s, QStringLiteral("kaydet"));
    QCOMPARE(saatlik->text(), QStringLiteral("20"));
    QVERIFY(ara<QLabel>(s, QStringLiteral("aciklama"))
                ->text()
                .endsWith(QStringLiteral("siteden 2 sipariş geldi.")));
    QVERIFY(!kaydet->isEnabled());
    saatlik->setText(QStringLiteral("30"));
    QVERIFY(kaydet->isEnabled());
    // Going back to the stored 20 turns the key off again: it follows the difference from the
    // stored values, not whether the field was touched.
    saatlik->setText(QStringLiteral("20"));
    QVERIFY(!kaydet->isEnabled());
    saatlik->setText(QStringLiteral("30"));
    // An emptied limit is no limit the backend can keep: it is named under
    // the row and nothing is sent; the typed hourly limit stays.
    auto *telefon = bul<QLineEdit>(s, QStringLiteral("telefonSiniri"));
    telefon->clear();
    tikla(kaydet);
    QVERIFY(bekleYanitlar());
    QCOMPARE(AlanDenetimi::mesaj(telefon), QStringLiteral("Aynı telefondan saatlik sipariş sınırını yazın."));
    QVERIFY(AlanDenetimi::hataEtiketi(telefon) && AlanDenetimi::hataEtiketi(telefon)->isVisibleTo(s));
    // The hourly limit did change, but one bad field holds back the whole save, and the earlier
    // success text must not appear either.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("site_siparis_siniri_kaydet")).size(), 0u);
    QCOMPARE(saatlik->text(), QStringLiteral("30"));
    QCOMPARE(s->bilgi(), QString());
    // Typed as real key strokes, the way a person mends the field; the message has to go as soon
    // as there is a value again.
    QTest::keyClicks(telefon, QStringLiteral("0"));
    QCOMPARE(AlanDenetimi::mesaj(telefon), QString());
    tikla(kaydet);
    QTRY_COMPARE(s->bilgi(), QStringLiteral("Kaydedildi."));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("site_siparis_siniri_kaydet"))[0]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"saatlik\":30,\"telefon\":0}")));
    // 0 is a value here and has to show as "0", not as an empty field. The key is off again
    // because the stored values now match the fields: 30 and 0.
    QCOMPARE(bul<QLineEdit>(s, QStringLiteral("telefonSiniri"))->text(), QStringLiteral("0"));
    QVERIFY(!kaydet->isEnabled());
  }

  // The radius shows as a person reads it, with a decimal comma; typed with
  // a comma or a point it goes as the same number, which the wire writes
  // with its point.
  void yaricapMetni_data() {
    QTest::addColumn<Json>("teslimKm");
    QTest::addColumn<QString>("gorunen");
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("giden");
    QTest::newRow("buçuk") << j("4.5") << "4,5"
                           << "4,5"
                           << "4.5";
    QTest::newRow("noktayla yazılan") << j("4.5") << "4,5"
                                      << "4.5"
                                      << "4.5";
    QTest::newRow("iki ondalık") << j("12.25") << "12,25"
                                 << "0,75"
                                 << "0.75";
    // A whole radius shows without decimals, but it is sent as a floating-point number, so 7 goes
    // out as 7.0.
    QTest::newRow("tam") << j("7") << "7"
                         << "7"
                         << "7.0";
    QTest::newRow("yok") << Json() << "5"
                         << "3,5"
                         << "3.5";
  }
  void yaricapMetni() {
    QFETCH(Json, teslimKm);
    QFETCH(QString, gorunen);
    QFETCH(QString, yazilan);
    QFETCH(QString, giden);
    Json cevap = j("{\"toplu\":true,\"buAy\":0}");
    // The key is added only for a row that has a value, so the last row tests an answer that
    // really lacks it; the field then shows 5.
    if (!teslimKm.is_null()) cevap["teslimKm"] = teslimKm;
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "toplu_durumum"}, {"cevap", cevap}});
    QWidget w;
    auto *y = new QVBoxLayout(&w);
    auto *t = new TopluSiteAyari(QStringLiteral("F1"), &w);
    auto *baska = new QLineEdit(&w);
    y->addWidget(t);
    y->addWidget(baska);
    w.show();
    QTRY_VERIFY(t->kayit());
    QCOMPARE(t->yaricapAlani()->text(), gorunen);
    QApplication::setActiveWindow(&w);
    t->yaricapAlani()->setFocus();
    QTRY_VERIFY(t->yaricapAlani()->hasFocus());
    // Two rows type just what the field already shows and still expect a call: leaving the field
    // saves, changed or not.
    t->yaricapAlani()->setText(yazilan);
    baska->setFocus();
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("toplu_ayarla")).size(), 1u);
    // The expected text is put together by hand rather than parsed, so the spelling of the number
    // is checked too, such as 7.0 and not 7.
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("toplu_ayarla"))[0]["govde"]),
             QByteArray("{\"f\":\"F1\",\"acik\":true,\"km\":") + giden.toUtf8() + "}");
  }

  // The editor reads only while open; a look choice shows before its answer
  // and sends the whole local theme; swatches match ignoring case.
  void duzenleyiciGorunum() {
    // Declared before the editor that gets its address, so it is destroyed after it.
    GozlenenDeger<int> sayac(0);
    SiteDuzenleyici d(QStringLiteral("F1"), &sayac);
    d.resize(800, 900);
    d.show();
    // The counter is raised while the editor is still closed; the zero reads below show that it
    // does not follow changes until it is opened.
    sayac.ayarla(1);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 0u);
    tikla(bul<QPushButton>(&d, QStringLiteral("duzenleHapi")));
    QTRY_VERIFY(d.tema());
    QCOMPARE(bul<QLineEdit>(&d, QStringLiteral("baslik"))->text(), QStringLiteral("Lezzet"));
    // The swatch is named with capital letters while the stored colour is "#be185d"; it must still
    // show as chosen.
    QVERIFY(bul<QPushButton>(&d, QStringLiteral("renk:#BE185D"))->property("secili").toBool());
    QVERIFY(bul<QPushButton>(&d, QStringLiteral("boyut:kucuk"))->property("secili").toBool());
    tikla(bul<QPushButton>(&d, QStringLiteral("hazir:market")));
    QCOMPARE(json::metin((*d.tema())["hazir"]), QStringLiteral("market"));
    // The layout choice goes away with the "market" look, yet "duzen":"kutu" stays in the theme
    // that is sent, so the stored choice is not lost.
    QVERIFY(!ara<QPushButton>(&d, QStringLiteral("duzen:kutu")));
    QTRY_COMPARE(d.bilgi(), QStringLiteral("Görünüm taslağa kaydedildi. Beğenirseniz Yayınla'ya basın."));
    QCOMPARE(json::yaz(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle"))[0]["govde"]),
             json::yaz(j("{\"f\":\"F1\",\"icerik\":{\"tema\":{\"hazir\":\"market\",\"duzen\":\"kutu\","
                         "\"boyut\":\"kucuk\", \"anaRenk\":\"#be185d\",\"logo\":\"F1/site-logo-1.jpg\"}}}")));
    // Its own change is not read again.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 1u);
    // A change from elsewhere on the page, on the other hand, makes the open editor read again:
    // one read at opening and one now, 2 in all.
    sayac.ayarla(sayac.deger() + 1);
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_sitem")).size(), 2u);
  }

  // A failed read leaves nothing to save: the failure shows, and no four
  // empty texts go over the stored draft.
  void duzenleyiciOkunamadi() {
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_sitem"}, {"durum", 500}, {"hata", {{"message", "bağlantı yok"}}}});
    SiteDuzenleyici d(QStringLiteral("F1"), nullptr);
    d.show();
    tikla(bul<QPushButton>(&d, QStringLiteral("duzenleHapi")));
    QTRY_COMPARE(d.hata(), QStringLiteral("bağlantı yok"));
    QVERIFY(!d.tema());
    auto *kaydet = d.findChild<QPushButton *>(QStringLiteral("taslagaKaydet"));
    QVERIFY(!kaydet || !kaydet->isVisible());
    // Calls the save directly, past the hidden button: with no draft read, the method itself has
    // to refuse.
    bekle(d.kaydet());
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle")).size(), 0u);
  }

  // Replacing the logo of a published site: the new file is uploaded, its
  // path written into the draft; the old one stays in storage while the
  // published copy names it. Replacing it once more deletes the one only the
  // draft named. A failed draft write deletes the new file again.
  void logoDegistir() {
    // The file that both the draft and the published copy name has to exist, since its thumbnail
    // and its survival are checked below.
    bekle(yukle(QStringLiteral("F1/site-logo-1.jpg"), jpeg(50, 50)));
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("logo.jpg"));
    QFile f(dosya);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(jpeg(800, 600));
    // Closing writes out what is still buffered, so the picker's path leads to a complete file.
    f.close();
    secilenDosya = dosya;
    GozlenenDeger<int> sayac(0);
    SiteDuzenleyici d(QStringLiteral("F1"), &sayac);
    d.resize(800, 900);
    d.show();
    tikla(bul<QPushButton>(&d, QStringLiteral("duzenleHapi")));
    QTRY_VERIFY(d.tema());
    auto *kart = bul<QWidget>(&d, QStringLiteral("gorsel:logo"));
    QTRY_VERIFY(!bul<QLabel>(kart, QStringLiteral("kucukResim"))->pixmap().isNull());
    tikla(bul<QPushButton>(kart, QStringLiteral("gorselSec")));
    QTRY_COMPARE_WITH_TIMEOUT(d.bilgi(), QStringLiteral("Logo yüklendi."), 60000);
    const QString yeni = json::metin((*d.tema())["logo"]);
    QVERIFY(yeni.startsWith(QStringLiteral("F1/site-logo-")) && yeni.endsWith(QStringLiteral(".jpg")));
    QVERIFY(dosyaVar(yeni));
    // The published copy still names the old file, so it must outlive the replacement.
    QVERIFY(dosyaVar(QStringLiteral("F1/site-logo-1.jpg")));
    QCOMPARE(sayac.deger(), 1);
    const Json yazilan = ortam_.cagrilar(QStringLiteral("firma_sitesi_taslak_duzenle"))[0]["govde"];
    QCOMPARE(json::metin(yazilan["icerik"]["tema"]["logo"]), yeni);
    // A logo change sends the logo entry alone, unlike a look choice, which sends the whole theme.
    QCOMPARE(yazilan["icerik"]["tema"].size(), 1u);

    // Once more: now the old file is the draft's own.
    QTRY_VERIFY(ara<QPushButton>(bul<QWidget>(&d, QStringLiteral("gorsel:logo")), QStringLiteral("gorselSec"))
                    ->isEnabled());
    tikla(bul<QPushButton>(bul<QWidget>(&d, QStringLiteral("gorsel:logo")), QStringLiteral("gorselSec")));
    QTRY_VERIFY_WITH_TIMEOUT(json::metin((*d.tema())["logo"]) != yeni && d.yuklenen().isEmpty(), 60000);
    // The first upload was named by the draft and not by the published copy, so nothing refers to
    // it after the second pick and it has to go.
    QTRY_VERIFY(!dosyaVar(yeni));

    // A draft write that fails takes its upload back.
    const QString onceki = json::metin((*d.tema())["logo"]);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "firma_sitesi_taslak_duzenle"},
                                   {"durum", 400},
                                   {"hata", {{"message", "SITE: Taslak kilitli"}}}});
    // Cleared so that the upload found below belongs to the pick whose draft write fails.
    ortam_.arka().istekleriTemizle();
    tikla(bul<QPushButton>(bul<QWidget>(&d, QStringLiteral("gorsel:logo")), QStringLiteral("gorselSec")));
    QTRY_COMPARE_WITH_TIMEOUT(d.hata(), QStringLiteral("Taslak kilitli"), 60000);
    QTRY_VERIFY(d.yuklenen().isEmpty());
    QCOMPARE(json::metin((*d.tema())["logo"]), onceki);
    QVERIFY(dosyaVar(onceki));
    QString yol;
    // The failed upload's path does not reach the theme, so it is taken from the recorded
    // requests. A POST is the upload; other methods on the same path are passed over.
    for (const Json &i :
         ortam_.arka().isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/F1/site-logo-")))
      if (json::metin(i["yontem"]) == QLatin1String("POST")) yol = json::metin(i["yol"]);
    QVERIFY(!yol.isEmpty());
    // The request path holds the bucket as well; cutting it from "F1/" on leaves the form that
    // dosyaVar expects.
    QTRY_VERIFY(!dosyaVar(yol.mid(yol.indexOf(QStringLiteral("F1/")))));

    // "Kaldır" clears the entry without asking and deletes the draft's file.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_sitesi_taslak_duzenle"}, {"bos", true}});
    tikla(bul<QPushButton>(bul<QWidget>(&d, QStringLiteral("gorsel:logo")), QStringLiteral("gorselKaldir")));
    QTRY_VERIFY((*d.tema())["logo"].is_null());
    QTRY_VERIFY(!dosyaVar(onceki));
    // The picked path is static and outlasts this test, so it is emptied for the tests that
    // follow.
    secilenDosya.reset();
  }
};

// Supplies main() with the application object that widgets need and runs the tests. The generated
// file is included below because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(TstSite)
#include "tst_site.moc"
