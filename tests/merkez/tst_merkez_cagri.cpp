// The call centre against the stand-in, as an operator works: a number of
// six digits cannot be searched and seven can, sent as typed; a caller known
// at two businesses; an order saved for one (its id logged), one kept by the
// offline queue (logged without id), a window closed unsaved (nothing
// logged); a complaint recorded with its note; the two columns from 720 px;
// the number field keeping the focus through a search.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <chrono>

#include "diyalog.h"
#include "merkez/merkez_cagri.h"
#include "merkez/merkez_ogeleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "siparis/siparis_girisi.h"
#include "tikla.h"
#include "veri/cevrimdisi_kuyruk.h"

using destek::j;
using destek::yazi;
using namespace std::chrono_literals;

namespace {

Json cagriSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-cagri", "email": "cagri@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_cagri": {"cevap": {"telefon": "05321234567",
        "kayitlar": [
          {"firma": "S1", "firmaAd": "Moda", "ad": "Zeynep", "adres": "Moda Cad. No:12 Kadıköy", "sayi": 7, "son": 1700000000000, "sonUrunler": "2× Pizza"},
          {"firma": "S2", "firmaAd": "Market", "ad": "", "adres": "Başka adres", "sayi": 2}, "bozuk"],
        "gecmis": [{"zaman": 1700000000000, "telefon": "05321234567", "sonuc": "sikayet", "firmaAd": "Moda", "not": "soğuk geldi"}],
        "subeler": [
          {"kod": "S1", "ad": "Moda", "profilAd": "Restoran", "acik": true, "siparis": 7},
          {"kod": "S2", "ad": "Market", "acik": false, "siparis": 0},
          {"kod": "S3", "acik": "bilinmiyor"}]}},
      "merkez_cagri_kaydet": {"bos": true},
      "merkez_cagrilari_bugun": {"cevap": [{"zaman": 1700000000000, "telefon": "0532", "sonuc": "bilgi", "not": ""}, 3]},
      "firma_urunleri": {"cevap": [{"kategori": "Pizzalar", "urunler": [{"id": 1, "ad": "Margarita", "fiyat": 185, "aktif": true}]}]},
      "siparis_gir_tekil": {"cevap": {"siparis": {"id": 501, "durum": "pakette"}}}
    }})");
}

// Finds a button by its object name below w and gives null when there is none, so callers use it
// for buttons they know to exist.
QPushButton *dugme(QWidget *w, const QString &ad) { return w->findChild<QPushButton *>(ad); }

}  // namespace

// One signed-in environment serves all tests, with init() and cleanup() around each of them. The
// tests read the call log from index 0 and compare whole counts, so they depend on the log
// starting empty for each test.
class TstMerkezCagri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    // The address has to match an entry of "kullanicilar" in the scenario, because that is the
    // account the tests work under.
    ortam_.kur(cagriSenaryosu(), QStringLiteral("cagri@t.test"));
    cevrimdisi_kuyruk::zamanlariAyarla(1h, 25s);
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void metinler() {
    using namespace merkez_cagri;
    // Digits alone count: 0, 5, 3, 2, 1, 2 make six here, and the extra 3 on the next line makes
    // seven. Brackets, dash and spaces add nothing.
    QVERIFY(!aranabilir(QStringLiteral("(053) 21-2 ")));
    QVERIFY(aranabilir(QStringLiteral("(053) 21-23 ")));
    // A time sent as text gives an empty string, even when the text is all digits; the value has
    // to be a JSON number.
    QCOMPARE(_zaman(Json("1700000000000")), QString());
    // Zero is a real time, not a missing one. The expected day is built with the same local
    // conversion, so the check holds in any time zone.
    QCOMPARE(_gun(Json(0)), QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("dd.MM.yyyy")));
    // The unreadable time leaves its place empty but keeps the separator, hence the leading " · ".
    // The empty business name disappears together with its separator, and the number stands in the
    // line.
    QCOMPARE(
        _cagriYazisi(merkez_arka::cagriKaydiOku(
                         j(R"({"zaman":"x","telefon":"0532","sonuc":"sikayet","firmaAd":"","not":"geç"})")),
                     true),
        QStringLiteral(" · 0532 · Şikâyet · geç"));
    // An outcome without a known label is shown by its raw code.
    QCOMPARE(_cagriYazisi(merkez_arka::cagriKaydiOku(j(R"({"sonuc":"ozel"})"))), QStringLiteral(" · ozel"));
  }

  // The search rule, the answer's sections and today's calls.
  void arama() {
    CagriMerkezi c;
    c.resize(1000, 900);
    c.show();
    QTRY_COMPARE(c.bugun().size(), 1);
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("bugun")));
    // Six digits despite eight characters, so the button stays off; the 3 typed next is the
    // seventh digit and turns it on.
    c.telefonAlani()->setText(QStringLiteral("0532-12 "));
    QVERIFY(!dugme(&c, "ara")->isEnabled());
    c.telefonAlani()->setText(QStringLiteral("0532-12 3"));
    QVERIFY(dugme(&c, "ara")->isEnabled());
    // Return in the field starts the same search as the button. The body keeps the dash and the
    // space, because the number is not normalised before sending.
    QTest::keyClick(c.telefonAlani(), Qt::Key_Return);
    QTRY_VERIFY(c.sonuc());
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_cagri")).back()["govde"]),
             QStringLiteral(R"({"tel":"0532-12 3"})"));
    QVERIFY(!c.araniyor());
    // Record rows are found by "kayit:" and the business code. A caller without a name appears as
    // "Adsız".
    auto *s1 = c.findChild<QWidget *>(QStringLiteral("kayit:S1"));
    QCOMPARE(s1->findChild<QLabel *>(QStringLiteral("ad"))->text(), QStringLiteral("Zeynep · Moda"));
    // Just the start is compared, which leaves the formatted date out of the check. S2 has no
    // "son", so its text ends after the count.
    QVERIFY(s1->findChild<QLabel *>(QStringLiteral("sayi"))
                ->text()
                .startsWith(QStringLiteral("7 sipariş · son ")));
    auto *s2 = c.findChild<QWidget *>(QStringLiteral("kayit:S2"));
    QCOMPARE(s2->findChild<QLabel *>(QStringLiteral("ad"))->text(), QStringLiteral("Adsız · Market"));
    QCOMPARE(s2->findChild<QLabel *>(QStringLiteral("sayi"))->text(), QStringLiteral("2 sipariş"));
    // section() from field 1 cuts off the first part, the time, so the result does not hang on the
    // local time zone.
    QCOMPARE(c.findChild<QLabel *>(QStringLiteral("gecmis"))->text().section(QStringLiteral(" · "), 1),
             QStringLiteral("Şikâyet · Moda · soğuk geldi"));
    // Reads the state label of one branch row. "acik" has three results: true is open, false is
    // closed, and a value that is no boolean, as for S3, reads as hours not known.
    auto durum = [&c](const char *kod) {
      return c.findChild<QWidget *>(QStringLiteral("sube:") + kod)
          ->findChild<QLabel *>(QStringLiteral("durum"))
          ->text();
    };
    QCOMPARE(durum("S1"), QStringLiteral("açık"));
    QCOMPARE(durum("S2"), QStringLiteral("kapalı"));
    QCOMPARE(durum("S3"), QStringLiteral("saat yok"));
    // The closed branch carries a graphics effect on its row.
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("sube:S2"))->graphicsEffect());
    QCOMPARE(
        c.findChild<QWidget *>(QStringLiteral("sube:S3"))->findChild<QLabel *>(QStringLiteral("ad"))->text(),
        QStringLiteral("S3"));
    // The mark follows the branch's own "siparis" count, 7 for S1 and 0 for S2. A record alone is
    // not enough: S2 has one with two orders and still gets no mark.
    QVERIFY(c.findChild<QWidget *>(QStringLiteral("sube:S1"))
                ->findChild<QLabel *>(QStringLiteral("musterininIsletmesi")));
    QVERIFY(!c.findChild<QWidget *>(QStringLiteral("sube:S2"))
                 ->findChild<QLabel *>(QStringLiteral("musterininIsletmesi")));
  }

  // The number field keeps the focus through the redraws of a search.
  void aramadaOdakKalir() {
    CagriMerkezi c;
    c.resize(1000, 900);
    c.show();
    // hasFocus() is true only inside the active window, so the window must be active before the
    // focus means anything.
    c.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    // Today's calls are awaited before the focus is set, so that the first load's redraw is over
    // and the checks at the end concern the search.
    QTRY_COMPARE(c.bugun().size(), 1);
    c.telefonAlani()->setFocus();
    QTRY_VERIFY(c.telefonAlani()->hasFocus());
    c.telefonAlani()->setText(QStringLiteral("0532-12 3"));
    QTest::keyClick(c.telefonAlani(), Qt::Key_Return);
    QTRY_VERIFY(c.sonuc());
    QVERIFY(!c.araniyor());
    QVERIFY(c.telefonAlani()->isVisible());
    QVERIFY(c.telefonAlani()->hasFocus());
  }

  void sutunlar_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<bool>("yanYana");
    // The two widths sit on either side of the limit: 719 stacks the columns and 720 puts them
    // side by side.
    QTest::newRow("719") << 719 << false;
    QTest::newRow("720") << 720 << true;
  }

  void sutunlar() {
    QFETCH(int, genislik);
    QFETCH(bool, yanYana);
    QWidget sol, sag;
    IkiSutun s(&sol, &sag, merkez_cagri::ikiSutunEnAz);
    s.resize(genislik, 300);
    s.show();
    QTRY_COMPARE(s.yanYana(), yanYana);
    // Both columns live on the stack but became children of s, which is destroyed first and would
    // delete them. Detaching them here prevents that double destruction.
    sol.setParent(nullptr);
    sag.setParent(nullptr);
  }

  // Orders for a caller known at two businesses: the window opens with that
  // business's record; a saved order is logged with its id, an order kept by
  // the queue without one, a window closed unsaved not at all.
  void siparisler() {
    CagriMerkezi c;
    c.resize(1000, 900);
    c.show();
    c.telefonAlani()->setText(QStringLiteral("0532 123 45 67"));
    bekle(c._ara());
    QVERIFY(c.sonuc());
    // Filled inside the window's handler and compared after it has closed, when its widgets may no
    // longer be read.
    QString baslik, telefon, adres;
    // The handler is set up before the click, since the click is what opens the window. It reads
    // the prefilled fields, adds the first product of the menu and waits for the save to end.
    auto kaydet = diyalogda(QStringLiteral("siparisPenceresi"), [&](QDialog *d) {
      auto *g = d->findChild<SiparisGirisi *>();
      baslik = d->findChild<QLabel *>(QStringLiteral("baslik"))->text();
      telefon = g->telefonAlani()->text();
      adres = g->adresAlani()->text();
      g->durum().urunEkle(g->durum().girdi().urunler.at(0));
      bekle(g->durum().kaydet(QStringLiteral("kaydetme")));
    });
    tikla(c.findChild<QWidget *>(QStringLiteral("sube:S1")));
    QTRY_VERIFY(kaydet->yapildi());
    // The log call follows the save, so its arrival is polled rather than expected at once.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet")).size(), 1u);
    // Title and phone show the number as the search answer gives it, 05321234567, not as typed
    // with spaces. The address comes from the caller's record at S1.
    QCOMPARE(baslik, QStringLiteral("📞 05321234567 · Moda"));
    QCOMPARE(telefon, QStringLiteral("05321234567"));
    QCOMPARE(adres, QStringLiteral("Moda Cad. No:12 Kadıköy"));
    const Json tekil = ortam_.cagrilar(QStringLiteral("siparis_gir_tekil"));
    QCOMPARE(tekil.size(), 1u);
    QCOMPARE(
        yazi(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet"))[0]["govde"]),
        QStringLiteral(R"({"tel":"05321234567","firma":"S1","siparis":501,"sonuc":"siparis","notu":null})"));
    QTRY_COMPARE(c.mesaj(), QStringLiteral("Sipariş düştü: Moda."));
    // Offline: the queue keeps the order; the call is logged without an id.
    ortam_.arka().aksaklik(j(
        R"({"adet": 1, "durum": 502, "govde": "<html>bad gateway</html>", "icerir": "siparis_gir_tekil"})"));
    auto cevrimdisi = diyalogda(QStringLiteral("siparisPenceresi"), [&](QDialog *d) {
      auto *g = d->findChild<SiparisGirisi *>();
      g->durum().urunEkle(g->durum().girdi().urunler.at(0));
      bekle(g->durum().kaydet(QStringLiteral("kaydetme")));
    });
    tikla(c.findChild<QWidget *>(QStringLiteral("sube:S1")));
    QTRY_VERIFY(cevrimdisi->yapildi());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet")).size(), 2u);
    const Json k2 = ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet"))[1]["govde"];
    QCOMPARE(k2["firma"], Json("S1"));
    // The queued order has no id from the backend yet, so the call is logged with the business and
    // a null order.
    QVERIFY(k2["siparis"].is_null());
    QVERIFY(!cevrimdisi_kuyruk::kayitlar().isEmpty());
    // A business without the caller's record: the phone only, its code in the
    // title; closed without saving, nothing is logged.
    QString baslik3, telefon3, adres3 = QStringLiteral("?");
    // adres3 starts as "?", so an empty value at the end proves that the handler really read the
    // field.
    auto kapat = diyalogda(QStringLiteral("siparisPenceresi"), [&](QDialog *d) {
      auto *g = d->findChild<SiparisGirisi *>();
      baslik3 = d->findChild<QLabel *>(QStringLiteral("baslik"))->text();
      telefon3 = g->telefonAlani()->text();
      adres3 = g->adresAlani()->text();
      d->reject();
    });
    tikla(c.findChild<QWidget *>(QStringLiteral("sube:S3")));
    QTRY_VERIFY(kapat->yapildi());
    // Showing that nothing was sent needs the pending answers, the opening and the queued events
    // to finish first; a count taken earlier could miss a late call. It stays at the two from the
    // saves above.
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(!c.aciliyor());
    QVERIFY(bekleSiradakiler());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet")).size(), 2u);
    QCOMPARE(baslik3, QStringLiteral("📞 05321234567 · S3"));
    QCOMPARE(telefon3, QStringLiteral("05321234567"));
    QCOMPARE(adres3, QString());
  }

  // An outcome recorded with its note; a blank note goes as null; a refused
  // record keeps the note.
  void sonucKaydi() {
    CagriMerkezi c;
    c.show();
    c.telefonAlani()->setText(QStringLiteral("0532 123 45 67"));
    bekle(c._ara());
    // The spaces at both ends are trimmed from the note that is sent, while the one inside stays.
    c.notAlani()->setText(QStringLiteral("  soğuk geldi  "));
    tikla(dugme(&c, QStringLiteral("kaydet:sikayet")));
    QTRY_COMPARE(c.mesaj(), QStringLiteral("Şikâyet kaydedildi."));
    // An outcome recorded by its button belongs to no business and no order, so both go as null.
    QCOMPARE(
        yazi(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet"))[0]["govde"]),
        QStringLiteral(
            R"({"tel":"05321234567","firma":null,"siparis":null,"sonuc":"sikayet","notu":"soğuk geldi"})"));
    QVERIFY(c.notAlani()->text().isEmpty());
    // Today's calls are read once when the page opens and again after a successful record.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_cagrilari_bugun")).size(), 2u);
    c.notAlani()->setText(QStringLiteral("   "));
    // _kaydet() reports success as its result. Three spaces trim to nothing, which is sent as null
    // rather than as empty text.
    QVERIFY(bekle(c._kaydet(QStringLiteral("bilgi"), std::nullopt, std::nullopt)));
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_cagri_kaydet"))[1]["govde"]["notu"].is_null());
    // The backend's message comes with the prefix "CAGRI: ", and the page shows the text after it.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_cagri_kaydet","hata":{"message":"CAGRI: Kayıt olmadı"}})"));
    c.notAlani()->setText(QStringLiteral("tekrar arayacak"));
    QVERIFY(!bekle(c._kaydet(QStringLiteral("vazgecti"), std::nullopt, std::nullopt)));
    QCOMPARE(c.hata(), QStringLiteral("Kayıt olmadı"));
    // The note is cleared after a success alone, so the operator can try again without retyping
    // it.
    QCOMPARE(c.notAlani()->text(), QStringLiteral("tekrar arayacak"));
  }
};

QTEST_MAIN(TstMerkezCagri)
#include "tst_merkez_cagri.moc"
