// The page "Paket ilanları" against the stand-in: opened by its web path,
// its cards (state labels, fee and how it is paid, packages, applications,
// the chosen firm), an empty answer, "Yenile", a failed read that keeps the
// listings, and the page switches.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <ctime>

#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "ortak/paket/paket_ekleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/paket_ilanlari/paket_ilanlari_sayfasi.h"
#include "sayfalar/sayfa_govdesi.h"

using destek::j;

namespace {

// Two answers share one call name. The first carries the argument f = F1, and the second has no
// argument and gives an empty list, which is what a page opened for F2 receives. The F1 list holds
// three maps of decreasing completeness and one plain string, so the page has to cope with absent
// fields and with an item that is not a listing.
Json ilanlarSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "ilanlar@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "paket_ilanlarim": [{"arguman": {"f": "F1"}, "cevap": [
        {"id": 12, "durum": "acik", "ucret": 60, "odemeSekli": "haftalik", "olusturma": 1772431620000,
         "paketler": [{"adisyonNo": "A-1", "adres": "Moda Cad. 5", "teslim": 1772435220000}, {"adres": "Bahariye 3"}],
         "teslimAdres": "gösterilmez", "basvurular": [{}, {}], "km": 3.5},
        {"id": 13, "durum": "teslimEdildi", "ucret": 45.5, "odemeSekli": "kapida", "paketler": [],
         "teslimAdres": "Kadıköy", "secilenAraci": "Hızlı Kurye", "secilenAraciKod": "K7"},
        {"id": 14, "durum": "bekliyor", "secilenAraci": "Adsız"},
        "liste dışı"]},
        {"cevap": []}]
    }})");
}

}  // namespace

// The signed-in environment is built once and shared by the test methods. Qt Test calls init and
// cleanup around each run of a test, data rows included, so an answer or failure set in one run is
// meant to end there. The label and fee tests call static functions with no page, while the others
// build a page and wait for its reads.
class TstPaketIlanlari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // Gives "<yok>" both for a null card and for a card without such a label, so a test can compare
  // against an absent label and a missing card fails as a text mismatch instead of a crash.
  static QString kartMetni(QWidget *k, const char *ad) {
    auto *l = k ? k->findChild<QLabel *>(QString::fromLatin1(ad)) : nullptr;
    return l ? l->text() : QStringLiteral("<yok>");
  }

 private Q_SLOTS:
  void initTestCase() {
    // The expected clock texts are Istanbul local times, so the zone is fixed before a time is
    // formatted. tzset makes the C library take up the changed variable; without these two lines
    // the results would depend on the machine.
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    // The address has to match the user in the scenario, whose account the environment signs in
    // with.
    ortam_.kur(ilanlarSenaryosu(), QStringLiteral("ilanlar@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void durumEtiketleri_data() {
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("etiket");
    QTest::newRow("acik") << "acik"
                          << "Açık";
    QTest::newRow("suresiDoldu") << "suresiDoldu"
                                 << "Süresi doldu";
    QTest::newRow("secildi") << "secildi"
                             << "Kurye seçildi";
    QTest::newRow("kapandi") << "kapandi"
                             << "Kapandı";
    QTest::newRow("teslim") << "teslim"
                            << "Teslim edildi";
    // Two state codes, "teslim" and "teslimEdildi", lead to the same label.
    QTest::newRow("teslimEdildi") << "teslimEdildi"
                                  << "Teslim edildi";
    QTest::newRow("iptal") << "iptal"
                           << "İptal";
    // A code without a label of its own is shown as it came, so a new state stays visible on the
    // card instead of turning blank.
    QTest::newRow("bilinmeyen") << "bekliyor"
                                << "bekliyor";
  }
  void durumEtiketleri() {
    QFETCH(QString, durum);
    QFETCH(QString, etiket);
    QCOMPARE(PaketIlanlariSayfasi::durumEtiketi(durum), etiket);
  }

  void ucretMetni_data() {
    QTest::addColumn<QString>("ilan");
    QTest::addColumn<QString>("metin");
    QTest::newRow("cari") << R"({"ucret": 60, "odemeSekli": "cari"})"
                          << "60 TL · cari";
    // Weekly payment and "cari" read the same on the card. Other cases fall to "teslimde",
    // including a listing that names no way of payment, as the row "odemesiz" shows.
    QTest::newRow("haftalik") << R"({"ucret": 60, "odemeSekli": "haftalik"})"
                              << "60 TL · cari";
    QTest::newRow("kapida") << R"({"ucret": 60, "odemeSekli": "kapida"})"
                            << "60 TL · teslimde";
    QTest::newRow("odemesiz") << R"({"ucret": 12.5})"
                              << "12.5 TL · teslimde";
    // Without a fee there is no text at all, even when the way of payment is known.
    QTest::newRow("ucretsiz") << R"({"odemeSekli": "cari"})"
                              << "";
  }
  void ucretMetni() {
    QFETCH(QString, ilan);
    QFETCH(QString, metin);
    // The row's text goes through the same kind of listing record that the page shows, and the
    // absent result is turned into the empty text that the row "ucretsiz" expects.
    QCOMPARE(PaketIlanlariSayfasi::ucretMetni(paket_ilanlari::ilan(j(ilan.toUtf8().constData())))
                 .value_or(QString()),
             metin);
  }

  // Opened by web path, the page reads and shows one card per listing map.
  void sayfa() {
    const auto sayfa = panel::yoldanSayfa(QStringLiteral("/panel/paket-ilanlari"));
    // The path lookup may find no page, so the result is tested before it is dereferenced here and
    // below.
    QVERIFY(sayfa && *sayfa == Sayfa::paketIlanlari);
    // The unique_ptr owns the page and deletes it when the test ends, also when a failing check
    // returns early.
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(*sayfa, Isletme(QStringLiteral("F1")), nullptr));
    QCOMPARE(w->objectName(), QStringLiteral("paketIlanlariF1"));
    auto *s = qobject_cast<PaketIlanlariSayfasi *>(w.get());
    QVERIFY(s);
    s->resize(900, 700);
    s->show();
    QWidget *k0 = nullptr;
    // The read is asynchronous, so the search is repeated while the event loop runs. The
    // assignment sits inside the condition so that k0 holds the card found by the successful try.
    QTRY_VERIFY((k0 = s->findChild<QWidget *>(QStringLiteral("ilan-0"))) != nullptr);
    // The fourth item of the answer is a string and gets no card. This is checked after the first
    // card has appeared, because before the answer the absence would prove nothing.
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("ilan-3")));
    QCOMPARE(kartMetni(k0, "no"), QStringLiteral("İlan 12"));
    QCOMPARE(kartMetni(k0, "durumEtiketi"), QStringLiteral("Açık"));
    QCOMPARE(kartMetni(k0, "ucret"), QStringLiteral("60 TL · cari"));
    QCOMPARE(kartMetni(k0, "olusturma"), paket_ekleri::paketSaati(1772431620000));
    // The line before compares with the shared formatter, and this one pins the actual text, so an
    // error in the formatter or the zone cannot hide behind itself.
    QCOMPARE(kartMetni(k0, "olusturma"), QStringLiteral("09:07"));
    const auto paketler = k0->findChildren<QLabel *>(QStringLiteral("paket"));
    QCOMPARE(paketler.size(), 2);
    // The delivery time is 3600000 ms after the creation time, so 09:07 becomes 10:07.
    QCOMPARE(paketler[0]->text(), QStringLiteral("A-1 · Moda Cad. 5 · teslim 10:07"));
    // A package without a number keeps the separator in front of its address, and without a
    // delivery time that part is left out.
    QCOMPARE(paketler[1]->text(), QStringLiteral(" · Bahariye 3"));
    // The listing has a delivery address, but its packages bring their own, so the card does not
    // show it. The next card has no packages and does show it.
    QCOMPARE(kartMetni(k0, "teslimAdres"), QStringLiteral("<yok>"));
    // Applications are counted by their number, so two empty maps give 2. The distance is added
    // when the listing has one.
    QCOMPARE(kartMetni(k0, "basvuru"), QStringLiteral("2 başvuru · 3.5 km"));
    QVERIFY(!k0->findChild<AraciKartiDugmesi *>());
    auto *k1 = s->findChild<QWidget *>(QStringLiteral("ilan-1"));
    QCOMPARE(kartMetni(k1, "durumEtiketi"), QStringLiteral("Teslim edildi"));
    QCOMPARE(kartMetni(k1, "ucret"), QStringLiteral("45.5 TL · teslimde"));
    QCOMPARE(kartMetni(k1, "teslimAdres"), QStringLiteral("Kadıköy"));
    QCOMPARE(kartMetni(k1, "basvuru"), QStringLiteral("0 başvuru"));
    // This listing has both the name and the code of the chosen firm, which is what the button
    // needs.
    QCOMPARE(k1->findChild<AraciKartiDugmesi *>()->gorunenAd(), QStringLiteral("Hızlı Kurye"));
    auto *k2 = s->findChild<QWidget *>(QStringLiteral("ilan-2"));
    QCOMPARE(kartMetni(k2, "durumEtiketi"), QStringLiteral("bekliyor"));
    // No fee means no fee label, not an empty one.
    QCOMPARE(kartMetni(k2, "ucret"), QStringLiteral("<yok>"));
    // A firm with a name but no code has no button.
    QVERIFY(!k2->findChild<AraciKartiDugmesi *>());

    // The page switches.
    s->findChild<QPushButton *>(QStringLiteral("gecmiseGit"))->click();
    // Compared directly after the click with no waiting, so the button has to change the shared
    // panel page synchronously.
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::gecmis);
    s->findChild<QPushButton *>(QStringLiteral("ayarlaraGit"))->click();
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);
    s->findChild<QPushButton *>(QStringLiteral("havuzaGit"))->click();
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::havuz);
  }

  // A failed first read shows its text with "Yeniden dene", never
  // "Yükleniyor…" nor the empty text; pressed, it brings the listings.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    // The failure is arranged before the page is built, so that the page's first read meets it.
    ortam_.okumaHatasiKur("paket_ilanlarim", 1);
    PaketIlanlariSayfasi s(Isletme(QStringLiteral("F1")));
    s.show();
    auto *durum = s.findChild<OkumaDurumu *>(QStringLiteral("durum"));
    QTRY_COMPARE(durum->durum(), OkumaDurumu::Durum::Hata);
    QVERIFY(!durum->metin().isEmpty());
    QVERIFY(durum->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(durum->metin() != QStringLiteral("Son 7 günde paket ilanı yok."));
    // With no listings to keep, the error belongs to the status element. The separate error label
    // is for a failure above existing listings and stays hidden here.
    QVERIFY(!s.findChild<QLabel *>(QStringLiteral("hata"))->isVisible());
    QVERIFY(!durum->yenidenDugmesi()->isHidden());
    ortam_.sifirla();
    // The status element is looked up again after the reset, before its retry button is used.
    QVERIFY((durum = s.findChild<OkumaDurumu *>(QStringLiteral("durum"))));
    durum->yenidenDugmesi()->click();
    QTRY_VERIFY(s.findChild<QWidget *>(QStringLiteral("ilan-0")));
    QCOMPARE(durum->durum(), OkumaDurumu::Durum::Icerik);
    QVERIFY(!s.findChild<QLabel *>(QStringLiteral("hata"))->isVisible());
  }

  // An empty answer says so; "Yenile" reads again; a failed read shows its
  // message above the listings, which stay, and a later success keeps it.
  void yenileVeHata() {
    // F2 does not match the answer bound to F1, so the read gets the empty list.
    PaketIlanlariSayfasi s(Isletme(QStringLiteral("F2")));
    s.show();
    auto *durum = s.findChild<OkumaDurumu *>(QStringLiteral("durum"));
    QTRY_COMPARE(durum->metin(), QStringLiteral("Son 7 günde paket ilanı yok."));
    QVERIFY(durum->isVisible());
    // The replacement answer holds for one call. After it the scenario's empty list applies again,
    // which the last "Yenile" below relies on.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "paket_ilanlarim", "adet": 1,
                                    "cevap": [{"id": 5, "durum": "iptal"}]})"));
    s.findChild<QToolButton *>(QStringLiteral("yenile"))->click();
    QTRY_VERIFY(s.findChild<QWidget *>(QStringLiteral("ilan-0")));
    QVERIFY(!durum->isVisible());
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "paket_ilanlarim", "adet": 1,
                                    "hata": {"message": "ILAN: Okunamadı"}})"));
    s.findChild<QToolButton *>(QStringLiteral("yenile"))->click();
    auto *hata = s.findChild<QLabel *>(QStringLiteral("hata"));
    QTRY_VERIFY(hata->isVisible());
    // The backend's message is "ILAN: Okunamadı"; the code in front of the colon is not shown to
    // the user.
    QCOMPARE(hata->text(), QStringLiteral("Okunamadı"));
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("ilan-0")));
    s.findChild<QToolButton *>(QStringLiteral("yenile"))->click();
    // Both conditions are awaited together: the empty text returns and the old card is gone, since
    // this successful read replaces the list.
    QTRY_VERIFY(durum->isVisible() && !s.findChild<QWidget *>(QStringLiteral("ilan-0")));
    QCOMPARE(durum->metin(), QStringLiteral("Son 7 günde paket ilanı yok."));
    QVERIFY(hata->isVisible());
    // One read on opening and three presses of "Yenile" make four; the failed one counts too, and
    // nothing is retried unasked.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_ilanlarim")).size(), std::size_t(4));
  }
};

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstPaketIlanlari)
#include "tst_paket_ilanlari.moc"
